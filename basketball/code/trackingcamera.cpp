/*
 * Drives follow cameras: each update picks a subject and its velocity, aims ahead of it, maps that
 * point through a per-camera table to a look-at, an eye and a lens angle, then smooths these with
 * springs and blends in a half-court framing. Plain tracking cameras live in a per-user pool
 * filled by registering; the team-fit camera runs the same update with two team weights that widen
 * and re-aim the view. A shared cut request, raised by a direction or settings change, makes the
 * springs jump, and the framing step at the end of the update clears it.
 */
#include "basketball/code/trackingcamera.h"
#include "basketball/code/gamemodehooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/display/display.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/drill.h"

namespace {

// Half extents of the court in world units, x across and z along; they turn a position into a 0 to
// 1 fraction for the table curves.
constexpr float kHalfWidth = 736.63f;
constexpr float kHalfLength = 1360.932f;
constexpr float kFollowHeightLimit = 213.36f;
constexpr float kMultiBallZ = 853.44f;
// A subject slower than this, by its root motion or by its actual motion along it, gets no
// look-ahead.
constexpr float kMinSpeed = 50.0f;
// How long, in the time units of dt, a finished mode or a direction change keeps choosing the
// spring record.
constexpr float kHold = 0.5f;
constexpr float kCourtMargin = 200.0f;
constexpr float kZoneMargin = 25.0f;

constexpr BROADCAST_SPRING_RECORD kEyeDefault = {15, 7, 15, 7, 0.2f};
// Fallbacks indexed by the slot that ModeRecord works out, not by the mode number: slot 0 is mode
// 0, slot 1 mode 2, slot 2 modes 1 and 3, slot 3 the hold after a direction change.
constexpr BROADCAST_SPRING_RECORD kModeDefaults[4] = {
    {16, 8, 16, 8, 0.2f}, {16, 8, 19, 8, 0.25f}, {4, 4, 4, 4, 0.2f}, {36, 12, 36, 12, 0.2f}};
constexpr BROADCAST_SPRING_RECORD kLooseBall = {4, 4, 4, 4, 0.2f};

// The wide shots' per-mode records (modes 0 and 2).
constexpr BROADCAST_SPRING_RECORD kWideMode0 = {11, 4, 35, 14, 0.2f};
constexpr BROADCAST_SPRING_RECORD kWideMode2 = {6, 3, 35, 14, 0.2f};

// The table of camera 0 and the cycling cameras: from behind the play, high.
constexpr TRACKING_CAMERA_TUNING MakeEndTable()
{
    TRACKING_CAMERA_TUNING t{};
    // Each triple is a curve read at fraction 0, one half and 1 by BroadcastCameras_Curve.
    // Distances in the tables are multiplied by 100 on use, lens values are degrees.
    const float a[3] = {-4, -4, -2}, b[3] = {4, 3, 1}, lo[3] = {-20, -20, -20}, hi[3] = {8, 9.75f, 10.3f};
    const float fa[3] = {8, 0, 8}, fv[3] = {25, -4, -8};
    for (int i = 0; i < 3; ++i) {
        t.lateralA[i] = a[i];
        t.lateralB[i] = b[i];
        t.depthLow[i] = lo[i];
        t.depthHigh[i] = hi[i];
        t.fovAcross[i] = fa[i];
        t.fovAlong[i] = fv[i];
    }
    t.eyeLateral = -3;
    t.eyeHeight = 8;
    // Equal depth limits pin the eye: the clamp in the update can only return -22, so the camera
    // keeps its distance along the court while the look-at moves.
    t.eyeDepth[0] = -22;
    t.eyeDepth[1] = -22;
    t.lookAtHeight[0] = 1.4f;
    t.lookAtHeight[1] = 2.3f;
    t.lookAtLateralShift = 0;
    t.lookAtDepthShift[0] = 2;
    t.lookAtDepthShift[1] = 2;
    t.fov43 = 23;
    t.fov169 = 18;
    t.swingTime = 0;
    // Slots 2 and 3 and the eye spring stay null from the value-initialisation, so the update
    // falls back to kModeDefaults and kEyeDefault for them.
    t.modes[0] = &kWideMode0;
    t.modes[1] = &kWideMode2;
    t.offsetFlag = 1;
    t.offsetA = 0.03f;
    t.offsetB = 0.5f;
    // Of this first entry only the blend time is read, when the framing returns to the normal
    // view; the view itself then comes from the tracking update.
    t.framing[0] = {{0, 0, 0}, 0, {1, 0, 0, 0}, 0.8f, 60, 60, 0};
    t.framing[1] = {{-14, 5, 3}, 0, {5, -1.3f, 2.7f, 0}, 1, 25, 25, 0};
    return t;
}

// The other tracking numbers' tuning is ours: a place beside or behind the court, a height, how
// far along the court the eye may follow, the lens and the swing.
struct TRACK_PLACE {
    float lateral, height, depthLo, depthHi, fov43, fov169, swing;
};

// Starts from the end table and overrides the place, so whatever a row does not mention, such as
// the lateral limits and the spring records, is shared with the end cameras.
constexpr TRACKING_CAMERA_TUNING MakeTable(const TRACK_PLACE& p)
{
    TRACKING_CAMERA_TUNING t = MakeEndTable();
    const bool side = p.lateral < -10.0f;  // a sideline place: the look-at ranges the court's length
    for (int i = 0; i < 3; ++i) {
        if (side) {
            t.depthLow[i] = -12.5f;
            t.depthHigh[i] = 12.5f;
        }
        // For a sideline place the lens widens towards the edges and not in the middle. Number 7
        // in widescreen aims for 30 degrees at centre court and 30 + 2 + 4 = 36 in a corner.
        t.fovAcross[i] = side ? (i == 1 ? 0.0f : 2.0f) : t.fovAcross[i];
        t.fovAlong[i] = side ? (i == 1 ? 0.0f : 4.0f) : t.fovAlong[i];
    }
    t.eyeLateral = p.lateral;
    t.eyeHeight = p.height;
    t.eyeDepth[0] = p.depthLo;
    t.eyeDepth[1] = p.depthHi;
    t.fov43 = p.fov43;
    t.fov169 = p.fov169;
    t.swingTime = p.swing;
    // The half-court view is derived from the place: number 7, with lateral -26 and height 12,
    // gets the offset -23.4, 13, 4.
    if (side) t.framing[1] = {{p.lateral * 0.9f, p.height + 1.0f, 4}, 0, {0.95f, -0.3f, 0.3f, 0}, 1, p.fov43, p.fov169, 0};
    return t;
}

constexpr TRACKING_CAMERA_TUNING kEnd = MakeEndTable();

// Rows by number (numbers of other families keep an unused row).
//                                        lateral height depth      fov 4:3 16:9 swing
constexpr TRACK_PLACE kPlaces[BROADCAST_CAMERA_COUNT] = {
    {-3, 8, -22, -22, 23, 18, 0},       // 0 (the end table)
    {-3, 11, -24, -24, 26, 21, 0},      // 1 high behind the play
    {-2, 4, -20, -20, 30, 25, 0},       // 2 low behind the play
    {}, {}, {}, {},                     // 3-6 fixed-angle
    {-26, 12, -8, 8, 36, 30, 1.0f},     // 7 high sideline
    {-22, 7.4f, -10, 10, 40, 34, 1.0f}, // 8 the broadcast sideline
    {},                                 // 9 fixed-angle
    {-16, 4, -11, 11, 46, 40, 1.0f},    // 10 low sideline
    {},                                 // 11 fixed-angle
    {-20, 9, -12, 12, 38, 32, 1.0f},    // 12
    {-18, 3, -12, 12, 44, 38, 1.0f},    // 13
    {-24, 8.5f, -9, 9, 38, 32, 1.0f},   // 14
    {-20, 6, -6, 6, 42, 36, 1.0f},      // 15
    {-30, 14, -6, 6, 32, 27, 1.5f},     // 16 the blimp
    {},                                 // 17 coach's eye
    {-16, 5, -12, 12, 40, 34, 1.0f},    // 18
    {-18, 7, -10, 10, 38, 32, 1.0f},    // 19
    {-20, 9, -8, 8, 36, 30, 1.0f},      // 20
    {-22, 11, -12, 12, 34, 28, 1.0f},   // 21
    {-24, 5, -10, 10, 42, 36, 1.0f},    // 22
    {-16, 7, -8, 8, 44, 38, 1.0f},      // 23
    {-18, 9, -12, 12, 36, 30, 1.0f},    // 24
    {-20, 11, -10, 10, 34, 28, 1.0f},   // 25
    {-22, 5, -8, 8, 40, 34, 1.0f},      // 26
    {-24, 7, -12, 12, 38, 32, 1.0f},    // 27
    {-16, 9, -10, 10, 40, 34, 1.0f},    // 28
    {-18, 11, -8, 8, 38, 32, 1.0f},     // 29
    {-20, 5, -12, 12, 42, 36, 1.0f},    // 30
    {}, {}, {},                         // 31-33
    {-3, 8, -22, -22, 23, 18, 0},       // 34-37 cycling (the end table)
    {-3, 8, -22, -22, 23, 18, 0},
    {-3, 8, -22, -22, 23, 18, 0},
    {-3, 8, -22, -22, 23, 18, 0},
    {}, {}, {}, {},                     // 38-41
};

// Must agree with the filled rows of kPlaces: an accepted number with an empty row would get a
// table with zero eye height and a zero base lens angle.
constexpr bool IsTracking(int32_t n)
{
    return n == 0 || n == 1 || n == 2 || n == 7 || n == 8 || n == 10 || (n >= 12 && n <= 16) || (n >= 18 && n <= 30) ||
           (n >= 34 && n <= 37);
}

struct TRACK_TABLES {
    TRACKING_CAMERA_TUNING rows[BROADCAST_CAMERA_COUNT];
    TRACKING_CAMERA_TUNING lowCourt8, lowCourt16, street10, drill10;
};

TRACK_TABLES MakeTables()
{
    TRACK_TABLES t{};
    // Number 0 and the numbers from 34 up copy the end table directly, so editing their rows in
    // kPlaces has no effect.
    for (int32_t n = 0; n < BROADCAST_CAMERA_COUNT; ++n) t.rows[n] = (n == 0 || n >= 34) ? kEnd : MakeTable(kPlaces[n]);
    // Raised courts bring the sideline cameras closer and lower.
    t.lowCourt8 = MakeTable({-18, 5, -10, 10, 44, 38, 1.0f});
    t.lowCourt16 = MakeTable({-25, 10, -6, 6, 36, 30, 1.5f});
    t.street10 = MakeTable({-14, 3.5f, -8, 8, 48, 42, 0.8f});
    t.drill10 = MakeTable({-12, 6, -8, 8, 48, 42, 0.8f});
    return t;
}

// Constant for the whole run, so pointers into it that the getters hand out stay valid.
const TRACK_TABLES g_tables = MakeTables();

// Camera 10 can change tables during play. The last table given out is kept here, and the reload
// flag tells TrackingCamera_ApplySettings to copy the new one into the instance.
const void* g_camera10Last = nullptr;
int32_t g_camera10Reload = 0;

// A getter receives only the settings, so the camera number is baked into the function as a
// template argument.
template <int32_t N>
const void* GetterOf(const BROADCAST_CAMERA_SETTINGS* settings)
{
    return TrackingCamera_GetTable(N, settings);
}

// Expands the sequence into an array holding one getter per number, then picks by the run-time
// number. The index is not checked here, so the caller must have done it.
template <int32_t... N>
constexpr BROADCAST_TABLE_GETTER kGettersFor(int32_t n, std::integer_sequence<int32_t, N...>)
{
    constexpr BROADCAST_TABLE_GETTER all[] = {&GetterOf<N>...};
    return all[n];
}

// Each user's instances fill his row from the start, and the count is both the number in use and
// the index of the next one handed out.
TRACKING_CAMERA g_pool[BROADCAST_CAMERA_USERS][TRACKING_CAMERA_POOL];
int32_t g_poolCount[BROADCAST_CAMERA_USERS];

// Smooth step with zero slope at both ends, so blends start and stop gently: 0.25 gives 0.0625 *
// 2.5 = 0.156, and 0.5 stays 0.5.
float Smooth(float q) { return q * q * (3.0f - 2.0f * q); }

VECTOR4 SpringPosition(const VECTOR_SPRING& s) { return {s.position[0], s.position[1], s.position[2], s.position[3]}; }

// Puts the spring at rest on the point. Clearing the velocity matters, or the motion from before a
// cut would carry the camera past its new place.
void SpringJump(VECTOR_SPRING* s, const VECTOR4& p)
{
    const float v[4] = {p.x, p.y, p.z, p.w};
    for (int i = 0; i < 4; ++i) {
        s->target[i] = v[i];
        s->position[i] = v[i];
        s->velocity[i] = 0.0f;
    }
}

// Moves only the target; position and velocity carry on, and Spring_Step must follow for the
// spring to approach it.
void SpringGoal(VECTOR_SPRING* s, const VECTOR4& p)
{
    s->target[0] = p.x;
    s->target[1] = p.y;
    s->target[2] = p.z;
    s->target[3] = p.w;
}

int32_t BallsOnShow()
{
    int32_t n = 0;
    for (const BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (!Ball_IsHidden(b)) ++n;
    }
    return n;
}

// Gives null when nobody holds the ball and also when the holder is an actor of another kind.
COURT_ACTOR* HolderPlayer()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->holder == nullptr || ball->holder->kind != ACTOR_KIND_PLAYER) return nullptr;
    return ball->holder;
}

