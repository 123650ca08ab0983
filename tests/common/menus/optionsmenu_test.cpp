// The options list of item menus: the cursor over visible entries and separators, the value
// changes with their sounds and slide, text entries through the keyboard, and the scroll bar's
// figures.
#include "common/code/menus/optionsmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menuinput.h"
#include "common/code/audio/menumusic.h"
#include "core/strbuf.h"
#include "gfx/device.h"
#include "gfx/view.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_cues.h"
#include "tools/menus/menuwriters.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"
#include "tests/support/textedit_script.h"

namespace {

// The one value behind the test entries. Their callbacks are plain functions, so it is kept in a
// global, and SetUp puts it back to 5.
struct VALUES {
    float level = 5.0f;
};
VALUES g_values;

float Max10(MENU_ENTRY_STATE*) { return 10.0f; }
float Min0(MENU_ENTRY_STATE*) { return 0.0f; }
float Level(MENU_ENTRY_STATE*) { return g_values.level; }
// Returns 1 when the value moved and 0 when it was already at the end, leaving it as it was. From
// 9 a first call gives 10 and a second changes nothing. Down does the same towards 0.
int32_t Up(MENU_ENTRY_STATE*)
{
    if (g_values.level >= 10.0f) return 0;
    g_values.level += 1.0f;
    return 1;
}
int32_t Down(MENU_ENTRY_STATE*)
{
    if (g_values.level <= 0.0f) return 0;
    g_values.level -= 1.0f;
    return 1;
}
// Adds its bit with an or, so flags that are already set stay.
int32_t DisableIt(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    s->flags |= MENU_ENTRY_DISABLED;
    return 0;
}

// Builds an entry of the given kind with its callbacks filled in. The entries share one value, so
// a change made through any row shows in g_values.level.
MENU_ENTRY Entry(int32_t kind)
{
    MENU_ENTRY e{};
    e.kind = kind;
    e.maximum = Max10;
    e.minimum = Min0;
    e.current = Level;
    e.increase = Up;
    e.decrease = Down;
    return e;
}

// Opens item menus on the real engine and counts the sounds they ask for. Tests drive the list
// through the OptionsMenu calls and read its state back, mostly without drawing.
class OptionsMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        g_values = VALUES{};
        // The counts are static and outlast a test, while the tests compare exact numbers of
        // plays.
        MENU_CUE_BANK::Clear();
    }
    void Open(std::vector<MENU_ENTRY> list)
    {
        // The definition keeps a bare pointer into this vector, so the list moves into the
        // fixture, where it lives as long as the menu. Adding or removing entries after Open could
        // leave that pointer behind.
        entries = std::move(list);
        menu = Definition(u"Options");
        menu.handler = Menu_ItemMenuHandler;
        menu.entries = entries.data();
        menu.entryCount = static_cast<int32_t>(entries.size());
        Start(&menu);
        // Scrolling depends on how many rows the last draw counted. Tests that never draw get a
        // figure here, and it comes after Start so that opening the menu cannot replace it.
        OptionsMenu_GetState()->rowsShown = 12;  // as a drawn frame leaves it
    }
    static uint32_t Plays(const char16_t* cue) { return MENU_CUE_BANK::Plays(cue); }

    MENU_CUE_BANK cues;
    std::vector<MENU_ENTRY> entries;
    MENU_DEFINITION menu{};
};

TEST_F(OptionsMenuTest, DownOntoASeparatorSkipsItAndTheLastRowStaysSilent)
{
    // Rows 0 and 2 take the cursor, 1 and 3 are separators. The separator at the end makes row 2
    // the last stop although it is not the last entry.
    Open({Entry(OPTIONS_KIND_LED), Entry(OPTIONS_KIND_SEPARATOR), Entry(OPTIONS_KIND_ONOFF), Entry(OPTIONS_KIND_SEPARATOR)});
    ASSERT_EQ(OptionsMenu_GetCursor(), 0);
    OptionsMenu_CursorDown(Controller());
    EXPECT_EQ(OptionsMenu_GetCursor(), 2) << "past the separator";
    EXPECT_EQ(Plays(u"Ambient: Menu Move Cursor"), 1u);
    OptionsMenu_CursorDown(Controller());
    EXPECT_EQ(OptionsMenu_GetCursor(), 2) << "the last row that takes the cursor";
    EXPECT_EQ(Plays(u"Ambient: Menu Move Cursor"), 1u) << "no sound";
    OptionsMenu_CursorUp(Controller());
    EXPECT_EQ(OptionsMenu_GetCursor(), 0);
    EXPECT_EQ(Plays(u"Ambient: Menu Move Cursor"), 2u);
    // A refresh moves a cursor on a separator to the next row that takes it.
    OptionsMenu_SetCursor(1);
    // SetCursor accepts the separator row as given, and the refresh is what moves the cursor on to
    // row 2.
    OptionsMenu_Refresh(Controller(), 1);
    EXPECT_EQ(OptionsMenu_GetCursor(), 2);
}

