// The franchise's quick-navigation bars: the main bar (full and simple forms), the site, draft,
// general-manager, coaching, statistics, awards, news and options bars with their sub-bars, and
// the state rules that hide or grey their entries by the season phase, the calendar and the
// franchise's switches.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_ENTRY_STATE;

enum : int32_t {
    FRANCHISE_BAR_RULES = 30,  // rules 1 to 29; 0 is "always shown"
    FRANCHISE_LINEUP_MIN_PLAYERS = 12,
    FRANCHISE_EVENT_ALL_STAR_TEAM = 29,
    FRANCHISE_EVENT_TEAM_OPTIONS = 37,
    FRANCHISE_EVENT_WORKOUTS = 44,
    FRANCHISE_PLAYER_OPTION_SEEN = 0x20,  // the flags word bit the team-options action clears
};

// Label texts of the entries: FRANCHISE_BAR_LABEL_FIRST + 2 * the entry's place among all bars.
constexpr uint32_t FRANCHISE_BAR_LABEL_FIRST = 0x5A0E4001u;
constexpr uint32_t FRANCHISE_BAR_LABELS = 117;  // every bar's entries
constexpr uint32_t FRANCHISE_BAR_TEXT_SEASON_YEARS = 0x5A0E4FF1u;  // two numbers: the previous season's years
constexpr uint32_t FRANCHISE_BAR_TEXT_TOO_FEW_PLAYERS = 0x5A0E4FF3u;

// C1: a game of the season has been played before today's (today's first game is not the
// schedule's first); C2: rookies wait to be signed (phase 7); C3: an off-season phase.
int32_t FranchiseBars_GamesPlayed();
int32_t Franchise_HasPendingRookies();
// Whether rule r (1 to 29) shows its entry now; rule 16 is always shown (greyed in phase 1).
int32_t FranchiseBars_RuleShows(int32_t rule);
// Pre-select check of the line-up and rotation entries: the active team has more than 11 players,
// else the franchise message and 0.
int32_t FranchiseBars_LineupCheck(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
// The pending team options entry: user teams with a pending option, then their screen.
int32_t FranchiseBars_PendingTeamOptions(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);

extern const MENU_DEFINITION FranchiseMenu_SlideOnNav;
extern const MENU_DEFINITION TeamStats_TeamComparisonMenu;  // the standings' sub-bar
extern const MENU_DEFINITION FranchiseMenu_SlideOnNavSimple;
extern const MENU_DEFINITION FranchiseMenu_HPLDotComSlideOnNav;
extern const MENU_DEFINITION FranchiseMenu_SlideOnDraftNav;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_GeneralManager;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_RosterManagement;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_Trades;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_Coaching;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_ScoutingInfo;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_Gameplan;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_Standings;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_Statistics;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_MetricStats;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_MetricStatsSeason;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_PlayoffStats;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_SeasonStats;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_Records;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_Awards;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_LeagueNews;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_Options;
extern const MENU_DEFINITION FranchiseMenu_SlideOn_OptionsSimple;
