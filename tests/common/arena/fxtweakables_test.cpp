// Effect tweakables: a writer-made set fixed up and back to its exact bytes, refused when damaged,
// and the registry's lookups: the set registered first wins, only while open, stamped keys, and
// the parameter kinds (colour kinds through the sRGB curve).
#include "common/code/arena/fxtweakables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/effect.h"
#include "gfx/material.h"
#include "tests/support/effect_builder.h"
#include "tools/content/fxtweakwriter.h"

namespace {

// A set's bytes on a 4-aligned buffer of their own.
struct SET {
    // The buffer is rounded up to whole 32-bit words and padded with zeros, while size keeps the
    // exact byte count. With 45 bytes, words gets (45 + 3) / 4 = 12 elements, or 48 bytes, and
    // size stays 45, so the checks are still told the true end of the set.
    explicit SET(const std::vector<uint8_t>& bytes) : words((bytes.size() + 3) / 4, 0), size(static_cast<uint32_t>(bytes.size()))
    {
        std::memcpy(words.data(), bytes.data(), bytes.size());
    }
    // Loading patches the set through this pointer, and the registry is handed the same address.
    // The SET must therefore stay alive and in place until it has been cleared from the registry
    // and unloaded.
    uint8_t* data() { return reinterpret_cast<uint8_t*>(words.data()); }
    std::vector<uint32_t> words;
    uint32_t size;
};

constexpr NAME_HASH kGroup = 0x1111u, kModel = 0x2222u, kItem = 0x3333u, kParam = 0x9015351Fu;

// Only x, the kind, the component count and the item key vary. The other three values are fixed,
// so tests can expect 0.5 in the last component whichever set was applied.
std::vector<uint8_t> OneEntry(float x, int32_t kind = 0, int32_t components = 1, NAME_HASH item = kItem)
{
    return FxTweakWriter_Write({{kGroup, kModel, item, {{kind, kParam, components, {x, 0.25f, 0.75f, 0.5f}}}}});
}

class FxTweakablesTest : public ::testing::Test {
protected:
    // The registry is shared by all the tests in the program, so it is emptied here even when a
    // failed ASSERT left a test body early.
    void TearDown() override { FxTweakables_Clear(); }
};

TEST_F(FxTweakablesTest, LoadingThenUnloadingLeavesTheStoredBytesAsTheyWere)
{
    const std::vector<uint8_t> bytes = FxTweakWriter_SampleRefereeSet();
    SET set(bytes);
    ASSERT_EQ(FxTweakables_Load(set.data(), set.size), 1);
    // Without this check the comparison after the unload would also pass for a load that did
    // nothing. The bytes must differ in between to show that the unload really turned the
    // addresses back into references.
    EXPECT_NE(std::memcmp(set.data(), bytes.data(), bytes.size()), 0) << "references became addresses";
    FxTweakables_Unload(set.data());
    EXPECT_EQ(std::memcmp(set.data(), bytes.data(), bytes.size()), 0);
}

TEST_F(FxTweakablesTest, ADamagedSetIsRefusedUnchanged)
{
    const std::vector<uint8_t> good = OneEntry(1.0f);
    // Each case overwrites one 32-bit word of a good set. The head takes bytes 0 to 11, with the
    // entry count at 4 and the table reference at 8. The single entry starts at 12 and its
    // parameter at 44, so 12 + 20 is the entry's parameter table reference and 44 + 8 a reference
    // inside the parameter. Read as signed steps from their own field, 0xFFFFFFF1 is -15 and lands
    // inside the entry, and 0xFFFFFFFD is -3 and lands inside the head.
    struct CASE {
        uint32_t at;
        uint32_t value;
        const char* what;
    } cases[] = {
        {4, 0xFFFFFFFFu, "a negative entry count"},
        {4, 4u, "more entries than the block holds"},
        {8, 0x7FFFFFF0u, "an entry table past the block"},
        {8, 0u, "entries without a table"},
        {12 + 16, 3u, "more parameters than the block holds"},
        {12 + 20, 0xFFFFFF00u, "a parameter table before the block"},
        {12 + 12, 0x10000u, "an entry's other reference past the block"},
        {44 + 8, 0x1000u, "a parameter's reference past the block"},
        {12 + 20, 0xFFFFFFF1u, "a parameter table overlapping the entries"},
        {8, 0xFFFFFFFDu, "an entry table over the head"},
    };
    for (const CASE& c : cases) {
        // Every round starts from the good bytes again, so exactly one word is wrong and the
        // refusal can only come from that word.
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.at, &c.value, 4);
        SET set(bad);
        // Starts as null so that a non-null pointer afterwards proves the check supplied a reason.
        const char* error = nullptr;
        EXPECT_EQ(FxTweakables_Check(set.data(), set.size, &error), 0) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        // The load is tried even though the check has already failed, because it has to refuse by
        // itself. The comparison that follows is with the damaged bytes, which shows that no
        // reference was patched before the refusal.
        EXPECT_EQ(FxTweakables_Load(set.data(), set.size), 0) << c.what;
        EXPECT_EQ(std::memcmp(set.data(), bad.data(), bad.size()), 0) << c.what << ": nothing changed";
    }
    // Eight bytes cannot hold the 12-byte head. The call also shows that a caller with no interest
    // in the reason may pass null for it.
    SET tiny(std::vector<uint8_t>(8, 0));
    EXPECT_EQ(FxTweakables_Check(tiny.data(), tiny.size, nullptr), 0) << "shorter than its head";
    // A count of zero is accepted, whereas the table above refuses a count of one without a table.
    SET empty(FxTweakWriter_Write({}));
    EXPECT_EQ(FxTweakables_Load(empty.data(), empty.size), 1) << "no entries is a valid set";
}

