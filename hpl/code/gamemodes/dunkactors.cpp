#include "hpl/code/gamemodes/dunkactors.h"
#include "basketball/code/gamemodehooks.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/arena/stadium.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menuresources.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contestframe_local.h"
#include "hpl/code/gamemodes/dunkclips.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/dunkscore.h"
#include "hpl/code/gamemodes/streetannouncer.h"

namespace {

constexpr float kFoot = 30.48f;
constexpr float kRowX = 1066.8f;
constexpr float kRowZ = 762.0f;
constexpr float kRowStep = 152.4f;
constexpr int32_t kRowFacing = -0x4000;
constexpr float kRunUpLead = 10.0f * kFoot;
constexpr float kFinishChoiceShare = 0.5f;
constexpr float kEarliestRelease = 0.5f;  // s of clip before no release happens
constexpr float kLateRelease = 0.95f;
constexpr float kPropValueLimit = 0.5f;
constexpr int32_t kApproachDegrees = 75;
constexpr int32_t kChallengeApproach = 9102;  // 50 degrees
constexpr int32_t kStraightProp = 4551;       // 25 degrees
constexpr float kInsideTakeOff = 152.4f;
constexpr float kInsideRunUp = 91.44f;
constexpr int32_t kLanePasses = 4;
constexpr float kPickUpReach = 76.2f;    // cm from a loose ball he takes it up
constexpr float kPickUpHeight = 152.4f;  // below this height

// The round's schedule, index round x 3 + dunk.
constexpr float kTargetFirst[DUNK_ACTOR_SCHEDULE] = {1.0f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.7f, 0.7f, 0.7f, 0.7f};
constexpr float kTargetSecond[DUNK_ACTOR_SCHEDULE] = {1.0f, 0.8f, 0.8f, 0.8f, 0.8f, 0.5f, 0.8f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
constexpr float kGatherTolerance[DUNK_ACTOR_SCHEDULE] = {0.1f, 0.2f, 0.3f, 0.2f, 0.3f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
constexpr float kFinishTarget[DUNK_ACTOR_SCHEDULE] = {1.0f, 1.0f, 1.0f, 0.7f, 0.7f, 0.7f, 0.6f, 0.4f, 0.3f, 0.5f, 0.4f, 0.4f};
constexpr float kFinishTolerance[DUNK_ACTOR_SCHEDULE] = {0.2f, 0.3f, 0.4f, 0.2f, 0.2f, 0.4f, 0.2f, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f};
constexpr float kPropChance[3] = {0.0f, 0.15f, 0.35f};
constexpr VECTOR4 kExitPath[DUNK_ACTOR_EXIT_POINTS] = {
    {-840.0f, 0.0f, 1660.0f, 1.0f}, {-1175.0f, 0.0f, 1700.0f, 1.0f}, {-1470.0f, 0.0f, 2270.0f, 1.0f}, {-3000.0f, 0.0f, 2270.0f, 1.0f}};
constexpr float kIdleChance = 0.2f;
constexpr float kEntrancePairAfter = 7.2f;  // s of walking in
constexpr VECTOR4 kEntrancePoint = {1315.0f, 0.0f, 3555.0f, 1.0f};
constexpr VECTOR4 kEntranceEnd = {1315.0f, 0.0f, 2031.0f, 1.0f};
constexpr VECTOR4 kCelebrateOthers = {365.76f, 0.0f, 792.48f, 1.0f};
constexpr VECTOR4 kCelebrateDunker = {-365.76f, 0.0f, 792.48f, 1.0f};
constexpr float kGatherPlayerSpeed = 0.615f;
constexpr float kRowGatherSeconds = 10.0f;  // the walk back into the row after a dunk
constexpr float kSpotReach = 42.672f;       // that near his spot and turned to it, a member stays put
constexpr float kRowStandMargin = 60.96f;   // a gather spot lies at most this far outside the lines
constexpr float kBesideSpot = 91.44f;       // the dunker walks back to the point this far along z
constexpr int32_t kSpotFaced = 3641;        // 20 degrees
constexpr float kBenchMoveChance = 0.8f;
// The two who help the dunker through his turn, and react once his dunk is done: the next two in
// the turn order, in these control modes.
constexpr int32_t kAssistModes[2] = {118, 119};

// Frame words of the states.
enum : int32_t {
    W_X = 0,  // float bits: the state's point
    W_Z = 1,
    W_TIME = 2,   // float bits: the next reaction, or the run's start
    W_INDEX = 3,  // the exit point; the run's flags
    W_RELEASE = 4,  // float bits: the run's release point
    W_REACHED = 5,  // the run has reached its run-up start; the other states' progress
};
enum : int32_t { RUN_STARTED = 1, RUN_FINISH_CHOSEN = 2 };

struct DUNK_ACTORS {
    DUNK_APPROACH approach;
    int32_t celebrate;
    int32_t gathered;  // a participants' gather runs
    COURT_ACTOR* assistants[2];  // the dunker's helpers this turn, by role
    // The gather's formation: its members and which of them stand at their spots.
    COURT_ACTOR* members[DUNK_CONTEST_SLOTS];
    int32_t arrived[DUNK_CONTEST_SLOTS];
    int32_t memberCount;
};
DUNK_ACTORS g_actors;

using contest_frame::RandomIn;
using contest_frame::SetWord;
using contest_frame::Word;
VECTOR4 PointOf(const int32_t* d) { return VECTOR4{Word(d, W_X), 0.0f, Word(d, W_Z), 1.0f}; }

BHV_FRAME* PushAt(COURT_ACTOR* a, const BHV_STATE* state, const VECTOR4& point)
{
    BHV_FRAME* f = Bhv_Push(a, state);
    SetWord(f->data, W_X, point.x);
    SetWord(f->data, W_Z, point.z);
    SetWord(f->data, W_TIME, Gameplay_GetTime());
    f->data[W_INDEX] = 0;
    return f;
}

void Stick(COURT_ACTOR* a, float magnitude)
{
    if (a->control != nullptr) a->control->desiredSpeed = magnitude;
}

void TakeControl(COURT_ACTOR* a)
{
    if (a->control == nullptr) return;
    a->control->flags |= CONTROL_SPECIAL_MODE;
    a->control->desiredSpeed = 0.0f;
    a->control->desiredHeading = Anm_GetActorFacing(a);  // a still stick keeps him facing as he does
}

void GiveControl(COURT_ACTOR* a)
{
    if (a->control != nullptr) a->control->flags &= ~CONTROL_SPECIAL_MODE;
}

void Stand(COURT_ACTOR* a)
{
    if (a->moveState != nullptr) a->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StandActor(a);
}

// An eliminated contestant leaves the row: one contestant fewer.
void LeaveRow() { GameSettings_SetContestantCount(GameSettings_GetContestantCount() - 1); }

void DropBall(COURT_ACTOR* a)
{
    if (BALL_RECORD* b = Actor_GetHeldBall(a)) Ball_Release(b, BALL_STATE_DROPPED);
}

bool IsComputer(const COURT_ACTOR* a) { return DunkContest_GetDunkerController(a) < 0; }

int32_t Schedule()
{
    const int32_t i = DunkContest_GetRound() * 3 + DunkContest_GetDunkNumber();
    return i < 0 ? 0 : (i >= DUNK_ACTOR_SCHEDULE ? DUNK_ACTOR_SCHEDULE - 1 : i);
}

bool Locked(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
bool Busy(const COURT_ACTOR* a) { return DunkCon_IsInPresentationMove(a) != 0; }

// A point moved back inside the court by a margin when it lies outside it.
VECTOR4 Inside(VECTOR4 p, float margin)
{
    const float hx = GAME_COURT_HALF_WIDTH - margin, hz = GAME_COURT_HALF_LENGTH - margin;
    if (std::fabs(p.x) > GAME_COURT_HALF_WIDTH) p.x = p.x < 0.0f ? -hx : hx;
    if (std::fabs(p.z) > GAME_COURT_HALF_LENGTH) p.z = p.z < 0.0f ? -hz : hz;
    return p;
}

void ComputePoints(COURT_ACTOR* a, float takeOff)
{
    DUNK_APPROACH& ap = g_actors.approach;
    const DUNK_PART_ROW* lane = DunkMove_GetGatherRow(ap.lane);
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, a);
    // Straight is along the court toward the basket he attacks.
    const float toward = basket.z >= 0.0f ? 0.0f : 3.14159265f;
    const float turn = toward + static_cast<float>(ap.angle) * (6.2831853f / 65536.0f);
    const float ux = std::sin(turn), uz = std::cos(turn);
    auto along = [&](float d) { return VECTOR4{basket.x - d * ux, 0.0f, basket.z - d * uz, 1.0f}; };
    ap.takeOff = Inside(along(takeOff), kInsideTakeOff);
    ap.runUpStart = Inside(along(takeOff + kRunUpLead), kInsideRunUp);
    const float rim = lane != nullptr ? lane->rimDistance * kFoot : 0.0f;
    ap.finish = VECTOR4{ap.takeOff.x + rim * ux, 0.0f, ap.takeOff.z + rim * uz, 1.0f};
    ap.takeOffDistance = takeOff;
}

void PickProp(COURT_ACTOR* a)
{
    DUNK_APPROACH& ap = g_actors.approach;
    ap.propKind = -1;
    if (DunkProps_IsPlaced()) DunkProps_Remove(1);
    const DUNK_PART_ROW* lane = DunkMove_GetGatherRow(ap.lane);
    const int32_t dunk = DunkContest_GetDunkNumber();
    if (lane == nullptr || !lane->propFlag || dunk < 0 || dunk > 2 || !(Rand_GlobalNextFloat() < kPropChance[dunk])) return;
    int32_t chosen = -1, seen = 0;
    for (int32_t k = 0; k < 16; ++k) {
        if (DunkProps_GetScoreValue(k) > kPropValueLimit) continue;
        ++seen;
        if (Rand_GlobalNext64() % static_cast<uint64_t>(seen) == 0) chosen = k;
    }
    if (chosen < 0) return;
    DunkProps_LoadKind(chosen);
    DunkProps_SetSpot(std::abs(ap.angle) <= kStraightProp ? 0 : (ap.angle < 0 ? 2 : 1));
    DunkProps_Confirm();
    ap.propKind = chosen;
    ComputePoints(a, lane->maxFeet * kFoot);
}

// ---- States ----

int32_t AssistantRole(const COURT_ACTOR* a)
{
    for (int32_t role = 0; role < 2; ++role)
        if (a != nullptr && g_actors.assistants[role] == a) return role;
    return -1;
}

void KeepRole(COURT_ACTOR* a)
{
    const int32_t role = AssistantRole(a);
    if (role >= 0 && a->control != nullptr) a->control->mode = kAssistModes[role];
}

// A watcher's phase word says he has his place in the row (1, 2 or 7); one who has lost it takes
// it up again before anything else.
int32_t WatchUpdate(COURT_ACTOR* a, int32_t* d)
{
    Stick(a, 0.0f);
    KeepRole(a);
    if (!DunkActor_HasRowPhase(a)) {
        if (a->moveState != nullptr) a->moveState->idlePhase = DUNK_ROW_PHASE;
        return 0;
    }
    // Now and then he reacts; while the dunker holds a ball, by turning to him with a bench move.
    if (Gameplay_GetTime() < Word(d, W_TIME)) return 0;
    SetWord(d, W_TIME, Gameplay_GetTime() + RandomIn(1.0f, 6.0f));
    const COURT_ACTOR* dunker = DunkContest_GetDunker();
    if (dunker == nullptr || dunker == a || Busy(a) || Actor_GetHeldBall(dunker) == nullptr) return 0;
    if (Rand_GlobalNextFloat() < kBenchMoveChance)
        DunkCon_StartBenchMove(a, static_cast<int32_t>(Rand_GlobalNext64() % DUNK_BENCH_MOVE_CLIPS));
    return 0;
}

// Now and then (with the ball, as soon as the last ends) a support clip while he stands.
int32_t StandUpdate(COURT_ACTOR* a, int32_t* d)
{
    Stick(a, 0.0f);
    if (Busy(a) || Gameplay_GetTime() < Word(d, W_TIME)) return 0;
    const bool ball = Actor_GetHeldBall(a) != nullptr;
    SetWord(d, W_TIME, ball ? 0.0f : Gameplay_GetTime() + RandomIn(1.0f, 6.0f));
    DunkCon_PlaySupportWithBall(a);
    return 0;
}

int32_t WalkUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 p = PointOf(d);
    return Bhv_SteerToPoint(a, &p, 0.5f, 60.96f, 0) == 3 ? BHV_RESULT_POP : 0;
}

void WalkExit(COURT_ACTOR* a, int32_t*)
{
    if (a->control != nullptr) a->control->mode = 0;
}

int32_t FetchUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Actor_GetHeldBall(a) != nullptr) return BHV_RESULT_POP;
    const VECTOR4 p = PointOf(d);
    return Bhv_SteerToPoint(a, &p, 0.9f, 30.48f, 0) == 3 ? BHV_RESULT_POP : 0;
}

