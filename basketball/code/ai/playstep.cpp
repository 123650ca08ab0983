/*
 * Converts play steps between packed words, step objects and source text, and carries them out on
 * the court. For a running play the order is Unpack, which applies mirror and direction, then
 * Execute, which tests the players and starts their behaviours, and, once that reports a start,
 * Mark, which writes the new plan into the run state. Execute reads the slots' targets as the
 * previous steps left them, so Mark must not come first. The step objects are shared prototypes
 * whose fields last only until the next Unpack into the same object.
 */
#include "basketball/code/ai/playstep.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/vipplay.h"

#include <cfloat>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/route.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/playsteps.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "core/strbuf.h"
#include "core/maths.h"

namespace {

constexpr uint64_t kPickedUpDribble = 0x20;
// The order of these names is the numbering: a stored speed is used directly as the index.
const char* const kSpeedNames[4] = {"MOVE_WALK", "MOVE_JOG", "MOVE_RUN", "MOVE_SPRINT"};
const char* const kAfterNames[3] = {"SCREEN_NONE", "SCREEN_ROLL", "SCREEN_FADE"};
const char* const kTargetNames[3] = {"SCREEN_POINT", "SCREEN_DEFENDER", "SCREEN_NONE"};

int32_t RoundCoord(float v) { return Math_RoundToInt(v); }

// An index out of range gives the first name, so the export has a printable word even for a bad
// value.
const char* NameOf(const char* const* names, int32_t count, int32_t i) { return i >= 0 && i < count ? names[i] : names[0]; }

// Gives null for a slot outside the five, which is how an unused player field of a step reads, and
// for a seat nobody fills.
COURT_ACTOR* Player(const PLAY_RUN_STATE* s, int32_t slot)
{
    return slot >= 0 && slot < PLAY_PLAYERS ? s->players[slot] : nullptr;
}

// A slot outside the five counts as idle and would pass the busy test, so the steps check for a
// null player first.
int32_t Action(const PLAY_RUN_STATE* s, int32_t slot)
{
    return slot >= 0 && slot < PLAY_PLAYERS ? s->slots[slot].action : PLAY_ACTION_IDLE;
}

bool HoldsBall(const COURT_ACTOR* a)
{
    BALL_RECORD* b = Ball_GetGameBall();
    return a != nullptr && b != nullptr && b->holder == a;
}

bool PickedUpDribble(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr && (a->moveState->moveFlags & kPickedUpDribble) != 0; }

// A step whose player is still busy waits up to the step time-out, counted on the runner's
// step-wait clock from the step's own start time, then gives up the play.
int32_t Busy(const PLAY_RUN_STATE* s, int32_t slot, float time)
{
    // PLAY_STEP_STARTED here only means the slot is free; the caller has yet to start anything.
    if (Action(s, slot) == PLAY_ACTION_IDLE) return PLAY_STEP_STARTED;
    // Play_Update adds to stepWait on the frames the step answers PLAY_STEP_WAIT. A step with time
    // 0 gives up when that sum reaches 7.0.
    return s->stepWait - time < PLAY_STEP_TIMEOUT ? PLAY_STEP_WAIT : PLAY_STEP_GIVE_UP;
}

// The ball rule on the player, then the busy rule on his slot: the first that holds the step.
int32_t BallThenBusy(const PLAY_RUN_STATE* s, COURT_ACTOR* p, int32_t slot, float time)
{
    // The ball test hands back its own answer, so waiting for the ball is not limited by
    // PLAY_STEP_TIMEOUT; only a busy slot is.
    const int32_t ready = Play_CheckBallReady(p);
    return ready != 0 ? ready : Busy(s, slot, time);
}

// An actor without a control counts as a computer player, a null actor does not.
bool IsComputer(const COURT_ACTOR* a) { return a != nullptr && (a->control == nullptr || !Ctrl_IsUserControlled(a->control)); }

// The step's behaviour runs on top of a cleared stack, except for the computer player who acts in
// the playback plan's current step and for the inbounder during an inbound.
bool TakeOverAllowed(COURT_ACTOR* a)
{
    if (a == nullptr) return false;
    if (IsComputer(a) && Vip_IsStepActor(a)) return false;
    if (Game_GetPhase() == PHASE_DEAD_BALL && a == Ctrl_GetInbounder()) return false;
    return true;
}

// Steps call this after their ball and busy tests, so a step held up by those leaves the player's
// present behaviour running.
void TakeOver(COURT_ACTOR* a)
{
    if (TakeOverAllowed(a)) Bhv_ClearAll(a);
}

// Counts only while the practice is still running, so an earlier failure is not turned into a
// success.
void PracticeSucceeded()
{
    if (PlayPractice_GetTracking() && PlayPractice_GetResult() == PLAY_PRACTICE_RUNNING) PlayPractice_SetResult(PLAY_PRACTICE_SUCCEEDED);
}

// Mirror flips x and direction flips z, the same convention Play_InitSlots uses for the set's
// spots.
VECTOR4 Point(uint32_t w, float mirror, float direction)
{
    VECTOR4 p;
    Play_UnpackPointWord(w, &p);
    p.x *= mirror;
    p.z *= direction;
    return p;
}

// Reads a count word, then an end point and a control point for each segment, and returns the
// words used: two segments take 1 + 2 * 2 = 5. The speed sits in the end point's word.
int32_t UnpackPath(const uint32_t* w, PLAY_PATH* p, float mirror, float direction)
{
    int32_t n = static_cast<int32_t>(w[0] & 0xffu);
    if (n > PLAY_PATH_SEGMENTS) n = PLAY_PATH_SEGMENTS;  // the loader refuses more; never read past two
    p->count = n;
    for (int32_t i = 0; i < n; ++i) {
        p->end[i] = Point(w[1 + 2 * i], mirror, direction);
        p->speed[i] = PlayPoint_GetSpeed(w[1 + 2 * i]);
        p->control[i] = Point(w[2 + 2 * i], mirror, direction);
    }
    return 1 + 2 * n;
}

// The inverse of UnpackPath, without mirroring. It does not clamp the count, so the caller must
// keep it within PLAY_PATH_SEGMENTS and give room for 1 + 2 * count words. Control points carry
// speed 0.
int32_t PackPath(const PLAY_PATH& p, uint32_t* out)
{
    out[0] = static_cast<uint32_t>(p.count);
    for (int32_t i = 0; i < p.count; ++i) {
        out[1 + 2 * i] = PlayPoint_PackVector(&p.end[i], p.speed[i]);
        out[2 + 2 * i] = PlayPoint_PackVector(&p.control[i], 0);
    }
    return 1 + 2 * p.count;
}

void Print(ZQSTRINGBUFFER* out, const char* format, FORMAT_ARGS* args) { StringBuffer_PrintNarrowFormat(out, format, args); }

void ExportPath(const PLAY_PATH& p, ZQSTRINGBUFFER* out)
{
    const int32_t n = p.count;
    // The text follows the packed layout, count first and then end and control in pairs, with a
    // speed on the end points alone.
    Print(out, "\t\tPlayStep_PackData(%d),\n", Fmt_Args(&n));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t x = RoundCoord(p.end[i].x), z = RoundCoord(p.end[i].z);
        const char* speed = NameOf(kSpeedNames, 4, p.speed[i]);
        Print(out, "\t\tPlayStep_PackPoint(%d, %d, %s),\n", Fmt_Args(&x, &z, &speed));
        const int32_t cx = RoundCoord(p.control[i].x), cz = RoundCoord(p.control[i].z);
        Print(out, "\t\tPlayStep_PackPoint(%d, %d),\n", Fmt_Args(&cx, &cz));
    }
}

