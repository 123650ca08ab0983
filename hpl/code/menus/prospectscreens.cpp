/*
 * Runs the prospect list pages of the scouting menus and of the draft, and supplies the grade and
 * class texts that the prospect card also uses. All the pages share one cursor, a row number that
 * is turned into a prospect entry whenever it is needed. Up and down events move it, frame events
 * put the selected player in portrait slot 0, and the confirm event does what the page is for:
 * open the popup, send a scout, ask to edit or make a draft pick. The event tables near the end
 * decide which of these handlers a page gets.
 */
#include "hpl/code/menus/prospectscreens.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scoutreport.h"
#include "hpl/code/menus/draftscreens.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/prospectcard.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/scoutingscreens.h"
#include "hpl/code/menus/webportal.h"
#include "hpl/code/overlay/scriptedstat.h"

namespace {

// The mode is passed to Scout_GetGrade. The other two hold back category 1 until the second
// scouting level; ProspectCard_GradeColour has the same rule for its row colours.
enum : int32_t {
    GRADE_MODE_NOW = 2,  // the team's knowledge after its latest report
    CATEGORY_SCOUTED_LATER = 1,
    LEVEL_SECOND_CATEGORY = 2,
};

// Shared by all the list pages and reset to 0 by each page's enter event, so a position does not
// carry over from one list to another.
int32_t g_cursor;

PLAYER_RECORD* PlayerOf(const PROSPECT_ENTRY* e) { return e != nullptr ? e->player : nullptr; }

}  // namespace

// The count and the row lookup must pass the same second value, 5, so that row numbers below the
// count refer to the same selection of prospects.
int32_t ProspectScreen_CountRows() { return ProspectList_CountAvailable(5); }
PROSPECT_ENTRY* ProspectScreen_GetRow(int32_t row) { return row >= 0 ? ProspectList_GetNthAvailable(row, 5) : nullptr; }
int32_t ProspectScreen_GetCursor() { return g_cursor; }
void ProspectScreen_SetCursor(int32_t row) { g_cursor = row < 0 ? 0 : row; }

// Works out a text id rather than a handle. Grade ids lie two apart, so grade 3 is the first id
// plus 6, and setting the low bit cannot make two grades share an id. A missing entry, or a
// category or grade out of range, gives the unknown text.
uint32_t ScoutReport_GradeText(const PROSPECT_ENTRY* entry, int32_t category)
{
    if (entry == nullptr || category < 0 || category >= PROSPECT_GRADE_CATEGORIES) return PROSPECT_TEXT_UNKNOWN | 1u;
    // Tested before the grade is fetched, so at level 0 or 1 this category reads as not scouted
    // whatever grade is stored.
    if (category == CATEGORY_SCOUTED_LATER && ProspectCard_ScoutingLevel(entry) < LEVEL_SECOND_CATEGORY) return PROSPECT_TEXT_NOT_SCOUTED | 1u;
    const int32_t grade = Scout_GetGrade(entry, category, Franchise_GetActiveTeam(), GRADE_MODE_NOW);
    if (grade < 0 || grade >= PROSPECT_GRADES) return PROSPECT_TEXT_UNKNOWN | 1u;
    return (PROSPECT_TEXT_GRADE_FIRST + 2u * static_cast<uint32_t>(grade)) | 1u;
}

uint32_t Prospect_ClassText(const PROSPECT_ENTRY* entry)
{
    // The tier comes from save data: one outside the five has the "?" text.
    if (entry == nullptr || entry->tier < 0 || entry->tier >= PROSPECT_TIERS) return PROSPECT_TEXT_UNKNOWN | 1u;
    // Same spacing as the grades: tier 2 is the first tier id plus 4, with the low bit set.
    return (PROSPECT_TEXT_TIER_FIRST + 2u * static_cast<uint32_t>(entry->tier)) | 1u;
}

