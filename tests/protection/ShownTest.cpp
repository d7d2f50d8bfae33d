#include "protection/Shown.h"

#include "hushlattice/OneShot.h"
#include "hushlattice/SystemPlatform.h"
#include "protection/ProtectedMessage.h"
#include "protection/Protection.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hushlattice::protection {
namespace {

const SecretBytes& rightPassphrase() {
    static const SecretBytes kPassphrase(std::string_view("tango delta"));
    return kPassphrase;
}

const SecretBytes& wrongPassphrase() {
    static const SecretBytes kPassphrase(std::string_view("tango"));
    return kPassphrase;
}

// Hidden messages as a reading finds them, in the engine's form.
std::u16string plain() {
    return u"  Meet\r\nat seven  ";
}
std::u16string nothing() {
    return u"   ";
}
std::u16string sealedMessage() {
    static const std::u16string kSealed = sealMessage(u" Meet\nat seven ", rightPassphrase());
    return kSealed;
}
std::u16string sealedSpaces() {
    static const std::u16string kSealed = seal("   ", rightPassphrase());
    return kSealed;
}
// The protection's mark whole, its ciphertext changed: no passphrase opens it.
std::u16string tampered() {
    std::u16string message = sealedMessage();
    message[message.size() / 2] = message[message.size() / 2] == u'a' ? u'b' : u'a';
    return message;
}

enum class Given { None, Right, Wrong };

struct ShowCase {
    const char* name;
    std::u16string (*hidden)();
    std::int32_t bitsAvailable;
    bool corrupt;
    std::int32_t messageErrors;
    Given passphrase;
    ShowOptions options;
    Outcome outcome;
    const char16_t* message; // as shown
    bool shownIfAsked;
    bool repaired = false; // a repair proved the message as written
    bool tagged = false;   // an integrity tag was found
};

class Show : public ::testing::TestWithParam<ShowCase> {};

// Every way a reading ends, as every front end is to present it. The passphrase is asked for only when the message
// is protected, and the reading comes back as it went in.
TEST_P(Show, DecidesWhatTheReadingShows) {
    const ShowCase& c = GetParam();
    engine::Reading reading;
    reading.message = c.hidden();
    reading.bitsAvailable = c.bitsAvailable;
    reading.corrupt = c.corrupt;
    reading.messageErrors = c.messageErrors;
    reading.errorCount = c.messageErrors + 1;
    reading.repaired = c.repaired;
    reading.tagged = c.tagged;
    if (c.repaired)
        reading.repairs = {.gapsChanged = 1, .gapsLost = 2, .nearLine = 3};
    int asked = 0;
    const PassphraseFetch fetch = [&]() -> const SecretBytes& {
        ++asked;
        return c.passphrase == Given::Right ? rightPassphrase() : wrongPassphrase();
    };

    const Shown shown = show(reading, c.passphrase == Given::None ? nullptr : fetch, c.options);
    EXPECT_EQ(shown.outcome, c.outcome);
    EXPECT_EQ(shown.message, c.message);
    EXPECT_EQ(shown.shownIfAsked, c.shownIfAsked);
    EXPECT_EQ(shown.protectedMessage, isProtected(reading.message));
    EXPECT_EQ(shown.reading, reading);
    const bool opens = isProtected(reading.message) && c.passphrase != Given::None;
    EXPECT_EQ(asked, opens ? 1 : 0) << "the passphrase is asked for only to open a protected message";
}

constexpr ShowOptions kAnyway{.damagedAnyway = true};
constexpr ShowOptions kPassphraseUnused{.refusePlainWithPassphrase = false};

INSTANTIATE_TEST_SUITE_P(
    Readings, Show,
    ::testing::Values(
        ShowCase{"NoMessage", nothing, 400, false, 0, Given::None, {}, Outcome::NoMessage, u"", false},
        ShowCase{"TooShort", nothing, 8, false, 0, Given::None, {}, Outcome::NoMessage, u"", false},
        ShowCase{"NoMessageWithPassphrase", nothing, 400, false, 0, Given::Right, {}, Outcome::NoMessage, u"", false},
        // A tag found after a message that could not be read: a message was written and is lost, with nothing to
        // show even when asked. Without the tag, or without damage, the text holds no message.
        ShowCase{"LostBeforeItsTag", nothing, 400, true, 0, Given::None, {}, Outcome::Damaged, u"", false, false, true},
        ShowCase{"LostBeforeItsTagAskedAnyway", nothing, 400, true, 1, Given::None, kAnyway, Outcome::Damaged, u"",
                 false, false, true},
        ShowCase{"LostBeforeItsTagWithPassphrase", nothing, 400, true, 0, Given::Right, kAnyway, Outcome::Damaged, u"",
                 false, false, true},
        ShowCase{"FailedCheckWithoutATag", nothing, 400, true, 1, Given::None, kAnyway, Outcome::NoMessage, u"", false},
        ShowCase{"TaggedWithoutDamage",
                 nothing,
                 400,
                 false,
                 0,
                 Given::None,
                 {},
                 Outcome::NoMessage,
                 u"",
                 false,
                 false,
                 true},
        ShowCase{"Sound", plain, 400, false, 0, Given::None, {}, Outcome::Sound, u"Meet\nat seven", false},
        ShowCase{"DamagedPlain", plain, 400, true, 2, Given::None, {}, Outcome::Damaged, u"", true},
        ShowCase{"DisagreeingPairOnly", plain, 400, false, 1, Given::None, {}, Outcome::Damaged, u"", true},
        ShowCase{"DamagedShownAnyway", plain, 400, true, 2, Given::None, kAnyway, Outcome::Damaged, u"Meet\nat seven",
                 false},
        ShowCase{
            "ProtectedWithoutPassphrase", sealedMessage, 4000, false, 0, Given::None, {}, Outcome::Locked, u"", false},
        ShowCase{
            "WrongPassphrase", sealedMessage, 4000, false, 0, Given::Wrong, {}, Outcome::WrongPassphrase, u"", false},
        ShowCase{"DamagedProtected", tampered, 4000, true, 2, Given::Right, kAnyway, Outcome::DamagedUnopened, u"",
                 false},
        ShowCase{"TamperedWithoutSeenDamage",
                 tampered,
                 4000,
                 false,
                 0,
                 Given::Right,
                 {},
                 Outcome::WrongPassphrase,
                 u"",
                 false},
        ShowCase{"Opened", sealedMessage, 4000, false, 0, Given::Right, {}, Outcome::Sound, u"Meet\nat seven", false},
        // A protected message that opens is the message written, whatever its pairs and check digit say.
        ShowCase{"OpenedDespitePairs",
                 sealedMessage,
                 4000,
                 true,
                 3,
                 Given::Right,
                 {},
                 Outcome::Sound,
                 u"Meet\nat seven",
                 false},
        ShowCase{"OpenedToSpaces", sealedSpaces, 4000, false, 0, Given::Right, {}, Outcome::NoMessage, u"", false},
        ShowCase{"PassphraseForPlain", plain, 400, false, 0, Given::Right, kAnyway, Outcome::NotProtected, u"", false},
        // The damage may have taken the protection's mark: not shown, not even anyway.
        ShowCase{"PassphraseForDamagedPlain", plain, 400, true, 1, Given::Right, kAnyway, Outcome::Damaged, u"", false},
        ShowCase{"PassphraseForPlainUnused", plain, 400, false, 0, Given::Right, kPassphraseUnused, Outcome::Sound,
                 u"Meet\nat seven", false},
        // A repair proves the message as written: shown as a sound one is, and said to be repaired; the disagreeing
        // pairs of the text as it is stay counted.
        ShowCase{
            "RepairedPlain", plain, 400, false, 0, Given::None, {}, Outcome::Repaired, u"Meet\nat seven", false, true},
        ShowCase{"RepairedProtectedWithoutPassphrase",
                 sealedMessage,
                 4000,
                 false,
                 0,
                 Given::None,
                 {},
                 Outcome::Locked,
                 u"",
                 false,
                 true},
        ShowCase{"RepairedOpened",
                 sealedMessage,
                 4000,
                 false,
                 0,
                 Given::Right,
                 {},
                 Outcome::Repaired,
                 u"Meet\nat seven",
                 false,
                 true},
        ShowCase{"RepairedWrongPassphrase",
                 sealedMessage,
                 4000,
                 false,
                 0,
                 Given::Wrong,
                 {},
                 Outcome::WrongPassphrase,
                 u"",
                 false,
                 true},
        ShowCase{"RepairedOpenedToSpaces",
                 sealedSpaces,
                 4000,
                 false,
                 0,
                 Given::Right,
                 {},
                 Outcome::NoMessage,
                 u"",
                 false,
                 true},
        ShowCase{"PassphraseForRepairedPlain", plain, 400, false, 0, Given::Right, kAnyway, Outcome::NotProtected, u"",
                 false, true},
        ShowCase{"PassphraseForRepairedPlainUnused", plain, 400, false, 0, Given::Right, kPassphraseUnused,
                 Outcome::Repaired, u"Meet\nat seven", false, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

// Readings of a written text as the engine gives them: whole, it is the message as written; cut short before the
// message's check, with a pair of gaps widened alike (which the check digit alone may miss), or moved from its start
// and read without repair, it is damaged.
TEST(ShowReading, AWrittenTextIsSoundOnlyWhole) {
    std::string cover;
    for (int word = 0; word < 300; ++word)
        cover += word % 12 == 11 ? "word\n" : "word ";
    engine::SystemPlatform platform;
    const engine::Hidden hidden = engine::hide(u"Meet at the harbour", cover, platform);
    ASSERT_TRUE(hidden.ok());
    const Shown whole = show(engine::read(hidden.text), nullptr);
    EXPECT_EQ(whole.outcome, Outcome::Sound);
    EXPECT_EQ(whole.message, u"Meet at the harbour");
    EXPECT_TRUE(whole.reading.tagged);

    const Shown cut = show(engine::read(hidden.text.substr(0, hidden.text.size() / 20)), nullptr);
    EXPECT_EQ(cut.outcome, Outcome::Damaged);
    EXPECT_TRUE(cut.shownIfAsked);
    EXPECT_TRUE(cut.reading.cutShort);

    // The two gaps of the stream's second digit, the first of M, each one space wider: the lines are of single
    // words and gaps, so the runs of spaces are the gaps.
    std::string widened = hidden.text;
    std::vector<std::size_t> gaps;
    for (std::size_t at = widened.find(' '); at != std::string::npos && gaps.size() < 4;
         at = widened.find(' ', widened.find_first_not_of(' ', at)))
        gaps.push_back(at);
    widened.insert(gaps[3], 1, ' ');
    widened.insert(gaps[2], 1, ' ');
    const Shown changed = show(engine::read(widened), nullptr);
    EXPECT_NE(changed.outcome, Outcome::Sound);

    // Read without repair, a greeting line added before the text moves the stream, and a widened first gap takes
    // its start digit: the message is lost before its tag, damaged, and never a text without a message.
    std::string startWidened = hidden.text;
    startWidened.insert(startWidened.find(' '), 1, ' ');
    for (const std::string& text :
         {"Hello Anna, here it is again:\n\n" + hidden.text,
          "Dear Anna, here is the note that you asked me for:\n\n" + hidden.text, startWidened}) {
        const Shown lost = show(engine::read(text, engine::Repair::Off), nullptr, {.damagedAnyway = true});
        EXPECT_EQ(lost.outcome, Outcome::Damaged) << text.substr(0, 20);
        EXPECT_TRUE(lost.reading.tagged) << text.substr(0, 20);
    }
    const Shown lost = show(engine::read(startWidened, engine::Repair::Off), nullptr, {.damagedAnyway = true});
    EXPECT_TRUE(lost.message.empty());
    EXPECT_FALSE(lost.shownIfAsked);
}

} // namespace
} // namespace hushlattice::protection
