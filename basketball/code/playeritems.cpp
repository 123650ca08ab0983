/*
 * Decides which accessory materials of a player's body model are visible and how they are textured
 * and tinted. PlayerItems_Refresh walks the render nodes while the in-game flag is set and runs
 * PlayerItems_Apply for each item on the court body. Apply finds the item's material, asks Choose
 * which hash the player's packed record words call for, and shows the material only when the two
 * hashes are equal. Choose turns a small code into a hash, through a range table, and into a
 * texture, colour and tweak entry, through a parallel table. The hashes in the range tables and in
 * the item list therefore have to agree.
 */
#include "basketball/code/playeritems.h"

#include <cmath>

#include "basketball/code/modelactor.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playermodel.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/roster/rosterrecords.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/texture.h"
#include "basketball/code/gamedata.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kKneeKey = 0xC67345B7u, kBandKey = 0x4A761C2Bu, kSleeveKey = 0x1363CDF0u;
constexpr NAME_HASH kColorSampler = 0x65347CF4u, kNormalSampler = 0x6096ED02u;
constexpr NAME_HASH kGroupPlayer = 0x98197A65u, kTweakName = 0x90797553u;

// Four entries of one texture in the four colour modes.
#define FOUR(name, key) {name, 0, key}, {name, 1, key}, {name, 2, key}, {name, 3, key}
// Index 0 is the empty entry and each FOUR covers the next four codes, so a code is 1 + 4 * group
// + colour mode. Code 7 is group 1 and mode 2: kneeitem_03 in the first team colour. Codes 17 to
// 20 have no entry here, because LegCode turns them into leg sleeves.
constexpr ACCESSORY_ENTRY kKnee[17] = {{}, FOUR(u"kneeitem_04", kKneeKey), FOUR(u"kneeitem_03", kKneeKey),
                                       FOUR(u"kneeitem_02", kSleeveKey), FOUR(u"kneeitem_04", kKneeKey)};
constexpr ACCESSORY_ENTRY kArm[5] = {{}, FOUR(u"armitem_01", kBandKey)};
// Codes 5 to 12 share one texture and codes 13 to 20 another. What tells those groups apart is the
// material that the wrist and band ranges pick for them.
constexpr ACCESSORY_ENTRY kWrist[21] = {{}, FOUR(u"wristitem_02", kBandKey), FOUR(u"wristitem_01", kBandKey),
                                        FOUR(u"wristitem_01", kBandKey), FOUR(u"rbanditem_01", kSleeveKey),
                                        FOUR(u"rbanditem_01", kSleeveKey)};
constexpr ACCESSORY_ENTRY kElbow[21] = {{}, FOUR(u"elbowitem_01", kKneeKey), FOUR(u"elbowitem_02", kSleeveKey),
                                        FOUR(u"wristitem_01", kBandKey), FOUR(u"wristitem_01", kBandKey),
                                        FOUR(u"elbowitem_01", kKneeKey)};
// Socks do not offer the team colours. SockCode passes 1 + colour or 3 + colour, so odd codes are
// black and even codes white; both styles use the same texture and differ in the material.
constexpr ACCESSORY_ENTRY kSock[5] = {{}, {u"legitem02_00", 1, kBandKey}, {u"legitem02_00", 0, kBandKey},
                                      {u"legitem02_00", 1, kBandKey}, {u"legitem02_00", 0, kBandKey}};
// Codes 1 and 2 serve sock style 3 in black and white. Codes 3 to 6 are the sleeves of knee codes
// 17 to 20 in the four colour modes.
constexpr ACCESSORY_ENTRY kLeg[7] = {{}, {u"legitem01_00", 1, kBandKey}, {u"legitem01_00", 0, kBandKey},
                                     FOUR(u"legitem_03", kSleeveKey)};
#undef FOUR

// A code's entry of a table; a code past the table is none.
template <int32_t N>
const ACCESSORY_ENTRY* EntryOf(const ACCESSORY_ENTRY (&table)[N], int32_t code)
{
  // The result is never null: code 0, a negative code and a code past the end give the empty
  // entry, whose texture is null.
  return code > 0 && code < N ? &table[code] : &table[0];
}

