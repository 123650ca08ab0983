/*
 * Runs a drill challenge from its introduction to its result scene, through hooks that
 * ChallengeRun_InstallDefaults hands to the drill framework. The run lives in one static record,
 * g_run, holding the clock, the attempt flag and the scoring gate, while the DrillChal_ functions
 * keep the numbered state and the results. Setup prepares the actors and a paused clock and opens
 * the scoring gate; Update then acts on the state, starting the attempt, ending it and recording
 * its result. The ball hooks ask ChallengeRun_IsScoringOff before passing an event to the progress
 * record. The clock is linked into the timer tree from inside g_run, so it has to be unlinked
 * before that record is wiped.
 */
#include "basketball/code/presentslots.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/gameplaycamera.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/content/fade.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/challengeroles.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/drill_chal_local.h"
#include "basketball/code/ai/drill_local.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/volume.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/teamgame.h"
#include "common/code/camera/cameramen.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/loading.h"
#include "core/gameheap.h"
#include "core/lib.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gamemodehooks.h"
#include "host/os/os.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// Marks an actor who takes no part: NthOf passes over him when roles are looked up, and
// ChallengeRun_Update parks him at kFarOff.
constexpr uint32_t kExcludedFlag = 0x1u;
// A mode bit of the control record: the behaviours steer the player even with a pad bound to him.
constexpr uint32_t kComputerControlled = 0x800u;
// Compared with the top byte of a move's kind word, see MoveKind.
constexpr uint32_t kStandingKind = 0x46u;
constexpr float kFarOff = 14000.0f;
// Distance at which a defender no longer contests a shot. It also stands in when no user defends,
// so that case falls into the uncontested class.
constexpr float kContestFar = 213.36f;
constexpr float kAttemptEndDelay = 0.75f;
constexpr float kResultSpotZ = 853.44f;
constexpr float kResultFade = 0.5f;
// Upper bound on the steps of an actor walk, so that a damaged or circular list still ends.
constexpr int32_t kGuard = 512;

CHALLENGE_RUN g_run;
// The ball of the last caught lob: its miss scores nothing.
const BALL_RECORD* g_lobBall;
int32_t g_markersDrawn;
ZQSTATICCONTEXT& Context()
{
    // Constructed on first use and kept until the program ends, so the address given to the loader
    // stays valid.
    static ZQSTATICCONTEXT context;
    return context;
}

CHALLENGE_SESSION* Session() { return DrillChal_GetSession(); }
int32_t Mode() { return DrillChal_GetMode(); }
int32_t State() { return DrillChal_GetState(); }
bool AllDone() { return DrillChal_AreAllDone() != 0; }
bool Courses(int32_t type) { return type == CHALLENGE_LINE_COURSE || type == CHALLENGE_DRIBBLE_COURSE; }

// Visits the players of both teams, excluded ones too. The next link is read after the callback
// returns, so the callback must not remove or free the actor it is given.
template <typename FN> void EachActor(FN fn)
{
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < kGuard; a = a->nextActor, ++guard)
        if (a->kind == ACTOR_KIND_PLAYER) fn(a);
}

bool Excluded(const COURT_ACTOR* a) { return (a->flags & kExcludedFlag) != 0; }

// The n-th player of the team that takes part (skipping the excluded and one given player).
COURT_ACTOR* NthOf(TEAM_AI_RECORD* team, int32_t n, const COURT_ACTOR* skip)
{
    // n counts from zero over those who qualify. With A as the skipped player, B excluded, then C
    // and D, n = 0 gives C, n = 1 gives D and n = 2 gives null. The walk stops after 16 players.
    if (team == nullptr) return nullptr;
    int32_t guard = 0;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr && guard < 16; p = Actor_NextSameSide(p), ++guard) {
        if (p == skip || Excluded(p)) continue;
        if (n-- == 0) return p;
    }
    return nullptr;
}

