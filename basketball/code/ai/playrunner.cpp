/*
 * Advances one running play frame by frame. Play_Begin lays the slots out on the play's opening
 * set, and Play_Update then settles finished slot actions, compares the real ball holder with the
 * planned ball slot, and unpacks and executes the steps whose time has come. A step that starts is
 * marked into the run state, which moves the slots' planned targets on before the next step is
 * read. The state belongs to the caller, who also fills in its players, since Play_Begin leaves
 * them alone. Play_FindPhaseStart replays the same marks on a scratch state without moving
 * anybody.
 */
#include "basketball/code/ai/playrunner.h"
#include "basketball/code/ai/playpractice.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/playstep.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "basketball/code/ai/playsteps.h"

namespace {

constexpr uint64_t kPassTransfer = 0x4000;  // the move system's ball hand-over flag

// A holder passing: by his own decision, by a play step's pass, or already in the pass move
// handing the ball over (the behaviour that asked for it has gone by then).
bool RunsPass(COURT_ACTOR* a)
{
    if (Bhv_IsPassing(a) != 0 || Bhv_IsPlayPassing(a) != 0) return true;
    return a->moveState != nullptr && (a->moveState->moveFlags & kPassTransfer) != 0;
}


COURT_ACTOR* BallHolder()
{
    BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr ? b->holder : nullptr;
}

bool IsUser(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && Ctrl_IsUserControlled(a->control); }

// Writes a failure only while the result is still running, so a practice already judged keeps its
// verdict.
void PracticeFailed()
{
    if (PlayPractice_GetTracking() && PlayPractice_GetResult() == PLAY_PRACTICE_RUNNING) PlayPractice_SetResult(PLAY_PRACTICE_FAILED);
}

// Frees slots whose action has ended, and on a catch moves the play to the catcher's branch.
// Screening slots are left alone; Play_ClearScreening ends those.
void SweepSlots(PLAY_RUN_STATE* s)
{
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        PLAY_SLOT& slot = s->slots[i];
        COURT_ACTOR* p = s->players[i];
        switch (slot.action) {
        case PLAY_ACTION_MOVING:
        case PLAY_ACTION_PASSING:
            if (Play_IsSlotActionDone(slot.action, p)) Play_SetSlotIdle(&slot);
            break;
        case PLAY_ACTION_RECEIVING:
            if (!Play_IsSlotActionDone(slot.action, p)) break;
            // The pass option is decided by this catch, so the other receiver stops waiting and
            // loses his branch.
            for (PLAY_SLOT& other : s->slots) {
                if (other.action != PLAY_ACTION_RECEIVING || &other == &slot) continue;
                other.action = PLAY_ACTION_IDLE;
                other.pathSegments = 0;
                other.branch = 0;
            }
            s->ballSlot = i;
            // A branch of 0 means the catcher has none, and the play goes on with the step after
            // the option.
            if (slot.branch > 0) s->wordIndex = slot.branch;
            s->optionPending = 0;
            slot.branch = 0;
            Play_SetSlotIdle(&slot);
            break;
        default: break;
        }
    }
}

void Finish(PLAY_RUN_STATE* s) { s->finished = 1; }

}  // namespace

// Puts the slots on the set's spots, x scaled by mirror and z by direction, each 1 or -1. Without
// a set the spots are all the origin and the ball slot is 0. Players and clocks are not touched,
// which lets PLAY_STEP_REPEAT::Mark call it in mid-play.
void Play_InitSlots(PLAY_RUN_STATE* state, PLAY_REF setRef, float mirror, float direction)
{
    const PLAY_SET* set = Set_Get(setRef);
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        PLAY_SLOT& s = state->slots[i];
        const float x = set != nullptr ? set->spots[i][0] : 0.0f;
        const float z = set != nullptr ? set->spots[i][1] : 0.0f;
        s.target = VECTOR4{mirror * x, 0.0f, direction * z, 1.0f};
        s.arrival = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        s.screenFor = PLAY_NULL_PLAYER;
        s.action = PLAY_ACTION_IDLE;
        s.value = 0.0f;
        s.branch = 0;
    }
    state->ballSlot = set != nullptr ? set->ballSlot : 0;
    state->setRef = setRef;
    state->mirror = mirror;
    state->direction = direction;
    state->optionPending = 0;
}