// The material of a code by its range {first, last, hash}, 0 outside every range.
struct RANGE {
  // Both ends belong to the range, so {13, 16} covers four codes.
  int32_t first, last;
  NAME_HASH hash;
};
template <int32_t N>
NAME_HASH HashOf(const RANGE (&ranges)[N], int32_t code)
{
  // The first range that holds the code wins. The tables below start at 1 or higher, so code 0
  // gives the hash 0, which means nothing is worn.
  for (const RANGE& r : ranges)
    if (code >= r.first && code <= r.last) return r.hash;
  return 0;
}

// count must stay below 32, or the shift that builds the mask is undefined. With word 0xA3,
// Bits(word, 0, 5) is 3 and Bits(word, 5, 5) is 5.
uint32_t Bits(uint32_t word, int32_t first, int32_t count) { return (word >> first) & ((1u << count) - 1u); }
const PLAYER_RECORD& Record(const GAME_PLAYER* p) { return p->copy; }
// The accessors below unpack p->copy, so p must not be null. A five-bit field can hold up to 31,
// more than the tables have entries; the codes are range checked later, in HashOf and EntryOf.
int32_t LeftWrist(const GAME_PLAYER* p) { return static_cast<int32_t>(Bits(Record(p).word128, 0, 5)); }
int32_t RightWrist(const GAME_PLAYER* p) { return static_cast<int32_t>(Bits(Record(p).word128, 5, 5)); }
int32_t LeftElbow(const GAME_PLAYER* p) { return static_cast<int32_t>(Bits(Record(p).word128, 10, 5)); }
int32_t SockStyle(const GAME_PLAYER* p) { return static_cast<int32_t>(Bits(Record(p).word128, 15, 2)); }
int32_t RightElbow(const GAME_PLAYER* p) { return static_cast<int32_t>(Bits(Record(p).word128, 18, 5)); }
int32_t LeftArm(const GAME_PLAYER* p) { return static_cast<int32_t>(Bits(Record(p).word128, 24, 3)); }
int32_t RightArm(const GAME_PLAYER* p) { return static_cast<int32_t>(Bits(Record(p).word128, 27, 3)); }
int32_t Knee(const GAME_PLAYER* p, int32_t right) { return static_cast<int32_t>(Bits(Record(p).word132, right ? 5 : 0, 5)); }
// The arm field has three bits. Values 5 to 7 count as no sleeve here and match no arm range
// either, so the wrist and elbow items stay visible for them.
bool ArmWorn(int32_t code) { return code >= 1 && code <= 4; }
// 0 black, 1 white: the away bit for the away side, else the home bit.
int32_t SockColour(const GAME_PLAYER* p)
{
  return static_cast<int32_t>(PlayerLook_Side(&Record(p)) != 0 ? Bits(Record(p).word132, 13, 1) : Bits(Record(p).word128, 23, 1));
}
// The knee field does double duty: 1 to 16 are knee pads and 17 to 20 are leg sleeves, so one leg
// cannot have both.
bool SleeveWorn(const GAME_PLAYER* p, int32_t right) { return Knee(p, right) >= 17 && Knee(p, right) <= 20; }
int32_t LegCode(const GAME_PLAYER* p, int32_t right)
{
  // Knee codes 17 to 20 become leg codes 3 to 6, the sleeve part of kLeg. The sleeve is tested
  // first, so it replaces the leg piece of sock style 3 on that leg while the other leg may keep
  // it.
  if (SleeveWorn(p, right)) return Knee(p, right) - 14;
  return SockStyle(p) == 3 ? 1 + SockColour(p) : 0;
}
int32_t SockCode(const GAME_PLAYER* p, int32_t right)
{
  // A leg sleeve takes the place of the sock on its own leg only.
  if (SleeveWorn(p, right)) return 0;
  // Style 3 gives 0 here because LegCode covers it with a leg material.
  switch (SockStyle(p)) {
  case 1: return 1 + SockColour(p);
  case 2: return 3 + SockColour(p);
  default: return 0;
  }
}

// Looks up both answers from one code. The ranges and the table must cover the same codes: a code
// with a hash but no entry would show a material without a texture. Left wrist code 6 gives hash
// 0x5E1C27E8 and wristitem_01 in black.
template <int32_t N, int32_t M>
void Pick(const RANGE (&ranges)[N], const ACCESSORY_ENTRY (&table)[M], int32_t code, NAME_HASH* chosen, const ACCESSORY_ENTRY** entry)
{
  *chosen = HashOf(ranges, code);
  *entry = EntryOf(table, code);
}