// The slot's plan after a path: the old target is the path's start, the last end point the new
// target, the heading at the end the arrival direction.
void MarkPath(PLAY_SLOT* slot, const PLAY_PATH& p)
{
    // Saved before the target is overwritten below, since a one-segment path takes its heading
    // from this point when the control lies close to the end.
    slot->pathStart = slot->target;
    slot->pathSegments = p.count;
    for (int32_t i = 0; i < p.count; ++i) {
        slot->path[i][0] = p.end[i];
        slot->path[i][1] = p.control[i];
    }
    // An empty path means the player stays: the target and arrival direction keep their old
    // values.
    if (p.count == 0) return;
    const int32_t last = p.count - 1;
    // With two segments the last one begins at the end of the first; with one it begins at the
    // slot's old target.
    const VECTOR4 previous = last > 0 ? p.end[last - 1] : slot->pathStart;
    Play_ArrivalDirection(&slot->arrival, &previous, &p.control[last], &p.end[last]);
    slot->target = p.end[last];
    slot->target.y = 0.0f;
    slot->target.w = 1.0f;
}

// Builds the route the movement behaviours take. The steps pass the slot's planned target as the
// start, not the player's actual position, so the curve keeps the shape the play was drawn with.
ROUTE RouteOf(const VECTOR4& start, const PLAY_PATH& p)
{
    ROUTE r{};
    r.start = start;
    r.carrot = start;
    r.count = p.count;
    for (int32_t i = 0; i < p.count && i < ROUTE_SEGMENTS; ++i) {
        r.segments[i].end = p.end[i];
        r.segments[i].control = p.control[i];
        r.speedClass[i] = p.speed[i];
    }
    return r;
}

// Ignores slots outside the five, so steps may pass an empty player field.
void SetAction(PLAY_RUN_STATE* s, int32_t slot, int32_t action)
{
    if (slot >= 0 && slot < PLAY_PLAYERS) Play_SetSlotAction(s->slots, slot, action);
}

}  // namespace

// ---- Values ----

int32_t PlayStep_PackShootValue(float value)
{
    const int32_t v = Math_RoundToInt(value * 100.0f);
    if (v < 0) return 0;
    return v > 99 ? 100 : v;
}

// Hundredths without the limits of the shoot value; used for isolations and spot-ups.
int32_t PlayStep_PackValue(float value) { return Math_RoundToInt(value * 100.0f); }