void Play_Begin(PLAY_RUN_STATE* state, const PLAY_DATA* play, float direction, int32_t mirror)
{
    state->play = play;
    // The x factor starts from the direction, so an unmirrored play is turned round rather than
    // reflected: with direction -1 a spot (300, 500) becomes (-300, -500), and with mirror set as
    // well it becomes (300, -500).
    Play_InitSlots(state, play != nullptr ? play->set : 0, mirror ? -direction : direction, direction);
    state->stepTimer = 0.0f;
    state->stepWait = 0.0f;
    state->wordIndex = 0;
    state->finished = 0;
}

void Play_MarkTime(PLAY_RUN_STATE* state) { state->markTime = Gameplay_GetTime(); }

int32_t Play_FindSlot(const PLAY_RUN_STATE* state, const COURT_ACTOR* actor)
{
    if (actor == nullptr) return -1;
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i)
        if (state->players[i] == actor) return i;
    return -1;
}

// SweepSlots never ends a screen, so this is what frees the slot for a later step. The action test
// keeps a late call from wiping something the slot has begun since.
void Play_ClearScreening(PLAY_RUN_STATE* state, const COURT_ACTOR* actor)
{
    const int32_t i = Play_FindSlot(state, actor);
    if (i >= 0 && state->slots[i].action == PLAY_ACTION_SCREENING) Play_SetSlotIdle(&state->slots[i]);
}

void Play_ClearMoving(PLAY_RUN_STATE* state, const COURT_ACTOR* actor)
{
    const int32_t i = Play_FindSlot(state, actor);
    if (i >= 0 && state->slots[i].action == PLAY_ACTION_MOVING) Play_SetSlotIdle(&state->slots[i]);
}

void Play_SetSlotIdle(PLAY_SLOT* slot)
{
    slot->action = PLAY_ACTION_IDLE;
    slot->pathSegments = 0;
}

// Clears value and branch too, so a caller that wants a branch on the slot must set it after this
// call.
void Play_SetSlotAction(PLAY_SLOT* slots, int32_t slot, int32_t action)
{
    slots[slot].action = action;
    slots[slot].value = 0.0f;
    slots[slot].branch = 0;
}

// A passer is done once the ball has left him, even in flight, while a receiver is done only with
// the ball in hand. Screening and unknown actions are never done here.
int32_t Play_IsSlotActionDone(int32_t action, COURT_ACTOR* actor)
{
    switch (action) {
    case PLAY_ACTION_IDLE: return 1;
    case PLAY_ACTION_MOVING: return actor == nullptr || Bhv_IsPathMovementEnded(actor) ? 1 : 0;
    case PLAY_ACTION_PASSING: return BallHolder() != actor ? 1 : 0;
    case PLAY_ACTION_RECEIVING: return actor != nullptr && BallHolder() == actor ? 1 : 0;
    default: return 0;
    }
}

// The results 0, 1 and 2 equal PLAY_STEP_STARTED, PLAY_STEP_WAIT and PLAY_STEP_GIVE_UP, so steps
// return them unchanged. Waiting makes sense while the ball is on its way to the actor or its
// holder is a user or is passing.
int32_t Play_CheckBallReady(COURT_ACTOR* actor)
{
    COURT_ACTOR* holder = BallHolder();
    if (actor != nullptr && holder == actor) return 0;
    if (actor != nullptr && Ctrl_GetBallOwner() == actor) return 1;
    if (holder != nullptr && holder->kind == ACTOR_KIND_PLAYER &&
        (Bhv_GetPassTarget(holder) == actor || IsUser(holder) || RunsPass(holder)))
        return 1;
    return 2;
}

int32_t Play_GetOffenceState()
{
    GAME_STATE* g = Game_GetState();
    return g != nullptr ? TeamPlay_GetPlayState(g->offence) : 0;
}

