/*
 * Keeps bytes in a string of at most memoryBytes_, writing it to a nameless temporary file each
 * time it is full and more bytes come; takeAll streams the file back from its start through the
 * same string, then hands over what is in memory, and leaves both empty so appending can start
 * again.
 */
#include "cli/SpillFile.h"

#include "cli/StopSignals.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace hushlattice::cli {

namespace {

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

} // namespace

SpillFile::SpillFile(std::size_t memoryBytes) : memoryBytes_(memoryBytes) {}

SpillFile::~SpillFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void SpillFile::append(std::string_view bytes) {
    while (!bytes.empty()) {
        // Spilling only when full and more bytes wait keeps a text of exactly memoryBytes off the
        // disk.
        if (memory_.size() == memoryBytes_)
            spill();
        const std::size_t now = std::min(bytes.size(), memoryBytes_ - memory_.size());
        memory_.append(bytes.substr(0, now));
        bytes.remove_prefix(now);
    }
}

void SpillFile::fail(const char* what, int error) const {
    throw std::system_error(error, std::generic_category(),
                            std::string("cannot ") + what + " a temporary file in " + folder_);
}

void SpillFile::spill() {
    if (descriptor_ < 0) {
        folder_ = temporaryFolder();
        std::string pattern = folder_ + "/.hushlattice-XXXXXX";
        const StopSignalsHeld held;
        // The name is unlinked at once, so only descriptor_ reaches the file.
        descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor_ < 0)
            fail("create", errno);
        ::unlink(pattern.c_str());
    }
    for (std::string_view left = memory_; !left.empty();) {
        const ssize_t written = ::write(descriptor_, left.data(), left.size());
        if (written < 0 && errno != EINTR)
            fail("write", errno);
        if (written > 0)
            left.remove_prefix(std::size_t(written));
    }
    spilled_ += memory_.size();
    memory_.clear();
}

void SpillFile::takeAll(const std::function<void(std::string_view)>& take) {
    if (spilled_ != 0) {
        // Flushing memory first puts every byte in the file, in order, and counts it in spilled_.
        spill();
        if (::lseek(descriptor_, 0, SEEK_SET) != 0)
            fail("read", errno);
        memory_.resize(memoryBytes_);
        while (spilled_ != 0) {
            // Never more than memoryBytes_ nor past spilled_: two and a half buffers come back as
            // two full pieces and a half.
            const ssize_t got = ::read(descriptor_, memory_.data(), std::min<std::uint64_t>(memoryBytes_, spilled_));
            if (got <= 0) {
                if (got < 0 && errno == EINTR)
                    continue;
                // A read of 0 before spilled_ runs out means the file came up short.
                fail("read", got < 0 ? errno : EIO);
            }
            spilled_ -= std::uint64_t(got);
            take(std::string_view(memory_.data(), std::size_t(got)));
        }
        memory_.clear();
        // The file is used again from its start: truncated, it gives its room back at once.
        if (::lseek(descriptor_, 0, SEEK_SET) != 0 || ::ftruncate(descriptor_, 0) != 0)
            fail("write", errno);
        return;
    }
    take(memory_);
    memory_.clear();
}

} // namespace hushlattice::cli
