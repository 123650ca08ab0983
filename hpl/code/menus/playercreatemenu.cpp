/*
 * Runs the player creation screen and the page that puts a new player on a team. Both pages drive
 * the one create-menu editor, so each installs its own setup and the team page puts the first one
 * back when it ends. An existing player is edited in a working copy that PlayerCreate_Done writes
 * over the roster record, while a new one is built directly in a free created slot; a null
 * Edit()->stored marks the second case. Opening loads the resources, model and balls, frame events
 * drive the preview, and closing releases them. A change raises the user-slot state either in
 * MarkSaved or, through g_state.changed, in Close.
 */
#include "hpl/code/menus/playercreatemenu.h"
#include "common/code/menus/online/onlinenav.h"

#include <cstring>

#include "hpl/code/menus/autosave.h"
#include "common/code/menus/layout.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/textedit.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/shoecatalog.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "basketball/code/ballmodels.h"
#include "basketball/code/playertextures.h"
#include "gfx/device.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/menumodel.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/localize.h"
#include "core/hash.h"
#include "core/strbuf.h"
#include "hpl/code/menus/playercreateattrs.h"
#include "hpl/code/menus/playercreatepreview.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/menus/slideonnav.h"
#include "zqresource/context.h"

namespace {

constexpr uint32_t kScreenFlags = MENU_DEF_ONLINE_LAYOUT | MENU_DEF_BACK | MENU_DEF_SELECT_SOUND | MENU_DEF_SELECT;
constexpr int32_t kProfileCreatedFlag = 4;
// Bits 3 and 4 of word32, mask 0x18. BeginEdit forces them to a fixed pattern for the edit, and
// PlayerCreate_Done puts the stored player's own values back.
constexpr uint32_t kEditFlagsMask = (1u << 3) | (1u << 4);

PLAYER_CREATE_STATE g_state{};
// The screen opened player loading for its model (a game's set-up had not): its close shuts it.
int32_t g_openedLoading = 0;
int32_t g_ownBalls = 0;  // the preview's ball models are the screen's own (no game holds them)
// Writable copies of the two constant definitions. The handlers fill them on the first enter event
// and put them on the menu stack in place of the constants.
MENU_DEFINITION g_page{};
MENU_DEFINITION g_assignPage{};
// Owned here: allocated on the first load and deleted in UnloadResources, with null meaning not
// allocated. The index matches kResourceFiles and ResourceKey, so the order of all three must stay
// in step.
ZQSTATICCONTEXT* g_contexts[2] = {};
const char16_t* const kResourceFiles[2] = {u"playercreate.iff", u"hplball.iff"};
NAME_HASH ResourceKey(int32_t i) { return Hash_Wide(i == 0 ? u"PLAYERCREATE" : u"HPLBALL"); }

PLAYER_RECORD* P(void* r) { return static_cast<PLAYER_RECORD*>(r); }
PLAYER_CREATE_EDIT* Edit() { return PlayerCreate_GetEdit(); }
bool InRows() { return CreateMenu_GetState()->state == CREATE_STATE_ROWS; }
// Also true while the top list shows, because PlayerCreate_Frame clears stored there. Test InRows
// as well where it matters that an edit is running.
bool IsNew() { return Edit()->stored == nullptr; }

// A localised text expanded with a record as its parameter, as a text handle of its characters.
template <typename RECORD>
TEXT_HANDLE WithRecord(uint32_t id, RECORD* record, FORMAT_ARG (*arg)(RECORD* const*))
{
    // The characters are built in a local buffer and the argument points at the local record
    // pointer, so the text has to be fully expanded and handed to CreateMenu_KeepText before
    // returning.
    char16_t chars[256] = {};
    ZQSTRINGBUFFER buffer(chars, 256);
    FORMAT_ARGLIST<1> args = {{0, 1}, {arg(&record)}};
    Loc_FormatIntoBuffer(&buffer, args, id);
    return CreateMenu_KeepText(buffer.GetWide());
}
TEXT_HANDLE PlayerText(uint32_t id, PLAYER_RECORD* p)
{
    // The id is noted here because the handle returned stands for expanded characters, from which
    // the id could not be read back.
    g_state.lastText = id;
    return WithRecord(id, p, TextArg_Player);
}
TEXT_HANDLE TeamText(uint32_t id, TEAM_RECORD* t)
{
    g_state.lastText = id;
    return WithRecord(id, t, TextArg_Team);
}
TEXT_HANDLE PlayerAndTeamText(uint32_t id, PLAYER_RECORD* p, TEAM_RECORD* t)
{
    g_state.lastText = id;
    char16_t chars[256] = {};
    ZQSTRINGBUFFER buffer(chars, 256);
    FORMAT_ARGLIST<2> args = {{0, 2}, {TextArg_Player(&p), TextArg_Team(&t)}};
    Loc_FormatIntoBuffer(&buffer, args, id);
    return CreateMenu_KeepText(buffer.GetWide());
}

bool Ask(MENU_CONTROLLER* c, TEXT_HANDLE question)
{
    // Plain localised texts carry their odd id in the word, so it is noted here. Texts expanded
    // with a record have already set lastText when they were built.
    if (question.word & 1u) g_state.lastText = question.word;
    const int32_t yes = Popup_AskYesNo(c, question, -1);
    // Ask and Tell take over the handle they are given and release it once the popup returns; a
    // caller must not use it afterwards.
    TextHandle_Release(&question);
    return yes == 1;
}
void Tell(MENU_CONTROLLER* c, TEXT_HANDLE message)
{
    Popup_ShowMessage(c, message, -1);
    TextHandle_Release(&message);
}

// ---- The setups ----

int32_t CountCreated() { return Roster_CountUsedCreatedSlots(); }
void* NthCreated(int32_t n) { return Roster_GetNthUsedCreatedPlayer(n); }
int32_t CountAssignTeams() { return TeamList_Count(PLAYER_CREATE_ASSIGN_KINDS); }
void* NthAssignTeam(int32_t n) { return TeamList_GetNth(PLAYER_CREATE_ASSIGN_KINDS, n); }
// The team list has no entry for making something new, so it reports that no slot is free.
int32_t NoFreeSlot(CREATE_MENU_SETUP*) { return 0; }

void FormatPlayer(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec) { TextFmt_PlayerRecord(out, value, spec); }
void FormatTeam(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec) { TextFmt_TeamRecord(out, value, spec); }

CREATE_MENU_SETUP g_setup = {
    1, nullptr, PLAYER_CREATE_CATEGORIES, nullptr, PlayerCreate_OnRowChanged, PlayerCreate_OnCategoryFocus, 1,
    PCMTEXT_TOP_TITLE, PCMTEXT_NEW_ENTRY, PCMTEXT_ENTRY, CountCreated, NthCreated, PlayerCreate_BeginEdit,
    PlayerCreate_DeletePlayer, PlayerCreate_HasFreeSlot, {0, 0}, FormatPlayer};
// Reuses the top list for teams: choosing an entry runs PlayerCreate_AssignToTeam where the player
// list would begin an edit. There are no categories, no row callbacks and no delete action.
CREATE_MENU_SETUP g_assignSetup = {
    0, nullptr, 0, nullptr, nullptr, nullptr, 1, PCMTEXT_ASSIGN_TITLE, 0, PCMTEXT_ASSIGN_ENTRY, CountAssignTeams,
    NthAssignTeam, PlayerCreate_AssignToTeam, nullptr, NoFreeSlot, {0, 0}, FormatTeam};

void ReinstallTopList(MENU_CONTROLLER* c)
{
    // Needed after the team page, which left g_assignSetup installed in the shared editor. Without
    // this the player screen would go on listing teams, and choosing one would assign instead of
    // edit.
    g_setup.categories = PlayerCreate_GetCategories();
    g_setup.hasTopList = 1;
    CreateMenu_SetSetup(c, &g_setup);
    CreateMenu_SetState(c, CREATE_STATE_TOP_LIST);
}

// After a new player is stored: the user-slot state that asks for a save, and the auto-save.
void MarkSaved(MENU_CONTROLLER* c)
{
    // Cleared first, so Close does not raise the user-slot state a second time for a change that
    // is handled here. During online play nothing is raised and no auto-save runs.
    g_state.changed = 0;
    if (OnlineMenu_IsInProgress()) return;
    UserSlot_SetState(PLAYER_CREATE_USER_STATE, 1);
    if (UserSlot_IsSignedIn(PLAYER_CREATE_AUTOSAVE_SLOT)) AutoSave_Run(c);
}

bool AnyTeamHolds(const PLAYER_RECORD* p, TEAM_RECORD** holder)
{
    const int32_t count = Roster_GetTeamCount();
    for (int32_t i = 0; i < count; ++i) {
        TEAM_RECORD* t = Roster_GetTeam(i);
        // Created teams without players are skipped along with empty team slots. The first holder
        // in roster order wins, and *holder is left untouched when nobody has the player, so
        // callers start it at null.
        if (t == nullptr || (t->kind == TEAM_KIND_CREATED && t->playerCount == 0)) continue;
        if (RosterTeam_HasPlayer(t, p)) {
            if (holder != nullptr) *holder = t;
            return true;
        }
    }
    return false;
}

// ---- Resources ----

void LoadResources(MENU_CONTROLLER* c)
{
    for (int32_t i = 0; i < 2; ++i) {
        if (g_contexts[i] == nullptr) g_contexts[i] = new ZQSTATICCONTEXT();
        Loading_LoadStaticContext(Loading_GetManager(), g_contexts[i], ResourceKey(i), kResourceFiles[i], nullptr,
                                  nullptr, nullptr, nullptr, nullptr, u"hpl/code/menus/playercreatemenu", 1);
    }
    // Set before the waits, so that from here on UnloadResources knows there is something to
    // release.
    g_state.resourcesLoaded = 1;
    Popup_WaitForLoads(c);
    Loading_WaitIdle(Loading_GetManager());
}

void UnloadResources()
{
    if (!g_state.resourcesLoaded) return;
    for (int32_t i = 0; i < 2; ++i) Loading_UnloadByName(Loading_GetManager(), nullptr, ResourceKey(i), nullptr);
    // The contexts are deleted only after the loader has gone idle; until then it may still be
    // working on the unloads that were just requested.
    Loading_WaitIdle(Loading_GetManager());
    for (ZQSTATICCONTEXT*& context : g_contexts) {
        delete context;
        context = nullptr;
    }
    g_state.resourcesLoaded = 0;
}

// ---- Page ----

void PageTexts(MENU_CONTROLLER* c)
{
    // Runs every frame, so the hints follow a switch between list and rows without anyone
    // announcing it. Slot 10, the hint for finishing, is emptied in the list because
    // PlayerCreate_Done ignores the button there.
    const bool rows = InRows();
    Menu_SetTitleText(c, TEXT_HANDLE(IsNew() ? PCMTEXT_TITLE_NEW : PCMTEXT_TITLE_EDIT));
    Menu_SetPageText(c, 9, TEXT_HANDLE(rows ? PCMTEXT_HINT_ROWS : PCMTEXT_HINT_TOP));
    Menu_SetPageText(c, 8, TEXT_HANDLE(rows ? PCMTEXT_HINT_ROWS_BACK : PCMTEXT_HINT_TOP_DELETE));
    Menu_SetPageText(c, 11, TEXT_HANDLE(PCMTEXT_HINT_FIXED));
    Menu_SetPageText(c, 13, TEXT_HANDLE());
    Menu_SetPageText(c, 10, rows ? TEXT_HANDLE(IsNew() ? PCMTEXT_HINT_DONE_NEW : PCMTEXT_HINT_DONE_EDIT) : TEXT_HANDLE());
}

bool PointerBlocked(MENU_CONTROLLER* c) { return Menu_IsUnderOverlay(c) || Menu_HasPopup(c) || TextEdit_GetResult(); }

void Pointer(MENU_CONTROLLER* c, bool rowsAllowed)
{
    if (PointerBlocked(c)) return;
    // A click on a scene node: the category arrows switch categories, other nodes do nothing.
    if (c->hovered.object != nullptr) {
        if (const int32_t arrow = PlayerCreate_CategoryArrowEvent(c)) Menu_SendEvent(c, 0, arrow);
        return;
    }
    float x = 0.0f;
    int32_t overRow = 0, header = 0, bar = 0;
    OptionsMenu_GetPointerState(&x, &overRow, &header, &bar);
    if (CreateMenu_GetState()->state == CREATE_STATE_TOP_LIST) {
        // In the list a click anywhere off a scene node confirms the focused entry; the x position
        // matters only for rows.
        Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM);
        return;
    }
    // The team page passes false, since it has a list and no rows to step.
    if (!rowsAllowed) return;
    const CREATE_ROW* row = CreateMenu_GetFocusedRow();
    int32_t event = 0;
    if (row != nullptr && row->kind == CREATE_ROW_SLIDER) {
        // The bands depend on the kind of row: x = 0.2 steps a slider down, but on another row it
        // lies between 0.15 and 0.7 and confirms. A slider has no confirm band, so x = 0.5 does
        // nothing there, and neither does x = 0.1 on either kind.
        if (x >= 0.17f && x <= 0.25f) event = MENU_EVENT_LEFT;
        else if (x >= 0.75f && x <= 0.82f) event = MENU_EVENT_RIGHT;
    } else if (x > -0.05f && x < 0.075f) {
        event = MENU_EVENT_LEFT;
    } else if (x > 0.75f && x < 0.92f) {
        event = MENU_EVENT_RIGHT;
    } else if (x > 0.15f && x < 0.7f) {
        event = MENU_EVENT_CONFIRM;
    }
    if (event != 0) Menu_SendEvent(c, 0, event);
}

