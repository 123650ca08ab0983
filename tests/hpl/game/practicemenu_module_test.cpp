// The play practice menu over a practice game run by the real game module: the practice button
// opens it, choices reach the practice settings when it closes, and its lists stop at their ends.
#include "hpl/code/menus/practicemenu.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/playpractice.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/standardpage.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaybyname.h"
#include "basketball/code/ai/teamai.h"
#include "hpl/code/game/game.h"
#include "tests/support/module_game.h"

namespace {

const MENU_DEFINITION kRoot = Menu_StandardPage(u"PracticeMenuTestRoot", nullptr, nullptr, 0);

class PracticeMenuModuleTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        PracticeMenu_Reset();
        Menu_Init();
        id_ = Menu_CreateController(&kRoot, 0x7070u);
        ASSERT_GE(id_, 0);
    }
    void TearDown() override
    {
        Menu_DestroyController(id_);
        Menu_Shutdown();
        PracticeMenu_Reset();
        ModuleGameTest::TearDown();
    }
    MENU_CONTROLLER* C() const { return Menu_GetControllerById(id_); }
    void StartPractice()
    {
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 4;
        s->subType = 0;
        GameSettings_SetPracticeKind(4);
        ASSERT_TRUE(StartFromGameScreen(C(), 3));
    }
    // The practice button on pad 0 through the game screen's update.
    void PressPractice()
    {
        InputSync_Get()->slots[0].applied.pressed = 2u;
        Game_MenuUpdate(C());
        InputSync_Get()->slots[0].applied.pressed = 0;
    }
    void Idle()
    {
        for (int32_t i = 0; i < 3; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_FRAME);
    }
    int32_t id_ = -1;
};

TEST_F(PracticeMenuModuleTest, ThePracticeButtonOpensTheMenuAndAChosenDefenceReachesTheSettingsOnResume)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    ASSERT_EQ(PlayPractice_GetDefence(), PLAY_PRACTICE_DEFENCE_SET);
    PressPractice();
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    EXPECT_EQ(PracticeMenu_GetState()->open, 1);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    ASSERT_EQ(PracticeMenu_GetState()->cursor, 1) << "the second move came during the highlight and was held";
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    const int32_t home = PlayPractice_GetOffenceSide() == 1;
    ASSERT_EQ(Menu_GetTop(C()), home ? &PlayPracticeMenu_AwayDefenseMenu : &PlayPracticeMenu_HomeDefenseMenu);
    for (int32_t i = 0; i < 3; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_DOWN);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    EXPECT_EQ(PlayPractice_GetDefence(), PLAY_PRACTICE_DEFENCE_SET) << "nothing applied while the menu is open";
    Idle();
    for (int32_t i = 0; i < 2; ++i) {
        Menu_SendEvent(C(), 0, MENU_EVENT_LEFT);
        Idle();
    }
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(C()), &Game_Menu);
    EXPECT_EQ(PlayPractice_GetDefence(), 2) << "row 3: the second defence set";
    EXPECT_EQ(PracticeMenu_GetState()->open, 0);
}

TEST_F(PracticeMenuModuleTest, SwitchingSidesRestartsTheAttemptAndBackDuringAnAnimationKeepsTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    const int32_t side = PlayPractice_GetOffenceSide();
    PressPractice();
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    Menu_SendEvent(C(), 0, MENU_EVENT_BACK);
    EXPECT_EQ(Menu_GetTop(C()), &PlayPracticeMenu) << "back while the highlight moves";
    Idle();
    for (int32_t i = 0; i < 3; ++i) {
        Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
        Idle();
    }
    ASSERT_EQ(PracticeMenu_GetState()->cursor, 4);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(C()), &Game_Menu);
    EXPECT_EQ(PlayPractice_GetOffenceSide(), side == 1 ? 0 : 1);
    ASSERT_NE(PlayPractice_GetOffenceTeam(), nullptr);
    EXPECT_EQ(PlayPractice_GetOffenceTeam() == TeamAI_GetHomeRecord(), side != 1) << "the other team attacks now";
}

