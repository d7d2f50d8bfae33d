// A reading never passes a changed message as sound: one gap edited anywhere in the message block loses the
// message or fails its check, and an edit past the block leaves the message sound. A text whose tag still stands
// after a message that could not be read is damaged, not a text without a message.

#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/MessageCost.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hushlattice::engine {
namespace {

using namespace hushlattice::engine::testing;

const std::u16string kMessage = u"Meet me at the old mill at seven, bring the documents.";

enum class Edit { OtherWidth, WordInserted, WordRemoved };

struct EditCase {
    const char* name;
    Edit edit;
};

// The texts that one edit of the given gap makes.
std::vector<std::u16string> Edited(const std::u16string& text, std::size_t gapIndex, Edit edit) {
    const Gap gap = Gaps(text).at(gapIndex);
    std::vector<std::u16string> edited;
    switch (edit) {
    case Edit::OtherWidth:
        for (std::size_t width = 1; width <= 4; ++width) {
            if (width != gap.width)
                edited.push_back(WithGapWidth(text, gapIndex, width));
        }
        break;
    case Edit::WordInserted: // a word and a single space before the gap's spaces
        edited.push_back(std::u16string(text).insert(gap.position, u" cd"));
        break;
    case Edit::WordRemoved: // the gap goes, and its two words become one
        edited.push_back(std::u16string(text).erase(gap.position, gap.width));
        break;
    }
    return edited;
}

const std::vector<EditCase> kEditCases{
    {"OtherWidth", Edit::OtherWidth},
    {"WordInserted", Edit::WordInserted},
    {"WordRemoved", Edit::WordRemoved},
};

TEST(MessageDamage, NoEditOfOneGapPassesAChangedMessageAsSound) {
    HushLatticeText writer(MakeFakePlatform());
    writer.SetMainText(CoverWithGaps(800));
    writer.SetMessage(kMessage);
    const std::u16string written = writer.MainText();
    const std::size_t blockGaps = 2 * static_cast<std::size_t>(messageBlockBits(kMessage) / 4);
    ASSERT_EQ(writer.messageErrors, 0);

    for (const EditCase& c : kEditCases) {
        for (std::size_t gap = 0; gap < blockGaps + 16; ++gap) {
            for (const std::u16string& text : Edited(written, gap, c.edit)) {
                HushLatticeText reader(MakeFakePlatform());
                reader.SetMainText(text);
                if (gap >= blockGaps) {
                    EXPECT_EQ(reader.Message(), kMessage) << c.name << " gap " << gap;
                    EXPECT_EQ(reader.messageErrors, 0) << c.name << " gap " << gap;
                    EXPECT_FALSE(reader.messageDamaged()) << c.name << " gap " << gap;
                    continue;
                }
                const bool changed = !reader.Message().empty() && reader.Message() != kMessage;
                EXPECT_TRUE(!changed || reader.messageDamaged()) << c.name << " gap " << gap;
                EXPECT_LE(reader.messageErrors, reader.ErrorCount) << c.name << " gap " << gap;
                // The check digit lets a quarter of the changes through; the integrity tag none.
                EXPECT_TRUE(!changed || reader.Corrupt) << c.name << " gap " << gap;
            }
        }
    }
}

// A greeting line added before the text moves the whole stream by the greeting's gaps; a widened first gap takes
// the start digit. Read as the format says, without repair, the message is lost or fails its check, and the tag
// after it, found all the same, tells that the text holds a damaged message.
TEST(MessageDamage, AMessageLostBeforeItsTagIsDamaged) {
    HushLatticeText writer(MakeFakePlatform());
    writer.SetMainText(CoverWithGaps(800));
    writer.SetMessage(kMessage);
    const std::u16string written = writer.MainText();
    std::vector<std::u16string> damaged;
    for (const std::u16string_view greeting :
         {u"Hi Anna,", u"Hi there Anna,", u"Dear Anna and Ben,", u"Good morning to you all,",
          u"Hello Anna, here it is again:", u"Dear Anna, here is the note that you asked me for:"})
        damaged.push_back(std::u16string(greeting) + u"\r\n\r\n" + written);
    for (std::size_t width = 2; width <= 4; ++width)
        damaged.push_back(WithGapWidth(written, 0, width));

    for (const std::u16string& text : damaged) {
        MessageReader<char16_t> reader(LineBreaks::CrLf, nullptr, Repair::Off);
        reader.feed(text);
        const Reading reading = reader.finish();
        const std::string start = Utf8(text.substr(0, 40));
        EXPECT_TRUE(reading.tagged) << start;
        EXPECT_TRUE(reading.messageDamaged()) << start;
        EXPECT_FALSE(reading.repaired) << start;
    }
}

} // namespace
} // namespace hushlattice::engine
