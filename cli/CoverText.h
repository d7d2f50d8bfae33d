#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <string>
#include <vector>

namespace hushlattice::cli {

// A cover text file taken apart into the text the engine works on and what the engine must not see. The engine
// trims the whole text's edges (every character up to the space) and only knows CR LF line breaks; a file keeps
// its byte-order mark, its edges and each line's own line break. So the edges are set aside here, every LF that
// stands alone becomes CR LF on the way in and LF again on the way out, and nothing else changes.
class CoverText {
public:
    // Throws a ToolError naming sourceName when the bytes are not UTF-8.
    CoverText(QByteArrayView bytes, const QString& sourceName);

    // The engine's form of the text; taken once, so the caller can hand it over without a copy.
    std::u16string takeEngineText() { return std::move(engineText_); }

    // The file's bytes around the engine's rewritten text: the same edges and the same line breaks as read.
    // Throws a ToolError if the text no longer has the line breaks it was read with.
    QByteArray toBytes(std::u16string_view engineText) const;

private:
    QByteArray head_;                 // byte-order mark and leading white space
    QByteArray tail_;                 // trailing white space, final line break included
    std::vector<bool> loneLineFeeds_; // one entry per line break: true where the file has LF without CR
    std::u16string engineText_;
};

} // namespace hushlattice::cli
