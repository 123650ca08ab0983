/*
 * Carries an actor's dribble request from asked for, to playing, to finished. The update lets the
 * dribbler's actions ask for a move, then starts its clip by turning pending into running, or
 * plays a gait from a constant table when no move runs. The run step works on a request that is
 * running and no longer pending: it tests cancels and the end first, then turns the body. Both
 * share the motion slot, the request and the gesture state. A separate check charges a pressure
 * value per opponent slot during contact and tries a reaction once a threshold is reached.
 */
#include "basketball/code/ai/dribblemodel.h"
#include "basketball/code/ai/takecharge.h"

#include <array>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/bump.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbleframe.h"
#include "basketball/code/ai/dribblegait.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/dribblelaunch.h"
#include "basketball/code/ai/dribblestyle.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "basketball/code/ai/dribblegesture.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gametimer.h"
#include "core/maths.h"

using namespace dribble;

namespace {

// ---- The speed bands: one band a situation, every octant in its gait list ----
constexpr int32_t kGaitNumbers[DRIBBLE_SITUATIONS][8] = {
    {1, 1, 1, 1, 2, 1, 1, 1},          // none: as the default
    {3, 20, 20, 16, 18, 17, 19, 19},   // list 1
    {3, 14, 14, 16, 18, 17, 15, 15},   // list 2
    {5, 6, 7, 8, 9, 10, 11, 12},       // list 3
    {0, 0, 4, 4, 2, 4, 4, 0},          // list 4
    {1, 1, 1, 1, 2, 1, 1, 1},          // default (list 5)
    {21, 22, 23, 24, 25, 26, 27, 28},  // dunk contest
    {0, 0, 0, 0, 0, 0, 0, 0},          // drill challenge
    {29, 29, 4, 4, 2, 4, 4, 29},       // game phase 3
};

constexpr std::array<DRIBBLE_SPEED_BAND, DRIBBLE_SITUATIONS> BuildBands()
{
    std::array<DRIBBLE_SPEED_BAND, DRIBBLE_SITUATIONS> t{};
    for (int32_t s = 0; s < DRIBBLE_SITUATIONS; ++s) {
        // Kind 1 over 0 to 1 accepts every clamped speed with either sprint input, so with this
        // table the band choice comes out as index 0. Gait keys sit at their octant's index:
        // situation 1 in octant 4 gives gait set 18.
        t[s] = DRIBBLE_SPEED_BAND{1, 0.0f, 1.0f, 0, {}, 8};
        for (int32_t o = 0; o < 8; ++o) t[s].gaits[o] = {o, kGaitNumbers[s][o]};
    }
    return t;
}
constexpr auto kBands = BuildBands();

constexpr float kTurnRates[3] = {35.0f, 240.0f, 300.0f};  // degrees a second
constexpr int32_t kTurnFromBasketSteering = 0;              // the shipped steering switch
constexpr float kHandWaitLimit = 1.0f / 6.0f;               // s in the mode
constexpr float kReleaseCancel = 1.0f / 12.0f;
constexpr float kCancelFeet = 9.0f;
constexpr const char* kModelName = "PlayerMotionDribble_UpdateDribbleModel";

// Defender pressure.
constexpr float kComputerThreshold = 0.5f;
constexpr float kHumanFar[5] = {0.5f, 0.45f, 0.4f, 0.4f, 0.4f};
constexpr float kHumanNear[5] = {0.4f, 0.3f, 0.25f, 0.25f, 0.25f};
constexpr float kNearBasket = 213.36f;
constexpr int32_t kStickToBasket = 18203;  // 100 degrees
constexpr int32_t kWideRule = 16385;       // 90 degrees
constexpr int32_t kNarrowRule = 9102;      // 50 degrees
constexpr uint32_t kReachKind = 0x2F;

bool AnkleMode(int32_t mode) { return mode >= DRIBBLE_MODE_ANKLE_FIRST && mode <= DRIBBLE_MODE_ANKLE_LAST; }


// The move state's bottom-of-bounce flags of the two hand bones (bone 4 hand 1, bone 8 hand 2).
bool HandAtBottom(const COURT_ACTOR* a, int32_t hand) { return a->moveState->footDown[hand == 1 ? 1 : 0] != 0; }

// A hand token of the clip passed since the last frame: the ball met the hand.
bool HandPlanted(const COURT_ACTOR* a, const ANM_CLIP* clip)
{
    // Looks back over the clip time played in this frame, after the previous time and up to the
    // current one. The open lower end keeps a token from counting in two successive frames. At
    // rate 1 and 60 frames a second, a clip time of 0.5 s covers tokens later than about 0.483 s.
    const ANM_CLIP_SLOT* s = PlayingSlot(a);
    if (clip == nullptr || s == nullptr || s->clip != clip || Anm_ClipIsAlias(clip)) return false;
    const float now = s->time;
    const float before = now - s->rate * FrameTime();
    for (const ANM_TOKEN* t = Anm_ClipTokens(clip); t != nullptr && t->type != ANM_TOKEN_END; ++t)
        if ((t->type == 20 || t->type == 21) && t->time > before && t->time <= now) return true;
    return false;
}

// Drops the request and sends the shadow back; the 1 it returns is what the run step passes on. It
// leaves standDribble as it was, while a natural end clears that flag and does not send the shadow
// home.
int32_t Cancel(DRIBBLE_MOVE_REQUEST* q)
{
    PlayerMotionDribble_ResetRequest(q);
    PlayerMotionDribble_ClearShadowDone();
    PlayerMotionDribble_SendShadowHome();
    return 1;
}

int32_t NaturalEnd(PLAYER_MOTION_STATE* r, DRIBBLE_MOVE_REQUEST* q)
{
    PlayerMotionDribble_ResetRequest(q);
    PlayerMotionDribble_ClearShadowDone();
    r->standDribble = 0;
    return 1;
}

bool SprintInput(const COURT_ACTOR* a) { return (ControlFlags(a) & (Computer(a) ? kSprintBit : kTurboBit)) != 0; }

}  // namespace

