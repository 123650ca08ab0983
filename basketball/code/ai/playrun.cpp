/*
 * Takes the offence from choosing a play to running it. One shared instance holds the play, the
 * five seated players and their slots, while a block per team holds the sub-state of the set-up.
 * PlayRun_UpdateSetUp seats the players, chooses and starts a play, sends everyone to his slot and
 * works the ball to the ball slot's player; once the slots are ready it enters the run-play state,
 * where PlayRun_UpdatePlay steps the play until it finishes. Quick plays leave this path: they are
 * launched by kind and the instance is cleared. The play art at the end reads the same slots, so
 * what it draws follows the instance.
 */
#include "basketball/code/ai/playrun.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/gameflow.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/ai/playchoice.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/translane.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/floorspot.h"
#include "basketball/code/violations.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/playcalls.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/floormarkers.h"

using namespace teamplay;

namespace {

// Arrival radii for PlayRun_AreSlotsReady: this one in normal play, the wider one under an offence
// strategy, the tighter one while the ball is dead.
constexpr float kArrival = 274.32f;
constexpr float kArrivalStrategy = 365.76f;
constexpr float kArrivalInbound = 182.88f;
// A holder farther than this from his own slot makes the set-up not ready, however many others
// have arrived.
constexpr float kHolderFar = 548.64f;
constexpr float kSetUpGiveUp = 8.0f;  // s of possession time; below the 10 s a shot clock that is off reads
constexpr float kFrontcourtHolder = 182.88f;
constexpr float kDribbleToward = 609.6f;
constexpr float kDribbleTowardLate = 228.6f;
constexpr float kDribbleMinZ = 91.44f;
constexpr float kNearSlot = 121.92f;
constexpr float kSpreadMin = 121.92f;
constexpr float kSpreadMax = 609.6f;
// Must stay kSpreadMax minus kSpreadMin (609.6 - 121.92), so that the spread term of the wait runs
// from 0 to 1.
constexpr float kSpreadRange = 487.68f;
constexpr float kAllFrontcourt = 243.84f;
constexpr float kCourtMargin = 30.48f;
constexpr float kMirrorMiddle = 121.92f;
constexpr float kOutletFromBasket = 487.68f;
constexpr float kReadyToAdvance = 365.76f;
// Measured along the attack direction, so negative means the team's own half.
constexpr float kBackcourtBall = -152.4f;
constexpr uint64_t kPickedUpDribble = 0x20;
constexpr uint32_t kMoveKindBusyHolder = 0x0f;

struct PLAYRUN {
    PLAY_RUN_STATE run;
    float secondTime;
};

// One instance serves both teams: starting or resetting a play for one side replaces whatever the
// other had here.
PLAYRUN g_pr;

GAME_STATE& G() { return *Game_GetState(); }
PLAY_RUN_STATE& R() { return g_pr.run; }

float Dist(const VECTOR4& a, const VECTOR4& b) { return std::sqrt(DistSqXZ(a, b)); }

bool IsUser(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && Ctrl_IsUserControlled(a->control); }

bool PickedUpDribble(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr && (a->moveState->moveFlags & kPickedUpDribble) != 0; }

bool Practice() { return PlayEditor_IsPractice() != 0; }

int32_t OffenceCode(TEAM_AI_RECORD* team) { return Strategy_GetOffenseMode(team); }

TEAM_PLAY_STATE* Block(TEAM_AI_RECORD* team) { return TeamPlay_GetBlock(team); }

// Changes the sub-state together with its start time. PlayRun_DribbleToward measures from that
// time, so a bare write to playSubState would leave it counting from an earlier step.
void SetSubState(TEAM_PLAY_STATE* b, int32_t sub)
{
    b->playSubState = sub;
    b->playSubStateTime = Gameplay_GetTime();
}

// How far into the frontcourt a point lies (negative in the backcourt).
float IntoFrontcourt(const COURT_ACTOR* a, TEAM_AI_RECORD* team) { return Pos(a).z * static_cast<float>(Direction(team)); }

// Null for an empty slot as well as for a slot number out of range. Comparing it with a null
// holder therefore gives equal.
COURT_ACTOR* BallSlotActor()
{
    const int32_t s = R().ballSlot;
    return s >= 0 && s < PLAY_PLAYERS ? R().players[s] : nullptr;
}

bool QuickCall() { return PlayRef_IsQuick(R().ref) != 0; }

void Launch(int32_t kind, intptr_t argument) { Game_LaunchQuickCall(kind, argument); }

bool BallInBackcourt(TEAM_AI_RECORD* team)
{
    // A missing ball counts as lying at midcourt, which is not backcourt. With direction -1, a
    // ball at z 200 gives -200 and is in the backcourt; at z 100 it gives -100 and is not.
    BALL_RECORD* b = GameBall();
    const float z = b != nullptr && b->physics != nullptr ? b->physics->position.z : 0.0f;
    return z * static_cast<float>(Direction(team)) <= kBackcourtBall;
}

// How safe a pass is: the receiver's pass value for the passer.
float PassSafety(COURT_ACTOR* passer, COURT_ACTOR* receiver) { return AI_GetPassValue(nullptr, passer, receiver, 0); }

// An attacker with nothing of his own to do: no behaviour, or only the offence default.
bool NothingToDo(COURT_ACTOR* a) { return Bhv_GetTop(Bhv_GetStack(a)) == nullptr || Bhv_IsOnlyOffenceDefault(a); }

// Whoever sits in slot 0 counts as a guard too, whatever his position id, since the line-up puts
// the ball handler there.
bool IsGuard(const COURT_ACTOR* a) { return Id(a) == 1 || Id(a) == 2 || (a != nullptr && a == R().players[0]); }

}  // namespace

