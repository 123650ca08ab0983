/*
 * Runs the struggle in the post between a ball holder and one defender: engaging, backing down,
 * isolation moves, shot fakes and the way out. Partner, side and slide live in g_post by actor
 * slot and outlast a move, while type, clock and pending action live in the move state's params.
 * The post player's update turns control action and stick into a new type or move and starts
 * scripts for both players; clip ends and script functions lead back into the same starters.
 * Ending a post move breaks the link, so starters that keep the pair fetch the partner first and
 * link again afterwards.
 */
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/syncmove.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/shotscript.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealdispatch.h"
#include "basketball/code/ai/takecharge.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/ai/ratingterms.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/shotevents.h"

// The offence descriptors share one kind and the defence descriptors another, so Move_ActorKind
// tells which side a player is on, while Runs and Ran compare descriptor addresses to tell which
// post move it is.
const MOVE_DESCRIPTOR MOVE_POST_UP = {static_cast<uint32_t>(POST_MOVE_KIND_OFFENCE) << MOVE_KIND_SHIFT, nullptr,
                                      Mvs_PostUpUpdateFunction, Mvs_PostAnimationOverFunction, Mvs_PostEndFunction};
const MOVE_DESCRIPTOR MOVE_POST_DEFENSE = {static_cast<uint32_t>(POST_MOVE_KIND_DEFENCE) << MOVE_KIND_SHIFT, nullptr,
                                           Mvs_PostDefenseUpdateFunction, Mvs_PostAnimationOverFunction,
                                           Mvs_PostEndFunction};
const MOVE_DESCRIPTOR MOVE_POST_ISO = {static_cast<uint32_t>(POST_MOVE_KIND_OFFENCE) << MOVE_KIND_SHIFT, nullptr,
                                       Mvs_PostIsoUpdateFunction, Mvs_PostIsoAnimationOverFunction,
                                       Mvs_PostIsoEndFunction};
namespace {
void PostDefaultAnimOver(COURT_ACTOR* actor);
}
const MOVE_DESCRIPTOR MOVE_POST_ISO_DEFENSE = {static_cast<uint32_t>(POST_MOVE_KIND_DEFENCE) << MOVE_KIND_SHIFT,
                                               nullptr, Mvs_PostReactUpdateFunction, PostDefaultAnimOver,
                                               Mvs_PostEndFunction};
const MOVE_DESCRIPTOR MOVE_POST_SHOT_FAKE = {static_cast<uint32_t>(POST_MOVE_KIND_OFFENCE) << MOVE_KIND_SHIFT, nullptr,
                                             Mvs_PostShotFakeUpdateFunction, Mvs_PostShotFakeAnimationOverFunction,
                                             Mvs_PostEndFunction};
const MOVE_DESCRIPTOR MOVE_POST_SHOT_FAKE_DEFENSE = {static_cast<uint32_t>(POST_MOVE_KIND_DEFENCE) << MOVE_KIND_SHIFT,
                                                     nullptr, Mvs_PostReactUpdateFunction,
                                                     Mvs_PostShotFakeAnimationOverFunction, Mvs_PostEndFunction};

namespace {

constexpr float kCloseToBasket = 137.16f;
constexpr float kFarFromBasket = 609.6f;
constexpr float kWinNearBasket = 152.4f;
constexpr float kCrossoverRange = 381.0f;
constexpr float kPostShotRange = 518.16f;
constexpr float kFakeDriveRange = 304.8f;
constexpr float kPumpFakeNear = 121.92f;
constexpr float kSwipeReach = 30.48f;
constexpr float kSettleTime = 0.05f;
constexpr float kRecontestTime = 1.0f;
constexpr float kLaneHalfWidth = 60.96f;
constexpr uint64_t kSideRightFlag = 0x80000;
constexpr uint64_t kSideLeftFlag = 0x100000;
constexpr uint32_t kControlUserBits = 0x1u | 0x4u;  // control flags bits 0 and 2
constexpr uint32_t kControlManual = 0x8u;           // control flag bit 3
constexpr int32_t kHoldBackState = 32;  // the motion state holding the ball with the back to the basket
constexpr const char* kDefenderScript = "post_defense_1";

// Script of the post player by type, and the type a clip end restarts (-1: the type before it).
struct POST_TYPE_ROW {
    const char* script;
    int32_t nextType;
};
// Rows are indexed by type, so their order must follow the type numbers. A row naming itself
// loops: type 5 ends and starts 5 again, while a fake in row 7 falls back to 5. Row 0 has no
// script and is refused by Mvs_StartPostupState.
constexpr POST_TYPE_ROW kTypes[POST_TYPES] = {
    {nullptr, 0},
    {"post_dribble_backdown_win_1", 1},
    {"post_dribble_backdown_lose_1", 2},
    {"post_dribble_backdown_neutral_1", 3},
    {"post_dribble_backdown_cross_1", -1},
    {"postup_hold_ball", 5},
    {"postup_hold_ball_high", 6},
    {"post_hold_ball_fake_l", 5},
    {"post_hold_ball_fake_r", 5},
    {"post_hold_ball_pass_fake_l", 5},
    {"post_hold_ball_pass_fake_r", 5},
    {"postup_dribble_backdown_cross_engage_2", 3},  // _1 while the defender's instance flag 0x10 is set
    {"postup_pivot_engage", 5},
    {"postup_hold_ball_engage", 5},
    {"post_dribble_avoid_swipe_1", 6},
};
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == POST_TYPES);

// Isolation outcome tables: key, then win/neutral/lose weights of columns 0, 1 and 2.
struct OUTCOME_ROW {
    float key;
    int32_t weights[3][3];
};
constexpr int32_t kOutcomeRows = 3;
// Columns run from worst to best for the post player: at key 0 his win weight is 25, 50 and 65.
// Rows need not add up to 100, because the draw is taken over the actual sum.
constexpr OUTCOME_ROW kTableA[kOutcomeRows] = {
    {-25.0f, {{0, 0, 100}, {0, 5, 95}, {0, 10, 90}}},
    {0.0f, {{25, 50, 25}, {50, 35, 15}, {65, 30, 5}}},
    {25.0f, {{90, 10, 0}, {95, 5, 0}, {100, 0, 0}}},
};
constexpr OUTCOME_ROW kTableB[kOutcomeRows] = {
    {-25.0f, {{0, 0, 100}, {0, 25, 75}, {0, 33, 67}}},
    {0.0f, {{10, 60, 20}, {35, 50, 15}, {40, 45, 10}}},
    {25.0f, {{55, 45, 0}, {65, 35, 0}, {75, 25, 0}}},
};
static_assert(sizeof(kTableA) / sizeof(kTableA[0]) == kOutcomeRows);
static_assert(sizeof(kTableB) / sizeof(kTableB[0]) == kOutcomeRows);

// Takes the distance to the basket in feet and gives degrees, which Mvs_GetPairTurnLimit converts
// to angle units.
constexpr RESPONSE_CURVE kPairTurnCurve = {5.0f, 9.0f, 15.0f, 60.0f, 30.0f, 20.0f};
// Takes the distance still to cover in feet and gives the slide's duration in seconds.
constexpr RESPONSE_CURVE kSlideCurve = {0.0f, 5.0f, 10.0f, 0.25f, 0.41667f, 0.91667f};

struct POST_MODULE {
    POST_PAIR pairs[POST_PAIRS];
    // A counter and not a flag, because a script may start another one from inside its own start;
    // the guard must hold until the outermost start returns.
    int32_t startingScript;  // a post script is being started (a script may end as it starts)
};
POST_MODULE g_post;

// Wraps an angle difference into half a turn either way. For headings 100 and 65500 the raw
// difference is -65400, which becomes 136, the short way round.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

bool Runs(const COURT_ACTOR* actor, const MOVE_DESCRIPTOR* d)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == d;
}

bool Ran(const COURT_ACTOR* actor, const MOVE_DESCRIPTOR* d)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->previous == d;
}

