/*
 * Runs the created-team editor and the player signing page pushed over it, both drawn through the
 * shared create menu with one setup each. Control goes from the list of created teams to the edit
 * rows in TeamCreate_BeginEdit, then to the signing page in TeamCreate_Done, and back to the list
 * in TeamCreate_FinishSigning. The team being worked on is a roster record edited in place, so
 * each change takes effect at once and there is no copy to commit. g_state carries the working
 * team, the controller and the change flag between the two pages, and its controller must be set
 * before a row action or popup runs. Whoever switches pages must install the matching setup before
 * setting the create menu's state.
 */
#include "hpl/code/menus/teamcreatemenu.h"

#include <cstdio>
#include <cstring>

#include "basketball/code/lineup.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/textedit.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/userslot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/localize.h"
#include "core/hash.h"
#include "core/strbuf.h"
#include "gfx/model.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/playercreatemenu.h"
#include "hpl/code/menus/playercreatepreview.h"
#include "common/code/menus/recordfields.h"
#include "common/code/menus/quicknav.h"
#include "hpl/code/menus/slideonnav.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr uint32_t kScreenFlags =
    MENU_DEF_ONLINE_LAYOUT | MENU_DEF_BACK | MENU_DEF_SELECT_SOUND | MENU_DEF_SELECT;

// Primary colour, then a secondary one, of the ten built-in identities.
const TEAM_CREATE_IDENTITY kIdentities[TEAM_CREATE_IDENTITIES] = {
    {TCTEXT_IDENTITY_FIRST + 0x00u, {200, 16, 46, 255, 255, 255}}, {TCTEXT_IDENTITY_FIRST + 0x10u, {0, 83, 155, 255, 199, 44}},
    {TCTEXT_IDENTITY_FIRST + 0x20u, {0, 122, 51, 20, 20, 20}},     {TCTEXT_IDENTITY_FIRST + 0x30u, {85, 37, 130, 253, 185, 39}},
    {TCTEXT_IDENTITY_FIRST + 0x40u, {250, 70, 22, 0, 45, 98}},     {TCTEXT_IDENTITY_FIRST + 0x50u, {0, 0, 0, 196, 206, 211}},
    {TCTEXT_IDENTITY_FIRST + 0x60u, {0, 140, 140, 255, 255, 255}}, {TCTEXT_IDENTITY_FIRST + 0x70u, {134, 38, 51, 4, 30, 66}},
    {TCTEXT_IDENTITY_FIRST + 0x80u, {253, 185, 39, 0, 0, 0}},      {TCTEXT_IDENTITY_FIRST + 0x90u, {93, 118, 169, 18, 23, 63}},
};

TEAM_CREATE_STATE g_state{};
// Writable copies of the two constant definitions. Each handler swaps its copy in on entry and
// then tells by the top menu's address whether it is being called for the constant or for the
// copy.
MENU_DEFINITION g_page{};
MENU_DEFINITION g_signPage{};
// Owned here: Open allocates it if it is null, and Close deletes it after the unload has finished.
ZQSTATICCONTEXT* g_context = nullptr;
NAME_HASH ResourceKey() { return Hash_Wide(u"PLAYERCREATE"); }

TEAM_RECORD* T(void* r) { return static_cast<TEAM_RECORD*>(r); }
bool InRows() { return CreateMenu_GetState()->state == CREATE_STATE_ROWS; }

// The callers format into arrays on their own stack, so the text must go through
// CreateMenu_KeepText before a handle to it can leave the function.
TEXT_HANDLE FromBuffer(ZQSTRINGBUFFER* b)
{
    return CreateMenu_KeepText(b->GetWide());
}
TEXT_HANDLE TeamText(uint32_t id, TEAM_RECORD* team)
{
    // The finished handle is made from a formatted string and no longer tells which text it came
    // from, so the id is noted here.
    g_state.lastText = id;
    char16_t chars[256] = {};
    ZQSTRINGBUFFER buffer(chars, 256);
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Team(&team)}};
    Loc_FormatIntoBuffer(&buffer, args, id);
    return FromBuffer(&buffer);
}
TEXT_HANDLE PlayerText(uint32_t id, PLAYER_RECORD* player)
{
    g_state.lastText = id;
    char16_t chars[256] = {};
    ZQSTRINGBUFFER buffer(chars, 256);
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Player(&player)}};
    Loc_FormatIntoBuffer(&buffer, args, id);
    return FromBuffer(&buffer);
}
// Takes over the question's handle and releases it after the popup closes, so the caller must not
// use it again. Any answer other than 1 counts as no.
bool Ask(MENU_CONTROLLER* c, TEXT_HANDLE question)
{
    // A set low bit marks a handle that holds a text id. For a formatted string the id was already
    // noted by TeamText or PlayerText, and the test keeps the string's word from replacing it.
    if (question.word & 1u) g_state.lastText = question.word;
    const int32_t yes = Popup_AskYesNo(c, question, -1);
    TextHandle_Release(&question);
    return yes == 1;
}
void Tell(MENU_CONTROLLER* c, TEXT_HANDLE message)
{
    if (message.word & 1u) g_state.lastText = message.word;
    Popup_ShowMessage(c, message, -1);
    TextHandle_Release(&message);
}

// The count is capped at the size of the player array, so loops over the result stay inside
// players[]. A null team counts as empty.
int32_t ListSize(const TEAM_RECORD* t)
{
    return t == nullptr ? 0 : (t->playerCount < TEAM_PLAYER_SLOTS ? t->playerCount : int32_t(TEAM_PLAYER_SLOTS));
}

