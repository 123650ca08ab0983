// Materials made in code: a two-pass material over registered shaders draws with the colour its
// parameter holds, its switch words turn its passes on and off, its annotations are found and
// written through the parameters that carry them, a description the record cannot hold is
// refused, and numbered vertices draw with no data of their own.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/cmdplay.h"
#include "gfx/codematerial.h"
#include "tests/gfx/prim_fixture.h"

namespace {

using F4 = HostGfxFloat4;

constexpr const char* kVertex = "test.code.vs";
constexpr const char* kPixel = "test.code.ps";
// The first and second hashes serve twice, as pass names and as the names of the word parameters
// that switch those passes.
constexpr NAME_HASH kColour = Hash_NarrowConst("Colour"), kFirst = Hash_NarrowConst("first"),
                    kSecond = Hash_NarrowConst("second"), kNote = Hash_NarrowConst("note");

// Clip-space positions as they come; a numbered vertex (no position of its own) stands at
// x = -0.5 + 0.5 n.
void NumberedVertex(const HostGfxShaderContext*, const F4* in, F4* out)
{
    // An exact zero in x, y and z is the only sign of a numbered vertex, so a real vertex at the
    // origin would be taken for one. The quad below avoids this with its depth of 0.5.
    const bool numbered = in[0].x == 0.0f && in[0].y == 0.0f && in[0].z == 0.0f;
    // The number arrives in the x of the second input: 0, 1 and 2 stand at -0.5, 0 and 0.5.
    out[0] = numbered ? F4{-0.5f + 0.5f * in[1].x, 0.0f, 0.5f, 1.0f} : F4{in[0].x, in[0].y, in[0].z, 1.0f};
    out[1] = in[1];
}
bool ConstantPixel(const HostGfxShaderContext* c, const F4*, F4* colours, float*)
{
    // Without a constant the pixel is opaque black, so a parameter that never reached the shader
    // fails the colour checks.
    colours[0] = c->constFCount > 0 ? c->constF[0] : F4{0, 0, 0, 1};
    return true;
}

constexpr uint32_t kStates[PRIM_RENDER_STATES] = {1, 0, 8, 15, 0, 0, 8, 0, 1, 2, 1};

class CodeMaterialTest : public PrimDeviceTest {
 protected:
    void SetUp() override
    {
        PrimDeviceTest::SetUp();
        ASSERT_EQ(CodeMaterial_RegisterShader(kVertex, NumberedVertex, nullptr, 2), 1);
        ASSERT_EQ(CodeMaterial_RegisterShader(kPixel, nullptr, ConstantPixel, 0), 1);
        desc.name = Hash_NarrowConst("test_code");
        desc.technique = Hash_NarrowConst("main");
        desc.passCount = 2;
        desc.passes[0] = kFirst;
        desc.passes[1] = kSecond;
        desc.vertexShader = kVertex;
        desc.pixelShader = kPixel;
        desc.states = kStates;
        desc.constantGroup = STATE_PIXEL_FLOAT;
        // One constant of four floats, the one the pixel shader reads as its first.
        desc.constantCount = 1;
        desc.paramCount = 3;
        desc.params = params;
    }
    void TearDown() override
    {
        Frame();
        // The record goes before the shaders it was built over, and the base fixture is torn down
        // last.
        CodeMaterial_Release(&record);
        HostGfx_UnregisterShader(kVertex);
        HostGfx_UnregisterShader(kPixel);
        PrimDeviceTest::TearDown();
    }
    // A frame of one quad over the screen with the material; the centre pixel.
    uint32_t DrawQuad(MATERIAL* m)
    {
        // Cleared to black, so a quad that does not draw reads as 0 once the alpha is masked off.
        BeginFrame(0xFF000000u);
        void* at = Prim_Begin(PRIM_TRIANGLE_STRIP, nullptr, m, nullptr);
        const PRIM_VERTEX quad[4] = {{-1, -1, 0.5f, 0xFFFFFFFFu, 0, 1},
                                     {1, -1, 0.5f, 0xFFFFFFFFu, 1, 1},
                                     {-1, 1, 0.5f, 0xFFFFFFFFu, 0, 0},
                                     {1, 1, 0.5f, 0xFFFFFFFFu, 1, 0}};
        // Prim_Begin hands out the memory for the vertices; they must be written before Prim_End,
        // which is told how many there are.
        std::memcpy(at, quad, sizeof quad);
        Prim_End(4);
        EndFrame();
        return Pixel(width_ / 2, height_ / 2) & 0xFFFFFFu;
    }
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    static void SetWord(MATERIAL* m, NAME_HASH name, int32_t value)
    {
        MATERIAL_PARAM_HANDLE h;
        ASSERT_EQ(Material_FindParamEntry(m, &h, name), 1);
        ASSERT_EQ(MaterialParam_SetInt(h, value), 1);
    }

