#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace hushlattice::fuzz {

// The input as UTF-16 code units, two bytes each, low byte first; an odd last byte is ignored. Any unit may
// come out, lone surrogates and U+0000 included, as a pasted or damaged text could hold them.
inline std::u16string Utf16Units(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    for (std::size_t index = 0; index < units.size(); ++index)
        units[index] = static_cast<char16_t>(data[2 * index] | data[2 * index + 1] << 8);
    return units;
}

// A broken rule is a finding: abort, so that libFuzzer keeps the input.
inline void Require(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace hushlattice::fuzz
