/*
 * Turns pad input and computer requests into one command, stick and state word per player, held in
 * the control records of g_control. Ctrl_Init hands the records out and must run first;
 * controllerIndex in a record names the driving pad slot, and -1 leaves the player to the
 * computer. Ctrl_UpdateEarly then runs the frame in order: read and filter input, reset the actors
 * that are not players, carry out control switches, and act on commands that reach beyond the one
 * who gave them. A switch leaves each record with its actor and swaps the slot and live input
 * between two records. A command is an integer in requestedMove, 0 for none, and the drop helpers
 * also report its end to the record's notify hook.
 */
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/spacing.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/guardman.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/camera/camera.h"
#include "basketball/code/gameplaycamera.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/offdefault.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/gamemodehooks.h"

namespace {

// How long a player who calls for the ball keeps waving for it.
constexpr float kCallGestureTime = 5.0f;

// Ctrl_Init clears this whole block bytewise, so it must stay plain data and a new field needs
// zero as its resting value. Only the first bound records belong to actors; the rest are not
// handed out by Ctrl_GetRecord.
struct CONTROL_STATE {
    CONTROL_RECORD records[CONTROL_RECORDS];
    int32_t bound;
    int32_t restartPrepared;  // the dead ball's restart was prepared here; spent when play goes live
    int32_t userShots;        // shots released by players a person drove
    COURT_ACTOR* currentPlayer;  // the player a restart handed over, for the calls that ask for him
};
CONTROL_STATE g_control;

constexpr uint32_t kSituationBits = CONTROL_STATE_LOOSE_BALL | CONTROL_STATE_BALL_FREE | CONTROL_STATE_PLAY;
// A bit set in either keep mask survives the reset that uses it. The two differ only in bit
// 0x01000000, which UpdateControls lets through at the start of a player's turn and strips at the
// end of it.
constexpr uint32_t kNonPlayerKeep = 0xfe300a80u;
constexpr uint32_t kUpdateKeep = 0xff300a80u;
constexpr uint32_t kComputerClears = 0x8u | 0x40u | 0x1000u;
constexpr uint32_t kDrillLetsFreeThrowsPlay = 0x100;
constexpr uint32_t kDrillNoSwitch = 0x2000;
constexpr uint64_t kMoveFlagNoCommand = 0x8;
constexpr uint32_t kHomeControlled = 0x4, kAwayControlled = 0x10;  // the rostered players' in-game flag bits
constexpr uint32_t kFoulBanner = 0x2a23a0a7u;
// Centimetres of distance that a rating of 99 is worth in Ctrl_BestDefenderToTake, so a well rated
// player may stand up to this much farther off and still be chosen.
constexpr float kBestDefenderRatingReach = 60.96f;
constexpr float kBestDefenderNear = 121.92f;
constexpr float kLaneWidth = 1.2f;
constexpr float kDoubleTeamReach = 213.36f;
constexpr float kCheckBallReach = 182.88f;
// The phases as the control code counts them: 8 the free throws, 11 a jump ball.
constexpr int32_t kPhaseFreeThrows = 8;
constexpr int32_t kPhaseJumpBall = 11;

// The boundary rule: the inner zone pushes inward until the player is well inside; the outer one
// limits the stick to 80 degrees either side of inward.
constexpr float kInnerZone = -76.2f, kInnerRelease = -121.92f;
constexpr float kOuterZone = -137.16f, kOuterRelease = -182.88f;
constexpr float kInwardPush = 0.45f;
// In angle units of 65536 to the turn: 80 / 360 * 65536 = 14563.6, rounded up.
constexpr int32_t kStickLimit = 14564;

// Folds an angle or a difference of angles into -32768..32767, so that abs gives the shorter way
// round. For example 0xFFF0 - 0x0010 = 0xFFE0 comes out as -32, not 65504. It must be applied
// before any angle is compared with a limit.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

bool OneOnOne() { return GameSettings_GetWords()->oneOnOneWord != 0; }
bool CheckBall() { return GameSettings_GetWords()->checkBallWord != 0; }

// The inbounder ready with the ball may only run the baseline, and only when the rules let him:
// a stick leaning along it is snapped to it, any other stands him still.
void SnapInbounderStick(float* magnitude, int32_t* angle)
{
    if (CheckBall() || !Game_IsBaselineRun()) {
        *magnitude = 0.0f;
        return;
    }
    // The baseline directions are 0x4000 and 0xC000, and a stick within 45 degrees of either
    // counts. For example 0xB000 folds to -0x5000, whose size lies in 0x2000..0x6000, so it
    // becomes 0xC000; 0x1000 is too small and only the magnitude is zeroed.
    const int32_t a = Signed16(*angle), size = std::abs(a);
    if (size >= 0x2000 && size <= 0x6000) *angle = a <= 0 ? -0x4000 & 0xFFFF : 0x4000;
    else *magnitude = 0.0f;
}

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < CONTROL_SLOTS; }
// Gives the number of the player a slot is locked to, 0 for none. An invalid slot also gives 0, so
// callers may pass the -1 of a computer player's record without testing it first.
int32_t LockOf(int32_t slot)
{
    const int32_t lock = ValidSlot(slot) ? GameSettings_GetPlayerLock(slot) : 0;
    return lock >= 1 && lock <= CONTROL_LOCKS ? lock : 0;  // a lock outside 1-5 locks nobody
}
int32_t SideOf(int32_t slot) { return ValidSlot(slot) ? GameSettings_GetControllerSide(slot) : 0; }

// Not the opposite of Computer: a null actor, or one without a record, answers false to both. A
// true result from either one therefore also proves that control may be dereferenced.
bool HasController(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex != -1; }
bool Computer(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex == -1; }
bool Free(const COURT_ACTOR* a) { return (a->flags & 0x3u) == 0; }  // not set aside from play

COURT_ACTOR* Next(COURT_ACTOR* a) { return Actor_NextInKindList(a); }

TEAM_AI_RECORD* SideTeam(int32_t side)
{
    return side == 1 ? TeamAI_GetHomeRecord() : side == 2 ? TeamAI_GetAwayRecord() : nullptr;
}

bool OnOffence(const COURT_ACTOR* a)
{
    const GAME_STATE* g = Game_GetState();
    return a != nullptr && a->team != nullptr && g->offence == a->team;
}

int32_t Id(COURT_ACTOR* a) { return a != nullptr ? Actor_GetTeamNumber(a) : 0; }

VECTOR4 Floor(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetFloorPosition(a, &p);
    return p;
}

float Distance(const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); }

VECTOR4 OffenceBasket()
{
    return VECTOR4{0.0f, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * 1272.54f, 1.0f};
}

// The game ball's owner as the commands see him: its holder when a player, else the target of a
// pass in flight.
COURT_ACTOR* BallOwner()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return nullptr;
    // A ball held by an actor who is not a player ends the search with null here; the receiver of
    // an earlier pass is not considered.
    if (ball->holder != nullptr) return ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder : nullptr;
    if (ball->state == BALL_STATE_PASSED && ball->passReceiver != nullptr && ball->passReceiver->kind == ACTOR_KIND_PLAYER)
        return ball->passReceiver;
    return nullptr;
}

void Notify(CONTROL_RECORD* r, COURT_ACTOR* a, intptr_t command)
{
    if (r->notify != nullptr && a != nullptr) r->notify(a, command);
}

