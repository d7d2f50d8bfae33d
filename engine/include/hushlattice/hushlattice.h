#pragma once

// The engine's whole API in one include. To hide a message in a UTF-8 text and read it back, OneShot.h is enough:
//
//     hushlattice::engine::SystemPlatform platform;
//     auto written = hushlattice::engine::hide(u"Meet at noon", text, platform);   // {text, error}
//     hushlattice::engine::Reading reading = hushlattice::engine::read(written.text);
//
// MessageCodec.h reads and writes a text of any length fed in pieces, UTF-8 or UTF-16; MessageCost.h says what a
// message costs; HushLatticeText.h holds a whole text for the windows.

#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/MessageCost.h"
#include "hushlattice/OneShot.h"
#include "hushlattice/OuterSpaces.h"
#include "hushlattice/Platform.h"
#include "hushlattice/RandomDigits.h"
#include "hushlattice/Reading.h"
#include "hushlattice/SystemPlatform.h"
#include "hushlattice/TextPieces.h"
#include "hushlattice/Version.h"
