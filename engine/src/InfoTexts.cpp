// Display texts for the information block: who made the message, when, and what the block costs.

#include "engine/src/TextUtil.h"
#include "hushlattice/HushLatticeText.h"

#include <string>

namespace hushlattice::engine {

namespace {

constexpr std::u16string_view kInsufficientSpace = u"(insufficient space to store information)";
constexpr std::u16string_view kCorrupt = u"(information is corrupt)";
constexpr std::u16string_view kUnknown = u"(unknown)";
constexpr std::u16string_view kOwnName = u"HushLattice";
constexpr std::int16_t kInfoBlockBits = 38;

std::u16string Decimal(int number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::u16string HushLatticeText::CreatorApp() const {
    if (info_.infoState == StateValue::InsufficientSpace)
        return std::u16string(kInsufficientSpace);
    if (info_.infoState == StateValue::Corrupt)
        return std::u16string(kCorrupt);
    const bool ownKind = info_.creatorKind == 1 || info_.creatorKind == 2;
    if (!ownKind && info_.creatorName.empty())
        return std::u16string(kUnknown);
    std::u16string name = info_.creatorKind == 3 ? info_.creatorName : std::u16string(kOwnName);
    if (info_.creatorVersion > 0)
        name += u' ' + Decimal(info_.creatorVersion);
    return name;
}

std::u16string HushLatticeText::CreationTime() const {
    if (info_.dateState == StateValue::Present) {
        if (info_.timeState == StateValue::Present)
            return platform_->shortTime(info_.createdOn) + u" on " + platform_->longDate(info_.createdOn);
        return platform_->longDate(info_.createdOn);
    }
    if (info_.timeState == StateValue::Present)
        return platform_->shortTime(info_.createdOn) + u" (on an unknown date)";
    if (info_.dateState == StateValue::InsufficientSpace)
        return std::u16string(kInsufficientSpace);
    if (info_.dateState == StateValue::Corrupt)
        return std::u16string(kCorrupt);
    return std::u16string(kUnknown);
}

std::int16_t HushLatticeText::InfoBits() const {
    const std::u16string title = platform_->applicationTitle();
    if (IsOwnTitle(title))
        return kInfoBlockBits;
    // Priced on the title as reported, cut to 32 characters when its trimmed form is longer than that.
    constexpr std::size_t kMaxNameLength = 32;
    const std::u16string priced = TrimSpaces(title).size() > kMaxNameLength ? title.substr(0, kMaxNameLength) : title;
    return static_cast<std::int16_t>(BitsRequired(priced) + kInfoBlockBits);
}

} // namespace hushlattice::engine