int32_t BallStateNow()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    return ball != nullptr ? ball->state : 0;
}

// The subject's point and its velocity: the root motion's direction when the animation moves it
// and the motion agrees, zero otherwise.
void SubjectPoint(COURT_ACTOR* a, VECTOR4* point, VECTOR4* velocity)
{
    // The point is the actor's own position with its height capped, so that a high position cannot
    // pull the camera up without limit.
    Actor_GetPosition(a, point);
    point->w = 1.0f;
    if (point->y > kFollowHeightLimit) point->y = kFollowHeightLimit;
    *velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    float root[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Without an animation instance the root stays zero, and the speed test below returns before
    // the division by speed.
    if (a->instance != nullptr) Anm_GetActorRootVelocity(a, root);
    const float speed = std::sqrt(root[0] * root[0] + root[1] * root[1] + root[2] * root[2]);
    if (speed < kMinSpeed) return;
    VECTOR4 motion = {0.0f, 0.0f, 0.0f, 0.0f};
    if (a->motion != nullptr) Motion_GetVelocity(&motion, a);
    const VECTOR4 dir = {root[0] / speed, root[1] / speed, root[2] / speed, 0.0f};
    // Keeps only the part of the motion along the root direction. Root (0, 0, 200) with motion
    // (30, 0, 150) gives velocity (0, 0, 150); motion against the root gives a negative value and
    // so no velocity.
    const float along = motion.x * dir.x + motion.y * dir.y + motion.z * dir.z;
    if (along < kMinSpeed) return;
    *velocity = VECTOR4{dir.x * along, dir.y * along, dir.z * along, 0.0f};
}

bool InFrontCourt(const VECTOR4& p) { return Court_IsInOffensiveZone(&p, kZoneMargin) && Play_IsOnCourt(&p, 0.0f); }

// With equal limits the result is that limit; with lo above hi it is hi, since the upper bound is
// applied last.
float ClampF(float a, float lo, float hi) { return std::min(hi, std::max(a, lo)); }

// The loose-ball record wins over both the mode and the table when the rule is on; otherwise a
// null table entry falls back to the default of the same slot.
const BROADCAST_SPRING_RECORD* ModeRecord(const TRACKING_CAMERA_TUNING& t, int32_t mode, bool looseBallRule)
{
    if (looseBallRule && BallStateNow() == BALL_STATE_LOOSE) return &kLooseBall;
    const int32_t slot = mode == 0 ? 0 : mode == 2 ? 1 : mode == 4 ? 3 : 2;
    return t.modes[slot] != nullptr ? t.modes[slot] : &kModeDefaults[slot];
}

// Gives the view of one framing state. State 1 with a state table is a fixed place on the court;
// otherwise the tracking view passes through with its direction normalised.
void FramingOf(const BROADCAST_FRAMING* f, int32_t state, int32_t flip, const VECTOR4& eye, const VECTOR4& lookAt,
               float fov, VECTOR4* eyeOut, VECTOR4* dirOut, float* fovOut)
{
    VECTOR4 dir;
    if (state == 1 && f->states != nullptr) {
        // The direction mirrors z and the flip mirrors x, so one entry serves both baskets. Offset
        // (-14, 5, 3) with direction -1 and no flip puts the eye at (-1400, 500, -300).
        const BROADCAST_FRAMING_STATE& s = f->states[1];
        const float d = static_cast<float>(f->direction < 0 ? -1 : 1);
        *eyeOut = VECTOR4{s.offset[0] * 100.0f * (flip ? -1.0f : 1.0f), s.offset[1] * 100.0f, s.offset[2] * 100.0f * d, 1.0f};
        // A fourth component of -1 marks an entry that has no direction of its own: the fixed eye
        // turns to keep the tracked look-at in view.
        if (s.direction[3] == -1.0f) {
            dir = CameraVec_Sub(lookAt, *eyeOut);
        } else {
            dir = VECTOR4{s.direction[0] * (flip ? -1.0f : 1.0f), s.direction[1], s.direction[2] * d, 0.0f};
        }
        *fovOut = Display_IsWidescreen() ? s.fov169 : s.fov43;
    } else {
        *eyeOut = eye;
        dir = CameraVec_Sub(lookAt, eye);
        *fovOut = fov;
    }
    dir.w = 0.0f;
    Math_Vec4Normalize(dirOut, &dir);
}

}  // namespace

