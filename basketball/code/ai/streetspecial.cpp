/*
 * Runs a two-man isolation move between a ball handler and the defender in front of him, and a
 * separate turn-and-toss that throws a held ball to a point. A request number, from the computer's
 * try or elsewhere, leads to the iso start, which puts the defender into the counter move, fills
 * the parameter blocks of both men, locks them, matches their sizes and slides them to a fixed
 * spacing. From then on the two update functions talk through those blocks and through the
 * requested move in the control record. Clips have to be bound and measured before a move starts,
 * because contact times and counter windows are read from the shared variant table. Either move's
 * working words are meaningful only while that move is the actor's current one.
 */
#include "basketball/code/ai/streetspecial.h"
#include "basketball/code/fouls.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"

namespace {

constexpr int32_t kContactToken = 12;
constexpr uint64_t kNoSpecialFlag = 0x20;  // the handler's moves forbid it
constexpr uint64_t kFirstClipFlag = 0x1;
// Set on both contacts when the pair is aligned and cleared for each man by his own move's end
// function.
constexpr uint32_t kContactChainFlag = 0x20;
constexpr int32_t kFranchiseMode = 2;
// In any other phase the computer defender's counter chance is zero.
constexpr int32_t kLivePhase = 9;
constexpr int32_t kBeatRating = 10;     // the handler's rating byte for the beat and try chances
constexpr int32_t kCounterRating = 18;  // the defender's for the computer counter

// The rows' size tolerances in cm: {handler larger, defender at least as large}.
constexpr float kTolerances[STREET_SPECIAL_VARIANTS][2] = {
    {45.72f, 15.24f}, {30.48f, 45.72f}, {60.96f, 60.96f}, {60.96f, 60.96f},
    {30.48f, 45.72f}, {30.48f, 45.72f}, {60.96f, 60.96f}, {30.48f, 30.48f},
};

// Keys are {rating, chance}. RatingCurve clamps the rating to 50 to 99 first, so the end keys at 0
// and 100 only shape the curve and are never hit themselves. A handler rated 60 or less never
// beats the defender outright.
constexpr CURVE_KEY kBeatChance[] = {{0.0f, 0.0f}, {60.0f, 0.0f}, {100.0f, 0.4f}};
// This is the chance of one draw, and TryStart makes up to four. At rating 75 that is 0.02 a draw,
// or 1 - 0.98^4, about 7.8 percent a call.
constexpr CURVE_KEY kTryChance[] = {{0.0f, 0.0f}, {50.0f, 0.0f}, {75.0f, 0.02f}, {100.0f, 0.05f}};
constexpr CURVE_KEY kCounterChance[] = {{0.0f, 0.0f}, {25.0f, 0.1f}, {50.0f, 0.2f}, {75.0f, 0.3f}, {100.0f, 0.4f}};

// One instance serves the whole game. retryTime is an absolute gameplay time, not a countdown: the
// computer's try waits until the clock reaches it.
struct STREET_SPECIAL_MODULE {
    STREET_SPECIAL_VARIANT rows[STREET_SPECIAL_VARIANTS];
    const ANM_CLIP* tossClips[2];
    float retryTime;  // gameplay seconds
};
STREET_SPECIAL_MODULE g_street;


// A missing actor or roster record counts as rating 50, the bottom of the clamp, so callers need
// no null check of their own.
template <size_t N>
float RatingCurve(const CURVE_KEY (&keys)[N], const COURT_ACTOR* actor, int32_t byte)
{
    const PLAYER_RECORD* p = actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
    float r = p != nullptr ? static_cast<float>(p->ratings[byte]) : 50.0f;
    r = r < 50.0f ? 50.0f : (r > 99.0f ? 99.0f : r);
    return Math_InterpolateKeys(keys, static_cast<int32_t>(N), r);
}

// Returns -FLT_MAX when the clip or its token is missing. Taking the contact lead off that value
// still leaves it hugely negative, so a later clamp at zero catches it.
float TokenTime(const ANM_CLIP* clip)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, kContactToken) : nullptr;
    return t != nullptr ? t->time : -FLT_MAX;
}