void Open(MENU_CONTROLLER* c)
{
    g_state.controller = c;
    Edit()->controller = c;
    // A state that was already raised is lowered while the screen is open and remembered, so that
    // Close raises it again even if nothing was edited.
    g_state.restoreState = UserSlot_GetState(PLAYER_CREATE_USER_STATE) != 0 ? 1 : 0;
    if (g_state.restoreState) UserSlot_SetState(PLAYER_CREATE_USER_STATE, 0);
    LoadResources(c);
    // Loading is switched on only if it was off, and the flag lets Close switch it off again
    // without taking it away from a game that had enabled it.
    g_openedLoading = PlayerLoader_IsLoadingEnabled() ? 0 : 1;
    if (g_openedLoading) PlayerLoader_EnableLoading();
    MenuModel_Open(1, nullptr, nullptr);
    PlayerCreate_ResetPreview();
    // In a franchise ages count from the year of the current league date; in other modes they
    // count from 2008.
    Edit()->currentYear = GameMode_GetType() == LEAGUE_MODE_FRANCHISE ? Date_GetYear(GameMode_GetCurrentDate())
                                                                      : PLAYER_CREATE_DEFAULT_YEAR;
    g_setup.categories = PlayerCreate_GetCategories();
    g_setup.record = nullptr;
    // A target player opens straight in the rows. BeginEdit must run before CreateMenu_Start
    // because it puts the record to edit into g_setup; it leaves the editor's state alone in this
    // case, as the editor has not been started yet.
    if (g_state.targetPlayer != nullptr) {
        g_setup.hasTopList = 0;
        PlayerCreate_BeginEdit(g_state.targetPlayer);
    } else {
        g_setup.hasTopList = 1;
    }
    CreateMenu_Start(c, &g_setup);
    // The preview's ball draws with the ball file's models; a game that runs has them already.
    // The preview player's slot is the menu model's, opened above.
    g_ownBalls = Game_IsLoaded() ? 0 : 1;
    if (g_ownBalls) Ball_Init();
    g_state.active = 1;
}

