/*
 * Sends scouts to prospects and runs pre-draft workouts for the user slots, keeping the data in
 * the franchise state and the timing in the calendar. A sent scout is a prospect index and a
 * return date; a daily event turns due trips into points and an inbox report, then frees the
 * scout. Workouts are stored by slot and weekday, while a calendar event on the date carries one
 * bit per slot taking part. Scheduling and cancelling act for the active team, so it has to be set
 * first.
 */
#include "hpl/code/gamemodes/scouting.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scoutreport.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/menus/predraftworkouts.h"
#include "hpl/code/menus/workoutscreens.h"

namespace {

enum : int32_t {
    PHASE_REGULAR_SEASON = 12,
    PHASE_PLAYOFFS = 13,
    PHASE_PRESEASON = 11,
    CATEGORY_OVERALL = 0,
    CATEGORY_POTENTIAL = 1,
    GRADE_MODE_PREVIOUS = 1,
    GRADE_MODE_NOW = 2,
    PICK_TEAMS = 30,
    SETTING_SCOUT_TRIPS = 2,
};

constexpr int32_t kPointsBySkill[5] = {100, 110, 120, 130, 150};
// Indexed by kind minus one, because kind 0 means a day without a workout. Workout_Schedule counts
// planned workouts without comparing them with these numbers, so a caller that wants the limit
// kept has to ask Workout_GetLimit first.
constexpr int32_t kWorkoutLimits[WORKOUT_KINDS] = {7, 7, 2, 2, 1};

FRANCHISE_STATE* S() { return Franchise_GetState(); }

int32_t ActiveSlot() { return Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam()); }

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < FRANCHISE_SLOTS; }

// Trips store the place in the list, so the entry is searched by address. Null, or a pointer that
// isn't one of the list's own entries, gives -1, which in a trip is also the mark of an idle
// scout.
int32_t EntryIndex(const PROSPECT_ENTRY* entry)
{
    for (int32_t i = 0; entry != nullptr && i < PROSPECT_COUNT; ++i)
        if (ProspectList_GetEntry(i) == entry) return i;
    return -1;
}

bool StillProspect(const PROSPECT_ENTRY* e) { return e != nullptr && e->player != nullptr && e->draftedBy < 0; }

// The second argument points at the local position, so the array is good only during the
// Inbox_Post call. The entry must have a player; ScoutTrip_Report checks that first.
void PostReport(int32_t type, const PROSPECT_ENTRY* entry, const TEAM_RECORD* team)
{
    const int32_t position = entry->player->position;
    const INBOX_ARG_ENTRY args[] = {{entry->player, Inbox_AddPlayerArg}, {&position, Inbox_AddPositionArg}};
    Inbox_Post(type, team, args, 2);
}

// The tier of prospects the slot's pick aims at: -1 without a pick this year.
int32_t TargetTier(int32_t slot)
{
    const TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
    const int32_t t = team != nullptr ? GameMode_GetTeamIndex(team) : -1;
    if (t < 0) return -1;
    int32_t round = 0, place = 0;
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t p = 0; p < PICK_TEAMS; ++p)
            if (S()->pickOwnership[0][r][p][0] == t && (round == 0 || r == 1)) {
                round = r + 1;
                place = p;
                break;
            }
    if (round == 0) return -1;
    // A second-round pick gives tier 3 wherever it falls; a first-round pick is split by its
    // zero-based place: 0 to 4 gives tier 0, 5 to 14 tier 1, 15 to 29 tier 2.
    if (round == 2) return 3;
    // The draft order runs from the worst team up: the place is the standing from the bottom.
    return place <= 4 ? 0 : place <= 14 ? 1 : 2;
}

int32_t CountProspects()
{
    int32_t n = 0;
    for (int32_t i = 0; i < PROSPECT_COUNT; ++i) n += StillProspect(ProspectList_GetEntry(i)) ? 1 : 0;
    return n;
}

void AddWorkoutPoints(int32_t slot, int32_t day)
{
    const TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
    WORKOUT_PLAN& plan = S()->workoutPlans[slot];
    for (PLAYER_RECORD* p : plan.invited[day]) {
        PROSPECT_ENTRY* e = ProspectList_GetEntry(ProspectList_FindIndex(p));
        if (StillProspect(e)) ProspectList_AddPoints(e, team, WORKOUT_POINTS);
    }
}

}  // namespace

// ---- Scouting trips ----

