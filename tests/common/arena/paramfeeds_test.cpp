// Parameter feeds: fed parameters are taken over (the engine no longer feeds them), copied from
// their sources each frame and given back at release; the default source formats by kind and
// shape; empty and null lists.
#include "common/code/arena/paramfeeds.h"

#include <gtest/gtest.h>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/effect.h"
#include "gfx/material.h"
#include "tests/support/effect_builder.h"

namespace {

// The three hashes need only differ from one another, because the parameters are told apart by
// hash alone. The constructor writes them into the effect block and the tests look parameters up
// by them.
constexpr NAME_HASH kVector = 0x5151u, kScalar = 0x5252u, kPlain = 0x5353u;

// A bound material whose vector and scalar can be fed; a third parameter cannot.
struct FED_MATERIAL {
    // The block is built and bound in place, so m points into block.bytes and stays good only
    // while that buffer is neither moved nor resized. ADD_FAILURE does not end the test, so a
    // caller checks bound before it uses m.
    FED_MATERIAL()
    {
        EFFECT_BUILDER b;
        EB_PARAM v{"v"};
        v.nameHash = kVector;
        v.link = true;
        EB_PARAM s{"s"};
        s.nameHash = kScalar;
        s.columns = 1;
        s.link = true;
        EB_PARAM p{"p"};
        p.nameHash = kPlain;
        b.params = {v, s, p};
        b.techniques = {{"Main", {{"Only"}}}};
        block = b.Build();
        m = reinterpret_cast<MATERIAL*>(block.bytes.data());
        const char* why = nullptr;
        bound = Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &why) == 1;
        if (!bound) ADD_FAILURE() << why;
    }
    // The effect pointer is read before Material_Unbind, so nothing depends on what the material
    // holds afterwards. The material goes before the effect it was bound to.
    ~FED_MATERIAL()
    {
        if (bound && m->effect != nullptr) {
            EFFECT* e = m->effect;
            Material_Unbind(m);
            Effect_Unbind(e);
        }
    }
    // A copy would own a second buffer while its m still pointed into the first, and both
    // destructors would unbind the same material.
    FED_MATERIAL(const FED_MATERIAL&) = delete;
    FED_MATERIAL& operator=(const FED_MATERIAL&) = delete;
    float Get(NAME_HASH name, int32_t i)
    {
        // The buffer starts at -1, which no test expects, so a component that was not written
        // shows up as a mismatch. The index must be 0 to 3.
        float v[4] = {-1, -1, -1, -1};
        MaterialParam_GetFloats(Material_FindParam(m, name), v, 4);
        return v[i];
    }
    EFFECT_BLOCK block;
    MATERIAL* m = nullptr;
    bool bound = false;
};