TEST_F(OptionsMenuTest, ThirtyEntriesWithRoomForTwelveFollowTheCursorAndSizeTheThumb)
{
    Open(std::vector<MENU_ENTRY>(30, Entry(OPTIONS_KIND_ONOFF)));
    for (int32_t i = 0; i < 14; ++i) OptionsMenu_CursorDown(Controller());
    EXPECT_EQ(OptionsMenu_GetCursor(), 14);
    // Top is the cursor less the counted rows: 14 - 12 = 2. The row at top plus that count is
    // still visible, because one more row is drawn than is counted.
    EXPECT_EQ(OptionsMenu_GetState()->top, 2) << "top follows the cursor";
    // The thumb is the track's length times shown over visible: 240 * 12 / 30 = 96. For 100
    // entries that would be 28.8, so the minimum of 31 applies. With 13 entries the length is
    // still worked out, but the extra drawn row already shows the last one and the thumb is left
    // out.
    struct CASE {
        int32_t visible, shown;
        float thumb;
        int32_t thumbShown;
    } cases[] = {
        {30, 12, 240.0f * 12.0f / 30.0f, 1},  // height 240
        {100, 12, 31.0f, 1},                  // at least 31
        {13, 12, 240.0f * 12.0f / 13.0f, 0},  // nothing left to scroll to
        {0, 0, 0.0f, 0},                      // no visible entry: nothing, no division
    };
    for (const CASE& c : cases) {
        // The list runs from 300 down to 60, and 240 at 20 a row makes room for 12.
        const OPTIONS_GEOMETRY g = OptionsMenu_Geometry(300.0f, 60.0f, c.visible, c.shown, 0);
        EXPECT_EQ(g.rowsFit, 12);
        EXPECT_FLOAT_EQ(g.thumbLength, c.thumb) << c.visible;
        EXPECT_EQ(g.thumbShown, c.thumbShown) << c.visible;
    }
}

TEST_F(OptionsMenuTest, ADecreaseSlidesFromPointEightTowardOneSeventySevenOverAQuarterSecond)
{
    Open({Entry(OPTIONS_KIND_ONOFF)});
    // The second argument asks for the sound. The value goes from 5 to 4 at once, and the slide
    // only animates the change.
    OptionsMenu_Decrease(Controller(), 1);
    EXPECT_EQ(g_values.level, 4.0f);
    EXPECT_EQ(Plays(u"Ambient: Menu Dec Item"), 1u);
    // The pointer leads to the live state, so the reads in the loop see each step.
    const OPTIONS_STATE* s = OptionsMenu_GetState();
    EXPECT_FLOAT_EQ(OptionsMenu_ToggleTime(s->slideDirection, s->slideAmount), 0.8f);
    float last = 0.8f;
    // A quarter second is 15 frames at 1/60 s. The two frames more make sure that rounding cannot
    // leave the slide running.
    for (int32_t frame = 0; frame < 17; ++frame) {
        OptionsMenu_StepSlide(1.0f / 60.0f);
        const float t = OptionsMenu_ToggleTime(s->slideDirection, s->slideAmount);
        // A spent slide gives a time of 0, which would fail the rising check, so a frame counts
        // only while a direction is set. That leaves the value of the last sliding frame in last.
        if (s->slideDirection != 0) {
            EXPECT_GT(t, last) << frame;
            EXPECT_LE(t, 1.77f);
            last = t;
        }
    }
    // In even steps, frame 14 of 15 stands at 0.8 + 0.97 * 14 / 15, about 1.705, just over this
    // limit.
    EXPECT_GT(last, 1.7f) << "near 1.77 as the quarter second ends";
    EXPECT_EQ(s->slideDirection, 0) << "spent after 0.25 s";
    EXPECT_EQ(OptionsMenu_ToggleTime(s->slideDirection, s->slideAmount), 0.0f);
    // An increase slides the other way, from 2.46 toward 3.48.
    OptionsMenu_Increase(Controller(), 0);
    // Read before any step, so this is the very start of the increase. It is also still sliding
    // when the leave event is sent below.
    EXPECT_FLOAT_EQ(OptionsMenu_ToggleTime(s->slideDirection, s->slideAmount), 2.46f);
    EXPECT_EQ(Plays(u"Ambient: Menu Inc Item"), 0u) << "asked without sound";
    // Leaving the menu mid-slide leaves no slide for the next item menu.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_LEAVE);
    EXPECT_EQ(s->slideDirection, 0);
    EXPECT_EQ(OptionsMenu_ToggleTime(s->slideDirection, s->slideAmount), 0.0f);
}