// Halving the degrees lets a full circle fit in a byte at the cost of the odd degree: 90 and 91
// degrees both become 45. The mask first brings negative or overlarge angles into one turn.
int32_t PlayStep_PackAngle(int32_t angle16)
{
    const int32_t degrees = PlayAngle_ToDegrees(angle16 & 0xffff);
    return (degrees / 2) & 0xff;
}

// Returns an angle with 65536 to the turn, so 45 gives 16384, a quarter turn. Mirroring makes that
// -16384, direction -1 alone leaves it at 32768 - 16384 = 16384, and both together give 49152. The
// result is not wrapped to 16 bits.
int32_t PlayStep_UnpackAngle(int32_t halfDegrees, float mirror, float direction)
{
    int32_t a = Math_RoundToInt(static_cast<float>(halfDegrees) * 2.0f * 65536.0f / 360.0f);
    if (mirror < 0.0f) a = -a;
    if (direction < 0.0f) a = 0x8000 - a;
    return a;
}

// ---- END ----

int32_t PLAY_STEP_END::Pack(uint32_t* out) const
{
    out[0] = PlayInstr_Pack(PLAY_END, time, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, 0);
    return 1;
}
// The mirror and direction go unused in the steps that hold no points or angles.
int32_t PLAY_STEP_END::Unpack(const uint32_t* words, float, float)
{
    time = PlayInstr_GetTime(words[0]);
    return 1;
}
// The waiting for busy slots is done by Play_Update when it gets this result, not here.
int32_t PLAY_STEP_END::Execute(PLAY_RUN_STATE*) { return PLAY_STEP_END_REACHED; }
void PLAY_STEP_END::Export(ZQSTRINGBUFFER* out) const
{
    const float t = time;
    Print(out, "\t\tPlayStep_Instr(PLAY_END, %f),\n", Fmt_Args(&t));
}

// ---- MOVE ----

int32_t PLAY_STEP_MOVE::Pack(uint32_t* out) const
{
    out[0] = PlayInstr_Pack(PLAY_MOVE, time, slot, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, 0);
    return 1 + PackPath(path, out + 1);
}
int32_t PLAY_STEP_MOVE::Unpack(const uint32_t* words, float mirror, float direction)
{
    time = PlayInstr_GetTime(words[0]);
    slot = PlayInstr_GetSlot1(words[0]);
    return 1 + UnpackPath(words + 1, &path, mirror, direction);
}
int32_t PLAY_STEP_MOVE::Execute(PLAY_RUN_STATE* s)
{
    COURT_ACTOR* p = Player(s, slot);
    if (p == nullptr) return PLAY_STEP_GIVE_UP;
    // A player holding the ball with his dribble picked up cannot run a route, and waiting would
    // not change that, so the play is given up.
    if (HoldsBall(p) && PickedUpDribble(p)) return PLAY_STEP_GIVE_UP;
    const int32_t busy = Busy(s, slot, time);
    if (busy != PLAY_STEP_STARTED) return busy;
    TakeOver(p);
    // TakeOver leaves the inbounder's behaviours alone during the dead ball, so no route may be
    // started on top of them; the step comes back until the ball is in or the inbounder is someone
    // else.
    if (Game_GetPhase() == PHASE_DEAD_BALL && p == Ctrl_GetInbounder()) return PLAY_STEP_WAIT;
    // The target read here is where the last step left him; Mark later replaces it with the end of
    // this path.
    const ROUTE route = RouteOf(s->slots[slot].target, path);
    // A route that would not start is tried again on the next frame instead of ending the play.
    return Bhv_StartPlayRoute(p, &route) ? PLAY_STEP_STARTED : PLAY_STEP_WAIT;
}
// From here the slot is busy until SweepSlots sees that the path movement has ended, which holds
// back later steps that need this player.
void PLAY_STEP_MOVE::Mark(PLAY_RUN_STATE* s) const
{
    if (slot < 0 || slot >= PLAY_PLAYERS) return;
    MarkPath(&s->slots[slot], path);
    s->slots[slot].action = PLAY_ACTION_MOVING;
}
void PLAY_STEP_MOVE::Export(ZQSTRINGBUFFER* out) const
{
    const float t = time;
    const char* name = Play_GetSlotName(slot);
    Print(out, "\t\tPlayStep_Instr(PLAY_MOVE, %f, %s),\n", Fmt_Args(&t, &name));
    ExportPath(path, out);
}

// ---- PASS ----

