/*
 * Takes players through a tip-off, from the walk to a place round the jump spot to the jumper's
 * leap. A place is an offset table entry, chosen by team number, attack direction and how near the
 * spot is to midcourt, added to the spot in the game state's jump-ball record, so the spot and
 * both jumpers must be set there first. Circle players rest in wait B under their run frames. A
 * jumper rests in wait A, which hands over to the toss wait once the ball is up, and that state
 * posts the jump action after a random delay. The three updates pop as soon as the phase is no
 * longer the tip-off.
 */
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/gametimer.h"

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/jumpballmove.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/anmsample.h"

using namespace ceremony;

namespace {

// Indexes into a behaviour frame's data words. The first belongs to the two wait states, the
// second to the toss wait, which keeps a float there.
enum : int32_t {
    WAIT_REACT = 1,  // the first run reacts once
    TOSS_JUMP_TIME = 0,
};

// Half-width of the band round z = 0 within which the spot counts as the centre circle and picks
// column 0 of the tables.
constexpr float kCentre = 30.48f;
// A jumper whose walk to his place would cross the circle's middle, where the official and the
// other jumper stand, goes round its open side: through a point this far beyond the jumpers'
// places, when his way crosses within the circle's radius short of it.
constexpr float kRoundBeyond = 91.44f;
constexpr float kCircleRadius = 182.88f;
constexpr float kNearSpot = 182.88f;  // a player farther from the spot never jumps
constexpr uint32_t kContactJumpBall = 0x20u;

struct OFFSET {
    float x, z;
};
// Rows 0-3 the player slots 1-4, row 4 the jumper; columns: centre, off-centre.
constexpr OFFSET kPlaces[JUMP_PLACE_ROWS][2] = {
    {{91.44f, -548.64f}, {-274.32f, -91.44f}},
    {{-350.52f, 60.96f}, {-91.44f, 289.56f}},
    {{335.28f, -76.2f}, {289.56f, -76.2f}},
    {{-76.2f, -335.28f}, {-45.72f, -304.8f}},
    {{45.72f, -64.008f}, {76.2f, -64.008f}},
};
// The same for a player attacking toward -z.
constexpr OFFSET kMirrored[JUMP_PLACE_ROWS][2] = {
    {{-60.96f, 609.6f}, {-274.32f, 60.96f}},
    {{-350.52f, -91.44f}, {76.2f, -304.8f}},
    {{335.28f, 45.72f}, {289.56f, 45.72f}},
    {{106.68f, 304.8f}, {91.44f, 274.32f}},
    {{45.72f, 64.008f}, {76.2f, 64.008f}},
};
// Reaction delay bands by skill level, s.
constexpr float kDelays[5][2] = {{0.08f, 0.1f}, {0.06f, 0.1f}, {0.04f, 0.08f}, {0.02f, 0.06f}, {0.0f, 0.02f}};

const GAME_JUMP_BALL& Jump() { return Game_GetState()->jumpBall; }
bool IsJumper(const COURT_ACTOR* a) { return a != nullptr && (a == Jump().homeJumper || a == Jump().awayJumper); }

// The bit is raised in wait A after an intro or a period break and dropped when the toss wait
// begins.
void SetContactBit(COURT_ACTOR* a, bool on)
{
    if (a == nullptr || a->contact == nullptr) return;
    if (on)
        a->contact->flags |= kContactJumpBall;
    else
        a->contact->flags &= ~kContactJumpBall;
}

// Does nothing when the state is already on the stack, so repeated calls neither restart the wait
// nor repeat the reaction. Otherwise the whole stack is cleared first, which drops whatever the
// player was doing.
void PushWait(COURT_ACTOR* a, const BHV_STATE* state)
{
    if (a == nullptr || a->behaviours == nullptr || FrameOn(a, state) != nullptr) return;
    Bhv_ClearAll(a);
    BHV_FRAME* f = Bhv_Push(a, state);
    std::memset(f->data, 0, sizeof(f->data));
    f->data[WAIT_REACT] = 1;
    Intent_ClearHeld(Intent_GetTable(a));
    Mvs_StandActor(a);
}

int32_t Mirrored(const COURT_ACTOR* a) { return TeamDirection(a != nullptr ? a->team : nullptr) < 0 ? 1 : 0; }

// The point beside the jump spot a jumper walking from `from` to `place` goes round by: his way
// runs to the other side of the spot's line across the court and crosses it inside the circle
// short of the open side (the jumpers' places lie on one side of the spot, the official's on the
// other). False when the straight way is clear.
bool RoundTheCircle(const VECTOR4& from, const VECTOR4& place, VECTOR4* out)
{
    const VECTOR4 s = Jump().spot;
    const float oz = place.z - s.z, fz = from.z - s.z;
    // Only a change of sign means the way crosses the spot's line. It also keeps the divisor below
    // away from zero.
    if (!(fz * oz < 0.0f)) return false;
    const float ox = place.x - s.x, side = ox < 0.0f ? -1.0f : 1.0f;
    // The fraction of the way at which z reaches the spot's line. From (0, 200) to (45.72,
    // -64.008) relative to the spot, t is 200 / 264.008 = 0.758 and the crossing lies at x = 34.6.
    // The open point is 45.72 + 91.44 = 137.16, so the walk is bent out to there.
    const float t = fz / (fz - oz);
    const float across = (from.x - s.x) + t * (place.x - from.x);
    const float open = side * ox + kRoundBeyond;
    // The straight way is kept when it already passes beyond the open point, or so far from the
    // spot that it misses the circle.
    if (side * across >= open || std::fabs(across) > kCircleRadius) return false;
    *out = VECTOR4{s.x + side * open, 0.0f, s.z, 1.0f};
    return true;
}

}  // namespace

