// The players' accessory items over the player writer's court body: which of the 32 accessory
// materials a roster record's codes show (the rest hidden), the look each shown one is drawn with,
// the codes past their tables, a model without the materials, and the team colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "basketball/code/modelactor.h"
#include "basketball/code/playeritems.h"
#include "basketball/code/playermodel.h"
#include "common/code/roster/rosterrecords.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "basketball/code/gamedata.h"
#include "tests/support/people_models.h"
#include "tools/game/playerwriter.h"

namespace {

// The record's accessory words: left wrist, right wrist, left elbow, sock style, right elbow,
// home sock colour, left arm, right arm (byte 128); left knee, right knee, away sock colour (132).
struct CODES {
  // A code left at zero means that item is not worn, so a test sets just the codes it is about.
  // These are raw field values: three bits wide for the arms and sock style, five for wrists,
  // elbows and knees.
  uint32_t leftWrist = 0, rightWrist = 0, leftElbow = 0, sockStyle = 0, rightElbow = 0, homeSock = 0, leftArm = 0,
           rightArm = 0, leftKnee = 0, rightKnee = 0, awaySock = 0, away = 0;
};

// Replaces the whole record on each call, so nothing from an earlier outfit survives. The shifts
// do not mask: a code wider than its field would spill into the next one.
void Dress(GAME_PLAYER* p, const CODES& c)
{
  std::memset(static_cast<void*>(&p->copy), 0, sizeof p->copy);
  // Worked example: left wrist 6, left elbow 3 and left arm 2 pack to 0x02000C06.
  p->copy.word128 = c.leftWrist | c.rightWrist << 5 | c.leftElbow << 10 | c.sockStyle << 15 | c.rightElbow << 18 |
                    c.homeSock << 23 | c.leftArm << 24 | c.rightArm << 27;
  // Bits 10 to 12 lie between the right knee and the away sock colour and stay zero. Left knee 2
  // with right knee 14 gives 2 + 14 * 32 = 450.
  p->copy.word132 = c.leftKnee | c.rightKnee << 5 | c.awaySock << 13;
  // The away value is a field value and not a flag: 2 sets bit 4 of the word.
  p->copy.word32 = c.away << 3;
  p->team = nullptr;
}

// Builds a fresh bound body for each test, but the cases inside one test share it, materials and
// masks included.
class PlayerItems : public ::testing::Test {
protected:
  void SetUp() override
  {
    Model_Init();
    Model_InstallMaterialHooks();
    Model_InstallSubsystemHooks();
    for (const PEOPLE_ENTRY& e : PlayerWriter_GlobalModels())
      if (e.name == PLAYER_BODY_DEFAULT) body = std::make_unique<BOUND_PEOPLE_MODEL>(e.model);
    // A fatal failure here keeps the test body from running, so the tests can use the body without
    // a null check.
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->bound, 1);
  }
  void TearDown() override
  {
    // The body has to go while the model module it was built under is still up.
    body.reset();
    Model_SetSubsystemHooks(nullptr);
    Model_Shutdown();
  }
  // Returns the model's own material, not a copy, so a mask read through it is the one
  // PlayerItems_Apply left there. Null when no material has that hash.
  MATERIAL* Find(NAME_HASH name)
  {
    MODEL_INSTANCE* m = body->model;
    for (uint32_t i = 0; i < Actor_MaterialCount(m); ++i)
      if (Actor_MaterialAt(m, i)->nameHash == name) return Actor_MaterialAt(m, i);
    return nullptr;
  }
  // The accessory materials shown after all 32 items ran in order.
  std::set<NAME_HASH> Shown(const GAME_PLAYER* p)
  {
    std::set<NAME_HASH> shown;
    for (int32_t i = 0; i < PLAYER_ITEM_COUNT; ++i) {
      // Null is accepted here; a material that does come back must be the item's own.
      MATERIAL* m = PlayerItems_Apply(body->model, i, p);
      if (m != nullptr) {
        EXPECT_EQ(m->nameHash, PlayerItems_MaterialOf(i));
      }
    }
    // The masks are read in a second pass, once every item has run, so the result is the final
    // state of the body. ASSERT macros cannot be used in a function that returns a value, hence
    // EXPECT with a null guard.
    for (int32_t i = 0; i < PLAYER_ITEM_COUNT; ++i) {
      MATERIAL* m = Find(PlayerItems_MaterialOf(i));
      EXPECT_NE(m, nullptr) << "the body carries item " << i << "'s material";
      if (m != nullptr && m->layerMask != 0) shown.insert(m->nameHash);
    }
    return shown;
  }
  std::unique_ptr<BOUND_PEOPLE_MODEL> body;
};