// Returns only the top byte of the kind word, so 0x46000012 reads as 0x46. An actor without a
// current move gives -1, which matches no kind.
int32_t MoveKind(const COURT_ACTOR* a)
{
    const MOVE_STATE* ms = a->moveState;
    return ms != nullptr && ms->current != nullptr ? static_cast<int32_t>(ms->current->kind >> 24) : -1;
}
bool Busy(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
// A nonzero recent mark counts as settled even when the current move is not the standing one;
// callers use this to avoid restarting the stand on every update.
bool Settled(COURT_ACTOR* a)
{
    return MoveKind(a) == static_cast<int32_t>(kStandingKind) || (a->moveState != nullptr && Mvs_GetRecentMark(a->moveState) != 0);
}

void Stand(COURT_ACTOR* a)
{
    // The ball has to leave his hands first, or he would still be its holder while the standing
    // move replaces the one that was handling it.
    BALL_RECORD* ball = chal::GameBall();
    if (ball != nullptr && ball->holder == a) Ball_Release(ball, BALL_STATE_DROPPED);
    Mvs_StandActor(a);
}

void ClearInputs(CONTROL_RECORD* c)
{
    // Leaves the flags and the controller index alone. ChallengeRun_SetupControl relies on that:
    // it sets the computer bit before calling this.
    if (c == nullptr) return;
    c->desiredSpeed = 0.0f;
    c->desiredHeading = 0;
    c->stateBits = 0;
    c->requestedMove = 0;
    c->commandArgument = 0;
    c->target = nullptr;
}

void GiveHomeTheBall()
{
    GAME_STATE* g = Game_GetState();
    if (g == nullptr) return;
    // The sides are set before the ball is attached, so the home team is already on offence when
    // its player becomes the holder. Without a game state the ball is not handed over either.
    g->offence = chal::Home();
    g->defence = chal::Away();
    if (COURT_ACTOR* p = ChallengeRun_GetPlayer()) ChallengeRun_GiveBall(p);
}

void RestartPlay() { Game_RequestEndDelay(1, 0.0f); }

void SetHomeDirection(int32_t d)
{
    TEAM_AI_RECORD* home = chal::Home();
    if (home != nullptr && home->gameState != nullptr) home->gameState->attackDirection = d;
}

void GiveControl()
{
    COURT_ACTOR* player = ChallengeRun_GetPlayer();
    if (player == nullptr) return;
    // A negative index means this participant has no pad, and the present bindings then stay as
    // they are.
    const int32_t c = DrillChal_GetParticipantController(Session(), DrillChal_GetParticipant());
    if (c < 0) return;
    COURT_ACTOR* holder = Ctrl_FindPlayerByController(c);
    if (holder == player) return;
    // With the pad bound to nobody, the other players lose theirs before it goes to the challenge
    // player. If someone else holds it the two swap, so that player's binding is exchanged and not
    // dropped.
    if (holder == nullptr) {
        EachActor([&](COURT_ACTOR* a) {
            if (a != player) Ctrl_AssignController(a, -1);
        });
        Ctrl_AssignController(player, c);
    } else {
        Ctrl_SwapUserControl(holder, player);
    }
}

// Either bit counts, since a timer can be halted by itself or through a timer above it in the
// tree.
bool ClockPaused() { return (g_run.clock.flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) != 0; }

// The level the result-scene reaction plays.
int32_t ReactionLevel(int32_t outcome)
{
    // Mode 0 takes the level the last result earned. In the other modes outcome 1 gives 0, and
    // mode 2 keeps 3 for the last round: in round 0 of 3, 1 < 3 gives 2, while in round 2, 3 < 3
    // fails and gives 3.
    const int32_t mode = Mode();
    if (mode == 0) return DrillChal_GetLevel(chal::Type(), DrillChal_GetLastResult());
    if (outcome == 1) return 0;
    if (mode == 1 || mode == 3) return 3;
    if (mode == 2) {
        const CHALLENGE_ROUNDS* r = DrillChal_GetRoundsRecord();
        return r != nullptr && r->currentRound + 1 < r->roundCount ? 2 : 3;
    }
    return 0;
}

}  // namespace

// ---- Shared helpers ----

namespace chal {

float PosX(const COURT_ACTOR* a) { return a != nullptr ? Actor_GetPosX(a) : 0.0f; }
float PosZ(const COURT_ACTOR* a) { return a != nullptr ? Actor_GetPosZ(a) : 0.0f; }
// Measured on the floor, in x and z only. A null actor counts as standing at the origin, so check
// for null first where that distance would mislead.
float Distance(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    const float dx = PosX(a) - PosX(b), dz = PosZ(a) - PosZ(b);
    return std::sqrt(dx * dx + dz * dz);
}
CONTROL_RECORD* Control(COURT_ACTOR* a) { return a != nullptr ? a->control : nullptr; }
BALL_RECORD* GameBall() { return Ball_GetGameBall(); }
bool HoldsBall(const COURT_ACTOR* a)
{
    const BALL_RECORD* b = GameBall();
    return a != nullptr && b != nullptr && b->holder == a;
}
bool BallInFlight()
{
    const BALL_RECORD* b = GameBall();
    return b != nullptr && b->state == BALL_STATE_SHOT;
}
TEAM_AI_RECORD* Home() { return TeamAI_GetHomeRecord(); }
TEAM_AI_RECORD* Away() { return TeamAI_GetAwayRecord(); }

void ReverseDirection()
{
    // Anything other than 1 turns into 1. The home team and the camera get the same value, because
    // they must agree on which way play runs.
    const int32_t d = Camera_GetPlayDirection() == 1 ? -1 : 1;
    SetHomeDirection(d);
    Camera_SetPlayDirection(d);
}

MATRIX4 Placed(float sx, float sy, float sz, float tx, float ty, float tz, ANGLE16 turn)
{
    MATRIX4 m{};
    Math_MatRotationY(&m, turn);
    // Scaling whole rows applies the scale along the model's own axes before the turn; the
    // translation in the last row is not scaled. With no turn, sx = 2 and tx = 5, the point x = 1
    // lands at 7.
    const float s[3] = {sx, sy, sz};
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c) m.m[r][c] *= s[r];
    m.m[3][0] = tx;
    m.m[3][1] = ty;
    m.m[3][2] = tz;
    m.m[3][3] = 1.0f;
    return m;
}

void LoadArchive(const char16_t* file)
{
    Loading_LoadStaticContext(Loading_GetManager(), &Context(), CHALLENGE_PACKAGE, file, nullptr, nullptr, nullptr, nullptr,
                              nullptr, u"basketball/code/ai/drill_chal", __LINE__);
}

// Goes by the package key that LoadArchive also passes, so the caller need not remember which file
// was loaded.
void UnloadArchive() { Loading_UnloadByName(Loading_GetManager(), nullptr, CHALLENGE_PACKAGE, nullptr); }

int32_t CreateMarkers(const char16_t* archive, NAME_HASH name, MODEL_INSTANCE** out, int32_t count, bool clearState3)
{
    // Cleared first, so that when the model is missing the array holds only nulls and FreeMarkers
    // has nothing to release.
    for (int32_t i = 0; i < count; ++i) out[i] = nullptr;
    MODEL_INSTANCE* model = Challenge_FindModel(archive, name);
    if (model == nullptr) return 0;
    // Done on the source model before the set is made from it.
    if (clearState3) Challenge_ClearRenderState3(model);
    const MODEL_SET_DESC desc{count, RESOURCE_TYPE_SCNE, 16, MODEL_SET_ALL_NEW, INSTANCE_MATERIALS | INSTANCE_CHANNELS};
    if (ModelSet_Create(name, out, &desc) == 0) {
        Os_DebugOutput("drill challenge: no room for the marker copies; the markers are left out\n");
        return 0;
    }
    return 1;
}