// A record has no pointer back to its actor, so the whole actor list is searched. The result may
// be null, in which case Notify skips the hook.
COURT_ACTOR* ActorOf(const CONTROL_RECORD* record)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->control == record) return a;
    return nullptr;
}

// In-game flag bits of the rostered players: whether a user steers one of their side's players.
void MarkRostered(TEAM_AI_RECORD* team, uint32_t bit, bool on)
{
    // The rostered list is walked through the team's own callbacks, so a team that lacks either of
    // them is left unmarked.
    if (team == nullptr || team->firstPlayer == nullptr || team->nextPlayer == nullptr) return;
    for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr; p = team->nextPlayer(p)) {
        PLAYER_GAME_RECORD* g = static_cast<PLAYER_GAME_RECORD*>(p->gameRecord);
        if (g == nullptr) continue;
        g->flags = on ? g->flags | bit : g->flags & ~bit;
    }
}

bool SideHasUser(const TEAM_AI_RECORD* team)
{
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a))
        if (HasController(a)) return true;
    return false;
}

// Moves the lock of a locked slot to the player it now drives; an unlocked slot stays unlocked.
// Without this, Ctrl_RevalidateBindings would find a lock that differs from the player's number
// and take the controller off him. The actor must have a record.
void RewriteLock(COURT_ACTOR* a)
{
    const int32_t slot = a->control->controllerIndex;
    if (LockOf(slot) != 0) GameSettings_SetPlayerLock(slot, Id(a));
}

// A teammate of the player that the switch may give control to.
bool Candidate(const COURT_ACTOR* p, const COURT_ACTOR* c)
{
    return c != p && c->team == p->team && Computer(c) && Free(c);
}

// Drops the command when the test holds for it, as it stood before the step.
template <typename TEST> void DropIf(CONTROL_RECORD* r, COURT_ACTOR* a, int32_t command, TEST test)
{
    if (r->requestedMove != 0 && test(command)) Ctrl_DropCommand(r, a);
}

}  // namespace

// ---- Records and gameplay hooks ----

void Ctrl_Init()
{
    // Detached first, because the hand-out below stops after CONTROL_RECORDS actors: one farther
    // down the list would otherwise keep an old pointer into the array and share a record with its
    // new owner.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->control >= g_control.records && a->control < g_control.records + CONTROL_RECORDS) a->control = nullptr;
    std::memset(static_cast<void*>(&g_control), 0, sizeof(g_control));
    // Every actor of the list, in order, gets the next record.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && g_control.bound < CONTROL_RECORDS; a = a->nextActor) {
        CONTROL_RECORD* r = &g_control.records[g_control.bound++];
        // Zero is a valid slot, so the cleared record has to be marked -1 or controller 0 would
        // seem to drive everybody.
        r->controllerIndex = -1;
        r->mode = CONTROL_MODE_NONE;
        r->clearCommand = Ctrl_ClearCommand;
        a->control = r;
    }
    Rumble_StopAll();
}

// Clears through each record's own hook and returns how many records had one. Bindings, modes and
// flags are not touched here.
int32_t Ctrl_ResetForPlay()
{
    // A new start of play carries no command over from before it.
    int32_t reset = 0;
    for (int32_t i = 0; i < g_control.bound; ++i) {
        CONTROL_RECORD* r = &g_control.records[i];
        if (r->clearCommand == nullptr) continue;
        r->clearCommand(r);
        ++reset;
    }
    return reset;
}

void Ctrl_Shutdown()
{
    Rumble_StopAll();
    g_control.currentPlayer = nullptr;
}

COURT_ACTOR* Ctrl_GetCurrentPlayer() { return g_control.currentPlayer; }
void Ctrl_SetCurrentPlayer(COURT_ACTOR* actor) { g_control.currentPlayer = actor; }

void Control_ResetRecord(COURT_ACTOR* actor)
{
    CONTROL_RECORD* r = actor != nullptr ? actor->control : nullptr;
    if (r != nullptr && r->clearCommand != nullptr) r->clearCommand(r);
}

CONTROL_RECORD* Ctrl_GetRecord(int32_t index)
{
    return index >= 0 && index < g_control.bound ? &g_control.records[index] : nullptr;
}

namespace {

void UpdateControls()
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    // With no game ball the state is -1, which matches none of the tests below, so neither ball
    // bit is set.
    const int32_t state = ball != nullptr ? ball->state : -1;
    const int32_t phase = Game_GetPhase();
    uint32_t S = 0;
    if (state == 2 || state == 7 || state == 8) S |= CONTROL_STATE_BALL_FREE;
    // Wider in states but stricter in flags than the test above. In state 3 with ball flag 0x1
    // clear only the loose bit is set; in state 2 with that flag set only the free bit is.
    if ((state == 2 || state == 7 || state == 8 || state == 3 || state == 4 || state == 9) && ball != nullptr &&
        (ball->flags & 0x1u) == 0)
        S |= CONTROL_STATE_LOOSE_BALL;
    if (phase == PHASE_DEAD_BALL || phase == PHASE_LIVE) S |= CONTROL_STATE_PLAY;
    // Cleared for computer players too, and without a notify call, before any pad is read. A
    // command therefore lasts until the next update at most, unless it is given again.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Next(a))
        if (a->control != nullptr) a->control->requestedMove = 0;
    const bool hold = phase == PHASE_DEAD_BALL && !Camera_IsGameplayCameraActive();
    const int32_t run = Gameplay_GetRunState();
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Next(a)) {
        CONTROL_RECORD* r = a->control;
        if (r == nullptr) continue;
        r->stateBits = (r->stateBits & kUpdateKeep) | S;
        if (phase == PHASE_LIVE) r->flags &= ~CONTROL_FLAG_HOLD_STILL;
        if (hold) {
            // The flag makes this happen once, on the first frame of the hold, and not again until
            // the hold has ended. The clear also wipes the situation bits that were set just
            // above.
            if ((r->flags & CONTROL_FLAG_CAMERA_HOLD) == 0) {
                r->desiredSpeed = 0.0f;
                r->stateBits = 0;
                r->flags |= CONTROL_FLAG_CAMERA_HOLD;
            }
        } else {
            r->flags &= ~CONTROL_FLAG_CAMERA_HOLD;
        }
        const int32_t side = a->team != nullptr ? a->team->sideIndex : 0;
        if (CoachSettings_GetToggle(side, 1) != 0) r->flags |= CONTROL_FLAG_TEAM_OPTION;
        else r->flags &= ~CONTROL_FLAG_TEAM_OPTION;
        // Pads are read only in run states 0 and 1. In other states a user's record still gets its
        // situation bits, but no new command or stick.
        if (r->controllerIndex != -1 && (run == 0 || run == 1)) {
            // Any flag outside CONTROL_FLAGS_NO_HOLD holds the input. The pad must still be read
            // so that a switch can be seen, which is why the record is saved first and put back
            // afterwards.
            if ((r->flags & ~CONTROL_FLAGS_NO_HOLD) != 0) {
                // The user's input is held: only the switches (and for a flagged team the two
                // team commands) survive the frame.
                BHV_CONTROL_OUTPUT saved{};
                Bhv_SaveOutput(r, &saved);
                if (r->mode == CONTROL_MODE_NONE) Ctrl_AssignMode(a);
                PadUser_Update(r->controllerIndex);
                Ctrl_ExpireCommand(a);
                Ctrl_ApplyCycleRule(a);
                Ctrl_DecodeSwitch(a, &saved);
                r->stateBits &= ~CONTROL_STATE_SWITCHED;
                // Decided after the cancel rules and the switch have run, so a command that either
                // of them dropped no longer counts as an override and the saved input returns.
                if (!Ctrl_HasInputOverride(r)) Ctrl_RestoreInput(r, &saved);
            } else {
                if (r->mode == CONTROL_MODE_NONE) Ctrl_AssignMode(a);
                PadUser_Update(r->controllerIndex);
                // The order matters: the stick rules may remove the command, the cancel mask is
                // then applied to what is left, and the cycle rule may replace it and applies the
                // mask again by itself.
                Ctrl_ApplyStickRules(a);
                Ctrl_ExpireCommand(a);
                Ctrl_ApplyCycleRule(a);
                if ((r->flags & CONTROL_FLAG_REISSUE) != 0 && r->requestedMove != 0) Mvs_ClearUserMove(a, 1);
            }
        }
        // Strips bits 0x01000000, 0x00800000 and 0x00400000 for every player with a record,
        // whether or not a pad was read for him.
        r->stateBits &= 0xfe3fffffu;
    }
}

