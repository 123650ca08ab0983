#include "common/code/menus/online/contentupload.h"

#include "common/code/content/contentutil.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/online/contentdownload.h"
#include "common/code/menus/online/contentscreens_local.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/textedit.h"
#include "common/code/online/contentbrowse.h"
#include "common/code/online/onlinequery.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/shell/contentmanager.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/savelist.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "core/hash.h"
#include "core/strbuf.h"
#include "core/wstr.h"

namespace {

CONTENT_MINE_STATE g_mine = {CONTENT_KIND_ALL, 0, CONTENT_KIND_ALL};

TEXT_HANDLE WideText(const char16_t* text) { return ContentScreen_Text(text); }

TEXT_HANDLE Formatted(uint32_t format, TEXT_ARGS* args)
{
    const TEXT_HANDLE f(format);
    TEXT_HANDLE out = 0;
    TextHandle_MakeFormatted(&out, &f, args);
    return out;
}

TEXT_HANDLE KindName(int32_t kind)
{
    return TEXT_HANDLE(CONTENT_TEXT_KIND_NAME + 2u * static_cast<uint32_t>(kind >= 0 && kind <= CONTENT_KIND_ALL ? kind : CONTENT_KIND_ALL));
}

void Message(MENU_CONTROLLER* controller, TEXT_HANDLE text) { ContentScreen_Message(controller, text); }
void RefreshList(MENU_CONTROLLER* controller) { ContentScreen_RefreshList(controller); }

uint32_t Mask() { return Content_CategoryFilterMask(g_mine.kind); }

void SetTitle(MENU_CONTROLLER* controller, uint32_t format, int32_t kind)
{
    TEXT_HANDLE name = KindName(kind);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    Menu_SetPageText(controller, CONTENT_PAGE_TEXT_TITLE, Formatted(format, args));
}

// ---- The downloaded-content list ----
TEXT_HANDLE MineCell(uint32_t row, uint32_t column)
{
    const CONTENT_HISTORY_ENTRY* e = ContentHistory_Get(Mask(), static_cast<int32_t>(row));
    if (e == nullptr) return MenuList_TextBlank(0);
    if (column == 0) return WideText(e->title);
    if (column == 1) {
        if (e->status <= 0) return TEXT_HANDLE(CONTENT_MINE_TEXT_NOT_RATED);
        const int32_t rating = e->status;
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&rating)}};
        return Formatted(CONTENT_MINE_TEXT_RATING, args);
    }
    const int32_t year = e->year, month = e->month, day = e->day, hour = e->hour, minute = e->minute;
    TEXT_ARGLIST<5> args = {{0, 5}, {TextArg(&year), TextArg(&month), TextArg(&day), TextArg(&hour), TextArg(&minute)}};
    return Formatted(CONTENT_MINE_TEXT_WHEN, args);
}
TEXT_HANDLE MineCell0(uint32_t row) { return MineCell(row, 0); }
TEXT_HANDLE MineCell1(uint32_t row) { return MineCell(row, 1); }
TEXT_HANDLE MineCell2(uint32_t row) { return MineCell(row, 2); }
int32_t MineRows() { return ContentMyDownload_Count(); }
uint32_t RowId(uint32_t row) { return row; }
void MineSelect(uint32_t owner, uint32_t row)
{
    ContentMyDownload_ChooseEntry(reinterpret_cast<MENU_CONTROLLER*>(static_cast<uintptr_t>(owner)), static_cast<int32_t>(row));
}

// ---- The upload's file list ----
uint32_t FileMask()
{
    const CONTENT_CATEGORY* c = Content_GetCategory(g_mine.uploadKind);
    return c != nullptr && c->saveKind != 0 ? MemoryCard_TypeMask(c->saveKind) : 0u;
}
int32_t FileRows() { return FileMask() != 0 ? SaveList_CountVisible(FileMask()) : 0; }
TEXT_HANDLE FileName(uint32_t row)
{
    const int32_t r = static_cast<int32_t>(row);
    return r < FileRows() ? WideText(SaveList_GetDisplayName(FileMask(), r)) : MenuList_TextBlank(0);
}
TEXT_HANDLE FileKind(uint32_t row)
{
    const int32_t r = static_cast<int32_t>(row);
    return r < FileRows() ? TEXT_HANDLE(MemoryCard_TypeDisplayTextId(SaveList_GetKind(FileMask(), r))) : MenuList_TextBlank(0);
}
void FileSelect(uint32_t owner, uint32_t row)
{
    ContentUpload_UploadFile(reinterpret_cast<MENU_CONTROLLER*>(static_cast<uintptr_t>(owner)), static_cast<int32_t>(row));
}

