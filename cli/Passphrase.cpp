// Passphrases from a file or the terminal, held only in locked memory, and the message-level steps that protect
// and open a message with them.

#include "cli/Passphrase.h"

#include "cli/Damage.h"
#include "cli/ToolError.h"
#include "hushlattice/OuterSpaces.h"
#include "platform/LineBreaks.h"
#include "platform/MessageTexts.h"
#include "protection/ProtectedMessage.h"
#include "protection/Protection.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <termios.h>
#include <unistd.h>

namespace hushlattice::cli {

using engine::HushLatticeText;
using platform::fromEngineText;

namespace {

using protection::SecretBytes;

const QString FileOption = QStringLiteral("passphrase-file");
const QString AskOption = QStringLiteral("ask-passphrase");

ToolError inputError(const QString& text) {
    return ToolError{ExitStatus::UsageOrInput, text};
}

ToolError systemError(const QString& what) {
    return inputError(QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno))));
}

// A file descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

// Reads into the buffer until the input ends or the buffer is full; with untilLineEnd also until a read ends
// with a line feed, as a terminal's reads do at the end of a typed line. Returns the bytes read.
std::size_t readInto(int fd, SecretBytes& buffer, const QString& what, bool untilLineEnd) {
    std::size_t length = 0;
    while (length < buffer.size()) {
        const ssize_t count = ::read(fd, buffer.data() + length, buffer.size() - length);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw systemError(QStringLiteral("cannot read %1").arg(what));
        if (count == 0)
            break;
        length += std::size_t(count);
        if (untilLineEnd && buffer.data()[length - 1] == '\n')
            break;
    }
    return length;
}

// Room for the longest passphrase, its line break (CR LF), and one byte more that tells a longer one.
constexpr std::size_t ReadBytes = MaxPassphraseBytes + 3;

// The first length bytes of the buffer without one final line break (LF or CR LF), as a passphrase of their own;
// the buffer is wiped when it goes. Throws a ToolError when nothing is left or when more is left than a
// passphrase may hold.
SecretBytes passphraseOf(const SecretBytes& buffer, std::size_t length, const QString& what) {
    const auto* bytes = reinterpret_cast<const char*>(buffer.data());
    if (length < buffer.size() && length > 0 && bytes[length - 1] == '\n') {
        --length;
        if (length > 0 && bytes[length - 1] == '\r')
            --length;
    }
    if (length > MaxPassphraseBytes)
        throw inputError(QStringLiteral("%1 is longer than %2 bytes").arg(what).arg(MaxPassphraseBytes));
    if (length == 0)
        throw inputError(QStringLiteral("%1 is empty").arg(what));
    return SecretBytes(std::string_view(bytes, length));
}

SecretBytes readPassphraseFile(const QString& path) {
    const QString what = QStringLiteral("the passphrase file %1").arg(path);
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.fd() < 0)
        throw systemError(QStringLiteral("cannot open %1").arg(what));
    SecretBytes buffer(ReadBytes);
    return passphraseOf(buffer, readInto(file.fd(), buffer, what, false), what);
}

const QString TerminalFailure = QStringLiteral("cannot ask for the passphrase on the terminal");

// The terminal's settings from before its echo went off, for a signal that ends the tool meanwhile.
int quietTerminal = -1;
termios loudSettings;

