/*
 * Runs the save list and the modal screens around save operations, all on one shared record,
 * g_card. Choosing a device reads its saves into a listing buffer, from which entries with
 * shortened display names are built. Callers set an operation and run a progress loop, which draws
 * whole frames until the file thread's completion clears the operation and leaves a result.
 * Prompts reach the list again through their refresh callback, so list and count can change while
 * one is open. MemoryCard_Init must come before listing, since it allocates the buffers and starts
 * the file thread.
 */
#include "common/code/shell/memorycard.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include "common/code/arena/fbeffects.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/messagebar.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/textedit.h"

#include <cstring>

#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/shell/filethread.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/jukebox.h"
#include "common/code/shell/platform.h"
#include "common/code/shell/memorycard_local.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "common/code/audio/audioevent.h"
#include "common/code/audio/gamesound.h"
#include "core/gameheap.h"
#include "core/hash.h"
#include "gfx/device.h"
#include "gfx/cmdlist_device.h"
#include "gfx/view.h"
#include "zqresource/resource.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/wstr.h"
#include "file/file.h"
#include "file/savegamedevice.h"

namespace {

constexpr uint32_t kTextDeviceName = 0x73C97173u;
constexpr uint32_t kTextNoEntry = 0x87AE2329u;
constexpr uint32_t kTextDamaged = 0x0B63EEAFu;
constexpr uint32_t kTextDamagedImport = 0x6A9CD1B1u;
constexpr uint32_t kTextPastCount = 0xAB993471u;
constexpr uint32_t kTextReadError = 0x3319A6E3u;
constexpr uint32_t kTextWriteFailed = 0x878F8B9Fu;
constexpr uint32_t kTextExists = 0xA8255BFBu;
constexpr uint32_t kTextDeviceError = 0x86E79F27u;
constexpr uint32_t kTextChecking = 0xD9242741u;
constexpr uint32_t kTextSavingWindow = 0xDAD0B879u;
constexpr uint32_t kLayoutType = 0x86A1AC9Eu;
constexpr char kLayoutName[] = "template_menulayout";
constexpr uint32_t kPhaseTexts[3] = {0x24B4DA27u, 0xF48C242Du, 0x5466C385u};
// The longest a progress window waits for its operation: a file thread that never answers
// cannot hold the program for ever.
constexpr int32_t kProgressFrameLimit = 36000;
// Display names are cut to what the flows' name buffers hold.
constexpr int32_t kDisplayNameMax = SAVE_NAME_BUFFER - 1;

MEMORY_CARD_STATE g_card;
char16_t g_deviceName[32];

float MainClockFrameTime() { return Main_UpdateFrameTime(); }

// Given to Popup_Show by MemoryCard_Prompt so that the save list can be reread while a prompt is
// open. Code that prompts must not keep entry indexes or entry pointers across the call.
int32_t RefreshCallback(POPUP_DIALOG*, float)
{
    if (g_card.refreshAllowed && g_card.device != nullptr) {
        MemoryCard_Refresh();
        MemoryCard_Acknowledge();
    }
    return 1;
}

// Returns nonzero while the window must stay open. Kind 2 waits for the minimum time alone; the
// other kinds also wait for the operation to end. With a minimum of 1.0 and frames of 0.25, the
// fourth tick is the first that can close it.
int32_t ProgressTick(int32_t kind, float dt)
{
    g_card.minimumTime -= dt;
    if (kind == 2) return g_card.minimumTime > 0.0f;
    if (kind == 1) {
        g_card.phaseTimer += dt;
        // A loop, so one long frame advances several steps: 1.2 seconds from zero moves the phase
        // by 2 and keeps 0.2. The mask wraps the phase from 3 to 0.
        while (g_card.phaseTimer >= 0.5f) {
            g_card.phaseTimer -= 0.5f;
            g_card.phase = (g_card.phase + 1) & 3;
        }
    }
    return g_card.minimumTime > 0.0f || g_card.operation != MEMORYCARD_OP_NONE;
}

// Relies on the file thread's operations being consecutive in the enum; a new one has to be placed
// between these two ends to be waited for.
bool IsFileThreadOperation(int32_t op) { return op >= MEMORYCARD_OP_OPEN_WRITE && op <= MEMORYCARD_OP_DELETE_OVERWRITE; }

}  // namespace

