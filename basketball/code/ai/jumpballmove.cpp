/*
 * Makes a jumper leap for the tossed ball so that his hand meets it, and sends the ball off in a
 * chosen direction. Binding the clips measures each one's token times and heights, which the rate
 * and height functions turn into a rule for how fast to play the clip to reach a given height.
 * Starting the move picks clip, rate and tip; token 36 then applies the rate and the sideways
 * shift, and token 18 or a hand contact taps the ball. Clips must be bound before a jump starts.
 * The table, the time of the last tip and its side are shared by both jumpers.
 */
#include "basketball/code/ai/jumpballmove.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/online/inputsync.h"
#include "basketball/code/ai/shotevents.h"
#include "core/random.h"
#include "basketball/code/gamerules.h"

const MOVE_DESCRIPTOR MoveDesc_JumpBall = {static_cast<uint32_t>(JUMP_BALL_KIND) << MOVE_KIND_SHIFT, Mvs_JumpBallStart,
                                           Mvs_JumpBallUpdate, Mvs_DefaultAnimOver, Mvs_JumpBallEnd};

namespace {

constexpr int32_t kCodes[JUMP_BALL_ENTRIES] = {0, 1, 2, 3, 0, 1, 2, 3};
// Through these two tables entries 0 and 4 serve quadrant 2, 1 and 5 quadrant 1, 2 and 6 quadrant
// 0, and 3 and 7 quadrant 3. With two entries each, one is left when the other jumper already
// plays the first.
constexpr int32_t kQuadrantOfCode[4] = {2, 1, 0, 3};
constexpr float kReachPerRating = 54.864f / 50.0f;
constexpr float kReachOfScale = 310.896f;
constexpr float kHeightStep = 5.0f;
constexpr int32_t kMostHeights = 256;
constexpr float kSoonest = 0.35f;
constexpr float kBlendIn = 0.1f;
constexpr float kTipSpread = 243.84f, kTipLow = 121.92f;
constexpr float kTipHard = 487.68f, kTipNormal = 426.72f;  // a user who holds the tip button taps harder
constexpr int32_t kTipButton = 1;
constexpr float kStickPushed = 0.9f;
constexpr uint32_t kHandJoints = 0x104000u;  // bones 14 and 20
constexpr uint32_t kContactOn = 0x1u;
constexpr uint32_t kTippedBallFlag = 0x4000u;
constexpr uint64_t kMoveFlag4 = 0x4u;
constexpr float kAlignShort = 15.24f;
constexpr int32_t kTipRumble = 10;
// So far back that no tip counts as recent before the first one.
constexpr float kNever = -FLT_MAX;

struct JUMP_BALL_MODULE {
    JUMP_BALL_ENTRY entries[JUMP_BALL_ENTRIES];
    float stamp;  // gameplay time of the last tip
    TEAM_AI_RECORD* tipTeam;  // the side of the last jumper who tipped the ball
};
JUMP_BALL_MODULE g_jump{{}, kNever, nullptr};

JUMP_BALL_PARAMS* P(COURT_ACTOR* a) { return reinterpret_cast<JUMP_BALL_PARAMS*>(a->moveState->params); }
// The parameters are laid over the move state's raw storage, so a field added to them must still
// fit.
static_assert(sizeof(JUMP_BALL_PARAMS) <= sizeof(MOVE_STATE::params));

// A missing or non-positive scale counts as 1, which lets the callers divide by the result.
float ScaleOf(const COURT_ACTOR* a) { return a != nullptr && a->scale > 0.0f ? a->scale : 1.0f; }
// Wraps an angle difference so that its sign tells the shorter way round: 1000 - 64000 = -63000
// becomes 2536.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
bool InJumpBall(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr && a->moveState->current == &MoveDesc_JumpBall; }
const JUMP_BALL_ENTRY* Entry(int32_t i) { return i >= 0 && i < JUMP_BALL_ENTRIES ? &g_jump.entries[i] : nullptr; }

float TokenTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : JUMP_NO_TOKEN;
}

