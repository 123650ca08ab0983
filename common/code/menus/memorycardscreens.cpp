/*
 * Runs the memory card screens: lists of saved files from which one is loaded, overwritten, added
 * or deleted. The records share one list, one handler and one screen state, and differ in the
 * steps tied to their events. Entering sets the operation, the mask of listed kinds and the kind
 * to save; the ready event picks the device and builds the list; the frame event rebuilds it when
 * the listing has changed; choosing a row goes to the load, save or delete step; leaving resets
 * the state. Flags of a single record must be set after the configuring call, which clears them.
 */
#include "common/code/menus/memorycardscreens.h"
#include "common/code/shell/gamequeries.h"

#include <cstring>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/content/contentutil.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/online/contentbrowse.h"
#include "common/code/online/onlinequery.h"
#include "common/code/online/onlinesettings.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/savelist.h"
#include "common/code/shell/saverecord.h"
#include "common/code/standins/online.h"
#include "core/strbuf.h"
#include "core/wstr.h"

namespace {

MEMORYCARD_SCREEN_STATE g_screen = {MEMORYCARD_SCREEN_NONE, 0xFFFFFFFFu, 0, 0, 0, 0, 0, 0, -1, 0, {}};
// Kept apart from g_screen, which the configure and exit steps reset; the upload steps alone open,
// change and clear this one.
MEMORYCARD_UPLOAD_STATE g_upload = {};

// The load results of the save manager.
enum : int32_t {
    // No case of its own in Load: the screen stays as it is.
    LOAD_NOTHING = 0,
    LOAD_FINISH = 1,
    LOAD_SCREENSHOT = 2,
    LOAD_FRANCHISE = 3,
    LOAD_TOURNAMENT = 4,
    LOAD_PLAYOFFS = 5,
    LOAD_UNREADABLE = 6,
};

MENU_LIST* FocusedList(MENU_CONTROLLER* controller)
{
    // Null covers a missing controller, a missing page and a page without lists, so callers test
    // the result before they touch the list.
    MENU_PAGE* page = controller != nullptr ? Menu_GetPage(controller, 0) : nullptr;
    return page != nullptr && page->listCount > 0 ? &page->lists[0] : nullptr;
}

// Counts the files that pass the kind mask. Rows below this number are files; on a save screen the
// row equal to it is the new-file row.
int32_t FileCount() { return SaveList_CountVisible(g_screen.kindMask); }

TEXT_HANDLE WideText(const char16_t* text)
{
    TEXT_HANDLE h = 0;
    TextHandle_MakeFromString(&h, text, -1);
    return h;
}

TEXT_HANDLE StaticText(uint32_t id)
{
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, id);
    return h;
}

TEXT_HANDLE KindText(int32_t kind) { return StaticText(MemoryCard_TypeDisplayTextId(kind)); }

// The list's title: the no-files message where nothing can be loaded or deleted, else the
// default name. A list drawn in 3D shows no title, so the message also stands on the page's
// message line while the list is empty (and leaves it once a file is listed).
void ShowTitle(MENU_CONTROLLER* controller)
{
    MENU_LIST* list = FocusedList(controller);
    if (list == nullptr) return;
    const TEXT_HANDLE noFiles = StaticText(MEMORYCARD_TEXT_NO_FILES);
    // A save screen is exempt, since it has its new-file row even with no file listed.
    if (g_screen.operation != MEMORYCARD_SCREEN_SAVE && FileCount() == 0) {
        MenuList_SetTitle(list, noFiles);
        Menu_SetPageText(controller, MEMORYCARD_PAGE_TEXT_MESSAGE, noFiles);
    } else {
        MenuList_SetTitle(list, WideText(g_screen.defaultName));
        const TEXT_HANDLE* shown = Menu_GetPageText(controller, MEMORYCARD_PAGE_TEXT_MESSAGE);
        // Takes away its own message and no other, so a caption that a set-up step put on the same
        // line stays.
        if (shown != nullptr && TextHandle_GetStaticId(shown) == MEMORYCARD_TEXT_NO_FILES)
            Menu_SetPageText(controller, MEMORYCARD_PAGE_TEXT_MESSAGE, 0);
    }
}

// The row of the first listed file named like the profile (without case), else the last row.
int32_t RowOfProfile()
{
    // The profile chosen as the save target goes first; without one the active profile's name is
    // looked for.
    PROFILE_SLOT* p = Profile_GetSaveTarget();
    if (p == nullptr) p = GameSettings_GetActiveProfile();
    const int32_t files = FileCount();
    if (p != nullptr) {
        const char16_t* name = Profile_GetName(p);
        for (int32_t r = 0; r < files; ++r)
            if (name != nullptr && name[0] != 0 && Str_EqualNoCase(SaveList_GetDisplayName(g_screen.kindMask, r), name)) return r;
    }
    // On a save screen the last row is the new-file row: with three files there are four rows, and
    // the result is row 3.
    return MemoryCardScreen_RowCount() - 1;
}

void PlaceCursor(MENU_CONTROLLER* controller)
{
    // Set by the user record screen alone; on the others a rebuild does not place the cursor from
    // here.
    if (!g_screen.cursorByName) return;
    MENU_LIST* list = FocusedList(controller);
    if (list == nullptr || list->rows <= 0) return;
    MenuList_SetCursor(list, RowOfProfile());
}

