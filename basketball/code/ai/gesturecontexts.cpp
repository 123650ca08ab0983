// The gesture contexts: which inputs mean what in which situation, as one table of contexts
// whose entries are gesture programs (built here with a small program builder) or natives.
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/gesture_local.h"
#include "basketball/code/gamemodehooks.h"

#include <cstring>
#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/violations.h"
#include "common/code/content/lens.h"
#include "common/code/online/inputsync.h"
#include "core/maths.h"
#include "core/random.h"
#include "basketball/code/ai/streetspecial.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/clipboardslots.h"

namespace {

// ---- Program builder ----
// Programs are constant word arrays; their function operands are addresses, so they are written
// once at start-up into one fixed store.
constexpr int32_t kProgramWords = 1024;
// Gestures hold plain pointers into this array, so a program must keep its place and its words for
// as long as a gesture can run it. The built flag of the table sees to that: the store is filled
// once.
intptr_t g_words[kProgramWords];
int32_t g_used = 0;
// Set when a word no longer fits and cleared only by BuildTable. From then on End returns null for
// every program, so a truncated program is not handed out.
bool g_overflow = false;

// Returns its argument unchanged; it marks a literal as being in 1/4096 units. 4096 is 1.0, 2048
// is 0.5 and 819 is just under 0.2.
intptr_t Fixed(int32_t fourThousandNinetySixths) { return fourThousandNinetySixths; }
// 524287 * 4096 = 2147479552, which still fits an int32_t (maximum 2147483647). A limit of 524288
// would give 2^31 and overflow.
constexpr int32_t kNoLimitFixed = static_cast<int32_t>(GESTURE_NO_LIMIT * 4096.0f);

// Appends to the shared store in prefix order: an operator first, then its operands. Only one
// PROGRAM may be under construction at a time, because a second one begun before End would put its
// words in the middle of the first.
class PROGRAM {
public:
    // m_start is taken before the first word is appended. Each program therefore opens with three
    // words that set the time limit to none.
    PROGRAM() : m_start(g_used) { Op(GOP_SET_LIMIT).Op(GOP_FIXED).Word(kNoLimitFixed); }
    // A word that does not fit is dropped and remembered in g_overflow, so building carries on
    // without writing past the array and End reports the failure.
    PROGRAM& Word(intptr_t w)
    {
        if (g_used < kProgramWords) g_words[g_used++] = w;
        else g_overflow = true;
        return *this;
    }
    PROGRAM& Op(int32_t op) { return Word(op); }
    // Stores a function's address as one word, whatever its signature. The type is lost here, so
    // the opcode written just before must match the function's arguments.
    template <typename F> PROGRAM& Fn(F f) { return Word(reinterpret_cast<intptr_t>(f)); }
    // A wait point: the advance condition, then the abort condition (false unless given).
    PROGRAM& Wait(void (*advance)(PROGRAM&), void (*abort)(PROGRAM&) = nullptr)
    {
        advance(*this);
        // A wait point has two conditions in a row. Without an abort condition a constant 0 must
        // fill its place, or the following words would be read as the abort condition.
        if (abort != nullptr) abort(*this);
        else Op(GOP_INT).Word(0);
        return *this;
    }
    // Writes the end word and yields the address of the program's first word. The address outlives
    // this builder object, since the words are in static storage.
    const intptr_t* End(int32_t op = GOP_END)
    {
        Op(op);
        return g_overflow ? nullptr : &g_words[m_start];
    }

private:
    int32_t m_start;
};

// ---- Situation ----

int32_t Phase() { return Game_GetPhase(); }
// Gives 0 without a player or control record. The enable tests ask for modes 1 to 5 and 7, so 0
// satisfies none of those comparisons.
int32_t Mode()
{
    const CONTROL_RECORD* c = GestureCtx_Control();
    return c != nullptr ? c->mode : 0;
}
// A controller without a user record counts as handled, so the enable tests that ask this refuse
// it without a null check of their own.
bool Handled()
{
    const PAD_USER* u = GestureCtx_User();
    return u == nullptr || u->handled != 0;
}
// The controller's team index: 0 for side 1, else 1.
int32_t TeamIndex() { return GameSettings_GetControllerSide(GestureCtx_Controller()) == 1 ? 0 : 1; }
bool ClipboardOpen() { return ClipboardSlots_TeamState(TeamIndex()) != 0; }
bool ClipboardSetting() { return CoachSettings_GetToggle(TeamIndex(), 1) != 0; }
// The index is not checked; callers pass one of the PROMPT_MODE_ constants.
TIMED_MODE* ModeRecord(int32_t mode) { return &Prompt_Get()->modes[mode]; }
// The mode records are shared by all controllers and carry one owner each. A mode that is active
// for another controller reads as inactive here.
bool ModeActiveHere(int32_t mode)
{
    const TIMED_MODE* m = ModeRecord(mode);
    return m->active != 0 && m->controller == GestureCtx_Controller();
}
// Ends the mode whoever owns it, and leaves the controller field as it was. The enable tests and
// UpdateTimedMode therefore check the owner with ModeActiveHere first.
void EndMode(int32_t mode)
{
    TIMED_MODE* m = ModeRecord(mode);
    m->active = 0;
    m->timeLeft = 0.0f;
}
bool HoldsBall() { return GestureCtx_HoldsBall(GestureCtx_Player()) != 0; }
bool DunkContest() { return GameType_Is7Sub4Or5() != 0; }

// Basis of contexts 4 and 6. It turns false while this controller's icon-pass mode runs, which
// leaves the input to context 1, and while the clipboard setting is on, which sends even a ball
// handler to OffBallTest.
bool OnBallTest()
{
    const int32_t mode = Mode();
    return (mode == 2 || mode == 7) && !ModeActiveHere(PROMPT_MODE_ICON_PASS) && !ClipboardSetting() && !Handled();
}

// Basis of contexts 5 and 7. The order matters: an open clipboard refuses outright, and the
// clipboard setting then accepts any control mode before mode 1 is asked for. With the setting on
// and mode 2, OnBallTest is false and this is true.
bool OffBallTest()
{
    if (ClipboardOpen()) return false;
    if (ClipboardSetting()) return !Handled();
    const CONTROL_RECORD* c = GestureCtx_Control();
    return Mode() == 1 && c != nullptr && Ctrl_GetBit11(c) == 0 && !Handled();
}

// In the dunk contest's sub-mode 4 only the current dunker's pad acts.
bool DunkerRule()
{
    const GAME_SETTINGS* g = GameSettings_GetRecord();
    return !(g->gameType == 7 && g->subType == 4 && GameMode_DunkContestGetDunker() != GestureCtx_Player());
}

// Does nothing without a control record. Bits are only added here; whoever sets one relies on
// other code to remove it.
void SetStateBits(uint32_t bits)
{
    if (CONTROL_RECORD* c = GestureCtx_Control()) c->stateBits |= bits;
}
void ClearStateBits(uint32_t bits)
{
    if (CONTROL_RECORD* c = GestureCtx_Control()) c->stateBits &= ~bits;
}

// ---- Enable tests ----

int32_t EnableClipboardPrompt()
{
    // The prompt belongs to a team, but only the controller stored in it may steer it; a second
    // controller on the same side does not get this context.
    const SIDE_PROMPT* s = &Prompt_Get()->sides[TeamIndex()];
    return s->shown != 0 && s->controller == GestureCtx_Controller() && !Handled() ? 1 : 0;
}

int32_t EnableIconPass()
{
    const int32_t mode = Mode();
    // In a dead ball the mode is allowed without holding the ball. Otherwise the player must have
    // it.
    if ((mode == 1 || mode == 2 || mode == 7) && (HoldsBall() || Phase() == PHASE_DEAD_BALL) &&
        ModeActiveHere(PROMPT_MODE_ICON_PASS) && !Handled())
        return 1;
    // This test has a side effect: when the context is refused and the player has no ball, the
    // mode is ended rather than left to run out. In a dead ball that also happens to a player
    // without the ball whose input is already handled.
    if (ModeActiveHere(PROMPT_MODE_ICON_PASS) && !HoldsBall()) EndMode(PROMPT_MODE_ICON_PASS);
    return 0;
}

int32_t EnableIconPlay()
{
    const int32_t mode = Mode();
    return (mode == 3 || mode == 1) && ModeActiveHere(PROMPT_MODE_ICON_PLAY) && !Handled() ? 1 : 0;
}

int32_t EnableIconSelect()
{
    // Unlike icon passing, there is no dead-ball exception: losing the ball ends the selection on
    // the next line that is reached.
    if (HoldsBall() && ModeActiveHere(PROMPT_MODE_ICON_SELECT) && !Handled()) return 1;
    if (ModeActiveHere(PROMPT_MODE_ICON_SELECT) && !HoldsBall()) EndMode(PROMPT_MODE_ICON_SELECT);
    return 0;
}

// The on-ball test is split by DunkContest(): this context takes it in the contest and context 6
// outside it, so the two are not enabled together. Contexts 5 and 7 split the off-ball test the
// same way.
int32_t EnableDunkOnBall() { return OnBallTest() && DunkContest() && DunkerRule() ? 1 : 0; }
int32_t EnableDunkOffBall() { return OffBallTest() && DunkContest() && DunkerRule() ? 1 : 0; }
int32_t EnableOnBall() { return OnBallTest() && !DunkContest() ? 1 : 0; }
int32_t EnableOffBall() { return OffBallTest() && !DunkContest() ? 1 : 0; }
// While this controller's icon-play mode runs, mode 3 belongs to context 2, whose icon columns
// replace the normal defence input.
int32_t EnableDefence() { return Mode() == 3 && !ModeActiveHere(PROMPT_MODE_ICON_PLAY) && !Handled() ? 1 : 0; }
int32_t EnableMode4() { return Mode() == 4 && !Handled() ? 1 : 0; }
int32_t EnableMode5() { return Mode() == 5 && !Handled() ? 1 : 0; }

// ---- Updates and exits ----

void UpdateTimedMode(int32_t mode, uint32_t bit, bool clearWhenOff, float dt)
{
    // Counts the mode down and mirrors it in a state bit. The owner is checked first, so that two
    // controllers do not both lower the same timer in one frame.
    TIMED_MODE* m = ModeRecord(mode);
    if (m->active != 0 && m->controller == GestureCtx_Controller()) {
        m->timeLeft -= dt;
        if (m->timeLeft <= 0.0f) EndMode(mode);
    }
    // Asked again after the countdown, so the bit goes off in the frame the time runs out. With
    // 0.01 s left and dt 0.016 the timer falls to -0.006, EndMode runs, and this line already sees
    // the mode as off.
    if (ModeActiveHere(mode)) SetStateBits(bit);
    else if (clearWhenOff) ClearStateBits(bit);
}
// Icon passing and icon selection share bit 0x80, and their contexts also clear it on exit. Icon
// play uses its own bit and passes false, so it never clears that bit here.
void UpdateIconPass(float dt) { UpdateTimedMode(PROMPT_MODE_ICON_PASS, 0x80u, true, dt); }
void UpdateIconPlay(float dt) { UpdateTimedMode(PROMPT_MODE_ICON_PLAY, CONTROL_STATE_PLAY_MODE, false, dt); }
void UpdateIconSelect(float dt) { UpdateTimedMode(PROMPT_MODE_ICON_SELECT, 0x80u, true, dt); }
void ExitClearBit80() { ClearStateBits(0x80u); }

// Translates the user's request bits into control state bits: 0x1 to 0x2, 0x2 to 0x4, 0x4 to 0x8,
// 0x8 to 0x10 and 0x10 to 0x1000. The last two are ignored for a ball holder. Bits 0x0B give 0x16
// off the ball and 0x06 with it.
void ApplyRequestBits(uint32_t bits, bool ballHolder)
{
    uint32_t state = 0;
    if (bits & 0x1u) state |= 0x2u;
    if (bits & 0x2u) state |= 0x4u;
    if (bits & 0x4u) state |= 0x8u;
    if (!ballHolder) {
        if (bits & 0x8u) state |= 0x10u;
        if (bits & 0x10u) state |= 0x1000u;
    }
    SetStateBits(state);
}

// Runs as the update of contexts 4 to 7 and passes on the bits that the user record holds at that
// moment.
void UpdateRequestBits(float)
{
    const PAD_USER* u = GestureCtx_User();
    if (u != nullptr) ApplyRequestBits(u->requestBits, HoldsBall());
}

void UpdateDefenceRequestBits(float)
{
    PAD_USER* u = GestureCtx_User();
    if (u == nullptr) return;
    const uint32_t before = u->requestBits;
    // On defence only 0x1, 0x2 and 0x8 survive, and the user record itself is trimmed, so later
    // readers do not see the dropped bits. Bits 0x17 become 0x03, which gives state 0x06.
    u->requestBits &= 0x1u | 0x2u | 0x8u;
    ApplyRequestBits((before & 0x1u) | u->requestBits, HoldsBall());
}

// Clears the requests in the user record, so the next context does not start from them. The state
// bits already set on the control record stay.
void ExitClearRequestBits()
{
    if (PAD_USER* u = GestureCtx_User()) u->requestBits = 0;
}

// ---- Entry tests ----

GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }
int32_t GameType() { return Settings()->gameType; }
// Both game types count only with sub-types 0 to 2. The dunk contest's sub-type 4 is therefore not
// a special event here.
bool SpecialEvent() { return (GameType() == 7 || GameType() == 8) && Settings()->subType >= 0 && Settings()->subType <= 2; }
bool ThreePointEvent() { return GameMode_ShootoutIsActive() != 0; }
bool PlayerPageOpen() { return ClipboardOpen() && ClipboardSlots_Page(TeamIndex()) == 6; }
// A setting of 0 stands for five a side. With 0, "below 3" compares 5 < 3 and is false; with 2 it
// is true.
bool PlayersPerSideBelow(int32_t n)
{
    const int32_t per = Settings()->playersPerSide;
    return (per == 0 ? 5 : per) < n;
}
// Gives -1 without a game ball. Tests that list the allowed states then fail, while tests that
// exclude states, such as BallLoose, then pass.
int32_t BallState()
{
    const BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr ? b->state : -1;
}
// Gives no flags without a player or move state, so DribblingTest fails and the flag part of
// DribbleReadyTest passes; the latter still needs a motion slot in state 30 or 33.
uint64_t MoveFlagsOf()
{
    const COURT_ACTOR* p = GestureCtx_Player();
    return p != nullptr && p->moveState != nullptr ? p->moveState->moveFlags : 0;
}
uint32_t MoveKind()
{
    const COURT_ACTOR* p = GestureCtx_Player();
    return p != nullptr && p->moveState != nullptr && p->moveState->current != nullptr ? Move_KindOf(p->moveState->current->kind) : 0;
}
int32_t C() { return GestureCtx_Controller(); }
bool Held(int32_t action) { return Pad_IsActionHeld(C(), action) != 0; }

