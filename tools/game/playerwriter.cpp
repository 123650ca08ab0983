#include "tools/game/playerwriter.h"

#include "tools/roster/sampleclubs.h"

#include "tools/rig/playerbody.h"
#include "tools/rig/playerbodymid.h"
#include "tools/rig/playerface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "basketball/code/playeritems.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/sweat.h"
#include "common/code/arena/uniformart.h"
#include "common/code/content/faceanim.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/shoecatalog.h"
#include "tools/content/avatarwriter.h"
#include "tools/game/letteringwriter.h"
#include "hpl/code/ratings/draftimport.h"
#include "tools/scene/hashname.h"
#include "basketball/code/playerloader.h"
#include "tools/roster/rosterwriter.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kShorts[3] = {0xF91EE26Eu, 0xFECC5E2Cu, 0x0531D15Au};
constexpr NAME_HASH kJerseys[15] = {0x1D6F16CFu, 0x81F7F4A0u, 0x7A0A7BD6u, 0x9BFB6461u, 0xC6578E70u,
                                    0x3DAA0106u, 0xD80E99C2u, 0x5A434718u, 0xA1BEC86Eu, 0x8F2D3310u,
                                    0x115CB06Cu, 0xEAA13F1Au, 0xB274D382u, 0x9029F509u, 0x6BD47A7Fu};
constexpr uint32_t kSkin = 0xFFC08860u, kWhite = 0xFFFFFFFFu, kShoe = 0xFF202020u;

NAME_HASH H(const char* s) { return Hash_Narrow(s); }

PEOPLE_MODEL Model(const char16_t* name, std::vector<PEOPLE_MATERIAL> materials)
{
  PEOPLE_MODEL m;
  m.name = name;
  m.skeletonBones = HUMAN_JOINTS;  // the shared skeleton's own bones, as the players' joints
  m.materials = std::move(materials);
  m.shaped = true;
  m.channels = {u"armU_lrg", u"armU_sml", u"armL_lrg", u"armL_sml", u"less_muscles", u"shoulders_sml", u"chest_sml",
                u"waist_lrg", u"leg_sml", u"leg_lrg", u"calf_high", u"thin_legs", u"fat", u"skinny"};
  return m;
}

PEOPLE_MATERIAL Uniform(NAME_HASH name, uint32_t regions) { return PEOPLE_MATERIAL{name, regions, kWhite, 0, 1, PEOPLE_LOOK_UNIFORM}; }
PEOPLE_MATERIAL Skin(NAME_HASH name, uint32_t regions, uint32_t colour = kSkin) { return PEOPLE_MATERIAL{name, regions, colour, 0, 0, PEOPLE_LOOK_SKIN}; }
PEOPLE_MATERIAL Basic(NAME_HASH name, uint32_t colour, uint32_t regions = PEOPLE_NONE)
{
  return PEOPLE_MATERIAL{name, regions, colour, 0, 0, PEOPLE_LOOK_BASIC};
}
PEOPLE_MATERIAL Eye(NAME_HASH name) { return PEOPLE_MATERIAL{name, PEOPLE_NONE, kWhite, 1, 0, PEOPLE_LOOK_EYE}; }

// A court body: skin over head and arms, the uniform over torso and legs; the lower details carry
// every jersey and shorts scene's material over the same regions (the player's one is shown).
PEOPLE_MODEL CourtBody(const char16_t* name, bool pieces)
{
  std::vector<PEOPLE_MATERIAL> m = {Skin(PLAYER_MAT_CHEST, PEOPLE_HEAD | PEOPLE_ARMS), Skin(PLAYER_MAT_HANDS, PEOPLE_NONE),
                                    Skin(PLAYER_MAT_HANDS2, PEOPLE_NONE),           Skin(PLAYER_MAT_LEGS, PEOPLE_SHINS),
                                    Basic(PLAYER_MAT_SHOE, kShoe, PEOPLE_FEET),     Basic(PLAYER_MAT_SHOE2, kShoe)};
  // One material per accessory variant, hidden unless the player wears it.
  for (int32_t i = 0; i < PLAYER_ITEM_COUNT; ++i) m.push_back(Basic(PlayerItems_MaterialOf(i), kWhite));
  if (pieces) {
    for (NAME_HASH j : kJerseys) m.push_back(Uniform(j, PEOPLE_TORSO));
    for (NAME_HASH s : kShorts) m.push_back(Uniform(s, PEOPLE_THIGHS));
  }
  PEOPLE_MODEL body = Model(name, m);
  body.fingers = PLAYER_FINGER_JOINT_NAMES;
  return body;
}

