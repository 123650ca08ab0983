// Legacy materials: binding both reference forms, unbinding, copies, filters and the module.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/hash.h"
#include "gfx/legacymaterial.h"
#include "gfx/texture.h"

namespace {

// Two records and their names in one block, in stored form.
struct BLOCK {
  LEGACY_MATERIAL m[2]{};
  char16_t names[2][8] = {u"skin", u"cloth"};
  TEXTURE_RECORD textures[2]{};

  // Stores a self-relative reference: the distance from the field to its target plus one, which
  // leaves 0 free to mean no target. A target 0x40 bytes after the field is stored as 0x41; one
  // before the field wraps modulo 2^32.
  static void Ref(void* field, const void* target) {
    uint32_t v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target)) -
                 static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + 1;
    std::memcpy(field, &v, 4);
  }
  static void Hash(void* field, uint32_t hash) { std::memcpy(field, &hash, 4); }
  explicit BLOCK(bool byName) {
    textures[0].nameHash = Hash_Narrow("t0");
    textures[1].nameHash = Hash_Narrow("t1");
    for (int i = 0; i < 2; ++i) {
      Ref(&m[i].name, names[i]);
      m[i].listId = 0x1234u;
      // The magnification field starts at 1 and the other filter fields at 0, so the trilinear
      // value expected later can only come from binding. The bits 0x55 lie outside the filter mask
      // and must survive it.
      for (LEGACY_STAGE& s : m[i].stage) s.sampler = 0x00000055u | (1u << LEGACYSAMP_MAG_SHIFT);
    }
    if (byName) {
      for (LEGACY_MATERIAL& r : m) r.flags = LEGACYFLAG_BY_NAME;
      // In this form the next and texture words hold name hashes, while the name reference set
      // above stays self-relative in both forms. The hash of "missing" matches neither texture
      // record.
      Hash(&m[0].next, Hash_Wide(u"cloth"));
      Hash(&m[0].stage[0].texture, textures[1].nameHash);
      Hash(&m[0].stage[1].texture, Hash_Narrow("missing"));
    } else {
      Ref(&m[0].next, &m[1]);
      Ref(&m[0].stage[0].texture, &textures[1]);
    }
    // Record 0 keeps 0 here and record 1 has a top byte of 0xFF, which covers both sides of the
    // rule: binding turns 0 into 0xFFFFFFFF and leaves 0xFF000012 alone.
    m[1].word36 = 0xFF000012u;
  }
  void BindAll() {
    for (LEGACY_MATERIAL& r : m) LegacyMaterial_Bind(&r, 2, m, 2, textures);
  }
};

}  // namespace

TEST(LegacyMaterial, BindsBothFormsAndUnbindsBackToTheStoredBytes) {
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "self-relative");
    BLOCK b(byName);
    BLOCK stored(byName);
    std::memcpy(stored.m, b.m, sizeof(b.m));  // the same bytes before binding
    b.BindAll();
    EXPECT_EQ(b.m[0].name, b.names[0]);
    EXPECT_EQ(b.m[0].next, &b.m[1]);
    EXPECT_EQ(b.m[1].next, nullptr) << "a 0 next stays without a next material";
    EXPECT_EQ(b.m[0].stage[0].texture, &b.textures[1]);
    EXPECT_EQ(b.m[0].stage[1].texture, nullptr) << "an unmatched texture name binds to none";
    EXPECT_EQ(b.m[0].word36, 0xFFFFFFFFu);
    EXPECT_EQ(b.m[1].word36, 0xFF000012u) << "a top byte of 0xFF keeps the word";
    EXPECT_EQ(b.m[0].listId, 0x1234u);
    for (const LEGACY_STAGE& s : b.m[0].stage) {
      EXPECT_EQ(s.sampler & LEGACYSAMP_FILTER_MASK, (2u << 23) | (2u << 26) | (2u << 29)) << "trilinear";
      EXPECT_EQ(s.sampler & ~LEGACYSAMP_FILTER_MASK, 0x55u) << "other bits stay";
    }
    for (LEGACY_MATERIAL& r : b.m) LegacyMaterial_Unbind(&r);
    // Four bytes are compared because that is the width Ref and Hash write.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(std::memcmp(&b.m[i].name, &stored.m[i].name, 4), 0);
      EXPECT_EQ(std::memcmp(&b.m[i].next, &stored.m[i].next, 4), 0) << "binding twice resolves the same";
      EXPECT_EQ(std::memcmp(&b.m[i].stage[0].texture, &stored.m[i].stage[0].texture, 4), 0);
    }
    b.BindAll();
    EXPECT_EQ(b.m[0].next, &b.m[1]);
  }
}

