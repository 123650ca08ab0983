// The save file screens (scene "memorycard"): one family of screens that lists the user's save
// files of one or several kinds and saves, loads or deletes one of them through the save manager.
// Each record only chooses the operation and the kinds when it opens; the list, the selection and
// the per-frame step are shared, and other screens (content upload, online settings) reuse them
// through MemoryCard_Configure.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum MEMORYCARD_SCREEN_OP : int32_t {
    MEMORYCARD_SCREEN_LOAD = 0,
    MEMORYCARD_SCREEN_SAVE = 1,
    MEMORYCARD_SCREEN_DELETE = 2,
    MEMORYCARD_SCREEN_NONE = 3,  // after exit
};

enum : uint32_t {
    MEMORYCARD_MASK_DELETE = 0xFEFFFFFFu,  // every kind but the game records
    MEMORYCARD_MASK_LOAD = 0xFEF64FFBu,
    MEMORYCARD_MASK_PLAYBOOK = 0x10400000u,
    MEMORYCARD_NAME_CAPACITY = 128,
    // Captions and messages of the screens (the sample text tables word them).
    MEMORYCARD_TEXT_NEW_FILE = 0x3C0A51E7u,
    MEMORYCARD_TEXT_NO_FILES = 0x7B52C9A1u,
    MEMORYCARD_TEXT_SAVE_KIND = 0x51D6E20Bu,     // "Save your {0}."
    MEMORYCARD_TEXT_SHARE_ROSTER = 0x2F4E8D13u,  // the shared-content title of a roster
    MEMORYCARD_TEXT_SHARE_OTHER = 0x6A19B3C5u,   // ... of any other kind
    MEMORYCARD_PAGE_TEXT_MESSAGE = 8,  // the screen's message line
    MEMORYCARD_PAGE_TEXT_REPLAY = 11,
};

struct MEMORYCARD_SCREEN_STATE {
    int32_t operation;  // MEMORYCARD_SCREEN_OP
    uint32_t kindMask;  // the save manager's kind bits of the kinds listed
    int32_t fileKind;   // the kind a save writes
    int32_t pad;
    int32_t listBuilt;
    int32_t newFile;     // the last save made a new file
    int32_t changed;
    int32_t popWhenDone;
    int32_t listedCount;  // the save manager's file count the list was built from
    int32_t cursorByName;
    char16_t defaultName[MEMORYCARD_NAME_CAPACITY];
};

// The highlight upload state of the reel pickers that lead to an upload.
struct MEMORYCARD_UPLOAD_STATE {
    int32_t open;
    MENU_CONTROLLER* controller;
    uint32_t largestSave;
    int32_t fresh;  // the query results are new: the set-up keeps them
};

void MemoryCard_Configure(int32_t operation, uint32_t kindMask, int32_t fileKind);
void MemoryCard_Exit(MENU_CONTROLLER* controller);
void MemoryCard_PageSetup(MENU_CONTROLLER* controller);
// The shared per-frame step (event 6).
void MemoryCardScreen_Update(MENU_CONTROLLER* controller);
// The choice of a row of the list (the list's select action).
void MemoryCardScreen_Select(MENU_CONTROLLER* controller, int32_t row);
// Rows of the list: the files of the listed kinds, and the new-file row when saving.
int32_t MemoryCardScreen_RowCount();
const MEMORYCARD_SCREEN_STATE* MemoryCardScreen_GetState();
const MEMORYCARD_UPLOAD_STATE* MemoryCardScreen_GetUploadState();
// The kind the game-data save writes in the league mode of the session.
int32_t MemoryCardScreen_GameDataKind();

extern const MENU_DEFINITION MemoryCardMenu_Delete;
extern const MENU_DEFINITION MemoryCardMenu_SaveRoster;
extern const MENU_DEFINITION MemoryCardMenu_SaveSettings;
extern const MENU_DEFINITION MemoryCardMenu_SaveGameSliders;
extern const MENU_DEFINITION MemoryCardMenu_SaveSharedContent;
extern const MENU_DEFINITION MemoryCardMenu_SaveUserRecord;
extern const MENU_DEFINITION MemoryCardMenu_SaveGameData;
extern const MENU_DEFINITION MemoryCardMenu_SaveGameData_PopWhenDone;
extern const MENU_DEFINITION MemoryCardMenu_SaveTeam;
extern const MENU_DEFINITION MemoryCardMenu_Load;
extern const MENU_DEFINITION MemoryCard_MenuLoadCustomPlaybookForPlayEditor;
// The online match settings' file (kind 2): saved and loaded on the shared screens.
extern const MENU_DEFINITION SaveOnlineSettingsMenu;
extern const MENU_DEFINITION LoadOnlineSettingsMenu;
// The options screens' shared per-frame step: a pending save of the online match settings opens
// its save screen (the request cleared); otherwise the option items are refreshed.
void OptionsMenu_SharedStep(MENU_CONTROLLER* controller);
extern const MENU_DEFINITION MemoryCard_MenuSaveCustomPlaybook;
extern const MENU_DEFINITION MemoryCardMenu_SaveReplay;
extern const MENU_DEFINITION MemoryCard_MenuSaveCreatedHighlight;
extern const MENU_DEFINITION MemoryCard_MenuSaveDownloadedHighlight;
extern const MENU_DEFINITION MemoryCard_MenuLoadNewHighlight;
extern const MENU_DEFINITION MemoryCard_MenuLoadHighlight;
extern const MENU_DEFINITION MemoryCard_MenuLoadHighlightCreate;
extern const MENU_DEFINITION MemoryCard_MenuLoadDownloadedHighlight;
extern const MENU_DEFINITION MemoryCard_MenuSaveHighlightScreenshot;