void Close()
{
    g_state.active = 0;
    UnloadResources();
    if (g_ownBalls) {
        // Frames still queued draw the preview's ball: they are played before its models go.
        Gfx_WaitForQueuedFrames();
        Ball_Shutdown();
        g_ownBalls = 0;
    }
    CreateMenu_Stop(g_state.controller);
    MenuModel_Close();
    if (g_openedLoading) PlayerLoader_DisableLoading();
    g_openedLoading = 0;
    // Covers edits of existing players, deletions and a new player whose team page was backed out
    // of: these set changed without going through MarkSaved.
    if (g_state.changed || g_state.restoreState) UserSlot_SetState(PLAYER_CREATE_USER_STATE, 1);
    g_state.changed = 0;
    g_state.restoreState = 0;
    // The targets last for one opening. Left set, they would make the next opening skip the list
    // and edit the same player again.
    g_state.targetPlayer = nullptr;
    g_state.targetTeam = nullptr;
    Edit()->stored = nullptr;
}

void Handler(MENU_CONTROLLER* c, int32_t event)
{
    // While the constant definition is on top, the enter event swaps in the writable copy and
    // every other event is dropped. The switch below is reached once g_page is the top menu.
    if (Menu_GetTop(c) == &PlayerCreateMenu) {
        // The constant record gives way to a writable copy that the editor fills with items.
        if (event == MENU_EVENT_ENTER) {
            g_page = PlayerCreateMenu;
            Menu_Replace(c, &g_page);
        }
        return;
    }
    switch (event) {
    case MENU_EVENT_ENTER:
        // Entering lets the base handler set up the page before Open uses it. Exit and leave go
        // the other way round and tear down the screen's part before the base handler's.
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
        SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_PLAYER_CREATE);
        PlayerCreate_SetCameraPreset(0);
        PlayerCreate_GetPreview()->rotation = 0;
        // The preview model has not received the player's look yet, so it is requested here and
        // applied after the next draw.
        Edit()->lookUpdate = 1;
        PlayerCreate_PlayEntry(c, PLAYER_CREATE_ENTRY_ANIMATIONS);
        PlayerCreate_MarkPreviewNodes(c);
        return;
    case MENU_EVENT_LEAVE:
        SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_NONE);
        CreateMenu_Leave(c);
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_FRAME:
        PlayerCreate_RotateModel(c, c->frameTime);
        PlayerCreate_Frame(c, c->frameTime);
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_AFTER_DRAW:
        // Row changes only set a flag, and the look is applied once after drawing. Several changes
        // within a frame therefore cost one update.
        PlayerCreate_ApplyLookUpdate();
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_BACK: SlideOnNav_BarScreenBack(c); return;
    case MENU_EVENT_SELECT: PlayerCreate_Done(c); return;
    case MENU_EVENT_CONFIRM: CreateMenu_Select(c); return;
    case MENU_EVENT_ALTERNATE: CreateMenu_Secondary(c); return;
    case MENU_EVENT_INCREASE: CreateMenu_NextCategory(c); return;
    case MENU_EVENT_DECREASE: CreateMenu_PrevCategory(c); return;
    case MENU_EVENT_POINTER_CLICK: Pointer(c, true); return;
    default: Menu_ItemMenuHandler(c, event); return;
    }
}