// ---- Shared operations ----

float BroadcastCameras_AcrossFraction(float x) { return ClampF((x + kHalfWidth) / (2.0f * kHalfWidth), 0.0f, 1.0f); }
float BroadcastCameras_AlongFraction(float z) { return ClampF((z + kHalfLength) / (2.0f * kHalfLength), 0.0f, 1.0f); }

float BroadcastCameras_Curve(const float* abc, float t)
{
    if (t <= 0.5f) return abc[0] + (abc[1] - abc[0]) * 2.0f * t;
    return abc[1] + (abc[2] - abc[1]) * (2.0f * t - 1.0f);
}

// Returns the mode that selects the spring record: 1 for a forced or user subject, 2 for a passed
// ball, 3 for the ball in another state, and 0 for a chosen player or the several-balls view.
int32_t BroadcastCameras_ChooseSubject(VECTOR4* point, VECTOR4* velocity, int32_t)
{
    int32_t mode = 0;
    const bool shootout = GameType_Is7Sub3() != 0;
    // With two or more balls visible there is no single subject, so outside the excepted game
    // types the view rests on a fixed point towards the offence's end.
    if (BallsOnShow() < 2 || shootout || GameType_Is7Sub4Or5()) {
        COURT_ACTOR* fixed = CameraSubject_GetForced();
        if (fixed == nullptr) fixed = CameraSubject_GetUser();
        if (fixed != nullptr) {
            SubjectPoint(fixed, point, velocity);
            mode = 1;
        } else {
            // Later choices override earlier ones: the holder, then the shootout's shooter, then
            // the inbounder, then the locked player.
            COURT_ACTOR* subject = HolderPlayer();
            if (shootout) subject = GameMode_ShootoutGetShooter();
            const int32_t inbound = Game_GetState()->inboundState;
            if (inbound >= 1 && inbound <= 3 && Ctrl_GetInbounder() != nullptr) subject = Ctrl_GetInbounder();
            if (PlayerLock_IsActive()) subject = PlayerLock_GetPlayer();
            // A player in the act of shooting gives way to the ball, so the view goes with the
            // shot. In a shootout the shooter stays the subject.
            if (subject == nullptr || (!shootout && Mvs_IsShooting(subject))) {
                BALL_RECORD* ball = Ball_GetGameBall();
                *point = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
                *velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
                if (ball != nullptr) {
                    Ball_GetPosition(ball, point);
                    Ball_GetVelocity(ball, velocity);
                }
                point->w = 1.0f;
                velocity->w = 0.0f;
                mode = BallStateNow() == BALL_STATE_PASSED ? 2 : 3;
            } else {
                SubjectPoint(subject, point, velocity);
                mode = 0;
            }
        }
    } else {
        *point = VECTOR4{0.0f, 0.0f, kMultiBallZ * static_cast<float>(Game_GetOffenseDirection()), 1.0f};
        *velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        mode = 0;
    }
    // The springs carry their state from frame to frame, so a single non-finite value would stay
    // in them. One bad component therefore resets the whole point to the court's origin, and the
    // velocity is checked separately in the same way.
    const bool pointOk = std::isfinite(point->x) && std::isfinite(point->y) && std::isfinite(point->z) &&
                         std::fabs(point->x) <= 77540.0f && point->y >= 0.0f && point->y <= 1000.0f &&
                         std::fabs(point->z) <= 143256.0f;
    if (!pointOk) *point = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    const bool velocityOk = std::isfinite(velocity->x) && std::isfinite(velocity->y) && std::isfinite(velocity->z) &&
                            std::fabs(velocity->x) <= 3000.0f && std::fabs(velocity->y) <= 3000.0f &&
                            std::fabs(velocity->z) <= 3000.0f;
    if (!velocityOk) *velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    // Comes last so that the drill has the final say on the point; the mode and the velocity
    // remain as chosen above.
    if (Drill_IsActiveNoFlag100()) Drill_GetCameraPoint(point);
    return mode;
}

