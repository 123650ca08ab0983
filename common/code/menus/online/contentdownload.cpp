/*
 * Runs the menu screens that list, search, rate and download shared content and the official
 * roster update. A set-up record puts the kind and search mode in g_state and switches to a list
 * screen; the reel screens pick their first type themselves. The screen's enter event opens the
 * category browser, its ready event runs a query behind a progress popup, and the list then reads
 * its rows straight from the query results. Choosing a row downloads the entry into a held buffer,
 * which the save screen takes over. Exit reads the type code before it closes the browser, because
 * that code comes from it.
 */
#include "common/code/menus/online/contentdownload.h"
#include "common/code/menus/online/contentscreens_local.h"

#include <cstring>

#include "common/code/content/contentutil.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/textedit.h"
#include "common/code/online/contentbrowse.h"
#include "common/code/online/onlinequery.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/contentmanager.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "core/hash.h"
#include "core/strbuf.h"
#include "core/wstr.h"

namespace {

// One row a kind: type code, the downloaded-content list's category, the user-slot state word a
// stored download marks (rosters and players change the roster, sliders the settings).
const CONTENT_KIND kKinds[CONTENT_KINDS] = {
    {CONTENT_TYPE_ROSTER, 0, 2},
    {CONTENT_TYPE_SLIDERS, 1, 0},
    {CONTENT_TYPE_PLAYER, 2, 2},
    {CONTENT_TYPE_PLAYBOOK, 3, -1},
    {CONTENT_TYPE_OFFICIAL, 4, 2},
};
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == CONTENT_KINDS, "one row a kind");

// The one state behind all the list, search and reel screens here. Opening a screen sets the
// per-visit flags and Exit clears them, but the list mode, the search mode and the typed search
// text outlive a visit.
CONTENT_DOWNLOAD_STATE g_state = {CONTENT_LIST_TOP, CONTENT_KIND_ALL, CONTENT_SEARCH_BY_TITLE, 0, 0, 0, -1, 0, {}};

TEXT_HANDLE WideText(const char16_t* text) { return ContentScreen_Text(text); }

// Text ids of the kinds lie two apart, so kind 3 gives CONTENT_TEXT_KIND_NAME + 6. A kind out of
// range gets the name for all kinds instead of an unrelated text.
TEXT_HANDLE KindName(int32_t kind)
{
    return TEXT_HANDLE(CONTENT_TEXT_KIND_NAME + 2u * static_cast<uint32_t>(kind >= 0 && kind <= CONTENT_KIND_ALL ? kind : CONTENT_KIND_ALL));
}

// The argument list holds the argument's address, hence the reference parameter. The second number
// of the list's header matches the argument count: 1 here, 2 in RatingText, 3 in
// ContentDownload_DateText.
TEXT_HANDLE FormatWith(uint32_t format, const TEXT_HANDLE& argument)
{
    const TEXT_HANDLE f(format);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&argument)}};
    TEXT_HANDLE out = 0;
    TextHandle_MakeFormatted(&out, &f, args);
    return out;
}

// The caller owns the text it gets back; WaitWithProgress and ShowPercent release theirs after
// use.
TEXT_HANDLE FormatNumber(uint32_t format, int32_t value)
{
    const TEXT_HANDLE f(format);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TEXT_HANDLE out = 0;
    TextHandle_MakeFormatted(&out, &f, args);
    return out;
}

void Message(MENU_CONTROLLER* controller, TEXT_HANDLE text) { ContentScreen_Message(controller, text); }
void RefreshList(MENU_CONTROLLER* controller) { ContentScreen_RefreshList(controller); }

// Counts 0 while no results are held, so the list can ask for rows before a query or after Leave
// has freed them.
int32_t Results() { return OnlineQuery_HasResults() ? OnlineQuery_GetResult() : 0; }

// Tests the list mode, not the kind, so it is right only once Open or OpenReel has set the mode.
bool Official() { return g_state.listMode == CONTENT_LIST_OFFICIAL; }

// ---- The progress popup of queries and downloads ----
struct PROGRESS {
    // Points at the popup on WaitWithProgress's stack, so it holds only while that call runs; the
    // whole record is cleared before the call returns.
    POPUP_DIALOG* popup;
    TEXT_HANDLE what;  // the downloaded entry's title; empty for a query
};
PROGRESS g_progress = {};

// Picks the wording by whether a title is set: a query shows the percentage alone, a download the
// title and the percentage.
void ShowPercent(POPUP_DIALOG* popup, int32_t percent)
{
    TEXT_HANDLE text = 0;
    if (TextHandle_IsEmpty(&g_progress.what)) {
        text = FormatNumber(CONTENT_TEXT_QUERYING, percent);
    } else {
        const TEXT_HANDLE f(CONTENT_TEXT_DOWNLOADING);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&g_progress.what), TextArg(&percent)}};
        TextHandle_MakeFormatted(&text, &f, args);
    }
    // The message takes the new text first; only then is the local handle given up.
    TextHandle_Assign(&popup->message, &text, 1);
    TextHandle_Release(&text);
    // Remembered so that ProgressTick rebuilds the text only when the number changes.
    g_state.shownPercent = percent;
}

