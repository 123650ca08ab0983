/*
 * Defines the slide-on navigation bars of franchise mode and the rules that decide which entries
 * they show. The entry arrays are built at start-up, each entry taking the next label in order of
 * definition, and Bar wraps each array in a menu definition that other bars can open as a submenu.
 * When an entry's state is asked for, its callback usually goes through Rule to
 * FranchiseBars_RuleShows, which tests the phase, month, calendar events, options and contract
 * offers. Because labels are numbered by position, the order of the arrays and of the entries
 * inside them is part of the data.
 */
#include "hpl/code/menus/franchisebars.h"
#include "common/code/menus/memorycardscreens.h"

#include <cstring>
#include <initializer_list>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/quicknav.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/playoffsscreens.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/menus/predraftworkouts.h"
#include "hpl/code/menus/cheatcode.h"
#include "hpl/code/menus/hpldotcom.h"
#include "hpl/code/menus/rumormill.h"
#include "hpl/code/menus/simcentral.h"
#include "hpl/code/menus/optionscreens.h"
#include "hpl/code/menus/allstarballot.h"
#include "hpl/code/menus/franchiseoptions.h"
#include "hpl/code/menus/inboxscreen.h"
#include "hpl/code/menus/awardscreens.h"
#include "hpl/code/menus/playerstatsmenus.h"
#include "hpl/code/menus/recordsmenus.h"
#include "hpl/code/menus/teamstatsmenus.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/automationscreen.h"
#include "hpl/code/menus/awardsmenu.h"
#include "hpl/code/menus/contractlists.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/developmentscreens.h"
#include "hpl/code/menus/draftscreens.h"
#include "hpl/code/menus/injuriesmenu.h"
#include "hpl/code/menus/offseasontasks.h"
#include "hpl/code/menus/prospectscreens.h"
#include "hpl/code/menus/rewardcamps.h"
#include "hpl/code/menus/rolescreens.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "hpl/code/menus/scoutingscreens.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnav_local.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/staffscreen.h"
#include "hpl/code/menus/teambudget.h"
#include "hpl/code/menus/tradeblock.h"
#include "hpl/code/menus/tradescreen.h"
#include "hpl/code/menus/trainingscreen.h"
#include "hpl/code/menus/transactionsmenu.h"
#include "hpl/code/menus/teamsliders.h"

namespace {

// Options block words the rules read.
constexpr uint32_t kSimpleFranchiseWord = 0x21C;
constexpr uint32_t kRolesSwitchWord = 0x290;

// Copies the word out of the options block with memcpy, which avoids a misaligned or wrongly typed
// read. The offset is not range checked, so pass only offsets that lie inside the block.
int32_t OptionWord(uint32_t offset)
{
    int32_t v = 0;
    std::memcpy(&v, GameSettings_GetOptions() + offset, sizeof v);
    return v;
}

int32_t P() { return GameMode_GetPhase(); }
uint32_t Month() { return Date_GetMonth(Season_GetCurrentDate()); }
// True if the current phase is one of those listed; an empty list gives false.
bool PhaseIn(std::initializer_list<int32_t> phases)
{
    for (int32_t p : phases)
        if (P() == p) return true;
    return false;
}
bool Offseason() { return Season_IsOffseason() != 0; }
bool Trades() { return Franchise_IsTradingOpen() != 0; }
bool Scouting() { return ProspectList_IsReady() != 0; }

// ---- Labels: one text per entry, numbered in the order the bars are built ----
enum : int32_t { kLabelCapacity = 128 };
// Entries keep pointers into this array, so it has to stay at a fixed address for as long as the
// bars exist. It must also be defined above the entry arrays: objects in one source file are
// initialised in order of definition, and NextLabel writes here while those arrays are being
// built.
TEXT_HANDLE g_labels[kLabelCapacity];
int32_t g_labelCount = 0;
// Ids are two apart: the first entry gets FRANCHISE_BAR_LABEL_FIRST, the third that id + 4. Once
// all 128 slots are taken, further calls reuse slot 127 and replace its text, so nothing is
// written past the array, but those entries would share a label.
TEXT_HANDLE* NextLabel()
{
    const int32_t n = g_labelCount < kLabelCapacity ? g_labelCount++ : kLabelCapacity - 1;
    g_labels[n] = TEXT_HANDLE(FRANCHISE_BAR_LABEL_FIRST + 2u * static_cast<uint32_t>(n));
    return &g_labels[n];
}

// ---- State callbacks: one per rule ----
template <int32_t R>
int32_t Rule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // The callback signature has no room for a rule number, so the template makes one function for
    // each rule. The second argument is true when the entry must be hidden. The third is true only
    // for rule 16 in phase 1; that rule always shows its entry, so this flag is all that changes
    // for it.
    return SlideOnNav_Mark(s, FranchiseBars_RuleShows(R) == 0, R == 16 && P() == 1);
}