// Entering and leaving have different tests, which stops the view from flickering at the edge of
// the front court: to enter, all three of the holder's reference points must be inside, while to
// stay one is enough.
int32_t BroadcastCameras_HalfCourtWanted(BROADCAST_FRAMING* framing)
{
    if (BallsOnShow() >= 2 || Game_GetPhase() != PHASE_LIVE) return 0;
    const BROADCAST_CAMERA_SETTINGS* s = BroadcastCameras_GetCurrentSettings();
    if (s == nullptr || !s->words[BROADCAST_SETTING_HALF_COURT] || !s->words[BROADCAST_SETTING_FOLLOW] ||
        s->words[BROADCAST_SETTING_FLIP]) {
        return 0;
    }
    COURT_ACTOR* holder = HolderPlayer();
    // Filled only when there is a holder, so each read below must stay behind a holder test.
    VECTOR4 refs[3];
    if (holder != nullptr) CameraGameplay_GetReferencePoints(holder, refs);
    if (framing->state == 1) {
        if (holder != nullptr) return InFrontCourt(refs[0]) || InFrontCourt(refs[1]) || InFrontCourt(refs[2]) ? 1 : 0;
        // A ball in flight or free can keep the half-court view but not start it: without a holder
        // the other state returns 0.
        BALL_RECORD* ball = Ball_GetGameBall();
        if (ball == nullptr) return 0;
        VECTOR4 p;
        Ball_GetPosition(ball, &p);
        const int32_t st = ball->state;
        const bool stateOk = st == 0 || st == 2 || st == 3 || st == 4 || st == 5 || st == 7 || st == 9;
        return stateOk && InFrontCourt(p) ? 1 : 0;
    }
    if (holder == nullptr) return 0;
    return InFrontCourt(refs[0]) && InFrontCourt(refs[1]) && InFrontCourt(refs[2]) ? 1 : 0;
}

void BroadcastCameras_InitFraming(BROADCAST_FRAMING* framing, const BROADCAST_FRAMING_STATE* states, float fov)
{
    *framing = BROADCAST_FRAMING{};
    // The pointer is kept, not the entries, so the table must outlive the framing. With null
    // states blends take no time and the tracking view passes through.
    framing->states = states;
    framing->previousFov = fov;
    framing->lastFov = fov;
}

void BroadcastCameras_ApplyFraming(VECTOR4* eye, VECTOR4* lookAt, float* fovDegrees, float dt, int32_t direction,
                                   int32_t force, int32_t flip, BROADCAST_FRAMING* f)
{
    // The old direction is read before it is overwritten because a change of direction restarts
    // the blend even when the state stays the same: the fixed eye moves to the other end.
    const int32_t oldDirection = f->direction;
    f->direction = direction;
    const int32_t wanted = BroadcastCameras_HalfCourtWanted(f);
    if ((wanted == f->state && direction == oldDirection) || (force && wanted)) {
        f->remaining -= std::min(f->remaining, dt);
    } else {
        // A new blend starts from what was last output, even in the middle of another one, so a
        // quick reversal does not jump.
        f->savedLookAt = f->lastLookAt;
        f->savedDirection = f->lastDirection;
        f->savedFov = f->lastFov;
        f->previous = f->state;
        f->state = wanted;
        f->total = f->remaining = f->states != nullptr ? f->states[wanted].time : 0.0f;
        f->active = 1;
    }
    // A cut ends the blend at once. The request is consumed here, so code that has to see it in
    // this frame must run earlier, as the tracking update does.
    if (BroadcastCameras_IsCutRequested()) {
        f->remaining = 0.0f;
        BroadcastCameras_SetCutRequest(0);
    }
    if (f->remaining <= 0.0f) {
        f->remaining = 0.0f;
        f->active = 0;
    }
    // Progress goes from 0 to 1 as the remaining time runs out; a zero total counts as finished.
    // Total 0.8 with 0.2 remaining gives 0.75, smoothed to about 0.84.
    const float q = f->total > 0.0f ? 1.0f - f->remaining / f->total : 1.0f;
    const float s = Smooth(ClampF(q, 0.0f, 1.0f));
    VECTOR4 targetEye, targetDir, sourceEye, sourceDir;
    float targetFov, sourceFov;
    FramingOf(f, f->state, flip, *eye, *lookAt, *fovDegrees, &targetEye, &targetDir, &targetFov);
    if (f->active) {
        sourceDir = f->savedDirection;
        // The look-at is output 500 units from the eye along the direction, so stepping back by
        // the same 500 recovers the last eye. Both distances must stay equal.
        sourceEye = CameraVec_Sub(f->savedLookAt, CameraVec_Scale(sourceDir, 500.0f));
        sourceFov = f->savedFov;
    } else {
        FramingOf(f, f->previous, flip, *eye, *lookAt, *fovDegrees, &sourceEye, &sourceDir, &sourceFov);
    }
    if (!f->active || s >= 1.0f) {
        sourceEye = targetEye;
        sourceDir = targetDir;
        sourceFov = targetFov;
    }
    VECTOR4 e = CameraVec_Lerp(sourceEye, targetEye, s);
    VECTOR4 d = CameraVec_Lerp(sourceDir, targetDir, s);
    const float fov = sourceFov + (targetFov - sourceFov) * s;
    d.w = 0.0f;
    Math_Vec4Normalize(&d, &d);
    // Opposite directions can cancel out in the blend, and a zero direction would put the look-at
    // on the eye itself, so the target's is used.
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) d = targetDir;
    e.w = 1.0f;
    *eye = e;
    *lookAt = VECTOR4{e.x + 500.0f * d.x, e.y + 500.0f * d.y, e.z + 500.0f * d.z, 1.0f};
    *fovDegrees = fov;
    f->lastLookAt = *lookAt;
    f->lastDirection = d;
    f->lastFov = fov;
}

