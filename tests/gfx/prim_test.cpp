// Immediate-mode primitives: materials configured from descriptions and legacy records, batches
// and their draws on the device.
#include <gtest/gtest.h>

#include <cstring>

#include "core/hash.h"
#include "gfx/cmdlist.h"
#include "gfx/legacymaterial.h"
#include "gfx/material.h"
#include "gfx/prim.h"
#include "gfx/texture.h"
#include "prim_fixture.h"
#include "tests/support/effect_builder.h"

namespace {

// What a built-in material holds, read through its handles.
MATERIAL_PARAM_HANDLE PassOf(MATERIAL* m) { return Material_FindPass(m, PRIM_TECHNIQUE_HASH, PRIM_PASS_HASH); }
// Yields 0xDEAD when the pass has no such state, so a missing state fails a comparison instead of
// passing for a zero. The material must be read before the next configuration of the same kind,
// because that call rewrites the same material.
uint32_t State(MATERIAL* m, uint32_t state) {
  int32_t found = 0;
  uint32_t v = Pass_GetState(PassOf(m), state, &found);
  return found ? v : 0xDEADu;
}
// Values come back as raw 32-bit words whatever they mean. A float such as the mip bias is
// therefore compared by its bits or copied into a float first.
uint32_t Sampler(MATERIAL* m, uint32_t state) {
  return MaterialSlot_GetSamplerState(Material_FindTextureSlot(m, PRIM_TEXTURE_SLOT_HASH), state);
}
TEXTURE_RECORD* Bound(MATERIAL* m) { return MaterialSlot_GetTexture(Material_FindTextureSlot(m, PRIM_TEXTURE_SLOT_HASH)); }
// The list id is read from the material's own instance of the pass, not from the PASS record
// itself.
uint32_t ListId(MATERIAL* m) { return Pass_GetInstance(m, static_cast<const PASS*>(PassOf(m).record))->listId; }
struct FOUR {
  float v[4];
  float operator[](int i) const { return v[i]; }
};
// The four floats are zeroed first, so a component that is not filled in reads 0. Returning a
// struct by value lets a check index the result directly, as in Floats(m, hash)[0].
FOUR Floats(MATERIAL* m, uint32_t hash) {
  FOUR f{};
  MaterialParam_GetFloats(Material_FindParam(m, hash), f.v, 4);
  return f;
}

// Starts from the overlay description and replaces its blend factors with one and zero, which with
// the add operation turns blending off, so a drawn pixel holds exactly the source colour. Point
// filtering without mips keeps texel borders on whole pixels.
PRIM_DESC Opaque(TEXTURE_RECORD* texture) {
  PRIM_DESC d = Prim_OverlayDesc(texture);
  d.sourceBlend = 2;
  d.destinationBlend = 1;
  d.minFilter = d.magFilter = 1;  // point
  d.mipFilter = 0;
  return d;
}

// Sets up and shuts down the primitive module around each test without opening a frame. Tests that
// need pixels or recorded commands use PrimDeviceTest instead.
class PrimTest : public ::testing::Test {
 protected:
  void SetUp() override { Prim_Init(); }
  void TearDown() override { Prim_Shutdown(); }
};

}  // namespace

// The first row is the one combination that needs no blending. The second changes both factors,
// and the last three change the operation, the destination and the source alone, so a test that
// ignored one of the three fields would fail here. The operation and factors must be stored even
// when blending is off.
TEST_F(PrimTest, BlendingIsOffOnlyForAddOneZero) {
  struct Case {
    uint32_t op, source, destination, blend;
  } cases[] = {{1, 2, 1, 0}, {1, 5, 6, 1}, {2, 2, 1, 1}, {1, 2, 2, 1}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    PRIM_DESC d = Prim_OverlayDesc(nullptr);
    d.blendOperation = c.op;
    d.sourceBlend = c.source;
    d.destinationBlend = c.destination;
    MATERIAL* m = Prim_GetMaterial(&d, 0);
    EXPECT_EQ(State(m, PRIM_RS_BLEND), c.blend) << "op " << c.op << " src " << c.source << " dst " << c.destination;
    EXPECT_EQ(State(m, PRIM_RS_BLENDOP), c.op);
    EXPECT_EQ(State(m, PRIM_RS_SRCBLEND), c.source);
    EXPECT_EQ(State(m, PRIM_RS_DESTBLEND), c.destination);
  }
}

// Steps through compare functions 1 to 8. The function itself is stored unchanged in each case; at
// 8 the separate enable goes to 0, because a test that passes for any alpha has no effect.
TEST_F(PrimTest, CompareAlwaysTurnsTheAlphaTestOff) {
  PRIM_DESC d = Prim_OverlayDesc(nullptr);
  for (uint32_t compare = 1; compare <= 8; ++compare) {
    d.compareFunction = compare;
    MATERIAL* m = Prim_GetMaterial(&d, 0);
    EXPECT_EQ(State(m, PRIM_RS_ALPHAFUNC), compare);
    EXPECT_EQ(State(m, PRIM_RS_ALPHATEST), compare == 8 ? 0u : 1u) << "compare " << compare;
  }
}

