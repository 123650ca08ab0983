// Effect tweakables: small resources of hand-tuned material parameter values keyed by three
// identifiers (group, sub-identifier, item). While a game is set up the loaders register the sets
// their archives hold; models then have their materials' parameters overwritten by the entry that
// matches their keys. Sets are fixed up in place by their resource handler (relative references
// become addresses on load and go back on unload), and the registry threads its list through each
// set's first word.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MATERIAL;

enum : uint32_t {
    FXTWEAKABLES_TYPE = 0xDB42A372u,
    FXTWEAKABLES_OLD_TYPE = 0xB69815A5u,  // an older layout: accepted and ignored
};

enum : int32_t {
    FXTWEAKABLES_EMPTY = 0,
    FXTWEAKABLES_RESET = 1,
    FXTWEAKABLES_OPEN = 2,  // lookups answered
    FXTWEAKABLES_CLOSED = 3,
};

constexpr uint32_t FXTWEAKABLES_ENTRY_BYTES = 32;
constexpr uint32_t FXTWEAKABLES_PARAM_BYTES = 80;

// Both handlers into the resource system's list, and out again.
void FxTweakables_RegisterHandlers();
void FxTweakables_UnregisterHandlers();

// 1 when a stored set (size bytes, 4-aligned) is sound: its entry and parameter tables lie inside
// the block, counts are not negative and every entry's table fits; else 0 with the reason.
int32_t FxTweakables_Check(const uint8_t* block, uint32_t size, const char** error);
// The handler's load and unload on a set's bytes: references to addresses and back. A set that
// fails its check is refused unchanged (load returns 0).
int32_t FxTweakables_Load(uint8_t* block, uint32_t size);
void FxTweakables_Unload(uint8_t* block);

void FxTweakables_Reset();  // empties the registry, state reset
void FxTweakables_Open();
void FxTweakables_Close();
void FxTweakables_Clear();  // unlinks every set, state empty
int32_t FxTweakables_GetState();

// A loaded set of the given name in any package, or null.
void* FxTweakables_Find(NAME_HASH name);
// Puts the set at the head of the list (once; a set already listed stays where it is). The
// priority is the callers' and changes no lookup.
void FxTweakables_Register(void* set, int32_t priority);
// 1 while the set is in the registry's list.
int32_t FxTweakables_IsRegistered(const void* set);
// Writes the item identifier into every entry's third key, then registers the set.
void FxTweakables_RegisterStamped(void* set, int32_t priority, NAME_HASH item);
// While open: the entry with the three keys of the set registered first that holds them, applied
// to the material's parameters; 1 when one was applied.
int32_t FxTweakables_Apply(MATERIAL* material, NAME_HASH key1, NAME_HASH key0, NAME_HASH key2);

// The sRGB decoding curve (colour kinds of the parameters).
float FxTweakables_Linear(float value);