// ---- The instance ----

void PlayRun_Reset()
{
    std::memset(&g_pr, 0, sizeof(g_pr));
    // Zero would mean a play still in progress, so the cleared instance has to be marked finished.
    g_pr.run.finished = 1;
    // No play has started: the time since the start reads 0 until one does.
    g_pr.run.startTime = FLT_MAX;
    Game_ClearQuickCall();  // the play art is drawn anew each frame: nothing of it to clear
}

PLAY_RUN_STATE* PlayRun_Get() { return &g_pr.run; }
const PLAY_DATA* PlayRun_GetPlay() { return R().play; }
int32_t PlayRun_IsFinished() { return R().finished; }

// Seated players, slots and the finished flag stay as they were. Code that reads slots through the
// play must test the play pointer first, as the slot getters below do.
void PlayRun_ClearPlay()
{
    R().ref = 0;
    R().play = nullptr;
}

void Play_EndStep(COURT_ACTOR* player) { Play_ClearMoving(&R(), player); }

float PlayRun_TimeSinceStart(TEAM_AI_RECORD*)
{
    const float t = Gameplay_GetTime() - R().startTime;
    // With no play started the start time is FLT_MAX, the difference is hugely negative and the
    // answer is 0.
    return t > 0.0f ? t : 0.0f;
}

float PlayRun_TimeSinceSecond()
{
    const float t = Gameplay_GetTime() - g_pr.secondTime;
    return t > 0.0f ? t : 0.0f;
}

// The shared instance is cleared even when the team has no block. A pending play id and inbound
// link are dropped as well, so the next choice starts fresh.
void PlayRun_ResetForTeam(TEAM_AI_RECORD* team)
{
    R().startTime = FLT_MAX;
    PlayRun_ClearPlay();
    TEAM_PLAY_STATE* b = Block(team);
    if (b == nullptr) return;
    b->playSubState = 0;
    b->playId = 0;
    b->inboundPlayLink = nullptr;
}

// A player outside the play gets his own position as target, so moving him there changes nothing.
void PlayRun_GetSlotTarget(VECTOR4* out, COURT_ACTOR* actor)
{
    const int32_t s = R().play != nullptr ? Play_FindSlot(&R(), actor) : -1;
    *out = s >= 0 ? R().slots[s].target : Pos(actor);
}

float PlayRun_GetSlotWait(COURT_ACTOR* actor)
{
    const int32_t s = R().play != nullptr ? Play_FindSlot(&R(), actor) : -1;
    if (s < 0 || R().slots[s].value <= 0.0f) return 0.0f;
    // The slot's wait counts once the player stands within kNearSlot of his target; both sides are
    // squared to avoid a root.
    return DistSqXZ(Pos(actor), R().slots[s].target) <= kNearSlot * kNearSlot ? R().slots[s].value : 0.0f;
}

void PlayRun_GetSlotArrival(VECTOR4* out, COURT_ACTOR* actor)
{
    const int32_t s = R().play != nullptr ? Play_FindSlot(&R(), actor) : -1;
    *out = s >= 0 ? R().slots[s].arrival : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
}

// Answers 1 while the passer's slot is passing and the receiver's is receiving during a running
// play. The point given is the receiver's slot target, not where he stands now; on 0 the output is
// left untouched.
int32_t PlayRun_GetPassLink(COURT_ACTOR* passer, COURT_ACTOR* receiver, VECTOR4* out)
{
    if (Play_GetOffenceState() != TEAM_STATE_RUN_PLAY) return 0;
    const int32_t p = Play_FindSlot(&R(), passer), r = Play_FindSlot(&R(), receiver);
    if (p < 0 || r < 0 || R().slots[p].action != PLAY_ACTION_PASSING || R().slots[r].action != PLAY_ACTION_RECEIVING) return 0;
    *out = R().slots[r].target;
    return 1;
}

// Each entry of order names the old slot whose player moves into that position: 1, 0, 2, 3, 4
// swaps the first two. An entry out of range empties its slot.
void PlayRun_Remap(const int32_t* order, const PLAY_DATA* play, int32_t mirror)
{
    COURT_ACTOR* old[PLAY_PLAYERS];
    // The old seating is copied first because the loop overwrites the array it would otherwise
    // read from.
    std::memcpy(old, R().players, sizeof(old));
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        const int32_t from = order[i];
        R().players[i] = from >= 0 && from < PLAY_PLAYERS ? old[from] : nullptr;
    }
    // A set mirror argument flips the current side instead of setting one, so two mirrored remaps
    // cancel out. Without a play the current set is laid out again.
    const float m = mirror ? -R().mirror : R().mirror;
    Play_InitSlots(&R(), play != nullptr ? play->set : R().setRef, m, R().direction);
}

int32_t Play_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out)
{
    const int32_t s = R().play != nullptr ? Play_FindSlot(&R(), player) : -1;
    // The output is filled even when the answer is 0; the player's own position then stands in for
    // a spot.
    if (out != nullptr) PlayRun_GetSlotTarget(out, player);
    return s >= 0 ? 1 : 0;
}

float Play_GetSpotBonus(COURT_ACTOR* player) { return PlayRun_GetSlotWait(player); }

int32_t Play_IsRunning() { return R().play != nullptr ? 1 : 0; }
int32_t Play_IsComplete() { return R().finished != 0 ? 1 : 0; }

int32_t Play_HoldsOffence()
{
    // A play nobody steps (one chosen at an inbound that the spacing then took over from, say)
    // must not keep the holder from deciding for himself.
    if (TeamPlay_IsSetPlayInCharge(G().offence) == 0) return 0;
    return Play_IsRunning() != 0 && Play_IsComplete() == 0 ? 1 : 0;
}

