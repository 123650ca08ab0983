// The save manager: the connection to the save device, the list of record files on it, the save
// heap, every prompt and progress window of saving, loading and deleting, and the flows that save,
// load and delete records. Everything runs on the main thread; while a file operation runs on the
// file thread the manager keeps whole frames going itself.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/calendar.h"

class ZQFILEDEVICE;
class ZQHEAPINTERFACE;
struct MENU_CONTROLLER;
struct PROFILE_SLOT;

enum : uint32_t {
    MEMORYCARD_MAX_ENTRIES = 256,
    MEMORYCARD_NAME_POOL_BYTES = 12750,
    MEMORYCARD_LISTING_BYTES = 153600,
    MEMORYCARD_HEAP_BYTES = 0x800000,
    MEMORYCARD_STATUS_SUCCESS = 0x504521A8u,
    MEMORYCARD_STATUS_NO_SPACE = 0x20B42BFEu,
    MEMORYCARD_STATUS_EXISTS = 0xC332799Du,
    MEMORYCARD_STATUS_WRITE_FAILED = 0x4DFB26B8u,
    MEMORYCARD_STATUS_DAMAGED = 0x351D1016u,
    MEMORYCARD_STATUS_OTHER_A = 0x35A4BD9Cu,
    MEMORYCARD_STATUS_OTHER_B = 0xAF45995Cu,
    MEMORYCARD_PROMPT_TITLE = 0x67216CF5u,
    MEMORYCARD_DELETE_ANSWER = 98,
};

// The operation word: the file operation under way, or after a load the action the memory-card
// screen performs when its menu gets control back.
enum MEMORYCARD_OPERATION : int32_t {
    MEMORYCARD_OP_NONE = 0,
    MEMORYCARD_OP_OPEN_WRITE = 2,
    MEMORYCARD_OP_COPY = 3,
    MEMORYCARD_OP_CLOSE = 4,
    MEMORYCARD_OP_READ = 5,
    MEMORYCARD_OP_DELETE = 6,
    MEMORYCARD_OP_DELETE_OVERWRITE = 7,
    MEMORYCARD_ACTION_OPEN_REEL = 8,
    MEMORYCARD_ACTION_SCREENSHOT = 9,
    MEMORYCARD_ACTION_FRANCHISE = 10,
    MEMORYCARD_ACTION_TOURNAMENT = 11,
    MEMORYCARD_ACTION_PLAYOFFS = 12,
};

struct SAVE_ENTRY {
    int32_t size;
    int32_t expectedSize;
    const char16_t* name;      // display name in the name pool ("|BOX|" for characters above 127)
    int32_t type;
    uint32_t timeLow;
    uint32_t timeHigh;
    const char16_t* fileName;  // the device's own name of the file, as listed
};

struct SAVE_REQUEST {
    int32_t type;
    int32_t dataWord;     // the profile slot for USR
    int32_t refreshWord;  // anything but -1: select the device and refresh first
    const char16_t* fileName;
};

// A chunk of a record write.
struct SAVE_CHUNK {
    const void* data;
    uint32_t size;
};

typedef float (*MEMORYCARD_FRAME_TIME)();
typedef int32_t (*MEMORYCARD_WRITER)(ZQFILEDEVICE* device, void* handle, TEXT_HANDLE message, const SAVE_CHUNK* chunks,
                                     int32_t count, int32_t animated);
typedef int32_t (*MEMORYCARD_LOADED)(const char16_t* fileName, uint8_t* payload, uint32_t size);

