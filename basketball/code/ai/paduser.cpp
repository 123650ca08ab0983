/*
 * Ties controllers to the players on court and turns their input into control record fields.
 * PadInput_Update refreshes the pads, matches users to the actors whose control records name them,
 * then reinstalls the maps of a controller whose layout setting changed. PadUser_Update runs one
 * controller's gestures; a gesture raises its command through PadUser_RequestCommand, which finds
 * the user by the dispatch controller, and the result is copied to the player's record with speed
 * and heading. State sits in one module object that PadInput_InitModule must set up first. The
 * prompt queries turn an action into its button's icon, glyph or hash.
 */
#include "basketball/code/ai/paduser.h"

#include <cstring>
#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gesture.h"
#include "basketball/code/ai/pad.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"

namespace {

struct PADUSER_MODULE {
    PAD_STATE pads[PADUSER_CONTROLLERS];
    PAD_USER users[PADUSER_CONTROLLERS];
    PROMPT_STATE prompt;
};
PADUSER_MODULE g_module;

constexpr float kMoveStick = 0.25f;
// Taken off the time since the stamp, so a press made at the very moment of the stamp does not
// count as a later one.
constexpr float kStampSlack = 0.01f;

bool Valid(int32_t c) { return c >= 0 && c < PADUSER_CONTROLLERS; }

// The user whose gestures are being dispatched. Outside a dispatch the index is -1, which
// PadUser_Get turns into null, so requests raised then are dropped.
PAD_USER* Current() { return PadUser_Get(g_module.prompt.dispatchController); }

// A layout outside 0-3 comes from bad save data: it is layout 0.
int32_t LayoutOf(int32_t controller)
{
    // The settings are asked only for a controller in range; another one gets layout 0. The result
    // indexes the layout tables, so both of its ends are checked.
    const int32_t layout = Valid(controller) ? GameSettings_GetControllerOptionA(controller) : 0;
    return layout >= 0 && layout < PAD_LAYOUTS ? layout : 0;
}

// Writes the rows without clearing the old maps: callers run Pad_ClearMaps first and pass a layout
// that came from LayoutOf.
void InstallRows(int32_t controller, int32_t layout)
{
    Pad_SetButtonMap(controller, PAD_BUTTON_LAYOUTS[layout]);
    Pad_SetStickMap(controller, PAD_STICK_LAYOUTS[layout]);
}

// Finds the actor by comparing record addresses over the whole actor list; null when no actor
// holds this record.
COURT_ACTOR* OwnerOf(const CONTROL_RECORD* record)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->control == record) return a;
    return nullptr;
}

// Runs the controller's gestures once with the fifth and sixth arguments of the dispatch at 1 and
// 0, where PadUser_Update passes 0 and the restart request. The dispatch controller is saved and
// put back, so a call from inside another controller's dispatch does not lose that one's index.
void ExitContexts(int32_t controller)
{
    const int32_t saved = g_module.prompt.dispatchController;
    g_module.prompt.dispatchController = controller;
    Gesture_Dispatch(Gesture_GetRegistry(), controller, g_module.prompt.dt, 1, 0);
    g_module.prompt.dispatchController = saved;
}

struct GLYPH {
    const char16_t* token;
    const char* name;
    int32_t icon;
};
// Button bits 8 to 15.
constexpr GLYPH kGlyphs[8] = {
    {u"|LSHOULDER|", "LSHOULDER", 4}, {u"|RSHOULDER|", "RSHOULDER", 5}, {u"|LTRIGGER|", "LTRIGGER", 6},
    {u"|RTRIGGER|", "RTRIGGER", 7},   {u"|FACE1|", "FACE1", 0},         {u"|FACE2|", "FACE2", 1},
    {u"|FACE3|", "FACE3", 2},         {u"|FACE4|", "FACE4", 3},
};
// The table is indexed by distance from PAD_LSHOULDER, so its rows must stay in the order of the
// button bits. Bit 12 gives row 4, FACE1; a bit outside the range gives null.
const GLYPH* GlyphOf(int32_t bit) { return bit >= PAD_LSHOULDER && bit <= PAD_FACE4 ? &kGlyphs[bit - PAD_LSHOULDER] : nullptr; }

}  // namespace

// ---- Module entry points ----

