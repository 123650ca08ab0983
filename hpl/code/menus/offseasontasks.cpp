/*
 * Runs the franchise offseason's task list: a window of rows scrolls over the offseason steps, and
 * the selected step shows its details. One static row and scroll pair holds the selection; keys,
 * wheel and pointer change it, and the layout callbacks read it back by adding the scroll to their
 * visible row. Whether a task is done, current or still to come is not stored here but worked out
 * by comparing its step's phase with the game's. Confirming goes through the step's handler, which
 * may move that phase on. The enter event clears the selection and the ready event walks it past
 * finished tasks.
 */
#include "hpl/code/menus/offseasontasks.h"

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/season.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/teamrec.h"
#include "gfx/material.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisepictures.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/predraftworkouts.h"
#include "hpl/code/menus/rewardcamps.h"
#include "hpl/code/menus/workoutscreens.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

// The two phases that run over a span of days, and the most days the title may count down from in
// each. The phase numbers are compared directly with GameMode_GetPhase, so they must stay in step
// with it.
enum : int32_t {
    PHASE_RESIGNING = 3,
    PHASE_FREE_AGENCY = 8,
    RESIGNING_DAYS = 8,
    FREE_AGENCY_DAYS = 23,
    LOGO_SLOT_TEAM = 32,
};

// The selected task is row + scroll. The moves keep row within the visible rows and scroll between
// 0 and OFFSEASON_TASKS - OFFSEASON_TASK_ROWS, so the window does not run past the list's end.
struct OFFSEASON_TASKS_STATE {
    int32_t row;
    int32_t scroll;
};
OFFSEASON_TASKS_STATE g_tasks;

const OFFSEASON_STEP* StepOf(int32_t task) { return Offseason_GetStep(task); }

// Whole days from today to the event, held between 0 and most. Both dates lose their time of day
// first, so the hour does not shift the count. An event missing from the calendar counts as 0
// days, the same as one already past.
int32_t DaysTo(int32_t event, int32_t most)
{
    const PACKED_DATE at = Calendar_FindEventDate(event, 0);
    if (at == 0) return 0;
    const int32_t days = Date_DaysBetween(Date_StripTime(GameMode_GetCurrentDate()), Date_StripTime(at));
    return days < 0 ? 0 : days > most ? most : days;
}

// The logo slot is set even without a menu; only the page text needs one. The hint about changing
// team appears from two user teams up, and an empty text clears it otherwise.
void ShowTeam(MENU_CONTROLLER* menu)
{
    Logo_SetSlot(LOGO_SLOT_TEAM, Franchise_GetActiveTeam());
    if (menu == nullptr) return;
    Menu_SetPageText(menu, OFFSEASON_PAGE_TEXT_TEAM_HINT,
                     Franchise_CountUserTeams() >= 2 ? TEXT_HANDLE(OFFSEASON_TEXT_TEAM_HINT | 1u) : TEXT_HANDLE());
}

// Steps one user team on in the league's order.
void StepTeam(MENU_CONTROLLER* menu, int32_t direction)
{
    // The search starts one place away and runs a full circle, so with a single user team the last
    // try comes back to that same team.
    const int32_t from = GameMode_GetTeamIndex(Franchise_GetActiveTeam());
    for (int32_t k = 1; k <= FRANCHISE_TEAMS; ++k) {
        // The remainder of a negative number is negative in C++, so the league size is added and
        // the remainder taken again: stepping back from team 0 gives -1, which becomes
        // FRANCHISE_TEAMS - 1.
        const int32_t t = ((from + direction * k) % FRANCHISE_TEAMS + FRANCHISE_TEAMS) % FRANCHISE_TEAMS;
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team != nullptr && GameMode_IsUserTeam(team)) {
            Franchise_SetActiveTeam(team);
            break;
        }
    }
    ShowTeam(menu);
}

// Does nothing without a menu or a layout, so callers need not check for either.
void PlayCursor(MENU_CONTROLLER* menu, int32_t from, int32_t to)
{
    if (LAYOUT_INSTANCE* layout = menu != nullptr ? Menu_GetLayout(menu) : nullptr)
        Layout_PlayElementAnim(layout, OFFSEASON_CURSOR_ELEMENT, OffseasonTasks_CursorClip(from, to));
}

}  // namespace