int32_t WalkOffUpdate(COURT_ACTOR* a, int32_t* d)
{
    // He takes the loss at the bench first, and looks back once on his way out.
    if (d[W_REACHED] == 0) {
        d[W_REACHED] = 1;
        if (DunkCon_PlayBench(a, 1)) return 0;
    }
    if (Busy(a)) return 0;
    if (d[W_REACHED] == 1 && Gameplay_GetTime() >= Word(d, W_TIME)) {
        d[W_REACHED] = 2;
        if (DunkCon_PlayBenchIdle(a)) return 0;
    }
    const int32_t i = d[W_INDEX];
    if (i >= DUNK_ACTOR_EXIT_POINTS) return BHV_RESULT_POP;
    if (Bhv_SteerToPoint(a, &kExitPath[i], 0.5f, 60.96f, 0) == 3) ++d[W_INDEX];
    return d[W_INDEX] >= DUNK_ACTOR_EXIT_POINTS ? BHV_RESULT_POP : 0;
}

void WalkOffExit(COURT_ACTOR* a, int32_t*)
{
    if (Actor_IsHidden(a)) return;
    Stand(a);
    Actor_Hide(a);
    LeaveRow();
}

int32_t CelebrateUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Busy(a)) return 0;
    const VECTOR4 p = PointOf(d);
    if (d[W_REACHED] == 0 && Bhv_SteerToPoint(a, &p, 0.5f, 60.96f, 0) != 3) return 0;
    d[W_REACHED] = 1;
    Stick(a, 0.0f);
    if (!g_actors.celebrate) DunkCon_PlaySupportWithBall(a);
    else if (a == DunkContest_GetDunker()) DunkCon_PlaySupport(a);
    return 0;
}

