// Materials and effects: binding the stored form (from an archive and from bad blocks), values by
// hash, texture slots, techniques, render states, recording passes into command lists and the
// shader cache.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/color.h"
#include "core/hash.h"
#include "gfx/cmdlist.h"
#include "gfx/material.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "tests/gfx/cmdlist_fixture.h"
#include "tests/support/effect_builder.h"
#include "tests/support/resource_fixture.h"
#include "zqresource/resource.h"

namespace {

uint32_t H(const char* s) { return Hash_Narrow(s); }

// The effect that most tests start from: five parameters, one technique and one pass that draws
// two triangles with opaque blend states. Tests rely on the order here, reading paramData[0] to
// paramData[4] as Diffuse, Offset, Tint, Count and Mirror, and on the count of five when they
// compute byte offsets into the built block.
EFFECT_BUILDER OnePassBuilder() {
  EFFECT_BUILDER b;
  b.params = {{"Diffuse"}, {"Offset", PARAMTYPE_FLOAT, 1, 2}, {"Tint", PARAMTYPE_COLOR, 1, 4, 1, 1, 255.0f},
              {"Count", PARAMTYPE_INT, 1, 1}, {"Mirror"}};
  b.params[0].chainTo = 4;  // Diffuse and Mirror hold the same value
  b.params[0].link = true;
  b.techniques = {{"Main", {{"P0"}}}};
  b.techniques[0].passes[0].drawKind = HOSTGFX_PT_TRIANGLELIST;
  b.techniques[0].passes[0].primitiveCount = 2;
  // These are also the values seen when nothing has changed the material: blending off, source 2,
  // destination 1 and a write mask of four channels. A later state change can only reach states
  // that a pass lists here.
  b.techniques[0].passes[0].states = {{MATSTATE_ALPHABLENDENABLE, 0}, {MATSTATE_SRCBLEND, 2}, {MATSTATE_DESTBLEND, 1},
                                      {MATSTATE_BLENDOP, 1}, {MATSTATE_COLORWRITEENABLE, 0xF}};
  return b;
}

// Owns a built block and the material bound inside it. The pointer m leads into the block's bytes,
// so the object has to stay where it was made. Anything declared after it in a test is destroyed
// before it, which is why tests unbind local textures and detach local lists before they end.
struct BOUND {
  EFFECT_BLOCK block;
  MATERIAL* m = nullptr;
  explicit BOUND(const EFFECT_BUILDER& b) : block(b.Build()) {
    m = reinterpret_cast<MATERIAL*>(block.bytes.data());
    const char* why = nullptr;
    EXPECT_EQ(Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &why), 1) << why;
  }
  ~BOUND() {
    // After a refused binding the stored flag is still set and the effect word is a reference, not
    // a pointer, so there is nothing to unbind. Otherwise the effect pointer is taken first,
    // because unbinding the material turns that field back into its stored form, and the effect
    // goes after the material that uses it.
    if (!(m->flags & MATFLAG_STORED) && m->effect) {
      EFFECT* e = m->effect;
      Material_Unbind(m);
      Effect_Unbind(e);
    }
  }
  // Reads the i-th float at an offset into the material's data block. Copying the bytes avoids any
  // demand on alignment or type, so the same block can be read as floats here and as words in U.
  float F(uint32_t dataOffset, int i) const {
    float f;
    std::memcpy(&f, m->data + dataOffset + 4 * i, 4);
    return f;
  }
  uint32_t U(uint32_t dataOffset) const {
    uint32_t u;
    std::memcpy(&u, m->data + dataOffset, 4);
    return u;
  }
};

}  // namespace

TEST(Material, ValuesByHashFollowTheirShapes) {
  BOUND b(OnePassBuilder());
  MATERIAL* m = b.m;
  const uint32_t diffuse = b.block.paramData[0], offset = b.block.paramData[1], tint = b.block.paramData[2],
                 count = b.block.paramData[3], mirror = b.block.paramData[4];
  // Whole-value float writes store min(n, columns) floats and leave the rest.
  EXPECT_EQ(Material_SetFloat3(m, H("Offset"), 7, 8, 9), 1);
  EXPECT_EQ(b.F(offset, 0), 7.0f);
  EXPECT_EQ(b.F(offset, 1), 8.0f);
  EXPECT_EQ(b.F(offset + 8, 0), 0.0f) << "a float2 keeps two columns";
  const float four[4] = {1, 2, 3, 4};
  EXPECT_EQ(Material_SetVector(m, H("Diffuse"), four), 1);
  EXPECT_EQ(Material_SetFloat(m, H("Diffuse"), 5), 1);
  EXPECT_EQ(b.F(diffuse, 0), 5.0f);
  EXPECT_EQ(b.F(diffuse, 1), 2.0f) << "fewer values write only those";
  EXPECT_EQ(b.F(mirror, 0), 5.0f) << "a write reaches every record of the chain";
  // A float3 through the conversion gets w = 1.
  EXPECT_EQ(MaterialParam_SetVec3(Material_FindParam(m, H("Diffuse")), 0.5f, 0.25f, 0.125f), 1);
  EXPECT_EQ(b.F(diffuse, 3), 1.0f);
  EXPECT_EQ(b.F(mirror, 3), 1.0f);
  // Colours: a packed-colour parameter keeps the word; a float4 gets the channels / 255.
  EXPECT_EQ(Material_SetColor(m, H("Tint"), 0x80FF4020u), 1);
  EXPECT_EQ(b.U(tint), 0x80FF4020u);
  EXPECT_EQ(MaterialParam_Get(Material_FindParam(m, H("Tint"))), 0x80FF4020u);
  // The word 0x80FF4020 is alpha 0x80, red 0xFF, green 0x40, blue 0x20. Written to a float4 it is
  // spread as red, green, blue, alpha: 1, 64/255, 32/255 and 128/255.
  EXPECT_EQ(Material_SetColor(m, H("Diffuse"), 0x80FF4020u), 1);
  EXPECT_FLOAT_EQ(b.F(diffuse, 0), 1.0f);
  EXPECT_FLOAT_EQ(b.F(diffuse, 1), 64 / 255.0f);
  EXPECT_FLOAT_EQ(b.F(diffuse, 2), 32 / 255.0f);
  EXPECT_FLOAT_EQ(b.F(diffuse, 3), 128 / 255.0f);
  EXPECT_EQ(Material_SetInt(m, H("Count"), -3), 1);
  int32_t got = 0;
  EXPECT_EQ(MaterialParam_GetInt(Material_FindParam(m, H("Count")), &got), 1);
  EXPECT_EQ(got, -3);
  EXPECT_EQ(static_cast<int32_t>(b.U(count)), -3);
  // Absent names change nothing and say so.
  const uint32_t changes = Material_GetChanges(m);
  EXPECT_EQ(Material_SetFloat(m, H("Nothing"), 1), 0);
  EXPECT_EQ(MaterialParam_SetInt(Material_FindParam(m, H("Nothing")), 1), 0);
  EXPECT_EQ(Material_GetChanges(m), changes);
}

TEST(Material, ConversionTable) {
  // One conversion: a value described by a template goes into a parameter of another type, and the
  // first stored word is compared.
  struct Case {
    const char* what;
    const EFFECT_PARAM* from;
    float in[4];
    EB_PARAM to;
    uint32_t expected[4];
  } cases[] = {
      {"float to int rounds half away from zero", Param_Template(PARAMTPL_FLOAT1), {-2.5f}, {"x", PARAMTYPE_INT, 1, 1}, {0xFFFFFFFDu}},
      {"float to scaled byte colour", Param_Template(PARAMTPL_VECTOR4), {1.0f, 0.5f, 0.0f, 1.0f},
       {"x", PARAMTYPE_COLOR, 1, 4, 1, 1, 255.0f}, {0xFFFF8000u}},
      {"float to bool", Param_Template(PARAMTPL_FLOAT1), {1.0f}, {"x", PARAMTYPE_BOOL, 1, 1}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EFFECT_BUILDER bld;
    bld.params = {c.to};
    bld.techniques = {{"T", {{"P"}}}};
    BOUND b(bld);
    // The arguments after the handle are the first element, the element count, the input and the
    // template that describes the input's layout. The parameter's own layout comes from its
    // record, so the call has both sides of the conversion.
    ASSERT_EQ(MaterialParam_SetRaw(Material_FindParam(b.m, H("x")), 0, 1, c.in, c.from), 1);
    EXPECT_EQ(b.U(b.block.paramData[0]), c.expected[0]);
  }
}

TEST(Material, TechniquesAndStates) {
  EFFECT_BUILDER bld = OnePassBuilder();
  // A second technique with two passes is added, and its first pass lists the source blend alone.
  // That lets the test tell a state change that reaches every technique from one that stops at the
  // selected one.
  bld.techniques.push_back({"Other", {{"Q0"}, {"Q1"}}});
  bld.techniques[1].passes[0].states = {{MATSTATE_SRCBLEND, 2}};
  BOUND b(bld);
  MATERIAL* m = b.m;
  EXPECT_EQ(Material_GetFirstTechnique(m), 0u);
  EXPECT_EQ(Material_GetLastTechnique(m), 1u);
  // Selecting by name enables that technique and disables the other, so the first enabled index
  // moves from 0 to 1.
  Material_SelectTechnique(m, H("Other"));
  EXPECT_EQ(Material_GetFirstTechnique(m), 1u);
  EXPECT_EQ(Material_GetCurrentTechnique(m).record, Material_FindTechnique(m, H("Other")).record);
  Material_SelectTechnique(m, H("Missing"));
  EXPECT_EQ(*Technique_GetEnableWord(m, m->effect->techniques + 0), 0u);
  EXPECT_EQ(*Technique_GetEnableWord(m, m->effect->techniques + 1), 0u) << "an unknown technique disables all";

  // Blend modes reach every pass that has the states; unknown modes are opaque.
  MATERIAL_PARAM_HANDLE p0 = Material_FindPass(m, H("Main"), H("P0"));
  ASSERT_NE(p0.record, nullptr);
  // Both techniques are disabled at this point, yet the change still reaches their passes: state
  // writes do not depend on the enable words. Alpha blending stores source 5 and switches blending
  // on in P0, and Q0 takes the one state it has.
  EXPECT_EQ(Material_SetBlendMode(m, BLEND_ALPHA), 1);
  int32_t found = 0;
  EXPECT_EQ(Pass_GetState(p0, MATSTATE_SRCBLEND, &found), 5u);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Pass_GetState(p0, MATSTATE_ALPHABLENDENABLE, &found), 1u);
  EXPECT_EQ(Pass_GetState(Material_FindPass(m, H("Other"), H("Q0")), MATSTATE_SRCBLEND, &found), 5u);
  // An unknown mode still returns 1, because states were written: blending goes off and the
  // destination returns to 1.
  EXPECT_EQ(Material_SetBlendMode(m, 77), 1);
  EXPECT_EQ(Pass_GetState(p0, MATSTATE_ALPHABLENDENABLE, &found), 0u);
  EXPECT_EQ(Pass_GetState(p0, MATSTATE_DESTBLEND, &found), 1u);
  // The return value alone can't tell an unbound state from one whose value is 0, so the found
  // flag is what the test reads.
  Pass_GetState(p0, MATSTATE_FILLMODE, &found);
  EXPECT_EQ(found, 0) << "the pass does not bind the fill mode";
  EXPECT_EQ(Material_SetState(m, MATSTATE_FILLMODE, 2), 0);
  EXPECT_EQ(Material_SetState(m, 30, 1), 0) << "an empty table row is refused";
  // Channel 0 is switched off in the write mask, which clears bit 0: 0xF becomes 0xE.
  EXPECT_EQ(Material_SetColorWrite(m, 0, 0), 1);
  EXPECT_EQ(Pass_GetState(p0, MATSTATE_COLORWRITEENABLE, &found), 0xEu);
}

