/*
 * Runs a computer player's post play as frames on his behaviour stack: sealing a spot, entering
 * the post, playing from it and facing up. The starters push the later stages first, so the frame
 * on top runs first and uncovers the next one when it pops. The update functions steer by setting
 * the stick and the post button in the control record, then read the move kind to see whether the
 * post move (0x1E) has begun. Timers and phases live in the frame's data words, where zero means
 * not yet set, so frames that use them must start cleared or be filled in by their starter.
 */
#include "basketball/code/ai/postup.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/drill.h"

using namespace offence;

namespace {

constexpr uint32_t kPostButton = 0x8;
constexpr uint32_t kButton4 = 0x4;
constexpr uint32_t kMovePostUp = 0x1E;
constexpr uint32_t kMoveCatch = 0x0C;
constexpr uint32_t kMoveDoubleA = 0x2B;
constexpr uint32_t kMoveDoubleB = 0x2C;
constexpr uint32_t kMoveSealStance = 0x4A;
constexpr int32_t kSealSide = 14564;  // 80 degrees off the basket line
// A depth along the court. It is multiplied by the player's attacking direction, or compared with
// a z that is, so one value serves both ends.
constexpr float kDeep = 1219.2f;
constexpr float kLineGap = 53.34f;
constexpr float kNearBasket = 121.92f;
constexpr float kSealBehind = 91.44f;
constexpr float kSealRadius = 76.2f;
constexpr float kBallEntryTime = 3.0f;
constexpr float kNoBallEntryTime = 1.0f;
constexpr float kEntrySettle = 0.6f;
// Compared with Actor_GetHeightCm, so it is in centimetres; a player of exactly this height may
// still face up.
constexpr float kFaceUpTallest = 203.3f;
constexpr float kFaceUpFar = 365.76f;
constexpr float kAttackFar = 213.36f;
constexpr float kBackDownNear = 152.4f;
constexpr float kStrengthGap = 20.0f;
constexpr int32_t kActionFaceUp = 70;

CONTROL_RECORD* Ctl(COURT_ACTOR* a) { return a != nullptr ? a->control : nullptr; }
// Bits in off win over the same bits in on, and an actor without a control record is left alone.
void SetBits(COURT_ACTOR* a, uint32_t on, uint32_t off)
{
    if (CONTROL_RECORD* c = Ctl(a)) c->stateBits = (c->stateBits | on) & ~off;
}
// The mask wraps sums that leave the 16-bit circle, so callers can add or subtract offsets freely:
// 1000 - 14564 = -13564 becomes 51972.
void StickAt(COURT_ACTOR* a, int32_t direction, float magnitude)
{
    if (CONTROL_RECORD* c = Ctl(a)) Ctrl_SetStick(c, direction & 0xFFFF, magnitude);
}
void StickZero(COURT_ACTOR* a)
{
    if (CONTROL_RECORD* c = Ctl(a)) c->desiredSpeed = 0.0f;
}
float Between(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
bool InDouble(const COURT_ACTOR* a)
{
    const uint32_t k = MoveKind(a);
    return k == kMoveDoubleA || k == kMoveDoubleB;
}

// In a drill challenge a defender must stand in the player's way.
bool DrillWayBlocked(COURT_ACTOR* player)
{
    if (Drill_IsActive() == 0) return true;
    TEAM_AI_RECORD* other = player->team != nullptr ? player->team->opponent : nullptr;
    for (COURT_ACTOR* o = FirstOf(other); o != nullptr; o = NextOnTeam(o))
        if (!Excluded(o) && Actor_IsWithinLineAngle(o, player, 16384) != 0) return true;
    return false;
}

// The entry updates take a zero in word 0 as "clock not started", and post play takes phase 0 as
// "choose a plan", so leftover words would skip those first steps.
void PushZeroed(COURT_ACTOR* player, const BHV_STATE* state)
{
    BHV_FRAME* f = Bhv_Push(player, state);
    for (int32_t& w : f->data) w = 0;
}

bool Usable(COURT_ACTOR* player) { return player != nullptr && Bhv_GetStack(player) != nullptr; }

// Gives up the whole team attack as well as this frame; a plain pop would let the frame below
// carry on.
int32_t EndChain(COURT_ACTOR* player)
{
    Bhv_EndTeamAttack(player);
    return BHV_RESULT_POP;
}

}  // namespace

const BHV_STATE Bhv_PostPlayState = {Bhv_PostPlayUpdate, nullptr, BHV_FLAG_PLAY_ACTION, &Bhv_PostPlayState};
const BHV_STATE Bhv_PostEntryState = {Bhv_PostEntryUpdate, nullptr, 0, &Bhv_PostEntryState};
const BHV_STATE Bhv_PostEntryNoBallState = {Bhv_PostEntryNoBallUpdate, nullptr, 0, &Bhv_PostEntryNoBallState};
const BHV_STATE Bhv_FaceUpState = {Bhv_FaceUpUpdate, nullptr, 0, &Bhv_FaceUpState};
const BHV_STATE Bhv_PostSealState = {Bhv_PostSealUpdate, Bhv_PostSealExit, 0, &Bhv_PostSealState};

// Whichever of the two runs out first counts. Bhv_PostPlayUpdate leaves the post once this falls
// below 1.0.
float Bhv_GetPostTimeLeft(COURT_ACTOR* player)
{
    return std::min(Game_GetSlotLaneCount(player), Ctrl_GetPossessionTimeLeft());
}

// Differs from Bhv_StartPostUp in using the no-ball entry, adding no seal, and sending him to the
// spot even when he holds the ball.
int32_t Bhv_StartPostUpAt(COURT_ACTOR* player, const VECTOR4* spot)
{
    if (!Usable(player)) return 0;
    PushZeroed(player, &Bhv_PostPlayState);
    PushZeroed(player, &Bhv_PostEntryNoBallState);
    Bhv_StartCrossHalfCourt(player);
    if (spot != nullptr) Bhv_StartMoveToSpot(player, spot, 1, 0, LOWEST, 0);
    return 1;
}

// Pushed in reverse order of play: the move to the spot runs first, then the seal, later the
// entry, and post play last. With the ball in hand the move is left out, and the seal pops on its
// first update.
int32_t Bhv_StartPostUp(COURT_ACTOR* player, const VECTOR4* spot)
{
    if (!Usable(player)) return 0;
    PushZeroed(player, &Bhv_PostPlayState);
    PushZeroed(player, &Bhv_PostEntryState);
    Bhv_StartCrossHalfCourt(player);
    Bhv_StartPostSeal(player, spot);
    if (!HoldsBall(player) && spot != nullptr) Bhv_StartMoveToSpot(player, spot, 1, 0, LOWEST, 0);
    return 1;
}

int32_t Bhv_StartPostEntry(COURT_ACTOR* player)
{
    if (!Usable(player)) return 0;
    PushZeroed(player, &Bhv_PostEntryState);
    return 1;
}

int32_t Bhv_StartPostEntryNoBall(COURT_ACTOR* player)
{
    if (!Usable(player)) return 0;
    PushZeroed(player, &Bhv_PostEntryNoBallState);
    return 1;
}

int32_t Bhv_StartPostPlay(COURT_ACTOR* player)
{
    if (!Usable(player)) return 0;
    PushZeroed(player, &Bhv_PostPlayState);
    return 1;
}

int32_t Bhv_IsInPostPlay(COURT_ACTOR* player) { return OnTop(player, &Bhv_PostPlayState) ? 1 : 0; }

int32_t Bhv_StartPostSeal(COURT_ACTOR* player, const VECTOR4* spot)
{
    if (!Usable(player) || Player_IsOnOffense(player) == 0) return 0;
    BHV_FRAME* f = nullptr;
    // The frame may be one already on the stack, so the points, the defender and the arrived flag
    // are all rewritten below; otherwise an old defender or a finished walk would carry over.
    Bhv_FindOrPush(player, &Bhv_PostSealState, &f);
    if (f == nullptr) return 0;
    int32_t* d = f->data;
    VECTOR4* seal = reinterpret_cast<VECTOR4*>(d + POST_SEAL_POINT);
    VECTOR4* post = reinterpret_cast<VECTOR4*>(d + POST_SEAL_SPOT);
    const VECTOR4 at = Pos(player);
    if (spot != nullptr) {
        // The seal point lies kSealBehind beyond the spot on the line out from the basket. With
        // the basket at (0, 1200) and the spot at (300, 800), the length is 500, the unit vector
        // (0.6, -0.8) and the seal point about (354.9, 726.8). A spot exactly on the basket has no
        // direction, so z against the attacking direction is used instead of dividing by zero.
        const VECTOR4 basket = Basket(player);
        const float len = FloorDist(*spot, basket);
        const float ux = len > 0.0f ? (spot->x - basket.x) / len : 0.0f;
        const float uz = len > 0.0f ? (spot->z - basket.z) / len : -static_cast<float>(Direction(player));
        *seal = VECTOR4{spot->x + ux * kSealBehind, 0.0f, spot->z + uz * kSealBehind, 1.0f};
        *post = VECTOR4{spot->x, 0.0f, spot->z, 1.0f};
    } else {
        *seal = VECTOR4{at.x, 0.0f, at.z, 1.0f};
        *post = *seal;
    }
    *A(d, POST_SEAL_DEFENDER) = nullptr;
    d[POST_SEAL_ARRIVED] = 0;
    return 1;
}

// Once the post move runs, the stick points straight at the basket. Before that it depends on
// where he stands: past kDeep it goes 80 degrees off the basket line, with the side chosen by his
// x; otherwise the nearest opponent's offset from that line decides.
void Bhv_SetPostStick(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    const VECTOR4 pos = Pos(player);
    const VECTOR4 basket = Basket(player);
    const float dir = static_cast<float>(Direction(player));
    int32_t b = AngleTo(pos, basket);
    if (MoveKind(player) != kMovePostUp) {
        if (pos.z * dir > kDeep) {
            b += pos.x * dir > 0.0f ? -kSealSide : kSealSide;
        } else {
            COURT_ACTOR* o = Ctrl_FindNearestOpponent(player, nullptr, 0);
            if (o != nullptr) {
                const VECTOR4 op = Pos(o);
                const float h = AI_SignedDistToLine(&op, &pos, &basket);
                // An opponent well off the line turns the stick 80 degrees to one side, the sign
                // of h picking which: -80 exceeds the 53.34 gap and adds 14564. A smaller offset
                // falls through to the deep point in the middle of the court.
                if (std::fabs(h) > kLineGap) {
                    StickAt(player, b + (h < 0.0f ? kSealSide : -kSealSide), 1.0f);
                    SetBits(player, kPostButton, 0);
                    return;
                }
            }
            const VECTOR4 deep{0.0f, 0.0f, kDeep * dir, 1.0f};
            b = AngleTo(pos, deep);
        }
    }
    StickAt(player, b, 1.0f);
    // After the stick: a new stick lets the post button go.
    SetBits(player, kPostButton, 0);
}

// Tries to turn a held ball into a post-up, but a drive, a pass to a cutter or a shot is taken
// first if one is on. If it pops without the post move having started, a post play frame beneath
// it finds the wrong move kind and ends the attack.
int32_t Bhv_PostEntryUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (!HoldsBall(player)) return EndChain(player);
    const uint32_t kind = MoveKind(player);
    if (kind == kMovePostUp) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    if (InDouble(player)) return BHV_RESULT_POP;
    if (Off_TryDrive(player, 0) != 0) return BHV_RESULT_RERUN;
    const int32_t cutter = Off_TryPassToCutter(player, 1);
    if (cutter != 0 || Off_TryShootOrPass(player, 0, -0.1f, cutter) != 0) return BHV_RESULT_RERUN;
    StickZero(player);
    SetBits(player, kPostButton, kButton4);
    // Returning before the clock is stamped keeps the time spent in the catch move out of the
    // entry limit.
    if (kind == kMoveCatch) return 0;
    const float now = Gameplay_GetTime();
    if (*F(d, 0) == 0.0f) *F(d, 0) = now;
    if (!DrillWayBlocked(player)) return BHV_RESULT_POP;
    const uint64_t flags = MoveFlags(player);
    if ((flags & 0x20u) != 0) return BHV_RESULT_POP;
    // With 0x20 already ruled out, this depends on flag 0x10: without it he stands still for the
    // first 0.6. Stamped at 10.0, he waits until 10.6, then pushes into the post until 13.0 and
    // gives up after that.
    if ((flags & 0x30u) == 0 && now - *F(d, 0) < kEntrySettle) return 0;
    if (now - *F(d, 0) <= kBallEntryTime && BasketDist(player) >= kNearBasket) {
        Bhv_SetPostStick(player);
        return 0;
    }
    return BHV_RESULT_POP;
}

