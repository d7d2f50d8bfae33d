#include "protection/SecretBytes.h"

#include "protection/Sodium.h"

#include <algorithm>
#include <new>
#include <sodium.h>
#include <utility>

namespace hushlattice::protection {

SecretBytes::SecretBytes(std::size_t size) : size_(size) {
    startSodium();
    // sodium_malloc locks the pages it hands out and sodium_free wipes them; a size of 0 still gets its guard
    // pages, so data() is never null.
    data_ = static_cast<unsigned char*>(sodium_malloc(size));
    if (data_ == nullptr)
        throw std::bad_alloc();
}

SecretBytes::SecretBytes(std::string_view bytes) : SecretBytes(bytes.size()) {
    std::copy(bytes.begin(), bytes.end(), data_);
}

SecretBytes::~SecretBytes() {
    sodium_free(data_);
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
}

bool sameSecret(const SecretBytes& first, const SecretBytes& second) {
    return first.size() == second.size() && sodium_memcmp(first.data(), second.data(), first.size()) == 0;
}

void wipe(void* data, std::size_t size) {
    sodium_memzero(data, size);
}

} // namespace hushlattice::protection