int32_t ScoutTrip_PointsForSkill(int32_t skill) { return skill >= 0 && skill < 5 ? kPointsBySkill[skill] : 0; }

// Keeps a missing scout (-1) apart from a poor one (0). The clamp keeps the answer within
// kPointsBySkill: a stored skill of 6 becomes 4 and earns 150 points.
int32_t ScoutTrip_GetScoutSkill(int32_t scout, const TEAM_RECORD* team)
{
    const STAFF_RECORD* m = team != nullptr ? RosterTeam_FindStaff(team, SCOUT_ROLE, scout) : nullptr;
    if (m == nullptr) return -1;
    const int32_t skill = Staff_GetSkill(m, 0);
    return skill < 0 ? 0 : skill > 4 ? 4 : skill;
}

int32_t ScoutTrip_IsScoutFree(int32_t scout)
{
    const int32_t slot = ActiveSlot();
    if (!ValidSlot(slot) || scout < 0 || scout >= SCOUTS_PER_TEAM) return 0;
    return ScoutTrip_GetScoutSkill(scout, Franchise_GetActiveTeam()) >= 0 && S()->scoutTrips[slot][scout].prospect == -1 ? 1 : 0;
}

// Outside the regular season and playoffs, or without a valid slot or entry, the refusal is
// silent; the two cases below show a message. Whether a particular scout is idle is left to
// ScoutTrip_IsScoutFree.
int32_t ScoutTrip_CanSend(const PROSPECT_ENTRY* entry, MENU_CONTROLLER* menu)
{
    const int32_t slot = ActiveSlot();
    const int32_t phase = GameMode_GetPhase();
    if (!ValidSlot(slot) || entry == nullptr || (phase != PHASE_REGULAR_SEASON && phase != PHASE_PLAYOFFS)) return 0;
    if (entry->reports[slot] >= SCOUT_REPORTS_MAX) {
        Franchise_ShowInfo(SCOUT_TEXT_ENOUGH_REPORTS, menu);
        return 0;
    }
    const int32_t index = EntryIndex(entry);
    for (const FRANCHISE_SCOUT_TRIP& trip : S()->scoutTrips[slot])
        if (trip.prospect == index) {
            Franchise_ShowInfo(SCOUT_TEXT_ALREADY_TRAVELLING, menu);
            return 0;
        }
    return 1;
}

// Doesn't ask whether the scout is busy or the prospect has enough reports: a trip under way would
// be overwritten, so callers check first. The scout is due 7 days after the current date; 0 means
// nothing was sent.
PACKED_DATE ScoutTrip_Send(const PROSPECT_ENTRY* entry, int32_t scout, int32_t slot)
{
    const int32_t index = EntryIndex(entry);
    if (!ValidSlot(slot) || scout < 0 || scout >= SCOUTS_PER_TEAM || index < 0) return 0;
    const PACKED_DATE back = Date_AddDays(GameMode_GetCurrentDate(), SCOUT_TRIP_DAYS);
    S()->scoutTrips[slot][scout] = FRANCHISE_SCOUT_TRIP{index, back};
    return back;
}

PACKED_DATE ScoutTrip_SendForActiveTeam(const PROSPECT_ENTRY* entry, int32_t scout)
{
    return ScoutTrip_Send(entry, scout, ActiveSlot());
}

// The number of reports chooses the subject of the message. It must already include the trip that
// has just ended, because 0 falls to the default and posts nothing.
void ScoutTrip_Report(const PROSPECT_ENTRY* entry, const TEAM_RECORD* team)
{
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    if (entry == nullptr || entry->player == nullptr || !ValidSlot(slot)) return;
    int32_t type = -1;
    switch (entry->reports[slot]) {
    case 1: {
        // With one report Scout_GetGrade answers in coarse steps (1, 4, 7, 10, 13), so 10 and 13
        // give type 22, 7 gives 23, and 1 and 4 give 24.
        const int32_t g = Scout_GetGrade(entry, CATEGORY_OVERALL, team, GRADE_MODE_NOW);
        type = g > 9 ? 22 : g >= 7 ? 23 : 24;
        break;
    }
    case 2: {
        const int32_t g = Scout_GetGrade(entry, CATEGORY_POTENTIAL, team, GRADE_MODE_NOW);
        type = g > 11 ? 25 : g >= 9 ? 26 : g >= 6 ? 27 : 28;
        break;
    }
    case 3: {
        // Both grades are on the fine scale, since the previous mode still counts two reports
        // here; a difference comes from the projection and not from a change of scale.
        const int32_t now = Scout_GetGrade(entry, CATEGORY_OVERALL, team, GRADE_MODE_NOW);
        const int32_t before = Scout_GetGrade(entry, CATEGORY_OVERALL, team, GRADE_MODE_PREVIOUS);
        type = now > before ? 29 : now == before ? 30 : 31;
        break;
    }
    case 4: {
        const float h = Scout_ProspectValue(entry, team, 0.3f, 2) - Scout_ProspectValue(entry, nullptr, 0.3f, 0);
        // The value is 0..1 while the thresholds are in rating points.
        const float points = h * 100.0f;
        type = points >= 7.5f ? 32 : points >= 2.5f ? 33 : points >= -2.5f ? 34 : points >= -7.5f ? 35 : 36;
        break;
    }
    default: return;
    }
    PostReport(type, entry, team);
}