// Option tables for MemoryCard_Prompt. Each ends with an entry made of an empty handle and 0.
const POPUP_OPTION kMemoryCardOk[] = {{TEXT_HANDLE{0x2A9B5E3Fu}, 1}, {TEXT_HANDLE{}, 0}};
const POPUP_OPTION kMemoryCardYesNo[] = {{TEXT_HANDLE{0x8F3C2F5Bu}, 2}, {TEXT_HANDLE{0x4B1E9C07u}, 1}, {TEXT_HANDLE{}, 0}};
const POPUP_OPTION kMemoryCardDamaged[] = {{TEXT_HANDLE{0x06FEC967u}, 2}, {TEXT_HANDLE{0x6F970A39u}, 98}, {TEXT_HANDLE{}, 0}};

MEMORY_CARD_STATE* MemoryCard_State() { return &g_card; }

TEXT_HANDLE MemoryCard_Text(uint32_t id)
{
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, id);
    return h;
}

// Null arguments are skipped and the rest close up, so passing a and c without b makes c the
// second argument of the format.
TEXT_HANDLE MemoryCard_Format(uint32_t id, const TEXT_HANDLE* a, const TEXT_HANDLE* b, const TEXT_HANDLE* c)
{
    TEXT_HANDLE format = MemoryCard_Text(id);
    TEXT_ARGLIST<3> args = {{0, 0}, {}};
    const TEXT_HANDLE* given[3] = {a, b, c};
    for (const TEXT_HANDLE* g : given)
        if (g != nullptr) args.entries[args.head.count++] = TextArg(g);
    TEXT_HANDLE out = 0;
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

TEXT_HANDLE MemoryCard_BaseText(const char16_t* fileName)
{
    TEXT_HANDLE h = 0;
    MemoryCard_BaseNameText(&h, fileName);
    return h;
}

TEXT_HANDLE MemoryCard_TypeText(int32_t type) { return MemoryCard_Text(MemoryCard_TypeDisplayTextId(type)); }

// Takes over the message and releases it on both paths, so callers can pass a freshly made handle
// and forget it. Returns -1 without showing anything when all prompt records are in use, which
// callers must tell apart from a real answer.
int32_t MemoryCard_Prompt(TEXT_HANDLE message, const POPUP_OPTION* options)
{
    // A prompt can come up from inside another's refresh: each depth has its own record.
    if (g_card.promptDepth >= MEMORYCARD_PROMPT_DEPTH) {
        TextHandle_Release(&message);
        return -1;
    }
    POPUP_DIALOG* popup = &g_card.popups[g_card.promptDepth++];
    int32_t answer = Popup_Show(popup, message, options, RefreshCallback, g_card.owner, 0, -1, nullptr, 0, 0);
    --g_card.promptDepth;
    TextHandle_Release(&message);
    return answer;
}

void MemoryCard_RunProgress(int32_t kind, TEXT_HANDLE message)
{
    // The manager keeps whole frames of its own going until its test closes the window; the
    // window's text shows on the message bar meanwhile (nothing was drawn: a start-up's loads held
    // a black screen for their minimum times) and goes with the window.
    MessageBar_HoldImmediate(message);
    for (int32_t frame = 0; frame < kProgressFrameLimit; ++frame) {
        // The frame comes before the test because it sets lastFrameTime, and because Lib_Update
        // inside it lets engine work go on while this loop holds the caller. At least one frame is
        // therefore drawn, even with no minimum time.
        MemoryCard_ModalFrame();
        if (!ProgressTick(kind, g_card.lastFrameTime)) break;
    }
    MessageBar_ReleaseImmediate();
    if (IsFileThreadOperation(g_card.operation)) {
        // Given up on: the request still holds the caller's handle, so its end is waited for.
        FileThread_WaitIdle();
        // Set after the wait, so whatever result the late completion stored is replaced by
        // failure: a request given up on does not count as a success.
        g_card.operation = MEMORYCARD_OP_NONE;
        g_card.result = 0;
    }
}

// Copies the device's error code into g_card.status, where it stays for a later error message even
// if the device is used again in between. Without a device the status is 0.
int32_t MemoryCard_ReadStatus()
{
    g_card.status = g_card.device != nullptr ? g_card.device->errorCode : 0;
    return g_card.status == MEMORYCARD_STATUS_SUCCESS;
}

void MemoryCard_FileDone(uintptr_t device, uintptr_t, uintptr_t)
{
    MemoryCard_OnFileThreadDone(reinterpret_cast<ZQFILEDEVICE*>(device));
}

// Uses the save heap when it exists and the game heap otherwise. MemoryCard_FreeBuffer makes the
// same choice at the time of the free, so the save heap must not be created or destroyed while a
// buffer is out.
uint8_t* MemoryCard_AllocBuffer(uint32_t size)
{
    ZQHEAPINTERFACE* heap = g_card.heapCreated ? static_cast<ZQHEAPINTERFACE*>(g_card.heap) : Main_GetGameHeap();
    return static_cast<uint8_t*>(heap->Alloc(size, 32, HEAP_MODE_DEFAULT, u"memorycard.cpp", __LINE__));
}

void MemoryCard_FreeBuffer(void* buffer)
{
    if (buffer == nullptr) return;
    ZQHEAPINTERFACE* heap = g_card.heapCreated ? static_cast<ZQHEAPINTERFACE*>(g_card.heap) : Main_GetGameHeap();
    heap->Free(buffer, u"memorycard.cpp", __LINE__);
}

// The pointer leads into the listing buffer and holds until the next list read, which overwrites
// it.
const char16_t* MemoryCard_EntryFileName(int32_t index)
{
    return index >= 0 && index < g_card.count ? g_card.entries[index].fileName : nullptr;
}

// The reset comes first because it shuts down what an earlier Init left allocated and then zeroes
// the record; run later, it would throw away the new buffers.
void MemoryCard_Init()
{
    MemoryCard_ResetForTest();
    ZQHEAPINTERFACE* game = Main_GetGameHeap();
    g_card.namePool = static_cast<char16_t*>(game->Alloc(MEMORYCARD_NAME_POOL_BYTES, 4, HEAP_MODE_DEFAULT, u"memorycard.cpp", __LINE__));
    g_card.listing = static_cast<FILE_INFO*>(game->Alloc(MEMORYCARD_LISTING_BYTES, 8, HEAP_MODE_DEFAULT, u"memorycard.cpp", __LINE__));
    MemoryCard_CreateHeap();
    FileThread_Start();
}

// Entries point into the name pool and the listing, so the count is set to 0 along with freeing
// them and no index reaches a stale entry.
void MemoryCard_Shutdown()
{
    TextHandle_Release(&g_card.deviceText);
    if (g_card.layout != nullptr) Layout_Unqueue(g_card.layout);
    g_card.layout = nullptr;
    g_card.layoutLooked = 0;
    MemoryCard_DestroyHeap();
    ZQHEAPINTERFACE* game = Main_GetGameHeap();
    if (g_card.namePool != nullptr) game->Free(g_card.namePool, u"memorycard.cpp", __LINE__);
    if (g_card.listing != nullptr) game->Free(g_card.listing, u"memorycard.cpp", __LINE__);
    g_card.namePool = nullptr;
    g_card.listing = nullptr;
    g_card.count = 0;
}

// Builds the save heap inside one block of the game heap. heapCreated is set as the last step, so
// after a failed allocation the buffer functions keep using the game heap.
void MemoryCard_CreateHeap()
{
    if (g_card.heapCreated) return;
    ZQHEAPINTERFACE* game = Main_GetGameHeap();
    g_card.heapBlock = game->Alloc(MEMORYCARD_HEAP_BYTES, 32, HEAP_MODE_DEFAULT, u"memorycard.cpp", __LINE__);
    if (g_card.heapBlock == nullptr) return;
    void* record = game->Alloc(sizeof(ZQHEAP2), 8, HEAP_MODE_DEFAULT, u"memorycard.cpp", __LINE__);
    if (record == nullptr) {
        game->Free(g_card.heapBlock, u"memorycard.cpp", __LINE__);
        g_card.heapBlock = nullptr;
        return;
    }
    g_card.heap = Heap2_Construct(record);
    Heap2_Init(g_card.heap, 0, nullptr, 0, u"SaveHeap");
    // Holds the heap to the single region added next, so save buffers cannot take more than
    // MEMORYCARD_HEAP_BYTES.
    g_card.heap->noGrowth = 1;
    g_card.heap->AddRegion(g_card.heapBlock, MEMORYCARD_HEAP_BYTES, u"memorycard.cpp", __LINE__);
    g_card.heapCreated = 1;
}

void MemoryCard_DestroyHeap()
{
    if (!g_card.heapCreated) return;
    ZQHEAPINTERFACE* game = Main_GetGameHeap();
    // The heap object was constructed in plain storage, so its destructor is called by hand, while
    // its region still exists. Only then do the record and the block go back to the game heap.
    g_card.heap->~ZQHEAP2();
    game->Free(g_card.heap, u"memorycard.cpp", __LINE__);
    game->Free(g_card.heapBlock, u"memorycard.cpp", __LINE__);
    g_card.heap = nullptr;
    g_card.heapBlock = nullptr;
    g_card.heapCreated = 0;
}

ZQHEAPINTERFACE* MemoryCard_GetHeap() { return g_card.heapCreated ? g_card.heap : nullptr; }

int32_t MemoryCard_SelectDevice()
{
    g_card.operation = MEMORYCARD_OP_NONE;
    ZQFILE* fs = File_GetSystem();
    // The device list is a ring closed by fs->head, which is not a device itself. The first device
    // whose QueryC answers nonzero is taken; if none does, the device chosen earlier stays.
    for (ZQFILEDEVICE* d = fs->head.next; d != nullptr && d != &fs->head; d = d->next) {
        if (d->QueryC()) {
            g_card.device = d;
            g_card.count = 0;
            g_card.acknowledged = 0;
            break;
        }
    }
    g_card.refreshAllowed = 1;
    if (g_card.interactive) MemoryCard_ShowChecking();
    // On a newly chosen device this pass ends in MemoryCard_Acknowledge setting the count back to
    // 0. The second refresh below fills the list again and gives the count that is returned.
    MemoryCard_RefreshIfAllowed();
    int32_t count = MemoryCard_Refresh();
    MemoryCard_HideChecking();
    // Has to come after the refreshes, as each of them sets the flag to 1. While it is 0, a
    // prompt's refresh callback leaves the list alone.
    g_card.refreshAllowed = 0;
    return count;
}

int32_t MemoryCard_Refresh()
{
    TextHandle_Release(&g_card.deviceText);
    g_card.deviceText = MemoryCard_Text(kTextDeviceName);
    MemoryCard_ListFiles();
    g_card.refreshAllowed = 1;
    return g_card.count;
}

void MemoryCard_RefreshIfAllowed()
{
    if (g_card.refreshAllowed && g_card.device != nullptr) {
        MemoryCard_Refresh();
        MemoryCard_Acknowledge();
    }
}

// Rebuilds the entry table from the device. With no device or no buffers the list stays empty and
// the owner's menu is not told. Pointers taken from an earlier list are invalid afterwards,
// because the listing and the name pool are reused from the start.
void MemoryCard_ListFiles()
{
    g_card.refreshAllowed = 1;
    g_card.count = 0;
    if (g_card.device == nullptr || g_card.listing == nullptr || g_card.namePool == nullptr) return;
    auto* device = static_cast<ZQSAVEGAMEDEVICE*>(g_card.device);
    // While the highlight editor runs (and is not saving its reel) the list read shows the
    // animated saving window.
    bool window = HighlightCreate_IsActive() && !HighlightCreate_IsSaving();
    if (window) {
        g_card.savingWindow = 1;
        g_card.minimumTime = UserSlot_IsAutosaving() ? 1.0f : 3.0f;
        MemoryCard_SetProgressText(MemoryCard_Text(kTextSavingWindow));
        MessageBox_OpenNotice(kTextSavingWindow, 0, 0, 0, 0);
    }
    int32_t listed = SaveGameDevice_ListSaves(device, MEMORYCARD_MAX_ENTRIES, g_card.listing, false);
    const uint32_t poolUnits = MEMORYCARD_NAME_POOL_BYTES / 2;
    uint32_t used = 0;
    for (int32_t i = 0; i < listed; ++i) {
        FILE_INFO& info = g_card.listing[i];
        // Forces a terminator, so the loops and string calls below cannot run past the name.
        info.name[FILE_INFO_NAME_LENGTH - 1] = 0;
        // The display name, cut to the flows' buffers; characters above 127 show as "|BOX|". The
        // list stops when the pool cannot hold the next name.
        char16_t display[SAVE_NAME_BUFFER];
        int32_t n = 0;
        for (const char16_t* c = info.name; *c != 0 && n < kDisplayNameMax; ++c) {
            if (*c <= 127) {
                display[n++] = *c;
            } else {
                // The marker goes in whole or not at all, so a display name cannot end in the
                // middle of one.
                if (n + 5 > kDisplayNameMax) break;
                for (char16_t b : u"|BOX|")
                    if (b != 0) display[n++] = b;
            }
        }
        display[n] = 0;
        // Counted in characters with the terminator: a display name of 10 takes 11 units. Saves
        // from here on are left out of the list.
        if (used + static_cast<uint32_t>(n) + 1 > poolUnits) break;
        char16_t* name = g_card.namePool + used;
        std::memcpy(name, display, (n + 1) * 2);
        used += static_cast<uint32_t>(n) + 1;
        SAVE_ENTRY& e = g_card.entries[g_card.count++];
        // A name too long for the flows' buffers cannot be read or written: it lists as no type.
        int32_t type = Str_Length(info.name) > kDisplayNameMax ? SAVE_NNN : MemoryCard_TypeOfName(info.name);
        e.size = static_cast<int32_t>(info.sizeOnDevice);
        e.type = type;
        e.expectedSize = MemoryCard_GetTypeSize(type);
        e.name = name;
        // The 64-bit write time is split into two 32-bit halves; a comparison has to look at the
        // high half first.
        e.timeLow = static_cast<uint32_t>(info.lastWriteTime);
        e.timeHigh = static_cast<uint32_t>(info.lastWriteTime >> 32);
        // The full name, unlike the display name above, is what MemoryCard_FindEntry compares and
        // what identifies the save. It is not copied but points into the listing.
        e.fileName = info.name;
    }
    if (window) {
        MessageBox_CloseNotice();
        g_card.savingWindow = 0;
    }
    if (g_card.owner != nullptr) MenuList_RefreshFocused(g_card.owner);
}

// Compares full file names, so two saves whose display names were cut to the same text are still
// told apart. Returns -1 for null and for a name not in the list.
int32_t MemoryCard_FindEntry(const char16_t* fileName)
{
    if (fileName == nullptr) return -1;
    for (int32_t i = 0; i < g_card.count; ++i)
        if (Str_Equal(g_card.entries[i].fileName, fileName)) return i;
    return -1;
}

int32_t MemoryCard_NameExists(const char16_t* fileName) { return MemoryCard_FindEntry(fileName) >= 0; }
int32_t MemoryCard_GetCount() { return g_card.count; }
// With 3 saves this gives 4. Index 3 is then no entry, and the entry text functions answer it with
// texts of their own.
int32_t MemoryCard_GetCountPlusNew() { return g_card.count + 1; }

const SAVE_ENTRY* MemoryCard_GetEntry(int32_t index)
{
    return index >= 0 && index < g_card.count ? &g_card.entries[index] : nullptr;
}

// An index outside the list counts as damaged, so a caller that tests this first does not go on to
// use a missing entry.
int32_t MemoryCard_IsEntryDamaged(int32_t index)
{
    const SAVE_ENTRY* e = MemoryCard_GetEntry(index);
    return e == nullptr ? 1 : MemoryCard_IsDamagedBySize(static_cast<uint32_t>(e->size), e->type);
}

TEXT_HANDLE* MemoryCard_EntryNameText(TEXT_HANDLE* out, int32_t index)
{
    if (index < 0 || index >= g_card.count) {
        *out = MemoryCard_Text(kTextNoEntry);
        return out;
    }
    return MemoryCard_BaseNameText(out, g_card.entries[index].name);
}

// Damage is tested before the type is named, because the type comes from the file name alone and
// says nothing about the contents.
TEXT_HANDLE* MemoryCard_EntryTypeText(TEXT_HANDLE* out, int32_t index)
{
    if (index < 0 || index >= g_card.count) {
        *out = MemoryCard_Text(kTextPastCount);
    } else if (MemoryCard_IsEntryDamaged(index)) {
        *out = MemoryCard_Text(g_card.importMode ? kTextDamagedImport : kTextDamaged);
    } else {
        *out = MemoryCard_TypeText(g_card.entries[index].type);
    }
    return out;
}

TEXT_HANDLE* MemoryCard_DeviceNameText(TEXT_HANDLE* out)
{
    // Copied anew on each call because the filter is given writable text. The buffer is shared by
    // all callers.
    Str_CopyBounded(g_deviceName, u"Windows", 32);
    Text_FilterUserString(g_deviceName);
    return TextHandle_MakeFromString(out, g_deviceName, -1);
}

// Reports the failure held in g_card.status, so MemoryCard_ReadStatus has to run before it.
// Afterwards the operation and result are cleared and the caller starts from an idle state.
void MemoryCard_ShowDeviceError(const char16_t* fileName)
{
    int32_t autosaving = UserSlot_IsAutosaving();
    // Autosaving is switched off while the list is reread and the prompt is up, then put back to
    // what it was. The list read also looks at this flag for its window time.
    UserSlot_SetAutosaving(0);
    MemoryCard_Refresh();
    TEXT_HANDLE message;
    uint32_t s = g_card.status;
    if (s == MEMORYCARD_STATUS_WRITE_FAILED || s == MEMORYCARD_STATUS_OTHER_A || s == MEMORYCARD_STATUS_OTHER_B) {
        message = MemoryCard_Format(kTextWriteFailed, &g_card.deviceText);
    } else if (s == MEMORYCARD_STATUS_EXISTS) {
        // The file name is used in this branch alone; the other messages name just the device.
        TEXT_HANDLE base = MemoryCard_BaseText(fileName);
        message = MemoryCard_Format(kTextExists, &g_card.deviceText, &base);
        TextHandle_Release(&base);
    } else {
        message = MemoryCard_Format(kTextDeviceError, &g_card.deviceText);
    }
    MemoryCard_Prompt(message, kMemoryCardOk);
    UserSlot_SetAutosaving(autosaving);
    g_card.operation = MEMORYCARD_OP_NONE;
    g_card.result = 0;
}

void MemoryCard_ShowReadError(const char16_t* fileName)
{
    TEXT_HANDLE base = MemoryCard_BaseText(fileName);
    MemoryCard_Prompt(MemoryCard_Format(kTextReadError, &g_card.deviceText, &base), kMemoryCardOk);
    // The prompt has already released the formatted message; the base name handle still belongs to
    // this function.
    TextHandle_Release(&base);
}

void MemoryCard_ShowProgress(int32_t animated, MENU_CONTROLLER* owner, TEXT_HANDLE message)
{
    // A null owner keeps the one already set. The owner also stays after the window closes, so
    // later prompts and list reads go on using it.
    if (owner != nullptr) g_card.owner = owner;
    MemoryCard_RunProgress(animated ? 1 : 0, message);
}

void MemoryCard_SetProgressText(TEXT_HANDLE text)
{
    TextHandle_Assign(&g_card.progressText, &text, 1);
    g_card.animated = 1;
    g_card.phase = 0;
    g_card.phaseTimer = 0.0f;
}

// One complete frame for loops that hold up the main routine, such as the progress window. It
// updates, draws and ends the frame itself, so it must not be called between another
// Gfx_BeginFrame and Gfx_EndFrame.
void MemoryCard_ModalFrame()
{
    Lib_Update();
    float dt = g_card.frameTime != nullptr ? g_card.frameTime() : 0.0f;
    g_card.lastFrameTime = dt;
    // The part of the main frame that keeps menus, pads and sound alive under a prompt.
    Platform_Register(dt);
    Main_UpdateInput(dt);
    if (g_card.owner != nullptr) Menu_UpdateController(Menu_GetControllerId(g_card.owner), dt);
    Osk_Update(dt);
    GuiHighlight_Update(dt);
    AudioEvent_Update(nullptr, dt);
    GameSound_UpdateFrame(dt);
    Jukebox_Update(dt);
    // The flag records the attempt, not its success: a layout that is not found is not looked for
    // again until MemoryCard_Shutdown clears the flag.
    if (!g_card.layoutLooked) {
        g_card.layoutLooked = 1;
        g_card.layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(kLayoutName), kLayoutType, nullptr, 0}));
        Layout_Bind(g_card.layout, nullptr, 1);
    }
    // The result is ignored here. The call just advances the minimum time and the animation phase;
    // the list read closes this window itself.
    if (g_card.savingWindow) ProgressTick(1, dt);
    Gfx_BeginFrame();
    Gfx_Clear(0xFF000000u, 0, 1.0f);
    if (CAMERA_VIEW* view = Gui_GetScreenView()) View_Apply(view);
    FrameBufferEffect_BeginScene();
    if (g_card.owner != nullptr) {
        Menu_DrawController(Menu_GetControllerId(g_card.owner));
    } else if (g_card.layout != nullptr) {
        Layout_UpdateBy(g_card.layout, nullptr, dt);
        Layout_Draw(g_card.layout, nullptr);
    }
    FrameBufferEffect_EndScene();
    MessageBar_Draw();
    // While the checking window fades, a waiting prompt is not drawn. After
    // MemoryCard_ShowChecking that lasts one second, about 60 frames at 60 per second, unless
    // MemoryCard_HideChecking ends it sooner.
    if (g_card.fadeTimer > 0.0f) {
        g_card.fadeTimer -= dt;
    } else if (Popup_IsShowing(Main_GetMenuSystem())) {
        // The prompt alone on black once the checking window has faded.
        Gfx_Clear(0xFF000000u, 0, 1.0f);
        Popup_Draw(Main_GetMenuSystem());
        g_card.secondTimer -= dt;
    }
    Gfx_EndFrame();
}

