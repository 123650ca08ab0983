/*
 * Keeps one take of each speech line in memory and replaces it in the background after it has been
 * handed out. Find returns a bucket's buffer and marks the bucket stale; SpeechCache_Pump then
 * starts a thread that reads the next take into the cache's staging buffer, and a later pump
 * copies it into the bucket once no voice plays from it. One thread serves all caches, and it
 * reports back through the cache's atomic state rather than the lock. SpeechCache_Load checks a
 * resource block, turns it into a cache object in place and links it into the list the pump walks.
 */
#include "common/code/audio/speech/speechcache.h"

#include <cstring>
#include <new>

#include "core/lib.h"
#include "core/random.h"
#include "file/file.h"
#include "file/filedevice.h"

namespace {

struct CACHE_LIST {
    THREAD_LOCK lock;
    // While this is 0 the lock does not exist, and Enter and Leave do nothing.
    int32_t started;
    SPEECH_PREBUILT_CACHE* head;  // the most recently loaded first
    SPEECH_PREBUILT_CACHE* active;  // the cache the thread works for, or null
};

CACHE_LIST g_list;
// A single thread object shared by all caches, so it has to be joined and closed before another
// load can start.
SPEECH_PREBUILT_CACHE::THREAD g_thread;
SPEECHPREBUILTCACHE_RESOURCE_HANDLER g_handler;

template <class T>
T* At(uint32_t stored)
{
    // Addresses in the block are stored in 32 bits, so blocks must lie where an address fits in
    // that size; a stored 0 gives null.
    return reinterpret_cast<T*>(static_cast<uintptr_t>(stored));
}

SPEECH_CACHE_BUCKET* Buckets(const SPEECH_PREBUILT_CACHE* c) { return At<SPEECH_CACHE_BUCKET>(c->buckets); }
const uint32_t* Offsets(const SPEECH_PREBUILT_CACHE* c) { return At<const uint32_t>(c->takeOffsets); }
// The table carries one more first value behind its last bucket, so i + 1 is valid for the last
// one too. Firsts of 0, 3 and 5 mean two buckets with 3 and 2 takes.
uint32_t TakeCount(const SPEECH_PREBUILT_CACHE* c, uint32_t i) { return Buckets(c)[i + 1].first - Buckets(c)[i].first; }

void Enter()
{
    if (g_list.started) Lock_Enter(&g_list.lock);
}

void Leave()
{
    if (g_list.started) Lock_Leave(&g_list.lock);
}

// Waits for the loader thread and forgets the cache it served (under the lock).
void JoinThread()
{
    Thread_Join(&g_thread, nullptr);
    Thread_CloseHandle(&g_thread);
    g_list.active = nullptr;
}

// Moves one cache a single step along: idle to loading, then loaded or failed back to idle. The
// thread makes the change out of loading, so nothing is done in that state. The caller holds the
// lock.
void PumpOne(SPEECH_PREBUILT_CACHE* c)
{
    switch (c->state.load()) {
        case SPEECH_CACHE_IDLE: {
            if (g_list.active != nullptr) return;  // one take at a time for all caches
            SPEECH_CACHE_BUCKET* b = Buckets(c);
            uint32_t i = 0;
            while (i < c->bucketCount && b[i].stale == 0) ++i;
            if (i == c->bucketCount) return;
            c->fillBucket = i;
            // Takes go round in order: with first 10, three takes and current 2 the next is 10 + 3
            // % 3, which is take 10 again. A bucket with a single take reloads that same take.
            c->loadingTake = b[i].first + (b[i].current + 1) % TakeCount(c, i);
            // Stored before the thread exists, because the thread writes the next state itself and
            // a later store here could overwrite its result.
            c->state.store(SPEECH_CACHE_LOADING);
            g_list.active = c;
            if (!Thread_Create(&g_thread, SPEECH_CACHE_THREAD_NAME, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c)), 0,
                               0, SPEECH_CACHE_THREAD_STACK, 0)) {
                // The bucket is still stale, so a later pump tries again.
                g_list.active = nullptr;
                c->state.store(SPEECH_CACHE_IDLE);
            }
            return;
        }
        case SPEECH_CACHE_LOADED: {
            SPEECH_CACHE_BUCKET* b = &Buckets(c)[c->fillBucket];
            // The cache stays loaded and active meanwhile, so no other cache can start a load
            // until the voice has finished.
            if (b->busy != 0) return;  // a voice still plays the buffer
            JoinThread();
            std::memcpy(At<void>(b->buffer), At<void>(c->staging), c->TakeSize(c->loadingTake));
            // loadingTake counts through the whole cache while current counts within the bucket:
            // take 12 with first 10 is stored as 2.
            b->current = c->loadingTake - b->first;
            b->stale = 0;
            c->state.store(SPEECH_CACHE_IDLE);
            return;
        }
        case SPEECH_CACHE_FAILED:
            // The bucket keeps its current take and its stale mark, so the next attempt asks for
            // the same take again.
            JoinThread();
            c->state.store(SPEECH_CACHE_IDLE);
            return;
        default:
            return;
    }
}