// Gives the fields values that differ from zero, then reads them back through the pass, the
// texture slot and the diffuse parameter, so a field routed to the wrong state shows up.
TEST_F(PrimTest, DescriptionFieldsReachStatesSamplerAndDiffuse) {
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
  PRIM_DESC d{};
  d.texture = &t;
  d.listId = 0x1234;
  // Red is the lowest colour write bit and alpha the fourth, so with green and blue left out the
  // colour write state reads 1 + 8 = 9. The mip limit, the four bits for sampler state 0 and the
  // alpha reference share the same word through their shifts.
  d.flags = PRIM_DESC_VISIBLE | PRIM_DESC_WRITE_RED | PRIM_DESC_WRITE_ALPHA | PRIM_DESC_DEPTH_WRITE |
            (7u << PRIM_DESC_MAX_MIP_SHIFT) | (15u << PRIM_DESC_SAMPLER_WORD0_SHIFT) | (0x80u << PRIM_DESC_ALPHA_REF_SHIFT);
  d.mipLodBias = 0x3F000000u;
  // Packed as alpha, red, green, blue from the top byte down: 0x80, 0xFF, 0x33, 0x00. The diffuse
  // parameter holds them as floats in the order red, green, blue, alpha, so 0x80 / 255 is expected
  // at index 3.
  d.colour = 0x80FF3300u;
  d.compareFunction = 5;
  d.blendOperation = 1;
  d.sourceBlend = 5;
  d.destinationBlend = 6;
  // These two fields are named by number: renderState8 comes back as the cull state and
  // renderState9 as the depth compare, hence the 1 and the 4 checked below.
  d.renderState8 = 1;
  d.renderState9 = 4;
  d.minFilter = 2;
  d.magFilter = 3;
  d.mipFilter = 1;
  d.addressU = 3;
  d.addressV = 1;
  MATERIAL* m = Prim_GetMaterial(&d, 0);
  EXPECT_EQ(Prim_GetMaterialKind(m), PRIM_MATERIAL_PLAIN);
  EXPECT_EQ(m->nameHash, 0x2FA9D0AFu);
  EXPECT_EQ(m->layerMask, ~0u);
  EXPECT_EQ(ListId(m), 0x1234u);
  EXPECT_EQ(State(m, PRIM_RS_COLORWRITE), 0x9u) << "red and alpha";
  EXPECT_EQ(State(m, PRIM_RS_ZWRITE), 1u);
  EXPECT_EQ(State(m, PRIM_RS_ALPHAREF), 0x80u);
  EXPECT_EQ(State(m, PRIM_RS_CULL), 1u);
  EXPECT_EQ(State(m, PRIM_RS_ZFUNC), 4u);
  EXPECT_EQ(Sampler(m, TEXSAMP_ADDRESSU), 3u);
  EXPECT_EQ(Sampler(m, TEXSAMP_ADDRESSV), 1u);
  EXPECT_EQ(Sampler(m, TEXSAMP_MINFILTER), 2u);
  EXPECT_EQ(Sampler(m, TEXSAMP_MAGFILTER), 3u);
  EXPECT_EQ(Sampler(m, TEXSAMP_MIPFILTER), 1u);
  EXPECT_EQ(Sampler(m, TEXSAMP_MIPMAPLODBIAS), 0x3F000000u);
  EXPECT_EQ(Sampler(m, TEXSAMP_MAXMIPLEVEL), 7u);
  EXPECT_EQ(Sampler(m, 0), 15u);
  EXPECT_EQ(Bound(m), &t);
  EXPECT_FLOAT_EQ(Floats(m, PRIM_DIFFUSE_HASH)[0], 1.0f);
  EXPECT_FLOAT_EQ(Floats(m, PRIM_DIFFUSE_HASH)[1], 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(Floats(m, PRIM_DIFFUSE_HASH)[2], 0.0f);
  EXPECT_FLOAT_EQ(Floats(m, PRIM_DIFFUSE_HASH)[3], 0x80 / 255.0f);
  // Hiding works through the layer mask, which goes from all bits set to 0; the material is still
  // returned, not null.
  d.flags &= ~PRIM_DESC_VISIBLE;
  EXPECT_EQ(Prim_GetMaterial(&d, 0)->layerMask, 0u);
  Texture_Release(&t);
}

// Six faces make a cube texture and a depth of 4 a volume, and the material kind follows from
// that. Ignoring the texture falls back to the plain kinds. The last row shows that a skinned
// request beats the cube texture, while the transformed variant takes no such request and stays
// with the cube.
TEST_F(PrimTest, TheTextureChoosesTheMaterialUnlessIgnored) {
  TEXTURE_RECORD flat, cube, volume;
  Texture_Create(&flat, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
  Texture_Create(&cube, TEXFMT_A8R8G8B8, 4, 4, 1, 6, 1, nullptr, 0, 0, nullptr, 0);
  Texture_Create(&volume, TEXFMT_A8R8G8B8, 4, 4, 4, 1, 1, nullptr, 0, 0, nullptr, 0);
  const float rows[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const float vector[4] = {0.5f, 0, 0, 0};
  struct Case {
    TEXTURE_RECORD* texture;
    uint32_t flags;
    int32_t skinned;
    int32_t plain, transformed;
  } cases[] = {
      {nullptr, 0, 0, PRIM_MATERIAL_PLAIN, PRIM_MATERIAL_PLAIN_XFORM},
      {&flat, 0, 0, PRIM_MATERIAL_PLAIN, PRIM_MATERIAL_PLAIN_XFORM},
      {&cube, 0, 0, PRIM_MATERIAL_CUBE, PRIM_MATERIAL_CUBE_XFORM},
      {&cube, PRIM_DESC_IGNORE_TEXTURE, 0, PRIM_MATERIAL_PLAIN, PRIM_MATERIAL_PLAIN_XFORM},
      {&volume, 0, 0, PRIM_MATERIAL_VOLUME, PRIM_MATERIAL_VOLUME_XFORM},
      {&cube, 0, 1, PRIM_MATERIAL_SKINNED, PRIM_MATERIAL_CUBE_XFORM},
  };
  for (const Case& c : cases) {
    PRIM_DESC d = Prim_OverlayDesc(c.texture);
    d.flags |= c.flags;
    EXPECT_EQ(Prim_GetMaterialKind(Prim_GetMaterial(&d, c.skinned)), c.plain);
    MATERIAL* t = Prim_GetMaterialTransformed(&d, rows, vector);
    EXPECT_EQ(Prim_GetMaterialKind(t), c.transformed);
    // The vector goes to a parameter of its own, which each of the transformed materials has to
    // expose under the same hash.
    EXPECT_FLOAT_EQ(Floats(t, PRIM_TEXTURE_VECTOR_HASH)[0], 0.5f);
  }
  EXPECT_EQ(Prim_GetBuiltinMaterial(PRIM_MATERIAL_VOLUME_XFORM)->nameHash, 0x92E4C2EBu);
  // The count is one past the last kind, so it serves as the first index out of range and must
  // give null.
  EXPECT_EQ(Prim_GetBuiltinMaterial(PRIM_MATERIAL_COUNT), nullptr);
  Texture_Release(&flat);
  Texture_Release(&cube);
  Texture_Release(&volume);
}

// Builds a record field by field, some by name and some by byte offset, and checks that each
// packed value arrives in the matching state. The second half reuses the record with most flags
// cleared to reach the default blend factors, the skinned kind and the hidden case.
TEST_F(PrimTest, LegacyMaterialsDecodeTheirPackedFields) {
  LEGACY_MATERIAL l;
  std::memset(&l, 0, sizeof(l));
  // Writes at a byte offset of the record. The memcpy keeps this valid for values of different
  // sizes and avoids reading the record through another type.
  auto put = [&](uint32_t offset, const void* value, size_t n) { std::memcpy(reinterpret_cast<uint8_t*>(&l) + offset, value, n); };
  const uint32_t colour = 0xFF00FF00u;
  // The low four bits are the destination factor, 6, and the high four the blend operation, 2.
  // They are read back below as DESTBLEND and BLENDOP.
  const uint8_t blend = 6 | (2 << 4), alphaRef = 0x40;
  const float bias256 = 128.0f;
  l.listId = 77;
  put(40, &colour, 4);
  // From bit 10 upwards: four colour write bits, cull mode 2, depth compare 4, alpha compare 5 and
  // source factor 5. The two low bits are set together, and with them depth writing is on and the
  // record's own blend factors are used.
  l.flags = 0x10u | 0x200u | (0xFu << 10) | (2u << 16) | (4u << 20) | (5u << 24) | (5u << 28);
  put(68, &blend, 1);
  put(76, &alphaRef, 1);
  put(84, &bias256, 4);
  // Five packed fields holding 3, 1, 2, 3 and 1. The checks below read them in the same order:
  // addressing along U and V, then the magnification, minification and mip filters.
  l.stage[0].sampler = (3u << 14) | (1u << 17) | (2u << 23) | (3u << 26) | (1u << 29);
  // The bias is global, so it is saved here and put back right after the material is configured;
  // otherwise it would leak into other tests. That the expected 0.25 still holds after the restore
  // shows it was applied during the configuring call.
  float oldBias = LegacyMaterial_GetMipBias();
  LegacyMaterial_SetMipBias(0.25f);
  MATERIAL* m = Prim_GetLegacyMaterial(&l, 0);
  LegacyMaterial_SetMipBias(oldBias);
  EXPECT_EQ(Prim_GetMaterialKind(m), PRIM_MATERIAL_PLAIN);
  EXPECT_EQ(ListId(m), 77u);
  EXPECT_EQ(m->layerMask, ~0u);
  EXPECT_EQ(State(m, PRIM_RS_ZWRITE), 1u);
  EXPECT_EQ(State(m, PRIM_RS_COLORWRITE), 0xFu);
  EXPECT_EQ(State(m, PRIM_RS_CULL), 2u);
  EXPECT_EQ(State(m, PRIM_RS_ZFUNC), 4u);
  EXPECT_EQ(State(m, PRIM_RS_ALPHAFUNC), 5u);
  EXPECT_EQ(State(m, PRIM_RS_ALPHATEST), 1u);
  EXPECT_EQ(State(m, PRIM_RS_SRCBLEND), 5u);
  EXPECT_EQ(State(m, PRIM_RS_DESTBLEND), 6u);
  EXPECT_EQ(State(m, PRIM_RS_BLENDOP), 2u);
  EXPECT_EQ(State(m, PRIM_RS_ALPHAREF), 0x40u);
  EXPECT_EQ(Sampler(m, TEXSAMP_ADDRESSU), 3u);
  EXPECT_EQ(Sampler(m, TEXSAMP_ADDRESSV), 1u);
  EXPECT_EQ(Sampler(m, TEXSAMP_MAGFILTER), 2u);
  EXPECT_EQ(Sampler(m, TEXSAMP_MINFILTER), 3u);
  EXPECT_EQ(Sampler(m, TEXSAMP_MIPFILTER), 1u);
  EXPECT_EQ(Sampler(m, 0), 15u);
  EXPECT_EQ(Sampler(m, TEXSAMP_MAXMIPLEVEL), 0u);
  float bias;
  // The sampler state is a raw word, so its bits are copied into a float before comparing.
  const uint32_t biasWord = Sampler(m, TEXSAMP_MIPMAPLODBIAS);
  std::memcpy(&bias, &biasWord, 4);
  EXPECT_FLOAT_EQ(bias, 0.25f) << "128 / 256 less the global bias";
  // Without custom factors: one / zero, so blending goes off; hidden clears the layer mask.
  l.flags = 0x1u | (2u << 28);
  // High half 1 is the add operation and low half 0 the destination factor. The state nevertheless
  // reads 1 (zero) for the destination, which shows that the record's factor is not used without
  // the custom flag.
  const uint8_t addOnly = 0x10;
  put(68, &addOnly, 1);
  m = Prim_GetLegacyMaterial(&l, 1);
  EXPECT_EQ(Prim_GetMaterialKind(m), PRIM_MATERIAL_SKINNED);
  EXPECT_EQ(m->layerMask, 0u);
  EXPECT_EQ(State(m, PRIM_RS_SRCBLEND), 2u);
  EXPECT_EQ(State(m, PRIM_RS_DESTBLEND), 1u);
  EXPECT_EQ(State(m, PRIM_RS_BLEND), 0u);
}

TEST_F(PrimTest, GammaCorrectedChannelsFollowTheSrgbCurve) {
  EXPECT_FLOAT_EQ(Prim_ColourChannel(0, 1), 0.0f);
  EXPECT_FLOAT_EQ(Prim_ColourChannel(255, 1), 1.0f);
  // 128 / 255 is about 0.502, above the linear part of the curve, so the power branch applies:
  // ((0.502 + 0.055) / 1.055) to the power 2.4 gives about 0.2159.
  EXPECT_NEAR(Prim_ColourChannel(128, 1), 0.2158605f, 1e-6);
  // 10 / 255 is about 0.039, just under the curve's switch point of about 0.04045, so it is
  // divided by 12.92 instead of raised to a power.
  EXPECT_NEAR(Prim_ColourChannel(10, 1), 10 / 255.0 / 12.92, 1e-7) << "the linear toe";
  // With the second argument 0 the channel is simply scaled to 0..1.
  EXPECT_FLOAT_EQ(Prim_ColourChannel(128, 0), 128 / 255.0f);
}

// Lists divide the vertex count by the size of a primitive, as 9 / 3 = 3 for type 4 and 8 / 4 = 2
// for type 7. Connected types lose the leading vertices instead: 6 - 1 = 5 for type 3 and 6 - 2 =
// 4 for types 5 and 6. Type 5 with 2 vertices must give 0.
TEST_F(PrimTest, PrimitiveCountsByType) {
  struct Case {
    uint32_t type, vertices, primitives;
  } cases[] = {{1, 5, 5}, {2, 6, 3}, {3, 6, 5}, {4, 9, 3}, {5, 2, 0}, {5, 6, 4}, {6, 6, 4}, {7, 8, 2}};
  for (const Case& c : cases) EXPECT_EQ(Prim_PrimitiveCount(c.type, c.vertices), c.primitives) << "type " << c.type;
}

// Callers may fill vertices without checking for a frame: beginning still hands out writable
// memory, and only the result of the end call, 0, tells them that nothing was drawn. The batch is
// closed all the same.
TEST_F(PrimTest, OutsideAFrameABatchTakesVerticesAndDrawsNothing) {
  PRIM_DESC d = Prim_OverlayDesc(nullptr);
  EXPECT_EQ(Prim_End(4), 0) << "no batch open";
  PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, &d, nullptr));
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(Prim_IsOpen());
  EXPECT_GE(Prim_GetRoom(), 4 * sizeof(PRIM_VERTEX));
  // The same address comes back, so vertices already written before a restart with count 0 stay
  // where they are.
  EXPECT_EQ(Prim_Restart(0, PRIM_QUAD_LIST), v) << "count 0 continues the open batch";
  EXPECT_TRUE(Prim_IsOpen());
  EXPECT_EQ(Prim_End(4), 0);
  EXPECT_FALSE(Prim_IsOpen());
}

// Follows one batch through its life: never opened, opened, begun again while open, and ended. The
// open and closed bits are tested together to prove that exactly one of them is set at each stage.
TEST_F(PrimTest, BatchFlagsFollowBeginAndEnd) {
  PRIM_DESC d = Prim_OverlayDesc(nullptr);
  PRIM_BATCH batch{};
  batch.material = Prim_GetMaterial(&d, 0);
  // A zeroed batch is neither open nor closed, so ending it has to be harmless and report 0.
  EXPECT_EQ(PrimBatch_EndIfOpen(&batch), 0);
  void* first = PrimBatch_Begin(&batch, PRIM_TRIANGLE_LIST, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(batch.flags & (PRIM_BATCH_OPEN | PRIM_BATCH_CLOSED), uint32_t(PRIM_BATCH_OPEN));
  // The batch was given no declaration, so beginning it fills in the default one.
  EXPECT_EQ(batch.declaration, Prim_GetVertexDeclaration());
  EXPECT_EQ(batch.pending, 3);
  EXPECT_NE(PrimBatch_Begin(&batch, PRIM_TRIANGLE_LIST, 6), nullptr) << "continues with a restart";
  // The second begin replaces the pending count, 3 becoming 6, and does not add to it.
  EXPECT_EQ(batch.pending, 6);
  EXPECT_EQ(PrimBatch_EndIfOpen(&batch), 1);
  EXPECT_EQ(batch.flags & (PRIM_BATCH_OPEN | PRIM_BATCH_CLOSED), uint32_t(PRIM_BATCH_CLOSED));
  EXPECT_FALSE(Prim_IsOpen());
  // The write pointer is cleared at the end, so stale vertex memory cannot be reached through the
  // batch.
  EXPECT_EQ(batch.write, nullptr);
}

// Arguments run: first vertex, element hash, source values, number of vertices, and how many
// four-float vectors the source advances per vertex. The return value is the number of vertices
// actually written, which the later cases use to show refusals and cuts.
TEST_F(PrimTest, WriteAttributeConvertsIntoTheNamedElementOfConsecutiveVertices) {
  // An element is found by the hash of its semantic name with the index digit appended, so the
  // first position element is looked up as POSITION0.
  const uint32_t kPosition0 = Hash_NarrowAppend(Hash_Narrow("POSITION"), "0");
  const uint32_t kColor0 = Hash_NarrowAppend(Hash_Narrow("COLOR"), "0");
  const uint32_t kTexcoord0 = Hash_NarrowAppend(Hash_Narrow("TEXCOORD"), "0");
  const uint32_t kNormal0 = Hash_NarrowAppend(Hash_Narrow("NORMAL"), "0");
  PRIM_DESC d = Prim_OverlayDesc(nullptr);
  PRIM_BATCH batch{};
  batch.material = Prim_GetMaterial(&d, 0);
  PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(PrimBatch_Begin(&batch, PRIM_TRIANGLE_LIST, 3));
  ASSERT_NE(v, nullptr);
  // Four vertices are cleared although three were requested, because vertex 3 is written later on
  // its own and its position must then still read 0.
  std::memset(v, 0, 4 * sizeof(PRIM_VERTEX));
  // Positions from every second vector: only the first three floats land.
  const float positions[6][4] = {{1, 2, 3, 9}, {}, {4, 5, 6, 9}, {}, {7, 8, 9, 9}, {}};
  // Step 2 takes rows 0, 2 and 4 and skips the empty ones. The 9 in the fourth place would
  // overwrite the colour, the next field, if more than three floats were stored.
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, 0, kPosition0, &positions[0][0], 3, 2), 3);
  // Colours from four floats (red, green, blue, alpha) into the packed colour, from vertex 1.
  const float colours[2][4] = {{1, 0, 0, 1}, {0, 0, 1, 0.5f}};
  // Starting at vertex 1 leaves vertex 0 for the packed colour below. Blue with alpha 0.5 becomes
  // 0x800000FF: 0.5 x 255 = 127.5, which is rounded up to 0x80.
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, 1, kColor0, &colours[0][0], 2, 1), 2);
  const uint32_t packed[1] = {0x80402010u};
  // This form takes a colour that is already packed, and the word arrives in the vertex bit for
  // bit.
  EXPECT_EQ(PrimBatch_WriteAttributeFrom(&batch, 0, kColor0, packed, 1, 1, 1), 1);
  // Step 0: one value for every vertex.
  const float uv[4] = {0.25f, 0.75f, 0, 0};
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, 1, kTexcoord0, uv, 2, 0), 2);
  EXPECT_EQ(v[0].x, 1.0f);
  EXPECT_EQ(v[1].y, 5.0f);
  EXPECT_EQ(v[2].z, 9.0f);
  EXPECT_EQ(v[0].colour, 0x80402010u);
  EXPECT_EQ(v[1].colour, 0xFFFF0000u);
  EXPECT_EQ(v[2].colour, 0x800000FFu);
  EXPECT_EQ(v[1].u, 0.25f);
  EXPECT_EQ(v[2].u, 0.25f);
  EXPECT_EQ(v[2].v, 0.75f);
  // One four-float element of one vertex.
  const float corner[4] = {0.5f, 0.125f, 0, 1};
  // Vertex 3 lies past the three requested vertices but inside the memory handed out, and it is
  // that memory which limits a write.
  EXPECT_EQ(Prim_SetVertexParam(&batch, 3, kTexcoord0, corner), 1);
  EXPECT_EQ(v[3].u, 0.5f);
  EXPECT_EQ(v[3].v, 0.125f);
  EXPECT_EQ(v[3].x, 0.0f) << "nothing past the count";
  EXPECT_EQ(v[0].u, 0.0f) << "other elements untouched";
  // No element, no values, or a batch that is not the open one: nothing.
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, 0, kNormal0, &positions[0][0], 1, 1), 0);
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, 0, kPosition0, &positions[0][0], 0, 1), 0);
  // A count past the handed-out memory is cut at its end.
  uint32_t fits = Prim_GetRoom() / sizeof(PRIM_VERTEX);
  // Starting at the last vertex that fits, one of the three requested vertices is written and the
  // other two are dropped. Starting one further on, in the next line, nothing is left to write and
  // the result is 0.
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, static_cast<int32_t>(fits) - 1, kPosition0, &positions[0][0], 3, 1), 1);
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, static_cast<int32_t>(fits), kPosition0, &positions[0][0], 1, 1), 0);
  PrimBatch_End(&batch);
  // The batch is closed now, so the same call that worked above is refused instead of writing into
  // memory given back at the end.
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, 0, kPosition0, &positions[0][0], 1, 1), 0);
}