// The popup's tick: 1 while the work runs, 0 once it has ended in whatever way. The result is not
// judged here; WaitWithProgress reads the status again afterwards.
int32_t ProgressTick(POPUP_DIALOG* popup, float)
{
    const int32_t status = OnlineQuery_GetStatus();
    const int32_t percent = OnlineQuery_GetProgress();
    if (popup != nullptr && percent != g_state.shownPercent) ShowPercent(popup, percent);
    return status == ONLINE_QUERY_RUNNING ? 1 : 0;
}

// Runs the popup while the query or download runs; its one option cancels. 1 when the work ended
// on its own and was not cancelled.
int32_t WaitWithProgress(MENU_CONTROLLER* controller, const TEXT_HANDLE& what)
{
    // Work that has already ended, or never started, gets no popup; the status alone then decides
    // the result.
    if (OnlineQuery_GetStatus() == ONLINE_QUERY_RUNNING) {
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        g_progress = PROGRESS{&popup, what};
        // No real percentage is -1, so the first tick writes the text even at 0 percent.
        g_state.shownPercent = -1;
        const POPUP_OPTION cancel[] = {{TEXT_HANDLE(CONTENT_TEXT_CANCEL), 1}, {TEXT_HANDLE(), 0}};
        // A query's first text is made here and released below. A download's is the caller's
        // title, which the caller still uses and releases itself, so it must not be released here.
        TEXT_HANDLE first = TextHandle_IsEmpty(&what) ? FormatNumber(CONTENT_TEXT_QUERYING, 0) : TEXT_HANDLE(what);
        Popup_Show(&popup, first, cancel, ProgressTick, controller, 1, Menu_GetPad(controller), nullptr, 0, 0);
        if (TextHandle_IsEmpty(&what)) TextHandle_Release(&first);
        // Closed while the work still ran: cancelled by the user, or the popup could not run.
        if (OnlineQuery_GetStatus() == ONLINE_QUERY_RUNNING) OnlineQuery_Cancel();
        Popup_Release(&popup);
        g_progress = PROGRESS{};
    }
    // After a cancel the status is no longer expected to be finished, so the callers see 0 and
    // treat it like a failure.
    return OnlineQuery_GetStatus() == ONLINE_QUERY_FINISHED ? 1 : 0;
}

void SetTitle(MENU_CONTROLLER* controller, uint32_t format)
{
    Menu_SetPageText(controller, CONTENT_PAGE_TEXT_TITLE, FormatWith(format, KindName(g_state.kind)));
}

// Keeps the flag as well as the text: Entered uses it to tell a finished query without entries
// from a cancelled one. When not shown, the page text is set to the empty handle.
void ShowCount(MENU_CONTROLLER* controller, int32_t shown)
{
    g_state.countShown = shown;
    Menu_SetPageText(controller, CONTENT_PAGE_TEXT_COUNT, shown ? FormatNumber(CONTENT_TEXT_COUNT, Results()) : TEXT_HANDLE(0));
}

// After the query's popup: a cancelled query shows an empty list and no count.
void AfterQuery(MENU_CONTROLLER* controller, int32_t finished)
{
    if (!finished) {
        // Frees and allocates again, so that rows which arrived before the cancel are dropped
        // while the list still has a result set to read.
        OnlineQuery_FreeResults();
        OnlineQuery_AllocResults();
        ShowCount(controller, 0);
    } else {
        ShowCount(controller, 1);
    }
    RefreshList(controller);
}

// The order word sent with a category query: 1 for the top list, 2 for the most downloaded, 0 for
// the latest and the official list. Searches do not use it.
int32_t QueryOrder()
{
    switch (g_state.listMode) {
        case CONTENT_LIST_TOP: return 1;
        case CONTENT_LIST_MOST_DOWNLOADED: return 2;
        default: return 0;
    }
}

// The official type is fixed, while the other lists ask the browser for its current category. Call
// it after the list mode is set and, for those lists, between ContentBrowse_BeginUploads and
// ContentBrowse_End.
int32_t TypeCode() { return Official() ? CONTENT_TYPE_OFFICIAL : ContentBrowse_GetCategory(); }

// ---- The list ----
const ONLINE_CONTENT_ENTRY* Entry(uint32_t row)
{
    return static_cast<int32_t>(row) < Results() ? OnlineQuery_GetEntry(static_cast<int32_t>(row)) : nullptr;
}

// The entry's rating word is in tenths of a star.
TEXT_HANDLE RatingText(uint32_t tenths)
{
    const int32_t whole = static_cast<int32_t>(tenths / 10u), part = static_cast<int32_t>(tenths % 10u);
    const TEXT_HANDLE f(CONTENT_TEXT_RATED);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&whole), TextArg(&part)}};
    TEXT_HANDLE out = 0;
    TextHandle_MakeFormatted(&out, &f, args);
    return out;
}