// ---- Manager state, device and list ----
void MemoryCard_Init();
void MemoryCard_Shutdown();
void MemoryCard_CreateHeap();
void MemoryCard_DestroyHeap();
ZQHEAPINTERFACE* MemoryCard_GetHeap();
int32_t MemoryCard_SelectDevice();
int32_t MemoryCard_Refresh();
void MemoryCard_RefreshIfAllowed();
void MemoryCard_ListFiles();
int32_t MemoryCard_FindEntry(const char16_t* fileName);
int32_t MemoryCard_NameExists(const char16_t* fileName);
int32_t MemoryCard_GetCount();
int32_t MemoryCard_GetCountPlusNew();
const SAVE_ENTRY* MemoryCard_GetEntry(int32_t index);
int32_t MemoryCard_IsEntryDamaged(int32_t index);
TEXT_HANDLE* MemoryCard_EntryNameText(TEXT_HANDLE* out, int32_t index);
TEXT_HANDLE* MemoryCard_EntryTypeText(TEXT_HANDLE* out, int32_t index);
TEXT_HANDLE* MemoryCard_DeviceNameText(TEXT_HANDLE* out);
void MemoryCard_ShowDeviceError(const char16_t* fileName);
void MemoryCard_ShowReadError(const char16_t* fileName);
void MemoryCard_ShowProgress(int32_t animated, MENU_CONTROLLER* owner, TEXT_HANDLE message);
void MemoryCard_SetProgressText(TEXT_HANDLE text);
void MemoryCard_ModalFrame();
void MemoryCard_Acknowledge();
void MemoryCard_ShowChecking();
void MemoryCard_HideChecking();
void MemoryCard_OnFileThreadDone(ZQFILEDEVICE* device);
ZQFILEDEVICE* MemoryCard_GetDevice();
int32_t MemoryCard_GetOperation();
void MemoryCard_SetOperation(int32_t operation);
int32_t MemoryCard_GetResult();
uint32_t MemoryCard_GetStatus();
void MemoryCard_SetOwner(MENU_CONTROLLER* owner);
MENU_CONTROLLER* MemoryCard_GetOwner();
int32_t MemoryCard_IsInteractive();
void MemoryCard_SetInteractive(int32_t flag);
void MemoryCard_SetImportMode(int32_t on);
void MemoryCard_SetQuietLoad(int32_t quiet);
int32_t MemoryCard_GetQuietLoad();
void MemoryCard_SetReplayListFlag(int32_t flag);
int32_t MemoryCard_GetReplayListFlag();
// The frame time the modal frame takes (the main clock unless a test sets another source).
void MemoryCard_SetFrameTimeSource(MEMORYCARD_FRAME_TIME source);

// ---- Saving (and the autosave pass) ----
int32_t MemoryCard_SaveByType(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName, int32_t type);
void MemoryCard_Update(MENU_CONTROLLER* owner);
void MemoryCard_Autosave();
int32_t MemoryCard_ExportSave(MENU_CONTROLLER* owner, const SAVE_REQUEST* request);
void MemoryCard_SetAutosaveAllowed(int32_t flag);
int32_t MemoryCard_IsAutosaveAllowed();
void MemoryCard_RequestAutosaveReset();
void MemoryCard_RegisterDefaultSettings(int32_t wordA, int32_t wordB);
void MemoryCard_RegisterDefaultSliders(int32_t wordA, int32_t wordB);
void MemoryCard_RegisterUserRecord(int32_t port, int32_t wordB);
void MemoryCard_SetRosterExtension(char16_t* name, int32_t capacity);
int32_t MemoryCard_PrepareSave(uint32_t defaultNameText, uint32_t size, int32_t type, int32_t listIndex,
                               TEXT_HANDLE* outMessage, char16_t* nameBuffer, int32_t presetName);
int32_t MemoryCard_WriteFile(MEMORYCARD_WRITER writer, const char16_t* fileName, int32_t type, TEXT_HANDLE message,
                             const SAVE_CHUNK* chunks, int32_t count, int32_t quiet);
char16_t* MemoryCard_UserRecordName(int32_t profileSlot, char16_t* out, int32_t capacity);
void MemoryCard_MenuBack(MENU_CONTROLLER* owner);
// The saver of a type for a list index (an index at or past the count is a new record).
int32_t MemoryCard_SaveEntry(int32_t type, int32_t listIndex);