// R19 also names the previous season on its label. The label keeps the only reference: a handle
// kept in the module would outlive the text nodes when the texts are started again.
int32_t LastYearRule(MENU_CONTROLLER* c, MENU_ENTRY_STATE* s)
{
    // Sets the entry's visibility first; its result is not needed, as this callback always answers
    // 1. The label is written even when the entry ends up hidden.
    Rule<19>(c, s);
    // The second value is the last two digits of the year after the first. Season number 3 gives
    // 2010 and 11; season number 92 gives 2099 and 0.
    const int32_t first = GameMode_GetSeasonNumber() + 2007, second = (GameMode_GetSeasonNumber() + 8) % 100;
    const TEXT_HANDLE format(FRANCHISE_BAR_TEXT_SEASON_YEARS);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&first), TextArg(&second)}};
    TEXT_HANDLE years;
    TextHandle_MakeFormatted(&years, &format, args);
    TextHandle_Assign(&s->label, &years, 1);
    // Drops the local reference once the label has its own, which leaves the label as the only
    // holder.
    TextHandle_Release(&years);
    return 1;
}

// Clears just the hidden bit and keeps the entry's other flags, whatever the phase.
int32_t ShowInjuries(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    s->flags &= ~MENU_ENTRY_HIDDEN;
    return 1;
}

// The default state callback: it leaves the entry's flags as they are.
int32_t Always(MENU_CONTROLLER*, MENU_ENTRY_STATE*) { return 1; }

// An entry that goes to a page. Like B and F it takes a label on each call, so adding, removing or
// moving a call shifts the label ids of all entries built after it.
MENU_ENTRY S(const MENU_DEFINITION* target, MENU_ENTRY_FN state = Always, MENU_ENTRY_FN check = nullptr)
{
    return SlideOnNav_Entry(MENU_ENTRY_GOTO, NextLabel(), target, state, nullptr, check, nullptr);
}
// An entry that opens another bar. Note the order: open comes before leave in the parameters here,
// but leave goes first in the call to SlideOnNav_Entry, in the place where S passes its check.
MENU_ENTRY B(const MENU_DEFINITION* target, MENU_ENTRY_FN state = Always, MENU_ENTRY_FN open = nullptr, MENU_ENTRY_FN leave = nullptr)
{
    return SlideOnNav_Entry(MENU_ENTRY_SUBMENU, NextLabel(), target, state, nullptr, leave, open);
}
// An entry that runs a function of this program directly and has no target page.
MENU_ENTRY F(MENU_ENTRY_FN action, MENU_ENTRY_FN state = Always)
{
    return SlideOnNav_Entry(MENU_ENTRY_ACTION, NextLabel(), nullptr, state, action, nullptr, nullptr);
}
// A function and not a shared constant, because each of the two main bars that use it needs its
// own label.
MENU_ENTRY MainBar() { return B(&SlideOnNav_MainMenu, Always, SlideOnNav_EnterMainBarFromMode, SlideOnNav_ClearExitModeHook); }

