// The post-game highlight menu through the program booted on the sample folder: a quick game is
// started, three players' plays are saved as highlights by the recorder, the game's end opens the
// highlight menu through the real menu controller, whose own reel loops under the carousel into
// the screen capture, the pad moves the carousel, the player of the game's segment runs its intro,
// clips and outro and returns, the shot chart's back returns to the entry that was left, and the
// top three plays show their big number over the held reel.
#include <gtest/gtest.h>

#include "common/code/arena/crowdanim.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/content/highlight.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/replay/clipstore.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/capture.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/director/subjects.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/game/gamerequest.h"
#include "basketball/code/presentslots.h"
#include "hpl/code/game/presentslots.h"
#include "hpl/code/menus/dvdmenu.h"
#include "hpl/code/menus/dvdscreens.h"
#include "hpl/code/menus/hotzones.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/popup_script.h"
#include "tests/support/quick_game.h"
#include "tools/replay/presentwriter.h"
#include "tests/support/sample_boot.h"
#include "tests/support/headless_step.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Eu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;
constexpr int32_t kRoleShooter = 2;

class DvdMenuProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Top3_Reset();
        DVDMenu_Reset();
        PlayerOfTheGame_Reset();
        QuickGame_TearDown(program, {kSlot});
        StandIn_Reset();
    }
    MENU_CONTROLLER* StartGame() { return QuickGame_Start(program, kFolderDevice, kSlot); }
    void Press(MENU_CONTROLLER* menu, uint32_t buttons) { QuickGame_Press(menu, kSlot, buttons); }
    // A play of the player's, captured by the recorder as the game runs.
    void SavePlay(MENU_CONTROLLER* menu, GAME_PLAYER* player)
    {
        REPLAY_BUFFER* ring = Replay_GetBuffer(0);
        ASSERT_NE(ring, nullptr);
        ReplayBuffer_DiscardOpenFrame(ring);
        ReplayBuffer_Reset(ring);
        ReplayBuffer_BeginFrame(ring, 1, 6.0f);
        ReplayBuffer_EndFrame(ring);
        ReplayBuffer_BeginFrame(ring, 2, 1.0f / 60.0f);
        ReplayBuffer_EndFrame(ring);
        Highlight_Update(0.0f);
        Commentary_SetSubjectPlayerEntry(player);
        Highlight_Begin(9, SUBJECT_REGISTER_PLAYER, 1.0f, 0.0f);
        Highlight_AddParticipant(kRoleShooter, SUBJECT_REGISTER_PLAYER, 1.0f);
        for (int32_t i = 0; i < 240 && (Highlight_AnyPending() || Highlight_IsCapturing()); ++i) ASSERT_TRUE(GameFrame(menu));
    }
    SAMPLE_PROGRAM program;
};

