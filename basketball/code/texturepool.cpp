/*
 * Carves one game-heap block into an array of pointers followed by the texture records, creates
 * the textures in one batch and lends them out as a stack. Pointer entries below the free count
 * are available: a take lowers the count and a return raises it, so textures may come back in any
 * order. Without a pool the count is zero, and a take leaves the slot null.
 */
#include "basketball/code/texturepool.h"

#include <new>

#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "gfx/texture.h"

namespace {

PLAYER_TEXTURE_POOL g_pool{};

// Rounds up to a multiple of 16: 20 gives 35 & ~15 = 32, while 32 stays 32.
uint32_t Up16(uint32_t v) { return (v + 15u) & ~15u; }

}  // namespace

void TexturePool_Create(int32_t count, int32_t width, int32_t height, int32_t format, int32_t usage)
{
  if (g_pool.block != nullptr) TexturePool_Destroy();
  if (count <= 0 || width <= 0 || height <= 0) return;
  const uint32_t n = static_cast<uint32_t>(count);
  const uint32_t pointers = Up16(n * sizeof(TEXTURE_RECORD*));
  // The stride between records is the rounded size, so code that walks them must step by it as the
  // destroy loop does.
  const uint32_t records = n * Up16(sizeof(TEXTURE_RECORD));
  auto* block = static_cast<uint8_t*>(Main_GetGameHeap()->Alloc(pointers + records, 16, HEAP_MODE_DEFAULT, nullptr, 0));
  if (block == nullptr) return;
  g_pool.width = static_cast<uint32_t>(width);
  g_pool.height = static_cast<uint32_t>(height);
  g_pool.format = static_cast<uint32_t>(format);
  g_pool.usage = static_cast<uint32_t>(usage);
  g_pool.block = block;
  g_pool.textures = reinterpret_cast<TEXTURE_RECORD**>(block);
  g_pool.records = reinterpret_cast<TEXTURE_RECORD*>(block + pointers);
  for (uint32_t i = 0; i < n; ++i)
    g_pool.textures[i] = new (block + pointers + i * Up16(sizeof(TEXTURE_RECORD))) TEXTURE_RECORD{};
  Texture_CreateBatch(g_pool.textures, n, g_pool.format, g_pool.width, g_pool.height, g_pool.usage);
  g_pool.count = count;
  g_pool.free = count;
}

void TexturePool_Destroy()
{
  if (g_pool.block == nullptr) return;
  // The records live in the block: one still taken goes with it, or the device would keep an
  // object whose record is freed memory.
  for (int32_t i = 0; i < g_pool.count; ++i)
    Texture_Release(reinterpret_cast<TEXTURE_RECORD*>(reinterpret_cast<uint8_t*>(g_pool.records) +
                                                      static_cast<uint32_t>(i) * Up16(sizeof(TEXTURE_RECORD))));
  Main_GetGameHeap()->Free(g_pool.block, nullptr, 0);
  g_pool = PLAYER_TEXTURE_POOL{};
}

void TexturePool_Take(TEXTURE_RECORD** slot)
{
  if (slot == nullptr || *slot != nullptr || g_pool.free <= 0) return;
  *slot = g_pool.textures[--g_pool.free];
}

void TexturePool_Return(TEXTURE_RECORD** slot)
{
  if (slot == nullptr || *slot == nullptr) return;
  // The entry overwritten here belongs to a texture already handed out, so no free one is lost.
  if (g_pool.block != nullptr && g_pool.free < g_pool.count) g_pool.textures[g_pool.free++] = *slot;
  *slot = nullptr;
}

const PLAYER_TEXTURE_POOL* TexturePool_Get() { return &g_pool; }