// The list again from the save manager's listing.
void Rebuild(MENU_CONTROLLER* controller)
{
    // The order matters: the count is noted after the rescan, so that the next update does not
    // take it for a change, and the cursor is placed after the refresh, as it depends on the new
    // rows.
    SaveList_Rescan(controller, 0);
    g_screen.listedCount = MemoryCard_GetCount();
    if (MENU_LIST* list = FocusedList(controller)) MenuList_Refresh(list);
    PlaceCursor(controller);
    ShowTitle(controller);
}

// The file kind's default name: the title of a save screen.
void SetDefaultName()
{
    // Emptied first, so load and delete screens get a blank title instead of a name left from a
    // save.
    g_screen.defaultName[0] = 0;
    if (g_screen.operation != MEMORYCARD_SCREEN_SAVE) return;
    TEXT_HANDLE h = StaticText(MemoryCard_TypeDefaultNameTextId(g_screen.fileKind));
    // Writes straight into the state's array, held to its capacity; the text has to be terminated
    // before ShowTitle reads it as a string.
    ZQSTRINGBUFFER sb(g_screen.defaultName, MEMORYCARD_NAME_CAPACITY);
    TextHandle_Resolve(&h, &sb);
    StringBuffer_Terminate(&sb);
}

void Load(MENU_CONTROLLER* controller, int32_t row)
{
    // Tested against the present count, which may differ from the one the row was chosen under.
    if (row < 0 || row >= FileCount()) return;
    char16_t fileName[SAVE_LIST_NAME_LENGTH];
    // A copy, so that the name does not depend on the listing while the load runs.
    Str_CopyBounded(fileName, SaveList_GetFileName(g_screen.kindMask, row), SAVE_LIST_NAME_LENGTH);
    const int32_t result = MemoryCard_LoadByName(controller, -1, fileName);
    switch (result) {
    case LOAD_FINISH:
    case LOAD_SCREENSHOT:
    case LOAD_FRANCHISE:
    case LOAD_TOURNAMENT:
    case LOAD_PLAYOFFS:
        // The save manager has kept what the load leads to: the reel opened, the viewer pushed,
        // or the mode's screen made the root.
        MemoryCard_AfterMenu(controller);
        break;
    // An unreadable file leaves the player on this screen, with the files scanned again.
    case LOAD_UNREADABLE: Rebuild(controller); break;
    default: break;
    }
}

void Save(MENU_CONTROLLER* controller, int32_t row)
{
    const int32_t files = FileCount();
    // Unlike in Load and Delete, a row equal to the count is accepted: with three files, rows 0 to
    // 2 overwrite and row 3 makes a new file.
    if (row < 0 || row > files) return;
    const bool isNew = row == files;
    // A new file takes the index just past the save manager's entries. This is the manager's own
    // count, not FileCount, which is narrowed by the kind mask.
    int32_t index = MemoryCard_GetCount();
    if (!isNew) {
        // Rows count within the kind mask and entries within the save manager's listing, so the
        // file name has to link the two. A file that is no longer found ends the save before
        // anything is written.
        index = MemoryCard_FindEntry(SaveList_GetFileName(g_screen.kindMask, row));
        if (index < 0) return;
    }
    MemoryCard_SetOwner(controller);
    // The earlier lock state is put back after the save instead of a plain release, so a lock that
    // was already on survives.
    const int32_t locked = Menu_IsInputLocked(controller);
    Menu_LockPageInput(controller, 1);
    const int32_t saved = MemoryCard_SaveEntry(g_screen.fileKind, index);
    Menu_LockPageInput(controller, locked);
    // A failed save leaves the list and the flags alone; popWhenDone stays set, so a second try
    // can still close the screen.
    if (!saved) return;
    Rebuild(controller);
    // Overwriting a file raises neither flag; they tell that the list has gained a file.
    if (isNew) {
        g_screen.newFile = 1;
        g_screen.changed = 1;
    }
    if (g_screen.popWhenDone) {
        // Cleared before the pop, so one request closes one screen.
        g_screen.popWhenDone = 0;
        Menu_Pop(controller);
    }
}

void Delete(MENU_CONTROLLER* controller, int32_t row)
{
    if (row < 0 || row >= FileCount()) return;
    char16_t fileName[SAVE_LIST_NAME_LENGTH];
    // The name is needed again after the deletion, when the same row may already mean another
    // file, hence the copy.
    Str_CopyBounded(fileName, SaveList_GetFileName(g_screen.kindMask, row), SAVE_LIST_NAME_LENGTH);
    MemoryCard_DeleteByName(controller, -1, fileName);
    // While the name still exists nothing was removed, and the list and its cursor stay as they
    // are.
    if (!MemoryCard_NameExists(fileName)) Rebuild(controller);
}

