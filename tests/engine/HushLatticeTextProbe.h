#pragma once

#include "engine/src/PairCollapser.h"
#include "engine/src/StreamCode.h"
#include "hushlattice/HushLatticeText.h"

#include <string>
#include <string_view>
#include <vector>

namespace hushlattice::engine {

// The information fields of a text object, as a test sets them before reading the display texts.
using InfoFields = Info;

// The tests' view of the private procedures of HushLatticeText.
struct HushLatticeTextProbe {
    static std::string BuildStream(HushLatticeText& text) { return text.BuildStream().digits(); }
    // Reads raw gap digits as the gaps of a text with the text object's room.
    static void ParseStream(HushLatticeText& text, const std::string& raw) {
        PairCollapser pairs;
        pairs.feed(raw);
        pairs.finish();
        Reading reading;
        reading.errorCount = pairs.errorCount();
        reading.bitsAvailable = text.BitsAvailable();
        ReadStream(pairs.takeDigits(), pairs.disagreeing(), reading);
        text.takeReading(std::move(reading));
    }
    // The stream digits of the raw digits, their errors added to the text object's; disagreeing marks those that
    // came from a disagreeing pair.
    static std::string CollapsePairs(HushLatticeText& text, const std::string& raw, std::vector<bool>& disagreeing) {
        PairCollapser pairs;
        pairs.feed(raw);
        pairs.finish();
        text.ErrorCount += pairs.errorCount();
        disagreeing = pairs.disagreeing();
        return pairs.takeDigits();
    }

    // Shows a reading made elsewhere, as the object's own reading would leave its fields.
    static void TakeReading(HushLatticeText& text, Reading reading) { text.takeReading(std::move(reading)); }

    // Stores a cover text or a message without reading or writing the gaps.
    static void StoreMessage(HushLatticeText& text, std::u16string value) { text.Message_ = std::move(value); }

    static void StoreInfo(HushLatticeText& text, const InfoFields& fields) { text.info_ = fields; }
};

} // namespace hushlattice::engine
