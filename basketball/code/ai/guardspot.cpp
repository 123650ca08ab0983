/*
 * Turns a guard spot into a defender's stick and buttons. Each frame Def_MoveToGuardSpot scales a
 * profile of distances, picks a stop radius, weights the distance by angle and danger, maps it to
 * a stick speed, steers, and for computer defenders blends in the man's own velocity. The distance
 * it stores through frameDistance is read back on the next call, so the caller must keep that
 * float alive between frames. A separate state runs at the ball holder for a limited time until
 * paired contact begins. Both exits clear the defence buttons and return the stick to the stack's
 * output.
 */
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/emotionpick.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/contactpair.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/sliders.h"
#include "basketball/code/violations.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/gametimer.h"

namespace {

// By index: 0 is the stop radius on the move, 1 the same while in contact with a planted opponent,
// 2 the drift allowed before a standing defender starts, 3 the distance where stick speed reaches
// 0.625, 4 where it reaches full, 5 the distance beyond which he may sprint.
constexpr float kProfileBase[GUARD_PROFILE_VALUES] = {22.86f, 27.432f, 32.004f, 60.96f, 91.44f, 274.32f};
// Rating against distance factor: a rating of 50 doubles the reaction distances, 99 leaves them as
// they are.
constexpr CURVE_KEY kQuickness[] = {{50.0f, 2.0f}, {80.0f, 1.4f}, {99.0f, 1.0f}};
// A larger factor means longer distances and a later reaction. This table rises with the skill
// level and the next one falls, so a higher level slows a human side against the computer and
// sharpens the other defenders.
constexpr float kLevelVersusComputer[5] = {0.95f, 1.0f, 1.05f, 1.11f, 1.18f};
constexpr float kLevelOther[5] = {1.35f, 1.15f, 1.06f, 1.03f, 1.0f};
// Angles are in 16-bit units, where 16384 is a quarter turn; the keys run from straight at the
// basket to 135 degrees away from it.
constexpr CURVE_KEY kTurnTight[] = {{0.0f, 1.5f}, {8192.0f, 1.45f}, {16384.0f, 1.35f}, {24576.0f, 1.0f}};
constexpr CURVE_KEY kTurnLoose[] = {{0.0f, 1.25f}, {8192.0f, 1.22f}, {16384.0f, 1.17f}, {24576.0f, 1.0f}};
constexpr float kFarOut = 457.2f;
constexpr float kLaneCountTight = 1.2f;
constexpr float kMirrorRange = 243.84f;
constexpr float kEndLineStart = 1097.28f;
constexpr float kEndLineStop = 1188.72f;
constexpr float kDetourNear = 304.8f;
constexpr float kDetourFar = 457.2f;
constexpr float kPhase7Near = 152.4f;
constexpr float kSetHolderHold = 60.96f;
constexpr float kPressureTime = 2.0f;
constexpr uint32_t kButtonSprint = 0x1;
constexpr uint32_t kButtonGuard = 0x10;
// Includes the sprint and guard bits above.
constexpr uint32_t kExitButtons = 0x17;
constexpr uint32_t kModeGesture = 0x2;
constexpr uint32_t kModePressure = 0x100;
constexpr uint32_t kRuleNoDetour = 0x10;
constexpr uint32_t kKindSetShot = 0x16;

template <int32_t N> float Eval(const CURVE_KEY (&keys)[N], float x) { return Math_InterpolateKeys(keys, N, x); }

bool Planted(const COURT_ACTOR* a) { return a != nullptr && Actor_IsModelFlag10Clear(a) == 0; }

// Clamped so that it can index the five-entry level tables.
int32_t Level()
{
    const int32_t s = Game_GetSkillLevel();
    return s < 0 ? 0 : s > 4 ? 4 : s;
}

bool HasHuman(const TEAM_AI_RECORD* team) { return team != nullptr && team->control != nullptr && (team->control->flags & 0x1u) != 0; }

VECTOR4 FloorOf(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetFloorPosition(a, &p);
    return p;
}

float HorizontalDistance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

int32_t AbsAngle(int32_t a)
{
    // The signed 16-bit wrap yields the short way round: 0xF000 minus 0x1000 is 0xE000, read as
    // -8192, so the result is 8192.
    const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF));
    return d < 0 ? -d : d;
}