// A teammate other than himself who is not out of play.
int32_t TeammateTest()
{
    const COURT_ACTOR* p = GestureCtx_Player();
    if (p == nullptr || p->team == nullptr) return 0;
    for (COURT_ACTOR* a = p->team->onCourt; a != nullptr; a = Actor_NextSameSide(a))
        if (a != p && (a->flags & 0x3u) == 0) return 1;
    return 0;
}

int32_t ClipboardTest()
{
    // Practice (type 4) allows the clipboard only with practiceKind 1, and a side needs at least
    // three players.
    if (Handled() || (GameType() == 4 && Settings()->practiceKind != 1) || PlayersPerSideBelow(3)) return 0;
    const TEAM_AI_RECORD* t = Game_GetState()->offence;
    const COURT_ACTOR* p = GestureCtx_Player();
    if (t == nullptr || p == nullptr) return 0;
    const int32_t phase = Phase();
    // The side without the ball may open it throughout phase 9. The offence is held to ball state
    // 1 in that phase, while the other listed phases are open to both.
    if (t->sideIndex != TeamIndex())
        return phase == 7 || phase == 9 || phase == 10 || phase == 11 || phase == 14 || phase == 15 ? 1 : 0;
    if (phase == 7 || phase == 10 || phase == 11 || phase == 14 || phase == 15) return 1;
    return phase == 9 && BallState() == 1 ? 1 : 0;
}
int32_t ClipboardUnlocked() { return ClipboardTest() && GameSettings_GetPlayerLock(C()) == 0 ? 1 : 0; }

int32_t PassTest()
{
    const CONTROL_RECORD* c = GestureCtx_Control();
    if (PlayerPageOpen() || (c != nullptr && (c->cancelMask & 0x2u) != 0)) return 0;
    // Phase 7 passes without looking for a teammate; in other phases at least one teammate in play
    // is required.
    return Phase() != 7 && !TeammateTest() ? 0 : 1;
}

