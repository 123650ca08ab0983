/*
 * Checks the screen on which controllers choose the home or away side. The first fixture writes
 * connection and button state straight into the input slots, calls the moves or runs updates, and
 * reads the result from the screen's entries and from the game settings. The second draws on a
 * running device and inspects the recorded primitives next to the row data that the draw filled
 * in. Screen, settings and input are shared state, so both fixtures reset them before a test.
 */
#include <gtest/gtest.h>

#include "common/code/menus/popup.h"

#include "common/code/menus/menucontroller.h"

#include <cmath>

#include "common/code/online/inputsync.h"
#include "common/code/shell/controllerselect.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/menus/menuinput.h"
#include "common/code/shell/profile.h"
#include "core/strbuf.h"
#include "hpl/code/game/game.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/menus/guidraw.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/texture.h"
#include "common/code/menus/frontendslots.h"
#include "tests/support/engine_resources.h"
#include "tests/support/loaded_archive.h"
#include "tools/menus/menuwriters.h"
#include "tests/support/prim_capture.h"

namespace {

class ControllerSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn_Reset();
        GameSettingsTest_Reset();
        GameSettingsTest_BlankGame();
        TextPool_Init(256, Main_GetGameHeap());
        InputSync_Init();
        ControllerSelect_Reset();
        // At 0.05 seconds a frame, the 0.15 second glide of a pad takes exactly three updates.
        FrameTime(0.05f);
    }
    void TearDown() override {
        TextPool_Shutdown();
        StandIn_Reset();
    }
    // Sets the applied state directly, so the change counts at once without an input sync step.
    static void Connect(int32_t slot, bool on) { InputSync_Get()->slots[slot].applied.connected = on ? 1u : 0u; }
    static void Press(int32_t slot, uint32_t bits) { InputSync_Get()->slots[slot].applied.pressed = bits; }
    // The screen's controller carries the frame time.
    void FrameTime(float seconds) { menu.frameTime = seconds; }
    // Zeroed, so there is no popup until a test sets one.
    MENU_CONTROLLER menu{};
    static const SIDE_SELECT_ENTRY& Entry(int32_t slot) { return ControllerSelect_Get()->entries[slot]; }
};

TEST_F(ControllerSelectTest, ASixthPadCannotJoinASideOfFive) {
    for (int32_t slot = 0; slot < 6; ++slot) Connect(slot, true);
    // A move returns 1 when the pad changed place and 0 when it was refused.
    for (int32_t slot = 0; slot < 5; ++slot) EXPECT_EQ(ControllerSelect_MoveHome(slot), 1);
    EXPECT_EQ(ControllerSelect_MoveHome(5), 0);
    EXPECT_EQ(Entry(5).side, SIDE_NONE);
    EXPECT_EQ(ControllerSelect_CountOnSide(SIDE_HOME), 5);
    EXPECT_EQ(ControllerSelect_MoveAway(5), 1) << "the other side has room";
    EXPECT_EQ(GameSettings_GetControllerSide(5), SIDE_AWAY);
    EXPECT_EQ(ControllerSelect_CountChosen(), 6);
    EXPECT_EQ(ControllerSelect_MoveHome(1), 0) << "a pad on home pressing towards home does nothing";
    // A pad passes through the centre: from home, one move towards away ends at SIDE_NONE, and a
    // second is needed to reach the away side.
    EXPECT_EQ(ControllerSelect_MoveAway(1), 1) << "towards away it leaves for the centre";
    EXPECT_EQ(Entry(1).side, SIDE_NONE);
}