float StandingSpeed(const COURT_ACTOR* a) { return a->moveState != nullptr ? a->moveState->steering.speedFraction : 0.0f; }

bool MoveInPairedContact(const COURT_ACTOR* a) { return a->moveState != nullptr && a->moveState->current == &MoveDesc_PairedContact; }

// Tightens the standing start distance while the defender is settled on his man.
float StandingStart(COURT_ACTOR* defender, COURT_ACTOR* man, const float* p, int32_t tight)
{
    // The factors below are 1 or more, so they lengthen the drift he tolerates before he starts to
    // move. They need a real matchup or game type 4, no help duty, no lock on his record and a
    // lane count of at least 1.2.
    float start = p[2];
    const float lane = Game_GetSlotLaneCount(defender);
    if (man != nullptr &&
        (Defense_GetMatchupWeight(defender) >= 0.5f || GameSettings_GetRecord()->gameType == 4) &&
        Defense_GetHelpTarget(defender) == nullptr && lane >= kLaneCountTight) {
        const DEFENCE_PLAYER_RECORD* record = Defense_GetPlayerRecord(defender);
        if (record == nullptr || record->lock == 0) {
            const float a = PlayerMotion_GetMoveClock(defender);
            const float c = std::fabs(Defense_SignedLineDistance(defender, man));
            if (tight) {
                if (a < 0.2f) start *= 1.1f - 0.1f * (a / 0.2f);
                if (c < 30.48f) start *= 1.15f - 0.15f * (c / 30.48f);
                if (Planted(man)) start *= 1.1f;
            } else {
                // Each ramp reaches exactly 1 at its limit, so nothing jumps there. With a at 0.5,
                // c at 22.86 and a planted man the start grows by 1.2, 1.165 and 1.4, about 1.96
                // times.
                if (a < 1.0f) start *= 1.4f - 0.4f * a;
                if (c < 45.72f) start *= 1.33f - 0.33f * (c / 45.72f);
                if (Planted(man)) start *= 1.4f;
            }
        }
    }
    // These overrides come last and discard the scaling: he then reacts at the short moving radius
    // instead.
    if (lane < kLaneCountTight) start = p[0];
    if (Actor_HasControlFlag20(defender) != 0 && defender->moveState != nullptr && defender->moveState->holdUntilTime != 0.0f)
        start = p[0];
    return start;
}

// Near the spot the computer defender runs with his man: the stick blends into the man's velocity.
void MirrorMan(COURT_ACTOR* defender, COURT_ACTOR* man, const GUARD_TARGET* target, float effective)
{
    // Reads the stick that the steering has just written, so it has to run after it.
    CONTROL_RECORD* c = defender->control;
    const float m = c->desiredSpeed;
    const float angle = static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(c->desiredHeading))) * MATH_ANGLE_TO_RADIANS;
    const float sx = m * std::sin(angle), sz = m * std::cos(angle);
    const float reach = PlayerMotion_GetReachLimit();
    float vx = 0.0f, vz = 0.0f;
    if (man->motion != nullptr && reach > 0.0f) {
        // Dividing by the reach limit puts the man's velocity on the same scale as the stick.
        vx = man->motion->current.velocity.x / reach;
        vz = man->motion->current.velocity.z / reach;
    }
    // On the spot the man's velocity counts alone; at 243.84 and beyond the stick does. At 60.96
    // the mix is three quarters man, one quarter stick.
    const float w = std::clamp(effective, 0.0f, kMirrorRange) / kMirrorRange;
    const float dz = Actor_GetPosZ(defender);
    const float z = std::fabs(dz) >= std::fabs(target->position.z) ? dz : target->position.z;
    // Outward motion near the end of the court is faded, judged by whichever of defender and spot
    // lies further out. At a depth of 1143 half of the outward speed is left, and none from
    // 1188.72 on; motion back inward is kept whole.
    if (std::fabs(z) > kEndLineStart && vz * z > 0.0f) {
        vz *= std::max(0.0f, (kEndLineStop - std::fabs(z)) / (kEndLineStop - kEndLineStart));
    }
    const float x = (1.0f - w) * vx + w * sx;
    const float zz = (1.0f - w) * vz + w * sz;
    const float len = std::sqrt(x * x + zz * zz);
    if (!(len > 0.0f)) {
        c->desiredSpeed = 0.0f;
        return;
    }
    // The blend can exceed a full stick when the man outruns the reach limit.
    c->desiredSpeed = std::min(len, 1.0f);
    c->desiredHeading = Math_Atan2ToAngle(x, zz) & 0xFFFF;
}

}  // namespace

