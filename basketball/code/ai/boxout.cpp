/*
 * Pairs two opposing players in synchronised body contact while a shot is up, and keeps them
 * pushing or spinning until the chance passes. Mvs_UpdateBoxOutWatch looks for a requesting player
 * with an opponent in reach and hands both to Mvs_StartBoxOut, which puts them in the same move
 * with mutually linked records. From then on Mvs_BoxOutUpdate reads the sticks to change push,
 * spin or leave, and Mvs_BoxOutAnimOver picks the clip that follows a finished one. Clip choice
 * goes through Mvs_ChooseBoxOutRow over the rows in g_box, which find no clip until Mvs_BoxOutInit
 * has bound them. g_box also holds, by player slot, the partner and the time the last box-out
 * ended.
 */
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/boxout.h"
#include "basketball/code/ai/contact.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/behaviour.h"
#include "core/hash.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/gametimer.h"
#include "core/maths.h"

// The address of this descriptor identifies the move: InBoxOut compares against it before the
// move's params are read as a box-out record.
const MOVE_DESCRIPTOR MoveDesc_BoxOut = {static_cast<uint32_t>(BOX_OUT_KIND) << MOVE_KIND_SHIFT, nullptr, Mvs_BoxOutUpdate,
                                         Mvs_BoxOutAnimOver, Mvs_BoxOutEnd};

namespace {

// Rows of each style's nine sets.
constexpr int32_t kSetSizes[BOX_OUT_STYLES][BOX_OUT_SETS] = {
    {12, 2, 4, 4, 0, 2, 2, 2, 2},
    {0, 1, 1, 1, 0, 1, 1, 0, 1},
    {0, 1, 1, 1, 0, 0, 1, 1, 1},
};
// Must equal the sum of kSetSizes, 30 + 6 + 6 = 42, because the constructor fills rows and names
// by a running index without checking it.
constexpr int32_t kRowCount = 30 + 6 + 6;
constexpr float kModeShare[3] = {0.5f, 0.0f, 1.0f};  // the correction share of the set's first actor
// Marks a slot whose player has not ended a box-out; it is compared for exact equality, so store
// it unchanged.
constexpr float kNever = -3.4028235e38f;
constexpr float kClipBlend = 0.2f;
constexpr int32_t kSpinNear = 8192;   // 45 degrees to one side of the partner
constexpr int32_t kSpinFar = 21845;   // 120 degrees
// A quarter turn to either side, as a full turn is 65536 units.
constexpr int32_t kFacingCone = 0x4000;
constexpr int32_t kHalfTurn = 32768;
// Requested moves that may break a box-out from Mvs_BoxOutUpdate although the player is locked.
constexpr int32_t kLeaveModes[3] = {85, 98, 99};

// Half-widths of the cone (degrees) and the strength's two factors.
constexpr RESPONSE_CURVE kConeCurve = {60.0f, 75.0f, 99.0f, 50.0f, 60.0f, 75.0f};
// The two factors are multiplied: the top outputs 1.1 and 1.2 give 1.32, which is why
// Mvs_BoxOutStrengthOf clamps the product.
constexpr RESPONSE_CURVE kRatingStrength = {60.0f, 75.0f, 99.0f, 0.5f, 0.7f, 1.1f};
constexpr RESPONSE_CURVE kWeightStrength = {150.0f, 220.0f, 320.0f, 0.4f, 0.8f, 1.2f};

// The rows point into the names array of the same object, so a copy would still refer to the names
// of the original.
struct BOX_OUT_MODULE {
    BOX_OUT_ROW rows[kRowCount];
    char names[kRowCount][24];
    int32_t first[BOX_OUT_STYLES][BOX_OUT_SETS];
    // Written by Mvs_BoxOutEnd; lets the boxed-out-behind state last a little beyond the move.
    float endTimes[BOX_OUT_SLOTS];
    COURT_ACTOR* partners[BOX_OUT_SLOTS];

