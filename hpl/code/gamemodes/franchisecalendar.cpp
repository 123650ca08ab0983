/*
 * Builds the franchise's season calendar and handles the events on it. FranchiseCalendar_Setup
 * makes the schedule, then FranchiseCalendar_Build dates the fixed events from its first and last
 * games; the handlers move the league from phase to phase through playoffs, re-signing, draft,
 * free agency and training camp. A repeating event is booked once and its handler books the next
 * occurrence, so a handler that returns without doing so ends its chain. Handlers share the phase
 * held by GameMode and the record from Franchise_GetState. Several return 0 before changing the
 * phase when a user must act first, and return 1 once their work is done.
 */
#include "common/code/menus/messagebar.h"
#include "hpl/code/gamemodes/franchisecalendar.h"

#include "common/code/roster/rostertext.h"
#include "hpl/code/gamemodes/freeagency.h"
#include "hpl/code/ratings/formulas.h"
#include "common/code/gamemodes/bracket.h"

#include <cstring>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/teamrec.h"
#include "core/random.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/teamhistory.h"
#include "hpl/code/menus/retirescreens.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/goals.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/seasonresult.h"
#include "hpl/code/ratings/teamlineup.h"
#include "hpl/code/gamemodes/seasonevents.h"
#include "hpl/code/menus/seasonawards.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/trademarket.h"
#include "hpl/code/gamemodes/transactions.h"
#include "hpl/code/menus/draftscreens.h"
#include "hpl/code/menus/rewardcamps.h"
#include "hpl/code/gamemodes/traderequest.h"

namespace {

// Weekday numbers count from Sunday as 0, which is why WeekStart and the first-Sunday event test
// for 0.
enum : int32_t { OPTION_OFFERS_IN_PRESEASON = 0xF8, PHASE_PRESEASON = 11, THURSDAY = 4, SATURDAY = 6 };

// Copies the four bytes out with memcpy instead of casting the pointer, so the read needs no
// alignment from the options block.
int32_t OptionWord(int32_t offset)
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, 4);
    return v;
}

MENU_CONTROLLER* Menu(void* argument) { return static_cast<MENU_CONTROLLER*>(argument); }

// True when at least one occupied slot has its trade-offer prompt on. A free slot does not count
// even if its flag is set. The deadline events use this to decide whether anybody is to be told or
// asked.
bool AnyPromptOn()
{
    for (int32_t s = 0; s < FRANCHISE_SLOTS; ++s)
        if (Franchise_GetUserSlotTeam(s) != nullptr && Franchise_GetTradeOfferPrompt(s)) return true;
    return false;
}

int32_t TradeRequestsDaily(PACKED_DATE date, int32_t parameter, void* menu)
{
    return TradeRequest_DailyUpdate(date, parameter, menu);
}

struct EVENT {
    int32_t type;
    CALENDAR_HANDLER handler;
};
// One table serves both registration and unregistration, so the handlers taken off are exactly
// those put on. A trade event added here needs no other change for either.
constexpr EVENT kTradeEvents[] = {
    {CALENDAR_EVENT_DEADLINE_WARNING, FranchiseEvent_DeadlineWarning},
    {CALENDAR_EVENT_DEADLINE_NEAR, FranchiseEvent_DeadlineNear},
    {CALENDAR_EVENT_TRADE_DEADLINE, FranchiseEvent_TradeDeadline},
    {CALENDAR_EVENT_TRADE_OFFER, FranchiseEvent_TradeOffer},
    {CALENDAR_EVENT_TRADE_REQUESTS, TradeRequestsDaily},
    {CALENDAR_EVENT_WEEKLY, FranchiseEvent_Weekly},
};

// The week's line on the simulation screen.
void WeekProgress(int32_t week, MENU_CONTROLLER* menu)
{
    // The week number is the weekly event's parameter, which starts at 0 and grows by one with
    // each event. The formatted text belongs to this function and is released once the bar has
    // been given it.
    TEXT_HANDLE out{};
    const TEXT_HANDLE format(FRANCHISE_TEXT_WEEK_PROGRESS | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&week)}};
    TextHandle_MakeFormatted(&out, &format, args);
    MessageBar_ShowFrame(out, menu, 0);
    TextHandle_Release(&out);
}

// Posts the headline for the top trade request. If the query leaves the player null, the headline
// goes out under the quiet subject instead, so the deadline events have news either way.
void PostRequestSummary()
{
    PLAYER_RECORD* player = nullptr;
    TEAM_RECORD* team = nullptr;
    TradeRequest_GetTopRequest(&player, &team);
    News_PostHeadline37(player, team, player != nullptr ? NEWS_SUBJECT_PLAIN : NEWS_SUBJECT_DEADLINE_QUIET);
}



enum : int32_t {
    OPTION_SINGLE_SEASON = 0x21C,
    EVENT_BIG_BOARD = 9,
    EVENT_CONTRACT_CHECK = 24,
    EVENT_WORKOUTS_END = 44,
    // The offseason phases rise in the order they are reached. FranchiseEvent_Monthly tests them
    // as the range 1 to 10, so a renumbered phase that leaves this range would keep the monthly
    // chain running through the offseason.
    PHASE_SEASON_OVER = 1,
    PHASE_RESIGNING = 3,
    PHASE_AFTER_RESIGNING = 4,
    PHASE_DRAFT = 5,
    PHASE_FREE_AGENCY = 8,
    PHASE_AFTER_FREE_AGENCY = 9,
    PROSPECTS_PER_CLASS = 80,
};

void SeasonStartTail(PACKED_DATE date, MENU_CONTROLLER* menu);
void TeamNotice(uint32_t textId, const TEAM_RECORD* team, MENU_CONTROLLER* menu);

// The season line's flag the franchise gives the champion's players (the award flags are 18-30).
constexpr int32_t SEASON_FIELD_TITLE = 31;

// Gives 1 or 0 whatever nonzero value the option holds. When it is on, the calendar leaves out the
// offseason, the trade events and the daily goals, morale and job security events, and
// FranchiseEvent_SeasonOver stops at phase 0.
int32_t SingleSeason()
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + OPTION_SINGLE_SEASON, 4);
    return v != 0 ? 1 : 0;
}