void FreeMarkers(MODEL_INSTANCE** markers, int32_t count)
{
    // The last entry tells whether a set exists. Pass the count given to CreateMarkers, which must
    // be at least 1. The entries are nulled afterwards, so a second call releases nothing.
    if (markers[count - 1] != nullptr) ModelSet_Release(markers, count, 0);
    for (int32_t i = 0; i < count; ++i) markers[i] = nullptr;
}

}  // namespace chal

// ---- The run state ----

namespace {

int32_t g_userSlot = -1;  // the challenge player's slot, chosen once a run

}  // namespace

void ChallengeRun_Init()
{
    // Repeated calls during a run change nothing. ChallengeRun_End wipes this flag along with the
    // record, which lets the next run initialise again.
    if (g_run.initialised) return;
    // The clock may still hang in the timer tree from a run that never ended.
    if ((g_run.clock.flags & GAME_TIMER_VALID) != 0 && g_run.clockExists) Timer_Unlink(&g_run.clock);
    g_run = CHALLENGE_RUN{};
    g_run.initialised = 1;
    g_userSlot = -1;
}

int32_t ChallengeSetup_GetUserSlot()
{
    // Kept for the whole run, so the challenge place does not move when control later passes to
    // another player.
    if (g_userSlot >= 0) return g_userSlot;
    // The challenge player is the home player the first user controls when the run starts; the
    // first home player when nobody does (the demonstration).
    int32_t slot = 0;
    const TEAM_AI_RECORD* home = chal::Home();
    for (COURT_ACTOR* a = home != nullptr ? home->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
        // Team numbers count from 1 and slots from 0, so number 3 becomes slot 2. Numbers outside
        // the user slots are passed over even when a pad is bound.
        const int32_t id = Actor_GetTeamNumber(a);
        if (a->control != nullptr && a->control->controllerIndex >= 0 && id >= 1 && id <= CHALLENGE_USER_SLOTS) {
            slot = id - 1;
            break;
        }
    }
    g_userSlot = slot;
    return slot;
}

CHALLENGE_RUN* ChallengeRun_Get() { return &g_run; }

void DrillChal_MarkTwoPlayerMode(CHALLENGE_RUN* run)
{
    if (run == nullptr) return;
    const bool two = DrillChal_GetSession()->mode == 3 && DrillChal_GetParticipantCount() == 2;
    // Written both ways, so the bit does not linger when a later restart finds another mode or
    // number of participants.
    run->options = two ? (run->options | CHALLENGE_OPTION_TWO_PLAYER) : (run->options & ~CHALLENGE_OPTION_TWO_PLAYER);
}

void ChallengeRun_InstallDefaults()
{
    Drill_SetTimeLeft(ChallengeRun_GetClockValue);
    Drill_SetSetup(ChallengeRun_Setup);
    Drill_SetStopPlay(ChallengeRun_StopPlay);
    Drill_SetIsOver(ChallengeRun_IsOver);
    Drill_SetBallReleased(ChallengeRun_OnBallReleased);
    Drill_SetShotMade(ChallengeRun_OnShotMade);
    Drill_SetShotMissed(ChallengeRun_OnShotMissed);
    Drill_SetBallWon(ChallengeRun_OnBallWon);
    Drill_SetLobCaught(ChallengeRun_OnLobCaught);
    Drill_SetBallTouched(ChallengeRun_OnBallTouched);
    Drill_SetEnd(ChallengeRun_End);
    Drill_SetUpdate(ChallengeRun_Update);
    Drill_SetResetPlay(ChallengeRun_OnResetPlay);
    Drill_SetRestart(ChallengeRun_Restart);
}

// Role 0 is the challenge player, found by team number. The other roles are found by position in
// the on-court list among those not excluded, so they can shift when the line-up or the exclusions
// change, and are null when too few players take part.
COURT_ACTOR* ChallengeRole_Get(int32_t type, int32_t role)
{
    if (type < 0 || type >= CHALLENGE_TYPE_COUNT || role < 0 || role >= CHALLENGE_ROLES) return nullptr;
    if (type == CHALLENGE_INVALID) return nullptr;
    TEAM_AI_RECORD* home = chal::Home();
    COURT_ACTOR* player = TeamAI_FindPlayerById(home, ChallengeSetup_GetUserSlot() + 1);
    if (role == 0) return player;
    if (player == nullptr) return nullptr;
    // Sides follow the team the player is actually on, with the home record only as a fallback.
    TEAM_AI_RECORD* own = player->team != nullptr ? player->team : home;
    TEAM_AI_RECORD* other = own != nullptr ? own->opponent : nullptr;
    auto mate = [&](int32_t n) { return NthOf(own, n, player); };
    auto opponent = [&](int32_t n) { return NthOf(other, n, nullptr); };
    switch (type) {
    case CHALLENGE_PASSING: return role == 6 ? opponent(0) : role == 7 ? mate(0) : nullptr;
    case CHALLENGE_FREE_THROW: return role == 9 ? opponent(0) : nullptr;
    case CHALLENGE_MEDIUM_RANGE: return role == 9 ? mate(0) : nullptr;
    case CHALLENGE_THREE_POINTER: return role == 10 ? mate(0) : role == 11 ? mate(1) : nullptr;
    case CHALLENGE_POST_OFFENSE: return role == 1 ? mate(0) : role == 6 ? opponent(0) : nullptr;
    // No player is skipped for role 2, so it can be the challenge player himself if he comes first
    // in the list.
    case CHALLENGE_GRAB_REBOUND: return role == 2 ? NthOf(own, 0, nullptr) : role == 6 ? opponent(0) : nullptr;
    // The order is not straight: role 7 is the third opponent and role 8 the second.
    case CHALLENGE_STEAL: return role == 2 ? opponent(0) : role == 7 ? opponent(2) : role == 8 ? opponent(1) : nullptr;
    case CHALLENGE_CHALLENGE_SHOT: return role >= 2 && role <= 5 ? opponent(role - 2) : nullptr;
    case CHALLENGE_DENY_POSITION: return role == 2 ? opponent(0) : nullptr;
    case CHALLENGE_POST_DEFENSE: return role == 1 ? opponent(0) : role == 2 ? opponent(1) : nullptr;
    default: return nullptr;
    }
}

