// Saving records: the savers of the memory-card screens, the export save other modules use, the
// autosave pass and the default files of the user save table.
#include <cstring>

#include "common/code/menus/messagebar.h"
#include "common/code/menus/screenshotview.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/shell/saveslots.h"
#include "common/code/audio/customtracks.h"
#include "common/code/menus/textedit.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertransfer.h"
#include "common/code/shell/filethread.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/memorycard_local.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/replay/replayrecorder.h"
#include "core/strbuf.h"
#include "file/file.h"
#include "core/wstr.h"

namespace {

// Each save here ends in MemoryCard_WriteFile, which writes to a pending name and then renames it.
// The interactive savers dispatched by MemoryCard_SaveEntry first call MemoryCard_PrepareSave,
// which settles the name, checks space and asks the user; only then do they build or pack the
// bytes. MemoryCard_Autosave goes through MemoryCard_ExportSave, or straight to
// MemoryCard_WriteFile for a raw buffer, without that dialogue. The paths share the one state
// object behind Card(): its operation, result and overwrite fields link the steps, so prepare and
// write must follow each other directly.
constexpr uint32_t kTextNoProfile = 0x165469DDu;
constexpr uint32_t kTextFewPlayers = 0xE94892B1u;
constexpr uint32_t kTextNameTitle = 0x0049EFFBu;
constexpr uint32_t kTextBadName = 0x1D5D81BBu;
constexpr uint32_t kTextOtherTypeA = 0x395FEC0Bu;
constexpr uint32_t kTextOtherType = 0x904AF907u;
constexpr uint32_t kTextOverwrite = 0x7EB47135u;
constexpr uint32_t kTextSaving = 0xD34598CFu;
constexpr uint32_t kTextSaved = 0x58F66663u;
constexpr uint32_t kTextConflict = 0x6AA3B4FBu;
constexpr uint32_t kTextAutosaveNotice = 0x5A7E5A11u;  // "Saving {0}…"

// An autosave's saving window shows for a second at least; its notice no longer, since the pass
// is over before the bar shows it.
constexpr float kAutosaveNoticeSeconds = 1.0f;

// The message bar's notice while the autosave writes a file: what is being saved, in words. The
// files of one pass share one notice (it was one three-second notice each, one after another).
MESSAGE_BOX* AutosaveNotice(MESSAGE_BOX* notice, int32_t type)
{
    // Only the type text is released here; the formatted text is handed on to Notice_Show. The box
    // that comes back must be passed in as notice on the next call, which is how a whole pass
    // keeps to one notice.
    TEXT_HANDLE kind = MemoryCard_TypeText(type);
    TEXT_HANDLE text = MemoryCard_Format(kTextAutosaveNotice, &kind);
    MESSAGE_BOX* shown = Notice_Show(text, kAutosaveNoticeSeconds, notice);
    TextHandle_Release(&kind);
    return shown;
}
// The extension a replacing write goes to until it is complete: no type has it, so a file left
// behind by a failure lists as unknown and can be deleted.
constexpr char16_t kPendingCode[] = u"NEW";

// There is a single state for all saves, so a function that changes operation, result or overwrite
// changes them for whichever save step runs next.
MEMORY_CARD_STATE& Card() { return *MemoryCard_State(); }

// A do-nothing callback for the name editor; the outcome is taken from the editor's return value
// instead.
int32_t KeyboardCallback(MENU_CONTROLLER*, float) { return 0; }

// Copies a localized text into a plain character buffer. The terminate call at the end matters
// because the callers go on to treat the buffer as an ordinary string.
void ResolveText(uint32_t id, char16_t* out, int32_t capacity)
{
    TEXT_HANDLE h = MemoryCard_Text(id);
    ZQSTRINGBUFFER sb(out, capacity);
    TextHandle_Resolve(&h, &sb);
    StringBuffer_Terminate(&sb);
}

// Longest base name allowed, without the extension. The 4 set aside are the dot and a three-letter
// code: a device limit of 20 gives 16, if that is below SAVE_BASE_NAME_MAX.
int32_t MaxBaseLength()
{
    int32_t limit = SAVE_BASE_NAME_MAX;
    ZQFILEDEVICE* d = Card().device;
    if (d != nullptr) {
        uint32_t deviceLimit = d->GetMaxFileNameLength();
        // Testing for more than 4 first keeps the unsigned subtraction from wrapping. A device
        // that reports 4 or less is ignored and the built-in limit stands.
        if (deviceLimit > 4 && deviceLimit - 4 < static_cast<uint32_t>(limit)) limit = static_cast<int32_t>(deviceLimit - 4);
    }
    return limit;
}

// Gives the existence test the form of a callback, so that MemoryCard_MakeFreeName can try default
// names until one is not taken.
int32_t ListedNameExists(const char16_t* name) { return MemoryCard_NameExists(name); }

// Rounds up to whole device blocks: with 4096-byte blocks, 1 byte and 4096 bytes both need 1
// block, 4097 bytes need 2, and 0 bytes need none. With no device, or a block size of 0, a block
// counts as one byte, which avoids a division by zero.
uint64_t BlocksFor(uint64_t bytes)
{
    ZQFILEDEVICE* d = Card().device;
    uint32_t block = d != nullptr ? d->GetBlockSize() : 1;
    if (block == 0) block = 1;
    return (bytes + block - 1) / block;
}

// Rounds down, the opposite of BlocksFor, so a partly free block never counts as room. With no
// device the answer is 0, and a new file of any size above zero is then refused for lack of space.
uint64_t FreeBlocks()
{
    ZQFILEDEVICE* d = Card().device;
    if (d == nullptr) return 0;
    uint32_t block = d->GetBlockSize();
    return d->GetFreeSpace() / (block == 0 ? 1 : block);
}

// Writes the chunks end to end: chunks of 8 and 32 bytes land at offsets 0 and 8. The 1 it returns
// means that every write was posted; whether the device accepted the bytes is read afterwards by
// MemoryCard_WriteFile through the status.
int32_t DefaultWriter(ZQFILEDEVICE*, void* handlePointer, TEXT_HANDLE message, const SAVE_CHUNK* chunks, int32_t count,
                      int32_t animated)
{
    auto* handle = static_cast<ZQFILEHANDLE*>(handlePointer);
    uint64_t offset = 0;
    for (int32_t i = 0; i < count; ++i) {
        Card().operation = MEMORYCARD_OP_COPY;
        // The operation is set before the post because the completion callback works with the same
        // state. The 64-bit offset is passed as its low and high halves.
        if (!FileThread_PostHandleWrite(0, handle, chunks[i].data, static_cast<uint32_t>(offset),
                                        static_cast<uint32_t>(offset >> 32), chunks[i].size, MemoryCard_FileDone, 0)) {
            Card().operation = MEMORYCARD_OP_NONE;
            return 0;
        }
        MemoryCard_RunProgress(animated ? 1 : 0, message);
        offset += chunks[i].size;
    }
    return 1;
}

// A fill gets only the payload pointer, just past the header. Anything else it needs, such as a
// profile slot or a team, is left in the file-level variables below before the save starts. It
// returns 0 to stop the save.
typedef int32_t (*BLOCK_FILL)(uint8_t* payload);

// The common path for records built in memory. The user's choices come before the buffer is
// allocated, so a cancelled save costs nothing. The result is 1 only for a complete write; a
// cancel, a full heap, a refused fill and a failed write all give 0.
int32_t SaveWithFill(int32_t type, int32_t listIndex, uint32_t defaultText, const char16_t* presetName, BLOCK_FILL fill)
{
    uint32_t size = static_cast<uint32_t>(MemoryCard_GetTypeSize(type));
    char16_t name[SAVE_NAME_BUFFER] = {};
    // The preset name is copied because MemoryCard_PrepareSave edits the buffer in place,
    // shortening it and adding the extension.
    if (presetName != nullptr) Str_CopyBounded(name, presetName, SAVE_NAME_BUFFER);
    TEXT_HANDLE message = 0;
    if (!MemoryCard_PrepareSave(defaultText, size, type, listIndex, &message, name, presetName != nullptr)) return 0;
    uint32_t rounded = Save_RoundUp32(size);
    uint8_t* buffer = MemoryCard_AllocBuffer(rounded);
    if (buffer == nullptr) {
        TextHandle_Release(&message);
        return 0;
    }
    // The clearing gives the padding up to the 32-byte boundary, and whatever the fill leaves
    // untouched, a fixed value before the header is made over the whole rounded buffer.
    std::memset(buffer, 0, rounded);
    // With no fill the step counts as done and the payload stays all zero.
    int32_t filled = fill != nullptr ? fill(buffer + SAVE_HEADER_SIZE) : 1;
    // Saved only when the file was written whole: a failed write is no save.
    int32_t written = 0;
    if (filled) {
        // The header has to come after the fill, since it is made from the finished buffer.
        MemoryCard_WriteHeader(rounded, buffer);
        SAVE_CHUNK chunk = {buffer, rounded};
        written = MemoryCard_WriteFile(nullptr, name, type, message, &chunk, 1, 0);
    }
    MemoryCard_FreeBuffer(buffer);
    TextHandle_Release(&message);
    return written;
}

// A buffer that another module owns, written as it stands (no header of ours is added).
int32_t SaveBuffer(int32_t type, int32_t listIndex, const uint8_t* data, uint32_t size, char16_t* name)
{
    TEXT_HANDLE message = 0;
    if (!MemoryCard_PrepareSave(MemoryCard_TypeDefaultNameTextId(type), size, type, listIndex, &message, name, 0))
        return 0;
    SAVE_CHUNK chunk = {data, size};
    int32_t ok = MemoryCard_WriteFile(nullptr, name, type, message, &chunk, 1, 0);
    TextHandle_Release(&message);
    return ok;
}

// The replay block is its own record: packed to its stored form, its check value and format word
// in its first 8 bytes, written whole and unpacked again.
int32_t SaveReplay(int32_t listIndex)
{
    REPLAY_BLOCK* block = Replay_GetBlock(0);
    if (block == nullptr) return 0;
    auto* buffer = reinterpret_cast<uint8_t*>(block);
    char16_t name[SAVE_NAME_BUFFER] = {};
    TEXT_HANDLE message = 0;
    if (!MemoryCard_PrepareSave(MemoryCard_TypeDefaultNameTextId(SAVE_REP), SAVE_REPLAY_SIZE, SAVE_REP, listIndex, &message,
                                name, 0))
        return 0;
    // Packing changes the live block in place, so it waits until the user has confirmed; a
    // cancelled save leaves the block as it was.
    Replay_PackBlock(block, 1, 1);
    MemoryCard_WriteHeader(SAVE_REPLAY_SIZE, buffer);
    SAVE_CHUNK chunk = {buffer, SAVE_REPLAY_SIZE};
    int32_t ok = MemoryCard_WriteFile(nullptr, name, SAVE_REP, message, &chunk, 1, 0);
    // Runs whether or not the write succeeded, because the recorder's block must not be left in
    // its packed form.
    Replay_UnpackBlock(block, 1);
    TextHandle_Release(&message);
    return ok;
}

// 1 when the download is a sound record of the type: its own header checks and its size, rounded
// to 32, is the type's (a record of another size would list as damaged once written).
int32_t DownloadFits(int32_t type)
{
    const uint8_t* data = OnlineContent_GetDownload();
    uint32_t size = OnlineContent_GetDownloadSize();
    // The size is tested before the header is looked at, so a download shorter than a header is
    // never read as one.
    if (data == nullptr || size < SAVE_HEADER_SIZE || !MemoryCard_CheckHeader(size, data)) return 0;
    // Both sides are rounded, so a padded and an unpadded copy of the same record both pass: 100
    // and 128 bytes each round to 128.
    return Save_RoundUp32(size) == Save_RoundUp32(static_cast<uint32_t>(MemoryCard_GetTypeSize(type)));
}

// A record received from the online service, saved under a type of ours: the download padded to
// 32, its check value made again over the padding the loader checks.
int32_t SaveDownloadRecord(int32_t type, int32_t listIndex)
{
    if (!DownloadFits(type)) return 0;
    uint32_t size = OnlineContent_GetDownloadSize();
    uint32_t rounded = Save_RoundUp32(size);
    char16_t name[SAVE_NAME_BUFFER] = {};
    TEXT_HANDLE message = 0;
    if (!MemoryCard_PrepareSave(MemoryCard_TypeDefaultNameTextId(type), rounded, type, listIndex, &message, name, 0)) return 0;
    uint8_t* buffer = MemoryCard_AllocBuffer(rounded);
    int32_t ok = 0;
    if (buffer != nullptr) {
        std::memset(buffer, 0, rounded);
        // Copies the download with its own header. For a download of 100 bytes the buffer is 128,
        // the last 28 stay zero, and the header written next replaces the received one.
        std::memcpy(buffer, OnlineContent_GetDownload(), size);
        MemoryCard_WriteHeader(rounded, buffer);
        SAVE_CHUNK chunk = {buffer, rounded};
        ok = MemoryCard_WriteFile(nullptr, name, type, message, &chunk, 1, 0);
        MemoryCard_FreeBuffer(buffer);
    }
    TextHandle_Release(&message);
    return ok;
}

// A downloaded highlight reel, stored as received; the file takes the download's time stamp, and
// the download is let go.
int32_t SaveDownloadedReel(int32_t listIndex)
{
    const uint8_t* data = OnlineContent_GetDownload();
    uint32_t size = OnlineContent_GetDownloadSize();
    if (!OnlineContent_HasDownload() || data == nullptr || size == 0) return 0;
    char16_t name[SAVE_NAME_BUFFER] = {};
    // Returning here keeps the download in memory, so a cancelled or failed save can be tried
    // again. It is freed, and the menu left, only after a successful write.
    if (!SaveBuffer(SAVE_DHL, listIndex, data, size, name)) return 0;
    uint64_t stamp = OnlineContent_GetDownloadStamp();
    // A stamp of 0 means there is none to apply, and the file keeps the time the device gave it.
    if (stamp != 0 && Card().device != nullptr) Card().device->SetFileTime(name, static_cast<TIME_MS>(stamp));
    OnlineContent_FreeDownload();
    Menu_Pop(Card().owner);
    return 1;
}

// The still-image copy: the source file is read in chunks into a save-heap buffer and each chunk
// written at the same offset. The chunk list holds the source's name and size.
int32_t CopyWriter(ZQFILEDEVICE*, void* handlePointer, TEXT_HANDLE message, const SAVE_CHUNK* chunks, int32_t count,
                   int32_t animated)
{
    if (count < 1) return 0;
    auto* out = static_cast<ZQFILEHANDLE*>(handlePointer);
    const auto* source = static_cast<const char16_t*>(chunks[0].data);
    uint32_t total = chunks[0].size;
    ZQHEAPINTERFACE* heap = MemoryCard_GetHeap();
    // Takes at most half of the free save heap and never more than 0x40000 bytes, so a small heap
    // means more passes rather than a failed copy. Without a heap interface the full step is
    // tried.
    uint32_t step = heap != nullptr ? heap->GetFreeBytes() / 2 : 0x40000u;
    if (step > 0x40000u) step = 0x40000u;
    // Rounding can lift a small step: 1000 free bytes give 500, which becomes 512. A heap with
    // nothing free gives 0, which is refused next because the loop could not advance.
    step = Save_RoundUp32(step);
    if (step == 0) return 0;
    uint8_t* buffer = MemoryCard_AllocBuffer(step);
    if (buffer == nullptr) return 0;
    ZQFILEHANDLE in;
    FileHandle_Init(&in);
    int32_t ok = File_OpenForRead(&in, source) ? 1 : 0;
    MEMORY_CARD_STATE& c = Card();
    // The last pass is the short one: 600000 bytes with a step of 262144 go as 262144, 262144 and
    // 75712. If the source did not open, the loop is not entered and its device is not touched.
    for (uint32_t done = 0; ok && done < total;) {
        uint32_t n = total - done < step ? total - done : step;
        c.operation = MEMORYCARD_OP_READ;
        // The result is cleared before each post so that the success of an earlier step cannot be
        // taken for this one.
        c.result = 0;
        in.device->errorCode = MEMORYCARD_STATUS_SUCCESS;
        ok = FileThread_PostHandleRead(0, &in, buffer, done, n, MemoryCard_FileDone, 0);
        if (ok) MemoryCard_RunProgress(animated ? 1 : 0, message);
        // The read must have completed and left the source device without an error before its
        // bytes are written out; otherwise stale buffer contents would be copied.
        ok = ok && c.result && in.device->errorCode == MEMORYCARD_STATUS_SUCCESS;
        if (!ok) break;
        c.operation = MEMORYCARD_OP_COPY;
        c.result = 0;
        ok = FileThread_PostHandleWrite(0, out, buffer, done, 0, n, MemoryCard_FileDone, 0);
        if (ok) MemoryCard_RunProgress(animated ? 1 : 0, message);
        ok = ok && c.result;
        done += n;
    }
    c.operation = MEMORYCARD_OP_NONE;
    // Reached on success and failure alike; the device pointer tells whether there is an open
    // handle to close.
    if (in.device != nullptr) FileHandle_Close(&in);
    MemoryCard_FreeBuffer(buffer);
    return ok;
}

int32_t SaveStillImage(int32_t listIndex)
{
    const char16_t* source = HighlightCreate_GetStillFileName();
    if (source == nullptr) return 0;
    ZQFILEHANDLE in;
    FileHandle_Init(&in);
    // The source is opened here only to learn its size, which the space check needs, and closed
    // again before the dialogue. CopyWriter opens it a second time for the copy.
    if (!File_OpenForRead(&in, source)) return 0;
    uint64_t size = in.size;
    FileHandle_Close(&in);
    if (size == 0 || size > SAVE_SNAPSHOT_SIZE) return 0;
    char16_t name[SAVE_NAME_BUFFER] = {};
    TEXT_HANDLE message = 0;
    if (!MemoryCard_PrepareSave(MemoryCard_TypeDefaultNameTextId(SAVE_SNP), static_cast<uint32_t>(size), SAVE_SNP,
                                listIndex, &message, name, 0))
        return 0;
    // The chunk carries the source's file name in place of data, the form CopyWriter expects.
    SAVE_CHUNK chunk = {source, static_cast<uint32_t>(size)};
    int32_t ok = MemoryCard_WriteFile(CopyWriter, name, SAVE_SNP, message, &chunk, 1, 0);
    TextHandle_Release(&message);
    return ok;
}

int32_t FillStg(uint8_t* p) { return SaveRecord_FillSettings(p); }
int32_t FillRos(uint8_t* p)
{
    Roster_SaveSnapshot(p);
    return 1;
}
int32_t FillPbk(uint8_t* p)
{
    SaveData_SaveQuickPlays(p);
    return 1;
}
int32_t FillCpb(uint8_t* p)
{
    SaveData_WritePlaybook(p);
    return 1;
}
int32_t FillSld(uint8_t* p)
{
    SaveData_SaveSliders(p);
    return 1;
}
int32_t FillPam(uint8_t* p)
{
    CustomTracks_Save(p);
    // The record holds two parts back to back; the second begins exactly SAVE_PAM_A_SIZE bytes
    // into the payload.
    CustomTracks_SavePlanes(p + SAVE_PAM_A_SIZE);
    return 1;
}
// Must be set before SaveWithFill is called with FillLeague, since the fill reads it to choose
// which league set to write.
int32_t g_leagueType;
int32_t FillLeague(uint8_t* p) { return SaveRecord_FillLeagueSet(p, g_leagueType); }
// Shared by FillUsr and FillOus; each case in MemoryCard_SaveEntry sets it anew before saving.
int32_t g_profileSlot;
int32_t FillUsr(uint8_t* p) { return SaveRecord_FillProfile(p, g_profileSlot); }
int32_t FillOus(uint8_t* p)
{
    auto* record = reinterpret_cast<PROFILE_SLOT*>(p);
    return Profile_ExportRecord(record, g_profileSlot, 1);
}
TEAM_RECORD* g_team;
int32_t FillTmm(uint8_t* p)
{
    // A team whose block would not fit the record is not saved rather than saved cut short.
    return RosterTeam_ExportBlock(p, SAVE_TEAM_BLOCK_SIZE, g_team) != 0 ? 1 : 0;
}

// The record type follows the running game mode, not what the caller asked for. Mode 2 splits
// further by franchise variant, and a mode without a case of its own is saved as SAVE_EXG.
int32_t LeagueTypeOfMode()
{
    switch (GameMode_GetType()) {
    case 2: return GameSettings_GetFranchiseVariant() ? SAVE_RFG : SAVE_FXG;
    case 1: return SAVE_TMG;
    case 5: return SAVE_PMG;
    default: return SAVE_EXG;
    }
}

// Ties a user slot to the type's default file. The display text stays as resolved, while the file
// name is cut to what the device allows and given the extension. Activating the slot puts it on
// the list that the autosave pass writes.
void RegisterDefault(int32_t slot, int32_t type, int32_t wordA, int32_t wordB)
{
    char16_t display[SAVE_NAME_BUFFER];
    ResolveText(MemoryCard_TypeDefaultNameTextId(type), display, SAVE_NAME_BUFFER);
    char16_t file[SAVE_NAME_BUFFER];
    Str_CopyBounded(file, display, MaxBaseLength() + 1);
    MemoryCard_SetExtension(file, SAVE_NAME_BUFFER, type);
    UserSlot_Set(slot, wordA, wordB, file, display, 0);
    UserSlot_Activate(slot);
}

}  // namespace

