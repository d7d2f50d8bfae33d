// Any text, however damaged or hostile, read as a cover text: every property must be readable and sane, and
// reading the trimmed text a second time must find the same.

#include "fuzz/FixedPlatform.h"
#include "fuzz/FuzzInput.h"
#include "hushlattice/HushLatticeText.h"

#include <memory>

using namespace hushlattice;
using namespace hushlattice::fuzz;

namespace {

bool IsStateValue(engine::StateValue state) {
    const auto value = static_cast<std::int16_t>(state);
    return value >= static_cast<std::int16_t>(engine::StateValue::Present) &&
           value <= static_cast<std::int16_t>(engine::StateValue::Corrupt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto platform = std::make_shared<FixedPlatform>(u"HushLattice", engine::DateValue{2004, 3, 12, 14, 5});
    engine::HushLatticeText text(platform);
    text.SetMainText(Utf16Units(data, size));
    Require(!platform->busy());

    const std::u16string& trimmed = text.MainText();
    Require(trimmed.empty() || (trimmed.front() > u' ' && trimmed.back() > u' '));
    Require(text.ErrorCount >= 0 && text.ErrorCount <= static_cast<std::int32_t>(trimmed.size()));
    Require(text.messageErrors >= 0 && text.messageErrors <= text.ErrorCount);
    Require(IsStateValue(text.InfoState()) && IsStateValue(text.DateState()) && IsStateValue(text.TimeState()));
    Require(text.CreatorKind() >= 0 && text.CreatorKind() <= 3 && text.CreatorName().size() <= 32);
    Require(text.CreatorVersion() >= 0 && text.CreatorVersion() <= 15);
    Require(!text.CreatorApp().empty() && !text.CreationTime().empty() && text.InfoBits() > 0);
    Require(text.BitsRequired(text.Message()) >= 0);

    const std::int32_t available = text.BitsAvailable();
    Require(available >= 0 && available % 2 == 0 && text.MainText() == trimmed);

    engine::HushLatticeText again(platform);
    again.SetMainText(trimmed);
    Require(again.Message() == text.Message() && again.ErrorCount == text.ErrorCount && again.Corrupt == text.Corrupt &&
            again.messageErrors == text.messageErrors && again.BitsAvailable() == available &&
            again.CreatorApp() == text.CreatorApp() && again.CreationTime() == text.CreationTime());
    return 0;
}