int32_t BackcourtTest()
{
    // The answer 1 lets the shot gestures start and 0 holds them back. With missing data or more
    // than one visible ball the limit does not apply and the answer is 1.
    int32_t balls = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
        if ((b->flags & BALL_FLAG_HIDDEN) == 0) ++balls;
    if (balls > 1) return 1;
    const BALL_RECORD* ball = Ball_GetGameBall();
    const COURT_ACTOR* p = GestureCtx_Player();
    if (ball == nullptr || p == nullptr || p->motion == nullptr) return 1;
    const GAME_STATE* g = Game_GetState();
    const float now = Gameplay_GetTime();
    // The time of the latest change of possession state: whichever of the ball's attach and
    // release happened last.
    const float changed = ball->attachTime > ball->releaseTime ? ball->attachTime : ball->releaseTime;
    float clock = g->gameClock.time;
    // The tighter of the two clocks counts, so a short shot clock lifts the limit even with plenty
    // of game time left.
    if (Game_IsShotClockOn() && g->shotClock.time < clock) clock = g->shotClock.time;
    const float along = static_cast<float>(Game_GetOffenseDirection()) * p->motion->current.position.z;
    // Measured along the attacking direction, 1272.54 - along >= 1463.04 means along <= -190.5. A
    // player at -100 is not far; one at -500 is.
    const bool far = 1272.54f - along >= 1463.04f;
    const bool fromOpponent = ball->lastHolder != nullptr && ball->lastHolder->team != p->team;
    // Less than a second has gone from a 24-second clock, so it shows more than 23. This stands in
    // for a change of team when the last holder was a teammate.
    const bool shotClockFresh = Game_IsShotClockOn() && 24.0f - g->shotClock.time < 1.0f;
    // Shots are held back only when all the conditions meet. Half a second after a steal at -500
    // with 10 s left the result is 0; with 3 s left it is 1, and so it is once a full second has
    // passed since the ball changed hands.
    return now - changed < 1.0f && clock >= 4.0f && far && (fromOpponent || shotClockFresh) ? 0 : 1;
}

int32_t FrontCourtTest()
{
    const COURT_ACTOR* p = GestureCtx_Player();
    // Multiplying z by the offence direction makes the attacked half positive whichever way the
    // team plays. Exactly on the middle line does not count, and held action 16 refuses.
    return !Held(16) && p != nullptr && p->motion != nullptr &&
                   p->motion->current.position.z * static_cast<float>(Game_GetOffenseDirection()) > 0.0f
               ? 1
               : 0;
}

int32_t ShotStickTest()
{
    if (PlayerPageOpen()) return 0;
    // The shootout skips the binding checks and the backcourt limit below.
    if (ThreePointEvent()) return 1;
    const int32_t shot = Pad_GetActionStick(C(), 5);
    if (shot < 0) return 0;
    // Stick actions may share one physical stick. When the shot stick is also that of action 3 or
    // 4, action 0 must be held for it to mean a shot; otherwise one push could start two kinds of
    // gesture.
    if (shot == Pad_GetActionStick(C(), 3) && !Held(0)) return 0;
    if (shot == Pad_GetActionStick(C(), 4) && !Held(0)) return 0;
    return BackcourtTest();
}

int32_t PassStickEntryTest()
{
    if (Pad_IsActionStickUnbound(C(), 4)) return 0;
    // The other half of the rule in ShotStickTest: on a shared stick, holding action 0 gives the
    // stick to the shot and refuses the pass.
    if (Pad_GetActionStick(C(), 5) == Pad_GetActionStick(C(), 4) && Held(0)) return 0;
    return PassTest();
}

// Gives -1 without a player or motion slot, which matches none of the states asked for here.
int32_t DribbleState()
{
    COURT_ACTOR* p = GestureCtx_Player();
    const PLAYER_MOTION_STATE* m = p != nullptr ? PlayerMotion_GetSlot(p) : nullptr;
    return m != nullptr ? m->state : -1;
}
// Requires move flag 0x10, while DribbleReadyTest requires it to be clear. The dribble gestures
// and the ready moves of context 6 are therefore never open together.
int32_t DribblingTest() { return !Held(16) && Phase() != 7 && (MoveFlagsOf() & 0x10u) != 0 ? 1 : 0; }
int32_t DribbleReadyTest()
{
    const int32_t d = DribbleState();
    return (d == 30 || d == 33) && Phase() != 7 && (MoveFlagsOf() & 0x10u) == 0 ? 1 : 0;
}
int32_t SizeUpTest()
{
    if (Pad_IsActionStickUnbound(C(), 3) || PlayerPageOpen() || ThreePointEvent()) return 0;
    // On a stick shared with the shot, the size-up also needs action 0 held.
    if (Pad_GetActionStick(C(), 5) == Pad_GetActionStick(C(), 3) && !Held(0)) return 0;
    return DribblingTest();
}
// This test and ReadyButtonsBound divide the ready state by whether action 14 has a button. That
// way either the direction natives or the button natives are open, not both sets.
int32_t ReadyButtonsUnbound() { return DribbleReadyTest() && Pad_IsActionUnbound(C(), 14) ? 1 : 0; }
int32_t ReadyButtonsBound() { return DribbleReadyTest() && !Pad_IsActionUnbound(C(), 14) ? 1 : 0; }
int32_t ReadyStickBound() { return DribbleReadyTest() && !Pad_IsActionStickUnbound(C(), 3) ? 1 : 0; }
// Together with DribblingStickUnbound this picks one entry by the binding of stick action 1: the
// dribble stick, or Gesture_NoNative when it is unbound.
int32_t DribblingStickBound() { return DribblingTest() && !Pad_IsActionStickUnbound(C(), 1) ? 1 : 0; }
int32_t DribblingStickUnbound() { return DribblingTest() && Pad_IsActionStickUnbound(C(), 1) ? 1 : 0; }
int32_t DribblingButtonsUnbound() { return DribblingTest() && Pad_IsActionUnbound(C(), 14) ? 1 : 0; }

// The common gate of the off-ball calls, also used on defence. Type 8 needs an active drill, and
// an open clipboard, the clipboard setting, the shootout or a running dunk move refuses.
int32_t OffBallActionTest()
{
    if (GameType() == 8 && !Drill_IsActive()) return 0;
    if (!TeammateTest() || DrillChal_IsActive() || DepthOfField_IsEnabled() || ClipboardOpen() || ClipboardSetting()) return 0;
    if (ThreePointEvent() || GameMode_DunkMoveIsActive() || (GameType() == 4 && Settings()->practiceKind == 3)) return 0;
    return 1;
}
bool PhaseIn(std::initializer_list<int32_t> phases)
{
    for (int32_t p : phases)
        if (Phase() == p) return true;
    return false;
}
int32_t OffBallNotSetPieces() { return OffBallActionTest() && !PhaseIn({1, 2, 7, 12, 14}) ? 1 : 0; }
int32_t OffBallInPhase7() { return OffBallActionTest() && Phase() == 7 ? 1 : 0; }
int32_t StreetInbound() { return Phase() == 7 && GameSettings_GetWords()->streetModeWord != 0 && OffBallActionTest() ? 1 : 0; }
int32_t NotPhase7() { return Phase() != 7 ? 1 : 0; }
int32_t Phase7() { return Phase() == 7 ? 1 : 0; }
// True while the ball state is neither 1 nor 5, and also without a ball (-1). CallLooseBallCall
// acts in exactly the two states refused here, so the calls for the ball and the loose-ball call
// do not overlap.
int32_t BallLoose() { return BallState() == 1 || BallState() == 5 ? 0 : 1; }
int32_t OffBallInPlay() { return OffBallActionTest() && !PhaseIn({0, 1, 2, 3, 4, 5, 10, 12, 13, 14, 16}) ? 1 : 0; }
int32_t TeammateInLive()
{
    return TeammateTest() && Phase() == 9 && !Drill_IsActiveNoFlag100() && !Handled() ? 1 : 0;
}
int32_t IconPending()
{
    const PAD_USER* u = GestureCtx_User();
    return u != nullptr && u->iconPending != 0 ? 1 : 0;
}
int32_t MoveKindPostOrCatch()
{
    const uint32_t k = MoveKind();
    return k == 13 || k == 0x48 || k == 0x49 ? 1 : 0;
}
int32_t MoveKind4A() { return MoveKind() == 0x4A ? 1 : 0; }
int32_t SpecialEventTest() { return SpecialEvent() ? 1 : 0; }
int32_t PlayerLocked() { return GameSettings_GetPlayerLock(C()) != 0 ? 1 : 0; }
// A condition that never holds: its entry keeps its place in the table, but no gesture starts from
// it.
int32_t Never() { return 0; }

// Also called from inside the program calls, where it decides which of two commands a press of
// action 32 gives.
int32_t InboundPassTest()
{
    if (Phase() != 9 || PlayersPerSideBelow(2) || ThreePointEvent() || Drill_IsActiveNoFlag100()) return 0;
    const int32_t s = BallState();
    return s == 0 || s == 2 || s == 7 || s == 8 ? 1 : 0;
}

int32_t IconPassTest()
{
    const int32_t phase = Phase();
    if (phase == 7) {
        // In phase 7 the ball need not be held, but the attacking-forward state refuses. Phases 1,
        // 2, 12 and 14 refuse outright, and any other phase needs the ball in hand.
        if (Game_IsAttackingForward()) return 0;
    } else if (phase == 1 || phase == 2 || phase == 12 || phase == 14) {
        return 0;
    } else if (!HoldsBall()) {
        return 0;
    }
    if (ClipboardOpen() || ClipboardSetting() || ThreePointEvent() || GameMode_DunkMoveIsActive() || DrillChal_IsActive()) return 0;
    return TeammateTest();
}

// ---- Program calls ----

float CallCommand(const GESTURE_CALL_ARGS* args)
{
    PadUser_RequestCommand(args->a);
    return 0.0f;
}

