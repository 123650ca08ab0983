// The native gestures: step functions over the pad state that follow the engine's step protocol
// (called with the start flag at a step's start for its actions, then every frame for its wait).
#include "basketball/code/ai/gesture_local.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"

#include <cstring>

#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/drill.h"

namespace {

// The short helpers below work on the gesture being stepped: R is its result record, whose flags
// carry the step's decision back to the engine, and C is the controller handed to the pad queries.
int32_t C() { return GestureCtx_Controller(); }
GESTURE_RESULT* R() { return Gesture_GetResult(); }
bool Start() { return R()->start != 0; }
int32_t StepN() { return R()->step; }
void Advance() { R()->advance = 1; }
void Abort() { R()->abort = 1; }
void End() { R()->end = 1; }
bool Held(int32_t action) { return Pad_IsActionHeld(C(), action) != 0; }
bool Pressed(int32_t action) { return Pad_WasActionPressed(C(), action) != 0; }
bool Released(int32_t action) { return Pad_WasActionReleased(C(), action) != 0; }
// Register 0 is the timer shared by the steps of a gesture: set in seconds on a start frame, then
// compared with zero on the frames that wait. Setting it in a later step replaces what was left.
float Countdown() { return Gesture_GetRegister(0); }
void SetCountdown(float s) { Gesture_SetRegister(0, s); }
void Command(int32_t c) { PadUser_RequestCommand(c); }

// A press of the action, or a press made after the move's stamp when the gestures restarted.
bool PassPressed(int32_t action)
{
    if (Pressed(action)) return true;
    const PAD_USER* u = GestureCtx_User();
    // After a restart the press itself may have gone by, so a held action also counts if it went
    // down more than 0.01 s after pressStamp. With a stamp of 10.00 and the time now 10.50 the
    // limit is 0.49: a press 0.30 s ago passes, one 0.495 s ago does not.
    return u != nullptr && u->restart != 0 && Held(action) &&
           Pad_GetActionTimeSincePress(C(), action) < Gameplay_GetTime() - u->pressStamp - 0.01f;
}

bool PassAbort() { return Pressed(6) || Pressed(7); }
bool QuickRelease();

}  // namespace

void Gesture_NoNative() {}

// Step 0 samples the held actions into a fresh mask and advances; step 1 only ends the gesture.
// The mask is assigned, not merged, so bits of released actions drop out. While inbounding in
// phase 7 the old mask stays as it was, but the step still advances.
void Gesture_RequestBits()
{
    if (StepN() == 0) {
        if (Start()) return;
        PAD_USER* u = GestureCtx_User();
        if (u != nullptr && !GestureCtx_IsInboundingInPhase7()) {
            uint32_t bits = 0;
            if (Held(0)) bits |= 0x1u;
            if (Held(1)) bits |= 0x2u;
            // When either test passes, action 2 is left to Gesture_HoldRequestBit2, which demands
            // a full second of holding before it sets the same bit.
            if (Held(2) && !GestureCtx_SizeUpTest() && !GestureCtx_PassStickTest()) bits |= 0x4u;
            if (Held(3)) bits |= 0x8u;
            if (Held(18)) bits |= 0x10u;
            u->requestBits = bits;
        }
        Advance();
    } else if (Start()) {
        End();
    }
}

// Raises request bit 0x4 only after action 2 has been held for 1.0 s, in the situations where
// Gesture_RequestBits refuses it. Letting go during that second aborts the gesture.
void Gesture_HoldRequestBit2()
{
    switch (StepN()) {
    case 0:
        if (Start()) return;
        if (!GestureCtx_IsInboundingInPhase7() && (GestureCtx_SizeUpTest() || GestureCtx_PassStickTest()) && Held(2)) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(1.0f);
            return;
        }
        if (Countdown() <= 0.0f) Advance();
        else if (!Held(2)) Abort();
        break;
    default:
        if (Start()) return;
        // The bit is merged again on each waiting frame because Gesture_RequestBits rewrites the
        // whole mask. This step has no advance: it lasts until action 2 is released.
        if (PAD_USER* u = GestureCtx_User()) u->requestBits |= 0x4u;
        if (Released(2)) Abort();
        break;
    }
}