// A player leaves a created team: a signed copy gives its slot back, anyone else goes to the pool.
void Release(TEAM_RECORD* team, PLAYER_RECORD* p)
{
    RosterTeam_RemovePlayer(team, p);
    // Clearing the in-use flag is what frees a signed copy's slot; TeamCreate_SignPlayer sets the
    // same flag when it fills one. Such a copy must not reach the pool, where it would stand
    // beside the player it was copied from.
    if (p->flags & PLAYER_FLAG_TEAM_SLOT) p->flags &= static_cast<uint16_t>(~PLAYER_FLAG_IN_USE);
    else Roster_AddPoolPlayer(p);
}
void ReleaseAll(TEAM_RECORD* team)
{
    // Takes the front player on each pass because removal changes the list, so a running index
    // would skip players. The guard ends the loop after TEAM_PLAYER_SLOTS passes even if the count
    // did not fall.
    for (int32_t guard = 0; ListSize(team) > 0 && guard < int32_t(TEAM_PLAYER_SLOTS); ++guard) Release(team, team->players[0]);
}

STAFF_RECORD* HeadCoach(const TEAM_RECORD* team) { return RosterTeam_FindStaff(team, 0, 0); }

// ---- Rows ----

void IdentityText(void* r, TEXT_HANDLE* t)
{
    // A team number outside the built-in identities gives -1, and the row then shows the first
    // identity's name without changing the team.
    const int32_t n = TeamCreate_GetIdentityIndex(T(r));
    TextHandle_Release(t);
    *t = TEXT_HANDLE(kIdentities[n < 0 ? 0 : n].name);
}
int32_t IdentityUp(void* r) { return TeamCreate_StepIdentity(T(r), 1); }
int32_t IdentityDown(void* r) { return TeamCreate_StepIdentity(T(r), 0); }
int32_t PlaySetUp(void* r) { return TeamCreate_StepPlaySet(T(r), 1); }
int32_t PlaySetDown(void* r) { return TeamCreate_StepPlaySet(T(r), 0); }
void PlaySetText(void* r, TEXT_HANDLE* t)
{
    // The play set names are 0x10 apart in the text ids, so set 2 shows TCTEXT_PLAY_SET_FIRST +
    // 0x20. Without a head coach the set is TEAM_CREATE_NO_COACH_PLAY_SET.
    TextHandle_Release(t);
    *t = TEXT_HANDLE(TCTEXT_PLAY_SET_FIRST + 0x10u * static_cast<uint32_t>(TeamCreate_GetPlaySet(T(r))));
}
// Replaces the row's text, releasing the old handle first. A nonzero text id wins over the string,
// and its low bit is set to mark the handle as an id; a null string becomes the empty text.
void StringText(const char16_t* s, uint32_t staticId, TEXT_HANDLE* t)
{
    TextHandle_Release(t);
    if (staticId != 0) *t = TEXT_HANDLE(staticId | 1u);
    else TextHandle_MakeFromString(t, s != nullptr ? s : u"", -1);
}
void CityText(void* r, TEXT_HANDLE* t) { StringText(T(r)->name1, T(r)->name1Text, t); }
void ShortText(void* r, TEXT_HANDLE* t) { StringText(T(r)->name2, T(r)->name2Text, t); }
void NicknameText(void* r, TEXT_HANDLE* t) { StringText(T(r)->name3, T(r)->name3Text, t); }
void CoachFirstText(void* r, TEXT_HANDLE* t)
{
    // A team without a head coach passes null on, which StringText turns into an empty row. Coach
    // names have no text id, hence the 0.
    const STAFF_RECORD* s = HeadCoach(T(r));
    StringText(s != nullptr ? s->firstName : nullptr, 0, t);
}
void CoachLastText(void* r, TEXT_HANDLE* t)
{
    const STAFF_RECORD* s = HeadCoach(T(r));
    StringText(s != nullptr ? s->lastName : nullptr, 0, t);
}