// The dunker's answer to his score, once its time comes; the state lasts while the clip runs.
int32_t DelayedClipUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (d[W_REACHED] == 0) {
        if (Gameplay_GetTime() < Word(d, W_TIME)) return 0;
        d[W_REACHED] = 1;
        return DunkCon_PlayCelebration(a, d[W_INDEX]) ? 0 : BHV_RESULT_POP;
    }
    return Busy(a) ? 0 : BHV_RESULT_POP;
}

// The challenger walks in from his car; on the way he plays his pair clip once.
int32_t EntranceUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (DunkContest_GetState() == 21) return BHV_RESULT_POP;
    if (a->control != nullptr) a->control->mode = 3;
    if (Busy(a)) return 0;
    if (d[W_REACHED] == 0 && Gameplay_GetTime() - Word(d, W_TIME) > kEntrancePairAfter) {
        d[W_REACHED] = 1;
        if (DunkCon_PlaySupportPair(a)) return 0;
    }
    const VECTOR4 p = PointOf(d);
    return Bhv_SteerToPoint(a, &p, 0.5f, 60.96f, 0) == 3 ? BHV_RESULT_POP : 0;
}

int32_t FaceCourtUpdate(COURT_ACTOR* a, int32_t*)
{
    Stick(a, 0.0f);
    return BHV_RESULT_POP;
}

