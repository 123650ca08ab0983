/*
 * Runs the intro, halftime and end-of-game sequences as three small state machines, each with a
 * state number and the time spent in it. PresentationSequences_Update advances them by dt, and
 * button presses, time limits or outside calls move them on. Entering a running state restarts its
 * clock and queues a director event, and scripts read the state back through kinds 181 to 184.
 * PresentationSequences_Init has to come first, because it switches on the intro and the end of
 * game, whose calls do nothing while disabled.
 */
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/director/sequences.h"

#include <array>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/director/dirvalue.h"
#include "basketball/code/director/featured.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/arena/halftimelogo.h"
#include "basketball/code/ai/gameend.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/overlay2/overlaymanager.h"
#include "basketball/code/presentslots.h"
#include "basketball/code/ai/drill.h"

namespace {

INTRO_SEQUENCE g_intro;
// The intro has shown its opening look (state 3 reached) or ended since it last started.
int32_t g_introOver;
// Has no enabled flag, unlike the other two; state 0 alone means it is not running.
HALFTIME_SEQUENCE g_halftime;
GAME_END_SEQUENCE g_end;

// Used as a bit mask on the pressed buttons, not as a button index.
constexpr uint32_t kPressButton = 4;
constexpr float kLongWait = 25.0f;
constexpr float kHalftimeStep = 60.0f;
// A finals celebration that never gets ready would hold the end of the game for ever: past this
// long in state 3 the post-game menu comes instead.
constexpr float kCelebrationGiveUp = 45.0f;
constexpr int32_t kReplaySuspendEnd = 2;

void Post(int32_t event) { GameDirector_QueueEvent(event); }

int32_t PadPressed()
{
    // Presses are ignored while the highlight reel is opening, so they can't move a sequence on as
    // well.
    if (HighlightReel_IsActive() && HighlightReel_IsOpening()) return 0;
    for (int32_t slot = 0; slot < GAMEPLAY_CONTROLLER_SLOTS; ++slot)
        if ((InputSync_GetPressedButtons(slot, 0) & kPressButton) != 0) return 1;
    return 0;
}

// ---- Intro ----

void IntroAdvance()
{
    const int32_t s = g_intro.state;
    // Only states 1 and 2 move on from here, after at least 3 and 0.5 seconds; later states wait
    // for an outside Intro_SetState. The state is read once, so one call takes at most one step.
    if ((s == 1 && g_intro.time >= 3.0f) || (s == 2 && g_intro.time >= 0.5f)) Intro_SetState(static_cast<uint32_t>(s + 1));
}

void IntroUpdate(float dt)
{
    if (!g_intro.enabled || g_intro.state == 0) return;
    // The press is judged on the time before this frame's dt. If it moves the intro on, the clock
    // restarts at 0 and the long-wait test below can't fire for the same frame.
    if (PadPressed()) IntroAdvance();
    g_intro.time += dt;
    if (g_intro.time > kLongWait) IntroAdvance();
}

// ---- Halftime ----

void HalftimeUpdate(float dt)
{
    if (g_halftime.state == 0) return;
    g_halftime.time += dt;
    // State 2 leaves after 20 seconds once no reel is running. The change resets the clock, so the
    // tests below can't take a second step in this frame. With a reel still going, the general
    // 60-second limit applies.
    if (g_halftime.state == 2 && g_halftime.time > 20.0f && !HighlightReel_IsActive()) Halftime_SetState(3);
    if (g_halftime.state != 5) {
        if (g_halftime.time > kHalftimeStep) Halftime_SetState(static_cast<uint32_t>(g_halftime.state + 1));
    } else if (g_halftime.time > kHalftimeStep && !Commentary_IsSpeaking()) {
        // The last state also waits for the commentators to finish, however long that takes past
        // the 60 seconds.
        Halftime_End();
    }
}

// ---- End of game ----

void EndSet(int32_t state)
{
    // Changes state without the entry actions of GameEnd_SetState. It suits states 1, 2, 3, 6 and
    // 8; entering 4 or 5 this way would skip opening the menu or starting the celebration.
    g_end.state = state;
    g_end.time = 0.0f;
    Post(SEQUENCE_EVENT_GAME_END);
}

// The finals' ceremony: every player on the floor eases to a stop over its first 20 s.
constexpr float kCeremonySlowDown = 20.0f;
void PlayersSlowDown()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        Bhv_StartSlowToStop(a, kCeremonySlowDown, kCeremonySlowDown);
}