TEST_F(OptionsMenuTest, FixedAndDisabledEntriesDoNotChange)
{
    // Two separate reasons to refuse a change: the first entry by its kind, the second by the flag
    // its state callback sets.
    std::vector<MENU_ENTRY> list = {Entry(OPTIONS_KIND_FIXED), Entry(OPTIONS_KIND_ONOFF)};
    list[1].stateCallback = DisableIt;
    Open(list);
    OptionsMenu_Increase(Controller(), 1);
    EXPECT_EQ(g_values.level, 5.0f) << "kind 14 cannot be changed from the list";
    // Increase works on the entry under the cursor, so the cursor has to move before the disabled
    // row can be tried.
    OptionsMenu_SetCursor(1);
    OptionsMenu_Increase(Controller(), 1);
    EXPECT_EQ(g_values.level, 5.0f) << "disabled";
    EXPECT_EQ(Plays(u"Ambient: Menu Inc Item"), 0u);
}

TEST_F(OptionsMenuTest, CancellingTheKeyboardRestoresTheOldTextAndConfirmingKeepsTheNew)
{
    char16_t chars[64] = u"Old name";
    // 64 is the size of the array and 8 the length of the text already in it.
    ZQSTRINGBUFFER buffer(chars, 64, 8);
    std::vector<MENU_ENTRY> list = {Entry(OPTIONS_KIND_TEXT)};
    list[0].editBuffer = &buffer;
    // Letters and the space cover both texts of the script below.
    list[0].allowedCharacters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ";
    Open(list);
    PopupScript_Start({});
    // Steps are used in order, one for each time the keyboard opens. 2 cancels with a changed text
    // and 1 confirms.
    TextEditScript_Start({{2, u"Thrown away"}, {1, u"New name"}});
    OptionsMenu_Increase(Controller(), 1);
    EXPECT_EQ(std::u16string(buffer.GetWide()), u"Old name") << "cancelled: the old text back";
    // The edit has to be over after a cancel too, as the next increase opens the keyboard again.
    EXPECT_EQ(OptionsMenu_IsEditingText(), 0);
    OptionsMenu_Increase(Controller(), 1);
    EXPECT_EQ(std::u16string(buffer.GetWide()), u"New name");
    // The script has no third step, and none is needed: a decrease does not open the keyboard for
    // a text entry.
    OptionsMenu_Decrease(Controller(), 1);
    EXPECT_EQ(std::u16string(buffer.GetWide()), u"New name") << "a decrease leaves a text alone";
    // Both scripts are stopped again, so a later test does not run into them.
    TextEditScript_Stop();
    PopupScript_Stop();
}

// A 640 by 480 scene with y upwards, looked at straight down its z axis from 600 in front.
void SceneView(CAMERA_VIEW* v, bool perspective)
{
    // Both branches span 640 by 480 around the axis. With the eye at (320, 240), the orthographic
    // scene therefore covers 0 to 640 across and 0 to 480 up, one unit to a pixel.
    if (perspective) {
        View_InitPerspective(v, nullptr);
        const float volume[8] = {-320.0f, 240.0f, -32.0f, 0.0f, 320.0f, -240.0f, -100000.0f, 0.0f};
        View_SetVolume(v, volume);
        View_SetFocalScale(v, 1.5f);
    } else {
        View_InitScreen(v, nullptr);
        const float volume[8] = {-320.0f, 240.0f, 0.0f, 0.0f, 320.0f, -240.0f, -1000.0f, 0.0f};
        View_SetVolume(v, volume);
    }
    const float viewport[8] = {0.0f, 0.0f, 0.0f, 0.0f, 640.0f, 480.0f, 1.0f, 0.0f};
    View_SetViewport(v, viewport);
    const VECTOR4 eye = {320.0f, 240.0f, 600.0f, 1.0f};
    const VECTOR4 forward = {0, 0, -1, 0}, up = {0, 1, 0, 0}, right = {1, 0, 0, 0};
    View_SetCameraAxes(v, &eye, &forward, &up, &right);
    // Comes last, when volume, viewport and axes are in place. PointerAt projects through the
    // result.
    View_Apply(v);
}

