#include "cli/Message.h"

#include "cli/ToolError.h"
#include "cli/Utf8.h"
#include "hushlattice/Platform.h"

#include <QStringList>
#include <set>

namespace hushlattice::cli {

namespace {

// How many uncarried characters a warning names before it only counts the rest.
constexpr int NamedCharacterLimit = 10;

QString describeCharacter(char32_t character) {
    const QString code = QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    if (character < 0x20 || (character >= 0x7F && character < 0xA0))
        return code;
    return QStringLiteral("'%1' (%2)").arg(QString::fromUcs4(&character, 1), code);
}

} // namespace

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

QString uncarriedCharacters(const HushLatticeText& engine, const QString& message) {
    QStringList named;
    std::set<char32_t> seen;
    for (const char32_t character : message.toUcs4()) {
        // Spaces and line breaks cost nothing on their own but are carried within a message.
        if (character == U' ' || character == U'\r' || character == U'\n' || !seen.insert(character).second)
            continue;
        const bool carried = character <= 0xFFFF && engine.BitsRequired(std::u16string(1, char16_t(character))) > 0;
        if (!carried)
            named.append(describeCharacter(character));
    }
    if (named.size() > NamedCharacterLimit) {
        const qsizetype more = named.size() - NamedCharacterLimit;
        named.resize(NamedCharacterLimit);
        named.append(QStringLiteral("and %1 more").arg(more));
    }
    return named.join(QStringLiteral(", "));
}

} // namespace hushlattice::cli
