#include "tools/game/createpartswriter.h"

#include <cstdio>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/game/letteringwriter.h"
#include "zqresource/resource.h"

namespace {

struct FILL {
  uint32_t colour;
  int32_t width, height;
  bool shaped;  // an overlay: ink inside its ellipse, clear outside
};

uint32_t FillTexel(int32_t x, int32_t y, const void* data)
{
  const FILL& f = *static_cast<const FILL*>(data);
  if (!f.shaped) return f.colour;
  return CreatePartsWriter_IsInk(x, y, f.width, f.height) ? f.colour : f.colour & 0x00FFFFFFu;
}

void Add(ARCHIVE_WRITER* w, const char* name, int32_t width, int32_t height, uint32_t colour, bool shaped)
{
  const FILL f{colour, width, height, shaped};
  LetteringWriter_AddTexture(w, Hash_Narrow(name), static_cast<uint16_t>(width), static_cast<uint16_t>(height), 1,
                             FillTexel, &f);
}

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
    Add(&w, k.scratch, k.width, k.height, 0, false);
  }
  return w.WriteStatic();
}

std::vector<uint8_t> Tattoos()
{
  ARCHIVE_WRITER w = Archive();
  char name[32];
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
  const uint32_t blank = 0xFF808080u;
  Add(&w, "head", CREATE_PARTS_BASE_SIZE, CREATE_PARTS_BASE_SIZE, blank, false);
  Add(&w, "hair", CREATE_PARTS_HAIR_SIZE, CREATE_PARTS_HAIR_SIZE, blank, false);
  Add(&w, "chest", CREATE_PARTS_BASE_SIZE, CREATE_PARTS_BASE_SIZE, blank, false);
  Add(&w, "goggle", CREATE_PARTS_GOGGLE_SIZE, CREATE_PARTS_GOGGLE_SIZE, blank, false);
  return w.WriteStatic();
}

}  // namespace

uint32_t CreatePartsWriter_SkinColour(int32_t tone)
{
  // Light to dark in eight steps.
  const uint32_t r = 0xF0u - static_cast<uint32_t>(tone) * 0x16u, g = 0xC8u - static_cast<uint32_t>(tone) * 0x14u,
                 b = 0xA8u - static_cast<uint32_t>(tone) * 0x12u;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

uint32_t CreatePartsWriter_HairColour(int32_t colour, int32_t style)
{
  static const uint32_t kColours[CREATE_PARTS_HAIR_COLOURS] = {0x201810u, 0x604020u, 0xC0A060u, 0x909090u};
  // Each style a shade apart, so that a test can tell which texture was copied.
  return 0xFF000000u | (kColours[colour & 3] + static_cast<uint32_t>(style & 0x0F) * 0x010101u);
}

uint32_t CreatePartsWriter_TattooColour(int32_t design)
{
  return 0xFF000000u | (0x203060u + static_cast<uint32_t>(design) * 0x080402u);
}

bool CreatePartsWriter_IsInk(int32_t x, int32_t y, int32_t width, int32_t height)
{
  const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f;
  const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) - 0.5f;
  return dx * dx + dy * dy < 0.2f;
}

const std::vector<std::pair<std::string, std::vector<uint8_t>>>& CreatePartsWriter_Archives()
{
  // Written once for a process: the writers are deterministic and the textures are large.
  static const std::vector<std::pair<std::string, std::vector<uint8_t>>> archives = {{"pcface.iff", Bases("face")},          {"pchair.iff", Hair()},          {"pcchest.iff", Bases("chest")},
          {"pcarmtats.iff", Tattoos()},     {"pcfacehair.iff", FacialHair()}, {"createpholder.iff", Placeholders()}};
  return archives;
}
