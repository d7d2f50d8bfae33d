#include <hushlattice/hushlattice.h>
#include <iostream>
#include <string>

int main() {
    namespace hl = hushlattice::engine;
    std::string text; // UTF-8, LF or CR LF line breaks
    for (int line = 0; line < 12; ++line)
        text += "The quick brown fox jumps over the lazy dog by the river.\n";

    hl::SystemPlatform platform; // the clock and title it records, and the random digits after the message
    const hl::Hidden written = hl::hide(u"Meet at noon", text, platform);
    if (!written.ok()) { // HideError::DoesNotFit: the text is too short for the message
        std::cerr << "needs " << written.bitsRequired << " bits, has " << written.bitsAvailable << "\n";
        return 1;
    }

    const hl::Reading reading = hl::read(written.text);
    if (reading.message != u"Meet at noon" || reading.messageDamaged())
        return 1;
    std::cout << "Read back the message hidden in " << written.text.size() << " bytes.\n";
}
