// The player texture pool: a stack of same-sized render textures taken and given back by slot.
#include <gtest/gtest.h>

#include "basketball/code/texturepool.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "gfx/texture.h"

namespace {

// The pool is one global object reached through TexturePool_Get(), so each test ends by destroying
// it; otherwise its textures and free count would carry over into the next test.
class TexturePool : public ::testing::Test {
protected:
    void TearDown() override { TexturePool_Destroy(); }
};

TEST_F(TexturePool, TakesTheLastFreeTextureAndAnEmptyPoolLeavesTheSlotEmpty)
{
    TexturePool_Create(2, 256, 256, 21, 2);
    const PLAYER_TEXTURE_POOL* pool = TexturePool_Get();
    ASSERT_EQ(pool->count, 2);
    TEXTURE_RECORD* second = pool->textures[1];
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % 16, 0u) << "records are 16-byte aligned";
    EXPECT_NE(second->flags & TEXFLAG_RENDER_TARGET, 0u) << "the sweat maps are drawn into";
    TEXTURE_RECORD* a = nullptr;
    TEXTURE_RECORD* b = nullptr;
    TEXTURE_RECORD* c = nullptr;
    TexturePool_Take(&a);
    EXPECT_EQ(a, second) << "the top of the stack";
    // Returning a texture sets the caller's slot to null, so the address is kept here for the
    // comparison after the return.
    TEXTURE_RECORD* held = a;
    TexturePool_Take(&a);
    EXPECT_EQ(a, held) << "a full slot keeps its texture";
    TexturePool_Take(&b);
    // Both textures are out by now, one in a and one in b, so this third take finds the pool dry.
    TexturePool_Take(&c);
    EXPECT_EQ(c, nullptr) << "a dry pool leaves the slot empty";
    EXPECT_EQ(pool->free, 0);
    TexturePool_Return(&c);
    EXPECT_EQ(pool->free, 0) << "an empty slot gives nothing back";
    TexturePool_Return(&a);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(pool->free, 1);
    TexturePool_Take(&c);
    EXPECT_EQ(c, held) << "the returned texture is the next one taken";
}

TEST_F(TexturePool, DestroyFreesTheBlockEvenWithTexturesStillTakenAndALateReturnOnlyClearsTheSlot)
{
    // Counted before the pool exists, so the checks compare differences and don't depend on what
    // else lives on the game heap.
    const uint32_t before = Main_GetGameHeap()->GetAllocatedCount();
    TexturePool_Create(3, 64, 64, 21, 2);
    EXPECT_EQ(Main_GetGameHeap()->GetAllocatedCount(), before + 1) << "one game-heap block for the pool";
    TEXTURE_RECORD* slot = nullptr;
    TexturePool_Take(&slot);
    // The slot still holds its old pointer after this call. Nothing tracks taken textures back to
    // their slots, so the holder has to clear its own slot through TexturePool_Return.
    TexturePool_Destroy();
    EXPECT_EQ(Main_GetGameHeap()->GetAllocatedCount(), before);
    EXPECT_EQ(TexturePool_Get()->free, 0);
    TexturePool_Return(&slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(TexturePool_Get()->free, 0) << "nothing is pushed onto a pool that is gone";
    TexturePool_Create(0, 256, 256, 21, 2);
    EXPECT_EQ(TexturePool_Get()->block, nullptr) << "no textures, no block";
}

}  // namespace
