// The road into a game through the program booted on the sample folder: the title page's accept
// runs the quick-start step into the team select, the pad picks the teams, start waits for the
// home panel's intro and then the game module starts with the chosen teams in the home arena.
#include <gtest/gtest.h>

#include <string>

#include <cstdio>

#include "basketball/code/gametimer.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/backdropmirror.h"
#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/jukebox.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/strbuf.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/loader_items.h"
#include "hpl/code/menus/playerezmenu.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "hpl/code/ratings/leaguetables.h"
#include "tests/support/macro_bank.h"
#include "tests/support/menu_cues.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = 13;  // not sampled from a pad

void Hold(uint32_t buttons) { SampleProgram_Hold(kSlot, buttons); }

class TeamSelectProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Hold(0);
        SampleProgram_ReleaseSlot(kSlot);
        Game_Unload();
        program.Stop();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
        Startup_Reset();
        TeamSelect_Reset();
        GameSettingsTest_BlankGame();
    }
    // The program on the sample folder, on to the title page with a profile in use.
    MENU_CONTROLLER* BootToTitle()
    {
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (menu == nullptr) {
            if (!program.skipped) ADD_FAILURE() << "the boot reaches the title page";
            return nullptr;
        }
        EXPECT_EQ(Profile_Create(0, u"Tester", 0, 0), 1);
        return menu;
    }
    void Press(MENU_CONTROLLER* menu, uint32_t buttons)
    {
        Hold(buttons);
        ASSERT_TRUE(GameFrame(menu));
        Hold(0);
        ASSERT_TRUE(GameFrame(menu));
    }
    SAMPLE_PROGRAM program;
};

