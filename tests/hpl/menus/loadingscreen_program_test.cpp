// The loading screens on the program's road into a game, booted on the sample folder: the team
// select's start runs the loading screen's modal loop (the trivia quiz while the game loads, the
// closing fade), and the game then starts and plays.
#include "common/code/shell/padwatch.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "basketball/code/gametimer.h"
#include "common/code/content/fade.h"
#include "common/code/director/director.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/shell/framereport.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/device.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/loadinganimation.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/sample_boot.h"
#include "tests/support/game_medium.h"
#include "tests/support/sanitizer_tree.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Eu;
constexpr int32_t kSlot = 13;  // not sampled from a pad

std::u16string ResolvedText(const TEXT_HANDLE& text)
{
    char16_t chars[256];
    ZQSTRINGBUFFER buffer(chars, 256);
    TextHandle_Resolve(&text, &buffer);
    return std::u16string(buffer.GetWide());
}

void Hold(uint32_t buttons) { SampleProgram_Hold(kSlot, buttons); }

// The player at the slot taps the second answer's button every other frame of the loading loop.
int32_t g_tapFrames = 0;
void TapAnswerTwo() { Hold((g_tapFrames++ & 1) ? 0x8u : 0u); }

// The home pad's script on the loading screen: start opens the line-ups, accept ticks the first
// starter, down and accept exchange him with the second, start closes the list again.
struct LINEUP_SCRIPT {
    int32_t frame = 0;
    const MENU_DEFINITION* top = nullptr;
    int32_t stateWhileEditing = -1;
    uint32_t homeStatus = 0, awayStatus = 0;
    PLAYER_RECORD* first = nullptr;
    PLAYER_RECORD* second = nullptr;
    MENU_CONTROLLER* menu = nullptr;
    uint32_t missingBefore = 0, missingAfter = 0;
    int32_t watchFrames = 0;
    uint32_t closing = MENU_BUTTON_SELECT;  // the press that closes the list
};
LINEUP_SCRIPT g_lineups;
void EditLineups()
{
    LINEUP_SCRIPT& s = g_lineups;
    const int32_t f = s.frame++;
    // Frames 8 to 11 are the pad watch's: the pad pulled, back, and its confirm (start) goes on.
    static const uint32_t kPresses[] = {0, 0, 0, MENU_BUTTON_SELECT, 0, 0, MENU_BUTTON_PRIMARY, 0, 0, 0,
                                        MENU_BUTTON_SELECT, 0, MENU_BUTTON_DOWN, 0, MENU_BUTTON_PRIMARY, 0, 0,
                                        MENU_BUTTON_SELECT, 0};
    if (f == 5) {
        s.first = Game_GetHomeTeam()->players[0];
        s.second = Game_GetHomeTeam()->players[1];
    }
    if (PadWatch_Get()->busy) ++s.watchFrames;
    if (f == 16) {
        s.top = Menu_GetTop(s.menu);
        s.stateWhileEditing = LoadingScreen_GetLineupState(0);
        s.homeStatus = LineupLoading_SideStatusText(0);
        s.awayStatus = LineupLoading_SideStatusText(1);
    }
    Hold(f == 17 ? s.closing : f < static_cast<int32_t>(sizeof kPresses / sizeof kPresses[0]) ? kPresses[f] : 0u);
    // The editing side's pad is pulled out for one frame while the list is open.
    if (f == 8) {
        s.missingBefore = PadWatch_Get()->missingMask;
        InputSync_Get()->slots[kSlot].sampled.connected = 0;
    }
    if (f == 9) {
        s.missingAfter = PadWatch_Get()->missingMask;
    }
}