// Returns 1 when the write may go ahead. The name buffer then holds the target, outMessage a text
// the caller must release, and the state's overwrite flag is set for a listed file. On 0 the
// caller must not write; the user has been told the reason, unless he backed out himself.
int32_t MemoryCard_PrepareSave(uint32_t defaultNameText, uint32_t size, int32_t type, int32_t listIndex,
                               TEXT_HANDLE* outMessage, char16_t* nameBuffer, int32_t presetName)
{
    MEMORY_CARD_STATE& c = Card();
    c.operation = MEMORYCARD_OP_OPEN_WRITE;
    c.result = 0;
    c.overwrite = 0;
    int32_t maxLength = MaxBaseLength();
    // An index outside the list means a new file; MemoryCard_SaveByType passes the entry count for
    // exactly this.
    bool isNew = listIndex < 0 || listIndex >= c.count;
    if (isNew) {
        if (FreeBlocks() < BlocksFor(size)) {
            c.status = MEMORYCARD_STATUS_NO_SPACE;
            MemoryCard_ShowDeviceError(nullptr);
            return 0;
        }
        if (presetName) {
            char16_t base[SAVE_NAME_BUFFER];
            // Any extension is taken off and the name shortened first, so that the right extension
            // can be added below and still fit the device's limit.
            MemoryCard_BaseName(base, SAVE_NAME_BUFFER, nameBuffer);
            Str_CopyBounded(nameBuffer, base, maxLength + 1);
        } else {
            char16_t text[SAVE_NAME_BUFFER];
            ResolveText(defaultNameText, text, SAVE_NAME_BUFFER);
            // Offers a default name that is not yet taken, so accepting it unchanged does not run
            // into the existence check further down.
            MemoryCard_MakeFreeName(nameBuffer, SAVE_NAME_BUFFER, text, maxLength, type, ListedNameExists);
            char16_t base[SAVE_NAME_BUFFER];
            MemoryCard_BaseName(base, SAVE_NAME_BUFFER, nameBuffer);
            Str_CopyBounded(nameBuffer, base, maxLength + 1);
            // The editor works straight in the name buffer, and its capacity of maxLength + 1
            // stops the user from typing a name that leaves no room for the extension.
            ZQSTRINGBUFFER sb(nameBuffer, maxLength + 1, Str_Length(nameBuffer));
            int32_t result = TextEdit_OpenWithMessageBar(c.owner, &sb, 0, MemoryCard_Text(kTextNameTitle),
                                                         MemoryCard_NameCharacters(), KeyboardCallback, 0);
            if (result != 1) {
                // Result 2 ends the save silently; anything else but 1 is answered with the
                // bad-name prompt.
                if (result != 2) MemoryCard_Prompt(MemoryCard_Text(kTextBadName), kMemoryCardOk);
                c.operation = MEMORYCARD_OP_NONE;
                return 0;
            }
        }
        if (nameBuffer[0] == 0) {
            MemoryCard_Prompt(MemoryCard_Text(kTextBadName), kMemoryCardOk);
            c.operation = MEMORYCARD_OP_NONE;
            return 0;
        }
        MemoryCard_SetExtension(nameBuffer, SAVE_NAME_BUFFER, type);
        // A new save never replaces a file: a name already in use is refused here, and replacing
        // one means choosing its entry in the list.
        if (MemoryCard_NameExists(nameBuffer)) {
            c.status = MEMORYCARD_STATUS_EXISTS;
            MemoryCard_ShowDeviceError(nameBuffer);
            return 0;
        }
    } else {
        const SAVE_ENTRY& e = c.entries[listIndex];
        TEXT_HANDLE base = MemoryCard_BaseText(e.fileName);
        // A damaged entry is replaced without the overwrite question and without comparing types.
        if (MemoryCard_IsEntryDamaged(listIndex)) {
            uint64_t need = BlocksFor(size);
            uint64_t have = BlocksFor(static_cast<uint64_t>(e.size));
            // Only the growth is checked: an old file of 1 block and a new one of 3 ask for 2 free
            // blocks. Testing need > have first keeps the unsigned subtraction from wrapping.
            if (need > have && FreeBlocks() < need - have) {
                c.status = MEMORYCARD_STATUS_NO_SPACE;
                MemoryCard_ShowDeviceError(nullptr);
                TextHandle_Release(&base);
                return 0;
            }
        } else if (e.type != type) {
            bool plain = type == SAVE_OST || type == SAVE_EXG || type == SAVE_ORS || type == SAVE_TTK;
            TEXT_HANDLE deflt = MemoryCard_Text(MemoryCard_TypeDefaultNameTextId(type));
            MemoryCard_Prompt(MemoryCard_Format(plain ? kTextOtherTypeA : kTextOtherType, &c.deviceText, &base, &deflt),
                              kMemoryCardOk);
            TextHandle_Release(&base);
            c.operation = MEMORYCARD_OP_NONE;
            return 0;
        } else {
            // Only answer 2 goes on; any other way of closing the question cancels the save.
            if (MemoryCard_Prompt(MemoryCard_Format(kTextOverwrite, &c.deviceText, &base), kMemoryCardYesNo) != 2) {
                TextHandle_Release(&base);
                c.operation = MEMORYCARD_OP_NONE;
                return 0;
            }
        }
        TextHandle_Release(&base);
        // The listed file stays until the new one is written whole (MemoryCard_WriteFile).
        c.overwrite = 1;
        if (!presetName) Str_CopyBounded(nameBuffer, e.fileName, SAVE_NAME_BUFFER);
    }
    // The progress window's minimum time is shorter during an autosave, which the player did not
    // ask for.
    c.minimumTime = UserSlot_IsAutosaving() ? 1.0f : 3.0f;
    TEXT_HANDLE base = MemoryCard_BaseText(nameBuffer);
    TEXT_HANDLE display = MemoryCard_TypeText(type);
    TEXT_HANDLE message = MemoryCard_Format(kTextSaving, &c.deviceText, &base, &display);
    TextHandle_Release(&base);
    // The caller gets its own hold on the text, which is why the local handle is still released
    // two steps later.
    if (outMessage != nullptr) TextHandle_Assign(outMessage, &message, 1);
    MemoryCard_SetProgressText(message);
    TextHandle_Release(&message);
    return 1;
}