void AssignHandler(MENU_CONTROLLER* c, int32_t event)
{
    if (Menu_GetTop(c) == &PlayerCreateAssignMenu) {
        if (event == MENU_EVENT_ENTER) {
            g_assignPage = PlayerCreateAssignMenu;
            Menu_Replace(c, &g_assignPage);
        }
        return;
    }
    switch (event) {
    case MENU_EVENT_ENTER:
        Menu_ItemMenuHandler(c, event);
        CreateMenu_SetSetup(c, &g_assignSetup);
        CreateMenu_SetState(c, CREATE_STATE_TOP_LIST);
        return;
    case MENU_EVENT_READY:
        Menu_ItemMenuHandler(c, event);
        g_state.controller = c;
        CreateMenu_Refresh(c);
        PlayerCreate_MarkPreviewNodes(c);
        return;
    case MENU_EVENT_LEAVE:
        CreateMenu_Leave(c);
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_FRAME:
        // PlayerCreate_Frame cannot be used on this page: it treats the focused entry of a top
        // list as a player, and here the entries are teams. The same preview steps run with the
        // new player's record instead.
        CreateMenu_SyncItems(c);
        PlayerCreate_SetCameraPreset(0);
        PlayerCreate_ShowPreview(g_state.record, PlayerCreate_GetUniformTeam());
        MenuModel_Update(c->frameTime);
        PlayerCreate_UpdateCamera();
        PlayerCreate_UpdateFade();
        Menu_ItemMenuHandler(c, event);
        return;
    case MENU_EVENT_AFTER_DRAW: return;
    case MENU_EVENT_BACK:
        Menu_MarkBackHandled(c);
        // The player was already stored by PlayerCreate_Done, so backing out only leaves him
        // without a team. The player list has to be reinstalled after the pop.
        Menu_Pop(c);
        ReinstallTopList(c);
        return;
    case MENU_EVENT_CONFIRM: CreateMenu_Select(c); return;
    case MENU_EVENT_ALTERNATE: CreateMenu_Secondary(c); return;
    case MENU_EVENT_INCREASE: CreateMenu_NextCategory(c); return;
    case MENU_EVENT_DECREASE: CreateMenu_PrevCategory(c); return;
    case MENU_EVENT_POINTER_CLICK: Pointer(c, false); return;
    default: Menu_ItemMenuHandler(c, event); return;
    }
}