bool Computer(const COURT_ACTOR* a) { return a->control == nullptr || a->control->controllerIndex < 0; }

// An actor without a move state counts as locked. IsoStart relies on this: once a defender passes
// the test, his parameter block can be written.
bool Locked(const COURT_ACTOR* a) { return a->moveState == nullptr || (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }

void Lock(COURT_ACTOR* a, bool on)
{
    if (a->moveState == nullptr) return;
    a->moveState->lock = on ? a->moveState->lock | MOVE_LOCK_LOCKED : a->moveState->lock & ~MOVE_LOCK_LOCKED;
}

// Gives up a move for one man: the lock comes off first, then he is asked to stand. Callers
// refusing a pair must call it for both men, since it does not look at the partner.
void Refuse(COURT_ACTOR* a)
{
    if (a == nullptr) return;
    Lock(a, false);
    Mvs_StandActor(a);
}

// Reinterprets the move state's raw parameter block, which other moves use for their own words.
// The actor must have a move state; use StreetSpecial_GetMove when the current move is not known.
STREET_SPECIAL_MOVE* Words(COURT_ACTOR* a) { return reinterpret_cast<STREET_SPECIAL_MOVE*>(a->moveState->params); }

// A counter move taken up from a stray counter request has no pair: its words are the block's
// fill, not a partner.
bool Paired(COURT_ACTOR* a)
{
    // The stored pointer is only compared with the actors in the list and never followed, so
    // leftover fill in the block does no harm here. An actor recorded as his own partner is also
    // rejected.
    const COURT_ACTOR* partner = Words(a)->partner;
    for (COURT_ACTOR* b = Actor_GetAllActors(); b != nullptr; b = b->nextActor)
        if (b == partner && b != a) return true;
    return false;
}

// Returns the current position with its height unchanged; an actor without motion counts as
// standing at the origin.
VECTOR4 Floor(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    if (a->motion != nullptr) p = a->motion->current.position;
    return p;
}

// The flag that picks the clip here also picks the counter clip in IsoStart. The two choices have
// to agree, or the men would play halves of different pairs.
const ANM_CLIP* HandlerClip(const COURT_ACTOR* handler, const STREET_SPECIAL_VARIANT& v)
{
    const bool first = handler->moveState != nullptr && (handler->moveState->moveFlags & kFirstClipFlag) != 0;
    return v.handlerClips[first ? 0 : 1];
}

// Plays a clip on the pair from `start` and slides each by half the gap to the pair's spacing.
void AlignPair(COURT_ACTOR* handler, COURT_ACTOR* defender, const ANM_CLIP* clip, float start, bool onDefender)
{
    // The target spot lies straight ahead of the handler, at the pair's spacing. With the handler
    // at z 0 facing along +z and the defender at z 121.44, the target is 91.44 and the gap -30, so
    // the handler slides +15 and the defender -15, ending 91.44 apart. A fresh slide replaces
    // whatever was left of an earlier one.
    const VECTOR4 h = Floor(handler), d = Floor(defender);
    const ANGLE16 facing = Anm_GetActorFacing(handler);
    const float rad = static_cast<float>(facing) * (6.2831853f / 65536.0f);
    const float wantX = h.x + std::sin(rad) * STREET_SPECIAL_SPACING, wantZ = h.z + std::cos(rad) * STREET_SPECIAL_SPACING;
    const float gapX = wantX - d.x, gapZ = wantZ - d.z;
    Words(handler)->slide = {-gapX * 0.5f, -gapZ * 0.5f, 0.0f, STREET_SPECIAL_BLEND};
    Words(defender)->slide = {gapX * 0.5f, gapZ * 0.5f, 0.0f, STREET_SPECIAL_BLEND};
    // Half a turn from the handler's facing, applied at once and not spread over the slide.
    Anm_SetActorFacing(defender, static_cast<ANGLE16>(facing + 0x8000));
    // Only one man receives the clip: the handler when the move starts, the defender when his
    // counter joins.
    COURT_ACTOR* player = onDefender ? defender : handler;
    if (clip != nullptr) Anm_PlayActorAnim(player, clip, start, STREET_SPECIAL_BLEND, 1.0f, 0, 0, 0);
    for (COURT_ACTOR* a : {handler, defender})
        if (a->contact != nullptr) a->contact->flags |= kContactChainFlag;
}

void AdvanceSlide(COURT_ACTOR* a)
{
    STREET_SPECIAL_SLIDE& s = Words(a)->slide;
    // Zeroed words have no duration, so this test also prevents a division by zero below.
    if (!(s.duration > 0.0f) || s.elapsed >= s.duration) return;
    const float step = TimerRoot_LastFrameTime();
    // Clamping the last step makes the shares add up to exactly the whole offset. With a duration
    // of 0.25 s and frames of 0.1 s the shares are 0.4, 0.4 and 0.2.
    const float next = s.elapsed + step < s.duration ? s.elapsed + step : s.duration;
    const float share = (next - s.elapsed) / s.duration;
    s.elapsed = next;
    Motion_NudgeActor(a, s.x * share, s.z * share);
}

// Scales back, the root motion reset, the contact chain broken and the ball's dribble ended.
void EndEither(COURT_ACTOR* actor, const char* name, int32_t line)
{
    Actor_ResetScale(actor);
    Contact_ClearChain(actor);
    if (actor->contact != nullptr) actor->contact->flags &= ~kContactChainFlag;
    if (Actor_GetHeldBall(actor) != nullptr) Mvs_ResetDribbleFlags(actor, name, line);
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
}

}  // namespace

