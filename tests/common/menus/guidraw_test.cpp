// The GUI's 2D primitives on the running device: what each routine records into the frame.
#include "common/code/menus/guidraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/code/menus/gui.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texformat.h"
#include "gfx/texture.h"
#include "tests/support/prim_capture.h"

namespace {

// Runs each test inside an open frame, with the capture marked just after the frame begins so that
// only the test's own draws are read back. TearDown ends the frame, so a test that ends it early
// has to begin another one before it returns.
class GuiDrawTest : public PrimDeviceTest {
protected:
    void SetUp() override
    {
        PrimDeviceTest::SetUp();
        BeginFrame();
        capture.Mark();
    }
    void TearDown() override
    {
        EndFrame();
        PrimDeviceTest::TearDown();
    }
    // Starts from the first vertex, so the draw must have at least one. Together with MaxX it
    // measures a shape's width whatever order its corners were recorded in.
    static float MinX(const CAPTURED_DRAW& d)
    {
        float m = d.vertices[0].x;
        for (const PRIM_VERTEX& v : d.vertices) m = v.x < m ? v.x : m;
        return m;
    }
    static float MaxX(const CAPTURED_DRAW& d)
    {
        float m = d.vertices[0].x;
        for (const PRIM_VERTEX& v : d.vertices) m = v.x > m ? v.x : m;
        return m;
    }
    PRIM_CAPTURE capture;
};

// The two routines order their corners differently. The solid quad is a strip: top left, top
// right, bottom left, bottom right. The sprite is a fan that goes round the edge, so its last two
// corners are swapped. Sending one order with the other primitive type would fold the quad.
TEST_F(GuiDrawTest, QuadsTakeTheirCornersInStripAndFanOrder)
{
    Gui_DrawSolidQuad(0xFF00FF00u, 10, 20, 5, 30, 40);
    // The sprite is 16 by 8 and covers the left half of its texture, so its right edge lands at
    // 100 + 16 = 116 with u = 0.5, and its bottom at 58 with v = 1.
    GUI_SPRITE sprite{u"nothing", 0, 0, 16, 8, nullptr, 0.0f, 0.5f, 0.0f, 1.0f};
    GuiSprite_Draw(&sprite, 0x80FFFFFFu, 100, 50, 5);
    const std::vector<CAPTURED_DRAW> d = capture.Draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].type, PRIM_TRIANGLE_STRIP);
    const float strip[4][2] = {{10, 20}, {40, 20}, {10, 60}, {40, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(d[0].vertices[i].x, strip[i][0]) << i;
        EXPECT_FLOAT_EQ(d[0].vertices[i].y, strip[i][1]) << i;
        EXPECT_EQ(d[0].vertices[i].colour, 0xFFFFFFFFu) << "a solid quad's colour is its material's";
    }
    EXPECT_EQ(d[1].type, PRIM_TRIANGLE_FAN);
    const float fan[4][4] = {{100, 50, 0, 0}, {116, 50, 0.5f, 0}, {116, 58, 0.5f, 1}, {100, 58, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(d[1].vertices[i].x, fan[i][0]) << i;
        EXPECT_FLOAT_EQ(d[1].vertices[i].y, fan[i][1]) << i;
        EXPECT_FLOAT_EQ(d[1].vertices[i].u, fan[i][2]) << i;
        EXPECT_FLOAT_EQ(d[1].vertices[i].v, fan[i][3]) << i;
        EXPECT_EQ(d[1].vertices[i].colour, 0x80FFFFFFu) << "a sprite's colour is its vertices'";
    }
}

// Angles are 16-bit turns, where 0x4000 is a quarter. The plain routine spans the sprite's width
// plus one, here 9 + 1 = 10, while the sized one uses exactly the width and height it is given.
TEST_F(GuiDrawTest, ARotatedSpriteTurnsAboutItsCornerAndMoves)
{
    GUI_SPRITE sprite{u"nothing", 0, 0, 9, 3, nullptr, 0, 1, 0, 1};
    GuiSprite_DrawRotated(0x4000, &sprite, 50, 60, 2, 0xFFFFFFFFu);
    GuiSprite_DrawRotatedSized(0, &sprite, 10, 10, 2, 4, 5, 0xFFFFFFFFu);
    const std::vector<CAPTURED_DRAW> d = capture.Draws();
    ASSERT_EQ(d.size(), 2u);
    ASSERT_EQ(d[0].type, PRIM_TRIANGLE_STRIP);
    EXPECT_NEAR(d[0].vertices[0].x, 50.0f, 1e-4f);
    EXPECT_NEAR(d[0].vertices[0].y, 60.0f, 1e-4f);
    // A quarter turn takes (w + 1, 0) onto the y axis.
    EXPECT_NEAR(d[0].vertices[1].x, 50.0f, 1e-3f);
    // Only the distance is checked, so the test holds for either direction of turning.
    EXPECT_NEAR(std::fabs(d[0].vertices[1].y - 60.0f), 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(d[0].vertices[0].z, 2.0f);
    EXPECT_NEAR(d[1].vertices[3].x, 14.0f, 1e-5f) << "sized: (w, h) without the extra unit";
    EXPECT_NEAR(d[1].vertices[3].y, 15.0f, 1e-5f);
}

// The border is 2 units thick and is laid inside the 50 by 20 box: the right side starts at 100 +
// 50 - 2 = 148 and the bottom at 100 + 20 - 2 = 118. The sides run the full height and the top and
// bottom the full width, so they overlap at the corners. The fill loses 2 on every side, leaving
// 46 by 16.
TEST_F(GuiDrawTest, OutlinedBoxDrawsFourBordersThenTheFill)
{
    Gui_DrawOutlinedBox(0xFFFFFFFFu, 0xFF000000u, 100, 100, 1, 50, 20);
    const std::vector<CAPTURED_DRAW> d = capture.Draws();
    ASSERT_EQ(d.size(), 5u);
    const float boxes[5][4] = {{100, 100, 2, 20}, {100, 100, 50, 2}, {148, 100, 2, 20}, {100, 118, 50, 2}, {102, 102, 46, 16}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(d[i].vertices[0].x, boxes[i][0]);
        EXPECT_FLOAT_EQ(d[i].vertices[0].y, boxes[i][1]);
        // In strip order vertices 0 and 3 are opposite corners, so their difference is the box's
        // size.
        EXPECT_FLOAT_EQ(d[i].vertices[3].x - d[i].vertices[0].x, boxes[i][2]);
        EXPECT_FLOAT_EQ(d[i].vertices[3].y - d[i].vertices[0].y, boxes[i][3]);
    }
}

// The fraction is held between 0 and 1 before it scales the width: 1.5 fills all 200 units, -1
// none, and 0.25 gives 50. The band is inset by 4 at the top and bottom of the 24-unit height,
// from 104 to 120. The track and the fill each step 0.1 nearer to zero in z, which keeps the three
// layers apart.
TEST_F(GuiDrawTest, AProgressBarFillIsHeldToTheBarsWidth)
{
    struct CASE {
        float fraction, fill;
    } cases[] = {{1.5f, 200.0f}, {-1.0f, 0.0f}, {0.25f, 50.0f}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.fraction);
        // Marking again drops the previous case's draws, so the count of three applies to this
        // case alone.
        capture.Mark();
        Gui_DrawProgressBar(1, 10, 100, 5, 200, 24, c.fraction);
        const std::vector<CAPTURED_DRAW> d = capture.Draws();
        ASSERT_EQ(d.size(), 3u) << "band, track, fill";
        EXPECT_FLOAT_EQ(d[0].vertices[0].y, 104.0f);
        EXPECT_FLOAT_EQ(d[0].vertices[3].y, 120.0f);
        EXPECT_FLOAT_EQ(d[1].vertices[0].z, 4.9f);
        EXPECT_FLOAT_EQ(MaxX(d[2]) - MinX(d[2]), c.fill);
        EXPECT_FLOAT_EQ(d[2].vertices[0].z, 4.8f);
    }
}

// The knob sits at 4 + 166 * fraction, with the fraction held to 1 at the top: one half gives 87,
// and 2 gives the same 170 as 1.
TEST_F(GuiDrawTest, TheSliderKnobRunsFromFourToAHundredAndSeventyPastItsX)
{
    struct CASE {
        float fraction, knob;
    } cases[] = {{0.0f, 4.0f}, {1.0f, 170.0f}, {2.0f, 170.0f}, {0.5f, 87.0f}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.fraction);
        capture.Mark();
        Gui_DrawSlider(0, 100, 50, 3, c.fraction);
        const std::vector<CAPTURED_DRAW> d = capture.Draws();
        // Three quads, the left cap, five segments and four ticks, the right cap, the knob.
        ASSERT_EQ(d.size(), 3u + 1u + 9u + 1u + 1u);
        // The knob is recorded last, after the whole track, so it is found from the end of the
        // list; its y is 3 below the slider's.
        EXPECT_FLOAT_EQ(d.back().vertices[0].x, 100.0f + c.knob);
        EXPECT_FLOAT_EQ(d.back().vertices[0].y, 53.0f);
        // The left cap takes 7 units, and the segments with their ticks take 30 + 4 * 34 = 166,
        // the same length as the knob's travel.
        EXPECT_FLOAT_EQ(d[d.size() - 2].vertices[0].x, 100.0f + 7.0f + 30.0f + 4.0f * 34.0f) << "the right cap";
        EXPECT_EQ(d[3].vertices[0].colour, 0xFFC0C0C0u);
    }
}