// What the tip-off's director did: the loading script in a slot of its own with every other
// script's slot off, the speech it had the announcer queue, and the markers it set.
struct DIRECTOR_WATCH {
    const DIRECTOR_SCRIPT* script = nullptr;
    bool installed = false, othersOff = true;
    int32_t clips = 0;
    float speech = 0.0f, marker[2] = {0.0f, 0.0f};
    int32_t active = 0;
    bool inPackageHeap = false;
    int32_t loadingFrames = 0;  // drawn while the game loader still loaded
};
DIRECTOR_WATCH g_director;
void WatchDirector()
{
    DIRECTOR_WATCH& w = g_director;
    if (LoadingScreen_GetState()->phase == 2) ++w.loadingFrames;
    const DIRECTOR_SCRIPT* script = LoadingScreen_GetDirectorScript(nullptr);
    if (script == nullptr || LoadingScreen_GetState()->screen != &LoadingAnimationMenu_QuickGame) return;
    w.script = script;
    ZQHEAPINTERFACE* packages = LoadingScreen_GetPackageHeap();
    w.inPackageHeap = packages != Main_GetGameHeap() && packages->Contains(script) != 0;
    for (uint32_t i = 0; i < DIRECTOR_SCRIPT_SLOTS; ++i) {
        const DIRECTOR_SCRIPT_SLOT* slot = Director_GetSlotRecord(i);
        if (slot->script == script) w.installed = w.installed || slot->disabled == 0;
        else if (slot->script != nullptr && slot->disabled == 0) w.othersOff = false;
    }
    const LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    w.clips = std::max(w.clips, Announcer_ClipCount());
    w.speech = std::max(w.speech, a->speechLength);
    w.marker[0] = a->marker[0];
    w.marker[1] = a->marker[1];
    w.active = std::max(w.active, a->announcerActive);
}

class LoadingScreenProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Hold(0);
        SampleProgram_ReleaseSlot(kSlot);
        FrameReport_Start(FrameReport_Get(), 0);
        Game_Unload();
        program.Stop();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
        Startup_Reset();
        TeamSelect_Reset();
        GameSettingsTest_BlankGame();
    }
    MENU_CONTROLLER* ToTeamSelect()
    {
        program.loadingPresentation = true;
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (menu == nullptr) {
            if (!program.skipped) ADD_FAILURE() << "the boot reaches the title page";
            return nullptr;
        }
        EXPECT_EQ(Profile_Create(0, u"Tester", 0, 0), 1);
        Hold(MENU_BUTTON_SELECT);
        EXPECT_TRUE(GameFrame(menu));
        Hold(0);
        for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &TeamSelectMenu_QuickStartMenu; ++i) EXPECT_TRUE(GameFrame(menu));
        if (Menu_GetTop(menu) != &TeamSelectMenu_QuickStartMenu) {
            ADD_FAILURE() << "the title's accept reaches the team select";
            return nullptr;
        }
        for (int32_t i = 0; i < 60; ++i) EXPECT_TRUE(GameFrame(menu));  // the panels' intros
        return menu;
    }
    SAMPLE_PROGRAM program;
};

