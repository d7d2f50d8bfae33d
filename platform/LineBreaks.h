#pragma once

#include <QString>
#include <string>

namespace hushlattice::platform {

// Texts between Qt and the engine. The engine speaks UTF-16 strings and writes every line break as CR LF; Qt's text
// boxes and the clipboard use a bare LF. These convert at that edge, in both directions.

// A string as it stands, character for character.
inline std::u16string toEngineString(const QString& text) {
    return text.toStdU16String();
}
inline QString fromEngineString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// A text with LF or CR LF line breaks in the engine's form: every line break becomes CR LF.
std::u16string toEngineText(const QString& text);

// An engine text with every CR LF turned into LF.
QString fromEngineText(const std::u16string& text);

} // namespace hushlattice::platform
