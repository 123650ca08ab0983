/*
 * Keeps a list of dated events in date order and runs them one at a time. Calendar_ProcessDay
 * finds the next open event at exactly the given date, calls the handler for its type, moves the
 * game's current date and then removes the event or marks it done. Handlers come from a fixed
 * table that Calendar_SetHandler can override, and they may change the list while they run. The
 * searches and the load check rely on the date order that Calendar_AddEvent keeps.
 */
#include "common/code/gamemodes/calendar.h"

#include <cstring>
#include <utility>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/seasonqueries.h"

namespace {

// Also the save block, copied byte for byte. Entries from 0 to count - 1 are in use and sorted by
// date; handler overrides are kept outside it and are not saved.
struct CALENDAR {
    int32_t count;
    CALENDAR_EVENT events[CALENDAR_CAPACITY];
};
static_assert(sizeof(CALENDAR) == CALENDAR_SAVE_SIZE);

CALENDAR g_calendar;
const char* g_loadError = "";

// Returning 1 reports the event as finished, so Calendar_ProcessDay uses it up without further
// work.
int32_t Marker(PACKED_DATE, int32_t, void*) { return 1; }

// The daily injury step adds tomorrow's step itself.
constexpr CALENDAR_HANDLER InjuryStep = SeasonQuery_InjuryDailyEvent;

// The franchise's events (the player-status check among them) are the franchise's own: it fills
// their handlers in while it runs. Without it such an event is done as it comes up.
constexpr CALENDAR_HANDLER F = Marker;
constexpr CALENDAR_HANDLER StatusCheck = Marker;
constexpr CALENDAR_HANDLER A = Marker;
constexpr CALENDAR_HANDLER B = Marker;

// One row a type; empty rows only move the current date.
constexpr CALENDAR_HANDLER kHandlers[CALENDAR_EVENT_TYPES] = {
    Marker, F, F, F, F, F, F, F, F, F, F, F, InjuryStep,   // 0-12
    F, F, F, F, F, F, F, F, F, F, F, StatusCheck,          // 13-24
    F, F, nullptr, F, F, F, F, F, F,                       // 25-33
    nullptr, nullptr, nullptr, nullptr, F, F, F,           // 34-40
    nullptr, F, F, nullptr, nullptr, nullptr, nullptr,     // 41-47
    nullptr, F, F, F, F, F, F, F, F,                       // 48-56
    A, A, A, A, A, A, A, A,                                // 57-64
    B, B, B, B, B, B, B, B,                                // 65-72
};
static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) == CALENDAR_EVENT_TYPES);

// Handlers filled in over the table's (null: the table's).
CALENDAR_HANDLER g_handlers[CALENDAR_EVENT_TYPES];

PACKED_DATE DayStart(PACKED_DATE date)
{
    return Date_Make(Date_GetYear(date), Date_GetMonth(date), static_cast<int32_t>(Date_GetDay(date)), 0, 0);
}

void RemoveAt(int32_t i)
{
    // The ranges overlap, which memmove allows. Later events move down one place, so indices and
    // pointers to them no longer fit after this.
    std::memmove(&g_calendar.events[i], &g_calendar.events[i + 1],
                 static_cast<size_t>(g_calendar.count - i - 1) * sizeof(CALENDAR_EVENT));
    g_calendar.count -= 1;
    std::memset(&g_calendar.events[g_calendar.count], 0, sizeof(CALENDAR_EVENT));
}

int32_t FindOnDay(PACKED_DATE date, int32_t type)
{
    PACKED_DATE start = DayStart(date);
    // The day runs from its midnight up to, but not including, the next one, so an event is found
    // whatever its time. The early break depends on the sorting.
    PACKED_DATE end = Date_NextDay(start);
    for (int32_t i = 0; i < g_calendar.count; ++i) {
        const CALENDAR_EVENT& e = g_calendar.events[i];
        if (e.date >= end) break;
        if (e.date >= start && e.type == type) return i;
    }
    return -1;
}

}  // namespace

void Calendar_Clear()
{
    std::memset(&g_calendar, 0, sizeof g_calendar);
}

int32_t Calendar_AddEvent(int32_t type, int32_t parameter, PACKED_DATE date, int32_t keep)
{
    // A full calendar refuses the event with 0, and the caller has to check for it.
    if (g_calendar.count >= static_cast<int32_t>(CALENDAR_CAPACITY)) return 0;
    int32_t i = g_calendar.count;
    g_calendar.events[i] = CALENDAR_EVENT{date, type, parameter, 0, keep};
    // Moves the new event down from the end past later ones. The strict comparison stops at an
    // equal date, so events of the same date run in the order they were added.
    while (i > 0 && g_calendar.events[i].date < g_calendar.events[i - 1].date) {
        std::swap(g_calendar.events[i], g_calendar.events[i - 1]);
        --i;
    }
    g_calendar.count += 1;
    return 1;
}

