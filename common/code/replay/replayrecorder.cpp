/*
 * Records the running game into a ring buffer inside one heap block, and plays saved blocks in its
 * place. Replay_InitRecorder builds the live block from settings, roster image and buffer; between
 * Replay_BeginFrame and Replay_EndFrame the writers add stream records to it through LiveWrite.
 * Replay_StartSavedReplay checks a saved block and pushes a back-out menu, whose events start the
 * replay's game and later stop it through Replay_ToggleSavedReplay. While that block is installed
 * the live buffer is detached, so g_rec.active names one block at a time and recording is off.
 */
#include "common/code/content/highlight.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/gamequeries.h"

#include <cstring>

#include "common/code/replay/actionreplay.h"
#include "common/code/audio/gamesound.h"
#include "common/code/director/director.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/titlepage.h"
#include "common/code/replay/clipstore.h"
#include "common/code/roster/rosterpair.h"
#include "common/code/shell/loading.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/padconfig.h"
#include "core/hash.h"
#include "core/heap.h"
#include "host/os/os.h"
#include "common/code/audio/menumusic.h"

namespace {

// The block at memory is the live one; active is that block or an installed saved one. While the
// live buffer is detached, live is null, but liveMemory and liveSize are kept so that
// Replay_AttachLiveBuffer can build the buffer again in the same place. enabled is the wish to
// record; inProgress follows it at the next Replay_BeginFrame.
struct RECORDER {
    uint8_t* memory;
    uint32_t requestedSize;
    REPLAY_BLOCK* active;
    uint8_t* liveMemory;
    uint32_t liveSize;
    int32_t inProgress;
    int32_t enabled;
    REPLAY_BUFFER* live;
    REPLAY_STREAM* streams[REPLAY_MAX_RECORDED_STREAMS];
    int32_t streamCount;
    ZQHEAPINTERFACE* heap;
};

// State of the one saved replay from its start to its stop. The settings backup, the roster copy
// and a block that is not lent go back to heap in StopReplayGame; Replay_ClearSavedReplay only
// zeroes the record, so it has to come after that.
struct SAVED_REPLAY {
    int32_t stopRequested;
    int32_t playing;
    int32_t slot;
    ZQHEAPINTERFACE* heap;
    REPLAY_BLOCK* block;
    uint8_t* settingsBackup;
    TEAM_RECORD* home;  // the user's teams and arena, given back when the replay stops
    TEAM_RECORD* away;
    ARENA_RECORD* arena;
    int32_t lent;      // the block is its caller's (REPLAY_SAVED_LENT)
    uint8_t* teams;    // a lent block's roster image, copied to be made usable apart from it
    int32_t starting;  // the start runs: screens it pushes over the back-out menu neither stop nor start it
};

RECORDER g_rec;
SAVED_REPLAY g_saved;
REPLAY_GAME_SLOTS g_game = {};
// One bit for each suspend reason from 0 to 31; Replay_ResumeRecording switches recording on again
// only when no bit is left.
uint32_t g_suspendMask;
void (*g_markCut)(int32_t) = nullptr;

// Rounds up to whole words: 13 becomes 16, and 12 stays 12.
inline uint32_t Round4(uint32_t n) { return (n + 3u) & ~3u; }

uint32_t SettingsSize() { return Round4(static_cast<uint32_t>(GameSettings_GetSaveSize())); }

// A stored pointer is the distance from the field itself plus 1, which leaves 0 free to mean null.
// A field at 0x1000 pointing to 0x1024 is stored as 0x25, and one pointing to itself would be 1.
inline uint32_t ToStored(const void* field, const void* target)
{
    if (target == nullptr) return 0;
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target) - reinterpret_cast<uintptr_t>(field) + 1u);
}

// Replaces the pointer in place, so the field can't be followed until UnpackField has run. Packing
// twice would take the offset for an address.
template <typename T>
void PackField(T** field)
{
    const uint32_t v = ToStored(field, *field);
    std::memcpy(field, &v, 4);
}

// Adds the offset to the field's present address, so a block may be unpacked at another address
// than the one it was packed at. It must run once for each packing.
template <typename T>
void UnpackField(T** field)
{
    uint32_t v;
    std::memcpy(&v, field, 4);
    *field = v == 0 ? nullptr : reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(field) + v - 1u);
}

// Packing and unpacking both walk this one list, which keeps them in step. A new pointer field of
// the block has to be added here, and its offset checked in Replay_CheckBlock.
template <typename F>
void ForEachBlockField(REPLAY_BLOCK* b, F&& fn)
{
    fn(&b->settings);
    fn(&b->teams);
    fn(&b->bufferArea);
    fn(&b->bufferArea2);
    fn(&b->buffer);
}