TEST(Material, TextureSlotsBindTheChainAndWriteSettingsOnce) {
  EFFECT_BUILDER bld;
  // Settings are matched by a hash built from the slot's name, an underscore and the key, here
  // "Base_WIDTH". Appending to a hash continues it, so no joined string is needed.
  const uint32_t widthKey = Hash_NarrowAppend(Hash_NarrowAppend(H("Base"), "_"), "WIDTH");
  const uint32_t enableKey = Hash_NarrowAppend(Hash_NarrowAppend(H("Base"), "_"), "ENABLE");
  bld.params = {{"BaseWidth", PARAMTYPE_FLOAT, 1, 1}, {"BaseOn", PARAMTYPE_FLOAT, 1, 1}};
  bld.params[0].bindingHash = widthKey;
  bld.params[1].bindingHash = enableKey;
  // The slot Base asks for its width and enable settings and gives its own U address state; Copy
  // asks for no settings and gives no states. They are chained below, so a texture bound to Base
  // must appear in Copy as well.
  bld.slots = {{"Base", (1u << TEXKEY_WIDTH) | (1u << TEXKEY_ENABLE), true, 1u << TEXSAMP_ADDRESSU},
               {"Copy", 0, true, 0}};
  bld.slots[0].chainTo = 1;
  bld.techniques = {{"T", {{"P"}}}};
  BOUND b(bld);
  MATERIAL* m = b.m;
  TEXTURE_RECORD t{};
  t.nameHash = H("tex");
  t.width = 32;
  t.height = 16;
  t.flags = TEXTURE_KIND_2D | (1u << TEXFLAG_LEVELS_SHIFT);
  // An empty binding list is a ring whose two ends point at the list head inside the record
  // itself. It has to be set up before the first bind, which links the slot's binding into it.
  t.bindingFirst = t.bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t.bindingFirst);
  t.sampler[TEXSAMP_ADDRESSU] = 3;
  t.sampler[TEXSAMP_MAGFILTER] = 2;
  EXPECT_EQ(Material_BindTexture(m, &t, H("Nothing")), 0);
  ASSERT_EQ(Material_BindTexture(m, &t, H("Base")), 1);
  EXPECT_EQ(MaterialSlot_GetTexture(Material_FindTextureSlot(m, H("Base"))), &t);
  EXPECT_EQ(MaterialSlot_GetTexture(Material_FindTextureSlot(m, H("Copy"))), &t) << "the chain follows";
  EXPECT_EQ(b.F(b.block.paramData[0], 0), 32.0f);
  EXPECT_EQ(b.F(b.block.paramData[1], 0), 1.0f);
  MATERIAL_PARAM_HANDLE base = Material_FindTextureSlot(m, H("Base"));
  // A state comes from the material when the slot gives it and from the texture otherwise. The
  // texture has 2 for magnification, which the slot doesn't give, and 3 for the U address, which
  // it does; so the first reads 2 and the second stays 0.
  EXPECT_EQ(MaterialSlot_GetSamplerState(base, TEXSAMP_MAGFILTER), 2u) << "states the material does not give";
  EXPECT_EQ(MaterialSlot_GetSamplerState(base, TEXSAMP_ADDRESSU), 0u) << "the material's own state stays";
  EXPECT_EQ(MaterialSlot_GetSamplerState(base, TEXSAMP_SRGBTEXTURE), 2u);
  EXPECT_EQ(Material_SetSamplerState(base, TEXSAMP_MAGFILTER, 1), 0) << "a state the slot does not give";
  EXPECT_EQ(Material_SetSamplerState(base, TEXSAMP_ADDRESSU, 1), 1);
  EXPECT_EQ(MaterialSlot_GetSamplerState(base, TEXSAMP_ADDRESSU), 1u);
  // Unbinding leaves the texture's list empty.
  ASSERT_EQ(Material_BindTexture(m, nullptr, H("Base")), 1);
  EXPECT_EQ(t.bindingFirst, reinterpret_cast<TEXTURE_BINDING*>(&t.bindingFirst));
  EXPECT_EQ(b.F(b.block.paramData[0], 0), 1.0f) << "width without texture";
  EXPECT_EQ(b.F(b.block.paramData[1], 0), 0.0f);
}

TEST(Material, BlocksWhoseReferencesLeaveThemAreRefused) {
  // One spoiled field per case. In the built block the material record takes the first 40 bytes
  // and the effect record follows it, so 40 + n is byte n of the effect.
  struct Case {
    const char* what;
    uint32_t offset;  // byte to change in the block
    uint32_t value;
    const char* message;
  } cases[] = {
      {"parameter count past the block", 40 + 8, 0x7FFF, "effect parameter array lies outside the block"},
      {"technique count zero", 40 + 12, 0, "effect has no technique"},
      {"technique array far away", 40 + 32, 0x100000, "effect technique array lies outside the block"},
      {"data block too small", 40 + 14, 2, "technique enable word lies outside the data block"},
      {"material data far away", 32, 0x7FFFFFF0, "material data block lies outside the block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EFFECT_BLOCK block = OnePassBuilder().Build();
    // These three fields are 16 bits wide. Writing four bytes at 40 + 12 would also overwrite the
    // field at 40 + 14 and spoil two things at once.
    if (c.offset == 40 + 8 || c.offset == 40 + 12 || c.offset == 40 + 14) {
      uint16_t v = static_cast<uint16_t>(c.value);
      std::memcpy(&block.bytes[c.offset], &v, 2);
    } else {
      std::memcpy(&block.bytes[c.offset], &c.value, 4);
    }
    // The copy is taken after the field was spoiled, so the comparison covers just what the
    // refused binding did. It must not leave some references already resolved.
    const std::vector<uint8_t> before = block.bytes;
    const char* why = nullptr;
    EXPECT_EQ(Material_BindChecked(reinterpret_cast<MATERIAL*>(block.bytes.data()), block.bytes.data(),
                                   static_cast<uint32_t>(block.bytes.size()), &why),
              0);
    ASSERT_NE(why, nullptr);
    EXPECT_STREQ(why, c.message);
    EXPECT_EQ(block.bytes, before) << "a refused block is left as it was";
  }
}

TEST(Material, BindAndUnbindRestoreTheStoredBytes) {
  EFFECT_BLOCK block = OnePassBuilder().Build();
  const std::vector<uint8_t> stored = block.bytes;
  MATERIAL* m = reinterpret_cast<MATERIAL*>(block.bytes.data());
  // The system keeps one count of bound effects for the process, so it is compared with its value
  // before the bind.
  const int32_t effects = MaterialSys_Get()->effectCount;
  ASSERT_EQ(Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), nullptr), 1);
  EXPECT_EQ(MaterialSys_Get()->effectCount, effects + 1);
  // The pointer is kept because Material_Unbind returns m->effect to its stored form, and
  // Effect_Unbind still needs the effect afterwards.
  EFFECT* e = m->effect;
  EXPECT_EQ(e->state, EFFECT_BOUND);
  EXPECT_EQ(e->techniques[0].passes[0].technique, &e->techniques[0]);
  EXPECT_EQ(e->params[0].next, &e->params[4]);
  Material_Unbind(m);
  Effect_Unbind(e);
  EXPECT_EQ(MaterialSys_Get()->effectCount, effects);
  // The data block holds run-time links; everything before it is the stored form again.
  for (uint32_t i = 0; i < block.dataOffset; ++i) {
    if (stored[i] != block.bytes[i]) ADD_FAILURE() << "byte " << i << " differs";
  }
}

// ---- Recording and playing ----

class MaterialListTest : public CmdListTest {
 protected:
  // The base fixture is set up first because the list comes from it. The frame begins with tag 7,
  // the value that later shows up in the materials and effects used in it. The user words are set
  // to -1 so that no mask bit holds a pass back.
  void SetUp() override {
    CmdListTest::SetUp();
    FrameSlot_Init(&slot_);
    list_ = MakeList(CMDLIST_ID_MAIN, 0x10000);
    COMMAND_LIST* lists[1] = {list_};
    int32_t order[1] = {0};
    FrameSlot_SetLists(&slot_, lists, order, 1);
    FrameSlot_Begin(&slot_, 7);
    slot_.userWord[0] = slot_.userWord[1] = slot_.userWord[2] = -1;
  }
  // Cached shaders are released while the base fixture is still standing, before its own TearDown
  // runs.
  void TearDown() override {
    ShaderCache_ReleaseAll();
    CmdListTest::TearDown();
  }
  // Walks the list command by command: a four-byte header, then as many payload bytes as the
  // header's length says. Commands of other kinds are stepped over by the same rule. A pass shows
  // up as a one-argument callback whose first word is the address of Material_ApplyPass and whose
  // second is the address of its record.
  std::vector<const MATERIAL_APPLY_RECORD*> ApplyRecords() const {
    std::vector<const MATERIAL_APPLY_RECORD*> out;
    for (const uint8_t* at = list_->start; at < list_->write;) {
      uint32_t header;
      std::memcpy(&header, at, 4);
      const uint32_t* payload = reinterpret_cast<const uint32_t*>(at + 4);
      // Lists hold addresses as 32-bit words, so the function's address is cut to the same width
      // before comparing.
      if (Cmd_Kind(header) == CMD_CALLBACK1 &&
          payload[0] == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&Material_ApplyPass)))
        out.push_back(reinterpret_cast<const MATERIAL_APPLY_RECORD*>(static_cast<uintptr_t>(payload[1])));
      at += 4 + Cmd_Length(header);
    }
    return out;
  }
  size_t Count(int32_t kind) const {
    size_t n = 0;
    for (const uint8_t* at = list_->start; at < list_->write;) {
      uint32_t header;
      std::memcpy(&header, at, 4);
      n += Cmd_Kind(header) == kind;
      at += 4 + Cmd_Length(header);
    }
    return n;
  }
  // Translates the material's state number into the device's before asking, so tests can name
  // states by the same constants they use to build passes.
  uint32_t DeviceState(uint32_t id) {
    uint32_t v = 0;
    HostGfx_GetRenderState(device_, RenderState_ToDevice(id), &v);
    return v;
  }
  FRAME_SLOT slot_{};
  COMMAND_LIST* list_ = nullptr;
};

namespace {
// Binds the materials of its type as a scene block's binding would: checked against the block.
class TEST_MATERIAL_HANDLER : public ZQRESOURCEHANDLER {
 public:
  static constexpr NAME_HASH kType = 0x4D54524Cu;
  TEST_MATERIAL_HANDLER() : ZQRESOURCEHANDLER(kType) {}
  // Finds the record's bytes and how many remain up to the end of the block that holds them. For a
  // block at 0x1000 of 0x200 bytes and a record at 0x1040 the size is 0x1C0. The size is 0 when
  // nothing is found, so callers test the pointer first.
  static MATERIAL* Find(RESOURCE_DIRECTORY* directory, RESOURCE_RECORD* record, uint32_t* size) {
    uint8_t* at = static_cast<uint8_t*>(Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM));
    *size = 0;
    for (uint32_t k = 0; at && k < directory->blockCount; ++k) {
      const RESOURCE_BLOCK_ENTRY& b = directory->blocks[k];
      if (at >= b.address && at < b.address + b.size) *size = static_cast<uint32_t>(b.address + b.size - at);
    }
    return reinterpret_cast<MATERIAL*>(at);
  }
  // The material passes itself as the start of the checked range, so a reference to a place before
  // the record counts as outside too. A record that isn't found or is refused gives 0, and in the
  // second case message holds the reason.
  int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override {
    uint32_t size;
    MATERIAL* m = Find(directory, record, &size);
    return m && Material_BindChecked(m, m, size, &message);
  }
  int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override {
    uint32_t size;
    MATERIAL* m = Find(directory, record, &size);
    // A material whose load was refused is still in stored form and must not be unbound. For a
    // bound one the effect pointer is saved before the material lets go of it.
    if (m && !(m->flags & MATFLAG_STORED)) {
      EFFECT* e = m->effect;
      Material_Unbind(m);
      Effect_Unbind(e);
    }
    return 1;
  }
  const char* message = nullptr;
};
}  // namespace

TEST(MaterialArchive, ARecordThatPointsOutsideItsBlockFailsTheLoad) {
  RESOURCE_TEST_ENV env;
  TEST_MATERIAL_HANDLER handler;
  Resource_RegisterHandler(&env.global, &handler);
  EFFECT_BLOCK made = OnePassBuilder().Build();
  // The count sits above the lowest bit of its 16-bit field: 0x7FFE >> 1 is 16383.
  const uint16_t passes = 0x7FFE;  // technique 0 claims 16383 passes
  // The field is reached by adding up what precedes it: 40 bytes of material, 48 of effect, five
  // parameter records, then byte 8 of the first technique. Adding a parameter to OnePassBuilder
  // would move it.
  std::memcpy(&made.bytes[40 + 48 + 5 * sizeof(EFFECT_PARAM) + 8], &passes, 2);
  ARCHIVE_WRITER w;
  w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
  w.SetData(w.AddResource(H("bad"), TEST_MATERIAL_HANDLER::kType), 0, made.bytes);
  const std::u16string path = env.Save("bad.iff", w.WriteStatic());
  ZQSTATICCONTEXT context;
  // The result is not looked at here; the handler's message below shows that the load got as far
  // as the pass array and why it stopped.
  Resource_LoadContext(&env.global, &context, Hash_NarrowConst("PKG"), path.c_str(), 0, nullptr, nullptr, nullptr, 0,
                       u"test", 1);
  ASSERT_NE(handler.message, nullptr);
  EXPECT_STREQ(handler.message, "technique pass array lies outside the block");
  Resource_UnloadRootContext(&env.global, Hash_NarrowConst("PKG"));
}

