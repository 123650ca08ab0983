/*
 * Runs the start-up, whole main-loop frames, the modal popup loop and the loading loop without a
 * display, and checks the state they leave in the other modules. Most of that state is global and
 * outlives a test, so the tests plant values before a call, compare counters as differences and
 * put back what they changed. The prompt tests add a frame callback, which is how they act while
 * GameFrame or Popup_Show is still running its own nested frames. The remaining tests call single
 * steps directly: frame time, back navigation and pad reads.
 */
#include <gtest/gtest.h>

#include "hpl/code/menus/snapshot.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/online/onlineavatar.h"
#include "common/code/online/onlineprivacy.h"

#include "zqresource/asyncthread.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/menus/slideonnav.h"

#include "common/code/menus/titlepage.h"

#include <cstring>
#include <vector>

#include "basketball/code/commentary/commentary.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/audio/arenatable.h"
#include "common/code/audio/speech/speechcache.h"
#include "common/code/animation/anmclip.h"
#include "common/code/camera/camera.h"
#include "common/code/content/capsule.h"
#include "common/code/content/crowd.h"
#include "common/code/content/curveanim.h"
#include "common/code/content/skeletonres.h"
#include "common/code/director/director.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menuresources.h"
#include "common/code/online/inputsync.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/online/onlinerequirements.h"
#include "common/code/shell/bootup.h"
#include "hpl/code/game/gamemain.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/lineup.h"
#include "basketball/code/sliders.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/shell/platform.h"
#include "host/window/window.h"
#include "common/code/shell/timedcall.h"
#include "common/code/shell/jukebox.h"
#include "common/code/audio/menumusic.h"
#include "hpl/code/game/game.h"
#include "common/code/standins/standin.h"
#include "core/ticks.h"
#include "gfx/frametiming.h"
#include "platform/controller.h"
#include "tests/common/shell/shell_fixture.h"
#include "common/code/animation/cloth.h"
#include "tests/support/popup_script.h"
#include "core/lib.h"
#include "common/code/menus/popup.h"
#include "hpl/code/menus/loadingscreen.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/shell/keyboard.h"
#include "tests/support/game_medium.h"

