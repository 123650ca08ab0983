// The native gestures of the ball handler's dribble moves: tap patterns, hold-and-tap, stick and
// button moves out of a standing dribble, the size-up flick and the dribble stick. Words a native
// keeps between its steps live in its own gesture, so two controllers never share them.
#include "basketball/code/ai/gesture_local.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"

namespace {

// These masks test moveFlags. kHandBit0 and kHandBit1 are separate bits, so code below has to cope
// with both, one or neither being set.
constexpr uint64_t kHandBit0 = 0x1, kHandBit1 = 0x2, kMirrored = 0x100000;
constexpr int32_t kNone = 0;

int32_t C() { return GestureCtx_Controller(); }
GESTURE_RESULT* R() { return Gesture_GetResult(); }
// True on the call that opens a step. The step functions below arm their countdown or issue an
// entry command on that call and leave input tests to later calls, so a press is not judged
// against the previous step's time.
bool Start() { return R()->start != 0; }
int32_t StepN() { return R()->step; }
// Only raises a flag in the result. StepN() is not changed here, so the rest of the call still
// runs as the old step.
void Advance() { R()->advance = 1; }
void Abort() { R()->abort = 1; }
void End() { R()->end = 1; }
bool Held(int32_t action) { return Pad_IsActionHeld(C(), action) != 0; }
bool Pressed(int32_t action) { return Pad_WasActionPressed(C(), action) != 0; }
bool Released(int32_t action) { return Pad_WasActionReleased(C(), action) != 0; }
// Register 0 is the one countdown shared by all steps of a gesture. A step that needs its own
// limit must set it before reading it, or it inherits what the last step left.
float Countdown() { return Gesture_GetRegister(0); }
void SetCountdown(float s) { Gesture_SetRegister(0, s); }
void Command(int32_t c)
{
    if (c != kNone) PadUser_RequestCommand(c);
}
// Returns a reference into the current gesture, so assigning to a local bound to it, such as
// stored or turned, is what carries the value to the next call.
int32_t& Word(int32_t n) { return Gesture_GetCurrent()->words[n]; }
float Mag(int32_t stickAction) { return Pad_GetActionStickMagnitude(C(), stickAction); }
float M0() { return Mag(0); }
// Angles are integers with 65536 units to the full turn, so 16384 gives 90 degrees.
float Degrees(int32_t angle) { return static_cast<float>(angle) * 360.0f / 65536.0f; }
float AbsF(float v) { return v < 0.0f ? -v : v; }
// Wraps a difference into -32768 to 32767, the short way round. Headings of 350 and 10 degrees
// differ by about 61895 units, which wraps to -3641, or 20 degrees rather than 340.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
float AbsDiffDegrees(int32_t a, int32_t b) { return AbsF(Degrees(Signed16(a - b))); }

COURT_ACTOR* Player() { return GestureCtx_Player(); }
// Without a player or move state the result is 0, which callers read as neither hand bit set and
// not mirrored.
uint64_t MoveFlags()
{
    const COURT_ACTOR* p = Player();
    return p != nullptr && p->moveState != nullptr ? p->moveState->moveFlags : 0;
}
int32_t World0() { return Pad_GetActionStickWorldAngle(C(), 0); }
int32_t BasketHeading()
{
    const COURT_ACTOR* p = Player();
    return p != nullptr ? Actor_GetAngleToOffenseBasket(p) : 0;
}
int32_t Facing()
{
    COURT_ACTOR* p = Player();
    return p != nullptr ? Anm_GetActorFacing(p) : 0;
}

// A press, or a press made after the move's stamp when the gestures restarted.
bool TapPressed(int32_t action)
{
    if (Pressed(action)) return true;
    const PAD_USER* u = GestureCtx_User();
    // After a restart the press edge may already be gone, so a button still down counts if it went
    // down over 0.01 s after the stamp. With the stamp at 10.00 and the time at 10.20, the press
    // must be less than 0.19 s old.
    return u != nullptr && u->restart != 0 && Held(action) &&
           Pad_GetActionTimeSincePress(C(), action) < Gameplay_GetTime() - u->pressStamp - 0.01f;
}

// The tap pattern: hold (h s) gives the held command, one tap (gap g s) the tap, two the double.
void TapPattern(int32_t action, float h, float g, int32_t held, int32_t tap, int32_t twice, bool stamped)
{
    switch (StepN()) {
    case 0:
        if (!Start() && (stamped ? TapPressed(action) : Pressed(action))) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(h);
        } else if (Released(action)) {
            // The release is tested before the countdown, so letting go on the very call where
            // time runs out still counts as a tap.
            Advance();
        } else if (Countdown() <= 0.0f) {
            Command(held);
            Abort();
        }
        break;
    case 2:
        if (Start()) {
            SetCountdown(g);
        } else if (Pressed(action)) {
            Advance();
        } else if (Countdown() <= 0.0f) {
            Command(tap);
            Abort();
        }
        break;
    default:
        if (Start()) {
            Command(twice);
            End();
        }
        break;
    }
}