TEST_F(PlayerItems, TheCodesShowTheVariantsTheyNameAndHideTheRest)
{
  struct CASE {
    const char* what;
    CODES codes;
    std::set<NAME_HASH> shown;
  };
  CODES leftSleeve;
  leftSleeve.leftArm = 2;
  leftSleeve.leftWrist = 6;
  leftSleeve.leftElbow = 3;
  // The left sock, 0x503AA358, is missing from the expected set although sock style 1 asks for
  // socks: the sleeve takes its place.
  CODES legSleeve;
  legSleeve.leftKnee = 18;
  legSleeve.sockStyle = 1;
  CODES longSocks;
  longSocks.sockStyle = 3;
  longSocks.homeSock = 1;
  CODES twoBands;
  twoBands.leftWrist = 17;
  // Five codes give six materials, because the one sock style dresses both legs.
  CODES pads;
  pads.leftKnee = 2;
  pads.rightKnee = 14;
  pads.rightWrist = 9;
  pads.rightElbow = 18;
  pads.sockStyle = 2;
  // Each value still fits its field (31 is the most five bits hold, 7 the most for three), so the
  // lookup sees exactly these codes and no neighbour is disturbed.
  CODES pastTables;
  pastTables.leftKnee = 25;
  pastTables.rightKnee = 31;
  pastTables.leftArm = 7;
  pastTables.rightWrist = 31;
  pastTables.leftElbow = 21;
  const CASE cases[] = {
      {"nothing worn", CODES{}, {}},
      {"a left arm sleeve hides that wrist band and elbow pad", leftSleeve, {0x65AC4A22u}},
      {"a left leg sleeve replaces the knee pad and the sock; the right sock stays", legSleeve, {0x273D93CEu, 0xACBA4C95u}},
      {"long white socks are the leg items on both legs", longSocks, {0x273D93CEu, 0xDBBD7C03u}},
      {"wrist code 17: the band and the extra band", twoBands, {0x2E76D367u, 0x5971E3F1u}},
      {"knee, wrist, elbow and short socks", pads, {0x02DB3791u, 0x7EFB58C9u, 0x89F4DC38u, 0x37A89844u, 0xC933F2E2u, 0x35B31D2Fu}},
      {"codes past their tables show nothing", pastTables, {}},
  };
  // All cases run on the same body, so an item must also clear what an earlier case showed; a mask
  // left over would turn up in the next case's set.
  for (const CASE& c : cases) {
    GAME_PLAYER p{};
    Dress(&p, c.codes);
    EXPECT_EQ(Shown(&p), c.shown) << c.what;
  }
}

TEST_F(PlayerItems, EachShownVariantIsDrawnWithItsTablesTextureAndColour)
{
  struct CASE {
    const char* what;
    CODES codes;
    // Points at one of the local items below, which must outlive the table.
    const PLAYERITEMS_ITEM* item;
    const char16_t* texture;
    int32_t mode;
  };
  const PLAYERITEMS_LEFT_LEG_ITEM leftLeg{0x273D93CEu};
  const PLAYERITEMS_LEFT_SOCK_ITEM leftSock{0x503AA358u};
  const PLAYERITEMS_LEFT_EXTRA_BAND leftBand{0x5971E3F1u};
  const PLAYERITEMS_LEFT_ARM_ITEM leftArm{0x65AC4A22u};
  const PLAYERITEMS_RIGHT_KNEE_ITEM rightKnee{0x7EFB58C9u};
  CODES sleeve;
  sleeve.leftKnee = 18;
  CODES longSocks;
  longSocks.sockStyle = 3;
  longSocks.homeSock = 1;
  CODES homeShort;
  homeShort.sockStyle = 1;
  homeShort.awaySock = 1;
  // Differs from the home record only in the side. Home sock colour is 0 and away is 1, so black
  // turning to white can come only from which field is read.
  CODES awayShort = homeShort;
  awayShort.away = 2;
  CODES band;
  band.leftWrist = 17;
  CODES arm;
  arm.leftArm = 3;
  CODES knee;
  knee.rightKnee = 16;
  const CASE cases[] = {
      {"knee code 18: the black leg sleeve", sleeve, &leftLeg, u"legitem_03", ACCESSORY_BLACK},
      {"sock style 3, white: the long sock", longSocks, &leftLeg, u"legitem01_00", ACCESSORY_WHITE},
      {"a home player reads the home sock colour (black)", homeShort, &leftSock, u"legitem02_00", ACCESSORY_BLACK},
      {"the same record away reads the away colour (white)", awayShort, &leftSock, u"legitem02_00", ACCESSORY_WHITE},
      {"the extra band of wrist code 17", band, &leftBand, u"rbanditem_01", ACCESSORY_WHITE},
      {"arm code 3: the sleeve in team colour 1", arm, &leftArm, u"armitem_01", ACCESSORY_TEAM_1},
      {"knee code 16: the pad in team colour 2", knee, &rightKnee, u"kneeitem_04", ACCESSORY_TEAM_2},
  };
  for (const CASE& c : cases) {
    GAME_PLAYER p{};
    Dress(&p, c.codes);
    // Choose is called without a model. Starting from zero and null makes an item that leaves its
    // outputs untouched fail the checks.
    NAME_HASH chosen = 0;
    const ACCESSORY_ENTRY* entry = nullptr;
    c.item->Choose(&p, &chosen, &entry);
    EXPECT_EQ(chosen, c.item->material) << c.what;
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->texture, nullptr) << c.what;
    // Wrapped in strings to compare the characters and not the pointers.
    EXPECT_EQ(std::u16string(entry->texture), std::u16string(c.texture)) << c.what;
    EXPECT_EQ(entry->colourMode, c.mode) << c.what;
  }
}

