/*
 * Carries out the game-side commands of director scripts and keeps the little state they leave
 * behind. Commands write into one file-local record, and the GameDirector getters and the
 * stopwatch columns read it back. Stopwatches have a reset of their own, apart from
 * DirCmd_ResetState, and move only when Stopwatches_Advance is called. Hiding and showing walk the
 * game's actor and ball lists, and for on-court players they also switch the gameplay freeze.
 * Waiting commands return 1 while the wait goes on and 0 when it is over.
 */
#include "basketball/code/director/dircommands.h"

#include <array>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/director/dirvalue.h"
#include "basketball/code/director/featured.h"
#include "basketball/code/gamestate.h"
#include "common/code/director/sequence.h"
#include "common/code/online/inputsync.h"
#include "basketball/code/ai/stoppage.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/presentslots.h"
#include "core/random.h"
#include "basketball/code/director/subjects.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gamemodehooks.h"

namespace {

struct DIRCMD_STATE {
    float stopwatches[DIRECTOR_STOPWATCHES];
    uint32_t candidates[DIRCMD_CANDIDATES];
    int32_t candidateCount;
    int32_t lastPick;
    float waitCountdown;
    int32_t refereeRequest;
    int32_t postUpReported;
    int32_t valueA, valueB;
    int32_t storedSide;
    int32_t sideFlag;
};
// The stopwatches start at 0 here, which would read as just zeroed; Stopwatches_Reset moves them
// to their large start value. The side starts at -1 because 0 is a side a script can store.
DIRCMD_STATE g_cmd = {{}, {}, 0, 0, 0.0f, 0, 0, 0, 0, -1, 0};

// Far outside the court, whose zones end at x 775.4 and z 1432.56.
constexpr float kParkX = 14000.0f;
constexpr float kParkZ = 14000.0f;
constexpr uint32_t kSkipButton = 1u << 2;
constexpr int32_t kPhaseCommand83 = 15;
constexpr int32_t kSequenceGroup4 = 4;

template <typename F> void ForEach(COURT_ACTOR* first, F f)
{
    // The next actor is looked up after f has run, so f must not take the actor out of its list.
    for (COURT_ACTOR* a = first; a != nullptr; a = Actor_NextInKindList(a)) f(a);
}

bool StreetGame()
{
    const int32_t type = GameSettings_GetGameType();
    return type == 7 || type == 8;
}

template <int32_t N> float StopwatchColumn(const DIRECTOR_EVENT*) { return g_cmd.stopwatches[N]; }
template <int32_t N> DIRECTOR_COLUMN Watch()
{
    DIRECTOR_COLUMN c{DIRECTOR_KIND_FLOAT, DIRECTOR_CALL_EVENT_FLOAT, {}};
    c.getter.byEventFloat = &StopwatchColumn<N>;
    return c;
}
template <int32_t... N> std::array<DIRECTOR_COLUMN, sizeof...(N) + 1> Watches()
{
    // The last entry is the empty end marker. The table's count, DIRECTOR_STOPWATCHES, leaves it
    // out, so the list of numbers must hold exactly that many.
    return {Watch<N>()..., DIRECTOR_COLUMN{0, 0, {}}};
}
// Columns 18 to 20 read stopwatches 19, 20 and 18.
const auto kStopwatches = Watches<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 18>();
const DIRVALUE_KIND_ENTRY kKinds[] = {{32, {kStopwatches.data(), DIRECTOR_STOPWATCHES}}};

}  // namespace

void Stopwatches_Reset()
{
    // A stopwatch that no script has zeroed then reads as a very long time, so a test for
    // something recent fails on it.
    for (float& s : g_cmd.stopwatches) s = DIRECTOR_STOPWATCH_START;
}

void Stopwatches_Advance(float dt)
{
    for (float& s : g_cmd.stopwatches) s += dt;
}

float Stopwatch_Get(int32_t n) { return n >= 0 && n < DIRECTOR_STOPWATCHES ? g_cmd.stopwatches[n] : 0.0f; }

void DirCmd_ResetState()
{
    g_cmd.refereeRequest = 0;
    g_cmd.postUpReported = 0;
    g_cmd.valueA = 0;
    g_cmd.valueB = 0;
    g_cmd.candidateCount = 0;
    g_cmd.lastPick = 0;
    g_cmd.waitCountdown = 0.0f;
    g_cmd.storedSide = -1;
    g_cmd.sideFlag = 0;
    // The spotlight is kept outside g_cmd but is set by DirCmd_ShowPortrait, so it is cleared
    // together with the command state.
    Director_ResetSpotlight();
}