TEST(ParamFeeds, FedParametersAreTakenOverCopiedEachFrameAndGivenBack)
{
    FED_MATERIAL fm;
    ASSERT_TRUE(fm.bound);
    float vector[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    float scalar = 0.5f;
    ASSERT_EQ(Material_SetParamSource(fm.m, vector, kVector), 1);
    ASSERT_EQ(Material_SetParamSource(fm.m, &scalar, kScalar), 1);
    ASSERT_NE(fm.m->flags & MATFLAG_SOURCES, 0u);
    // The baseline is taken after both sources are set and before the list is built, so the later
    // comparison measures just what the list itself allocated.
    const uint32_t blocks = Main_GetGameHeap()->GetAllocatedCount();
    // The list is given as two entries long with a null second entry. The count of 2 further down
    // is the number of fed parameters, both from the first material, not the number of materials.
    MATERIAL* list[] = {fm.m, nullptr};
    PARAMETER_FEED_LIST* feeds = ParamFeeds_BuildMaterials(list, 2);
    ASSERT_NE(feeds, nullptr);
    ASSERT_EQ(feeds->count, 2);
    EXPECT_EQ(MaterialParam_GetSource(Material_FindParam(fm.m, kVector)), nullptr) << "no longer fed by the engine";
    EXPECT_EQ(fm.m->flags & MATFLAG_SOURCES, 0u) << "the material's feed flag is cleared";

    // The feed keeps the addresses of these variables rather than their values at build time, so
    // the new 30 must arrive while component 0 still reads 1.
    vector[2] = 30.0f;
    scalar = 0.25f;
    EXPECT_EQ(ParamFeeds_Update(feeds), 2);
    EXPECT_EQ(fm.Get(kVector, 0), 1.0f);
    EXPECT_EQ(fm.Get(kVector, 2), 30.0f);
    EXPECT_EQ(fm.Get(kScalar, 0), 0.25f);
    scalar = 0.75f;
    ParamFeeds_Update(feeds);
    EXPECT_EQ(fm.Get(kScalar, 0), 0.75f) << "every frame";

    ParamFeeds_Release(feeds);
    EXPECT_EQ(MaterialParam_GetSource(Material_FindParam(fm.m, kVector)), vector) << "the sources go back";
    EXPECT_EQ(MaterialParam_GetSource(Material_FindParam(fm.m, kScalar)), &scalar);
    EXPECT_EQ(Main_GetGameHeap()->GetAllocatedCount(), blocks) << "the list is freed";
    // The sources are back on the material and point at locals of this test. They are cleared here
    // because fm, declared first, is destroyed after those locals.
    Material_SetParamSource(fm.m, nullptr, kVector);
    Material_SetParamSource(fm.m, nullptr, kScalar);
}

TEST(ParamFeeds, AMaterialWithoutFedParametersGivesAnEmptyListAndNullIsIgnored)
{
    FED_MATERIAL fm;
    MATERIAL* list[] = {fm.m};
    // No source was set, so the result is a real list of count 0, which still has to be released.
    // That differs from the null that a null request gives below.
    PARAMETER_FEED_LIST* feeds = ParamFeeds_BuildMaterials(list, 1);
    ASSERT_NE(feeds, nullptr);
    EXPECT_EQ(feeds->count, 0);
    EXPECT_EQ(ParamFeeds_Update(feeds), 0);
    ParamFeeds_Release(feeds);
    EXPECT_EQ(ParamFeeds_Build(nullptr), nullptr);
    EXPECT_EQ(ParamFeeds_Update(nullptr), 0);
    ParamFeeds_Release(nullptr);
}

TEST(ParamFeeds, TheSourceFormatFollowsTheKindTheScaleAndTheShape)
{
    const auto param = [](uint32_t kind, float scale, uint32_t rows, uint32_t columns) {
        EFFECT_PARAM p{};
        // The kind sits in the flags from bit 9 up: kind 5 gives 0xA00.
        p.flags = static_cast<uint16_t>(kind << 9);
        p.scale = scale;
        p.format = rows << PARAMFMT_ROWS_SHIFT | columns << PARAMFMT_COLUMNS_SHIFT | 4u;
        return p;
    };
    // Kinds 1 and 5 depend on the scale: at 1 they get a packed format, otherwise the one kind 0
    // has for that shape. So kind 1 at 4 x 4 gives 0x1451DAB1 at scale 1 and 0xF83341CF at 0.5.
    // Kinds 3 and 6 keep their own format even at 0.5.
    const struct {
        uint32_t kind;
        float scale;
        uint32_t rows, columns;
        NAME_HASH want;
    } cases[] = {
        {0, 1.0f, 4, 4, 0xF83341CFu}, {0, 1.0f, 1, 4, 0x0F14FD0Cu}, {4, 2.0f, 3, 1, 0x0F14FD0Cu},
        {0, 1.0f, 1, 1, 0xC9A55E95u}, {1, 1.0f, 4, 4, 0x1451DAB1u}, {1, 0.5f, 4, 4, 0xF83341CFu},
        {3, 0.5f, 1, 4, 0x55813692u}, {6, 0.5f, 1, 4, 0x96B58C11u}, {2, 1.0f, 1, 4, 0x96B58C11u},
        {5, 2.0f, 1, 4, 0x0F14FD0Cu}, {5, 1.0f, 4, 4, 0x96B58C11u},
    };
    for (const auto& c : cases) {
        const EFFECT_PARAM p = param(c.kind, c.scale, c.rows, c.columns);
        EXPECT_EQ(ParamFeeds_DefaultFormat(&p)->name, c.want)
            << "kind " << c.kind << " scale " << c.scale << " " << c.rows << " x " << c.columns;
    }
}

}  // namespace
