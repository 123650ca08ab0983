/*
 * Lays out strings in small test fonts and checks where the pen ends, which colour is current and
 * which draw commands reach a frame's list. The layout tests draw through a text object that
 * records pen and colour at a marker token, so a position inside a line can be read after the
 * call. The drawing tests point the mesh code at a private frame, draw, and then walk the recorded
 * commands as packed bytes. The draw context, material hooks, part merging and style table are
 * shared by the whole process, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/menus/textbox.h"
#include "common/code/txt/localize.h"
#include "tools/text/textwriter.h"
#include "gfx/cmdplay.h"
#include "gfx/devobj.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/common/txt/font_fixture.h"
#include "tests/support/one_list_frame.h"
#include "tests/support/scene_fixture.h"

namespace {

constexpr NAME_HASH kFontName = Hash_NarrowConst("font_0");
constexpr NAME_HASH kProbe = Hash_NarrowConst("P");

// A game text that notes the pen and colour wherever the text holds the token P.
class PROBE_TEXT : public GAMETEXT {
public:
    // P is taken here and other tokens go on to the base class, so colour tokens keep working. P
    // moves no pen, so it can stand anywhere in a string without shifting what follows.
    int32_t HandleToken(int32_t draw, NAME_HASH token, float scale, float spacing) override
    {
        if (token != kProbe) return GAMETEXT::HandleToken(draw, token, scale, spacing);
        // Layout also calls this while measuring, with draw at 0. Recording then would add entries
        // for text not yet placed and upset the probe counts the tests assert.
        if (draw) probes.push_back({pen[0], pen[1], colour});
        return 1;
    }
    struct PROBE {
        float x, y;
        uint32_t colour;
    };
    // Grows over successive draws until a test clears it.
    std::vector<PROBE> probes;
};

// Gives a test one probe text over a loaded font, on a line running from 0 to 100. Letters advance
// 10 and a space 5, so ten letters fill the line exactly.
class GameTextTest : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        font = LoadFont(kFontName);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use the font without checking it.
        ASSERT_NE(font, nullptr) << lastError;
        text.font = font;
        text.left = 0.0f;
        text.right = 100.0f;
        text.bottom = 1000.0f;
    }
    // The style table keeps the fonts it found at its last refresh: refreshed once the test's
    // font is gone, it holds none of it for the next test.
    void TearDown() override
    {
        FontTest::TearDown();
        FontStyle_Refresh();
    }
    void Draw(const char16_t* s)
    {
        char16_t area[TEXT_BUFFER_CHARS];
        // The buffer's scope ends with this function, so callers look at the probes and the pen
        // only after it has been destroyed.
        ZQTEXT_STRINGBUFFER buffer(&text, area, TEXT_BUFFER_CHARS);
        buffer.AppendWideString(s);
    }
    FONT2* font = nullptr;
    PROBE_TEXT text;
};

TEST_F(GameTextTest, ColourTokensChangeTheRunsAfterThem)
{
    text.colour = 0xFF123456u;
    // The two bars after the first P close one token and open the next; they are not an empty
    // token.
    Draw(u"|RED|x|P||RESTORE_COLOR|y|P|");
    ASSERT_EQ(text.probes.size(), 2u);
    EXPECT_EQ(text.probes[0].colour, 0xFFFF0000u) << "x is drawn in red";
    EXPECT_EQ(text.probes[0].x, 10.0f);
    EXPECT_EQ(text.probes[1].colour, 0xFF123456u) << "y in the colour before";
    EXPECT_EQ(text.probes[1].x, 20.0f);
}

TEST_F(GameTextTest, TokensMeasureByWhatTheyDraw)
{
    int32_t spaces = 0;
    EXPECT_EQ(TextLayout_Measure(&text, u"a|b", 3, &spaces), 30.0f) << "a lone bar is a character";
    EXPECT_EQ(TextLayout_Measure(&text, u"a|ZZZ|b", 7, &spaces), 20.0f) << "an unknown token measures 0";
    EXPECT_EQ(TextLayout_Measure(&text, u"a||b", 4, &spaces), 40.0f) << "two bars with nothing between";
    // The letters and the space make 10 + 5 + 10 + 10 = 35, so the fallback glyph drawn for the
    // tab adds 7. The tab still counts as a space, which is why the count below is 2.
    EXPECT_EQ(TextLayout_Measure(&text, u"a b\tc", 5, &spaces), 42.0f) << "a tab has no glyph: the fallback";
    EXPECT_EQ(spaces, 2);
}

TEST_F(GameTextTest, SqueezeThenEllipsis)
{
    char16_t chars[64] = u"abcdefghijklmnopqrst";  // 200 wide, 100 available
    text.minSqueeze = 0.0f;
    // Fitting 200 into 100 takes a squeeze of 0.5, which a minimum of 0 permits. The last argument
    // is the array's capacity, not the text's length, because an ellipsis is written into the same
    // array.
    TextLayout_SingleLine(&text, chars, 20, 64);
    EXPECT_EQ(std::u16string(chars), u"abcdefghijklmnopqrst") << "squeezed to fit, no ellipsis";

    // Laying out a line moves the pen, so it goes back to the left bound before the same text is
    // laid out again.
    text.pen[0] = 0.0f;
    // With 0.8 as the tightest squeeze, at most 100 / 0.8 = 125 units of unsqueezed text fit. The
    // two checks below therefore hold the shortened text, dots included, to a width above 115 and
    // no more than 125.
    text.minSqueeze = 0.8f;
    TextLayout_SingleLine(&text, chars, 20, 64);
    std::u16string shown(chars);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), u"...");
    const float width = Font2_MeasureString(font, chars, static_cast<int32_t>(shown.size()));
    EXPECT_LE(width * 0.8f, 100.0f) << "fits at a squeeze of 0.8 or more";
    EXPECT_GT((width + 10.0f) * 0.8f, 100.0f) << "one more character would not";

    // The room is 1 / 0.8 = 1.25 units, less than one letter, so both letters go and the dots
    // alone remain. The text grows from two characters to three, which the array of 8 can hold.
    char16_t tiny[8] = u"ab";
    text.right = 1.0f;
    text.pen[0] = 0.0f;
    TextLayout_SingleLine(&text, tiny, 2, 8);
    EXPECT_EQ(std::u16string(tiny), u"...");
}

TEST_F(GameTextTest, JustifiedParagraphStretchesEveryLineButItsLast)
{
    text.wrap = 1;
    text.alignment = 3;
    Draw(u"aaaa|P| bbbb|P| cccc|P| dddd|P| eeee|P|");
    ASSERT_EQ(text.probes.size(), 5u);
    EXPECT_EQ(text.probes[1].x, 100.0f) << "line 1 stretched to the right bound";
    EXPECT_EQ(text.probes[3].x, 100.0f) << "line 2 stretched";
    EXPECT_EQ(text.probes[4].x, 40.0f) << "the last line keeps its width";
    EXPECT_EQ(text.probes[0].y, 0.0f);
    EXPECT_EQ(text.probes[2].y, 2.5f) << "lines move down by |metric 3| + metric 2";
    EXPECT_EQ(text.probes[4].y, 5.0f);
}

TEST_F(GameTextTest, AlignmentsPlaceTheLine)
{
    // The probe stands after "ab", which is 20 wide, so x is the line's right end. Alignment 0
    // starts at 0 and ends at 20, 1 ends at the right bound, and 2 starts at (100 - 20) / 2 = 40
    // and ends at 60.
    struct CASE {
        int32_t alignment;
        float x;
    } cases[] = {{0, 20.0f}, {1, 100.0f}, {2, 60.0f}};
    for (const CASE& c : cases) {
        // Probes and pen carry over from the case before, so both are reset.
        text.probes.clear();
        text.alignment = c.alignment;
        text.pen[0] = 0.0f;
        Draw(u"ab|P|");
        ASSERT_EQ(text.probes.size(), 1u);
        EXPECT_EQ(text.probes[0].x, c.x) << "alignment " << c.alignment;
    }
}

TEST_F(GameTextTest, LongTextContinuesAtThePen)
{
    std::u16string longText(3000, u'a');
    // Wide enough for 3000 letters of 10 units, so the right bound plays no part in the result.
    text.right = 1e6f;
    Text_MeasureFormatted(&text, longText.c_str(), nullptr);
    EXPECT_EQ(text.pen[0], 30000.0f) << "the second piece goes on where the first ended";
    EXPECT_EQ(text.measureOnly, 0) << "cleared afterwards";
    // No text has this id, so the call returns 0. The pen stands at 30000 from the measuring
    // above, which makes its return to 0 visible.
    EXPECT_EQ(Loc_FormatText(&text, nullptr, 0x12345679), 0);
    EXPECT_EQ(text.pen[0], 0.0f) << "the pen goes to the left bound; nothing else happens";
}

TEST_F(GameTextTest, CaseModesAndTextWithoutFont)
{
    char16_t up[] = u"a\u00e9\u00f7\u00ff|x|";
    // Mode 1 makes capitals. Accented letters lie 0x20 above their capitals, as 0xE9 does above
    // 0xC9, but the same step would turn 0xF7 into the multiplication sign and 0xFF into sharp s,
    // so those two must stay. Letters between bars change as well.
    Text_ApplyCaseMode(up, 7, 1);
    EXPECT_EQ(std::u16string(up), u"A\u00c9\u00f7\u00ff|X|") << "division sign and y diaeresis have no capital";
    char16_t down[] = u"A\u00c9\u00d7\u00df";
    // Mode 2 makes small letters, with the mirrored exceptions: 0xD7 and 0xDF must not become 0xF7
    // and 0xFF.
    Text_ApplyCaseMode(down, 4, 2);
    EXPECT_EQ(std::u16string(down), u"a\u00e9\u00d7\u00df");
    text.font = nullptr;
    Draw(u"abc|P|");
    EXPECT_TRUE(text.probes.empty()) << "without a font nothing is laid out or drawn";
}

TEST_F(GameTextTest, TextBoxesSetTheObject)
{
    TEXT_BOX box{};
    box.position[0] = 5.0f;
    // The outer values lie beyond the range the text object accepts and come out as -8192 and
    // 8191, while 320 passes unchanged. Element 1 is the right bound and element 3 the bottom.
    box.clip[0] = -9000;
    box.clip[1] = 320;
    box.clip[2] = 0;
    box.clip[3] = 9000;
    box.colour = 0xFF00FF00u;
    // A box numbers its alignments differently from a text object: 3 here becomes alignment 2,
    // centred, without wrapping, whereas 3 on the text object itself justifies.
    box.align = 3;
    box.style = 1;
    box.shadowColour = 0x80000000u;
    box.fontId = FontStyle_Get(0)->fontId;
    // The box names its font by style id, so the style table has to pick up the fixture's font
    // before the box is applied.
    FontStyle_Refresh();
    GAMETEXT t;
    GameText_ApplyTextBox(&t, &box);
    EXPECT_EQ(t.pen[0], 5.0f);
    EXPECT_EQ(t.left, -8192.0f);
    EXPECT_EQ(t.right, 320.0f);
    EXPECT_EQ(t.bottom, 8191.0f);
    EXPECT_EQ(t.alignment, 2);
    EXPECT_EQ(t.wrap, 0);
    EXPECT_EQ(t.style, 1);
    EXPECT_EQ(t.font, font);
    EXPECT_EQ(t.tokenChar, u'|');
}

}  // namespace


namespace {

// The sample fonts' glyph mesh and material: every glyph is part 0.
FONT2* LoadSampleFont(ZQSTATICCONTEXT* context, const TEMP_FOLDER& folder)
{
    if (!Archive_SaveFile(folder / "sample_fonts.iff", TextSample_FontsArchive())) return nullptr;
    const std::u16string path = TextTest_Widen(folder / "sample_fonts.iff");
    if (!Resource_LoadContext(Resource_GetGlobal(), context, FONT_PACKAGE, path.c_str(), 0, nullptr, nullptr, nullptr, 0,
                              u"t", 1))
        return nullptr;
    // The font lies in the context's memory, so the pointer holds only until that context is
    // unloaded.
    return FontGlyph_Get(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, FONT_PACKAGE, kFontName, RESOURCE_TYPE_FONT2, nullptr, 0}),
        0);
}

int32_t g_materialPasses = 0;
// Plays a material with exactly one pass: it counts itself and calls draw once. Without that call
// no geometry would reach the command list.
void CountPass(void*, MESH_DRAW_CALLBACK draw, void* user)
{
    ++g_materialPasses;
    draw(nullptr, user);
}

// Each draw of a frame's list with the first palette entry it is skinned by: the bound palette's
// first matrix, as the registers it was uploaded to hold it once later runs have replaced them.
struct PLACED_DRAW {
    // The whole command, its 4-byte header included.
    std::vector<uint8_t> draw;
    // Three rows of four floats, or empty if no palette was bound before the draw.
    std::vector<float> palette;
    bool operator==(const PLACED_DRAW&) const = default;
};
std::vector<PLACED_DRAW> PlacedDraws(const COMMAND_LIST& list)
{
    std::vector<PLACED_DRAW> out;
    std::vector<float> first;
    uint32_t base = 0;
    // Commands lie end to end, each a 4-byte header followed by as many bytes as Cmd_Length gives.
    // The walk keeps the palette state as it goes, because a draw command does not name the matrix
    // it uses.
    for (const uint8_t* at = list.start; at < list.write;) {
        uint32_t header;
        std::memcpy(&header, at, 4);
        uint32_t words[3];
        std::memcpy(words, at + 4, 12);
        if (Cmd_Kind(header) == CMD_CALLBACK4 &&
            words[0] == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_SetSkinning))) {
            const MATRIX_FORMAT* format = reinterpret_cast<const MATRIX_FORMAT*>(static_cast<uintptr_t>(words[1]));
            base = words[2];
            // Twelve floats are three registers of four, one matrix, and base is the register the
            // first row goes to.
            first.assign(format->data, format->data + 12);
        }
        if (Cmd_Kind(header) == CMD_CALLBACK1 &&
            words[0] == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_RunVertexConstantsUncached))) {
            const uint8_t* run = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(words[1]));
            uint16_t from, count;
            uint32_t values;
            std::memcpy(&from, run, 2);
            std::memcpy(&count, run + 2, 2);
            std::memcpy(&values, run + 4, 4);
            const float* v = reinterpret_cast<const float*>(static_cast<uintptr_t>(values));
            for (uint32_t r = 0; r < count; ++r) {
                const uint32_t reg = from + r;
                // Only registers that fall on the first matrix are taken over. With base 30, a run
                // of 3 registers from 29 replaces row 0 with its second value and row 1 with its
                // third, and row 2 stays. The size test skips runs that come before any palette.
                if (reg >= base && reg < base + 3 && first.size() == 12) std::memcpy(&first[4 * (reg - base)], v + 4 * r, 16);
            }
        }
        if (Cmd_Kind(header) == CMD_DRAW_INDEXED_PRIMITIVE || Cmd_Kind(header) == CMD_DRAW_PRIMITIVE) {
            // The matrix is copied, since later runs go on changing it.
            out.push_back(PLACED_DRAW{{at, at + 4 + Cmd_Length(header)}, first});
        }
        at += 4 + Cmd_Length(header);
    }
    return out;
}

int32_t Skinnings(const COMMAND_LIST& list)
{
    int32_t n = 0;
    for (const uint8_t* at = list.start; at < list.write;) {
        uint32_t header, fn;
        std::memcpy(&header, at, 4);
        std::memcpy(&fn, at + 4, 4);
        // Adds 1 for a command that binds a skinning palette and 0 for others.
        n += Cmd_Kind(header) == CMD_CALLBACK4 && fn == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_SetSkinning));
        at += 4 + Cmd_Length(header);
    }
    return n;
}

// The vertices of each user-vertex draw (DrawPrimitiveUP) of a frame's list.
std::vector<std::vector<uint8_t>> UserDraws(const COMMAND_LIST& list)
{
    std::vector<std::vector<uint8_t>> out;
    for (const uint8_t* at = list.start; at < list.write;) {
        uint32_t header;
        std::memcpy(&header, at, 4);
        if (Cmd_Kind(header) == CMD_DRAW_PRIMITIVE_UP) {
            uint32_t words[4];  // type, primitives, vertices, stride
            std::memcpy(words, at + 4, 16);
            const uint8_t* v = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(words[2]));
            // The command holds only a pointer to its vertices, so they are copied out while the
            // frame still exists. Two triangles of a list at a stride of 24 give 6 * 24 = 144
            // bytes.
            out.emplace_back(v, v + Prim_VertexCount(words[0], words[1]) * words[3]);
        }
        at += 4 + Cmd_Length(header);
    }
    return out;
}

// A string's glyphs share one pass of the font's material and one draw: its triangles are each
// glyph's part placed where the glyph, drawn part by part as a string of its own at its pen
// position, is skinned to, in the string's order.
TEST_F(FontTest, GlyphsOfAStringShareOnePassAndOneDraw)
{
    FONT2* font = LoadSampleFont(&context, tmp);
    ASSERT_NE(font, nullptr) << context.errorText;
    ASSERT_NE(font->glyphMesh, nullptr);
    const MESH_MATERIAL_HOOKS hooks{CountPass};
    Mesh_SetMaterialHooks(&hooks);
    // The shift by 40 and 20 makes a merged draw that left out the transform differ from the
    // expected vertices.
    const MATRIX4 transform{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {40, 20, 0, 1}}};
    const float at[4] = {0, 0, 0, 1};
    const std::u16string text = u"Box 12 ~\u4E2Dx";  // the font has no glyph for it: the fallback is drawn

    ONE_LIST_FRAME whole(1u << 20);
    Mesh_SetDrawContext(&whole.slot);
    g_materialPasses = 0;
    const float advance = Font2_Draw(font, text.c_str(), static_cast<int32_t>(text.size()), at, &transform, 0.0f, 0.0f, 2);
    EXPECT_EQ(g_materialPasses, 1);

    // With merging off, each glyph leaves its own indexed draw and palette in the list, which
    // serve as the reference. The switch and the hooks are restored before the next ASSERT,
    // because a failed one returns at once and would leave them set for later tests.
    Skeleton_SetPlacedPartsMerged(0);
    ONE_LIST_FRAME apart(1u << 20);
    Mesh_SetDrawContext(&apart.slot);
    g_materialPasses = 0;
    float pen = 0.0f;
    std::vector<int32_t> parts;
    for (size_t i = 0; i < text.size(); ++i) {
        const float position[4] = {pen, 0, 0, 1};
        // A glyph drawn alone has no next character: its pair's kerning is added here.
        pen += Font2_Draw(font, &text[i], 1, position, &transform, 0.0f, 0.0f, 2) +
               Font2_MeasureChar(font, text[i], i + 1 < text.size() ? text[i + 1] : 0);
        // Spaces are left out so that parts[g] belongs to the g-th recorded draw.
        if (text[i] != u' ') parts.push_back(Font2_FindGlyph(font, text[i])->smallPart);
    }
    Skeleton_SetPlacedPartsMerged(1);
    Mesh_SetDrawContext(nullptr);
    Mesh_SetMaterialHooks(nullptr);
    // Ten characters less two spaces.
    EXPECT_EQ(g_materialPasses, 8) << "one a glyph drawn; the spaces draw nothing";
    EXPECT_EQ(advance, pen);
    const std::vector<PLACED_DRAW> placed = PlacedDraws(apart.list);
    ASSERT_EQ(placed.size(), 8u);
    EXPECT_EQ(Skinnings(apart.list), 8);
    EXPECT_TRUE(PlacedDraws(whole.list).empty()) << "no glyph drawn from the mesh's own buffers";
    const std::vector<std::vector<uint8_t>> merged = UserDraws(whole.list);
    ASSERT_EQ(merged.size(), 1u) << "the string is one draw";

    // Each glyph's quad as the skinned shader places it: the part's mesh vertices, by the index
    // list, under its palette entry's rows.
    const SKELETON* mesh = font->glyphMesh->mesh;
    const STREAM& stream = mesh->groups[0].set.streams[0];
    const uint16_t* indices = static_cast<const uint16_t*>(mesh->indices.data);
    std::vector<uint8_t> expected;
    for (size_t g = 0; g < placed.size(); ++g) {
        const DRAW_RECORD& d = mesh->subsets[parts[g]].draw;
        const float* e = placed[g].palette.data();
        for (uint32_t i = 0; i < 3 * d.primitiveCount; ++i) {
            const uint8_t* v = static_cast<const uint8_t*>(stream.data) +
                               static_cast<size_t>(d.baseVertexIndex + indices[d.startIndex + i]) * stream.stride;
            // The whole vertex is copied and only its first 12 bytes, the position, are replaced,
            // so its other data must come through merging unchanged.
            std::vector<uint8_t> vertex(v, v + stream.stride);
            float p[3];
            std::memcpy(p, v, 12);
            for (int r = 0; r < 3; ++r) {
                // The palette keeps the translation in the fourth column: a row of 1, 0, 0, 40
                // takes x = 2 to 42. Vertices are compared byte for byte, so adding the terms in
                // another order could fail by rounding alone.
                const float row = e[4 * r] * p[0] + e[4 * r + 1] * p[1] + e[4 * r + 2] * p[2] + e[4 * r + 3] * 1.0f;
                std::memcpy(&vertex[4 * r], &row, 4);
            }
            // Indices are resolved here, so a quad contributes six vertices, as in the unindexed
            // merged draw.
            expected.insert(expected.end(), vertex.begin(), vertex.end());
        }
    }
    EXPECT_TRUE(merged[0] == expected) << "the merged draw holds every glyph's quad where its own draw put it ("
                                       << merged[0].size() << " bytes against " << expected.size() << ")";
}

// With a glyph mesh and a material, each run of glyphs of one colour but its spaces is one draw of
// their parts in the frame's command list; tokens draw nothing themselves.
TEST_F(FontTest, GlyphPartsAreDrawnIntoTheFrame)
{
    SCENE_DESC d;
    d.name = u"font";
    d.meshes.push_back(Scene_SkinnedGrid(u"glyphs", 1, 1, 1));
    SCENE_NODE_DESC node;
    node.name = u"glyphs";
    node.meshName = u"glyphs";
    node.flags = 0x04;
    d.nodes.push_back(node);
    SCENE_MATERIAL material;
    material.nameHash = Hash_Narrow("glyphpage");
    material.flags = 0;
    d.materials.push_back(material);
    SCENE_FONT f = TextTest_FontDesc();
    // The mesh has a single part, which all the glyphs share.
    for (SCENE_FONT_GLYPH& g : f.glyphs) g.smallPart = 0;
    // Mesh and material are referred to by hash and resolved when the model is bound, so these
    // names must match the ones given above.
    f.glyphMesh = Hash_Wide(u"glyphs");
    f.smallMaterial = static_cast<int32_t>(Hash_Narrow("glyphpage"));
    d.fonts.push_back(f);
    ASSERT_TRUE(Archive_SaveFile(tmp / "fonts.iff", Scene_WriteArchive(d, kFontName, RESOURCE_TYPE_FONT2)));
    std::u16string path = TextTest_Widen(tmp / "fonts.iff");
    ASSERT_TRUE(Resource_LoadContext(Resource_GetGlobal(), &context, FONT_PACKAGE, path.c_str(), 0, nullptr, nullptr,
                                     nullptr, 0, u"t", 1))
        << context.errorText;
    FONT2* font = FontGlyph_Get(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, FONT_PACKAGE, kFontName, RESOURCE_TYPE_FONT2, nullptr, 0}), 0);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->glyphMesh, nullptr) << "the glyph mesh is found by name in the model";
    ASSERT_NE(font->smallMaterial, nullptr) << "the small material by its id";

    ONE_LIST_FRAME frame(1u << 20);
    Mesh_SetMaterialHooks(nullptr);
    Mesh_SetDrawContext(&frame.slot);
    GAMETEXT text;
    text.font = font;
    text.right = 640.0f;
    {
        char16_t area[TEXT_BUFFER_CHARS];
        ZQTEXT_STRINGBUFFER buffer(&text, area, TEXT_BUFFER_CHARS);
        buffer.AppendWideString(u"|RED|x|RESTORE_COLOR|y z");
    }
    Mesh_SetDrawContext(nullptr);
    int32_t draws = 0;
    for (const uint8_t* at = frame.list.start; at < frame.list.write;) {
        uint32_t header;
        std::memcpy(&header, at, 4);
        // All three kinds of draw are counted, so the total does not depend on how a run is
        // submitted.
        if (Cmd_Kind(header) == CMD_DRAW_INDEXED_PRIMITIVE || Cmd_Kind(header) == CMD_DRAW_PRIMITIVE ||
            Cmd_Kind(header) == CMD_DRAW_PRIMITIVE_UP)
            ++draws;
        at += 4 + Cmd_Length(header);
    }
    // Merged into one draw a run of one colour: the red x, then y and z.
    EXPECT_EQ(draws, 2) << "x, then y and z; the space and the tokens draw nothing";
    // x, y and z at 10 each and the space at 5; the tokens add nothing.
    EXPECT_EQ(text.pen[0], 35.0f);
}

}  // namespace
