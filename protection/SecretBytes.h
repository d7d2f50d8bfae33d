#pragma once

#include <cstddef>
#include <string_view>

namespace hushlattice::protection {

// Bytes of a secret, a passphrase or a key, in memory that libsodium allocates between guard pages, locks
// against swapping and wipes when it is freed. Moving hands the memory over; copying is not offered.
class SecretBytes {
public:
    // Throws std::bad_alloc when libsodium cannot allocate the memory.
    explicit SecretBytes(std::size_t size);
    explicit SecretBytes(std::string_view bytes);
    ~SecretBytes();

    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    unsigned char* data() { return data_; }
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Whether two secrets hold the same bytes, compared in a time that does not depend on where they differ.
bool sameSecret(const SecretBytes& first, const SecretBytes& second);

// Wipes bytes that held a secret outside a SecretBytes, in a way the compiler does not leave out.
void wipe(void* data, std::size_t size);

} // namespace hushlattice::protection