TEST_F(ControllerSelectTest, TheSpecialGameTypeLimitsASideToItsTeamSize) {
    GameSettings_SetGameType(7);
    GameSettings_GetRecord()->subType = 0;
    // With sub type 0 the size comes from this field, where 1 stands for three a side.
    GameSettings_GetRecord()->streetTeamSize = 1;  // three a side
    ASSERT_EQ(GameQuery_GetTeamSizeMode(), 3) << "the game's team size answers";
    EXPECT_EQ(ControllerSelect_MaxPerSide(), 3);
    for (int32_t slot = 0; slot < 4; ++slot) Connect(slot, true);
    for (int32_t slot = 0; slot < 3; ++slot) EXPECT_EQ(ControllerSelect_MoveAway(slot), 1) << slot;
    EXPECT_EQ(ControllerSelect_MoveAway(3), 0) << "a fourth pad finds the side full";
    // The limit is worked out afresh from the settings. It drops to one although three pads
    // already stand on the away side, and home is still empty for pad 3.
    GameSettings_GetRecord()->subType = 2;  // one a side
    EXPECT_EQ(ControllerSelect_MaxPerSide(), 1);
    EXPECT_EQ(ControllerSelect_MoveHome(3), 1);
    EXPECT_EQ(ControllerSelect_MoveHome(3), 0) << "a pad already there does not count twice";
    Connect(4, true);
    EXPECT_EQ(ControllerSelect_MoveHome(4), 0) << "the side of one is full";
    GameSettings_GetRecord()->subType = 0;  // three a side again: home has room
    // Home holds one pad of three at this point, so the refusal below can only come from the flag.
    ControllerSelect_SetAllowHome(0);
    EXPECT_EQ(ControllerSelect_MoveHome(4), 0) << "home not allowed";
}

TEST_F(ControllerSelectTest, AnUnpluggedPadIsBackInTheCentreAtOnce) {
    Connect(3, true);
    ASSERT_EQ(ControllerSelect_MoveHome(3), 1);
    // Unplugged before an update has run, so the move to home is still pending. The update must
    // drop it and place the pad in the centre without a glide.
    Connect(3, false);
    ControllerSelect_Update(&menu);
    EXPECT_EQ(Entry(3).side, SIDE_NONE);
    EXPECT_EQ(Entry(3).currentX, SIDE_X_CENTRE);
    EXPECT_EQ(Entry(3).moving, 0);
    EXPECT_EQ(GameSettings_GetControllerSide(3), SIDE_NONE);
}

TEST_F(ControllerSelectTest, AMoveFollowsTheQuarterSineOverFifteenHundredths) {
    Connect(0, true);
    ASSERT_EQ(ControllerSelect_MoveHome(0), 1);
    ControllerSelect_Update(&menu);
    const float first = Entry(0).currentX - SIDE_X_CENTRE;
    // The way from centre to home is 40 units. After 0.05 of 0.15 seconds the angle is 30 degrees,
    // and 40 * sin(30) = 20.
    EXPECT_NEAR(first, 40.0f * std::sin(3.14159265f / 6.0f), 0.05f) << "a third of the time: half the way";
    ControllerSelect_Update(&menu);
    // The second step ends at 40 * sin(60), about 34.6, so it covers about 14.6 units against 20
    // for the first.
    const float second = Entry(0).currentX - SIDE_X_CENTRE - first;
    EXPECT_LT(second, first) << "fast at the start, slower later";
    ControllerSelect_Update(&menu);
    EXPECT_EQ(Entry(0).currentX, SIDE_X_HOME);
    EXPECT_EQ(Entry(0).moving, 0);
    // Leaving glides back the same way.
    ASSERT_EQ(ControllerSelect_MoveAway(0), 1);
    ControllerSelect_Update(&menu);
    // The same curve backwards: 20 of the 40 units are covered in the first frame.
    EXPECT_NEAR(Entry(0).currentX, SIDE_X_HOME - 20.0f, 0.05f);
    // Two of these updates finish the glide, and the third shows that a resting pad stays where it
    // is.
    for (int32_t i = 0; i < 3; ++i) ControllerSelect_Update(&menu);
    EXPECT_EQ(Entry(0).currentX, SIDE_X_CENTRE);
}

