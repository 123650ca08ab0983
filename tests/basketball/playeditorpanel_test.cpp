// The play editor's panel: the step window that the editor moves, the step numbers it shows in
// the play-editing mode, the panel hidden in camera mode and help lines only for held bits.
#include <gtest/gtest.h>

#include "basketball/code/playeditorpanel.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"

namespace {

// Update does nothing, so what the panel shows under this mode rests on the kind and the legend
// alone. The legend pointer is kept as given, not copied, so the table must outlive the mode.
class TestMode : public PlayEditor::EditorMode {
public:
    explicit TestMode(int32_t kind, const PLAYEDITOR_LEGEND_ENTRY* legend = nullptr) : EditorMode(kind), legend_(legend) {}
    void Update(uint32_t, float) override {}
    const PLAYEDITOR_LEGEND_ENTRY* Legend() override { return legend_; }

private:
    const PLAYEDITOR_LEGEND_ENTRY* legend_;
};

// Keeps a mode on the editor's stack for the rest of the scope: popped before the mode itself goes.
class Pushed {
public:
    explicit Pushed(PlayEditor::EditorMode* mode) { PlayEditor_PushMode(mode); }
    ~Pushed() { PlayEditor_PopMode(); }
    Pushed(const Pushed&) = delete;
    Pushed& operator=(const Pushed&) = delete;
};

class PlayEditorPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pool comes up before a test can let a callback write text. The step window keeps its
        // top and cursor between calls, so it is put back to 0 here, or one test's scrolling would
        // shift the rows of the next.
        TextPool_Init(4096, Main_GetGameHeap());
        StepWindow_Reset();
        PlayEditorInfo_SetInput(nullptr);
    }
    void TearDown() override
    {
        // The tests hand over the address of a local input, which is already gone when TearDown
        // runs, so the pointer is dropped here.
        PlayEditorInfo_SetInput(nullptr);
        TextPool_Shutdown();
    }
    // Whether the callback wrote the field (a field starts empty).
    static bool Writes(void (*callback)(void*), uint32_t user)
    {
        TEXT_HANDLE text;
        // The context is filled by position: the user word goes second and the address of the
        // local handle fourth, so whatever the callback writes lands in text.
        LAYOUT_TEXT_CONTEXT call{0, {user}, nullptr, &text, nullptr, nullptr, nullptr, nullptr};
        callback(&call);
        // The word is read before the release, because the handle is given up there.
        const bool written = text.word != 0;
        TextHandle_Release(&text);
        return written;
    }
    // Packs the row above bit 0 and the lit flag into bit 0: row 2 lit is 5, row 2 unlit is 4, row
    // 3 unlit is 6.
    static bool Number(int32_t row, int32_t lit) { return Writes(PlayEditorInfo_StepNumber, static_cast<uint32_t>(row << 1 | lit)); }
};

TEST_F(PlayEditorPanelTest, SteppingDownFromTheLastRowMovesTheTopAndUpFromTheFirstStopsAtZero)
{
    EXPECT_EQ(StepWindow_Up(), 0);
    EXPECT_EQ(StepWindow_Get()->top, 0) << "top 0 and cursor 0: nothing changes";
    // The result is top + cursor. Six steps take the cursor through 1 to 6 with top 0; the seventh
    // returns 7 as top 1 + cursor 6, so the window has seven rows.
    for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(StepWindow_Down(), i);
    EXPECT_EQ(StepWindow_Get()->cursor, 6);
    EXPECT_EQ(StepWindow_Down(), 7);
    EXPECT_EQ(StepWindow_Get()->cursor, 6) << "the cursor stays on the last row";
    EXPECT_EQ(StepWindow_Get()->top, 1) << "and the window scrolls";
    // These six steps bring the cursor from 6 to 0 while top stays 1. It takes one more step up,
    // with the cursor already on the first row, to bring top back to 0.
    for (int32_t i = 0; i < 6; ++i) StepWindow_Up();
    EXPECT_EQ(StepWindow_Get()->cursor, 0);
    StepWindow_Up();
    EXPECT_EQ(StepWindow_Get()->top, 0);
}