TEST_F(MaterialListTest, AMaterialFromAnArchiveRecordsItsPassesAndPlaysTheirStates) {
  RESOURCE_TEST_ENV env;
  TEST_MATERIAL_HANDLER handler;
  Resource_RegisterHandler(&env.global, &handler);
  EFFECT_BUILDER bld = OnePassBuilder();
  bld.techniques[0].passes.push_back({"P1", PASSDRAW_CALLBACK});
  bld.techniques[0].passes[1].states = {{MATSTATE_FILLMODE, 3}};
  // The first member is the register and the other four are its components as raw float bits.
  // 0x3F800000 is 1.0f, so register 0 holds (1, 0, 0, 1), the values read back from the device at
  // the end.
  bld.techniques[0].passes[1].pixelConstant = {0, 0x3F800000u, 0, 0, 0x3F800000u};
  EFFECT_BLOCK made = bld.Build();
  ARCHIVE_WRITER w;
  w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
  w.SetData(w.AddResource(H("mat"), TEST_MATERIAL_HANDLER::kType), 0, made.bytes);
  const std::u16string path = env.Save("materials.iff", w.WriteStatic());
  ZQSTATICCONTEXT context;
  ASSERT_TRUE(Resource_LoadContext(&env.global, &context, Hash_NarrowConst("PKG"), path.c_str(), 0, nullptr, nullptr,
                                   nullptr, 0, u"test", 1))
      << (handler.message ? handler.message : "");
  MATERIAL* m = static_cast<MATERIAL*>(Resource_Query(
      &env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, H("mat"), TEST_MATERIAL_HANDLER::kType, nullptr, 0}));
  ASSERT_NE(m, nullptr);
  ASSERT_FALSE(m->flags & MATFLAG_STORED);
  EXPECT_EQ(Material_SetBlendMode(m, BLEND_ADDITIVE), 1);

  int callbacks = 0;
  // The callback has to be a plain function pointer, so the lambda captures nothing and the
  // counter comes in through the user pointer. Just the second pass has the callback draw kind,
  // hence pass index 1 and a single call.
  Material_Apply(m, &slot_, [](COMMAND_LIST*, uint32_t t, uint32_t p, void* user) {
    EXPECT_EQ(t, 0u);
    EXPECT_EQ(p, 1u);
    ++*static_cast<int*>(user);
  }, &callbacks);
  EXPECT_EQ(callbacks, 1) << "draw kind 8 calls the caller's draw";
  const std::vector<const MATERIAL_APPLY_RECORD*> records = ApplyRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->pass, &m->effect->techniques[0].passes[0]);
  EXPECT_EQ(records[1]->pass, &m->effect->techniques[0].passes[1]);
  // For in-place data the record points straight at the material, so the material has to stay
  // alive and unchanged until the frame has been played.
  EXPECT_EQ(records[0]->data, m->data + records[0]->pass->dynamicOffset) << "in-place data is not copied";
  EXPECT_EQ(Count(CMD_DRAW_PRIMITIVE), 1u) << "the first pass draws its own two triangles";
  EXPECT_EQ(m->effect->frameTag, 7u);
  EXPECT_EQ(m->frameTag, 7u);

  // Recording ends before playing. The device is then read after both passes: the blend states
  // come from the first, and the second, which doesn't list them, has left them as they were while
  // setting its fill mode to 3.
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
  EXPECT_EQ(DeviceState(MATSTATE_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(DeviceState(MATSTATE_SRCBLEND), 2u);
  EXPECT_EQ(DeviceState(MATSTATE_DESTBLEND), 2u);
  EXPECT_EQ(DeviceState(MATSTATE_FILLMODE), 3u);
  float c0[4] = {};
  HostGfx_GetPixelShaderConstantF(device_, 0, c0, 1);
  EXPECT_EQ(c0[0], 1.0f);
  EXPECT_EQ(c0[3], 1.0f);
  HostGfxPixelShader* ps = nullptr;
  HostGfx_GetPixelShader(device_, &ps);
  ASSERT_NE(ps, nullptr);
  EXPECT_STREQ(HostGfx_GetShaderEntry(ps)->name, "ps.colour");
  // Getting the shader from the device took a reference, which is given back here.
  HostGfx_Release(ps);

  EXPECT_EQ(Resource_UnloadRootContext(&env.global, Hash_NarrowConst("PKG")), 1);
}

TEST_F(MaterialListTest, NothingIsRecordedForAnotherLayerOrADisabledTechnique) {
  BOUND b(OnePassBuilder());
  // The three attempts record into the same list. The first is stopped by the layer mask and the
  // second by the disabled technique, so the single record at the end must come from the third,
  // after selection by index has enabled technique 0 again.
  Material_SetLayerMask(b.m, 0);
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  EXPECT_TRUE(ApplyRecords().empty());
  Material_SetLayerMask(b.m, 0xFFFFFFFFu);
  Material_SelectTechnique(b.m, H("Missing"));
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  EXPECT_TRUE(ApplyRecords().empty());
  Material_SelectTechniqueIndex(b.m, 0);
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  EXPECT_EQ(ApplyRecords().size(), 1u);
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
}

TEST_F(MaterialListTest, ByteIdenticalShaderCodeSharesOneDeviceShader) {
  EFFECT_BUILDER bld;
  // Both passes keep the builder's default vertex shader, while the second gets different pixel
  // code. Each pass has its own code record, so sharing can only come from comparing the code
  // itself.
  bld.techniques = {{"T", {{"A"}, {"B"}}}};
  bld.techniques[0].passes[1].pixelShader = "ps.flat";
  BOUND b(bld);
  const int32_t vertexBefore = ShaderCache_Get()->vertexCount, pixelBefore = ShaderCache_Get()->pixelCount;
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
  const PASS* a = &b.m->effect->techniques[0].passes[0];
  const PASS* c = &b.m->effect->techniques[0].passes[1];
  ASSERT_NE(a->vertex->code, c->vertex->code) << "two code records";
  ASSERT_NE(a->vertex->code->shader, nullptr);
  EXPECT_EQ(a->vertex->code->shader, c->vertex->code->shader);
  EXPECT_NE(a->pixel->code->shader, c->pixel->code->shader) << "different pixel code";
  // Four code records end up as three device shaders: one vertex shader for both passes and two
  // pixel shaders. The counts start from the cache's state before the test.
  EXPECT_EQ(ShaderCache_Get()->vertexCount, vertexBefore + 1);
  EXPECT_EQ(ShaderCache_Get()->pixelCount, pixelBefore + 2);
}

TEST(Material, ClonesShareLinksAndTexturesAndCopyValuesMatchesByName) {
  EFFECT_BUILDER bld = OnePassBuilder();
  bld.slots = {{"Base", 0, true, 1u << TEXSAMP_ADDRESSU}};
  BOUND b(bld);
  MATERIAL* m = b.m;
  TEXTURE_RECORD t{};
  t.nameHash = H("tex");
  t.bindingFirst = t.bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t.bindingFirst);
  ASSERT_EQ(Material_BindTexture(m, &t, H("Base")), 1);
  // The list head lives on the stack and is made an empty ring first. Linking the parameter lets
  // one write through the list reach every parameter joined to it.
  PARAM_LINK list;
  ParamList_Init(&list);
  ASSERT_EQ(Material_LinkParam(m, &list, H("Diffuse")), 1);
  const float red[4] = {1, 0, 0, 1};
  Material_SetVector(m, H("Diffuse"), red);

  // The caller supplies the clone's data block, sized by the effect, and must keep it for as long
  // as the clone is used. The effect itself is shared by both materials.
  std::vector<uint8_t> data(m->effect->dataSize);
  MATERIAL copy;
  Material_Clone(m, &copy, data.data());
  EXPECT_EQ(MaterialSlot_GetTexture(Material_FindTextureSlot(&copy, H("Base"))), &t);
  float got[4] = {};
  ASSERT_EQ(MaterialParam_GetFloats(Material_FindParam(&copy, H("Diffuse")), got, 4), 1);
  EXPECT_EQ(got[0], 1.0f);
  const float blue[4] = {0, 0, 1, 1};
  // One write through the list head has to reach the source and the clone, so both read back a
  // blue of 1 although neither was written by name.
  EXPECT_EQ(ParamList_SetFloats(&list, blue, 4), 1) << "the copy's link joined the same list";
  MaterialParam_GetFloats(Material_FindParam(&copy, H("Diffuse")), got, 4);
  EXPECT_EQ(got[2], 1.0f);
  MaterialParam_GetFloats(Material_FindParam(m, H("Diffuse")), got, 4);
  EXPECT_EQ(got[2], 1.0f);

  // Copying values between two materials of the same effect.
  Material_SetInt(m, H("Count"), 9);
  // The copy's technique is disabled on purpose, so a full enable word afterwards proves that the
  // switches were copied along with the values.
  Material_SelectTechnique(&copy, H("Missing"));
  Material_CopyValues(&copy, m, 1, 1, 1, 0, 0);
  int32_t count = 0;
  MaterialParam_GetInt(Material_FindParam(&copy, H("Count")), &count);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(*Technique_GetEnableWord(&copy, copy.effect->techniques), 0xFFFFFFFFu) << "technique switches copied";

  // The list is declared after the material and so is destroyed first. Detaching makes its head an
  // empty ring again and leaves no link pointing at a variable that is gone.
  ParamLink_DetachAll(&list);
  EXPECT_EQ(list.next, &list);
  Material_Release(&copy);
  // The ring must hold one binding: the first one's next is the list head again. The clone's
  // binding was taken out when the clone was released.
  EXPECT_EQ(t.bindingFirst->next, reinterpret_cast<TEXTURE_BINDING*>(&t.bindingFirst)) << "only the source's binding stays";
  Material_BindTexture(m, nullptr, H("Base"));
}

TEST(Material, ExternalSourcesRefreshAtEveryApply) {
  BOUND b(OnePassBuilder());
  FRAME_SLOT slot{};
  slot.defaultList = nullptr;  // nothing to record into: only the refresh runs
  slot.userWord[0] = -1;
  const float source[4] = {0.25f, 0.5f, 0.75f, 1.0f};
  ASSERT_EQ(Material_SetParamSource(b.m, source, H("Diffuse")), 1);
  // The parameter keeps the address of the source, so the array must outlive its use.
  EXPECT_EQ(MaterialParam_GetSource(Material_FindParam(b.m, H("Diffuse"))), source);
  EXPECT_TRUE(b.m->flags & MATFLAG_SOURCES);
  // With no list there is nothing to record, yet the refresh still runs: the source's four floats
  // go to Diffuse and, through the chain, to Mirror.
  Material_Apply(b.m, &slot, nullptr, nullptr);
  EXPECT_EQ(b.F(b.block.paramData[0], 2), 0.75f);
  EXPECT_EQ(b.F(b.block.paramData[4], 1), 0.5f) << "the chain is refreshed too";
  // Linking to no list removes the source as well. The material's flag says whether some parameter
  // still has one, and it is read after it has been worked out afresh.
  Material_LinkParam(b.m, nullptr, H("Diffuse"));
  Material_UpdateSourceFlag(b.m);
  EXPECT_FALSE(b.m->flags & MATFLAG_SOURCES);
}

TEST_F(MaterialListTest, UnbindingTheEffectReleasesItsShaders) {
  const int32_t before = ShaderCache_Get()->vertexCount;
  {
    BOUND b(OnePassBuilder());
    Material_Apply(b.m, &slot_, nullptr, nullptr);
    FrameSlot_FinishLists(&slot_);
    PlayFrame(&slot_);
    EXPECT_EQ(ShaderCache_Get()->vertexCount, before + 1);
  }
  EXPECT_EQ(ShaderCache_Get()->vertexCount, before);
}

TEST(Material, ATextureTellsItsSlotsOfNewStatesAndOfGoingAway) {
  EFFECT_BUILDER bld;
  bld.slots = {{"Base", 0, true, 0}};
  bld.techniques = {{"T", {{"P"}}}};
  BOUND b(bld);
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 1, nullptr, 0, 0, nullptr, H("tex"));
  ASSERT_EQ(Material_BindTexture(b.m, &t, H("Base")), 1);
  MATERIAL_PARAM_HANDLE slot = Material_FindTextureSlot(b.m, H("Base"));
  // A change made on the texture after binding has to travel along its binding list, because the
  // slot doesn't give this state itself and reads what was filled in from the texture.
  Texture_SetSamplerState(&t, TEXSAMP_MAGFILTER, 1);
  EXPECT_EQ(MaterialSlot_GetSamplerState(slot, TEXSAMP_MAGFILTER), 1u) << "the block is refilled";
  Texture_Release(&t);
  EXPECT_EQ(MaterialSlot_GetTexture(slot), nullptr) << "no binding points at a released texture";
  // The binding record lives in the material's data block at an offset kept by the slot. It is
  // read directly because the slot's getter would show just the missing texture, not the
  // remembered name.
  const TEXTURE_BINDING* binding = reinterpret_cast<const TEXTURE_BINDING*>(b.m->data + b.m->effect->slots[0].bindingOffset);
  EXPECT_EQ(binding->nameHash, H("tex")) << "the name stays for a later resolve";
}