// Builds the name of the cursor's clip from the two rows and hashes it: a move from row 2 to row 3
// gives "2-3". The layout needs a clip under each such name, including "4-4" for a list that
// scrolls under a cursor standing still.
NAME_HASH OffseasonTasks_CursorClip(int32_t from, int32_t to)
{
    char16_t name[32];
    int32_t n = 0;
    const auto put = [&name, &n](int32_t v) {
        // The sign is written first and the digits then work on the positive value; two signed
        // ten-digit numbers, the dash and the end mark come to 24 characters, within the 32.
        if (v < 0) name[n++] = u'-', v = -v;
        char16_t digits[12];
        int32_t k = 0;
        // Digits come out lowest first and are copied back in reverse. The do loop runs at least
        // once, so 0 still gives one digit.
        do digits[k++] = static_cast<char16_t>(u'0' + v % 10), v /= 10;
        while (v > 0 && k < 10);
        while (k > 0) name[n++] = digits[--k];
    };
    put(from);
    name[n++] = u'-';
    put(to);
    name[n] = 0;
    return Hash_WideNoCase(name);
}

int32_t OffseasonTasks_GetRow() { return g_tasks.row; }
int32_t OffseasonTasks_GetScroll() { return g_tasks.scroll; }
int32_t OffseasonTasks_GetSelected() { return g_tasks.row + g_tasks.scroll; }

// Puts the cursor on a task with as little scrolling as possible. With five rows, task 3 gives row
// 3 and scroll 0, while task 7 gives row 4 and scroll 3. Numbers outside the list are pulled to
// its nearest end.
void OffseasonTasks_Select(int32_t task)
{
    task = task < 0 ? 0 : task > OFFSEASON_TASK_LAST ? OFFSEASON_TASK_LAST : task;
    g_tasks.row = task < OFFSEASON_TASK_ROWS ? task : OFFSEASON_TASK_ROWS - 1;
    g_tasks.scroll = task - g_tasks.row;
}

// A task counts as done once the phase has gone beyond its step's, whoever carried it out. A task
// without a step is neither done nor current.
int32_t OffseasonTasks_IsDone(int32_t task)
{
    const OFFSEASON_STEP* step = StepOf(task);
    return step != nullptr && step->phase < GameMode_GetPhase() ? 1 : 0;
}

int32_t OffseasonTasks_IsCurrent(int32_t task)
{
    const OFFSEASON_STEP* step = StepOf(task);
    return step != nullptr && step->phase == GameMode_GetPhase() ? 1 : 0;
}

// Reads the step's setting for the active team's own user slot, so the answer can change when the
// player switches teams. A team with no user slot gives 0.
int32_t OffseasonTasks_IsComputerDuty(int32_t task)
{
    const OFFSEASON_STEP* step = StepOf(task);
    const int32_t slot = Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam());
    return step != nullptr && slot >= 0 && Franchise_GetSetting(step->setting, slot) != 0 ? 1 : 0;
}

// The cursor walks to the bottom row first, and only then does the list move under it. At the last
// task nothing changes.
void OffseasonTasks_Down()
{
    if (g_tasks.row < OFFSEASON_TASK_ROWS - 1)
        ++g_tasks.row;
    else if (g_tasks.scroll < OFFSEASON_TASKS - OFFSEASON_TASK_ROWS)
        ++g_tasks.scroll;
}

void OffseasonTasks_Up()
{
    // Both fields are kept, since the step back may change either one. If it lands on a finished
    // task the whole move is undone, so the cursor cannot go back above the current work.
    const OFFSEASON_TASKS_STATE before = g_tasks;
    if (g_tasks.row > 0)
        --g_tasks.row;
    else if (g_tasks.scroll > 0)
        --g_tasks.scroll;
    if (OffseasonTasks_IsDone(OffseasonTasks_GetSelected())) g_tasks = before;
}

void OffseasonTasks_OnPageSetUp(MENU_CONTROLLER* menu)
{
    ShowTeam(menu);
    if (LAYOUT_INSTANCE* layout = menu != nullptr ? Menu_GetLayout(menu) : nullptr)
        Layout_PlayElementAnim(layout, OFFSEASON_CURSOR_ELEMENT, Hash_WideNoCase(u"intro"));
    // Moves on from the present selection to the first task not yet done. It stops at the last
    // task even if that one is done, and the guard bounds the walk to one pass over the list.
    for (int32_t guard = 0; guard < OFFSEASON_TASKS; ++guard) {
        const int32_t task = OffseasonTasks_GetSelected();
        if (!OffseasonTasks_IsDone(task) || task >= OFFSEASON_TASK_LAST) break;
        OffseasonTasks_Down();
    }
    if (menu != nullptr) Menu_MarkStandardNodes(menu);
}

// Days remaining in the re-signing or free agency period, or -1 in other phases. 0 is a real
// answer, a period on its last day, so callers must test for a negative value and not for zero.
int32_t OffseasonTasks_DaysLeft()
{
    const int32_t phase = GameMode_GetPhase();
    if (phase == PHASE_RESIGNING) return DaysTo(CALENDAR_EVENT_RESIGNING_END, RESIGNING_DAYS);
    if (phase == PHASE_FREE_AGENCY) return DaysTo(CALENDAR_EVENT_FREE_AGENCY_END, FREE_AGENCY_DAYS);
    return -1;
}