// Covers every actor that is not a player, and also a player without a team. The command is zeroed
// directly, so no notify hook runs.
void ResetNonPlayers()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->control == nullptr || (a->kind == ACTOR_KIND_PLAYER && a->team != nullptr)) continue;
        a->control->stateBits &= kNonPlayerKeep;
        a->control->desiredSpeed = 0.0f;
        a->control->desiredHeading = 0;
        a->control->requestedMove = 0;
    }
}

}  // namespace

// The switch pass waits until every record has its input for the frame. Command effects follow it,
// because a switch by player number reassigns all modes and so drops commands that must not act
// any more.
void Ctrl_UpdateEarly()
{
    UpdateControls();
    ResetNonPlayers();
    Ctrl_SwitchPass();
    Ctrl_RunCommandEffects();
    Rumble_Update();
}

// Only computer players are filtered, and only in live play with the street mode word set: they
// lose commands 1 to 16, 84 and 87, while a user keeps his.
void Ctrl_UpdateLate()
{
    if (Game_GetPhase() != PHASE_LIVE || GameSettings_GetWords()->streetModeWord == 0) return;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Next(a))
        if (Computer(a) && Ctrl_IsGroupPCommand(a->control->requestedMove)) Ctrl_DropCommand(a->control, a);
}

// ---- Mode and input ----

void Ctrl_ClearCommand(CONTROL_RECORD* record)
{
    if (record == nullptr) return;
    record->requestedMove = 0;
    // The hook runs before the argument is zeroed, so it can still read it. Ctrl_DropCommand
    // differs in leaving the argument in place.
    Notify(record, ActorOf(record), 0);
    record->commandArgument = 0;
}

// The caller names the actor, which saves the list search of Ctrl_ClearCommand. With a null actor
// the command is still dropped, but nobody is notified.
void Ctrl_DropCommand(CONTROL_RECORD* record, COURT_ACTOR* actor)
{
    if (record == nullptr) return;
    record->requestedMove = 0;
    Notify(record, actor, 0);
}

void Ctrl_SetInputMode(CONTROL_RECORD* record, int32_t mode)
{
    if (record == nullptr) return;
    // Dropped before the mode changes, so the notify hook still sees the mode the command was
    // given under.
    Ctrl_DropCommand(record, ActorOf(record));
    record->mode = mode;
}

void Ctrl_AssignMode(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->control == nullptr) return;
    CONTROL_RECORD* r = actor->control;
    Ctrl_DropCommand(r, actor);
    // Holding the ball outranks the side a player is on. Without it, everyone in a one-on-one game
    // gets the defence mode, even a player whose team has the ball, and so does a player with no
    // team.
    if (Actor_GetHeldBall(actor) != nullptr) r->mode = Game_GetPhase() == kPhaseJumpBall ? CONTROL_MODE_BALL_JUMP : CONTROL_MODE_BALL;
    else r->mode = OnOffence(actor) && !OneOnOne() ? CONTROL_MODE_OFFENCE : CONTROL_MODE_DEFENCE;
}

// Sets the mode of every on-court player afresh, not just the offence's. As Ctrl_AssignMode drops
// the command, all their pending commands are lost as well.
void Control_HandToOffence()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Next(a)) Ctrl_AssignMode(a);
}

void Control_PrepareRestart(TEAM_AI_RECORD* side, int32_t)
{
    if (side == nullptr) return;
    // The mark lasts until the next restart spot drops the inbound set-up.
    if (side->onCourt != nullptr) Inbound_SetFetchMark(side->onCourt);
    // Set even when the side has nobody on court; only the fetch mark needs a player to hang on.
    g_control.restartPrepared = 1;
}

int32_t Control_IsRestartPrepared() { return g_control.restartPrepared; }

void Control_ClearRestartPrepared() { g_control.restartPrepared = 0; }

void Ctrl_SetStick(CONTROL_RECORD* record, int32_t angle, float magnitude)
{
    if (record == nullptr) return;
    record->stateBits &= ~kComputerClears;
    record->desiredSpeed = std::isfinite(magnitude) ? magnitude : 0.0f;  // a broken stick is a still one
    // Negative angles wrap into 0..0xFFFF, so -0x4000 is stored as 0xC000.
    record->desiredHeading = angle & 0xFFFF;
}

void Ctrl_ClearTeamStateBit(TEAM_AI_RECORD* team)
{
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a))
        if (a->control != nullptr) a->control->stateBits &= ~CONTROL_STATE_TEAM;
}

// Tells UpdateControls which commands get through held input: a switch by player number for
// anyone, and the act-now and foul commands only when the team option flag is set.
int32_t Ctrl_HasInputOverride(const CONTROL_RECORD* r)
{
    if (r == nullptr) return 0;
    const int32_t c = r->requestedMove;
    if (c >= CONTROL_COMMAND_SWITCH_FIRST && c <= CONTROL_COMMAND_SWITCH_LAST) return 1;
    return (r->flags & CONTROL_FLAG_TEAM_OPTION) != 0 && (c == CONTROL_COMMAND_ACT_NOW || c == CONTROL_COMMAND_FOUL) ? 1 : 0;
}

void Ctrl_ClearSavedInput(BHV_CONTROL_OUTPUT* saved)
{
    if (saved == nullptr) return;
    saved->buttons = 0;
    saved->actionCode = 0;
}

void Ctrl_RestoreInput(CONTROL_RECORD* record, const BHV_CONTROL_OUTPUT* saved)
{
    if (record == nullptr || saved == nullptr) return;
    // The pad bits belong to this frame and are carried round the copy, which would otherwise
    // bring back the saved ones along with the rest of the state.
    const uint32_t pad = record->stateBits & CONTROL_STATE_PAD;
    Bhv_CopyOutputToControl(record, saved);
    record->stateBits = (record->stateBits & ~CONTROL_STATE_PAD) | pad;
}