TEST_F(MaterialListTest, APassWithoutShadersUsesTheDefaultEffects) {
  EFFECT_BUILDER bld;
  bld.techniques = {{"T", {{"P"}}}};
  // With no vertex shader of its own the pass has to borrow one, while its pixel shader is named,
  // so the test shows that the two stages are replaced independently.
  bld.techniques[0].passes[0].vertexShader = nullptr;
  bld.techniques[0].passes[0].pixelShader = "ps.flat";
  BOUND b(bld);
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
  HostGfxVertexShader* vs = nullptr;
  HostGfxPixelShader* ps = nullptr;
  HostGfx_GetVertexShader(device_, &vs);
  HostGfx_GetPixelShader(device_, &ps);
  ASSERT_NE(vs, nullptr);
  ASSERT_NE(ps, nullptr);
  EXPECT_STREQ(HostGfx_GetShaderEntry(vs)->name, "vs.colour");
  EXPECT_STREQ(HostGfx_GetShaderEntry(ps)->name, "ps.flat") << "the pass's own pixel shader stays";
  HostGfx_Release(vs);
  HostGfx_Release(ps);
  // The default effect isn't owned by the test's material, so unbinding that material wouldn't
  // release the shader made for it. It is released by hand to leave the cache as it was.
  Shader_Release(Effect_GetDefault()->techniques[0].passes[0].vertex->code);
}

// A shader the device refuses leaves its pass without one; the default effect's stands in.
TEST_F(MaterialListTest, AShaderTheDeviceRefusesIsReplacedByTheDefaultEffects) {
  EFFECT_BUILDER bld;
  bld.techniques = {{"T", {{"P"}}}};
  bld.techniques[0].passes[0].pixelShader = "ps.flat";
  BOUND b(bld);
  SHADER_CODE* code = b.m->effect->techniques[0].passes[0].pixel->code;
  // The bytes are changed after binding, so the block passes its checks and the failure comes from
  // the device when the shader is made.
  std::memset(const_cast<uint8_t*>(code->code), 0xEE, code->length);  // names no shader function
  Shader_Release(Effect_GetDefault()->techniques[0].passes[0].pixel->code);  // made afresh below
  // The default's pixel shader was released just above, so it has to be created again during the
  // frame. The count then rises by exactly one: the refused shader adds nothing.
  const int32_t pixelBefore = ShaderCache_Get()->pixelCount;
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
  EXPECT_EQ(code->shader, nullptr);
  HostGfxPixelShader* ps = nullptr;
  HostGfx_GetPixelShader(device_, &ps);
  ASSERT_NE(ps, nullptr);
  EXPECT_STREQ(HostGfx_GetShaderEntry(ps)->name, "ps.colour");
  HostGfx_Release(ps);
  EXPECT_EQ(ShaderCache_Get()->pixelCount, pixelBefore + 1) << "only the default's shader was made";
  Shader_Release(Effect_GetDefault()->techniques[0].passes[0].pixel->code);
  Shader_Release(Effect_GetDefault()->techniques[0].passes[0].vertex->code);
}

TEST_F(MaterialListTest, DataNotInPlaceIsCopiedAtRecordTime) {
  BOUND b(OnePassBuilder());
  // Without this flag recording copies the pass's dynamic data, so the material can change right
  // after Apply. The material isn't tagged with the frame, since the frame no longer reads from
  // it.
  b.m->flags &= ~MATFLAG_IN_PLACE;
  Material_SetBlendMode(b.m, BLEND_ALPHA);
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  EXPECT_EQ(b.m->frameTag, 0u) << "only in-place data is tagged";
  const std::vector<const MATERIAL_APPLY_RECORD*> records = ApplyRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0]->data, b.m->data + records[0]->pass->dynamicOffset);
  // The material is now opaque, but the device must still see blending on with 5 and 6, the values
  // copied when the pass was recorded.
  Material_SetBlendMode(b.m, BLEND_OPAQUE);  // after recording: not in this frame
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
  EXPECT_EQ(DeviceState(MATSTATE_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(DeviceState(MATSTATE_SRCBLEND), 5u);
  EXPECT_EQ(DeviceState(MATSTATE_DESTBLEND), 6u);
}

// A list that fills up refuses whole passes: every apply callback it holds has its record and
// its copied data, and the frame still plays.
TEST_F(MaterialListTest, AFullListRefusesWholePassesAndStillPlays) {
  // 600 bytes are too few for 32 passes that each bring a copy of their data, so the list fills
  // part of the way through the loop.
  COMMAND_LIST* small = MakeList(CMDLIST_ID_MAIN, 600);
  FRAME_SLOT slot{};
  FrameSlot_Init(&slot);
  COMMAND_LIST* lists[1] = {small};
  int32_t order[1] = {0};
  FrameSlot_SetLists(&slot, lists, order, 1);
  FrameSlot_Begin(&slot, 9);
  slot.userWord[0] = slot.userWord[1] = slot.userWord[2] = -1;
  BOUND b(OnePassBuilder());
  b.m->flags &= ~MATFLAG_IN_PLACE;
  for (int i = 0; i < 32; ++i) Material_Apply(b.m, &slot, nullptr, nullptr);
  EXPECT_TRUE(small->full);
  EXPECT_GT(small->droppedCommands, 0u);
  const PASS* pass = &b.m->effect->techniques[0].passes[0];
  size_t recorded = 0;
  // Walks what did get in. A record must name the right pass, and its copy must lie in this list
  // and match the material byte for byte; a pass cut off halfway would fail one of these checks.
  for (const uint8_t* at = small->start; at < small->write;) {
    uint32_t header;
    std::memcpy(&header, at, 4);
    const uint32_t* payload = reinterpret_cast<const uint32_t*>(at + 4);
    if (Cmd_Kind(header) == CMD_CALLBACK1 &&
        payload[0] == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&Material_ApplyPass))) {
      const auto* r = reinterpret_cast<const MATERIAL_APPLY_RECORD*>(static_cast<uintptr_t>(payload[1]));
      EXPECT_EQ(r->pass, pass);
      EXPECT_GE(r->data, small->data) << "the copy lies in the list's data area";
      EXPECT_EQ(std::memcmp(r->data, b.m->data + pass->dynamicOffset, pass->dynamicSize), 0);
      ++recorded;
    }
    at += 4 + Cmd_Length(header);
  }
  EXPECT_GT(recorded, 0u);
  // Between 1 and 31 passes are expected: some fit and some were refused. The exact number depends
  // on the record sizes and is left open.
  EXPECT_LT(recorded, 32u);
  FrameSlot_FinishLists(&slot);
  PlayFrame(&slot);
  EXPECT_EQ(DeviceState(MATSTATE_COLORWRITEENABLE), 0xFu);
}

TEST_F(MaterialListTest, APassInstanceChoosesItsListAndItsMask) {
  COMMAND_LIST* overlay = MakeList(CMDLIST_ID_OVERLAY, 0x10000);
  COMMAND_LIST* lists[2] = {list_, overlay};
  int32_t order[2] = {0, 1};
  // The slot is given both lists and begun again with a new tag, because SetUp had prepared it
  // with the main list alone. The user words are then set to full masks once more.
  FrameSlot_SetLists(&slot_, lists, order, 2);
  FrameSlot_Begin(&slot_, 8);
  slot_.userWord[0] = slot_.userWord[1] = slot_.userWord[2] = -1;
  EFFECT_BUILDER bld;
  bld.techniques = {{"T", {{"A"}, {"B"}}}};
  BOUND b(bld);
  // The list is chosen per material and pass in the pass instance, not in the shared effect.
  // ApplyRecords looks through the main list, so it finds pass A, and pass B shows as bytes
  // written to the overlay.
  Pass_GetInstance(b.m, &b.m->effect->techniques[0].passes[1])->listId = CMDLIST_ID_OVERLAY;
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  EXPECT_EQ(ApplyRecords().size(), 1u) << "pass A on the main list";
  EXPECT_GT(overlay->write, overlay->start) << "pass B on the overlay";
  Technique_EnablePass(Material_GetCurrentTechnique(b.m), 1);
  // The third user word masks passes. With it at 0 the Apply below must not write a single
  // command, so the main list's write position is compared before and after.
  slot_.userWord[2] = 0;  // no pass mask bit: nothing at all
  const uint8_t* mainWrite = list_->write;
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  EXPECT_EQ(list_->write, mainWrite);
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
}

TEST(Material, ColumnMajorMatricesAndBitFields) {
  EFFECT_BUILDER bld;
  bld.params = {{"World", PARAMTYPE_FLOAT, 4, 4}, {"Packed", PARAMTYPE_UINT, 1, 1}};
  bld.params[0].columnMajor = 1;
  bld.techniques = {{"T", {{"P"}}}};
  // The block is built by hand and not through BOUND, because the bit field has to be patched into
  // the stored record before binding.
  EFFECT_BLOCK made = bld.Build();
  // Packed: an 8-bit field at bit 8 of its word.
  EFFECT_PARAM* packed = reinterpret_cast<EFFECT_PARAM*>(&made.bytes[40 + 48 + sizeof(EFFECT_PARAM)]);
  packed->format |= (8u << PARAMFMT_WIDTH_SHIFT) | (8u << PARAMFMT_BITSHIFT_SHIFT);
  MATERIAL* m = reinterpret_cast<MATERIAL*>(made.bytes.data());
  ASSERT_EQ(Material_BindChecked(m, made.bytes.data(), static_cast<uint32_t>(made.bytes.size()), nullptr), 1);
  float rows[16];
  for (int i = 0; i < 16; ++i) rows[i] = float(i);
  // The input is row by row with element i equal to i, and the parameter stores columns. Its
  // second float is therefore input 4 (row 1, column 0) and its fifth is input 1.
  ASSERT_EQ(MaterialParam_SetMatrix(Material_FindParam(m, H("World")), rows), 1);
  float stored[16];
  std::memcpy(stored, m->data + made.paramData[0], sizeof(stored));
  EXPECT_EQ(stored[1], 4.0f) << "element (0, 1) of the columns is row 1, column 0";
  EXPECT_EQ(stored[4], 1.0f);
  float back[16];
  ASSERT_EQ(MaterialParam_GetMatrix(Material_FindParam(m, H("World")), back), 1);
  EXPECT_EQ(std::memcmp(back, rows, sizeof(rows)), 0) << "reads convert back";
  uint32_t word = 0xAABBCCDDu;
  std::memcpy(m->data + made.paramData[1], &word, 4);
  const uint32_t value = 0x1234u;
  // The field is 8 bits wide at bit 8, so its mask is 0x0000FF00. Of 0x1234 the low byte 0x34 goes
  // in, and 0xAABBCCDD becomes 0xAABB34DD.
  ASSERT_EQ(MaterialParam_SetRaw(Material_FindParam(m, H("Packed")), 0, 1, &value, Param_Template(PARAMTPL_UINT)), 1);
  std::memcpy(&word, m->data + made.paramData[1], 4);
  EXPECT_EQ(word, 0xAABB34DDu) << "only the field's bits change";
  EFFECT* e = m->effect;
  Material_Unbind(m);
  Effect_Unbind(e);
}

namespace {
// Skinning callbacks (register base, palette size, registers per bone) recorded in a list.
std::vector<std::array<uint32_t, 3>> SkinningCalls(const COMMAND_LIST* list) {
  // Collects the skinning callbacks of a list in recorded order, with the same walk as
  // ApplyRecords. The word after the function's address is left out, and the next three are kept.
  std::vector<std::array<uint32_t, 3>> out;
  for (const uint8_t* at = list->start; at < list->write;) {
    uint32_t header;
    std::memcpy(&header, at, 4);
    const uint32_t* payload = reinterpret_cast<const uint32_t*>(at + 4);
    if (Cmd_Kind(header) == CMD_CALLBACK4 &&
        payload[0] == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_SetSkinning)))
      out.push_back({payload[2], payload[3], payload[4]});
    at += 4 + Cmd_Length(header);
  }
  return out;
}
}  // namespace

TEST_F(MaterialListTest, ANewVertexStageSignatureBindsTheFormatAgainWithItsSkinningFields) {
  EFFECT_BUILDER bld;
  // The register base starts at bit 14, the palette size at bit 22 and the registers per bone at
  // bit 29: 20, 8 and 3 are what the list must report after decoding.
  const uint32_t skin = (20u << 14) | (8u << 22) | (3u << 29);
  bld.techniques = {{"T", {{"P0"}, {"P1"}}}};
  bld.techniques[0].passes[0].vertexStageFlags = skin;
  bld.techniques[0].passes[1].vertexStageFlags = skin;
  BOUND b(bld);
  static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const MATRIX_FORMAT format{(1u << 18) | 0x100u | 0x90u, 1.0f, 64, identity};
  slot_.currentFormat = &format;
  // Binding the format before any material pass records the first skinning callback, so the count
  // of two further down stands for one rebind.
  CmdList_Sync(list_, 1);
  ASSERT_EQ(list_->format, &format);
  ASSERT_EQ(SkinningCalls(list_).size(), 1u);

  Material_Apply(b.m, &slot_, nullptr, nullptr);
  EXPECT_EQ(list_->stageSignature, skin);
  EXPECT_EQ(list_->drawnByMaterial, 1);
  EXPECT_EQ(list_->skinRegisterBase, 20u);
  EXPECT_EQ(list_->skinPaletteSize, 8u);
  EXPECT_EQ(list_->skinRegistersPerBone, 3u);
  EXPECT_EQ(list_->format, &format) << "the format is bound again before the pass";
  auto calls = SkinningCalls(list_);
  ASSERT_EQ(calls.size(), 2u) << "the second pass has the same signature: no further rebind";
  EXPECT_EQ(calls[1], (std::array<uint32_t, 3>{20, 8, 3}));

  // Bits outside the skinning fields change the signature but not the binding.
  b.m->effect->techniques[0].passes[0].vertex->flags |= 1;
  Material_Apply(b.m, &slot_, nullptr, nullptr);
  EXPECT_EQ(list_->stageSignature, skin);  // the last pass's signature
  EXPECT_EQ(SkinningCalls(list_).size(), 2u);
  EXPECT_EQ(list_->format, &format);
}