// ---- Choosing and starting ----

PLAY_REF PlayRun_ChoosePlay(TEAM_AI_RECORD* team)
{
    TEAM_PLAY_STATE* b = Block(team);
    PLAY_REF ref = static_cast<PLAY_REF>(b->playId);
    // The requested play is used once: it is cleared as it is read, so the next set-up chooses for
    // itself.
    b->playId = 0;
    if (ref != 0) {
        // The link points at a full array of players, which replaces the seating made by
        // PlayRun_LineUp.
        if (b->inboundPlayLink != nullptr) std::memcpy(R().players, b->inboundPlayLink, sizeof(R().players));
        return ref;
    }
    ref = Play_ChooseForOffense(team, R().players);
    // With a live ball there is always something to run, as quick call 4 stands in. In a dead ball
    // 0 is returned, and the set-up stays in its seating step and asks again.
    if (ref == 0 && Game_GetPhase() != PHASE_DEAD_BALL) ref = PLAY_QUICK_CALL(4);
    return ref;
}

// The players must already be seated, since the mirror choice and the featured player are read
// from the slots. An unknown play leaves the instance without a play and marked finished.
void PlayRun_Start(TEAM_AI_RECORD* team, PLAY_REF ref, int32_t argument)
{
    PLAY_RUN_STATE& s = R();
    s.ref = ref;
    s.play = nullptr;
    std::memset(s.slots, 0, sizeof(s.slots));
    g_pr.secondTime = FLT_MAX;
    s.startTime = Gameplay_GetTime();
    s.markTime = FLT_MAX;
    s.finished = 1;
    // A quick play has no play data to load: its kind is looked up and launched, and the slot code
    // below is skipped.
    if (PlayRef_IsQuick(ref)) {
        Launch(QuickCall_GetTableValue(PlayRef_GetIndex(ref)), argument);
        return;
    }
    const PLAY_DATA* play = Play_Get(ref);
    if (play == nullptr) return;
    const float direction = static_cast<float>(Direction(team));
    int32_t mirror = 0;
    COURT_ACTOR* featured = nullptr;
    if (!Play_IsInboundPlay(play)) {
        TEAM_PLAY_STATE* b = Block(team);
        // A forced play keeps its designed side, wherever the players stand.
        if (b == nullptr || b->playForced == 0) {
            // Mirror when most seated players stand on the other side from their slot's design.
            const PLAY_SET* set = Set_Get(play->set);
            int32_t seated = 0, opposite = 0;
            for (int32_t i = 0; i < PLAY_PLAYERS && set != nullptr; ++i) {
                if (s.players[i] == nullptr) continue;
                ++seated;
                // The design is drawn for one attack direction; multiplying by the direction gives
                // the side of the floor it really lies on.
                const float designX = set->spots[i][0] * direction;
                const float x = Pos(s.players[i]).x;
                // Players and slots near the middle line cast no vote, because there the sign of x
                // says little about a side.
                if (std::fabs(designX) > kMirrorMiddle && std::fabs(x) > kMirrorMiddle && (designX > 0.0f) != (x > 0.0f)) ++opposite;
            }
            // A strict majority is needed: three opposite of five seated mirrors the play (6 > 5),
            // two of four does not (4 > 4).
            mirror = 2 * opposite > seated ? 1 : 0;
        }
        if (play->slotA >= 0 && play->slotA < PLAY_PLAYERS) featured = s.players[play->slotA];
    } else if (!Practice()) {
        featured = Ctrl_GetInbounder();
        // An inbound takes its side from where the ball is put in. For x 300 the play is mirrored
        // with direction 1 and not with direction -1.
        mirror = G().restartSpot.x * direction > 0.0f ? 1 : 0;
    } else {
        featured = TeamAI_FindPlayerById(team, 4);
    }
    Play_Begin(&s, play, direction, mirror);
    s.ref = ref;
    if (featured != nullptr) {
        const int32_t at = Play_FindSlot(&s, featured);
        // The featured player swaps places with the one in the ball slot, so nobody is lost or
        // seated twice. If he holds no slot, or has the ball slot already, the seating stays.
        if (at >= 0 && at != s.ballSlot && s.ballSlot >= 0 && s.ballSlot < PLAY_PLAYERS) {
            s.players[at] = s.players[s.ballSlot];
            s.players[s.ballSlot] = featured;
        }
        // The throw-in happens at the real restart spot, so it replaces the ball slot's designed
        // target.
        if (!Practice() && s.ballSlot >= 0 && s.ballSlot < PLAY_PLAYERS && Play_IsInboundPlay(play)) s.slots[s.ballSlot].target = G().restartSpot;
    }
}

// ---- Set-up ----

int32_t PlayRun_MustHold(TEAM_AI_RECORD* team)
{
    const int32_t code = OffenceCode(team);
    // Mode 1 holds for the whole possession, mode 2 until 12 seconds are left; other modes do not
    // hold.
    return code == 1 || (code == 2 && Ctrl_GetPossessionTimeLeft() > 12.0f) ? 1 : 0;
}

