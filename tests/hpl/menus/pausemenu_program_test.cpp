// The pause and end-of-game menus through the program booted on the sample folder: a quick game
// is started from the title page, the pad presses pause, the pause screen and its bar take over
// the menus while the game stands still, and the bar's entries resume, restart, quit to the menus,
// substitute, call a timeout and, after the final buzzer, continue.
#include "common/code/online/onlinegame.h"
#include "common/code/shell/padwatch.h"
#include <gtest/gtest.h>

#include <cfloat>

#include "common/code/audio/audioevent.h"
#include "platform/controller.h"
#include "platform/keyboard.h"

#include <algorithm>
#include <tuple>
#include <vector>


#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventtypes.h"
#include "hpl/code/menus/cameramenu.h"
#include "hpl/code/menus/playbookmenu.h"
#include "basketball/code/quickplays.h"
#include "hpl/code/menus/scoringsummary.h"
#include "common/code/content/highlight.h"
#include "common/code/menus/eventstore.h"
#include "basketball/code/director/subjects.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameragameplay.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/referees.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "hpl/code/overlay/pregameselect.h"
#include "common/code/roster/rosterrecords.h"
#include "gfx/device.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/menus/boxscore.h"
#include "hpl/code/menus/coachmatchups.h"
#include "hpl/code/menus/coachnav.h"
#include "hpl/code/menus/coachsettings.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "common/code/overlay2/overlayscene.h"
#include "basketball/code/defenseinstructions.h"
#include "hpl/code/menus/leaguemenutexts.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "hpl/code/menus/optionscreens.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnav_local.h"
#include "hpl/code/menus/instantreplay.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "gfx/frametiming.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/substitutemenu.h"
#include "hpl/code/menus/teamselect.h"
#include "hpl/code/menus/timeoutcalls.h"
#include "tests/support/macro_bank.h"
#include "tests/support/menu_cues.h"
#include "tests/support/online_session.h"
#include "tests/support/popup_script.h"
#include "tests/support/quick_game.h"
#include "tests/support/sample_boot.h"
#include "tests/support/league_teams.h"
#include "tests/support/headless_step.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Eu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;  // not sampled from a pad
constexpr uint32_t kTimeoutButton = 0x2u;

enum : int32_t {
    PAUSE_RESUME = 0,
    PAUSE_INSTANT_REPLAY = 2,
    PAUSE_COACHING = 5,
    PAUSE_STATS = 6,
    PAUSE_CAMERA = 10,
    PAUSE_OPTIONS = 8,
    OPTIONS_GAME_RULES = 8,
    STATS_SHOT_CHART = 2,
    PAUSE_QUIT_BAR = 16,
    QUIT_RESTART = 0,
    QUIT_FINISH_BY_SIM = 1,
    QUIT_MAIN_MENU = 2,
    COACHING_SUBSTITUTIONS = 1,
    COACHING_MATCHUPS = 2,
    COACHING_DOUBLE_TEAMS = 3,
    COACHING_SETTINGS = 4,
    COACHING_TIMEOUT = 7,
    STATS_BOX_SCORE = 1,
    COACHING_PLAYBOOKS = 5,
    PLAYBOOKS_OFFENCE = 0,
    PLAYBOOKS_DEFENCE = 1,
    END_CONTINUE = 7,
};

void Hold(uint32_t buttons) { SampleProgram_Hold(kSlot, buttons); }

class PauseMenuProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        test_online::Close();
        QuickGame_TearDown(program, {kSlot});
    }

    // The program on the sample folder, through the title and the quick start into a game.
    MENU_CONTROLLER* StartGame() { return QuickGame_Start(program, kFolderDevice, kSlot); }
    void Press(MENU_CONTROLLER* menu, uint32_t buttons) { QuickGame_Press(menu, kSlot, buttons); }
    // The pause press on the pad, and the frame the bar opens on.
    void Pause(MENU_CONTROLLER* menu)
    {
        Press(menu, MENU_BUTTON_SELECT);
        for (int32_t i = 0; i < 5 && !QuickNav_IsOpen(menu); ++i) GameFrame(menu);
    }
    void Choose(MENU_CONTROLLER* menu, int32_t entry) { QuickGame_Choose(menu, kSlot, entry); }
    MENU_CONTROLLER* Start()
    {
        MENU_CONTROLLER* menu = StartGame();
        if (program.skipped) return nullptr;
        EXPECT_NE(menu, nullptr) << "the quick game starts";
        return menu;
    }
    SAMPLE_PROGRAM program;
    MENU_CUE_BANK cues;
};

// The bar's page draws its template through the frames: one row per entry of the column, the
// rest hidden, each row's label the entry's, the arrow only on available sub-menu rows.
void ExpectTemplateShowsTheColumn(MENU_CONTROLLER* menu)
{
    constexpr NAME_HASH kRows[8] = {0x3065F245u, 0xA96CA3FFu, 0xDE6B9369u, 0x400F06CAu,
                                    0x3708365Cu, 0xAE0167E6u, 0xD9065770u, 0x49B94AE1u};
    LAYOUT_INSTANCE* t = QuickNav_GetActiveTemplate()->layout;
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->textEntries, nullptr) << "the template is bound with its callbacks";
    EXPECT_EQ(Hash_WideNoCase(u"quicknav_row_text"), 0x98EC9D4Du);
    GameFrame(menu);
    const int32_t column = QuickNav_GetColumnCount(menu) - 1;
    const MENU_DEFINITION* d = QuickNav_GetColumnMenu(menu, column);
    ASSERT_NE(d, nullptr);
    int32_t visible = 0;
    for (int32_t i = 0; i < d->entryCount; ++i) visible += (d->entries[i].state.flags & MENU_ENTRY_HIDDEN) == 0;
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, 8) << "rows past the column stay hidden";
    for (int32_t r = 0; r < 8; ++r) {
        LAYOUT_SCENE_ELEMENT* row = Layout_FindElement(t, kRows[r]);
        ASSERT_NE(row, nullptr) << "the sample template has row " << r;
        const bool shown = r < visible - QuickNav_GetFirstRow(column);
        EXPECT_EQ((row->flags & LAYOUT_FLAG_VISIBLE) != 0, shown) << "row " << r;
        if (!shown) continue;
        const uint32_t entry = Menu_VisibleToEntryIndex(d, QuickNav_GetFirstRow(column) + r);
        MENU_ENTRY_STATE* e = Menu_GetEntryState(d, entry);
        TEXT_HANDLE text;
        LAYOUT_TEXT_CONTEXT call{t->name, {0}, menu, &text, nullptr, nullptr, t, nullptr};
        const LAYOUT_TEXT_ENTRY* label = LayoutCallbacks_FindTextEntry(t->textEntries, kRows[r], 0x98EC9D4Du);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(LayoutCallbacks_FillText(label, &call), 1);
        EXPECT_EQ(text.word, e->label.word) << "row " << r << " shows its entry's label";
        TextHandle_Release(&text);
    }
}

