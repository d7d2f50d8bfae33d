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

std::string faultText(const std::string& name, const text::Utf8Check& check) {
    const std::string offset = std::to_string(check.offset);
    if (check.fault == text::Utf8Check::Fault::NulByte)
        return name + " holds a NUL byte at byte offset " + offset + ": it is not a UTF-8 text.";
    return name + " is not valid UTF-8: bad byte sequence at byte offset " + offset + '.';
}

} // namespace

extern "C" {

// Checks the bytes of a file named name (UTF-8) as the tool checks a text that it reads. Answers {"ok": true}, or
// {"ok": false, "text": what to say}.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeCheck(const char* bytes, std::size_t size, const char* name,
                                                  std::size_t nameSize) {
    const text::Utf8Check check = text::checkUtf8(std::string_view(bytes, size), text::kCoverBlockBytes);
    nlohmann::json answer = {{"ok", check.ok()}};
    if (!check.ok())
        answer["text"] = faultText(std::string(name, nameSize), check);
    checked = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return checked.c_str();
}

} // extern "C"

} // namespace hushlattice::web