    // The description points at this array, so it lives in the fixture beside it. The last field
    // names the annotation a parameter carries, with 0 for none: only the first switch has one.
    const CODE_MATERIAL_PARAM params[3] = {{kColour, CODE_PARAM_CONSTANTS, 0, 1, 4, 0},
                                           {kFirst, CODE_PARAM_WORD, 0, 0, 0, kNote},
                                           {kSecond, CODE_PARAM_WORD, 0, 0, 0, 0}};
    CODE_MATERIAL_DESC desc{};
    CODE_MATERIAL record{};
};

TEST_F(CodeMaterialTest, ItDrawsItsParameterAndItsSwitchWordsTurnItsPassesOnAndOff)
{
    MATERIAL* m = CodeMaterial_Build(&record, &desc);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nameHash, desc.name);
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    ASSERT_EQ(Material_SetVector(m, kColour, green), 1);
    EXPECT_EQ(DrawQuad(m), 0x00FF00u) << "both passes start enabled and draw the parameter";
    SetWord(m, kFirst, 0);
    SetWord(m, kSecond, 0);
    // The words are changed through parameter handles, so the switches are refreshed before the
    // next draw relies on them.
    Material_RefreshSwitches(m);
    EXPECT_EQ(DrawQuad(m), 0u) << "both switches off: nothing draws";
    // The first word is still 0, so whatever is drawn now comes from the second pass. The change
    // from green to red tells it apart from the earlier picture.
    SetWord(m, kSecond, -1);
    Material_RefreshSwitches(m);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    Material_SetVector(m, kColour, red);
    EXPECT_EQ(DrawQuad(m), 0xFF0000u) << "the second pass alone";
}

TEST_F(CodeMaterialTest, AnnotationsAreFoundOnlyOnTheParameterThatCarriesThem)
{
    MATERIAL* m = CodeMaterial_Build(&record, &desc);
    ASSERT_NE(m, nullptr);
    MATERIAL_PARAM_HANDLE first, second, note;
    ASSERT_EQ(Material_FindParamEntry(m, &first, kFirst), 1);
    ASSERT_EQ(Material_FindParamEntry(m, &second, kSecond), 1);
    EXPECT_EQ(Material_FindParamEntry(m, &note, Hash_NarrowConst("absent")), 0);
    // The handle was never initialised, so the null record is written by the failed lookup.
    EXPECT_EQ(note.record, nullptr);
    ASSERT_EQ(MaterialParam_FindAnnotation(first, &note, kNote), 1);
    EXPECT_EQ(MaterialParam_FindAnnotation(second, &note, kNote), 0) << "the second switch carries none";
    EXPECT_EQ(MaterialParam_FindAnnotation(first, &note, kFirst), 0) << "no annotation of that name";
    // The two failed searches used the same handle, so the annotation is looked up again before it
    // is written.
    ASSERT_EQ(MaterialParam_FindAnnotation(first, &note, kNote), 1);
    // The value does not fit a positive int32_t, so it goes in as a negative number and is
    // compared as unsigned on the way out.
    ASSERT_EQ(MaterialParam_SetInt(note, static_cast<int32_t>(0x8CA7B8BCu)), 1);
    int32_t value = 0;
    ASSERT_EQ(MaterialParam_GetInt(note, &value), 1);
    EXPECT_EQ(static_cast<uint32_t>(value), 0x8CA7B8BCu);
    // Starts at 1, so that a read that stores nothing cannot pass for the expected 0.
    int32_t word = 1;
    ASSERT_EQ(MaterialParam_GetInt(first, &word), 1);
    EXPECT_EQ(word, 0) << "the annotation has a word of its own";
    MATERIAL_PARAM_HANDLE none{};
    EXPECT_EQ(MaterialParam_FindAnnotation(none, &note, kNote), 0) << "no parameter, no annotation";
}

