/*
 * Drives four broadcast cameras: a player camera that stays behind a followed player, and three
 * that look from a coach or from the backcourt. Registering one puts a static instance and its
 * functions into the caller's descriptor; the update then fills the output block each frame. The
 * player camera blends its tuning, picks whom to follow, chooses what to look at and eases eye and
 * angles towards that view. The other three find a base and a subject and share one spring for the
 * look-at point. A pending cut request makes the movement jump instead of ease, so requests must
 * be raised before the placing step.
 */
#include "basketball/code/playercameras.h"
#include "basketball/code/gamemodehooks.h"

#include <algorithm>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/cameralayer.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"

namespace {

// 112 degrees a second at most.
constexpr PLAYER_CAMERA_MOTION kMotion = {20389, 4.0f, 850.0f, 5000.0f, 10000.0f, 150.0f,
                                          {50, 30},  {30, 15}, {30, 15},   {50, 30}};
constexpr float kBasketHeight = 304.0f;
constexpr float kBasketZ = 1322.54f;

PLAYER_CAMERA_TUNING MakePlayerTable()
{
    PLAYER_CAMERA_TUNING t{};
    t.framing[0] = {{0, 0, 0}, 0, {1, 0, 0, 0}, 0.8f, 60, 60, 0};
    t.framing[1] = t.framing[0];
    // -1 marks that no slider reading has been taken, so the first settings set the reference
    // without moving level or field of view.
    t.lastSliderB = t.lastSliderA = -1;
    // Degrees per step of slider A. Being negative, it narrows the view as the slider rises: two
    // steps up take 55 to 52.
    t.fovStep = -1.5f;
    t.unused[0] = 0;
    t.unused[1] = -15;
    t.unused[2] = -15;
    t.fov = 55;
    t.level = 5;
    return t;
}

// The goal that the player camera's current tuning blends to. It outlives a registration, so
// slider changes made earlier still hold when the camera is registered again.
PLAYER_CAMERA_TUNING g_playerTable = MakePlayerTable();
// There is a single instance, so a new registration resets the camera for whoever used it before.
PLAYER_CAMERA g_player;
FIXED_SUBJECT_CAMERA g_coachEye, g_coachSide, g_backcourt;

// Eases between 0 and 1 with no slope at either end: 0.25 gives about 0.16 and 0.5 gives 0.5. The
// input must already lie in that range.
float Smooth(float q) { return q * q * (3.0f - 2.0f * q); }
float ClampF(float a, float lo, float hi) { return std::min(hi, std::max(a, lo)); }

// Gives the origin for a missing actor, so callers can place a camera without testing for null.
VECTOR4 PositionOf(const COURT_ACTOR* a)
{
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    if (a != nullptr) Actor_GetPosition(a, &p);
    p.w = 1.0f;
    return p;
}

// Heading 0 points along +z and a quarter turn, 16384, along +x. The height of the start point is
// kept.
VECTOR4 Along(const VECTOR4& from, int32_t heading, float distance)
{
    const float r = static_cast<float>(heading) * MATH_ANGLE_TO_RADIANS;
    return VECTOR4{from.x + std::sin(r) * distance, from.y, from.z + std::cos(r) * distance, 1.0f};
}

// Passes x before z, which matches the heading convention of Along, so the two undo each other.
int32_t HeadingFromTo(const VECTOR4& a, const VECTOR4& b) { return Math_Atan2ToAngle(b.x - a.x, b.z - a.z); }

float Length3(const VECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Null for a missing or loose ball, and also when the holder is not a player.
COURT_ACTOR* HolderPlayer()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->holder == nullptr || ball->holder->kind != ACTOR_KIND_PLAYER) return nullptr;
    return ball->holder;
}

bool ControllerOnSide() { return BroadcastCameras_IsComputerOnly() == 0; }