    BOX_OUT_MODULE()
    {
        int32_t n = 0;
        for (int32_t s = 0; s < BOX_OUT_STYLES; ++s)
            for (int32_t k = 0; k < BOX_OUT_SETS; ++k) {
                // Start of the set in the flat row array: style 0 set 2 starts at 12 + 2 = 14, and
                // style 1 starts at 30. An empty set shares its index with the set after it, so
                // the size must be used along with it.
                first[s][k] = n;
                for (int32_t i = 0; i < kSetSizes[s][k]; ++i, ++n) {
                    // The name is the lookup key Mvs_BoxOutInit hashes, in the order style, set,
                    // row: the third row of style 0 set 1 would be boxout_0_1_02.
                    std::snprintf(names[n], sizeof(names[n]), "boxout_%d_%d_%02d", s, k, i);
                    rows[n] = BOX_OUT_ROW{names[n], nullptr, 0.0f, 0.0f, 0};
                }
            }
        for (float& t : endTimes) t = kNever;
        for (COURT_ACTOR*& p : partners) p = nullptr;
    }
};
BOX_OUT_MODULE g_box;

// Wraps an angle difference to -32768..32767, so that headings either side of zero compare as
// neighbours: 100 - 65500 = -65400 becomes 136.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// Precondition of the helpers below that read moveState without a test of their own, such as
// Locked, Lock and Rec.
bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr && a->motion != nullptr; }
bool Locked(const COURT_ACTOR* a) { return (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
// A locked player fails Available, so nobody else can be paired with him; paths that start another
// move unlock him first.
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
// A player without a control counts as computer-run, as does one with a negative controller index.
bool IsComputer(const COURT_ACTOR* a) { return a->control == nullptr || a->control->controllerIndex < 0; }
float StickOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
int32_t StickAngleOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
bool Requests(const COURT_ACTOR* a) { return a->control != nullptr && (a->control->stateBits & CONTROL_BOX_OUT) != 0; }
bool InBoxOut(const COURT_ACTOR* a) { return Usable(a) && a->moveState->current == &MoveDesc_BoxOut; }
// The params are a box-out record just while the box-out is the current move, so check InBoxOut
// before calling this.
BOX_OUT_RECORD* Rec(COURT_ACTOR* a) { return reinterpret_cast<BOX_OUT_RECORD*>(a->moveState->params); }

VECTOR4 PositionOf(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetPosition(a, &p);
    return p;
}
// The basket the shot goes at: every box-out is about it, whichever side a player is on.
VECTOR4 ShotBasket() { return VECTOR4{0.0f, BASKET_HEIGHT, static_cast<float>(Game_GetOffenseDirection()) * BASKET_Z, 1.0f}; }
float FlatDistance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
// Heading 0 points along +z and a quarter turn, 16384, along +x, matching the sine for x and
// cosine for z in Mvs_BoxOutPushContest.
int32_t HeadingTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }
float BasketDistance(const COURT_ACTOR* a) { return FlatDistance(PositionOf(a), ShotBasket()); }

// Gives -1 for null, for an actor that is not a player and for a slot outside the tables, so
// callers need just one test before indexing.
int32_t SlotOf(COURT_ACTOR* a)
{
    const int32_t s = a != nullptr && a->kind == ACTOR_KIND_PLAYER ? Actor_GetSlot(a) : -1;
    return s >= 0 && s < BOX_OUT_SLOTS ? s : -1;
}

// An unknown mode falls back to an even split.
float ShareOf(int32_t mode) { return mode >= 0 && mode < 3 ? kModeShare[mode] : kModeShare[0]; }

void StartStand(COURT_ACTOR* a)
{
    Unlock(a);
    Mvs_StartMove(a, &MoveDesc_Stand);
}

// Being in a lane pair is not enough; the player must also be running one of the two lane moves.
bool RunsLaneBoxOut(const COURT_ACTOR* a)
{
    int32_t isDefender = 0;
    if (Mvs_FtGetLanePair(a, &isDefender) < 0) return false;
    const MOVE_DESCRIPTOR* d = a->moveState->current;
    return d == &MoveDesc_FtLaneOffence || d == &MoveDesc_FtLaneDefence;
}

// Applies to computer players alone: a player with a controller may box out whatever his behaviour
// record holds.
bool NoBoxOutState(COURT_ACTOR* a)
{
    return IsComputer(a) &&
           (Bhv_RecordHoldsState(a, BHV_RECORD_NO_BOX_OUT_A) != 0 || Bhv_RecordHoldsState(a, BHV_RECORD_NO_BOX_OUT_B) != 0);
}

// Free to pair: unlocked, no recent mark, no ball, not in a lane box-out, settled in its move and not
// a computer player kept from boxing out.
bool Available(COURT_ACTOR* a)
{
    // Usable has to come first, since Locked reads moveState.
    if (!Usable(a) || a->kind != ACTOR_KIND_PLAYER || Locked(a)) return false;
    if (Mvs_GetRecentMark(a->moveState) != 0 || Actor_GetHeldBall(a) != nullptr) return false;
    if (RunsLaneBoxOut(a) || a->moveState->timeInMove < BOX_OUT_SETTLE) return false;
    return !NoBoxOutState(a);
}

// Uses a different rating on offence and defence; without a game record it is 50, below the first
// input (60) of the rating curves.
float Rating(COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(a);
    if (g == nullptr) return 50.0f;
    return static_cast<float>(Player_IsOnOffense(a) ? AI_GetRating17(g) : AI_GetRating18(g));
}

void EndPair(COURT_ACTOR* a)
{
    // The partner is read before StartStand, because once the move changes the record can no
    // longer be reached through InBoxOut.
    COURT_ACTOR* partner = InBoxOut(a) ? Rec(a)->partner : nullptr;
    StartStand(a);
    // The partner is released only if his record still points back, so a pair he has since formed
    // with someone else is left alone.
    if (partner != nullptr && InBoxOut(partner) && Rec(partner)->partner == a) StartStand(partner);
}

// Writes the same state to both records and cancels any spin or earned counter. Partner, role and
// root window are left as they were.
void SetStates(COURT_ACTOR* a, COURT_ACTOR* b, int32_t state, int32_t push, int32_t style, float deadline)
{
    for (COURT_ACTOR* x : {a, b}) {
        BOX_OUT_RECORD* r = Rec(x);
        r->state = state;
        r->push = push;
        r->style = style;
        r->spin = 0;
        r->earned = 0;
        r->deadline = deadline;
    }
}

}  // namespace