// The team select stands on the front end's backdrop: the template bound at boot, its centre
// column shown, the loader picture in place of the single screen (the screen's movie set is 1),
// and the mirror drawing the reflection target the template's own layout draws into; its logo
// and jersey pictures drawn into their targets.
TEST_F(TeamSelectProgramTest, TheTeamSelectStandsOnTheBackdropWithItsMirror)
{
    MENU_CONTROLLER* menu = BootToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const FRONTEND_TEMPLATE* backdrop = FrontendTemplates_Get(1);
    ASSERT_NE(backdrop->layout, nullptr) << "\"template_menu_backdrop\" from frontend.iff, bound at boot";
    Hold(MENU_BUTTON_SELECT);
    ASSERT_TRUE(GameFrame(menu));
    Hold(0);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &TeamSelectMenu_QuickStartMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &TeamSelectMenu_QuickStartMenu);
    const int32_t before = BackdropMirror_GetDrawCount();
    for (int32_t i = 0; i < 5; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_GE(BackdropMirror_GetDrawCount() - before, 4) << "the mirror draws every frame once its target has an image";
    // The sides' uniform previews: the game loader's "HOME" and "AWAY" items are loaded.
    Loading_WaitIdle(Loading_GetManager());
    for (const char* item : {"HOME", "AWAY"}) {
        auto* team = dynamic_cast<LOADER_ITEM_ZQRESOURCECONTEXT*>(Loader_FindItem(GameLoader_GetItemTable(), Hash_Narrow(item)));
        ASSERT_NE(team, nullptr) << item;
        EXPECT_EQ(team->loadedKey, Hash_Narrow(item)) << item << " was asked to load";
        EXPECT_EQ(team->GetLoadState(), LOADER_ITEM_LOADED) << item;
        EXPECT_NE(Resource_FindRootContext(Resource_GetGlobal(), Hash_Narrow(item)), nullptr) << item << "'s archive is in";
    }
    LAYOUT_SCENE_ELEMENT* plates = Layout_FindElement(backdrop->layout, FRONTEND_BACKDROP_ELEMENT);
    ASSERT_NE(plates, nullptr);
    MODEL_INSTANCE* scene = LayoutElem_GetNode(plates);
    ASSERT_NE(scene, nullptr);
    const struct {
        const char16_t* material;
        uint32_t layerMask;
    } shown[] = {{u"center_column_mat", 0xFFFFFFFFu}, {u"lcd_single_mat", 0u}, {u"lcd_loader_mat", 0xFFFFFFFFu},
                 {u"lcd_loader_title", 0u}};
    for (const auto& m : shown) {
        MATERIAL* material = Scene_FindEntryById(scene, Hash_Wide(m.material));
        ASSERT_NE(material, nullptr) << std::string(m.material, m.material + std::char_traits<char16_t>::length(m.material));
        EXPECT_EQ(material->layerMask, m.layerMask);
    }
    Backdrop_SetCenterColumn(0);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Scene_FindEntryById(scene, Hash_Wide(u"center_column_mat"))->layerMask, 0u) << "a screen hides the column";
    Backdrop_SetCenterColumn(1);

    // Each side's 3D logo and jersey draw into their targets; the jersey model shows the uniform's
    // top alone; the panels show the logos first and hide the jerseys until the flip.
    for (const char16_t* target : {u"home_logo", u"away_logo", u"home_jersey", u"away_jersey", u"team_preview"})
        EXPECT_NE(Target_GetTexture(Target_Find(Hash_Wide(target))), nullptr)
            << std::string(target, target + std::char_traits<char16_t>::length(target));
    for (int32_t side = 0; side < 2; ++side) {
        MODEL_INSTANCE* jersey = TeamSelect_FindJerseyModel(side);
        ASSERT_NE(jersey, nullptr) << "the front end carries the sides' jersey models";
        for (int32_t piece = 0; piece < PLAYEREZMENU_UNIFORM_PIECES; ++piece) {
            const SCENE_NODE* node = Scene_FindNodeByHash(jersey, Hash_Wide(PLAYEREZMENU_PIECE_NAMES[piece]));
            ASSERT_NE(node, nullptr);
            EXPECT_EQ((node->flags & NODE_HIDDEN) != 0, piece != TEAM_SELECT_JERSEY_PIECE) << "side " << side << " piece " << piece;
        }
    }
    // The pictures' and the pads' materials stand in the scene of the elements that show nothing
    // of their own (the home logo's among them); the panels hold their plates and texts.
    LAYOUT_SCENE_ELEMENT* panel = Layout_FindElement(Menu_GetLayout(menu), TEAM_SELECT_HOME_LOGO);
    ASSERT_NE(panel, nullptr);
    MODEL_INSTANCE* panelScene = LayoutElem_GetNode(panel);
    ASSERT_NE(panelScene, nullptr);
    EXPECT_EQ(TeamSelect_GetState()->sides[0].flipTime, TEAM_SELECT_FLIP_LOGO);
    EXPECT_EQ(TeamSelect_GetState()->sides[1].flipTime, TEAM_SELECT_FLIP_LOGO);
    const struct {
        const char16_t* material;
        uint32_t layerMask;
    } pictures[] = {{u"home_logo", 0xFFFFFFFFu}, {u"away_logo_shadow", 0xFFFFFFFFu}, {u"home_jersey", 0u},
                    {u"away_jersey_shadow", 0u}, {u"away_top", 0xFFFFFFFFu}, {u"away_bottom", 0xFFFFFFFFu}};
    for (const auto& p : pictures) {
        const MATERIAL* m = Scene_FindEntryById(panelScene, Hash_Wide(p.material));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->layerMask, p.layerMask) << std::string(p.material, p.material + std::char_traits<char16_t>::length(p.material));
    }
    // One pad, at home: its colour materials shown, the rest of the list's hidden.
    ASSERT_EQ(TeamSelect_GetState()->entryCount, 1);
    for (const auto& p : {std::pair<const char16_t*, uint32_t>{u"home_away_color_mat_1", 0xFFFFFFFFu}, {u"home_away_color_mat_2", 0u},
                          {u"online_player_mat_1", 0xFFFFFFFFu}, {u"online_player_mat_12", 0u}, {u"player1_color_mat", 0xFFFFFFFFu},
                          {u"player2_color_mat", 0u}}) {
        const MATERIAL* m = Scene_FindEntryById(panelScene, Hash_Wide(p.first));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->layerMask, p.second) << std::string(p.first, p.first + std::char_traits<char16_t>::length(p.first));
    }
    // The panels' texts in the sample's words: the change-team prompt only where a pad is.
    auto text = [](int32_t side, int32_t which) {
        TEXT_HANDLE h = TeamSelect_PanelText(side, which);
        char16_t chars[128];
        ZQSTRINGBUFFER sb(chars, 128);
        TextHandle_Resolve(&h, &sb);
        TextHandle_Release(&h);
        return std::u16string(sb.GetWide(), static_cast<size_t>(sb.length));
    };
    EXPECT_FALSE(text(0, TEAM_SELECT_PANEL_NAME).empty());
    EXPECT_NE(text(0, TEAM_SELECT_PANEL_NAME), text(0, TEAM_SELECT_PANEL_CITY));
    EXPECT_EQ(text(0, TEAM_SELECT_PANEL_UNIFORM), u"Uniform: Home") << "the home side's chosen uniform, by the name a player reads";
    EXPECT_EQ(text(1, TEAM_SELECT_PANEL_UNIFORM), u"Uniform: Away") << "the away side's, from the team's away list";
    // The sides' bands take the colour the screen gives their materials.
    for (const auto& band : {std::pair<NAME_HASH, const char16_t*>{TEAM_SELECT_HOME_PANEL, u"home_primary_color_mat"},
                             {TEAM_SELECT_AWAY_PANEL, u"away_primary_color_mat"}}) {
        LAYOUT_SCENE_ELEMENT* side = Layout_FindElement(Menu_GetLayout(menu), band.first);
        ASSERT_NE(side, nullptr);
        MATERIAL* m = Scene_FindEntryById(LayoutElem_GetNode(side), Hash_Wide(band.second));
        ASSERT_NE(m, nullptr);
        const MATERIAL_PARAM_HANDLE tint = Material_FindParam(m, 0x9015351Fu);
        ASSERT_NE(tint.record, nullptr) << "the band's material has the tint the screen sets";
        EXPECT_EQ(MaterialParam_Get(tint), band.first == TEAM_SELECT_HOME_PANEL ? TEAM_SELECT_HOME_COLOUR : TEAM_SELECT_AWAY_COLOUR);
    }
    EXPECT_EQ(text(0, TEAM_SELECT_PANEL_CHANGE_TEAM), u"Change Team");
    EXPECT_EQ(text(1, TEAM_SELECT_PANEL_CHANGE_TEAM), u"") << "no pad on the away side";
    EXPECT_EQ(text(1, TEAM_SELECT_PANEL_CHANGE_UNIFORM), u"");
    // The pad's label on its tile, none past the list; the rating bars at their shown values.
    auto label = [](int32_t entry) {
        TEXT_HANDLE h = TeamSelect_PadLabel(entry);
        char16_t chars[64];
        ZQSTRINGBUFFER sb(chars, 64);
        TextHandle_Resolve(&h, &sb);
        TextHandle_Release(&h);
        return std::u16string(sb.GetWide(), static_cast<size_t>(sb.length));
    };
    const std::u16string first = label(0);
    EXPECT_TRUE(first == u"Tester" || first == u"Player 14") << "his profile's name, or the pad's number";
    EXPECT_EQ(label(1), u"");
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t bar = 0; bar < 3; ++bar)
            EXPECT_NEAR(Layout_GetElementTime(Menu_GetLayout(menu), TEAM_SELECT_RATING_BARS[side * 3 + bar]),
                        TeamSelect_GetState()->sides[side].bars[bar] * TEAM_SELECT_BAR_SECONDS, 1.5f / 60.0f)
                << "side " << side << " bar " << bar << " (a frame's step at most)";
}