void Measure(JUMP_BALL_ENTRY* e)
{
    e->t36 = TokenTime(e->clip, 36);
    e->t18 = TokenTime(e->clip, 18);
    e->t37 = TokenTime(e->clip, 37);
    // Both tokens are needed, for the rise is measured between them. Without them the heights stay
    // zero and Timed turns the entry down.
    const bool timed = e->t36 != JUMP_NO_TOKEN && e->t18 != JUMP_NO_TOKEN;
    e->root36 = timed ? Anm_GetClipRootHeight(e->clip, e->t36) : 0.0f;
    e->root18 = timed ? Anm_GetClipRootHeight(e->clip, e->t18) : 0.0f;
    QUATERNION q;
    e->hand18 = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (timed) Anm_PoseJointFrame(e->clip, 20, e->t18, &e->hand18, &q);
}

// The strict order of the two times keeps the divisions by their difference from dividing by zero.
bool Timed(const JUMP_BALL_ENTRY* e) { return e != nullptr && e->t36 != JUMP_NO_TOKEN && e->t18 != JUMP_NO_TOKEN && e->t18 > e->t36; }

// A, B and Y of an entry at the actor's scale.
void Heights(const JUMP_BALL_ENTRY* e, const COURT_ACTOR* actor, float* a, float* b, float* y)
{
    // The clip is measured at scale 1. A is the root's height at token 36, B its height at token
    // 18, and Y the hand's height above the root at token 18, so the hand tops out at B + Y at
    // normal rate.
    const float s = ScaleOf(actor);
    *a = s * e->root36;
    *b = s * e->root18;
    *y = s * e->hand18.y;
}

VECTOR4 HandNow(const COURT_ACTOR* a)
{
    if (a->jointMatrices != nullptr) {
        const MATRIX4& m = a->jointMatrices[ACTOR_JOINT_HAND_0];
        return VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
    }
    VECTOR4 p;
    Actor_GetPosition(a, &p);
    return p;
}

VECTOR4 TipVelocity(COURT_ACTOR* actor)
{
    const JUMP_BALL_PARAMS* p = P(actor);
    VECTOR4 v;
    AI_VectorFromAngle(p->tipDirection, &v, p->tipSpeed);
    v.y = JUMP_TIP_LIFT;
    v.w = 0.0f;
    return v;
}

// The tossed ball within reach of the hand.
bool BallAtHand(COURT_ACTOR* actor, const BALL_RECORD* ball)
{
    // Only a knocked ball can be tipped. The first tip releases it as loose, so the other jumper,
    // or the second of the two tip paths, fails here and the ball isn't tapped twice.
    if (ball == nullptr || ball->state != BALL_STATE_KNOCKED || ball->physics == nullptr) return false;
    const VECTOR4 h = HandNow(actor);
    const VECTOR4& b = ball->physics->position;
    const float dx = b.x - h.x, dy = b.y - h.y, dz = b.z - h.z, dw = b.w - 1.0f;
    return dx * dx + dy * dy + dz * dz + dw * dw < JUMP_TIP_REACH * JUMP_TIP_REACH;
}

void ClearContact(COURT_ACTOR* actor)
{
    CONTACT_RECORD* c = actor->contact;
    if (c == nullptr) return;
    c->touchCallback = nullptr;
    c->jointMask = 0;
}

COURT_ACTOR* OtherJumper(const COURT_ACTOR* actor)
{
    const TEAM_AI_RECORD* team = actor->team;
    if (team == nullptr || team->opponent == nullptr) return nullptr;
    // Null until the opponent has entered his own jump, so whoever starts first chooses freely and
    // the second avoids his clip.
    for (COURT_ACTOR* o = team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o))
        if (InJumpBall(o)) return o;
    return nullptr;
}

const ANM_CLIP* PlayingClip(const COURT_ACTOR* a)
{
    return a != nullptr && a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}

// ---- Table ----

const char* ClipName(char* buffer, size_t size, int32_t entry, int32_t second)
{
    // Entries count from 1 in the names: entry 0 is jumpball_01, and its second clip
    // jumpball_01_b.
    std::snprintf(buffer, size, "jumpball_%02d%s", entry + 1, second ? "_b" : "");
    return buffer;
}

}  // namespace

