#include "net/hashnames.h"

#include <cstring>

#include "core/heap.h"
#include "net/debugclient.h"

namespace {

const char16_t kNullName[] = u"(null)";

enum : uint32_t {
    NODE_SIZE = sizeof(HASH_NAME_NODE),
};

HASH_NAME_CACHE g_cache;

HASH_NAME_CACHE* CacheWithLock() {
    // The lock is made once, whichever thread looks up first.
    static const bool made = [] {
        Lock_Init(&g_cache.lock);
        g_cache.sizeLimit = Debug_GetNameCacheLimit();
        return true;
    }();
    (void)made;
    return &g_cache;
}

uint32_t TextBytes(const char16_t* text) {
    uint32_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return 2 * n + 2;
}

HASH_NAME_NODE* FirstNode(HASH_NAME_CACHE* cache) {
    return reinterpret_cast<HASH_NAME_NODE*>(cache->storage);
}

HASH_NAME_NODE* EndNode(HASH_NAME_CACHE* cache) {
    return reinterpret_cast<HASH_NAME_NODE*>(cache->nodeTop);
}

// Child 0 when the hash has the level's bit, child 1 when not. A path is at most 33 nodes
// long: below depth 32 every bit of the hash has been used, so the node there holds it.
HASH_NAME_NODE* Find(HASH_NAME_CACHE* cache, NAME_HASH hash) {
    uint64_t bit = 1;
    HASH_NAME_NODE* node = cache->root;
    while (node != nullptr) {
        if (node->hash == hash) {
            return node;
        }
        if (bit > 0x80000000u) {
            return nullptr;
        }
        node = node->child[(hash & bit) != 0 ? 0 : 1];
        bit <<= 1;
    }
    return nullptr;
}

// The empty child slot where `hash` belongs, or null when the path is full.
HASH_NAME_NODE** FreeSlot(HASH_NAME_CACHE* cache, NAME_HASH hash) {
    uint64_t bit = 1;
    HASH_NAME_NODE** slot = &cache->root;
    while (*slot != nullptr) {
        if (bit > 0x80000000u) {
            return nullptr;
        }
        slot = &(*slot)->child[(hash & bit) != 0 ? 0 : 1];
        bit <<= 1;
    }
    return slot;
}

// Evicts the least recently used names until `bytes` fit between the areas, then packs the
// survivors and rebuilds the trie.
bool MakeRoom(HASH_NAME_CACHE* cache, uint32_t bytes) {
    const uint32_t free = static_cast<uint32_t>(cache->stringTop - cache->nodeTop);
    if (free >= bytes) {
        return true;
    }
    if (bytes > cache->size) {
        return false;  // not even an empty cache holds it: evict nothing
    }
    const uint32_t shortfall = bytes - free;
    uint32_t freed = 0;
    uint32_t lastStamp = 0;
    while (freed < shortfall) {
        HASH_NAME_NODE* oldest = nullptr;
        for (HASH_NAME_NODE* n = FirstNode(cache); n < EndNode(cache); ++n) {
            if (n->stamp != 0 && (oldest == nullptr || n->stamp < oldest->stamp)) {
                oldest = n;
            }
        }
        if (oldest == nullptr) {
            return false;
        }
        lastStamp = oldest->stamp;
        oldest->stamp = 0;
        freed += NODE_SIZE + TextBytes(oldest->name);
    }
    // Nodes keep their order and so do their texts (the first node's text lies highest), so
    // each move goes down for a node and up for a text, never over one not yet moved.
    HASH_NAME_NODE* to = FirstNode(cache);
    uint8_t* stringTop = cache->storage + cache->size;
    uint32_t highest = 0;
    for (HASH_NAME_NODE* n = FirstNode(cache); n < EndNode(cache); ++n) {
        if (n->stamp == 0) {
            continue;
        }
        const uint32_t textBytes = TextBytes(n->name);
        stringTop -= textBytes;
        std::memmove(stringTop, n->name, textBytes);
        HASH_NAME_NODE moved = *n;
        moved.name = reinterpret_cast<char16_t*>(stringTop);
        moved.stamp -= lastStamp;
        moved.child[0] = nullptr;
        moved.child[1] = nullptr;
        if (moved.stamp > highest) {
            highest = moved.stamp;
        }
        *to++ = moved;
    }
    cache->counter = highest;
    cache->nodeTop = reinterpret_cast<uint8_t*>(to);
    cache->stringTop = stringTop;
    cache->root = nullptr;
    for (HASH_NAME_NODE* n = FirstNode(cache); n < EndNode(cache); ++n) {
        HASH_NAME_NODE** slot = FreeSlot(cache, n->hash);
        if (slot != nullptr) {
            *slot = n;
        }
    }
    return true;
}

bool EnsureStorage(HASH_NAME_CACHE* cache) {
    if (cache->storage != nullptr) {
        return true;
    }
    ZQHEAPINTERFACE* heap = Debug_GetHeap();
    if (heap == nullptr) {
        return false;
    }
    uint32_t size = heap->GetLargestFree(0) / 2;
    if (size > cache->sizeLimit) {
        size = cache->sizeLimit;
    }
    size &= ~3u;  // nodes are words; texts are 16-bit units
    if (size == 0) {
        return false;
    }
    cache->storage = static_cast<uint8_t*>(heap->Alloc(size, 0, HEAP_MODE_DEFAULT, nullptr, 0));
    if (cache->storage == nullptr) {
        return false;
    }
    cache->size = size;
    cache->stringTop = cache->storage + size;
    cache->nodeTop = cache->storage;
    cache->counter = 0;
    cache->root = nullptr;
    return true;
}

}  // namespace