// The keyboard over a string kept in place; the accepted text is cut to the string's buffer.
bool EditString(char16_t* target, int32_t capacity, uint32_t title)
{
    // A capacity of 1 would leave room for the terminator alone, so there would be nothing to
    // edit.
    if (target == nullptr || capacity <= 1) return false;
    // Sized by the coach name limit for every row that uses this function, so no caller may pass a
    // capacity above TEAM_CREATE_COACH_CHARS + 1.
    char16_t chars[TEAM_CREATE_COACH_CHARS + 1] = {};
    int32_t length = 0;
    // Copies at most capacity - 1 characters and leaves the zero after them in place. With a
    // capacity of 16, fifteen characters are copied and chars[15] stays 0.
    while (length < capacity - 1 && target[length] != 0) {
        chars[length] = target[length];
        ++length;
    }
    // The length is passed so that the keyboard opens on the current text instead of an empty
    // line.
    ZQSTRINGBUFFER buffer(chars, capacity, length);
    static const char16_t kAllowed[] =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-' \u00b0\u00bf\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6"
        u"\u00c7\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce\u00cf\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u00d9\u00da"
        u"\u00db\u00dc\u00dd\u00de\u00df\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ec"
        u"\u00ed\u00ee\u00ef\u00f0\u00f1\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8\u00f9\u00fa\u00fb\u00fc\u00fd\u00fe";
    // Anything but a confirmed entry leaves the target untouched, and the false result keeps the
    // callers from dropping the name's text id.
    if (TextEdit_Open(g_state.controller, nullptr, &buffer, 0.0f, 0, TEXT_HANDLE(title), kAllowed, 0, 1) != TEXTEDIT_CONFIRMED)
        return false;
    const char16_t* typed = buffer.GetWide();
    int32_t n = 0;
    // Stops one short of the capacity, so the terminator written below still fits. An empty entry
    // is accepted and stores an empty string.
    for (; typed != nullptr && typed[n] != 0 && n < capacity - 1; ++n) target[n] = typed[n];
    target[n] = 0;
    return true;
}
void EditCity(void* r)
{
    // StringText prefers the text id to the string, so the id has to be cleared or the row would
    // go on showing the old name. The short name and the nickname follow the same rule.
    if (EditString(T(r)->name1, TEAM_CREATE_CITY_CHARS, TCTEXT_CITY_TITLE)) T(r)->name1Text = 0;
}
void EditShort(void* r)
{
    if (EditString(T(r)->name2, TEAM_CREATE_SHORT_CHARS, TCTEXT_SHORT_TITLE)) T(r)->name2Text = 0;
}
void EditNickname(void* r)
{
    if (EditString(T(r)->name3, TEAM_CREATE_NICKNAME_CHARS, TCTEXT_NICKNAME_TITLE)) T(r)->name3Text = 0;
}
void EditCoachFirst(void* r)
{
    STAFF_RECORD* s = HeadCoach(T(r));
    if (s != nullptr) EditString(s->firstName, TEAM_CREATE_COACH_CHARS, TCTEXT_COACH_FIRST_TITLE);
}
void EditCoachLast(void* r)
{
    STAFF_RECORD* s = HeadCoach(T(r));
    if (s != nullptr) EditString(s->lastName, TEAM_CREATE_COACH_CHARS, TCTEXT_COACH_LAST_TITLE);
}

// Builds one edit row. The label ids are 0x10 apart, so row 3 uses TCTEXT_LABEL_FIRST + 0x30, and
// the number must follow the order of the texts. A row has either an action, which opens the
// keyboard, or a pair of step functions.
constexpr CREATE_ROW Row(int32_t n, void (*text)(void*, TEXT_HANDLE*), void (*action)(void*),
                         int32_t (*up)(void*) = nullptr, int32_t (*down)(void*) = nullptr)
{
    CREATE_ROW r{};
    r.kind = CREATE_ROW_STEPPED;
    r.label = TCTEXT_LABEL_FIRST + 0x10u * static_cast<uint32_t>(n);
    r.text = text;
    r.action = action;
    r.stepUp = up;
    r.stepDown = down;
    return r;
}

// The rows in display order, closed by an empty entry that must stay last.
const CREATE_ROW kRows[] = {
    Row(0, IdentityText, nullptr, IdentityUp, IdentityDown),
    Row(1, CityText, EditCity),
    Row(2, ShortText, EditShort),
    Row(3, NicknameText, EditNickname),
    Row(4, PlaySetText, nullptr, PlaySetUp, PlaySetDown),
    Row(5, CoachFirstText, EditCoachFirst),
    Row(6, CoachLastText, EditCoachLast),
    CREATE_ROW{},
};

CREATE_CATEGORY g_categories[2] = {
    {TCTEXT_CATEGORY, u"icon_general", kRows, nullptr, 0, 0},
    {0, nullptr, nullptr, nullptr, 0, 0},
};

// Counting and lookup go through the same filter, filled teams of the created kind, so any n below
// the count names a listed team. An empty created slot is not listed.
int32_t CountTeams() { return Roster_CountFilledTeamsOfKind(TEAM_KIND_CREATED); }
void* NthTeam(int32_t n) { return Roster_GetNthFilledTeamOfKind(TEAM_KIND_CREATED, n); }
void FormatTeam(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec) { TextFmt_TeamRecord(out, value, spec); }
void FormatPlayer(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec) { TextFmt_PlayerRecord(out, value, spec); }

// The top list's setup: a chosen entry goes to TeamCreate_BeginEdit and a deleted one to
// TeamCreate_DeleteTeam. The entries are matched by position, so their order must not change. Its
// record field is cleared in Open and filled in TeamCreate_BeginEdit.
CREATE_MENU_SETUP g_setup = {0, nullptr, 2, g_categories, nullptr, nullptr, 1, TCTEXT_TOP_TITLE, TCTEXT_NEW_ENTRY,
                             TCTEXT_ENTRY, CountTeams, NthTeam, TeamCreate_BeginEdit, TeamCreate_DeleteTeam,
                             TeamCreate_HasFreeSlot, {0, 0}, FormatTeam};

// The signing page lists the players of the shown roster team.
int32_t CountShown() { return ListSize(TeamCreate_GetShownTeam()); }
// Gives null for an index past the shown team's list, which can happen when the list has shrunk
// after a release.
void* NthShown(int32_t n)
{
    TEAM_RECORD* t = TeamCreate_GetShownTeam();
    return t != nullptr && n >= 0 && n < ListSize(t) ? t->players[n] : nullptr;
}
// Stands where g_setup has TeamCreate_HasFreeSlot. The signing list makes no new entries, so it
// reports no free slot.
int32_t NoFreeSlot(CREATE_MENU_SETUP*) { return 0; }
CREATE_MENU_SETUP g_signSetup = {1, nullptr, 0, nullptr, nullptr, nullptr, 1, TCTEXT_SIGN_TITLE, 0, 0, CountShown,
                                 NthShown, TeamCreate_ToggleSign, nullptr, NoFreeSlot, {0, 0}, FormatPlayer};