// Separates a tap from a hold on action 11. Released before the timer runs out, it requests 41 or
// 20 and aborts; held longer, it requests 18, waits for the release and then requests 19. While
// the dribble state is busy nothing runs, not even a step's start actions.
void Gesture_ShootButton()
{
    if (GestureCtx_DribbleStateBusy()) return;
    switch (StepN()) {
    case 0:
        if (Start()) return;
        if (PassPressed(11)) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(GestureCtx_InPostUp() ? 0.2f : 0.1f);
            return;
        }
        if (Countdown() <= 0.0f) {
            Advance();
        } else if (Released(11)) {
            Command(QuickRelease() ? 41 : 20);
            Abort();
        }
        break;
    case 2:
        if (Start()) {
            Command(18);
            return;
        }
        if (Released(11)) Advance();
        else if (PassAbort()) Abort();
        break;
    default:
        if (Start()) {
            Command(19);
            End();
        }
        break;
    }
}

// ---- Passing, shooting and special modes ----

namespace {

float Mag(int32_t stickAction) { return Pad_GetActionStickMagnitude(C(), stickAction); }
// Angles use 65536 units for a full turn, so 16384 gives 90 degrees. The sign is kept: -8192 gives
// -45.
float Degrees(int32_t angle) { return static_cast<float>(angle) * 360.0f / 65536.0f; }
float AbsF(float v) { return v < 0.0f ? -v : v; }
float ChangeDegrees(int32_t stickAction) { return AbsF(Degrees(Pad_GetActionStickAngleChange(C(), stickAction))); }
float TurnDegrees(int32_t stickAction) { return Degrees(Gesture_ActionTurnSinceMark(stickAction)); }
void Mark(int32_t stickAction) { Gesture_MarkActionStick(stickAction); }
int32_t& Word(int32_t n) { return Gesture_GetCurrent()->words[n]; }
bool PostUp() { return GestureCtx_InPostUp() != 0; }
// Without a player or a move state the flags read as 0, so a test for a set bit simply fails.
uint64_t MoveFlags()
{
    const COURT_ACTOR* p = GestureCtx_Player();
    return p != nullptr && p->moveState != nullptr ? p->moveState->moveFlags : 0;
}
bool SameButton(int32_t a, int32_t b)
{
    // A negative button means the action has none. The check on x keeps two such actions from
    // matching each other.
    const int32_t x = Pad_GetActionButton(C(), a);
    return x >= 0 && x == Pad_GetActionButton(C(), b);
}

bool CatchAndHold()
{
    if (PostUp() || !Held(0)) return false;
    const BALL_RECORD* ball = Ball_GetGameBall();
    const COURT_ACTOR* p = GestureCtx_Player();
    // Action 0 is ignored only while this player has had the ball for less than 0.5 s. With
    // attachTime at 20.0 the test fails at 20.3 and passes at 20.5; with no ball, or another
    // holder, it passes at once.
    return ball == nullptr || ball->holder != p || Gameplay_GetTime() - ball->attachTime >= 0.5f;
}
bool Lob() { return !PostUp() && Held(1); }
bool PassDrill() { return Drill_HasFlags(0x800000u) != 0; }

// Turns the two modifiers into a pass command at the moment of the call: both give 10, action 0
// alone gives 8 (1 in a pass drill), action 1 alone gives 5, neither gives 1. In the post both
// modifiers read as false, so the answer is 1.
int32_t HeldPass()
{
    const bool hold = CatchAndHold();
    const bool lob = Lob();
    if (hold && lob) return 10;
    if (hold) return PassDrill() ? 1 : 8;
    return lob ? 5 : 1;
}

bool QuickStickTest() { return Mag(0) >= 0.75f && (MoveFlags() & 0x10u) != 0 && !PostUp(); }
// A shoot tap on the quick action's own button, on the move, is the quick shot.
bool QuickRelease() { return SameButton(12, 11) && QuickStickTest(); }

// The right stick's world direction against the direction to the attacked basket, by quadrant.
bool BasketSector(uint32_t mask)
{
    const COURT_ACTOR* p = GestureCtx_Player();
    if (p == nullptr || Pad_GetStickMagnitude(C(), 1) < 0.4f) return false;
    const int32_t stick = Pad_GetStickAngle(C(), 1) + static_cast<int32_t>(InputSync_GetCameraAngle(C(), INPUT_LAYER_APPLIED));
    // The cast to 16 bits wraps the difference into 0 to 360 degrees, so no case is needed for
    // crossing zero. A stick at 350 degrees with the basket at 10 gives 340, which falls to sector
    // 2.
    const float d = Degrees(static_cast<uint16_t>(stick - Actor_GetAngleToOffenseBasket(p)));
    int32_t sector;
    if (d >= 135.0f && d < 225.0f) sector = 0;
    else if (d >= 45.0f && d < 135.0f) sector = 1;
    else if (d >= 225.0f && d < 315.0f) sector = 3;
    else sector = 2;
    // Bit 0 of the mask stands for away from the basket and bit 2 for towards it; bits 1 and 3 are
    // the two sides. A stick pushed less than 0.4 has already returned false, whatever the mask.
    return (mask & (1u << sector)) != 0;
}

bool ShotStickExcluded() { return GameType_Is7Sub4Or5() != 0 || GestureCtx_DribbleStateBusy() != 0; }

}  // namespace