// Each range maps to one body material, and the codes inside it differ only in the entry they
// pick. The hashes are repeated in ITEMS; an item whose hash stands in no range would never be
// shown.
constexpr RANGE kLeftKnee[] = {{1, 12, 0x02DB3791u}, {13, 16, 0x9BD2662Bu}};
constexpr RANGE kRightKnee[] = {{1, 12, 0xE7F20973u}, {13, 16, 0x7EFB58C9u}};
constexpr RANGE kLeftArm[] = {{1, 4, 0x65AC4A22u}};
constexpr RANGE kRightArm[] = {{1, 4, 0x992CA5EFu}};
constexpr RANGE kLeftWrist[] = {{1, 4, 0xB01246C4u}, {5, 8, 0x5E1C27E8u}, {9, 12, 0xC7157652u}, {13, 20, 0x2E76D367u}};
constexpr RANGE kRightWrist[] = {{1, 4, 0xFEF3ECAEu}, {5, 8, 0x10FD8D82u}, {9, 12, 0x89F4DC38u}, {13, 20, 0x6097790Du}};
constexpr RANGE kLeftElbow[] = {{1, 4, 0x7E24F637u}, {5, 8, 0xE72DA78Du}, {9, 12, 0x0E4E02B8u}, {13, 16, 0x902A971Bu},
                                {17, 20, 0x7949322Eu}};
constexpr RANGE kRightElbow[] = {{1, 4, 0x30C55C5Du}, {5, 8, 0xA9CC0DE7u}, {9, 12, 0x40AFA8D2u}, {13, 16, 0xDECB3D71u},
                                 {17, 20, 0x37A89844u}};
constexpr RANGE kLeftLeg[] = {{1, 6, 0x273D93CEu}};
constexpr RANGE kRightLeg[] = {{1, 6, 0xDBBD7C03u}};
constexpr RANGE kLeftSock[] = {{1, 2, 0x503AA358u}, {3, 4, 0xC933F2E2u}};
constexpr RANGE kRightSock[] = {{1, 2, 0xACBA4C95u}, {3, 4, 0x35B31D2Fu}};
// Wrist codes 17 to 20 also fall in the last wrist range, so they show two materials at once, the
// wrist item and this band. Codes 13 to 16 show the wrist item alone.
constexpr RANGE kLeftBand[] = {{17, 20, 0x5971E3F1u}};
constexpr RANGE kRightBand[] = {{17, 20, 0x1790499Bu}};

