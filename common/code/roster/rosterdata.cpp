/*
 * Keeps one league roster image in a fixed heap buffer and swaps its contents when a resource, a
 * compressed block or a snapshot delivers a new one. Each of these paths goes through
 * CheckAndCopy, which fills the buffer, and then through Roster_Attach, which turns stored
 * references into addresses and rebuilds what other modules derive from them. Detaching reverses
 * the conversion, so the bytes can be copied to another address; saving and the backup depend on
 * that. The table accessors at the end read the current image and treat a missing one as empty
 * tables. State is shared through g_roster, so Roster_Init must run before any load.
 */
#include "common/code/roster/rosterdata.h"

#include "common/code/menus/popup.h"

#include <cstdio>

#include "common/code/roster/roster_local.h"
#include "common/code/roster/rostercheck.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/teamrec.h"
#include "common/code/arena/streetgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/loading.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/shell/gameloop.h"
#include "common/code/roster/ratingslots.h"
#include "core/debugout.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/memops.h"
#include "file/compress.h"
#include "zqresource/context.h"

namespace {

// Bytes per record, indexed by ROSTER_TABLE. Player 3 of table 2 starts 3 * 500 = 1500 bytes past
// the table's first record. A record type that changes size needs its entry changed too, and no
// entry may be 0, because RosterTable_IndexOf divides by it.
const uint32_t kTableStride[ROSTER_TABLE_COUNT] = {
    16, 4, 500, 500, 4004, 60, 572, 20, 24, 24, 24, 24, 68, 16, 36, 8, 8, 20, 88, 52, 23, 23, 23, 23, 23,
};
static_assert(sizeof(kTableStride) / sizeof(kTableStride[0]) == ROSTER_TABLE_COUNT);

// The attach hooks in the order a full attach runs them, and the detach hooks.
const ROSTER_HOOK kAttachHooks[ROSTER_ATTACH_SLOT_COUNT] = {
    RosterRating_OnRosterLoaded,  // rating normalisation, player tables, league rating tables
    RosterRating_LeagueOnRosterLoaded,  // team rating ranges, line-up groups
    SeasonStats_OnRosterLoaded,    // free list of the season statistics table
    RosterAssignment_Attach,       // player lists of the assigned teams
};
static_assert(sizeof(kAttachHooks) / sizeof(kAttachHooks[0]) == ROSTER_ATTACH_SLOT_COUNT);
const ROSTER_HOOK kDetachHooks[ROSTER_DETACH_SLOT_COUNT] = {
    RosterAssignment_Detach,
};
static_assert(sizeof(kDetachHooks) / sizeof(kDetachHooks[0]) == ROSTER_DETACH_SLOT_COUNT);

// The numbers 10 and 11 are the results Roster_ShowDataWarning tests for, so they must change
// together with it.
const POPUP_OPTION kWarningOptions[] = {
    {TEXT_HANDLE{0xD7932683u}, 10},  // no further warnings
    {TEXT_HANDLE{0xE7646A97u}, 11},  // stop this pass
    {TEXT_HANDLE{0x27BC3ED5u}, 0},
    {TEXT_HANDLE{}, 0},
};
// Shared by the reload message and the data warnings.
POPUP_DIALOG g_rosterPopup;
const uint32_t kReloadMessage = 0xAD6B42ABu;

// The module's whole state. The buffer stays at one address from Roster_Init to Roster_Shutdown
// while images come and go inside it.
struct ROSTER_STATE {
    uint8_t* buffer;
    // Bytes in buffer, and also in backup when there is one; 0 when the buffer could not be
    // allocated.
    uint32_t capacity;
    // Null until a first image passes the check, afterwards the start of buffer.
    ROSTER_IMAGE* current;
    // Set by each load path after CheckAndCopy. It bounds Roster_IsInImage and decides how many
    // bytes a snapshot stores.
    uint32_t currentSize;
    // A second, relocated copy of the image, or null when no backup is held.
    uint8_t* backup;
    // 1 while data warnings may be shown; the user's choice in the popup can clear it until the
    // next ResetState.
    int32_t dataWarning;
    char lastError[160];
    int32_t copied;  // the current image came from outside and has not been attached yet
};

ROSTER_STATE g_roster = {nullptr, 0, nullptr, 0, nullptr, 1, {}, 0};
ROSTERDATA_RESOURCE_HANDLER g_handler;

// Frees nothing: a caller that owns blocks must release them first, as Roster_Shutdown does, or
// their addresses are lost. The street teams are unbound because they lie in the image that is
// being forgotten.
void ResetState()
{
    StreetGame_UnbindTeams();
    g_roster.buffer = nullptr;
    g_roster.capacity = 0;
    g_roster.current = nullptr;
    g_roster.currentSize = 0;
    g_roster.copied = 0;
    g_roster.backup = nullptr;
    g_roster.dataWarning = 1;
    g_roster.lastError[0] = 0;
}

// Null both when the game heap does not exist and when it cannot supply the block, so callers need
// one test for either case.
void* HeapAlloc(uint32_t size)
{
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    return heap != nullptr ? heap->Alloc(size, 4, 0, nullptr, 0) : nullptr;
}

void HeapFree(void* block)
{
    if (block == nullptr) return;
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    if (heap != nullptr) heap->Free(block, nullptr, 0);
}

// Returns 0 so that a load path can record the reason and fail in one statement. A text longer
// than lastError is cut off but stays terminated.
int32_t Refuse(const char* source, const char* reason, uint32_t offset)
{
    std::snprintf(g_roster.lastError, sizeof(g_roster.lastError), "roster: %s refused: %s (offset %u)", source, reason,
                  offset);
    DebugOutput_Print(g_roster.lastError, DEBUG_CATEGORY_DEBUG);
    DebugOutput_Print("\n", DEBUG_CATEGORY_DEBUG);
    return 0;
}

// Checks a stored image; on success copies it over the roster buffer (the rest of the buffer
// zeroed) and makes the buffer current. Nothing changes when the check fails.
int32_t CheckAndCopy(const char* source, const void* image, uint32_t size)
{
    if (g_roster.buffer == nullptr) return Refuse(source, "no roster buffer", 0);
    // Runs on the source where it lies, so a refused image leaves the buffer, and the attached
    // roster in it, untouched.
    ROSTER_CHECK check = Roster_CheckImage(image, size);
    if (check.code != ROSTER_CHECK_OK) return Refuse(source, RosterCheck_GetText(check.code), check.offset);
    Mem_Copy(g_roster.buffer, image, size);
    // Clears what a longer previous image left behind. The subtraction relies on the check having
    // refused anything larger than the buffer; otherwise it would wrap to a huge length.
    Mem_Set(g_roster.buffer + size, 0, g_roster.capacity - size);
    // The image is still unrelocated here and currentSize is still the old one: the caller must
    // set the size and then call Roster_Attach before any record is used.
    g_roster.current = reinterpret_cast<ROSTER_IMAGE*>(g_roster.buffer);
    g_roster.lastError[0] = 0;
    // Tells the next Roster_Attach to clear the game record pointers, which has to wait until the
    // tables can be walked.
    g_roster.copied = 1;
    return 1;
}

// A player's game record exists only while a game runs: whatever an image from a file or a
// snapshot holds there points at nothing of this run.
void ClearGameRecords(ROSTER_IMAGE* image)
{
    // Both tables hold PLAYER_RECORD. Their first pointers must already be addresses, so this runs
    // after relocation.
    for (uint32_t k : {uint32_t{ROSTER_TABLE_PLAYERS}, uint32_t{ROSTER_TABLE_SECOND_PLAYERS}}) {
        uint8_t* record = image->tables[k].first;
        for (int32_t i = 0; i < image->tables[k].count; ++i, record += kTableStride[k])
            reinterpret_cast<PLAYER_RECORD*>(record)->gameRecord = nullptr;
    }
}

// The bytes of the record's block of that class from the record's data to the block's end.
uint32_t BlockBytesFrom(RESOURCE_DIRECTORY* directory, RESOURCE_RECORD* record, NAME_HASH blockClass)
{
    uint32_t* offsets = Record_Offsets(record);
    // Neither array is read past the shorter of the two counts.
    uint32_t count = record->blockCount < directory->blockCount ? record->blockCount : directory->blockCount;
    for (uint32_t i = 0; i < count; ++i) {
        RESOURCE_BLOCK_ENTRY* block = &directory->blocks[i];
        if (block->blockClass == blockClass && offsets[i] != RESOURCE_NO_DATA) {
            // A block of 1000 bytes with the record's data at offset 200 gives 800. An offset at
            // or past the end gives 0 instead of wrapping around.
            return offsets[i] < block->size ? block->size - offsets[i] : 0;
        }
    }
    return 0;
}

// Every reference of the table's records, through the per-kind step.
void ConvertRecords(ROSTER_IMAGE* image, uint32_t k, bool relocate)
{
    // The table's first pointer must be a real address in both directions; Roster_RelocateImage
    // and Roster_UnrelocateImage order their steps for this. A count below 1 converts nothing.
    ROSTER_TABLE_DESC& t = image->tables[k];
    uint8_t* record = t.first;
    const uint32_t stride = kTableStride[k];
    for (int32_t i = 0; i < t.count; ++i, record += stride) {
        switch (k) {
        case ROSTER_TABLE_EDITED_NAMES:
            // The whole record is a single reference.
            relocate ? Ref_Relocate(record) : Ref_Unrelocate(record);
            break;
        case ROSTER_TABLE_PLAYERS:
        case ROSTER_TABLE_SECOND_PLAYERS:
            relocate ? Player_Relocate(reinterpret_cast<PLAYER_RECORD*>(record))
                     : Player_Unrelocate(reinterpret_cast<PLAYER_RECORD*>(record));
            break;
        case ROSTER_TABLE_POOL: {
            ROSTER_POOL_BLOCK* pool = reinterpret_cast<ROSTER_POOL_BLOCK*>(record);
            if (relocate) {
                // Converted one by one and packed to the front, so the count is the run of players.
                int32_t used = 0;
                for (uint32_t e = 0; e < ROSTER_POOL_CAPACITY; ++e) {
                    Ref_Relocate(&pool->players[e]);
                    // A stored reference is relative to its own place, so it is converted before
                    // it moves. Since used never exceeds e, the write lands on a slot already
                    // converted: entries A, null, B become A, B, null with a count of 2.
                    PLAYER_RECORD* p = pool->players[e];
                    pool->players[e] = nullptr;
                    if (p != nullptr) pool->players[used++] = p;
                }
                pool->count = used;
            } else {
                // Every entry, not only the first count: nothing leaves as a raw address.
                for (uint32_t e = 0; e < ROSTER_POOL_CAPACITY; ++e) Ref_Unrelocate(&pool->players[e]);
            }
            break;
        }
        case ROSTER_TABLE_ARENAS:
            relocate ? Arena_Relocate(reinterpret_cast<ARENA_RECORD*>(record))
                     : Arena_Unrelocate(reinterpret_cast<ARENA_RECORD*>(record));
            break;
        case ROSTER_TABLE_TEAMS:
            relocate ? Team_Relocate(reinterpret_cast<TEAM_RECORD*>(record))
                     : Team_Unrelocate(reinterpret_cast<TEAM_RECORD*>(record));
            break;
        case ROSTER_TABLE_COLLEGES:
            relocate ? College_Relocate(reinterpret_cast<COLLEGE_RECORD*>(record))
                     : College_Unrelocate(reinterpret_cast<COLLEGE_RECORD*>(record));
            break;
        case ROSTER_TABLE_STAFF:
            relocate ? Staff_Relocate(reinterpret_cast<STAFF_RECORD*>(record))
                     : Staff_Unrelocate(reinterpret_cast<STAFF_RECORD*>(record));
            break;
        case ROSTER_TABLE_GROUPS:
        case ROSTER_TABLE_SEASON_STATS:
            // These records begin with two references of 4 bytes each.
            for (uint32_t w = 0; w < 2; ++w) relocate ? Ref_Relocate(record + 4 * w) : Ref_Unrelocate(record + 4 * w);
            break;
        case ROSTER_TABLE_FIRST_NAMES:
        case ROSTER_TABLE_LAST_NAMES:
            relocate ? NameEntry_Relocate(reinterpret_cast<NAME_ENTRY*>(record))
                     : NameEntry_Unrelocate(reinterpret_cast<NAME_ENTRY*>(record));
            break;
        case ROSTER_TABLE_UNIFORMS:
            relocate ? Uniform_Relocate(reinterpret_cast<UNIFORM_RECORD*>(record))
                     : Uniform_Unrelocate(reinterpret_cast<UNIFORM_RECORD*>(record));
            break;
        case ROSTER_TABLE_ASSIGNMENTS:
            relocate ? Assignment_Relocate(reinterpret_cast<ROSTER_ASSIGNMENT*>(record))
                     : Assignment_Unrelocate(reinterpret_cast<ROSTER_ASSIGNMENT*>(record));
            break;
        default:
            return;  // no references in these records
        }
    }
}

// Keeps the reload's popup up while the default roster loads.
int32_t WaitForLoad(POPUP_DIALOG*, float)
{
    return Loading_IsIdle(&LOADING_MANAGER) ? 0 : 1;
}

// Without a current image every table reads as empty.
ROSTER_TABLE_DESC* Table(uint32_t k)
{
    // One shared object for every missing table. It is reset on each use because callers receive a
    // writable pointer, and a count written through it must not show up later.
    static ROSTER_TABLE_DESC s_empty = {0, nullptr};
    if (g_roster.current == nullptr || k >= ROSTER_TABLE_COUNT) {
        s_empty = {0, nullptr};
        return &s_empty;
    }
    return &g_roster.current->tables[k];
}

}  // namespace

