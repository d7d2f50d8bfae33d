#include "cli/Files.h"

#include "cli/ToolError.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace hushlattice::cli {

namespace {

ToolError fileError(const QString& what, const QString& name, const QFileDevice& file) {
    return ToolError{ExitStatus::UsageOrInput, QStringLiteral("cannot %1 %2: %3").arg(what, name, file.errorString())};
}

} // namespace

QString Source::displayName() const {
    return isStandardInput() ? QStringLiteral("standard input") : path;
}

QByteArray readAll(const Source& source, qint64 limit) {
    QFile file;
    if (!source.isStandardInput())
        file.setFileName(source.path);
    const bool opened =
        source.isStandardInput() ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened)
        throw fileError(QStringLiteral("open"), source.displayName(), file);
    QByteArray bytes = limit < 0 ? file.readAll() : file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        throw fileError(QStringLiteral("read"), source.displayName(), file);
    return bytes;
}

void writeAll(const QString& path, const QByteArray& bytes) {
    if (path == QStringLiteral("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
            throw fileError(QStringLiteral("write"), QStringLiteral("standard output"), out);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(QStringLiteral("create"), path, file);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        throw fileError(QStringLiteral("write"), path, file);
    }
}

} // namespace hushlattice::cli
