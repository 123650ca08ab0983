// The loading screens' rules: the trivia draw over the writer's table, scoring and the award,
// the slot table, start on a loading screen (the line-up screen and its toggling) and where it
// is refused, the loading screen's start and stop, the load without a screen waiting for the
// game loader's end, and the loader stepped between frames as each archive comes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/code/online/onlinegame.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/content/fade.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/profile.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/stringres.h"
#include "common/code/shell/loading.h"
#include "core/lib.h"
#include "core/random.h"
#include "core/ticks.h"
#include "common/code/menus/loadinganimation.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/menus/loadingscreen.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/loading/loadingwriter.h"
#include "zqresource/context.h"

namespace {

const NAME_HASH kPackage = Hash_Narrow("LOADINGANIMATION");

// Each test builds its own engine through Load, so the trivia code sees just the table that the
// test put there and nothing from the test before.
class TriviaTableTest : public ::testing::Test {
protected:
    void SetUp() override { StringRes_RegisterHandler(); }
    void TearDown() override
    {
        // The engine goes before the string handler, so the handler is registered for as long as
        // an engine with a string table exists.
        engine.reset();
        StringRes_UnregisterHandler();
        LoadingAnimation_Clear();
    }
    // The archive holds the trivia rows and no layouts, which is enough for drawing questions
    // without a screen. A failed assertion in here leaves only this helper; the calling test goes
    // on and fails at its own checks.
    void Load(const std::vector<KEYED_STRING_ROW>& rows)
    {
        engine.reset(new LAYOUT_TEST_ENGINE());
        LOADING_ARCHIVE_CONTENT content;
        content.trivia = rows;
        content.layouts = false;
        ASSERT_TRUE(engine->Load(LoadingWriter_SceneArchive(content), kPackage)) << engine->lastError;
    }
    std::unique_ptr<LAYOUT_TEST_ENGINE> engine;
};

TEST_F(TriviaTableTest, EveryDrawPutsTheFourAnswersInFourPlacesAndRevealsTheMarkedOne)
{
    const std::vector<LOADING_TRIVIA_QUESTION>& questions = LoadingTexts_SampleQuestions();
    Load(LoadingWriter_TriviaRows(questions));
    ASSERT_EQ(Trivia_QuestionCount(), static_cast<int32_t>(questions.size()));
    const LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    // Indexed by correctSlot, which runs from 1 to 4, so entry 0 stays unused and the vector needs
    // five entries.
    std::vector<int32_t> correctSlots(5, 0);
    for (uint32_t seed = 1; seed <= 64; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed for each pass makes the 64 draws the same on every run, and the trace names
        // the seed that failed.
        Rand_GlobalSeed(seed);
        ASSERT_EQ(Trivia_PickQuestion(), 1);
        // question[0] is the question's text and question[1] to question[4] are the answers as
        // placed. The state keeps text ids with the low bit set, so the table's ids get the same
        // bit before they are compared: 0x20 in the table would match 0x21 in the state.
        const auto q = std::find_if(questions.begin(), questions.end(),
                                    [&](const LOADING_TRIVIA_QUESTION& x) { return (x.question | 1u) == a->question[0]; });
        ASSERT_NE(q, questions.end()) << "the question is one of the table's";
        // Both lists are sorted because the places differ from draw to draw. Comparing whole lists
        // also catches an answer shown twice, since another one would then be missing.
        std::vector<uint32_t> shown(a->question + 1, a->question + 5);
        std::vector<uint32_t> expected;
        for (uint32_t id : q->answers) expected.push_back(id | 1u);
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << "four answers in four different places";
        ASSERT_GE(a->correctSlot, 1);
        ASSERT_LE(a->correctSlot, 4);
        // In the writer's questions the right answer is the first of the four, so wherever the
        // draw put it, correctSlot has to point at that id.
        EXPECT_EQ(a->question[a->correctSlot], q->answers[0] | 1u) << "the revealed place holds the marked answer";
        ++correctSlots[a->correctSlot];
    }
    EXPECT_GT(std::count_if(correctSlots.begin() + 1, correctSlots.end(), [](int32_t n) { return n > 0; }), 1)
        << "the right answer does not always stand in the same place";
}

TEST_F(TriviaTableTest, ATableWithoutAWholeQuestionGivesNone)
{
    // The rows are cut from the head of the sample table: four rows stop inside the first question
    // and give none, while seven hold one question and not a second. Zero rows stands for no table
    // loaded.
    struct CASE {
        int32_t rows;
        int32_t questions;
    } const cases[] = {{0, 0}, {4, 0}, {7, 1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rows);
        std::vector<KEYED_STRING_ROW> rows = LoadingWriter_TriviaRows(LoadingTexts_SampleQuestions());
        rows.resize(static_cast<size_t>(c.rows));
        if (c.rows == 0) {
            engine.reset(new LAYOUT_TEST_ENGINE());  // no table at all
        } else {
            Load(rows);
        }
        EXPECT_EQ(Trivia_QuestionCount(), c.questions);
        // The pick reports 0 when there is nothing to draw from, so a caller can tell an empty
        // table from a drawn question.
        EXPECT_EQ(Trivia_PickQuestion(), c.questions > 0 ? 1 : 0);
        engine.reset();
    }
}

TEST(TriviaSlots, ParticipantsFillTheLayoutsPlayerSlotsByTheirCount)
{
    // The index is the layout's slot and the value the participant shown there, with -1 for an
    // empty slot. A single player sits in slot 5, two sit in slots 1 and 2, and seven fill the
    // slots in order.
    const std::vector<int32_t> one = {-1, -1, -1, -1, -1, 0, -1};
    const std::vector<int32_t> two = {-1, 0, 1, -1, -1, -1, -1};
    const std::vector<int32_t> seven = {0, 1, 2, 3, 4, 5, 6};
    // Nine participants give the same row as seven: the layout has no more slots, so participants
    // 7 and 8 are not shown.
    for (const auto& [count, row] : std::vector<std::pair<int32_t, std::vector<int32_t>>>{{1, one}, {2, two}, {7, seven}, {9, seven}}) {
        std::vector<int32_t> got;
        for (int32_t slot = 0; slot < TRIVIA_SLOTS; ++slot) got.push_back(Trivia_SlotParticipant(count, slot));
        EXPECT_EQ(got, row) << count << " participants";
    }
    // Slot 5 is the one a lone player would take, and with nobody taking part it is empty too.
    EXPECT_EQ(Trivia_SlotParticipant(0, 5), -1);
}

TEST(TriviaScore, TheFifteenthCorrectAnswerOfAProfileSetsItsAwardFlag)
{
    GameSettingsTest_BlankGame();
    LoadingAnimation_Clear();
    PROFILE_SLOT profile{};
    // Two below the award, so the steps cross the limit: 13 becomes 14 on the first right answer,
    // stays at 14 on the wrong one, and reaches 15 on the next.
    profile.fields[PROFILE_FIELD_TRIVIA] = 13;
    GameSettings_SetControllerProfile(3, &profile);
    LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    a->participantCount = 2;
    a->participants[0] = 3;
    a->participants[1] = 4;  // no profile: answers and counts nothing
    a->correctSlot = 2;
    struct STEP {
        int32_t answer;
        int32_t count;
        bool award;
    } const steps[] = {{2, 14, false}, {1, 14, false}, {2, 15, true}, {2, 16, true}, {0, 16, true}};
    // With the right answer in place 2, answer 1 is wrong and answer 0 is no answer; neither
    // counts. The fourth step shows the count going on past 15, and the last that the flag stays
    // set when nothing is scored.
    for (const STEP& s : steps) {
        a->answers[0] = s.answer;
        a->answers[1] = 2;
        Trivia_Score();
        EXPECT_EQ(profile.fields[PROFILE_FIELD_TRIVIA], s.count);
        EXPECT_EQ((profile.flags & TRIVIA_AWARD_FLAG) != 0, s.award);
    }
    // The settings hold a pointer to the local profile, as the counts read back through it show,
    // so it has to be taken out before the test returns.
    GameSettings_SetControllerProfile(3, nullptr);
    GameSettingsTest_BlankGame();
    LoadingAnimation_Clear();
}

// ---- Start on a loading screen ----

constexpr int32_t kPad = 2;

// Puts a root menu and one connected pad under the started loading screen, so a test can push the
// quiz in a chosen phase and press start on it, without running the blocking load loop.
class LoadingStartTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameSettingsTest_BlankGame();
        LoadingScreen_Start();
        root_ = Definition(u"Root");
        ASSERT_GT(Start(&root_), 0);
        InputSync_Get()->slots[kPad].applied.connected = 1;
        Menu_SetPad(Controller(), kPad);
    }
    void TearDown() override
    {
        // Going back to the root takes the loading screens off the menu stack while the loading
        // screen is still started; only then is it stopped and its state cleared.
        Menu_GotoRoot(Controller(), &root_);
        LoadingScreen_Stop();
        LoadingAnimation_Clear();
        Fade_Stop();
        InputSync_Get()->slots[kPad].applied.connected = 0;
        GameSettingsTest_BlankGame();
        MenuFixture::TearDown();
    }
    // The trivia screen pushed as the run pushes it, in the loading phase given.
    void OnLoadingScreen(int32_t phase)
    {
        // The push happens in phase 1 whatever phase is asked for, so the screen is entered as at
        // the beginning of a load. Phases 5 and 6 then test only what a press does, not how the
        // screen opens.
        LoadingScreen_GetState()->phase = 1;
        Menu_Push(Controller(), &LoadingAnimationMenu_Trivia);
        LoadingScreen_GetState()->phase = phase;
    }
    void PressStart()
    {
        Tap(kPad, MENU_BUTTON_SELECT);
        Frame();
    }
    MENU_DEFINITION root_;
};

