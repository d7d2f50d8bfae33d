#pragma once

#include <QString>
#include <string>

namespace hushlattice {

// The engine writes every line break as CR LF; Qt's text boxes and the clipboard use a bare LF. These convert at
// that edge, in both directions.

// A text with LF or CR LF line breaks in the engine's form: every line break becomes CR LF.
std::u16string toEngineText(const QString& text);

// An engine text with every CR LF turned into LF.
QString fromEngineText(const std::u16string& text);

} // namespace hushlattice
