#include "cli/Utf8.h"

#include "cli/ToolError.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace hushlattice::cli {

char16_t* decodeUtf8(QByteArrayView bytes, char16_t* out, const QString& sourceName, qsizetype firstByte) {
    // Stateless: a sequence cut off at the end is an error, not something to finish on a later call. The
    // byte-order mark is the caller's business, so one here is text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(out), bytes);
    if (decoder.hasError()) {
        const qsizetype offset = firstInvalidUtf8(bytes);
        throw ToolError{ExitStatus::UsageOrInput,
                        QStringLiteral("%1: not valid UTF-8: bad byte sequence at byte offset %2")
                            .arg(sourceName)
                            .arg(firstByte + qMax<qsizetype>(offset, 0))};
    }
    return reinterpret_cast<char16_t*>(end);
}

void appendUtf8(QByteArray& bytes, std::u16string_view text) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const qsizetype start = bytes.size();
    bytes.resize(start + encoder.requiredSpace(qsizetype(text.size())));
    char* end = encoder.appendToBuffer(bytes.data() + start, QStringView(text.data(), qsizetype(text.size())));
    bytes.resize(end - bytes.constData());
}

qsizetype firstInvalidUtf8(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range excludes overlong forms, surrogates and code points above U+10FFFF.
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > size)
            return i;
        if (data[i + 1] < low || data[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if (data[i + k] < 0x80 || data[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return -1;
}

} // namespace hushlattice::cli
