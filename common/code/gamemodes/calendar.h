// The league calendar: up to 1,024 dated events kept in date order (equal dates in the order they
// were added), processed one at a time through a handler per event type.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

enum : uint32_t {
    CALENDAR_CAPACITY = 1024,
    CALENDAR_EVENT_TYPES = 73,
    CALENDAR_SAVE_SIZE = 20484,
    CALENDAR_EVENT_MARKER = 0,
    CALENDAR_EVENT_INJURY_STEP = 12,
    CALENDAR_EVENT_STATUS_CHECK = 24,
};

struct CALENDAR_EVENT {
    PACKED_DATE date;
    int32_t type;
    int32_t parameter;
    int32_t done;
    int32_t keep;
};
static_assert(sizeof(CALENDAR_EVENT) == 20);

// (event date, parameter, the caller's argument) -> non-zero when the event is done.
typedef int32_t (*CALENDAR_HANDLER)(PACKED_DATE date, int32_t parameter, void* argument);

void Calendar_Clear();
int32_t Calendar_AddEvent(int32_t type, int32_t parameter, PACKED_DATE date, int32_t keep);
int32_t Calendar_ProcessDay(PACKED_DATE date, void* argument);
PACKED_DATE Calendar_GetNextEventDate();
int32_t Calendar_RemoveEventOnDay(int32_t type, PACKED_DATE date);
CALENDAR_EVENT* Calendar_FindEventOnDay(PACKED_DATE date, int32_t type);
int32_t Calendar_HasEventTypeOnDay(PACKED_DATE date, int32_t type);
PACKED_DATE Calendar_FindEventDate(int32_t type, int32_t n);
CALENDAR_EVENT* Calendar_FindEvent(int32_t type, int32_t n);
int32_t Calendar_CountEvents(int32_t type);
int32_t Calendar_GetCount();
CALENDAR_EVENT* Calendar_GetEvent(int32_t index);
CALENDAR_HANDLER Calendar_GetHandler(int32_t type);
// A handler that takes the place of the table's for one event type (null gives the table's back);
// the league modes that own an event type fill it in when they start.
void Calendar_SetHandler(int32_t type, CALENDAR_HANDLER handler);

int32_t Calendar_GetSaveSize();
void Calendar_Save(void* buffer);
// Checks the count and every stored event's type first; a bad block gives 0 and changes nothing.
int32_t Calendar_Load(const void* buffer);
const char* Calendar_GetLoadError();
