/*
 * Carries out the steps of a motion offence: screens off the ball and on it, the cuts that use
 * them, post flashes, hand-offs and the ball handler's own choices. Each starter pushes a zeroed
 * frame and fills its words; the matching update then runs a small phase machine on that frame
 * until it pops it or hands over to another behaviour. Screener and cutter hold pointers to each
 * other and test the other's state each update, so when one drops out the other doesn't wait for
 * him. Most states end when their player gets the ball, while the hand-off and handler states end
 * when he loses it.
 */
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/motionact.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/route.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/spacing.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/stumble.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/floorspot.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/violations.h"

using namespace offence;

namespace {

constexpr float kSpotInset = -45.72f;  // the attack's spots keep this far inside the lines
constexpr uint32_t kScreenHold = 0x1000;
constexpr uint32_t kPostButton = 0x8;
constexpr uint32_t kSprint = 0x1;
constexpr uint32_t kMoveScreen = 0x1D;
constexpr uint32_t kMoveScreenEnd = 0x27;
constexpr uint32_t kMoveSeal = 0x49;
constexpr uint32_t kMoveStance = 0x4A;
constexpr uint32_t kMoveCut = 0x4E;
constexpr uint32_t kMoveCatch = 0x0C;
constexpr uint32_t kMovePostUp = 0x1E;
constexpr int32_t kActionSeal = 79;
constexpr int32_t kActionPass = 1;
// Angles are 16-bit, with 65536 to a full turn: 16384 is 90 degrees, and the k55, k60 and k80
// below are those numbers of degrees.
constexpr int32_t kQuarter = 16384;
constexpr int32_t kHalf = 32768;
constexpr int32_t k55 = 10012;
constexpr int32_t k60 = 10923;
constexpr int32_t k80 = 14564;
constexpr float kScreenWait = 457.2f;
constexpr float kScreenOff = 100.584f;
constexpr float kBasketGap = 91.44f;
constexpr float kRollFar = 487.68f;
constexpr float kHandlerDrift = 243.84f;
constexpr float kHandlerScreenGap = 121.92f;
constexpr float kCurlNear = 198.12f;
constexpr float kPastSide = 39.624f;
constexpr uint32_t kSpotsHandler = 0x1FE8u;  // 3, 5-12
constexpr uint32_t kSpotsWing = 0x1E08u;     // 3, 9-12

// Pick options by the screener's roll (slot 27) and pop (slots 28/29) ratings.
constexpr CURVE_KEY kRollCurve[4] = {{25.0f, 0.0f}, {50.0f, 0.2f}, {75.0f, 0.75f}, {99.0f, 1.0f}};
constexpr CURVE_KEY kPopCurve[4] = {{40.0f, 0.0f}, {50.0f, 0.1f}, {75.0f, 0.5f}, {99.0f, 1.0f}};
// A handler's route ends within this of its point, unless the point still lies this far ahead.
constexpr float kRouteArrival = 50.0f;
constexpr float kRouteBehind = 20.0f;
// s with the ball and nothing to go to: beyond his drive, the wing's lane shut and no receiver worth
// 0.8, he would stand with it until the shot clock forced a shot.
constexpr float kHandlerStuck = 5.0f;
// How close to the basket a handler starts his own attack, by his slot 6.
constexpr CURVE_KEY kDriveDistance[5] = {{50.0f, 304.8f}, {60.0f, 365.76f}, {70.0f, 548.64f}, {75.0f, 792.48f}, {80.0f, 914.4f}};

VECTOR4* V(int32_t* d, int32_t i) { return reinterpret_cast<VECTOR4*>(d + i); }
ROUTE* RouteOf(int32_t* d) { return reinterpret_cast<ROUTE*>(d); }
// Angle 0 points along +z and a quarter turn along +x. The mask wraps negative sums and sums
// beyond a full turn, so callers may add angles freely.
VECTOR4 Unit(int32_t angle) { return VECTOR4{Math_SinAngle16(angle & 0xFFFF), 0.0f, Math_CosAngle16(angle & 0xFFFF), 0.0f}; }
VECTOR4 Along(const VECTOR4& from, int32_t angle, float length)
{
    const VECTOR4 u = Unit(angle);
    return VECTOR4{from.x + u.x * length, 0.0f, from.z + u.z * length, 1.0f};
}
VECTOR4 Floor(const VECTOR4& p) { return VECTOR4{p.x, 0.0f, p.z, 1.0f}; }

void SetBits(COURT_ACTOR* a, uint32_t on, uint32_t off)
{
    // A bit named in both masks ends up cleared, because off is applied last.
    if (a != nullptr && a->control != nullptr) a->control->stateBits = (a->control->stateBits | on) & ~off;
}
void StickAt(COURT_ACTOR* a, int32_t direction, float magnitude)
{
    if (a != nullptr && a->control != nullptr) Ctrl_SetStick(a->control, direction & 0xFFFF, magnitude);
}
void StopStick(COURT_ACTOR* a)
{
    // Only the wanted speed is zeroed; the stick's direction stays as it was.
    if (a != nullptr && a->control != nullptr) a->control->desiredSpeed = 0.0f;
}
void SealAction(COURT_ACTOR* a)
{
    if (MoveKind(a) == kMoveSeal) Bhv_PostActionCode(a, kActionSeal);
}
bool Agile(const COURT_ACTOR* a) { return a != nullptr && a->instance != nullptr && (a->instance->flags & 0x50u) != 0; }
bool InDouble(const COURT_ACTOR* a)
{
    const uint32_t k = MoveKind(a);
    return k == 0x2B || k == 0x2C;
}
int32_t Sign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }
void SaveOutput(COURT_ACTOR* a)
{
    BHV_STACK* st = Bhv_GetStack(a);
    if (st != nullptr && st->output != nullptr && a->control != nullptr) Bhv_SaveOutput(a->control, st->output);
}
BHV_FRAME* PushClear(COURT_ACTOR* a, const BHV_STATE* s)
{
    // The zeroing is what the updates count on: phase 0, no route, not running and not yet past
    // the screen are all the value 0, and the starters write only what differs.
    BHV_FRAME* f = Bhv_Push(a, s);
    for (int32_t& w : f->data) w = 0;
    return f;
}
bool Usable(COURT_ACTOR* a) { return a != nullptr && a->team != nullptr && Bhv_GetStack(a) != nullptr; }

