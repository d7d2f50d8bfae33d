#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <string_view>

namespace hushlattice::cli {

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Decodes UTF-8 in one pass into out, which has room for bytes.size() units, and returns the end of what it
// wrote. Ill-formed input throws a ToolError that names the source and the offset of the first bad byte, counted
// from the start of the source (firstByte is the offset of bytes within it).
char16_t* decodeUtf8(QByteArrayView bytes, char16_t* out, const QString& sourceName, qsizetype firstByte);

// Appends the UTF-8 form of text to bytes, which has the room reserved (3 bytes per unit at most).
void appendUtf8(QByteArray& bytes, std::u16string_view text);

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence, or -1.
qsizetype firstInvalidUtf8(QByteArrayView bytes);

} // namespace hushlattice::cli