TEST_F(LoadingStartTest, StartOpensTheLineupsForThePadsSideAndTogglesItUntilDone)
{
    // Controller sides count from 1 and line-up states from 0: side 2 is the away team, whose
    // state is at index 1. A state is 0 when never opened, 1 while editing and 2 when done.
    GameSettings_SetControllerSide(kPad, 2);
    OnLoadingScreen(2);
    ASSERT_EQ(Menu_GetTop(Controller()), &LoadingAnimationMenu_Trivia);
    EXPECT_EQ(LoadingScreen_GetState()->padCount, 1);
    PressStart();
    ASSERT_EQ(Menu_GetTop(Controller()), &LoadingAnimationMenu_TeamLineups) << "start opens the line-up screen";
    EXPECT_EQ(LoadingScreen_GetLineupState(0), 0);
    EXPECT_EQ(LoadingScreen_GetLineupState(1), 1) << "the away pad edits the away line-up";
    // The game here has nothing to load: the phases wait at the animation's end.
    for (int32_t i = 0; i < 30; ++i) Frame();
    // Thirty frames are more than the phases need to run from 2 to 4, so standing at 4 means that
    // the open line-up holds them there.
    EXPECT_EQ(LoadingScreen_GetState()->phase, 4) << "the load does not end while a side edits";
    EXPECT_EQ(LoadingScreen_IsFinished(), 0);
    PressStart();
    EXPECT_EQ(LoadingScreen_GetLineupState(1), 2);
    Frame();
    EXPECT_EQ(LoadingScreen_GetState()->phase, 5) << "done: the closing fade begins";
    // Start is refused from phase 5 on, so the phase is set back before the toggle is tried again;
    // otherwise the state would stay at 2.
    LoadingScreen_GetState()->phase = 1;  // a load that has just begun again
    PressStart();
    EXPECT_EQ(LoadingScreen_GetLineupState(1), 1) << "start toggles between editing and done";
    // Editing again also takes back the end of the animation, so a reopened line-up holds the load
    // as the first one did.
    EXPECT_EQ(LoadingScreen_IsAnimationDone(Controller()), 0);
}