// The cut, curl and roll steps of the move system from their tables.
int32_t TryScreenCutStep(COURT_ACTOR* p, const VECTOR4* screen, const VECTOR4* target, int32_t side, int32_t kind)
{
    // Kind 3 may always try the step. Other kinds need the agile flags and a screen less than
    // 274.32 cm away.
    if (kind != 3 && !(Agile(p) && FloorDist(Pos(p), *screen) < 274.32f)) return 0;
    return Mvs_TryCutA(p, screen, target, side, 0);
}
int32_t TryCurlStep(COURT_ACTOR* p, const VECTOR4* screen, const VECTOR4* target, int32_t side)
{
    return Mvs_TryCutB(p, screen, target, side);
}
int32_t TryRollStep(COURT_ACTOR* p, const VECTOR4* from, const VECTOR4* basket, int32_t side)
{
    // From closer than 487.68 cm no roll step is tried and the cutter simply runs.
    if (!Agile(p) || BasketDist(p) < kRollFar) return 0;
    return Mvs_TryCutC(p, from, basket, side);
}
bool IsNearCutPoint(COURT_ACTOR* p, const VECTOR4& point)
{
    // Within 121.92 cm the distance alone is enough. From there to 243.84 he must also face the
    // point within 50 degrees (9103), so at 200 cm a man running past doesn't count as near.
    const float d = FloorDist(Pos(p), point);
    if (d > 243.84f) return false;
    const int32_t facing = p->motion != nullptr ? p->motion->current.facing : 0;
    return d < 121.92f || AbsTurn(facing, AngleTo(Pos(p), point)) < 9103;
}

// The man guarding a ball handler: his matchup, else the opponent nearest him while the defence
// keeps no matchups.
COURT_ACTOR* ManOf(COURT_ACTOR* handler)
{
    COURT_ACTOR* d = Defense_FindMatchedPlayer(handler);
    return d != nullptr ? d : Ctrl_FindNearestOpponent(handler, nullptr, 0);
}

// Screen geometry: the route round a screen at p2 toward the cut point p1.
void ScreenRoute(ROUTE* r, COURT_ACTOR* cutter, const VECTOR4& p1, const VECTOR4& p2, int32_t kind, int32_t side)
{
    // The route ends 106.68 cm beyond the screen as seen from the cut point: with the screen at x
    // = 0 and the cut point at x = 300 it ends at x = -106.68. If both points coincide the
    // direction is zero and it ends on the screen itself.
    const float len = FloorDist(p1, p2);
    const float ux = len > 0.0f ? (p1.x - p2.x) / len : 0.0f;
    const float uz = len > 0.0f ? (p1.z - p2.z) / len : 0.0f;
    const VECTOR4 a = VECTOR4{p2.x - 106.68f * ux, 0.0f, p2.z - 106.68f * uz, 1.0f};
    const int32_t ta = AngleTo(Pos(cutter), a);
    const int32_t tb = AngleTo(a, p1);
    const int32_t turn = Turn(tb, ta);
    VECTOR4 control = a;
    // A sharp corner at the route's end is softened. When the turn from the run-in to the cut
    // exceeds 55 degrees on the matching side, the control point moves back so that he arrives 55
    // degrees off the cut: a 90-degree corner becomes 55. It moves back by his distance from the
    // end, at most 304.8 cm.
    if (kind != 2 && ((turn > k55 && side == 0) || (turn < -k55 && side != 0))) {
        const VECTOR4 v = Unit(tb - std::clamp(turn, -k55, k55));
        const float e = std::min(FloorDist(Pos(cutter), a), 304.8f);
        control = VECTOR4{a.x - e * v.x, 0.0f, a.z - e * v.z, 1.0f};
    }
    Route_MakeOne(r, &a, &control, 3);
}

// The point `gap` cm from the defender against the facing.
VECTOR4 InFrontOf(const COURT_ACTOR* defender, int32_t facing, float gap)
{
    const VECTOR4 u = Unit(facing);
    const VECTOR4 p = Pos(defender);
    return VECTOR4{p.x - u.x * gap, 0.0f, p.z - u.z * gap, 1.0f};
}

}  // namespace

// The second field is the exit handler. The screen states need one to drop the hold bit, and the
// two states that claim a spacing target need one to release it, since either may be popped before
// its last phase.
const BHV_STATE Bhv_MotionScreenState = {Bhv_MotionScreenUpdate, Bhv_MotionScreenExit, BHV_FLAG_PLAY_ACTION, &Bhv_MotionScreenState};
const BHV_STATE Bhv_MotionUseScreenState = {Bhv_MotionUseScreenUpdate, Bhv_MotionClearSlotExit, BHV_FLAG_PLAY_ACTION,
                                            &Bhv_MotionUseScreenState};
const BHV_STATE Bhv_CutToBasketState = {Bhv_CutToBasketUpdate, nullptr, BHV_FLAG_PLAY_ACTION | BHV_FLAG_PLAY_MOVE, &Bhv_CutToBasketState};
const BHV_STATE Bhv_HandlerScreenState = {Bhv_HandlerScreenUpdate, Bhv_MotionScreenExit, BHV_FLAG_PLAY_ACTION, &Bhv_HandlerScreenState};
const BHV_STATE Bhv_CurlCutState = {Bhv_CurlCutUpdate, Bhv_MotionClearSlotExit, BHV_FLAG_PLAY_ACTION, &Bhv_CurlCutState};
const BHV_STATE Bhv_WalkAndWaitState = {Bhv_WalkAndWaitUpdate, nullptr, BHV_FLAG_PLAY_ACTION | BHV_FLAG_PLAY_MOVE, &Bhv_WalkAndWaitState};
const BHV_STATE Bhv_PostFlashState = {Bhv_PostFlashUpdate, nullptr, BHV_FLAG_PLAY_ACTION, &Bhv_PostFlashState};
const BHV_STATE Bhv_HandOffPassState = {Bhv_HandOffPassUpdate, nullptr, 0, &Bhv_HandOffPassState};
const BHV_STATE Bhv_MotionHandlerState = {Bhv_MotionHandlerUpdate, nullptr, BHV_FLAG_TRANSIENT, &Bhv_MotionHandlerState};

// ---- Starters ----

