/*
 * Runs a defender's double-team job as a behaviour frame. Starting it stores where the target
 * stood, each update sends the defender to his spot and tries to spring the three-player move, and
 * the exit clears the job's mark on the control record. Ending it from outside only marks the
 * frame; the next update pops it. The job's state lives in the frame's words, so it lasts no
 * longer than the frame.
 */
#include "basketball/code/ai/doubleteamhelp.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr uint32_t kModeTrapRequest = 0x400;
constexpr uint32_t kModeComputerHandOver = 0x40;
constexpr int32_t kQuarterTurn = 0x4000;

DOUBLE_TEAM_FRAME* Frame(int32_t* data) { return reinterpret_cast<DOUBLE_TEAM_FRAME*>(data); }

VECTOR4 FloorOf(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetFloorPosition(a, &p);
    return p;
}

float FloorDistance(const VECTOR4& a, const VECTOR4& b)
{
    // Height is left out, so a jump by the target doesn't count as getting away.
    const VECTOR4 d{a.x - b.x, 0.0f, a.z - b.z, 0.0f};
    return Math_Vec4Length(&d);
}

bool InTrapMove(const COURT_ACTOR* a) { return a != nullptr && Mvs_IsInDoubleTeam(a->moveState) != 0; }

// The heading and the control flags stay as they are.
void QuietStick(CONTROL_RECORD* c)
{
    c->desiredSpeed = 0.0f;
    c->stateBits = 0;
}

}  // namespace

// Its address is the job's identity: frames are looked up and compared by &DoubleTeam.
const BHV_STATE DoubleTeam = {Bhv_DoubleTeamUpdate, Bhv_DoubleTeamExit, BHV_FLAG_DEFENDER_JOB, &DoubleTeam};

DOUBLE_TEAM_FRAME* Bhv_StartDoubleTeam(COURT_ACTOR* defender, COURT_ACTOR* target, int32_t requested)
{
    if (defender == nullptr || target == nullptr || Bhv_GetStack(defender) == nullptr) return nullptr;
    // A second start hands back the running frame untouched; its target, trap position and
    // requested word are not replaced.
    if (BHV_FRAME* running = Bhv_Find(Bhv_GetStack(defender), &DoubleTeam)) return Frame(running->data);
    DOUBLE_TEAM_FRAME* f = Frame(Bhv_Push(defender, &DoubleTeam)->data);
    f->trapPosition = FloorOf(target);
    Bhv_ResetDistance(&f->distance);
    f->unused = -1.0f;
    f->target = target;
    f->requested = requested;
    f->finished = 0;
    f->handoverTime = Gameplay_GetTime() + DOUBLE_TEAM_HANDOVER;
    f->handoverDone = 0;
    if (requested != 0) {
        if (CONTROL_RECORD* c = Bhv_GetControl(defender)) {
            c->flags |= kModeTrapRequest;
            QuietStick(c);
        }
    }
    return f;
}

DOUBLE_TEAM_FRAME* Bhv_EndDoubleTeam(COURT_ACTOR* defender, int32_t keepRequested)
{
    BHV_FRAME* frame = defender != nullptr ? Bhv_Find(Bhv_GetStack(defender), &DoubleTeam) : nullptr;
    if (frame == nullptr) return nullptr;
    DOUBLE_TEAM_FRAME* f = Frame(frame->data);
    // A user's request survives only when keepRequested is set; with keepRequested 0 it is
    // finished like any other.
    if (keepRequested == 0 || f->requested == 0) f->finished = 1;
    return f;
}

// Looks at the top frame alone, so a job covered by another behaviour gives 0 here, though
// Bhv_StartDoubleTeam still finds it.
int32_t Bhv_IsDoubleTeaming(COURT_ACTOR* defender)
{
    const BHV_FRAME* top = defender != nullptr ? Bhv_GetTop(Bhv_GetStack(defender)) : nullptr;
    return top != nullptr && top->state == &DoubleTeam ? 1 : 0;
}