TEST_F(LoadingStartTest, StartDoesNothingWithoutASideInOtherGameTypesOnlineOrOnceTheFadeBegan)
{
    // Each row has one reason for refusal, so a failure points at the check that let the press
    // through. Game types 4 and 7 are refused even with a side, and phases 5 and 6 even in a plain
    // game off line.
    struct CASE {
        const char* what;
        int32_t side, type, online, phase;
    } const cases[] = {
        {"no side", 0, 0, 0, 2},  {"practice", 1, 4, 0, 2}, {"street", 1, 7, 0, 2},
        {"online", 1, 0, 1, 2},   {"fade begun", 1, 0, 0, 5}, {"loaded and faded", 1, 0, 0, 6},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GameSettings_SetControllerSide(kPad, c.side);
        GameSettings_SetGameType(c.type);
        c.online ? OnlineGame_Begin() : OnlineGame_Clear();
        OnLoadingScreen(c.phase);
        PressStart();
        EXPECT_EQ(Menu_GetTop(Controller()), &LoadingAnimationMenu_Trivia);
        EXPECT_EQ(LoadingScreen_GetLineupState(0), 0);
        EXPECT_EQ(LoadingScreen_GetLineupState(1), 0);
        // The quiz comes off the stack after each case, so the next one pushes it afresh and reads
        // the side, type and online state set for it.
        Menu_GotoRoot(Controller(), &root_);
        OnlineGame_Clear();
    }
}

