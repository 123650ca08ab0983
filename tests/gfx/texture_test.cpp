/*
 * Follows a texture record from creation or binding, through use, to its release or unbinding.
 * Records are made at run time over caller memory, or built in stored form by Stored, bound, used
 * and unbound, with byte comparisons showing what changed. The device tests create an object from
 * a record, sync the pixels into it and lock it to look at the result; the archive and slot tests
 * reach the same steps through the resource loader and the pusher's passes. Size limits, binding
 * hooks, device gamma and the module's list are shared state, so tests that change them put them
 * back.
 */
#include "gfx/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "gfx/cmdplay.h"
#include "gfx/texdecode.h"
#include "gfx/texpixel.h"
#include "tests/host/gfx/gfx_test_support.h"
#include "tests/support/resource_fixture.h"
#include "zqresource/context.h"

namespace {

TEST(Texture, InitialisesDefaultsAndCapsLevels)
{
  TEXTURE_RECORD t;
  // Twenty levels are asked for, but 256 halves down to 1 in nine sizes, so the count is capped at
  // 9.
  Texture_Create(&t, TEXFMT_A8R8G8B8, 256, 256, 1, 1, 20, nullptr, 0, 0, nullptr, 0x1234);
  EXPECT_EQ(Texture_GetLevels(&t), 9u);
  EXPECT_EQ(Texture_GetKind(&t), TEXTURE_KIND_2D);
  EXPECT_EQ(t.nameHash, 0x1234u);
  EXPECT_EQ(t.element.code, TEXFMT_A8R8G8B8);
  const uint32_t samplers[15] = {15, 1, 1, 1, 0, 2, 2, 2, 0, 0, 1, 2, 0, 256, 0};
  // Comparing all fifteen words at once makes a change to any default sampler state fail here.
  EXPECT_EQ(std::memcmp(t.sampler, samplers, sizeof(samplers)), 0);
  EXPECT_TRUE(t.flags & TEXFLAG_GAMMA);
  EXPECT_TRUE(t.flags & TEXFLAG_DEFAULT_POOL) << "no pixel data";
  // An empty binding list is closed on itself: its first link points at the link field in the
  // record, not at null. BindingsComeFromTheMaterialHooks relies on the same form.
  EXPECT_EQ(t.bindingFirst, reinterpret_cast<TEXTURE_BINDING*>(&t.bindingFirst));
  Texture_Release(&t);
  // A 1 x 1 x 1 texture has one level, whatever is asked.
  Texture_Create(&t, TEXFMT_A8R8G8B8, 1, 1, 1, 1, 5, nullptr, 0, 0, nullptr, 0);
  EXPECT_EQ(Texture_GetLevels(&t), 1u);
  Texture_Release(&t);
  // The larger side decides the chain: heights 8, 4, 2, 1 give four levels although the width is
  // already 1.
  Texture_Create(&t, TEXFMT_A8R8G8B8, 1, 8, 1, 1, 0, nullptr, 0, 0, nullptr, 0);
  EXPECT_EQ(Texture_GetLevels(&t), 4u) << "levels 0: the full chain";
  Texture_Release(&t);
  uint32_t px[4];
  EXPECT_EQ(Texture_Create(&t, TEXFMT_A16B16G16R16, 1, 1, 1, 1, 1, px, 0, 0, nullptr, 0), 1);
  EXPECT_FALSE(t.flags & TEXFLAG_GAMMA) << "16-bit channels are not gamma-capable";
  Texture_Release(&t);
}

TEST(Texture, UsageChoosesSurfaces)
{
  TEXTURE_RECORD t;
  uint8_t px[64];
  // The depth surface drops the pixel pointer it was given and reports no data, because a surface
  // keeps no texels on the CPU. The lockable depth format below keeps its pointer under the same
  // usage.
  Texture_Create(&t, TEXFMT_D24S8, 4, 4, 1, 1, 1, px, 0, 1, nullptr, 0);
  EXPECT_EQ(Texture_GetKind(&t), TEXTURE_KIND_DEPTH_SURFACE);
  EXPECT_EQ(t.pixels, nullptr);
  EXPECT_EQ(Texture_GetDataSize(&t), 0u);
  Texture_Release(&t);
  Texture_Create(&t, TEXFMT_D16_LOCKABLE, 4, 4, 1, 1, 1, px, 0, 1, nullptr, 0);
  EXPECT_EQ(t.pixels, px);
  Texture_Release(&t);
  Texture_CreateRenderTarget(&t, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, nullptr, 0);
  EXPECT_EQ(Texture_GetKind(&t), TEXTURE_KIND_2D);
  EXPECT_TRUE(t.flags & TEXFLAG_RENDER_TARGET);
  Texture_Release(&t);
  TEXTURE_PARAMS ms = *Texture_GetDefaultParams();
  // 20 is beyond what the flag field reports and comes back as 15. Keeping just the low four bits
  // would have given 4, so the value is clamped, not masked.
  ms.multisampleFallback = 20;
  Texture_CreateRenderTarget(&t, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, &ms, nullptr, 0);
  EXPECT_EQ(Texture_GetKind(&t), TEXTURE_KIND_RENDER_SURFACE);
  EXPECT_EQ((t.flags & TEXFLAG_MS_TYPE_MASK) >> TEXFLAG_MS_TYPE_SHIFT, 15u);
  Texture_Release(&t);
  uint32_t size = 0;
  Texture_GetArraySize(3, TEXFMT_A8R8G8B8, 3, 1, 1, 1, 1, &size, nullptr, 0, nullptr);
  // Each 3 x 1 texture needs 12 bytes. Every one but the last is padded to 16 so that the next
  // starts aligned, giving 44 rather than 48.
  EXPECT_EQ(size, 16u + 16u + 12u);
}

TEST(Texture, CsvRowAndNames)
{
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 128, 64, 1, 1, 8, nullptr, 0, 0, nullptr, 0);
  char row[256];
  Texture_FormatCsvRow(&t, row, sizeof(row));
  const std::string s = row;
  // The columns after the missing name are format, width, height, depth, faces, levels and binding
  // state. UNBOUND here means that the record has no bindings, not that it is in stored form.
  EXPECT_NE(s.find(",(null),A8R8G8B8,128,64,1,1,8,UNBOUND"), std::string::npos) << s;
  EXPECT_EQ(s.rfind("\n,,", 0), 0u);
  Texture_Release(&t);
}

TEST(Texture, SizeLimitsSkipTopLevels)
{
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 2048, 2048, 1, 1, 12, nullptr, 0, 0, nullptr, 0);
  // Limiting the width alone also halves the height, since whole levels are skipped: 2048 to 1024
  // to 512 skips two of twelve and leaves ten.
  Texture_SetMaxWidth(512);
  uint32_t w, h, d, levels, skipped;
  Texture_LimitLevels(&t, 0, 0, 0, &w, &h, &d, &levels, &skipped);
  // The limit is global, so it is lifted before the checks and a failing one cannot leave it set
  // for later tests.
  Texture_SetMaxWidth(65535);
  EXPECT_EQ(w, 512u);
  EXPECT_EQ(h, 512u);
  EXPECT_EQ(levels, 10u);
  EXPECT_EQ(skipped, 2u);
  Texture_Release(&t);
}

TEST(Texture, ModuleMakesWhiteFallbacksAndTheList)
{
  // Must come before the fallbacks are fetched. Reading the far texels and face 5 shows that the
  // fill reached beyond the first texel and face.
  Texture_InitModule();
  TEXTURE_RECORD* f = Texture_GetFallbackCube();
  EXPECT_EQ(Texture_GetKind(f), TEXTURE_KIND_CUBE);
  EXPECT_EQ(Texture_ReadTexel(f, 7, 7, 0, 5, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Texture_ReadTexel(Texture_GetFallback2D(), 3, 3, 0, 0, 0, 0), 0xFFFFFFFFu);
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_L8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
  EXPECT_NE(t.next, nullptr) << "linked into the list of live textures";
  EXPECT_EQ(t.prev->next, &t);
  // The record leaves the list of live textures before the module that keeps the list is shut
  // down.
  Texture_Release(&t);
  Texture_ShutdownModule();
}

// Returns the first four bytes of a pointer field. Stored records keep a 32-bit word there, an
// offset or a name hash, so comparing the bits is what matters, not treating the field as an
// address.
template <typename P>
uint32_t StoredWordOf(P* field)
{
  uint32_t v;
  std::memcpy(&v, &field, 4);
  return v;
}

// Graphics blocks of an archive start 16-aligned; binding relies on it, whatever the heap gives.
template <typename T>
struct ALIGNED16 {
  using value_type = T;
  ALIGNED16() = default;
  // The standard containers convert an allocator to another element type through this constructor.
  // There is no state to carry over.
  template <typename U>
  ALIGNED16(const ALIGNED16<U>&) {}
  // Allocation and release must both name the 16-byte alignment, because memory from the aligned
  // operator new may not go to the plain operator delete.
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(16))); }
  void deallocate(T* p, size_t) { ::operator delete(p, std::align_val_t(16)); }
  // Any instance can free what another allocated, so a vector may take over a buffer on move
  // without copying the elements.
  bool operator==(const ALIGNED16&) const { return true; }
};