const DRIBBLE_SPEED_BAND* PlayerMotionDribble_GetBands(int32_t situation, int32_t* count)
{
    if (situation < 0 || situation >= DRIBBLE_SITUATIONS) situation = DRIBBLE_SITUATION_DEFAULT;
    if (count != nullptr) *count = 1;
    return &kBands[situation];
}

// A speed that is not finite counts as 0 and others are clamped to 0 to 1, so 1.3 is tested as 1.
// Both limits of a band are inclusive; a speed on a shared limit goes to the band listed first.
int32_t PlayerMotionDribble_ChooseBand(int32_t situation, float speedFraction, int32_t sprint)
{
    int32_t count = 0;
    const DRIBBLE_SPEED_BAND* bands = PlayerMotionDribble_GetBands(situation, &count);
    const float s = Math_ClampFloat(std::isfinite(speedFraction) ? speedFraction : 0.0f, 0.0f, 1.0f);
    for (int32_t i = 0; i < count; ++i) {
        const DRIBBLE_SPEED_BAND& b = bands[i];
        const bool input = b.kind == 1 || (b.sprintRequired != 0) == (sprint != 0);
        if (input && s >= b.least && s <= b.greatest) return i;
    }
    return -1;
}

void PlayerMotionDribble_ClearFlick(COURT_ACTOR* actor)
{
    if (STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(actor)) {
        g->state = 0;
        g->timer = 0.0f;
        g->zeroCount = 0;
    }
}