TEST(Material, FindPropertyLooksInTheMaterialsTable) {
  BOUND b(OnePassBuilder());
  EXPECT_EQ(Material_FindProperty(b.m, H("Gloss")), nullptr) << "no table";
  // The table is a 16-byte header with its entries directly behind it, so one aligned buffer is
  // sized for the header and two entries.
  alignas(4) uint8_t bytes[16 + 2 * sizeof(PROPERTY_ENTRY)] = {};
  PROPERTY_TABLE* table = reinterpret_cast<PROPERTY_TABLE*>(bytes);
  table->count = 2;
  table->entries[0].nameHash = H("Gloss");
  table->entries[1].nameHash = H("Rim");
  table->entries[1].value[0] = 42;
  b.m->properties = table;
  EXPECT_EQ(Material_FindProperty(b.m, H("Rim")), table->entries[1].value);
  EXPECT_EQ(Material_FindProperty(b.m, H("Gloss")), table->entries[0].value);
  EXPECT_EQ(Material_FindProperty(b.m, H("Missing")), nullptr);
  // The buffer is destroyed before the material, so the pointer is taken out before the destructor
  // unbinds the material.
  b.m->properties = nullptr;
}

TEST(Material, LinkListsReadAndWriteEveryKindAndArrays) {
  EFFECT_BUILDER bld;
  bld.params = {{"Flag", PARAMTYPE_BOOL, 1, 1}, {"World", PARAMTYPE_FLOAT, 4, 4},
                {"Tint", PARAMTYPE_COLOR, 1, 4, 1, 1, 255.0f}, {"Weights", PARAMTYPE_FLOAT, 1, 4, 4, 3}};
  // A parameter can join a list only if the effect gives it a link record, so the builder is asked
  // for one for each parameter.
  for (EB_PARAM& p : bld.params) p.link = true;
  bld.techniques = {{"T", {{"P"}}}};
  BOUND b(bld);
  PARAM_LINK flag, world, tint, weights;
  for (PARAM_LINK* l : {&flag, &world, &tint, &weights}) ParamList_Init(l);
  int32_t on = 7;
  EXPECT_EQ(ParamList_GetBool(&flag, &on), 0) << "an empty list reads nothing";
  EXPECT_EQ(on, 7);
  ASSERT_EQ(Material_LinkParam(b.m, &flag, H("Flag")), 1);
  ASSERT_EQ(Material_LinkParam(b.m, &world, H("World")), 1);
  ASSERT_EQ(Material_LinkParam(b.m, &tint, H("Tint")), 1);
  ASSERT_EQ(Material_LinkParam(b.m, &weights, H("Weights")), 1);

  // Any nonzero value is stored as true and reads back as 1.
  EXPECT_EQ(ParamList_SetBool(&flag, 5), 1);
  EXPECT_EQ(ParamList_GetBool(&flag, &on), 1);
  EXPECT_EQ(on, 1);
  float m[16], got[16] = {};
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i) * 0.5f;
  EXPECT_EQ(ParamList_SetMatrix(&world, m), 1);
  EXPECT_EQ(ParamList_GetMatrix(&world, got), 1);
  EXPECT_EQ(std::memcmp(m, got, sizeof(m)), 0);
  uint32_t argb = 0;
  EXPECT_EQ(ParamList_SetColor(&tint, 0x80FF4020u), 1);
  EXPECT_EQ(ParamList_GetColor(&tint, &argb), 1);
  EXPECT_EQ(argb, 0x80FF4020u);

  // Array forms stop at the parameter's element count.
  const float values[5][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 9, 9, 9}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  // Five elements are offered from index 1 on, but the parameter has three: elements 1 and 2 take
  // the first two rows and the other three rows are dropped.
  EXPECT_EQ(ParamList_SetFloatsArray(&weights, 1, 5, &values[0][0], 4), 1);
  float three[3][4];
  // Filling the output with 0xFF bytes gives floats that equal nothing, so an element the read
  // leaves out can't pass for a 0.
  std::memset(three, 0xFF, sizeof(three));
  EXPECT_EQ(ParamList_GetFloatsArray(&weights, 0, 3, &three[0][0], 4), 1);
  EXPECT_EQ(three[0][0], 0.0f) << "element 0 untouched";
  EXPECT_EQ(three[1][3], 4.0f);
  EXPECT_EQ(three[2][0], 5.0f);
  EXPECT_EQ(ParamList_GetFloatsArray(&weights, 3, 1, &three[0][0], 4), 0) << "past the last element";
  const uint32_t colours[2] = {0xFF000000u, 0x00FFFFFFu};
  // Tint has a single element, so of two colours the first is stored. The read below also asks for
  // two and has room for one word, which relies on the same limit.
  EXPECT_EQ(ParamList_SetColorArray(&tint, 0, 2, colours), 1) << "one element taken";
  EXPECT_EQ(ParamList_GetColorArray(&tint, 0, 2, &argb), 1);
  EXPECT_EQ(argb, 0xFF000000u);
  // The four list heads are destroyed before the material, so its links are taken out of them
  // first.
  for (PARAM_LINK* l : {&flag, &world, &tint, &weights}) ParamLink_DetachAll(l);
}

TEST(Material, SamplerReadsAndSettersOnEverySlot) {
  EFFECT_BUILDER bld;
  const uint32_t all = (1u << TEXSAMP_ADDRESSU) | (1u << TEXSAMP_ADDRESSV) | (1u << TEXSAMP_MAGFILTER) |
                       (1u << TEXSAMP_MINFILTER) | (1u << TEXSAMP_MIPFILTER) | (1u << TEXSAMP_MIPMAPLODBIAS);
  // The three slots differ in what they give: A six states, B the U address alone and C none. A
  // setter that works on all slots changes those that give the state, and its result says whether
  // at least one did.
  bld.slots = {{"A", 0, true, all}, {"B", 0, true, 1u << TEXSAMP_ADDRESSU}, {"C", 0, true, 0}};
  bld.techniques = {{"T", {{"P"}}}};
  BOUND b(bld);
  MATERIAL* m = b.m;
  const MATERIAL_PARAM_HANDLE a = Material_FindTextureSlot(m, H("A")), s2 = Material_FindTextureSlot(m, H("B")),
                              c = Material_FindTextureSlot(m, H("C"));
  EXPECT_EQ(Material_SetAllAddress(m, 1, 3), 1);
  EXPECT_EQ(MaterialSlot_GetAddress(a, 1), 3u);
  EXPECT_NE(MaterialSlot_GetAddress(s2, 1), 3u) << "B does not give its V address";
  EXPECT_EQ(Material_SetAllAddress(m, 0, 4), 1);
  EXPECT_EQ(MaterialSlot_GetAddress(a, 0), 4u);
  EXPECT_EQ(MaterialSlot_GetAddress(s2, 0), 4u);
  EXPECT_EQ(Material_SetAllAddress(m, 3, 4), 0) << "axis 3 does nothing";
  EXPECT_EQ(Material_SetAllMipLodBias(m, -0.5f), 1);
  EXPECT_EQ(MaterialSlot_GetMipLodBias(a), -0.5f);
  EXPECT_EQ(Material_SetAllFilters(m, 2, 2, 3), 1);
  EXPECT_EQ(MaterialSlot_GetMagFilter(a), 2u);
  EXPECT_EQ(MaterialSlot_GetMinFilter(a), 2u);
  EXPECT_EQ(MaterialSlot_GetMipFilter(a), 3u);
  EXPECT_EQ(Material_SetAllSamplerState(m, TEXSAMP_MAXANISOTROPY, 8), 0) << "no slot gives it";

  // States a slot does not give come from its texture.
  TEXTURE_RECORD t{};
  t.nameHash = H("tex");
  t.bindingFirst = t.bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t.bindingFirst);
  t.sampler[0] = 0x55;
  t.sampler[TEXSAMP_BORDERCOLOR] = 0xFF8040C0u;
  t.sampler[TEXSAMP_MAXMIPLEVEL] = 2;
  t.sampler[TEXSAMP_MAXANISOTROPY] = 4;
  t.sampler[TEXSAMP_MINFILTER] = 1;
  // C gives no states, so what it reads must all come from the texture's sampler words, including
  // word 0.
  ASSERT_EQ(Material_BindTexture(m, &t, H("C")), 1);
  EXPECT_EQ(MaterialSlot_GetWord0(c), 0x55u);
  EXPECT_EQ(MaterialSlot_GetBorderColor(c), 0xFF8040C0u);
  EXPECT_EQ(MaterialSlot_GetMaxMipLevel(c), 2u);
  EXPECT_EQ(MaterialSlot_GetMaxAnisotropy(c), 4u);
  EXPECT_EQ(MaterialSlot_GetMinFilter(c), 1u);
  // A handle that stands for no slot reads as 0.
  EXPECT_EQ(MaterialSlot_GetMaxMipLevel(MaterialHandle_None(m)), 0u);
  Material_BindTexture(m, nullptr, H("C"));
}

namespace {
struct TEXTURE_NAMES {
  uint32_t name;
  TEXTURE_RECORD* texture;
};
// Stands in for a resource lookup. It answers the one type used for textures, and just for the
// expected name; other questions get null. Swapping the texture pointer in the record changes the
// next answer without touching the material.
void* ResolveTexture(void* user, uint32_t type, uint32_t name, uint32_t) {
  const TEXTURE_NAMES* names = static_cast<const TEXTURE_NAMES*>(user);
  return type == 0x601CC54Au && name == names->name ? names->texture : nullptr;
}
}  // namespace

TEST(Material, ResolveRebindsSlotsThatAlreadyHoldATexture) {
  EFFECT_BUILDER bld;
  bld.slots = {{"Base", 0, true, 0}};
  bld.techniques = {{"T", {{"P"}}}};
  BOUND b(bld);
  // The two textures share one name, so a resolve by that name can move the slot from one to the
  // other. Each needs its own empty binding ring.
  auto init = [](TEXTURE_RECORD* t) {
    t->nameHash = H("tex");
    t->bindingFirst = t->bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t->bindingFirst);
  };
  TEXTURE_RECORD old{}, fresh{};
  init(&old);
  init(&fresh);
  ASSERT_EQ(Material_BindTexture(b.m, &old, H("Base")), 1);
  const MATERIAL_PARAM_HANDLE slot = Material_FindTextureSlot(b.m, H("Base"));
  TEXTURE_NAMES names{H("tex"), &fresh};
  Material_Resolve(b.m, ResolveTexture, &names);
  EXPECT_EQ(MaterialSlot_GetTexture(slot), &fresh) << "the name of the bound texture is looked up again";
  EXPECT_EQ(old.bindingFirst, reinterpret_cast<TEXTURE_BINDING*>(&old.bindingFirst));
  // A bound slot whose name finds nothing is left without texture and keeps the name.
  names.texture = nullptr;
  Material_Resolve(b.m, ResolveTexture, &names);
  EXPECT_EQ(MaterialSlot_GetTexture(slot), nullptr);
  EXPECT_EQ(fresh.bindingFirst, reinterpret_cast<TEXTURE_BINDING*>(&fresh.bindingFirst));
  names.texture = &old;
  Material_Resolve(b.m, ResolveTexture, &names);
  EXPECT_EQ(MaterialSlot_GetTexture(slot), &old);
  Material_BindTexture(b.m, nullptr, H("Base"));
}

