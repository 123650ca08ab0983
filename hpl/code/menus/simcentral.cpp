/*
 * Runs a two-page season calendar: a week of day cells with side panels for standings, leaders,
 * last results and inbox, and a daily page that lists the games of one day. Menu events change the
 * shared state in g_sim and g_daily, and the layout callbacks read that state back to write each
 * text, colour and picture, so handlers seldom touch the layout itself. Entering the calendar must
 * come before its set-up, because opening works out the date range that set-up holds the selected
 * date to. Choosing a day leads to a question, a simulation up to the end of that day, a box score
 * or the daily page.
 */
#include "hpl/code/menus/simcentral.h"
#include "common/code/menus/memorycardscreens.h"

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/userslot.h"
#include "gfx/material.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/boxscore.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/leaders.h"
#include "hpl/code/menus/standings.h"

namespace {

// Outlives the page: leaving and coming back keeps the selected date, panel and category until
// SimCentral_Reset zeroes everything.
SIM_CENTRAL_STATE g_sim = {};
// Holds the day and its game count as they were when the daily page was entered; DailyOpen is the
// only place that fills them in.
DAILY_VIEW_STATE g_daily = {};

// The season runs from the eleventh month to the tenth.
constexpr int32_t kMonthTable[SIMCENTRAL_MONTHS + 1] = {10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
// Months count from zero, so 9 is October. It can fall at both ends of a season, which is why the
// month before the table's first entry needs a separate flag.
constexpr uint32_t kLastMonth = 9;

// The special date ranges: start and end calendar-event types, icon, shown.
struct SPECIAL_DATE {
    // Both types are looked up with Calendar_FindEventDate in ComputeSpecialDates.
    int32_t startType;
    int32_t endType;
    // Null means the range never gets a picture, although its dates are still looked up.
    const char16_t* icon;
    // Nonzero shows the icon for the whole range; zero shows it only while the range's start still
    // lies in the future.
    int32_t shown;
};
constexpr SPECIAL_DATE kSpecialDates[SIMCENTRAL_SPECIAL_DATES] = {{7, 8, u"ci_playoff", 1}, {49, 50, nullptr, 0}};

// Leader categories: statistic and kind (0 a season value, 1 a percentage), team scope then league.
struct LEADER_CATEGORY {
    // The statistic's number as StatStore_GetPlayerStat takes it.
    int32_t stat;
    // Picks which floor applies, and whether the value is multiplied by 100 for display.
    int32_t kind;
};
// Category numbers run through this table twice, first for the active team and then for the
// league, so lookups take the number modulo the table size. Category SIMCENTRAL_TEAM_CATEGORIES +
// 1 is thus the league list of {85, 0}.
constexpr LEADER_CATEGORY kCategories[SIMCENTRAL_TEAM_CATEGORIES] = {{81, 0}, {85, 0}, {82, 0}, {86, 0},
                                                                     {87, 0}, {96, 1}, {97, 1}, {99, 1}};
// Smaller values become zero in CategoryValue, and zero never enters a leader list.
constexpr float kValueFloor = 0.05f;
// Percentages are stored as fractions, so this floor is 0.05 percent.
constexpr float kPercentFloor = 0.0005f;
constexpr int32_t kLeagueTeams = 30;
constexpr int32_t kSaveWord = 4;
constexpr const char16_t* kMoveCue = u"Ambient: Menu Move Cursor";

// Removes both the time and the sequence part, so that two dates on the same day compare equal.
// The day comparisons below depend on it.
PACKED_DATE DayOf(PACKED_DATE date) { return Date_StripTime(Date_ClearSequence(date)); }
// The last moment of a day: used as an inclusive range end and as a simulation target that takes
// in the day's own games.
PACKED_DATE EndOf(PACKED_DATE date) { return Date_WithEndOfDayTime(DayOf(date)); }
// Expects a stripped day. The last day itself passes because lastDay carries the end-of-day time,
// and with no schedule firstDay is 0 and nothing can be selected.
bool Selectable(PACKED_DATE day) { return g_sim.firstDay != 0 && day >= g_sim.firstDay && day <= g_sim.lastDay; }

// Monday on or before the date.
PACKED_DATE WeekStart(PACKED_DATE date)
{
    // Weekday 1 is Monday. A Wednesday steps back twice and a Sunday six times; the limit of seven
    // ends the loop whatever the weekday function returns.
    PACKED_DATE day = DayOf(date);
    for (int32_t i = 0; i < 7 && Date_GetWeekday(day) != 1; ++i) day = Date_PrevDay(day);
    return day;
}

// Sets the selectable range, which runs from the day of the first scheduled game to the end of the
// season's closing day. It must run before anything that uses Selectable or MonthOfDate.
void ComputeRange()
{
    const SCHEDULE_GAME* first = Schedule_GetFirstGame();
    const SCHEDULE_GAME* last = Schedule_GetLastGame();
    g_sim.firstDay = first != nullptr ? DayOf(first->date) : 0;
    PACKED_DATE end = 0;
    // The later of the two events closes the range. Type 8 is also the end of the first special
    // range, so those days stay selectable.
    for (int32_t type : {1, 8}) {
        const PACKED_DATE d = Calendar_FindEventDate(type, 0);
        if (d > end) end = d;
    }
    // With neither event on the calendar, the last scheduled game closes the range instead.
    if (end == 0 && last != nullptr) end = last->date;
    g_sim.lastDay = end != 0 ? EndOf(end) : 0;
    // Keeps the range from being inverted: an end before the start shrinks it to the first day
    // alone.
    if (g_sim.lastDay < g_sim.firstDay) g_sim.lastDay = EndOf(g_sim.firstDay);
}

// A result of 0 stands for an event without a date. SimCentral_CellPicture skips a range whose
// start is 0 and treats an end of 0 as a range of one day.
void ComputeSpecialDates()
{
    for (int32_t i = 0; i < SIMCENTRAL_SPECIAL_DATES; ++i) {
        g_sim.specialStart[i] = Calendar_FindEventDate(kSpecialDates[i].startType, 0);
        g_sim.specialEnd[i] = Calendar_FindEventDate(kSpecialDates[i].endType, 0);
    }
}

// The month-table index of a date and whether it is the month before the table's first.
void MonthOfDate(PACKED_DATE date, int32_t* index, int32_t* flag)
{
    // October of the starting year gives flag 1 and index 0. Otherwise the index is month + 2
    // modulo 12: November (10) gives 0, January (0) gives 2 and the closing October (9) gives 11.
    const uint32_t month = Date_GetMonth(date);
    const bool startYear = g_sim.firstDay == 0 || Date_GetYear(date) == Date_GetYear(g_sim.firstDay);
    *flag = month == kLastMonth && startYear ? 1 : 0;
    *index = *flag ? 0 : static_cast<int32_t>((month + 2) % SIMCENTRAL_MONTHS);
}

// Can be null, so callers test the result before using it.
TEAM_RECORD* Active() { return Franchise_GetActiveTeam(); }

// Moves one month by the sign of the step, whatever its size. The order is flagged October, then
// index 0 upwards: going back from index 0 sets the flag, and going forward from there clears it
// while the index stays 0. At the last index a forward step does nothing.
void StepMonth(int32_t by)
{
    if (by < 0) {
        if (g_sim.shownMonth == 0) g_sim.monthFlag = 1;
        else --g_sim.shownMonth;
    } else if (g_sim.monthFlag) {
        g_sim.monthFlag = 0;
    } else if (g_sim.shownMonth < SIMCENTRAL_MONTHS - 1) {
        ++g_sim.shownMonth;
    }
}

// Wraps in both directions. The remainder of a negative number is negative in C++, so the count is
// added before the second modulo: -1 becomes the last category.
int32_t ShownCategory(int32_t category) { return ((category % SIMCENTRAL_CATEGORIES) + SIMCENTRAL_CATEGORIES) % SIMCENTRAL_CATEGORIES; }

float CategoryValue(const PLAYER_RECORD* player, int32_t category)
{
    // Yields the number a player is ranked by, with 0 meaning that he is not to be listed.
    const LEADER_CATEGORY& c = kCategories[category % SIMCENTRAL_TEAM_CATEGORIES];
    const float v = StatStore_GetPlayerStat(player, c.stat, SIMCENTRAL_STAT_SPLIT);
    if (c.kind == 0) return v < kValueFloor ? 0.0f : v;
    if (v < kPercentFloor) return 0.0f;
    // Only league percentages ask for qualification, which keeps a player with a handful of
    // attempts from leading the league. The team lists take everybody on the roster.
    if (category >= SIMCENTRAL_TEAM_CATEGORIES && !Stats_QualifiesForLeaders(player, c.stat, SIMCENTRAL_STAT_SPLIT)) return 0.0f;
    return v;
}

void AddTeamLeaders(SIMCENTRAL_LEADER* rows, const TEAM_RECORD* team, int32_t category)
{
    // Both sources of the team, the active team and the league's team slots, may give null.
    if (team == nullptr) return;
    const int32_t n = FranchiseScreen_RosterCount(team);
    for (int32_t i = 0; i < n; ++i)
        if (PLAYER_RECORD* p = team->players[i]) SimCentral_InsertLeader(rows, p, CategoryValue(p, category));
}

// A missing game counts as not played, so callers can pass a lookup result straight in.
bool Played(const SCHEDULE_GAME* game) { return game != nullptr && (game->flags & SCHEDULE_FLAG_FINAL) != 0; }

// Compares the stored home and away values with the special all-star number instead of looking up
// team records, and one matching side is enough. Returns the first such game of the day, or null.
SCHEDULE_GAME* AllStarGame(PACKED_DATE day)
{
    const int32_t n = Schedule_CountGamesOnDay(day);
    for (int32_t i = 0; i < n; ++i) {
        SCHEDULE_GAME* g = Schedule_GetGameOnDay(day, i);
        if (g != nullptr && (g->home == SIMCENTRAL_ALL_STAR_TEAM || g->away == SIMCENTRAL_ALL_STAR_TEAM)) return g;
    }
    return nullptr;
}

// ---- The day question ----
int32_t AskDay(MENU_CONTROLLER* menu, const SCHEDULE_GAME* game)
{
    // Option lists end with an empty entry. This one has no box score answer, because the game is
    // missing or not yet final.
    static const POPUP_OPTION kUnplayed[] = {{TEXT_HANDLE(SIMCENTRAL_TEXT_SIMULATE_DAY), SIMCENTRAL_ANSWER_SIMULATE},
                                             {TEXT_HANDLE(SIMCENTRAL_TEXT_VIEW_DAY), SIMCENTRAL_ANSWER_VIEW_DAY},
                                             {TEXT_HANDLE(SIMCENTRAL_TEXT_CANCEL), SIMCENTRAL_ANSWER_CANCEL},
                                             {}};
    static const POPUP_OPTION kPlayed[] = {{TEXT_HANDLE(SIMCENTRAL_TEXT_BOX_SCORE), SIMCENTRAL_ANSWER_BOX_SCORE},
                                           {TEXT_HANDLE(SIMCENTRAL_TEXT_SIMULATE_DAY), SIMCENTRAL_ANSWER_SIMULATE},
                                           {TEXT_HANDLE(SIMCENTRAL_TEXT_VIEW_DAY), SIMCENTRAL_ANSWER_VIEW_DAY},
                                           {TEXT_HANDLE(SIMCENTRAL_TEXT_CANCEL), SIMCENTRAL_ANSWER_CANCEL},
                                           {}};
    // Neither special range has a text of its own, so the sets headed by one never show.
    POPUP_DIALOG popup;
    // The popup is released before the answer goes back, so the page push or simulation that
    // follows does not run with this dialog still held.
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(SIMCENTRAL_TEXT_QUESTION), Played(game) ? kPlayed : kUnplayed, nullptr,
                                      menu, 1, Menu_GetPad(menu), nullptr, 0, 0);
    Popup_Release(&popup);
    return answer;
}

void SimulateTo(MENU_CONTROLLER* menu, PACKED_DATE target)
{
    // The flag is up exactly as long as the simulation call. Meanwhile BeforeDraw makes the
    // selected date follow the season's date, the selection colour is off, pointer moves are
    // ignored and the fade rises.
    g_sim.simulating = 1;
    Season_SimulateToDate(target, menu, 1);
    // Restarts the progress that SimCentral_Frame counts up.
    g_sim.progress = 0.0f;
    g_sim.simulating = 0;
}

// ---- Layout texts ----
void SetText(void* arguments, TEXT_HANDLE text) { FranchiseScreen_SetLayoutText(arguments, text); }
TEXT_HANDLE TeamName(const TEAM_RECORD* team) { return FranchiseScreen_TeamName(team); }
// The number given with each entry in the callback tables, by which one function serves many
// fields.
uint32_t User(void* arguments) { return FranchiseScreen_LayoutUser(arguments); }

void SetColour(void* a, uint32_t colour) { FranchiseScreen_SetLayoutColour(a, colour); }
uint32_t RowColour(bool active) { return active ? SIMCENTRAL_COLOUR_ACTIVE_ROW : SIMCENTRAL_COLOUR_ROW; }

TEXT_HANDLE TwoInts(uint32_t id, int32_t first, int32_t second)
{
    // The argument list holds the addresses of the two parameters, so the text has to be built
    // before this function returns. The 2 in the list's header matches the number of arguments;
    // OneFloat has 1 there.
    TEXT_HANDLE format(id | 1u), out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&first), TextArg(&second)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}