const MOVE_DESCRIPTOR STREET_SPECIAL_ISO_MOVE = {0x3C000000u, StreetSpecial_IsoStart, StreetSpecial_IsoUpdate,
                                                 Mvs_DefaultAnimOver, Mvs_StreetSpecialIsoMoveEndFunction};
// There is no start function because IsoStart starts this move on the defender and then fills his
// words itself. A counter begun any other way is stopped by the pairing test in its update.
const MOVE_DESCRIPTOR STREET_SPECIAL_COUNTER_MOVE = {0x3C000000u, nullptr, StreetSpecial_CounterUpdate,
                                                     Mvs_DefaultAnimOver, Mvs_StreetSpecialCounterMoveEndFunction};

// Times come from the first clip of each pair and serve the second as well. With a handler token
// at 0.9 s, the contact is 0.65 and the window runs from 0 to 0.65; with a token at 1.6 s, the
// contact is 1.35 but the window closes at 1.0. Rows without a counter keep zeros.
void StreetSpecial_InitTimes()
{
    for (int32_t i = 0; i < STREET_SPECIAL_VARIANTS; ++i) {
        STREET_SPECIAL_VARIANT& v = g_street.rows[i];
        v.handlerLargerTolerance = kTolerances[i][0];
        v.defenderLargerTolerance = kTolerances[i][1];
        v.handlerContact = v.counterContact = v.windowStart = v.windowEnd = 0.0f;
        if (i >= STREET_SPECIAL_COUNTERED || v.counterClips[0] == nullptr) continue;
        // A handler clip without its contact token has no counter window at all, rather than
        // one that ends before it starts.
        const float handler = TokenTime(v.handlerClips[0]);
        if (handler == -FLT_MAX) continue;
        v.handlerContact = handler - STREET_SPECIAL_CONTACT_LEAD;
        const float counter = TokenTime(v.counterClips[0]) - STREET_SPECIAL_CONTACT_LEAD;
        // A counter clip without its token ends up here as zero, so it joins from its beginning.
        v.counterContact = counter > 0.0f ? counter : 0.0f;
        const float end = v.handlerContact < STREET_SPECIAL_WINDOW_LONGEST ? v.handlerContact : STREET_SPECIAL_WINDOW_LONGEST;
        v.windowEnd = end > 0.0f ? end : 0.0f;
    }
    g_street.retryTime = 0.0f;
}

void StreetSpecial_ClipName(char* out, int32_t size, int32_t counter, int32_t row, int32_t second)
{
    std::snprintf(out, static_cast<size_t>(size), "street_%s_%d_%c", counter ? "counter" : "iso", static_cast<int>(row),
                  second ? 'b' : 'a');
}