void Play_Update(PLAY_RUN_STATE* s, float dt)
{
    if (s == nullptr || s->finished || s->play == nullptr) return;
    // This comes before any step is read because a catch may move wordIndex to a branch.
    SweepSlots(s);
    BALL_RECORD* ball = Ball_GetGameBall();
    // With the ball neither held nor passed the play stands still: the step timer does not
    // advance, but the play is not finished either.
    if (ball == nullptr || (ball->state != BALL_STATE_HELD && ball->state != BALL_STATE_PASSED)) {
        PracticeFailed();
        return;
    }
    COURT_ACTOR* holder = ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder : nullptr;
    COURT_ACTOR* planned = s->ballSlot >= 0 && s->ballSlot < PLAY_PLAYERS ? s->players[s->ballSlot] : nullptr;
    // A one-receiver option does not mark its receiver as receiving, so SweepSlots misses his
    // catch and the branch is taken here.
    if (holder != nullptr && holder != planned) {
        const int32_t slot = Play_FindSlot(s, holder);
        if (slot >= 0 && s->slots[slot].branch > 0) {
            s->ballSlot = slot;
            s->optionPending = 0;
            s->wordIndex = s->slots[slot].branch;
            planned = holder;  // a branch taken on the catch keeps the play going from the branch
        }
    }
    if (s->optionPending && Gameplay_GetTime() - s->optionTime > PLAY_OPTION_TIMEOUT) s->optionPending = 0;
    // The ball is in hands the play did not plan for. A computer holder ends the play, as does
    // anyone in an inbound play; a user in another play only pauses it until the ball is back on
    // plan.
    if (holder != nullptr && holder != planned && !RunsPass(holder)) {
        if (PlayPractice_GetTracking()) {
            PlayPractice_SetResult(PLAY_PRACTICE_FAILED);
            Finish(s);
            return;
        }
        if (!IsUser(holder) || Play_IsInboundPlay(s->play)) Finish(s);
        return;
    }
    // The timer also runs while an option is pending, so that time counts towards the next step.
    s->stepTimer += dt;
    if (s->optionPending) return;
    // Several steps can start in one frame, but each start sets stepTimer to 0, so a further one
    // follows only if its own time is 0.
    for (;;) {
        const PLAY_DATA* play = s->play;
        const int32_t length = Play_GetStepLength(play->words, play->wordCount, s->wordIndex);
        if (length <= 0) {
            // Words outside the format (a play the loader did not check): the play ends here.
            PracticeFailed();
            Finish(s);
            return;
        }
        PLAY_STEP* step = Play_GetStepPrototype(PlayInstr_GetOpcode(play->words[s->wordIndex]));
        step->Unpack(play->words + s->wordIndex, s->mirror, s->direction);
        if (step->time > s->stepTimer) return;
        switch (step->Execute(s)) {
        case PLAY_STEP_STARTED: {
            // Mark comes after Execute because Execute builds routes from the slots' old targets,
            // which Mark replaces.
            step->Mark(s);
            s->stepTimer = 0.0f;
            s->stepWait = 0.0f;
            s->wordIndex = PlayInstr_GetOpcode(play->words[s->wordIndex]) == PLAY_REPEAT ? 0 : s->wordIndex + length;
            // Outside the run-play state one step per frame is the limit, and a pending option
            // stops the loop in every state.
            if (Play_GetOffenceState() != TEAM_STATE_RUN_PLAY || s->optionPending) return;
            break;
        }
        case PLAY_STEP_WAIT: s->stepWait += dt; return;
        case PLAY_STEP_GIVE_UP:
            if (PlayPractice_GetTracking()) PlayPractice_SetResult(PLAY_PRACTICE_FAILED);
            Finish(s);
            return;
        // The END was reached. Busy slots hold it until stepWait reaches PLAY_END_WAIT, after
        // which the play finishes even if some are still busy.
        default: {
            bool busy = false;
            for (const PLAY_SLOT& slot : s->slots) busy = busy || slot.action != PLAY_ACTION_IDLE;
            if (s->stepWait < PLAY_END_WAIT && busy) {
                s->stepWait += dt;
                return;
            }
            if (PlayPractice_GetTracking() && PlayPractice_GetResult() == PLAY_PRACTICE_RUNNING)
                PlayPractice_SetResult(PLAY_PRACTICE_SUCCEEDED);
            Finish(s);
            return;
        }
        }
    }
}

