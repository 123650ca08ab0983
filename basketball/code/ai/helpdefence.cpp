/*
 * Runs two jobs for a defender who steps in against another man: helping on a drive and showing
 * beside a screen. A start function pushes the state and fills its HELP_FRAME; each update then
 * computes a spot and passes it to Def_MoveToGuardSpot, with the frame's distance carried from one
 * update to the next. The exits clear the defender's help-table pairing before the shared
 * defensive exit. The drive help can also ask for a charge, while the screen help moves one way
 * only, from showing to picking up the handler.
 */
#include "basketball/code/ai/helpdefence.h"

#include <algorithm>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/contest.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/guardspot.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr uint32_t kKindTakeCharge = 0x2F;
constexpr uint32_t kKindCaughtOnScreen = 0x27;
constexpr uint32_t kKindScreen = 0x1D;
constexpr CURVE_KEY kWillingness[] = {{50.0f, 0.1f}, {75.0f, 0.5f}, {99.0f, 1.0f}};
constexpr float kSkillOffset[5] = {-15.0f, 0.0f, 15.0f, 25.0f, 50.0f};
// Indexed by position fit; the caught defender's detour must exceed the value before the helper
// takes over his man. A detour of 150 switches at fit 1 or 2 but not at fit 0.
constexpr float kSwitchThreshold[3] = {259.08f, 121.92f, 0.0f};
constexpr int32_t kShowTurn = 21845;  // a third of a turn off the basket line
constexpr float kNoTime = -3.4028235e38f;
// Squared because Actor_GetDistSqToPlayBasket is compared with it: 228.6 becomes 52257.96.
constexpr float kManNearBasketSq = HELP_MAN_NEAR_BASKET * HELP_MAN_NEAR_BASKET;
constexpr uint32_t kDriveButtons = 0x5;
constexpr float kDriveNearest = 182.88f;
constexpr float kDriveFarthest = 548.64f;
constexpr float kChargeClearOfBasket = 121.92f;
constexpr float kDriveSpeed = 400.0f;
constexpr float kDriveCone = 0.70710678f;  // cos of an eighth of a turn
constexpr float kChargeLaneWidth = 121.92f;
constexpr float kChargeAheadNear = 121.92f;
constexpr float kChargeAheadFar = 274.32f;


HELP_FRAME* Frame(int32_t* data) { return reinterpret_cast<HELP_FRAME*>(data); }

VECTOR4 FloorOf(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetFloorPosition(a, &p);
    return p;
}

bool HoldsBall(const COURT_ACTOR* a) { return a != nullptr && Actor_GetHeldBall(a) != nullptr; }

bool TopIs(COURT_ACTOR* a, const BHV_STATE* state)
{
    const BHV_FRAME* top = a != nullptr ? Bhv_GetTop(Bhv_GetStack(a)) : nullptr;
    return top != nullptr && top->state == state;
}

// A push onto a full stack lands in the framework's scratch frame: the help table is left alone.
HELP_FRAME* PushHelp(COURT_ACTOR* defender, const BHV_STATE* state, COURT_ACTOR* handler)
{
    BHV_FRAME* frame = Bhv_Push(defender, state);
    if (frame != Bhv_GetTop(Bhv_GetStack(defender))) return nullptr;
    HELP_FRAME* f = Frame(frame->data);
    Bhv_ResetDistance(&f->distance);
    f->handler = handler;
    // Kept from the push and not refreshed, so the screen help goes on watching the same defender
    // even after a switch changes the matchup.
    f->matched = Defense_FindMatchedPlayer(handler);
    f->angleParameter = HELP_ANGLE_PARAMETER;
    return f;
}

void ClearOwnEntry(COURT_ACTOR* defender, int32_t mode)
{
    Defense_ClearHelpPairing(mode, defender);
}

}  // namespace