const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton_PlayerCreate, nullptr};

}  // namespace

// Both definitions use the layout "createplayer" and the same layout callbacks, but only this one
// has navigation buttons.
const MENU_DEFINITION PlayerCreateMenu = {nullptr, u"PlayerCreateMenu", nullptr, Handler, 0, nullptr, 1, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          u"createplayer", &PlayerCreateLayoutCallbacks, &kNavigation, 0, 0, kScreenFlags, 0};
const MENU_DEFINITION PlayerCreateAssignMenu = {
    nullptr, u"PlayerCreateAssignMenu", nullptr, AssignHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, u"createplayer", &PlayerCreateLayoutCallbacks, nullptr, 0, 0, kScreenFlags, 0};

PLAYER_CREATE_STATE* PlayerCreate_GetState() { return &g_state; }
CREATE_MENU_SETUP* PlayerCreate_GetSetup() { return &g_setup; }

void PlayerCreate_SetTarget(PLAYER_RECORD* player, TEAM_RECORD* team)
{
    // Call before the menu is pushed, since Open reads the player to decide between list and rows.
    // The team, when given, also decides the preview's uniform.
    g_state.targetPlayer = player;
    g_state.targetTeam = team;
}

int32_t PlayerCreate_ConfirmQuit(MENU_CONTROLLER* controller)
{
    // Returns 1 when leaving is allowed. Without a running edit there is nothing to lose, so no
    // question is asked.
    if (!InRows() || g_state.record == nullptr) return 1;
    if (IsNew()) return Ask(controller, TEXT_HANDLE(PCMTEXT_ASK_QUIT_NEW)) ? 1 : 0;
    return Ask(controller, PlayerText(PCMTEXT_ASK_QUIT_EDIT, g_state.record)) ? 1 : 0;
}

