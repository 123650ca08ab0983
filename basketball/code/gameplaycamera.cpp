/*
 * Works out what the gameplay camera follows and which sub-mode it is in, from the game phase, the
 * ball and the user's player. UpdateSubMode picks the sub-mode and side, and
 * CameraGameplay_GetFollowInputs reads that sub-mode to choose between the subject and the ball.
 * g_subjects holds local copies of the camera layer's subjects; Camera_RefreshSubjects brings them
 * up to date, and CameraGameplay_GetSubject ranks them against the player lock, the contests and
 * the ball. GameplayCamera_InstallSlots hands the otherwise private functions to the kit.
 */
#include "basketball/code/gameplaycamera.h"

#include <cmath>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/broadcastcameras.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/motion.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

namespace {

constexpr float kZoneMargin = 25.0f;
constexpr float kFollowHeightLimit = 213.36f;
constexpr float kMultiBallZ = 853.44f;

// The gameplay camera's own copies of the two subjects, and the controllers on the user's side.
struct GAMEPLAY_CAMERA_SUBJECTS {
    int32_t controllerCount;
    COURT_ACTOR* forced;
    COURT_ACTOR* focusPlayer;
};

GAMEPLAY_CAMERA_SUBJECTS g_subjects = {};

VECTOR4 ActorPosition(const COURT_ACTOR* a)
{
    // An actor that is missing or has no motion reads as the origin, so callers need no null check
    // of their own.
    if (a == nullptr || a->motion == nullptr) return {0.0f, 0.0f, 0.0f, 1.0f};
    VECTOR4 p = a->motion->current.position;
    p.w = 1.0f;
    return p;
}

bool InHalf(const VECTOR4& p) { return Court_IsInOffensiveZone(&p, kZoneMargin) && Play_IsOnCourt(&p, 0.0f); }

COURT_ACTOR* BallHolderPlayer(const BALL_RECORD* ball)
{
    if (ball == nullptr || ball->holder == nullptr) return nullptr;
    // A holder of another kind counts as no holder, so the close-up test then goes by the ball's
    // position.
    return ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder : nullptr;
}

int32_t BallState(const BALL_RECORD* ball) { return ball != nullptr ? ball->state : 0; }

// Racked balls are hidden: only the ones on show take part in play.
int32_t BallsInPlay()
{
    int32_t n = 0;
    for (const BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (!Ball_IsHidden(b)) ++n;
    }
    return n;
}

// ---- The basketball gameplay camera ----

void AdvanceTime(CAMERA_GAMEPLAY_BASE* camera, float dt)
{
    camera->elapsed += dt;
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = BallHolderPlayer(ball);
    const int32_t phase = Game_GetPhase();
    const int32_t before = camera->closeUp;
    VECTOR4 refs[3];
    if (!camera->closeUp && holder != nullptr) {
        CameraGameplay_GetReferencePoints(holder, refs);
        // Entry needs all three reference points in the half, while leaving needs all three out. A
        // holder with two points in and one out keeps whatever flag he had, so the flag does not
        // flicker at the line.
        if (InHalf(refs[0]) && InHalf(refs[1]) && InHalf(refs[2])) camera->closeUp = 1;
    }
    if (camera->closeUp) {
        bool left;
        // This also runs for a flag raised just above: with the option off or the phase not live
        // it drops again in the same call, and elapsed is not reset.
        if (camera->settings == nullptr || camera->settings[CAMERA_SETTING_OPTION2] == 0 || phase != PHASE_LIVE) {
            left = true;
        } else if (holder != nullptr) {
            CameraGameplay_GetReferencePoints(holder, refs);
            left = !InHalf(refs[0]) && !InHalf(refs[1]) && !InHalf(refs[2]);
        } else if (ball == nullptr) {
            left = true;
        } else {
            VECTOR4 p;
            Ball_GetPosition(ball, &p);
            left = BallState(ball) == BALL_STATE_DROPPED || !InHalf(p);
        }
        if (left) camera->closeUp = 0;
    }
    // elapsed counts the time since the flag last changed, so it restarts on a real change only.
    if (camera->closeUp != before) camera->elapsed = 0.0f;
}

void UpdateSubMode(CAMERA_GAMEPLAY_BASE* camera, float dt)
{
    // Returning before the timer moves leaves subModeTime where it stood while highlight creation
    // is active.
    if (HighlightCreate_IsActive()) {
        camera->subMode = 0;
        camera->side = 0;
        camera->previousSide = 0;
        return;
    }
    camera->subModeTime += dt;
    // Holds the sub-mode and the side until the current duration has run out, whatever the phase
    // or ball does meanwhile.
    if (camera->subModeTime < camera->subModeDuration) return;
    const int32_t direction = Game_GetOffenseDirection();
    const int32_t ballState = BallState(Ball_GetGameBall());
    const int32_t phase = Game_GetPhase();
    // A change of possession: previousSide 1 with direction -1 matches. A loose ball is left out,
    // so the change is taken up once the ball is no longer loose. In phases other than dead ball
    // and live, the sides are updated here but the phase switch below still picks the sub-mode.
    if (direction == -camera->previousSide && ballState != BALL_STATE_LOOSE) {
        camera->previousSide = camera->side = direction;
        if (phase == PHASE_DEAD_BALL || phase == PHASE_LIVE) {
            CameraGameplay_SetSubMode(camera, 5);
            return;
        }
    }
    // Set before the switches because some cases then overwrite it with 0. A dead ball keeps the
    // direction, unlike the tip-off, period end and timeout.
    camera->side = direction;
    switch (phase) {
    case PHASE_TIPOFF:
    case PHASE_PERIOD_OVER:
    case PHASE_TIMEOUT:
        CameraGameplay_SetSubMode(camera, 4);
        camera->side = 0;
        return;
    case PHASE_DEAD_BALL: CameraGameplay_SetSubMode(camera, 4); return;
    default: break;
    }
    switch (ballState) {
    case BALL_STATE_NEW:
    case BALL_STATE_CONTACT:
    case BALL_STATE_KNOCKED:
    case BALL_STATE_DROPPED:
        CameraGameplay_SetSubMode(camera, 4);
        camera->side = 0;
        break;
    case BALL_STATE_HELD: CameraGameplay_SetSubMode(camera, 0); break;
    case BALL_STATE_SHOT:
    case BALL_STATE_REBOUND:
    case BALL_STATE_MADE: CameraGameplay_SetSubMode(camera, 2); break;
    case BALL_STATE_PASSED: CameraGameplay_SetSubMode(camera, 1); break;
    case BALL_STATE_LOOSE:
        CameraGameplay_SetSubMode(camera, 3);
        camera->side = 0;
        break;
    default: CameraGameplay_SetSubMode(camera, 0); break;
    }
}

// 2 while a drill runs, 3 the dunk contest, 4 the three-point shootout; 0 for every other game.
int32_t SpecialContext()
{
    if (Drill_IsActive()) return 2;
    if (GameType_Is7Sub4Or5()) return 3;
    if (GameType_Is7Sub3()) return 4;
    return 0;
}

// A picked type hands over to its broadcast camera (-1 none) once the subjects are refreshed.
void Selected(int32_t broadcastNumber)
{
    // The refresh comes first so that the broadcast camera is selected with current subjects, and
    // it happens even for -1.
    CameraSubject_Refresh();
    if (broadcastNumber >= 0) BroadcastCameras_SelectFromMenu(broadcastNumber, 0);
}

void ClearSubjects()
{
    // Only the local copies are dropped; the layer's own subjects stay until its own functions
    // change them.
    g_subjects.forced = g_subjects.focusPlayer = nullptr;
    g_subjects.controllerCount = 0;
}

}  // namespace

