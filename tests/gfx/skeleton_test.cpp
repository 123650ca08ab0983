// Meshes in their bound form built in memory: bone matrices, triangles, palette entries, morphs;
// scene nodes hidden through the view's forced flags; the lights a model hands a view.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"

namespace {

// Translation sits in row 3 of a MATRIX4: the tests below move a bone by writing m[3][0] to
// m[3][2] and read results back from the same place.
const MATRIX4 IDENTITY{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

struct alignas(16) TWO_BONES {
    SKELETON s{};
    BONE bones[2]{};
    TWO_BONES()
    {
        s.boneCount = 2;
        s.bones = bones;
        bones[0].parent = -1;
        bones[1].parent = 0;
        bones[1].offset[1] = 1.0f;
        bones[1].bindPosition = VECTOR4{0, 1, 0, 1};
    }
};

TEST(Skeleton, RootBonesTakeTheRootMatrixAndChildrenTheirParents)
{
    TWO_BONES m;
    alignas(16) MATRIX4 world[2] = {IDENTITY, IDENTITY};
    alignas(16) MATRIX4 root = IDENTITY;
    root.m[3][0] = 5.0f;
    // The same array is passed as source and destination, so the computation has to work in place.
    // Root: identity moved by 5 in x. Child: local translation (0, 0, 0) plus offset (0, 1, 0),
    // then the parent's matrix, giving (5, 1, 0).
    Skeleton_ComputeMatrices(&m.s, world, world, &root);
    EXPECT_EQ(world[0].m[3][0], 5.0f);
    EXPECT_EQ(world[1].m[3][0], 5.0f);
    EXPECT_EQ(world[1].m[3][1], 1.0f) << "the child's offset is added to its local translation";
    m.s.boneCount = 0;
    alignas(16) MATRIX4 untouched = IDENTITY;
    // A marker that neither an identity nor the root matrix holds at this place, so a write with
    // boneCount 0 would show.
    untouched.m[0][1] = 9.0f;
    Skeleton_ComputeMatrices(&m.s, &untouched, &untouched, &root);
    EXPECT_EQ(untouched.m[0][1], 9.0f) << "no bones, no output";
}

TEST(Skeleton, ABonesParentIsItsRecordOnlyInsideTheSkeletonAndItsOffsetKeepsXyz)
{
    TWO_BONES m;
    EXPECT_EQ(Bone_GetParent(&m.s, &m.bones[1]), &m.bones[0]);
    EXPECT_EQ(Bone_GetParent(&m.s, &m.bones[0]), nullptr) << "a root has none";
    // Index 2 equals boneCount, the first value out of range, so this checks the bound itself.
    m.bones[1].parent = 2;
    EXPECT_EQ(Bone_GetParent(&m.s, &m.bones[1]), nullptr) << "a parent index past the bones is none, not a record";
    m.bones[1].offset[0] = 3.0f;
    // All bits set read as a float are a NaN, which equals nothing; if a four-float load let this
    // word through as w, the comparison with 0 would fail.
    m.bones[1].spare0 = 0xFFFFFFFFu;
    const VECTOR4 o = Bone_GetBindOffset(&m.bones[1]);
    EXPECT_EQ(o.x, 3.0f);
    EXPECT_EQ(o.y, 1.0f);
    EXPECT_EQ(o.z, 0.0f);
    EXPECT_EQ(o.w, 0.0f) << "the word after the offset is not part of it";
}

TEST(Skeleton, PaletteEntriesCorrectForTheBindPositionAndASinglePairBlendRepeatsItsBone)
{
    TWO_BONES m;
    // Bone 1 at full weight. The palette then has one entry for each bone and, after them, one for
    // the blend: 3 entries of 12 floats make the 36 below.
    BLEND_PAIR pair{1, 1.0f};
    MESH_BLEND blend{1, &pair};
    m.s.blendCount = 1;
    m.s.blends = &blend;
    alignas(16) MATRIX4 world[2] = {IDENTITY, IDENTITY};
    // The rotation makes the correction visible: the entry must take off the bind position before
    // it turns the vertex, and a bone that is not turned could not tell that order from the
    // reverse.
    Math_RotationFromAngles(&world[1], 0, 0, 16384);
    world[1].m[3][1] = 1.0f;
    float entries[36];
    Skin_WriteEntries(&m.s, world, entries);
    // A vertex at the bind position goes to the bone's translation.
    const float* e = entries + 12;
    float p[4] = {0, 1, 0, 1};
    for (int r = 0; r < 3; ++r) {
        // An entry is three rows of four with the translation in the fourth column, the transpose
        // of MATRIX4, whose translation is row 3.
        float v = e[4 * r] * p[0] + e[4 * r + 1] * p[1] + e[4 * r + 2] * p[2] + e[4 * r + 3];
        EXPECT_NEAR(v, world[1].m[3][r], 1e-6f) << "row " << r;
    }
    for (int i = 0; i < 12; ++i) EXPECT_EQ(entries[24 + i], entries[12 + i]) << "blend entry " << i;
}

// The expected triples show the three ways of stepping. Type 4 starts primitive 1 at index 3 (13,
// 14, 15). Type 5 starts it at index 1 and turns 11, 12, 13 into 11, 13, 12, which keeps the
// winding the same along the strip. Type 6 keeps the first index, 10, and takes 12 and 13.
TEST(Skeleton, StripTrianglesSwapTheirLastTwoIndicesOnOddPrimitives)
{
    SKELETON s{};
    uint16_t indices[6] = {10, 11, 12, 13, 14, 15};
    s.indices.count = 6;
    s.indices.flags = 16u << 16;
    s.indices.data = indices;
    struct Case {
        uint32_t type, primitive;
        uint32_t expected[3];
    } cases[] = {{5, 0, {10, 11, 12}}, {5, 1, {11, 13, 12}}, {6, 1, {10, 12, 13}}, {4, 1, {13, 14, 15}}};
    for (const Case& c : cases) {
        DRAW_RECORD d{};
        d.type = c.type;
        d.primitiveCount = 2;
        uint32_t out[3];
        Skeleton_GetTriangle(&s, &d, c.primitive, out);
        EXPECT_EQ(std::vector<uint32_t>(out, out + 3), std::vector<uint32_t>(c.expected, c.expected + 3))
            << "type " << c.type << " primitive " << c.primitive;
    }
    s.indices.count = 0;
    EXPECT_EQ(Skeleton_GetIndex(&s, 4), 4u) << "without indices the index is the vertex";
}

TEST(Skeleton, MorphWeightAtItsCurrentValueChangesNoVertexNorDirtiesTheStreams)
{
    float vertices[2][3] = {{0, 0, 0}, {1, 1, 1}};
    // The deltas must follow the run header directly in memory, as the target holds only a pointer
    // to the header. The run {1, 1} covers one vertex, starting at vertex 1, so vertex 0 has to
    // stay as it is.
    struct {
        MORPH_RUN run;
        float delta[3];
    } runs = {{1, 1}, {2.0f, 0.0f, -2.0f}};
    MORPH_TARGET target{nullptr, 0, 1, &runs.run};
    STREAM stream{};
    stream.stride = 12;
    stream.byteSize = sizeof vertices;
    stream.data = vertices;
    float weights[1] = {0.0f};
    // The group points at the weights now applied. A request is compared with them, and after a
    // change the new weight is stored there.
    STREAM_GROUP group{0, weights, {0, 1, &stream}};
    SKELETON s{};
    s.morphTargetCount = 1;
    s.morphTargets = &target;
    s.morphMethod = 9;
    s.groupCount = 1;
    s.groups = &group;
    float zero[1] = {0.0f};
    EXPECT_EQ(Skeleton_ApplyMorphWeights(&s, zero, &group), 0);
    EXPECT_EQ(group.dirty, 0u);
    EXPECT_EQ(stream.flags & 1, 0u);
    // Worked through for vertex 1: 2 * 0.5 * 2.0 = 2 takes x from 1 to 3, and 2 * 0.5 * -2.0 = -2
    // takes z from 1 to -1.
    float half[1] = {0.5f};
    EXPECT_EQ(Skeleton_ApplyMorphWeights(&s, half, &group), 1);
    // Deltas are kept at half scale, as for the fixed-point forms: weight w moves 2w deltas.
    EXPECT_FLOAT_EQ(vertices[1][0], 3.0f);
    EXPECT_FLOAT_EQ(vertices[1][2], -1.0f);
    EXPECT_EQ(vertices[0][0], 0.0f);
    EXPECT_EQ(stream.flags & 1, 1u);
    EXPECT_EQ(weights[0], 0.5f);
}

// Kept at namespace scope because the hook that returns it is a lambda without captures.
uint32_t g_forced = 0;

TEST(SceneNode, HiddenNodeOrOneHiddenByTheViewsForcedFlagsDrawsNothing)
{
    TWO_BONES m;
    alignas(16) MATRIX4 matrices[2] = {IDENTITY, IDENTITY};
    SCENE_NODE node{};
    SceneNode_Init(&node);
    node.mesh = &m.s;
    node.boneMatrices = matrices;
    SCENE_VIEW_HOOKS hooks{[] { return g_forced; }, nullptr, nullptr};
    SceneNode_SetViewHooks(&hooks);
    for (uint32_t forced : {0u, 0x10u}) {
        g_forced = forced;
        // One cause of hiding at a time: the node's own flag when nothing is forced, the forced
        // flag alone when the node's flags are 0.
        node.flags = forced ? 0u : uint32_t(NODE_HIDDEN);
        EXPECT_EQ(SceneNode_Draw(&node), 0) << "forced " << forced;
    }
    // Taken away so that later tests draw without these hooks.
    SceneNode_SetViewHooks(nullptr);
    SCENE_NODE bare{};
    EXPECT_EQ(SceneNode_Draw(&bare), 0) << "no mesh";
    EXPECT_EQ(SceneNode_FindBone(&bare, u"x"), nullptr);
}

struct PRE_DRAW_SEEN {
    int32_t calls = 0;
    SCENE_NODE* node = nullptr;
    void* user = nullptr;
};

TEST(SceneNode, APreDrawFunctionRunsJustBeforeADrawnNodeDrawsAndGoesWhenTakenAway)
{
    TWO_BONES m;
    alignas(16) MATRIX4 matrices[2] = {IDENTITY, IDENTITY};
    SCENE_NODE node{};
    SceneNode_Init(&node);
    node.mesh = &m.s;
    node.boneMatrices = matrices;
    node.flags = NODE_NEVER_CULLED;
    // Static so that the lambda can reach it without capturing; being static it also outlives a
    // run of the test, hence the reset on the next line.
    static PRE_DRAW_SEEN seen;
    seen = PRE_DRAW_SEEN{};
    const SCENE_NODE_PRE_DRAW record = [](SCENE_NODE* n, void* user) {
        ++seen.calls;
        seen.node = n;
        seen.user = user;
    };
    int32_t tag = 0;
    ASSERT_EQ(SceneNode_SetPreDraw(&node, record, &tag), 1);
    SceneNode_Draw(&node);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.node, &node);
    EXPECT_EQ(seen.user, &tag);
    node.flags |= NODE_HIDDEN;
    SceneNode_Draw(&node);
    EXPECT_EQ(seen.calls, 1) << "a hidden node does not draw, so nothing runs before it";
    node.flags = NODE_NEVER_CULLED;
    // The table holds a bounded number of nodes; a node already in it takes a new function in place.
    SCENE_NODE others[SCENE_NODE_PRE_DRAWS];
    int32_t taken = 0;
    for (SCENE_NODE& o : others) taken += SceneNode_SetPreDraw(&o, record, nullptr);
    EXPECT_EQ(taken, SCENE_NODE_PRE_DRAWS - 1) << "the table is full with the first node in it";
    // Accepted although the table is full, since the node keeps its place.
    EXPECT_EQ(SceneNode_SetPreDraw(&node, record, nullptr), 1);
    for (SCENE_NODE& o : others) SceneNode_SetPreDraw(&o, nullptr, nullptr);
    ASSERT_EQ(SceneNode_SetPreDraw(&node, nullptr, nullptr), 1);
    SceneNode_Draw(&node);
    EXPECT_EQ(seen.calls, 1) << "taken away";
    EXPECT_EQ(SceneNode_SetPreDraw(&others[0], record, nullptr), 1) << "and its place is free again";
    // Entries are kept by node, and these nodes are locals: none may stay in the table once the
    // test returns.
    SceneNode_SetPreDraw(&others[0], nullptr, nullptr);
}

float g_seenRadius = 0, g_seenDrop = 0;
VECTOR4 g_seenCentre{};

TEST(SceneNode, CullTestTakesTheWorldCentreTheScaledRadiusAndTheNearDrop)
{
    TWO_BONES m;
    m.s.radius = 2.0f;
    m.s.centre = VECTOR4{1, 0, 0, 1};
    alignas(16) MATRIX4 matrices[2] = {IDENTITY, IDENTITY};
    matrices[0].m[3][2] = 10.0f;  // the node's world matrix
    SCENE_NODE node{};
    SceneNode_Init(&node);
    node.mesh = &m.s;
    node.boneMatrices = matrices;
    node.radiusScale = 3.0f;
    node.flags = NODE_SCALE_RADIUS | NODE_LOWER_NEAR;
    // The hook records what it is given and returns 0, which makes the draw stop as culled.
    // Expected: centre (1, 0, 0) moved by 10 in z, radius 2 * 3 = 6, drop 2 * 6 = 12.
    SCENE_VIEW_HOOKS hooks{nullptr, nullptr, [](const VECTOR4* c, float r, float drop) {
                               g_seenCentre = *c;
                               g_seenRadius = r;
                               g_seenDrop = drop;
                               return int32_t(0);
                           }};
    SceneNode_SetViewHooks(&hooks);
    EXPECT_EQ(SceneNode_Draw(&node), 0) << "culled";
    EXPECT_EQ(g_seenCentre.x, 1.0f);
    EXPECT_EQ(g_seenCentre.z, 10.0f);
    EXPECT_EQ(g_seenRadius, 6.0f);
    EXPECT_EQ(g_seenDrop, 12.0f) << "near z lowered by twice the radius";
    SceneNode_SetViewHooks(nullptr);
}

TEST(ModelLights, SixDirectionalLightsFillTheFourSlotsAndCountFour)
{
    View_ModuleInit();
    MODEL_CAMERA lights[6]{};
    for (uint32_t i = 0; i < 6; ++i) {
        lights[i].lightType = 1;
        lights[i].intensity = 1.0f;
        // Colour and matrix row 2 both carry the light's number, so each filled slot can be traced
        // to its light: the first four are taken in order, and lights 4 and 5 find no slot.
        lights[i].colour = 0xFF000000u | i;
        lights[i].matrix.m[2][0] = static_cast<float>(i + 1);
    }
    MODEL_INSTANCE model{};
    model.lightCount = 6;
    model.lights = lights;
    alignas(16) CAMERA_VIEW view{};
    EXPECT_EQ(Model_ApplyLights(&model, &view), 1);
    EXPECT_EQ(view.lightCount, 4);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view.lightColours[i], 0xFF000000u | i);
        EXPECT_EQ(view.lightVectors[i].x, static_cast<float>(i + 1));
    }
    EXPECT_EQ(Model_ApplyLights(&model, nullptr), 0);
    EXPECT_EQ(Model_ApplyCamera(&model, u"none", &view), 1) << "no such camera: nothing to do";
    // The checks above are EXPECTs, which carry on after a failure; an ASSERT would return before
    // this shutdown.
    View_ModuleShutdown();
}

}  // namespace