// Visits 24 names: four for each of the four countered rows and two for each of the other four.
// The name buffer is reused between calls, so a visitor that keeps a name must copy it.
void StreetSpecial_ForEachClip(void (*visit)(void* user, const char* name, int32_t counter), void* user)
{
    char name[40];
    for (int32_t i = 0; i < STREET_SPECIAL_VARIANTS; ++i)
        for (int32_t counter = 0; counter < (i < STREET_SPECIAL_COUNTERED ? 2 : 1); ++counter)
            for (int32_t k = 0; k < 2; ++k) {
                StreetSpecial_ClipName(name, sizeof name, counter, i, k);
                visit(user, name, counter);
            }
}

void StreetSpecial_BindClips(uint32_t package)
{
    char name[40];
    for (int32_t i = 0; i < STREET_SPECIAL_VARIANTS; ++i) {
        STREET_SPECIAL_VARIANT& v = g_street.rows[i];
        for (int32_t k = 0; k < 2; ++k) {
            StreetSpecial_ClipName(name, sizeof name, 0, i, k);
            v.handlerClips[k] = Mvs_FindMoveClip(package, name);
            // A null counter clip is how the rest of the code knows that a row cannot be
            // countered, so rows 4 to 7 must stay null even after a second binding.
            v.counterClips[k] = nullptr;
            if (i >= STREET_SPECIAL_COUNTERED) continue;
            StreetSpecial_ClipName(name, sizeof name, 1, i, k);
            v.counterClips[k] = Mvs_FindMoveClip(package, name);
        }
    }
    for (int32_t k = 0; k < 2; ++k) g_street.tossClips[k] = Mvs_FindMoveClip(package, TURN_TOSS_CLIP_NAMES[k]);
    // Measuring must come after the binding loop, because it reads the tokens of the clips just
    // stored.
    StreetSpecial_InitTimes();
}

void StreetSpecial_SetClips(int32_t row, const ANM_CLIP* handlerA, const ANM_CLIP* handlerB, const ANM_CLIP* counterA,
                            const ANM_CLIP* counterB)
{
    if (row < 0 || row >= STREET_SPECIAL_VARIANTS) return;
    STREET_SPECIAL_VARIANT& v = g_street.rows[row];
    v.handlerClips[0] = handlerA;
    v.handlerClips[1] = handlerB;
    v.counterClips[0] = row < STREET_SPECIAL_COUNTERED ? counterA : nullptr;
    v.counterClips[1] = row < STREET_SPECIAL_COUNTERED ? counterB : nullptr;
    StreetSpecial_InitTimes();
}

const STREET_SPECIAL_VARIANT* StreetSpecial_GetVariant(int32_t row)
{
    return row >= 0 && row < STREET_SPECIAL_VARIANTS ? &g_street.rows[row] : nullptr;
}

float StreetSpecial_GetRetryTime() { return g_street.retryTime; }

int32_t StreetSpecial_IsStreetGame()
{
    const int32_t type = GameSettings_GetGameType();
    const int32_t sub = GameSettings_GetRecord()->subType;
    return (type == 7 || type == 8) && sub >= 0 && sub <= 2 ? 1 : 0;
}

// Returns the first match in list order, not the nearest man.
COURT_ACTOR* StreetSpecial_FindDefender(COURT_ACTOR* handler)
{
    if (handler == nullptr || handler->team == nullptr || handler->team->opponent == nullptr) return nullptr;
    const VECTOR4 at = Floor(handler);
    const ANGLE16 facing = Anm_GetActorFacing(handler);
    for (COURT_ACTOR* o = handler->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
        const VECTOR4 p = Floor(o);
        const float dx = p.x - at.x, dz = p.z - at.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        // The narrowing to 16 bits wraps the difference into half a turn either way. A bearing of
        // 500 against a facing of 65000 gives 1036, a small angle, where plain subtraction would
        // give -64500.
        const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(Math_Atan2ToAngle(dx, dz) - facing));
        if (off < -STREET_SPECIAL_HALF_ANGLE || off > STREET_SPECIAL_HALF_ANGLE) continue;
        if (d >= STREET_SPECIAL_NEAREST && d <= STREET_SPECIAL_FARTHEST) return o;
    }
    return nullptr;
}