const BHV_STATE Bhv_JumpBallWaitA = {Bhv_JumpBallWaitAUpdate, nullptr, 0, &Bhv_JumpBallWaitA};
const BHV_STATE Bhv_JumpBallWaitB = {Bhv_JumpBallWaitBUpdate, Bhv_JumpBallWaitBExit, 0, &Bhv_JumpBallWaitB};
const BHV_STATE Bhv_JumperWaitToss = {Bhv_JumperWaitTossUpdate, Bhv_JumperWaitTossExit, 0, &Bhv_JumperWaitToss};

void Bhv_PushJumpBallWaitA(COURT_ACTOR* actor) { PushWait(actor, &Bhv_JumpBallWaitA); }
void Bhv_PushJumpBallWaitB(COURT_ACTOR* actor) { PushWait(actor, &Bhv_JumpBallWaitB); }

// Starts the toss wait on an emptied stack. Control flag 0x1 set here is taken off again by the
// state's exit.
void Bhv_PushJumperWaitToss(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->behaviours == nullptr) return;
    if (CONTROL_RECORD* c = actor->control) {
        c->flags |= 0x1u;
        c->desiredSpeed = 0.0f;
        c->stateBits = 0;
    }
    Bhv_ClearAll(actor);
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_JumperWaitToss);
    std::memset(f->data, 0, sizeof(f->data));
    // The zeroed word would read as time 0, which has already passed, and the jump would go off at
    // once. -1 marks that no time has been drawn yet.
    F(f->data, TOSS_JUMP_TIME) = -1.0f;
    SetContactBit(actor, false);
}

void Bhv_StartJumpBall(COURT_ACTOR* jumper) { Bhv_PushJumpBallWaitA(jumper); }

void Bhv_StartJumpCircle(COURT_ACTOR* player)
{
    if (player == nullptr || FrameOn(player, &Bhv_JumpBallWaitB) != nullptr) return;
    // The wait goes in first and the run frames on top of it, so the player falls back into the
    // wait when he arrives.
    Bhv_PushJumpBallWaitB(player);
    Bhv_WalkToJumpPlace(player);
}