TEST_F(PauseMenuProgramTest, ThePadsPauseHoldsTheGameUnderTheBarAndBackResumesItOnTheNextFrame)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // The options the program starts with reach its game: five-minute quarters, the warm-up and
    // intro before the tip-off.
    EXPECT_FLOAT_EQ(Game_GetState()->periodLength, 300.0f);
    EXPECT_TRUE(Game_GetPhase() == PHASE_WARMUP || Game_GetPhase() == PHASE_INTRO) << "phase " << Game_GetPhase();
    // Play reads held keys (the menus' keys only pulse, and a held key moved nobody); the pause
    // screens are menus again.
    EXPECT_EQ(Controller_GetKeyboardMode(), 1) << "the game started with the keys of play";
    Pause(menu);
    EXPECT_EQ(Controller_GetKeyboardMode(), 0) << "the pause has the menus' keys";
    EXPECT_EQ(Menu_GetMenuAtLevel(menu, menu->depth - 1), &SlideOnNav_PauseMenu_MainBase) << "the pause screen";
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main) << "the pause bar over it";
    EXPECT_NE(Menu_GetPage(menu, -1)->layout, nullptr) << "the game's data carries the \"game_pause\" layout";
    EXPECT_NE(Menu_GetPage(menu, 0)->layout, nullptr) << "and the bar's \"quicknav\"";
    for (int32_t t = 0; t < QUICKNAV_TEMPLATE_COUNT; ++t)
        EXPECT_NE(QuickNav_GetTemplate(t)->layout, nullptr) << "the game's data carries the bar's template " << t;
    EXPECT_EQ(QuickNav_GetActiveTemplate(), QuickNav_GetTemplate(QUICKNAV_TEMPLATE_DEFAULT));
    ExpectTemplateShowsTheColumn(menu);
    EXPECT_EQ(Game_IsPaused(), 1);
    EXPECT_EQ(Pause_GetPad(), kSlot) << "the pad that pressed owns the pause";
    EXPECT_EQ(Menu_GetInputFilter(menu), &Pause_InputFilter);
    const uint32_t frames = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 20; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(TimerRoot_FrameCount(), frames) << "the game stands still under the pause";
    // The pad moves the bar.
    const int32_t cursor = QuickNav_GetCursor(menu, 0);
    Press(menu, MENU_BUTTON_DOWN);
    EXPECT_NE(QuickNav_GetCursor(menu, 0), cursor);

    Hold(MENU_BUTTON_SECONDARY);
    ASSERT_TRUE(GameFrame(menu));
    Hold(0);
    ASSERT_TRUE(GameFrame(menu));  // the bar closes
    for (int32_t i = 0; i < 2 && Menu_GetTop(menu) != &Game_Menu; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu) << "back on the bar's first level resumes";
    EXPECT_EQ(Game_IsPaused(), 0) << "the pause counter is back to 0";
    EXPECT_EQ(Menu_GetInputFilter(menu), nullptr);
    EXPECT_EQ(Controller_GetKeyboardMode(), 1) << "play resumes with its keys";
    const uint32_t resumed = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 20; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_GE(TimerRoot_FrameCount() - resumed, 15u) << "and the game clock runs again";
}

TEST_F(PauseMenuProgramTest, RestartFromTheQuitBarAsksWithAControllerAssignedAndStartsTheGameAgain)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(GameSettings_GetControllerSide(kSlot), 0);
    Pause(menu);
    Choose(menu, PAUSE_QUIT_BAR);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main_Quit);
    // No: nothing changes.
    PopupScript_Start({3});
    Choose(menu, QUIT_RESTART);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], LMTEXT_ASK_RESTART);
    EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main_Quit);
    EXPECT_EQ(Game_IsPaused(), 1);
    // Yes: the game starts again with the same teams.
    TEAM_RECORD* home = Game_GetHomeTeam();
    GameTeam_SetStatLineFirst(0, 0, 7);
    GameTeam_SetStatLineSecond(1, 2, 9);
    PopupScript_Start({2});
    Choose(menu, QUIT_RESTART);
    EXPECT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(Audio_GetRestartFlag(), 1) << "the game module's restart ran";
    EXPECT_EQ(GameTeam_GetStatLine(0, 0)->first, 0) << "the teams' line-up slots were cleared for the new start";
    EXPECT_EQ(GameTeam_GetStatLine(1, 2)->second, 0);
    EXPECT_EQ(GameTeam_GetStatLine(1, 2)->third, -1);
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu);
    EXPECT_EQ(Game_IsLoaded(), 1);
    EXPECT_EQ(Game_IsPaused(), 0);
    EXPECT_EQ(Game_GetHomeTeam(), home);
    const uint32_t frames = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 20; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_GE(TimerRoot_FrameCount() - frames, 15u) << "the restarted game plays";
}

// A franchise season game's pause offers the quit bar with its simulated finish; a franchise game
// that is not a season game (a training game) has no quit bar.
TEST_F(PauseMenuProgramTest, AFranchiseSeasonGameOffersTheSimulatedFinishAndATrainingGameHasNoQuitBar)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    static SCHEDULE_GAME scheduleEntry = {};
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    Schedule_SetCurrentGame(&scheduleEntry);
    const auto hidden = [](const MENU_DEFINITION* bar, int32_t entry) {
        return (Menu_GetEntryState(bar, entry)->flags & MENU_ENTRY_HIDDEN) != 0;
    };
    for (const int32_t nonSeason : {0, 1}) {
        GameSettings_GetRecord()->nonSeasonGame = nonSeason;
        Pause(menu);
        ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main) << "non-season marker " << nonSeason;
        EXPECT_EQ(hidden(&SlideOnNav_PauseMenu_Main, PAUSE_QUIT_BAR), nonSeason != 0) << "non-season marker " << nonSeason;
        if (nonSeason == 0) {
            Choose(menu, PAUSE_QUIT_BAR);
            ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main_Quit);
            EXPECT_FALSE(hidden(&SlideOnNav_PauseMenu_Main_Quit, QUIT_FINISH_BY_SIM)) << "a season game may be simulated";
        }
        SlideOnNav_ResumeGame(menu);
        for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
        ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    }
    GameSettings_GetRecord()->nonSeasonGame = 0;
    Schedule_SetCurrentGame(nullptr);
    GameMode_SetType(LEAGUE_MODE_NONE);
}

TEST_F(PauseMenuProgramTest, TheMainMenuUnderTheInGameExitModeAsksAndUnloadsTheGameBeforeTheChosenScreen)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Pause(menu);
    Choose(menu, PAUSE_QUIT_BAR);
    Choose(menu, QUIT_MAIN_MENU);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_MainMenu);
    EXPECT_EQ(SlideOnNav_GetExitMode(), SLIDEONNAV_EXIT_IN_GAME);
    // Back out of the main bar: the exit mode goes back to 0, and in again.
    Press(menu, MENU_BUTTON_SECONDARY);
    EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main_Quit);
    EXPECT_EQ(SlideOnNav_GetExitMode(), SLIDEONNAV_EXIT_NONE) << "the sub-bar's leave hook";
    Choose(menu, QUIT_MAIN_MENU);
    ASSERT_EQ(SlideOnNav_GetExitMode(), SLIDEONNAV_EXIT_IN_GAME);
    // A no keeps the game.
    PopupScript_Start({3});
    Choose(menu, 0);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(Game_IsLoaded(), 1) << "no: the game stays";
    EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_MainMenu);
    // Yes quits the game, then the chosen screen opens.
    PopupScript_Start({2});
    Choose(menu, 0);
    ASSERT_GE(PopupScript().messages.size(), 1u) << "the question, then the front end's load waits";
    EXPECT_TRUE(PopupScript().messages[0] == LMTEXT_ASK_QUIT_GAME || PopupScript().messages[0] == LMTEXT_ASK_QUIT_GAME_PROFILE);
    EXPECT_EQ(Game_IsLoaded(), 0) << "the game is unloaded";
    EXPECT_EQ(Game_IsPaused(), 0);
    EXPECT_EQ(Game_GetEndRequest(), GAME_END_QUIT);
    EXPECT_EQ(SlideOnNav_GetExitMode(), SLIDEONNAV_EXIT_NONE);
    EXPECT_EQ(QuickNav_IsOpen(menu), 0);
    EXPECT_EQ(Menu_GetTop(menu), &TeamSelectMenu_QuickStartMenu) << "the chosen screen";
}

TEST_F(PauseMenuProgramTest, AtTheFinalBuzzerTheEndOfGameBarCannotBeDismissedAndContinueInALeagueModeReturns)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // A user-record profile left chosen from before the game.
    static PROFILE_SLOT chosen{};
    Profile_SetSaveTarget(&chosen);
    // The game's own end: its request is carried out on the next game frame.
    GameRequest_Post(GAME_REQUEST_END_GAME, 0);
    for (int32_t i = 0; i < 5 && !QuickNav_IsOpen(menu); ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_EndOfGame);
    EXPECT_EQ(Profile_GetSaveTarget(), nullptr) << "the end-of-game screens start with no user-record profile chosen";
    EXPECT_EQ(Menu_GetMenuAtLevel(menu, menu->depth - 1), &SlideOnNav_PauseMenu_EndOfGameBase);
    EXPECT_EQ(Game_GetEndRequest(), GAME_END_FINISHED);
    EXPECT_EQ(Game_IsLoaded(), 1) << "the end-of-game screen is pushed over the game";
    EXPECT_EQ(Game_IsPaused(), 1);
    for (int32_t round = 0; round < 2; ++round) {
        Press(menu, MENU_BUTTON_SECONDARY);
        for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
        EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_EndOfGame) << "closed with back, it opens again";
    }
    // In franchise mode Continue stops the game with end code 2 and goes to the return screen.
    GameMode_SetType(2);
    Press(menu, MENU_BUTTON_SECONDARY);  // the bar opens again with the entries of the mode
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_EndOfGame);
    ASSERT_EQ(Menu_GetEntryState(&SlideOnNav_PauseMenu_EndOfGame, END_CONTINUE)->flags & MENU_ENTRY_HIDDEN, 0u);
    const MENU_DEFINITION* back = Game_GetReturnMenu();
    ASSERT_NE(back, nullptr);
    Choose(menu, END_CONTINUE);
    EXPECT_EQ(Game_IsLoaded(), 0);
    EXPECT_EQ(Game_GetEndRequest(), GAME_END_FINISHED);
    EXPECT_EQ(Game_IsPaused(), 0);
    EXPECT_EQ(Menu_GetTop(menu), back);
}

