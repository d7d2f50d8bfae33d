/*
 * Finds, and strips out, the characters of a message that the hidden format cannot carry, walking
 * it one code point at a time. uncarriedCharacters names each distinct such character once, and
 * carriedText keeps only the others.
 */
#include "text/CarriedText.h"

#include "hushlattice/MessageCost.h"
#include "text/Unicode.h"

#include <set>

namespace hushlattice::text {

namespace {

// How many uncarried characters a warning names before it only counts the rest.
constexpr std::size_t kNamedCharacterLimit = 10;

bool isCarried(char32_t character) {
    // A code point above U+FFFF is never carried; any other is judged by the engine as a single
    // UTF-16 unit.
    return character <= 0xFFFF && engine::isCarried(char16_t(character));
}

std::u16string describeCharacter(char32_t character) {
    static constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
    std::u16string code;
    // Digits are added from the low end and the loop keeps going until at least four are written,
    // so 0x9 gives "0009" and 0x1F600 gives "1F600".
    for (char32_t rest = character; rest != 0 || code.size() < 4; rest >>= 4)
        code.insert(code.begin(), kHexDigits[rest & 0xF]);
    code.insert(0, u"U+");
    // C0 and C1 control characters are named by their code alone, since quoting them would show
    // nothing readable.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0))
        return code;
    std::u16string described = u"'";
    appendCodePoint(described, character);
    return described + u"' (" + code + u")";
}

} // namespace

std::u16string uncarriedCharacters(std::u16string_view message) {
    std::u16string named;
    std::set<char32_t> seen;
    std::size_t count = 0;
    forEachCodePoint(message, [&](char32_t character) {
        // set::insert reports false for a character already seen, so each character is named once,
        // in order of its first appearance.
        if (isCarried(character) || !seen.insert(character).second)
            return;
        if (++count <= kNamedCharacterLimit)
            named += (named.empty() ? u"" : u", ") + describeCharacter(character);
    });
    // For example, 13 distinct uncarried characters give ten names followed by ", and 3 more".
    if (count > kNamedCharacterLimit)
        named += u", and " + asciiText(std::to_string(count - kNamedCharacterLimit)) + u" more";
    return named;
}

std::u16string carriedText(std::u16string_view message) {
    std::u16string carried;
    carried.reserve(message.size());
    forEachCodePoint(message, [&](char32_t character) {
        if (isCarried(character))
            appendCodePoint(carried, character);
    });
    return carried;
}

} // namespace hushlattice::text