float CallStartMode(const GESTURE_CALL_ARGS* args)
{
    // Takes the record over for this controller and starts the full time again, even when the mode
    // was already running. CallStartIconPlay checks for a running mode first for that reason.
    TIMED_MODE* m = ModeRecord(args->a);
    m->active = 1;
    m->controller = C();
    m->timeLeft = PROMPT_MODE_TIME;
    return 0.0f;
}

// Icon passing: column 43 the icon-pass command, 38 to 42 the teammate of that icon.
float CallIconPass(const GESTURE_CALL_ARGS* args)
{
    const int32_t column = args->a;
    if (column == 43) {
        // A column outside 38 to 43, such as 45 in context 1's list, gives no command but still
        // ends the mode below. It works as a cancel.
        PadUser_RequestCommand(14);
    } else if (column >= 38 && column <= 42) {
        const TEAM_AI_RECORD* t = Game_GetState()->offence;
        COURT_ACTOR* found = nullptr;
        // Team number + 37 is the icon column, so number 1 has column 38 and number 5 column 42.
        // The command takes the number back as column - 37.
        for (COURT_ACTOR* a = t != nullptr ? t->onCourt : nullptr; a != nullptr && found == nullptr; a = Actor_NextSameSide(a))
            if (Actor_GetTeamNumber(a) + 37 == column) found = a;
        // Nothing is requested when that teammate holds the ball himself. If no player on court
        // has the number, the command still goes out.
        if (found == nullptr || !GestureCtx_HoldsBall(found)) PadUser_RequestCommandArg(13, column - 37);
    }
    EndMode(PROMPT_MODE_ICON_PASS);
    PadUser_SetMenuUsed(C());
    return 0.0f;
}

// Icon plays: 43 the play call, 38 to 42 plays 91 to 95.
void RequestIconPlay(int32_t column)
{
    if (column == 43) PadUser_RequestCommand(104);
    else if (column >= 38 && column <= 42) PadUser_RequestCommand(column + 53);
}
float CallIconPlay(const GESTURE_CALL_ARGS* args)
{
    RequestIconPlay(args->a);
    EndMode(PROMPT_MODE_ICON_PLAY);
    PadUser_SetMenuUsed(C());
    return 0.0f;
}
float CallIconSelect(const GESTURE_CALL_ARGS* args)
{
    RequestIconPlay(args->a);
    // A pending selection opens the AfterSelection entries of contexts 6, 7 and 8, which clear it
    // again.
    if (PAD_USER* u = GestureCtx_User()) u->iconPending = 1;
    EndMode(PROMPT_MODE_ICON_SELECT);
    PadUser_SetMenuUsed(C());
    return 0.0f;
}
float CallEndIconSelect(const GESTURE_CALL_ARGS*)
{
    // CallIconSelect marks the menu as used, and its entry stands before this one in context 3. An
    // icon press therefore prevents a second end of the mode in the same frame.
    if (PadUser_IsMenuUsed(C())) return 0.0f;  // the icon was taken this frame
    EndMode(PROMPT_MODE_ICON_SELECT);
    PadUser_SetMenuUsed(C());
    return 0.0f;
}

float CallClearSelection(const GESTURE_CALL_ARGS*)
{
    if (PAD_USER* u = GestureCtx_User()) u->iconPending = 0;
    return 0.0f;
}
// The after-selection test: not (live play, off the ball, on offence).
float CallAfterSelection(const GESTURE_CALL_ARGS*)
{
    const COURT_ACTOR* p = GestureCtx_Player();
    const bool offence = p != nullptr && Game_GetState()->offence == p->team;
    // The selection is kept while play is live and the player is on offence without the ball. Once
    // one of these no longer holds it is cleared and 1 is returned.
    if (Phase() == 9 && !HoldsBall() && offence) return 0.0f;
    CallClearSelection(nullptr);
    return 1.0f;
}

// The clipboard's page for an opening column.
float Gesture_OpenClipboard(const GESTURE_CALL_ARGS* args)
{
    const int32_t team = TeamIndex();
    const int32_t column = args->a;
    SIDE_PROMPT* side = &Prompt_Get()->sides[team];
    // The prompt is still marked as shown although the clipboard has closed. Its leftovers,
    // including the icon target on the selected player, are removed before a new page is
    // considered.
    if (!ClipboardOpen() && side->shown) {
        if (side->selected != nullptr && side->selected->control != nullptr) Ctrl_ClearIconTarget(side->selected->control);
        Prompt_ClearSide(side);
        PadUser_SetMenuUsed(C());
        ClipboardSlots_ClosePanel(team);
    }
    // A prompt that is still shown is not replaced. Game types 7 and 8 allow only column 33, the
    // player page.
    if (side->shown || ((GameType() == 7 || GameType() == 8) && column != 33)) return 0.0f;
    int32_t page = 0;
    switch (column) {
    case 33: page = 6; break;
    case 34: page = 1; break;
    case 35: page = 5; break;
    case 36: page = 8; break;
    // The same column opens page 2 in control mode 3 and page 7 in the other modes.
    case 37: page = Mode() == 3 ? 2 : 7; break;
    default: return 0.0f;
    }
    ClipboardSlots_OpenPanel(team, C(), page);
    // Opening can fail, so the prompt is claimed for this controller only once the clipboard
    // really reports open.
    if (ClipboardOpen()) {
        Prompt_SetSidePrompt(team, C(), 4.0f);
        PadUser_SetMenuUsed(C());
    }
    return 0.0f;
}

// ---- Programs ----

// The first word of a wait point must not read as a statement: a function test is wrapped.
void Pressed(PROGRAM& p, int32_t action) { p.Op(GOP_ACTION_PRESSED).Word(action); }

// Press of an action (any of a list when more are given), then a call with the column.
const intptr_t* RememberedPressCall(std::initializer_list<int32_t> actions, GESTURE_FN fn, int32_t endOp = GOP_END)
{
    PROGRAM p;
    const int32_t n = static_cast<int32_t>(actions.size());
    // Prefix form needs one OR fewer than there are actions, all in front. Actions 34 to 37 give
    // OR OR OR 34 35 36 37, read as ((34 or 35) or 36) or 37. A single action gets no OR.
    for (int32_t i = 1; i < n; ++i) p.Op(GOP_OR);
    for (int32_t a : actions) p.Op(GOP_ACTION_PRESSED_REMEMBER).Word(a);
    p.Op(GOP_INT).Word(0);
    // The remembering press test leaves the pressed column in the gesture, and this call passes it
    // on as args->a. One function can thus serve a whole list of actions.
    p.Op(GOP_CALL_REMEMBERED).Fn(fn);
    return p.End(endOp);
}

const intptr_t* PressCommand(int32_t action, int32_t command, int32_t endOp = GOP_END)
{
    PROGRAM p;
    Pressed(p, action);
    // The constant 0 is the abort condition: a plain press has nothing that would cancel it.
    p.Op(GOP_INT).Word(0);
    p.Op(GOP_CALL_INT).Fn(CallCommand).Word(command);
    return p.End(endOp);
}

// Press of an action, then its release within a time (abort when register 0 runs out): command.
const intptr_t* PressReleaseCall(int32_t action, int32_t withinFixed, GESTURE_FN fn, int32_t argument)
{
    PROGRAM p;
    Pressed(p, action);
    p.Op(GOP_INT).Word(0);
    // Register 0 must be set after the press wait, because it is lowered at every evaluated wait
    // point. 819 gives about 0.2 s and 1228 about 0.3 s to let go.
    p.Op(GOP_SET_REGISTER).Word(0).Op(GOP_FIXED).Word(Fixed(withinFixed));
    p.Op(GOP_ACTION_RELEASED).Word(action);
    // The abort condition of the release wait: once register 0 has reached 0 the press was too
    // long, and the call below is not made.
    p.Op(GOP_LE).Op(GOP_REGISTER).Word(0).Op(GOP_FIXED).Word(0);
    p.Op(GOP_CALL_INT).Fn(fn).Word(argument);
    return p.End();
}
const intptr_t* PressReleaseCommand(int32_t action, int32_t withinFixed, int32_t command)
{
    return PressReleaseCall(action, withinFixed, CallCommand, command);
}

// Press of an action: a timed mode starts; the gesture ends and blocks.
const intptr_t* PressStartsMode(int32_t action, int32_t mode)
{
    PROGRAM p;
    Pressed(p, action);
    p.Op(GOP_INT).Word(0);
    p.Op(GOP_CALL_INT).Fn(CallStartMode).Word(mode);
    // Blocking at the end keeps the same press from also starting a gesture further down.
    return p.End(GOP_END_BLOCK);
}

// Press of a button bit: command.
const intptr_t* ButtonCommand(int32_t bit, int32_t command)
{
    PROGRAM p;
    // GOP_PRESSED names a pad button directly, unlike GOP_ACTION_PRESSED, which goes through the
    // controller's action bindings.
    p.Op(GOP_PRESSED).Word(bit).Op(GOP_INT).Word(0);
    p.Op(GOP_CALL_INT).Fn(CallCommand).Word(command);
    return p.End();
}