int32_t Bhv_IsInJumpBall(COURT_ACTOR* p)
{
    return FrameOn(p, &Bhv_JumpBallWaitA) != nullptr || FrameOn(p, &Bhv_JumperWaitToss) != nullptr ? 1 : 0;
}
int32_t Bhv_IsJumpBallWaitA(COURT_ACTOR* a) { return FrameOn(a, &Bhv_JumpBallWaitA) != nullptr ? 1 : 0; }
// Tests the top frame, so it stays 0 while run frames still lie above the wait.
int32_t Bhv_IsJumpBallWaitB(COURT_ACTOR* a) { return OnTop(a, &Bhv_JumpBallWaitB) ? 1 : 0; }

// Looks at the ball and the phase, not at a player, so the answer is the same for both jumpers.
int32_t Bhv_AnyJumperWaiting()
{
    BALL_RECORD* b = GameBall();
    return Phase() == PHASE_TIPOFF && b != nullptr && b->holder == nullptr && b->state == BALL_STATE_KNOCKED ? 1 : 0;
}

// Skill is clamped to the table: 7 reads row 4 and gives 0 to 0.02 s. Either output may be null.
void Bhv_JumperDelayRange(int32_t skill, float* low, float* high)
{
    const int32_t s = skill < 0 ? 0 : (skill > 4 ? 4 : skill);
    if (low != nullptr) *low = kDelays[s][0];
    if (high != nullptr) *high = kDelays[s][1];
}

// Number 5 fills the row his side's jumper left empty: if the jumper is number 3, number 5 stands
// in row 2. A number still outside 1-4 after that is taken as 4, so the row is valid for the
// tables.
int32_t Bhv_JumpSlot(COURT_ACTOR* a)
{
    if (IsJumper(a)) return JUMP_PLACE_JUMPER_ROW;
    int32_t slot = Actor_GetTeamNumber(a);
    if (slot == 5) {
        COURT_ACTOR* j = a != nullptr && a->team == TeamAI_GetAwayRecord() ? Jump().awayJumper : Jump().homeJumper;
        slot = j != nullptr ? Actor_GetTeamNumber(j) : 5;
    }
    if (slot < 1 || slot > 4) slot = 4;
    return slot - 1;
}

void Bhv_JumpPlaceOffset(COURT_ACTOR* a, int32_t row, VECTOR4* out)
{
    if (out == nullptr) return;
    const int32_t r = row < 0 ? 0 : (row >= JUMP_PLACE_ROWS ? JUMP_PLACE_ROWS - 1 : row);
    const int32_t column = std::fabs(Jump().spot.z) <= kCentre ? 0 : 1;
    const OFFSET o = Mirrored(a) ? kMirrored[r][column] : kPlaces[r][column];
    // The jumper's offset grows with his body scale; the circle places are the same for players of
    // every size.
    const float scale = r == JUMP_PLACE_JUMPER_ROW && a != nullptr ? a->scale : 1.0f;
    *out = VECTOR4{o.x * scale, 0.0f, o.z * scale, 0.0f};
}

void Bhv_JumpPlace(COURT_ACTOR* a, VECTOR4* out)
{
    if (out == nullptr) return;
    VECTOR4 o{};
    Bhv_JumpPlaceOffset(a, Bhv_JumpSlot(a), &o);
    const VECTOR4 s = Jump().spot;
    *out = VECTOR4{s.x + o.x, 0.0f, s.z + o.z, 1.0f};
}

// With a clip, the player is set down at the point and facing from which the clip's own travel and
// turn bring him to his place.
void Bhv_PlaceAtJumpPlace(COURT_ACTOR* a, const ANM_CLIP* clip)
{
    if (a == nullptr) return;
    VECTOR4 place{};
    Bhv_JumpPlace(a, &place);
    // Jumpers take a fixed facing set by their attack direction, the others look at the spot.
    int32_t f = IsJumper(a) ? Math_DegreesToAngle(Mirrored(a) ? -105.0f : -75.0f) : AngleTo(place, Jump().spot);
    if (clip != nullptr) {
        ANM_ROOT_SAMPLE root{};
        Anm_GetClipRootDelta(clip, &root, 0.0f, clip->duration);
        // The clip's turn comes off first, because its travel is measured in the starting facing.
        // If the wanted facing is 0 and the clip turns by 16384, he starts at -16384, and the
        // travel is rotated by that angle before it is subtracted.
        f -= root.angle;
        const float c = Math_CosAngle16(static_cast<ANGLE16>(f)), s = Math_SinAngle16(static_cast<ANGLE16>(f));
        const float dx = root.x * a->scale, dz = root.z * a->scale;
        place.x -= dx * c + dz * s;
        place.z -= -dx * s + dz * c;
    }
    Motion_PlaceActor(a, 1, place.x, place.z);
    Anm_SetActorFacing(a, static_cast<ANGLE16>(f));
}