// Orders by id, then category, then key3. SpeechCache_Check tests the table with the same function
// that FindBucket searches with, so the two cannot disagree on the order.
int32_t Compare(const SPEECH_CACHE_BUCKET& b, int32_t id, int32_t category, int32_t key3)
{
    if (b.id != id) return b.id < id ? -1 : 1;
    if (b.category != category) return b.category < category ? -1 : 1;
    if (b.key3 != key3) return b.key3 < key3 ? -1 : 1;
    return 0;
}

template <class T>
T Read(const uint8_t* base, uint32_t at)
{
    T v;
    std::memcpy(&v, base + at, sizeof v);
    return v;
}

}  // namespace

// ---- The loader thread ----

uint32_t SPEECH_PREBUILT_CACHE::THREAD::Run(uint32_t argument, uint32_t)
{
    SPEECH_PREBUILT_CACHE* c = reinterpret_cast<SPEECH_PREBUILT_CACHE*>(static_cast<uintptr_t>(argument));
    // The pump leaves loadingTake and the staging buffer alone while the state is loading, so the
    // thread reads and writes them without the lock.
    const uint32_t take = c->loadingTake;
    ZQFILEHANDLE file;
    FileHandle_Init(&file);
    bool ok = File_OpenForRead(&file, At<const char16_t>(c->path));
    if (ok) {
        // The offset table gives byte positions in the source file, so a take is read straight
        // from its place.
        ok = FileHandle_Read(&file, At<void>(c->staging), Offsets(c)[take], c->TakeSize(take));
        // The close comes first in the expression, so that the file is closed even when the read
        // failed.
        ok = FileHandle_Close(&file) && ok;
    }
    // Has to be the last step: once the pump sees the new state it joins the thread and may copy
    // the staging buffer.
    c->state.store(ok ? SPEECH_CACHE_LOADED : SPEECH_CACHE_FAILED);
    return 0;
}

// ---- Lookups ----

SPEECH_CACHE_BUCKET* SPEECH_PREBUILT_CACHE::FindBucket(int32_t id, int32_t category) const
{
    SPEECH_CACHE_BUCKET* b = Buckets(this);
    // The search keeps the half-open range from low to high, so an empty table goes straight to
    // null. It matches only buckets whose key3 is -1.
    uint32_t low = 0, high = bucketCount;
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        const int32_t c = Compare(b[mid], id, category, -1);
        if (c == 0) return &b[mid];
        if (c < 0) low = mid + 1;
        else high = mid;
    }
    return nullptr;
}

// The table holds one offset more than there are takes, so the last take has an end too. Offsets
// 100 and 250 give a size of 150.
uint32_t SPEECH_PREBUILT_CACHE::TakeSize(uint32_t take) const { return Offsets(this)[take + 1] - Offsets(this)[take]; }

int32_t SPEECH_PREBUILT_CACHE::Find(int32_t id, int32_t category, int32_t, SPEECH_LOCATION* location)
{
    SPEECH_CACHE_BUCKET* b = FindBucket(id, category);
    if (b == nullptr) return 0;
    // A null location merely asks whether the line is in the cache and does not mark the bucket
    // stale.
    if (location == nullptr) return 1;
    SpeechLocation_InitMemory(location, &source, At<void>(b->buffer), static_cast<int32_t>(TakeSize(b->first + b->current)),
                              SpeechCache_BeginPlay, b, SpeechCache_EndPlay, b);
    // Requests the next take. The buffer just handed out is not overwritten while the busy count
    // raised by SpeechCache_BeginPlay is above zero.
    b->stale = 1;
    return 1;
}