void Mvs_ForEachJumpBallClip(JUMP_BALL_CLIP_VISITOR visit, void* user)
{
    // The one buffer is rewritten for every clip, so a visitor that wants to keep a name must copy
    // it.
    char name[32];
    for (int32_t i = 0; i < JUMP_BALL_ENTRIES; ++i)
        for (int32_t second = 0; second < 2; ++second) visit(user, ClipName(name, sizeof name, i, second), i, second);
}

int32_t Mvs_BindJumpBallClips(uint32_t package)
{
    int32_t found = 0;
    char name[32];
    for (int32_t i = 0; i < JUMP_BALL_ENTRIES; ++i) {
        JUMP_BALL_ENTRY& e = g_jump.entries[i];
        e.clip = Anm_FindClip(package, Hash_Narrow(ClipName(name, sizeof name, i, 0)));
        e.secondClip = Anm_FindClip(package, Hash_Narrow(ClipName(name, sizeof name, i, 1)));
        e.quadrantCode = kCodes[i];
        found += (e.clip != nullptr) + (e.secondClip != nullptr);
        // Only the first clip is measured, and its times and heights serve the second as well. The
        // pair must therefore agree in tokens and rise, and an entry with a second clip alone is
        // left untimed.
        Measure(&e);
    }
    return found;
}

void Mvs_JumpBallInit()
{
    g_jump.stamp = kNever;
    g_jump.tipTeam = nullptr;
    Mvs_BindJumpBallClips(0);
}

JUMP_BALL_ENTRY* Mvs_GetJumpBallEntry(int32_t i) { return i >= 0 && i < JUMP_BALL_ENTRIES ? &g_jump.entries[i] : nullptr; }
JUMP_BALL_PARAMS* Mvs_GetJumpBallParams(COURT_ACTOR* actor) { return actor != nullptr && actor->moveState != nullptr ? P(actor) : nullptr; }

// ---- Heights and rates ----

int32_t Mvs_IsKind4Recent()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a->moveState != nullptr && a->moveState->current != nullptr && Move_KindOf(a->moveState->current->kind) == JUMP_BALL_KIND)
            return 1;
    // The move itself counts while a player on court is in it; the stamp covers the time just
    // after the tip.
    return Gameplay_GetTime() - g_jump.stamp < JUMP_RECENT ? 1 : 0;
}

float Mvs_GetJumpReach(COURT_ACTOR* actor)
{
    const PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(actor);
    const float rating = g != nullptr ? static_cast<float>(AI_GetRating05(const_cast<PLAYER_GAME_RECORD*>(g))) : 50.0f;
    // A player without a game record gets rating 50, which adds nothing. Rating 75 at scale 1
    // gives 25 * 1.09728 + 310.896 = 338.3 cm.
    return (rating - 50.0f) * kReachPerRating + ScaleOf(actor) * kReachOfScale;
}

float Mvs_GetJumpTimeScale(int32_t entry, COURT_ACTOR* actor, float h)
{
    const JUMP_BALL_ENTRY* e = Entry(entry);
    if (e == nullptr) return JUMP_FASTEST;
    float a, b, y;
    Heights(e, actor, &a, &b, &y);
    // Solves h = A + Y + (B - A) / c² for the rate c, since the rise grows with the square of the
    // time taken. With A = 100, B = 130 and Y = 120, a height of 280 leaves d = 60, q = 0.5 and c
    // = 0.71: a higher jump plays slower. A height no greater than A + Y has no solution and takes
    // the fastest rate.
    const float d = h - y - a;
    if (!(d > 0.0f)) return JUMP_FASTEST;
    const float q = (b - a) / d;
    // A clip whose root never rises plays fastest, and so does a height just above the token's:
    // the rate never runs past the fastest (a hair above it would play the clip at any speed).
    return q > 0.0f ? std::min(std::sqrt(q), JUMP_FASTEST) : JUMP_FASTEST;
}