// The entry mode sets how players go to their slots when the ball is still in the backcourt;
// PlayRun_MoveToSlot turns it into its movement arguments.
int32_t PlayRun_ChooseEntry(TEAM_AI_RECORD* team)
{
    const int32_t code = OffenceCode(team);
    if (code == 2 || code == 4 || code == 5) return 0;
    if (!BallInBackcourt(team)) return 1;
    // A team that is level or behind with under 20 seconds on the game clock skips the random
    // choice.
    if (Game_GetScoreMargin(team) <= 0 && G().gameClock.time < 20.0f) return 1;
    const float a = GameSettings_GetWords()->tendencyBases[team->sideIndex == 1 ? 1 : 0][0];
    static const RESPONSE_RAMP kQuick = {0.7f, 1.0f, 0.0f, 0.8f};
    static const RESPONSE_RAMP kSlow = {0.0f, 0.5f, 0.8f, 0.0f};
    // The second draw is made after the first fails. If the ramps gave 0.4 and 0.5, mode 1 would
    // come up 40% of the time and modes 3 and 2 about 30% each.
    if (Uniform() < AI_EvalRamp(&kQuick, a)) return 1;
    return Uniform() < AI_EvalRamp(&kSlow, a) ? 3 : 2;
}

void PlayRun_MoveToSlot(TEAM_AI_RECORD* team, COURT_ACTOR* actor, const VECTOR4* target)
{
    if (actor == nullptr) return;
    // In a dead ball no movement is started: the player's control is flagged and his speed and
    // state bits are zeroed.
    if (Game_GetPhase() == PHASE_DEAD_BALL) {
        if (actor->control != nullptr) {
            actor->control->flags |= 0x2u;
            actor->control->desiredSpeed = 0.0f;
            actor->control->stateBits = 0;
        }
        return;
    }
    // A player already near his slot is left alone, so repeated calls do not keep restarting his
    // movement.
    if (DistSqXZ(Pos(actor), *target) <= kNearSlot * kNearSlot) return;
    TEAM_PLAY_STATE* b = Block(team);
    const int32_t entry = b != nullptr ? b->entryMode : 0;
    const bool backcourt = BallInBackcourt(team);
    int32_t first = 1, next = 1;
    float stop = 0.0f;
    if (backcourt) {
        if (actor == Holder()) {
            // The holder takes the entry mode as it is, with the following value capped at 2:
            // entry 0 gives 0 then 1, entry 3 gives 3 then 2.
            first = entry;
            next = entry + 1 < 2 ? entry + 1 : 2;
            stop = entry == 0 ? 243.84f : 426.72f;
        } else {
            // The others are capped at 1, so entry 3 gives them 1 then 1 while the holder gets 3
            // then 2.
            first = entry < 1 ? entry : 1;
            next = entry + 1 < 1 ? entry + 1 : 1;
            stop = 243.84f;
        }
    }
    Bhv_StartMoveToSpot(actor, target, first, next, stop, backcourt ? 1 : 0);
}

void PlayRun_MoveSlots(TEAM_AI_RECORD* team, int32_t allowBallSlot)
{
    if (R().play == nullptr) return;
    bool allFront = true;
    if (Game_GetPhase() == PHASE_LIVE) {
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a))
            if (IntoFrontcourt(a, team) <= kAllFrontcourt) allFront = false;
    }
    float farthest = 0.0f;
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        COURT_ACTOR* a = R().players[i];
        // Reserved players are skipped, and the ball slot's player too unless the caller allows
        // him. The second loop repeats the test so that both cover the same players.
        if (a == nullptr || Defense_IsMatchupReserved(a) || (i == R().ballSlot && !allowBallSlot)) continue;
        PlayRun_MoveToSlot(team, a, &R().slots[i].target);
        const float d = Dist(Pos(a), R().slots[i].target);
        if (d > farthest) farthest = d;
    }
    // Arrivals are spread in live play without an offence strategy, and once the whole team is
    // more than kAllFrontcourt into the frontcourt.
    if (!allFront || OffenceCode(team) != 0 || Game_GetPhase() != PHASE_LIVE) return;
    // Spread the arrivals: a player who would arrive well before the last one waits at his spot.
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        COURT_ACTOR* a = R().players[i];
        if (a == nullptr || Defense_IsMatchupReserved(a) || (i == R().ballSlot && !allowBallSlot)) continue;
        const VECTOR4 p = Pos(a);
        if (!Court_PlayerIsInOffensiveZone(a, 0.0f) || !Play_IsOnCourt(&p, kCourtMargin)) continue;
        // The lead is how much less distance this player has than the farthest one. With 900 for
        // the farthest and 400 for him it is 500, and the spread term becomes (500 - 121.92) /
        // 487.68, about 0.78, before the fixed and random parts.
        float lead = farthest - Dist(p, R().slots[i].target);
        if (lead <= kSpreadMin) continue;
        if (lead > kSpreadMax) lead = kSpreadMax;
        Bhv_StartTimedWait(a, (lead - kSpreadMin) / kSpreadRange + 0.2f + 0.4f * Uniform());
    }
}

int32_t PlayRun_AreSlotsReady(TEAM_AI_RECORD* team)
{
    const int32_t phase = Game_GetPhase();
    if (phase == PHASE_LIVE && Inbound_IsPlayRunning()) return 1;
    const bool strategy = OffenceCode(team) != 0 && phase != PHASE_DEAD_BALL;
    const float radius = phase == PHASE_DEAD_BALL ? kArrivalInbound : (strategy ? kArrivalStrategy : kArrival);
    int32_t late = 0, seated = 0;
    COURT_ACTOR* holder = Holder();
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        COURT_ACTOR* a = R().players[i];
        // The inbounder is left out of the seated count as well, since he stands at the restart
        // spot and not in a formation slot.
        if (a == nullptr || a == Ctrl_GetInbounder()) continue;
        ++seated;
        // A reserved player counts as seated but can never be late, so he does not block the play.
        if (Defense_IsMatchupReserved(a)) continue;
        if (IsUser(a)) {
            if (phase == PHASE_DEAD_BALL && a->control->flags == 0) continue;
            // A user still in the backcourt keeps the play waiting. Once he is across, a quick
            // call no longer cares where he stands.
            if (IntoFrontcourt(a, team) < 0.0f) return 0;
            if (QuickCall()) continue;
        }
        const float d = Dist(Pos(a), R().slots[i].target);
        if (d > radius) {
            ++late;
            // The holder too: the entry sent everyone but him, and he would keep the play waiting.
            if (!IsUser(a) && NothingToDo(a)) PlayRun_MoveToSlot(team, a, &R().slots[i].target);
        }
        if (a == holder && d > kHolderFar) return 0;
    }
    if (late == 0) return 1;
    // Under a strategy the play may start with one or two players late, provided all five are
    // seated and it is no quick call; three late players still hold it back.
    return seated == PLAY_PLAYERS && strategy && !QuickCall() && late < 3 ? 1 : 0;
}

