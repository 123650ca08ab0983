// Shared state of the texture module's own files.
#pragma once

#include <cstdint>

#include "gfx/texture.h"

// One per process, published in the boot block's named objects under the hash of "ZQTEXTURE".
struct TEXTURE_GLOBALS {
  uint32_t useCount;
  TEXTURE_RECORD fallback2D;
  TEXTURE_RECORD fallbackCube;
  TEXTURE_RECORD sentinel;  // its links head the list of live textures
  uint32_t maxWidth, maxHeight, maxDepth;
  uint32_t listExists;
  uint32_t white[8 * 8 * 6];  // the fallbacks' pixels
  // Hooks of the material module (bindings) and of the debug link (names); null: none.
  void (*detachBindings)(TEXTURE_RECORD* t);
  void (*notifyBindings)(TEXTURE_RECORD* t);
  int32_t (*bindingsLastUse)(const TEXTURE_RECORD* t, int32_t stamp);
  TEXTURE_NAME_LOOKUP nameLookup;
};

// Marker in the record's first reserved word at offset 228: the palette is a system-heap copy.
constexpr uint32_t TEXTURE_OWNS_PALETTE = 0x4C415050u;
// Marker in the third reserved word (offset 236): the record is a reference to another
// texture's pixels, now pointed at them; the second (offset 232) keeps the name it refers to,
// so that the stored reference comes back on unbinding and can be pointed elsewhere.
constexpr uint32_t TEXTURE_KEPT_REFERENCE = 0x46455252u;
// Or: the record has pixels of its own, whose stored offset the second word keeps for unbinding
// (the pointer may lead to a heap copy or a kept level, which say nothing of it).
constexpr uint32_t TEXTURE_KEPT_OFFSET = 0x5346464Fu;
// While a stored record is bound, the words that are zero in its stored form keep what unbinding
// restores: slotSpare[0] the stored flags, slotSpare[1] width | height << 16, reserved2[0] the
// depth, reserved0 the stored palette word and reserved1 the format.

TEXTURE_GLOBALS* Texture_Globals();
void Texture_LockList();
void Texture_UnlockList();
void Texture_LinkRecord(TEXTURE_RECORD* t);
void Texture_UnlinkRecord(TEXTURE_RECORD* t);
void Texture_ResetBindingHead(TEXTURE_RECORD* t);
bool Texture_HasBindings(const TEXTURE_RECORD* t);
void Texture_DetachBindings(TEXTURE_RECORD* t);
void Texture_RegisterDeviceClass();
void Texture_UnregisterDeviceClass();
// The device's recycler (Gfx_AddRecycler): every linked record of the default pool.
void Texture_RecycleDefaultPool(void* user);
