// The palette's actions on the playback screen's list, the camera list's live preview and its
// cancel, the events list, the flash colours, the sticker placement and the export's end.
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/quicknav.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"

namespace {

// Drives the playback screen as a player would: palette actions are called directly, then list
// rows are confirmed by menu events and buttons are tapped on a pad. Popups that an action raises
// are answered from a script, one number per popup in the order they appear, so the script has to
// be started before the call that raises them. The tests then read the shared editor state and the
// reel's event record. Pad 2 is both the pad tapped and the one the state names as owner.
constexpr int32_t kPad = 2;
constexpr uint32_t kPrimary = 0x4, kSecondary = 0xA, kPrevious = 0x40, kNext = 0x80;

// Opens the playback menu over a root menu and leaves the editor paused in time at 2.0 s of a
// single 6 s clip. The clip has no track, which is enough here because the tests look at events
// and state. As it starts at 0, reel time and clip time are the same number.
class PaletteTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(4096, Main_GetGameHeap());
        ASSERT_GE(Start(&root), 0);
        HighlightCreate_Reset();
        HighlightCreate_ClearViewOnly();
        std::memset(HighlightCreate_GetRecord(), 0, sizeof(REEL_RECORD));
        Menu_Push(Controller(), &HighlightCreate_PlaybackMenu);
        // The frame runs before the state is filled in, so the values below stand over whatever
        // opening the menu has left.
        Frame();
        HIGHLIGHTCREATE_STATE& s = S();
        s.editorState = HC_STATE_RUNNING;
        s.editMode = HC_MODE_TIMELINE;
        s.owner = Controller();
        s.ownerPad = kPad;
        s.clipCount = 1;
        HighlightCreate_GetRecord()->clips[0] = REEL_CLIP{nullptr, 0, 6.0f, 0.0f};
        s.reelLength = 6.0f;
        s.reelTime = 2.0f;
        s.clipTime = 2.0f;
        s.screenWidth = 640;
        s.screenHeight = 480;
    }
    void TearDown() override
    {
        // Stopping the script here covers the tests that leave one running, so no answers carry
        // over to the next test.
        PopupScript_Stop();
        HighlightCreate_Reset();
        HighlightCreate_ClearViewOnly();
        MenuFixture::TearDown();
        // The text pool goes last, after the menu fixture has been taken down.
        TextPool_Shutdown();
    }
    HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
    REEL_RECORD& R() { return *HighlightCreate_GetRecord(); }
    MENU_LIST* List() { return Menu_GetList(Controller(), 0); }
    // A missing list counts as not shown, so this can be asked after the list has closed. Both
    // flags are needed: a list that is visible without the focus gives false.
    bool ListShown()
    {
        MENU_LIST* l = List();
        return l != nullptr && (l->flags & MENU_LIST_SHOWN) && (l->flags & MENU_LIST_FOCUSED);
    }
    // One more frame follows the tap, so the checks after a press see the state a frame later.
    void Press(uint32_t buttons)
    {
        Tap(kPad, buttons);
        Frame();
    }
    // Relies on the offered test returning exactly 0 or 1, which makes the sum a count of rows.
    int32_t OfferedCameras()
    {
        int32_t n = 0;
        for (int32_t t = 0; t < REEL_CAMERA_TYPES; ++t) n += Reel_IsCameraOffered(t);
        return n;
    }
    MENU_DEFINITION root = Definition(u"Root", 0, true);
};

