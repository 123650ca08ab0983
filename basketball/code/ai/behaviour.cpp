/*
 * Gives each actor a small stack of behaviour states and turns the top state's decisions into
 * values in his control record. Bhv_InitAll must come first: it hands out the stacks and their
 * paired output blocks from one static pool, and an actor without a stack is passed over by the
 * updates. Each frame Bhv_UpdateAll walks the team players and then the other actors, refills an
 * empty stack where the phase calls for it, and lets Bhv_RunTop update the top state. The control
 * record is shared between a person's input and the behaviours, so its output fields are saved and
 * restored around those runs. States change the stack through Bhv_Push and Bhv_PopTo, which also
 * keep the hold on the actor's intentions in step.
 */
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/avoid.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/injurystop.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/cameralayer.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/teamreact.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/stoppage.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/helpspot.h"
#include "basketball/code/ai/intro.h"
#include "basketball/code/ai/mascotbhv.h"
#include "basketball/code/ai/sideline.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/ai/setpiece.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamemodehooks.h"
#include "core/maths.h"
#include "basketball/code/gametimer.h"

namespace {

// Stack i and output i belong together: Assign hands out both under one index. The scratch frame
// is shared by all actors, so what is written there lasts only until the next lost push.
struct BHV_BLOCK {
    BHV_STACK stacks[BHV_STACK_COUNT];
    BHV_CONTROL_OUTPUT outputs[BHV_STACK_COUNT];
    BHV_FRAME scratch;  // takes the pushes a full stack cannot hold; nothing clears it
    uint32_t lostPushes;
};

BHV_BLOCK g_bhv;

// States that mark the goal hold the actor's intentions while they run.
void MarkGoal(COURT_ACTOR* actor, int32_t on)
{
    INTENT_TABLE* table = Intent_GetTable(actor);
    if (on != 0) {
        Intent_SetHeld(table);
    } else {
        Intent_ClearHeld(table);
    }
}

}  // namespace

BHV_STACK* Bhv_GetStack(const COURT_ACTOR* actor) { return actor != nullptr ? actor->behaviours : nullptr; }
CONTROL_RECORD* Bhv_GetControl(const COURT_ACTOR* actor) { return actor != nullptr ? actor->control : nullptr; }

// Valid indices run from 0 to 85; anything else gives null, so a caller can probe without knowing
// how many blocks are assigned.
BHV_STACK* Bhv_GetStackBlock(int32_t index)
{
    if (index < 0 || index >= BHV_STACK_COUNT) return nullptr;
    return &g_bhv.stacks[index];
}

BHV_CONTROL_OUTPUT* Bhv_GetOutputBlock(int32_t index)
{
    if (index < 0 || index >= BHV_STACK_COUNT) return nullptr;
    return &g_bhv.outputs[index];
}

uint32_t Bhv_GetLostPushCount() { return g_bhv.lostPushes; }

// The state does not run here. The caller fills the returned frame's data first, and the update
// reads it when Bhv_RunTop next reaches this frame.
BHV_FRAME* Bhv_Push(COURT_ACTOR* actor, const BHV_STATE* state)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    if (stack == nullptr) {
        // An actor without a stack still gets a writable frame; it never runs.
        ++g_bhv.lostPushes;
        g_bhv.scratch.state = state;
        return &g_bhv.scratch;
    }
    // A transient top makes way before the depth is tested, so its slot can be reused: with 15
    // frames and a transient on top, the pop leaves 14 and the push still fits. Its exit runs as
    // in any other pop.
    if (stack->depth > 0 && stack->depth <= BHV_STACK_DEPTH) {
        const BHV_STATE* top = stack->frames[stack->depth - 1].state;
        if (top != nullptr && (top->flags & BHV_FLAG_TRANSIENT) != 0) Bhv_PopTo(actor, stack->depth - 1);
    }
    BHV_FRAME* frame;
    if (stack->depth >= 0 && stack->depth < BHV_STACK_DEPTH) {
        frame = &stack->frames[stack->depth];
        ++stack->depth;
    } else {
        // Full: the push is lost, but counted so the loss shows.
        ++g_bhv.lostPushes;
        frame = &g_bhv.scratch;
    }
    frame->state = state;
    // Starters set every word their update reads; a cleared frame keeps a careless one defined.
    std::memset(frame->data, 0, sizeof(frame->data));
    // A scratch frame must not take the hold, because it is never popped and so nothing would
    // release it on its behalf. Pushing an unmarked state over a marked one leaves the hold in
    // place.
    if (frame != &g_bhv.scratch && state != nullptr && (state->flags & BHV_FLAG_MARK_GOAL) != 0) MarkGoal(actor, 1);
    return frame;
}