int32_t Def_GetRating(const COURT_ACTOR* player, int32_t slot)
{
    PLAYER_GAME_RECORD* g = player != nullptr ? Actor_GetGamePlayer(player) : nullptr;
    // Without a game record the rating is 50, the slow end of the quickness curve.
    return g != nullptr ? AI_GetEffectiveRating(g, slot, AI_GetSlotBaseRating(g, slot)) : 50;
}

void Bhv_ResetDistance(float* slot)
{
    if (slot != nullptr) *slot = GUARD_LARGEST_DISTANCE;
}

// Compares against the distance stored in word 0 by the last move, not a fresh one. Equal
// distances do not count as within.
int32_t Bhv_IsWithin(const int32_t* frame, float distance)
{
    if (frame == nullptr) return 0;
    float last;
    std::memcpy(&last, frame, sizeof(last));
    return distance > last ? 1 : 0;
}

void Def_GetSpeedProfile(const GUARD_TARGET* target, COURT_ACTOR* defender, int32_t urgent, float* out)
{
    for (int32_t i = 0; i < GUARD_PROFILE_VALUES; ++i) out[i] = kProfileBase[i];
    if (defender == nullptr) return;
    // The shorter the factor, the sooner he reacts: tight or urgent guarding uses 1, a dead ball
    // normally 2.
    float b;
    if ((target != nullptr && (target->flags & GUARD_TIGHT) != 0) || urgent != 0) {
        b = 1.0f;
    } else if (Game_GetPhase() == PHASE_DEAD_BALL && (GameSettings_GetWords()->ruleWord & kRuleNoDetour) == 0) {
        b = 2.0f;
    } else {
        const BALL_RECORD* ball = Ball_GetGameBall();
        b = ball != nullptr && ball->state == 3 ? 1.3f : 1.5f;
    }
    const float quick = 0.7f * static_cast<float>(Def_GetRating(defender, 10)) + 0.3f * static_cast<float>(Def_GetRating(defender, 22));
    const float u = Eval(kQuickness, quick);
    const TEAM_AI_RECORD* team = defender->team;
    const bool versusComputer = HasHuman(team) && !HasHuman(team != nullptr ? team->opponent : nullptr);
    const float l = versusComputer ? kLevelVersusComputer[Level()] : kLevelOther[Level()];
    const float t = 1.0f + 0.2f * Sliders_GetValue(GUARD_SPEED_SLIDER, team != nullptr ? TeamAI_IsCpuSide(team) : 0);
    // With both ratings 80, loose guarding at 1.5, level factor 1.15 and the slider at 0, out[3]
    // becomes 60.96 * 1.4 * 1.5 * 1.15, about 147.2. The first two radii are never scaled.
    out[2] *= u * b * l * t;
    out[3] *= u * b * l * t;
    out[4] *= u * b * l * t;
    // Quickness is left out here, so slow and quick defenders break into a sprint at the same
    // distance.
    out[5] *= b * l * t;
}

float Def_TurnFactor(const GUARD_TARGET* target, COURT_ACTOR* defender, int32_t tight)
{
    if (target == nullptr || defender == nullptr) return 1.0f;
    // Compares the direction to the spot with the direction to the basket. When they agree he has
    // ground to make up toward the basket, and the factor is at its highest, 1.5 tight or 1.25
    // loose.
    const int32_t d = AbsAngle(Actor_GetAngleToPoint(defender, &target->position) - Actor_GetAngleToOffenseBasket(defender));
    return tight ? Eval(kTurnTight, static_cast<float>(d)) : Eval(kTurnLoose, static_cast<float>(d));
}

float Def_BasketUrgencyFactor(COURT_ACTOR* man, COURT_ACTOR* defender, int32_t tight)
{
    if (man == nullptr || defender == nullptr) return 1.0f;
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    // The man's own lane to the basket (his teammates in it count for less).
    const float v = Off_LaneValueShort(man, &basket, 0);
    // Grows with the defender's own distance from the basket, full at 457.2. At 228.6 with a lane
    // value of 1, g is 0.5 and the factor is 1.75 tight or 1.375 loose.
    const float f = std::clamp(Actor_GetDistanceToOffenseBasket(defender), 0.0f, kFarOut) / kFarOut;
    const float g = std::clamp(f * v, 0.0f, 1.0f);
    const float e = tight ? 2.5f : 1.75f;
    return 1.0f + g * (e - 1.0f);
}