// ---- Loading and deleting ----
int32_t MemoryCard_LoadEntry(int32_t listIndex, int32_t autoClose);
int32_t MemoryCard_LoadEntryGeneric(int32_t listIndex);
int32_t MemoryCard_LoadByName(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName);
int32_t MemoryCard_LoadUserTableEntry(MENU_CONTROLLER* owner);
int32_t MemoryCard_LoadTyped(int32_t listIndex, int32_t type, MEMORYCARD_LOADED callback, uint8_t* buffer);
int32_t MemoryCard_LoadTypedUsr(int32_t listIndex);
int32_t MemoryCard_LoadTypedOus(int32_t listIndex);
// Highlight reels: open one in the editor (by list index, or by name when the deferred action
// kept that entry), or read a saved reel into a caller's buffer.
int32_t MemoryCard_OpenReel(int32_t listIndex, int32_t type);
int32_t MemoryCard_OpenReelByName(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName);
int32_t MemoryCard_LoadReelInto(int32_t listIndex, uint8_t* buffer, uint32_t* sizeOut);
// Profile records loaded into a given profile slot (a user slot or a scratch record), and into
// the loaded-profile record of a side (0 home, 1 away, 2 the VIP viewer).
int32_t MemoryCard_LoadProfileFile(const char16_t* profileName, int32_t profileSlot, MENU_CONTROLLER* owner, int32_t type,
                                   int32_t refreshWord, const char16_t* fileName);
int32_t MemoryCard_LoadProfileRecord(MENU_CONTROLLER* owner, int32_t slot, const char16_t* fileName);
int32_t MemoryCard_LoadProfileByPort(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName, int32_t port);
int32_t MemoryCard_LoadDcl(int32_t listIndex);
int32_t MemoryCard_ReadEntry(int32_t listIndex, uint8_t* buffer, uint32_t offset, uint32_t size, int32_t autoClose,
                             TEXT_HANDLE customText, int32_t messageFlag);
// A record already in memory, of the type's whole rounded size: its header checked, then its
// blocks applied as the generic (1) or the list load (0) applies them. 1 when applied.
int32_t MemoryCard_ApplyRecord(int32_t type, uint8_t* buffer, uint32_t size, const char16_t* fileName, int32_t generic);
int32_t MemoryCard_ReadFileDirect(void* buffer, const char16_t* fileName, uint32_t size, uint32_t offset);
int32_t MemoryCard_AskDeleteDamaged(const char16_t* fileName);
int32_t MemoryCard_CheckType(int32_t listIndex, int32_t type);
void MemoryCard_DeleteEntry(int32_t listIndex);
int32_t MemoryCard_DeleteByName(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName);
int32_t MemoryCard_BootLoad(MENU_CONTROLLER* owner);
// The program's start-up checks of the save device and its data, once a run (the quick start's
// first step): the device chosen and listed and the records the game starts from loaded, the
// manager's prompts shown modally on the way.
void Shell_RunStartupChecks(MENU_CONTROLLER* controller);
void MemoryCard_LoadUserRecords();
PROFILE_SLOT* MemoryCard_LoadUserRecord(MENU_CONTROLLER* owner, int32_t user);
void MemoryCard_AfterMenu(MENU_CONTROLLER* owner);
int32_t MemoryCard_FillSaveList(MENU_CONTROLLER* owner, int32_t argument);
int32_t MemoryCard_ChooseProfileSlot(const char16_t* name);
int32_t MemoryCard_PromptProfileSlot(const char16_t* name);
void MemoryCard_ListEntered(MENU_CONTROLLER* owner);
void MemoryCard_ImportModeOn(MENU_CONTROLLER* owner);
void MemoryCard_ImportModeOff(MENU_CONTROLLER* owner);
void MemoryCard_CursorToProfile(MENU_CONTROLLER* owner);
void MemoryCard_CursorToProfileIfListed(MENU_CONTROLLER* owner);

// Tests: the whole state back to its start (heap, pool and listing buffers released).
void MemoryCard_ResetForTest();