// The actions run before the request is examined, so a move asked for in this frame can also start
// in it. 1 comes back only from the signature exit; missing state and a wait for the ball hand
// both give 0.
int32_t PlayerMotionDribble_UpdateDribbleModel(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(actor);
    MOVE_STATE* ms = actor != nullptr ? actor->moveState : nullptr;
    if (r == nullptr || c == nullptr || q == nullptr || model == nullptr || g == nullptr || ms == nullptr) return 0;
    // 1. The situation, its speed band and the stick's octant about the basket.
    model->previousSituation = model->situation;
    model->situation = PlayerMotion_ChooseSituation(actor, c);
    model->speedBand = PlayerMotionDribble_ChooseBand(model->situation, ms->steering.speedFraction, SprintInput(actor));
    const int32_t octant = g->octant & 7;
    // 2. The actions in their order.
    if (PlayerMotionDribbler_DoAnkleBreaker(actor)) Mvs_ClearMoveRequestBits(actor);
    // The mode is read after the ankle breaker had its turn, so a change made there counts here.
    // The chain stops at the first action that reports success, so at most one of the three
    // succeeds in a frame.
    if (!AnkleMode(r->state) && (PlayerMotionDribbler_DoAmbientUpcourt(actor) || PlayerMotionDribbler_DoContainedUpCourt(actor) ||
                                 PlayerMotionDribbler_DoAllOutSprint(actor)))
        Mvs_ClearMoveRequestBits(actor);
    if (PlayerMotionDribbler_DoStickReleaseMove(actor, c)) Mvs_ClearMoveRequestBits(actor);
    // 3. A ball in both hands goes to the hand on the stick's side.
    if (r->stateTime == 0.0f && (ms->moveFlags & (kHandA | kHandB)) == (kHandA | kHandB))
        ms->moveFlags = (ms->moveFlags & ~(kHandA | kHandB)) | (octant >= 1 && octant <= 3 ? kHandA : kHandB);
    // 4-6. The stick gesture, the launch and the flick.
    if (PlayerMotionDribbler_DoStickGesture(actor, c)) {
        Mvs_ClearMoveRequestBits(actor);
        // The gesture may have replaced the current move. The signature move then has the actor,
        // so nothing below may start a clip or set a heading over it.
        if (ms->current == &MoveDesc_DribbleSignature) return 1;
    }
    if (!AnkleMode(r->state) &&
        PlayerMotion_DribblerHandleLaunch(actor, c, octant >= 5 && octant <= 7 ? 1 : 0, octant >= 1 && octant <= 3 ? 1 : 0))
        Mvs_ClearMoveRequestBits(actor);
    g->flickStarted = 0;
    if (PlayerMotionDribble_ChooseFlickMove(c, actor, octant)) {
        g->flickTimer = 0.0f;
        Mvs_ClearMoveRequestBits(actor);
    }
    if (g->flickStarted == 0) g->flickTimer = 0.0f;
    // 7. Dribbling from here on.
    Mvs_EndDribble(actor, kModelName, 12292);
    int32_t headingOffset = 0;
    // A request that names no clip has nothing to play: it counts as done.
    if (q->pending && q->clip == nullptr) PlayerMotionDribble_ResetRequest(q);
    if (q->pending) {
        // 8. The requested move's clip, once the ball meets the hand that takes it.
        bool wait = true;
        if (q->handMode != 0) {
            const ANM_CLIP* playing = PlayingClip(actor);
            const float left = playing != nullptr ? playing->duration - PlayingTime(actor) : 0.0f;
            const float margin = PlayerMotionDribble_GetTuning()->handSyncMargin;
            wait = ms->timeInMove > margin && (PlayingLoops(actor) || left > margin);
        }
        if (r->scriptFlag == 1 || g->flickStarted == 1) wait = false;
        // True until the hand the move starts with shows its bottom-of-bounce flag. Hand modes
        // other than 1 and 2 leave it false, so they start at once.
        const bool handUp = (q->handMode == 1 && !HandAtBottom(actor, 1)) || (q->handMode == 2 && !HandAtBottom(actor, 2));
        // Returning here keeps the request pending, so the next frame tests it again; the stand
        // flag and wanted heading stay as they were. The limit counts time in the mode, not time
        // since the request: in a mode older than a sixth of a second the move starts without a
        // wait.
        if (q->handMode != 0 && wait && r->scriptFlag == 0 && handUp && r->stateTime < kHandWaitLimit) return 0;
        Anm_StopPlayerChannels(actor);
        if ((q->flags & (DRIBBLE_ROW_FROM_BASKET | DRIBBLE_ROW_FROM_STICK)) != 0)
            Anm_PlayActorAnim(actor, q->clip, q->startTime, 0.0f, q->speed, q->playHeading, 1, 0);
        else
            Anm_PlayActorAnimTurned(actor, q->clip, q->startTime, q->speed, 0);
        // A hand mode of 3 ends up as hand 2 here, whereas the stand dribble resolves it by
        // geometry.
        if (q->handMode != 0) PlayerMotionDribble_SetBallHand(q->handMode == 1 ? 1 : 2, actor);
        q->elapsed = 0.0f;
        if (q->handMode == 0) {
            if (BALL_HAND_STATE* h = PlayerMotionDribble_GetBallHand(actor)) h->active = 0;
        }
        q->pending = 0;
        q->running = 1;
    } else {
        // 9. The gait of the band's octant entry while no move runs.
        int32_t count = 0;
        const DRIBBLE_SPEED_BAND* bands = PlayerMotionDribble_GetBands(model->situation, &count);
        const DRIBBLE_SPEED_BAND& band = bands[model->speedBand >= 0 && model->speedBand < count ? model->speedBand : 0];
        // The entry is refreshed even while a move runs, so the gait after it fits the present
        // stick. If no key holds the octant, the entry of an earlier frame stays.
        for (int32_t i = 0; i < band.gaitCount; ++i) {
            if (band.gaits[i].octant != octant) continue;
            model->styleEntry[0] = band.gaits[i].octant;
            model->styleEntry[1] = band.gaits[i].gaitSet;
            break;
        }
        if (!q->running) {
            PlayerMotionDribble_SetRequestState(actor, 0);
            if (const GAIT_SET* set = PlayerMotion_GetGaitSet(model->styleEntry[1])) {
                // Entry 4 serves a sprint and entry 1 the rest. The same offset goes to the gait
                // and to the wanted heading at the end, so the two agree; while a move runs it
                // stays 0.
                headingOffset = PlayerMotionDribble_GetStyleTurn(&set->entries[c->sprint ? 4 : 1], c->handB ? 0 : 1);
                PlayerMotion_PlayDribbleGait(actor, set, c->sprint, 1, GAIT_ENTRIES, headingOffset);
            }
        }
    }
    // 10. The stand-dribble flag and where he heads.
    r->standDribble = q->running;
    if (StickInUse(r) >= kStickOn) {
        const int32_t stick = r->holdFlag == 1 ? r->previousDriveDirection : AngleInUse(r);
        PlayerMotion_SetWantedHeading(actor, static_cast<ANGLE16>(Unsigned16(headingOffset + stick)));
    }
    return 0;
}