COURT_ACTOR* Bhv_StartScreenAction(COURT_ACTOR* cutter, COURT_ACTOR* screener, const MOTION_PLAN* plan)
{
    // Gives the cutter his frame and then the screener his. Null comes back for bad input, but
    // also when the cutter has no matched defender, in which case both frames are still pushed.
    if (!Usable(cutter) || !Usable(screener) || plan == nullptr || cutter == screener) return nullptr;
    const VECTOR4 p1 = Floor(plan->cutPoint);
    VECTOR4 p2 = Floor(plan->screenPoint);
    const float dir = static_cast<float>(Direction(cutter));
    // The plan's own screen point is ignored here: the screen goes 182.88 cm from the cutter on
    // his line to the basket.
    if (plan->startAtCutter != 0) p2 = Along(Pos(cutter), AngleToBasket(cutter), 182.88f);
    int32_t facing = 0;
    if (plan->roll != 0) {
        Bhv_StartCutToBasket(cutter, screener, 1);
        facing = AngleToBasket(cutter) + kHalf;
    } else {
        // A cut point within 3.048 cm of the middle has no clear side, so the screen's x decides
        // instead. With direction 1 and a cut point at x = 400, kinds 1 and 2 give side 1 and
        // other kinds the opposite, 0.
        const float x = std::fabs(p1.x) < 3.048f ? p2.x : p1.x;
        int32_t side = x * dir > 0.0f ? 1 : 0;
        if (plan->kind != 1 && plan->kind != 2) side = side != 0 ? 0 : 1;
        ROUTE route{};
        const float cx = Pos(cutter).x;
        VECTOR4 first{};
        bool runFirst = false;
        // A cutter near the middle, or on another side than the cut point, can run round the
        // screen directly. One already on that side first runs to a spot 45.72 cm outside the
        // screen and 198.12 cm past it toward the attacked baseline, then comes back over it.
        if (std::fabs(cx) < 121.92f || Sign(cx) != Sign(p1.x)) {
            ScreenRoute(&route, cutter, p1, p2, plan->kind, side);
            facing = AngleTo(p2, route.segments[0].end);
        } else {
            const float away = p2.x >= 0.0f ? 45.72f : -45.72f;
            first = VECTOR4{p2.x + away, 0.0f, p2.z + 198.12f * dir, 1.0f};
            runFirst = true;
            facing = AngleTo(p2, first);
            Route_MakeOne(&route, &p2, &p2, 3);
        }
        BHV_FRAME* f = PushClear(cutter, &Bhv_MotionUseScreenState);
        int32_t* d = f->data;
        *RouteOf(d) = route;
        *V(d, MUSE_CUT_POINT) = p1;
        *V(d, MUSE_SCREEN_POINT) = p2;
        *A(d, MUSE_SCREENER) = screener;
        d[MUSE_KIND] = plan->kind;
        d[MUSE_SIDE] = side;
        // Pushed after the use-screen frame so that it lies on top and is run first; the screen is
        // used when this move has ended.
        if (runFirst) Bhv_StartMoveToSpot(cutter, &first, 1, 0, LOWEST, 0);
    }
    COURT_ACTOR* defender = Defense_FindMatchedPlayer(cutter);
    BHV_FRAME* s = PushClear(screener, &Bhv_MotionScreenState);
    int32_t* d = s->data;
    *V(d, MSCREEN_POINT) = p2;
    *V(d, MSCREEN_CURRENT) = p2;
    *A(d, MSCREEN_CUTTER) = cutter;
    *A(d, MSCREEN_DEFENDER) = defender;
    d[MSCREEN_FACING] = facing & 0xFFFF;
    // Phase 1 follows the defender and needs one. Without him the screener goes to the fixed point
    // and waits for the cutter.
    d[MSCREEN_PHASE] = plan->followDefender != 0 && defender != nullptr ? 1 : 0;
    return defender;
}

COURT_ACTOR* Bhv_StartHandlerScreen(COURT_ACTOR* screener, COURT_ACTOR* handler, int32_t side, int32_t planArg, int32_t value)
{
    if (!Usable(screener) || handler == nullptr || handler == screener) return nullptr;
    // Without a man on the handler there is nobody to screen, so nothing is pushed and null is
    // returned.
    COURT_ACTOR* defender = ManOf(handler);
    if (defender == nullptr) return nullptr;
    GUARD_TARGET g{};
    ManDefense_Spot(&g, defender, handler);
    const int32_t toBasket = AngleToBasket(handler);
    BHV_FRAME* f = PushClear(screener, &Bhv_HandlerScreenState);
    int32_t* d = f->data;
    // Measured from the spot the man defence gives the defender, not from where he stands now, and
    // set 121.92 cm to the chosen side, square to the line to the basket.
    const VECTOR4 point = Along(Floor(g.position), toBasket + (side != 0 ? kQuarter : -kQuarter), kHandlerScreenGap);
    *V(d, HSCREEN_POINT) = point;
    *V(d, HSCREEN_CURRENT) = point;
    *V(d, HSCREEN_HANDLER_AT) = Floor(Pos(handler));
    *A(d, HSCREEN_HANDLER) = handler;
    *A(d, HSCREEN_DEFENDER) = defender;
    d[HSCREEN_FACING] = (toBasket + kHalf) & 0xFFFF;
    // Mind the order: the last argument goes to HSCREEN_PLAN and the one before it to
    // HSCREEN_PLAN_ARG. The restart in the update passes them back the same way round.
    d[HSCREEN_PLAN] = value;
    d[HSCREEN_PLAN_ARG] = planArg;
    return defender;
}

int32_t Bhv_StartCurlCut(COURT_ACTOR* player, const VECTOR4* point)
{
    if (!Usable(player) || point == nullptr) return 0;
    BHV_FRAME* f = PushClear(player, &Bhv_CurlCutState);
    const VECTOR4 p = Floor(*point);
    // End and control are the same point. The direct form steers straight to the end and uses the
    // control only as the spacing target.
    Route_MakeOne(RouteOf(f->data), &p, &p, 2);
    f->data[CURL_SIDE] = 1;
    f->data[CURL_DIRECT] = 1;
    return 1;
}

int32_t Bhv_StartBaselineCut(COURT_ACTOR* player)
{
    if (!Usable(player)) return 0;
    BHV_FRAME* f = PushClear(player, &Bhv_CurlCutState);
    const float z = static_cast<float>(Direction(player)) * 1371.6f;
    const float x = Pos(player).x;
    const VECTOR4 end{0.0f, 0.0f, z, 1.0f};
    // He runs down to the baseline and then along it to the middle. From x = 600 with direction 1
    // the control is (457.2, 1371.6), the end (0, 1371.6) and the side -1.
    const VECTOR4 control{std::clamp(x, -457.2f, 457.2f), 0.0f, z, 1.0f};
    Route_MakeOne(RouteOf(f->data), &end, &control, 2);
    f->data[CURL_SIDE] = x > 0.0f ? -1 : 1;
    f->data[CURL_DIRECT] = 0;
    return 1;
}

int32_t Bhv_StartCutToBasket(COURT_ACTOR* player, COURT_ACTOR* screener, int32_t step)
{
    if (!Usable(player)) return 0;
    BHV_FRAME* f = PushClear(player, &Bhv_CutToBasketState);
    *A(f->data, CUT_SCREENER) = screener;
    // Holds only until the run starts, when the update sets the side from his x. A null screener
    // is allowed and means that he doesn't wait.
    f->data[CUT_SIDE] = 1;
    f->data[CUT_STEP] = step != 0 ? 1 : 0;
    return 1;
}

