/*
 * Tests capsule shadows from their generated textures to shaded pixels, and the sphere-and-capsule
 * data that is bound to a skeleton's bones. Init builds the texels, the shader pair and the
 * material. BeginFrame then takes the light and opens the material's pass, DrawCapsule adds strips
 * to the pass's command list, and EndFrame closes the pass and clears its context. That state is
 * shared by the process, so the fixtures shut it down around each test. Stream tests rebuild the
 * expected strip with CapsuleShadow_BuildStrip and search the recorded bytes for it, while the
 * pixel tests draw such strips on the software device.
 */
#include "common/code/content/capsule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/elemformat.h"
#include "gfx/material.h"
#include "gfx/skeleton.h"
#include "common/code/content/contentutil.h"
#include "tests/common/content/content_fixture.h"
#include "tests/support/one_list_frame.h"
#include "tools/content/capsulewriter.h"

namespace {

// The loader test stores the set under this hash and looks it up by the same one.
constexpr NAME_HASH kName = 0xCA95u;

// Two spheres, each tied to two bone hashes, and three capsules given as pairs of sphere indices.
// Hash 0x999 matches no bone in the build test, and the last capsule uses sphere 1 for both ends,
// which is allowed.
CAPSULE_WRITER_SET TwoSpheres()
{
    const float a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[3] = {7, 8, 9};
    CAPSULE_WRITER_SET s;
    s.spheres.push_back(CapsuleWriter_Sphere(0x200, a, 0x300, b, 0.25f, 0.75f));
    s.spheres.push_back(CapsuleWriter_Sphere(0x999, c, 0x100, a, 1.5f, 2.5f));
    s.capsules.push_back({0, 1});
    s.capsules.push_back({1, 0});
    s.capsules.push_back({1, 1});
    return s;
}

// A recording list over memory of its own, whose stream a test searches.
struct RECORDING_LIST {
    static constexpr uint32_t kSize = 64u << 10;
    // The 64 spare bytes leave room to move the start up to an aligned address and still have
    // kSize bytes behind it.
    std::unique_ptr<uint8_t[]> memory{new uint8_t[kSize + 64]};
    // Rounds up to the next multiple of 64. An address 10 past a multiple moves on by 54, and one
    // already aligned moves by 0 thanks to the outer remainder. Members are initialised in the
    // order of declaration, so memory has to stay above base.
    uint8_t* base = memory.get() + (64 - reinterpret_cast<uintptr_t>(memory.get()) % 64) % 64;
    std::unique_ptr<COMMAND_LIST> list{new COMMAND_LIST()};
    RECORDING_LIST() { CmdList_Init(list.get(), base, 7, kSize); }
    // Looks for the bytes at any offset, so a test need not know which commands come before its
    // vertices. A match needs the whole run unbroken and in order.
    bool Holds(const uint8_t* bytes, size_t n) const { return std::search(base, base + kSize, bytes, bytes + n) != base + kSize; }
};

// Two capsules' strips as one, the first's last vertex and the second's first between them.
constexpr uint32_t kJoinedVertices = 2 * CAPSULE_STRIP_VERTICES + 2;
// Fills 50 vertices: the first strip in 0 to 23, the two joining ones in 24 and 25, the second
// strip in 26 to 49. Each triangle that spans the join has two equal corners and so covers no
// area. The second strip starts at an even index, which keeps the winding of its triangles.
void JoinStrips(const WORLD_SPHERE* a, const WORLD_SPHERE* b, const WORLD_SPHERE* c, const WORLD_SPHERE* d,
                SHADOW_VERTEX* joined)
{
    CapsuleShadow_BuildStrip(a, b, joined);
    CapsuleShadow_BuildStrip(c, d, joined + CAPSULE_STRIP_VERTICES + 2);
    // Both copies read finished strips, so they must follow the two builds. Vertex 24 repeats 23,
    // and vertex 25 repeats 26.
    joined[CAPSULE_STRIP_VERTICES] = joined[CAPSULE_STRIP_VERTICES - 1];
    joined[CAPSULE_STRIP_VERTICES + 1] = joined[CAPSULE_STRIP_VERTICES + 2];
}

class CapsuleShadowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A second init without a shutdown returns 0, so the state is shut down first in case
        // something earlier left it up.
        CapsuleShadow_Shutdown();
        ASSERT_EQ(CapsuleShadow_Init(), 1);
    }
    void TearDown() override { CapsuleShadow_Shutdown(); }
    // Straight down, no widening with height, radius as it is.
    static void BeginDownwardLight()
    {
        const CAPSULE_LIGHT light = {{0.0f, -1.0f, 0.0f}, 0.0f, 0.0f, 1.0f, 0.0f};
        CapsuleShadow_BeginFrame(&light);
    }
};

// The table has 256 columns for the falloff across the shadow and 256 rows for the height. In row
// 0 the darkness climbs from 0 and is level from column 92 on, so column 40 still lies on the
// slope.
TEST_F(CapsuleShadowTest, AoTextureWithTheDefaults)
{
    const uint8_t* ao = CapsuleShadow_GetState()->aoTexels;
    EXPECT_EQ(ao[0], 0) << "row 0, column 0";
    for (uint32_t c = 92; c < 256; ++c) EXPECT_EQ(ao[c], 127) << "row 0, column " << c;
    EXPECT_LT(ao[40], 127);
    EXPECT_EQ(ao[255 * 256 + 255], 0) << "the last row: C = -2.2 gives no darkness";
    EXPECT_EQ(CapsuleShadow_Init(), 0) << "a second init keeps the first textures";
}