bool IsComputer(const COURT_ACTOR* actor) { return actor->control == nullptr || actor->control->controllerIndex == -1; }
float StickOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
ANGLE16 StickAngleOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
uint32_t ControlFlags(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->stateBits : 0u; }
int32_t Action(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->requestedMove : 0; }
// A computer's stick counts as pushed from 0.4, a user's only from 0.75, so the same test for idle
// gives different answers for the two.
float StickThreshold(const COURT_ACTOR* a) { return IsComputer(a) ? 0.4f : 0.75f; }
bool DribbleEnded(const COURT_ACTOR* a) { return (a->moveState->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0; }
bool MayRedribble(const COURT_ACTOR* a) { return (a->moveState->moveFlags & MOVE_FLAG_MAY_DRIBBLE) != 0; }

void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// The lock comes off for the start and goes back on afterwards, so the new post move is held just
// as the one before it was.
void SwitchLocked(COURT_ACTOR* a, const MOVE_DESCRIPTOR* d)
{
    Unlock(a);
    Mvs_StartMove(a, d);
    Lock(a);
}

void StartStand(COURT_ACTOR* a)
{
    Unlock(a);
    Mvs_StartMove(a, &MoveDesc_Stand);
}

// Sub-state -1 and the move of the control action (the move switch).
void RunMoveSwitch(COURT_ACTOR* a)
{
    // Without a control record, or with an action that has no default move, only the unlock and
    // the action code take effect and the current move goes on.
    Unlock(a);
    a->moveState->actionCode = MOVE_ACTION_DIRECT;
    if (a->control != nullptr && Mvs_DefaultMove(a->control->requestedMove) != nullptr)
        Mvs_StartDefaultMove(a, a->control->requestedMove);
}

// A script that ends as it starts does not re-enter the post moves' clip ends (which would start
// the next type inside this one's set-up, and again for a script that always ends at once).
void PlayScript(COURT_ACTOR* a, const char* name)
{
    const int32_t row = PlayerMotion_ResolveScriptRow(name);
    ++g_post.startingScript;
    Anm_StartScript(a, row, 0);
    --g_post.startingScript;
}

bool StartingScript() { return g_post.startingScript > 0; }

// The default clip end, except for a script ending as a post move starts it.
void PostDefaultAnimOver(COURT_ACTOR* actor)
{
    if (!StartingScript()) Mvs_DefaultAnimOver(actor);
}

void SetContactArmed(COURT_ACTOR* a)
{
    if (a->contact != nullptr) a->contact->flags |= CONTACT_FLAG_ANCHORED;
}

float DistToBasket(const COURT_ACTOR* a) { return Actor_GetDistanceToOffenseBasket(a); }

// Writes a type into a post move state: a change restarts its clock and the stick-pushed flag.
void SetType(COURT_ACTOR* a, int32_t type, int32_t nextType)
{
    POST_MOVE_PARAMS* p = Mvs_GetPostParams(a);
    // Restarting the same type keeps its clock and stickPushed. A looping hold therefore does not
    // wait out kSettleTime again, and a push made in an earlier loop still counts.
    if (p->type != type) {
        p->typeStartTime = Gameplay_GetTime();
        p->stickPushed = 0;
    }
    p->type = type;
    p->nextType = nextType;
}

void InitParams(COURT_ACTOR* a)
{
    POST_MOVE_PARAMS* p = Mvs_GetPostParams(a);
    std::memset(p, 0, sizeof(*p));
    p->typeStartTime = Gameplay_GetTime();
    // The zero fill is not enough for these two: the updates test them against -1 to mean that
    // nothing is chosen or waiting.
    p->isoKind = -1;
    p->pendingAction = -1;
}

// Returns a reference so that callers can read and write the side in place. An actor without a
// pair record gets a shared spare word, which spares the callers a null test.
int32_t& SideWord(COURT_ACTOR* a)
{
    static int32_t none = 0;
    POST_PAIR* r = Mvs_GetPostPair(a);
    return r != nullptr ? r->side : none;
}

// Copies the side the move flags report. With neither flag set the stored side stays, unlike
// SetEngageSide, which then works it out from where the two players stand.
void ApplySideFlags(COURT_ACTOR* p)
{
    const uint64_t f = p->moveState->moveFlags;
    if ((f & kSideRightFlag) != 0)
        SideWord(p) = 1;
    else if ((f & kSideLeftFlag) != 0)
        SideWord(p) = 0;
}

void SetEngageSide(COURT_ACTOR* p)
{
    const uint64_t f = p->moveState->moveFlags;
    SideWord(p) = (f & kSideRightFlag) != 0 ? 1 : (f & kSideLeftFlag) != 0 ? 0 : Mvs_IsPostSideRight(p);
}

bool IsPassAction(int32_t a) { return Ctrl_IsGroupPCommand(a) != 0; }
bool IsShotAction(int32_t a) { return Ctrl_IsGroupSCommand(a) != 0; }

// Gives the factor by which a player's strength counts in the contest: 1.6 or 0.6 by the stick's
// quadrant relative to the other player, otherwise 1. The input flag lets the caller tell no push
// from a sideways one, since both return 1.
float Push(const COURT_ACTOR* from, const COURT_ACTOR* to, bool* input)
{
    *input = StickOf(from) > 0.4f;
    if (!*input) return 1.0f;
    VECTOR4 a{}, b{};
    Actor_GetPosition(from, &a);
    Actor_GetPosition(to, &b);
    const ANGLE16 toOther = Math_Atan2ToAngle(b.x - a.x, b.z - a.z);
    switch (Mvs_GetRelativeQuadrant(toOther, StickAngleOf(from))) {
    case 2: return 1.6f;
    case 0: return 0.6f;
    default: return 1.0f;
    }
}

// Gives 1 to sum inclusive, which is why the callers compare with <= against running totals. The
// sum must be above zero, as it is a divisor; callers test that first.
int32_t DrawUniform(int32_t sum) { return static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(sum)) + 1; }

}  // namespace

// ---- Records ----

POST_MOVE_PARAMS* Mvs_GetPostParams(COURT_ACTOR* actor) { return reinterpret_cast<POST_MOVE_PARAMS*>(actor->moveState->params); }

// Null for a missing actor or a slot outside the table. The linking and slide functions depend on
// that answer to pass over players without a record.
POST_PAIR* Mvs_GetPostPair(COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < POST_PAIRS ? &g_post.pairs[slot] : nullptr;
}

void Mvs_InitPostPairs() { g_post = POST_MODULE{}; }

void Mvs_ClearPostSlide(COURT_ACTOR* actor)
{
    if (POST_PAIR* r = Mvs_GetPostPair(actor)) r->slide = POST_SLIDE{};
}

void Mvs_SetPostSlide(COURT_ACTOR* actor, float dx, float dz, float duration)
{
    POST_PAIR* r = Mvs_GetPostPair(actor);
    if (r == nullptr) return;
    // The offset is the whole way to go, and Mvs_PostSlideStep hands it out frame by frame. A new
    // slide replaces a running one, dropping whatever distance was left.
    r->slide = POST_SLIDE{0.0f, duration, 0.0f, dx, dz};
}

// Links both ways and drops old slides, since an offset measured against an earlier placement
// would push the player away from the new one. The stored side is left alone.
void Mvs_LinkPostPair(COURT_ACTOR* a, COURT_ACTOR* b)
{
    POST_PAIR* ra = Mvs_GetPostPair(a);
    POST_PAIR* rb = Mvs_GetPostPair(b);
    if (ra != nullptr) {
        ra->partner = b;
        ra->slide = POST_SLIDE{};
    }
    if (rb != nullptr) {
        rb->partner = a;
        rb->slide = POST_SLIDE{};
    }
}

void Mvs_UnlinkPostPair(COURT_ACTOR* actor)
{
    POST_PAIR* r = Mvs_GetPostPair(actor);
    if (r == nullptr) return;
    if (POST_PAIR* other = Mvs_GetPostPair(r->partner)) {
        // The other player may have been linked to somebody else since; his link is cleared only
        // if it still points back here.
        if (other->partner == actor) other->partner = nullptr;
    }
    r->partner = nullptr;
}

void Mvs_PostSlideStep(COURT_ACTOR* actor)
{
    POST_PAIR* r = Mvs_GetPostPair(actor);
    // An empty slide has elapsed and duration both 0, so it stops here, and the division below
    // never sees a zero duration.
    if (r == nullptr || !(r->slide.elapsed < r->slide.duration)) return;
    r->slide.elapsed += TimerRoot_LastFrameTime();
    const float f = std::fmin(r->slide.elapsed / r->slide.duration, 1.0f);
    // Eases in and out, and moves by the change in s since the last frame, so other movement is
    // kept and the steps add up to the full offset. With a duration of 0.5 s, at 0.125 s f is 0.25
    // and s is 0.156; at 0.25 s s is 0.5, so the steps between them cover 0.344 of the way.
    const float s = f * f * (3.0f - 2.0f * f);
    Actor_TranslateXZ(actor, (s - r->slide.progress) * r->slide.offsetX, (s - r->slide.progress) * r->slide.offsetZ);
    r->slide.progress = s;
}

void Mvs_RotatePair(COURT_ACTOR* a, COURT_ACTOR* b, int32_t angle)
{
    if (a == nullptr || b == nullptr || a->motion == nullptr || b->motion == nullptr) return;
    Mvs_PivotActorAround(b, a, angle);
}

// ---- Queries ----

int32_t Mvs_IsInPostUp(const COURT_ACTOR* actor) { return Runs(actor, &MOVE_POST_UP) ? 1 : 0; }
int32_t Mvs_IsInPostIso(const COURT_ACTOR* actor) { return Runs(actor, &MOVE_POST_ISO) ? 1 : 0; }
int32_t Mvs_IsInPostShotFake(const COURT_ACTOR* actor) { return Runs(actor, &MOVE_POST_SHOT_FAKE) ? 1 : 0; }
int32_t Mvs_WasInPostUp(const COURT_ACTOR* actor) { return Ran(actor, &MOVE_POST_UP) ? 1 : 0; }
int32_t Mvs_WasInPostDefense(const COURT_ACTOR* actor) { return Ran(actor, &MOVE_POST_DEFENSE) ? 1 : 0; }
int32_t Mvs_WasInPostShotFake(const COURT_ACTOR* actor) { return Ran(actor, &MOVE_POST_SHOT_FAKE) ? 1 : 0; }

int32_t Mvs_IsPostUpSettled(COURT_ACTOR* actor)
{
    if (!Mvs_IsInPostUp(actor)) return 0;
    const POST_MOVE_PARAMS* p = Mvs_GetPostParams(actor);
    // Covers backdowns, the crossover, holds and fakes, but not the engaging clips or the swipe
    // dodge, whose types come after the pass fakes.
    return p->type >= POST_TYPE_BACKDOWN_WIN && p->type <= POST_TYPE_PASS_FAKE_RIGHT &&
                   Gameplay_GetTime() - p->typeStartTime > kSettleTime
               ? 1
               : 0;
}