// ---- Tables ----

BOX_OUT_TABLE_SET Mvs_GetBoxOutSet(int32_t style, int32_t set)
{
    // Bad indices yield an empty set, which Mvs_ChooseBoxOutRow treats as finding no row.
    if (style < 0 || style >= BOX_OUT_STYLES || set < 0 || set >= BOX_OUT_SETS) return BOX_OUT_TABLE_SET{nullptr, 0};
    // For an empty set the pointer is that of the next set's first row, so loops must go by the
    // count.
    return BOX_OUT_TABLE_SET{&g_box.rows[g_box.first[style][set]], kSetSizes[style][set]};
}

void Mvs_PrepareBoxOutRows()
{
    for (BOX_OUT_ROW& r : g_box.rows) {
        r.offsetX = r.offsetZ = 0.0f;
        r.direction = 0;
        // The offset is read from entry 1, so a set needs both actors' entries; other rows keep
        // the zeros written above.
        if (r.set == nullptr || r.set->count < 2) continue;
        r.offsetX = r.set->entries[1].offsetX;
        r.offsetZ = r.set->entries[1].offsetZ;
        r.direction = Math_Atan2ToAngle(r.offsetX, r.offsetZ);
    }
}

void Mvs_BoxOutInit()
{
    for (float& t : g_box.endTimes) t = kNever;
    for (COURT_ACTOR*& p : g_box.partners) p = nullptr;
    // A row whose set comes back null stays in the table and is passed over when a clip is chosen.
    for (BOX_OUT_ROW& r : g_box.rows) r.set = Anm_FindClipSet(0, Hash_Narrow(r.name));
    Mvs_PrepareBoxOutRows();
}

void Mvs_ClearBoxOutSets()
{
    // Once the sets are dropped no clip can be chosen until Mvs_BoxOutInit binds the rows again.
    for (BOX_OUT_ROW& r : g_box.rows) r.set = nullptr;
    for (float& t : g_box.endTimes) t = kNever;
    for (COURT_ACTOR*& p : g_box.partners) p = nullptr;
    Mvs_PrepareBoxOutRows();
}

// ---- Tuning ----

int32_t Mvs_BoxOutConeOf(float rating) { return Math_DegreesToAngle(AI_EvalCurve(&kConeCurve, rating)); }

float Mvs_BoxOutStrengthOf(float rating, float weight)
{
    // The factors multiply, so a light player with a high rating can be matched by a heavier one
    // with a lower rating.
    return Math_Clamp01OrZero(AI_EvalCurve(&kRatingStrength, rating) * AI_EvalCurve(&kWeightStrength, weight));
}

int32_t Mvs_GetBoxOutCone(COURT_ACTOR* actor) { return Mvs_BoxOutConeOf(Rating(actor)); }

float Mvs_GetBoxOutStrength(COURT_ACTOR* actor)
{
    return Mvs_BoxOutStrengthOf(Rating(actor), static_cast<float>(Actor_GetWeight(actor)));
}

// ---- Small operations ----

void Mvs_SetBoxOutPartner(COURT_ACTOR* actor, COURT_ACTOR* partner)
{
    const int32_t s = SlotOf(actor);
    if (s >= 0) g_box.partners[s] = partner;
}

// Read by slot from g_box rather than from the move record, so it can be asked in any move; null
// without a partner or a valid slot.
COURT_ACTOR* Mvs_GetBoxOutPartner(COURT_ACTOR* actor)
{
    const int32_t s = SlotOf(actor);
    return s >= 0 ? g_box.partners[s] : nullptr;
}

void Mvs_SetBehindFlag(COURT_ACTOR* actor)
{
    if (Usable(actor)) actor->moveState->moveFlags |= MOVE_FLAG_BOXED_OUT_BEHIND;
}

void Mvs_ClearBehindFlag(COURT_ACTOR* actor)
{
    if (Usable(actor)) actor->moveState->moveFlags &= ~MOVE_FLAG_BOXED_OUT_BEHIND;
}