// The parameters are changed in place after the init. The next BeginFrame finds that they differ
// from the ones the table was built from and fills it again. Column 200 lies on the level part, so
// a darkness of 1 reads 255.
TEST_F(CapsuleShadowTest, AoTextureIsRebuiltWhenTheTuningChanges)
{
    CAPSULE_SHADOW_STATE* s = CapsuleShadow_GetState();
    s->params.darknessBase = 1.0f;  // row 0: D = 1
    BeginDownwardLight();
    EXPECT_EQ(s->aoTexels[200], 255);
    EXPECT_FLOAT_EQ(s->builtFrom.darknessBase, 1.0f);
}

// The top level is 64 texels wide and 128 high: rows 0 to 31 are one half disc, rows 32 to 95 the
// straight part, and rows 96 to 127 the other half disc.
TEST_F(CapsuleShadowTest, CapsuleTextureIsAStadium)
{
    const uint8_t* t = CapsuleShadow_GetState()->capsuleTexels;
    EXPECT_EQ(t[0], 0) << "a corner lies outside the disc";
    const uint8_t* middle = t + 31 * 64;  // the last row of the upper half disc
    EXPECT_GT(middle[31], 240);
    // Each straight row repeats the last row of the half disc, so stretching this part over a long
    // capsule changes nothing across its width.
    for (uint32_t r = 32; r < 96; ++r) EXPECT_EQ(std::memcmp(t + r * 64, middle, 64), 0) << "straight part, row " << r;
    // Row 96 must equal row 31, and so on out to row 127, which equals row 0.
    for (uint32_t k = 0; k < 32; ++k)
        EXPECT_EQ(std::memcmp(t + (96 + k) * 64, t + (31 - k) * 64, 64), 0) << "mirrored half, row " << 96 + k;
    // The levels lie one after another: 64 x 128, 32 x 64, 16 x 32 and 8 x 16 texels come before
    // this one. In its 8 rows the half disc takes rows 0 and 1, so row 2 is the first straight one
    // and must repeat row 1.
    const uint8_t* level4 = t + 8192 + 2048 + 512 + 128;  // 4 x 8
    EXPECT_EQ(std::memcmp(level4 + 2 * 4, level4 + 1 * 4, 4), 0);
}

// The light shines straight down, so a sphere's floor point has its own x and z, stored in tenths.
// Points 0 to 2 lie one radius before the first sphere, 3 to 5 at it, 6 to 8 at the second, 9 to
// 11 one radius past that, and 12 halfway between the spheres.
TEST_F(CapsuleShadowTest, OneCapsuleGivesTwentyFourVerticesInStripOrder)
{
    BeginDownwardLight();
    const WORLD_SPHERE a = {0, 27.5f, 0, 1}, b = {10, 0, 0, 1};
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(&a, &b, strip);
    // The 13 points: x, z (times 10) and height value.
    const int32_t points[13][3] = {{-10, 10, 25}, {-10, 0, 25}, {-10, -10, 25}, {0, 10, 25},  {0, 0, 25},
                                   {0, -10, 25},  {100, 10, 0}, {100, 0, 0},    {100, -10, 0}, {110, 10, 0},
                                   {110, 0, 0},   {110, -10, 0}, {50, 0, 12}};
    // The strip runs along the +z side to the far end, then returns to the start for the -z side.
    // The repeats 10, 10, 1, 1 make triangles of no area, so the jump back draws nothing. Of the
    // 22 triangles 14 have an area, seven on each side.
    const uint8_t order[24] = {1, 0, 4, 3, 12, 3, 12, 6, 7, 9, 10, 10, 1, 1, 2, 4, 5, 12, 5, 12, 8, 7, 11, 10};
    for (uint32_t i = 0; i < 24; ++i) {
        const int32_t* p = points[order[i]];
        // The number travels with the vertex because the vertex shader uses it to pick the texture
        // coordinate.
        EXPECT_EQ(strip[i].number, order[i]) << "vertex " << i;
        EXPECT_EQ(strip[i].x, p[0]) << "vertex " << i;
        EXPECT_EQ(strip[i].z, p[1]) << "vertex " << i;
        EXPECT_EQ(strip[i].height, p[2]) << "vertex " << i;
    }
}

// The spheres stand one above the other under a vertical light, so both fall on floor point (3,
// 4). The axis on the floor then has no length and gives no direction to widen along. The strip
// collapses onto that point and covers nothing.
TEST_F(CapsuleShadowTest, AnAxisAlongTheLightDividesNothingByZero)
{
    BeginDownwardLight();
    const WORLD_SPHERE a = {3, 0, 4, 2}, b = {3, 10, 4, 2};
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(&a, &b, strip);
    for (const SHADOW_VERTEX& v : strip) {
        EXPECT_EQ(v.x, 30) << "shrinks to the floor point";
        EXPECT_EQ(v.z, 40);
    }
}

TEST_F(CapsuleShadowTest, APassSetsTheIdentitySkinStateAndTheEndClearsIt)
{
    ONE_LIST_FRAME frame(64u << 10);
    // The draw context has to be in place before BeginFrame, which takes from it the list that the
    // pass records into.
    Mesh_SetDrawContext(&frame.slot);
    // Cleared here, so that the 1 seen at the end was set by the pass and was not left over from
    // the frame's setup.
    frame.list.needsSync = 0;
    BeginDownwardLight();
    EXPECT_EQ(frame.slot.currentFormat, CmdCtx_IdentityMatrixState()) << "one identity world matrix for the pass";
    EXPECT_EQ(frame.list.format, CmdCtx_IdentityMatrixState()) << "bound on the pass's list";
    // Two shorts and four bytes make up the 8 bytes of a vertex, so this layout must change
    // together with SHADOW_VERTEX.
    const VERTEX_LAYOUT* layout = static_cast<const VERTEX_LAYOUT*>(frame.slot.currentProgram);
    ASSERT_NE(layout, nullptr) << "the shadow vertex's layout";
    ASSERT_EQ(layout->count, 2u);
    EXPECT_EQ(layout->elements[0].code, static_cast<uint32_t>(VERTEX_SHORT2)) << "floor x and z";
    EXPECT_EQ(layout->elements[1].code, static_cast<uint32_t>(VERTEX_UBYTE4)) << "number and height";
    EXPECT_EQ(layout->maxSize, sizeof(SHADOW_VERTEX)) << "8-byte vertices, the texture coordinate from byte 4";
    EXPECT_EQ(CapsuleShadow_GetState()->context, &frame.list) << "the shadow material's pass records into the default list";
    CapsuleShadow_EndFrame();
    EXPECT_EQ(frame.slot.currentFormat, nullptr);
    EXPECT_EQ(frame.list.needsSync, 1) << "the change marks the lists";
    EXPECT_EQ(CapsuleShadow_GetState()->context, nullptr);
    // The frame is a local of this test, so the global draw context must let go of it before it is
    // destroyed.
    Mesh_SetDrawContext(nullptr);
}

