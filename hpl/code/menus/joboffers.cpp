/*
 * Runs the two job-offer screens on one shared state and one layout. The team on show is not kept
 * here: it is the league mode's current team, which StepToFreeTeam moves until it rests on a team
 * no user runs, and the roster, portraits and banner are read from it afresh. Entering resets the
 * state, the ready event finds a free team and fills the page, and a step repeats that with a
 * sound cue. At a franchise start JobOffers_TakeJob keeps the screen open until the chosen number
 * of users have teams; the replacement screen takes one job after a confirmation and closes.
 */
#include "hpl/code/menus/joboffers.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/menusequence.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "core/hash.h"
#include "gfx/scenenode.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

// The CLICK values are name hashes that Pointer compares with the clicked node; two different
// nodes toggle the roster.
enum : uint32_t {
    CLICK_TOGGLE_A = 0x53736052u,
    CLICK_TOGGLE_B = 0x87325F8Du,
    CLICK_NEXT = 0x73E6EADCu,
    CLICK_PREVIOUS = 0xA7A7D503u,
    STAFF_ROLE_SHOWN = 6,
    BANNER_MODE_TEXT = 2,
};

// Shared by both screens, so each entry has to reset the roster flag and the cursor that the other
// may have left.
JOB_OFFERS_STATE g_jobs;

// The handle is released here once the popup call returns, so a caller hands over a freshly built
// text and must not use it again.
void ShowMessage(MENU_CONTROLLER* c, TEXT_HANDLE text)
{
    Popup_ShowMessage(c, text, -1);
    TextHandle_Release(&text);
}

// Clamped to 1..8: a stored 0 counts as one user and a stored 12 as eight.
int32_t UserCount()
{
    const int32_t n = GameSettings_GetRecord()->franchiseUserCount;
    return n < 1 ? 1 : (n > 8 ? 8 : n);
}

// Steps the current team until it stands on a team no user runs. A league where every team is a
// user's (a small written roster) would make the step run for ever: it gives up after one lap.
void StepToFreeTeam(int32_t step, int32_t stepFirst)
{
    // With stepFirst 0 the first pass only tests the team on show, so a free current team stays
    // put. A null team ends the search too, so callers still have to check what they get.
    const int32_t laps = GameMode_GetListedTeamCount();
    for (int32_t i = 0; i <= laps; ++i) {
        if (i > 0 || stepFirst) {
            if (step > 0) GameMode_NextFocusTeam();
            else GameMode_PrevFocusTeam();
        }
        const TEAM_RECORD* team = GameMode_GetUserTeam();
        if (team == nullptr || !GameMode_IsUserTeam(team)) return;
    }
}

// Visibility and focus change together, so a hidden roster never keeps the focus; the second
// banner's text follows the same flag.
void ShowRoster(MENU_CONTROLLER* c, int32_t shown)
{
    g_jobs.rosterShown = shown;
    if (MENU_LIST* list = Menu_GetList(c, 0)) {
        MenuList_SetVisible(list, shown);
        MenuList_SetFocused(list, shown);
    }
    Menu_SetBanner2Mode(c, BANNER_MODE_TEXT);
    Menu_SetBanner2Text(c, TEXT_HANDLE((shown ? JOBOFFERS_TEXT_ROSTER_SHOWN : JOBOFFERS_TEXT_ROSTER_HIDDEN) | 1u));
}

// The new team has another roster, so the cursor returns to row 0 and the list is refreshed before
// the page is filled again. cueFirst only decides whether the sound comes before or after that
// work.
void Step(MENU_CONTROLLER* c, int32_t step, int32_t cueFirst)
{
    const char16_t* cue = step > 0 ? u"Ambient: Menu Inc Item" : u"Ambient: Menu Dec Item";
    if (cueFirst) Menu_PlaySound(cue);
    StepToFreeTeam(step, 1);
    g_jobs.cursor = 0;
    if (MENU_LIST* list = Menu_GetList(c, 0)) MenuList_Refresh(list);
    JobOffers_ShowTeam(c);
    if (!cueFirst) Menu_PlaySound(cue);
}

void ClearPortraits()
{
    for (int32_t slot = 0; slot < 3; ++slot) Portrait_SetPlayer(slot, nullptr);
}

}  // namespace

const JOB_OFFERS_STATE* JobOffers_GetState() { return &g_jobs; }

// Three passes pick the highest rating left and then zero it. Ratings 70, 85, 85, 60 give players
// 1, 2 and 0: the strict comparison keeps the earlier of the two 85s. With only 70 and 85 the
// third pass sees nothing but zeros and ends on index 0 again. A null team or an empty roster
// gives three nulls.
void JobOffers_BestThree(const TEAM_RECORD* team, PLAYER_RECORD* out[3])
{
    for (int32_t s = 0; s < 3; ++s) out[s] = nullptr;
    if (team == nullptr) return;
    // The clamp keeps the loops inside value[], which has TEAM_PLAYER_SLOTS places.
    const int32_t n = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
    int32_t value[TEAM_PLAYER_SLOTS] = {};
    for (int32_t i = 0; i < n; ++i) value[i] = team->players[i] != nullptr ? RosterPlayer_GetOverallRating(team->players[i]) : 0;
    for (int32_t s = 0; s < 3; ++s) {
        int32_t best = 0;
        for (int32_t i = 1; i < n; ++i)
            if (value[i] > value[best]) best = i;
        out[s] = n > 0 ? team->players[best] : nullptr;
        if (n > 0) value[best] = 0;
    }
}