// ---- The list ----
TEXT_HANDLE NameCell(uint32_t row)
{
    const int32_t r = static_cast<int32_t>(row);
    if (r < FileCount()) return WideText(SaveList_GetDisplayName(g_screen.kindMask, r));
    // The row just past the files has a text on save screens; any row beyond that is blank, so a
    // list that asks for too many rows reads nothing out of range.
    if (g_screen.operation == MEMORYCARD_SCREEN_SAVE && r == FileCount()) return StaticText(MEMORYCARD_TEXT_NEW_FILE);
    return MenuList_TextBlank(0);
}
TEXT_HANDLE KindCell(uint32_t row)
{
    const int32_t r = static_cast<int32_t>(row);
    // Blank for the new-file row as well, since no stored file stands behind it to take a kind
    // from.
    if (r >= FileCount()) return MenuList_TextBlank(0);
    return KindText(SaveList_GetKind(g_screen.kindMask, r));
}
int32_t Rows() { return MemoryCardScreen_RowCount(); }
// The id of a row is its number, so the cells above receive the row itself through
// LIST_ARG_ROW_ID.
uint32_t RowId(uint32_t row) { return row; }
// The controller arrives as a 32-bit argument word and is cast back to a pointer; the work is left
// to MemoryCardScreen_Select, which also tests it for null.
void SelectAction(uint32_t owner, uint32_t row)
{
    MemoryCardScreen_Select(reinterpret_cast<MENU_CONTROLLER*>(static_cast<uintptr_t>(owner)), static_cast<int32_t>(row));
}

// A binding joins a function with the arguments the list has to pass. They must agree with the
// function's parameters: one row id here, none for the row count, owner and row for the selection.
const LIST_BINDING kNameValue = {ListFn(&NameCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kKindValue = {ListFn(&KindCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kColumns[2] = {ListTextColumn(&kNameValue), ListTextColumn(&kKindValue)};
// Column and set lists end at a null pointer, so a new entry goes before it.
const LIST_COLUMN* const kColumnList[] = {&kColumns[0], &kColumns[1], nullptr};
const LIST_BINDING kCount = {ListFn(&Rows), ListArgs(0), {}};
const LIST_BINDING kId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kCount, &kId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumnList};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};
const LIST_BINDING kSelect = {ListFn(&SelectAction), ListArgs(2, LIST_ARG_OWNER, LIST_ARG_ROW), {}};
const LIST_DESCRIPTOR kList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR,
                               0,       nullptr, &kSelect, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
// The entry with a null list ends the table.
const LIST_PLACEMENT kPlacement[] = {{&kList, 120.0f, 520.0f, 110.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};

// ---- The records' own steps ----
void ConfigureSave(int32_t kind) { MemoryCard_Configure(MEMORYCARD_SCREEN_SAVE, MemoryCard_TypeMask(kind), kind); }

// Load and delete screens write no file, so SAVE_NNN fills the place of the kind to save.
void OpenDelete(MENU_CONTROLLER*) { MemoryCard_Configure(MEMORYCARD_SCREEN_DELETE, MEMORYCARD_MASK_DELETE, SAVE_NNN); }
void OpenLoad(MENU_CONTROLLER*) { MemoryCard_Configure(MEMORYCARD_SCREEN_LOAD, MEMORYCARD_MASK_LOAD, SAVE_NNN); }
void OpenLoadPlaybook(MENU_CONTROLLER*) { MemoryCard_Configure(MEMORYCARD_SCREEN_LOAD, MEMORYCARD_MASK_PLAYBOOK, SAVE_NNN); }
void OpenLoadReplay(MENU_CONTROLLER*) { MemoryCard_Configure(MEMORYCARD_SCREEN_LOAD, MemoryCard_TypeMask(SAVE_REP), SAVE_NNN); }
void OpenLoadReels(MENU_CONTROLLER*)
{
    // Masks combine by or: files of either reel kind are listed.
    MemoryCard_Configure(MEMORYCARD_SCREEN_LOAD, MemoryCard_TypeMask(SAVE_DHL) | MemoryCard_TypeMask(SAVE_HCR), SAVE_NNN);
}
void OpenLoadDownloadedReels(MENU_CONTROLLER*) { MemoryCard_Configure(MEMORYCARD_SCREEN_LOAD, MemoryCard_TypeMask(SAVE_DHL), SAVE_NNN); }
void OpenSaveRoster(MENU_CONTROLLER*) { ConfigureSave(SAVE_ROS); }
void OpenSaveSettings(MENU_CONTROLLER*) { ConfigureSave(SAVE_STG); }
void OpenSaveSliders(MENU_CONTROLLER*) { ConfigureSave(SAVE_SLD); }
// Asked on opening, because the kind comes from the content browser and is not fixed for this
// screen.
void OpenSaveShared(MENU_CONTROLLER*) { ConfigureSave(ContentBrowse_GetSaveKind()); }
void OpenSaveUserRecord(MENU_CONTROLLER*)
{
    ConfigureSave(SAVE_USR);
    // Has to follow ConfigureSave, which clears the flag.
    g_screen.cursorByName = 1;
}
void OpenSaveGameData(MENU_CONTROLLER*) { ConfigureSave(MemoryCardScreen_GameDataKind()); }
void OpenSaveGameDataPop(MENU_CONTROLLER*)
{
    ConfigureSave(MemoryCardScreen_GameDataKind());
    // Set after the configuring call for the same reason; Save reads it once a file has been
    // written.
    g_screen.popWhenDone = 1;
}
void OpenSaveTeam(MENU_CONTROLLER*) { ConfigureSave(SAVE_TMM); }
void OpenSavePlaybook(MENU_CONTROLLER*) { ConfigureSave(SAVE_CPB); }
void OpenSaveReplay(MENU_CONTROLLER*)
{
    ConfigureSave(SAVE_REP);
    // Stays raised while the screen is open; ExitReplay lowers it again.
    MemoryCard_SetReplayListFlag(1);
}
void OpenSaveCreatedReel(MENU_CONTROLLER*) { ConfigureSave(SAVE_HCR); }
void OpenSaveDownloadedReel(MENU_CONTROLLER*) { ConfigureSave(SAVE_DHL); }
void OpenSaveStill(MENU_CONTROLLER*) { ConfigureSave(SAVE_SNP); }
void OpenSaveOnlineSettings(MENU_CONTROLLER*) { ConfigureSave(SAVE_OST); }
void OpenLoadOnlineSettings(MENU_CONTROLLER*) { MemoryCard_Configure(MEMORYCARD_SCREEN_LOAD, MemoryCard_TypeMask(SAVE_OST), SAVE_NNN); }

void OpenUpload(MENU_CONTROLLER* controller)
{
    g_upload.open = 1;
    g_upload.controller = controller;
    g_upload.largestSave = HighlightCreate_GetMaxSaveSize();
    // Tells UploadSetup that no query results are held yet, so that its first run skips the
    // release.
    g_upload.fresh = 1;
}
void OpenLoadReelsForUpload(MENU_CONTROLLER* controller)
{
    // Configured like any load screen first; MemoryCard_Configure does not touch g_upload, so the
    // two states are set up independently.
    OpenLoadReels(controller);
    OpenUpload(controller);
}
void OpenLoadDownloadedForUpload(MENU_CONTROLLER* controller)
{
    OpenLoadDownloadedReels(controller);
    OpenUpload(controller);
}
void CloseUpload(MENU_CONTROLLER*)
{
    if (g_upload.open) OnlineQuery_FreeResults();
    // Back to closed, so UploadSetup does nothing until the next opening.
    g_upload = MEMORYCARD_UPLOAD_STATE{};
}
// Every set-up starts the online query results again; the first one after the opening has
// nothing to free yet.
void UploadSetup(MENU_CONTROLLER*)
{
    if (!g_upload.open) return;
    if (!g_upload.fresh) OnlineQuery_FreeResults();
    g_upload.fresh = 0;
    OnlineQuery_AllocResults();
}

// Once the target is gone, RowOfProfile falls back on the active profile.
void ExitUserRecord(MENU_CONTROLLER*) { Profile_SetSaveTarget(nullptr); }
void ExitReplay(MENU_CONTROLLER*) { MemoryCard_SetReplayListFlag(0); }

void SetupShared(MENU_CONTROLLER* controller)
{
    const bool roster = g_screen.fileKind == SAVE_ROS;
    Menu_SetPageText(controller, MEMORYCARD_PAGE_TEXT_MESSAGE, StaticText(roster ? MEMORYCARD_TEXT_SHARE_ROSTER : MEMORYCARD_TEXT_SHARE_OTHER));
}
// Before the list: the kind being saved, named on the list's title until the list shows.
void SetupPopWhenDone(MENU_CONTROLLER* controller)
{
    // The kind's display text becomes the one argument of the format text, so a single format
    // serves all kinds.
    TEXT_HANDLE kind = KindText(g_screen.fileKind);
    const TEXT_HANDLE format = StaticText(MEMORYCARD_TEXT_SAVE_KIND);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&kind)}};
    TEXT_HANDLE message = 0;
    TextHandle_MakeFormatted(&message, &format, args);
    Menu_SetPageText(controller, MEMORYCARD_PAGE_TEXT_MESSAGE, message);
}
void SetupReplay(MENU_CONTROLLER* controller)
{
    Menu_SetPageText(controller, MEMORYCARD_PAGE_TEXT_REPLAY, KindText(SAVE_REP));
}

