// The logo and portrait slots: the fade of a logo slot over the texture found in the "LOGOS"
// package, indices outside the tables, the small logo of no team, the resets, and the clamped
// rating accessors of the cards.
#include "common/code/menus/frontendslots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/frontend/frontend.h"
#include "common/code/menus/playercards.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_fixture.h"
#include "tools/frontend/frontendwriter.h"

namespace {

// Exercises the logo slots, portrait slots, small-logo quad and card ratings against a running
// menu controller and small archives built in memory. The slots are global and outlive a test, so
// each test begins and ends with a reset. Textures are found by package and name hash, so
// LoadLogos writes entries under the names the slots build from team numbers. Fades advance only
// when Logo_UpdateFades follows a Frame, which is why the fade test calls the two in pairs.
class FrontendSlotsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // Static, so the address handed to Start stays valid after SetUp returns and until the
        // controller is torn down.
        static const MENU_DEFINITION root = Definition(u"Slots");
        ASSERT_GT(Start(&root), 0);
        FrontendSlots_Reset();
    }
    void TearDown() override
    {
        // Portrait slots hand back the very pointer they were given, and the tests pass records
        // from their own stack. Emptying the slots here keeps the next test from meeting a pointer
        // to a dead record.
        FrontendSlots_Reset();
        Portrait_SetTeam(0, nullptr);
        MenuFixture::TearDown();
    }
    // An archive of logos for the team numbers, as a root context of that package.
    bool LoadLogos(const char16_t* package, const std::vector<uint16_t>& numbers, const char* format)
    {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        for (uint16_t n : numbers) {
            char text[32];
            // With the format logo%03u the number 15 becomes logo015, the name Logo_SetSlot builds
            // for team 15. A number missing from the list therefore gives a team without a logo.
            std::snprintf(text, sizeof text, format, n);
            // Widening one char at a time is enough because the names are plain ASCII; the hash is
            // taken over the wide string, as it is for the names the slots look up.
            std::u16string wide(text, text + std::strlen(text));
            FrontEndWriter_AddTexture(&w, Hash_Wide(wide.c_str()), FrontEndWriter_Colour(n), 8);
        }
        return engine.Load(w.WriteStatic(), Hash_Wide(package));
    }
    // Destroyed after TearDown has run, so the slots are emptied while the archives they drew
    // textures from are still loaded, unless a test unloads them itself.
    LAYOUT_TEST_ENGINE engine;
};

TEST_F(FrontendSlotsTest, TheLogoPackagesAreTheFrontEndsLogoContexts)
{
    // Lookups here name the package by string while the front end uses constants; the two must
    // hash alike to mean the same context.
    EXPECT_EQ(Hash_Wide(u"LOGOS"), FRONTEND_CONTEXT_LOGOS);
    EXPECT_EQ(Hash_Wide(u"SMALL_LOGOS"), FRONTEND_CONTEXT_SMALL_LOGOS);
}

TEST_F(FrontendSlotsTest, TheSameTeamKeepsTheFadeAnotherRestartsItAndItIsOpaqueTwoThirdsOfASecondAfterItsTexture)
{
    TEAM_RECORD a{}, b{};
    a.teamNumber = 5;
    b.teamNumber = 15;
    Logo_SetSlot(5, &a);
    // 0.4 is neither the start nor the end of a fade, so reading it back after the repeated call
    // shows that the slot was left alone.
    Logo_SetSlotFade(5, 0.4f);
    Logo_SetSlot(5, &a);
    EXPECT_FLOAT_EQ(Logo_GetSlotFade(5), 0.4f) << "the same team neither reloads nor restarts the fade";
    Logo_SetSlot(5, &b);
    EXPECT_FLOAT_EQ(Logo_GetSlotFade(5), 0.0f);
    EXPECT_EQ(std::u16string(Logo_GetSlot(5)->images[0].name), u"logo015");
    // Half a second of frames with no LOGOS package loaded. None of this time may count, or the
    // logo would pop in partly faded once its texture arrives.
    for (int32_t i = 0; i < 30; ++i) {
        Frame();
        Logo_UpdateFades(Controller());
    }
    EXPECT_FLOAT_EQ(Logo_GetSlotFade(5), 0.0f) << "transparent while its texture is not there";

    ASSERT_TRUE(LoadLogos(u"LOGOS", {15}, "logo%03u"));
    // At 60 frames a second, two thirds of a second is 40 frames, so each adds 1/40. After 39 the
    // fade is about 0.975, and the fortieth brings it to 1.
    for (int32_t i = 0; i < 39; ++i) {
        Frame();
        Logo_UpdateFades(Controller());
    }
    EXPECT_LT(Logo_GetSlotFade(5), 1.0f);
    Frame();
    Logo_UpdateFades(Controller());
    // Compared with a tolerance because forty float additions need not land exactly on 1; the next
    // update holds it at exactly 1, which the last check relies on.
    EXPECT_NEAR(Logo_GetSlotFade(5), 1.0f, 1e-5f) << "opaque 2/3 s after the texture was found";
    Frame();
    Logo_UpdateFades(Controller());
    EXPECT_EQ(Logo_GetSlotFade(5), 1.0f) << "and held there";

    // A material bound to the slot shows the logo, opaque once the slot is cleared to full alpha.
    alignas(16) MATERIAL m{};
    Logo_ClearSlot(5);
    // After the clear the slot no longer holds this team, so the call is not skipped as a repeat
    // and entry 0 gets its image again.
    Logo_SetSlot(5, &b);
    EXPECT_EQ(Logo_BindMaterial(&m, 5, 0), 1);
    EXPECT_EQ(m.layerMask, 0xFFFFFFFFu);
    // The mask is still full from the bind before, so the zero below shows that a failed bind
    // hides the material rather than leaving it as it was.
    EXPECT_EQ(Logo_BindMaterial(&m, 5, 1), 0) << "entry 1 holds no image";
    EXPECT_EQ(m.layerMask, 0u) << "hidden without a texture";
}