// 0 for a number that is no table. RosterTable_IndexOf never divides by that 0, since such a table
// reads as empty and it returns earlier.
uint32_t Roster_GetTableStride(uint32_t table)
{
    return table < ROSTER_TABLE_COUNT ? kTableStride[table] : 0;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

int32_t ROSTERDATA_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    return RosterHandler_Load(record, directory);
}

void Roster_Init()
{
    ResetState();
    Resource_RegisterHandler(Resource_GetGlobal(), &g_handler);
    g_roster.capacity = ROSTER_BUFFER_SIZE;
    g_roster.buffer = static_cast<uint8_t*>(HeapAlloc(ROSTER_BUFFER_SIZE));
    // Without a buffer the module stays up, but CheckAndCopy refuses every image.
    if (g_roster.buffer == nullptr) g_roster.capacity = 0;
}

void Roster_StartUp() {}

void Roster_Hook()
{
    Roster_StartUp();
}

// The order matters: detaching walks the image and runs hooks, so it comes before the buffer is
// freed, and ResetState comes last because it drops the pointers that the frees need.
int32_t Roster_Shutdown()
{
    if (g_roster.current != nullptr) Roster_Detach(g_roster.current, 1);
    HeapFree(g_roster.buffer);
    HeapFree(g_roster.backup);
    ResourceHandler_Unlink(&g_handler);
    ResetState();
    return 0;
}

