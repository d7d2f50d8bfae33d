#include "CoverText.h"

#include "ToolError.h"
#include "Utf8.h"

#include <algorithm>
#include <cstring>

namespace hushlattice::cli {

namespace {

// Every byte up to the space is an ASCII character in UTF-8, so the edges that the engine would trim are found
// in the bytes themselves.
bool isEdgeByte(char byte) {
    return static_cast<unsigned char>(byte) <= 0x20;
}

// Moves the decoded text, which starts `room` units into the buffer, to the buffer's start and puts a CR before
// every LF that has none. There is one unit of room for each such LF, so writing never overtakes reading.
qsizetype insertCarriageReturns(char16_t* buffer, qsizetype room, qsizetype length) {
    char16_t* write = buffer;
    const char16_t* read = buffer + room;
    const char16_t* const end = read + length;
    while (read < end) {
        const char16_t* lineFeed = std::find(read, end, u'\n');
        const bool lone =
            lineFeed != end && (lineFeed == read ? write == buffer || write[-1] != u'\r' : lineFeed[-1] != u'\r');
        const qsizetype count = lineFeed - read;
        std::memmove(write, read, count * sizeof(char16_t));
        write += count;
        read = lineFeed;
        if (lineFeed == end)
            break;
        if (lone)
            *write++ = u'\r';
        *write++ = *read++;
    }
    return write - buffer;
}

} // namespace

CoverText::CoverText(QByteArrayView bytes, const QString& sourceName) {
    qsizetype begin = 0;
    if (bytes.startsWith(QByteArrayView(ByteOrderMark.data(), qsizetype(ByteOrderMark.size()))))
        begin = qsizetype(ByteOrderMark.size());
    qsizetype end = bytes.size();
    while (begin < end && isEdgeByte(bytes[begin]))
        ++begin;
    while (end > begin && isEdgeByte(bytes[end - 1]))
        --end;
    head_ = bytes.first(begin).toByteArray();
    tail_ = bytes.sliced(end).toByteArray();
    const QByteArrayView middle = bytes.sliced(begin, end - begin);

    qsizetype loneCount = 0;
    for (const char* at = middle.data();
         (at = static_cast<const char*>(std::memchr(at, '\n', middle.data() + middle.size() - at))) != nullptr; ++at) {
        const bool lone = at == middle.data() || at[-1] != '\r';
        loneLineFeeds_.push_back(lone);
        loneCount += lone;
    }

    // Decode behind room for the CRs to insert, then close the text up in place.
    engineText_.resize(std::size_t(loneCount + middle.size()));
    char16_t* buffer = engineText_.data();
    const qsizetype decoded = decodeUtf8(middle, buffer + loneCount, sourceName, begin) - (buffer + loneCount);
    engineText_.resize(std::size_t(loneCount == 0 ? decoded : insertCarriageReturns(buffer, loneCount, decoded)));
}

QByteArray CoverText::toBytes(std::u16string_view engineText) const {
    QByteArray bytes;
    bytes.reserve(head_.size() + qsizetype(engineText.size()) * 3 + tail_.size());
    bytes.append(head_);
    std::size_t chunkStart = 0;
    std::size_t lineBreak = 0;
    for (std::size_t lineFeed = engineText.find(u'\n'); lineFeed != std::u16string_view::npos;
         lineFeed = engineText.find(u'\n', lineFeed + 1), ++lineBreak) {
        if (lineBreak < loneLineFeeds_.size() && loneLineFeeds_[lineBreak]) {
            // Write up to the CR that the engine saw and leave it out.
            appendUtf8(bytes, engineText.substr(chunkStart, lineFeed - 1 - chunkStart));
            chunkStart = lineFeed;
        }
    }
    if (lineBreak != loneLineFeeds_.size())
        throw ToolError{
            ExitStatus::UsageOrInput,
            QStringLiteral("internal error: the rewritten text does not have the line breaks it was read with")};
    appendUtf8(bytes, engineText.substr(chunkStart));
    bytes.append(tail_);
    return bytes;
}

} // namespace hushlattice::cli