HASH_NAME_CACHE* HashNames_Get() {
    return CacheWithLock();
}

int32_t Str_SwapCopy16(char16_t* destination, const char16_t* source) {
    int32_t n = 0;
    for (;; ++n) {
        const uint16_t unit = static_cast<uint16_t>(source[n]);
        if (unit == 0) {
            break;
        }
        destination[n] = static_cast<char16_t>(static_cast<uint16_t>(unit << 8 | unit >> 8));
    }
    destination[n] = 0;
    return n;
}

int32_t HashNames_Fetch(char16_t* out, NAME_HASH hash, uint32_t capacity) {
    if (out == nullptr || capacity == 0) {
        return 0;
    }
    out[0] = 0;
    uint8_t request[DEBUG_HEADER_SIZE + 8];
    DebugMessage_WriteHeader(request, DEBUG_MSG_NAME_LOOKUP, 8);
    DebugMessage_PutWord(request + 8, hash);
    DebugMessage_PutWord(request + 12, capacity);
    // One unit is kept back for the terminator, which the reply need not carry.
    const uint32_t room = (capacity - 1) * 2;
    DEBUG_MESSAGE_HEADER header = {0, 0};
    char text[128];
    if (!DebugClient_Transact(DebugClient_Get(), request, sizeof(request), nullptr,
                              DEBUG_MSG_NAME_LOOKUP, out, room, &header, text, sizeof(text))) {
        out[0] = 0;
        return 0;
    }
    const uint32_t received = header.length < room ? header.length : room;
    out[received / 2] = 0;
    Str_SwapCopy16(out, out);
    return 1;
}

const char16_t* HashNames_Lookup(HASH_NAME_CACHE* cache, NAME_HASH hash) {
    if (!DebugClient_IsConnected(DebugClient_Get())) {
        return nullptr;
    }
    if (hash == 0) {
        return kNullName;
    }
    Lock_Enter(&cache->lock);
    if (!EnsureStorage(cache)) {
        Lock_Leave(&cache->lock);
        return nullptr;
    }
    if (HASH_NAME_NODE* hit = Find(cache, hash)) {
        hit->stamp = ++cache->counter;
        Lock_Leave(&cache->lock);
        return hit->name;
    }
    char16_t name[HASH_NAMES_FETCH_CAPACITY];
    if (!HashNames_Fetch(name, hash, HASH_NAMES_FETCH_CAPACITY) || name[0] == 0) {
        Lock_Leave(&cache->lock);
        return nullptr;
    }
    // A reconnect callback run during the fetch may have looked the same hash up.
    if (HASH_NAME_NODE* hit = Find(cache, hash)) {
        hit->stamp = ++cache->counter;
        Lock_Leave(&cache->lock);
        return hit->name;
    }
    const uint32_t textBytes = TextBytes(name);
    if (!MakeRoom(cache, NODE_SIZE + textBytes)) {
        Lock_Leave(&cache->lock);
        return kNullName;
    }
    HASH_NAME_NODE** slot = FreeSlot(cache, hash);
    if (slot == nullptr) {
        Lock_Leave(&cache->lock);
        return kNullName;
    }
    HASH_NAME_NODE* node = EndNode(cache);
    cache->nodeTop += NODE_SIZE;
    cache->stringTop -= textBytes;
    std::memcpy(cache->stringTop, name, textBytes);
    node->child[0] = nullptr;
    node->child[1] = nullptr;
    node->hash = hash;
    node->stamp = ++cache->counter;
    node->name = reinterpret_cast<char16_t*>(cache->stringTop);
    *slot = node;
    Lock_Leave(&cache->lock);
    return node->name;
}

void HashNames_Reset(HASH_NAME_CACHE* cache, uint32_t sizeLimit) {
    Lock_Enter(&cache->lock);
    if (cache->storage != nullptr) {
        Debug_GetHeap()->Free(cache->storage, nullptr, 0);
    }
    cache->storage = nullptr;
    cache->size = 0;
    cache->stringTop = nullptr;
    cache->nodeTop = nullptr;
    cache->root = nullptr;
    cache->counter = 0;
    cache->sizeLimit = sizeLimit != 0 ? sizeLimit : Debug_GetNameCacheLimit();
    Lock_Leave(&cache->lock);
}