// The run-up to the take-off point, the shot request with the lane's gather, the finish chosen
// half-way through the gather and the release at its point.
int32_t CpuRunUpdate(COURT_ACTOR* a, int32_t* d)
{
    CONTROL_RECORD* c = a->control;
    if (c == nullptr) return BHV_RESULT_POP;
    if (DunkProps_IsActive() && DunkProps_GetMenuState() == DUNK_PROP_MENU_CHOOSING) {
        c->desiredSpeed = 0.0f;
        return 0;
    }
    const DUNK_APPROACH& ap = g_actors.approach;
    const DUNK_MOVE_STATE* m = DunkMove_Get();
    const bool inMove = DunkMove_IsInMove(a) != 0;
    if (inMove && m->dunker == a && m->phase != DUNK_PHASE_NONE) d[W_INDEX] |= RUN_STARTED;
    const int32_t flags = d[W_INDEX];
    if ((flags & (RUN_STARTED | RUN_FINISH_CHOSEN)) != 0 && (!inMove || m->finishing)) {
        // A fresh approach for the retry.
        Bhv_Pop(a);
        if (DunkContest_GetState() == DUNK_STATE_WINDOW) DunkActor_SetupApproach(a);
        return 0;
    }
    if ((flags & RUN_STARTED) == 0 && Actor_GetHeldBall(a) == nullptr) {
        // After a miss the ball is loose: he goes for it and picks it up.
        BALL_RECORD* ball = Ball_GetGameBall();
        if (ball == nullptr || Ball_GetHolder(ball) != nullptr || inMove) {
            c->desiredSpeed = 0.0f;
            return 0;
        }
        VECTOR4 at{};
        Ball_GetPosition(ball, &at);
        Bhv_SteerToPoint(a, &at, 1.0f, 30.48f, 0);
        if (Actor_GetDistToBallOf(a, ball) < kPickUpReach && at.y < kPickUpHeight) Ball_AttachToPlayer(ball, a);
        return 0;
    }
    if ((flags & RUN_STARTED) == 0) {
        VECTOR4 at{};
        Actor_GetFloorPosition(a, &at);
        const float dx = at.x - ap.runUpStart.x, dz = at.z - ap.runUpStart.z;
        VECTOR4 basket{};
        Actor_GetTargetBasketPosition(&basket, a);
        const float toBasket = Actor_GetDistToTargetBasket(a);
        if (d[W_REACHED] == 0 && std::sqrt(dx * dx + dz * dz) > 60.96f) {
            Bhv_SteerToPoint(a, &ap.runUpStart, 0.8f, 60.96f, 0);
            return 0;
        }
        d[W_REACHED] = 1;  // reached the run-up start: now at the basket
        Bhv_SteerToPoint(a, &basket, 1.0f, 30.48f, 0);
        c->desiredSpeed = 1.0f;
        if (toBasket <= ap.takeOffDistance) {
            c->flags &= ~DUNK_CONTROL_RELEASED;
            if (toBasket < ap.maximum) {
                const DUNK_PART_ROW* lane = DunkMove_GetGatherRow(ap.lane);
                *DunkMove_GetRequest() = DUNK_REQUEST{1, lane != nullptr ? lane->kind : 0};
                if (!Locked(a)) c->requestedMove = 18;
            }
        }
        return 0;
    }
    const ANIM_CHANNEL* ch = Anm_GetPlayerChannel(a, 0);
    const float time = ch != nullptr ? ch->time : 0.0f;
    const float duration = m->clip != nullptr ? m->clip->duration : 0.0f;
    const float progress = duration > 0.0f ? time / duration : 0.0f;
    if ((flags & RUN_FINISH_CHOSEN) == 0) {
        if (m->phase == DUNK_PHASE_GATHER && progress >= kFinishChoiceShare) {
            const int32_t s = Schedule();
            const int32_t row = DunkActor_PickFinish(m->parts.gatherKind, kFinishTarget[s], kFinishTolerance[s]);
            int32_t count = 0;
            const DUNK_PART_ROW* rows = DunkMove_GetFinishRows(m->parts.gatherKind, &count);
            const DUNK_PART_ROW* finish = rows != nullptr && row < count ? &rows[row] : nullptr;
            *DunkMove_GetRequest() = DUNK_REQUEST{1, finish != nullptr ? finish->kind : 1};
            const float late = DunkContest_IsChallenge() ? (DunkContest_IsRetryUsed() ? 0.01f : 0.1f)
                                                          : (DunkContest_IsRetryUsed() ? 0.1f : 0.2f);
            SetWord(d, W_RELEASE, Rand_GlobalNextFloat() < late || finish == nullptr ? kLateRelease : finish->releaseFraction);
            d[W_INDEX] |= RUN_FINISH_CHOSEN;
        }
        return 0;
    }
    if (m->phase == DUNK_PHASE_FINISH && time > kEarliestRelease && progress >= Word(d, W_RELEASE)) {
        c->flags |= DUNK_CONTROL_RELEASED;
        c->desiredSpeed = 0.0f;
    }
    return 0;
}

void Watch(COURT_ACTOR* a)
{
    Bhv_ClearAll(a);
    BHV_FRAME* f = Bhv_Push(a, &DUNK_WATCH_STATE);
    SetWord(f->data, W_TIME, Gameplay_GetTime() + RandomIn(1.0f, 6.0f));
    TakeControl(a);
}

void AtSpot(COURT_ACTOR* a, VECTOR4* spot, int32_t* facing)
{
    *spot = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    *facing = 0;
    DunkActor_GetSpot(a, spot, facing);
}

// The contest's people in slot order: the four contestants, then the challenger while the
// challenge is on; null for an empty slot.
COURT_ACTOR* Participant(int32_t slot)
{
    if (slot < DUNK_CONTEST_CHALLENGER) return DunkContest_GetTeamPlayer(slot);
    if (slot != DUNK_CONTEST_CHALLENGER || !DunkContest_IsChallenge()) return nullptr;
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    return home != nullptr ? home->onCourt : nullptr;
}

