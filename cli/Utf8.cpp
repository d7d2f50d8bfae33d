#include "cli/Utf8.h"

#include "cli/Files.h"
#include "text/Unicode.h"

namespace hushlattice::cli {

ToolError checkError(const std::string& sourceName, const text::Utf8Check& check) {
    if (check.fault == text::Utf8Check::Fault::NulByte)
        return nulByteError(sourceName, check.offset);
    return ToolError{ExitStatus::UsageOrInput, sourceName + ": not valid UTF-8: bad byte sequence at byte offset " +
                                                   std::to_string(check.offset)};
}

std::u16string decodeUtf8(std::string_view bytes, const std::string& sourceName, std::ptrdiff_t firstByte) {
    // Checked whole first: a sequence cut off at the end is an error, not something to finish on a later call.
    // The byte-order mark is the caller's business, so one here is text.
    text::Utf8Check check = text::checkUtf8(bytes);
    if (!check.ok()) {
        check.offset += firstByte;
        throw checkError(sourceName, check);
    }
    return text::fromUtf8(bytes);
}

} // namespace hushlattice::cli