// Stick 1 rested below 0.2 and then pushed past 0.5: command.
const intptr_t* FlickCommand(int32_t command)
{
    PROGRAM p;
    // Two wait points, of which at most one is passed per frame, so the flick takes at least two
    // frames. A stick that is already pushed when the gesture starts must first come back to rest.
    p.Op(GOP_LT).Op(GOP_STICK_MAGNITUDE).Word(1).Op(GOP_FIXED).Word(819).Op(GOP_INT).Word(0);
    p.Op(GOP_GT).Op(GOP_STICK_MAGNITUDE).Word(1).Op(GOP_FIXED).Word(2048).Op(GOP_INT).Word(0);
    p.Op(GOP_CALL_INT).Fn(CallCommand).Word(command);
    return p.End();
}

// Any of the face buttons pressed: command.
const intptr_t* AnyFaceCommand(int32_t command)
{
    PROGRAM p;
    // Read as (12 or 13) or (14 or 15): the first OR takes the two inner ORs as its operands.
    p.Op(GOP_OR).Op(GOP_OR).Op(GOP_PRESSED).Word(12).Op(GOP_PRESSED).Word(13);
    p.Op(GOP_OR).Op(GOP_PRESSED).Word(14).Op(GOP_PRESSED).Word(15);
    p.Op(GOP_INT).Word(0);
    p.Op(GOP_CALL_INT).Fn(CallCommand).Word(command);
    return p.End();
}

// 3.1: the icon-select mode ends in the first frame no icon is taken.
const intptr_t* EndIconSelect()
{
    PROGRAM p;
    // There is no wait point before the call, so it runs as soon as the gesture is entered.
    p.Op(GOP_CALL).Fn(CallEndIconSelect);
    return p.End();
}

// 6.17, 7.12: while a selection is pending, the after-selection test clears it.
const intptr_t* AfterSelection()
{
    PROGRAM p;
    p.Op(GOP_CALL).Fn(CallAfterSelection);
    return p.End();
}

// 8.10: a press of the action calls; held on for half a second, its release calls again.
const intptr_t* PressAndHoldRepeat(int32_t action, int32_t command)
{
    PROGRAM p;
    Pressed(p, action);
    p.Op(GOP_INT).Word(0);
    p.Op(GOP_CALL_INT).Fn(CallCommand).Word(command);
    // Half a second (2048 / 4096) is counted from the first command. Its wait advances when the
    // time is over and aborts on a release before that, so a short press gives one command only.
    p.Op(GOP_SET_REGISTER).Word(0).Op(GOP_FIXED).Word(2048);
    p.Op(GOP_LE).Op(GOP_REGISTER).Word(0).Op(GOP_FIXED).Word(0);
    p.Op(GOP_ACTION_RELEASED).Word(action);
    // Reached only after the full half second: the release now gives the command a second time.
    p.Op(GOP_ACTION_RELEASED).Word(action).Op(GOP_INT).Word(0);
    p.Op(GOP_CALL_INT).Fn(CallCommand).Word(command);
    return p.End();
}

// 8.11: the action held in live play calls every frame.
const intptr_t* HeldCommand(int32_t action, int32_t command)
{
    PROGRAM p;
    // Tests held, not pressed, so the gesture can start again as long as the action stays down.
    p.Op(GOP_ACTION_HELD).Word(action).Op(GOP_INT).Word(0);
    p.Op(GOP_CALL_INT).Fn(CallCommand).Word(command);
    return p.End();
}

// 0.9's pacing: a flick of the right stick, then a tenth of a second before the next.
const intptr_t* StickPaced(GESTURE_FN fn)
{
    PROGRAM p;
    // 3686 / 4096 is about 0.9, so only a nearly full push counts.
    p.Op(GOP_GT).Op(GOP_STICK_MAGNITUDE).Word(1).Op(GOP_FIXED).Word(3686).Op(GOP_INT).Word(0);
    p.Op(GOP_CALL).Fn(fn);
    // The call has already been made; the program then stays in its second wait for about 0.1 s.
    // Without it a held stick would step through the selection every frame.
    p.Op(GOP_SET_REGISTER).Word(0).Op(GOP_FIXED).Word(409);
    p.Op(GOP_LE).Op(GOP_REGISTER).Word(0).Op(GOP_FIXED).Word(0).Op(GOP_INT).Word(0);
    return p.End();
}

// ---- The clipboard prompt (context 0) ----

void SelectTeammate(int32_t direction)
{
    SIDE_PROMPT* side = &Prompt_Get()->sides[TeamIndex()];
    const COURT_ACTOR* self = GestureCtx_Player();
    if (self == nullptr || self->team == nullptr) return;
    // The list holds the first eight teammates other than the player himself; the loop stops
    // there, so it cannot be overrun.
    COURT_ACTOR* list[8] = {};
    int32_t n = 0;
    int32_t at = -1;
    for (COURT_ACTOR* a = self->team->onCourt; a != nullptr && n < 8; a = Actor_NextSameSide(a)) {
        if (a == self) continue;
        if (a == side->selected) at = n;
        list[n++] = a;
    }
    if (n == 0) return;
    // Adding n keeps the remainder non-negative: with four teammates, position 0 and direction -1
    // this gives (0 - 1 + 4) % 4 = 3. Without a current selection the first teammate is taken in
    // either direction.
    const int32_t next = at < 0 ? 0 : (at + direction + n) % n;
    // The old target is cleared before the selection changes, since afterwards nobody would know
    // whom to clear. UpdateClipboardPrompt marks the new one.
    if (side->selected != nullptr && side->selected->control != nullptr) Ctrl_ClearIconTarget(side->selected->control);
    side->selected = list[next];
}

void Cursor(int32_t axis, int32_t direction, int32_t teammateStep)
{
    const int32_t team = TeamIndex();
    const int32_t page = ClipboardSlots_Page(team);
    // The player page replaces both axes with stepping through teammates. Elsewhere axis 0 moves
    // the cursor, except on page 5, where it does nothing, and the other axis raises or lowers a
    // value.
    if (page == 6) SelectTeammate(teammateStep);
    else if (axis == 0 && page != 5) ClipboardSlots_MoveCursor(team, direction == 0);
    else if (axis != 0 && direction != 0) ClipboardSlots_Increase(team);
    else if (axis != 0) ClipboardSlots_Decrease(team);
    if (ClipboardOpen()) PadUser_SetMenuUsed(C());
}
float CallCursorNext(const GESTURE_CALL_ARGS*)
{
    Cursor(0, 1, 1);
    return 0.0f;
}
float CallCursorPrevious(const GESTURE_CALL_ARGS*)
{
    Cursor(0, 0, -1);
    return 0.0f;
}
float CallCursorSecondA(const GESTURE_CALL_ARGS*)
{
    Cursor(1, 0, -1);
    return 0.0f;
}
float CallCursorSecondB(const GESTURE_CALL_ARGS*)
{
    Cursor(1, 1, 1);
    return 0.0f;
}
float CallClose(const GESTURE_CALL_ARGS*)
{
    const int32_t team = TeamIndex();
    if (!ClipboardOpen()) return 0.0f;
    const int32_t page = ClipboardSlots_Page(team);
    // What closes depends on the page: on page 5 action 35 must be held, on page 6 action 33
    // released, and on the others action 65 pressed. The wait in front lets the call run, but this
    // line decides.
    const bool close = page == 5 ? Held(35) : page == 6 ? Pad_WasActionReleased(C(), 33) != 0 : Pad_WasActionPressed(C(), 65) != 0;
    if (close) {
        ClipboardSlots_ClosePanel(team);
        PadUser_SetMenuUsed(C());
    }
    return 0.0f;
}
float CallChoosePlay(const GESTURE_CALL_ARGS* args)
{
    const int32_t team = TeamIndex();
    if (ClipboardSlots_Page(team) != 5) return 0.0f;
    // Columns 50 to 57 become cursor positions 0 to 7, which are confirmed at once.
    ClipboardSlots_SetCursor(team, args->a - 50);
    ClipboardSlots_Confirm(team, nullptr);
    PadUser_SetMenuUsed(C());
    return 0.0f;
}
float CallPlayerPage(const GESTURE_CALL_ARGS* args)
{
    const int32_t team = TeamIndex();
    if (ClipboardSlots_Page(team) != 6) return 0.0f;
    SIDE_PROMPT* side = &Prompt_Get()->sides[team];
    const int32_t column = args->a;
    if (column >= 58 && column <= 61) {
        // Columns 58 to 61 become positions 1 to 4 and are confirmed for the selected teammate.
        ClipboardSlots_SetCursor(team, column - 57);
        ClipboardSlots_Confirm(team, side->selected);
        PadUser_SetMenuUsed(C());
    } else if (column == 62) {
        ClipboardSlots_ClosePanel(team);
    } else if (column == 63 && side->selected != nullptr) {
        // Gives the same commands as RequestIconPlay: team number 1 asks for 91, as icon column 38
        // does. The panel closes and the selection becomes pending.
        PadUser_RequestCommand(90 + Actor_GetTeamNumber(side->selected));
        ClipboardSlots_ClosePanel(team);
        PadUser_SetMenuUsed(C());
        if (PAD_USER* u = GestureCtx_User()) u->iconPending = 1;
    }
    return 0.0f;
}
float CallConfirmPage2(const GESTURE_CALL_ARGS*)
{
    const int32_t team = TeamIndex();
    if (ClipboardSlots_Page(team) == 2) ClipboardSlots_Confirm(team, nullptr);
    PadUser_SetMenuUsed(C());
    return 0.0f;
}
float CallSteerSelection(const GESTURE_CALL_ARGS*)
{
    const int32_t team = TeamIndex();
    SIDE_PROMPT* side = &Prompt_Get()->sides[team];
    COURT_ACTOR* from = side->selected;
    const COURT_ACTOR* self = GestureCtx_Player();
    if (ClipboardSlots_Page(team) != 6 || from == nullptr || self == nullptr || from->motion == nullptr) return 0.0f;
    // The stick angle is relative to the camera; adding the camera angle makes it comparable to
    // directions on the court.
    const int32_t world = Pad_GetStickAngle(C(), 1) + static_cast<int32_t>(InputSync_GetCameraAngle(C(), INPUT_LAYER_APPLIED));
    COURT_ACTOR* best = nullptr;
    // Doubles as the limit: a teammate must be less than 60 degrees off the stick's direction, and
    // each better one narrows it. On a tie the earlier one in the list stays.
    int32_t bestDiff = Math_DegreesToAngle(60.0f);
    for (COURT_ACTOR* a = self->team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        if (a == self || a == from || GestureCtx_HoldsBall(a) || a->motion == nullptr) continue;
        const VECTOR4& f = from->motion->current.position;
        const VECTOR4& t = a->motion->current.position;
        const int32_t dir = Math_Atan2ToAngle(t.x - f.x, t.z - f.z);
        // Going through 16 bits takes the short way round the circle: a world angle of 0x0100 and
        // a direction of 0xFF00 differ by 0x0200, not by nearly a full turn.
        int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(world - dir));
        if (diff < 0) diff = -diff;
        if (diff < bestDiff) {
            bestDiff = diff;
            best = a;
        }
    }
    if (best != nullptr) {
        // The old target is cleared only when a new teammate was found, so a push towards nobody
        // leaves the selection alone.
        if (from->control != nullptr) Ctrl_ClearIconTarget(from->control);
        side->selected = best;
    }
    return 0.0f;
}

