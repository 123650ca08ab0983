// Texture binders and visitors: lists bind each slot from the argument in order, an owner without
// a list binds nothing, and a visitor's walk visits every item until Next gives none.
#include "basketball/code/ai/texturebinder.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/hash.h"
#include "gfx/material.h"
#include "gfx/texture.h"
#include "tests/support/effect_builder.h"

namespace {

// Slots are found by the hash of their name, so binders and lookups here both go through this one
// function.
uint32_t H(const char* s) { return Hash_Narrow(s); }

struct TEXTURE {
    TEXTURE_RECORD record{};
    // An empty binding list is one whose first and last both hold the address of the record's own
    // first field. A copied TEXTURE would still point into the original, so these are used in
    // place.
    TEXTURE() { record.bindingFirst = record.bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&record.bindingFirst); }
};

// Picks one of its textures by the argument (a uniform, say); out of range gives none.
class BY_ARGUMENT : public TEXTURE_BINDER {
public:
    BY_ARGUMENT(const char* slot, std::vector<TEXTURE_RECORD*> choices) : TEXTURE_BINDER(H(slot)), textures(choices) {}
    TEXTURE_RECORD* Select(intptr_t argument) override
    {
        // Logged before the range check, so a refused argument is recorded too.
        asked.push_back(argument);
        // The size is cast to signed to match the argument, and the test for a negative one comes
        // before the index.
        return argument >= 0 && argument < static_cast<intptr_t>(textures.size()) ? textures[static_cast<size_t>(argument)] : nullptr;
    }
    std::vector<TEXTURE_RECORD*> textures;
    std::vector<intptr_t> asked;
};

// The material lives inside the block's bytes and m points into them, so the block has to last as
// long as m is used.
struct MODEL_MATERIAL {
    EFFECT_BLOCK block;
    MATERIAL* m;
    MODEL_MATERIAL()
    {
        EFFECT_BUILDER b;
        b.slots = {{"Base"}, {"Normal"}};
        b.techniques = {{"T", {{"P"}}}};
        block = b.Build();
        m = reinterpret_cast<MATERIAL*>(block.bytes.data());
        const char* why = nullptr;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // bind is reported with EXPECT and the reason text.
        EXPECT_EQ(Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &why), 1) << why;
    }
    ~MODEL_MATERIAL()
    {
        if (!(m->flags & MATFLAG_STORED) && m->effect) {
            // The effect is read before the material is unbound, so the second call does not
            // depend on what the first leaves in the material.
            EFFECT* e = m->effect;
            Material_Unbind(m);
            Effect_Unbind(e);
        }
    }
    TEXTURE_RECORD* In(const char* slot) { return MaterialSlot_GetTexture(Material_FindTextureSlot(m, H(slot))); }
};

TEST(TextureBinder, AListBindsEverySlotFromTheArgumentAndAnOwnerWithoutOneBindsNothing)
{
    MODEL_MATERIAL mat;
    TEXTURE homeBase, awayBase, homeNormal, awayNormal;
    BY_ARGUMENT base("Base", {&homeBase.record, &awayBase.record});
    BY_ARGUMENT normal("Normal", {&homeNormal.record, &awayNormal.record});
    // The list has no count; the null entry ends it.
    TEXTURE_BINDER* const list[] = {&base, &normal, nullptr};

    const TEXTURE_BINDER_OWNER none = {nullptr};
    TextureBinder_BindOwned(&none, mat.m, 1);
    EXPECT_TRUE(base.asked.empty()) << "an owner without binders asks nothing";

    const TEXTURE_BINDER_OWNER owner = {list};
    // Argument 1 picks the second texture of each binder, so both slots get the away one.
    TextureBinder_BindOwned(&owner, mat.m, 1);
    EXPECT_EQ(mat.In("Base"), &awayBase.record);
    EXPECT_EQ(mat.In("Normal"), &awayNormal.record);
    TextureBinder_BindList(list, mat.m, 0);
    EXPECT_EQ(mat.In("Base"), &homeBase.record) << "binding again replaces the texture";
    EXPECT_EQ(base.asked, (std::vector<intptr_t>{1, 0}));
    // Each binder has two textures, so 5 is out of range and Select returns null.
    TextureBinder_Bind(&normal, mat.m, 5);
    EXPECT_EQ(mat.In("Normal"), nullptr) << "a binder that selects nothing clears its slot";
}

// Walks the numbers from a to b, writing each into the log.
class COUNTER : public VISITOR {
public:
    explicit COUNTER(int32_t step) : step(step) {}
    // Items are plain numbers carried in pointers and are not dereferenced. The start is the
    // argument itself, so a null argument means no first item.
    void* First(void* a, void*) override { return a; }
    void Visit(void* item, void* b) override { static_cast<std::vector<intptr_t>*>(b)->push_back(reinterpret_cast<intptr_t>(item)); }
    void* Next(void*, void* item, void*) override
    {
        const intptr_t n = reinterpret_cast<intptr_t>(item) + step;
        // Null ends the walk: from 7 in steps of 1 it visits 8 and 9, and 10 is past the limit.
        return n > 9 ? nullptr : reinterpret_cast<void*>(n);
    }
    int32_t step;
};

TEST(Visitor, ARunVisitsUntilNextGivesNoneAndAListRunsEachVisitorInOrder)
{
    COUNTER ones(1), threes(3);
    std::vector<intptr_t> log;
    Visitor_Run(&ones, reinterpret_cast<void*>(7), &log);
    EXPECT_EQ(log, (std::vector<intptr_t>{7, 8, 9}));
    log.clear();
    Visitor_Run(&ones, nullptr, &log);
    EXPECT_TRUE(log.empty()) << "no first item, no visit";
    VISITOR* const list[] = {&threes, &ones, nullptr};
    Visitor_RunList(list, reinterpret_cast<void*>(3), &log);
    // The second visitor starts again from 3, not from where the first stopped: 3, 6, 9 by threes,
    // then 3 to 9 by ones.
    EXPECT_EQ(log, (std::vector<intptr_t>{3, 6, 9, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