// Grouping by texture changes the drawing order: the third entry, which uses A, is drawn before
// the second, which uses B. Overlapping sprites with different textures therefore can't rely on
// their order in the list. The result is the number of draws made, not the number of sprites.
TEST_F(GuiDrawTest, BatchedSpritesDrawEachTextureOnceInOrderOfFirstUse)
{
    TEXTURE_RECORD a, b;
    Texture_Create(&a, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
    Texture_Create(&b, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
    GUI_SPRITE sa{u"a", 0, 0, 16, 16, &a, 0, 1, 0, 1};
    GUI_SPRITE sb{u"b", 0, 0, 16, 16, &b, 0, 1, 0, 1};
    const GUI_PLACED_SPRITE list[4] = {{0, 0, 1, 16, 16, &sa, 0xFFFFFFFFu},
                                       {20, 0, 1, 16, 16, &sb, 0xFFFFFFFFu},
                                       {40, 0, 1, 16, 16, &sa, 0xFF0000FFu},
                                       {60, 0, 1, 16, 16, &sb, 0xFFFFFFFFu}};
    EXPECT_EQ(GuiSprites_DrawBatched(list, 4), 2);
    const std::vector<CAPTURED_DRAW> d = capture.Draws();
    ASSERT_EQ(d.size(), 2u);
    for (const CAPTURED_DRAW& draw : d) {
        EXPECT_EQ(draw.type, PRIM_TRIANGLE_LIST);
        ASSERT_EQ(draw.vertices.size(), 12u) << "six vertices a quad";
    }
    EXPECT_FLOAT_EQ(d[0].vertices[0].x, 0.0f) << "A: entries 1 and 3";
    // Vertex 6 is the first one of the batch's second quad, because each quad takes six.
    EXPECT_FLOAT_EQ(d[0].vertices[6].x, 40.0f);
    EXPECT_EQ(d[0].vertices[6].colour, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(d[1].vertices[0].x, 20.0f) << "then B: entries 2 and 4";
    EXPECT_FLOAT_EQ(d[1].vertices[6].x, 60.0f);
    // Two triangles: top left, top right, bottom left; top right, bottom right, bottom left.
    const float corners[6][2] = {{0, 0}, {16, 0}, {0, 16}, {16, 0}, {16, 16}, {0, 16}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(d[0].vertices[i].x, corners[i][0]) << i;
        EXPECT_FLOAT_EQ(d[0].vertices[i].y, corners[i][1]) << i;
    }
    EXPECT_EQ(GuiSprites_DrawBatched(list, 0), 0);
    // The recorded draws use both textures, so the frame is ended before they are released. A new
    // frame is then begun because TearDown ends one.
    EndFrame();
    BeginFrame();
    Texture_Release(&a);
    Texture_Release(&b);
}

// The parts go row by row from the top left. The top edge fills what the corners leave, 100 - 8 -
// 8 = 84, and the left edge 50 - 6 - 6 = 38. The centre is inset by the thickness of the edges,
// not by the corners, so it measures 100 - 2 - 2 = 96 by 50 - 2 - 2 = 46 and reaches under the
// corners.
TEST(GuiFrame9, TheCornersKeepTheirSizeAndTheEdgesStretch)
{
    GUI_SPRITE corner{u"f", 0, 0, 8, 6, nullptr, 0, 0, 0, 0}, edge{u"f", 0, 0, 2, 2, nullptr, 0, 0, 0, 0};
    const GUI_SPRITE* const parts[9] = {&corner, &edge, &corner, &edge, &edge, &edge, &corner, &edge, &corner};
    GUI_FRAME9 f;
    GuiFrame9_Build(&f, 10, 20, 3, 100, 50, parts, 0xFF123456u);
    const float expected[9][4] = {{10, 20, 8, 6},  {18, 20, 84, 2},  {102, 20, 8, 6}, {10, 26, 2, 38}, {12, 22, 96, 46},
                                  {108, 26, 2, 38}, {10, 64, 8, 6},  {18, 68, 84, 2}, {102, 64, 8, 6}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(f.parts[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(f.parts[i].y, expected[i][1]);
        EXPECT_FLOAT_EQ(f.parts[i].width, expected[i][2]);
        EXPECT_FLOAT_EQ(f.parts[i].height, expected[i][3]);
        EXPECT_FLOAT_EQ(f.parts[i].z, 3.0f);
        EXPECT_EQ(f.parts[i].colour, 0xFF123456u);
        EXPECT_EQ(f.parts[i].sprite, parts[i]);
    }
}

// Fault: a box smaller than its corners gave the edges and the centre negative sizes, drawn
// inside out over the corners; they get no size instead.
TEST(GuiFrame9, ABoxSmallerThanItsCornersGetsNoEdgesRatherThanNegativeOnes)
{
    GUI_SPRITE corner{u"f", 0, 0, 8, 6, nullptr, 0, 0, 0, 0};
    const GUI_SPRITE* const parts[9] = {&corner, &corner, &corner, &corner, &corner, &corner, &corner, &corner, &corner};
    GUI_FRAME9 f;
    // The sizes left over would be 10 - 16 = -6 across and 8 - 12 = -4 down, and both are held at
    // 0. The right corners still start at 10 - 8 = 2, so they overlap the left ones.
    GuiFrame9_Build(&f, 0, 0, 0, 10, 8, parts, 0xFFFFFFFFu);
    for (int i : {GUI_FRAME_TOP, GUI_FRAME_CENTRE, GUI_FRAME_BOTTOM}) EXPECT_EQ(f.parts[i].width, 0.0f) << i;
    for (int i : {GUI_FRAME_LEFT, GUI_FRAME_CENTRE, GUI_FRAME_RIGHT}) EXPECT_EQ(f.parts[i].height, 0.0f) << i;
    EXPECT_FLOAT_EQ(f.parts[GUI_FRAME_TOP_RIGHT].x, 2.0f) << "the corners keep their places";
    EXPECT_FLOAT_EQ(f.parts[GUI_FRAME_TOP_LEFT].width, 8.0f);
}

TEST(GuiSprites, TheTableIsCutFromTheSpreadsheetAndScalesMatricesByAxis)
{
    const GUI_SPRITE* knob = Gui_GetSprite(GUI_SPRITE_SLIDER_KNOB);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(std::u16string(knob->textureName), u"spreadsheet");
    EXPECT_EQ(GuiSprite_Width(knob), 11.0f);
    EXPECT_EQ(GuiSprite_Height(knob), 9.0f);
    EXPECT_EQ(GuiSprite_Width(Gui_GetSprite(GUI_SPRITE_SLIDER_LEFT)), 7.0f);
    EXPECT_EQ(GuiSprite_Height(Gui_GetSprite(GUI_SPRITE_SLIDER_SEGMENT)), 15.0f);
    EXPECT_EQ(Gui_GetSprite(GUI_SPRITE_COUNT), nullptr);
    // The coordinates start at 1 so that the check can tell a field that was cleared from one that
    // was never written.
    GUI_SPRITE missing{u"not_loaded", 4, 4, 8, 8, nullptr, 1, 1, 1, 1};
    GuiSprite_Resolve(&missing);
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(missing.uRight, 0.0f) << "no texture, no coordinates";
    MATRIX4 m = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
    // Each column is multiplied by its axis's factor, so a row is scaled as a point would be: 13 *
    // 2 = 26 in the translation row. The fourth column is left alone.
    Gui_ScaleMatrixAxes(&m, 2, 3, 4);
    EXPECT_EQ(m.m[3][0], 26.0f) << "the translation row too";
    EXPECT_EQ(m.m[1][1], 18.0f);
    EXPECT_EQ(m.m[2][2], 44.0f);
    EXPECT_EQ(m.m[0][3], 4.0f);
}

// The matrices are all in the model's space rather than relative to their parents, so moving a
// bone has to shift its descendants by the same amount. The child goes from (1, 10) to (100, 200),
// a shift of (99, 190), which takes the grandchild from (2, 20) to (101, 210).
TEST(GuiBones, MovingABoneKeepsItsChildrenAtTheirOffsets)
{
    // A chain root - child - grandchild and a second root, in the mesh's bone table.
    SKELETON mesh{};
    BONE bones[4]{};
    bones[0].parent = -1;
    bones[1].parent = 0;
    bones[2].parent = 1;
    bones[3].parent = -1;
    bones[1].name = u"child";
    mesh.boneCount = 4;
    mesh.bones = bones;
    MATRIX4 matrices[4];
    for (int i = 0; i < 4; ++i) {
        // These matrices swap x and y, which makes it visible that the moved bone's rotation is
        // replaced and not kept.
        matrices[i] = MATRIX4{{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {float(i), float(10 * i), 5, 1}}};
    }
    SCENE_NODE node{};
    node.mesh = &mesh;
    node.boneMatrices = matrices;
    Skeleton_MoveBone2DByName(&node, u"child", 100, 200);
    EXPECT_EQ(matrices[1].m[0][0], 1.0f) << "no rotation left";
    EXPECT_EQ(matrices[1].m[0][1], 0.0f);
    EXPECT_EQ(matrices[1].m[3][0], 100.0f);
    EXPECT_EQ(matrices[1].m[3][1], 200.0f);
    EXPECT_EQ(matrices[1].m[3][2], 5.0f) << "z stays";
    EXPECT_EQ(matrices[2].m[3][0], 101.0f) << "the grandchild keeps its offset";
    EXPECT_EQ(matrices[2].m[3][1], 210.0f);
    EXPECT_EQ(matrices[0].m[3][0], 0.0f) << "the parent stays";
    EXPECT_EQ(matrices[3].m[3][0], 3.0f) << "another root stays";
    // An index past the bone table or an unknown name is ignored, and no matrix changes.
    Skeleton_MoveBone2D(&node, 9, 0, 0);  // no such bone
    Skeleton_MoveBone2DByName(&node, u"missing", 0, 0);
    EXPECT_EQ(matrices[1].m[3][0], 100.0f);
}

// The scale applies to a bone's axes and not to its position: the root at (10, 20, 1) is turned
// over to (10, -20, -1) and moved to (110, 180, 19). Placements then work from the posed root and
// are measured in screen units, so 25 moves the label by 25 and not by 50.
TEST(GuiBones, AScenePosedOnTheScreenIsScaledTurnedOverMovedAndPlacedAlongItsBonesAxes)
{
    // One model of three bones (the last turned a quarter about z) and one node without a mesh.
    SKELETON mesh{};
    BONE bones[3]{};
    bones[0].name = u"root";
    bones[1].name = u"label";
    bones[2].name = u"turned";
    mesh.boneCount = 3;
    mesh.bones = bones;
    MATRIX4 m[3] = {
        {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 20, 1, 1}}},
        {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {30, 50, 3, 1}}},
        {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {40, 60, 5, 1}}},
    };
    SCENE_NODE nodes[2]{};
    nodes[0].name = u"empty";
    nodes[1].name = u"quad";
    nodes[1].mesh = &mesh;
    nodes[1].boneMatrices = m;
    MODEL_INSTANCE scene{};
    scene.nodeCount = 2;
    scene.nodes = nodes;
    const VECTOR4 offset{100, 200, 20, 0}, scale{2, 3, 4, 1};
    // The entry with two null names ends the list. The root's entry after it would move the root
    // by 99, and the comparison of the root's matrix would show it. Entries that match no node,
    // mesh or bone are passed over.
    const GUI_BONE_PLACEMENT placements[] = {
        {u"quad", u"label", 25, 0},   // 25 right of the root, its height below the root kept
        {u"quad", u"turned", 10, 5},  // along its own axes: its x runs up the screen, its y left
        {u"missing", u"label", 1, 1},
        {u"quad", u"no_such_bone", 1, 1},
        {u"empty", u"label", 1, 1},
        {u"quad", nullptr, 1, 1},
        {nullptr, nullptr, 0, 0},
        {u"quad", u"root", 99, 99},  // past the end
    };
    Gui_TransformSceneModels(&scene, &offset, &scale, placements);
    // Scaled by axis, turned over about x (y and z change sign, the translation's too), moved.
    const MATRIX4 root = {{{2, 0, 0, 0}, {0, -3, 0, 0}, {0, 0, -4, 0}, {110, 180, 19, 1}}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m[0].m[r][c], root.m[r][c]) << r << "," << c;
    EXPECT_EQ(m[2].m[0][1], -3.0f) << "the turned bone's x axis, scaled by y and turned over";
    EXPECT_EQ(m[2].m[1][0], -2.0f);
    struct CASE {
        int bone;
        float x, y, z;
    };
    // The label's x is 110 + 25 = 135, while its y offset of 0 leaves it at its posed 200 - 50 =
    // 150. The turned bone goes to y 180 - 10 = 170 and x 110 + 5 = 115, both counted from the
    // root.
    const CASE cases[] = {
        {1, 135, 150, 17},  // y: 30 above the root in the scene, 30 above it on the screen
        {2, 115, 170, 15},  // 10 up along its x, 5 to the right against its y; its depth kept
    };
    for (const CASE& c : cases) {
        EXPECT_FLOAT_EQ(m[c.bone].m[3][0], c.x) << c.bone;
        EXPECT_FLOAT_EQ(m[c.bone].m[3][1], c.y) << c.bone;
        EXPECT_FLOAT_EQ(m[c.bone].m[3][2], c.z) << c.bone;
        EXPECT_EQ(m[c.bone].m[3][3], 1.0f) << c.bone;
    }
    // With a null scene or offset the call returns without touching the matrices. Applying the
    // pose a second time would have moved the root away from 110.
    Gui_TransformSceneModels(nullptr, &offset, &scale, placements);
    Gui_TransformSceneModels(&scene, nullptr, &scale, placements);
    EXPECT_EQ(m[0].m[3][0], 110.0f) << "nothing to pose, nothing changes";
}

TEST_F(GuiDrawTest, TheFrameClearIsRecordedOnTheDefaultList)
{
    Gui_ClearFrame();
    const COMMAND_LIST* list = Gfx_GetCommandLists()->defaultList;
    bool cleared = false;
    for (const RECORDED_COMMAND& c : RecordedCommands(list->start, list->write)) cleared |= c.kind == CMD_CLEAR;
    EXPECT_TRUE(cleared);
    // The pixel can be read only once the frame has ended and its commands have run.
    EndFrame();
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u) << "opaque black";
    BeginFrame(0xFFFFFFFFu);
}

}  // namespace
