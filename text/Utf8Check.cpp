/*
 * Validates UTF-8 as a stream. A Utf8Checker keeps the open sequence's start, its remaining
 * continuation count and the allowed range of the next continuation byte across calls to check, so
 * a sequence split between blocks is checked as if whole. Each check first looks for a NUL byte
 * anywhere in the block, then walks the sequences, skipping runs of ASCII. finish reports a
 * sequence still open at the end, and checkUtf8 drives one checker over a buffer in blocks.
 */
#include "text/Utf8Check.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hushlattice::text {

namespace {

// Where the next byte that is not ASCII is, at or after index.
std::ptrdiff_t nextNonAscii(const unsigned char* data, std::ptrdiff_t index, std::ptrdiff_t size) {
#if defined(__SSE2__)
    for (; index + 16 <= size; index += 16) {
        // movemask gathers each byte's top bit, so the lowest set bit marks the first non-ASCII
        // byte: 0x0004 means index + 2.
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + index)));
        if (high != 0)
            return index + __builtin_ctz(static_cast<unsigned>(high));
    }
#endif
    // Handles the last bytes short of sixteen, or all bytes without SSE2.
    while (index < size && data[index] < 0x80)
        ++index;
    return index;
}

Utf8Check badSequenceAt(std::int64_t offset) {
    return {Utf8Check::Fault::BadSequence, offset};
}

} // namespace

Utf8Check findNulByte(std::string_view bytes) {
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        return {Utf8Check::Fault::NulByte, static_cast<const char*>(nul) - bytes.data()};
    return {};
}

Utf8Check Utf8Checker::check(std::string_view bytes) {
    Utf8Check nul = findNulByte(bytes);
    if (!nul.ok()) {
        // findNulByte counts from the block's start; adding offset_ makes the offset count from
        // the first byte ever checked.
        nul.offset += offset_;
        return nul;
    }
    return checkSequences(bytes);
}

Utf8Check Utf8Checker::checkSequences(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::ptrdiff_t size = std::ptrdiff_t(bytes.size());
    std::ptrdiff_t i = 0;
    while (i < size) {
        if (continuations_ > 0) {
            // Only the first continuation's range may be narrowed: after E0 it is A0–BF, after ED
            // 80–9F, and later bytes get 80–BF again. The fault is reported at the lead byte, even
            // when the bad byte lies in a later block.
            if (data[i] < low_ || data[i] > high_)
                return badSequenceAt(sequenceStart_);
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
            // Bytes 0x80–0xC1 and 0xF5–0xFF cannot start a sequence.
            return badSequenceAt(sequenceStart_);
        }
        ++i;
    }
    offset_ += size;
    return {};
}

Utf8Check Utf8Checker::finish() const {
    // Input ending in E2 82 gives BadSequence at E2's offset.
    return continuations_ > 0 ? badSequenceAt(sequenceStart_) : Utf8Check();
}

Utf8Check checkUtf8(std::string_view bytes, std::size_t blockBytes) {
    Utf8Checker checker;
    // With the default npos the first substr takes everything and the loop ends after it; empty
    // input goes straight to finish and passes.
    for (std::size_t at = 0; at < bytes.size(); at += blockBytes) {
        const Utf8Check block = checker.check(bytes.substr(at, blockBytes));
        if (!block.ok())
            return block;
    }
    return checker.finish();
}

} // namespace hushlattice::text