void Def_SteerToTarget(COURT_ACTOR* man, COURT_ACTOR* defender, const GUARD_TARGET* target, float speed, float stopRadius)
{
    if (defender == nullptr || defender->control == nullptr || target == nullptr) return;
    const VECTOR4 at = FloorOf(defender);
    const float dx = target->position.x - at.x, dz = target->position.z - at.z;
    const float c = dx * dx + dz * dz;
    // Squared distances are compared to spare the root. Inside the radius just the speed is
    // zeroed; the heading stays as it was.
    if (c < stopRadius * stopRadius) {
        defender->control->desiredSpeed = 0.0f;
        return;
    }
    bool detour = false;
    if (!(man != nullptr && Actor_GetHeldBall(man) != nullptr) && c > kDetourNear * kDetourNear &&
        (GameSettings_GetWords()->ruleWord & kRuleNoDetour) == 0) {
        // Multiplying by the direction of attack lets one threshold serve both ends of the court.
        const float dir = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
        // A detour is considered for a man without the ball and a spot more than 304.8 away. It
        // then depends on the man's depth, or on the defender's own when the man is absent or past
        // 457.2.
        if (man != nullptr && dir * Actor_GetPosZ(man) < kDetourFar) {
            detour = true;
        } else {
            detour = dir * at.z < kDetourNear;
        }
    }
    BHV_HEADING heading{};
    Bhv_SteerWithAvoidance(&heading, defender, &target->position, speed, detour ? 1 : 0);
    Ctrl_SetStick(defender->control, heading.direction, heading.magnitude);
}

void Def_HoldIfHolderSet(COURT_ACTOR* man, COURT_ACTOR* defender, VECTOR4* position, const float* frameDistance)
{
    if (man == nullptr || defender == nullptr || position == nullptr) return;
    const TEAM_CONTROL_RECORD* control = man->team != nullptr ? man->team->control : nullptr;
    if (control != nullptr && control->mode == 2) return;
    if (Ball_GetHolderPlayer() != man || man->moveState == nullptr) return;
    if ((man->moveState->moveFlags & MOVE_FLAG_SET_HOLDER) == 0 || !Planted(man)) return;
    // Uses the previous frame's distance. Once he holds, his spot is his own position and the
    // stored distance becomes 0, so the hold lasts while the holder stays set and planted.
    if (frameDistance == nullptr || !(*frameDistance < kSetHolderHold)) return;
    *position = FloorOf(defender);
}

void Def_GetHolderBallPoint(COURT_ACTOR* holder, VECTOR4* out)
{
    // A null holder yields the origin; otherwise the ball's position, or the holder's if no ball
    // physics is found, dropped to the floor.
    if (out == nullptr) return;
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (holder == nullptr) return;
    BALL_RECORD* ball = Actor_GetHeldBall(holder);
    if (ball != nullptr && ball->physics != nullptr) {
        *out = ball->physics->position;
    } else {
        *out = FloorOf(holder);
    }
    out->y = 0.0f;
    out->w = 1.0f;
}

void Def_GuardSpotWeighted(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* man, float)
{
    if (out == nullptr) return;
    // The floor spot straight from the motion record: (x, 0, z), none without one.
    auto floor = [](const COURT_ACTOR* a) {
        if (a == nullptr || a->motion == nullptr) return VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        const VECTOR4& p = a->motion->current.position;
        return VECTOR4{p.x, 0.0f, p.z, 1.0f};
    };
    *out = GUARD_TARGET{};
    out->flags = GUARD_SPRINT | GUARD_TIGHT;
    if (man == nullptr) {
        out->position = floor(defender);
        return;
    }
    const VECTOR4 at = floor(man);
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const float dx = basket.x - at.x, dz = basket.z - at.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    // Places the spot 91.44 from the man toward the basket: 900 away, t is about 0.102. A man
    // closer than that is guarded on his own position, which also avoids dividing by zero.
    const float t = len > 91.44f ? 91.44f / len : 0.0f;
    out->position = VECTOR4{at.x + dx * t, 0.0f, at.z + dz * t, 1.0f};
}