namespace {

class GameLoopTest : public ShellTest {};

TEST_F(GameLoopTest, InitAndTenHeadlessFramesCallEveryModuleInOrder) {
    // No game runs: the heading is the one the live camera slot last had.
    const ANGLE16 keptHeading = Camera_GetCurrentSlot()->heading;
    // A recognisable heading, followed through the input step at the end of GameInit and expected
    // back from InputSync_GetCameraAngle as 0x1234. The old heading is restored at the end of the
    // test.
    Camera_GetCurrentSlot()->heading = 0x1234;
    // From here to GameInit the test dirties state on purpose. A default read afterwards then
    // proves a reset: timer 57 holds 5 now and must read 9999999 later, and slider 12 must go from
    // 30 to 0.
    GameTimer_Set(57, 5);
    // The scene counter keeps running across tests, so it is compared with this starting value and
    // not with a fixed number.
    const uint32_t scenesAtStart = FrameBufferEffect_GetState()->scenes;
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    RecordsBook_ResetTeam(-1);
    Sliders_SetValue(12, 0, 30.0f);
    Sliders_SetValue(46, 1, 4.0f);
    // The getter hands out a const key, so the cast is needed to plant a latched caps key for the
    // start-up to clear.
    const_cast<KEYBOARD_KEY*>(Keyboard_GetKey(KEYBOARD_KEY_CAPS))->pressed = 1;
    GameInit();
    EXPECT_EQ(Keyboard_GetKey(KEYBOARD_KEY_CAPS)->pressed, 0) << "the start-up starts the keyboard with no latch on";
    EXPECT_EQ(Keyboard_GetState()->open, 0);
    EXPECT_EQ(Sliders_GetValue(12, 0), 0.0f) << "the start-up puts the gameplay sliders back to their defaults";
    EXPECT_EQ(Sliders_GetValue(46, 1), -1.0f);
    EXPECT_EQ(GameMode_GetType(), LEAGUE_MODE_NONE) << "the start-up resets the league-mode state";
    EXPECT_EQ(RecordsBook_GetStreakLength(), 33) << "and fills the records book from its defaults";
    EXPECT_EQ(GameTimer_Get(57), 9999999.0f) << "the start-up resets the director's game timers in full";
    EXPECT_EQ(TitlePage_GetInfo()->loaded, 1) << "the title page's archive is queued during the boot-up";
    EXPECT_EQ(LoadingScreen_IsStarted(), 1) << "the loading screen is started with the front end";
    EXPECT_EQ(GameSettings_IsReady(), 1) << "the start-up marks the game settings ready";
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, AVATARINDEX_RESOURCE_TYPE), nullptr)
        << "the start-up linked the avatar index's handler";
    EXPECT_EQ(ResourceHandler_Find(&Resource_GetGlobal()->handlers, SNAPSHOT_RESOURCE_TYPE), Snapshot_GetHandler())
        << "and the news photos' snapshot handler";
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, ONLINEPRIVACY_RESOURCE_TYPE), nullptr)
        << "the front end linked the privacy handler before its package";
    EXPECT_EQ(GameSettings_GetDifficulty(), 1) << "the start-up sets the option defaults";
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_QUARTER_LENGTH), 5);
    // Restoring straight after the snapshot writes back the same values, so the pair shows that
    // the snapshot exists without changing an option.
    GameSettings_SnapshotOptions();
    EXPECT_EQ(GameSettings_HasSnapshot(), 1) << "and allocates the options snapshot";
    GameSettings_RestoreOptions();
    EXPECT_GE(Cloth_GetWorkerCount(), 1) << "the start-up starts the cloth workers";
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, CLOTH_RESOURCE_TYPE), nullptr)
        << "the cloth handler is linked";
    EXPECT_EQ(ArenaTable_Get()->entries[0].key, ARENA_TABLE_DEFAULT_KEY) << "the start-up reserves the arena audio records";
    EXPECT_EQ(FrameBufferEffect_GetState()->created, 1) << "the start-up makes the frame-buffer effects' targets";
    // Only a rise is asked for, since the number of loading frames depends on how long the
    // boot-up's loads take.
    EXPECT_GT(FrameBufferEffect_GetState()->scenes, scenesAtStart) << "the boot-up's loading frames bracket their scene";
    // The ten online requirement handlers, each in the slot of its id under its own name.
    const std::pair<int32_t, const char*> online[] = {{2, "ONLINEHUB"},          {3, "ONLINESIGNIN"},
                                                      {4, "ONLINEHUBCOMMON"},    {5, "ONLINELEAGUEROSTER"},
                                                      {6, "ONLINELEAGUE"},       {7, "LEAGUELOBBY"},
                                                      {8, "ONLINELEAGUESTATS"},  {9, "onlineplayercard"},
                                                      {10, "onlineroster"},      {11, "onlinerecord"}};
    for (const auto& [id, name] : online) {
        const MENU_REQUIREMENT_HANDLER* h = MenuRequirement_GetTable()->handlers[id];
        // Compared by address, so a handler with equal contents in the slot would not do. It is an
        // ASSERT because the next line reads through the pointer.
        ASSERT_EQ(h, OnlineRequirement_Get(id)) << "the start-up registers the online handler of id " << id;
        EXPECT_EQ(h->nameHash, Hash_Narrow(name)) << id;
    }
    EXPECT_EQ(Menu_GetTop(Main_GetMenuSystem()), &Bootup_Menu);
    EXPECT_EQ(Menu_GetFrontEndWidgets(Main_GetMenuSystem()), 1);
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, DIRECTOR_SCRIPT_RESOURCE_TYPE), nullptr)
        << "the director's script handler is linked";
    EXPECT_EQ(Director_IsEnabled(), 1) << "the director is started";
    EXPECT_EQ(Jukebox_GetState()->player.pool, MenuMusic_GetVoicePool()) << "the jukebox plays on the menu music's voice";
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, CURVEANIM_RESOURCE_TYPE), nullptr)
        << "the curve animation handler is linked";
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, ANM_TYPE_SINGLE_ACTOR), nullptr)
        << "the clip handler is linked";
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, ANM_TYPE_MULTIPLE_ACTOR), nullptr)
        << "the clip-set handler is linked";
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, SKELETON_RESOURCE_TYPE), nullptr)
        << "the skeleton handler is linked";
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, SCOCS_RESOURCE_TYPE), nullptr)
        << "the capsule set handler is linked";
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, CROWD_PLACEMENT_RESOURCE_TYPE), nullptr)
        << "the crowd placement handler is linked";
    EXPECT_EQ(Commentary_GetOffState(), COMMENTARY_ON) << "the commentary is created";
    EXPECT_EQ(Commentary_GetPhase(), COMMENTARY_FRONT_END);
    for (const char16_t* card : {u"Callbacks_PlayerCardText", u"Callbacks_TeamCardValue", u"Callbacks_PlayerRatingBars"})
        EXPECT_NE(MenuCallback_Find(Hash_Wide(card)), nullptr) << "the cards' callbacks are there for layouts to bind";
    for (NAME_HASH type : {SPEECH_INDEX_RESOURCE_TYPE, SPEECH_CACHE_RESOURCE_TYPE}) {
        EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, type), nullptr)
            << std::hex << type << ": the speech index and cache handlers are linked";
    }
    for (NAME_HASH type : {FSM_RESOURCE_TYPE, LAYOUT_RESOURCE_TYPE, LAYOUT_RESOURCE_TYPE_2, MOVIE_RESOURCE_TYPE,
                           KEYCOLOR_RESOURCE_TYPE}) {
        EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, type), nullptr)
            << std::hex << type << ": the menu engine's handlers are linked";
    }
    // The input slots are real: their state shows the start and the one input step at its end, which
    // applied the camera heading sampled with the pads.
    EXPECT_EQ(InputSync_Get()->state, INPUT_SESSION_LOCAL);
    // Zero means that no sampled input is still waiting: the step took the sample and applied it,
    // which is why the heading can be read on the next line.
    EXPECT_EQ(InputSync_Get()->sampled, 0u) << "GameInit ends with one input step";
    EXPECT_EQ(InputSync_GetCameraAngle(0, 0), 0x1234u);
    // Changed after the start-up, so that the check behind the loop can only pass if the frames
    // sample the camera again.
    Camera_GetCurrentSlot()->heading = 0x2345;

    // The frames from here draw exactly one value each from the common generator.
    RANDOM_GENERATOR expected;
    // Copies the generator's state without drawing from it. The copy is advanced by ten draws
    // after the ten frames, and then both must give the same eleventh value. A frame that drew
    // twice would leave the real generator at its twenty-first draw and the values would differ.
    std::memcpy(&expected, Main_CommonRandom(), sizeof(expected));
    const uint32_t scenesBefore = FrameBufferEffect_GetState()->scenes;
    for (int32_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(GameFrame(Main_GetMenuSystem()));
    }
    EXPECT_EQ(FrameBufferEffect_GetState()->scenes, scenesBefore + 10) << "each frame without a game brackets one scene";
    for (int32_t i = 0; i < 10; ++i) {
        Rand_Next64(&expected);
    }
    EXPECT_EQ(Rand_Next64(&expected), Rand_Next64(Main_CommonRandom()))
        << "the common generator advances once per frame";
    EXPECT_EQ(InputSync_GetCameraAngle(0, 0), 0x2345u) << "every frame samples and applies the input";
    EXPECT_EQ(InputSync_Get()->sampled, 0u);
    EXPECT_EQ(Menu_HasPopup(Main_GetMenuSystem()), 0) << "the game media is always present";
    // The phase starts from its reset value here, so the single frame that follows must be what
    // moves it above zero.
    GuiHighlight_Reset();
    ASSERT_TRUE(GameFrame(Main_GetMenuSystem()));
    EXPECT_GT(GuiHighlight_GetPhase(), 0.0f) << "each frame steps the highlight pulse";
    Camera_GetCurrentSlot()->heading = keptHeading;
}