// Newest first. The shift runs from the end so that no sample is overwritten before it is copied,
// and the oldest of four drops out.
void BroadcastCameras_PushHistory(BROADCAST_EYE_HISTORY* h, const VECTOR4* point, float dt)
{
    for (int32_t i = 3; i > 0; --i) {
        h->points[i] = h->points[i - 1];
        h->steps[i] = h->steps[i - 1];
    }
    h->points[0] = *point;
    h->steps[0] = dt;
    if (h->count < 4) ++h->count;
}

// Uses only the two newest samples: a move of 5 units over a step of 0.05 gives 100. Fewer than
// two samples or a zero step gives zero instead of a division by zero.
VECTOR4 BroadcastCameras_HistoryVelocity(const BROADCAST_EYE_HISTORY* h)
{
    if (h->count < 2 || h->steps[0] == 0.0f) return VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    VECTOR4 v = CameraVec_Scale(CameraVec_Sub(h->points[0], h->points[1]), 1.0f / h->steps[0]);
    v.w = 0.0f;
    return v;
}

// ---- Tables ----

const void* TrackingCamera_GetTable(int32_t number, const BROADCAST_CAMERA_SETTINGS*)
{
    if (number < 0 || number >= BROADCAST_CAMERA_COUNT || !IsTracking(number)) return nullptr;
    const int32_t level = BroadcastCameras_GetCourtLevel();
    if (number == 8 && level > 0) return &g_tables.lowCourt8;
    if (number == 16 && level > 0) return &g_tables.lowCourt16;
    if (number == 10) {
        const GAME_SETTINGS* g = GameSettings_GetRecord();
        const void* t = &g_tables.rows[10];
        if ((g->gameType == 7 || g->gameType == 8) && g->subType == 2) {
            t = &g_tables.street10;
        } else if (Drill_IsActiveNoFlag100()) {
            t = &g_tables.drill10;
        }
        // The first table given out raises no reload, since InitTracking copies it itself; only a
        // later change does.
        if (t != g_camera10Last) {
            if (g_camera10Last != nullptr) g_camera10Reload = 1;
            g_camera10Last = t;
        }
        return t;
    }
    return &g_tables.rows[number];
}

BROADCAST_TABLE_GETTER TrackingCamera_GetterOf(int32_t number)
{
    if (number < 0 || number >= BROADCAST_CAMERA_COUNT || !IsTracking(number)) return nullptr;
    return kGettersFor(number, std::make_integer_sequence<int32_t, BROADCAST_CAMERA_COUNT>());
}

// ---- The family ----

int32_t TrackingCamera_GetPoolCount() { return g_poolCount[BroadcastCameras_GetCurrentUser()]; }

namespace {

void InitTracking(TRACKING_CAMERA* c, BROADCAST_TABLE_GETTER getter, const BROADCAST_CAMERA_SETTINGS* settings)
{
    *c = TRACKING_CAMERA{};
    const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Stiffness and damping start at zero because the update sets them from the current record
    // before it steps the look-at or eye spring.
    Spring_Init(&c->lookAt, origin, 0.0f, 0.0f);
    Spring_Init(&c->eye, origin, 0.0f, 0.0f);
    Spring_Init(&c->eye2, origin, 0.0f, 0.0f);
    Spring1D_InitFloat(&c->fovOffset, 0.0f, 5.0f, 4.0f);
    c->getter = getter;
    const void* table = getter != nullptr ? getter(settings) : nullptr;
    // The instance owns a copy of its table, taken from the getter or, failing that, from the end
    // table.
    c->table = table != nullptr ? *static_cast<const TRACKING_CAMERA_TUNING*>(table) : kEnd;
    // The framing points into this instance's own table copy, so an instance must not be copied or
    // moved elsewhere after this.
    BroadcastCameras_InitFraming(&c->framing, c->table.framing, 0.0f);
    c->fov = Math_DegreesToAngle(c->table.lateralA[0]);
    c->follow = settings->words[BROADCAST_SETTING_FOLLOW];
    c->flip = settings->words[BROADCAST_SETTING_FLIP];
    c->fraction = 1.0f;
    // Matches no mode, so the first update does not start a hold for mode 2 or 3.
    c->previousMode = -1;
    c->framing.state = 0;
    c->framing.previous = 0;
}

}  // namespace

// Returns the current user in both cases; when the pool is full the descriptor is left unwritten.
int32_t TrackingCamera_Register(BROADCAST_CAMERA* descriptor, BROADCAST_TABLE_GETTER getter,
                                const BROADCAST_CAMERA_SETTINGS* settings)
{
    const int32_t user = BroadcastCameras_GetCurrentUser();
    // A pool that runs out would hand one instance to two cameras: refuse the camera instead.
    if (g_poolCount[user] >= TRACKING_CAMERA_POOL) return user;
    TRACKING_CAMERA* c = &g_pool[user][g_poolCount[user]++];
    InitTracking(c, getter, settings);
    descriptor->instance[user] = c;
    descriptor->update = TrackingCamera_Update;
    descriptor->release = TrackingCamera_Release;
    descriptor->applySettings = TrackingCamera_ApplySettings;
    return user;
}

// Does not look at which instance is released: it lowers the count, and the next registration
// reuses the top slot. One user's cameras must therefore be released in reverse order or all
// together.
void TrackingCamera_Release(void*)
{
    int32_t& n = g_poolCount[BroadcastCameras_GetCurrentUser()];
    if (n > 0) --n;
}

void TrackingCamera_ApplySettings(void* instance, const BROADCAST_CAMERA_SETTINGS* settings)
{
    auto* c = static_cast<TRACKING_CAMERA*>(instance);
    if (c == nullptr) return;
    if (c->getter != nullptr) {
        // The getter must be called before the flag is tested, because this call is what notices a
        // changed table for camera 10 and raises the flag.
        const void* table = c->getter(settings);
        if (g_camera10Reload && table != nullptr) {
            c->table = *static_cast<const TRACKING_CAMERA_TUNING*>(table);
            c->framing.states = c->table.framing;
            g_camera10Reload = 0;
        }
    }
    const int32_t follow = settings->words[BROADCAST_SETTING_FOLLOW], flip = settings->words[BROADCAST_SETTING_FLIP];
    // A new follow or flip setting can put the eye at the other side or end, so the next update
    // jumps there instead of letting the springs sweep across the court.
    if (follow != c->follow || flip != c->flip) {
        c->follow = follow;
        c->flip = flip;
        BroadcastCameras_SetCutRequest(1);
    }
}