constexpr NAME_HASH kFloat = 0x4444u;

// A bound material with one float and one four-float parameter, to read back what was applied.
struct MATERIAL_UNDER_TEST {
    // The effect is built in memory and the material is bound in place at the start of its bytes.
    // ADD_FAILURE records a failed bind but does not end the test, so every user must also assert
    // on bound before touching m.
    MATERIAL_UNDER_TEST()
    {
        EFFECT_BUILDER b;
        EB_PARAM f{"f"};
        f.columns = 1;
        f.nameHash = kFloat;
        EB_PARAM v{"v"};
        v.nameHash = kParam;
        b.params = {f, v};
        b.techniques = {{"Main", {{"Only"}}}};
        block = b.Build();
        m = reinterpret_cast<MATERIAL*>(block.bytes.data());
        const char* why = nullptr;
        bound = Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &why) == 1;
        if (!bound) ADD_FAILURE() << why;
    }
    ~MATERIAL_UNDER_TEST()
    {
        // The effect stays registered while bound: unbind before its bytes go.
        if (bound && m->effect != nullptr) {
            // The effect is fetched while the material still refers to it. The material is unbound
            // first and the effect after it, the user before the thing it uses.
            EFFECT* e = m->effect;
            Material_Unbind(m);
            Effect_Unbind(e);
        }
    }
    // m points into this object's own block, and the destructor unbinds it. A copy would share
    // those bindings and unbind them a second time.
    MATERIAL_UNDER_TEST(const MATERIAL_UNDER_TEST&) = delete;
    MATERIAL_UNDER_TEST& operator=(const MATERIAL_UNDER_TEST&) = delete;
    // Reads the whole four-float parameter back and returns one component, so i must be from 0 to
    // 3.
    float Vector(int32_t i)
    {
        float v[4] = {};
        MaterialParam_GetFloats(Material_FindParam(m, kParam), v, 4);
        return v[i];
    }
    float Float()
    {
        // Starts at -1, which none of the tests apply, so a read that wrote nothing cannot pass
        // for an applied value.
        float v = -1.0f;
        MaterialParam_GetFloats(Material_FindParam(m, kFloat), &v, 1);
        return v;
    }
    EFFECT_BLOCK block;
    MATERIAL* m = nullptr;
    bool bound = false;
};

