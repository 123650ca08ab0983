// A mascot over an empty model for the length of a scope: the stadium has its mascot, so the
// gameplay makes a mascot court actor. Header only.
#pragma once

#include "basketball/code/mascot.h"
#include "gfx/model.h"

struct TEST_MASCOT {
    MODEL_INSTANCE model{};
    TEST_MASCOT() { Mascot_InitFromModel(&model); }
    ~TEST_MASCOT() { Mascot_Shutdown(); }
    TEST_MASCOT(const TEST_MASCOT&) = delete;
    TEST_MASCOT& operator=(const TEST_MASCOT&) = delete;
};