// Staff portrait, team picture and logo all use slot 0, while the players take portrait slots 0 to
// 2 with the best in 0, which Card relies on.
void JobOffers_ShowTeam(MENU_CONTROLLER* c)
{
    TEAM_RECORD* team = GameMode_GetUserTeam();
    if (team == nullptr) return;
    PortraitPerson_Set(0, RosterTeam_FindStaff(team, STAFF_ROLE_SHOWN, 0));
    Portrait_SetTeam(0, team);
    Logo_SetSlot(0, team);
    Menu_SetBannerText(c, RosterTeam_GetNameText1(team));
    Menu_SetBannerMode(c, BANNER_MODE_TEXT);
    PLAYER_RECORD* best[3];
    JobOffers_BestThree(team, best);
    for (int32_t s = 0; s < 3; ++s) Portrait_SetPlayer(s, best[s]);
}

// The top menu's address tells the screens apart: the replacement screen plays its cue after the
// step, the other one before it.
void JobOffers_NextTeam(MENU_CONTROLLER* c) { Step(c, 1, Menu_GetTop(c) != &JobOffersReplacementMenu); }
void JobOffers_PreviousTeam(MENU_CONTROLLER* c) { Step(c, -1, Menu_GetTop(c) != &JobOffersReplacementMenu); }
void JobOffers_ToggleRoster(MENU_CONTROLLER* c) { ShowRoster(c, g_jobs.rosterShown ? 0 : 1); }

// The team is made a user's before the count is read, so the count includes it. With three users,
// the first take gives 1, announces user 2 and steps on; the third gives 3 and leaves the screen.
void JobOffers_TakeJob(MENU_CONTROLLER* c)
{
    TEAM_RECORD* team = GameMode_GetUserTeam();
    // StepToFreeTeam can give up on a team that is already a user's; such a team can't be taken
    // twice.
    if (team == nullptr || GameMode_IsUserTeam(team)) return;
    GameMode_SetUserTeam(team, 1);
    Franchise_SetActiveTeam(team);
    Franchise_AssignUserSlot(team);
    const int32_t taken = Franchise_CountUserTeams();
    if (taken >= UserCount()) {
        // As a step of a running sequence the screen hands control on to the next step; opened by
        // itself it just closes.
        if (MenuSequence_IsRunning()) MenuSequence_Continue(c);
        else Menu_Pop(c);
        return;
    }
    ShowMessage(c, FranchiseScreen_TextWithInt(JOBOFFERS_TEXT_NEXT_USER, taken + 1));
    // The team just taken now belongs to a user, so the next user has to start from another one.
    Step(c, 1, 1);
}

// Declining the question changes nothing and leaves the screen open.
void JobOffers_TakeReplacementJob(MENU_CONTROLLER* c)
{
    if (!Franchise_AskConfirm(TEXT_HANDLE(JOBOFFERS_TEXT_TAKE_REPLACEMENT | 1u), c)) return;
    Franchise_AcceptNewJob();
    Menu_Pop(c);
}

int32_t JobOffers_CountRows() { return Franchise_GetTeamPlayerCount(GameMode_GetUserTeam()); }

PLAYER_RECORD* JobOffers_GetRow(int32_t row)
{
    const TEAM_RECORD* team = GameMode_GetUserTeam();
    return team != nullptr && row >= 0 && row < JobOffers_CountRows() ? team->players[row] : nullptr;
}

// The row is stored unchecked; JobOffers_GetRow answers null for one outside the roster.
void JobOffers_SetCursor(int32_t row) { g_jobs.cursor = row; }