// A stored record in front of its data, as an archive holds them.
struct STORED {
  alignas(16) uint8_t raw[sizeof(TEXTURE_RECORD)];
  std::vector<uint8_t, ALIGNED16<uint8_t>> data;
  // Views the raw bytes as a record. Copying or moving a STORED keeps an unbound record
  // meaningful, because its pixel and palette words are offsets, not addresses into data.
  TEXTURE_RECORD& record() { return *reinterpret_cast<TEXTURE_RECORD*>(raw); }
};

// Builds a bindable record with its data block: pixels first, then 256 palette words if asked for.
// For a 16 x 16 INDEX8 texture with one level that is 256 + 1024 = 1280 bytes.
STORED Stored(uint32_t format, uint32_t w, uint32_t h, uint32_t levels, bool palette)
{
  STORED s;
  std::memset(s.raw, 0, sizeof(s.raw));
  TEXTURE_RECORD& t = s.record();
  t.nameHash = 0xC0FFEE;
  t.format = format;
  t.element.code = format;
  t.width = static_cast<uint16_t>(w);
  t.height = static_cast<uint16_t>(h);
  t.depth = 1;
  t.flags = TEXTURE_KIND_2D | levels << TEXFLAG_LEVELS_SHIFT | TEXFLAG_UNBOUND;
  // The size is worked out from the format, dimensions and level count, so those fields have to be
  // set before this call.
  const uint32_t size = Texture_GetDataSize(&t);
  s.data.assign(size + (palette ? 1024 : 0), 0);
  // Byte i holds i * 7 + 1, cut to 8 bits, so neighbouring bytes differ and tests can predict a
  // texel from its offset: byte 1 is 8 and byte 5 is 36.
  for (uint32_t i = 0; i < size; ++i) s.data[i] = static_cast<uint8_t>(i * 7 + 1);
  // Stored words are offsets plus one, which leaves 0 for none. Pixels at offset 0 are stored as
  // 1, and a palette behind 256 pixel bytes as 257.
  const uint32_t one = 1, paletteWord = size + 1;
  std::memcpy(&t.pixels, &one, 4);
  if (palette) {
    std::memcpy(&t.palette, &paletteWord, 4);
    for (uint32_t i = 0; i < 256; ++i) {
      // Entry i is the opaque grey i, so an index read through the palette shows up in all three
      // channels: 200 becomes 0xFFC8C8C8.
      const uint32_t c = 0xFF000000u | i * 0x010101u;
      std::memcpy(s.data.data() + size + i * 4, &c, 4);
    }
  }
  return s;
}

TEST(TextureBinding, RecordsThatDisagreeWithTheirBlocksAreRefused)
{
  // Each case spoils a valid 16 x 16 INDEX8 record with a 1280-byte block. Nine levels exceed the
  // five that 16 allows, pixels from byte 1099 would need 256 more and pass the end, and a width
  // of 128 needs 2048 bytes.
  struct Case {
    const char* what;
    void (*damage)(STORED&);
    const char* message;
  } cases[] = {
      {"too many levels", [](STORED& s) { s.record().flags = (s.record().flags & ~TEXFLAG_LEVELS_MASK) | 9u << TEXFLAG_LEVELS_SHIFT; },
       "levels"},
      {"one texture of 1 x 1 given two levels", [](STORED& s) {
         s.record().width = s.record().height = 1;
         s.record().flags = (s.record().flags & ~TEXFLAG_LEVELS_MASK) | 2u << TEXFLAG_LEVELS_SHIFT;
       }, "levels"},
      {"pixel offset past the block", [](STORED& s) { const uint32_t v = 1100; std::memcpy(&s.record().pixels, &v, 4); },
       "pixel data"},
      {"width larger than the data", [](STORED& s) { s.record().width = 128; }, "pixel data"},
      {"palette past the block", [](STORED& s) { const uint32_t v = 2000; std::memcpy(&s.record().palette, &v, 4); },
       "palette"},
      {"sizes whose data passes 32 bits", [](STORED& s) {
         s.record().format = s.record().element.code = TEXFMT_A32B32G32R32F;
         s.record().width = s.record().height = 16384;  // 2^32 bytes, 0 when counted in 32 bits
       }, "too large"},
      {"zero height", [](STORED& s) { s.record().height = 0; }, "zero"},
      {"unknown format", [](STORED& s) { s.record().format = s.record().element.code = 12345; }, "format"},
      {"already bound", [](STORED& s) { s.record().flags &= ~TEXFLAG_UNBOUND; }, "stored form"},
      // The element must be the format's own pixel: another kind or a byte offset would have
      // texel reads unpack bytes outside the texel.
      {"an engine-kind element", [](STORED& s) { s.record().element.flags = ELEMENT_KIND_ENGINE; }, "element flags"},
      // A surface keeps no texels: pixel data of its record would be read with no size to bound it.
      {"a depth surface with pixel data",
       [](STORED& s) { s.record().flags = (s.record().flags & ~TEXFLAG_KIND_MASK) | TEXTURE_KIND_DEPTH_SURFACE; },
       "surface"},
      {"an element at a byte offset",
       [](STORED& s) { s.record().element.flags = 0x1FFu << ELEMENT_FLAG_OFFSET_SHIFT; }, "element flags"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh record per case keeps one kind of damage from affecting the next.
    STORED s = Stored(TEXFMT_INDEX8, 16, 16, 1, true);
    c.damage(s);
    // The snapshot is taken after the damage, so the comparison at the end shows whether the
    // refusal itself changed anything, links and flags included.
    TEXTURE_RECORD before;
    std::memcpy(static_cast<void*>(&before), static_cast<const void*>(&s.record()), sizeof(before));
    char message[256] = "";
    EXPECT_EQ(Texture_BindChecked(&s.record(), sizeof(s.record()), s.data.data(), static_cast<uint32_t>(s.data.size()),
                                  message, sizeof(message)),
              0);
    EXPECT_NE(std::string(message).find(c.message), std::string::npos) << message;
    // The hash set by Stored has to appear in the message, so that a failed load can be traced to
    // its texture.
    EXPECT_NE(std::string(message).find("0x00C0FFEE"), std::string::npos) << "names the texture";
    EXPECT_EQ(std::memcmp(&before, &s.record(), sizeof(before)), 0) << "a refused record is left as it was";
  }
}

TEST(TextureBinding, AMisalignedRecordIsRefusedWithoutBeingReadAsOne)
{
  STORED s = Stored(TEXFMT_A8R8G8B8, 4, 4, 1, false);
  alignas(16) uint8_t block[sizeof(TEXTURE_RECORD) + 16];
  // An offset of 2 from a 16-aligned block can never be a valid address for the record, wherever
  // the block is placed.
  std::memcpy(block + 2, s.raw, sizeof(TEXTURE_RECORD));
  TEXTURE_RECORD* t = reinterpret_cast<TEXTURE_RECORD*>(block + 2);
  char message[256] = "";
  EXPECT_EQ(Texture_Check(t, sizeof(TEXTURE_RECORD), s.data.data(), static_cast<uint32_t>(s.data.size()), message,
                          sizeof message),
            0);
  EXPECT_NE(std::string(message).find("misaligned"), std::string::npos) << message;
  // With a size of 2 the check has to give up before reading the name hash or any other field.
  EXPECT_EQ(Texture_Check(t, 2, nullptr, 0, message, sizeof message), 0) << "nor one too short to hold its name";
}

// Single texels are read and written only inside their level: coordinates past the level, a
// face or level the texture lacks read 0 and write nothing.
TEST(TextureBinding, TexelReadsAndWritesStayInsideTheLevel)
{
  // Level 0 is 4 x 2 and level 1 is 2 x 1, ten texels or 40 bytes in all. Each coordinate below is
  // the first one past its range, and 0xFFFFFFFF would become 0 if a bound were tested as x + 1.
  STORED s = Stored(TEXFMT_A8R8G8B8, 4, 2, 2, false);
  ASSERT_EQ(Texture_BindChecked(&s.record(), sizeof(s.record()), s.data.data(), static_cast<uint32_t>(s.data.size()),
                                nullptr, 0),
            1);
  TEXTURE_RECORD* t = &s.record();
  const std::vector<uint8_t> before(t->pixels, t->pixels + Texture_GetDataSize(t));
  struct At {
    uint32_t x, y, z, face, level;
  } outside[] = {{4, 0, 0, 0, 0}, {0, 2, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {2, 0, 0, 0, 1}, {0, 0, 0, 0, 2},
                 {0xFFFFFFFFu, 0, 0, 0, 0}};
  for (const At& a : outside) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z << " face " << a.face << " level " << a.level);
    EXPECT_EQ(Texture_ReadTexel(t, a.x, a.y, a.z, a.face, a.level, 0), 0u);
    EXPECT_EQ(Texture_ReadTexelRaw(t, a.x, a.y, a.z, a.face, a.level), 0u);
    // Starting from 9 shows that an outside read stores zeros instead of leaving the output as it
    // was.
    float f[4] = {9, 9, 9, 9};
    Texture_ReadTexelFloat(t, f, a.x, a.y, a.z, a.face, a.level);
    EXPECT_EQ(f[0] + f[1] + f[2] + f[3], 0.0f);
    Texture_WriteTexel(t, 0xFFFFFFFFu, a.x, a.y, a.z, a.face, a.level, 0);
    Texture_WriteTexelRaw(t, 0xFFFFFFFFu, a.x, a.y, a.z, a.face, a.level);
  }
  EXPECT_EQ(std::vector<uint8_t>(t->pixels, t->pixels + Texture_GetDataSize(t)), before) << "nothing was written";
  // Guards against a bound that is too strict. The texel starts at byte (8 + 1) * 4 = 36, where
  // the pattern is not zero.
  EXPECT_NE(Texture_ReadTexel(t, 1, 0, 0, 0, 1, 0), 0u) << "the last texel of level 1 is inside";
  Texture_Unbind(t, s.data.data());
}