// A roster team the signing page may show: any but an empty created team other than the working one.
bool Listable(const TEAM_RECORD* t)
{
    // The working team is let through even when empty, so that a new team can be shown before its
    // first signing.
    return t != nullptr && (t->kind != TEAM_KIND_CREATED || t == g_state.working || ListSize(t) > 0);
}

// The setup must go in before the state: after signing, the player list's setup is still
// installed, and the top list would otherwise be built from players instead of teams.
void ToTopList(MENU_CONTROLLER* c)
{
    CreateMenu_SetSetup(c, &g_setup);
    CreateMenu_SetState(c, CREATE_STATE_TOP_LIST);
}

void Open(MENU_CONTROLLER* c)
{
    g_state.controller = c;
    // Remembers whether the user state was set, because it is cleared while the editor is open.
    // Close sets it again if it was set here or if a team has changed.
    g_state.restoreState = UserSlot_GetState(PLAYER_CREATE_USER_STATE) != 0 ? 1 : 0;
    if (g_state.restoreState) UserSlot_SetState(PLAYER_CREATE_USER_STATE, 0);
    if (g_context == nullptr) g_context = new ZQSTATICCONTEXT();
    // Player creation's file: game folders keep file names in lower case.
    Loading_LoadStaticContext(Loading_GetManager(), g_context, ResourceKey(), u"playercreate.iff", nullptr, nullptr,
                              nullptr, nullptr, nullptr, u"hpl/code/menus/teamcreatemenu", 1);
    g_state.resourcesLoaded = 1;
    // The create menu starts after both waits, so that its page does not come up while the file is
    // still loading.
    Popup_WaitForLoads(c);
    Loading_WaitIdle(Loading_GetManager());
    g_setup.record = nullptr;
    CreateMenu_Start(c, &g_setup);
    // Set last. TeamCreate_Done refuses to open the signing page while this is 0.
    g_state.active = 1;
}

// Undoes Open and drops the pointers into the roster; the team records themselves stay as they
// were edited.
void Close()
{
    g_state.active = 0;
    if (g_state.changed || g_state.restoreState) UserSlot_SetState(PLAYER_CREATE_USER_STATE, 1);
    g_state.changed = g_state.restoreState = 0;
    if (g_state.resourcesLoaded) {
        // The order matters: the unload is requested, the wait lets the loader finish with the
        // context, and the context is deleted after that.
        Loading_UnloadByName(Loading_GetManager(), nullptr, ResourceKey(), nullptr);
        Loading_WaitIdle(Loading_GetManager());
        delete g_context;
        g_context = nullptr;
        g_state.resourcesLoaded = 0;
    }
    CreateMenu_Stop(g_state.controller);
    g_state.stored = g_state.working = nullptr;
    // DrawLogo draws whatever this points to, so it must not outlive the editor.
    g_state.logo = nullptr;
    PlayerCreate_GetPreview()->renderShown = 0;
}

void Frame(MENU_CONTROLLER* c)
{
    const bool rows = InRows();
    // A missing stored team means a new one, but that holds in the rows alone; in the top list it
    // says nothing, so the edit title is used there.
    Menu_SetTitleText(c, TEXT_HANDLE(g_state.stored == nullptr && rows ? TCTEXT_TITLE_NEW : TCTEXT_TITLE_EDIT));
    Menu_SetPageText(c, 9, TEXT_HANDLE(rows ? TCTEXT_HINT_ROWS : TCTEXT_HINT_TOP));
    Menu_SetPageText(c, 10, rows ? TEXT_HANDLE(TCTEXT_HINT_DONE) : TEXT_HANDLE());
    CreateMenu_SyncItems(c);
    // The team shown beside the list: the focused one in the top list, else the one edited.
    const TEAM_RECORD* shown = rows ? g_state.working : static_cast<const TEAM_RECORD*>(CreateMenu_GetFocusedRecord());
    // Looked up again on each frame, so stepping the identity or moving the focus changes the logo
    // at once. A null result turns the preview drawing off.
    g_state.logo = TeamCreate_FindLogo(shown);
    PlayerCreate_GetPreview()->renderShown = g_state.logo != nullptr ? 1 : 0;
    if (g_state.logo != nullptr) PlayerCreate_MarkRenderTarget();
}

// The page's render callback: the created team's logo in the page view.
void DrawLogo(void*)
{
    if (g_state.logo != nullptr) Model_Draw(g_state.logo);
}

// clang-format off
const LAYOUT_ELEMENT_ENTRY kLogoElements[] = {
    {Hash_Wide(u"preview"), DrawLogo, 0},
    {0, nullptr, 0},
};
// clang-format on
// clang-format off
const LAYOUT_TEXT_ENTRY kSignTexts[] = {
    {0, Hash_WideNoCase(u"header"), TeamCreate_SignTitleText, 0},
    {0, 0, nullptr, 0},
};
// clang-format on
const LAYOUT_CALLBACK_TABLE kSignLayoutCallbacks = {
    kSignTexts, nullptr, PlayerCreateLayoutObjects, nullptr, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_CALLBACK_TABLE kLayoutCallbacks = {
    PlayerCreateLayoutTexts, nullptr, PlayerCreateLayoutObjects, PlayerCreateLayoutBefore, nullptr, nullptr, nullptr,
    kLogoElements};

// Turns a mouse click into the event a button would send. Clicks are dropped under an overlay or
// popup and while TextEdit_GetResult is nonzero.
void Pointer(MENU_CONTROLLER* c)
{
    if (Menu_IsUnderOverlay(c) || Menu_HasPopup(c) || TextEdit_GetResult()) return;
    // The list has no left and right zones, so a click anywhere confirms the focused entry.
    if (CreateMenu_GetState()->state == CREATE_STATE_TOP_LIST) {
        Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM);
        return;
    }
    float x = 0.0f;
    int32_t row = 0, header = 0, bar = 0;
    OptionsMenu_GetPointerState(&x, &row, &header, &bar);
    // The row is split by horizontal position: 0.0 steps left, 0.3 confirms and 0.8 steps right.
    // The gaps between the zones, such as 0.1 or 0.72, do nothing.
    if (x > -0.05f && x < 0.075f) Menu_SendEvent(c, 0, MENU_EVENT_LEFT);
    else if (x > 0.75f && x < 0.92f) Menu_SendEvent(c, 0, MENU_EVENT_RIGHT);
    else if (x > 0.15f && x < 0.7f) Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM);
}

