#pragma once

#include "cli/ToolError.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hushlattice::cli {

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Checks UTF-8 as it comes, in blocks of any split: sequences may run on from one block into the next. Overlong
// forms, surrogates and code points above U+10FFFF are ill-formed. Plain ASCII goes sixteen bytes at a time.
class Utf8Checker {
public:
    // The offset of the first byte of the first ill-formed sequence, counted from the first byte ever checked, or
    // -1 while all is well so far.
    std::int64_t check(std::string_view bytes);
    // The same at the end of the input, where a sequence still open is cut off.
    std::int64_t finish() const;
    // How many of the bytes checked so far belong to a sequence still open, whose rest is yet to come.
    int openBytes() const { return continuations_ > 0 ? int(offset_ - sequenceStart_) : 0; }

private:
    std::int64_t offset_ = 0;        // of the next byte to check
    std::int64_t sequenceStart_ = 0; // of the open sequence's first byte
    int continuations_ = 0;          // bytes still to come in the open sequence
    unsigned char low_ = 0x80;       // the range of the next of them
    unsigned char high_ = 0xBF;
};

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence, or -1.
std::ptrdiff_t firstInvalidUtf8(std::string_view bytes);

// The text that the UTF-8 bytes spell. Ill-formed input throws a ToolError that names the source and the offset of
// the first bad byte, counted from the start of the source (firstByte is the offset of bytes within it).
std::u16string decodeUtf8(std::string_view bytes, const std::string& sourceName, std::ptrdiff_t firstByte);

// The error for a source whose bytes are not UTF-8, at the offset of the bad sequence's first byte.
ToolError badUtf8Error(const std::string& sourceName, std::int64_t offset);

} // namespace hushlattice::cli