int32_t PlayerMotionDribble_RunDribbleMove(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    MOVE_STATE* ms = actor != nullptr ? actor->moveState : nullptr;
    if (r == nullptr || q == nullptr || ms == nullptr) return 0;
    // 1-2.
    if (q->pending || !q->running) return 0;
    const float time = PlayingTime(actor);
    const uint32_t flags = q->flags;
    // While this holds, the release and window cancels are skipped and the stick is not taken as
    // the turn target. A row with the until-commit flag and a commit time of 0.4 s has it at 0.39
    // s and loses it at 0.4 s.
    const bool canEnd = (flags & DRIBBLE_ROW_MAY_END_EARLY) != 0 || ((flags & DRIBBLE_ROW_EARLY_UNTIL_COMMIT) != 0 && time < q->commitTime);
    const bool holdTurn = (flags & DRIBBLE_ROW_FROM_BASKET) != 0 && kTurnFromBasketSteering == 0;
    // 3. Outside the player-motion move the stick words come from the control and the move state.
    if (ms->current != &MoveDesc_Locomotion && actor->control != nullptr) {
        r->stickMagnitude = actor->control->desiredSpeed;
        r->stickAngle = Unsigned16(actor->control->desiredHeading);
        r->driveMagnitude = ms->steering.speedFraction;
        r->driveDirection = Unsigned16(ms->steering.heading);
    }
    // 4. An opponent ahead on the ball's side.
    if ((flags & DRIBBLE_ROW_OPPONENT_CANCELS) != 0) {
        PlayerMotion_UpdateDribbleContext(actor);
        const uint32_t sectors = HasMoveFlag(actor, kHandB) ? 0xF0u : 0x1Eu;
        if (PlayerMotion_FindOpponentInSector(actor, sectors, kCancelFeet, 4) != nullptr) return Cancel(q);
    }
    // 5-6. The stick window and the release.
    const bool inWindow = RawStick(r) < kStickOn ||
                          InSpan(RawAngle(r), q->referenceAngle - Degrees(q->windowLeft), q->referenceAngle + Degrees(q->windowRight));
    // A stick at rest counts as inside the window. With a reference of 90 degrees, 30 to the left
    // and 45 to the right, the span is 60 to 135 degrees and a stick at 140 cancels.
    if (!canEnd && (flags & DRIBBLE_ROW_KEEP_RUNNING) == 0) {
        if ((flags & DRIBBLE_ROW_RELEASE_CANCELS) != 0 && RawStick(r) < kStickOn && r->driveOffTime > kReleaseCancel)
            return Cancel(q);
        if (!inWindow) {
            // The request is reset before the gesture is read again, since a reset afterwards
            // would wipe a new one. Outside the turn mode, the stick that broke this move can thus
            // ask for the next in the same frame.
            Cancel(q);
            STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(actor);
            if (g != nullptr) {
                g->state = 1;
                g->timer = PlayerMotionDribble_GetTuning()->flickRearm;
            }
            if (r->state != DRIBBLE_MODE_TURN) {
                PlayerMotionDribble_UpdateStickGesture(actor);
                PlayerMotionDribbler_DoStickGesture(actor, PlayerMotion_UpdateDribbleContext(actor));
            }
            return 1;
        }
    }
    // 7. Past the commit time the stick may cancel the move.
    const bool committed = time >= q->commitTime;
    if (committed) {
        q->pastCommit = 1;
        struct STICK_CANCEL {
            uint32_t flag, sectors;
        };
        // The masks are sector bits: 0xE0 is 5 to 7, 0x0E is 1 to 3, 0x10 is 4 and 0x01 is 0. A
        // row with all four flags covers the eight sectors.
        static constexpr STICK_CANCEL kCancels[] = {
            {0x400u, 0xE0u}, {0x800u, 0x0Eu}, {0x1000u, 0x10u}, {0x2000u, 0x01u}};
        for (const STICK_CANCEL& k : kCancels)
            if ((flags & k.flag) != 0 && PlayerMotion_IsStickInSector(actor, static_cast<int32_t>(k.sectors), 9, 0))
                return Cancel(q);
    }
    // 8. Whether the move goes on.
    const uint32_t block = (ControlFlags(actor) & kTurboBit) != 0 ? DRIBBLE_ROW_END_WITH_TURBO : DRIBBLE_ROW_END_WITHOUT_TURBO;
    const ANM_CLIP* playing = PlayingClip(actor);
    if (playing != q->clip) return Cancel(q);
    // A looping clip has no end by time, so it goes on until a cancel or a turbo flag stops it. A
    // row that ends without turbo stops in the first frame the turbo bit is clear.
    if (!(PlayingLoops(actor) || time < q->endTime) || (flags & block) != 0) return NaturalEnd(r, q);
    // 9. Steering toward the target.
    const int32_t facing = Anm_GetActorFacing(actor);
    const int32_t rootLeft =
        q->clip != nullptr ? Signed16(Anm_GetClipRootAngle(q->clip, q->endTime) - Anm_GetClipRootAngle(q->clip, time)) : 0;
    int32_t target;
    if (q->turnToBasket) target = Actor_GetAngleToTargetBasket(actor);
    else if (!canEnd && RawStick(r) > kStickOn) target = RawAngle(r);
    else target = facing + rootLeft;
    // What is still missing once the clip has made its own turn. Facing 0 with a target of 90
    // degrees, 60 still in the clip and turnDegrees 0 leaves 30 degrees, or 5461 units.
    const int32_t owed = Signed16(target - facing - rootLeft - Degrees(static_cast<float>(q->turnDegrees)));
    const int32_t rateIndex = q->turnRateIndex >= 0 && q->turnRateIndex < 3 ? q->turnRateIndex : 1;
    // Angles have 65536 units to a turn. At 240 degrees a second and 60 frames a second the step
    // is 4 degrees, 728 units, so the 5461 above take eight frames.
    const int32_t step = std::abs(Math_RoundToInt(kTurnRates[rateIndex] * FrameTime() * 65536.0f / 360.0f));
    int32_t turn = owed > step ? step : (owed < -step ? -step : owed);
    if ((committed || q->commitTime < 0.0f) && !holdTurn) {
        PlayerMotion_ApplyFacingTurn(actor, turn);
    } else {
        r->wantedHeading = r->previousWantedHeading;
        r->facingHeading = r->previousFacingHeading;
        turn = 0;
    }
    // The move steers the facing; the locomotion turn toward the move heading waits for it.
    r->facingHeading = Unsigned16(Anm_GetActorFacing(actor));
    r->turnSkip = 1;
    if (q->variantGroup != nullptr) PlayerMotionDribble_SetShadowTurn(turn);
    q->elapsed += FrameTime();
    if (q->handMode != 0 && HandPlanted(actor, q->clip)) PlayerMotion_PullToBallHandPoint(actor);
    PlayerMotionDribble_OfferShadow(actor);
    return 0;
}

