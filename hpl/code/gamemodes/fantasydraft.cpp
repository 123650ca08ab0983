/*
 * Keeps one draft at a time in a single global state block and moves it forward turn by turn. A
 * start function stores the finish step, Draft_Start fills the pool and shuffles the slots, and
 * then Draft_Update runs each frame while Draft_UserPick answers the user. Both make the
 * computer's picks in one blocking loop, in which each pick may open a modal announcement. Buttons
 * read during an announcement set flags in the state, and the loop acts on them once the popup has
 * returned. A draft leaves through Draft_End, which runs the finish step, or through Draft_Quit,
 * which restores the rosters instead.
 */
#include "hpl/code/gamemodes/fantasydraft.h"

#include <cstring>

#include "basketball/code/lineup.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menusequence.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/playername.h"
#include "core/random.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/seasontexts.h"
#include "hpl/code/gamemodes/tournament.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/menus/playoffmode.h"

namespace {

enum : int32_t {
    DRAFT_POSITIONS = 5,
    DRAFT_EXIT_MODE = 6,
    DRAFT_INPUT_SLOTS = 14,
    // Sizes the swap log. TeamCount clamps to it, so one swap per listed team always fits.
    DRAFT_MAX_TEAMS = LEAGUE_TEAM_SLOTS,
};

constexpr float kAnnounceSeconds = 0.6666f;
constexpr float kAutoAnnounceSeconds = 0.05f;
// Longer than the auto-draft time, so the skip button changes nothing once auto-draft sets the
// delay.
constexpr float kSkipSeconds = 0.1f;

struct FANTASY_DRAFT {
    int32_t active;
    // Counts from 0; the texts show it plus one.
    int32_t round;
    // The turn within the round, not a team index: Draft_GetPickingTeamIndex turns it into one.
    int32_t pick;
    // 0 to n - 1 shows a listed team; n, the team count, shows the pool.
    int32_t view;
    int32_t autoDraft;
    // A request to quit. It is set inside a popup and carried out later by Draft_Update or
    // RunComputerPicks.
    int32_t stop;
    // An index into the pool list, which shifts as players leave it.
    int32_t focus;
    float pickDelay;
    // May be null, and Draft_Start does not clear it, so it has to be set before the start.
    DRAFT_FINISH_STEP finish;
    int32_t swapCount;
    // The slot pairs in the order they were swapped, kept so that Draft_End can undo them.
    int32_t swaps[DRAFT_MAX_TEAMS][2];
};
FANTASY_DRAFT g_draft;
// The menu for AnnounceFrame, whose parameters carry the popup and the time but no menu.
MENU_CONTROLLER* g_announcing;

int32_t TeamCount()
{
    const int32_t n = GameMode_GetListedTeamCount();
    return n < 0 ? 0 : n > DRAFT_MAX_TEAMS ? DRAFT_MAX_TEAMS : n;
}

bool OptionOn() { return Draft_IsOptionOn() != 0; }

// A missing team counts as full, so an empty slot cannot keep AllTeamsFull from ending the draft.
int32_t PlayerCount(const TEAM_RECORD* team) { return team != nullptr ? int32_t(team->playerCount) : int32_t(DRAFT_TEAM_PLAYERS); }

// Pool players are moved by record: the pool lists them by index and shifts on removal.
void MoveToTeam(PLAYER_RECORD* player, TEAM_RECORD* team)
{
    if (player == nullptr || team == nullptr) return;
    // Removal comes first, and a player the pool does not give up is not added to the team. If the
    // team then refuses him he goes back to the pool, so that he is not left in neither list.
    if (Roster_RemovePoolPlayer(player) == 0) return;
    if (RosterTeam_AddPlayer(team, player) == 0) Roster_AddPoolPlayer(player);
}

TEXT_HANDLE Formatted(uint32_t id, TEXT_ARG a, TEXT_ARG b = {nullptr, nullptr}, TEXT_ARG c = {nullptr, nullptr})
{
    const TEXT_HANDLE format(id);
    TEXT_HANDLE out;
    // The count follows the last argument given, so arguments must be filled from the left: c
    // without b would still count as 3.
    const int32_t count = c.value != nullptr ? 3 : b.value != nullptr ? 2 : 1;
    TEXT_ARGLIST<3> args = {{0, count}, {a, b, c}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// A user-given tournament name of the team, when it has one.
bool GivenName(const TEAM_RECORD* team, TEXT_HANDLE* out)
{
    // The handle is filled only when the result is true, so callers release it only then.
    if (GameMode_GetType() != LEAGUE_MODE_TOURNAMENT) return false;
    const char16_t* name = GameMode_GetTeamNameBuffer(team);
    if (name == nullptr || name[0] == 0) return false;
    GameMode_GetTeamDisplayName(out, team);
    return true;
}

// The announcement's frame: the auto-draft button asks, the skip button shortens the wait, the
// back button asks whether to leave; otherwise the time runs out.
int32_t AnnounceFrame(POPUP_DIALOG*, float frameTime)
{
    MENU_CONTROLLER* menu = g_announcing;
    const uint32_t secondary = Menu_GetSecondaryButtonMask();
    for (int32_t slot = 0; slot < DRAFT_INPUT_SLOTS; ++slot) {
        const uint32_t pressed = InputSync_GetPressedButtons(slot, 0);
        const uint32_t held = InputSync_GetHeldButtons(slot, 0);
        if ((pressed & DRAFT_BUTTON_AUTO) != 0 && g_draft.autoDraft == 0) {
            // The press is consumed before the question opens, so that it is not read a second
            // time.
            InputSync_ConsumeButtons(slot, 0, 0xFFFFFFFFu);
            Draft_ConfirmAutoDraft(menu);
            // Returns before the countdown, so the announcement stays up with the time it had
            // left; a yes shortens the announcements that follow.
            return 1;
        }
        // Tests held buttons, not pressed ones, so keeping the button down shortens one
        // announcement after another. A delay of 0.6666 drops to 0.1, while one already below 0.1
        // is not raised again.
        if ((held & DRAFT_BUTTON_SKIP) != 0 && g_draft.pickDelay > kSkipSeconds) g_draft.pickDelay = kSkipSeconds;
        if ((pressed & secondary) != 0) {
            InputSync_ConsumeButtons(slot, 0, 0xFFFFFFFFu);
            Draft_ConfirmQuit(menu);
            // The announcement closes whatever the answer was. After a yes the pick loop finds the
            // stop flag; after a no it goes on with the next pick.
            return 0;
        }
    }
    // At 60 frames a second the usual 0.6666 seconds last 40 frames.
    g_draft.pickDelay -= frameTime;
    return g_draft.pickDelay > 0.0f ? 1 : 0;
}

// Blocks until the popup closes, so flags set by AnnounceFrame can be read as soon as this
// returns. The pick has been made by then and stands even if the user asks to quit. Without a menu
// there is no announcement and the draft runs straight through.
void Announce(MENU_CONTROLLER* menu, const TEAM_RECORD* team, const PLAYER_RECORD* player)
{
    if (menu == nullptr) return;
    const int32_t round = g_draft.round + 1;
    TEXT_HANDLE teamName = RosterTeam_GetNameText1(team), playerName;
    PlayerName_FormatFull(&playerName, player);
    TEXT_HANDLE message = Formatted(DRAFT_TEXT_ANNOUNCE, TextArg(&round), TextArg(&teamName), TextArg(&playerName));
    g_draft.pickDelay = g_draft.autoDraft != 0 ? kAutoAnnounceSeconds : kAnnounceSeconds;
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    MENU_ITEM item;
    MenuItem_Init(&item);
    // The item is not there to be seen; it carries the frame callback that counts the time and
    // reads the buttons.
    item.hidden = 1;
    item.frame = AnnounceFrame;
    // The previous value is put back afterwards, so a nested call would not leave the outer one
    // with the wrong menu.
    MENU_CONTROLLER* before = g_announcing;
    g_announcing = menu;
    Popup_RunModal(&popup, POPUP_STYLE_PERSPECTIVE_STATIC, message, nullptr, nullptr, 0.0f, menu, 0, -1, 6, &item, 1, 0);
    g_announcing = before;
    Popup_Release(&popup);
    // Released after the modal run, as the popup shows this text until then.
    TextHandle_Release(&message);
    TextHandle_Release(&teamName);
    TextHandle_Release(&playerName);
}

bool AllTeamsFull()
{
    const int32_t n = TeamCount();
    for (int32_t i = 0; i < n; ++i)
        if (PlayerCount(GameMode_GetTeam(i)) < DRAFT_TEAM_PLAYERS) return false;
    return true;
}

// Auto-draft makes this false for user teams too, so the computer then picks for everyone to the
// end.
bool UserPicks()
{
    TEAM_RECORD* team = Draft_GetPickingTeam();
    return team != nullptr && GameMode_IsUserTeam(team) != 0 && g_draft.autoDraft == 0;
}

// Computer picks until a user is to pick or the draft is over; whether the draft went on.
bool RunComputerPicks(MENU_CONTROLLER* menu)
{
    // A full or missing team makes no pick but its turn still passes. The round therefore keeps
    // rising, and the round limit ends the loop even if no player moves.
    while (!UserPicks()) {
        Draft_MakeCpuPick(menu);
        Draft_AdvancePick();
        // The end is tested before the stop flag, so a quit asked for during the very last pick
        // still finishes the draft normally.
        if (Draft_IsFinished()) {
            Draft_End(menu);
            // After false the draft is over and its finish or quit step may have changed the
            // menus, so callers return without refreshing the screen.
            return false;
        }
        if (g_draft.stop != 0) {
            Draft_Quit(menu, 1);
            return false;
        }
    }
    return true;
}

void RefreshScreen(MENU_CONTROLLER* menu)
{
    // The screen follows the team to pick.
    if (TEAM_RECORD* team = Draft_GetPickingTeam()) GameMode_SetFocusTeam(team);
    if (menu != nullptr) Menu_RefreshLists(menu);
}

void TournamentFinish(MENU_CONTROLLER* menu)
{
    // The bracket is seeded with the option off as well, since Draft_Start then runs this step at
    // once. Line-ups are reset only after a draft, when the rosters have changed.
    Tournament_SeedBracket();
    if (OptionOn()) {
        for (int32_t i = 0; i < GameMode_GetTeamCount(); ++i) {
            TEAM_RECORD* team = GameMode_GetTeam(i);
            if (team == nullptr) continue;
            Lineup_Reset(team, 1);
            Lineup_DistributeMinutes(team, 1, 0);
        }
    }
    if (menu != nullptr) Menu_Replace(menu, &TournamentMenu_Main);
}

// A league's draft is a step of the mode's set-up screens: the set-up goes on once it is over
// (an empty step would leave the user on a finished draft).
void LeagueFinish(MENU_CONTROLLER* menu)
{
    if (menu != nullptr && MenuSequence_IsRunning()) MenuSequence_Continue(menu);
}

}  // namespace

// Clears the finish step too, which Draft_Start leaves alone.
void Draft_Reset() { g_draft = FANTASY_DRAFT{}; }

void Draft_SetFinishStep(DRAFT_FINISH_STEP step) { g_draft.finish = step; }

int32_t Draft_IsOptionOn()
{
    int32_t v;
    // The four bytes are copied out because reading them through a cast pointer would depend on
    // alignment and aliasing.
    std::memcpy(&v, GameSettings_GetOptions() + OPTION_FANTASY_DRAFT_SWITCH, 4);
    return v != 0 ? 1 : 0;
}

void Draft_StartTournament(MENU_CONTROLLER* menu)
{
    // Set before the start, because with the option off Draft_Start calls it immediately.
    g_draft.finish = TournamentFinish;
    Draft_Start(menu, 1);
    SlideOnNav_SetExitMode(DRAFT_EXIT_MODE);
}

void Draft_StartLeague(MENU_CONTROLLER* menu)
{
    g_draft.finish = LeagueFinish;
    Draft_Start(menu, 1);
    SlideOnNav_SetExitMode(DRAFT_EXIT_MODE);
}

void Draft_Start(MENU_CONTROLLER* menu, uint32_t kindMask)
{
    (void)kindMask;  // the mode's set-up chose the listed teams by kind already
    if (menu != nullptr) Menu_SetPageText(menu, 0, TEXT_HANDLE(DRAFT_TEXT_TITLE));
    // With the option off, rosters, slots and the active flag stay as they are.
    if (!OptionOn()) {
        if (g_draft.finish != nullptr) g_draft.finish(menu);
        return;
    }
    const int32_t n = TeamCount();
    for (int32_t i = 0; i < n; ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team == nullptr) continue;
        // From the end, so the list does not shift under the walk; a full pool keeps the rest.
        for (int32_t k = team->playerCount - 1; k >= 0; --k) {
            // The bound keeps the index inside the players array even if the count is larger.
            PLAYER_RECORD* p = k < int32_t(TEAM_PLAYER_SLOTS) ? team->players[k] : nullptr;
            if (p == nullptr) continue;
            RosterTeam_RemovePlayer(team, p);
            if (Roster_AddPoolPlayer(p) == 0) RosterTeam_AddPlayer(team, p);
        }
    }
    g_draft.swapCount = 0;
    // Makes n swaps of two slots drawn independently, so a pair may name the same slot twice and
    // change nothing. With no teams the loop does not run, which also avoids a remainder by zero.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t a = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(n));
        const int32_t b = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(n));
        GameMode_SwapTeams(a, b);
        g_draft.swaps[g_draft.swapCount][0] = a;
        g_draft.swaps[g_draft.swapCount][1] = b;
        ++g_draft.swapCount;
    }
    // Clears auto-draft and stop left from an earlier draft; a stale stop would quit this one on
    // its first update.
    g_draft.round = g_draft.pick = g_draft.autoDraft = g_draft.stop = g_draft.focus = 0;
    // Opens on the pool, the one view in which Draft_UserPick accepts a pick.
    g_draft.view = n;
    g_draft.active = 1;
}

