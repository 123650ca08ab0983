/*
 * Runs an actor to a court point by writing his stick each frame, and gives way as soon as an
 * offence decision or a profile move takes over. Bhv_StartMoveToSpot pushes a behaviour frame and
 * fills its local words; Bhv_MoveToSpotUpdate reads and rewrites the same words, so both must
 * agree on their layout. The update asks for ball actions first, then tests arrival, then works
 * out speed, sprint and stick, and offers the juke last. Beside that, the code moves the team's
 * play state when an individual action begins or ends, searches an actor's behaviour stack for
 * flagged states and posts action codes to the control record.
 */
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/teamplayqueries.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "basketball/code/ai/contact.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/route.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/offdecide.h"
#include "core/maths.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr int32_t PHASE_INBOUND = PHASE_DEAD_BALL;
constexpr uint32_t BUTTON_SPRINT = 0x1;
constexpr uint32_t BUTTON_MODIFIER = 0x4;
constexpr uint32_t START_CLEARS = 0x40 | 0x10000 | 0x20000;
// Cleared from the control record's flags on exit, a different word from the stateBits that
// START_CLEARS works on.
constexpr int32_t MODE_EXIT_CLEARS = 0x2;

// Classes 0 and 1 share full stick, but only class 0 also sprints: the update tests the class
// number, not just the speed.
constexpr float SPOT_SPEED[SPOT_SPEED_CLASSES] = {1.0f, 1.0f, 0.751f, 0.65f, 0.41f};
constexpr float SLOWEST_SPEED = 0.41f;

constexpr float PROFILE_HURRY_DELAY = 1.5f;  // s
constexpr float STEP_OVER_DIST = 182.88f;
constexpr int32_t STEP_OVER_CONTACT = 8;
constexpr float PRECISE_SIDE = 21.336f;
constexpr float NEAR_DIST = 213.36f;
constexpr float NEAR_SPEED = 0.5f;
constexpr uint32_t MOVE_KIND_SPRINT_BURST = 0x48;
constexpr uint32_t MOVE_KIND_REACTION = 0x49;
constexpr float SPRINT_BURST_TIME = 1.0f;  // s
constexpr float KEEP_UP_OFF_DIST = 914.4f;
// The start and hold thresholds differ so that keeping up does not flicker. Behind a walking
// holder the run starts once he leads by more than 457.2 cm and lasts until the lead is 30.48 cm
// or less. Behind a sprinting one it starts at any lead and lasts until the runner is 304.8 cm
// ahead of him.
constexpr float KEEP_UP_HOLD_WALK = 30.48f;
constexpr float KEEP_UP_HOLD_RUN = -304.8f;
constexpr float KEEP_UP_START_WALK = 457.2f;
constexpr float KEEP_UP_START_RUN = 0.0f;
constexpr float AVOID_DIST = 243.84f;
constexpr float INBOUND_RAMP_CLOCK = 10.0f;  // s of game clock
constexpr float INBOUND_RAMP_FLOOR = 0.5125f;
constexpr int32_t SPRINT_TURN_LIMIT = 10923;  // 60 degrees
constexpr float JUKE_DIST = 304.8f;

constexpr float JUKE_MIN_SPEED = 300.0f;           // cm/s
constexpr int32_t JUKE_BASKET_LIMIT = 16384;       // 90 degrees
constexpr int32_t JUKE_MIN_TURN = 6372;            // 35 degrees
constexpr int32_t JUKE_LOCKED_ACTION_LOW = 0x22;   // the ball-handling actions a juke leaves alone
constexpr int32_t JUKE_LOCKED_ACTION_HIGH = 0x27;
constexpr int32_t JUKE_LOCKED_STATE_LOW = 3;       // the dribble states a juke leaves alone
constexpr int32_t JUKE_LOCKED_STATE_HIGH = 11;
constexpr int32_t JUKE_THREE[3] = {49, 46, 52};
// Column 0 serves positive turns and column 1 negative ones; only the first row gives different
// codes for the two.
constexpr int32_t JUKE_FOUR[4][2] = {{42, 44}, {48, 48}, {47, 47}, {43, 43}};

