// The hidden stream: the message block (start digit, characters, terminator, check digit) followed by the
// information block (creator kind, date, time, version, name for other applications, check digit).

#include "engine/src/DigitCode.h"
#include "engine/src/TextUtil.h"
#include "hushlattice/HushLatticeText.h"

#include <algorithm>

namespace hushlattice {

namespace {

constexpr std::string_view kTerminator = "000";
constexpr int kFirstYear = 2001;
constexpr int kLastYear = 2063;
constexpr int kOwnKind = 1;
constexpr int kOtherKind = 3;
constexpr int kHighestVersion = 15;

// A number's place in the information block, counted from its kind digit at index 0.
struct InfoField {
    std::size_t offset;
    int width;

    constexpr std::size_t end() const { return offset + static_cast<std::size_t>(width); }
    std::string digits(int value) const { return ToBase4(value, width); }
    int read(std::string_view info) const { return FromBase4(info.substr(offset, static_cast<std::size_t>(width))); }
};

constexpr InfoField kDay{1, 3};
constexpr InfoField kMonth{4, 2};
constexpr InfoField kYear{6, 3};    // the year less 2000
constexpr InfoField kHour{9, 3};    // the hour plus 1
constexpr InfoField kMinute{12, 3}; // the minute plus 1
constexpr InfoField kVersion{15, 2};

// Written in place of the date group when the year cannot be recorded: day, month and year 0 read as no date.
constexpr std::string_view kNoDateGroup = "00000000";
static_assert(kNoDateGroup.size() == kYear.end() - kDay.offset);

std::string DigitText(int digit) {
    return std::string(1, static_cast<char>('0' + digit));
}

// A name read back shows on one line: each line break becomes a space.
std::u16string OnOneLine(const std::u16string& text) {
    std::u16string line;
    line.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n') {
            line += u' ';
            ++index;
        } else {
            line += text[index];
        }
    }
    return line;
}

} // namespace

void HushLatticeText::ResetInfo() {
    CreatorKind_ = 0;
    CreatorName_.clear();
    CreatorVersion_ = 0;
    CreatedOn_ = DateValue{};
    InfoState_ = StateValue::None;
    DateState_ = StateValue::None;
    TimeState_ = StateValue::None;
    ErrorCount = 0;
    Corrupt = false;
    messageErrors = 0;
}

bool VerifyCheckDigit(std::string_view block, std::string& remaining) {
    if (remaining.empty())
        return true;
    // The digits consumed since the block began are those that are no longer remaining.
    const std::string_view consumed = block.substr(0, block.size() - remaining.size());
    const int checkDigit = remaining.front() - '0';
    remaining.erase(0, 1);
    return checkDigit == CheckDigit(consumed);
}

std::string HushLatticeText::BuildStream() {
    ResetInfo();
    if (Message_.empty())
        return "0";

    const std::int32_t capacity = BitsAvailable() / 4;
    std::string message = "0"; // the start digit
    message += EncodeChars(Message_);
    if (message.size() > static_cast<std::size_t>(capacity))
        return {};
    if (!AppendDigits(message, capacity, kTerminator) ||
        !AppendDigits(message, capacity, DigitText(CheckDigit(message))))
        return message;

    // Each field of the information block goes in while it fits; the first that does not is filled with zeros.
    const std::int32_t room = capacity - static_cast<std::int32_t>(message.size());
    std::string info;
    const auto append = [&](std::string_view digits) { return AppendDigits(info, room, digits); };
    const auto result = [&] { return message + info; };

    const std::u16string title = platform_->applicationTitle();
    CreatorKind_ = IsOwnTitle(title) ? kOwnKind : kOtherKind;
    if (!append(DigitText(CreatorKind_)))
        return result();

    CreatedOn_ = platform_->now();
    if (CreatedOn_.year >= kFirstYear && CreatedOn_.year <= kLastYear) {
        if (!append(kDay.digits(CreatedOn_.day) + kMonth.digits(CreatedOn_.month) +
                    kYear.digits(CreatedOn_.year - 2000)))
            return result();
        DateState_ = StateValue::Present;
    } else if (!append(kNoDateGroup)) {
        return result();
    }

    if (!append(kHour.digits(CreatedOn_.hour + 1) + kMinute.digits(CreatedOn_.minute + 1)))
        return result();
    TimeState_ = StateValue::Present;

    const int version = platform_->majorVersion();
    CreatorVersion_ = static_cast<std::int16_t>(version < 0 || version > kHighestVersion ? 0 : version);
    if (!append(kVersion.digits(CreatorVersion_)))
        return result();

    if (CreatorKind_ == kOtherKind) {
        CreatorName_ = CutToNameLength(TrimSpaces(title));
        if (!append(EncodeChars(CreatorName_)) || !append(kTerminator))
            return result();
    }
    append(DigitText(CheckDigit(info)));
    return result();
}