int32_t PLAY_STEP_PASS::Pack(uint32_t* out) const
{
    // The flag is reduced to 0 or 1, and Unpack does the same with whatever argument it reads.
    out[0] = PlayInstr_Pack(PLAY_PASS, time, passer, receiver, PLAY_NULL_PLAYER, flag ? 1 : 0);
    return 1;
}
int32_t PLAY_STEP_PASS::Unpack(const uint32_t* words, float, float)
{
    time = PlayInstr_GetTime(words[0]);
    passer = PlayInstr_GetSlot1(words[0]);
    receiver = PlayInstr_GetSlot2(words[0]);
    flag = PlayInstr_GetArgument(words[0]) != 0 ? 1 : 0;
    return 1;
}
int32_t PLAY_STEP_PASS::Execute(PLAY_RUN_STATE* s)
{
    COURT_ACTOR* p = Player(s, passer);
    COURT_ACTOR* r = Player(s, receiver);
    // Both ends of the pass must be seated, or there is nobody to throw or catch.
    if (p == nullptr || r == nullptr) return PLAY_STEP_GIVE_UP;
    // Only the passer has to be free. The receiver may still be on his path, because the pass is
    // given his slot's target, which Mark set to the path's end.
    if (const int32_t hold = BallThenBusy(s, p, passer, time)) return hold;
    TakeOver(p);
    return Bhv_StartPlayPass(p, r, &s->slots[receiver].target, flag) ? PLAY_STEP_STARTED : PLAY_STEP_WAIT;
}
// The receiver becomes the planned ball slot as soon as the pass starts, so Play_Update does not
// take his catch for a ball in the wrong hands. A move he was making is replaced by receiving, and
// his slot stays busy until he holds the ball.
void PLAY_STEP_PASS::Mark(PLAY_RUN_STATE* s) const
{
    if (receiver >= 0 && receiver < PLAY_PLAYERS) s->ballSlot = receiver;
    SetAction(s, passer, PLAY_ACTION_PASSING);
    SetAction(s, receiver, PLAY_ACTION_RECEIVING);
}
void PLAY_STEP_PASS::Export(ZQSTRINGBUFFER* out) const
{
    const float t = time;
    const char* a = Play_GetSlotName(passer);
    const char* b = Play_GetSlotName(receiver);
    const int32_t f = flag ? 1 : 0;
    Print(out, "\t\tPlayStep_Instr(PLAY_PASS, %f, %s, %s, PLAY_NULL_PLAYER, %d),\n", Fmt_Args(&t, &a, &b, &f));
}

// ---- SCREEN and PICK_AND_ROLL ----