// Local words are integers that hold float bits in place. A float word must be read and written
// through here, since plain integer access would give its bit pattern, not its value.
float* Word(int32_t* data, int32_t i) { return reinterpret_cast<float*>(data + i); }
VECTOR4* Vec(int32_t* data, int32_t i) { return reinterpret_cast<VECTOR4*>(data + i); }

int32_t IsTeamPlayer(const COURT_ACTOR* actor) { return actor->kind == ACTOR_KIND_PLAYER ? 1 : 0; }

// A held ball other than the game ball counts as none.
int32_t HoldsGameBall(const COURT_ACTOR* actor)
{
    BALL_RECORD* held = Bhv_GetHeldBall(actor);
    return held != nullptr && held == Ball_GetGameBall() ? 1 : 0;
}

// The kind sits in the top byte of the descriptor's word; an actor without a move reads as 0.
uint32_t MoveKind(const COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr || actor->moveState->current == nullptr) return 0;
    return actor->moveState->current->kind >> 24;
}

// The wrap to 16 bits gives the short way round: 1000 against 65000 is a turn of 1536, not -64000.
int32_t SignedTurn(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xFFFF)); }

float FloorDist(const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); }

int32_t HasStateWithFlag(COURT_ACTOR* actor, uint32_t flag)
{
    const BHV_STACK* stack = Bhv_GetStack(actor);
    if (stack == nullptr) return 0;
    // The whole stack is searched from the top, so a flagged state buried under others still
    // counts. A depth beyond the stack's capacity ends the loop at once and finds nothing.
    for (int32_t i = stack->depth - 1; i >= 0 && i < BHV_STACK_DEPTH; --i) {
        const BHV_STATE* s = stack->frames[i].state;
        if (s != nullptr && (s->flags & flag) != 0) return 1;
    }
    return 0;
}

// The team mate holding the ball, or null.
COURT_ACTOR* TeamHolder(const COURT_ACTOR* actor)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder == actor || holder->team != actor->team) return nullptr;
    return holder;
}

}  // namespace

// Bhv_GetMoveToSpotTarget recognises the state by this object's address, so frames must point at
// this one and not at a copy.
const BHV_STATE Bhv_MoveToSpotState = {Bhv_MoveToSpotUpdate, Bhv_MoveToSpotExit, 0, &Bhv_MoveToSpotState};

float Bhv_GetSpotSpeed(int32_t speedClass, int32_t withBall)
{
    (void)withBall;  // both columns hold the same values
    if (speedClass < 0 || speedClass >= SPOT_SPEED_CLASSES) return SLOWEST_SPEED;
    return SPOT_SPEED[speedClass];
}