const LIST_BINDING kId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};

const LIST_BINDING kMine0 = {ListFn(&MineCell0), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kMine1 = {ListFn(&MineCell1), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kMine2 = {ListFn(&MineCell2), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kMineColumns[3] = {ListTextColumn(&kMine0), ListTextColumn(&kMine1), ListTextColumn(&kMine2)};
const LIST_COLUMN* const kMineColumnList[] = {&kMineColumns[0], &kMineColumns[1], &kMineColumns[2], nullptr};
const LIST_BINDING kMineCount = {ListFn(&MineRows), ListArgs(0), {}};
const LIST_COLUMN_SET kMineSet = {nullptr, nullptr, &kMineCount, &kId, 0, nullptr, nullptr, nullptr, nullptr, 0, kMineColumnList};
const LIST_COLUMN_SET* const kMineSets[] = {&kMineSet, nullptr};
const LIST_BINDING kMineSelect = {ListFn(&MineSelect), ListArgs(2, LIST_ARG_OWNER, LIST_ARG_ROW), {}};
const LIST_DESCRIPTOR kMineList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR,
                                   0,       nullptr, &kMineSelect, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kMineSets};
const LIST_PLACEMENT kMinePlacement[] = {{&kMineList, 60.0f, 580.0f, 130.0f, 380.0f}, {nullptr, 0, 0, 0, 0}};

const LIST_BINDING kFile0 = {ListFn(&FileName), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kFile1 = {ListFn(&FileKind), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kFileColumns[2] = {ListTextColumn(&kFile0), ListTextColumn(&kFile1)};
const LIST_COLUMN* const kFileColumnList[] = {&kFileColumns[0], &kFileColumns[1], nullptr};
const LIST_BINDING kFileCount = {ListFn(&FileRows), ListArgs(0), {}};
const LIST_COLUMN_SET kFileSet = {nullptr, nullptr, &kFileCount, &kId, 0, nullptr, nullptr, nullptr, nullptr, 0, kFileColumnList};
const LIST_COLUMN_SET* const kFileSets[] = {&kFileSet, nullptr};
const LIST_BINDING kFileSelect = {ListFn(&FileSelect), ListArgs(2, LIST_ARG_OWNER, LIST_ARG_ROW), {}};
const LIST_DESCRIPTOR kFileList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR,
                                   0,       nullptr, &kFileSelect, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kFileSets};
const LIST_PLACEMENT kFilePlacement[] = {{&kFileList, 120.0f, 520.0f, 130.0f, 380.0f}, {nullptr, 0, 0, 0, 0}};

// ---- Events ----
void MineOpen(MENU_CONTROLLER*)
{
    ContentBrowse_BeginUploads();
    ContentBrowse_SetIndex(0);
    g_mine.changed = 0;
}
void MineExit(MENU_CONTROLLER*)
{
    ContentBrowse_End();
    if (g_mine.changed) UserSlot_SetState(0, 1);
    g_mine.changed = 0;
    g_mine.kind = CONTENT_KIND_ALL;
}
void MineReady(MENU_CONTROLLER* c)
{
    OnlineQuery_AllocResults();
    SetTitle(c, CONTENT_MINE_TEXT_TITLE, g_mine.kind);
    Menu_SetPageText(c, CONTENT_PAGE_TEXT_COUNT, ContentMyDownload_Count() == 0 ? TEXT_HANDLE(CONTENT_MINE_TEXT_EMPTY) : TEXT_HANDLE(0));
    RefreshList(c);
}
void MineLeave(MENU_CONTROLLER*) { OnlineQuery_FreeResults(); }

// A small held buffer makes the file load hand its record to the transfer buffer instead of
// applying it.
constexpr uint32_t kLoadMarker = 1;

void UploadOpen(MENU_CONTROLLER*)
{
    MemoryCard_Configure(MEMORYCARD_SCREEN_LOAD, FileMask() != 0 ? FileMask() : 0u, SAVE_NNN);
    ContentBrowse_BeginUploads();
    ContentBrowse_SetIndex(ContentBrowse_FindUploadCategory(Content_GetCategory(g_mine.uploadKind) != nullptr
                                                                ? Content_GetCategory(g_mine.uploadKind)->onlineType
                                                                : 0));
    OnlineQuery_AllocResults();
}
void UploadExit(MENU_CONTROLLER* c)
{
    MemoryCard_Exit(c);
    OnlineQuery_FreeResults();
    OnlineContent_FreeDownload();
    ContentBrowse_End();
    g_mine.uploadKind = CONTENT_KIND_ALL;
}
void UploadReady(MENU_CONTROLLER* c)
{
    MemoryCard_PageSetup(c);
    SetTitle(c, CONTENT_UPLOAD_TEXT_TITLE, g_mine.uploadKind);
    Menu_SetPageText(c, CONTENT_PAGE_TEXT_COUNT, FileRows() == 0 ? TEXT_HANDLE(CONTENT_UPLOAD_TEXT_NO_FILES) : TEXT_HANDLE(0));
    RefreshList(c);
}
void UploadFrame(MENU_CONTROLLER* c) { MemoryCardScreen_Update(c); }

#define CM_ACTIONS(name, ...) const MENU_ACTION name[] = {__VA_ARGS__, MenuAction_End()}
CM_ACTIONS(kMineOpen, MenuAction_Call(MineOpen));
CM_ACTIONS(kMineExit, MenuAction_Call(MineExit));
CM_ACTIONS(kMineReady, MenuAction_Call(MineReady));
CM_ACTIONS(kMineLeave, MenuAction_Call(MineLeave));
CM_ACTIONS(kUploadOpen, MenuAction_Call(UploadOpen));
CM_ACTIONS(kUploadExit, MenuAction_Call(UploadExit));
CM_ACTIONS(kUploadReady, MenuAction_Call(UploadReady));
CM_ACTIONS(kUploadFrame, MenuAction_Call(UploadFrame));
#undef CM_ACTIONS
const MENU_EVENT_PAIR kMineEvents[] = {{MENU_EVENT_ENTER, kMineOpen}, {MENU_EVENT_EXIT, kMineExit}, {MENU_EVENT_READY, kMineReady},
                                       {MENU_EVENT_LEAVE, kMineLeave}, {0, nullptr}};
const MENU_EVENT_PAIR kUploadEvents[] = {{MENU_EVENT_ENTER, kUploadOpen}, {MENU_EVENT_EXIT, kUploadExit},
                                         {MENU_EVENT_READY, kUploadReady}, {MENU_EVENT_FRAME, kUploadFrame}, {0, nullptr}};

void MineSetup(MENU_CONTROLLER* c, int32_t kind)
{
    g_mine.kind = kind;
    Menu_PopToBaseAndReplace(c, &ContentMyDownloadMenu);
}
void UploadSetup(MENU_CONTROLLER* c, int32_t kind)
{
    g_mine.uploadKind = kind;
    Menu_PopToBaseAndReplace(c, &ContentUploadMenu);
}

}  // namespace

const MENU_DEFINITION ContentMyDownloadMenu = ContentScreen_List(u"ContentMyDownloadMenu", kMineEvents, kMinePlacement, u"rosterdownload");
const MENU_DEFINITION ContentUploadMenu = ContentScreen_List(u"ContentUploadMenu", kUploadEvents, kFilePlacement, u"memorycard");

#define CM_SETUP(record, step, kind)                                 \
    namespace {                                                      \
    void Setup_##record(MENU_CONTROLLER* c) { step(c, kind); }       \
    }                                                                \
    CONTENT_SETUP_RECORD(record, Setup_##record)
CM_SETUP(ContentMyDownloadMenu_Roster, MineSetup, CONTENT_KIND_ROSTER)
CM_SETUP(ContentMyDownloadMenu_CustomPlaybook, MineSetup, CONTENT_KIND_PLAYBOOK)
CM_SETUP(ContentMyDownloadMenu_GameSliders, MineSetup, CONTENT_KIND_SLIDERS)
CM_SETUP(ContentUploadMenu_Roster, UploadSetup, CONTENT_KIND_ROSTER)
CM_SETUP(ContentUploadMenu_GameSliders, UploadSetup, CONTENT_KIND_SLIDERS)
#undef CM_SETUP

const CONTENT_MINE_STATE* ContentMine_GetState() { return &g_mine; }

int32_t ContentMyDownload_Count() { return ContentHistory_Count(Mask()); }

void ContentMyDownload_ChooseEntry(MENU_CONTROLLER* controller, int32_t row)
{
    CONTENT_HISTORY_ENTRY* e = ContentHistory_Get(Mask(), row);
    if (controller == nullptr || e == nullptr) return;
    enum { RATE = 1, DELETE = 2, CANCEL = 3 };
    const POPUP_OPTION options[] = {{TEXT_HANDLE(CONTENT_MINE_TEXT_RATE), RATE},
                                    {TEXT_HANDLE(CONTENT_MINE_TEXT_DELETE), DELETE},
                                    {TEXT_HANDLE(CONTENT_MINE_TEXT_CANCEL), CANCEL},
                                    {TEXT_HANDLE(), 0}};
    TEXT_HANDLE title = WideText(e->title);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, title, options, nullptr, controller, 1, Menu_GetPad(controller), nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&title);
    if (answer == RATE) {
        const uint64_t item = (static_cast<uint64_t>(e->idHigh) << 32) | e->idLow;
        const int32_t rating = OnlineContent_Rate(controller, item);
        // The entry again: the list may have moved while the dialog ran.
        if (CONTENT_HISTORY_ENTRY* again = ContentHistory_Get(Mask(), row)) {
            again->status = rating;
            if (rating != 0) g_mine.changed = 1;
        }
    } else if (answer == DELETE) {
        const uint32_t id[2] = {e->idLow, e->idHigh};
        ContentHistory_RemoveById(id);
        g_mine.changed = 1;
        Menu_SetPageText(controller, CONTENT_PAGE_TEXT_COUNT, ContentMyDownload_Count() == 0 ? TEXT_HANDLE(CONTENT_MINE_TEXT_EMPTY) : TEXT_HANDLE(0));
    }
    RefreshList(controller);
}

int32_t ContentUpload_UploadFile(MENU_CONTROLLER* controller, int32_t row)
{
    if (controller == nullptr || row < 0 || row >= FileRows()) return 0;
    char16_t fileName[SAVE_LIST_NAME_LENGTH];
    Str_CopyBounded(fileName, SaveList_GetFileName(FileMask(), row), SAVE_LIST_NAME_LENGTH);
    char16_t title[CONTENT_UPLOAD_NAME_UNITS];
    Str_CopyBounded(title, SaveList_GetDisplayName(FileMask(), row), CONTENT_UPLOAD_NAME_UNITS);
    // The load hands the whole record to the held buffer.
    OnlineContent_FreeDownload();
    if (OnlineContent_AllocDownload(kLoadMarker) == nullptr) return 0;
    // The list takes no keys while the load, the keyboard and the upload have them.
    const int32_t locked = Menu_IsInputLocked(controller);
    Menu_LockPageInput(controller, 1);
    // The file goes to the service, not into the game: no loaded message.
    MemoryCard_SetQuietLoad(1);
    MemoryCard_LoadByName(controller, -1, fileName);
    MemoryCard_SetQuietLoad(0);
    const bool loaded = OnlineContent_HasDownload() && OnlineContent_GetDownloadSize() > kLoadMarker;
    int32_t stored = 0;
    if (loaded) {
        ZQSTRINGBUFFER sb(title, CONTENT_UPLOAD_NAME_UNITS, Str_Length(title));
        const int32_t named = TextEdit_Open(controller, nullptr, &sb, 0.0f, 0, TEXT_HANDLE(CONTENT_UPLOAD_TEXT_NAME), nullptr, 0, 1);
        StringBuffer_Terminate(&sb);
        if (named == TEXTEDIT_CONFIRMED) {
            const CONTENT_CATEGORY* c = Content_GetCategory(g_mine.uploadKind);
            ONLINE_QUERY_UPLOAD upload = {};
            upload.firstWord = c != nullptr ? static_cast<uint32_t>(c->onlineType) : 0u;
            upload.name = title;
            upload.data = OnlineContent_GetDownload();
            upload.size = OnlineContent_GetDownloadSize();
            stored = OnlineQuery_Upload(CONTENT_UPLOAD_TEXT_ITEM, &upload, 1, controller);
            Message(controller, TEXT_HANDLE(stored ? CONTENT_UPLOAD_TEXT_DONE : CONTENT_UPLOAD_TEXT_FAILED));
        }
    } else {
        Message(controller, TEXT_HANDLE(CONTENT_UPLOAD_TEXT_FAILED));
    }
    Menu_LockPageInput(controller, locked);
    // Nothing of the load stays held, whatever the kind and however the upload ended.
    OnlineContent_FreeDownload();
    RefreshList(controller);
    return stored;
}

void ContentMine_Reset() { g_mine = CONTENT_MINE_STATE{CONTENT_KIND_ALL, 0, CONTENT_KIND_ALL}; }