int32_t Bhv_IsCutting(COURT_ACTOR* player) { return OnTop(player, &Bhv_CutToBasketState) ? 1 : 0; }

int32_t Bhv_StartWalkAndWait(COURT_ACTOR* player, const VECTOR4* point)
{
    if (!Usable(player) || point == nullptr) return 0;
    BHV_FRAME* f = PushClear(player, &Bhv_WalkAndWaitState);
    *V(f->data, WALK_POINT) = Floor(*point);
    *F(f->data, WALK_UNTIL) = -1.0f;
    return 1;
}

int32_t Bhv_StartPostFlash(COURT_ACTOR* player, const VECTOR4* point)
{
    if (!Usable(player) || point == nullptr) return 0;
    BHV_FRAME* f = PushClear(player, &Bhv_PostFlashState);
    *V(f->data, FLASH_POINT) = Floor(*point);
    return 1;
}

int32_t Bhv_StartHandOffPass(COURT_ACTOR* player, COURT_ACTOR* receiver)
{
    if (!Usable(player) || receiver == nullptr) return 0;
    BHV_FRAME* f = PushClear(player, &Bhv_HandOffPassState);
    *A(f->data, HANDOFF_RECEIVER) = receiver;
    return 1;
}

int32_t Bhv_StartMotionHandler(COURT_ACTOR* player)
{
    if (!Usable(player)) return 0;
    BHV_FRAME* f = PushClear(player, &Bhv_MotionHandlerState);
    *F(f->data, HANDLER_START) = Gameplay_GetTime();
    return 1;
}

void Bhv_SetHandlerRoute(BHV_FRAME* frame, const VECTOR4* point, COURT_ACTOR* player)
{
    if (frame == nullptr || point == nullptr) return;
    int32_t* d = frame->data;
    *V(d, HANDLER_POINT) = Floor(*point);
    const VECTOR4 at = Pos(player);
    // The unit direction is kept from the start of the route so that the arrival test can also
    // tell when he has run past the point. Standing exactly on it gives a zero vector.
    const float len = FloorDist(at, *point);
    *V(d, HANDLER_DIRECTION) = len > 0.0f ? VECTOR4{(point->x - at.x) / len, 0.0f, (point->z - at.z) / len, 0.0f} : VECTOR4{};
    d[HANDLER_ROUTE] = 1;
}

int32_t Bhv_UseBallScreen(COURT_ACTOR* handler, COURT_ACTOR* screener, int32_t side)
{
    if (handler == nullptr || screener == nullptr) return 0;
    const VECTOR4 at = Floor(Pos(handler));
    const int32_t a = AngleToBasket(handler);
    const int32_t b = side != 0 ? k80 : -k80;
    // The way round runs across the floor: from the wing it would take him, ball and all, over the
    // sideline, so both points keep the attack's spot inset from the lines.
    VECTOR4 control = Along(at, a + b, 213.36f);
    // The first leg leaves 80 degrees off the line to the basket and the second turns 55 back, so
    // he comes out 80 - 55 = 25 degrees off that line.
    VECTOR4 end = Along(control, a + b + (side != 0 ? -k55 : k55), 182.88f);
    Play_ClampToCourt(&control, kSpotInset);
    Play_ClampToCourt(&end, kSpotInset);
    ROUTE route{};
    Route_MakeOne(&route, &end, &control, 3);
    PLAY_SCREEN_USE screen{};
    // The screen is taken to lie 182.88 cm ahead toward the basket, whatever the screener's real
    // position; the screener is passed beside it.
    screen.spots[0] = Along(at, a, 182.88f);
    screen.screeners[0] = screener;
    screen.count = 1;
    screen.mode = 1;
    return Bhv_StartUseScreen(handler, &route, &screen, 1);
}

int32_t Bhv_IsMotionScreening(COURT_ACTOR* player) { return OnTop(player, &Bhv_MotionScreenState) ? 1 : 0; }

int32_t Bhv_IsInScreenAction(COURT_ACTOR* player)
{
    // Only the top frame is looked at, so a cutter still on the run-up pushed above his use-screen
    // frame doesn't count yet.
    return OnTop(player, &Bhv_MotionUseScreenState) || OnTop(player, &Bhv_CutToBasketState) || OnTop(player, &Bhv_CurlCutState) ? 1 : 0;
}

int32_t Bhv_AnyoneInPost()
{
    TEAM_AI_RECORD* offence = Game_GetState()->offence;
    for (COURT_ACTOR* a = FirstOf(offence); a != nullptr; a = NextOnTeam(a)) {
        if (MoveKind(a) == kMovePostUp) return 1;
        // A player already in the post-up move counts whoever controls him, but one on his way
        // counts only when the computer plays him.
        if (IsComputer(a) && OnTop(a, &Bhv_PostFlashState)) return 1;
    }
    return 0;
}

COURT_ACTOR* Bhv_GetScreenedHandler(COURT_ACTOR* player)
{
    BHV_FRAME* t = Top(player);
    return t != nullptr && t->state == &Bhv_HandlerScreenState ? *A(t->data, HSCREEN_HANDLER) : nullptr;
}

int32_t Motion_ChoosePickOption(COURT_ACTOR* player, int32_t plan)
{
    const int32_t r28 = Rating(player, 28);
    const int32_t r29 = Rating(player, 29);
    // On equal ratings the plain pop is chosen.
    const int32_t pop = r29 > r28 ? PICK_POP_THREE : PICK_POP;
    if (plan == 1) return PICK_ROLL;
    if (plan == 2) return pop;
    const float r27 = static_cast<float>(Rating(player, 27));
    const float m = static_cast<float>(std::max(r28, r29));
    const float g = Math_InterpolateKeys(kRollCurve, 4, r27);
    const float h = Math_InterpolateKeys(kPopCurve, 4, m);
    // If Draw(p) holds with chance p, ratings 27 and m both at 75 open either branch with 0.5. The
    // first pops with 0.25 * 0.5 = 0.125 and the second with 0.5, so the pop comes to 0.3125 and
    // the roll to the rest. The floor of 1 avoids dividing by zero when the ratings are 0.
    if (Draw(r27 / std::max(1.0f, r27 + m))) {
        const bool rollFails = !Draw(g);
        return rollFails && Draw(h) ? pop : PICK_ROLL;
    }
    return Draw(h) ? pop : PICK_ROLL;
}

// ---- Updates ----