int32_t Bhv_StartMoveToSpot(COURT_ACTOR* actor, const VECTOR4* spot, int32_t speedClass, int32_t nextClass,
                            float switchDistance, int32_t keepUp)
{
    if (actor == nullptr || spot == nullptr || actor->motion == nullptr || Bhv_GetStack(actor) == nullptr) return 0;
    BHV_FRAME* frame = Bhv_Push(actor, &Bhv_MoveToSpotState);
    int32_t* d = frame->data;
    const VECTOR4& pos = actor->motion->current.position;
    *Vec(d, SPOT_WORD_TARGET) = *spot;
    // The direction is taken once, from where the run starts, and serves the precise arrival test
    // later. The w difference counts in the length, so x and z alone form a unit vector only when
    // both points carry the same w. Starting exactly on the spot leaves a zero vector instead of
    // dividing by zero.
    VECTOR4 dir{spot->x - pos.x, 0.0f, spot->z - pos.z, spot->w - pos.w};
    const float len = std::sqrt(dir.x * dir.x + dir.z * dir.z + dir.w * dir.w);
    if (len > 0.0f) {
        dir.x /= len;
        dir.z /= len;
        dir.w /= len;
    }
    *Vec(d, SPOT_WORD_DIRECTION) = dir;
    d[SPOT_WORD_CLASS] = speedClass;
    d[SPOT_WORD_NEXT_CLASS] = nextClass;
    *Word(d, SPOT_WORD_SWITCH_DIST) = switchDistance;
    // Infinity never passes the update's time test, so an actor who does not qualify here gets no
    // profile move during this run.
    float nextProfile = std::numeric_limits<float>::infinity();
    if (IsTeamPlayer(actor) && TeamAI_IsProfiledHandler(actor) != 0 && Actor_IsDeepInFrontCourt(actor) == 0 &&
        TeamAI_ProfileHurryChance(actor) != 0) {
        nextProfile = Gameplay_GetTime() + PROFILE_HURRY_DELAY;
    }
    *Word(d, SPOT_WORD_NEXT_PROFILE) = nextProfile;
    *Word(d, SPOT_WORD_SPRINT_UNTIL) = 0.0f;
    d[SPOT_WORD_KEEP_UP] = keepUp;
    d[SPOT_WORD_KEEP_UP_NOW] = 0;
    d[SPOT_WORD_GESTURED] = 0;
    // Decided once: a run that begins in live play never gestures, even if play stops on the way.
    d[SPOT_WORD_GESTURES_ALLOWED] = Game_GetPhase() != PHASE_LIVE ? 1 : 0;
    // Running into the zone from outside it uses Route_IsAtPoint with the stored direction for
    // arrival; other runs use a plain radius.
    d[SPOT_WORD_PRECISE] = Court_IsPointInZone(spot, 0.0f) != 0 && Court_IsPointInZone(&pos, 0.0f) == 0 ? 1 : 0;
    CONTROL_RECORD* control = actor->control;
    BHV_STACK* stack = Bhv_GetStack(actor);
    if (control != nullptr) {
        control->stateBits &= ~START_CLEARS;
        if (stack->output != nullptr) Bhv_SaveOutput(control, stack->output);
    }
    return 1;
}