// Tells a hold, a single tap and a double tap of action 6 apart. A hold past 0.08 s passes at
// once; after a release, a second press within 0.12 s leads to command 10, and otherwise the
// single tap's pass goes out when that time is over.
void Gesture_PassButtonA()
{
    switch (StepN()) {
    case 0:
        if (!Start() && PassPressed(6)) Advance();
        break;
    case 1:
        if (Start()) {
            // The release is tested before the timer, so a release seen on the very frame the 0.08
            // s run out still counts as a tap.
            SetCountdown(0.08f);
        } else if (Released(6)) {
            Advance();
        } else if (Countdown() <= 0.0f) {
            Command(HeldPass());
            Abort();
        }
        break;
    case 2:
        if (Start()) {
            SetCountdown(0.12f);
        } else if (Pressed(6)) {
            Advance();
        } else if (Countdown() <= 0.0f) {
            Command(PostUp() ? 12 : HeldPass());
            Abort();
        }
        break;
    default:
        if (Start()) {
            Command(10);
            End();
        }
        break;
    }
}

void Gesture_PassButtonB()
{
    switch (StepN()) {
    case 0:
        if (!Start() && PassPressed(7)) Advance();
        break;
    case 1:
        if (Start()) {
            // Outside the post the timer is already at zero, so the first waiting frame decides: a
            // release then is a tap and leads to 12, otherwise the held pass goes out straight
            // away. In the post the player gets 0.08 s to let go.
            SetCountdown(PostUp() ? 0.08f : 0.0f);
        } else if (Released(7)) {
            Advance();
        } else if (Countdown() <= 0.0f) {
            // The order sets the priority: a pass drill forces 5 even with action 16 held, and
            // action 16 in turn overrides the modifiers.
            if (PassDrill()) Command(5);
            else if (Held(16)) Command(12);
            else if (CatchAndHold()) Command(Lob() ? 10 : 8);
            else Command(5);
            Abort();
        }
        break;
    default:
        if (Start()) {
            Command(12);
            End();
        }
        break;
    }
}

void Gesture_PassStick()
{
    if (StepN() == 0) {
        if (!Start() && Mag(4) >= 0.9f) Advance();
    } else if (Start()) {
        // Command 16 needs action 1 held outside the post. In the post the modifier is ignored and
        // 15 goes out.
        Command(PostUp() || !Held(1) ? 15 : 16);
        End();
    }
}

