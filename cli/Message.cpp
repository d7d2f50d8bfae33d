#include "cli/Message.h"

#include "cli/ToolError.h"
#include "cli/Utf8.h"

namespace hushlattice::cli {

QString readMessage(const Source& source) {
    // The limit counts the message itself, so a file may hold a byte-order mark and a final CR LF besides.
    const qint64 framing = qint64(ByteOrderMark.size()) + 2;
    QByteArray bytes = readText(source, MaxMessageBytes + framing);
    qsizetype begin = 0;
    if (bytes.startsWith(QByteArrayView(ByteOrderMark.data(), qsizetype(ByteOrderMark.size()))))
        begin = qsizetype(ByteOrderMark.size());
    if (bytes.endsWith('\n'))
        bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    if (bytes.size() - begin > MaxMessageBytes)
        throw ToolError{
            ExitStatus::UsageOrInput,
            QStringLiteral("%1: the message is longer than %2 bytes").arg(source.displayName()).arg(MaxMessageBytes)};
    std::u16string text(std::size_t(bytes.size() - begin), u'\0');
    const QByteArrayView body = QByteArrayView(bytes).sliced(begin);
    text.resize(std::size_t(decodeUtf8(body, text.data(), source.displayName(), begin) - text.data()));
    return QString::fromStdU16String(text);
}

} // namespace hushlattice::cli