const BHV_STATE HelpOnDrive = {Bhv_HelpOnDriveUpdate, Bhv_HelpOnDriveExit, BHV_FLAG_DEFENDER_JOB, &HelpOnDrive};
const BHV_STATE ScreenHelp = {Bhv_ScreenHelpUpdate, Bhv_ScreenHelpExit, BHV_FLAG_DEFENDER_JOB, &ScreenHelp};

// Ratings of 80 and 100 average 90; skill level 0 takes 15 off, which lands on the 75 key and
// gives a chance of 0.5. Higher levels shift the same defender up the curve.
float Def_ChargeWillingness(COURT_ACTOR* defender)
{
    const int32_t level = std::clamp(Game_GetSkillLevel(), 0, 4);
    const float mean = (static_cast<float>(Def_GetRating(defender, 10)) + static_cast<float>(Def_GetRating(defender, 37))) * 0.5f;
    return Math_InterpolateKeys(kWillingness, 3, kSkillOffset[level] + mean);
}

float Def_ScreenSwitchThreshold(int32_t compatibility) { return kSwitchThreshold[std::clamp(compatibility, 0, 2)]; }

HELP_FRAME* Bhv_StartHelpOnDrive(COURT_ACTOR* defender, COURT_ACTOR* handler)
{
    if (defender == nullptr || handler == nullptr || Bhv_GetStack(defender) == nullptr) return nullptr;
    // A drive help anywhere on the stack is handed back untouched: its handler, review time and
    // willingness stay, even if another handler is passed.
    if (BHV_FRAME* running = Bhv_Find(Bhv_GetStack(defender), &HelpOnDrive)) return Frame(running->data);
    if (Bhv_IsContestingShot(defender) != 0) return nullptr;
    // Drawn once per help, so he is willing or not for the whole run instead of getting a fresh
    // chance on every update.
    const int32_t willing = Rand_GlobalNextFloat() < Def_ChargeWillingness(defender) ? 1 : 0;
    HELP_FRAME* f = PushHelp(defender, &HelpOnDrive, handler);
    if (f == nullptr) return nullptr;
    f->time = Gameplay_GetTime() + HELP_REVIEW_AFTER;
    f->willing = willing;
    if (Player_IsOnDefense(defender)) Defense_SetHelpPairing(HELP_MODE_DRIVE, defender, handler);
    return f;
}

HELP_FRAME* Bhv_StartScreenHelp(COURT_ACTOR* defender, COURT_ACTOR* handler, COURT_ACTOR* screener)
{
    if (defender == nullptr || handler == nullptr || Bhv_GetStack(defender) == nullptr) return nullptr;
    if (BHV_FRAME* running = Bhv_Find(Bhv_GetStack(defender), &HelpOnDrive)) return Frame(running->data);
    HELP_FRAME* f = PushHelp(defender, &ScreenHelp, handler);
    if (f == nullptr) return nullptr;
    f->screener = screener;
    // The show phase has no time limit and doesn't read this; the change to pick-up sets the real
    // end.
    f->time = kNoTime;
    f->phase = SCREEN_PHASE_SHOW;
    Defense_SetHelpPairing(HELP_MODE_SCREEN, defender, handler);
    return f;
}

int32_t Bhv_MayStartHelpOnDrive(COURT_ACTOR* defender)
{
    if (defender == nullptr) return 0;
    return Bhv_Find(Bhv_GetStack(defender), &HelpOnDrive) == nullptr && Bhv_IsContestingShot(defender) == 0 ? 1 : 0;
}

// True only while the help is the top state, whereas Bhv_MayStartHelpOnDrive also counts one lying
// lower in the stack.
int32_t Bhv_IsHelpingOnDrive(COURT_ACTOR* defender) { return TopIs(defender, &HelpOnDrive) ? 1 : 0; }
int32_t Bhv_IsScreenHelping(COURT_ACTOR* defender) { return TopIs(defender, &ScreenHelp) ? 1 : 0; }