// Replay files of the game the editor's reel was made from: the file's replay header, read into
// the editor's check copy, must describe the same game as the reel's.
int32_t SameReplayHeader(const char16_t* fileName, int32_t kind)
{
    // Other kinds are left out without being read from the device.
    if (kind != SAVE_REP) return 0;
    uint8_t* check = HighlightCreate_GetReplayHeaderCheck();
    const uint32_t size = HighlightCreate_GetHeaderSize();
    // With no reel header to compare with, no check buffer, or a header no longer than the plain
    // save header, the filter keeps every replay.
    if (HighlightCreate_GetReplayHeader() == nullptr || check == nullptr || size <= SAVE_HEADER_SIZE) return 1;
    // The read uses the rounded-up size, so the buffer has that size too, while the copy below
    // takes just the header's own bytes. A replay that cannot be read is left out of the list.
    std::vector<uint8_t> bytes(Save_RoundUp32(size), 0);
    if (!MemoryCard_ReadFileDirect(bytes.data(), fileName, static_cast<uint32_t>(bytes.size()), 0)) return 0;
    // The check copy is one buffer that the next tested file overwrites, so the comparison has to
    // follow at once.
    std::memcpy(check, bytes.data(), size);
    return HighlightCreate_ReplayHeadersMatch();
}
void SetupNewReel(MENU_CONTROLLER* controller)
{
    // Set before the page set-up, because the rebuild in there already counts the files that the
    // filter lets through.
    SaveList_SetFilter(SameReplayHeader);
    MemoryCard_PageSetup(controller);
}
// The highlight editor decides how its screens are left.
void EditorBack(MENU_CONTROLLER* controller) { HighlightCreate_Back(controller); }
void EditorNoClips(MENU_CONTROLLER* controller) { HighlightCreate_ShowNoClipsMessage(controller); }