// Tests only what the move itself needs. The game type and the retry time are checked in TryStart,
// so a request from elsewhere is not held back by them.
int32_t StreetSpecial_CanStart(COURT_ACTOR* actor, int32_t request)
{
    if (actor == nullptr || request < STREET_SPECIAL_FIRST_REQUEST || request > STREET_SPECIAL_LAST_REQUEST) return 0;
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr || actor->moveState == nullptr || (actor->moveState->moveFlags & kNoSpecialFlag) != 0) return 0;
    if (GameMode_GetType() == kFranchiseMode || Game_NeedsTakeBack(actor, ball)) return 0;
    return StreetSpecial_FindDefender(actor) != nullptr ? 1 : 0;
}

int32_t StreetSpecial_TryStart(COURT_ACTOR* handler)
{
    if (handler == nullptr || handler->control == nullptr) return 0;
    // Starts at a random request of the four and steps round, so that the early draws do not
    // favour one move. A draw is made even when the chance is zero, which means a failed call
    // always takes four floats from the global random sequence.
    int32_t v = static_cast<int32_t>(Rand_GlobalNext64() % 4u);
    for (int32_t i = 0; i < 4; ++i) {
        float chance = 0.0f;
        if (StreetSpecial_IsStreetGame() && StreetSpecial_CanStart(handler, STREET_SPECIAL_FIRST_REQUEST) && Gameplay_GetTime() >= g_street.retryTime)
            chance = RatingCurve(kTryChance, handler, kBeatRating);
        if (Rand_GlobalNextFloat() < chance) {
            handler->control->requestedMove = STREET_SPECIAL_FIRST_REQUEST + v;
            return 1;
        }
        v = (v + 1) % 4;
    }
    return 0;
}

// Works on the actors' own scales through references, and a refusal returns before anything is
// written. Tolerances are in cm and 182.88 cm equals one unit of scale, so 60.96 allows a
// difference of 0.333.
int32_t StreetSpecial_MatchSizes(COURT_ACTOR* handler, COURT_ACTOR* defender, int32_t row)
{
    const STREET_SPECIAL_VARIANT* v = StreetSpecial_GetVariant(row);
    if (v == nullptr) return 0;
    float& s1 = handler->scale;
    float& s2 = defender->scale;
    const float t = s2 >= s1 ? v->defenderLargerTolerance : v->handlerLargerTolerance;
    const float d = std::fabs(s1 - s2) - t / 182.88f;
    if (d > STREET_SPECIAL_SIZE_LIMIT) return 0;
    if (d > 0.0f) {
        float& larger = s1 > s2 ? s1 : s2;
        float& smaller = s1 > s2 ? s2 : s1;
        // The larger man gives up two thirds of the excess and the smaller gains one third, which
        // closes the gap exactly to the tolerance. Scales 1.2 and 0.8 with a tolerance of 0.333
        // leave an excess of 0.067, and become about 1.156 and 0.822.
        larger -= d * 0.12f / STREET_SPECIAL_SIZE_LIMIT;
        smaller += d * 0.06f / STREET_SPECIAL_SIZE_LIMIT;
    }
    // Each plays his clip at the pair's mean size, so the two clips meet.
    const float mean = (s1 + s2) * 0.5f;
    for (COURT_ACTOR* a : {handler, defender}) {
        if (a->motion == nullptr || !(a->scale > 0.0f)) continue;
        a->motion->rootMotion.scaleX = a->motion->rootMotion.scaleZ = mean / a->scale;
    }
    return 1;
}

