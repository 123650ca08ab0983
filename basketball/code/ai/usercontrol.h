// User control: every court actor's control record, the binding of the users' controller slots to
// on-court players (with the player locks of the controller assignments), the per-frame control
// update with its command expiry, the commands that act on other players, the keeping of users on
// the court during dead-ball set-ups, and the hand-over of user control by the switching rules.
#pragma once

#include <cstdint>

#include "common/code/animation/control.h"

struct BHV_CONTROL_OUTPUT;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    CONTROL_RECORDS = 86,
    CONTROL_SLOTS = 14,  // controller slots 0-13
    CONTROL_LOCKS = 5,   // player locks 1-5 name the position ids 1-5
};

enum : int32_t {
    CONTROL_MODE_NONE = 0,  // given again by the next control update
    CONTROL_MODE_OFFENCE = 1,
    CONTROL_MODE_BALL = 2,
    CONTROL_MODE_DEFENCE = 3,
    CONTROL_MODE_BALL_JUMP = 5,  // holding the ball in a jump ball
};

// The record's flags word.
enum : uint32_t {
    CONTROL_FLAG_HOLD_STILL = 0x2,  // a dead ball's set-up holds him; cleared in live play
    CONTROL_FLAG_FETCH_BALL = 0x1000,
    CONTROL_FLAG_WALK_BALL = 0x2000,
    CONTROL_FLAG_CAMERA_HOLD = 0x10000,
    CONTROL_FLAG_TEAM_OPTION = 0x20000,
    CONTROL_FLAG_REISSUE = 0x100000,
    CONTROL_FLAGS_NO_HOLD = 0x40 | 0x80 | 0x100000,  // the flags that hold no input
};

// State bits.
enum : uint32_t {
    CONTROL_STATE_PAD = 0xF80,  // the pad's own; they survive an input hold
    CONTROL_STATE_TEAMMATE = 0x100,
    CONTROL_STATE_TEAM = 0x800,
    CONTROL_STATE_SWITCHED = 0x100000,  // control came here by a switch this frame
    CONTROL_STATE_LOOSE_BALL = 0x400000,
    CONTROL_STATE_BALL_FREE = 0x800000,
    CONTROL_STATE_PLAY = 0x1000000,
    CONTROL_STATE_BOUNDARY_INNER = 0x2000000,
    CONTROL_STATE_BOUNDARY_OUTER = 0x4000000,
};

// The cancel mask's bits, applied in this order.
enum : uint32_t {
    CONTROL_CANCEL_NOT_PASS = 0x08,
    CONTROL_CANCEL_PASS = 0x02,
    CONTROL_CANCEL_LATE_PASS = 0x80,
    CONTROL_CANCEL_100 = 0x40,
    CONTROL_CANCEL_96 = 0x100,
    CONTROL_CANCEL_NOT_SHOT = 0x10,
    CONTROL_CANCEL_SHOT = 0x01,
    CONTROL_CANCEL_20 = 0x200,
    CONTROL_CANCEL_41 = 0x400,
    CONTROL_CANCEL_102 = 0x800,
    CONTROL_CANCEL_MOTION = 0x04,
    CONTROL_CANCEL_SWITCH = 0x20,
};

// Commands the control code acts on.
enum : int32_t {
    CONTROL_COMMAND_INBOUND_PASS = 13,
    CONTROL_COMMAND_ISOLATION = 40,
    CONTROL_COMMAND_CALL_PASS = 84,
    CONTROL_COMMAND_ACT_NOW = 86,
    CONTROL_COMMAND_CALL_LOB = 87,
    CONTROL_COMMAND_SCREEN_FIRST = 88,  // 88-90 the screens of kinds 1, 3 and 2
    CONTROL_COMMAND_SWITCH_FIRST = 91,  // 91-95 to position ids 1-5
    CONTROL_COMMAND_SWITCH_LAST = 95,
    CONTROL_COMMAND_CYCLE = 103,
    CONTROL_COMMAND_BEST_DEFENDER = 104,
    CONTROL_COMMAND_CYCLE_B = 105,
    CONTROL_COMMAND_FOUL = 109,
    CONTROL_COMMAND_DOUBLE_TEAM = 110,
};

// ---- Records and gameplay hooks ----
void Ctrl_Init();
void Ctrl_Shutdown();
// The start-of-play reset: every bound record's pending command is cleared; the count cleared.
int32_t Ctrl_ResetForPlay();
void Ctrl_UpdateEarly();
void Ctrl_UpdateLate();
CONTROL_RECORD* Ctrl_GetRecord(int32_t index);  // the pool's records, null past the bound ones