TEST_F(PrimDeviceTest, AttributesWrittenIntoABatchDraw) {
  PRIM_DESC d = Opaque(nullptr);
  PRIM_BATCH batch{};
  batch.material = Prim_GetMaterial(&d, 0);
  // Elements 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix. The batch was zeroed, so this
  // makes its matrix the identity and the corners below stay in screen pixels.
  for (int32_t i = 0; i < 4; ++i) batch.matrix[i * 5] = 1.0f;  // the batch's own world matrix
  BeginFrame(0xFF000000u);
  PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(PrimBatch_Begin(&batch, PRIM_TRIANGLE_STRIP, 4));
  ASSERT_NE(v, nullptr);
  // Strip order: top left, top right, bottom left, bottom right. A quad list instead goes round
  // the outline, as in the tests with PRIM_QUAD_LIST.
  const float corners[4][4] = {{0, 0, 0, 1}, {16, 0, 0, 1}, {0, 16, 0, 1}, {16, 16, 0, 1}};
  const float uv[4] = {0, 0, 0, 0};
  const uint32_t green[1] = {0xFF00FF00u};
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, 0, Hash_NarrowAppend(Hash_Narrow("POSITION"), "0"), &corners[0][0], 4, 1), 4);
  EXPECT_EQ(PrimBatch_WriteAttribute(&batch, 0, Hash_NarrowAppend(Hash_Narrow("TEXCOORD"), "0"), uv, 4, 0), 4);
  EXPECT_EQ(PrimBatch_WriteAttributeFrom(&batch, 0, Hash_NarrowAppend(Hash_Narrow("COLOR"), "0"), green, 4, 0, 1), 4);
  PrimBatch_End(&batch);
  ASSERT_EQ(EndFrame(), 1);
  EXPECT_EQ(Pixel(8, 8), 0xFF00FF00u);
}