int32_t g_shellCalls;
// Adds the value given at scheduling, so the total tells which queues ran: 1 for queue 0 alone, 10
// for queue 1 alone, 11 for both.
void CountShellCall(int32_t value) { g_shellCalls += value; }

TEST_F(GameLoopTest, TheFrameAdvancesTheShellsTimedCallsOnly) {
    TimedCall_InitAll();
    g_shellCalls = 0;
    ASSERT_GE(TimedCall_Schedule(0, CountShellCall, 0.0f, 1), 0);
    ASSERT_GE(TimedCall_Schedule(1, CountShellCall, 0.0f, 10), 0);
    GameFrame(nullptr);
    EXPECT_EQ(g_shellCalls, 1) << "queue 0 runs in the main frame, queue 1 is the game's";
    // The call in queue 1 is still pending; clearing the queues keeps it from firing in a later
    // test.
    TimedCall_InitAll();
}

TEST_F(GameLoopTest, WithAGameLoadedTheFrameSkipsTheFrameBufferEffect) {
    // A host screen saver, so that a change of the keep-awake blocking would reach the host.
    HostWindow_TestSetScreenSaver(1);
    // The platform layer is restarted after the screen saver is switched on, so that it starts up
    // with one present. The count of block calls is read only after that, which leaves the
    // restart's own calls out of the comparison.
    Platform_Shutdown();
    Platform_Init();
    const uint32_t sets = HostWindow_TestGetBlockSetCount();
    // Only the flag is set and no game is really loaded. It has to return to 0, both for the
    // second half of the test and for the tests that follow.
    Game_GetModuleState()->loaded = 1;
    const uint32_t scenes = FrameBufferEffect_GetState()->scenes;
    GameFrame(nullptr);
    EXPECT_EQ(FrameBufferEffect_GetState()->scenes, scenes) << "the game's scene draw brackets its own scene";
    EXPECT_EQ(HostWindow_TestGetBlockSetCount(), sets) << "a game leaves the keep-awake calls counting";
    Game_GetModuleState()->loaded = 0;
    GameFrame(nullptr);
    EXPECT_EQ(HostWindow_TestGetBlockSetCount(), sets + 1) << "the menus block them";
    EXPECT_EQ(Platform_GetState()->currentBlocking, 1);
    Platform_Shutdown();
    HostWindow_TestSetScreenSaver(0);
}