int32_t ScoutTrip_ReturnEvent(PACKED_DATE date, int32_t, void*)
{
    // Returning before the event is booked again ends the daily chain, so it has to be started
    // anew once the list is ready.
    if (!ProspectList_IsReady()) return 1;
    Calendar_AddEvent(CALENDAR_EVENT_SCOUT_RETURN, 0, Date_NextDay(date), 0);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        const TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        for (int32_t scout = 0; scout < SCOUTS_PER_TEAM; ++scout) {
            FRANCHISE_SCOUT_TRIP& trip = S()->scoutTrips[slot][scout];
            // Due means on or after the return date: for a return on the 10th the difference is -1
            // on the 9th and 0 on the 10th. A trip missed on its day is still collected later.
            if (trip.prospect < 0 || trip.returnDate == 0 || Date_DaysBetween(trip.returnDate, date) < 0) continue;
            PROSPECT_ENTRY* entry = ProspectList_GetEntry(trip.prospect);
            // A scout who left the team meanwhile brings nothing back.
            const int32_t skill = ScoutTrip_GetScoutSkill(scout, team);
            if (skill >= 0 && StillProspect(entry)) {
                // The points go in before the report, which reads the entry's count and grades as
                // they stand after the trip.
                ProspectList_AddPoints(entry, team, ScoutTrip_PointsForSkill(skill));
                ScoutTrip_Report(entry, team);
            }
            // Cleared even when nothing was brought back; ScoutTrip_IsScoutFree treats the scout
            // as away until the prospect is -1 again.
            trip = FRANCHISE_SCOUT_TRIP{-1, 0};
        }
    }
    return 1;
}

void ScoutTrip_ComputerPlan(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    const int32_t tier = TargetTier(slot);
    if (tier < 0) return;
    const TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
    const int32_t n = CountProspects();
    int32_t walk = 0;
    for (int32_t scout = 0; scout < SCOUTS_PER_TEAM; ++scout) {
        if (ScoutTrip_GetScoutSkill(scout, team) < 0 || S()->scoutTrips[slot][scout].prospect != -1) continue;
        int32_t order[PROSPECT_COUNT];
        for (int32_t k = 0; k < PROSPECT_COUNT; ++k) order[k] = k;
        for (int32_t k = 0; k < PROSPECT_COUNT; ++k) {
            const int32_t r = static_cast<int32_t>(Franchise_Random64() % PROSPECT_COUNT);
            const int32_t t = order[k];
            order[k] = order[r];
            order[r] = t;
        }
        for (; walk < n; ++walk) {
            const PROSPECT_ENTRY* e = ProspectList_GetEntry(order[walk]);
            if (!StillProspect(e) || e->reports[slot] >= SCOUT_REPORTS_MAX) continue;
            // Tiers 0 and 1 count as one group: a slot aiming at 0 also accepts 1 and the reverse,
            // while tiers 2 and 3 need an exact match.
            if (e->tier != tier && !(e->tier < 2 && tier < 2)) continue;
            ScoutTrip_Send(e, scout, slot);
            ++walk;
            break;
        }
    }
}