// The 32 items in the order the render model applies them.
struct ITEMS {
  PLAYERITEMS_LEFT_KNEE_ITEM leftKnee[2]{PLAYERITEMS_LEFT_KNEE_ITEM{0x9BD2662Bu}, PLAYERITEMS_LEFT_KNEE_ITEM{0x02DB3791u}};
  PLAYERITEMS_LEFT_SOCK_ITEM leftSock[2]{PLAYERITEMS_LEFT_SOCK_ITEM{0xC933F2E2u}, PLAYERITEMS_LEFT_SOCK_ITEM{0x503AA358u}};
  PLAYERITEMS_LEFT_LEG_ITEM leftLeg{0x273D93CEu};
  PLAYERITEMS_LEFT_ARM_ITEM leftArm{0x65AC4A22u};
  PLAYERITEMS_LEFT_WRIST_ITEM leftWrist[4]{PLAYERITEMS_LEFT_WRIST_ITEM{0x5E1C27E8u}, PLAYERITEMS_LEFT_WRIST_ITEM{0xC7157652u},
                                           PLAYERITEMS_LEFT_WRIST_ITEM{0xB01246C4u}, PLAYERITEMS_LEFT_WRIST_ITEM{0x2E76D367u}};
  PLAYERITEMS_LEFT_EXTRA_BAND leftBand{0x5971E3F1u};
  PLAYERITEMS_LEFT_ELBOW_ITEM leftElbow[5]{PLAYERITEMS_LEFT_ELBOW_ITEM{0x7E24F637u}, PLAYERITEMS_LEFT_ELBOW_ITEM{0xE72DA78Du},
                                           PLAYERITEMS_LEFT_ELBOW_ITEM{0x902A971Bu}, PLAYERITEMS_LEFT_ELBOW_ITEM{0x0E4E02B8u},
                                           PLAYERITEMS_LEFT_ELBOW_ITEM{0x7949322Eu}};
  PLAYERITEMS_RIGHT_KNEE_ITEM rightKnee[2]{PLAYERITEMS_RIGHT_KNEE_ITEM{0x7EFB58C9u}, PLAYERITEMS_RIGHT_KNEE_ITEM{0xE7F20973u}};
  PLAYERITEMS_RIGHT_SOCK_ITEM rightSock[2]{PLAYERITEMS_RIGHT_SOCK_ITEM{0x35B31D2Fu}, PLAYERITEMS_RIGHT_SOCK_ITEM{0xACBA4C95u}};
  PLAYERITEMS_RIGHT_LEG_ITEM rightLeg{0xDBBD7C03u};
  PLAYERITEMS_RIGHT_ARM_ITEM rightArm{0x992CA5EFu};
  PLAYERITEMS_RIGHT_WRIST_ITEM rightWrist[4]{PLAYERITEMS_RIGHT_WRIST_ITEM{0x10FD8D82u}, PLAYERITEMS_RIGHT_WRIST_ITEM{0x89F4DC38u},
                                             PLAYERITEMS_RIGHT_WRIST_ITEM{0xFEF3ECAEu}, PLAYERITEMS_RIGHT_WRIST_ITEM{0x6097790Du}};
  PLAYERITEMS_RIGHT_EXTRA_BAND rightBand{0x1790499Bu};
  PLAYERITEMS_RIGHT_ELBOW_ITEM rightElbow[5]{PLAYERITEMS_RIGHT_ELBOW_ITEM{0x30C55C5Du}, PLAYERITEMS_RIGHT_ELBOW_ITEM{0xA9CC0DE7u},
                                             PLAYERITEMS_RIGHT_ELBOW_ITEM{0xDECB3D71u}, PLAYERITEMS_RIGHT_ELBOW_ITEM{0x40AFA8D2u},
                                             PLAYERITEMS_RIGHT_ELBOW_ITEM{0x37A89844u}};
  // The list points at members of this same object, so a copied ITEMS would point into the
  // original; Items() hands out one instance by reference. An item's place here is the index that
  // PlayerItems_Apply and PlayerItems_MaterialOf take. All 32 places have to be filled, since a
  // missing one would be null and is not checked for.
  const PLAYERITEMS_ITEM* list[PLAYER_ITEM_COUNT] = {
      &leftKnee[0],   &leftKnee[1],   &leftSock[0],   &leftSock[1],   &leftLeg,       &leftArm,       &leftWrist[0],
      &leftWrist[1],  &leftWrist[2],  &leftWrist[3],  &leftBand,      &leftElbow[0],  &leftElbow[1],  &leftElbow[2],
      &leftElbow[3],  &leftElbow[4],  &rightKnee[0],  &rightKnee[1],  &rightSock[0],  &rightSock[1],  &rightLeg,
      &rightArm,      &rightWrist[0], &rightWrist[1], &rightWrist[2], &rightWrist[3], &rightBand,     &rightElbow[0],
      &rightElbow[1], &rightElbow[2], &rightElbow[3], &rightElbow[4]};
};
const ITEMS& Items()
{
  // Built on the first call and constant afterwards. The language runs that construction once even
  // when threads race for it.
  static const ITEMS items;
  return items;
}

TEXTURE_RECORD* FindTexture(const char16_t* name)
{
  // The empty entry has a null name, which gives no texture.
  if (name == nullptr) return nullptr;
  void* found = Resource_Query(Resource_GetGlobal(), 0,
                               RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), PLAYER_TEXTURE_TYPE, nullptr, 0});
  auto* t = static_cast<TEXTURE_RECORD*>(found);
  // A record its handler has not bound holds offsets for pointers: it binds nothing.
  return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr;
}

// The sRGB decoding curve over a byte, as a table.
float Linear(uint8_t byte)
{
  // Filled once, on the first call. The curve is straight near zero: byte 10 is 0.0392, not above
  // 0.04045, and gives about 0.0030, while byte 128 takes the power branch and gives about 0.216.
  static const struct TABLE {
    float v[256];
    TABLE()
    {
      for (int32_t i = 0; i < 256; ++i) {
        const float c = static_cast<float>(i) / 255.0f;
        v[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
      }
    }
  } table;
  return table.v[byte];
}

void TeamColour(const GAME_PLAYER* p, const uint8_t* rgb, const float* fallback, float out[4])
{
  // This check comes before rgb is read, because both callers pass a null rgb when there is no
  // team. The fallback is copied as it is, so its values have to be linear already.
  if (p == nullptr || p->team == nullptr) {
    for (int32_t i = 0; i < 4; ++i) out[i] = fallback[i];
    return;
  }
  for (int32_t i = 0; i < 3; ++i) out[i] = Linear(rgb[i]);
  out[3] = 1.0f;
}

}  // namespace

