#pragma once

#include <unistd.h>
#include <utility>

namespace hushlattice::cli {

// A file descriptor of the tool's own, closed on every way out; -1 for none.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace hushlattice::cli