int32_t PLAY_STEP_SCREEN::Pack(uint32_t* out) const
{
    // The count is limited before it is written, so the header always agrees with the number of
    // screener blocks that follow.
    const int32_t n = count < 0 ? 0 : (count > PLAY_SCREENERS ? PLAY_SCREENERS : count);
    out[0] = PlayInstr_Pack(kind, time, screened, n > 0 ? screeners[0].slot : PLAY_NULL_PLAYER,
                            n > 1 ? screeners[1].slot : PLAY_NULL_PLAYER, n);
    int32_t at = 1 + PackPath(path, out + 1);
    for (int32_t i = 0; i < n; ++i) {
        const PLAY_SCREENER& sc = screeners[i];
        out[at++] = PlayScreen_Pack(sc.target, PlayStep_PackAngle(sc.angle), sc.after);
        at += PackPath(sc.path, out + at);
    }
    return at;
}
int32_t PLAY_STEP_SCREEN::Unpack(const uint32_t* words, float mirror, float direction)
{
    time = PlayInstr_GetTime(words[0]);
    // One object serves both screens and pick-and-rolls, so the opcode is kept to tell Execute and
    // Export which it is.
    kind = PlayInstr_GetOpcode(words[0]);
    screened = PlayInstr_GetSlot1(words[0]);
    count = PlayInstr_GetArgument(words[0]);
    if (count > PLAY_SCREENERS) count = PLAY_SCREENERS;
    int32_t at = 1 + UnpackPath(words + 1, &path, mirror, direction);
    for (int32_t i = 0; i < count; ++i) {
        PLAY_SCREENER& sc = screeners[i];
        const uint32_t w = words[at++];
        // Screener slots come from the header word, while target, angle and what follows the
        // screen come from bytes 0, 1 and 2 of his own word.
        sc.slot = i == 0 ? PlayInstr_GetSlot2(words[0]) : PlayInstr_GetSlot3(words[0]);
        sc.target = PlayScreen_GetByte(w, 0);
        sc.angle = PlayStep_UnpackAngle(PlayScreen_GetByte(w, 1), mirror, direction);
        sc.after = PlayScreen_GetByte(w, 2);
        at += UnpackPath(words + at, &sc.path, mirror, direction);
    }
    return at;
}
// Every player is tested before anybody is touched, so one busy screener makes the whole group
// wait with their present behaviours intact.
int32_t PLAY_STEP_SCREEN::Execute(PLAY_RUN_STATE* s)
{
    COURT_ACTOR* user = Player(s, screened);
    if (user == nullptr) return PLAY_STEP_GIVE_UP;
    if (HoldsBall(user) && PickedUpDribble(user)) return PLAY_STEP_GIVE_UP;
    int32_t busy = Busy(s, screened, time);
    if (busy != PLAY_STEP_STARTED) return busy;
    for (int32_t i = 0; i < count; ++i) {
        if (Player(s, screeners[i].slot) == nullptr) return PLAY_STEP_GIVE_UP;
        busy = Busy(s, screeners[i].slot, time);
        if (busy != PLAY_STEP_STARTED) return busy;
    }
    // All the tests have passed; from here the behaviours of the whole group are cleared and
    // replaced.
    TakeOver(user);
    for (int32_t i = 0; i < count; ++i) TakeOver(Player(s, screeners[i].slot));
    const ROUTE route = RouteOf(s->slots[screened].target, path);
    // The screens he uses: each screener's spot is the end of the screener's path.
    struct PLAY_SCREEN_USE use{};
    use.count = count;
    for (int32_t i = 0; i < count; ++i) {
        const PLAY_SCREENER& sc = screeners[i];
        // A screener with no path sets his screen where his slot already has him. This too needs
        // the target from before Mark.
        use.spots[i] = sc.path.count > 0 ? sc.path.end[sc.path.count - 1] : s->slots[sc.slot].target;
        use.screeners[i] = Player(s, sc.slot);
    }
    // The first screener alone decides the mode, even when there are two.
    use.mode = count > 0 && screeners[0].target == PLAY_SCREEN_AT_DEFENDER ? 1 : 0;
    bool ok = Bhv_StartUseScreen(user, &route, &use, kind == PLAY_PICK_AND_ROLL ? 1 : 0) != 0;
    // Stops at the first behaviour that fails to start, and the step then gives up the play,
    // unlike a MOVE or PASS, which tries again.
    for (int32_t i = 0; ok && i < count; ++i) {
        const PLAY_SCREENER& sc = screeners[i];
        COURT_ACTOR* screener = Player(s, sc.slot);
        // The roll is pushed before the screen starts, so that it lies beneath the screen on his
        // behaviour stack; swapping the two calls would change which he does first.
        if (sc.after == PLAY_AFTER_ROLL) Bhv_PushRollFollowUp(screener);
        const ROUTE own = RouteOf(s->slots[sc.slot].target, sc.path);
        ok = Bhv_StartSetScreen(screener, user, &own, sc.target, sc.angle, sc.after) != 0;
    }
    return ok ? PLAY_STEP_STARTED : PLAY_STEP_GIVE_UP;
}
// Plans the whole group at once: the screened player counts as moving, each screener as screening
// for him. A screening slot is not freed by SweepSlots but by Play_ClearScreening.
void PLAY_STEP_SCREEN::Mark(PLAY_RUN_STATE* s) const
{
    if (screened < 0 || screened >= PLAY_PLAYERS) return;
    MarkPath(&s->slots[screened], path);
    s->slots[screened].action = PLAY_ACTION_MOVING;
    for (int32_t i = 0; i < count; ++i) {
        const PLAY_SCREENER& sc = screeners[i];
        if (sc.slot < 0 || sc.slot >= PLAY_PLAYERS) continue;
        PLAY_SLOT& slot = s->slots[sc.slot];
        MarkPath(&slot, sc.path);
        slot.action = PLAY_ACTION_SCREENING;
        slot.screenFor = screened;
        slot.screenAngle = sc.angle;
        // A roll carries the screener on from his screen, so his planned spot becomes x = 0 at
        // 1100 along the attacking direction, z = -1100 when direction is -1. It has to follow
        // MarkPath, which sets the target to the end of his path.
        if (sc.after == PLAY_AFTER_ROLL) slot.target = VECTOR4{0.0f, 0.0f, s->direction * 1100.0f, 1.0f};
    }
}
void PLAY_STEP_SCREEN::Export(ZQSTRINGBUFFER* out) const
{
    const char* op = kind == PLAY_PICK_AND_ROLL ? "PLAY_PICK_AND_ROLL" : "PLAY_SCREEN";
    const float t = time;
    const char* a = Play_GetSlotName(screened);
    const char* b = Play_GetSlotName(count > 0 ? screeners[0].slot : PLAY_NULL_PLAYER);
    const char* c = Play_GetSlotName(count > 1 ? screeners[1].slot : PLAY_NULL_PLAYER);
    Print(out, "\t\tPlayStep_Instr(%s, %f, %s, %s, %s, %d),\n", Fmt_Args(&op, &t, &a, &b, &c, &count));
    ExportPath(path, out);
    for (int32_t i = 0; i < count; ++i) {
        const PLAY_SCREENER& sc = screeners[i];
        const char* after = NameOf(kAfterNames, 3, sc.after);
        // Clearing the lowest bit makes the printed division exact: 91 degrees is written as 90/2,
        // the same 45 that PlayStep_PackAngle stores.
        const int32_t degrees = PlayAngle_ToDegrees(sc.angle) & ~1;
        const char* target = NameOf(kTargetNames, 3, sc.target);
        // The text lists what follows the screen first and the target last, the reverse of the
        // byte order Unpack reads.
        Print(out, "\t\tPlayStep_PackData(%s, %d/2, %s),\n", Fmt_Args(&after, &degrees, &target));
        ExportPath(sc.path, out);
    }
}

// ---- SHOOT, ISO, SPOT_UP ----

