// The franchise calendar's trade events: the weekly market update, the offers to users every two
// days, the trade requests' daily step and the trade deadline with its two notices, and the
// handlers those event ids run in the season's day loop.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

enum : int32_t {
    CALENDAR_EVENT_DEADLINE_WARNING = 4,
    CALENDAR_EVENT_DEADLINE_NEAR = 5,
    CALENDAR_EVENT_TRADE_DEADLINE = 6,
    CALENDAR_EVENT_WEEKLY = 55,
    TRADE_DEADLINE_WEEKS = 16,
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
