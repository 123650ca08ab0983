/*
 * Defines the tournament, franchise, season and playoffs setup screens, each a table of option
 * rows bound to words in the game settings. Entering a screen snapshots the options and overwrites
 * them with the mode's starting values. Leaving restores the snapshot, unless a start action has
 * cleared g_stashed to keep the player's choices. Each start asks for a yes first; franchise and
 * season then run a sequence of steps, while tournament and playoffs push their own next screen.
 */
#include "hpl/code/menus/modesetup.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menusequence.h"
#include "common/code/menus/popup.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/loading.h"
#include "hpl/code/menus/exitscreens.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/tournament.h"
#include "hpl/code/menus/automationscreen.h"
#include "hpl/code/menus/customizeleague.h"
#include "hpl/code/menus/joboffers.h"
#include "hpl/code/menus/optiontexts.h"
#include "hpl/code/menus/playoffmode.h"
#include "hpl/code/menus/rolescreens.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"

namespace {

// A list needs one text for each value in its range: three here for 0 to 2, eight user team texts
// for 1 to 8. Widening a range means adding texts as well.
constexpr uint32_t kTournamentTexts[3] = {0x23F4F0E1u, 0x74299CCFu, 0xBCD10C9Fu};
constexpr uint32_t kUserTeamTexts[8] = {0xAB362753u, 0x114CB755u, 0xCE4A3A97u, 0xBEC8911Bu,
                                        0x61CE1CD9u, 0xDBB48CDFu, 0x04B2011Du, 0x3AB1DBC5u};
constexpr uint32_t kSeasonTexts[3] = {0x899B507Fu, 0x2921B349u, 0xDA5C4C67u};
// A playoff round is won with 4, 1, 2 or 3 wins.
constexpr uint32_t kSeriesTexts[4] = {0xAF56CED1u, 0xB64AC1F5u, 0x2B32E8F5u, 0x00DC5EE3u};
constexpr uint32_t kCoachSetting7Texts[2] = {0x474BAB51u, 0x787C3F63u};
// Ordered by the stored value, 0 then 1, to match the range Switch gives its rows.
constexpr uint32_t kOnOff[2] = {MODESETUP_TEXT_OFF, MODESETUP_TEXT_ON};

// Nonzero while a snapshot is waiting to be restored. All four screens share it, and
// ModeSetup_Leave acts on it.
int32_t g_stashed = 0;

// Builds an on/off row over one option word. Being constexpr, the rows can be compile-time
// constants, available before g_built reads the tables during start-up.
constexpr OPTION_FIELD Switch(uint32_t label, uint32_t offset)
{
    return OPTION_FIELD{label, offset, OPTION_FIELD_TOGGLE, 0, 1, 0.0f, 0, kOnOff, OPTION_RULE_NONE, nullptr, nullptr, nullptr};
}
constexpr OPTION_FIELD List(uint32_t label, uint32_t offset, int32_t lowest, int32_t highest, const uint32_t* texts, int32_t stops = 0)
{
    return OPTION_FIELD{label, offset, OPTION_FIELD_LIST, lowest, highest, 0.0f, stops, texts, OPTION_RULE_NONE, nullptr, nullptr, nullptr};
}

constexpr OPTION_FIELD kTournamentTeams = List(0x4A6015FBu, MODESETUP_TOURNAMENT_TEAMS, 0, 2, kTournamentTexts, 1);
constexpr OPTION_FIELD kUserTeams = List(0xC07E454Fu, MODESETUP_USER_TEAM_COUNT, 1, 8, kUserTeamTexts, 1);
constexpr OPTION_FIELD kSeasonLength = List(0x058600A1u, MODESETUP_SEASON_LENGTH, 0, 2, kSeasonTexts);
// No entry function writes a start value for this word, so the row opens on whatever the settings
// already hold. The same goes for 0x2A4 and 0x2E4 below.
constexpr OPTION_FIELD kAutoSave = Switch(0xBFB4AF6Fu, MODESETUP_AUTO_SAVE);
constexpr OPTION_FIELD kFantasyDraft = Switch(0xFF12917Bu, MODESETUP_FANTASY_DRAFT);
constexpr OPTION_FIELD kQuarter = List(0x031424A5u, MODESETUP_QUARTER_LENGTH, 1, 12, OPTION_TEXT_QUARTER_LENGTH);
constexpr OPTION_FIELD kSimQuarter = List(0xB0B94503u, MODESETUP_SIM_QUARTER_LENGTH, 1, 12, OPTION_TEXT_QUARTER_LENGTH);
constexpr OPTION_FIELD kInjuries = Switch(0x3B3C26D1u, MODESETUP_INJURIES);
constexpr OPTION_FIELD kCoachSetting7 = List(0xBC325E35u, MODESETUP_COACH_SETTING7, 0, 1, kCoachSetting7Texts);
constexpr OPTION_FIELD kCustomize = Switch(0xA9E804D1u, MODESETUP_CUSTOMIZE_LEAGUE);
constexpr OPTION_FIELD kRoles = Switch(0x204C6547u, MODESETUP_FRANCHISE_ROLES);
constexpr OPTION_FIELD kPreseason = Switch(0x2BAF1215u, MODESETUP_PRESEASON);
// These rows are named after their raw option offsets. WriteSeasonLike uses the same numbers, so a
// changed offset has to be changed there too.
constexpr OPTION_FIELD kSwitch28C = Switch(0x50963DD3u, 0x28C);
constexpr OPTION_FIELD kSwitch2A4 = Switch(0x1EC05F77u, 0x2A4);
constexpr OPTION_FIELD kSwitch20C = Switch(0x19EECF2Fu, 0x20C);
constexpr OPTION_FIELD kSwitch24C = Switch(0x3B550BADu, 0x24C);
constexpr OPTION_FIELD kSwitch210 = Switch(0x649F0A1Fu, 0x210);
constexpr OPTION_FIELD kSwitch2E4 = Switch(0x0378718Du, 0x2E4);
constexpr OPTION_FIELD kSwitch218 = Switch(0xF98983D9u, 0x218);
// Expands to four rows, one per playoff round, over four consecutive option words 4 bytes apart.
// Each use therefore adds four to a table's row count.
#define MODESETUP_SERIES                                                                                        \
    List(0x3BA54B0Fu, MODESETUP_SERIES_LENGTH1, 0, 3, kSeriesTexts), List(0x715A2CA9u, MODESETUP_SERIES_LENGTH1 + 4, 0, 3, kSeriesTexts), \
        List(0x942D11F9u, MODESETUP_SERIES_LENGTH1 + 8, 0, 3, kSeriesTexts),                                       \
        List(0x0D2802EFu, MODESETUP_SERIES_LENGTH1 + 12, 0, 3, kSeriesTexts)

void SetWord(uint32_t offset, int32_t value) { GameSettings_SetOptionWord(offset, value); }

// The values every entry writes, then the mode's own.
struct START_VALUE {
    uint32_t offset;
    int32_t value;
};
// The shared values go first so that an entry in the mode's own list for the same offset would
// win. The array length is deduced, so a list can grow without a count to update.
template <int32_t N>
void Write(const START_VALUE (&values)[N])
{
    SetWord(MODESETUP_FANTASY_DRAFT, 0);
    SetWord(MODESETUP_QUARTER_LENGTH, 5);
    SetWord(MODESETUP_SIM_QUARTER_LENGTH, 12);
    for (const START_VALUE& v : values) SetWord(v.offset, v.value);
}

// Has to run before Write, which overwrites the live options; a later snapshot would keep the
// mode's starting values instead of the player's.
void Stash()
{
    GameSettings_SnapshotOptions();
    g_stashed = 1;
}

// Franchise and season differ in the game type and in a group of switches. Any nonzero argument
// gives f = 1 and s = 0, so franchise turns on roles and preseason and turns off 0x24C and 0x21C;
// season gets the reverse.
void WriteSeasonLike(int32_t franchise)
{
    const int32_t f = franchise ? 1 : 0, s = 1 - f;
    const START_VALUE values[] = {
        {OPTION_GAME_TYPE, franchise ? MODESETUP_GAME_TYPE_FRANCHISE : MODESETUP_GAME_TYPE_SEASON},
        {MODESETUP_USER_TEAM_COUNT, 1}, {MODESETUP_SEASON_LENGTH, 2}, {MODESETUP_SERIES_LENGTH1, 0},
        {MODESETUP_SERIES_LENGTH1 + 4, 0}, {MODESETUP_SERIES_LENGTH1 + 8, 0}, {MODESETUP_SERIES_LENGTH1 + 12, 0},
        {MODESETUP_CUSTOMIZE_LEAGUE, 0}, {MODESETUP_FRANCHISE_ROLES, f}, {MODESETUP_PRESEASON, f}, {0x20C, f}, {0x210, f},
        {0x218, f}, {0x28C, f}, {0x24C, s}, {0x214, f}, {0x21C, s}, {0x0FC, 0}, {0x06C, 0},
        {MODESETUP_COACH_SETTING7, 1}, {MODESETUP_INJURIES, 1},
    };
    Write(values);
}

int32_t StartFranchise(MENU_CONTROLLER*)
{
    Franchise_Start();
    return 0;
}
// The last step makes the league hub the root: the sequence is forgotten first, so its end
// cannot pop the hub.
int32_t BeginFranchise(MENU_CONTROLLER* c)
{
    MenuSequence_End(nullptr);
    // Consumes every button bit on this pad, so the press that finished the last step is not read
    // again by the hub. The null check covers only this read of the pad.
    if (c != nullptr) InputSync_ConsumeButtons(c->pad, 0, 0xFFFFFFFFu);
    Franchise_BeginFirstSeason(c);
    return 2;
}
// Reads the live option, not a value saved at the start, so the player's choices must still be in
// the settings when the sequence asks.
int32_t CustomizeWanted(MENU_CONTROLLER*) { return GameSettings_GetOptionWord(MODESETUP_CUSTOMIZE_LEAGUE) != 0; }
int32_t DraftWanted(MENU_CONTROLLER*) { return GameSettings_GetOptionWord(MODESETUP_FANTASY_DRAFT) != 0; }

int32_t Ask(MENU_CONTROLLER* c) { return Popup_AskYesNo(c, TEXT_HANDLE(MODESETUP_TEXT_START | 1u), -1); }

void StartSequence(MENU_CONTROLLER* c, const MENU_SEQUENCE_STEP* steps)
{
    // Answering no leaves the snapshot pending, so backing out of the screen still restores the
    // old options.
    if (!Ask(c)) return;
    // Loads still running are waited for before the first step starts the franchise.
    if (!Loading_IsIdle(Loading_GetManager())) Popup_WaitForLoads(c);
    // Cleared before the sequence opens other screens: if this screen's exit event fires,
    // ModeSetup_Leave must not bring back the old options, which the steps and their conditions
    // still read.
    g_stashed = 0;
    MenuSequence_Start(c, steps);
}

}  // namespace

