#pragma once

// The headers of this folder are the engine's workings, behind its API in hushlattice/. Each includes this one, so
// that a target which the engine's build does not let in (see hushlattice_engine_workings) fails to build.
#ifndef HUSHLATTICE_ENGINE_WORKINGS
#error "engine/src holds the engine's workings: include the engine's API from hushlattice/ instead"
#endif