// For sticker, sound and wipe the event is added as soon as the list opens and is completed by the
// row chosen, so backing out has to delete it. The camera list adds nothing until a row is
// confirmed, which is why its row expects no event kind.
TEST_F(PaletteTest, TheListActionsOpenTheirListWithTheRowsOfTheirKind)
{
    struct CASE {
        const char* action;
        int32_t cell;
        std::vector<int32_t> answers;  // the popups before the list
        int32_t eventKind;             // of the pending event, 0 none
        int32_t rows;                  // -1: one per offered camera type
    };
    const CASE cases[] = {
        {"sticker", HC_CELL_STICKER, {}, REEL_EVENT_STICKER, REEL_STICKERS},
        {"sound effect", HC_CELL_SOUND, {0}, REEL_EVENT_SOUND, REEL_SOUNDS},
        {"wipe", HC_CELL_WIPE, {}, REEL_EVENT_WIPE, REEL_WIPES},
        {"camera", HC_CELL_CAMERA, {}, 0, -1},
    };
    for (const CASE& c : cases) {
        std::memset(&R(), 0, sizeof R().events);
        R().eventCount = 0;
        S().editMode = HC_MODE_TIMELINE;
        // Set to -1 so that a row of 0 or more further down can only come from this action.
        S().eventRow = -1;
        PopupScript_Start(c.answers);
        ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), c.cell), 1) << c.action;
        PopupScript_Stop();
        EXPECT_EQ(S().editMode, HC_MODE_LIST) << c.action;
        EXPECT_TRUE(ListShown()) << c.action << ": the list is shown and takes the cursor";
        const int32_t rows = c.rows < 0 ? OfferedCameras() : c.rows;
        EXPECT_EQ(static_cast<int32_t>(HighlightCreate_ListRowCount()), rows) << c.action;
        EXPECT_EQ(List()->rows, rows) << c.action << ": the widget holds the rows";
        TEXT_HANDLE first = HighlightCreate_ListRowText(0);
        EXPECT_NE(first.word, 0u) << c.action << ": every row is named";
        if (c.eventKind != 0) {
            ASSERT_GE(S().eventRow, 0) << c.action;
            EXPECT_EQ(R().events[S().eventRow].kind, c.eventKind) << c.action;
        }
        Press(kSecondary);
        EXPECT_EQ(S().editMode, HC_MODE_TIMELINE) << c.action << ": back leaves the list";
        EXPECT_FALSE(ListShown()) << c.action;
        EXPECT_EQ(R().eventCount, 0) << c.action << ": the pending event goes with it";
    }
}

// The wipe and sticker rows are used directly as their numbers, so cursor 1 gives wipe 1 and
// cursor 4 gives sticker 4. A wipe is finished on confirm and returns to the timeline, while a
// sticker still needs more input and moves to the slider.
TEST_F(PaletteTest, ChoosingARowFillsThePendingEventAndPutsItInForce)
{
    ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_WIPE), 1);
    MenuList_SetCursor(List(), 1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    ASSERT_EQ(R().eventCount, 1);
    EXPECT_EQ(R().events[0].b.i, 1) << "the wipe of the row chosen";
    EXPECT_EQ(S().wipePlaying, 1) << "and it plays at once";
    EXPECT_EQ(S().editMode, HC_MODE_TIMELINE);

    ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_STICKER), 1);
    MenuList_SetCursor(List(), 4);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(S().editMode, HC_MODE_SLIDER) << "a sticker goes on to its length";
    EXPECT_EQ(S().sticker, 4);
    EXPECT_FALSE(ListShown());
}

TEST_F(PaletteTest, CancellingTheCameraListRestoresTheCameraItShowedLive)
{
    S().cameraType = REEL_DEFAULT_CAMERA;
    ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_CAMERA), 1);
    Frame();
    MenuList_SetCursor(List(), 0);
    // The preview follows the cursor during the frame, so the camera type is only checked after
    // one has run.
    Frame();
    EXPECT_EQ(S().cameraType, 0) << "the highlighted row's camera is in force while the list is up";
    Press(kSecondary);
    EXPECT_EQ(S().cameraType, REEL_DEFAULT_CAMERA) << "cancelled: the camera before the list";
    EXPECT_EQ(R().eventCount, 0);
}

