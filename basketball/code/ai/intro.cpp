/*
 * Stages one team's introduction: its people are stood on a table of fixed slots, given group
 * animations from a script, and held by a behaviour state until a shared clock runs out.
 * Intro_Start does the setting up, resolving each slot to an actor through Intro_GetSlotActor, and
 * then pushes Intro_State. Intro_Update runs from that state for one actor at a time, yet the
 * clock, the flags and the two side words live in the single g_intro record. Whichever actor first
 * notices that the time is up therefore ends the introduction for everybody.
 */
#include "basketball/code/ai/intro.h"
#include "basketball/code/gametimer.h"

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/introanim.h"
#include "basketball/code/gamestate.h"

using namespace ceremony;

namespace {

constexpr uint32_t kKindPaired = 0x3F;

// clang-format off
constexpr INTRO_SLOT kSlots[INTRO_SLOTS] = {
    // x        z        facing
    {-91.44f,  121.92f, -16384},  // 0 the special-mode actor
    {-91.44f,  0.0f,    -16384},  // 1 the side's head coach
    {213.36f,  -213.36f, -5461},  // 2 the side's assistant
    {-60.96f,  -198.12f, -12743}, // 3..7 the five on the court
    {0.0f,     -118.87f, -14564},
    {60.96f,   -39.62f,  -16384},
    {30.48f,   39.62f,   -18204},
    {-30.48f,  118.87f,  -20025},
    {60.96f,   -237.74f, -10923}, // 8..14 the bench
    {121.92f,  -158.5f,  -12743},
    {182.88f,  -79.25f,  -14564},
    {182.88f,  0.0f,     -16384},
    {152.4f,   79.25f,   -18204},
    {121.92f,  158.5f,   -20025},
    {91.44f,   237.74f,  -21845},
};
// clang-format on
static_assert(sizeof(kSlots) / sizeof(kSlots[0]) == INTRO_SLOTS);

// Placeholder scripts until authored ones exist: the home side's two, then the away side's two;
// each entry plays group animation (first value) at a start offset in tenths (second) on a slot.
constexpr INTRO_SCRIPT_ENTRY kHomeStarters[] = {{3, {1, 0}}, {4, {1, 2}}, {5, {1, 4}}, {6, {1, 6}}, {7, {1, 8}}};
constexpr INTRO_SCRIPT_ENTRY kHomeStaff[] = {{1, {2, 0}}, {2, {2, 5}}};
constexpr INTRO_SCRIPT_ENTRY kAwayStarters[] = {{3, {3, 0}}, {4, {3, 2}}, {5, {3, 4}}, {6, {3, 6}}, {7, {3, 8}}};
constexpr INTRO_SCRIPT_ENTRY kAwayStaff[] = {{1, {4, 0}}, {2, {4, 5}}};
// Indexed as 2 * side + part, so home uses 0 and 1, away 2 and 3; Intro_Start relies on this
// order.
constexpr INTRO_SCRIPT kScripts[INTRO_SCRIPTS] = {{5, kHomeStarters}, {2, kHomeStaff}, {5, kAwayStarters}, {2, kAwayStaff}};
static_assert(sizeof(kScripts) / sizeof(kScripts[0]) == INTRO_SCRIPTS);

// running and finished are 0, 0 when idle, 1, 0 during an introduction and 0, 1 once its time has
// run out.
struct INTRO_RECORD {
    int32_t running;
    int32_t finished;
    float endTime;
    int32_t words[2];  // home, away
};
INTRO_RECORD g_intro;

// A null team, or a side index other than 1, counts as home.
int32_t SideOf(const TEAM_AI_RECORD* team) { return team != nullptr && team->sideIndex == 1 ? 1 : 0; }

// n is zero-based and counts only the given team's actors, as the list may mix both sides.
COURT_ACTOR* NthOf(COURT_ACTOR* list, int32_t n, TEAM_AI_RECORD* team)
{
    for (COURT_ACTOR* a = list; a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->team != team) continue;
        if (n-- == 0) return a;
    }
    return nullptr;
}

// The nth of a side list who is a rostered player (a seat with nobody on it counts for nothing).
COURT_ACTOR* NthSameSide(COURT_ACTOR* list, int32_t n)
{
    for (COURT_ACTOR* a = list; a != nullptr; a = Actor_NextSameSide(a)) {
        // Skipped seats don't use up n, so the players close up: with the second of five seats
        // empty, n = 1 gives the third seat's player.
        if (Actor_GetRosterPlayer(a) == nullptr) continue;
        if (n-- == 0) return a;
    }
    return nullptr;
}

// Acts only on an actor in a paired move, whose lock has to be let go before he is stood.
void StandDown(COURT_ACTOR* a)
{
    if (MoveKind(a) == kKindPaired) {
        ReleaseLock(a);
        Mvs_StandActor(a);
    }
}

}  // namespace

// The address doubles as the state's identity: Intro_Start pushes it and Intro_HasState searches
// for it.
const BHV_STATE Intro_State = {Intro_Update, nullptr, 0, &Intro_State};

const INTRO_SLOT* Intro_GetSlot(int32_t slot) { return slot >= 0 && slot < INTRO_SLOTS ? &kSlots[slot] : nullptr; }
const INTRO_SCRIPT* Intro_GetScript(int32_t index) { return index >= 0 && index < INTRO_SCRIPTS ? &kScripts[index] : nullptr; }

