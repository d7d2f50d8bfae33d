#pragma once

#include "hushlattice/Platform.h"
#include "hushlattice/Reading.h"

#include <cstdint>
#include <string>

namespace hushlattice::engine {

// Display texts for the information block that a reading found or a writing recorded: every front end shows
// these, and only these.

// The application that made the message: its name and major version, or why it is not known.
std::u16string CreatorApp(const Info& info);

// When the message was made, in the platform's long date and 24-hour time, or why it is not known.
std::u16string CreationTime(const Info& info, const Platform& platform);

// The room that the information block of a writing by this platform's application takes, in bits.
std::int16_t InfoBits(const Platform& platform);

} // namespace hushlattice::engine
