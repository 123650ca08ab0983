// The uniform-art handler: a resource with its data block loads, one without it is refused; the
// handler goes into the engine's list once and comes out again.
#include "common/code/arena/uniformart.h"

#include <gtest/gtest.h>

#include "tests/support/resource_fixture.h"
#include "tools/archive/archive.h"
#include "tools/content/uniformartwriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// Checks the uniform-art handler from two sides: what it accepts during an archive load, and how
// it joins and leaves a handler list. The load test writes small archives to disk and loads them
// through a private registry. The list test works on the engine's global registry and ends with
// the handler out of it.
constexpr NAME_HASH kPackage = 0x0A27F001u;

TEST(UniformArt, AResourceWithoutItsDataBlockIsRefusedAtLoad)
{
    RESOURCE_TEST_ENV env(4u << 20);
    Resource_RegisterHandler(&env.global, UniformArt_GetHandler());
    // The handler's answer on each kind of resource, and the archive's load with it.
    const struct {
        bool withEmpty;
        int32_t loads;
    } cases[] = {{false, 1}, {true, 0}};
    // The sound resource 0x100 is in both archives, so a refusal of the second can come only from
    // the added empty one.
    for (const auto& c : cases) {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        UniformArtWriter_Add(&w, 0x100u, 5);
        if (c.withEmpty) UniformArtWriter_AddEmpty(&w, 0x200u);
        const std::u16string path = env.Save("uniformart.iff", w.WriteStatic());
        ZQSTATICCONTEXT context;
        const int32_t loaded =
            Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, nullptr, 0, u"test", 1);
        EXPECT_EQ(loaded, c.loads) << (c.withEmpty ? "a resource without its block refuses the archive" : "sound");
        // A refused archive leaves no package to query or unload.
        if (!loaded) continue;
        const auto* art = static_cast<const UNIFORM_ART_BLOCK*>(
            Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, 0x100u, UNIFORM_ART_TYPE, nullptr, 0}));
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->team, 5u);
        // The next pass loads under the same package name, and this pass's context goes out of
        // scope here.
        EXPECT_EQ(Resource_UnloadRootContext(&env.global, kPackage), 1);
    }
    // The handler outlives env, so it must leave env's list before that list is destroyed.
    ResourceHandler_Unlink(UniformArt_GetHandler());
}

TEST(UniformArt, TheHandlerIsLinkedOnceAndUnlinkedAgain)
{
    ZQRESOURCEHANDLER* head = &Resource_GetGlobal()->handlers;
    EXPECT_EQ(UniformArt_RegisterHandler(), 1);
    EXPECT_EQ(UniformArt_RegisterHandler(), 1) << "a second registration changes nothing";
    EXPECT_EQ(ResourceHandler_Find(head, UNIFORM_ART_TYPE), UniformArt_GetHandler());
    EXPECT_EQ(head->next, UniformArt_GetHandler()) << "inserted after the list head";
    EXPECT_EQ(UniformArt_IsRegistered(), 1);
    EXPECT_EQ(UniformArt_UnregisterHandler(), 1);
    EXPECT_EQ(ResourceHandler_Find(head, UNIFORM_ART_TYPE), nullptr);
    EXPECT_EQ(UniformArt_IsRegistered(), 0);
    EXPECT_EQ(UniformArt_UnregisterHandler(), 1) << "unlinking twice is harmless";
}

}  // namespace
