// The integrity tag after the stream: written where the room allows, checked where it is found.

#include "engine/src/IntegrityTag.h"

#include "engine/src/DigitCode.h"

#include <algorithm>
#include <array>
#include <functional>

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
    // Most digits are not in the marker: the search skips on by them rather than try every 0.
    static const std::boyer_moore_horspool_searcher leadSearcher(lead.begin(), lead.end());
    static const std::string tidiedLead = TidiedLead();
    static const std::boyer_moore_horspool_searcher tidiedSearcher(tidiedLead.begin(), tidiedLead.end());
    const auto find = [&](const auto& searcher, std::size_t from) {
        const auto found = std::search(searched.begin() + static_cast<std::ptrdiff_t>(from), searched.end(), searcher);
        return found == searched.end() ? std::string_view::npos : static_cast<std::size_t>(found - searched.begin());
    };
    for (std::size_t at = find(leadSearcher, 0); at != std::string_view::npos; at = find(leadSearcher, at + 1)) {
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
    if (state == TagState::Absent && find(tidiedSearcher, 0) != std::string_view::npos)
        state = TagState::Differs;
    // A marker that may yet begin within the search, or a check value that may yet come, can change the state.
    return {state, digits.size() >= searchEnd + kTagCheckDigits};
}

} // namespace hushlattice::engine