// Offers variation 1 for any known line, since the cache rotates the takes itself and Find ignores
// its third argument.
int32_t SPEECH_PREBUILT_CACHE::PickVariation(int32_t id, int32_t category, int32_t* variation, int32_t, int32_t)
{
    if (FindBucket(id, category) == nullptr) return 0;
    *variation = 1;
    return 1;
}

// A count rather than a flag, because several voices can play the same buffer at once.
void SpeechCache_BeginPlay(void* bucket) { ++static_cast<SPEECH_CACHE_BUCKET*>(bucket)->busy; }

void SpeechCache_EndPlay(void* bucket)
{
    SPEECH_CACHE_BUCKET* b = static_cast<SPEECH_CACHE_BUCKET*>(bucket);
    if (b->busy > 0) --b->busy;
}

// ---- The list and the pump ----

void SpeechCache_Init()
{
    // A second init shuts the old list down first, so its lock is destroyed before a new one is
    // made.
    if (g_list.started) SpeechCache_Shutdown();
    Lock_Init(&g_list.lock);
    g_list.started = 1;
    g_list.head = nullptr;
    g_list.active = nullptr;
}

void SpeechCache_Shutdown()
{
    if (!g_list.started) return;
    Enter();
    if (g_list.active != nullptr) {
        g_list.active->state.store(SPEECH_CACHE_IDLE);
        JoinThread();
    }
    g_list.head = nullptr;
    Leave();
    Lock_Destroy(&g_list.lock);
    g_list.started = 0;
}

void SpeechCache_Pump()
{
    Enter();
    // The list is walked from its head, so when several caches have stale buckets the most
    // recently loaded gets the thread first.
    for (SPEECH_PREBUILT_CACHE* c = g_list.head; c != nullptr; c = c->listNext) PumpOne(c);
    Leave();
}

void SpeechCache_WaitLoader()
{
    Enter();
    SPEECH_PREBUILT_CACHE* c = g_list.active;
    // The lock is released before the wait, which may take long. On return the take is still in
    // the staging buffer, and a later pump copies it to its bucket.
    Leave();
    // Only the pump, on this thread, makes another cache the active one.
    while (c != nullptr && c->state.load() == SPEECH_CACHE_LOADING) Thread_Sleep(200);
}

SPEECH_PREBUILT_CACHE* SpeechCache_First() { return g_list.head; }

// ---- Loading ----