// One, two and three taps: e, f and g (kNone: two taps end it).
void TripleTap(int32_t action, int32_t e, int32_t f, int32_t g, int32_t firstRelease)
{
    switch (StepN()) {
    case 0:
        if (!Start() && Pressed(action)) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(0.3f);
        } else if (Released(action)) {
            // Goes out at once, before the number of taps is known, so a later e, f or g can
            // follow it. kNone sends nothing.
            Command(firstRelease);
            Advance();
        } else if (Countdown() <= 0.0f) {
            Abort();
        }
        break;
    case 2:
    case 4:
        if (Start()) {
            SetCountdown(0.1f);
        } else if (Pressed(action)) {
            Advance();
        } else if (Countdown() <= 0.0f) {
            Command(StepN() == 2 ? e : f);
            Abort();
        }
        break;
    case 3:
        if (Start()) {
            SetCountdown(0.3f);
        } else if (Released(action)) {
            // With no third command there is nothing to wait for, so f goes out on the second
            // release without the 0.1 s gap.
            if (g == kNone) {
                Command(f);
                Abort();
            } else {
                Advance();
            }
        } else if (Countdown() <= 0.0f) {
            Command(e);
            Abort();
        }
        break;
    default:
        if (Start()) {
            SetCountdown(0.3f);
        } else if (Released(action)) {
            // If the caller has switched to a set without g since the second release, this sends
            // nothing and the pattern just stops.
            Command(g);
            Abort();
        } else if (Countdown() <= 0.0f) {
            Command(f);
            Abort();
        }
        break;
    }
}

// 1 when the movement stick points to the left of the basket line (signed difference below 1).
int32_t Side() { return Signed16(World0() - BasketHeading()) < 1 ? 1 : 0; }

// Hold a button, release it within 0.12 s, then a pause of 0.75 s.
void HoldAndTap(int32_t action, int32_t command)
{
    switch (StepN()) {
    case 0:
        // Waits for the button to be up first, so one already held when the gesture begins cannot
        // count as the hold.
        if (!Start() && !Held(action)) Advance();
        break;
    case 1:
        if (!Start() && Held(action)) Advance();
        break;
    case 2:
        if (Start()) {
            SetCountdown(0.12f);
        } else if (!Held(action)) {
            Advance();
        } else if (Countdown() <= 0.0f) {
            Abort();
        }
        break;
    default:
        if (Start()) {
            // The command goes out as the pause opens. Staying in this step for 0.75 s keeps the
            // gesture from starting over and repeating it.
            SetCountdown(0.75f);
            Command(command);
        } else if (Countdown() <= 0.0f) {
            Abort();
        }
        break;
    }
}

// Two steps: the test, then the command.
void Direction(bool ready, int32_t command)
{
    if (StepN() == 0) {
        if (!Start() && ready) Advance();
    } else if (Start()) {
        Command(command);
        End();
    }
}

// Result is 0 to 180 degrees with the side dropped: 0 points at the basket, 180 straight away from
// it.
float StickToBasket(int32_t stickAction)
{
    return AbsDiffDegrees(Pad_GetActionStickWorldAngle(C(), stickAction), BasketHeading());
}
// Unlike StickToBasket, this uses the stick's own angle, with no regard to the basket.
float StickAngle(int32_t stickAction) { return AbsF(Degrees(Signed16(Pad_GetActionStickAngle(C(), stickAction)))); }