// Creates the pending file, runs the writer, closes, then renames. A null writer means
// DefaultWriter. Quiet suppresses only the saved message; a failure is still shown. The result is
// 1 only if the file is listed under its final name at the end.
int32_t MemoryCard_WriteFile(MEMORYCARD_WRITER writer, const char16_t* fileName, int32_t type, TEXT_HANDLE message,
                             const SAVE_CHUNK* chunks, int32_t count, int32_t quiet)
{
    MEMORY_CARD_STATE& c = Card();
    int32_t animated = c.animated;
    c.animated = 0;
    // Both one-time flags are read and cleared before the first return, so a rejected name cannot
    // pass an overwrite on to the next save.
    const int32_t overwrite = c.overwrite;
    c.overwrite = 0;
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    if (fileName == nullptr || !MemoryCard_IsValidName(fileName) || c.device == nullptr) {
        c.operation = MEMORYCARD_OP_NONE;
        return 0;
    }
    // The new bytes go to a pending name and take the file's name only once complete: a listed
    // file is replaced only by a whole successor, and a write cut short (the program ended, the
    // device gave out) leaves no short file under a name the next start would load.
    char16_t target[SAVE_NAME_BUFFER];
    Str_CopyBounded(target, fileName, SAVE_NAME_BUFFER);
    const bool existed = overwrite || MemoryCard_NameExists(fileName);
    // Swaps the extension for the pending code: ACE.USR is written as ACE.NEW. A name without a
    // dot simply gets the code added.
    if (char16_t* dot = const_cast<char16_t*>(Str_FindLastChar(target, u'.'))) *dot = 0;
    Str_AppendBounded(target, u".", SAVE_NAME_BUFFER);
    Str_AppendBounded(target, kPendingCode, SAVE_NAME_BUFFER);
    // A text set by MemoryCard_PrepareSave wins over the argument, so a caller may pass 0 as
    // message, as the raw autosave does.
    TEXT_HANDLE progress = c.progressText != 0 ? c.progressText : message;
    c.device->errorCode = MEMORYCARD_STATUS_SUCCESS;
    c.refreshAllowed = 0;
    c.operation = MEMORYCARD_OP_OPEN_WRITE;
    c.result = 0;
    int32_t ok = 0;
    // The file is created under the pending name but with the code of its real type. If the post
    // is refused there is nothing to wait for, and the cleared result sends control to the error
    // branch.
    if (FileThread_PostDeviceCreate(c.device, &handle, target, MemoryCard_TypeCode(type), MemoryCard_FileDone, 0)) {
        MemoryCard_RunProgress(animated ? 1 : 0, progress);
    } else {
        c.operation = MEMORYCARD_OP_NONE;
    }
    if (MemoryCard_ReadStatus() && c.result) {
        int32_t written = (writer != nullptr ? writer : DefaultWriter)(c.device, &handle, progress, chunks, count, animated);
        // The writer's own answer is not enough: the status also has to be clean, since
        // DefaultWriter reports only that its writes were posted.
        ok = written && MemoryCard_ReadStatus();
        c.operation = MEMORYCARD_OP_CLOSE;
        c.result = 0;
        // The close comes before the rename and counts towards success, because an error may show
        // up only when the file is closed.
        if (FileThread_PostHandleClose(&handle, MemoryCard_FileDone, 0)) {
            MemoryCard_RunProgress(animated ? 1 : 0, progress);
        } else {
            c.operation = MEMORYCARD_OP_NONE;
        }
        ok = ok && MemoryCard_ReadStatus();
        if (ok) {
            // The old file goes first so that its name is free for the rename. This point is
            // reached only when the pending file is complete and closed.
            ok = (!existed || c.device->DeleteFile(fileName)) && c.device->Rename(target, fileName);
        } else {
            c.device->DeleteFile(target);
        }
        MemoryCard_Refresh();
        // The list is read again and the final name looked up in it, so success rests on what the
        // device shows, not on return values alone.
        if (!ok || !MemoryCard_NameExists(fileName)) {
            c.status = MEMORYCARD_STATUS_WRITE_FAILED;
            ok = 0;
        }
        // A failed write says so: the device-error prompt, never the saved message.
        if (!ok) {
            MemoryCard_ShowDeviceError(fileName);
        } else if (!quiet) {
            TEXT_HANDLE base = MemoryCard_BaseText(fileName);
            TEXT_HANDLE display = MemoryCard_TypeText(type);
            MemoryCard_Prompt(MemoryCard_Format(kTextSaved, &c.deviceText, &base, &display), kMemoryCardOk);
            TextHandle_Release(&base);
        }
    } else {
        MemoryCard_ShowDeviceError(fileName);
    }
    c.operation = MEMORYCARD_OP_NONE;
    c.result = 0;
    if (handle.device != nullptr) FileHandle_Close(&handle);
    return ok;
}

