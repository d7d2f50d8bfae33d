#include "cli/CoverText.h"

#include "cli/ToolError.h"
#include "cli/Utf8.h"

#include <cstring>

namespace hushlattice::cli {

namespace {

// Every byte up to the space is an ASCII character in UTF-8, so the edges that the engine would trim are found
// in the bytes themselves.
bool isEdgeByte(char byte) {
    return static_cast<unsigned char>(byte) <= 0x20;
}

const char* findLineFeed(const char* from, const char* end) {
    // An empty range may have no bytes behind it at all, and memchr takes no null pointer.
    if (from == end)
        return end;
    const void* found = std::memchr(from, '\n', std::size_t(end - from));
    return found ? static_cast<const char*>(found) : end;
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

    // Decode line by line straight into place, adding a CR where a LF has none. A UTF-8 text needs at most one
    // unit per byte; the CRs added take the room of the LFs' missing CRs, at most one per byte as well.
    const char* const first = bytes.data() + begin;
    const char* const last = bytes.data() + end;
    qsizetype loneCount = 0;
    for (const char* at = findLineFeed(first, last); at != last; at = findLineFeed(at + 1, last))
        loneCount += at[-1] != '\r';
    engineText_.resize(std::size_t(end - begin + loneCount));
    char16_t* out = engineText_.data();
    for (const char* line = first; line < last;) {
        const char* lineFeed = findLineFeed(line, last);
        out = decodeUtf8(QByteArrayView(line, lineFeed - line), out, sourceName, line - bytes.data());
        if (lineFeed == last)
            break;
        const bool lone = lineFeed[-1] != '\r';
        loneLineFeeds_.push_back(lone);
        if (lone)
            *out++ = u'\r';
        *out++ = u'\n';
        line = lineFeed + 1;
    }
    engineText_.resize(std::size_t(out - engineText_.data()));
}

QByteArray CoverText::toBytes(std::u16string_view engineText) const {
    QByteArray bytes;
    bytes.reserve(head_.size() + qsizetype(engineText.size()) * 3 + tail_.size());
    bytes.append(head_);
    const qsizetype textStart = bytes.size();
    appendUtf8(bytes, engineText);

    // Take out the CR that the engine saw before every LF that stood alone, closing the text up in place.
    char* const start = bytes.data() + textStart;
    char* const end = bytes.data() + bytes.size();
    char* write = start;
    const char* read = start;
    std::size_t lineBreak = 0;
    for (const char* lineFeed = findLineFeed(read, end); lineFeed != end;
         lineFeed = findLineFeed(lineFeed + 1, end), ++lineBreak) {
        if (lineBreak < loneLineFeeds_.size() && loneLineFeeds_[lineBreak]) {
            const std::size_t count = std::size_t(lineFeed - 1 - read);
            std::memmove(write, read, count);
            write += count;
            read = lineFeed;
        }
    }
    if (lineBreak != loneLineFeeds_.size())
        throw ToolError{
            ExitStatus::UsageOrInput,
            QStringLiteral("internal error: the rewritten text does not have the line breaks it was read with")};
    const std::size_t count = std::size_t(end - read);
    std::memmove(write, read, count);
    bytes.resize(write + count - bytes.data());
    bytes.append(tail_);
    return bytes;
}

} // namespace hushlattice::cli
