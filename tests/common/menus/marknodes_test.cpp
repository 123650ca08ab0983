// Pickable text fields: a writer-made layout whose scene element's scene has text nodes; marking
// sets the pickable bit in the type word of the named text fields, unmarking clears it.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/menus/layout.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "core/hash.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/scene_fixture.h"
#include "tools/scene/scene.h"

namespace {

constexpr NAME_HASH kPackage = 0x4D41524Bu;
constexpr NAME_HASH kLayout = 0x50414E45u;

class MarkNodesTest : public ::testing::Test {
protected:
    // A layout of one scene element "panel" over the scene "fields": a text node "Score" with a
    // type word, a text node "Name" without one, and a node without a text name.
    LAYOUT_INSTANCE* Load() {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        SCENE_DESC scene = Scene_TwoBoneQuad();
        scene.name = u"fields";
        SCENE_NODE_DESC score, name, plain;
        score.name = u"score";
        score.properties = {SCENE_PROPERTY{SCENE_PROP_TYPE, 0, {0x3u, 0, 0, 0}, u""},
                            SCENE_PROPERTY{SCENE_PROP_TEXT_NAME, 3, {0, 0, 0, 0}, u"Score"}};
        name.name = u"name";
        name.properties = {SCENE_PROPERTY{SCENE_PROP_TEXT_NAME, 3, {0, 0, 0, 0}, u"Name"}};
        plain.name = u"plain";
        scene.nodes.push_back(score);
        scene.nodes.push_back(name);
        scene.nodes.push_back(plain);
        scene.materials[0].flags = 0x1;
        MenuWriter_AddScene(&w, dram, scene);
        LAYOUT_WRITER_LAYOUT l;
        l.elements.push_back(LayoutWriter_SceneElement(u"panel", u"fields"));
        LayoutWriter_AddToArchive(&w, dram, kLayout, l);
        EXPECT_TRUE(engine.Load(w.WriteStatic(), kPackage)) << engine.lastError;
        LAYOUT_INSTANCE* layout = LAYOUT_TEST_ENGINE::Find(kLayout);
        if (layout != nullptr) Layout_Bind(layout, nullptr, 1);
        return layout;
    }
    static uint32_t TypeWord(LAYOUT_INSTANCE* layout, const char16_t* textName) {
        MODEL_INSTANCE* scene = LayoutElem_GetNode(Layout_FindElement(layout, Hash_Wide(u"panel")));
        SCENE_NODE* node = Layout_FindNodeByTextName(scene, Hash_Wide(textName));
        const uint32_t* type = node != nullptr ? static_cast<const uint32_t*>(Props_Find(node->properties, SCENE_PROP_TYPE)) : nullptr;
        return type != nullptr ? type[0] : 0xFFFFFFFFu;
    }

    LAYOUT_TEST_ENGINE engine;
};

TEST_F(MarkNodesTest, MarkingSetsThePickableBitOfTheNamedTextFieldsAndSkipsWhatIsMissing) {
    LAYOUT_INSTANCE* layout = Load();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(TypeWord(layout, u"Score"), 0x3u);
    const LAYOUT_NODE_REF refs[] = {
        {Hash_Wide(u"panel"), Hash_Wide(u"Score")},
        {Hash_Wide(u"panel"), Hash_Wide(u"Name")},     // no type word
        {Hash_Wide(u"panel"), Hash_Wide(u"Missing")},  // no such node
        {Hash_Wide(u"other"), Hash_Wide(u"Score")},    // no such element
    };
    Layout_MarkNodes(layout, refs, 4);
    EXPECT_EQ(TypeWord(layout, u"Score"), 0x3u | LAYOUT_NODE_PICKABLE);
    EXPECT_EQ(TypeWord(layout, u"Name"), 0xFFFFFFFFu) << "a field without a type word gets none";
    Layout_UnmarkNodes(layout, refs, 1);
    EXPECT_EQ(TypeWord(layout, u"Score"), 0x3u);
    Layout_MarkNodes(nullptr, refs, 4);  // no layout: nothing
    Layout_Bind(layout, nullptr, 0);
}

}  // namespace