// Answer 0 stores the event with flag 2 clear and side -1, and answer 1 stores it with the flag
// set and side 1. Backing out adds nothing.
TEST_F(PaletteTest, AGameplayCameraAsksForItsSideAndGoesInWithTheAnswer)
{
    int32_t type = -1;
    // Camera type t takes its limits from entry t - 2, so type 2 reads entry 0. The search stops
    // at the first offered type whose first option is enabled.
    for (int32_t t = 2; t <= 20 && type < 0; ++t) {
        const GAMEPLAY_CAMERA_LIMITS* info = CameraType_GetInfo(t - 2);
        if (Reel_IsCameraOffered(t) && info != nullptr && info->optionEnabled[0] != 0) type = t;
    }
    ASSERT_GE(type, 0) << "a gameplay camera with a side option is offered";
    int32_t row = 0;
    // The list leaves out types that are not offered, so a type's row is the number of offered
    // types before it. With types 0 and 1 offered, type 2 would be in row 2, and one gap before a
    // type moves it up by one.
    for (int32_t t = 0; t < type; ++t) row += Reel_IsCameraOffered(t);
    struct CASE {
        int32_t answer;  // 99: no such choice, the popup is backed out of
        bool inserted;
        bool sidePlus;
    };
    for (const CASE c : {CASE{0, true, false}, CASE{1, true, true}, CASE{99, false, false}}) {
        // Each answer starts with an empty event list in the timeline, so the exact count below
        // belongs to this case alone.
        R().eventCount = 0;
        S().editMode = HC_MODE_TIMELINE;
        ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_CAMERA), 1);
        MenuList_SetCursor(List(), row);
        PopupScript_Start({c.answer});
        Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
        PopupScript_Stop();
        ASSERT_EQ(R().eventCount, c.inserted ? 1 : 0) << c.answer;
        if (!c.inserted) {
            EXPECT_EQ(S().editMode, HC_MODE_LIST) << "cancelled: the camera list stays open";
            EXPECT_TRUE(ListShown());
            continue;
        }
        const REEL_EVENT& e = R().events[0];
        EXPECT_EQ(e.kind, REEL_EVENT_CAMERA);
        EXPECT_EQ(e.b.i, type);
        EXPECT_EQ(e.a.i, -1) << "no previous camera until a relink";
        EXPECT_EQ((e.flags & 2u) != 0, c.sidePlus) << c.answer;
        EXPECT_EQ(S().cameraSide, c.sidePlus ? 1 : -1) << "applied at once";
        EXPECT_EQ(S().editMode, HC_MODE_TIMELINE);
        EXPECT_FALSE(ListShown());
    }
}

// Only events at the current position, 2.0, are listed, after a leave row at index 0. The two
// there are of different kinds because a second event of the same kind at one time can be refused.
TEST_F(PaletteTest, DeletingTheLastEventAtThePositionLeavesOnlyTheLeaveRow)
{
    Reel_AddEvent(2.0f, REEL_EVENT_FLASH, ReelWord_Int(0), ReelWord_Float(1.0f), 0);
    Reel_AddEvent(2.0f, REEL_EVENT_SOUND, ReelWord_Int(0), ReelWord_Int(3), 0);
    Reel_AddEvent(4.0f, REEL_EVENT_SPEED, ReelWord_Float(1.0f), ReelWord_Float(2.0f), 0);
    ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_EVENTS), 1);
    ASSERT_EQ(HighlightCreate_ListRowCount(), 3u) << "leave, then the two events at 2.0";
    for (int32_t left = 2; left > 0; --left) {
        // Row 1 is chosen both times: once the first event is deleted, the refreshed list has the
        // remaining one in that row. The row count goes from 3 to 2 to 1, where just the leave row
        // is left.
        MenuList_SetCursor(List(), 1);
        Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
        EXPECT_EQ(static_cast<int32_t>(HighlightCreate_ListRowCount()), left) << "one event fewer, the list refreshed";
    }
    EXPECT_EQ(R().eventCount, 1) << "the event elsewhere stays";
    EXPECT_EQ(R().events[0].kind, REEL_EVENT_SPEED);
    EXPECT_EQ(List()->rows, 1);
    MenuList_SetCursor(List(), 0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(S().editMode, HC_MODE_TIMELINE) << "the leave row";
}