TEST_F(PauseMenuProgramTest, ASubstitutionFromTheCoachingBarQueuesTheLineUpPageShownForTheNextStoppage)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // Line-up set 2 (page 3) of the pad's team: four bench players and one of the other team's.
    const int32_t side = GameSettings_GetControllerSide(kSlot) == 2 ? 1 : 0;
    TEAM_RECORD* team = side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    TEAM_RECORD* other = side == 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
    ASSERT_NE(team, nullptr);
    int32_t bench = 0;
    for (int32_t i = 0; i < team->playerCount && bench < 4; ++i) {
        PLAYER_RECORD* p = team->players[i];
        const PLAYER_GAME_RECORD* r = p != nullptr ? static_cast<const PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr;
        if (r != nullptr && !GamePlayer_IsOnCourt(r) && SubstituteMenu_IsUsable(p)) team->lineup[2][bench++] = p;
    }
    ASSERT_EQ(bench, 4) << "the sample team has a bench";
    team->lineup[2][4] = other->players[0];

    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Coaching);
    Choose(menu, COACHING_SUBSTITUTIONS);
    ASSERT_EQ(Menu_GetTop(menu), &SubstituteMenu);
    const SUBSTITUTION_STATE* s = SubstituteMenu_GetState();
    ASSERT_EQ(s->open, 1);
    EXPECT_EQ(s->side, side);
    ASSERT_GE(s->availableCount, 9);
    for (int32_t place = 0; place < 5; ++place) EXPECT_EQ(s->pages[0][place], s->startingFive[place]);
    for (int32_t place = 0; place < 4; ++place) EXPECT_EQ(s->pages[3][place], team->lineup[2][place]);
    // The other team's player is not offered: the line-up rule fills his place from the usable players,
    // with a centre when one is free (the place is the set's fifth, the centre's).
    PLAYER_RECORD* filled = s->pages[3][4];
    ASSERT_NE(filled, nullptr);
    EXPECT_NE(filled, other->players[0]);
    bool centreFree = false;
    for (int32_t i = 0; i < s->availableCount; ++i) {
        PLAYER_RECORD* p = s->pages[0][i];
        bool inSet = false;
        for (int32_t place = 0; place < 4; ++place) inSet = inSet || team->lineup[2][place] == p;
        if (p == filled) {
            EXPECT_FALSE(inSet) << "a usable player not yet in the set";
        }
        centreFree = centreFree || (!inSet && p->position == 4);
    }
    bool usable = false;
    for (int32_t i = 0; i < s->availableCount; ++i) usable = usable || s->pages[0][i] == filled;
    EXPECT_TRUE(usable);
    if (centreFree) {
        EXPECT_EQ(filled->position, 4);
    }
    for (int32_t step = 0; step < 3; ++step) Press(menu, MENU_BUTTON_RIGHT);
    ASSERT_EQ(s->page, 3);
    PLAYER_RECORD* wanted[5];
    for (int32_t place = 0; place < 5; ++place) wanted[place] = s->pages[3][place];

    // The navigation button warns once and reopens the pause bar; Resume leaves the screen.
    PopupScript_Start({});
    Press(menu, 0x800000u);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], LMTEXT_SUB_WARN);
    Choose(menu, 0);
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu);
    EXPECT_EQ(Game_IsPaused(), 0);
    TEAM_AI_RECORD* ai = TeamAI_GetRecord(side);
    const TEAM_PLAY_STATE* block = TeamPlay_GetBlock(ai);
    ASSERT_NE(block, nullptr);
    for (int32_t place = 0; place < 4; ++place) {
        EXPECT_EQ(block->queued[place], wanted[place]) << "page 3's player queued for place " << place + 1;
    }
    EXPECT_GT(block->queuedCount, 0);
    EXPECT_EQ(Subs_GetMark(block), 1) << "the side's changes are pending for the next stoppage";
}

// With the foul-out at six a player with six fouls lists after the usable bench and cannot be
// marked; two marks exchange the places, and the exchange is made on the court at the next
// stoppage of the game.
TEST_F(PauseMenuProgramTest, AFouledOutPlayerListsLastAndAnExchangeIsMadeAtTheNextStoppage)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const int32_t side = GameSettings_GetControllerSide(kSlot) == 2 ? 1 : 0;
    TEAM_RECORD* team = side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    ASSERT_NE(team, nullptr);
    GameSettings_GetRecord()->foulOut = 6;
    PLAYER_RECORD* fouled = nullptr;
    for (int32_t i = 0; i < team->playerCount && fouled == nullptr; ++i) {
        PLAYER_RECORD* p = team->players[i];
        PLAYER_GAME_RECORD* r = p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr;
        if (r != nullptr && !GamePlayer_IsOnCourt(r) && SubstituteMenu_IsUsable(p)) {
            r->fouls = 6;
            fouled = p;
        }
    }
    ASSERT_NE(fouled, nullptr) << "the sample team has a bench";

    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    Choose(menu, COACHING_SUBSTITUTIONS);
    ASSERT_EQ(Menu_GetTop(menu), &SubstituteMenu);
    const SUBSTITUTION_STATE* s = SubstituteMenu_GetState();
    ASSERT_GT(s->availableCount, 5) << "the five and a usable bench";
    int32_t row = -1;
    for (int32_t i = 0; i < s->playerCount; ++i)
        if (s->pages[0][i] == fouled) row = i;
    EXPECT_GE(row, s->availableCount) << "the fouled-out player lists after the usable bench";
    SubstituteMenu_SelectRow(menu, row);
    for (int32_t i = 0; i < SUBST_PAGE_PLAYERS; ++i) EXPECT_EQ(s->marked[i], 0) << "and cannot be marked";

    PLAYER_RECORD* leaving = s->pages[0][0];
    PLAYER_RECORD* entering = s->pages[0][5];
    SubstituteMenu_SelectRow(menu, 0);
    EXPECT_EQ(s->marked[0], 1);
    SubstituteMenu_SelectRow(menu, 5);
    EXPECT_EQ(s->pages[0][0], entering) << "the second mark exchanges the two";
    EXPECT_EQ(s->pages[0][5], leaving);
    EXPECT_EQ(s->marked[0] + s->marked[5], 0);

    PopupScript_Start({});
    Press(menu, 0x800000u);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main);
    Choose(menu, 0);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_EQ(Game_IsPaused(), 0);
    auto onCourt = [](PLAYER_RECORD* p) { return GamePlayer_IsOnCourt(static_cast<const PLAYER_GAME_RECORD*>(p->gameRecord)) != 0; };
    EXPECT_FALSE(onCourt(entering)) << "nothing changes in live play";
    Game_SetPhase(PHASE_DEAD_BALL);
    for (int32_t frame = 0; frame < 1200 && !onCourt(entering); ++frame) ASSERT_TRUE(GameFrame(menu));
    EXPECT_TRUE(onCourt(entering)) << "the stoppage brings the bench player on";
    EXPECT_FALSE(onCourt(leaving));
}

TEST_F(PauseMenuProgramTest, TheTimeoutButtonAsksWhichTimeoutAndASideWithoutTimeoutsIsNotAsked)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    ASSERT_NE(home->gameState, nullptr);
    const int32_t full = TeamGame_GetFullTimeouts(home->gameState);
    const int32_t twenty = TeamGame_GetTwentyTimeouts(home->gameState);
    ASSERT_GT(full + twenty, 0);
    PopupScript_Start({-5});  // backed out
    Press(menu, kTimeoutButton);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], LMTEXT_TIMEOUT_INFO);
    EXPECT_EQ(TeamGame_GetFullTimeouts(home->gameState) + TeamGame_GetTwentyTimeouts(home->gameState), full + twenty)
        << "backing out calls nothing";
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu);

    TeamGame_SetFullTimeouts(home->gameState, 0);
    TeamGame_SetTwentyTimeouts(home->gameState, 0);
    PopupScript_Start({1});
    Press(menu, kTimeoutButton);
    EXPECT_TRUE(PopupScript().messages.empty()) << "no timeouts left: no popup";
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu);
}