// The depth is the number of frames to keep, so a value at or above the current depth pops
// nothing. Frames leave from the top down, and each exit runs while its frame still counts in the
// depth and its data is intact.
void Bhv_PopTo(COURT_ACTOR* actor, int32_t depth)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    if (stack == nullptr) return;
    if (depth < 0) depth = 0;
    // An excessive depth is cut to 15 before it is used as an index; otherwise the first read
    // would lie beyond the frames.
    if (stack->depth > BHV_STACK_DEPTH) stack->depth = BHV_STACK_DEPTH;
    while (stack->depth > depth) {
        BHV_FRAME* top = &stack->frames[stack->depth - 1];
        // Kept in a local because the exit may change the stack; the flag test after it must still
        // look at the state being popped.
        const BHV_STATE* state = top->state;
        if (state != nullptr && state->exit != nullptr) state->exit(actor, top->data);
        if (state != nullptr && (state->flags & BHV_FLAG_MARK_GOAL) != 0) MarkGoal(actor, 0);
        // An exit may itself have popped or pushed; never below the target nor past the frames.
        if (stack->depth <= 0 || stack->depth > BHV_STACK_DEPTH) {
            stack->depth = stack->depth <= 0 ? 0 : BHV_STACK_DEPTH;
            break;
        }
        --stack->depth;
        // The hold is a plain on or off, not a count. Popping a marked state has just released it,
        // so it is set again when the frame now on top is marked too.
        if (stack->depth > 0) {
            const BHV_STATE* below = stack->frames[stack->depth - 1].state;
            if (below != nullptr && (below->flags & BHV_FLAG_MARK_GOAL) != 0) MarkGoal(actor, 1);
        }
    }
}

void Bhv_Pop(COURT_ACTOR* actor)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    if (stack == nullptr || stack->depth <= 0) return;
    Bhv_PopTo(actor, stack->depth - 1);
}

void Bhv_ClearAll(COURT_ACTOR* actor) { Bhv_PopTo(actor, 0); }

// Searches from the top down by address, so when a state is stacked twice the uppermost frame is
// returned.
BHV_FRAME* Bhv_Find(BHV_STACK* stack, const BHV_STATE* state)
{
    if (stack == nullptr) return nullptr;
    int32_t depth = stack->depth > BHV_STACK_DEPTH ? BHV_STACK_DEPTH : stack->depth;
    for (int32_t i = depth - 1; i >= 0; --i) {
        if (stack->frames[i].state == state) return &stack->frames[i];
    }
    return nullptr;
}

BHV_FRAME* Bhv_GetTop(BHV_STACK* stack)
{
    if (stack == nullptr || stack->depth <= 0 || stack->depth > BHV_STACK_DEPTH) return nullptr;
    return &stack->frames[stack->depth - 1];
}

// Maps the caller's number to a state's address and searches the whole stack, so a shot covered by
// a sub-state still counts.
int32_t Bhv_RecordHoldsState(COURT_ACTOR* actor, int32_t state)
{
    BHV_STACK* stack = actor != nullptr ? Bhv_GetStack(actor) : nullptr;
    if (stack == nullptr) return 0;
    switch (state) {
    case BHV_RECORD_REACTION_POSE:
        return Bhv_Find(stack, &Bhv_ReactState) != nullptr ? 1 : 0;
    case BHV_RECORD_SHOOTING: return Bhv_Find(stack, &Bhv_ShotState) != nullptr ? 1 : 0;
    default: return 0;
    }
}

int32_t Bhv_IsHoldingBall(COURT_ACTOR* player)
{
    BHV_STACK* stack = player != nullptr ? Bhv_GetStack(player) : nullptr;
    return stack != nullptr && Bhv_Find(stack, &Bhv_InbounderHoldBall) != nullptr ? 1 : 0;
}