// Drops the chosen play for a mismatch when one is found and the draw succeeds. It stays out of
// teams with a user, of strategies and of play editor practice. On 1 the sub-state has already
// changed, so the caller must leave its own step at once.
int32_t PlayRun_TryQuickOption(TEAM_AI_RECORD* team)
{
    if (Game_GetPhase() != PHASE_LIVE || Practice()) return 0;
    TEAM_PLAY_STATE* b = Block(team);
    if (b == nullptr || (b->flags & TEAM_PLAY_HAS_USER) != 0 || OffenceCode(team) != 0) return 0;
    // A mismatch is attacked with the chance its position gap gives: two guards a few centimetres
    // apart are not worth dropping the play for every time.
    PLAY_REF call = 0;
    float chance = 0.0f;
    COURT_ACTOR* player = Play_FindSizeMismatch(team, &chance);
    if (player != nullptr) {
        call = PLAY_QUICK_CALL(2);
    } else {
        // Skill is looked at when no size mismatch exists; a size mismatch that loses its draw
        // does not fall through to it.
        player = Play_FindSkillMismatch(team, &chance);
        if (player != nullptr) call = PLAY_QUICK_CALL(1);
    }
    if (call == 0 || !(Uniform() < chance)) return 0;
    // The current call is dropped first, then the quick play is started and the set-up goes back
    // to its entry step.
    Team_RunPlay(0, 0);
    PlayRun_Start(team, call, static_cast<int32_t>(reinterpret_cast<intptr_t>(player)));
    SetSubState(b, PLAYRUN_ENTRY);
    return 1;
}

int32_t PlayRun_IsGuardInBackcourt(COURT_ACTOR* holder)
{
    if (holder == nullptr || PickedUpDribble(holder) || OffenceCode(holder->team) != 0) return 0;
    return IntoFrontcourt(holder, holder->team) < 0.0f && IsGuard(holder) ? 1 : 0;
}

int32_t PlayRun_IsReadyToAdvance(COURT_ACTOR* holder)
{
    if (holder == nullptr) return 0;
    if (PickedUpDribble(holder)) return 1;
    const float into = IntoFrontcourt(holder, holder->team);
    if (into > kReadyToAdvance) return 1;
    const float dt = TimerRoot_LastFrameTime();
    // The chance is scaled by frame time to keep the rate about equal at different frame rates. At
    // a frame time of 0.02 it is 0.011 in the frontcourt and 0.005 behind midcourt. It expects one
    // call per frame.
    return Uniform() < (into >= 0.0f ? 0.55f : 0.25f) * dt ? 1 : 0;
}

int32_t PlayRun_IsBigInBackcourt(COURT_ACTOR* holder)
{
    if (holder == nullptr || GameSettings_GetPracticeKind() == 2) return 0;
    // A big man in slot 0 is the team's handler and may bring the ball up himself.
    return (Id(holder) == 4 || Id(holder) == 5) && holder != R().players[0] && IntoFrontcourt(holder, holder->team) < 0.0f ? 1 : 0;
}

// Needs a holder, whose position is read without a test. Answers null when the holder is a guard
// himself; otherwise the nearest guard is told to come to the ball and is returned as the
// receiver.
COURT_ACTOR* PlayRun_CallGuard(TEAM_AI_RECORD* team)
{
    COURT_ACTOR* holder = Holder();
    COURT_ACTOR* best = nullptr;
    float bestD = FLT_MAX;
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (!IsGuard(a)) continue;
        if (a == holder) return nullptr;
        const float d = DistSqXZ(Pos(a), Pos(holder));
        if (d < bestD) {
            bestD = d;
            best = a;
        }
    }
    if (best == nullptr) return nullptr;
    Bhv_StartFollow(best, holder);
    Defense_NoteGuardCalled(team, best);
    return best;
}

// Looks for a teammate to pass to when the wanted receiver is a poor target. Candidates are sorted
// by distance from that receiver, so the first good one moves the ball nearest to him.
COURT_ACTOR* PlayRun_FindOutlet(COURT_ACTOR* holder, COURT_ACTOR* other)
{
    if (holder == nullptr) return nullptr;
    TEAM_AI_RECORD* team = holder->team;
    const VECTOR4 basket{0.0f, 0.0f, static_cast<float>(Direction(team)) * 1272.54f, 1.0f};
    COURT_ACTOR* list[PLAY_PLAYERS + 1] = {};
    float keys[PLAY_PLAYERS + 1] = {};
    int32_t n = 0;
    const VECTOR4 ref = other != nullptr ? Pos(other) : Pos(holder);
    for (COURT_ACTOR* a = team->onCourt; a != nullptr && n < PLAY_PLAYERS + 1; a = NextOnTeam(a)) {
        // Players close to the basket are no outlets. The wanted receiver is left out too, having
        // been judged by the caller.
        if (a == other || Dist(Pos(a), basket) < kOutletFromBasket) continue;
        const float k = DistSqXZ(Pos(a), ref);
        // Insertion keeps the list sorted as it grows; entries with larger keys shift one place up
        // to make room.
        int32_t j = n++;
        for (; j > 0 && keys[j - 1] > k; --j) {
            keys[j] = keys[j - 1];
            list[j] = list[j - 1];
        }
        keys[j] = k;
        list[j] = a;
    }
    for (int32_t i = 0; i < n; ++i) {
        // The holder is in the list as a stop mark: anyone sorted after him is farther from the
        // receiver than the ball is now.
        if (list[i] == holder) return nullptr;
        if (PassSafety(holder, list[i]) > 0.5f) return list[i];
    }
    return nullptr;
}