// ---- Subjects ----

// The layer counts the controllers on a side and finds the user's player; the gameplay camera
// keeps its own copies of the two subjects.
void Camera_SetForcedSubject(COURT_ACTOR* player)
{
    CameraSubject_SetForced(player);
    // Reads the subject back from the layer instead of keeping the argument, so the copy matches
    // what the layer holds.
    g_subjects.forced = CameraSubject_GetForced();
}

void Camera_ClearForcedSubject()
{
    g_subjects.forced = nullptr;
    CameraSubject_ClearForced();
}

void Camera_RefreshSubjects()
{
    CameraSubject_Refresh();
    g_subjects.controllerCount = CameraSubject_GetControllerSideCount();
    // With two or more controllers on the side, no single forced player may steer the camera. Only
    // the copy is cleared here.
    if (g_subjects.controllerCount > 1) g_subjects.forced = nullptr;
    g_subjects.focusPlayer = CameraSubject_GetUser();
}

// Changes the layer alone; focusPlayer follows at the next Camera_RefreshSubjects.
void Camera_SetUserSubject(COURT_ACTOR* player) { CameraSubject_SetUser(player); }

// The first match wins: locked player, user's player, forced player, contest performer, then the
// ball's holder. Can return null, for example with no game ball.
COURT_ACTOR* CameraGameplay_GetSubject()
{
    if (PlayerLock_IsActive()) return PlayerLock_GetPlayer();
    if (g_subjects.focusPlayer != nullptr) return g_subjects.focusPlayer;
    if (g_subjects.forced != nullptr) return g_subjects.forced;
    if (GameType_Is7Sub4Or5()) return GameMode_DunkContestGetDunker();
    if (GameType_Is7Sub3()) return GameMode_ShootoutGetShooter();
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return nullptr;
    // Falling back to the last holder keeps a subject while the ball is in the air.
    return ball->holder != nullptr ? ball->holder : ball->lastHolder;
}

