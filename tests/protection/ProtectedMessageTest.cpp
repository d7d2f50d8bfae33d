#include "protection/ProtectedMessage.h"

#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCost.h"
#include "protection/Protection.h"

#include <gtest/gtest.h>

namespace hushlattice::protection {
namespace {

const SecretBytes& passphrase() {
    static const SecretBytes kPassphrase(std::string_view("tango delta"));
    return kPassphrase;
}

struct MessageCase {
    const char* name;
    std::u16string typed;
    std::string plaintext; // what is sealed
    std::u16string shown;  // what opens
};

class ProtectedMessages : public ::testing::TestWithParam<MessageCase> {};

// Every front end seals the typed message without its outer spaces, with CR LF line breaks, in UTF-8, and shows it
// opened with LF line breaks; the room it counts is the room the sealed message takes.
TEST_P(ProtectedMessages, SealAsTheEngineWritesAndOpenAsShown) {
    const MessageCase& message = GetParam();
    const std::u16string sealed = sealMessage(message.typed, passphrase());
    EXPECT_EQ(open(sealed, passphrase()), message.plaintext);
    EXPECT_EQ(openMessage(sealed, passphrase()), message.shown);
    EXPECT_EQ(sealedMessageBits(message.typed), engine::messageBlockBits(sealed));
}

INSTANTIATE_TEST_SUITE_P(
    Typed, ProtectedMessages,
    ::testing::Values(MessageCase{"OuterSpaces", u"  Meet at seven  ", "Meet at seven", u"Meet at seven"},
                      MessageCase{"LineFeeds", u" Meet\nat seven\n", "Meet\r\nat seven\r\n", u"Meet\nat seven\n"},
                      MessageCase{"CrLfAndLoneCr", u"a\r\nb\rc", "a\r\nb\rc", u"a\nb\rc"},
                      MessageCase{"Greek", u"\u03b4\u03ad\u03bb\u03c4\u03b1 \U0001F305",
                                  "\xce\xb4\xce\xad\xce\xbb\xcf\x84\xce\xb1 \xf0\x9f\x8c\x85",
                                  u"\u03b4\u03ad\u03bb\u03c4\u03b1 \U0001F305"},
                      MessageCase{"LoneSurrogate", std::u16string{u'a', char16_t(0xD800), u'b'},
                                  "a\xef\xbf\xbd"
                                  "b",
                                  u"a\uFFFDb"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(ProtectedMessage, NothingButSpacesIsNoMessage) {
    for (const std::u16string_view typed : {u"", u"   "}) {
        EXPECT_EQ(sealMessage(typed, passphrase()), u"");
        EXPECT_EQ(sealedMessageBits(typed), 0);
    }
    // Sealed by another writer, it opens, and shows as no message.
    EXPECT_EQ(openMessage(seal("  ", passphrase()), passphrase()), u"");
}

// Opening trims and converts what another writer sealed, and takes bytes that are not UTF-8 as U+FFFD.
TEST(ProtectedMessage, OpensAnotherWritersPlaintextAsShown) {
    EXPECT_EQ(openMessage(seal(" a\r\nb \xff ", passphrase()), passphrase()), u"a\nb \uFFFD");
}

TEST(ProtectedMessage, AWrongPassphraseOpensNothing) {
    const std::u16string sealed = sealMessage(u"Meet at seven", passphrase());
    EXPECT_EQ(openMessage(sealed, SecretBytes(std::string_view("tango"))), std::nullopt);
}

} // namespace
} // namespace hushlattice::protection