void OffseasonTasks_OnFrame(MENU_CONTROLLER* menu)
{
    const int32_t phase = GameMode_GetPhase();
    // Once the camp has rolled the season over (after any screen the new season opened on top),
    // the list gives way to the season's own hub.
    if (menu != nullptr && Menu_GetTop(menu) == &FranchiseMenu_OffseasonTasks && FranchiseHub_ForPhase(phase) != &FranchiseMenu_OffseasonTasks) {
        // The return matters: the hub has just taken over from this page, so the season must not
        // be simulated nor the title written on its behalf in the same frame.
        FranchiseHub_Return(menu);
        return;
    }
    // The periods begin on their start events; the season is brought up to them first.
    if (phase == PHASE_RESIGNING || phase == PHASE_FREE_AGENCY) {
        const int32_t start = phase == PHASE_RESIGNING ? CALENDAR_EVENT_RESIGNING_START : CALENDAR_EVENT_FREE_AGENCY_START;
        const PACKED_DATE at = Calendar_FindEventDate(start, 0);
        // Runs on each frame of these two phases, with or without a menu. It has to come before
        // the days are counted below, because it can move the current date that DaysLeft measures
        // from.
        if (at != 0) Season_SimulateToDate(at, menu, 0);
    }
    if (menu == nullptr) return;
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(menu)) Layout_SetElementTime(layout, OFFSEASON_SCROLL_ELEMENT, OffseasonTasks_ScrollTime());
    const int32_t days = OffseasonTasks_DaysLeft();
    if (days >= 0) {
        TEXT_HANDLE title = FranchiseScreen_TextWithInt(OFFSEASON_TEXT_DAYS_TITLE, days);
        Menu_SetPageText(menu, OFFSEASON_PAGE_TEXT_TITLE, title);
        // The formatted title belongs to this function and is released once the page has been
        // given it.
        TextHandle_Release(&title);
    } else {
        Menu_SetPageText(menu, OFFSEASON_PAGE_TEXT_TITLE,
                         phase >= 1 && phase <= 10 ? TEXT_HANDLE(OFFSEASON_TEXT_TITLE | 1u) : TEXT_HANDLE());
    }
}

// Confirming a finished task does nothing. A later task asks first, then runs the steps before it
// and stops short of the task itself, which needs a second confirm. The current task opens through
// its handler.
void OffseasonTasks_Act(MENU_CONTROLLER* menu)
{
    const int32_t task = OffseasonTasks_GetSelected();
    const OFFSEASON_STEP* step = StepOf(task);
    if (step == nullptr || OffseasonTasks_IsDone(task)) return;
    if (!OffseasonTasks_IsCurrent(task)) {
        TEXT_HANDLE name = TEXT_HANDLE(step->nameText | 1u);
        TEXT_HANDLE question = FranchiseScreen_TextWithText(OFFSEASON_TEXT_ASK_RUN_BEFORE, &name);
        const int32_t yes = Franchise_AskConfirm(question, menu);
        TextHandle_Release(&question);
        if (!yes) return;
        // Each step must move the phase on; one that goes on without doing so ends the run too.
        for (int32_t guard = 0; guard < OFFSEASON_TASKS && GameMode_GetPhase() < step->phase; ++guard) {
            // The due step is looked up afresh on each pass, because the handler just run has
            // changed the phase. With the phase at 2 and a chosen step at 5, the run goes on until
            // the phase reaches 5.
            const int32_t due = Offseason_GetDueStep();
            const OFFSEASON_STEP* current = StepOf(due);
            if (current == nullptr) break;
            const int32_t phase = GameMode_GetPhase();
            // The handler gets 1 here and 0 when the player opens the current task himself. A
            // result of 0 ends the run where it stands, and the steps already carried out stay
            // done.
            if (current->handler(menu, 1) == 0 || GameMode_GetPhase() == phase) break;
        }
        return;
    }
    const int32_t phase = GameMode_GetPhase();
    step->handler(menu, 0);
    // The cursor follows only when the handler really moved the phase on; a screen left without
    // finishing its step keeps the selection where it was.
    if (GameMode_GetPhase() != phase) OffseasonTasks_Down();
}

namespace {

// The zones of the five visible rows, and the list's own zone around them.
constexpr NAME_HASH kRowZones[OFFSEASON_TASK_ROWS] = {Hash_NarrowConst("task_row0"), Hash_NarrowConst("task_row1"),
                                                      Hash_NarrowConst("task_row2"), Hash_NarrowConst("task_row3"),
                                                      Hash_NarrowConst("task_row4")};

}  // namespace