int32_t Draft_GetPickingTeamIndex()
{
    const int32_t n = TeamCount();
    if (n == 0) return 0;
    // The clamp keeps the index valid should the team count fall during a round.
    const int32_t pick = g_draft.pick < 0 ? 0 : g_draft.pick >= n ? n - 1 : g_draft.pick;
    // With 4 teams round 0 gives 0, 1, 2, 3 and round 1 gives 3, 2, 1, 0, so the team at the turn
    // picks twice in a row.
    return (g_draft.round & 1) == 0 ? pick : n - 1 - pick;
}

TEAM_RECORD* Draft_GetPickingTeam() { return TeamCount() > 0 ? GameMode_GetTeam(Draft_GetPickingTeamIndex()) : nullptr; }

// Does not test for the end, so callers ask Draft_IsFinished after it.
void Draft_AdvancePick()
{
    if (++g_draft.pick >= TeamCount()) {
        g_draft.pick = 0;
        ++g_draft.round;
    }
}

int32_t Draft_IsFinished()
{
    // Teams that gain a player every round are full after at most 15 rounds. The round limit
    // matters when turns pass without a player being added.
    return Roster_GetPoolCount() <= 0 || g_draft.round >= DRAFT_ROUNDS || TeamCount() == 0 || AllTeamsFull() ? 1 : 0;
}

