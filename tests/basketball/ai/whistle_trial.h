// A move's foul as the referees see it: each trial starts in live play with no whistle pending, and
// the call it ends in is read back from the one pending whistle and its stop code.
#pragma once

#include <cstdint>

#include "basketball/code/ai/ballevents.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/referees.h"

class WHISTLE_TRIAL {
public:
    WHISTLE_TRIAL() : phase_(Game_GetPhase()) { Begin(); }
    ~WHISTLE_TRIAL() { End(); }
    WHISTLE_TRIAL(const WHISTLE_TRIAL&) = delete;
    WHISTLE_TRIAL& operator=(const WHISTLE_TRIAL&) = delete;

    // A new trial: no whistle pending, no stop recorded, live play.
    static void Begin()
    {
        Whistle_Clear();
        EVT_Init();
        Game_SetPhase(PHASE_LIVE);
    }
    // The stop code of the whistle the trial left pending in the whistle phase, or -1 for none.
    static int32_t Called() { return Whistle_IsPending() && Game_GetPhase() == PHASE_WHISTLE ? EVT_GetLastStopCode() : -1; }
    // Whether the trial ended in one pending whistle of the stop code against the fouled player.
    static bool CalledOn(int32_t stop, const COURT_ACTOR* fouled) { return Called() == stop && Whistle_GetPlayer() == fouled; }

private:
    // The call and the whistle name the trial's players: a later test must not find them there.
    void End()
    {
        Whistle_Clear();
        Game_GetState()->whistle = PENDING_WHISTLE{};
        Game_GetState()->call = GAME_CALL{};
        EVT_Init();
        Game_SetPhase(phase_);
    }
    int32_t phase_;
};