// Requests command 41 from action 12, allowing for a layout that puts it on the same button as the
// shot, action 11. In that case Gesture_ShootButton can request 41 too, through QuickRelease.
void Gesture_QuickButton()
{
    const bool post = PostUp();
    const uint64_t flags = MoveFlags();
    const COURT_ACTOR* player = GestureCtx_Player();
    // Step 0 can begin in the post, with move flag 0x10 clear, or once the dribble is used and
    // locked. With the flag set and the dribble still available, a press does not start this
    // gesture.
    const bool f = post || (flags & 0x10u) == 0 ||
                   (player != nullptr && player->moveState != nullptr && Move_IsDribbleUsedAndLocked(player->moveState));
    const bool same = SameButton(12, 11);
    switch (StepN()) {
    case 0:
        if (Start() || !f) break;
        // On a shared button in the post, action 9 starts the gesture instead of 12, so a plain
        // press of the shot button there does not.
        if (!same || !post) {
            if (PassPressed(12)) Advance();
        } else if (PassPressed(9)) {
            Advance();
        }
        break;
    case 1:
        if (Start()) {
            SetCountdown(0.1f);
        } else if (!same || post) {
            Advance();
        } else if (QuickStickTest()) {
            if (Released(12)) Advance();
            else if (Countdown() <= 0.0f) Abort();
        } else {
            Abort();
        }
        break;
    default:
        if (Start()) {
            Command(41);
            End();
        }
        break;
    }
}

// Shot from pulling stick action 5 away from the basket without action 1. The stick must settle
// before command 21 goes out, and bringing it back to 0.4 or less then requests 19.
void Gesture_ShotStickA()
{
    if (ShotStickExcluded()) return;
    const float m = Mag(5);
    const bool h = Held(1);
    switch (StepN()) {
    case 0:
        if (!Start() && !h && m >= 0.9f && BasketSector(1)) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(0.0f);
            // The mark fixes the direction from which TurnDegrees measures. Drifting 5 degrees or
            // more from it aborts the step, while ChangeDegrees checks the stick's latest change
            // of angle.
            Mark(5);
        } else if (!h && Countdown() <= 0.0f && m >= 0.9f && ChangeDegrees(5) <= 5.0f) {
            Advance();
        } else {
            if (m <= 0.9f && Countdown() > 0.0f) Command(20);
            if (m <= 0.9f || h || PassAbort() || AbsF(TurnDegrees(5)) >= 5.0f) Abort();
        }
        break;
    case 2:
        if (Start()) Command(21);
        else if (m <= 0.4f) Advance();
        else if (PassAbort()) Abort();
        break;
    default:
        if (Start()) {
            Command(19);
            End();
        }
        break;
    }
}