int32_t Bhv_MotionScreenUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (HoldsBall(player)) return BHV_RESULT_POP;
    COURT_ACTOR* cutter = *A(d, MSCREEN_CUTTER);
    if (cutter == nullptr) return BHV_RESULT_POP;
    // The whole stack is searched for the use-screen state because the run-up may lie above it. A
    // user's cutter isn't tested, since he needn't be in either state.
    if (IsComputer(cutter) && FindState(cutter, &Bhv_MotionUseScreenState) == nullptr && !OnTop(cutter, &Bhv_CutToBasketState))
        return BHV_RESULT_POP;
    SealAction(player);
    const int32_t facing = d[MSCREEN_FACING];
    const float now = Gameplay_GetTime();
    VECTOR4* point = V(d, MSCREEN_POINT);
    VECTOR4* current = V(d, MSCREEN_CURRENT);
    switch (d[MSCREEN_PHASE]) {
    case 0: {
        Bhv_SteerToPoint(player, point, 1.0f, 0.0f, 1);
        const VECTOR4 c = Pos(cutter);
        const VECTOR4 back = Unit(facing + kHalf);
        // The cutter must be near and on the side the screener faces. Facing +z with the point at
        // z = 0, a cutter at z = 200 gives (0 - 200) * -1 = 200 and counts as coming; at z = -200
        // the screener waits.
        const bool coming = FloorDist(c, *point) < kScreenWait && (point->x - c.x) * back.x + (point->z - c.z) * back.z >= 0.0f;
        if (coming && Screen_Start(player, point, facing) != 0) {
            d[MSCREEN_PHASE] = 2;
            *F(d, MSCREEN_END) = now + 3.0f;
        }
        return 0;
    }
    case 1: {
        COURT_ACTOR* defender = *A(d, MSCREEN_DEFENDER);
        if (defender != nullptr) {
            const VECTOR4 q = InFrontOf(defender, facing, kScreenOff);
            // The screen follows the defender only while that keeps it within 457.2 cm of the
            // planned point. If he strays further the last good spot stays, so he can't drag the
            // screener across the floor.
            if (FloorDist(q, *point) < kScreenWait) *current = q;
        }
        if (Screen_Start(player, current, facing) != 0) {
            d[MSCREEN_PHASE] = 2;
            *F(d, MSCREEN_END) = now + 2.0f;
        } else {
            Bhv_SteerToPoint(player, current, 1.0f, 0.0f, 1);
        }
        return 0;
    }
    default:
        StopStick(player);
        // A screen ends at its time limit, 3 s for a fixed one and 2 s for one that followed the
        // defender, or earlier when the move itself goes into its end.
        if (now > *F(d, MSCREEN_END) || MoveKind(player) == kMoveScreenEnd) {
            SetBits(player, 0, kScreenHold);
            return BHV_RESULT_POP;
        }
        SetBits(player, kScreenHold, 0);
        Screen_Keep(player);
        return 0;
    }
}

void Bhv_MotionScreenExit(COURT_ACTOR* player, int32_t*)
{
    // Needed for pops that come from outside the update: the hold bit would otherwise stay
    // pressed. It is cleared before the output is saved, so the saved copy lacks it too.
    SetBits(player, 0, kScreenHold);
    SaveOutput(player);
}

void Bhv_MotionClearSlotExit(COURT_ACTOR* player, int32_t*) { Spacing_ClearTarget(player); }

int32_t Bhv_MotionUseScreenUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (HoldsBall(player)) return BHV_RESULT_POP;
    ROUTE* route = RouteOf(d);
    const VECTOR4 cut = *V(d, MUSE_CUT_POINT);
    const VECTOR4 screen = *V(d, MUSE_SCREEN_POINT);
    COURT_ACTOR* screener = *A(d, MUSE_SCREENER);
    const int32_t side = d[MUSE_SIDE];
    switch (d[MUSE_PHASE]) {
    case 0: {
        const VECTOR4& control = route->segments[0].control;
        // If the cut step takes, the route is skipped and he goes straight to the run at the cut
        // point. If not, the route brings him to the screen first.
        if (TryScreenCutStep(player, &screen, &cut, side, d[MUSE_KIND]) != 0) {
            d[MUSE_PHASE] = 2;
            return 0;
        }
        d[MUSE_PHASE] = 1;
        (void)control;
        return 0;
    }
    case 1:
        if (FloorDist(Pos(player), screen) < kCurlNear) {
            // The result is not used: with or without a curl step, he runs for the cut point from
            // here.
            TryCurlStep(player, &screen, &cut, side);
            d[MUSE_PHASE] = 2;
            return 0;
        }
        if (MoveKind(player) == kMoveCut) {
            // A cut move carries him off the route, so the route is marked as not started and
            // begins again from where he then is.
            route->subStep = 0;
            route->started = 0;
        }
        if (Route_Follow(player, route, 0.0f) != 0) d[MUSE_PHASE] = 2;
        return 0;
    case 2: {
        // The cut point becomes his spacing target once, and only when the screen is behind him or
        // at least 39.624 cm off his line on the proper side. At (0, 0) with the cut at x = 300
        // and the screener at x = -20 the product is -6000, so he is past.
        if (d[MUSE_PAST] == 0 && screener != nullptr) {
            const VECTOR4 at = Pos(player);
            const VECTOR4 s = Pos(screener);
            const float cx = cut.x - at.x, cz = cut.z - at.z;
            const bool behind = cx * (s.x - at.x) + cz * (s.z - at.z) <= 0.0f;
            const float side_ = AI_SignedDistToLine(&s, &at, &cut);
            const bool aside = side != 0 ? side_ >= kPastSide : side_ <= -kPastSide;
            if (behind || aside) {
                Spacing_SetTarget(player, &cut);
                d[MUSE_PAST] = 1;
            }
        }
        if (IsNearCutPoint(player, cut)) d[MUSE_PHASE] = 3;
        return Bhv_SteerToPoint(player, &cut, 1.0f, 0.0f, 1);
    }
    default:
        // He stays on until a cut move still in progress has played out.
        return MoveKind(player) != kMoveCut ? BHV_RESULT_POP : 0;
    }
}

