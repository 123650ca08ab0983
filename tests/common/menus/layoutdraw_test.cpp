// Layout drawing: the passes and render-target slots, variants and hidden layouts, text fields,
// markers and the pointer's hit test, on writer-made layouts loaded into the engine's registry.
#include "common/code/menus/layoutdraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/code/display/display.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/shell/gameloop.h"
#include "gfx/device.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "tests/support/layout_fixture.h"

namespace {

constexpr NAME_HASH kPackage = 0x1D0A0000u;

// Draws by layout name (a callback element of sub-kind 1 in each layout), and what the text and
// marker callbacks saw.
struct SEEN {
    std::map<NAME_HASH, int32_t> draws;
    std::vector<MENU_CONTROLLER*> controllers;
    std::vector<NAME_HASH> texts;
    std::vector<float> markerNumbers;
    std::vector<float> markerX;
    std::vector<bool> inElementView;
};
SEEN g_seen;

void CountDraw(void* arguments)
{
    const LAYOUT_CALLBACK_ELEMENT_CALL* call = static_cast<const LAYOUT_CALLBACK_ELEMENT_CALL*>(arguments);
    ++g_seen.draws[call->layout->name];
    g_seen.controllers.push_back(call->controller);
    // What a picture callback draws lands in the view current now.
    alignas(16) CAMERA_VIEW current;
    View_GetCurrent(&current);
    g_seen.inElementView.push_back(call->view != nullptr &&
                                   std::memcmp(View_GetViewProjection(&current), View_GetViewProjection(call->view),
                                               sizeof(MATRIX4)) == 0 &&
                                   current.viewportRect[2] == call->view->viewportRect[2] && current.viewportRect[3] == call->view->viewportRect[3]);
}

void FillText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    g_seen.texts.push_back(call->attributes->textName);
    *call->text = 0x2001u;  // a static text: shown as it is
}

void SeeMarker(void* arguments)
{
    const LAYOUT_MARKER_CALL* call = static_cast<const LAYOUT_MARKER_CALL*>(arguments);
    g_seen.markerNumbers.push_back(call->number);
    g_seen.markerX.push_back(call->transform->m[3][0]);
}

const LAYOUT_ELEMENT_ENTRY kCallbackElements[] = {{0, CountDraw, 0}, {0, nullptr, 0}};
const LAYOUT_TEXT_ENTRY kTexts[] = {{0, Hash_WideNoCase(u"called"), FillText, 0}, {0, 0, nullptr, 0}};
const LAYOUT_MARKER_ENTRY kMarkers[] = {{0, nullptr, SeeMarker, 0, 0}, {0, nullptr, nullptr, 0, 0}};
const LAYOUT_CALLBACK_TABLE kTable = {kTexts, kMarkers, nullptr, nullptr, nullptr, nullptr, nullptr, kCallbackElements};

LAYOUT_WRITER_ELEMENT Counter()
{
    LAYOUT_WRITER_ELEMENT e;
    e.kind = 5;
    e.subKind = 1;
    e.name = Hash_Wide(u"count");
    return e;
}

LAYOUT_WRITER_LAYOUT Counted(const char16_t* name)
{
    LAYOUT_WRITER_LAYOUT l;
    l.name = Hash_Wide(name);
    l.elements.push_back(Counter());
    return l;
}

LAYOUT_WRITER_LAYOUT Targeted(const char16_t* name, const char16_t* target, int32_t redraw)
{
    LAYOUT_WRITER_LAYOUT l = Counted(name);
    l.renderTarget = Hash_Wide(target);
    l.targetWidth = l.targetHeight = 64;
    l.redrawMode = redraw;
    return l;
}

class LayoutDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seen = SEEN{};
        Target_ReleaseAll();
        Display_GetAspect()->widescreen = 0;
        frame_ = Gfx_GetDevice()->frameNumber;
    }
    void TearDown() override
    {
        Layout_ClearPending();
        Target_ReleaseAll();
        Display_GetAspect()->widescreen = 0;
        Gfx_GetDevice()->frameNumber = frame_;
        g_seen = SEEN{};
    }
    // Loads the layouts (and scenes) and binds each with the counting table.
    void Load(const std::vector<LAYOUT_WRITER_LAYOUT>& layouts, const std::vector<SCENE_DESC>& scenes = {})
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        for (const SCENE_DESC& s : scenes) MenuWriter_AddScene(&w, dram, s);
        for (const LAYOUT_WRITER_LAYOUT& l : layouts) LayoutWriter_AddToArchive(&w, dram, l.name, l);
        ASSERT_TRUE(engine.Load(w.WriteStatic(), kPackage)) << engine.lastError;
    }
    static LAYOUT_INSTANCE* Bound(const char16_t* name)
    {
        LAYOUT_INSTANCE* l = LAYOUT_TEST_ENGINE::Find(Hash_Wide(name), kPackage);
        if (l != nullptr) Layout_Bind(l, &kTable, 1);
        return l;
    }
    static int32_t Draws(const char16_t* name) { return g_seen.draws[Hash_Wide(name)]; }
    static void TargetPass(LAYOUT_INSTANCE* l, int32_t frame)
    {
        Gfx_GetDevice()->frameNumber = frame;
        Layout_DrawTree(l, nullptr, nullptr, 0, nullptr, LAYOUT_PASS_TARGET);
    }

    LAYOUT_TEST_ENGINE engine;
    int32_t frame_ = 0;
};

TEST_F(LayoutDrawTest, RedrawModesDecideWhichFramesDrawIntoTheTarget)
{
    Load({Targeted(u"once", u"tv1", 1), Targeted(u"odd", u"tv2", 2), Targeted(u"even", u"tv3", 3),
          Targeted(u"always", u"tv4", 0)});
    LAYOUT_INSTANCE* layouts[4] = {Bound(u"once"), Bound(u"odd"), Bound(u"even"), Bound(u"always")};
    for (LAYOUT_INSTANCE* l : layouts) ASSERT_NE(l, nullptr);
    for (int32_t frame = 1; frame <= 4; ++frame)
        for (LAYOUT_INSTANCE* l : layouts) TargetPass(l, frame);
    EXPECT_EQ(Draws(u"once"), 1) << "drawn once, when the slot is made";
    EXPECT_EQ(Draws(u"odd"), 2) << "made on frame 1 (drawn), then frame 3";
    EXPECT_EQ(Draws(u"even"), 3) << "made on frame 1 (drawn), then frames 2 and 4";
    EXPECT_EQ(Draws(u"always"), 4);
    LAYOUT_TARGET* once = Target_Find(Hash_Wide(u"tv1"));
    ASSERT_NE(once, nullptr);
    EXPECT_NE(Target_GetTexture(once), nullptr) << "the image is kept";
    EXPECT_EQ(once->width, 64);
    EXPECT_EQ(once->active, 0);
    // The screen pass does not draw a layout with a target.
    Layout_Draw(layouts[3], nullptr);
    EXPECT_EQ(Draws(u"always"), 4);
}

// A target drawn only when new is drawn again once for each mark by name; an unknown name and
// the back buffer's are left alone.
TEST_F(LayoutDrawTest, AMarkedTargetIsDrawnAgainOnceOnItsNextDraw)
{
    Load({Targeted(u"once", u"tv1", 1)});
    LAYOUT_INSTANCE* l = Bound(u"once");
    ASSERT_NE(l, nullptr);
    TargetPass(l, 1);
    TargetPass(l, 2);
    ASSERT_EQ(Draws(u"once"), 1);
    MenuRenderTarget_Invalidate(u"tv1");
    MenuRenderTarget_Invalidate(u"tv1");  // twice before a draw: one redraw
    TargetPass(l, 3);
    TargetPass(l, 4);
    EXPECT_EQ(Draws(u"once"), 2);
    MenuRenderTarget_Invalidate(u"no_such_target");
    MenuRenderTarget_Invalidate(u"");
    MenuRenderTarget_Invalidate(nullptr);
    TargetPass(l, 5);
    EXPECT_EQ(Draws(u"once"), 2);
    EXPECT_EQ(Target_Find(Hash_Wide(u"no_such_target")), nullptr) << "a mark makes no slot";
}