int32_t Bhv_MoveToSpotUpdate(COURT_ACTOR* actor, int32_t* data)
{
    CONTROL_RECORD* control = actor->control;
    if (control == nullptr || actor->motion == nullptr) return BHV_RESULT_POP;
    if (Off_TryDrive(actor, 0) != 0) return BHV_RESULT_RERUN;
    if (Off_TryPassToCutter(actor, 0) != 0 || Off_TryShootOrPass(actor, 0, 0, 0) != 0) return BHV_RESULT_RERUN;
    // A holder left in the post-up move goes nowhere on the stick: the post play takes him on
    // from it (he stood at full stick with the ball until the shot clock forced him).
    if (Mvs_IsInPostUp(actor) != 0 && HoldsGameBall(actor) != 0 && Ctrl_IsUserControlled(control) == 0) {
        // The pop comes first so the post play takes this state's place instead of lying on top of
        // it. The local words must not be touched after it.
        Bhv_Pop(actor);
        Bhv_StartPostPlay(actor);
        return BHV_RESULT_RERUN;
    }

    const VECTOR4* target = Vec(data, SPOT_WORD_TARGET);
    const VECTOR4& pos = actor->motion->current.position;
    const float dist = FloorDist(pos, *target);
    const int32_t phase = Game_GetPhase();
    const float now = Gameplay_GetTime();
    // Tried every frame outside live play until one gesture succeeds, then not again in this run.
    if (phase != PHASE_LIVE && data[SPOT_WORD_GESTURES_ALLOWED] != 0 && data[SPOT_WORD_GESTURED] == 0) {
        data[SPOT_WORD_GESTURED] = Bhv_TryAmbientGesture(actor, target) != 0 ? 1 : 0;
    }
    // Fires once, because the distance is then replaced by a value no distance can fall below.
    // With class 0, next class 3 and a switch at 300 cm, the actor goes at 1.0 until he is closer
    // than 300 cm and at 0.65 from there.
    if (*Word(data, SPOT_WORD_SWITCH_DIST) > dist) {
        data[SPOT_WORD_CLASS] = data[SPOT_WORD_NEXT_CLASS];
        *Word(data, SPOT_WORD_SWITCH_DIST) = SPOT_NEVER_SWITCH;
    }
    const int32_t withBall = HoldsGameBall(actor);
    float speed = Bhv_GetSpotSpeed(data[SPOT_WORD_CLASS], withBall);

    // A recent contact this close to the spot ends the run short of it; the walk target is left
    // with the player's motion instead.
    if (dist < STEP_OVER_DIST && Contact_HasRecentPlayerContact(actor, STEP_OVER_CONTACT) != 0) {
        PlayerMotion_SetWalkTarget(actor, target, 0);
        control->desiredSpeed = 0.0f;
        return BHV_RESULT_POP | BHV_RESULT_RERUN;
    }
    const bool arrived = data[SPOT_WORD_PRECISE] == 0
                             ? dist < SPOT_ARRIVE_DIST
                             : Route_IsAtPoint(&pos, target, Vec(data, SPOT_WORD_DIRECTION), SPOT_ARRIVE_DIST, PRECISE_SIDE) != 0;
    if (arrived) {
        // Without this the last stick speed would stay in the control record after the state is
        // gone.
        control->desiredSpeed = 0.0f;
        return BHV_RESULT_POP | BHV_RESULT_RERUN;
    }
    if (Off_DecideAction(actor, 0) != 0) return BHV_RESULT_RERUN;

    bool sprintAllowed = true;
    // The cap only ever slows: class 2 drops from 0.751 to 0.5, while class 4 keeps its 0.41. A
    // sprint burst can still sprint in here, and keeping up overrides the cap as well.
    if (dist < NEAR_DIST) {
        sprintAllowed = false;
        speed = std::fmin(speed, NEAR_SPEED);
    }
    const uint32_t kind = MoveKind(actor);
    // Renewed on each frame of the burst move, so the sprint outlasts that move by a second.
    if (kind == MOVE_KIND_SPRINT_BURST) *Word(data, SPOT_WORD_SPRINT_UNTIL) = now + SPRINT_BURST_TIME;
    if (kind == MOVE_KIND_REACTION) Bhv_PostActionCode(actor, SPOT_ACTION_MOVE_REACTION);

    bool sprint = *Word(data, SPOT_WORD_SPRINT_UNTIL) > now ||
                  (sprintAllowed && data[SPOT_WORD_CLASS] == 0 && speed >= 1.0f);

    // Coming within 914.4 cm of the basket switches keeping up off for the rest of the run, not
    // just for this frame.
    if (data[SPOT_WORD_KEEP_UP] != 0) {
        VECTOR4 basket{};
        Ctrl_GetOffenseBasketPos(&basket);
        const float dx = pos.x - basket.x;
        const float dz = pos.z - basket.z;
        if (dx * dx + dz * dz < KEEP_UP_OFF_DIST * KEEP_UP_OFF_DIST) data[SPOT_WORD_KEEP_UP] = 0;
    }
    COURT_ACTOR* holder = data[SPOT_WORD_KEEP_UP] != 0 && withBall == 0 ? TeamHolder(actor) : nullptr;
    if (holder != nullptr && holder->motion != nullptr) {
        // Positive when the holder is further up the attacking direction. With direction -1, a
        // holder at z -500 leads an actor at z -100 by 400 cm.
        const float lead = (holder->motion->current.position.z - pos.z) * static_cast<float>(Game_GetOffenseDirection());
        const bool walking = holder->control == nullptr || (holder->control->stateBits & (BUTTON_SPRINT | BUTTON_MODIFIER)) == 0;
        const float threshold = data[SPOT_WORD_KEEP_UP_NOW] != 0 ? (walking ? KEEP_UP_HOLD_WALK : KEEP_UP_HOLD_RUN)
                                                                 : (walking ? KEEP_UP_START_WALK : KEEP_UP_START_RUN);
        data[SPOT_WORD_KEEP_UP_NOW] = lead > threshold ? 1 : 0;
        if (data[SPOT_WORD_KEEP_UP_NOW] != 0) {
            sprint = true;
            speed = 1.0f;
        }
    }

    BHV_HEADING heading{};
    Bhv_SteerWithAvoidance(&heading, actor, target, speed, dist > AVOID_DIST && withBall == 0 ? 1 : 0);
    float magnitude = heading.magnitude;
    // With more than 10 s on the clock the stick builds up from the current desired speed, which
    // is why this must run before Ctrl_SetStick; with less, the full magnitude applies at once.
    if (phase == PHASE_INBOUND && Game_GetGameClock() > INBOUND_RAMP_CLOCK) {
        magnitude = Bhv_RampSpeed(actor, control->desiredSpeed, magnitude, INBOUND_RAMP_FLOOR, 1.0f);
    }
    Ctrl_SetStick(control, heading.direction, magnitude);
    // The ball's owner does not sprint while he still has more than 60 degrees to turn.
    if (sprint && Game_GetState()->gameBallOwner == actor &&
        std::abs(SignedTurn(actor->motion->current.facing, heading.direction)) > SPRINT_TURN_LIMIT) {
        sprint = false;
    }
    if (sprint) {
        control->stateBits |= BUTTON_SPRINT;
    } else {
        control->stateBits &= ~BUTTON_SPRINT;
    }

    // The next time moves on only when a move was both drawn and started; otherwise the draw is
    // repeated next frame.
    if (TeamAI_IsProfiledHandler(actor) != 0 && Actor_IsDeepInFrontCourt(actor) == 0 && now >= *Word(data, SPOT_WORD_NEXT_PROFILE)) {
        int32_t slot = 0;
        float delay = 0.0f;
        if (TeamAI_DrawProfileMove(actor, &slot, &delay) != 0 && TeamAI_StartProfileMove(actor, slot) != 0) {
            *Word(data, SPOT_WORD_NEXT_PROFILE) = now + delay;
            return BHV_RESULT_RERUN;
        }
    }
    if (dist > JUKE_DIST) Bhv_TryJuke(actor, heading.direction);
    return 0;
}