void UpdateClipboardPrompt(float)
{
    const int32_t team = TeamIndex();
    SIDE_PROMPT* side = &Prompt_Get()->sides[team];
    // The prompt follows the clipboard each frame. If the clipboard was closed elsewhere, this
    // update notices, clears the side and gives up the icon target; the context's enable test then
    // fails by the shown flag.
    side->shown = ClipboardOpen() ? 1 : 0;
    if (!side->shown) {
        if (side->selected != nullptr && side->selected->control != nullptr) Ctrl_ClearIconTarget(side->selected->control);
        Prompt_ClearSide(side);
        PadUser_SetMenuUsed(C());
        ClipboardSlots_ClosePanel(team);
    } else if (ClipboardSlots_Page(team) == 6) {
        // The player page is closed in control mode 3. Otherwise the selected teammate is marked
        // again each frame, which also picks up a change made by SelectTeammate or
        // CallSteerSelection.
        if (Mode() == 3) ClipboardSlots_ClosePanel(team);
        else if (side->selected != nullptr && side->selected->control != nullptr) Ctrl_SetIconTarget(side->selected->control);
    }
}

float CallPlayerPageOpen(const GESTURE_CALL_ARGS*) { return PlayerPageOpen() ? 1.0f : 0.0f; }

// A press of button bit 6 or 7, or holding it off the player page, repeats.
const intptr_t* CursorHeld(int32_t bit, GESTURE_FN fn)
{
    PROGRAM p;
    p.Op(GOP_OR).Op(GOP_PRESSED).Word(bit);
    // Completes the OR: pressed, or (held and not on the player page). Values keep changing while
    // the button is held, but teammates advance one per press.
    p.Op(GOP_AND).Op(GOP_HELD).Word(bit).Op(GOP_NOT).Op(GOP_CALL_TEST).Fn(CallPlayerPageOpen);
    p.Op(GOP_INT).Word(0);
    p.Op(GOP_CALL).Fn(fn);
    return p.End();
}

// Press of a button bit: a call.
const intptr_t* ButtonCall(int32_t bit, GESTURE_FN fn)
{
    PROGRAM p;
    p.Op(GOP_PRESSED).Word(bit).Op(GOP_INT).Word(0);
    p.Op(GOP_CALL).Fn(fn);
    return p.End();
}

int32_t DunkContestEntry() { return DunkContest() ? 1 : 0; }
int32_t DunkContestNotState1() { return DunkContest() && GameMode_DunkContestGetState() != 1 ? 1 : 0; }
int32_t IconPassTestEntry() { return IconPassTest(); }
int32_t TeammateTestEntry() { return TeammateTest(); }
// 8.11: neither street kind, the options switch on and not practice sub-kind 4, in live play.
int32_t OptionsSwitchEntry()
{
    return GameType() != 7 && GameType() != 8 && GameSettings_IsAutoSwitch() != 0 &&
                   !(GameType() == 4 && Settings()->practiceKind == 4) && Phase() == 9
               ? 1
               : 0;
}

// 6.5: one of the available special moves 139 to 142, each with an equal chance.
float Gesture_RandomSpecialMove(const GESTURE_CALL_ARGS*)
{
    COURT_ACTOR* p = GestureCtx_Player();
    int32_t chosen = 0;
    int32_t count = 0;
    for (int32_t move = 139; move <= 142; ++move) {
        if (!StreetSpecial_CanStart(p, move)) continue;
        ++count;
        // Each possible move replaces the choice with a chance of 1 in count, which needs no list.
        // With three possible moves the first is kept with 1 * 1/2 * 2/3 = 1/3, the same as the
        // other two.
        if (Rand_NextFloat(Rand_GetGlobal()) * static_cast<float>(count) < 1.0f) chosen = move;
    }
    // When no move can start, chosen is still 0 and nothing is requested.
    if (chosen != 0) PadUser_RequestCommand(chosen);
    return 0.0f;
}

// 6.6: the partner move's icon press.
float CallPartnerIcon(const GESTURE_CALL_ARGS*) { return 0.0f; }

// 7.7: a loose ball's call.
float CallLooseBallCall(const GESTURE_CALL_ARGS*)
{
    const int32_t s = BallState();
    // The states that BallLoose refuses, so this call and the call for the ball exclude each
    // other.
    if (s == 1 || s == 5) PadUser_RequestCommand(87);
    return 0.0f;
}
// 7.8: the call for the ball in live play (85 with the lob variant), unless an inbound pass is on.
float CallOffBallCommand99(const GESTURE_CALL_ARGS*)
{
    // Action 32 also stands in the inbound pass entry. This function steps back when
    // InboundPassTest holds and CallInboundPass acts only then, so one press gives one of the two
    // commands.
    if (InboundPassTest() || Phase() != 9) return 0.0f;
    PadUser_RequestCommand(Held(1) ? 85 : 99);
    return 0.0f;
}
// 7.9, 8.6: the inbound pass.
float CallInboundPass(const GESTURE_CALL_ARGS*)
{
    if (InboundPassTest()) PadUser_RequestCommand(102);
    return 0.0f;
}
float CallStartIconPlay(const GESTURE_CALL_ARGS*)
{
    // A running icon-play mode keeps its remaining time and its owner; a second press does not
    // extend it.
    if (!ModeRecord(PROMPT_MODE_ICON_PLAY)->active) {
        const GESTURE_CALL_ARGS mode = {PROMPT_MODE_ICON_PLAY, 0, 0.0f};
        CallStartMode(&mode);
    }
    return 0.0f;
}
// 8.4: the inbounder in phase 7, or a ball in neither flight state.
float CallDefenceBallCall(const GESTURE_CALL_ARGS*)
{
    const int32_t s = BallState();
    // Ball states 3 and 4 refuse the call, except for the inbounder in phase 7, who is allowed in
    // any ball state.
    if (GestureCtx_IsInboundingInPhase7() || (s != 3 && s != 4)) PadUser_RequestCommand(100);
    return 0.0f;
}
// 8.5: with state bits 22 and 23 clear.
float CallNoShotCommand(const GESTURE_CALL_ARGS*)
{
    const CONTROL_RECORD* c = GestureCtx_Control();
    if (c != nullptr && Ctrl_GetBit22(c) == 0 && Ctrl_GetBit23(c) == 0) PadUser_RequestCommand(98);
    return 0.0f;
}
// 8.9: with button bit 22 set and no inbound pass.
float CallDefenceInbound(const GESTURE_CALL_ARGS*)
{
    const CONTROL_RECORD* c = GestureCtx_Control();
    // The opposite of CallInboundPass in context 8, where both listen to action 32: this one needs
    // InboundPassTest to fail and bit 22 to be set.
    if (c != nullptr && Ctrl_GetBit22(c) != 0 && !InboundPassTest()) PadUser_RequestCommand(99);
    return 0.0f;
}

