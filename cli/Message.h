#pragma once

#include "cli/Files.h"
#include "hushlattice/HushLatticeText.h"

#include <QString>
#include <optional>
#include <string>

namespace hushlattice::cli {

// The longest message the tool takes, in bytes of UTF-8.
inline constexpr qint64 MaxMessageBytes = 1024 * 1024;

// A message read from a file or standard input: UTF-8, at most MaxMessageBytes, its byte-order mark and one
// final line break left off (the one that ends the file's last line, as view writes it).
QString readMessage(const Source& source);

// The characters of message that the hidden format cannot carry, each named once in order of appearance, as
// "U+0009" or "'\u4E2D' (U+4E2D)"; an empty text when all can be carried.
QString uncarriedCharacters(const HushLatticeText& engine, const QString& message);

} // namespace hushlattice::cli
