#pragma once

#include "cli/Descriptor.h"
#include "hushlattice/HushLatticeText.h"
#include "protection/SecretBytes.h"

#include <optional>
#include <string>

namespace hushlattice::cli {

// The longest passphrase the tool takes, in bytes.
inline constexpr std::size_t MaxPassphraseBytes = 4096;

// Where the passphrase comes from, as --passphrase-file FILE and --ask-passphrase name it, never both. A passphrase
// is never an argument of its own: other users could read it in the list of processes, and the shell would keep it
// in its history.
struct PassphraseSource {
    std::optional<std::string> file;
    bool ask = false;
    // FILE, opened as the command line is read: one that cannot be opened is refused before any text is read.
    Descriptor opened;

    // Whether the options name a passphrase.
    bool given() const { return file || ask; }
};

// How often the terminal asks: twice where a typing error would lock the message away.
enum class Asking { Once, Twice };

// FILE opened for its passphrase. Throws a ToolError that names it when it cannot be opened.
Descriptor openPassphraseFile(const std::string& path);

// The passphrase that the options name, or none when they name none: the bytes of the opened FILE without one
// final line break, or a line typed at the terminal without echo. Throws a ToolError when the file or the terminal
// cannot be read, when the passphrase is empty or longer than MaxPassphraseBytes, or when the two answers differ.
std::optional<protection::SecretBytes> readPassphrase(const PassphraseSource& source, Asking asking);

// A message in the engine's form, without its outer spaces, sealed under the passphrase that the options name,
// asked twice; the message itself when they name none, and an empty one when nothing but spaces is left.
std::u16string protectMessage(const std::u16string& message, const PassphraseSource& source);

// The message of a reading, as it is shown (LF line breaks): opened with the passphrase when it is protected. Throws a
// ToolError with NotOpened when it is protected and the options name no passphrase, when it does not open, and when
// they name one for a message that is not protected, which is then not shown either: a damaged or replaced message must
// not pass for the protected one. Where the reading shows damage, the errors for a passphrase say so: a message that is
// not protected is refused as damaged (Corrupt), since the damage may have taken its protection's mark, and one that
// does not open is called damaged; neither advises leaving out the passphrase.
std::u16string openMessage(const engine::HushLatticeText& reading, const PassphraseSource& source);

} // namespace hushlattice::cli