// ---- The table ----

struct GESTURE_ENTRY {
    GESTURE_TEST condition;
    const intptr_t* program;
    GESTURE_NATIVE native;  // when set the entry runs it instead of a program
};

// The entries pointer leads into the matching row of g_table, and count says how much of that row
// is filled.
struct GESTURE_CONTEXT {
    GESTURE_TEST enable;
    GESTURE_UPDATE update;
    GESTURE_EXIT exit;
    int32_t count;
    const GESTURE_ENTRY* entries;
};

// Context 6 is the longest with 38 entries, so a row of 40 leaves room for two more. All contexts
// together hold 100.
enum : int32_t { kContexts = 11, kEntries = 100, kMaxEntries = 40 };

struct CONTEXT_TABLE {
    GESTURE_ENTRY entries[kContexts][kMaxEntries];
    GESTURE_CONTEXT contexts[kContexts];
    int32_t total;
    bool built;
};
// Built once and shared by all controllers; PadUser_BuildGestures makes each controller its own
// groups and gestures from it.
CONTEXT_TABLE g_table;

void Add(int32_t context, GESTURE_TEST condition, const intptr_t* program, GESTURE_NATIVE native = nullptr)
{
    GESTURE_CONTEXT& c = g_table.contexts[context];
    // An entry beyond the row's end is dropped without notice, so kMaxEntries must grow with the
    // longest context.
    if (c.count >= kMaxEntries) return;
    g_table.entries[context][c.count++] = GESTURE_ENTRY{condition, program, native};
    ++g_table.total;
}
void Native(int32_t context, GESTURE_TEST condition, GESTURE_NATIVE native) { Add(context, condition, nullptr, native); }

void Context(int32_t n, GESTURE_TEST enable, GESTURE_UPDATE update, GESTURE_EXIT exit)
{
    // Sets count back to 0, so a context must be declared before its first Add or its entries
    // would be lost.
    g_table.contexts[n] = GESTURE_CONTEXT{enable, update, exit, 0, g_table.entries[n]};
}

int32_t ClipboardForLock() { return ClipboardUnlocked(); }
int32_t IconPassAvailability() { return GestureCtx_IconPassAvailable(); }
int32_t SpecialMoveTest() { return SpecialEvent() && GestureCtx_SpecialMovePressed() ? 1 : 0; }
// Always 0, so the partner entry of context 6 does not start.
int32_t PartnerMove() { return 0; }
int32_t ShotStickEntry() { return ShotStickTest(); }
int32_t DefenceStickEntry()
{
    const CONTROL_RECORD* c = GestureCtx_Control();
    return c != nullptr && (c->flags & 0x100000u) == 0 ? 1 : 0;
}
int32_t NoShotTest()
{
    // One on-court player, of either side, whose current move is of kind 4 is enough to refuse.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a->moveState != nullptr && a->moveState->current != nullptr && Move_KindOf(a->moveState->current->kind) == 4) return 0;
    return 1;
}

void BuildTable()
{
    // A rebuild would overwrite words that running gestures still point to, so later calls return
    // here.
    if (g_table.built) return;
    std::memset(static_cast<void*>(&g_table), 0, sizeof(g_table));
    g_used = 0;
    g_overflow = false;
    // The contexts come first because Add reads their counts and writes through their rows.
    Context(0, EnableClipboardPrompt, UpdateClipboardPrompt, nullptr);
    Context(1, EnableIconPass, UpdateIconPass, ExitClearBit80);
    Context(2, EnableIconPlay, UpdateIconPlay, nullptr);
    Context(3, EnableIconSelect, UpdateIconSelect, ExitClearBit80);
    Context(4, EnableDunkOnBall, UpdateRequestBits, ExitClearRequestBits);
    Context(5, EnableDunkOffBall, UpdateRequestBits, ExitClearRequestBits);
    Context(6, EnableOnBall, UpdateRequestBits, ExitClearRequestBits);
    Context(7, EnableOffBall, UpdateRequestBits, ExitClearRequestBits);
    Context(8, EnableDefence, UpdateDefenceRequestBits, ExitClearRequestBits);
    Context(9, EnableMode4, nullptr, nullptr);
    Context(10, EnableMode5, nullptr, nullptr);

    // 0: the coaching clipboard's prompt.
    Add(0, Gesture_Always, RememberedPressCall({65, 35}, CallClose));
    Add(0, Gesture_Always, RememberedPressCall({64}, nullptr));
    Add(0, Gesture_Always, ButtonCall(4, CallCursorNext));
    Add(0, Gesture_Always, ButtonCall(5, CallCursorPrevious));
    Add(0, Gesture_Always, CursorHeld(6, CallCursorSecondA));
    Add(0, Gesture_Always, CursorHeld(7, CallCursorSecondB));
    Add(0, Gesture_Always, RememberedPressCall({50, 51, 52, 53, 54, 55, 56, 57}, CallChoosePlay));
    Add(0, Gesture_Always, RememberedPressCall({58, 59, 60, 61, 62, 63}, CallPlayerPage));
    Add(0, Gesture_Always, RememberedPressCall({64}, CallConfirmPage2));
    Add(0, Gesture_Always, StickPaced(CallSteerSelection));
    // 1: icon passing.
    Add(1, Gesture_Always, RememberedPressCall({38, 39, 40, 41, 42, 43, 45}, CallIconPass));
    Native(1, ShotStickEntry, Gesture_ShotStickA);
    Native(1, ShotStickEntry, Gesture_ShotStickB);
    Native(1, ShotStickEntry, Gesture_ShotStickC);
    // 2, 3: icon plays and icon selection.
    Add(2, Gesture_Always, RememberedPressCall({38, 39, 40, 41, 42, 43, 47}, CallIconPlay));
    Add(3, Gesture_Always, RememberedPressCall({38, 39, 40, 41, 42, 43}, CallIconSelect));
    Add(3, Gesture_Always, EndIconSelect());
    // 4, 5: the dunk contest.
    Native(4, Gesture_Always, Gesture_RequestBits);
    Native(4, DunkContestEntry, Gesture_DunkContestStick);
    Add(4, DunkContestNotState1, PressCommand(7, 8));
    Native(5, Gesture_Always, Gesture_RequestBits);
    Native(5, DunkContestEntry, Gesture_DunkContestStick);
    // 6: with the ball.
    Native(6, Gesture_Always, Gesture_RequestBits);
    Native(6, Gesture_Always, Gesture_HoldRequestBit2);
    Add(6, ClipboardTest, RememberedPressCall({34, 35, 36, 37}, Gesture_OpenClipboard));
    // Column 33 opens the player page only on a release within about 0.2 s, while columns 34 to 37
    // open theirs on the press.
    Add(6, ClipboardForLock, PressReleaseCall(33, 819, Gesture_OpenClipboard, 33));
    Native(6, SpecialMoveTest, Gesture_SpecialMoveButton);
    Add(6, SpecialEventTest, RememberedPressCall({5}, Gesture_RandomSpecialMove));
    Add(6, PartnerMove, RememberedPressCall({38, 39, 40, 41, 42}, CallPartnerIcon));
    Native(6, PassTest, Gesture_PassButtonA);
    Native(6, PassTest, Gesture_PassButtonB);
    Native(6, PassStickEntryTest, Gesture_PassStick);
    Native(6, BackcourtTest, Gesture_ShootButton);
    Native(6, FrontCourtTest, Gesture_QuickButton);
    Native(6, ShotStickEntry, Gesture_ShotStickA);
    Native(6, ShotStickEntry, Gesture_ShotStickB);
    Native(6, ShotStickEntry, Gesture_ShotStickC);
    // Starts the mode that context 1 tests for. From then on OnBallTest is false for this
    // controller, and the icon columns take over until the mode ends.
    Add(6, IconPassTestEntry, PressStartsMode(44, PROMPT_MODE_ICON_PASS));
    Add(6, Never, PressStartsMode(33, PROMPT_MODE_ICON_SELECT));
    Add(6, IconPending, AfterSelection());
    Native(6, IconPassAvailability, Gesture_IconPassButton);
    Native(6, ReadyButtonsUnbound, Gesture_DribbleDirB);
    Native(6, ReadyButtonsUnbound, Gesture_DribbleDirC);
    Native(6, ReadyButtonsUnbound, Gesture_DribbleDirA);
    Native(6, ReadyStickBound, Gesture_StickMoveB);
    Native(6, ReadyStickBound, Gesture_StickMoveC);
    Native(6, ReadyStickBound, Gesture_StickMoveA);
    Native(6, ReadyButtonsBound, Gesture_ButtonMoveB);
    Native(6, ReadyButtonsBound, Gesture_ButtonMoveC);
    Native(6, ReadyButtonsBound, Gesture_ButtonMoveA);
    Native(6, DribblingStickBound, Gesture_DribbleStick);
    Native(6, DribblingStickUnbound, Gesture_NoNative);
    Native(6, SizeUpTest, Gesture_SizeUp);
    Native(6, DribblingTest, Gesture_DribbleTapsA);
    Native(6, DribblingTest, Gesture_DribbleTapsB);
    Native(6, DribblingTest, Gesture_DribbleTapsC);
    Native(6, DribblingTest, Gesture_DribbleTapsD);
    Native(6, DribblingTest, Gesture_DribbleTapsE);
    Native(6, DribblingButtonsUnbound, Gesture_DribbleTapAction1);
    Native(6, DribblingButtonsUnbound, Gesture_DribbleTapAction0);
    // 7: without the ball.
    Native(7, Gesture_Always, Gesture_RequestBits);
    Add(7, ClipboardTest, RememberedPressCall({34, 35, 36, 37}, Gesture_OpenClipboard));
    Add(7, ClipboardForLock, PressReleaseCall(33, 819, Gesture_OpenClipboard, 33));
    Add(7, OffBallNotSetPieces, PressCommand(17, 103, GOP_END_BLOCK));
    Add(7, OffBallInPhase7, PressCommand(18, 103, GOP_END_BLOCK));
    // Action 17 is used twice, but never at once: the entry for command 103 excludes phase 7, and
    // this one requires it.
    Add(7, StreetInbound, PressCommand(17, 84, GOP_END_BLOCK));
    Add(7, NotPhase7, PressCommand(18, 83));
    Add(7, Gesture_Always, RememberedPressCall({20}, CallLooseBallCall));
    Add(7, BallLoose, RememberedPressCall({32}, CallOffBallCommand99));
    Add(7, BallLoose, RememberedPressCall({31, 32}, CallInboundPass));
    Add(7, TeammateInLive, PressCommand(19, 86));
    Add(7, OffBallInPlay, RememberedPressCall({46}, CallStartIconPlay, GOP_END_BLOCK));
    Add(7, IconPending, AfterSelection());
    // A short press of action 33 drops a pending selection; the argument 0 is not used by the
    // call.
    Add(7, IconPending, PressReleaseCall(33, 819, CallClearSelection, 0));
    Add(7, Phase7, PressCommand(66, 0));
    Native(7, Gesture_Always, Gesture_StickAction7);
    Add(7, MoveKindPostOrCatch, FlickCommand(79));
    Add(7, MoveKind4A, PressReleaseCommand(21, 1228, 80));
    Add(7, Gesture_Always, PressReleaseCommand(22, 1228, 81));
    Add(7, Gesture_Always, PressReleaseCommand(23, 1228, 82));
    Native(7, DunkContestEntry, Gesture_DunkContestStick);
    // 8: control mode 3, defence.
    Native(8, Gesture_Always, Gesture_RequestBits);
    Add(8, ClipboardTest, RememberedPressCall({34, 35, 36, 37}, Gesture_OpenClipboard));
    Add(8, SpecialEventTest, PressCommand(27, 143));
    Add(8, OffBallInPlay, PressCommand(25, 105));
    Add(8, Gesture_Always, RememberedPressCall({26}, CallDefenceBallCall));
    Add(8, NoShotTest, RememberedPressCall({28}, CallNoShotCommand));
    Add(8, Gesture_Always, RememberedPressCall({31, 32}, CallInboundPass));
    Add(8, Gesture_Always, PressCommand(27, 96));
    Native(8, DefenceStickEntry, Gesture_DefenseStick);
    Add(8, Gesture_Always, RememberedPressCall({32}, CallDefenceInbound));
    Add(8, TeammateTestEntry, PressAndHoldRepeat(24, 110));
    Add(8, OptionsSwitchEntry, HeldCommand(29, 109));
    Add(8, PlayerLocked, PressReleaseCommand(30, 1228, 101));
    Add(8, OffBallInPlay, RememberedPressCall({46}, CallStartIconPlay, GOP_END_BLOCK));
    Add(8, IconPending, AfterSelection());
    // 9, 10: control modes 4 and 5.
    Add(9, Gesture_Always, ButtonCommand(15, 106));
    Add(9, Gesture_Always, FlickCommand(106));
    Add(10, ClipboardTest, RememberedPressCall({34, 35, 36, 37}, Gesture_OpenClipboard));
    Add(10, Gesture_Always, AnyFaceCommand(108));
    // Set last, after every program and entry is in place.
    g_table.built = true;
}

}  // namespace

