// Hash-name lookup for diagnostics: turns NAME_HASH values back into names by asking the debug
// server over the debug link, and keeps the answers in a small least-recently-used cache in
// the debug heap, searched through a binary trie on the bits of the hash. Without a debug link
// every lookup gives nothing, and dumps print their hashes alone.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/thread.h"

// Five words in the node area at the storage's start.
struct HASH_NAME_NODE {
    HASH_NAME_NODE* child[2];
    NAME_HASH hash;
    uint32_t stamp;  // last use; 0 marks a node chosen for eviction
    char16_t* name;  // its text in the string area
};
static_assert(sizeof(HASH_NAME_NODE) == 20);

struct HASH_NAME_CACHE {
    THREAD_LOCK lock;
    uint32_t counter;      // the last stamp given out
    uint8_t* storage;      // null until the first lookup that needs it
    uint32_t size;
    uint8_t* stringTop;    // lowest byte of the string area, which grows down from the end
    uint8_t* nodeTop;      // end of the node area, which grows up from the start
    HASH_NAME_NODE* root;
    uint32_t sizeLimit;    // Debug_GetNameCacheLimit() unless set otherwise
};

enum : uint32_t {
    HASH_NAMES_FETCH_CAPACITY = 1024,  // characters asked for per name
};

HASH_NAME_CACHE* HashNames_Get();
// The name, or null (no link, or the server does not know it). Hash 0 gives "(null)"; so does a
// name the cache cannot make room for. The text stays valid until a later lookup makes room,
// so callers copy or print it at once.
const char16_t* HashNames_Lookup(HASH_NAME_CACHE* cache, NAME_HASH hash);
// Asks the server for the name: 1 with the name in `out` (terminated, at most capacity - 1
// characters); 0 with an empty text.
int32_t HashNames_Fetch(char16_t* out, NAME_HASH hash, uint32_t capacity);
// Empties the cache and gives its storage back; the next lookup sizes it again, at most
// `sizeLimit` bytes (0: the debug heap's limit).
void HashNames_Reset(HASH_NAME_CACHE* cache, uint32_t sizeLimit);

// Copies 16-bit units with their bytes exchanged up to the first zero unit and terminates the
// copy; `destination` may be `source`. Returns the number of characters.
int32_t Str_SwapCopy16(char16_t* destination, const char16_t* source);