int32_t Ctrl_IsGroupPCommand(int32_t c) { return (c >= 1 && c <= 16) || c == 84 || c == 87 ? 1 : 0; }
// 19 and 20 fall between the ranges on purpose of the tests in Ctrl_ExpireCommand: the not-shot
// rule spares them separately, and 20 has a cancel bit of its own.
int32_t Ctrl_IsGroupSCommand(int32_t c) { return c == 17 || c == 18 || (c >= 21 && c <= 39) || (c >= 72 && c <= 78) ? 1 : 0; }
int32_t Ctrl_IsGroupMCommand(int32_t c) { return c >= 42 && c <= 64 ? 1 : 0; }
int32_t Ctrl_IsPassPickCommand(int32_t c) { return c == 15 || c == 16 ? 1 : 0; }
int32_t Ctrl_IsCommand5To7Or16(int32_t c) { return (c >= 5 && c <= 7) || c == 16 ? 1 : 0; }
int32_t Ctrl_IsCommand6(int32_t c) { return c == 6 ? 1 : 0; }
int32_t Ctrl_IsCommand19(int32_t c) { return c == 19 ? 1 : 0; }

// Nothing is timed here: a command ends when cancelMask has a bit whose test matches it. Several
// bits may be set, and the first match drops the command.
void Ctrl_ExpireCommand(COURT_ACTOR* a)
{
    if (a == nullptr || a->control == nullptr) return;
    CONTROL_RECORD* r = a->control;
    if (Drill_IsActive() && !Drill_HasFlags(kDrillLetsFreeThrowsPlay) && Game_GetPhase() == kPhaseFreeThrows) {
        r->desiredSpeed = 0.0f;
        Ctrl_DropCommand(r, a);
        return;
    }
    const uint32_t m = r->cancelMask;
    // requestedMove is read again for each rule, so once one has dropped the command the later
    // ones see 0 and DropIf does nothing. Without that zero test an empty record would match the
    // two NOT rules, since 0 is neither a pass nor a shot, and the hook would be called for
    // nothing.
    auto rule = [&](uint32_t bit, auto test) {
        if ((m & bit) != 0) DropIf(r, a, r->requestedMove, test);
    };
    rule(CONTROL_CANCEL_NOT_PASS, [](int32_t c) { return !Ctrl_IsGroupPCommand(c); });
    rule(CONTROL_CANCEL_PASS, [](int32_t c) { return Ctrl_IsGroupPCommand(c) != 0; });
    // Spares commands 1 to 5 and 7, as well as 84 and 87, which the full pass rule above would
    // drop.
    rule(CONTROL_CANCEL_LATE_PASS, [](int32_t c) { return c == 6 || (c >= 8 && c <= 16); });
    rule(CONTROL_CANCEL_100, [](int32_t c) { return c == 100; });
    rule(CONTROL_CANCEL_96, [](int32_t c) { return c == 96; });
    rule(CONTROL_CANCEL_NOT_SHOT, [](int32_t c) { return !Ctrl_IsGroupSCommand(c) && c != 19 && c != 20; });
    rule(CONTROL_CANCEL_SHOT, [](int32_t c) { return Ctrl_IsGroupSCommand(c) != 0; });
    rule(CONTROL_CANCEL_20, [](int32_t c) { return c == 20; });
    rule(CONTROL_CANCEL_41, [](int32_t c) { return c == 41; });
    rule(CONTROL_CANCEL_102, [](int32_t c) { return c == 102; });
    // This bit stops the stick as well, even when there is no command to drop.
    if ((m & CONTROL_CANCEL_MOTION) != 0) {
        r->desiredSpeed = 0.0f;
        DropIf(r, a, r->requestedMove, [](int32_t c) { return Ctrl_IsGroupMCommand(c) != 0; });
    }
    rule(CONTROL_CANCEL_SWITCH, [](int32_t c) { return (c >= 91 && c <= 95) || (c >= 103 && c <= 105); });
}

void Ctrl_ApplyCycleRule(COURT_ACTOR* a)
{
    CONTROL_RECORD* r = a != nullptr ? a->control : nullptr;
    if (r == nullptr || r->requestedMove != CONTROL_COMMAND_CYCLE) return;
    if (LockOf(r->controllerIndex) == 0 && PadUser_GetIconPending(r->controllerIndex) == 0) return;
    // A locked controller, or one choosing an icon, calls for a pass instead.
    r->requestedMove = CONTROL_COMMAND_CALL_PASS;
    Notify(r, a, CONTROL_COMMAND_CALL_PASS);
    // The mask was applied to the cycle command, not to the one that has just replaced it, so it
    // has to run again; a mask that bars passes may drop the call at once.
    Ctrl_ExpireCommand(a);
}

void Ctrl_ApplyStickRules(COURT_ACTOR* a)
{
    if (a == nullptr || a->control == nullptr) return;
    CONTROL_RECORD* r = a->control;
    // A move with this flag accepts pass commands only. Others are zeroed without a notify call,
    // and this applies in every phase, unlike the stick rules below.
    if (a->moveState != nullptr && (a->moveState->moveFlags & kMoveFlagNoCommand) != 0 && !Ctrl_IsGroupPCommand(r->requestedMove))
        r->requestedMove = 0;
    if (Game_GetPhase() != PHASE_DEAD_BALL) return;
    COURT_ACTOR* inbounder = Ctrl_GetInbounder();
    if (a == inbounder) {
        // Until this holds, his stick goes through unchanged. In either case he returns here, so
        // the boundary and check-ball rules below do not touch the inbounder.
        if (!Game_IsInboundThrown()) return;
        int32_t heading = r->desiredHeading;
        SnapInbounderStick(&r->desiredSpeed, &heading);
        r->desiredHeading = static_cast<ANGLE16>(heading);
        return;
    }
    Ctrl_ApplyBoundaryRule(a);
    if (!CheckBall() || a == Ctrl_GetInboundPlayer(1)) return;
    VECTOR4 spots[2]{};
    if (Bhv_GetCheckBallSpots(&spots[0], &spots[1]) == 0) return;
    const VECTOR4 mid{0.5f * (spots[0].x + spots[1].x), 0.0f, 0.5f * (spots[0].z + spots[1].z), 1.0f};
    const VECTOR4 at = Floor(a);
    if (Distance(at, mid) > kCheckBallReach) return;
    const int32_t toMid = Math_Atan2ToAngle(mid.x - at.x, mid.z - at.z);
    // Near the midpoint of the two spots, a stick within 90 degrees of it is stopped, while one
    // pointing away still works, so he can leave but not crowd in. With toMid 0x1000 and heading
    // 0xF000 the difference folds to -0x2000 and he stops.
    if (std::abs(Signed16(r->desiredHeading - toMid)) <= 0x4000) r->desiredSpeed = 0.0f;
}

void Ctrl_FilterStoppedStick(COURT_ACTOR* actor)
{
    // The one who holds the ball in stopped play is the inbounder ready with it: the stick his
    // dribble model uses keeps to the same rule as his pad's.
    if (actor == nullptr || Game_GetPhase() != PHASE_DEAD_BALL || actor != Ctrl_GetInbounder() || !Game_IsInboundThrown()) return;
    if (PLAYER_MOTION_STATE* m = PlayerMotion_GetSlot(actor)) SnapInbounderStick(&m->driveMagnitude, &m->driveDirection);
}

