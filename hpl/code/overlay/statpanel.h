// The director's statistic panels: the value formatters, the statistic-to-formatter table, the
// split of a row's split type, the director statistic the league's message cells read, and the
// director actions that start the statistic overlay and add statistic rows to the current
// overlay scene's table.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct GAME_EVENT;
struct OVERLAY_SUBJECT;
struct PLAYER_RECORD;
struct STAFF_RECORD;
struct TEAM_RECORD;

constexpr uint32_t STATPANEL_LAYOUT = 0xEFBC4838u;

enum : int32_t {
    STATPANEL_FORMATTERS = 14,
    STATPANEL_FORMAT_TABLE = 55,
    STATPANEL_FORMAT_INTEGER = 0,
    STATPANEL_FORMAT_PERCENT = 8,
    STATPANEL_FORMAT_DECIMAL = 6,
    STATPANEL_FORMAT_ORDINAL = 10,
    STATPANEL_FORMAT_PERIOD = 11,
};

// Texts the formatters write (static text ids of the text data).
enum : uint32_t {
    STATPANEL_TEXT_INTEGER = 0x6E51A001u,     // "{0}"
    STATPANEL_TEXT_TWO = 0x6E51A003u,         // "{0}-{1}"
    STATPANEL_TEXT_FLOAT = 0x6E51A005u,       // "{0:.1}"
    STATPANEL_TEXT_PERCENT = 0x6E51A007u,     // "{0}%"
    STATPANEL_TEXT_NONE = 0x6E51A009u,        // a value of nothing over nothing
    STATPANEL_TEXT_ORDINAL_FIRST = 0x6E51A00Bu,  // four forms: "{0}st", "{0}nd", "{0}rd", "{0}th"
    STATPANEL_TEXT_OVERTIME = 0x6E51A013u,
    STATPANEL_TEXT_OVERTIME_N = 0x6E51A015u,     // "{0}OT"
    STATPANEL_TEXT_OVERTIME_TENS = 0x6E51A017u,  // "{0}{1}OT"
    STATPANEL_TEXT_FINAL = 0x6E51A019u,
    STATPANEL_TEXT_CLOCK = 0x6E51A01Bu,          // "{0}:{1:02}"
    STATPANEL_TEXT_ONE_OR_LESS = 0x6E51A01Du,
    STATPANEL_TEXT_TWO_ALT = 0x6E51A01Fu,
    STATPANEL_TEXT_LEVEL_FIRST = 0x6E51A021u,    // five level texts for 1 to 5
    STATPANEL_TEXT_NOT_TIMED = 0x6E51A031u,      // the clock and period of the special events
    STATPANEL_TEXT_FOUL_BONUS = 0x6E51A033u,     // "{0} (bonus)"
    STATPANEL_TEXT_FOUL_TEAM = 0x6E51A035u,      // "{0} ({1} team)"
    STATPANEL_TEXT_HEIGHT_WEIGHT = 0x6E51A037u,  // "{0}, {1} lbs"
    STATPANEL_TEXT_NAMES = 0x6E51A039u,          // "{0} {1}"
    STATPANEL_TEXT_NAMES_VALUE = 0x6E51A03Bu,    // "{0} {1}: {2}"
    STATPANEL_TEXT_NAME_VALUE = 0x6E51A03Du,     // "{0}: {1}"
    STATPANEL_TEXT_SUBSTITUTION = 0x6E51A03Fu,   // "{0} for {1}"
    STATPANEL_TEXT_INFO_YEARS = 0x6E51A041u,     // "{0}, {1} years"
    STATPANEL_TEXT_PLAYING_TIMES = 0x6E51A043u,  // "{0}:{1:02} played, {2}:{3:02} to go"
    STATPANEL_TEXT_ROW_LABEL_FIRST = 0x6E51A101u,  // one label a row kind, two apart
};

enum : int32_t { STATPANEL_ROWS = 118 };

// The label text of a statistic row kind.
constexpr uint32_t StatPanel_RowLabel(int32_t row) { return STATPANEL_TEXT_ROW_LABEL_FIRST + 2u * static_cast<uint32_t>(row); }

// Formatter `index` (0 to 13) of the values a and b into the text; nothing for an index outside.
void StatPanel_Format(int32_t index, TEXT_HANDLE* text, float a, float b);
// The formatter of a statistic by the table (the integer formatter for unlisted ones).
int32_t StatPanel_FormatterFor(int32_t statistic);
// The statistics store's split for a row's split type.
int32_t StatPanel_SplitForType(int32_t type);
// 'd' (100) picks one of eleven statistics by the shared random generator; any other code is
// the statistic itself. The result becomes the director statistic.
void StatPanel_ChooseStatistic(uint32_t code);
int32_t StatPanel_ChooseFor(uint32_t code, uint32_t random);
int32_t StatPanel_GetDirectorStatistic();

// The 118 statistic row kinds the director's statistic rows add by number: a label and a cell per
// subject column (clocks, fouls, leaders, featured players, substitutions, made and attempted
// pairs by split).
struct OVERLAY_STAT_ROW;
const OVERLAY_STAT_ROW* StatPanel_GetRows();

// ---- Director actions ----
void StatPanel_Start();
// A row of the current overlay request's table: the label, then the statistic of each subject
// for the split type, through the statistic's formatter.
void StatPanel_AddStatRow(uint32_t statistic, const char16_t* label, uint32_t splitType);

// ---- Subject codes, resolved against a logged event (null: the director's current event, else
// the newest of the log). Null for a code that names nobody now. ----
// Players 0 to 43: the players of the possession's events, the leaders, the top performers.
PLAYER_RECORD* StatPanel_ResolvePlayer(uint32_t code, const GAME_EVENT* event);
// Teams 128 to 137: the sides of the possession's events, home and away, the side with the ball.
TEAM_RECORD* StatPanel_ResolveTeam(uint32_t code, const GAME_EVENT* event);
// Staff 64 to 67: the first head coach of the side of team code 128, of 129, of home and of away;
// StatPanel_ResolveStaffTeam gives that side's team.
STAFF_RECORD* StatPanel_ResolveStaff(uint32_t code, const GAME_EVENT* event);
TEAM_RECORD* StatPanel_ResolveStaffTeam(uint32_t code, const GAME_EVENT* event);
