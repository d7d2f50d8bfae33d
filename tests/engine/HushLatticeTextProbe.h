#pragma once

#include "hushlattice/HushLatticeText.h"

#include <string>
#include <string_view>

namespace hushlattice {

// The information fields of a text object, as a test sets them before reading the display texts.
struct InfoFields {
    std::int16_t infoState = StateNone;
    std::int16_t creatorKind = 0;
    std::u16string creatorName;
    std::int16_t creatorVersion = 0;
    std::int16_t dateState = StateNone;
    std::int16_t timeState = StateNone;
    DateValue createdOn;
};

// The tests' view of the private procedures of HushLatticeText.
struct HushLatticeTextProbe {
    static std::string BuildStream(HushLatticeText& text) { return text.BuildStream(); }
    static void ParseStream(HushLatticeText& text, std::string raw) { text.ParseStream(std::move(raw)); }
    static bool VerifyCheckDigit(std::string block, std::string& remaining) {
        return HushLatticeText::VerifyCheckDigit(std::move(block), remaining);
    }
    static std::string CollapsePairs(HushLatticeText& text, const std::string& raw) { return text.CollapsePairs(raw); }
    static std::u16string TrimEdges(std::u16string value) {
        HushLatticeText::TrimEdges(value);
        return value;
    }
    static std::string ToBase4(int value, int width) { return HushLatticeText::ToBase4(value, width); }
    static int FromBase4(std::string_view digits) { return HushLatticeText::FromBase4(digits); }
    static int CheckDigit(std::string_view digits) { return HushLatticeText::CheckDigit(digits); }
    static bool AppendDigits(std::string& block, std::int32_t limit, std::string_view digits) {
        return HushLatticeText::AppendDigits(block, limit, digits);
    }
    static std::string EncodeChars(const HushLatticeText& text, const std::u16string& value) {
        return text.EncodeChars(value);
    }
    static std::u16string DecodeChars(const HushLatticeText& text, std::string& digits) {
        return text.DecodeChars(digits);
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