COURT_ACTOR* ChallengeRun_GetPlayer() { return ChallengeRole_Get(chal::Type(), 0); }

void ChallengeRun_GiveBall(COURT_ACTOR* player)
{
    BALL_RECORD* ball = chal::GameBall();
    // Leaving early when he already holds the ball avoids a needless drop and pick-up in the
    // middle of his move.
    if (ball == nullptr || player == nullptr || ball->holder == player) return;
    Ball_Release(ball, BALL_STATE_DROPPED);
    Ball_AttachToPlayer(ball, player);
}

int32_t ChallengeRun_IsComputerTurn()
{
    // In mode 1 participant 0 is played by the computer. State 0 and a pending advance request
    // count as computer turns in every mode.
    const bool demo = Mode() == 1 && DrillChal_GetParticipant() == 0;
    return demo || DrillChal_GetAdvanceRequest() != 0 || State() == 0 ? 1 : 0;
}

void ChallengeRun_SetupControl(COURT_ACTOR* player, int32_t type, intptr_t extra)
{
    CONTROL_RECORD* c = chal::Control(player);
    if (c == nullptr) return;
    if (ChallengeRun_IsComputerTurn()) {
        c->flags |= kComputerControlled;
        ClearInputs(c);
        // For free throws only the flag and the cleared inputs are set up; no demonstration
        // behaviour is started.
        if (type == CHALLENGE_FREE_THROW) return;
        if (type == CHALLENGE_DENY_POSITION) {
            // Static because its address is passed on as an integer and has to outlive this call.
            // There is a single copy, overwritten by each deny position setup, and it replaces
            // whatever the caller gave as extra.
            static VECTOR4 spot;
            Progress_GetDenySpot(chal::Progress(), &spot);
            extra = reinterpret_cast<intptr_t>(&spot);
        }
        ChallengeBhv_StartDemonstration(player, type, extra);
        return;
    }
    c->flags &= ~kComputerControlled;
    // In mode 2 the participants take turns in the same place, so the pad of the one whose turn it
    // is gets bound here.
    if (Mode() == 2) Ctrl_AssignController(player, DrillChal_GetParticipantController(Session(), DrillChal_GetParticipant()));
}

// The suspension and the restart flag overrule every state. In state 2 scoring follows
// attemptRunning, states 1 and 4 never score, and in state 0 a course scores only once Setup has
// marked the demonstration. Other states leave scoring on.
int32_t ChallengeRun_IsScoringOff()
{
    if (g_run.scoringSuspended || g_run.restartInProgress) return 1;
    const int32_t s = State();
    if (s == 2) return g_run.attemptRunning ? 0 : 1;
    if (s == 1 || s == 4) return 1;
    if (s == 0 && Courses(chal::Type()) && !g_run.demonstration) return 1;
    return 0;
}

void ChallengeRun_SetOptions(uint32_t bits) { g_run.options |= bits; }
// All the bits asked for have to be set: with only bit 1 set, a test for bits 1 and 2 together
// gives 0.
int32_t ChallengeRun_TestOptions(uint32_t bits) { return (g_run.options & bits) == bits ? 1 : 0; }
void ChallengeRun_SuspendScoring() { g_run.scoringSuspended = 1; }
void ChallengeRun_AfterScore()
{
    // With the one-score option the first scored event closes the gate, and it stays closed until
    // ChallengeRun_Setup opens it for the next play.
    if (ChallengeRun_TestOptions(CHALLENGE_OPTION_ONE_SCORE)) ChallengeRun_SuspendScoring();
}

// ---- The clock ----

float ChallengeRun_GetClockValue() { return g_run.clockExists ? g_run.clock.time : 0.0f; }

void ChallengeRun_StartClock(uint32_t flags, float seconds)
{
    // The direction flags count only when the clock is created. On an existing clock only the time
    // changes, and it keeps its direction and its paused state; use ChallengeRun_StopClock first
    // to change direction.
    if (!g_run.clockExists) {
        Timer_Init(&g_run.clock);
        if ((flags & CHALLENGE_CLOCK_UP) != 0) g_run.clock.flags |= GAME_TIMER_COUNTS_UP;
        if ((flags & CHALLENGE_CLOCK_DOWN) != 0) g_run.clock.flags &= ~GAME_TIMER_COUNTS_UP;
        Timer_LinkInto(&g_run.clock, nullptr);
        g_run.clockExists = 1;
    }
    g_run.clock.time = seconds;
}

void ChallengeRun_SetClockValue(float seconds)
{
    if (g_run.clockExists) g_run.clock.time = seconds;
}
void ChallengeRun_PauseClock()
{
    if (g_run.clockExists) Timer_Pause(&g_run.clock);
}
void ChallengeRun_ResumeClock()
{
    if (g_run.clockExists) Timer_Resume(&g_run.clock);
}
int32_t ChallengeRun_IsClockRunning() { return g_run.clockExists && !ClockPaused() ? 1 : 0; }
void ChallengeRun_StopClock()
{
    // Takes the timer out of the tree. This has to happen before g_run is overwritten, or the tree
    // would keep pointing at a cleared timer.
    if (g_run.clockExists && (g_run.clock.flags & GAME_TIMER_VALID) != 0) Timer_Unlink(&g_run.clock);
    g_run.clockExists = 0;
}

int32_t ChallengeRun_IsAttemptRunning() { return g_run.attemptRunning; }
void ChallengeRun_SetAttemptRunning(int32_t value) { g_run.attemptRunning = value; }
int32_t ChallengeRun_IsResultScene() { return g_run.resultScene; }
NAME_HASH Challenge_GetPackageKey() { return CHALLENGE_PACKAGE; }