int32_t MemberIndex(const COURT_ACTOR* a)
{
    for (int32_t i = 0; i < g_actors.memberCount; ++i)
        if (g_actors.members[i] == a) return i;
    return -1;
}

// A member who stands at his spot waits there for the rest: the gather is over for all once every
// member stands at his, or once any of them has left it.
int32_t GatherUpdate(COURT_ACTOR* a, int32_t* d)
{
    int32_t arrived = 0;
    const int32_t r = StreetGather_Step(a, d, kGatherPlayerSpeed, &arrived);
    const int32_t me = MemberIndex(a);
    if (me < 0 || (r == BHV_RESULT_POP && !arrived)) return BHV_RESULT_POP;
    g_actors.arrived[me] = arrived;
    bool all = true;
    for (int32_t i = 0; i < g_actors.memberCount; ++i) {
        // One the announcer's gather took from this one is still awaited here until it lets him go.
        BHV_STACK* stack = Bhv_GetStack(g_actors.members[i]);
        if (Bhv_Find(stack, &DUNK_GATHER_STATE) == nullptr && Bhv_Find(stack, &STREET_GATHER_STATE) == nullptr) return BHV_RESULT_POP;
        all = all && g_actors.arrived[i] != 0;
    }
    return all ? BHV_RESULT_POP : 0;
}

// The gathered flag holds until the last member's gather is over.
void GatherExit(COURT_ACTOR* a, int32_t*)
{
    for (int32_t i = 0; i < g_actors.memberCount; ++i) {
        COURT_ACTOR* o = g_actors.members[i];
        if (o != a && Bhv_Find(Bhv_GetStack(o), &DUNK_GATHER_STATE) != nullptr) return;
    }
    g_actors.gathered = 0;
}

bool AtItsSpot(COURT_ACTOR* a, const VECTOR4& spot, int32_t facing)
{
    VECTOR4 at{};
    Actor_GetFloorPosition(a, &at);
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(facing - Anm_GetActorFacing(a)));
    return std::hypot(at.x - spot.x, at.z - spot.z) <= kSpotReach && off <= kSpotFaced && off >= -kSpotFaced;
}

// After a dunk the row gathers again: every member still in it who is not at his gather spot walks
// there and turns to its facing. The row's own spots are the formation: none is asked of the arena.
void GatherRow()
{
    for (int32_t n = 0; n < DUNK_CONTEST_SLOTS; ++n) {
        COURT_ACTOR* m = Participant(n);
        if (m == nullptr || Actor_IsHidden(m) || DunkContest_IsEliminated(m) || Bhv_Find(Bhv_GetStack(m), &DUNK_WALK_OFF_STATE) != nullptr)
            continue;
        VECTOR4 spot{};
        int32_t facing = 0;
        DunkActor_GetGatherSpot(m, &spot, &facing);
        if (!AtItsSpot(m, spot, facing)) DunkActor_StartGather(m, spot, facing, kRowGatherSeconds);
    }
}

COURT_ACTOR* AfterInTurn(const COURT_ACTOR* a)
{
    COURT_ACTOR* next = DunkContest_GetNextContestant(a);
    return next != nullptr ? next : DunkContest_GetFirstContestant();
}

// The dunker's helpers for his turn: the next two in the turn order (round the end). Their
// watching keeps them in the assisting modes, which the ball's changes of hands would reassign.
void AssignAssistants(const COURT_ACTOR* dunker)
{
    COURT_ACTOR* first = AfterInTurn(dunker);
    COURT_ACTOR* second = first != nullptr ? AfterInTurn(first) : nullptr;
    if (first == dunker) first = nullptr;
    if (second == dunker || second == first) second = nullptr;
    g_actors.assistants[0] = first;
    g_actors.assistants[1] = second;
    // Last turn's helpers give their modes up, so the control update hands them theirs again.
    for (int32_t n = 0; n < DUNK_CONTEST_SLOTS; ++n) {
        COURT_ACTOR* o = Participant(n);
        if (o == nullptr || o->control == nullptr || AssistantRole(o) >= 0) continue;
        if (o->control->mode == kAssistModes[0] || o->control->mode == kAssistModes[1]) o->control->mode = 0;
    }
}

// A helper's answer to the dunk: a bench move gives way to it.
void AssistantReacts(COURT_ACTOR* a)
{
    const COURT_ACTOR* dunker = DunkContest_GetDunker();
    if (dunker == nullptr || dunker == a || AssistantRole(a) < 0) return;
    KeepRole(a);
    if (DunkCon_IsInBenchMove(a)) Stand(a);
    VECTOR4 at{};
    Actor_GetFloorPosition(dunker, &at);
    DunkCon_PlayAssistantReaction(a, at);
}

// The game ball to the actor, whoever held it.
void HandBall(COURT_ACTOR* a, BALL_RECORD* ball)
{
    if (Ball_GetHolder(ball) != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
    ball->flags &= ~0x1000u;
    Ball_AttachToPlayer(ball, a);
}

// The dunker's window: his control back, the ball in his hands and the approach set up.
int32_t Window(COURT_ACTOR* a)
{
    Bhv_ClearAll(a);
    if (a->moveState != nullptr) a->moveState->idlePhase = 0;  // he leaves the row
    Stand(a);
    GiveControl(a);
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball != nullptr && Ball_GetHolder(ball) != a) {
        Motion_PlaceActor(a, 1, 0.0f, 304.8f);
        PlayerMotion_SetFacingHeading(a, 0);
        HandBall(a, ball);
    }
    if (IsComputer(a)) DunkActor_SetupApproach(a);
    // A computer dunker sometimes settles himself before his run-up.
    const ANM_CLIP* idle = IsComputer(a) && !DunkContest_IsRetryUsed() && Rand_GlobalNextFloat() < kIdleChance ? DunkActor_PickIdleClip(a) : nullptr;
    if (idle != nullptr) DunkCon_PlayActorClip(a, idle, 1.0f, -1.0f);
    for (int32_t n = 0; n < DUNK_CONTEST_SLOTS; ++n) {
        COURT_ACTOR* o = n < DUNK_CONTEST_CHALLENGER ? DunkContest_GetTeamPlayer(n) : nullptr;
        if (o == nullptr || o == a || Actor_IsHidden(o)) continue;
        DunkActor_PlaceAtSpot(o, n);
    }
    return 1;
}

}  // namespace