// A whole-value write stores only the values given, whichever entry point takes it: the array
// forms with first element 0 and count 1, and the link lists, are that write too.
TEST(Material, EveryWholeValueFloatWriteKeepsTheComponentsNotGiven) {
  // Each row wraps one entry point in the same signature, so the loop can run the same check on
  // all five; the arguments a row doesn't need are left unnamed.
  struct Case {
    const char* what;
    int32_t (*write)(MATERIAL* m, PARAM_LINK* list, const float* one);
  } cases[] = {
      {"by name", [](MATERIAL* m, PARAM_LINK*, const float* v) { return Material_SetFloat(m, H("Diffuse"), v[0]); }},
      {"by name, array form", [](MATERIAL* m, PARAM_LINK*, const float* v) { return Material_SetFloatArray(m, v, H("Diffuse"), 0, 1); }},
      {"handle, array form",
       [](MATERIAL* m, PARAM_LINK*, const float* v) { return MaterialParam_SetArray(Material_FindParam(m, H("Diffuse")), 0, 1, v, 1); }},
      {"link list", [](MATERIAL*, PARAM_LINK* l, const float* v) { return ParamList_SetFloats(l, v, 1); }},
      {"link list, array form", [](MATERIAL*, PARAM_LINK* l, const float* v) { return ParamList_SetFloatsArray(l, 0, 1, v, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BOUND b(OnePassBuilder());
    PARAM_LINK list;
    ParamList_Init(&list);
    ASSERT_EQ(Material_LinkParam(b.m, &list, H("Diffuse")), 1);
    const float four[4] = {1, 2, 3, 4}, nine = 9;
    ASSERT_EQ(Material_SetVector(b.m, H("Diffuse"), four), 1);
    EXPECT_EQ(c.write(b.m, &list, &nine), 1);
    // Writing 9 over (1, 2, 3, 4) must leave (9, 2, 3, 4). A path that first widened the value to
    // four components would overwrite the last three.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.F(b.block.paramData[0], i), i == 0 ? 9.0f : four[i]) << "component " << i;
    EXPECT_EQ(b.F(b.block.paramData[4], 1), 2.0f) << "the chain keeps its components too";
    ParamLink_DetachAll(&list);
  }
}

// Floats written whole into a packed colour are packed as every colour word is: each channel
// clamped to 0..255, never wrapped around inside its byte.
TEST(Material, FloatsWrittenIntoAPackedColourClampEachChannel) {
  struct Case {
    float in[4];
    uint32_t n;
    uint32_t argb;
  } cases[] = {
      {{1.0f, 0.5f, 0.0f, 1.0f}, 4, 0xFFFF8000u},
      {{1.5f, -0.2f, 0.5f, 2.0f}, 4, 0xFFFF0080u},
      {{0.25f, 0.25f, 0.25f, 0.0f}, 3, 0xFF404040u},  // a float3 gets alpha 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argb);
    BOUND b(OnePassBuilder());
    ASSERT_EQ(MaterialParam_Set(Material_FindParam(b.m, H("Tint")), c.in, c.n), 1);
    EXPECT_EQ(b.U(b.block.paramData[2]), c.argb);
  }
}

// A parameter fed from an external source reads the source with the layout the draw's refresh
// reads it with (floats for a scaled colour), so a read before the draw answers what the draw
// will store.
TEST(Material, AParameterFedFromASourceReadsItAsTheDrawWill) {
  EFFECT_BUILDER bld;
  bld.params = {{"Tint", PARAMTYPE_COLOR, 1, 4, 1, 1, 255.0f}, {"Count", PARAMTYPE_INT, 1, 1}};
  for (EB_PARAM& p : bld.params) p.link = true;
  bld.techniques = {{"T", {{"P"}}}};
  BOUND b(bld);
  const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
  const int32_t count = -7;
  ASSERT_EQ(Material_SetParamSource(b.m, colour, H("Tint")), 1);
  ASSERT_EQ(Material_SetParamSource(b.m, &count, H("Count")), 1);
  const MATERIAL_PARAM_HANDLE tint = Material_FindParam(b.m, H("Tint"));
  // Nothing has been applied yet, so this answer is converted from the source itself: four floats
  // packed into one word, with 0.5 giving 0x80.
  EXPECT_EQ(MaterialParam_Get(tint), 0xFFFF8000u);
  int32_t n = 0;
  EXPECT_EQ(MaterialParam_GetInt(Material_FindParam(b.m, H("Count")), &n), 1);
  EXPECT_EQ(n, -7);
  FRAME_SLOT slot{};
  slot.userWord[0] = -1;
  // The slot has no list, so this Apply does no more than refresh the sources. The stored word
  // must then equal the earlier answer.
  Material_Apply(b.m, &slot, nullptr, nullptr);
  EXPECT_EQ(b.U(b.block.paramData[0]), 0xFFFF8000u) << "the refresh stores what the read answered";
}

// Texture settings of the vector keys: a texture gives its scale and offset only when its element
// format says it has them, and the border colour is the material's own when it gives it, decoded
// from sRGB for a gamma texture.
TEST(Material, TextureSettingsOfScaleOffsetAndBorderColour) {
  auto key = [](const char* k) { return Hash_NarrowAppend(Hash_NarrowAppend(H("Base"), "_"), k); };
  // Each case sets up one texture and the settings it should produce. A scale of zero is included
  // to show that the format flag decides, not the value: without the flag the scale is 1 and the
  // offset 0.
  struct Case {
    const char* what;
    bool scaleBias;
    float scale[4], bias[4];
    bool gamma;
    bool materialGivesBorder;
    float wantScale[4], wantOffset[4];
  } cases[] = {
      {"no scale and bias", false, {0, 0, 0, 0}, {0, 0, 0, 0}, false, false, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {"a scale and bias", true, {2, 0, 0.5f, 1}, {0.25f, 0, 0, 0}, false, false, {2, 0, 0.5f, 1}, {0.25f, 0, 0, 0}},
      {"a scale of zero is a scale", true, {0, 0, 0, 0}, {0, 0, 0, 1}, true, false, {0, 0, 0, 0}, {0, 0, 0, 1}},
      {"the material's own border colour", false, {0, 0, 0, 0}, {0, 0, 0, 0}, true, true, {1, 1, 1, 1}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EFFECT_BUILDER bld;
    bld.params = {{"S"}, {"O"}, {"B"}};
    bld.params[0].bindingHash = key("SCALE");
    bld.params[1].bindingHash = key("OFFSET");
    bld.params[2].bindingHash = key("BORDERCOLOR");
    const uint16_t keys = (1u << TEXKEY_SCALE) | (1u << TEXKEY_OFFSET) | (1u << TEXKEY_BORDERCOLOR);
    // The border state is given by the slot in the last case alone. In the others the colour has
    // to come from the texture.
    bld.slots = {{"Base", keys, true, c.materialGivesBorder ? 1u << TEXSAMP_BORDERCOLOR : 0u}};
    bld.techniques = {{"T", {{"P"}}}};
    BOUND b(bld);
    const MATERIAL_PARAM_HANDLE slot = Material_FindTextureSlot(b.m, H("Base"));
    // The material's own colour is set before the texture is bound, so the binding finds it in
    // place and must not replace it with the texture's.
    if (c.materialGivesBorder) {
      ASSERT_EQ(Material_SetSamplerState(slot, TEXSAMP_BORDERCOLOR, 0xFF0000FFu), 1);
    }
    TEXTURE_RECORD t{};
    t.nameHash = H("tex");
    t.bindingFirst = t.bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t.bindingFirst);
    if (c.scaleBias) t.element.flags |= ELEMENT_FLAG_SCALE_BIAS;
    std::memcpy(t.element.scale, c.scale, 16);
    std::memcpy(t.element.bias, c.bias, 16);
    if (c.gamma) {
      t.flags |= TEXFLAG_GAMMA;
      t.sampler[TEXSAMP_SRGBTEXTURE] = 1;
    }
    t.sampler[TEXSAMP_BORDERCOLOR] = 0x80C04020u;
    ASSERT_EQ(Material_BindTexture(b.m, &t, H("Base")), 1);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(b.F(b.block.paramData[0], i), c.wantScale[i]) << "scale " << i;
      EXPECT_EQ(b.F(b.block.paramData[1], i), c.wantOffset[i]) << "offset " << i;
    }
    float border[4];
    // The expected word follows who gives the state, and the decoding follows the texture: a gamma
    // texture turns even the material's own colour from sRGB into linear values.
    const uint32_t word = c.materialGivesBorder ? 0xFF0000FFu : 0x80C04020u;
    if (c.gamma) {
      Color_UnpackSrgb(border, word);
    } else {
      Color_Unpack(border, word);
    }
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(b.F(b.block.paramData[2], i), border[i]) << "border " << i;
    // The texture lives for one round of the loop and is destroyed before the material, so the
    // slot lets go of it first.
    Material_BindTexture(b.m, nullptr, H("Base"));
  }
}

// Setting a slot's border colour writes the parameter named after the slot and the key, with
// no texture bound to refresh the settings from.
TEST(Material, ABorderColourStateReachesTheParameterNamedAfterItsSlot) {
  EFFECT_BUILDER bld;
  bld.params = {{"BaseBorder"}};
  // Here the parameter's own name is the joined hash, with no separate binding hash set, so the
  // lookup by name has to find it.
  bld.params[0].nameHash = Hash_NarrowAppend(Hash_NarrowAppend(H("Base"), "_"), "BORDERCOLOR");
  bld.slots = {{"Base", 1u << TEXKEY_BORDERCOLOR, true, 1u << TEXSAMP_BORDERCOLOR}};
  bld.techniques = {{"T", {{"P"}}}};
  BOUND b(bld);
  const uint32_t before = Material_GetChanges(b.m);
  // The word is spread into four floats as in a colour write: red 0xFF is 1, green 0x40 is 64/255,
  // blue 0x20 is 32/255 and alpha 0x80 is 128/255. The change counter must rise too.
  ASSERT_EQ(Material_SetSamplerState(Material_FindTextureSlot(b.m, H("Base")), TEXSAMP_BORDERCOLOR, 0x80FF4020u), 1);
  EXPECT_FLOAT_EQ(b.F(b.block.paramData[0], 0), 1.0f);
  EXPECT_FLOAT_EQ(b.F(b.block.paramData[0], 1), 64 / 255.0f);
  EXPECT_FLOAT_EQ(b.F(b.block.paramData[0], 2), 32 / 255.0f);
  EXPECT_FLOAT_EQ(b.F(b.block.paramData[0], 3), 128 / 255.0f);
  EXPECT_GT(Material_GetChanges(b.m), before);
}

// Copying technique switches shares the pass bindings by the same keep rules as the parameters.
TEST(Material, CopyingPassBindingsHonoursTheKeepFlags) {
  struct Case {
    int32_t keepOnDestination, keepOnSource;
    uint32_t source, destination;  // the copy's SRCBLEND and DESTBLEND afterwards
  } cases[] = {{0, 0, 5, 6}, {1, 0, 2, 6}, {0, 1, 5, 1}, {1, 1, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "keep on destination " << c.keepOnDestination << ", on source " << c.keepOnSource);
    BOUND from(OnePassBuilder()), to(OnePassBuilder());
    ASSERT_EQ(Material_SetBlendMode(from.m, BLEND_ALPHA), 1);  // SRCBLEND 5, DESTBLEND 6
    MATERIAL_PARAM_HANDLE fromPass = Material_FindPass(from.m, H("Main"), H("P0"));
    MATERIAL_PARAM_HANDLE toPass = Material_FindPass(to.m, H("Main"), H("P0"));
    // Both keep marks are set in every case, one on the destination's record and one on the
    // source's. The row {0, 0} therefore shows that a mark has no effect unless the copy is told
    // to honour it.
    static_cast<EFFECT_PARAM*>(Pass_FindBindingByState(toPass, MATSTATE_SRCBLEND).record)->flags |= PARAMFLAG_KEEP;
    static_cast<EFFECT_PARAM*>(Pass_FindBindingByState(fromPass, MATSTATE_DESTBLEND).record)->flags |= PARAMFLAG_KEEP;
    Material_CopyValues(to.m, from.m, 0, 0, 1, c.keepOnDestination, c.keepOnSource);
    int32_t found = 0;
    EXPECT_EQ(Pass_GetState(toPass, MATSTATE_SRCBLEND, &found), c.source);
    EXPECT_EQ(Pass_GetState(toPass, MATSTATE_DESTBLEND, &found), c.destination);
  }
}

TEST(Material, TypeNamesAndShapeClassesOfDescribedValues) {
  // Type, rows, scale and columns go in; the type name's hash and the shape class come out. The
  // scale takes part in the first result alone.
  struct Case {
    uint32_t type, rows;
    float scale;
    uint32_t columns, typeHash, shape;
  } cases[] = {
      {PARAMTYPE_FLOAT, 1, 1.0f, 1, TYPEHASH_FLOAT, 0},     {PARAMTYPE_FLOAT, 1, 1.0f, 4, TYPEHASH_VECTOR4, 1},
      {PARAMTYPE_FLOAT, 4, 1.0f, 1, TYPEHASH_VECTOR4, 1},   {PARAMTYPE_FLOAT, 4, 1.0f, 4, TYPEHASH_MATRIX, 0},
      {PARAMTYPE_INT, 1, 1.0f, 1, TYPEHASH_INT, 0},         {PARAMTYPE_UINT, 1, 1.0f, 1, TYPEHASH_UINT, 0},
      {PARAMTYPE_BOOL, 1, 1.0f, 1, TYPEHASH_BOOL, 0},       {PARAMTYPE_COLOR, 1, 1.0f, 1, TYPEHASH_COLOR, 0},
      {PARAMTYPE_ENUM, 1, 1.0f, 1, TYPEHASH_ENUM, 0},       {PARAMTYPE_UINT2, 1, 1.0f, 1, TYPEHASH_UINT2, 0},
      {PARAMTYPE_INT, 1, 2.0f, 1, TYPEHASH_FLOAT, 0},       {PARAMTYPE_COLOR, 1, 255.0f, 4, TYPEHASH_VECTOR4, 2},
      {PARAMTYPE_INT, 1, 1.0f, 3, TYPEHASH_VECTOR4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.rows << "x" << c.columns << " scale " << c.scale);
    EXPECT_EQ(Param_TypeNameHash(c.type, c.rows, c.scale, c.columns), c.typeHash);
    EXPECT_EQ(Param_ShapeClass(c.type, c.rows, c.columns), c.shape);
  }
}

// A stored record moved elsewhere still reaches the same effect, data and property table.
TEST(Material, ARebasedStoredRecordKeepsItsTargets) {
  EFFECT_BLOCK block = OnePassBuilder().Build();
  MATERIAL* m = reinterpret_cast<MATERIAL*>(block.bytes.data());
  const uint32_t props = 64;
  // Gives the record a property reference, whose field is at byte 36. Its target is used just as
  // an address; nothing is read there as a table.
  EFFECT_BUILDER::Ref(block.bytes.data(), 36, props);
  std::vector<uint8_t> moved(block.bytes.size() + 4096);
  MATERIAL* copy = reinterpret_cast<MATERIAL*>(moved.data() + 4096);
  std::memcpy(copy, m, sizeof(MATERIAL));
  // Self-relative references measure from their own field, so copying the bytes makes them point
  // elsewhere. Moving a record up by D bytes means lowering each stored distance by D to reach the
  // same target again.
  Material_Rebase(copy, m, copy);
  uint32_t v;
  std::memcpy(&v, &copy->effect, 4);
  EXPECT_EQ(SelfRel_Resolve(&copy->effect, v), block.bytes.data() + 40);
  std::memcpy(&v, &copy->data, 4);
  EXPECT_EQ(SelfRel_Resolve(&copy->data, v), block.bytes.data() + block.dataOffset);
  std::memcpy(&v, &copy->properties, 4);
  EXPECT_EQ(SelfRel_Resolve(&copy->properties, v), block.bytes.data() + props);
  // A zero reference means none. Adjusting it like the others would turn it into a distance to
  // some arbitrary place.
  copy->properties = nullptr;
  Material_Rebase(copy, m, copy);
  EXPECT_EQ(copy->properties, nullptr) << "an absent reference stays absent";
}

// A packed colour stored as one 32-bit value (the shape its type name stands for) takes and
// gives the whole A8R8G8B8 word, and no write reaches past it.
TEST(Material, APackedColourOfOneWordIsItsFourBytes) {
  EFFECT_BUILDER bld;
  // The parameter is one column of four bytes, unlike Tint elsewhere, which has four columns of
  // one byte. The float4 After is filled with 7 so that a write of four components into Word would
  // show up in it.
  bld.params = {{"Word", PARAMTYPE_COLOR, 1, 1, 4, 1, 1.0f}, {"After", PARAMTYPE_FLOAT, 1, 4}};
  bld.techniques = {{"T", {{"P"}}}};
  BOUND b(bld);
  const MATERIAL_PARAM_HANDLE word = Material_FindParam(b.m, H("Word"));
  const float after[4] = {7, 7, 7, 7};
  ASSERT_EQ(Material_SetVector(b.m, H("After"), after), 1);
  EXPECT_EQ(Material_SetColor(b.m, H("Word"), 0x80FF4020u), 1);
  EXPECT_EQ(b.U(b.block.paramData[0]), 0x80FF4020u) << "the word is kept";
  EXPECT_EQ(MaterialParam_Get(word), 0x80FF4020u);
  float got[4] = {};
  EXPECT_EQ(MaterialParam_GetFloats(word, got, 4), 1);
  EXPECT_FLOAT_EQ(got[0], 1.0f);
  EXPECT_FLOAT_EQ(got[1], 64 / 255.0f);
  EXPECT_FLOAT_EQ(got[3], 128 / 255.0f);
  const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
  EXPECT_EQ(MaterialParam_Set(word, colour, 4), 1);
  EXPECT_EQ(b.U(b.block.paramData[0]), 0xFFFF8000u);
  // The arguments are red, green, blue, alpha: blue gives 0xFF and alpha 0.5 gives 0x80, so the
  // word is 0x800000FF.
  EXPECT_EQ(MaterialParam_SetVec4(word, 0.0f, 0.0f, 1.0f, 0.5f), 1);
  EXPECT_EQ(b.U(b.block.paramData[0]), 0x800000FFu);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b.F(b.block.paramData[1], i), 7.0f) << "the next value is untouched";
}

// Binding a pass: an older stored form keeps its draw kind in the checksum word, and a checksum
// given with a fixed program is the program's CRC-32 once bound.
TEST(Material, BindingAPassMovesAnOldDrawKindAndRecomputesTheChecksum) {
  // Each case sets the stored draw kind and checksum, then names what binding must leave in the
  // two fields.
  struct Case {
    const char* what;
    uint16_t drawKind;
    uint32_t checksum;
    bool program;
    uint16_t wantKind;
    bool wantCrc;  // else the word is 0 afterwards, or kept when wantKept
    bool wantKept;
  } cases[] = {
      {"older form", 0, 4, true, 4, false, false},
      {"older form of kind 12", 0, 12, false, 12, false, false},
      {"a checksum with a program", 8, 0x12345678u, true, 8, true, false},
      {"kind 0 and a checksum above 12", 0, 13, true, 0, true, false},
      {"no checksum to recompute", 8, 0, true, 8, false, false},
      {"a checksum without a program", 8, 0x55u, false, 8, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EFFECT_BUILDER bld = OnePassBuilder();
    if (c.program) bld.techniques[0].passes[0].fixedStates = {{MATSTATE_FILLMODE, 3}};
    EFFECT_BLOCK block = bld.Build();
    // The two fields are changed in the built bytes before binding, as a stored block would bring
    // them.
    PASS* stored = reinterpret_cast<PASS*>(block.bytes.data() + block.passOffsets[0]);
    stored->drawKind = c.drawKind;
    stored->checksum = c.checksum;
    MATERIAL* m = reinterpret_cast<MATERIAL*>(block.bytes.data());
    const MATERIAL_SYSTEM* sys = MaterialSys_Get();
    const uint32_t bytes = sys->effectBytes;
    ASSERT_EQ(Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), nullptr), 1);
    EFFECT* e = m->effect;
    EXPECT_EQ(sys->effectBytes, bytes + Effect_GetBlockSize(e)) << "the system keeps the total of bound sizes";
    const PASS* p = &e->techniques[0].passes[0];
    EXPECT_EQ(p->drawKind, c.wantKind);
    if (c.wantCrc) {
      // The expected checksum is computed over the program as it is after binding, so a wrong
      // stored value such as 0x12345678 is replaced, not reported.
      EXPECT_EQ(p->checksum, Crc32_OfBytes(p->program, p->programLength));
    } else {
      EXPECT_EQ(p->checksum, c.wantKept ? c.checksum : 0u);
    }
    Material_Unbind(m);
    Effect_Unbind(e);
    EXPECT_EQ(sys->effectBytes, bytes);
  }
}

// Copying a slot's states takes only the states both slots give, none when either skip flag is
// set, and always the source's texture.
TEST(Material, CopyingSlotStatesTakesTheStatesBothSlotsGive) {
  // The two flags and the addresses the destination should have afterwards. It starts with 1 on
  // both axes and the source has 3 for U, so 3 appears just when neither flag is set.
  struct Case {
    int32_t skipDestination, skipSource;
    uint32_t addressU, addressV;  // the destination's afterwards
  } cases[] = {{0, 0, 3, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skip " << c.skipDestination << c.skipSource);
    EFFECT_BUILDER bld;
    bld.slots = {{"To", 0, true, (1u << TEXSAMP_ADDRESSU) | (1u << TEXSAMP_ADDRESSV)},
                 {"From", 0, true, (1u << TEXSAMP_ADDRESSU) | (1u << TEXSAMP_MAGFILTER)}};
    bld.techniques = {{"T", {{"P"}}}};
    BOUND b(bld);
    const MATERIAL_PARAM_HANDLE to = Material_FindTextureSlot(b.m, H("To")), from = Material_FindTextureSlot(b.m, H("From"));
    ASSERT_EQ(MaterialSlot_SetAddress(to, 0, 1), 1);
    ASSERT_EQ(MaterialSlot_SetAddress(to, 1, 1), 1);
    ASSERT_EQ(MaterialSlot_SetAddress(from, 0, 3), 1);
    TEXTURE_RECORD t{};
    t.nameHash = H("tex");
    t.bindingFirst = t.bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t.bindingFirst);
    // The texture has a V address of its own. The source slot doesn't give that state, so the 4
    // must not reach the destination, which keeps its 1.
    t.sampler[TEXSAMP_ADDRESSV] = 4;
    ASSERT_EQ(MaterialSlot_BindTexture(from, &t), 1);
    ASSERT_EQ(Material_CopySlotStates(to, from, c.skipDestination, c.skipSource), 1);
    EXPECT_EQ(MaterialSlot_GetAddress(to, 0), c.addressU);
    EXPECT_EQ(MaterialSlot_GetAddress(to, 1), c.addressV) << "a state only the destination gives stays";
    EXPECT_EQ(MaterialSlot_GetTexture(to), &t);
    // Both slots hold the texture after the copy, so both are unbound before it is destroyed.
    Material_BindTexture(b.m, nullptr, H("To"));
    Material_BindTexture(b.m, nullptr, H("From"));
  }
}

// Sharing a parameter copies its link: a linked source takes the destination into its list, and
// values cross over for the smaller of the two element counts.
TEST(Material, SharingAParameterJoinsItsListAndCopiesTheCommonElements) {
  EFFECT_BUILDER small, large;
  // The same parameter has two elements in one effect and three in the other, so the shared part
  // is min(2, 3) = 2 elements.
  small.params = {{"W", PARAMTYPE_FLOAT, 1, 4, 4, 2}};
  large.params = {{"W", PARAMTYPE_FLOAT, 1, 4, 4, 3}};
  small.params[0].link = large.params[0].link = true;
  small.techniques = large.techniques = {{"T", {{"P"}}}};
  BOUND from(small), to(large);
  PARAM_LINK list;
  ParamList_Init(&list);
  ASSERT_EQ(Material_LinkParam(from.m, &list, H("W")), 1);
  const float values[3][4] = {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}};
  // Element 2 of the destination is written beforehand, at an index the source doesn't have, to
  // show that sharing leaves it alone.
  ASSERT_EQ(Material_SetVectorArray(to.m, &values[2][0], H("W"), 2, 1), 1);
  ASSERT_EQ(Material_SetVectorArray(from.m, &values[0][0], H("W"), 0, 2), 1);
  // The destination comes first. Elements 0 and 1 are copied over, and the destination's link
  // joins the list the source is in.
  ASSERT_EQ(MaterialParam_Share(Material_FindParam(to.m, H("W")), Material_FindParam(from.m, H("W"))), 1);
  float got[3][4] = {};
  ASSERT_EQ(MaterialParam_GetRaw(Material_FindParam(to.m, H("W")), 0, 3, got, Param_Template(PARAMTPL_VECTOR4)), 1);
  EXPECT_EQ(got[1][0], 2.0f);
  EXPECT_EQ(got[2][0], 3.0f) << "the element the source lacks stays";
  const float nine[4] = {9, 9, 9, 9};
  EXPECT_EQ(ParamList_SetFloats(&list, nine, 4), 1);
  MaterialParam_GetFloats(Material_FindParam(to.m, H("W")), &got[0][0], 4);
  EXPECT_EQ(got[0][0], 9.0f) << "the destination joined the source's list";
  ParamLink_DetachAll(&list);
}

