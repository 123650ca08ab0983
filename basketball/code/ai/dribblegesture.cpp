/*
 * Turns two stick actions, a completed swing and the letting go of a pushed stick, into dribble
 * moves. Both functions first test whether a new move may start, then derive a key from octants,
 * ball hand, sprint and rating, and pass it to a chooser. Request flags and the mode change follow
 * a successful choice, so a refused choice leaves the mode alone. The gesture page and the release
 * set come from the move set of model->situation, which both read and neither writes. A return of
 * 0 can still have side effects: the stored flick may be cleared or the request's clip reset.
 */
#include "basketball/code/ai/dribblegesture.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblegait.h"
#include "basketball/code/ai/dribblelaunch.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "basketball/code/ai/dribblestyle.h"
#include "basketball/code/ai/dribblemodel.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/gameplayer.h"

using namespace dribble;

namespace {

// Tuning.
constexpr float kLeastSpeedWithoutSprint = 150.0f;  // cm/s
constexpr float kLeastBasketFeet = 5.0f;
constexpr float kLeastSpeed = 85.0f;
constexpr float kDefenderFeet = 10.0f;
constexpr float kSecondStepSwing = 90.0f;  // degrees
constexpr float kReleaseStickOn = 0.4166667f;  // s
constexpr float kReleaseStickOff = 0.05f;
constexpr float kReleaseDrop = 0.251f;
// Inclusive from below, while kMarkerRating is inclusive from above: a rating of exactly 73 may
// take the second step and also has its marker keys turned into plain moves.
constexpr int32_t kSecondStepRating = 73;
constexpr int32_t kMarkerRating = 73;  // at or below it the marker keys turn into plain moves
constexpr uint32_t kAheadOfBasket = 0x38;
constexpr int32_t kRefBasket = 9;

// [page][start octant][swing] {hand B, other hand}; keys 103 to 106 are markers.
constexpr int16_t kGestureKeys[5][8][8][2] = {
    {},  // page 0: no gesture moves
    {
        {{0, 0}, {0, 0}, {0, 0}, {104, 103}, {104, 103}, {104, 103}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 103}, {0, 62}, {0, 103}, {0, 103}, {0, 106}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 103}, {0, 103}, {0, 103}, {0, 103}, {0, 106}},
        {{0, 0}, {0, 0}, {0, 44}, {0, 62}, {0, 103}, {0, 103}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 62}, {0, 103}, {104, 103}, {104, 0}, {61, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {104, 0}, {104, 0}, {61, 0}, {43, 0}, {0, 0}},
        {{0, 0}, {105, 0}, {104, 0}, {104, 0}, {104, 0}, {104, 0}, {104, 0}, {0, 0}},
        {{0, 0}, {105, 0}, {104, 0}, {104, 0}, {61, 0}, {104, 0}, {0, 0}, {0, 0}},
    },
    {
        {{0, 0}, {0, 0}, {50, 0}, {52, 51}, {52, 51}, {52, 51}, {0, 49}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 70}, {52, 51}, {0, 51}, {0, 59}, {0, 23}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 70}, {0, 59}, {0, 59}, {0, 23}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {57, 0}, {65, 0}, {0, 8}},
        {{0, 0}, {7, 0}, {57, 66}, {57, 66}, {0, 0}, {65, 58}, {65, 58}, {0, 8}},
        {{0, 0}, {7, 0}, {0, 66}, {57, 58}, {53, 0}, {53, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {20, 0}, {60, 0}, {60, 0}, {69, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {20, 0}, {60, 0}, {52, 0}, {0, 0}, {69, 0}, {0, 0}},
    },
    {
        {{0, 0}, {0, 0}, {20, 0}, {52, 51}, {52, 51}, {52, 51}, {0, 23}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {52, 51}, {0, 71}, {0, 71}, {0, 23}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 71}, {0, 71}, {0, 71}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 71}, {0, 71}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 71}, {0, 0}, {47, 0}, {47, 48}, {0, 48}, {0, 0}, {72, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {52, 0}, {72, 0}, {72, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {72, 0}, {72, 0}, {72, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {20, 0}, {72, 0}, {72, 0}, {52, 51}, {0, 0}, {0, 0}},
    },
    {
        {{0, 0}, {0, 0}, {15, 0}, {17, 26}, {25, 26}, {25, 18}, {0, 16}, {0, 0}},
        {{0, 0}, {0, 0}, {20, 0}, {0, 26}, {0, 4}, {25, 23}, {0, 22}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 42}, {0, 42}, {0, 23}, {0, 2}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 37}, {0, 24}, {0, 6}, {0, 14}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 37}, {7, 37}, {9, 37}, {11, 12}, {38, 10}, {38, 8}, {38, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {13, 0}, {5, 0}, {19, 0}, {38, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {1, 0}, {20, 0}, {41, 0}, {41, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {21, 0}, {20, 0}, {3, 26}, {25, 26}, {0, 23}, {0, 0}},
    },
};