// Where a scene point shows, as the pointer gives it: 0..1 across and down the viewport.
void PointerAt(CAMERA_VIEW* v, VECTOR4 point, float* x, float* y)
{
    alignas(16) VECTOR4 pixel;
    // The projection gives pixels. Less the viewport's origin and divided by its size they become
    // fractions: pixel 160 of a viewport 640 wide at 0 gives 0.25.
    View_ProjectPoint(v, &point, &pixel);
    *x = (pixel.x - static_cast<float>(v->viewportRect[0])) / static_cast<float>(v->viewportRect[2]);
    *y = (pixel.y - static_cast<float>(v->viewportRect[1])) / static_cast<float>(v->viewportRect[3]);
}

TEST(OptionsMenuPointer, ThePointerMeetsTheScenePlaneWhereThePointShows)
{
    struct CASE {
        bool perspective;
        VECTOR4 point;
    };
    // The points lie on the plane z = 10. In perspective, the one at the centre shows at the same
    // place whatever its depth, while the one at (100, 400) comes back right only if the ray is
    // cut at the correct depth.
    for (const CASE& c : {CASE{false, {60.0f, 380.0f, 10.0f, 1.0f}}, CASE{false, {580.0f, 140.0f, 10.0f, 1.0f}},
                          CASE{true, {320.0f, 240.0f, 10.0f, 1.0f}}, CASE{true, {100.0f, 400.0f, 10.0f, 1.0f}}}) {
        alignas(16) CAMERA_VIEW v;
        SceneView(&v, c.perspective);
        float px = 0.0f, py = 0.0f;
        PointerAt(&v, c.point, &px, &py);
        alignas(16) VECTOR4 back{};
        // The way back: the fractions and the plane's z go in, and the point that was projected
        // has to come out.
        ASSERT_EQ(OptionsMenu_PointerToScene(&v, px, py, 10.0f, &back), 1);
        EXPECT_NEAR(back.x, c.point.x, 0.05f) << (c.perspective ? "perspective" : "orthographic");
        EXPECT_NEAR(back.y, c.point.y, 0.05f) << (c.perspective ? "perspective" : "orthographic");
        EXPECT_EQ(back.z, 10.0f);
    }
}

// The rows drawn in the options scene of the sample's "options_menu" layout.
class OptionsMenuDrawTest : public OptionsMenuTest {
protected:
    void SetUp() override
    {
        OptionsMenuTest::SetUp();
        // Loaded before a test calls Open, because the options layout becomes the page's layout as
        // the menu opens.
        ASSERT_TRUE(engine.Load(MenuSample_ListScenesArchive(), 0x0F710001u));
    }
    LAYOUT_TEST_ENGINE engine;
};

TEST_F(OptionsMenuDrawTest, TwelveOfThirtyRowsAreShownBetweenTheLocatorsAndTheTopFollowsTheCursor)
{
    Open(std::vector<MENU_ENTRY>(30, Entry(OPTIONS_KIND_ONOFF)));
    ASSERT_NE(Menu_GetLayout(Controller()), nullptr) << "the options layout became the page's";
    // Drawing replaces the 12 that Open put in with the count it makes itself.
    Frame();
    EXPECT_EQ(OptionsMenu_GetState()->rowsShown, 11) << "the twelfth row is drawn past the counted ones";
    for (int32_t i = 0; i < 14; ++i) OptionsMenu_CursorDown(Controller());
    Frame();
    // The same rule as without drawing, now with 11 counted rows: 14 - 11 = 3.
    EXPECT_EQ(OptionsMenu_GetState()->top, 3);
    EXPECT_EQ(OptionsMenu_GetCursor(), 14);
    // No visible entry draws nothing.
    for (MENU_ENTRY& e : entries) e.state.flags |= MENU_ENTRY_HIDDEN;
    // Cleared by hand, so that a draw which counted any row would show up below.
    OptionsMenu_GetState()->rowsShown = 0;
    Frame();
    EXPECT_EQ(OptionsMenu_GetState()->rowsShown, 0);
}

// The back buffer as a started device gives it, 640 by 480, for tests without one.
struct BACK_BUFFER_SIZE {
    // The accessor returns a const target, so the cast is needed to give it a size. Back must stay
    // declared before saved: members are initialised in that order, and saved is read through
    // back.
    BACK_BUFFER_SIZE() : back(const_cast<GFX_TARGET*>(Gfx_GetBackBuffer())), saved(*back)
    {
        back->width = 640;
        back->height = 480;
    }
    // Puts the whole target back, also when a failed ASSERT leaves the test early.
    ~BACK_BUFFER_SIZE() { *back = saved; }
    GFX_TARGET* back;
    GFX_TARGET saved;
};