TEST_F(LoadingStartTest, AllParticipantsAnsweringEndsTheQuestionAtOnce)
{
    GameSettings_SetControllerSide(kPad, 1);
    OnLoadingScreen(2);
    LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    ASSERT_EQ(a->participantCount, 1);
    // Sets the quiz down in the middle of a question, past its draw and intro, with plenty of time
    // left, so that only an answer can end it within the frames run here.
    a->triviaState = 2;
    a->triviaTimer = 10.0f;
    // The pad will answer 2, which is wrong here: the question ends because everyone has answered,
    // not because someone was right.
    a->correctSlot = 3;
    Frame();
    EXPECT_EQ(a->triviaState, 2) << "waits for the answer";
    Tap(kPad, 0x8u);
    Frame();
    EXPECT_EQ(a->answers[0], 2);
    EXPECT_EQ(a->triviaState, 3) << "every participant answered: the reveal starts";
    // The timer is loaded anew for the reveal; what was left of the 10 does not carry over.
    EXPECT_NEAR(a->triviaTimer, 1.5f, 1e-4f);
}

TEST(LoadingScreenChoice, StreetGamesOffLineGetTheStreetScreenAQuickGameWithoutTheTipOffTheQuiz)
{
    // Type 7 gets the street screen only off line and outside league mode 2. Type 0 gets the
    // tip-off only with both featured players chosen and the switch on. Type 4 fails even with
    // both, and whatever matches neither rule falls to the quiz.
    struct CASE {
        int32_t type, online, league, chosen, switchOn;
        const MENU_DEFINITION* screen;
    } const cases[] = {
        {7, 0, 0, 0, 1, &LoadingAnimationMenu_Blacktop}, {7, 1, 0, 0, 1, &LoadingAnimationMenu_Trivia},
        {7, 0, 2, 0, 1, &LoadingAnimationMenu_Trivia},   {0, 0, 0, 1, 1, &LoadingAnimationMenu_QuickGame},
        {0, 0, 0, 1, 0, &LoadingAnimationMenu_Trivia},   {0, 0, 0, 0, 1, &LoadingAnimationMenu_Trivia},
        {4, 0, 0, 1, 1, &LoadingAnimationMenu_Trivia},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " online " << c.online << " league " << c.league
                                        << " chosen " << c.chosen << " switch " << c.switchOn);
        // Blanked for each row because the chosen flags below are only ever added: without it
        // those of the fourth row would still be set in the sixth, which expects the quiz for want
        // of them.
        GameSettingsTest_BlankGame();
        LoadingAnimation_Clear();
        GameSettings_SetGameType(c.type);
        GameSettings_GetRecord()->loadingScreenSwitch = c.switchOn;
        c.online ? OnlineGame_Begin() : OnlineGame_Clear();
        GameMode_SetType(c.league);
        if (c.chosen) LoadingAnimation_GetState()->flags |= LOADANIM_HOME_CHOSEN | LOADANIM_AWAY_CHOSEN;
        EXPECT_EQ(LoadingScreen_ChooseScreen(), c.screen);
    }
    GameMode_SetType(LEAGUE_MODE_NONE);
    StandIn_Reset();
    GameSettingsTest_BlankGame();
    LoadingAnimation_Clear();
}

TEST(LoadingScreenLifecycle, StopAfterStopGivesNothingBackTwiceAndAStartedScreenStartsOnce)
{
    // The first stop comes with nothing started by this test and the second right after it, so
    // both have to cope with a loading screen that has nothing to release.
    LoadingScreen_Stop();
    LoadingScreen_Stop();
    EXPECT_EQ(LoadingScreen_GetState()->musicBuffer, nullptr);
    EXPECT_EQ(LoadingScreen_IsStarted(), 0);
    LoadingScreen_Start();
    EXPECT_EQ(LoadingScreen_IsStarted(), 1);
    // A mark that a fresh start would overwrite; finding it unchanged shows that the second call
    // returned early.
    LoadingAnimation_GetState()->triviaState = 4;
    LoadingScreen_Start();
    EXPECT_EQ(LoadingAnimation_GetState()->triviaState, 4) << "a second start resets nothing";
    LoadingScreen_Stop();
    EXPECT_EQ(LoadingScreen_IsStarted(), 0);
    LoadingAnimation_Clear();
}