float Mvs_JumpHeightAtRate(int32_t entry, COURT_ACTOR* actor, float c)
{
    const JUMP_BALL_ENTRY* e = Entry(entry);
    if (e == nullptr || !(c > 0.0f)) return 0.0f;
    float a, b, y;
    Heights(e, actor, &a, &b, &y);
    // The inverse of Mvs_GetJumpTimeScale inside its limits: with the same numbers, c² = 0.5 gives
    // back 100 + 120 + 60 = 280.
    return a + y + (b - a) / (c * c);
}

float Mvs_JumpHeightAtTime(int32_t entry, COURT_ACTOR* actor, float t)
{
    const JUMP_BALL_ENTRY* e = Entry(entry);
    if (!Timed(e)) return 0.0f;
    float a, b, y;
    Heights(e, actor, &a, &b, &y);
    // The time is counted from the clip's start, and k is the stretch since token 36 as a multiple
    // of the normal one. It equals 1 / c, so this is the same height rule written in time instead
    // of rate.
    const float k = (t - e->t36) / (e->t18 - e->t36);
    return a + y + (b - a) * k * k;
}

float Mvs_JumpToken18Time(int32_t entry, COURT_ACTOR* actor, float h)
{
    const JUMP_BALL_ENTRY* e = Entry(entry);
    if (!Timed(e)) return 0.0f;
    // Only the stretch after token 36 is rescaled, because Mvs_JumpBallAlign sets the rate there.
    // Tokens at 0.3 and 0.6 s with a rate of 0.75 give 0.3 + 0.3 / 0.75 = 0.7 s.
    return e->t36 + (e->t18 - e->t36) / Mvs_GetJumpTimeScale(entry, actor, h);
}

void Mvs_GetJumpRateAndHeight(COURT_ACTOR* actor, int32_t entry, float* rate, float* handHeight)
{
    const JUMP_BALL_ENTRY* e = Entry(entry);
    const float reach = Mvs_GetJumpReach(actor);
    // The rate for his full reach is the slowest he may use; anything slower would carry the hand
    // above it.
    const float cR = Mvs_GetJumpTimeScale(entry, actor, reach);
    float best = -1.0f, bestErr = FLT_MAX;
    const BALL_RECORD* ball = Ball_GetGameBall();
    // Heights below this one would need a rate above the fastest, so the search stops here.
    const float lowest = Mvs_JumpHeightAtRate(entry, actor, JUMP_FASTEST);
    if (Timed(e) && ball != nullptr && ball->physics != nullptr) {
        float h = reach;
        // Tries heights from the full reach down in 5 cm steps. For each it takes the time the
        // ball is at that height, looked up near the time the hand would get there, and works out
        // how high the hand could be by then. The height where the two differ least wins, and on a
        // tie the higher one stays because the test is strict.
        for (int32_t i = 0; i < kMostHeights && h >= lowest; ++i, h -= kHeightStep) {
            const float c = Mvs_GetJumpTimeScale(entry, actor, h);
            const float tc = e->t36 + (e->t18 - e->t36) / c;
            const float tb = BallBody_TimeAtHeight(ball->physics, 0, h, tc);
            // Meetings sooner than 0.35 s are passed over; the negated form also drops a NaN.
            if (!(tb >= kSoonest)) continue;
            const float y = Mvs_JumpHeightAtTime(entry, actor, tb);
            if (std::fabs(y - h) < bestErr) {
                bestErr = std::fabs(y - h);
                best = y;
            }
        }
    }
    // If no height qualified, best is still -1, which lies below the hand's starting height and so
    // gives the fastest rate.
    float f = Mvs_GetJumpTimeScale(entry, actor, best);
    if (f < cR) f = cR;
    if (f > JUMP_FASTEST) f = JUMP_FASTEST;
    *rate = f;
    *handHeight = Mvs_JumpHeightAtRate(entry, actor, f);
}

