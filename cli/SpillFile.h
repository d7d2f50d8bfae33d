#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hushlattice::cli {

// Bytes put down once and taken back once, in order, as sort keeps what does not fit in memory: the first
// memoryBytes in memory, the rest in a temporary file under $TMPDIR (or /tmp). The file has no name from the
// moment it is made, so no way out of the tool, a signal included, leaves it behind. Failures throw a
// std::system_error that names the folder.
class SpillFile {
public:
    explicit SpillFile(std::size_t memoryBytes);
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    void append(std::string_view bytes);
    bool empty() const { return memory_.empty() && spilled_ == 0; }
    // Hands the bytes back in order, in pieces of at most memoryBytes, and forgets them.
    void takeAll(const std::function<void(std::string_view)>& take);

private:
    void spill();
    [[noreturn]] void fail(const char* what, int error) const;

    std::size_t memoryBytes_;
    std::string memory_;
    std::string folder_;
    int descriptor_ = -1;
    std::uint64_t spilled_ = 0; // bytes in the file
};

} // namespace hushlattice::cli