// Gives the instant replay and the playback side the same buffer. Null takes it from both, which
// is done before a buffer is freed, detached or packed.
void HandBufferOut(REPLAY_BUFFER* buffer)
{
    if (g_game.setInstantReplayRecording != nullptr) g_game.setInstantReplayRecording(buffer);
    Replay_SetPlaybackBuffer(buffer);
}

// Static records are accepted without a frame in progress; the other kinds are dropped with a null
// result until Replay_BeginFrame has run with recording enabled. Callers must therefore be ready
// for null.
void* LiveWrite(REPLAY_STREAM* stream, uint32_t kind, const void* data, uint32_t length)
{
    if (stream == nullptr) return nullptr;
    if (kind != REPLAY_KIND_STATIC && !g_rec.inProgress) return nullptr;
    return ReplayBuffer_Write(g_rec.live, stream->id, kind, data, length);
}

// Comparing with the allocation's start works because Replay_BuildBlock skips no bytes when the
// memory is already aligned to 4.
bool IsLive(const REPLAY_BLOCK* block) { return block != nullptr && reinterpret_cast<const uint8_t*>(block) == g_rec.memory; }

}  // namespace

// The game fills this record in place. A slot left null is skipped wherever it would be called.
REPLAY_GAME_SLOTS* Replay_GetGameSlots() { return &g_game; }

// ---- Game lifetime ----

void Replay_ClearRecorder()
{
    // Forgets the memory without freeing it, and drops the stream list too, so streams must be
    // added again before the next set-up.
    g_rec = RECORDER{};
    g_suspendMask = 0;
}

void Replay_SetCutHook(void (*markCut)(int32_t frames)) { g_markCut = markCut; }

// Allocates the live block, hands its buffer out and leaves recording off until
// Replay_EnableRecording. When the size, the heap, the allocation or the block fails, it returns 0
// with no memory held and a requested size of 0. Streams added beforehand are entered in the
// buffer by the reset at the end.
int32_t Replay_InitRecorder(int32_t size, ZQHEAPINTERFACE* heap)
{
    g_rec.heap = heap;
    g_rec.requestedSize = size > 0 ? static_cast<uint32_t>(size) : 0;
    REPLAY_BLOCK* block = nullptr;
    if (size > 0 && heap != nullptr) {
        g_rec.memory = static_cast<uint8_t*>(heap->Alloc(static_cast<uint32_t>(size), 4, 0, u"replay", __LINE__));
        if (g_rec.memory != nullptr) {
            block = Replay_BuildBlock(g_rec.memory, static_cast<uint32_t>(size));
            if (block == nullptr) {
                heap->Free(g_rec.memory, u"replay", __LINE__);
                g_rec.memory = nullptr;
            }
        }
    }
    if (block == nullptr) {
        g_rec.requestedSize = 0;
        return 0;
    }
    g_rec.active = block;
    g_rec.liveMemory = reinterpret_cast<uint8_t*>(block->buffer);
    g_rec.liveSize = block->bufferSize;
    g_rec.live = block->buffer;
    HandBufferOut(g_rec.live);
    Replay_ResetRecorder();
    return 1;
}

void Replay_ShutdownRecorder()
{
    // The buffer is withdrawn from its users before the memory it lies in is freed.
    HandBufferOut(nullptr);
    if (g_rec.memory != nullptr && g_rec.heap != nullptr) g_rec.heap->Free(g_rec.memory, u"replay", __LINE__);
    Replay_ClearRecorder();
}

void Replay_ResetRecorder()
{
    Highlight_ClearPending();
    g_rec.enabled = 0;
    g_rec.inProgress = 0;
    // This is the buffer of the active block, which is null while the live buffer is detached;
    // then only the flags and pending work are cleared.
    REPLAY_BUFFER* b = g_rec.active != nullptr ? g_rec.active->buffer : nullptr;
    if (b != nullptr) {
        ReplayBuffer_Reset(b);
        for (int32_t i = 0; i < g_rec.streamCount; ++i) ReplayBuffer_AddRequiredStream(b, g_rec.streams[i]);
    }
    ClipStore_CancelLoad();
}

// Duplicates, null and streams beyond the table's size are ignored without a result. A stream
// added here becomes a required one of the buffer only at the next Replay_ResetRecorder.
void Replay_AddRecordedStream(REPLAY_STREAM* stream)
{
    if (stream == nullptr || g_rec.streamCount >= static_cast<int32_t>(REPLAY_MAX_RECORDED_STREAMS)) return;
    for (int32_t i = 0; i < g_rec.streamCount; ++i)
        if (g_rec.streams[i] == stream) return;
    g_rec.streams[g_rec.streamCount++] = stream;
}

// ---- Switches ----

void Replay_EnableRecording()
{
    // A detached buffer keeps recording off. Otherwise the flag takes effect at the next
    // Replay_BeginFrame, so records of a frame already under way are not written without their
    // beginning.
    if (g_rec.active != nullptr && g_rec.active->buffer != nullptr) g_rec.enabled = 1;
    ClipStore_CancelLoad();
}