enum CELL { CELL_TITLE, CELL_RATING, CELL_DOWNLOADS, CELL_DATE };
// The columns after the title: the official update shows the date, then the downloads; the
// most-downloaded list and the searches downloads before rating; the others rating first.
CELL CellOf(uint32_t column)
{
    if (column == 0) return CELL_TITLE;
    const bool first = column == 1;
    if (Official()) return first ? CELL_DATE : CELL_DOWNLOADS;
    const bool downloadsFirst = g_state.listMode == CONTENT_LIST_MOST_DOWNLOADED || g_state.searching;
    // One comparison covers both orders. With downloads first, column 1 gives true == true, so
    // downloads, and column 2 false == true, so rating. With rating first, column 1 gives true ==
    // false, so rating, and column 2 downloads.
    return first == downloadsFirst ? CELL_DOWNLOADS : CELL_RATING;
}

// Reads the entry anew on each call and keeps nothing, so a refreshed list shows the new results
// at once.
TEXT_HANDLE Cell(uint32_t row, uint32_t column)
{
    const ONLINE_CONTENT_ENTRY* e = Entry(row);
    if (e == nullptr) return MenuList_TextBlank(0);
    switch (CellOf(column)) {
        case CELL_RATING: return RatingText(e->words[3]);
        case CELL_DOWNLOADS: return FormatNumber(CONTENT_TEXT_NUMBER, static_cast<int32_t>(e->words[4]));
        case CELL_DATE: return ContentDownload_DateText(e->date.year, e->date.month, e->date.day);
        default: return WideText(e->title);
    }
}
// A binding passes just the row id, so the column number has to be fixed by a function of its own
// for each column.
TEXT_HANDLE Cell0(uint32_t row) { return Cell(row, 0); }
TEXT_HANDLE Cell1(uint32_t row) { return Cell(row, 1); }
TEXT_HANDLE Cell2(uint32_t row) { return Cell(row, 2); }
int32_t Rows() { return Results(); }
// The row's index is its id. The cells receive the id and use it as an index into the results, so
// a different id scheme would also need a change in Entry.
uint32_t RowId(uint32_t row) { return row; }
// The list hands over its owner as a 32-bit word, which is turned back into the controller here.
void SelectAction(uint32_t owner, uint32_t row)
{
    ContentDownload_ChooseEntry(reinterpret_cast<MENU_CONTROLLER*>(static_cast<uintptr_t>(owner)), static_cast<int32_t>(row));
}