TEXT_HANDLE OneFloat(uint32_t id, float value)
{
    TEXT_HANDLE format(id | 1u), out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// The active team's score and the opponent's in a played game, from the team's side.
void SidePoints(const SCHEDULE_GAME* g, const TEAM_RECORD* team, int32_t* own, int32_t* other)
{
    // A team that is not the home side is taken to be the visitor, so the game must be one of the
    // team's own.
    const int32_t home = FranchiseScreen_Points(g->homePoints), away = FranchiseScreen_Points(g->awayPoints);
    const bool atHome = ScheduleGame_GetHomeTeam(g) == team;
    *own = atHome ? home : away;
    *other = atHome ? away : home;
}

// Weekday 0 is Monday, since weekStart always comes from WeekStart once the page has opened.
PACKED_DATE CellDay(uint32_t weekday) { return Date_AddDays(g_sim.weekStart, static_cast<int32_t>(weekday % 7u)); }
bool InShownMonth(PACKED_DATE day)
{
    // The flagged month has no index of its own, so it is named directly. Only the month is
    // compared, not the year.
    const int32_t month = g_sim.monthFlag ? static_cast<int32_t>(kLastMonth) : SimCentral_MonthOfIndex(g_sim.shownMonth);
    return static_cast<int32_t>(Date_GetMonth(day)) == month;
}
// October 30 and 31. With calendarMode 0 these two stay visible even when another month is shown.
bool SeasonsLastDays(PACKED_DATE day) { return Date_GetMonth(day) == kLastMonth && Date_GetDay(day) >= 30; }

void DayText(void* a)
{
    // A hidden cell returns before writing anything.
    const PACKED_DATE day = CellDay(User(a));
    if (!SimCentral_CellShown(day)) return;
    SetText(a, FranchiseScreen_TextWithInt(SIMCENTRAL_TEXT_NUMBER, static_cast<int32_t>(Date_GetDay(day))));
    // Dimming keeps the low 24 bits of this colour and replaces only the top alpha byte, so a
    // dimmed home game still differs from an away game. Today is not dimmed until its end has been
    // reached.
    uint32_t colour = SimCentral_CellColour(day);
    // Days already over, days outside the range and, in mode 0, days of another month are dimmed.
    if (EndOf(day) <= Season_GetCurrentDate() || !Selectable(day) || (g_sim.calendarMode == 0 && !InShownMonth(day)))
        colour = (colour & 0x00FFFFFFu) | SIMCENTRAL_DIMMED_ALPHA;
    SetColour(a, colour);
}

// The cell's pictures: one material per weekday for each kind; the user word is the weekday.
void CellLogo(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    const PACKED_DATE day = CellDay(c->user.word);
    // The slot comes from the same function that SimCentral_FillCalendarLogos uses to load the
    // opponent's logo; the two must agree or the cell shows another day's team.
    if (SimCentral_CellShown(day) && SimCentral_CellPicture(day) == SIMCENTRAL_PICTURE_LOGO) Logo_BindMaterial(m, SimCentral_CellLogoSlot(day), 0);
    else Material_SetLayerMask(m, 0u);
}
void CellMark(void* arguments, int32_t picture)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    const PACKED_DATE day = CellDay(c->user.word);
    // A full mask draws the material and an empty one hides it. SimCentral_CellPicture names a
    // single kind per day, so the logo, all-star and special pictures never overlap in a cell.
    Material_SetLayerMask(m, SimCentral_CellShown(day) && SimCentral_CellPicture(day) == picture ? 0xFFFFFFFFu : 0u);
}
void CellAllStar(void* arguments) { CellMark(arguments, SIMCENTRAL_PICTURE_ALL_STAR); }
void CellSpecial(void* arguments) { CellMark(arguments, SIMCENTRAL_PICTURE_SPECIAL); }