void PlayRun_DribbleToward(COURT_ACTOR* holder, COURT_ACTOR* receiver)
{
    if (holder == nullptr || !NothingToDo(holder)) return;
    VECTOR4 a{}, b{};
    Court_GetSpot(&a, 11);
    Court_GetSpot(&b, 12);
    const VECTOR4 p = Pos(holder);
    // Of the two court spots the nearer one is the goal.
    VECTOR4 target = DistSqXZ(p, a) <= DistSqXZ(p, b) ? a : b;
    TEAM_PLAY_STATE* blk = Block(holder->team);
    // After 2.5 seconds in the same sub-state the steps get shorter.
    const float reach = blk != nullptr && Gameplay_GetTime() - blk->playSubStateTime > 2.5f ? kDribbleTowardLate : kDribbleToward;
    const float d = Dist(p, target);
    if (d > reach) {
        // The goal is pulled in along the line to it. At a distance of 1219.2 with a reach of
        // 609.6, the holder is sent half the way.
        target.x = p.x + (target.x - p.x) * reach / d;
        target.z = p.z + (target.z - p.z) * reach / d;
    }
    const float dir = static_cast<float>(Direction(holder->team));
    // The target is kept in the frontcourt: with direction -1, a z of -50 becomes -91.44.
    if (target.z * dir < kDribbleMinZ) target.z = kDribbleMinZ * dir;
    // Old behaviours are cleared before the move starts; the other order would wipe the move just
    // given.
    Bhv_ClearAll(holder);
    Bhv_StartMoveToSpot(holder, &target, 1, 1, 0.0f, 0);
    if (receiver != nullptr) Bhv_StartFollow(receiver, holder);
}

int32_t PlayRun_CanRelease()
{
    if (Practice()) return 0;
    COURT_ACTOR* owner = Ctrl_GetBallOwner();
    if (owner != nullptr && !IsUser(owner) && Bhv_IsBusy(owner)) return 0;
    // A computer holder keeps the side's hold until the possession runs low; a user holding the
    // ball plays on as he likes, so his side's players go back to their plays around him.
    return owner != nullptr && IsUser(owner) ? 1 : 0;
}

int32_t PlayRun_LineUp(TEAM_AI_RECORD* team)
{
    TEAM_PLAY_STATE* b = Block(team);
    if (team == nullptr || b == nullptr) return 0;
    // The side's players take the five slots by id, its ball handler in front unless the play is
    // forced; the set-up's first step seats them again once the play is chosen.
    Inbound_OrderPlaySlots(R().players, team, b->playForced || Practice() ? nullptr : b->ballHandler);
    int32_t seated = 0;
    for (COURT_ACTOR* a : R().players) seated += a != nullptr ? 1 : 0;
    return seated;
}