void Handler(MENU_CONTROLLER* c, int32_t event)
{
    // While the constant definition is on top, its one task is to put the writable copy in its
    // place. The copy shares this handler, so its own events pass this test and reach the switch.
    if (Menu_GetTop(c) == &TeamCreateMenu) {
        if (event == MENU_EVENT_ENTER) {
            g_page = TeamCreateMenu;
            Menu_Replace(c, &g_page);
        }
        return;
    }
    // Entering and becoming ready run the item menu's handler before the page's own work; leaving
    // and closing do the page's work first. The teardown thus mirrors the setup.
    switch (event) {
    case MENU_EVENT_ENTER:
        Menu_ItemMenuHandler(c, event);
        Open(c);
        return;
    case MENU_EVENT_EXIT:
        Close();
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_READY:
        Menu_ItemMenuHandler(c, event);
        g_state.controller = c;
        CreateMenu_Refresh(c);
        SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_TEAM_CREATE);
        PlayerCreate_PlayEntry(c, TEAM_CREATE_ENTRY_ANIMATIONS);
        PlayerCreate_MarkPreviewNodes(c);
        // Runs when the page becomes ready, not just on first entry, so the controller and exit
        // mode are set again here.
        return;
    case MENU_EVENT_LEAVE:
        SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_NONE);
        CreateMenu_Leave(c);
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_FRAME:
        Frame(c);
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_BACK: SlideOnNav_BarScreenBack(c); return;
    case MENU_EVENT_SELECT: TeamCreate_Done(c); return;
    case MENU_EVENT_CONFIRM: CreateMenu_Select(c); return;
    case MENU_EVENT_ALTERNATE: CreateMenu_Secondary(c); return;
    case MENU_EVENT_INCREASE: CreateMenu_NextCategory(c); return;
    case MENU_EVENT_DECREASE: CreateMenu_PrevCategory(c); return;
    case MENU_EVENT_POINTER_CLICK: Pointer(c); return;
    default: Menu_ItemMenuHandler(c, event); return;
    }
}

// Marks the nodes by the same table TeamCreate_SignArrowEvent searches, so an arrow added there is
// covered in both places.
void MarkSignArrows(MENU_CONTROLLER* c)
{
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    if (layout == nullptr) return;
    LAYOUT_NODE_REF refs[TEAM_CREATE_SIGN_ARROWS];
    for (int32_t i = 0; i < TEAM_CREATE_SIGN_ARROWS; ++i)
        refs[i] = {Hash_Wide(TEAM_CREATE_SIGN_ARROWS_ELEMENT), Hash_Wide(TEAM_CREATE_SIGN_ARROW_NODES[i].name)};
    Layout_MarkNodes(layout, refs, TEAM_CREATE_SIGN_ARROWS);
}

// Same swap from constant to copy as in Handler. TeamCreate_ToggleSign relies on it, as it
// compares the top menu with g_signPage.
void SignHandler(MENU_CONTROLLER* c, int32_t event)
{
    if (Menu_GetTop(c) == &TeamCreateSignMenu) {
        if (event == MENU_EVENT_ENTER) {
            g_signPage = TeamCreateSignMenu;
            Menu_Replace(c, &g_signPage);
        }
        return;
    }
    switch (event) {
    case MENU_EVENT_ENTER:
        Menu_ItemMenuHandler(c, event);
        g_state.shownTeam = 0;
        // Team 0 may be an empty created team. The null controller makes the step change the team
        // alone, without building a list before the signing setup is installed.
        if (!Listable(TeamCreate_GetShownTeam())) TeamCreate_StepShownTeam(nullptr, 1);
        CreateMenu_SetSetup(c, &g_signSetup);
        CreateMenu_SetState(c, CREATE_STATE_TOP_LIST);
        return;
    case MENU_EVENT_READY:
        Menu_ItemMenuHandler(c, event);
        CreateMenu_Refresh(c);
        SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_TEAM_CREATE);
        MarkSignArrows(c);
        return;
    case MENU_EVENT_LEAVE:
        CreateMenu_Leave(c);
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_FRAME:
        CreateMenu_SyncItems(c);
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_BACK:
        Menu_MarkBackHandled(c);
        Menu_Pop(c);
        // The edit page underneath works with g_setup, so it is put back before the rows state.
        // Players signed or released so far stay that way.
        CreateMenu_SetSetup(c, &g_setup);
        CreateMenu_SetState(c, CREATE_STATE_ROWS);
        return;
    case MENU_EVENT_SELECT: TeamCreate_FinishSigning(c); return;
    case MENU_EVENT_CONFIRM: CreateMenu_Select(c); return;
    case MENU_EVENT_BUTTON_8000:
        if (PLAYER_RECORD* p = static_cast<PLAYER_RECORD*>(CreateMenu_GetFocusedRecord())) PlayerCard_OpenForPlayer(c, p);
        return;
    case MENU_EVENT_INCREASE: TeamCreate_StepShownTeam(c, 1); return;
    case MENU_EVENT_DECREASE: TeamCreate_StepShownTeam(c, -1); return;
    case MENU_EVENT_POINTER_CLICK:
        // The page and team arrows send their own events; a click elsewhere picks the player.
        if (Menu_HasPopup(c)) return;
        // An arrow result of 0 means that no arrow was hit, and the click then confirms the
        // focused player.
        if (const int32_t arrow = TeamCreate_SignArrowEvent(c)) Menu_SendEvent(c, 0, arrow);
        else Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM);
        return;
    default: Menu_ItemMenuHandler(c, event); return;
    }
}

}  // namespace

