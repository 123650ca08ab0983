/*
 * Connects entries of the coaching bar to the systems behind them. The state functions turn the
 * game type, the pause pad's side and live game flags into hidden and greyed marks through
 * SlideOnNav_Mark. The action functions return 1 on every path, also when they refuse or the user
 * backs out. Actions that continue over the running game resume it first and then open their panel
 * or menu. The substitutions action checks the number of playable players, then the queued
 * changes, and only then replaces the menu.
 */
#include "hpl/code/menus/coachnav.h"

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/gamestate.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "hpl/code/menus/practicemenu.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav_local.h"
#include "hpl/code/menus/substitutemenu.h"
#include "hpl/code/menus/timeoutcalls.h"
#include "hpl/code/overlay/drillschallengeoverlay.h"
#include "basketball/code/ai/drillchal.h"

namespace {

struct COACH_NAV_STATE {
    // A flag of 0 or 1, not a count of changes. Once set it stays until
    // CoachMenu_ClearSubstitutionsUsed runs.
    int32_t substitutionsUsed;
};
COACH_NAV_STATE g_nav;

const GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }

// Play state of the pause pad's team, which holds its queued substitutions; null when the pad has
// no team, so callers check it before use.
TEAM_PLAY_STATE* PadRequest()
{
    TEAM_RECORD* team = Pause_GetPadTeam();
    return team != nullptr ? TeamPlay_GetBlock(TeamAI_GetRecordOfGameTeam(team)) : nullptr;
}

}  // namespace

void CoachMenu_ClearSubstitutionsUsed() { g_nav.substitutionsUsed = 0; }
void CoachMenu_SetSubstitutionsUsed() { g_nav.substitutionsUsed = 1; }
int32_t CoachMenu_GetSubstitutionsUsed() { return g_nav.substitutionsUsed; }

int32_t CoachMenu_SubstitutionsState(MENU_CONTROLLER*, MENU_ENTRY_STATE* state)
{
    const int32_t type = Settings()->gameType;
    const bool unavailable = !Pause_PadHasSide() || g_nav.substitutionsUsed != 0;
    // The warm-up keeps them: a user pausing before the tip-off may change his starters.
    const bool disabled = type == 7 || type == 8;
    return SlideOnNav_Mark(state, unavailable, disabled);
}

int32_t CoachMenu_TimeoutState(MENU_CONTROLLER*, MENU_ENTRY_STATE* state)
{
    const int32_t type = Settings()->gameType;
    return SlideOnNav_Mark(state, PauseMenu_SideCanCallTimeout() == 0, type == 4 || type == 6 || type == 7 || type == 8);
}

int32_t CoachMenu_Timeout(MENU_CONTROLLER* controller)
{
    Timeout_RequestFromPause(controller);
    return 1;
}

int32_t CoachMenu_CoachingAction(MENU_CONTROLLER* controller)
{
    // The play is called on the pad's side panel over the running game: the inbound plays at a
    // dead ball, the ball holder's actions in live play.
    const int32_t pad = Menu_GetPad(controller);
    // The controller's side is stored one higher than the panel's: 1 gives side 0, 2 gives side 1,
    // and 0 gives -1, for which no panel opens. A pad out of range also gives -1 without the
    // lookup being made.
    const int32_t side = pad >= 0 && pad < GAMESETTINGS_CONTROLLERS ? GameSettings_GetControllerSide(pad) - 1 : -1;
    const int32_t phase = Game_GetPhase();
    // Chosen before the game resumes, so the page fits the phase the user paused in.
    const int32_t page = phase == PHASE_LIVE ? COACH_PAGE_PLAYER_ACTION : COACH_PAGE_INBOUND;
    SlideOnNav_ResumeGame(controller);
    if (side == 0 || side == 1) CoachClipboard_OpenPanel(side, pad, page);
    return 1;
}

int32_t CoachMenu_PracticeAction(MENU_CONTROLLER* controller)
{
    SlideOnNav_ResumeGame(controller);
    PracticeMenu_Open(controller);
    return 1;
}

int32_t CoachMenu_CountPlayable()
{
    const TEAM_RECORD* team = Pause_GetPadTeam();
    int32_t n = 0;
    // Without a team the count is 0. The second bound keeps the index inside the players array
    // whatever playerCount says.
    for (int32_t i = 0; team != nullptr && i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i) {
        const PLAYER_RECORD* p = team->players[i];
        const PLAYER_GAME_RECORD* r = p != nullptr ? static_cast<const PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr;
        if (r != nullptr && (GamePlayer_IsOnCourt(r) || SubstituteMenu_IsUsable(p))) ++n;
    }
    return n;
}

int32_t CoachMenu_Substitutions(MENU_CONTROLLER* controller)
{
    // Equality is refused too, because nobody is then left to bring in: with 5 a side, 5 playable
    // players give the message and 6 go on.
    if (CoachMenu_CountPlayable() <= Game_GetPlayersPerSide()) {
        Popup_ShowMessage(controller, TEXT_HANDLE(LSTEXT_SUBS_TOO_FEW), Menu_GetPad(controller));
        return 1;
    }
    const bool practice = Settings()->gameType == 4;
    TEAM_PLAY_STATE* request = PadRequest();
    // Practice skips the question and leaves the queue as it is. Elsewhere a queued change or the
    // force flag alone is enough to ask.
    if (!practice && request != nullptr && (request->queuedCount > 0 || request->subsForce != 0)) {
        // Only the second option drops them; the first and a cancel keep them.
        if (SlideOnNav_AskYesNoValue(controller, LSTEXT_SUBS_QUEUED, LSTEXT_SUBS_KEEP, LSTEXT_SUBS_DROP) != SLIDEONNAV_ANSWER_NO)
            return 1;
        // The computer's own changes go with the user's.
        Subs_ClearQueue(request);
    }
    Menu_PlaySound(u"Ambient: Menu Select");
    Menu_PopToBaseAndReplace(controller, practice ? SubstituteMenu_ForPractice() : &SubstituteMenu);
    return 1;
}

int32_t CoachMenu_ResetChallengeState(MENU_CONTROLLER*, MENU_ENTRY_STATE* state)
{
    return SlideOnNav_Mark(state, DrillChal_IsActive() == 0, false);
}

int32_t CoachMenu_ResetChallenge(MENU_CONTROLLER* controller)
{
    Menu_PlaySound(u"Ambient: Menu Select");
    // Only the answer 1 resets; with another answer the challenge keeps its state.
    if (Popup_AskYesNo(controller, TEXT_HANDLE(LSTEXT_COACH_RESET_ASK), Menu_GetPad(controller)) == 1) DrillChallenge_ResetState();
    return 1;
}