int32_t Bhv_CutToBasketUpdate(COURT_ACTOR* player, int32_t* d)
{
    // A cutter who has the ball attacks at once.
    if (HoldsBall(player)) {
        // Popped before the new behaviour starts: the pop takes the top frame and would otherwise
        // remove the isolation instead of the cut.
        Bhv_Pop(player);
        Bhv_StartIsolation(player, nullptr);
        return BHV_RESULT_RERUN;
    }
    const VECTOR4 basket = Basket(player);
    COURT_ACTOR* holder = Holder();
    const VECTOR4 ball = holder != nullptr ? Pos(holder) : Pos(player);
    const float len = FloorDist(basket, ball);
    // The target lies 91.44 cm from the basket toward the ball, or toward the cutter when nobody
    // holds it. With the ball 457.2 cm out that is a fifth of the way. It is worked out every
    // update, so the run bends as the ball moves.
    const VECTOR4 target = len > 0.0f ? VECTOR4{basket.x + (ball.x - basket.x) * kBasketGap / len, 0.0f,
                                                basket.z + (ball.z - basket.z) * kBasketGap / len, 1.0f}
                                      : basket;
    if (d[CUT_RUNNING] != 0) {
        BHV_HEADING h{};
        Bhv_SteerWithAvoidance(&h, player, &target, 1.0f, 0);
        StickAt(player, h.direction, h.magnitude);
        SetBits(player, h.magnitude > 0.9f ? kSprint : 0, h.magnitude > 0.9f ? 0 : kSprint);
        SealAction(player);
        // Close enough to the target, the cut turns into a post-up on the side noted when the run
        // began.
        if (FloorDist(Pos(player), target) < kBasketGap) {
            Bhv_Pop(player);
            Spacing_PostUp(player, Direction(player) * d[CUT_SIDE] > 0 ? 1 : 0);
        }
        return 0;
    }
    COURT_ACTOR* screener = *A(d, CUT_SCREENER);
    // He stands still while the screener is on his way but not yet in the screen move. Once the
    // screener leaves that state the test fails, so a broken-off screen doesn't hold the cutter.
    if (screener != nullptr && OnTop(screener, &Bhv_MotionScreenState) && MoveKind(screener) != kMoveScreen) {
        Bhv_StopCpuControl(player);
        return 0;
    }
    SealAction(player);
    if (d[CUT_STEP] != 0) {
        COURT_ACTOR* def = Defense_FindMatchedPlayer(player);
        if (def == nullptr) def = Ctrl_FindNearestOpponent(player, nullptr, 0);
        const VECTOR4 from = def != nullptr ? Floor(Pos(def)) : Floor(Pos(player));
        const int32_t toBall = holder != nullptr ? AngleTo(Pos(player), Pos(holder)) : AngleToBasket(player);
        // The step goes round the defender, and its side follows from whether the ball lies to one
        // hand or the other of his line to the basket. He runs whether or not the step takes.
        TryRollStep(player, &from, &basket, Turn(toBall, AngleToBasket(player)) < 0 ? 1 : 0);
    }
    d[CUT_SIDE] = Pos(player).x > 0.0f ? -1 : 1;
    d[CUT_RUNNING] = 1;
    return 0;
}

int32_t Bhv_HandlerScreenUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (HoldsBall(player)) return BHV_RESULT_POP;
    COURT_ACTOR* handler = *A(d, HSCREEN_HANDLER);
    COURT_ACTOR* defender = *A(d, HSCREEN_DEFENDER);
    // The screen was laid out for the place the handler had at the start, so it is given up when
    // he moves more than 243.84 cm from there or no longer has the ball.
    if (!HoldsBall(handler) || defender == nullptr || FloorDist(Pos(handler), *V(d, HSCREEN_HANDLER_AT)) > kHandlerDrift)
        return BHV_RESULT_POP;
    SealAction(player);
    const bool trapped = InDouble(handler);
    const int32_t facing = d[HSCREEN_FACING];
    VECTOR4* point = V(d, HSCREEN_POINT);
    VECTOR4* current = V(d, HSCREEN_CURRENT);
    const float now = Gameplay_GetTime();
    switch (d[HSCREEN_PHASE]) {
    case 0:
        // A double-team before the screen is set ends the action. Once it is set, the same test
        // below sends the screener into his follow-up instead.
        if (trapped) return BHV_RESULT_POP;
        if (Bhv_SteerToPoint(player, point, 1.0f, kHandlerDrift, 1) == BHV_STEER_ARRIVED) d[HSCREEN_PHASE] = 1;
        return 0;
    case 1: {
        if (trapped) return BHV_RESULT_POP;
        const VECTOR4 q = InFrontOf(defender, facing, kScreenOff);
        if (FloorDist(q, *point) < kScreenWait) *current = q;
        const VECTOR4 dp = Pos(defender);
        const int32_t toPlayer = AngleTo(dp, Pos(player));
        const int32_t toPoint = AngleTo(dp, *current);
        // Seen from the defender, screener and spot lie 120 degrees or more apart, so a straight
        // walk would run into him. With the screener at 0 and the spot at 180 degrees he goes by a
        // point at 90, 121.92 cm from the defender, and phase 1 then aims anew.
        if (AbsTurn(toPlayer, toPoint) >= 21846) {
            const int32_t turn = Turn(toPoint, toPlayer) > 0 ? kQuarter : -kQuarter;
            *current = Along(dp, toPlayer + turn, kHandlerScreenGap);
            d[HSCREEN_PHASE] = 2;
            return 0;
        }
        if (Screen_Start(player, current, facing) != 0) {
            d[HSCREEN_PHASE] = 3;
            *F(d, HSCREEN_END) = now + 3.0f;
            // The choice is made once, as the screen starts, and kept for the follow-up. Plan 3
            // always leaves the screen for an early cut. With no plan that needs a nonzero plan
            // argument, a roll, at most 609.6 cm to the basket and a draw of 0.08.
            d[HSCREEN_OPTION] = Motion_ChoosePickOption(player, d[HSCREEN_PLAN]);
            if (d[HSCREEN_PLAN] != 0) {
                d[HSCREEN_ROLL_AFTER] = d[HSCREEN_PLAN] == 3 ? 1 : 0;
            } else {
                d[HSCREEN_ROLL_AFTER] =
                    d[HSCREEN_PLAN_ARG] != 0 && d[HSCREEN_OPTION] == PICK_ROLL && BasketDist(player) <= 609.6f && Draw(0.08f) ? 1 : 0;
            }
            return 0;
        }
        Bhv_SteerToPoint(player, current, 1.0f, 0.0f, 1);
        return 0;
    }
    case 2:
        if (trapped) return BHV_RESULT_POP;
        if (Bhv_SteerToPoint(player, current, 1.0f, 0.0f, 1) == BHV_STEER_ARRIVED) d[HSCREEN_PHASE] = 1;
        return 0;
    default: {
        bool cutting = false;
        // The early cut waits while another teammate is cutting to the basket, so that two don't
        // run into the same space.
        for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t))
            if (t != player && Bhv_IsCutting(t) != 0) cutting = true;
        if (!cutting && d[HSCREEN_ROLL_AFTER] != 0) {
            Bhv_Pop(player);
            Bhv_StartCutToBasket(player, nullptr, 0);
            return 0;
        }
        if (MoveKind(player) == kMoveScreenEnd || trapped) {
            const int32_t option = d[HSCREEN_OPTION];
            Bhv_Pop(player);
            Spacing_FollowUp(player, option, facing);
            return 0;
        }
        if (now > *F(d, HSCREEN_END)) {
            SetBits(player, 0, kScreenHold);
            return BHV_RESULT_POP;
        }
        // The defender is more than 90 degrees off the way the screener faces, so he has got
        // round. A new screen is started from phase 0, on a side chosen afresh.
        if (Screen_IsSet(player) != 0 && AbsTurn(AngleTo(Pos(player), Pos(defender)), facing) > kQuarter) {
            Bhv_Pop(player);
            Bhv_StartHandlerScreen(player, handler, Spacing_ScreenSide(handler), d[HSCREEN_PLAN_ARG], d[HSCREEN_PLAN]);
            return 0;
        }
        SetBits(player, kScreenHold, 0);
        Screen_Keep(player);
        // A screener who will roll already leans toward the basket while he holds; one who will
        // pop stands still.
        if (d[HSCREEN_OPTION] == PICK_ROLL) {
            StickAt(player, AngleToBasket(player), 1.0f);
            SetBits(player, kScreenHold, 0);
        } else {
            StopStick(player);
        }
        return 0;
    }
    }
}