void ChallengeRun_SwapInParticipant(int32_t i)
{
    COURT_ACTOR* place = ChallengeRun_GetPlayer();
    const int32_t wanted = DrillChal_GetParticipantPlayerId(Session(), i);
    // An id of zero or less means no particular player is asked for, and whoever has the place
    // keeps it.
    if (place == nullptr || wanted <= 0) return;
    const PLAYER_RECORD* current = Actor_GetRosterPlayer(place);
    // Already on court, so no substitution is made.
    if (current != nullptr && Roster_GetPlayerIndex(current) == wanted) return;
    GAMEDATA_PLAYER_ITERATOR players;
    int32_t guard = 0;
    for (GAME_PLAYER* p = players.First(); p != nullptr && guard < 64; p = players.Next(), ++guard) {
        if (GameData_GetRosterIndex(p) != wanted) continue;
        Subs_ExecuteSingle(chal::Home() == TeamAI_GetAwayRecord() ? 1 : 0, place, p->rosterPlayer);
        return;
    }
}

// ---- The default hooks ----

void ChallengeRun_ResetActors()
{
    BALL_RECORD* ball = chal::GameBall();
    EachActor([&](COURT_ACTOR* a) {
        ClearInputs(a->control);
        // A touch from the last play must not be credited in the next one.
        if (ball != nullptr && ball->lastTouched == a) ball->lastTouched = nullptr;
        Bhv_ClearAll(a);
        Mvs_StandActor(a);
    });
}

int32_t ChallengeRun_Setup()
{
    ChallengeRun_ResetActors();
    GiveControl();
    ChallengeRun_SetupClock();
    if (DrillChal_GetGo() == 0) DrillChal_SetGo(1);
    // Comes before the demonstration flag is worked out below, so that flag reflects the state
    // after the advance.
    if (State() == 1) DrillChal_Advance();
    g_run.scoringSuspended = 0;
    g_lobBall = nullptr;
    g_run.demonstration = State() == 0 ? 1 : 0;
    return 0;
}

void ChallengeRun_SetupClock()
{
    const int32_t type = chal::Type();
    // A possession limit wins over an attempt limit and is refilled at every setup. The attempt
    // clock is filled only while no attempt runs, so a restart of play with 42 of 60 seconds left
    // keeps the 42. Courses count up from zero.
    if (DrillChal_IsHigherBetter(type)) {
        const float possession = DrillChal_GetPossessionLimit(type);
        const float attempt = DrillChal_GetAttemptLimit(type);
        if (possession > 0.0f && !AllDone())
            ChallengeRun_StartClock(CHALLENGE_CLOCK_DOWN, possession);
        else if (attempt > 0.0f && !AllDone() && !g_run.attemptRunning)
            ChallengeRun_StartClock(CHALLENGE_CLOCK_DOWN, attempt);
    } else if (Courses(type)) {
        ChallengeRun_StartClock(CHALLENGE_CLOCK_UP, 0.0f);
    }
    // The clock is left paused whichever branch ran; ChallengeRun_Update or the possession check
    // resumes it.
    ChallengeRun_PauseClock();
}

void ChallengeRun_CheckPossessionTime()
{
    if (DrillChal_GetPossessionLimit(chal::Type()) <= 0.0f) return;
    if (!AllDone()) {
        // An expired possession asks for a restart of play, and the setup that goes with it
        // refills the clock.
        if (g_run.clockExists && g_run.clock.time < 0.0f) RestartPlay();
        if (g_run.clockExists && ClockPaused()) ChallengeRun_ResumeClock();
        return;
    }
    // With everyone done, a challenge where higher is better gets no new time here, and the clock
    // is held paused.
    ChallengeRun_SetupClock();
    ChallengeRun_PauseClock();
}