// Months count from 0 here, as FirstOfNextMonth shows by wrapping after 11: EndOf(y, 10, 1) is the
// end of November 1, and month 0 is January.
PACKED_DATE EndOf(int32_t year, int32_t month, int32_t day) { return Date_WithEndOfDayTime(Date_Make(year, month, day, 0, 0)); }
PACKED_DATE EndOf(PACKED_DATE date) { return Date_WithEndOfDayTime(Date_StripTime(date)); }
PACKED_DATE StartOf(PACKED_DATE date) { return Date_StripTime(date); }

// The Sunday on or before a date.
PACKED_DATE WeekStart(PACKED_DATE date)
{
    // The bound of seven steps ends the loop even if no day answers as weekday 0. A Wednesday goes
    // back three days, a Sunday stays where it is.
    PACKED_DATE d = StartOf(date);
    for (int32_t i = 0; i < 7 && Date_GetWeekday(d) != 0; ++i) d = Date_PrevDay(d);
    return d;
}

// The first day with this weekday on or after the date, so a matching date is returned itself and
// the result is at most six days later in practice. From a Tuesday, asking for THURSDAY (4) steps
// forward two days.
PACKED_DATE FirstWeekdayFrom(PACKED_DATE date, int32_t weekday)
{
    PACKED_DATE d = date;
    for (int32_t i = 0; i < 7 && Date_GetWeekday(d) != weekday; ++i) d = Date_NextDay(d);
    return d;
}

// Takes the date before the parameter, the reverse of Calendar_AddEvent, so that the parameter can
// default to 0. A zero date adds nothing.
void Add(int32_t type, PACKED_DATE date, int32_t parameter = 0)
{
    if (date != 0) Calendar_AddEvent(type, parameter, date, 0);
}

}  // namespace

void FranchiseCalendar_RegisterTradeHandlers()
{
    for (const EVENT& e : kTradeEvents) Calendar_SetHandler(e.type, e.handler);
}

void FranchiseCalendar_UnregisterTradeHandlers()
{
    for (const EVENT& e : kTradeEvents) Calendar_SetHandler(e.type, nullptr);
}

// Tries one computer offer to a randomly drawn user team. If the market reports an offer made, it
// returns 0 without booking a further event; otherwise it tries again two days later, also while
// trading is closed or there are no users.
int32_t FranchiseEvent_TradeOffer(PACKED_DATE date, int32_t, void* menu)
{
    const int32_t users = Franchise_CountUserTeams();
    // The user count is tested first because the draw below divides by it. In the pre-season the
    // offers also need their option switched on.
    if (users > 0 && Franchise_IsTradingOpen() &&
        (GameMode_GetPhase() != PHASE_PRESEASON || OptionWord(OPTION_OFFERS_IN_PRESEASON) != 0)) {
        // The remainder picks a slot number below the user count: with three users it is 0, 1 or
        // 2.
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint32_t>(users)));
        if (TradeMarket_OfferToUser(team, Menu(menu)) == 1) return 0;
    }
    Calendar_AddEvent(CALENDAR_EVENT_TRADE_OFFER, 0, Date_AddDays(date, 2), 0);
    return 1;
}

// The weekly round: computer lineups, the weekly award, the progress line, then computer signings
// and the trade market. Which parts run depends on the phase, but the next week is booked in any
// phase, so this chain does not stop for the offseason.
int32_t FranchiseEvent_Weekly(PACKED_DATE date, int32_t parameter, void* menu)
{
    Franchise_RebuildComputerLineups();
    // Read once, so the tests below judge the same phase even if a step in between were to change
    // it.
    const int32_t phase = GameMode_GetPhase();
    if (phase == LEAGUE_PHASE_REGULAR_SEASON) Awards_PlayerOfTheWeek(date, -1);
    WeekProgress(parameter, Menu(menu));
    // The computer's signings outside free agency, lighter as the season goes on.
    if (phase == 10) FreeAgency_RunComputerTeams(Menu(menu), 0, 1.0f, 0.25f, 0.6f, 0.0f, 1);
    if (phase == PHASE_PRESEASON) FreeAgency_RunComputerTeams(Menu(menu), 0, 1.0f, 0.25f, 1.0f, 0.0f, 1);
    if (phase == LEAGUE_PHASE_REGULAR_SEASON) FreeAgency_RunComputerTeams(Menu(menu), 0, 0.0f, 0.5f, 1.0f, 0.0f, 1);
    // The listing chance decides only in the regular season, where a chance of 0 skips the market.
    // In phases 3, 8, 10 and 11 the market is updated whatever the chance is.
    const float chance = TradeMarket_ListingChance();
    if (phase == 3 || phase == 8 || phase == 10 || phase == PHASE_PRESEASON ||
        (phase == LEAGUE_PHASE_REGULAR_SEASON && chance > 0.0f))
        TradeMarket_WeeklyUpdate(Menu(menu), chance);
    // The parameter carries the week count to the next event, where it is shown: the first event
    // has 0, the one seven days later 1.
    Calendar_AddEvent(CALENDAR_EVENT_WEEKLY, parameter + 1, Date_WithEndOfDayTime(Date_AddDays(date, 7)), 0);
    return 1;
}

// The popup needs both the deadline option and a user with prompts on, but the request headline is
// posted regardless.
int32_t FranchiseEvent_DeadlineWarning(PACKED_DATE, int32_t, void* menu)
{
    if (Franchise_GetTradeDeadlineOption() && AnyPromptOn()) Franchise_ShowInfo(TRADE_TEXT_DEADLINE_SOON | 1u, Menu(menu));
    PostRequestSummary();
    return 1;
}

int32_t FranchiseEvent_DeadlineNear(PACKED_DATE, int32_t, void*)
{
    PostRequestSummary();
    return 1;
}