TEST_F(LoadingScreenProgramTest, AQuickGameLoadsBehindTheTriviaQuizAndTheClosingFadeThenPlays)
{
    MENU_CONTROLLER* menu = ToTeamSelect();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const LOADING_SCREEN_STATE* s = LoadingScreen_GetState();
    ASSERT_EQ(LoadingScreen_IsStarted(), 1) << "the program starts the loading screen with the front end";
    EXPECT_NE(s->flags.load() & LOADING_SCENE_LOADED, 0u) << "\"loading.iff\" came in while the front end ran";
    const int32_t queued = s->timesStarted;
    LoadingScreen_Start();
    EXPECT_EQ(s->timesStarted, queued) << "a second start queues nothing";
    EXPECT_EQ(Trivia_QuestionCount(), 4) << "the sample table's questions";

    const int32_t runs = LoadingScreen_GetRunCount();
    GameSettings_GetRecord()->loadingScreenSwitch = 0;
    Hold(MENU_BUTTON_SELECT);
    g_tapFrames = 0;
    ASSERT_EQ(Gfx_AddEndFrameCallback(TapAnswerTwo, 0), 1);
    const bool framed = GameFrame(menu);
    Gfx_RemoveEndFrameCallback(TapAnswerTwo);
    ASSERT_TRUE(framed);
    Hold(0);
    EXPECT_EQ(LoadingScreen_GetRunCount(), runs + 1);
    EXPECT_EQ(s->screen, &LoadingAnimationMenu_Trivia) << "the switch is off: the trivia screen";
    const LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    EXPECT_EQ(a->triviaState, 5) << "the quiz ran its question through";
    EXPECT_NE(a->question[0], 0u);
    EXPECT_GE(a->correctSlot, 1);
    EXPECT_LE(a->correctSlot, 4);
    EXPECT_EQ(a->participantCount, 1) << "the pad with a side";
    EXPECT_EQ(a->answers[0], 2) << "its answer";
    EXPECT_LT(g_tapFrames, 15 * 60) << "an answer ends the question before its time";
    EXPECT_EQ(s->phase, 6) << "the phases ran to their end";
    EXPECT_EQ(s->flags.load() & LOADING_MUSIC_PLAYING, 0u) << "the loading music is off once the fade has closed";
    EXPECT_EQ(LoadingScreen_IsStarted(), 0) << "stopped before the game's own data loaded";
    EXPECT_EQ(s->flags.load() & (LOADING_SCENE_LOADED | LOADING_SCENE_LOADING), 0u) << "\"loading.iff\" went";

    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game started after the loading screen";
    const uint32_t gameFrames = TimerRoot_FrameCount();
    // The program's frame timing, asked for over 20 frames, times the game's own frames once the
    // game's first second has passed.
    FRAME_REPORT* report = FrameReport_Get();
    FrameReport_Start(report, 20);
    const uint32_t clothJobs = Cloth_GetSubmittedJobCount();
    for (int32_t i = 0; i < 30 || (!report->written && i < 3000); ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_GE(TimerRoot_FrameCount() - gameFrames, 25u) << "and plays";
    EXPECT_EQ(report->frames, 20);
    ASSERT_EQ(report->written, 1) << "the run's line went out";
    EXPECT_NE(std::strstr(report->line, "frame timing over 20 game frames: frame "), nullptr) << report->line;
    EXPECT_GT(report->sums[FRAME_REPORT_SIMULATION], 0);
    EXPECT_GT(report->sums[FRAME_REPORT_RECORDING], 0);
    EXPECT_GT(report->sums[FRAME_REPORT_RASTERISING], 0) << "the pusher played the frames";
    if (Cloth_GetSubmittedJobCount() != clothJobs) {
        EXPECT_GT(report->sums[FRAME_REPORT_CLOTH], 0) << "the workers ran cloth";
    }
    EXPECT_GE(report->frameSum, report->sums[FRAME_REPORT_SIMULATION] + report->sums[FRAME_REPORT_RECORDING]);
    FrameReport_Start(report, 0);

    // Back to the front end: the loading screen starts again and queues its archive once more.
    Menu_GotoRoot(menu, &TitlePage_Menu);
    EXPECT_EQ(Game_IsLoaded(), 0);
    EXPECT_EQ(LoadingScreen_IsStarted(), 1);
    EXPECT_EQ(s->timesStarted, queued + 1);
}

TEST_F(LoadingScreenProgramTest, WithTheSwitchOnAndFeaturedPlayersTheTipOffPlaysItsCuesAndMoviesThenTheGameStarts)
{
    MENU_CONTROLLER* menu = ToTeamSelect();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    ASSERT_EQ(GameSettings_GetRecord()->loadingScreenSwitch, 1) << "on by default";
    ASSERT_NE(LoadingScreen_GetHomeFeatured(), nullptr);
    ASSERT_NE(LoadingScreen_GetAwayFeatured(), nullptr);
    ASSERT_EQ(LoadingScreen_FeaturedReady(), 1) << "both teams have players with portraits and movies";
    Hold(MENU_BUTTON_SELECT);
    g_director = DIRECTOR_WATCH{};
    ASSERT_EQ(Gfx_AddEndFrameCallback(WatchDirector, 0), 1);
    const bool framed = GameFrame(menu);
    Gfx_RemoveEndFrameCallback(WatchDirector);
    ASSERT_TRUE(framed);
    Hold(0);
    const LOADING_SCREEN_STATE* s = LoadingScreen_GetState();
    EXPECT_EQ(s->screen, &LoadingAnimationMenu_QuickGame) << "the tip-off screen";
    // The game's archives came in as fast as the worker read them, not one a drawn frame (which
    // would draw a frame for each of the game loader's items). The bound leaves room for a worker
    // slowed by a loaded machine: on an idle one about 4 frames are drawn (the sanitizers slow the
    // worker several times over).
    EXPECT_LE(g_director.loadingFrames, kSanitizerTree ? 48 : 16) << "frames drawn before the game loader was done";
    // The loading director script ran the tip-off alone and had the announcer introduce both teams.
    ASSERT_NE(g_director.script, nullptr) << "\"DirectorLoadingAnimation.iff\" was loaded and held";
    EXPECT_TRUE(g_director.installed);
    EXPECT_TRUE(g_director.inPackageHeap) << "the packages load into the loading screen's own heap";
    EXPECT_EQ(LoadingScreen_GetPackageHeap(), Main_GetGameHeap()) << "given back to the game heap once the game started";
    EXPECT_TRUE(g_director.othersOff) << "the broadcast script's slot is off during the tip-off";
    for (uint32_t i = 0; i < DIRECTOR_SCRIPT_SLOTS; ++i) {
        EXPECT_NE(Director_GetScriptSlot(i), g_director.script) << "removed on the screen's exit";
        if (Director_GetScriptSlot(i) != nullptr) {
            EXPECT_EQ(Director_GetSlotRecord(i)->disabled, 0) << "slot " << i << " back on";
        }
    }
    // The script's rule on the tip-off's event set both markers (the headless program has no voice
    // to speak on, so the announcer queued no speech and each marker lies its offset before 0).
    if (g_director.active == 0) {
        EXPECT_FLOAT_EQ(g_director.marker[0], -6.5f);
        EXPECT_FLOAT_EQ(g_director.marker[1], -6.5f);
    } else {
        EXPECT_EQ(g_director.clips, 4) << "both teams' two lines";
    }
    // Each wipe cue plays in the frame the scene's clock first passes its time.
    const float times[6] = {0.05f, 1.5f, 5.2f, 5.5f, 7.2f, 11.1f};
    for (int32_t n = 0; n < 6; ++n) {
        EXPECT_GT(a->cueTimes[n], times[n]) << "cue " << n;
        EXPECT_LE(a->cueTimes[n], times[n] + 1.0f / 30.0f) << "cue " << n;
    }
    ASSERT_EQ(a->shownCount, 2) << "both movies were shown";
    EXPECT_EQ(a->shownSlots[0], 1) << "the away movie first";
    EXPECT_EQ(a->shownSlots[1], 0) << "then the home movie";
    EXPECT_NE(a->flags & LOADANIM_ENDED, 0u) << "the scene ran to its end once the game had loaded";
    // The scene showed both featured players' portraits, both logos and both team colours.
    EXPECT_EQ(a->boundMaterials, 0x77u);
    TEXT_HANDLE line{};
    TipOff_TeamText(&line, 0, 1);
    const std::u16string home = ResolvedText(line);
    TextHandle_Release(&line);
    EXPECT_EQ(home, std::u16string(a->team[0]->name2)) << "from the team segment on, the home team's name";
    TipOff_TeamText(&line, 1, 0);
    const std::u16string away = ResolvedText(line);
    TextHandle_Release(&line);
    EXPECT_EQ(away, std::u16string(a->team[1]->name1)) << "the away team's city";
    // Before the team segment the lines are about the featured player; his flag (the family-name-first order) puts the name first.
    LOADING_ANIMATION_STATE* edit = LoadingAnimation_GetState();
    const int32_t segment = edit->segment;
    PLAYER_RECORD* featured = edit->featured[0];
    const uint32_t kept = featured->word112;
    const std::u16string first = featured->firstName, last = featured->lastName;
    edit->segment = 0;
    for (uint32_t flag : {0u, 1u}) {
        featured->word112 = (kept & ~0x10000u) | flag << 16;
        TipOff_TeamText(&line, 0, flag != 0 ? 0 : 1);
        EXPECT_EQ(ResolvedText(line), flag != 0 ? last + u" " + first : first + u" " + last) << "flag " << flag;
        TextHandle_Release(&line);
    }
    featured->word112 = kept;
    edit->segment = segment;
    EXPECT_EQ(s->phase, 6);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game started after the tip-off";
    for (int32_t i = 0; i < 10; ++i) ASSERT_TRUE(GameFrame(menu));
    Menu_GotoRoot(menu, &TitlePage_Menu);
    EXPECT_EQ(Game_IsLoaded(), 0);
}

}  // namespace