// Release set 1 by body sector: {hand B, other hand}.
constexpr int32_t kReleaseKeys[8][2] = {{13, 14}, {27, 0}, {27, 0}, {27, 0}, {15, 16}, {0, 28}, {0, 28}, {0, 28}};

bool InAnkleFamily(int32_t mode) { return mode >= DRIBBLE_MODE_ANKLE_FIRST && mode <= DRIBBLE_MODE_ANKLE_LAST; }

}  // namespace

int32_t PlayerMotionDribble_GetGestureKey(int32_t page, int32_t startOctant, int32_t flickOctant, int32_t handB)
{
    // Out-of-range input gives 0, the same value as an empty cell, so callers need one test for
    // "no move". Example: page 4, start 4, swing 4 holds {11, 12}, giving 11 with the ball in hand
    // B and 12 otherwise.
    if (page < 0 || page > 4 || startOctant < 0 || startOctant > 7 || flickOctant < 0 || flickOctant > 7) return 0;
    return kGestureKeys[page][startOctant][flickOctant][handB ? 0 : 1];
}

int32_t PlayerMotionDribbler_DoStickGesture(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(actor);
    const DRIBBLE_CONTEXT* c = context;
    if (c == nullptr || r == nullptr || q == nullptr || model == nullptr || g == nullptr) return 0;
    const int32_t mode = r->state;
    // 1-4.
    const bool pressedNow = c->sprint && !c->previousSprint;
    // pressedNow and held exclude each other: the first is true on the update where sprint goes
    // on, the second from the next one. Steps 8, 9 and 11 need held, so a fresh press goes past
    // them to the table with the situation's own page.
    const bool held = c->sprint && c->previousSprint;
    const bool computer = Computer(actor);
    if (q->pending) return 0;
    // Bit 0x10 is set below for a gesture made just as sprint was pressed. While such a move runs
    // no other gesture replaces it, except in the ankle modes, where commitTime decides instead.
    if (q->running && (q->flags & 0x10) != 0 && !InAnkleFamily(mode)) return 0;
    if (!(c->speed > kLeastSpeedWithoutSprint) && !c->sprint) return 0;
    if (q->running && InAnkleFamily(mode) && q->commitTime > PlayingTime(actor)) return 0;
    // 5. A swing that stays inside the running turn move's window is part of that move.
    const bool complete = g->state == 2;
    if (mode == DRIBBLE_MODE_TURN && complete &&
        InSpan(RawAngle(r), q->referenceAngle - Degrees(q->windowLeft), q->referenceAngle + Degrees(q->windowRight)))
        return 0;
    // 6-7.
    const DRIBBLE_MOVE_SET* set = PlayerMotionDribble_GetMoveSet(model->situation);
    // State 2 is a finished swing. Situations with gesture kind 0 stop here, so page 0 of the
    // table is not looked up from this function.
    if (set->gestureKind == 0 || !complete) return 0;
    // With sprint on, the 150 cm/s test above is skipped, so this lower limit of 85 is the one
    // that counts. A swing at 100 cm/s therefore works with sprint and is refused without it.
    if (c->distToBasket < kLeastBasketFeet * kFeet || c->speed < kLeastSpeed) return 0;
    const int32_t swing = Signed16(g->flickAngle);
    const int32_t start = g->startOctant & 7;
    const int32_t flick = g->flickOctant & 7;
    // 8. A sprinting half-turn from the front starts the signature stand move.
    if (held && flick >= 3 && flick <= 5 && (start == 0 || start == 1 || start == 7)) {
        PlayerMotionDribble_StartSignatureMove(actor);
        return 1;
    }
    // 9. A sprinting big swing toward the ball's side is an action-code move.
    if (held && std::abs(swing) > 8192 && !(start >= 3 && start <= 5)) {
        int32_t code = 0;
        if (c->handB && swing > 0) code = c->driveRequest ? 43 : 42;
        else if (c->handA && swing < 0) code = c->driveRequest ? 43 : 44;
        if (code != 0) {
            model->actionCode = code;
            PlayerMotionDribbler_DoAnkleBreaker(actor);
            return 1;
        }
    }
    // 10. The second step of a launch.
    const int32_t rating = Rating06(actor);
    // Sprint without pressedNow means sprint was already held. With the ball in one hand, step 9
    // has already taken swings this large unless they start in octants 3 to 5, so those are the
    // ones that get this far. A failed launch choice goes on to the table lookup.
    if (!(c->handB && swing < 0) && !(c->handA && swing > 0) && std::abs(swing) >= Degrees(kSecondStepSwing) && !pressedNow &&
        !(c->handB && c->handA) && c->sprint && rating >= kSecondStepRating &&
        (g->seenRawOctant == 0 || g->seenRawOctant == 1 || g->seenRawOctant == 7)) {
        // Only a chosen row with a clip is a move: a row-less choice leaves the mode alone.
        if (PlayerMotion_ChooseLaunchMove(actor, 2) && q->clip != nullptr) {
            q->flags |= 1;
            PlayerMotion_SetState(actor, DRIBBLE_MODE_TURN, 1);
            return 1;
        }
    }
    // 11-12.
    int32_t page = set->gestureKind;
    // A held sprint moves a human-controlled actor to page 1, where most of the marker keys stand,
    // if an opponent is within 10 ft in the given sectors or the context has inFrontCourt set.
    // Computer actors keep the page of their situation.
    if (held && !computer &&
        (PlayerMotion_FindOpponentInSector(actor, kAheadOfBasket, kDefenderFeet, kRefBasket) != nullptr || c->inFrontCourt))
        page = 1;
    int32_t key = PlayerMotionDribble_GetGestureKey(page, start, flick, c->handB);
    // 13-15.
    bool plain = false;
    // Example: page 1, start 0, swing 4 with hand B gives 104. At rating 70 it becomes 61 and
    // skips the checks below; at rating 80 it goes to the chooser as 104. Markers 105 and 106 have
    // no plain form, so at low ratings they drop the flick.
    if (rating <= kMarkerRating) {
        if (key == 103 || key == 104) {
            key = key == 103 ? 62 : 61;
            plain = true;
        } else if (key == 105 || key == 106) {
            PlayerMotionDribble_ClearFlick(actor);
            return 0;
        }
    }
    if (!plain) {
        // Keys 49 and 50 stay only when wide is set and sprint is off; otherwise 5 or 6 replaces
        // them according to the hand.
        if ((key == 49 || key == 50) && (!c->wide || c->sprint)) key = c->handB ? 5 : 6;
        if (key == 0) {
            PlayerMotionDribble_ClearFlick(actor);
            return 0;
        }
    }
    // 16-18.
    if (!PlayerMotionDribble_ChooseDribbleMove(actor, key)) return 0;
    q->flags |= pressedNow ? 0x10u : 0x1u;
    int32_t next = DRIBBLE_MODE_TURN;
    if (key >= 75 && key <= 78) next = 7;
    else if (key == 85 || key == 86) next = 6;
    PlayerMotion_SetState(actor, next, 1);
    return 1;
}

