// Announcer speech lookups. A line is named by (line id, category, variation): the category is a
// reading of the same words, the variation one of several takes counted from 1. A speech index
// resource maps line ids to line positions, and a stream index plays position n as segment n of
// its audio stream bank. Three tables: ids with one take per category (A), a counted number of
// takes (B) and an explicit list of take numbers (C). Aggregates ask their members in turn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/audio/voice.h"
#include "zqresource/resource.h"

struct ZQHEAPINTERFACE;

constexpr NAME_HASH SPEECH_INDEX_RESOURCE_TYPE = 0x4014B412u;
constexpr int32_t SPEECH_WIDE_KEY_CATEGORIES = 100;  // wide key = id x 100 + category
constexpr int32_t SPEECH_VARIATION_LOWEST = -2147483647 - 1;
constexpr int32_t SPEECH_VARIATION_HIGHEST = 2147483647;

enum : uint8_t { SPEECH_INDEX_WIDE_KEYS = 0x01 };

// The stored header. The four u32 references are self-relative (field address + v - 1, 0 none)
// and hold the addresses once loaded.
struct SPEECH_INDEX {
    uint32_t lineCount;
    uint32_t tableA;
    uint32_t tableB;
    uint32_t tableC;
    uint32_t pool;
    uint8_t countA;
    uint8_t countB;
    uint8_t countC;
    uint8_t flags;
};
static_assert(sizeof(SPEECH_INDEX) == 24);

struct SPEECH_TABLE_A {
    uint32_t keys;
    uint16_t count;
    uint16_t mask;
    uint8_t columns;
    uint8_t unused[3];
};
static_assert(sizeof(SPEECH_TABLE_A) == 12);

struct SPEECH_TABLE_B {
    uint32_t keys;  // n keys, then n base positions
    uint32_t takeCounts;
    uint16_t count;
    uint16_t mask;
    uint8_t columns;
    uint8_t unused[3];
};
static_assert(sizeof(SPEECH_TABLE_B) == 16);

struct SPEECH_TABLE_C {
    uint32_t keys;       // n keys, then n base positions
    uint32_t listIndex;  // n x columns u16 indexes into the pool
    uint16_t mask;
    uint16_t count;
    uint8_t columns;
    uint8_t unused[3];
};
static_assert(sizeof(SPEECH_TABLE_C) == 16);
static_assert(offsetof(SPEECH_TABLE_C, mask) == 8 && offsetof(SPEECH_TABLE_C, count) == 10);

// Where a line's audio is: kind 0 a piece of a stream bank, kind 1 a block in memory.
enum : int32_t { SPEECH_LOCATION_BANK = 0, SPEECH_LOCATION_MEMORY = 1 };
struct SPEECH_LOCATION {
    int32_t kind;
    union {
        BANK_SEGMENT bank;
        struct {
            const SOUND_MEMORY_SOURCE* source;
            const void* data;
            int32_t size;
            SOUND_MEMORY_CALLBACK acquire;
            void* acquireArgument;
            SOUND_MEMORY_CALLBACK release;
            void* releaseArgument;
        } memory;
    };
};
static_assert(sizeof(void*) != 4 || sizeof(SPEECH_LOCATION) == 32);

class SPEECH_LOOKUP {
public:
    virtual ~SPEECH_LOOKUP();
    // 1 when the line exists; the location is filled when one is given.
    virtual int32_t Find(int32_t id, int32_t category, int32_t variation, SPEECH_LOCATION* location) = 0;
    // 1 when a variation of [lowest, highest] was chosen.
    virtual int32_t PickVariation(int32_t id, int32_t category, int32_t* variation, int32_t lowest, int32_t highest) = 0;
    virtual int32_t PickCategory(int32_t id, int32_t* category);

    SPEECH_LOOKUP* next = nullptr;  // the link inside an aggregate
};

class SPEECH_STREAM_INDEX : public SPEECH_LOOKUP {
public:
    SPEECH_STREAM_INDEX(const SPEECH_INDEX* index = nullptr, const AUDIO_STREAM_BANK* bank = nullptr);
    ~SPEECH_STREAM_INDEX() override;
    int32_t Find(int32_t id, int32_t category, int32_t variation, SPEECH_LOCATION* location) override;
    int32_t PickVariation(int32_t id, int32_t category, int32_t* variation, int32_t lowest, int32_t highest) override;
    int32_t PickCategory(int32_t id, int32_t* category) override;
    // The usage bitmap: built (every take column of tables B and C pre-marked up to a random
    // point) and freed once a game; from the game heap unless a heap is given.
    void ResetUsage(ZQHEAPINTERFACE* heap = nullptr);
    void FreeUsage();
    int32_t IsUsed(uint32_t position) const;
    void MarkUsed(uint32_t position);
    void ClearUsed(uint32_t position);