void Bhv_MoveToSpotExit(COURT_ACTOR* actor, int32_t* data)
{
    (void)data;
    if (actor->control != nullptr) actor->control->flags &= ~MODE_EXIT_CLEARS;
}

int32_t Bhv_GetMoveToSpotTarget(COURT_ACTOR* actor, VECTOR4* out)
{
    BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(actor));
    if (top == nullptr || top->state != &Bhv_MoveToSpotState) return 0;
    if (out != nullptr) *out = *Vec(top->data, SPOT_WORD_TARGET);
    return 1;
}

// ---- Team play hand-over ----

void Bhv_SetTeamInboundState(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    TEAM_AI_RECORD* side = actor->team;
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(side);
    // Read before TeamPlay_EnterState changes it, because the last line needs the state that was
    // broken off.
    const int32_t old = TeamPlay_GetPlayState(side);
    // An individual action already under way keeps its marks.
    if (block == nullptr || old == TEAM_STATE_HOLD) return;
    TeamPlay_EnterState(block, TEAM_STATE_HOLD);
    // A new individual action: neither done nor, unless it broke off a set play, interrupting one.
    TeamPlay_ClearActionWord(side);
    // Must follow the clearing of the action word, which would otherwise wipe this mark.
    if (old == TEAM_STATE_SET_UP || old == TEAM_STATE_RUN_PLAY) TeamPlay_SetInterrupted(side);
}

int32_t Bhv_EndTeamAttack(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr) return -1;
    TEAM_AI_RECORD* side = actor->team;
    const int32_t state = TeamPlay_GetPlayState(side);
    // An individual action that interrupted nothing is left alone. A timed wait first becomes an
    // individual action and is then marked done; in the other order the hand-over would clear the
    // mark again.
    if (state == TEAM_STATE_HOLD && TeamPlay_IsInterrupted(side) != 0) {
        TeamPlay_SetActionDone(side);
    } else if (state == TEAM_STATE_TIMED_WAIT) {
        Bhv_SetTeamInboundState(actor);
        TeamPlay_SetActionDone(side);
    }
    return state;
}

