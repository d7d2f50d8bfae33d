#pragma once

#include <string_view>

namespace hushlattice::cli::testing {

// A short cover text with room for a short message, as the tool's tests in a process and in memory use it.
inline constexpr std::string_view kProse =
    "It was a calm evening and the boats came in early with the tide.\n"
    "The keeper climbed the stair and lit the lamp above the quiet harbour.\n"
    "Down on the quay the children sat and watched the gulls on the roofs.\n"
    "Far out in the bay a single sail turned slowly toward the harbour mouth.\n"
    "The baker closed his shutters and the last of the light went off the hill.\n"
    "Somebody on the green was practising a tune that never quite came right.\n"
    "By nine the quay was empty and only the lamp kept turning over the water.\n";

} // namespace hushlattice::cli::testing
