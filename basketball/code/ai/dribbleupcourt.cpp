/*
 * Starts the three moves a ball handler can make while bringing the ball up the court: an
 * unhurried one, one under pressure from a defender, and a sprint. Each entry point refreshes the
 * dribble context, runs its tests, asks the table chooser for a row by key and lets Commit finish
 * the request and switch the player's state. They share one module record that holds the tuning
 * and a flag saying that an up-court move has been made. A return of 1 tells the caller that the
 * action took the frame, which does not always mean that a move began.
 */
#include "basketball/code/ai/dribbleupcourt.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/ai/drill.h"

using namespace dribble;

namespace {

constexpr DRIBBLE_UPCOURT_TUNING kShipped = {1, 1, 1, 75, 90, 8.0f, 60.0f, 80.0f, 90.0f, 5.0f, 0.77f, 35.0f, 70.0f};
constexpr uint32_t kAheadOfBasket = 0x38;  // sectors 3 to 5 about the basket direction
constexpr int32_t kRefBasket = 9;
constexpr float kVelocityLeast = 70.0f;  // cm/s
constexpr uint32_t kDrillNoUpCourt = 0x200000;

struct UPCOURT_MODULE {
    // One word for the whole module, not one per player. Commit sets it for all three moves, but
    // only the ambient move is held back by it, so a sprint or contained move also uses up the
    // trip's ambient one.
    int32_t flag;
    DRIBBLE_UPCOURT_TUNING tuning;
};
UPCOURT_MODULE g_upcourt = {0, kShipped};
// A reference into the live record, so values changed through PlayerMotionDribble_GetUpCourtTuning
// take effect at the next test.
const DRIBBLE_UPCOURT_TUNING& kTuning = g_upcourt.tuning;

bool DrillForbids() { return Drill_IsActive() && Drill_HasFlags(kDrillNoUpCourt); }
// Without the null test, a null actor would count as the holder whenever the holder is null too.
bool HoldsBall(const COURT_ACTOR* a) { return a != nullptr && Ball_GetHolderPlayer() == a; }
bool Busy(const DRIBBLE_MOVE_REQUEST* q) { return q->pending || q->running; }
bool Turbo(const COURT_ACTOR* a) { return (ControlFlags(a) & kTurboBit) != 0; }
int32_t Window(float degrees) { return Degrees(degrees); }

// The strongest contact the ball handler has with another player: the one he has touched on the
// most recent frames.
COURT_ACTOR* MainContactOpponent(COURT_ACTOR* actor)
{
    COURT_ACTOR* best = nullptr;
    // Starting at 0 with a strict comparison means that players with no contact frames are never
    // picked, and a tie keeps the one found first. The actor's own side is walked first, so the
    // result can be a teammate; the caller has to check the team.
    int32_t most = 0;
    if (actor->team == nullptr) return nullptr;
    const TEAM_AI_RECORD* sides[2] = {actor->team, actor->team->opponent};
    for (const TEAM_AI_RECORD* side : sides) {
        for (COURT_ACTOR* o = side != nullptr ? side->onCourt : nullptr; o != nullptr; o = Actor_NextSameSide(o)) {
            if (o == actor) continue;
            const int32_t n = Contact_CountFramesWith(actor, o);
            if (n > most) {
                most = n;
                best = o;
            }
        }
    }
    return best;
}

// The last steps of every up-court move: flags, the up-court flag, the dribble ended, headings
// and the mode.
void Commit(COURT_ACTOR* actor, const DRIBBLE_CONTEXT* c, DRIBBLE_MOVE_REQUEST* q, uint32_t flags, const char* label,
            int32_t line, int32_t mode)
{
    // Runs only after the chooser has filled the request. Flags are added to those already there,
    // while startAtToken and variantList are overwritten.
    q->flags |= flags;
    g_upcourt.flag = 1;
    q->startAtToken = 1;
    q->variantList = 0;
    Mvs_EndDribble(actor, label, line);
    // Facing and wanted heading both take the context's facing, so the move sets off the way he
    // already faces and not toward the stick.
    PlayerMotion_SetFacingHeading(actor, static_cast<ANGLE16>(c->facing));
    PlayerMotion_SetWantedHeading(actor, static_cast<ANGLE16>(c->facing));
    PlayerMotion_SetState(actor, mode, 1);
}

}  // namespace