// Picks the saver for a type. The index follows MemoryCard_PrepareSave: inside the list replaces
// that entry, outside it makes a new file.
int32_t MemoryCard_SaveEntry(int32_t type, int32_t listIndex)
{
    uint32_t deflt = MemoryCard_TypeDefaultNameTextId(type);
    switch (type) {
    case SAVE_STG: return SaveWithFill(type, listIndex, deflt, nullptr, FillStg);
    case SAVE_OST: {
        int32_t r = SaveWithFill(type, listIndex, deflt, nullptr, nullptr);
        MemoryCard_MenuBack(Card().owner);
        return r;
    }
    case SAVE_USR: {
        if (Profile_GetCount() == 0) {
            MemoryCard_Prompt(MemoryCard_Text(kTextNoProfile), kMemoryCardOk);
            return 0;
        }
        PROFILE_SLOT* p = Profile_GetSaveTarget();
        if (p == nullptr) p = GameSettings_GetActiveProfile();
        g_profileSlot = Profile_GetSlotIndex(p);
        // Only the user slots have a file of their own, so a profile beyond them is not saved
        // under this type.
        if (g_profileSlot >= PROFILE_USER_SLOTS) return 0;
        if (!SaveWithFill(type, listIndex, deflt, Profile_GetName(p), FillUsr)) return 0;
        // Saved once, the profile's record is its user's file: the auto-save keeps it up to date.
        const int32_t user = UserSlot_FromPort(g_profileSlot);
        if (user != USER_SLOT_NONE) {
            char16_t file[SAVE_NAME_BUFFER];
            MemoryCard_UserRecordName(g_profileSlot, file, SAVE_BASE_NAME_MAX + 1);
            UserSlot_Set(user, g_profileSlot, 0, file, Profile_GetName(p), 0);
        }
        return 1;
    }
    case SAVE_OUS: {
        // Uses the same slot variable as SAVE_USR but points it at the imported profile, which
        // FillOus exports.
        g_profileSlot = Profile_GetImportedSlotIndex();
        PROFILE_SLOT* p = Profile_GetSlot(g_profileSlot);
        if (p == nullptr) return 0;
        return SaveWithFill(type, listIndex, deflt, Profile_GetName(p), FillOus);
    }
    case SAVE_ROS:
        // A roster received from the online service is saved as it came, or not at all.
        if (OnlineContent_HasDownload()) return SaveDownloadRecord(type, listIndex);
        return SaveWithFill(type, listIndex, deflt, nullptr, FillRos);
    case SAVE_REP: return SaveReplay(listIndex);
    case SAVE_HCR: {
        if (!HighlightSave_AskConfirm()) return 0;
        uint8_t* reel = HighlightCreate_Serialize(0);
        if (reel == nullptr) return 0;
        char16_t name[SAVE_NAME_BUFFER] = {};
        return SaveBuffer(type, listIndex, reel, HighlightCreate_GetMaxSaveSize(), name);
    }
    case SAVE_SNP: return SaveStillImage(listIndex);
    case SAVE_DHL: return SaveDownloadedReel(listIndex);
    case SAVE_SRO:
    case SAVE_SST:
    case SAVE_SPL:
    case SAVE_SFR:
    case SAVE_SSL: {
        int32_t r = OnlineContent_HasDownload() ? SaveDownloadRecord(type, listIndex) : 0;
        MemoryCard_MenuBack(Card().owner);
        return r;
    }
    case SAVE_PBK: return SaveWithFill(type, listIndex, deflt, nullptr, FillPbk);
    case SAVE_CPB: return SaveWithFill(type, listIndex, MemoryCard_TypeDisplayTextId(type), nullptr, FillCpb);
    case SAVE_EXG:
    case SAVE_TMG:
    case SAVE_PMG:
    case SAVE_FXG:
    case SAVE_RFG:
        // The five league types are interchangeable as input: asking for SAVE_EXG in mode 1 saves
        // SAVE_TMG. The variable is set first because both the size and the fill depend on it.
        g_leagueType = LeagueTypeOfMode();
        return SaveWithFill(g_leagueType, listIndex, MemoryCard_TypeDefaultNameTextId(g_leagueType), nullptr, FillLeague);
    case SAVE_TMM: {
        g_team = SaveData_GetFranchiseTeam();
        // A team needs at least 12 players: 11 brings up the prompt, 12 is saved.
        if (g_team == nullptr || SaveData_GetFranchiseTeamPlayerCount(g_team) <= 11) {
            MemoryCard_Prompt(MemoryCard_Text(kTextFewPlayers), kMemoryCardOk);
            return 0;
        }
        return SaveWithFill(type, listIndex, deflt, nullptr, FillTmm);
    }
    case SAVE_REC: return SaveWithFill(type, listIndex, deflt, u"Game Records", nullptr);
    case SAVE_SLD: return SaveWithFill(type, listIndex, deflt, nullptr, FillSld);
    case SAVE_PAM: return SaveWithFill(type, listIndex, deflt, nullptr, FillPam);
    case SAVE_ORS: {
        int32_t r = SaveWithFill(type, listIndex, deflt, nullptr, nullptr);
        MemoryCard_MenuBack(Card().owner);
        return r;
    }
    default: return 0;
    }
}