// Does not check for the ball and has no settling wait; he has 1.0 to get into the post move. The
// stick is zeroed on success so the entry push does not carry into post play.
int32_t Bhv_PostEntryNoBallUpdate(COURT_ACTOR* player, int32_t* d)
{
    const float now = Gameplay_GetTime();
    if (*F(d, 0) == 0.0f) *F(d, 0) = now;
    if (MoveKind(player) == kMovePostUp) {
        StickZero(player);
        return BHV_RESULT_POP;
    }
    if ((MoveFlags(player) & 0x20u) == 0 && now - *F(d, 0) <= kNoBallEntryTime && BasketDist(player) >= kNearBasket) {
        if (!DrillWayBlocked(player)) return BHV_RESULT_POP;
        Bhv_SetPostStick(player);
        return 0;
    }
    return BHV_RESULT_POP;
}

int32_t Bhv_PostPlayUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (!HoldsBall(player) || MoveKind(player) != kMovePostUp || InDouble(player)) return EndChain(player);
    if (Off_TryShootOrPass(player, 1, 0.0f, 0) != 0) return BHV_RESULT_RERUN;
    // This comes before the phases, so a short clock cuts off any plan. The frame is popped before
    // the dribble sequence starts, so d must not be used afterwards.
    if (Bhv_GetPostTimeLeft(player) < 1.0f) {
        Bhv_Pop(player);
        Bhv_StartDribbleSequencePost(player, 0);
        return BHV_RESULT_RERUN;
    }
    const float now = Gameplay_GetTime();
    const float dist = BasketDist(player);
    switch (d[POST_PLAY_PHASE]) {
    case 0: {
        *F(d, POST_PLAY_START) = now;
        COURT_ACTOR* q = Mvs_GetPostPartner(player);
        // The gap must be more than 20: 85 against 60 backs down at once, 80 against 60 goes on to
        // the draws below.
        if (q != nullptr && Mvs_GetPostStrength(player, 1) - Mvs_GetPostStrength(q, 0) > kStrengthGap) {
            d[POST_PLAY_PHASE] = 2;
            *F(d, POST_PLAY_NEXT) = now + Between(0.75f, 1.5f);
            return 0;
        }
        if (Mvs_IsDribbleFresh(player)) {
            if (Actor_GetHeightCm(player) <= kFaceUpTallest && dist * dist > kFaceUpFar * kFaceUpFar) {
                const float t = AI_TuneRating38(player);
                const float u = AI_TuneRating40(player);
                // Ratings of 60 and 40 give a 0.6 chance of facing up. The floor of 1.0 keeps two
                // zero ratings from dividing by zero and gives no chance at all.
                if (Draw(t / std::max(1.0f, t + u))) {
                    Bhv_Pop(player);
                    Bhv_Push(player, &Bhv_FaceUpState);
                    return BHV_RESULT_RERUN;
                }
            }
            // Within kAttackFar he always takes the short wait of phase 1; farther out, a 0.25
            // draw sends him to the backdown instead.
            if (!(dist > kAttackFar && Draw(0.25f))) {
                d[POST_PLAY_PHASE] = 1;
                *F(d, POST_PLAY_NEXT) = now + Between(0.25f, 1.0f);
                return 0;
            }
        }
        d[POST_PLAY_PHASE] = 2;
        *F(d, POST_PLAY_NEXT) = now + Between(0.75f, 1.5f);
        return 0;
    }
    case 1:
        if (now < *F(d, POST_PLAY_NEXT)) {
            StickZero(player);
            return 0;
        }
        Bhv_Pop(player);
        Bhv_StartDribbleSequencePost(player, 0);
        return BHV_RESULT_RERUN;
    default:
        if (DribbleEnded(player) || (MoveFlags(player) & 0x20u) != 0) {
            // At stage 1 the backdown may last 6.0 from the start instead of the drawn time.
            // Started at 100.0 with a drawn end of 101.2, it runs to 106.0. Either limit is tested
            // only between dribbles or with flag 0x20 set, so he may overrun it; getting nearer
            // than kBackDownNear ends it early.
            const float deadline = Mvs_GetPostUpStage(player) == 1 ? *F(d, POST_PLAY_START) + 6.0f : *F(d, POST_PLAY_NEXT);
            if (now >= deadline || dist < kBackDownNear) {
                Bhv_Pop(player);
                Bhv_StartDribbleSequencePost(player, 0);
                return BHV_RESULT_RERUN;
            }
        }
        StickAt(player, AngleToBasket(player), 1.0f);
        return 0;
    }
}