ROSTERDATA_RESOURCE_HANDLER* Roster_GetHandler()
{
    return &g_handler;
}

int32_t RosterHandler_Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* block = Resource_FindBlock(directory, record, ROSTER_DATA_BLOCK);
    if (block == nullptr) return Refuse("roster.iff", "no image block", 0);
    // This test comes after the block lookup, so even an accepted record must carry an image
    // block. The current roster is left as it is.
    if (record->name == ROSTER_DATA_ACCEPT) return 1;
    // Never more than the block holds, never more than the buffer takes.
    uint32_t size = BlockBytesFrom(directory, record, ROSTER_DATA_BLOCK);
    if (size > ROSTER_BUFFER_SIZE) size = ROSTER_BUFFER_SIZE;
    if (!CheckAndCopy("roster.iff", block, size)) return 0;
    // The whole buffer counts as the image here, zeroed tail included. An image of 900000 bytes
    // still gives a size of 1126400, and a snapshot taken from it stores all of that. The other
    // load paths keep the image's own size.
    g_roster.currentSize = g_roster.capacity;
    Roster_Attach(g_roster.current, 1);
    return 1;
}

// Goes through the resource system: loading the context brings the roster resource to the
// registered handler, which checks, copies and attaches the image.
void Roster_ReloadDefault()
{
    ZQSTATICCONTEXT context;
    Loading_LoadStaticContext(&LOADING_MANAGER, &context, ROSTER_CONTEXT_NAME, u"roster.iff", nullptr, nullptr, nullptr,
                              nullptr, nullptr, u"common/code/roster/rosterdata", 1101);
    Popup_Show(&g_rosterPopup, TEXT_HANDLE{kReloadMessage}, nullptr, WaitForLoad, nullptr, 0, -1, nullptr, 0, 0);
    // The context lives on this stack: where the popup could not run its frames (no menu system
    // yet) the load must still be over before the unload looks for it and before this returns.
    Loading_WaitIdle(&LOADING_MANAGER);
    // The roster survives the unload because the handler copied the image into the roster buffer.
    Loading_UnloadByName(&LOADING_MANAGER, nullptr, ROSTER_CONTEXT_NAME, nullptr);
    Roster_SelectDefaultTeams();
}