int32_t PlayerMotionDribbler_DoStickReleaseMove(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    const DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    const DRIBBLE_CONTEXT* c = context;
    if (c == nullptr || r == nullptr || q == nullptr || model == nullptr) return 0;
    // 1-4. A stick pushed long enough, then let go long enough and far enough.
    if (RawStick(r) > kStickOn && StickInUse(r) > kStickOn) return 0;
    if (r->state == DRIBBLE_MODE_STYLE) return 0;
    if (r->driveOnTime < kReleaseStickOn || r->stickReleasedTime < kReleaseStickOff) return 0;
    // The raw stick must lie more than 0.251 below the value in use. Raw 0.2 against 0.9 in use
    // gives -0.7 and passes; raw 0.2 against 0.4 gives -0.2 and does not.
    const float drop = RawStick(r) - StickInUse(r);
    if (!(drop < 0.0f) || !(-drop > kReleaseDrop)) return 0;
    // 5-7.
    const int32_t releaseSet = PlayerMotionDribble_GetMoveSet(model->situation)->releaseSet;
    if (releaseSet == 0 || q->pending) return 0;
    const int32_t basket = Actor_GetAngleToTargetBasket(actor);
    const int32_t body = Actor_GetBodyHeading(actor);
    const int32_t stickOctant = OctantOf(RawAngle(r), basket);
    const int32_t bodyOctant = OctantOf(body, basket);
    int32_t kind = 0;
    // Kind stays 0 when the raw stick is still at or above kStickOn, and that ends in a refusal
    // below. Kind 2 needs both the stick and the body turned well away from the basket; the
    // remaining releases are kind 1.
    if (RawStick(r) < kStickOn) kind = stickOctant >= 3 && stickOctant <= 5 && bodyOctant >= 2 && bodyOctant <= 6 ? 2 : 1;
    // 8-12.
    q->clip = nullptr;
    int32_t key = 0;
    if (kind == 2) {
        key = c->handB ? 15 : 16;
    } else if (kind == 1 && releaseSet == 2) {
        const GAIT_SET* gait = PlayerMotion_GetGaitSet(model->styleEntry[1]);
        if (gait == nullptr) return 0;
        // The loop runs on without a break, so the last of the first four entries whose threshold
        // was reached wins. With thresholds 0, 0.4, 0.6 and 0.9, a previous magnitude of 0.7 picks
        // entry 2. The fifth entry is not considered.
        int32_t entry = -1;
        for (int32_t i = 0; i < 4; ++i)
            if (!(gait->entries[i].threshold > r->previousDriveMagnitude)) entry = i;
        if (entry >= 0) key = c->handB ? gait->entries[entry].releaseKeyB : gait->entries[entry].releaseKeyA;
    } else if (kind == 1) {
        if (c->sprint) {
            key = c->handB ? 29 : 30;
        } else {
            // The sectors start at the difference itself and are not centred on it: sector 0 is 0
            // to 45 degrees. A difference of 100 degrees is 18204, sector 2, so hand B gets 27 and
            // the other hand 0, which means no move. At -10 degrees the sector is 7 and the hands
            // swap roles.
            const int32_t sector = Unsigned16(c->basketAngle - body) >> 13;
            key = kReleaseKeys[sector][c->handB ? 0 : 1];
        }
    }
    if (kind == 0 || key == 0) return 0;
    // 13-14.
    if (!PlayerMotionDribble_ChooseTableMove(2, actor, key)) return 0;
    // Bit 0 is cleared here, while launches and gestures without a fresh sprint press set it; the
    // request may still carry it from such a move.
    q->flags &= ~1u;
    PlayerMotion_SetState(actor, DRIBBLE_MODE_STYLE, 1);
    return 1;
}