void DrawGame(MENU_CONTROLLER*)
{
    // Without a loaded game there is no scene, and the draw is skipped.
    if (GameQuery_IsLoaded()) GameQuery_DrawScene();
}

// ---- Event tables ----
#define MC_ACTIONS(name, ...) const MENU_ACTION name[] = {__VA_ARGS__, MenuAction_End()}
// Each table names its calls in the order written; the macro adds the closing MenuAction_End,
// without which the table would have no end mark.
MC_ACTIONS(kExit, MenuAction_Call(MemoryCard_Exit));
MC_ACTIONS(kSetup, MenuAction_Call(MemoryCard_PageSetup));
MC_ACTIONS(kFrame, MenuAction_Call(MemoryCardScreen_Update));
MC_ACTIONS(kDraw, MenuAction_Call(DrawGame));
MC_ACTIONS(kEditorBack, MenuAction_Call(EditorBack));
MC_ACTIONS(kOpenDelete, MenuAction_Call(OpenDelete));
MC_ACTIONS(kOpenLoad, MenuAction_Call(OpenLoad));
MC_ACTIONS(kOpenLoadPlaybook, MenuAction_Call(OpenLoadPlaybook));
MC_ACTIONS(kOpenLoadReplay, MenuAction_Call(OpenLoadReplay));
MC_ACTIONS(kOpenSaveRoster, MenuAction_Call(OpenSaveRoster));
MC_ACTIONS(kOpenSaveSettings, MenuAction_Call(OpenSaveSettings));
MC_ACTIONS(kOpenSaveSliders, MenuAction_Call(OpenSaveSliders));
MC_ACTIONS(kOpenSaveShared, MenuAction_Call(OpenSaveShared));
MC_ACTIONS(kOpenSaveUserRecord, MenuAction_Call(OpenSaveUserRecord));
MC_ACTIONS(kOpenSaveGameData, MenuAction_Call(OpenSaveGameData));
MC_ACTIONS(kOpenSaveGameDataPop, MenuAction_Call(OpenSaveGameDataPop));
MC_ACTIONS(kOpenSaveTeam, MenuAction_Call(OpenSaveTeam));
MC_ACTIONS(kOpenSavePlaybook, MenuAction_Call(OpenSavePlaybook));
MC_ACTIONS(kOpenSaveReplay, MenuAction_Call(OpenSaveReplay));
MC_ACTIONS(kOpenSaveCreatedReel, MenuAction_Call(OpenSaveCreatedReel));
MC_ACTIONS(kOpenSaveDownloadedReel, MenuAction_Call(OpenSaveDownloadedReel));
MC_ACTIONS(kOpenSaveStill, MenuAction_Call(OpenSaveStill));
MC_ACTIONS(kOpenSaveOnlineSettings, MenuAction_Call(OpenSaveOnlineSettings));
MC_ACTIONS(kOpenLoadOnlineSettings, MenuAction_Call(OpenLoadOnlineSettings));
MC_ACTIONS(kOpenLoadReelsUpload, MenuAction_Call(OpenLoadReelsForUpload));
MC_ACTIONS(kOpenLoadDownloadedUpload, MenuAction_Call(OpenLoadDownloadedForUpload));
// This record and the next two put their own clean-up before the common exit, which resets the
// screen state.
MC_ACTIONS(kExitUserRecord, MenuAction_Call(ExitUserRecord), MenuAction_Call(MemoryCard_Exit));
MC_ACTIONS(kExitReplay, MenuAction_Call(ExitReplay), MenuAction_Call(MemoryCard_Exit));
MC_ACTIONS(kExitUpload, MenuAction_Call(CloseUpload), MenuAction_Call(MemoryCard_Exit));
// The list is built first and the caption set afterwards; the updates that follow leave it alone,
// as ShowTitle removes just the no-files message.
MC_ACTIONS(kSetupShared, MenuAction_Call(MemoryCard_PageSetup), MenuAction_Call(SetupShared));
MC_ACTIONS(kSetupPopWhenDone, MenuAction_Call(SetupPopWhenDone), MenuAction_Call(MemoryCard_PageSetup));
MC_ACTIONS(kSetupReplay, MenuAction_Call(MemoryCard_PageSetup), MenuAction_Call(SetupReplay));
// SetupNewReel calls the common page set-up itself; naming that here as well would build the list
// twice.
MC_ACTIONS(kSetupNewReel, MenuAction_Call(SetupNewReel));
// The editor's message step runs last, when the filtered listing is already known.
MC_ACTIONS(kSetupReel, MenuAction_Call(MemoryCard_PageSetup), MenuAction_Call(EditorNoClips));
// The query results are renewed before the files are scanned.
MC_ACTIONS(kSetupUpload, MenuAction_Call(UploadSetup), MenuAction_Call(MemoryCard_PageSetup));
#undef MC_ACTIONS