const MENU_DEFINITION TeamCreateMenu = {nullptr, u"TeamCreateMenu", nullptr, Handler, 0, nullptr, 1, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        u"createplayer", &kLayoutCallbacks, &QUICKNAV_BAR_NAVIGATION, 0, 0, kScreenFlags, 0};
const MENU_DEFINITION TeamCreateSignMenu = {nullptr, u"TeamCreateSignMenu", nullptr, SignHandler, 0, nullptr, 1,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            u"create_team_list", &kSignLayoutCallbacks, nullptr, 0, 0,
                                            kScreenFlags, 0};

TEAM_CREATE_STATE* TeamCreate_GetState() { return &g_state; }

void TeamCreate_SignTitleText(void* textContext)
{
    LAYOUT_TEXT_CONTEXT* t = static_cast<LAYOUT_TEXT_CONTEXT*>(textContext);
    if (t == nullptr || t->text == nullptr || g_state.working == nullptr) return;
    // A buffer of its own: drawn every frame, the title must not take the kept buffers a
    // question or message is showing from.
    static char16_t title[256];
    ZQSTRINGBUFFER buffer(title, 256);
    TEAM_RECORD* team = g_state.working;
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Team(&team)}};
    Loc_FormatIntoBuffer(&buffer, args, TCTEXT_SIGN_FOR);
    // The handle is released before it is overwritten, since this runs for every draw and would
    // otherwise leave the old text held each time.
    TextHandle_Release(t->text);
    TextHandle_MakeFromString(t->text, title, -1);
}

// The logo's resource name is the team number's last three digits with leading zeros: team 7 looks
// for 007 and team 1012 for 012. Null if the team is null or the query finds nothing.
MODEL_INSTANCE* TeamCreate_FindLogo(const TEAM_RECORD* team)
{
    if (team == nullptr) return nullptr;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int32_t>(team->teamNumber) % 1000);
    char16_t name[8] = {};
    for (int32_t i = 0; digits[i] != 0 && i < 7; ++i) name[i] = static_cast<char16_t>(digits[i]);
    const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), LAYOUT_SCENE_TYPE, nullptr, 0};
    return static_cast<MODEL_INSTANCE*>(Resource_Query(Resource_GetGlobal(), 0, key));
}
CREATE_MENU_SETUP* TeamCreate_GetSetup() { return &g_setup; }

const TEAM_CREATE_IDENTITY* TeamCreate_GetIdentity(int32_t n)
{
    return n >= 0 && n < TEAM_CREATE_IDENTITIES ? &kIdentities[n] : nullptr;
}

// The identity is not stored by itself but read back from the team number:
// TEAM_CREATE_IDENTITY_BASE + 3 is identity 3. Numbers outside that range give -1.
int32_t TeamCreate_GetIdentityIndex(const TEAM_RECORD* team)
{
    if (team == nullptr) return -1;
    const int32_t n = static_cast<int32_t>(team->teamNumber) - TEAM_CREATE_IDENTITY_BASE;
    return n >= 0 && n < TEAM_CREATE_IDENTITIES ? n : -1;
}

// Changes the team number, the colours and the arena together; an identity out of range changes
// nothing.
void TeamCreate_SetIdentity(TEAM_RECORD* team, int32_t identity)
{
    if (team == nullptr || identity < 0 || identity >= TEAM_CREATE_IDENTITIES) return;
    team->teamNumber = static_cast<uint16_t>(TEAM_CREATE_IDENTITY_BASE + identity);
    std::memcpy(team->colour, kIdentities[identity].bytes, TEAM_CREATE_IDENTITY_BYTES);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", TEAM_CREATE_IDENTITY_BASE + identity);
    // The arena is found by name, the letter s and the three-digit number, so number 42 would look
    // for s042. The loop below starts writing at index 1 to keep the letter.
    char16_t name[8] = {u's'};
    for (int32_t i = 0; digits[i] != 0 && i < 6; ++i) name[i + 1] = static_cast<char16_t>(digits[i]);
    const int32_t count = Roster_GetRecord60Count();
    for (int32_t i = 0; i < count; ++i) {
        ARENA_RECORD* arena = Roster_GetRecord60(i);
        const char16_t* s = arena != nullptr ? arena->strings[0] : nullptr;
        if (s == nullptr) continue;
        int32_t k = 0;
        while (name[k] != 0 && s[k] == name[k]) ++k;
        // Both strings must end at the same place. For s042 against s0421 the loop stops at k = 4,
        // where the arena's name goes on, so a longer name does not match.
        if (name[k] == 0 && s[k] == 0) {
            // The first match wins. If none is found the team keeps the arena it had, with the new
            // number and colours already set.
            TeamRec_SetArena(team, arena);
            return;
        }
    }
}

