// The franchise season as dated calendar events: the builder of a season's events and the
// handlers that move the franchise from the season's start through its end, the offseason and
// into the next season; the trade events (the weekly market update, the offers to users every
// two days, the trade requests' daily step and the trade deadline with its two notices).
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct MENU_CONTROLLER;
struct PLAYER_RECORD;

enum : int32_t {
    CALENDAR_EVENT_DEADLINE_WARNING = 4,
    CALENDAR_EVENT_DEADLINE_NEAR = 5,
    CALENDAR_EVENT_TRADE_DEADLINE = 6,
    CALENDAR_EVENT_WEEKLY = 55,
    TRADE_DEADLINE_WEEKS = 16,
    CALENDAR_EVENT_REGULAR_SEASON_END = 7,
    CALENDAR_EVENT_SEASON_OVER = 8,
    CALENDAR_EVENT_RESIGNING_START = 38,
    CALENDAR_EVENT_RESIGNING_DAY = 39,
    CALENDAR_EVENT_RESIGNING_END = 40,
    CALENDAR_EVENT_DRAFT_START = 42,
    CALENDAR_EVENT_TRAINING_CAMP = 49,
    CALENDAR_EVENT_FREE_AGENCY_START = 51,
    CALENDAR_EVENT_FREE_AGENCY_END = 52,
    CALENDAR_EVENT_SEASON_SCREENS = 2,
    CALENDAR_EVENT_NEW_YEAR = 3,
    CALENDAR_EVENT_PROSPECT_MONTH = 14,
    CALENDAR_EVENT_SLOT_NOTICE = 16,
    CALENDAR_EVENT_FIRST_SUNDAY = 19,
    CALENDAR_EVENT_DRAFT_DAY_MARK = 27,
    CALENDAR_EVENT_ALL_STAR = 29,
    CALENDAR_EVENT_WORST_TEAM_NEWS = 53,
    CALENDAR_EVENT_STOP_HERE = 54,
    CALENDAR_EVENT_MONTHLY = 56,
};

// The events of a season that run from its first game day on: the weekly update at the end of
// that week's Saturday, computer scouting, season fatigue and the injury step; unless only one
// season is played also the goal checks, job security, morale, scout returns and trade offers,
// the deadline (the first Thursday on or after the first game plus 16 weeks at 15:00, kept in the
// franchise state) with its notices 14 and 2 days before, and the first Sunday's marker.
void FranchiseCalendar_AddRunningEvents(PACKED_DATE firstGame);
// On the day before the first game: the monthly update (parameter 1), the power ranking, the
// news, the trade requests, the prospect month and chemistry, and the season-start screens
// unless only one season is played. The first game is the schedule's; without one, tomorrow.
void FranchiseCalendar_AddOpeningEvents();
// The handlers of the trade ids take their event types.
void FranchiseCalendar_RegisterTradeHandlers();
void FranchiseCalendar_UnregisterTradeHandlers();

int32_t FranchiseEvent_TradeOffer(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_Weekly(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_DeadlineWarning(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_DeadlineNear(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_TradeDeadline(PACKED_DATE date, int32_t parameter, void* menu);

// The team order shuffled, the schedule built from it, the box-score history cleared and the
// season's events added.
void FranchiseCalendar_Setup();
// The dated events of one season from its first and last scheduled games; the trade deadline.
void FranchiseCalendar_Build();

int32_t FranchiseEvent_SeasonStart(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_RegularSeasonEnd(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_SeasonOver(PACKED_DATE date, int32_t parameter, void* menu);
// The finals' result, the season over's first step: every player of the champion has the title
// flag of his season line set, a user's champion its slot's title and the users the notice.
void Franchise_FinalsResult(MENU_CONTROLLER* menu);
// The titles a player has won: his season lines that carry the title flag.
int32_t Franchise_CountPlayerTitles(const PLAYER_RECORD* player);
int32_t FranchiseEvent_ReSigningStart(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_ReSigningDay(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_ReSigningEnd(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_DraftStart(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_TrainingCamp(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_ChampionNews(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_FreeAgencyStart(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_FreeAgencyEnd(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_SeasonScreens(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_NewYear(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_ProspectMonth(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_SlotNotice(PACKED_DATE date, int32_t slot, void* menu);
int32_t FranchiseEvent_WorstTeamNews(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_StopHere(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_Monthly(PACKED_DATE date, int32_t month, void* menu);
// The all-star weekend by step: 1 the squads and their starters' headline, then 2 six days later
// the benches, then 3 a day later each conference's best who was left out.
int32_t FranchiseEvent_AllStar(PACKED_DATE date, int32_t step, void* menu);

// The playoffs begin (the season-awards screens call it): each user team is told whether it made
// them, and the phase is the playoffs'. 0.
struct MENU_CONTROLLER;
int32_t Franchise_PlayoffsBegin(MENU_CONTROLLER* menu);
// For each team a user runs, a notice whether it made the playoffs; a place counts in the job.
void Franchise_PlayoffNotices(MENU_CONTROLLER* menu);
// The season's label from the two-digit years of the season it spans.
struct TEXT_HANDLE;
TEXT_HANDLE* Franchise_SeasonLabel(TEXT_HANDLE* out);
