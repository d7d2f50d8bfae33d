#pragma once

#include <QByteArray>
#include <QString>

namespace hushlattice::cli {

// A source of bytes as the user named it: a file, or "-" (and an absent argument) for standard input.
struct Source {
    QString path; // "-" for standard input

    bool isStandardInput() const { return path == QStringLiteral("-"); }
    QString displayName() const;
};

// Reads the whole source. With a limit, reads at most limit + 1 bytes, so the caller can tell that it is over.
// Throws a ToolError when the source cannot be read.
QByteArray readAll(const Source& source, qint64 limit = -1);

// Writes bytes in one go to a file, or to standard output for "-". A file is written beside its final place and
// renamed over it only when everything was written, so a failed run leaves an existing file as it was.
void writeAll(const QString& path, const QByteArray& bytes);

} // namespace hushlattice::cli
