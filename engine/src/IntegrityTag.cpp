// The integrity tag after the stream: written where the room allows, checked where it is found.

#include "engine/src/IntegrityTag.h"

#include "engine/src/DigitCode.h"

#include <algorithm>
#include <array>

namespace hushlattice::engine {

namespace {

constexpr std::string_view kThreeZeros = "000";

constexpr std::array<std::uint32_t, 256> CrcTable() {
    constexpr std::uint32_t kReflectedPolynomial = 0x82F63B78;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t value = byte;
        for (int bit = 0; bit < 8; ++bit)
            value = value & 1 ? value >> 1 ^ kReflectedPolynomial : value >> 1;
        table[byte] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = CrcTable();

// The marker with the three 0 that precede it: what a reader looks for.
std::string Lead() {
    std::string lead(kThreeZeros);
    lead += kTagMarker;
    return lead;
}

// The lead as a text whose every run of two spaces was made one shows it: gaps of one space stay, those of two
// become one, and those of three and four become two. The tag is then damaged past proving anything, but still
// shows that the text had one.
std::string TidiedLead() {
    std::string lead = Lead();
    for (char& digit : lead)
        digit = digit == '0' ? '0' : digit == '1' ? '0' : '1';
    return lead;
}

// The check value in 16 digits, least significant first.
std::string CheckValueDigits(std::uint32_t value) {
    std::string digits;
    for (std::size_t index = 0; index < kTagCheckDigits; ++index, value >>= 2)
        digits += static_cast<char>('0' + (value & 3));
    return digits;
}

// Where pattern first lies in the digits at or after from, found by Horspool's skips: most digits are not in the
// marker, and each of those moves the search on by the pattern's whole length rather than one.
std::size_t FindDigits(std::string_view digits, std::string_view pattern, std::size_t from) {
    std::array<std::size_t, 4> skip;
    skip.fill(pattern.size());
    for (std::size_t index = 0; index + 1 < pattern.size(); ++index)
        skip[static_cast<std::size_t>(pattern[index] - '0') & 3] = pattern.size() - 1 - index;
    for (std::size_t at = from; at + pattern.size() <= digits.size();
         at += skip[static_cast<std::size_t>(digits[at + pattern.size() - 1] - '0') & 3]) {
        if (digits.substr(at, pattern.size()) == pattern)
            return at;
    }
    return std::string_view::npos;
}

// The CRC's register after digits, from the register before them.
std::uint32_t CrcRegister(std::uint32_t crc, std::string_view digits) {
    for (const char digit : digits)
        crc = crc >> 8 ^ kCrcTable[(crc ^ static_cast<unsigned char>(digit)) & 0xFF];
    return crc;
}

} // namespace

std::uint32_t Crc32c(std::string_view digits) {
    return ~CrcRegister(0xFFFFFFFF, digits);
}

std::string_view TagLead() {
    static const std::string lead = Lead();
    return lead;
}

std::uint32_t CheckValueOf(std::string_view digits) {
    std::uint32_t value = 0;
    for (std::size_t index = digits.size(); index-- > 0;)
        value = value << 2 | (static_cast<std::uint32_t>(digits[index] - '0') & 3);
    return value;
}

std::vector<DigitChange> SingleDigitChanges(std::string_view block, std::uint32_t target) {
    // A change of the byte at index by mask moves the CRC by the table's value for mask, carried through each byte
    // after it as through a zero byte.
    const std::uint32_t difference = Crc32c(block) ^ target;
    const auto throughZero = [](std::uint32_t value) { return value >> 8 ^ kCrcTable[value & 0xFF]; };
    std::vector<DigitChange> changes;
    std::uint32_t one = kCrcTable[1];
    std::uint32_t two = kCrcTable[2];
    for (std::size_t index = block.size(); index-- > 1; one = throughZero(one), two = throughZero(two)) {
        if (difference == one)
            changes.push_back({index, 1});
        else if (difference == two)
            changes.push_back({index, 2});
        else if (difference == (one ^ two))
            changes.push_back({index, 3});
    }
    return changes;
}

std::string TagOf(std::string_view messageBlock) {
    return std::string(kTagMarker) + CheckValueDigits(Crc32c(messageBlock));
}

TagReading ReadTag(std::string_view digits, std::size_t blockEnd, std::size_t streamEnd) {
    static const std::string lead = Lead();
    // A marker lies elsewhere than after the stream as read when damage made the stream read shorter or longer:
    // any marker that the block's check value follows proves the block. No message's digits hold one.
    const std::size_t searchEnd = streamEnd + kTagSearchDigits + lead.size();
    const std::string_view searched = digits.substr(0, std::min(digits.size(), searchEnd));
    std::string blockCheckValue; // taken once a marker calls for it: most texts have none to check
    TagState state = TagState::Absent;
    static const std::string tidiedLead = TidiedLead();
    for (std::size_t at = FindDigits(searched, lead, 0); at != std::string_view::npos;
         at = FindDigits(searched, lead, at + 1)) {
        const std::size_t checkAt = at + lead.size();
        if (digits.size() < checkAt + kTagCheckDigits) {
            state = state == TagState::Absent ? TagState::CutShort : state;
            continue;
        }
        if (blockCheckValue.empty())
            blockCheckValue = CheckValueDigits(Crc32c(digits.substr(0, blockEnd)));
        if (digits.substr(checkAt, kTagCheckDigits) == blockCheckValue)
            return {TagState::Matches, true};
        state = TagState::Differs;
    }
    if (state == TagState::Absent && FindDigits(searched, tidiedLead, 0) != std::string_view::npos)
        state = TagState::Differs;
    // A marker that may yet begin within the search, or a check value that may yet come, can change the state.
    return {state, digits.size() >= searchEnd + kTagCheckDigits};
}

} // namespace hushlattice::engine