TEST_F(PauseMenuProgramTest, TheFullTimeoutChoiceCallsAFullTimeoutAndResumesThePausedGame)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    ASSERT_NE(home->gameState, nullptr);
    // The home side's ball in live play, when it may call one.
    Game_SetPhase(PHASE_LIVE);
    Game_GetState()->offence = home;
    Game_GetState()->defence = TeamAI_GetAwayRecord();
    Ball_AttachToPlayer(Ball_GetGameBall(), home->onCourt);
    ASSERT_EQ(Game_CanCallTimeout(home), 1);
    const int32_t full = TeamGame_GetFullTimeouts(home->gameState);
    const int32_t twenty = TeamGame_GetTwentyTimeouts(home->gameState);
    ASSERT_GT(full, 0);
    Game_PauseOnce();  // as a pause screen holds the game when its timeout entry runs
    PopupScript_Start({1});
    Menu_SetPad(menu, kSlot);
    Timeout_RequestFromPause(menu);
    EXPECT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(TeamGame_GetFullTimeouts(home->gameState), full - 1) << "choice 1 is a full timeout";
    EXPECT_EQ(TeamGame_GetTwentyTimeouts(home->gameState), twenty);
    EXPECT_EQ(Game_IsPaused(), 0) << "and the game resumes";
}

// The reconnect popup's frames: the lost pad is plugged back in, then the slot that goes on presses
// confirm (a press a frame apart, so each is new); 300 frames stand for the engine asking to quit.
struct RECONNECT_SCRIPT {
    int32_t lost, confirming, frames;
};
RECONNECT_SCRIPT g_reconnect{};

bool ReconnectFrame(MENU_CONTROLLER* menu)
{
    RECONNECT_SCRIPT& r = g_reconnect;
    ++r.frames;
    InputSync_Get()->slots[r.lost].sampled.connected = 1;
    INPUT_SLOT& slot = InputSync_Get()->slots[r.confirming];
    slot.active = 1;
    slot.sampled.connected = 1;
    slot.sampled.raw = (r.frames & 1) != 0 ? PAD_WATCH_CONFIRM : 0u;
    InputSync_Update(1.0f / 60.0f);
    const int32_t id = Menu_GetControllerId(menu);
    Menu_UpdateController(id, 1.0f / 60.0f);
    return r.frames < 300;
}

TEST_F(PauseMenuProgramTest, ALostPadOrALostScreenPausesTheGameForThePadThatGoesOn)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // A side on a slot with no pad: the content manager's reconnect check chooses the pad that goes on.
    constexpr int32_t kLost = 5;
    ASSERT_EQ(InputSync_IsPadConnected(kLost, 0), 0);
    // The pad watch's reconnect popup waits until the lost slot is back and a required pad confirms:
    // the popup's frames plug the pad in and press confirm on the slot that goes on.
    GameSettings_SetControllerSide(kLost, 1);
    g_reconnect = {kLost, kSlot, 0};
    Popup_SetFrameFunction(ReconnectFrame);
    ASSERT_TRUE(GameFrame(menu));
    Popup_SetFrameFunction(nullptr);
    GameSettings_SetControllerSide(kLost, 0);
    InputSync_Get()->slots[kLost].sampled.connected = 0;
    EXPECT_GT(g_reconnect.frames, 0) << "the lost pad raised the reconnect popup";
    EXPECT_EQ(PadWatch_GetRequired(), 1u << kSlot) << "the sides' slots went to the watch; then the pause's pad alone";
    for (int32_t i = 0; i < 5 && !QuickNav_IsOpen(menu); ++i) GameFrame(menu);
    EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main);
    EXPECT_EQ(Game_IsPaused(), 1);
    EXPECT_EQ(Pause_GetPad(), kSlot) << "the pad the check chose owns the pause";
    SlideOnNav_ResumeGame(menu);
    for (int32_t i = 0; i < 3 && Menu_GetTop(menu) != &Game_Menu; ++i) GameFrame(menu);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_EQ(Game_IsPaused(), 0);

    // The screen lost (the window gave up the focus): the game pauses. The device's own frames may
    // find the screen back in between, so the loss is kept until the pause is open.
    GFX_DEVICE* device = Gfx_GetDevice();
    for (int32_t i = 0; i < 10 && !QuickNav_IsOpen(menu); ++i) {
        device->deviceLost = 1;
        GameFrame(menu);
    }
    device->deviceLost = 0;
    for (int32_t i = 0; i < 5 && !QuickNav_IsOpen(menu); ++i) GameFrame(menu);
    EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main);
    EXPECT_EQ(Game_IsPaused(), 1);
}

}  // namespace

TEST_F(PauseMenuProgramTest, TheBarsInstantReplayPlaysTheRingBackAtTheTriggersSpeedAndLeavingItGivesThePacingBack)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // The slow-motion step is a stand-in: it answers the game's time step, with which the ring
    // records a second of play once the presentation's hold has ended.
    HeadlessStep_Set(1.0f / 60.0f);
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    for (int32_t i = 0; i < 60; ++i) ASSERT_TRUE(GameFrame(menu));
    Pause(menu);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main);
    Choose(menu, PAUSE_INSTANT_REPLAY);
    for (int32_t i = 0; i < 3 && Menu_GetTop(menu) != &InstantReplayMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &InstantReplayMenu) << "the bar's entry opens the viewer";
    EXPECT_EQ(InstantReplay_IsActive(), 1);
    EXPECT_EQ(Game_IsPaused(), 1) << "over the paused game";
    EXPECT_EQ(FramePacing_GetInterval(), 2);
    REPLAY_BUFFER* ring = InstantReplay_GetRecording();
    ASSERT_NE(ring, nullptr);
    const uint32_t frames = TimerRoot_FrameCount();

    // The reverse trigger held fully plays the ring backwards at two and a half times.
    float expected = ReplayBuffer_GetTime(ring);
    INPUT_SLOT& slot = InputSync_Get()->slots[kSlot];
    for (int32_t i = 0; i < 6; ++i) {
        slot.sampled.analog[4].value = slot.applied.analog[4].value = 1.0f;
        ASSERT_TRUE(GameFrame(menu));
        expected -= 2.5f * menu->frameTime;
    }
    slot.sampled.analog[4].value = slot.applied.analog[4].value = 0.0f;
    EXPECT_LT(ReplayBuffer_GetTime(ring), expected + 0.5f * menu->frameTime);
    EXPECT_GT(ReplayBuffer_GetTime(ring), expected - 0.5f * menu->frameTime);
    EXPECT_EQ(TimerRoot_FrameCount(), frames) << "the game stands still under the viewer";
    // Play at the recording's end, where the viewer opens, plays it over from its start (it once
    // stopped there at once, so the keyboard's play key showed nothing); play again stops it.
    const float end = ReplayBuffer_GetDuration(ring);
    ReplayBuffer_SetTime(ring, FLT_MAX);
    Press(menu, INSTANT_REPLAY_AUTO_PLAY);
    for (int32_t i = 0; i < 6; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(InstantReplay_IsAutoPlaying(), 1) << "it plays";
    EXPECT_GT(ReplayBuffer_GetTime(ring), 0.0f);
    EXPECT_LT(ReplayBuffer_GetTime(ring), end - 0.5f) << "from the start of the recording";
    const float playing = ReplayBuffer_GetTime(ring);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_GT(ReplayBuffer_GetTime(ring), playing) << "and on";
    Press(menu, INSTANT_REPLAY_AUTO_PLAY);
    EXPECT_EQ(InstantReplay_IsAutoPlaying(), 0) << "play again stops it";
    EXPECT_EQ(TimerRoot_FrameCount(), frames) << "the game stands still under the viewer";
    const ORBIT_CAMERA* orbit = &InstantReplay_Get()->orbit;
    EXPECT_FLOAT_EQ(InstantReplay_GetView()->eye.x, orbit->smoothedEye.x) << "the scene is seen from the orbit camera";
    // It opens on the play from afar, looking across the court from beside it (a near camera's
    // narrow lens fills the screen with one body), with its legend and its keys: Escape is its
    // back button.
    const float dx = orbit->smoothedEye.x - orbit->smoothedTarget.x, dz = orbit->smoothedEye.z - orbit->smoothedTarget.z;
    EXPECT_GT(dx * dx + dz * dz, 1500.0f * 1500.0f) << "the eye stands back from the play";
    EXPECT_LT(orbit->smoothedEye.x, orbit->smoothedTarget.x - 1000.0f) << "from the -x side of the court";
    EXPECT_EQ(InstantReplay_StartYaw(-1200.0f), InstantReplay_StartYaw(1200.0f)) << "at either end";
    EXPECT_EQ(InstantReplay_IsLegendVisible(), 1);
    EXPECT_GT(InstantReplay_Get()->legendTime, 0.0f) << "the legend slides in";
    EXPECT_EQ(KeyBindings_Get()->tables[0][KEY_ESCAPE], 15) << "Escape gives the viewer's back button";
    EXPECT_EQ(KeyBindings_Get()->tables[0][KEY_SPACE], 17) << "space plays and stops";

    // Back brings the bar up over the viewer; its resume entry resumes the game, and the viewer,
    // left, gives the pacing back to every frame.
    Press(menu, INSTANT_REPLAY_BACK);
    for (int32_t i = 0; i < 5 && !QuickNav_IsOpen(menu); ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(QuickNav_IsOpen(menu)) << "the viewer's back step opens the in-game bar";
    Choose(menu, PAUSE_RESUME);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &Game_Menu; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu);
    EXPECT_EQ(InstantReplay_IsActive(), 0);
    EXPECT_EQ(FramePacing_GetInterval(), 1);
    EXPECT_EQ(Game_IsPaused(), 0) << "the game resumes";
    const uint32_t resumed = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 5; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_GT(TimerRoot_FrameCount(), resumed);
}