TEST_F(DvdMenuProgramTest, TheGamesEndOpensTheHighlightMenuWhoseCarouselAndEntriesRunThroughTheController)
{
    MENU_CONTROLLER* menu = StartGame();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr) << "the quick game starts";
    HeadlessStep_Set(1.0f / 60.0f);
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    for (int32_t i = 0; i < 60; ++i) ASSERT_TRUE(GameFrame(menu));
    GAME_PLAYER* players = GameData_GetPlayers();
    ASSERT_NE(players, nullptr);
    GAME_PLAYER* shooters[3] = {players, GameData_GetNextPlayer(players), nullptr};
    ASSERT_NE(shooters[1], nullptr);
    shooters[2] = GameData_GetNextPlayer(shooters[1]);
    ASSERT_NE(shooters[2], nullptr);
    for (GAME_PLAYER* p : shooters) SavePlay(menu, p);
    ASSERT_GE(ReelEntry_CountValid(), 3) << "the recorder took the three plays";
    EXPECT_GE(ClipStore_CountAvailable(), 3) << "the clip store saved each play's clip";

    // The game's end: the end-of-game screens open the highlight menu by themselves, the crowd
    // starting again from rest.
    CROWD_MEMBER* fan = CrowdAnim_GetActor(0, 0);
    ASSERT_NE(fan, nullptr);
    ASSERT_EQ(CrowdAnim_IsLoaded(), 1) << "the sample's crowd";
    fan->time = 99.0f;
    GameRequest_Post(GAME_REQUEST_END_GAME, 0);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &DVDMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(DVDMenu_IsAvailable(), 1) << "the saved clips make the highlight menu available";
    ASSERT_EQ(Menu_GetTop(menu), &DVDMenu);
    EXPECT_LT(fan->time, 1.0f) << "the crowd's animators were reset when the menu opened";
    EXPECT_EQ(DVDMenu_GetState()->controller, menu);
    EXPECT_EQ(DVDMenu_GetState()->entry, 0);
    EXPECT_GE(DVDMenu_GetState()->savedCount, 3) << "the game's saved highlights are gathered";
    EXPECT_LE(DVDMenu_GetState()->savedCount, DVDMENU_SAVED_MAX);

    // Under the carousel the menu's own reel loops the game's highlights, drawn into the capture
    // the menu's screen shows, while the game's sounds fade out.
    const HIGHLIGHT_REEL* own = DVDMenu_GetState()->reel;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->loop, 1);
    EXPECT_EQ(Capture_IsPending(), 1) << "the reel holds the screen capture";
    EXPECT_EQ(VolumeGroups_IsHeld(DVDMENU_FADE_SLOT_A), 1);
    EXPECT_EQ(VolumeGroups_IsHeld(DVDMENU_FADE_SLOT_B), 1);
    bool reelPlayed = false;
    for (int32_t i = 0; i < 300 && !reelPlayed; ++i) {
        ASSERT_TRUE(GameFrame(menu));
        reelPlayed = HighlightReel_GetCurrent() == own && own->state == HIGHLIGHT_REEL_PLAYING;
    }
    EXPECT_TRUE(reelPlayed) << "the menu's reel plays the saved clips";
    EXPECT_EQ(Menu_GetTop(menu), &DVDMenu) << "the reel runs under the menu, not over it";
    const int32_t drawn = Capture_GetState()->resolves;
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_GT(Capture_GetState()->resolves, drawn) << "each frame draws the reel into the capture";

    // The pad: up clamps at the first entry, down at the last.
    Press(menu, MENU_BUTTON_UP);
    EXPECT_EQ(DVDMenu_GetState()->entry, 0);
    for (int32_t step = 0; step < 5; ++step) {
        Press(menu, MENU_BUTTON_DOWN);
        for (int32_t i = 0; i < 60; ++i) ASSERT_TRUE(GameFrame(menu));
    }
    EXPECT_EQ(DVDMenu_GetState()->entry, DVDMENU_ENTRIES - 1);
    EXPECT_EQ(DVDMenu_GetState()->direction, 0) << "the carousel came to rest";
    for (int32_t step = 0; step < 4; ++step) {
        Press(menu, MENU_BUTTON_UP);
        for (int32_t i = 0; i < 60; ++i) ASSERT_TRUE(GameFrame(menu));
    }
    ASSERT_EQ(DVDMenu_GetState()->entry, 0);

    // The player of the game: the segment opens over the menu and returns to it.
    ASSERT_NE(PlayerOfTheGame_GetPlayer(), nullptr);
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(StandIn_CountOf("PopupScript_Seen"), 0u);
    // The sample's intro card plays, then the player's clips, then the outro wipe.
    bool seen[4] = {false, false, false, false};
    bool clipPlayed = false;
    int32_t frames = 0;
    for (; frames < 1200; ++frames) {
        const int32_t stage = PlayerOfTheGame_GetState()->stage;
        if (stage == POTG_IDLE && Menu_GetTop(menu) == &DVDMenu) break;
        seen[stage] = true;
        const HIGHLIGHT_REEL* reel = HighlightReel_GetCurrent();
        if (reel != nullptr && reel == PlayerOfTheGame_GetState()->reel && reel->state == HIGHLIGHT_REEL_PLAYING) {
            clipPlayed = true;
            EXPECT_EQ(Menu_GetTop(menu), &DVDMenu_PlayerOfTheGame) << "the segment's own screen shows its reel";
        }
        ASSERT_TRUE(GameFrame(menu));
    }
    EXPECT_EQ(Menu_GetTop(menu), &DVDMenu) << "the segment ends and returns";
    EXPECT_EQ(PlayerOfTheGame_GetState()->stage, POTG_IDLE);
    EXPECT_TRUE(seen[POTG_INTRO]) << "the intro overlay plays first";
    EXPECT_TRUE(seen[POTG_REEL]);
    EXPECT_TRUE(clipPlayed) << "the player's saved clip plays";
    EXPECT_TRUE(seen[POTG_OUTRO]) << "the outro overlay plays last";
    EXPECT_GE(frames, static_cast<int32_t>((PRESENTWRITER_POTG_INTRO_SECONDS + PRESENTWRITER_WIPE_SECONDS) * 60.0f))
        << "the intro and the outro run their length";

    // The shot chart and back: the carousel stands on the chart's entry again.
    for (int32_t step = 0; step < 2; ++step) {
        Press(menu, MENU_BUTTON_DOWN);
        for (int32_t i = 0; i < 60; ++i) ASSERT_TRUE(GameFrame(menu));
    }
    ASSERT_EQ(DVDMenu_GetState()->entry, DVDMENU_ENTRY_HOT_ZONES);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &DVDMenu_HotZones);
    EXPECT_EQ(Capture_IsPending(), 0) << "the menu's reel gave the capture back";
    EXPECT_EQ(VolumeGroups_IsHeld(DVDMENU_FADE_SLOT_A), 0) << "the game's sounds come back";
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the game's data carries the chart's layout";
    Press(menu, MENU_BUTTON_SECONDARY);
    ASSERT_EQ(Menu_GetTop(menu), &DVDMenu);
    EXPECT_EQ(DVDMenu_GetState()->entry, DVDMENU_ENTRY_HOT_ZONES);

    // The top three plays: the big number 3 shows with its texture and holds the reel back; back
    // returns to the entry.
    ASSERT_EQ(DVDMenu_IsEntryAvailable(DVDMENU_ENTRY_TOP_THREE), 1) << "the saved plays make the top plays";
    Press(menu, MENU_BUTTON_UP);
    for (int32_t i = 0; i < 60; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(DVDMenu_GetState()->entry, DVDMENU_ENTRY_TOP_THREE);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &DVDMenu_TopThreePlays);
    for (int32_t i = 0; i < 120; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &DVDMenu_TopThreePlays);
    EXPECT_EQ(Top3_GetState()->number, 2) << "number 3 first";
    const HIGHLIGHT_REEL* top3 = Top3_GetState()->reel;
    ASSERT_NE(top3, nullptr);
    EXPECT_EQ(HighlightReel_GetCurrent(), top3);
    EXPECT_LT(top3->state, HIGHLIGHT_REEL_PLAYING) << "the number holds the reel for 4.8 s";
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr);
    const LAYOUT_SCENE_ELEMENT* number = Layout_FindElement(layout, Hash_Narrow("top3_number"));
    ASSERT_NE(number, nullptr) << "the game's data carries the screen's number";
    EXPECT_NE(number->flags & LAYOUT_FLAG_VISIBLE, 0u);
    for (int32_t n = 0; n < 3; ++n) {
        const TEXTURE_RECORD* texture = Top3_GetNumberTexture(n);
        ASSERT_NE(texture, nullptr) << "the game's data carries number " << n + 1;
        EXPECT_EQ(texture->nameHash, TOP3_NUMBER_TEXTURES[n]);
    }
    Press(menu, MENU_BUTTON_SECONDARY);
    ASSERT_EQ(Menu_GetTop(menu), &DVDMenu);
    EXPECT_EQ(DVDMenu_GetState()->entry, DVDMENU_ENTRY_TOP_THREE);
    EXPECT_EQ(Top3_GetState()->reel, nullptr) << "skipping ends the countdown's reel";
}

}  // namespace

