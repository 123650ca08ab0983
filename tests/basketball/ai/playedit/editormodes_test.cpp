// The play editor's screens and core menus through the real popups: the limits of the set-up
// screen, the step time the triggers change, the exit menu, the legend's glyphs and the
// identifiers custom sets and plays print as.
#include "basketball/code/ai/playedit/editormodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basketball/code/ai/defenceset.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/quicknav.h"
#include "common/code/txt/gametext.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"

namespace {

using PlayEditor::EditorStep;

class EditorModes : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        static const MENU_DEFINITION root = Definition(u"Editor modes");
        Start(&root);
        GameSettings_SetGameType(4);
        GameSettings_SetPracticeKind(5);
        Playbook_ResetStore();
        Playbook_SetCurrentIndex(0);
        PlayEditor_SetHintWord(PLAYEDITOR_HINT_DONE);
    }
    void TearDown() override
    {
        PopupScript_Stop();
        MenuPopups_Init();
        while (PlayEditor_GetStackDepth() > 0) PlayEditor_PopMode();
        StepTree_Clear();
        PlayEditor_SetHintWord(0);
        Playbook_ResetStore();
        GameSettings_SetPracticeKind(0);
        GameSettings_SetGameType(0);
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    static PLAYBOOK* Book() { return PLAYBOOK_Get(0); }
    static void AddSets(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            int32_t slot = -1;
            PLAYBOOK_SET* set = Playbook_NewSet(Book(), &slot);
            ASSERT_NE(set, nullptr);
            Playbook_CopySet(set, PlaySet_GetBuiltIn(0));
            Playbook_SetName(set->nameBuffer, &set->set.text, u"Stack");
        }
    }
    static PLAY_DATA* AddPlay(PLAY_REF set, const char16_t* name)
    {
        int32_t slot = -1;
        PLAY_DATA* play = Playbook_NewPlay(Book(), &slot);
        if (play == nullptr) return nullptr;
        play->set = set;
        Playbook_SetName(play->nameBuffer, &play->text, name);
        return play;
    }
    static bool SawMessage(uint32_t id)
    {
        for (uint32_t m : PopupScript().messages)
            if (m == id) return true;
        return false;
    }
};

// The none row makes a new set only while the playbook has room for one and for its first play.
TEST_F(EditorModes, TheNoneRowShowsTheLimitMessageAndPushesNothingWhenTheBookIsFull)
{
    PlayEditor::SetupMode* setup = PlayEditor_GetSetupMode();
    PlayEditor_PushMode(setup);
    AddSets(PLAYBOOK_SETS);
    PopupScript_Start({});
    setup->MoveTo(PLAYEDITOR_LIST_SETS, 0);
    setup->Update(PLAYEDITOR_INPUT_ACCEPT, 0.0f);
    EXPECT_EQ(PlayEditor_GetStackDepth(), 1) << "six custom sets: no set editing";
    EXPECT_TRUE(SawMessage(PLAYEDITOR_SET_LIMIT_TEXT));

    // Room for a set but none for a play.
    Playbook_DeleteSet(Book(), &Playbook_GetCustomSet(Book(), 0)->set);
    for (int32_t i = 0; i < PLAYBOOK_PLAYS; ++i) ASSERT_NE(AddPlay(PlayRef_Make(PLAY_SOURCE_BUILTIN, 0), u"Play"), nullptr);
    setup->ResetLists();
    setup->Update(PLAYEDITOR_INPUT_ACCEPT, 0.0f);
    EXPECT_EQ(PlayEditor_GetStackDepth(), 1);
    EXPECT_TRUE(SawMessage(PLAYEDITOR_PLAY_LIMIT_SET_TEXT));

    Playbook_Clear(Book());
    setup->ResetLists();
    setup->Update(PLAYEDITOR_INPUT_ACCEPT, 0.0f);
    ASSERT_EQ(PlayEditor_GetStackDepth(), 2) << "with room the set editing opens";
    EXPECT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_EDIT_SET);
}