const LIST_BINDING kCell0 = {ListFn(&Cell0), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kCell1 = {ListFn(&Cell1), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kCell2 = {ListFn(&Cell2), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kColumns[3] = {ListTextColumn(&kCell0), ListTextColumn(&kCell1), ListTextColumn(&kCell2)};
// The column, set and placement lists carry no counts; a null entry ends them and must stay last.
const LIST_COLUMN* const kColumnList[] = {&kColumns[0], &kColumns[1], &kColumns[2], nullptr};
const LIST_BINDING kCount = {ListFn(&Rows), ListArgs(0), {}};
const LIST_BINDING kId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kCount, &kId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumnList};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};
const LIST_BINDING kSelect = {ListFn(&SelectAction), ListArgs(2, LIST_ARG_OWNER, LIST_ARG_ROW), {}};
const LIST_DESCRIPTOR kList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR,
                               0,       nullptr, &kSelect, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
const LIST_PLACEMENT kPlacement[] = {{&kList, 60.0f, 580.0f, 130.0f, 380.0f}, {nullptr, 0, 0, 0, 0}};

// ---- Events of the list screens ----
void ReleasePreview() {}

void Open(MENU_CONTROLLER*, int32_t listMode)
{
    // Set before TypeCode is called below, since TypeCode looks at the mode to choose between the
    // official type and the browser's category.
    g_state.listMode = listMode;
    g_state.searching = 0;
    g_state.reel = 0;
    g_state.stored = 0;
    g_state.countShown = 0;
    ContentBrowse_BeginUploads();
    ContentBrowse_SetIndex(ContentBrowse_FindUploadCategory(TypeCode()));
    // Taking the official update loads it over the live roster, so the roster is backed up before
    // a download can be chosen. Entered and Exit restore it.
    if (listMode == CONTENT_LIST_OFFICIAL) Roster_MakeBackup();
}
void OpenTop(MENU_CONTROLLER* c) { Open(c, CONTENT_LIST_TOP); }
void OpenLatest(MENU_CONTROLLER* c) { Open(c, CONTENT_LIST_LATEST); }
void OpenMost(MENU_CONTROLLER* c) { Open(c, CONTENT_LIST_MOST_DOWNLOADED); }
// Sets the kind itself, so the title is right even when the screen was not reached through its
// set-up record.
void OpenOfficial(MENU_CONTROLLER* c)
{
    g_state.kind = CONTENT_KIND_OFFICIAL;
    Open(c, CONTENT_LIST_OFFICIAL);
}
// The reels open on the section's first type.
void OpenReel(MENU_CONTROLLER* c, int32_t listMode)
{
    ContentBrowse_BeginUploads();
    ContentBrowse_SetIndex(0);
    g_state.kind = ContentDownload_KindOfType(ContentBrowse_GetCategory());
    g_state.listMode = listMode;
    g_state.searching = 0;
    g_state.stored = 0;
    g_state.countShown = 0;
    g_state.reel = 1;
    (void)c;
}
void OpenLatestReel(MENU_CONTROLLER* c) { OpenReel(c, CONTENT_LIST_LATEST); }
void OpenTopReel(MENU_CONTROLLER* c) { OpenReel(c, CONTENT_LIST_TOP); }
void ReelEntered(MENU_CONTROLLER* c)
{
    ContentDownload_Query(c);
    // The hint about changing the type appears only from two types up, the same limit below which
    // ContentDownload_StepType does nothing.
    if (ContentBrowse_GetCategoryCount() >= 2) Menu_SetPageText(c, CONTENT_PAGE_TEXT_HINT, TEXT_HANDLE(CONTENT_TEXT_REEL_HINT));
}
void ReelPrevious(MENU_CONTROLLER* c) { ContentDownload_StepType(c, 0); }
void ReelNext(MENU_CONTROLLER* c) { ContentDownload_StepType(c, 1); }

void OpenSearch(MENU_CONTROLLER* c)
{
    Open(c, CONTENT_LIST_LATEST);
    // Must follow Open, which clears the flag. It puts downloads before rating in the columns,
    // although the list mode is the latest list.
    g_state.searching = 1;
}

void Exit(MENU_CONTROLLER*)
{
    ReleasePreview();
    OnlineQuery_FreeResults();
    // Read before ContentBrowse_End, since for all but the official list the code is the browser's
    // current category.
    const int32_t code = TypeCode();
    ContentBrowse_End();
    if (g_state.stored) {
        const CONTENT_KIND* k = ContentDownload_GetKind(ContentDownload_KindOfType(code));
        // Marks the slot state that the stored kind affects: word 2 for a roster or player, word 0
        // for sliders. A playbook has -1 and marks nothing.
        if (k != nullptr && k->stateWord >= 0) UserSlot_SetState(k->stateWord, 1);
    }
    // The official update never sets the stored flag, so leaving puts the old roster back without
    // marking the roster as changed.
    if (g_state.listMode == CONTENT_LIST_OFFICIAL) Roster_RestoreBackup(1);
    g_state.stored = 0;
    g_state.searching = 0;
    g_state.reel = 0;
    g_state.kind = CONTENT_KIND_ALL;
}

// Queries first, then for the official list puts the backed-up roster back, so an update loaded by
// a download does not stay in the live roster when the screen is ready again.
void Entered(MENU_CONTROLLER* c)
{
    ContentDownload_Query(c);
    if (g_state.listMode != CONTENT_LIST_OFFICIAL) return;
    // The downloaded update lives on only in the file the save screen wrote.
    Roster_RestoreBackup(0);
    // Needs both tests: a cancelled query also has no results, but its count is not shown, and the
    // user needs no message about it.
    if (g_state.countShown && Results() == 0) Message(c, TEXT_HANDLE(CONTENT_TEXT_NO_RESULT));
}
void SearchEntered(MENU_CONTROLLER* c) { ContentDownload_Search(c); }
void SearchAgain(MENU_CONTROLLER* c) { ContentDownload_Search(c); }
// Drops the results when the screen is left; the ready handlers allocate a new set before they
// query or search.
void Leave(MENU_CONTROLLER*) { OnlineQuery_FreeResults(); }

// The banner's title field shows the page title, the count field the result count.
void PageText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call->controller == nullptr || call->text == nullptr) return;
    const TEXT_HANDLE* text = Menu_GetPageText(call->controller, static_cast<int32_t>(call->user.word));
    if (text != nullptr && TextHandle_IsEmpty(text) == 0) TextHandle_Assign(call->text, text, 1);
}
// The three hashes stand above kTexts because the table copies their values, and objects in one
// source file are initialised in the order they are defined.
const NAME_HASH kTitleField = Hash_WideNoCase(u"TEXT_PAGE_TITLE");
const NAME_HASH kCountField = Hash_WideNoCase(u"TEXT_PAGE_COUNT");
const NAME_HASH kHintField = Hash_WideNoCase(u"TEXT_PAGE_HINT");
const LAYOUT_TEXT_ENTRY kTexts[] = {{0, kTitleField, PageText, CONTENT_PAGE_TEXT_TITLE},
                                    {0, kCountField, PageText, CONTENT_PAGE_TEXT_COUNT},
                                    {0, kHintField, PageText, CONTENT_PAGE_TEXT_HINT},
                                    {0, 0, nullptr, 0}};

// Appends the end marker to the actions, so a list cannot be written without it.
#define CD_ACTIONS(name, ...) const MENU_ACTION name[] = {__VA_ARGS__, MenuAction_End()}
CD_ACTIONS(kOpenTop, MenuAction_Call(OpenTop));
CD_ACTIONS(kOpenLatest, MenuAction_Call(OpenLatest));
CD_ACTIONS(kOpenMost, MenuAction_Call(OpenMost));
CD_ACTIONS(kOpenOfficial, MenuAction_Call(OpenOfficial));
CD_ACTIONS(kOpenSearch, MenuAction_Call(OpenSearch));
CD_ACTIONS(kExit, MenuAction_Call(Exit));
CD_ACTIONS(kEntered, MenuAction_Call(Entered));
CD_ACTIONS(kSearchEntered, MenuAction_Call(SearchEntered));
CD_ACTIONS(kSearchAgain, MenuAction_Call(SearchAgain));
CD_ACTIONS(kLeave, MenuAction_Call(Leave));
CD_ACTIONS(kOpenLatestReel, MenuAction_Call(OpenLatestReel));
CD_ACTIONS(kOpenTopReel, MenuAction_Call(OpenTopReel));
CD_ACTIONS(kReelEntered, MenuAction_Call(ReelEntered));
CD_ACTIONS(kReelPrevious, MenuAction_Call(ReelPrevious));
CD_ACTIONS(kReelNext, MenuAction_Call(ReelNext));
#undef CD_ACTIONS

