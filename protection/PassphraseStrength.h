#pragma once

#include "protection/SecretBytes.h"

#include <string>

namespace hushlattice::protection {

// How hard a passphrase is to guess, judged here for the windows, the tool and the page alike.

// Guesses below which a passphrase is weak. Anyone holding the text can try passphrases offline against the key
// derivation (Argon2id at libsodium's interactive cost, about a tenth of a second a guess on one core): 10^10
// guesses are some thirty years of one core, the estimator's own mark of strong protection against a slow hash.
inline constexpr double kWeakBelowGuesses = 1e10;

struct PassphraseStrength {
    // The estimate of the guesses an attacker who knows common words, names, patterns and dates needs to find it.
    double guesses = 0;
    // Why it is weak, as a sentence that ends "easy to guess: it ...". Empty when it is not weak.
    std::u16string weakness;

    bool weak() const { return !weakness.empty(); }
};

// Judges a passphrase, given in UTF-8, by the zxcvbn estimate of its guesses: its common words and passwords,
// keyboard rows, sequences, repeats and dates count for little. Each byte of a character beyond ASCII counts as a
// character of its own, so such a passphrase is judged somewhat stronger than it is.
PassphraseStrength judgePassphrase(const SecretBytes& passphrase);

} // namespace hushlattice::protection