// Looks for the defender again, since the men may have moved after the request was accepted. Up to
// the lock test only the handler is affected; from there on the defender is in his counter move
// too, and a refusal must release both.
void StreetSpecial_IsoStart(COURT_ACTOR* handler)
{
    MOVE_STATE* ms = handler->moveState;
    const int32_t request = ms->actionCode;
    *Words(handler) = STREET_SPECIAL_MOVE{};
    COURT_ACTOR* defender = StreetSpecial_FindDefender(handler);
    if (request < STREET_SPECIAL_FIRST_REQUEST || request > STREET_SPECIAL_LAST_REQUEST || defender == nullptr ||
        Locked(defender)) {
        Refuse(handler);
        return;
    }
    Mvs_StartMove(defender, &STREET_SPECIAL_COUNTER_MOVE);
    int32_t row = request - STREET_SPECIAL_FIRST_REQUEST;
    // A computer defender who is beaten gets the same move from the uncountered half of the table:
    // request 141 is row 2, or row 6 when beaten. A human defender always keeps the row with the
    // counter.
    if (Computer(defender) && Rand_GlobalNextFloat() < RatingCurve(kBeatChance, handler, kBeatRating)) row += STREET_SPECIAL_COUNTERED;
    const STREET_SPECIAL_VARIANT& v = g_street.rows[row];
    const bool first = (ms->moveFlags & kFirstClipFlag) != 0;
    const float now = Gameplay_GetTime();
    STREET_SPECIAL_MOVE* hw = Words(handler);
    STREET_SPECIAL_MOVE* dw = Words(defender);
    *hw = STREET_SPECIAL_MOVE{};
    *dw = STREET_SPECIAL_MOVE{};
    for (STREET_SPECIAL_MOVE* w : {hw, dw}) {
        w->row = row;
        w->counterClip = v.counterClips[first ? 0 : 1];
        // The table holds offsets from the move's start; the blocks hold absolute gameplay times,
        // which the updates compare directly with the clock.
        w->windowStart = now + v.windowStart;
        w->windowEnd = now + v.windowEnd;
    }
    hw->partner = defender;
    dw->partner = handler;
    // Each man's contact is the other's partnerContact, so either update can time itself against
    // the partner's clip without the table.
    hw->contact = dw->partnerContact = v.handlerContact;
    dw->contact = hw->partnerContact = v.counterContact;
    // On the handler this word means the counter is still open, and CounterUpdate clears it once
    // the counter lands. On the defender it starts at zero and means the counter has been taken.
    hw->counterTriggered = 1;
    Lock(handler, true);
    Lock(defender, true);
    if (hw->counterClip != nullptr && Computer(defender)) {
        const float chance = Game_GetPhase() == kLivePhase ? RatingCurve(kCounterChance, defender, kCounterRating) : 0.0f;
        // Decided once for the whole move; IsoUpdate only acts on the result.
        hw->computerCounter = Rand_GlobalNextFloat() < chance ? 1 : 0;
    }
    if (!StreetSpecial_MatchSizes(handler, defender, row)) {
        Refuse(handler);
        Refuse(defender);
        return;
    }
    AlignPair(handler, defender, HandlerClip(handler, v), 0.0f, false);
}

void StreetSpecial_IsoUpdate(COURT_ACTOR* handler)
{
    STREET_SPECIAL_MOVE* w = Words(handler);
    COURT_ACTOR* partner = w->partner;
    // The request is repeated every update until the defender's update accepts it and clears the
    // handler's word.
    if (w->counterTriggered && w->computerCounter && partner != nullptr && partner->control != nullptr)
        partner->control->requestedMove = STREET_SPECIAL_COUNTER_REQUEST;
    AdvanceSlide(handler);
    bool partnerHolds = false;
    for (BALL_RECORD* b = Ball_GetList(); partner != nullptr && b != nullptr; b = Ball_GetNext(b))
        if (b->holder == partner) partnerHolds = true;
    // The move lives only while one of the pair has the ball. The partner is stood up only if he
    // is still in one of these two moves, so that a move he has since begun is left alone.
    if (Actor_GetHeldBall(handler) == nullptr && !partnerHolds) {
        Refuse(handler);
        if (partner != nullptr && StreetSpecial_GetMove(partner) != nullptr) Refuse(partner);
    }
}