// A picture drawn into a target by a callback element lands in the target at the element's place,
// whichever view the screen's draw left current before the target pass.
TEST_F(LayoutDrawTest, ACallbackElementDrawsInItsTargetsViewNotTheOneLeftCurrent)
{
    Load({Targeted(u"picture", u"tv1", 0), Counted(u"flat")});
    LAYOUT_INSTANCE* picture = Bound(u"picture");
    LAYOUT_INSTANCE* flat = Bound(u"flat");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(flat, nullptr);
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    // The screen's draw leaves a view of another size current, moved aside.
    alignas(16) CAMERA_VIEW other;
    View_InitScreen(&other, nullptr);
    const float box[8] = {-100.0f, 50.0f, 0.0f, 300.0f, -50.0f, -10.0f, 0.0f, 0.0f};
    View_SetVolume(&other, box);
    View_Apply(&other);
    TargetPass(picture, 1);
    const VECTOR4 aside = {120.0f, -40.0f, 0.0f, 0.0f};
    Layout_DrawTree(flat, nullptr, &aside, 0, nullptr, LAYOUT_PASS_SCREEN);
    View_Apply(&kept);
    ASSERT_EQ(g_seen.inElementView.size(), 2u);
    EXPECT_TRUE(g_seen.inElementView[0]) << "the target's picture is drawn in the target's view";
    EXPECT_TRUE(g_seen.inElementView[1]) << "a screen picture is drawn in its element's view, at its offset";
}

TEST_F(LayoutDrawTest, AHiddenLayoutHidesItsNestedLayouts)
{
    LAYOUT_WRITER_LAYOUT root = Counted(u"root");
    LAYOUT_WRITER_ELEMENT child;
    child.kind = 2;
    child.reference = u"child";
    root.elements.push_back(child);
    Load({root, Counted(u"child")});
    LAYOUT_INSTANCE* r = Bound(u"root");
    ASSERT_NE(r, nullptr);
    Layout_Draw(r, nullptr);
    EXPECT_EQ(Draws(u"root"), 1);
    EXPECT_EQ(Draws(u"child"), 1);
    Layout_SetShown(r, 0);
    Layout_Draw(r, nullptr);
    EXPECT_EQ(Draws(u"root"), 1) << "hidden";
    EXPECT_EQ(Draws(u"child"), 1) << "a shown layout under a hidden parent is not drawn";
    Layout_SetShown(r, 1);
    Layout_SetShown(Layout_FindReference(r, u"child")->target, 0);
    Layout_Draw(r, nullptr);
    EXPECT_EQ(Draws(u"root"), 2);
    EXPECT_EQ(Draws(u"child"), 1);
}

TEST_F(LayoutDrawTest, OnAWideDisplayOnlyTheVariantDrawsAlsoInTheTargetPass)
{
    LAYOUT_WRITER_LAYOUT narrow = Targeted(u"narrow", u"tv", 0);
    narrow.variant = Hash_Wide(u"wide");
    Load({narrow, Targeted(u"wide", u"tv", 0)});
    LAYOUT_INSTANCE* l = Bound(u"narrow");
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->variant, nullptr);
    TargetPass(l, 1);
    EXPECT_EQ(Draws(u"narrow"), 1);
    EXPECT_EQ(Draws(u"wide"), 0);
    Display_GetAspect()->widescreen = 1;
    TargetPass(l, 2);
    EXPECT_EQ(Draws(u"narrow"), 1);
    EXPECT_EQ(Draws(u"wide"), 1) << "the variant in place of the layout";
    // The renderer's hook draws what the update queued, the same way.
    Layout_UpdateBy(l, nullptr, 0.1f);
    ASSERT_EQ(Layout_GetPending(), l);
    Layout_TargetPassHook();
    EXPECT_EQ(Draws(u"wide"), 2);
    EXPECT_EQ(Draws(u"narrow"), 1);
    EXPECT_EQ(Layout_GetPending(), nullptr) << "the hook empties the list";
}

TEST_F(LayoutDrawTest, TheHookDrawsForTheMainControllerWhenTheRememberedOneIsGone)
{
    Load({Targeted(u"tv", u"tv", 0)});
    LAYOUT_INSTANCE* l = Bound(u"tv");
    ASSERT_NE(l, nullptr);
    MENU_CONTROLLER gone{};  // not one of the pool's
    gone.id = 3;
    Layout_UpdateBy(l, &gone, 0.1f);
    Layout_TargetPassHook();
    ASSERT_EQ(g_seen.controllers.size(), 1u);
    EXPECT_EQ(g_seen.controllers[0], Main_GetMenuSystem()) << "never the record that was destroyed";
}

