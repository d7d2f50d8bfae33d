// Sealing and opening a message: the key from Argon2id, the message under XChaCha20-Poly1305, the result
// armored.

#include "protection/Protection.h"

#include "hushlattice/MessageCost.h"
#include "protection/Armor.h"
#include "protection/Sealing.h"
#include "protection/Sodium.h"

#include <algorithm>
#include <new>
#include <sodium.h>
#include <vector>

namespace hushlattice::protection {

namespace {

// The marker is also the authenticated data, so that a message cannot be passed off as another version's.
constexpr std::string_view kMarkerBytes = "HLPA";
static_assert(std::equal(kMarker.begin(), kMarker.end(), kMarkerBytes.begin(), kMarkerBytes.end()));
constexpr std::size_t kSaltBytes = std::tuple_size_v<Salt>;
constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The salt and the tag: the bytes that a message holds besides the ciphertext of its plaintext.
constexpr std::size_t kOverheadBytes = kSaltBytes + kTagBytes;

static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kKeyCost.passes == crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE &&
              kKeyCost.memoryBytes == crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE);

SecretBytes deriveKey(const SecretBytes& passphrase, const unsigned char* salt, const KeyCost& cost) {
    SecretBytes key(kKeyBytes);
    // With sound limits Argon2id fails only for want of its memory.
    if (crypto_pwhash(key.data(), key.size(), reinterpret_cast<const char*>(passphrase.data()), passphrase.size(), salt,
                      cost.passes, cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::bad_alloc();
    return key;
}

// Every key seals a single message, because every message has its own random salt; so the nonce need not vary
// and is not written, which spares the room of 24 bytes.
const unsigned char* fixedNonce() {
    static constexpr unsigned char kNonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES] = {};
    return kNonce;
}

const unsigned char* markerBytes() {
    return reinterpret_cast<const unsigned char*>(kMarkerBytes.data());
}

} // namespace

std::u16string sealWith(std::string_view plaintext, const SecretBytes& passphrase, const Salt& salt,
                        const KeyCost& cost) {
    startSodium();
    const SecretBytes key = deriveKey(passphrase, salt.data(), cost);
    std::vector<unsigned char> sealed(kSaltBytes + plaintext.size() + kTagBytes);
    std::copy(salt.begin(), salt.end(), sealed.begin());
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed.data() + kSaltBytes, nullptr, reinterpret_cast<const unsigned char*>(plaintext.data()), plaintext.size(),
        markerBytes(), kMarkerBytes.size(), nullptr, fixedNonce(), key.data());
    return std::u16string(kMarker) + armorBytes(sealed);
}

std::optional<std::string> openWith(std::u16string_view message, const SecretBytes& passphrase, const KeyCost& cost) {
    if (!isProtected(message))
        return std::nullopt;
    const auto sealed = unarmorBytes(message.substr(kMarker.size()));
    if (!sealed || sealed->size() < kOverheadBytes)
        return std::nullopt;
    startSodium();
    const SecretBytes key = deriveKey(passphrase, sealed->data(), cost);
    const std::size_t cipherBytes = sealed->size() - kSaltBytes;
    std::string plaintext(cipherBytes - kTagBytes, '\0');
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plaintext.data()), nullptr, nullptr,
                                                   sealed->data() + kSaltBytes, cipherBytes, markerBytes(),
                                                   kMarkerBytes.size(), fixedNonce(), key.data()) != 0)
        return std::nullopt;
    return plaintext;
}

std::u16string seal(std::string_view plaintext, const SecretBytes& passphrase) {
    startSodium();
    Salt salt;
    randombytes_buf(salt.data(), salt.size());
    return sealWith(plaintext, passphrase, salt, kKeyCost);
}

bool isProtected(std::u16string_view message) {
    return message.starts_with(kMarker);
}

std::optional<std::string> open(std::u16string_view message, const SecretBytes& passphrase) {
    return openWith(message, passphrase, kKeyCost);
}

// The marker and the armor are written in the hidden format's plain characters.
std::int64_t requiredBits(std::size_t plaintextBytes) {
    const std::size_t characters = kMarker.size() + armoredLength(kOverheadBytes + plaintextBytes);
    return engine::plainMessageBits(static_cast<std::int64_t>(characters));
}

std::size_t plaintextCapacity(std::int64_t bits) {
    const std::int64_t characters = engine::plainCharactersFitting(bits) - static_cast<std::int64_t>(kMarker.size());
    if (characters <= 0)
        return 0;
    const std::size_t bytes = bytesFitting(static_cast<std::size_t>(characters));
    return bytes > kOverheadBytes ? bytes - kOverheadBytes : 0;
}

} // namespace hushlattice::protection