extern "C" void restoreEchoAndRaise(int signal) {
    ::tcsetattr(quietTerminal, TCSAFLUSH, &loudSettings);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The terminal without echo while this lives; its settings come back on every way out, a signal included.
class EchoOff {
public:
    explicit EchoOff(int fd) {
        if (::tcgetattr(fd, &loudSettings) != 0)
            throw systemError(TerminalFailure);
        quietTerminal = fd;
        struct sigaction action {};
        action.sa_handler = restoreEchoAndRaise;
        sigemptyset(&action.sa_mask);
        for (std::size_t index = 0; index < kSignals.size(); ++index) {
            sigaction(kSignals[index], nullptr, &previous_[index]);
            // A signal that the caller chose to ignore stays ignored.
            if (previous_[index].sa_handler != SIG_IGN)
                sigaction(kSignals[index], &action, nullptr);
        }
        termios quiet = loudSettings;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ICANON | ECHONL; // whole lines, and the line feed that ends one shows
        if (::tcsetattr(fd, TCSAFLUSH, &quiet) != 0) {
            restore();
            throw systemError(TerminalFailure);
        }
    }
    ~EchoOff() { restore(); }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    // Not SIGTSTP: a stopped tool keeps the terminal quiet, and the shell puts it back while the tool is stopped.
    static constexpr std::array<int, 4> kSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

    void restore() {
        ::tcsetattr(quietTerminal, TCSAFLUSH, &loudSettings);
        for (std::size_t index = 0; index < kSignals.size(); ++index)
            sigaction(kSignals[index], &previous_[index], nullptr);
        quietTerminal = -1;
    }

    std::array<struct sigaction, kSignals.size()> previous_{};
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
    SecretBytes buffer(ReadBytes);
    const QString what = QStringLiteral("the passphrase");
    return passphraseOf(buffer, readInto(fd, buffer, what, true), what);
}

SecretBytes askPassphrase(Asking asking) {
    const Descriptor terminal(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (terminal.fd() < 0)
        throw inputError(QStringLiteral("there is no terminal to ask for the passphrase; use --passphrase-file FILE"));
    const EchoOff echoOff(terminal.fd());
    SecretBytes passphrase = askTerminal(terminal.fd(), "Passphrase: ");
    if (asking == Asking::Twice &&
        !protection::sameSecret(askTerminal(terminal.fd(), "Passphrase again: "), passphrase))
        throw inputError(QStringLiteral("the two passphrases differ"));
    return passphrase;
}

// The result of sealing or opening, which derives a key in memory of its own.
template <class Step> auto keyDerived(Step step) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        throw inputError(QStringLiteral("not enough memory to derive the key from the passphrase"));
    }
}

} // namespace

QList<QCommandLineOption> passphraseOptions() {
    return {QCommandLineOption(FileOption,
                               QStringLiteral("Read the passphrase from FILE: its bytes without one final line break."),
                               QStringLiteral("FILE")),
            QCommandLineOption(AskOption, QStringLiteral("Ask for the passphrase on the terminal, without echo."))};
}

std::optional<SecretBytes> readPassphrase(const QCommandLineParser& parser, Asking asking) {
    const bool fromFile = parser.isSet(FileOption);
    if (fromFile && parser.isSet(AskOption))
        throw inputError(QStringLiteral("give the passphrase either with --passphrase-file or with --ask-passphrase"));
    if (fromFile)
        return readPassphraseFile(parser.value(FileOption));
    if (parser.isSet(AskOption))
        return askPassphrase(asking);
    return std::nullopt;
}

bool passphraseGiven(const QCommandLineParser& parser) {
    return parser.isSet(FileOption) || parser.isSet(AskOption);
}

std::u16string protectMessage(const std::u16string& message, const QCommandLineParser& parser) {
    if (!passphraseGiven(parser))
        return message;
    if (engine::SpacesTrimmed(message).empty())
        return {};
    const SecretBytes passphrase = *readPassphrase(parser, Asking::Twice);
    return keyDerived([&] { return protection::sealMessage(message, passphrase); });
}

QString openMessage(const HushLatticeText& reading, const QCommandLineParser& parser) {
    const std::u16string& message = reading.Message();
    if (!protection::isProtected(message)) {
        if (!passphraseGiven(parser))
            return fromEngineText(message);
        if (reading.messageDamaged())
            throw damagedMessageError(reading);
        throw ToolError{ExitStatus::NotOpened,
                        QStringLiteral("the message is not protected, so it was not opened; leave out the passphrase "
                                       "to see it")};
    }
    if (!passphraseGiven(parser))
        throw ToolError{ExitStatus::NotOpened, QStringLiteral("the message is protected: give its passphrase with "
                                                              "--passphrase-file FILE or --ask-passphrase")};
    const SecretBytes passphrase = *readPassphrase(parser, Asking::Once);
    const std::optional<std::u16string> opened =
        keyDerived([&] { return protection::openMessage(message, passphrase); });
    if (!opened)
        throw ToolError{
            ExitStatus::NotOpened,
            reading.messageDamaged()
                ? QStringLiteral("the message is damaged (%1), so it did not open").arg(damageFound(reading))
                : QStringLiteral("wrong passphrase, or the message was damaged")};
    return QString::fromStdU16String(*opened);
}

} // namespace hushlattice::cli