// The position is 2.0 and the only event is at 4.0, so the action returns 0 and stays in the
// timeline after a single popup. Texts are compared by id, so the wording does not matter.
TEST_F(PaletteTest, NoEventAtThePositionOutsideASegmentOpensNothing)
{
    Reel_AddEvent(4.0f, REEL_EVENT_SPEED, ReelWord_Float(1.0f), ReelWord_Float(2.0f), 0);
    PopupScript_Start({0});
    EXPECT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_EVENTS), 0);
    EXPECT_EQ(S().editMode, HC_MODE_TIMELINE);
    ASSERT_FALSE(PopupScript().messages.empty());
    TEXT_HANDLE expected;
    TextHandle_SetStaticId(&expected, HC_TEXT_NO_EVENT_HERE);
    EXPECT_EQ(PopupScript().messages.back(), PopupScript_TextId(expected)) << "the message says why";
}

// Choices 0 and 5 lie on either side of the four colours and give black, the same as choice 1.
TEST_F(PaletteTest, TheFlashColourOfEachChoice)
{
    const uint32_t expected[] = {0xFF000000u, 0xFF000000u, 0xFFC0C0C0u, 0xFF802020u, 0xFF000080u, 0xFF000000u};
    for (int32_t choice = 0; choice < 6; ++choice)
        EXPECT_EQ(HighlightCreate_FlashColour(choice), expected[choice]) << choice;
    // Popup answers count from 0 and colour choices from 1, so answer 2 becomes choice 3, which is
    // 0xFF802020 in the table above. The event goes in at once, and the slider then opens at 1.55.
    PopupScript_Start({2});
    ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_FLASH), 1);
    ASSERT_EQ(R().eventCount, 1);
    EXPECT_EQ(static_cast<uint32_t>(R().events[0].a.i), 0xFF802020u) << "the third colour offered";
    EXPECT_EQ(S().editMode, HC_MODE_SLIDER);
    EXPECT_FLOAT_EQ(S().sliderValue, 1.55f);
    EXPECT_EQ(S().helpText, 24);
}

// Placing a sticker takes four confirmations in order: the row, the length, the scale and the
// position. Length and scale both use the slider mode, so the mode alone does not tell which of
// them is being set.
TEST_F(PaletteTest, TheStickerIsPlacedWithinThePictureAndStoredWithItsScale)
{
    ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_STICKER), 1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);  // the first sticker
    ASSERT_EQ(S().editMode, HC_MODE_SLIDER);
    Press(kPrimary);  // the length
    EXPECT_FLOAT_EQ(S().stickerY, 240.0f) << "half the screen height";
    PopupScript_Start({0});  // the placement message
    Press(kPrimary);  // the scale
    ASSERT_EQ(S().editMode, HC_MODE_STICKER);
    // Starting at 319.5 shows the limit. Each press moves by 1, so the first would reach 320.5 and
    // is held at 320, and the other two change nothing. One step back from the held value then
    // gives 319, not 318.5.
    S().stickerX = 319.5f;
    for (int32_t i = 0; i < 3; ++i) Press(kNext);
    EXPECT_FLOAT_EQ(S().stickerX, 320.0f) << "held at half the screen width";
    Press(kPrevious);
    EXPECT_FLOAT_EQ(S().stickerX, 319.0f);
    Press(kPrimary);
    EXPECT_EQ(S().editMode, HC_MODE_TIMELINE);
    ASSERT_EQ(R().eventCount, 1);
    // The event's first vector holds x, y and scale in that order.
    EXPECT_FLOAT_EQ(R().events[0].vectorA[0], 319.0f);
    EXPECT_FLOAT_EQ(R().events[0].vectorA[1], 240.0f);
    EXPECT_FLOAT_EQ(R().events[0].vectorA[2], 0.75f) << "the scale slider's value";
    EXPECT_GT(S().stickerLength, 0.0f) << "the sticker shows";
}