// A plain decode that leaves the current roster alone. A stream that decodes to nothing also gives
// 0, so the result alone cannot tell it from a failure.
uint32_t Roster_Decompress(const void* data, uint32_t size, void* destination, uint32_t capacity)
{
    uint32_t decoded = 0;
    if (Decompress_Buffer(data, size, destination, capacity, &decoded) != DECOMPRESS_OK) return 0;
    return decoded;
}

int32_t Roster_LoadCompressed(const void* data, uint32_t size)
{
    if (g_roster.buffer == nullptr) return Refuse("compressed roster", "no roster buffer", 0);
    // Decoded aside first: a stream that fails half-way must not leave half an image behind.
    uint8_t* scratch = static_cast<uint8_t*>(HeapAlloc(g_roster.capacity));
    if (scratch == nullptr) return Refuse("compressed roster", "no memory to decode into", 0);
    uint32_t decoded = 0;
    // The scratch block is as large as the roster buffer, so the decoder's limit is also the
    // largest image that could be taken over.
    DECOMPRESS_RESULT result = Decompress_Buffer(data, size, scratch, g_roster.capacity, &decoded);
    int32_t ok = 0;
    if (result != DECOMPRESS_OK) {
        Refuse("compressed roster", Decompress_GetResultText(result), 0);
    } else if (CheckAndCopy("compressed roster", scratch, decoded)) {
        g_roster.currentSize = decoded;
        ok = 1;
    }
    // Freed on success and failure alike; by now an accepted image has been copied out of it.
    HeapFree(scratch);
    if (!ok) return 0;
    Roster_Attach(g_roster.current, 1);
    Roster_SelectDefaultTeams();
    return 1;
}

