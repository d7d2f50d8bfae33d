#include "protection/Armor.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace hushlattice::protection {

namespace {

constexpr std::uint64_t kBase = kArmorCharacters.size();
constexpr std::size_t kGroupBytes = 5;
constexpr std::size_t kGroupCharacters = 7;
// Characters of a group of 0 to 5 bytes: the fewest whose values reach 256 to that power.
constexpr std::array<std::size_t, kGroupBytes + 1> kCharactersOfBytes{0, 2, 3, 5, 6, 7};

// kCharactersOfBytes was worked out for base 56, so any change to the armor characters stops the
// build here.
static_assert(kBase == 56);

// Plain repeated multiplication. The largest power used, 56^7, is far below 2^64, so nothing
// overflows.
constexpr std::uint64_t power(std::uint64_t base, std::size_t exponent) {
    std::uint64_t result = 1;
    for (std::size_t count = 0; count < exponent; ++count)
        result *= base;
    return result;
}

// Each group length is the shortest that holds its bytes.
constexpr bool groupLengthsAreShortest() {
    for (std::size_t bytes = 1; bytes <= kGroupBytes; ++bytes) {
        const std::uint64_t values = power(256, bytes);
        // For 2 bytes, 56^3 = 175616 is at least 65536 and 56^2 = 3136 is below it, so three
        // characters is the shortest. For 4 bytes, 56^5 is below 2^32 and 56^6 is not, so the
        // answer is six.
        if (power(kBase, kCharactersOfBytes[bytes]) < values || power(kBase, kCharactersOfBytes[bytes] - 1) >= values)
            return false;
    }
    return true;
}
static_assert(groupLengthsAreShortest());

// The bytes of a last group that has this many characters; 0 for a length no group has.
std::size_t bytesOfCharacters(std::size_t characters) {
    // Lengths 1 and 4 match no entry, because entry 0 is skipped. They give 0, and unarmorBytes
    // refuses such a text.
    for (std::size_t bytes = 1; bytes <= kGroupBytes; ++bytes) {
        if (kCharactersOfBytes[bytes] == characters)
            return bytes;
    }
    return 0;
}

void appendGroup(const unsigned char* bytes, std::size_t count, std::u16string& text) {
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < count; ++index)
        value = value << 8 | bytes[index];
    const std::size_t length = kCharactersOfBytes[count];
    text.append(length, u'\0');
    // Digits are filled from the end backwards, so the most significant digit comes first and a
    // small value is padded with 'A'. For example, the byte 200 is 3*56+32, which writes "Dg".
    for (std::size_t position = text.size(); position > text.size() - length; --position) {
        text[position - 1] = kArmorCharacters[value % kBase];
        value /= kBase;
    }
}

bool appendBytes(std::u16string_view group, std::size_t count, std::vector<unsigned char>& bytes) {
    std::uint64_t value = 0;
    for (const char16_t character : group) {
        const std::size_t digit = kArmorCharacters.find(character);
        if (digit == std::u16string_view::npos)
            return false;
        value = value * kBase + digit;
    }
    // Refuses numbers beyond the byte count's range: two characters can write up to 3135, but one
    // byte holds only 255.
    if (value >= power(256, count))
        return false;
    // Bytes come out most significant first, mirroring appendGroup's left shifts.
    for (std::size_t shift = count; shift > 0; --shift)
        bytes.push_back(static_cast<unsigned char>(value >> 8 * (shift - 1)));
    return true;
}

} // namespace

std::u16string armorBytes(const std::vector<unsigned char>& bytes) {
    std::u16string text;
    text.reserve(armoredLength(bytes.size()));
    for (std::size_t start = 0; start < bytes.size(); start += kGroupBytes)
        appendGroup(bytes.data() + start, std::min(kGroupBytes, bytes.size() - start), text);
    return text;
}

std::optional<std::vector<unsigned char>> unarmorBytes(std::u16string_view text) {
    std::vector<unsigned char> bytes;
    bytes.reserve(bytesFitting(text.size()));
    // Every group is seven characters except possibly the last, which substr shortens.
    for (std::size_t start = 0; start < text.size(); start += kGroupCharacters) {
        const std::u16string_view group = text.substr(start, kGroupCharacters);
        const std::size_t count = bytesOfCharacters(group.size());
        if (count == 0 || !appendBytes(group, count, bytes))
            return std::nullopt;
    }
    return bytes;
}

std::size_t armoredLength(std::size_t bytes) {
    // For 12 bytes: two full groups of 7, plus 3 characters for the 2 bytes left over, gives 17.
    return bytes / kGroupBytes * kGroupCharacters + kCharactersOfBytes[bytes % kGroupBytes];
}

std::size_t bytesFitting(std::size_t characters) {
    const std::size_t rest = characters % kGroupCharacters;
    std::size_t lastGroup = 0;
    // Finds the most last-group bytes whose characters fit the remainder, capped at four because
    // five bytes would be a full group. For 17 characters the remainder is 3, giving 2 bytes and
    // 12 in all; a remainder of 1 holds no byte.
    while (lastGroup + 1 < kGroupBytes && kCharactersOfBytes[lastGroup + 1] <= rest)
        ++lastGroup;
    return characters / kGroupCharacters * kGroupBytes + lastGroup;
}

} // namespace hushlattice::protection