// A new phase begins at the step that sets a player moving or screening for the second time since
// the phase began. With moves for slots 0, 1 and 0 again, one phase from the start gives the index
// of the third move and a count of 1. A REPEAT ends the scan, and if the phases were not reached
// by then the given wordIndex comes back.
int32_t Play_FindPhaseStart(const PLAY_DATA* play, int32_t wordIndex, int32_t phases, int32_t* count)
{
    int32_t counted = 0;
    if (count != nullptr) *count = 0;
    if (play == nullptr) return wordIndex;
    if (phases <= 0) return wordIndex;
    static PLAY_RUN_STATE scratch;
    std::memset(&scratch, 0, sizeof(scratch));
    Play_InitSlots(&scratch, play->set, 1.0f, 1.0f);
    bool noted[PLAY_PLAYERS] = {};
    int32_t i = wordIndex;
    bool firstOfPhase = true;
    while (i < play->wordCount) {
        const int32_t n = Play_GetStepLength(play->words, play->wordCount, i);
        if (n <= 0) break;
        const int32_t op = PlayInstr_GetOpcode(play->words[i]);
        if (op == PLAY_END) break;
        PLAY_STEP* step = Play_GetStepPrototype(op);
        // This overwrites the shared step prototypes, so it must not run between a step's Unpack
        // and its Mark in Play_Update.
        step->Unpack(play->words + i, 1.0f, 1.0f);
        step->Mark(&scratch);
        bool again = false;
        for (int32_t k = 0; k < PLAY_PLAYERS; ++k) {
            const int32_t a = scratch.slots[k].action;
            if ((a == PLAY_ACTION_MOVING || a == PLAY_ACTION_SCREENING) && noted[k]) again = true;
        }
        if (again && !firstOfPhase) {
            ++counted;
            if (count != nullptr) *count = counted;
            if (counted >= phases) return i;
            std::memset(&scratch, 0, sizeof(scratch));
            Play_InitSlots(&scratch, play->set, 1.0f, 1.0f);
            for (bool& b : noted) b = false;
            firstOfPhase = true;
            continue;  // the same step again as the first of the new phase
        }
        for (int32_t k = 0; k < PLAY_PLAYERS; ++k) {
            PLAY_SLOT& slot = scratch.slots[k];
            if (slot.action == PLAY_ACTION_MOVING || slot.action == PLAY_ACTION_SCREENING) noted[k] = true;
            slot.action = PLAY_ACTION_IDLE;
        }
        firstOfPhase = false;
        i = op == PLAY_REPEAT ? play->wordCount : i + n;
    }
    if (count != nullptr) *count = counted;
    return i < play->wordCount ? i : wordIndex;
}

// Quadratic curve on the floor; at t = 0.5 start, control and end weigh 0.25, 0.5 and 0.25. Height
// is taken from the start. Here end comes before control, while Play_CurveTangent takes control
// first.
void Play_CurvePoint(VECTOR4* out, const VECTOR4* start, const VECTOR4* end, const VECTOR4* control, float t)
{
    const float u = 1.0f - t;
    out->x = u * u * start->x + 2.0f * t * u * control->x + t * t * end->x;
    out->z = u * u * start->z + 2.0f * t * u * control->z + t * t * end->z;
    out->y = start->y;
    out->w = 1.0f;
}

void Play_CurveTangent(VECTOR4* out, const VECTOR4* start, const VECTOR4* control, const VECTOR4* end, float t)
{
    float ax = control->x - start->x, az = control->z - start->z;
    float bx = end->x - control->x, bz = end->z - control->z;
    const float cx = end->x - start->x, cz = end->z - start->z;
    // A control point lying on an end would make the tangent zero there, so the straight line from
    // start to end stands in for that leg. The result is not normalised: a straight 100 along x
    // gives 200.
    if (ax == 0.0f && az == 0.0f) {
        ax = cx;
        az = cz;
    }
    if (bx == 0.0f && bz == 0.0f) {
        bx = cx;
        bz = cz;
    }
    out->x = 2.0f * (1.0f - t) * ax + 2.0f * t * bx;
    out->z = 2.0f * (1.0f - t) * az + 2.0f * t * bz;
    out->y = 0.0f;
    out->w = 0.0f;
}

void Play_ArrivalDirection(VECTOR4* out, const VECTOR4* previous, const VECTOR4* control, const VECTOR4* end)
{
    float dx = end->x - control->x, dz = end->z - control->z;
    // A control point less than 5 units from the end gives no dependable heading, so the line from
    // the previous point is used. If that has no length either, the direction stays zero.
    if (dx * dx + dz * dz < 25.0f) {
        dx = end->x - previous->x;
        dz = end->z - previous->z;
    }
    const float len = std::sqrt(dx * dx + dz * dz);
    if (len > 0.0f) {
        dx /= len;
        dz /= len;
    }
    *out = VECTOR4{dx, 0.0f, dz, 0.0f};
}