// Lets the pointer choose a row as the keys do, but finished tasks cannot be picked and the row
// already selected does not replay its clip. Pages under an overlay or a popup ignore the pointer.
void OffseasonTasks_OnHover(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || Menu_IsUnderOverlay(menu) || Popup_IsShowing(menu)) return;
    const NAME_HASH zone = FranchiseScreen_HoveredElement(menu);
    for (int32_t row = 0; row < OFFSEASON_TASK_ROWS; ++row) {
        if (zone == 0 || zone != kRowZones[row] || row == g_tasks.row || OffseasonTasks_IsDone(row + g_tasks.scroll)) continue;
        // The cursor comes in from the row beside the new one, on the old one's side.
        const int32_t from = row + (g_tasks.row > row ? 1 : -1);
        g_tasks.row = row;
        PlayCursor(menu, from, row);
        return;
    }
}

void OffseasonTasks_OnClick(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || Menu_IsUnderOverlay(menu) || Popup_IsShowing(menu)) return;
    // The hovered element is the list's own zone when the pointer lies between the rows. Such a
    // click points at no task, so it must not confirm the selected one.
    if (FranchiseScreen_HoveredElement(menu) == OFFSEASON_TASK_LIST_ZONE) return;
    const int32_t arrow = Menu_GetClickedArrowEvent(menu);
    if (arrow == MENU_EVENT_PREVIOUS || arrow == MENU_EVENT_NEXT) {
        Menu_SendEvent(menu, 0, arrow);
        return;
    }
    // Goes out as an ordinary confirm event, which the event table leads to OffseasonTasks_Act.
    // The hover handler is what puts the selection under the pointer beforehand.
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
}

NAME_HASH OffseasonTasks_PictureName(int32_t task)
{
    return task >= 0 && task < OFFSEASON_TASKS ? FranchisePicture_Numbered(u"taskpic", task) : 0u;
}

// The scroll bar's animation time from 0 at the first task to 1 at the last. It follows the
// selected task rather than the scroll offset, so the bar moves even while the cursor walks within
// the window.
float OffseasonTasks_ScrollTime()
{
    const int32_t task = OffseasonTasks_GetSelected();
    return static_cast<float>(task < 0 ? 0 : task > OFFSEASON_TASK_LAST ? OFFSEASON_TASK_LAST : task) / static_cast<float>(OFFSEASON_TASK_LAST);
}

namespace {

// The caller takes over the returned handle and must release it or pass it on.
TEXT_HANDLE Money(int32_t amount)
{
    TEXT_HANDLE out{};
    Money_FormatText(amount, &out);
    return out;
}

// The argument list holds the addresses of a and b, so the text has to be formatted before this
// function returns.
TEXT_HANDLE TwoNumbers(uint32_t id, int32_t a, int32_t b)
{
    TEXT_HANDLE format = id | 1u, out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Takes over the shown handle in either case: it becomes the value when there is a player and is
// released when there is none. Callers can therefore build the value first and leave the null
// check to this function.
int32_t PlayerLine(const PLAYER_RECORD* p, TEXT_HANDLE* label, TEXT_HANDLE* value, TEXT_HANDLE shown)
{
    if (p == nullptr) {
        TextHandle_Release(&shown);
        return 0;
    }
    *label = FranchiseScreen_PlayerName(p);
    *value = shown;
    return 1;
}

// The team's staff, one member a line; without a head coach one line says so.
int32_t StaffLine(const TEAM_RECORD* team, int32_t line, TEXT_HANDLE* label, TEXT_HANDLE* value)
{
    if (RosterTeam_GetHeadCoach(team) == nullptr) {
        if (line != 0) return 0;
        *label = TEXT_HANDLE(OFFSEASON_TEXT_NO_HEAD_COACH | 1u);
        *value = TEXT_HANDLE(OFFSEASON_TEXT_NONE | 1u);
        return 1;
    }
    for (int32_t role = 0, n = 0; role < static_cast<int32_t>(TEAM_STAFF_SLOTS); ++role) {
        const STAFF_RECORD* member = TeamRec_GetStaff(team, role);
        if (member == nullptr || n++ != line) continue;
        *label = Staff_GetRoleText(static_cast<uint32_t>(role));
        *value = Staff_GetFullNameText(member);
        return 1;
    }
    return 0;
}

// The team's first-round picks among the lottery's places (the standings' worst fourteen).
int32_t LotteryLine(const TEAM_RECORD* team, int32_t line, TEXT_HANDLE* label, TEXT_HANDLE* value)
{
    const int32_t own = GameMode_GetTeamIndex(team);
    int32_t n = 0;
    for (int32_t place = 0; place < DRAFT_LOTTERY_TEAMS; ++place) {
        // The order comes from save data: an index outside the league names no pick.
        const int32_t issuer = Franchise_GetState()->standingsOrder[place];
        // The index test must come first, since the pick is made from the issuer. The standings
        // give the issuer for each place; the trade records then say who holds that pick.
        if (issuer < 0 || issuer >= FRANCHISE_TEAMS || Trade_GetPickOwner(Pick_Make(issuer, 1, 0)) != own) continue;
        if (n++ != line) continue;
        TEXT_HANDLE from = RosterTeam_GetNameText1(GameMode_GetTeam(issuer)), format = OFFSEASON_TEXT_LOTTERY_PLACE | 1u;
        // Places count from 0 in the table and from 1 on screen.
        int32_t number = place + 1;
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&number), TextArg(&from)}};
        TextHandle_MakeFormatted(label, &format, args);
        TextHandle_Release(&from);
        *value = FranchiseScreen_TextWithInt(OFFSEASON_TEXT_PERCENT, static_cast<int32_t>(Draft_LotteryOdds(place) * 100.0f + 0.5f));
        return 1;
    }
    if (n > 0 || line != 0) return 0;
    *label = TEXT_HANDLE(OFFSEASON_TEXT_NOT_IN_LOTTERY | 1u);
    return 1;
}

