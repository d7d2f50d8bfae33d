#include "cli/Utf8.h"

#include "cli/ToolError.h"
#include "text/Unicode.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hushlattice::cli {

namespace {

// Where the next byte that is not ASCII is, at or after index.
std::ptrdiff_t nextNonAscii(const unsigned char* data, std::ptrdiff_t index, std::ptrdiff_t size) {
#if defined(__SSE2__)
    for (; index + 16 <= size; index += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + index)));
        if (high != 0)
            return index + __builtin_ctz(static_cast<unsigned>(high));
    }
#endif
    while (index < size && data[index] < 0x80)
        ++index;
    return index;
}

} // namespace

std::int64_t Utf8Checker::check(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::ptrdiff_t size = std::ptrdiff_t(bytes.size());
    std::ptrdiff_t i = 0;
    while (i < size) {
        if (continuations_ > 0) {
            if (data[i] < low_ || data[i] > high_)
                return sequenceStart_;
            low_ = 0x80;
            high_ = 0xBF;
            --continuations_;
            ++i;
            continue;
        }
        i = nextNonAscii(data, i, size);
        if (i == size)
            break;
        // The second byte's range excludes overlong forms, surrogates and code points above U+10FFFF.
        const unsigned char lead = data[i];
        sequenceStart_ = offset_ + i;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations_ = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations_ = 2;
            if (lead == 0xE0)
                low_ = 0xA0;
            else if (lead == 0xED)
                high_ = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations_ = 3;
            if (lead == 0xF0)
                low_ = 0x90;
            else if (lead == 0xF4)
                high_ = 0x8F;
        } else {
            return sequenceStart_;
        }
        ++i;
    }
    offset_ += size;
    return -1;
}

std::int64_t Utf8Checker::finish() const {
    return continuations_ > 0 ? sequenceStart_ : -1;
}

std::ptrdiff_t firstInvalidUtf8(std::string_view bytes) {
    Utf8Checker checker;
    const std::int64_t bad = checker.check(bytes);
    return std::ptrdiff_t(bad >= 0 ? bad : checker.finish());
}

ToolError badUtf8Error(const std::string& sourceName, std::int64_t offset) {
    return ToolError{ExitStatus::UsageOrInput,
                     sourceName + ": not valid UTF-8: bad byte sequence at byte offset " + std::to_string(offset)};
}

std::u16string decodeUtf8(std::string_view bytes, const std::string& sourceName, std::ptrdiff_t firstByte) {
    // Checked whole first: a sequence cut off at the end is an error, not something to finish on a later call.
    // The byte-order mark is the caller's business, so one here is text.
    const std::ptrdiff_t bad = firstInvalidUtf8(bytes);
    if (bad >= 0)
        throw badUtf8Error(sourceName, firstByte + bad);
    return text::fromUtf8(bytes);
}

} // namespace hushlattice::cli