// A GUI sprite takes the slot's texture at alpha times fade, textured and blended, and is hidden
// without one; an invalid slot leaves the sprite as it was.
TEST_F(FrontendSlotsTest, ASpriteBoundToASlotShowsItsLogoAtAlphaTimesFade)
{
    TEAM_RECORD t{};
    t.teamNumber = 15;
    ASSERT_TRUE(LoadLogos(u"LOGOS", {15}, "logo%03u"));
    Logo_ClearSlot(5);
    Logo_SetSlot(5, &t);
    // Must follow Logo_SetSlot, which restarts the fade at 0 for a new team.
    Logo_SetSlotFade(5, 0.5f);
    const struct {
        uint32_t slot;
        int32_t entry;
        int32_t found, hidden;
        uint32_t colour;
    } cases[] = {
        {5, 0, 1, 0, 0x7FFFFFFFu},   // 255 x 0.5, truncated
        {5, 1, 0, 1, 0x7FFFFFFFu},   // the second entry holds no image
        {34, 0, 0, 7, 0x12345678u},  // past the slots: untouched
    };
    for (const auto& c : cases) {
        GUI_SPRITE2D sprite{};
        // A bind writes 0 or 1 here, so 7 surviving means the sprite was not touched. The second
        // row shows that a valid slot without an image still writes the colour and hides the
        // sprite.
        sprite.hidden = 7;
        sprite.colour = 0x12345678u;
        EXPECT_EQ(Logo_BindSlotToSprite(&sprite, c.slot, c.entry), c.found) << c.slot << "/" << c.entry;
        EXPECT_EQ(sprite.hidden, c.hidden) << c.slot << "/" << c.entry;
        EXPECT_EQ(sprite.colour, c.colour) << c.slot << "/" << c.entry;
        EXPECT_EQ(sprite.texture != nullptr, c.found == 1);
        if (c.slot < LOGO_SLOT_COUNT) {
            EXPECT_EQ(sprite.drawFlags, GUI_SPRITE2D_TEXTURED | GUI_SPRITE2D_BLENDED);
        }
    }
}