// Asks first and opens the player editor only on yes. A row without a player ends here, before the
// question text that names him is made.
void ScoutInitial_Edit(MENU_CONTROLLER* menu)
{
    PROSPECT_ENTRY* e = ProspectScreen_GetRow(g_cursor);
    if (PlayerOf(e) == nullptr) return;
    TEXT_HANDLE question = FranchiseScreen_TextWithPlayer(PROSPECT_TEXT_ASK_EDIT, e->player);
    const int32_t yes = Franchise_AskConfirm(question, menu);
    TextHandle_Release(&question);
    if (yes) PlayerCreate_OpenFor(menu, nullptr, e->player);
}

void ScoutInitial_Done(MENU_CONTROLLER* menu)
{
    // The edit flag is cleared before the news is published and the page popped. Without a menu
    // the flag and the news are still dealt with; only the pop is skipped.
    Franchise_GetState()->draftClassEdit = 0;
    // The news held back while the class was edited goes out now (no day's features: no date).
    News_PublishDay(0, 0, menu);
    if (menu != nullptr) Menu_Pop(menu);
}

// Shows the popup for one prospect and acts on the answer. Popup_Show returns the choice, so the
// popup and its title are released before the switch, which may open another page.
void ScoutProspects_Menu(MENU_CONTROLLER* menu, PROSPECT_ENTRY* entry)
{
    if (menu == nullptr || PlayerOf(entry) == nullptr) return;
    // Four choices and an empty entry that ends the list; a new choice needs the array made one
    // larger.
    const POPUP_OPTION options[5] = {{TEXT_HANDLE(PROSPECT_TEXT_EDIT | 1u), PROSPECT_MENU_EDIT},
                                     {TEXT_HANDLE(PROSPECT_TEXT_CARD | 1u), PROSPECT_MENU_CARD},
                                     {TEXT_HANDLE(PROSPECT_TEXT_SEND_SCOUT | 1u), PROSPECT_MENU_SCOUT},
                                     {TEXT_HANDLE(PROSPECT_TEXT_CANCEL | 1u), PROSPECT_MENU_CANCEL},
                                     {}};
    TEXT_HANDLE title = FranchiseScreen_TextWithPlayer(PROSPECT_TEXT_MENU_TITLE, entry->player);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t choice = Popup_Show(&popup, title, options, nullptr, menu, 1, Menu_GetPad(menu), nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&title);
    switch (choice) {
    case PROSPECT_MENU_EDIT: PlayerCreate_OpenFor(menu, nullptr, entry->player); break;
    case PROSPECT_MENU_CARD:
        // ProspectCard_Open takes no prospect: it looks up the player in portrait slot 0, so the
        // slot must be set first.
        Portrait_SetPlayer(0, entry->player);
        ProspectCard_Open(menu);
        break;
    case PROSPECT_MENU_SCOUT: Scouting_SendScout(menu, entry); break;
    default: break;
    }
}