int32_t Mvs_IsBehindFlag(const COURT_ACTOR* actor)
{
    return Usable(actor) && (actor->moveState->moveFlags & MOVE_FLAG_BOXED_OUT_BEHIND) != 0 ? 1 : 0;
}

float Mvs_GetBoxOutEndTime(COURT_ACTOR* actor)
{
    const int32_t s = SlotOf(actor);
    return s >= 0 ? g_box.endTimes[s] : kNever;
}

// True for the flagged player during the box-out and for BOX_OUT_BEHIND_KEPT after its end.
// Mvs_BoxOutEnd does not clear the flag itself, so the end time is what limits it here.
int32_t Mvs_IsBoxedOutBehind(COURT_ACTOR* actor)
{
    if (!Mvs_IsBehindFlag(actor)) return 0;
    if (actor->moveState->current == &MoveDesc_BoxOut) return 1;
    const float ended = Mvs_GetBoxOutEndTime(actor);
    return ended != kNever && Gameplay_GetTime() - ended < BOX_OUT_BEHIND_KEPT ? 1 : 0;
}

BOX_OUT_RECORD* Mvs_GetBoxOutRecord(COURT_ACTOR* actor) { return InBoxOut(actor) ? Rec(actor) : nullptr; }

// ---- When and who ----

int32_t Mvs_IsBoxOutTime()
{
    if (Game_GetPhase() != PHASE_LIVE) return 0;
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return 0;
    // A ball in the air or coming off the rim counts whoever holds it; a held ball needs one of
    // the three shooting signs below.
    if (ball->state == BALL_STATE_SHOT || ball->state == BALL_STATE_REBOUND) return 1;
    COURT_ACTOR* h = ball->holder;
    if (h == nullptr || h->kind != ACTOR_KIND_PLAYER) return 0;
    if (h->instance != nullptr && (h->instance->clipAttribute & BOX_OUT_CLIP_SHOOTING) != 0) return 1;
    if (Mvs_IsKind06OrChannelShot(h)) return 1;
    return Bhv_RecordHoldsState(h, BHV_RECORD_SHOOTING) != 0 ? 1 : 0;
}

void Mvs_UpdateBoxOutWatch()
{
    if (!Mvs_IsBoxOutTime()) return;
    // No null test is needed, as Mvs_IsBoxOutTime has just returned 0 for a missing ball.
    const BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* shooter = ball->holder;
    // A holder in some other kind of move is dropped, which also turns off the line test in the
    // loop below.
    if (shooter != nullptr && (shooter->kind != ACTOR_KIND_PLAYER || !Usable(shooter) ||
                               (Move_ActorKind(shooter) != 0x10 && Move_ActorKind(shooter) != 0x11)))
        shooter = nullptr;
    const VECTOR4 basket = ShotBasket();
    COURT_ACTOR* head = Actor_GetOnCourtPlayers();
    int32_t guard = 0;
    // The guard ends the walk even if the list were to loop. Pairs started during the walk are
    // locked, so both players fail Available when reached later in it.
    for (COURT_ACTOR* r = head; r != nullptr && guard < BOX_OUT_SLOTS * 2; r = Actor_NextInKindList(r), ++guard) {
        if (!Available(r) || r->team == nullptr || r->team->opponent == nullptr) continue;
        // Leaves out players standing within the cone of the shooter's line.
        if (shooter != nullptr && shooter != r && Actor_IsWithinLineAngle(shooter, r, BOX_OUT_SHOOTER_CONE)) continue;
        const VECTOR4 at = PositionOf(r);
        const float d = FlatDistance(at, basket);
        if (d < BOX_OUT_NEAR || d > BOX_OUT_FAR || std::fabs(at.z) > BOX_OUT_MAX_Z) continue;
        const int32_t toBasket = HeadingTo(at, basket);
        if (Abs(Signed16(Actor_GetBodyHeading(r) - toBasket)) > kFacingCone) continue;
        if (!Requests(r)) continue;
        // The nearest free opponent within reach.
        COURT_ACTOR* o = nullptr;
        // Starting at the reach itself makes that limit inclusive; with <= below, the later of two
        // equally distant opponents wins.
        float best = BOX_OUT_PARTNER_REACH;
        for (COURT_ACTOR* k = r->team->opponent->onCourt; k != nullptr; k = Actor_NextSameSide(k)) {
            if (!Available(k)) continue;
            const float dk = FlatDistance(at, PositionOf(k));
            if (dk <= best) {
                best = dk;
                o = k;
            }
        }
        if (o == nullptr) continue;
        const int32_t cone = Mvs_GetBoxOutCone(r);
        const int32_t toOther = HeadingTo(at, PositionOf(o));
        // Tests whether the opponent is on the far side of the player from the basket. With the
        // basket at heading 0, straight behind is 32768; an opponent at 24000 is 8768 off, inside
        // a 60 degree cone of about 10922.
        if (Abs(Signed16(toOther - (toBasket + kHalfTurn))) <= cone) {
            // The opponent goes in as a, the one behind, and the requesting player as b, the one
            // who faces the basket.
            Mvs_StartBoxOut(o, r, 0);
            continue;
        }
        // Side by side needs more than the behind case: close to the basket, both players asking,
        // and frames of contact already counted.
        if (d > BOX_OUT_SIDE_REACH || !Requests(o) || Contact_CountFramesWith(r, o) == 0) continue;
        // The player nearer the basket becomes a; on equal distances it is r.
        COURT_ACTOR* a = BasketDistance(o) < d ? o : r;
        COURT_ACTOR* b = a == r ? o : r;
        const VECTOR4 pa = PositionOf(a);
        // The side is the sign of the turn from a's line to the basket to his line to b: positive
        // gives style 1, zero or negative style 2.
        const int32_t style = Signed16(HeadingTo(pa, PositionOf(b)) - HeadingTo(pa, basket)) < 1 ? 2 : 1;
        Mvs_StartBoxOut(a, b, style);
    }
}