TEST_F(PauseMenuProgramTest, ThePauseBarsCameraItemOpensTheCameraScreenWhoseNextCameraTheGameFollows)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const int32_t slot = Camera_GetCurrentIndex();
    Pause(menu);
    Choose(menu, PAUSE_CAMERA);
    ASSERT_EQ(Menu_GetTop(menu), &CameraMenu);
    ASSERT_EQ(CameraMenu_IsOpen(), 1);
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the game's data carries the \"cameramenu\" layout";
    EXPECT_EQ(Camera_GetCurrentIndex(), slot + 1) << "the screen films from a slot of its own";
    EXPECT_EQ(CameraMenu_GetState()->allPads, 1) << "in a game every pad drives the screen";
    const int32_t camera = CameraMenu_GetState()->camera;
    EXPECT_EQ(camera, CameraSelect_GetCurrentType());
    const int32_t next = CameraType_Next(camera);
    ASSERT_NE(next, camera);
    Press(menu, MENU_BUTTON_PAIR1_INCREASE);
    EXPECT_EQ(CameraMenu_GetState()->camera, next);
    EXPECT_EQ(CameraSelect_GetCurrentType(), next) << "the game's camera follows at once";
    EXPECT_EQ(Camera_IsGameplayCameraActive(), 1);
    EXPECT_EQ(CameraMenu_GetState()->row, 0);
    Press(menu, MENU_BUTTON_DOWN);
    Press(menu, MENU_BUTTON_DOWN);
    const VECTOR4* bar = Layout_GetElementOffset(Menu_GetLayout(menu), CAMERA_MENU_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->y, -44.0f) << "the highlight bar sits on row 2";
    // The navigation button brings the pause bar back over the screen; Resume leaves both.
    Press(menu, 0x800000u);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main);
    Choose(menu, PAUSE_RESUME);
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu);
    EXPECT_EQ(CameraMenu_IsOpen(), 0);
    EXPECT_EQ(Camera_GetCurrentIndex(), slot) << "leaving pops the screen's slot";
    EXPECT_EQ(CameraSelect_GetCurrentType(), next) << "the choice stays";
    EXPECT_EQ(Game_IsPaused(), 0) << "play resumes";
}

TEST_F(PauseMenuProgramTest, TheGameStatsBarReachesTheShotChartWhoseRowReplaysAndBackComesToTheSameRow)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ScoringSummary_BuildSelection(0);
    ASSERT_GT(ScoringSummary_GetSelection()->count, 5) << "the home side's players";
    PLAYER_RECORD* shooter = ScoringSummary_GetSelection()->entries[1];
    // Two shots of the game's log: one in the front court, one behind the half-court line.
    for (float y : {300.0f, -50.0f}) {
        SHOT_CHART_RECORD shot{};
        shot.shooter = shooter;
        shot.position[2] = y;
        shot.made = 1;
        shot.points = 2;
        EVENT_RECORD request{EVENT_SHOT_CHART, {&shot}};
        EventStore_Record(&request);
    }
    // And the basket as a highlight of the game (the slow-motion step is a stand-in that answers
    // the game's time step, so that the ring records).
    HeadlessStep_Set(1.0f / 60.0f);
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    Commentary_SetSubjectPlayerEntry(Subjects_EntryOf(shooter));
    for (int32_t i = 0; i < 60; ++i) ASSERT_TRUE(GameFrame(menu));
    // The intro's cuts keep the ring short: it is made to hold six seconds for the moment.
    REPLAY_BUFFER* ring = Replay_GetBuffer(0);
    ASSERT_NE(ring, nullptr);
    ReplayBuffer_DiscardOpenFrame(ring);
    ReplayBuffer_Reset(ring);
    ReplayBuffer_BeginFrame(ring, 1, 6.0f);
    ReplayBuffer_EndFrame(ring);
    ReplayBuffer_BeginFrame(ring, 2, 1.0f / 60.0f);
    ReplayBuffer_EndFrame(ring);
    Highlight_Update(0.0f);
    Highlight_Begin(9, SUBJECT_REGISTER_PLAYER, 1.0f, 0.0f);
    ASSERT_GT(ReelEntry_GetCount(), 0) << "the basket is a highlight of the game";
    for (int32_t i = 0; i < 120 && (Highlight_AnyPending() || Highlight_IsCapturing()); ++i) ASSERT_TRUE(GameFrame(menu));
    const bool saved = ReelEntry_CountValid() > 0;

    Pause(menu);
    Choose(menu, PAUSE_STATS);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_GameStats);
    Choose(menu, STATS_SHOT_CHART);
    ASSERT_EQ(Menu_GetTop(menu), &ScoringSummaryMenu_ShotChart);
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the game's data carries the chart's layout";
    GameFrame(menu);
    EXPECT_EQ(ScoringSummary_GetScreen()->shotsDrawn, 1) << "the front-court shot is drawn, the back-court one not";
    const int32_t rows = ScoringSummary_GetScreen()->rowCount;
    ASSERT_GE(rows, 1);
    Press(menu, MENU_BUTTON_DOWN);
    const int32_t row = ScoringSummary_GetScreen()->cursor;
    PopupScript_Start({});
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &ScoringSummary_InstantReplayMenu) << "the row's clip plays";
    EXPECT_TRUE(saved || !PopupScript().messages.empty()) << "a clip that cannot be loaded says so";
    EXPECT_EQ(ScoringSummary_GetSelection()->savedCursor, row);
    for (int32_t i = 0; i < 5; ++i) GameFrame(menu);
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &ScoringSummaryMenu_ShotChart) << "back comes to the chart";
    EXPECT_EQ(ScoringSummary_GetScreen()->cursor, row) << "on the same row";
    EXPECT_EQ(ScoringSummary_GetSelection()->savedCursor, -1);
    EXPECT_EQ(ScoringSummary_GetScreen()->rowCount, rows);
    EXPECT_EQ(Game_IsPaused(), 1) << "the game stays paused";
}