// An item whose file is on its way for a number of the loader's steps, as on a busy machine.
class SLOW_ITEM : public LOADER::ITEM {
public:
    explicit SLOW_ITEM(int32_t steps) : left(steps) {}
    // Each question uses up one step: with 3 steps it answers loading three times and loaded the
    // fourth. The count thus also tells a test how often the loader asked.
    int32_t GetLoadState() override { return left-- > 0 ? LOADER_ITEM_LOADING : LOADER_ITEM_LOADED; }
    int32_t left;
};

// Without a screen the load runs the game loader to its end, however many steps its file takes;
// only a quit ends it first, and then it does not count as loaded.
TEST(LoadingScreenHeadless, TheLoadWaitsForTheGameLoadersEndAndAQuitEndsItUnloaded)
{
    // An item ready at once, one that needs 250000 questions, so that a limit on the number of
    // steps would show, and one cut short by a quit, which must give result 0 with no item
    // finished.
    const struct {
        int32_t steps;
        bool quit;
        int32_t result;
        int32_t finished;
    } kCases[] = {{0, false, 1, 1}, {250000, false, 1, 1}, {1000, true, 0, 0}};
    GAME_LOADER* game = GameLoader_GetItemTable();
    // The test borrows the program's one game loader and points it at a local list, so the whole
    // record is copied first and put back at the end; otherwise it would keep pointers to items
    // that are gone.
    const GAME_LOADER saved = *game;
    LoadingScreen_SetPresentation(LOADING_PRESENTATION_OFF);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.steps);
        SLOW_ITEM item(c.steps);
        LOADER::ITEM* items[] = {&item};
        game->LOADER::Init(items, 1);
        Loader_Evaluate(game);
        Lib_GetBootData()->quitFlag.store(c.quit ? 1 : 0);
        EXPECT_EQ(LoadingScreen_Run(nullptr), c.result);
        // The quit flag is shared by the whole program and is cleared at once, or the next load
        // anywhere would end early.
        Lib_GetBootData()->quitFlag.store(0);
        EXPECT_EQ(game->finished, c.finished) << "the item's load was waited for";
    }
    *game = saved;
    LoadingScreen_SetPresentation(LOADING_PRESENTATION_ON);
}

// An item that loads one small archive through the loading manager, as the game loader's do.
constexpr NAME_HASH kBlobType = 0x424C4F42u;
class ARCHIVE_ITEM : public LOADER::ITEM {
public:
    void Load() override
    {
        // Set before the request is made, so that a result written by Done cannot be overwritten,
        // however soon it comes.
        state = LOADER_ITEM_LOADING;
        Loading_LoadStaticContext(Loading_GetManager(), &context, hash, path.c_str(), nullptr, nullptr, nullptr, Done,
                                  this, u"loadingscreen_test", __LINE__);
    }
    int32_t GetLoadState() override { return state; }
    void Unload() override { Loading_Unload(Loading_GetManager(), &context, nullptr, nullptr); }
    // The data pointer is the item that made the request, so an item must stay alive and at its
    // address until its answer has come.
    static int32_t Done(int32_t success, void* data)
    {
        static_cast<ARCHIVE_ITEM*>(data)->state = success ? LOADER_ITEM_LOADED : LOADER_ITEM_FAILED;
        return 0;
    }
    ZQSTATICCONTEXT context;
    NAME_HASH hash = 0;
    std::u16string path;
    int32_t state = LOADER_ITEM_LOADED;
};

class LoadingPumpTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Resource_RegisterHandler(Resource_GetGlobal(), &handler);
    }
    void TearDown() override
    {
        // The loader is unwound first, then the manager finishes whatever is still under way,
        // since its requests point into the items. Only then may the handler go, which takes the
        // archives' blobs in.
        Loader_Unwind(&loader);
        Loading_WaitIdle(Loading_GetManager());
        ResourceHandler_Unlink(&handler);
        ShellTest::TearDown();
    }
    void Build(int32_t count)
    {
        // One array of fixed size, because the loader's list and the load requests keep the items'
        // addresses; a container that grew would move them.
        items = std::make_unique<ARCHIVE_ITEM[]>(count);
        pointers.clear();
        for (int32_t i = 0; i < count; ++i) {
            const std::string name = "archive" + std::to_string(i) + ".iff";
            ARCHIVE_WRITER w;
            w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
            // The blob bears the same name hash as its archive, so the order in which the handler
            // saw the blobs can be checked against the items' hashes. The size of 5 counts the
            // closing zero of "blob".
            w.SetData(w.AddResource(Hash_Narrow(name.c_str()), kBlobType), 0, "blob", 5);
            ASSERT_TRUE(Archive_SaveFile(tmp / name, w.WriteStatic()));
            const std::string path = tmp / name;
            items[i].path.assign(path.begin(), path.end());
            items[i].hash = Hash_Narrow(name.c_str());
            pointers.push_back(&items[i]);
        }
        loader.Init(pointers.data(), count);
        Loader_Evaluate(&loader);
    }
    static int64_t Ticks(double seconds) { return static_cast<int64_t>(seconds * static_cast<double>(Time_TicksPerSecond())); }
    RECORDING_HANDLER handler{kBlobType};
    TEMP_FOLDER tmp;
    std::unique_ptr<ARCHIVE_ITEM[]> items;
    std::vector<LOADER::ITEM*> pointers;
    LOADER loader;
};

// Stepped once a frame, the loader would take a frame per archive: each is handed back by the
// engine update and only then is the next one queued. Between its frames the loading screen
// takes each archive as the worker finishes it, so a whole load fits in one slice.
TEST_F(LoadingPumpTest, BetweenFramesTheLoaderTakesEachArchiveAsItComesInNotOneAFrame)
{
    constexpr int32_t kArchives = 12;
    Build(kArchives);
    for (int32_t step = 0; step < 3; ++step) {
        EXPECT_EQ(Loader_Update(&loader), LOADER_ITEM_LOADING) << "nothing comes back without the engine update";
    }
    EXPECT_EQ(loader.started, 1) << "one archive in flight at a time";
    const int64_t start = Time_ReadTicks();
    EXPECT_EQ(LoadingScreen_PumpLoads(&loader, start + Ticks(20.0)), 1) << "every archive is in";
    // The pump was given 20 seconds, so returning in under 10 shows that it stopped because the
    // list was done and not because its time ran out.
    EXPECT_LT(Time_ReadTicks() - start, Ticks(10.0)) << "and the pump returned then, long before its time";
    EXPECT_EQ(loader.finished, kArchives);
    for (int32_t i = 0; i < kArchives; ++i) {
        EXPECT_EQ(items[i].state, LOADER_ITEM_LOADED) << i;
        EXPECT_NE(Resource_FindRootContext(Resource_GetGlobal(), items[i].hash), nullptr) << "linked into the tree";
    }
    EXPECT_EQ(handler.loads.size(), static_cast<size_t>(kArchives)) << "in list order, each once";
    // The second bound keeps the loop inside the recorded loads when fewer came in, since the size
    // check above reports a failure but does not stop the test.
    for (int32_t i = 0; i < kArchives && i < static_cast<int32_t>(handler.loads.size()); ++i) {
        EXPECT_EQ(handler.loads[i], items[i].hash) << i;
    }
}

// An archive that takes long gives the frame back at the pump's time, with at least one step.
TEST_F(LoadingPumpTest, AnArchiveStillOnItsWayGivesTheFrameBackAtItsTime)
{
    // Far more steps than can be used up in the time given, so only the deadline can end the pump.
    SLOW_ITEM slow(1 << 30);
    LOADER::ITEM* list[] = {&slow};
    loader.Init(list, 1);
    Loader_Evaluate(&loader);
    const int64_t start = Time_ReadTicks();
    EXPECT_EQ(LoadingScreen_PumpLoads(&loader, start + Ticks(0.02)), LOADER_ITEM_LOADING);
    const int64_t spent = Time_ReadTicks() - start;
    EXPECT_GE(spent, Ticks(0.02));
    EXPECT_LT(spent, Ticks(1.0));
    const int32_t left = slow.left;
    // The start time serves as a deadline that has already passed. The pump still steps once, so a
    // load goes forward even when drawing uses up the whole frame.
    EXPECT_EQ(LoadingScreen_PumpLoads(&loader, start), LOADER_ITEM_LOADING) << "a time already past";
    EXPECT_EQ(slow.left, left - 1) << "still one step";
    // The slow item and its list are locals, while the fixture unwinds the loader after the test
    // body has returned, so the loader is emptied before they go.
    loader.Init(nullptr, 0);
}

}  // namespace