// Repeats the face-up action while the post move is still running, and hands over to a dribble
// sequence once the move kind has changed. It keeps nothing in its data words, so its frame need
// not be cleared.
int32_t Bhv_FaceUpUpdate(COURT_ACTOR* player, int32_t*)
{
    SetBits(player, 0, kPostButton);
    if (MoveKind(player) == kMovePostUp) {
        Bhv_PostActionCode(player, kActionFaceUp);
        return 0;
    }
    Bhv_Pop(player);
    Bhv_StartDribbleSequence(player, 0);
    return BHV_RESULT_RERUN;
}

int32_t Bhv_PostSealUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (HoldsBall(player)) return BHV_RESULT_POP;
    // The possession lost, nobody will throw him the entry pass.
    if (Player_IsOnOffense(player) == 0) return BHV_RESULT_POP;
    if (d[POST_SEAL_ARRIVED] == 0) {
        const VECTOR4* seal = reinterpret_cast<const VECTOR4*>(d + POST_SEAL_POINT);
        if (Bhv_SteerToPoint(player, seal, 1.0f, kSealRadius, 1) != BHV_STEER_ARRIVED) return 0;
        // Set once, so being pushed off the point later does not send him walking back; the same
        // update goes straight on to the sealing below.
        d[POST_SEAL_ARRIVED] = 1;
        SetBits(player, kPostButton, 0);
        if (BHV_STACK* st = Bhv_GetStack(player); st != nullptr && st->output != nullptr && Ctl(player) != nullptr)
            Bhv_SaveOutput(Ctl(player), st->output);
    }
    if (MoveKind(player) == kMoveSealStance) {
        StickZero(player);
        return 0;
    }
    COURT_ACTOR** defender = A(d, POST_SEAL_DEFENDER);
    // Looked up once and kept for the life of the frame, so he goes on sealing the same man if the
    // matchups change.
    if (*defender == nullptr) *defender = Defense_FindMatchedPlayer(player);
    COURT_ACTOR* o = *defender;
    // 5461 is about 30 degrees. With the defender outside that angle the stick is left as it was.
    if (o == nullptr || Actor_IsWithinLineAngle(o, player, 5461) == 0) return 0;
    const VECTOR4 pos = Pos(player);
    const VECTOR4 op = Pos(o);
    const VECTOR4 basket = Basket(player);
    const float x = AI_SignedDistToLine(&op, &pos, &basket);
    // A defender far off the basket line is met at half stick, 80 degrees to the side; one close
    // to the line is approached directly at full stick.
    if (std::fabs(x) > kLineGap) {
        StickAt(player, AngleTo(pos, basket) + (x < 0.0f ? kSealSide : -kSealSide), 0.5f);
    } else {
        StickAt(player, AngleTo(pos, op), 1.0f);
    }
    return 0;
}

// Releases the post button pressed on arrival, then saves the output again so that the saved copy
// does not keep it held.
void Bhv_PostSealExit(COURT_ACTOR* player, int32_t*)
{
    SetBits(player, 0, kPostButton);
    BHV_STACK* st = Bhv_GetStack(player);
    if (st != nullptr && st->output != nullptr && Ctl(player) != nullptr) Bhv_SaveOutput(Ctl(player), st->output);
}