void ButtonMove(bool other, int32_t command)
{
    const bool mirrored = (MoveFlags() & kMirrored) != 0;
    // The two flags act as an exclusive or: unmirrored, false watches action 14 and true watches
    // 15; mirrored, they swap. It is worked out on each call, so a flag change in mid-press
    // changes the button being watched.
    const int32_t action = (mirrored != other) ? 15 : 14;
    switch (StepN()) {
    case 0:
        if (!Start() && Pressed(action)) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(0.3f);
        } else if (Released(action)) {
            Advance();
        } else if (Countdown() <= 0.0f) {
            Abort();
        }
        break;
    default:
        if (Start()) {
            Command(command);
            End();
        }
        break;
    }
}

// The quadrant 0 to 3 of an angle, from +y, by halves away from zero.
int32_t Quadrant(int32_t angle)
{
    const float q = Degrees(Signed16(angle)) / 90.0f;
    // The cast truncates toward zero, so half is added away from zero first. An angle of -100
    // degrees gives -1.11, then -1.61, then -1, which the next line turns into 3. Each quadrant is
    // thus centred on its axis.
    const int32_t r = static_cast<int32_t>(q < 0.0f ? q - 0.5f : q + 0.5f);
    // A remainder keeps the sign of the dividend in C++, so 4 is added to bring -3 to -1 into
    // range.
    return ((r % 4) + 4) % 4;
}

}  // namespace

void Gesture_DribbleTapsC()
{
    // A long hold and a single tap share this command; only the double tap differs.
    const int32_t held = (MoveFlags() & kHandBit0) != 0 ? 44 : 42;
    TapPattern(9, 0.097f, 0.134f, held, held, 46, false);
}

void Gesture_DribbleTapsD() { TapPattern(13, 0.097f, 0.134f, 48, 48, 47, false); }

void Gesture_DribbleTapsE()
{
    int32_t held;
    if (M0() < 0.4f) held = 51;
    else if (Held(0)) held = 47;
    else held = (MoveFlags() & kHandBit1) != 0 ? 42 : 44;
    // Of the tap patterns only this one accepts a press carried over a restart. Action 0 is read
    // when the command is due, so it may go down after the first tap.
    TapPattern(10, 0.097f, 0.134f, held, held, Held(0) ? 49 : 48, true);
}

void Gesture_DribbleTapsA()
{
    if (M0() < 0.4f) {
        TripleTap(14, 54, 55, 56, kNone);
        return;
    }
    // With the stick 160 degrees or more from the facing, a single tap gives 50 whatever the side.
    const int32_t e = AbsDiffDegrees(World0(), Facing()) < 160.0f ? 63 + Side() : 50;
    TripleTap(14, e, 61 + Side(), kNone, kNone);
}

void Gesture_DribbleTapsB()
{
    if (M0() < 0.4f) {
        // 52 is sent on the first release, and 54, 55 or 56 may still follow when the taps are
        // counted.
        TripleTap(15, 54, 55, 56, 52);
        return;
    }
    TripleTap(15, 57 + Side(), 59 + Side(), kNone, kNone);
}

void Gesture_DribbleTapAction0() { HoldAndTap(0, M0() <= 0.625f ? 51 : 45); }

void Gesture_DribbleTapAction1() { HoldAndTap(1, 52); }

void Gesture_DribbleDirA()
{
    Direction(Pad_IsModifierInput(C()) && Mag(2) >= 0.9f && StickToBasket(2) >= 130.0f, 66);
}
void Gesture_DribbleDirB()
{
    Direction(Pad_IsModifierInput(C()) && Mag(2) >= 0.9f && StickToBasket(2) <= 50.0f, 65);
}
void Gesture_DribbleDirC()
{
    // The three basket-relative directions do not overlap: exactly 50 degrees belongs to 65,
    // exactly 130 to 66, and only angles strictly between them give 68.
    const float d = StickToBasket(2);
    Direction(Pad_IsModifierInput(C()) && Mag(2) >= 0.9f && d > 50.0f && d < 130.0f, 68);
}

void Gesture_StickMoveA() { Direction(Mag(3) >= 0.9f && StickAngle(3) >= 130.0f, 66); }
void Gesture_StickMoveB() { Direction(Mag(3) >= 0.9f && StickAngle(3) <= 50.0f, 65); }
void Gesture_StickMoveC()
{
    const float a = StickAngle(3);
    Direction(M0() <= 0.9f && Mag(3) >= 0.9f && a > 50.0f && a < 130.0f, 69);
}

