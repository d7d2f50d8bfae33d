// Display texts for the information block: who made the message, when, and what the block costs.

#include "hushlattice/InfoTexts.h"

#include "engine/src/TextUtil.h"
#include "hushlattice/MessageCost.h"

#include <string>

namespace hushlattice::engine {

namespace {

constexpr std::u16string_view kInsufficientSpace = u"(insufficient space to store information)";
constexpr std::u16string_view kCorrupt = u"(information is corrupt)";
constexpr std::u16string_view kUnknown = u"(unknown)";
constexpr std::u16string_view kOwnName = u"HushLattice";
// The bits the information block costs before any creator name is priced.
constexpr std::int16_t kInfoBlockBits = 38;

std::u16string Decimal(int number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::u16string CreatorApp(const Info& info) {
    // The two failure states are checked first and win over any creator fields.
    if (info.infoState == StateValue::InsufficientSpace)
        return std::u16string(kInsufficientSpace);
    if (info.infoState == StateValue::Corrupt)
        return std::u16string(kCorrupt);
    // Kinds 1 and 2 show the own name even when no name is stored.
    const bool ownKind = info.creatorKind == 1 || info.creatorKind == 2;
    if (!ownKind && info.creatorName.empty())
        return std::u16string(kUnknown);
    // Only kind 3 shows its stored name.
    std::u16string name = info.creatorKind == 3 ? info.creatorName : std::u16string(kOwnName);
    // A version of 0 or less is left out, so the result is just the name.
    if (info.creatorVersion > 0)
        name += u' ' + Decimal(info.creatorVersion);
    return name;
}

std::u16string CreationTime(const Info& info, const Platform& platform) {
    // With both a date and a time, the result reads as time, then " on ", then date. With only a
    // date, only the long date is shown.
    if (info.dateState == StateValue::Present) {
        if (info.timeState == StateValue::Present)
            return platform.shortTime(info.createdOn) + u" on " + platform.longDate(info.createdOn);
        return platform.longDate(info.createdOn);
    }
    if (info.timeState == StateValue::Present)
        return platform.shortTime(info.createdOn) + u" (on an unknown date)";
    // The failure states of the date are reported only when neither part is present.
    if (info.dateState == StateValue::InsufficientSpace)
        return std::u16string(kInsufficientSpace);
    if (info.dateState == StateValue::Corrupt)
        return std::u16string(kCorrupt);
    return std::u16string(kUnknown);
}

std::int16_t InfoBits(const Platform& platform) {
    const std::u16string title = platform.applicationTitle();
    // The program's own title costs only the block's bits.
    if (IsOwnTitle(title))
        return kInfoBlockBits;
    // Priced on the title as reported, cut to 32 characters when its trimmed form is longer than that.
    constexpr std::size_t kMaxNameLength = 32;
    // Example: a title whose trimmed form has 40 characters is priced on the first 32 characters
    // of the untrimmed title.
    const std::u16string priced =
        withoutOuterSpaces(title).size() > kMaxNameLength ? title.substr(0, kMaxNameLength) : title;
    return static_cast<std::int16_t>(BitsRequired(priced) + kInfoBlockBits);
}

} // namespace hushlattice::engine