// A played game of the active team on the cell's day: its win or loss mark.
void DayMarkText(void* a)
{
    const PACKED_DATE day = CellDay(User(a));
    const TEAM_RECORD* team = Active();
    // Looks up the active team's game only, so an all-star day without one gets no mark.
    const SCHEDULE_GAME* g = team != nullptr && SimCentral_CellShown(day) ? Schedule_FindTeamGameOnDay(day, team) : nullptr;
    if (!Played(g)) return;
    int32_t own = 0, other = 0;
    SidePoints(g, team, &own, &other);
    SetText(a, TEXT_HANDLE(own > other ? SIMCENTRAL_TEXT_WIN_MARK : SIMCENTRAL_TEXT_LOSS_MARK));
}

void MonthText(void* a)
{
    TEXT_HANDLE out{};
    // An index outside the table gives -1, and the text is then set empty.
    const int32_t month = g_sim.monthFlag ? static_cast<int32_t>(kLastMonth) : SimCentral_MonthOfIndex(g_sim.shownMonth);
    if (month >= 0) Date_GetMonthNameText(&out, static_cast<uint32_t>(month));
    SetText(a, out);
}

void InboxText(void* a)
{
    // Nothing is written while the franchise is still being set up.
    if (GameSettings_GetRecord()->franchiseSetupSwitch != 0) return;
    SetText(a, SimCentral_InboxText(Inbox_CountUnread()));
}

// The standings panel's rows: name, record, games behind. The field's user word is the row in its
// low byte and the column above it.
enum : uint32_t { COLUMN_NAME = 0, COLUMN_RECORD = 1, COLUMN_BEHIND = 2, COLUMN_VALUE = 1 };
// Row 2 in column 1 packs to 0x102. The text functions take it apart with & 0xFF and >> 8, so a
// row must stay below 256.
constexpr uint32_t Cell(uint32_t row, uint32_t column) { return row | column << 8; }

void StandingText(void* a)
{
    // Standings and leaders take turns on the panel: each function writes nothing while the other
    // one is chosen.
    if (!g_sim.panelChoice) return;
    // The table is built and sorted again for each field, so a change of group or a simulated
    // result shows without any refresh call.
    SIMCENTRAL_STANDING rows[SIMCENTRAL_STANDING_ROWS] = {};
    const int32_t n = SimCentral_FillStandings(g_sim.group, rows);
    const int32_t r = static_cast<int32_t>(User(a) & 0xFFu);
    if (r >= n) return;
    const SIMCENTRAL_STANDING& row = rows[r];
    switch (User(a) >> 8) {
    case COLUMN_NAME: SetText(a, TeamName(row.team)); break;
    case COLUMN_RECORD: SetText(a, TwoInts(SIMCENTRAL_TEXT_RECORD, row.wins, row.losses)); break;
    default:
        // Games behind move in steps of one half, so 0.1 separates 0 from 0.5 without testing
        // floats for equality. A team level with the leader gets the leader's text too.
        SetText(a, row.gamesBehind < 0.1f ? TEXT_HANDLE(SIMCENTRAL_TEXT_LEADER_TEXT) : OneFloat(SIMCENTRAL_TEXT_GAMES_BEHIND, row.gamesBehind));
        break;
    }
    // Marks the active team's own row; LeaderText does the same for its players.
    SetColour(a, RowColour(row.team == Active()));
}

void GroupTitle(void* a)
{
    if (!g_sim.panelChoice) return;
    TEXT_HANDLE out{};
    StandingsCell_DivisionName(&out, g_sim.group);
    SetText(a, out);
}

void LeaderText(void* a)
{
    if (g_sim.panelChoice) return;
    SIMCENTRAL_LEADER rows[SIMCENTRAL_LEADER_ROWS] = {};
    // Returns how many rows are filled; fields for rows beyond that stay unwritten, as when few
    // players have a value above zero.
    const int32_t n = SimCentral_FillLeaders(g_sim.category, rows);
    const int32_t r = static_cast<int32_t>(User(a) & 0xFFu);
    if (r >= n || rows[r].player == nullptr) return;
    if (User(a) >> 8 == COLUMN_NAME) {
        SetText(a, FranchiseScreen_PlayerName(rows[r].player));
    } else {
        TEXT_HANDLE value = SimCentral_LeaderValueText(g_sim.category, rows[r].value);
        SetText(a, value);
    }
    SetColour(a, RowColour(PlayerRec_GetTeam(rows[r].player) == Active()));
}

// The last three results: won or lost with the score, the opponent with home or away wording, the date.
enum : uint32_t { LAST_RESULT = 0, LAST_OPPONENT = 1, LAST_DATE = 2 };
void LastText(void* a)
{
    const SCHEDULE_GAME* games[SIMCENTRAL_LAST_RESULTS] = {};
    // The array comes back newest first, with null in places that have no game.
    SimCentral_LastResults(games);
    const uint32_t r = User(a) & 0xFFu;
    const SCHEDULE_GAME* g = r < SIMCENTRAL_LAST_RESULTS ? games[r] : nullptr;
    const TEAM_RECORD* team = Active();
    if (g == nullptr || team == nullptr) return;
    int32_t own = 0, other = 0;
    SidePoints(g, team, &own, &other);
    if (own == 0 && other == 0) return;  // not played: the row stays empty
    switch (User(a) >> 8) {
    case LAST_RESULT: SetText(a, TwoInts(own > other ? SIMCENTRAL_TEXT_WON : SIMCENTRAL_TEXT_LOST, own, other)); break;
    case LAST_OPPONENT: {
        const bool atHome = ScheduleGame_GetHomeTeam(g) == team;
        // The opponent is whichever side is not the active team. Its name handle has to live until
        // the wording around it has been built, and is released after that.
        TEXT_HANDLE name = TeamName(atHome ? ScheduleGame_GetAwayTeam(g) : ScheduleGame_GetHomeTeam(g));
        SetText(a, FranchiseScreen_TextWithText(atHome ? SIMCENTRAL_TEXT_VERSUS : SIMCENTRAL_TEXT_AT, &name));
        TextHandle_Release(&name);
        break;
    }
    default: {
        TEXT_HANDLE out{};
        Date_FormatMonthDay(&out, g->date);
        SetText(a, out);
        break;
    }
    }
}

void PanelTitle(void* a)
{
    SetText(a, TEXT_HANDLE(g_sim.panelChoice ? SIMCENTRAL_TEXT_STANDINGS_TITLE : SIMCENTRAL_TEXT_LEADERS_TITLE));
}