// The first array built, so its nine entries take labels 0 to 8 and g_mainSimple starts at 9, with
// the id FRANCHISE_BAR_LABEL_FIRST + 18.
MENU_ENTRY g_main[] = {
    B(&FranchiseMenu_HPLDotComSlideOnNav),         S(&FranchiseMenu_Calendar_SimCentral, Rule<1>),
    S(&FranchiseMenu_OffseasonTasks, Rule<2>),     S(&PlayoffsMenu_Tree, Rule<3>),
    B(&FranchiseMenu_SlideOn_GeneralManager),      B(&FranchiseMenu_SlideOn_Coaching),
    B(&FranchiseMenu_SlideOn_Options),             B(&SlideOnNav_MemoryCardMenu_GameMode),
    MainBar(),
};
// The shorter main bar: team rosters and the gameplan bar stand in for the general manager and
// coaching bars, and the options bar is the simple one.
MENU_ENTRY g_mainSimple[] = {
    B(&FranchiseMenu_HPLDotComSlideOnNav),       S(&FranchiseMenu_Calendar_SimCentral, Rule<1>),
    S(&FranchiseMenu_OffseasonTasks, Rule<2>),   S(&PlayoffsMenu_Tree, Rule<3>),
    S(&RosterMenu_TeamRostersSeasonMenu),        B(&FranchiseMenu_SlideOn_Gameplan),
    B(&FranchiseMenu_SlideOn_OptionsSimple),     B(&SlideOnNav_MemoryCardMenu_GameMode),
    MainBar(),
};
MENU_ENTRY g_site[] = {
    S(&FranchiseMenu_HPLdotcom),         B(&FranchiseMenu_SlideOn_Standings), B(&FranchiseMenu_SlideOn_Statistics),
    B(&FranchiseMenu_SlideOn_LeagueNews), B(&FranchiseMenu_SlideOn_Awards),   B(&FranchiseMenu_SlideOn_Records),
};
MENU_ENTRY g_draft[] = {
    S(&FranchiseMenu_DraftSummary),          S(&FranchiseMenu_Draft),           S(&FranchiseMenu_ScoutedProspects),
    S(&FranchiseMenu_ScoutPicks),            S(&FranchiseMenu_Needs_Draft),     S(&FranchiseMenu_Scout_MockDraft_Draft),
    S(&FranchiseMenu_Scout_ProspectBoard_Draft),
};
MENU_ENTRY g_generalManager[] = {
    B(&FranchiseMenu_SlideOn_RosterManagement), S(&FranchiseMenu_Coaching_Personnel), B(&FranchiseMenu_SlideOn_ScoutingInfo),
    S(&FranchiseMenu_News),                     S(&FranchiseMenu_TeamInfo),
};
// Signing rookies and free agents never show together: rule 5 needs phase 7, which is not among
// the phases of rule 8. The second entry runs its function in place of opening a page.
MENU_ENTRY g_rosterManagement[] = {
    S(&FranchiseMenu_SignRookieRoster, Rule<5>),  F(FranchiseBars_PendingTeamOptions, Rule<6>),
    S(&FranchiseMenu_Roster),                     S(&FranchiseMenu_AssignRoles, Rule<7>),
    S(&FranchiseMenu_Needs),                      S(&FranchiseMenu_Contracts),
    S(&FranchiseMenu_FreeAgentRoster, Rule<8>),   S(&FranchiseMenu_UpcomingFreeAgents, Rule<9>),
    B(&FranchiseMenu_SlideOn_Trades, Rule<10>),
};
// Both entries use rule 10, as does the entry that opens this bar, so the bar is not offered when
// it would have nothing to show.
MENU_ENTRY g_trades[] = {S(&FranchiseMenu_Trade, Rule<10>), S(&FranchiseMenu_Trade_Block, Rule<10>)};
MENU_ENTRY g_coaching[] = {
    B(&FranchiseMenu_SlideOn_Gameplan), S(&OptionsMenu_Coaching), S(&FranchiseMenu_Training, Rule<11>),
    S(&FranchiseMenu_Development_New),  S(&FranchiseMenu_Goal),   S(&FranchiseMenu_PlayerScouting),
};
MENU_ENTRY g_scoutingInfo[] = {
    S(&FranchiseMenu_PlayerScouting),          S(&FranchiseMenu_PredraftWorkouts, Rule<12>),
    S(&FranchiseMenu_Scout_MockDraft, Rule<13>), S(&FranchiseMenu_Scout_Prospects, Rule<14>),
    S(&FranchiseMenu_Scout_ProspectBoard, Rule<14>),
};
// The rotation and line-up pages carry a check that answers 0, with a message, when the team has
// too few players.
MENU_ENTRY g_gameplan[] = {
    S(&TeamRotationMenu_Franchise, Always, FranchiseBars_LineupCheck), S(&TeamLineupMenu, Always, FranchiseBars_LineupCheck),
    S(&TeamSliderMenu_Setup_Franchise, Rule<16>),                      B(&SlideOnNav_PlaybookMenu),
};
// Each rule used here needs phase 12, the last-year entry included, since it goes through rule 19.
MENU_ENTRY g_standings[] = {
    S(&TeamStats_DivisionStandingsMenu, Rule<17>), S(&TeamStats_ConferenceStandingsMenu, Rule<17>),
    B(&TeamStats_TeamComparisonMenu, Rule<17>),    S(&TeamStats_PlayoffWatchMenu, Rule<18>),
    S(&FranchiseMenu_PowerRankings, Rule<17>),     S(&TeamStats_DivisionStandingsLastYearMenu, LastYearRule),
};
// The choice follows the phase. Phases 11 and 12 show the first five entries, with the league
// leaders held back until rule 20's games test passes; phase 13 shows the playoff and season bars
// instead.
MENU_ENTRY g_statistics[] = {
    S(&PlayerStats_LeagueLeadersMenu_HPLdotcom, Rule<20>), S(&TeamStats_TeamStatsMenu_HPLdotcom, Rule<21>),
    S(&PlayerStats_ThisYearMenu_HPLdotcom, Rule<21>),      B(&FranchiseMenu_SlideOn_MetricStats, Rule<21>),
    S(&PlayerStats_RookieWatchMenu, Rule<21>),             B(&FranchiseMenu_SlideOn_PlayoffStats, Rule<3>),
    B(&FranchiseMenu_SlideOn_SeasonStats, Rule<22>),
};
MENU_ENTRY g_metric[] = {S(&PlayerStats_LeagueLeadersAdvancedMenu, Rule<23>), S(&PlayerStats_ThisYearAdvancedMenu)};
MENU_ENTRY g_metricSeason[] = {S(&PlayerStats_LeagueLeadersSeasonAdvancedMenu, Rule<23>),
                               S(&PlayerStats_ThisYearSeasonAdvancedMenu)};