TEST_F(ControllerSelectTest, TheMenuDirectionButtonsMoveARestingPad) {
    Connect(2, true);
    Press(2, MENU_BUTTON_RIGHT);
    ControllerSelect_Update(&menu);
    EXPECT_EQ(Entry(2).side, SIDE_HOME);
    // Four frames without a button are 0.2 seconds, longer than the glide, so the pad is at rest
    // before the next press.
    for (int32_t i = 0; i < 4; ++i) {
        Press(2, 0);
        ControllerSelect_Update(&menu);
    }
    Press(2, MENU_BUTTON_LEFT);
    ControllerSelect_Update(&menu);
    EXPECT_EQ(Entry(2).side, SIDE_NONE);
    for (int32_t i = 0; i < 4; ++i) {
        Press(2, 0);
        ControllerSelect_Update(&menu);
    }
    POPUP_DIALOG popup{};
    menu.popup = &popup;  // a popup answers the pads' buttons
    // From the centre, this press would otherwise take the pad to the away side.
    Press(2, MENU_BUTTON_LEFT);
    ControllerSelect_Update(&menu);
    EXPECT_EQ(Entry(2).side, SIDE_NONE) << "an excluded button does nothing";
    // The menu belongs to the fixture and outlives the local popup, so the pointer is taken back.
    menu.popup = nullptr;
}

TEST_F(ControllerSelectTest, ProfilesFollowThePadsChoice) {
    TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
    Profile_ResetModuleForTest();
    ASSERT_EQ(Profile_Create(1, u"Ann", 0, 0), 1);
    PROFILE_SLOT* profile = Profile_GetSlot(1);
    ASSERT_EQ(Game_AllowsProfileStats(), 1) << "a plain game keeps profile statistics";
    Connect(1, true);
    // Joining a side is what attaches the pad's profile in the game settings.
    ControllerSelect_MoveHome(1);
    EXPECT_EQ(GameSettings_GetControllerProfile(1), profile);
    TEXT_HANDLE name = 0;
    ControllerSelect_GetNameText(&name, 1);
    char16_t chars[32];
    ZQSTRINGBUFFER sb(chars, 32);
    TextHandle_Resolve(&name, &sb);
    // The buffer must be terminated before it is read as a plain string below.
    StringBuffer_Terminate(&sb);
    EXPECT_EQ(std::u16string(chars), u"Ann") << "the pad's profile names the row";
    TextHandle_Release(&name);
    // Copies the present side and profile into the saved fields, which the in-game moves below are
    // compared with.
    ControllerSelect_RememberChoices();
    EXPECT_EQ(GameSettings_GetSavedControllerSide(1), SIDE_HOME);
    EXPECT_EQ(GameSettings_GetSavedControllerProfile(1), profile);
    // In a game the remembered choice holds; another side gets no profile.
    Game_GetModuleState()->loaded = 1;
    // The first move goes from home to the centre and the second on to away. The remembered side
    // is home, so neither place gets the profile.
    ControllerSelect_MoveAway(1);
    EXPECT_EQ(GameSettings_GetControllerProfile(1), nullptr);
    ControllerSelect_MoveAway(1);
    EXPECT_EQ(GameSettings_GetControllerProfile(1), nullptr) << "away is not the remembered side";
    ControllerSelect_GetNameText(&name, 1);
    // Without a profile there is no name, and the handle is left at 0.
    EXPECT_EQ(name, 0u);
    GameSettings_SetGameType(3);  // a game type that keeps no profile statistics
    ASSERT_EQ(Game_AllowsProfileStats(), 0);
    // The pad stands on the away side at this point, so the restart has a choice to clear.
    ControllerSelect_Restart(1, 1);
    // The loaded flag is module state set by this test, so it is put back by hand.
    Game_GetModuleState()->loaded = 0;
    EXPECT_EQ(Entry(1).side, SIDE_NONE);
    EXPECT_EQ(GameSettings_GetControllerSide(1), SIDE_NONE);
    Profile_ResetModuleForTest();
    TextPool_Shutdown();
}

TEST_F(ControllerSelectTest, RowsGoToConnectedSlotsInOrder) {
    Connect(4, true);
    Connect(9, true);
    // The draw itself builds the rows, packing connected slots without gaps: slot 4 becomes row 0
    // and slot 9 row 1.
    ControllerSelect_Draw();
    const SIDE_SELECT* s = ControllerSelect_Get();
    ASSERT_EQ(s->rowCount, 2);
    EXPECT_EQ(s->rows[0].slot, 4);
    EXPECT_FLOAT_EQ(s->rows[0].y, 107.8f);
    // Rows are 61.6 apart, starting at 107.8, so the second is at 169.4.
    EXPECT_FLOAT_EQ(s->rows[1].y, 107.8f + 61.6f);
    EXPECT_FLOAT_EQ(s->rows[0].scale, 61.6f / 75.0f);
    // The halving is done on each colour byte: 0x8E to 0x47, 0x48 to 0x24 and 0xDC to 0x6E, with
    // the alpha left at 0xFF.
    EXPECT_EQ(s->rows[0].colour, 0xFF47246Eu) << "pulse 0: half of slot 4's controller colour (0xFF8E48DC)";
}