TEST_F(PauseMenuProgramTest, TheCoachingBarsPlaybookScreenSwapsTheGamesQuickSlotsOfThePausingSide)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    Choose(menu, COACHING_PLAYBOOKS);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PlaybookMenu);
    Choose(menu, PLAYBOOKS_OFFENCE);
    ASSERT_EQ(Menu_GetTop(menu), &PlaybookMenu_OffenseMenu);
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the game's data carries the \"playbook_off\" layout";
    const int32_t side = GameSettings_GetControllerSide(Pause_GetPad()) == 1 ? 0 : 1;
    EXPECT_EQ(PlaybookMenu_GetState()->playbook, GameQuickPlays_GetPlaybook(side)) << "the side's own playbook";
    EXPECT_EQ(PlaybookMenu_PlaybookCount(), 1) << "a game offers its playbook alone";
    {
        // The court and its markers show the previewed play, the description panel a quick play;
        // the category and selector arrows take the pointer.
        LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
        ASSERT_NE(layout, nullptr);
        ASSERT_TRUE(GameFrame(menu));
        auto shown = [&](uint32_t element) {
            const LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, element);
            return e != nullptr && (e->flags & LAYOUT_FLAG_VISIBLE) != 0;
        };
        const bool preview = PlaybookMenu_GetState()->previewPlay != nullptr;
        EXPECT_EQ(shown(PLAYBOOK_COURT), preview);
        EXPECT_EQ(shown(PLAYBOOK_DESCRIPTION), !preview);
        EXPECT_FALSE(shown(PLAYBOOK_HIDDEN));
        if (preview) {
            VECTOR4 at[5];
            ASSERT_EQ(PlaybookMenu_BuildCourt(PlaybookMenu_GetState()->stepWords, at, nullptr), 1);
            const VECTOR4* marker = Layout_GetElementOffset(layout, PlaybookMenu_Markers[1]);
            ASSERT_NE(marker, nullptr);
            const float* m = PlaybookMenu_GetState()->courtMatrix;
            EXPECT_FLOAT_EQ(marker->x, at[1].x * m[0] + m[12]) << "marker 1 where the preview's player 1 stands";
            EXPECT_FLOAT_EQ(marker->y, at[1].z * m[9] + m[13]);
            EXPECT_FLOAT_EQ(marker->z, m[14] + 8.0f);
        }
        for (const auto& [element, node] : {std::pair<uint32_t, uint32_t>{PLAYBOOK_SLOT_PANEL, 0x3AFE46A6u}, {PLAYBOOK_SLOT_PANEL, 0x5FBD89A3u},
                                           {PLAYBOOK_SELECTOR, 0x53736052u}, {PLAYBOOK_SELECTOR, 0x87325F8Du}}) {
            LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, element);
            ASSERT_NE(e, nullptr);
            SCENE_NODE* n = Layout_FindNodeByTextName(LayoutElem_GetNode(e), node);
            ASSERT_NE(n, nullptr);
            const uint32_t* type = static_cast<const uint32_t*>(Props_Find(n->properties, SCENE_PROP_TYPE));
            ASSERT_NE(type, nullptr);
            EXPECT_NE(type[0] & LAYOUT_NODE_PICKABLE, 0u) << "node 0x" << std::hex << node << " takes the pointer";
        }
        // The court's pictures stay hidden, the trigger pictures show.
        for (const auto& [element, material, mask] :
             {std::tuple<uint32_t, const char*, uint32_t>{PLAYBOOK_COURT, "chicklet_mat", 0u}, {0xC56F3E12u, "triggerR_mat", 0xFFFFFFFFu}}) {
            LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, element);
            ASSERT_NE(e, nullptr);
            LayoutCallbacks_RunObjects(layout->objectEntries, e->objectBindings, e->head.name, LayoutElem_GetNode(e), layout->name, menu);
            const MATERIAL* mat = Scene_FindEntryById(LayoutElem_GetNode(e), Hash_Narrow(material));
            ASSERT_NE(mat, nullptr) << material;
            EXPECT_EQ(mat->layerMask, mask) << material;
        }
        // A click on the slot panel's next arrow steps the category, as the shoulder button does.
        LAYOUT_SCENE_ELEMENT* panel = Layout_FindElement(layout, PLAYBOOK_SLOT_PANEL);
        LAYOUT_ELEMENT zone{};
        zone.name = PLAYBOOK_SLOT_PANEL;
        menu->hovered.element = &zone;
        menu->hovered.object = Layout_FindNodeByTextName(LayoutElem_GetNode(panel), 0x3AFE46A6u);
        const int32_t category = PlaybookMenu_GetState()->category;
        Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
        menu->hovered.element = nullptr;
        menu->hovered.object = nullptr;
        EXPECT_NE(PlaybookMenu_GetState()->category, category) << "the next category";
        EXPECT_EQ(PlaybookMenu_GetState()->row, 0);
    }
    const int32_t third = GameQuickPlays_Get(side, QUICKPLAY_KIND_OFFENCE, 3);
    const int32_t sixth = GameQuickPlays_Get(side, QUICKPLAY_KIND_OFFENCE, 6);
    ASSERT_NE(third, 0);
    PlaybookMenu_AssignOffense(6, third);
    EXPECT_EQ(GameQuickPlays_Get(side, QUICKPLAY_KIND_OFFENCE, 6), third);
    EXPECT_EQ(GameQuickPlays_Get(side, QUICKPLAY_KIND_OFFENCE, 3), sixth) << "the two slots swap";
    for (int32_t i = 0; i < 5; ++i) GameFrame(menu);
    EXPECT_EQ(Menu_GetTop(menu), &PlaybookMenu_OffenseMenu);
}

TEST_F(PauseMenuProgramTest, TheDefensiveScreensRowPutsItsSetOnTheSlotThePopupNames)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    Choose(menu, COACHING_PLAYBOOKS);
    Choose(menu, PLAYBOOKS_DEFENCE);
    ASSERT_EQ(Menu_GetTop(menu), &PlaybookMenu_DefenseMenu);
    const int32_t side = GameSettings_GetControllerSide(Pause_GetPad()) == 1 ? 0 : 1;
    Press(menu, MENU_BUTTON_DOWN);
    Press(menu, MENU_BUTTON_DOWN);
    PopupScript_Start({3});  // the popup's value 3: slot 2
    Menu_SetPad(menu, kSlot);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);  // as the pad's confirm, with no button held into the popup
    EXPECT_EQ(GameQuickPlays_Get(side, QUICKPLAY_KIND_DEFENCE, 2), 0x50002) << "row 2's set on slot 2";
    EXPECT_EQ(PlaybookMenu_IsChanged(), 1);
}

// The coaching bar's coach settings work on the pause pad's side: right on a row steps that
// side's setting, the other side's stays; a three-valued row wraps to its first value.
TEST_F(PauseMenuProgramTest, TheCoachSettingsFromTheCoachingBarStepThePausePadsSide)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const int32_t side = GameSettings_GetControllerSide(kSlot) == 2 ? 1 : 0;
    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Coaching);
    Choose(menu, COACHING_SETTINGS);
    ASSERT_EQ(Menu_GetTop(menu), &CoachSettingsMenu);
    EXPECT_EQ(CoachSettings_GetSide(), side);
    COACH_SETTINGS* own = CoachSettings_Get(side);
    COACH_SETTINGS* other = CoachSettings_Get(1 - side);
    const int32_t otherBefore = other->toggles[0];
    const int32_t before = own->toggles[0];
    Press(menu, MENU_BUTTON_RIGHT);  // the first row: T1
    EXPECT_EQ(own->toggles[0], 1 - before);
    EXPECT_EQ(other->toggles[0], otherBefore);
    for (int32_t i = 0; i < 4; ++i) Press(menu, MENU_BUTTON_DOWN);  // row 4: S3, three values
    own->options[2] = 2;
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(own->options[2], 0);
}

// The settings' notices row (S4) decides the team notices the pause pad's side sees: none by the
// game's default, all after one step right, only the important ones after another.
TEST_F(PauseMenuProgramTest, TheCoachSettingsNoticesRowDecidesWhichTeamNoticesThePausePadsSideSees)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const int32_t side = GameSettings_GetControllerSide(kSlot) == 2 ? 1 : 0;
    TEAM_RECORD* team = side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    const int32_t slot = side == 0 ? 1 : 2;
    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    Choose(menu, COACHING_SETTINGS);
    ASSERT_EQ(Menu_GetTop(menu), &CoachSettingsMenu);
    for (int32_t i = 0; i < 6; ++i) Press(menu, MENU_BUTTON_DOWN);  // row 6: S4
    struct STEP {
        int32_t setting;
        bool plain, important;
    };
    const STEP steps[] = {{2, false, false}, {0, true, true}, {1, false, true}};
    for (const STEP& s : steps) {
        ASSERT_EQ(CoachSettings_GetOption4(side), s.setting);
        for (int32_t important = 0; important < 2; ++important) {
            OverlayScene_HideNow(slot);
            LeagueOverlay_ShowTeamNotice(team, TEXT_HANDLE(0x71u), 0, 0, important, 0);
            EXPECT_EQ(OverlayScene_GetSlot(slot) != nullptr, important ? s.important : s.plain)
                << "setting " << s.setting << (important ? ", an important notice" : ", a plain notice");
        }
        OverlayScene_HideNow(slot);
        Press(menu, MENU_BUTTON_RIGHT);
    }
}

