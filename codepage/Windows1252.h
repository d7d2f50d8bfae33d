#pragma once

namespace hushlattice::codepage {

// The single-byte code page that message characters are measured and escaped in, and that the help file is
// written in. Characters that it cannot represent take the code of the question mark, 63, as the system converter
// gives them.
int AnsiCode(char16_t character);

// The character of a code 0 to 255. The five bytes that the code page leaves undefined give the control
// characters of the same value.
char16_t AnsiChar(int code);

} // namespace hushlattice::codepage