    const SPEECH_INDEX* index;
    const AUDIO_STREAM_BANK* bank;
    uint32_t* usage;
    uint32_t usageWords;
    ZQHEAPINTERFACE* usageHeap;
};

class SPEECH_AGGREGATE_LOOKUP : public SPEECH_LOOKUP {
public:
    int32_t Find(int32_t id, int32_t category, int32_t variation, SPEECH_LOCATION* location) override;
    int32_t PickVariation(int32_t id, int32_t category, int32_t* variation, int32_t lowest, int32_t highest) override;
    // Appends a member at the end of the list (its `next` is overwritten).
    void Add(SPEECH_LOOKUP* member);
    void Clear();

    SPEECH_LOOKUP* head = nullptr;
};

// ---- Loading ----
// Whether `bytes` hold an index whose every reference, table, key array, take count, list index
// and pooled list lies inside the block, with positions inside the line count; *reason names the
// fault. Nothing is written.
int32_t SpeechIndex_Check(const void* block, uint32_t bytes, const char** reason);
// Turns the references into addresses; only for a block that passed the check.
void SpeechIndex_Relocate(SPEECH_INDEX* index);
// Check, then relocate; 0 (block untouched, a warning given) for a bad block.
int32_t SpeechIndex_Load(void* block, uint32_t bytes);

// ---- Index primitives (over a loaded index) ----
int32_t SpeechIndex_FindKey(const SPEECH_INDEX* index, const void* keys, uint32_t n, uint32_t key, uint32_t* at);
int32_t SpeechIndex_LinePosition(const SPEECH_INDEX* index, int32_t id, int32_t category, int32_t variation,
                                 uint32_t* position);
// (count, list): table A (1, none), B (take count, none), C (list length, list); 0 when absent.
int32_t SpeechIndex_GetVariations(const SPEECH_INDEX* index, int32_t id, int32_t category, const uint16_t** list);
int32_t SpeechIndex_GetKeyRange(const SPEECH_INDEX* index, const void* keys, uint32_t n, int32_t id, int32_t* lowest,
                                int32_t* highest);
int32_t SpeechIndex_PickCategory(const SPEECH_INDEX* index, int32_t id, int32_t* category);
struct SPEECH_INDEX_FOUND {
    int32_t table;  // 0, 1 or 2
    const void* entry;
    uint32_t key;
};
int32_t SpeechIndex_FindId(const SPEECH_INDEX* index, int32_t id, SPEECH_INDEX_FOUND* found);
int32_t SpeechIndex_FindIdInCategory(const SPEECH_INDEX* index, int32_t id, int32_t category, SPEECH_INDEX_FOUND* found);
int32_t SpeechIndex_HasVariation(const SPEECH_INDEX* index, const SPEECH_INDEX_FOUND* found, int32_t category,
                                 int32_t variation);

// ---- Locations ----
float SpeechLocation_GetDuration(const SPEECH_LOCATION* location);
void SpeechLocation_InitMemory(SPEECH_LOCATION* location, const SOUND_MEMORY_SOURCE* source, const void* data,
                               int32_t size, SOUND_MEMORY_CALLBACK acquire, void* acquireArgument,
                               SOUND_MEMORY_CALLBACK release, void* releaseArgument);
int32_t SpeechLocation_Append(const SPEECH_LOCATION* location, SOUND_QUEUE* queue, int32_t flag);
int32_t SpeechLocation_AppendLine(const SPEECH_LOCATION* location, SOUND_QUEUE* queue, int32_t id, int32_t variation,
                                  int32_t flag);
int32_t SpeechLocation_AppendLineFaded(const SPEECH_LOCATION* location, SOUND_QUEUE* queue, int32_t id,
                                       int32_t variation, int32_t flag, float fadeTime);

// ---- The resource handler ----
class SPEECHINDEX_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    SPEECHINDEX_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(SPEECH_INDEX_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};
void SpeechIndex_RegisterHandler();
void SpeechIndex_UnregisterHandler();