const OPTION_FIELD MODESETUP_TOURNAMENT[MODESETUP_TOURNAMENT_ROWS] = {kTournamentTeams, kAutoSave, kFantasyDraft, kQuarter, kSimQuarter};
// Row order here is the order in which the entries are built. The series macro supplies four of
// the 21 rows, which makes this the longest of the four tables.
const OPTION_FIELD MODESETUP_FRANCHISE[MODESETUP_FRANCHISE_ROWS] = {
    kUserTeams, kSeasonLength, kAutoSave, kSwitch28C, kRoles,        kSwitch2A4,     kSwitch20C,
    kSwitch24C, kSwitch210,    kPreseason, kInjuries, kFantasyDraft, kSwitch2E4,     kCustomize,
    kCoachSetting7, MODESETUP_SERIES, kQuarter, kSimQuarter,
};
const OPTION_FIELD MODESETUP_SEASON[MODESETUP_SEASON_ROWS] = {
    kUserTeams, kSeasonLength, kAutoSave, kSwitch2A4, kSwitch218, kInjuries, kFantasyDraft, kCustomize, kCoachSetting7,
    MODESETUP_SERIES, kQuarter, kSimQuarter,
};
const OPTION_FIELD MODESETUP_PLAYOFFS[MODESETUP_PLAYOFFS_ROWS] = {
    kAutoSave, MODESETUP_SERIES, kInjuries, kFantasyDraft, kCoachSetting7, kQuarter, kSimQuarter,
};
#undef MODESETUP_SERIES

