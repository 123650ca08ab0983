/*
 * Runs the online lobby screen and the screens that set up a match for it. A search polled by the
 * lobby's frame event fills one shared g_lobby state, and the list bindings read that state back
 * through the lobby functions whenever the list is refreshed. Hosting, joining and withdrawing go
 * through the hooks of OnlineMenu_GetHooks, which are tested for null before use. Both the options
 * and the match search screens end by replacing the menu stack with the lobby, where a hosted
 * match waits. OnlineGameOptions_SetRows has to run before the options screens have rows to show.
 */
#include "common/code/menus/online/onlinelobby.h"

#include <cstring>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/online/onlinegameoptions.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/menus/online/onlineplayercard.h"
#include "common/code/menus/popup.h"
#include "common/code/online/onlinelink.h"
#include "common/code/online/onlinematch.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlinehost.h"
#include "core/hash.h"

namespace {

// Counted from the start of a search, not from its end: a search that takes half a second is
// followed by the next one about a second and a half later.
constexpr float kRefreshSeconds = 2.0f;
constexpr int32_t kSwitchRow = 10;  // the custom sliders' row

// Turns a text's place in ONLINELOBBY_TEXT into its handle: ONLINELOBBY_USERS is 2, so its id is
// 0x4F1C6001 + 4 = 0x4F1C6005.
TEXT_HANDLE Text(uint32_t index) { return TEXT_HANDLE(OnlineLobby_Text(index)); }

// The state that the screens here share. The default values are also the reset state, since
// OnlineLobby_Reset assigns a fresh object.
struct LOBBY_STATE {
    ONLINE_LOBBY_ENTRY users[ONLINE_LOBBY_ENTRIES_MAX] = {};
    // Only the first userCount entries of users are valid; Exit empties the lobby by clearing this
    // count and leaves the array as it is.
    int32_t userCount = 0;
    // A copy, not a pointer into users, so it outlives a refresh that rewrites the array. A userId
    // of 0 means that nothing is selected.
    ONLINE_LOBBY_ENTRY selected = {};
    int32_t removed = 0;
    int32_t active = 0;
    int32_t searching = 0;
    // Raised by the search callback and read by Frame, which does the actual work with the
    // results.
    int32_t searchDone = 0;
    float sinceSearch = 0.0f;
    int32_t shownList = ONLINE_LOBBY_LIST_CHALLENGES;
    // Set while the sliders' set-up is pushed on top of the options screen, so that OptionsReady
    // can tell a return from a first showing.
    int32_t startPending = 0;
};
LOBBY_STATE g_lobby;

const ONLINE_MENU_HOOKS* Hooks() { return OnlineMenu_GetHooks(); }

// Both ids have to match, so a user who closes one match and hosts another counts as a new entry
// and his old one as gone.
bool SameUser(const ONLINE_LOBBY_ENTRY& a, const ONLINE_LOBBY_ENTRY& b) { return a.userId == b.userId && a.gameId == b.gameId; }
bool Empty(const ONLINE_LOBBY_ENTRY& e) { return e.userId == 0; }

// ---- The lobby's entries, from the hosting service's listed matches ----
void SearchDone(int32_t code, void* data)
{
    if (code != 0 || data == nullptr) g_lobby.searchDone = 1;
}

void Search()
{
    // The flag and the clock are cleared before the request goes out, so a callback that runs
    // inside OnlineHost_Search is not wiped out afterwards.
    g_lobby.searchDone = 0;
    g_lobby.sinceSearch = 0.0f;
    // A request that is refused leaves searching at 0, and Frame tries again once the refresh time
    // has passed.
    g_lobby.searching = OnlineHost_Search(0, 0, SearchDone) == 1 ? 1 : 0;
}

// Builds the new entries in a local array and hands them over in one go, because
// OnlineLobby_SetEntries needs the old list intact to find out who left.
void TakeResults()
{
    ONLINE_LOBBY_ENTRY entries[ONLINE_LOBBY_ENTRIES_MAX] = {};
    int32_t count = 0;
    // The count is tested along with the index because skipped records take no place: the list can
    // fill up only with entries that are kept.
    for (uint32_t i = 0; i < OnlineHost_GetResultCount() && count < ONLINE_LOBBY_ENTRIES_MAX; ++i) {
        const ONLINE_GAME_RECORD* game = OnlineHost_GetResult(i);
        if (game == nullptr) continue;
        ONLINE_NET_ADDRESS host = {};
        // A match without a usable address is still listed, but it cannot be compared with the
        // local one and is not marked as a challenge below.
        const bool reachable = SessionTransport_GetHostAddress(game, &host, nullptr) != 0;
        // The user's own match is his outstanding challenge, not an entry of the lobby.
        if (reachable && OnlineLink_IsLocal(&host)) continue;
        ONLINE_LOBBY_ENTRY& e = entries[count++];
        // A record without a second id falls back to its game id, since an entry whose userId is 0
        // would be treated as empty and offer no options.
        e.userId = game->secondId != 0 ? game->secondId : game->gameId;
        e.gameId = game->gameId;
        // Names come from the service: at most 16 characters are kept, always ended.
        for (int32_t c = 0; c < ONLINE_LOBBY_NAME_UNITS - 1 && c < static_cast<int32_t>(ONLINE_HOST_NAME_UNITS) && game->name[c] != 0; ++c) e.name[c] = game->name[c];
        e.number = static_cast<int32_t>(OnlineHost_GetFirstFree(game));
        // A match whose host published its game options is a challenge with those options.
        if (reachable && game->byteCount == sizeof(ONLINE_SETTINGS_PACKED)) {
            ONLINE_SETTINGS_PACKED packed;
            std::memcpy(&packed, game->bytes, sizeof packed);
            ONLINE_GAME_SETTINGS s;
            // Defaults go in first so that a field which unpacking does not write still holds a
            // defined value.
            OnlineSettings_SetDefaults(&s);
            OnlineSettings_Unpack(&s, &packed);
            // The settings travel as raw words here and are copied back in OnlineLobby_SelectRow
            // with the struct's size, so the array and ONLINE_GAME_SETTINGS must stay the same
            // size.
            std::memcpy(e.settings, &s, sizeof e.settings);
            e.challenge = 1;
        }
    }
    OnlineLobby_SetEntries(entries, count);
}

// ---- The lists ----
MENU_LIST* List(MENU_CONTROLLER* c) { return Menu_GetList(c, 0); }

uint32_t Rows(uint32_t lobbyList) { return static_cast<uint32_t>(OnlineLobby_GetEntryCount(static_cast<int32_t>(lobbyList))); }
// The row id is the row's position in the shown list, which is why the cell functions can pass it
// straight to OnlineLobby_GetEntry.
uint32_t RowId(uint32_t row) { return row; }
// A row that no longer has an entry gives an empty text, so a list drawn after the lobby shrank
// does not read a null entry.
TEXT_HANDLE NameCell(uint32_t row, uint32_t lobbyList)
{
    TEXT_HANDLE out;
    const ONLINE_LOBBY_ENTRY* e = OnlineLobby_GetEntry(static_cast<int32_t>(lobbyList), static_cast<int32_t>(row));
    TextHandle_MakeFromString(&out, e != nullptr ? e->name : u"", -1);
    return out;
}
// The argument list holds the address of the parameter n, so the text must be formatted before
// this function returns.
TEXT_HANDLE NumberText(int32_t n)
{
    TEXT_HANDLE format = Text(ONLINELOBBY_NUMBER);
    TEXT_HANDLE out;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&n)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}