// Finds the team by walking both on-court lists, so an actor on neither of them has no team.
TEAM_AI_RECORD* TeamOf(const COURT_ACTOR* a)
{
    if (a == nullptr) return nullptr;
    for (TEAM_AI_RECORD* t : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        for (COURT_ACTOR* p = t != nullptr ? t->onCourt : nullptr; p != nullptr; p = Actor_NextSameSide(p)) {
            if (p == a) return t;
        }
    }
    return nullptr;
}

// Chooses what the player camera looks at and returns a mode the placing step uses again. Mode 0
// is another player, 1 the basket while the followed player has the ball, 2 a shot in the air, 3
// the ball otherwise, and 4 the basket during a pass while the ground follow tracks the ball.
int32_t SubjectOf(PLAYER_CAMERA* c, VECTOR4* point, VECTOR4* velocity)
{
    COURT_ACTOR* holder = HolderPlayer();
    COURT_ACTOR* chosen = nullptr;
    int32_t mode;
    COURT_ACTOR* inbounder = Ctrl_GetInbounder();
    // Comes first, so a followed player with the ball looks at the basket and never at himself.
    if (holder != nullptr && holder == c->followed) {
        mode = 1;
    } else if (inbounder != nullptr && Game_GetState()->inboundState != 0 && Bhv_IsOffCourt(inbounder, 0.0f)) {
        mode = 0;
        chosen = inbounder;
    } else if (holder != nullptr && !Mvs_IsShooting(holder)) {
        mode = 0;
        chosen = holder;
    } else {
        BALL_RECORD* ball = Ball_GetGameBall();
        const int32_t state = ball != nullptr ? ball->state : 0;
        mode = state == BALL_STATE_SHOT ? 2 : 3;
        const bool user = c->followed != nullptr && c->followed->control != nullptr && Ctrl_IsUserControlled(c->followed->control);
        // A pass by the followed player's own side gets mode 4 only if he is not user controlled
        // at that moment.
        if (!user && ControllerOnSide() && state == BALL_STATE_PASSED && TeamOf(c->followed) == Game_GetState()->offence) mode = 4;
    }
    // This game type overrides the choice above, so the camera looks at the basket whatever the
    // ball does.
    if (GameType_Is7Sub3()) mode = 1;
    *velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    if (mode == 0 && chosen != nullptr) {
        *point = PositionOf(chosen);
        if (chosen->motion != nullptr) Motion_GetVelocity(velocity, chosen);
    } else if (mode == 2 || mode == 3) {
        BALL_RECORD* ball = Ball_GetGameBall();
        *point = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        if (ball != nullptr) {
            Ball_GetPosition(ball, point);
            Ball_GetVelocity(ball, velocity);
        }
    } else {
        *point = VECTOR4{0.0f, kBasketHeight, kBasketZ * static_cast<float>(Game_GetOffenseDirection()), 1.0f};
    }
    point->w = 1.0f;
    velocity->w = 0.0f;
    return mode;
}