PLAYER_RECORD* Draft_BestAvailable(int32_t position)
{
    PLAYER_RECORD* best = nullptr;
    float bestValue = 0.0f;
    const int32_t count = Roster_GetPoolCount();
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (p == nullptr || (position >= 0 && p->position != position)) continue;
        const float value = Franchise_PlayerValue(p);
        // The first match is taken whatever its value, and the strict comparison leaves a tie with
        // the player listed earlier in the pool.
        if (best == nullptr || value > bestValue) {
            best = p;
            bestValue = value;
        }
    }
    return best;
}

// Compares the best pool player of each position after weighting him by how thin the team is
// there. The choice stays in the pool until the caller moves him, and it is null when the pool has
// nobody at these positions.
PLAYER_RECORD* Draft_ChooseCpuPlayer(const TEAM_RECORD* team)
{
    PLAYER_RECORD* choice = nullptr;
    // Starts below zero so that a candidate worth 0 can still be chosen.
    float best = -1.0f;
    for (int32_t position = 0; position < DRAFT_POSITIONS; ++position) {
        const int32_t have = team != nullptr ? RosterTeam_CountAtPosition(team, position) : 0;
        // Negative with fewer than two players there. For a random draw of 0.5, a 0.80 player
        // counts as 0.88 at an empty position, 0.84 where the team has one, and a plain 0.80 where
        // it has two or more.
        const int32_t need = have - 2;
        PLAYER_RECORD* candidate = Draft_BestAvailable(position);
        float value = candidate != nullptr ? Franchise_PlayerValue(candidate) : 0.0f;
        // An empty position weighs most, a well-filled one a little less than its value.
        if (have == 0) value *= 1.05f + 0.1f * Rand_GlobalNextFloat();
        else if (need < 0) value *= 1.0f + 0.1f * Rand_GlobalNextFloat();
        if (candidate != nullptr && value > best) {
            choice = candidate;
            best = value;
        }
    }
    return choice;
}