namespace {

// Turns about the vertical axis. Zero degrees changes nothing, and 180 turns (100, 50, 300) into
// (-100, 50, -300) apart from rounding.
VECTOR4 TurnY(const VECTOR4& v, float degrees)
{
    const float r = degrees * 0.0174532924f;
    const float c = std::cos(r), s = std::sin(r);
    return VECTOR4{v.x * c + v.z * s, v.y, -v.x * s + v.z * c, v.w};
}

// fit: the team-fit camera's weights, null for a plain tracking camera.
void UpdateTracking(BROADCAST_CAMERA_OUTPUT* block, TRACKING_CAMERA* c, TEAM_FIT_CAMERA* fit, float dt)
{
    const TRACKING_CAMERA_TUNING& t = c->table;
    const bool teamFit = fit != nullptr;
    const int32_t phase = Game_GetPhase();
    // 1. Timers.
    if (c->remaining > 0.0f) {
        // Outside live play a plain camera's swing runs at half speed; the team-fit camera's swing
        // keeps its full rate.
        c->remaining -= (teamFit || phase == PHASE_LIVE) ? dt : dt * 0.5f;
        if (c->previousDirection == 0) c->remaining -= dt;
        if (c->remaining < 0.0f) c->remaining = 0.0f;
    }
    // One means the swing is over. With a swing time of 1 and 0.25 remaining the smoothed fraction
    // is about 0.84.
    c->fraction = c->remaining > 0.0f && t.swingTime > 0.0f ? Smooth(1.0f - c->remaining / t.swingTime) : 1.0f;
    c->holdMode2 = std::max(0.0f, c->holdMode2 - dt);
    c->holdMode3 = std::max(0.0f, c->holdMode3 - dt);
    c->holdDirection = std::max(0.0f, c->holdDirection - dt);
    // 2. The play direction.
    bool swingStart = false;
    const int32_t play = Camera_GetPlayDirection();
    // During a dead ball with no holder the direction change waits, and it is picked up on a later
    // update once this test passes.
    if (play != c->direction && c->follow && !(phase == PHASE_DEAD_BALL && HolderPlayer() == nullptr)) {
        // A swing needs a view to start from. The first direction after creation, a table without
        // swing time such as the end table, or a cut already requested leads to a cut instead.
        if (c->direction != 0 && t.swingTime > 0.0f && !BroadcastCameras_IsCutRequested()) {
            c->remaining = t.swingTime;
            c->fraction = 0.0f;
            swingStart = true;
        } else {
            BroadcastCameras_SetCutRequest(1);
            c->fraction = 1.0f;
        }
        c->holdDirection = kHold;
        c->previousDirection = c->direction;
        c->direction = play;
        if (teamFit) {
            // Both weights head for zero unless a human controls the offence; then the offence's
            // own weight heads for one, so the view widens only for that team.
            fit->homeTarget = fit->awayTarget = 0.0f;
            TEAM_AI_RECORD* offence = Game_GetState()->offence;
            const TEAM_CONTROL_RECORD* control = offence != nullptr ? offence->control : nullptr;
            if (control != nullptr && (control->flags & TEAM_CONTROL_HUMAN) != 0) {
                const bool home = offence == TeamAI_GetHomeRecord();
                fit->homeTarget = home ? 1.0f : 0.0f;
                fit->awayTarget = home ? 0.0f : 1.0f;
            }
        }
    }
    if (teamFit) {
        const float f = c->fraction;
        // Follows the swing without ever moving away from the target: at fraction 0.3 a weight
        // rising from 0 becomes 0.3 and one falling from 1 becomes 0.7. Comparing with the current
        // weight keeps a new swing, whose fraction restarts at 0, from snapping it back.
        auto step = [f](float* w, float target) {
            if (*w < target) {
                *w = std::min(target, std::max(*w, f));
            } else if (*w > target) {
                *w = std::min(*w, std::max(target, 1.0f - f));
            }
        };
        step(&fit->homeWeight, fit->homeTarget);
        step(&fit->awayWeight, fit->awayTarget);
    }
    // Read after the direction step, which may have raised the request in this same frame.
    const bool cut = BroadcastCameras_IsCutRequested() != 0;
    // 3. Subject and holds.
    VECTOR4 point, velocity;
    const int32_t mode = BroadcastCameras_ChooseSubject(&point, &velocity, c->fov);
    // Leaving a ball mode keeps its record for a moment, so a caught pass does not change the
    // springs abruptly.
    if (c->previousMode == 2 && mode != 2) c->holdMode2 = kHold;
    if (c->previousMode == 3 && mode != 3) c->holdMode3 = kHold;
    c->previousMode = mode;
    const int32_t held = c->holdDirection > 0.0f ? 4 : c->holdMode2 > 0.0f ? 2 : c->holdMode3 > 0.0f ? 3 : mode;
    // 4. Look-ahead.
    const BROADCAST_SPRING_RECORD* record = ModeRecord(t, held, !teamFit);
    // Aims where the subject is going, which makes up for the spring's lag: with a lead of 0.2 a
    // speed of 300 moves the point 60 units ahead. The clamp stops the prediction from running far
    // off the court.
    VECTOR4 ahead = CameraVec_Add(point, CameraVec_Scale(velocity, record->lead));
    ahead.w = 1.0f;
    Play_ClampToCourt(&ahead, kCourtMargin);
    c->lookAt.stiffness = record->stiffness;
    c->lookAt.damping = record->damping;
    // The one look-at spring is stepped at one of two places. The team-fit camera smooths the
    // world point here, before the mapping; a plain camera smooths the mapped look-at in step 6.
    if (teamFit) {
        if (cut || swingStart) {
            SpringJump(&c->lookAt, ahead);
        } else {
            SpringGoal(&c->lookAt, ahead);
            Spring_Step(&c->lookAt, dt);
        }
        ahead = SpringPosition(c->lookAt);
        ahead.w = 1.0f;
    }
    // 5. The court mapping in the play frame.
    const int32_t d = c->follow ? (c->direction < 0 ? -1 : 1) : 1;
    // The frame is 0 degrees for direction 1 and 180 for -1, so after the turn play runs the same
    // way and a single table serves both halves.
    const float frame = 90.0f - 90.0f * static_cast<float>(d);
    VECTOR4 p = TurnY(ahead, -frame);
    if (teamFit || BallStateNow() != BALL_STATE_LOOSE) p.z += t.lookAtDepthShift[d > 0 ? 1 : 0] * 100.0f;
    // The across fraction uses the world x, not the turned one, because the eye stays on the same
    // sideline whichever way play goes; only the along fraction follows the play frame.
    const float u = BroadcastCameras_AcrossFraction(ahead.x);
    const float v = BroadcastCameras_AlongFraction(p.z);
    const VECTOR4 playLook = {p.x, ClampF(p.y, t.lookAtHeight[0] * 100.0f, t.lookAtHeight[1] * 100.0f),
                              ClampF(p.z, BroadcastCameras_Curve(t.depthLow, v) * 100.0f,
                                     BroadcastCameras_Curve(t.depthHigh, v) * 100.0f),
                              1.0f};
    // An offset in degrees on top of the table's lens angle. The flip moves the eye to the other
    // sideline, so the across fraction is mirrored with it.
    float g = BroadcastCameras_Curve(t.fovAcross, c->flip ? 1.0f - u : u) + BroadcastCameras_Curve(t.fovAlong, v);
    // 6. The look-at.
    VECTOR4 look;
    if (teamFit) {
        look = playLook;
    } else {
        // This spring works in the play frame, which turns round when the direction changes; its
        // old position would then mean the other end of the court, so it must jump.
        if (cut || swingStart) {
            SpringJump(&c->lookAt, playLook);
        } else {
            SpringGoal(&c->lookAt, playLook);
            Spring_Step(&c->lookAt, dt);
        }
        look = SpringPosition(c->lookAt);
    }
    look = TurnY(look, frame);
    look.w = 1.0f;
    look.x += t.lookAtLateralShift * 100.0f * (c->flip ? -1.0f : 1.0f);
    const float la = BroadcastCameras_Curve(t.lateralA, u) * 100.0f, lb = BroadcastCameras_Curve(t.lateralB, u) * 100.0f;
    // Flipping negates the limits and swaps them, which keeps the lower one first: -400 to 300
    // becomes -300 to 400.
    look.x = c->flip ? ClampF(look.x, -lb, -la) : ClampF(look.x, la, lb);
    // 7. The eye.
    VECTOR4 e = {0.0f, t.eyeHeight * 100.0f, ClampF(p.z, t.eyeDepth[0] * 100.0f, t.eyeDepth[1] * 100.0f), 1.0f};
    e = TurnY(e, frame);
    // Set after the turn so that the direction does not mirror it. The end table gives (-300, 800,
    // -2200) for direction 1 and (-300, 800, 2200) for -1.
    e.x = t.eyeLateral * 100.0f * (c->flip ? -1.0f : 1.0f);
    e.w = 1.0f;
    // Pushed on jump frames too. This frame then ignores the velocity, and the next one compares
    // two samples taken after the jump, so the jump does not show up as speed.
    BroadcastCameras_PushHistory(&c->history, &e, dt);
    const BROADCAST_SPRING_RECORD* eyeRecord = t.eyeSpring != nullptr ? t.eyeSpring : &kEyeDefault;
    VECTOR4 eye;
    if (cut || swingStart) {
        SpringJump(&c->eye, e);
        // The lens offset jumps with the eye, or a cut would be followed by a visible zoom.
        c->fovOffset.target = c->fovOffset.position = g;
        c->fovOffset.velocity = 0.0f;
        eye = e;
    } else {
        c->eye.stiffness = eyeRecord->stiffness;
        c->eye.damping = eyeRecord->damping;
        VECTOR4 goal = CameraVec_Add(e, CameraVec_Scale(BroadcastCameras_HistoryVelocity(&c->history), eyeRecord->lead));
        goal.w = 1.0f;
        SpringGoal(&c->eye, goal);
        Spring_Step(&c->eye, dt);
        eye = SpringPosition(c->eye);
        eye.w = 1.0f;
        g = Spring1D_TrackFloat(&c->fovOffset, g, dt);
    }
    if (swingStart) {
        c->savedEye = c->lastEye;
        c->savedLookAt = c->lastLookAt;
    }
    // While a swing runs, the saved view is blended into the live one. A cut makes both ends the
    // same, so nothing of the old view is left in the picture.
    if (c->fraction < 1.0f) {
        if (cut) {
            c->savedEye = eye;
            c->savedLookAt = look;
        }
        eye = CameraVec_Lerp(c->savedEye, eye, c->fraction);
        look = CameraVec_Lerp(c->savedLookAt, look, c->fraction);
    }
    // Stored after the swing blend, so a swing that interrupts another starts from where the view
    // had got to, and before the framing, which keeps its own last view.
    c->lastEye = eye;
    c->lastLookAt = look;
    float fov = (Display_IsWidescreen() ? t.fov169 : t.fov43) + g;
    if (teamFit) {
        // Angles here are integers with 65536 to the full turn, so 90 degrees is 16384; the mix
        // below converts back to degrees for the framing.
        const int32_t before = Math_DegreesToAngle(fov);
        int32_t fovH = before, fovA = before;
        VECTOR4 aimH = look, aimA = look;
        // Both teams are measured from the same unmodified view and each writes its own results,
        // so the order of the two calls does not matter.
        TeamFitCamera_FitTeam(TeamAI_GetHomeRecord(), &eye, &look, &aimH, &fovH);
        TeamFitCamera_FitTeam(TeamAI_GetAwayRecord(), &eye, &look, &aimA, &fovA);
        const float f0 = static_cast<float>(before);
        const float wh = fit->homeWeight, wa = fit->awayWeight;
        // Adds each team's widening by its weight: a base of 5000, a home fit of 6000 and weights
        // 0.5 and 0 give 5500. With both weights zero the tracking view is unchanged.
        const float mixed = f0 + (static_cast<float>(fovH) - f0) * wh + (static_cast<float>(fovA) - f0) * wa;
        fov = mixed * 360.0f / 65536.0f;
        look = VECTOR4{look.x + (aimH.x - look.x) * wh + (aimA.x - look.x) * wa,
                       look.y + (aimH.y - look.y) * wh + (aimA.y - look.y) * wa,
                       look.z + (aimH.z - look.z) * wh + (aimA.z - look.z) * wa, 1.0f};
    }
    // 8. The half-court framing.
    BroadcastCameras_ApplyFraming(&eye, &look, &fov, dt, d, 0, c->flip, &c->framing);
    c->fov = Math_DegreesToAngle(fov);
    // 9. The output.
    block->lookAt = look;
    block->base = eye;
    block->eyeOffset = VECTOR4{0.0f, 100.0f, 0.0f, 0.0f};
    // Taken after the framing so that the heading matches the eye and look-at that are output.
    block->heading = Math_Atan2ToAngle(look.x - eye.x, look.z - eye.z);
    block->fov = c->fov;
}

}  // namespace

void TrackingCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt)
{
    if (instance == nullptr) return;
    UpdateTracking(block, static_cast<TRACKING_CAMERA*>(instance), nullptr, dt);
}

// ---- The team-fit camera ----

namespace {

constexpr TRACKING_CAMERA_TUNING MakeTeamFitTable()
{
    // No spring records are set here, so this camera runs on the default records.
    TRACKING_CAMERA_TUNING t{};
    const float a[3] = {-4, -4, -4}, b[3] = {0, 0, 0}, lo[3] = {-12, -10, -8}, hi[3] = {10, 10, 10};
    const float fa[3] = {4, -7, -5}, fv[3] = {-5, -3, 2};
    for (int i = 0; i < 3; ++i) {
        t.lateralA[i] = a[i];
        t.lateralB[i] = b[i];
        t.depthLow[i] = lo[i];
        t.depthHigh[i] = hi[i];
        t.fovAcross[i] = fa[i];
        t.fovAlong[i] = fv[i];
    }
    t.eyeLateral = -20;
    t.eyeHeight = 9;
    t.eyeDepth[0] = -3;
    t.eyeDepth[1] = 3;
    // Equal limits hold the mapped look-at at a height of 100 units, whatever the subject does.
    t.lookAtHeight[0] = 1;
    t.lookAtHeight[1] = 1;
    t.lookAtLateralShift = 0;
    t.lookAtDepthShift[0] = 2;
    t.lookAtDepthShift[1] = 2;
    t.fov43 = 38;
    t.fov169 = 32;
    // The long swing also paces the team weights, which follow its fraction.
    t.swingTime = 10;
    t.offsetFlag = 1;
    t.offsetA = 0.1f;
    t.offsetB = 0.5f;
    t.framing[0] = {{0, 0, 0}, 0, {1, 0, 0, 0}, 0.8f, 60, 60, 0};
    t.framing[1] = {{-20, 9, 3}, 0, {0.95f, -0.36f, 0.33f, 0}, 2, 20, 20, 0};
    return t;
}

constexpr TRACKING_CAMERA_TUNING kTeamFit = MakeTeamFitTable();

const void* TeamFitGetter(const BROADCAST_CAMERA_SETTINGS*) { return &kTeamFit; }

// The table never changes, and settings that change later are ignored: follow and flip stay as
// they were at registration.
void NoSettings(void*, const BROADCAST_CAMERA_SETTINGS*) {}
// The instance is not from the pool, so there is no count to lower.
void NoRelease(void*) {}

// The single team-fit instance; registering starts it afresh, with zero weights and no direction.
TEAM_FIT_CAMERA g_teamFit;

}  // namespace

