#include "cli/Utf8.h"

#include "cli/ToolError.h"

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hushlattice::cli {

namespace {

// Where the next byte that is not ASCII is, at or after index.
qsizetype nextNonAscii(const unsigned char* data, qsizetype index, qsizetype size) {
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

qint64 Utf8Checker::check(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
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

qint64 Utf8Checker::finish() const {
    return continuations_ > 0 ? sequenceStart_ : -1;
}

qsizetype firstInvalidUtf8(QByteArrayView bytes) {
    Utf8Checker checker;
    const qint64 bad = checker.check(bytes);
    return qsizetype(bad >= 0 ? bad : checker.finish());
}

ToolError badUtf8Error(const QString& sourceName, qint64 offset) {
    return ToolError{
        ExitStatus::UsageOrInput,
        QStringLiteral("%1: not valid UTF-8: bad byte sequence at byte offset %2").arg(sourceName).arg(offset)};
}

char16_t* decodeUtf8(QByteArrayView bytes, char16_t* out, const QString& sourceName, qsizetype firstByte) {
    // Stateless: a sequence cut off at the end is an error, not something to finish on a later call. The
    // byte-order mark is the caller's business, so one here is text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(out), bytes);
    if (decoder.hasError())
        throw badUtf8Error(sourceName, firstByte + qMax<qsizetype>(firstInvalidUtf8(bytes), 0));
    return reinterpret_cast<char16_t*>(end);
}

} // namespace hushlattice::cli