int32_t Bhv_IsInSceneBehaviour(COURT_ACTOR* actor)
{
    BHV_STACK* stack = actor != nullptr ? Bhv_GetStack(actor) : nullptr;
    return stack != nullptr && Bhv_Find(stack, &Bhv_InjuryAttendant) != nullptr ? 1 : 0;
}

// Looks at the top frame alone; a state covered by a sub-state is not current, although Bhv_Find
// would still find it.
int32_t Bhv_IsCurrent(const BHV_STACK* stack, const BHV_STATE* state)
{
    if (stack == nullptr || stack->depth <= 0 || stack->depth > BHV_STACK_DEPTH) return 0;
    return stack->frames[stack->depth - 1].state == state ? 1 : 0;
}

void Bhv_SetPickupArmed(BHV_STACK* stack, int32_t on)
{
    if (stack == nullptr) return;
    if (on != 0) {
        stack->flags |= BHV_STACK_PICKUP_ARMED;
    } else {
        stack->flags &= ~BHV_STACK_PICKUP_ARMED;
    }
}

int32_t Bhv_IsPickupArmed(const BHV_STACK* stack)
{
    // The flag is bit 0, so the masked value is already 0 or 1.
    return stack != nullptr ? static_cast<int32_t>(stack->flags & BHV_STACK_PICKUP_ARMED) : 0;
}

// Touches the saved output block and not the live control record. Saved speed and heading survive;
// the cleared buttons and action take effect when the block is next copied back.
void Bhv_ResetPickupAndOutput(COURT_ACTOR* actor)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    if (stack == nullptr) return;
    stack->flags &= ~BHV_STACK_PICKUP_ARMED;
    if (stack->output != nullptr) {
        stack->output->buttons = 0;
        stack->output->actionCode = 0;
    }
}

// The timer holds a moment of gameplay time, not a length: a timer of 12.5 read at time 10 gives
// 2.5, and the result turns negative once the moment has passed. Without a stack the answer is 0.
float Bhv_GetTimerRemaining(COURT_ACTOR* actor)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    if (stack == nullptr) return 0.0f;
    return stack->timer - Gameplay_GetTime();
}

// An actor without motion data has no position to test and is reported as not off court.
int32_t Bhv_IsOffCourt(COURT_ACTOR* actor, float margin)
{
    if (actor == nullptr || actor->motion == nullptr) return 0;
    return Play_IsOnCourt(&actor->motion->current.position, margin) ? 0 : 1;
}

// Must stay the field-for-field mirror of Bhv_CopyOutputToControl, since callers save, let a
// behaviour overwrite the record, and copy back.
void Bhv_SaveOutput(const CONTROL_RECORD* control, BHV_CONTROL_OUTPUT* out)
{
    if (control == nullptr || out == nullptr) return;
    out->magnitude = control->desiredSpeed;
    out->direction = control->desiredHeading;
    out->buttons = control->stateBits;
    out->actionCode = control->requestedMove;
    out->words[0] = control->commandArgument;
    // The pointer travels as a 32-bit word. Nothing is lost, because the 16-byte size assertion on
    // BHV_STATE holds only where pointers take four bytes.
    out->words[1] = static_cast<int32_t>(reinterpret_cast<intptr_t>(control->target));
}

void Bhv_CopyOutputToControl(CONTROL_RECORD* control, const BHV_CONTROL_OUTPUT* output)
{
    if (control == nullptr || output == nullptr) return;
    control->desiredSpeed = output->magnitude;
    control->desiredHeading = output->direction;
    control->stateBits = output->buttons;
    control->requestedMove = output->actionCode;
    control->commandArgument = output->words[0];
    control->target = reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(output->words[1]));
}

