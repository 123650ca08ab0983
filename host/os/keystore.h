// The per-user key store, in place of the system registry: keys named by paths
// ("Software\\Publisher\\Product") holding named UTF-16 text values, kept in one small file in
// the user's data folder. Names compare without regard to ASCII case. A damaged store reads
// as empty; the next write replaces it.
#pragma once

#include <cstdint>

struct OS_KEY;

enum : uint32_t {
    OS_KEY_NAME_MAX = 256,    // characters of a key path or value name
    OS_KEY_VALUE_MAX = 4096,  // bytes of a value
};

// Null when the key does not exist (or the store cannot be read).
OS_KEY* Os_KeyOpen(const char* subKey);
// Opens the key, making it when it does not exist; null when the store cannot be written.
OS_KEY* Os_KeyCreate(const char* subKey);
void Os_KeyClose(OS_KEY* key);
// Copies the value's bytes (at most *bytes) and sets *bytes to their count. 0 when the value
// does not exist or does not fit (then *bytes is the size needed).
int32_t Os_KeyQueryValue(OS_KEY* key, const char* name, char16_t* out, uint32_t* bytes);
// Stores `bytes` bytes of the text (an odd count is cut to whole characters). 1 on success.
int32_t Os_KeySetValue(OS_KEY* key, const char* name, const char16_t* value, uint32_t bytes);

// The store's file; tests point it elsewhere (null: the user's data folder).
uint32_t Os_GetKeyStorePath(char* out, uint32_t count);
void Os_TestSetKeyStorePath(const char* path);