// The shared events around a record's own open, exit and set-up steps.
#define MC_EVENTS(name, open, exit, setup)                                                               \
    const MENU_EVENT_PAIR name[] = {{MENU_EVENT_ENTER, open}, {MENU_EVENT_EXIT, exit}, {MENU_EVENT_READY, setup}, \
                                    {MENU_EVENT_FRAME, kFrame}, {0, nullptr}}
// The set-up on the ready event depends on the enter step: it reads the operation, mask and kind
// that the open call stored.
MC_EVENTS(kDeleteEvents, kOpenDelete, kExit, kSetup);
MC_EVENTS(kLoadEvents, kOpenLoad, kExit, kSetup);
MC_EVENTS(kSaveRosterEvents, kOpenSaveRoster, kExit, kSetup);
MC_EVENTS(kSaveSettingsEvents, kOpenSaveSettings, kExit, kSetup);
MC_EVENTS(kSaveSlidersEvents, kOpenSaveSliders, kExit, kSetup);
MC_EVENTS(kSaveSharedEvents, kOpenSaveShared, kExit, kSetupShared);
MC_EVENTS(kSaveGameDataEvents, kOpenSaveGameData, kExit, kSetup);
MC_EVENTS(kSaveGameDataPopEvents, kOpenSaveGameDataPop, kExit, kSetupPopWhenDone);
MC_EVENTS(kSaveTeamEvents, kOpenSaveTeam, kExit, kSetup);
MC_EVENTS(kSaveCreatedReelEvents, kOpenSaveCreatedReel, kExit, kSetup);
MC_EVENTS(kSaveStillEvents, kOpenSaveStill, kExit, kSetup);
MC_EVENTS(kSaveOnlineSettingsEvents, kOpenSaveOnlineSettings, kExit, kSetup);
MC_EVENTS(kLoadOnlineSettingsEvents, kOpenLoadOnlineSettings, kExit, kSetup);
// The replay and upload records pass an exit of their own, so that whatever their open step raised
// is taken back on leaving.
MC_EVENTS(kSaveReplayEvents, kOpenSaveReplay, kExitReplay, kSetupReplay);
MC_EVENTS(kLoadReelsUploadEvents, kOpenLoadReelsUpload, kExitUpload, kSetupUpload);
MC_EVENTS(kLoadDownloadedUploadEvents, kOpenLoadDownloadedUpload, kExitUpload, kSetupUpload);
#undef MC_EVENTS

// Besides the common exit, leaving this screen drops the profile save target.
const MENU_EVENT_PAIR kSaveUserRecordEvents[] = {{MENU_EVENT_ENTER, kOpenSaveUserRecord}, {MENU_EVENT_EXIT, kExitUserRecord},
                                                 {MENU_EVENT_READY, kSetup},               {MENU_EVENT_FRAME, kFrame},
                                                 {0, nullptr}};
// The draw entry is extra here and in the next table: the playbook screens draw the loaded game,
// for which the macro has no place.
const MENU_EVENT_PAIR kLoadPlaybookEvents[] = {{MENU_EVENT_ENTER, kOpenLoadPlaybook}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_READY, kSetup},
                                               {MENU_EVENT_FRAME, kFrame},            {MENU_EVENT_DRAW, kDraw}, {0, nullptr}};
const MENU_EVENT_PAIR kSavePlaybookEvents[] = {{MENU_EVENT_ENTER, kOpenSavePlaybook}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_READY, kSetup},
                                               {MENU_EVENT_FRAME, kFrame},            {MENU_EVENT_DRAW, kDraw}, {0, nullptr}};
// Back does nothing more than leave.
const MENU_EVENT_PAIR kSaveDownloadedReelEvents[] = {{MENU_EVENT_ENTER, kOpenSaveDownloadedReel}, {MENU_EVENT_EXIT, kExit},
                                                     {MENU_EVENT_READY, kSetup},                  {MENU_EVENT_FRAME, kFrame},
                                                     {0, nullptr}};
// The back entry hands the way out to the highlight editor, and the set-up narrows the list to
// replays of the reel's own game.
const MENU_EVENT_PAIR kLoadNewReelEvents[] = {{MENU_EVENT_ENTER, kOpenLoadReplay}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_READY, kSetupNewReel},
                                              {MENU_EVENT_FRAME, kFrame},          {MENU_EVENT_BACK, kEditorBack}, {0, nullptr}};
// Opens the same replay list as the record above, but its set-up installs no header filter.
const MENU_EVENT_PAIR kLoadReelEvents[] = {{MENU_EVENT_ENTER, kOpenLoadReplay}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_READY, kSetupReel},
                                           {MENU_EVENT_FRAME, kFrame},          {MENU_EVENT_BACK, kEditorBack}, {0, nullptr}};

