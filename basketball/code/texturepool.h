// The player texture pool: same-sized render textures that the sweat maps draw into, made in one
// batch when the players are set up. The free textures are the first entries of the pointer array
// (a stack); a taker holds his in a slot and gives it back through the same slot.
#pragma once

#include <cstdint>

struct TEXTURE_RECORD;

struct PLAYER_TEXTURE_POOL {
  uint32_t width;
  uint32_t height;
  uint32_t format;
  uint32_t usage;
  void* block;               // game heap: the pointer array, then the records
  TEXTURE_RECORD** textures;
  TEXTURE_RECORD* records;
  int32_t count;
  int32_t free;
};

// A second create first destroys the pool it replaces.
void TexturePool_Create(int32_t count, int32_t width, int32_t height, int32_t format, int32_t usage);
void TexturePool_Destroy();
// An empty slot gets the last free texture; a full slot, or an empty pool, leaves it as it is.
void TexturePool_Take(TEXTURE_RECORD** slot);
// A slot's texture goes back on the free stack and the slot is cleared; an empty slot does nothing.
void TexturePool_Return(TEXTURE_RECORD** slot);
const PLAYER_TEXTURE_POOL* TexturePool_Get();