// No export was started, so the next frame finds the mode set with nothing running behind it. It
// has to leave export mode, stop playback and clear the paused flag, or the flag would still be
// set at the next export.
TEST_F(PaletteTest, AnExportThatIsNotRunningReturnsToTheTimelinePaused)
{
    S().editMode = HC_MODE_EXPORT;
    S().playing = 1;
    S().flags |= HC_FLAG_EXPORT_PAUSED;
    Frame();
    EXPECT_EQ(S().editMode, HC_MODE_TIMELINE);
    EXPECT_EQ(S().playing, 0);
    EXPECT_EQ(S().icon, 3);
    EXPECT_EQ(S().helpText, 15);
    EXPECT_EQ(S().flags & HC_FLAG_EXPORT_PAUSED, 0u);
}

}  // namespace

namespace {

// Adds segment marking on top of the open playback screen. While marking is on, the primary button
// sets mark A, then mark B, then inserts the segment at the current position, and the secondary
// button steps back through the marks.
class MarkingTest : public PaletteTest {
protected:
    // Moves both clocks together, which is right only because the single clip starts at 0. Setting
    // one alone would make the reel position and the marked source time disagree.
    void At(float t)
    {
        S().reelTime = t;
        S().clipTime = t;
    }
    int32_t CountKind(int32_t kind)
    {
        int32_t n = 0;
        for (int32_t i = 0; i < R().eventCount; ++i) n += R().events[i].kind == kind ? 1 : 0;
        return n;
    }
};

// Runs the refusal as well as the normal path. Mark B at 1.05 is only 0.05 s after mark A and is
// refused with a popup, which uses up the second answer, and the same press at 2.0 is accepted.
// The press at 3.0 inserts the marked second, so the reel goes from 6 to 7.
TEST_F(MarkingTest, APlainSegmentGoesInFromItsMarksAndTheQuestionEndsMarking)
{
    PopupScript_Start({0, 0, 0, 3});  // the marking message, the refusal, forward, no more
    ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_SEGMENT), 1);
    EXPECT_EQ(S().helpText, 17);
    At(1.0f);
    Press(kPrimary);
    EXPECT_FLOAT_EQ(S().markAReel, 1.0f);
    EXPECT_EQ(S().helpText, 18) << "the help line follows the marks";
    At(1.05f);
    Press(kPrimary);
    EXPECT_EQ(S().markBReel, HC_MARK_UNSET) << "mark B too close to mark A is refused";
    At(2.0f);
    Press(kPrimary);
    EXPECT_FLOAT_EQ(S().markBReel, 2.0f);
    At(3.0f);
    Press(kPrimary);
    EXPECT_EQ(CountKind(REEL_EVENT_SEGMENT_START), 1);
    EXPECT_EQ(CountKind(REEL_EVENT_SEGMENT_END), 1);
    EXPECT_FLOAT_EQ(S().reelLength, 7.0f) << "the reel grows by the marked second";
    EXPECT_EQ(S().flags & (HC_FLAG_MARKING | HC_FLAG_MARKS_AGAIN), 0u) << "no: marking is over";
    EXPECT_EQ(S().playing, 0) << "the presses marked, they did not play";
}