// The top is looked up afresh on each pass, since an update may push or pop. POP removes whatever
// is on top after the update, so a state that has just pushed a sub-state must not return it. POP
// with RERUN ends the state and runs the one beneath in the same frame.
void Bhv_RunTop(COURT_ACTOR* actor, BHV_STACK* stack)
{
    if (actor == nullptr || stack == nullptr) return;
    int32_t count = 0;
    while (stack->depth > 0 && stack->depth <= BHV_STACK_DEPTH) {
        BHV_FRAME* top = &stack->frames[stack->depth - 1];
        int32_t result = 0;
        if (top->state != nullptr && top->state->update != nullptr) result = top->state->update(actor, top->data);
        ++count;
        if ((result & BHV_RESULT_POP) != 0 && stack->depth > 0) Bhv_PopTo(actor, stack->depth - 1);
        // At most 11 updates run in one call, so states that keep asking for a rerun cannot hang
        // the frame. A stack emptied here stays empty until the next refill in
        // Bhv_RunTopWithDefault.
        if (count >= BHV_MAX_UPDATES || (result & BHV_RESULT_RERUN) == 0) break;
    }
    CONTROL_RECORD* control = actor->control;
    // The check comes before the save, so the stored block gets a valid code (0 to 143) as well as
    // the live record.
    if (control == nullptr) return;
    // Codes outside the table (negative ones too) would index the move table out of bounds.
    if (control->requestedMove < 0 || control->requestedMove >= BHV_ACTION_CODES) control->requestedMove = 0;
    Bhv_SaveOutput(control, stack->output);
}

// A controller index of -1 means no person drives the actor. With a person in control the record
// is returned unchanged; otherwise the speed and these four bits are cleared, and the heading
// stays so that he does not turn.
CONTROL_RECORD* Bhv_StopCpuControl(COURT_ACTOR* actor)
{
    CONTROL_RECORD* control = Bhv_GetControl(actor);
    if (control == nullptr) return nullptr;
    if (control->controllerIndex == -1) {
        control->desiredSpeed = 0.0f;
        control->stateBits &= ~(0x1u | 0x40u | 0x10000u | 0x20000u);
    }
    return control;
}

// ---- Defaults and the per-frame update ----

namespace {

constexpr uint32_t MODE_KEEP_ACTION = 0x20000;
constexpr uint32_t MODE_REMEMBER_CODE = 0x100000;
constexpr uint32_t MODE_ASSIST_BITS = 0x40 | 0x80;
constexpr uint32_t BUTTON_PICKUP_BLOCK = 0x40;
constexpr uint32_t BUTTON_NO_ASSIST = 0x4;
constexpr int32_t GAME_TYPE_NO_ASSIST = 4;
constexpr float ASSIST_USER_MIN = 0.85f;
constexpr float ASSIST_CPU_MIN = 0.4f;
// The two limits lie 16384 units, a quarter turn, apart. Bhv_DefenceSteerAssist divides by that
// span, so changing a limit means changing the divisor too.
constexpr int32_t ASSIST_ANGLE_LOW = 5461;    // 30 degrees
constexpr int32_t ASSIST_ANGLE_HIGH = 21845;  // 120 degrees

uint32_t Mode(const CONTROL_RECORD* control) { return static_cast<uint32_t>(control->flags); }

void CallCallback(COURT_ACTOR* actor, CONTROL_RECORD* control, int32_t code)
{
    if (control->notify != nullptr) control->notify(actor, code);
}

// The cast to 16 bits wraps the angle into one signed turn first: 49152 becomes -16384, the same
// direction as a small value.
float Sin16(int32_t a) { return std::sin(static_cast<float>(static_cast<int16_t>(a)) * MATH_ANGLE_TO_RADIANS); }
float Cos16(int32_t a) { return std::cos(static_cast<float>(static_cast<int16_t>(a)) * MATH_ANGLE_TO_RADIANS); }

int32_t IsFreeBallState(int32_t state) { return state == 0 || state == 2 || state == 7 || state == 8; }

}  // namespace

// In live play an actor on neither side gets no default, while in a dead ball everyone not on
// defence gets the offence default. In other phases no behaviour is started and a computer's actor
// is brought to a stop.
void Bhv_ChooseDefault(COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    const int32_t phase = Game_GetPhase();
    if (phase == PHASE_LIVE) {
        if (Player_IsOnOffense(actor)) {
            Bhv_StartOffenceDefault(actor);
        } else if (Player_IsOnDefense(actor)) {
            Def_ChooseDefault(actor, 0);
        }
        return;
    }
    if (phase == PHASE_DEAD_BALL) {
        if (Player_IsOnDefense(actor)) {
            Def_ChooseDefault(actor, 0);
        } else {
            Bhv_StartOffenceDefault(actor);
        }
        return;
    }
    Bhv_StopCpuControl(actor);
}