// Closes trading for the season. With the deadline option off it returns at once and trading stays
// open. Otherwise the users' outstanding offers are resolved first, since the resets at the end
// clear the trade records they are kept in.
int32_t FranchiseEvent_TradeDeadline(PACKED_DATE, int32_t, void* menu)
{
    if (!Franchise_GetTradeDeadlineOption()) return 1;
    for (int32_t k = 0; k < TRADE_RECORDS; ++k) {
        TRADE_RECORD* r = Trade_GetRecord(k);
        if (r->state == TRADE_STATE_USER_OFFER) TradeRequest_DeadlineResolve(r);
    }
    // The user may still trade before the deadline passes; without a menu nobody is asked.
    if (Menu(menu) != nullptr && AnyPromptOn() && !Franchise_AskConfirm(TRADE_TEXT_DEADLINE_NOW | 1u, Menu(menu))) return 0;
    // Reached only when nobody was asked or the user agreed. A refusal has already returned 0,
    // leaving trading open and the records not yet reset.
    Franchise_SetTradingOpen(0);
    for (int32_t k = 0; k < TRADE_RECORDS; ++k) Trade_Reset(Trade_GetRecord(k));
    return 1;
}


// Prepares a new season's schedule and calendar. The order matters: the template must be loaded
// before the season is built from it, and the calendar comes last because FranchiseCalendar_Build
// takes its dates from the finished schedule.
void FranchiseCalendar_Setup()
{
    int32_t order[32];
    Franchise_ShuffleTeamOrder(order);
    int8_t map[32];
    // The shuffled order is narrowed to bytes because the schedule builder takes its team map as
    // int8_t; the values must therefore fit in a signed byte.
    for (int32_t i = 0; i < 32; ++i) map[i] = static_cast<int8_t>(order[i]);
    // Each season starts from the template of the season length chosen, not from what the last
    // season (or a franchise quit earlier in the run) left in the working array; a length outside
    // the three presets plays the full season, as the game count does.
    const int32_t length = GameSettings_GetRecord()->seasonLength;
    // Season length 1 loads template 1, length 0 loads template 2, and any other length loads
    // template 0.
    Schedule_LoadTemplate(length == 1 ? 1 : (length == 0 ? 2 : 0), Schedule_GetTemplateCount(0));
    Schedule_BuildFranchiseSeason(map);
    // Last season's playoffs name games of the schedule just replaced.
    Bracket_Clear();
    BoxScoreHistory_Clear();
    Awards_ResetWeeklyMonthly();
    FranchiseCalendar_Build();
}

// Places the season's fixed events. Dates are reckoned from y, the year of the first game, with
// the rest of the season and the offseason in y + 1. Without a first and last game nothing is
// added.
void FranchiseCalendar_Build()
{
    const SCHEDULE_GAME* first = Schedule_GetFirstGame();
    const SCHEDULE_GAME* lastGame = Schedule_GetLastGame();
    if (first == nullptr || lastGame == nullptr) return;
    // The sequence part is cleared so that the dates derived from the games carry only day and
    // time.
    const PACKED_DATE f = Date_ClearSequence(first->date);
    const PACKED_DATE l = Date_ClearSequence(lastGame->date);
    const int32_t y = Date_GetYear(f);
    const PACKED_DATE dayBefore = Date_PrevDay(StartOf(f));

    // Joins the date part of the day before with the first game's time part, raised by 32 and with
    // the low five bits cleared. A time part of 0x9800 becomes 0x9820, so the marker falls on the
    // previous day slightly later than game time.
    Add(CALENDAR_EVENT_MARKER, (dayBefore & ~0xFFFFu) | (((f & 0xFFFFu) + 32u) & 0xFFE0u));
    // Taking 32 off gives a packed date just below the day's end, so this event is dated ahead of
    // one placed at EndOf the same day.
    Add(CALENDAR_EVENT_REGULAR_SEASON_END, EndOf(l) - 32u);
    Add(CALENDAR_EVENT_SEASON_OVER, Date_Make(y + 1, 5, 23, 24, 0));
    FranchiseCalendar_AddRunningEvents(f);
    // A single season needs nothing past its end, so the retirements, draft, free agency and
    // training camp below are not added.
    if (SingleSeason()) return;
    Add(EVENT_CONTRACT_CHECK, EndOf(y, 10, 1), -1);
    const int32_t days = Date_DaysBetween(Date_Make(y, 10, 1, 0, 0), StartOf(l));
    // The parameter holds, from bit 16 up, the days from November 1 to the last game, kept within
    // 1 to 255 so that they fit in one byte. A last game on April 15 of a common year gives 165,
    // stored as 0xA50000.
    Add(CALENDAR_EVENT_RETIREMENTS, EndOf(y, 10, 1), (days > 0 ? (days < 255 ? days : 255) : 1) << 16);
    Add(CALENDAR_EVENT_NEW_YEAR, EndOf(y + 1, 0, 1));
    // The offseason chain; the events without a handler only mark their days.
    Add(34, EndOf(y + 1, 5, 24));
    Add(35, EndOf(y + 1, 5, 28));
    Add(36, EndOf(y + 1, 5, 29));
    Add(37, EndOf(y + 1, 5, 30));
    Add(CALENDAR_EVENT_RESIGNING_START, EndOf(y + 1, 5, 30));
    Add(CALENDAR_EVENT_RESIGNING_END, EndOf(y + 1, 6, 7));
    // The draft and free agency hang on the first Saturday from July 9, so they move together. If
    // July 9 is a Thursday, s is July 11: the draft starts at the end of July 10, workouts end on
    // July 18, free agency runs from July 25 to August 16 and the stop comes on August 23.
    const PACKED_DATE s = FirstWeekdayFrom(Date_Make(y + 1, 6, 9, 0, 0), SATURDAY);
    Add(41, StartOf(Date_PrevDay(s)));
    Add(CALENDAR_EVENT_DRAFT_START, EndOf(Date_PrevDay(s)));
    Add(EVENT_WORKOUTS_END, EndOf(Date_AddDays(s, 7)));
    Add(45, Date_AddDays(s, 8));
    Add(46, EndOf(Date_AddDays(s, 8)));
    Add(47, EndOf(Date_AddDays(s, 8)));
    Add(48, EndOf(Date_AddDays(s, 14)));
    Add(CALENDAR_EVENT_FREE_AGENCY_START, EndOf(Date_AddDays(s, 14)));
    Add(CALENDAR_EVENT_FREE_AGENCY_END, EndOf(Date_AddDays(s, 36)));
    Add(CALENDAR_EVENT_WORST_TEAM_NEWS, EndOf(Date_AddDays(s, 36)));
    Add(CALENDAR_EVENT_STOP_HERE, EndOf(Date_AddDays(s, 43)));
    // Month 9 is October: training camp opens on October 10, well after free agency has ended,
    // which has to be over before the rosters are checked there.
    Add(CALENDAR_EVENT_TRAINING_CAMP, Date_Make(y + 1, 9, 10, 0, 0));
    Add(CALENDAR_EVENT_DRAFT_DAY_MARK, Date_Make(y + 1, 2, 1, 0, 0));
}

