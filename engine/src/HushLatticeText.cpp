#include "hushlattice/HushLatticeText.h"

#include "engine/src/StreamCode.h"
#include "engine/src/TextUtil.h"
#include "hushlattice/SystemPlatform.h"

namespace hushlattice {

HushLatticeText::HushLatticeText(std::shared_ptr<Platform> platform)
    : platform_(platform ? std::move(platform) : std::make_shared<SystemPlatform>()) {}

void HushLatticeText::SetMainText(std::u16string NewText) {
    MainText_ = std::move(NewText);
    ExtractDigits();
}

void HushLatticeText::SetMessage(std::u16string NewText) {
    Message_ = TrimSpaces(NewText);
    EmbedDigits();
}

Stream HushLatticeText::BuildStream() {
    Stream stream(Message_, *platform_, AvailableBits_);
    ErrorCount = 0;
    Corrupt = false;
    messageErrors = 0;
    info_ = stream.info();
    return stream;
}

void HushLatticeText::takeReading(Reading reading) {
    Message_ = std::move(reading.message);
    Corrupt = reading.corrupt;
    ErrorCount = reading.errorCount;
    messageErrors = reading.messageErrors;
    AvailableBits_ = reading.bitsAvailable;
    info_ = std::move(reading.info);
}

bool HushLatticeText::readStream(std::string streamDigits, const std::vector<bool>& disagreeing,
                                 std::int32_t errorCount, std::int32_t bitsAvailable) {
    MainText_.clear();
    Reading reading;
    reading.errorCount = errorCount;
    reading.bitsAvailable = bitsAvailable;
    const bool settled = ReadStream(std::move(streamDigits), disagreeing, reading);
    takeReading(std::move(reading));
    return settled;
}

std::string HushLatticeText::streamFor(std::u16string message, std::int32_t bitsAvailable) {
    MainText_.clear();
    AvailableBits_ = bitsAvailable;
    Message_ = TrimSpaces(message);
    return BuildStream().digits();
}

} // namespace hushlattice