// All three tests are needed: stored is null in the list and after Close too, not just while a new
// player is being made.
int32_t PlayerCreate_IsCreatingNew() { return g_state.active && InRows() && IsNew() ? 1 : 0; }

int32_t PlayerCreate_HasFreeSlot(CREATE_MENU_SETUP*) { return Roster_FindFreeCreatedSlot() != nullptr ? 1 : 0; }

void PlayerCreate_BeginEdit(void* record)
{
    PLAYER_RECORD* player = P(record);
    if (player != nullptr) {
        Edit()->stored = player;
        // Edits go to the copy, so the roster record stays as it was until PlayerCreate_Done
        // writes it back, and quitting needs no undo.
        std::memcpy(&g_state.working, player, sizeof(PLAYER_RECORD));
        g_state.record = &g_state.working;
    } else {
        PLAYER_RECORD* slot = Roster_FindFreeCreatedSlot();
        // With no free slot the editor stays in its present state and no edit begins.
        if (slot == nullptr) return;
        PlayerCreate_ResetNew(slot);
        Edit()->stored = nullptr;
        g_state.record = slot;
    }
    // Taken before the bits below are changed, so the backup holds the record's own word32.
    std::memcpy(&g_state.backup, g_state.record, sizeof(PLAYER_RECORD));
    // Clears bit 4 and sets bit 3 whatever they were: low bits 0x10 or 0x18 both become 0x08.
    g_state.record->word32 = (g_state.record->word32 & ~(1u << 4)) | (1u << 3);
    g_setup.record = g_state.record;
    if (g_state.targetPlayer == nullptr) CreateMenu_SetState(g_state.controller, CREATE_STATE_ROWS);
    PlayerCreate_ShowPreview(g_state.record, PlayerCreate_GetUniformTeam());
}

void PlayerCreate_DeletePlayer(void* record)
{
    PLAYER_RECORD* player = P(record);
    if (player == nullptr) return;
    MENU_CONTROLLER* c = g_state.controller;
    TEAM_RECORD* holder = nullptr;
    // A player on a team is refused, because releasing his slot would leave the team referring to
    // a record that is no longer his. The message names the first team found.
    if (AnyTeamHolds(player, &holder)) {
        Tell(c, PlayerAndTeamText(PCMTEXT_ON_A_TEAM, player, holder));
        return;
    }
    if (!Ask(c, PlayerText(PCMTEXT_ASK_DELETE, player))) return;
    // Repeats in case the pool lists him more than once. The break keeps a failed removal from
    // looping forever.
    while (Roster_IsInPool(player)) {
        if (!Roster_RemovePoolPlayer(player)) break;
    }
    PlayerRec_ReleaseSlot(player);
    g_state.changed = 1;
}

void PlayerCreate_AssignToTeam(void* record)
{
    TEAM_RECORD* team = static_cast<TEAM_RECORD*>(record);
    MENU_CONTROLLER* c = g_state.controller;
    PLAYER_RECORD* player = g_state.record;
    if (team == nullptr || player == nullptr) return;
    const int32_t limit = GameMode_GetType() == LEAGUE_MODE_FRANCHISE ? PLAYER_CREATE_FRANCHISE_TEAM_LIMIT
                                                                      : PLAYER_CREATE_TEAM_LIMIT;
    // The whole list counts, not only the players a game takes.
    const int32_t size = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
    // The limit includes the player being added: a team already at the limit is refused, and one
    // with a single place left takes him.
    if (size + 1 > limit) {
        Tell(c, TeamText(PCMTEXT_TEAM_FULL, team));
        return;
    }
    // PlayerCreate_Done put him in the pool. He leaves it before joining the team so that he is
    // not in both, and goes back if the team refuses him, so that he is never in neither.
    Roster_RemovePoolPlayer(player);
    if (!RosterTeam_AddPlayer(team, player)) {
        Roster_AddPoolPlayer(player);
        Tell(c, TeamText(PCMTEXT_TEAM_FULL, team));
        return;
    }
    RosterTeam_SumFlaggedValue(team);
    Menu_Pop(c);
    ReinstallTopList(c);
    // Done leaves this to the team page when the user chooses to assign, so the auto-save already
    // includes the new team.
    MarkSaved(c);
}