// Null means nobody fills the slot, which callers must expect: a short bench leaves its last slots
// empty.
COURT_ACTOR* Intro_GetSlotActor(int32_t slot, TEAM_AI_RECORD* team)
{
    if (team == nullptr || slot < 0 || slot >= INTRO_SLOTS) return nullptr;
    // No special-mode actor takes part in a league game's introduction.
    if (slot == 0) return nullptr;
    if (slot == 1) return NthOf(Actor_GetHeadCoachList(), 0, team);
    if (slot == 2) return NthOf(Actor_GetAssistantList(), 0, team);
    if (slot < INTRO_FIRST_BENCH_SLOT) return NthSameSide(team->onCourt, slot - INTRO_FIRST_COURT_SLOT);
    return NthSameSide(team->bench, slot - INTRO_FIRST_BENCH_SLOT);
}

void Intro_Start(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return;
    for (int32_t slot = INTRO_SLOTS - 1; slot >= 0; --slot) {
        COURT_ACTOR* a = Intro_GetSlotActor(slot, team);
        if (a == nullptr) continue;
        StandDown(a);
        Bhv_ClearAll(a);
        Mvs_StandActor(a);
        float x = kSlots[slot].x, z = kSlots[slot].z;
        // Players and the assistant get a random offset on each axis, the head coach stands
        // exactly on his mark. Slot 3, for one, lands with x between -60.96 and -45.72.
        if (slot >= 2) {
            x += Range(0.0f, 15.24f);
            z += Range(0.0f, 15.24f);
        }
        Motion_PlaceActor(a, 0, x, z);
        Anm_SetActorFacing(a, static_cast<ANGLE16>(kSlots[slot].facing));
        Intro_CapSpeed(a);
    }
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // Actors without a team are left as they are; only the other side gets the flag, which
        // also keeps it out of the state push below.
        if (a->team == nullptr || a->team == team) continue;
        a->flags |= 0x1u;
        Actor_NotePlaceWritten();
        StandDown(a);
        Mvs_StandActor(a);
    }
    g_intro.words[1 - SideOf(team)] = INTRO_NOT_INTRODUCED;
    // For the away side (1) this runs scripts 2 and 3. An entry whose slot has no actor is passed
    // over.
    for (int32_t s = 2 * SideOf(team); s < 2 * SideOf(team) + 2; ++s) {
        const INTRO_SCRIPT& script = kScripts[s];
        for (int32_t i = 0; i < script.count; ++i) {
            const INTRO_SCRIPT_ENTRY& e = script.entries[i];
            if (COURT_ACTOR* a = Intro_GetSlotActor(e.slot, team)) Mvs_PlayIntroGroupAnimation(a, e.values[0], e.values[1]);
        }
    }
    // Comes after Bhv_ClearAll above, which would otherwise wipe the state again. Teamless actors
    // with behaviours receive it too.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if ((a->flags & 0x1u) == 0 && a->behaviours != nullptr) Bhv_Push(a, &Intro_State);
    g_intro.running = 1;
    g_intro.finished = 0;
    g_intro.endTime = Gameplay_GetTime() + INTRO_LENGTH;
}

int32_t Intro_StartForSpecialTeam()
{
    TEAM_AI_RECORD* team = Game_GetSpecialEventTeam();
    if (team == nullptr) return 0;
    Intro_Start(team);
    return 1;
}

int32_t Intro_Update(COURT_ACTOR* actor, int32_t*)
{
    StopStick(actor);
    Intro_CapSpeed(actor);
    Emotion_TryStartReaction(actor);
    // Clearing running makes this block fire once; the other actors' updates then skip it. It is
    // reached only through an actor carrying the state.
    if (g_intro.running != 0 && Gameplay_GetTime() > g_intro.endTime) {
        g_intro.words[0] = g_intro.words[1] = 0;
        g_intro.finished = 1;
        g_intro.running = 0;
    }
    return 0;
}

// Keeps both side words, so values set beforehand survive the reset.
void Intro_Init() { g_intro = INTRO_RECORD{0, 0, 0.0f, {g_intro.words[0], g_intro.words[1]}}; }

void Intro_Shutdown()
{
    // Must be tested before running is cleared below. Words set while no introduction is under way
    // outlast the shutdown.
    if (g_intro.running != 0) g_intro.words[0] = g_intro.words[1] = 0;
    g_intro.running = g_intro.finished = 0;
    g_intro.endTime = 0.0f;
}

int32_t Intro_IsFinished() { return g_intro.finished; }
int32_t Intro_IsUnderWay() { return g_intro.running; }
int32_t Intro_HasState(COURT_ACTOR* actor) { return FrameOn(actor, &Intro_State) != nullptr ? 1 : 0; }
void Intro_SetHomeWord(int32_t value) { g_intro.words[0] = value; }
void Intro_SetAwayWord(int32_t value) { g_intro.words[1] = value; }
int32_t Intro_GetHomeWord() { return g_intro.words[0]; }
int32_t Intro_GetAwayWord() { return g_intro.words[1]; }

// Applied at placement and again on every update; an actor without motion data is ignored.
void Intro_CapSpeed(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->motion != nullptr) actor->motion->rootMotion.upperLimit = INTRO_SPEED_CAP;
}

// Slot 2 is the assistant, so this returns him and not one of the bench players in slots 8 to 14.
COURT_ACTOR* Intro_GetHomeBenchActor() { return Intro_GetSlotActor(2, TeamAI_GetHomeRecord()); }
COURT_ACTOR* Intro_GetAwayBenchActor() { return Intro_GetSlotActor(2, TeamAI_GetAwayRecord()); }