// Measures on the floor plane along the driver's line to the basket. With the driver at (0, 0)
// moving at (100, 400), the basket at (0, 400) and the defender at (50, 200), the defender is 50
// across the line and 200 ahead, inside the limits of 121.92 across and 121.92 to 274.32 ahead, so
// the geometry allows a charge.
int32_t Def_CanTakeCharge(COURT_ACTOR* driver, COURT_ACTOR* defender)
{
    if (driver == nullptr || defender == nullptr || driver->control == nullptr) return 0;
    if ((driver->control->stateBits & kDriveButtons) == 0) return 0;
    const float out = Actor_GetDistanceToOffenseBasket(driver);
    if (out < kDriveNearest || out > kDriveFarthest) return 0;
    if (Actor_GetDistanceToOffenseBasket(defender) < kChargeClearOfBasket) return 0;
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, driver);
    const VECTOR4 p = FloorOf(driver), q = FloorOf(defender);
    const float lx = basket.x - p.x, lz = basket.z - p.z;
    const float length = std::hypot(lx, lz);
    if (!(length > 0.0f)) return 0;
    const float ux = lx / length, uz = lz / length;
    VECTOR4 v{};
    const float speed = Motion_GetVelocity(&v, driver);
    if (speed < kDriveSpeed) return 0;
    const float vLength = std::hypot(v.x, v.z);
    // Scaling the cone by the velocity's length saves normalising it. A driver heading more than
    // 45 degrees off the basket line is refused.
    if (!(vLength > 0.0f) || (v.x * ux + v.z * uz) < kDriveCone * vLength) return 0;
    // Beside the lane: the defender's offset across the driver's line to the basket.
    const float dx = q.x - p.x, dz = q.z - p.z;
    if (std::fabs(dx * uz - dz * ux) > kChargeLaneWidth) return 0;
    // Not behind the driver: driver and basket lie on opposite sides of him along the line.
    if ((p.x - q.x) * (basket.x - q.x) + (p.z - q.z) * (basket.z - q.z) > 0.0f) return 0;
    const float ahead = dx * ux + dz * uz;
    return ahead >= kChargeAheadNear && ahead <= kChargeAheadFar ? 1 : 0;
}

int32_t Bhv_HelpOnDriveUpdate(COURT_ACTOR* defender, int32_t* data)
{
    HELP_FRAME* f = Frame(data);
    if (DoubleTeam_IsActive() != 0) return BHV_RESULT_POP;
    // For the first 0.75 s the help runs without these tests. The time isn't moved on afterwards,
    // so from then on they are made on every update.
    if (Gameplay_GetTime() > f->time) {
        COURT_ACTOR* helped = Defense_GetHelpTarget(defender);
        const DEFENCE_PLAYER_RECORD* record = Defense_GetPlayerRecord(defender);
        // The help goes on only while the helped man is still this defender's assignment, within
        // 243.84 of him and within 228.6 of the play basket.
        if (helped == nullptr || record == nullptr || record->assigned != helped || Defense_IsHelpSuspended(defender->team) != 0 ||
            Actor_GetDistToActor(defender, helped) > HELP_KEEP_REACH || Actor_GetDistSqToPlayBasket(helped) > kManNearBasketSq)
            return BHV_RESULT_POP;
    }
    GUARD_TARGET spot{};
    OnBall_SpotWithMaxTurn(&spot, defender, f->handler, f->angleParameter);
    // Written after the spot call, so these flags replace whatever it left there.
    spot.flags = GUARD_SPRINT | GUARD_TIGHT;
    Def_MoveToGuardSpot(defender, f->handler, &spot, &f->distance, 0);
    // The charge is requested on top of the steering above, and not again while that move is
    // already running.
    if (f->willing != 0 && Move_ActorKind(defender) != kKindTakeCharge && Def_CanTakeCharge(f->handler, defender) != 0) {
        if (CONTROL_RECORD* c = Bhv_GetControl(defender)) {
            c->requestedMove = ACTION_TAKE_CHARGE;
            if (c->notify != nullptr) c->notify(defender, ACTION_TAKE_CHARGE);
        }
    }
    return 0;
}