// Each pass adds one forward and one reversed segment, and answering yes twice gives three passes,
// so 3 * 2 = 6 starts. No direction is asked for here, so the script goes straight from the
// marking message to the repeat question.
TEST_F(MarkingTest, ARepeatedSegmentAsksAgainUntilNo)
{
    PopupScript_Start({0, 2, 2, 3});  // the marking message, yes, yes, no
    ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_REPEATED), 1);
    At(1.0f);
    Press(kPrimary);
    At(2.0f);
    Press(kPrimary);
    Press(kPrimary);
    EXPECT_EQ(CountKind(REEL_EVENT_SEGMENT_START), 6) << "three passes, each forwards and backwards";
    int32_t reversed = 0;
    // Bit 0 of a segment start's flags marks it as reversed.
    for (int32_t i = 0; i < R().eventCount; ++i)
        reversed += R().events[i].kind == REEL_EVENT_SEGMENT_START && (R().events[i].flags & 1u) ? 1 : 0;
    EXPECT_EQ(reversed, 3);
    EXPECT_EQ(S().flags & HC_FLAG_MARKING, 0u);
}

// The marks come off in reverse order, one for each press: B, then A, and the third press ends
// marking. An unset mark holds HC_MARK_UNSET, so the checks compare with that value and not with
// 0.
TEST_F(MarkingTest, SecondaryTakesBackTheLastMarkThenEndsMarking)
{
    PopupScript_Start({0});
    ASSERT_EQ(HighlightCreate_PaletteAction(Controller(), HC_CELL_SEGMENT), 1);
    At(1.0f);
    Press(kPrimary);
    At(2.0f);
    Press(kPrimary);
    Press(kSecondary);
    EXPECT_EQ(S().markBReel, HC_MARK_UNSET);
    EXPECT_FLOAT_EQ(S().markAReel, 1.0f);
    Press(kSecondary);
    EXPECT_EQ(S().markAReel, HC_MARK_UNSET);
    Press(kSecondary);
    EXPECT_EQ(S().flags & HC_FLAG_MARKING, 0u);
    EXPECT_EQ(S().helpText, 15);
    EXPECT_EQ(Menu_GetTop(Controller()), &HighlightCreate_PlaybackMenu) << "back while marking opens no bar";
}

}  // namespace

namespace {

// The step is called directly to choose its length: 5.9 + 0.5 passes the end at 6.0 and raises the
// question. Playing again restarts at minus the intro length, here -1.0. Declining opens the bar
// and leaves the time at 5.9, neither advanced nor held to the end.
TEST_F(PaletteTest, AWatchedReelsEndOffersItAgainFromTheIntroOrTheBar)
{
    struct CASE {
        int32_t answer;
        bool again;
    };
    // The front end's bar, as the program names it for bar screens' navigation.
    static MENU_DEFINITION bar{};
    bar.name = u"FrontEndBar";
    // The navigation keeps this pointer and hands it back as a column's menu, which is why the bar
    // is static and the registration is cleared at the end. The checks in the loop do not stop the
    // test on failure, so that clearing is reached.
    QuickNav_SetBarNavigation(nullptr, &bar);
    for (const CASE c : {CASE{0, true}, CASE{1, false}}) {
        HighlightCreate_SetViewOnly();
        S().introLength = 1.0f;
        // Position and playback are set again for each answer, because the replay case leaves the
        // reel running from its intro.
        S().reelTime = S().clipTime = 5.9f;
        S().playing = 1;
        PopupScript_Start({c.answer});
        ReelPlay_Step(0.5f);
        PopupScript_Stop();
        if (c.again) {
            EXPECT_FLOAT_EQ(S().reelTime, -1.0f) << "the reel plays again from its intro";
            EXPECT_EQ(S().playing, 1);
        } else {
            EXPECT_EQ(QuickNav_IsOpen(Controller()), 1) << "the editor's bar opens";
            EXPECT_EQ(QuickNav_GetColumnMenu(Controller(), 0), &bar) << "the front end's bar, with no bar to go back to";
            EXPECT_FLOAT_EQ(S().reelTime, 5.9f) << "the step ends there";
            QuickNav_Close(Controller());
        }
    }
    QuickNav_SetBarNavigation(nullptr, nullptr);
}

}  // namespace