// The medium and high bodies hold every bone their rigs write (the skin follows the first 23, the
// animation's joints, which the draw poses after the rig), and their first channels are the rigs'
// corrective weights, ahead of the named shape channels.
PEOPLE_MODEL RiggedBody(const char16_t* name, bool pieces)
{
  PEOPLE_MODEL body = CourtBody(name, pieces);
  body.skeletonBones = RIG_PLAYER_BODY_BONES;
  std::vector<std::u16string> channels;
  for (uint32_t i = 0; i < RIG_PLAYER_BODY_WEIGHTS; ++i) {
    const char16_t digits[3] = {static_cast<char16_t>(u'0' + i / 10), static_cast<char16_t>(u'0' + i % 10), 0};
    channels.push_back(u"corrective_" + std::u16string(digits));
  }
  channels.insert(channels.end(), body.channels.begin(), body.channels.end());
  body.channels = std::move(channels);
  return body;
}

PEOPLE_MODEL Piece(const char16_t* name, NAME_HASH material, uint32_t regions)
{
  PEOPLE_MODEL m = Model(name, {Uniform(material, regions)});
  m.regions = regions;
  m.channels.clear();
  return m;
}

void AddScene(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& desc, NAME_HASH name)
{
  std::vector<uint8_t> main, graphics;
  Scene_Write(desc, &main, &graphics);
  w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
}

}  // namespace

PEOPLE_MODEL PlayerWriter_HeadModel(const char16_t* name, int32_t low)
{
  PEOPLE_MODEL m;
  m.name = name;
  m.skeletonBones = HUMAN_JOINTS;
  m.regions = PEOPLE_HEAD;
  m.headSweatMap = true;
  m.shaped = true;
  if (!low) {
    // The on-court head carries the face rig's bones (the skin follows the first 23) and its pool.
    m.skeletonBones = RIG_PLAYER_FACE_BONES;
    m.pool = RigPool_PlayerFace();
    // The face channels the faces' pose values drive, as its blend channels.
    for (NAME_HASH h : FACE_SKELETON_CHANNEL_NAMES) m.channels.push_back(HashName_Make(u"FACE", h));
  }
  m.materials = {Skin(PLAYER_MAT_FACE, PEOPLE_HEAD, PLAYER_WRITER_FACE_COLOUR),
                 Eye(PLAYER_MAT_EYE),
                 {PLAYER_MAT_HAIR, PEOPLE_NONE, kShoe, 0, 0, PEOPLE_LOOK_HAIR},
                 Basic(PLAYER_MAT_HEADBAND, kWhite),
                 Basic(PLAYER_MAT_EYELASH, kShoe),
                 Basic(PLAYER_MAT_TEETH, kWhite)};
  if (low)
    for (NAME_HASH eye : PLAYER_LOW_EYES) m.materials.push_back(Eye(eye));
  return m;
}