int32_t SpeechCache_Check(const void* block, uint32_t bytes, const char** reason)
{
    const char* why = nullptr;
    const uint8_t* base = static_cast<const uint8_t*>(block);
    struct RANGE {
        uint64_t start, end;
    };
    // Areas already claimed in the block: header, bucket table, path, offset table and staging
    // buffer. Later areas are tested against these.
    RANGE fixed[5] = {};
    int32_t fixedCount = 0;
    // A stored offset counts from its own field and is one too high, so that 0 can mean null:
    // field 40 holding 25 leads to 40 + 25 - 1 = 64. The size is compared with the room left
    // behind the target, which avoids an overflowing sum.
    auto resolve = [&](uint32_t field, uint64_t size, uint32_t align, uint32_t* out) -> bool {
        const uint32_t stored = Read<uint32_t>(base, field);
        if (stored == 0) return false;
        const uint32_t target = field + stored - 1;
        if (target >= bytes || size > bytes - target || target % align != 0) return false;
        *out = target;
        return true;
    };
    // Ranges are half open, so areas that just touch are accepted, and an empty area overlaps
    // nothing.
    auto apart = [&](uint64_t start, uint64_t size) {
        for (int32_t i = 0; i < fixedCount; ++i)
            if (size != 0 && start < fixed[i].end && start + size > fixed[i].start) return false;
        return true;
    };
    uint32_t buckets = 0, offsets = 0, staging = 0, path = 0, unused = 0;
    const uint32_t count = bytes >= SPEECH_CACHE_HEADER_BYTES ? Read<uint32_t>(base, 24) : 0;
    if (block == nullptr || bytes < SPEECH_CACHE_HEADER_BYTES || reinterpret_cast<uintptr_t>(block) % 4 != 0) {
        why = "speech cache: the block is shorter than its header";
    } else if (count == 0 || !resolve(40, static_cast<uint64_t>(count) * 32 + 4, 4, &buckets)) {
        why = "speech cache: the bucket table lies outside the block";
    } else if (Read<uint32_t>(base, 36) != 0 && !resolve(36, 0, 1, &unused)) {
        why = "speech cache: a table lies outside the block";
    } else if (!resolve(28, 2, 2, &path)) {
        why = "speech cache: the source path lies outside the block";
    } else {
        fixed[fixedCount++] = RANGE{0, SPEECH_CACHE_HEADER_BYTES};
        fixed[fixedCount++] = RANGE{buckets, buckets + static_cast<uint64_t>(count) * 32 + 4};
        uint32_t length = 0;
        while (path + 2ull * length + 2 <= bytes && Read<uint16_t>(base, path + 2 * length) != 0) ++length;
        if (path + 2ull * length + 2 > bytes) why = "speech cache: the source path is not terminated";
        if (why == nullptr && buckets < SPEECH_CACHE_HEADER_BYTES) why = "speech cache: the bucket table overlaps the header";
        if (why == nullptr && !apart(path, 2ull * length + 2)) why = "speech cache: the source path overlaps a table";
        fixed[fixedCount++] = RANGE{path, path + 2ull * length + 2};
    }
    uint32_t takes = 0;
    if (why == nullptr) {
        uint32_t previous = 0;
        // Runs up to and including count to cover the closing value. The values must rise
        // strictly, because PumpOne divides by the take count and a bucket without takes would
        // make that zero.
        for (uint32_t i = 0; i <= count && why == nullptr; ++i) {
            const uint32_t first = Read<uint32_t>(base, buckets + i * 32);
            if (first < previous || (i > 0 && first == previous)) why = "speech cache: a bucket without takes";
            previous = first;
        }
        // The closing value is also the total number of takes.
        takes = previous;
        if (why == nullptr && Read<uint32_t>(base, buckets) != 0) why = "speech cache: the first bucket does not start at take 0";
        if (why == nullptr && !resolve(32, (static_cast<uint64_t>(takes) + 1) * 4, 4, &offsets))
            why = "speech cache: the take offset table lies outside the block";
        if (why == nullptr && !apart(offsets, (static_cast<uint64_t>(takes) + 1) * 4))
            why = "speech cache: the take offset table overlaps a table";
        if (why == nullptr) fixed[fixedCount++] = RANGE{offsets, offsets + (static_cast<uint64_t>(takes) + 1) * 4};
    }
    uint32_t largest = 0;
    for (uint32_t t = 0; why == nullptr && t < takes; ++t) {
        const uint32_t a = Read<uint32_t>(base, offsets + t * 4), b = Read<uint32_t>(base, offsets + t * 4 + 4);
        if (b < a) why = "speech cache: a take ends before it starts";
        else if (b - a > largest) largest = b - a;
    }
    // One staging buffer serves all buckets, so it must hold the largest take of the cache.
    if (why == nullptr && (!resolve(20, largest, 1, &staging) || !apart(staging, largest)))
        why = "speech cache: the staging buffer does not hold the largest take inside the block";
    if (why == nullptr) fixed[fixedCount++] = RANGE{staging, staging + static_cast<uint64_t>(largest)};
    for (uint32_t i = 0; why == nullptr && i < count; ++i) {
        const uint32_t at = buckets + i * 32;
        const uint32_t first = Read<uint32_t>(base, at), end = Read<uint32_t>(base, at + 32);
        uint32_t own = 0, buffer = 0;
        // A bucket's buffer receives its own takes only, so the largest of those sets the size it
        // needs.
        for (uint32_t t = first; t < end; ++t) {
            const uint32_t size = Read<uint32_t>(base, offsets + t * 4 + 4) - Read<uint32_t>(base, offsets + t * 4);
            if (size > own) own = size;
        }
        if (!resolve(at + 8, own, 1, &buffer) || !apart(buffer, own))
            why = "speech cache: a bucket buffer does not hold its takes inside the block";
        if (why == nullptr && i > 0) {
            SPEECH_CACHE_BUCKET a, b;
            std::memcpy(&a, base + at - 32, sizeof a);
            std::memcpy(&b, base + at, sizeof b);
            // Equal keys are refused as well, since a binary search could reach either of the two.
            if (Compare(a, b.id, b.category, b.key3) >= 0) why = "speech cache: the buckets are not in ascending order";
        }
    }
    // Receives null when the block passes.
    if (reason != nullptr) *reason = why;
    return why == nullptr ? 1 : 0;
}