// State 5 with the celebration when it is ready; 0 while it is not.
int32_t EndCelebrateOrMenu()
{
    if (g_end.finals) {
        if (GameMode_FinalsIsCelebrationReady()) {
            GameEnd_SetState(5);
            return 1;
        }
        // Staying in state 3 lets EndUpdate ask again on later frames: a celebration that becomes
        // ready at 30 seconds can still start then.
        if (g_end.time < kCelebrationGiveUp) return 0;
    }
    GameEnd_SetState(4);
    return 1;
}

void EndUpdate(float dt)
{
    if (!g_end.enabled || g_end.state == 0) return;
    if (PadPressed()) GameEnd_Hurry();
    g_end.time += dt;
    g_end.sinceStart += dt;
    // Uses the total time, which state changes don't reset. Once it passes 4 seconds, the
    // suspension is requested again on each update until the sequence ends.
    if (g_end.sinceStart > 4.0f) Replay_SuspendRecording(kReplaySuspendEnd);
    // The usual path is 1, 3, then 4 or 5, then 6, 7, 8 and back to 0. The game types that start
    // in state 2 go straight to 8.
    switch (g_end.state) {
        case 1:
            if (g_end.time > 0.5f) EndSet(3);
            break;
        case 2:
            if (g_end.time > 4.0f) GameEnd_Hurry();
            break;
        case 3:
            if (g_end.time >= kLongWait && !Commentary_IsSpeaking()) EndCelebrateOrMenu();
            break;
        case 4:
            // The menu was opened on entering this state; the sequence holds here until it is
            // neither active nor busy.
            if (!GameQuery_IsPostGameMenuActive() && !PostGameMenu_IsBusy()) EndSet(6);
            break;
        case 6:
            if (g_end.time > 10.0f && !HighlightReel_IsActive()) GameEnd_Hurry();
            break;
        case 8:
            // The fields are cleared directly, so no event is queued for the end. State 0 stops
            // the next update early, which makes the request go out only once.
            g_end.state = 0;
            g_end.time = 0.0f;
            GameQuery_PostRequest(3, 0);
            break;
        case 5:
        case 7:
            if (g_end.time > kLongWait) GameEnd_Hurry();
            break;
        default: break;
    }
}

// ---- Director variables ----

template <uint32_t Kind> int32_t Space(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, Kind, 0); }
// Without an enabled intro the script gets no answer, so it can't reach the kind 181 columns. The
// halftime column has no such condition.
int32_t IntroSpace(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out) { return g_intro.enabled ? Space<181>(o, a, out) : 0; }
int32_t EndSpace(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out) { return g_end.enabled ? Space<183>(o, a, out) : 0; }

// The field's address is a template argument, which works because the sequences are file-level
// objects. The value is read at the moment of the call.
template <const int32_t* Field> int32_t Int(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, *Field); }
template <const float* Field> int32_t Real(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFloat(out, *Field); }

constexpr auto Object = &DirValue_ObjectColumn;
constexpr DIRECTOR_COLUMN kEnd{0, 0, {}};