// The first sphere lies on the floor, so its half width is 1 x 2 = 2 units, stored as 20 tenths.
// The second is 300 up, where the height value no longer fits a byte and must stop at 255 instead
// of wrapping round.
TEST_F(CapsuleShadowTest, HeightValuesSaturateAndHalfWidthsGrowWithHeight)
{
    const CAPSULE_LIGHT light = {{0.0f, -1.0f, 0.0f}, 1.0f, 0.5f, 2.0f, 0.0f};  // k1 = 0.5, k2 = 2
    CapsuleShadow_BeginFrame(&light);
    const WORLD_SPHERE a = {0, 0, 0, 1}, b = {10, 300, 0, 1};
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(&a, &b, strip);
    // Positions in the strip are not point numbers: entry 1 is point 0, and entry 8 is point 7.
    EXPECT_EQ(strip[1].height, 0) << "vertex 0 at height 0";
    EXPECT_EQ(strip[1].z, 20) << "half width radius x k2 = 2";
    EXPECT_EQ(strip[8].height, 255) << "vertex 7 above the highest height";
}

TEST_F(CapsuleShadowTest, DrawCapsuleRecordsTheStripIntoThePassContext)
{
    BeginDownwardLight();
    RECORDING_LIST recording;
    // This comes after BeginFrame, because BeginFrame sets the context itself and would replace a
    // list given earlier.
    CapsuleShadow_SetContext(recording.list.get());
    const WORLD_SPHERE a = {0, 27.5f, 0, 1}, b = {10, 0, 0, 1};
    CapsuleShadow_DrawCapsule(&a, &b);
    CapsuleShadow_EndFrame();
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    // The strip is built after EndFrame and still matches, since the frame's light remains in
    // force until the next BeginFrame.
    CapsuleShadow_BuildStrip(&a, &b, strip);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(strip);
    EXPECT_TRUE(recording.Holds(bytes, sizeof strip)) << "the 24 vertices are in the command stream";
    EXPECT_EQ(CapsuleShadow_GetState()->context, nullptr);
}

// The search covers all 50 vertices in one run, so two separate draws with commands between them
// would not match. The list's last count confirms that a single draw takes them all.
TEST_F(CapsuleShadowTest, ALightsCapsulesGoDownAsOneStripJoinedByRepeatedVertices)
{
    BeginDownwardLight();
    RECORDING_LIST recording;
    CapsuleShadow_SetContext(recording.list.get());
    const WORLD_SPHERE a = {0, 27.5f, 0, 1}, b = {10, 0, 0, 1}, c = {-5, 12, 3, 2}, d = {4, 40, -2, 1.5f};
    CapsuleShadow_DrawCapsule(&a, &b);
    CapsuleShadow_DrawCapsule(&c, &d);
    // The stream is searched after EndFrame, when the whole batch has been recorded.
    CapsuleShadow_EndFrame();
    SHADOW_VERTEX joined[kJoinedVertices];
    JoinStrips(&a, &b, &c, &d, joined);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(joined);
    EXPECT_TRUE(recording.Holds(bytes, sizeof joined))
        << "both strips in one batch, the first's last vertex and the second's first between them";
    EXPECT_EQ(recording.list->lastCount, kJoinedVertices) << "one draw of both";
}

// Hashes 0x200 and 0x300 are bones 1 and 2, so sphere 0 binds to those. Bone 0 is the fallback for
// a hash that is not found, so a set made for another skeleton still gets valid indices.
TEST(CapsuleSet, BuildBindsBonesByHashAndMissingBonesToBoneZero)
{
    const std::vector<uint8_t> data = CapsuleWriter_Write(TwoSpheres());
    const char* error = nullptr;
    // The check comes before the build and the count getters, which are handed just the data
    // pointer and no size.
    ASSERT_TRUE(CapsuleSet_Check(data.data(), static_cast<uint32_t>(data.size()), &error)) << error;
    BONE bones[3] = {};
    bones[0].nameHash = 0x100;
    bones[1].nameHash = 0x200;
    bones[2].nameHash = 0x300;
    SKELETON skeleton{};
    skeleton.boneCount = 3;
    skeleton.bones = bones;
    EXPECT_EQ(CapsuleSet_GetCapsuleCount(data.data()), 3);
    EXPECT_EQ(CapsuleSet_GetSphereCount(data.data()), 2);
    // The caller supplies the arrays that the build fills, and they must hold as many entries as
    // the two counts say.
    CAPSULE_SPHERE spheres[2];
    CAPSULE_PAIR capsules[3];
    CAPSULE_SET set;
    CapsuleSet_Build(&set, spheres, capsules, &skeleton, data.data());
    EXPECT_EQ(set.sphereCount, 2);
    EXPECT_EQ(set.capsuleCount, 3);
    EXPECT_EQ(spheres[0].boneA, 1);
    EXPECT_EQ(spheres[0].boneB, 2);
    EXPECT_EQ(spheres[1].boneA, 0) << "missing bone";
    EXPECT_FLOAT_EQ(spheres[0].offsetB[2], 6.0f);
    EXPECT_FLOAT_EQ(spheres[1].valueA, 1.5f);
    EXPECT_FLOAT_EQ(spheres[1].valueB, 2.5f);
    EXPECT_EQ(capsules[1].first, 1);
}