// Shot from stick action 5 in the directions that Gesture_ShotStickA leaves out. The direction is
// classed once in step 1 and kept in the gesture's word 0 for the later steps; action 1 is read
// afresh each frame.
void Gesture_ShotStickB()
{
    if (ShotStickExcluded()) return;
    const float m = Mag(5);
    const bool h = Held(1);
    int32_t& d = Word(0);  // the direction class, this gesture's own
    const int32_t t = h ? 5 : 0;
    switch (StepN()) {
    case 0:
        if (!Start()) {
            d = 0;
            Advance();
        }
        break;
    case 1:
        if (Start()) break;
        // The class is cleared on each frame, so only the present direction can advance the step.
        // Pushing away from the basket counts only with action 1 held; without it that direction
        // belongs to Gesture_ShotStickA.
        d = 0;
        if (m >= 0.9f) {
            if (BasketSector(4)) d = 3;
            else if (BasketSector(2)) d = 2;
            else if (BasketSector(8)) d = 1;
            else if (BasketSector(1) && h) d = 4;
        }
        if (d != 0) Advance();
        break;
    case 2:
        if (Start()) {
            // Outside the post the stick must stay out and steady until 0.13333 s have passed.
            // Falling back sooner requests 20, the command Gesture_ShootButton uses for a tap. In
            // the post the wait is skipped, since step 3 has its own timer of 0.2 s.
            SetCountdown(0.13333f);
            Mark(5);
        } else if ((Countdown() <= 0.0f && m >= 0.9f && ChangeDegrees(5) <= 5.0f) || PostUp()) {
            Advance();
        } else {
            if (m <= 0.9f && Countdown() > 0.0f) Command(20);
            if (m <= 0.9f || PassAbort() || AbsF(TurnDegrees(5)) >= 5.0f) Abort();
        }
        break;
    case 3:
        if (Start()) {
            if (PostUp()) {
                SetCountdown(0.2f);
            } else {
                // Indexed by the direction class, with entry 0 unused. Action 1 adds 5: class 3
                // gives 22 alone and 27 with it, class 1 gives 24 or 29.
                static const int32_t kBase[5] = {0, 24, 23, 22, 25};
                if (d >= 1 && d <= 4) Command(kBase[d] + t);
            }
            Mark(5);
            break;
        }
        if (PostUp()) {
            // In the post the two sideways classes have a command of their own, 72 or 77, for a
            // stick let go inside the 0.2 s. The other classes request 20 in that case.
            if (d == 1 || d == 2) {
                if (Countdown() <= 0.0f) Command(d == 1 ? (h ? 29 : 24) : (h ? 28 : 23));
                else if (m <= 0.4f) Command(d == 1 ? 72 : 77);
                else if (PassAbort()) Abort();
            } else if (Countdown() > 0.0f) {
                if (m <= 0.4f) Command(20);
            } else {
                Command(d == 3 ? 22 + t : 25 + t);
            }
        } else {
            if (Countdown() <= 0.0f && m >= 0.7f) Command(d == 1 ? (h ? 29 : 24) : (h ? 28 : 23));
            if (m <= 0.2f) Advance();
            else if (PassAbort()) Abort();
        }
        break;
    default:
        if (Start()) {
            Command(19);
            End();
        }
        break;
    }
}

// Shot from rolling stick action 5 around its rim: at least 120 degrees from the marked direction
// within 0.5 s, with the stick never down to 0.4. Once the time is over the turn no longer counts,
// and the step waits for the stick to come back or a pass press before it aborts.
void Gesture_ShotStickC()
{
    if (ShotStickExcluded()) return;
    const float m = Mag(5);
    switch (StepN()) {
    case 0:
        if (!Start() && m >= 0.9f) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(0.5f);
            Mark(5);
        } else if (AbsF(TurnDegrees(5)) >= 120.0f && Countdown() > 0.0f && m >= 0.4f) {
            Advance();
        } else if (m <= 0.4f || PassAbort()) {
            Abort();
        }
        break;
    case 2:
        if (Start()) Command(Held(1) ? 31 : 26);
        else if (m <= 0.2f) Advance();
        else if (PassAbort()) Abort();
        break;
    default:
        if (Start()) {
            Command(19);
            End();
        }
        break;
    }
}

// Holding action 4 past 0.08 s requests 88 and a shorter tap 89. With action 0 held both become
// 90.
void Gesture_IconPassButton()
{
    switch (StepN()) {
    case 0:
        if (!Start() && Pressed(4)) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(0.08f);
        } else if (Released(4)) {
            Advance();
        } else if (Countdown() <= 0.0f) {
            Command(Held(0) ? 90 : 88);
            Abort();
        }
        break;
    default:
        if (Start()) {
            Command(Held(0) ? 90 : 89);
            End();
        }
        break;
    }
}

