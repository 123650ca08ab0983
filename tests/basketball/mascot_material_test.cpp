// The mascot's main pass switches each material back to the first technique it has of the basic
// one, the second one and "Default", in that order, and leaves a material with none of them alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "basketball/code/mascot.h"
#include "gfx/material.h"
#include "tests/support/effect_builder.h"

namespace {

constexpr NAME_HASH kOther = 0x0BADF00Du;
constexpr NAME_HASH kAnother = 0x0D15EA5Eu;

// A bound material whose effect has the techniques named, in that order.
struct TECHNIQUE_MATERIAL {
    explicit TECHNIQUE_MATERIAL(const std::vector<NAME_HASH>& names)
    {
        EFFECT_BUILDER b;
        for (NAME_HASH n : names) {
            EB_TECHNIQUE t{"technique", {{"Only"}}};
            t.nameHash = n;
            b.techniques.push_back(t);
        }
        block = b.Build();
        m = reinterpret_cast<MATERIAL*>(block.bytes.data());
        const char* why = nullptr;
        bound = Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &why) == 1;
        if (!bound) ADD_FAILURE() << why;
    }
    ~TECHNIQUE_MATERIAL()
    {
        if (bound && m->effect != nullptr) {
            EFFECT* e = m->effect;
            Material_Unbind(m);
            Effect_Unbind(e);
        }
    }
    TECHNIQUE_MATERIAL(const TECHNIQUE_MATERIAL&) = delete;
    TECHNIQUE_MATERIAL& operator=(const TECHNIQUE_MATERIAL&) = delete;
    bool Current(NAME_HASH name) { return Material_GetCurrentTechnique(m).record == Material_FindTechnique(m, name).record; }
    EFFECT_BLOCK block;
    MATERIAL* m = nullptr;
    bool bound = false;
};

TEST(MascotMaterials, TheMainPassTakesTheBasicTechniqueThenTheSecondThenDefaultAndElseKeepsTheCurrentOne)
{
    struct CASE {
        std::vector<NAME_HASH> techniques;
        NAME_HASH selected;
    };
    const CASE cases[] = {
        {{kOther, MASCOT_TECHNIQUE_DEFAULT, MASCOT_TECHNIQUE_SECOND, MASCOT_TECHNIQUE_BASIC}, MASCOT_TECHNIQUE_BASIC},
        {{kOther, MASCOT_TECHNIQUE_DEFAULT, MASCOT_TECHNIQUE_SECOND}, MASCOT_TECHNIQUE_SECOND},
        {{kOther, MASCOT_TECHNIQUE_DEFAULT}, MASCOT_TECHNIQUE_DEFAULT},
        {{kOther, kAnother}, kOther},  // none of the three: the current technique stays
    };
    MASCOT mascot(nullptr, nullptr, sizeof(MASCOT), nullptr);
    for (const CASE& c : cases) {
        TECHNIQUE_MATERIAL t(c.techniques);
        ASSERT_TRUE(t.bound);
        ASSERT_TRUE(t.Current(kOther)) << "a material starts on its first technique";
        mascot.PrepareMainMaterial(t.m);
        EXPECT_TRUE(t.Current(c.selected)) << c.techniques.size() << " techniques: 0x" << std::hex << c.selected;
    }
}

}  // namespace
