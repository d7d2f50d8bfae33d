#include "protection/PassphraseStrength.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <zxcvbn.h>

namespace hushlattice::protection {

namespace {

struct MatchesFree {
    void operator()(ZxcMatch_t* matches) const { ZxcvbnFreeInfo(matches); }
};

// What makes a passphrase easy to guess, by the kind of the match that covers most of it.
std::u16string reasonFor(int type) {
    // Random characters said again are a repeat.
    if (type == (BRUTE_MATCH | MULTIPLE_MATCH))
        return u"it repeats the same characters";
    switch (type & ~MULTIPLE_MATCH) {
    case DICTIONARY_MATCH:
    case USER_MATCH:
        return u"it is made of common words, names or passwords";
    case DICT_LEET_MATCH:
    case USER_LEET_MATCH:
        return u"it is made of common words or passwords, with letters swapped for look-alike digits or symbols";
    case REPEATS_MATCH:
        return u"it repeats the same characters";
    case SEQUENCE_MATCH:
        return u"it runs in sequence, as abc or 123 do";
    case SPATIAL_MATCH:
        return u"it follows neighbouring keys on the keyboard";
    case DATE_MATCH:
    case YEAR_MATCH:
        return u"it is built on a date or a year";
    default:
        return u"it is too short";
    }
}

} // namespace

PassphraseStrength judgePassphrase(const SecretBytes& passphrase) {
    // The estimator takes a NUL-terminated string: a copy in locked memory, wiped when it goes.
    SecretBytes terminated(passphrase.size() + 1);
    if (passphrase.size() > 0)
        std::memcpy(terminated.data(), passphrase.data(), passphrase.size());
    terminated.data()[passphrase.size()] = 0;

    ZxcMatch_t* found = nullptr;
    const double bits = ZxcvbnMatch(reinterpret_cast<const char*>(terminated.data()), nullptr, &found);
    const std::unique_ptr<ZxcMatch_t, MatchesFree> matches(found);

    PassphraseStrength strength;
    strength.guesses = std::exp2(bits);
    if (strength.guesses >= kWeakBelowGuesses)
        return strength;
    // The match that covers the most characters says why; random characters alone are weak only by being few.
    int weakest = BRUTE_MATCH;
    int covered = 0;
    for (const ZxcMatch_t* match = matches.get(); match; match = match->Next) {
        if (match->Type != BRUTE_MATCH && match->Length > covered) {
            weakest = match->Type;
            covered = match->Length;
        }
    }
    strength.weakness = u"This passphrase is easy to guess: " + reasonFor(weakest) + u'.';
    return strength;
}

} // namespace hushlattice::protection