// The list screens share exit and leave and differ in how they open and what they do when ready.
// The zero pair ends the table.
#define CD_EVENTS(name, open, entered)                                                                        \
    const MENU_EVENT_PAIR name[] = {{MENU_EVENT_ENTER, open}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_READY, entered}, \
                                    {MENU_EVENT_LEAVE, kLeave}, {0, nullptr}}
CD_EVENTS(kTopEvents, kOpenTop, kEntered);
CD_EVENTS(kLatestEvents, kOpenLatest, kEntered);
CD_EVENTS(kMostEvents, kOpenMost, kEntered);
CD_EVENTS(kOfficialEvents, kOpenOfficial, kEntered);
#undef CD_EVENTS
// Adds the previous and next events, with which a reel changes its type without leaving the
// screen.
#define CD_REEL_EVENTS(name, open)                                                                               \
    const MENU_EVENT_PAIR name[] = {{MENU_EVENT_ENTER, open},          {MENU_EVENT_EXIT, kExit},                         \
                                    {MENU_EVENT_READY, kReelEntered},  {MENU_EVENT_LEAVE, kLeave},                       \
                                    {MENU_EVENT_PREVIOUS, kReelPrevious}, {MENU_EVENT_NEXT, kReelNext}, {0, nullptr}}
CD_REEL_EVENTS(kLatestReelEvents, kOpenLatestReel);
CD_REEL_EVENTS(kTopReelEvents, kOpenTopReel);
#undef CD_REEL_EVENTS
// The alternate event opens the keyboard again for another search on the same screen.
const MENU_EVENT_PAIR kSearchEvents[] = {{MENU_EVENT_ENTER, kOpenSearch}, {MENU_EVENT_EXIT, kExit},
                                         {MENU_EVENT_READY, kSearchEntered}, {MENU_EVENT_LEAVE, kLeave},
                                         {MENU_EVENT_ALTERNATE, kSearchAgain}, {0, nullptr}};

// The screens share one list placement and its columns; the cells pick their contents by g_state,
// so a new list screen needs only a name, events and a scene.
constexpr MENU_DEFINITION ListScreen(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene)
{
    return ContentScreen_List(name, events, kPlacement, scene);
}

// ---- The set-up records ----
struct SETUP {
    int32_t kind;
    int32_t search;  // -1: a list, else the search mode
    const MENU_DEFINITION* target;
};

// Checks the kind first and writes g_state only when the switch will happen, so a refused record
// leaves the current screen's state untouched.
void RunSetup(MENU_CONTROLLER* c, const SETUP& s)
{
    const CONTENT_KIND* k = ContentDownload_GetKind(s.kind);
    if (k == nullptr) return;
    // A type the section does not list leaves the screen where it is.
    ContentBrowse_BeginUploads();
    const int32_t index = ContentBrowse_FindUploadCategory(k->typeCode);
    // The index alone is not taken as proof of a match; the category at that index must carry the
    // type code asked for.
    const bool known = ContentBrowse_GetCategoryAt(index) == k->typeCode;
    ContentBrowse_End();
    if (!known) return;
    g_state.kind = s.kind;
    // A plain list passes -1, which resets the mode to searching by title.
    g_state.searchMode = s.search >= 0 ? s.search : CONTENT_SEARCH_BY_TITLE;
    Menu_PopToBaseAndReplace(c, s.target);
}

}  // namespace