// This year's picks the team holds, by round and draft place.
int32_t PickLine(const TEAM_RECORD* team, int32_t line, TEXT_HANDLE* label)
{
    const int32_t own = GameMode_GetTeamIndex(team);
    for (int32_t round = 1, n = 0; round <= DRAFT_ROUNDS; ++round)
        for (int32_t place = 0; place < DRAFT_PICKS_PER_ROUND; ++place) {
            const int32_t issuer = Franchise_GetState()->standingsOrder[place];
            if (issuer < 0 || issuer >= FRANCHISE_TEAMS || Trade_GetPickOwner(Pick_Make(issuer, round, 0)) != own) continue;
            if (n++ != line) continue;
            *label = TwoNumbers(OFFSEASON_TEXT_PICK, round, place + 1);
            return 1;
        }
    return 0;
}

// The line-th player in roster order who was drafted and has no years of service; undrafted
// newcomers are passed over. Null past the last one, which PlayerLine turns into an empty line.
const PLAYER_RECORD* NthRookie(const TEAM_RECORD* team, int32_t line)
{
    int32_t n = 0;
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (PlayerRec_GetDraftRound(p) > 0 && Player_GetYearsOfService(p) == 0 && n++ == line) return p;
    return nullptr;
}

// Counts in the same way as NthRookie. The attendance test stands before n++, so players who
// stayed away do not use up a line.
const PLAYER_RECORD* NthCamper(const TEAM_RECORD* team, int32_t line)
{
    int32_t n = 0;
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (RewardCamp_HasAttended(p) && n++ == line) return p;
    return nullptr;
}

int32_t FinanceLine(const TEAM_RECORD* team, int32_t line, TEXT_HANDLE* label, TEXT_HANDLE* value)
{
    switch (line) {
    case 0:
    case 2: *label = RosterTeam_GetNameText1(team); return 1;
    case 1: *label = TEXT_HANDLE(OFFSEASON_TEXT_SALARY_CAP | 1u), *value = Money(Finance_GetCap(0)); return 1;
    case 3: *label = TEXT_HANDLE(OFFSEASON_TEXT_CAP_ROOM | 1u), *value = Money(Finance_GetCapRoom(team, 0, 1.0f)); return 1;
    case 4: *label = TEXT_HANDLE(OFFSEASON_TEXT_TAX_ROOM | 1u), *value = Money(Finance_GetTaxRoom(team, 0, 1.0f)); return 1;
    case 5:
        *label = TEXT_HANDLE((FreeAgency_IsFinished() ? OFFSEASON_TEXT_FREE_AGENCY_OVER : OFFSEASON_TEXT_FREE_AGENCY_OPEN) | 1u);
        return 1;
    default: return 0;
    }
}

}  // namespace

