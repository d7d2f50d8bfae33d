#include "cli/Files.h"

#include "cli/StopSignals.h"
#include "cli/ToolError.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace hushlattice::cli {

namespace {

// How much a read from a stream asks for at a time.
constexpr qsizetype ReadChunk = 64 * 1024;

ToolError systemError(const QString& what, const QString& name, int error) {
    return ToolError{ExitStatus::UsageOrInput,
                     QStringLiteral("cannot %1 %2: %3").arg(what, name, QString::fromLocal8Bit(std::strerror(error)))};
}

// The temporary file that a signal must remove: a fixed buffer, since a signal handler may not allocate.
char pendingTemporary[PATH_MAX];
volatile std::sig_atomic_t hasPendingTemporary = 0;

extern "C" void removeTemporaryAndStop(int signal) {
    if (hasPendingTemporary)
        ::unlink(pendingTemporary);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void removeOnStopSignals(const QByteArray& path) {
    std::memcpy(pendingTemporary, path.constData(), std::size_t(path.size()) + 1);
    hasPendingTemporary = 1;
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : stopSignals()) {
        struct sigaction previous {};
        // A signal that the caller chose to ignore stays ignored.
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

// Where a name that leads to no file makes one: the name itself, or where its chain of links ends.
QByteArray linkedName(QByteArray path) {
    for (int link = 0; link < 40; ++link) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length < 0 || length == ssize_t(sizeof target))
            break;
        const QByteArray next(target, length);
        const qsizetype slash = path.lastIndexOf('/');
        path = next.startsWith('/') ? next : path.first(slash + 1) + next;
    }
    return path;
}

// The name of the temporary file beside a target: the target's own with a dot before it and six random characters
// after it, cut short (at a whole UTF-8 sequence) where the folder allows no longer name.
QByteArray temporaryPattern(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.first(slash + 1);
    const long longest = ::pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
    const QByteArray name = target.sliced(slash + 1);
    qsizetype kept = std::min<qsizetype>(name.size(), (longest > 0 ? longest : NAME_MAX) - 8);
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    return folder + '.' + name.first(kept) + ".XXXXXX";
}

// The descriptor that a name such as /dev/stdout or /dev/fd/3 stands for, or -1 for any other name.
int descriptorNamed(const QString& path) {
    if (path == QStringLiteral("-") || path == QStringLiteral("/dev/stdout"))
        return STDOUT_FILENO;
    if (path == QStringLiteral("/dev/stderr"))
        return STDERR_FILENO;
    static const QRegularExpression numbered(QStringLiteral("^/(?:dev|proc/self)/fd/(\\d{1,9})$"));
    const QRegularExpressionMatch match = numbered.match(path);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void writeAllTo(int descriptor, QByteArrayView bytes, const QString& name) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw systemError(QStringLiteral("write"), name, errno);
        }
        next += written;
        left -= written;
    }
}

// The permission bits of a new file, as the user's file mode creation mask leaves them.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QString Source::displayName() const {
    return isStandardInput() ? QStringLiteral("standard input") : path;
}

ToolError nulByteError(const QString& sourceName, qint64 offset) {
    return ToolError{ExitStatus::UsageOrInput,
                     QStringLiteral("%1: not a text file (NUL byte at offset %2)").arg(sourceName).arg(offset)};
}