void Gesture_ButtonMoveA() { Direction(Held(14) && Held(15), 66); }
void Gesture_ButtonMoveB() { ButtonMove(false, 65); }
void Gesture_ButtonMoveC() { ButtonMove(true, 69); }

// Steps 0 and 1 wait for the stick to come in and be pushed out again, step 2 sorts the push by
// quadrant, and step 3 settles pushes to the sides or back. The turn c is measured from the mark
// set in step 1.
void Gesture_SizeUp()
{
    const float m3 = Mag(3);
    const float c = Degrees(Gesture_ActionTurnSinceMark(3));
    const bool left = (MoveFlags() & kHandBit1) != 0;
    const bool right = (MoveFlags() & kHandBit0) != 0;
    int32_t& stored = Word(0);
    int32_t& turned = Word(1);
    switch (StepN()) {
    case 0:
        if (!Start() && m3 < 0.5f) Advance();
        break;
    case 1:
        if (Start()) break;
        if (m3 >= 0.9f && AbsDiffDegrees(Facing(), BasketHeading()) <= 170.0f) Advance();
        else if (m3 < 0.9f) Gesture_MarkActionStick(3);
        break;
    case 2:
        if (Start()) {
            SetCountdown(0.15f);
            stored = Quadrant(Pad_GetActionStickAngle(C(), 3));
            break;
        }
        if (stored == 0) {
            if (Countdown() <= 0.0f || m3 < 0.9f) {
                // A forward push that has swung more than 20 degrees ends with no command.
                if (AbsF(c) <= 20.0f) Command(47);
                Abort();
            }
        } else if (stored == 2) {
            if (AbsF(c) > 20.0f) {
                // Records that step 3 was reached by a swing from the back, which earns 0.3 s
                // instead of 0.2 s to finish.
                turned = 1;
                Advance();
            } else if (Countdown() <= 0.0f || m3 < 0.9f) {
                Command(50);
                Abort();
            }
        } else {
            turned = 0;
            Advance();
        }
        break;
    default: {
        if (Start()) {
            SetCountdown(turned != 0 ? 0.3f : 0.2f);
            break;
        }
        const int32_t q = Quadrant(Pad_GetActionStickAngle(C(), 3));
        if (stored == 0) {
            Abort();
        } else if (stored == 2) {
            if (Countdown() <= 0.0f || m3 < 0.9f || AbsF(c) > 40.0f) {
                // The direction of the swing is weighed against the hand bits. At c = -45, bit 1
                // gives 48 and bit 0 alone gives 49; a swing that stops within 40 degrees gives
                // 50.
                if ((c < -40.0f && left) || (c > 40.0f && right)) Command(48);
                else if ((c < -40.0f && right) || (c > 40.0f && left)) Command(49);
                else Command(50);
                Abort();
            }
        } else {
            // A side push still fully out in its first quadrant resolves on the first call after
            // the step opens. Otherwise the stick has until the countdown ends to return there,
            // and failing that gets 44 or 42.
            const bool firm = m3 >= 0.9f && q == stored;
            if (Countdown() <= 0.0f || firm) {
                if (stored == 1) Command(firm ? (left ? 43 : 46) : 44);
                else Command(firm ? (right ? 43 : 46) : 42);
                Abort();
            }
        }
        break;
    }
    }
}