TEXT_HANDLE NumberCell(uint32_t row)
{
    const ONLINE_LOBBY_ENTRY* e = OnlineLobby_GetEntry(ONLINE_LOBBY_LIST_CHALLENGES, static_cast<int32_t>(row));
    return NumberText(e != nullptr ? e->number : 0);
}
// The link cell has no text of its own; DrawLink paints its bars.
TEXT_HANDLE LinkCell(uint32_t) { return MenuList_TextBlank(0); }
float LinkWidth(MENU_LIST*, LIST_CELL*) { return 36.0f; }
void DrawLink(MENU_LIST*, LIST_CELL* cell, float x, float y, float, float)
{
    // The cell's user word is the row number that Rebuild stored. Without a cell the row is -1,
    // for which OnlineLobby_GetEntry gives null and the bars are drawn for 0.
    const int32_t row = cell != nullptr ? static_cast<int32_t>(cell->user) : -1;
    const ONLINE_LOBBY_ENTRY* e = OnlineLobby_GetEntry(ONLINE_LOBBY_LIST_CHALLENGES, row);
    OnlineMenu_DrawSignalBars(e != nullptr ? e->latency : 0, x, y + 3.0f, 6.0f, 14.0f);
}
TEXT_HANDLE Header(uint32_t id) { return Text(id); }
TEXT_HANDLE SetTitle(uint32_t id) { return Text(id); }