ANGLE16 Mvs_GetJumpTipDirection(COURT_ACTOR* actor)
{
    const CONTROL_RECORD* c = actor != nullptr ? actor->control : nullptr;
    if (c != nullptr && c->controllerIndex >= 0) {
        const int32_t slot = Prompt_FindPlayerSlot(actor);
        // The stick is read relative to the camera, so the camera's angle is added to get a
        // direction on the court.
        if (slot >= 0 && Pad_GetStickMagnitude(slot, 0) > kStickPushed)
            return Pad_GetStickAngle(slot, 0) + InputSync_GetCameraAngle(slot, 0);
        if (c->desiredSpeed > kStickPushed) return c->desiredHeading;
    }
    // Computer players, and users who push nothing, get a random direction from -10 to 30 degrees,
    // turned by half a turn when the attack direction is positive.
    ANGLE16 a = Math_DegreesToAngle(static_cast<float>(Rand_IntRange(-10, 30)));
    if (Actor_GetAttackDirection(actor) > 0) a += 32768;
    return a;
}

// ---- The move ----

void Mvs_JumpBallStart(COURT_ACTOR* actor)
{
    JUMP_BALL_PARAMS* p = P(actor);
    std::memset(p, 0, sizeof(JUMP_BALL_PARAMS));
    // Zero would be a real entry. With -1 and no clip found, Mvs_JumpBallAlign finds no entry and
    // returns early.
    p->entry = -1;
    const COURT_ACTOR* other = OtherJumper(actor);
    const ANM_CLIP* theirs = PlayingClip(other);
    VECTOR4 at;
    Actor_GetPosition(actor, &at);
    const VECTOR4& toss = Game_GetState()->jumpBall.spot;
    // Only the z difference goes in, so c points straight along the court's z axis however far to
    // the side he stands.
    const ANGLE16 c = Math_Atan2ToAngle(0.0f, toss.z - at.z);
    const ANGLE16 b = Mvs_GetJumpTipDirection(actor);
    const int32_t q = Mvs_GetRelativeQuadrant(c, b);
    // The side he is turned to, seen from c, decides between the entry's first and second clip.
    const bool second = Signed16(Anm_GetActorFacing(actor) - c) > 0;
    // The falling-chance draw among the entries that serve the quadrant; the other jumper's clip
    // is left to him.
    const ANM_CLIP* clip = nullptr;
    int32_t n = 0;
    for (int32_t i = 0; i < JUMP_BALL_ENTRIES; ++i) {
        const JUMP_BALL_ENTRY& e = g_jump.entries[i];
        const ANM_CLIP* k = second ? e.secondClip : e.clip;
        if (kQuadrantOfCode[e.quadrantCode] != q || k == nullptr || k == theirs) continue;
        // The nth candidate replaces the choice with chance 1/n, which makes all equally likely
        // without counting them first: of two, the first is taken for certain and then replaced
        // half the time.
        if (Rand_GlobalNextFloat() < 1.0f / static_cast<float>(++n)) {
            p->entry = i;
            clip = k;
        }
    }
    p->tipDirection = b;
    const bool hard = actor->control != nullptr && actor->control->controllerIndex >= 0 &&
                      Pad_IsActionHeld(Prompt_FindPlayerSlot(actor), kTipButton);
    // The draw spreads the speed by 121.92 either way: 304.8 to 548.64 cm/s normally, 365.76 to
    // 609.6 with the button held.
    p->tipSpeed = Rand_GlobalNextFloat() * kTipSpread - kTipLow + (hard ? kTipHard : kTipNormal);
    if (clip == nullptr) return;  // no clip for the quadrant: nothing to jump with
    Mvs_GetJumpRateAndHeight(actor, p->entry, &p->rate, &p->handHeight);
    Anm_StopPlayerChannels(actor);
    Anm_PlayActorAnim(actor, clip, 0.0f, kBlendIn, 1.0f, 0, 1, 0);
    actor->moveState->lock |= MOVE_LOCK_LOCKED;
    if (CONTACT_RECORD* k = actor->contact) {
        k->touchCallback = Mvs_JumpBallContact;
        k->jointMask = kHandJoints;
    }
    actor->moveState->moveFlags &= ~kMoveFlag4;
    const JUMP_BALL_ENTRY& e = g_jump.entries[p->entry];
    const float span = e.root18 - e.root36;
    // Comes to 1 / c² for the chosen rate c, the factor by which the root's rise has to grow: a
    // rate of 0.8 gives 1.5625. A clip whose root doesn't rise gets 0.
    p->heightFraction = span != 0.0f ? (p->handHeight / ScaleOf(actor) - e.hand18.y - e.root36) / span : 0.0f;
}