// ---- Pairs ----

int32_t Mvs_ChooseBoxOutRow(COURT_ACTOR* a, BOX_OUT_CHOICE* out, COURT_ACTOR* b, int32_t mode, int32_t style, int32_t set)
{
    if (out == nullptr) return 0;
    *out = BOX_OUT_CHOICE{nullptr, 0, mode, 0.0f};
    // The result was reset first, so after a failure the caller sees a null row and not an old
    // choice.
    if (!Usable(a) || !Usable(b) || a == b) return 0;
    const BOX_OUT_TABLE_SET ts = Mvs_GetBoxOutSet(style, set);
    const float w = ShareOf(mode);
    const VECTOR4 basket = ShotBasket();
    for (int32_t i = 0; i < ts.count; ++i) {
        const BOX_OUT_ROW& row = ts.rows[i];
        if (row.set == nullptr || row.set->count < 2) continue;
        SYNC_MOVE_PLACEMENT p{};
        p.set = row.set;
        // The set's first actor is b and its second a, the reverse of the parameter order;
        // Mvs_StartBoxOutClip must use the same order.
        p.actors[0] = b;
        p.actors[1] = a;
        p.positionWeights[0] = p.headingWeights[0] = 1.0f - w;
        p.positionWeights[1] = p.headingWeights[1] = w;
        p.count = 2;
        p.blendTime = kClipBlend;
        p.window = SYNC_ALIGN_WINDOW;
        p.speed = 1.0f;
        SYNC_MOVE_ALIGNMENT al{};
        // Both actors must be placed, or the row is no candidate.
        if (SyncMove_SolveAlignment(&p, &al) != 2) continue;
        // The set turned so that its first actor faces the basket.
        SyncMove_RotateAlignment(&p, Signed16(HeadingTo(al.reference, basket) - al.targetHeadings[0]), &al);
        // Costed after the turn towards the basket, so a row that would need the pair to swing far
        // round can lose to one that already fits.
        const float cost = SyncMove_Cost(&p, &al, 1.0f, 1.0f);
        // Strictly less, so the earliest row wins a tie.
        if (out->row == nullptr || cost < out->cost) {
            out->row = &row;
            out->heading = al.targetHeadings[0] & 0xFFFF;
            out->cost = cost;
        }
    }
    return out->row != nullptr ? 1 : 0;
}

void Mvs_StartBoxOutClip(COURT_ACTOR* a, COURT_ACTOR* b, const BOX_OUT_CHOICE* choice)
{
    // Both players must already be in the box-out, since their records are written below.
    if (choice == nullptr || choice->row == nullptr || !InBoxOut(a) || !InBoxOut(b)) return;
    SYNC_PAIRED_PLAY play{};
    play.set = choice->row->set;
    play.actors[0] = b;
    play.actors[1] = a;
    play.count = 2;
    play.blendTime = kClipBlend;
    play.speed = 1.0f;
    // One scale for the pair, the mean of the two: 1.0 and 1.1 play at 1.05.
    play.scale = 0.5f * (a->scale + b->scale);
    play.heading = choice->heading;
    // On failure roles, partners and windows stay as they were, and the caller is not told.
    if (!SyncAnim_StartSet(&play)) return;
    BOX_OUT_RECORD* rb = Rec(b);
    BOX_OUT_RECORD* ra = Rec(a);
    // Roles follow the clip: whoever is passed as b becomes role 0, which is how a counter spin
    // swaps the two.
    rb->partner = a;
    rb->role = 0;
    ra->partner = b;
    ra->role = 1;
    const float w = ShareOf(choice->mode);
    const float cx = play.partnerOffsets[1][0], cz = play.partnerOffsets[1][1];
    // The offset is split so that the two shifts always differ by the whole of it: with w = 0.5
    // and cx = 0.4, b shifts -0.2 and a +0.2; with w = 0, a takes it all. Mvs_BoxOutUpdate plays
    // the windows out over BOX_OUT_SHIFT_TIME.
    rb->window = MOVE_ROOT_WINDOW{-w * cx, -w * cz, 0.0f, 0.0f, BOX_OUT_SHIFT_TIME};
    ra->window = MOVE_ROOT_WINDOW{(1.0f - w) * cx, (1.0f - w) * cz, 0.0f, 0.0f, BOX_OUT_SHIFT_TIME};
}