namespace {

// The list is closed by start again or by back (Escape on the keyboard), the press at frame 17.
class LoadingLineupsProgramTest : public LoadingScreenProgramTest, public ::testing::WithParamInterface<uint32_t> {};
INSTANTIATE_TEST_SUITE_P(Closing, LoadingLineupsProgramTest, ::testing::Values(MENU_BUTTON_SELECT, MENU_BUTTON_NAV_OR_BACK));

TEST_P(LoadingLineupsProgramTest, StartOnTheQuizOpensTheLineupsWhereTheHomePadExchangesTwoStartersBeforeTheGameStarts)
{
    MENU_CONTROLLER* menu = ToTeamSelect();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GameSettings_GetControllerSide(kSlot), 1) << "the tester's pad plays the home side";
    GameSettings_GetRecord()->loadingScreenSwitch = 0;
    Hold(MENU_BUTTON_SELECT);
    g_lineups = LINEUP_SCRIPT{};
    g_lineups.menu = menu;
    g_lineups.closing = GetParam();
    ASSERT_EQ(Gfx_AddEndFrameCallback(EditLineups, 0), 1);
    const bool framed = GameFrame(menu);
    Gfx_RemoveEndFrameCallback(EditLineups);
    ASSERT_TRUE(framed);
    Hold(0);
    EXPECT_EQ(g_lineups.top, &LoadingAnimationMenu_TeamLineups) << "start replaced the quiz by the line-ups";
    EXPECT_EQ(g_lineups.stateWhileEditing, 1);
    EXPECT_EQ(g_lineups.homeStatus, 0xA11A7AACu) << "the home side edits";
    EXPECT_EQ(g_lineups.awayStatus, 0x546D06D2u) << "no pad plays the away side";
    EXPECT_EQ(g_lineups.missingBefore, 0u);
    EXPECT_EQ(g_lineups.missingAfter, 1u << kSlot) << "the pad watch ran for the editing side's pulled pad";
    EXPECT_GE(g_lineups.watchFrames, 1) << "its reconnect popup held the screen until the pad confirmed";
    EXPECT_EQ(PadWatch_GetRequired(), 0u) << "and the screen gave back the request it found";
    EXPECT_EQ(LoadingScreen_GetLineupState(0), 2) << "the second start, or back, closed the list";
    ASSERT_NE(g_lineups.first, nullptr);
    ASSERT_NE(g_lineups.second, nullptr);
    EXPECT_EQ(Game_GetHomeTeam()->players[0], g_lineups.second) << "the two starters changed places in the game's team";
    EXPECT_EQ(Game_GetHomeTeam()->players[1], g_lineups.first);
    EXPECT_EQ(LoadingScreen_GetState()->phase, 6);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    EXPECT_EQ(Game_IsLoaded(), 1) << "the load ended once no side was editing";
}

}  // namespace

