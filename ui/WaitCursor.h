#pragma once

namespace hushlattice::ui {

// The application-wide busy pointer (the wait cursor), on or off; calls nest. The engine's platform shows it
// through this while the engine reads or rewrites a text.
void setBusyCursor(bool busy);

// Shows the busy pointer for as long as it lives, so every way out of a long step clears it.
class WaitCursor {
public:
    WaitCursor() { setBusyCursor(true); }
    ~WaitCursor() { setBusyCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace hushlattice::ui