// ---- Mode and input ----
void Ctrl_ClearCommand(CONTROL_RECORD* record);  // the default clear-command function
// The offence's two-player play is dropped: its team control record leaves the play modes and
// forgets the play's kind.
void Ctrl_DropPlay();
// Drops the pending command: 0 into it, the hook told with 0.
void Ctrl_DropCommand(CONTROL_RECORD* record, COURT_ACTOR* actor);
void Ctrl_SetInputMode(CONTROL_RECORD* record, int32_t mode);
void Ctrl_AssignMode(COURT_ACTOR* actor);
void Ctrl_SetStick(CONTROL_RECORD* record, int32_t angle, float magnitude);
void Ctrl_ClearTeamStateBit(TEAM_AI_RECORD* team);
int32_t Ctrl_HasInputOverride(const CONTROL_RECORD* record);
void Ctrl_ClearSavedInput(BHV_CONTROL_OUTPUT* saved);
void Ctrl_RestoreInput(CONTROL_RECORD* record, const BHV_CONTROL_OUTPUT* saved);
int32_t Ctrl_IsGroupPCommand(int32_t command);
int32_t Ctrl_IsGroupSCommand(int32_t command);
int32_t Ctrl_IsGroupMCommand(int32_t command);
int32_t Ctrl_IsPassPickCommand(int32_t command);
int32_t Ctrl_IsCommand5To7Or16(int32_t command);
int32_t Ctrl_IsCommand6(int32_t command);
int32_t Ctrl_IsCommand19(int32_t command);
void Ctrl_ExpireCommand(COURT_ACTOR* actor);
// Command 103 from a locked controller, or one with an icon selection pending, becomes 84.
void Ctrl_ApplyCycleRule(COURT_ACTOR* actor);
void Ctrl_ApplyStickRules(COURT_ACTOR* actor);
void Ctrl_ApplyBoundaryRule(COURT_ACTOR* actor);
// The stick in use of a ball handler in stopped play (the inbounder ready with the ball), held to
// the inbounder's stick rule.
void Ctrl_FilterStoppedStick(COURT_ACTOR* actor);

// ---- Binding ----
void Ctrl_AssignController(COURT_ACTOR* actor, int32_t slot);
void Ctrl_BindControllers(int32_t lockedOnly);
void Ctrl_BindAll();
void Ctrl_RevalidateBindings();

// ---- Queries ----
int32_t Ctrl_IsUserControlled(const CONTROL_RECORD* record);
COURT_ACTOR* Ctrl_GetFirstUserPlayer();
// The player the player-lock cameras follow: the first on-court player of the home side, else of
// the away side, whose controller locks him; the lock is on while there is one.
COURT_ACTOR* PlayerLock_GetPlayer();
int32_t PlayerLock_IsActive();
COURT_ACTOR* Ctrl_GetNextUserPlayer(COURT_ACTOR* actor);
COURT_ACTOR* Ctrl_FindPlayerByController(int32_t slot);
// The player a person drives on the side (the side's first on-court player with a controller),
// null while the computer plays all of it.
COURT_ACTOR* Ctrl_GetControlledPlayer(const TEAM_AI_RECORD* side);
// A computer player who shows the user's prompts: the teammate a user picked on his side's
// coaching clipboard, while that side's prompt is shown.
int32_t Control_IsPromptPlayer(const COURT_ACTOR* actor);
// The player a restart hands to the control code (the primary of the calls that do not name the
// holder); null from the gameplay init until a restart names one.
COURT_ACTOR* Ctrl_GetCurrentPlayer();
void Ctrl_SetCurrentPlayer(COURT_ACTOR* actor);
// The record's own reset: its clear-command function drops the pending command.
void Control_ResetRecord(COURT_ACTOR* actor);
// A shot left the hands of a player: counted when a person drove him.
void Ctrl_OnShotReleased(const COURT_ACTOR* shooter);
// The shots the users' players released since the game's control records were bound.
int32_t Ctrl_GetUserShotCount();

// ---- Hand-over ----
// The side now on offence takes control: every on-court player's mode is given again from the
// sides as they stand (ball, offence or defence), his pending command dropped.
void Control_HandToOffence();
// A side's restart as the game state prepares it (after a basket, a last free throw or an injury
// stoppage): no official takes the ball, the side's inbounder is marked to fetch it himself.
void Control_PrepareRestart(TEAM_AI_RECORD* side, int32_t flag);
// Whether the dead ball's restart was prepared that way. It holds through the dead ball and any
// stoppage in it, and is spent when play goes live or a new restart is set for something else.
int32_t Control_IsRestartPrepared();
void Control_ClearRestartPrepared();
void Ctrl_SwapUserControl(COURT_ACTOR* a, COURT_ACTOR* b);
void Ctrl_SwitchOnMatchup(COURT_ACTOR* attacker);
int32_t Ctrl_CanTakeMatchup(COURT_ACTOR* user, COURT_ACTOR* defender);
void Ctrl_DecodeSwitch(COURT_ACTOR* actor, const BHV_CONTROL_OUTPUT* saved);
void Ctrl_SwitchPass();
void Ctrl_RunCommandEffects();
COURT_ACTOR* Ctrl_NextFreeTeammate(COURT_ACTOR* player);
COURT_ACTOR* Ctrl_NearestFreeToBall(COURT_ACTOR* player);
COURT_ACTOR* Ctrl_BestDefenderToTake(COURT_ACTOR* player);
COURT_ACTOR* Ctrl_PassLaneDefender(COURT_ACTOR* player);
// The user-move state of a player cleared: the re-issue flag of his control record, and with
// keep 0 also the dribble move his stick was choosing.
void Mvs_ClearUserMove(COURT_ACTOR* actor, int32_t keep);