// Starts the chains that run during a season, each with its first event on or near the first
// game's day. A single season gets only the weekly, scouting, fatigue and injury events.
void FranchiseCalendar_AddRunningEvents(PACKED_DATE firstGame)
{
    const PACKED_DATE f = StartOf(firstGame);
    const PACKED_DATE dayAfter = Date_NextDay(f);
    // The Saturday ending the first game's week. For a first game on a Tuesday, WeekStart goes
    // back two days to Sunday and six days on is the Saturday four days after the game.
    Add(CALENDAR_EVENT_WEEKLY, EndOf(Date_AddDays(WeekStart(f), 6)));
    Add(CALENDAR_EVENT_COMPUTER_SCOUTING, EndOf(f));
    Add(CALENDAR_EVENT_FATIGUE, dayAfter);
    Add(CALENDAR_EVENT_INJURY_STEP, dayAfter);
    if (SingleSeason()) return;
    Add(CALENDAR_EVENT_GOALS_DAILY, EndOf(f));
    Add(CALENDAR_EVENT_JOB_SECURITY, EndOf(f));
    Add(CALENDAR_EVENT_MORALE_DAILY, dayAfter);
    Add(CALENDAR_EVENT_SCOUT_RETURN, dayAfter);
    Add(CALENDAR_EVENT_TRADE_OFFER, dayAfter);
    // The deadline: 16 weeks after the first Thursday on or after the first game, at 15:00.
    const PACKED_DATE d = Date_AddDays(FirstWeekdayFrom(f, THURSDAY), 7 * TRADE_DEADLINE_WEEKS);
    const PACKED_DATE deadline = Date_Make(Date_GetYear(d), Date_GetMonth(d), static_cast<int32_t>(Date_GetDay(d)), 15, 0);
    Add(CALENDAR_EVENT_DEADLINE_NEAR, Date_AddDays(d, -2));
    // The date is also kept in the franchise record, so it can be read without searching the
    // calendar for the event.
    Franchise_SetTradeDeadlineDate(deadline);
    Add(CALENDAR_EVENT_TRADE_DEADLINE, deadline);
    Add(CALENDAR_EVENT_DEADLINE_WARNING, Date_AddDays(d, -14));
    Add(CALENDAR_EVENT_FIRST_SUNDAY, FirstWeekdayFrom(f, 0));
}

// Books the first events of the repeating chains at the end of the day before the first game. With
// no first game the next day stands in for it, which makes the events fall at the end of the
// current day.
void FranchiseCalendar_AddOpeningEvents()
{
    const SCHEDULE_GAME* first = Schedule_GetFirstGame();
    const PACKED_DATE f = first != nullptr && first->date != 0 ? StartOf(Date_ClearSequence(first->date))
                                                               : Date_NextDay(StartOf(GameMode_GetCurrentDate()));
    const PACKED_DATE at = EndOf(Date_PrevDay(f));
    // The parameter numbers the months from 1; FranchiseEvent_Monthly uses it to tell when awards
    // and scouting trips begin.
    Add(CALENDAR_EVENT_MONTHLY, at, 1);
    for (int32_t type : {int32_t(CALENDAR_EVENT_POWER_RANKING), int32_t(CALENDAR_EVENT_NEWS_DAY), int32_t(CALENDAR_EVENT_TRADE_REQUESTS),
                         int32_t(CALENDAR_EVENT_PROSPECT_MONTH), int32_t(CALENDAR_EVENT_CHEMISTRY)})
        Add(type, at);
    if (!SingleSeason()) Add(CALENDAR_EVENT_SEASON_SCREENS, at);
}

// ---- Handlers ----

int32_t FranchiseEvent_SeasonStart(PACKED_DATE date, int32_t, void* argument)
{
    MENU_CONTROLLER* menu = static_cast<MENU_CONTROLLER*>(argument);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr || Franchise_GetTeamPlayerCount(team) <= FRANCHISE_ROSTER_MAX) continue;
        Franchise_SetActiveTeam(team);
        Franchise_PromptLineup(team, menu, 0, nullptr);
        return 0;
    }
    // From here on the start goes through: the season's inbox and transaction log begin empty, and
    // the computer rosters are trimmed before the new season is set up.
    if (Franchise_GetNewFranchiseFlag() != 0) Franchise_SetNewFranchiseFlag(0);
    Inbox_Reset();
    TransactionLog_Reset();
    Franchise_TrimComputerRosters();
    Franchise_NewSeason();
    RewardCamp_ClearAttendance();  // a player may attend one camp a season
    // The phase is set before the chains are started below, because FranchiseEvent_Monthly reads
    // it and books no further month while it is between 1 and 10.
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    Franchise_SetSimStopRequest(1);
    // The chains the offseason ended start again on the new calendar.
    FranchiseEvent_Monthly(date, 1, menu);
    PowerRanking_Weekly(date, 0, menu);
    News_PublishDay(date, 0, menu);
    TradeRequest_DailyUpdate(date, 0, menu);
    FranchiseEvent_ProspectMonth(date, 0, menu);
    Chemistry_DailyUpdate(date, 0, menu);
    SeasonStartTail(date, menu);
    return 1;
}