// Each step names either a screen or a function, with an optional condition as its third member.
// StartFranchise comes first because later steps work on the franchise it sets up, and the
// all-null entry ends the list, hence the extra element.
const MENU_SEQUENCE_STEP MODESETUP_FRANCHISE_SEQUENCE[MODESETUP_FRANCHISE_STEPS + 1] = {
    {nullptr, StartFranchise, nullptr},
    {&FranchiseMenu_CustomizeLeague, nullptr, CustomizeWanted},
    {&JobOffersMenu, nullptr, nullptr},
    {&FranchiseMenu_Automation_ModeStart, nullptr, nullptr},
    {&FantasyDraft_FranchiseMenu, nullptr, DraftWanted},
    {&FranchiseMenu_InitialAssignRoles, nullptr, ModeSetup_RolesWanted},
    {nullptr, BeginFranchise, nullptr},
    {nullptr, nullptr, nullptr},
};
// Uses the same start and finish functions as the franchise, with the game type option telling the
// two apart. The automation and role screens are left out.
const MENU_SEQUENCE_STEP MODESETUP_SEASON_SEQUENCE[MODESETUP_SEASON_STEPS + 1] = {
    {nullptr, StartFranchise, nullptr},
    {&FranchiseMenu_CustomizeLeague, nullptr, CustomizeWanted},
    {&JobOffersMenu, nullptr, nullptr},
    {&FantasyDraft_FranchiseMenu, nullptr, DraftWanted},
    {nullptr, BeginFranchise, nullptr},
    {nullptr, nullptr, nullptr},
};