TEST_F(FrontendSlotsTest, IndicesOutsideTheTablesChangeNothing)
{
    TEAM_RECORD t{};
    t.teamNumber = 7;
    PLAYER_RECORD player{};
    // Gives the snapshot one filled slot, so that a stray clear would show as well as a stray
    // write.
    Logo_SetSlot(3, &t);
    std::vector<LOGO_SLOT> before;
    // Copied by value, because Logo_GetSlot returns a pointer to the live slot and would follow
    // any change.
    for (uint32_t i = 0; i < LOGO_SLOT_COUNT; ++i) before.push_back(*Logo_GetSlot(i));
    // 0xFFFFFFFF is -1 read as unsigned; a bound check done on signed values would let it through.
    for (uint32_t slot : {34u, 35u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(slot);
        Logo_SetSlot(slot, &t);
        Logo_SetSmallSlot(slot, &t);
        Logo_SetSlotImage(slot, 0, u"LOGOS", u"logo007");
        Logo_SetSlotFade(slot, 0.5f);
        Logo_SetSlotAlpha(slot, 0.5f);
        Logo_ClearSlot(slot);
        EXPECT_EQ(Logo_GetSlot(slot), nullptr);
        EXPECT_EQ(Logo_GetSlotFade(slot), 0.0f);
    }
    for (uint32_t i = 0; i < LOGO_SLOT_COUNT; ++i) {
        EXPECT_EQ(std::memcmp(&before[i], Logo_GetSlot(i), sizeof(LOGO_SLOT)), 0) << "slot " << i;
    }
    // These indices are signed, so both ends need a case: -1 below the table and the count itself
    // just past it.
    for (int32_t slot : {-1, static_cast<int32_t>(PORTRAIT_PLAYER_SLOTS)}) {
        Portrait_SetPlayer(slot, &player);
        EXPECT_EQ(Portrait_GetPlayer(slot), nullptr);
    }
    for (int32_t slot : {-1, static_cast<int32_t>(PORTRAIT_TEAM_SLOTS)}) {
        Portrait_SetTeam(slot, &t);
        EXPECT_EQ(Portrait_GetTeam(slot), nullptr);
    }
    for (int32_t slot : {-1, static_cast<int32_t>(PORTRAIT_PERSON_SLOTS)}) {
        PortraitPerson_Set(slot, nullptr);
        EXPECT_EQ(PortraitPerson_Get(slot), nullptr);
    }
    EXPECT_EQ(Portrait_GetPlayer(0), nullptr) << "no neighbouring slot was written";
    Logo_SetSlot(3, nullptr);
    EXPECT_EQ(Logo_GetSlot(3)->images[0].name[0], 0) << "no team: an empty name";
}

TEST_F(FrontendSlotsTest, TheSmallLogoOfNoTeamIsLogoSmall998AndPortraitsFallBackToNoPhoto)
{
    ASSERT_TRUE(LoadLogos(u"SMALL_LOGOS", {998, 5}, "logo_small%03u"));
    TEAM_RECORD five{}, nine{};
    five.teamNumber = 5;
    nine.teamNumber = 9;
    EXPECT_NE(Logo_GetSmallTeamLogoTexture(nullptr), nullptr);
    EXPECT_NE(Logo_GetSmallTeamLogoTexture(&five), nullptr);
    EXPECT_NE(Logo_GetSmallTeamLogoTexture(nullptr), Logo_GetSmallTeamLogoTexture(&five));
    // Only a null team maps to number 998. A team whose own logo is missing gets nothing, not the
    // 998 logo.
    EXPECT_EQ(Logo_GetSmallTeamLogoTexture(&nine), nullptr);

    PLAYER_RECORD player{};
    player.playerId = 5012;  // shares portrait 12
    EXPECT_EQ(Portrait_GetTexture(u"PORTRAIT", nullptr), nullptr);
    EXPECT_EQ(Portrait_GetTexture(u"PORTRAIT", &player), nullptr) << "no portrait and no fallback loaded";
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    // Portraits are named with four digits: player 5012 shares portrait 12 and so finds 0012.
    FrontEndWriter_AddTexture(&w, Hash_Wide(u"0012"), 0xFF112233u, 8);
    FrontEndWriter_AddTexture(&w, Hash_Wide(u"nophoto"), 0xFF445566u, 8);
    ASSERT_TRUE(engine.Load(w.WriteStatic(), Hash_Wide(u"PORTRAIT")));
    TEXTURE_RECORD* own = Portrait_GetTexture(u"PORTRAIT", &player);
    ASSERT_NE(own, nullptr);
    // There is no 0013 entry, so this lookup has to end at nophoto.
    player.playerId = 13;
    TEXTURE_RECORD* fallback = Portrait_GetTexture(u"PORTRAIT", &player);
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(own, fallback) << "a player without a portrait gets the fallback";
    EXPECT_EQ(Portrait_GetPersonTexture(u"PORTRAIT", nullptr), fallback);
}

TEST_F(FrontendSlotsTest, ASmallLogoIsDrawnOnTheQuadModelOnlyWhenBothAreThere)
{
    // The archives' textures bind, as the program's do.
    Texture_RegisterResourceHandler(Resource_GetGlobal());
    TEAM_RECORD five{};
    five.teamNumber = 5;
    EXPECT_EQ(Logo_DrawSmallTeamLogo(&five, 10.0f, 20.0f), 0) << "no texture, no quad";
    ASSERT_TRUE(LoadLogos(u"SMALL_LOGOS", {998, 5}, "logo_small%03u"));
    EXPECT_EQ(Logo_DrawSmallTeamLogo(&five, 10.0f, 20.0f), 0) << "no quad";
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    FrontEndWriter_AddSmallLogoQuad(&w, 0);
    ASSERT_TRUE(engine.Load(w.WriteStatic(), Hash_Wide(u"FRONTEND"))) << engine.lastError;
    MODEL_INSTANCE* quad = static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, LOGO_SMALL_QUAD_MODEL, LAYOUT_SCENE_TYPE, nullptr, 0}));
    ASSERT_NE(quad, nullptr) << "the writer's quad is found by the hash the front end asks for";
    MATERIAL* entry = Scene_FindEntryById(quad, Hash_Wide(u"mat_teamlogo1"));
    ASSERT_NE(entry, nullptr);
    // Zeroed so that a later full mask can only come from a draw that reached this material.
    entry->layerMask = 0;
    TEAM_RECORD nine{};
    nine.teamNumber = 9;
    EXPECT_EQ(Logo_DrawSmallTeamLogo(&nine, 10.0f, 20.0f), 0) << "team 9 has no small logo";
    EXPECT_EQ(entry->layerMask, 0u);
    // The mask and the bound texture are checked instead of the return value.
    Logo_DrawSmallTeamLogo(nullptr, 10.0f, 20.0f);
    EXPECT_EQ(entry->layerMask, 0xFFFFFFFFu) << "no team draws the 998 logo on the shown entry";
    const MATERIAL_PARAM_HANDLE base = Material_FindTextureSlot(entry, Hash_Wide(u"BaseSampler"));
    EXPECT_EQ(MaterialSlot_GetTexture(base), Logo_GetSmallTeamLogoTexture(nullptr)) << "with its texture";
    LAYOUT_NODE_CONTEXT clear{0, {0}, Controller(), entry};
    Callbacks_ClearSamplers(&clear);
    EXPECT_EQ(MaterialSlot_GetTexture(base), nullptr) << "the generic clear empties the material's stages";
    for (std::unique_ptr<ZQSTATICCONTEXT>& c : engine.contexts) c->Unload();  // the textures go before their handler
    // Drops the unloaded contexts so that none is left for the engine to destroy once the handler
    // is gone.
    engine.contexts.clear();
    Texture_UnregisterResourceHandler();
}