TEST_F(PrimDeviceTest, ATexturedQuadWithThePlainMaterialLandsOnItsPixels) {
  // 2 x 2 texels, point sampled over a 16 x 16 quad at (32, 48): each texel covers 8 x 8 pixels.
  uint32_t texels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 2, 2, 1, 1, 1, texels, 0, 0, nullptr, 0);
  PRIM_DESC d = Opaque(&t);
  BeginFrame(0xFF000000u);
  PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, &d, nullptr));
  ASSERT_NE(v, nullptr);
  // Corners go round the quad from the top left, with texture coordinates 0 to 1 across it. The
  // covered pixels are 32..47 by 48..63, and the texel changes at 32 + 8 = 40 and 48 + 8 = 56,
  // which the checks probe on both sides.
  v[0] = {32, 48, 0, 0xFFFFFFFFu, 0, 0};
  v[1] = {48, 48, 0, 0xFFFFFFFFu, 1, 0};
  v[2] = {48, 64, 0, 0xFFFFFFFFu, 1, 1};
  v[3] = {32, 64, 0, 0xFFFFFFFFu, 0, 1};
  EXPECT_EQ(Prim_End(4), 4);
  ASSERT_EQ(EndFrame(), 1);
  EXPECT_EQ(Pixel(32, 48), 0xFFFF0000u) << "top-left texel";
  EXPECT_EQ(Pixel(39, 55), 0xFFFF0000u);
  EXPECT_EQ(Pixel(40, 48), 0xFF00FF00u) << "top-right texel";
  EXPECT_EQ(Pixel(47, 55), 0xFF00FF00u);
  EXPECT_EQ(Pixel(32, 56), 0xFF0000FFu) << "bottom-left texel";
  EXPECT_EQ(Pixel(47, 63), 0xFFFFFFFFu) << "bottom-right texel";
  EXPECT_EQ(Pixel(31, 48), 0xFF000000u) << "left of the quad";
  EXPECT_EQ(Pixel(48, 48), 0xFF000000u) << "right of the quad";
  EXPECT_EQ(Pixel(32, 64), 0xFF000000u) << "below the quad";
  // One more frame passes before the texture is released, so it outlives the frame whose commands
  // draw with it.
  Frame();
  Texture_Release(&t);
}