constexpr NAME_HASH kCalendar = Hash_NarrowConst("sim_central_calendar");
constexpr NAME_HASH kPanels = Hash_NarrowConst("sim_central_panels");
// Stores the hash of the field name, the same form that PointerOver compares with the hovered
// node's name.
#define SC_FIELD(layout, name, fn, user) {layout, Hash_NarrowConst(name), fn, user}
// Ties each layout field to its text function and user word. The names must match those in the
// layout, and the zero entry ends the list.
const LAYOUT_TEXT_ENTRY kTexts[] = {
    SC_FIELD(kCalendar, "SC_DAY0", DayText, 0), SC_FIELD(kCalendar, "SC_DAY1", DayText, 1),
    SC_FIELD(kCalendar, "SC_DAY2", DayText, 2), SC_FIELD(kCalendar, "SC_DAY3", DayText, 3),
    SC_FIELD(kCalendar, "SC_DAY4", DayText, 4), SC_FIELD(kCalendar, "SC_DAY5", DayText, 5),
    SC_FIELD(kCalendar, "SC_DAY6", DayText, 6), SC_FIELD(kCalendar, "SC_MONTH", MonthText, 0),
    SC_FIELD(kCalendar, "SC_MARK0", DayMarkText, 0), SC_FIELD(kCalendar, "SC_MARK1", DayMarkText, 1),
    SC_FIELD(kCalendar, "SC_MARK2", DayMarkText, 2), SC_FIELD(kCalendar, "SC_MARK3", DayMarkText, 3),
    SC_FIELD(kCalendar, "SC_MARK4", DayMarkText, 4), SC_FIELD(kCalendar, "SC_MARK5", DayMarkText, 5),
    SC_FIELD(kCalendar, "SC_MARK6", DayMarkText, 6),
    SC_FIELD(kPanels, "SC_INBOX", InboxText, 0), SC_FIELD(kPanels, "SC_PANEL_TITLE", PanelTitle, 0),
    SC_FIELD(kPanels, "SC_GROUP_TITLE", GroupTitle, 0),
    SC_FIELD(kPanels, "SC_ROW0", StandingText, Cell(0, COLUMN_NAME)), SC_FIELD(kPanels, "SC_ROW1", StandingText, Cell(1, COLUMN_NAME)),
    SC_FIELD(kPanels, "SC_ROW2", StandingText, Cell(2, COLUMN_NAME)), SC_FIELD(kPanels, "SC_ROW3", StandingText, Cell(3, COLUMN_NAME)),
    SC_FIELD(kPanels, "SC_ROW4", StandingText, Cell(4, COLUMN_NAME)),
    SC_FIELD(kPanels, "SC_ROW0_RECORD", StandingText, Cell(0, COLUMN_RECORD)), SC_FIELD(kPanels, "SC_ROW1_RECORD", StandingText, Cell(1, COLUMN_RECORD)),
    SC_FIELD(kPanels, "SC_ROW2_RECORD", StandingText, Cell(2, COLUMN_RECORD)), SC_FIELD(kPanels, "SC_ROW3_RECORD", StandingText, Cell(3, COLUMN_RECORD)),
    SC_FIELD(kPanels, "SC_ROW4_RECORD", StandingText, Cell(4, COLUMN_RECORD)),
    SC_FIELD(kPanels, "SC_ROW0_BEHIND", StandingText, Cell(0, COLUMN_BEHIND)), SC_FIELD(kPanels, "SC_ROW1_BEHIND", StandingText, Cell(1, COLUMN_BEHIND)),
    SC_FIELD(kPanels, "SC_ROW2_BEHIND", StandingText, Cell(2, COLUMN_BEHIND)), SC_FIELD(kPanels, "SC_ROW3_BEHIND", StandingText, Cell(3, COLUMN_BEHIND)),
    SC_FIELD(kPanels, "SC_ROW4_BEHIND", StandingText, Cell(4, COLUMN_BEHIND)),
    SC_FIELD(kPanels, "SC_LEADER0", LeaderText, Cell(0, COLUMN_NAME)), SC_FIELD(kPanels, "SC_LEADER1", LeaderText, Cell(1, COLUMN_NAME)),
    SC_FIELD(kPanels, "SC_LEADER2", LeaderText, Cell(2, COLUMN_NAME)), SC_FIELD(kPanels, "SC_LEADER3", LeaderText, Cell(3, COLUMN_NAME)),
    SC_FIELD(kPanels, "SC_LEADER4", LeaderText, Cell(4, COLUMN_NAME)),
    SC_FIELD(kPanels, "SC_LEADER0_VALUE", LeaderText, Cell(0, COLUMN_VALUE)), SC_FIELD(kPanels, "SC_LEADER1_VALUE", LeaderText, Cell(1, COLUMN_VALUE)),
    SC_FIELD(kPanels, "SC_LEADER2_VALUE", LeaderText, Cell(2, COLUMN_VALUE)), SC_FIELD(kPanels, "SC_LEADER3_VALUE", LeaderText, Cell(3, COLUMN_VALUE)),
    SC_FIELD(kPanels, "SC_LEADER4_VALUE", LeaderText, Cell(4, COLUMN_VALUE)),
    SC_FIELD(kPanels, "SC_LAST0_RESULT", LastText, Cell(0, LAST_RESULT)), SC_FIELD(kPanels, "SC_LAST1_RESULT", LastText, Cell(1, LAST_RESULT)),
    SC_FIELD(kPanels, "SC_LAST2_RESULT", LastText, Cell(2, LAST_RESULT)),
    SC_FIELD(kPanels, "SC_LAST0_OPPONENT", LastText, Cell(0, LAST_OPPONENT)), SC_FIELD(kPanels, "SC_LAST1_OPPONENT", LastText, Cell(1, LAST_OPPONENT)),
    SC_FIELD(kPanels, "SC_LAST2_OPPONENT", LastText, Cell(2, LAST_OPPONENT)),
    SC_FIELD(kPanels, "SC_LAST0_DATE", LastText, Cell(0, LAST_DATE)), SC_FIELD(kPanels, "SC_LAST1_DATE", LastText, Cell(1, LAST_DATE)),
    SC_FIELD(kPanels, "SC_LAST2_DATE", LastText, Cell(2, LAST_DATE)),
    {0, 0, nullptr, 0}};
#undef SC_FIELD
// Builds the element name and the user word from the same digit, so SC_CELL(3) gives sc_logo3 with
// weekday 3 and the two cannot drift apart.
#define SC_CELL(i) {kCalendar, u"sc_logo" #i, CellLogo, i}, {kCalendar, u"sc_allstar" #i, CellAllStar, i}, \
                   {kCalendar, u"ci_playoff" #i, CellSpecial, i}
// Three pictures for each of the seven weekdays, closed by an empty entry.
const LAYOUT_OBJECT_ENTRY kCellObjects[] = {SC_CELL(0), SC_CELL(1), SC_CELL(2), SC_CELL(3), SC_CELL(4), SC_CELL(5), SC_CELL(6),
                                            {0, nullptr, nullptr, 0}};
#undef SC_CELL
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts, nullptr, kCellObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

// The pointer targets: the seven weekdays and the two panels' titles.
const LAYOUT_NODE_REF kNodes[11] = {{kCalendar, Hash_NarrowConst("SC_DAY0")},      {kCalendar, Hash_NarrowConst("SC_DAY1")},
                                    {kCalendar, Hash_NarrowConst("SC_DAY2")},      {kCalendar, Hash_NarrowConst("SC_DAY3")},
                                    {kCalendar, Hash_NarrowConst("SC_DAY4")},      {kCalendar, Hash_NarrowConst("SC_DAY5")},
                                    {kCalendar, Hash_NarrowConst("SC_DAY6")},      {kCalendar, Hash_NarrowConst("SC_MONTH")},
                                    {kPanels, Hash_NarrowConst("SC_PANEL_TITLE")}, {kPanels, Hash_NarrowConst("SC_INBOX")},
                                    {kPanels, Hash_NarrowConst("SC_ROW0")}};

// ---- Events ----
void Injuries()
{
    // Takes the injured players in roster order until the portrait slots are full.
    const TEAM_RECORD* team = Active();
    int32_t slot = 0;
    if (team != nullptr) {
        const int32_t n = FranchiseScreen_RosterCount(team);
        for (int32_t i = 0; i < n && slot < SIMCENTRAL_INJURY_SLOTS; ++i)
            if (team->players[i] != nullptr && PlayerInjury_GetType(team->players[i]) != 0) Portrait_SetPlayer(slot++, team->players[i]);
    }
    // Clears the slots left over, so a player who has recovered or belongs to the previous team
    // does not stay on screen.
    for (; slot < SIMCENTRAL_INJURY_SLOTS; ++slot) Portrait_SetPlayer(slot, nullptr);
}

void Banners(MENU_CONTROLLER* menu)
{
    // The two simulating banners are written on every call, with an empty handle when nothing
    // runs, because otherwise the old text would remain after the simulation.
    const bool simulating = g_sim.simulating != 0;
    Menu_SetPageText(menu, 7, simulating ? TEXT_HANDLE(SIMCENTRAL_TEXT_SIMULATING) : TEXT_HANDLE());
    Menu_SetPageText(menu, 11, simulating ? TEXT_HANDLE(SIMCENTRAL_TEXT_SIMULATING) : TEXT_HANDLE());
    Menu_SetPageText(menu, 9, TEXT_HANDLE(g_sim.panelChoice ? SIMCENTRAL_TEXT_STANDINGS_TITLE : SIMCENTRAL_TEXT_LEADERS_TITLE));
    // The team's name is needed only when the user runs two or more teams and can switch between
    // them.
    if (Franchise_CountUserTeams() >= 2) Menu_SetPageText(menu, 10, TeamName(Active()));
}

// Menu actions pass nothing but the menu, so these small functions supply the fixed direction or
// day count.
void Select(MENU_CONTROLLER* menu) { SimCentral_SelectDay(menu); }
void Toggle(MENU_CONTROLLER* menu) { SimCentral_TogglePanel(menu); }
void NextCategory(MENU_CONTROLLER* menu) { SimCentral_StepCategory(menu, 1); }
void PrevCategory(MENU_CONTROLLER* menu) { SimCentral_StepCategory(menu, -1); }
void NextTeam(MENU_CONTROLLER* menu) { SimCentral_StepUserTeam(menu, 1); }
void PrevTeam(MENU_CONTROLLER* menu) { SimCentral_StepUserTeam(menu, -1); }
void WeekBack(MENU_CONTROLLER* menu) { SimCentral_MoveSelection(menu, -7); }
void WeekOn(MENU_CONTROLLER* menu) { SimCentral_MoveSelection(menu, 7); }
void DayBack(MENU_CONTROLLER* menu) { SimCentral_MoveSelection(menu, -1); }
void DayOn(MENU_CONTROLLER* menu) { SimCentral_MoveSelection(menu, 1); }
void ViewDay(MENU_CONTROLLER* menu) { SimCentral_ViewDay(menu); }
// A pointer over a weekday of the shown week selects it when it is selectable.
void PointerOver(MENU_CONTROLLER* menu)
{
    // A popup or a running simulation must not have the date moved under it by the pointer.
    if (menu->hovered.object == nullptr || menu->popup != nullptr || g_sim.simulating) return;
    const char16_t* name = Node_GetText(menu->hovered.object, SCENE_PROP_TEXT_NAME);
    if (name == nullptr) return;
    const NAME_HASH hovered = Hash_Wide(name);
    for (int32_t i = 0; i < 7; ++i) {
        // The first seven nodes stand in weekday order, so the position in the list is also the
        // offset from Monday. Reordering kNodes would select the wrong days.
        if (hovered != kNodes[i].textName) continue;
        const PACKED_DATE day = Date_AddDays(g_sim.weekStart, i);
        // Goes through SimCentral_MoveSelection as a day difference, so that month, week and sound
        // are handled as with the buttons. Hovering over the day already selected does nothing,
        // which stops the sound from repeating.
        if (Selectable(day) && day != DayOf(g_sim.calendarDate)) SimCentral_MoveSelection(menu, Date_DaysBetween(DayOf(g_sim.calendarDate), day));
        return;
    }
}
void Wheel(MENU_CONTROLLER* menu)
{
    // Rolling up goes a week back and rolling down a week on.
    if (menu->wheel > 0.0f) SimCentral_MoveSelection(menu, -7);
    else if (menu->wheel < 0.0f) SimCentral_MoveSelection(menu, 7);
}
// While a simulation runs the paging buttons still page the panels and the user team.
void BeforeDraw(MENU_CONTROLLER* menu)
{
    // Outside a simulation the selected date belongs to the user and is left alone.
    if (!g_sim.simulating) return;
    g_sim.calendarDate = DayOf(Season_GetCurrentDate());
    Banners(menu);
}

// Each action list holds one call and an end marker; kEvents connects them to the menu's events.
const MENU_ACTION kOpen[] = {MenuAction_Call(SimCentral_Open), MenuAction_End()};
const MENU_ACTION kSetUp[] = {MenuAction_Call(SimCentral_SetUp), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(SimCentral_Frame), MenuAction_End()};
const MENU_ACTION kBeforeDraw[] = {MenuAction_Call(BeforeDraw), MenuAction_End()};
const MENU_ACTION kSelect[] = {MenuAction_Call(Select), MenuAction_End()};
const MENU_ACTION kToggle[] = {MenuAction_Call(Toggle), MenuAction_End()};
const MENU_ACTION kPointerOver[] = {MenuAction_Call(PointerOver), MenuAction_End()};
const MENU_ACTION kNextCategory[] = {MenuAction_Call(NextCategory), MenuAction_End()};
const MENU_ACTION kPrevCategory[] = {MenuAction_Call(PrevCategory), MenuAction_End()};
const MENU_ACTION kNextTeam[] = {MenuAction_Call(NextTeam), MenuAction_End()};
const MENU_ACTION kPrevTeam[] = {MenuAction_Call(PrevTeam), MenuAction_End()};
const MENU_ACTION kWeekBack[] = {MenuAction_Call(WeekBack), MenuAction_End()};
const MENU_ACTION kWeekOn[] = {MenuAction_Call(WeekOn), MenuAction_End()};
const MENU_ACTION kDayBack[] = {MenuAction_Call(DayBack), MenuAction_End()};
const MENU_ACTION kDayOn[] = {MenuAction_Call(DayOn), MenuAction_End()};
const MENU_ACTION kViewDay[] = {MenuAction_Call(ViewDay), MenuAction_End()};
const MENU_ACTION kWheel[] = {MenuAction_Call(Wheel), MenuAction_End()};
// Select, confirm and a pointer click share one handler, so a click acts on the selected day and
// not on the object clicked. The pair with the null list ends the table.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kOpen},         {MENU_EVENT_READY, kSetUp},
    {MENU_EVENT_FRAME, kFrame},        {MENU_EVENT_BEFORE_DRAW, kBeforeDraw}, {MENU_EVENT_SELECT, kSelect},
    {MENU_EVENT_CONFIRM, kSelect},     {MENU_EVENT_POINTER_CLICK, kSelect}, {MENU_EVENT_ALTERNATE, kToggle},
    {MENU_EVENT_PREVIOUS, kNextCategory}, {MENU_EVENT_NEXT, kPrevCategory}, {MENU_EVENT_INCREASE, kNextTeam},
    {MENU_EVENT_DECREASE, kPrevTeam},  {MENU_EVENT_UP, kWeekBack},         {MENU_EVENT_DOWN, kWeekOn},
    {MENU_EVENT_LEFT, kDayBack},       {MENU_EVENT_RIGHT, kDayOn},         {MENU_EVENT_BUTTON_29, kViewDay},
    {MENU_EVENT_WHEEL, kWheel},        {MENU_EVENT_POINTER_OVER, kPointerOver}, {0, nullptr}};