// Keeps one value per opponent slot. It can grow while the two touch and the dribbler pushes on,
// falls by the frame time when he pushes without contact, and by twice that when he does not push,
// down to 0.
void PlayerMotionDribble_AccumulatePressure(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr || actor->team == nullptr || actor->team->opponent == nullptr) return;
    const float dt = FrameTime();
    const float stick = actor->control != nullptr ? actor->control->desiredSpeed : 0.0f;
    const int32_t stickAngle = actor->control != nullptr ? actor->control->desiredHeading : 0;
    const bool rule = (GameSettings_GetWords()->ruleWord & 0x10) != 0;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    const float rating = Math_ClampFloat(static_cast<float>(record != nullptr ? AI_GetRating06(record) : 50), 50.0f, 99.0f);
    const bool pushing = Actor_IsModelFlag10Clear(actor) &&
                         (stick <= 0.5f || Abs16(stickAngle - Actor_GetAngleToPlayBasket(actor)) <= kStickToBasket);
    for (COURT_ACTOR* o = actor->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
        const int32_t slot = Actor_GetSlot(o);
        if (slot < 0 || slot >= 10) continue;
        float& p = r->pressure[slot];
        float w = 2.0f;
        if (pushing) {
            if (Contact_CountFramesWith(actor, o) > 0) {
                const int32_t d = Abs16(stickAngle - Actor_GetAngleToActor(actor, o));
                float rate;
                if (rule) {
                    rate = d < kWideRule ? dt : 0.0f;
                } else {
                    // Falls from full on a direct push to a quarter at 50 degrees; at 25 degrees
                    // the factor is 0.625.
                    rate = d > kNarrowRule ? 0.0f : dt * (1.0f - 0.75f * static_cast<float>(d) / static_cast<float>(kNarrowRule));
                    const float dist = Math_ClampFloat(Actor_GetDistToTargetBasket(actor), 304.8f, 914.4f);
                    // Gives 0.5 at 10 ft or nearer, 0.27 at 20 ft and 0.04 at 30 ft or farther, so
                    // contact near the basket builds pressure faster.
                    rate *= ((dist - 304.8f) * -0.92f / 609.6f + 1.0f) * 0.5f;
                }
                if (p <= 0.0f) r->pressureStart[slot] = Gameplay_GetTime();
                p += rate;
                if (rate > 0.0f) {
                    if (Move_ActorKind(o) == kReachKind) p += 0.003f;
                    // Added per frame, not per second: 0.0283 at a rating of 50, down to 0.0233 at
                    // 99. Without the rule bit, a direct push within 10 ft at 60 frames a second
                    // adds about 0.0367 for a rating of 50 and reaches 0.5 in 14 frames.
                    p += 0.028333f - (rating - 50.0f) * 0.005f / 49.0f;
                }
                continue;
            }
            w = 1.0f;
        }
        p -= w * dt;
        if (p < 0.0f) p = 0.0f;
    }
}

