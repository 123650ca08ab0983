// The save manager's state and the helpers its three source files share.
#pragma once

#include "common/code/menus/popup.h"
#include "common/code/shell/memorycard.h"
#include "core/heap.h"
#include "file/filedevice.h"

struct LAYOUT_INSTANCE;


enum : int32_t { MEMORYCARD_PROMPT_DEPTH = 4 };

struct MEMORY_CARD_STATE {
    POPUP_DIALOG popups[MEMORYCARD_PROMPT_DEPTH];
    int32_t promptDepth;
    ZQFILEDEVICE* device;
    int32_t operation;
    int32_t result;
    uint32_t status;
    MENU_CONTROLLER* owner;
    int32_t interactive;
    int32_t refreshAllowed;
    int32_t count;
    int32_t acknowledged;
    TEXT_HANDLE deviceText;
    float minimumTime;
    int32_t animated;
    int32_t phase;
    float phaseTimer;
    float fadeTimer;
    float secondTimer;
    TEXT_HANDLE progressText;
    ZQHEAP2* heap;
    void* heapBlock;
    int32_t heapCreated;
    FILE_INFO* listing;
    char16_t* namePool;
    int32_t reelIndex;
    int32_t reelType;
    int32_t importMode;
    int32_t quietLoad;
    int32_t replayListFlag;
    int32_t autosaveReset;
    int32_t autosaveAllowed;
    int32_t autosaveGuard;
    int32_t bootLoaded;
    MEMORYCARD_FRAME_TIME frameTime;
    float lastFrameTime;
    int32_t overwrite;  // the prepared save replaces a listed file
    LAYOUT_INSTANCE* layout;  // the bound background layout of the modal frame, once found
    int32_t layoutLooked;   // the layout was looked for
    int32_t savingWindow;   // the saving window of a list read is open
    SAVE_ENTRY entries[MEMORYCARD_MAX_ENTRIES];
};

MEMORY_CARD_STATE* MemoryCard_State();

extern const POPUP_OPTION kMemoryCardOk[];
extern const POPUP_OPTION kMemoryCardYesNo[];
extern const POPUP_OPTION kMemoryCardDamaged[];

// A static text id as a handle.
TEXT_HANDLE MemoryCard_Text(uint32_t id);
// A text of an id formatted with up to three text arguments (null ones left out).
TEXT_HANDLE MemoryCard_Format(uint32_t id, const TEXT_HANDLE* a, const TEXT_HANDLE* b = nullptr,
                              const TEXT_HANDLE* c = nullptr);
// A prompt of this manager (its title, the refresh callback) with the given options; the answer.
int32_t MemoryCard_Prompt(TEXT_HANDLE message, const POPUP_OPTION* options);
// Runs the progress window of a kind until it closes: 0 plain, 1 animated, 2 timer.
void MemoryCard_RunProgress(int32_t kind, TEXT_HANDLE message);
// 1 when the device's last status is "SUCCESS" (also stored as the status).
int32_t MemoryCard_ReadStatus();
// The file-thread completion of this manager's requests.
void MemoryCard_FileDone(uintptr_t device, uintptr_t handle, uintptr_t user);
// A buffer from the save heap (the game heap without one), 32-byte aligned; and its free.
uint8_t* MemoryCard_AllocBuffer(uint32_t size);
void MemoryCard_FreeBuffer(void* buffer);
// The entry's name for the device (its own listed name).
const char16_t* MemoryCard_EntryFileName(int32_t index);
// A listed name's base-name text and its type's display text.
TEXT_HANDLE MemoryCard_BaseText(const char16_t* fileName);
TEXT_HANDLE MemoryCard_TypeText(int32_t type);