// Leaves the turn where it is, even when no pick is possible; the caller advances it.
void Draft_MakeCpuPick(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* team = Draft_GetPickingTeam();
    if (team == nullptr || PlayerCount(team) >= DRAFT_TEAM_PLAYERS || Roster_GetPoolCount() <= 0) return;
    PLAYER_RECORD* player = Draft_ChooseCpuPlayer(team);
    if (player == nullptr) return;
    MoveToTeam(player, team);
    Announce(menu, team, player);
}

void Draft_Update(MENU_CONTROLLER* menu)
{
    if (g_draft.active == 0) return;
    // The draft waits while a popup is open, so no pick is made behind an announcement or a
    // question.
    if (menu != nullptr && Menu_HasPopup(menu)) return;
    if (Draft_IsFinished()) {
        Draft_End(menu);
        return;
    }
    if (g_draft.stop != 0) {
        Draft_Quit(menu, 1);
        return;
    }
    // Noted before the computer picks, because once they return successfully it is always a user's
    // turn.
    bool picked = !UserPicks();
    if (!RunComputerPicks(menu)) return;
    // A user team with a full roster passes its picks on.
    while (PlayerCount(Draft_GetPickingTeam()) >= DRAFT_TEAM_PLAYERS) {
        // The end has to be tested inside the loop: if all teams are full, passing turns on would
        // never reach one with room.
        Draft_AdvancePick();
        if (Draft_IsFinished()) {
            Draft_End(menu);
            return;
        }
        picked = true;
        if (!RunComputerPicks(menu)) return;
    }
    // The lists are rebuilt only when the turn has moved on, not on every frame of the user's
    // thinking time.
    if (picked) RefreshScreen(menu);
    if (menu != nullptr) {
        const int32_t round = g_draft.round + 1;
        TEXT_HANDLE title = Formatted(DRAFT_TEXT_ROUND, TextArg(&round));
        Menu_SetPageText(menu, 0, title);
        TextHandle_Release(&title);
    }
}