int32_t PLAY_STEP_VALUE::Pack(uint32_t* out) const
{
    const int32_t v = opcode == PLAY_SHOOT ? PlayStep_PackShootValue(value) : PlayStep_PackValue(value);
    out[0] = PlayInstr_Pack(opcode, time, slot, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, v);
    return 1;
}
int32_t PLAY_STEP_VALUE::Unpack(const uint32_t* words, float, float)
{
    time = PlayInstr_GetTime(words[0]);
    slot = PlayInstr_GetSlot1(words[0]);
    // An argument of 75 comes back as 0.75. The opcode is not read from the word but stays as the
    // prototype has it.
    value = static_cast<float>(PlayInstr_GetArgument(words[0])) * 0.01f;
    return 1;
}
int32_t PLAY_STEP_VALUE::Execute(PLAY_RUN_STATE* s)
{
    // A spot-up starts no behaviour and needs neither ball nor free slot; all it does is the value
    // that Mark stores on the slot.
    if (opcode == PLAY_SPOT_UP) return PLAY_STEP_STARTED;
    COURT_ACTOR* p = Player(s, slot);
    if (p == nullptr) return PLAY_STEP_GIVE_UP;
    if (const int32_t hold = BallThenBusy(s, p, slot, time)) return hold;
    TakeOver(p);
    if (opcode == PLAY_SHOOT) {
        Bhv_StartShot(p, 0, value);
        // The step counts as started whether or not the shot came off, but practice succeeds only
        // if the player really went into a shot.
        if (Bhv_HasShotState(p)) PracticeSucceeded();
        return PLAY_STEP_STARTED;
    }
    // The isolation is his drive: it takes him at the basket and weighs the finish.
    if (!Bhv_StartIsolation(p, nullptr)) return PLAY_STEP_GIVE_UP;
    // For practice, getting the isolation under way is the success; its outcome is not awaited.
    PracticeSucceeded();
    return PLAY_STEP_STARTED;
}
// A shot or an isolation leaves the slot idle, so an END behind it does not wait for it to finish.
void PLAY_STEP_VALUE::Mark(PLAY_RUN_STATE* s) const
{
    if (opcode == PLAY_SPOT_UP && slot >= 0 && slot < PLAY_PLAYERS) s->slots[slot].value = value;
}
void PLAY_STEP_VALUE::Export(ZQSTRINGBUFFER* out) const
{
    const char* format = opcode == PLAY_SHOOT     ? "\t\tPlayStep_Instr(PLAY_SHOOT, %f, %s, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, %d),\n"
                         : opcode == PLAY_ISOLATE ? "\t\tPlayStep_Instr(PLAY_ISOLATE, %f, %s, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, %d),\n"
                                                  : "\t\tPlayStep_Instr(PLAY_SPOT_UP, %f, %s, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, %d),\n";
    const float t = time;
    const char* name = Play_GetSlotName(slot);
    // The same rounding as Pack, so the printed argument is the one that would be stored.
    const int32_t v = opcode == PLAY_SHOOT ? PlayStep_PackShootValue(value) : PlayStep_PackValue(value);
    Print(out, format, Fmt_Args(&t, &name, &v));
}

// ---- POST_UP ----

int32_t PLAY_STEP_POST_UP::Pack(uint32_t* out) const
{
    out[0] = PlayInstr_Pack(PLAY_POST_UP, time, slot, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, 0);
    return 1;
}
int32_t PLAY_STEP_POST_UP::Unpack(const uint32_t* words, float, float)
{
    time = PlayInstr_GetTime(words[0]);
    slot = PlayInstr_GetSlot1(words[0]);
    return 1;
}
// Needs the ball in the player's hands and his slot free. If the post-up cannot start the play is
// given up, with no second try. No Mark is defined here, so nothing in this code makes the slot
// busy for it.
int32_t PLAY_STEP_POST_UP::Execute(PLAY_RUN_STATE* s)
{
    COURT_ACTOR* p = Player(s, slot);
    if (p == nullptr) return PLAY_STEP_GIVE_UP;
    if (const int32_t hold = BallThenBusy(s, p, slot, time)) return hold;
    TakeOver(p);
    return Bhv_StartPostUp(p, nullptr) ? PLAY_STEP_STARTED : PLAY_STEP_GIVE_UP;
}
void PLAY_STEP_POST_UP::Export(ZQSTRINGBUFFER* out) const
{
    const float t = time;
    const char* name = Play_GetSlotName(slot);
    Print(out, "\t\tPlayStep_Instr(PLAY_POST_UP, %f, %s),\n", Fmt_Args(&t, &name));
}

// ---- PASS_OPTION ----