// ---- The daily view ----
SCHEDULE_GAME* DailyGame(int32_t n) { return n >= 0 && n < g_daily.games ? Schedule_GetGameOnDay(g_daily.day, n) : nullptr; }

void DailyOpen(MENU_CONTROLLER*)
{
    // Takes over the calendar's selected day; the page itself offers no way to change it.
    g_daily.day = DayOf(g_sim.calendarDate);
    g_daily.games = Schedule_CountGamesOnDay(g_daily.day);
    g_daily.cursor = 0;
    g_daily.firstRow = 0;
}

void DailyLogos()
{
    // Home logos fill the first DAILY_VISIBLE small slots and away logos the next. The calendar
    // uses the same slots for its days, so both pages load them again every frame. A place without
    // a game clears its two slots.
    for (int32_t i = 0; i < DAILY_VISIBLE; ++i) {
        const SCHEDULE_GAME* g = DailyGame(g_daily.firstRow * DAILY_COLUMNS + i);
        Logo_SetSmallSlot(static_cast<uint32_t>(i), g != nullptr ? ScheduleGame_GetHomeTeam(g) : nullptr);
        Logo_SetSmallSlot(static_cast<uint32_t>(DAILY_VISIBLE + i), g != nullptr ? ScheduleGame_GetAwayTeam(g) : nullptr);
    }
}

void DailyBanners(MENU_CONTROLLER* menu)
{
    Menu_SetPageText(menu, 9, TEXT_HANDLE(SIMCENTRAL_TEXT_DAILY_TITLE));
    Menu_SetPageText(menu, 10, TEXT_HANDLE(SIMCENTRAL_TEXT_DAILY_SUBTITLE));
    DailyLogos();
}

void DailyMarkNodes(MENU_CONTROLLER* menu)
{
    static const LAYOUT_NODE_REF kGames[1] = {{Hash_NarrowConst("daily_games"), Hash_NarrowConst("DAILY_GAME0")}};
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(menu)) Layout_MarkNodes(layout, kGames, 1);
}

// Up and down move by a whole grid row, left and right by one game.
void DailyUp(MENU_CONTROLLER* menu) { Daily_Move(menu, -DAILY_COLUMNS); }
void DailyDown(MENU_CONTROLLER* menu) { Daily_Move(menu, DAILY_COLUMNS); }
void DailyLeft(MENU_CONTROLLER* menu) { Daily_Move(menu, -1); }
void DailyRight(MENU_CONTROLLER* menu) { Daily_Move(menu, 1); }
void DailyWheel(MENU_CONTROLLER* menu)
{
    if (menu->wheel > 0.0f) Daily_Move(menu, -DAILY_COLUMNS);
    else if (menu->wheel < 0.0f) Daily_Move(menu, DAILY_COLUMNS);
}

void DailyGameText(void* a)
{
    // The user word is the place on screen; adding the scrolled rows gives the game. With firstRow
    // 1 and three columns, place 0 shows game 3.
    const SCHEDULE_GAME* g = DailyGame(g_daily.firstRow * DAILY_COLUMNS + static_cast<int32_t>(User(a)));
    if (g == nullptr) return;
    if (Played(g)) {
        TEXT_HANDLE format(SIMCENTRAL_TEXT_RECORD | 1u), out{};
        int32_t home = FranchiseScreen_Points(g->homePoints), away = FranchiseScreen_Points(g->awayPoints);
        // The visitors' score comes first, the reverse of the order in which the two are read
        // above.
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&away), TextArg(&home)}};
        TextHandle_MakeFormatted(&out, &format, args);
        SetText(a, out);
        return;
    }
    // Until it is final, a game shows the home team's name in place of a score.
    SetText(a, TeamName(ScheduleGame_GetHomeTeam(g)));
}

