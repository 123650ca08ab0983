// The league overlay scenes' cells: the text table (keyed by the name hash of a text field) and
// the element tables (keyed by element and node names) that the league's scene types name, and
// the cell functions behind them - subjects' names, numbers and statistics, team names, the
// clocks and the period, the team notices, the scene's own texts, logos and colours.
#pragma once

#include <cstdint>

#include "common/code/overlay2/overlayscene.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct GAME_EVENT;

// Texts the cells write (static text ids of the text data).
enum : uint32_t {
    LEAGUE_CELL_TEXT_BLANK = 0x0DCBBDEFu,
    LEAGUE_CELL_TEXT_INTEGER = 0x51C0D2A3u,       // "{0}"
    LEAGUE_CELL_TEXT_NUMBER_00 = 0x51C0D2A5u,     // the double-zero jersey
    LEAGUE_CELL_TEXT_NUMBER_00_ALT = 0x51C0D2A7u,
    LEAGUE_CELL_TEXT_NUMBER_ALT = 0x51C0D2A9u,    // the practice sub-kind 3 number
    LEAGUE_CELL_TEXT_CLOCK_MINUTES = 0x51C0D2ABu,  // "{0}:{1:02}"
    LEAGUE_CELL_TEXT_CLOCK_SECONDS = 0x51C0D2ADu,  // "{0:.1}"
    LEAGUE_CELL_TEXT_SHOT_CLOCK = 0x51C0D2AFu,     // "{0:.0}"
    LEAGUE_CELL_TEXT_SHOT_CLOCK_OFF = 0x51C0D2B1u,
    LEAGUE_CELL_TEXT_PERIOD_FIRST = 0x51C0D2B3u,   // four texts, one a period
    LEAGUE_CELL_TEXT_OVERTIME = 0x51C0D2BBu,
    LEAGUE_CELL_TEXT_OVERTIME_N = 0x51C0D2BDu,
    LEAGUE_CELL_TEXT_FINAL = 0x51C0D2BFu,
    LEAGUE_CELL_TEXT_CATEGORY_FIRST = 0x51C0D2C1u,  // four names, one a category
    LEAGUE_CELL_TEXT_HEIGHT_INCHES = 0x51C0D2D1u,
    LEAGUE_CELL_TEXT_HEIGHT_METRES = 0x51C0D2D3u,
    LEAGUE_CELL_TEXT_HEIGHT_CENTIMETRES = 0x51C0D2D5u,
    LEAGUE_CELL_TEXT_HEIGHT_FEET_INCHES = 0x51C0D2D7u,
    LEAGUE_CELL_TEXT_HEIGHT_FEET = 0x51C0D2D9u,
    LEAGUE_CELL_TEXT_PERCENT = 0x51C0D2DBu,
    LEAGUE_CELL_TEXT_NAME_RECORD = 0x51C0D2DDu,  // name, wins, losses
    LEAGUE_CELL_TEXT_RECORD = 0x51C0D2DFu,       // wins, losses
    LEAGUE_CELL_TEXT_HOME = 0x51C0D2E1u,
    LEAGUE_CELL_TEXT_AWAY = 0x51C0D2E3u,
    LEAGUE_CELL_TEXT_NAME_VALUE = 0x51C0D2E5u,  // a name and a value
    LEAGUE_CELL_TEXT_ARENA = 0x51C0D2E7u,       // the name text and the stored name
    LEAGUE_CELL_TEXT_NO_ATTEMPTS = 0x51C0D2E9u,
    LEAGUE_CELL_TEXT_FULL_NAME = 0x51C0D2EBu,   // two name strings
    LEAGUE_CELL_TEXT_STAT_LABEL_DEFAULT = 0x51C0D2EDu,
    LEAGUE_CELL_TEXT_STAT_LABEL_FIRST = 0x51C0D301u,  // 27 labels, two apart
    LEAGUE_CELL_TEXT_SHEET_FIRST = 0x51C0D341u,       // the free-throw sheet's fixed lines by line number, two apart
    LEAGUE_CELL_TEXT_POSITION_FIRST = 0x51C0D381u,    // three sets of five positions, two apart
    LEAGUE_CELL_TEXT_NO_PERFORMER = 0x51C0D3B1u,
    LEAGUE_CELL_TEXT_PERFORMER = 0x51C0D3B3u,         // name, points, three-pointers made and tried
    LEAGUE_CELL_TEXT_PLAY = 0x51C0D3B5u,              // the slot's label, the play's name
    LEAGUE_CELL_TEXT_CONTEST_ON = 0x51C0D3B7u,
    LEAGUE_CELL_TEXT_ROUND_FIRST = 0x51C0D3C1u,  // four round titles, two apart
    LEAGUE_CELL_TEXT_SEASON_FIRST = 0x51C0D3D1u,  // six season texts by the scene's season word, two apart
    LEAGUE_CELL_TEXT_NO_SUBSTITUTION = 0x51C0D3DDu,
    LEAGUE_CELL_TEXT_NO_SUBSTITUTE = 0x51C0D3DFu,
    LEAGUE_CELL_TEXT_YEARS = 0x51C0D3E1u,  // the years in the league
};

constexpr NAME_HASH LEAGUE_CELL_CHICLET = Hash_NarrowConst("chiclet");  // a side package's chiclet texture

enum : int32_t {
    LEAGUE_CELL_CATEGORIES = 4,
    LEAGUE_CELL_SEASON_WORDS = 6,
    LEAGUE_CELL_LEAVING = 10,  // added to an event player's index for the leaving side
};