TEST_F(PrimDeviceTest, VertexColourAndDiffuseMultiplyAndAHiddenMaterialDrawsNothing) {
  PRIM_DESC d = Opaque(nullptr);
  d.colour = 0xFF808080u;
  BeginFrame(0xFF000000u);
  PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_TRIANGLE_STRIP, &d, nullptr));
  v[0] = {0, 0, 0, 0xFFFF0000u, 0, 0};
  v[1] = {16, 0, 0, 0xFFFF0000u, 0, 0};
  v[2] = {0, 16, 0, 0xFFFF0000u, 0, 0};
  v[3] = {16, 16, 0, 0xFFFF0000u, 0, 0};
  EXPECT_EQ(Prim_End(4), 4);
  // The description is changed after the first batch has ended, and reconfiguring the shared
  // material must not hide the quad already recorded.
  d.flags &= ~PRIM_DESC_VISIBLE;
  v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_TRIANGLE_STRIP, &d, nullptr));
  ASSERT_NE(v, nullptr) << "a material no pass draws still gets memory";
  v[0] = {100, 0, 0, 0xFFFFFFFFu, 0, 0};
  v[1] = {116, 0, 0, 0xFFFFFFFFu, 0, 0};
  v[2] = {100, 16, 0, 0xFFFFFFFFu, 0, 0};
  v[3] = {116, 16, 0, 0xFFFFFFFFu, 0, 0};
  // Four vertices were written, but no pass draws them, so the count returned is 0 and not 4.
  EXPECT_EQ(Prim_End(4), 0);
  ASSERT_EQ(EndFrame(), 1);
  uint32_t red = (Pixel(8, 8) >> 16) & 0xFF;
  // Full red times a diffuse of 0x80 / 255 gives 0x80; one step of tolerance allows for rounding
  // on the device.
  EXPECT_NEAR(static_cast<int>(red), 0x80, 1) << "white texture x red vertex x grey diffuse";
  EXPECT_EQ(Pixel(8, 8) & 0xFFFFu, 0u);
  EXPECT_EQ(Pixel(108, 8), 0xFF000000u) << "the hidden material drew nothing";
}