constexpr NAME_HASH kDailyGames = Hash_NarrowConst("daily_games");
// One field per visible place, so the count here has to cover DAILY_VISIBLE.
const LAYOUT_TEXT_ENTRY kDailyTexts[] = {{kDailyGames, Hash_NarrowConst("DAILY_GAME0"), DailyGameText, 0},
                                         {kDailyGames, Hash_NarrowConst("DAILY_GAME1"), DailyGameText, 1},
                                         {kDailyGames, Hash_NarrowConst("DAILY_GAME2"), DailyGameText, 2},
                                         {kDailyGames, Hash_NarrowConst("DAILY_GAME3"), DailyGameText, 3},
                                         {kDailyGames, Hash_NarrowConst("DAILY_GAME4"), DailyGameText, 4},
                                         {kDailyGames, Hash_NarrowConst("DAILY_GAME5"), DailyGameText, 5},
                                         {kDailyGames, Hash_NarrowConst("DAILY_GAME6"), DailyGameText, 6},
                                         {kDailyGames, Hash_NarrowConst("DAILY_GAME7"), DailyGameText, 7},
                                         {kDailyGames, Hash_NarrowConst("DAILY_GAME8"), DailyGameText, 8},
                                         {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kDailyCallbacks = {kDailyTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kDailyOpen[] = {MenuAction_Call(DailyOpen), MenuAction_End()};
const MENU_ACTION kDailySetUp[] = {MenuAction_Call(DailyMarkNodes), MenuAction_End()};
const MENU_ACTION kDailyFrame[] = {MenuAction_Call(DailyBanners), MenuAction_End()};
const MENU_ACTION kDailyBack[] = {MenuAction_Pop(), MenuAction_End()};
const MENU_ACTION kDailyConfirm[] = {MenuAction_Call(Daily_Confirm), MenuAction_End()};
const MENU_ACTION kDailyUp[] = {MenuAction_Call(DailyUp), MenuAction_End()};
const MENU_ACTION kDailyDown[] = {MenuAction_Call(DailyDown), MenuAction_End()};
const MENU_ACTION kDailyLeft[] = {MenuAction_Call(DailyLeft), MenuAction_End()};
const MENU_ACTION kDailyRight[] = {MenuAction_Call(DailyRight), MenuAction_End()};
const MENU_ACTION kDailyWheel[] = {MenuAction_Call(DailyWheel), MenuAction_End()};
const MENU_EVENT_PAIR kDailyEvents[] = {
    {MENU_EVENT_ENTER, kDailyOpen},      {MENU_EVENT_READY, kDailySetUp},  {MENU_EVENT_FRAME, kDailyFrame},
    {MENU_EVENT_BACK, kDailyBack},       {MENU_EVENT_SELECT, kDailyConfirm}, {MENU_EVENT_CONFIRM, kDailyConfirm},
    {MENU_EVENT_POINTER_CLICK, kDailyConfirm}, {MENU_EVENT_UP, kDailyUp}, {MENU_EVENT_DOWN, kDailyDown},
    {MENU_EVENT_LEFT, kDailyLeft},       {MENU_EVENT_RIGHT, kDailyRight},  {MENU_EVENT_WHEEL, kDailyWheel},
    {0, nullptr}};

}  // namespace

// Gives -1 for an index outside the table, which no real month equals.
int32_t SimCentral_MonthOfIndex(int32_t index) { return index >= 0 && index < SIMCENTRAL_MONTHS ? kMonthTable[index] : -1; }

void SimCentral_SortStandings(SIMCENTRAL_STANDING* rows, int32_t count)
{
    // Selection sort, fewest games behind first. Equal rows may change order: 2, 2, 0 swaps the
    // first with the last, which puts the second team ahead of the first.
    for (int32_t place = 0; place < count; ++place) {
        int32_t best = place;
        for (int32_t i = place + 1; i < count; ++i)
            if (rows[i].gamesBehind < rows[best].gamesBehind) best = i;
        if (best != place) {
            const SIMCENTRAL_STANDING t = rows[place];
            rows[place] = rows[best];
            rows[best] = t;
        }
    }
}

int32_t SimCentral_FillStandings(int32_t group, SIMCENTRAL_STANDING* rows)
{
    // The caller's array must have room for SIMCENTRAL_STANDING_ROWS entries. Teams are taken in
    // league order and further ones in the group are left out once it is full.
    int32_t n = 0;
    for (int32_t i = 0; i < kLeagueTeams && n < SIMCENTRAL_STANDING_ROWS; ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team == nullptr || GameMode_GetTeamGroup(team) != group) continue;
        rows[n++] = {team, team->seasonCounters[0], team->seasonCounters[1], 0.0f};
    }
    float best = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        // Half of wins minus losses is a team's standing, and the distance to the best one is its
        // games behind. A 40-20 team has 10 and a 36-22 team has 7, so the second is 3 behind.
        const float half = static_cast<float>(rows[i].wins - rows[i].losses) / 2.0f;
        // The first team sets the mark whatever its sign; starting from 0 would be too high for a
        // group in which every team has a losing record.
        if (i == 0 || half > best) best = half;
    }
    for (int32_t i = 0; i < n; ++i) rows[i].gamesBehind = best - static_cast<float>(rows[i].wins - rows[i].losses) / 2.0f;
    SimCentral_SortStandings(rows, n);
    return n;
}

void SimCentral_InsertLeader(SIMCENTRAL_LEADER* rows, PLAYER_RECORD* player, float value)
{
    // Rows are kept in falling order, so the last one is the value to beat. Empty rows hold 0,
    // which keeps out players without a value, and the negated test also refuses a NaN.
    if (!(value > rows[SIMCENTRAL_LEADER_ROWS - 1].value)) return;
    // Finds the first row not above the new value; the check before guarantees there is one. With
    // 20, 18, 15, 12, 10 a new 15 goes in above the old 15, and the 10 drops out.
    int32_t at = 0;
    while (at < SIMCENTRAL_LEADER_ROWS && value < rows[at].value) ++at;
    // Shifts from the bottom upwards, so each row is copied before it is overwritten.
    for (int32_t i = SIMCENTRAL_LEADER_ROWS - 1; i > at; --i) rows[i] = rows[i - 1];
    rows[at] = {player, value};
}

int32_t SimCentral_FillLeaders(int32_t category, SIMCENTRAL_LEADER* rows)
{
    const int32_t c = ShownCategory(category);
    // The insertion relies on zeroed rows, so whatever the caller's array held must go first.
    for (int32_t i = 0; i < SIMCENTRAL_LEADER_ROWS; ++i) rows[i] = {nullptr, 0.0f};
    if (c < SIMCENTRAL_TEAM_CATEGORIES) {
        AddTeamLeaders(rows, Active(), c);
    } else {
        // Each team is run through the same short list, so the whole league is ranked without
        // collecting or sorting all its players.
        for (int32_t t = 0; t < kLeagueTeams; ++t) AddTeamLeaders(rows, GameMode_GetTeam(t), c);
    }
    // Entries fill from the top without gaps, so the first empty row gives the count.
    int32_t n = 0;
    while (n < SIMCENTRAL_LEADER_ROWS && rows[n].player != nullptr) ++n;
    return n;
}

int32_t SimCentral_LeaderValueShown(int32_t category, float value)
{
    // Uses the same floors as the ranking, so a value counted as zero there has no text here
    // either.
    const LEADER_CATEGORY& c = kCategories[ShownCategory(category) % SIMCENTRAL_TEAM_CATEGORIES];
    if (c.kind == 0) return value >= kValueFloor ? SIMCENTRAL_SHOWN_VALUE : SIMCENTRAL_SHOWN_NONE;
    return value >= kPercentFloor ? SIMCENTRAL_SHOWN_PERCENT : SIMCENTRAL_SHOWN_NONE;
}

TEXT_HANDLE SimCentral_LeaderValueText(int32_t category, float value)
{
    switch (SimCentral_LeaderValueShown(category, value)) {
    case SIMCENTRAL_SHOWN_VALUE: return OneFloat(SIMCENTRAL_TEXT_VALUE, value);
    // The stored fraction 0.456 is shown as 45.6.
    case SIMCENTRAL_SHOWN_PERCENT: return OneFloat(SIMCENTRAL_TEXT_PERCENT, value * 100.0f);
    default: return TEXT_HANDLE();
    }
}

int32_t SimCentral_LastResults(const SCHEDULE_GAME** games)
{
    // Cleared first, because callers test the entries for null instead of using the returned
    // count.
    for (int32_t i = 0; i < SIMCENTRAL_LAST_RESULTS; ++i) games[i] = nullptr;
    const TEAM_RECORD* team = Active();
    if (team == nullptr) return 0;
    int32_t n = 0;
    // Starts from the team's next game and walks backwards, so the first game found is the latest
    // one before it.
    const SCHEDULE_GAME* from = Schedule_FindNextGameOfTeam(Season_GetCurrentDate(), team);
    if (from == nullptr) {
        // The season's games are all behind: count back from its last game, the team's own included.
        from = Schedule_GetLastGame();
        if (from == nullptr) return 0;
        if (ScheduleGame_GetHomeTeam(from) == team || ScheduleGame_GetAwayTeam(from) == team) games[n++] = from;
    }
    for (const SCHEDULE_GAME* g = from; n < SIMCENTRAL_LAST_RESULTS;) {
        // Searching from each found game's own date moves the walk one game back at a time; it
        // ends early when the season has fewer games.
        g = Schedule_FindPrevGameOfTeam(g->date, team);
        if (g == nullptr) break;
        games[n++] = g;
    }
    return n;
}

