#include "cli/Files.h"

#include "cli/Descriptor.h"
#include "cli/StopSignals.h"
#include "cli/ToolError.h"
#include "text/Utf8Check.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <limits>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace hushlattice::cli {

namespace {

// How much a read from a stream asks for at a time.
constexpr std::size_t kReadChunk = 64 * 1024;

ToolError systemError(const std::string& what, const std::string& name, int error) {
    return ToolError{ExitStatus::UsageOrInput, "cannot " + what + ' ' + name + ": " + std::strerror(error)};
}

// A folder that the tool opened, and a name in it.
struct Placement {
    Descriptor folder;
    std::string name;
};

// The folder part of path opened from from (an absolute path from the root), and the name after it: a folder of any
// depth is reached step by step from where the name starts, however long its absolute name.
Placement placementIn(int from, const std::string& path) {
    const std::size_t slash = path.rfind('/'); // npos + 1 is 0: a name without a folder
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return {Descriptor(::openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), path.substr(slash + 1)};
}

// Where a name leads: the folder and name of the file at the end of its chain of links, or of the name itself.
// Throws the system's error when a folder on the way cannot be opened.
Placement placementOf(const std::string& path, const std::string& displayName) {
    Placement placed = placementIn(AT_FDCWD, path);
    for (int link = 0; placed.folder.fd() >= 0 && link < 40; ++link) {
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(placed.folder.fd(), placed.name.c_str(), target, sizeof target);
        if (length < 0 || length == ssize_t(sizeof target))
            break;
        placed = placementIn(placed.folder.fd(), std::string(target, std::size_t(length)));
    }
    if (placed.folder.fd() < 0)
        throw systemError("open", displayName, errno);
    return placed;
}

// The name of the temporary file beside a target in folder: the target's own with a dot before it, cut short (at a
// whole UTF-8 sequence) where the folder allows no longer name with the seven characters that follow it.
std::string temporaryPrefix(int folder, const std::string& name) {
    const long longest = ::fpathconf(folder, _PC_NAME_MAX);
    std::size_t kept = std::min<std::size_t>(name.size(), std::size_t((longest > 0 ? longest : NAME_MAX) - 8));
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    return '.' + name.substr(0, kept) + '.';
}

// Six characters that no other run is likely to choose.
std::string randomSuffix() {
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
    if (::getentropy(bytes, sizeof bytes) != 0)
        throw systemError("create", "a temporary name", errno);
    std::string suffix;
    for (const unsigned char byte : bytes)
        suffix += kLetters[byte % kLetters.size()];
    return suffix;
}

// The descriptor that a name such as /dev/stdout or /dev/fd/3 stands for, or -1 for any other name.
int descriptorNamed(std::string_view path) {
    if (path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(folder))
            continue;
        // One to nine decimal digits and nothing else.
        const std::string_view digits = path.substr(folder.size());
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return -1;
        int descriptor = 0;
        for (const char digit : digits)
            descriptor = descriptor * 10 + (digit - '0');
        return descriptor;
    }
    return -1;
}

void writeAllTo(int descriptor, std::string_view bytes, const std::string& name) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw systemError("write", name, errno);
        }
        next += written;
        left -= std::size_t(written);
    }
}

// The permission bits of a new file, as the user's file mode creation mask leaves them.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void holdClosedStandardDescriptors() {
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(standard, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number is the one closed: those below it are open by now.
        const int held = ::open("/dev/null", standard == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held != standard)
            throw systemError("open", "/dev/null", held < 0 ? errno : EBADF);
    }
}

std::string Source::displayName() const {
    return isStandardInput() ? "standard input" : path;
}

ToolError nulByteError(const std::string& sourceName, std::int64_t offset) {
    return ToolError{ExitStatus::UsageOrInput,
                     sourceName + ": not a text file (NUL byte at offset " + std::to_string(offset) + ')'};
}

int openSource(const Source& source) {
    if (source.isStandardInput())
        return STDIN_FILENO;
    const int descriptor = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw systemError("open", source.displayName(), errno);
    return descriptor;
}

std::size_t readSome(int descriptor, char* data, std::size_t size, const std::string& name) {
    for (;;) {
        const ssize_t got = ::read(descriptor, data, size);
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            throw systemError("read", name, errno);
    }
}