void Def_GetTrapSpot(COURT_ACTOR* target, COURT_ACTOR* defender, GUARD_TARGET* out)
{
    if (out == nullptr) return;
    *out = GUARD_TARGET{};
    out->flags = GUARD_SPRINT | GUARD_TIGHT;
    if (target == nullptr) {
        if (defender != nullptr) out->position = FloorOf(defender);
        return;
    }
    const int32_t toBasket = Actor_GetAngleToOffenseBasket(target);
    int32_t angle = toBasket;
    // The target's own matched defender gets the spot straight toward the basket; another
    // defender, or none, gets one a quarter turn to the side.
    if (defender == nullptr || Defense_GetMatchup(defender) != target) {
        const int32_t toDefender = defender != nullptr ? Actor_GetAngleToActor(target, defender) : toBasket;
        // The cast wraps the difference to the shorter way round, and its sign picks the side the
        // defender is already on. With toBasket 0x1000 and toDefender 0xF000 the gap is 0x2000, so
        // the angle becomes 0x1000 - 0x4000, which is 0xD000 in 16 bits.
        const int16_t gap = static_cast<int16_t>(static_cast<uint16_t>(toBasket - toDefender));
        angle += gap < 1 ? kQuarterTurn : -kQuarterTurn;
    }
    const ANGLE16 a = static_cast<ANGLE16>(angle);
    const VECTOR4 at = FloorOf(target);
    out->position = VECTOR4{at.x + Math_SinAngle16(a) * DOUBLE_TEAM_SPOT_GAP, at.y,
                            at.z + Math_CosAngle16(a) * DOUBLE_TEAM_SPOT_GAP, 1.0f};
}

int32_t Bhv_DoubleTeamUpdate(COURT_ACTOR* defender, int32_t* data)
{
    DOUBLE_TEAM_FRAME* f = Frame(data);
    COURT_ACTOR* owner = Ctrl_GetBallOwner();
    if (f->finished != 0 || !Player_IsOnDefense(defender) || owner == nullptr) {
        f->finished = 1;
        return BHV_RESULT_POP | BHV_RESULT_RERUN;
    }
    COURT_ACTOR* target = f->target;
    const DEFENCE_PLAYER_RECORD* record = Defense_GetPlayerRecord(defender);
    // Measured from the stored position, not from the defender: a target who moved 200 in x and
    // 250 in z is about 320 away, past 304.8, and the job ends.
    if (target == nullptr || FloorDistance(FloorOf(target), f->trapPosition) > DOUBLE_TEAM_ESCAPE) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    // Once the target has lost the ball, only a defender assigned to him carries on.
    if (target != owner && (record == nullptr || record->assigned != target)) return BHV_RESULT_POP | BHV_RESULT_RERUN;

    CONTROL_RECORD* c = Bhv_GetControl(defender);
    if (f->handoverDone == 0 && Gameplay_GetTime() < f->handoverTime) {
        if (c != nullptr) {
            c->flags = (c->flags & ~kModeTrapRequest) | kModeComputerHandOver;
            QuietStick(c);
        }
        f->handoverDone = 1;
    }

    const int32_t helpMode = record != nullptr ? record->helpMode : 0;
    GUARD_TARGET spot{};
    if (helpMode != 0) {
        ManDefense_Spot(&spot, defender, target);
    } else {
        Def_GetTrapSpot(target, defender, &spot);
    }
    const bool trapping = InTrapMove(defender);
    // The call takes f->distance by address, so the arrival test below has to follow it.
    if (!trapping) Def_MoveToGuardSpot(defender, target, &spot, &f->distance, 0);
    const bool arrived = trapping || f->distance < DOUBLE_TEAM_ARRIVED;
    // Comes after the move call so that the stop has the last word on speed; in a help mode the
    // speed is left alone.
    if (arrived && helpMode == 0 && c != nullptr) c->desiredSpeed = 0.0f;

    COURT_ACTOR* partner = Defense_FindMatchedPlayer(target);
    // The target's matched defender may be running this job himself; his partner is then the
    // doubler.
    if (partner == defender) partner = DoubleTeam_GetDoubler();
    if (partner == nullptr || partner == defender || trapping) return 0;

    COURT_ACTOR* first = defender;
    COURT_ACTOR* second = partner;
    // The matched defender goes first, otherwise the nearer one; at equal distances this defender
    // stays first.
    if (Defense_GetMatchup(partner) == target ||
        Actor_GetDistToActor(partner, target) < Actor_GetDistToActor(defender, target)) {
        first = partner;
        second = defender;
    }
    // The move checks the rest: all three free of it, no shot, both within reach, the facing.
    Mvs_TryStartDoubleTeam(target, first, second);
    return 0;
}

void Bhv_DoubleTeamExit(COURT_ACTOR* defender, int32_t* data)
{
    Bhv_DefenceExit(defender, data);
    if (CONTROL_RECORD* c = Bhv_GetControl(defender)) c->flags &= ~kModeTrapRequest;
    DoubleTeam_ClearIfInvolved(defender);
}