// A table's first pointer is converted before its records, since the walk over them starts from
// it. The image must be unrelocated on entry: running this twice would treat addresses as offsets.
void Roster_RelocateImage(ROSTER_IMAGE* image)
{
    for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) {
        Ref_Relocate(&image->tables[k].first);
        ConvertRecords(image, k, true);
    }
    Ref_Relocate(&image->stringNext);
    Ref_Relocate(&image->stringStart);
    Ref_Relocate(&image->stringEnd);
}

// The reverse order of relocation: records first, while the table's first pointer is still an
// address. The result does not depend on where the image lies and can be copied anywhere.
void Roster_UnrelocateImage(ROSTER_IMAGE* image)
{
    for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) {
        ConvertRecords(image, k, false);
        Ref_Unrelocate(&image->tables[k].first);
    }
    Ref_Unrelocate(&image->stringNext);
    Ref_Unrelocate(&image->stringStart);
    Ref_Unrelocate(&image->stringEnd);
}

// Makes an unrelocated image usable. With full set it also runs the hooks, which take no image
// argument, so callers here pass full only with the current image. For any other image nothing
// beyond the relocation happens.
void Roster_Attach(ROSTER_IMAGE* image, int32_t full)
{
    Roster_RelocateImage(image);
    // Done once per copied image. A later detach and attach of the same image, as
    // Roster_MakeBackup does, finds copied at 0 and does not clear the records of a running game.
    if (image == g_roster.current && g_roster.copied != 0) {
        ClearGameRecords(image);
        g_roster.copied = 0;
    }
    // The schedules handed over are the current image's; while another image (the backup) is
    // attached the current one may lie unrelocated, and its offsets are no tables to hand over.
    if (image == g_roster.current) Roster_RegisterScheduleTemplates();
    if (full) {
        for (ROSTER_HOOK hook : kAttachHooks) {
            if (hook != nullptr) hook();
        }
        // The ranks the first hook wrote read the team rating ranges and player lists the later
        // hooks only now rebuilt: left so, they would follow the roster loaded before this one.
        RosterRating_UpdateTables(1);
    }
    // Comes last, when the team records and the data derived from them are ready.
    if (image == g_roster.current) StreetGame_BindTeams();
}