namespace {
struct SOURCE_NAMES {
  uint32_t type, name, argument;
  const void* found;
  int calls;
};
// Counts the questions about parameter sources. Lookups for the shader cache and for textures go
// through the same function and are turned away before the count, so calls tells how many named
// links were asked about.
void* ResolveSource(void* user, uint32_t type, uint32_t name, uint32_t argument) {
  SOURCE_NAMES* s = static_cast<SOURCE_NAMES*>(user);
  if (type == SHADER_CACHE_KEY || type == 0x601CC54Au) return nullptr;
  ++s->calls;
  return type == s->type && name == s->name && argument == s->argument ? const_cast<void*>(s->found) : nullptr;
}
}  // namespace

// A parameter whose link names a source is resolved by its type name, the source's name and the
// argument; a resolver that finds nothing leaves it without source, and a source set directly
// forgets the name.
TEST(Material, ResolvingNamedSourcesAsksByTheParametersTypeName) {
  BOUND b(OnePassBuilder());
  const MATERIAL_PARAM_HANDLE diffuse = Material_FindParam(b.m, H("Diffuse"));
  const EFFECT_PARAM* p = static_cast<const EFFECT_PARAM*>(diffuse.record);
  // The link record lies in the material's data block. Its name and argument are filled in here,
  // as a stored material would bring them.
  PARAM_LINK* link = reinterpret_cast<PARAM_LINK*>(b.m->data + p->linkOffset);
  link->sourceName = H("wind");
  link->sourceArgument = 3;
  const float wind[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  // The first round expects another name, so the question about "wind" is asked and counted but
  // finds nothing.
  SOURCE_NAMES names{p->typeHash, H("other"), 3, wind, 0};
  Material_Resolve(b.m, ResolveSource, &names);
  EXPECT_EQ(names.calls, 1);
  EXPECT_EQ(MaterialParam_GetSource(diffuse), nullptr) << "nothing found: no source";
  EXPECT_FALSE(b.m->flags & MATFLAG_SOURCES);
  EXPECT_EQ(link->sourceName, H("wind")) << "the name is kept for a later resolve";
  names.name = H("wind");
  Material_Resolve(b.m, ResolveSource, &names);
  EXPECT_EQ(MaterialParam_GetSource(diffuse), wind);
  EXPECT_TRUE(b.m->flags & MATFLAG_SOURCES);
  // Setting a source directly, even to none, replaces the named one. The name and argument are
  // cleared, so the next resolve has nothing to ask for.
  ASSERT_EQ(MaterialParam_SetSource(diffuse, nullptr), 1);
  EXPECT_EQ(link->sourceName, 0u);
  EXPECT_EQ(link->sourceArgument, 0u);
  names.calls = 0;
  Material_Resolve(b.m, ResolveSource, &names);
  EXPECT_EQ(names.calls, 0) << "a link without a name asks for nothing";
}

// Leaving a texture stamps it with the newer of its own last use and the effect's frame tag,
// compared across the wrap of the frame counter.
TEST(Material, ATextureLeftBehindKeepsTheNewerLastUse) {
  struct Case {
    uint32_t lastUse, effectTag, want;
  } cases[] = {{0, 5, 5}, {10, 5, 10}, {5, 10, 10}, {0xFFFFFFF0u, 3, 3}, {3, 0xFFFFFFF0u, 3}, {7, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lastUse << " and " << c.effectTag);
    EFFECT_BUILDER bld;
    bld.slots = {{"Base", 0, true, 0}};
    bld.techniques = {{"T", {{"P"}}}};
    BOUND b(bld);
    TEXTURE_RECORD t{};
    t.nameHash = H("tex");
    t.bindingFirst = t.bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t.bindingFirst);
    ASSERT_EQ(Material_BindTexture(b.m, &t, H("Base")), 1);
    t.lastUse = c.lastUse;
    b.m->effect->frameTag = c.effectTag;
    ASSERT_EQ(Material_BindTexture(b.m, nullptr, H("Base")), 1);
    EXPECT_EQ(t.lastUse, c.want);
    b.m->effect->frameTag = 0;
  }
}