// Works in stages that depend on each other: ease the look-at target, move a ground point after
// the followed player, place a wished eye beyond that point, ease angles and distances towards it,
// then rebuild eye and look-at from the eased values.
void PlacePlayerCamera(PLAYER_CAMERA* c, VECTOR4* eyeOut, VECTOR4* lookAtOut, float dt)
{
    // Read once, so all stages of this frame agree on whether to jump or ease.
    const int32_t snap = BroadcastCameras_IsCutRequested();
    c->fov = Math_DegreesToAngle(c->current.fov);
    VECTOR4 point, velocity;
    const int32_t mode = SubjectOf(c, &point, &velocity);
    if (snap) {
        c->target = point;
    } else {
        // Closes a fraction of the gap each frame: a rate of 4 with a dt of 0.05 covers one fifth
        // of it.
        c->target = CameraVec_Add(c->target, CameraVec_Scale(CameraVec_Sub(point, c->target), kMotion.followRate * dt));
    }
    c->target.w = 1.0f;
    Play_ClampToCourt(&c->target, 200.0f);
    // A ball on the floor still gives a target 182.88 high, and a high shot stops at 457.2, so the
    // view does not pitch after every bounce or arc.
    c->target.y = ClampF(c->target.y, 182.88f, 457.2f);
    const VECTOR4& t = c->target;
    // The ground follow.
    VECTOR4 s = {0.0f, 0.0f, 0.0f, 1.0f}, v = {0.0f, 0.0f, 0.0f, 0.0f};
    if (mode == 4) {
        BALL_RECORD* ball = Ball_GetGameBall();
        if (ball != nullptr) {
            Ball_GetPosition(ball, &s);
            Ball_GetVelocity(ball, &v);
        }
    } else if (c->followed != nullptr && (c->followed->flags & 1u) == 0) {
        Actor_GetFloorPosition(c->followed, &s);
        if (c->followed->motion != nullptr) Motion_GetVelocity(&v, c->followed);
    }
    // The follow works on the floor plane; leaving in the vertical speed of a jump would push the
    // camera back.
    s.y = 0.0f;
    s.w = 1.0f;
    v.y = 0.0f;
    v.w = 0.0f;
    if (snap) {
        // Both points start on the subject with no velocity, so nothing of the old shot drifts
        // into the new one.
        c->p0 = c->p1 = s;
        c->p1Velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    } else {
        const float b = static_cast<float>(HeadingFromTo(s, t)) * MATH_ANGLE_TO_RADIANS;
        const float cv = Math_Atan2(v.x, v.z);
        const float speed = Length3(v);
        const float cosine = std::cos(cv - b);
        // A negative cosine means the subject moves away from the look-at target, so the camera
        // would be run over from the front. The speed test keeps a standing player's meaningless
        // direction out.
        if (speed > 0.0f && cosine < 0.0f) {
            const float m = ClampF(-speed * cosine, 0.0f, 600.0f);
            // Moves the followed point further back by half the retreating speed, up to 300.
            // Running straight away at 400 gives 200.
            const float away = m * 300.0f / 600.0f;
            s.x -= std::sin(b) * away;
            s.z -= std::cos(b) * away;
        }
        // Two stages: p0 eases after the subject, and p1 chases p0 with limited speed. Eye and
        // angles hang on p1, so jerks in the subject's path are smoothed twice.
        c->p0 = CameraVec_Add(c->p0, CameraVec_Scale(CameraVec_Sub(s, c->p0), kMotion.followRate * dt));
        c->p0.w = 1.0f;
        VECTOR4 o = CameraVec_Sub(c->p0, c->p1);
        o.w = 0.0f;
        const float ol = Length3(o);
        VECTOR4 wanted = {0.0f, 0.0f, 0.0f, 0.0f};
        // The wanted speed falls in proportion to the distance inside slowDown and is capped
        // outside it; at half that distance it is half of maxSpeed. The 0.01 test avoids dividing
        // by a length of zero.
        if (ol >= 0.01f) wanted = CameraVec_Scale(o, std::min(kMotion.maxSpeed, ol * kMotion.maxSpeed / kMotion.slowDown) / ol);
        VECTOR4 change = CameraVec_Sub(wanted, c->p1Velocity);
        if (dt <= 0.001f) change = CameraVec_Scale(change, dt);
        // A negative dot product means the change works against the present motion, which has a
        // limit of its own.
        const float limit = CameraVec_Dot3(change, c->p1Velocity) < 0.0f ? kMotion.maxChangeAgainst : kMotion.maxChange;
        const float cl = Length3(change);
        if (cl > limit) change = CameraVec_Scale(change, limit / cl);
        VECTOR4 nv = CameraVec_Add(c->p1Velocity, change);
        const float nl = Length3(nv);
        if (nl > kMotion.maxSpeed) nv = CameraVec_Scale(nv, kMotion.maxSpeed / nl);
        nv.w = 0.0f;
        c->p1Velocity = nv;
        c->p1 = CameraVec_Add(c->p1, CameraVec_Scale(nv, dt));
        c->p1.w = 1.0f;
    }
    // The eye's target behind the camera's ground point, as seen from the look-at target.
    const int32_t a = HeadingFromTo(t, c->p1);
    float height, beyond, pitch;
    // The null test matters: without it a followed actor with no team would count as defending
    // whenever the defence is null too.
    const int32_t defence = TeamOf(c->followed) != nullptr && TeamOf(c->followed) == Game_GetState()->defence;
    PlayerCamera_LevelGeometry(c->current.level, defence, &height, &beyond, &pitch);
    VECTOR4 eyeTarget = Along(c->p1, a, beyond);
    eyeTarget.y = height;
    // Angle and distance around the ground point are eased apart, so the eye swings round the
    // player on an arc instead of cutting across him.
    const int32_t orbitTarget = HeadingFromTo(c->p1, eyeTarget);
    const float dx = eyeTarget.x - c->p1.x, dz = eyeTarget.z - c->p1.z;
    const float distanceTarget = std::sqrt(dx * dx + dz * dz);
    const int32_t headingTarget = HeadingFromTo(eyeTarget, t);
    // Positive pitch looks down, so taking 10 degrees off raises the view during a shot: level 5
    // goes from about 18.9 to 8.9 degrees.
    if (mode == 2) pitch -= 10.0f;
    const int32_t pitchTarget = Math_DegreesToAngle(pitch);
    const PLAYER_CAMERA_MOTION& m = kMotion;
    Follower_StepAngle(headingTarget, m.heading[0], m.heading[1], &c->heading, &c->headingRate, m.maxTurnRate, dt, snap);
    Follower_StepAngle(pitchTarget, m.pitch[0], m.pitch[1], &c->pitch, &c->pitchRate, m.maxTurnRate, dt, snap);
    Follower_StepAngle(orbitTarget, m.heading[0], m.heading[1], &c->orbit, &c->orbitRate, m.maxTurnRate, dt, snap);
    Follower_StepValue(&c->height, &c->heightRate, m.height[0], m.height[1], eyeTarget.y, dt, snap);
    Follower_StepValue(&c->distance, &c->distanceRate, m.distance[0], m.distance[1], distanceTarget, dt, snap);
    VECTOR4 eye = Along(c->p1, c->orbit, c->distance);
    eye.y = c->height;
    // The look-at point is rebuilt from the eased heading and pitch at the target's distance.
    // Returning the target itself would bypass the easing.
    const VECTOR4 ahead = {0.0f, 0.0f, Length3(CameraVec_Sub(eye, t)), 0.0f};
    VECTOR4 pitched;
    Math_RotateAboutX(&pitched, &ahead, c->pitch);
    const float h = static_cast<float>(c->heading) * MATH_ANGLE_TO_RADIANS;
    const float sh = std::sin(h), ch = std::cos(h);
    *lookAtOut = VECTOR4{eye.x + pitched.x * ch + pitched.z * sh, eye.y + pitched.y, eye.z - pitched.x * sh + pitched.z * ch,
                         1.0f};
    *eyeOut = eye;
    if (snap) {
        c->outputHeading = c->heading;
    } else {
        // The 16-bit cast takes the short way round: from 65500 to 100 the difference is 136, not
        // -65400. The step below drops fractions, so at 60 frames a second a difference of 11
        // moves nothing.
        const int32_t diff = static_cast<int16_t>(c->heading - c->outputHeading);
        c->outputHeading += static_cast<int32_t>(static_cast<float>(diff) * 5.0f * dt);
    }
    // The request is used up here, so one request makes one jump; left set, the camera would never
    // ease.
    BroadcastCameras_SetCutRequest(0);
}