void ChallengeRun_Update(float)
{
    // Set before the restart hook is called. ChallengeRun_Restart leaves this flag alone, so the
    // block runs once per run and not on every update.
    if (!g_run.overlayOpened) {
        g_run.overlayOpened = 1;
        DrillChallengeOverlay_Start();
        // The run starts its first attempt afresh: the restart the framework itself never asks.
        if (const DRILL_VOID_FN restart = Drill_GetState()->hooks.restart) restart();
        // The restart clears the flow's go flag, and no restart of play follows in the
        // introduction to set it again: the user's button must be able to end it.
        DrillChal_SetGo(1);
    }
    // Read once, after the possible restart above. An advance made further down does not change
    // which branches run in this update; the new state is acted on in the next one.
    const int32_t s = State();
    EachActor([](COURT_ACTOR* a) {
        if (!Excluded(a)) return;
        // The z side depends on the direction his team attacks: direction 1 puts him at x = 14000,
        // z = -14000. It is repeated on every update, so an excluded player cannot wander back.
        const float d = a->team != nullptr && a->team->gameState != nullptr ? static_cast<float>(a->team->gameState->attackDirection) : 1.0f;
        Motion_PlaceActor(a, 1, kFarOff, -d * kFarOff);
        if (!Settled(a)) Stand(a);
    });
    if (s == 0) {
        CHALLENGE_PROGRESS* demo = DrillChal_GetDefaultProgress();
        // Loops the demonstration: once its progress is complete, the same challenge type starts
        // over with a restart of play.
        if (Progress_IsComplete(demo)) {
            Progress_Start(demo, DrillChal_GetChallengeType(demo));
            SetHomeDirection(1);
            RestartPlay();
        }
    }
    ChallengeRun_CheckPossessionTime();
    COURT_ACTOR* player = ChallengeRun_GetPlayer();
    switch (s) {
    case 0:
    // In these states the demonstration or the user moves the player, so he is not forced to
    // stand.
    case 2: break;
    case 6:
        // The result scene waits until the game mode allows it, and is tried again on each update
        // until then.
        if (GameMode_SpecialModeAllowsAction(1)) {
            ChallengeRun_SetupResultScene();
            DrillChal_SetGo(1);
            DrillChal_Advance();
        }
        break;
    default:
        // A locked move is left to finish before he is made to stand.
        if (player != nullptr && !Busy(player) && !Settled(player)) Stand(player);
        break;
    }
    // Holds the end of an attempt for kAttemptEndDelay: one that ended at 100.0 moves on at 100.75
    // or later.
    if (s == 3 && Gameplay_GetTime() >= g_run.attemptEndTime) {
        DrillChal_SetGo(1);
        DrillChal_Advance();
    }
    if (s != 2) {
        Rumble_StopAll();
        return;
    }
    const int32_t type = chal::Type();
    CHALLENGE_PROGRESS* progress = chal::Progress();
    const float f = Drill_GetTimeLeft();
    const float g = DrillChal_GetAttemptLimit(type);
    // Turns the clock into time used. With a limit of 60 and 12.5 left this is 47.5; without a
    // positive limit the clock value itself is taken. A negative limit never ends the attempt by
    // time.
    const float h = g > 0.0f ? g - f : f;
    if (Mode() == 1 && DrillChal_GetParticipant() == 0) Rumble_StopAll();
    // Nothing ends the attempt while a shot is in the air, so a ball released before time ran out
    // can still score.
    const bool settled = !chal::BallInFlight() && !Progress_IsFinished(progress);
    // A skip counts only if the attempt would not end by itself in this update, so a finished
    // attempt keeps its real result. A request made during a shot waits until the ball is down.
    const bool skipped = !((Progress_IsComplete(progress) || (g >= 0.0f && g <= h)) && settled) && DrillChal_GetSkipRequest() != 0 && settled;
    const bool end = ((Progress_IsComplete(progress) || (g >= 0.0f && g <= h)) && settled) || skipped;
    // Pins an overrun clock at zero. With a limit of 60 and 60.02 used, the next update reads
    // exactly 60, which still meets the end test while a shot is being waited for.
    if (g >= 0.0f && g < h && g_run.clockExists) {
        ChallengeRun_PauseClock();
        ChallengeRun_SetClockValue(0.0f);
    }
    if (end) {
        ChallengeRun_PauseClock();
        // Time is scored before Progress_Finish closes the record, and not for a skipped attempt.
        if (!skipped && g > 0.0f) Progress_ScoreTime(progress, h);
        Progress_Finish(progress, skipped ? 0 : 1);
        float result = DrillChal_IsHigherBetter(type) ? static_cast<float>(Progress_GetPoints(progress)) : h;
        if (skipped) {
            DrillChal_SetSkipRequest(0);
            GiveHomeTheBall();
            result = DrillChal_GetSkipResult(type);
        }
        // Recorded before the advance, while the participant number still names the one who just
        // played.
        DrillChal_RecordResult(Session(), type, result, DrillChal_GetParticipant());
        g_run.attemptRunning = 0;
        DrillChal_Advance();
        g_run.attemptEndTime = Gameplay_GetTime() + kAttemptEndDelay;
    }
    // Starts the attempt on the first update in state 2 and opens scoring with it. Deny position
    // is left out, so its scoring stays off in state 2 until attemptRunning is set elsewhere, as
    // ChallengeRun_SetAttemptRunning does.
    if (!g_run.attemptRunning && !end && type != CHALLENGE_DENY_POSITION) {
        ChallengeRun_ResumeClock();
        g_run.attemptRunning = 1;
    }
}

int32_t ChallengeRun_StopPlay()
{
    const int32_t mode = Mode(), s = State(), i = DrillChal_GetParticipant();
    // For participants 1 to 3, play stops once before their introduction. turnStarted makes the
    // next call pass through, and the go flag cleared here is set again by ChallengeRun_Setup.
    if ((mode == 1 || mode == 2) && s == 0 && i > 0 && i < 4 && !g_run.turnStarted[i] && !AllDone()) {
        g_run.turnStarted[i] = 1;
        DrillChal_SetGo(0);
        return 1;
    }
    // Prepares a fresh demonstration progress and asks for a restart of play; ChallengeRun_Setup
    // then advances out of this state.
    if (s == 1) {
        GiveHomeTheBall();
        CHALLENGE_PROGRESS* demo = DrillChal_GetDefaultProgress();
        Progress_Start(demo, DrillChal_GetChallengeType(demo));
        RestartPlay();
    }
    return 0;
}

int32_t ChallengeRun_IsOver()
{
    // State 3 still has its delay to run, so the drill is not reported over before that has
    // passed.
    if (State() == 3 || !AllDone()) return 0;
    if (Mode() == 0) {
        // Mode 0 has no opponent to compare with: level 1 or better is a win for home, level 0
        // goes to the away side. The other modes set no winner here.
        const bool won = DrillChal_GetLevel(chal::Type(), DrillChal_GetLastResult()) >= 1;
        TEAM_AI_RECORD* side = won ? chal::Home() : chal::Away();
        Game_SetWinner(side);
        Game_SetResult(won ? 1 : 5, reinterpret_cast<intptr_t>(side));
        if (GAME_STATE* g = Game_GetState()) g->gameOver = 4;
        Drill_GetState()->clock.time = 0.0f;
    }
    return 1;
}

void ChallengeRun_OnResetPlay(int32_t phase)
{
    if (phase == 0) {
        // Phase 0 opens the restart and phase 1 closes it. Scoring is off in between, so loose
        // ball events during the reset do not count.
        g_run.restartInProgress = 1;
        if (State() == 0) ChallengeRun_SwapInParticipant(DrillChal_GetParticipant());
    } else if (phase == 1) {
        g_run.restartInProgress = 0;
    }
}

int32_t ChallengeRun_End()
{
    // Has to come first, while the record still knows its clock.
    ChallengeRun_StopClock();
    g_run = CHALLENGE_RUN{};
    return 0;
}