// Fills one detail line of a task and returns 1, or returns 0 when the task has no such line. Both
// handles are emptied before anything else, so the caller may use or release either one whatever
// the result.
int32_t OffseasonTasks_DetailLine(int32_t task, int32_t line, TEXT_HANDLE* label, TEXT_HANDLE* value)
{
    *label = TEXT_HANDLE();
    *value = TEXT_HANDLE();
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    if (team == nullptr || line < 0 || line >= OFFSEASON_DETAIL_LINES) return 0;
    switch (task) {
    case 0: return StaffLine(team, line, label, value);
    case 1: {
        const PLAYER_RECORD* p = Contract_GetNthOptionPlayer(team, line);
        return PlayerLine(p, label, value, p != nullptr ? Money(Contract_GetOptionYearSalary(p)) : TEXT_HANDLE());
    }
    case 2: {
        const PLAYER_RECORD* p = Contract_GetNthExpiringPlayer(team, line);
        return PlayerLine(p, label, value, p != nullptr ? FranchiseScreen_TextWithInt(OFFSEASON_TEXT_NUMBER, RosterPlayer_GetOverallRating(p)) : TEXT_HANDLE());
    }
    case 3: return LotteryLine(team, line, label, value);
    case 4:
        // Workout types are numbered from 1 while lines start at 0, hence line + 1 both in the
        // text id and in the uses left.
        if (line >= WORKOUT_TYPES) return 0;
        *label = TEXT_HANDLE((WORKOUT_TEXT_TYPE_FIRST + 2u * static_cast<uint32_t>(line + 1)) | 1u);
        *value = FranchiseScreen_TextWithInt(OFFSEASON_TEXT_NUMBER, Workouts_GetUsesLeft(line + 1));
        return 1;
    case 5: return PickLine(team, line, label);
    case 6: {
        const PLAYER_RECORD* p = NthRookie(team, line);
        return PlayerLine(p, label, value, p != nullptr ? RosterPlayer_GetPositionText(p) : TEXT_HANDLE());
    }
    case 7: return FinanceLine(team, line, label, value);
    case 8:
        if (line == 0) {
            *label = TEXT_HANDLE(OFFSEASON_TEXT_CAMP_POINTS | 1u);
            *value = FranchiseScreen_TextWithInt(OFFSEASON_TEXT_NUMBER, RewardCamp_GetPoints(team));
            return 1;
        }
        return PlayerLine(NthCamper(team, line - 1), label, value, TEXT_HANDLE(OFFSEASON_TEXT_CAMP_ATTENDED | 1u));
    default: return 0;
    }
}

namespace {

// ---- The layout: five rows of tasks, the selected task's details ----

int32_t RowTask(uint32_t row) { return static_cast<int32_t>(row) + g_tasks.scroll; }
const OFFSEASON_STEP* RowStep(uint32_t row) { return StepOf(RowTask(row)); }

// Hides or shows the material through its layer mask, all layers or none. A node without an object
// is left alone.
void ShowMaterial(void* arguments, bool shown)
{
    if (MATERIAL* m = static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->object)) Material_SetLayerMask(m, shown ? 0xFFFFFFFFu : 0u);
}
uint32_t NodeUser(void* arguments) { return static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word; }

// User word: the visible row.
void RowName(void* arguments)
{
    // A row without a step is given an empty text, so that it does not keep an earlier one.
    const OFFSEASON_STEP* step = RowStep(FranchiseScreen_LayoutUser(arguments));
    FranchiseScreen_SetLayoutText(arguments, step != nullptr ? TEXT_HANDLE(step->nameText | 1u) : TEXT_HANDLE());
}
void RowDuty(void* arguments)
{
    const bool duty = OffseasonTasks_IsComputerDuty(RowTask(FranchiseScreen_LayoutUser(arguments))) != 0;
    FranchiseScreen_SetLayoutText(arguments, duty ? TEXT_HANDLE(OFFSEASON_TEXT_DUTY | 1u) : TEXT_HANDLE());
}
void RowPicture(void* arguments) { FranchisePicture_BindNode(arguments, OffseasonTasks_PictureName(RowTask(NodeUser(arguments)))); }
void RowDone(void* arguments) { ShowMaterial(arguments, OffseasonTasks_IsDone(RowTask(NodeUser(arguments))) != 0); }
void RowDutyMark(void* arguments) { ShowMaterial(arguments, OffseasonTasks_IsComputerDuty(RowTask(NodeUser(arguments))) != 0); }

enum : uint32_t {
    FIELD_TITLE,
    FIELD_DESCRIPTION,
    FIELD_CURRENT,
    FIELD_LINE0,
    FIELD_LINE1,
    FIELD_TEAM,
    FIELD_DETAIL_LABEL = 0x100,  // + line
    FIELD_DETAIL_VALUE = 0x200,  // + line
};