int32_t DirCmd_ReturnTwo() { return 2; }

void DirCmd_HidePlayers()
{
    ForEach(Actor_GetOnCourtPlayers(), [](COURT_ACTOR* a) {
        // Hidden players are also moved away, and DirCmd_ShowPlayers does not bring them back: it
        // only shows them and lifts the freeze. Their places have to come from another step.
        Motion_PlaceActor(a, 1, kParkX, kParkZ);
        Actor_Hide(a);
    });
    Game_SetFrozen(1);
}

void DirCmd_HideBench() { ForEach(Actor_GetBenchList(), Actor_Hide); }
void DirCmd_HideKind4() { ForEach(Actor_GetHeadCoachList(), Actor_Hide); }
void DirCmd_HideReferees() { ForEach(Actor_GetRefereeList(), Actor_Hide); }

void DirCmd_HideBalls()
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) Ball_SetHidden(b, 1);
}

void DirCmd_HideAll()
{
    DirCmd_HidePlayers();
    DirCmd_HideBench();
    DirCmd_HideKind4();
    DirCmd_HideReferees();
    DirCmd_HideBalls();
}

void DirCmd_ShowPlayers()
{
    ForEach(Actor_GetOnCourtPlayers(), Actor_Show);
    Game_SetFrozen(0);
}

void DirCmd_ShowBench()
{
    // Game types 7 and 8 keep the bench hidden, also when the call comes from DirCmd_ShowAll.
    // DirCmd_HideBench has no such test.
    if (StreetGame()) return;
    ForEach(Actor_GetBenchList(), Actor_Show);
}

void DirCmd_ShowKind4() { ForEach(Actor_GetHeadCoachList(), Actor_Show); }
void DirCmd_ShowReferees() { ForEach(Actor_GetRefereeList(), Actor_Show); }

void DirCmd_ShowBalls()
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) Ball_SetHidden(b, 0);
}

void DirCmd_ShowAll()
{
    DirCmd_ShowPlayers();
    DirCmd_ShowBench();
    DirCmd_ShowKind4();
    DirCmd_ShowReferees();
    DirCmd_ShowBalls();
}

// The players and officials take their places of the director's two formation tables.
void DirCmd_RegroupPlayers(DIRECTOR_BYTE flag) { Stoppage_Start(flag != 0 ? 1 : 0, 0); }

// Stays set until DirCmd_ResetState; reading it through GameDirector_IsRefereeCueRequested does
// not clear it.
void DirCmd_RequestRefereeCue() { g_cmd.refereeRequest = 1; }

int32_t DirCmd_WaitTeamsReady()
{
    int32_t waiting = 0;
    auto test = [&](COURT_ACTOR* a) {
        // One waiting actor, on court or on the bench, is enough to keep the command waiting.
        if (Bhv_IsWaitingToBeReady(a)) waiting = 1;
    };
    ForEach(Actor_GetOnCourtPlayers(), test);
    ForEach(Actor_GetBenchList(), test);
    return waiting;
}

void DirCmd_ShowPortrait(DIRECTOR_BYTE kind, DIRECTOR_BYTE player, DIRECTOR_BYTE flag, DIRECTOR_REAL chance)
{
    // The draw is made on every call, whatever comes of it. With a chance of 0.25, a draw of 0.3
    // shows nothing and a draw of 0.1 goes on.
    if (Rand_GlobalNextFloat() >= chance) return;
    GAME_PLAYER* p = Director_GetPlayerById(static_cast<int32_t>(player));
    // An unknown player still reaches the portrait call, with a null player, but leaves the
    // spotlight as it was.
    PresentSlots_ShowPortrait(static_cast<int32_t>(kind), p != nullptr ? &p->copy : nullptr, flag != 0 ? 1 : 0);
    if (p != nullptr) Director_SetSpotlightPlayer(&p->copy);
}

void DirCmd_AddCandidate(DIRECTOR_WORD number)
{
    // Numbers past the tenth are dropped. Repeats are kept, so a number added twice has two places
    // in the draw.
    if (g_cmd.candidateCount >= DIRCMD_CANDIDATES) return;
    g_cmd.candidates[g_cmd.candidateCount++] = number & 0xFFFFu;
}

void DirCmd_FreezeGameplay(DIRECTOR_WORD number) { Game_SetFrozen(number != 0 ? 1 : 0); }

