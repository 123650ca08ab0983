/*
 * Tests looking up textures, cameras and nodes in a loaded scene, and reading a node's properties
 * into text and transform records. The fixture writes a scene with one drawn quad and five extra
 * nodes, loads it as an archive and advances its time so that a bone has moved. Each extra node
 * carries a different mix of properties: none, a few, nearly all, or values that need a fallback.
 * The tests then compare the records field by field, often over memory filled with a pattern, to
 * tell a written zero from a word left alone.
 */
#include "common/code/menus/scenelookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

constexpr NAME_HASH kPackage = 0x5CE10000u;

SCENE_PROPERTY Int(NAME_HASH key, int32_t v) { return MenuWriter_IntegerProperty(key, static_cast<uint32_t>(v)); }
SCENE_PROPERTY Float(NAME_HASH key, float v) { return MenuWriter_NumberProperty(key, v); }
SCENE_PROPERTY Text(NAME_HASH key, const char16_t* text) { return MenuWriter_TextProperty(key, text); }
// Starts as a one-number property, then changes the type to 4 and copies the bits of y into the
// second value word. The copy keeps the float's bits, where an assignment could convert it.
SCENE_PROPERTY Vector(NAME_HASH key, float x, float y)
{
    SCENE_PROPERTY p = Float(key, x);
    p.type = 4;
    std::memcpy(&p.value[1], &y, 4);
    return p;
}

// The two-bone quad ("body") with text and marker nodes after it, a material and two cameras,
// loaded through the program's scene handler.
class SceneLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SCENE_DESC d = Scene_TwoBoneQuad();
        d.name = u"lookups";
        d.cameras.push_back(d.cameras.front());
        d.cameras.back().name = u"closeup";
        // The order matters, because the tests address these nodes by position: 0 is empty, 1
        // marker, 2 text, 3 styled and 4 hashed.
        nodes = {
            {u"empty", {}},
            {u"marker", {Int(SCENE_PROP_TYPE, 0x05000000), Float(SCENE_PROP_ALPHA, 0.25f)}},
            {u"text", {Int(SCENE_PROP_TYPE, 0x30000 | 0x1FF | 0x80), Text(SCENE_PROP_TEXT_NAME, u"Score"),
                       Int(SCENE_PROP_RED, 3), Float(SCENE_PROP_GREEN, 128.5f), Float(SCENE_PROP_ALPHA, 1.0f),
                       Int(SCENE_PROP_FONT_INDEX, 14), Text(SCENE_PROP_FONT, u"My Font Style"),
                       Float(SCENE_PROP_OUTLINE, 1.5f), Float(SCENE_PROP_SHADOW_RED, 300.0f),
                       Float(SCENE_PROP_SHADOW_GREEN, 16.9f), Float(SCENE_PROP_SHADOW_BLUE, -5.0f),
                       Float(SCENE_PROP_SHADOW_X, 2.0f), Float(SCENE_PROP_SHADOW_Y, 3.0f),
                       Float(SCENE_PROP_SHADOW_Z, 0.5f), Float(SCENE_PROP_FLAG_20, 1.0f),
                       Text(SCENE_PROP_MODEL, u"body"), Text(SCENE_PROP_BONE, u"bone1"), Vector(SCENE_PROP_PAIR, -2.7f, 5.9f),
                       Float(SCENE_PROP_EXTRA_D, 260.0f), Float(SCENE_PROP_BOX_WIDTH, 320.0f)}},
            {u"styled", {Text(SCENE_PROP_FONT, u"MENU_TITLE"), Int(SCENE_PROP_FONT_INDEX, 15),
                         Float(SCENE_PROP_SHADOW_RED, 0.0f), Float(SCENE_PROP_SHADOW_Z, 0.0f),
                         Text(SCENE_PROP_MODEL, u"body"), Text(SCENE_PROP_BONE, u"no such bone")}},
            {u"hashed", {Int(SCENE_PROP_FONT_INDEX, static_cast<int32_t>(0x89D90000u)), Int(SCENE_PROP_FONT, 0x1234),
                         Int(SCENE_PROP_TYPE, 0x05000000)}},
        };
        // The second property of the hashed node is its font. The integer writer gave it an
        // integer's type, so the type is changed here to make 0x1234 count as a hash.
        nodes[4].second[1].type = 9;  // a hash item
        for (const auto& n : nodes) {
            SCENE_NODE_DESC f;
            f.name = n.first;
            f.properties = n.second;
            // The scene already holds the quad's node, so the first extra node gets x = 0 and the
            // others 1, 2, 3 and 4. Node(i) therefore stands at x = i, which the transform checks
            // use.
            f.local.m[3][0] = static_cast<float>(d.nodes.size() - 1);
            d.nodes.push_back(f);
        }
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        MenuWriter_AddScene(&w, dram, d);
        ASSERT_TRUE(engine.Load(w.WriteStatic(), kPackage)) << engine.lastError;
        scene = LAYOUT_TEST_ENGINE::FindScene(u"lookups");
        ASSERT_NE(scene, nullptr);
        // Without this step the child bone might still be at rest, and a text hung on it could not
        // be told from one placed at the origin.
        Model_SetTime(scene, 0.5f);  // the child bone moved
    }
    // The test's nodes, after the quad's.
    const SCENE_NODE* Node(uint32_t i) { return Scene_GetModel(scene, i + 1); }

    LAYOUT_TEST_ENGINE engine;
    std::vector<std::pair<std::u16string, std::vector<SCENE_PROPERTY>>> nodes;
    MODEL_INSTANCE* scene = nullptr;
};