// User word: one of the fields above.
void DetailText(void* arguments)
{
    const uint32_t field = FranchiseScreen_LayoutUser(arguments);
    const int32_t task = OffseasonTasks_GetSelected();
    const OFFSEASON_STEP* step = StepOf(task);
    // The team's name does not depend on the task, so it is settled before the step is tested.
    if (field == FIELD_TEAM) {
        FranchiseScreen_SetLayoutText(arguments, FranchiseScreen_TeamName(Franchise_GetActiveTeam()));
        return;
    }
    if (step == nullptr) return;
    if (field == FIELD_TITLE) return FranchiseScreen_SetLayoutText(arguments, TEXT_HANDLE(step->nameText | 1u));
    if (field == FIELD_DESCRIPTION) return FranchiseScreen_SetLayoutText(arguments, TEXT_HANDLE(step->descriptionText | 1u));
    // The rest belongs to the current task alone.
    if (!OffseasonTasks_IsCurrent(task)) return;
    const uint32_t t = static_cast<uint32_t>(task);
    if (field == FIELD_CURRENT) return FranchiseScreen_SetLayoutText(arguments, TEXT_HANDLE((OFFSEASON_TEXT_CURRENT_FIRST + 2u * t) | 1u));
    // Text ids lie two apart because the lowest bit is set when an id becomes a handle. Each task
    // has two lines: for task 3, FIELD_LINE1 gives 2 * (6 + 4 - 3) = 14 above the first id.
    if (field == FIELD_LINE0 || field == FIELD_LINE1)
        return FranchiseScreen_SetLayoutText(arguments, TEXT_HANDLE((OFFSEASON_TEXT_LINE_FIRST + 2u * (2u * t + field - FIELD_LINE0)) | 1u));
    TEXT_HANDLE label, value;
    OffseasonTasks_DetailLine(task, static_cast<int32_t>(field & 0xFFu), &label, &value);
    const bool isLabel = (field & FIELD_DETAIL_LABEL) != 0;
    // DetailLine fills both texts but a node shows only one, so the other is released here. The
    // shown one is handed on to the layout.
    TextHandle_Release(isLabel ? &value : &label);
    FranchiseScreen_SetLayoutText(arguments, isLabel ? label : value);
}

// The hash of "task_line0", "task_line1" and so on, worked out at compile time. Only one digit is
// written, so rows must stay below 10.
constexpr NAME_HASH Row(int32_t row)
{
    const char name[] = {'t', 'a', 's', 'k', '_', 'l', 'i', 'n', 'e', static_cast<char>('0' + row), 0};
    return Hash_NarrowConst(name);
}
// As Row, for a given stem. The number must be a single digit, and the stem must leave room for it
// and the closing zero, which comes from the array's zero fill.
constexpr NAME_HASH Numbered(const char* stem, int32_t n)
{
    char name[32] = {};
    int32_t k = 0;
    for (; stem[k] != 0; ++k) name[k] = stem[k];
    name[k] = static_cast<char>('0' + n);
    return Hash_NarrowConst(name);
}

// Two texts a row, six single ones, a label and a value for each detail line, and the closing
// entry. Adding a single text in MakeTexts means raising the 6; being constexpr, a table too small
// fails to compile.
struct OFFSEASON_TEXT_TABLE {
    LAYOUT_TEXT_ENTRY entries[2 * OFFSEASON_TASK_ROWS + 6 + 2 * OFFSEASON_DETAIL_LINES + 1];
};
constexpr OFFSEASON_TEXT_TABLE MakeTexts()
{
    OFFSEASON_TEXT_TABLE t{};
    int32_t n = 0;
    for (int32_t row = 0; row < OFFSEASON_TASK_ROWS; ++row) {
        t.entries[n++] = {Row(row), Hash_NarrowConst("TASK_NAME"), RowName, static_cast<uint32_t>(row)};
        t.entries[n++] = {Row(row), Hash_NarrowConst("TASK_DUTY"), RowDuty, static_cast<uint32_t>(row)};
    }
    // Entries with 0 in the first field belong to no row; their user word picks a field of the
    // selected task instead of a visible row.
    t.entries[n++] = {0, Hash_NarrowConst("TASK_TITLE"), DetailText, FIELD_TITLE};
    t.entries[n++] = {0, Hash_NarrowConst("TASK_DESCRIPTION"), DetailText, FIELD_DESCRIPTION};
    t.entries[n++] = {0, Hash_NarrowConst("TASK_CURRENT"), DetailText, FIELD_CURRENT};
    t.entries[n++] = {0, Hash_NarrowConst("TASK_LINE0"), DetailText, FIELD_LINE0};
    t.entries[n++] = {0, Hash_NarrowConst("TASK_LINE1"), DetailText, FIELD_LINE1};
    t.entries[n++] = {0, Hash_NarrowConst("TASK_TEAM"), DetailText, FIELD_TEAM};
    for (int32_t line = 0; line < OFFSEASON_DETAIL_LINES; ++line) {
        t.entries[n++] = {0, Numbered("DETAIL_LABEL", line), DetailText, FIELD_DETAIL_LABEL + static_cast<uint32_t>(line)};
        t.entries[n++] = {0, Numbered("DETAIL_VALUE", line), DetailText, FIELD_DETAIL_VALUE + static_cast<uint32_t>(line)};
    }
    // The empty entry marks the end of the table for the layout code and must stay last.
    t.entries[n] = {0, 0, nullptr, 0};
    return t;
}
constexpr OFFSEASON_TEXT_TABLE kTextTable = MakeTexts();