// A sound set is used in place, so its loaded bytes equal the written ones. Each spoilt set must
// be refused twice: by the check itself, and by the archive load that goes through the handler.
TEST(CapsuleSet, LoaderTakesASoundSetAndRefusesBadOnes)
{
    RESOURCE_TEST_ENV env;
    SCOCSRESOURCE_HANDLER handler;
    // The archive is given pointers to the environment and the handler, so both are declared
    // before it and outlive it.
    CONTENT_ARCHIVE archive(&env, &handler);
    const std::vector<uint8_t> good = CapsuleWriter_Write(TwoSpheres());
    {
        ARCHIVE_WRITER w = Content_MainBlockWriter();
        CapsuleWriter_AddToArchive(&w, 0, kName, TwoSpheres());
        ASSERT_TRUE(archive.Load(w.WriteStatic()));
        const uint8_t* data = static_cast<const uint8_t*>(archive.Data(kName, SCOCS_RESOURCE_TYPE));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::memcmp(data, good.data(), good.size()), 0) << "used where it lies";
    }
    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>*);
    };
    // The block opens with the capsule count in bytes 0 to 3 and the sphere count in bytes 4 to 7,
    // low byte first, and the index pairs start at byte 8. Setting byte 1 to 1 turns 3 capsules
    // into 259. Setting byte 7 to 0x80 or byte 11 to 0xFF sets the sign bit of a count or of an
    // index.
    const Case cases[] = {
        {"a sphere count past the block", [](std::vector<uint8_t>* b) { (*b)[4] = 3; }},
        {"a capsule count past the block", [](std::vector<uint8_t>* b) { (*b)[1] = 1; }},
        {"a negative count", [](std::vector<uint8_t>* b) { (*b)[7] = 0x80; }},
        {"a sphere index past the spheres", [](std::vector<uint8_t>* b) { (*b)[12] = 2; }},
        {"a negative sphere index", [](std::vector<uint8_t>* b) { (*b)[11] = 0xFF; }},
        {"a block cut short", [](std::vector<uint8_t>* b) { b->resize(b->size() - 1); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.spoil(&bad);
        // The copy shows that the check leaves the block as it was, even when it refuses it.
        const std::vector<uint8_t> before = bad;
        const char* error = nullptr;
        EXPECT_FALSE(CapsuleSet_Check(bad.data(), static_cast<uint32_t>(bad.size()), &error)) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        EXPECT_EQ(bad, before) << c.what;
        ARCHIVE_WRITER w = Content_MainBlockWriter();
        w.SetData(w.AddResource(kName, SCOCS_RESOURCE_TYPE), 0, bad);
        EXPECT_FALSE(archive.Load(w.WriteStatic())) << c.what;
    }
}

}  // namespace

#include "host/gfx/gfx.h"