// Guards only the line that the inbound stand spot lies beyond, not all four. Unlike its
// neighbours it does not test its argument: the actor must exist and have a record, as
// Ctrl_ApplyStickRules has checked.
void Ctrl_ApplyBoundaryRule(COURT_ACTOR* a)
{
    CONTROL_RECORD* r = a->control;
    const VECTOR4 spot = Inbound_GetStandSpot();
    const VECTOR4 at = Floor(a);
    int32_t inward = 0;
    float e = 0.0f;
    // e becomes the distance past the chosen line, negative while he is inside, and inward the
    // heading straight back into court, where 0 faces +z and 0x4000 faces +x. The ends are tested
    // before the sides, so a spot beyond both counts as behind the end line.
    if (spot.z > 1432.56f) {
        inward = 0x8000;
        e = at.z - 1432.56f;
    } else if (spot.z < -1432.56f) {
        inward = 0;
        e = -1432.56f - at.z;
    } else if (spot.x > 775.4f) {
        inward = 0xC000;
        e = at.x - 775.4f;
    } else if (spot.x < -775.4f) {
        inward = 0x4000;
        e = -775.4f - at.x;
    } else {
        return;
    }
    // The bit names run opposite to the constants: BOUNDARY_OUTER marks the pushing zone next to
    // the line (kInner...), and BOUNDARY_INNER the wider band where the stick is only limited
    // (kOuter...).
    const bool inner = (r->stateBits & CONTROL_STATE_BOUNDARY_OUTER) != 0;
    const bool either = inner || (r->stateBits & CONTROL_STATE_BOUNDARY_INNER) != 0;
    // At e = -100 a player coming from mid-court is not past -76.2 and only has his stick limited.
    // One already being pushed is held to -121.92 instead, so the push goes on until he is farther
    // in.
    if (e > (inner ? kInnerRelease : kInnerZone)) {
        r->desiredSpeed = kInwardPush;
        r->desiredHeading = inward;
        r->stateBits |= CONTROL_STATE_BOUNDARY_OUTER;
    } else if (e > (either ? kOuterRelease : kOuterZone)) {
        r->stateBits &= ~CONTROL_STATE_BOUNDARY_OUTER;
        r->stateBits |= CONTROL_STATE_BOUNDARY_INNER;
        const int32_t off = Signed16(r->desiredHeading - inward);
        if (std::abs(off) > kStickLimit) {
            // The part of the turn beyond the limit also slows him. A stick 90 degrees off inward
            // exceeds it by 10, so the speed is scaled by cos 10, about 0.98; one pointing
            // straight out exceeds it by 100, the cosine is negative and the speed becomes 0.
            const int32_t over = std::abs(off) - kStickLimit;
            r->desiredHeading = (inward + (off < 0 ? -kStickLimit : kStickLimit)) & 0xFFFF;
            const float k = r->desiredSpeed * std::cos(static_cast<float>(over) * 6.28318530718f / 65536.0f);
            r->desiredSpeed = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
            // The move state has steering fields of its own beside the record's, so the limited
            // values are written there too.
            if (a->moveState != nullptr) {
                a->moveState->steering.heading = r->desiredHeading;
                a->moveState->steering.speedFraction = r->desiredSpeed;
            }
        }
    } else {
        r->stateBits &= ~(CONTROL_STATE_BOUNDARY_INNER | CONTROL_STATE_BOUNDARY_OUTER);
    }
}

// ---- Binding ----

void Ctrl_AssignController(COURT_ACTOR* actor, int32_t slot)
{
    // Slot -1 hands the player back to the computer. A slot must not sit on two players, since
    // Ctrl_FindPlayerByController stops at the first, so free the old one before giving his slot
    // to another.
    if (actor == nullptr || actor->control == nullptr || (slot != -1 && !ValidSlot(slot))) return;
    actor->control->controllerIndex = slot;
    Ctrl_DropCommand(actor->control, actor);
    // Both sides are worked out again from the players on court, as this change may have added a
    // side's first user or removed its last.
    MarkRostered(TeamAI_GetHomeRecord(), kHomeControlled, SideHasUser(TeamAI_GetHomeRecord()));
    MarkRostered(TeamAI_GetAwayRecord(), kAwayControlled, SideHasUser(TeamAI_GetAwayRecord()));
}

void Ctrl_BindControllers(int32_t lockedOnly)
{
    bool seen[3] = {false, false, false};
    for (int32_t slot = 0; slot < CONTROL_SLOTS; ++slot) {
        // Slots that already drive someone are left alone, which lets the function run twice in a
        // row: first for locked slots, then for the rest.
        if (Ctrl_FindPlayerByController(slot) != nullptr) continue;
        const int32_t side = SideOf(slot);
        if (side != 1 && side != 2) continue;
        seen[side] = true;
        TEAM_AI_RECORD* team = SideTeam(side);
        COURT_ACTOR* candidate = nullptr;
        if (const int32_t lock = LockOf(slot)) {
            // The locked player counts only if the computer drives him and flag 0x1 is clear.
            // Otherwise the locked-only pass skips the slot, and the later pass gives it the
            // side's first computer player.
            COURT_ACTOR* p = TeamAI_FindPlayerById(team, lock);
            if (p != nullptr && Computer(p) && (p->flags & 0x1u) == 0) candidate = p;
        }
        if (candidate == nullptr && lockedOnly) continue;
        if (candidate == nullptr) {
            for (COURT_ACTOR* p = team != nullptr ? team->onCourt : nullptr; p != nullptr && candidate == nullptr; p = Actor_NextSameSide(p))
                if (Computer(p)) candidate = p;
            if (candidate == nullptr) continue;
        }
        candidate->control->controllerIndex = slot;
        Ctrl_DropCommand(candidate->control, candidate);
        // If a locked slot had to settle for another player, its lock now follows to him.
        RewriteLock(candidate);
    }
    // The home side's rostered players are marked by the sides seen one way, the away side's the
    // other way round.
    MarkRostered(TeamAI_GetHomeRecord(), kHomeControlled, seen[1]);
    MarkRostered(TeamAI_GetHomeRecord(), kAwayControlled, seen[2]);
    MarkRostered(TeamAI_GetAwayRecord(), kAwayControlled, seen[1]);
    MarkRostered(TeamAI_GetAwayRecord(), kHomeControlled, seen[2]);
}

void Ctrl_BindAll()
{
    if (GameMode_SpecialModeVetoesBinding()) return;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Next(a))
        if (a->control != nullptr) a->control->controllerIndex = -1;
    // Locks go first. With a single pass, an unlocked slot 0 could take the very player that slot
    // 1 is locked to, and slot 1 would then settle for someone else and have its lock rewritten.
    Ctrl_BindControllers(1);
    Ctrl_BindControllers(0);
}

void Ctrl_RevalidateBindings()
{
    const int32_t type = GameSettings_GetGameType();
    const int32_t kind = GameSettings_GetSubType();
    if ((type == 7 || type == 8) && (kind == 1 || kind == 3 || kind == 4 || kind == 5)) return;
    for (int32_t slot = 0; slot < CONTROL_SLOTS; ++slot) {
        COURT_ACTOR* p = Ctrl_FindPlayerByController(slot);
        if (p == nullptr) continue;
        const int32_t side = SideOf(slot), lock = LockOf(slot);
        // The controller is freed if its slot has no side, its player is on the wrong team, or its
        // lock names another player. The two binding passes below then find it a new one.
        if (side == 0 || p->team != SideTeam(side) || (lock != 0 && lock != Id(p))) {
            p->control->controllerIndex = -1;
            Mvs_ClearUserMove(p, 0);
        }
    }
    Ctrl_BindControllers(1);
    Ctrl_BindControllers(0);
    // A controller moved to the other side, or to neither, changes whose side a person plays.
    TeamControl_UpdateHumanSides();
    if (Game_GetPhase() == PHASE_DEAD_BALL) {
        // The restart ends his walk to the spot: once the players are placed nobody gives him his
        // steps again, and the inbound waited on him for good.
        COURT_ACTOR* in = Ctrl_GetInbounder();
        Bhv_RestartInbounder(in);
        if (Inbound_IsPlaced() != 0) Bhv_StartInbounderSteps(in);
    }
}