// The frame hook of the prompt tests: counts the main loop's frames, notes the frames the main
// controller has a popup, brings the media back on the fourth frame and, for the answer test,
// holds the primary button of input slot 13 on every other frame.
struct PROMPT_RUN {
    int32_t frames = 0;
    int32_t withPopup = 0;
    int32_t pressFrom = -1;  // the frame the presses start, -1 none
    int32_t quitAt = -1;
    // The number of frames already finished when the popup first had lines to choose from, or -1
    // while it has had none.
    int32_t firstAnswerable = -1;
};
// Global because the frame callback takes no argument; SetUp replaces it with a fresh record for
// each test.
PROMPT_RUN g_prompt;
TEST_GAME_MEDIUM* g_promptMedium = nullptr;

// The popup is examined under the number of frames finished so far, and the count goes up
// afterwards. firstAnswerable therefore counts from 0, while the medium's return, the presses and
// the quit count from 1: quitAt 10 acts in the tenth call.
void PromptFrameHook() {
    MENU_CONTROLLER* m = Main_GetMenuSystem();
    const POPUP_DIALOG* p = m != nullptr ? m->popup : nullptr;
    if (p != nullptr) ++g_prompt.withPopup;
    if (p != nullptr && g_prompt.firstAnswerable < 0 && Popup_CountLines(p) > 0) g_prompt.firstAnswerable = g_prompt.frames;
    if (++g_prompt.frames == 4 && g_promptMedium != nullptr) g_promptMedium->Insert();
    // Held on even frames and released on odd ones. With pressFrom 0 the button is up in frame 1,
    // down in 2 and up in 3, so the popup sees repeated new presses and not one long hold.
    if (g_prompt.pressFrom >= 0 && g_prompt.frames >= g_prompt.pressFrom)
        PopupScript_Hold(g_prompt.frames % 2 == 0 ? MENU_BUTTON_PRIMARY : 0u);
    if (g_prompt.quitAt >= 0 && g_prompt.frames == g_prompt.quitAt) Lib_GetBootData()->quitFlag = 1;
}