namespace {

// Texel sources for the pixel program: sampler 0 answers a falloff of u, sampler 1 records
// where it was read and answers a darkness of 0.25.
struct SAMPLE_LOG {
    HostGfxFloat4 at[2];
};
// Stands in for the device's texture reads. Its user pointer is the log that the test puts in the
// context's rasterizer field, and the mask keeps the index inside the log's two entries.
void SampleByU(void* user, uint32_t sampler, const HostGfxFloat4* coord, HostGfxFloat4* out)
{
    SAMPLE_LOG* log = static_cast<SAMPLE_LOG*>(user);
    log->at[sampler & 1] = *coord;
    const float v = sampler == 0 ? coord->x : 0.25f;
    *out = HostGfxFloat4{v, 0.0f, 0.0f, 1.0f};
}

// Runs the two registered shader functions directly on hand-made registers, with no device. The
// vertex stage is checked for its position and texture output, the pixel stage for where it reads
// the darkness table and what it writes.
TEST_F(CapsuleShadowTest, ShaderPairPutsTheFloorPointInViewAndReadsDarknessByFalloffAndHeight)
{
    const HostGfxShaderEntry* vs = HostGfx_FindShader(CAPSULE_VERTEX_SHADER);
    const HostGfxShaderEntry* ps = HostGfx_FindShader(CAPSULE_PIXEL_SHADER);
    ASSERT_NE(vs, nullptr) << "the init registers the pair";
    ASSERT_NE(ps, nullptr);
    uint8_t code[128];
    EXPECT_GT(CapsuleShadow_MakeShaderCode(0, code, sizeof code), 0u);
    EXPECT_GT(CapsuleShadow_MakeShaderCode(1, code, sizeof code), 0u);

    HostGfxFloat4 constants[CAPSULE_SCALE_REGISTER + 1] = {};
    // Indexing from x by the row number sets the diagonal. Row 1 is then changed to take z, so the
    // floor's z comes out as the output's y.
    for (uint32_t r = 0; r < 4; ++r) (&constants[r].x)[r] = 1.0f;  // identity rows
    constants[1].y = 0.0f;
    constants[1].z = 1.0f;  // row 1 takes z: the floor lies across the view
    for (uint32_t i = 0; i < CAPSULE_UV_COUNT; ++i)
        constants[CAPSULE_UVS_REGISTER + i] = HostGfxFloat4{CAPSULE_UVS[i][0], CAPSULE_UVS[i][1], 0.0f, 0.0f};
    // 0.1 turns tenths back into units, so 25 and -40 become 2.5 and -4. 1/255 turns the height
    // byte into 0 to 1, so 51 becomes 0.2.
    constants[CAPSULE_SCALE_REGISTER] = HostGfxFloat4{0.1f, 0.0f, 1.0f, 1.0f / 255.0f};
    HostGfxShaderContext c{};
    c.constF = constants;
    c.constFCount = CAPSULE_SCALE_REGISTER + 1;

    // The first input is the floor position and the second holds the point number and the height
    // value, as the vertex layout delivers them.
    const HostGfxFloat4 in[2] = {{25.0f, -40.0f, 0.0f, 1.0f}, {5.0f, 51.0f, 0.0f, 0.0f}};  // (2.5, -4), vertex 5
    HostGfxFloat4 out[2];
    vs->vertex(&c, in, out);
    EXPECT_FLOAT_EQ(out[0].x, 2.5f);
    EXPECT_FLOAT_EQ(out[0].y, -4.0f);
    EXPECT_FLOAT_EQ(out[0].w, 1.0f);
    EXPECT_FLOAT_EQ(out[1].x, 1.0f) << "vertex 5's texture coordinate";
    EXPECT_FLOAT_EQ(out[1].y, 0.25f);
    EXPECT_FLOAT_EQ(out[1].z, 0.2f) << "height value / 255";

    SAMPLE_LOG log{};
    c.sample = SampleByU;
    c.rasterizer = &log;
    HostGfxFloat4 colour[4];
    const HostGfxFloat4 tex = {0.5f, 0.25f, 0.2f, 0.0f};
    ASSERT_TRUE(ps->pixel(&c, &tex, colour, nullptr));
    // Sampler 0 answers 0.5, and the table is 256 texels wide, so the added 1/512 is half a texel.
    EXPECT_FLOAT_EQ(log.at[1].x, 0.5f + 1.0f / 512.0f) << "the darkness table is read at the falloff";
    EXPECT_FLOAT_EQ(log.at[1].y, 0.2f) << "and at the height";
    // The darkness goes out as both colour and alpha; the blend below uses the colour.
    EXPECT_FLOAT_EQ(colour[0].x, 0.25f);
    EXPECT_FLOAT_EQ(colour[0].w, 0.25f);
}

// The darkness texture uses the state's own texel array as its pixels. A refill in BeginFrame
// therefore needs no upload, and the array must live as long as the texture.
TEST_F(CapsuleShadowTest, TexturesAreMadeOverTheTexelsAndFreedAtShutdown)
{
    const CAPSULE_SHADOW_STATE* s = CapsuleShadow_GetState();
    ASSERT_TRUE(s->texturesMade);
    EXPECT_EQ(s->capsuleTexture.width, CAPSULE_TEXTURE_WIDTH);
    EXPECT_EQ(s->capsuleTexture.height, CAPSULE_TEXTURE_HEIGHT);
    EXPECT_EQ(s->aoTexture.width, AO_TEXTURE_SIZE);
    EXPECT_EQ(s->aoTexture.pixels, s->aoTexels) << "the darkness table is refilled where the device reads it";
    // The fixture's TearDown shuts down once more after this, so a second shutdown has to do no
    // harm.
    CapsuleShadow_Shutdown();
    EXPECT_FALSE(CapsuleShadow_GetState()->texturesMade);
}

}  // namespace