const BHV_STATE DUNK_WATCH_STATE = {WatchUpdate, nullptr, BHV_FLAG_MARK_GOAL, &DUNK_WATCH_STATE};
const BHV_STATE DUNK_FETCH_BALL_STATE = {FetchUpdate, WalkExit, BHV_FLAG_MARK_GOAL, &DUNK_FETCH_BALL_STATE};
const BHV_STATE DUNK_WALK_STATE = {WalkUpdate, WalkExit, BHV_FLAG_MARK_GOAL, &DUNK_WALK_STATE};
const BHV_STATE DUNK_CPU_RUN_STATE = {CpuRunUpdate, nullptr, BHV_FLAG_MARK_GOAL, &DUNK_CPU_RUN_STATE};
const BHV_STATE DUNK_STAND_STATE = {StandUpdate, nullptr, BHV_FLAG_MARK_GOAL, &DUNK_STAND_STATE};
const BHV_STATE DUNK_WALK_OFF_STATE = {WalkOffUpdate, WalkOffExit, BHV_FLAG_MARK_GOAL, &DUNK_WALK_OFF_STATE};
const BHV_STATE DUNK_CELEBRATE_STATE = {CelebrateUpdate, nullptr, BHV_FLAG_MARK_GOAL, &DUNK_CELEBRATE_STATE};
const BHV_STATE DUNK_FACE_COURT_STATE = {FaceCourtUpdate, nullptr, BHV_FLAG_MARK_GOAL, &DUNK_FACE_COURT_STATE};
const BHV_STATE DUNK_DELAYED_CLIP_STATE = {DelayedClipUpdate, nullptr, BHV_FLAG_MARK_GOAL, &DUNK_DELAYED_CLIP_STATE};
const BHV_STATE DUNK_ENTRANCE_STATE = {EntranceUpdate, WalkExit, BHV_FLAG_MARK_GOAL, &DUNK_ENTRANCE_STATE};
const BHV_STATE DUNK_GATHER_STATE = {GatherUpdate, GatherExit, BHV_FLAG_TRANSIENT, &DUNK_GATHER_STATE};

int32_t DunkActor_GetSpot(COURT_ACTOR* actor, VECTOR4* position, int32_t* facing)
{
    int32_t index = DunkContest_GetSlot(actor);
    if (DunkContest_IsChallenge()) index = index == DUNK_CONTEST_CHALLENGER ? 0 : 1;
    if (index < 0) index = 0;
    VECTOR4 spots[STADIUM_STAND_SPOTS];
    int32_t facings[STADIUM_STAND_SPOTS];
    const int32_t count = StadiumSpots_Get(0, spots, facings);
    if (count < GameSettings_GetContestantCount() || index >= count) {
        if (position != nullptr) *position = VECTOR4{kRowX, 0.0f, kRowZ + kRowStep * static_cast<float>(index), 1.0f};
        if (facing != nullptr) *facing = kRowFacing;
        return 0;
    }
    if (position != nullptr) {
        *position = spots[index];
        position->w = 1.0f;
    }
    if (facing != nullptr) *facing = facings[index];
    return 1;
}

void DunkActor_PlaceAtSpot(COURT_ACTOR* actor, int32_t)
{
    if (actor == nullptr || Actor_IsHidden(actor) || Bhv_IsCurrent(Bhv_GetStack(actor), &DUNK_WALK_OFF_STATE)) return;
    VECTOR4 spot{};
    int32_t facing = 0;
    AtSpot(actor, &spot, &facing);
    Motion_PlaceActor(actor, 1, spot.x, spot.z);
    PlayerMotion_SetFacingHeading(actor, static_cast<ANGLE16>(facing));
    if (actor->control != nullptr) actor->control->desiredHeading = static_cast<ANGLE16>(facing);
    Stand(actor);
    if (actor->moveState != nullptr) actor->moveState->idlePhase = DUNK_ROW_PHASE;
}

int32_t DunkActor_HasRowPhase(const COURT_ACTOR* actor)
{
    const int32_t p = actor != nullptr && actor->moveState != nullptr ? actor->moveState->idlePhase : -1;
    return p == 1 || p == 2 || p == 7 ? 1 : 0;
}

void DunkActors_Setup()
{
    g_actors = DUNK_ACTORS{};
    g_actors.approach.propKind = -1;
    GameSettings_SetContestantCount(DunkContest_GetContestantCount());
    for (int32_t n = 0; n < DunkContest_GetContestantCount(); ++n) {
        COURT_ACTOR* a = DunkContest_GetTeamPlayer(n);
        if (a == nullptr) continue;
        // A new contest: everyone out of an earlier one is back in the row.
        Bhv_ClearAll(a);
        Actor_Show(a);
        DunkActor_PlaceAtSpot(a, n);
        TakeControl(a);
    }
    DunkActors_RunActionAll(1);
}