void PlayerCreate_OnRowChanged(const CREATE_ROW* row)
{
    if (row == nullptr) return;
    // Only rows marked rebuild affect the model's look; for the others the preview move below is
    // enough.
    if (row->rebuild) Edit()->lookUpdate = 1;
    PlayerCreate_PreviewMove(row, g_state.record);
}

void PlayerCreate_OnCategoryFocus(const CREATE_ROW* row)
{
    PlayerCreate_SetCameraPreset(row != nullptr ? row->cameraPreset : 0);
    PlayerCreate_PreviewMove(row, g_state.record);
}

void PlayerCreate_MarkProfile(MENU_CONTROLLER* controller)
{
    const int32_t pad = Menu_GetPad(controller);
    // Uses the profile of the controlling pad if its slot is active, otherwise the first active
    // one. With no active profile nothing is marked.
    PROFILE_SLOT* profile = pad >= 0 && Profile_IsSlotActive(pad) ? Profile_GetSlot(pad) : Profile_GetFirstActiveSlot();
    if (profile != nullptr) profile->flags |= 1u << kProfileCreatedFlag;
}

void PlayerCreate_Done(MENU_CONTROLLER* c)
{
    if (!InRows() || !g_state.active || g_state.record == nullptr) return;
    const CREATE_CATEGORY* category = CreateMenu_GetCategory(0);
    // The category's check may refuse, for example over the contract, and then the rows stay open
    // before any question is asked or anything is written.
    if (category != nullptr && category->leaveCheck != nullptr && !category->leaveCheck(g_state.record, c)) return;
    PLAYER_RECORD* record = g_state.record;
    PLAYER_RECORD* stored = Edit()->stored;
    if (!Ask(c, PlayerText(stored == nullptr ? PCMTEXT_ASK_DONE_NEW : PCMTEXT_ASK_DONE_EDIT, record))) return;
    if (stored == nullptr) PlayerCreate_MarkProfile(c);
    g_state.changed = 1;
    if (stored != nullptr) {
        // Undoes the pattern BeginEdit forced, keeping other edits to the word: with record bits
        // 0x08 and stored bits 0x10 the result is 0x10.
        record->word32 = (record->word32 & ~kEditFlagsMask) | (stored->word32 & kEditFlagsMask);
        // Must compare before the copy below, after which both records would be equal. The mark is
        // set on the working copy so that the copy carries it into the roster.
        if (ShoeCatalog_GetGroup(record) != ShoeCatalog_GetGroup(stored) ||
            ShoeCatalog_GetStyle(record) != ShoeCatalog_GetStyle(stored) ||
            ShoeCatalog_GetColour(record) != ShoeCatalog_GetColour(stored))
            record->bytes152[2] = 1;
        std::memcpy(stored, record, sizeof(PLAYER_RECORD));
        // Opened for one given player, the screen has no list to return to and closes itself.
        if (g_state.targetPlayer != nullptr) {
            Menu_Pop(c);
            return;
        }
        CreateMenu_SetState(c, CREATE_STATE_TOP_LIST);
        return;
    }
    // For a created player the weight follows from height and build, so it is settled here once
    // both are final.
    if (record->flags & PLAYER_FLAG_CREATED) PlayerCreate_DeriveWeight(record);
    record->flags |= PLAYER_FLAG_IN_USE;
    // A player without a team belongs in the pool. Removing him first avoids a second entry if he
    // was already there.
    if (!AnyTeamHolds(record, nullptr)) {
        Roster_RemovePoolPlayer(record);
        Roster_AddPoolPlayer(record);
    }
    // On yes, saving waits until a team is chosen; g_state.changed stays set, so Close still
    // raises the state if the user backs out. On no, it is done right away.
    if (Ask(c, TEXT_HANDLE(PCMTEXT_ASK_ASSIGN))) {
        Menu_Push(c, &PlayerCreateAssignMenu);
        return;
    }
    CreateMenu_SetState(c, CREATE_STATE_TOP_LIST);
    MarkSaved(c);
}