namespace {

void Enter(MENU_CONTROLLER* c)
{
    RosterBrowse_EnterFranchise(c);
    g_jobs.rosterShown = 0;
    g_jobs.cursor = 0;
}
// Only this entry arms the first-user message again; the replacement screen enters through Enter
// and leaves the flag as it was.
void EnterFirst(MENU_CONTROLLER* c)
{
    Enter(c);
    g_jobs.messageShown = 0;
}

void SetUpCommon(MENU_CONTROLLER* c)
{
    // JobOffers_ShowTeam returns early without a team, so old portraits would stay on the page if
    // they were not cleared first.
    ClearPortraits();
    ShowRoster(c, 0);
    JobOffers_ShowTeam(c);
}
void SetUp(MENU_CONTROLLER* c)
{
    GameSettings_GetRecord()->ratingGrades = 1;
    // The current team is kept if it is free; otherwise the search goes forward.
    StepToFreeTeam(1, 0);
    SetUpCommon(c);
    Menu_MarkStandardNodes(c);
}
// Standard nodes are not marked here, which matches kReplacementEvents having no pointer click.
void SetUpReplacement(MENU_CONTROLLER* c)
{
    StepToFreeTeam(1, 0);
    SetUpCommon(c);
}

void Frame(MENU_CONTROLLER* c)
{
    if (g_jobs.messageShown || UserCount() < 2) return;
    // Set before the popup opens, so later frames can't open a second one. With a single user the
    // early return is taken on each frame and no turn is announced.
    g_jobs.messageShown = 1;
    ShowMessage(c, FranchiseScreen_TextWithInt(JOBOFFERS_TEXT_FIRST_USER, Franchise_CountUserTeams() + 1));
}

void Card(MENU_CONTROLLER* c)
{
    PlayerCard_SetFranchisePagesHidden(0);
    PlayerCard_SetNextTeam(GameMode_GetUserTeam());
    // With the roster hidden, the card opens on portrait 0, the best player of the team on show.
    PlayerCard_OpenForPlayer(c, g_jobs.rosterShown ? JobOffers_GetRow(g_jobs.cursor) : Portrait_GetPlayer(0));
}

// Up and Down stop at the ends of the roster instead of wrapping, and do nothing while it is
// hidden.
void Up(MENU_CONTROLLER*)
{
    if (g_jobs.rosterShown && g_jobs.cursor > 0) --g_jobs.cursor;
}
void Down(MENU_CONTROLLER*)
{
    if (g_jobs.rosterShown && g_jobs.cursor + 1 < JobOffers_CountRows()) ++g_jobs.cursor;
}

void Pointer(MENU_CONTROLLER* c)
{
    if (c->hovered.object == nullptr) return;
    const char16_t* name = Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME);
    // A node without a name text is recognised by its own name hash.
    const NAME_HASH kind = name != nullptr ? Hash_Wide(name) : static_cast<const SCENE_NODE*>(c->hovered.object)->nameHash;
    if (kind == CLICK_TOGGLE_A || kind == CLICK_TOGGLE_B) JobOffers_ToggleRoster(c);
    else if (kind == CLICK_NEXT) JobOffers_NextTeam(c);
    else if (kind == CLICK_PREVIOUS) JobOffers_PreviousTeam(c);
}

const MENU_ACTION kEnter[] = {MenuAction_Call(EnterFirst), MenuAction_End()};
const MENU_ACTION kEnterReplacement[] = {MenuAction_Call(Enter), MenuAction_End()};
const MENU_ACTION kSetUp[] = {MenuAction_Call(SetUp), MenuAction_End()};
const MENU_ACTION kSetUpReplacement[] = {MenuAction_Call(SetUpReplacement), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kTake[] = {MenuAction_Call(JobOffers_TakeJob), MenuAction_End()};
const MENU_ACTION kTakeReplacement[] = {MenuAction_Call(JobOffers_TakeReplacementJob), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(JobOffers_NextTeam), MenuAction_End()};
const MENU_ACTION kPrevious[] = {MenuAction_Call(JobOffers_PreviousTeam), MenuAction_End()};
const MENU_ACTION kToggle[] = {MenuAction_Call(JobOffers_ToggleRoster), MenuAction_End()};
const MENU_ACTION kCard[] = {MenuAction_Call(Card), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(Down), MenuAction_End()};
const MENU_ACTION kPointer[] = {MenuAction_Call(Pointer), MenuAction_End()};

const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter},        {MENU_EVENT_READY, kSetUp},         {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_SELECT, kTake},        {MENU_EVENT_CONFIRM, kTake},        {MENU_EVENT_PREVIOUS, kNext},
    {MENU_EVENT_NEXT, kPrevious},      {MENU_EVENT_INCREASE, kToggle},     {MENU_EVENT_DECREASE, kToggle},
    {MENU_EVENT_BUTTON_8000, kCard},   {MENU_EVENT_UP, kUp},               {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_POINTER_CLICK, kPointer}, {0, nullptr},
};
const MENU_EVENT_PAIR kReplacementEvents[] = {
    {MENU_EVENT_ENTER, kEnterReplacement}, {MENU_EVENT_READY, kSetUpReplacement}, {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_SELECT, kTakeReplacement}, {MENU_EVENT_CONFIRM, kTakeReplacement}, {MENU_EVENT_PREVIOUS, kNext},
    {MENU_EVENT_NEXT, kPrevious},          {MENU_EVENT_INCREASE, kToggle},         {MENU_EVENT_DECREASE, kToggle},
    {MENU_EVENT_BUTTON_8000, kCard},       {MENU_EVENT_UP, kUp},                   {MENU_EVENT_DOWN, kDown},
    {0, nullptr},
};

// Both screens share one layout and differ only in name and events, so code that must tell them
// apart compares definition addresses.
constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events)
{
    return Menu_StandardPage(name, events, u"job_team_select", MENU_DEF_SELECT);
}

}  // namespace

const MENU_DEFINITION JobOffersMenu = Screen(u"JobOffersMenu", kEvents);
const MENU_DEFINITION JobOffersReplacementMenu = Screen(u"JobOffersReplacementMenu", kReplacementEvents);
