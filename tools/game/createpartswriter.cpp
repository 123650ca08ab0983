/*
 * Generates the player creation texture archives from formulas: skin, hair, facial hair, tattoos,
 * face images and grey placeholders. Each archive function starts from Archive(), which fixes the
 * block order, adds its textures by hashed name and returns the finished bytes. Most textures go
 * through Add and FillTexel as one colour, either filling the image or cut to an ellipse; the face
 * images are computed texel by texel and stored inside a scene. The public colour and shape
 * functions are the single source of the texel values, so a caller can work out what a texture
 * holds.
 */
#include "tools/game/createpartswriter.h"

#include <cstdio>

#include <cstring>

#include "core/hash.h"
#include "gfx/texformat.h"
#include "tools/archive/archive.h"
#include "tools/game/letteringwriter.h"
#include "tools/menus/menuwriters.h"
#include "tools/scene/scene.h"
#include "zqresource/resource.h"

namespace {

struct FILL {
  uint32_t colour;
  int32_t width, height;
  bool shaped;  // an overlay: ink inside its ellipse, clear outside
};

// Outside the ellipse only the alpha is cleared: 0xFF203060 becomes 0x00203060, with the colour
// bits kept.
uint32_t FillTexel(int32_t x, int32_t y, const void* data)
{
  const FILL& f = *static_cast<const FILL*>(data);
  if (!f.shaped) return f.colour;
  return CreatePartsWriter_IsInk(x, y, f.width, f.height) ? f.colour : f.colour & 0x00FFFFFFu;
}

void Add(ARCHIVE_WRITER* w, const char* name, int32_t width, int32_t height, uint32_t colour, bool shaped)
{
  // Lives on this stack frame and is handed over by address, so the texel callback must not run
  // after Add returns. The casts below limit both sides to 65535.
  const FILL f{colour, width, height, shaped};
  LetteringWriter_AddTexture(w, Hash_Narrow(name), static_cast<uint16_t>(width), static_cast<uint16_t>(height), 1,
                             FillTexel, &f);
}

// The order of the two AddBlock calls matters: FaceParts stores its scene with the literal block
// numbers 0 for DRAM and 1 for VRAM.
ARCHIVE_WRITER Archive()
{
  ARCHIVE_WRITER w;
  w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
  // Plain colours and shapes pack small on disk.
  w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16, 9);
  return w;
}

// The face or chest bases of every skin tone: "<stem>_{tone:D2}_color".
std::vector<uint8_t> Bases(const char* stem)
{
  ARCHIVE_WRITER w = Archive();
  char name[32];
  for (int32_t t = 0; t < CREATE_PARTS_SKIN_TONES; ++t) {
    std::snprintf(name, sizeof name, "%s_%02d_color", stem, t);
    Add(&w, name, CREATE_PARTS_BASE_SIZE, CREATE_PARTS_BASE_SIZE, CreatePartsWriter_SkinColour(t), false);
  }
  return w.WriteStatic();
}

// Fills the image row by row, four bytes a texel, and passes n through untouched, so that one
// texel function can serve several images, as ModeTexel does for the modes.
SCENE_TEXTURE FaceImage(uint32_t id, int32_t width, int32_t height, uint32_t (*texel)(int32_t x, int32_t y, int32_t n), int32_t n)
{
  SCENE_TEXTURE t;
  t.nameHash = id;
  t.format = TEXFMT_A8R8G8B8;
  t.width = static_cast<uint16_t>(width);
  t.height = static_cast<uint16_t>(height);
  t.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t c = texel(x, y, n);
      std::memcpy(&t.pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u], &c, 4);
    }
  return t;
}

uint32_t MeanFaceTexel(int32_t, int32_t, int32_t) { return CREATE_PARTS_FACE_MEAN_COLOUR; }