// An empty list has nothing to pick from: the last pick stays as it was.
void DirCmd_PickCandidate()
{
    if (g_cmd.candidateCount <= 0) return;
    // Cut to 32 unsigned bits so that the remainder cannot be negative: a draw of 23 with 5
    // candidates picks index 3.
    const uint32_t draw = static_cast<uint32_t>(Rand_GlobalNext64());
    g_cmd.lastPick = static_cast<int32_t>(g_cmd.candidates[draw % static_cast<uint32_t>(g_cmd.candidateCount)]);
    // Emptied after the pick so the next group starts fresh; the pick itself stays readable until
    // another pick or a reset.
    g_cmd.candidateCount = 0;
}

int32_t DirCmd_WaitOrButton()
{
    g_cmd.waitCountdown = DIRCMD_WAIT_SECONDS;
    return 1;
}

int32_t DirCmd_WaitOrButtonContinue()
{
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        // Any connected pad can end the wait, and it does so before the countdown is touched.
        if (InputSync_IsPadConnected(slot, 0) && (InputSync_GetPressedButtons(slot, 0) & kSkipButton) != 0) return 0;
    }
    // DirCmd_WaitOrButton must have set the countdown first. At 0.5 seconds a step, the 10 seconds
    // run out on the twentieth call, which returns 0.
    g_cmd.waitCountdown -= Director_GetStepTime();
    return g_cmd.waitCountdown > 0.0f ? 1 : 0;
}

void DirCmd_ZeroStopwatch(DIRECTOR_BYTE n)
{
    // Numbers here are stopwatch numbers, not columns of kind 32: zeroing stopwatch 18 shows up in
    // column 20. A number out of range does nothing.
    if (n < static_cast<uint32_t>(DIRECTOR_STOPWATCHES)) g_cmd.stopwatches[n] = 0.0f;
}

void DirCmd_ClearSide()
{
    g_cmd.storedSide = -1;
    g_cmd.sideFlag = 0;
}

// The mask keeps the side within 0 to 255, so a script cannot store the -1 that means none;
// DirCmd_ClearSide does that. The side flag is left alone.
void DirCmd_SetSide(DIRECTOR_BYTE side) { g_cmd.storedSide = static_cast<int32_t>(side & 0xFFu); }
void DirCmd_MarkSide() { g_cmd.sideFlag = 1; }
void DirCmd_SetValueA(DIRECTOR_WORD number) { g_cmd.valueA = static_cast<int32_t>(number & 0xFFFFu); }
void DirCmd_SetValueB(DIRECTOR_WORD number) { g_cmd.valueB = static_cast<int32_t>(number & 0xFFFFu); }

void DirCmd_RunActorHandler(DIRECTOR_WORD handler)
{
    const SPECIAL_ACTOR_HANDLER fn = GameMode_SpecialActorHandler(handler);
    if (fn == nullptr) return;
    // As in ForEach, the next actor is fetched after the handler returns, so a handler must leave
    // the current actor linked.
    for (COURT_ACTOR* a = GameMode_SpecialActorList(); a != nullptr; a = GameMode_SpecialActorNext(a)) fn(a);
}

int32_t DirCmd_IsPhase15() { return Game_GetPhase() == kPhaseCommand83 ? 1 : 0; }
void DirCmd_Nothing() {}

int32_t GameDirector_GetLastPick() { return g_cmd.lastPick; }
int32_t GameDirector_GetCandidateCount() { return g_cmd.candidateCount; }
int32_t GameDirector_GetStoredSide() { return g_cmd.storedSide; }
int32_t GameDirector_GetSideFlag() { return g_cmd.sideFlag; }
int32_t GameDirector_GetValueA() { return g_cmd.valueA; }
int32_t GameDirector_GetValueB() { return g_cmd.valueB; }
void GameDirector_SetPostUpReported(int32_t flag) { g_cmd.postUpReported = flag; }
int32_t GameDirector_IsPostUpReported() { return g_cmd.postUpReported; }
int32_t GameDirector_IsRefereeCueRequested() { return g_cmd.refereeRequest; }
int32_t GameDirector_IsGroup4Busy() { return Director_IsGroupBusy(kSequenceGroup4); }
void GameDirector_FrameHook() {}

const DIRVALUE_KIND_ENTRY* Stopwatches_GetKindTables(uint32_t* count)
{
    *count = 1;
    return kKinds;
}