TEST_F(PracticeMenuModuleTest, TheNoneRowClearsThePlayAndTheListStopsAtItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    PlayPractice_SetPlay(0x30001u);
    PressPractice();
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    const PRACTICE_MENU_STATE* s = PracticeMenu_GetState();
    ASSERT_GE(s->playbook, 0);
    // Event 14 steps to the next playbook and 15 back, wrapping round the 32 books.
    const int32_t book = s->playbook;
    Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(s->playbook, (book + 1) % 32) << "event 14: the next book";
    Menu_SendEvent(C(), 0, MENU_EVENT_NEXT);
    EXPECT_EQ(s->playbook, book) << "event 15: back again";
    // The quick-play book: "none" and four plays; moving on never passes the last row.
    while (s->playbook != PRACTICE_MENU_QUICK_BOOK) Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);
    ASSERT_EQ(PracticeMenu_CountRows(PRACTICE_MENU_QUICK_BOOK, PRACTICE_MENU_ALL_PLAYS), 5);
    EXPECT_EQ(PracticeMenu_PlayRowText(5).word, 0xCD233CFFu) << "past the list";
    for (int32_t i = 0; i < 8; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_DOWN);
    EXPECT_EQ(s->playRow, 4);
    EXPECT_EQ(s->playTop, 0);
    for (int32_t i = 0; i < 8; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_UP);
    EXPECT_EQ(s->playRow, 0);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(s->play, 0u) << "the none row";
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_LEFT);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(PlayPractice_GetPlay(), 0u);
}

TEST_F(PracticeMenuModuleTest, ResumingDropsAPlayNoPlaybookListsAndKeepsAQuickPlay)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    for (const PLAY_REF play : {PlayRef_Make(1, 0x7777), PlayRef_Make(PLAY_SOURCE_QUICK, 2)}) {
        PlayPractice_SetPlay(play);
        PressPractice();
        ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
        Idle();
        ASSERT_EQ(PracticeMenu_GetState()->cursor, 0);
        Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
        ASSERT_EQ(Menu_GetTop(C()), &Game_Menu);
        EXPECT_EQ(PlayPractice_GetPlay(), PlayRef_IsQuick(play) ? play : 0u) << play;
    }
}

TEST_F(PracticeMenuModuleTest, TheHelpBarShowsWhileTheMenuIsClosed)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    PracticeOverlay_Draw();
    EXPECT_EQ(Overlay_IsShowingByName(u"help_bar_pp"), 1);
    PressPractice();
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    PracticeOverlay_Draw();
    EXPECT_EQ(Overlay_IsShowingByName(u"help_bar_pp"), 0);
    GameSettings_SetPracticeKind(1);
    Menu_Pop(C());
    PracticeOverlay_Draw();
    EXPECT_EQ(Overlay_IsShowingByName(u"help_bar_pp"), 0) << "only in play practice";
}

TEST(PracticeMenuRows, DefencesShowAndChooseByTheirRows)
{
    const struct {
        int32_t defence, row;
    } kShown[] = {{0, 0}, {PLAY_PRACTICE_DEFENCE_SET, 0}, {-1, 1}, {1, 2}, {5, 6}, {9, 10}, {40, 1}};
    for (const auto& k : kShown) EXPECT_EQ(PracticeMenu_DefenceRow(k.defence), k.row) << k.defence;
    const int32_t kChosen[PRACTICE_MENU_DEFENCE_ROWS] = {PLAY_PRACTICE_DEFENCE_SET, -1, 0, 1, 2, 3, 4};
    for (int32_t r = 0; r < PRACTICE_MENU_DEFENCE_ROWS; ++r) EXPECT_EQ(PracticeMenu_RowDefence(r), kChosen[r]) << r;
    EXPECT_EQ(PracticeMenu_GetPlay(PRACTICE_MENU_QUICK_BOOK, PRACTICE_MENU_ALL_PLAYS, 4), 0u) << "past the list";
    EXPECT_EQ(PracticeMenu_DefenceRowText(1).word, 0xCB22C9ADu) << "none";
    EXPECT_EQ(PracticeMenu_DefenceRowText(7).word, 0xCD233CFFu) << "past the rows";
    EXPECT_EQ(PracticeMenu_PlayRowText(0).word, 0xCB22C9ADu) << "no playbook chosen yet: only the none row";
    EXPECT_EQ(PracticeMenu_PlayRowText(1).word, 0xCD233CFFu);
    EXPECT_EQ(PracticeMenu_CountPlays(-1, PRACTICE_MENU_ALL_PLAYS), 0);
    EXPECT_EQ(PracticeMenu_CountPlays(32, PRACTICE_MENU_ALL_PLAYS), 0);
}

}  // namespace