void Def_MoveToGuardSpot(COURT_ACTOR* defender, COURT_ACTOR* man, const GUARD_TARGET* target, float* frameDistance,
                         int32_t urgent)
{
    if (defender == nullptr || defender->control == nullptr || target == nullptr) return;
    CONTROL_RECORD* control = defender->control;
    float p[GUARD_PROFILE_VALUES];
    Def_GetSpeedProfile(target, defender, urgent, p);
    int32_t tight = urgent != 0 ? 1 : 0;
    if ((target->flags & GUARD_TIGHT) != 0) {
        if (defender->moveState != nullptr) defender->moveState->moveFlags |= MOVE_FLAG_TIGHT_GUARD;
        tight = 1;
        if ((target->flags & GUARD_WIDER) != 0) {
            // Widens the start, speed and sprint distances but leaves both moving stop radii
            // alone.
            for (int32_t i = 2; i < GUARD_PROFILE_VALUES; ++i) p[i] += 10.0f;
        }
    } else if (MoveInPairedContact(defender)) {
        p[2] = 100.0f;
    }

    float radius;
    // A standing defender gets the longer start distance and a moving one the short stop radius,
    // so he doesn't stutter between standing and stepping near the spot.
    if (StandingSpeed(defender) < 0.1f || ((man == nullptr || Planted(man)) && Planted(defender))) {
        radius = StandingStart(defender, man, p, tight);
    } else {
        COURT_ACTOR* opponent = Contact_FindMainOpponent(defender);
        radius = opponent != nullptr && Contact_CountFramesWith(defender, opponent) > 3 && Planted(opponent) ? p[1] : p[0];
        // While the man runs, these bits shorten the sprint distance, to 0.48 of its value if both
        // carry them. His own sprint bit from the last frame is among them, which helps him keep
        // sprinting.
        if (man != nullptr && (target->flags & GUARD_TIGHT) != 0 && !Planted(man)) {
            if (man->control != nullptr && (man->control->stateBits & 0x5u) != 0) p[5] *= 0.6f;
            if ((control->stateBits & 0x5u) != 0) p[5] *= 0.8f;
        }
    }

    GUARD_TARGET spot = *target;
    // Must come before the new distance is stored below, as it tests the old one. It works on a
    // copy, so the caller's target is not changed.
    Def_HoldIfHolderSet(man, defender, &spot.position, frameDistance);
    const float d = HorizontalDistance(FloorOf(defender), spot.position);
    if (frameDistance != nullptr) *frameDistance = d;
    float e = d;
    // Neither factor is below 1, so e is at least d: danger makes him move sooner and faster,
    // never later.
    if (man != nullptr) e = d * Def_TurnFactor(&spot, defender, tight) * Def_BasketUrgencyFactor(man, defender, tight);

    if (radius > std::max(d, e)) {
        control->stateBits &= ~kButtonSprint;
        control->desiredSpeed = 0.0f;
    } else {
        float s;
        if (e < p[3]) {
            // Keeping h at least 10 below p[3] stops the division from reaching zero. With p[2],
            // p[3] and p[4] at 50, 100 and 200, an e of 75 gives 0.5125 and an e of 150 gives
            // 0.8125; the two ramps meet at 0.625.
            const float h = std::min(p[2], p[3] - 10.0f);
            s = 0.4f + 0.225f * (std::clamp(e, h, p[3]) - h) / (p[3] - h);
        } else {
            s = p[4] > p[3] ? 0.625f + 0.375f * (std::min(e, p[4]) - p[3]) / (p[4] - p[3]) : 1.0f;
        }
        if (urgent != 0) s = 1.0f;
        Def_SteerToTarget(man, defender, &spot, s, radius);
        // The steering zeroes the stick when the plain distance is inside the radius even though
        // the weighted one is not, so the speed is tested again. The sprint distance is compared
        // with d, not e.
        if (control->desiredSpeed > 0.0f && (target->flags & GUARD_SPRINT) != 0 && (p[5] < d || urgent != 0)) {
            control->stateBits |= kButtonSprint;
        } else {
            control->stateBits &= ~kButtonSprint;
        }
    }

    // Runs even when the defender was stopped above, so a computer defender standing on his spot
    // still moves along with a moving man.
    if (control->controllerIndex == -1 && man != nullptr && !Planted(man) && Game_GetSlotLaneCount(defender) >= kLaneCountTight)
        MirrorMan(defender, man, &spot, e);

    if ((target->flags & GUARD_BUTTON) != 0) {
        control->stateBits |= kButtonGuard;
    } else {
        control->stateBits &= ~kButtonGuard;
    }
    PlayerMotion_SetWalkTarget(defender, nullptr, 1);

    const int32_t phase = Game_GetPhase();
    if (phase == PHASE_DEAD_BALL || Emotion_MayIdleA(defender) != 0 || Emotion_MayIdleB(defender) != 0) {
        Bhv_TryAmbientGesture(defender, &spot.position);
        // Far from the spot in a dead ball the gesture flag is left as it stands; on every other
        // path it is cleared.
        if (phase == PHASE_DEAD_BALL && d >= kPhase7Near) return;
    }
    control->flags &= ~kModeGesture;
}