std::string readText(const Source& source, std::int64_t limit) {
    const std::string name = source.displayName();
    const int descriptor = openSource(source);
    const auto closeOwn = [&] {
        if (descriptor != STDIN_FILENO)
            ::close(descriptor);
    };

    std::string bytes;
    try {
        const std::uint64_t wanted = limit < 0 ? std::numeric_limits<std::size_t>::max() : std::uint64_t(limit) + 1;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
            bytes.reserve(std::size_t(std::min<std::uint64_t>(std::uint64_t(status.st_size) + 1, wanted)));
        std::size_t used = 0;
        while (used < wanted) {
            // A regular file is read in one go into the room reserved for it.
            const std::size_t ask =
                std::size_t(std::min<std::uint64_t>(std::max(kReadChunk, bytes.capacity() - used), wanted - used));
            if (bytes.capacity() - used < ask)
                bytes.reserve(std::max(bytes.capacity() * 2, used + ask));
            bytes.resize(used + ask);
            const std::size_t got = readSome(descriptor, bytes.data() + used, ask, name);
            used += got;
            bytes.resize(used);
            if (got == 0)
                break;
        }
    } catch (...) {
        closeOwn();
        throw;
    }
    closeOwn();

    if (const text::Utf8Check nul = text::findNulByte(bytes); !nul.ok())
        throw nulByteError(name, nul.offset);
    return bytes;
}

void DescriptorSink::write(std::string_view bytes) {
    writeAllTo(descriptor_, bytes, name_);
}

OutputTarget::OutputTarget(const std::string& path, Sink& standardOutput)
    : name_(path == "-" ? "standard output" : path) {
    if (path == "-") {
        standardOutput_ = &standardOutput;
        return;
    }
    const int named = descriptorNamed(path);
    if (named >= 0) {
        if (::fcntl(named, F_GETFL) < 0)
            fail("write");
        descriptor_ = named;
        return;
    }

    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        descriptor_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (descriptor_ < 0)
            fail("open");
        ownsDescriptor_ = true;
        return;
    }
    if (!exists && errno != ENOENT)
        fail("open");

    // A link is followed, so that the file it points at is the one replaced, or made where it does not exist. The
    // file is reached from its folder, which stays open: a name that works once works again, in a folder of any depth.
    Placement placed = placementOf(path, name_);
    folder_ = std::move(placed.folder);
    finalName_ = std::move(placed.name);
    if (exists && ::faccessat(folder_.fd(), finalName_.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == EACCES)
            throw ToolError{ExitStatus::UsageOrInput, name_ + ": the file is read-only; nothing was written"};
        fail("write");
    }

    const std::string prefix = temporaryPrefix(folder_.fd(), finalName_);
    for (int attempt = 0; descriptor_ < 0; ++attempt) {
        const StopSignalsHeld held;
        std::string candidate = prefix + randomSuffix();
        descriptor_ = ::openat(folder_.fd(), candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor_ < 0) {
            if (errno != EEXIST || attempt == 100)
                fail("create");
            continue;
        }
        ownsDescriptor_ = true;
        temporaryName_ = std::move(candidate);
        removedOnStop_.emplace(removeTemporary, this);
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
        if (::fchown(descriptor_, replaced->st_uid, replaced->st_gid) != 0 &&
            ::fchown(descriptor_, uid_t(-1), replaced->st_gid) != 0) {
            // Neither is allowed: the file stays the user's, as a new file would.
        }
    }
    if (::fchmod(descriptor_, replaced ? replaced->st_mode & 07777 : newFileMode()) != 0)
        fail("create");
}

OutputTarget::~OutputTarget() {
    discard();
}

void OutputTarget::removeTemporary(const void* target) {
    const auto* self = static_cast<const OutputTarget*>(target);
    ::unlinkat(self->folder_.fd(), self->temporaryName_.c_str(), 0);
}

void OutputTarget::discard() {
    if (ownsDescriptor_ && descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    if (!temporaryName_.empty()) {
        const StopSignalsHeld held;
        ::unlinkat(folder_.fd(), temporaryName_.c_str(), 0);
        removedOnStop_.reset();
        temporaryName_.clear();
    }
}

void OutputTarget::fail(const char* what) const {
    throw systemError(what, name_, errno);
}

void OutputTarget::write(std::string_view bytes) {
    if (standardOutput_)
        standardOutput_->write(bytes);
    else
        writeAllTo(descriptor_, bytes, name_);
}

void OutputTarget::commit() {
    if (!ownsDescriptor_)
        return;
    if (!temporaryName_.empty() && ::fsync(descriptor_) != 0)
        fail("write");
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        fail("write");
    if (temporaryName_.empty())
        return;
    const StopSignalsHeld held;
    if (::renameat(folder_.fd(), temporaryName_.c_str(), folder_.fd(), finalName_.c_str()) != 0)
        fail("write");
    removedOnStop_.reset();
    temporaryName_.clear();
}

} // namespace hushlattice::cli