// Searches home before away, in list order, and leaves the output untouched if nobody qualifies,
// so the caller must set it to null first.
bool FirstActiveUser(COURT_ACTOR** out)
{
    for (TEAM_AI_RECORD* t : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        for (COURT_ACTOR* p = t != nullptr ? t->onCourt : nullptr; p != nullptr; p = Actor_NextSameSide(p)) {
            // A negative index means no controller and must be ruled out before it is used as a
            // slot.
            if (p->control != nullptr && p->control->controllerIndex >= 0 && InputSync_IsSlotActive(p->control->controllerIndex)) {
                *out = p;
                return true;
            }
        }
    }
    return false;
}

COURT_ACTOR* FirstOnCourt()
{
    for (TEAM_AI_RECORD* t : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        if (t != nullptr && t->onCourt != nullptr) return t->onCourt;
    }
    return nullptr;
}

void NoSettings(void*, const BROADCAST_CAMERA_SETTINGS*) {}
// The instances are static, so releasing a camera has nothing to free.
void NoRelease(void*) {}

void StartSpring(FIXED_SUBJECT_CAMERA* c, float stiffness, float damping)
{
    const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Spring_Init(&c->lookAt, origin, stiffness, damping);
}

// Sets up the spring and fills the descriptor for the current user, whose index is returned. Each
// camera brings its own instance, since the spring's state lives there.
int32_t RegisterFixedSubject(BROADCAST_CAMERA* d, FIXED_SUBJECT_CAMERA* c, float stiffness, float damping,
                             BROADCAST_CAMERA_UPDATE update)
{
    const int32_t user = BroadcastCameras_GetCurrentUser();
    StartSpring(c, stiffness, damping);
    d->instance[user] = c;
    d->update = update;
    d->release = NoRelease;
    d->applySettings = NoSettings;
    return user;
}