class GameLoopPromptTest : public GameLoopTest {
protected:
    // GameInit runs before the hook is added, so its boot-up frames are not counted. The fixed
    // rate with an interval of 1 gives each frame the same length whatever the machine's speed,
    // which lets the tests turn seconds into frame numbers.
    void SetUp() override {
        GameLoopTest::SetUp();
        GameInit();
        g_prompt = PROMPT_RUN{};
        FramePacing_EnableFixedRate();
        FramePacing_RequestInterval(0, 1, 0);
        Lib_StartFrameCallbacks();
        Lib_AddFrameCallback(PromptFrameHook, 0);
    }
    void TearDown() override {
        // The hook leaves first, so nothing later in the teardown can count a frame, press a
        // button or raise the quit flag again.
        Lib_RemoveFrameCallback(PromptFrameHook);
        Lib_StopFrameCallbacks();
        // Must come before the thread is started again, as a thread that still saw the flag would
        // end at once.
        Lib_GetBootData()->quitFlag = 0;
        AsyncThread_Start(AsyncThread_Get(), 1, 256 * 1024);  // its thread ends when it sees the quit
        FramePacing_DisableFixedRate();
        PopupScript_Stop();
        GameLoopTest::TearDown();
    }
};

TEST_F(GameLoopPromptTest, AMissingMediaShowsTheRealPromptThroughWholeFramesUntilTheMediaIsBack) {
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(Game_IsMediaPresent(), 1) << "the game folder is mounted";
    TEST_GAME_MEDIUM medium;
    ASSERT_TRUE(medium.Eject());
    EXPECT_EQ(Game_IsMediaPresent(), 0) << "no game-folder device, no medium";
    // The medium is a local object, so the global pointer is set for this one frame only. The
    // frame's result is kept in a variable so that the pointer is cleared before the ASSERT can
    // leave the test.
    g_promptMedium = &medium;
    const bool framed = GameFrame(main);
    g_promptMedium = nullptr;
    ASSERT_TRUE(framed);
    // Frame 1 is the outer frame and has no popup yet. Frames 2, 3 and 4 belong to the prompt,
    // which makes three with a popup, and the hook inserts the medium in the fourth.
    EXPECT_EQ(g_prompt.frames, 4) << "the outer frame, then the prompt's frames up to the one the media came back in";
    EXPECT_EQ(g_prompt.withPopup, 3) << "the prompt sat on the main controller in each of its frames after the first";
    EXPECT_EQ(Menu_HasPopup(main), 0) << "closed and unlinked";
    EXPECT_EQ(Main_OnMediaBack(nullptr, 0.0f), 0) << "media back closes the prompt";
    ASSERT_TRUE(GameFrame(main));
    EXPECT_EQ(g_prompt.withPopup, 3) << "no prompt while the media is there";
}