// The triggers move the start time of the step after the cursor in 1/16 s steps within 0 to
// 7.9375 s, faster the harder they are pressed.
TEST_F(EditorModes, AStepStartTimeStaysWithinZeroAndItsLastStep)
{
    PlayEditor::EditPlayMode* mode = PlayEditor_GetEditPlayMode();
    StepTree_Insert(StepTree_GetHead(), EditorStep_Make(PLAY_END));
    mode->cursor = StepTree_GetHead();
    EditorStep* end = StepTree_AfterCursor(mode->cursor);
    ASSERT_NE(end, nullptr);
    const struct {
        float start, value;
        int32_t frames;
        float dt, expected;
        const char* rule;
    } cases[] = {
        {7.9375f, 1.0f, 5, 1.0f, 7.9375f, "held at the top it grows no further"},
        {7.875f, 1.0f, 5, 1.0f, 7.9375f, "it stops at the top"},
        {0.0f, -1.0f, 5, 1.0f, 0.0f, "at 0 it does not go below"},
        {2.0f, 1.0f, 3, 0.0f, 2.0625f, "one change until the repeat interval has passed"},
        {2.0f, -0.5f, 1, 0.0f, 1.9375f, "the left trigger lowers it"},
        {2.0f, 0.04f, 3, 1.0f, 2.0f, "a press inside the dead zone does nothing"},
    };
    for (const auto& c : cases) {
        end->step->time = c.start;
        mode->repeatTimer = 0.0f;
        for (int32_t f = 0; f < c.frames; ++f) mode->ChangeTime(c.value, c.dt);
        EXPECT_FLOAT_EQ(end->step->time, c.expected) << c.rule;
    }
    // A full press repeats every 1/60 s, a light one every 1/3 s.
    end->step->time = 1.0f;
    mode->repeatTimer = 0.0f;
    for (int32_t f = 0; f < 4; ++f) mode->ChangeTime(1.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(end->step->time, 1.25f);
    end->step->time = 1.0f;
    mode->repeatTimer = 0.0f;
    for (int32_t f = 0; f < 20; ++f) mode->ChangeTime(0.1f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(end->step->time, 1.0625f);
}

// The set-up screen's exit menu: leaving asks first; clearing empties the working playbook; saving
// needs custom plays and fills the first empty team record.
TEST_F(EditorModes, TheExitMenuLeavesClearsOrSavesAsChosen)
{
    // The game's page over the root: leaving pops it (its exit takes the program to the front end).
    static const MENU_DEFINITION game = Definition(u"Game");
    Menu_Push(Controller(), &game);
    Menu_UpdateController(Id(), kFrameTime);
    auto left = [&] { return Menu_GetTop(Controller()) != &game ? 1 : 0; };
    PlayEditor::SetupMode* setup = PlayEditor_GetSetupMode();
    PlayEditor_PushMode(setup);

    PopupScript_Start({PLAYEDITOR_EXIT_LEAVE, 3});  // leave, then no
    EXPECT_EQ(PlayEditor_ExitMenu(), 1);
    EXPECT_EQ(left(), 0) << "declined: the editor stays";
    PopupScript_Start({PLAYEDITOR_EXIT_LEAVE, 2});  // yes
    EXPECT_EQ(PlayEditor_ExitMenu(), 0);
    Menu_UpdateController(Id(), kFrameTime);
    EXPECT_EQ(left(), 1);

    Playbook_SetCurrentIndex(1);
    PopupScript_Start({PLAYEDITOR_EXIT_SAVE});
    EXPECT_EQ(PlayEditor_ExitMenu(), 1);
    EXPECT_TRUE(SawMessage(PLAYEDITOR_NOTHING_TO_SAVE_TEXT)) << "no custom plays: nothing to save";

    AddSets(1);
    Playbook_SetCurrentIndex(0);
    ASSERT_NE(AddPlay(PlayRef_Make(PLAY_SOURCE_CUSTOM, 0), u"Flex"), nullptr);
    PopupScript_Start({PLAYEDITOR_EXIT_CLEAR, 2});
    setup->Update(PLAYEDITOR_INPUT_SAVE, 0.0f);
    EXPECT_EQ(Book()->playCount, 0) << "cleared";
    EXPECT_EQ(Book()->setCount, 0);
    EXPECT_EQ(PlayEditor_GetStackDepth(), 1) << "the editor stays on its set-up screen";
    EXPECT_EQ(left(), 1);
}

// Saving the working playbook: the first empty team record takes it and the save screen follows;
// with both records taken the user picks the one to overwrite, and cancelling keeps both.
TEST_F(EditorModes, SavingFillsAnEmptyTeamRecordOrTheChosenOneAndCancellingKeepsBoth)
{
    static const MENU_DEFINITION game = Definition(u"Game");
    Menu_Push(Controller(), &game);
    Menu_UpdateController(Id(), kFrameTime);
    Playbook_OpenWorkingCopy();
    ASSERT_TRUE(Playbook_HasWorkingCopy());
    Playbook_SetCurrentIndex(-1);
    PLAYBOOK* working = PLAYBOOK_Get(-1);
    auto addPlay = [&] {
        int32_t slot = -1;
        PLAY_DATA* play = Playbook_NewPlay(working, &slot);
        ASSERT_NE(play, nullptr);
        play->set = PlayRef_Make(PLAY_SOURCE_BUILTIN, 0);
        Playbook_SetName(play->nameBuffer, &play->text, u"Flex");
    };
    auto save = [&](std::vector<int32_t> answers) {
        PopupScript_Start(std::move(answers));
        EXPECT_EQ(PlayEditor_ExitMenu(), 1) << "saving keeps the editor";
        Menu_UpdateController(Id(), kFrameTime);
        const bool saveScreen = Menu_GetTop(Controller()) == &MemoryCard_MenuSaveCustomPlaybook;
        if (saveScreen) Menu_Pop(Controller());
        Menu_UpdateController(Id(), kFrameTime);
        return saveScreen;
    };

    addPlay();
    EXPECT_TRUE(save({PLAYEDITOR_EXIT_SAVE}));
    EXPECT_EQ(PLAYBOOK_Get(0)->playCount, 1) << "the first empty record";
    EXPECT_EQ(PLAYBOOK_Get(1)->playCount, 0);
    addPlay();
    EXPECT_TRUE(save({PLAYEDITOR_EXIT_SAVE}));
    EXPECT_EQ(PLAYBOOK_Get(0)->playCount, 1) << "a record with plays is not overwritten unasked";
    EXPECT_EQ(PLAYBOOK_Get(1)->playCount, 2);

    addPlay();
    EXPECT_FALSE(save({PLAYEDITOR_EXIT_SAVE, static_cast<int32_t>(PLAYBOOK_CHOICE_NONE)}));
    EXPECT_EQ(PLAYBOOK_Get(0)->playCount, 1) << "cancelled: both records kept";
    EXPECT_EQ(PLAYBOOK_Get(1)->playCount, 2);
    EXPECT_TRUE(save({PLAYEDITOR_EXIT_SAVE, 0}));
    EXPECT_EQ(PLAYBOOK_Get(0)->playCount, 3) << "the chosen record overwritten";
    EXPECT_EQ(PLAYBOOK_Get(1)->playCount, 2);
    Playbook_CloseWorkingCopy();
}

// A hint of the walkthrough shows once, as a static text, and marks its bit; once the walkthrough
// is over none shows.
TEST_F(EditorModes, WhileTheWalkthroughRunsEachHintShowsOnceAndMarksItsBit)
{
    PlayEditor_SetHintWord(1);
    PopupScript_Start({});
    PlayEditor_MarkHint(0x80);
    PlayEditor_MarkHint(0x80);
    EXPECT_EQ(PlayEditor_GetHintWord(), 0x81);
    ASSERT_EQ(PopupScript().messages.size(), 1u) << "shown once";
    EXPECT_EQ(PopupScript().messages[0], PLAYEDITOR_HINT_TEXT0 + 2u * 7u);
    EXPECT_EQ(PopupScript().messages[0] & 1u, 1u) << "a static text id";
    PlayEditor_SetHintWord(PLAYEDITOR_HINT_DONE);
    PlayEditor_MarkHint(0x100);
    EXPECT_EQ(PlayEditor_GetHintWord(), PLAYEDITOR_HINT_DONE);
    EXPECT_EQ(PopupScript().messages.size(), 1u);

    // Skipping from the menus ends it at once, and its quick navigation bar closes.
    PlayEditor_SetHintWord(0x81);
    PlayEditor_SkipWalkthrough(Controller());
    EXPECT_EQ(PlayEditor_IsWalkthroughDone(), 1);
    EXPECT_EQ(QuickNav_IsOpen(Controller()), 0);
}

TEST_F(EditorModes, TheLegendShowsEachButtonsGlyphAndAnUnknownButtonTheUnknownGlyph)
{
    const uint32_t buttons[] = {0x4, 0x8, 0x10, 0x20, 0x100, 0x200, 0x40, 0x80, 0x400, 0x800, 0x2000, 0x1000, 0x2};
    for (uint32_t i = 0; i < sizeof buttons / sizeof buttons[0]; ++i)
        EXPECT_EQ(PlayEditor_ButtonGlyph(buttons[i]).word, TEXT_HANDLE(PLAYEDITOR_GLYPH_TEXT0 + 2 * i).word) << buttons[i];
    EXPECT_EQ(PlayEditor_ButtonGlyph(0x4000).word, TEXT_HANDLE(PLAYEDITOR_UNKNOWN_GLYPH_TEXT).word);

    PLAYEDITOR_LEGEND_ENTRY long_[20];
    for (auto& e : long_) e = PLAYEDITOR_LEGEND_ENTRY{0x4, TEXT_HANDLE()};
    long_[19].button = 0;
    EXPECT_EQ(PlayEditor_DrawLegend(50.0f, 70.0f, long_), PLAYEDITOR_LEGEND_LINES) << "at most 15 lines";
    EXPECT_EQ(PlayEditor_DrawLegend(50.0f, 70.0f, nullptr), 0);

    // The set-up legend names the run button only on a play row.
    PlayEditor::SetupMode* setup = PlayEditor_GetSetupMode();
    PlayEditor_PushMode(setup);
    auto names = [](const PLAYEDITOR_LEGEND_ENTRY* l, uint32_t button) {
        for (; l->button != 0; ++l)
            if (l->button == button) return true;
        return false;
    };
    EXPECT_FALSE(names(setup->Legend(), PLAYEDITOR_INPUT_RUN));
    AddSets(1);
    ASSERT_NE(AddPlay(PlayRef_Make(PLAY_SOURCE_CUSTOM, 0), u"Flex"), nullptr);
    setup->MoveTo(PLAYEDITOR_LIST_SETS, 1);  // the custom set
    setup->focused = PLAYEDITOR_LIST_PLAYS;
    EXPECT_FALSE(names(setup->Legend(), PLAYEDITOR_INPUT_RUN)) << "the new-play row";
    setup->MoveTo(PLAYEDITOR_LIST_PLAYS, 1);
    ASSERT_EQ(PlayEditor_GetSelectedPlay(), PlayRef_Make(PLAY_SOURCE_CUSTOM, 0));
    EXPECT_TRUE(names(setup->Legend(), PLAYEDITOR_INPUT_RUN));
}

TEST_F(EditorModes, CustomSetsAndPlaysPrintAsCleanedIdentifiersAndAnythingElseAsNull)
{
    const struct {
        const char16_t* set;
        const char16_t* play;
        const char* setId;
        const char* playId;
    } cases[] = {
        {u"Horns", u"Flare 2", "HORNS", "HORNS_FLARE_2"},
        {u"1-4 high", u"Go!", "SET_1_4_HIGH", "SET_1_4_HIGH_GO_"},
        {u"\u00e9t\u00e9", u"x", "_T_", "_T__X"},
    };
    for (const auto& c : cases) {
        Playbook_Clear(Book());
        int32_t slot = -1;
        PLAYBOOK_SET* set = Playbook_NewSet(Book(), &slot);
        ASSERT_NE(set, nullptr);
        Playbook_SetName(set->nameBuffer, &set->set.text, c.set);
        const PLAY_REF setRef = PlayRef_Make(PLAY_SOURCE_CUSTOM, slot);
        ASSERT_NE(AddPlay(setRef, c.play), nullptr);
        EXPECT_EQ(std::string(PlayEditor_SetIdentifier(setRef)), c.setId);
        EXPECT_EQ(std::string(PlayEditor_PlayIdentifier(PlayRef_Make(PLAY_SOURCE_CUSTOM, 0))), c.playId);
    }
    EXPECT_EQ(std::string(PlayEditor_SetIdentifier(PlayRef_Make(PLAY_SOURCE_BUILTIN, 0))), "<null>");
    EXPECT_EQ(std::string(PlayEditor_PlayIdentifier(PlayRef_Make(PLAY_SOURCE_BUILTIN, 1))), "<null>");
    EXPECT_EQ(std::string(PlayEditor_PlayIdentifier(PlayRef_Make(PLAY_SOURCE_CUSTOM, 5))), "<null>") << "an unused slot";
    // A long name stays inside the shared buffer.
    Playbook_Clear(Book());
    int32_t slot = -1;
    PLAYBOOK_SET* set = Playbook_NewSet(Book(), &slot);
    ASSERT_NE(set, nullptr);
    Playbook_SetName(set->nameBuffer, &set->set.text, u"0123456789012345678901234567890123456789");
    ASSERT_NE(AddPlay(PlayRef_Make(PLAY_SOURCE_CUSTOM, slot), u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn"), nullptr);
    EXPECT_LT(std::string(PlayEditor_PlayIdentifier(PlayRef_Make(PLAY_SOURCE_CUSTOM, 0))).size(),
              static_cast<size_t>(PLAYEDITOR_IDENTIFIER_UNITS));
}


// The hint text of a walkthrough bit.
uint32_t HintText(int32_t bit)
{
    if (bit == 0) return 0;
    uint32_t index = 0;
    while (!((bit >> index) & 1)) ++index;
    return PLAYEDITOR_HINT_TEXT0 + 2u * index;
}

// Play editing over head -> move of the ball handler -> pass -> END on the first built-in set,
// with the walkthrough taken.
class Walkthrough : public EditorModes {
protected:
    void SetUp() override
    {
        EditorModes::SetUp();
        PlayEditor_SelectSet(kSet);
        StepTree_Apply(kSet, StepTree_GetHead());
        ball_ = StepTree_GetRunState()->ballSlot;
        EditorStep* move = EditorStep_Make(PLAY_MOVE);
        move->Begin(ball_);
        auto* path = &static_cast<PlayEditor::MoveStep*>(move)->move.path;
        path->count = 1;
        path->end[0] = path->control[0] = VECTOR4{0.0f, 0.0f, 700.0f, 1.0f};
        StepTree_Insert(StepTree_GetHead(), move);
        EditorStep* pass = EditorStep_Make(PLAY_PASS);
        pass->Begin(ball_);
        static_cast<PlayEditor::PassStep*>(pass)->pass.receiver = ball_ == 0 ? 1 : 0;
        StepTree_Insert(move, pass);
        StepTree_Insert(pass, EditorStep_Make(PLAY_END));
        mode_ = PlayEditor_GetEditPlayMode();
    }
    // The mode with its cursor on the n-th step (0 the head) and the hint word given.
    void Place(int32_t cursorAt, int32_t bits)
    {
        EditorStep* at = StepTree_GetHead();
        for (int32_t i = 0; i < cursorAt; ++i) at = StepTree_AfterCursor(at);
        mode_->cursor = at;
        StepTree_Apply(kSet, at);
        mode_->slot = StepTree_GetRunState()->ballSlot;
        mode_->replace = 0;
        StepTree_SetNewStep(nullptr);
        PlayEditor_SetHintWord(bits);
    }
    static constexpr PLAY_REF kSet = PlayRef_Make(PLAY_SOURCE_BUILTIN, 0);
    static constexpr int32_t kTaken = PLAYEDITOR_HINT_ASKED | PLAYEDITOR_HINT_OPENING;
    static constexpr int32_t kToPass = kTaken | PLAYEDITOR_HINT_PATH_FINISHED | PLAYEDITOR_HINT_STEPPED_FORWARD | PLAYEDITOR_HINT_AFTER_FORWARD;
    static constexpr int32_t kToBack = kToPass | PLAYEDITOR_HINT_PASS;
    static constexpr int32_t kToEdit = kToBack | PLAYEDITOR_HINT_STEPPED_BACK | PLAYEDITOR_HINT_AFTER_BACK;
    static constexpr int32_t kToRun = kToEdit | PLAYEDITOR_HINT_LATE;
    int32_t ball_ = 0;
    PlayEditor::EditPlayMode* mode_ = nullptr;
};

// Each stage waits for its own input: any other is answered with the hint that opened the stage
// and changes nothing; the awaited one does its work and marks the stage.
TEST_F(Walkthrough, EachStageHoldsBackEveryOtherInputWithTheHintThatOpenedIt)
{
    const struct {
        int32_t bits, cursorAt;
        uint32_t input;
        int32_t hint;  // 0: none shown
        int32_t cursorAfter, marks;
        const char* rule;
    } cases[] = {
        {kTaken, 0, PLAYEDITOR_INPUT_FORWARD, PLAYEDITOR_HINT_OPENING, 0, 0, "before the first path, stepping waits"},
        {kTaken, 0, PLAYEDITOR_INPUT_SAVE, PLAYEDITOR_HINT_OPENING, 0, 0, "so does saving"},
        {kTaken, 0, PLAYEDITOR_INPUT_BACK, PLAYEDITOR_HINT_OPENING, 0, 0, "and leaving"},
        {kTaken, 0, 0x400, PLAYEDITOR_HINT_OPENING, 0, 0, "the selection stays on the ball handler"},
        {kTaken, 0, PLAYEDITOR_INPUT_CAMERA, 0, 0, 0, "the camera button is the editor's: no hint"},
        {kTaken | PLAYEDITOR_HINT_PATH_FINISHED, 0, PLAYEDITOR_INPUT_REWIND, PLAYEDITOR_HINT_PATH_FINISHED, 0, 0,
         "after the path it waits for a step forward"},
        {kTaken | PLAYEDITOR_HINT_PATH_FINISHED, 0, PLAYEDITOR_INPUT_FORWARD, PLAYEDITOR_HINT_STEPPED_FORWARD, 1,
         PLAYEDITOR_HINT_STEPPED_FORWARD, "stepping forward moves the cursor and ends the stage with its hint"},
        {kTaken | PLAYEDITOR_HINT_PATH_FINISHED | PLAYEDITOR_HINT_STEPPED_FORWARD, 1, 0, PLAYEDITOR_HINT_AFTER_FORWARD, 1, 0,
         "the hint after the step forward follows on its own"},
        {kToPass, 1, PLAYEDITOR_INPUT_REWIND, PLAYEDITOR_HINT_STEPPED_FORWARD, 1, 0, "the pass comes before the step back"},
        {kToBack, 2, PLAYEDITOR_INPUT_RUN, PLAYEDITOR_HINT_PASS, 2, 0, "after the pass it waits for a step back"},
        {kToBack, 2, PLAYEDITOR_INPUT_REWIND, PLAYEDITOR_HINT_STEPPED_BACK, 1, PLAYEDITOR_HINT_STEPPED_BACK,
         "stepping back ends that stage"},
        {kToEdit, 0, PLAYEDITOR_INPUT_RUN, PLAYEDITOR_HINT_STEPPED_BACK, 0, 0, "the path is edited before the run"},
        {kToRun, 0, PLAYEDITOR_INPUT_SAVE, PLAYEDITOR_HINT_LATE, 0, 0, "the run comes before saving"},
        {kToRun, 0, PLAYEDITOR_INPUT_RUN, PLAYEDITOR_HINT_RAN, 0, PLAYEDITOR_HINT_RAN, "running marks the last stage"},
        {kToRun | PLAYEDITOR_HINT_RAN | PLAYEDITOR_HINT_AFTER_RUN, 0, PLAYEDITOR_INPUT_FORWARD, 0, 1, 0,
         "with every stage reached the inputs are free"},
        {PLAYEDITOR_HINT_DONE, 0, PLAYEDITOR_INPUT_FORWARD, 0, 1, 0, "without the walkthrough too"},
    };
    for (const auto& c : cases) {
        Place(c.cursorAt, c.bits);
        const EditorStep* expected = StepTree_GetHead();
        for (int32_t i = 0; i < c.cursorAfter; ++i) expected = StepTree_AfterCursor(expected);
        const int32_t slot = mode_->slot;
        PopupScript_Start({});
        mode_->Update(c.input, 1.0f / 60.0f);
        EXPECT_EQ(mode_->cursor, expected) << c.rule;
        EXPECT_EQ(mode_->slot, slot) << c.rule;
        EXPECT_EQ(PlayEditor_GetStackDepth(), 0) << c.rule;
        EXPECT_EQ(StepTree_CountSteps(), 2) << c.rule;
        if (c.hint != 0) {
            ASSERT_EQ(PopupScript().messages.size(), 1u) << c.rule;
            EXPECT_EQ(PopupScript().messages[0], HintText(c.hint)) << c.rule;
        } else {
            EXPECT_TRUE(PopupScript().messages.empty()) << c.rule;
        }
        if (c.marks != 0) {
            EXPECT_EQ(PlayEditor_GetHintWord() & c.marks, c.marks) << c.rule;
        }
    }
}

// While a stage adds a step, the menus take only the kind it teaches: a move first, then a pass,
// then the path's edit; deleting waits until the walkthrough is over.
TEST_F(Walkthrough, TheStepMenusTakeOnlyTheStepTheStageTeaches)
{
    const struct {
        int32_t bits, cursorAt;
        std::vector<int32_t> answers;
        int32_t made;  // the new step's opcode, -1 none
        int32_t hint;
        const char* rule;
    } cases[] = {
        {kTaken, 2, {3}, -1, PLAYEDITOR_HINT_OPENING, "the first step is a move, not a pass"},
        {kTaken, 2, {0}, PLAY_MOVE, 0, "a move of the ball handler"},
        {kToPass, 2, {0}, -1, PLAYEDITOR_HINT_STEPPED_FORWARD, "the second a pass, not a move"},
        {kToPass, 2, {3}, PLAY_PASS, 0, "the pass"},
        {kToEdit, 0, {2}, -1, PLAYEDITOR_HINT_STEPPED_BACK, "no deleting in the walkthrough"},
        {kToEdit, 0, {0, 3}, -1, PLAYEDITOR_HINT_STEPPED_BACK, "the stage edits the path, it adds no pass"},
        {kToEdit, 0, {1}, PLAY_MOVE, 0, "editing the move"},
        {PLAYEDITOR_HINT_DONE, 0, {0, 3}, PLAY_PASS, 0, "once over, any step"},
    };
    for (const auto& c : cases) {
        Place(c.cursorAt, c.bits);
        // On the pass (2) the END follows and accept opens the add menu at once; on the head the
        // step menu comes first.
        std::vector<int32_t> answers = c.answers;
        if (c.hint != 0) answers.push_back(0);  // the hint's OK
        PopupScript_Start(answers);
        mode_->Update(PLAYEDITOR_INPUT_ACCEPT, 1.0f / 60.0f);
        const EditorStep* made = StepTree_GetNewStep();
        EXPECT_EQ(made != nullptr ? made->opcode : -1, c.made) << c.rule;
        EXPECT_EQ(StepTree_CountSteps(), 2) << c.rule;
        if (c.hint != 0) {
            ASSERT_FALSE(PopupScript().messages.empty()) << c.rule;
            EXPECT_EQ(PopupScript().messages.back(), HintText(c.hint)) << c.rule;
        } else {
            for (uint32_t m : PopupScript().messages)
                EXPECT_NE(m & 0xffffff00u, PLAYEDITOR_HINT_TEXT0 & 0xffffff00u) << c.rule << ": no hint when allowed";
        }
    }
}

// The play's record holds 512 words for all its chains: a finished step that would take the tree
// past them is taken out again with the step limit's message.
TEST_F(Walkthrough, AStepThatWouldOverflowThePlaysWordsIsRefusedWithTheLimitMessage)
{
    Place(0, PLAYEDITOR_HINT_DONE);
    uint32_t words[EDITORSTEP_WORD_BUFFER];
    EditorStep* probe = EditorStep_Make(PLAY_SHOOT);
    probe->Begin(0);
    const int32_t size = probe->Pack(words);
    delete probe;
    while (StepTree_CountWords() + size <= PLAY_MAX_WORDS) {
        EditorStep* shoot = EditorStep_Make(PLAY_SHOOT);
        shoot->Begin(0);
        StepTree_Insert(StepTree_GetHead(), shoot);
    }
    const int32_t steps = StepTree_CountSteps(), used = StepTree_CountWords();
    ASSERT_LE(used, PLAY_MAX_WORDS);
    EditorStep* made = EditorStep_Make(PLAY_SHOOT);
    made->Begin(0);
    StepTree_SetNewStep(made);
    PopupScript_Start({});
    mode_->Update(0, 1.0f / 60.0f);
    EXPECT_EQ(StepTree_GetNewStep(), nullptr);
    EXPECT_EQ(StepTree_CountSteps(), steps) << "the step was taken out again";
    EXPECT_EQ(StepTree_CountWords(), used);
    ASSERT_FALSE(PopupScript().messages.empty());
    EXPECT_EQ(PopupScript().messages.back(), PLAYEDITOR_STEP_LIMIT_TEXT);
    PLAY_DATA play{};
    EXPECT_EQ(StepTree_Write(&play), 1) << "the play still saves";

    // With room the same step goes in.
    StepTree_RemoveAfter(StepTree_GetHead());
    made = EditorStep_Make(PLAY_SHOOT);
    made->Begin(0);
    StepTree_SetNewStep(made);
    mode_->Update(0, 1.0f / 60.0f);
    EXPECT_EQ(StepTree_CountSteps(), steps);
}

// The set keys step through the sets the list offers (the inbound sets are not among them) and
// the play keys through the selected set's plays, the list's cursor following.
TEST_F(EditorModes, TheSetAndPlayKeysStepTheSelectionThroughWhatTheListsOffer)
{
    AddSets(1);
    const PLAY_REF custom = PlayRef_Make(PLAY_SOURCE_CUSTOM, 0), first = PlayRef_Make(PLAY_SOURCE_BUILTIN, 0);
    const PLAY_REF last = PlayRef_Make(PLAY_SOURCE_BUILTIN, PLAY_FIRST_INBOUND_SET - 1);
    ASSERT_NE(AddPlay(first, u"Flex"), nullptr);
    ASSERT_NE(AddPlay(custom, u"Elsewhere"), nullptr);
    ASSERT_NE(AddPlay(first, u"Curl"), nullptr);
    PlayEditor::SetupMode* setup = PlayEditor_GetSetupMode();
    PlayEditor_PushMode(setup);
    const struct {
        uint32_t input;
        PLAY_REF set;
        const char* rule;
    } steps[] = {
        {PLAYEDITOR_INPUT_NEXT_SET, first, "from the none row to the first built-in set"},
        {PLAYEDITOR_INPUT_PREV_SET, custom, "back round to the custom set"},
        {PLAYEDITOR_INPUT_PREV_SET, last, "and on to the last set offered, past the inbound sets"},
        {PLAYEDITOR_INPUT_NEXT_SET, custom, "forward past them again"},
        {PLAYEDITOR_INPUT_NEXT_SET, first, "to the first built-in set"},
    };
    for (const auto& s : steps) {
        setup->Update(s.input, 0.0f);
        EXPECT_EQ(PlayEditor_GetSelectedSet(), s.set) << s.rule;
        EXPECT_EQ(setup->SetRow(setup->rows[PLAYEDITOR_LIST_SETS]), s.set) << s.rule;
        EXPECT_EQ(PlayEditor_GetSelectedPlay(), 0) << s.rule;
    }

    // The play keys visit exactly the plays the list shows for the set, round and back.
    setup->Update(PLAYEDITOR_INPUT_ACCEPT, 0.0f);
    ASSERT_EQ(setup->focused, PLAYEDITOR_LIST_PLAYS);
    std::vector<PLAY_REF> listed, visited;
    for (int32_t row = 1; setup->PlayRow(row) != 0; ++row) listed.push_back(setup->PlayRow(row));
    ASSERT_GE(listed.size(), 2u) << "the set's custom plays and its built-in ones";
    for (size_t i = 0; i < listed.size(); ++i) {
        setup->Update(PLAYEDITOR_INPUT_FORWARD, 0.0f);
        visited.push_back(PlayEditor_GetSelectedPlay());
        EXPECT_EQ(setup->PlayRow(setup->rows[PLAYEDITOR_LIST_PLAYS]), visited.back()) << "the cursor follows";
    }
    std::vector<PLAY_REF> sortedListed = listed, sortedVisited = visited;
    std::sort(sortedListed.begin(), sortedListed.end());
    std::sort(sortedVisited.begin(), sortedVisited.end());
    EXPECT_EQ(sortedVisited, sortedListed) << "the play on the other set is not among them";
    setup->Update(PLAYEDITOR_INPUT_FORWARD, 0.0f);
    EXPECT_EQ(PlayEditor_GetSelectedPlay(), visited.front()) << "round to the first";
    setup->Update(PLAYEDITOR_INPUT_REWIND, 0.0f);
    EXPECT_EQ(PlayEditor_GetSelectedPlay(), visited.back()) << "and back to the last";
    EXPECT_EQ(PlayEditor_GetSelectedSet(), first) << "the set stays";
}

// While the walkthrough runs the sets already there stay shut: it builds a new one first, as its
// welcome says again.
TEST_F(EditorModes, WhileTheWalkthroughRunsASetRowAnswersWithItsHint)
{
    AddSets(1);
    PlayEditor::SetupMode* setup = PlayEditor_GetSetupMode();
    PlayEditor_PushMode(setup);
    for (int32_t word : {static_cast<int32_t>(PLAYEDITOR_HINT_ASKED), static_cast<int32_t>(PLAYEDITOR_HINT_DONE)}) {
        PlayEditor_SetHintWord(word);
        setup->ResetLists();
        setup->MoveTo(PLAYEDITOR_LIST_SETS, 1);
        PopupScript_Start({});
        setup->Update(PLAYEDITOR_INPUT_ACCEPT, 0.0f);
        const bool open = word == PLAYEDITOR_HINT_DONE;
        EXPECT_EQ(setup->focused, open ? PLAYEDITOR_LIST_PLAYS : PLAYEDITOR_LIST_SETS) << word;
        EXPECT_EQ(SawMessage(HintText(PLAYEDITOR_HINT_ASKED)), !open) << word;
    }
}

}  // namespace

namespace {

// The run mode offers only defence sets with spots of their own: the empty entries 10 and 11 of
// the table would leave the defenders on a set without hooks.
TEST(RunPlayDefences, OnlySetsWithTheirOwnSpotsAreOffered)
{
    int32_t count = 0;
    const int32_t* sets = RunPlay_GetDefenceChoices(&count);
    ASSERT_GT(count, 1);
    EXPECT_EQ(sets[0], DEFSET_PRACTICE) << "no defence first";
    for (int32_t i = 0; i < count; ++i) {
        const DEFENSE_SET* set = DefenseSet_Get(sets[i]);
        ASSERT_NE(set, nullptr) << sets[i];
        EXPECT_NE(set->spot, nullptr) << "set " << sets[i] << " places its defenders";
        EXPECT_NE(sets[i], 10);
        EXPECT_NE(sets[i], 11);
    }
    for (int32_t empty : {10, 11}) {
        const DEFENSE_SET* set = DefenseSet_Get(empty);
        EXPECT_TRUE(set == nullptr || set->spot == nullptr) << "entry " << empty << " is empty";
    }
}

}  // namespace