void Draft_UserPick(MENU_CONTROLLER* menu)
{
    if (g_draft.active == 0 || g_draft.autoDraft != 0 || g_draft.stop != 0) return;
    // The focus is a pool index and means nothing while a team's roster is shown, so the user is
    // sent to the pool view first.
    if (Draft_GetViewedTeam() != nullptr) {
        Popup_ShowMessage(menu, TEXT_HANDLE(DRAFT_TEXT_VIEW_POOL), menu != nullptr ? Menu_GetPad(menu) : 0);
        return;
    }
    TEAM_RECORD* team = Draft_GetPickingTeam();
    if (team == nullptr || PlayerCount(team) >= DRAFT_TEAM_PLAYERS || Roster_GetPoolCount() <= 0) return;
    // The record is held across the question, so the pick does not depend on the focus or the list
    // order afterwards.
    PLAYER_RECORD* player = Roster_GetPoolPlayer(g_draft.focus);
    if (player == nullptr) return;
    TEXT_HANDLE teamName = RosterTeam_GetNameText1(team), playerName, given;
    PlayerName_FormatFull(&playerName, player);
    const bool named = GivenName(team, &given);
    TEXT_HANDLE message = named ? Formatted(DRAFT_TEXT_CONFIRM_NAMED, TextArg(&given), TextArg(&teamName), TextArg(&playerName))
                                : Formatted(DRAFT_TEXT_CONFIRM, TextArg(&teamName), TextArg(&playerName));
    const int32_t yes = Popup_AskYesNo(menu, message, menu != nullptr ? Menu_GetPad(menu) : 0);
    TextHandle_Release(&message);
    TextHandle_Release(&teamName);
    TextHandle_Release(&playerName);
    if (named) TextHandle_Release(&given);
    // A no leaves the pool, the turn and the focus untouched.
    if (yes == 0) return;
    MoveToTeam(player, team);
    Draft_AdvancePick();
    RefreshScreen(menu);
    // Needed before the computer picks: their loop tests for the end only after a turn of its own,
    // and would return at once if a user team came next.
    if (Draft_IsFinished()) {
        Draft_End(menu);
        return;
    }
    RunComputerPicks(menu);
}