TEST_F(TeamSelectProgramTest, TheTitlesAcceptLeadsThroughTheQuickStartToAGameOfTheChosenTeams)
{
    MENU_CONTROLLER* menu = BootToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
    MENU_CUE_BANK cues;
    LOADED_MACRO_BANK start{{SilentMacro(u"Ambient: Game Start", 2, 10.0f), SilentMacro(u"Ambient: Player Select", 2, 10.0f),
                             SilentMacro(u"Ambient: Player Deselect", 2, 10.0f)}};
    ASSERT_TRUE(start.ok);
    GameSettings_SetPlaylistStopped(1);
    // The options block keeps a playlist the jukebox has not taken yet: the start-up rebuilds it.
    const int32_t stored = GameSettings_CountPlaylistSongs();
    ASSERT_GT(stored, 0);
    ASSERT_NE(Jukebox_GetEntryCount(), stored);

    // The accept: the quick-start steps run one a frame and hand over to the team select.
    Hold(MENU_BUTTON_SELECT);
    ASSERT_TRUE(GameFrame(menu));
    Hold(0);
    ASSERT_EQ(Menu_GetTop(menu), &StartupMenu);
    int32_t frames = 0;
    while (Menu_GetTop(menu) == &StartupMenu && frames < 10) {
        ASSERT_TRUE(GameFrame(menu));
        ++frames;
    }
    ASSERT_EQ(Menu_GetTop(menu), &TeamSelectMenu_QuickStartMenu);
    EXPECT_LE(frames, 4) << "three steps, then the replace";
    EXPECT_EQ(Startup_GetState()->step, STARTUP_STEP_DONE);
    EXPECT_EQ(Startup_HasRun(), 1);
    EXPECT_EQ(GameSettings_GetPlaylistStopped(), 0) << "the start-up lets the user's playlist play";
    EXPECT_EQ(Jukebox_GetEntryCount(), stored) << "the stored playlist, rebuilt";
    EXPECT_EQ(Profile_GetCount(), 1) << "a profile in use: no name entry";
    EXPECT_EQ(MemoryCard_IsInteractive(), 1) << "the start-up checks have loaded the save data";
    EXPECT_EQ(UserSlot_IsSignedIn(STARTUP_USER_SLOT_DEFAULT), 1) << "the default user signed in";
    EXPECT_EQ(UserSlot_IsSignedIn(USER_SLOT_SETTINGS), 1) << "the settings file under its default name";
    EXPECT_EQ(UserSlot_IsSignedIn(USER_SLOT_SLIDERS), 1) << "the sliders file under its default name";
    EXPECT_EQ(MemoryCard_TypeOfName(UserSlot_GetRecord(STARTUP_USER_SLOT_DEFAULT)->baseName), SAVE_ROS)
        << "the default roster's file is named as a roster, so the next start finds it";
    for (PROFILE_SLOT* p = Profile_GetFirstActiveSlot(); p != nullptr; p = Profile_GetNextActiveSlot(p)) {
        const int32_t port = Profile_GetSlotIndex(p);
        if (port != Startup_GetState()->pad && Startup_GetState()->pad >= 0) continue;
        const USER_SAVE_SLOT* own = UserSlot_GetRecord(UserSlot_FromPort(port));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(std::u16string(own->displayName), std::u16string(Profile_GetName(p))) << "the pad's user slot under its profile's name";
        EXPECT_EQ(MemoryCard_TypeOfName(own->baseName), SAVE_USR);
    }
    const TEAM_SELECT_STATE* ts = TeamSelect_GetState();
    EXPECT_EQ(ts->mode, TEAM_SELECT_MODE_QUICK);
    EXPECT_EQ(GameSettings_GetGameType(), 0);
    EXPECT_EQ(GameSettings_GetRecord()->playersPerSide, 5);
    EXPECT_EQ(GameSettings_GetControllerSide(kSlot), 1) << "the pad that pressed plays at home";
    ASSERT_EQ(Roster_GetTeamCount(), 7) << "two league teams, a created one, the two street teams and the two all-star teams";
    TEAM_RECORD* first = Roster_GetTeam(0);
    TEAM_RECORD* second = Roster_GetTeam(1);
    EXPECT_EQ(ts->home, first) << "the default teams";
    EXPECT_EQ(ts->away, second);
    // The rating bars aim at the teams' own ratings, fitted to the league on the roster's load.
    for (int32_t side = 0; side < 2; ++side) {
        const TEAM_RECORD* team = side == 0 ? first : second;
        const float ratings[3] = {RosterTeam_GetOffenseRating(team), RosterTeam_GetDefenseRating(team), RosterTeam_GetBlendedRating0(team)};
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(ts->sides[side].targets[k], ratings[k]) << "side " << side << " rating " << k;
        }
    }

    ASSERT_NE(Menu_GetLayout(menu), nullptr) << "the front end's \"team_select\" layout";
    EXPECT_NE(Layout_GetElementPhase(Menu_GetLayout(menu), TEAM_SELECT_HOME_PANEL), LAYOUT_PHASE_DONE);
    // Start before the home panel's intro has played does nothing.
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_EQ(Menu_GetTop(menu), &TeamSelectMenu_QuickStartMenu) << "the intro still plays";
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Game Start"), 1u) << "only the title's";

    // Next team on the home pad, then the pad to the away column and next team there.
    Press(menu, MENU_BUTTON_PAIR1_INCREASE);
    EXPECT_EQ(ts->home, second);
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Menu Inc Item"), 1u);
    for (int32_t step = 0; step < 2; ++step) {
        Press(menu, MENU_BUTTON_LEFT);
        for (int32_t i = 0; i < 10; ++i) ASSERT_TRUE(GameFrame(menu));
    }
    ASSERT_EQ(GameSettings_GetControllerSide(kSlot), 2);
    EXPECT_EQ(ts->positions[kSlot], TEAM_SELECT_POS_AWAY);
    {
        TEXT_HANDLE away = TeamSelect_PanelText(1, TEAM_SELECT_PANEL_CHANGE_TEAM), home = TeamSelect_PanelText(0, TEAM_SELECT_PANEL_CHANGE_TEAM);
        EXPECT_EQ(away.word, TEAM_SELECT_TEXT_CHANGE_TEAM_AWAY) << "the away panel's own prompt once its pad is there";
        EXPECT_EQ(home.word, 0u) << "and none at home without a pad";
    }
    // After the clubs the list offers the league's two all-star teams, then goes round.
    for (int32_t k = 0; k < 2; ++k) {
        Press(menu, MENU_BUTTON_PAIR1_INCREASE);
        ASSERT_NE(ts->away, nullptr);
        EXPECT_EQ(ts->away->kind, 5u + static_cast<uint32_t>(k)) << "all-star team " << k;
    }
    Press(menu, MENU_BUTTON_PAIR1_INCREASE);
    EXPECT_EQ(ts->away, first) << "round the list's end";

    for (int32_t i = 0; i < 40; ++i) ASSERT_TRUE(GameFrame(menu));  // the intros are done
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Game Start"), 2u);
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game module started";
    ASSERT_NE(Game_GetHomeTeam(), nullptr);
    ASSERT_NE(Game_GetAwayTeam(), nullptr);
    EXPECT_EQ(Game_GetHomeTeam()->teamId, second->teamId);
    EXPECT_EQ(Game_GetAwayTeam()->teamId, first->teamId);
    EXPECT_EQ(GameSettings_GetRecord()->arena, second->arena) << "the home team's arena";
    const uint32_t gameFrames = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 30; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_GE(TimerRoot_FrameCount() - gameFrames, 25u) << "and plays";

    // Back on the title, a second visit reaches the team select on the quick start's first frame
    // and signs nobody in again.
    Menu_GotoRoot(menu, &TitlePage_Menu);  // the game screen's exit unloads the game
    EXPECT_EQ(Game_IsLoaded(), 0);
    ASSERT_TRUE(GameFrame(menu));
    UserSlot_Clear(USER_SLOT_SLIDERS);
    Hold(MENU_BUTTON_SELECT);
    ASSERT_TRUE(GameFrame(menu));
    Hold(0);
    if (Menu_GetTop(menu) == &StartupMenu) {
        ASSERT_TRUE(GameFrame(menu));  // the quick start's first frame
    }
    EXPECT_EQ(Menu_GetTop(menu), &TeamSelectMenu_QuickStartMenu);
    EXPECT_EQ(Startup_GetState()->step, STARTUP_STEP_DONE);
    EXPECT_EQ(UserSlot_IsSignedIn(USER_SLOT_SLIDERS), 0) << "nobody is signed in again";

    // And a second game in the same run starts and plays: nothing of the first game's packages is
    // measured again. Start waits for the home panel's intro, whose pictures load in the
    // background: on a loaded machine that takes more frames.
    for (int32_t i = 0; i < 40; ++i) ASSERT_TRUE(GameFrame(menu));
    for (int32_t i = 0; i < 3000 && Layout_GetElementPhase(Menu_GetLayout(menu), TEAM_SELECT_HOME_PANEL) != LAYOUT_PHASE_DONE; ++i)
        ASSERT_TRUE(GameFrame(menu));
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_EQ(Game_IsLoaded(), 1);
    const uint32_t secondFrames = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 30; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_GE(TimerRoot_FrameCount() - secondFrames, 25u);
    Menu_GotoRoot(menu, &TitlePage_Menu);
    EXPECT_EQ(Game_IsLoaded(), 0);
}

}  // namespace