void PadInput_InitModule()
{
    // The pad state array is set before the loop below, because PadUser_Init already installs
    // sticks and maps for each controller.
    Pad_SetStateArray(g_module.pads);
    Gesture_InitRegistry(Gesture_GetRegistry());
    Gesture_ClearPools();
    std::memset(static_cast<void*>(&g_module.prompt), 0, sizeof(g_module.prompt));
    // Zero is a real controller, so the zeroed indices must become -1. A dispatch index left at 0
    // would let a request made outside a dispatch land on controller 0.
    for (SIDE_PROMPT& s : g_module.prompt.sides) s.controller = -1;
    for (TIMED_MODE& m : g_module.prompt.modes) m.controller = -1;
    g_module.prompt.dispatchController = -1;
    g_module.prompt.copyController = -1;
    for (int32_t c = 0; c < PADUSER_CONTROLLERS; ++c) PadUser_Init(c);
}

void PadInput_Update(float dt)
{
    Pad_UpdateAll(dt);
    // Stored before the players are synced, since ExitContexts passes this step to the gestures it
    // dispatches.
    g_module.prompt.dt = dt;
    PadUser_SyncPlayers();
    // The setting is polled, so a change made in a menu takes effect at the next update. An
    // unchanged layout is skipped and its maps are left alone.
    for (int32_t c = 0; c < PADUSER_CONTROLLERS; ++c) {
        const int32_t layout = LayoutOf(c);
        if (layout == g_module.users[c].layout) continue;
        Pad_ClearMaps(c);
        g_module.users[c].layout = layout;
        InstallRows(c, layout);
    }
}

// Collects the actor that each controller's record names now and compares it with the player
// stored for that user. Should two actors name the same controller, the later one in the list
// wins.
void PadUser_SyncPlayers()
{
    COURT_ACTOR* found[PADUSER_CONTROLLERS] = {};
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // A record naming a controller outside 0-13 drives nobody.
        if (a->control != nullptr && Valid(a->control->controllerIndex)) found[a->control->controllerIndex] = a;
    }
    GESTURE_REGISTRY* registry = Gesture_GetRegistry();
    for (int32_t c = 0; c < PADUSER_CONTROLLERS; ++c) {
        PAD_USER* u = &g_module.users[c];
        if (found[c] == u->player) {
            // A controller left without gestures when the pools were full gets them once they hold.
            if (u->player != nullptr && registry->heads[c] == nullptr) PadUser_BuildGestures(c);
            continue;
        }
        // With no player left the gestures are freed. A switch from one player to another keeps
        // the groups and only exits their contexts. A first player gets new groups.
        if (found[c] == nullptr) PadUser_FreeGestures(c);
        else if (u->player != nullptr) ExitContexts(c);
        else PadUser_BuildGestures(c);
        // Stored after the calls above, so during ExitContexts the user still points at the player
        // he is leaving.
        u->player = found[c];
    }
}

// ---- Per controller ----

void PadUser_Init(int32_t controller)
{
    if (!Valid(controller)) return;
    Pad_SetVirtualSticks(controller, 1, &PAD_DIRECTION_STICK);
    // Must come before the layout is installed: the clear would otherwise wipe the layout number
    // that PadUser_InstallLayout stores.
    std::memset(static_cast<void*>(&g_module.users[controller]), 0, sizeof(PAD_USER));
    PadUser_InstallLayout(controller);
}

// Reinstalls the maps even when the layout is unchanged, unlike the check in PadInput_Update.
void PadUser_InstallLayout(int32_t controller)
{
    if (!Valid(controller)) return;
    Pad_ClearMaps(controller);
    g_module.users[controller].layout = LayoutOf(controller);
    InstallRows(controller, g_module.users[controller].layout);
}

void PadUser_Update(int32_t controller)
{
    PAD_USER* u = PadUser_Get(controller);
    if (u == nullptr) return;
    // Last frame's requests go before the dispatch. A command left standing would make
    // PadUser_RequestCommandArg refuse the new one.
    u->command = 0;
    u->argument = 0;
    u->handled = 0;
    const int32_t restart = u->restart;
    g_module.prompt.dispatchController = controller;
    Gesture_Dispatch(Gesture_GetRegistry(), controller, g_module.prompt.dt, 0, restart);
    u->restart = 0;
    // The copy runs while the dispatch controller is still set, and after the gestures, so it
    // carries the command they raised in this same update.
    PadUser_CopyToControl(controller);
    g_module.prompt.dispatchController = -1;
}

