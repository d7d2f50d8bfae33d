#include "hushlattice/HushLatticeText.h"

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

} // namespace hushlattice
