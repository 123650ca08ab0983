/*
 * Keeps the pad slot that owns the pause and answers questions about it: its side, its team and
 * whether that side may call a timeout. Pause_Begin stops the game, switches to menu keys, records
 * the owner, installs the input filter and takes an overlay hold; Pause_End undoes this, so the
 * two must be paired. The filter reads the owner on each call. The key-kind query and the restart
 * reset at the end do not depend on the owner.
 */
#include "hpl/code/menus/pauseservices.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/shell/padwatch.h"
#include "common/code/overlay2/overlayscene.h"

#include "basketball/code/ai/teamai.h"
#include "basketball/code/referees.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/game/game.h"
#include "common/code/shell/padconfig.h"
#include "common/code/shell/profile.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/ai/gameplayer.h"
#include "hpl/code/menus/streetpicks.h"
#include "platform/controller.h"

namespace {

// Pause_End leaves this alone, so the side and team queries keep answering for the last owner.
int32_t g_pad;

int32_t OwnerSide() { return GameSettings_GetControllerSide(g_pad); }

}  // namespace

void Pause_Reset() { g_pad = 0; }

void Pause_SetPad(int32_t slot)
{
    if (slot < 0 || slot >= PAUSE_PAD_SLOTS) return;
    g_pad = slot;
    // The watch takes one bit per slot: slot 3 gives 8. Online, the required set is left as it is.
    if (!InputSync_IsOnline()) PadWatch_SetRequired(1u << slot);
}

int32_t Pause_GetPad() { return g_pad; }

int32_t PauseMenu_SideCanCallTimeout()
{
    TEAM_RECORD* team = Pause_GetPadTeam();
    return team != nullptr ? Game_CanCallTimeout(TeamAI_GetRecordOfGameTeam(team)) : 0;
}

TEAM_RECORD* Pause_GetPadTeam()
{
    switch (OwnerSide()) {
    case 1: return Game_GetHomeTeam();
    case 2: return Game_GetAwayTeam();
    default: return nullptr;
    }
}

int32_t Pause_PadHasSide()
{
    const int32_t side = OwnerSide();
    return side == 1 || side == 2 ? 1 : 0;
}

// Tests the timeout and nothing else, going straight to the side's record.
int32_t Pause_CheckPadSideFoul()
{
    const int32_t side = OwnerSide();
    if (side == 1) return Game_CanCallTimeout(TeamAI_GetHomeRecord());
    if (side == 2) return Game_CanCallTimeout(TeamAI_GetAwayRecord());
    return 0;
}

int32_t Pause_Begin(MENU_CONTROLLER* controller)
{
    Game_PauseOnce();
    // The pause screens are menus: their keys pulse, and the arrows step them.
    PadConfig_UseMenuKeys();
    // A menu pad outside the slots leaves the earlier owner in place, and that one is returned.
    Pause_SetPad(Menu_GetPad(controller));
    Menu_SetInputFilter(controller, Pause_InputFilter);
    Game_PausePresentation();
    AI_SetSituationFlags(0);
    // Each hold needs the matching pop in Pause_End.
    OverlayScene_PushHold();
    return g_pad;
}

int32_t Pause_BeginEndOfGame(MENU_CONTROLLER* controller)
{
    Profile_SetSaveTarget(nullptr);
    return Pause_Begin(controller);
}

void Pause_End(MENU_CONTROLLER* controller)
{
    OnlineOptions_HidePanel();
    Menu_SetInputFilter(controller, nullptr);
    // The unpause resumes the game's sounds and events, and the commentary with them.
    Game_UnpauseOnce();
    if (Game_IsLoaded()) PadConfig_ApplyAllForGame();
    AI_SetSituationFlags(1);
    OverlayScene_PopHold();
    PadWatch_SetRequired(0);
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (s->gameType == 7 && s->subType == 1 && Game_IsLoaded()) Street_RequestContent();
}

int32_t Pause_InputFilter(MENU_CONTROLLER* controller, int32_t, int32_t slot)
{
    if (slot < 0 || slot >= PAUSE_PAD_SLOTS) return 0;
    // An active keyboard and mouse slot passes before the mask is looked at, whoever owns the
    // pause.
    if (InputSync_IsSlotActive(slot) && Controller_PortIsKeyboardMouse(InputSync_GetSlotPad(slot))) return 1;
    const int32_t mask = controller != nullptr ? controller->slotMask : -1;
    if (mask == -1) return slot == g_pad ? 1 : 0;
    // With a mask of 5, slots 0 and 2 pass.
    return (static_cast<uint32_t>(mask) >> slot) & 1u;
}

int32_t Players_KeyKind()
{
    bool keyboard = false, pad = false, sided = false;
    // The first pass takes only slots with a side; the second runs only if it found none, and
    // takes every active slot.
    for (int32_t pass = 0; pass < 2 && !sided; ++pass) {
        for (int32_t slot = 0; slot < PAUSE_PAD_SLOTS; ++slot) {
            if (!InputSync_IsSlotActive(slot)) continue;
            if (pass == 0 && GameSettings_GetControllerSide(slot) == 0) continue;
            if (pass == 0) sided = true;
            const int32_t port = InputSync_GetSlotPad(slot);
            // A slot without a port counts as a pad.
            if (port >= 0 && Controller_PortIsKeyboardMouse(port)) keyboard = true;
            else pad = true;
        }
    }
    if (keyboard && pad) return PLAYER_KEYS_BOTH;
    return keyboard ? PLAYER_KEYS_KEYBOARD : PLAYER_KEYS_PAD;
}

void Game_ResetTeamsForRestart()
{
    // A quick game starts over with fresh player lines; a league game's keep their season links.
    if (GameMode_GetType() == 0) {
        for (int32_t i = 0; i < GamePlayer_GetRecordCount(); ++i) GameStats_ResetPlayerRecord(&GamePlayer_GetRecord(i)->stats);
    }
    GameData_ResetStatLines();
}
