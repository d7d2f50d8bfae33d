#include "cli/Message.h"

#include "cli/ToolError.h"
#include "cli/Utf8.h"

namespace hushlattice::cli {

std::u16string readMessage(const Source& source) {
    // The limit counts the message itself, so a file may hold a byte-order mark and a final CR LF besides.
    const std::int64_t framing = std::int64_t(text::kByteOrderMark.size()) + 2;
    std::string bytes = readText(source, kMaxMessageBytes + framing);
    std::string_view body = bytes;
    if (body.starts_with(text::kByteOrderMark))
        body.remove_prefix(text::kByteOrderMark.size());
    if (body.ends_with('\n'))
        body.remove_suffix(body.ends_with("\r\n") ? 2 : 1);
    if (std::int64_t(body.size()) > kMaxMessageBytes)
        throw ToolError{ExitStatus::UsageOrInput, source.displayName() + ": the message is longer than " +
                                                      std::to_string(kMaxMessageBytes) + " bytes"};
    return decodeUtf8(body, source.displayName(), body.data() - bytes.data());
}

} // namespace hushlattice::cli