TEST_F(GameLoopPromptTest, APopupWithAOneSecondDelayIgnoresThePressesOfItsFirstSecondThenTakesOne) {
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    // The entry with an empty text handle ends the list, so the popup has one option, whose value
    // is 7.
    const POPUP_OPTION options[] = {{TEXT_HANDLE{0x2A9B5E3Fu}, 7}, {TEXT_HANDLE{}, 0}};
    POPUP_DIALOG popup;
    // The presses start with the very first frame, so many of them fall inside the delay and must
    // be ignored.
    g_prompt.pressFrom = 0;
    const int32_t value =
        Popup_ShowAt(&popup, TEXT_HANDLE{0x67216CF5u}, options, nullptr, nullptr, 0, -1, nullptr, 0, 0, nullptr, 1.0f);
    EXPECT_EQ(value, 7) << "the press closed it with its option's value";
    EXPECT_EQ(Popup_GetAnsweringSlot(&popup), POPUP_SCRIPT_SLOT);
    EXPECT_GE(g_prompt.firstAnswerable, 60) << "no answer is taken within the first second at 60 frames a second";
    // One second is 60 frames at the fixed rate, and a new press comes every second frame. The
    // bound of 64 leaves a few frames for the popup to open its options and take the press.
    EXPECT_LE(g_prompt.frames, 64) << "the first press after the delay answered";
    EXPECT_EQ(Menu_HasPopup(main), 0);
}

TEST_F(GameLoopPromptTest, AQuitRequestEndsAPopupThatNothingAnswersAfterThatFrame) {
    const POPUP_OPTION options[] = {{TEXT_HANDLE{0x2A9B5E3Fu}, 7}, {TEXT_HANDLE{}, 0}};
    POPUP_DIALOG popup;
    g_prompt.quitAt = 10;
    // The expected -1 is none of the option values, so a caller can tell a popup ended by the quit
    // from an answered one.
    EXPECT_EQ(Popup_Show(&popup, TEXT_HANDLE{0x67216CF5u}, options, nullptr, nullptr, 0, -1, nullptr, 0, 0), -1);
    EXPECT_EQ(g_prompt.frames, 10) << "the loop returned after the frame that asked to quit";
    EXPECT_EQ(Menu_HasPopup(Main_GetMenuSystem()), 0);
}

TEST_F(GameLoopTest, FrameTimeIsCutAfterAStallAndFollowsFixedRatePacing) {
    CameraLayer_Reset();  // the gameplay camera, not a marking view, and no pause left by a test before
    while (Game_IsPaused() != 0) Game_UnpauseOnce();
    const int64_t now = Time_ReadTicks();
    // Moves the last frame's time half a second back to imitate a stall. The step handed to the
    // game is cut to 1/15 s, four frames at 60 a second, while Main_GetLastFrameTime keeps the
    // uncut length. That one is checked with "at least", because some real time passes between
    // these lines.
    Main_SetFrameClock(now - Time_SecondsToTicks(0.5f));
    EXPECT_EQ(Main_UpdateFrameTime(), 0.06666667f);
    EXPECT_GE(Main_GetLastFrameTime(), 0.5f);
    EXPECT_EQ(Lineup_GetRate(), 60) << "each frame refreshes the game's update rate";
    // The rate is worked out inside Main_UpdateFrameTime, so a pause or its end shows only after
    // the next call. That is why each change here is followed by one.
    Game_PauseOnce();
    Main_UpdateFrameTime();
    EXPECT_EQ(Lineup_GetRate(), 30) << "a paused game updates at half the rate";
    Game_UnpauseOnce();
    Main_UpdateFrameTime();
    EXPECT_EQ(Lineup_GetRate(), 60);

    // The stored time now lies ten seconds ahead, so the measured difference is negative; the step
    // must still not exceed the cut.
    Main_SetFrameClock(Time_ReadTicks() + Time_SecondsToTicks(10.0f));  // a clock that ran back
    EXPECT_LE(Main_UpdateFrameTime(), 0.06666667f);

    FramePacing_EnableFixedRate();
    FramePacing_RequestInterval(0, 2, 0);
    // The same half-second stall as above, but with fixed pacing the measured time is not used:
    // the step is the frame time multiplied by the interval, so two frame times here.
    Main_SetFrameClock(Time_ReadTicks() - Time_SecondsToTicks(0.5f));
    const float expected = FramePacing_GetFrameTime() * static_cast<float>(FramePacing_GetInterval());
    EXPECT_EQ(Main_UpdateFrameTime(), expected);
    // The interval goes back to 1 while fixed pacing is still on, so that later tests do not
    // inherit the doubled step.
    FramePacing_RequestInterval(0, 1, 0);
    FramePacing_DisableFixedRate();
}

