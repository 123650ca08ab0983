// A highlight reel made the current reel for a test's scope by its own construction, in a state
// the test chooses; it ends without touching anything when the scope does.
#pragma once

#include "common/code/replay/highlightreel.h"

class CURRENT_REEL {
public:
    explicit CURRENT_REEL(int32_t state = HIGHLIGHT_REEL_WAITING) { reel.state = state; }
    ~CURRENT_REEL() { reel.state = HIGHLIGHT_REEL_WAITING; }
    CURRENT_REEL(const CURRENT_REEL&) = delete;
    CURRENT_REEL& operator=(const CURRENT_REEL&) = delete;

    HIGHLIGHT_REEL reel;
};