TEST_F(FxTweakablesTest, TheSetRegisteredFirstWinsAndOnlyWhileOpen)
{
    SET first(OneEntry(0.1f, 1, 4)), second(OneEntry(0.9f, 1, 4));
    ASSERT_EQ(FxTweakables_Load(first.data(), first.size), 1);
    ASSERT_EQ(FxTweakables_Load(second.data(), second.size), 1);
    MATERIAL_UNDER_TEST mat;
    ASSERT_TRUE(mat.bound);
    FxTweakables_Reset();
    // The numbers 20, 99 and 1 are deliberately out of step with the order of the calls. If the
    // number decided the winner, or if registering again moved a set, the value read back could be
    // 0.9 and not 0.1.
    FxTweakables_Register(first.data(), 20);
    FxTweakables_Register(second.data(), 99);
    FxTweakables_Register(first.data(), 1);  // already listed: stays where it is
    EXPECT_EQ(FxTweakables_Apply(mat.m, kModel, kGroup, kItem), 0) << "not open yet";
    FxTweakables_Open();
    EXPECT_EQ(FxTweakables_Apply(mat.m, kModel, kGroup, kItem), 1);
    EXPECT_FLOAT_EQ(mat.Vector(0), 0.1f) << "both hold the keys: the first registered wins";
    // Both sets hold 0.5 here, so this does not tell them apart. It shows that all four components
    // were written, not just the first.
    EXPECT_FLOAT_EQ(mat.Vector(3), 0.5f);
    EXPECT_EQ(FxTweakables_Apply(mat.m, kModel, kGroup, kItem + 1), 0) << "no such entry";
    EXPECT_EQ(FxTweakables_Apply(mat.m, 0, kGroup, kItem), 0) << "every key counts";
    FxTweakables_Close();
    EXPECT_EQ(FxTweakables_Apply(mat.m, kModel, kGroup, kItem), 0) << "closed";
    // The registry lets go of both sets before they are unloaded, so it never lists one whose
    // addresses have been turned back into references.
    FxTweakables_Clear();
    EXPECT_EQ(FxTweakables_GetState(), FXTWEAKABLES_EMPTY);
    FxTweakables_Unload(first.data());
    FxTweakables_Unload(second.data());
    EXPECT_EQ(first.words[0], 0u) << "the link word is cleared";
}

TEST_F(FxTweakablesTest, EachParameterKindSetsItsValue)
{
    MATERIAL_UNDER_TEST mat;
    ASSERT_TRUE(mat.bound);
    FxTweakables_Reset();
    FxTweakables_Open();
    struct CASE {
        int32_t kind, components;
        NAME_HASH name;
        // A negative expectation means that the case does not read that parameter. Kinds 0 and 1
        // pass 0.5 through as it is. Kinds 2 and 3 decode it: ((0.5 + 0.055) / 1.055) ^ 2.4 is
        // about 0.21404.
        float expectFloat, expectVector0;
    } cases[] = {
        {0, 1, kFloat, 0.5f, -1.0f},
        {0, 4, kParam, -1.0f, 0.5f},
        {1, 4, kParam, -1.0f, 0.5f},
        {2, 1, kFloat, 0.21404114f, -1.0f},
        {2, 4, kParam, -1.0f, 0.21404114f},
        {3, 4, kParam, -1.0f, 0.21404114f},
    };
    for (const CASE& c : cases) {
        SET set(FxTweakWriter_Write({{kGroup, kModel, kItem, {{c.kind, c.name, c.components, {0.5f, 0.5f, 0.5f, 0.5f}}}}}));
        ASSERT_EQ(FxTweakables_Load(set.data(), set.size), 1);
        FxTweakables_Reset();
        FxTweakables_Open();
        FxTweakables_Register(set.data(), 0);
        ASSERT_EQ(FxTweakables_Apply(mat.m, kModel, kGroup, kItem), 1) << c.kind;
        if (c.expectFloat >= 0.0f) {
            EXPECT_NEAR(mat.Float(), c.expectFloat, 1e-5f) << "kind " << c.kind;
        }
        if (c.expectVector0 >= 0.0f) {
            EXPECT_NEAR(mat.Vector(0), c.expectVector0, 1e-5f) << "kind " << c.kind;
            EXPECT_FLOAT_EQ(mat.Vector(3), 0.5f) << "w is never decoded";
        }
        // The set is a local of this loop round, so it has to leave the registry and be unloaded
        // before its buffer goes at the closing brace.
        FxTweakables_Clear();
        FxTweakables_Unload(set.data());
    }
}

TEST_F(FxTweakablesTest, AStampedSetAnswersToTheItemWrittenIntoItsEntries)
{
    // The entry is written with item key 0, a placeholder for the stamp to replace.
    SET set(OneEntry(0.3f, 1, 4, 0));
    ASSERT_EQ(FxTweakables_Load(set.data(), set.size), 1);
    MATERIAL_UNDER_TEST mat;
    ASSERT_TRUE(mat.bound);
    FxTweakables_Reset();
    FxTweakables_Open();
    const NAME_HASH number = Hash_Narrow("23");
    // Stamping writes the new key into the loaded entries themselves and not beside them, which is
    // why a lookup with 0 finds nothing afterwards.
    FxTweakables_RegisterStamped(set.data(), 5, number);
    EXPECT_EQ(FxTweakables_Apply(mat.m, kModel, kGroup, number), 1);
    EXPECT_FLOAT_EQ(mat.Vector(0), 0.3f);
    EXPECT_EQ(FxTweakables_Apply(mat.m, kModel, kGroup, 0), 0) << "the old key is gone";
    FxTweakables_Clear();
    FxTweakables_Unload(set.data());
}

}  // namespace
