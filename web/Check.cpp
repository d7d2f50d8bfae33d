// The tool's checks of a text that it reads, for a file that the page opens: no NUL byte, and well-formed UTF-8,
// checked in the tool's blocks so that the page finds the fault, and its offset, that the tool finds.

#include "text/CoverBlocks.h"
#include "text/Utf8Check.h"

#include <cstddef>
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hushlattice::web {

namespace {

// The answer, kept for the page to read until the next check.
std::string checked;

// What the page says of a file that the tool refuses, with the way to open it: a UTF-16 text, which its
// byte-order mark names or its NUL bytes betray, is to be saved as UTF-8.
std::string faultText(const std::string& name, std::string_view bytes, const text::Utf8Check& check) {
    const std::string offset = std::to_string(check.offset);
    if (check.fault != text::Utf8Check::Fault::NulByte)
        return name + " is not valid UTF-8: bad byte sequence at byte offset " + offset +
               ". Save it as UTF-8 and open it again.";
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    return name + " holds a NUL byte at byte offset " + offset + ": it is not a UTF-8 text. " +
           (utf16 ? "It is UTF-16: save" : "If it is UTF-16, save") + " it as UTF-8 and open it again.";
}

} // namespace

extern "C" {

// Checks the bytes of a file named name (UTF-8) as the tool checks a text that it reads. Answers {"ok": true}, or
// {"ok": false, "text": what to say}.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeCheck(const char* bytes, std::size_t size, const char* name,
                                                  std::size_t nameSize) {
    const std::string_view text(bytes, size);
    const text::Utf8Check check = text::checkUtf8(text, text::kCoverBlockBytes);
    nlohmann::json answer = {{"ok", check.ok()}};
    if (!check.ok())
        answer["text"] = faultText(std::string(name, nameSize), text, check);
    checked = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return checked.c_str();
}

} // extern "C"

} // namespace hushlattice::web