// The set-up records' steps, one a record (the record's table row by its name).
const LAYOUT_CALLBACK_TABLE ContentScreen_Callbacks = {kTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Makes a step function for the record and binds it. The function takes the target's address, so
// the screen must be declared before the macro is used.
#define CD_SETUP(record, kind, search, target)                                             \
    namespace {                                                                            \
    void Setup_##record(MENU_CONTROLLER* c) { RunSetup(c, SETUP{kind, search, &target}); } \
    }                                                                                      \
    CONTENT_SETUP_RECORD(record, Setup_##record)

const MENU_DEFINITION ContentDownloadMenu_RosterDownload =
    ListScreen(u"ContentDownloadMenu_RosterDownload", kOfficialEvents, u"rosterdownload");
const MENU_DEFINITION ContentDownloadMenu_TopContent = ListScreen(u"ContentDownloadMenu_TopContent", kTopEvents, u"m4_download_share");
const MENU_DEFINITION ContentDownloadMenu_LatestContent =
    ListScreen(u"ContentDownloadMenu_LatestContent", kLatestEvents, u"m4_download_share");
const MENU_DEFINITION ContentDownloadMenu_MostDownloadedContent =
    ListScreen(u"ContentDownloadMenu_MostDownloadedContent", kMostEvents, u"m4_download_share");
const MENU_DEFINITION ContentDownloadMenu_ContentSearch =
    ListScreen(u"ContentDownloadMenu_ContentSearch", kSearchEvents, u"m4_download_share");
// The reels have no set-up record here: OpenReel chooses the type, and the previous and next
// events change it.
const MENU_DEFINITION LatestContent_Menu = ListScreen(u"LatestContent_Menu", kLatestReelEvents, u"m4_reel");
const MENU_DEFINITION TopContent_Menu = ListScreen(u"TopContent_Menu", kTopReelEvents, u"m4_reel");

// The -1 marks a plain list. Both search forms of a kind lead to the same screen and differ only
// in the search mode stored before it opens.
CD_SETUP(ContentDownloadMenu_SetupRosterDownload, CONTENT_KIND_OFFICIAL, -1, ContentDownloadMenu_RosterDownload)
CD_SETUP(ContentDownloadMenu_RosterTopContent, CONTENT_KIND_ROSTER, -1, ContentDownloadMenu_TopContent)
CD_SETUP(ContentDownloadMenu_CustomPlaybookTopContent, CONTENT_KIND_PLAYBOOK, -1, ContentDownloadMenu_TopContent)
CD_SETUP(ContentDownloadMenu_GameSlidersTopContent, CONTENT_KIND_SLIDERS, -1, ContentDownloadMenu_TopContent)
CD_SETUP(ContentDownloadMenu_RosterLatestContent, CONTENT_KIND_ROSTER, -1, ContentDownloadMenu_LatestContent)
CD_SETUP(ContentDownloadMenu_CustomPlaybookLatestContent, CONTENT_KIND_PLAYBOOK, -1, ContentDownloadMenu_LatestContent)
CD_SETUP(ContentDownloadMenu_GameSlidersLatestContent, CONTENT_KIND_SLIDERS, -1, ContentDownloadMenu_LatestContent)
CD_SETUP(ContentDownloadMenu_RosterMostDownloaded, CONTENT_KIND_ROSTER, -1, ContentDownloadMenu_MostDownloadedContent)
CD_SETUP(ContentDownloadMenu_CustomPlaybookMostDownloaded, CONTENT_KIND_PLAYBOOK, -1, ContentDownloadMenu_MostDownloadedContent)
CD_SETUP(ContentDownloadMenu_GameSlidersMostDownloaded, CONTENT_KIND_SLIDERS, -1, ContentDownloadMenu_MostDownloadedContent)
CD_SETUP(ContentDownloadMenu_RosterSearch_ByName, CONTENT_KIND_ROSTER, CONTENT_SEARCH_BY_TITLE, ContentDownloadMenu_ContentSearch)
CD_SETUP(ContentDownloadMenu_RosterSearch_ByGamer, CONTENT_KIND_ROSTER, CONTENT_SEARCH_BY_UPLOADER, ContentDownloadMenu_ContentSearch)
CD_SETUP(ContentDownloadMenu_CustomPlaybookSearch_ByName, CONTENT_KIND_PLAYBOOK, CONTENT_SEARCH_BY_TITLE,
         ContentDownloadMenu_ContentSearch)
CD_SETUP(ContentDownloadMenu_CustomPlaybookSearch_ByGamer, CONTENT_KIND_PLAYBOOK, CONTENT_SEARCH_BY_UPLOADER,
         ContentDownloadMenu_ContentSearch)
CD_SETUP(ContentDownloadMenu_GameSlidersSearch_ByName, CONTENT_KIND_SLIDERS, CONTENT_SEARCH_BY_TITLE, ContentDownloadMenu_ContentSearch)
CD_SETUP(ContentDownloadMenu_GameSlidersSearch_ByGamer, CONTENT_KIND_SLIDERS, CONTENT_SEARCH_BY_UPLOADER,
         ContentDownloadMenu_ContentSearch)
#undef CD_SETUP

const CONTENT_KIND* ContentDownload_GetKind(int32_t kind) { return kind >= 0 && kind < CONTENT_KINDS ? &kKinds[kind] : nullptr; }

// A type code without a row gives CONTENT_KIND_ALL, which has a name for the title; code that
// needs a table row must still check ContentDownload_GetKind for null.
int32_t ContentDownload_KindOfType(int32_t typeCode)
{
    for (int32_t k = 0; k < CONTENT_KINDS; ++k)
        if (kKinds[k].typeCode == typeCode) return k;
    return CONTENT_KIND_ALL;
}

const CONTENT_DOWNLOAD_STATE* ContentDownload_GetState() { return &g_state; }

TEXT_HANDLE ContentDownload_DateText(uint32_t year, uint32_t month, uint32_t day)
{
    // The argument list takes addresses of signed numbers, hence the local copies.
    const int32_t y = static_cast<int32_t>(year), m = static_cast<int32_t>(month), d = static_cast<int32_t>(day);
    const TEXT_HANDLE f(CONTENT_TEXT_DATE);
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&y), TextArg(&m), TextArg(&d)}};
    TEXT_HANDLE out = 0;
    TextHandle_MakeFormatted(&out, &f, args);
    return out;
}