// A slot no layout drew into since the previous release check is freed; one a layout still draws
// into stays, even one drawn only when made (its layout still visits it), and so does "screen".
TEST_F(LayoutDrawTest, ReleasingUnusedTargetsFreesOnlySlotsNoLayoutDrewInto)
{
    Load({Targeted(u"kept", u"tv1", 0), Targeted(u"once", u"tv2", 1), Targeted(u"left", u"tv3", 0)});
    LAYOUT_INSTANCE* kept = Bound(u"kept");
    LAYOUT_INSTANCE* once = Bound(u"once");
    LAYOUT_INSTANCE* left = Bound(u"left");
    ASSERT_TRUE(kept != nullptr && once != nullptr && left != nullptr);
    Layout_GetScreenView();
    for (LAYOUT_INSTANCE* l : {kept, once, left}) TargetPass(l, 1);
    ASSERT_NE(Target_Find(Hash_Wide(u"tv3")), nullptr);
    EXPECT_EQ(Target_ReleaseUnused(), 0) << "every slot was drawn into since it was made";
    TargetPass(kept, 2);
    TargetPass(once, 2);
    EXPECT_EQ(Target_ReleaseUnused(), 1);
    EXPECT_EQ(Target_Find(Hash_Wide(u"tv3")), nullptr) << "the layout that drew into it is gone from the screen";
    EXPECT_NE(Target_GetTexture(Target_Find(Hash_Wide(u"tv1"))), nullptr);
    EXPECT_NE(Target_GetTexture(Target_Find(Hash_Wide(u"tv2"))), nullptr) << "visited though not redrawn";
    EXPECT_NE(Target_Find(LAYOUT_SCREEN_TARGET), nullptr) << "the back buffer is never released";
    // Nothing drawn since: both go; a layout drawing again makes its slot anew.
    EXPECT_EQ(Target_ReleaseUnused(), 2);
    TargetPass(left, 3);
    EXPECT_NE(Target_GetTexture(Target_Find(Hash_Wide(u"tv3"))), nullptr);
    EXPECT_EQ(Draws(u"left"), 2);
}

// Fault: a seventeenth target name found no slot and the layout drew on with none; it is not
// drawn, and the sixteen others are.
TEST_F(LayoutDrawTest, ASeventeenthTargetNameHasNoSlotAndIsNotDrawn)
{
    std::vector<LAYOUT_WRITER_LAYOUT> layouts;
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < 17; ++i) names.push_back(u"t" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    for (const std::u16string& n : names) layouts.push_back(Targeted(n.c_str(), n.c_str(), 0));
    Load(layouts);
    for (const std::u16string& n : names) TargetPass(Bound(n.c_str()), 1);
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(Draws(names[i].c_str()), 1) << i;
    EXPECT_EQ(Draws(names[16].c_str()), 0);
    EXPECT_EQ(Target_Find(Hash_Wide(names[16].c_str())), nullptr);
    Target_Release(Target_Find(Hash_Wide(names[0].c_str())));
    TargetPass(Bound(names[16].c_str()), 2);
    EXPECT_EQ(Draws(names[16].c_str()), 1) << "a released slot is free again";
}

// Fault: a target 0 high divided by zero in the flat projection; a layout with such a target, or
// one beyond the device's size, is refused when it loads.
TEST_F(LayoutDrawTest, TargetsOfNoHeightOrBeyondTheDeviceAreRefusedOnLoad)
{
    struct CASE {
        int32_t width, height;
        bool loads;
    } cases[] = {{64, 0, false}, {0, 64, false}, {Target_MaxSize() + 1, 16, false}, {Target_MaxSize(), 16, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        LAYOUT_WRITER_LAYOUT l = Targeted(u"sized", u"tv", 0);
        l.targetWidth = c.width;
        l.targetHeight = c.height;
        const std::vector<uint8_t> block = LayoutWriter_Write(l);
        std::vector<uint8_t> copy(block.size() + 16);
        uint8_t* at = copy.data() + (16 - reinterpret_cast<uintptr_t>(copy.data()) % 16) % 16;
        std::memcpy(at, block.data(), block.size());
        const char* error = nullptr;
        EXPECT_EQ(Layout_CheckTargets(at, static_cast<uint32_t>(block.size()), &error), c.loads ? 1 : 0);
        EXPECT_EQ(Layout_Load(at, static_cast<uint32_t>(block.size())), c.loads ? 1 : 0);
    }
    // An embedded header is checked too.
    LAYOUT_WRITER_LAYOUT outer = Counted(u"outer");
    LAYOUT_WRITER_ELEMENT inner;
    inner.kind = 4;
    LAYOUT_WRITER_LAYOUT bad = Targeted(u"inner", u"tv", 0);
    bad.targetHeight = 0;
    inner.embedded = {bad};
    outer.elements.push_back(inner);
    const std::vector<uint8_t> block = LayoutWriter_Write(outer);
    EXPECT_EQ(Layout_CheckTargets(block.data(), static_cast<uint32_t>(block.size()), nullptr), 0);
    EXPECT_EQ(Target_Configure(Target_FindOrCreate(Hash_Wide(u"x")), 16, 0, 0, 0, 0), 0) << "and never configured";
}

SCENE_DESC FieldScene(const std::u16string& name, const std::vector<MENU_WRITER_TEXT>& texts)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, 2.0f);
    for (const MENU_WRITER_TEXT& t : texts) d.nodes.push_back(MenuWriter_TextNode(t));
    return d;
}