void Draft_End(MENU_CONTROLLER* menu)
{
    // Read before the finish step, which may change the mode, and used again after it.
    const int32_t mode = GameMode_GetType();
    if (mode == LEAGUE_MODE_FRANCHISE || mode == LEAGUE_MODE_PLAYOFFS) {
        // Undone last to first, or the teams would land in wrong slots. Swaps (0,1) and (1,2) turn
        // A B C into B C A; undoing (1,2) gives B A C, then (0,1) gives A B C. A tournament keeps
        // its shuffled slots.
        for (int32_t i = g_draft.swapCount - 1; i >= 0; --i) GameMode_SwapTeams(g_draft.swaps[i][1], g_draft.swaps[i][0]);
    }
    // Emptied so that a second call cannot undo the same swaps again.
    g_draft.swapCount = 0;
    g_draft.active = 0;
    if (g_draft.finish != nullptr) g_draft.finish(menu);
    if (mode == LEAGUE_MODE_TOURNAMENT || mode == LEAGUE_MODE_FRANCHISE || mode == LEAGUE_MODE_PLAYOFFS) SlideOnNav_ClearExitMode();
}

// The finish step is not run, and the teams come back through GameMode_RestoreRoster rather than
// the swap log. With pop at 0 the menus are left to the caller.
void Draft_Quit(MENU_CONTROLLER* menu, int32_t pop)
{
    g_draft.active = 0;
    GameMode_SetType(LEAGUE_MODE_NONE);
    GameMode_RestoreRoster(menu);
    SlideOnNav_ClearExitMode();
    if (pop != 0 && menu != nullptr) {
        QuickNav_Close(menu);
        Menu_PopToBase(menu);
    }
}

void Draft_ConfirmAutoDraft(MENU_CONTROLLER* menu)
{
    if (g_draft.autoDraft != 0) return;
    // Nothing here turns auto-draft off again; that takes a new start or a reset.
    if (Popup_AskYesNo(menu, TEXT_HANDLE(DRAFT_TEXT_ASK_AUTO), menu != nullptr ? Menu_GetPad(menu) : 0) != 0) g_draft.autoDraft = 1;
}

