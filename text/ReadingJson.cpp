/*
 * Turns a reading into one JSON object. Flags and repair counts are copied as they stand, and the
 * information block's states become their enum's integer values. Texts are converted from UTF-16
 * to UTF-8, and the creation date and time become ISO 8601 strings. The message's and the
 * information block's bit counts are written with their whole-percent shares of the room. A date
 * or time is null when the reading holds none, an empty string when the stored value is no valid
 * date or time of day, and the formatted text otherwise.
 */
#include "text/ReadingJson.h"

#include "hushlattice/DateValue.h"
#include "hushlattice/InfoTexts.h"
#include "text/InfoLines.h"
#include "text/MessageTexts.h"
#include "text/Unicode.h"

#include <cstdio>

namespace hushlattice::text {

namespace {

using engine::DateValue;
using engine::StateValue;

// A date as ISO 8601 (2004-03-12), a time of day as hh:mm:ss; null when the reading has none, and an empty text for
// one that no calendar or clock holds.
nlohmann::json isoDate(const DateValue& value, bool present) {
    if (!present)
        return nullptr;
    // A present but impossible date, such as month 13, gives "" rather than null, so a reader of
    // the JSON can tell a stored bad date from a missing one.
    if (!engine::isValidDate(value.year, value.month, value.day))
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", value.year, value.month, value.day);
    return text;
}

nlohmann::json isoTime(const DateValue& value, bool present) {
    if (!present)
        return nullptr;
    // Each field is checked on its own, so 24:00:00 and 23:59:60 both give the empty text.
    if (value.hour < 0 || value.hour > 23 || value.minute < 0 || value.minute > 59 || value.second < 0 ||
        value.second > 59)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", value.hour, value.minute, value.second);
    return text;
}

// A share of the room in whole percent; null for a text without room.
nlohmann::json shareOf(std::int32_t bits, std::int32_t room) {
    // sharePercent must not get a room of 0, so a room of 0 or below gives null instead of calling
    // it.
    return room > 0 ? nlohmann::json(sharePercent(bits, room)) : nlohmann::json(nullptr);
}

} // namespace

nlohmann::json readingJson(const engine::Reading& reading, bool protectedMessage, const engine::Platform& platform) {
    const engine::Info& info = reading.info;
    const std::int32_t room = reading.bitsAvailable;
    const std::int32_t bitsOfMessage = messageBits(reading);
    // The information block's size comes from the platform, not from the reading.
    const std::int32_t bitsOfInfo = engine::InfoBits(platform);
    const engine::Repairs& repairs = reading.repairs;
    // nlohmann::json's default object keeps its keys sorted, so the output lists them
    // alphabetically, not in the order written here.
    return {
        {"protected", protectedMessage},
        {"corrupt", reading.corrupt},
        {"cutShort", reading.cutShort},
        {"tagged", reading.tagged},
        {"repaired", reading.repaired},
        {"repairs",
         {
             {"gapsChanged", repairs.gapsChanged},
             {"pairsChanged", repairs.pairsChanged},
             {"gapsAdded", repairs.gapsAdded},
             {"gapsLost", repairs.gapsLost},
             {"noBreakSpaces", repairs.noBreakSpaces},
             {"breaksJoined", repairs.breaksJoined},
             {"nearLine", repairs.nearLine},
         }},
        {"errorCount", reading.errorCount},
        {"messageErrors", reading.messageErrors},
        {"infoState", static_cast<int>(info.infoState)},
        {"dateState", static_cast<int>(info.dateState)},
        {"timeState", static_cast<int>(info.timeState)},
        {"creatorKind", info.creatorKind},
        {"creatorName", toUtf8(info.creatorName)},
        {"creatorVersion", info.creatorVersion},
        {"creatorApp", toUtf8(engine::CreatorApp(info))},
        {"creationTime", toUtf8(engine::CreationTime(info, platform))},
        {"createdDate", isoDate(info.createdOn, info.dateState == StateValue::Present)},
        {"createdTime", isoTime(info.createdOn, info.timeState == StateValue::Present)},
        {"messageBits", bitsOfMessage},
        {"messageShare", shareOf(bitsOfMessage, room)},
        {"infoBits", bitsOfInfo},
        {"infoShare", shareOf(bitsOfInfo, room)},
        {"bitsAvailable", room},
    };
}

} // namespace hushlattice::text