TEST_F(PlayerItems, AModelWithoutTheMaterialsIsLeftAloneAndIndicesPastTheItemsDoNothing)
{
  std::unique_ptr<BOUND_PEOPLE_MODEL> head = std::make_unique<BOUND_PEOPLE_MODEL>(PlayerWriter_HeadModel(u"hihead", 0));
  GAME_PLAYER p{};
  CODES all;
  // Sock style 1 does show socks on the body, so a null result below comes from the head lacking
  // the materials, not from an empty outfit.
  all.leftArm = 1;
  all.leftKnee = 1;
  all.sockStyle = 1;
  Dress(&p, all);
  std::vector<uint32_t> masks;
  for (uint32_t i = 0; i < Actor_MaterialCount(head->model); ++i) masks.push_back(Actor_MaterialAt(head->model, i)->layerMask);
  for (int32_t i = 0; i < PLAYER_ITEM_COUNT; ++i) EXPECT_EQ(PlayerItems_Apply(head->model, i, &p), nullptr);
  for (uint32_t i = 0; i < Actor_MaterialCount(head->model); ++i) EXPECT_EQ(Actor_MaterialAt(head->model, i)->layerMask, masks[i]);
  // Uses the body, which carries every item's material, so only the index can be the reason for
  // null. The count itself is the first index past the end.
  for (int32_t index : {-1, static_cast<int32_t>(PLAYER_ITEM_COUNT), 1000}) EXPECT_EQ(PlayerItems_Apply(body->model, index, &p), nullptr);
  EXPECT_EQ(PlayerItems_Apply(nullptr, 0, &p), nullptr);
}

// Needs no fixture: the colours come from the player and his team alone, with no model involved.
TEST(PlayerItemsColours, TeamColoursAreTheTeamsBytesMadeLinearAndTheDefaultsWithoutATeam)
{
  GAME_PLAYER p{};
  float c[4];
  PlayerItems_TeamColour1(&p, c);
  EXPECT_EQ(c[0], 0.0f);
  EXPECT_EQ(c[1], 0.09f);
  EXPECT_EQ(c[2], 0.39f);
  EXPECT_EQ(c[3], 1.0f);
  PlayerItems_TeamColour2(&p, c);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(c[i], 0.26f);
  TEAM_RECORD team{};
  team.colour[0] = 255;
  team.colour[1] = 0;
  team.colour[2] = 128;
  // In the sRGB curve 10 is the last byte on the straight part: 10 / 255 = 0.0392 is under the
  // 0.04045 limit, while 11 / 255 = 0.0431 is over it.
  team.bytes183[0] = 10;
  team.bytes183[1] = 11;
  team.bytes183[2] = 200;
  p.team = &team;
  PlayerItems_TeamColour1(&p, c);
  EXPECT_FLOAT_EQ(c[0], 1.0f);
  EXPECT_EQ(c[1], 0.0f);
  // Byte 128 on the power part: ((128 / 255 + 0.055) / 1.055) ^ 2.4 = 0.21586.
  EXPECT_NEAR(c[2], 0.21586f, 1e-4f);
  EXPECT_EQ(c[3], 1.0f);
  PlayerItems_TeamColour2(&p, c);
  EXPECT_NEAR(c[0], 10.0f / 255.0f / 12.92f, 1e-6f) << "the straight part of the curve";
  EXPECT_NEAR(c[2], 0.57758f, 1e-4f);
}

}  // namespace
