// A running drill for checks of the code that asks about drills: the free-play drill 31 with
// the flag words a check chooses, and hooks that record each dispatch into the stand-in call log
// under the dispatcher's name, so a check reads "the drill heard it" as it reads any call.
#pragma once

#include <cstdint>

#include "basketball/code/ai/drill.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"

namespace drill_probe {
inline intptr_t P(const void* p) { return reinterpret_cast<intptr_t>(p); }
inline void Release(COURT_ACTOR* a, BALL_RECORD* b, float, float) { StandIn_Record("Drill_OnBallReleased", P(a), P(b)); }
inline void Made(COURT_ACTOR* a, BALL_RECORD* b) { StandIn_Record("Drill_OnShotMade", P(a), P(b)); }
inline void Missed(COURT_ACTOR* a, BALL_RECORD* b) { StandIn_Record("Drill_OnShotMissed", P(a), P(b)); }
inline void Won(COURT_ACTOR* a, int32_t v) { StandIn_Record("Drill_OnBallWon", P(a), v); }
inline void Caught(COURT_ACTOR* a, BALL_RECORD* b) { StandIn_Record("Drill_OnPassCaught", P(a), P(b)); }
inline void* Touched(COURT_ACTOR* a, BALL_RECORD* b)
{
    StandIn_Record("Drill_OnBallTouched", P(a), P(b));
    return nullptr;
}
inline void Pass(COURT_ACTOR* a, COURT_ACTOR* b) { StandIn_Record("Drill_OnPass", P(a), P(b)); }
inline void Rebound(COURT_ACTOR* a) { StandIn_Record("Drill_OnRebound", P(a)); }
inline void ResetPlay(int32_t stage) { StandIn_Record("Drill_OnResetPlay", stage); }
inline int32_t Live(int32_t phase)
{
    StandIn_Record("Drill_OnLivePlay", phase);
    return 0;
}
inline void Draw(int32_t pass) { StandIn_Record("Drill_OnDraw", pass); }
inline void Update(float dt) { StandIn_Record("Drill_Update", StandIn_FloatWord(dt)); }
inline intptr_t& ReceiverAnswer()
{
    static intptr_t answer = 0;
    return answer;
}
inline intptr_t Receiver(COURT_ACTOR*, intptr_t) { return ReceiverAnswer(); }
}  // namespace drill_probe

// Runs the probe drill with these flag words (every rule bit by default: the checks that only
// want "a drill with the bit" get it whatever bit the code asks), keeping the settings words a
// drill start writes as they were.
inline void DrillProbe_Start(uint32_t flags = 0xffffffffu, uint32_t flags2 = 0)
{
    const GAME_SETTINGS saved = *GameSettings_GetRecord();
    const GAME_SETTINGS_WORDS words = *GameSettings_GetWords();
    Drill_Start(31, 0);
    *GameSettings_GetWords() = words;
    const int32_t running = GameSettings_GetRecord()->drillState;
    *GameSettings_GetRecord() = saved;
    GameSettings_GetRecord()->drillState = running;
    Drill_ClearFlags(0xffffffffu);
    Drill_ClearFlags2(0xffffffffu);
    Drill_SetFlags(flags);
    Drill_GetState()->flags2 = flags2;
    using namespace drill_probe;
    Drill_SetBallReleased(Release);
    Drill_SetShotMade(Made);
    Drill_SetShotMissed(Missed);
    Drill_SetBallWon(Won);
    Drill_SetPassCaught(Caught);
    Drill_SetBallTouched(Touched);
    Drill_SetPass(Pass);
    Drill_SetRebound(Rebound);
    Drill_SetResetPlay(ResetPlay);
    Drill_SetLivePlay(Live);
    Drill_SetDraw(Draw);
    Drill_SetUpdate(Update);
}

inline void DrillProbe_Stop()
{
    Drill_GetState()->hooks = DRILL_HOOKS{};
    GameSettings_GetRecord()->drillState = 0;
}

// The checks' switch: a drill with every rule bit, or none running.
inline void DrillProbe_Set(intptr_t running)
{
    if (running != 0)
        DrillProbe_Start();
    else
        DrillProbe_Stop();
}
// A running drill (no rule bits) whose receiver hook names `receiver` for every pass.
inline void DrillProbe_SetReceiver(COURT_ACTOR* receiver)
{
    DrillProbe_Start(0);
    drill_probe::ReceiverAnswer() = reinterpret_cast<intptr_t>(receiver);
    Drill_SetChooseReceiver(drill_probe::Receiver);
}
// A drill without the free-play bit (so Drill_IsActiveNoFlag100 holds), or none running.
inline void DrillProbe_SetNoFlag100(intptr_t running)
{
    if (running != 0)
        DrillProbe_Start(0);
    else
        DrillProbe_Stop();
}