// Empties the results and hides the count before the popup opens, so old rows do not stand behind
// it under the new title. The list is refreshed again once the query has ended.
void ContentDownload_Query(MENU_CONTROLLER* controller)
{
    OnlineQuery_FreeResults();
    OnlineQuery_AllocResults();
    SetTitle(controller, CONTENT_TEXT_LIST_TITLE + 2u * static_cast<uint32_t>(g_state.listMode));
    ShowCount(controller, 0);
    OnlineQuery_FindInCategory(static_cast<uint32_t>(TypeCode()), static_cast<uint32_t>(QueryOrder()), 0, CONTENT_QUERY_ENTRIES);
    RefreshList(controller);
    AfterQuery(controller, WaitWithProgress(controller, TEXT_HANDLE(0)));
}

// Wraps the typed text in stars so that it matches anywhere in a title. With 5 units, "abcdef"
// becomes "*ab*" and the terminator: the loop stops at n = 3, leaving two units. Null or empty
// text gives "**", and a single unit only the terminator.
void ContentDownload_TitlePattern(const char16_t* typed, char16_t* out, int32_t units)
{
    if (out == nullptr || units <= 0) return;
    int32_t n = 0;
    if (n < units - 1) out[n++] = u'*';
    for (int32_t i = 0; typed != nullptr && typed[i] != 0 && n < units - 2; ++i) out[n++] = typed[i];
    if (n < units - 1) out[n++] = u'*';
    out[n] = 0;
}

// Returns 0 when the keyboard was not confirmed, which leaves the list empty because the old
// results are already gone. Returns 1 once a search was started, even if it was then cancelled.
int32_t ContentDownload_Search(MENU_CONTROLLER* controller)
{
    OnlineQuery_FreeResults();
    OnlineQuery_AllocResults();
    SetTitle(controller, CONTENT_TEXT_SEARCH_TITLE + 2u * static_cast<uint32_t>(g_state.searchMode));
    ShowCount(controller, 0);
    RefreshList(controller);
    // Edits the state's own text in place, starting at its present length, so the last search is
    // offered again for editing.
    ZQSTRINGBUFFER sb(g_state.search, CONTENT_SEARCH_UNITS, Str_Length(g_state.search));
    // The list takes no keys while the keyboard has them.
    const int32_t locked = Menu_IsInputLocked(controller);
    Menu_LockPageInput(controller, 1);
    const int32_t typed = TextEdit_OpenWithMessageBar(controller, &sb, 0, TEXT_HANDLE(CONTENT_TEXT_SEARCH_KEYBOARD),
                                                      MemoryCard_NameCharacters(), nullptr, 0);
    // Puts back the lock found before, so a page that was already locked stays locked.
    Menu_LockPageInput(controller, locked);
    // The buffer's text is read as a zero-terminated string below, so it is ended before use.
    StringBuffer_Terminate(&sb);
    if (typed != TEXTEDIT_CONFIRMED) return 0;
    if (g_state.searchMode == CONTENT_SEARCH_BY_TITLE) {
        // Two units more than the search text, for the two stars.
        char16_t pattern[CONTENT_SEARCH_UNITS + 2];
        ContentDownload_TitlePattern(g_state.search, pattern, CONTENT_SEARCH_UNITS + 2);
        OnlineQuery_StartSearch(nullptr, static_cast<uint32_t>(TypeCode()), CONTENT_QUERY_ENTRIES, pattern);
    } else {
        // The uploader's name goes in the first argument, exactly as typed and without stars; the
        // title pattern is then null.
        OnlineQuery_StartSearch(g_state.search, static_cast<uint32_t>(TypeCode()), CONTENT_QUERY_ENTRIES, nullptr);
    }
    RefreshList(controller);
    AfterQuery(controller, WaitWithProgress(controller, TEXT_HANDLE(0)));
    return 1;
}

// The answers are 1 to 5 for the ratings and 0 for cancel; the third option, for instance, shows
// text CONTENT_TEXT_RATING + 4 and answers 3. Any other answer sends nothing and returns 0.
int32_t OnlineContent_Rate(MENU_CONTROLLER* controller, uint64_t item)
{
    POPUP_OPTION options[7];
    for (int32_t r = 0; r < 5; ++r) options[r] = {TEXT_HANDLE(CONTENT_TEXT_RATING + 2u * static_cast<uint32_t>(r)), r + 1};
    options[5] = {TEXT_HANDLE(CONTENT_TEXT_CANCEL), 0};
    options[6] = {TEXT_HANDLE(), 0};
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(CONTENT_TEXT_RATING_ASK), options, nullptr, controller, 1,
                                      Menu_GetPad(controller), nullptr, 0, 0);
    Popup_Release(&popup);
    if (answer < 1 || answer > 5) return 0;
    OnlineContent_Mark(item, static_cast<uint32_t>(answer));
    return answer;
}