// Accepts a holder of any kind, unlike HolderPlayer. A loose ball gives its own position, and a
// missing ball the origin.
VECTOR4 BallOrHolderPoint()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball != nullptr && ball->holder != nullptr) return PositionOf(ball->holder);
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    if (ball != nullptr) Ball_GetPosition(ball, &p);
    p.w = 1.0f;
    return p;
}

// Springs the look-at point towards the subject and writes the output. The base is not eased, so
// it moves exactly as its actor does.
void FinishFixedSubject(BROADCAST_CAMERA_OUTPUT* block, FIXED_SUBJECT_CAMERA* c, const VECTOR4& base, const VECTOR4& look,
                        int32_t fov, float dt, bool jump)
{
    VECTOR_SPRING& s = c->lookAt;
    s.target[0] = look.x;
    s.target[1] = look.y;
    s.target[2] = look.z;
    s.target[3] = 1.0f;
    // A jump must also clear the velocity, or the spring would carry the old swing past the new
    // subject.
    if (jump) {
        for (int i = 0; i < 4; ++i) {
            s.position[i] = s.target[i];
            s.velocity[i] = 0.0f;
        }
    } else {
        Spring_Step(&s, dt);
    }
    block->base = base;
    block->eyeOffset = VECTOR4{0.0f, 100.0f, 0.0f, 0.0f};
    block->fov = fov;
    // Taken from the raw subject, so it runs ahead of the sprung look-at point while that catches
    // up.
    block->heading = Math_Atan2ToAngle(look.x - base.x, look.z - base.z);
    block->lookAt = VECTOR4{s.position[0], s.position[1], s.position[2], 1.0f};
}

}  // namespace

// A damped spring on one number. From rest at 0 with target 10, stiffness 50, damping 30 and dt
// 0.1, the rate becomes 50 and the value 2.5.
void Follower_StepValue(float* value, float* rate, float stiffness, float damping, float target, float dt, int32_t snap)
{
    if (snap) {
        *value = target;
        *rate = 0.0f;
        return;
    }
    // The value advances by the mean of the old and new rate, so the rate must not be stored
    // before the value is updated.
    const float next = *rate + ((target - *value) * stiffness - *rate * damping) * dt;
    *value += (*rate + next) * dt * 0.5f;
    *rate = next;
}