// Closes the regular season: the last monthly and weekly awards, the final goal check, the season
// awards, then the playoffs. The last month, AWARD_MONTHS - 1, is given here because the monthly
// event only covers a month once the next one has begun.
int32_t FranchiseEvent_RegularSeasonEnd(PACKED_DATE date, int32_t, void* argument)
{
    MENU_CONTROLLER* menu = static_cast<MENU_CONTROLLER*>(argument);
    Awards_PlayerOfTheMonth(date, AWARD_MONTHS - 1);
    Awards_PlayerOfTheWeek(date, -1);
    Goals_FinalCheck(menu);
    // The award goals read the awards, so they are given first.
    Awards_GiveSeasonAwards();
    Goals_CheckAwards(menu);
    // The playoffs begin once the awards are shown; without the award screens they begin here.
    Franchise_PlayoffsBegin(menu);
    Franchise_SetSimStopRequest(1);
    GameMode_SetDirty(1);
    return 1;
}

// Records the champion: each listed player gets the title flag in his season line, and a user team
// also has the title added to its slot. A champion that is not found or is not in the league
// leaves everything as it was.
void Franchise_FinalsResult(MENU_CONTROLLER* menu)
{
    int32_t index = -1;
    TEAM_RECORD* champion = Roster_FindTeamById(static_cast<uint32_t>(Franchise_GetChampionTeamId()), &index);
    if (champion == nullptr || GameMode_GetTeamIndex(champion) < 0) return;
    // The regular season's line holds the flag: the playoffs' line is not kept past the season.
    const int32_t split = SeasonStats_GetSplit();
    SeasonStats_SetSplit(SEASON_SPLIT_REGULAR);
    for (int32_t k = 0; k < Franchise_GetTeamPlayerCount(champion); ++k)
        if (PLAYER_RECORD* p = champion->players[k]) SeasonStats_SetField(p, champion, SEASON_FIELD_TITLE, 1);
    SeasonStats_SetSplit(split);
    if (GameMode_IsUserTeam(champion)) {
        Franchise_SetActiveTeam(champion);
        Franchise_AddSlotTitle(champion);
        TeamNotice(FRANCHISE_TEXT_CHAMPION_USER, champion, menu);
    } else if (Franchise_CountUserTeams() > 0) {
        TeamNotice(FRANCHISE_TEXT_CHAMPION, champion, menu);
    }
}

// Adds up nothing itself: the title flag is 1 in each season won, so the career figure of that
// field is the number of titles. A null player has 0.
int32_t Franchise_CountPlayerTitles(const PLAYER_RECORD* player)
{
    return player != nullptr ? static_cast<int32_t>(RosterPlayer_GetCareerStat(player, SEASON_FIELD_TITLE)) : 0;
}

// Ends the season. The champion is credited first, so that a single season gets its result before
// it leaves at phase 0. In a longer franchise the per-season state is reset, trading reopens and
// the next season is prepared.
int32_t FranchiseEvent_SeasonOver(PACKED_DATE, int32_t, void* argument)
{
    MENU_CONTROLLER* menu = static_cast<MENU_CONTROLLER*>(argument);
    FRANCHISE_STATE* s = Franchise_GetState();
    Franchise_FinalsResult(menu);
    Franchise_SetSimStopRequest(1);
    if (SingleSeason()) {
        GameMode_SetPhase(0);
        return 0;
    }
    Finance_NewSeason();
    PowerRanking_Reset();
    TradeRequest_ClearAll();  // the season's requests and the deals they wait on are over
    Franchise_SetTradingOpen(1);
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        // Scales float236 by two percent for each point between the two season counters. With 0.5
        // and counters of 50 and 32 the factor is 1.36 and the result 0.68. A difference below -50
        // makes the factor negative, and the clamp to 0..1 then gives 0.
        float support = team->float236 * (1.0f + 0.02f * (static_cast<float>(team->seasonCounters[0]) - team->seasonCounters[1]));
        team->float236 = support < 0.0f ? 0.0f : support > 1.0f ? 1.0f : support;
        s->exceptionPlayers[t] = nullptr;
        s->announcedPlayoffPlace[t] = 0;
        s->announcedBestRecord[t] = 0;
    }
    // Each user slot, occupied or not, gets a full allowance of role changes and prospect points
    // for the new season.
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        s->roleChangesLeft[slot] = FRANCHISE_ROLE_CHANGES;
        s->prospectPointsUsed[slot] = 0;
        s->prospectPointsLeft[slot] = FRANCHISE_PROSPECT_POINTS;
        // Clearing bit 6 marks the workout place as unused; the other bits keep their old values
        // until the place is taken again.
        for (FRANCHISE_WORKOUT& w : s->workouts[slot]) w.flags = static_cast<uint8_t>(w.flags & ~0x40u);
    }
    GameMode_SetPhase(PHASE_SEASON_OVER);
    // The season-over sequence: the next season prepared, then the retirement screens.
    Franchise_BeginNextSeason(menu);
    Retirements_Open(menu);
    Franchise_SetSimStopRequest(1);
    GameMode_SetDirty(1);
    return 1;
}

// Opens the re-signing phase with old contract offers cleared, and books the first daily event for
// the end of the next day.
int32_t FranchiseEvent_ReSigningStart(PACKED_DATE date, int32_t, void*)
{
    Contract_ClearAllOffers();
    GameMode_SetPhase(PHASE_RESIGNING);
    Franchise_SetSimStopRequest(1);
    Franchise_GetState()->resigningPeriod = 1;
    Calendar_AddEvent(CALENDAR_EVENT_RESIGNING_DAY, 0, EndOf(Date_NextDay(StartOf(date))), 0);
    return 1;
}

// Keeps the daily chain going for as long as the phase is re-signing. Once another phase is set, a
// leftover event returns without booking a successor.
int32_t FranchiseEvent_ReSigningDay(PACKED_DATE date, int32_t, void*)
{
    if (GameMode_GetPhase() != PHASE_RESIGNING) return 1;
    Calendar_AddEvent(CALENDAR_EVENT_RESIGNING_DAY, 0, EndOf(Date_NextDay(StartOf(date))), 0);
    return 1;
}

int32_t FranchiseEvent_ReSigningEnd(PACKED_DATE, int32_t, void*)
{
    while (CALENDAR_EVENT* e = Calendar_FindEvent(CALENDAR_EVENT_RESIGNING_DAY, 0)) Calendar_RemoveEventOnDay(CALENDAR_EVENT_RESIGNING_DAY, e->date);
    // Players left unsigned are released only after the waiting daily events are gone, and the
    // phase changes last.
    FreeAgency_ReleaseUnsigned(1);
    GameMode_SetPhase(PHASE_AFTER_RESIGNING);
    return 1;
}