TEST_F(GameLoopTest, TheLoadingLoopPresentsOneFrameWhenAlreadyIdle) {
    ASSERT_TRUE(Loading_IsIdle(Loading_GetManager()));
    const uint32_t scenes = FrameBufferEffect_GetState()->scenes;
    // With nothing left to load the loop still runs its body once, so the scene counter rises by
    // exactly one, and the scene must be closed again on return.
    Main_PresentLoadingFrames();
    EXPECT_EQ(FrameBufferEffect_GetState()->scenes, scenes + 1);
    EXPECT_EQ(FrameBufferEffect_IsInScene(), 0);
}

// A bar choice passes the leave check of the exit mode before the online menus' check; the
// leave action likewise comes before the online menus' leave step.
TEST_F(GameLoopTest, BackNavigationAsksTheSlideOnNavigationFirst) {
    // Clears a refusal that an earlier test may have left, as it would turn the first plain choice
    // down.
    OnlineNav_Reset();
    SlideOnNav_SetExitMode(0);
    EXPECT_NE(Main_BackNavigationHookA(Main_GetMenuSystem(), nullptr), 0) << "nothing refuses a plain choice";
    EXPECT_NE(Main_BackNavigationHookB(Main_GetMenuSystem(), nullptr), 0);
    OnlineNav_RefuseNextSelection();
    EXPECT_EQ(Main_BackNavigationHookA(Main_GetMenuSystem(), nullptr), 0) << "the online area's one-shot refusal";
    EXPECT_NE(Main_BackNavigationHookA(Main_GetMenuSystem(), nullptr), 0) << "the refusal holds for one choice only";
    // The highlight editor: a reel only watched is left without a question; an edited one asks,
    // and with nobody to answer it stays, before the online check is asked.
    for (int32_t watching : {1, 0}) {
        OnlineNav_Reset();
        // Both rounds expect 0 from the first call, but for different reasons, and the second call
        // tells them apart. When watching, the editor lets the choice pass and the online refusal
        // is used up, so the second call succeeds. With an edited reel the editor itself says no,
        // the online refusal stays armed, and the second call, now without the editor's mode,
        // meets it and gives 0 again.
        OnlineNav_RefuseNextSelection();
        SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_HIGHLIGHT_EDITOR);
        if (watching)
            HighlightCreate_SetViewOnly();
        else
            HighlightCreate_ClearViewOnly();
        EXPECT_EQ(Main_BackNavigationHookA(Main_GetMenuSystem(), nullptr), 0) << "watching " << watching;
        SlideOnNav_SetExitMode(0);
        EXPECT_EQ(Main_BackNavigationHookA(Main_GetMenuSystem(), nullptr) != 0, watching != 0)
            << "the editor's answer comes first: an edited reel kept the online refusal unasked";
    }
    // The view-only flag, the refusal and the exit mode are all global, so they are cleared for
    // the tests that follow.
    HighlightCreate_ClearViewOnly();
    OnlineNav_Reset();
    SlideOnNav_Reset();
}

// Exact equality is intended for the analog values too: the main loop's readers must hand them on
// without rescaling or a dead zone of their own.
TEST_F(GameLoopTest, PadReadsPassTheControllerLayerThrough) {
    for (int32_t pad = 0; pad < 4; ++pad) {
        EXPECT_EQ(Main_ReadPadButtons(pad), Controller_GetButtons(pad));
        for (int32_t axis = 0; axis < 4; ++axis) {
            EXPECT_EQ(Main_ReadPadAnalog(pad, axis), Controller_GetAnalog(pad, axis));
        }
    }
}

}  // namespace