MENU_WRITER_TEXT Pickable(const char16_t* node, float alpha)
{
    MENU_WRITER_TEXT t;
    t.node = node;
    t.textName = node;
    t.type = 0x10u | LAYOUT_NODE_PICKABLE | 0x10000u;  // left-aligned within its clip
    t.alpha = alpha;
    t.boxWidth = 200.0f;
    t.textId = 0x1001u;
    t.clipped = true;  // limited to its box's 260 units down
    return t;
}

// A back buffer of 640 x 448 (no device draws: the views are sized by it).
class LayoutPointerTest : public LayoutDrawTest {
protected:
    void SetUp() override
    {
        LayoutDrawTest::SetUp();
        saved_ = Gfx_GetDevice()->backBuffer;
        Gfx_GetDevice()->backBuffer.width = 640;
        Gfx_GetDevice()->backBuffer.height = 448;
    }
    void TearDown() override
    {
        Gfx_GetDevice()->backBuffer = saved_;
        LayoutDrawTest::TearDown();
    }
    GFX_TARGET saved_{};
    LAYOUT_INSTANCE* FieldLayout(const std::vector<MENU_WRITER_TEXT>& texts)
    {
        LAYOUT_WRITER_LAYOUT l;
        l.name = Hash_Wide(u"fields");
        l.elements.push_back(LayoutWriter_SceneElement(u"element", u"fieldscene"));
        Load({l}, {FieldScene(u"fieldscene", texts)});
        return Bound(u"fields");
    }
    // The pointer over the box of a field at the origin 200 wide: its left quarter (the flat
    // view runs from -320 to 320 across the screen, a text's y axis turned over runs down).
    MENU_CONTROLLER Pointer(float x, float y, int32_t moved = 1)
    {
        MENU_CONTROLLER c{};
        c.id = -1;
        c.pointerX = x;
        c.pointerY = y;
        c.pointerMoved = moved;
        return c;
    }
};

TEST_F(LayoutPointerTest, APointerOverAFlatFieldHitsItAndRecordsTheFraction)
{
    LAYOUT_INSTANCE* l = FieldLayout({Pickable(u"picked", 1.0f)});
    ASSERT_NE(l, nullptr);
    // Screen x 0.5 + 50 / 640 is a quarter across the box (0 to 200 of the 640 units).
    MENU_CONTROLLER c = Pointer(0.5f + 50.0f / 640.0f, 0.55f);
    Layout_Draw(l, &c);
    EXPECT_EQ(c.hovering, 1);
    EXPECT_EQ(c.hovered.layout, l);
    ASSERT_NE(c.hovered.object, nullptr);
    EXPECT_EQ(std::u16string(static_cast<SCENE_NODE*>(c.hovered.object)->name), u"picked");
    EXPECT_EQ(c.hovered.element, &Layout_GetFirstSceneElement(l)->head);
    EXPECT_NEAR(c.hoverFraction, 0.25f, 4e-3f) << "within the half pixel the views move by";
    MENU_CONTROLLER left = Pointer(0.45f, 0.55f);
    Layout_Draw(l, &left);
    EXPECT_EQ(left.hovering, 0) << "left of the box";
    MENU_CONTROLLER still = Pointer(0.5f + 50.0f / 640.0f, 0.55f, 0);
    Layout_Draw(l, &still);
    EXPECT_EQ(still.hovering, 0) << "tested only when the pointer moved";
}