void Replay_DisableRecording()
{
    // The open frame would lack the rest of its records, so it is thrown away and the recording
    // ends at the last completed frame.
    ReplayBuffer_DiscardOpenFrame(g_rec.live);
    g_rec.enabled = 0;
    g_rec.inProgress = 0;
}

int32_t Replay_IsRecordingEnabled() { return g_rec.enabled; }
int32_t Replay_IsRecordingInProgress() { return g_rec.inProgress; }
uint32_t Replay_GetSuspendMask() { return g_suspendMask; }
void Replay_ClearSuspendReasons() { g_suspendMask = 0; }

// Recording stops for any reason, but only 0 to 31 are remembered. Suspending for 2 and then 5
// gives mask 0x24; resuming 2 leaves 0x20 and recording stays off, and resuming 5 switches it on.
// Reasons are not counted, so one resume undoes two suspends for the same reason.
void Replay_SuspendRecording(int32_t reason)
{
    if (reason >= 0 && reason < 32) g_suspendMask |= 1u << reason;
    Replay_DisableRecording();
    if (g_markCut != nullptr) g_markCut(1);
}

void Replay_ResumeRecording(int32_t reason)
{
    // The range test also keeps the shift below 32, beyond which it would be undefined.
    if (reason >= 0 && reason < 32) g_suspendMask &= ~(1u << reason);
    if (g_suspendMask == 0) Replay_EnableRecording();
}

// ---- Per frame ----

int32_t Replay_BeginFrame(uint32_t tag, float step)
{
    // A frame's start is the one place where recording goes from enabled to in progress.
    if (g_rec.enabled) g_rec.inProgress = 1;
    if (!g_rec.inProgress) return 0;
    ReplayBuffer_BeginFrame(g_rec.live, tag, step);
    return g_rec.inProgress;
}

// The in-progress flag stays set between frames; it falls only when recording is disabled, reset
// or detached.
int32_t Replay_EndFrame()
{
    if (g_rec.inProgress) ReplayBuffer_EndFrame(g_rec.live);
    return g_rec.inProgress;
}

// ---- Writers ----

void* Replay_WriteStatic(REPLAY_STREAM* s, const void* data, uint32_t length) { return LiveWrite(s, REPLAY_KIND_STATIC, data, length); }
// The reserving writers pass no data: the caller fills the returned payload in place, after
// checking it for null.
void* Replay_ReserveStatic(REPLAY_STREAM* s, uint32_t length) { return LiveWrite(s, REPLAY_KIND_STATIC, nullptr, length); }
// This writes an event, while Replay_ReserveRecord below reserves a state, although both are named
// for a record.
void* Replay_WriteRecord(REPLAY_STREAM* s, const void* data, uint32_t length) { return LiveWrite(s, REPLAY_KIND_EVENT, data, length); }
void* Replay_ReserveEvent(REPLAY_STREAM* s, uint32_t length) { return LiveWrite(s, REPLAY_KIND_EVENT, nullptr, length); }
void* Replay_WriteSample(REPLAY_STREAM* s, const void* data, uint32_t length) { return LiveWrite(s, REPLAY_KIND_SAMPLE, data, length); }
void* Replay_ReserveSample(REPLAY_STREAM* s, uint32_t length) { return LiveWrite(s, REPLAY_KIND_SAMPLE, nullptr, length); }
void* Replay_WriteState(REPLAY_STREAM* s, const void* data, uint32_t length) { return LiveWrite(s, REPLAY_KIND_STATE, data, length); }
void* Replay_ReserveRecord(REPLAY_STREAM* s, uint32_t length) { return LiveWrite(s, REPLAY_KIND_STATE, nullptr, length); }
void* Replay_WriteMarker(REPLAY_STREAM* s) { return LiveWrite(s, REPLAY_KIND_MARKER, nullptr, 0); }

// ---- Block access ----

REPLAY_BUFFER* Replay_GetBuffer(int32_t slot)
{
    // Slot 0 is the only one, and it follows the active block: the saved block's buffer while one
    // is installed, and null while the live buffer is detached.
    return slot == 0 && g_rec.active != nullptr ? g_rec.active->buffer : nullptr;
}

REPLAY_BLOCK* Replay_GetBlock(int32_t slot) { return Replay_GetBuffer(slot) != nullptr ? g_rec.active : nullptr; }

uint32_t Replay_GetBlockSize(int32_t slot) { return Replay_GetBuffer(slot) != nullptr ? g_rec.active->totalSize : 0; }

