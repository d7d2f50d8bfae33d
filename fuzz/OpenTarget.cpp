// Any text handed to the opener as a protected message: it opens or it is refused, and it opens only when it is
// exactly the text that sealing its plaintext with its own salt writes.

#include "fuzz/FuzzInput.h"
#include "protection/Armor.h"
#include "protection/Protection.h"
#include "protection/Sealing.h"

#include <algorithm>

using namespace hushlattice::protection;
using namespace hushlattice::fuzz;

namespace {

// The seeds in corpus/open were sealed under this passphrase and cost. The cheapest cost keeps the runs fast; which
// texts open does not depend on it.
constexpr std::string_view kPassphrase = "fuzz";
constexpr KeyCost kFuzzCost{1, 8192};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string message = Utf16Units(data, size);
    const SecretBytes passphrase(kPassphrase);
    const auto plaintext = openWith(message, passphrase, kFuzzCost);
    if (!plaintext)
        return 0;

    Require(isProtected(message));
    const auto sealed = unarmorBytes(std::u16string_view(message).substr(kMarker.size()));
    Require(sealed && sealed->size() >= std::tuple_size_v<Salt>);
    Salt salt;
    std::copy_n(sealed->begin(), salt.size(), salt.begin());
    Require(sealWith(*plaintext, passphrase, salt, kFuzzCost) == message);
    return 0;
}