// The materials of one row: picture, done mark and computer duty mark. Each carries the visible
// row as its user word, which the callbacks turn into a task.
#define ROW_OBJECTS(r)                                                                                                          \
    {Row(r), u"task_pic_mat", RowPicture, r}, {Row(r), u"task_done_mat", RowDone, r}, { Row(r), u"task_duty_mat", RowDutyMark, r }
const LAYOUT_OBJECT_ENTRY kObjects[] = {
    ROW_OBJECTS(0), ROW_OBJECTS(1), ROW_OBJECTS(2), ROW_OBJECTS(3), ROW_OBJECTS(4), {0, nullptr, nullptr, 0},
};
#undef ROW_OBJECTS

}  // namespace

const LAYOUT_CALLBACK_TABLE OffseasonTasks_LayoutCallbacks = {kTextTable.entries, nullptr, kObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

namespace {

// Starts again from the top each time the page is entered; OffseasonTasks_OnPageSetUp then finds
// the first unfinished task.
void Open(MENU_CONTROLLER* menu)
{
    g_tasks = OFFSEASON_TASKS_STATE{};
    ShowTeam(menu);
}
// A key move plays the cursor from the old row to the new (the same row twice when only the list
// scrolled); a move that changed nothing plays nothing.
void KeyMove(MENU_CONTROLLER* menu, void (*move)())
{
    // The state is compared afterwards because the move itself may refuse: at either end of the
    // list, or when Up puts back the old state to stay off a finished task.
    const OFFSEASON_TASKS_STATE before = g_tasks;
    move();
    if (g_tasks.row != before.row || g_tasks.scroll != before.scroll) PlayCursor(menu, before.row, g_tasks.row);
}
void Up(MENU_CONTROLLER* menu) { KeyMove(menu, OffseasonTasks_Up); }
void Down(MENU_CONTROLLER* menu) { KeyMove(menu, OffseasonTasks_Down); }
void NextTeam(MENU_CONTROLLER* menu) { StepTeam(menu, 1); }
void PreviousTeam(MENU_CONTROLLER* menu) { StepTeam(menu, -1); }
// One step for each wheel event, however far the wheel turned. The moves are called directly and
// not through KeyMove, so no cursor clip is played.
void Wheel(MENU_CONTROLLER* menu)
{
    if (menu->wheel < 0.0f) OffseasonTasks_Down();
    if (menu->wheel > 0.0f) OffseasonTasks_Up();
}

// Wraps one function as an action list of a single call and its end mark, the form the event table
// expects.
#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kOpen, Open);
ACTION(kReady, OffseasonTasks_OnPageSetUp);
ACTION(kFrame, OffseasonTasks_OnFrame);
ACTION(kAct, OffseasonTasks_Act);
ACTION(kNextTeam, NextTeam);
ACTION(kPreviousTeam, PreviousTeam);
ACTION(kUp, Up);
ACTION(kDown, Down);
ACTION(kWheel, Wheel);
ACTION(kHover, OffseasonTasks_OnHover);
ACTION(kClick, OffseasonTasks_OnClick);
#undef ACTION

// Select and confirm share one action, so both act on the chosen task. The last pair, with no
// actions, closes the table.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kOpen},        {MENU_EVENT_READY, kReady},        {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_SELECT, kAct},        {MENU_EVENT_CONFIRM, kAct},        {MENU_EVENT_PREVIOUS, kNextTeam},
    {MENU_EVENT_NEXT, kPreviousTeam}, {MENU_EVENT_UP, kUp},              {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_WHEEL, kWheel},       {MENU_EVENT_POINTER_OVER, kHover},  {MENU_EVENT_POINTER_CLICK, kClick},
    {0, nullptr},
};

}  // namespace

// OffseasonTasks_OnFrame compares this object's address with the top menu and the phase's hub, so
// there must be just this one definition of the page.
const MENU_DEFINITION FranchiseMenu_OffseasonTasks = Menu_StandardPage(u"FranchiseMenu_OffseasonTasks", kEvents, u"franchise_offseason",
                                                                       MENU_DEF_SELECT, &OffseasonTasks_LayoutCallbacks);