void Gesture_DefenseStick()
{
    const float m = Mag(6);
    switch (StepN()) {
    case 0: {
        const int32_t change = Pad_GetActionStickAngleChange(C(), 6);
        // The stick must first be near rest, or swing by more than 0x4000 units, a quarter turn. A
        // stick merely kept pushed from earlier therefore does not start the gesture.
        if (!Start() && (m < 0.3f || change > 0x4000 || change < -0x4000)) Advance();
        break;
    }
    case 1: {
        if (Start()) break;
        const BALL_RECORD* ball = Ball_GetGameBall();
        COURT_ACTOR* p = GestureCtx_Player();
        // The holder is checked for null and for being a player before the relation is asked for.
        // Step 1 has no abort, so it waits until the relation is 1 and the stick is past 0.6.
        const bool r = ball != nullptr && ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER &&
                       Move_HolderDefenderRelation(ball->holder, p) == 1;
        if (r && m > 0.6f) Advance();
        break;
    }
    default:
        if (Start()) {
            Command(96);
            End();
        }
        break;
    }
}

void Gesture_SpecialMoveButton()
{
    if (StepN() == 0) {
        if (Start()) return;
        if (Held(0) && Held(1)) {
            for (int32_t bit = PAD_FACE1; bit <= PAD_FACE4; ++bit)
                if (Pad_WasPressed(C(), bit)) Advance();
        }
    } else if (Start()) {
        static const int32_t kCommands[4] = {139, 140, 141, 142};
        // The press is read again on this step's start frame, and the highest button wins: with
        // FACE2 and FACE4 together, 142 is requested. The table index relies on the four face bits
        // being consecutive.
        for (int32_t bit = PAD_FACE4; bit >= PAD_FACE1; --bit) {
            if (Pad_WasPressed(C(), bit)) {
                Command(kCommands[bit - PAD_FACE1]);
                break;
            }
        }
        End();
    }
}

// Stick action 7 is bound by no layout: this gesture waits for ever.
void Gesture_StickAction7() {}

// ---- The tuning block and the dunk contest's stick ----