TEST_F(SceneLookupTest, LookupsByIdNameAndKind)
{
    TEXTURE_RECORD textures[2] = {};
    textures[0].nameHash = 0x7E570001u;
    textures[1].nameHash = 0x7E570002u;
    MODEL_INSTANCE textured = {};
    textured.textureCount = 2;
    textured.textures = textures;
    EXPECT_EQ(Scene_FindTextureById(&textured, 0x7E570002u), &textures[1]);
    EXPECT_EQ(Scene_FindTextureById(&textured, 0x7E570003u), nullptr);
    EXPECT_NE(Scene_FindEntryById(scene, Hash_Narrow("skin")), nullptr);
    // The quad's node and the five extra ones, so 5 is the last valid index and 6 gives null.
    EXPECT_EQ(Scene_GetModelCount(scene), 6u);
    EXPECT_EQ(Scene_GetModel(scene, 0), Scene_FindTextByName(scene, u"body"));
    EXPECT_EQ(Scene_GetModel(scene, 3), Node(2));
    EXPECT_EQ(Scene_GetModel(scene, 6), nullptr);
    EXPECT_EQ(Scene_FindTextByName(scene, u"Body"), nullptr) << "names compare exactly";
    EXPECT_EQ(Scene_FindTextByName(scene, u"bod"), nullptr);
    EXPECT_EQ(Scene_FindCameraByName(scene, Hash_Wide(u"closeup")), &scene->cameras[1]);
    EXPECT_EQ(Scene_FindCameraByName(scene, Hash_Wide(u"nothing")), nullptr);
    EXPECT_EQ(Scene_FirstNodeOfKind(scene, SCENE_NODE_KIND_MARKER), Node(1));
    // The search starts after the node passed in, so handing back each result walks through all
    // nodes of a kind. Markers are nodes 1 and 4, and then the walk ends with null.
    EXPECT_EQ(Scene_FindNodeOfKind(scene, SCENE_NODE_KIND_MARKER, Node(1)), Node(4));
    EXPECT_EQ(Scene_FindNodeOfKind(scene, SCENE_NODE_KIND_MARKER, Node(4)), nullptr);
    EXPECT_EQ(Scene_FirstNodeOfKind(scene, SCENE_NODE_KIND_TEXT), Scene_GetModel(scene, 0)) << "no type word is kind 0";
    EXPECT_EQ(Scene_FindNodeOfKind(scene, SCENE_NODE_KIND_TEXT, Scene_GetModel(scene, 0)), Node(0));
    // Node 1 is skipped as a marker. Node 2 has a type word, but its bits lie below those that
    // mark a kind, so it still counts as text.
    EXPECT_EQ(Scene_FindNodeOfKind(scene, SCENE_NODE_KIND_TEXT, Node(0)), Node(2));
    // Without arrays.
    MODEL_INSTANCE bare = {};
    EXPECT_EQ(Scene_FindTextureById(&bare, 1), nullptr);
    EXPECT_EQ(Scene_GetModelCount(&bare), 0u);
    EXPECT_EQ(Scene_FindCameraByName(&bare, 1), nullptr);
    EXPECT_EQ(Scene_FirstNodeOfKind(&bare, 0), nullptr);
    // Even a null scene may be asked for its count.
    EXPECT_EQ(Scene_GetModelCount(nullptr), 0u);
}