// Opened in phase 13 through rule 3. It reuses pages of g_statistics, but under rules that hold in
// the playoffs, because rules 20 and 21 would hide them there.
MENU_ENTRY g_playoffStats[] = {
    S(&PlayerStats_LeagueLeadersMenu_HPLdotcom, Rule<24>), S(&TeamStats_TeamStatsMenu_HPLdotcom, Rule<22>),
    S(&PlayerStats_ThisYearMenu_HPLdotcom, Rule<22>),      B(&FranchiseMenu_SlideOn_MetricStats, Rule<25>),
};
MENU_ENTRY g_seasonStats[] = {
    S(&PlayerStats_LeagueLeadersSeasonMenu, Rule<23>), S(&TeamStats_TeamStatsSeasonMenu, Rule<22>),
    S(&PlayerStats_ThisYearSeasonMenu, Rule<22>),      B(&FranchiseMenu_SlideOn_MetricStatsSeason, Rule<25>),
    S(&PlayerStats_RookieWatchMenu, Rule<25>),
};
// The team comparison: the league's teams side by side, by their statistics, streaks and ranking.
MENU_ENTRY g_comparison[] = {S(&TeamStats_TeamStatsMenu_HPLdotcom), S(&TeamStats_StreaksMenu), S(&FranchiseMenu_PowerRankings)};
MENU_ENTRY g_records[] = {S(&HPLRecordsMenu), S(&TeamRecordsMenu), S(&FranchiseMenu_TeamHistory)};
MENU_ENTRY g_awards[] = {
    S(&PlayerStats_AllStarBallotMenu, Rule<26>), S(&PlayerAward_AwardRaces, Rule<27>), S(&PlayerCardMenu_SeasonAwardMenu, Rule<3>),
    S(&FranchiseMenu_PlayersOfWeek),             S(&FranchiseMenu_PlayersOfMonth),      S(&FranchiseMenu_RookiesOfMonth),
    S(&FranchiseMenu_AllStarTeam, Rule<28>),
};
MENU_ENTRY g_news[] = {S(&FranchiseMenu_RumorMill, Rule<29>), S(&FranchiseMenu_Transactions),
                       S(&InjuriesMenu_FranchiseMenu, ShowInjuries)};