TEST_F(PrimDeviceTest, CallerVerticesDrawThroughTheMaterialAndEightBitIndicesAreDropped) {
  PRIM_DESC d = Opaque(nullptr);
  const PRIM_VERTEX quad[4] = {{0, 0, 0, 0xFF00FF00u, 0, 0},
                               {16, 0, 0, 0xFF00FF00u, 0, 0},
                               {16, 16, 0, 0xFF00FF00u, 0, 0},
                               {0, 16, 0, 0xFF00FF00u, 0, 0}};
  const uint16_t indices16[6] = {0, 1, 2, 0, 2, 3};
  const uint8_t indices8[6] = {0, 1, 2, 0, 2, 3};
  PRIM_VERTEX moved[4];
  for (int i = 0; i < 4; ++i) {
    moved[i] = quad[i];
    // Shifted right by 40 so that the two draws do not overlap: pixel 8 belongs to the 16-bit draw
    // and pixel 48 to the 8-bit one. Apart from the shift and the index width both draws are the
    // same.
    moved[i].x += 40;
  }
  BeginFrame(0xFF000000u);
  MATERIAL* m = Prim_GetMaterial(&d, 0);
  Prim_DrawWithMaterial16(PRIM_TRIANGLE_LIST, nullptr, m, nullptr, quad, 4, 0, indices16, 6, 0);
  Prim_DrawWithMaterial8(PRIM_TRIANGLE_LIST, nullptr, m, nullptr, moved, 4, 0, indices8, 6, 0);
  ASSERT_EQ(EndFrame(), 1);
  EXPECT_EQ(Pixel(8, 8), 0xFF00FF00u);
  EXPECT_EQ(Pixel(48, 8), 0xFF000000u) << "8-bit indices draw nothing";
  EXPECT_GT(Prim_GetTimers()->drawWithMaterial, 0);
}

TEST_F(PrimDeviceTest, ADrawRecordsTheMaterialsPassWithACopyOfItsStates) {
  PRIM_DESC d = Opaque(nullptr);  // add, one, zero: blending off
  d.compareFunction = 7;  // greater-equal: passes against reference 0
  BeginFrame(0xFF000000u);
  COMMAND_LIST* list = CmdList_FindById(Gfx_GetCommandLists(), 0);
  ASSERT_NE(list, nullptr);
  // The write position before the batch marks where the search for its commands begins.
  const uint8_t* from = list->write;
  MATERIAL* m = Prim_GetMaterial(&d, 0);
  auto* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_QUAD_LIST, nullptr, m, nullptr));
  v[0] = {0, 0, 0, 0xFFFFFFFFu, 0, 0};
  v[1] = {8, 0, 0, 0xFFFFFFFFu, 0, 0};
  v[2] = {8, 8, 0, 0xFFFFFFFFu, 0, 0};
  v[3] = {0, 8, 0, 0xFFFFFFFFu, 0, 0};
  Prim_End(4);
  const uint8_t* to = list->write;
  const MATERIAL_APPLY_RECORD* apply = nullptr;
  // Walks the raw stream: a four-byte header with kind and length, then the payload. It stops at
  // the first callback that applies a pass.
  for (const uint8_t* at = from; at + 4 <= to && apply == nullptr;) {
    uint32_t h, fn, argument;
    std::memcpy(&h, at, 4);
    if (Cmd_Kind(h) == CMD_CALLBACK1) {
      std::memcpy(&fn, at + 4, 4);
      std::memcpy(&argument, at + 8, 4);
      if (fn == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&Material_ApplyPass))) {
        // Function and argument are stored as 32-bit words, so the pointer is widened back here.
        // This relies on such records lying at addresses that fit in 32 bits.
        apply = reinterpret_cast<const MATERIAL_APPLY_RECORD*>(static_cast<uintptr_t>(argument));
      }
    }
    // The payload is padded to a multiple of four: a length of 6 takes 8 bytes, so the next header
    // is 12 bytes on.
    at += 4 + ((Cmd_Length(h) + 3) & ~3u);
  }
  ASSERT_NE(apply, nullptr) << "the pass is applied through the material system";
  const PASS* pass = apply->pass;
  EXPECT_EQ(pass->nameHash, PRIM_PASS_HASH);
  EXPECT_EQ(pass->technique->nameHash, PRIM_TECHNIQUE_HASH);
  EXPECT_EQ(pass, static_cast<const PASS*>(PassOf(m).record));
  ASSERT_NE(apply->data, nullptr);
  EXPECT_NE(apply->data, m->data + pass->dynamicOffset) << "the list keeps a copy of the pass data";
  // A binding's offset counts from the start of the material's data, whereas the copy begins at
  // the pass's dynamic part. The difference gives the place in the copy: offset 80 with a dynamic
  // part at 64 would be read at byte 16.
  auto copied = [&](uint32_t state) {
    const EFFECT_PARAM* b = static_cast<const EFFECT_PARAM*>(Pass_FindBindingByState(PassOf(m), state).record);
    uint32_t value = 0xDEADu;
    if (b != nullptr) std::memcpy(&value, apply->data + (b->dataOffset - pass->dynamicOffset), 4);
    return value;
  };
  EXPECT_EQ(copied(PRIM_RS_BLEND), 0u);
  EXPECT_EQ(copied(PRIM_RS_ALPHAFUNC), 7u);
  EXPECT_EQ(copied(PRIM_RS_ALPHATEST), 1u);
  EXPECT_EQ(copied(PRIM_RS_SRCBLEND), 2u);
  // The next caller's configuration leaves the recorded copy alone.
  PRIM_DESC blended = Prim_OverlayDesc(nullptr);
  Prim_GetMaterial(&blended, 0);
  // The live material now blends while the recorded copy does not, so m no longer describes the
  // draw that was recorded.
  EXPECT_EQ(State(m, PRIM_RS_BLEND), 1u);
  EXPECT_EQ(copied(PRIM_RS_BLEND), 0u);
  ASSERT_EQ(EndFrame(), 1);
  EXPECT_EQ(Pixel(4, 4), 0xFFFFFFFFu) << "the quad drew with the recorded states";
}

namespace {

// A world matrix block moving by (x, y): one 4 x 4 matrix stored column by column.
struct WORLD_BLOCK {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The format points at this object's own array, so the block has to stay alive and in place
  // while a batch uses it. A copied block would still point at the array of the one it was copied
  // from. The 64 is the size of one matrix, 16 floats.
  MATRIX_FORMAT format{0x40090u, 1.0f, 64u, m};
  WORLD_BLOCK(float x, float y) {
    // Stored by columns, the translation is in the fourth column, elements 12 to 14.
    m[12] = x;
    m[13] = y;
  }
};

// Flags left by earlier work are cleared first, so a flag seen afterwards was raised by the batch
// under test.
void ClearDirty(FRAME_SLOT* slot) {
  for (COMMAND_LIST* l = slot->firstList; l != nullptr; l = l->next) l->needsSync = 0;
}
// Without any list the answer is 0, so a context with no lists cannot pass the check by accident.
int32_t AllDirty(FRAME_SLOT* slot) {
  int32_t all = slot->firstList != nullptr;
  for (COMMAND_LIST* l = slot->firstList; l != nullptr; l = l->next) all &= l->needsSync;
  return all;
}
// Not the opposite of AllDirty: when some lists are flagged and others are not, both return 0.
int32_t NoneDirty(FRAME_SLOT* slot) {
  for (COMMAND_LIST* l = slot->firstList; l != nullptr; l = l->next) {
    if (l->needsSync) return 0;
  }
  return 1;
}

}  // namespace