// Register programs of stored content hold their values inline, and a register-usage map ends
// inside its block: an address where none can be meant, or a map that runs off the block, is
// refused before anything is bound.
TEST(Material, StoredRegisterProgramsAndUsageMapsAreChecked) {
  // Follows a stored reference by offsets within the block: field + value - 1, the reverse of how
  // the builder writes it.
  auto target = [](const EFFECT_BLOCK& b, uint32_t field) {
    uint32_t v;
    std::memcpy(&v, &b.bytes[field], 4);
    return field + v - 1;
  };
  struct Case {
    const char* what;
    void (*spoil)(EFFECT_BLOCK& b, uint32_t (*target)(const EFFECT_BLOCK&, uint32_t));
    const char* message;
  } cases[] = {
      {"a by-pointer chunk in the fixed program",
       [](EFFECT_BLOCK& b, uint32_t (*at)(const EFFECT_BLOCK&, uint32_t)) {
         // The pass record holds the reference to its fixed program at byte 44, so following it
         // leads to the program's first chunk header.
         b.bytes[at(b, b.passOffsets[0] + 44)] |= CHUNK_BY_POINTER;
       },
       "pass register program holds an address"},
      {"a by-pointer chunk in the dynamic data",
       [](EFFECT_BLOCK& b, uint32_t (*)(const EFFECT_BLOCK&, uint32_t)) {
         // The chunk's header word sits four bytes before its second state's value, and the flag
         // is set there.
         b.bytes[b.dataOffset + b.stateData[1] - 4] |= CHUNK_BY_POINTER;
       },
       "pass dynamic data holds an address"},
      {"a usage map that runs off the block",
       [](EFFECT_BLOCK& b, uint32_t (*)(const EFFECT_BLOCK&, uint32_t)) {
         const uint32_t at = static_cast<uint32_t>(b.bytes.size());
         // The count in the upper half of the word promises five mask words, but the block ends
         // right after this one.
         EFFECT_BUILDER::Push(&b.bytes, STATE_RENDER | (5u << 16));  // five mask words follow: none do
         EFFECT_BUILDER::Ref(b.bytes.data(), b.passOffsets[0] + 52, at);
       },
       "pass register-usage map lies outside the block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EFFECT_BUILDER bld = OnePassBuilder();
    bld.techniques[0].passes[0].fixedStates = {{MATSTATE_FILLMODE, 3}};
    EFFECT_BLOCK block = bld.Build();
    // The plus sign turns the lambda, which captures nothing, into the plain function pointer that
    // spoil takes.
    c.spoil(block, +target);
    const std::vector<uint8_t> before = block.bytes;
    const char* why = nullptr;
    EXPECT_EQ(Material_BindChecked(reinterpret_cast<MATERIAL*>(block.bytes.data()), block.bytes.data(),
                                   static_cast<uint32_t>(block.bytes.size()), &why),
              0);
    ASSERT_NE(why, nullptr);
    EXPECT_STREQ(why, c.message);
    EXPECT_EQ(block.bytes, before) << "a refused block is left as it was";
  }
  // A usage map that ends inside its block binds.
  EFFECT_BLOCK block = OnePassBuilder().Build();
  const uint32_t at = static_cast<uint32_t>(block.bytes.size());
  // A map that is complete: a header announcing one mask word, the mask itself and a closing 0.
  EFFECT_BUILDER::Push(&block.bytes, STATE_RENDER | (1u << 16));
  EFFECT_BUILDER::Push(&block.bytes, 0xFFu);
  EFFECT_BUILDER::Push(&block.bytes, 0);
  EFFECT_BUILDER::Ref(block.bytes.data(), block.passOffsets[0] + 52, at);
  // The pointer is taken after the pushes, because growing the vector can move its bytes.
  MATERIAL* m = reinterpret_cast<MATERIAL*>(block.bytes.data());
  const char* why = nullptr;
  ASSERT_EQ(Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &why), 1) << why;
  EFFECT* e = m->effect;
  Material_Unbind(m);
  Effect_Unbind(e);
}

// A chain that circles without coming back to the record it starts from would keep every walk
// over it going: such a block is refused.
TEST(Material, ChainsThatLoopElsewhereAreRefused) {
  auto at = [](const EFFECT_BLOCK& b, uint32_t field) {
    uint32_t v;
    std::memcpy(&v, &b.bytes[field], 4);
    return field + v - 1;
  };
  // Parameters and texture slots are chained in the same way, so one body covers both with a
  // different record size, link offset and array reference.
  for (bool slots : {false, true}) {
    SCOPED_TRACE(slots ? "texture slots" : "parameters");
    EFFECT_BUILDER bld = OnePassBuilder();
    bld.slots = {{"A"}, {"B"}, {"C"}};
    bld.slots[0].chainTo = 1;
    EFFECT_BLOCK block = bld.Build();
    const uint32_t stride = slots ? sizeof(TEXTURE_SLOT) : sizeof(EFFECT_PARAM);
    const uint32_t next = slots ? offsetof(TEXTURE_SLOT, next) : offsetof(EFFECT_PARAM, next);
    const uint32_t array = at(block, 40 + (slots ? 28 : 24));
    // 0 -> 1 -> 2 -> 1: never back at 0.
    EFFECT_BUILDER::Ref(block.bytes.data(), array + 0 * stride + next, array + 1 * stride);
    EFFECT_BUILDER::Ref(block.bytes.data(), array + 1 * stride + next, array + 2 * stride);
    EFFECT_BUILDER::Ref(block.bytes.data(), array + 2 * stride + next, array + 1 * stride);
    const char* why = nullptr;
    EXPECT_EQ(Material_BindChecked(reinterpret_cast<MATERIAL*>(block.bytes.data()), block.bytes.data(),
                                   static_cast<uint32_t>(block.bytes.size()), &why),
              0);
    ASSERT_NE(why, nullptr);
    EXPECT_STREQ(why, slots ? "texture-slot chain loops without coming back to its start"
                            : "parameter chain loops without coming back to its start");
  }
  // A chain that closes on its first record binds, and a write walks it once round.
  EFFECT_BUILDER bld = OnePassBuilder();
  EFFECT_BLOCK block = bld.Build();
  const uint32_t params = at(block, 40 + 24);
  // Points Mirror, record 4, back at Diffuse, record 0, which already leads to 4: the ring 0, 4,
  // 0. A write that starts at Mirror reaches Diffuse and stops when it is back at Mirror.
  EFFECT_BUILDER::Ref(block.bytes.data(), params + 4 * sizeof(EFFECT_PARAM) + offsetof(EFFECT_PARAM, next), params);
  MATERIAL* m = reinterpret_cast<MATERIAL*>(block.bytes.data());
  const char* why = nullptr;
  ASSERT_EQ(Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &why), 1) << why;
  const float four[4] = {1, 2, 3, 4};
  EXPECT_EQ(Material_SetVector(m, H("Mirror"), four), 1);
  float got[4] = {};
  MaterialParam_GetFloats(Material_FindParam(m, H("Diffuse")), got, 4);
  EXPECT_EQ(got[3], 4.0f) << "the write went round to the chain's other record";
  EFFECT* e = m->effect;
  Material_Unbind(m);
  Effect_Unbind(e);
}

// A scene bound without the material hook keeps its materials in stored form, where the effect
// word is a self-relative reference: every lookup finds nothing and changes nothing until the
// material is bound, and then finds what the effect holds.
TEST(Material, AMaterialStillInStoredFormHasNoEffectToLookIn) {
  EFFECT_BLOCK block = OnePassBuilder().Build();
  const std::vector<uint8_t> stored = block.bytes;
  MATERIAL* m = reinterpret_cast<MATERIAL*>(block.bytes.data());
  ASSERT_TRUE(m->flags & MATFLAG_STORED);
  // In stored form the effect word is a nonzero distance, so a test for null would take it for a
  // pointer. The lookups have to go by the stored flag.
  ASSERT_NE(m->effect, nullptr) << "the stored form names its effect by a reference";
  const struct {
    const char* what;
    bool (*found)(MATERIAL*);
  } lookups[] = {
      {"a parameter by hash", [](MATERIAL* x) { return Material_HasParam(x, H("Offset")) != 0; }},
      {"a parameter by index", [](MATERIAL* x) { return Material_FindParamByIndex(x, 0).record != nullptr; }},
      {"a parameter entry", [](MATERIAL* x) { return Material_FindParamEntry(x, nullptr, H("Tint")) != 0; }},
      {"a technique by hash", [](MATERIAL* x) { return Material_HasTechnique(x, H("Main")) != 0; }},
      {"a technique by index", [](MATERIAL* x) { return Material_FindTechniqueByIndex(x, 0).record != nullptr; }},
      {"the current technique", [](MATERIAL* x) { return Material_GetCurrentTechnique(x).record != nullptr; }},
      {"a pass", [](MATERIAL* x) { return Material_FindPass(x, H("Main"), H("P0")).record != nullptr; }},
  };
  for (const auto& l : lookups) EXPECT_FALSE(l.found(m)) << l.what << " in a material not yet bound";
  // These calls return nothing to check, so the comparison of the whole block with its stored
  // bytes shows that they wrote nothing.
  Material_SelectTechnique(m, H("Main"));
  Material_SelectTechniqueIndex(m, 0);
  Material_RefreshSwitches(m);
  EXPECT_EQ(block.bytes, stored) << "a material not yet bound is left as stored";

  ASSERT_EQ(Material_BindChecked(m, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), nullptr), 1);
  // The same lookups must now succeed, which proves that the names and indexes exist and that the
  // earlier misses came from the stored form.
  for (const auto& l : lookups) EXPECT_TRUE(l.found(m)) << l.what << " once bound";
  EFFECT* e = m->effect;
  Material_Unbind(m);
  Effect_Unbind(e);
}