TEST_F(OptionsMenuDrawTest, ThePointerOverARowMovesTheCursorThereWithTheMoveCue)
{
    // A named object lasts until the test ends, and the size has to be in place before the first
    // frame and before the pointer is worked out. A temporary would undo it at once.
    const BACK_BUFFER_SIZE screen;
    Open(std::vector<MENU_ENTRY>(8, Entry(OPTIONS_KIND_ONOFF)));
    Frame();
    ASSERT_EQ(OptionsMenu_GetCursor(), 0);
    // The screen projection the options scene is drawn through.
    LAYOUT_SCENE_ELEMENT* options = Layout_FindElement(Menu_GetLayout(Controller()), MENU_SAMPLE_OPTIONS_ELEMENT);
    ASSERT_NE(options, nullptr);
    alignas(16) CAMERA_VIEW v;
    // Built with the element's own offset, so that a scene point lands where the drawn row is.
    Layout_SetupScreenProjection(&v, Layout_GetScreenView(), &options->head.offset);
    // Counted beforehand, so the check is for exactly one more cue, whatever was played until
    // then.
    const uint32_t moves = Plays(u"Ambient: Menu Move Cursor");
    // The middle of the third row, 20 apart from 10 under the first locator; to the right of the labels.
    MENU_CONTROLLER* c = Controller();
    // Row 2 has its middle at 10 + 2 * 20 = 50 below the top locator. Across, 300 from the left
    // less the 200 for the labels leaves 100, the figure expected in the fraction below.
    PointerAt(&v, VECTOR4{MENU_SAMPLE_OPTIONS_LEFT + 300.0f, MENU_SAMPLE_OPTIONS_TOP - 10.0f - 2.0f * 20.0f, 10.0f, 1.0f}, &c->pointerX, &c->pointerY);
    // Reports the movement to the next frame, and is set again before the second position is
    // tried.
    c->pointerMoved = 1;
    Frame();
    EXPECT_EQ(OptionsMenu_GetCursor(), 2);
    EXPECT_EQ(Plays(u"Ambient: Menu Move Cursor"), moves + 1);
    int32_t overRow = 0;
    float fraction = 0.0f;
    OptionsMenu_GetPointerState(&fraction, &overRow, nullptr, nullptr);
    EXPECT_EQ(overRow, 1);
    EXPECT_NEAR(fraction, 100.0f / (MENU_SAMPLE_OPTIONS_RIGHT - MENU_SAMPLE_OPTIONS_LEFT - 200.0f), 0.01f);
    // Off to the left of the rows nothing is hovered and the cursor stays.
    PointerAt(&v, VECTOR4{MENU_SAMPLE_OPTIONS_LEFT - 40.0f, MENU_SAMPLE_OPTIONS_TOP - 70.0f, 10.0f, 1.0f}, &c->pointerX, &c->pointerY);
    c->pointerMoved = 1;
    Frame();
    OptionsMenu_GetPointerState(nullptr, &overRow, nullptr, nullptr);
    EXPECT_EQ(overRow, 0);
    EXPECT_EQ(OptionsMenu_GetCursor(), 2);
}

}  // namespace

namespace {

// The user-list item of the menu music: the label follows the setting, and its toggle flips it.
TEST(MenuMusicUserListItem, TheLabelIsTheOnOrOffTextOfTheSetting)
{
    // The setting is kept outside the test, so its first value is noted to check that the test
    // leaves it unchanged.
    const int32_t before = MenuMusic_GetUserListSetting();
    // Two passes with a toggle after each check cover both labels, whichever setting comes first.
    for (int32_t step = 0; step < 2; ++step) {
        TEXT_HANDLE label{};
        MenuMusic_UserListLabel(&label);
        // The expected word is the text id of the label with its lowest bit set. Any setting other
        // than 0 takes the second label.
        const uint32_t expected = OPTIONS_ON_OFF_LABELS[MenuMusic_GetUserListSetting() != 0 ? 1 : 0] | 1u;
        EXPECT_EQ(label.word, expected) << "setting " << MenuMusic_GetUserListSetting();
        TextHandle_Release(&label);
        EXPECT_EQ(MenuMusic_ToggleUserListSetting(0, 1), 1);
    }
    EXPECT_EQ(MenuMusic_GetUserListSetting(), before) << "two toggles bring the setting back";
    MenuMusic_UserListLabel(nullptr);  // no handle: nothing written
}

}  // namespace