const TRACKING_CAMERA_TUNING* TeamFitCamera_GetTable() { return &kTeamFit; }

int32_t TeamFitCamera_Register(BROADCAST_CAMERA* descriptor, const BROADCAST_CAMERA_SETTINGS* settings)
{
    const int32_t user = BroadcastCameras_GetCurrentUser();
    g_teamFit = TEAM_FIT_CAMERA{};
    InitTracking(&g_teamFit.tracking, TeamFitGetter, settings);
    descriptor->instance[user] = &g_teamFit;
    descriptor->update = TeamFitCamera_Update;
    descriptor->release = NoRelease;
    descriptor->applySettings = NoSettings;
    return user;
}

void TeamFitCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt)
{
    auto* fit = static_cast<TEAM_FIT_CAMERA*>(instance);
    if (fit == nullptr) return;
    // The same object goes in twice: its tracking part as the camera state, and the whole for the
    // team weights.
    UpdateTracking(block, &fit->tracking, fit, dt);
}

// Boxes the look-at and the team's players in angles seen from the eye, widens the lens until the
// box fits and aims at the floor point behind its centre. The lens value is read and only ever
// raised; the aim starts as the look-at, so an early return leaves usable results.
void TeamFitCamera_FitTeam(TEAM_AI_RECORD* team, const VECTOR4* eye, const VECTOR4* lookAt, VECTOR4* aim, int32_t* fov)
{
    *aim = *lookAt;
    // The camera frame towards the look-at with the world's up.
    VECTOR4 f = CameraVec_Sub(*lookAt, *eye);
    f.w = 0.0f;
    Math_Vec4Normalize(&f, &f);
    const VECTOR4 worldUp = {0.0f, 1.0f, 0.0f, 0.0f};
    VECTOR4 side = CameraVec_Cross(worldUp, f);
    Math_Vec4Normalize(&side, &side);
    const VECTOR4 up = CameraVec_Cross(f, side);
    // Looking straight up or down leaves no sideways axis, and without one the angles below have
    // no meaning.
    if (side.x == 0.0f && side.y == 0.0f && side.z == 0.0f) return;
    // The limits start inverted so that the first point taken replaces them; still inverted at the
    // end means that no point lay in front of the camera.
    float hMin = 10000.0f, hMax = -10000.0f, vMin = 10000.0f, vMax = -10000.0f;
    auto take = [&](const VECTOR4& pt) {
        const VECTOR4 w = CameraVec_Sub(pt, *eye);
        const float cx = CameraVec_Dot3(w, side), cy = CameraVec_Dot3(w, up), cz = CameraVec_Dot3(w, f);
        if (cz <= 0.0f) return;  // behind the camera: nothing to fit
        const float h = static_cast<float>(Math_AtanToAngle(cx / cz));
        // Elevation is measured against the distance in the side and forward plane, which is what
        // lets the sines and cosines below rebuild the same ray.
        const float v = static_cast<float>(Math_AtanToAngle(cy / std::sqrt(cx * cx + cz * cz)));
        hMin = std::min(hMin, h);
        hMax = std::max(hMax, h);
        vMin = std::min(vMin, v);
        vMax = std::max(vMax, v);
    };
    // The look-at counts as a point as well, so widening for the players does not push the play
    // out of view, and a null team still has something to fit.
    take(*lookAt);
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
        VECTOR4 p;
        Actor_GetPosition(a, &p);
        p.w = 1.0f;
        take(p);
    }
    if (hMax < hMin) return;
    // Ten percent more than the box, so players do not stand on the edge of the picture.
    const float hSpan = (hMax - hMin) * 1.1f, vSpan = (vMax - vMin) * 1.1f;
    // The lens angle is horizontal, so when height is the tighter limit the vertical span is
    // scaled by the screen's shape. In widescreen, spans of 2000 and 1500 compare as 24000 against
    // 18000, and the result is 1500 * 1.7778, about 2666.
    float needed = hSpan;
    if (Display_IsWidescreen()) {
        if (vSpan * 16.0f >= hSpan * 9.0f) needed = vSpan * 1.7778f;
    } else if (vSpan * 4.0f >= hSpan * 3.0f) {
        needed = vSpan * 1.3333f;
    }
    *fov = std::max(*fov, static_cast<int32_t>(needed));
    const float ch = 0.5f * (hMin + hMax) * MATH_ANGLE_TO_RADIANS, cv = 0.5f * (vMin + vMax) * MATH_ANGLE_TO_RADIANS;
    const float lx = std::sin(ch) * std::cos(cv), ly = std::sin(cv), lz = std::cos(ch) * std::cos(cv);
    // A point 100 units from the eye on the ray through the middle of the box, turned from the
    // camera's axes back into world axes.
    const VECTOR4 point = {eye->x + 100.0f * (side.x * lx + up.x * ly + f.x * lz),
                           eye->y + 100.0f * (side.y * lx + up.y * ly + f.y * lz),
                           eye->z + 100.0f * (side.z * lx + up.z * ly + f.z * lz), 1.0f};
    // A level ray does not meet the floor and would divide by zero, so the aim stays at the
    // look-at while the wider lens is kept.
    if (eye->y == point.y) return;
    // Stretches the ray to height zero: an eye at 900 and a point at 870 give 900 / 30 = 30, so
    // the aim lies 3000 units along the ray.
    const float s = eye->y / (eye->y - point.y);
    *aim = VECTOR4{eye->x + (point.x - eye->x) * s, 0.0f, eye->z + (point.z - eye->z) * s, 1.0f};
}