// Folds the types into a few stages: the three backdowns keep their number, the crossover and its
// engaging clip count as neutral (3), and holds, fakes, the other engages and the swipe dodge give
// 4. Outside the post-up it is 0.
int32_t Mvs_GetPostUpStage(COURT_ACTOR* actor)
{
    if (!Mvs_IsInPostUp(actor)) return 0;
    const int32_t t = Mvs_GetPostParams(actor)->type;
    if (t == 1 || t == 2 || t == 3) return t;
    if (t == 4 || t == 11) return 3;
    if ((t >= 5 && t <= 10) || (t >= 12 && t <= 14)) return 4;
    return 0;
}

COURT_ACTOR* Mvs_GetPostPartner(COURT_ACTOR* actor)
{
    const POST_PAIR* r = Mvs_GetPostPair(actor);
    return r != nullptr ? r->partner : nullptr;
}

int32_t PostUp_TryResume(COURT_ACTOR* actor)
{
    // Still holding the ball after his finish from the post, he backs in on the same defender.
    COURT_ACTOR* partner = Mvs_GetPostPartner(actor);
    if (actor == nullptr || partner == nullptr || Actor_GetHeldBall(actor) == nullptr) return 0;
    return Mvs_TryStartPostUp(actor, partner, 0);
}

int32_t Mvs_IsPostSideRight(COURT_ACTOR* actor)
{
    COURT_ACTOR* d = Mvs_GetPostPartner(actor);
    // With no partner there is no geometry to judge by, so the stored side stands.
    if (d == nullptr) return SideWord(actor);
    VECTOR4 p{}, q{};
    Actor_GetPosition(actor, &p);
    Actor_GetPosition(d, &q);
    // Looking from the defender toward the basket the post player attacks, right is +cross.
    const ANGLE16 toBasket = Actor_GetAngleToTargetBasket(d);
    const ANGLE16 toPost = Math_Atan2ToAngle(p.x - q.x, p.z - q.z);
    return Signed16(toPost - toBasket) < 0 ? 1 : 0;
}

// ---- Strength and outcomes ----

float Mvs_GetPostStrength(COURT_ACTOR* actor, int32_t offence)
{
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(actor);
    if (g == nullptr) return 0.0f;
    const PLAYER_RECORD* roster = g->rosterPlayer;
    const float weight = roster != nullptr ? static_cast<float>(Rating_WeightScore(roster->weight)) : 0.0f;
    const int32_t rating = offence ? AI_GetRating13(g) : AI_GetRating14(g);
    // The shares add up to 1, so the result stays on the scale of its inputs: a rating of 80, a
    // weight score of 60 and a side rating of 70 give 44 + 9 + 21 = 74. Offence and defence differ
    // only in the last rating. A missing game record gives 0, a missing roster record only loses
    // the weight share.
    return 0.55f * static_cast<float>(AI_GetRating36(g)) + 0.15f * weight + 0.3f * static_cast<float>(rating);
}

// Blends the two rows around the strength difference x and holds the end rows beyond -25 and 25.
// In table A, column 1, x = 12.5 gives t = 0.5 and weights 72, 20 and 7 after truncation; they add
// up to 99, so callers must draw over the sum.
void Mvs_GetPostOutcomeWeights(int32_t table, int32_t column, float x, int32_t out[3])
{
    const OUTCOME_ROW* rows = table != 0 ? kTableB : kTableA;
    if (column < 0) column = 0;
    if (column > 2) column = 2;
    const int32_t lo = x >= rows[1].key ? 1 : 0;  // not a number reads as the lower pair
    const OUTCOME_ROW& a = rows[lo];
    const OUTCOME_ROW& b = rows[lo + 1];
    float t = (x - a.key) / (b.key - a.key);
    // Written as a negated test so that a value that is not a number also becomes 0 and takes the
    // first row.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    for (int32_t k = 0; k < 3; ++k) {
        const float w = static_cast<float>(a.weights[column][k]) +
                        (static_cast<float>(b.weights[column][k] - a.weights[column][k])) * t;
        out[k] = static_cast<int32_t>(w);
    }
}

// Picks the outcome column for a computer defender; a higher rating favours column 0, the one
// worst for the post player. Ratings up to 50 weigh 25/25/50, 75 weighs 33/33/33, and 99 or more
// weighs 50/25/25. All divisions are whole-number ones.
int32_t Mvs_DrawPostColumn(int32_t r)
{
    int32_t w[3];
    if (r <= 74) {
        const int32_t rp = r > 50 ? r : 50;
        w[0] = w[1] = (8 * rp - 400) / 25 + 25;
        w[2] = (850 - 17 * rp) / 25 + 50;
    } else {
        const int32_t rpp = r < 99 ? r : 99;
        w[0] = (rpp - 75) * 17 / 24 + 33;
        w[1] = w[2] = (600 - 8 * rpp) / 24 + 33;
    }
    const int32_t sum = w[0] + w[1] + w[2];
    if (sum <= 0) return 1;
    const int32_t m = DrawUniform(sum);
    if (m <= w[0]) return 0;
    if (m <= w[0] + w[1]) return 1;
    return 2;
}

// Draws the result of an isolation move from the strength difference and a column set by the
// defender. A computer defender draws his column; a user picks it with the stick, and the middle
// column stands if he does not push past 0.5. With no defender the move always wins.
int32_t Mvs_ChoosePostOutcome(COURT_ACTOR* post, int32_t columnFlag, int32_t tableFlag)
{
    COURT_ACTOR* d = Mvs_GetPostPartner(post);
    if (d == nullptr) return POST_OUTCOME_WIN;
    int32_t column = 1;
    if (IsComputer(d)) {
        PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(d);
        column = Mvs_DrawPostColumn(g != nullptr ? AI_GetRating14(g) : 50);
    } else if (StickOf(d) > 0.5f) {
        const int32_t q = Mvs_GetRelativeQuadrant(Actor_GetAngleToOffenseBasket(post), StickAngleOf(d));
        // Column 0 goes to the defender whose stick is on the same side as the move: with
        // columnFlag set, quadrant 1 gives column 0 and quadrant 3 gives column 2. With the flag
        // clear the two swap.
        if (q == 1) column = columnFlag ? 0 : 2;
        if (q == 3) column = columnFlag ? 2 : 0;
    }
    int32_t w[3];
    Mvs_GetPostOutcomeWeights(tableFlag, column, Mvs_GetPostStrength(post, 1) - Mvs_GetPostStrength(d, 0), w);
    const int32_t sum = w[0] + w[1] + w[2];
    if (sum <= 0) return POST_OUTCOME_NEUTRAL;
    const int32_t m = DrawUniform(sum);
    if (m <= w[0]) return POST_OUTCOME_WIN;
    if (m <= w[0] + w[1]) return POST_OUTCOME_NEUTRAL;
    return POST_OUTCOME_LOSE;
}

// Settles who gains ground and starts the matching backdown type. Returns 1 when a new type began
// and 0 when the result repeats the running one, whose clip then goes on undisturbed.
int32_t Mvs_ResolveBackdown(COURT_ACTOR* post, COURT_ACTOR* d)
{
    if (post == nullptr || d == nullptr) return 0;
    bool postInput = false, defenceInput = false;
    const float p = Push(post, d, &postInput);
    float q = Push(d, post, &defenceInput);
    // A computer defender who is not pushing still resists with the full 1.6; a user who leaves
    // the stick alone gets 1.
    if (!defenceInput) q = IsComputer(d) ? 1.6f : 1.0f;
    int32_t outcome;
    // These comparisons are exact on purpose: Push returns the same literals, so no rounding comes
    // in. Clear cases are decided without strength or chance.
    if (p == 1.0f && q == 1.0f) {
        outcome = POST_OUTCOME_NEUTRAL;
    } else if (p == 1.6f && q == 0.6f) {
        outcome = POST_OUTCOME_WIN;
    } else if (p == 0.6f && q == 1.6f) {
        outcome = POST_OUTCOME_LOSE;
    } else {
        // Half the weighted strength difference sets the odds. With 60 against 50 and both pushing
        // at 1.6, g is 8, so w is 0.5 + 0.5 * 3 / 15 = 0.6: a draw above 0.4 wins and the rest is
        // neutral. Win and lose odds are never both above zero, since one needs g over 5 and the
        // other g of -10 or less.
        const float g = 0.5f * (Mvs_GetPostStrength(post, 1) * p - Mvs_GetPostStrength(d, 0) * q);
        const float w = g > 20.0f ? 1.0f : g > 5.0f ? 0.5f + 0.5f * (g - 5.0f) / 15.0f : 0.0f;
        const float l = g > -10.0f ? 0.0f : g > -25.0f ? 1.0f - 0.5f * (g + 25.0f) / 15.0f : 1.0f;
        const float r = Rand_GlobalNextFloat();
        outcome = r > 1.0f - w ? POST_OUTCOME_WIN : r < l ? POST_OUTCOME_LOSE : POST_OUTCOME_NEUTRAL;
    }
    const float dist = DistToBasket(post);
    int32_t type = POST_TYPE_BACKDOWN_NEUTRAL;
    // Under 152.4 cm a win no longer carries him closer, and past 609.6 cm a loss no longer drives
    // him farther out; both become the neutral type.
    if (outcome == POST_OUTCOME_WIN) type = dist < kWinNearBasket ? POST_TYPE_BACKDOWN_NEUTRAL : POST_TYPE_BACKDOWN_WIN;
    if (outcome == POST_OUTCOME_LOSE) type = dist > kFarFromBasket ? POST_TYPE_BACKDOWN_NEUTRAL : POST_TYPE_BACKDOWN_LOSE;
    if (type == Mvs_GetPostParams(post)->type) return 0;
    Mvs_StartPostupState(post, type, d);
    return 1;
}