// Saves from outside the card screens. A null file name asks for a new file; a given one must
// carry the type's extension and be in the list. The 1 returned means that a target was found, not
// that the save went through.
int32_t MemoryCard_SaveByType(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName, int32_t type)
{
    if (fileName != nullptr && MemoryCard_TypeOfName(fileName) != type) return 0;
    MEMORY_CARD_STATE& c = Card();
    c.owner = owner;
    int32_t locked = Menu_IsInputLocked(owner);
    Menu_LockPageInput(owner, 1);
    // A refreshWord of -1 keeps the current device. Otherwise the selection comes before the name
    // is looked up, so that the lookup uses the selected device.
    if (refreshWord != -1) MemoryCard_SelectDevice();
    int32_t index = fileName != nullptr ? MemoryCard_FindEntry(fileName) : c.count;
    if (index >= 0) MemoryCard_SaveEntry(type, index);
    Menu_LockPageInput(owner, locked);
    return index >= 0;
}

void MemoryCard_Update(MENU_CONTROLLER* owner)
{
    if (owner != nullptr) Card().owner = owner;
    if (Card().interactive == 1) MemoryCard_Autosave();
}

// Writes all active user slots and the raw save, if one is waiting, in one pass. It does nothing
// while a popup or the text editor is up, and the waiting work stays for a later call.
void MemoryCard_Autosave()
{
    MEMORY_CARD_STATE& c = Card();
    if (c.autosaveGuard) return;
    if ((c.owner != nullptr && Menu_HasPopup(c.owner)) || TextEdit_GetResult()) return;
    // Keeps a pass from starting inside another one while a write is in progress. Every return
    // below has to clear it, or autosaving would stop for good.
    c.autosaveGuard = 1;
    // With the option off nothing is written: the active list is rebuilt from the dirty slots and
    // the raw save is dropped.
    if (!UserSlot_GetAutosaveOption()) {
        UserSlot_ClearActive();
        UserSlot_ActivateAllDirty();
        UserSlot_SetRawSave(nullptr);
        c.autosaveGuard = 0;
        return;
    }
    UserSlot_QueueRequests();
    if (c.autosaveReset) {
        c.autosaveReset = 0;
        UserSlot_ClearActive();
        UserSlot_ActivateAllDirty();
        UserSlot_SetRawSave(nullptr);
    }
    // Fetched after the reset above, which discards the raw save; a pointer taken earlier would
    // bring it back into this pass.
    const USER_RAW_SAVE* raw = UserSlot_GetRawSave();
    if (c.autosaveAllowed && (UserSlot_ActiveCount() > 0 || raw != nullptr)) {
        // On a conflict the active list and the raw save are left alone, so the next pass checks
        // them again.
        if (UserSlot_CheckConflict()) {
            MemoryCard_Prompt(MemoryCard_Text(kTextConflict), kMemoryCardOk);
            c.autosaveGuard = 0;
            return;
        }
        int32_t locked = Menu_IsInputLocked(c.owner);
        Menu_LockPageInput(c.owner, 1);
        MESSAGE_BOX* notice = nullptr;
        for (int32_t i = 0; i < UserSlot_ActiveCount(); ++i) {
            int32_t slot = UserSlot_ActiveSlot(i);
            const USER_SAVE_SLOT* s = UserSlot_GetRecord(slot);
            SAVE_REQUEST request = {UserSlot_GetType(slot), s->wordA, s->wordB, s->baseName};
            // The flag is up only around each write, because MemoryCard_PrepareSave and
            // MemoryCard_ExportSave read it to pick the shorter window time.
            UserSlot_SetAutosaving(1);
            Menu_SetAutosaveDisplayMode(0);
            notice = AutosaveNotice(notice, request.type);
            MemoryCard_ExportSave(c.owner, &request);
            Menu_SetAutosaveDisplayMode(1);
            UserSlot_SetAutosaving(0);
        }
        if (raw != nullptr) {
            UserSlot_SetAutosaving(1);
            Menu_SetAutosaveDisplayMode(0);
            notice = AutosaveNotice(notice, raw->type);
            SAVE_CHUNK chunk = {raw->buffer, raw->size};
            if (raw->wordB != -1) MemoryCard_SelectDevice();
            // The raw buffer is written as it is, with no header added; the message is 0 and the
            // write quiet.
            MemoryCard_WriteFile(nullptr, raw->baseName, raw->type, 0, &chunk, 1, 1);
            Menu_SetAutosaveDisplayMode(1);
            UserSlot_SetAutosaving(0);
        }
        UserSlot_ClearActive();
        UserSlot_SetRawSave(nullptr);
        // Restores the earlier lock state instead of unlocking, in case the page was already
        // locked before the pass.
        Menu_LockPageInput(c.owner, locked);
        USER_SLOT_COMPLETION done = UserSlot_GetCompletion();
        // Cleared before it is called, so the completion runs once and may register a new one
        // without losing it.
        UserSlot_SetCompletion(nullptr);
        if (done != nullptr) done();
    }
    c.autosaveGuard = 0;
}