// Even a batch no pass draws makes its declaration and its matrix block, packed into rows for
// the skinning shaders, the context's geometry, and clears the last draw's streams and indices.
TEST_F(PrimDeviceTest, BeginMakesTheDeclarationAndPackedMatricesTheContextsGeometry) {
  PRIM_DESC hidden = Opaque(nullptr);
  hidden.flags &= ~PRIM_DESC_VISIBLE;
  MATERIAL* m = Prim_GetMaterial(&hidden, 0);
  BeginFrame();
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  ASSERT_NE(slot, nullptr);
  STREAM_SET streams{};
  INDEX_RECORD indices{};
  // Addresses of empty local records make both pointers non-null, so finding them null after the
  // batch proves they were cleared.
  slot->currentStreams = &streams;
  slot->currentIndices = &indices;
  ClearDirty(slot);
  WORLD_BLOCK world(100, 20);
  ASSERT_NE(Prim_Begin(PRIM_TRIANGLE_LIST, Prim_GetNormalDeclaration(), m, &world.format), nullptr);
  Prim_End(0);
  EXPECT_EQ(slot->currentProgram, &Prim_GetNormalDeclaration()->layout);
  EXPECT_EQ(slot->currentStreams, nullptr) << "the per-draw streams are cleared";
  EXPECT_EQ(slot->currentIndices, nullptr) << "the per-draw indices are cleared";
  EXPECT_TRUE(AllDirty(slot)) << "new geometry flags every list of the context";
  const MATRIX_FORMAT* packed = slot->currentFormat;
  ASSERT_NE(packed, nullptr);
  EXPECT_NE(packed, &world.format) << "a 4 x 4 block is packed into the list";
  EXPECT_EQ(packed->flags & 0x7Fu, 0x73u);
  EXPECT_EQ(packed->flags >> 18, 1u);
  EXPECT_EQ(packed->stride, 48u);
  // The columns are turned into three rows of four, which moves the translation from elements 12
  // and 13 to the ends of the first two rows. The fourth row, 0 0 0 1, is dropped, leaving 12
  // floats or the 48 bytes checked above.
  const float rows[12] = {1, 0, 0, 100, 0, 1, 0, 20, 0, 0, 1, 0};
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(packed->data[i], rows[i]) << "packed element " << i;

  // A block already in the packed form is used as it is: the same geometry again leaves the
  // lists alone, another declaration flags them.
  MATRIX_FORMAT same = *packed;
  const struct {
    const PRIM_DECLARATION* declaration;
    bool dirty;
  } steps[] = {{Prim_GetNormalDeclaration(), true}, {Prim_GetNormalDeclaration(), false},
               {Prim_GetVertexDeclaration(), true}};
  // The first step flags the lists although the matrices are equal, because the block now has
  // another address than the packed one. The second repeats both pointers, so nothing changes. The
  // third keeps the block and changes the declaration.
  for (const auto& step : steps) {
    ClearDirty(slot);
    Prim_Begin(PRIM_TRIANGLE_LIST, step.declaration, m, &same);
    Prim_End(0);
    EXPECT_EQ(slot->currentFormat, &same);
    EXPECT_EQ(slot->currentProgram, &step.declaration->layout);
    if (step.dirty) {
      EXPECT_TRUE(AllDirty(slot)) << "changed geometry flags the lists";
    } else {
      EXPECT_TRUE(NoneDirty(slot)) << "unchanged geometry leaves the lists alone";
    }
  }
  ASSERT_EQ(EndFrame(), 1);
}

// A one-pass batch records, in play order: the context's geometry bound as its pass flushes
// the list (declaration, then the matrix block), the pass's apply, then the draw of its
// vertices. A second batch of the same declaration binds only its new matrix block.
TEST_F(PrimDeviceTest, TheBatchsGeometryIsBoundBeforeThePassIsAppliedAndTheDrawFollows) {
  PRIM_DESC d = Opaque(nullptr);
  MATERIAL* m = Prim_GetMaterial(&d, 0);
  BeginFrame();
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  COMMAND_LIST* list = CmdList_FindById(slot, 0);
  ASSERT_NE(list, nullptr);
  const uint32_t layout = PointerWord(&Prim_GetVertexDeclaration()->layout);
  const WORLD_BLOCK worlds[2] = {WORLD_BLOCK(100, 20), WORLD_BLOCK(200, 20)};
  for (int32_t b = 0; b < 2; ++b) {
    // Taken again for each batch, so the commands examined belong to that batch alone.
    const uint8_t* from = list->write;
    auto* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_QUAD_LIST, nullptr, m, &worlds[b].format));
    ASSERT_NE(v, nullptr);
    v[0] = {0, 0, 0, 0xFFFFFFFFu, 0, 0};
    v[1] = {8, 0, 0, 0xFFFFFFFFu, 0, 0};
    v[2] = {8, 8, 0, 0xFFFFFFFFu, 0, 0};
    v[3] = {0, 8, 0, 0xFFFFFFFFu, 0, 0};
    // Read while the batch is open: the block was packed to an address known only after the begin,
    // and that address is what the bind command must carry.
    const uint32_t format = PointerWord(slot->currentFormat);
    ASSERT_EQ(Prim_End(4), 4);
    std::vector<RECORDED_COMMAND> commands = RecordedCommands(from, list->write);
    int32_t declarationAt = FindCallback(commands, CMD_CALLBACK1, FunctionWord(&VertexLayout_Apply), &layout);
    int32_t matricesAt = FindCallback(commands, CMD_CALLBACK4,
                                      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_SetSkinning)),
                                      &format);
    int32_t applyAt = FindCallback(commands, CMD_CALLBACK1, FunctionWord(&Material_ApplyPass));
    int32_t drawAt = FindDraw(commands);
    ASSERT_GE(matricesAt, 0) << "batch " << b << ": the matrix block is bound";
    ASSERT_GE(applyAt, 0) << "batch " << b;
    ASSERT_GE(drawAt, 0) << "batch " << b;
    if (b == 0) {
      ASSERT_GE(declarationAt, 0) << "the first batch binds its declaration";
      EXPECT_LT(declarationAt, matricesAt) << "the declaration is bound before the matrix block";
    } else {
      // The search gives -1 when no such command exists.
      EXPECT_EQ(declarationAt, -1) << "the list keeps the declaration it has";
    }
    EXPECT_LT(matricesAt, applyAt) << "batch " << b << ": the geometry is bound before the pass is applied";
    EXPECT_LT(applyAt, drawAt) << "batch " << b << ": the vertices are drawn after the pass is applied";
  }
  ASSERT_EQ(EndFrame(), 1);
  EXPECT_EQ(Pixel(104, 24), 0xFFFFFFFFu) << "the first batch's world moves it by (100, 20)";
  EXPECT_EQ(Pixel(204, 24), 0xFFFFFFFFu) << "the second batch's world moves it by (200, 20)";
  EXPECT_EQ(Pixel(4, 4), 0xFF000000u);
}