int32_t ScoutTrip_ComputerEvent(PACKED_DATE date, int32_t parameter, void*)
{
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
        if (Franchise_GetUserSlotTeam(slot) != nullptr && Franchise_GetSetting(SETTING_SCOUT_TRIPS, slot) != 0)
            ScoutTrip_ComputerPlan(slot);
    // The event renews itself only in these two phases. Once it runs in another, the chain ends
    // and has to be started again from elsewhere.
    const int32_t phase = GameMode_GetPhase();
    if (phase == PHASE_PRESEASON || phase == PHASE_REGULAR_SEASON)
        Calendar_AddEvent(CALENDAR_EVENT_COMPUTER_SCOUTING, parameter, Date_NextDay(date), 0);
    return 1;
}

// ---- Workouts ----

WORKOUT_PLAN* Workout_GetPlan(int32_t slot) { return ValidSlot(slot) ? &S()->workoutPlans[slot] : nullptr; }

int32_t Workout_GetLimit(int32_t kind) { return kind >= 1 && kind <= WORKOUT_KINDS ? kWorkoutLimits[kind - 1] : 0; }

void Workout_Schedule(PACKED_DATE date, PLAYER_RECORD* const invited[WORKOUT_INVITES], int32_t kind)
{
    const int32_t slot = ActiveSlot();
    const int32_t day = Date_GetWeekday(date);
    if (!ValidSlot(slot) || day < 0 || day >= WORKOUT_DAYS || kind < 1 || kind > WORKOUT_KINDS) return;
    WORKOUT_PLAN& plan = S()->workoutPlans[slot];
    // The cancel takes back the old invitees' workout counts and the planned count, which would
    // otherwise stay too high. It also clears the slot's event bit, which is set again below.
    if (plan.kind[day] != 0) Workout_Cancel(date);
    for (int32_t i = 0; i < WORKOUT_INVITES; ++i) {
        plan.invited[day][i] = invited != nullptr ? invited[i] : nullptr;
        PROSPECT_ENTRY* e = ProspectList_GetEntry(ProspectList_FindIndex(plan.invited[day][i]));
        if (StillProspect(e)) ++e->workouts[slot];
    }
    plan.kind[day] = kind;
    ++plan.planned[kind - 1];
    CALENDAR_EVENT* event = nullptr;
    // Slots share one event per date. The loop leaves event null when no date matches, and only
    // then is a new one added; slots 0 and 2 on the same day give the parameter 1 | 4 = 5.
    for (int32_t n = 0; (event = Calendar_FindEvent(CALENDAR_EVENT_WORKOUT, n)) != nullptr; ++n)
        if (Date_DaysBetween(event->date, date) == 0) break;
    if (event == nullptr) {
        Calendar_AddEvent(CALENDAR_EVENT_WORKOUT, 1 << slot, date, 0);
    } else {
        event->parameter |= 1 << slot;
    }
}

void Workout_Cancel(PACKED_DATE date)
{
    const int32_t slot = ActiveSlot();
    const int32_t day = Date_GetWeekday(date);
    if (!ValidSlot(slot) || day < 0 || day >= WORKOUT_DAYS) return;
    for (int32_t n = 0; CALENDAR_EVENT* event = Calendar_FindEvent(CALENDAR_EVENT_WORKOUT, n); ++n) {
        if (Date_DaysBetween(event->date, date) != 0) continue;
        event->parameter &= ~(1 << slot);
        // The low byte holds the slots still waiting; done bits, from 16 up, don't keep the event
        // alive. The break follows at once, so the loop doesn't go on after a removal.
        if ((event->parameter & 0xFF) == 0) Calendar_RemoveEventOnDay(CALENDAR_EVENT_WORKOUT, event->date);
        break;
    }
    WORKOUT_PLAN& plan = S()->workoutPlans[slot];
    if (plan.kind[day] == 0) return;
    for (PLAYER_RECORD*& p : plan.invited[day]) {
        PROSPECT_ENTRY* e = ProspectList_GetEntry(ProspectList_FindIndex(p));
        if (e != nullptr && e->workouts[slot] > 0) --e->workouts[slot];
        p = nullptr;
    }
    // Must come before kind is reset: the index is kind minus one, which would be -1 for a cleared
    // day.
    if (plan.planned[plan.kind[day] - 1] > 0) --plan.planned[plan.kind[day] - 1];
    plan.kind[day] = 0;
}