// Takes a as role 1 and b as role 0. Returns 1 once both are in the move, even if no clip could be
// found for them.
int32_t Mvs_StartBoxOut(COURT_ACTOR* a, COURT_ACTOR* b, int32_t style)
{
    if (!Usable(a) || !Usable(b) || a == b || style < 0 || style >= BOX_OUT_STYLES) return 0;
    // Both players must be in the move before any clip starts, because Mvs_StartBoxOutClip refuses
    // a half-formed pair. The record is cleared after the move starts, when the params belong to
    // the box-out.
    for (COURT_ACTOR* x : {a, b}) {
        Unlock(x);
        Mvs_StartMove(x, &MoveDesc_BoxOut);
        Lock(x);
        std::memset(Rec(x), 0, sizeof(BOX_OUT_RECORD));
    }
    Rec(a)->partner = b;
    Rec(a)->role = 1;
    Rec(b)->partner = a;
    Rec(b)->role = 0;
    // Set after the moves have started, since Mvs_BoxOutEnd clears this entry when a box-out ends.
    Mvs_SetBoxOutPartner(a, b);
    Mvs_SetBoxOutPartner(b, a);
    // In style 0 a is the one boxed out behind; in the side styles neither is flagged.
    if (style == 0)
        Mvs_SetBehindFlag(a);
    else
        Mvs_ClearBehindFlag(a);
    Mvs_ClearBehindFlag(b);
    BOX_OUT_CHOICE c{};
    // Set 0 has rows in style 0 alone, so the side styles take the other branch and begin with
    // push 0.
    if (Mvs_ChooseBoxOutRow(a, &c, b, BOX_OUT_MODE_SECOND, style, 0)) {
        SetStates(a, b, BOX_OUT_STATE_CONTACT, 0, style, Gameplay_GetTime());
        Mvs_StartBoxOutClip(a, b, &c);
    } else {
        // Gives the records a valid state first, as Mvs_SetBoxOutPush changes nothing when it
        // finds no row.
        SetStates(a, b, BOX_OUT_STATE_CONTACT, 0, style, Gameplay_GetTime());
        Mvs_SetBoxOutPush(0, a, b, style);
    }
    Expr_OnContactB(a);
    Expr_OnContactB(b);
    EVT_BoxOut(b, a);
    return 1;
}

// Pushes 0, 1 and 2 use sets 1, 2 and 3. The row is chosen before any state is written, so a
// return of 0 leaves the pair as it was.
int32_t Mvs_SetBoxOutPush(int32_t push, COURT_ACTOR* a, COURT_ACTOR* b, int32_t style)
{
    if (!InBoxOut(a) || !InBoxOut(b) || push < 0 || push > 2) return 0;
    BOX_OUT_CHOICE c{};
    if (!Mvs_ChooseBoxOutRow(a, &c, b, BOX_OUT_MODE_EVEN, style, push + 1)) return 0;
    SetStates(a, b, BOX_OUT_STATE_PUSHING, push, style, Gameplay_GetTime() + BOX_OUT_PUSH_TIME);
    Mvs_StartBoxOutClip(a, b, &c);
    return 1;
}

// Here a is the player who spins. The push in the records is kept, so Mvs_BoxOutAnimOver can
// resume it after the spin.
int32_t Mvs_StartBoxOutSpin(COURT_ACTOR* a, int32_t spin, COURT_ACTOR* b, int32_t style)
{
    if (!InBoxOut(a) || !InBoxOut(b)) return 0;
    const float now = Gameplay_GetTime();
    BOX_OUT_RECORD* rb = Rec(b);
    rb->spin = spin;
    rb->state = BOX_OUT_STATE_SPIN;
    rb->style = style;
    rb->earned = 0;
    // This is the time b has to earn a counter, during which Mvs_BoxOutUpdate watches his stick.
    rb->deadline = now + BOX_OUT_SPIN_WINDOW;
    BOX_OUT_RECORD* ra = Rec(a);
    ra->spin = spin;
    ra->state = BOX_OUT_STATE_SPIN;
    ra->style = style;
    ra->deadline = now;
    BOX_OUT_CHOICE c{};
    // Spins 1 to 4 use sets 5 to 8. Some are empty, such as spin 3 in style 1, and then the pair
    // goes back to push 0 and the result is 0.
    if (Mvs_ChooseBoxOutRow(a, &c, b, BOX_OUT_MODE_FIRST, style, spin + 4)) {
        Mvs_StartBoxOutClip(a, b, &c);
        return 1;
    }
    Mvs_SetBoxOutPush(0, a, b, style);
    return 0;
}

