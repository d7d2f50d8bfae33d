#pragma once

#include "cli/Files.h"

#include <QString>

namespace hushlattice::cli {

// The longest message the tool takes, in bytes of UTF-8.
inline constexpr qint64 MaxMessageBytes = 1024 * 1024;

// A message read from a file or standard input: UTF-8, at most MaxMessageBytes, its byte-order mark and one
// final line break left off (the one that ends the file's last line, as view writes it).
QString readMessage(const Source& source);

} // namespace hushlattice::cli