int32_t Bhv_CurlCutUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (HoldsBall(player)) return BHV_RESULT_POP;
    SealAction(player);
    ROUTE* route = RouteOf(d);
    const VECTOR4 end = route->segments[0].end;
    const VECTOR4 control = route->segments[0].control;
    const bool direct = d[CURL_DIRECT] != 0;
    switch (d[CURL_PHASE]) {
    case 0:
        // Only the direct cut claims its spot. The baseline cut ends in a move or a post-up chosen
        // on arrival, so it has no spot to claim yet.
        if (direct) Spacing_SetTarget(player, &control);
        d[CURL_PHASE] = 1;
        return 0;
    case 1:
        if (direct) {
            if (IsNearCutPoint(player, end)) d[CURL_PHASE] = 2;
            return Bhv_SteerToPoint(player, &end, 1.0f, 0.0f, 1);
        }
        if (Route_Follow(player, route, 0.0f) != 0) {
            const int32_t side = Direction(player) * d[CURL_SIDE] > 0 ? 1 : 0;
            Bhv_Pop(player);
            // The post-up is the fallback for when no other move is found at the end of the
            // baseline run.
            if (Spacing_ChooseBehaviourMove(player) == 0) Spacing_PostUp(player, side);
        }
        return 0;
    default:
        return MoveKind(player) != kMoveCut ? BHV_RESULT_POP : 0;
    }
}

int32_t Bhv_WalkAndWaitUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (HoldsBall(player)) return BHV_RESULT_POP;
    const float now = Gameplay_GetTime();
    // A negative time means still walking. Arrival replaces it with the moment to leave, 2 s on,
    // so the wait doesn't start until he is there.
    if (*F(d, WALK_UNTIL) < 0.0f) {
        if (Bhv_SteerToPoint(player, V(d, WALK_POINT), 1.0f, 0.0f, 1) == BHV_STEER_ARRIVED) *F(d, WALK_UNTIL) = now + 2.0f;
        return 0;
    }
    StopStick(player);
    return now >= *F(d, WALK_UNTIL) ? BHV_RESULT_POP : 0;
}

int32_t Bhv_PostFlashUpdate(COURT_ACTOR* player, int32_t* d)
{
    SealAction(player);
    if (HoldsBall(player)) {
        // The catch has to finish before the post play can take over.
        if (MoveKind(player) == kMoveCatch) return 0;
        const bool inPost = MoveKind(player) == kMovePostUp;
        Bhv_Pop(player);
        Bhv_StartPostPlay(player);
        // Pushed above the post play and so run first. A player already in the post-up move needs
        // no entry.
        if (!inPost) Bhv_StartPostEntry(player);
        return BHV_RESULT_RERUN;
    }
    const VECTOR4 flash = *V(d, FLASH_POINT);
    if (COURT_ACTOR* h = Holder()) {
        const float hx = Pos(h).x;
        // The flash is off when the ball is clearly on the other side: with the spot at x = 200
        // and the holder at x = -100 the product is -100, below -91.44. Spots within 30.48 cm of
        // the middle suit either side.
        const bool wrongSide = std::fabs(flash.x) > 30.48f && hx * static_cast<float>(Sign(flash.x)) < -91.44f;
        const bool crowding = (MoveFlags(h) & 0x4000u) == 0 && Dist(player, h) <= 243.84f;
        if (wrongSide || crowding) return BHV_RESULT_POP;
    }
    if (Bhv_TryLeaveLane(player) != 0) return BHV_RESULT_RERUN;
    // Seconds already spent in the lane: the count's start value less what is left of it.
    const float t = Game_GetLaneCountStart() - Game_GetSlotLaneCount(player);
    if (MoveKind(player) != kMoveStance) {
        COURT_ACTOR* def = Defense_FindMatchedPlayer(player);
        if (def == nullptr) def = Ctrl_FindNearestOpponent(player, nullptr, 0);
        // A defender sitting on the spot is gone after rather than avoided, while less than 2 s
        // are used up. Within 213.36 cm the player pushes into him with the post button held; from
        // further off he first walks up to him with it released.
        if (t < 2.0f && def != nullptr && FloorDist(Pos(def), flash) < 182.88f) {
            if (Dist(def, player) < 213.36f) {
                StickAt(player, AngleTo(Pos(player), Pos(def)), 1.0f);
                SetBits(player, kPostButton, 0);
            } else {
                const VECTOR4 p = Floor(Pos(def));
                Bhv_SteerToPoint(player, &p, 1.0f, 0.1f, 1);
                SetBits(player, 0, kPostButton);
            }
            return 0;
        }
        Bhv_SteerToPoint(player, &flash, 1.0f, 0.0f, 1);
        return 0;
    }
    const VECTOR4 at = Pos(player);
    if (at.x * static_cast<float>(Sign(flash.x)) < 0.0f && std::fabs(flash.x) > 0.0f) return BHV_RESULT_POP;
    // After more than 1 s in the lane he slides straight toward the sideline on the spot's side
    // while keeping his stance, which gets him out before the count ends.
    if (Court_IsInOffensiveZone(&at, -15.24f) != 0 && t > 1.0f) {
        StickAt(player, Math_Atan2ToAngle(flash.x >= 0.0f ? 1.0f : -1.0f, 0.0f), 1.0f);
    } else {
        StopStick(player);
    }
    SetBits(player, kPostButton, 0);
    return 0;
}

