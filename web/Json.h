/*
 * Each add overload appends one member and returns the builder, so calls chain. text() wraps the
 * members in braces, giving {} when nothing was added.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hushlattice::web {

// One flat JSON object, built a member at a time, for the page's answers.
class Json {
public:
    Json& add(std::string_view name, std::string_view value);
    // Without this overload, a string literal would pick the bool overload, because a
    // pointer-to-bool standard conversion beats the user-defined conversion to std::string_view.
    Json& add(std::string_view name, const char* value) { return add(name, std::string_view(value)); }
    Json& add(std::string_view name, const std::u16string& value);
    Json& add(std::string_view name, std::int64_t value);
    Json& add(std::string_view name, std::int32_t value) { return add(name, std::int64_t(value)); }
    Json& add(std::string_view name, std::int16_t value) { return add(name, std::int64_t(value)); }
    Json& add(std::string_view name, bool value);

    std::string text() const { return "{" + members_ + "}"; }

private:
    Json& member(std::string_view name, std::string_view json);

    std::string members_;
};

} // namespace hushlattice::web