void Mvs_JumpBallUpdate(COURT_ACTOR* actor)
{
    JUMP_BALL_PARAMS* p = P(actor);
    // The duration stays zero until token 36 has set the shift, so he isn't moved sideways before
    // that.
    if (!(p->duration > 0.0f)) return;
    p->elapsed += TimerRoot_LastFrameTime();
    Anm_EaseMotionCorrection(actor, &p->applied, p->elapsed, p->duration, p->offsetX, p->offsetZ);
}

void Mvs_JumpBallEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    if (CONTACT_RECORD* c = actor->contact) {
        // Runs however the move ends, so a jump cut short before token 37 doesn't leave its
        // callback or its stretched root motion to the next move.
        c->flags |= kContactOn;
        c->touchCallback = nullptr;
        c->jointMask = 0;
    }
    Mvs_ClearRecentMark(actor);
    Anm_ResetActorMotion(actor->motion);
    Mvs_DefaultEndMove(actor, incoming);
}

void Mvs_JumpBallAlign(COURT_ACTOR* actor)
{
    JUMP_BALL_PARAMS* p = P(actor);
    const JUMP_BALL_ENTRY* e = Entry(p->entry);
    if (e == nullptr || actor->instance == nullptr || actor->instance->slotA == nullptr) return;
    Mvs_SetRecentMark(actor->moveState);
    ANM_CLIP_SLOT* slot = actor->instance->slotA;
    const float rate = p->rate > 0.0f ? p->rate : 1.0f;
    slot->rate = rate;
    MOTION_RECORD* m = actor->motion;
    // Scale and offset together leave the present height unchanged, so the body doesn't jump when
    // they are set. With a fraction of 1.5 at height 100 the offset is -50, and 150 - 50 = 100; a
    // clip height of 120 then becomes 130, a rise of 30 instead of 20.
    m->rootMotion.offsetY = (1.0f - p->heightFraction) * m->current.position.y;
    m->rootMotion.scaleY = p->heightFraction;
    // Seconds until token 18 at the new rate. The rate is already in the slot when the hand's
    // place at that moment is asked for.
    const float ahead = (e->t18 - slot->time) / rate;
    VECTOR4 hand{};
    Anm_GetHandPositionAt(actor, &hand, Gameplay_GetTime() + (ahead > 0.0f ? ahead : 0.0f));
    const VECTOR4& toss = Game_GetState()->jumpBall.spot;
    VECTOR4 off{toss.x - hand.x, 0.0f, toss.z - hand.z, 0.0f};
    // The shift stops 15.24 cm short of the toss: a hand 40 cm off is moved 24.76, one 10 cm off
    // not at all. Height is left out, as the rate and the root scaling see to it.
    const float length = std::sqrt(off.x * off.x + off.z * off.z) - kAlignShort;
    Math_Vec4ScaleToLength(&off, &off, length > 0.0f ? length : 0.0f);
    p->offsetX = off.x;
    p->offsetZ = off.z;
    // If token 18 has already gone by, the duration is zero and the update applies no shift.
    p->duration = ahead > 0.0f ? ahead : 0.0f;
    p->elapsed = 0.0f;
    p->applied = 0.0f;
}

void Mvs_JumpBallCatch(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (!BallAtHand(actor, ball)) return;
    const VECTOR4 v = TipVelocity(actor);
    Ball_AttachToPlayer(ball, actor);
    Ball_Release(ball, BALL_STATE_LOOSE);
    ball->flags |= kTippedBallFlag;
    // The velocity is set after the release, and the physics body is then brought in line with it.
    Ball_SetVelocity(ball->physics, &v);
    BallBody_SyncFromCm(ball->physics);
    ClearContact(actor);
    Mvs_JumpBallTipped(actor, ball);
}