MENU_ENTRY g_options[] = {
    B(&SlideOnNav_MyHPLMenu),       S(&OptionsMenu_GamePlay),         S(&OptionsMenu_GameRules), S(&OptionsMenu_Presentation),
    S(&FranchiseMenu_FranchiseOptions), S(&FranchiseMenu_Automation), S(&CheatCodeMenu),
};
MENU_ENTRY g_optionsSimple[] = {
    B(&SlideOnNav_MyHPLMenu),     S(&OptionsMenu_GamePlay),     S(&OptionsMenu_Coaching),
    S(&OptionsMenu_GameRules),    S(&OptionsMenu_Presentation), S(&FranchiseMenu_SeasonOptions),
};

// Takes the arrays by reference so that sizeof sees their full size; passed by value they would
// decay to pointers. Only arrays named in the assertion below are counted, so a new array must be
// added to its list as well as to FRANCHISE_BAR_LABELS.
template <typename... A>
constexpr uint32_t EntryCount(const A&... bars)
{
    return (0u + ... + static_cast<uint32_t>(sizeof(bars) / sizeof(MENU_ENTRY)));
}
// The sample texts word one label an entry, in this order.
static_assert(EntryCount(g_main, g_mainSimple, g_site, g_draft, g_generalManager, g_rosterManagement, g_trades, g_coaching,
                         g_scoutingInfo, g_gameplan, g_standings, g_statistics, g_metric, g_metricSeason, g_playoffStats,
                         g_seasonStats, g_comparison, g_records, g_awards, g_news, g_options, g_optionsSimple) == FRANCHISE_BAR_LABELS);

// N is deduced from the array, so the entry count in the definition follows the array by itself.
// The definition stores the array's address and makes no copy. Entries likewise hold just the
// addresses of their targets, which is why they can point to bars defined further down.
template <int32_t N>
constexpr MENU_DEFINITION Bar(const char16_t* name, MENU_ENTRY (&entries)[N])
{
    return MENU_DEFINITION{nullptr, name,    nullptr, Menu_QuickNavHandler, QUICKNAV_DEFAULT_SECTION, nullptr, 1,
                           nullptr, entries, nullptr, nullptr,              nullptr,                  nullptr, nullptr,
                           nullptr, u"quicknav", nullptr, nullptr,          N,                        0,       MENU_DEF_BACK | MENU_DEF_SELECT,
                           0};
}

}  // namespace

// A flag, not a count. It is 0 without a schedule, and also while the lookup for the current date
// answers the very first game. Any other answer, null included, gives 1.
int32_t FranchiseBars_GamesPlayed()
{
    const SCHEDULE_GAME* first = Schedule_GetFirstGame();
    if (first == nullptr) return 0;
    return Schedule_GetGameOnDay(Season_GetCurrentDate(), 0) != first ? 1 : 0;
}

// Looks for a rookie offer that has a player and is neither free nor signed, and stops at the
// first. Outside phase 7 the answer is 0 without looking at the offers.
int32_t Franchise_HasPendingRookies()
{
    if (P() != 7) return 0;
    const FRANCHISE_STATE* f = Franchise_GetState();
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        const CONTRACT_OFFER& o = f->offers[i];
        if (o.kind == OFFER_ROOKIE && o.player != nullptr && o.state != OFFER_FREE && o.state != OFFER_SIGNED) return 1;
    }
    return 0;
}

