#include "platform/CarriedText.h"

#include <QStringList>
#include <set>

namespace hushlattice {

namespace {

// How many uncarried characters a warning names before it only counts the rest.
constexpr qsizetype NamedCharacterLimit = 10;

// Spaces and line breaks cost nothing on their own but are carried within a message.
bool isCarried(const HushLatticeText& engine, char32_t character) {
    if (character == U' ' || character == U'\r' || character == U'\n')
        return true;
    return character <= 0xFFFF && engine.BitsRequired(std::u16string(1, char16_t(character))) > 0;
}

QString describeCharacter(char32_t character) {
    const QString code = QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    if (character < 0x20 || (character >= 0x7F && character < 0xA0))
        return code;
    return QStringLiteral("'%1' (%2)").arg(QString::fromUcs4(&character, 1), code);
}

} // namespace

QString uncarriedCharacters(const HushLatticeText& engine, const QString& message) {
    QStringList named;
    std::set<char32_t> seen;
    for (const char32_t character : message.toUcs4()) {
        if (!isCarried(engine, character) && seen.insert(character).second)
            named.append(describeCharacter(character));
    }
    if (named.size() > NamedCharacterLimit) {
        const qsizetype more = named.size() - NamedCharacterLimit;
        named.resize(NamedCharacterLimit);
        named.append(QStringLiteral("and %1 more").arg(more));
    }
    return named.join(QStringLiteral(", "));
}

QString carriedText(const HushLatticeText& engine, const QString& message) {
    QString carried;
    carried.reserve(message.size());
    for (const char32_t character : message.toUcs4()) {
        if (isCarried(engine, character))
            carried.append(QString::fromUcs4(&character, 1));
    }
    return carried;
}

} // namespace hushlattice