int32_t Bhv_HandOffPassUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (!HoldsBall(player)) return BHV_RESULT_POP;
    Bhv_StopCpuControl(player);
    COURT_ACTOR* r = *A(d, HANDOFF_RECEIVER);
    if (r == nullptr || r->team != player->team) return BHV_RESULT_POP;
    const bool ready = MoveKind(r) == kMoveStance || (r->instance != nullptr && (r->instance->flags & 0x10u) != 0);
    // Asked for again on each update until the ball leaves his hands; losing it then ends the
    // state at the top.
    if (ready && Pass_IsEligibleReceiver(player, r) != 0) Bhv_PostActionCode(player, kActionPass, Actor_GetTeamNumber(r));
    return 0;
}

int32_t Bhv_MotionHandlerUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (!HoldsBall(player)) return BHV_RESULT_POP;
    // The general decision goes first. What follows is only reached when it finds nothing to do.
    if (Off_DecideAction(player, 0) != 0) return BHV_RESULT_RERUN;
    // A holder left in the post-up move (his play's post-up step ended with the play) is the post
    // play's to finish: nothing here moves him out of it, and he stood there with the ball.
    if (MoveKind(player) == kMovePostUp) {
        Bhv_Pop(player);
        Bhv_StartPostPlay(player);
        return BHV_RESULT_RERUN;
    }
    Bhv_StopCpuControl(player);
    const VECTOR4 at = Pos(player);
    COURT_ACTOR* defender = ManOf(player);
    if (defender != nullptr) {
        for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
            VECTOR4 spot{};
            if (t == player || MoveKind(t) != kMoveScreen || Mvs_GetScreenSpot(t, &spot, nullptr) == 0) continue;
            const int32_t facing = t->motion != nullptr ? t->motion->current.facing : 0;
            // A teammate's screen is used only if it can catch this defender: its spot is within
            // 243.84 cm of him and the screener faces him within 60 degrees.
            if (FloorDist(spot, Pos(defender)) > 243.84f || AbsTurn(facing, AngleTo(spot, Pos(defender))) > k60) continue;
            Bhv_UseBallScreen(player, t, Turn(facing, AngleToBasket(player)) < 0 ? 1 : 0);
            return BHV_RESULT_RERUN;
        }
    }
    const float now = Gameplay_GetTime();
    BALL_RECORD* ball = Ball_GetGameBall();
    const float held = ball != nullptr ? now - ball->attachTime : 0.0f;
    // After 2 s with the ball a pass is made early, but only to a receiver worth at least 0.8; the
    // lower demands come further down.
    if (!MoveLocked(player) && held > 2.0f && Bhv_PassToBest(player, 0.8f) != 0) return BHV_RESULT_RERUN;
    const bool picked = (MoveFlags(player) & 0x20u) != 0;
    const float age = now - *F(d, HANDLER_START);
    const int32_t mode = player->team != nullptr ? Strategy_GetOffenseMode(player->team) : 0;
    BHV_FRAME* self = Top(player);
    // A route to the spot he already stands on would end as soon as it began and be set again,
    // every frame, so he would never get past it to his dribble moves: he is there, no route.
    auto routeTo = [&](const VECTOR4& p) {
        if (Route_IsAtPoint(&at, &p, nullptr, kRouteArrival, kRouteBehind) != 0) return false;
        Bhv_SetHandlerRoute(self, &p, player);
        return true;
    };
    auto spotOf = [&](uint32_t mask) {
        VECTOR4 p{};
        Court_GetSpot(&p, FloorSpot_FindNearest(player, mask));
        return p;
    };
    if (d[HANDLER_ROUTE] != 0) {
        if (Route_IsAtPoint(&at, V(d, HANDLER_POINT), V(d, HANDLER_DIRECTION), kRouteArrival, kRouteBehind) != 0) {
            // The next update can then pick a new route or go into his dribble moves, both of
            // which need this to be clear.
            d[HANDLER_ROUTE] = 0;
            StopStick(player);
        } else {
            Bhv_SteerToPoint(player, V(d, HANDLER_POINT), 1.0f, 0.01f, 1);
        }
    } else if (!picked && age > 4.0f && mode != 4 &&
               BasketDist(player) < Math_InterpolateKeys(kDriveDistance, 5, static_cast<float>(Rating(player, 6)))) {
        // He attacks only with no route running, more than 4 s into this state and outside mode 4.
        // A rating of 70 lets him begin inside 548.64 cm, one of 80 inside 914.4.
        if (Bhv_StartDribbleSequence(player, 0) != 0) return BHV_RESULT_RERUN;
    }
    if (!picked && BasketDist(player) > 914.4f) {
        // Further out than 914.4 cm the first thing is to come closer, so the passes and wing
        // spots below are left for later. If he already stands on the spot no route is set.
        routeTo(spotOf(kSpotsHandler));
        return 0;
    }
    if (Motion_GetModeWord() == 2) {
        if (d[HANDLER_ROUTE] != 0 || Actor_GetTeamNumber(player) > 3) {
            // The demand on a pass falls with time: 0.8 at the start, 0.4 after half a second, 0
            // after one, and beyond 2 s the best receiver is taken whatever his worth.
            const float minimum = age > 2.0f ? LOWEST : 0.8f * (1.0f - std::clamp(age, 0.0f, 1.0f));
            if (Bhv_PassToBest(player, minimum) != 0) return BHV_RESULT_RERUN;
        }
        return 0;
    }
    if (!picked) {
        const VECTOR4 p = spotOf(kSpotsWing);
        // The wing spot must have a lane value above 0.5 and lie somewhere he isn't already.
        // Otherwise he goes on to the pass below.
        if (Off_LaneValueShort(player, &p, 0) > 0.5f && routeTo(p)) return 0;
        // Stuck where he stands: he moves the ball on to the best teammate there is.
        if (d[HANDLER_ROUTE] == 0 && !MoveLocked(player) && held > kHandlerStuck && Bhv_PassToBest(player, LOWEST) != 0)
            return BHV_RESULT_RERUN;
    } else {
        // With no dribble left he can't go to a spot, so the same falling demand applies and the
        // ball is soon moved on.
        const float minimum = age > 2.0f ? LOWEST : 0.8f * (1.0f - std::clamp(age, 0.0f, 1.0f));
        if (Bhv_PassToBest(player, minimum) != 0) return BHV_RESULT_RERUN;
    }
    // In mode 4 he doesn't start his own attack above; while his side isn't all in the zone he
    // keeps going to a handler's spot instead.
    if (mode == 4 && !picked && d[HANDLER_ROUTE] == 0 && Court_AreAllInZone(player) == 0) routeTo(spotOf(kSpotsHandler));
    return 0;
}