// A material of two passes: the batch's vertices are reserved once in the list's stream, which
// steps over them, and each pass draws that one copy after its apply.
TEST_F(PrimDeviceTest, ATwoPassMaterialReservesTheVerticesOnceAndEveryPassDrawsThem) {
  EFFECT_BUILDER builder;
  builder.techniques = {{"Main", {{"First"}, {"Second"}}}};
  // The passes have to be of a kind that is drawn, or the batch would record no applies at all.
  for (EB_PASS& pass : builder.techniques[0].passes) pass.drawKind = PASSDRAW_CALLBACK;
  EFFECT_BLOCK block = builder.Build();
  // The material is used in place inside the block's bytes, so the block must outlive it.
  MATERIAL* m = reinterpret_cast<MATERIAL*>(block.bytes.data());
  const char* why = nullptr;
  ASSERT_EQ(Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &why), 1) << why;
  BeginFrame();
  COMMAND_LIST* list = CmdList_FindById(Gfx_GetCommandLists(), 0);
  ASSERT_NE(list, nullptr);
  const uint8_t* from = list->write;
  auto* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_TRIANGLE_STRIP, nullptr, m, nullptr));
  ASSERT_NE(v, nullptr);
  // The stream is written upwards from the recorded position and the list's data pointer bounds it
  // from above, so these two checks place the vertices between them.
  EXPECT_GT(reinterpret_cast<uint8_t*>(v), from) << "the vertices lie in the list's stream";
  EXPECT_LT(reinterpret_cast<uint8_t*>(v), list->data);
  EXPECT_GE(Prim_GetRoom(), 4096u) << "the list's room, not a small scratch area";
  v[0] = {0, 0, 0, 0xFF00FF00u, 0, 0};
  v[1] = {16, 0, 0, 0xFF00FF00u, 0, 0};
  v[2] = {0, 16, 0, 0xFF00FF00u, 0, 0};
  v[3] = {16, 16, 0, 0xFF00FF00u, 0, 0};
  ASSERT_EQ(Prim_End(4), 4);
  std::vector<RECORDED_COMMAND> commands = RecordedCommands(from, list->write);
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands[0].kind, CMD_JUMP) << "the stream steps over the reserved vertices";
  // The jump must land at or beyond the end of the four vertices, otherwise vertex data would be
  // played as commands.
  EXPECT_GE(commands[0].payload[0], PointerWord(v + 4));
  std::vector<int32_t> applies, draws;
  for (size_t i = 0; i < commands.size(); ++i) {
    const RECORDED_COMMAND& c = commands[i];
    if (c.kind == CMD_CALLBACK1 && c.payload[0] == FunctionWord(&Material_ApplyPass)) applies.push_back(int32_t(i));
    if (c.kind == CMD_DRAW_PRIMITIVE_UP) {
      EXPECT_EQ(c.payload[2], PointerWord(v)) << "every pass draws the one reserved copy";
      draws.push_back(int32_t(i));
    }
  }
  ASSERT_EQ(applies.size(), 2u);
  ASSERT_EQ(draws.size(), 2u);
  // Together the three comparisons fix the order apply, draw, apply, draw; two applies followed by
  // two draws would use the second pass's states for both.
  EXPECT_LT(applies[0], draws[0]);
  EXPECT_LT(draws[0], applies[1]);
  EXPECT_LT(applies[1], draws[1]);
  ASSERT_EQ(EndFrame(), 1);
  EXPECT_EQ(Pixel(8, 8), 0xFF00FF00u);
  Frame();
  // The effect pointer is kept before the material is unbound, since the effect is unbound after
  // it.
  EFFECT* effect = m->effect;
  Material_Unbind(m);
  Effect_Unbind(effect);
}

// The batches draw through the view rows the list holds (as a view loads them for the meshes),
// and the list has them back after a batch and after caller-owned vertices.
TEST_F(PrimDeviceTest, TheViewRowsOfTheListAreBackAfterEachDraw) {
  PRIM_DESC d = Opaque(nullptr);
  MATERIAL* m = Prim_GetMaterial(&d, 0);
  const PRIM_VERTEX quad[4] = {{0, 0, 0, 0xFFFFFFFFu, 0, 0},
                               {8, 0, 0, 0xFFFFFFFFu, 0, 0},
                               {8, 8, 0, 0xFFFFFFFFu, 0, 0},
                               {0, 8, 0, 0xFFFFFFFFu, 0, 0}};
  // Screen pixels moved by (100, 50), pixel centres on integer coordinates.
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // Maps x to 2(x + 100) / w - 1 - 1 / w and y to 1 - 2(y + 50) / h + 1 / h; the terms 1 / w and 1
  // / h are the half-pixel shift. Depth is divided by 1024.
  const float view[16] = {2 / w, 0, 0, 200 / w - 1 - 1 / w, 0, -2 / h, 0, 1 + 1 / h - 100 / h,
                          0,     0, 1.0f / 1024, 0,           0, 0,      0, 1};
  const struct {
    const char* draw;
    bool batch;
  } cases[] = {{"a batch", true}, {"caller-owned vertices", false}};
  for (const auto& c : cases) {
    BeginFrame();
    COMMAND_LIST* list = CmdList_FindById(Gfx_GetCommandLists(), 0);
    ASSERT_NE(list, nullptr);
    CmdList_SetVertexConstants(list, 0, view, 4, 0);
    if (c.batch) {
      auto* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_QUAD_LIST, nullptr, m, nullptr));
      ASSERT_NE(v, nullptr);
      std::memcpy(v, quad, sizeof(quad));
      ASSERT_EQ(Prim_End(4), 4);
    } else {
      Prim_DrawWithMaterial(PRIM_QUAD_LIST, nullptr, m, nullptr, quad, 4, 0, nullptr, 0, 0, 16);
    }
    float rows[16];
    ASSERT_TRUE(CmdList_GetVertexConstants(list, 0, rows, 4));
    // Compared byte by byte: the rows must be put back exactly, not recomputed to something close.
    EXPECT_EQ(std::memcmp(rows, view, sizeof(rows)), 0) << "after " << c.draw;
    ASSERT_EQ(EndFrame(), 1);
    EXPECT_EQ(Pixel(104, 54), 0xFFFFFFFFu) << c.draw << " drew through the list's view rows";
    // The quad's corner (0, 0) lands on (100, 50) and it is 8 wide, so 108 is the first column
    // outside it. Pixel (4, 4) would be white if the draw had replaced the list's view with its
    // own screen mapping.
    EXPECT_EQ(Pixel(100, 50), 0xFFFFFFFFu) << c.draw;
    EXPECT_EQ(Pixel(108, 54), 0xFF000000u) << c.draw;
    EXPECT_EQ(Pixel(4, 4), 0xFF000000u) << c.draw << " drew in plain screen pixels";
  }
}
