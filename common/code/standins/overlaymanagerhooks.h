// Stand-ins: what the overlay manager and the score bugs need of subsystems not built yet: the
// text system's prompt controller (whose button glyphs texts show), and the special-event score
// bug's player heads, dunk-contest prompts and timed-sequence clock. Each records
// its call; answers are set by tests.
#pragma once

#include <cstdint>

// The player-head overlay of the current mode (none installed here: nothing happens).
void PlayerHeads_Start();
void PlayerHeads_Stop();
void PlayerHeads_Update(float dt);
void PlayerHeads_Draw();
// The dunk contest's attempt value and cancel tests (answers).
int32_t DunkContest_GetAttempt();
int32_t DunkContest_IsCancelled();
int32_t DunkOverlay_IsCancelled();