// The game statistics bar's box score lists both sides of the game being played, the away side
// first; the side switch shows the home side's court players and bench.
TEST_F(PauseMenuProgramTest, TheInGameBoxScoreListsTheCourtThenTheBenchOfEachSide)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Pause(menu);
    Choose(menu, PAUSE_STATS);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_GameStats);
    Choose(menu, STATS_BOX_SCORE);
    ASSERT_EQ(Menu_GetTop(menu), &BoxScoreMenu_InGame);
    EXPECT_NE(Menu_GetPage(menu, 0)->layout, nullptr) << "the game's data carries the \"boxscore\" layout";
    const BOX_SCORE_LIVE_LISTS* lists = BoxScore_GetLiveLists();
    EXPECT_EQ(lists->shownSide, 1) << "the away side first";
    MENU_LIST* list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows, lists->count[1]);
    EXPECT_GE(lists->count[1], Game_GetPlayersPerSide());
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
        ASSERT_NE(team, nullptr);
        for (int32_t place = 1; place <= Game_GetPlayersPerSide(); ++place) {
            COURT_ACTOR* actor = TeamAI_FindPlayerById(team, place);
            ASSERT_NE(actor, nullptr);
            EXPECT_EQ(lists->players[side][place - 1], Actor_GetGamePlayer(actor)->rosterPlayer) << "side " << side << " place " << place;
        }
    }
    Menu_SendEvent(menu, 0, MENU_EVENT_ALTERNATE);  // the list's side switch
    GameFrame(menu);
    EXPECT_EQ(lists->shownSide, 0);
    EXPECT_EQ(Menu_GetFocusedList(menu)->rows, lists->count[0]);
    int32_t points[5];
    BoxScore_LivePeriodPoints(0, points);
    EXPECT_EQ(points[1] + points[2] + points[3] + points[4], 0) << "only the first period is reached";
}

// The coaching bar's matchups list the other side's court players first; on the pressure screen
// right raises the cursor opponent's double-team level for the pause pad's side.
TEST_F(PauseMenuProgramTest, TheMatchupScreenListsTheOtherSidesCourtPlayersFirst)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const int32_t side = GameSettings_GetControllerSide(kSlot) == 2 ? 1 : 0;
    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    Choose(menu, COACHING_MATCHUPS);
    ASSERT_EQ(Menu_GetTop(menu), &CoachMenu_CoachMatchupsMenu);
    const COACH_MATCHUP_LIST* l = CoachMatchups_GetList(side);
    ASSERT_GE(l->opposingCount, Game_GetPlayersPerSide());
    EXPECT_EQ(Menu_GetFocusedList(menu)->rows, l->opposingCount);
    TEAM_AI_RECORD* other = TeamAI_GetRecord(1 - side);
    for (int32_t place = 1; place <= Game_GetPlayersPerSide(); ++place)
        EXPECT_EQ(l->opponents[place - 1], Actor_GetGamePlayer(TeamAI_FindPlayerById(other, place))->rosterPlayer) << "place " << place;
    // The court-slot list beside it: each own court player with the opposing court player at the
    // slot he guards, his own number at the start of a game.
    const COACH_COURT_MATCHUPS* court = CoachCourtMatchups_Get();
    ASSERT_EQ(court->count, Game_GetPlayersPerSide());
    TEAM_AI_RECORD* own = TeamAI_GetRecord(side);
    for (int32_t place = 1; place <= court->count; ++place) {
        EXPECT_EQ(court->own[place - 1], Actor_GetGamePlayer(TeamAI_FindPlayerById(own, place))->rosterPlayer) << "place " << place;
        EXPECT_EQ(court->opponents[place - 1], l->opponents[GameTeam_GetCourtSlotId(side, place) - 1]) << "place " << place;
    }
}

TEST_F(PauseMenuProgramTest, ThePressureScreenStepsTheCursorOpponentsDoubleTeamLevelForThePausePadsSide)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const int32_t side = GameSettings_GetControllerSide(kSlot) == 2 ? 1 : 0;
    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    Choose(menu, COACHING_DOUBLE_TEAMS);
    ASSERT_EQ(Menu_GetTop(menu), &CoachMenu_DoubleTeamPressureMenu);
    MENU_LIST* list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    MenuList_SetCursorColumn(list, 2);
    const COACH_MATCHUP_LIST* l = CoachMatchups_GetList(side);
    const TEAM_RECORD* team = side == 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
    int32_t index = -1;
    for (int32_t i = 0; i < team->playerCount; ++i)
        if (team->players[i] == l->opponents[0]) index = i;
    ASSERT_GE(index, 0);
    const DEFENSE_INSTRUCTION* d = GameTeam_GetDefenseInstruction(side, index);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->doubleTeam, 0) << "a new game starts without instructions";
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(d->doubleTeam, 1);
}

// The coaching bar's substitutions: with no bench player who may play only a message shows and
// the bar stays; with a change already queued a question comes first, whose first answer keeps
// the change and the bar, and whose second drops it and opens the substitution screen.
TEST_F(PauseMenuProgramTest, TheCoachingBarsSubstitutionsTellOfAnEmptyBenchAndAskBeforeDroppingAQueuedChange)
{
    CoachMenu_SetSubstitutionsUsed();  // a game before this one used them
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CoachMenu_GetSubstitutionsUsed(), 0) << "a new game offers them again";
    const int32_t side = GameSettings_GetControllerSide(kSlot) == 2 ? 1 : 0;
    TEAM_RECORD* team = side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    ASSERT_NE(team, nullptr);
    GameSettings_GetRecord()->foulOut = 6;
    std::vector<PLAYER_GAME_RECORD*> bench;
    PLAYER_RECORD* substitute = nullptr;
    for (int32_t i = 0; i < team->playerCount; ++i) {
        PLAYER_RECORD* p = team->players[i];
        PLAYER_GAME_RECORD* r = p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr;
        if (r == nullptr || GamePlayer_IsOnCourt(r) || !SubstituteMenu_IsUsable(p)) continue;
        if (substitute == nullptr) substitute = p;
        r->fouls = 6;
        bench.push_back(r);
    }
    ASSERT_FALSE(bench.empty()) << "the sample team has a bench";

    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Coaching);
    EXPECT_EQ(CoachMenu_CountPlayable(), Game_GetPlayersPerSide()) << "the court players only";
    PopupScript_Start({0});
    Choose(menu, COACHING_SUBSTITUTIONS);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], LSTEXT_SUBS_TOO_FEW);
    EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Coaching) << "no screen without a player to bring in";

    for (PLAYER_GAME_RECORD* r : bench) r->fouls = 0;
    TEAM_PLAY_STATE* request = TeamPlay_GetBlock(TeamAI_GetRecord(side));
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(Ctrl_QueueSubstitution(request, 1, substitute), 1);
    PopupScript_Start({SLIDEONNAV_ANSWER_YES});
    Choose(menu, COACHING_SUBSTITUTIONS);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], LSTEXT_SUBS_QUEUED);
    EXPECT_EQ(request->queuedCount, 1) << "the first answer keeps the change";
    EXPECT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Coaching);

    PopupScript_Start({SLIDEONNAV_ANSWER_NO});
    Choose(menu, COACHING_SUBSTITUTIONS);
    EXPECT_EQ(request->queuedCount, 0) << "the second drops it";
    EXPECT_EQ(request->queued[0], nullptr);
    EXPECT_EQ(Menu_GetTop(menu), &SubstituteMenu);
}

// The coaching bar's timeout entry shows only while the pause pad's side may call a timeout; its
// full-timeout answer takes one of the side's full timeouts and resumes the game.
TEST_F(PauseMenuProgramTest, TheCoachingBarsTimeoutShowsWhenThePausePadsSideMayCallOneAndCallsIt)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const int32_t side = GameSettings_GetControllerSide(kSlot) == 2 ? 1 : 0;
    TEAM_AI_RECORD* own = TeamAI_GetRecord(side);
    ASSERT_NE(own->gameState, nullptr);
    Pause(menu);
    Choose(menu, PAUSE_COACHING);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Coaching);
    MENU_ENTRY_STATE* entry = Menu_GetEntryState(&SlideOnNav_PauseMenu_Coaching, COACHING_TIMEOUT);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(Game_CanCallTimeout(own), 0) << "the warm-up";
    EXPECT_NE(entry->flags & MENU_ENTRY_HIDDEN, 0u);

    // The side's ball in live play, when it may call one.
    Game_SetPhase(PHASE_LIVE);
    Game_GetState()->offence = own;
    Game_GetState()->defence = TeamAI_GetRecord(1 - side);
    Ball_AttachToPlayer(Ball_GetGameBall(), own->onCourt);
    ASSERT_EQ(Game_CanCallTimeout(own), 1);
    Menu_ResetEntryStates(menu);  // as the bar's page does when it comes back
    QuickNav_RefreshColumns(menu);
    EXPECT_EQ(entry->flags & (MENU_ENTRY_HIDDEN | MENU_ENTRY_DISABLED), 0u);
    const int32_t full = TeamGame_GetFullTimeouts(own->gameState);
    ASSERT_GT(full, 0);
    PopupScript_Start({1});  // the full timeout
    Choose(menu, COACHING_TIMEOUT);
    EXPECT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(TeamGame_GetFullTimeouts(own->gameState), full - 1);
    EXPECT_EQ(Game_IsPaused(), 0) << "and the game resumes";
}