int32_t ModeSetup_IsStashed() { return g_stashed; }

// Wanted when the roles option is on and at least one user team has incomplete roles. Empty slots
// are skipped: with teams in slots 0 and 3 and only the second incomplete, the scan returns 1 at
// slot 3. The eight slots match the upper limit of the user team row.
int32_t ModeSetup_RolesWanted(MENU_CONTROLLER*)
{
    if (GameSettings_GetOptionWord(MODESETUP_FRANCHISE_ROLES) == 0) return 0;
    for (int32_t slot = 0; slot < 8; ++slot) {
        const TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team != nullptr && !Morale_RolesComplete(team)) return 1;
    }
    return 0;
}

void ModeSetup_TournamentEnter(MENU_CONTROLLER*)
{
    // Kept aside like the other modes' settings, so backing out leaves the quick game's quarter
    // lengths and draft switch as the player had them.
    Stash();
    // Only the team count is specific to this mode; the draft switch and quarter lengths come from
    // Write.
    const START_VALUE values[] = {{MODESETUP_TOURNAMENT_TEAMS, 0}};
    Write(values);
    GameMode_SetType(LEAGUE_MODE_NONE);
    // Set on entry because this screen has no activate event in its table; the other three set
    // their exit mode there.
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_TOURNAMENT_SETUP);
}

// Snapshot, then starting values: the order every entry function keeps. The league mode type is
// set to none until a start action takes over.
void ModeSetup_FranchiseEnter(MENU_CONTROLLER*)
{
    Stash();
    WriteSeasonLike(1);
    GameMode_SetType(LEAGUE_MODE_NONE);
}

void ModeSetup_SeasonEnter(MENU_CONTROLLER*)
{
    Stash();
    WriteSeasonLike(0);
    GameMode_SetType(LEAGUE_MODE_NONE);
}

// Unlike season and franchise, injuries start off here, and the user team count and season length
// are not written, as this screen has no rows for them.
void ModeSetup_PlayoffsEnter(MENU_CONTROLLER*)
{
    Stash();
    const START_VALUE values[] = {
        {OPTION_GAME_TYPE, MODESETUP_GAME_TYPE_PLAYOFFS}, {MODESETUP_SERIES_LENGTH1, 0},    {MODESETUP_SERIES_LENGTH1 + 4, 0},
        {MODESETUP_SERIES_LENGTH1 + 8, 0},               {MODESETUP_SERIES_LENGTH1 + 12, 0}, {MODESETUP_COACH_SETTING7, 1},
        {MODESETUP_INJURIES, 0},
    };
    Write(values);
    GameMode_SetType(LEAGUE_MODE_NONE);
}