// ---- Starting ----

int32_t Mvs_TryStartPostUp(COURT_ACTOR* handler, COURT_ACTOR* defender, int32_t skipChecks)
{
    // Finds or takes a defender, checks that the two may engage and starts the pair. skipChecks
    // waives the lock, distance and stick tests, but not the live phase or the need for move
    // states on both.
    if (handler == nullptr || handler->moveState == nullptr || Game_GetPhase() != PHASE_LIVE) return 0;
    if (defender == nullptr) {
        // The search lane reaches from the handler toward the basket: 182.88 cm as a rule, 106.68
        // with MOVE_FLAG_DRIBBLE_USED set, and 243.84 when he already holds the ball with his back
        // to the basket.
        float length = 182.88f;
        if (DribbleEnded(handler))
            length = 106.68f;
        else if (PlayerMotion_GetState(handler) == kHoldBackState)
            length = 243.84f;
        VECTOR4 from{}, basket{};
        Actor_GetFloorPosition(handler, &from);
        Actor_GetTargetBasketPosition(&basket, handler);
        VECTOR4 lane[4];
        AI_MakeLane(lane, &from, &basket, length, kLaneHalfWidth, kLaneHalfWidth);
        float best = 0.0f;
        int32_t guard = 0;
        // Takes the nearest defender whose floor position lies inside the lane. The guard ends the
        // walk after 16 players even if the list does not end.
        for (COURT_ACTOR* p = Game_GetDefensePlayers(); p != nullptr && guard < 16; p = Actor_NextSameSide(p), ++guard) {
            VECTOR4 at{};
            Actor_GetFloorPosition(p, &at);
            if (!AI_PointInPolygon(&at, lane, 4)) continue;
            const float d2 = AI_GetDistSqActorToActor(handler, p);
            if (defender == nullptr || d2 < best) {
                defender = p;
                best = d2;
            }
        }
        if (defender == nullptr) return 0;
    }
    if (defender->moveState == nullptr) return 0;
    if (!skipChecks) {
        // A locked defender is busy in another move and refuses, unless the handler is in a pair
        // catch that has a follow-up.
        if ((defender->moveState->lock & MOVE_LOCK_LOCKED) != 0 && !Mvs_IsPairCatchWithFollowUp(handler)) return 0;
        const float dist = DistToBasket(handler);
        if (dist < kCloseToBasket || dist > kFarFromBasket) return 0;
        if ((ControlFlags(handler) & kControlManual) == 0 && StickOf(handler) >= StickThreshold(handler)) {
            VECTOR4 d{}, h{};
            Actor_GetPosition(defender, &d);
            Actor_GetPosition(handler, &h);
            if (Mvs_GetRelativeQuadrant(Math_Atan2ToAngle(h.x - d.x, h.z - d.z), StickAngleOf(handler)) == 0) return 0;
        }
    }
    Mvs_StartPostUp(handler, defender);
    return 1;
}

// Puts both players into their moves, links them and picks the first type. The order matters: a
// move's start ends the one before it, and the end of a post move breaks the link, so linking
// waits until both have started. Both move states must exist.
void Mvs_StartPostUp(COURT_ACTOR* post, COURT_ACTOR* d)
{
    COURT_ACTOR* both[2] = {post, d};
    const MOVE_DESCRIPTOR* moves[2] = {&MOVE_POST_UP, &MOVE_POST_DEFENSE};
    for (int32_t i = 0; i < 2; ++i) {
        COURT_ACTOR* a = both[i];
        Unlock(a);
        Mvs_ClearMoveRequestBits(a);
        Mvs_StartMove(a, moves[i]);
        Lock(a);
        InitParams(a);
        Anm_StopPlayerChannels(a);
    }
    Mvs_LinkPostPair(post, d);
    Contact_LinkPair(post, d);
    SetContactArmed(post);
    SetContactArmed(d);
    SideWord(post) = (post->moveState->moveFlags & 0x1) == 0 ? 1 : 0;
    if (DribbleEnded(post)) {
        // With both side flags cleared, ApplySideFlags leaves the side just taken from flag bit 0
        // as it is, until something sets a flag again.
        post->moveState->moveFlags &= ~(kSideRightFlag | kSideLeftFlag);
        // InitParams left the type at 0, so any result counts as a change and a backdown is sure
        // to start.
        Mvs_ResolveBackdown(post, d);
    } else {
        SetEngageSide(post);
        // 21846 is a third of the 65536 units in a turn: a body within about 120 degrees of the
        // basket direction pivots in, and one turned farther away engages from the hold.
        const int32_t off = Signed16(Actor_GetBodyHeading(post) - Actor_GetAngleToTargetBasket(post));
        Mvs_StartPostupState(post, Abs(off) <= 21846 ? POST_TYPE_PIVOT_ENGAGE : POST_TYPE_HOLD_ENGAGE, d);
    }
    EVT_PostUp(post, d);
}

// Moves the pair to a type and starts both scripts. The parameters are written before the scripts,
// because a script can call back into this code as it starts.
void Mvs_StartPostupState(COURT_ACTOR* post, int32_t type, COURT_ACTOR* d)
{
    if (post == nullptr || type < 1 || type >= POST_TYPES) return;
    POST_MOVE_PARAMS* pp = Mvs_GetPostParams(post);
    // Tells the script through register 7 whether the pair has been turned from its first line.
    if (ANIM_CHANNEL* ch = Anm_GetPlayerChannel(post, 0)) ch->intRegisters[7] = pp->pairTurn != 0 ? 1 : 0;
    const char* script = kTypes[type].script;
    if (type == POST_TYPE_CROSS_ENGAGE && d != nullptr && d->instance != nullptr && (d->instance->flags & 0x10u) != 0)
        script = "postup_dribble_backdown_cross_engage_1";
    if (type <= 3 || type == POST_TYPE_CROSS_ENGAGE) Mvs_EndDribble(post, "Mvs_StartPostupState", 1);
    int32_t next = kTypes[type].nextType;
    if (type == POST_TYPE_CROSSOVER) {
        SideWord(post) = SideWord(post) != 0 ? 0 : 1;
        // Must be read before SetType overwrites it. A crossover out of type 1 stores 1 as its
        // follow-up, so when the clip ends the same backdown resumes on the other side.
        next = pp->type;
    }
    if (type == POST_TYPE_PIVOT_ENGAGE || type == POST_TYPE_HOLD_ENGAGE) SetEngageSide(post);
    SetType(post, type, next);
    // The defender carries the same type and follow-up: his update reads his own copy to know when
    // he may turn the pair, and his clip ending first starts the same next type.
    if (d != nullptr && d->moveState != nullptr) SetType(d, type, next);
    pp->isoKind = -1;
    pp->pendingAction = -1;
    // The post player goes first, so his clip is already set if the defender's script aligns
    // itself to it.
    PlayScript(post, script);
    if (d != nullptr) PlayScript(d, kDefenderScript);
}

// ---- Isolation moves and the shot fake ----