// Runs one step of the set-up per call. Seating leads to entry, then to waiting for the slots if
// the right player has the ball, else to bringing it up. Waiting falls back to bringing up
// whenever the ball is in other hands, and ends by entering the run-play state or launching a
// quick play.
void PlayRun_UpdateSetUp(TEAM_AI_RECORD* team)
{
    TEAM_PLAY_STATE* b = Block(team);
    if (b == nullptr) return;
    COURT_ACTOR* holder = Holder();
    // While the opponent holds the ball the set-up stands still and keeps its sub-state.
    if (holder != nullptr && holder->team != team) return;
    const int32_t phase = Game_GetPhase();
    if (phase != PHASE_DEAD_BALL && !Practice()) {
        if (R().play != nullptr && Play_IsInboundPlay(R().play)) {
            // The inbound's play ends with the inbound. Left in the instance it would end again every
            // frame, no play would be seated and it would keep its holder from deciding.
            PlayRun_ClearPlay();
            Team_RunPlay(0, 0);
            return;
        }
        if (holder == nullptr || MoveKind(holder) == kMoveKindBusyHolder) return;
        if (Game_NeedsTakeBack(holder, GameBall())) return;
        // Nothing else ends a set-up whose players cannot all reach their slots: with the shot
        // clock running low the side drops its play and plays on.
        if (!PlayPractice_GetTracking() && Ctrl_GetPossessionTimeLeft() < kSetUpGiveUp) {
            TeamPlay_EnterState(b, TEAM_STATE_HOLD);
            return;
        }
    }
    switch (b->playSubState) {
    case PLAYRUN_SEAT: {
        PlayRun_LineUp(team);
        // A quick play returns from PlayRun_Start before Play_Begin, so the ball slot needs a
        // value here: slot 0, the handler's seat.
        R().ballSlot = 0;
        b->playArgument = 0;
        const PLAY_REF ref = PlayRun_ChoosePlay(team);
        // With no play to run the sub-state is unchanged, and the players are seated and the
        // choice made again at the next update.
        if (ref != 0) {
            PlayRun_Start(team, ref, b->playArgument);
            SetSubState(b, PLAYRUN_ENTRY);
        }
        break;
    }
    case PLAYRUN_ENTRY:
        // The entry mode has to be stored before the players are moved, because PlayRun_MoveToSlot
        // reads it from the block.
        b->entryMode = PlayRun_ChooseEntry(team);
        PlayRun_MoveSlots(team, 0);
        SetSubState(b, holder == BallSlotActor() || phase == PHASE_DEAD_BALL ? PLAYRUN_WAIT_SLOTS : PLAYRUN_BRING_UP);
        break;
    case PLAYRUN_BRING_UP: {
        // A holder with a controller who has carried the ball well into the frontcourt has made
        // the entry pointless, so the quick call is launched as kind 0 and the set-up is reset.
        if (QuickCall() && holder != nullptr && HasController(holder) && IntoFrontcourt(holder, team) > kFrontcourtHolder) {
            Launch(0, 0);
            PlayRun_ResetForTeam(team);
            break;
        }
        if (holder == nullptr || Bhv_IsBusy(holder)) break;
        if (holder == BallSlotActor()) {
            SetSubState(b, PLAYRUN_WAIT_SLOTS);
            break;
        }
        if (PlayRun_IsGuardInBackcourt(holder)) {
            SetSubState(b, PLAYRUN_GUARD_UP);
            break;
        }
        COURT_ACTOR* receiver = Bhv_GetPassTarget(holder);
        // A pass target already chosen comes first. Otherwise a big man stuck in the backcourt
        // calls a guard, and any other holder looks for the ball slot's player.
        if (receiver == nullptr) receiver = PlayRun_IsBigInBackcourt(holder) ? PlayRun_CallGuard(team) : BallSlotActor();
        if (receiver == nullptr || MoveLocked(holder)) break;
        // Without a move state the speed reads 0, which fails the 0.1 test below, so the holder
        // neither passes nor starts the dribble.
        const float speed = holder->moveState != nullptr ? holder->moveState->steering.speedFraction : 0.0f;
        if (Pass_IsEligibleReceiver(holder, receiver) && speed >= 0.1f) {
            // A safe pass goes to the receiver; an unsafe one to a safe outlet, else the holder
            // dribbles the ball up toward the front court himself.
            COURT_ACTOR* to = PassSafety(holder, receiver) > 0.5f ? receiver : PlayRun_FindOutlet(holder, receiver);
            if (to == nullptr) {
                PlayRun_DribbleToward(holder, receiver);
            } else {
                Bhv_StartPass(holder, to, 0);
            }
        }
        break;
    }
    // The guard keeps the ball until it reaches the ball slot's player or he is ready to go on.
    case PLAYRUN_GUARD_UP:
        if (holder == BallSlotActor()) {
            SetSubState(b, PLAYRUN_WAIT_SLOTS);
        } else if (PlayRun_IsReadyToAdvance(holder)) {
            SetSubState(b, PLAYRUN_BRING_UP);
        }
        break;
    case PLAYRUN_WAIT_SLOTS: {
        if (phase != PHASE_DEAD_BALL && holder != BallSlotActor()) {
            SetSubState(b, PLAYRUN_BRING_UP);
            break;
        }
        if (PlayRun_MustHold(team)) break;
        // A quick call does not wait for the slots once the holder is far enough up the floor.
        // Kind 0 first tries a mismatch; kind 4 is the exception and goes on to the readiness
        // test.
        if (QuickCall() && holder != nullptr && IntoFrontcourt(holder, team) > kFrontcourtHolder) {
            const int32_t kind = QuickCall_GetTableValue(PlayRef_GetIndex(R().ref));
            if (kind == 0 && PlayRun_TryQuickOption(team)) break;
            if (kind != 4) {
                Launch(kind, 0);
                PlayRun_ResetForTeam(team);
                break;
            }
        }
        if (PlayRun_AreSlotsReady(team)) {
            // In a dead ball ready slots are not enough: the inbound must also have reached state
            // 3.
            if (phase == PHASE_DEAD_BALL && G().inboundState != 3) break;
            if (QuickCall()) {
                // The kind is looked up from the reference before the reset below clears it.
                Launch(QuickCall_GetTableValue(PlayRef_GetIndex(R().ref)), 0);
                PlayRun_ResetForTeam(team);
                break;
            }
            if (PlayRun_TryQuickOption(team)) break;
            // A play that is not usable is chosen again, with more than 15 seconds left and no
            // forced call. The scratch word marks the retry, so a second unusable choice is played
            // instead of looping.
            if (OffenceCode(team) == 0 && b->playForced == 0 && Ctrl_GetPossessionTimeLeft() > 15.0f && b->playScratch[0] == 0 &&
                Play_IsNotUsable(R().play)) {
                SetSubState(b, PLAYRUN_SEAT);
                b->playScratch[0] = 1;
                break;
            }
            if (R().play == nullptr) break;
            TeamPlay_EnterState(b, TEAM_STATE_RUN_PLAY);
            // The finished flag is cleared as the team enters the run-play state, since
            // PlayRun_UpdatePlay steps the play only while it is 0.
            R().finished = 0;
            EVT_PlayCalled(team, R().ref, 0);
            Play_MarkTime(&R());
        } else if (PickedUpDribble(holder)) {
            SetSubState(b, PLAYRUN_HOLD);
        }
        break;
    }
    // This step is left when the ball goes to another player, by way of bringing it up again.
    case PLAYRUN_HOLD:
        if (holder != BallSlotActor()) {
            SetSubState(b, PLAYRUN_BRING_UP);
        } else if (holder != nullptr && !Bhv_IsBusy(holder) && !TeamAI_IsDefending(team)) {
            Bhv_StartHold(holder);
        }
        break;
    default: break;
    }
}

