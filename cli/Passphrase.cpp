// Passphrases from a file or the terminal, held only in locked memory, and the message-level steps that protect
// a message with them and show a reading with them.

#include "cli/Passphrase.h"

#include "cli/StopSignals.h"
#include "cli/ToolError.h"
#include "hushlattice/OuterSpaces.h"
#include "protection/ProtectedMessage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace hushlattice::cli {

using engine::withoutOuterSpaces;

namespace {

using protection::SecretBytes;

ToolError systemError(const std::string& what) {
    return usageError(what + ": " + std::strerror(errno));
}

// Reads into the buffer until the input ends or the buffer is full; with untilLineEnd also until a read ends
// with a line feed, as a terminal's reads do at the end of a typed line. Returns the bytes read.
std::size_t readInto(int fd, SecretBytes& buffer, const std::string& what, bool untilLineEnd) {
    std::size_t length = 0;
    while (length < buffer.size()) {
        const ssize_t count = ::read(fd, buffer.data() + length, buffer.size() - length);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw systemError("cannot read " + what);
        if (count == 0)
            break;
        length += std::size_t(count);
        if (untilLineEnd && buffer.data()[length - 1] == '\n')
            break;
    }
    return length;
}

// Room for the longest passphrase, its line break (CR LF), and one byte more that tells a longer one.
constexpr std::size_t kReadBytes = kMaxPassphraseBytes + 3;

// The first length bytes of the buffer without one final line break (LF or CR LF), as a passphrase of their own;
// the buffer is wiped when it goes. Throws a ToolError when nothing is left or when more is left than a
// passphrase may hold.
SecretBytes passphraseOf(const SecretBytes& buffer, std::size_t length, const std::string& what) {
    const auto* bytes = reinterpret_cast<const char*>(buffer.data());
    if (length < buffer.size() && length > 0 && bytes[length - 1] == '\n') {
        --length;
        if (length > 0 && bytes[length - 1] == '\r')
            --length;
    }
    if (length > kMaxPassphraseBytes)
        throw usageError(what + " is longer than " + std::to_string(kMaxPassphraseBytes) + " bytes");
    if (length == 0)
        throw usageError(what + " is empty");
    return SecretBytes(std::string_view(bytes, length));
}

std::string passphraseFileName(const std::string& path) {
    return "the passphrase file " + path;
}

SecretBytes readPassphraseFile(const PassphraseSource& source) {
    const std::string what = passphraseFileName(*source.file);
    SecretBytes buffer(kReadBytes);
    return passphraseOf(buffer, readInto(source.opened.fd(), buffer, what, false), what);
}

constexpr const char* TerminalFailure = "cannot ask for the passphrase on the terminal";

// A terminal's settings, to be put back.
struct TerminalSettings {
    int fd;
    termios settings;
};

void restoreTerminal(const void* saved) {
    const auto* terminal = static_cast<const TerminalSettings*>(saved);
    ::tcsetattr(terminal->fd, TCSAFLUSH, &terminal->settings);
}

// The terminal without echo while this lives; its settings come back on every way out, a signal that ends the tool
// included. A signal that stops it (SIGTSTP) leaves the terminal quiet: the shell puts it back meanwhile.
class EchoOff {
public:
    explicit EchoOff(int fd) : loud_{fd, {}} {
        if (::tcgetattr(fd, &loud_.settings) != 0)
            throw systemError(TerminalFailure);
        restoredOnStop_.emplace(restoreTerminal, &loud_);
        termios quiet = loud_.settings;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ICANON | ECHONL; // whole lines, and the line feed that ends one shows
        if (::tcsetattr(fd, TCSAFLUSH, &quiet) != 0) {
            restoreTerminal(&loud_);
            throw systemError(TerminalFailure);
        }
    }
    ~EchoOff() { restoreTerminal(&loud_); }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    TerminalSettings loud_;
    std::optional<UndoneOnStop> restoredOnStop_;
};

void writeTerminal(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw systemError(TerminalFailure);
        text.remove_prefix(std::size_t(count));
    }
}

// Asks on a terminal whose echo is off: the echo goes first, so nothing typed after the prompt shows.
SecretBytes askTerminal(int fd, std::string_view prompt) {
    writeTerminal(fd, prompt);
    SecretBytes buffer(kReadBytes);
    const std::string what = "the passphrase";
    return passphraseOf(buffer, readInto(fd, buffer, what, true), what);
}

SecretBytes askPassphrase(Asking asking) {
    const Descriptor terminal(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (terminal.fd() < 0)
        throw usageError("there is no terminal to ask for the passphrase; use --passphrase-file FILE");
    const EchoOff echoOff(terminal.fd());
    SecretBytes passphrase = askTerminal(terminal.fd(), "Passphrase: ");
    if (asking == Asking::Twice &&
        !protection::sameSecret(askTerminal(terminal.fd(), "Passphrase again: "), passphrase))
        throw usageError("the two passphrases differ");
    return passphrase;
}

// The result of sealing or opening, which derives a key in memory of its own.
template <class Step> auto keyDerived(Step step) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        throw usageError("not enough memory to derive the key from the passphrase");
    }
}

} // namespace

Descriptor openPassphraseFile(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd() < 0)
        throw systemError("cannot open " + passphraseFileName(path));
    return file;
}

std::optional<SecretBytes> readPassphrase(const PassphraseSource& source, Asking asking) {
    if (source.file)
        return readPassphraseFile(source);
    if (source.ask)
        return askPassphrase(asking);
    return std::nullopt;
}

std::u16string protectMessage(const std::u16string& message, const PassphraseSource& source) {
    if (!source.given())
        return message;
    if (withoutOuterSpaces(message).empty())
        return {};
    const SecretBytes passphrase = *readPassphrase(source, Asking::Twice);
    return keyDerived([&] { return protection::sealMessage(message, passphrase); });
}

protection::Shown showMessage(engine::Reading reading, const PassphraseSource& source, bool damagedAnyway) {
    std::optional<SecretBytes> passphrase;
    const protection::PassphraseFetch fetch = [&]() -> const SecretBytes& {
        passphrase = readPassphrase(source, Asking::Once);
        return *passphrase;
    };
    // Once the passphrase is read, only opening the message takes memory of its own.
    try {
        return protection::show(std::move(reading), source.given() ? fetch : nullptr, {.damagedAnyway = damagedAnyway});
    } catch (const std::bad_alloc&) {
        if (passphrase)
            throw usageError("not enough memory to derive the key from the passphrase");
        throw;
    }
}

} // namespace hushlattice::cli