void Mvs_InitiatePostIso(COURT_ACTOR* post, int32_t isoKind, int32_t outcome, int32_t sideValue)
{
    if (post == nullptr) return;
    // The partner and the running type are fetched before the switch, because ending the current
    // post move unlinks the pair. A partner who is not in a defence move is left out.
    COURT_ACTOR* d = Mvs_GetPostPartner(post);
    if (d != nullptr && Move_ActorKind(d) != POST_MOVE_KIND_DEFENCE) d = nullptr;
    const int32_t priorType = Mvs_GetPostParams(post)->type;
    int32_t s = SideWord(post);
    SwitchLocked(post, &MOVE_POST_ISO);
    EVT_PostMove(post);
    const uint64_t flags = post->moveState->moveFlags;
    // Out of a crossover the stored side may not match the hand yet, so a hand flag decides: bit 0
    // clear means side 1.
    if (priorType == POST_TYPE_CROSSOVER && (flags & MOVE_FLAG_HAND_MASK) != 0) s = (flags & 0x1) == 0 ? 1 : 0;
    // Tells whether the wanted side is the one he is on. With sideValue 1 and side 1, a winning
    // step plays a drop step; with side 0 it plays a step through.
    const bool match = sideValue != 0 ? s == 1 : s == 0;
    POST_MOVE_PARAMS* p = Mvs_GetPostParams(post);
    p->pendingAction = -1;
    p->sideSwap = match ? 1 : 0;
    p->sideValue = sideValue;
    p->isoKind = isoKind;
    p->dribbleRegain = 0;
    const bool ended = DribbleEnded(post);
    const char* row = nullptr;
    int32_t pressure = 2, pressureIndex = 0;
    const bool win = outcome == POST_OUTCOME_WIN, lose = outcome == POST_OUTCOME_LOSE;
    switch (isoKind) {
    // The clip follows from three things: the outcome, the side match and, on a win, whether
    // MOVE_FLAG_DRIBBLE_USED calls for the dribble or the two-handed version.
    case POST_ISO_STEP:
        if (lose)
            row = match ? "postup_reso_dropstep_dribble_lose_1" : "postup_reso_forward_spin_lose_1";
        else if (!win)
            row = match ? "postup_reso_dropstep_dribble_neutral_1" : "postup_reso_forward_spin_neutral_1";
        else
            row = match ? (ended ? "postup_dropstep_dribble_1" : "postup_dropstep_2h_1")
                        : (ended ? "postup_stepthrough_dribble_1" : "postup_stepthrough_2h_1");
        break;
    case POST_ISO_HOP:
        if (win) {
            row = ended ? "postup_hopstep_dribble_1" : "postup_hopstep_2h_1";
            p->dribbleRegain = !ended && MayRedribble(post) ? 1 : 0;
        } else {
            row = lose ? "postup_reso_forward_spin_lose_1" : "postup_reso_forward_spin_neutral_1";
        }
        break;
    case POST_ISO_FACE_UP:
        row = "postup_pivot_faceup";
        pressure = 1, pressureIndex = 5;
        // Facing up leaves the defender out, so the pair is not linked again. His own update then
        // finds no partner and puts him back in the stand.
        d = nullptr;
        break;
    case POST_ISO_SPIN:
        pressure = 1, pressureIndex = 5;
        if (ended) {
            if (win) {
                row = "postup_dribble_spin_drive_1";
            } else if (!lose) {
                row = "postup_reso_reverse_spin_dribble_neutral_1";
                Mvs_GrantNewDribble(post);
            } else {
                row = "postup_reso_reverse_spin_lose_1";
            }
        } else {
            Mvs_EndDribble(post, "Mvs_InitiatePostIso", 3);
            if (win)
                row = match ? "postup_reverse_spin_drive_1" : "postup_forward_spin_drive_1";
            else if (!lose)
                row = match ? "postup_reso_reverse_spin_neutral_1" : "postup_reso_forward_spin_neutral_1";
            else
                row = match ? "postup_reso_reverse_spin_neutral_1" : "postup_reso_forward_spin_lose_1";
        }
        break;
    case POST_ISO_PRO_HOP: {
        PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(post);
        // The spinning version needs both a user control bit and a rating above 85; at 85 exactly
        // the plain hop plays.
        row = (ControlFlags(post) & kControlUserBits) != 0 && g != nullptr && AI_GetRating13(g) > 85
                  ? "postup_fake_prohop_spin_2"
                  : "postup_fake_prohop_1";
        break;
    }
    case POST_ISO_PRO_HOP_SPIN:
        row = "postup_fake_prohop_spin_1";
        pressure = 1, pressureIndex = 5;
        break;
    case POST_ISO_FAKE_DRIVE:
        Mvs_EndDribble(post, "Mvs_InitiatePostIso", 6);
        row = "postup_fake_drive_1";
        pressure = 1, pressureIndex = 0;
        break;
    default: break;
    }
    StealExposure_Set(post, pressure, pressureIndex);
    if (d == nullptr) {
        SetContactArmed(post);
        PlayScript(post, row);
        return;
    }
    SwitchLocked(d, &MOVE_POST_ISO_DEFENSE);
    // Both switches have run the old moves' ends by now, which cleared link and contact, so these
    // are built again before the scripts start and may ask for the partner.
    Mvs_LinkPostPair(post, d);
    Contact_LinkPair(post, d);
    SetContactArmed(post);
    SetContactArmed(d);
    PlayScript(post, row);
    PlayScript(d, kDefenderScript);
    Mvs_GetPostParams(d)->pendingAction = -1;
}

// Keeps the pair together for a pump fake, with one pair of clips below 121.92 cm from the basket
// and another from there on. As in the isolation moves, the partner is fetched before the switch
// and linked again after it.
void Mvs_InitiatePostShotFake(COURT_ACTOR* post, int32_t sideFlag)
{
    if (post == nullptr) return;
    COURT_ACTOR* partner = Mvs_GetPostPartner(post);
    SwitchLocked(post, &MOVE_POST_SHOT_FAKE);
    POST_MOVE_PARAMS* p = Mvs_GetPostParams(post);
    p->pendingAction = -1;
    const bool near = DistToBasket(post) < kPumpFakeNear;
    PlayScript(post, near ? (sideFlag ? "postup_shot_pumpfake1_l" : "postup_shot_pumpfake1_r")
                          : (sideFlag ? "postup_shot_pumpfake2_l" : "postup_shot_pumpfake2_r"));
    // Read after the script has started, so that a side flag it sets as it starts is taken into
    // account.
    p->fakeSide = (post->moveState->moveFlags & kSideLeftFlag) != 0 ? 1 : 0;
    p->sideSwap = DribbleEnded(post) && ((SideWord(post) == 0 ? 1 : 0) != p->fakeSide) ? 1 : 0;
    if (partner != nullptr && partner->moveState != nullptr) {
        SwitchLocked(partner, &MOVE_POST_SHOT_FAKE_DEFENSE);
        Mvs_LinkPostPair(post, partner);
        Contact_LinkPair(post, partner);
        SetContactArmed(post);
        SetContactArmed(partner);
        PlayScript(partner, kDefenderScript);
        // The link above has already emptied both slides, so this drops one that came up while the
        // defender's script was starting.
        if (near) Mvs_ClearPostSlide(partner);
    }
    StealExposure_Set(post, 4, 0);
    Mvs_AllowRedribble(post);
}

// ---- The offence side ----

namespace {

// The pass fake of action 12: 1 when a receiver was found and the type set.
bool TryPassFake(COURT_ACTOR* post, COURT_ACTOR* d)
{
    COURT_ACTOR* receiver = Pass_ChooseReceiver(post, 12, 0, 1);
    if (receiver == nullptr) return false;
    // The wrapped angle from defender to receiver picks the side: 0 or less fakes right, above 0
    // fakes left. With no defender it is 0 and fakes right.
    const int32_t diff = d != nullptr ? Signed16(Actor_GetAngleToActor(post, receiver) - Actor_GetAngleToActor(post, d)) : 0;
    Mvs_StartPostupState(post, diff < 1 ? POST_TYPE_PASS_FAKE_RIGHT : POST_TYPE_PASS_FAKE_LEFT, d);
    return true;
}

// Looks for an opponent other than the post defender, in the middle of a swipe, with his hand less
// than 30.48 cm from the ball in all three axes. If no ball is held, the player's own position
// stands in.
bool OpposingSwipeNear(COURT_ACTOR* post, COURT_ACTOR* partner)
{
    if (post->team == nullptr || post->team->opponent == nullptr) return false;
    VECTOR4 ball{};
    BALL_RECORD* held = Actor_GetHeldBall(post);
    if (held != nullptr)
        Ball_GetPosition(held, &ball);
    else
        Actor_GetPosition(post, &ball);
    int32_t guard = 0;
    for (COURT_ACTOR* o = post->team->opponent->onCourt; o != nullptr && guard < 16; o = Actor_NextSameSide(o), ++guard) {
        if (o == partner || Move_ActorKind(o) != 0x24) continue;
        VECTOR4 hand{};
        if (!Mvs_GetSwipeHandPosition(o, &hand)) continue;
        const float dx = hand.x - ball.x, dy = hand.y - ball.y, dz = hand.z - ball.z;
        if (dx * dx + dy * dy + dz * dz < kSwipeReach * kSwipeReach) return true;
    }
    return false;
}

}  // namespace