// The first call after a device is chosen empties the list by its count alone, and the next list
// read fills it again. Later calls leave the list as it is and just refresh the owner's menu.
void MemoryCard_Acknowledge()
{
    if (!g_card.acknowledged) {
        g_card.acknowledged = 1;
        g_card.count = 0;
    }
    if (g_card.owner != nullptr) MenuList_RefreshFocused(g_card.owner);
}

void MemoryCard_ShowChecking()
{
    g_card.fadeTimer = 1.0f;
    MessageBox_OpenNotice(kTextChecking, 0, 0, 0, 0);
}

// Does nothing when the fade has run out and the flow is not interactive. That lets
// MemoryCard_SelectDevice call it even when it did not open the notice.
void MemoryCard_HideChecking()
{
    if (g_card.fadeTimer <= 0.0f && !g_card.interactive) return;
    g_card.fadeTimer = 0.0f;
    MessageBox_CloseNotice();
}

// A null device counts as success only for a close. The result is worked out before the operation
// is cleared, because that test reads it; clearing the operation is what lets the progress loop
// end.
void MemoryCard_OnFileThreadDone(ZQFILEDEVICE* device)
{
    if (device == nullptr) {
        g_card.result = g_card.operation == MEMORYCARD_OP_CLOSE;
    } else {
        g_card.result = device->errorCode == MEMORYCARD_STATUS_SUCCESS;
    }
    g_card.operation = MEMORYCARD_OP_NONE;
}