// The update calls this with role 0 as a and role 1 as b, the reverse of Mvs_SetBoxOutPush. Each
// stick pulls along its heading in proportion to its tilt and the player's strength, and the sum
// is measured along the line from a to b.
int32_t Mvs_BoxOutPushContest(COURT_ACTOR* a, COURT_ACTOR* b, int32_t style, int32_t current)
{
    if (!Usable(a) || !Usable(b)) return 0;
    float sx = 0.0f, sz = 0.0f;
    for (COURT_ACTOR* x : {a, b}) {
        const float k = StickOf(x) * Mvs_GetBoxOutStrength(x);
        const ANGLE16 h = static_cast<ANGLE16>(StickAngleOf(x) & 0xFFFF);
        sx += k * Math_SinAngle16(h);
        sz += k * Math_CosAngle16(h);
    }
    const VECTOR4 pa = PositionOf(a), pb = PositionOf(b);
    const float lx = pb.x - pa.x, lz = pb.z - pa.z;
    const float len = std::sqrt(lx * lx + lz * lz);
    // Players on the same spot have no line between them, so the contest is even.
    const float w = len > 0.0f ? (sx * lx + sz * lz) / len : 0.0f;
    int32_t push = current;
    // Written as a negated >= so that a NaN also ends in no push.
    if (!(std::fabs(w) >= BOX_OUT_NO_PUSH)) {
        push = 0;
    } else if (w > 0.0f && current != 1) {
        // The net force is the chance: 0.6 switches the push six times in ten, and 1 or more
        // always does. A failed roll keeps the current push; one already going this way is not
        // rolled again.
        if (Rand_GlobalNextFloat() < std::fmin(w, 1.0f)) push = 1;
    } else if (w < 0.0f && current != 2) {
        if (Rand_GlobalNextFloat() < std::fmin(-w, 1.0f)) push = 2;
    }
    // In style 0 a stands between b and the basket, so push 1 drives the pair outwards and is held
    // by the far limit, while push 2 drives it inwards and is held by the near one.
    if (style == 0) {
        // A changing push starts a new clip that carries the pair on: its limits keep more room.
        const float margin = push != current ? BOX_OUT_PUSH_MARGIN : 0.0f;
        if (push == 1 && BasketDistance(a) > BOX_OUT_FAR - margin) push = 0;
        if (push == 2 && BasketDistance(b) < BOX_OUT_NEAR + margin) push = 0;
    }
    return push;
}