void ModeSetup_Leave(MENU_CONTROLLER*)
{
    // The exit mode is cleared even when nothing is restored, so it does not outlast the screen
    // after a successful start.
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_NONE);
    if (!g_stashed) return;
    // Clearing the flag makes a second call harmless: it resets the exit mode again but does not
    // restore twice.
    g_stashed = 0;
    GameSettings_RestoreOptions();
}

void ModeSetup_TournamentExit(MENU_CONTROLLER* c) { ModeSetup_Leave(c); }

void ModeSetup_TournamentStart(MENU_CONTROLLER* c)
{
    if (!Ask(c)) return;
    // A roster without enough teams for the chosen size starts nothing.
    if (!Tournament_SetupMode(MODESETUP_TOURNAMENT_MASK)) return;
    g_stashed = 0;
    Menu_Push(c, &TournamentMenu_CustomizeLeague);
}

void ModeSetup_FranchiseStart(MENU_CONTROLLER* c) { StartSequence(c, MODESETUP_FRANCHISE_SEQUENCE); }
void ModeSetup_SeasonStart(MENU_CONTROLLER* c) { StartSequence(c, MODESETUP_SEASON_SEQUENCE); }

// Goes straight to the next screen: there is no setup call here that could refuse, so the yes
// alone commits the settings.
void ModeSetup_PlayoffsStart(MENU_CONTROLLER* c)
{
    if (!Ask(c)) return;
    g_stashed = 0;
    Menu_Push(c, &PlayoffModeMenu_CustomizeLeague);
}

namespace {

// Also serves the season screen, whose activate event uses the same action list.
void FranchiseEntered(MENU_CONTROLLER*) { SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_FRANCHISE_SETUP); }
void PlayoffsEntered(MENU_CONTROLLER*) { SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_PLAYOFFS_SETUP); }

// One line of labels per screen, in the order g_built uses them. The width is that of the
// franchise screen, the longest, so shorter screens leave the rest of their line unused.
TEXT_HANDLE g_labels[4][MODESETUP_FRANCHISE_ROWS];
MENU_ENTRY g_tournament[MODESETUP_TOURNAMENT_ROWS];
MENU_ENTRY g_franchise[MODESETUP_FRANCHISE_ROWS];
MENU_ENTRY g_season[MODESETUP_SEASON_ROWS];
MENU_ENTRY g_playoffs[MODESETUP_PLAYOFFS_ROWS];

// Fills the entry and label arrays from the option tables during static initialization, so the
// screen definitions point at finished rows before any menu opens.
struct BUILT {
    BUILT()
    {
        OptionField_BuildEntries(MODESETUP_TOURNAMENT, MODESETUP_TOURNAMENT_ROWS, g_tournament, g_labels[0]);
        OptionField_BuildEntries(MODESETUP_FRANCHISE, MODESETUP_FRANCHISE_ROWS, g_franchise, g_labels[1]);
        OptionField_BuildEntries(MODESETUP_SEASON, MODESETUP_SEASON_ROWS, g_season, g_labels[2]);
        OptionField_BuildEntries(MODESETUP_PLAYOFFS, MODESETUP_PLAYOFFS_ROWS, g_playoffs, g_labels[3]);
    }
};
// Must stay below the arrays it fills: within one source file, objects with run-time
// initialization are set up in order of definition.
const BUILT g_built;