int32_t TeamCreate_StepIdentity(TEAM_RECORD* team, int32_t up)
{
    if (team == nullptr) return 0;
    const int32_t n = TeamCreate_GetIdentityIndex(team);
    // A number outside the identities steps onto the first (last) one.
    int32_t next;
    // Steps wrap at both ends: with ten identities, up from 9 gives (9 + 1) % 10 = 0 and down from
    // 0 gives (0 + 10 - 1) % 10 = 9. Adding the count first keeps the remainder from going
    // negative.
    if (n < 0) next = up ? 0 : TEAM_CREATE_IDENTITIES - 1;
    else next = up ? (n + 1) % TEAM_CREATE_IDENTITIES : (n + TEAM_CREATE_IDENTITIES - 1) % TEAM_CREATE_IDENTITIES;
    TeamCreate_SetIdentity(team, next);
    return 1;
}

// The play set is kept on the head coach, not on the team. The remainder brings any stored word
// into range: with four sets, a word of 6 would read as set 2.
int32_t TeamCreate_GetPlaySet(const TEAM_RECORD* team)
{
    const STAFF_RECORD* coach = HeadCoach(team);
    if (coach == nullptr) return TEAM_CREATE_NO_COACH_PLAY_SET;
    return static_cast<int32_t>(coach->word64 % TEAM_CREATE_PLAY_SETS);
}

int32_t TeamCreate_StepPlaySet(TEAM_RECORD* team, int32_t up)
{
    STAFF_RECORD* coach = HeadCoach(team);
    if (coach == nullptr) return 0;
    const int32_t n = static_cast<int32_t>(coach->word64 % TEAM_CREATE_PLAY_SETS);
    // Writes back the plain index, so a word that was out of range is in range after the first
    // step.
    coach->word64 = static_cast<uint32_t>(up ? (n + 1) % TEAM_CREATE_PLAY_SETS : (n + TEAM_CREATE_PLAY_SETS - 1) % TEAM_CREATE_PLAY_SETS);
    return 1;
}

int32_t TeamCreate_HasFreeSlot(CREATE_MENU_SETUP*) { return Roster_FindEmptyCreatedTeam() != nullptr ? 1 : 0; }

// Starts the rows for a team from the list, or for a new one when the record is null. If no empty
// created team is left, it returns with the state unchanged and the list stays up.
void TeamCreate_BeginEdit(void* record)
{
    TEAM_RECORD* team = T(record);
    if (team != nullptr) {
        // A stored created team is edited in place, so the signing page's own-team test and the
        // finished team are the team itself.
        g_state.stored = team;
        g_state.working = team;
    } else {
        TEAM_RECORD* slot = Roster_FindEmptyCreatedTeam();
        if (slot == nullptr) return;
        // The reset comes before the identity, so that it cannot undo the number, colours and
        // arena set next.
        TeamRec_ResetCreated(slot);
        TeamCreate_SetIdentity(slot, 0);
        // A null stored team is the mark of a new one; the title and TeamCreate_ConfirmQuit go by
        // it. The new team already occupies its roster slot from here on.
        g_state.stored = nullptr;
        g_state.working = slot;
    }
    // The record has to be in the setup before the rows state is set, because the row functions
    // are handed a team and use it without a null test.
    g_setup.record = g_state.working;
    CreateMenu_SetState(g_state.controller, CREATE_STATE_ROWS);
}

void TeamCreate_DeleteTeam(void* record)
{
    TEAM_RECORD* team = T(record);
    MENU_CONTROLLER* c = g_state.controller;
    if (team == nullptr || !Ask(c, TeamText(TCTEXT_ASK_DELETE, team))) return;
    // Deleting empties the team of its players; the record is not cleared here.
    ReleaseAll(team);
    // The defaults are replaced before the current teams, because the current teams fall back to
    // them. In the other order a game could be given the deleted team again.
    if (GameSettings_GetDefaultHomeTeam() == team) GameSettings_SetDefaultHomeTeam(Roster_GetTeam(0));
    if (GameSettings_GetDefaultAwayTeam() == team) GameSettings_SetDefaultAwayTeam(Roster_GetTeam(0));
    if (GameSettings_GetHomeTeam() == team) GameSettings_SetHomeTeam(GameSettings_GetDefaultHomeTeam());
    if (GameSettings_GetAwayTeam() == team) GameSettings_SetAwayTeam(GameSettings_GetDefaultAwayTeam());
    g_state.changed = 1;
}

// Does nothing in the top list, where the working pointer may still hold the team edited last.
void TeamCreate_Done(MENU_CONTROLLER* c)
{
    if (!InRows() || !g_state.active || g_state.working == nullptr) return;
    Menu_Push(c, &TeamCreateSignMenu);
}

TEAM_RECORD* TeamCreate_GetShownTeam()
{
    const int32_t count = Roster_GetTeamCount();
    return g_state.shownTeam >= 0 && g_state.shownTeam < count ? Roster_GetTeam(g_state.shownTeam) : nullptr;
}

void TeamCreate_StepShownTeam(MENU_CONTROLLER* c, int32_t by)
{
    const int32_t count = Roster_GetTeamCount();
    if (count <= 0) return;
    for (int32_t n = 1; n <= count; ++n) {
        // The second remainder handles steps below zero: with 30 teams, stepping by -1 from 0
        // gives (-1 % 30 + 30) % 30 = 29. The last pass, n equal to the count, comes back to the
        // current team, so it stays if no other can be listed.
        const int32_t i = ((g_state.shownTeam + by * n) % count + count) % count;
        if (!Listable(Roster_GetTeam(i))) continue;
        g_state.shownTeam = i;
        break;
    }
    // Setting the state again rebuilds the list for the new team; callers without a list to
    // refresh pass null.
    if (c != nullptr) CreateMenu_SetState(c, CREATE_STATE_TOP_LIST);
}