namespace {

// The game medium is gone when the load starts and comes back after a few frames of its notice.
struct MEDIA_SCRIPT {
    MENU_CONTROLLER* menu = nullptr;
    int32_t noticeFrames = 0;
    uint32_t message = 0;
};
MEDIA_SCRIPT g_media;
TEST_GAME_MEDIUM* g_medium = nullptr;
void BringTheMediumBack()
{
    const POPUP_DIALOG* p = g_media.menu->popup;
    if (p == nullptr) return;
    g_media.message = p->message.word;
    if (++g_media.noticeFrames == 5 && g_medium != nullptr) g_medium->Insert();
}

TEST_F(LoadingScreenProgramTest, AMissingMediumHoldsTheLoadingScreenInItsNoticeUntilTheMediumIsBack)
{
    MENU_CONTROLLER* menu = ToTeamSelect();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    GameSettings_GetRecord()->loadingScreenSwitch = 0;
    g_media = MEDIA_SCRIPT{};
    g_media.menu = menu;
    TEST_GAME_MEDIUM medium;
    ASSERT_TRUE(medium.Eject());
    g_medium = &medium;
    ASSERT_EQ(Gfx_AddEndFrameCallback(BringTheMediumBack, 0), 1);
    Hold(MENU_BUTTON_SELECT);
    const bool framed = GameFrame(menu);
    Hold(0);
    Gfx_RemoveEndFrameCallback(BringTheMediumBack);
    g_medium = nullptr;
    medium.Insert();
    ASSERT_TRUE(framed);
    EXPECT_EQ(g_media.message, 0xAE42B67Bu | 1u) << "the loading screen's own notice";
    EXPECT_GE(g_media.noticeFrames, 5) << "it stayed up while the medium was missing";
    EXPECT_LE(g_media.noticeFrames, 12) << "and closed soon after it was back";
    EXPECT_EQ(Menu_HasPopup(menu), 0);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    EXPECT_EQ(Game_IsLoaded(), 1) << "the load went on after the notice";
}

}  // namespace
