#pragma once

#include "hushlattice/HushLatticeText.h"
#include "protection/SecretBytes.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <optional>
#include <string>

namespace hushlattice::cli {

// The longest passphrase the tool takes, in bytes.
inline constexpr std::size_t MaxPassphraseBytes = 4096;

// --passphrase-file FILE and --ask-passphrase. A passphrase is never an argument of its own: other users could
// read it in the list of processes, and the shell would keep it in its history.
QList<QCommandLineOption> passphraseOptions();

// How often the terminal asks: twice where a typing error would lock the message away.
enum class Asking { Once, Twice };

// The passphrase that the options name, or none when they name none: the bytes of FILE without one final line
// break, or a line typed at the terminal without echo. Throws a ToolError when both options are given, when the
// file or the terminal cannot be read, when the passphrase is empty or longer than MaxPassphraseBytes, or when
// the two answers differ.
std::optional<protection::SecretBytes> readPassphrase(const QCommandLineParser& parser, Asking asking);

// Whether the options name a passphrase.
bool passphraseGiven(const QCommandLineParser& parser);

// A message in the engine's form, without its outer spaces, sealed under the passphrase that the options name,
// asked twice; the message itself when they name none, and an empty one when nothing but spaces is left.
std::u16string protectMessage(const std::u16string& message, const QCommandLineParser& parser);

// The message of a reading, as it is shown (LF line breaks): opened with the passphrase when it is protected. Throws a
// ToolError with NotOpened when it is protected and the options name no passphrase, when it does not open, and when
// they name one for a message that is not protected, which is then not shown either: a damaged or replaced message must
// not pass for the protected one. Where the reading shows damage, the errors for a passphrase say so: a message that is
// not protected is refused as damaged (Corrupt), since the damage may have taken its protection's mark, and one that
// does not open is called damaged; neither advises leaving out the passphrase.
QString openMessage(const engine::HushLatticeText& reading, const QCommandLineParser& parser);

} // namespace hushlattice::cli