// Signs a copy: the player stays in his own team, and a free team slot takes over his data.
// Returns 1 if he was signed.
int32_t TeamCreate_SignPlayer(PLAYER_RECORD* player)
{
    MENU_CONTROLLER* c = g_state.controller;
    PLAYER_RECORD* slot = Roster_FindFreeTeamPlayerSlot();
    if (player == nullptr || g_state.working == nullptr) return 0;
    if (slot == nullptr) {
        Tell(c, TEXT_HANDLE(TCTEXT_NO_SIGNING_SLOT));
        return 0;
    }
    // The slot's own flags and id are saved because the copy below overwrites the whole record.
    // Without them the slot would carry the source player's id and flags, and Release goes by the
    // flags to tell a signed copy from anyone else.
    const uint16_t flags = slot->flags;
    const uint16_t playerId = slot->playerId;
    std::memcpy(slot, player, sizeof(PLAYER_RECORD));
    slot->flags = static_cast<uint16_t>(flags | PLAYER_FLAG_IN_USE);
    slot->playerId = playerId;
    RosterTeam_AddPlayer(g_state.working, slot);
    Tell(c, PlayerText(TCTEXT_SIGNED, slot));
    RosterTeam_SumFlaggedValue(g_state.working);
    return 1;
}

void TeamCreate_ToggleSign(void* record)
{
    PLAYER_RECORD* p = static_cast<PLAYER_RECORD*>(record);
    MENU_CONTROLLER* c = g_state.controller;
    if (p == nullptr || g_state.working == nullptr) return;
    // Works because the working team is the roster record itself, so comparing pointers is enough.
    // On the team's own page a player is released, on any other he is signed.
    if (TeamCreate_GetShownTeam() == g_state.working) {
        if (Ask(c, PlayerText(TCTEXT_ASK_RELEASE, p))) Release(g_state.working, p);
    } else if (ListSize(g_state.working) < TEAM_CREATE_MAX_PLAYERS) {
        TeamCreate_SignPlayer(p);
    } else {
        Tell(c, TEXT_HANDLE(TCTEXT_ROSTER_FULL));
    }
    // The list is rebuilt because a release shortens it, but not if another page has come on top,
    // whose state would be changed instead.
    if (c != nullptr && Menu_GetTop(c) == &g_signPage) CreateMenu_SetState(c, CREATE_STATE_TOP_LIST);
}

// Ends the signing once the team has enough players; below the minimum it shows a message and
// stays on the page.
void TeamCreate_FinishSigning(MENU_CONTROLLER* c)
{
    if (g_state.working == nullptr) return;
    if (ListSize(g_state.working) < TEAM_CREATE_MIN_PLAYERS) {
        Tell(c, TEXT_HANDLE(TCTEXT_TOO_FEW));
        return;
    }
    // The lineup is made after the last signing or release, so that it is drawn from the final
    // list.
    Lineup_Reset(g_state.working, 1);
    Menu_Pop(c);
    ToTopList(c);
    g_state.changed = 1;
}

// Returns 1 if the editor may be left. In the top list nothing is being edited, so there is no
// question.
int32_t TeamCreate_ConfirmQuit(MENU_CONTROLLER* controller)
{
    if (!InRows() || g_state.working == nullptr) return 1;
    if (g_state.stored != nullptr) return Ask(controller, TeamText(TCTEXT_ASK_QUIT_EDIT, g_state.stored)) ? 1 : 0;
    if (!Ask(controller, TEXT_HANDLE(TCTEXT_ASK_QUIT_NEW))) return 0;
    // A new team has been using a real roster slot since TeamCreate_BeginEdit, so giving it up
    // means returning its players. A stored team keeps its players and its edits.
    ReleaseAll(g_state.working);
    return 1;
}

// The team arrows send the events SignHandler turns into TeamCreate_StepShownTeam; the page
// arrows' events fall through to the item menu's handler.
const TEAM_CREATE_ARROW TEAM_CREATE_SIGN_ARROW_NODES[TEAM_CREATE_SIGN_ARROWS] = {
    {u"sign_page_next", MENU_EVENT_NEXT},
    {u"sign_page_prev", MENU_EVENT_PREVIOUS},
    {u"sign_team_prev", MENU_EVENT_DECREASE},
    {u"sign_team_next", MENU_EVENT_INCREASE},
};

// Finds the event for the object under the pointer by comparing name hashes with the arrow table.
// Objects without a name or outside the table are left to Menu_GetClickedArrowEvent, and 0 is
// returned when nothing is hovered.
int32_t TeamCreate_SignArrowEvent(const MENU_CONTROLLER* controller)
{
    if (controller == nullptr || controller->hovered.object == nullptr) return 0;
    const char16_t* name = Node_GetText(controller->hovered.object, SCENE_PROP_TEXT_NAME);
    if (name != nullptr && name[0] != 0) {
        const NAME_HASH hash = Hash_Wide(name);
        for (const TEAM_CREATE_ARROW& arrow : TEAM_CREATE_SIGN_ARROW_NODES)
            if (Hash_Wide(arrow.name) == hash) return arrow.event;
    }
    return Menu_GetClickedArrowEvent(controller);
}