int32_t FranchiseEvent_DraftStart(PACKED_DATE, int32_t, void*)
{
    Franchise_SetSimStopRequest(1);
    GameMode_SetPhase(PHASE_DRAFT);
    return 1;
}

// Turns the offseason into the pre-season. Computer teams are filled first; then a user team with
// fewer than 12 players is prompted and the handler returns 0, with the phase still unchanged.
int32_t FranchiseEvent_TrainingCamp(PACKED_DATE, int32_t, void* argument)
{
    MENU_CONTROLLER* menu = static_cast<MENU_CONTROLLER*>(argument);
    Contract_ClearAllOffers();
    FreeAgency_FillComputerRosters(menu);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        // An empty player pool lets a short team pass, since there would be nobody to sign and the
        // check could not be met.
        if (team == nullptr || Franchise_GetTeamPlayerCount(team) >= 12 || Roster_GetPoolCount() == 0) continue;
        Franchise_SetActiveTeam(team);
        Franchise_PromptLineup(team, menu, 0, nullptr);
        return 0;
    }
    GameMode_SetPhase(PHASE_PRESEASON);
    // Comes after the roster check, so a run that stopped to prompt a user has not developed the
    // players; they develop once, on the run that goes through.
    Franchise_DevelopPlayers();
    Goals_ResetAll(0);
    Goals_CheckReachability();
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) Scouting_ForgetSlot(slot);
    GameMode_SetDirty(1);
    return 1;
}

int32_t FranchiseEvent_ChampionNews(PACKED_DATE, int32_t, void*)
{
    int32_t index = -1;
    if (TEAM_RECORD* champion = Roster_FindTeamById(static_cast<uint32_t>(Franchise_GetChampionTeamId()), &index))
        News_PostHeadline32(champion, NEWS_SUBJECT_PLAIN);
    return 1;
}

namespace {

// Asks whether the named team's roster should be filled for the user; true means yes. Both the
// name and the formatted text are owned here and released after the answer.
bool AskFill(const TEAM_RECORD* team, MENU_CONTROLLER* menu)
{
    TEXT_HANDLE name = RosterTeam_GetNameText1(team), out{};
    const TEXT_HANDLE format(FREE_AGENCY_TEXT_ASK_FILL | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    const bool yes = Franchise_AskConfirm(out, menu) != 0;
    TextHandle_Release(&out);
    TextHandle_Release(&name);
    return yes;
}

}  // namespace

// Opens free agency and books its first day at the same time on the next day. The finished flag is
// cleared so that an earlier period does not count as this one.
int32_t FranchiseEvent_FreeAgencyStart(PACKED_DATE date, int32_t, void*)
{
    GameMode_SetPhase(PHASE_FREE_AGENCY);
    Calendar_AddEvent(CALENDAR_EVENT_FREE_AGENCY_DAY, 0, Date_AddDays(date, 1), 0);
    FreeAgency_ClearFinished();
    return 1;
}

// Closes free agency: the last day's business is done first, then short user teams are dealt with,
// and the phase changes only when each of them has been filled or has enough players.
int32_t FranchiseEvent_FreeAgencyEnd(PACKED_DATE date, int32_t, void* argument)
{
    MENU_CONTROLLER* menu = Menu(argument);
    FreeAgency_ProcessDay(date, FREE_AGENCY_LAST_DAY, menu);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr || Franchise_GetTeamPlayerCount(team) >= 12) continue;
        Franchise_SetActiveTeam(team);
        // A user who keeps his signings may fill the roster himself: the day runs again.
        if (menu != nullptr && Franchise_GetSetting(FRANCHISE_SETTING_CONTRACTS, slot) == 0 && !AskFill(team, menu)) {
            GameMode_SetCurrentDate(Date_WithEndOfDayTime(Date_PrevDay(StartOf(date))));
            return 0;
        }
        // Slots filled before a later user declines stay filled, and on the repeated day they pass
        // the test for 12 players.
        FreeAgency_FillRoster(team);
    }
    FreeAgency_ClearFinished();
    Franchise_RebuildComputerLineups();
    Contract_ClearAllOffers();
    // Clears word420 of the players still in the pool, after the offers themselves have been
    // dropped.
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i)
        if (PLAYER_RECORD* p = Roster_GetPoolPlayer(i)) p->word420 = 0;
    while (CALENDAR_EVENT* e = Calendar_FindEvent(CALENDAR_EVENT_FREE_AGENCY_DAY, 0)) Calendar_RemoveEventOnDay(CALENDAR_EVENT_FREE_AGENCY_DAY, e->date);
    FreeAgency_OfferRemaining(menu);
    GameMode_SetPhase(PHASE_AFTER_FREE_AGENCY);
    return 1;
}

// ---- The season's screens, the new year, the monthly and weekly marks ----