namespace {

// The same search as in RECORDING_LIST, but over memory that the caller names, so each list of a
// frame can be searched on its own.
bool Holds(const uint8_t* memory, uint32_t size, const void* bytes, uint32_t length)
{
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    return std::search(memory, memory + size, b, b + length) != memory + size;
}

// Looks the material up the way a drawing pass would: by name for its texture slots and its Uvs,
// and by technique and pass for its states and shaders.
TEST_F(CapsuleShadowTest, TheShadowMaterialIsMadeAtInitWithBothTexturesInTheirSlots)
{
    CAPSULE_SHADOW_STATE* s = CapsuleShadow_GetState();
    MATERIAL* m = s->material;
    ASSERT_NE(m, nullptr) << "the init makes the shadow material";
    EXPECT_EQ(m->nameHash, CAPSULE_SHADOW_MATERIAL);
    EXPECT_EQ(MaterialSlot_GetTexture(Material_FindTextureSlot(m, CAPSULE_TEXTURE_SLOT)), &s->capsuleTexture);
    EXPECT_EQ(MaterialSlot_GetTexture(Material_FindTextureSlot(m, AO_TEXTURE_SLOT)), &s->aoTexture);
    // The pixel shader reads the falloff from sampler 0 and the darkness from sampler 1, so the
    // order of the slots matters as well as their names.
    EXPECT_EQ(Material_FindTextureSlotByIndex(m, 0).record, Material_FindTextureSlot(m, CAPSULE_TEXTURE_SLOT).record)
        << "the stadium is sampler 0";
    float uvs[CAPSULE_UV_COUNT * 4];
    ASSERT_TRUE(MaterialParam_GetFloats(Material_FindParam(m, CAPSULE_UVS_PARAM), uvs, 4));
    EXPECT_FLOAT_EQ(uvs[0], 0.0f);
    MATERIAL_PARAM_HANDLE pass = Material_FindPass(m, CAPSULE_SHADOW_TECHNIQUE, CAPSULE_SHADOW_PASS);
    ASSERT_NE(pass.record, nullptr);
    int32_t found = 0;
    EXPECT_EQ(Pass_GetState(pass, MATSTATE_ALPHABLENDENABLE, &found), 1u);
    // With these factors the floor is multiplied by 1 minus the shadow's colour: a darkness of
    // 0.25 takes a floor byte of 128 to 96.
    EXPECT_EQ(Pass_GetState(pass, MATSTATE_SRCBLEND, &found), 1u) << "the shadow adds no colour";
    EXPECT_EQ(Pass_GetState(pass, MATSTATE_DESTBLEND, &found), 4u) << "the floor keeps 1 - the shadow's colour";
    EXPECT_EQ(Pass_GetState(pass, MATSTATE_BLENDOP, &found), 1u);
    EXPECT_TRUE(found);
    const PASS* p = static_cast<const PASS*>(pass.record);
    ASSERT_NE(p->vertex, nullptr);
    ASSERT_NE(p->pixel, nullptr);
    uint8_t code[128];
    const uint32_t vs = CapsuleShadow_MakeShaderCode(0, code, sizeof code);
    // The lengths are compared first, so the byte comparison stays inside both programs.
    ASSERT_EQ(p->vertex->code->length, vs);
    EXPECT_EQ(std::memcmp(p->vertex->code->code, code, vs), 0) << "the pass carries the capsule vertex program";
    CapsuleShadow_Shutdown();
    // Read from the state again, because the shutdown has taken away the material that m pointed
    // to.
    EXPECT_EQ(CapsuleShadow_GetState()->material, nullptr);
}

// Two lists in one begun slot: the pass may name either.
struct TWO_LIST_FRAME {
    static constexpr uint32_t kBytes = 64u << 10;
    std::vector<uint8_t> memory[2];
    COMMAND_LIST list[2]{};
    FRAME_SLOT slot{};
    TWO_LIST_FRAME()
    {
        COMMAND_LIST* lists[2] = {&list[0], &list[1]};
        int32_t order[2] = {0, 1};
        // The ids differ, so a pass that names one of them leaves no doubt about which list it
        // means.
        const uint32_t ids[2] = {CMDLIST_ID_MAIN, 0x5EAD0u};
        for (int32_t i = 0; i < 2; ++i) {
            // The memory is sized before the list is set up over it and must not be resized later,
            // since the list keeps recording into that storage.
            memory[i].resize(kBytes);
            CmdList_Init(&list[i], memory[i].data(), ids[i], kBytes);
        }
        FrameSlot_Init(&slot);
        FrameSlot_SetLists(&slot, lists, order, 2);
        FrameSlot_Begin(&slot, 1);
        slot.userWord[0] = slot.userWord[1] = slot.userWord[2] = -1;
    }
};

// The pass is pointed at the second list, and the capsule must be found there and be absent from
// the first. The context is checked straight after BeginFrame, and the stream once the frame has
// ended.
TEST_F(CapsuleShadowTest, APassRecordsTheMaterialAndItsCapsulesLandInTheListThePassGave)
{
    std::unique_ptr<TWO_LIST_FRAME> frame(new TWO_LIST_FRAME());
    MATERIAL* m = CapsuleShadow_GetState()->material;
    ASSERT_NE(m, nullptr);
    MATERIAL_PARAM_HANDLE pass = Material_FindPass(m, CAPSULE_SHADOW_TECHNIQUE, CAPSULE_SHADOW_PASS);
    PASS_INSTANCE* instance = Pass_GetInstance(m, static_cast<const PASS*>(pass.record));
    ASSERT_NE(instance, nullptr);
    // The list is chosen when BeginFrame opens the pass, so the id has to be set before that call.
    instance->listId = frame->list[1].id;
    Mesh_SetDrawContext(&frame->slot);
    BeginDownwardLight();
    EXPECT_EQ(CapsuleShadow_GetState()->context, &frame->list[1]) << "the list the material's pass records into";
    const WORLD_SPHERE a = {0, 27.5f, 0, 1}, b = {10, 0, 0, 1};
    CapsuleShadow_DrawCapsule(&a, &b);
    CapsuleShadow_EndFrame();
    Mesh_SetDrawContext(nullptr);

    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(&a, &b, strip);
    const uint32_t size = TWO_LIST_FRAME::kBytes;
    EXPECT_TRUE(Holds(frame->memory[1].data(), size, strip, sizeof strip)) << "the capsule is drawn in the pass's list";
    EXPECT_FALSE(Holds(frame->memory[0].data(), size, strip, sizeof strip));
    // The pass's data goes into its list: the Uvs and the scale constant from register 27 on, and
    // the blend states.
    std::vector<uint8_t> constants(4 + 16 * (CAPSULE_UV_COUNT + 1));
    // One chunk covers 14 registers in a row, the 13 Uvs and the scale, so the scale register must
    // directly follow the Uvs. With its 4-byte header the chunk is 228 bytes long.
    const uint32_t header = Chunk_Header(STATE_VERTEX_FLOAT, CAPSULE_UVS_REGISTER, CAPSULE_UV_COUNT + 1, false);
    std::memcpy(constants.data(), &header, 4);
    for (uint32_t i = 0; i < CAPSULE_UV_COUNT; ++i) {
        // A register holds four floats, so each coordinate pair is filled up with two zeros.
        const float uv[4] = {CAPSULE_UVS[i][0], CAPSULE_UVS[i][1], 0.0f, 0.0f};
        std::memcpy(constants.data() + 4 + 16 * i, uv, 16);
    }
    const float scale[4] = {0.1f, 0.0f, 1.0f, 1.0f / 255.0f};
    std::memcpy(constants.data() + 4 + 16 * CAPSULE_UV_COUNT, scale, 16);
    EXPECT_TRUE(Holds(frame->memory[1].data(), size, constants.data(), static_cast<uint32_t>(constants.size())))
        << "Uvs in registers 27 to 39, (0.1, 0, 1, 1/255) in 40";
    // A single state is recorded as its header followed by its value, 8 bytes in all. Searching
    // for both together ties each value to its own state.
    const uint32_t blend[2][2] = {{Chunk_Header(STATE_RENDER, MATSTATE_SRCBLEND, 1, false), 1},
                                  {Chunk_Header(STATE_RENDER, MATSTATE_DESTBLEND, 1, false), 4}};
    for (const auto& state : blend) EXPECT_TRUE(Holds(frame->memory[1].data(), size, state, 8)) << "state " << (state[0] >> 16);
}

}  // namespace