// The same spring for angles, of which 65536 make a turn, with a limit on the rate. The difference
// is cut to 16 bits to go the short way: from 65000 to 500 it is +1036. The stored angle itself is
// never wrapped.
void Follower_StepAngle(int32_t target, float stiffness, float damping, int32_t* angle, int32_t* rate, int32_t maxRate,
                        float dt, int32_t snap)
{
    if (snap) {
        *angle = target;
        *rate = 0;
        return;
    }
    const int32_t acceleration = static_cast<int32_t>(static_cast<float>(static_cast<int16_t>(target - *angle)) * stiffness) -
                                 static_cast<int32_t>(static_cast<float>(*rate) * damping);
    int32_t next = *rate + static_cast<int32_t>(static_cast<float>(acceleration) * dt);
    next = std::max(-maxRate, std::min(maxRate, next));
    *angle += static_cast<int32_t>(static_cast<float>(*rate + next) * dt * 0.5f);
    *rate = next;
}

void Math_RotateAboutX(VECTOR4* out, const VECTOR4* in, int32_t angle)
{
    const float a = static_cast<float>(angle) * MATH_ANGLE_TO_RADIANS;
    const float c = std::cos(a), s = std::sin(a);
    // The input is copied first, so out and in may be the same vector. A positive angle turns a
    // forward +z vector downwards.
    const VECTOR4 v = *in;
    *out = VECTOR4{v.x, v.y * c - v.z * s, v.y * s + v.z * c, v.w};
}

// ---- The player camera ----

PLAYER_CAMERA_TUNING* PlayerCamera_GetTable() { return &g_playerTable; }
const PLAYER_CAMERA_MOTION* PlayerCamera_GetMotion() { return &kMotion; }

void PlayerCamera_LevelGeometry(float level, int32_t defence, float* height, float* beyond, float* pitchDegrees)
{
    // Limits the level here, since the sliders can push the stored one out of range. Level 1 gives
    // height 200, distance 500 and 10 degrees; level 10 gives 600, 600 and 30. Defending adds 300
    // to the distance.
    const float l = ClampF(level, 1.0f, 10.0f) - 1.0f;
    *height = l * 400.0f / 9.0f + 200.0f;
    *beyond = 500.0f + l * 100.0f / 9.0f + (defence ? 300.0f : 0.0f);
    *pitchDegrees = l * 20.0f / 9.0f + 10.0f;
}

// Resets the instance, which leaves no followed player, so the first update asks for a cut.
int32_t PlayerCamera_Register(BROADCAST_CAMERA* descriptor, const BROADCAST_CAMERA_SETTINGS* settings)
{
    const int32_t user = BroadcastCameras_GetCurrentUser();
    g_player = PLAYER_CAMERA{};
    g_player.current = g_playerTable;
    PlayerCamera_ApplySettings(&g_player, settings);
    // Applying the settings may have changed the table and begun a blend. Copying the table again
    // and zeroing both times drops that blend, so the camera opens on its final tuning.
    g_player.current = g_playerTable;
    g_player.elapsed = g_player.duration = 0.0f;
    g_player.fov = 0;
    descriptor->instance[user] = &g_player;
    descriptor->update = PlayerCamera_Update;
    descriptor->release = NoRelease;
    descriptor->applySettings = PlayerCamera_ApplySettings;
    return user;
}