// The draw on the running device: what the rows record into the frame.
class ControllerSelectDrawTest : public PrimDeviceTest {
protected:
    // The device fixture comes up first and goes down last.
    void SetUp() override {
        PrimDeviceTest::SetUp();
        StandIn_Reset();
        GameSettingsTest_Reset();
        GameSettingsTest_BlankGame();
        InputSync_Init();
        ControllerSelect_Reset();
    }
    void TearDown() override {
        StandIn_Reset();
        PrimDeviceTest::TearDown();
    }
    static void Connect(int32_t slot, bool on) { InputSync_Get()->slots[slot].applied.connected = on ? 1u : 0u; }
    // The strips (the turned arrows) and fans (the plate's parts) one draw records.
    std::vector<CAPTURED_DRAW> Draw() {
        BeginFrame();
        PRIM_CAPTURE capture;
        // Marked after the frame has begun, so that only what the screen's draw records is
        // returned. The draws are collected before the frame ends.
        capture.Mark();
        ControllerSelect_Draw();
        std::vector<CAPTURED_DRAW> draws = capture.Draws();
        EndFrame();
        return draws;
    }
};

TEST_F(ControllerSelectDrawTest, ACentrePadShowsItsMarkerAndArrowsAndAPadOnASideItsNamePlate) {
    // The front end's marker table finds its two pad pictures among the loaded resources.
    TestSupport_StartEngineResources();
    Texture_RegisterResourceHandler(Resource_GetGlobal());
    // Locals are destroyed in reverse order, so this must be declared before the archive. It also
    // runs when an ASSERT leaves the test early.
    struct HANDLER_GONE {
        ~HANDLER_GONE() { Texture_UnregisterResourceHandler(); }
    } handlerGone;  // after the archive's unload
    LOADED_ARCHIVE markers;
    {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        // The two pictures differ in size, so the marker width checked further down tells which
        // one was used.
        MenuWriter_AddTexture(&w, Hash_Wide(u"pad_marker1"), 40, 30, 0xFFFFFFFFu);
        MenuWriter_AddTexture(&w, Hash_Wide(u"pad_marker2"), 44, 34, 0xFFFFFFFFu);
        ASSERT_TRUE(markers.Load("markers.iff", w.WriteStatic(), Hash_Wide(u"MARKERS"), u"marker test")) << markers.error;
    }
    ASSERT_NE(Marker_GetTexture(1, 0), nullptr) << "\"pad_marker1\"";
    EXPECT_EQ(Marker_GetTexture(1, 1), nullptr) << "no keyboard picture loaded";
    EXPECT_EQ(Marker_GetTexture(MARKER_ENTRIES, 0), nullptr) << "past the table";
    SIDE_SELECT* s = const_cast<SIDE_SELECT*>(ControllerSelect_Get());
    TEXTURE_RECORD stale{};
    // Plants a pointer that Reset must clear; a sprite that kept it would go on using an old
    // texture.
    for (GUI_SPRITE& sprite : s->sprites) sprite.texture = &stale;
    ControllerSelect_Reset();
    for (const GUI_SPRITE& sprite : s->sprites) EXPECT_EQ(sprite.texture, nullptr) << "looked up again at each reset";
    EXPECT_EQ(std::u16string(s->sprites[5].textureName), u"gui_subtexture");
    EXPECT_EQ(GuiSprite_Width(&s->sprites[0]), 16.0f);

    TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
    Profile_ResetModuleForTest();
    ASSERT_EQ(Profile_Create(1, u"Ann", 0, 0), 1);
    ASSERT_EQ(Game_AllowsProfileStats(), 1) << "a plain game keeps profile statistics";
    Connect(4, true);
    Connect(9, true);
    InputSync_Get()->slots[9].pad = 1;
    StandIn_SetAnswer("Profile_IsSlotActive", 1);
    ControllerSelect_MoveHome(9);
    std::vector<CAPTURED_DRAW> draws = Draw();
    ASSERT_EQ(s->rowCount, 2);
    const SIDE_SELECT_ROW& centre = s->rows[0];
    const float scale = 61.6f / 75.0f;
    // The row scale is about 0.821, which makes the 40 wide picture about 32.9 wide.
    EXPECT_FLOAT_EQ(centre.markerWidth, 40.0f * scale) << "the first marker image at the row's scale";
    // The value is a set of two bits: 3 is both arrows, and with away disallowed below, 2 remains
    // for home.
    EXPECT_EQ(centre.arrows, 3);
    EXPECT_FLOAT_EQ(centre.plateWidth, 0.0f) << "no plate in the centre";
    int32_t rotated = 0;
    for (const CAPTURED_DRAW& d : draws) {
        // In this draw the strips are the turned arrows, so counting them gives the number of
        // arrows shown.
        if (d.type != PRIM_TRIANGLE_STRIP) continue;
        ++rotated;
        // A quarter turn: the sprite's top edge runs down the screen from its first corner.
        EXPECT_NEAR(d.vertices[1].x, d.vertices[0].x, 1e-3f) << "a quarter turn";
        EXPECT_FLOAT_EQ(d.vertices[0].y, centre.y + 8.0f);
        EXPECT_FLOAT_EQ(d.vertices[0].z, 20.0f);
        const float x = d.vertices[0].x;
        // With a marker about 32.9 wide, centred on 320, the arrows start near 295.6 on the left
        // and 336.4 on the right.
        EXPECT_TRUE(std::fabs(x - (320.0f - centre.markerWidth * 0.5f - 8.0f)) < 1e-3f ||
                    std::fabs(x - (320.0f + centre.markerWidth * 0.5f)) < 1e-3f)
            << "away on the left, home on the right: " << x;
    }
    EXPECT_EQ(rotated, 2);
    const SIDE_SELECT_ROW& home = s->rows[1];
    EXPECT_EQ(home.arrows, 0) << "no arrows on a side";
    EXPECT_FLOAT_EQ(home.plateY, home.y + 20.0f) << "the tall plate under the row";
    // The plate: its left end, the middle stretched to the name, its right end.
    std::vector<CAPTURED_DRAW> fans;
    for (const CAPTURED_DRAW& d : draws) {
        // The recorded order is kept, so the three fans can be read as left end, middle and right
        // end.
        if (d.type == PRIM_TRIANGLE_FAN) fans.push_back(d);
    }
    ASSERT_EQ(fans.size(), 3u);
    EXPECT_FLOAT_EQ(fans[0].vertices[0].x, home.plateX);
    // The middle begins where the left end, sprite 4, stops, so the parts join without a gap.
    EXPECT_FLOAT_EQ(fans[1].vertices[0].x, home.plateX + GuiSprite_Width(&s->sprites[4]));
    // Vertex 1 lies across from vertex 0 and vertex 2 below it, so these differences are the width
    // and height of the part.
    EXPECT_FLOAT_EQ(fans[1].vertices[1].x - fans[1].vertices[0].x, home.plateWidth) << "the middle is stretched to the name";
    EXPECT_FLOAT_EQ(fans[1].vertices[2].y - fans[1].vertices[0].y, GuiSprite_Height(&s->sprites[5]));

    // Arrows follow the allow flags and the host's switch.
    ControllerSelect_SetAllowAway(0);
    // The arrows are worked out during a draw, so a changed flag shows in the row only after
    // another one.
    Draw();
    EXPECT_EQ(s->rows[0].arrows, 2);
    // This switch overrides the allow flags: home is still allowed, yet no arrow is left.
    ControllerSelect_SetArrowsEnabled(0);
    Draw();
    EXPECT_EQ(s->rows[0].arrows, 0);
    ControllerSelect_SetArrowsEnabled(1);
    Profile_ResetModuleForTest();
    TextPool_Shutdown();
}

}  // namespace