// Builds and writes a record without asking anything; a lack of space or memory simply returns 0.
// The 1 at the end means the request got as far as the fill, and does not carry the result of the
// write.
int32_t MemoryCard_ExportSave(MENU_CONTROLLER* owner, const SAVE_REQUEST* request)
{
    if (owner == nullptr || request == nullptr) return 0;
    const SAVE_EXPORT* row = MemoryCard_GetExport(request->type);
    if (row == nullptr || request->fileName == nullptr) return 0;
    MEMORY_CARD_STATE& c = Card();
    c.owner = owner;
    if (request->refreshWord != -1) MemoryCard_SelectDevice();
    uint32_t size = static_cast<uint32_t>(MemoryCard_GetTypeSize(request->type));
    uint32_t rounded = Save_RoundUp32(size);
    uint8_t* buffer = MemoryCard_AllocBuffer(rounded);
    if (buffer == nullptr) return 0;
    // Space is checked only for a file that does not exist yet.
    if (!MemoryCard_NameExists(request->fileName) && FreeBlocks() < BlocksFor(size)) {
        MemoryCard_FreeBuffer(buffer);
        return 0;
    }
    std::memset(buffer, 0, rounded);
    TEXT_HANDLE message = 0;
    // Each exportable type has a row with two functions: describe makes the progress text, and
    // fill writes the payload from the request's data word. If fill refuses, the write is skipped.
    row->describe(&message, request->fileName, request->type);
    if (row->fill(buffer + SAVE_HEADER_SIZE, request->dataWord)) {
        MemoryCard_WriteHeader(rounded, buffer);
        SAVE_CHUNK chunk = {buffer, rounded};
        c.minimumTime = UserSlot_IsAutosaving() ? 1.0f : 3.0f;
        MemoryCard_WriteFile(nullptr, request->fileName, request->type, message, &chunk, 1, 1);
    }
    TextHandle_Release(&message);
    MemoryCard_FreeBuffer(buffer);
    return 1;
}