// ---- Queries ----

int32_t Ctrl_IsUserControlled(const CONTROL_RECORD* record)
{
    // True only for a controller that is locked to a player. An unlocked user gets 0 here, so to
    // find any player driven by a person use Ctrl_GetFirstUserPlayer or Ctrl_GetControlledPlayer.
    return record != nullptr && record->controllerIndex != -1 && LockOf(record->controllerIndex) != 0 ? 1 : 0;
}

COURT_ACTOR* PlayerLock_GetPlayer()
{
    for (TEAM_AI_RECORD* team : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()})
        for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a))
            if (Ctrl_IsUserControlled(a->control)) return a;
    return nullptr;
}

int32_t PlayerLock_IsActive() { return PlayerLock_GetPlayer() != nullptr ? 1 : 0; }

COURT_ACTOR* Ctrl_GetFirstUserPlayer()
{
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    while (a != nullptr && !HasController(a)) a = Next(a);
    return a;
}

COURT_ACTOR* Ctrl_GetNextUserPlayer(COURT_ACTOR* actor)
{
    COURT_ACTOR* a = actor != nullptr ? Next(actor) : nullptr;
    while (a != nullptr && !HasController(a)) a = Next(a);
    return a;
}

COURT_ACTOR* Ctrl_FindPlayerByController(int32_t slot)
{
    // Refusing -1 is essential: every computer player carries that index, so the search would
    // otherwise return the first of them.
    if (!ValidSlot(slot)) return nullptr;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Next(a))
        if (a->control != nullptr && a->control->controllerIndex == slot) return a;
    return nullptr;
}

COURT_ACTOR* Ctrl_GetControlledPlayer(const TEAM_AI_RECORD* side)
{
    for (COURT_ACTOR* a = side != nullptr ? side->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a))
        if (HasController(a)) return a;
    return nullptr;
}

int32_t Control_IsPromptPlayer(const COURT_ACTOR* actor)
{
    if (!Computer(actor) || actor->team == nullptr) return 0;
    const PROMPT_STATE* prompt = Prompt_Get();
    const SIDE_PROMPT& side = prompt->sides[actor->team->sideIndex != 0 ? 1 : 0];
    return side.shown != 0 && side.selected == actor ? 1 : 0;
}

void Ctrl_OnShotReleased(const COURT_ACTOR* shooter)
{
    if (HasController(shooter)) ++g_control.userShots;
}

int32_t Ctrl_GetUserShotCount() { return g_control.userShots; }

// ---- Hand-over ----

void Ctrl_SwapUserControl(COURT_ACTOR* a, COURT_ACTOR* b)
{
    if (a == nullptr || b == nullptr || a == b || a->control == nullptr || b->control == nullptr || OneOnOne()) return;
    CONTROL_RECORD* ra = a->control;
    CONTROL_RECORD* rb = b->control;
    // The pad side is told while both indices still name their old owners, so this has to come
    // before the swap.
    PadUser_TransferControl(ra, rb);
    std::swap(ra->controllerIndex, rb->controllerIndex);
    // The input travels with the controller; each keeps his own command.
    std::swap(ra->desiredSpeed, rb->desiredSpeed);
    std::swap(ra->desiredHeading, rb->desiredHeading);
    // The whole word travels, including CONTROL_STATE_SWITCHED, which SwitchTo sets beforehand so
    // that it arrives with the new player.
    std::swap(ra->stateBits, rb->stateBits);
    std::swap(ra->commandArgument, rb->commandArgument);
    std::swap(ra->target, rb->target);
    // Whoever is left without a controller starts with a still stick and no state bits, so the
    // computer does not go on with a person's last input. With two computer players both are
    // cleared.
    for (CONTROL_RECORD* r : {ra, rb}) {
        if (r->controllerIndex == -1) {
            r->desiredSpeed = 0.0f;
            r->desiredHeading = 0;
            r->stateBits = 0;
        } else {
            r->flags &= ~CONTROL_FLAG_REISSUE;
        }
    }
    for (COURT_ACTOR* p : {b, a})
        if (HasController(p)) RewriteLock(p);
    // Tested after the swap, so it fires only when a has just received the controller from b. A
    // caller that passes the giving player first, as SwitchTo does, does not set it off.
    if (Game_GetPhase() == PHASE_LIVE && HasController(a) && !HasController(b)) EVT_PairHook(a, b);
}

int32_t Ctrl_CanTakeMatchup(COURT_ACTOR* user, COURT_ACTOR* defender)
{
    if (user == nullptr || defender == nullptr || user->control == nullptr || defender->control == nullptr) return 0;
    const int32_t slot = user->control->controllerIndex;
    if (PadUser_GetIconPending(slot) != 0 || OneOnOne() || !Computer(defender)) return 0;
    const bool holder = Actor_GetHeldBall(defender) != nullptr;
    // Flag 0x1 always bars the defender. Flag 0x2 bars him too, except when he holds the ball
    // during free throws.
    const bool marked = (defender->flags & 0x1u) != 0 || ((defender->flags & 0x2u) != 0 && !(Game_GetPhase() == kPhaseFreeThrows && holder));
    if (marked || GameType_Is7Sub3() || GameType_Is7Sub4Or5()) return 0;
    if (Game_GetPhase() == kPhaseJumpBall && OnOffence(defender) && defender != Game_GetSpecialPlayer()) return 0;
    if (LockOf(slot) != 0 || Ctrl_IsUserControlled(defender->control)) return 0;
    return defender->team == SideTeam(SideOf(slot)) ? 1 : 0;
}

void Ctrl_SwitchOnMatchup(COURT_ACTOR* attacker)
{
    for (COURT_ACTOR* d = Actor_GetOnCourtPlayers(); d != nullptr; d = Next(d)) {
        if (Defense_GetMatchup(d) != attacker || !Computer(d)) continue;
        for (COURT_ACTOR* u = d->team != nullptr ? d->team->onCourt : nullptr; u != nullptr; u = Actor_NextSameSide(u)) {
            if (!HasController(u) || !Ctrl_CanTakeMatchup(u, d)) continue;
            // The user giving up control keeps his stick gesture and loses only the reissue flag,
            // while the defender taken over also has his gesture reset.
            Mvs_ClearUserMove(u, 1);
            Mvs_ClearUserMove(d, 0);
            Ctrl_SwapUserControl(u, d);
            return;
        }
        // Only the first computer defender matched to this attacker is tried. If no user of his
        // side may take him, the search ends without a switch.
        return;
    }
}

COURT_ACTOR* Ctrl_NextFreeTeammate(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return nullptr;
    COURT_ACTOR* head = player->team->onCourt;
    // Walks the team list from the player onward, wrapping to its head, so repeated switches go
    // round the side. It ends only at a candidate or back at the player, who must therefore be on
    // his own team's list.
    for (COURT_ACTOR* c = Actor_NextSameSide(player);; c = Actor_NextSameSide(c)) {
        if (c == nullptr) c = head;
        if (c == nullptr || c == player) return nullptr;
        if (Candidate(player, c)) return c;
    }
}