void Bhv_RunTopWithDefault(COURT_ACTOR* actor)
{
    // Actors with this flag are skipped altogether, so neither their stack nor their saved output
    // changes.
    if (actor == nullptr || (actor->flags & 0x1u) != 0) return;
    BHV_STACK* stack = Bhv_GetStack(actor);
    if (stack == nullptr) return;
    if (stack->depth <= 0) {
        if (actor->kind == ACTOR_KIND_PLAYER) {
            Bhv_ChooseDefault(actor);
        } else {
            Bhv_StopCpuControl(actor);
        }
    }
    // Called even when the stack is still empty: the loop is then skipped, but the move code is
    // checked and the output saved.
    Bhv_RunTop(actor, stack);
}

// Bends a person's steering towards what his behaviour stack would do. The stack really runs here,
// so its states may push, pop and finish. Only heading and speed end up changed in the control
// record, while the saved output block keeps the behaviour's own result.
void Bhv_DefenceSteerAssist(COURT_ACTOR* actor)
{
    CONTROL_RECORD* control = Bhv_GetControl(actor);
    if (control == nullptr || Bhv_GetStack(actor) == nullptr) return;
    if (!Player_IsOnDefense(actor) || PlayerMotion_IsLocomotionOrContact(actor) == 0) return;
    if ((control->stateBits & BUTTON_NO_ASSIST) != 0 || Game_GetGameType() == GAME_TYPE_NO_ASSIST) return;
    // Written as a negated comparison so that a NaN speed also leaves; weaker stick input gets no
    // help.
    if (!(control->desiredSpeed >= ASSIST_USER_MIN)) return;

    // The behaviours write to the same record as the person's input, so his values are copied out
    // first and put back after the run.
    BHV_CONTROL_OUTPUT user{};
    Bhv_SaveOutput(control, &user);
    Bhv_RunTopWithDefault(actor);
    BHV_CONTROL_OUTPUT cpu{};
    Bhv_SaveOutput(control, &cpu);
    Bhv_CopyOutputToControl(control, &user);

    float magnitude;
    int32_t direction = user.direction;
    if (!(cpu.magnitude >= ASSIST_CPU_MIN)) {
        // A slow behaviour has no heading worth following, so the person's stays and only the
        // speed is mixed: 0.2 against his 1.0 gives 0.4 x 0.2 + 0.6 x 1.0 = 0.68.
        magnitude = ASSIST_CPU_MIN * cpu.magnitude + (1.0f - ASSIST_CPU_MIN) * user.magnitude;
    } else {
        // Wrapping the difference to 16 bits gives the shorter way round: headings 1000 and 65000
        // are 1536 apart, not 64000. It is held in 32 bits so that -32768 can be negated.
        int32_t d = static_cast<int16_t>(static_cast<uint16_t>(cpu.direction - user.direction));
        if (d < 0) d = -d;
        if (d < ASSIST_ANGLE_LOW) d = ASSIST_ANGLE_LOW;
        if (d > ASSIST_ANGLE_HIGH) d = ASSIST_ANGLE_HIGH;
        // t runs from 0 at 30 degrees or less to 1 at 120 or more. At 75 degrees d is 13653 and t
        // is 0.5, so the behaviour gets a quarter of the heading mix and half of the speed. Near
        // agreement takes its full speed; strong disagreement leaves the person's input as it was.
        const float t = static_cast<float>(d - ASSIST_ANGLE_LOW) / 16384.0f;
        const float w = 0.5f - 0.5f * t;
        const float x = w * cpu.magnitude * Sin16(cpu.direction) + (1.0f - w) * user.magnitude * Sin16(user.direction);
        const float z = w * cpu.magnitude * Cos16(cpu.direction) + (1.0f - w) * user.magnitude * Cos16(user.direction);
        // Opposing vectors can cancel out; a zero vector has no direction, so the person's heading
        // is kept.
        if (x != 0.0f || z != 0.0f) direction = Math_Atan2ToAngle(x, z);
        const float m = 1.0f - t;
        magnitude = (1.0f - m) * user.magnitude + m * cpu.magnitude;
    }
    // The negated test also turns a NaN into 0, which a plain comparison with zero would let
    // through.
    if (!(magnitude >= 0.0f)) magnitude = 0.0f;
    if (magnitude > 1.0f) magnitude = 1.0f;
    control->desiredHeading = direction;
    control->desiredSpeed = magnitude;
}