// Describes the live buffer's memory, even while it is detached or a saved block is active.
uint32_t Replay_GetLiveBufferSize() { return g_rec.liveMemory != nullptr ? g_rec.liveSize : 0; }
uint32_t Replay_GetMemorySize() { return g_rec.requestedSize; }
uint32_t Replay_BlockGetSize(const REPLAY_BLOCK* b) { return b->totalSize; }
uint32_t Replay_BlockGetSettingsSize(const REPLAY_BLOCK* b) { return b->settingsSize; }
void* Replay_BlockGetSettings(const REPLAY_BLOCK* b) { return b->settings; }
uint32_t Replay_BlockGetTeamsSize(const REPLAY_BLOCK* b) { return b->teamsSize; }
void* Replay_BlockGetTeams(const REPLAY_BLOCK* b) { return b->teams; }
uint32_t Replay_BlockGetBufferSize(const REPLAY_BLOCK* b) { return b->bufferSize; }
REPLAY_BUFFER* Replay_BlockGetBuffer(const REPLAY_BLOCK* b) { return b->buffer; }
uint32_t Replay_GetBlockHeaderSize() { return REPLAY_BLOCK_HEADER_SIZE; }

void Replay_SetBlockBuffer(REPLAY_BLOCK* block, REPLAY_BUFFER* buffer)
{
    if (block == nullptr) return;
    // The area pointers are cleared because the new buffer need not lie in the block's own area;
    // they then pack to 0. The buffer size is left as it was.
    block->buffer = buffer;
    block->bufferArea = nullptr;
    block->bufferArea2 = nullptr;
}

// ---- Building and storage ----

REPLAY_BLOCK* Replay_BuildBlock(void* memory, uint32_t size)
{
    if (memory == nullptr) return nullptr;
    // Bytes to the next multiple of 4: an address ending in 2 skips 2, and an aligned one skips (4
    // - 0) & 3, which is 0.
    const uint32_t skip = static_cast<uint32_t>((4u - (reinterpret_cast<uintptr_t>(memory) & 3u)) & 3u);
    if (size < skip) return nullptr;
    auto* start = static_cast<uint8_t*>(memory) + skip;
    size -= skip;
    size &= ~3u;
    TEAM_RECORD* home = GameQuery_GetHomeTeam();
    TEAM_RECORD* away = GameQuery_GetAwayTeam();
    ARENA_RECORD* arena = GameSettings_GetArena();
    const uint32_t settingsSize = SettingsSize();
    const uint32_t teamsSize = Round4(Roster_GetTeamPairImageSize(home, away, arena));
    // Computed in 64 bits so that memory too small for the parts gives a negative number, which
    // the next test refuses, and not a huge unsigned one.
    const int64_t bufferSize = static_cast<int64_t>(size) - teamsSize - settingsSize - REPLAY_BLOCK_HEADER_SIZE;
    if (bufferSize < static_cast<int64_t>(REPLAY_MIN_BUFFER)) return nullptr;
    // Every byte of the block is stored, so none may carry what the memory held before.
    std::memset(start, 0, size);
    auto* b = reinterpret_cast<REPLAY_BLOCK*>(start);
    b->totalSize = size;
    b->settingsSize = settingsSize;
    b->settings = start + REPLAY_BLOCK_HEADER_SIZE;
    b->teamsSize = teamsSize;
    // The parts follow each other without gaps: header, settings, roster image, buffer.
    // Replay_CheckBlock demands this same order, and that both area pointers and the buffer
    // pointer name the same place.
    b->bufferArea = b->settings + settingsSize + teamsSize;
    b->bufferArea2 = b->bufferArea;
    b->bufferSize = static_cast<uint32_t>(bufferSize);
    GameSettings_Save(b->settings);
    b->teams = teamsSize > 0 ? Roster_BuildTeamPairImage(b->settings + settingsSize, home, away, arena) : nullptr;
    b->buffer = ReplayBuffer_Init(b->bufferArea, b->bufferSize);
    return b->buffer != nullptr ? b : nullptr;
}

// Turns a block from memory form to stored form. The settings, image and buffer are handled while
// the block's fields are still addresses, and the fields are packed last. A nonzero rosterFlag
// deactivates the image, which is then no longer in use by the game; 0 only packs it.
void Replay_PackBlock(REPLAY_BLOCK* block, int32_t rosterFlag, int32_t saveSettings)
{
    if (block == nullptr) return;
    if (saveSettings && block->settings != nullptr) GameSettings_Save(block->settings);
    if (block->teams != nullptr) {
        if (rosterFlag)
            Roster_DeactivateImage(block->teams, rosterFlag);
        else
            Roster_PackImage(block->teams);
    }
    ReplayBuffer_Pack(block->buffer);
    ForEachBlockField(block, [](auto** field) { PackField(field); });
}

// Runs in the reverse order of Replay_PackBlock: the fields become addresses first, because the
// image and the buffer are reached through them.
void Replay_UnpackBlock(REPLAY_BLOCK* block, int32_t rosterFlag)
{
    if (block == nullptr) return;
    ForEachBlockField(block, [](auto** field) { UnpackField(field); });
    // An image that fails its check stays as it is: its teams are never put in force.
    if (block->teams != nullptr) {
        if (rosterFlag)
            Roster_ActivateImage(block->teams, block->teamsSize, rosterFlag);
        else
            Roster_UnpackImage(block->teams, block->teamsSize);
    }
    ReplayBuffer_Unpack(block->buffer);
    block->check = 0;
    // A format of 0 marks the memory form, which PlayableInMemory asks of a lent block.
    block->format = 0;
}