// Serves one slot per call, the lowest bit set in the mask. The standing order for all slots is
// looked at first, then the slot's own setting, then the popup.
int32_t Workout_Event(PACKED_DATE date, int32_t mask, void* context)
{
    MENU_CONTROLLER* menu = static_cast<MENU_CONTROLLER*>(context);
    int32_t slot = -1;
    for (int32_t s = 0; s < FRANCHISE_SLOTS && slot < 0; ++s)
        if ((mask & (1 << s)) != 0) slot = s;
    if (slot < 0) return 1;
    int32_t answer;
    if (S()->autoWorkout != 0) {
        answer = WORKOUT_ANSWER_COMPUTER_ALL;
    } else if (Franchise_GetSetting(FRANCHISE_SETTING_SCOUTING, slot) != 0) {
        answer = WORKOUT_ANSWER_COMPUTER;
    } else if (menu != nullptr) {
        const POPUP_OPTION options[] = {{TEXT_HANDLE(WORKOUT_TEXT_ATTEND | 1u), WORKOUT_ANSWER_ATTEND},
                                        {TEXT_HANDLE(WORKOUT_TEXT_COMPUTER | 1u), WORKOUT_ANSWER_COMPUTER},
                                        {TEXT_HANDLE(WORKOUT_TEXT_COMPUTER_ALL | 1u), WORKOUT_ANSWER_COMPUTER_ALL},
                                        {TEXT_HANDLE(WORKOUT_TEXT_SKIP | 1u), WORKOUT_ANSWER_NONE},
                                        {TEXT_HANDLE(), 0}};
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        answer = Popup_Show(&popup, TEXT_HANDLE(WORKOUT_TEXT_ATTEND | 1u), options, nullptr, menu, 0, Menu_GetPad(menu), nullptr, 0, 0);
        Popup_Release(&popup);
    } else {
        // Nobody to ask: the computer attends.
        answer = WORKOUT_ANSWER_COMPUTER;
    }
    // The slot's bit moves to the done half of the event's word.
    const int32_t rest = (mask & ~(1 << slot)) | (1 << (slot + 16));
    // Stored before the answer is acted on, so a later call with this word goes on to the next
    // slot. With mask 5, slot 0 is served and the word becomes 4 | 65536 = 65540.
    for (int32_t n = 0; CALENDAR_EVENT* event = Calendar_FindEvent(CALENDAR_EVENT_WORKOUT, n); ++n)
        if (Date_DaysBetween(event->date, date) == 0) event->parameter = rest;
    const int32_t day = Date_GetWeekday(date);
    switch (answer) {
    case WORKOUT_ANSWER_ATTEND:
        Franchise_SetSimStopRequest(1);
        // The user attends: the workout is played with his team as the active one.
        if (menu != nullptr) {
            Franchise_SetActiveTeam(Franchise_GetUserSlotTeam(slot));
            Menu_Push(menu, &FranchiseMenu_DoPredraftWorkout);
        }
        return 0;
    case WORKOUT_ANSWER_COMPUTER_ALL:
        // Remembers the choice for later workouts, then falls through so that this one is credited
        // too.
        Workout_SetAutoAll();
        [[fallthrough]];
    case WORKOUT_ANSWER_COMPUTER:
        if (day >= 0 && day < WORKOUT_DAYS) AddWorkoutPoints(slot, day);
        return 1;
    default: return 0;
    }
}

void Workout_ComputerPlan(int32_t slot)
{
    if (!ValidSlot(slot) || TargetTier(slot) < 0) return;
    const PACKED_DATE draft = Calendar_FindEventDate(CALENDAR_EVENT_DRAFT_START, 0);
    PACKED_DATE day = draft != 0 ? draft : GameMode_GetCurrentDate();
    // Seven days in a row meet each weekday once. Past days and weekdays that already have a plan
    // are left alone, and the first day that can't be filled ends the planning.
    for (int32_t n = 0; n < WORKOUT_DAYS; ++n, day = Date_NextDay(day)) {
        if (Date_DaysBetween(GameMode_GetCurrentDate(), day) < 0) continue;
        const int32_t weekday = Date_GetWeekday(day);
        if (weekday < 0 || weekday >= WORKOUT_DAYS || S()->workoutPlans[slot].kind[weekday] != 0) continue;
        if (!Workouts_ScheduleAuto(slot, day, TargetTier(slot))) return;
    }
}

// One flag serves all slots and holds until Workout_ClearAutoAll; while it is set, Workout_Event
// shows no popup.
void Workout_SetAutoAll() { S()->autoWorkout = 1; }
void Workout_ClearAutoAll() { S()->autoWorkout = 0; }
int32_t Workout_IsAutoAll() { return S()->autoWorkout; }