void Draft_ConfirmQuit(MENU_CONTROLLER* menu)
{
    // Only raises the flag, because this can run inside an announcement's frame, where closing the
    // menus would take them away beneath a running popup.
    if (Popup_AskYesNo(menu, TEXT_HANDLE(DRAFT_TEXT_ASK_QUIT), menu != nullptr ? Menu_GetPad(menu) : 0) != 0) g_draft.stop = 1;
}

// The views form a ring of n + 1 stops: with 30 teams, 29 leads to 30, the pool, and 30 back to 0.
void Draft_NextView() { g_draft.view = g_draft.view >= TeamCount() ? 0 : g_draft.view + 1; }
void Draft_PrevView() { g_draft.view = g_draft.view <= 0 ? TeamCount() : g_draft.view - 1; }

TEAM_RECORD* Draft_GetViewedTeam()
{
    return g_draft.view >= 0 && g_draft.view < TeamCount() ? GameMode_GetTeam(g_draft.view) : nullptr;
}

TEXT_HANDLE Draft_GetViewName()
{
    const TEAM_RECORD* team = Draft_GetViewedTeam();
    return team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE(DRAFT_TEXT_POOL);
}

int32_t Draft_GetViewCount(int32_t position)
{
    const TEAM_RECORD* team = Draft_GetViewedTeam();
    if (team != nullptr) return RosterTeam_CountAtPosition(team, position);
    // The pool's count by position takes an unsigned number, so a negative position, meaning any,
    // has to be handled apart.
    return position < 0 ? Roster_GetPoolCount() : Roster_CountPoolAtPosition(static_cast<uint32_t>(position));
}

PLAYER_RECORD* Draft_GetViewPlayer(int32_t n, int32_t position)
{
    const TEAM_RECORD* team = Draft_GetViewedTeam();
    if (team != nullptr) return RosterTeam_GetNthAtPosition(team, n, position);
    // With a negative position n is the pool index itself, the same kind of index the focus holds.
    return position < 0 ? Roster_GetPoolPlayer(n) : Roster_FindPoolPlayer(n, static_cast<uint32_t>(position));
}

// Stored unchecked, unlike Draft_MoveFocus, which keeps the focus within the pool.
void Draft_SetFocus(int32_t poolIndex) { g_draft.focus = poolIndex; }
int32_t Draft_GetFocus() { return g_draft.focus; }

void Draft_MoveFocus(int32_t step)
{
    const int32_t last = Roster_GetPoolCount() - 1;
    const int32_t focus = g_draft.focus + step;
    // In a pool of 10, a step of 5 from 8 stops at 9. An empty pool gives 0, not -1.
    g_draft.focus = last < 0 || focus < 0 ? 0 : focus > last ? last : focus;
}

TEXT_HANDLE Draft_GetPickingTeamLabel()
{
    const TEAM_RECORD* team = Draft_GetPickingTeam();
    if (team == nullptr) return TEXT_HANDLE(DRAFT_TEXT_POOL);
    TEXT_HANDLE name = RosterTeam_GetNameText1(team), given;
    const bool named = GivenName(team, &given);
    TEXT_HANDLE out = named ? Formatted(DRAFT_TEXT_LABEL_NAMED, TextArg(&given), TextArg(&name)) : Formatted(DRAFT_TEXT_LABEL, TextArg(&name));
    // The parts are released once the label is formatted; the label itself passes to the caller.
    TextHandle_Release(&name);
    if (named) TextHandle_Release(&given);
    return out;
}

int32_t Draft_GetRound() { return g_draft.round; }
int32_t Draft_GetPick() { return g_draft.pick; }
int32_t Draft_IsAutoDraft() { return g_draft.autoDraft; }
int32_t Draft_IsActive() { return g_draft.active; }