void Mvs_JumpBallTokenReset(COURT_ACTOR* actor)
{
    Mvs_ClearRecentMark(actor);
    // The rate was chosen for the leap alone, so the rest of the clip goes back to normal speed.
    if (actor->instance != nullptr && actor->instance->slotA != nullptr) actor->instance->slotA->rate = 1.0f;
    Anm_ResetActorMotion(actor->motion);
}

int32_t Mvs_JumpBallToken(COURT_ACTOR* actor, int32_t token)
{
    if (!InJumpBall(actor)) return 0;
    switch (token) {
    case 36: Mvs_JumpBallAlign(actor); break;
    case 18: Mvs_JumpBallCatch(actor); break;
    case 37: Mvs_JumpBallTokenReset(actor); break;
    default: break;
    }
    // Any token that arrives during the jump returns 1, even one with no action here; 0 means the
    // actor isn't in a jump ball.
    return 1;
}

int32_t Mvs_JumpBallContact(COURT_ACTOR* actor, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    if (actor == nullptr || !InJumpBall(actor) || !BallAtHand(actor, ball)) return 2;
    const VECTOR4 v = TipVelocity(actor);
    // The ball's position is copied before it is given to the jumper, so the redirect starts from
    // where the hand met it.
    const VECTOR4 at = ball->physics->position;
    Ball_GiveTo(ball, actor);
    Ball_Release(ball, BALL_STATE_LOOSE);
    ball->flags |= kTippedBallFlag;
    const VECTOR4 none[3] = {};
    const DEFLECT_REQUEST touch{at, none, 0.0f, 0};
    const VECTOR4 spin{0.0f, 0.0f, 0.0f, 0.0f};
    Ball_Redirect(ball->physics, ball->physics, &v, &spin, &touch);
    ClearContact(actor);
    Mvs_JumpBallTipped(actor, ball);
    return 0;
}

void Mvs_JumpBallTipped(COURT_ACTOR* actor, BALL_RECORD*)
{
    const GAME_STATE* g = Game_GetState();
    // The clock still showing the full period marks the opening tip. The exact comparison works
    // because both sides are then the same whole number of seconds; once the clock has run, a tip
    // in period 1 no longer counts.
    if (g->period == 1 && g->gameClock.time == static_cast<float>(Jump_GetPeriodSeconds())) {
        Mode_OnOpeningTip(actor->team);  // the rules keep the winner for the periods' first possessions
    }
    EVT_BallTipped(actor, nullptr);  // the pick-up after it gives the tip its outcome
    g_jump.stamp = Gameplay_GetTime();
    Mvs_SetJumpBallTipTeam(actor->team);
    Rumble_PlayPreset(actor, kTipRumble);
}

int32_t Mvs_JumpBallInReach(COURT_ACTOR* actor)
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->physics == nullptr) return 0;
    const float r = Mvs_GetJumpReach(actor);
    float soonest = FLT_MAX;
    for (int32_t i = 0; i < JUMP_BALL_ENTRIES; ++i) {
        if (!Timed(&g_jump.entries[i])) continue;
        // Looks for the entry that brings the hand to full reach soonest, counted as if he jumped
        // now. Untimed entries are skipped, and with none left the answer is 0.
        const float t = Mvs_JumpToken18Time(i, actor, r);
        if (t < soonest) soonest = t;
    }
    if (soonest == FLT_MAX) return 0;
    const VECTOR4 p = BallBody_BallisticPositionAt(ball->physics, soonest);
    // Yes when the ball will be at or below his reach by then; a ball still higher means that
    // jumping now would be too early.
    return r >= p.y ? 1 : 0;
}

void Mvs_SetJumpBallTipTeam(TEAM_AI_RECORD* team) { g_jump.tipTeam = team; }
TEAM_AI_RECORD* Mvs_GetJumpBallTipTeam() { return g_jump.tipTeam; }

int32_t Jump_GetPeriodMinutes() { return GameSettings_GetQuarterLength(); }
int32_t Jump_GetPeriodSeconds() { return Jump_GetPeriodMinutes() * 60; }