// Decides the post player's frame in a fixed order: pass, shot, then the rules of the current
// group of types. A 1 means a move or type was started, and the caller must stop there, since the
// parameters may by then belong to another move.
int32_t Mvs_HandleOffensePostState(COURT_ACTOR* post)
{
    POST_MOVE_PARAMS* pp = Mvs_GetPostParams(post);
    COURT_ACTOR* d = Mvs_GetPostPartner(post);
    const int32_t a = Action(post);
    const float age = Gameplay_GetTime() - pp->typeStartTime;
    const ANGLE16 toBasket = Actor_GetAngleToOffenseBasket(post);
    const ANGLE16 stick = StickAngleOf(post);
    const int32_t q = Mvs_GetRelativeQuadrant(toBasket, stick);
    // 18205 units are about 100 degrees, so facing the basket here takes in a little more than the
    // front half circle.
    const bool facingBasket = Abs(Signed16(Anm_GetActorFacing(post) - toBasket)) <= 18205;
    const bool idle = StickOf(post) < StickThreshold(post);
    const bool positiveSide = Signed16(stick - toBasket) > 0;
    const uint32_t cflags = ControlFlags(post);
    ApplySideFlags(post);
    // Action 12 is also in the pass group but means a pass fake here, so it goes on to
    // ActionSwitch.
    if (IsPassAction(a) && a != 12) {
        Unlock(post);
        Mvs_StartPostPass(post);
        return 1;
    }
    // For a user, actions 72 and 77 are pump fakes to a chosen side and are held back for
    // ActionSwitch; from a computer they run as shots.
    if (IsShotAction(a) && (IsComputer(post) || (a != 72 && a != 77))) {
        RunMoveSwitch(post);
        const int32_t shotClass = Mvs_GetShotClass(post);
        // The defender was fetched at the top, so he can still answer although the shot may
        // already have ended the post move and broken the link.
        if (d != nullptr && (shotClass == 6 || shotClass == 7)) {
            Unlock(d);
            Mvs_TryPostPoke(d, 1);
        }
        return 1;
    }
    // Stays set until the type changes, so a brief push still counts after the stick has returned.
    if (!idle) pp->stickPushed = 1;
    const int32_t type = pp->type;
    // Handles the actions that holds and backdowns share. Action 41 starts a hop only from a
    // backdown, since holds deal with it earlier. In a backdown, acted stays false when nothing
    // was done, which lets the swipe check run; holds ignore it.
    auto ActionSwitch = [&](bool backdown, bool* acted) -> int32_t {
        *acted = true;
        switch (a) {
        case 12:
            if (!facingBasket && TryPassFake(post, d)) return 1;
            *acted = !backdown;
            return 0;
        case 20: Mvs_InitiatePostShotFake(post, StickOf(post) > 0.75f ? positiveSide : SideWord(post) == 0); return 1;
        case 72:
        case 77: Mvs_InitiatePostShotFake(post, a == 77); return 1;
        case 41:
            if (backdown) {
                Mvs_InitiatePostIso(post, POST_ISO_HOP, Mvs_ChoosePostOutcome(post, positiveSide, 0), positiveSide);
                return 1;
            }
            break;
        default: break;
        }
        *acted = !backdown;
        return 0;
    };
    if (type >= POST_TYPE_HOLD_LOW && type <= POST_TYPE_PASS_FAKE_RIGHT) {
        // A type must run 0.05 s before input is read, so one press does not race through several
        // types in successive frames.
        if (!(age > kSettleTime)) return 0;
        if (pp->stickPushed) {
            if (!MayRedribble(post) && (cflags & kControlUserBits) != 0) {
                Mvs_InitiatePostIso(post, POST_ISO_SPIN, Mvs_ChoosePostOutcome(post, q == 1, 1), q == 1);
                return 1;
            }
            if (q == 0) {
                Mvs_InitiatePostIso(post, POST_ISO_FACE_UP, POST_OUTCOME_WIN, 0);
                return 1;
            }
        }
        if (a == 70) {
            Mvs_InitiatePostIso(post, POST_ISO_FACE_UP, POST_OUTCOME_WIN, 0);
            return 1;
        }
        if (a == 41 && !MayRedribble(post)) {
            // A pushed stick names the side by its quadrant; without a push the move goes to side
            // value 1 when the stored side is 0, and to 0 otherwise.
            const int32_t v = pp->stickPushed ? (q == 1) : (SideWord(post) == 0);
            Mvs_InitiatePostIso(post, POST_ISO_STEP, Mvs_ChoosePostOutcome(post, v, 0), v);
            return 1;
        }
        // With the manual bit held the user works the ball in place: quadrant 2 raises it,
        // quadrants 1 and 3 fake, and letting go or leaving quadrant 2 brings it down again.
        // Without the bit, quadrant 2 starts a backdown.
        if (!IsComputer(post) && (cflags & kControlManual) != 0) {
            if (type == POST_TYPE_HOLD_LOW && !idle && !facingBasket) {
                if (q == 2) {
                    Mvs_StartPostupState(post, POST_TYPE_HOLD_HIGH, d);
                    return 1;
                }
                if (q == 1 && pp->stickPushed) {
                    Mvs_StartPostupState(post, POST_TYPE_FAKE_LEFT, d);
                    return 1;
                }
                if (q == 3 && pp->stickPushed) {
                    Mvs_StartPostupState(post, POST_TYPE_FAKE_RIGHT, d);
                    return 1;
                }
            }
            if (type == POST_TYPE_HOLD_HIGH && (idle || q != 2)) {
                Mvs_StartPostupState(post, POST_TYPE_HOLD_LOW, d);
                return 1;
            }
        } else if (!MayRedribble(post) && q == 2 && !idle && (IsComputer(post) || (cflags & kControlUserBits) == 0)) {
            if (Mvs_ResolveBackdown(post, d)) return 1;
        }
        bool acted = false;
        return ActionSwitch(false, &acted);
    }
    if (type >= POST_TYPE_BACKDOWN_WIN && type <= POST_TYPE_CROSSOVER) {
        if (age > kSettleTime) {
            // After one second the contest is settled anew. While the result repeats the running
            // type the clock is not restarted, so this comes round every update until the type
            // changes.
            if (age > kRecontestTime && type != POST_TYPE_CROSSOVER && Mvs_ResolveBackdown(post, d)) return 1;
            const bool crossSide = (SideWord(post) == 0 && q == 3) || (SideWord(post) == 1 && q == 1);
            if (pp->stickPushed && (cflags & kControlUserBits) != 0 && crossSide) {
                Mvs_InitiatePostIso(post, POST_ISO_SPIN, Mvs_ChoosePostOutcome(post, q == 1, 1), q == 1);
                return 1;
            }
            if (type != POST_TYPE_CROSSOVER) {
                bool cross;
                if (DistToBasket(post) < kCrossoverRange) {
                    const POST_PAIR* dr = Mvs_GetPostPair(d);
                    // Near the basket the crossover follows from position: the stored side no
                    // longer agrees with where the defender stands, and he is still sliding. From
                    // 381 cm outward it takes a push across and the ball in hand.
                    cross = SideWord(post) != Mvs_IsPostSideRight(post) && dr != nullptr &&
                            dr->slide.elapsed < dr->slide.duration;
                } else {
                    // The game ball's word the long crossover waits for: the post player holds it.
                    const BALL_RECORD* ball = Ball_GetGameBall();
                    cross = pp->stickPushed && ball != nullptr && ball->holder == post && crossSide;
                }
                if (cross) {
                    Mvs_StartPostupState(post, POST_TYPE_CROSSOVER, d);
                    return 1;
                }
            }
            if ((cflags & kControlManual) == 0 && ((pp->stickPushed && !idle && q == 0) || a == 70)) {
                StartStand(post);
                return 1;
            }
            if ((cflags & kControlManual) == 0 && pp->stickPushed && !idle && (q == 1 || q == 3)) {
                Mvs_InitiatePostIso(post, POST_ISO_STEP, Mvs_ChoosePostOutcome(post, q == 1, 0), q == 1);
                return 1;
            }
            bool acted = false;
            if (ActionSwitch(true, &acted) != 0 || acted) return 1;
            if (OpposingSwipeNear(post, d)) {
                Mvs_StartPostupState(post, POST_TYPE_AVOID_SWIPE, d);
                Mvs_AllowRedribble(post);
                return 1;
            }
        }
        // Applies the limit of Mvs_ResolveBackdown between contests too, since a winning clip can
        // carry him inside 152.4 cm before the next one.
        if (pp->type == POST_TYPE_BACKDOWN_WIN && DistToBasket(post) < kWinNearBasket)
            Mvs_StartPostupState(post, POST_TYPE_BACKDOWN_NEUTRAL, d);
        return 0;
    }
    return 0;
}

void Mvs_PostUpUpdateFunction(COURT_ACTOR* post)
{
    // Losing the partner or the live phase ends the post-up: into the stand when no action is
    // asked for, otherwise straight into that action's move.
    if (Mvs_GetPostPartner(post) == nullptr || Game_GetPhase() != PHASE_LIVE) {
        Unlock(post);
        if (Action(post) == 0)
            StartStand(post);
        else
            RunMoveSwitch(post);
        return;
    }
    if (Mvs_HandleOffensePostState(post)) return;
    // The director's moment: the post player has gained more than 3 ft and 40 % of his start.
    const int32_t possession = EventLog_GetPossession();
    const GAME_EVENT* start = EventLog_FindInPossession(possession, EVENT_POST_UP);
    if (start == nullptr) return;
    const GAME_EVENT* end = EventLog_FindInPossession(possession, EVENT_POST_UP_END);
    // An end newer than the start means the logged post-up is already over.
    if (end != nullptr && GameEvent_IsNewer(end, start)) return;
    const float s = static_cast<float>((start->value >> 3) & 31);
    const float dFeet = DistToBasket(post) / 30.48f;
    // Starting at 12 ft and now at 7 he has gained 5, which is over 4.8 and over 3, and 7 is under
    // 8, so it is reported. The reported mark keeps it to one event until Mvs_PostEndFunction
    // clears it.
    if (s - dFeet > 0.4f * s && s - dFeet > 3.0f && dFeet < 8.0f && GameDirector_IsPostUpReported() == 0) {
        GameDirector_QueueEvent(POST_DIRECTOR_EVENT);
        GameDirector_SetPostUpReported(1);
    }
}

// ---- The defence side ----

int32_t Mvs_GetPairTurnLimit(float feet) { return Math_DegreesToAngle(AI_EvalCurve(&kPairTurnCurve, feet)); }

