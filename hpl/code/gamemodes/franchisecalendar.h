// The franchise season as dated calendar events: the builder of a season's events and the
// handlers that move the franchise from the season's start through its end, the offseason and
// into the next season; the trade events (the weekly market update, the offers to users every
// two days, the trade requests' daily step and the trade deadline with its two notices).
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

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
};

// The trade events of a season whose first game is on `firstGame`: the weekly update at the end
// of that week's Saturday, the offer and request steps the day after, and the deadline the first
// Thursday on or after the first game plus 16 weeks at 15:00 (its date kept in the franchise
// state) with its notices 14 and 2 days before.
void FranchiseCalendar_AddTradeEvents(PACKED_DATE firstGame);
// The handlers of those ids take their event types.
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
int32_t FranchiseEvent_ReSigningStart(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_ReSigningDay(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_ReSigningEnd(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_DraftStart(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_TrainingCamp(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_ChampionNews(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_FreeAgencyStart(PACKED_DATE date, int32_t parameter, void* menu);
int32_t FranchiseEvent_FreeAgencyEnd(PACKED_DATE date, int32_t parameter, void* menu);