int32_t PLAY_STEP_PASS_OPTION::Pack(uint32_t* out) const
{
    out[0] = PlayInstr_Pack(PLAY_PASS_OPTION, time, passer, first, second, branch);
    return 1;
}
int32_t PLAY_STEP_PASS_OPTION::Unpack(const uint32_t* words, float, float)
{
    time = PlayInstr_GetTime(words[0]);
    passer = PlayInstr_GetSlot1(words[0]);
    first = PlayInstr_GetSlot2(words[0]);
    second = PlayInstr_GetSlot3(words[0]);
    branch = PlayInstr_GetArgument(words[0]);
    return 1;
}
int32_t PLAY_STEP_PASS_OPTION::Execute(PLAY_RUN_STATE* s)
{
    COURT_ACTOR* p = Player(s, passer);
    COURT_ACTOR* a = Player(s, first);
    // The second receiver may be missing, the first may not.
    if (p == nullptr || a == nullptr) return PLAY_STEP_GIVE_UP;
    if (const int32_t hold = BallThenBusy(s, p, passer, time)) return hold;
    TakeOver(p);
    COURT_ACTOR* b = Player(s, second);
    // With one receiver the behaviour's own coin may decide against the pass: the step is done.
    if (b == nullptr) {
        Bhv_StartPlayPassOption(p, a);
        return PLAY_STEP_STARTED;
    }
    // With two receivers a start that fails is tried again on the next frame.
    return Bhv_StartPlayPassOption2(p, a, b) ? PLAY_STEP_STARTED : PLAY_STEP_WAIT;
}
// Leaves the option pending, which stops Play_Update from reading further steps until a catch
// settles it or, with one receiver, the time runs out.
void PLAY_STEP_PASS_OPTION::Mark(PLAY_RUN_STATE* s) const
{
    s->optionPending = 1;
    const bool two = second >= 0 && second < PLAY_PLAYERS;
    if (!two) {
        // Starts the PLAY_OPTION_TIMEOUT count; when 2.5 have passed without the catch the play
        // goes on with the following step.
        if (Game_GetState() != nullptr) s->optionTime = TimerRoot_Get()->time;
        // The receiver's action is not changed, so he may go on moving; his catch is noticed in
        // Play_Update by the branch on his slot.
        if (first >= 0 && first < PLAY_PLAYERS) s->slots[first].branch = branch;
        return;
    }
    SetAction(s, passer, PLAY_ACTION_PASSING);
    SetAction(s, first, PLAY_ACTION_RECEIVING);
    SetAction(s, second, PLAY_ACTION_RECEIVING);
    // Only the second receiver branches; after a catch by the first the play continues with the
    // next step. This must follow SetAction, which clears the branch.
    s->slots[second].branch = branch;
    // The time since FLT_MAX is hugely negative, so this kind of option never times out and ends
    // by a catch.
    s->optionTime = FLT_MAX;
}
void PLAY_STEP_PASS_OPTION::Export(ZQSTRINGBUFFER* out) const
{
    const float t = time;
    const char* a = Play_GetSlotName(passer);
    const char* b = Play_GetSlotName(first);
    const char* c = Play_GetSlotName(second);
    Print(out, "\t\tPlayStep_Instr(PLAY_PASS_OPTION, %f, %s, %s, %s, %d),\n", Fmt_Args(&t, &a, &b, &c, &branch));
}

// ---- REPEAT ----

void PLAY_STEP_REPEAT::DeriveFifth()
{
    for (int32_t candidate = 0; candidate < PLAY_PLAYERS; ++candidate) {
        bool used = false;
        for (int32_t s : slots) used = used || s == candidate;
        if (!used) {
            fifth = candidate;
            return;
        }
    }
}

int32_t PLAY_STEP_REPEAT::Pack(uint32_t* out) const
{
    // The header has room for three slots, so the fourth shares the argument with the mirror flag,
    // in its lowest three bits.
    const int32_t arg = (slots[3] & 7) | (mirrored ? static_cast<int32_t>(PLAY_REPEAT_MIRROR_SET_FLAG) : 0);
    out[0] = PlayInstr_Pack(PLAY_REPEAT, time, slots[0], slots[1], slots[2], arg);
    return 1;
}
int32_t PLAY_STEP_REPEAT::Unpack(const uint32_t* words, float, float)
{
    time = PlayInstr_GetTime(words[0]);
    slots[0] = PlayInstr_GetSlot1(words[0]);
    slots[1] = PlayInstr_GetSlot2(words[0]);
    slots[2] = PlayInstr_GetSlot3(words[0]);
    const int32_t arg = PlayInstr_GetArgument(words[0]);
    slots[3] = arg & 0x37f;
    mirrored = (arg & static_cast<int32_t>(PLAY_REPEAT_MIRROR_SET_FLAG)) != 0 ? 1 : 0;
    // Has to run after all four slots are read, as it looks for the number they leave out.
    DeriveFifth();
    return 1;
}

namespace {

// The player the step seats in new slot i (slots 1-4 of the step, then the fifth); null for 7.
COURT_ACTOR* RepeatPlayer(const PLAY_STEP_REPEAT& r, const PLAY_RUN_STATE* s, int32_t i)
{
    const int32_t slot = i < 4 ? r.slots[i] : r.fifth;
    return Player(s, slot);
}

}  // namespace