// Does nothing without a player and his control record. With a command of 0 the requested move and
// its argument keep their values, but speed and heading are written at each call.
void PadUser_CopyToControl(int32_t controller)
{
    PAD_USER* u = PadUser_Get(controller);
    if (u == nullptr || u->player == nullptr || u->player->control == nullptr) return;
    g_module.prompt.copyController = controller;
    CONTROL_RECORD* c = u->player->control;
    if (u->command != 0) {
        // The argument is stored before the callback runs, so that the callback reads this
        // command's argument and not the previous one's.
        c->requestedMove = u->command;
        c->commandArgument = u->argument;
        if (c->notify != nullptr) c->notify(u->player, u->command);
    }
    float m = 0.0f;
    if (Pad_IsActionStickUnbound(controller, 0) == 0) {
        m = Pad_GetActionStickMagnitude(controller, 0);
        // Below 0.25 the speed is 0 and the stored angle stays, so a released stick keeps the last
        // direction pushed instead of snapping to angle 0.
        if (m < kMoveStick) m = 0.0f;
        if (m > 0.0f) u->movementAngle = Pad_GetActionStickAngle(controller, 0);
    }
    c->desiredSpeed = m;
    // The stick angle is relative to the camera, so the camera angle is added. The cast wraps the
    // sum to one turn of 65536: 60000 + 10000 = 70000 becomes 4464.
    c->desiredHeading = static_cast<uint16_t>(u->movementAngle +
                                              static_cast<int32_t>(InputSync_GetCameraAngle(controller, INPUT_LAYER_APPLIED)));
    g_module.prompt.copyController = -1;
}

// Hands over the users' player pointers between the two records' owners. The records'
// controllerIndex is not changed here, and PadUser_SyncPlayers follows those indices at its next
// run. Equal indices, two records at -1 included, mean there is nothing to hand over.
void PadUser_TransferControl(CONTROL_RECORD* from, CONTROL_RECORD* to)
{
    if (from == nullptr || to == nullptr || from->controllerIndex == to->controllerIndex) return;
    COURT_ACTOR* f = OwnerOf(from);
    COURT_ACTOR* t = OwnerOf(to);
    // A record at -1 has no controller, so its owner takes over the other side's. With from at -1
    // and to at 3, user 3 now drives the owner of from, and requests raised for the old player are
    // cleared.
    if (from->controllerIndex == -1) {
        if (!Valid(to->controllerIndex)) return;
        PadUser_Clear(to->controllerIndex);
        g_module.users[to->controllerIndex].player = f;
    } else if (to->controllerIndex == -1) {
        if (!Valid(from->controllerIndex)) return;
        PadUser_Clear(from->controllerIndex);
        g_module.users[from->controllerIndex].player = t;
    } else {
        // Both have controllers, so they swap: with from at 2 and to at 5, user 2 gets the owner
        // of to and user 5 the owner of from.
        if (Valid(from->controllerIndex)) g_module.users[from->controllerIndex].player = t;
        if (Valid(to->controllerIndex)) g_module.users[to->controllerIndex].player = f;
    }
}

void PadUser_RequestCommand(int32_t command) { PadUser_RequestCommandArg(command, 0); }

void PadUser_RequestCommandArg(int32_t command, int32_t argument)
{
    PAD_USER* u = Current();
    // The first command of a frame wins; a later one is dropped together with its argument.
    if (u == nullptr || u->command != 0) return;
    u->command = command;
    u->argument = argument;
}

PAD_USER* PadUser_Get(int32_t controller) { return Valid(controller) ? &g_module.users[controller] : nullptr; }

COURT_ACTOR* PadUser_GetPlayer(int32_t controller)
{
    const PAD_USER* u = PadUser_Get(controller);
    return u != nullptr ? u->player : nullptr;
}

int32_t PadUser_GetControlMode(int32_t controller)
{
    const COURT_ACTOR* p = PadUser_GetPlayer(controller);
    return p != nullptr && p->control != nullptr ? p->control->mode : 0;
}

int32_t PadUser_GetIconPending(int32_t controller)
{
    const PAD_USER* u = PadUser_Get(controller);
    return u != nullptr ? u->iconPending : 0;
}

void PadUser_RequestRestart(int32_t controller)
{
    if (PAD_USER* u = PadUser_Get(controller)) u->restart = 1;
}

void PadUser_SetPressStamp(int32_t controller, float gameTime)
{
    if (PAD_USER* u = PadUser_Get(controller)) u->pressStamp = gameTime;
}