// The rule numbers are the template arguments used in the entry arrays, so renumbering a case
// means changing the entries too. A number with no case shows its entry.
int32_t FranchiseBars_RuleShows(int32_t rule)
{
    const bool c1 = FranchiseBars_GamesPlayed() != 0, c2 = Franchise_HasPendingRookies() != 0;
    switch (rule) {
    case 1: return PhaseIn({11, 12});
    case 2: return Offseason();
    case 3: return P() == 13;
    case 4: return P() == 12;
    case 5: return c2;
    // A date of 0 stands for no event. The entry's action removes this event from the calendar,
    // and with it the reason to show the entry.
    case 6: return P() == 2 && Calendar_FindEventDate(FRANCHISE_EVENT_TEAM_OPTIONS, 0) != 0;
    case 7: return OptionWord(kRolesSwitchWord) != 0;
    case 8: return !c2 && PhaseIn({8, 10, 11, 12, 13});
    // The month test keeps out the part of phase 12 that falls late in the calendar year, when the
    // month number is above 5.
    case 9: return Month() <= 5 && PhaseIn({12, 13});
    case 10: return Trades();
    case 11: return PhaseIn({11, 12, 13});
    case 12: return P() == 5 && Calendar_CountEvents(FRANCHISE_EVENT_WORKOUTS) > 0;
    case 13: return PhaseIn({5, 6});
    case 14: return Scouting();
    case 15: return PhaseIn({12, 13}) && Scouting();
    // Always shown; the special treatment in phase 1 is added by Rule.
    case 16: return 1;
    case 17: return P() == 12;
    case 18: return P() == 12 && Month() <= 6;
    case 19: return P() == 12;
    case 20: return PhaseIn({11, 12}) && c1;
    case 21: return PhaseIn({11, 12});
    // The exact opposite of rule 21, so entries under the two rules replace each other: in phase
    // 12 rule 21 shows and 22 hides, in phase 13 the reverse.
    case 22: return !PhaseIn({11, 12});
    case 23: return PhaseIn({11, 12, 13}) && c1;
    case 24: return P() == 13 && c1;
    case 25: return !Offseason();
    // Hidden once the lowest bit of allStar is set; the other bits are ignored.
    case 26: return P() == 12 && (Franchise_GetState()->allStar & 1) == 0;
    case 27: return P() == 12 && Month() <= 4;
    case 28: return P() == 12 && Calendar_CountEvents(FRANCHISE_EVENT_ALL_STAR_TEAM) > 0;
    // Needs both the simple franchise word at 0 and trading open.
    case 29: return OptionWord(kSimpleFranchiseWord) == 0 && Trades();
    default: return 1;
    }
}

// Counts the active team's players. At the minimum or above it answers 1 in silence; below it the
// message is shown and the answer is 0.
int32_t FranchiseBars_LineupCheck(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    if (Franchise_GetTeamPlayerCount(Franchise_GetActiveTeam()) >= FRANCHISE_LINEUP_MIN_PLAYERS) return 1;
    Franchise_ShowInfo(TEXT_HANDLE(FRANCHISE_BAR_TEXT_TOO_FEW_PLAYERS), c);
    return 0;
}

// Prepares the team option decisions of the user's teams, uses up the calendar event and opens the
// decision page if there is anything to decide. It answers 1 in either case.
int32_t FranchiseBars_PendingTeamOptions(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // Clears the seen mark on each roster player, so marks left from before are gone by the time
    // options are counted. The cast is needed because the bit operations widen the 16-bit flags to
    // int.
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i)
        if (PLAYER_RECORD* p = Roster_GetPlayer(i)) p->flags = static_cast<uint16_t>(p->flags & ~FRANCHISE_PLAYER_OPTION_SEEN);
    int32_t teams = 0;
    for (int32_t slot = 0; slot < Franchise_CountUserTeams(); ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr || Contract_CountPendingOptions(team, 0) == 0) continue;
        // Each team with pending options becomes the active one in turn, so the last stays active.
        // With options pending in slots 0 and 2 only, teams ends at 2 and slot 2's team is active.
        Franchise_SetActiveTeam(team);
        ++teams;
    }
    QuickNav_Close(c);
    const PACKED_DATE date = Calendar_FindEventDate(FRANCHISE_EVENT_TEAM_OPTIONS, 0);
    // The removal stands first in the condition so that the event goes even when no team has
    // pending options; the page opens only if an event was removed and at least one team counted.
    if (Calendar_RemoveEventOnDay(FRANCHISE_EVENT_TEAM_OPTIONS, date) && teams > 0)
        Menu_PopToBaseAndReplace(c, &FranchiseMenu_PendingTeamOptions);
    return 1;
}