// Checks a stored block without changing it and stops at the first fault. The order matters: check
// value and sizes come before the offsets, and the offsets before the image and buffer are read
// through them.
int32_t Replay_CheckBlock(const void* data, uint32_t size, const char** error)
{
    auto fail = [&](const char* why) {
        if (error != nullptr) *error = why;
        return 0;
    };
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr || size < static_cast<uint32_t>(REPLAY_BLOCK_HEADER_SIZE) + static_cast<uint32_t>(REPLAY_MIN_BUFFER) || (reinterpret_cast<uintptr_t>(bytes) & 3u))
        return fail("the saved replay is too small");
    uint32_t w[13];
    std::memcpy(w, bytes, sizeof w);
    if (w[1] != REPLAY_BLOCK_FORMAT) return fail("the saved replay's format word is not 1");
    // The check value is the first word and covers the bytes after it, the format word included.
    if (w[0] != Crc32_OfBytes(bytes + 4, size - 4)) return fail("the saved replay's check value does not match");
    if (w[2] != size) return fail("the saved replay's size does not match the file");
    const uint32_t settingsSize = w[3], teamsSize = w[5], bufferSize = w[11];
    if (settingsSize != SettingsSize()) return fail("the saved replay's settings are of another size");
    // The sum is taken in 64 bits, so huge part sizes cannot wrap round to the right total.
    if ((teamsSize & 3u) != 0 || teamsSize > size ||
        static_cast<uint64_t>(REPLAY_BLOCK_HEADER_SIZE) + settingsSize + teamsSize + bufferSize != size)
        return fail("the saved replay's parts do not add up to its size");
    const uint32_t teamsAt = REPLAY_BLOCK_HEADER_SIZE + settingsSize, bufferAt = teamsAt + teamsSize;
    // Tests a stored offset against the one place it may lead to, in the form ToStored writes: a
    // field at 16 whose target is at 60 must hold 45.
    auto resolves = [&](uint32_t field, uint32_t target) { return w[field / 4] == target - field + 1u; };
    if (!resolves(16, REPLAY_BLOCK_HEADER_SIZE)) return fail("the saved replay's settings offset is wrong");
    // A block without a roster image must store a null pointer for it, just as Replay_BuildBlock
    // leaves one.
    if (teamsSize > 0 ? !resolves(24, teamsAt) : w[6] != 0) return fail("the saved replay's teams offset is wrong");
    if (!resolves(32, bufferAt) || !resolves(40, bufferAt) || !resolves(48, bufferAt) || w[7] != 0 || w[9] != 0)
        return fail("the saved replay's buffer offset is wrong");
    if (teamsSize > 0 && !Roster_CheckTeamPairImage(bytes + teamsAt, teamsSize))
        return fail("the saved replay's roster image is damaged");
    const char* why = nullptr;
    if (!ReplayBuffer_CheckStored(reinterpret_cast<const REPLAY_BUFFER*>(bytes + bufferAt), bufferSize, &why))
        return fail(why);
    return 1;
}

// ---- Live buffer and installed blocks ----

uint8_t* Replay_DetachLiveBuffer()
{
    // Only a live buffer that is in place can be detached. With a saved block active, or when
    // called a second time, this returns null and changes nothing.
    if (g_rec.active == nullptr || g_rec.liveMemory == nullptr ||
        reinterpret_cast<uint8_t*>(g_rec.active->buffer) != g_rec.liveMemory)
        return nullptr;
    ReplayBuffer_DiscardOpenFrame(g_rec.live);
    g_rec.enabled = 0;
    g_rec.inProgress = 0;
    HandBufferOut(nullptr);
    g_rec.active->buffer = nullptr;
    g_rec.live = nullptr;
    return g_rec.liveMemory;
}

// Builds an empty buffer in the kept memory, so what was recorded before the detach is gone.
// Recording stays off afterwards. If the active block already has a buffer, nothing is done and
// the result is 1.
int32_t Replay_AttachLiveBuffer()
{
    if (g_rec.active == nullptr) return 0;
    if (g_rec.active->buffer != nullptr) return 1;
    REPLAY_BUFFER* b = ReplayBuffer_Init(g_rec.liveMemory, g_rec.liveSize);
    if (b == nullptr) return 0;
    g_rec.active->buffer = b;
    g_rec.live = b;
    Replay_ResetRecorder();
    HandBufferOut(b);
    return 1;
}

