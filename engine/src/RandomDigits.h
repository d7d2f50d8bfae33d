#pragma once

// The random digits are part of the engine's API; the tool still includes them from here.
#include "engine/src/Workings.h"
#include "hushlattice/RandomDigits.h"