#include "gfx/effect.h"
#include "gfx/prim.h"
#include "tests/host/gfx/raster_test_support.h"

namespace {

// The shadow material's pass on the software device: its shader pair, Uvs and blend states over
// the two generated textures, drawing one capsule's strip on a grey floor seen from above.
class CapsuleShadowPixels : public RasterTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because it sets up the host machine on which the shaders are
        // then registered. TearDown goes the other way round.
        RasterTest::SetUp();
        CapsuleShadow_Shutdown();
        ASSERT_EQ(CapsuleShadow_Init(), 1);
        ASSERT_EQ(CapsuleShadow_RegisterShaders(), 1);  // the fresh host machine forgot them
    }
    void TearDown() override
    {
        CapsuleShadow_Shutdown();
        RasterTest::TearDown();
    }
    // Copies row by row, because the pitch of a locked level may be larger than its width. The
    // format has one byte per texel, so a row is exactly width bytes.
    void Upload(HostGfxTexture* t, uint32_t level, const uint8_t* texels, uint32_t width, uint32_t height)
    {
        HostGfxLockedRect r;
        ASSERT_EQ(HostGfx_TextureLockRect(t, level, &r, nullptr, 0), HOSTGFX_OK);
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(r.bits) + static_cast<size_t>(y) * r.pitch, texels + y * width, width);
        ASSERT_EQ(HostGfx_TextureUnlockRect(t, level), HOSTGFX_OK);
    }
    // Carries the material's pass over to the device by hand: shaders, render states, constants,
    // textures, sampler states and vertex declaration. It reads the texels as they stand, so it is
    // called after BeginFrame, which may rebuild the darkness table.
    void UseShadowMaterial()
    {
        const CAPSULE_SHADOW_STATE* s = CapsuleShadow_GetState();
        MATERIAL* m = s->material;
        ASSERT_NE(m, nullptr);
        MATERIAL_PARAM_HANDLE pass = Material_FindPass(m, CAPSULE_SHADOW_TECHNIQUE, CAPSULE_SHADOW_PASS);
        const PASS* p = static_cast<const PASS*>(pass.record);
        ASSERT_NE(p, nullptr);
        HostGfxVertexShader* vs = nullptr;
        HostGfxPixelShader* ps = nullptr;
        ASSERT_EQ(HostGfx_CreateVertexShader(device_, p->vertex->code->code, &vs), HOSTGFX_OK);
        owned_.push_back(vs);
        ASSERT_EQ(HostGfx_CreatePixelShader(device_, p->pixel->code->code, &ps), HOSTGFX_OK);
        owned_.push_back(ps);
        HostGfx_SetVertexShader(device_, vs);
        HostGfx_SetPixelShader(device_, ps);
        // The pass must define each of these states. One that is missing fails here, so the
        // drawing cannot quietly run on a device default. The ids are the material's own and are
        // translated for the device.
        for (uint32_t id : kPrimRenderStates) {
            int32_t found = 0;
            const uint32_t value = Pass_GetState(pass, id, &found);
            ASSERT_TRUE(found) << "state " << id;
            HostGfx_SetRenderState(device_, RenderState_ToDevice(id), value);
        }
        float uvs[4 * CAPSULE_UV_COUNT];
        ASSERT_TRUE(MaterialParam_GetRaw(Material_FindParam(m, CAPSULE_UVS_PARAM), 0, CAPSULE_UV_COUNT, uvs,
                                         Param_FloatTemplate(4)));
        HostGfx_SetVertexShaderConstantF(device_, CAPSULE_UVS_REGISTER, uvs, CAPSULE_UV_COUNT);
        // The same scale that the pass records in register 40, given directly because this test
        // draws without a command list.
        const float scale[4] = {0.1f, 0.0f, 1.0f, 1.0f / 255.0f};
        HostGfx_SetVertexShaderConstantF(device_, CAPSULE_SCALE_REGISTER, scale, 1);
        // Floor x -3.2..3.2 across the 64 pixels, z 1.6..-1.6 down the 32 rows.
        const float rows[16] = {1 / 3.2f, 0, 0, 0, 0, 0, -1 / 1.6f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 1};
        HostGfx_SetVertexShaderConstantF(device_, 0, rows, 4);

        HostGfxTexture* capsule = Texture(CAPSULE_TEXTURE_WIDTH, CAPSULE_TEXTURE_HEIGHT, CAPSULE_TEXTURE_LEVELS,
                                          HOSTGFX_FMT_L8);
        HostGfxTexture* ao = Texture(AO_TEXTURE_SIZE, AO_TEXTURE_SIZE, 1, HOSTGFX_FMT_L8);
        ASSERT_NE(capsule, nullptr);
        ASSERT_NE(ao, nullptr);
        const uint8_t* level = s->capsuleTexels;
        for (uint32_t i = 0; i < CAPSULE_TEXTURE_LEVELS; ++i) {
            const uint32_t w = CAPSULE_TEXTURE_WIDTH >> i, h = CAPSULE_TEXTURE_HEIGHT >> i;
            Upload(capsule, i, level, w, h);
            // The next level starts directly after the w x h bytes of this one.
            level += w * h;
        }
        Upload(ao, 0, s->aoTexels, AO_TEXTURE_SIZE, AO_TEXTURE_SIZE);
        HostGfxTexture* textures[2] = {capsule, ao};
        const NAME_HASH slots[2] = {CAPSULE_TEXTURE_SLOT, AO_TEXTURE_SLOT};
        for (uint32_t i = 0; i < 2; ++i) {
            MATERIAL_PARAM_HANDLE slot = Material_FindTextureSlotByIndex(m, i);
            // Makes sure that the index used for the device's sampler is the slot with the
            // expected name. Swapped textures would otherwise still draw something.
            ASSERT_EQ(slot.record, Material_FindTextureSlot(m, slots[i]).record) << "sampler " << i;
            HostGfx_SetTexture(device_, i, textures[i]);
            for (uint32_t state : {TEXSAMP_ADDRESSU, TEXSAMP_ADDRESSV, TEXSAMP_MAGFILTER, TEXSAMP_MINFILTER,
                                   TEXSAMP_MIPFILTER})
                HostGfx_SetSamplerState(device_, i, state, MaterialSlot_GetSamplerState(slot, state));
        }
        // Matches SHADOW_VERTEX: x and z as shorts at byte 0, and the number and height bytes from
        // byte 4.
        const HostGfxVertexElement elements[] = {
            {0, 0, HOSTGFX_DECLTYPE_SHORT2, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
            {0, 4, HOSTGFX_DECLTYPE_UBYTE4, 0, HOSTGFX_DECLUSAGE_TEXCOORD, 0},
            HOSTGFX_DECL_END,
        };
        HostGfxVertexDeclaration* decl = nullptr;
        ASSERT_EQ(HostGfx_CreateVertexDeclaration(device_, elements, &decl), HOSTGFX_OK);
        owned_.push_back(decl);
        HostGfx_SetVertexDeclaration(device_, decl);
    }
};