// Each texture the entry tables name stands here once. The list is written by hand, so a new name
// in a table has to be added here too, ahead of the closing null.
const char16_t* const PLAYER_ACCESSORY_TEXTURES[] = {u"kneeitem_04", u"kneeitem_03", u"kneeitem_02", u"armitem_01",
                                                     u"wristitem_02", u"wristitem_01", u"rbanditem_01", u"elbowitem_01",
                                                     u"elbowitem_02", u"legitem02_00", u"legitem01_00", u"legitem_03",
                                                     nullptr};

void PLAYERITEMS_LEFT_KNEE_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  // Codes 17 to 20 match neither knee range, so both left knee materials hide while the leg item
  // shows the sleeve.
  Pick(kLeftKnee, kKnee, Knee(p, 0), c, e);
}
void PLAYERITEMS_RIGHT_KNEE_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  Pick(kRightKnee, kKnee, Knee(p, 1), c, e);
}
void PLAYERITEMS_LEFT_ARM_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  Pick(kLeftArm, kArm, LeftArm(p), c, e);
}
void PLAYERITEMS_RIGHT_ARM_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  Pick(kRightArm, kArm, RightArm(p), c, e);
}
// A sleeve covers the wrist and the elbow of its arm.
void PLAYERITEMS_LEFT_WRIST_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  // A worn arm sleeve turns the code into 0, which matches no range, so the left wrist materials
  // are all hidden.
  Pick(kLeftWrist, kWrist, ArmWorn(LeftArm(p)) ? 0 : LeftWrist(p), c, e);
}
void PLAYERITEMS_RIGHT_WRIST_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  Pick(kRightWrist, kWrist, ArmWorn(RightArm(p)) ? 0 : RightWrist(p), c, e);
}
void PLAYERITEMS_LEFT_ELBOW_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  Pick(kLeftElbow, kElbow, ArmWorn(LeftArm(p)) ? 0 : LeftElbow(p), c, e);
}
void PLAYERITEMS_RIGHT_ELBOW_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  Pick(kRightElbow, kElbow, ArmWorn(RightArm(p)) ? 0 : RightElbow(p), c, e);
}
void PLAYERITEMS_LEFT_LEG_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  // One leg material has two sources, sock style 3 and the leg sleeves; LegCode folds both into a
  // single code.
  Pick(kLeftLeg, kLeg, LegCode(p, 0), c, e);
}
void PLAYERITEMS_RIGHT_LEG_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  Pick(kRightLeg, kLeg, LegCode(p, 1), c, e);
}
void PLAYERITEMS_LEFT_SOCK_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  // Style 1 shows material 0x503AA358 and style 2 shows 0xC933F2E2; the sock colour changes only
  // the entry.
  Pick(kLeftSock, kSock, SockCode(p, 0), c, e);
}
void PLAYERITEMS_RIGHT_SOCK_ITEM::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  Pick(kRightSock, kSock, SockCode(p, 1), c, e);
}
void PLAYERITEMS_LEFT_EXTRA_BAND::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  // The band reads the same code and the same table as the wrist item, so the two match in texture
  // and colour.
  Pick(kLeftBand, kWrist, ArmWorn(LeftArm(p)) ? 0 : LeftWrist(p), c, e);
}
void PLAYERITEMS_RIGHT_EXTRA_BAND::Choose(const GAME_PLAYER* p, NAME_HASH* c, const ACCESSORY_ENTRY** e) const
{
  Pick(kRightBand, kWrist, ArmWorn(RightArm(p)) ? 0 : RightWrist(p), c, e);
}

NAME_HASH PlayerItems_MaterialOf(int32_t index)
{
  // A bad index gives 0 instead of reading past the list.
  return index >= 0 && index < PLAYER_ITEM_COUNT ? Items().list[index]->material : 0;
}