void CameraGameplay_GetFollowInputs(CAMERA_GAMEPLAY_BASE* behaviour, VECTOR4* point, VECTOR4* velocity)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    const int32_t phase = Game_GetPhase();
    COURT_ACTOR* subject = CameraGameplay_GetSubject();
    // Sub-mode 5 follows the player only once the ball is held in live play; until then the null
    // subject sends it down the ball branch.
    if (behaviour->subMode == 5 && !(BallState(ball) == BALL_STATE_HELD && phase == PHASE_LIVE)) subject = nullptr;
    if (subject == nullptr || (behaviour->subMode != 0 && behaviour->subMode != 5)) {
        if (phase == PHASE_TIPOFF) {
            *point = Game_GetState()->jumpBall.spot;
            point->w = 1.0f;
            *velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        } else if (ball != nullptr) {
            Ball_GetPosition(ball, point);
            Ball_GetVelocity(ball, velocity);
            point->w = 1.0f;
            velocity->w = 0.0f;
        } else {
            *point = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
            *velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        }
    } else {
        *point = ActorPosition(subject);
        // Caps only the height, so a high leap cannot pull the follow point up without limit.
        if (point->y > kFollowHeightLimit) point->y = kFollowHeightLimit;
        float root[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (subject->instance != nullptr) Anm_GetActorRootVelocity(subject, root);
        const VECTOR4 r = {root[0], root[1], root[2], 0.0f};
        const float ground = std::sqrt(r.x * r.x + r.z * r.z);
        VECTOR4 motion = {0.0f, 0.0f, 0.0f, 0.0f};
        if (subject->motion != nullptr) Motion_GetVelocity(&motion, subject);
        const float motionLength = std::sqrt(motion.x * motion.x + motion.y * motion.y + motion.z * motion.z);
        const float rootLength = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        // dot is the cosine between the two velocities, and 0 if either is zero, which avoids
        // dividing by zero. The root velocity is used only at a ground speed of at least 0.5 and
        // within 60 degrees of the actual motion. Root (3, 0, 4) with motion (4, 0, 3) gives 24 /
        // 25 = 0.96 and passes; opposite motion gives -1 and a zero velocity.
        const float dot = rootLength > 0.0f && motionLength > 0.0f ? CameraVec_Dot3(r, motion) / (rootLength * motionLength) : 0.0f;
        *velocity = ground >= 0.5f && dot >= 0.5f ? r : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    }
    // With several balls on show no single one leads, so the point found above is replaced by a
    // fixed spot towards the attacked end. The contests are exempt and keep following their
    // performer.
    if (BallsInPlay() > 1 && !GameType_Is7Sub3() && !GameType_Is7Sub4Or5()) {
        *point = VECTOR4{0.0f, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * kMultiBallZ, 1.0f};
        *velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    }
    // A drill replaces the point but not the velocity worked out above.
    if (Drill_IsActiveNoFlag100()) Drill_GetCameraPoint(point);
    if (HighlightCreate_IsActive()) HighlightCreate_AdjustFollowInputs(point, velocity);
    // Stays last so that the drill and highlight changes pass through the limits too.
    CameraGameplay_SanitizeFollowInputs(point, velocity);
}

void GameplayCamera_InstallSlots(CAMERA_GAMEPLAY_ROWS* rows)
{
    rows->advanceTime = AdvanceTime;
    rows->updateSubMode = UpdateSubMode;
    rows->specialContext = SpecialContext;
    rows->selected = Selected;
    rows->settingsReset = BroadcastCameras_ResetSettings;
    rows->clearSubjects = ClearSubjects;
}