int32_t PadUser_BuildGestures(int32_t controller)
{
    if (controller < 0 || controller >= PADUSER_CONTROLLERS) return 0;
    BuildTable();
    // Counted first, so the pools can be checked for a whole set before anything is taken. With 11
    // groups and 100 gestures per controller, full pools of 120 and 1100 serve ten controllers:
    // the groups run out first.
    int32_t gestures = 0;
    for (const GESTURE_CONTEXT& c : g_table.contexts) gestures += c.count;
    // All or nothing: a controller beyond what the pools hold drives its player without gestures.
    if (Gesture_FreeGroupCount() < kContexts || Gesture_FreeGestureCount() < gestures) return 0;
    GESTURE_REGISTRY* registry = Gesture_GetRegistry();
    for (const GESTURE_CONTEXT& c : g_table.contexts) {
        // The result needs no null check, since the free counts above cover every group and
        // gesture taken in these loops.
        GESTURE_GROUP* group = Gesture_AllocGroup();
        Gesture_InitGroup(group, c.enable, c.update, c.exit);
        Gesture_AppendGroup(registry, group, controller);
        for (int32_t i = 0; i < c.count; ++i) {
            GESTURE* g = Gesture_AllocGesture();
            Gesture_InitGesture(g, c.entries[i].condition, c.entries[i].program, c.entries[i].native);
            // Groups and gestures are appended in table order, so the order of the Add calls
            // carries over to the lists.
            Gesture_AppendGesture(group, g);
        }
    }
    return 1;
}

// ---- Shared with the natives ----

int32_t GestureCtx_Controller() { return PadUser_GetDispatchController(); }
PAD_USER* GestureCtx_User() { return PadUser_Get(GestureCtx_Controller()); }
COURT_ACTOR* GestureCtx_Player() { return PadUser_GetPlayer(GestureCtx_Controller()); }
CONTROL_RECORD* GestureCtx_Control()
{
    COURT_ACTOR* p = GestureCtx_Player();
    return p != nullptr ? p->control : nullptr;
}

// Looks through every ball rather than only the game ball, so it also works when several are in
// play. A null player holds nothing.
int32_t GestureCtx_HoldsBall(const COURT_ACTOR* player)
{
    if (player == nullptr) return 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
        if (b->holder == player) return 1;
    return 0;
}

int32_t GestureCtx_IsInboundingInPhase7()
{
    const COURT_ACTOR* p = GestureCtx_Player();
    return Phase() == PHASE_DEAD_BALL && p != nullptr && Ctrl_GetInbounder() == p ? 1 : 0;
}

int32_t GestureCtx_InPostUp()
{
    const COURT_ACTOR* p = GestureCtx_Player();
    return p != nullptr && Mvs_IsInPostUp(p) ? 1 : 0;
}

int32_t GestureCtx_SizeUpTest() { return SizeUpTest(); }
int32_t GestureCtx_PassStickTest() { return PassStickEntryTest(); }
int32_t GestureCtx_DribbleStateBusy()
{
    // Without a motion slot the state is -1 and the answer is 0.
    const int32_t d = DribbleState();
    return d >= 34 && d <= 36 ? 1 : 0;
}

int32_t GestureCtx_IconPassAvailable()
{
    if (!TeammateTest() || Prompt_Get()->sides[TeamIndex()].shown || Drill_IsActiveNoFlag100()) return 0;
    const int32_t mode = Mode();
    // In phase 7 modes 1 and 2 both qualify unless attacking forward. In phase 9 only mode 2 does,
    // and other phases refuse.
    if (Phase() == 7) return !Game_IsAttackingForward() && (mode == 1 || mode == 2) ? 1 : 0;
    return Phase() == 9 && mode == 2 ? 1 : 0;
}

int32_t GestureCtx_SpecialMovePressed()
{
    COURT_ACTOR* p = GestureCtx_Player();
    for (int32_t bit = PAD_FACE1; bit <= PAD_FACE4; ++bit)
        if (Pad_WasPressed(C(), bit) && StreetSpecial_CanStart(p, 139 + bit - PAD_FACE1)) return 1;
    return 0;
}

int32_t GestureCtx_DribbleState() { return DribbleState(); }