SPEECH_PREBUILT_CACHE* SpeechCache_Load(void* block, uint32_t bytes)
{
    const char* reason = nullptr;
    // A refused block is returned unchanged, as nothing is written to it before this test.
    if (!SpeechCache_Check(block, bytes, &reason)) {
        ZQ_WARNING(reason);
        return nullptr;
    }
    uint32_t* words = static_cast<uint32_t*>(block);
    auto fix = [](uint32_t* field) {
        // Same rule as resolve in SpeechCache_Check, now giving a real address. It overwrites the
        // offset, so a block can be converted just once.
        if (*field != 0) *field = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + *field - 1;
    };
    for (uint32_t offset : {28u, 32u, 36u, 40u, 20u}) fix(&words[offset / 4]);
    // The block becomes the object: its virtual table and the lookup link are written here.
    SPEECH_PREBUILT_CACHE* c = new (block) SPEECH_PREBUILT_CACHE();
    c->next = nullptr;
    c->state.store(SPEECH_CACHE_IDLE);
    SPEECH_CACHE_BUCKET* b = Buckets(c);
    for (uint32_t i = 0; i < c->bucketCount; ++i) {
        fix(&b[i].buffer);
        // A random starting point, so that the first take loaded differs between runs; the pump
        // loads the one after it.
        b[i].current = static_cast<uint32_t>(Rand_GlobalNext64()) % TakeCount(c, i);
        // Makes the pump load a take for each bucket without waiting for a first Find.
        b[i].stale = 1;
        b[i].busy = 0;
    }
    // The cache is linked in last, when its buckets are complete, because the pump may use it as
    // soon as it is in the list.
    Enter();
    c->listPrevious = nullptr;
    c->listNext = g_list.head;
    if (g_list.head != nullptr) g_list.head->listPrevious = c;
    g_list.head = c;
    Leave();
    return c;
}

void SpeechCache_Unload(SPEECH_PREBUILT_CACHE* c)
{
    if (c == nullptr) return;
    Enter();
    // Only addresses are compared here, so a pointer that is not in the list is never read
    // through.
    SPEECH_PREBUILT_CACHE* found = g_list.head;
    while (found != nullptr && found != c) found = found->listNext;
    if (found == nullptr) {  // never loaded, or gone already
        Leave();
        return;
    }
    // The thread must not go on writing into a block that is about to be freed.
    if (g_list.active == c) JoinThread();
    // The joined thread left loaded or failed behind; idle drops that result.
    c->state.store(SPEECH_CACHE_IDLE);
    // Walks over the links themselves, so removing the head needs no case of its own.
    for (SPEECH_PREBUILT_CACHE** p = &g_list.head; *p != nullptr; p = &(*p)->listNext) {
        if (*p != c) continue;
        *p = c->listNext;
        if (c->listNext != nullptr) c->listNext->listPrevious = c->listPrevious;
        break;
    }
    c->listPrevious = c->listNext = nullptr;
    Leave();
}

int32_t SPEECHPREBUILTCACHE_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* at = nullptr;
    const uint32_t bytes = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &at);
    if (at == nullptr) return 0;
    // A block that fails the check makes the resource load fail with 0.
    return SpeechCache_Load(at, bytes) != nullptr ? 1 : 0;
}

int32_t SPEECHPREBUILTCACHE_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* at = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (at == nullptr) return 0;
    SpeechCache_Unload(static_cast<SPEECH_PREBUILT_CACHE*>(at));
    return 1;
}

void SpeechCache_RegisterHandler()
{
    // Unlinked first, so that a repeated registration does not enter the one handler object twice.
    ResourceHandler_Unlink(&g_handler);
    Resource_RegisterHandler(Resource_GetGlobal(), &g_handler);
}

void SpeechCache_UnregisterHandler() { ResourceHandler_Unlink(&g_handler); }