const std::array<DIRECTOR_COLUMN, 4> k184 = {Object(181, &IntroSpace), Object(182, &Space<182>), Object(183, &EndSpace), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k181 = {Object(1, &Int<&g_intro.state>), Object(0, &Real<&g_intro.time>),
                                             Object(1, &Int<&g_intro.spare>), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k182 = {Object(1, &Int<&g_halftime.state>), Object(0, &Real<&g_halftime.time>),
                                             Object(1, &Int<&g_halftime.skipped>), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k183 = {Object(1, &Int<&g_end.state>), Object(0, &Real<&g_end.time>),
                                             Object(1, &Int<&g_end.spare>), Object(1, &Int<&g_end.finals>), kEnd};

template <size_t N> DIRVALUE_KIND_ENTRY Entry(uint32_t kind, const std::array<DIRECTOR_COLUMN, N>& columns)
{
    // Keeps a pointer to the columns, so the arrays must live as long as the table. The count
    // leaves out the closing entry: k184 has four elements and reports three.
    return DIRVALUE_KIND_ENTRY{kind, {columns.data(), static_cast<uint32_t>(N - 1)}};
}

const DIRVALUE_KIND_ENTRY kKinds[] = {Entry(181, k181), Entry(182, k182), Entry(183, k183), Entry(184, k184)};

}  // namespace

// ---- Lifetime ----

void PresentationSequences_Init()
{
    // Enabled but in state 0: the intro is ready and doesn't run until Intro_Start.
    g_intro = INTRO_SEQUENCE{1, 0, 0.0f, 0};
    g_introOver = 0;
    g_halftime = HALFTIME_SEQUENCE{};
    g_end = GAME_END_SEQUENCE{};
    g_end.enabled = 1;
}

void PresentationSequences_Shutdown()
{
    // The resets below also clear the enabled flags, so later intro and end-of-game calls do
    // nothing until the next Init.
    Presentation_ClearFeaturedMatchup();
    g_intro = INTRO_SEQUENCE{};
    g_introOver = 0;
    g_halftime = HALFTIME_SEQUENCE{};
    g_end = GAME_END_SEQUENCE{};
}

void PresentationSequences_Update(float dt)
{
    IntroUpdate(dt);
    HalftimeUpdate(dt);
    EndUpdate(dt);
}

// ---- Intro ----

void Intro_SetState(uint32_t state)
{
    if (!g_intro.enabled) return;
    g_intro.time = 0.0f;
    g_intro.state = static_cast<int32_t>(state);
    // States 1 and 2 leave the flag alone; from 3 on, or when stopped, the intro counts as over.
    if (state == 0 || state >= 3) g_introOver = 1;
    if (state == 0) return;
    Post(SEQUENCE_EVENT_INTRO);
    // State 5 queues its event like the others and then drops to 0, so Intro_IsRunning answers 0
    // as soon as this call returns.
    if (state == 5) g_intro.state = 0;
}

void Intro_Start()
{
    if (!g_intro.enabled) return;
    GameMode_AnnouncerRequestSideline();
    Overlay_RequestSet("opening_intro");
    g_intro.state = 1;
    g_intro.time = 0.0f;
    // Must be cleared on a restart, or Overlay_IntroSkipTest would refuse and
    // Presentation_IntroFinished would still report the previous run.
    g_introOver = 0;
    Post(SEQUENCE_EVENT_INTRO);
}

int32_t Intro_IsRunning() { return g_intro.enabled && g_intro.state != 0 ? 1 : 0; }

void Intro_Stop()
{
    if (!g_intro.enabled) return;
    g_intro.state = 0;
    g_intro.time = 0.0f;
    g_introOver = 1;
}

int32_t Presentation_IntroFinished() { return g_introOver; }

// True only in states 1 and 2, since reaching state 3 sets the flag.
int32_t Overlay_IntroSkipTest() { return Intro_IsRunning() && !g_introOver ? 1 : 0; }

// ---- Halftime ----

void Halftime_SetState(uint32_t state)
{
    g_halftime.state = static_cast<int32_t>(state);
    g_halftime.time = 0.0f;
    Post(SEQUENCE_EVENT_HALFTIME);
}

void Halftime_Start()
{
    // The snapshot is filled before state 1 queues its event.
    GameMode_HalftimeSnapshotFill();
    g_halftime.skipped = 0;
    Halftime_SetState(1);
}

int32_t Halftime_IsRunning() { return g_halftime.state != 0 ? 1 : 0; }
// State 5 counts as finished and as running at once; Presentation_Blocker uses this to let go
// before the sequence has ended.
int32_t Halftime_IsFinished() { return g_halftime.state == 5 ? 1 : 0; }
float Halftime_GetTime() { return g_halftime.time; }

void Halftime_End()
{
    g_halftime.time = 0.0f;
    g_halftime.state = 0;
    Post(SEQUENCE_EVENT_HALFTIME);
    Post(SEQUENCE_EVENT_HALFTIME_OVER);
}

int32_t Halftime_Skip()
{
    const int32_t s = g_halftime.state;
    const float t = g_halftime.time;
    // State 1 needs 4 seconds and state 3 needs 2, while 4 and 5 can be skipped at once. State 2
    // can't be skipped.
    const bool allowed = (s == 1 && t >= 4.0f) || (s == 3 && t >= 2.0f) || s == 4 || s == 5;
    if (!allowed || Halftime_IsSequenceActive() || HighlightReel_IsActive()) return 0;
    // Only state 1 gets here, and it jumps over state 2 to 3. From 3 on, a skip ends the whole
    // break.
    if (s < 3) {
        Halftime_SetState(3);
        return 1;
    }
    // The break's end posts the closing event; the sequence does not post it twice.
    g_halftime.skipped = 1;
    g_halftime.time = 0.0f;
    // Cleared before PeriodBreak_End is called, so anything that call reaches already sees
    // halftime as not running.
    g_halftime.state = 0;
    Post(SEQUENCE_EVENT_HALFTIME);
    PeriodBreak_End();
    return 1;
}

// ---- End of game ----

void GameEnd_Start()
{
    if (!g_end.enabled || Drill_IsActive() || GameMode_ShootoutIsActive() || GameMode_DunkMoveIsActive()) return;
    const int32_t type = Game_GetGameType();
    // These types take the short path, with no finals check, celebration or post-game menu.
    if (type == 4 || type == 7 || type == 8) {
        EndSet(2);
        return;
    }
    g_end.finals = Bhv_GetGamePressure() == 2 ? 1 : 0;
    // Preparation starts here so that it has states 1 and 3 to become ready before
    // EndCelebrateOrMenu asks.
    if (g_end.finals) GameMode_FinalsPrepareCelebration();
    EndSet(1);
    g_end.sinceStart = 0.0f;
}

void GameEnd_SetState(uint32_t state)
{
    if (!g_end.enabled) return;
    g_end.state = static_cast<int32_t>(state);
    g_end.time = 0.0f;
    // State 0 stops the sequence silently: no entry action and no event.
    if (state == 0) return;
    if (state == 4) PostGameMenu_Open();
    if (state == 5) {
        PlayersSlowDown();
        GameMode_FinalsStartCelebration();
    }
    Post(SEQUENCE_EVENT_GAME_END);
}

int32_t GameEnd_IsRunning() { return g_end.enabled && g_end.state != 0 ? 1 : 0; }

int32_t Presentation_Blocker() { return (Halftime_IsRunning() && !Halftime_IsFinished()) || GameEnd_IsRunning() ? 1 : 0; }

int32_t Game_GetPresentationState() { return Intro_IsRunning() || Presentation_Blocker() ? 1 : 0; }

// Moves the sequence on early if the current state has lasted its minimum time, and answers 1 when
// it did. Button presses and EndUpdate's own time limits both come through here, so the minimums
// hold for both. States 0, 1, 4 and 8 can't be hurried.
int32_t GameEnd_Hurry()
{
    const float t = g_end.time;
    switch (g_end.state) {
        case 2:
        case 7:
            if (t < 1.0f) return 0;
            EndSet(8);
            return 1;
        case 3:
            // After 5 seconds this can still answer 0, when a finals celebration is not ready yet.
            return t >= 5.0f ? EndCelebrateOrMenu() : 0;
        case 5:
            if (t < 4.0f) return 0;
            GameEnd_SetState(6);
            return 1;
        case 6:
            if (t < 2.0f) return 0;
            GameEnd_SetState(7);
            return 1;
        default: return 0;
    }
}

const INTRO_SEQUENCE* Intro_Get() { return &g_intro; }
const HALFTIME_SEQUENCE* Halftime_Get() { return &g_halftime; }
const GAME_END_SEQUENCE* GameEnd_Get() { return &g_end; }

const DIRVALUE_KIND_ENTRY* Sequences_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