// A reference takes the pixels of the texture it names only when they hold all of its own.
TEST(TextureBinding, AReferenceToATextureWithLessDataIsNotResolved)
{
  static uint32_t small[4 * 4], large[16 * 16 * 2];
  TEXTURE_RECORD named, big;
  // Both candidates carry the hash 0xBEEF, so the name matches either one and just the amount of
  // data separates them.
  Texture_Create(&named, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, small, 0, 0, nullptr, 0xBEEF);
  Texture_Create(&big, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 1, large, 0, 0, nullptr, 0xBEEF);
  STORED s = Stored(TEXFMT_A8R8G8B8, 16, 16, 1, false);
  const uint32_t name = 0xBEEF;
  // With TEXFLAG_SHARED_DATA set, the pixel word is the name hash of another texture, not an
  // offset into the record's own block.
  std::memcpy(&s.record().pixels, &name, 4);
  s.record().flags |= TEXFLAG_SHARED_DATA;
  ASSERT_EQ(Texture_BindChecked(&s.record(), sizeof(s.record()), s.data.data(), static_cast<uint32_t>(s.data.size()),
                                nullptr, 0),
            1);
  TEXTURE_RECORD* smallOnly[] = {&named};
  // The return value reports that the name was found, not that pixels were taken, so a caller has
  // to look at the pixel data as well.
  EXPECT_EQ(Texture_ResolveReference(&s.record(), 1, smallOnly), 1) << "the name is found";
  EXPECT_EQ(Texture_GetPixelData(&s.record()), nullptr) << "but 64 bytes do not hold 1024";
  const VECTOR4 uv = {0.9f, 0.9f, 0, 0};
  // Sampling a record that has no pixels gives 0 instead of following a null pointer.
  EXPECT_EQ(Texture_SampleBilinear(&s.record(), &uv, 0, 0, 0, 0, 0), 0u);
  TEXTURE_RECORD* bigOnly[] = {&big};
  // The earlier attempt must leave the reference unresolved with its name intact, or this second
  // lookup could not find the larger texture.
  EXPECT_EQ(Texture_ResolveReference(&s.record(), 1, bigOnly), 1);
  EXPECT_EQ(Texture_GetPixelData(&s.record()), reinterpret_cast<uint8_t*>(large));
  Texture_Unbind(&s.record(), s.data.data());
  Texture_Release(&named);
  Texture_Release(&big);
}

TEST(TextureBinding, BindsInPlaceAndCopiesGraphicsData)
{
  STORED s = Stored(TEXFMT_INDEX8, 16, 16, 2, true);
  char message[256] = "";
  ASSERT_EQ(Texture_BindChecked(&s.record(), sizeof(s.record()), s.data.data(), static_cast<uint32_t>(s.data.size()), message,
                                sizeof(message)),
            1)
      << message;
  TEXTURE_RECORD& t = s.record();
  EXPECT_FALSE(t.flags & TEXFLAG_UNBOUND);
  EXPECT_TRUE(t.flags & TEXFLAG_ARGB_OBJECT) << "palettised textures draw through A8R8G8B8 objects";
  EXPECT_TRUE(t.flags & TEXFLAG_OWNS_COPY);
  EXPECT_NE(t.pixels, s.data.data()) << "the data block is freed after load: the pixels are copied";
  // Two levels of one byte a texel, 16 * 16 + 8 * 8, make 320 bytes to compare.
  EXPECT_EQ(std::memcmp(t.pixels, s.data.data(), 256 + 64), 0);
  EXPECT_EQ(t.palette[200], 0xFFC8C8C8u);
  // Texel 1 holds index 1 * 7 + 1 = 8, and palette entry 8 is the grey 0x08.
  EXPECT_EQ(Texture_ReadTexel(&t, 1, 0, 0, 0, 0, 0), 0xFF080808u);
  Texture_Unbind(&t, s.data.data());
  EXPECT_TRUE(t.flags & TEXFLAG_UNBOUND);
  // Stored left this word at zero, so unbinding writes the value itself. The round-trip test below
  // therefore puts the same value in before binding.
  EXPECT_EQ(t.lastUse, 0x00010002u);
}