// Treats the sliders as relative: what counts is the step since the last reading, kept in the
// shared table. Slider B going from 3 to 5 raises the level by 2, whatever the level was.
void PlayerCamera_ApplySettings(void* instance, const BROADCAST_CAMERA_SETTINGS* settings)
{
    auto* c = static_cast<PLAYER_CAMERA*>(instance);
    if (c == nullptr || settings == nullptr) return;
    PLAYER_CAMERA_TUNING& t = g_playerTable;
    const int32_t* w = settings->words;
    int32_t dB = 0, dA = 0;
    if (t.lastSliderB != -1 && t.lastSliderA != -1) {
        dB = w[BROADCAST_SETTING_SLIDER_B] - t.lastSliderB;
        dA = w[BROADCAST_SETTING_SLIDER_A] - t.lastSliderA;
    }
    t.lastSliderB = w[BROADCAST_SETTING_SLIDER_B];
    t.lastSliderA = w[BROADCAST_SETTING_SLIDER_A];
    bool changed = dA != 0 || dB != 0;
    if (t.follow != w[BROADCAST_SETTING_FOLLOW] || t.flip != w[BROADCAST_SETTING_FLIP]) changed = true;
    t.follow = w[BROADCAST_SETTING_FOLLOW];
    t.flip = w[BROADCAST_SETTING_FLIP];
    t.level += static_cast<float>(dB);
    t.fov += static_cast<float>(dA) * t.fovStep;
    // Leaves before the blend is touched, so applying the same settings again does not restart one
    // in progress.
    if (!changed) return;
    // Starts from the present tuning, even in the middle of a blend, so a second change does not
    // jump.
    c->start = c->current;
    c->elapsed = 0.0f;
    c->duration = BroadcastCameras_SettingsBlendTime();
    // With no blend time the update's blend branch never runs, so the new tuning has to be taken
    // over here.
    if (c->duration <= 0.0f) c->current = t;
}

// The order matters: the tuning blend and the choice of player may both ask for a cut, and the
// placing step afterwards uses that request up.
void PlayerCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt)
{
    auto* c = static_cast<PLAYER_CAMERA*>(instance);
    if (c == nullptr) return;
    if (c->elapsed < c->duration) {
        c->elapsed += dt;
        const float f = c->duration > 0.0f ? c->elapsed / c->duration : 1.0f;
        const PLAYER_CAMERA_TUNING& a = c->start;
        const PLAYER_CAMERA_TUNING& b = g_playerTable;
        if (f >= 1.0f) {
            // Copies the whole table at the end, so no rounding from the blend remains.
            c->current = b;
        } else {
            const float s = Smooth(f);
            for (int i = 0; i < 3; ++i) c->current.unused[i] = Math_Lerp(a.unused[i], b.unused[i], s);
            c->current.fov = Math_Lerp(a.fov, b.fov, s);
            c->current.level = Math_Lerp(a.level, b.level, s);
        }
        // Follow and flip cannot be blended, so they switch at once and the camera cuts.
        if (c->current.follow != b.follow || c->current.flip != b.flip) {
            c->current.follow = b.follow;
            c->current.flip = b.flip;
            BroadcastCameras_SetCutRequest(1);
        }
    }
    if (c->followed == nullptr) BroadcastCameras_SetCutRequest(1);
    COURT_ACTOR* wanted = nullptr;
    if (GameType_Is7Sub3()) {
        wanted = GameMode_ShootoutGetShooter();
    } else {
        FirstActiveUser(&wanted);
    }
    // With no active user the camera stays on the player it had; the first player on court is
    // taken only when there was none.
    if (wanted != nullptr) {
        c->followed = wanted;
    } else if (c->followed == nullptr) {
        c->followed = FirstOnCourt();
        BroadcastCameras_SetCutRequest(1);
    }
    VECTOR4 eye, look;
    PlacePlayerCamera(c, &eye, &look, dt);
    block->lookAt = look;
    block->base = eye;
    block->eyeOffset = VECTOR4{0.0f, 100.0f, 0.0f, 0.0f};
    block->fov = Math_DegreesToAngle(c->current.fov);
    block->heading = c->outputHeading;
}

// ---- Coach and backcourt cameras ----

COURT_ACTOR* CoachCameras_GetCoach()
{
    COURT_ACTOR* coaches[2] = {nullptr, nullptr};
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && n < 2; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_HEAD_COACH) coaches[n++] = a;
    }
    return (Game_GetState()->period % 2) == 0 ? coaches[0] : coaches[1];
}