void DunkActors_RunActionAll(int32_t action)
{
    for (int32_t n = 0; n < DunkContest_GetContestantCount(); ++n) DunkActor_RunAction(DunkContest_GetTeamPlayer(n), action);
}

void DunkActor_SetupApproach(COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    *DunkMove_GetRequest() = DUNK_REQUEST{};
    BHV_FRAME* f = Bhv_Push(actor, &DUNK_CPU_RUN_STATE);
    SetWord(f->data, W_TIME, Gameplay_GetTime());
    SetWord(f->data, W_RELEASE, 1.0f);
    f->data[W_INDEX] = f->data[W_REACHED] = 0;
    DUNK_APPROACH& ap = g_actors.approach;
    const int32_t s = Schedule();
    ap.target = kTargetFirst[s] + Rand_GlobalNextFloat() * (kTargetSecond[s] - kTargetFirst[s]);
    const int32_t lane = DunkActor_PickLane(ap.target, kGatherTolerance[s]);
    ap.lane = lane < 0 ? 0 : lane;
    const int32_t degrees = static_cast<int32_t>(Rand_GlobalNext64() % (2 * kApproachDegrees + 1)) - kApproachDegrees;
    ap.angle = degrees * 65536 / 360;
    if (DunkContest_IsChallenge()) ap.angle = ap.angle > kChallengeApproach ? kChallengeApproach : (ap.angle < -kChallengeApproach ? -kChallengeApproach : ap.angle);
    const DUNK_PART_ROW* row = DunkMove_GetGatherRow(ap.lane);
    ap.maximum = row->maxFeet * kFoot;
    ComputePoints(actor, (row->minFeet + row->maxFeet) * 0.5f * kFoot);
    if (IsComputer(actor)) PickProp(actor);
}

int32_t DunkActor_PickLane(float target, float tolerance)
{
    for (int32_t pass = 0; pass < kLanePasses; ++pass) {
        int32_t chosen = -1, seen = 0;
        for (int32_t i = 0; i < DUNK_GATHER_ROWS; ++i) {
            const DUNK_PART_ROW* r = DunkMove_GetGatherRow(i);
            if (!(std::fabs(r->factor - target) < tolerance)) continue;
            if (!(Rand_GlobalNextFloat() < (pass == 0 ? r->weight : 1.0f))) continue;
            ++seen;
            if (Rand_GlobalNext64() % static_cast<uint64_t>(seen) == 0) chosen = i;
        }
        if (chosen >= 0) return chosen;
    }
    return -1;
}

int32_t DunkActor_PickFinish(int32_t gatherKind, float target, float tolerance)
{
    int32_t count = 0;
    const DUNK_PART_ROW* rows = DunkMove_GetFinishRows(gatherKind, &count);
    int32_t chosen = -1, seen = 0;
    for (int32_t i = 0; rows != nullptr && i < count; ++i) {
        if (!(std::fabs(rows[i].factor - target) < tolerance)) continue;
        ++seen;
        if (Rand_GlobalNext64() % static_cast<uint64_t>(seen) == 0) chosen = i;
    }
    return chosen < 0 ? 0 : chosen;
}

const DUNK_APPROACH* DunkActor_GetApproach() { return &g_actors.approach; }

const ANM_CLIP* DunkActor_PickIdleClip(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    const int32_t hand = actor->moveState != nullptr && (actor->moveState->moveFlags & 1u) != 0 ? 1 : 0;
    return DunkCon_GetDunkerIdle(static_cast<int32_t>(Rand_GlobalNext64() % DUNK_DUNKER_IDLES), hand);
}

