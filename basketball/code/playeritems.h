// The players' accessories: knee pads, arm sleeves, wrist bands, elbow pads, leg sleeves, socks
// and the extra band above the wrist, on each side. The body carries one material per variant;
// each of the 32 items owns one of them, decides from the roster record whether it is worn, shows
// or hides it and, when worn, binds its textures and tints it.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct GAME_PLAYER;
struct MATERIAL;
struct MODEL_INSTANCE;

enum : int32_t { PLAYER_ITEM_COUNT = 32 };
enum : int32_t { ACCESSORY_WHITE = 0, ACCESSORY_BLACK = 1, ACCESSORY_TEAM_1 = 2, ACCESSORY_TEAM_2 = 3 };

// An accessory's look: its colour texture (the normal map is "{name}_n"), colour mode and tweak key.
struct ACCESSORY_ENTRY {
  const char16_t* texture;
  int32_t colourMode;
  NAME_HASH tweakKey;
};
static_assert(sizeof(ACCESSORY_ENTRY) == 12);

class PLAYERITEMS_ITEM {
 public:
  explicit PLAYERITEMS_ITEM(NAME_HASH material) : material(material) {}
  virtual ~PLAYERITEMS_ITEM() = default;
  // The material hash of the variant he wears on this place (0 for none) and its entry.
  virtual void Choose(const GAME_PLAYER* player, NAME_HASH* chosen, const ACCESSORY_ENTRY** entry) const = 0;
  NAME_HASH material;
};

#define PLAYERITEMS_CLASS(NAME)                                                                          \
  class NAME final : public PLAYERITEMS_ITEM {                                                          \
   public:                                                                                              \
    using PLAYERITEMS_ITEM::PLAYERITEMS_ITEM;                                                           \
    void Choose(const GAME_PLAYER* player, NAME_HASH* chosen, const ACCESSORY_ENTRY** entry) const override; \
  };
PLAYERITEMS_CLASS(PLAYERITEMS_LEFT_KNEE_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_RIGHT_KNEE_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_LEFT_ARM_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_RIGHT_ARM_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_LEFT_WRIST_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_RIGHT_WRIST_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_LEFT_ELBOW_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_RIGHT_ELBOW_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_LEFT_LEG_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_RIGHT_LEG_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_LEFT_SOCK_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_RIGHT_SOCK_ITEM)
PLAYERITEMS_CLASS(PLAYERITEMS_LEFT_EXTRA_BAND)
PLAYERITEMS_CLASS(PLAYERITEMS_RIGHT_EXTRA_BAND)
#undef PLAYERITEMS_CLASS

// The material item `index` (0-31) controls.
NAME_HASH PlayerItems_MaterialOf(int32_t index);
// The accessory texture names every table draws with (their normal maps add "_n"), null-ended.
extern const char16_t* const PLAYER_ACCESSORY_TEXTURES[];
inline constexpr NAME_HASH PLAYER_ACCESSORY_COLOUR_PARAM = 0xA79767EDu;
// Applies item `index` to the instance: its material shown and set up when worn (returned), hidden
// when not (null); null too when the instance has no such material or the index is no item's.
MATERIAL* PlayerItems_Apply(MODEL_INSTANCE* instance, int32_t index, const GAME_PLAYER* player);
// The items around a game: the begin marks them in a game; a refresh in a game (the players built
// again, their records changed) applies every item again to each shown player's court body; the
// end clears the mark.
void PlayerItems_BeginGame();
void PlayerItems_EndGame();
void PlayerItems_Refresh();
int32_t PlayerItems_InGame();
// His team's two colours, linear, alpha 1 (the defaults without a team).
void PlayerItems_TeamColour1(const GAME_PLAYER* player, float out[4]);
void PlayerItems_TeamColour2(const GAME_PLAYER* player, float out[4]);