TEST(LegacyMaterial, FindsByNameInEitherFormWithoutChangingTheRecords) {
  BLOCK b(false);
  // The whole record is saved, so the comparison after the lookup would show a reference resolved
  // in place.
  const LEGACY_MATERIAL before = b.m[1];
  EXPECT_EQ(LegacyMaterial_FindByName(Hash_Wide(u"cloth"), 2, b.m), &b.m[1]);
  EXPECT_EQ(std::memcmp(&b.m[1], &before, sizeof(before)), 0);
  b.BindAll();
  EXPECT_EQ(LegacyMaterial_FindByName(Hash_Wide(u"skin"), 2, b.m), &b.m[0]);
  EXPECT_EQ(LegacyMaterial_FindByName(Hash_Wide(u"none"), 2, b.m), nullptr);
}

TEST(LegacyMaterial, CopiesKeepChainsInsideTheCopiedArray) {
  BLOCK b(false);
  b.BindAll();
  LEGACY_MATERIAL copy[2];
  // The last two arguments are the record's position in the copied array and that array's length.
  // Record 0 leads to position 1, which is inside a length of 2, so its next is moved over to
  // copy[1]; with a length of 1 further down it still leads to the source array.
  LegacyMaterial_Copy(&b.m[0], &copy[0], 0, 2);
  LegacyMaterial_Copy(&b.m[1], &copy[1], 1, 2);
  EXPECT_EQ(copy[0].next, &copy[1]);
  EXPECT_EQ(copy[1].next, nullptr);
  LEGACY_MATERIAL alone;
  LegacyMaterial_Copy(&b.m[0], &alone, 0, 1);
  EXPECT_EQ(alone.next, &b.m[1]) << "a next outside the array is kept";
}

TEST(LegacyMaterial, FilterQualityAndDefaults) {
  // Quality 9 lies past the known steps and gives the same filters as 2.
  struct Case {
    uint32_t quality, mag, min, mip;
  } cases[] = {{0, 1, 1, 1}, {1, 2, 2, 1}, {2, 2, 2, 2}, {9, 2, 2, 2}};
  for (const Case& c : cases) {
    LEGACY_MATERIAL m;
    LegacyMaterial_SetDefaults(&m);
    EXPECT_EQ(m.word36, 0xFFFFFFFFu);
    m.stage[3].sampler |= 0x7u;
    LegacyMaterial_SetFilterQuality(&m, 3, c.quality);
    // Quality 1 gives 0x7 | 0x01000000 | 0x08000000 | 0x20000000 = 0x29000007: the low bits set
    // above remain beside the three filter fields.
    EXPECT_EQ(m.stage[3].sampler, 0x7u | (c.mag << 23) | (c.min << 26) | (c.mip << 29)) << c.quality;
  }
  LEGACY_MATERIAL m;
  LegacyMaterial_SetDefaults(&m);
  LegacyMaterial_SetFilterQuality(&m, 8, 0);  // no such stage
  EXPECT_EQ(std::memcmp(&m, LegacyMaterial_GetDefault(), sizeof(m)), 0);
}

TEST(LegacyMaterial, ModuleStartsOnceAndBuildsItsStateChunks) {
  // The use count is shared by the whole process, so the test measures from its current value
  // instead of assuming 0.
  const int32_t before = LegacyMaterial_GetUseCount();
  LegacyMaterial_InitModule();
  LegacyMaterial_InitModule();
  EXPECT_EQ(LegacyMaterial_GetUseCount(), before + 2);
  EXPECT_NE(LegacyMaterial_GetStateChunks()[0], 0u);
  LegacyMaterial_SetMipBias(-0.5f);
  EXPECT_EQ(LegacyMaterial_GetMipBias(), -0.5f);
  LegacyMaterial_ShutdownModule();
  LegacyMaterial_ShutdownModule();
  EXPECT_EQ(LegacyMaterial_GetUseCount(), before);
  LegacyMaterial_ShutdownModule();  // one stop too many changes nothing
  EXPECT_EQ(LegacyMaterial_GetUseCount(), before);
}
