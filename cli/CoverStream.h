#pragma once

#include "cli/Files.h"
#include "cli/Utf8.h"

#include <QByteArrayView>
#include <QString>
#include <memory>

namespace hushlattice::cli {

// A cover text read block by block, as a file or a pipe delivers it, so that no text is ever held whole. Each
// block is checked as it comes: a NUL byte or bad UTF-8 throws a ToolError with its offset in the source (a NUL
// byte before bad UTF-8 in the same block). The byte-order mark is set apart; every other byte is the text's, to
// be passed on as it is apart from the gaps.
class CoverReader {
public:
    static constexpr qsizetype BlockBytes = 256 * 1024;

    // Opens the source; throws a ToolError when it cannot.
    explicit CoverReader(const Source& source);
    // Reads from a descriptor that the caller keeps open, named as name in errors.
    CoverReader(int descriptor, QString name);
    ~CoverReader();
    CoverReader(const CoverReader&) = delete;
    CoverReader& operator=(const CoverReader&) = delete;

    // The next block of the text, empty at its end; valid until the next call.
    QByteArrayView next();
    // The byte-order mark, or nothing; known once next() has been called.
    QByteArrayView byteOrderMark() const;

private:
    qsizetype fill(qsizetype from);

    int descriptor_;
    bool ownsDescriptor_;
    QString name_;
    std::unique_ptr<char[]> block_;
    Utf8Checker checker_;
    qint64 offset_ = 0; // of the next byte read
    bool started_ = false;
    bool hasByteOrderMark_ = false;
};

} // namespace hushlattice::cli