TEST_F(CodeMaterialTest, ADescriptionTheRecordCannotHoldIsRefused)
{
    struct CASE {
        const char* what;
        void (*spoil)(CODE_MATERIAL_DESC*);
    };
    // Each entry spoils one field of a fresh copy, so the refusal can come from that field alone.
    // At 16 bytes a constant, CODE_MATERIAL_DATA / 16 of them fill the whole data area and leave
    // no room for the switch words; a data size of 16 holds the colour and nothing more.
    const CASE cases[] = {
        {"no pass", [](CODE_MATERIAL_DESC* d) { d->passCount = 0; }},
        {"three passes", [](CODE_MATERIAL_DESC* d) { d->passCount = 3; }},
        {"three samplers", [](CODE_MATERIAL_DESC* d) { d->samplerCount = 3; }},
        {"a slot without its sampler", [](CODE_MATERIAL_DESC* d) { d->slotCount = 1; }},
        {"constants past the data", [](CODE_MATERIAL_DESC* d) { d->constantCount = CODE_MATERIAL_DATA / 16; }},
        {"a data size below the layout", [](CODE_MATERIAL_DESC* d) { d->dataBytes = 16; }},
    };
    for (const CASE& c : cases) {
        CODE_MATERIAL_DESC d = desc;
        c.spoil(&d);
        EXPECT_EQ(CodeMaterial_Build(&record, &d), nullptr) << c.what;
    }
}

TEST_F(CodeMaterialTest, NumberedVerticesDrawWithNoDataOfTheirOwn)
{
    // Both passes start enabled, so with two of them the three points would count as six
    // primitives.
    desc.passCount = 1;
    MATERIAL* m = CodeMaterial_Build(&record, &desc);
    ASSERT_NE(m, nullptr);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    Material_SetVector(m, kColour, white);
    HostGfxDevice* device = Gfx_GetDevice()->device;
    BeginFrame(0xFF000000u);
    EXPECT_EQ(Prim_DrawInstances(m, PRIM_POINT_LIST, 3), 3);
    EXPECT_EQ(Prim_DrawInstances(m, PRIM_TRIANGLE_STRIP, 3), 0) << "only lists";
    EXPECT_EQ(Prim_DrawInstances(m, PRIM_POINT_LIST, 0), 0);
    EXPECT_EQ(Prim_DrawInstances(nullptr, PRIM_POINT_LIST, 3), 0);
    // Read before EndFrame, because the draws queued above reach the device during that call. The
    // difference of 3 also shows that the three refused draws added nothing.
    const uint32_t before = HostGfx_GetPrimitiveCount(device);
    EndFrame();
    EXPECT_EQ(HostGfx_GetPrimitiveCount(device) - before, 3u);
    // Point n at x = -0.5 + 0.5 n: a quarter, half and three quarters across, mid-height.
    for (uint32_t n = 0; n < 3; ++n) {
        // Clip x of -0.5 lies a quarter of the way across: on a target 640 wide the points are
        // looked for at 160, 320 and 480.
        const uint32_t x = width_ * (n + 1) / 4, y = height_ / 2;
        bool lit = false;
        // Rounding may put a point one pixel off, so the 3 by 3 block around the expected place is
        // searched.
        for (uint32_t dy = 0; dy < 3 && !lit; ++dy)
            for (uint32_t dx = 0; dx < 3 && !lit; ++dx) lit = (Pixel(x + dx - 1, y + dy - 1) & 0xFFFFFFu) == 0xFFFFFFu;
        EXPECT_TRUE(lit) << "point " << n;
    }
}

}  // namespace