// Red moves by the full step, green by half of it the other way and blue by a quarter, around a
// middle of 127. A step of 20 would give 147, 117 and 132, and a step of 0 plain grey. The step
// must stay within 127 either way, or red would spill into the neighbouring bits.
uint32_t ModeTexel(int32_t x, int32_t y, int32_t n)
{
  const int32_t step = CreatePartsWriter_FaceModeStep(n, x, y);
  const uint32_t r = static_cast<uint32_t>(127 + step), g = static_cast<uint32_t>(127 - step / 2),
                 b = static_cast<uint32_t>(127 + step / 4);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// The strip is exactly one band per tone high, so the division ends at the last tone.
uint32_t StripTexel(int32_t, int32_t y, int32_t)
{
  return CreatePartsWriter_SkinColour(y / CREATE_PARTS_FACE_BAND_ROWS);
}

// The face bases and the face data set's head scene: the mean face, the skin strip and the
// texture modes.
std::vector<uint8_t> FaceParts()
{
  ARCHIVE_WRITER w = Archive();
  char name[32];
  for (int32_t t = 0; t < CREATE_PARTS_SKIN_TONES; ++t) {
    std::snprintf(name, sizeof name, "face_%02d_color", t);
    Add(&w, name, CREATE_PARTS_BASE_SIZE, CREATE_PARTS_BASE_SIZE, CreatePartsWriter_SkinColour(t), false);
  }
  SCENE_DESC head = MenuWriter_PlainScene(u"face_head", 0.0f);
  const int32_t side = CREATE_PARTS_FACE_SIZE;
  head.textures.push_back(FaceImage(CREATE_PARTS_FACE_MEAN_ID, side, side, MeanFaceTexel, 0));
  head.textures.push_back(
      FaceImage(CREATE_PARTS_FACE_STRIP_ID, side, CREATE_PARTS_FACE_BAND_ROWS * CREATE_PARTS_SKIN_TONES, StripTexel, 0));
  for (int32_t m : CREATE_PARTS_FACE_MODES) {
    // The texture's name is the mode as a single digit, which holds for modes 0 to 9 only. The
    // second element ends the string for the hash.
    const char16_t digits[2] = {static_cast<char16_t>(u'0' + m), 0};
    head.textures.push_back(FaceImage(Hash_Wide(digits), side, side, ModeTexel, m));
  }
  std::vector<uint8_t> main, graphics;
  Scene_Write(head, &main, &graphics);
  const uint32_t r = w.AddResource(CREATE_PARTS_FACE_HEAD_NAME, 0xE26C9B5Du);
  w.SetData(r, 0, main);
  if (!graphics.empty()) w.SetData(r, 1, graphics);
  return w.WriteStatic();
}

std::vector<uint8_t> Hair()
{
  ARCHIVE_WRITER w = Archive();
  char name[32];
  for (int32_t c = 0; c < CREATE_PARTS_HAIR_COLOURS; ++c)
    for (int32_t s = 0; s < CREATE_PARTS_HAIR_STYLES; ++s) {
      std::snprintf(name, sizeof name, "hair%02d%02d", c, s);
      Add(&w, name, CREATE_PARTS_HAIR_SIZE, CREATE_PARTS_HAIR_SIZE, CreatePartsWriter_HairColour(c, s), false);
    }
  return w.WriteStatic();
}

std::vector<uint8_t> FacialHair()
{
  ARCHIVE_WRITER w = Archive();
  char name[32];
  struct KIND {
    const char* stem;
    const char* scratch;
    int32_t styles, width, height;
  };
  const KIND kinds[] = {
      {"beard", "beard_temp", 7, CREATE_PARTS_BEARD_WIDTH, CREATE_PARTS_BEARD_HEIGHT},
      {"stache", "stache_temp", 7, CREATE_PARTS_STACHE_WIDTH, CREATE_PARTS_STACHE_HEIGHT},
      {"goatee", "goatee_temp", 3, CREATE_PARTS_GOATEE_SIZE, CREATE_PARTS_GOATEE_SIZE},
  };
  for (const KIND& k : kinds) {
    for (int32_t c = 0; c < CREATE_PARTS_HAIR_COLOURS; ++c)
      for (int32_t s = 0; s < k.styles; ++s) {
        std::snprintf(name, sizeof name, "%s%02d%02d", k.stem, c, s);
        Add(&w, name, k.width, k.height, CreatePartsWriter_HairColour(c, s), true);
      }
    // The scratch texture has the size of its kind's overlays and starts with every texel zero,
    // thus fully clear.
    Add(&w, k.scratch, k.width, k.height, 0, false);
  }
  return w.WriteStatic();
}

std::vector<uint8_t> Tattoos()
{
  ARCHIVE_WRITER w = Archive();
  char name[32];
  // One design has the same colour and shape under all four stems; only the name differs. The
  // scratch textures below cover three stems, without one for "l_for".
  for (const char* stem : {"sho", "bic", "for", "l_for"})
    for (int32_t d = 0; d < CREATE_PARTS_TATTOO_DESIGNS; ++d) {
      std::snprintf(name, sizeof name, "%s_%02d", stem, d);
      Add(&w, name, CREATE_PARTS_TATTOO_SIZE, CREATE_PARTS_TATTOO_SIZE, CreatePartsWriter_TattooColour(d), true);
    }
  for (const char* scratch : {"sho_temp", "bic_temp", "for_temp"})
    Add(&w, scratch, CREATE_PARTS_TATTOO_SIZE, CREATE_PARTS_TATTOO_SIZE, 0, false);
  return w.WriteStatic();
}

std::vector<uint8_t> Placeholders()
{
  ARCHIVE_WRITER w = Archive();
  // Opaque mid grey, at the same size constants as the real bases and hair.
  const uint32_t blank = 0xFF808080u;
  Add(&w, "head", CREATE_PARTS_BASE_SIZE, CREATE_PARTS_BASE_SIZE, blank, false);
  Add(&w, "hair", CREATE_PARTS_HAIR_SIZE, CREATE_PARTS_HAIR_SIZE, blank, false);
  Add(&w, "chest", CREATE_PARTS_BASE_SIZE, CREATE_PARTS_BASE_SIZE, blank, false);
  Add(&w, "goggle", CREATE_PARTS_GOGGLE_SIZE, CREATE_PARTS_GOGGLE_SIZE, blank, false);
  return w.WriteStatic();
}

}  // namespace