namespace {

// The row is looked up on each call and not kept. If the list has changed since, the result is
// whoever holds that row now.
PROSPECT_ENTRY* Selected() { return ProspectScreen_GetRow(g_cursor); }

void Open(MENU_CONTROLLER*) { g_cursor = 0; }
// The lists wear the league web portal's header, titled after the list.
TEXT_HANDLE PortalTitle(uint32_t id) { return TEXT_HANDLE(id | 1u); }
// PortalTitle is handed over as a function together with the id it is to turn into the title.
// Pages that bind the header here release it through Leave.
void BindPortal(MENU_CONTROLLER* menu, uint32_t title)
{
    WebPortal_BindHeader(menu, PortalTitle, title, WEBPORTAL_FLAG_PAGE_TITLE | WEBPORTAL_FLAG_DATE);
}
void Ready(MENU_CONTROLLER* menu)
{
    Menu_PlaySound(SCOUTING_CUE_PROSPECTS);
    Menu_MarkStandardNodes(menu);
}
void BoardReady(MENU_CONTROLLER* menu)
{
    BindPortal(menu, PROSPECT_TEXT_TITLE_BOARD);
    Ready(menu);
}
void Leave(MENU_CONTROLLER*) { WebPortal_Unbind(); }
void Frame(MENU_CONTROLLER*) { Portrait_SetPlayer(0, PlayerOf(Selected())); }
void Up(MENU_CONTROLLER*)
{
    if (g_cursor > 0) --g_cursor;
}
// The count is read afresh on each press. With 10 rows the cursor stops at 9, and with an empty
// list 1 < 0 fails, so it stays at 0.
void Down(MENU_CONTROLLER*)
{
    if (g_cursor + 1 < ProspectScreen_CountRows()) ++g_cursor;
}
void Click(MENU_CONTROLLER* menu) { FranchiseScreen_PointerClick(menu, FRANCHISE_HELP_ZONE); }
// Sets the portrait itself and does not rely on the last frame event, because the cursor may have
// moved since then and the card opens for the player in slot 0.
void Card(MENU_CONTROLLER* menu)
{
    Portrait_SetPlayer(0, PlayerOf(Selected()));
    ProspectCard_Open(menu);
}
void ProspectMenu(MENU_CONTROLLER* menu) { ScoutProspects_Menu(menu, Selected()); }
void SendScout(MENU_CONTROLLER* menu) { Scouting_SendScout(menu, Selected()); }
// The board is ranked again whenever the class screens open or close, so edits show in the tiers.
void Rerank(MENU_CONTROLLER*) { ProspectList_RankBoard(); }
// Binds the header and ranks the board before the common ready step, which plays the cue and marks
// the page's nodes.
void ProspectsReady(MENU_CONTROLLER* menu)
{
    BindPortal(menu, PROSPECT_TEXT_TITLE_PROSPECTS);
    ProspectList_RankBoard();
    Ready(menu);
}
void EditReady(MENU_CONTROLLER* menu)
{
    BindPortal(menu, PROSPECT_TEXT_TITLE_CLASS_EDIT);
    ProspectList_RankBoard();
    Ready(menu);
}
// The draft clock advances first and the selection is read afterwards, so if the tick changes the
// list, the portrait already shows the row's new holder.
void DraftFrame(MENU_CONTROLLER* menu)
{
    Draft_Tick(menu, Menu_GetFrameTime(menu));
    Portrait_SetPlayer(0, PlayerOf(Selected()));
}
void DraftFinish(MENU_CONTROLLER* menu) { Draft_FinishOrHandOver(menu); }
void DraftConfirm(MENU_CONTROLLER* menu) { Draft_ConfirmPick(menu, PlayerOf(Selected())); }

// Makes an action list of one call and the end entry. The macro is undefined again after the last
// list.
#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kOpen, Open);
ACTION(kBoardReady, BoardReady);
ACTION(kLeave, Leave);
ACTION(kFrame, Frame);
ACTION(kUp, Up);
ACTION(kDown, Down);
ACTION(kCard, Card);
ACTION(kClick, Click);
ACTION(kProspectMenu, ProspectMenu);
ACTION(kSendScout, SendScout);
ACTION(kEditAsk, ScoutInitial_Edit);
ACTION(kEditDone, ScoutInitial_Done);
ACTION(kRerank, Rerank);
ACTION(kProspectsReady, ProspectsReady);
ACTION(kEditReady, EditReady);
ACTION(kDraftFrame, DraftFrame);
ACTION(kDraftFinish, DraftFinish);
ACTION(kDraftConfirm, DraftConfirm);
#undef ACTION

// Confirm opens the popup with its choices. The board is ranked on ready and once more on exit,
// which covers edits started from that popup.
const MENU_EVENT_PAIR kProspectsEvents[] = {
    {MENU_EVENT_ENTER, kOpen}, {MENU_EVENT_EXIT, kRerank}, {MENU_EVENT_READY, kProspectsReady}, {MENU_EVENT_LEAVE, kLeave}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_CONFIRM, kProspectMenu},
    {MENU_EVENT_BUTTON_8000, kCard}, {MENU_EVENT_UP, kUp}, {MENU_EVENT_DOWN, kDown}, {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};
// Serves both the prospect board and the mock draft outside the draft. Confirm sends a scout
// directly, with no popup, and nothing here ranks the board.
const MENU_EVENT_PAIR kBoardEvents[] = {
    {MENU_EVENT_ENTER, kOpen}, {MENU_EVENT_READY, kBoardReady}, {MENU_EVENT_LEAVE, kLeave}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_CONFIRM, kSendScout},
    {MENU_EVENT_BUTTON_8000, kCard}, {MENU_EVENT_UP, kUp}, {MENU_EVENT_DOWN, kDown}, {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};
// Select ends the class edit and confirm asks to edit the selected player; the rest matches the
// prospects list.
const MENU_EVENT_PAIR kEditEvents[] = {
    {MENU_EVENT_ENTER, kOpen}, {MENU_EVENT_EXIT, kRerank}, {MENU_EVENT_READY, kEditReady}, {MENU_EVENT_LEAVE, kLeave}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_SELECT, kEditDone}, {MENU_EVENT_CONFIRM, kEditAsk},
    {MENU_EVENT_BUTTON_8000, kCard}, {MENU_EVENT_UP, kUp}, {MENU_EVENT_DOWN, kDown}, {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};
// The draft pages bind no portal header, so they have neither a ready nor a leave handler. Their
// frame handler also drives the draft through Draft_Tick; with the plain Frame handler these pages
// would not advance it.
const MENU_EVENT_PAIR kDraftEvents[] = {
    {MENU_EVENT_ENTER, kOpen}, {MENU_EVENT_FRAME, kDraftFrame}, {MENU_EVENT_SELECT, kDraftFinish},
    {MENU_EVENT_CONFIRM, kDraftConfirm}, {MENU_EVENT_BUTTON_8000, kCard}, {MENU_EVENT_UP, kUp}, {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_Scout_Prospects =
    Menu_StandardPage(u"FranchiseMenu_Scout_Prospects", kProspectsEvents, u"teamroster", MENU_DEF_BASE | MENU_DEF_BACK);
const MENU_DEFINITION FranchiseMenu_Scout_ProspectBoard =
    Menu_StandardPage(u"FranchiseMenu_Scout_ProspectBoard", kBoardEvents, u"teamroster", MENU_DEF_BASE | MENU_DEF_BACK);
// Outside the draft the mock draft is read on the prospect board's list, whose columns carry each
// prospect's mock-draft place and pick.
const MENU_DEFINITION FranchiseMenu_Scout_MockDraft =
    Menu_StandardPage(u"FranchiseMenu_Scout_MockDraft", kBoardEvents, u"teamroster", MENU_DEF_BASE | MENU_DEF_BACK);
// Both draft forms use the same events and layout and add the select flag for DraftFinish.
const MENU_DEFINITION FranchiseMenu_Scout_ProspectBoard_Draft = Menu_StandardPage(
    u"FranchiseMenu_Scout_ProspectBoard_Draft", kDraftEvents, u"draft_layout", MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT);
const MENU_DEFINITION FranchiseMenu_Scout_MockDraft_Draft = Menu_StandardPage(
    u"FranchiseMenu_Scout_MockDraft_Draft", kDraftEvents, u"draft_layout", MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT);
// Carries no back flag, unlike the other pages: ScoutInitial_Done, run on select, is what clears
// the edit flag, publishes the news and pops this page.
const MENU_DEFINITION FranchiseMenu_Scout_InitialEditMenu =
    Menu_StandardPage(u"FranchiseMenu_Scout_InitialEditMenu", kEditEvents, u"teamroster", MENU_DEF_SELECT);