namespace {

// The tail the season's start and its screens share: a new class of prospects is prepared.
void SeasonStartTail(PACKED_DATE date, MENU_CONTROLLER* menu)
{
    if (SingleSeason()) return;
    // The class size is set before the class is prepared. A single season has no draft, so it
    // returned above.
    Franchise_GetState()->prospectCount = PROSPECTS_PER_CLASS;
    DraftClass_Prepare(menu);
    // The league's first big board a week in.
    Calendar_AddEvent(EVENT_BIG_BOARD, 0, Date_AddDays(date, 7), 0);
}

// December is month 11: the year goes up by one and (11 + 1) % 12 gives month 0. Any other month
// keeps its year, and the result is the start of the first day.
PACKED_DATE FirstOfNextMonth(PACKED_DATE date)
{
    const int32_t month = Date_GetMonth(date);
    return Date_Make(Date_GetYear(date) + (month == 11 ? 1 : 0), (month + 1) % 12, 1, 0, 0);
}

// A notice with one team's name.
void TeamNotice(uint32_t textId, const TEAM_RECORD* team, MENU_CONTROLLER* menu)
{
    if (menu == nullptr || team == nullptr) return;
    TEXT_HANDLE name = RosterTeam_GetNameText1(team), out{};
    const TEXT_HANDLE format(textId | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    Franchise_ShowInfo(out, menu);
    TextHandle_Release(&out);
    TextHandle_Release(&name);
}

int32_t LastSeasonWins(const TEAM_RECORD* team) { return team->seasonBytes[16]; }

// The date set back to the end of the day before, so the day loop comes to this day again.
void RunThisDayAgain(PACKED_DATE date)
{
    GameMode_SetCurrentDate(Date_WithEndOfDayTime(Date_PrevDay(StartOf(date))));
}

}  // namespace

// Does the same closing step as FranchiseEvent_SeasonStart, for a calendar on which this event is
// booked instead.
int32_t FranchiseEvent_SeasonScreens(PACKED_DATE date, int32_t, void* menu)
{
    SeasonStartTail(date, Menu(menu));
    return 1;
}

int32_t FranchiseEvent_NewYear(PACKED_DATE, int32_t, void*)
{
    Inbox_Post(INBOX_TYPE_UPCOMING_FREE_AGENTS, nullptr, nullptr, 0);
    News_PostAwardRace(NEWS_SUBJECT_PLAIN);
    return 1;
}

// Renews the users' monthly scouting means: bit 5 of each workout, booked since the last reset, is
// cleared and the prospect points go back to full. Free slots are passed over.
int32_t FranchiseEvent_ProspectMonth(PACKED_DATE date, int32_t parameter, void*)
{
    FRANCHISE_STATE* s = Franchise_GetState();
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        if (Franchise_GetUserSlotTeam(slot) == nullptr) continue;
        for (FRANCHISE_WORKOUT& w : s->workouts[slot]) w.flags = static_cast<uint8_t>(w.flags & ~0x20u);
        s->prospectPointsLeft[slot] = FRANCHISE_PROSPECT_POINTS;
    }
    // Ten days are added before looking for the next month, so a start late in a month does not
    // renew again within days. From October 26 this gives November 5 and so December 1; from
    // November 1 it gives December 1 as well.
    Add(CALENDAR_EVENT_PROSPECT_MONTH, FirstOfNextMonth(Date_AddDays(StartOf(date), 10)), parameter);
    return 1;
}

// The event's parameter is a slot number. A number out of range or a slot without a team is
// accepted quietly. Otherwise its team becomes the active one, even when there is no menu to show
// the notice.
int32_t FranchiseEvent_SlotNotice(PACKED_DATE, int32_t slot, void* menu)
{
    if (slot < 0 || slot >= FRANCHISE_SLOTS) return 1;
    TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
    if (team == nullptr) return 1;
    Franchise_SetActiveTeam(team);
    TeamNotice(FRANCHISE_TEXT_SLOT_NOTICE, team, Menu(menu));
    return 1;
}

int32_t FranchiseEvent_WorstTeamNews(PACKED_DATE, int32_t, void*)
{
    // The users' players lose the mark of their last season's workouts.
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
        if (TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot))
            for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
                p->flags = static_cast<uint16_t>(p->flags & ~0x20u);
    TEAM_RECORD* worst = nullptr;
    // The strict comparison keeps the first team found on equal wins, so a tie goes to the lower
    // league index.
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team != nullptr && (worst == nullptr || LastSeasonWins(team) < LastSeasonWins(worst))) worst = team;
    }
    if (worst == nullptr) return 1;
    PLAYER_RECORD* best = nullptr;
    // Starting below zero lets a player rated 0 be chosen; only a team without players leaves the
    // headline's player null.
    float top = -1.0f;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(worst); p != nullptr; p = RosterTeam_GetNextPlayer(worst, p)) {
        const float r = RosterPlayer_GetOverallRatingRawAdjusted(p, worst, 0);
        if (r > top) top = r, best = p;
    }
    News_PostHeadline36(worst, best, NEWS_SUBJECT_PLAIN);
    return 1;
}

int32_t FranchiseEvent_StopHere(PACKED_DATE date, int32_t, void*)
{
    // The day loop stops on this day: the event runs once the user goes on.
    RunThisDayAgain(date);
    // Unlike FranchiseEvent_FreeAgencyEnd, which also sets the date back, this handler returns 1:
    // it has nothing left to do when the day comes round again.
    Franchise_SetSimStopRequest(1);
    return 1;
}

// The monthly round, with the month number carried in the parameter. It notes the players' morale,
// sets the users' scouting trips, gives the monthly award and books the first of the next month
// with the number raised by one.
int32_t FranchiseEvent_Monthly(PACKED_DATE date, int32_t month, void*)
{
    const int32_t phase = GameMode_GetPhase();
    if (phase >= 1 && phase <= 10) return 1;  // the season's start begins the chain again
    if (!SingleSeason()) {
        for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t)
            if (TEAM_RECORD* team = GameMode_GetTeam(t))
                for (int32_t k = 0; k < Franchise_GetTeamPlayerCount(team); ++k) Morale_NoteLastMonth(team->players[k]);
    }
    // Trips start with the third event of the chain. The test for a user team also leaves free
    // slots alone.
    if (!SingleSeason() && month >= 3)
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
            if (TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot)) Scouting_SetTrips(team, slot);
    // Month 3 gives award month 0, the month just ended. For a chain begun in late October, event
    // 1 is the start, event 2 falls on November 1 and event 3 on December 1, so the first award
    // covers November.
    if (month >= 3 && phase == LEAGUE_PHASE_REGULAR_SEASON) Awards_PlayerOfTheMonth(date, month - 3);
    Add(CALENDAR_EVENT_MONTHLY, FirstOfNextMonth(date), month + 1);
    return 1;
}

// ---- The playoffs and the season label ----

void Franchise_PlayoffNotices(MENU_CONTROLLER* menu)
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || !GameMode_IsUserTeam(team)) continue;
        const bool made = Bracket_IsTeamQualified(team) != 0;
        TeamNotice(made ? FRANCHISE_TEXT_MADE_PLAYOFFS : FRANCHISE_TEXT_MISSED_PLAYOFFS, team, menu);
        if (made) Franchise_AddSlotPlayoffs(team);
    }
}