ZQFILEDEVICE* MemoryCard_GetDevice() { return g_card.device; }
int32_t MemoryCard_GetOperation() { return g_card.operation; }
// Set this before the request can complete. If it were set after the completion had run, nothing
// would clear it and the progress window would stay up to its frame limit.
void MemoryCard_SetOperation(int32_t operation) { g_card.operation = operation; }
int32_t MemoryCard_GetResult() { return g_card.result; }
uint32_t MemoryCard_GetStatus() { return g_card.status; }
void MemoryCard_SetOwner(MENU_CONTROLLER* owner) { g_card.owner = owner; }
MENU_CONTROLLER* MemoryCard_GetOwner() { return g_card.owner; }
int32_t MemoryCard_IsInteractive() { return g_card.interactive; }
void MemoryCard_SetInteractive(int32_t flag) { g_card.interactive = flag; }
void MemoryCard_SetImportMode(int32_t on) { g_card.importMode = on; }
void MemoryCard_SetQuietLoad(int32_t quiet) { g_card.quietLoad = quiet; }
int32_t MemoryCard_GetQuietLoad() { return g_card.quietLoad; }
void MemoryCard_SetReplayListFlag(int32_t flag) { g_card.replayListFlag = flag; }
int32_t MemoryCard_GetReplayListFlag() { return g_card.replayListFlag; }
// Passing null restores the main clock, so MemoryCard_ModalFrame has a time source after either
// kind of call.
void MemoryCard_SetFrameTimeSource(MEMORYCARD_FRAME_TIME source) { g_card.frameTime = source != nullptr ? source : MainClockFrameTime; }

void MemoryCard_ResetForTest()
{
    // Allocations are released before the record is wiped; zeroing it first would lose the
    // pointers to the heap, the name pool and the listing.
    if (g_card.heapCreated || g_card.namePool != nullptr || g_card.listing != nullptr) MemoryCard_Shutdown();
    TextHandle_Release(&g_card.progressText);
    std::memset(static_cast<void*>(&g_card), 0, sizeof g_card);
    // Zero would be a valid index, so -1 is set to mean that no reel is chosen.
    g_card.reelIndex = -1;
    g_card.frameTime = MainClockFrameTime;
    // Autosave is allowed until a module that must not be interrupted says otherwise.
    g_card.autosaveAllowed = 1;
}
