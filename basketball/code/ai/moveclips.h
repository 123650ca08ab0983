// The moves clip package: the archive that holds every clip and clip set the move tables and the
// animation catalogue bind by name. The game loads it with its game data; the move init binds
// every table over it, and each name the package lacks is reported once.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct ANM_CLIP;

// The context the game loader loads the package under.
inline constexpr const char* MOVES_CLIP_PACKAGE_NAME = "GAMEDATA";
inline constexpr NAME_HASH MOVES_CLIP_PACKAGE = Hash_NarrowConst(MOVES_CLIP_PACKAGE_NAME);

enum : int32_t {
    MOVES_BIND_NOT_LOADED = -1,
    MOVES_REPORT_NAMES = 64,  // missing names kept for the report (the count goes on)
};

// What the last binding found.
struct MOVES_BINDING {
    NAME_HASH package;
    int32_t loaded;    // the package's context was there
    int32_t lookups;   // names asked, repeats included
    int32_t missing;   // distinct names the package lacks
    NAME_HASH missingNames[MOVES_REPORT_NAMES];
    NAME_HASH missingTypes[MOVES_REPORT_NAMES];
    const char* missingTexts[MOVES_REPORT_NAMES];  // the name as its table spells it, when it says
};

// Runs every table's binder and the catalogue's over the package. Returns the count of distinct
// names missing (0: every table found all it binds), or MOVES_BIND_NOT_LOADED when no context of
// that package is loaded (every table is then bound to nothing, reported in one line).
int32_t Mvs_BindMoveClips(NAME_HASH package);
// Every table bound to nothing (no report).
void Mvs_UnbindMoveClips();
const MOVES_BINDING* Mvs_GetMoveClipBinding();

// Every name the binders ask for, each once in the order first asked, with its type
// (ANM_TYPE_SINGLE_ACTOR or ANM_TYPE_MULTIPLE_ACTOR): what a package must hold. The binders run
// over a package that is not loaded, so the tables end bound to nothing.
typedef void (*MOVES_NAME_VISITOR)(void* user, NAME_HASH name, NAME_HASH type);
int32_t Mvs_ListMoveClipNames(MOVES_NAME_VISITOR visit, void* user);

// The binders of the tables that name their clips in the text: the clip of that name in the
// package; a missing one is noted by name for the report and the package's stand clip taken in
// its place (null when the package lacks that too).
const ANM_CLIP* Mvs_FindMoveClip(NAME_HASH package, const char* name);
inline constexpr const char* MOVES_STAND_CLIP_NAME = "loco_stand";