// Makes a named list of one call followed by the end marker. The lists need names because the
// event tables below store pointers to them.
#define MODESETUP_ACTIONS(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
MODESETUP_ACTIONS(kTournamentEnter, ModeSetup_TournamentEnter);
MODESETUP_ACTIONS(kFranchiseEnter, ModeSetup_FranchiseEnter);
MODESETUP_ACTIONS(kSeasonEnter, ModeSetup_SeasonEnter);
MODESETUP_ACTIONS(kPlayoffsEnter, ModeSetup_PlayoffsEnter);
MODESETUP_ACTIONS(kFranchiseEntered, FranchiseEntered);
MODESETUP_ACTIONS(kPlayoffsEntered, PlayoffsEntered);
MODESETUP_ACTIONS(kTournamentExit, ModeSetup_TournamentExit);
MODESETUP_ACTIONS(kExit, ModeSetup_Leave);
MODESETUP_ACTIONS(kTournamentStart, ModeSetup_TournamentStart);
MODESETUP_ACTIONS(kFranchiseStart, ModeSetup_FranchiseStart);
MODESETUP_ACTIONS(kSeasonStart, ModeSetup_SeasonStart);
MODESETUP_ACTIONS(kPlayoffsStart, ModeSetup_PlayoffsStart);
#undef MODESETUP_ACTIONS

// Every event table closes with a zero pair, which new events must be placed before.
const MENU_EVENT_PAIR kTournamentEvents[] = {
    {MENU_EVENT_ENTER, kTournamentEnter}, {MENU_EVENT_EXIT, kTournamentExit}, {MENU_EVENT_SELECT, kTournamentStart}, {0, nullptr},
};
const MENU_EVENT_PAIR kFranchiseEvents[] = {
    {MENU_EVENT_ENTER, kFranchiseEnter}, {MENU_EVENT_ACTIVATE, kFranchiseEntered}, {MENU_EVENT_EXIT, kExit},
    {MENU_EVENT_SELECT, kFranchiseStart}, {0, nullptr},
};
// Same activate and exit lists as the franchise screen; only the enter and select actions are its
// own.
const MENU_EVENT_PAIR kSeasonEvents[] = {
    {MENU_EVENT_ENTER, kSeasonEnter}, {MENU_EVENT_ACTIVATE, kFranchiseEntered}, {MENU_EVENT_EXIT, kExit},
    {MENU_EVENT_SELECT, kSeasonStart}, {0, nullptr},
};
const MENU_EVENT_PAIR kPlayoffsEvents[] = {
    {MENU_EVENT_ENTER, kPlayoffsEnter}, {MENU_EVENT_ACTIVATE, kPlayoffsEntered}, {MENU_EVENT_EXIT, kExit},
    {MENU_EVENT_SELECT, kPlayoffsStart}, {0, nullptr},
};
// Shared by all four screens, so a change here affects each of them.
const MENU_NAVIGATION kNavigation = {nullptr, &SlideOnNav_MainMenu};

// Holds everything the four screens have in common, so they differ only in name, events and rows.
// The count must match the array passed with it, since the definition stores just a pointer to the
// entries.
constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events, MENU_ENTRY* entries, int32_t count)
{
    return MENU_DEFINITION{nullptr, name,    events,       Menu_ItemMenuHandler, 0,       nullptr, 1,     nullptr,
                           entries, nullptr, nullptr,      nullptr,              nullptr, nullptr, nullptr, u"options",
                           nullptr, &kNavigation, count,   0,                    MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT, 0};
}

}  // namespace

// Takes its count from the constant that also sizes g_tournament and the option table, which keeps
// all three in step when a row is added. The other three definitions follow the same pattern.
const MENU_DEFINITION GameModeMenu_TournamentMenu =
    Screen(u"GameModeMenu_TournamentMenu", kTournamentEvents, g_tournament, MODESETUP_TOURNAMENT_ROWS);
const MENU_DEFINITION GameModeMenu_FranchiseMenu =
    Screen(u"GameModeMenu_FranchiseMenu", kFranchiseEvents, g_franchise, MODESETUP_FRANCHISE_ROWS);
const MENU_DEFINITION GameModeMenu_Season = Screen(u"GameModeMenu_Season", kSeasonEvents, g_season, MODESETUP_SEASON_ROWS);
const MENU_DEFINITION GameModeMenu_PlayoffsMenu =
    Screen(u"GameModeMenu_PlayoffsMenu", kPlayoffsEvents, g_playoffs, MODESETUP_PLAYOFFS_ROWS);