void Bhv_NoteJumpBallClip(COURT_ACTOR* a, const ANM_CLIP* clip)
{
    if (a == nullptr || clip == nullptr || Phase() != PHASE_TIPOFF) return;
    Bhv_PlaceAtJumpPlace(a, clip);
}

// Run frames go on the stack in reverse: the final place first, then the point round the circle,
// then the entry point, so the last one pushed is run first. A player already running to a point
// is left alone, which keeps a second call from stacking the route twice.
void Bhv_WalkToJumpPlace(COURT_ACTOR* a)
{
    if (a == nullptr || a->behaviours == nullptr || Bhv_IsRunningToPoint(a)) return;
    if (CONTROL_RECORD* c = a->control) {
        c->flags |= 0x10u;
        c->desiredSpeed = 0.0f;
        c->stateBits = 0;
    }
    VECTOR4 place{};
    Bhv_JumpPlace(a, &place);
    Bhv_PushRunToPoint(a, &place, 0, 1, 1, 0, 0.5f, 1);
    // A player coming from beside the court enters it at a point by his bench first.
    const VECTOR4 p = Pos(a);
    const bool off = !Play_IsOnCourt(&p, 0.0f);
    VECTOR4 from = p;
    if (off) {
        const float s = p.z > 0.0f ? 1.0f : -1.0f;
        // The entry point is pulled toward midcourt. From z = 600 the shift is 0.1 * 832.56 +
        // 91.44 = 174.696, which gives z = 425.304 and x = 958.28 - 425.304 = 532.976.
        const float z = p.z - s * (0.1f * (1432.56f - std::fabs(p.z)) + 91.44f);
        from = VECTOR4{958.28f - s * z, 0.0f, z, 1.0f};
    }
    VECTOR4 round{};
    // Tested from the entry point when he starts off the court, since the leg to his place begins
    // there.
    if (IsJumper(a) && RoundTheCircle(from, place, &round)) Bhv_PushRunToPoint(a, &round, 0, 1, 0, 0, 0.5f, 1);
    if (off) Bhv_PushRunToPoint(a, &from, 0, 1, 0, 0, -1.0f, 1);
}

// For circle players the offset plane is cut into eight equal sectors that alternate between 1 and
// 0. Offset (91.44, -548.64) is longer in z with opposite signs and gives 1; (-350.52, 60.96) is
// longer in x with opposite signs and gives 0.
int32_t Bhv_IsOnOwnSide(COURT_ACTOR* a)
{
    if (IsJumper(a)) return TeamDirection(a->team) < 0 ? 1 : 0;
    VECTOR4 o{};
    Bhv_JumpPlaceOffset(a, Bhv_JumpSlot(a), &o);
    if (std::fabs(o.z) > std::fabs(o.x)) return o.x * o.z < 0.0f ? 1 : 0;
    return o.x * o.z > 0.0f ? 1 : 0;
}

// Gives the unmirrored, unscaled offset without adding the spot, and the facing is toward the
// origin of that frame. The spot still decides the column.
void Bhv_GetJumpBallSpot(COURT_ACTOR* player, VECTOR4* out, int32_t* facing)
{
    VECTOR4 o{};
    const int32_t row = Bhv_JumpSlot(player);
    const int32_t column = std::fabs(Jump().spot.z) <= kCentre ? 0 : 1;
    o = VECTOR4{kPlaces[row][column].x, 0.0f, kPlaces[row][column].z, 1.0f};
    if (out != nullptr) *out = o;
    if (facing != nullptr) *facing = AngleTo(o, VECTOR4{0.0f, 0.0f, 0.0f, 1.0f});
}

