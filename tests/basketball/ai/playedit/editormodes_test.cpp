// The play editor's screens and core menus through the real popups: the limits of the set-up
// screen, the step time the triggers change, the exit menu, the legend's glyphs and the
// identifiers custom sets and plays print as.
#include "basketball/code/ai/playedit/editormodes.h"

#include <gtest/gtest.h>

#include <string>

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