void Mvs_BoxOutUpdate(COURT_ACTOR* actor)
{
    if (!InBoxOut(actor)) return;
    BOX_OUT_RECORD* r = Rec(actor);
    Mvs_StepRootOffsetByTime(actor, &r->window);
    COURT_ACTOR* partner = r->partner;
    // Each player checks the pair for himself, so when one leaves, the other returns to standing
    // at his own next update.
    if (!InBoxOut(partner) || Rec(partner)->partner != actor || !Mvs_IsBoxOutTime()) {
        StartStand(actor);
        return;
    }
    if (actor->control != nullptr) {
        const int32_t mode = actor->control->requestedMove;
        for (int32_t leave : kLeaveModes) {
            if (mode != leave) continue;
            Unlock(actor);
            actor->moveState->actionCode = MOVE_ACTION_DIRECT;
            Mvs_StartDefaultMove(actor, mode);
            return;
        }
    }
    const float now = Gameplay_GetTime();
    BOX_OUT_RECORD* pr = Rec(partner);
    const int32_t toPartner = Actor_GetAngleToActor(actor, partner);
    if (r->role == 0 && r->state == BOX_OUT_STATE_SPIN) {
        if (now < r->deadline) {
            // The roll is repeated at each update while the stick is held the right way, until one
            // succeeds or the window closes.
            if (r->earned == 0 && StickOf(actor) >= BOX_OUT_STICK) {
                const int32_t q = Mvs_GetRelativeQuadrant(static_cast<ANGLE16>(toPartner & 0xFFFF),
                                                          static_cast<ANGLE16>(StickAngleOf(actor) & 0xFFFF));
                // Spin 2 is answered in quadrant 3 and earns spin 1; spin 4 is answered in
                // quadrant 1 and earns spin 3. Spins 1 and 3 are themselves counters and earn
                // nothing.
                const int32_t earns = r->spin == 2 && q == 3 ? 1 : (r->spin == 4 && q == 1 ? 3 : 0);
                // The chance is the lead in strength: 0.7 against 0.5 gives 0.2 a roll, and a
                // player who is not stronger gets none.
                if (earns != 0 &&
                    Rand_GlobalNextFloat() < Math_Clamp01OrZero(Mvs_GetBoxOutStrength(actor) - Mvs_GetBoxOutStrength(partner)))
                    r->earned = earns;
            }
        } else if (r->earned != 0) {
            const int32_t earned = r->earned;
            // Cleared here because Mvs_StartBoxOutSpin resets just b's counter, and this player is
            // a in the call below.
            r->earned = 0;
            Mvs_StartBoxOutSpin(actor, earned, partner, r->style);
        }
        return;
    }
    // A push runs its full time before either player can alter it, spin out or leave.
    if (r->state != BOX_OUT_STATE_PUSHING || now < r->deadline) return;
    if (r->role == 0) {
        if (!Requests(actor)) return;
        const int32_t next = Mvs_BoxOutPushContest(actor, partner, r->style, r->push);
        // If the new push has no row, the current one is extended instead.
        if (next != r->push && Mvs_SetBoxOutPush(next, partner, actor, r->style)) return;
        // Both deadlines move together, so role 1 must wait out the renewed push too.
        r->deadline = pr->deadline = now + BOX_OUT_PUSH_TIME;
        return;
    }
    if (Requests(actor) || !(StickOf(actor) > BOX_OUT_STICK)) return;
    // Steering far enough from the basket's direction gives up the position and frees both
    // players.
    if (Abs(Signed16(StickAngleOf(actor) - HeadingTo(PositionOf(actor), ShotBasket()))) > BOX_OUT_LEAVE_CONE) {
        EndPair(actor);
        return;
    }
    const int32_t d = Signed16(StickAngleOf(actor) - toPartner);
    // The stick must point 45 to 120 degrees to one side of the partner: a difference of -10000,
    // about 55 degrees, starts spin 4, and +10000 starts spin 2.
    if (Abs(d) >= kSpinNear && Abs(d) <= kSpinFar) Mvs_StartBoxOutSpin(actor, d > 0 ? 2 : 4, partner, pr->style);
}

void Mvs_BoxOutAnimOver(COURT_ACTOR* actor)
{
    COURT_ACTOR* partner = InBoxOut(actor) ? Rec(actor)->partner : nullptr;
    BOX_OUT_RECORD* r = InBoxOut(actor) ? Rec(actor) : nullptr;
    // Without a living pair the player is unlocked and gets the default ending.
    if (r == nullptr || !InBoxOut(partner) || r->state == BOX_OUT_STATE_DONE) {
        Unlock(actor);
        Mvs_DefaultAnimOver(actor);
        return;
    }
    COURT_ACTOR* role0 = r->role == 0 ? actor : partner;
    COURT_ACTOR* role1 = r->role == 0 ? partner : actor;
    int32_t style = r->style;
    bool swap = false;
    // Spins 2 and 4 change the arrangement. From behind they lead to a side: spin 2 to style 1,
    // spin 4 to style 2. From a side they lead back to style 0, and carrying on in the same
    // direction (style 1 with spin 2, style 2 with spin 4) also swaps who is in front.
    if (r->state == BOX_OUT_STATE_SPIN && (r->spin == 2 || r->spin == 4)) {
        if (style == 0) {
            style = r->spin == 2 ? 1 : 2;
        } else {
            swap = (style == 1 && r->spin == 2) || (style == 2 && r->spin == 4);
            style = 0;
        }
    }
    // b of the push becomes the set's first actor (role 0).
    COURT_ACTOR* first = swap ? role1 : role0;
    COURT_ACTOR* second = swap ? role0 : role1;
    // The behind flag follows the new arrangement: set on the second player in style 0, cleared on
    // both at the sides.
    if (style != r->style) {
        Mvs_ClearBehindFlag(first);
        if (style == 0)
            Mvs_SetBehindFlag(second);
        else
            Mvs_ClearBehindFlag(second);
    }
    // Starts the next clip for both players, whichever of them got here first; the push from
    // before the spin carries on.
    if (!Mvs_SetBoxOutPush(r->push, second, first, style)) {
        Unlock(actor);
        Mvs_DefaultAnimOver(actor);
    }
}

void Mvs_BoxOutEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    const int32_t s = SlotOf(actor);
    // Read by Mvs_IsBoxedOutBehind to time how long the flag still counts.
    if (s >= 0) g_box.endTimes[s] = Gameplay_GetTime();
    SyncAnim_EndActor(actor);
    // Clears this player's entry alone; the partner's goes when his own move ends.
    Mvs_SetBoxOutPartner(actor, nullptr);
    Unlock(actor);
    Mvs_DefaultEndMove(actor, incoming);
}