int32_t ChallengeRun_Restart()
{
    if (g_run.clockExists) ChallengeRun_StopClock();
    g_run.clockExists = 0;
    g_run.attemptRunning = 0;
    for (int32_t& t : g_run.turnStarted) t = 0;
    // Stays closed until ChallengeRun_Setup prepares the first play.
    g_run.scoringSuspended = 1;
    g_run.restartInProgress = 0;
    g_run.demonstration = 0;
    g_run.resultScene = 0;
    DrillChal_ResetRound(Session());
    DrillChal_ResetTotals(Session());
    DrillChal_StartAll(chal::Type());
    DrillChal_MarkTwoPlayerMode(&g_run);
    DrillChal_SetParticipant(0);
    DrillChal_ClearState();
    // The result scene excludes everyone but one player, so the flags are cleared before the teams
    // are set up again.
    EachActor([](COURT_ACTOR* a) { a->flags &= ~kExcludedFlag; });
    Actor_NotePlaceWritten();
    Drill_SetupTeams(Drill_GetDesc(Drill_GetIndex()), Drill_GetState()->side);
    return 0;
}

void ChallengeRun_SetupResultScene()
{
    ChallengeRun_ResetActors();
    const int32_t outcome = DrillChal_GetOutcome();
    // Outcome 1 shows the loser and any other outcome the winner. A negative index falls back to
    // participant 0.
    const int32_t shown = outcome == 1 ? DrillChal_GetLoser() : DrillChal_GetWinner();
    ChallengeRun_SwapInParticipant(shown < 0 ? 0 : shown);
    COURT_ACTOR* player = ChallengeRun_GetPlayer();
    if (BALL_RECORD* ball = chal::GameBall()) {
        // Released before it is hidden, so that nobody is left holding an invisible ball.
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        ball->flags |= BALL_FLAG_HIDDEN;
    }
    if (player == nullptr || Busy(player)) return;
    ScreenFade_Start(0xFF000000u, nullptr, kResultFade, 0);
    Motion_PlaceActor(player, 1, 0.0f, kResultSpotZ);
    EachActor([&](COURT_ACTOR* a) {
        if (a == player)
            a->flags &= ~kExcludedFlag;
        else
            a->flags |= kExcludedFlag;
    });
    Actor_NotePlaceWritten();
    // One player on his side, none on the other.
    GAME_SETTINGS_WORDS* w = GameSettings_GetWords();
    w->drillLeftOut[0] = 4;
    w->drillLeftOut[1] = 5;
    g_run.resultScene = 1;
    // The level comes partly from result lookups, so it is clamped to 0..3 before it picks a
    // reaction.
    ChallengeCelebration_Begin(player, Math_ClampInt(ReactionLevel(outcome), 0, 3));
}

// ---- Common event scoring ----

void ChallengeRun_OnShotMade(COURT_ACTOR*, BALL_RECORD* ball)
{
    if (ChallengeRun_IsScoringOff()) return;
    // Clean means the ball touched neither rim nor board. A missing ball record is scored as not
    // clean.
    const bool clean = ball != nullptr && ball->rimContacts == 0 && ball->boardContacts == 0;
    Progress_ScoreEvent(chal::Progress(), 1, clean ? 1 : 0);
    ChallengeRun_AfterScore();
}

void ChallengeRun_OnShotMissed(COURT_ACTOR*, BALL_RECORD* ball)
{
    if (ChallengeRun_IsScoringOff()) return;
    // After a caught lob, misses with that ball are ignored until ChallengeRun_Setup forgets it.
    if (ball != nullptr && ball == g_lobBall) return;
    Progress_ScoreEvent(chal::Progress(), 2, 0);
    ChallengeRun_AfterScore();
}

void ChallengeRun_OnBallWon(COURT_ACTOR*, int32_t)
{
    if (ChallengeRun_IsScoringOff()) return;
    Progress_ScoreEvent(chal::Progress(), 15, 0);
    ChallengeRun_AfterScore();
}

void ChallengeRun_OnLobCaught(COURT_ACTOR*, BALL_RECORD* ball)
{
    if (ChallengeRun_IsScoringOff()) return;
    g_lobBall = ball;
    Progress_ScoreEvent(chal::Progress(), 16, 0);
    ChallengeRun_AfterScore();
}

void* ChallengeRun_OnBallTouched(COURT_ACTOR* player, BALL_RECORD* ball)
{
    // Scores only for a touch on a ball in shot flight, with a shot start logged in this
    // possession, by the player the event log names as most recent. The hook returns null whether
    // it scored or not.
    if (ChallengeRun_IsScoringOff() || ball == nullptr || ball->state != BALL_STATE_SHOT) return nullptr;
    if (EventLog_FindInPossession(EventLog_GetPossession(), EVENT_SHOT_START) == nullptr) return nullptr;
    if (player == nullptr || EventLog_PickRecentPlayer() != Actor_GetRosterPlayer(player)) return nullptr;
    Progress_ScoreEvent(chal::Progress(), 16, 0);
    ChallengeRun_AfterScore();
    return nullptr;
}

void ChallengeRun_OnBallReleased(COURT_ACTOR* player, BALL_RECORD*, float value, float)
{
    if (ChallengeRun_IsScoringOff() || player == nullptr) return;
    TEAM_AI_RECORD* defence = player->team != nullptr ? player->team->opponent : nullptr;
    COURT_ACTOR* guard = nullptr;
    int32_t n = 0;
    // Only a defender steered by a pad counts as the contester; the first one found is used, even
    // if a computer player stands closer.
    for (COURT_ACTOR* p = defence != nullptr ? defence->onCourt : nullptr; p != nullptr && n < 16; p = Actor_NextSameSide(p), ++n)
        if (p->control != nullptr && p->control->controllerIndex >= 0) {
            guard = p;
            break;
        }
    const float d = guard != nullptr ? chal::Distance(player, guard) : kContestFar;
    // Class 1 is the strongest contest and 4 none. At distance 150 a value of 0.6 gives 2 and 0.1
    // gives 4. At 213.36 or more, or with no user defending, the class is 4 whatever the value.
    const int32_t cls = d >= kContestFar || value < 0.2f ? 4 : value < 0.5f ? 3 : value < 0.8f ? 2 : 1;
    Progress_ScoreContest(chal::Progress(), cls);
    ChallengeRun_AfterScore();
}

