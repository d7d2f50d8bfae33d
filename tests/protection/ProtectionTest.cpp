#include "protection/Protection.h"

#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCost.h"
#include "hushlattice/OneShot.h"
#include "protection/Armor.h"
#include "protection/Sealing.h"
#include "tests/engine/FakePlatform.h"

#include <gtest/gtest.h>

namespace hushlattice::protection {
namespace {

const std::string kGreekAndEmoji = "\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1 \xf0\x9f\x8c\x85";

Salt countingSalt() {
    Salt salt;
    for (std::size_t index = 0; index < salt.size(); ++index)
        salt[index] = static_cast<unsigned char>(index);
    return salt;
}

// Worked out apart from this code: Argon2id and ChaCha20-Poly1305 from OpenSSL, HChaCha20 and the armor written
// out by hand, with the real cost.
TEST(Protection, KnownAnswer) {
    const SecretBytes passphrase(std::string_view("correct horse battery staple"));
    const std::u16string expected = u"HLPAAABoPzcAnJypaZBWSFLBWCGnSxAsajWRvdZRf,yOw-QppelakOMsGmAQAcqWIYTiMKFrc'AEO.z";
    EXPECT_EQ(sealWith(kGreekAndEmoji, passphrase, countingSalt(), kKeyCost), expected);
    EXPECT_EQ(open(expected, passphrase), kGreekAndEmoji);
}

constexpr std::string_view kDeltaTango = "\xce\xb4\xce\xb5\xce\xbb\xcf\x84\xce\xb1 Tango 7";

TEST(Protection, OpensWhatItSealed) {
    for (const std::string& plaintext : {std::string("Meet at seven"), kGreekAndEmoji, std::string("a\r\nb")}) {
        const std::u16string sealed = seal(plaintext, SecretBytes(kDeltaTango));
        EXPECT_TRUE(isProtected(sealed));
        EXPECT_EQ(open(sealed, SecretBytes(kDeltaTango)), plaintext);
    }
}

TEST(Protection, RefusesAWrongPassphrase) {
    const std::u16string sealed = seal("Meet at seven", SecretBytes(kDeltaTango));
    for (const std::string_view wrong :
         {"\xce\xb4\xce\xb5\xce\xbb\xcf\x84\xce\xb1 Tango 8", "\xce\xb4\xce\xb5\xce\xbb\xcf\x84\xce\xb1 Tango 7 ", ""})
        EXPECT_FALSE(open(sealed, SecretBytes(wrong))) << wrong;
}

TEST(Protection, EverySealHasItsOwnSalt) {
    const SecretBytes passphrase(std::string_view("same"));
    EXPECT_NE(seal("same message", passphrase), seal("same message", passphrase));
}

TEST(Protection, ShowsNoneOfThePlaintext) {
    const SecretBytes passphrase(std::string_view("hidden"));
    const std::string plaintext = "Attack at dawn: 0123456789 !?#@ " + kGreekAndEmoji;
    const std::u16string sealed = sealWith(plaintext, passphrase, countingSalt(), kKeyCost);
    EXPECT_EQ(sealed.find_first_not_of(kArmorCharacters), std::u16string::npos);
    for (const std::u16string_view word : {u"Attack", u"attack", u"dawn", u"Dawn"})
        EXPECT_EQ(sealed.find(word), std::u16string::npos);
}

// The cheapest cost there is: the sweep below tries thousands of texts, and the cost of deriving a key has no
// part in which texts open. Every other test derives with the real cost.
constexpr KeyCost kQuickCost{1, 8192};

// The armor writes every byte string one way only, and the tag covers the salt through the key and the marker as
// authenticated data: so no change of a character, nor a character more or less, opens.
TEST(Protection, EverySingleCharacterChangeIsRefused) {
    const SecretBytes passphrase(std::string_view("sweep"));
    const std::string plaintext = "Hi there";
    const std::u16string sealed = sealWith(plaintext, passphrase, countingSalt(), kQuickCost);
    ASSERT_EQ(openWith(sealed, passphrase, kQuickCost), plaintext);
    const std::u16string others = std::u16string(kArmorCharacters) + u" !0\u00e9\r";
    for (std::size_t position = 0; position <= sealed.size(); ++position) {
        for (const char16_t other : others) {
            std::u16string inserted = sealed;
            inserted.insert(position, 1, other);
            EXPECT_FALSE(openWith(inserted, passphrase, kQuickCost)) << "inserted at " << position;
            if (position == sealed.size() || other == sealed[position])
                continue;
            std::u16string changed = sealed;
            changed[position] = other;
            EXPECT_FALSE(openWith(changed, passphrase, kQuickCost)) << "changed at " << position;
        }
        if (position < sealed.size()) {
            std::u16string shortened = sealed;
            shortened.erase(position, 1);
            EXPECT_FALSE(openWith(shortened, passphrase, kQuickCost)) << "removed at " << position;
        }
    }
}

// Any change of one gap in a text that hides a protected message: what the engine reads then, with repair and without,
// either opens as exactly the message written, or is refused; a message that is no longer protected is not opened
// either. Without repair some changes are refused; with it, the integrity tag proves the message as written again.
TEST(Protection, EverySingleGapChangeOpensExactlyOrNotAtAll) {
    const SecretBytes passphrase(std::string_view("gaps"));
    const std::string plaintext = "Hi there";
    engine::HushLatticeText writer(engine::MakeFakePlatform());
    std::u16string cover;
    for (int word = 0; word < 600; ++word)
        cover += word % 12 == 11 ? u"word\r\n" : u"word ";
    writer.SetMainText(cover + u"end.");
    writer.SetMessage(sealWith(plaintext, passphrase, countingSalt(), kQuickCost));
    const std::u16string hidden = writer.MainText();
    engine::HushLatticeText unchanged(engine::MakeFakePlatform());
    unchanged.SetMainText(hidden);
    ASSERT_EQ(openWith(unchanged.Message(), passphrase, kQuickCost), plaintext);

    int opened = 0;
    int repaired = 0;
    int refusedUnrepaired = 0;
    for (std::size_t start = hidden.find(u' '); start != std::u16string::npos;
         start = hidden.find(u' ', hidden.find_first_not_of(u' ', start))) {
        const std::size_t width = hidden.find_first_not_of(u' ', start) - start;
        for (std::size_t other = 1; other <= 4; ++other) {
            if (other == width)
                continue;
            const std::u16string changed =
                hidden.substr(0, start) + std::u16string(other, u' ') + hidden.substr(start + width);
            engine::HushLatticeText reader(engine::MakeFakePlatform());
            reader.SetMainText(changed);
            const auto result = openWith(reader.Message(), passphrase, kQuickCost);
            EXPECT_TRUE(!result || *result == plaintext) << "gap at " << start << " of " << other << " spaces";
            opened += result.has_value();
            repaired += reader.repaired;
            // The cover is ASCII: each unit is its own byte of UTF-8.
            std::string bytes;
            for (const char16_t unit : changed)
                bytes += static_cast<char>(unit);
            const auto unrepaired = openWith(engine::read(bytes, engine::Repair::Off).message, passphrase, kQuickCost);
            EXPECT_TRUE(!unrepaired || *unrepaired == plaintext) << "gap at " << start << " of " << other << " spaces";
            refusedUnrepaired += !unrepaired;
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(repaired, 0);
    EXPECT_GT(refusedUnrepaired, 0);
}

TEST(Protection, OnlyTheMarkerMakesAMessageProtected) {
    EXPECT_TRUE(isProtected(u"HLPA"));
    EXPECT_TRUE(isProtected(u"HLPA damaged!"));
    EXPECT_FALSE(isProtected(u"HLP"));
    EXPECT_FALSE(isProtected(u"Meet at seven"));
    EXPECT_FALSE(isProtected(u" HLPA"));
    const SecretBytes passphrase(std::string_view("any"));
    for (const std::u16string_view message : {u"HLPA", u"HLPAAB", u"Meet at seven"})
        EXPECT_FALSE(open(message, passphrase));
}

// The room that requiredBits and plaintextCapacity promise is the room the engine counts for the sealed text.
TEST(Protection, RoomIsWhatTheEngineCounts) {
    const SecretBytes passphrase(std::string_view("room"));
    for (std::size_t bytes = 1; bytes <= 12; ++bytes) {
        const std::u16string sealed = sealWith(std::string(bytes, 'x'), passphrase, countingSalt(), kQuickCost);
        const std::int64_t bits = requiredBits(bytes);
        EXPECT_EQ(bits, engine::messageBlockBits(sealed)) << bytes;
        EXPECT_EQ(plaintextCapacity(bits), bytes) << bytes;
        EXPECT_EQ(plaintextCapacity(bits - 1), bytes - 1) << bytes;
    }
    EXPECT_EQ(plaintextCapacity(0), 0u);
    EXPECT_EQ(plaintextCapacity(-100), 0u);
}

} // namespace
} // namespace hushlattice::protection