namespace {

// A lent block is the caller's, in the form it keeps it in: its buffer is played as it is and
// nothing of it is converted or written on the way back.
int32_t InstallBlock(REPLAY_BLOCK* block, int32_t slot, bool lent)
{
    if (block == nullptr || slot != 0) return 0;
    // A taken block's fields are addresses again (Replay_ApplyBlockSettings); its buffer is not.
    if (!lent) ReplayBuffer_Unpack(block->buffer);
    // This must come before active changes, because Replay_DetachLiveBuffer recognises the live
    // buffer through the active block.
    Replay_DetachLiveBuffer();
    g_rec.active = block;
    HandBufferOut(block->buffer);
    return 1;
}

int32_t UninstallBlock(REPLAY_BLOCK* block, bool lent)
{
    // Refusing a block that is not active, or the live one, makes a second uninstall harmless: it
    // returns 0 without packing anything again.
    if (block == nullptr || block != g_rec.active || IsLive(block)) return 0;
    HandBufferOut(nullptr);
    // The live block lies at the start of the recorder's memory, and its buffer has been null
    // since the install, so the attach builds a new one.
    g_rec.active = reinterpret_cast<REPLAY_BLOCK*>(g_rec.memory);
    if (g_rec.active != nullptr) Replay_AttachLiveBuffer();
    // A taken block returns to stored form with the settings now in force, so this has to happen
    // before the user's settings are restored. The fields are packed last, as the steps before use
    // them as addresses.
    if (!lent && block->settings != nullptr) GameSettings_Save(block->settings);
    if (!lent && block->teams != nullptr) Roster_DeactivateImage(block->teams, 1);
    if (!lent) {
        ReplayBuffer_Pack(block->buffer);
        ForEachBlockField(block, [](auto** field) { PackField(field); });
    }
    return 1;
}

// The settings of a block whose fields are addresses, with the teams and arena of `image` (the
// block's roster image, or a copy of it) of `size` bytes.
void ApplyPlayableSettings(REPLAY_BLOCK* block, void* image, uint32_t size)
{
    // Only a sound image gives the replay its teams; a damaged one leaves the user's in force.
    const bool teams = image != nullptr && size > 0 && Roster_ActivateImage(image, size, 1);
    if (teams) {
        // The copies at +52 and 572 bytes after it; a game of one team plays it on both sides.
        TEAM_RECORD* home = Roster_GetTeamPairImageTeam(image, 0);
        TEAM_RECORD* away = Roster_GetTeamPairImageTeam(image, 1);
        GameSettings_SetHomeTeam(home);
        GameSettings_SetAwayTeam(away != nullptr ? away : home);
    }
    GameSettings_Load(block->settings, GAMESETTINGS_SIZE);
    // The arena is set after the load, so the image's arena stands whatever the loaded settings
    // chose.
    if (teams && Roster_GetTeamPairImageArena(image) != nullptr) GameSettings_SetArena(Roster_GetTeamPairImageArena(image));
    // The replay starts with side 0 in the 14 controller slots, overriding the sides the loaded
    // settings gave them.
    for (int32_t slot = 0; slot < 14; ++slot) GameSettings_SetControllerSide(slot, 0);
}

// A lent block must be playable as it stands: in memory form, with its settings of this build's
// size and a buffer to play.
bool PlayableInMemory(const REPLAY_BLOCK* block)
{
    // Size and pointer of the roster image must agree: both absent, or both present with an image
    // that passes its check.
    return block->format == 0 && block->settings != nullptr && block->settingsSize == SettingsSize() &&
           (block->teamsSize == 0) == (block->teams == nullptr) && block->buffer != nullptr &&
           (block->teams == nullptr || Roster_IsTeamPairImageSound(block->teams, block->teamsSize));
}

}  // namespace

// For a taken block, Replay_ApplyBlockSettings has to run first: it turns the fields into
// addresses, and the buffer is unpacked here through one of them.
int32_t Replay_InstallBlock(REPLAY_BLOCK* block, int32_t slot) { return InstallBlock(block, slot, false); }
int32_t Replay_UninstallBlock(REPLAY_BLOCK* block) { return UninstallBlock(block, false); }

// Expects packed fields and must run once on them; a second call would add offsets to real
// addresses. The buffer stays packed until the install.
void Replay_ApplyBlockSettings(REPLAY_BLOCK* block)
{
    if (block == nullptr) return;
    ForEachBlockField(block, [](auto** field) { UnpackField(field); });
    ApplyPlayableSettings(block, block->teams, block->teamsSize);
}

// ---- Saved replays ----