// Tells whether action 6 or 7 is held and went down after the stamp. With the stamp at 10.0 and
// the time at 10.5 the limit is 0.49: a press 0.3 old counts, one 0.6 old does not. A button
// already let go does not count.
int32_t PadUser_WasPressedSinceStamp(int32_t controller)
{
    const PAD_USER* u = PadUser_Get(controller);
    if (u == nullptr) return 0;
    const float since = Gameplay_GetTime() - u->pressStamp - kStampSlack;
    for (int32_t action : {6, 7})
        if (Pad_IsActionHeld(controller, action) != 0 && Pad_GetActionTimeSincePress(controller, action) < since) return 1;
    return 0;
}

void PadUser_SetMenuUsed(int32_t controller)
{
    if (PAD_USER* u = PadUser_Get(controller)) u->handled = 1;
}

int32_t PadUser_IsMenuUsed(int32_t controller)
{
    const PAD_USER* u = PadUser_Get(controller);
    return u != nullptr ? u->handled : 0;
}

// Drops just the frame's requests; PadUser_Clear also resets the mirrored button bits and the
// movement angle. Both keep the player, the layout, the press stamp and a pending restart.
void PadUser_ClearRequests(int32_t controller)
{
    if (PAD_USER* u = PadUser_Get(controller)) {
        u->command = 0;
        u->argument = 0;
        u->handled = 0;
    }
}

void PadUser_Clear(int32_t controller)
{
    if (PAD_USER* u = PadUser_Get(controller)) {
        u->requestBits = 0;
        u->command = 0;
        u->argument = 0;
        u->movementAngle = 0;
        u->handled = 0;
    }
}

float PadUser_GetDt() { return g_module.prompt.dt; }
// Holds until the next PadInput_Update, which stores its own step.
void PadUser_SetDt(float dt) { g_module.prompt.dt = dt; }
int32_t PadUser_GetDispatchController() { return g_module.prompt.dispatchController; }
int32_t PadUser_GetCopyController() { return g_module.prompt.copyController; }

void PadUser_FreeGestures(int32_t controller)
{
    Gesture_FreeGroups(Gesture_GetRegistry(), controller, PadUser_FreeGroup, PadUser_FreeGesture);
}

int32_t Prompt_FindPlayerSlot(COURT_ACTOR* player)
{
    // Users without a player store null, so a search for null would match the first free
    // controller.
    if (player == nullptr) return -1;
    for (int32_t c = 0; c < PADUSER_CONTROLLERS; ++c)
        if (g_module.users[c].player == player) return c;
    return -1;
}

void Prompt_FlushPadPresses(int32_t controller)
{
    if (controller != -1) Pad_SuppressPresses(controller);
}

// ---- Prompts ----

void Prompt_SetSidePrompt(int32_t away, int32_t controller, float time)
{
    SIDE_PROMPT* s = &g_module.prompt.sides[away != 0 ? 1 : 0];
    s->controller = controller;
    s->timeLeft = time;
    s->shown = 1;
}

void Prompt_TickSide(SIDE_PROMPT* side, float dt)
{
    if (side == nullptr) return;
    side->timeLeft -= dt;
    if (side->timeLeft <= 0.0f) side->shown = 0;
}

void Prompt_ClearSide(SIDE_PROMPT* side)
{
    if (side == nullptr) return;
    side->shown = 0;
    side->timeLeft = 0.0f;
}

PROMPT_STATE* Prompt_Get() { return &g_module.prompt; }

// Looks at the home prompt first and returns the first side that passes. The prompt's user must
// hold the ball and be a teammate of the selected player, not that player himself. The outputs may
// be null and are written only when a pair is found.
int32_t Pass_GetAlternatePair(COURT_ACTOR** holder, COURT_ACTOR** receiver)
{
    for (const SIDE_PROMPT& s : g_module.prompt.sides) {
        if (!s.shown || !(s.timeLeft > 0.0f) || s.selected == nullptr) continue;
        COURT_ACTOR* h = PadUser_GetPlayer(s.controller);
        if (h == nullptr || h == s.selected || h->team == nullptr || h->team != s.selected->team || Actor_GetHeldBall(h) == nullptr)
            continue;
        if (holder != nullptr) *holder = h;
        if (receiver != nullptr) *receiver = s.selected;
        return 1;
    }
    return 0;
}

int32_t Prompt_ButtonIcon(int32_t bit)
{
    const GLYPH* g = GlyphOf(bit);
    return g != nullptr ? g->icon : -1;
}