void PlayRun_UpdatePlay(TEAM_AI_RECORD* team)
{
    if (!R().finished) {
        // The play may finish inside this step, so the flag is read again and the ending is
        // handled in the same frame.
        Play_Update(&R(), TimerRoot_LastFrameTime());
        if (!R().finished) return;
    }
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        COURT_ACTOR* a = R().players[i];
        // A finished play is not left while a computer player still isolates or carries out a
        // step; cutting over now would break off his action.
        if (a != nullptr && !IsUser(a) && (Bhv_IsIsolating(a) || Bhv_IsRunningPlayStep(a))) return;
    }
    // In practice the team stays in this state after the play, so the practice code decides what
    // comes next.
    if (Game_GetPhase() == PHASE_LIVE && !PlayPractice_GetTracking() && !Practice()) {
        TEAM_PLAY_STATE* b = Block(team);
        TeamPlay_EnterState(b, TEAM_STATE_HOLD);
        // The hold is set after checking that the block really is in the hold state.
        if (b != nullptr && b->state == TEAM_STATE_HOLD) b->hold = 1;
    }
}

// ---- Play art ----

namespace {

uint32_t ControllerColour(const COURT_ACTOR* a)
{
    return a != nullptr && a->control != nullptr ? GameSettings_GetControllerColor(a->control->controllerIndex) : PLAYART_GREY;
}

bool SlotActive(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && InputSync_IsSlotActive(a->control->controllerIndex) != 0; }

void DrawPath(const PLAY_SLOT& s, uint32_t colour) { PlayPath_Draw(&s, 0, s.action == PLAY_ACTION_SCREENING ? 1 : 0, colour); }

}  // namespace

void PlayArt_DrawSlot(COURT_ACTOR* actor, int32_t slot, int32_t highlight)
{
    if (slot < 0 || slot >= PLAY_PLAYERS) return;
    const PLAY_SLOT& s = R().slots[slot];
    // An idle slot has no path to show, so a ring at its target is all that is drawn.
    if (s.action == PLAY_ACTION_IDLE) {
        Marker_DrawRing(&s.target, ControllerColour(actor), 1.2f);
        return;
    }
    DrawPath(s, s.action == PLAY_ACTION_SCREENING ? PLAYART_BLACK : (highlight ? PLAYART_HIGHLIGHT : PLAYART_GREY));
    // For a pass the drawing joins the two targets and adds the receiver's own path, in his
    // controller's colour if he is an active user and grey if not.
    if (s.action == PLAY_ACTION_PASSING) {
        for (int32_t k = 0; k < PLAY_PLAYERS; ++k) {
            const PLAY_SLOT& r = R().slots[k];
            if (r.action != PLAY_ACTION_RECEIVING) continue;
            COURT_ACTOR* receiver = R().players[k];
            const uint32_t colour = SlotActive(receiver) ? ControllerColour(receiver) : (r.action == PLAY_ACTION_SCREENING ? PLAYART_BLACK : PLAYART_GREY);
            Marker_DrawLine(&s.target, &r.target, colour);
            DrawPath(r, colour);
        }
    }
    if (!highlight) return;
    // A highlighted player also sees the screens set for him, found by the slot number stored in
    // the screener's slot.
    for (int32_t k = 0; k < PLAY_PLAYERS; ++k) {
        const PLAY_SLOT& sc = R().slots[k];
        COURT_ACTOR* screener = R().players[k];
        if (sc.action != PLAY_ACTION_SCREENING || sc.screenFor != slot) continue;
        // A screener under user control is left out while his control flags are 0.
        if (!IsUser(screener) || (screener->control != nullptr && screener->control->flags != 0)) DrawPath(sc, PLAYART_BLACK);
    }
}

void PlayArt_Draw()
{
    COURT_ACTOR* owner = Ctrl_GetBallOwner();
    GAME_STATE* g = Game_GetState();
    if (owner == nullptr || g == nullptr || R().play == nullptr) return;
    const int32_t phase = Game_GetPhase();
    if (phase != PHASE_DEAD_BALL && phase != PHASE_LIVE) return;
    TEAM_AI_RECORD* team = g->offence;
    // Each side has its own play art setting, taken from the attacking team's side.
    if (team == nullptr || GameSettings_GetWords()->playArt[team->sideIndex == 1 ? 1 : 0] == 0) return;
    const int32_t state = TeamPlay_GetPlayState(team);
    if (state != TEAM_STATE_SET_UP && state != TEAM_STATE_RUN_PLAY) return;
    const int32_t ballSlot = R().ballSlot;
    const int32_t ballAction = ballSlot >= 0 && ballSlot < PLAY_PLAYERS ? R().slots[ballSlot].action : PLAY_ACTION_IDLE;
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        COURT_ACTOR* a = R().players[i];
        if (a == nullptr || !IsUser(a)) continue;
        // Nonzero control flags normally hide the art, but practice's input hold sets such a flag
        // itself, so the art stays on while it holds.
        if (a->control->flags != 0 && PlayPractice_GetInputHold() == 0) continue;
        if (!SlotActive(a)) continue;
        // A user without the ball slot sees a ring under that slot's player, until its action is a
        // pass or a catch.
        if (i != ballSlot && ballAction != PLAY_ACTION_PASSING && ballAction != PLAY_ACTION_RECEIVING) {
            const VECTOR4 p = Pos(BallSlotActor());
            Marker_DrawRing(&p, PLAYART_BALL_SLOT, 1.2f);
        }
        // The full path appears once the play runs; during the set-up a ring shows where the
        // player should stand.
        if (state == TEAM_STATE_RUN_PLAY) {
            PlayArt_DrawSlot(a, i, 1);
        } else {
            Marker_DrawRing(&R().slots[i].target, ControllerColour(a), 1.2f);
        }
    }
}