// Accepting the counter and playing it are separate steps. A request inside the window only marks
// it as taken; the clip waits until the handler's clip reaches his contact time. With a contact at
// 0.65 s, a counter accepted at 0.2 s starts at 0.65.
void StreetSpecial_CounterUpdate(COURT_ACTOR* defender)
{
    STREET_SPECIAL_MOVE* w = Words(defender);
    if (!Paired(defender)) {
        Refuse(defender);
        return;
    }
    COURT_ACTOR* handler = w->partner;
    CONTROL_RECORD* c = defender->control;
    // The counter request is spent whether or not it lands: one outside the window does nothing.
    if (c != nullptr && c->requestedMove == STREET_SPECIAL_COUNTER_REQUEST) {
        c->requestedMove = 0;
        const float now = Gameplay_GetTime();
        if (!w->counterTriggered && w->counterClip != nullptr && now >= w->windowStart && now <= w->windowEnd) {
            w->counterTriggered = 1;
            if (handler != nullptr && StreetSpecial_GetMove(handler) != nullptr) Words(handler)->counterTriggered = 0;
        }
    }
    AdvanceSlide(defender);
    if (!w->counterTriggered || handler == nullptr || w->counterClip == nullptr) return;
    const ANIM_CHANNEL* channel = Anm_GetPlayerChannel(handler, 0);
    const ANIM_CHANNEL* own = Anm_GetPlayerChannel(defender, 0);
    // Without this return the counter clip would be aligned and restarted on every update after
    // the contact.
    if (own != nullptr && Anm_GetChannelPlayingClip(own) == w->counterClip) return;
    if (channel != nullptr && channel->time < w->partnerContact) return;
    if (!StreetSpecial_MatchSizes(handler, defender, w->row)) {
        Refuse(defender);
        return;
    }
    // The clip is entered partway so that both contact tokens fall together. With tokens at 0.9 s
    // for the handler and 0.4 s for the counter, it joins at 0.15 s when the handler is at 0.65,
    // and both are then 0.25 s from contact, which is also the length of the blend.
    AlignPair(handler, defender, w->counterClip, g_street.rows[w->row].counterContact, true);
}

void Mvs_StreetSpecialIsoMoveEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    EndEither(actor, __func__, 653);
    // Set whenever an iso move ends, whoever asked for it, so the computer's delay counts from the
    // end of the last move and not from its start.
    g_street.retryTime = Gameplay_GetTime() + STREET_SPECIAL_RETRY_DELAY;
    Mvs_DefaultEndMove(actor, incoming);
}

void Mvs_StreetSpecialCounterMoveEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    EndEither(actor, __func__, 765);
    Mvs_DefaultEndMove(actor, incoming);
}

// True only for the defender, although the handler's block carries the same window. It does not
// look at whether the counter has already been taken.
int32_t StreetSpecial_IsInCounterWindow(COURT_ACTOR* actor)
{
    STREET_SPECIAL_MOVE* w = StreetSpecial_GetMove(actor);
    if (w == nullptr || actor->moveState->current != &STREET_SPECIAL_COUNTER_MOVE) return 0;
    const float now = Gameplay_GetTime();
    return w->row < STREET_SPECIAL_COUNTERED && w->counterClip != nullptr && now >= w->windowStart && now <= w->windowEnd ? 1 : 0;
}

STREET_SPECIAL_MOVE* StreetSpecial_GetMove(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return nullptr;
    const MOVE_DESCRIPTOR* m = actor->moveState->current;
    return m == &STREET_SPECIAL_ISO_MOVE || m == &STREET_SPECIAL_COUNTER_MOVE ? Words(actor) : nullptr;
}

// ---- The turn-and-toss ----

namespace {

constexpr uint32_t kNoCatchBranch = 0x8;  // the control flag the toss clears while the ball is out
// In cm per second squared, to match the ball's position.
constexpr float kGravity = 975.36f;

TURN_TOSS_MOVE* Toss(COURT_ACTOR* a) { return reinterpret_cast<TURN_TOSS_MOVE*>(a->moveState->params); }

// A ball caught from a pass names its holder before the hands record it.
BALL_RECORD* Held(COURT_ACTOR* a)
{
    if (BALL_RECORD* b = Actor_GetHeldBall(a)) return b;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
        if (b->holder == a) return b;
    return nullptr;
}

}  // namespace

const MOVE_DESCRIPTOR TURN_AND_TOSS_MOVE = {0x38000000u, TurnToss_Start, nullptr, Mvs_DefaultAnimOver, TurnToss_End};

const ANM_CLIP* TurnToss_GetClip(int32_t second) { return g_street.tossClips[second ? 1 : 0]; }