void Bhv_DefenceExit(COURT_ACTOR* player, int32_t*)
{
    CONTROL_RECORD* control = Bhv_GetControl(player);
    BHV_STACK* stack = Bhv_GetStack(player);
    if (control == nullptr) return;
    // Done before the stack is checked, so the buttons are released even when there is no output
    // to restore the stick from.
    control->stateBits &= ~kExitButtons;
    if (stack == nullptr || stack->output == nullptr) return;
    control->desiredSpeed = stack->output->magnitude;
    control->desiredHeading = stack->output->direction;
    Bhv_SaveOutput(control, stack->output);
}

// ---- The pressure on the ball holder ----

const BHV_STATE PressureBallHolder = {Bhv_PressureHolderUpdate, Bhv_PressureHolderExit, BHV_FLAG_DEFENDER_JOB,
                                      &PressureBallHolder};

BHV_FRAME* Bhv_StartPressureHolder(COURT_ACTOR* player)
{
    if (player == nullptr || Game_GetPhase() != PHASE_LIVE) return nullptr;
    // Searches the whole stack, so a second start while the first is still running is refused and
    // its timer is not renewed.
    if (Bhv_Find(Bhv_GetStack(player), &PressureBallHolder) != nullptr) return nullptr;
    BHV_FRAME* frame = Bhv_Push(player, &PressureBallHolder);
    Bhv_ResetDistance(reinterpret_cast<float*>(&frame->data[0]));
    const float now = Gameplay_GetTime();
    // Word 1 holds the start time as float bits, which the update reads back the same way.
    std::memcpy(&frame->data[1], &now, sizeof(now));
    if (CONTROL_RECORD* c = Bhv_GetControl(player)) {
        c->desiredSpeed = 0.0f;
        c->stateBits = 0;
        c->flags |= kModePressure;
    }
    return frame;
}

int32_t Bhv_PressureHolderUpdate(COURT_ACTOR* player, int32_t* data)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (Game_GetPhase() != PHASE_LIVE || holder == nullptr || holder->team == player->team) return BHV_RESULT_POP;
    // A jump shot fake does not end the pressure, but a real shot does.
    if (Mvs_IsShooting(holder) && !Mvs_IsInJumpshotFake(holder)) return BHV_RESULT_POP;
    if (holder->moveState != nullptr && holder->moveState->current != nullptr &&
        Move_KindOf(holder->moveState->current->kind) == kKindSetShot)
        return BHV_RESULT_POP;
    float start;
    std::memcpy(&start, &data[1], sizeof(start));
    // Running out of time asks for a rerun with the pop; the other endings pop without one.
    if (Gameplay_GetTime() - start > kPressureTime) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    VECTOR4 at = FloorOf(holder);
    Bhv_SteerToPoint(player, &at, 1.0f, 0.0f, 1);
    // Tried each frame on the way in; the state pops once the paired contact has become the
    // player's current move.
    PlayerMotion_StartPairedContact(player, holder);
    return MoveInPairedContact(player) ? BHV_RESULT_POP : 0;
}

// Drops the flag set at the start before handing over to the common exit, which does not touch it.
void Bhv_PressureHolderExit(COURT_ACTOR* player, int32_t* data)
{
    if (CONTROL_RECORD* c = Bhv_GetControl(player)) c->flags &= ~kModePressure;
    Bhv_DefenceExit(player, data);
}