const char16_t* Prompt_ButtonGlyph(int32_t bit)
{
    const GLYPH* g = GlyphOf(bit);
    return g != nullptr ? g->token : u"";
}

NAME_HASH Prompt_ButtonNameHash(int32_t bit)
{
    const GLYPH* g = GlyphOf(bit);
    return g != nullptr ? Hash_Narrow(g->name) : 0;
}

NAME_HASH Prompt_StickNameHash(int32_t stick)
{
    return stick == 0 ? 0x57745247u : stick == 1 ? 0xCF90D404u : 0u;
}

// The action is first resolved to the button bound to it for this controller, so the icon follows
// the bindings; a button without an icon gives -1.
int32_t Prompt_ActionIcon(int32_t controller, int32_t action) { return Prompt_ButtonIcon(Pad_GetActionButton(controller, action)); }
const char16_t* Prompt_ActionGlyph(int32_t controller, int32_t action)
{
    return Prompt_ButtonGlyph(Pad_GetActionButton(controller, action));
}
NAME_HASH Prompt_ActionNameHash(int32_t controller, int32_t action)
{
    return Prompt_ButtonNameHash(Pad_GetActionButton(controller, action));
}
NAME_HASH Prompt_ActionStickNameHash(int32_t controller, int32_t stickAction)
{
    return Prompt_StickNameHash(Pad_GetActionStick(controller, stickAction));
}

int32_t Prompt_TeammateIcon(int32_t controller, int32_t icon)
{
    // Icons 1 to 4 map to actions 38 to 41, so icon 3 asks for action 40. Any other value, 0
    // included, asks for action 42.
    return Prompt_ActionIcon(controller, icon >= 1 && icon <= 4 ? 37 + icon : 42);
}

// ---- Control record bits ----

void Ctrl_SetIconTarget(CONTROL_RECORD* record)
{
    if (record != nullptr) record->stateBits |= CONTROL_STATE_ICON_TARGET;
}
void Ctrl_ClearIconTarget(CONTROL_RECORD* record)
{
    if (record != nullptr) record->stateBits &= ~CONTROL_STATE_ICON_TARGET;
}
void Ctrl_SetPlayMode(CONTROL_RECORD* record)
{
    if (record != nullptr) record->stateBits |= CONTROL_STATE_PLAY_MODE;
}
// Shifting the bit down before masking gives exactly 0 or 1, as do the two readers below.
int32_t Ctrl_GetBit11(const CONTROL_RECORD* record) { return record != nullptr ? (record->stateBits >> 11) & 1 : 0; }
int32_t Ctrl_GetBit22(const CONTROL_RECORD* record) { return record != nullptr ? (record->stateBits >> 22) & 1 : 0; }
int32_t Ctrl_GetBit23(const CONTROL_RECORD* record) { return record != nullptr ? (record->stateBits >> 23) & 1 : 0; }
int32_t Move_IsDribbleUsedAndLocked(const MOVE_STATE* move)
{
    return move != nullptr && (move->moveFlags & 0x10u) != 0 && (move->moveFlags & 0x10000000u) != 0 ? 1 : 0;
}

// ---- Small pad predicates ----

int32_t Pad_IsFace2Pressed(int32_t controller) { return Pad_WasPressed(controller, PAD_FACE2); }
int32_t Pad_IsFace3Pressed(int32_t controller) { return Pad_WasPressed(controller, PAD_FACE3); }
int32_t Pad_IsRightStickPushed(int32_t controller) { return Pad_GetStickMagnitude(controller, 1) > 0.5f ? 1 : 0; }

// Action 13, 9 or 10 is enough alone, while 0 and 1 must be held together. Failing that, stick
// action 3 decides.
int32_t Pad_IsModifierInput(int32_t controller)
{
    if (Pad_IsActionHeld(controller, 13) || Pad_IsActionHeld(controller, 9) || Pad_IsActionHeld(controller, 10)) return 1;
    if (Pad_IsActionHeld(controller, 0) && Pad_IsActionHeld(controller, 1)) return 1;
    // A movement stick pushed past 0.9 rules out the stick test, so 0.95 there gives 0 even with
    // stick action 3 fully pushed. An unbound stick is turned away before its magnitude is read.
    if (Pad_GetActionStickMagnitude(controller, 0) > 0.9f || Pad_IsActionStickUnbound(controller, 3)) return 0;
    return Pad_GetActionStickMagnitude(controller, 3) >= 0.9f ? 1 : 0;
}