// Runs the defender while he is leaned on: slide, strip, charge fall, leaving, and steering the
// pair round. Without a partner he returns to the stand, which is how he gets out when the post
// player's move has ended.
void Mvs_PostDefenseUpdateFunction(COURT_ACTOR* d)
{
    COURT_ACTOR* post = Mvs_GetPostPartner(d);
    if (post == nullptr) {
        StartStand(d);
        return;
    }
    Mvs_PostSlideStep(d);
    const int32_t a = Action(d);
    if (a == 96 && DribbleEnded(post)) {
        // A strip that does not come off falls through, so the defender can still step away or
        // steer in the same frame.
        if (Mvs_TryPostStrip(post, d)) return;
    } else if (a == 100) {
        Mvs_StartChargeFallToward(d, post, 1);
        return;
    } else if (a == 98) {
        RunMoveSwitch(d);
        return;
    }
    VECTOR4 dp{}, pp{};
    Actor_GetPosition(d, &dp);
    Actor_GetPosition(post, &pp);
    const int32_t q = Mvs_GetRelativeQuadrant(Math_Atan2ToAngle(pp.x - dp.x, pp.z - dp.z), StickAngleOf(d));
    if (((ControlFlags(d) & kControlManual) == 0 && StickOf(d) >= 0.625f && q == 0) || a == 70) {
        StartStand(d);
        return;
    }
    POST_MOVE_PARAMS* mine = Mvs_GetPostParams(d);
    // The pair can be steered only during the three backdowns, and only with the stick pushed past
    // 0.75.
    if (mine->type < POST_TYPE_BACKDOWN_WIN || mine->type > POST_TYPE_BACKDOWN_NEUTRAL || !(StickOf(d) > 0.75f)) return;
    const int32_t limit = Mvs_GetPairTurnLimit(DistToBasket(d) / 30.48f);
    // The rate is 3641 units, about 20 degrees, a second; at 60 frames a second one step is 61
    // units.
    const int32_t step = Math_RoundToInt(3641.0f * TimerRoot_LastFrameTime());
    int32_t turn = 0;
    if (q == 1 && mine->pairTurn > -limit) turn = -step;
    if (q == 3 && mine->pairTurn < limit) turn = step;
    // Never past the limit either way.
    if (mine->pairTurn + turn > limit) turn = limit - mine->pairTurn;
    // With a limit of 100 and a turn of 60, a step of 61 is cut to 40. The limit changes with
    // distance, so if it has dropped below the present turn the pair is brought back to it even
    // when no quadrant steers.
    if (mine->pairTurn + turn < -limit) turn = -limit - mine->pairTurn;
    if (turn == 0) return;
    Mvs_RotatePair(post, d, turn);
    mine->pairTurn += turn;
    // The post player's copy is kept in step, since Mvs_StartPostupState reads his when it sets
    // the script register.
    if (Mvs_IsInPostUp(post) || Move_ActorKind(post) == POST_MOVE_KIND_OFFENCE) Mvs_GetPostParams(post)->pairTurn += turn;
}

// Serves the defender in both isolation moves and shot fakes. A strip asked for before the clip's
// token 43 is stored for Mvs_RunPendingStrip; once the token has passed, or if the clip has none,
// the action runs at once.
void Mvs_PostReactUpdateFunction(COURT_ACTOR* d)
{
    COURT_ACTOR* post = Mvs_GetPostPartner(d);
    if (post == nullptr) {
        StartStand(d);
        return;
    }
    Mvs_PostSlideStep(d);
    const int32_t a = Action(d);
    if (a == 100) {
        Mvs_StartChargeFallToward(d, post, 1);
    } else if (a == 98) {
        RunMoveSwitch(d);
    } else if (a == 96) {
        ANIM_CHANNEL* ch = Anm_GetPlayerChannel(d, 0);
        const ANM_CLIP* clip = ch != nullptr ? Anm_GetChannelClip(ch) : nullptr;
        const ANM_TOKEN* token = clip != nullptr ? Anm_FindClipToken(clip, 43) : nullptr;
        if (token != nullptr && token->time > Anm_GetChannelTime(ch))
            Mvs_GetPostParams(d)->pendingAction = 96;
        else
            RunMoveSwitch(d);
    }
}

void Mvs_RunPendingStrip(COURT_ACTOR* d)
{
    if (d == nullptr || d->moveState == nullptr || Mvs_GetPostParams(d)->pendingAction != 96) return;
    COURT_ACTOR* post = Mvs_GetPostPartner(d);
    if (post != nullptr && Mvs_TryPostStrip(post, d)) return;
    // The request is written again because the control may hold another action by the time the
    // stored strip comes due.
    if (d->control != nullptr) d->control->requestedMove = 96;
    RunMoveSwitch(d);
}

// ---- Isolation and shot-fake updates ----

namespace {

// The control action goes into the control record (its mode callback hears it) and the move follows.
void HandOverAction(COURT_ACTOR* a, int32_t action)
{
    if (a->control != nullptr) {
        a->control->requestedMove = action;
        if (a->control->notify != nullptr) a->control->notify(a, action);
    }
    RunMoveSwitch(a);
}

}  // namespace

// Collects what the user wants next during an isolation move and releases it once the clip has
// passed token 12. Facing up accepts only passes. A later action replaces the stored one, and a
// clip without the token leaves it to the clip's end.
void Mvs_PostIsoUpdateFunction(COURT_ACTOR* post)
{
    POST_MOVE_PARAMS* p = Mvs_GetPostParams(post);
    const int32_t a = Action(post);
    if (p->isoKind == POST_ISO_FACE_UP) {
        if (IsPassAction(a)) RunMoveSwitch(post);
        return;
    }
    if (IsShotAction(a) || IsPassAction(a) || a == 20) {
        // A pass in the first 0.2 s goes off at once and does not wait for the token.
        if (IsPassAction(a) && post->moveState->timeInMove < 0.2f) {
            RunMoveSwitch(post);
            return;
        }
        p->pendingAction = a;
    }
    if (p->pendingAction == -1) return;
    ANIM_CHANNEL* ch = Anm_GetPlayerChannel(post, 0);
    const ANM_CLIP* clip = ch != nullptr ? Anm_GetChannelClip(ch) : nullptr;
    const ANM_TOKEN* token = clip != nullptr ? Anm_FindClipToken(clip, 12) : nullptr;
    if (token != nullptr && token->time < Anm_GetChannelTime(ch)) HandOverAction(post, p->pendingAction);
}

// Starts nothing itself: it stores a hop in isoKind or a shot in pendingAction, and
// Mvs_ScriptPostDecision acts on them. That function looks at pendingAction first, so a stored
// shot wins over a hop.
void Mvs_PostShotFakeUpdateFunction(COURT_ACTOR* post)
{
    POST_MOVE_PARAMS* p = Mvs_GetPostParams(post);
    int32_t a = Action(post);
    if (a == 41 && !MayRedribble(post)) {
        const int32_t q = Mvs_GetRelativeQuadrant(Actor_GetAngleToOffenseBasket(post), StickAngleOf(post));
        const bool pushed = !(StickOf(post) < StickThreshold(post));
        const int32_t side = SideWord(post);
        p->isoKind = pushed && ((side == 0 && q != 1) || (side == 1 && q == 1)) ? POST_ISO_PRO_HOP_SPIN : POST_ISO_PRO_HOP;
        return;
    }
    // A repeated shot fake is taken as action 18, so it is stored as a shot.
    if (a == 20) a = 18;
    if (IsShotAction(a)) p->pendingAction = a;
}

// ---- Clip ends ----

void Mvs_PostAnimationOverFunction(COURT_ACTOR* actor)
{
    if (StartingScript()) return;
    COURT_ACTOR* partner = Mvs_GetPostPartner(actor);
    const int32_t next = Mvs_GetPostParams(actor)->nextType;
    if (partner != nullptr && next != 0) {
        const bool offence = Move_ActorKind(actor) == POST_MOVE_KIND_OFFENCE;
        // Either player's clip may end first; the arguments are put in order so that the offence
        // always leads, and both go on to the next type together.
        Mvs_StartPostupState(offence ? actor : partner, next, offence ? partner : actor);
        return;
    }
    Mvs_DefaultAnimOver(actor);
}

void Mvs_PostIsoAnimationOverFunction(COURT_ACTOR* post)
{
    if (StartingScript()) return;
    POST_MOVE_PARAMS* p = Mvs_GetPostParams(post);
    // A stored action needs the ball still in his hands; if he has lost it the clip ends in the
    // default way.
    if (p->pendingAction != -1 && Actor_GetHeldBall(post) != nullptr) {
        const int32_t a = p->pendingAction;
        if (post->control != nullptr) {
            post->control->requestedMove = a;
            if (post->control->notify != nullptr) post->control->notify(post, a);
        }
        post->moveState->actionCode = MOVE_ACTION_DIRECT;
        Unlock(post);
        // When his body is within about 120 degrees of the basket direction, a shot passes through
        // the stand move first, so the action's move begins from there.
        if (IsShotAction(a) && Abs(Signed16(Actor_GetBodyHeading(post) - Actor_GetAngleToOffenseBasket(post))) <= 21845)
            Mvs_StartMove(post, &MoveDesc_Stand);
        RunMoveSwitch(post);
        return;
    }
    Mvs_DefaultAnimOver(post);
}

