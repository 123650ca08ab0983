// The animation token table the playback reads: one row a token type (0-164) with the flags the
// advance reads and the handler it calls when a playing clip passes a token of that type. The move
// system gives the program's own table at start-up (Anm_InstallTokenTable); until then every row is
// empty (no flags, no handler), so the animation layer builds, runs and tests without it.
#pragma once

#include <cstdint>

struct ANM_TOKEN;
struct ANM_CLIP;
struct COURT_ACTOR;

enum : uint32_t {
    ANM_TOKEN_SPLITTING = 0x1,  // the advance stops at the token so its handler runs at its time
    ANM_TOKEN_PASSIVE = 0x2,    // the token does not count as an event of a time window
    ANM_TOKEN_TYPE_COUNT = 165,
};

typedef void (*ANM_TOKEN_HANDLER)(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor);

struct ANIM_TOKEN_ENTRY {
    uint32_t flags;
    ANM_TOKEN_HANDLER handler;
};
static_assert(sizeof(ANIM_TOKEN_ENTRY) == 8);
// The animation layer's name for the same row.
typedef ANIM_TOKEN_ENTRY ANM_TOKEN_TYPE;

// The table in use: ANM_TOKEN_TYPE_COUNT rows.
const ANIM_TOKEN_ENTRY* Anm_TokenTypeTable();
// Makes a table of ANM_TOKEN_TYPE_COUNT rows the one in use (null: the program's own).
void Anm_UseTokenTable(const ANIM_TOKEN_ENTRY* table);
// The program's own table of ANM_TOKEN_TYPE_COUNT rows (null: none, every row empty).
void Anm_SetProgramTokenTable(const ANIM_TOKEN_ENTRY* table);
// Null (flags 0) outside 0-164.
ANM_TOKEN_HANDLER Anm_GetTokenHandler(int32_t type);
uint32_t Anm_GetTokenFlags(int32_t type);