DRIBBLE_UPCOURT_TUNING* PlayerMotionDribble_GetUpCourtTuning() { return &g_upcourt.tuning; }
int32_t PlayerMotionDribble_GetUpCourtFlag() { return g_upcourt.flag; }
// Overwrites the record in place, so a tuning pointer handed out earlier stays valid but sees its
// edits undone.
void PlayerMotionDribble_ResetUpCourt() { g_upcourt = UPCOURT_MODULE{0, kShipped}; }
float PlayerMotionDribble_DistToBasketCallback(COURT_ACTOR* actor) { return AI_GetDistToAttackBasket(actor); }

// Gives the eighth of a turn in which the other player lies, measured from the direction that
// reference selects. Only reference 0 uses feet. A null actor gives 0, which the contained move
// counts as neither side.
int32_t PlayerMotion_GetOpponentOctant(COURT_ACTOR* actor, COURT_ACTOR* other, int32_t reference, float feet)
{
    if (actor == nullptr || other == nullptr) return 0;
    VECTOR4 from{}, to{};
    Actor_GetPosition(actor, &from);
    Actor_GetPosition(other, &to);
    const DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(actor);
    int32_t base;
    switch (reference) {
    case 0: {
        base = Actor_GetAngleToTargetBasket(actor);
        const float back = feet * kFeet;
        // Adding 32768, half of the 65536-unit turn, points away from the basket, and the origin
        // slides back that way. With feet at 5, a defender 5 feet straight to the side reads as 45
        // degrees off the basket line instead of 90.
        const float radians = static_cast<float>(Unsigned16(base + 32768)) * (6.28318530717958647692f / 65536.0f);
        from.x += back * std::sin(radians);
        from.z += back * std::cos(radians);
        break;
    }
    case 1: {
        const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
        base = r != nullptr ? AngleInUse(r) : 0;
        break;
    }
    case 3:
        // Below this speed the velocity is too small to give a steady heading, so the facing is
        // used instead.
        if (c != nullptr && c->speed >= kVelocityLeast) {
            base = Math_Atan2ToAngle(c->velocity.x, c->velocity.z);
            break;
        }
        [[fallthrough]];
    default: base = c != nullptr ? c->facing : Anm_GetActorFacing(actor); break;
    }
    const int32_t toOther = Math_Atan2ToAngle(to.x - from.x, to.z - from.z);
    return OctantOf(toOther, base);
}

int32_t PlayerMotionDribbler_DoAmbientUpcourt(COURT_ACTOR* actor)
{
    // 1-2.
    if (!kTuning.ambientEnabled || !HoldsBall(actor) || DrillForbids()) return 0;
    DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    const DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    if (c == nullptr || r == nullptr || q == nullptr || model == nullptr) return 0;
    const int32_t rating = Rating06(actor);
    // 3. One trip up the back court, one ambient move (unless repeats are on).
    if (c->inFrontCourt) g_upcourt.flag = 0;
    else if (g_upcourt.flag && !kTuning.ambientRepeats) return 0;
    // 4. The offence by distance to its basket, nearest first.
    SCORED_ACTOR order[5] = {};
    // Without a team the count is 0, so the trailing test below fails and no move starts.
    const int32_t count = actor->team != nullptr ? AI_SortTeamPlayersBy(order, actor->team, PlayerMotionDribble_DistToBasketCallback) : 0;
    // 5-7.
    if (Busy(q)) return 0;
    if (!(c->stickMagnitude > kStickMid) || c->stoppedPlay || (ControlFlags(actor) & kDriveBit) != 0 || c->sprint) return 0;
    if (PlayerMotion_FindOpponentInSector(actor, kAheadOfBasket, kTuning.defenderFeet, kRefBasket) != nullptr) return 0;
    // 8. Only the two trailing players walk it up.
    bool trailing = false;
    // With five players this looks at order[3] and order[4], the two farthest from the basket.
    // With one player, i starts at -1 and the guard skips it.
    for (int32_t i = count - 2; i < count; ++i)
        if (i >= 0 && order[i].actor == actor) trailing = true;
    if (!trailing) return 0;
    // 9-11.
    if (rating < kTuning.leastRating || model->motionWord != 0 || c->inFrontCourt || r->stateTime > 0.0f) return 0;
    if (Abs16(c->stickToBasket) > Window(kTuning.stickToBasketDegrees)) return 0;
    // The draw comes after the other tests, so a random number is spent only when the move is
    // otherwise allowed.
    if (!Rand_Chance(kTuning.ambientChance)) return 0;
    // 12.
    if (PlayerMotionDribble_ChooseTableMove(DRIBBLE_SELECTOR_UPCOURT, actor, c->handB ? 59 : 60))
        Commit(actor, c, q, 3, "PlayerMotionDribbler_DoAmbientUpcourt", 10153, DRIBBLE_MODE_ACTION);
    // Returns 1 even if the chooser found no row and nothing was committed; the contained move
    // returns 0 in that case.
    return 1;
}