std::vector<uint8_t> PlayerWriter_HeadArchive(uint32_t headId)
{
  ARCHIVE_WRITER w;
  const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
  w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
  AddScene(&w, dram, PeopleWriter_Scene(PlayerWriter_HeadModel(u"hihead", 0)), H("hihead"));
  AddScene(&w, dram, PeopleWriter_Scene(PlayerWriter_HeadModel(u"lohead", 1)), H("lohead"));
  // His face and chest in his skin tone, his hair in one of the hair colours; the maps the
  // software shaders do not read in neutral fills.
  const uint32_t skin = PlayerWriter_SkinToneTint(RosterWriter_HeadSkinTone(headId));
  static constexpr uint32_t kHair[4] = {0xFF141010u, 0xFF2E2016u, 0xFF5A3E24u, 0xFFB8985Cu};
  AvatarWriter_AddTexture(&w, H("face_color"), skin);
  AvatarWriter_AddTexture(&w, H("chest_color"), skin);
  AvatarWriter_AddTexture(&w, H("face_normal"), 0xFF8080FFu);
  AvatarWriter_AddTexture(&w, H("face_specsub"), 0xFF404040u);
  AvatarWriter_AddTexture(&w, H("hair_color"), kHair[headId / ROSTER_SAMPLE_SKIN_TONES % 4]);
  return w.WriteStatic();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> PlayerWriter_HeadArchives()
{
  std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
  for (uint32_t i = 0; i < ROSTER_SAMPLE_HEADS; ++i) {
    PLAYER_RECORD p{};
    p.headId = static_cast<uint16_t>(ROSTER_SAMPLE_FIRST_HEAD + i);
    char16_t name[64] = {};
    PlayerLoader_PlayerTextureFileName(&p, name, 64);
    std::string file;
    for (const char16_t* c = name; *c != 0; ++c) file.push_back(static_cast<char>(*c));
    out.push_back({file, PlayerWriter_HeadArchive(p.headId)});
  }
  return out;
}

std::vector<uint8_t> PlayerWriter_ShoeArchive(uint32_t colour)
{
  ARCHIVE_WRITER w;
  w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
  w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
  AvatarWriter_AddTexture(&w, H("shoe_color"), colour);
  AvatarWriter_AddTexture(&w, H("shoe_normal"), 0xFF8080FFu);
  return w.WriteStatic();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> PlayerWriter_ShoeArchives()
{
  std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
  struct PAIR {
    int32_t line, colourway;
  };
  std::vector<PAIR> pairs = {{0, 0}};
  for (int32_t c = 0; c < ShoeCatalog_ColourCount(1, 0); ++c) pairs.push_back({1, c});
  for (const PAIR& pair : pairs) {
    for (int32_t shoeId = 0; shoeId < 2; ++shoeId) {
      char16_t name[64] = {};
      PlayerLoader_CatalogueShoeFileName(shoeId, pair.line, 0, pair.colourway, name, 64);
      std::string file;
      for (const char16_t* c = name; *c != 0; ++c) file.push_back(static_cast<char>(*c));
      // White or black, tinted by the colourway so that every pair differs.
      const uint32_t base = shoeId == 0 ? 0xFFE0E0E0u : 0xFF202020u;
      const uint32_t tint = static_cast<uint32_t>(pair.line * 9 + pair.colourway) * 0x00050301u;
      out.push_back({file, PlayerWriter_ShoeArchive(shoeId == 0 ? base - tint : base + tint)});
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> PlayerWriter_OwnUniformArchives(const std::vector<int32_t>& numbers)
{
  std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
  for (const int32_t n : numbers) {
    char uniform[32], fonts[32];
    std::snprintf(uniform, sizeof uniform, "ud%03d.iff", n);
    std::snprintf(fonts, sizeof fonts, "fud%03d.iff", n);
    ARCHIVE_WRITER u;
    const uint32_t dram = u.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    u.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    PlayerWriter_AddUniform(&u, dram, PlayerWriter_UniformColour(uniform));
    out.push_back({uniform, u.WriteStatic()});
    ARCHIVE_WRITER f;
    const uint32_t fontDram = f.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    f.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    LetteringWriter_AddFonts(&f, fontDram, 0xFFFFFFFFu);
    out.push_back({fonts, f.WriteStatic()});
  }
  return out;
}

std::vector<int32_t> PlayerWriter_SampleUniformNumbers() { return {5, 15, 900, 999}; }

std::vector<PEOPLE_ENTRY> PlayerWriter_GlobalModels()
{
  std::vector<PEOPLE_ENTRY> out;
  out.push_back({PLAYER_BODY_DEFAULT, RiggedBody(u"player_body", true)});
  out.push_back({PLAYER_BODY_LOW, CourtBody(u"player_body_low", true)});
  out.push_back({PLAYER_BODY_HIGH, RiggedBody(u"player_body_high", false)});
  PEOPLE_MODEL bench = Model(u"player_bench", {Skin(PLAYER_MAT_CHEST, PEOPLE_HEAD | PEOPLE_ARMS),
                                               Skin(PLAYER_MAT_HANDS, PEOPLE_NONE),
                                               Skin(PLAYER_MAT_LEGS, PEOPLE_SHINS),
                                               Uniform(PLAYER_MAT_JERSEY, PEOPLE_TORSO),
                                               Uniform(PLAYER_MAT_SHORTS, PEOPLE_THIGHS),
                                               Basic(PLAYER_MAT_SHOE, kShoe, PEOPLE_FEET)});
  bench.shape = &RIG_SHAPE_PLAYER_BENCH;  // skinned to the bench rig's bones
  out.push_back({PLAYER_BODY_BENCH, bench});
  PEOPLE_MODEL reflection = Model(u"player_reflection", {{PLAYER_MAT_FACE, PEOPLE_HEAD, kSkin},
                                                         {PLAYER_MAT_CHEST, PEOPLE_ARMS, kSkin},
                                                         {PLAYER_MAT_LEGS, PEOPLE_SHINS, kSkin},
                                                         Uniform(PLAYER_MAT_JERSEY, PEOPLE_TORSO),
                                                         Uniform(PLAYER_MAT_SHORTS, PEOPLE_THIGHS),
                                                         {PLAYER_MAT_SHOE_REFLECTION, PEOPLE_FEET, kShoe}});
  reflection.channels.clear();
  for (PEOPLE_MATERIAL& r : reflection.materials) r.look = PEOPLE_LOOK_PLAIN;  // the reflections keep the plain colour
  out.push_back({PLAYER_BODY_REFLECTION, reflection});
  for (int32_t i = 0; i < 15; ++i) {
    std::u16string name = u"jersey_" + std::u16string(1, static_cast<char16_t>(u'a' + i));
    out.push_back({kJerseys[i], Piece(name.c_str(), PLAYER_MAT_JERSEY, PEOPLE_TORSO)});
  }
  for (int32_t i = 0; i < 3; ++i) {
    std::u16string name = u"shorts_" + std::u16string(1, static_cast<char16_t>(u'a' + i));
    out.push_back({kShorts[i], Piece(name.c_str(), PLAYER_MAT_SHORTS, PEOPLE_THIGHS)});
  }
  // The created players' heads, shared by all of them; the on-court one takes a created player's
  // face shapes as blend channels named by the face record's shape hashes.
  PEOPLE_MODEL createdHead = PlayerWriter_HeadModel(u"playercreate_hihead", 0);
  for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i) {
    NAME_HASH shape = 0;
    HeadShape_GetNameHash(&shape, i);
    createdHead.channels.push_back(HashName_Make(u"SHAPE", shape));
  }
  out.push_back({H("playercreate_hihead"), createdHead});
  out.push_back({H("playercreate_lohead"), PlayerWriter_HeadModel(u"playercreate_lohead", 1)});
  return out;
}

void PlayerWriter_AddGlobal(ARCHIVE_WRITER* w, uint32_t dram)
{
  for (const PEOPLE_ENTRY& e : PlayerWriter_GlobalModels()) AddScene(w, dram, PeopleWriter_Scene(e.model), e.name);
  // What the player materials bind from any package (the people writer's own are not repeated).
  // The legs in each skin tone (the plain one for a player of none).
  for (int32_t tone = 0; tone < ROSTER_SAMPLE_SKIN_TONES; ++tone) {
    char name[24];
    std::snprintf(name, sizeof name, "legs_%02d_color", tone);
    AvatarWriter_AddTexture(w, H(name), PlayerWriter_SkinToneTint(tone));
  }
  AvatarWriter_AddTexture(w, H("legs_color"), PlayerWriter_SkinToneTint(0));
  uint32_t c = 0xFF705030u;
  for (const char* n : {"legs_specsub", "legs_normal", "chest_specsub", "chest_normal", "chest_smooth",
                        "face_smooth", "sweat_streaks_chest", "sweat_streaks_legs", "sweat_streaks_face", "unif_weave",
                        "headband_n", "drop", "arenasweatrefl", "face_wrinkle_regions", "face_wrinkle_nrml",
                        "face_wrinkle_nrml_neg"}) {
    AvatarWriter_AddTexture(w, H(n), c);
    c = 0xFF000000u | ((c * 0x9E3779B1u) >> 8);
  }
  for (NAME_HASH eye : {0x12EB0B61u, 0x26AF15BBu, 0x1F27FF7Au}) AvatarWriter_AddTexture(w, eye, 0xFF6080A0u);
  // The sweat production maps: how much a head (shaved, with hair) and a body sweat at most.
  for (const auto& [map, colour] : {std::pair<NAME_HASH, uint32_t>{SWEAT_PRODUCTION_HEAD_SHAVED, 0xFFC0C0C0u},
                                    {SWEAT_PRODUCTION_HEAD_HAIR, 0xFF909090u},
                                    {SWEAT_PRODUCTION_BODY, 0xFFB0B0B0u}})
    AvatarWriter_AddTexture(w, map, colour);
  // The accessories' colour textures and normal maps.
  for (const char16_t* const* t = PLAYER_ACCESSORY_TEXTURES; *t != nullptr; ++t) {
    AvatarWriter_AddTexture(w, Hash_Wide(*t), 0xFFF0F0F0u);
    AvatarWriter_AddTexture(w, Hash_Wide((std::u16string(*t) + u"_n").c_str()), 0xFF8080FFu);
  }
  // The blank textures the players' names and numbers are drawn into.
  LetteringWriter_AddTargets(w, LETTERING_WRITER_TARGETS);
}

uint32_t PlayerWriter_SkinToneTint(int32_t tone)
{
  // Times the skin materials' colour: light to dark.
  static constexpr uint32_t kTints[ROSTER_SAMPLE_SKIN_TONES] = {0xFFFFFFFFu, 0xFFE8DCD0u, 0xFFC8B4A0u,
                                                                0xFFA08470u, 0xFF785C4Cu, 0xFF584036u};
  return kTints[tone < 0 ? 0 : tone >= ROSTER_SAMPLE_SKIN_TONES ? ROSTER_SAMPLE_SKIN_TONES - 1 : tone];
}

uint32_t PlayerWriter_UniformColour(const std::string& archiveName)
{
  // Bright and apart, by the number in the name (home101, away102, ud005); a sample roster
  // uniform (uniform0 to uniform3) in its club's colour, the colour the score bug shows.
  static constexpr uint32_t kColours[] = {0xFFD02020u, 0xFF2040D0u, 0xFF20A040u, 0xFFE0C020u, 0xFF8020C0u, 0xFFE07010u};
  uint32_t n = 0;
  for (char c : archiveName)
    if (c >= '0' && c <= '9') n = n * 10 + static_cast<uint32_t>(c - '0');
  if (archiveName.rfind("uniform", 0) == 0 && n < static_cast<uint32_t>(SAMPLE_UNIFORMS))
    return 0xFF000000u | SampleClub_Colour(SampleUniform_TeamId(static_cast<int32_t>(n)));
  return kColours[n % (sizeof kColours / sizeof kColours[0])];
}

std::vector<uint8_t> PlayerWriter_UniformData()
{
  float f[PLAYER_UNIFORM_DATA_BYTES / 4] = {};
  const uint32_t numbered = 1;
  const float name[5] = {0.25f, 0.2f, 0.1f, 0.5f, 0.05f};     // 40-56
  const float number0[4] = {0.5f, 0.45f, 0.35f, 0.35f};       // 60-72
  const float number1[4] = {0.5f, 0.55f, 0.3f, 0.3f};         // 76-88
  const float shorts[4] = {0.3f, 0.6f, 0.2f, 0.2f};           // 92-104
  std::memcpy(&f[10], name, sizeof name);
  std::memcpy(&f[15], number0, sizeof number0);
  std::memcpy(&f[19], number1, sizeof number1);
  std::memcpy(&f[23], shorts, sizeof shorts);
  std::vector<uint8_t> out(sizeof f);
  std::memcpy(out.data(), f, sizeof f);
  std::memcpy(out.data() + 12, &numbered, 4);
  return out;
}

namespace {

// A uniform archive's textures and their fills: the two spec maps in the uniform's colour, the
// others in colours stepped from it.
template <typename F>
void ForEachUniformTexture(uint32_t colour, F f)
{
  for (const char* n : {"unifspec", "shortspec"}) f(H(n), colour);
  uint32_t c = colour;
  for (const char* n : {"unifbump", "unif", "uniffab", "shortbump", "short", "shortfab", "band0"}) {
    c = 0xFF000000u | ((c * 0x9E3779B1u) >> 8);
    f(H(n), c);
  }
}

}  // namespace

uint32_t PlayerWriter_UniformTextureColour(uint32_t colour, NAME_HASH texture)
{
  uint32_t found = 0;
  ForEachUniformTexture(colour, [&](NAME_HASH name, uint32_t fill) {
    if (name == texture) found = fill;
  });
  return found;
}

void PlayerWriter_AddUniform(ARCHIVE_WRITER* w, uint32_t dram, uint32_t colour)
{
  ForEachUniformTexture(colour, [&](NAME_HASH name, uint32_t fill) { AvatarWriter_AddTexture(w, name, fill); });
  w->SetData(w->AddResource(H("unidata"), UNIFORM_ART_TYPE), dram, PlayerWriter_UniformData());
  // The lettering in white on the team's colour.
  LetteringWriter_AddFonts(w, dram, 0xFFFFFFFFu);
}