// Unbinding gives back the stored bytes whatever binding and use changed: the object format,
// pool and class, levels dropped by size limits, a shared lookup, a resolved reference, and the
// offsets of pixels and palette that were copied out of their block.
TEST(TextureBinding, UnbindingGivesBackTheStoredBytes)
{
  static TEXTURE_RECORD lum, named;
  // Each use function changes a bound record in one way. An ASSERT inside it leaves just that
  // function, and the unbind and the comparison still follow.
  struct Case {
    const char* what;
    uint32_t format;
    bool palette;
    void (*use)(TEXTURE_RECORD& t);
  } cases[] = {
      {"palettised, pixels and palette copied out", TEXFMT_INDEX8, true, [](TEXTURE_RECORD&) {}},
      {"top levels dropped by the size limits", TEXFMT_A8R8G8B8, false,
       [](TEXTURE_RECORD& t) {
         // 16 to 8 to 4 drops two levels, 1024 + 256 = 1280 bytes. Unbinding must bring back the
         // old width, height, level count and pixel offset.
         Texture_SetMaxWidth(4);
         Texture_ApplySizeLimits(&t);
         Texture_SetMaxWidth(65535);
         ASSERT_EQ(t.width, 4u);
         uint32_t level2 = 0;  // the stored bytes are i x 7 + 1; level 2 starts at byte 1280
         for (uint32_t i = 0; i < 4; ++i) level2 |= ((1280 + i) * 7 + 1) % 256 << (8 * i);
         EXPECT_EQ(Texture_ReadTexel(&t, 0, 0, 0, 0, 0, 0), level2) << "the heap copy now starts with level 2";
       }},
      {"a lookup shared from an L8 texture", TEXFMT_A8R8G8B8, false,
       [](TEXTURE_RECORD& t) {
         Texture_Create(&lum, TEXFMT_L8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
         // Sharing from an L8 texture changes the format of the receiving record, so unbinding has
         // more than the pixel word to restore.
         ASSERT_EQ(Texture_ShareLookup(&t, &lum), 1);
         Texture_Release(&lum);
       }},
      {"a reference resolved to another texture's pixels", TEXFMT_A8R8G8B8, false,
       [](TEXTURE_RECORD& t) {
         static uint32_t px[16 * 16 * 2];
         Texture_Create(&named, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 5, px, 0, 0, nullptr, 0xBEEF);
         TEXTURE_RECORD* records[] = {&named};
         ASSERT_EQ(Texture_ResolveReference(&t, 1, records), 1);
         ASSERT_EQ(Texture_GetPixelData(&t), reinterpret_cast<uint8_t*>(px));
         // The named texture goes first, while the record still points at its pixels. Unbinding
         // must then put the name hash back without needing that texture.
         Texture_Release(&named);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    STORED s = Stored(c.format, 16, 16, 5, c.palette);
    s.record().lastUse = 0x00010002u;
    // The reference case is recognised by the word in its description, so rewording that text
    // would skip this setup and make resolving fail.
    if (std::string(c.what).find("reference") != std::string::npos) {
      const uint32_t name = 0xBEEF;
      std::memcpy(&s.record().pixels, &name, 4);
      s.record().flags |= TEXFLAG_SHARED_DATA;
    }
    TEXTURE_RECORD before;
    std::memcpy(static_cast<void*>(&before), static_cast<const void*>(&s.record()), sizeof(before));
    ASSERT_EQ(Texture_BindChecked(&s.record(), sizeof(s.record()), s.data.data(),
                                  static_cast<uint32_t>(s.data.size()), nullptr, 0),
              1);
    c.use(s.record());
    Texture_Unbind(&s.record(), s.data.data());
    // The whole record is compared byte by byte, links included. The two checks after it repeat
    // flags and palette so that a failure there is easier to read.
    EXPECT_EQ(std::memcmp(&before, &s.record(), sizeof(before)), 0);
    EXPECT_EQ(s.record().flags, before.flags);
    EXPECT_EQ(StoredWordOf(s.record().palette), StoredWordOf(before.palette));
  }
}

// A bound record owns heap copies of its pixels and palette; records that share or copy them
// borrow, and each block is freed once, by its owner.
TEST(TextureBinding, SharedAndDuplicatedRecordsBorrowTheOwnersHeapCopies)
{
  STORED s = Stored(TEXFMT_INDEX8, 4, 4, 1, true);
  ASSERT_EQ(Texture_BindChecked(&s.record(), sizeof(s.record()), s.data.data(), static_cast<uint32_t>(s.data.size()),
                                nullptr, 0),
            1);
  TEXTURE_RECORD& owner = s.record();
  ASSERT_TRUE(owner.flags & TEXFLAG_OWNS_COPY);
  const uint32_t texel = Texture_ReadTexel(&owner, 1, 0, 0, 0, 0, 0);
  {
    // The copy lives in its own scope and is released while the owner is still bound, so a release
    // that freed borrowed memory would show in the owner's next read.
    TEXTURE_RECORD copy;
    Texture_Duplicate(&copy, &owner);
    EXPECT_FALSE(copy.flags & TEXFLAG_OWNS_COPY) << "the copy owns nothing of the source's";
    Texture_Release(&copy);
  }
  EXPECT_EQ(Texture_ReadTexel(&owner, 1, 0, 0, 0, 0, 0), texel) << "releasing the copy left the source's pixels";
  // Pixels handed over by a caller stay the caller's: the owned copy goes when they replace it.
  alignas(16) uint8_t given[16] = {};
  given[1] = 200;
  // The buffer is on the stack and must not be freed by the record, so the ownership flag has to
  // be cleared when the pointer is replaced. Index 200 in it reads back through the palette as
  // 0xFFC8C8C8.
  Texture_SetPixelData(&owner, given);
  EXPECT_FALSE(owner.flags & TEXFLAG_OWNS_COPY);
  EXPECT_EQ(Texture_ReadTexel(&owner, 1, 0, 0, 0, 0, 0), 0xFFC8C8C8u);
  // The owner takes another record's palette: its own copy goes, the other's is never freed by it.
  uint32_t lookup[256];
  for (uint32_t i = 0; i < 256; ++i) lookup[i] = 0xFF000000u | i << 16;
  TEXTURE_RECORD other;
  Texture_Create(&other, TEXFMT_INDEX8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
  other.palette = lookup;
  EXPECT_EQ(Texture_ShareLookup(&owner, &other), 1);
  EXPECT_EQ(owner.palette, lookup);
  Texture_Unbind(&owner, s.data.data());
  // The table is a local array that unbinding must leave alone: neither freed nor overwritten.
  EXPECT_EQ(lookup[255], 0xFFFF0000u);
  other.palette = nullptr;
  Texture_Release(&other);
}

// An sRGB read needs a gamma-capable texture; the default sampler word leaves the choice to
// the device's gamma setting.
TEST(Texture, GammaReadsFollowTheSamplerWordAndTheDevice)
{
  // Word 0 switches gamma reads off, 1 switches them on and 2 follows the device. The 16-bit
  // format gives 0 even when both ask for gamma, because it is not gamma-capable.
  struct Case {
    uint32_t format;
    uint32_t word;
    int32_t deviceGamma;
    int32_t expected;
  } cases[] = {
      {TEXFMT_A8R8G8B8, 2, 0, 0}, {TEXFMT_A8R8G8B8, 2, 1, 1}, {TEXFMT_A8R8G8B8, 1, 0, 1},
      {TEXFMT_A8R8G8B8, 0, 1, 0}, {TEXFMT_A16B16G16R16, 1, 1, 0}, {TEXFMT_A16B16G16R16, 2, 1, 0},
  };
  CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLinkForUpdate();
  // The link is shared with other tests, so its gamma value is saved here and put back after the
  // last case.
  const int32_t saved = link->gamma;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.format << ", word " << c.word << ", device " << c.deviceGamma);
    TEXTURE_RECORD t;
    Texture_Create(&t, c.format, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
    Texture_SetSamplerState(&t, TEXSAMP_SRGBTEXTURE, c.word);
    link->gamma = c.deviceGamma;
    EXPECT_EQ(Texture_IsGammaRead(&t), c.expected);
    Texture_Release(&t);
  }
  link->gamma = saved;
}

// Scale and bias are in use only once set: a bias set alone offsets the colours and keeps their
// scale, on a record made at run time whose element holds zeros there.
TEST(Texture, ABiasAloneOffsetsColoursWithoutScalingThem)
{
  uint32_t pixel = 0xFF808080u;
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 1, 1, 1, 1, 1, &pixel, 0, 0, nullptr, 0);
  const float bias[4] = {0.25f, 0.25f, 0.25f, 0.0f};
  // The bias is subtracted: 128 / 255 - 0.25 for red, while alpha has bias 0 and stays 1. If the
  // element's zero scale were used as it stands, the stored colour would vanish and leave just the
  // offset.
  Texture_SetColorBias(&t, bias);
  EXPECT_TRUE(t.element.flags & ELEMENT_FLAG_SCALE_BIAS);
  float c[4];
  Texture_ReadTexelFloat(&t, c, 0, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(c[0], 128.0f / 255.0f - 0.25f);
  EXPECT_FLOAT_EQ(c[3], 1.0f);
  const float none[4] = {0, 0, 0, 0};
  Texture_SetColorBias(&t, none);
  EXPECT_FALSE(t.element.flags & ELEMENT_FLAG_SCALE_BIAS) << "back to identity";
  Texture_Release(&t);
}

struct TextureDeviceTest : GfxDeviceTest {
  void SetUp() override
  {
    GfxDeviceTest::SetUp();
    CreateDefault();
  }
  // Returns the first rows of level 0 without the padding that the pitch may add, so the result
  // can be compared with tightly packed data. It uses EXPECT because a failing ASSERT cannot
  // return from a function with a result.
  std::vector<uint8_t> LockLevel0(void* object, uint32_t rows, uint32_t bytes)
  {
    HostGfxLockedRect r{};
    EXPECT_EQ(HostGfx_TextureLockRect(static_cast<HostGfxTexture*>(object), 0, &r, nullptr, 0), HOSTGFX_OK);
    std::vector<uint8_t> out;
    for (uint32_t y = 0; y < rows; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(r.bits) + y * r.pitch;
      out.insert(out.end(), row, row + bytes);
    }
    HostGfx_TextureUnlockRect(static_cast<HostGfxTexture*>(object), 0);
    return out;
  }
};

TEST_F(TextureDeviceTest, UploadsArgbIndexedAndCompressedTextures)
{
  // A8R8G8B8: rows as stored.
  std::vector<uint32_t> argb(16);
  for (uint32_t i = 0; i < 16; ++i) argb[i] = 0x10203040u + i;
  TEXTURE_RECORD a;
  Texture_Create(&a, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, argb.data(), 0, 0, nullptr, 0);
  void* object = Texture_CreateDeviceObjectOn(&a, device_);
  // Creation leaves the object without the texture's data; Texture_SyncObject is the step that
  // fills it. The test holds the object itself and has to release it.
  ASSERT_NE(object, nullptr);
  int32_t lost = 0;
  ASSERT_EQ(Texture_SyncObject(&a, object, 0, &lost), 1);
  std::vector<uint8_t> got = LockLevel0(object, 4, 16);
  EXPECT_EQ(std::memcmp(got.data(), argb.data(), 64), 0);
  HostGfx_Release(static_cast<HostGfxObject*>(object));
  Texture_Release(&a);
  // INDEX8: expanded through the palette into an A8R8G8B8 object.
  STORED s = Stored(TEXFMT_INDEX8, 4, 4, 1, true);
  ASSERT_EQ(Texture_BindChecked(&s.record(), sizeof(s.record()), s.data.data(), static_cast<uint32_t>(s.data.size()), nullptr, 0), 1);
  object = Texture_CreateDeviceObjectOn(&s.record(), device_);
  ASSERT_NE(object, nullptr);
  // Read before the sync, because the sync frees the heap copy and sets the pixel pointer to null.
  // The pattern gives 5 * 7 + 1 = 36, so the expanded texel is 0xFF242424.
  const uint8_t index5 = s.record().pixels[5];
  ASSERT_EQ(Texture_SyncObject(&s.record(), object, 0, &lost), 1);
  got = LockLevel0(object, 4, 16);
  uint32_t texel5;
  std::memcpy(&texel5, got.data() + 5 * 4, 4);
  EXPECT_EQ(texel5, 0xFF000000u | index5 * 0x010101u);
  EXPECT_EQ(s.record().pixels, nullptr) << "the heap copy goes once the managed object holds the pixels";
  HostGfx_Release(static_cast<HostGfxObject*>(object));
  Texture_Unbind(&s.record(), s.data.data());
}

// Levels skipped by the creator are not in the device object: it starts at the first kept
// level's size and each kept level uploads into its own.
TEST_F(TextureDeviceTest, LevelsSkippedByTheCreatorStartTheObjectAtTheFirstKeptLevel)
{
  TEXTURE_PARAMS params = *Texture_GetDefaultParams();
  params.sizeLimited = 0;
  // Skipping two of five levels takes 16 x 16 to 4 x 4 and leaves three levels. The global size
  // limit is switched off for this record, so the creator's count acts alone.
  params.skippedLevels = 2;
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 5, nullptr, 0, 0, &params, 0);
  // The record is created without pixels so that Texture_GetDataSize can give the buffer size, and
  // the filled buffer is attached afterwards.
  std::vector<uint32_t> px(Texture_GetDataSize(&t) / 4);
  for (uint32_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | i;
  Texture_SetPixelData(&t, px.data());
  uint32_t w, h, d, levels, skipped;
  Texture_LimitLevels(&t, 0, 0, 0, &w, &h, &d, &levels, &skipped);
  EXPECT_EQ(w, 4u);
  EXPECT_EQ(levels, 3u);
  EXPECT_EQ(skipped, 2u);
  void* object = Texture_CreateDeviceObjectOn(&t, device_);
  ASSERT_NE(object, nullptr);
  HostGfxSurfaceDesc desc{};
  ASSERT_EQ(HostGfx_TextureGetLevelDesc(static_cast<HostGfxTexture*>(object), 0, &desc), HOSTGFX_OK);
  EXPECT_EQ(desc.width, 4u);
  EXPECT_EQ(HostGfx_GetLevelCount(static_cast<HostGfxBaseTexture*>(object)), 3u);
  int32_t lost = 0;
  ASSERT_EQ(Texture_SyncObject(&t, object, 0, &lost), 1);
  std::vector<uint8_t> got = LockLevel0(object, 4, 16);
  // Object level 0 must match record level 2. Its first texel is number 256 + 64 = 320, which is
  // 0xFF000140, so data from a wrong level would not compare equal.
  EXPECT_EQ(std::memcmp(got.data(), Texture_GetLevelPointer(&t, 0, 2), 16), 0) << "object level 0 holds level 2";
  HostGfx_Release(static_cast<HostGfxObject*>(object));
  Texture_Release(&t);
}

// A size that is not a power of two counts one level more in the record's chain than the device
// makes: the object holds the levels its halvings reach, each filled from its own.
TEST_F(TextureDeviceTest, AChainLongerThanTheDeviceMakesKeepsTheLevelsTheObjectHolds)
{
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 5, 5, 1, 1, 0, nullptr, 0, 0, nullptr, 0);
  // The record counts four levels for 5 x 5, while the device rounds down on each halving, 5, 2,
  // 1, and makes three.
  ASSERT_EQ(Texture_GetLevels(&t), 4u);
  std::vector<uint32_t> px(Texture_GetDataSize(&t) / 4);
  for (uint32_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | i;
  Texture_SetPixelData(&t, px.data());
  void* object = Texture_CreateDeviceObjectOn(&t, device_);
  ASSERT_NE(object, nullptr) << "made, not refused for a level the device has no size for";
  EXPECT_EQ(HostGfx_GetLevelCount(static_cast<HostGfxBaseTexture*>(object)), 3u);
  EXPECT_FALSE(t.flags & TEXFLAG_ARGB_OBJECT);
  int32_t lost = 0;
  ASSERT_EQ(Texture_SyncObject(&t, object, 0, &lost), 1);
  HostGfxLockedRect r{};
  // Object level 2 is a single texel, so one word is enough to show that it was filled from the
  // record's own level 2.
  ASSERT_EQ(HostGfx_TextureLockRect(static_cast<HostGfxTexture*>(object), 2, &r, nullptr, 0), HOSTGFX_OK);
  uint32_t last;
  std::memcpy(&last, r.bits, 4);
  HostGfx_TextureUnlockRect(static_cast<HostGfxTexture*>(object), 2);
  uint32_t expected;
  std::memcpy(&expected, Texture_GetLevelPointer(&t, 0, 2), 4);
  EXPECT_EQ(last, expected);
  HostGfx_Release(static_cast<HostGfxObject*>(object));
  Texture_Release(&t);
}

TEST_F(TextureDeviceTest, CompressedTexturesFallBackToDecodedArgb)
{
  HostGfxFormatSupport* dxt = HostGfx_MachineFormat(HostGfx_GetMachineConfig(), TEXFMT_DXT1);
  if (dxt) dxt->flags = 0;  // this machine has no DXT1 textures
  uint8_t block[8];
  // The first colour, pure red, is numerically larger than the second, pure blue, which selects
  // the opaque four-colour form of a DXT1 block.
  const uint16_t c0 = 0xF800, c1 = 0x001F;
  std::memcpy(block, &c0, 2);
  std::memcpy(block + 2, &c1, 2);
  // The low byte 0x55 is 01 four times, so row 0 uses the second colour. The other rows have index
  // 0 and stay red, as the word at byte 16, the start of row 1, shows.
  const uint32_t indices = 0x00000055;  // row 0: colour 1
  std::memcpy(block + 4, &indices, 4);
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_DXT1, 4, 4, 1, 1, 1, block, 0, 0, nullptr, 0);
  void* object = Texture_CreateDeviceObjectOn(&t, device_);
  ASSERT_NE(object, nullptr);
  if (!(t.flags & TEXFLAG_ARGB_OBJECT)) GTEST_SKIP() << "the machine kept DXT1";
  int32_t lost = 0;
  ASSERT_EQ(Texture_SyncObject(&t, object, 0, &lost), 1);
  std::vector<uint8_t> got = LockLevel0(object, 4, 16);
  uint32_t p0, p4;
  std::memcpy(&p0, got.data(), 4);
  std::memcpy(&p4, got.data() + 16, 4);
  EXPECT_EQ(p0, 0xFF0000FFu) << "decoded, not left blank by a converter without block layouts";
  EXPECT_EQ(p4, 0xFFFF0000u);
  HostGfx_Release(static_cast<HostGfxObject*>(object));
  Texture_Release(&t);
}

// TXTR resources written with the archive writer, loaded by the resource system.
TEST(TextureArchive, LoadsBindsUploadsAndSamplesArgbDxt1AndIndex8)
{
  RESOURCE_TEST_ENV env;
  // The handler has to be in place before the archive is loaded and stay until it is unloaded,
  // since both steps bind and unbind through it.
  Texture_RegisterResourceHandler(&env.global);
  struct Item {
    const char* name;
    uint32_t format;
    bool palette;
  } items[] = {{"argb", TEXFMT_A8R8G8B8, false}, {"dxt1", TEXFMT_DXT1, false}, {"index8", TEXFMT_INDEX8, true}};
  ARCHIVE_WRITER w;
  w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
  w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
  // Kept after the archive is written, so that the loaded textures can be compared with the bytes
  // that went in. Growing the vector is harmless because the records are still unbound.
  std::vector<STORED> stored;
  for (const Item& item : items) {
    stored.push_back(Stored(item.format, 8, 8, 2, item.palette));
    stored.back().record().nameHash = Hash_Narrow(item.name);
    const uint32_t r = w.AddResource(Hash_Narrow(item.name), RESOURCE_TYPE_TXTR);
    // Part 0 of a resource is the record and goes to the DRAM block, part 1 is its pixels and
    // palette and goes to the VRAM block.
    w.SetData(r, 0, &stored.back().record(), sizeof(TEXTURE_RECORD));
    w.SetData(r, 1, stored.back().data.data(), static_cast<uint32_t>(stored.back().data.size()));
  }
  const std::u16string path = env.Save("textures.iff", w.WriteStatic());
  ZQSTATICCONTEXT context;
  ASSERT_TRUE(Resource_LoadContext(&env.global, &context, Hash_NarrowConst("PKG"), path.c_str(), 0, nullptr, nullptr,
                                   nullptr, 0, u"test", 1));
  for (uint32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(items[k].name);
    TEXTURE_RECORD* t = static_cast<TEXTURE_RECORD*>(Resource_Query(
        &env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(items[k].name), RESOURCE_TYPE_TXTR, nullptr, 0}));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->flags & TEXFLAG_UNBOUND);
    ASSERT_NE(t->pixels, nullptr);
    // The expected texel, read from a record bound over the writer's own bytes.
    STORED mine = stored[k];
    ASSERT_EQ(Texture_BindChecked(&mine.record(), sizeof(TEXTURE_RECORD), mine.data.data(),
                                  static_cast<uint32_t>(mine.data.size()), nullptr, 0), 1);
    const VECTOR4 uv = {0.3f, 0.6f, 0, 0};
    EXPECT_EQ(Texture_SampleBilinear(t, &uv, 0, 0, 1, 1, 0), Texture_SampleBilinear(&mine.record(), &uv, 0, 0, 1, 1, 0));
    // Level 1 of the 8 x 8 texture is 4 x 4, so this reads the last row of the smaller level and
    // also checks where that level starts.
    EXPECT_EQ(Texture_ReadTexel(t, 1, 3, 0, 0, 1, 0), Texture_ReadTexel(&mine.record(), 1, 3, 0, 0, 1, 0));
    Texture_Unbind(&mine.record(), mine.data.data());
    // Upload into a device object and read level 0 back out of it.
    HostGfx_ResetMachine();
    HostGfxSystem* system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    HostGfxPresentParams pp{};
    pp.backBufferWidth = 64;
    pp.backBufferHeight = 32;
    pp.backBufferFormat = HOSTGFX_FMT_A8R8G8B8;
    pp.backBufferCount = 1;
    pp.swapEffect = HOSTGFX_SWAPEFFECT_DISCARD;
    static int window;
    pp.deviceWindow = &window;
    pp.windowed = 1;
    HostGfxDevice* device = nullptr;
    ASSERT_EQ(HostGfx_CreateDevice(system, 0, HOSTGFX_DEVTYPE_HAL, &window,
                                   HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
              HOSTGFX_OK);
    std::vector<uint32_t> expected(64);
    // The expected colours are read before the sync, which may free the record's pixels once the
    // device object holds them.
    Texture_ReadRect(t, 0, 0, 0, 0, 0, 8, 8, 1, expected.data(), 32, 0, 0, 0, nullptr);
    void* object = Texture_CreateDeviceObjectOn(t, device);
    ASSERT_NE(object, nullptr);
    int32_t lost = 0;
    ASSERT_EQ(Texture_SyncObject(t, object, 0, &lost), 1);
    HostGfxLockedRect r{};
    ASSERT_EQ(HostGfx_TextureLockRect(static_cast<HostGfxTexture*>(object), 0, &r, nullptr, 0), HOSTGFX_OK);
    // Where the machine supports DXT1, the object holds blocks, and its first block row is two
    // blocks of 8 bytes. Otherwise the object is ARGB and is compared row by row with the decoded
    // colours.
    if (items[k].format == TEXFMT_DXT1 && !(t->flags & TEXFLAG_ARGB_OBJECT)) {
      EXPECT_EQ(std::memcmp(r.bits, stored[k].data.data(), 16), 0) << "blocks as stored";
    } else {
      for (uint32_t y = 0; y < 8; ++y)
        EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(r.bits) + y * r.pitch, expected.data() + y * 8, 32), 0) << "row " << y;
    }
    HostGfx_TextureUnlockRect(static_cast<HostGfxTexture*>(object), 0);
    // Each round takes down object, device and system in that order, so the next item starts with
    // a fresh machine.
    HostGfx_Release(static_cast<HostGfxObject*>(object));
    HostGfx_Release(device);
    HostGfx_Release(system);
    HostGfx_ResetMachine();
  }
  EXPECT_EQ(Resource_UnloadRootContext(&env.global, Hash_NarrowConst("PKG")), 1);
  Texture_UnregisterResourceHandler();
}

