#pragma once

#include "cli/Descriptor.h"
#include "hushlattice/Reading.h"
#include "protection/SecretBytes.h"
#include "protection/Shown.h"

#include <optional>
#include <string>

namespace hushlattice::cli {

// The longest passphrase the tool takes, in bytes.
inline constexpr std::size_t kMaxPassphraseBytes = 4096;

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
// cannot be read, when the passphrase is empty or longer than kMaxPassphraseBytes, or when the two answers differ.
std::optional<protection::SecretBytes> readPassphrase(const PassphraseSource& source, Asking asking);

// A message in the engine's form, without its outer spaces, sealed under the passphrase that the options name,
// asked twice; the message itself when they name none, and an empty one when nothing but spaces is left.
std::u16string protectMessage(const std::u16string& message, const PassphraseSource& source);

// What the reading shows (protection::show), its protected message opened with the passphrase that the options
// name, read only then; a passphrase named for a plain message refuses it. Throws a ToolError when the passphrase
// cannot be read, and when the key cannot be derived for want of memory.
protection::Shown showMessage(engine::Reading reading, const PassphraseSource& source, bool damagedAnyway);

} // namespace hushlattice::cli