int32_t PlayerMotionDribbler_DoContainedUpCourt(COURT_ACTOR* actor)
{
    // 1-2.
    if (!kTuning.containedEnabled || !HoldsBall(actor) || DrillForbids()) return 0;
    DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    if (c == nullptr || q == nullptr) return 0;
    const int32_t rating = Rating06(actor);
    if (Busy(q) || c->stickMagnitude < kStickHigh) return 0;
    // 3. The defender who picks him up: ahead, or with turbo the one he is in contact with.
    const bool turbo = Turbo(actor);
    COURT_ACTOR* opponent = PlayerMotion_FindOpponentInSector(actor, kAheadOfBasket, kTuning.defenderFeet, kRefBasket);
    if (opponent == nullptr) {
        if (!turbo) return 0;
        opponent = MainContactOpponent(actor);
        // Refuses a teammate, whom the contact search can return.
        if (opponent == nullptr || opponent->team == actor->team) return 0;
    }
    // 4.
    if (rating < kTuning.leastRating || c->inFrontCourt) return 0;
    if (Abs16(c->stickToBasket) > Window(kTuning.containedStickToBasketDegrees)) return 0;
    // 5-6. Without turbo, shield on the ball's side; with it, only a defender on the wrong side.
    int32_t key = 0;
    if (!turbo) {
        // The hand holding the ball picks between the two shielding rows, 61 and 62, which later
        // select the protect mode.
        key = c->handB ? 61 : 62;
    } else if (Abs16(c->bodyToBasket) <= Window(kTuning.containedBodyToBasketDegrees)) {
        const int32_t o = PlayerMotion_GetOpponentOctant(actor, opponent, 0, kTuning.probeFeet);
        // With the ball in hand B, a defender in octant 2 leaves the key at 0, while one in octant
        // 6 gives 69. The other hand mirrors this with octants 5 to 7 and key 70. Key 0 still goes
        // to the chooser.
        if (c->handB) key = o >= 1 && o <= 3 ? 0 : 69;
        else key = o >= 5 && o <= 7 ? 0 : 70;
    }
    // 7.
    if (!PlayerMotionDribble_ChooseTableMove(DRIBBLE_SELECTOR_UPCOURT, actor, key)) return 0;
    const bool shield = key == 61 || key == 62;
    Commit(actor, c, q, turbo ? 1u : 3u, "PlayerMotionDribbler_DoContainedUpCourt", 10272,
           shield ? DRIBBLE_MODE_PROTECT : DRIBBLE_MODE_ACTION);
    return 1;
}

int32_t PlayerMotionDribbler_DoAllOutSprint(COURT_ACTOR* actor)
{
    // 1-2.
    if (DrillForbids() || !HoldsBall(actor)) return 0;
    DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    if (c == nullptr || r == nullptr || q == nullptr) return 0;
    const int32_t mode = r->state;
    if (mode == 5 || mode == 7 || mode == 9 || mode == 12 || mode == 13) return 0;
    if (Rating06(actor) < kTuning.leastSprintRating) return 0;
    // Turbo, a hard-pushed stick and a stick heading near the basket line must all hold in the
    // same frame.
    if (Abs16(c->stickToBasket) > Window(kTuning.stickToBasketDegrees) || !Turbo(actor) || c->stickMagnitude < kStickHigh)
        return 0;
    // 3-4. From here the action holds the frame. He must lead his own side up the court.
    SCORED_ACTOR order[5] = {};
    const int32_t count = actor->team != nullptr ? AI_SortTeamPlayersBy(order, actor->team, PlayerMotionDribble_DistToBasketCallback) : 0;
    // Either of the two players nearest the basket counts as leading. The count tests keep
    // unfilled entries of the array out of the comparison.
    const bool leads = (count > 0 && order[0].actor == actor) || (count > 1 && order[1].actor == actor);
    // Converts feet to centimetres: 10 feet would be 304.8. Distance limits the sprint here, where
    // the other two moves test for the front court.
    if (!leads || !(c->distToBasket > kTuning.sprintLeastFeet * 12.0f * 2.54f) ||
        Abs16(c->bodyToBasket) > Window(kTuning.sprintBodyToBasketDegrees))
        return 1;
    // 5.
    if (PlayerMotionDribble_ChooseTableMove(DRIBBLE_SELECTOR_UPCOURT, actor, c->handB ? 63 : 64))
        Commit(actor, c, q, 1, "PlayerMotionDribbler_DoAllOutSprint", 10024, DRIBBLE_MODE_ACTION);
    return 1;
}