// A second call during the toss is ignored and does not change the target. The point is stored
// only after the move has been started, so TurnToss_Start takes its direction from the cart
// instead.
void TurnToss_Begin(COURT_ACTOR* actor, const VECTOR4* point)
{
    if (actor == nullptr || actor->moveState == nullptr || point == nullptr) return;
    if (actor->moveState->current == &TURN_AND_TOSS_MOVE) return;
    Lock(actor, false);
    Mvs_StartMove(actor, &TURN_AND_TOSS_MOVE);
    Lock(actor, true);
    Mvs_SetRecentMark(actor->moveState);
    Toss(actor)->point = *point;
    // A package without the toss clips: the ball goes at once and he stands, rather than keeping
    // it in a move no clip will end.
    if (TurnToss_GetClip(0) == nullptr || TurnToss_GetClip(1) == nullptr) {
        // Has to follow the storing of the point, which the release reads to work out the throw.
        TurnToss_Release(actor);
        Refuse(actor);
    }
}

void TurnToss_Start(COURT_ACTOR* actor)
{
    VECTOR4 cart{};
    GameMode_ShootoutGetCartPosition(&cart);
    const VECTOR4 at = Floor(actor);
    // Signed angle from his facing to the cart, wrapped to half a turn either way.
    const int32_t a = static_cast<int16_t>(static_cast<uint16_t>(Math_Atan2ToAngle(cart.x - at.x, cart.z - at.z) - Anm_GetActorFacing(actor)));
    const bool first = a > 0;
    const ANM_CLIP* clip = TurnToss_GetClip(first ? 0 : 1);
    // A quarter turn is taken off the angle, towards zero for clip 0 and by adding for clip 1, and
    // the remainder goes to the animation. A cart at 120 degrees gives 21845 - 16384 = 5461, or 30
    // degrees.
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, STREET_SPECIAL_BLEND, 1.0f, first ? a - 0x4000 : a + 0x4000, 1, 0);
}

void TurnToss_Release(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Held(actor);
    if (ball == nullptr) {
        // With no ball to throw, the lock is dropped only when the recent mark, set in
        // TurnToss_Begin, has gone back to zero.
        if (actor->moveState->recentMark == 0) Lock(actor, false);
        return;
    }
    Ball_Release(ball, BALL_STATE_LOOSE);
    if (ball->physics != nullptr) {
        const VECTOR4 from = ball->physics->position;
        const VECTOR4& to = Toss(actor)->point;
        const float t = TURN_TOSS_FLIGHT_TIME;
        // The upward term cancels the fall over the flight time, so the ball passes through the
        // point after 0.8 s. For a point 240 cm away at the same height, the speed is 300 cm/s
        // across and 0.5 * 975.36 * 0.8 = 390.1 cm/s up.
        const VECTOR4 v = {(to.x - from.x) / t, (to.y - from.y) / t + 0.5f * kGravity * t, (to.z - from.z) / t, 0.0f};
        Ball_SetVelocity(ball->physics, &v);
        // Backspin about the level axis across the throw.
        const float flat = std::sqrt(v.x * v.x + v.z * v.z);
        // A throw straight up has no level direction, so the spin is left as it was and the
        // division by zero avoided.
        if (flat > 0.0f) ball->physics->spin = VECTOR4{-v.z / flat * TURN_TOSS_SPIN, 0.0f, v.x / flat * TURN_TOSS_SPIN, 0.0f};
        BallBody_SyncFromCm(ball->physics);
    }
    if (actor->control != nullptr) actor->control->flags &= ~kNoCatchBranch;
    ball->flags |= SHOOTOUT_BALL_FLAG_TOSSED;
}

void TurnToss_End(COURT_ACTOR* actor, intptr_t incoming)
{
    // A clip without its release token still lets the ball go.
    if (Held(actor) != nullptr) TurnToss_Release(actor);
    // Must come after the release above, which clears this flag; the other way round it would stay
    // clear after the move.
    if (actor->control != nullptr) actor->control->flags |= kNoCatchBranch;
    Mvs_DefaultEndMove(actor, incoming);
}