namespace {

// The end-of-game sequence's post-game menu, opened while the game is still loaded: the player of
// the game's segment comes up over the game, shows what it has and closes by itself, so the end
// of the game goes on to the end-of-game screens.
TEST_F(DvdMenuProgramTest, ThePostGameMenuOverTheEndedGameClosesByItselfAndIsOpenedOnce)
{
    MENU_CONTROLLER* menu = StartGame();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr) << "the quick game starts";
    HeadlessStep_Set(1.0f / 60.0f);
    for (int32_t i = 0; i < 60; ++i) ASSERT_TRUE(GameFrame(menu));
    const MENU_DEFINITION* game = Menu_GetTop(menu);
    PresentSlots_Install();  // as the program's start-up fills them
    PostGameMenu_Open();
    EXPECT_EQ(PlayerOfTheGame_IsOpen(), 1) << "the segment opens over the game";
    EXPECT_EQ(PlayerOfTheGame_IsBusy(), 1);
    EXPECT_EQ(PostGameMenu_IsBusy(), 1) << "the court's sequence reads it through its slot";
    PostGameMenu_Open();
    int32_t segments = 0;
    for (int32_t d = 0; d <= menu->depth; ++d) segments += menu->stack[d].definition == &DVDMenu_PlayerOfTheGame ? 1 : 0;
    EXPECT_EQ(segments, 1) << "a second open changes nothing";
    for (int32_t i = 0; i < 900 && PlayerOfTheGame_IsOpen(); ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(PlayerOfTheGame_IsOpen(), 0) << "the segment closes by itself: no dead end";
    EXPECT_EQ(PostGameMenu_IsBusy(), 0);
    EXPECT_EQ(Menu_GetTop(menu), game) << "back to the game under it";
}

}  // namespace
