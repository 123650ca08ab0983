// The prebuilt speech cache: lines that must play with no streaming delay keep one take each in
// memory, and a loader thread reads the line's next take from the source file once it has been
// spoken, so that the next use plays a different take. The loaded resource block is the cache
// object itself; loaded caches sit in one list under a lock, and the per-frame pump moves each
// through idle, loading, loaded (or failed) and back. One loader thread serves every cache.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "common/code/audio/speech/speechindex.h"
#include "core/thread.h"

constexpr NAME_HASH SPEECH_CACHE_RESOURCE_TYPE = 0xEA308DD4u;
constexpr const char* SPEECH_CACHE_THREAD_NAME = "SPEECH_PREBUILT_CACHE";
constexpr uint32_t SPEECH_CACHE_THREAD_STACK = 4096;

enum : uint32_t {
    SPEECH_CACHE_IDLE = 0,
    SPEECH_CACHE_LOADING = 1,
    SPEECH_CACHE_LOADED = 2,
    SPEECH_CACHE_FAILED = 3,
};

struct SPEECH_CACHE_BUCKET {
    uint32_t first;    // first take index; the takes are [first, next bucket's first)
    uint32_t current;  // relative to first
    uint32_t buffer;   // self-relative, an address once loaded
    uint32_t stale;
    uint32_t busy;
    int32_t id;
    int32_t category;
    int32_t key3;
};
static_assert(sizeof(SPEECH_CACHE_BUCKET) == 32);

class SPEECH_PREBUILT_CACHE : public SPEECH_LOOKUP {
public:
    class THREAD : public ZQTHREAD {
    public:
        uint32_t Run(uint32_t cache, uint32_t) override;
    };

    // Leaves every stored field as it lies: the block is the object.
    SPEECH_PREBUILT_CACHE() {}
    int32_t Find(int32_t id, int32_t category, int32_t variation, SPEECH_LOCATION* location) override;
    int32_t PickVariation(int32_t id, int32_t category, int32_t* variation, int32_t lowest, int32_t highest) override;

    SPEECH_CACHE_BUCKET* FindBucket(int32_t id, int32_t category) const;
    uint32_t TakeSize(uint32_t take) const;

    SPEECH_PREBUILT_CACHE* listPrevious;  // 8
    SPEECH_PREBUILT_CACHE* listNext;      // 12
    uint32_t unused16;
    uint32_t staging;      // 20
    uint32_t bucketCount;  // 24
    uint32_t path;         // 28: wide string
    uint32_t takeOffsets;  // 32
    uint32_t unusedTable;  // 36
    uint32_t buckets;      // 40
    SOUND_MEMORY_SOURCE source;  // 44
    uint32_t loadingTake;        // 64
    std::atomic<uint32_t> state; // 68: the hand-over between the threads
    uint32_t fillBucket;         // 72
};
// The class holds the stored record's fields at their stored offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(void*) != 4 || offsetof(SPEECH_PREBUILT_CACHE, listPrevious) == 8);
static_assert(sizeof(void*) != 4 || offsetof(SPEECH_PREBUILT_CACHE, staging) == 20);
static_assert(sizeof(void*) != 4 || offsetof(SPEECH_PREBUILT_CACHE, source) == 44);
static_assert(sizeof(void*) != 4 || offsetof(SPEECH_PREBUILT_CACHE, state) == 68);
static_assert(sizeof(void*) != 4 || sizeof(SPEECH_PREBUILT_CACHE) == 76);
#pragma GCC diagnostic pop
constexpr uint32_t SPEECH_CACHE_HEADER_BYTES = 76;

// The voice layer's callbacks of a memory segment played from a bucket.
void SpeechCache_BeginPlay(void* bucket);
void SpeechCache_EndPlay(void* bucket);

void SpeechCache_Init();
void SpeechCache_Shutdown();
void SpeechCache_Pump();
// Waits until the take being read, if any, is in (or failed): the next pump finds it at the same
// step of a stepped run every time.
void SpeechCache_WaitLoader();

// Whether `bytes` hold a cache whose references, buckets, take offsets, buffers and path lie in
// the block, every bucket with a take, every take fitting the staging and its bucket's buffer,
// and no buffer over the fields the load writes; *reason names the fault.
int32_t SpeechCache_Check(const void* block, uint32_t bytes, const char** reason);
// Check, relocate, randomise and link; null (block untouched) for a bad block.
SPEECH_PREBUILT_CACHE* SpeechCache_Load(void* block, uint32_t bytes);
// Unlinks the cache, waiting first for a take the thread is loading into it.
void SpeechCache_Unload(SPEECH_PREBUILT_CACHE* cache);
SPEECH_PREBUILT_CACHE* SpeechCache_First();

class SPEECHPREBUILTCACHE_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    SPEECHPREBUILTCACHE_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(SPEECH_CACHE_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};
void SpeechCache_RegisterHandler();
void SpeechCache_UnregisterHandler();