// The banner's title field shows the screen's message line: the no-files message, the kind a
// save is for, the shared content's caption, the editor's no-clips message.
constexpr NAME_HASH kBannerTitleField = 0x33904065u;  // "TEXT_PAGE_TITLE", folded
// Called for the banner's title field; user.word is the page text index given as the last member
// of the kTexts entry, so another field could show another page text through the same function.
void MessageText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call->controller == nullptr || call->text == nullptr) return;
    const TEXT_HANDLE* message = Menu_GetPageText(call->controller, static_cast<int32_t>(call->user.word));
    // An empty message leaves the field's text as it was instead of blanking it.
    if (message != nullptr && TextHandle_IsEmpty(message) == 0) TextHandle_Assign(call->text, message, 1);
}
const LAYOUT_TEXT_ENTRY kTexts[] = {{0, kBannerTitleField, MessageText, MEMORYCARD_PAGE_TEXT_MESSAGE}, {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

constexpr uint32_t kBaseFlags = MENU_DEF_BASE | MENU_DEF_BACK;
constexpr uint32_t kOverFlags = MENU_DEF_BACK;

// The records made here share the list handler, the placement and the callbacks, so changing one
// of those changes all screens. The members are given by position, and a new member in
// MENU_DEFINITION would shift those after it.
constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events, uint32_t flags,
                                 const char16_t* scene = u"memorycard", const MENU_NAVIGATION* navigation = nullptr)
{
    return MENU_DEFINITION{nullptr, name,    events,     Menu_ListMenuHandler, 0,       nullptr,    1, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr,    kPlacement,           scene,   &kCallbacks, navigation, 0, 0, flags, 0};
}
// A screen a bar opens in place of the base screen: back brings the bar again.
constexpr MENU_DEFINITION BarScreen(const char16_t* name, const MENU_EVENT_PAIR* events)
{
    return Screen(name, events, kBaseFlags, u"memorycard", &QUICKNAV_BAR_NAVIGATION);
}

}  // namespace

void MemoryCard_Configure(int32_t operation, uint32_t kindMask, int32_t fileKind)
{
    SaveList_ClearAll();
    g_screen.operation = operation;
    g_screen.kindMask = kindMask;
    g_screen.fileKind = fileKind;
    // Until MemoryCard_PageSetup raises this, update and selection do nothing, so no row is acted
    // on before the list matches the new mask.
    g_screen.listBuilt = 0;
    g_screen.newFile = 0;
    g_screen.changed = 0;
    g_screen.popWhenDone = 0;
    g_screen.cursorByName = 0;
    // No real count equals -1, so nothing passes for listed yet.
    g_screen.listedCount = -1;
    g_screen.defaultName[0] = 0;
}

void MemoryCard_Exit(MENU_CONTROLLER*)
{
    SaveList_ClearAll();
    g_screen.operation = MEMORYCARD_SCREEN_NONE;
    // All bits set: with the screen closed, no kind is masked out. fileKind and listedCount keep
    // their old values until the next MemoryCard_Configure.
    g_screen.kindMask = 0xFFFFFFFFu;
    g_screen.listBuilt = 0;
    g_screen.newFile = 0;
    g_screen.changed = 0;
    g_screen.popWhenDone = 0;
    g_screen.cursorByName = 0;
    g_screen.defaultName[0] = 0;
}

void MemoryCard_PageSetup(MENU_CONTROLLER* controller)
{
    g_screen.pad = controller != nullptr ? Menu_GetPad(controller) : 0;
    g_screen.defaultName[0] = 0;
    SaveList_Clear();
    // Goes to the top first; the rebuild below moves the cursor on to the profile's row where
    // cursorByName asks for it.
    if (MENU_LIST* list = FocusedList(controller)) MenuList_SetCursor(list, 0);
    // The listing as the device has it now; a save also learns the room left for its kind.
    MemoryCard_SetOwner(controller);
    MemoryCard_SelectDevice();
    // Has to come before the rebuild, whose ShowTitle puts this name on the list.
    SetDefaultName();
    g_screen.listBuilt = 1;
    Rebuild(controller);
}

void MemoryCardScreen_Update(MENU_CONTROLLER* controller)
{
    if (!g_screen.listBuilt) return;
    // Catches files that came or went outside this screen's own steps. An unchanged listing costs
    // a comparison and a title check in a frame, not a rescan.
    if (MemoryCard_GetCount() != g_screen.listedCount || SaveList_IsChanged()) Rebuild(controller);
    else ShowTitle(controller);  // the no-files message stands over any other while nothing is listed
}

void MemoryCardScreen_Select(MENU_CONTROLLER* controller, int32_t row)
{
    // A selection that arrives before the list is built, or without a controller, is dropped.
    if (!g_screen.listBuilt || controller == nullptr) return;
    switch (g_screen.operation) {
    case MEMORYCARD_SCREEN_LOAD: Load(controller, row); break;
    case MEMORYCARD_SCREEN_SAVE: Save(controller, row); break;
    case MEMORYCARD_SCREEN_DELETE: Delete(controller, row); break;
    default: break;
    }
}

// The extra row is the new-file row: three files give 4 rows on a save screen and 3 on the others,
// so a save screen is never empty.
int32_t MemoryCardScreen_RowCount() { return FileCount() + (g_screen.operation == MEMORYCARD_SCREEN_SAVE ? 1 : 0); }
const MEMORYCARD_SCREEN_STATE* MemoryCardScreen_GetState() { return &g_screen; }
const MEMORYCARD_UPLOAD_STATE* MemoryCardScreen_GetUploadState() { return &g_upload; }

