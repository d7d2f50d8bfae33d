// The hidden stream: the message block (start digit, characters, terminator, check digit) followed by the
// information block (creator kind, date, time, version, name for other applications, check digit).

#include "engine/src/DigitCode.h"
#include "engine/src/IntegrityTag.h"
#include "engine/src/StreamCode.h"
#include "engine/src/TextUtil.h"
#include "hushlattice/MessageCodec.h"

#include <algorithm>

namespace hushlattice::engine {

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

bool VerifyCheckDigit(std::string_view block, std::string_view& remaining) {
    if (remaining.empty())
        return true;
    // The digits consumed since the block began are those that are no longer remaining.
    const std::string_view consumed = block.substr(0, block.size() - remaining.size());
    const int checkDigit = remaining.front() - '0';
    remaining.remove_prefix(1);
    return checkDigit == CheckDigit(consumed);
}

std::string BuildStream(std::u16string_view messageText, std::int32_t bitsAvailable, const Platform& platform,
                        Info& info) {
    info = Info{};
    const std::u16string trimmed = std::u16string(withoutOuterSpaces(messageText));
    if (trimmed.empty())
        return "0";

    const std::int32_t capacity = bitsAvailable / 4;
    std::string message = "0"; // the start digit
    message += EncodeChars(trimmed);
    if (message.size() > static_cast<std::size_t>(capacity))
        return {};
    if (!AppendDigits(message, capacity, kTerminator) ||
        !AppendDigits(message, capacity, DigitText(CheckDigit(message))))
        return message;

    // Each field of the information block goes in while it fits; the first that does not is filled with zeros.
    const std::int32_t room = capacity - static_cast<std::int32_t>(message.size());
    std::string block;
    const auto append = [&](std::string_view digits) { return AppendDigits(block, room, digits); };
    const auto result = [&] { return message + block; };

    const std::u16string title = platform.applicationTitle();
    info.creatorKind = IsOwnTitle(title) ? kOwnKind : kOtherKind;
    if (!append(DigitText(info.creatorKind)))
        return result();

    const DateValue now = platform.now();
    info.createdOn = now;
    if (now.year >= kFirstYear && now.year <= kLastYear) {
        if (!append(kDay.digits(now.day) + kMonth.digits(now.month) + kYear.digits(now.year - 2000)))
            return result();
        info.dateState = StateValue::Present;
    } else if (!append(kNoDateGroup)) {
        return result();
    }

    if (!append(kHour.digits(now.hour + 1) + kMinute.digits(now.minute + 1)))
        return result();
    info.timeState = StateValue::Present;

    const int version = platform.majorVersion();
    info.creatorVersion = static_cast<std::int16_t>(version < 0 || version > kHighestVersion ? 0 : version);
    if (!append(kVersion.digits(info.creatorVersion)))
        return result();

    if (info.creatorKind == kOtherKind) {
        info.creatorName = CutToNameLength(std::u16string(withoutOuterSpaces(title)));
        if (!append(EncodeChars(info.creatorName)) || !append(kTerminator))
            return result();
    }
    append(DigitText(CheckDigit(block)));
    return result();
}

namespace {

// Reads the information block from the front of digits, leaving digits after what it consumed. True when the block
// was read to its end, or as far as a reading of it ever goes (a name that reads as empty ends it); false when the
// digits ended first.
bool ReadInfoBlock(std::string_view& digits, Info& info) {
    const std::string_view block = digits;
    if (digits.empty())
        return false;
    info.creatorKind = static_cast<std::int16_t>(digits.front() - '0');
    if (info.creatorKind == 1 || info.creatorKind == 2)
        info.infoState = StateValue::Present;

    if (digits.size() < kYear.end())
        return false;
    info.dateState = StateValue::None;
    const std::string_view fields = digits;
    const int day = kDay.read(fields);
    const int month = kMonth.read(fields);
    const int year = kYear.read(fields);
    if (year > 0 && month >= 1 && month <= 12 && isValidDate(year + 2000, month, day)) {
        info.dateState = StateValue::Present;
        info.createdOn = DateValue{year + 2000, month, day};
    }

    if (digits.size() < kMinute.end())
        return false;
    const int hour = kHour.read(fields);
    const int minute = kMinute.read(fields);
    if (hour >= 1 && hour <= 24 && minute >= 1 && minute <= 60) {
        info.timeState = StateValue::Present;
        info.createdOn.hour = hour - 1;
        info.createdOn.minute = minute - 1;
    } else {
        info.timeState = StateValue::None;
    }

    if (digits.size() < kVersion.end())
        return false;
    info.creatorVersion = static_cast<std::int16_t>(kVersion.read(fields));
    digits.remove_prefix(kVersion.end());

    if (info.creatorKind == kOtherKind) {
        std::u16string name = std::u16string(withoutOuterSpaces(OnOneLine(DecodeChars(digits))));
        if (name.empty()) {
            // The information is not read further, but the block, as written, still ends in its check digit.
            if (!digits.empty())
                digits.remove_prefix(1);
            return true;
        }
        info.creatorName = CutToNameLength(std::move(name));
        info.infoState = StateValue::Present;
    }

    if (!VerifyCheckDigit(block, digits))
        info.infoState = info.dateState = info.timeState = StateValue::Corrupt;
    return true;
}

} // namespace

std::size_t MessageBlockDigits(std::string_view stream) {
    if (stream.empty())
        return 0;
    std::string_view rest = stream.substr(1);
    DecodeChars(rest);
    return std::min(stream.size(), stream.size() - rest.size() + 1); // with the check digit after the characters
}

bool ReadStream(std::string_view digits, const std::vector<bool>& disagreeing, Reading& reading) {
    // Decoding looks up to six digits past a code before it takes the code: a reading that ends with eight digits
    // to spare reads the same whatever follows them.
    constexpr std::size_t kDigitsToSpare = 8;
    if (digits.empty())
        return false;
    if (digits.front() != '0') {
        // Without its start digit the stream holds no message as the format reads it, and ends at once. A tag after
        // it says that a message was written there: its start was changed or moved, and the message is lost.
        const TagReading tag = ReadTag(digits, 0, 0);
        reading.tagged = reading.corrupt = tag.state != TagState::Absent;
        reading.cutShort = tag.state == TagState::CutShort;
        return tag.settled;
    }
    const std::string_view stream = digits;

    digits.remove_prefix(1);
    const std::string_view block = digits;
    bool terminated = false;
    reading.message = DecodeChars(digits, &terminated);
    reading.info.infoState = reading.info.dateState = reading.info.timeState = StateValue::InsufficientSpace;
    // Our writer writes a message only with its whole block: one without its terminator or its check digit is a
    // text cut short, or a partial block, and nothing proves it.
    reading.cutShort = !reading.message.empty() && (!terminated || digits.empty());
    if (!VerifyCheckDigit(block, digits) || reading.cutShort)
        reading.corrupt = true;
    // The message block is what was consumed up to here, from the start digit to the check digit.
    const std::size_t messageBlockEnd = stream.size() - digits.size();
    const std::size_t blockEnd = std::min(messageBlockEnd, disagreeing.size());
    reading.messageErrors = static_cast<std::int32_t>(
        std::count(disagreeing.begin(), disagreeing.begin() + static_cast<std::ptrdiff_t>(blockEnd), true));

    const bool blockRead = ReadInfoBlock(digits, reading.info);
    const TagReading tag = ReadTag(stream, messageBlockEnd, stream.size() - digits.size());
    reading.tagged = tag.state != TagState::Absent;
    if (tag.state == TagState::Differs || tag.state == TagState::CutShort)
        reading.corrupt = true;
    if (tag.state == TagState::CutShort)
        reading.cutShort = true;
    return blockRead && digits.size() >= kDigitsToSpare && tag.settled;
}

namespace {

// The platform that wrote an information block, as the block recorded it: its title (this program's, or the name
// that another's block holds), its version, and its clock, which gives a year outside the block's years where the
// block holds no date, so that none is written again.
class RecordedPlatform final : public Platform {
public:
    explicit RecordedPlatform(const Info& info) : info_(info) {}

    std::u16string applicationTitle() const override {
        return info_.creatorKind == kOwnKind ? u"HushLattice" : info_.creatorName;
    }
    int majorVersion() const override { return info_.creatorVersion; }
    DateValue now() const override {
        DateValue recorded = info_.createdOn;
        if (info_.dateState != StateValue::Present)
            recorded.year = 0;
        return recorded;
    }
    std::u16string longDate(const DateValue&) const override { return {}; }
    std::u16string shortTime(const DateValue&) const override { return {}; }
    void setBusy(bool) override {}
    double random() override { return 0; }

private:
    const Info& info_;
};

} // namespace

Stream::Stream(std::u16string_view message, const Info& info, std::int32_t bitsAvailable)
    : Stream(message, RecordedPlatform(info), bitsAvailable) {}

} // namespace hushlattice::engine