// Moves the league from the regular season to the playoffs. The phase is set last, after the
// history, the closing of the season and the notices.
int32_t Franchise_PlayoffsBegin(MENU_CONTROLLER* menu)
{
    // The history keeps the regular season before its records are cleared for the playoffs.
    TeamHistory_RecordAllSeasons();
    Season_EndRegularSeason();
    Franchise_PlayoffNotices(menu);
    GameMode_SetPhase(LEAGUE_PHASE_PLAYOFFS);
    return 0;
}

// Writes the two years of the season as numbers from 0 to 99: season number 0 gives 8 and 9, and
// number 91 gives 99 and 0. The text is made in the caller's handle, which the caller releases.
TEXT_HANDLE* Franchise_SeasonLabel(TEXT_HANDLE* out)
{
    const int32_t n = GameMode_GetSeasonNumber();
    const int32_t first = (n + 8) % 100, second = (n + 9) % 100;
    const TEXT_HANDLE format(FRANCHISE_TEXT_SEASON_LABEL | 1u);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&first), TextArg(&second)}};
    TextHandle_MakeFormatted(out, &format, args);
    return out;
}

namespace {

enum : int32_t { ALL_STAR_STEP_DAYS = 6, ALL_STAR_STARTERS = 5, ALL_STAR_POSITIONS = 5 };

// The squad's best by the all-star score among its places from `from` on (any position when
// `position` is -1); the first of equal scores.
PLAYER_RECORD* BestAllStar(const TEAM_RECORD* squad, int32_t from, int32_t position)
{
    PLAYER_RECORD* best = nullptr;
    int32_t bestScore = 0;
    // Bounded by both the player count and the size of the array, so a count larger than the slots
    // cannot lead past the end.
    for (int32_t i = from; i < squad->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i) {
        PLAYER_RECORD* p = squad->players[i];
        if (p == nullptr || (position >= 0 && p->position != position)) continue;
        const int32_t score = RosterPlayer_GetAllStarScore(p);
        // The null test lets the first candidate in whatever his score is, even 0 or less; after
        // that only a strictly higher score replaces him.
        if (best == nullptr || score > bestScore) best = p, bestScore = score;
    }
    return best;
}

bool IsOnSquad(const TEAM_RECORD* squad, const PLAYER_RECORD* p)
{
    for (int32_t i = 0; i < squad->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        if (squad->players[i] == p) return true;
    return false;
}

}  // namespace

// The all-star news in three steps, chosen by the event's parameter: the starters, the best
// reserve of each squad six days later, and the best players left out one day after that. Steps 1
// and 2 book the next step; step 3 books none, which ends the chain. If either squad is missing
// nothing happens.
int32_t FranchiseEvent_AllStar(PACKED_DATE date, int32_t step, void*)
{
    TEAM_RECORD* squads[2] = {GameMode_GetTeam(SEASON_ALL_STAR_FIRST), GameMode_GetTeam(SEASON_ALL_STAR_FIRST + 1)};
    if (squads[0] == nullptr || squads[1] == nullptr) return 1;
    PLAYER_RECORD* named[2] = {};
    if (step == 1) {
        // The first squad plays for the second conference, as the all-star game sets them up.
        AllStar_SetupTeam(squads[0], 1, 0);
        AllStar_SetupTeam(squads[1], 0, 0);
        for (int32_t k = 0; k < 2; ++k) {
            int32_t bestScore = 0;
            // Finds the best player of each position and keeps the highest scorer among them, so
            // the headline names one starter per squad. A position with no player is skipped.
            for (int32_t position = 0; position < ALL_STAR_POSITIONS; ++position) {
                PLAYER_RECORD* starter = BestAllStar(squads[k], 0, position);
                if (starter == nullptr) continue;
                const int32_t score = RosterPlayer_GetAllStarScore(starter);
                if (named[k] == nullptr || score > bestScore) named[k] = starter, bestScore = score;
            }
        }
        News_PostHeadline28(named[0], named[1], squads[0], squads[1], NEWS_SUBJECT_PLAIN);
        Franchise_GetState()->allStar = 1;
        Calendar_AddEvent(CALENDAR_EVENT_ALL_STAR, 2, Date_AddDays(date, ALL_STAR_STEP_DAYS), 0);
    } else if (step == 2) {
        // Searches from place 5 with any position allowed, which relies on the squad setup putting
        // the five starters in places 0 to 4.
        for (int32_t k = 0; k < 2; ++k) named[k] = BestAllStar(squads[k], ALL_STAR_STARTERS, -1);
        News_PostHeadline28(named[0], named[1], squads[0], squads[1], NEWS_SUBJECT_ALL_STAR_RESERVES);
        Calendar_AddEvent(CALENDAR_EVENT_ALL_STAR, 3, Date_AddDays(date, 1), 0);
    } else if (step == 3) {
        // Each conference's best by the score who made neither squad.
        TEAM_RECORD* teams[2] = {};
        int32_t best[2] = {};
        // Only the league's own teams are searched, as the squads sit from SEASON_ALL_STAR_FIRST
        // on. Here the arrays are indexed by conference, not by squad as in the first two steps,
        // and the player's own team is kept for the headline.
        for (int32_t t = 0; t < SEASON_ALL_STAR_FIRST; ++t) {
            TEAM_RECORD* team = GameMode_GetTeam(t);
            // A conference is its teams' group class (0 or 1); the all-star group's class is 2.
            const int32_t conference = team != nullptr ? GameMode_GetTeamGroupClass(team) : -1;
            if (conference < 0 || conference > 1) continue;
            for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i) {
                PLAYER_RECORD* p = team->players[i];
                if (p == nullptr || IsOnSquad(squads[0], p) || IsOnSquad(squads[1], p)) continue;
                const int32_t score = RosterPlayer_GetAllStarScore(p);
                if (named[conference] == nullptr || score > best[conference])
                    named[conference] = p, best[conference] = score, teams[conference] = team;
            }
        }
        News_PostHeadline28(named[0], named[1], teams[0], teams[1], NEWS_SUBJECT_ALL_STAR_SNUBS);
    }
    return 1;
}
