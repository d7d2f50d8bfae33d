// Compiled by the test engine.WorkingsRefuseOtherTargets as a target outside the engine: it must not build.
#include "engine/src/GapCodec.h"
