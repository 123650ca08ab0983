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
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisescreens_local.h"

namespace {

enum : int32_t {
    PHASE_RESIGNING = 3,
    PHASE_FREE_AGENCY = 8,
    RESIGNING_DAYS = 8,
    FREE_AGENCY_DAYS = 23,
    LOGO_SLOT_TEAM = 32,
};

struct OFFSEASON_TASKS_STATE {
    int32_t row;
    int32_t scroll;
};
OFFSEASON_TASKS_STATE g_tasks;

const OFFSEASON_STEP* StepOf(int32_t task) { return Offseason_GetStep(task); }

int32_t DaysTo(int32_t event, int32_t most)
{
    const PACKED_DATE at = Calendar_FindEventDate(event, 0);
    if (at == 0) return 0;
    const int32_t days = Date_DaysBetween(Date_StripTime(GameMode_GetCurrentDate()), Date_StripTime(at));
    return days < 0 ? 0 : days > most ? most : days;
}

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
    const int32_t from = GameMode_GetTeamIndex(Franchise_GetActiveTeam());
    for (int32_t k = 1; k <= FRANCHISE_TEAMS; ++k) {
        const int32_t t = ((from + direction * k) % FRANCHISE_TEAMS + FRANCHISE_TEAMS) % FRANCHISE_TEAMS;
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team != nullptr && GameMode_IsUserTeam(team)) {
            Franchise_SetActiveTeam(team);
            break;
        }
    }
    ShowTeam(menu);
}

}  // namespace

int32_t OffseasonTasks_GetRow() { return g_tasks.row; }
int32_t OffseasonTasks_GetScroll() { return g_tasks.scroll; }
int32_t OffseasonTasks_GetSelected() { return g_tasks.row + g_tasks.scroll; }

void OffseasonTasks_Select(int32_t task)
{
    task = task < 0 ? 0 : task > OFFSEASON_TASK_LAST ? OFFSEASON_TASK_LAST : task;
    g_tasks.row = task < OFFSEASON_TASK_ROWS ? task : OFFSEASON_TASK_ROWS - 1;
    g_tasks.scroll = task - g_tasks.row;
}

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

int32_t OffseasonTasks_IsComputerDuty(int32_t task)
{
    const OFFSEASON_STEP* step = StepOf(task);
    const int32_t slot = Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam());
    return step != nullptr && slot >= 0 && Franchise_GetSetting(step->setting, slot) != 0 ? 1 : 0;
}

void OffseasonTasks_Down()
{
    if (g_tasks.row < OFFSEASON_TASK_ROWS - 1)
        ++g_tasks.row;
    else if (g_tasks.scroll < OFFSEASON_TASKS - OFFSEASON_TASK_ROWS)
        ++g_tasks.scroll;
}

void OffseasonTasks_Up()
{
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
    for (int32_t guard = 0; guard < OFFSEASON_TASKS; ++guard) {
        const int32_t task = OffseasonTasks_GetSelected();
        if (!OffseasonTasks_IsDone(task) || task >= OFFSEASON_TASK_LAST) break;
        OffseasonTasks_Down();
    }
    if (menu != nullptr) Menu_MarkStandardNodes(menu);
}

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
    // The periods begin on their start events; the season is brought up to them first.
    if (phase == PHASE_RESIGNING || phase == PHASE_FREE_AGENCY) {
        const int32_t start = phase == PHASE_RESIGNING ? CALENDAR_EVENT_RESIGNING_START : CALENDAR_EVENT_FREE_AGENCY_START;
        const PACKED_DATE at = Calendar_FindEventDate(start, 0);
        if (at != 0) Season_SimulateToDate(at, menu, 0);
    }
    if (menu == nullptr) return;
    const int32_t days = OffseasonTasks_DaysLeft();
    if (days >= 0) {
        TEXT_HANDLE title = FranchiseScreen_TextWithInt(OFFSEASON_TEXT_DAYS_TITLE, days);
        Menu_SetPageText(menu, OFFSEASON_PAGE_TEXT_TITLE, title);
        TextHandle_Release(&title);
    } else {
        Menu_SetPageText(menu, OFFSEASON_PAGE_TEXT_TITLE,
                         phase >= 1 && phase <= 10 ? TEXT_HANDLE(OFFSEASON_TEXT_TITLE | 1u) : TEXT_HANDLE());
    }
}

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
            const int32_t due = Offseason_GetDueStep();
            const OFFSEASON_STEP* current = StepOf(due);
            if (current == nullptr) break;
            const int32_t phase = GameMode_GetPhase();
            if (current->handler(menu, 1) == 0 || GameMode_GetPhase() == phase) break;
        }
        return;
    }
    const int32_t phase = GameMode_GetPhase();
    step->handler(menu, 0);
    if (GameMode_GetPhase() != phase) OffseasonTasks_Down();
}

namespace {

// The zones of the five visible rows, and the list's own zone around them.
constexpr NAME_HASH kRowZones[OFFSEASON_TASK_ROWS] = {Hash_NarrowConst("task_row0"), Hash_NarrowConst("task_row1"),
                                                      Hash_NarrowConst("task_row2"), Hash_NarrowConst("task_row3"),
                                                      Hash_NarrowConst("task_row4")};

}  // namespace

void OffseasonTasks_OnHover(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || Menu_IsUnderOverlay(menu) || Popup_IsShowing(menu)) return;
    const NAME_HASH zone = FranchiseScreen_HoveredElement(menu);
    for (int32_t row = 0; row < OFFSEASON_TASK_ROWS; ++row)
        if (zone != 0 && zone == kRowZones[row] && row != g_tasks.row && !OffseasonTasks_IsDone(row + g_tasks.scroll)) g_tasks.row = row;
}

void OffseasonTasks_OnClick(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || Menu_IsUnderOverlay(menu) || Popup_IsShowing(menu)) return;
    if (FranchiseScreen_HoveredElement(menu) == OFFSEASON_TASK_LIST_ZONE) return;
    const int32_t arrow = Menu_GetClickedArrowEvent(menu);
    if (arrow == MENU_EVENT_PREVIOUS || arrow == MENU_EVENT_NEXT) {
        Menu_SendEvent(menu, 0, arrow);
        return;
    }
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
}

namespace {

void Open(MENU_CONTROLLER* menu)
{
    g_tasks = OFFSEASON_TASKS_STATE{};
    ShowTeam(menu);
}
void Up(MENU_CONTROLLER*) { OffseasonTasks_Up(); }
void Down(MENU_CONTROLLER*) { OffseasonTasks_Down(); }
void NextTeam(MENU_CONTROLLER* menu) { StepTeam(menu, 1); }
void PreviousTeam(MENU_CONTROLLER* menu) { StepTeam(menu, -1); }
void Wheel(MENU_CONTROLLER* menu)
{
    if (menu->wheel < 0.0f) OffseasonTasks_Down();
    if (menu->wheel > 0.0f) OffseasonTasks_Up();
}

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

const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kOpen},        {MENU_EVENT_READY, kReady},        {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_SELECT, kAct},        {MENU_EVENT_CONFIRM, kAct},        {MENU_EVENT_PREVIOUS, kNextTeam},
    {MENU_EVENT_NEXT, kPreviousTeam}, {MENU_EVENT_UP, kUp},              {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_WHEEL, kWheel},       {MENU_EVENT_POINTER_OVER, kHover},  {MENU_EVENT_POINTER_CLICK, kClick},
    {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_OffseasonTasks =
    Menu_StandardPage(u"FranchiseMenu_OffseasonTasks", kEvents, u"franchise_offseason", MENU_DEF_SELECT);
