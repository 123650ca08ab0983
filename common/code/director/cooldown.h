// Long cooldowns of director rules (a repeat limit below -2: that many minutes of gameplay time,
// kept across games): a table of 1,024 entries saved with the user's data, so a presentation is not
// repeated too soon in the next game either.
#pragma once

#include <cstdint>

struct DIRECTOR_SCRIPT;
struct DIRECTOR_RULE;

enum : uint32_t {
    DIRECTOR_COOLDOWN_ENTRIES = 1024,
    DIRECTOR_COOLDOWN_ENTRY_SIZE = 12,
    DIRECTOR_COOLDOWN_IMAGE_SIZE = 4 + DIRECTOR_COOLDOWN_ENTRIES * DIRECTOR_COOLDOWN_ENTRY_SIZE,
};

struct DIRECTOR_COOLDOWN_ENTRY {
    uint32_t script;  // the first word of the rule's script
    int32_t key;      // the rule's byte offset within its script + 1; 0 a free entry
    uint32_t expiry;  // the gameplay minute at which the cooldown ends
};

struct DIRECTOR_COOLDOWN_TABLE {
    int32_t count;  // entries in use
    DIRECTOR_COOLDOWN_ENTRY entries[DIRECTOR_COOLDOWN_ENTRIES];
    int32_t loaded;  // 1 once an image has been read
};

// The rule fired: its cooldown of minus its repeat limit minutes starts now (nothing with the
// table full).
void DirectorCooldown_Record(const DIRECTOR_SCRIPT* script, DIRECTOR_RULE* rule);
// Whether the rule's cooldown still runs; an expired one is freed and the rule counts as never
// fired.
int32_t DirectorCooldown_IsBlocked(const DIRECTOR_SCRIPT* script, DIRECTOR_RULE* rule);
// The save image (little-endian count, then the entries). While a game is loaded the table is
// first prepared: entries of scripts no longer loaded and expired ones are dropped, the others
// keep their remaining minutes, which become the next game's expiries as its clock starts at 0.
void DirectorCooldown_WriteImage(void* out);
// Reads an image once per run; later reads change nothing. The count is recounted from the
// entries in use, so a damaged or foreign count never steers a scan.
void DirectorCooldown_ReadImage(const void* in);
int32_t DirectorCooldown_GetImageSize();
const DIRECTOR_COOLDOWN_TABLE* DirectorCooldown_GetTable();
// The gameplay minute now (the gameplay clock in whole minutes).
uint32_t DirectorCooldown_CurrentMinute();
// Empties the table and forgets any read (a new run).
void DirectorCooldown_Reset();