void PlayerCreate_Frame(MENU_CONTROLLER* c, float frameTime)
{
    // Comes first because the focused record read further down depends on the synced items.
    CreateMenu_SyncItems(c);
    int32_t coarse = 0;
    // The button counts on any input slot and is read afresh each frame, so releasing it at once
    // returns to fine steps, for a salary 10000 instead of 125000.
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        if (InputSync_GetHeldButtons(slot, 0) & PLAYER_CREATE_COARSE_BUTTON) coarse = 1;
    }
    Edit()->coarse = coarse;
    PlayerCreate_NextPreviewClip(g_state.record);
    if (CreateMenu_GetState()->state == CREATE_STATE_TOP_LIST) {
        // Ends the link to the last edited player; BeginEdit sets it again when one is chosen.
        Edit()->stored = nullptr;
        PlayerCreate_SetCameraPreset(0);
        PlayerCreate_ShowPreview(P(CreateMenu_GetFocusedRecord()), PlayerCreate_GetUniformTeam());
    } else if (InRows()) {
        PlayerCreate_ShowPreview(g_state.record, PlayerCreate_GetUniformTeam());
    }
    MenuModel_Update(frameTime);
    PlayerCreate_UpdateCamera();
    PlayerCreate_UpdateFade();
    PageTexts(c);
}

TEAM_RECORD* PlayerCreate_GetUniformTeam()
{
    if (g_state.targetTeam != nullptr) return g_state.targetTeam;
    // The stored record is looked up rather than the working copy, since the roster's teams hold
    // the former. Returns null for a player without a team.
    const PLAYER_RECORD* p = Edit()->stored != nullptr ? Edit()->stored : g_state.record;
    TEAM_RECORD* holder = nullptr;
    return p != nullptr && AnyTeamHolds(p, &holder) ? holder : nullptr;
}

// The order matters to PlayerCreate_PlayEntry: a smaller count plays only the first names.
const char16_t* const CREATE_ENTRY_ELEMENT_NAMES[CREATE_ENTRY_ELEMENTS] = {u"backdrop", u"shoulder_hints",
                                                                            u"preview_frame", u"title_frame"};

void PlayerCreate_PlayEntry(MENU_CONTROLLER* controller, int32_t count)
{
    LAYOUT_INSTANCE* layout = controller != nullptr ? Menu_GetLayout(controller) : nullptr;
    if (layout == nullptr) return;
    const NAME_HASH clip = Hash_Wide(CREATE_ENTRY_CLIP);
    // The count is held to the length of the name table, so a larger request is harmless.
    for (int32_t i = 0; i < count && i < CREATE_ENTRY_ELEMENTS; ++i)
        Layout_PlayElementAnim(layout, Hash_Wide(CREATE_ENTRY_ELEMENT_NAMES[i]), clip);
}

void PlayerCreate_MarkPreviewNodes(MENU_CONTROLLER* controller)
{
    LAYOUT_INSTANCE* layout = controller != nullptr ? Menu_GetLayout(controller) : nullptr;
    if (layout == nullptr) return;
    const NAME_HASH hints = Hash_Wide(CREATE_HINTS_ELEMENT);
    // These names must match those PlayerCreate_CategoryArrowEvent compares, or a click on a
    // marked node would not switch categories.
    const LAYOUT_NODE_REF refs[2] = {{hints, Hash_Wide(CREATE_NODE_PREV_CATEGORY)},
                                     {hints, Hash_Wide(CREATE_NODE_NEXT_CATEGORY)}};
    Layout_MarkNodes(layout, refs, 2);
}

int32_t PlayerCreate_CategoryArrowEvent(const MENU_CONTROLLER* controller)
{
    if (controller == nullptr || controller->hovered.object == nullptr) return 0;
    const char16_t* name = Node_GetText(controller->hovered.object, SCENE_PROP_TEXT_NAME);
    // The node's own name decides first. An unnamed or different node falls through to the menu's
    // general arrow test, whose result is passed on only if it is one of the two category events;
    // 0 means the click hit no arrow.
    if (name != nullptr && name[0] != 0) {
        const NAME_HASH hash = Hash_Wide(name);
        if (hash == Hash_Wide(CREATE_NODE_PREV_CATEGORY)) return MENU_EVENT_DECREASE;
        if (hash == Hash_Wide(CREATE_NODE_NEXT_CATEGORY)) return MENU_EVENT_INCREASE;
    }
    const int32_t arrow = Menu_GetClickedArrowEvent(controller);
    return arrow == MENU_EVENT_INCREASE || arrow == MENU_EVENT_DECREASE ? arrow : 0;
}