TEST(TextureArchive, ARecordThatDisagreesWithItsBlocksFailsTheLoad)
{
  RESOURCE_TEST_ENV env;
  Texture_RegisterResourceHandler(&env.global);
  ARCHIVE_WRITER w;
  w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
  w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
  // A record whose level count disagrees with its blocks.
  STORED bad = Stored(TEXFMT_A8R8G8B8, 8, 8, 2, false);
  // An 8 x 8 texture has at most four levels, so seven is refused whatever the size of the data
  // block.
  bad.record().flags = (bad.record().flags & ~TEXFLAG_LEVELS_MASK) | 7u << TEXFLAG_LEVELS_SHIFT;
  bad.record().nameHash = Hash_Narrow("bad");
  const uint32_t rb = w.AddResource(Hash_Narrow("bad"), RESOURCE_TYPE_TXTR);
  w.SetData(rb, 0, &bad.record(), sizeof(TEXTURE_RECORD));
  w.SetData(rb, 1, bad.data.data(), static_cast<uint32_t>(bad.data.size()));
  const std::u16string path = env.Save("bad.iff", w.WriteStatic());
  ZQSTATICCONTEXT context;
  EXPECT_FALSE(Resource_LoadContext(&env.global, &context, Hash_NarrowConst("BAD"), path.c_str(), 0, nullptr, nullptr,
                                    nullptr, 0, u"test", 1));
  // After the failed load the resource must not be findable, not even as an unbound record.
  EXPECT_EQ(Resource_Query(&env.global, 0,
                           RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow("bad"), RESOURCE_TYPE_TXTR, nullptr, 0}),
            nullptr);
  Texture_UnregisterResourceHandler();
}