int32_t SimCentral_InboxShownCount(int32_t unread)
{
    // A negative count shows as 0, and from 100 on the fixed maximum is shown.
    if (unread < 0) return 0;
    return unread < 100 ? unread : SIMCENTRAL_INBOX_SHOWN_MAX;
}

TEXT_HANDLE SimCentral_InboxText(int32_t unread)
{
    const int32_t shown = SimCentral_InboxShownCount(unread);
    // The wording has to switch at the same limit as the number: 99 is written plainly, while 100
    // takes the capped text.
    return FranchiseScreen_TextWithInt(unread < 100 ? SIMCENTRAL_TEXT_NUMBER : SIMCENTRAL_TEXT_INBOX_CAPPED, shown);
}

SCHEDULE_GAME* SimCentral_GameOfDay(PACKED_DATE day)
{
    // The active team's game comes before an all-star game on the same day. SimCentral_CellPicture
    // ranks the two the other way round for the picture.
    const PACKED_DATE d = DayOf(day);
    if (const TEAM_RECORD* team = Active())
        if (SCHEDULE_GAME* g = Schedule_FindTeamGameOnDay(d, team)) return g;
    return AllStarGame(d);
}

uint32_t SimCentral_CellColour(PACKED_DATE day)
{
    const PACKED_DATE d = DayOf(day);
    // The selection colour wins over the game colours, except during a simulation, when the cells
    // keep their home, away or no-game colour.
    if (!g_sim.simulating && d == DayOf(g_sim.calendarDate)) return SIMCENTRAL_COLOUR_SELECTED;
    const TEAM_RECORD* team = Active();
    const SCHEDULE_GAME* g = team != nullptr ? Schedule_FindTeamGameOnDay(d, team) : nullptr;
    if (g == nullptr) return SIMCENTRAL_COLOUR_NO_GAME;
    return ScheduleGame_GetHomeTeam(g) == team ? SIMCENTRAL_COLOUR_HOME : SIMCENTRAL_COLOUR_AWAY;
}

int32_t SimCentral_CellShown(PACKED_DATE day)
{
    // Any mode but 0 shows all seven cells, including those that belong to a neighbouring month.
    if (g_sim.calendarMode != 0) return 1;
    return InShownMonth(day) || SeasonsLastDays(day) ? 1 : 0;
}

uint32_t SimCentral_CellLogoSlot(PACKED_DATE day)
{
    // Slot 0 is free for these days because days of the month start at 1. The seven days of a week
    // always have different day numbers, so the other cells do not collide.
    if (g_sim.calendarMode == 0 && SeasonsLastDays(day)) return 0;
    return Date_GetDay(day);
}

int32_t SimCentral_CellPicture(PACKED_DATE day)
{
    // The order of the tests is the ranking: all-star game, then the active team's game, then a
    // special range.
    const PACKED_DATE d = DayOf(day);
    if (d == 0) return SIMCENTRAL_PICTURE_NONE;
    if (AllStarGame(d) != nullptr) return SIMCENTRAL_PICTURE_ALL_STAR;
    if (const TEAM_RECORD* team = Active())
        if (Schedule_FindTeamGameOnDay(d, team) != nullptr) return SIMCENTRAL_PICTURE_LOGO;
    // A range's icon shows on its days when it has one and is shown, or has not begun yet.
    for (int32_t i = 0; i < SIMCENTRAL_SPECIAL_DATES; ++i) {
        const SPECIAL_DATE& range = kSpecialDates[i];
        const PACKED_DATE start = g_sim.specialStart[i], end = g_sim.specialEnd[i];
        // Both ends count as part of the range, compared as whole days.
        if (range.icon == nullptr || start == 0 || d < DayOf(start) || d > DayOf(end != 0 ? end : start)) continue;
        if (range.shown || DayOf(start) > DayOf(Season_GetCurrentDate())) return SIMCENTRAL_PICTURE_SPECIAL;
    }
    return SIMCENTRAL_PICTURE_NONE;
}

void SimCentral_FillCalendarLogos()
{
    const TEAM_RECORD* team = Active();
    for (uint32_t i = 0; i < 7; ++i) {
        const PACKED_DATE day = CellDay(i);
        // The same conditions as in CellLogo, so only the slots that will be drawn are loaded.
        if (team == nullptr || !SimCentral_CellShown(day) || SimCentral_CellPicture(day) != SIMCENTRAL_PICTURE_LOGO) continue;
        // Needs no null test: the logo picture is only returned when this same lookup has found a
        // game.
        const SCHEDULE_GAME* g = Schedule_FindTeamGameOnDay(DayOf(day), team);
        Logo_SetSmallSlot(SimCentral_CellLogoSlot(day), ScheduleGame_GetHomeTeam(g) == team ? ScheduleGame_GetAwayTeam(g) : ScheduleGame_GetHomeTeam(g));
    }
}

void SimCentral_SetCalendarMode(int32_t mode) { g_sim.calendarMode = mode != 0 ? 1 : 0; }

const SIM_CENTRAL_STATE* SimCentral_GetState() { return &g_sim; }
PACKED_DATE SimCentral_GetCalendarDate() { return g_sim.calendarDate; }
// 0 is kept as "no date", which SimCentral_Open replaces with the season's current date.
void SimCentral_SetCalendarDate(PACKED_DATE date) { g_sim.calendarDate = date != 0 ? DayOf(date) : 0; }
void SimCentral_SetAutosaveCountdown(int32_t value) { g_sim.autosaveCountdown = value; }
// Only leaves a note; the next SimCentral_Frame picks it up and changes the page.
void SimCentral_RequestRotation() { g_sim.rotationRequest = 1; }
// Also clears the opened mark, so the next visit chooses the panel, category and group afresh.
void SimCentral_Reset() { g_sim = {}; }

TEAM_RECORD* SimCentral_NextUserTeam(int32_t by)
{
    TEAM_RECORD* active = Active();
    const int32_t from = active != nullptr ? GameMode_GetTeamIndex(active) : -1;
    if (from < 0 || from >= kLeagueTeams) return active;
    // Going back is done by adding 29 modulo 30, which avoids negative numbers: from team 0 the
    // first try is team 29.
    const int32_t step = by < 0 ? kLeagueTeams - 1 : 1;
    // The thirtieth step lands on the starting team again, so a lone user team is returned itself,
    // and SimCentral_StepUserTeam takes that as no change.
    for (int32_t k = 1; k <= kLeagueTeams; ++k) {
        TEAM_RECORD* team = GameMode_GetTeam((from + step * k) % kLeagueTeams);
        if (team != nullptr && Franchise_IsUserTeam(team)) return team;
    }
    return active;
}

void SimCentral_Open(MENU_CONTROLLER*)
{
    // The standings and the active team's group are defaults for the first visit only; later
    // visits keep what the user left.
    if (!g_sim.opened) {
        g_sim.opened = 1;
        g_sim.panelChoice = 1;
        g_sim.category = 0;
        g_sim.group = Active() != nullptr ? GameMode_GetTeamGroup(Active()) : 0;
    }
    g_sim.fade = 0.0f;
    // Zero makes the check in the set-up that follows merely arm itself, so entering the page does
    // not bring up the save screen at once.
    g_sim.autosaveCountdown = 0;
    g_sim.weekStart = WeekStart(Season_GetCurrentDate());
    ComputeRange();
    ComputeSpecialDates();
    // A date chosen earlier is kept; SimCentral_SetUp then brings it into the range.
    if (g_sim.calendarDate == 0) g_sim.calendarDate = DayOf(Season_GetCurrentDate());
    g_sim.progress = 0.0f;
    g_sim.monthFlag = 0;
    g_sim.calendarMode = 1;
    g_sim.simulating = 0;
    // Has to follow ComputeRange, since the starting year is read from firstDay.
    MonthOfDate(g_sim.calendarDate, &g_sim.shownMonth, &g_sim.monthFlag);
}

