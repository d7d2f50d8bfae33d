#pragma once

#include "cli/Files.h"

#include <cstdint>
#include <string>

namespace hushlattice::cli {

// The longest message the tool takes, in bytes of UTF-8.
inline constexpr std::int64_t kMaxMessageBytes = 1024 * 1024;

// A message read from a file or standard input: UTF-8, at most kMaxMessageBytes, its byte-order mark and one
// final line break left off (the one that ends the file's last line, as view writes it).
std::u16string readMessage(const Source& source);

} // namespace hushlattice::cli