namespace {

MENU_CONTROLLER* g_savedController = nullptr;

void FreeSaved(void* p)
{
    // Needs the heap kept in g_saved, so the frees must come before Replay_ClearSavedReplay.
    if (p != nullptr && g_saved.heap != nullptr) g_saved.heap->Free(p, u"replay", __LINE__);
}

int32_t StartReplayGame()
{
    // While the loading screen is busy, its result is passed on and nothing has been touched yet.
    if (const int32_t busy = g_game.loadingScreenFinished != nullptr ? g_game.loadingScreenFinished() : 0) return busy;
    if (g_saved.block == nullptr) return 0;
    FrontEnd_Unload();
    if (g_game.unloadDeskResources != nullptr) g_game.unloadDeskResources();
    FrontEnd_UnloadSync();
    Loading_WaitIdle(Loading_GetManager());
    const uint32_t settingsBytes = static_cast<uint32_t>(GameSettings_GetSaveSize());
    g_saved.settingsBackup =
        g_saved.heap != nullptr ? static_cast<uint8_t*>(g_saved.heap->Alloc(settingsBytes, 4, 0, u"replay", __LINE__)) : nullptr;
    // The backup is taken before the replay's settings are loaded over the user's. If the
    // allocation failed, Replay_RestoreUserSettings still gives back the teams and the arena.
    if (g_saved.settingsBackup != nullptr) GameSettings_Save(g_saved.settingsBackup);
    if (g_saved.lent) {
        // The lender keeps its image as it is: the replay's teams are a usable copy of it, which
        // lives as long as the replay plays.
        const REPLAY_BLOCK* b = g_saved.block;
        if (b->teams != nullptr && b->teamsSize > 0 && g_saved.heap != nullptr) {
            g_saved.teams = static_cast<uint8_t*>(g_saved.heap->Alloc(b->teamsSize, 4, 0, u"replay", __LINE__));
            if (g_saved.teams != nullptr) std::memcpy(g_saved.teams, b->teams, b->teamsSize);
        }
        // Without a copy of the image, the replay's settings are applied but the user's teams stay
        // in force.
        ApplyPlayableSettings(g_saved.block, g_saved.teams, g_saved.teams != nullptr ? b->teamsSize : 0);
    } else
        Replay_ApplyBlockSettings(g_saved.block);
    g_saved.playing = 1;  // the game reads it as its saved-replay mode
    // The loading screen takes the menu and loads the replay's own game (its teams' players, its
    // arena and court) before the game starts on it.
    g_saved.starting = 1;
    if (g_game.loadingScreenTakeMenu != nullptr) g_game.loadingScreenTakeMenu(g_savedController);
    if (g_game.stopLoadingScreen != nullptr) g_game.stopLoadingScreen();
    TitlePage_Unload();
    Director_SetEnabled(0);
    if (g_game.startGame != nullptr) g_game.startGame();
    g_saved.starting = 0;
    // Recording is switched off after the game's start and before the saved block becomes the
    // active one.
    ReplayBuffer_DiscardOpenFrame(g_rec.live);
    g_rec.enabled = 0;
    g_rec.inProgress = 0;
    Audio_PauseAll();
    // A saved replay is not saved again: its viewer leads to no save screen.
    if (g_game.setInstantReplayOwner != nullptr) g_game.setInstantReplayOwner(nullptr);
    InstallBlock(g_saved.block, g_saved.slot, g_saved.lent != 0);
    return 1;
}

// The replay's game unloaded and the user's own settings and front end back; a taken block goes
// to its heap, a lent one stays with its owner as it was.
void StopReplayGame()
{
    Audio_ResumeAll();
    MenuMusic_SetContext(0);
    // The uninstall comes first, because it saves the settings in force into a taken block, and
    // these must still be the replay's.
    UninstallBlock(g_saved.block, g_saved.lent != 0);
    if (g_game.unloadGame != nullptr) g_game.unloadGame();
    Replay_RestoreUserSettings();
    if (g_game.resetGameModules != nullptr) g_game.resetGameModules();
    // The backup and the roster copy are freed only after the restore, which reads the backup and
    // points the game at the user's teams again.
    FreeSaved(g_saved.settingsBackup);
    FreeSaved(g_saved.teams);
    if (!g_saved.lent) FreeSaved(g_saved.block);
    TitlePage_Load();
    if (g_game.startLoadingScreen != nullptr) g_game.startLoadingScreen();
    Popup_WaitForLoads(g_savedController);
    FrontEnd_LoadSync();
    if (g_game.reloadDeskResources != nullptr) g_game.reloadDeskResources();
    Loading_WaitIdle(Loading_GetManager());
    FrontEnd_Load();
    MenuMusic_SetContext(2);
}

// Drops the result, so that the menu action gets a plain function like the others.
void OnToggle() { Replay_ToggleSavedReplay(); }

// The back-out menu unwound with its replay still playing (the stack sent to a new root): the
// replay stops there, before the screens under it end and take what they lent.
void OnExit()
{
    // After an ordinary stop, playing is already 0 when the menu is popped, so the replay isn't
    // stopped twice.
    if (!g_saved.playing || g_saved.starting) return;
    StopReplayGame();
    Replay_ClearSavedReplay();
}

const MENU_ACTION kClearStop[] = {MenuAction_CallPlain(Replay_ClearStopRequest), MenuAction_End()};
const MENU_ACTION kToggle[] = {MenuAction_CallPlain(OnToggle), MenuAction_End()};
const MENU_ACTION kRequestStop[] = {MenuAction_CallPlain(Replay_RequestSavedReplayStop), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_CallPlain(OnExit), MenuAction_End()};
// Entering clears the stop request, so the first activation starts the replay; leaving sets it, so
// an activation after that stops the replay.
const MENU_EVENT_PAIR kBackOutEvents[] = {{MENU_EVENT_ENTER, kClearStop},
                                          {MENU_EVENT_ACTIVATE, kToggle},
                                          {MENU_EVENT_LEAVE, kRequestStop},
                                          {MENU_EVENT_EXIT, kExit},
                                          {0, nullptr}};

}  // namespace