// The capsule runs from x -1 to 1 with a radius of 0.5, so its shadow ends at -1.5 and 1.5 and
// reaches 0.5 to either side.
TEST_F(CapsuleShadowPixels, TheFloorDarkensUnderTheCapsuleAndNowhereElse)
{
    const CAPSULE_LIGHT light = {{0.0f, -1.0f, 0.0f}, 0.0f, 0.0f, 1.0f, 0.0f};
    CapsuleShadow_BeginFrame(&light);
    const WORLD_SPHERE a = {-1.0f, 20.0f, 0.0f, 0.5f}, b = {1.0f, 20.0f, 0.0f, 0.5f};
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(&a, &b, strip);
    // No capsule was drawn through the pass. The frame is needed just for the light and the
    // darkness table, and the strip goes to the device directly.
    CapsuleShadow_EndFrame();
    UseShadowMaterial();
    Clear(0xFF808080u);
    ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, CAPSULE_STRIP_VERTICES - 2, strip,
                                      sizeof(SHADOW_VERTEX)),
              HOSTGFX_OK);
    // Pixel 19 is at x -1.25, beyond the sphere's centre but inside its radius, so it tests the
    // rounded end. Pixel 58 is at x 2.65, past the shadow, and row 4 lies 1.15 away from the axis.
    const uint32_t centre = Pixel(32, 16), end = Pixel(19, 16), outside = Pixel(58, 16), beside = Pixel(32, 4);
    EXPECT_LT(centre & 0xFF, 0x60u) << "under the capsule the floor is darker";
    EXPECT_EQ((centre >> 8) & 0xFF, centre & 0xFF) << "grey stays grey";
    EXPECT_LT(end & 0xFF, 0x80u) << "under a rounded end too";
    EXPECT_GE(end & 0xFF, centre & 0xFF) << "and less than under the middle";
    EXPECT_EQ(outside & 0xFFFFFFu, 0x808080u) << "past the capsule's ends the floor is untouched";
    EXPECT_EQ(beside & 0xFFFFFFu, 0x808080u) << "beside it too";
}

// Draws the same vertices twice on a fresh floor, first as two strips and then as one, and
// compares the pictures pixel by pixel. The capsules keep their order, so rounding in the blend is
// the same both times.
TEST_F(CapsuleShadowPixels, OneJoinedStripShadesAsTheCapsulesDrawnOneByOne)
{
    const CAPSULE_LIGHT light = {{0.0f, -1.0f, 0.0f}, 0.0f, 0.0f, 1.0f, 0.0f};
    CapsuleShadow_BeginFrame(&light);
    // Two crossing capsules: where they overlap each darkens what the other left.
    const WORLD_SPHERE a = {-1.0f, 20.0f, 0.0f, 0.5f}, b = {1.0f, 20.0f, 0.0f, 0.5f};
    const WORLD_SPHERE c = {0.0f, 10.0f, -1.0f, 0.4f}, d = {0.3f, 30.0f, 1.0f, 0.4f};
    SHADOW_VERTEX joined[kJoinedVertices];
    JoinStrips(&a, &b, &c, &d, joined);
    CapsuleShadow_EndFrame();
    UseShadowMaterial();
    Clear(0xFF808080u);
    // The strips start at vertices 0 and 26, which leaves out the two joining vertices in between.
    for (const SHADOW_VERTEX* strip : {joined, joined + CAPSULE_STRIP_VERTICES + 2})
        ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, CAPSULE_STRIP_VERTICES - 2, strip,
                                          sizeof(SHADOW_VERTEX)),
                  HOSTGFX_OK);
    // Keeps the first picture row by row, so pixel (x, y) is entry y * 64 + x.
    std::vector<uint32_t> apart;
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 64; ++x) apart.push_back(Pixel(x, y));
    Clear(0xFF808080u);
    // 50 vertices make 48 triangles, and four of them belong to the join.
    ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2 * CAPSULE_STRIP_VERTICES, joined,
                                      sizeof(SHADOW_VERTEX)),
              HOSTGFX_OK);
    uint32_t darkened = 0, differing = 0;
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            const uint32_t p = Pixel(x, y);
            darkened += (p & 0xFF) < 0x80u;
            differing += p != apart[y * 64 + x];
        }
    // Guards the comparison below, since two untouched floors would also show no difference.
    EXPECT_GT(darkened, 20u) << "the capsules shade the floor";
    EXPECT_EQ(differing, 0u) << "the joins shade nothing and the capsules shade as when drawn apart";
}

}  // namespace