// Speed, heading and buttons carry over from the last saved output, so a state need only write
// what it changes. The move request does not carry over: it is cleared each frame and must be made
// again.
void Bhv_UpdateActor(COURT_ACTOR* actor)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    CONTROL_RECORD* control = Bhv_GetControl(actor);
    if (stack == nullptr || control == nullptr) return;
    Bhv_CopyOutputToControl(control, stack->output);
    control->requestedMove = 0;
    CallCallback(actor, control, 0);
    Bhv_RunTopWithDefault(actor);
}

// Each player takes one of two paths. A person's player with no mode flags set keeps his own
// input, with steering help and ball pickup at most; everyone else is driven by his behaviour
// stack.
void Bhv_UpdateTeamPlayers()
{
    const GAME_STATE* game = Game_GetState();
    const int32_t phase = Game_GetPhase();
    int32_t guard = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr && guard < BHV_STACK_COUNT; p = Actor_NextInKindList(p), ++guard) {
        CONTROL_RECORD* control = p->control;
        BHV_STACK* stack = p->behaviours;
        if (control == nullptr || stack == nullptr) continue;
        const int32_t user = control->controllerIndex != -1;
        const int32_t input = user && (control->requestedMove != 0 || control->desiredSpeed > 0.5f ||
                                       Pad_IsRightStickPushed(control->controllerIndex) != 0);
        const int32_t offence = Player_IsOnOffense(p);
        // On defence, live play that has lasted more than a second counts like input.
        const int32_t settledDefender = !offence && phase == PHASE_LIVE && game->phaseTime > 1.0f;
        if (Presentation_AllowsUserAction() != 0 && (input || settledDefender || (offence && phase == PHASE_LIVE))) {
            // Any mode flag left set keeps a person's player on the behaviour path below, so
            // clearing these bits is part of handing control back to him.
            control->flags &= ~static_cast<int32_t>(MODE_ASSIST_BITS);
            Presentation_EndStaleReplayShot();
        } else if (phase != PHASE_DEAD_BALL) {
            control->flags &= ~0x80;
        }

        if (user && Mode(control) == 0) {
            Bhv_DefenceSteerAssist(p);
            // In a dead ball only the offence may pick the ball up this way. The ball must also be
            // in one of the states IsFreeBallState accepts.
            if ((stack->flags & BHV_STACK_PICKUP_ARMED) != 0 && (offence || phase != PHASE_DEAD_BALL)) {
                BALL_RECORD* ball = Actor_FindNearestFreeBall(p);
                if (ball != nullptr && (phase == PHASE_DEAD_BALL || phase == PHASE_LIVE || phase == PHASE_FREE_THROWS) &&
                    IsFreeBallState(ball->state)) {
                    control->stateBits &= ~BUTTON_PICKUP_BLOCK;
                    Mvs_StartBallGrab(p, ball, 0);
                }
            }
            continue;
        }
        const int32_t code = control->requestedMove;
        // Codes 91 to 95 from a person survive into the behaviour run; 86 and 109 do so only with
        // the keep flag. For any other request the input is restored from the saved block and the
        // request cleared.
        const int32_t kept = user && ((code >= 91 && code <= 95) || ((Mode(control) & MODE_KEEP_ACTION) != 0 && (code == 86 || code == 109)));
        if (!kept) {
            Ctrl_RestoreInput(control, stack->output);
            control->requestedMove = 0;
            CallCallback(p, control, 0);
        }
        const int32_t remember = (Mode(control) & MODE_REMEMBER_CODE) != 0;
        // Taken after the clearing above, so this is 0 unless the request was kept.
        const int32_t remembered = remember ? control->requestedMove : 0;
        Bhv_RunTopWithDefault(p);
        // The flag is read again because the behaviour may have changed it. If it is set now, the
        // behaviour's own request is replaced by the remembered one; if not, that request stands.
        if ((Mode(control) & MODE_REMEMBER_CODE) != 0) {
            control->requestedMove = remembered;
            CallCallback(p, control, remembered);
        }
    }
}