void HushLatticeText::ParseStream(std::string raw) {
    ResetInfo();
    Message_.clear();
    if (raw.empty())
        return;
    std::vector<bool> disagreeing;
    std::string digits = CollapsePairs(raw, disagreeing);
    ParseDigits(std::move(digits), disagreeing);
}

bool HushLatticeText::readStream(std::string streamDigits, const std::vector<bool>& disagreeing,
                                 std::int32_t errorCount, std::int32_t bitsAvailable) {
    MainText_.clear();
    AvailableBits_ = bitsAvailable;
    ResetInfo();
    Message_.clear();
    ErrorCount = errorCount;
    return !streamDigits.empty() && ParseDigits(std::move(streamDigits), disagreeing);
}

std::string HushLatticeText::streamFor(std::u16string message, std::int32_t bitsAvailable) {
    MainText_.clear();
    AvailableBits_ = bitsAvailable;
    Message_ = TrimSpaces(message);
    return BuildStream();
}

bool HushLatticeText::ParseDigits(std::string digits, const std::vector<bool>& disagreeing) {
    // Decoding looks up to six digits past a code before it takes the code: a reading that ends with eight digits
    // to spare reads the same whatever follows them.
    constexpr std::size_t kDigitsToSpare = 8;
    const auto settled = [&] { return digits.size() >= kDigitsToSpare; };
    if (digits.front() != '0')
        return true;

    const std::size_t streamLength = digits.size();
    digits.erase(0, 1);
    std::string block = digits;
    Message_ = DecodeChars(digits);
    InfoState_ = DateState_ = TimeState_ = StateValue::InsufficientSpace;
    if (!VerifyCheckDigit(block, digits))
        Corrupt = true;
    // The message block is what was consumed up to here, from the start digit to the check digit.
    const std::size_t blockEnd = std::min(streamLength - digits.size(), disagreeing.size());
    messageErrors = static_cast<std::int32_t>(
        std::count(disagreeing.begin(), disagreeing.begin() + static_cast<std::ptrdiff_t>(blockEnd), true));

    block = digits;
    if (digits.empty())
        return false;
    CreatorKind_ = static_cast<std::int16_t>(digits.front() - '0');
    if (CreatorKind_ == 1 || CreatorKind_ == 2)
        InfoState_ = StateValue::Present;

    if (digits.size() < kYear.end())
        return false;
    DateState_ = StateValue::None;
    const std::string_view info = digits;
    const int day = kDay.read(info);
    const int month = kMonth.read(info);
    const int year = kYear.read(info);
    if (year > 0 && month >= 1 && month <= 12 && isValidDate(year + 2000, month, day)) {
        DateState_ = StateValue::Present;
        CreatedOn_ = DateValue{year + 2000, month, day};
    }

    if (digits.size() < kMinute.end())
        return false;
    const int hour = kHour.read(info);
    const int minute = kMinute.read(info);
    if (hour >= 1 && hour <= 24 && minute >= 1 && minute <= 60) {
        TimeState_ = StateValue::Present;
        CreatedOn_.hour = hour - 1;
        CreatedOn_.minute = minute - 1;
    } else {
        TimeState_ = StateValue::None;
    }

    if (digits.size() < kVersion.end())
        return false;
    CreatorVersion_ = static_cast<std::int16_t>(kVersion.read(info));
    digits.erase(0, kVersion.end());

    if (CreatorKind_ == kOtherKind) {
        std::u16string name = TrimSpaces(OnOneLine(DecodeChars(digits)));
        if (name.empty())
            return settled();
        CreatorName_ = CutToNameLength(std::move(name));
        InfoState_ = StateValue::Present;
    }

    if (!VerifyCheckDigit(block, digits))
        InfoState_ = DateState_ = TimeState_ = StateValue::Corrupt;
    return settled();
}

} // namespace hushlattice