const MENU_DEFINITION FranchiseMenu_SlideOnNav = Bar(u"FranchiseMenu_SlideOnNav", g_main);
const MENU_DEFINITION FranchiseMenu_SlideOnNavSimple = Bar(u"FranchiseMenu_SlideOnNavSimple", g_mainSimple);
const MENU_DEFINITION FranchiseMenu_HPLDotComSlideOnNav = Bar(u"FranchiseMenu_HPLDotComSlideOnNav", g_site);
const MENU_DEFINITION FranchiseMenu_SlideOnDraftNav = Bar(u"FranchiseMenu_SlideOnDraftNav", g_draft);
const MENU_DEFINITION FranchiseMenu_SlideOn_GeneralManager = Bar(u"FranchiseMenu_SlideOn_GeneralManager", g_generalManager);
const MENU_DEFINITION FranchiseMenu_SlideOn_RosterManagement = Bar(u"FranchiseMenu_SlideOn_RosterManagement", g_rosterManagement);
const MENU_DEFINITION FranchiseMenu_SlideOn_Trades = Bar(u"FranchiseMenu_SlideOn_Trades", g_trades);
const MENU_DEFINITION FranchiseMenu_SlideOn_Coaching = Bar(u"FranchiseMenu_SlideOn_Coaching", g_coaching);
const MENU_DEFINITION FranchiseMenu_SlideOn_ScoutingInfo = Bar(u"FranchiseMenu_SlideOn_ScoutingInfo", g_scoutingInfo);
const MENU_DEFINITION FranchiseMenu_SlideOn_Gameplan = Bar(u"FranchiseMenu_SlideOn_Gameplan", g_gameplan);
const MENU_DEFINITION FranchiseMenu_SlideOn_Standings = Bar(u"FranchiseMenu_SlideOn_Standings", g_standings);
const MENU_DEFINITION FranchiseMenu_SlideOn_Statistics = Bar(u"FranchiseMenu_SlideOn_Statistics", g_statistics);
const MENU_DEFINITION FranchiseMenu_SlideOn_MetricStats = Bar(u"FranchiseMenu_SlideOn_MetricStats", g_metric);
const MENU_DEFINITION FranchiseMenu_SlideOn_MetricStatsSeason = Bar(u"FranchiseMenu_SlideOn_MetricStatsSeason", g_metricSeason);
const MENU_DEFINITION FranchiseMenu_SlideOn_PlayoffStats = Bar(u"FranchiseMenu_SlideOn_PlayoffStats", g_playoffStats);
const MENU_DEFINITION FranchiseMenu_SlideOn_SeasonStats = Bar(u"FranchiseMenu_SlideOn_SeasonStats", g_seasonStats);
const MENU_DEFINITION FranchiseMenu_SlideOn_Records = Bar(u"FranchiseMenu_SlideOn_Records", g_records);
const MENU_DEFINITION FranchiseMenu_SlideOn_Awards = Bar(u"FranchiseMenu_SlideOn_Awards", g_awards);
const MENU_DEFINITION FranchiseMenu_SlideOn_LeagueNews = Bar(u"FranchiseMenu_SlideOn_LeagueNews", g_news);
const MENU_DEFINITION FranchiseMenu_SlideOn_Options = Bar(u"FranchiseMenu_SlideOn_Options", g_options);
const MENU_DEFINITION FranchiseMenu_SlideOn_OptionsSimple = Bar(u"FranchiseMenu_SlideOn_OptionsSimple", g_optionsSimple);
// A bar in spite of its name, which is why g_standings adds it with B and not S.
const MENU_DEFINITION TeamStats_TeamComparisonMenu = Bar(u"TeamStats_TeamComparisonMenu", g_comparison);