extern const OVERLAY_SCENE_TEXT_ENTRY LEAGUE_TEXT_TABLE_A[];
extern const OVERLAY_SCENE_TEXT_ENTRY LEAGUE_TEXT_TABLE_B[];
extern const OVERLAY_SCENE_ELEMENT_ENTRY LEAGUE_ELEMENT_TABLE_A[];
extern const OVERLAY_SCENE_ELEMENT_ENTRY LEAGUE_ELEMENT_TABLE_B[];
extern const OVERLAY_SCENE_NODE_ENTRY LEAGUE_SCENE_ELEMENT_TABLE[];

// A subject's team (kind 1 the player's, kind 2 itself, kind 3 home when it is the home team's
// record, else away); null for an index past the count.
TEAM_RECORD* LeagueCell_SubjectTeam(const OVERLAY_SCENE* scene, int32_t index);
PLAYER_RECORD* LeagueCell_SubjectPlayer(const OVERLAY_SCENE* scene, int32_t index);

// ---- Cells (the text ones write into the text and answer 1) ----
int32_t LeagueCell_PlayerName(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_PlayerNumber(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_PlayerPoints(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TopCategoryName(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TopCategoryValue(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamName(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamCity(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamPoints(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamNotice(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_SceneText(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_ShotClock(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_GameClock(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_Period(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_PlayerNameString(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);  // 10 + n: the first field
int32_t LeagueCell_PlayerHeight(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_PlayerAge(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_PlayerWeight(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_PlayerYears(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_PlayerThirdText(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamStat(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);  // subject << 16 | statistic
int32_t LeagueCell_TeamPercentage(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamNameRecord(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamRecord(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamHomeAway(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamLeadingScorer(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_DirectorStat(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_DirectorStatName(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_Arena(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_FreeThrowResult(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);  // sheet lines 0 to 17
int32_t LeagueCell_LineupName(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);  // line-up code 10 t + i
int32_t LeagueCell_LineupNumber(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_LineupHeight(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_RosterTeamFullName(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
// The set (0 to 2) times 100 plus a subject code (set 0) or a line-up code.
int32_t LeagueCell_Position(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_BestPerformer(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_TeamPlay(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);  // 10 slot + subject
int32_t LeagueCell_SheetCell(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);  // column << 16 | row
// The dunk contest's recaps: contestants 0 to 3 (dunk cells 10 dunk + contestant).
int32_t LeagueCell_ContestantName(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_ContestantDunk(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_ContestantTotal(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_ContestState(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_RoundTitle(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_ContestantPortrait(OVERLAY_SCENE* scene, uint32_t argument, void* material);
int32_t LeagueCell_ContestantLogo(OVERLAY_SCENE* scene, uint32_t argument, void* material);
int32_t LeagueCell_ContestantEliminated(OVERLAY_SCENE* scene, uint32_t argument, void* material);
int32_t LeagueCell_TeamLogo(OVERLAY_SCENE* scene, uint32_t argument, void* material);
int32_t LeagueCell_SideLogo(OVERLAY_SCENE* scene, uint32_t argument, void* material);
int32_t LeagueCell_TeamColour(OVERLAY_SCENE* scene, uint32_t argument, void* material);
int32_t LeagueCell_LineupPortrait(OVERLAY_SCENE* scene, uint32_t argument, void* material);
int32_t LeagueCell_Shown(OVERLAY_SCENE* scene, uint32_t argument, void* material);
int32_t LeagueCell_NamedTexture(OVERLAY_SCENE* scene, uint32_t argument, void* material);  // a wide texture name
// The label of a director statistic (a default label for statistics without their own).
uint32_t LeagueCell_StatisticLabel(int32_t statistic);
int32_t LeagueCell_PlayerPortrait(OVERLAY_SCENE* scene, uint32_t argument, void* material);
// The scene's season word (its tag, 0 to 5) as one of six texts; other words write nothing.
int32_t LeagueCell_SeasonText(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
// The players of the scene team's latest substitution group: index 0 to 4 entering, plus
// LEAGUE_CELL_LEAVING leaving. A fixed text when there is no group, another when the group has no
// such player.
const GAME_EVENT* LeagueCell_SubstitutionGroup(const OVERLAY_SCENE* scene);
PLAYER_RECORD* LeagueCell_EventPlayer(const OVERLAY_SCENE* scene, uint32_t argument);
int32_t LeagueCell_EventPlayerName(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_EventPlayerPosition(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
int32_t LeagueCell_EventPortrait(OVERLAY_SCENE* scene, uint32_t argument, void* material);

// The fly-by scene's node cells (the node's material).
struct SCENE_NODE;
int32_t LeagueCell_NodePortrait(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);
int32_t LeagueCell_NodeLineupPortrait(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);
int32_t LeagueCell_NodeSideLogo(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);
int32_t LeagueCell_NodeTeamColour(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);
int32_t LeagueCell_NodeTexture(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);
int32_t LeagueCell_NodeGameTrack(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);
int32_t LeagueCell_NodeChiclet(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);
int32_t LeagueCell_NodeTeamSecondary(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);
// Argument 0: shown for season words 0, 1 and 5; 1: shown for 2 to 4.
int32_t LeagueCell_NodeSeason(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);

// The clock texts by the clock value (the game clock and the shot clock cells use them).
void LeagueCell_FormatGameClock(TEXT_HANDLE* text, float seconds);
void LeagueCell_FormatPeriod(TEXT_HANDLE* text, int32_t period, int32_t finished);
// The jersey number text of a number field (100 the double-zero text).
void LeagueCell_FormatNumber(TEXT_HANDLE* text, int32_t number, int32_t alternate);
// The statistics of the four categories, ranked by their weighted values (ties keep the table
// order): `order` receives the statistic ids from best to worst.
void LeagueCell_RankCategories(const float values[LEAGUE_CELL_CATEGORIES], int32_t order[LEAGUE_CELL_CATEGORIES]);