void SimCentral_SetUp(MENU_CONTROLLER* menu)
{
    // Runs when the page is ready and again after each switch of user team, so everything that
    // depends on the active team is loaded here.
    QuickNav_RefreshEntries();
    Franchise_LoadDeskResources(1);
    TEAM_RECORD* team = Active();
    Portrait_SetTeam(0, team);
    Logo_SetSlot(0, team);
    if (team != nullptr) {
        const int32_t group = GameMode_GetTeamGroup(team);
        // The panel follows the team to its own group; a number outside the known groups falls
        // back to 0.
        g_sim.group = group >= 0 && group < SIMCENTRAL_GROUPS ? group : 0;
    }
    Menu_SetPageText(menu, 16, Franchise_CountUserTeams() >= 2 ? TEXT_HANDLE(SIMCENTRAL_TEXT_SWITCH_TEAM) : TEXT_HANDLE());
    // A date before the range moves forward to its first day; one after it (a save of another
    // season) takes the last day, where the forward search would never end.
    if (g_sim.firstDay != 0) {
        const PACKED_DATE day = DayOf(g_sim.calendarDate);
        if (day < g_sim.firstDay) {
            g_sim.calendarDate = g_sim.firstDay;
            Menu_PlaySound(kMoveCue);
        } else if (day > g_sim.lastDay) {
            // lastDay carries the end-of-day time, which the selected date must not have.
            g_sim.calendarDate = DayOf(g_sim.lastDay);
        }
        // The date may just have changed, so the shown month is worked out again.
        MonthOfDate(g_sim.calendarDate, &g_sim.shownMonth, &g_sim.monthFlag);
    }
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(menu)) Layout_MarkNodes(layout, kNodes, 11);
    SimCentral_AutosaveCheck(menu);
}

int32_t SimCentral_CheckRotation(MENU_CONTROLLER* menu)
{
    if (!g_sim.rotationRequest) return 0;
    // Cleared before the page is replaced, so one request opens the rotation page once.
    g_sim.rotationRequest = 0;
    Menu_PopToBaseAndReplace(menu, &TeamRotationMenu_Franchise);
    return 1;
}

void SimCentral_Frame(MENU_CONTROLLER* menu)
{
    // Nothing further may be done for this page in the frame that replaces it.
    if (SimCentral_CheckRotation(menu)) return;
    const float dt = menu->frameTime;
    if (g_sim.progress < 1.0f) g_sim.progress += dt;
    // Rises during a simulation and falls otherwise, then is held between 0 and 1, so a reversal
    // starts from the value already reached.
    g_sim.fade += g_sim.simulating ? dt : -dt;
    g_sim.fade = g_sim.fade < 0.0f ? 0.0f : (g_sim.fade > 1.0f ? 1.0f : g_sim.fade);
    Injuries();
    SimCentral_FillCalendarLogos();
    Banners(menu);
    SimCentral_SaveMarker();
}

void SimCentral_SaveMarker()
{
    if (!GameMode_GetDirty()) return;
    const int32_t slot = UserSlot_GetFranchiseVariant() ? 5 : 4;
    // Returns with the dirty mark still set, so the attempt is repeated in later frames until the
    // slot is signed in.
    if (!UserSlot_IsSignedIn(slot)) return;
    UserSlot_SetState(kSaveWord, 1);
    GameMode_SetDirty(0);
}

void SimCentral_AutosaveCheck(MENU_CONTROLLER* menu)
{
    // The first check after opening only arms the countdown. A later one, such as after a switch
    // of team, can push the save page when a sign-in is needed.
    if (g_sim.autosaveCountdown <= 0) {
        g_sim.autosaveCountdown = 1;
        return;
    }
    if (GameMode_NeedsSignIn()) Menu_Push(menu, &MemoryCardMenu_SaveGameData_PopWhenDone);
}

void SimCentral_MoveSelection(MENU_CONTROLLER*, int32_t days)
{
    const PACKED_DATE old = DayOf(g_sim.calendarDate);
    PACKED_DATE day = Date_AddDays(old, days);
    // A target outside the range is walked back a day at a time towards the old date. With three
    // days left in the range, a step of 7 ends on the last day; with none left it returns to the
    // old date, and neither state nor sound changes.
    const int32_t back = days > 0 ? -1 : 1;
    while (day != old && !Selectable(day)) day = Date_AddDays(day, back);
    if (day == old) return;
    g_sim.progress = 0.0f;
    // StepMonth moves a single month, which is enough for steps of a week or less.
    if (Date_GetMonth(day) != Date_GetMonth(old)) StepMonth(days);
    g_sim.calendarDate = day;
    g_sim.weekStart = WeekStart(day);
    Menu_PlaySound(kMoveCue);
}

void SimCentral_SelectDay(MENU_CONTROLLER* menu)
{
    const PACKED_DATE day = DayOf(g_sim.calendarDate);
    if (day == 0) return;
    SCHEDULE_GAME* game = SimCentral_GameOfDay(day);
    // A day that is not over yet, today included, gets the question; a finished day goes straight
    // to its box score, or does nothing without a game.
    if (EndOf(day) > Season_GetCurrentDate()) {
        // Simulating is not offered while the franchise is still being set up.
        if (GameSettings_GetRecord()->franchiseSetupSwitch != 0) return;
        switch (AskDay(menu, game)) {
        case SIMCENTRAL_ANSWER_VIEW_DAY: SimCentral_ViewDay(menu); return;
        // Aiming at the end of the day includes the games of the chosen day itself.
        case SIMCENTRAL_ANSWER_SIMULATE: SimulateTo(menu, EndOf(day)); return;
        case SIMCENTRAL_ANSWER_BOX_SCORE:
            if (game != nullptr) BoxScore_ShowGame(menu, game->date);
            return;
        default: return;
        }
    }
    if (game != nullptr) BoxScore_ShowGame(menu, game->date);
}

void SimCentral_ViewDay(MENU_CONTROLLER* menu)
{
    // Counts the whole league's games, so a day on which the active team rests can still be
    // viewed.
    if (Schedule_CountGamesOnDay(DayOf(g_sim.calendarDate)) > 0) {
        Menu_Push(menu, &FranchiseMenu_Calendar_Daily);
        return;
    }
    Popup_ShowMessage(menu, TEXT_HANDLE(SIMCENTRAL_TEXT_NO_GAMES), Menu_GetPad(menu));
}

void SimCentral_TogglePanel(MENU_CONTROLLER* menu)
{
    g_sim.panelChoice = g_sim.panelChoice ? 0 : 1;
    Banners(menu);
}

// Steps whichever panel is showing, the standings group or the leader category, and wraps at both
// ends.
void SimCentral_StepCategory(MENU_CONTROLLER*, int32_t by)
{
    // No category has an availability hook: every one is available.
    if (g_sim.panelChoice) g_sim.group = ((g_sim.group + by) % SIMCENTRAL_GROUPS + SIMCENTRAL_GROUPS) % SIMCENTRAL_GROUPS;
    else g_sim.category = ShownCategory(g_sim.category + by);
}

void SimCentral_StepUserTeam(MENU_CONTROLLER* menu, int32_t by)
{
    TEAM_RECORD* next = SimCentral_NextUserTeam(by);
    if (next == nullptr || next == Active()) return;
    Franchise_SetActiveTeam(next);
    // Loads the new team's portrait and logo and moves the panel to its group; the selected date
    // stays unless it lies outside the range.
    SimCentral_SetUp(menu);
}

const DAILY_VIEW_STATE* Daily_GetState() { return &g_daily; }

void Daily_Move(MENU_CONTROLLER*, int32_t by)
{
    const int32_t next = g_daily.cursor + by;
    // A step past the ends is refused, not shortened: with ten games and three columns, going down
    // from game 8 would reach 11, so the cursor stays.
    if (next < 0 || next >= g_daily.games) return;
    g_daily.cursor = next;
    const int32_t row = next / DAILY_COLUMNS;
    const int32_t rows = DAILY_VISIBLE / DAILY_COLUMNS;
    // Scrolls just far enough to keep the cursor's row visible. With three columns and three
    // visible rows, moving to game 9 enters row 3 and makes row 1 the first.
    if (row < g_daily.firstRow) g_daily.firstRow = row;
    if (row >= g_daily.firstRow + rows) g_daily.firstRow = row - rows + 1;
    Menu_PlaySound(kMoveCue);
}

void Daily_Confirm(MENU_CONTROLLER* menu)
{
    SCHEDULE_GAME* g = DailyGame(g_daily.cursor);
    if (g == nullptr) return;
    if (Played(g)) {
        BoxScore_ShowGame(menu, g->date);
        return;
    }
    // Confirming an unplayed game turns its mark on, and a second time off again. The mark is kept
    // in the schedule's own record, not in this page's state.
    g->flags ^= SCHEDULE_FLAG_MARKED;
}

const MENU_DEFINITION FranchiseMenu_Calendar_SimCentral =
    Menu_StandardPage(u"FranchiseMenu_Calendar_SimCentral", kEvents, u"sim_central", MENU_DEF_BACK, &kCallbacks);
const MENU_DEFINITION FranchiseMenu_Calendar_Daily =
    Menu_StandardPage(u"FranchiseMenu_Calendar_Daily", kDailyEvents, u"sim_central_daily_view", MENU_DEF_BACK, &kDailyCallbacks);