// ---- Updates ----

int32_t Bhv_JumpBallWaitAUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Phase() != PHASE_TIPOFF) return BHV_RESULT_POP;
    if (d[WAIT_REACT] != 0) {
        const int32_t previous = Game_GetState()->previousPhase;
        // The contact bit is raised only on the first run and only when play comes from the intro
        // or a finished period.
        if (previous == PHASE_INTRO || previous == PHASE_PERIOD_OVER) SetContactBit(a, true);
        Emotion_TryStartReaction(a);
        d[WAIT_REACT] = 0;
    }
    StopStick(a);
    SetMoveFlags(a, 0x4u);
    if (Bhv_AnyJumperWaiting()) {
        // This push clears the stack, wait A's own frame included, so the update returns straight
        // away and leaves d alone.
        Bhv_PushJumperWaitToss(a);
        return BHV_RESULT_RERUN;
    }
    return 0;
}

int32_t Bhv_JumpBallWaitBUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Phase() != PHASE_TIPOFF) return BHV_RESULT_POP;
    if (d[WAIT_REACT] != 0) {
        Emotion_TryStartReaction(a);
        d[WAIT_REACT] = 0;
    }
    StopStick(a);
    // Set again on every run and put back to 0 by the exit.
    SetActivity(a, 5);
    return 0;
}

void Bhv_JumpBallWaitBExit(COURT_ACTOR* a, int32_t*)
{
    ClearButtons(a, 0x1u);
    SetActivity(a, 0);
}

int32_t Bhv_JumperWaitTossUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Phase() != PHASE_TIPOFF) return BHV_RESULT_POP;
    CONTROL_RECORD* c = a->control;
    // A player not run by the computer is switched to input mode 4 and leaves, unless flag 0x20000
    // is set, so the timed jump below is not posted for him.
    if (c != nullptr && !IsComputer(a) && (c->flags & 0x20000u) == 0) {
        Ctrl_SetInputMode(c, 4);
        return BHV_RESULT_POP;
    }
    // Only a player standing at the spot goes up for the ball.
    if (!IsJumper(a) && DistXZ(Pos(a), Jump().spot) > kNearSpot) return BHV_RESULT_POP;
    StopStick(a);
    // The time is drawn once, on the first run that finds the toss up and the ball in reach. At
    // skill 2 and time 10.0 it falls between 10.04 and 10.08. Drawing again on later runs would
    // keep moving the jump.
    if (F(d, TOSS_JUMP_TIME) == -1.0f) {
        if (Bhv_AnyJumperWaiting() && Mvs_JumpBallInReach(a)) {
            float low = 0.0f, high = 0.0f;
            Bhv_JumperDelayRange(Game_GetSkillLevel(), &low, &high);
            F(d, TOSS_JUMP_TIME) = Gameplay_GetTime() + Range(low, high);
        }
    }
    if (F(d, TOSS_JUMP_TIME) != -1.0f && Gameplay_GetTime() >= F(d, TOSS_JUMP_TIME)) {
        StopStick(a);
        PostAction(a, JUMP_ACTION);
        ReleaseLock(a);
        return BHV_RESULT_POP;
    }
    SetMoveFlags(a, 0x4u);
    return 0;
}

void Bhv_JumperWaitTossExit(COURT_ACTOR* a, int32_t*)
{
    // Clears both 0x1 from the push of this state and 0x10 from the walk to the place.
    if (CONTROL_RECORD* c = a->control) c->flags &= ~0x11u;
    ClearMoveFlags(a, 0x4u);
}

int32_t Bhv_IsJumpBallWinnerSide(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr) return 0;
    // The side that has the ball won the tip; before anyone holds it, the side that tipped it.
    const BALL_RECORD* ball = Ball_GetGameBall();
    const COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    // A holder without a team does not settle the question; the side that tipped last is used then
    // too.
    const TEAM_AI_RECORD* winner = holder != nullptr && holder->team != nullptr ? holder->team : Mvs_GetJumpBallTipTeam();
    return winner != nullptr && winner == actor->team ? 1 : 0;
}
