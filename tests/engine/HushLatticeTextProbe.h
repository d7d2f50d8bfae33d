#pragma once

#include "hushlattice/HushLatticeText.h"

#include <string>
#include <string_view>
#include <vector>

namespace hushlattice {

// The information fields of a text object, as a test sets them before reading the display texts.
struct InfoFields {
    StateValue infoState = StateValue::None;
    std::int16_t creatorKind = 0;
    std::u16string creatorName;
    std::int16_t creatorVersion = 0;
    StateValue dateState = StateValue::None;
    StateValue timeState = StateValue::None;
    DateValue createdOn;
};

// The tests' view of the private procedures of HushLatticeText.
struct HushLatticeTextProbe {
    static std::string BuildStream(HushLatticeText& text) { return text.BuildStream(); }
    static void ParseStream(HushLatticeText& text, std::string raw) { text.ParseStream(std::move(raw)); }
    static std::string CollapsePairs(HushLatticeText& text, const std::string& raw, std::vector<bool>& disagreeing) {
        return text.CollapsePairs(raw, disagreeing);
    }

    // Stores a cover text or a message without reading or writing the gaps.
    static void StoreMessage(HushLatticeText& text, std::u16string value) { text.Message_ = std::move(value); }

    static void StoreInfo(HushLatticeText& text, const InfoFields& fields) {
        text.InfoState_ = fields.infoState;
        text.CreatorKind_ = fields.creatorKind;
        text.CreatorName_ = fields.creatorName;
        text.CreatorVersion_ = fields.creatorVersion;
        text.DateState_ = fields.dateState;
        text.TimeState_ = fields.timeState;
        text.CreatedOn_ = fields.createdOn;
    }
};

} // namespace hushlattice