TEST_F(FrontendSlotsTest, TheResetsClearTheirSlotsOnlyForTheMainMenuSystem)
{
    TEAM_RECORD t{};
    t.teamNumber = 4;
    PLAYER_RECORD p{};
    Logo_SetSlot(0, &t);
    Portrait_SetPlayer(2, &p);
    FrontendSlots_ResetKeepPlayers(Controller());
    EXPECT_EQ(Logo_GetSlot(0)->images[0].name[0], 0);
    EXPECT_EQ(Logo_GetSlot(0)->alpha, 255.0f);
    EXPECT_EQ(Portrait_GetPlayer(2), &p) << "the players are kept";
    // The reset above emptied the slot; it is filled again so that the next check can tell a
    // skipped reset from a slot that was already empty.
    Logo_SetSlot(0, &t);
    MENU_CONTROLLER other{};
    FrontendSlots_Reset(&other);
    EXPECT_NE(Logo_GetSlot(0)->images[0].name[0], 0) << "another controller resets nothing";
    FrontendSlots_Reset(Controller());
    EXPECT_EQ(Portrait_GetPlayer(2), nullptr);
}

TEST_F(FrontendSlotsTest, CardRatingsAreHeldTo50Through99)
{
    struct CASE {
        uint8_t stored;
        int32_t shown;
    };
    const CASE cases[] = {{120, 99}, {0, 50}, {49, 50}, {50, 50}, {75, 75}, {99, 99}, {100, 99}, {255, 99}};
    PLAYER_RECORD p{};
    for (const CASE& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.stored));
        // The ratings start at byte 436 of the record: 436 + 2 is 438, 436 + 32 is 468.
        // PlayerRating_Clamped takes that byte offset, not the index.
        p.ratings[2] = c.stored;  // +438
        p.ratings[5] = c.stored;  // +441
        p.ratings[32] = c.stored; // +468
        EXPECT_EQ(PlayerRating_ClampedA(&p), c.shown);
        EXPECT_EQ(PlayerRating_ClampedB(&p), c.shown);
        EXPECT_EQ(PlayerRating_Clamped(&p, 468), c.shown);
    }
    p.ratings[35] = 120;  // +471, shown as stored
    EXPECT_EQ(PlayerRating_Raw(&p, 0), 120);
    EXPECT_EQ(PlayerRating_Clamped(nullptr, 438), 50);
    // Offset 500 would be index 64. Like a null player it yields 50, the lower bound, so a card
    // never shows a number outside its range.
    EXPECT_EQ(PlayerRating_Clamped(&p, 500), 50) << "an offset outside the ratings reads nothing";
}

}  // namespace