// Tone 0 is 0xFFF0C8A8 and tone 7 is 0xFF563C2A. The subtraction is unsigned, so from tone 10 on
// blue would wrap and spill over the other channels.
uint32_t CreatePartsWriter_SkinColour(int32_t tone)
{
  // Light to dark in eight steps.
  const uint32_t r = 0xF0u - static_cast<uint32_t>(tone) * 0x16u, g = 0xC8u - static_cast<uint32_t>(tone) * 0x14u,
                 b = 0xA8u - static_cast<uint32_t>(tone) * 0x12u;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// Gives minus one, zero or plus one times the step constant. Blocks are 64 wide and 32 * (mode +
// 1) high: in mode 2 the texel (0, 100) gives 0 + 1 + 2 = 3, remainder 0, so one step down. Mode
// and coordinates must not be negative, since the remainder could then leave this range and mode
// -1 divides by zero.
int32_t CreatePartsWriter_FaceModeStep(int32_t mode, int32_t x, int32_t y)
{
  // Blocks a little above and below 127, a different tiling each mode.
  return ((x / 64 + y / (32 * (mode + 1)) + mode) % 3 - 1) * CREATE_PARTS_FACE_MODE_STEP;
}

// Both arguments wrap instead of failing: colour 4 reads as 0 and style 16 as 0. Colour 1 with
// style 5 gives 0xFF654525, and even style 15 carries no channel into the next.
uint32_t CreatePartsWriter_HairColour(int32_t colour, int32_t style)
{
  static const uint32_t kColours[CREATE_PARTS_HAIR_COLOURS] = {0x201810u, 0x604020u, 0xC0A060u, 0x909090u};
  // Each style a shade apart, so that a test can tell which texture was copied.
  return 0xFF000000u | (kColours[colour & 3] + static_cast<uint32_t>(style & 0x0F) * 0x010101u);
}

// Design 3 gives 0xFF383C66. Red grows fastest and has room up to design 27; beyond that it wraps.
uint32_t CreatePartsWriter_TattooColour(int32_t design)
{
  return 0xFF000000u | (0x203060u + static_cast<uint32_t>(design) * 0x080402u);
}

// Measures from the texel's centre in fractions of each side, so the shape stretches with the
// image. The radius is about 0.447, which leaves a clear rim: in a 64 by 64 image the middle row
// is clear at x = 2 and ink from x = 3.
bool CreatePartsWriter_IsInk(int32_t x, int32_t y, int32_t width, int32_t height)
{
  const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f;
  const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) - 0.5f;
  return dx * dx + dy * dy < 0.2f;
}

// The first call builds all six archives, and later calls return the same vector, so the reference
// can be kept while the process runs.
const std::vector<std::pair<std::string, std::vector<uint8_t>>>& CreatePartsWriter_Archives()
{
  // Written once for a process: the writers are deterministic and the textures are large.
  static const std::vector<std::pair<std::string, std::vector<uint8_t>>> archives = {{"pcface.iff", FaceParts()},          {"pchair.iff", Hair()},          {"pcchest.iff", Bases("chest")},
          {"pcarmtats.iff", Tattoos()},     {"pcfacehair.iff", FacialHair()}, {"createpholder.iff", Placeholders()}};
  return archives;
}