void MemoryCard_SetAutosaveAllowed(int32_t flag) { Card().autosaveAllowed = flag; }
int32_t MemoryCard_IsAutosaveAllowed() { return Card().autosaveAllowed; }
void MemoryCard_RequestAutosaveReset() { Card().autosaveReset = 1; }
void MemoryCard_RegisterDefaultSettings(int32_t wordA, int32_t wordB) { RegisterDefault(USER_SLOT_SETTINGS, SAVE_STG, wordA, wordB); }
void MemoryCard_RegisterDefaultSliders(int32_t wordA, int32_t wordB) { RegisterDefault(USER_SLOT_SLIDERS, SAVE_SLD, wordA, wordB); }

// The port doubles as the profile's slot index. A port without a user slot or without a profile is
// ignored, and nothing is activated.
void MemoryCard_RegisterUserRecord(int32_t port, int32_t wordB)
{
    int32_t slot = UserSlot_FromPort(port);
    PROFILE_SLOT* p = Profile_GetSlot(port);
    if (slot == USER_SLOT_NONE || p == nullptr) return;
    char16_t file[SAVE_NAME_BUFFER];
    MemoryCard_UserRecordName(port, file, 24);
    UserSlot_Set(slot, port, wordB, file, Profile_GetName(p), 0);
    UserSlot_Activate(slot);
}

void MemoryCard_SetRosterExtension(char16_t* name, int32_t capacity) { MemoryCard_SetExtension(name, capacity, SAVE_ROS); }

char16_t* MemoryCard_UserRecordName(int32_t profileSlot, char16_t* out, int32_t capacity)
{
    if (out == nullptr || capacity <= 0) return out;
    // Emptied first, so an unknown profile or a slot outside the user slots yields an empty name
    // rather than old buffer contents. A profile named ACE gives ACE.USR.
    out[0] = 0;
    PROFILE_SLOT* p = Profile_GetSlot(profileSlot);
    if (p == nullptr || profileSlot >= PROFILE_USER_SLOTS) return out;
    Str_CopyBounded(out, Profile_GetName(p), capacity);
    // The caller's buffer leaves room for the extension.
    Str_AppendBounded(out, u".USR", capacity + 4);
    return out;
}

// Steps back only when the menu is in a nested flow, so savers can call it without knowing how
// they were reached; a null owner does nothing.
void MemoryCard_MenuBack(MENU_CONTROLLER* owner)
{
    if (owner != nullptr && Menu_IsNestedFlow(owner)) Menu_Pop(owner);
}