void Bhv_UpdateAll()
{
    // The behaviours steer one after another round the same actors.
    Avoid_BeginBatch();
    Bhv_UpdateTeamPlayers();
    // The count bounds the walk at 344 actors, so a list linked into a circle cannot hang the
    // frame.
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < 4 * BHV_STACK_COUNT; a = a->nextActor, ++guard) {
        if (Actor_IsNotTeamPlayer(a)) Bhv_UpdateActor(a);
    }
    Avoid_EndBatch();
}

namespace {

// Both the next free block and the number handed out. Blocks are not given back singly;
// Bhv_InitAll starts again from 0.
int32_t g_assigned = 0;

void Assign(COURT_ACTOR* actor, uint32_t flags)
{
    if (g_assigned >= BHV_STACK_COUNT) {
        // No block left: the actor runs no behaviour rather than sharing another's.
        actor->behaviours = nullptr;
        return;
    }
    BHV_STACK* stack = &g_bhv.stacks[g_assigned];
    BHV_CONTROL_OUTPUT* output = &g_bhv.outputs[g_assigned];
    ++g_assigned;
    stack->depth = 0;
    stack->flags = flags;
    stack->timer = stack->reboundTime = stack->gestureTime = stack->gestureTime2 = 0.0f;
    stack->memoryFlags = 0;
    stack->output = output;
    *output = BHV_CONTROL_OUTPUT{};
    // Seeds the block from the actor's present control values, so the first copy back does not
    // wipe them. Without a control record the save does nothing and the zeros set just before
    // remain.
    Bhv_SaveOutput(actor->control, output);
    actor->behaviours = stack;
}

}  // namespace

int32_t Bhv_GetAssignedCount() { return g_assigned; }

// Blocks go to the on-court players first, then the bench, then everyone else, so a shortage falls
// on the last group. The kind tests keep players and bench actors out of the final walk, where
// they would take a second block.
void Bhv_InitAll()
{
    Stoppage_ResetAll();
    Bhv_ResetGuardCarrierFlags();
    Def_ClearBoxOutAssignments();
    // Wipes the stacks without running any state's exit. The output blocks are not cleared here,
    // because Assign resets each one as it hands it out.
    std::memset(static_cast<void*>(g_bhv.stacks), 0, sizeof(g_bhv.stacks));
    g_bhv.lostPushes = 0;
    g_assigned = 0;
    int32_t guard = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr && guard < 4 * BHV_STACK_COUNT; p = Actor_NextInKindList(p), ++guard) {
        Assign(p, BHV_STACK_PICKUP_ARMED | BHV_STACK_TEAM_PLAYER);
    }
    guard = 0;
    for (COURT_ACTOR* b = Actor_GetBenchList(); b != nullptr && guard < 4 * BHV_STACK_COUNT; b = Actor_NextInKindList(b), ++guard) {
        if (b->kind == ACTOR_KIND_BENCH) Assign(b, BHV_STACK_PICKUP_ARMED);
    }
    guard = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < 4 * BHV_STACK_COUNT; a = a->nextActor, ++guard) {
        if (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH) Assign(a, 0);
    }
    // These follow the assignment so that any state pushed from here on finds its actor's stack;
    // earlier, the push would be lost to the scratch frame.
    Defense_ClearHelpTable();
    Bhv_CoachInit();
    Bhv_BaselineGroupInit();
    Mascot_InitBehaviours();
    Bhv_CentreGroupInit();
    Side9_Init();
    GameMode_AnnouncersHideAll();
    GameMode_SpectatorsSetup();
    FreeThrow_ClearInstantPlacement();
    SetPiece_Reset();
    Intro_Init();
    Injury_ClearStartDone();
}
