// The animation-script bank (every compiled script, found by the hash of its name), the
// animation name table (the scripts code starts by row number) and the clip catalogue (the
// numbered clips the scripts play; variant rows hold a two-participant clip set).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"

struct ANIM_CHANNEL;
struct ANM_CLIP;
struct ANM_CLIP_SET;

constexpr int32_t ANIM_NAME_ROWS = 809;
constexpr int32_t ANIM_CATALOGUE_ROWS = 1471;

// Name-table rows that code starts by number.
enum : int32_t {
    ANIM_SCRIPT_ONE_SHOT = 274,
    ANIM_SCRIPT_PASS_OUT_OF_SHOT = 276,
    ANIM_SCRIPT_PLAYER_STAND = 339,
    ANIM_SCRIPT_ROLLING_BLEND = 398,
    ANIM_SCRIPT_PLAYER_INIT_STAND = 399,
    ANIM_SCRIPT_FINISH_PIVOT = 400,
    ANIM_SCRIPT_JUMPSHOT_OVER = 511,
};

// Catalogue row the stand script poses.
constexpr int32_t ANIM_CLIP_ROW_STAND = 802;

struct ANISCRIPT_DIR_ENTRY {
    NAME_HASH hash;
    uint32_t offset;  // bytes into the instruction area
};
static_assert(sizeof(ANISCRIPT_DIR_ENTRY) == 8);

// The directory (in ascending order of offset) and the instruction area follow the count.
struct ANISCRIPT_BANK {
    uint32_t entryCount;
    ANISCRIPT_DIR_ENTRY entries[1];
};
static_assert(offsetof(ANISCRIPT_BANK, entries) == 4);

struct ANIM_NAME_ENTRY {
    const char16_t* name;
    int32_t offset;  // -1 until resolved, and for a name the bank lacks
    NAME_HASH hash;
};
static_assert(sizeof(ANIM_NAME_ENTRY) == 12);

struct ANIM_CATALOGUE_ROW {
    void* pointer;         // ANM_CLIP, or the ANM_CLIP_SET of a variant row
    uint32_t hasVariants;  // 0 or 1
};
static_assert(sizeof(ANIM_CATALOGUE_ROW) == 8);

// ---- The bank ----

// Checks a bank image of `size` bytes before it is used: a directory that fits, offsets in
// ascending order at instruction starts, no hash twice, every instruction a known opcode whose
// operand count fits and whose jump target starts an instruction. *error names the fault.
bool Anm_CheckScriptBank(const uint8_t* image, uint32_t size, const char** error);
// The name a move table's row is bound by: the stem, the row in at least `digits` decimal digits,
// and "_m" for its mirrored clip ("catch_07", "catch_07_m", "dive_3").
NAME_HASH Anm_HashRowName(const char* stem, int32_t row, int32_t digits, int32_t mirrored);
// Makes a checked image the bank the channels run (null: the program's own bank). The name
// table is resolved against it at once. False, and nothing changed, when the image fails.
bool Anm_UseScriptBank(const uint8_t* image, uint32_t size);

const ANISCRIPT_BANK* Anm_GetScriptBank();
const uint8_t* Anm_GetScriptArea();
uint32_t Anm_GetScriptAreaSize();

// ---- The name table ----

void Anm_ResolveScriptNames();
int32_t Anm_GetScriptNameOffset(int32_t row);  // -1 when absent or the row is out of range
const char16_t* Anm_GetScriptNameText(int32_t row);  // null out of range
const ANIM_NAME_ENTRY* Anm_GetScriptNameEntry(int32_t row);
void Anm_JumpToScriptOffset(int32_t offset, ANIM_CHANNEL* channel);

// ---- The catalogue ----

// Name hash of a row's clip (or clip set) as the catalogue source names it.
NAME_HASH Anm_GetCatalogueClipName(int32_t row);
bool Anm_CatalogueRowHasVariants(int32_t row);
// Fills every row's pointer from the loaded clips of the package; rows whose clip is not loaded
// keep null. Returns the number of rows found.
int32_t Anm_BindCatalogueClips(NAME_HASH package);
// Sets one row (clamped as every lookup clamps).
void Anm_SetCatalogueRow(int32_t row, void* pointer, uint32_t hasVariants);
void Anm_ClearCatalogue();
const ANIM_CATALOGUE_ROW* Anm_GetCatalogueRow(int32_t row);

ANM_CLIP* Anm_GetCatalogueClip(const ANIM_CHANNEL* channel, int32_t row);
ANM_CLIP* Anm_GetChannelClip(const ANIM_CHANNEL* channel);
ANM_CLIP* Anm_GetChannelPendingClip(const ANIM_CHANNEL* channel);
ANM_CLIP* Anm_GetChannelPreviousClip(const ANIM_CHANNEL* channel);
ANM_CLIP_SET* Anm_GetChannelVariantSet(const ANIM_CHANNEL* channel);
void Anm_SetChannelDirectClip(ANIM_CHANNEL* channel, ANM_CLIP_SET* variantSet, int32_t index);
ANM_CLIP* Anm_GetChannelPlayingClip(const ANIM_CHANNEL* channel);