// The pause pad's side asks the referees whether it may call a timeout: not in the warm-up, yes
// with its ball in live play, and no while the other side holds the ball there.
TEST_F(PauseMenuProgramTest, ThePausePadsSideMayCallATimeoutAsTheRefereesAllow)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const int32_t side = GameSettings_GetControllerSide(kSlot) == 2 ? 1 : 0;
    TEAM_AI_RECORD* own = TeamAI_GetRecord(side);
    TEAM_AI_RECORD* other = TeamAI_GetRecord(1 - side);
    ASSERT_NE(own->gameState, nullptr);
    Pause(menu);
    ASSERT_EQ(Pause_PadHasSide(), 1);
    EXPECT_EQ(Pause_CheckPadSideFoul(), 0) << "the warm-up";

    Game_SetPhase(PHASE_LIVE);
    Game_GetState()->offence = own;
    Game_GetState()->defence = other;
    Ball_AttachToPlayer(Ball_GetGameBall(), own->onCourt);
    EXPECT_EQ(Pause_CheckPadSideFoul(), 1) << "its own ball in live play";

    Game_GetState()->offence = other;
    Game_GetState()->defence = own;
    Ball_AttachToPlayer(Ball_GetGameBall(), other->onCourt);
    EXPECT_EQ(Pause_CheckPadSideFoul(), 0) << "the other side's ball";
}

// Over a paused game the rules screen hides the foul limit, and a change made there asks for no
// save: the options are saved from the front end.
TEST_F(PauseMenuProgramTest, TheRulesFromThePauseBarHideTheFoulLimitAndAskForNoSave)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    GameSettings_GetRecord()->userSlotSwitch = 1;
    UserSlot_SetState(OPTIONSCREEN_SAVE_WORD, 0);
    Pause(menu);
    Choose(menu, PAUSE_OPTIONS);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_OptionsMenu);
    Choose(menu, OPTIONS_GAME_RULES);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &OptionsMenu_GameRules; ++i) GameFrame(menu);
    ASSERT_EQ(Menu_GetTop(menu), &OptionsMenu_GameRules);
    GameFrame(menu);
    EXPECT_NE(OptionsMenu_GameRules.entries[8].state.flags & MENU_ENTRY_HIDDEN, 0u) << "the foul limit is hidden in a game";
    const int32_t outOfBounds = GameSettings_GetRecord()->outOfBounds;
    OptionsMenu_SetCursor(1);
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(GameSettings_GetRecord()->outOfBounds, 1 - outOfBounds) << "the other rows still change";
    Hold(MENU_BUTTON_SECONDARY);
    GameFrame(menu);
    Hold(0);
    for (int32_t i = 0; i < 3; ++i) GameFrame(menu);
    EXPECT_NE(Menu_GetTop(menu), &OptionsMenu_GameRules);
    EXPECT_EQ(UserSlot_GetState(OPTIONSCREEN_SAVE_WORD), 0) << "no save is asked for during a game";
    UserSlot_SetState(OPTIONSCREEN_SAVE_WORD, 0);
}

std::vector<uint32_t> g_pregameTexts;
int32_t RecordPregameText(ZQTEXT2*, FORMAT_ARGS*, uint32_t id)
{
    g_pregameTexts.push_back(id);
    return 1;
}

// An online game's pause through the program: the pad's press opens the pre-game select list in
// place of the pause menu, its layout from the sample folder is drawn over the game, the pad moves
// the highlight over the host's row, the three users and the last row, and the secondary button
// closes it. The pause from input slot 13, past the ten that have a cursor, opens nothing.
TEST_F(PauseMenuProgramTest, AnOnlineGamesPauseOpensThePreGameListAndThePadMovesItsHighlight)
{
    MENU_CONTROLLER* menu = Start();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    test_online::Open();
    test_online::SetHost(1);
    for (const char16_t* name : {u"ann", u"bob", u""}) test_online::AddUser(name, 1000.0f);
    test_online::SetNameEntry(0, u"Ann", 1);
    OnlineGame_Begin();
    constexpr int32_t kPad = 6;  // a slot under ten that no pad samples over
    const auto press = [&](uint32_t buttons) {
        SampleProgram_Hold(kPad, buttons);
        GameFrame(menu);
        SampleProgram_Hold(kPad, 0);
        GameFrame(menu);
    };

    Press(menu, MENU_BUTTON_SELECT);  // slot 13's pause
    EXPECT_EQ(Overlay_Find(0, PREGAMESELECT_ONLINE_LAYOUT), nullptr) << "slot 13 has no cursor: refused";
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu) << "and no pause menu either in an online game";

    press(MENU_BUTTON_SELECT);
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu) << "the list, not the pause menu";
    EXPECT_EQ(PreGameSelect_Get()->open[kPad], 1);
    OVERLAY_ELEMENT* e = Overlay_Find(0, PREGAMESELECT_ONLINE_LAYOUT);
    ASSERT_NE(e, nullptr);
    LAYOUT_INSTANCE* layout = OverlayElem_GetLayout(e);
    ASSERT_NE(layout, nullptr) << "the sample folder's static overlays hold the list's layout";
    EXPECT_EQ(OverlayElem_IsVisible(e), 1);
    LAYOUT_SCENE_ELEMENT* scene = Layout_GetFirstSceneElement(layout);
    ASSERT_NE(scene, nullptr);
    // The highlight stands at the end of its row's segment: ten frames a row in the sample layout.
    const auto rowEnd = [](int32_t row) { return Layout_FramesToSeconds(10 * (row + 1)); };
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(scene), rowEnd(0)) << "the host's own row";
    for (int32_t row = 1; row <= 3; ++row) {
        press(0x800u);
        EXPECT_EQ(PreGameSelect_Get()->cursor[kPad], row);
        EXPECT_FLOAT_EQ(LayoutElem_GetTime(scene), rowEnd(row));
    }
    // The program's own frame draws the list's cells: the title, the named user and the others.
    g_pregameTexts.clear();
    const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(RecordPregameText);
    GameFrame(menu);
    OverlayText_SetSink(previous);
    const auto shown = [](uint32_t id) { return std::count(g_pregameTexts.begin(), g_pregameTexts.end(), id); };
    EXPECT_GE(shown(PREGAMESELECT_TEXT_TITLE), 1);
    EXPECT_GE(shown(PREGAMESELECT_TEXT_HOST), 1) << "this console hosts";
    EXPECT_GE(shown(PREGAMESELECT_TEXT_NAMED), 2) << "the user with the client's name entry, and one by the session's name";
    EXPECT_GE(shown(PREGAMESELECT_TEXT_UNNAMED), 1) << "the user without a name";
    press(0x800u);
    EXPECT_EQ(PreGameSelect_Get()->cursor[kPad], 11) << "past the three users to the last row";
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(scene), rowEnd(11));
    press(0x400u);
    EXPECT_EQ(PreGameSelect_Get()->cursor[kPad], 3);

    press(MENU_BUTTON_SECONDARY);
    EXPECT_EQ(PreGameSelect_Get()->open[kPad], 0);
    EXPECT_EQ(OverlayElem_IsVisible(e), 0) << "closed: no longer drawn";
    EXPECT_EQ(PreGameSelect_PlayerOfPad(-1), nullptr);
    if (COURT_ACTOR* a = PreGameSelect_PlayerOfPad(kSlot)) {
        EXPECT_EQ(a->control->controllerIndex, kSlot);
    }
    SampleProgram_ReleaseSlot(kPad);
    OnlineGame_Clear();
}