COURT_ACTOR* Ctrl_NearestFreeToBall(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return nullptr;
    VECTOR4 ball{};
    Ball_GetGameBallPosition(&ball);
    // In a dead ball the inbounder is often closest to the ball, yet he must not be given away by
    // a switch, so he is left out.
    COURT_ACTOR* inbounder = Game_GetPhase() == PHASE_DEAD_BALL ? Ctrl_GetInbounder() : nullptr;
    COURT_ACTOR* best = nullptr;
    float nearest = 0.0f;
    for (COURT_ACTOR* c = player->team->onCourt; c != nullptr; c = Actor_NextSameSide(c)) {
        if (!Candidate(player, c) || c == inbounder) continue;
        const float d = Distance(Floor(c), ball);
        if (best == nullptr || d < nearest) {
            best = c;
            nearest = d;
        }
    }
    return best;
}

COURT_ACTOR* Ctrl_BestDefenderToTake(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return nullptr;
    const VECTOR4 basket = OffenceBasket();
    COURT_ACTOR* best = nullptr;
    float bestScore = 0.0f;
    for (COURT_ACTOR* c = player->team->onCourt; c != nullptr; c = Actor_NextSameSide(c)) {
        if (!Candidate(player, c)) continue;
        const VECTOR4 at = Floor(c);
        float D = Distance(at, basket);
        // The lowest score wins, and the best place is 121.92 cm from the basket. Beyond the
        // basket's depth the distance is doubled; at 50 cm it becomes (121.92 - 50) * 1.6 = 115.1;
        // at 300 cm it is 178.1. A rating of 80 then takes off 80 * 60.96 / 99 = 49.3.
        if (std::fabs(c->motion != nullptr ? c->motion->current.position.z : 0.0f) > 1272.54f) D = 2.0f * D;
        else if (D < kBestDefenderNear) D = (kBestDefenderNear - D) * 1.6f;
        else D -= kBestDefenderNear;
        PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(c);
        // A player without a game record is scored with a middling 50, so he can still be chosen.
        const int32_t R = g == nullptr ? 50 : (OnOffence(c) ? AI_GetRating17(g) : AI_GetRating18(g));
        const float score = D - static_cast<float>(R) * kBestDefenderRatingReach / 99.0f;
        if (best == nullptr || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

COURT_ACTOR* Ctrl_PassLaneDefender(COURT_ACTOR* player)
{
    COURT_ACTOR* owner = BallOwner();
    if (owner == nullptr) return Ctrl_NearestFreeToBall(player);
    if (player == nullptr || player->team == nullptr) return nullptr;
    const VECTOR4 from = Floor(owner), basket = OffenceBasket();
    const float E = Distance(from, basket);
    // The direction from the ball's owner to the basket. If he stands exactly on it, a fixed +z
    // direction avoids a division by zero.
    const VECTOR4 dir = E > 0.0f ? VECTOR4{(basket.x - from.x) / E, 0.0f, (basket.z - from.z) / E, 0.0f} : VECTOR4{0.0f, 0.0f, 1.0f, 0.0f};
    COURT_ACTOR* best = nullptr;
    float bestScore = 0.0f;
    for (COURT_ACTOR* c = player->team->onCourt; c != nullptr; c = Actor_NextSameSide(c)) {
        if (!Candidate(player, c)) continue;
        const VECTOR4 at = Floor(c);
        float offset = 0.0f, along = 0.0f;
        if (!Geom_LaneTest(&from, &dir, &at, kLaneWidth, &offset, &along)) continue;
        // Favours whoever in the lane is nearest the owner: 200 cm along it scores 240. Past the
        // basket the plain distance to it is used instead. If nobody is in the lane the result is
        // null, and CycleSwitch turns to the best defender.
        const float score = along <= E ? along * kLaneWidth : Distance(at, basket);
        if (best == nullptr || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

namespace {

// The player the pad takes over answers it in the mode of where he stands now (with the ball, on
// the attack, on defence): a computer player's mode may date from an earlier possession.
void SwitchTo(COURT_ACTOR* p, COURT_ACTOR* t)
{
    // Set before the swap so that it moves to t with the state bits. Ctrl_SwitchPass may still
    // reach t later in its loop, and the mark keeps it from decoding a second switch for him.
    p->control->stateBits |= CONTROL_STATE_SWITCHED;
    Ctrl_SwapUserControl(p, t);
    Ctrl_AssignMode(t);
}

void SwitchToBestDefender(COURT_ACTOR* p)
{
    COURT_ACTOR* t = Ctrl_BestDefenderToTake(p);
    if (t == nullptr) return;
    SwitchTo(p, t);
    Mvs_ClearUserMove(p, 0);
    Mvs_ClearUserMove(t, 0);
}

void CycleSwitch(COURT_ACTOR* p)
{
    if (LockOf(p->control->controllerIndex) != 0) return;
    if (HasController(p)) EVT_FlightControl(p);
    const BALL_RECORD* ball = Ball_GetGameBall();
    const int32_t state = ball != nullptr ? ball->state : -1;
    COURT_ACTOR* t = nullptr;
    // The order of these cases decides: the defence at free throws simply goes round the side,
    // even if a shot is in the air. A shot then takes the best defender for either team, and only
    // after that does the side on offence matter.
    if (Game_GetFreeThrowsLeft() >= 1 && !OnOffence(p)) {
        t = Ctrl_NextFreeTeammate(p);
    } else if (state == BALL_STATE_SHOT) {
        SwitchToBestDefender(p);
        return;
    } else if (!OnOffence(p)) {
        t = Ctrl_PassLaneDefender(p);
        if (t == nullptr) {
            SwitchToBestDefender(p);
            return;
        }
    } else if (state == 0 || state == 2 || state == 4 || state == 7 || state == 8) {
        t = Ctrl_NearestFreeToBall(p);
    } else {
        t = Ctrl_NextFreeTeammate(p);
        // Steps over the inbounder in a dead ball. Seen from him, p himself may qualify when no
        // controller drives him, so a walk that comes back to p means there is nobody to switch
        // to.
        if (t != nullptr && Game_GetPhase() == PHASE_DEAD_BALL && t == Ctrl_GetInbounder()) {
            COURT_ACTOR* after = Ctrl_NextFreeTeammate(t);
            t = after != p ? after : nullptr;
        }
    }
    if (t != nullptr) SwitchTo(p, t);
}

}  // namespace

void Ctrl_DecodeSwitch(COURT_ACTOR* p, const BHV_CONTROL_OUTPUT*)
{
    if (p == nullptr || p->control == nullptr || (p->control->stateBits & CONTROL_STATE_SWITCHED) != 0 || OneOnOne()) return;
    if (Drill_IsActive() && Drill_HasFlags(kDrillNoSwitch) && (GameSettings_GetGameType() == 8 || DrillChal_IsActive())) return;
    if (GameType_Is7Sub3() || GameType_Is7Sub4Or5()) return;
    CONTROL_RECORD* r = p->control;
    const int32_t c = r->requestedMove;
    if (c >= CONTROL_COMMAND_SWITCH_FIRST && c <= CONTROL_COMMAND_SWITCH_LAST) {
        // The commands count players from 1: SWITCH_FIRST picks number 1, and SWITCH_FIRST + 2
        // picks number 3.
        COURT_ACTOR* t = TeamAI_FindPlayerById(p->team, c - (CONTROL_COMMAND_SWITCH_FIRST - 1));
        // The player who holds the ball for the inbound cannot be taken over by number; the
        // request is dropped like one for a missing, busy or user-driven player.
        const bool inboundHolder = t != nullptr && Game_GetPhase() == PHASE_DEAD_BALL && Actor_GetHeldBall(t) != nullptr;
        if (t == nullptr || t == p || !Free(t) || !Computer(t) || inboundHolder) {
            Ctrl_DropCommand(r, p);
            return;
        }
        if (HasController(p)) EVT_FlightControl(p);
        Mvs_ClearUserMove(p, 1);
        Mvs_ClearUserMove(t, 0);
        // Must come before the swap, as the state bits would carry it over to the new player.
        r->stateBits &= ~CONTROL_STATE_TEAMMATE;
        Ctrl_SwapUserControl(p, t);
        if (HasController(t) && LockOf(t->control->controllerIndex) != 0) Camera_SetUserSubject(t);
        // Every player's mode is set again, which also drops the switch command itself, so it
        // cannot be decoded twice in one frame when UpdateControls has already handled it.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Next(a)) Ctrl_AssignMode(a);
    } else if (c == CONTROL_COMMAND_CYCLE || c == CONTROL_COMMAND_CYCLE_B) {
        CycleSwitch(p);
    } else if (c == CONTROL_COMMAND_BEST_DEFENDER) {
        if (HasController(p)) EVT_FlightControl(p);
        SwitchToBestDefender(p);
    }
}

void Ctrl_SwitchPass()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Next(a))
        if (a->control != nullptr) Ctrl_DecodeSwitch(a, nullptr);
    // A loop of its own: clearing the marks during the first one would let a player who has just
    // been taken over be decoded in the same pass.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Next(a))
        if (a->control != nullptr) a->control->stateBits &= ~CONTROL_STATE_SWITCHED;
}

void Ctrl_RunCommandEffects()
{
    const GAME_STATE* g = Game_GetState();
    COURT_ACTOR* owner = BallOwner();
    const int32_t phase = Game_GetPhase();
    for (COURT_ACTOR* a = g->offence != nullptr ? g->offence->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
        CONTROL_RECORD* r = a->control;
        if (r == nullptr) continue;
        const int32_t c = r->requestedMove;
        if (c == CONTROL_COMMAND_INBOUND_PASS) {
            // The one who gives this command is a teammate without the ball; the request and its
            // argument are passed on to whoever owns it.
            if (phase == PHASE_DEAD_BALL && Actor_GetHeldBall(a) == nullptr && Game_IsInboundThrown() && owner != nullptr)
                Bhv_Request(owner, r->commandArgument);
        } else if (c == CONTROL_COMMAND_ISOLATION) {
            EVT_IsolationStart(a);
        } else if (c == CONTROL_COMMAND_CALL_PASS || c == CONTROL_COMMAND_CALL_LOB) {
            if (phase == PHASE_DEAD_BALL && !Game_IsInboundThrown()) {
                Ctrl_DropCommand(r, a);
                continue;
            }
            if (owner == nullptr || owner == a) continue;
            const int32_t kind = c == CONTROL_COMMAND_CALL_LOB ? 8 : 1;
            // Only a computer owner obeys the call; a user with the ball is not made to pass. If
            // Mvs_RequestPass returns 0, the behaviour code starts the pass instead.
            if (Computer(owner) && Mvs_RequestPass(owner, a, kind) == 0) {
                if (kind == 8) Bhv_StartLobPass(owner, a);
                else Bhv_StartPass(owner, a, 0);
            }
            if (HasController(a) && r->flags == 0 &&
                (LockOf(r->controllerIndex) != 0 || PadUser_GetIconPending(r->controllerIndex) != 0))
                Mvs_SetTimedFlag(a->moveState, kCallGestureTime);  // he waves for it
        } else if (c == CONTROL_COMMAND_ACT_NOW) {
            // The owner acts on his own command only if his team option flag is set. Without it he
            // must be a computer player and the command must come from a teammate.
            if (phase == PHASE_LIVE && owner != nullptr && owner->control != nullptr &&
                ((owner->control->flags & CONTROL_FLAG_TEAM_OPTION) != 0 || (Computer(owner) && owner != a)))
                Bhv_ActNow(owner);
        } else if (c >= CONTROL_COMMAND_SCREEN_FIRST && c < CONTROL_COMMAND_SCREEN_FIRST + 3) {
            // Indexed by the offset from the first screen command; the second and third map to
            // kinds 3 and 2, so the kinds do not follow the order of the commands.
            static const int32_t kScreenKinds[3] = {1, 3, 2};
            if (a == owner) Spacing_OnCommand(c - 13, kScreenKinds[c - CONTROL_COMMAND_SCREEN_FIRST], owner);
        }
    }
    for (COURT_ACTOR* a = g->defence != nullptr ? g->defence->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
        CONTROL_RECORD* r = a->control;
        if (r == nullptr) continue;
        if (r->requestedMove == CONTROL_COMMAND_FOUL) {
            Defense_StartFouling(g->defence, nullptr);
            EVT_ShowCallBanner(g->defence, kFoulBanner, 0);
        } else if (r->requestedMove == CONTROL_COMMAND_DOUBLE_TEAM) {
            const BALL_RECORD* ball = Ball_GetGameBall();
            if ((ball != nullptr && ball->state == BALL_STATE_KNOCKED) || Mvs_IsShotUnderWay()) continue;
            // The same command works as a toggle. Ending a double team also sends the doubler and
            // the defender matched to the ball holder back to their normal defence.
            if (DoubleTeam_IsActive()) {
                DoubleTeam_SetRequest(0);
                Intent_ClearKindAll(INTENT_SHADOW);
                if (COURT_ACTOR* doubler = DoubleTeam_GetDoubler()) Bhv_ResetDefence(doubler);
                if (COURT_ACTOR* holder = Ball_GetHolderPlayer())
                    if (COURT_ACTOR* matched = Defense_FindMatchedPlayer(holder)) Bhv_ResetDefence(matched);
            } else {
                VECTOR4 at{};
                Ball_GetGameBallPosition(&at);
                COURT_ACTOR* holder = Ball_GetHolderPlayer();
                // A double team starts only from a defender whose own man has the ball or who
                // stands within 213.36 cm of it; from farther off the command has no effect.
                if ((holder != nullptr && Defense_GetMatchup(a) == holder) || Distance(Floor(a), at) <= kDoubleTeamReach)
                    DoubleTeam_SetRequest(1);
            }
        }
    }
}

void Ctrl_DropPlay()
{
    TEAM_AI_RECORD* offence = Game_GetState()->offence;
    TEAM_CONTROL_RECORD* r = offence != nullptr ? offence->control : nullptr;
    // Acts only while the team's control is in mode 5 or 6; in other modes the record stays
    // untouched, words included.
    if (r == nullptr || (r->mode != 5 && r->mode != 6)) return;
    r->mode = 0;
    r->words[1] = 0;
    r->words[3] = 0;
}

void Mvs_ClearUserMove(COURT_ACTOR* actor, int32_t keep)
{
    if (actor == nullptr) return;
    // The reissue flag goes whatever keep says; keep only saves the stick gesture. The gesture
    // does not depend on the control record, so it is reset even for an actor without one.
    if (actor->control != nullptr) actor->control->flags &= ~static_cast<uint32_t>(CONTROL_FLAG_REISSUE);
    if (keep != 0) return;
    if (STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(actor)) *g = STICK_GESTURE_STATE{};
}