MATERIAL* PlayerItems_Apply(MODEL_INSTANCE* instance, int32_t index, const GAME_PLAYER* player)
{
  if (instance == nullptr || player == nullptr || index < 0 || index >= PLAYER_ITEM_COUNT) return nullptr;
  const PLAYERITEMS_ITEM* item = Items().list[index];
  MATERIAL* m = nullptr;
  // The search stops at the first material with the item's hash. A body without that material is
  // left untouched.
  for (uint32_t i = 0; i < Actor_MaterialCount(instance) && m == nullptr; ++i)
    if (MATERIAL* at = Actor_MaterialAt(instance, i); at != nullptr && at->nameHash == item->material) m = at;
  if (m == nullptr) return nullptr;
  NAME_HASH chosen = 0;
  const ACCESSORY_ENTRY* entry = nullptr;
  item->Choose(player, &chosen, &entry);
  // Items for the same place own different hashes, so at most one of them matches the chosen one.
  // Applying them all leaves a single variant visible.
  const bool shown = chosen == item->material;
  // Hiding changes the layer mask and nothing else. The old textures and tint stay on the material
  // and are set again the next time it is shown.
  m->layerMask = shown ? 0xFFFFFFFFu : 0u;
  if (!shown) return nullptr;
  Material_BindTexture(m, FindTexture(entry->texture), kColorSampler);
  // The buffer starts as zeros and takes at most 61 characters of the name, so the suffix ends at
  // index 62 and index 63 stays as the terminator. wristitem_01 becomes wristitem_01_n.
  char16_t normal[64] = {};
  if (entry->texture != nullptr) {
    int32_t n = 0;
    for (const char16_t* c = entry->texture; *c != 0 && n < 61; ++c) normal[n++] = *c;
    normal[n++] = u'_';
    normal[n++] = u'n';
  }
  Material_BindTexture(m, entry->texture != nullptr ? FindTexture(normal) : nullptr, kNormalSampler);
  // White is the starting tint, so ACCESSORY_WHITE needs no case. Alpha ends up as 1 in each mode.
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  switch (entry->colourMode) {
  case ACCESSORY_BLACK: colour[0] = colour[1] = colour[2] = 0.0f; break;
  case ACCESSORY_TEAM_1: PlayerItems_TeamColour1(player, colour); break;
  case ACCESSORY_TEAM_2: PlayerItems_TeamColour2(player, colour); break;
  default: break;
  }
  FxTweakables_Apply(m, kGroupPlayer, kTweakName, entry->tweakKey);
  // The tint is written after the tweakables, so it is the last value set here for the colour
  // parameter.
  Material_SetVectorArray(m, colour, PLAYER_ACCESSORY_COLOUR_PARAM, 0, 1);
  return m;
}

void PlayerItems_TeamColour1(const GAME_PLAYER* player, float out[4])
{
  static constexpr float kDefault[4] = {0.0f, 0.09f, 0.39f, 1.0f};
  // The pointer is null without a team; TeamColour makes the same test and then uses the default
  // without reading it.
  TeamColour(player, player != nullptr && player->team != nullptr ? player->team->colour : nullptr, kDefault, out);
}

void PlayerItems_TeamColour2(const GAME_PLAYER* player, float out[4])
{
  static constexpr float kDefault[4] = {0.26f, 0.26f, 0.26f, 1.0f};
  // The second colour is the three bytes that start at bytes183.
  TeamColour(player, player != nullptr && player->team != nullptr ? player->team->bytes183 : nullptr, kDefault, out);
}

namespace {
// A plain flag, not a count: one end clears it no matter how many begins came before.
int32_t g_inGame = 0;
}  // namespace

// Asking for Items() here builds the list now, if nothing has yet, instead of during the first
// apply.
void PlayerItems_BeginGame()
{
  (void)Items();
  g_inGame = 1;
}

void PlayerItems_EndGame() { g_inGame = 0; }

int32_t PlayerItems_InGame() { return g_inGame; }

void PlayerItems_Refresh()
{
  // Outside a game this does nothing, even when bound players exist.
  if (!g_inGame) return;
  for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n)) {
    // The body is asked for only from a bound set, and Apply needs a player to read the codes
    // from.
    if (n->set == nullptr || !n->set->bound || n->player == nullptr) continue;
    MODEL_INSTANCE* body = n->set->court.GetBodyModel();
    // Each item sets only its own material, so all 32 have to run: a change from wrist code 2 to 6
    // hides one material and shows another. A null body is turned away inside Apply.
    for (int32_t i = 0; i < PLAYER_ITEM_COUNT; ++i) PlayerItems_Apply(body, i, n->player);
  }
}
