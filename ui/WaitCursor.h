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

// Shows the busy pointer for as long as it lives and then until the windows have painted what the step changed: a
// text box lays out and paints a text of megabytes only once the events that the step left have come, which takes
// seconds of its own.
class WaitCursorUntilPainted {
public:
    WaitCursorUntilPainted() { setBusyCursor(true); }
    ~WaitCursorUntilPainted();
    WaitCursorUntilPainted(const WaitCursorUntilPainted&) = delete;
    WaitCursorUntilPainted& operator=(const WaitCursorUntilPainted&) = delete;
};

} // namespace hushlattice::ui
