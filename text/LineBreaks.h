#pragma once

#include <string>
#include <string_view>

namespace hushlattice::text {

// The engine writes every line break as CR LF; text boxes use a bare LF. These convert at that edge.

// A text with LF or CR LF line breaks in the engine's form: every line break becomes CR LF.
std::u16string withCrLfBreaks(std::u16string_view text);

// An engine text with every CR LF turned into LF.
std::u16string withLfBreaks(std::u16string_view text);

} // namespace hushlattice::text