void Bhv_HelpOnDriveExit(COURT_ACTOR* defender, int32_t* data)
{
    ClearOwnEntry(defender, HELP_MODE_DRIVE);
    Bhv_DefenceExit(defender, data);
}

int32_t Bhv_ScreenHelpUpdate(COURT_ACTOR* defender, int32_t* data)
{
    HELP_FRAME* f = Frame(data);
    COURT_ACTOR* handler = f->handler;
    if (!HoldsBall(handler)) return BHV_RESULT_POP;
    GUARD_TARGET spot{};
    if (f->phase == SCREEN_PHASE_SHOW) {
        if (Move_ActorKind(f->matched) == kKindCaughtOnScreen) {
            f->phase = SCREEN_PHASE_PICK_UP;
            f->time = Gameplay_GetTime() + SCREEN_PICK_UP_TIME;
            // Nothing has been steered yet in this update, hence the rerun result instead of 0.
            return BHV_RESULT_RERUN;
        }
        COURT_ACTOR* screener = f->screener;
        if (screener == nullptr || Move_ActorKind(screener) != kKindScreen || screener->motion == nullptr) return BHV_RESULT_POP;
        // Show on the side of the screen the screener faces away from the basket line.
        const int32_t toBasket = Actor_GetAngleToOffenseBasket(screener);
        // The signed turn from the basket line to the screener's facing. If he faces 8000 to the
        // positive side, the show spot lies 21845, or 120 degrees, to the negative side; a facing
        // of exactly 0 takes the positive side.
        const int16_t facing = static_cast<int16_t>(static_cast<uint16_t>(screener->motion->current.facing - toBasket));
        const ANGLE16 a = static_cast<ANGLE16>(facing > 0 ? toBasket - kShowTurn : toBasket + kShowTurn);
        const VECTOR4 at = FloorOf(screener);
        spot.position = VECTOR4{at.x + Math_SinAngle16(a) * SCREEN_SHOW_GAP, 0.0f, at.z + Math_CosAngle16(a) * SCREEN_SHOW_GAP, 1.0f};
        spot.flags = GUARD_SPRINT | GUARD_TIGHT;
        Def_MoveToGuardSpot(defender, screener, &spot, &f->distance, 0);
        return 0;
    }
    if (Gameplay_GetTime() > f->time) return BHV_RESULT_POP;
    bool switched = false;
    if (Move_ActorKind(f->matched) == kKindCaughtOnScreen) {
        // Moved on at every update while he is caught, so the 0.9 s count from the last update
        // that saw him caught.
        f->time = Gameplay_GetTime() + SCREEN_PICK_UP_TIME;
    } else if (f->matched != nullptr) {
        const float detour = Defense_PathDistance(f->matched, handler);
        if (Def_ScreenSwitchThreshold(Defense_GetPositionFit(defender, handler)) < detour) {
            Defense_SwitchOnto(defender, handler, 0);
            // Asks for the matchup again instead of assuming that the switch took effect.
            switched = Defense_FindMatchedPlayer(handler) == defender;
        }
        // Comes after the switch test: at fit 2 the threshold is 0, so a detour of 50 first tries
        // the switch and then pops here. At fit 0 a detour of 150 does neither, and the helper
        // keeps guarding until the time runs out.
        if (detour < SCREEN_BACK_IN_PLACE) return BHV_RESULT_POP;
    }
    Def_GuardSpotWeighted(&spot, defender, handler, 1.0f);
    // Also done after a switch, so the update that ends the help still moves him towards the
    // handler.
    Def_MoveToGuardSpot(defender, handler, &spot, &f->distance, 0);
    return switched ? BHV_RESULT_POP : 0;
}

void Bhv_ScreenHelpExit(COURT_ACTOR* defender, int32_t* data)
{
    ClearOwnEntry(defender, HELP_MODE_SCREEN);
    Bhv_DefenceExit(defender, data);
}