// The movement stick swung round with action 1 held: crossovers and spins by the stick's class.
void Gesture_DribbleStick()
{
    COURT_ACTOR* p = Player();
    const PLAYER_MOTION_STATE* motion = p != nullptr ? PlayerMotion_GetSlot(p) : nullptr;
    // A null player leaves motion null, so this return also guards the uses of p below. Returning
    // here leaves the step and its words as they were.
    if (GestureCtx_DribbleStickOn() == 0 || motion == nullptr || motion->stateTime < 1.0f / 15.0f) return;
    const int32_t h = BasketHeading();
    const bool spinMove = p->moveState != nullptr && p->moveState->current != nullptr &&
                          Move_KindOf(p->moveState->current->kind) == 0x0A;
    const int32_t b = spinMove ? Facing() : h;
    // Midway between the basket line and b, the short way round. With h at 0 and b at 90 degrees
    // during a kind 0x0A move, e is 45; in other moves b equals h and e is simply h.
    const int32_t e = h + Signed16(b - h) / 2;
    const CONTROL_RECORD* control = p->control;
    const float s = Degrees(Signed16((control != nullptr ? control->desiredHeading : 0) - e));
    int32_t g = 0;
    // Tested first because 160 degrees would also pass the 35 degree test. Class 0, within 35
    // degrees of e, is the one that starts nothing.
    if (AbsF(s) > 150.0f) g = 2;
    else if (s > 35.0f) g = 1;
    else if (s < -35.0f) g = 3;
    const float t = Mag(1);
    const float a = Degrees(Pad_GetActionStickAngleChange(C(), 1));
    const float l = Degrees(Gesture_ActionTurnSinceMark(1));
    const bool w = Held(1);
    const bool bHeld = Held(0);
    const bool p1 = (MoveFlags() & kHandBit0) != 0;
    const bool p2 = (MoveFlags() & kHandBit1) != 0;
    // Can fail only in a kind 0x0A move, since otherwise b and h are the same heading.
    const bool bodyOk = AbsDiffDegrees(b, h) <= 170.0f;
    const bool farEnough = Actor_GetDistanceToOffenseBasket(p) >= 182.88f;
    int32_t& stored = Word(0);
    int32_t& crossed = Word(1);
    switch (StepN()) {
    case 0:
        if (Start()) break;
        if (p2 && p1) Abort();
        else if (w && t >= 0.9f && g != 0 && bodyOk && farEnough) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(0.15f);
            Gesture_MarkActionStick(1);
            // The class is taken again on this call, so it can have dropped to 0 since step 0 let
            // it through; the next call then aborts.
            stored = g;
            crossed = 0;
            break;
        }
        if (!w || !bodyOk || !farEnough || stored == 0) {
            Abort();
        } else if (stored == 2) {
            if ((p->moveState->moveFlags & 0x380u) != 0 && bHeld) Command(49);
            crossed = 1;
            Advance();
        } else if (stored == 3) {
            if (g != 3 || a < -50.0f) Abort();
            else if (p2 && a >= -50.0f && a <= -8.0f) {
                crossed = 1;
                Advance();
            } else Gesture_MarkActionStick(1);
        } else {
            if (g != 1 || a > 50.0f) Abort();
            else if (p1 && a >= 8.0f && a <= 50.0f) {
                crossed = 1;
                Advance();
            } else Gesture_MarkActionStick(1);
        }
        break;
    case 2: {
        if (Start()) {
            SetCountdown(crossed != 0 ? 0.3f : 0.2f);
            break;
        }
        if (!w || !farEnough) {
            Abort();
            break;
        }
        const int32_t m = bHeld ? 47 : 48;
        const float sign = stored == 3 ? -1.0f : 1.0f;  // class 3 mirrors class 1
        // After mirroring, a positive value means the swing is going the right way for either
        // class. For class 3, l = -110 becomes ls = 110 and passes the 100 degree test.
        const float ls = l * sign, as = a * sign;
        const bool handOff = stored == 3 ? p2 : p1;
        if (stored == 2) {
            // Class 2 has no time limit here: each call renews the countdown until the stick drops
            // below 0.5 or the class changes.
            if (t < 0.5f || g != 2) Abort();
            else SetCountdown(0.2f);
        } else if (crossed != 0) {
            // This comes before the 100 degree test, so the stick must still be fully out when the
            // swing completes.
            if (t < 0.9f || (!spinMove && (stored == 3 ? p1 : p2)) || ls < -40.0f) {
                Abort();
            } else if (ls > 100.0f) {
                Command(m);
                SetCountdown(0.2f);
                Advance();
            } else if (!(Countdown() > 0.0f && as >= 0.0f)) {
                Abort();
            }
        } else {
            if (!spinMove && handOff) {
                Abort();
            } else if (Countdown() <= 0.0f || (t >= 0.9f && AbsF(l) >= 125.0f)) {
                const bool spin = t >= 0.9f && AbsF(l) >= 125.0f;
                Command(spin ? 46 : (!w || bHeld ? (stored == 3 ? 42 : 44) : kNone));
                SetCountdown(0.2f);
                Advance();
            } else if (ls > 0.0f && ls < 10.0f) {
                Gesture_MarkActionStick(1);
            }
        }
        break;
    }
    default:
        // The 0.2 s was set before advancing, so this step arms nothing and just holds the gesture
        // until it runs out.
        if (!Start() && Countdown() <= 0.0f) Abort();
        break;
    }
}