TEST_F(PlayEditorPanelTest, StepNumbersShowOnlyWhileEditingAPlayAndOnlyForStepsThatExist)
{
    TestMode editing(PLAYEDITOR_MODE_EDIT_PLAY);
    PLAYEDITOR_PANEL_INPUT input{};
    input.stepIndex = 2;
    input.stepCount = 3;
    PlayEditorInfo_SetInput(&input);
    EXPECT_FALSE(Number(2, 1)) << "no mode: nothing is written";
    Pushed editingPushed(&editing);
    EXPECT_TRUE(Number(2, 1)) << "the current step lit";
    EXPECT_FALSE(Number(2, 0));
    EXPECT_TRUE(Number(0, 0));
    // The bound includes the count itself: with 3 steps and top 0, row 3 is still written and row
    // 4 is the first one refused.
    EXPECT_TRUE(Number(3, 0)) << "row step count - top";
    EXPECT_FALSE(Number(4, 0)) << "rows past the steps are left as they were";
    TestMode setup(PLAYEDITOR_MODE_SETUP);
    // Set-up now lies above the editing mode, and the top of the stack decides. Scope exit pops it
    // first, then the editing mode.
    Pushed setupPushed(&setup);
    EXPECT_FALSE(Number(0, 0)) << "set-up mode shows no step numbers";
    EXPECT_FALSE(Writes(PlayEditorInfo_TimeText, 0));
    EXPECT_FALSE(Writes(PlayEditorInfo_PlayText, 0));
}

TEST_F(PlayEditorPanelTest, AHelpLineForABitNoListHoldsKeepsItsTextAndAPromptPastTheTableShowsNothing)
{
    // Legend() hands out a bare pointer without a length, so the list is closed by an entry whose
    // bits are 0.
    static const PLAYEDITOR_LEGEND_ENTRY kLegend[] = {{0x4, TEXT_HANDLE(0x1235u)}, {0, TEXT_HANDLE()}};
    TestMode editing(PLAYEDITOR_MODE_EDIT_PLAY, kLegend);
    Pushed editingPushed(&editing);
    EXPECT_TRUE(Writes(PlayEditorInfo_ButtonText, 0x4));
    EXPECT_FALSE(Writes(PlayEditorInfo_ButtonText, 0x8)) << "no list has the bit";
    PLAYEDITOR_PANEL_INPUT input{};
    // 0 and 30 are the two ends of the accepted range; the second loop takes the first value past
    // it, a negative one and one far outside.
    for (int32_t prompt : {0, 30}) {
        input.prompt = prompt;
        PlayEditorInfo_SetInput(&input);
        EXPECT_TRUE(Writes(PlayEditorInfo_PromptText, 0)) << prompt;
    }
    for (int32_t prompt : {31, -1, 1000}) {
        input.prompt = prompt;
        PlayEditorInfo_SetInput(&input);
        EXPECT_FALSE(Writes(PlayEditorInfo_PromptText, 0)) << prompt;
    }
}

TEST_F(PlayEditorPanelTest, CameraModeHidesThePanel)
{
    LAYOUT_SCENE_ELEMENT panel{};
    panel.head.name = PLAYEDITOR_PANEL_ELEMENT;
    // The flag is set beforehand so that the final check proves the callback cleared it. The
    // callback is given just the head and reaches the flags of the element around it.
    panel.flags = LAYOUT_FLAG_VISIBLE;
    LAYOUT_ELEMENT_CONTEXT call{};
    call.element = &panel.head;
    PlayEditor::CameraMode camera;
    Pushed cameraPushed(&camera);
    PlayEditorInfo_PanelVisible(&call);
    EXPECT_EQ(panel.flags & LAYOUT_FLAG_VISIBLE, 0u);
}

}  // namespace
