/*
 * Runs the franchise message screen: the user steps through folders, enters one to read, and the
 * text of the message under the cursor is shown beside the list. All state sits in g_news, which
 * the menu events write and which the list bindings and layout text callbacks read back. The enter
 * event resets that state, the ready event sets the labels and starts the opening clips, and the
 * frame event then moves the view from opening to open, to closed while quick nav is up, and back
 * to opening. List rows are resolved in two stages: a row number becomes an inbox position, which
 * serves as the row id, and the cells look up their text from that id.
 */
#include "hpl/code/menus/inboxscreen.h"

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/quicknav.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/inbox.h"
#include "common/code/shell/gameloop.h"
#include "hpl/code/menus/statsframe.h"

namespace {

// A single instance, because the row count binding and the layout callbacks are not handed a menu
// and must find the folder and view state here.
NEWS_INBOX_STATE g_news = {};

// The pad buttons the four hints show.
constexpr int32_t kHintButtons[NEWS_HINTS] = {2, 8, 7, 11};
// Indexed in step with the three label texts in News_OnPageSetUp: folders, messages, title.
constexpr int32_t kLabelSlots[3] = {8, 11, 2};
constexpr int32_t kFolderFirstFrame = 150;
constexpr int32_t kFolderFrameStep = 15;
constexpr float kFramesPerSecond = 60.0f;

NAME_HASH Messaging() { return Hash_Wide(NEWS_ELEMENT_MESSAGING); }
NAME_HASH Folders() { return Hash_Wide(NEWS_ELEMENT_FOLDERS); }

// Gives null when the menu, its page or the page's list does not exist yet, so callers test the
// result. kPlacement places a single list, hence index 0.
MENU_LIST* List(MENU_CONTROLLER* menu)
{
    MENU_PAGE* page = menu != nullptr ? Menu_GetPage(menu, 0) : nullptr;
    return page != nullptr && page->listCount > 0 ? &page->lists[0] : nullptr;
}


// ---- List rows and cells ----
int32_t Rows() { return News_CountFolder(g_news.folder); }
// The all-ones id stands for a row without a message; Position turns it back into -1.
uint32_t RowId(uint32_t row)
{
    const int32_t at = News_GetRowMessage(static_cast<int32_t>(row));
    return at < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(at);
}
// Ids above 0x7FFFFFFF do not fit a signed position, so they all count as no message.
int32_t Position(uint32_t id) { return id > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(id); }
TEXT_HANDLE Envelope(uint32_t id) { return TEXT_HANDLE(Inbox_IsUnread(Position(id)) ? NEWS_TEXT_UNREAD : NEWS_TEXT_READ); }
// Leaves the default handle in place when the id holds no message, so the inbox getters called
// here never see a negative position.
TEXT_HANDLE Cell(TEXT_HANDLE* (*text)(TEXT_HANDLE*, int32_t), uint32_t id)
{
    TEXT_HANDLE out;
    if (Position(id) >= 0) text(&out, Position(id));
    return out;
}
// A folder is a sender: News_CountFolder passes the folder index as the sender, so the folder
// column shows the sender's text.
TEXT_HANDLE FolderCell(uint32_t id) { return Cell(Inbox_GetSenderText, id); }
TEXT_HANDLE DateCell(uint32_t id) { return Cell(Inbox_GetDateText, id); }
TEXT_HANDLE SubjectCell(uint32_t id) { return Cell(Inbox_GetSubjectText, id); }

constexpr uint32_t kText = ListFormat(LIST_KIND_TEXT, 0, 0);
constexpr LIST_COLUMN Column(uint32_t format, const LIST_BINDING* value)
{
    return LIST_COLUMN{format, value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
}
const LIST_BINDING kEnvelope = {ListFn(&Envelope), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kFolder = {ListFn(&FolderCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kDate = {ListFn(&DateCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kSubject = {ListFn(&SubjectCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kColumns[4] = {Column(kText, &kEnvelope), Column(kText, &kFolder), Column(kText, &kDate), Column(kText, &kSubject)};
const LIST_COLUMN* const kColumnList[] = {&kColumns[0], &kColumns[1], &kColumns[2], &kColumns[3], nullptr};
const LIST_BINDING kCount = {ListFn(&Rows), ListArgs(0), {}};
// This binding receives the row number, while the cell bindings above receive the id it produced.
const LIST_BINDING kId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kCount, &kId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumnList};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};
const LIST_DESCRIPTOR kList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR,
                               0,       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
const LIST_PLACEMENT kPlacement[] = {{&kList, 200.0f, 600.0f, 80.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};

// ---- Layout callbacks ----
int32_t SelectedMessage(MENU_CONTROLLER* menu)
{
    MENU_LIST* list = List(menu);
    // An empty list has no cursor row to take an id from.
    if (list == nullptr || list->rows <= 0) return -1;
    return Position(MenuList_GetRowId(list, list->cursorRow));
}
void SelectedText(void* arguments, TEXT_HANDLE* (*text)(TEXT_HANDLE*, int32_t))
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    // Outside the open view the position is forced to -1, so the message texts stay blank while
    // the screen opens or is closed.
    const int32_t at = g_news.viewState == NEWS_VIEW_OPEN ? SelectedMessage(Main_GetMenuSystem()) : -1;
    // The old handle is released before it is overwritten, and the slot is left empty so that a
    // text from an earlier message cannot linger when none is selected.
    TextHandle_Release(c->text);
    *c->text = TEXT_HANDLE();
    if (at >= 0) text(c->text, at);
}
void FolderText(void* a) { SelectedText(a, Inbox_GetSenderText); }
void BodyText(void* a) { SelectedText(a, Inbox_GetBodyText); }
void SubjectText(void* a) { SelectedText(a, Inbox_GetSubjectText); }
void HintText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    MENU_PAGE* page = Menu_GetPage(Main_GetMenuSystem(), 0);
    // The count test also protects the modulo below from a zero divisor, and the page is tested
    // before its flags are read.
    const bool shown = g_news.viewState == NEWS_VIEW_OPEN && g_news.hintCount > 0 && page != nullptr &&
                       (page->flags & (MENU_PAGE_INPUT_LOCKED | MENU_PAGE_UNDER_OVERLAY)) == 0;
    TextHandle_Release(c->text);
    *c->text = TEXT_HANDLE();
    if (!shown) return;
    const int32_t i = g_news.hintIndex % g_news.hintCount;
    TEXT_HANDLE glyph, label;
    // The button and the hint text share index i, so kHintButtons must keep the order in which
    // News_BuildHints fills hintIds.
    Button_GlyphParams(Main_GetMenuSystem(), kHintButtons[i], &glyph, &label);
    const TEXT_HANDLE format(g_news.hintIds[i]);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&glyph), TextArg(&label)}};
    TextHandle_AssignFormatted(c->text, &format, args);
}
void DateText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    TextHandle_Release(c->text);
    *c->text = TEXT_HANDLE();
    // The date does not depend on the view state, unlike the message and hint texts.
    StatsTitle_Date(c->text, nullptr);
}
const LAYOUT_TEXT_ENTRY kTexts[] = {{0, Hash_NarrowConst("INBOX_FOLDER"), FolderText, 0},
                                    {0, Hash_NarrowConst("INBOX_BODY"), BodyText, 0},
                                    {0, Hash_NarrowConst("INBOX_SUBJECT"), SubjectText, 0},
                                    {0, Hash_NarrowConst("INBOX_HINT"), HintText, 0},
                                    {0, Hash_NarrowConst("INBOX_DATE"), DateText, 0},
                                    {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Used for the first opening and for each reopening. The list starts hidden and without focus;
// News_OnFrame shows it once the opening clip is through.
void OpenAnimations(MENU_CONTROLLER* menu)
{
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    Layout_PlayElementAnim(layout, Messaging(), Hash_Wide(NEWS_CLIP_OPEN));
    Layout_PlayElementAnim(layout, Folders(), Hash_Wide(NEWS_CLIP_OPEN));
    if (MENU_LIST* list = List(menu)) {
        MenuList_SetFocused(list, 0);
        MenuList_SetVisible(list, 0);
    }
    Menu_PlaySound(NEWS_CUE_OPEN);
}

void Wheel(MENU_CONTROLLER* menu)
{
    if (menu->wheel > 0.0f) News_PrevFolder(menu);
    else if (menu->wheel < 0.0f) News_NextFolder(menu);
}

// Folders do not wrap: a step of -1 from folder 0 returns with no sound and no refresh.
void StepFolder(MENU_CONTROLLER* menu, int32_t by)
{
    if (g_news.viewState != NEWS_VIEW_OPEN) return;
    // Reset ahead of the reading test, because while reading the same up or down input moves the
    // cursor, and the next message needs its own full time before it is marked as read.
    g_news.selectionTimer = 0.0f;
    if (g_news.reading) return;  // the list-menu handler moves the cursor
    const int32_t folder = g_news.folder + by;
    if (folder < 0 || folder >= NEWS_FOLDERS) return;
    g_news.folder = folder;
    Layout_SetElementTime(Menu_GetLayout(menu), Folders(), News_FolderTime(folder));
    Menu_PlaySound(u"Ambient: Menu Move Cursor");
    // The row count and ids depend on g_news.folder, so the list is refreshed only after the new
    // folder is stored.
    if (MENU_LIST* list = List(menu)) MenuList_Refresh(list);
}

const MENU_ACTION kOpen[] = {MenuAction_Call(News_OnOpen), MenuAction_End()};
const MENU_ACTION kSetUp[] = {MenuAction_Call(News_OnPageSetUp), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(News_OnFrame), MenuAction_End()};
const MENU_ACTION kToggle[] = {MenuAction_Call(News_ToggleReading), MenuAction_End()};
const MENU_ACTION kPrev[] = {MenuAction_Call(News_PrevFolder), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(News_NextFolder), MenuAction_End()};
const MENU_ACTION kWheel[] = {MenuAction_Call(Wheel), MenuAction_End()};
// Up and down reach StepFolder in both modes; while reading it just restarts the selection timer.
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_ENTER, kOpen},         {MENU_EVENT_READY, kSetUp}, {MENU_EVENT_FRAME, kFrame},
                                   {MENU_EVENT_CONFIRM, kToggle},     {MENU_EVENT_POINTER_CLICK, kToggle},
                                   {MENU_EVENT_UP, kPrev},            {MENU_EVENT_DOWN, kNext},   {MENU_EVENT_WHEEL, kWheel},
                                   {0, nullptr}};

}  // namespace

int32_t News_CountFolder(int32_t folder)
{
    if (folder < 0 || folder >= NEWS_FOLDERS) return 0;
    return Inbox_CountBySender(Franchise_GetActiveTeam(), folder);
}

// Turns a row of the current folder into an inbox position, or -1 when the row is negative or past
// the folder's messages, so callers need only test the sign.
int32_t News_GetRowMessage(int32_t row)
{
    if (row < 0) return -1;
    const int32_t at = Inbox_FindBySender(Franchise_GetActiveTeam(), g_news.folder, row);
    return at == INBOX_NOT_FOUND ? -1 : at;
}

// Gives the time in seconds at which the folders clip shows this folder: folder 0 is 150 / 60 =
// 2.5, and each further folder adds 15 / 60 = 0.25, so folder 2 is 3.0.
float News_FolderTime(int32_t folder)
{
    return static_cast<float>(kFolderFirstFrame + kFolderFrameStep * folder) / kFramesPerSecond;
}

// The second and third hints depend on the reading flag, so this must run after the flag changes.
// It also restarts the cycle at the first hint.
void News_BuildHints(MENU_CONTROLLER*)
{
    g_news.hintTimer = 0.0f;
    g_news.hintIndex = 0;
    const uint32_t ids[NEWS_HINTS] = {NEWS_TEXT_HINT_FIRST, g_news.reading ? NEWS_TEXT_HINT_READING_2 : NEWS_TEXT_HINT_FOLDERS_2,
                                      g_news.reading ? NEWS_TEXT_HINT_READING_3 : NEWS_TEXT_HINT_FOLDERS_3, NEWS_TEXT_HINT_LAST};
    for (int32_t i = 0; i < NEWS_HINTS; ++i) g_news.hintIds[i] = ids[i];
    g_news.hintCount = NEWS_HINTS;
}

// Also called by News_OnFrame after quick nav closes, so returning from it starts again at folder
// 0 and not in reading mode.
void News_OnOpen(MENU_CONTROLLER* menu)
{
    g_news.viewState = NEWS_VIEW_OPENING;
    g_news.folder = 0;
    g_news.selectionTimer = 0.0f;
    g_news.reading = 0;
    News_BuildHints(menu);
}

void News_OnPageSetUp(MENU_CONTROLLER* menu)
{
    Menu_SetPageText(menu, kLabelSlots[0], TEXT_HANDLE(NEWS_TEXT_LABEL_FOLDERS));
    Menu_SetPageText(menu, kLabelSlots[1], TEXT_HANDLE(NEWS_TEXT_LABEL_MESSAGES));
    Menu_SetPageText(menu, kLabelSlots[2], TEXT_HANDLE(NEWS_TEXT_LABEL_TITLE));
    OpenAnimations(menu);
}

void News_OnFrame(MENU_CONTROLLER* menu)
{
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    switch (g_news.viewState) {
    case NEWS_VIEW_OPENING:
        // Folder steps, toggling and message texts all wait for the open state, which is held back
        // until this element reaches phase 3.
        if (Layout_GetElementPhase(layout, Messaging()) != 3) return;
        if (MENU_LIST* list = List(menu)) MenuList_SetVisible(list, 1);
        Layout_PlayElementAnim(layout, Folders(), Hash_Wide(NEWS_CLIP_SETTLE));
        g_news.hintTimer = 0.0f;
        g_news.viewState = NEWS_VIEW_OPEN;
        return;
    case NEWS_VIEW_OPEN: {
        // Quick nav is not tested while opening, so if it comes up then, the view closes on its
        // first open frame.
        if (QuickNav_IsOpen(menu)) {
            if (MENU_LIST* list = List(menu)) MenuList_SetVisible(list, 0);
            Layout_PlayElementAnim(layout, Messaging(), Hash_Wide(NEWS_CLIP_CLOSE));
            Layout_PlayElementAnim(layout, Folders(), Hash_Wide(NEWS_CLIP_CLOSE));
            g_news.hintTimer = 0.0f;
            g_news.viewState = NEWS_VIEW_CLOSED;
            Menu_PlaySound(NEWS_CUE_CLOSE);
            return;
        }
        const int32_t row = Menu_GetSelectedRow(menu);
        // Tested before this frame's time is added, so a message is marked on the frame after its
        // timer passes the limit. The position can be -1, hence the null check on the message.
        if (row >= 0 && g_news.selectionTimer > NEWS_READ_SECONDS) {
            if (INBOX_MESSAGE* m = Inbox_GetMessage(SelectedMessage(menu))) m->unread = 0;
        }
        const float dt = menu->frameTime;
        g_news.selectionTimer += dt;
        g_news.hintTimer += dt;
        // The timer returns to zero and drops any overshoot; with four hints the index runs 0, 1,
        // 2, 3, 0.
        if (g_news.hintTimer > NEWS_HINT_SECONDS) {
            g_news.hintTimer = 0.0f;
            if (g_news.hintCount > 0) g_news.hintIndex = (g_news.hintIndex + 1) % g_news.hintCount;
        }
        return;
    }
    default:
        // Reopening waits for both quick nav to be gone and the closing clip to reach phase 3, so
        // the opening clip does not cut it short.
        if (QuickNav_IsOpen(menu) || Layout_GetElementPhase(layout, Messaging()) != 3) return;
        News_OnOpen(menu);
        OpenAnimations(menu);
        return;
    }
}

// Reading starts only in a folder with messages but can end at any time while the view is open.
// The flag and the list focus change together, since StepFolder relies on the flag to leave the
// cursor to the list.
void News_ToggleReading(MENU_CONTROLLER* menu)
{
    if (g_news.viewState != NEWS_VIEW_OPEN) return;
    MENU_LIST* list = List(menu);
    if (g_news.reading) {
        g_news.reading = 0;
        if (list != nullptr) MenuList_SetFocused(list, 0);
    } else if (News_CountFolder(g_news.folder) > 0) {
        g_news.reading = 1;
        // Time spent browsing folders must not count towards marking the first message as read.
        g_news.selectionTimer = 0.0f;
        if (list != nullptr) MenuList_SetFocused(list, 1);
    }
    News_BuildHints(menu);
}

void News_PrevFolder(MENU_CONTROLLER* menu) { StepFolder(menu, -1); }
void News_NextFolder(MENU_CONTROLLER* menu) { StepFolder(menu, 1); }
const NEWS_INBOX_STATE* News_GetState() { return &g_news; }

const MENU_DEFINITION FranchiseMenu_News = {nullptr, u"FranchiseMenu_News", kEvents, Menu_ListMenuHandler, 0, nullptr, 1, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kPlacement, u"messaging",
                                            &kCallbacks, nullptr, 0, 0, MENU_DEF_BACK, 0};
