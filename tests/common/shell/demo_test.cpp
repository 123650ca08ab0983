/*
 * Runs the attract mode over a menu stack with a plain screen in place of the game, and checks
 * that it gives back the settings and sliders it found, stops on a button press, picks two
 * different teams and blinks its text. Pushing Demo_Menu starts it, and Demo_Update then reads the
 * input slots and raises the end request. The settings, sliders, end request and module state are
 * global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basketball/code/sliders.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/demo.h"
#include "hpl/code/game/game.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/menu_fixture.h"

namespace {

TEAM_RECORD g_teams[2];
// The lookup handed to Demo_PickTeamsOf. It does not check its index, so the count passed along
// with it must not exceed two.
TEAM_RECORD* Team(int32_t i) { return &g_teams[i]; }

class DemoTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        GameSettingsTest_Reset();
        Game_SetEndRequest(GAME_END_RUNNING);
        Game_GetModuleState()->loaded = 0;
        Demo_Init();
        // The title screen goes on last, after the global state is reset, and lies under whatever
        // a test pushes.
        Start(&title);
    }
    void TearDown() override {
        Demo_Init();  // no attract game left running for the next test
        Game_GetModuleState()->loaded = 0;
        Game_SetReturnMenu(nullptr);
        Sliders_Reset();
        GameSettingsTest_BlankGame();  // the picks left this file's teams and made-up arenas there
        MenuFixture::TearDown();
    }
    // The attract mode's pushes over a game screen that stays: the game module's own screen would
    // start a game.
    void StartAttract() {
        // The attract menu must go on before the game screen: once the screen above it leaves, it
        // is on top again and can end itself.
        Menu_Push(Controller(), &Demo_Menu);
        Game_SetReturnMenu(&Demo_Menu);
        Menu_Push(Controller(), &game);
    }
    MENU_DEFINITION title = Definition(u"Title");
    MENU_DEFINITION game = Definition(u"Game");
    // Takes the settings as their save bytes, so that one comparison covers every setting the save
    // holds. Lineup does the same for the sliders.
    static std::vector<uint8_t> Settings() {
        std::vector<uint8_t> b(static_cast<size_t>(GameSettings_GetSaveSize()));
        GameSettings_Save(b.data());
        return b;
    }
    static std::vector<uint8_t> Lineup() {
        std::vector<uint8_t> b(static_cast<size_t>(Sliders_GetSaveSize()));
        Sliders_Save(b.data());
        return b;
    }
    // Gives the two sides of an entry different values: from 5.0, entry 3 holds 8 for side 0 and 9
    // for side 1.
    static void FillSliders(float value) {
        for (int32_t e = 0; e < SLIDER_ENTRIES; ++e)
            for (int32_t side = 0; side < SLIDER_SIDES; ++side) Sliders_SetValue(e, side, value + static_cast<float>(e + side));
    }
};

TEST_F(DemoTest, AnAttractGameEndedByAButtonLeavesTheSettingsAndLineUpsAsBefore) {
    GameSettingsTest_Fill(3);
    FillSliders(5.0f);
    // Both copies are taken before the push, because starting the attract mode already replaces
    // the sliders with the defaults.
    const std::vector<uint8_t> settings = Settings(), lineup = Lineup();
    StartAttract();
    ASSERT_EQ(Demo_IsRunning(), 1);
    EXPECT_EQ(Demo_GetState()->startCount, 1);
    EXPECT_EQ(GameSettings_GetQuarterLength(), 3);
    EXPECT_EQ(Game_GetReturnMenu(), &Demo_Menu);
    EXPECT_EQ(Menu_GetTop(Controller()), &game);
    EXPECT_EQ(Sliders_GetValue(3, 0), 0.0f) << "the attract game plays on the default sliders";
    // Not every default is 0. The fill had left 5 + 46 + 1 = 52 here, so -1 shows that the default
    // was really set.
    EXPECT_EQ(Sliders_GetValue(46, 1), -1.0f);
    // The attract game overwrites both.
    GameSettingsTest_Fill(9);
    FillSliders(-7.0f);

    Game_GetModuleState()->loaded = 1;
    // Bit 29 lies just below the two bits that do not interrupt, and the press comes from slot 4,
    // so a slot other than the first counts as well.
    InputSync_Get()->slots[4].applied.pressed = 1u << 29;
    EXPECT_EQ(Demo_Update(Controller(), 0.016f), 1);
    EXPECT_EQ(InputSync_Get()->slots[4].applied.pressed, 0u) << "the press is consumed";
    EXPECT_EQ(Game_GetEndRequest(), GAME_END_ATTRACT);
    // No real game runs here to unload itself, so the test clears the flag by hand.
    Game_GetModuleState()->loaded = 0;
    EXPECT_EQ(Demo_WasInterrupted(), 1);
    // The pop to the game module's screen (not on this stack) unwinds the stand-in game screen:
    // the attract menu, on top again, ends and pops itself.
    EXPECT_EQ(Demo_IsRunning(), 0);
    EXPECT_EQ(Menu_GetTop(Controller()), &title) << "the attract menu popped itself";
    EXPECT_EQ(Game_GetReturnMenu(), nullptr);
    EXPECT_EQ(Settings(), settings);
    EXPECT_EQ(Lineup(), lineup);
}

TEST_F(DemoTest, Bits30And31DoNotInterrupt) {
    StartAttract();
    // Bits 30 and 31 alone. A press that does not interrupt stays in its slot for others to read.
    InputSync_Get()->slots[0].applied.pressed = 0xC0000000u;
    EXPECT_EQ(Demo_Update(nullptr, 0.016f), 0);
    EXPECT_EQ(InputSync_Get()->slots[0].applied.pressed, 0xC0000000u);
    Demo_Update(nullptr, 0.016f);
    EXPECT_NE(Game_GetEndRequest(), GAME_END_ATTRACT);
    EXPECT_EQ(Demo_Update(nullptr, 0.0f), 0);
}

TEST_F(DemoTest, WithOneTeamNoAwayTeamIsSetAndWithTwoBothAre) {
    GameSettings_SetHomeTeam(nullptr);
    GameSettings_SetAwayTeam(nullptr);
    Demo_PickTeamsOf(1, Team);
    EXPECT_EQ(GameSettings_GetHomeTeam(), nullptr);
    EXPECT_EQ(GameSettings_GetAwayTeam(), nullptr);
    Demo_PickTeamsOf(0, Team);
    EXPECT_EQ(GameSettings_GetHomeTeam(), nullptr);
    // Made-up addresses that are compared and not followed. They differ, so the arena tells which
    // team became the home team.
    g_teams[0].arena = reinterpret_cast<ARENA_RECORD*>(0x100);
    g_teams[1].arena = reinterpret_cast<ARENA_RECORD*>(0x200);
    Demo_PickTeamsOf(2, Team);
    const TEAM_RECORD* h = GameSettings_GetHomeTeam();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(GameSettings_GetAwayTeam(), nullptr);
    // The test does not settle which team plays at home, only that the two differ and that the
    // arena is the home team's.
    EXPECT_NE(h, GameSettings_GetAwayTeam());
    EXPECT_EQ(GameSettings_GetArena(), h->arena);
    // Takes the made-up arena address out of the global settings.
    GameSettings_SetArena(nullptr);
}

TEST_F(DemoTest, TheTextShowsOneSecondOfEveryTwo) {
    Demo_Draw();
    EXPECT_EQ(Demo_GetState()->textDraws, 0) << "not running";
    StartAttract();
    // The elapsed time runs 0.5, 1.1, 1.6, 2.1, 2.6, 3.1. The text is drawn during the first
    // second of each two, so the running count rises at 0.5, 2.1 and 2.6 and stays put at the
    // other steps.
    const struct {
        float step;
        int32_t drawn;
    } steps[] = {{0.5f, 1}, {0.6f, 1}, {0.5f, 1}, {0.5f, 2}, {0.5f, 3}, {0.5f, 3}};
    for (const auto& s : steps) {
        Demo_Update(nullptr, s.step);
        Demo_Draw();
        EXPECT_EQ(Demo_GetState()->textDraws, s.drawn) << "timer " << Demo_GetState()->blinkTimer;
    }
}

}  // namespace
