// Display texts for the information block: who made the message, when, and what the block costs.

#include "engine/src/TextUtil.h"
#include "hushlattice/HushLatticeText.h"

#include <string>

namespace hushlattice {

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
    if (InfoState_ == StateValue::InsufficientSpace)
        return std::u16string(kInsufficientSpace);
    if (InfoState_ == StateValue::Corrupt)
        return std::u16string(kCorrupt);
    const bool ownKind = CreatorKind_ == 1 || CreatorKind_ == 2;
    if (!ownKind && CreatorName_.empty())
        return std::u16string(kUnknown);
    std::u16string name = CreatorKind_ == 3 ? CreatorName_ : std::u16string(kOwnName);
    if (CreatorVersion_ > 0)
        name += u' ' + Decimal(CreatorVersion_);
    return name;
}

std::u16string HushLatticeText::CreationTime() const {
    if (DateState_ == StateValue::Present) {
        if (TimeState_ == StateValue::Present)
            return platform_->shortTime(CreatedOn_) + u" on " + platform_->longDate(CreatedOn_);
        return platform_->longDate(CreatedOn_);
    }
    if (TimeState_ == StateValue::Present)
        return platform_->shortTime(CreatedOn_) + u" (on an unknown date)";
    if (DateState_ == StateValue::InsufficientSpace)
        return std::u16string(kInsufficientSpace);
    if (DateState_ == StateValue::Corrupt)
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

} // namespace hushlattice