int openSource(const Source& source) {
    if (source.isStandardInput())
        return STDIN_FILENO;
    const int descriptor = ::open(QFile::encodeName(source.path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw systemError(QStringLiteral("open"), source.displayName(), errno);
    return descriptor;
}

qsizetype readSome(int descriptor, char* data, qsizetype size, const QString& name) {
    for (;;) {
        const ssize_t got = ::read(descriptor, data, std::size_t(size));
        if (got >= 0)
            return got;
        if (errno != EINTR)
            throw systemError(QStringLiteral("read"), name, errno);
    }
}

QByteArray readText(const Source& source, qint64 limit) {
    const QString name = source.displayName();
    const int descriptor = openSource(source);
    const auto closeOwn = [&] {
        if (descriptor != STDIN_FILENO)
            ::close(descriptor);
    };

    QByteArray bytes;
    try {
        const qint64 wanted = limit < 0 ? std::numeric_limits<qsizetype>::max() : limit + 1;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
            bytes.reserve(qsizetype(std::min<qint64>(status.st_size + 1, wanted)));
        while (bytes.size() < wanted) {
            // A regular file is read in one go into the room reserved for it.
            const qsizetype ask = qsizetype(
                std::min<qint64>(std::max(ReadChunk, bytes.capacity() - bytes.size()), wanted - bytes.size()));
            if (bytes.capacity() - bytes.size() < ask)
                bytes.reserve(std::max(bytes.capacity() * 2, bytes.size() + ask));
            const qsizetype used = bytes.size();
            bytes.resize(used + ask);
            const qsizetype got = readSome(descriptor, bytes.data() + used, ask, name);
            bytes.resize(used + got);
            if (got == 0)
                break;
        }
    } catch (...) {
        closeOwn();
        throw;
    }
    closeOwn();

    if (!bytes.isEmpty()) {
        if (const void* nul = std::memchr(bytes.constData(), '\0', std::size_t(bytes.size())))
            throw nulByteError(name, static_cast<const char*>(nul) - bytes.constData());
    }
    return bytes;
}

void writeStandardOutput(QByteArrayView bytes) {
    writeAllTo(STDOUT_FILENO, bytes, QStringLiteral("standard output"));
}

OutputTarget::OutputTarget(const QString& path)
    : name_(path == QStringLiteral("-") ? QStringLiteral("standard output") : path) {
    const int named = descriptorNamed(path);
    if (named >= 0) {
        if (::fcntl(named, F_GETFL) < 0)
            fail("write");
        descriptor_ = named;
        return;
    }

    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    const bool exists = ::stat(encoded.constData(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        descriptor_ = ::open(encoded.constData(), O_WRONLY | O_CLOEXEC);
        if (descriptor_ < 0)
            fail("open");
        ownsDescriptor_ = true;
        return;
    }
    if (!exists && errno != ENOENT)
        fail("open");

    // A link is followed, so that the file it points at is the one replaced, or made where it does not exist.
    if (exists) {
        char* resolved = ::realpath(encoded.constData(), nullptr);
        if (!resolved)
            fail("open");
        finalPath_ = resolved;
        std::free(resolved);
        if (::faccessat(AT_FDCWD, finalPath_.constData(), W_OK, AT_EACCESS) != 0) {
            if (errno == EACCES)
                throw ToolError{ExitStatus::UsageOrInput,
                                QStringLiteral("%1: the file is read-only; nothing was written").arg(name_)};
            fail("write");
        }
    } else {
        finalPath_ = linkedName(encoded);
    }

    QByteArray pattern = temporaryPattern(finalPath_);
    if (pattern.size() >= PATH_MAX)
        throw systemError(QStringLiteral("create"), name_, ENAMETOOLONG);
    {
        const StopSignalsHeld held;
        descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor_ < 0)
            fail("create");
        ownsDescriptor_ = true;
        temporaryPath_ = pattern;
        removeOnStopSignals(temporaryPath_);
    }
    try {
        keepModeAndOwner(exists ? &status : nullptr);
    } catch (...) {
        discard();
        throw;
    }
}

void OutputTarget::keepModeAndOwner(const struct stat* replaced) {
    // The owner first: changing it clears the set-user and set-group bits, which the mode then sets again. A user
    // who may not give the file away keeps it, and keeps the group where they belong to it.
    if (replaced && (replaced->st_uid != ::geteuid() || replaced->st_gid != ::getegid())) {
        if (::fchown(descriptor_, replaced->st_uid, replaced->st_gid) != 0)
            static_cast<void>(::fchown(descriptor_, uid_t(-1), replaced->st_gid));
    }
    if (::fchmod(descriptor_, replaced ? replaced->st_mode & 07777 : newFileMode()) != 0)
        fail("create");
}

OutputTarget::~OutputTarget() {
    discard();
}

void OutputTarget::discard() {
    if (ownsDescriptor_ && descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    if (!temporaryPath_.isEmpty()) {
        const StopSignalsHeld held;
        ::unlink(temporaryPath_.constData());
        temporaryPath_.clear();
        hasPendingTemporary = 0;
    }
}

void OutputTarget::fail(const char* what) const {
    throw systemError(QString::fromLatin1(what), name_, errno);
}

void OutputTarget::write(QByteArrayView bytes) {
    writeAllTo(descriptor_, bytes, name_);
}

void OutputTarget::commit() {
    if (!ownsDescriptor_)
        return;
    if (!temporaryPath_.isEmpty() && ::fsync(descriptor_) != 0)
        fail("write");
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        fail("write");
    if (temporaryPath_.isEmpty())
        return;
    const StopSignalsHeld held;
    if (::rename(temporaryPath_.constData(), finalPath_.constData()) != 0)
        fail("write");
    temporaryPath_.clear();
    hasPendingTemporary = 0;
}

} // namespace hushlattice::cli