TEST_F(SceneLookupTest, NumbersTextsAndAbsentProperties)
{
    EXPECT_EQ(Node_GetNumber(Node(2), SCENE_PROP_RED), 3.0f) << "an integer item converted";
    EXPECT_EQ(Node_GetNumber(Node(2), SCENE_PROP_GREEN), 128.5f) << "a float item bit for bit";
    // An absent number reads as 0, just like a stored 0. Only Node_FindProperty tells the two
    // apart, by returning null.
    EXPECT_EQ(Node_GetNumber(Node(2), 0x12345u), 0.0f);
    EXPECT_EQ(std::u16string(Node_GetText(Node(2), SCENE_PROP_TEXT_NAME)), u"Score");
    // The text is an empty string and not null, so callers can use it without a check.
    EXPECT_EQ(std::u16string(Node_GetText(Node(2), SCENE_PROP_RED)), u"") << "a number is no text";
    EXPECT_EQ(std::u16string(Node_GetText(Node(0), SCENE_PROP_TEXT_NAME)), u"");
    EXPECT_EQ(Node_FindProperty(Node(0), SCENE_PROP_TYPE), nullptr);
    EXPECT_EQ(Node_FindProperty(nullptr, SCENE_PROP_TYPE), nullptr);
}

TEST_F(SceneLookupTest, ANodeWithNoPropertiesGivesTheDefaults)
{
    SCENE_TEXT_FIELD f;
    // The pattern shows which fields the reader really writes; in zeroed memory the zero defaults
    // would prove nothing.
    std::memset(&f, 0x77, sizeof f);
    Scene_ReadTextAttributes(scene, Node(0), &f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(f.transform.m[r][c], r == c ? 1.0f : 0.0f);
    EXPECT_EQ(f.red + f.green + f.blue + f.alpha, 0.0f);
    EXPECT_EQ(f.fontIndex, 0);
    EXPECT_EQ(f.fontId, SCENE_TEXT_DEFAULT_FONT);
    EXPECT_EQ(f.flags, 0u);
    EXPECT_EQ(f.alignment, 0);
    EXPECT_EQ(f.shadowColour, 0xFF000000u);
    for (float v : f.shadowOffset) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(f.textName, 0u);
    EXPECT_EQ(f.textNameCopy, 0u);
    // These two defaults are not zero, so a missing property has to be told from a stored number.
    EXPECT_EQ(f.extraC, 0.75f);
    EXPECT_EQ(f.extraD, 200.0f);
    EXPECT_EQ(f.pair, 0u);
    EXPECT_EQ(f.outline, 0.0f);
    EXPECT_EQ(f.reservedWord, 0u);
    EXPECT_EQ(f.words[0], 0x77777777u) << "two words are not written";
}

TEST_F(SceneLookupTest, ATextNodesPropertiesFillItsField)
{
    SCENE_TEXT_FIELD f;
    Scene_ReadTextAttributes(scene, Node(2), &f);
    EXPECT_EQ(f.red, 3.0f);
    EXPECT_EQ(f.green, 128.5f);
    EXPECT_EQ(f.alpha, 1.0f);
    // 14 is still taken as an index, while the styled node's 15 is already treated as a hash.
    EXPECT_EQ(f.fontIndex, 14);
    EXPECT_EQ(f.fontId, Hash_WideNoCase(u"My_Font_Style")) << "not a style: hashed with underscores for blanks";
    // Type word 0x1FF | 0x80 masked to 0x1FB, 0x20 by its property, outline and shadow kept.
    EXPECT_EQ(f.flags, 0x1FBu | 0x20u);
    // The 3 is the part of the type word above its low 16 bits, from 0x30000.
    EXPECT_EQ(f.alignment, 3);
    EXPECT_EQ(f.outline, 1.5f);
    // Red 300 is limited to 255, green 16.9 becomes 16 and blue -5 becomes 0, which gives FF, 10
    // and 00 under an opaque alpha.
    EXPECT_EQ(f.shadowColour, 0xFFFF1000u) << "channels clamped to 0..255 and truncated";
    EXPECT_EQ(f.shadowOffset[0], 2.0f);
    EXPECT_EQ(f.shadowOffset[2], 0.5f) << "a z of 0.5 stays";
    EXPECT_EQ(f.textName, Hash_WideNoCase(u"Score"));
    EXPECT_EQ(f.textNameCopy, f.textName);
    EXPECT_EQ(f.boxWidth, 320.0f);
    EXPECT_EQ(f.extraD, 260.0f);
    // Two signed 16-bit halves, with y on top: 5.9 becomes 5, and -2.7 becomes -2, which is
    // 0xFFFE.
    EXPECT_EQ(f.pair, (5u << 16) | 0xFFFEu) << "x and y truncated towards zero";
    // Hung on the quad's child bone, whose matrix the scene's time moved.
    const SCENE_NODE* body = Scene_FindTextByName(scene, u"body");
    EXPECT_EQ(std::memcmp(&f.transform, &body->boneMatrices[1], sizeof f.transform), 0);
    EXPECT_NE(f.transform.m[3][0], 0.0f);
}

TEST_F(SceneLookupTest, FontIndicesStylesShadowsAndMissingBones)
{
    SCENE_TEXT_FIELD f;
    Scene_ReadTextAttributes(scene, Node(3), &f);
    EXPECT_EQ(f.fontIndex, 0) << "15 is a hash that matches no font name";
    const NAME_HASH style = Hash_WideNoCase(u"MENU_TITLE");
    // Expects the hash of the name itself, with no flags, unless the table has a row for the
    // style. The loop stops at the first match because the table may repeat a style, as rows 36
    // and 37 do.
    uint32_t expectedFont = Hash_WideNoCase(u"MENU_TITLE"), extra = 0;
    for (const SCENE_FONT_STYLE_ROW& r : SCENE_FONT_STYLES)
        if (r.style == style) {
            expectedFont = r.fontId;
            extra = r.flags;
            break;
        }
    EXPECT_EQ(f.fontId, expectedFont);
    EXPECT_EQ(f.flags, extra) << "no type word: only the style's flags";
    // The empty node's z stayed 0, so the move does not apply to a node without shadow properties.
    EXPECT_EQ(f.shadowOffset[2], -0.01f) << "a shadow z of exactly 0 is moved";
    // The bone is not there: the text stands where its node was placed (three units along x).
    EXPECT_EQ(std::memcmp(&f.transform, Node(3), sizeof f.transform), 0);
    // The comparison above reads from the start of the node, so it holds only while the matrix is
    // the node's first member.
    EXPECT_EQ(f.transform.m[3][0], 3.0f);

    // The record is reused without clearing, so values from the styled node must be overwritten.
    Scene_ReadTextAttributes(scene, Node(4), &f);
    EXPECT_EQ(f.fontIndex, 1) << "a hash whose top half matches font name 1";
    EXPECT_EQ(f.fontId, 0x1234u) << "a hash item is the font id itself";
    EXPECT_EQ(f.flags, 0u) << "kind bits are not style flags";

    // A style of the table by its name hash: its font and flags.
    EXPECT_EQ(SCENE_FONT_STYLES[13].flags, 1u);
    EXPECT_EQ(SCENE_FONT_STYLES[37].style, SCENE_FONT_STYLES[36].style) << "row 37 repeats row 36";
    EXPECT_EQ(SCENE_FONT_NAME_HASHES[0], Hash_Narrow("None"));
}

TEST_F(SceneLookupTest, ANodesTransformRecord)
{
    SCENE_NODE_TRANSFORM r;
    std::memset(&r, 0x33, sizeof r);
    // The marker's alpha of 0.25 is what arrives as the number, and with no text property the name
    // is 0 and not the hash of an empty string.
    Node_ReadTransform(Node(1), &r);
    EXPECT_EQ(r.transform.m[3][0], 1.0f) << "the node's own matrix";
    EXPECT_EQ(r.number, 0.25f);
    EXPECT_EQ(r.textName, 0u);
    EXPECT_EQ(r.reserved[2], 0.0f);
    EXPECT_EQ(r.words[1], 0x33333333u);
    // The same record again: the name that was 0 for the marker now holds the text's hash.
    Node_ReadTransform(Node(2), &r);
    EXPECT_EQ(r.textName, Hash_WideNoCase(u"Score"));
}

}  // namespace
