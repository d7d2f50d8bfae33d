#include "hushlattice/HushLatticeText.h"

#include "engine/src/TextUtil.h"

namespace hushlattice {

HushLatticeText::HushLatticeText(std::shared_ptr<Platform> platform)
    : platform_(platform ? std::move(platform) : std::make_shared<SystemPlatform>()),
      Alphabet(u" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,-'") {
    SymbolSets[1] = u"!\"#$%&()*+/:;<=>";
    SymbolSets[2] = u"0123456789?@[\\]^";
    SymbolSets[3] = u"_`{|}~^\u007F\u00A1\u00A2\u00A3\u00A5\u00A6\u00AB\u00BB\u00BF";
}

void HushLatticeText::SetMainText(std::u16string NewText) {
    MainText_ = std::move(NewText);
    ExtractDigits();
}

void HushLatticeText::SetMessage(std::u16string NewText) {
    Message_ = TrimSpaces(NewText);
    EmbedDigits();
}

} // namespace hushlattice