int32_t CoachEyeCamera_Register(BROADCAST_CAMERA* d, const BROADCAST_CAMERA_SETTINGS*)
{
    return RegisterFixedSubject(d, &g_coachEye, 100.0f, 28.0f, CoachEyeCamera_Update);
}

int32_t CoachSideCamera_Register(BROADCAST_CAMERA* d, const BROADCAST_CAMERA_SETTINGS*)
{
    // Much softer than the 100 and 28 of the other two, so this view trails the play more.
    return RegisterFixedSubject(d, &g_coachSide, 25.0f, 9.0f, CoachSideCamera_Update);
}

int32_t BackcourtBroadcastCamera_Register(BROADCAST_CAMERA* d, const BROADCAST_CAMERA_SETTINGS*)
{
    return RegisterFixedSubject(d, &g_backcourt, 100.0f, 28.0f, BackcourtBroadcastCamera_Update);
}

void CoachEyeCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt)
{
    auto* c = static_cast<FIXED_SUBJECT_CAMERA*>(instance);
    if (c == nullptr) return;
    const VECTOR4 base = PositionOf(CoachCameras_GetCoach());
    // 8192 is an eighth of a turn, a field of view of 45 degrees.
    FinishFixedSubject(block, c, base, BallOrHolderPoint(), 8192, dt, BroadcastCameras_IsCutRequested() != 0);
}

void CoachSideCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt)
{
    auto* c = static_cast<FIXED_SUBJECT_CAMERA*>(instance);
    if (c == nullptr) return;
    VECTOR4 base = PositionOf(CoachCameras_GetCoach());
    // The offset runs along the court's axes, so it does not turn with the coach.
    base = VECTOR4{base.x - 1800.0f, base.y + 150.0f, base.z + 200.0f, 1.0f};
    VECTOR4 look = BallOrHolderPoint();
    look.y -= 30.0f;
    const bool cut = BroadcastCameras_IsCutRequested() != 0;
    // 7282 is about 40 degrees. The cut flag was read beforehand, and the request is cleared only
    // after the spring has jumped.
    FinishFixedSubject(block, c, base, look, 7282, dt, cut);
    if (cut) BroadcastCameras_SetCutRequest(0);
}

// Looks from behind the inbounder, or behind the rearmost attacker when there is none, towards the
// locked player. Without a locked player it looks at the origin.
void BackcourtBroadcastCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt)
{
    auto* c = static_cast<FIXED_SUBJECT_CAMERA*>(instance);
    if (c == nullptr) return;
    const float attack = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    COURT_ACTOR* from = Ctrl_GetInbounder();
    if (from == nullptr) {
        TEAM_AI_RECORD* offence = Game_GetState()->offence;
        float best = 0.0f;
        for (COURT_ACTOR* p = offence != nullptr ? offence->onCourt : nullptr; p != nullptr; p = Actor_NextSameSide(p)) {
            // Multiplying by the attack direction makes the smallest value the furthest back at
            // either end: attacking towards -z, players at 300 and -200 score -300 and 200, so the
            // first is taken.
            const float z = PositionOf(p).z * attack;
            if (from == nullptr || z < best) {
                from = p;
                best = z;
            }
        }
    }
    VECTOR4 base = {0.0f, 0.0f, 0.0f, 1.0f};
    if (from != nullptr) {
        base = PositionOf(from);
        // Moves the eye away from the attacked basket, so the chosen player stands in front of it.
        base.z -= 60.96f * attack;
    }
    COURT_ACTOR* lock = PlayerLock_GetPlayer();
    const VECTOR4 look = lock != nullptr ? PositionOf(lock) : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    FinishFixedSubject(block, c, base, look, 8192, dt, BroadcastCameras_IsCutRequested() != 0);
}