const MENU_DEFINITION Replay_PlaySavedReplayBackOutMenu = {
    nullptr, u"Replay_PlaySavedReplayBackOutMenu", kBackOutEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0,
};

// Checks the block, notes the user's teams and arena, and pushes the menus; the replay's game
// starts later, when the back-out menu is activated. A taken block must be in stored form and
// REPLAY_MEMORY_SIZE bytes long, and a lent one in memory form. On 0 the block stays with the
// caller; on 1 a taken block is freed to heap when the replay stops.
int32_t Replay_StartSavedReplay(MENU_CONTROLLER* controller, void* block, ZQHEAPINTERFACE* heap,
                                const MENU_DEFINITION* nextMenu, int32_t slot, REPLAY_SAVED_OWNERSHIP ownership)
{
    const char* why = nullptr;
    if (block == nullptr) return 0;
    const bool lent = ownership == REPLAY_SAVED_LENT;
    if (lent ? !PlayableInMemory(static_cast<const REPLAY_BLOCK*>(block)) : !Replay_CheckBlock(block, REPLAY_MEMORY_SIZE, &why)) {
        Os_DebugOutput("saved replay not played: ");
        Os_DebugOutput(why != nullptr ? why : "the lent replay is not in playable form");
        Os_DebugOutput("\n");
        return 0;
    }
    g_saved.block = static_cast<REPLAY_BLOCK*>(block);
    g_saved.heap = heap;
    g_saved.home = GameSettings_GetHomeTeam();
    g_saved.away = GameSettings_GetAwayTeam();
    g_saved.arena = GameSettings_GetArena();
    g_saved.slot = slot;
    g_saved.lent = lent ? 1 : 0;
    g_savedController = controller;
    // g_saved is filled before the push, since the menu's events read it. The back-out menu lies
    // under nextMenu, so backing out of that one leads to it.
    Menu_Push(controller, &Replay_PlaySavedReplayBackOutMenu);
    if (nextMenu != nullptr) Menu_Push(controller, nextMenu);
    return 1;
}

int32_t Replay_ToggleSavedReplay()
{
    // The loading screen's own screen, pushed over the back-out menu and popped again, activates
    // it once more: the start under way goes on.
    if (g_saved.starting) return 0;
    Content_SaveSettings();
    if (!g_saved.stopRequested) return StartReplayGame();
    StopReplayGame();
    // The controller is copied because the clear resets it, and the pop comes after the clear so
    // that OnExit finds no replay playing.
    MENU_CONTROLLER* controller = g_savedController;
    Replay_ClearSavedReplay();
    if (controller != nullptr) Menu_Pop(controller);
    return 1;
}

void Replay_RestoreUserSettings()
{
    // The user's own settings come back whole: the teams and arena he had chosen included, not
    // teams picked by id over what was just restored.
    if (g_saved.settingsBackup != nullptr) GameSettings_Load(g_saved.settingsBackup, GAMESETTINGS_SIZE);
    // The teams and arena are set after the load, so the pointers noted at the start win over what
    // it chose.
    GameSettings_SetHomeTeam(g_saved.home);
    GameSettings_SetAwayTeam(g_saved.away);
    GameSettings_SetArena(g_saved.arena);
}

void Replay_RequestSavedReplayStop()
{
    if (g_saved.starting) return;
    // Leaving the menu for the loading screen is not a wish to stop, so the request stays 0 while
    // that screen is up.
    g_saved.stopRequested = g_game.loadingScreenStarted != nullptr && g_game.loadingScreenStarted() ? 0 : 1;
    Content_SaveSettings();
}

void Replay_ClearStopRequest() { g_saved.stopRequested = 0; }
int32_t Replay_IsSavedReplayPlaying() { return g_saved.playing; }
REPLAY_BLOCK* Replay_GetSavedBlock() { return g_saved.block; }

// Frees nothing: the memory has to be given back first, as the heap and the pointers are lost
// here.
void Replay_ClearSavedReplay()
{
    g_saved = SAVED_REPLAY{};
    g_savedController = nullptr;
}