void Roster_Detach(ROSTER_IMAGE* image, int32_t full)
{
    // The street teams lie in the image: no game may write to them while it is away.
    if (image == g_roster.current) StreetGame_UnbindTeams();
    // Hooks run before the conversion because they still need real addresses in the records.
    if (full) {
        for (ROSTER_HOOK hook : kDetachHooks) {
            if (hook != nullptr) hook();
        }
    }
    Roster_UnrelocateImage(image);
}

ROSTER_HOOK Roster_GetAttachHook(uint32_t slot)
{
    return slot < ROSTER_ATTACH_SLOT_COUNT ? kAttachHooks[slot] : nullptr;
}

ROSTER_HOOK Roster_GetDetachHook(uint32_t slot)
{
    return slot < ROSTER_DETACH_SLOT_COUNT ? kDetachHooks[slot] : nullptr;
}

void Roster_SelectDefaultTeams() { GameSettings_SelectDefaultTeams(); }

// ---------------------------------------------------------------------------------------------
// Save data and backup

uint32_t Roster_GetSnapshotSize()
{
    // An upper bound to allocate by, buffer plus size word: 1126404 bytes. Roster_SaveSnapshot may
    // write fewer and returns the true length.
    return g_roster.current != nullptr ? g_roster.capacity + 4u : 0u;
}

uint32_t Roster_SaveSnapshot(void* destination)
{
    if (g_roster.current == nullptr || destination == nullptr) return 0;
    uint8_t* out = static_cast<uint8_t*>(destination);
    std::memcpy(out, &g_roster.currentSize, 4);
    // The live image is converted in place, copied and converted back, which avoids a second
    // buffer. Nothing may follow a reference in it until the relocation below. No hooks run, as
    // the records return to the same addresses.
    Roster_UnrelocateImage(g_roster.current);
    Mem_Copy(out + 4, g_roster.current, g_roster.currentSize);
    Roster_RelocateImage(g_roster.current);
    return g_roster.currentSize + 4u;
}

int32_t Roster_LoadSnapshot(const void* block, uint32_t blockSize, int32_t full)
{
    // Also keeps the subtraction of 4 below from wrapping.
    if (block == nullptr || blockSize < 4) return Refuse("snapshot", "no snapshot block", 0);
    uint32_t size;
    std::memcpy(&size, block, 4);
    // With a block of 100 bytes the image may take 96, so a size word of 97 is refused before any
    // image byte is read.
    if (size > blockSize - 4u) return Refuse("snapshot", "size word exceeds the block", 0);
    if (size > g_roster.capacity) return Refuse("snapshot", RosterCheck_GetText(ROSTER_CHECK_LARGER_THAN_BUFFER), 0);
    if (!CheckAndCopy("snapshot", static_cast<const uint8_t*>(block) + 4, size)) return 0;
    g_roster.currentSize = size;
    Roster_Attach(g_roster.current, full);
    Roster_SelectDefaultTeams();
    return 1;
}

// Does nothing while a backup exists, so the oldest state is kept until Roster_RestoreBackup
// releases it. A failed allocation leaves no backup, which Roster_HasBackup reports.
void Roster_MakeBackup()
{
    if (g_roster.backup != nullptr || g_roster.current == nullptr) return;
    g_roster.backup = static_cast<uint8_t*>(HeapAlloc(g_roster.capacity));
    if (g_roster.backup == nullptr) return;
    // Only unrelocated bytes can move to another address; copied as they are, the backup's
    // references would point into the live buffer.
    Roster_Detach(g_roster.current, 0);
    Mem_Copy(g_roster.backup, g_roster.buffer, g_roster.capacity);
    Roster_Attach(g_roster.current, 0);
    // The backup is not the current image, so this relocates it without handing over its schedules
    // or binding its street teams.
    Roster_Attach(reinterpret_cast<ROSTER_IMAGE*>(g_roster.backup), 0);
}