// A record that does not say it is stored is refused at load; its links, pixel and palette
// words and device slot come from the file, so unloading must never unbind it. Its links
// here name words of the test: an unbind would write into them.
TEST(TextureArchive, ARecordRefusedAtLoadIsNeverUnbound)
{
  RESOURCE_TEST_ENV env;
  Texture_RegisterResourceHandler(&env.global);
  static uint32_t guard[8];
  // A known pattern in every word makes one stray write visible. The links below point at
  // different words, so an unlink of either list would disturb at least one.
  for (uint32_t& g : guard) g = 0x5A5A5A5Au;
  ARCHIVE_WRITER w;
  w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
  w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
  // A valid record travels in the same archive, so the failed load has to undo a record that can
  // be bound as well as leave alone the one it refused.
  STORED good = Stored(TEXFMT_A8R8G8B8, 8, 8, 1, false);
  good.record().nameHash = Hash_Narrow("good");
  STORED bad = Stored(TEXFMT_A8R8G8B8, 8, 8, 1, false);
  bad.record().nameHash = Hash_Narrow("bound");
  bad.record().flags &= ~TEXFLAG_UNBOUND;
  bad.record().next = reinterpret_cast<TEXTURE_RECORD*>(&guard[0]);
  bad.record().prev = reinterpret_cast<TEXTURE_RECORD*>(&guard[4]);
  bad.record().bindingFirst = reinterpret_cast<TEXTURE_BINDING*>(&guard[2]);
  bad.record().bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&guard[6]);
  bad.record().palette = &guard[1];
  for (STORED* t : {&good, &bad}) {
    const uint32_t r = w.AddResource(t->record().nameHash, RESOURCE_TYPE_TXTR);
    w.SetData(r, 0, &t->record(), sizeof(TEXTURE_RECORD));
    w.SetData(r, 1, t->data.data(), static_cast<uint32_t>(t->data.size()));
  }
  const std::u16string path = env.Save("refused.iff", w.WriteStatic());
  for (int round = 0; round < 2; ++round) {  // the second load finds the handler's state clean
    ZQSTATICCONTEXT context;
    EXPECT_FALSE(Resource_LoadContext(&env.global, &context, Hash_NarrowConst("PKG"), path.c_str(), 0, nullptr,
                                      nullptr, nullptr, 0, u"test", 1));
    EXPECT_EQ(context.directory, nullptr) << "the failed load is unloaded at once";
    for (uint32_t g : guard) EXPECT_EQ(g, 0x5A5A5A5Au) << "the refused record's links were never followed";
  }
  Texture_UnregisterResourceHandler();
}

}  // namespace