// The flat view a layout draws through follows the display's shape and the draw's offset from
// one draw to the next, back and forth: the field's box under the pointer moves with them.
TEST_F(LayoutPointerTest, TheFlatViewFollowsTheAspectAndTheOffsetFromDrawToDraw)
{
    LAYOUT_INSTANCE* l = FieldLayout({Pickable(u"picked", 1.0f)});
    ASSERT_NE(l, nullptr);
    struct CASE {
        int32_t wide;
        float offset;    // units to the right
        float pointer;   // screen x
        int32_t hits;
        float fraction;  // across the box, when hit
    };
    const float unit = 1.0f / 640.0f;  // a unit of the 4:3 flat view, in screen widths
    const CASE cases[] = {
        {0, 0.0f, 0.5f + 50.0f * unit, 1, 0.25f},
        {1, 0.0f, 0.5f + 50.0f * unit, 1, 50.0f * (853.3333f / 640.0f) / 200.0f},  // 16:9 spans 853 units
        {0, 100.0f, 0.5f + 50.0f * unit, 0, 0.0f},
        {0, 100.0f, 0.5f + 250.0f * unit, 1, 0.25f},  // the view and the element both move by it
        {0, 0.0f, 0.5f + 50.0f * unit, 1, 0.25f},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE("wide " + std::to_string(c.wide) + ", offset " + std::to_string(c.offset) + ", pointer " +
                     std::to_string(c.pointer));
        Display_GetAspect()->widescreen = c.wide;
        MENU_CONTROLLER pointer = Pointer(c.pointer, 0.55f);
        const VECTOR4 offset = {c.offset, 0.0f, 0.0f, 0.0f};
        Layout_DrawTree(l, nullptr, &offset, 0, &pointer, LAYOUT_PASS_SCREEN);
        EXPECT_EQ(pointer.hovering, c.hits);
        if (c.hits) {
            EXPECT_NEAR(pointer.hoverFraction, c.fraction, 4e-3f);
        }
    }
}

TEST_F(LayoutPointerTest, APickableStaticFieldWithAlphaZeroIsNeverHit)
{
    LAYOUT_INSTANCE* l = FieldLayout({Pickable(u"invisible", 0.0f)});
    ASSERT_NE(l, nullptr);
    for (float x : {0.51f, 0.55f, 0.6f, 0.65f}) {
        MENU_CONTROLLER c = Pointer(x, 0.55f);
        Layout_Draw(l, &c);
        EXPECT_EQ(c.hovering, 0) << x;
    }
}

TEST_F(LayoutPointerTest, CallbacksFillTheFieldsTheyMatchAndMarkersTheirTransforms)
{
    MENU_WRITER_TEXT called;
    called.node = u"called_node";
    called.textName = u"called";
    MENU_WRITER_TEXT other;
    other.node = u"other_node";
    other.textName = u"other";
    other.font = u"No Such Font Name";
    other.type = LAYOUT_NODE_PICKABLE;  // read (for the pointer) though nothing fills it
    LAYOUT_WRITER_LAYOUT l;
    l.name = Hash_Wide(u"fields");
    l.elements.push_back(LayoutWriter_SceneElement(u"element", u"fieldscene"));
    SCENE_DESC scene = FieldScene(u"fieldscene", {called, other});
    scene.nodes.push_back(MenuWriter_MarkerNode(u"mark_node", u"mark", 12.0f, 34.0f, 7.5f));
    Load({l}, {scene});
    LAYOUT_INSTANCE* layout = Bound(u"fields");
    ASSERT_NE(layout, nullptr);
    Layout_Draw(layout, nullptr);
    EXPECT_EQ(g_seen.texts, std::vector<NAME_HASH>{Hash_WideNoCase(u"called")})
        << "a field without a matching entry is not called back";
    ASSERT_EQ(g_seen.markerNumbers.size(), 1u);
    EXPECT_EQ(g_seen.markerNumbers[0], 7.5f);
    EXPECT_EQ(g_seen.markerX[0], 12.0f);
    // A font name outside the style table is kept as its hash: the next draw finds no name.
    SCENE_NODE* node = Scene_FindTextByName(Layout_GetFirstSceneElement(layout)->scene, u"other_node");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(Node_FindProperty(node, SCENE_PROP_FONT)->type, 3u);
    EXPECT_EQ(Node_FindProperty(node, SCENE_PROP_FONT)->value[0], Hash_WideNoCase(u"No_Such_Font_Name"));
    Layout_Draw(layout, nullptr);
    EXPECT_EQ(g_seen.texts.size(), 2u);
}

}  // namespace