// Pressure builds in the listed modes with the ball held and play live. When that gate fails, the
// face-up and post-turn modes keep the values as they are and other modes run them down by the
// frame time.
int32_t PlayerMotionDribble_CheckDefenderPressure(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return 0;
    const int32_t mode = r->state;
    static constexpr int32_t kPressed[] = {12, 13, 16, 17, 22, 40, 45};
    bool pressed = false;
    for (int32_t m : kPressed) pressed = pressed || m == mode;
    if (pressed && Game_GetPhase() == PHASE_LIVE && Actor_GetHeldBall(actor) != nullptr) {
        PlayerMotionDribble_AccumulatePressure(actor);
        COURT_ACTOR* o = Contact_FindMostContactedPlayer(actor);
        const int32_t slot = o != nullptr ? Actor_GetSlot(o) : -1;
        if (o == nullptr || o->team == actor->team || slot < 0 || slot >= 10) return 0;
        int32_t level = GameSettings_GetRecord()->difficulty;
        // The clamp keeps the difficulty a valid index. At level 2 a user's threshold is 0.25
        // within 7 ft of the basket and 0.4 farther out; the computer's is 0.5 at either distance.
        level = level < 0 ? 0 : (level > 4 ? 4 : level);
        const float threshold = Computer(actor) ? kComputerThreshold
                                                : (Actor_GetDistToPlayBasket(actor) <= kNearBasket ? kHumanNear[level] : kHumanFar[level]);
        if (!(r->pressure[slot] >= threshold)) return 0;
        bool reacted = false;
        // If the stance hit fails, the bump still gets its chance, provided the opponent has no
        // recent mark and is not locked in a move. When both are refused the pressure stays, so
        // the next frame can try again.
        if (Move_ActorKind(o) == kReachKind && Mvs_ResolveStanceHit(actor, o, r->pressureStart[slot])) reacted = true;
        else if (o->moveState != nullptr && Mvs_GetRecentMark(o->moveState) == 0 && !Actor_IsMoveLocked(o) && Mvs_TryBump(actor, o, 1))
            reacted = true;
        if (!reacted) return 0;
        r->moveReplaced = 1;
        return 1;
    }
    if (mode == DRIBBLE_MODE_FACE_UP || mode == DRIBBLE_MODE_POST_TURN) return 0;
    const float dt = FrameTime();
    for (float& p : r->pressure) p = p - dt > 0.0f ? p - dt : 0.0f;
    return 0;
}
