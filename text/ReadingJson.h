#pragma once

#include "hushlattice/Platform.h"
#include "hushlattice/Reading.h"

#include <nlohmann/json.hpp>

namespace hushlattice::text {

// What a reading found, as the tool's info --json writes it and the page's read answer holds it, under the same
// names: "protected", "corrupt", "cutShort", "tagged", "repaired" with its "repairs" (the counts of each kind and
// "nearLine"), "errorCount", "messageErrors", the information block's states, fields and texts
// ("creatorApp", "creationTime", "createdDate" and "createdTime" as ISO 8601), "messageBits" and "infoBits" with
// their shares of "bitsAvailable" in whole percent ("messageShare", "infoShare", null without room). The message
// itself is the caller's, as it is shown.
nlohmann::json readingJson(const engine::Reading& reading, bool protectedMessage, const engine::Platform& platform);

} // namespace hushlattice::text
