#pragma once

#include "cli/ToolError.h"
#include "text/Utf8Check.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace hushlattice::cli {

// The error for a source whose check found a NUL byte or bad UTF-8, at the fault's offset in the source.
ToolError checkError(const std::string& sourceName, const text::Utf8Check& check);

// The text that the UTF-8 bytes spell. Ill-formed input throws a ToolError that names the source and the offset of
// the first bad byte, counted from the start of the source (firstByte is the offset of bytes within it).
std::u16string decodeUtf8(std::string_view bytes, const std::string& sourceName, std::ptrdiff_t firstByte);

} // namespace hushlattice::cli