// Returns both players from the fake to the low hold, whichever clip ended first. The moves are
// swapped in place so that Mvs_PostEndFunction does not run: link, contact and parameters survive
// and no end of the post-up is logged.
void Mvs_PostShotFakeAnimationOverFunction(COURT_ACTOR* actor)
{
    if (StartingScript()) return;
    const bool offence = Move_ActorKind(actor) == POST_MOVE_KIND_OFFENCE;
    COURT_ACTOR* partner = Mvs_GetPostPartner(actor);
    if (partner == nullptr || partner->moveState == nullptr) {
        Mvs_DefaultAnimOver(actor);
        return;
    }
    COURT_ACTOR* post = offence ? actor : partner;
    COURT_ACTOR* d = offence ? partner : actor;
    // In place: no end or start runs, the move before stays the previous one.
    const MOVE_DESCRIPTOR* to[2] = {&MOVE_POST_UP, &MOVE_POST_DEFENSE};
    COURT_ACTOR* both[2] = {post, d};
    for (int32_t i = 0; i < 2; ++i) {
        MOVE_STATE* ms = both[i]->moveState;
        ms->previous = ms->current;
        ms->previousTime = ms->timeInMove;
        ms->current = to[i];
        ms->timeInMove = 0.0f;
        ms->actionCode = MOVE_ACTION_DIRECT;
    }
    PlayScript(post, kTypes[POST_TYPE_HOLD_LOW].script);
    PlayScript(d, kDefenderScript);
    SetType(post, POST_TYPE_HOLD_LOW, POST_TYPE_HOLD_LOW);
    SetType(d, POST_TYPE_HOLD_LOW, POST_TYPE_HOLD_LOW);
}

// ---- Ends ----

void Mvs_PostEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    // Runs on each switch out of a post move, including one into an isolation move or a shot fake,
    // so the end event and the cleared report mark belong to every such step.
    if (Move_ActorKind(actor) == POST_MOVE_KIND_OFFENCE) {
        EVT_PostUpEnd(actor);
        GameDirector_SetPostUpReported(0);
    }
    if (POST_PAIR* r = Mvs_GetPostPair(actor)) r->endTime = Gameplay_GetTime();
    Anm_StopPlayerChannels(actor);
    // Undoes the partner's scale that Mvs_ScriptAlignToPartner may have copied onto him.
    Actor_ResetScale(actor);
    Mvs_UnlinkPostPair(actor);
    Contact_ClearChain(actor);
    if (actor->contact != nullptr) {
        actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
        actor->contact->flags |= CONTACT_FLAG_BALL;
    }
    Mvs_DefaultEndMove(actor, incoming);
    // Presses gathered during the post move are dropped so the next move does not answer them.
    // Only a player with a control record and a controller gets this far, so the pointer holds.
    if (!IsComputer(actor)) Prompt_FlushPadPresses(actor->control->controllerIndex);
}

void Mvs_PostIsoEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    const POST_MOVE_PARAMS* p = Mvs_GetPostParams(actor);
    const int32_t k = p->isoKind;
    // The kind is read and used before the shared end runs, because the parameters belong to the
    // move that is ending.
    if (k == POST_ISO_STEP || k == POST_ISO_HOP || k == POST_ISO_PRO_HOP || k == POST_ISO_PRO_HOP_SPIN) {
        Mvs_GrantNewDribble(actor);
        if (PLAYER_MOTION_STATE* pm = PlayerMotion_GetSlot(actor)) pm->postUpClip = 1;
    }
    Mvs_PostEndFunction(actor, incoming);
}

// ---- Script functions ----

int32_t Mvs_ScriptIsPostSideOne(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    return Mvs_GetPostPair(actor) != nullptr && SideWord(actor) == 1 ? 1 : 0;
}

// Fits a player's clip to his partner's and slides him to the matching spot. Mode 0 plays the
// given variant from the partner's clip set; any other mode copies his row, time and rate. Modes
// above 2 stop there and set no slide. It returns 1 even when there was nothing to align.
int32_t Mvs_ScriptAlignToPartner(COURT_ACTOR* actor, int32_t variant, int32_t, int32_t mode)
{
    COURT_ACTOR* partner = Mvs_GetPostPartner(actor);
    if (partner == nullptr) return 1;
    actor->scale = partner->scale;
    ANIM_CHANNEL* mine = Anm_GetPlayerChannel(actor, 0);
    ANIM_CHANNEL* theirs = Anm_GetPlayerChannel(partner, 0);
    if (mine == nullptr || theirs == nullptr) return 1;
    const ANM_CLIP_SET* set = theirs->directVariantSet;
    const ANM_CLIP* clip = nullptr;
    if (mode != 0) {
        mine->clipRow = theirs->clipRow;
        mine->time = theirs->time;
        mine->rate = theirs->rate;
    } else if (set != nullptr && variant >= 0 && static_cast<uint32_t>(variant) < set->count) {
        clip = Anm_ClipSetClip(set, static_cast<uint32_t>(variant));
        Anm_PlayOneShotClip(actor, clip, Anm_GetChannelTime(theirs), 0.0f, theirs->rate, 0);
    }
    if (mode > 2) return 1;
    VECTOR4 lead{}, spot{};
    Actor_GetPosition(partner, &lead);
    ANGLE16 heading = 0;
    Anm_GetPairedClipPlacement(set, Anm_GetActorFacing(partner), Anm_GetChannelTime(theirs), &lead, 1, partner->scale,
                               &spot, &heading, nullptr);
    VECTOR4 here{};
    Actor_GetPosition(actor, &here);
    const float dx = spot.x - here.x, dz = spot.z - here.z;
    float duration = AI_EvalCurve(&kSlideCurve, std::sqrt(dx * dx + dz * dz) / 30.48f);
    if (mode == 0 && clip != nullptr) {
        const ANM_TOKEN* t = Anm_FindClipToken(clip, 82);
        const float rate = theirs->rate;
        // The slide lasts at least until the clip reaches token 82: with the token at 0.9, the
        // clip at 0.3 and a rate of 1.5, that is 0.4 s. The test for a positive rate keeps the
        // division valid.
        if (t != nullptr && rate > 0.0f) duration = std::fmax(duration, (t->time - Anm_GetChannelTime(theirs)) / rate);
    }
    Mvs_SetPostSlide(actor, dx, dz, duration);
    return 1;
}

// Called from a script at the point where the post player commits. With nothing pending it starts
// the stored isolation kind as a win, or a fake drive for a user pushing the right way from at
// least 304.8 cm; a pending action becomes a prepared shot or is handed over.
int32_t Mvs_ScriptPostDecision(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    if (actor == nullptr || Move_ActorKind(actor) != POST_MOVE_KIND_OFFENCE) return 0;
    POST_MOVE_PARAMS* p = Mvs_GetPostParams(actor);
    const uint32_t cflags = ControlFlags(actor);
    const uint64_t flags = actor->moveState->moveFlags;
    if (p->pendingAction == -1) {
        if (p->isoKind != -1) {
            Mvs_InitiatePostIso(actor, p->isoKind, POST_OUTCOME_WIN, 0);
            return 0;
        }
        if (!MayRedribble(actor) && (cflags & kControlManual) == 0 && (cflags & kControlUserBits) != 0 &&
            StickOf(actor) > 0.75f && DistToBasket(actor) >= kFakeDriveRange) {
            const int32_t q = Mvs_GetRelativeQuadrant(Actor_GetAngleToOffenseBasket(actor), StickAngleOf(actor));
            if (q == 2 || (q == 3 && (flags & kSideRightFlag) != 0) || (q == 1 && (flags & kSideLeftFlag) != 0))
                Mvs_InitiatePostIso(actor, POST_ISO_FAKE_DRIVE, POST_OUTCOME_WIN, 0);
        }
        return 0;
    }
    int32_t a = p->pendingAction;
    if (a >= MOVE_ACTION_CODES) return 0;
    if (a == 20) a = 18;
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(actor);
    // The prepared shot needs a rating of at least 55 and a distance of at most 518.16 cm;
    // otherwise the action goes the ordinary way through the move switch.
    if (g != nullptr && AI_GetRating13(g) >= 55 && DistToBasket(actor) <= kPostShotRange) {
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_PreparedShot);
        // Uses the flags taken at the top of the function, since starting the shot move may change
        // the ones in the move state.
        const bool left = (flags & kSideLeftFlag) != 0;
        int32_t kind = left ? 78 : 74;
        float m = StickOf(actor);
        ANGLE16 angle = StickAngleOf(actor);
        // The action stick takes over from the movement stick when it is pushed past 0.75, so a
        // user can aim the shot kind while moving another way.
        if (!IsComputer(actor) && Pad_GetActionStickMagnitude(actor->control->controllerIndex, 5) > 0.75f) {
            m = Pad_GetActionStickMagnitude(actor->control->controllerIndex, 5);
            angle = Pad_GetActionStickWorldAngle(actor->control->controllerIndex, 5);
        }
        if (m > 0.75f) {
            // Each left kind is the right one plus 4: quadrant 2 gives 71 or 75, quadrant 1 gives
            // 73 or 77, quadrant 3 gives 72 or 76. Quadrant 0 or a stick at rest keeps 74 or 78.
            switch (Mvs_GetRelativeQuadrant(Actor_GetAngleToOffenseBasket(actor), angle)) {
            case 2: kind = left ? 75 : 71; break;
            case 1: kind = left ? 77 : 73; break;
            case 3: kind = left ? 76 : 72; break;
            default: break;
            }
        }
        // Written after the move has started, so that it lands in the parameters of the shot move.
        Mvs_GetPostParams(actor)->postShotKind = kind;
        Mvs_ScriptChooseUpAndUnder(actor, 1, 0, 0);
        return 0;
    }
    HandOverAction(actor, a);
    return 0;
}