// Sends the players back to the set's spots in their new seats. The first loop checks the old
// seating: the planned ball slot must have the ball and no one may be passing, receiving or
// screening, while players still moving may be interrupted.
int32_t PLAY_STEP_REPEAT::Execute(PLAY_RUN_STATE* s)
{
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        COURT_ACTOR* p = s->players[i];
        if (p == nullptr) continue;
        if (i == s->ballSlot) {
            const int32_t ready = Play_CheckBallReady(p);
            if (ready != 0) return ready;
        }
        const int32_t action = s->slots[i].action;
        if (action != PLAY_ACTION_IDLE && action != PLAY_ACTION_MOVING) {
            const int32_t busy = Busy(s, i, time);
            if (busy != PLAY_STEP_STARTED) return busy;
        }
    }
    const PLAY_SET* set = Set_Get(s->setRef);
    if (set == nullptr) return PLAY_STEP_GIVE_UP;
    // The flip is relative to the present side and Mark stores it, so a play that repeats mirrored
    // changes side each time round.
    const float m = mirrored ? -s->mirror : s->mirror;
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        // The player taking over the set's ball slot gets no route; he keeps what he is doing.
        if (i == set->ballSlot) continue;
        COURT_ACTOR* p = RepeatPlayer(*this, s, i);
        // His old seat is needed for the start of the route, because Mark has not reseated anyone
        // yet.
        const int32_t from = Play_FindSlot(s, p);
        if (p == nullptr || from < 0) continue;
        const int32_t action = s->slots[from].action;
        if ((action != PLAY_ACTION_IDLE && action != PLAY_ACTION_MOVING) || !TakeOverAllowed(p)) continue;
        Bhv_ClearAll(p);
        PLAY_PATH one{};
        one.count = 1;
        one.end[0] = VECTOR4{m * set->spots[i][0], 0.0f, s->direction * set->spots[i][1], 1.0f};
        // With the control point on the end point the curve becomes a straight line to the spot.
        one.control[0] = one.end[0];
        one.speed[0] = PLAY_SPEED_JOG;
        const ROUTE route = RouteOf(s->slots[from].target, one);
        Bhv_StartPlayRoute(p, &route);
    }
    return PLAY_STEP_STARTED;
}
void PLAY_STEP_REPEAT::Mark(PLAY_RUN_STATE* s) const
{
    // The new seating is collected in full before any of it is written, since a swap of two
    // players in place would read a seat already overwritten. A seat the step names nobody for
    // keeps its present player.
    COURT_ACTOR* seated[PLAY_PLAYERS];
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        COURT_ACTOR* p = RepeatPlayer(*this, s, i);
        seated[i] = p != nullptr ? p : s->players[i];
    }
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) s->players[i] = seated[i];
    // Resets targets, actions and branches and takes the ball slot from the set. The routes were
    // built from the old targets, so this may not happen before Execute.
    Play_InitSlots(s, s->setRef, mirrored ? -s->mirror : s->mirror, s->direction);
    // Runs after Play_InitSlots, which idles every slot and supplies the ball slot. Those marked
    // moving stay busy until they arrive, so steps of the next round that need them wait.
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i)
        if (i != s->ballSlot) s->slots[i].action = PLAY_ACTION_MOVING;
}
void PLAY_STEP_REPEAT::Export(ZQSTRINGBUFFER* out) const
{
    const float t = time;
    const char* a = Play_GetSlotName(slots[0]);
    const char* b = Play_GetSlotName(slots[1]);
    const char* c = Play_GetSlotName(slots[2]);
    const char* d = Play_GetSlotName(slots[3]);
    // The line is left open so that the mirror flag can be joined to the last argument before the
    // bracket closes.
    Print(out, "\t\tPlayStep_Instr(PLAY_REPEAT, %f, %s, %s, %s, %s", Fmt_Args(&t, &a, &b, &c, &d));
    if (mirrored) out->AppendNarrowString(" | PLAY_REPEAT_MIRROR_SET_FLAG");
    out->AppendNarrowString("),\n");
}

// ---- Prototypes and the export ----

PLAY_STEP* Play_GetStepPrototype(int32_t opcode)
{
    static PLAY_STEP_END end;
    static PLAY_STEP_MOVE move;
    static PLAY_STEP_PASS pass;
    static PLAY_STEP_SCREEN screen;
    static PLAY_STEP_SHOOT shoot;
    static PLAY_STEP_ISO iso;
    static PLAY_STEP_SPOT_UP spotUp;
    static PLAY_STEP_POST_UP postUp;
    static PLAY_STEP_PASS_OPTION option;
    static PLAY_STEP_REPEAT repeat;
    switch (opcode) {
    case PLAY_END: return &end;
    case PLAY_MOVE: return &move;
    case PLAY_PASS: return &pass;
    case PLAY_SHOOT: return &shoot;
    case PLAY_ISOLATE: return &iso;
    case PLAY_SPOT_UP: return &spotUp;
    case PLAY_POST_UP: return &postUp;
    case PLAY_PASS_OPTION: return &option;
    case PLAY_REPEAT: return &repeat;
    default: return &screen;
    }
}

// Writes the play out step by step with mirror and direction at 1, which gives the points as
// stored. It runs to the last word rather than stopping at an END, so steps behind one, where a
// branch may lead, are written as well. A step of invalid length stops it, and the text written so
// far remains.
void Play_ExportText(const PLAY_DATA* play, ZQSTRINGBUFFER* out)
{
    if (play == nullptr || out == nullptr) return;
    for (int32_t i = 0; i < play->wordCount;) {
        const int32_t n = Play_GetStepLength(play->words, play->wordCount, i);
        if (n <= 0) return;
        PLAY_STEP* step = Play_GetStepPrototype(PlayInstr_GetOpcode(play->words[i]));
        step->Unpack(play->words + i, 1.0f, 1.0f);
        step->Export(out);
        i += n;
    }
}