int32_t Bhv_HasPlayActionState(COURT_ACTOR* actor) { return HasStateWithFlag(actor, BHV_FLAG_PLAY_ACTION); }
int32_t Bhv_HasPlayMoveState(COURT_ACTOR* actor) { return HasStateWithFlag(actor, BHV_FLAG_PLAY_MOVE); }

// ---- The juke and action codes ----

void Bhv_PostActionCode(COURT_ACTOR* actor, int32_t code, int32_t receiverSlot)
{
    if (actor == nullptr || actor->control == nullptr || code < 0 || code >= BHV_ACTION_CODES) return;
    CONTROL_RECORD* control = actor->control;
    // The code is stored before the callback runs, but the receiver slot only after it, so the
    // callback cannot count on commandArgument.
    control->requestedMove = code;
    if (control->notify != nullptr) control->notify(actor, code);
    const bool passCode = code == 1 || code == 3 || code == 6 || code == 8;
    if (passCode && receiverSlot != 0) control->commandArgument = receiverSlot;
}

int32_t Bhv_TryJuke(COURT_ACTOR* actor, int32_t wanted)
{
    if (actor == nullptr || actor->control == nullptr || actor->motion == nullptr || actor->moveState == nullptr) return 0;
    if (HoldsGameBall(actor) == 0 || Actor_IsMoveLocked(actor) != 0) return 0;
    const int32_t action = actor->moveState->actionCode;
    if (action >= JUKE_LOCKED_ACTION_LOW && action <= JUKE_LOCKED_ACTION_HIGH) return 0;
    const PLAYER_MOTION_STATE* pm = PlayerMotion_GetSlot(actor);
    if (pm != nullptr && pm->state >= JUKE_LOCKED_STATE_LOW && pm->state <= JUKE_LOCKED_STATE_HIGH) return 0;
    VECTOR4 v{};
    if (Motion_GetVelocity(&v, actor) < JUKE_MIN_SPEED) return 0;
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const VECTOR4& pos = actor->motion->current.position;
    const int32_t toBasket = Bhv_AngleOfVector(basket.x - pos.x, basket.z - pos.z);
    // Only a heading within 90 degrees of the basket's direction earns a juke.
    if (std::abs(SignedTurn(wanted, toBasket)) > JUKE_BASKET_LIMIT) return 0;
    // Measured from the steering heading, not the body's facing. With steering at 0 and a wanted
    // heading of 8192 the turn is 45 degrees, enough for a juke.
    const int32_t turn = SignedTurn(wanted, actor->moveState->steering.heading);
    if (std::abs(turn) < JUKE_MIN_TURN) return 0;
    const uint64_t flags = actor->moveState->moveFlags;
    // The ball-hand bits and the side of the turn choose the table: bit 0x1 with a negative turn,
    // or bit 0x2 with a positive one, draws from JUKE_FOUR. The turn cannot be zero here, as small
    // turns have already returned.
    const bool four = ((flags & 0x1u) != 0 && turn < 1) || ((flags & 0x2u) != 0 && turn > 0);
    const int32_t column = turn < 1 ? 1 : 0;
    const int32_t code = four ? JUKE_FOUR[Rand_IntRange(0, 3)][column] : JUKE_THREE[Rand_IntRange(0, 2)];
    Bhv_PostActionCode(actor, code);
    actor->control->stateBits |= BUTTON_MODIFIER;
    return 1;
}

// ---- Small shared queries ----

bool Rand_Fails(float p) { return Rand_GlobalNextFloat() >= p; }

float Off_HotSpotClamp(float x) { return x > 0.99f ? 100.0f : x; }

bool Mvs_IsDribbleFresh(const COURT_ACTOR* actor)
{
    // An actor without a move state counts as not fresh.
    return actor != nullptr && actor->moveState != nullptr && (actor->moveState->moveFlags & 0x30u) == 0;
}