int32_t MemoryCardScreen_GameDataKind()
{
    // Types 1 and 5 have kinds of their own; every other type is saved as one of two kinds, picked
    // by the franchise variant.
    switch (GameMode_GetType()) {
    case 1: return SAVE_TMG;
    case 5: return SAVE_PMG;
    default: return GameSettings_GetFranchiseVariant() ? SAVE_RFG : SAVE_FXG;
    }
}

// Records made by BarScreen carry the bar's navigation and the base flags; those made by Screen
// name their flags themselves and have no navigation.
const MENU_DEFINITION MemoryCardMenu_Delete = BarScreen(u"MemoryCardMenu_Delete", kDeleteEvents);
const MENU_DEFINITION MemoryCardMenu_SaveRoster = BarScreen(u"MemoryCardMenu_SaveRoster", kSaveRosterEvents);
const MENU_DEFINITION MemoryCardMenu_SaveSettings = BarScreen(u"MemoryCardMenu_SaveSettings", kSaveSettingsEvents);
const MENU_DEFINITION MemoryCardMenu_SaveGameSliders = BarScreen(u"MemoryCardMenu_SaveGameSliders", kSaveSlidersEvents);
const MENU_DEFINITION MemoryCardMenu_SaveSharedContent = Screen(u"MemoryCardMenu_SaveSharedContent", kSaveSharedEvents, kOverFlags);
const MENU_DEFINITION MemoryCardMenu_SaveUserRecord = BarScreen(u"MemoryCardMenu_SaveUserRecord", kSaveUserRecordEvents);
const MENU_DEFINITION MemoryCardMenu_SaveGameData = BarScreen(u"MemoryCardMenu_SaveGameData", kSaveGameDataEvents);
const MENU_DEFINITION MemoryCardMenu_SaveGameData_PopWhenDone =
    Screen(u"MemoryCardMenu_SaveGameData_PopWhenDone", kSaveGameDataPopEvents, kOverFlags);
const MENU_DEFINITION MemoryCardMenu_SaveTeam = BarScreen(u"MemoryCardMenu_SaveTeam", kSaveTeamEvents);
const MENU_DEFINITION MemoryCardMenu_Load = BarScreen(u"MemoryCardMenu_Load", kLoadEvents);
const MENU_DEFINITION MemoryCard_MenuLoadCustomPlaybookForPlayEditor =
    Screen(u"MemoryCard_MenuLoadCustomPlaybookForPlayEditor", kLoadPlaybookEvents, kBaseFlags);
const MENU_DEFINITION MemoryCard_MenuSaveCustomPlaybook = Screen(u"MemoryCard_MenuSaveCustomPlaybook", kSavePlaybookEvents, kBaseFlags);
const MENU_DEFINITION MemoryCardMenu_SaveReplay = Screen(u"MemoryCardMenu_SaveReplay", kSaveReplayEvents, kOverFlags);
const MENU_DEFINITION MemoryCard_MenuSaveCreatedHighlight =
    Screen(u"MemoryCard_MenuSaveCreatedHighlight", kSaveCreatedReelEvents, kOverFlags);
const MENU_DEFINITION MemoryCard_MenuSaveDownloadedHighlight =
    Screen(u"MemoryCard_MenuSaveDownloadedHighlight", kSaveDownloadedReelEvents, kBaseFlags);
// The one record here that names a scene other than the default memorycard.
const MENU_DEFINITION MemoryCard_MenuLoadNewHighlight =
    Screen(u"MemoryCard_MenuLoadNewHighlight", kLoadNewReelEvents, kOverFlags, u"highlight_background");
const MENU_DEFINITION MemoryCard_MenuLoadHighlight = Screen(u"MemoryCard_MenuLoadHighlight", kLoadReelEvents, kOverFlags);
// Shares the upload steps with the downloaded-reel record below; this one lists both reel kinds
// and returns to the bar, the other lists downloaded reels alone.
const MENU_DEFINITION MemoryCard_MenuLoadHighlightCreate =
    BarScreen(u"MemoryCard_MenuLoadHighlightCreate", kLoadReelsUploadEvents);
const MENU_DEFINITION MemoryCard_MenuLoadDownloadedHighlight =
    Screen(u"MemoryCard_MenuLoadDownloadedHighlight", kLoadDownloadedUploadEvents, kBaseFlags);
const MENU_DEFINITION MemoryCard_MenuSaveHighlightScreenshot =
    Screen(u"MemoryCard_MenuSaveHighlightScreenshot", kSaveStillEvents, kOverFlags);

const MENU_DEFINITION SaveOnlineSettingsMenu = Screen(u"SaveOnlineSettingsMenu", kSaveOnlineSettingsEvents, kOverFlags);
const MENU_DEFINITION LoadOnlineSettingsMenu = Screen(u"LoadOnlineSettingsMenu", kLoadOnlineSettingsEvents, kOverFlags);

void OptionsMenu_SharedStep(MENU_CONTROLLER* c)
{
    // A pending save request goes first: the save screen is pushed, and the items are not
    // refreshed in this step.
    if (OnlineSettings_TakeSaveRequest()) {
        Menu_Push(c, &SaveOnlineSettingsMenu);
        return;
    }
    Menu_RefreshItems(c, 1);
}