void Roster_RestoreBackup(int32_t release)
{
    if (g_roster.backup == nullptr) return;
    ROSTER_IMAGE* backup = reinterpret_cast<ROSTER_IMAGE*>(g_roster.backup);
    // Unrelocated for the copy and relocated again right after it, so a backup that is not
    // released can be restored again.
    Roster_Detach(backup, 0);
    Mem_Copy(g_roster.buffer, g_roster.backup, g_roster.capacity);
    Roster_Attach(backup, 0);
    g_roster.current = reinterpret_cast<ROSTER_IMAGE*>(g_roster.buffer);
    Roster_Attach(g_roster.current, 0);
    Roster_SelectDefaultTeams();
    if (release) {
        HeapFree(g_roster.backup);
        g_roster.backup = nullptr;
    }
}

int32_t Roster_HasBackup()
{
    return g_roster.backup != nullptr ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Image-wide queries

ROSTER_IMAGE* Roster_GetImage()
{
    return g_roster.current;
}

uint32_t Roster_GetImageSize()
{
    return g_roster.currentSize;
}

// The index is not checked: with 16-byte signature records it must lie between 0 and 15.
uint8_t Signature_GetByte(const uint8_t* record, int32_t index)
{
    return record[index];
}

void Signature_SetByte(uint8_t* record, int32_t index, uint8_t value)
{
    record[index] = value;
}

// The end is exclusive, and without a current image no address is inside.
int32_t Roster_IsInImage(const void* address)
{
    const uint8_t* p = static_cast<const uint8_t*>(address);
    const uint8_t* start = reinterpret_cast<const uint8_t*>(g_roster.current);
    return start != nullptr && p >= start && p < start + g_roster.currentSize ? 1 : 0;
}

int32_t Roster_GetDataWarningFlag()
{
    return g_roster.dataWarning;
}

uint32_t Roster_GetTransferBlockSize()
{
    return ROSTER_TRANSFER_BLOCK_SIZE;
}

// Points at the module's own text, which the next refusal or successful load overwrites.
const char* Roster_GetLastError()
{
    return g_roster.lastError;
}

// 1 means the user chose to stop the current pass, 0 means carry on. Choosing option 10 silences
// later calls, which then return 0 without a popup.
int32_t Roster_ShowDataWarning(void* menuContext, TEXT_HANDLE message)
{
    if (g_roster.dataWarning == 0) return 0;
    int32_t result = Popup_Show(&g_rosterPopup, message, kWarningOptions, nullptr,
                                static_cast<MENU_CONTROLLER*>(menuContext), 1, -1, nullptr, 0, 0);
    if (result == 10) {
        g_roster.dataWarning = 0;
        return 0;
    }
    return result == 11 ? 1 : 0;
}

int32_t Roster_ShowDataWarningText(void* menuContext, const char16_t* message)
{
    // The temporary handle is released after the popup has returned its result.
    TEXT_HANDLE handle = 0;
    TextHandle_MakeFromString(&handle, message, -1);
    int32_t result = Roster_ShowDataWarning(menuContext, handle);
    TextHandle_Release(&handle);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Table accessors

int32_t RosterTable_Count(uint32_t table)
{
    return Table(table)->count;
}

// Null for an index outside the table, including any index of an empty one. Team 2 lies 2 * 572 =
// 1144 bytes past the first.
void* RosterTable_Get(uint32_t table, int32_t index)
{
    ROSTER_TABLE_DESC* t = Table(table);
    if (index < 0 || index >= t->count) return nullptr;
    return t->first + static_cast<uint32_t>(index) * Roster_GetTableStride(table);
}

int32_t RosterTable_IndexOf(uint32_t table, const void* record)
{
    ROSTER_TABLE_DESC* t = Table(table);
    if (record == nullptr || t->count < 1) return -1;
    const uint8_t* p = static_cast<const uint8_t*>(record);
    // Must precede the subtraction, where an address before the table would turn into a huge
    // unsigned distance.
    if (p < t->first) return -1;
    // Rounds down, so an address inside a record finds that record: 1250 bytes into the players is
    // 1250 / 500 = 2.
    uint32_t index = static_cast<uint32_t>(p - t->first) / Roster_GetTableStride(table);
    return index < static_cast<uint32_t>(t->count) ? static_cast<int32_t>(index) : -1;
}

// A null or foreign record starts at the first one, and the last wraps to the first. A loop over
// the table must therefore stop by itself, by count or on meeting its starting record.
void* RosterTable_Next(uint32_t table, const void* record)
{
    ROSTER_TABLE_DESC* t = Table(table);
    if (t->count < 1) return nullptr;
    int32_t index = RosterTable_IndexOf(table, record);
    if (index < 0 || index + 1 >= t->count) return t->first;
    return t->first + static_cast<uint32_t>(index + 1) * Roster_GetTableStride(table);
}

// Unlike RosterTable_Next, a null or foreign record gives null, so a backward walk needs a valid
// record to start from.
void* RosterTable_Prev(uint32_t table, const void* record)
{
    ROSTER_TABLE_DESC* t = Table(table);
    int32_t index = RosterTable_IndexOf(table, record);
    if (index < 0) return nullptr;
    // Wraps to the last record: in a table of 30, index 0 becomes 30 and the step back gives 29.
    if (index == 0) index = t->count;
    return t->first + static_cast<uint32_t>(index - 1) * Roster_GetTableStride(table);
}

// The family of each table, by number, count name, record name and record type.
#define ROSTER_TABLE_LIST(X)                                  \
    X(0, Signature, Signature, uint8_t)                       \
    X(1, EditedName, EditedNameSlot, char16_t*)               \
    X(2, Player, Player, PLAYER_RECORD)                       \
    X(3, SecondPlayer, SecondPlayer, PLAYER_RECORD)           \
    X(4, PoolBlock, PoolBlock, ROSTER_POOL_BLOCK)             \
    X(5, Record60, Record60, ARENA_RECORD)                    \
    X(6, Team, Team, TEAM_RECORD)                             \
    X(7, College, College, COLLEGE_RECORD)                    \
    X(8, Schedule0, Schedule0, SCHEDULE_GAME)                 \
    X(9, Schedule1, Schedule1, SCHEDULE_GAME)                 \
    X(10, Schedule2, Schedule2, SCHEDULE_GAME)                \
    X(11, Schedule3, Schedule3, SCHEDULE_GAME)                \
    X(12, Record68, Record68, STAFF_RECORD)                   \
    X(13, Group, Group, ROSTER_GROUP)                         \
    X(14, SeasonStat, SeasonStat, SEASON_STAT_RECORD)         \
    X(15, FirstName, FirstName, NAME_ENTRY)                   \
    X(16, LastName, LastName, NAME_ENTRY)                     \
    X(17, Uniform, Uniform, UNIFORM_RECORD)                   \
    X(18, PlayerExt, PlayerExt, uint8_t)                      \
    X(19, Assignment, Assignment, ROSTER_ASSIGNMENT)          \
    X(20, Threshold0, Threshold0, uint8_t)                    \
    X(21, Threshold1, Threshold1, uint8_t)                    \
    X(22, Threshold2, Threshold2, uint8_t)                    \
    X(23, Threshold3, Threshold3, uint8_t)                    \
    X(24, Threshold4, Threshold4, uint8_t)

// Writes five typed wrappers for one table; the Team row gives Roster_GetTeamCount,
// Roster_GetTeam, Roster_GetTeamIndex, Roster_NextTeam and Roster_PrevTeam. The row's number must
// match ROSTER_TABLE, and its type must fit the stride, since the casts check neither.
#define ROSTER_DEFINE_TABLE(K, COUNT_NAME, ITEM_NAME, TYPE)                                                    \
    int32_t Roster_Get##COUNT_NAME##Count() { return RosterTable_Count(K); }                                  \
    TYPE* Roster_Get##ITEM_NAME(int32_t index) { return static_cast<TYPE*>(RosterTable_Get(K, index)); }       \
    int32_t Roster_Get##COUNT_NAME##Index(const TYPE* record) { return RosterTable_IndexOf(K, record); }      \
    TYPE* Roster_Next##ITEM_NAME(const TYPE* record) { return static_cast<TYPE*>(RosterTable_Next(K, record)); } \
    TYPE* Roster_Prev##ITEM_NAME(const TYPE* record) { return static_cast<TYPE*>(RosterTable_Prev(K, record)); }
// Expands to 25 * 5 = 125 functions, which must agree with the declarations in the header.
ROSTER_TABLE_LIST(ROSTER_DEFINE_TABLE)
#undef ROSTER_DEFINE_TABLE
#undef ROSTER_TABLE_LIST