namespace {

TEST(Texture, ArraysShareOneBlockAndLookupsShareTables)
{
  alignas(16) uint8_t block[3 * 16 + 16] = {};
  TEXTURE_RECORD a, b, c;
  TEXTURE_RECORD* records[3] = {&a, &b, &c};
  Texture_CreateArray(block, records, 3, TEXFMT_A8R8G8B8, 3, 1, 1, 1, 1, 0, 0, nullptr);
  // The total of 44 bytes is the one found for the same array in UsageChoosesSurfaces; the padding
  // shows here in the pointers.
  EXPECT_EQ(b.pixels, block + 16) << "12 bytes rounded up to 16";
  EXPECT_EQ(c.pixels, block + 32);
  Texture_ReleaseArray(records, 3);
  ELEMENT_FORMAT rgb565{};
  rgb565.code = TEXFMT_R5G6B5;
  // The same array made from an element description: three R5G6B5 texels take 6 bytes, yet the
  // records still lie 16 bytes apart.
  Texture_InitArray(block, records, 3, TEXTURE_KIND_2D, &rgb565, 3, 1, 1, 1, 0, 0, nullptr);
  EXPECT_EQ(b.pixels, block + 16) << "6 bytes rounded up to 16";
  Texture_ReleaseArray(records, 3);
  Texture_CreateArray(block, records, 3, TEXFMT_A8R8G8B8, 3, 1, 1, 1, 1, 0, 0, nullptr);
  uint32_t size = 0;
  Texture_GetArraySizeWithFormat(3, TEXFMT_A8R8G8B8, 3, 1, 1, &size, nullptr);
  EXPECT_EQ(size, 44u);
  uint32_t palette[256] = {};
  palette[9] = 0xFF123456;
  TEXTURE_RECORD indexed;
  Texture_Create(&indexed, TEXFMT_INDEX8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
  indexed.palette = palette;
  // Sharing depends on the source: an INDEX8 texture lends its palette pointer, an L8 texture
  // passes on its format, and a plain A8R8G8B8 texture has no lookup and returns 0.
  EXPECT_EQ(Texture_ShareLookup(&a, &indexed), 1);
  EXPECT_EQ(a.palette, palette);
  TEXTURE_RECORD lum;
  Texture_Create(&lum, TEXFMT_L8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
  EXPECT_EQ(Texture_ShareLookup(&b, &lum), 1);
  EXPECT_EQ(b.format, TEXFMT_L8);
  EXPECT_EQ(Texture_ShareLookup(&c, &c), 0);
  a.palette = nullptr;
  Texture_ReleaseArray(records, 3);
  Texture_Release(&indexed);
  Texture_Release(&lum);
}

TEST(Texture, SamplerStatesAndColourScale)
{
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
  EXPECT_EQ(Texture_GetMagFilter(&t), 2u) << "linear filters by default";
  EXPECT_EQ(Texture_GetMinFilter(&t), 2u);
  EXPECT_EQ(Texture_GetMipFilter(&t), 2u);
  EXPECT_EQ(Texture_GetMaxMipLevel(&t), 0u);
  EXPECT_EQ(Texture_GetMaxAnisotropy(&t), 1u);
  Texture_SetFilters(&t, 1, 1, 0);
  EXPECT_EQ(Texture_GetMinFilter(&t), 1u);
  EXPECT_EQ(Texture_GetMipFilter(&t), 0u);
  Texture_SetMaxAnisotropy(&t, 4);
  EXPECT_EQ(Texture_GetMaxAnisotropy(&t), 4u);
  Texture_SetAddressMode(&t, 1, 3);
  EXPECT_EQ(Texture_GetAddressMode(&t, 1), 3u);
  EXPECT_EQ(Texture_GetAddressMode(&t, 3), 0u);
  Texture_SetMipLodBias(&t, -0.5f);
  // The bias is a float kept among integer sampler words. Getting -0.5 back exactly shows that its
  // bits are stored, not a value converted to an integer.
  EXPECT_EQ(Texture_GetMipLodBias(&t), -0.5f);
  const float c[4] = {1.0f, 0.0f, 0.0f, 0.5f};
  Texture_SetBorderColorFloat(&t, c);
  // Half of 255 is 127.5 and gives 0x80, so the border colour is rounded to nearest, unlike the
  // truncating trilinear sample.
  EXPECT_EQ(Texture_GetBorderColor(&t), 0x80FF0000u);
  const float two[4] = {2, 2, 2, 2}, one[4] = {1, 1, 1, 1};
  Texture_SetColorScale(&t, two);
  EXPECT_TRUE(t.element.flags & ELEMENT_FLAG_SCALE_BIAS);
  // The element also keeps the reciprocal of the scale, 1 / 2 = 0.5. Setting a scale of 1 in every
  // channel returns to identity and clears the flag.
  EXPECT_EQ(t.element.recipScale[0], 0.5f);
  Texture_SetColorScale(&t, one);
  EXPECT_FALSE(t.element.flags & ELEMENT_FLAG_SCALE_BIAS);
  Texture_Release(&t);
}

}  // namespace

namespace {

// A material stand-in: one binding whose effect drew in frame 40.
std::vector<const TEXTURE_RECORD*> g_detached;
// Leaves the record with an empty list by pointing both ends back at its own link field, and notes
// the call for the test.
void DetachAll(TEXTURE_RECORD* t)
{
  g_detached.push_back(t);
  t->bindingFirst = t->bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t->bindingFirst);
}
// Returns the later of the record's stamp and 40, with 0 counting as no stamp: 12 gives 12 - 40 =
// -28 and so 40, while 50 stays 50.
int32_t EffectStamp(const TEXTURE_RECORD*, int32_t stamp) { return stamp == 0 || stamp - 40 < 0 ? 40 : stamp; }

TEST(Texture, BindingsComeFromTheMaterialHooks)
{
  const TEXTURE_BINDING_HOOKS hooks = {DetachAll, nullptr, EffectStamp};
  Texture_SetBindingHooks(&hooks);
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
  // The hook would answer 40 for a zero stamp, so a result of 0 shows that it is not asked while
  // the list is empty.
  EXPECT_EQ(Texture_GetLastUse(&t), 0) << "no bindings: the record's own stamp";
  static uint32_t fakeBinding[2];
  // Any address other than the record's own link field makes the list count as non-empty. The
  // hooks above never look inside the binding, so two plain words will do.
  t.bindingFirst = t.bindingLast = reinterpret_cast<TEXTURE_BINDING*>(fakeBinding);
  t.lastUse = 12;
  EXPECT_EQ(Texture_GetLastUse(&t), 40);
  char row[256];
  Texture_FormatCsvRow(&t, row, sizeof(row));
  EXPECT_NE(std::string(row).find(",BOUND"), std::string::npos);
  t.lastUse = 0;
  g_detached.clear();
  Texture_Release(&t);
  ASSERT_EQ(g_detached.size(), 1u) << "release detaches the bindings";
  // The hooks point at functions and data of this test, so they are taken out again before other
  // textures are released.
  Texture_SetBindingHooks(nullptr);
}

}  // namespace

namespace {

TEST(Texture, SizeLimitsMoveThePixelsOfEveryFace)
{
  // A cube of 8 x 8 with 4 levels, one word a texel holding face * 1000 + level * 100 + index.
  TEXTURE_RECORD t;
  // One face needs 64 + 16 + 4 + 1 = 85 words for its four levels.
  std::vector<uint32_t> px(6 * (64 + 16 + 4 + 1));
  Texture_Create(&t, TEXFMT_A8R8G8B8, 8, 8, 1, 6, 4, px.data(), 0, 0, nullptr, 0);
  for (uint32_t f = 0; f < 6; ++f)
    for (uint32_t l = 0; l < 4; ++l) {
      uint32_t* level = reinterpret_cast<uint32_t*>(Texture_GetLevelPointer(&t, f, l));
      for (uint32_t i = 0; i < Texture_GetLevelBytes(&t, l) / 4; ++i) level[i] = f * 1000 + l * 100 + i;
    }
  Texture_SetMaxWidth(2);
  // Dropping 8 x 8 and 4 x 4 leaves 4 + 1 = 5 words a face instead of 85, so each face's kept
  // levels are found at a new distance from the start.
  Texture_ApplySizeLimits(&t);
  Texture_SetMaxWidth(65535);
  EXPECT_EQ(t.width, 2u);
  EXPECT_EQ(Texture_GetLevels(&t), 2u);
  for (uint32_t f = 0; f < 6; ++f) {
    const uint32_t* level0 = reinterpret_cast<const uint32_t*>(Texture_GetLevelPointer(&t, f, 0));
    const uint32_t* level1 = reinterpret_cast<const uint32_t*>(Texture_GetLevelPointer(&t, f, 1));
    // Old level 2 is now level 0 and old level 3 is level 1. Face 5 thus expects 5203 and 5300,
    // values that no other texel holds.
    EXPECT_EQ(level0[3], f * 1000 + 200 + 3) << "face " << f;
    EXPECT_EQ(level1[0], f * 1000 + 300) << "face " << f;
  }
  Texture_Release(&t);
}

}  // namespace

#include "cmdlist_fixture.h"

namespace {

// The texture class through the device-object slots: made and filled by the GPU thread's passes.
struct TextureSlotTest : GfxDeviceTest {
  TestPusher pusher;
  // The pusher needs its device before it is installed, and the texture module comes last because
  // it relies on the slots that were just reset.
  void SetUp() override
  {
    GfxDeviceTest::SetUp();
    CreateDefault();
    DeviceObject_ResetModule();
    pusher.device = device_;
    pusher.Install();
    Texture_InitModule();
  }
  void TearDown() override
  {
    // A last pass lets the pusher handle requests still waiting before the objects are retired.
    pusher.Pass();
    pusher.Retire();  // released through the texture class, so before it is unregistered
    Texture_ShutdownModule();
    pusher.Stop();
    DeviceObject_ResetModule();
    GfxDeviceTest::TearDown();
  }
};

TEST_F(TextureSlotTest, ARequestedTextureIsMadeAndUploadedByThePusher)
{
  std::vector<uint32_t> px(16);
  for (uint32_t i = 0; i < 16; ++i) px[i] = 0xFF000000u | i;
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, px.data(), 0, 0, nullptr, 0);
  void* cell = nullptr;
  // Asking through the slot is all the test does here; the object is made and filled during the
  // two passes, after which the slot is ready.
  DeviceObject_Request(&t.slot, &cell);
  pusher.Pass();
  pusher.Pass();
  void* object = DeviceObject_Get(&t.slot);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(t.slot.state.load(), DEVOBJ_READY);
  HostGfxLockedRect r{};
  ASSERT_EQ(HostGfx_TextureLockRect(static_cast<HostGfxTexture*>(object), 0, &r, nullptr, 0), HOSTGFX_OK);
  uint32_t last;
  // Row 3 at byte 12 is texel 15, the last one. Using the pitch keeps this right when the device
  // pads its rows.
  std::memcpy(&last, static_cast<uint8_t*>(r.bits) + 3 * r.pitch + 12, 4);
  HostGfx_TextureUnlockRect(static_cast<HostGfxTexture*>(object), 0);
  EXPECT_EQ(last, 0xFF00000Fu);
  // An edit asks for a new upload, which the next pass carries.
  Texture_WriteTexel(&t, 0xFFABCDEF, 3, 3, 0, 0, 0, 0);
  pusher.Pass();
  ASSERT_EQ(HostGfx_TextureLockRect(static_cast<HostGfxTexture*>(object), 0, &r, nullptr, 0), HOSTGFX_OK);
  std::memcpy(&last, static_cast<uint8_t*>(r.bits) + 3 * r.pitch + 12, 4);
  HostGfx_TextureUnlockRect(static_cast<HostGfxTexture*>(object), 0);
  EXPECT_EQ(last, 0xFFABCDEFu);
  Texture_Release(&t);
}

// A render-target texture's levels do not lock: its pixels go up and come back through a
// temporary surface.
TEST_F(TextureSlotTest, ARenderTargetTextureUploadsAndReadsBackThroughASurface)
{
  std::vector<uint32_t> px(16);
  for (uint32_t i = 0; i < 16; ++i) px[i] = 0xFF000000u | i * 0x010203u;
  // A second copy is needed because px is the record's own pixel memory, which is cleared and then
  // overwritten by the read-back.
  const std::vector<uint32_t> stored = px;
  TEXTURE_RECORD t;
  Texture_CreateRenderTarget(&t, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, px.data(), 0);
  ASSERT_EQ(Texture_GetKind(&t), TEXTURE_KIND_2D);
  ASSERT_TRUE(t.flags & TEXFLAG_RENDER_TARGET);
  void* cell = nullptr;
  DeviceObject_Request(&t.slot, &cell);
  pusher.Pass();
  pusher.Pass();
  void* object = DeviceObject_Get(&t.slot);
  ASSERT_NE(object, nullptr);
  HostGfxLockedRect r{};
  ASSERT_NE(HostGfx_TextureLockRect(static_cast<HostGfxTexture*>(object), 0, &r, nullptr, 0), HOSTGFX_OK)
      << "the level of a render target does not lock";
  // With the CPU side zeroed, the original values can come back from the device object alone.
  std::fill(px.begin(), px.end(), 0u);
  DeviceObject_RequestTransfer(&t.slot, 1);
  pusher.Pass();
  EXPECT_EQ(px, stored) << "the upload reached the object and the read-back brought it back";
  HostGfxSurface* level = Texture_GetLevelSurface(&t, object, 0, 0);
  ASSERT_NE(level, nullptr);
  // Changes the colour on the device without touching px, so the next read-back must fetch new
  // data and cannot succeed on what the first one left behind.
  ASSERT_EQ(HostGfx_ColorFill(device_, level, nullptr, 0xFF336699u), HOSTGFX_OK);
  // The surface was obtained just for the fill and is given back before the next pass reads the
  // texture.
  Surface_Release(0, level);
  DeviceObject_RequestTransfer(&t.slot, 1);
  pusher.Pass();
  EXPECT_EQ(px[0], 0xFF336699u);
  EXPECT_EQ(px[15], 0xFF336699u);
  Texture_Release(&t);
}

}  // namespace