// Returns 0 when the download cannot be used, and the caller then frees it. On success the data
// stays held for the save screen.
int32_t ContentDownload_TakeDownload(const ONLINE_CONTENT_ENTRY* e, const uint8_t* data, uint32_t size)
{
    if (e == nullptr || data == nullptr || size == 0) return 0;
    // Loads the update into the live roster and passes on the loader's answer. It adds no history
    // and leaves the stored flag clear.
    if (g_state.listMode == CONTENT_LIST_OFFICIAL) return Content_LoadRosterFromMemory(data, size);
    // A reel accepts the data as it is, without a history entry, so Exit marks no slot state for
    // it.
    if (g_state.reel) return 1;
    const CONTENT_KIND* k = ContentDownload_GetKind(ContentDownload_KindOfType(TypeCode()));
    if (k == nullptr) return 0;
    // The 64-bit item id is passed as its low half, then its high half: 0x0000000500000007 becomes
    // 7 and 5.
    ContentHistory_Add(k->historyCategory, e->ownerName, static_cast<uint32_t>(e->item), static_cast<uint32_t>(e->item >> 32), 0, 0,
                       e->title, e->text);
    g_state.stored = 1;
    return 1;
}

// A negative row or one past the results gets a message naming the kind. Otherwise the popup
// offers download, rating or cancel, and a completed download ends on the save screen.
void ContentDownload_ChooseEntry(MENU_CONTROLLER* controller, int32_t row)
{
    if (controller == nullptr) return;
    const ONLINE_CONTENT_ENTRY* e = row >= 0 ? Entry(static_cast<uint32_t>(row)) : nullptr;
    const TEXT_HANDLE kind = KindName(g_state.kind);
    if (e == nullptr) {
        Message(controller, FormatWith(CONTENT_TEXT_NOTHING, kind));
        return;
    }
    // The entry's copy: the results may change while the popups run.
    static ONLINE_CONTENT_ENTRY entry;
    // From here on only the copy is used. It is static, so one call at a time can use it.
    entry = *e;
    enum { DOWNLOAD = 1, RATE = 2, CANCEL = 3 };
    const bool sharing = !Official();
    // Shared content gets download, rate and cancel. The official update gets download and cancel;
    // its third option has an empty text, which ends the list there.
    const POPUP_OPTION options[] = {{TEXT_HANDLE(CONTENT_TEXT_DOWNLOAD), DOWNLOAD},
                                    {TEXT_HANDLE(sharing ? CONTENT_TEXT_RATE : CONTENT_TEXT_CANCEL), sharing ? RATE : CANCEL},
                                    {sharing ? TEXT_HANDLE(CONTENT_TEXT_CANCEL) : TEXT_HANDLE(), CANCEL},
                                    {TEXT_HANDLE(), 0}};
    TEXT_HANDLE title = WideText(entry.title);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer =
        Popup_Show(&popup, title, options, nullptr, controller, 1, Menu_GetPad(controller), nullptr, 0, 0);
    Popup_Release(&popup);
    // After rating, the next test returns too, since the answer is not a download.
    if (answer == RATE) OnlineContent_Rate(controller, entry.item);
    if (answer != DOWNLOAD) {
        TextHandle_Release(&title);
        return;
    }
    // Download: a failed allocation, a cancel and a failed transfer end alike, nothing stored.
    uint8_t* buffer = entry.size > 0 ? OnlineContent_AllocDownload(entry.size) : nullptr;
    // The tests run left to right and stop at the first failure, so the wait starts only after the
    // transfer was accepted. A transfer that ends with a size other than the entry's counts as
    // failed.
    const bool arrived = buffer != nullptr && OnlineQuery_Download(entry.item, buffer, entry.size, entry.size, 0) > 0 &&
                         WaitWithProgress(controller, title) && OnlineContent_GetDownloadSize() == entry.size;
    TextHandle_Release(&title);
    // The data is taken only if it arrived, so the arrived flag still tells the two failures
    // apart: a transfer that failed, or data that came but could not be used.
    if (!arrived || !ContentDownload_TakeDownload(&entry, OnlineContent_GetDownload(), OnlineContent_GetDownloadSize())) {
        OnlineContent_FreeDownload();
        const uint32_t failed = g_state.reel ? CONTENT_TEXT_REEL_FAILED : CONTENT_TEXT_FAILED;
        Message(controller, FormatWith(arrived ? CONTENT_TEXT_NOT_APPLIED : failed, kind));
        return;
    }
    if (Official()) Message(controller, TEXT_HANDLE(CONTENT_TEXT_APPLIED));
    // Every kind, the official update too, is saved as the roster or content file it is: the
    // save screen writes the held download as the kind's own file.
    Menu_Push(controller, &MemoryCardMenu_SaveSharedContent);
}

// Returns 0 with fewer than two types, as there is nothing to change to. The kind is renewed
// before the query because the title is built from it.
int32_t ContentDownload_StepType(MENU_CONTROLLER* controller, int32_t forward)
{
    if (ContentBrowse_GetCategoryCount() < 2) return 0;
    if (forward) ContentBrowse_Next();
    else ContentBrowse_Previous();
    g_state.kind = ContentDownload_KindOfType(ContentBrowse_GetCategory());
    ContentDownload_Query(controller);
    return 1;
}

// Returns to the starting values, including the search text that Exit keeps. It frees no results
// and does not close the browser.
void ContentDownload_Reset()
{
    g_state = CONTENT_DOWNLOAD_STATE{CONTENT_LIST_TOP, CONTENT_KIND_ALL, CONTENT_SEARCH_BY_TITLE, 0, 0, 0, -1, 0, {}};
}