// In each binding the ListArgs kinds say where an argument comes from, and a constant sits in the
// word of its own position. For kChallengeName the first argument is the row id, so its word is an
// unused 0, and the list constant is in the second word.
const LIST_BINDING kChallengeRows = {ListFn(&Rows), ListArgs(1, LIST_ARG_CONSTANT), {ONLINE_LOBBY_LIST_CHALLENGES, 0, 0, 0}};
const LIST_BINDING kUserRows = {ListFn(&Rows), ListArgs(1, LIST_ARG_CONSTANT), {ONLINE_LOBBY_LIST_USERS, 0, 0, 0}};
const LIST_BINDING kRowId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kChallengeName = {ListFn(&NameCell), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), {0, ONLINE_LOBBY_LIST_CHALLENGES, 0, 0}};
const LIST_BINDING kUserName = {ListFn(&NameCell), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), {0, ONLINE_LOBBY_LIST_USERS, 0, 0}};
const LIST_BINDING kNumber = {ListFn(&NumberCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kLink = {ListFn(&LinkCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kNameHeader = {ListFn(&Header), ListArgs(1, LIST_ARG_CONSTANT), {ONLINELOBBY_NAME_HEADER, 0, 0, 0}};
const LIST_BINDING kLinkHeader = {ListFn(&Header), ListArgs(1, LIST_ARG_CONSTANT), {ONLINELOBBY_LINK_HEADER, 0, 0, 0}};
const LIST_BINDING kFreeHeader = {ListFn(&Header), ListArgs(1, LIST_ARG_CONSTANT), {ONLINELOBBY_FREE_HEADER, 0, 0, 0}};
const LIST_BINDING kChallengesTitle = {ListFn(&SetTitle), ListArgs(1, LIST_ARG_CONSTANT), {ONLINELOBBY_CHALLENGES, 0, 0, 0}};
const LIST_BINDING kUsersTitle = {ListFn(&SetTitle), ListArgs(1, LIST_ARG_CONSTANT), {ONLINELOBBY_USERS, 0, 0, 0}};

// The order of the columns matters: Rebuild stores the row numbers in column 1, which has to
// remain the link column.
const LIST_COLUMN kChallengeColumns[] = {
    {ListFormat(LIST_KIND_TEXT, 0, 0), &kChallengeName, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, &kNameHeader, nullptr, nullptr},
    {ListFormat(LIST_KIND_CUSTOM, 0, 0), &kLink, nullptr, nullptr, nullptr, LinkWidth, nullptr, DrawLink, nullptr, 0, 0.0f, &kLinkHeader, nullptr, nullptr},
    {ListFormat(LIST_KIND_TEXT, 0, 0), &kNumber, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, &kFreeHeader, nullptr, nullptr},
};
const LIST_COLUMN kUserColumns[] = {
    {ListFormat(LIST_KIND_TEXT, 0, 0), &kUserName, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, &kNameHeader, nullptr, nullptr},
};
const LIST_COLUMN* const kChallengeList[] = {&kChallengeColumns[0], &kChallengeColumns[1], &kChallengeColumns[2], nullptr};
const LIST_COLUMN* const kUserList[] = {&kUserColumns[0], nullptr};
const LIST_COLUMN_SET kChallengeSet = {&kChallengesTitle, nullptr, &kChallengeRows, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kChallengeList};
const LIST_COLUMN_SET kUserSet = {&kUsersTitle, nullptr, &kUserRows, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kUserList};
// SetIndex depends on this order: challenges first, users second.
const LIST_COLUMN_SET* const kSets[] = {&kChallengeSet, &kUserSet, nullptr};
constexpr uint32_t kListFlags = LIST_DESC_HEADER | LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR | LIST_DESC_ACCENT;
const LIST_DESCRIPTOR kList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kListFlags, 0, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
const LIST_PLACEMENT kPlacement[] = {{&kList, 64.0f, 594.0f, 110.0f, 385.0f}, {nullptr, 0, 0, 0, 0}};

// Maps a list constant to its place in kSets: ONLINE_LOBBY_LIST_CHALLENGES (2) gives 0 and
// ONLINE_LOBBY_LIST_USERS (1) gives 1.
int32_t SetIndex(int32_t lobbyList) { return lobbyList == ONLINE_LOBBY_LIST_CHALLENGES ? 0 : 1; }

// Brings the menu list in line with g_lobby. It has to follow each change of the entries or of
// shownList, and does nothing while the controller has no list.
void Rebuild(MENU_CONTROLLER* c)
{
    MENU_LIST* list = List(c);
    if (list == nullptr) return;
    // The set is selected only when it differs, so a periodic refresh of the same list does not
    // select it anew.
    if (MenuList_GetColumnSetIndex(list) != SetIndex(g_lobby.shownList)) MenuList_SelectColumnSet(list, SetIndex(g_lobby.shownList));
    MenuList_RefreshFocused(c);
    // The link column's cells draw the bars of their row's entry.
    if (g_lobby.shownList == ONLINE_LOBBY_LIST_CHALLENGES)
        for (int32_t r = 0; r < list->rows; ++r) MenuList_SetCellUser(list, r, 1, static_cast<uint32_t>(r));
}

void ShowTexts(MENU_CONTROLLER* c)
{
    Menu_SetTitleText(c, Text(ONLINELOBBY_TITLE));
    // The first case that holds wins: an outstanding challenge hides the other banners, and having
    // no challenges is announced even while the users list is shown.
    const uint32_t banner = OnlineLobby_HasOutstandingChallenge() ? ONLINELOBBY_WAITING
                            : OnlineLobby_GetEntryCount(ONLINE_LOBBY_LIST_CHALLENGES) == 0 ? ONLINELOBBY_NO_CHALLENGES
                                                                                           : (g_lobby.shownList == ONLINE_LOBBY_LIST_CHALLENGES ? ONLINELOBBY_CHALLENGES : ONLINELOBBY_USERS);
    Menu_SetBanner2Text(c, Text(banner));
    Menu_SetBanner2Mode(c, 1);
    Menu_SetPageText(c, 12, Text(ONLINELOBBY_HINT));
}

// ---- The lobby's events ----
void Open(MENU_CONTROLLER* c) { OnlineLobby_Open(c); }
void Exit(MENU_CONTROLLER* c) { OnlineLobby_Exit(c); }
void Ready(MENU_CONTROLLER* c)
{
    Rebuild(c);
    ShowTexts(c);
}
// The lobby's heartbeat: it first looks for an opponent, then either takes finished results or
// starts a search that is due, and last renews the texts.
void Frame(MENU_CONTROLLER* c)
{
    const ONLINE_MENU_HOOKS* h = Hooks();
    // The hosted match's opponent has come: both consoles start the online game.
    if (h != nullptr && h->hostedMatchJoined != nullptr && h->playHostedMatch != nullptr && h->hostedMatchJoined()) {
        h->playHostedMatch(c);
        // The hook has taken over the controller for the game, so nothing more is done with the
        // lobby in this frame.
        return;
    }
    // The clock also runs during a search. If one takes three seconds, its results are taken in
    // one frame and the next search starts in the following one.
    g_lobby.sinceSearch += c->frameTime;
    if (g_lobby.searching && g_lobby.searchDone) {
        g_lobby.searching = 0;
        TakeResults();
        Rebuild(c);
    } else if (!g_lobby.searching && g_lobby.sinceSearch >= kRefreshSeconds) {
        Search();
    }
    // Done each frame and not just after a rebuild, because the waiting banner follows the current
    // session, which can change without new results.
    ShowTexts(c);
}
// With two lists, previous and next come to the same thing, so both events are bound to this
// toggle.
void OtherList(MENU_CONTROLLER* c)
{
    g_lobby.shownList = g_lobby.shownList == ONLINE_LOBBY_LIST_CHALLENGES ? ONLINE_LOBBY_LIST_USERS : ONLINE_LOBBY_LIST_CHALLENGES;
    Rebuild(c);
    ShowTexts(c);
}
void Select(MENU_CONTROLLER* c)
{
    MENU_LIST* list = List(c);
    // A cursor of -1 stands for a missing list; OnlineLobby_SelectRow finds no entry for it and
    // opens no popup.
    OnlineLobby_SelectRow(list, g_lobby.shownList, c, list != nullptr ? MenuList_GetCursor(list) : -1);
}
void Card(MENU_CONTROLLER* c)
{
    MENU_LIST* list = List(c);
    OnlineLobby_OpenPlayerCard(g_lobby.shownList, c, list != nullptr ? MenuList_GetCursor(list) : -1);
}
void Lost(MENU_CONTROLLER* c) { OnlineMenu_OnRequirementFailed(c); }
void Nothing(MENU_CONTROLLER*) {}

const MENU_ACTION kOpen[] = {MenuAction_Call(Open), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_ACTION kReady[] = {MenuAction_Call(Ready), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kOther[] = {MenuAction_Call(OtherList), MenuAction_End()};
const MENU_ACTION kSelect[] = {MenuAction_Call(Select), MenuAction_End()};
const MENU_ACTION kCard[] = {MenuAction_Call(Card), MenuAction_End()};
const MENU_ACTION kLost[] = {MenuAction_Call(Lost), MenuAction_End()};
const MENU_ACTION kNothing[] = {MenuAction_Call(Nothing), MenuAction_End()};
const MENU_EVENT_PAIR kLobbyEvents[] = {
    {MENU_EVENT_ENTER, kOpen},        {MENU_EVENT_EXIT, kExit},         {MENU_EVENT_READY, kReady},
    {MENU_EVENT_FRAME, kFrame},       {MENU_EVENT_PREVIOUS, kOther},    {MENU_EVENT_NEXT, kOther},
    {MENU_EVENT_SELECT, kSelect},     {MENU_EVENT_BUTTON_8000, kCard},  {MENU_EVENT_ACTION3, kCard},
    {MENU_EVENT_LEAVE, kNothing},     {MENU_EVENT_REQUIREMENTS_FAILED, kLost}, {0, nullptr},
};

// Signed in is what the lobby needs here: the user's record and the roster requirements wait on
// downloads the lobby does not use.
const int32_t kSignedIn[] = {3, 0};

// ---- The game options ----
MENU_ENTRY g_rows[ONLINE_SETTINGS_ROWS] = {};
// The read-only twin of g_rows. Both arrays are filled by OnlineGameOptions_SetRows, while the
// constant menu definitions only hold their addresses.
MENU_ENTRY g_readOnlyRows[ONLINE_SETTINGS_ROWS] = {};

// The row number lives in the entry's first value word, written when the rows are built. A state
// without an entry gives -1, so callers must cope with a row out of range.
int32_t RowOf(const MENU_ENTRY_STATE* s)
{
    return s != nullptr && s->entry != nullptr ? static_cast<int32_t>(s->entry->valueWords[0]) : -1;
}
// Only sets the hidden flag and never clears it; a row that is to show again needs its flags
// renewed by the caller.
int32_t RowRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    if (s != nullptr && OnlineGameOptions_IsRowHidden(RowOf(s), OnlineSettings_GetCurrent())) s->flags |= MENU_ENTRY_HIDDEN;
    return 1;
}
// Returns 0 where the working handlers, such as SearchNext, return 1 after a change.
int32_t NoChange(MENU_ENTRY_STATE*) { return 0; }

void OptionsTexts(MENU_CONTROLLER* c, uint32_t hint)
{
    Menu_SetTitleText(c, Text(ONLINELOBBY_OPTIONS_TITLE));
    Menu_SetPageText(c, 12, Text(hint));
}

void OptionsEnter(MENU_CONTROLLER*) { g_lobby.startPending = 0; }
void OptionsReady(MENU_CONTROLLER* c)
{
    // The present depth becomes the base, so that OnlineGameOptions_StartMatch, which pops to the
    // base, returns to this screen's level before it puts the lobby there.
    Menu_SetBaseLevel(c, c->depth);
    OptionsTexts(c, ONLINELOBBY_OPTIONS_HINT);
    if (!g_lobby.startPending) return;
    // Back from the sliders' set-up: a set-up left by its confirm starts the match.
    g_lobby.startPending = 0;
    // OptionsConfirm set auxWord to 0 before the push; a value other than 0 means the set-up was
    // not confirmed, and the user stays on the options.
    if (c->auxWord == 0) OnlineGameOptions_StartMatch(c);
}
// Applies the rule that ties settings together before the items are refreshed, so that hidden rows
// and values match the corrected settings in the same frame.
void OptionsFrame(MENU_CONTROLLER* c)
{
    OnlineGameOptions_ApplyFrameRule(OnlineSettings_GetCurrent());
    Menu_RefreshItems(c, 1);
}
void OptionsConfirm(MENU_CONTROLLER* c)
{
    const ONLINE_MENU_HOOKS* h = Hooks();
    // Without a sliders' menu to push, the match starts straight away even when the switch row is
    // on.
    if (OnlineSettings_RowGet(kSwitchRow) != 0.0f && h != nullptr && h->slidersMenu != nullptr) {
        // Both words are set before the push because OptionsReady reads them when the set-up is
        // left.
        c->auxWord = 0;
        g_lobby.startPending = 1;
        Menu_Push(c, h->slidersMenu);
        return;
    }
    OnlineGameOptions_StartMatch(c);
}
void ReadOnlyReady(MENU_CONTROLLER* c) { OptionsTexts(c, ONLINELOBBY_READ_ONLY_HINT); }

const MENU_ACTION kOptionsEnter[] = {MenuAction_Call(OptionsEnter), MenuAction_End()};
const MENU_ACTION kOptionsReady[] = {MenuAction_Call(OptionsReady), MenuAction_End()};
const MENU_ACTION kOptionsFrame[] = {MenuAction_Call(OptionsFrame), MenuAction_End()};
const MENU_ACTION kOptionsConfirm[] = {MenuAction_Call(OptionsConfirm), MenuAction_End()};
const MENU_ACTION kReadOnlyReady[] = {MenuAction_Call(ReadOnlyReady), MenuAction_End()};
const MENU_EVENT_PAIR kOptionsEvents[] = {
    {MENU_EVENT_ENTER, kOptionsEnter},     {MENU_EVENT_READY, kOptionsReady}, {MENU_EVENT_FRAME, kOptionsFrame},
    {MENU_EVENT_SELECT, kOptionsConfirm},  {MENU_EVENT_REQUIREMENTS_FAILED, kLost}, {0, nullptr},
};
const MENU_EVENT_PAIR kReadOnlyEvents[] = {{MENU_EVENT_READY, kReadOnlyReady}, {MENU_EVENT_REQUIREMENTS_FAILED, kLost}, {0, nullptr}};

// ---- The match search ----
TEXT_HANDLE g_searchLabels[ONLINE_MATCH_SEARCH_FIELDS];
MENU_ENTRY g_searchRows[ONLINE_MATCH_SEARCH_FIELDS] = {};
// A working copy of the search settings. It is renewed with OnlineMatchSearch_CopyOut before each
// use, so writing to it changes nothing in the search itself.
ONLINE_MATCH_SEARCH g_search = {};

int32_t SearchField(const MENU_ENTRY_STATE* s) { return RowOf(s); }
float SearchUpper(MENU_ENTRY_STATE* s) { return static_cast<float>(OnlineMatchSearch_GetUpper(SearchField(s))); }
float SearchLower(MENU_ENTRY_STATE*) { return 0.0f; }
float SearchGet(MENU_ENTRY_STATE* s)
{
    OnlineMatchSearch_CopyOut(&g_search);
    const int32_t f = SearchField(s);
    // The range test also catches the -1 of RowOf, which would otherwise index in front of the
    // fields.
    return f >= 0 && f < ONLINE_MATCH_SEARCH_FIELDS ? static_cast<float>(g_search.fields[f]) : 0.0f;
}
int32_t SearchNext(MENU_ENTRY_STATE* s)
{
    OnlineMatchSearch_Next(SearchField(s));
    return 1;
}
int32_t SearchPrevious(MENU_ENTRY_STATE* s)
{
    OnlineMatchSearch_Previous(SearchField(s));
    return 1;
}
TEXT_HANDLE SearchValue(MENU_ENTRY_STATE* s) { return NumberText(static_cast<int32_t>(SearchGet(s))); }
int32_t SearchRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    OnlineMatchSearch_CopyOut(&g_search);
    if (s != nullptr && OnlineMatchSearch_IsRowHidden(SearchField(s), &g_search)) s->flags |= MENU_ENTRY_HIDDEN;
    return 1;
}

// Fills the search rows once, during static initialisation. Its single object must stay below
// g_searchLabels and g_searchRows, since globals of one source file are constructed in order of
// definition.
struct SEARCH_ROWS {
    SEARCH_ROWS()
    {
        for (int32_t f = 0; f < ONLINE_MATCH_SEARCH_FIELDS; ++f) {
            // The labels are consecutive texts: field 0 uses text 20 and field 8 uses text 28.
            // Text 29 is already the user action text, so a tenth field needs a new label in the
            // enum.
            g_searchLabels[f] = Text(ONLINELOBBY_SEARCH_LABEL0 + static_cast<uint32_t>(f));
            MENU_ENTRY& e = g_searchRows[f];
            e.kind = ONLINE_ROW_LIST;
            // The entry points at the handle, which is why the labels are kept in a global array
            // and not in a local.
            e.label = &g_searchLabels[f];
            e.maximum = SearchUpper;
            e.minimum = SearchLower;
            e.current = SearchGet;
            e.increase = SearchNext;
            e.decrease = SearchPrevious;
            e.valueText = SearchValue;
            e.stateCallback = SearchRule;
            e.valueWords[0] = static_cast<uint32_t>(f);
        }
    }
};
const SEARCH_ROWS g_searchBuilt;

// Each entry to the screen starts from the reset search settings, so choices of an earlier visit
// are not kept.
void SearchEnter(MENU_CONTROLLER*) { OnlineMatchSearch_Reset(); }
void SearchReady(MENU_CONTROLLER* c)
{
    Menu_SetTitleText(c, Text(ONLINELOBBY_SEARCH_TITLE));
    Menu_SetPageText(c, 12, Text(ONLINELOBBY_OPTIONS_HINT));
}
void SearchFrame(MENU_CONTROLLER* c) { Menu_RefreshItems(c, 1); }
void SearchConfirm(MENU_CONTROLLER* c)
{
    OnlineMenu_SetController(c);
    // Either way the user meets his opponent in the lobby: the custom search lists the matches
    // that fit there, and a lobby match waits there for one.
    OnlineMatchSearch_CopyOut(&g_search);
    const ONLINE_MENU_HOOKS* h = Hooks();
    // With 2 in the first field nothing is hosted and the lobby opens at once. With another value
    // the match is hosted first, and a failed hosting keeps the user on this screen; a missing
    // hook does not.
    if (g_search.fields[0] != 2 && h != nullptr && h->hostMatch != nullptr && !h->hostMatch(c)) return;
    Menu_PopToBaseAndReplace(c, &OnlineHybridLobby_Menu);
}
const MENU_ACTION kSearchEnter[] = {MenuAction_Call(SearchEnter), MenuAction_End()};
const MENU_ACTION kSearchReady[] = {MenuAction_Call(SearchReady), MenuAction_End()};
const MENU_ACTION kSearchFrame[] = {MenuAction_Call(SearchFrame), MenuAction_End()};
const MENU_ACTION kSearchConfirm[] = {MenuAction_Call(SearchConfirm), MenuAction_End()};
const MENU_EVENT_PAIR kSearchEvents[] = {
    {MENU_EVENT_ENTER, kSearchEnter},     {MENU_EVENT_READY, kSearchReady}, {MENU_EVENT_FRAME, kSearchFrame},
    {MENU_EVENT_SELECT, kSearchConfirm},  {MENU_EVENT_REQUIREMENTS_FAILED, kLost}, {0, nullptr},
};

// Builds the definition that the three item screens have in common; they differ only in name,
// events, rows and row count.
constexpr MENU_DEFINITION OptionsScreen(const char16_t* name, const MENU_EVENT_PAIR* events, MENU_ENTRY* rows, int32_t count)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_ItemMenuHandler, ONLINE_SECTION_MATCHES, nullptr, 1, nullptr,
                           rows,    nullptr, nullptr, kSignedIn,            nullptr,                nullptr, nullptr, u"online_options",
                           &OnlineNav_PageCallbacks, &ONLINENAV_NAVIGATION, count, 0, MENU_DEF_BACK, 0};
}

}  // namespace

// Has no item rows, hence the count of 0: its content is the list in kPlacement, run by the list
// handler.
const MENU_DEFINITION OnlineHybridLobby_Menu = {
    nullptr, u"OnlineHybridLobby_Menu", kLobbyEvents, Menu_ListMenuHandler, ONLINE_SECTION_MAIN, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, kSignedIn, nullptr, nullptr, kPlacement, u"lobby", &OnlineNav_PageCallbacks, &ONLINENAV_NAVIGATION, 0, 0,
    MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT, 0};
const MENU_DEFINITION OnlineGameOptions = OptionsScreen(u"OnlineGameOptions", kOptionsEvents, g_rows, ONLINE_SETTINGS_ROWS);
const MENU_DEFINITION OnlineGameOptions_ReadOnly =
    OptionsScreen(u"OnlineGameOptions_ReadOnly", kReadOnlyEvents, g_readOnlyRows, ONLINE_SETTINGS_ROWS);
const MENU_DEFINITION OnlineMatchSearch = OptionsScreen(u"OnlineMatchSearch", kSearchEvents, g_searchRows, ONLINE_MATCH_SEARCH_FIELDS);

// ---- The lobby ----
void OnlineLobby_Open(MENU_CONTROLLER* controller)
{
    g_lobby.selected = ONLINE_LOBBY_ENTRY{};
    g_lobby.removed = 0;
    g_lobby.active = 1;
    g_lobby.shownList = ONLINE_LOBBY_LIST_CHALLENGES;
    OnlineMenu_SetController(nullptr);
    Search();
    if (!g_lobby.searching) Popup_ShowMessage(nullptr, Text(ONLINELOBBY_JOIN_FAILED), controller != nullptr ? Menu_GetPad(controller) : 0);
}

void OnlineLobby_Exit(MENU_CONTROLLER*)
{
    // Leaving the lobby for anything but the online game gives the hosted match up.
    const ONLINE_MENU_HOOKS* h = Hooks();
    if (h != nullptr && h->withdrawMatch != nullptr) h->withdrawMatch();
    g_lobby.active = 0;
    // With searching at 0 a callback that comes late has no effect: Frame ignores the done flag,
    // and the next search clears it.
    g_lobby.searching = 0;
    g_lobby.userCount = 0;
}

// Compares the new list with the old one before overwriting it. Neither a null array nor a
// negative count is an error; both empty the lobby.
void OnlineLobby_SetEntries(const ONLINE_LOBBY_ENTRY* entries, int32_t count)
{
    if (count < 0 || entries == nullptr) count = 0;
    if (count > ONLINE_LOBBY_ENTRIES_MAX) count = ONLINE_LOBBY_ENTRIES_MAX;
    // Every entry that left is a removal: the selected one's sets the removed word.
    for (int32_t i = 0; i < g_lobby.userCount; ++i) {
        bool stays = false;
        for (int32_t j = 0; j < count && !stays; ++j) stays = SameUser(g_lobby.users[i], entries[j]);
        if (!stays) g_lobby.removed = !Empty(g_lobby.selected) && SameUser(g_lobby.users[i], g_lobby.selected) ? 1 : 0;
    }
    for (int32_t j = 0; j < count; ++j)
        if (!Empty(g_lobby.selected) && SameUser(entries[j], g_lobby.selected)) g_lobby.removed = 0;
    // Copied last, because the comparison above still reads the old users.
    for (int32_t j = 0; j < count; ++j) {
        g_lobby.users[j] = entries[j];
        // The last unit is forced to 0, so a name that fills the array is cut to 16 characters and
        // still ends.
        g_lobby.users[j].name[ONLINE_LOBBY_NAME_UNITS - 1] = 0;
    }
    g_lobby.userCount = count;
}

// The users list counts all entries, the challenges among them included. An unknown list has 0
// rows.
int32_t OnlineLobby_GetEntryCount(int32_t lobbyList)
{
    if (lobbyList == ONLINE_LOBBY_LIST_USERS) return g_lobby.userCount;
    int32_t n = 0;
    for (int32_t i = 0; i < g_lobby.userCount; ++i) n += g_lobby.users[i].challenge != 0 ? 1 : 0;
    return lobbyList == ONLINE_LOBBY_LIST_CHALLENGES ? n : 0;
}

// Finds a row by its position in the given list. The pointer leads into g_lobby.users, so its
// contents change with the next OnlineLobby_SetEntries; copy the entry to keep it longer.
const ONLINE_LOBBY_ENTRY* OnlineLobby_GetEntry(int32_t lobbyList, int32_t row)
{
    if (row < 0) return nullptr;
    if (lobbyList == ONLINE_LOBBY_LIST_USERS) return row < g_lobby.userCount ? &g_lobby.users[row] : nullptr;
    if (lobbyList != ONLINE_LOBBY_LIST_CHALLENGES) return nullptr;
    // The row is counted down only on challenges. With a plain user, then challenges B and C, row
    // 1 skips the user, drops to 0 at B and returns C.
    for (int32_t i = 0; i < g_lobby.userCount; ++i)
        if (g_lobby.users[i].challenge != 0 && row-- == 0) return &g_lobby.users[i];
    return nullptr;
}

// The values written are the option codes, not positions: a challenge gives 0, 1, 2, 3 and another
// entry gives 2, 3. The array must have room for four.
int32_t OnlineLobby_RowOptions(int32_t lobbyList, const ONLINE_LOBBY_ENTRY* entry, int32_t* values)
{
    if (lobbyList != ONLINE_LOBBY_LIST_CHALLENGES || entry == nullptr || Empty(*entry) || values == nullptr) return 0;
    int32_t n = 0;
    if (entry->challenge != 0) {
        values[n++] = 0;
        values[n++] = 1;
    }
    values[n++] = 2;
    values[n++] = 3;
    return n;
}

void OnlineLobby_SelectRow(MENU_LIST*, int32_t lobbyList, MENU_CONTROLLER* controller, int32_t row)
{
    const ONLINE_LOBBY_ENTRY* entry = OnlineLobby_GetEntry(lobbyList, row);
    int32_t values[4] = {};
    const int32_t count = OnlineLobby_RowOptions(lobbyList, entry, values);
    if (count == 0 || controller == nullptr) return;
    // Copied before the popup opens, so that the choice is carried out on the entry the user saw
    // even if the lobby is refreshed meanwhile.
    g_lobby.selected = *entry;
    g_lobby.removed = 0;
    static const uint32_t kLabels[4] = {ONLINELOBBY_ACCEPT, ONLINELOBBY_VIEW_OPTIONS, ONLINELOBBY_USER_ACTIONS, ONLINELOBBY_CANCEL};
    // One element more than the four possible options: Popup_Show is given no count, so a zeroed
    // element has to follow the last one.
    POPUP_OPTION options[5] = {};
    // The label is looked up by option code, so kLabels has to keep the order of the codes in
    // OnlineLobby_RowOptions.
    for (int32_t i = 0; i < count; ++i) options[i] = POPUP_OPTION{Text(kLabels[values[i]]), values[i]};
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t chosen = Popup_Show(&popup, Text(ONLINELOBBY_ACTION_TITLE), options, nullptr, controller, 1, Menu_GetPad(controller), nullptr, 0, 1);
    Popup_Release(&popup);
    // A negative result means that no option was taken. Cancel is an ordinary option with code 3
    // and ends in the default case below.
    if (chosen < 0) return;
    // Only accepting needs the match to be still there; the other options work from the copied
    // entry.
    if (g_lobby.removed && chosen == 0) return;  // the challenge left while the popup was open
    const ONLINE_MENU_HOOKS* h = Hooks();
    switch (chosen) {
    case 1: {
        ONLINE_GAME_SETTINGS s;
        std::memcpy(&s, g_lobby.selected.settings, sizeof s);
        *OnlineSettings_GetCurrent() = s;
        Menu_Push(controller, &OnlineGameOptions_ReadOnly);
        break;
    }
    case 2: {
        TEXT_HANDLE name;
        TextHandle_MakeFromString(&name, g_lobby.selected.name, -1);
        TEXT_HANDLE format = Text(ONLINELOBBY_USER_ACTION_TEXT);
        TEXT_HANDLE message;
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
        TextHandle_MakeFormatted(&message, &format, args);
        // The argument list points at name, so it may be released only after the message has been
        // formatted.
        TextHandle_Release(&name);
        Popup_ShowMessage(controller, message, Menu_GetPad(controller));
        TextHandle_Release(&message);
        break;
    }
    case 0:
        // The user's own challenge goes before he takes another's; the join starts the game.
        if (h != nullptr && h->joinMatch != nullptr) h->joinMatch(controller, g_lobby.selected.gameId);
        break;
    default: break;
    }
}

// Works for both lists, and opens the card only if OnlinePlayerCard_SetTarget accepts the user.
void OnlineLobby_OpenPlayerCard(int32_t lobbyList, MENU_CONTROLLER* controller, int32_t row)
{
    const ONLINE_LOBBY_ENTRY* entry = OnlineLobby_GetEntry(lobbyList, row);
    if (entry == nullptr || controller == nullptr) return;
    if (OnlinePlayerCard_SetTarget(entry->userId, entry->name)) OnlinePlayerCard_Open(controller);
}

const ONLINE_LOBBY_ENTRY* OnlineLobby_GetSelected() { return &g_lobby.selected; }
int32_t OnlineLobby_WasSelectedRemoved() { return g_lobby.removed; }

int32_t OnlineLobby_HasOutstandingChallenge()
{
    const ONLINESESSION* game = OnlineSession_GetCurrentGame();
    // A hosted game with a consoleCount of 1 gives 1; once the count reaches 2 the challenge is no
    // longer outstanding.
    return game != nullptr && OnlineSession_IsHost(game) && game->consoleCount < 2 ? 1 : 0;
}

// ---- The game options ----
void OnlineGameOptions_SetRows(const MENU_ENTRY* rows)
{
    for (int32_t r = 0; r < ONLINE_SETTINGS_ROWS; ++r) {
        // Null gives blank rows, but they still get their number and rule below, so RowOf stays
        // valid for them.
        g_rows[r] = rows != nullptr ? rows[r] : MENU_ENTRY{};
        g_rows[r].valueWords[0] = static_cast<uint32_t>(r);
        g_rows[r].stateCallback = RowRule;
        // The twin shows the same rows and values, and no row changes.
        g_readOnlyRows[r] = g_rows[r];
        g_readOnlyRows[r].increase = NoChange;
        g_readOnlyRows[r].decrease = NoChange;
        g_readOnlyRows[r].action = nullptr;
    }
}

void OnlineGameOptions_StartMatch(MENU_CONTROLLER* controller)
{
    if (controller == nullptr) return;
    OnlineMenu_SetController(controller);
    ONLINE_GAME_SETTINGS* s = OnlineSettings_GetCurrent();
    // Adjusted before hosting, since the hosted match is published with these settings.
    if (s->lists[1] == 2) s->lists[2] = 0;
    // The match is hosted with these settings published, and its host waits in the lobby.
    const ONLINE_MENU_HOOKS* h = Hooks();
    // Without a hook or when hosting fails, the menu stack is left alone and the user stays on the
    // options screen.
    if (h == nullptr || h->hostMatch == nullptr || !h->hostMatch(controller)) return;
    Menu_PopToBaseAndReplace(controller, &OnlineHybridLobby_Menu);
}

int32_t OnlineGameOptions_IsStartPending() { return g_lobby.startPending; }

// Covers g_lobby only: the option rows and the search settings keep their contents.
void OnlineLobby_Reset() { g_lobby = LOBBY_STATE{}; }