// Handles at most one event a call. 1 means something was dealt with and the caller can ask again;
// 0 means nothing is left at this date or a handler is still waiting.
int32_t Calendar_ProcessDay(PACKED_DATE date, void* argument)
{
    for (int32_t i = 0; i < g_calendar.count; ++i) {
        CALENDAR_EVENT& e = g_calendar.events[i];
        if (e.date > date) return 0;
        // Only an exact match counts, time included. Earlier events are passed over, even those
        // not done.
        if (e.date < date || e.done != 0) continue;
        CALENDAR_HANDLER handler = Calendar_GetHandler(e.type);
        if (handler != nullptr) {
            // Copied before the call, because a handler that adds or removes events can leave e
            // referring to a different one.
            const PACKED_DATE at = e.date;
            const int32_t type = e.type;
            const int32_t done = handler(e.date, e.parameter, argument);
            // The handler may have added events: find this one again.
            i = -1;
            for (int32_t k = 0; k < g_calendar.count; ++k)
                if (g_calendar.events[k].date == at && g_calendar.events[k].type == type && g_calendar.events[k].done == 0) {
                    i = k;
                    break;
                }
            // The handler took its own event out, which counts as handled; the current date is not
            // set here.
            if (i < 0) return 1;
            // Not finished yet (a step that waits on the user): it stays for the next call.
            if (done == 0) return 0;
        }
        CALENDAR_EVENT& ev = g_calendar.events[i];
        // Reached only for a finished event or one without a handler, so a waiting step does not
        // move the date.
        GameMode_SetCurrentDate(ev.date);
        if (ev.keep != 0)
            ev.done = 1;
        else
            RemoveAt(i);
        return 1;
    }
    return 0;
}

PACKED_DATE Calendar_GetNextEventDate()
{
    // The list is sorted, so the first event not done is the earliest.
    for (int32_t i = 0; i < g_calendar.count; ++i)
        if (g_calendar.events[i].done == 0) return g_calendar.events[i].date;
    return 0;
}

int32_t Calendar_RemoveEventOnDay(int32_t type, PACKED_DATE date)
{
    int32_t i = FindOnDay(date, type);
    if (i < 0) return 0;
    RemoveAt(i);
    return 1;
}

CALENDAR_EVENT* Calendar_FindEventOnDay(PACKED_DATE date, int32_t type)
{
    int32_t i = FindOnDay(date, type);
    // The pointer goes into the array and holds only until events are added or removed.
    return i >= 0 ? &g_calendar.events[i] : nullptr;
}

int32_t Calendar_HasEventTypeOnDay(PACKED_DATE date, int32_t type) { return FindOnDay(date, type) >= 0 ? 1 : 0; }

CALENDAR_EVENT* Calendar_FindEvent(int32_t type, int32_t n)
{
    // n counts from 0 and drops only on a type match, because && skips the decrement otherwise; n
    // = 1 gives the second event. Kept events that are done count too.
    for (int32_t i = 0; i < g_calendar.count; ++i)
        if (g_calendar.events[i].type == type && n-- == 0) return &g_calendar.events[i];
    return nullptr;
}

PACKED_DATE Calendar_FindEventDate(int32_t type, int32_t n)
{
    const CALENDAR_EVENT* e = Calendar_FindEvent(type, n);
    return e != nullptr ? e->date : 0;
}

int32_t Calendar_CountEvents(int32_t type)
{
    int32_t n = 0;
    for (int32_t i = 0; i < g_calendar.count; ++i)
        if (g_calendar.events[i].type == type) ++n;
    return n;
}

int32_t Calendar_GetCount() { return g_calendar.count; }

CALENDAR_EVENT* Calendar_GetEvent(int32_t index)
{
    return index >= 0 && index < g_calendar.count ? &g_calendar.events[index] : nullptr;
}

CALENDAR_HANDLER Calendar_GetHandler(int32_t type)
{
    if (type < 0 || type >= static_cast<int32_t>(CALENDAR_EVENT_TYPES)) return nullptr;
    // An override wins over the table. A null result means an event that only moves the date, or a
    // type out of range.
    return g_handlers[type] != nullptr ? g_handlers[type] : kHandlers[type];
}

void Calendar_SetHandler(int32_t type, CALENDAR_HANDLER handler)
{
    // Passing null takes the override away and brings the table's handler back.
    if (type >= 0 && type < static_cast<int32_t>(CALENDAR_EVENT_TYPES)) g_handlers[type] = handler;
}

int32_t Calendar_GetSaveSize() { return CALENDAR_SAVE_SIZE; }

void Calendar_Save(void* buffer) { std::memcpy(buffer, &g_calendar, sizeof g_calendar); }

int32_t Calendar_Load(const void* buffer)
{
    CALENDAR loaded;
    std::memcpy(&loaded, buffer, sizeof loaded);
    // Must come first, as the loop below trusts the count as its bound.
    if (loaded.count < 0 || loaded.count > static_cast<int32_t>(CALENDAR_CAPACITY)) {
        g_loadError = "calendar count above 1,024";
        return 0;
    }
    for (int32_t i = 0; i < loaded.count; ++i) {
        const CALENDAR_EVENT& e = loaded.events[i];
        // The type is used as an index into the handler tables.
        if (e.type < 0 || e.type >= static_cast<int32_t>(CALENDAR_EVENT_TYPES)) {
            g_loadError = "calendar event type out of range";
            return 0;
        }
        // Equal dates are allowed, matching what Calendar_AddEvent produces.
        if (i > 0 && e.date < loaded.events[i - 1].date) {
            g_loadError = "calendar events out of date order";
            return 0;
        }
    }
    // Replaced only after all checks pass, so a refused block leaves the current calendar in
    // place.
    g_calendar = loaded;
    g_loadError = "";
    return 1;
}

const char* Calendar_GetLoadError() { return g_loadError; }
