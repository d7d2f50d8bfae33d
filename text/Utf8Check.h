#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hushlattice::text {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What a check of a text's bytes found: well-formed UTF-8 without a NUL byte, or the first fault and the offset
// of its first byte, counted from the first byte checked.
struct Utf8Check {
    enum class Fault { None, NulByte, BadSequence };
    Fault fault = Fault::None;
    std::int64_t offset = 0;

    bool ok() const { return fault == Fault::None; }
};

// Checks a text as it comes, in blocks of any split: sequences may run on from one block into the next. A NUL
// byte, which no UTF-8 text holds (a UTF-16 text would otherwise pass for UTF-8), is found before bad UTF-8 in
// the same block. Overlong forms, surrogates and code points above U+10FFFF are ill-formed. Plain ASCII goes
// sixteen bytes at a time.
class Utf8Checker {
public:
    Utf8Check check(std::string_view bytes);
    // The same at the end of the input, where a sequence still open is cut off.
    Utf8Check finish() const;
    // How many of the bytes checked so far belong to a sequence still open, whose rest is yet to come.
    int openBytes() const { return continuations_ > 0 ? int(offset_ - sequenceStart_) : 0; }

private:
    Utf8Check checkSequences(std::string_view bytes);

    std::int64_t offset_ = 0;        // of the next byte to check
    std::int64_t sequenceStart_ = 0; // of the open sequence's first byte
    int continuations_ = 0;          // bytes still to come in the open sequence
    unsigned char low_ = 0x80;       // the range of the next of them
    unsigned char high_ = 0xBF;
};

// A whole text, checked in blocks of blockBytes as a reader that takes it so would check it; at once by default.
Utf8Check checkUtf8(std::string_view bytes, std::size_t blockBytes = std::string_view::npos);

// The first NUL byte of bytes, if any.
Utf8Check findNulByte(std::string_view bytes);

} // namespace hushlattice::text