namespace {

// These are starting values only: Gesture_GetTuning hands out a pointer to this block, and the
// code below reads it afresh at each use. The initializers follow the field order of
// GESTURE_TUNING, so a new field must go in at the same place in both.
GESTURE_TUNING g_tuning = {1,    0.666667f, 0.4f,   0.25f, 4, 0.833333f, 160.0f, 260.0f,
                           20.0f, 140.0f,    5.0f,   1,     1463.04f,    1.0f,   4.0f};
DUNK_STICK_RECORD g_dunkStick;

// 1 to 4 by the stick's quadrant.
int32_t StickQuadrant(int32_t stickAction)
{
    const float q = Degrees(static_cast<int16_t>(static_cast<uint16_t>(Pad_GetActionStickAngle(C(), stickAction)))) / 90.0f;
    // Rounds to the nearest quarter turn, half away from zero, and the double modulo brings
    // negative results into range. So 40 degrees gives 1, 50 gives 2, 180 gives 3 and -90 gives 4.
    const int32_t r = static_cast<int32_t>(q < 0.0f ? q - 0.5f : q + 0.5f);
    return ((r % 4) + 4) % 4 + 1;
}

float WordFloat(int32_t w)
{
    float f;
    // The gesture's words are integers, so a float is stored by its bits. A plain cast would drop
    // the fraction of the angle.
    std::memcpy(&f, &w, sizeof f);
    return f;
}
int32_t FloatWord(float f)
{
    int32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

void DunkCommand()
{
    if (g_tuning.dunkCommand != 0) Command(18);
}

}  // namespace

GESTURE_TUNING* Gesture_GetTuning() { return &g_tuning; }
DUNK_STICK_RECORD* Gesture_GetDunkStickRecord() { return &g_dunkStick; }
int32_t GestureCtx_DribbleStickOn() { return g_tuning.dribbleStick; }

// Folds a turn into the spin code, building on the last code or, if there is none, on the start
// quadrant. From 2, a small turn gives 6 or, when positive, 10; a large one gives 14 or 18. Below
// the small limit it returns 0 and leaves the record alone.
int32_t DunkContest_RotationStep(float turn)
{
    DUNK_STICK_RECORD* r = &g_dunkStick;
    const int32_t from = r->spin != 0 ? r->spin : r->startQuadrant;
    const float a = AbsF(turn);
    int32_t sum = from + (turn > 0.0f ? 4 : 0);
    // The large limit has to be tested first, because a large turn would pass the small test too.
    if (a >= g_tuning.dunkLargeTurn) sum += 13;
    else if (a >= g_tuning.dunkSmallTurn) sum += 5;
    else return 0;
    r->previousSpin = from;
    r->spin = sum - 1;
    return 1;
}

void Gesture_DunkContestStick()
{
    DUNK_STICK_RECORD* r = &g_dunkStick;
    const float m = Mag(5);
    const int32_t q = StickQuadrant(5);
    const float t = TurnDegrees(5);
    int32_t& base = Word(0);  // the turn base, float bits; this gesture's own
    int32_t& repeats = Word(1);
    switch (StepN()) {
    case 0:
        if (Start()) break;
        // The mark moves along on each waiting frame, so the turn is counted from the direction
        // the stick had when it was pushed out to 0.7.
        Mark(5);
        if (m >= 0.7f) Advance();
        break;
    case 1:
        if (Start()) {
            SetCountdown(g_tuning.dunkStepTime);
            r->spin = q;
            break;
        }
        if (AbsF(t) >= g_tuning.dunkStartTurn && m >= g_tuning.dunkMinMagnitude) {
            r->done = 0;
            // Enough turn with the stick still out goes on to the rotation step. Leaving the
            // quadrant, running out of time or dropping the stick settles for no rotation: the
            // record is marked done, the command goes out and the gesture aborts.
            Advance();
        } else if (q != r->spin || Countdown() <= 0.0f || m < g_tuning.dunkMinMagnitude) {
            r->done = 1;
            DunkCommand();
            Abort();
        }
        break;
    case 2: {
        if (Start()) {
            repeats = 0;
            if (r->done == 0) {
                r->startQuadrant = q;
                base = FloatWord(t);
                if (AbsF(t) >= g_tuning.dunkStartTurn) SetCountdown(g_tuning.dunkSecondStepTime);
            }
            break;
        }
        if (r->done != 0) {
            Advance();
            break;
        }
        const float b = WordFloat(base);
        // The base holds the previous frame's turn, so this is the change within one frame. A jump
        // as large as dunkSweepTurn reports the turn from before the jump, not the new one.
        const float f = AbsF(t - b);
        bool reported = false, fromRepeat = false, ran = false;
        if (f >= g_tuning.dunkSweepTurn && m > g_tuning.dunkHoldMagnitude) {
            ran = true;
            reported = DunkContest_RotationStep(b) != 0;
        }
        if (Countdown() > 0.0f) {
            if (m <= g_tuning.dunkHoldMagnitude || ran) {
                // This counter is cleared only at the step's start, so the frames it counts need
                // not follow one another.
                if (++repeats >= g_tuning.dunkRepeatCount && DunkContest_RotationStep(t) != 0) {
                    reported = true;
                    fromRepeat = true;
                }
            } else if (f <= g_tuning.dunkReverseTolerance || AbsF(t) >= g_tuning.dunkLargeTurn) {
                DunkContest_RotationStep(t);
            }
            if (reported) {
                r->done = 1;
                DunkCommand();
                if (fromRepeat) Abort();
                else Advance();
            }
        } else {
            // When time runs out the record is left not done and no command is requested, even if
            // a rotation was found on this frame.
            r->done = 0;
            Advance();
        }
        base = FloatWord(t);
        break;
    }
    default:
        if (Start()) {
            r->heldQuadrant = q;
        } else if (q != r->heldQuadrant || m < 0.5f) {
            Abort();
        }
        break;
    }
}