// ---- Markers ----

void Marker_PlayBand(MODEL_INSTANCE* model, int32_t band, int32_t bands, float dt)
{
    // Splits the clip into equal bands and loops within one. For a clip of 0 to 4 with four bands,
    // band 1 starts at 1.0 and wraps at 59/30, about 1.967. An invalid band or count leaves the
    // model as it is.
    if (model == nullptr || bands < 1 || band < 0 || band >= bands) return;
    const float s = Model_GetStartTime(model), e = Model_GetEndTime(model);
    // A clip of no length has no bands to play.
    if (!(e > s)) return;
    auto clamp = [&](float t) { return t < s ? s : t > e ? e : t; };
    const float length = (e - s) / static_cast<float>(bands);
    // A clip of a few denormal ticks rounds its band length up: the band's start may then lie past the end.
    const float b0 = clamp(s + static_cast<float>(band) * length);
    // Stops one thirtieth short of the next band, so that band's first frame does not flash up at
    // the wrap.
    const float b1 = clamp((std::trunc(30.0f * (b0 + length)) - 1.0f) / 30.0f);
    float t = model->time + dt;
    if (t >= b1) t -= length;
    // Still past the end after one step back means the model was in a later band, so it jumps to
    // the start of this one.
    if (t >= b1) t = clamp(b0);
    if (t < b0) t = b0;
    Model_SetTime(model, t);
}

// Evaluates, moves and draws in one call. The transform is multiplied into the stored local
// matrices, so it builds on whatever Model_Evaluate left there and the evaluation has to come
// first.
void Marker_SetTransform(MODEL_INSTANCE* model, const MATRIX4* transform)
{
    if (model == nullptr || transform == nullptr) return;
    Model_Evaluate(model);
    for (uint32_t i = 0; i < model->nodeCount; ++i) {
        SCENE_NODE* n = &model->nodes[i];
        // A copy, because the product is written back into the matrix being read.
        const MATRIX4 own = n->local;
        Math_MatMultiply(&n->local, &own, transform);
        SceneNode_UpdateMatrices(n);
    }
    Model_Draw(model);
    ++g_markersDrawn;
}

int32_t Marker_GetDrawCount() { return g_markersDrawn; }
void Marker_ClearDrawCount() { g_markersDrawn = 0; }

namespace {

void Missing(const char16_t* archive, NAME_HASH name, const char* what)
{
    char narrow[64] = {};
    // Keeps the low byte of each character and at most 63 of them, which leaves the last zero as
    // terminator. A null archive prints as an empty name.
    for (int32_t i = 0; archive != nullptr && archive[i] != 0 && i < 63; ++i) narrow[i] = static_cast<char>(archive[i]);
    char line[160];
    std::snprintf(line, sizeof line, "drill challenge: \"%s\" has no %s 0x%08x; the challenge runs without it\n", narrow, what,
                  static_cast<unsigned>(name));
    Os_DebugOutput(line);
}

}  // namespace

// The archive name serves only the log message; the lookup goes by package key and resource name.
// A null root searches the global resources. Callers must expect null, since a missing model is
// logged and not fatal.
MODEL_INSTANCE* Challenge_FindModel(const char16_t* archive, NAME_HASH name, ZQRESOURCE_GLOBAL* root)
{
    auto* m = static_cast<MODEL_INSTANCE*>(
        Resource_Query(root != nullptr ? root : Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, CHALLENGE_PACKAGE, name, RESOURCE_TYPE_SCNE, nullptr, 0}));
    if (m == nullptr) Missing(archive, name, "model");
    return m;
}

const VOLUME_SET* Challenge_FindVolume(const char16_t* archive, NAME_HASH name, ZQRESOURCE_GLOBAL* root)
{
    auto* v = static_cast<const VOLUME_SET*>(
        Resource_Query(root != nullptr ? root : Resource_GetGlobal(), 0, RESOURCE_KEY{VOLUME_BLOCK_CLASS, CHALLENGE_PACKAGE, name, VOLUME_RESOURCE_TYPE, nullptr, 0}));
    if (v == nullptr) Missing(archive, name, "volume set");
    return v;
}

void Challenge_ClearRenderState3(MODEL_INSTANCE* model)
{
    if (model == nullptr) return;
    // Material slots that come back null are passed over.
    for (uint32_t i = 0; i < model->materialCount; ++i)
        if (auto* m = static_cast<MATERIAL*>(Model_GetMaterialAt(model, i))) Material_SetState(m, 3, 0);
}

// ---- What the moves and the game state ask ----

int32_t DrillChal_IsChallenge(int32_t type) { return DrillChal_IsActive() && chal::Type() == type ? 1 : 0; }

float DrillChal_GetTimeLimit()
{
    const int32_t type = chal::Type();
    const float attempt = DrillChal_GetAttemptLimit(type);
    // The attempt limit comes first here, while ChallengeRun_SetupClock prefers the possession
    // limit. The result can be zero or less when neither is set.
    return attempt > 0.0f ? attempt : DrillChal_GetPossessionLimit(type);
}

// Does not look at the challenge type, so it holds for any active challenge on a computer turn.
int32_t DrillChal_IsFreeThrowComputer() { return DrillChal_IsActive() && ChallengeRun_IsComputerTurn() ? 1 : 0; }

int32_t DrillChal_AllowsDunk() { return Progress_GetVariant(chal::Progress()) != 0 ? 1 : 0; }