int32_t DunkActor_RunAction(COURT_ACTOR* actor, int32_t action)
{
    if (actor == nullptr || action < 1 || action > DUNK_ACTOR_ACTIONS) return 0;
    VECTOR4 spot{};
    int32_t facing = 0;
    switch (action) {
    case 1: Watch(actor); return 1;
    case 2:
    case 3:
        // The reactions are the behaviours' reaction rows; the dunker's helpers answer with their own.
        AssistantReacts(actor);
        return 1;
    case 14:
        Stand(actor);
        if (actor == DunkContest_GetDunker()) DunkCon_PlaySupport(actor);
        g_actors.celebrate = 1;
        return 1;
    case 4: {
        AssignAssistants(actor);
        Bhv_ClearAll(actor);
        Bhv_Push(actor, &DUNK_STAND_STATE);
        DunkProps_RackBalls();
        VECTOR4 at{};
        Actor_GetFloorPosition(actor, &at);
        const BALL_RECORD* ball = Actor_GetHeldBall(actor) == nullptr ? DunkProps_PickCartBall(at.x > 0.0f ? 1 : 0) : nullptr;
        if (ball != nullptr) {
            VECTOR4 p{};
            Ball_GetPosition(ball, &p);
            PushAt(actor, &DUNK_FETCH_BALL_STATE, p);
        }
        return 1;
    }
    case 5: return Window(actor);
    case 6:
        Stand(actor);
        DropBall(actor);
        Watch(actor);
        DunkActor_GetGatherSpot(actor, &spot, &facing);
        PushAt(actor, &DUNK_WALK_STATE, spot);
        GatherRow();
        return 1;
    case 7:
    case 8:
        Bhv_ClearAll(actor);
        Bhv_Push(actor, &DUNK_STAND_STATE);
        if (action == 7) {
            const int32_t score = DunkScore_GetTotal();
            BHV_FRAME* f = PushAt(actor, &DUNK_DELAYED_CLIP_STATE, VECTOR4{0.0f, 0.0f, 0.0f, 1.0f});
            f->data[W_INDEX] = score <= 40 ? 2 : (score <= 80 ? 1 : 0);
            f->data[W_REACHED] = 0;
            Bhv_Push(actor, &DUNK_FACE_COURT_STATE);
        }
        Stand(actor);
        DropBall(actor);
        TakeControl(actor);
        return 1;
    case 9:
    case 10:
        Bhv_ClearAll(actor);
        Bhv_Push(actor, &DUNK_STAND_STATE);
        Actor_Show(actor);
        Motion_PlaceActor(actor, 1, kEntrancePoint.x, kEntrancePoint.z);
        PlayerMotion_SetFacingHeading(actor, 0x8000);
        if (action == 10) {
            Stand(actor);
            DunkCon_PlaySupportOnce(actor);
            PushAt(actor, &DUNK_ENTRANCE_STATE, kEntranceEnd)->data[W_REACHED] = 0;
        }
        return 1;
    case 11:
        if (Bhv_IsCurrent(Bhv_GetStack(actor), &DUNK_WALK_OFF_STATE)) return 1;
        Stand(actor);
        TakeControl(actor);
        {
            BHV_FRAME* f = PushAt(actor, &DUNK_WALK_OFF_STATE, kExitPath[0]);
            SetWord(f->data, W_TIME, Gameplay_GetTime() + RandomIn(2.0f, 3.0f));
            f->data[W_REACHED] = 0;
        }
        return 1;
    case 12:
        if (Bhv_IsCurrent(Bhv_GetStack(actor), &DUNK_WALK_OFF_STATE)) return 1;
        Bhv_ClearAll(actor);
        Stand(actor);
        if (!Actor_IsHidden(actor)) {
            Actor_Hide(actor);
            LeaveRow();
        }
        if (!DunkContest_IsChallenge())
            for (int32_t n = 0; n < DunkContest_GetContestantCount(); ++n) DunkActor_PlaceAtSpot(DunkContest_GetTeamPlayer(n), n);
        return 1;
    case 13:
        Stand(actor);
        Bhv_ClearAll(actor);
        Bhv_Push(actor, &DUNK_STAND_STATE);
        TakeControl(actor);
        PushAt(actor, &DUNK_CELEBRATE_STATE, actor == DunkContest_GetDunker() ? kCelebrateDunker : kCelebrateOthers);
        g_actors.celebrate = 0;
        return 1;
    default: return 0;
    }
}

int32_t DunkActor_GetGatherSpot(COURT_ACTOR* actor, VECTOR4* position, int32_t* facing)
{
    if (actor == nullptr) return 0;
    VECTOR4 spot{};
    int32_t f = 0;
    AtSpot(actor, &spot, &f);
    if (actor == DunkContest_GetDunker()) spot.z += kBesideSpot;
    // Out there the arena's edge stops people short of the row: they gather just outside the lines.
    const float hx = GAME_COURT_HALF_WIDTH + kRowStandMargin, hz = GAME_COURT_HALF_LENGTH + kRowStandMargin;
    spot.x = std::fmax(-hx, std::fmin(hx, spot.x));
    spot.z = std::fmax(-hz, std::fmin(hz, spot.z));
    if (position != nullptr) *position = spot;
    if (facing != nullptr) *facing = f;
    return 1;
}

int32_t DunkActor_StartGather(COURT_ACTOR* actor, const VECTOR4& spot, int32_t facing, float seconds)
{
    if (actor == nullptr || Actor_IsHidden(actor)) return 0;
    // A new gather starts a new formation; a running one takes him in.
    if (!g_actors.gathered) g_actors.memberCount = 0;
    int32_t me = MemberIndex(actor);
    if (me < 0 && g_actors.memberCount >= DUNK_CONTEST_SLOTS) return 0;
    if (StreetGather_Push(actor, &DUNK_GATHER_STATE, spot, facing, seconds) == nullptr) return 0;
    if (me < 0) {
        me = g_actors.memberCount++;
        g_actors.members[me] = actor;
    }
    g_actors.arrived[me] = 0;
    g_actors.gathered = 1;
    return 1;
}

int32_t DunkActors_IsGathered() { return g_actors.gathered; }

COURT_ACTOR* DunkActors_GetAssistant(int32_t role) { return role >= 0 && role < 2 ? g_actors.assistants[role] : nullptr; }

void DunkActors_CentreFirstAwayPlayer()
{
    COURT_ACTOR* a = DunkContest_GetTeamPlayer(0);
    BALL_RECORD* ball = Ball_GetGameBall();
    if (a == nullptr || ball == nullptr || Actor_GetHeldBall(a) != nullptr) return;
    // Not while a dunk or its ball is still under way: the reset waits for the attempt to end.
    if (DunkMove_IsInMove(a) || Ball_GetState(ball) == BALL_STATE_SHOT || Ball_GetState(ball) == BALL_STATE_PASSED) return;
    Stand(a);
    Motion_PlaceActor(a, 1, 0.0f, 0.0f);
    PlayerMotion_SetFacingHeading(a, 0);
    HandBall(a, ball);
}

void DunkActors_InstallQueries()
{
    GameMode_GetQueries()->dunkContestIsAssistant = [](const COURT_ACTOR* actor) -> int32_t {
        return actor != nullptr && (actor == DunkActors_GetAssistant(0) || actor == DunkActors_GetAssistant(1)) ? 1 : 0;
    };
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    q->dunkActorGetSpot = DunkActor_GetSpot;
    q->dunkActorsCentreFirstAwayPlayer = DunkActors_CentreFirstAwayPlayer;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kCourtQueries = (DunkActors_InstallQueries(), true);

}  // namespace
