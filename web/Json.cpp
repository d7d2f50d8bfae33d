/*
 * Builds one JSON object as text by appending members to a comma-separated string. Strings are
 * escaped by quoted(); numbers and booleans are written as their literals.
 */
#include "web/Json.h"

#include "text/Unicode.h"

namespace hushlattice::web {

namespace {

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped, everything else as it is.
std::string quoted(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string json = "\"";
    for (const char character : text) {
        const auto code = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            json += '\\';
            json += character;
        } else if (code < 0x20) {
            json += "\\u00";
            json += kHexDigits[code >> 4];
            json += kHexDigits[code & 0xF];
        } else {
            json += character;
        }
    }
    return json + '"';
}

} // namespace

Json& Json::member(std::string_view name, std::string_view json) {
    // A comma goes before every member except the first. Names are not checked, so adding a name
    // twice writes it twice.
    if (!members_.empty())
        members_ += ',';
    members_ += quoted(name) + ':';
    members_ += json;
    return *this;
}

Json& Json::add(std::string_view name, std::string_view value) {
    return member(name, quoted(value));
}

Json& Json::add(std::string_view name, const std::u16string& value) {
    return add(name, std::string_view(text::toUtf8(value)));
}

Json& Json::add(std::string_view name, std::int64_t value) {
    return member(name, std::to_string(value));
}

Json& Json::add(std::string_view name, bool value) {
    return member(name, value ? "true" : "false");
}

} // namespace hushlattice::web
