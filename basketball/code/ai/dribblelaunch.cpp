/*
 * Classifies the handler's situation and picks the move that launches him from a slow or standing
 * start. PlayerMotion_ChooseSituation tests rating, defender distance by octant and distance to
 * the basket against a table; the resulting id, read back from the model state, selects the move
 * set and with it the launch keys. PlayerMotion_DribblerHandleLaunch gates a launch, has
 * PlayerMotion_ChooseLaunchMove choose the move, then ends the dribble and enters the action mode.
 * The chooser also serves the stick gesture's second step, and it may rewrite the hand flags of
 * the shared dribble context.
 */
#include "basketball/code/ai/dribblelaunch.h"
#include "basketball/code/ai/drill_chal.h"

#include <cfloat>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "core/random.h"
#include "basketball/code/ai/drillchal.h"

using namespace dribble;

namespace {

// Serves both as an open upper bound and as the distance when there is no defender. Because the
// comparison is inclusive, a missing defender fits the open bands and fails each finite one.
constexpr float kNone = FLT_MAX;
constexpr float kHysteresis = 45.72f;  // 1.5 ft

// Tuning.
constexpr float kFacingWindow = 200.0f;  // degrees: wider than any angle, so always open
constexpr float kSlowSpeed = 35.0f;      // cm/s
constexpr float kLeastStick = 0.8f;
constexpr float kNearBasketFeet = 14.0f;
constexpr float kStraightWindow = 110.0f;
constexpr float kDefenderFeet = 8.0f;
constexpr float kStandStillHeading = 200.0f;
constexpr float kStandStillSpeed = 60.0f;
constexpr float kSecondStepSide = 20.0f;  // degrees
constexpr uint32_t kAheadOfBasket = 0x38;
constexpr int32_t kRefBasket = 9;
constexpr uint32_t kClipHoldsStart = 0x10;  // a clip the launch may start from as if slow

// Move sets: gesture kind, launch set, release set, band list.
constexpr DRIBBLE_MOVE_SET kMoveSets[DRIBBLE_SITUATIONS] = {
    {4, 3, 1, DRIBBLE_SITUATION_DEFAULT}, {2, 1, 2, DRIBBLE_SITUATION_LIST1},
    {2, 1, 2, DRIBBLE_SITUATION_LIST2},   {3, 2, 2, DRIBBLE_SITUATION_LIST3},
    {4, 3, 1, DRIBBLE_SITUATION_LIST4},   {4, 3, 1, DRIBBLE_SITUATION_DEFAULT},
    {0, 4, 0, DRIBBLE_SITUATION_DUNK_CONTEST}, {0, 0, 0, DRIBBLE_SITUATION_DRILL_CHALLENGE},
    {0, 0, 0, DRIBBLE_SITUATION_PHASE3},
};

// Builds eight {least, greatest} pairs, one for each defender octant, with every least distance 0.
// Distances are in centimetres.
#define BANDS8(a, b, c, d, e, f, g, h) {{0, a}, {0, b}, {0, c}, {0, d}, {0, e}, {0, f}, {0, g}, {0, h}}
#define OPEN BANDS8(kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone)
// least and greatest distance to the basket, least rating, unused, octant reference, bands, set.
const DRIBBLE_SITUATION kSituations[DRIBBLE_SITUATIONS] = {
    {0, kNone, 0, {0, 7}, 0, OPEN, &kMoveSets[0]},
    {0, 1371.6f, 75, {0, 7}, 0, BANDS8(198.12f, 243.84f, 213.36f, 152.4f, 152.4f, 152.4f, 213.36f, 243.84f), &kMoveSets[1]},
    {0, 1371.6f, 70, {0, 7}, 0, BANDS8(274.32f, 243.84f, 213.36f, 152.4f, 152.4f, 152.4f, 213.36f, 243.84f), &kMoveSets[2]},
    {0, 914.4f, 70, {0, 7}, 0, BANDS8(2895.6f, 2895.6f, 2895.6f, 2895.6f, 2895.6f, 2895.6f, 2895.6f, 2895.6f), &kMoveSets[3]},
    {0, kNone, 70, {0, 7}, 0, OPEN, &kMoveSets[4]},
    {0, kNone, 0, {0, 7}, 0, OPEN, &kMoveSets[5]},
    {0, kNone, 0, {0, 7}, 0, OPEN, &kMoveSets[6]},
    {0, kNone, 0, {0, 7}, 2, OPEN, &kMoveSets[7]},
    {0, kNone, 0, {0, 7}, 2, OPEN, &kMoveSets[8]},
};
#undef OPEN
#undef BANDS8

// The launch keys: [set][column] {hand B, other hand}.
constexpr int32_t kLaunchKeys[5][8][2] = {
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{1, 2}, {9, 2}, {51, 56}, {0, 0}, {0, 0}, {0, 0}, {55, 52}, {1, 10}},
    {{1, 2}, {9, 56}, {0, 56}, {58, 0}, {0, 0}, {0, 57}, {55, 0}, {55, 10}},
    {{1, 2}, {9, 4}, {11, 6}, {11, 8}, {7, 8}, {7, 12}, {5, 12}, {3, 10}},
    {{33, 40}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
};

// The chance that the handler beats his man, by the rating difference.
constexpr CURVE_KEY kBeatCurve[3] = {{-25.0f, 0.0f}, {0.0f, 0.2f}, {25.0f, 1.0f}};

PLAYER_GAME_RECORD* Record(const COURT_ACTOR* a) { return a != nullptr ? Actor_GetGamePlayer(a) : nullptr; }
bool InDrillChallenge()
{
    // Only the listed challenge kinds count; any other kind leaves the situation to the later
    // tests.
    if (!DrillChal_IsActive()) return false;
    for (int32_t kind : {1, 2, 5, 6, 7, 8})
        if (DrillChal_IsChallenge(kind)) return true;
    return false;
}

// Height (y) is left out, so a jumping defender is no farther away than a standing one.
float FloorDistance(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    VECTOR4 p{}, q{};
    Actor_GetPosition(a, &p);
    Actor_GetPosition(b, &q);
    const float dx = q.x - p.x, dz = q.z - p.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The defender the situations measure: the nearest opponent anywhere within 100 ft, else the
// nearest of the defence.
COURT_ACTOR* SituationDefender(COURT_ACTOR* actor)
{
    // The fallback walk has no distance limit, so null comes back only when the team, its opponent
    // or the opponent's on-court list is missing. On equal distances the first actor in the list
    // stays chosen.
    if (COURT_ACTOR* d = PlayerMotion_FindOpponentInSector(actor, 0xFF, 100.0f, kRefBasket)) return d;
    COURT_ACTOR* best = nullptr;
    float bestDistance = kNone;
    if (actor->team == nullptr || actor->team->opponent == nullptr) return nullptr;
    for (COURT_ACTOR* o = actor->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
        const float d = FloorDistance(actor, o);
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

// The defender's octants by reference, taken once for the situations checked in a row: nothing
// the checks read changes between them.
struct OCTANT_MEMO {
    // Only the first count slots hold values; the arrays start uninitialised. The memo does not
    // record the actor or the defender, so it must not outlive a run of checks on the same pair.
    int32_t count = 0;
    int32_t reference[DRIBBLE_SITUATIONS];
    int32_t octant[DRIBBLE_SITUATIONS];
};

// A null memo means the octant is computed each time. There is a slot for every situation, and
// each check adds at most one, so a single pass over the situations cannot run out.
int32_t DefenderOctant(COURT_ACTOR* actor, COURT_ACTOR* defender, int32_t reference, OCTANT_MEMO* memo)
{
    for (int32_t i = 0; memo != nullptr && i < memo->count; ++i)
        if (memo->reference[i] == reference) return memo->octant[i];
    const int32_t octant = PlayerMotion_GetOpponentOctant(actor, defender, reference, 0.0f);
    if (memo != nullptr && memo->count < DRIBBLE_SITUATIONS) {
        memo->reference[memo->count] = reference;
        memo->octant[memo->count++] = octant;
    }
    return octant;
}

bool Fits(COURT_ACTOR* actor, int32_t id, const DRIBBLE_CONTEXT* c, COURT_ACTOR* defender, float distance,
          OCTANT_MEMO* memo = nullptr)
{
    const DRIBBLE_SITUATION* s = PlayerMotionDribble_GetSituation(id);
    if (Rating06(actor) < s->leastRating) return false;
    // Without a defender octant 0 is used, and the caller's distance decides the outcome.
    const int32_t octant = defender != nullptr ? DefenderOctant(actor, defender, s->octantReference, memo) : 0;
    float greatest = s->bands[octant][1];
    const DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    // The situation already in force gets 1.5 ft more room, so a defender hovering at the limit
    // does not flip the choice back and forth. A band of 198.12 is entered at up to 198.12 but
    // kept up to 243.84. This works only while model->situation still holds the previous choice.
    if (model != nullptr && model->situation == id && greatest < kNone) greatest += kHysteresis;
    if (!(distance >= s->bands[octant][0] && distance <= greatest)) return false;
    // The distance to the basket gets no such margin: both ends are inclusive and the same for the
    // current situation as for a new one.
    return c->distToBasket >= s->leastDistance && c->distToBasket <= s->greatestDistance;
}

bool Busy(const DRIBBLE_MOVE_REQUEST* q) { return q->pending || q->running; }

}  // namespace

const DRIBBLE_SITUATION* PlayerMotionDribble_GetSituation(int32_t situation)
{
    // Unknown ids, including the "none" value, become the default row. The result is therefore not
    // null, and each row names a move set, which is why callers use both pointers unchecked.
    if (situation <= DRIBBLE_SITUATION_NONE || situation >= DRIBBLE_SITUATIONS) situation = DRIBBLE_SITUATION_DEFAULT;
    return &kSituations[situation];
}

const DRIBBLE_MOVE_SET* PlayerMotionDribble_GetMoveSet(int32_t situation)
{
    return PlayerMotionDribble_GetSituation(situation)->moveSet;
}

int32_t PlayerMotion_FitsSituation(COURT_ACTOR* actor, int32_t situation, DRIBBLE_CONTEXT* context, float defenderDistance)
{
    if (actor == nullptr || context == nullptr) return 0;
    // The distance comes from the caller while the octant comes from the defender found here, so
    // the distance should be measured to that same defender.
    return Fits(actor, situation, context, SituationDefender(actor), defenderDistance) ? 1 : 0;
}

int32_t PlayerMotion_ChooseSituation(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context)
{
    if (actor == nullptr || context == nullptr) return DRIBBLE_SITUATION_DEFAULT;
    COURT_ACTOR* d = SituationDefender(actor);
    const float distance = d != nullptr ? FloorDistance(actor, d) : kNone;
    // Each check is that of PlayerMotion_FitsSituation, whose defender is this one.
    OCTANT_MEMO octants;
    auto fits = [&](int32_t id) { return Fits(actor, id, context, d, distance, &octants); };
    // The special game types come first and do not reach the list below: if their own row does not
    // fit, the answer is the default.
    if (GameType_Is7Sub4Or5()) return fits(DRIBBLE_SITUATION_DUNK_CONTEST) ? DRIBBLE_SITUATION_DUNK_CONTEST : DRIBBLE_SITUATION_DEFAULT;
    if (InDrillChallenge())
        return fits(DRIBBLE_SITUATION_DRILL_CHALLENGE) ? DRIBBLE_SITUATION_DRILL_CHALLENGE : DRIBBLE_SITUATION_DEFAULT;
    if (Game_GetPhase() == PHASE_WARMUP) return fits(DRIBBLE_SITUATION_PHASE3) ? DRIBBLE_SITUATION_PHASE3 : DRIBBLE_SITUATION_DEFAULT;
    // The first fit wins, so the order of the ids is their priority. Example: at 600 cm from the
    // basket with a defender 150 cm away, rating 72 misses the row that asks for 75 and takes the
    // next one, which asks for 70.
    for (int32_t id = DRIBBLE_SITUATION_LIST1; id < DRIBBLE_SITUATION_DEFAULT; ++id)
        if (fits(id)) return id;
    return DRIBBLE_SITUATION_DEFAULT;
}

int32_t PlayerMotion_DribblerHandleLaunch(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context, int32_t launchRight, int32_t launchLeft)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    const DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    const DRIBBLE_CONTEXT* c = context;
    if (c == nullptr || r == nullptr || q == nullptr || model == nullptr) return 0;
    // Read before any change of state; the ankle test near the end needs the mode the launch came
    // from.
    const int32_t mode = r->state;
    // 1-2.
    const int32_t window = Degrees(kFacingWindow);
    const bool facing = Abs16(c->facingToBasket) <= window || Abs16(c->bodyToBasket) <= window;
    const ANM_CLIP* clip = PlayingClip(actor);
    // Three ways to count as slow: real speed up to 35 cm/s, a playing clip whose flag allows it,
    // or the released mode at any speed.
    const bool slow = c->speed <= kSlowSpeed || (clip != nullptr && (clip->flags & kClipHoldsStart) != 0) ||
                      mode == DRIBBLE_MODE_RELEASED;
    // 3-4.
    if (GameType_Is7Sub4Or5() || PlayerMotionDribble_GetMoveSet(model->situation)->launchSet == 0 || Busy(q)) return 0;
    if (!(c->stickMagnitude >= kLeastStick && c->stickMagnitude > kStickOn) || c->stoppedPlay ||
        (ControlFlags(actor) & kDriveBit) != 0)
        return 0;
    // 5. Near the basket only a sprint toward the ball's side launches.
    if (c->distToBasket <= kNearBasketFeet * 12.0f * 2.54f &&
        !(c->sprint && ((c->handB && launchLeft) || (c->handA && launchRight))))
        return 0;
    // 6-7.
    if (!slow || !(facing || mode == DRIBBLE_MODE_RELEASED)) return 0;
    int32_t kind = 0;
    // Without the turbo bit the launch is kind 0 whatever the direction. With it, a stick within
    // 110 degrees of the basket gives kind 1, and a wider angle falls back to kind 0.
    if ((ControlFlags(actor) & kTurboBit) != 0) kind = Abs16(c->stickToBasketAngle) <= Degrees(kStraightWindow) ? 1 : 0;
    // 8. Only a request that names a clip commits.
    if (!PlayerMotion_ChooseLaunchMove(actor, kind) || q->clip == nullptr) return 0;
    q->flags |= 1;
    q->variantList = 0;
    Mvs_EndDribble(actor, "PlayerMotion_DribblerHandleLaunch", 9597);
    // Facing and wanted heading receive the same angle, so no turn is left between the two when
    // the action starts.
    PlayerMotion_SetFacingHeading(actor, static_cast<ANGLE16>(c->facing));
    PlayerMotion_SetWantedHeading(actor, static_cast<ANGLE16>(c->facing));
    if (mode >= DRIBBLE_MODE_ANKLE_FIRST && mode <= DRIBBLE_MODE_ANKLE_LAST) q->handMode = 0;
    PlayerMotion_SetState(actor, DRIBBLE_MODE_ACTION, 1);
    return 1;
}

// Kind 0 is the plain launch, kind 1 the turbo launch toward the basket, kind 2 the gesture's
// second step. The context is refreshed here, so hand and angles are current even if the caller's
// checks used older ones.
int32_t PlayerMotion_ChooseLaunchMove(COURT_ACTOR* actor, int32_t kind)
{
    if (kind < 0 || kind > 2) return 0;
    DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    const DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    if (c == nullptr || r == nullptr || model == nullptr) return 0;
    COURT_ACTOR* front = PlayerMotion_FindOpponentInSector(actor, kAheadOfBasket, kDefenderFeet, kRefBasket);
    const int32_t basket = Actor_GetAngleToTargetBasket(actor);
    const int32_t stickOctant = OctantOf(RawAngle(r), basket);
    const int32_t rating = Rating06(actor);
    const bool window = true;  // the launch's facing window of 200 degrees holds every angle
    const int32_t set = PlayerMotionDribble_GetMoveSet(model->situation)->launchSet;
    const bool used = HasMoveFlag(actor, kDribbleLive);
    const int32_t controlAngle = actor->control != nullptr ? actor->control->desiredHeading : 0;
    // Compares the means of two ratings for each man. 75 against 50 is a difference of 25 and a
    // chance of 1; equal means give 0.2; 25 behind gives 0. A missing record counts as 0. Every
    // call draws from the global generator, so adding, dropping or moving a call shifts later
    // random results.
    auto beats = [&]() {
        PLAYER_GAME_RECORD* mine = Record(actor);
        PLAYER_GAME_RECORD* his = Record(front);
        const float attack = mine != nullptr ? (AI_GetRating06(mine) + AI_GetRating21(mine)) * 0.5f : 0.0f;
        const float defend = his != nullptr ? (AI_GetRating10(his) + AI_GetRating21(his)) * 0.5f : 0.0f;
        return Rand_GlobalNextFloat() < Math_InterpolateKeys(kBeatCurve, 3, attack - defend);
    };
    if (kind == 0) {
        if (set <= 0 || set > 4) return 0;
        const int32_t bodySector = Unsigned16(RawAngle(r) - Actor_GetBodyHeading(actor)) >> 13;
        // With both hands on the ball the stick picks one: at or to the negative side of the
        // basket direction hand B, otherwise hand A. This writes to the context, so later readers
        // see the chosen hand too.
        if (c->handB && c->handA) {
            const int32_t d = Signed16(RawAngle(r) - c->basketAngle);
            c->handB = d <= 0;
            c->handA = d > 0;
        }
        if (!used && !c->inFrontCourt && c->speed <= kStandStillSpeed && Abs16(c->bodyToBasket) >= Degrees(kStandStillHeading)) {
            PlayerMotionDribble_ChooseTableMove(2, actor, c->handB ? 47 : 48);
            return 1;
        }
        const int32_t column = window ? stickOctant : bodySector;
        if (c->handB && c->handA && column == 0) {
            c->handB = stickOctant >= 5 && stickOctant <= 7;
            c->handA = stickOctant >= 1 && stickOctant <= 3;
        }
        // Example: launch set 3 with the stick in octant 2 gives key 11 for hand B and 6 for the
        // other hand. Set 4 has keys in column 0 alone.
        PlayerMotionDribble_ChooseTableMove(2, actor, kLaunchKeys[set][column][c->handB ? 0 : 1]);
        return 1;
    }
    if (kind == 1) {
        const bool left = Signed16(controlAngle - c->basketAngle) < 0;
        // With a defender ahead the outcome is drawn, otherwise rating 80 decides. The draw comes
        // before the branch below, so it is spent even when that branch ignores the result.
        const bool beat = front != nullptr ? beats() : rating >= 80;
        if (!used || (c->handB && c->handA)) {
            PlayerMotionDribble_ChooseTableMove(3, actor, left ? 21 : 22);
            return 1;
        }
        // The key gives side and hand, and the table gives the outcome: left with hand B is key
        // 17, looked up in table 0 when the man is beaten and in table 1 when he is not.
        const int32_t key = left ? (c->handB ? 17 : 18) : (c->handB ? 20 : 19);
        PlayerMotionDribble_ChooseTableMove(beat ? 0 : 1, actor, key);
        return 1;
    }
    // Kind 2.
    if (!used) return 0;
    const int32_t d = Signed16(controlAngle - c->basketAngle);
    // The side test is shifted 20 degrees according to the hand. Hand B at +15 degrees still
    // counts as the negative side and gets key 17; at +30 it gets nothing. Hand A at -15 degrees
    // gets key 19; at -30 it gets nothing and the function returns 0.
    bool t = d < 0;
    if (c->handB) t = d <= Degrees(kSecondStepSide);
    if (c->handA) t = d < -Degrees(kSecondStepSide);
    if (front != nullptr) (void)beats();  // drawn and not used, so the generator stays in step
    int32_t key = 0;
    if (t && c->handB) key = 17;
    else if (!t && !c->handB) key = 19;
    else return 0;
    PlayerMotionDribble_ChooseTableMove(5, actor, key);
    return 1;
}
