// The camera settings screen over the camera table outside a game: fixed settings stay grey and
// still, numeric settings wrap at their limits, the rows wrap, only the owner pad drives the
// screen in the front end, and the slider's middle fifth and the defaults row behave as the
// screen's clicks and presses ask.
#include <gtest/gtest.h>

#include "hpl/code/menus/cameramenu.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/menus/menucallback.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/support/menu_fixture.h"

namespace {

constexpr int32_t kSteppedCamera = 4;  // a camera with both settings 1 to 10 and every switch
constexpr int32_t kFixedCamera = 16;   // both settings fixed, no switch

class CameraMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(4096, Main_GetGameHeap());
        // The camera settings are shared by all tests and changed by them, so they are reset on
        // the way in as well as on the way out.
        CameraSettings_Reset();
    }
    void TearDown() override
    {
        CameraSettings_Reset();
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    // The text a row's value callback writes, 0 for none.
    static uint32_t ValueText(int32_t row)
    {
        // A static text gives its id. Any other text that is not empty, such as a formatted
        // number, gives 1, so tests can tell the two apart without reading strings.
        TEXT_HANDLE text;
        LAYOUT_TEXT_CONTEXT call{0, {static_cast<uint32_t>(row)}, nullptr, &text, nullptr, nullptr, nullptr, nullptr};
        CameraMenu_ValueText(&call);
        const uint32_t id = TextHandle_GetStaticId(&text);
        const uint32_t word = text.word;
        TextHandle_Release(&text);
        return id != 0 ? id : (word != 0 ? 1u : 0u);
    }
    // n indexes the state's values, whose order is not that of the rows.
    static int32_t Value(int32_t n) { return CameraMenu_GetState()->values[n]; }
};

TEST_F(CameraMenuTest, AFixedSettingShowsItsTextIsGreyAndIgnoresStepsAndClicks)
{
    CameraMenu_SelectCamera(kFixedCamera);
    for (int32_t row = 0; row < CAMERA_MENU_DEFAULTS_ROW; ++row) {
        CameraMenu_SetRow(row);
        EXPECT_EQ(ValueText(row), CAMERA_MENU_TEXT_NOT_ADJUSTABLE | 1u) << "row " << row;
        EXPECT_EQ(CameraMenu_RowColour(row), CAMERA_MENU_GREY) << "row " << row;
        // All six values are kept, so a step that changes another row's setting is caught too.
        const int32_t before[6] = {Value(0), Value(1), Value(2), Value(3), Value(4), Value(5)};
        CameraMenu_Increment();
        CameraMenu_Decrement();
        CameraMenu_Activate();
        // 0.9 and 0.1 lie near the slider's ends, where a click would step an adjustable setting.
        CameraMenu_Click(CAMERA_MENU_SLIDER, 0, 0.9f);
        CameraMenu_Click(CAMERA_MENU_SLIDER, 0, 0.1f);
        for (int32_t n = 0; n < 6; ++n) EXPECT_EQ(Value(n), before[n]) << "row " << row << " value " << n;
    }
    EXPECT_EQ(CameraMenu_RowColour(CAMERA_MENU_DEFAULTS_ROW), CAMERA_MENU_LIGHT) << "restoring is always offered";
}

TEST_F(CameraMenuTest, NumericSettingsWrapAtTheirLimitsAndSwitchesFlip)
{
    CameraMenu_SelectCamera(kSteppedCamera);
    const GAMEPLAY_CAMERA_LIMITS* limits = CameraMenu_GetState()->limits;
    ASSERT_NE(limits, nullptr);
    struct {
        int32_t row, value, lowest, highest;
    } const kNumeric[] = {{0, 0, limits->zoomMin, limits->zoomMax}, {1, 1, limits->heightMin, limits->heightMax}};
    for (const auto& c : kNumeric) {
        CameraMenu_SetRow(c.row);
        // Writes straight into the menu's state, to start at the maximum without stepping there.
        int32_t* v = const_cast<int32_t*>(&CameraMenu_GetState()->values[c.value]);
        *v = c.highest;
        CameraMenu_Increment();
        EXPECT_EQ(*v, c.lowest) << "row " << c.row << ": up from the maximum gives the minimum";
        CameraMenu_Decrement();
        EXPECT_EQ(*v, c.highest) << "row " << c.row << ": down from the minimum gives the maximum";
        // 1 is what ValueText gives for a text without a static id, here the formatted number.
        EXPECT_EQ(ValueText(c.row), 1u) << "row " << c.row << " formats its number";
        EXPECT_EQ(CameraMenu_RowColour(c.row), CAMERA_MENU_LIGHT);
    }
    // Row 2 switches value 3, row 5 value 2.
    const struct {
        int32_t row, value;
    } kSwitches[] = {{2, 3}, {3, 5}, {4, 4}, {5, 2}};
    for (const auto& s : kSwitches) {
        CameraMenu_SetRow(s.row);
        // The switch's first state comes from the camera, so the test expects its opposite and not
        // a fixed value.
        const int32_t was = Value(s.value);
        CameraMenu_Activate();
        EXPECT_EQ(Value(s.value), was ? 0 : 1) << "row " << s.row;
        EXPECT_EQ(ValueText(s.row), (was ? CAMERA_MENU_TEXT_OFF : CAMERA_MENU_TEXT_ON) | 1u) << "row " << s.row;
    }
}

TEST_F(CameraMenuTest, TheSlidersMiddleFifthDoesNothingAndItsEndsStep)
{
    CameraMenu_SelectCamera(kSteppedCamera);
    CameraMenu_SetRow(0);
    const int32_t start = Value(0);
    // The dead zone runs from 0.4 to 0.6 and includes both borders.
    for (float across : {0.4f, 0.5f, 0.6f}) {
        CameraMenu_Click(CAMERA_MENU_SLIDER, 0, across);
        EXPECT_EQ(Value(0), start) << "a click at " << across;
    }
    // Expecting start + 1 relies on the zoom starting below its maximum, where a step up would
    // wrap to the minimum instead.
    CameraMenu_Click(CAMERA_MENU_SLIDER, 0, 0.7f);
    EXPECT_EQ(Value(0), start + 1);
    CameraMenu_Click(CAMERA_MENU_SLIDER, 0, 0.2f);
    EXPECT_EQ(Value(0), start);
}

TEST_F(CameraMenuTest, TheDefaultsRowRestoresTheCamerasSettingsOnlyFromItsButton)
{
    CameraMenu_SelectCamera(kSteppedCamera);
    const int32_t* defaults = CameraType_GetDefaults(kSteppedCamera);
    int32_t* values = const_cast<int32_t*>(CameraMenu_GetState()->values);
    values[0] = 9;
    // Inverted from the default, so the last loop cannot pass unless this value is really
    // restored.
    values[3] = !defaults[3];
    CameraMenu_SetRow(CAMERA_MENU_DEFAULTS_ROW);  // as the pointer moving onto the button leaves it
    // The elements hold the rows' buttons from index 2 on, so 2 + 1 is row 1's. The current row is
    // already the defaults row; the click must still be judged by the button it hit.
    CameraMenu_Click(CAMERA_MENU_BUTTON, CameraMenu_Elements[2 + 1], 0.5f);
    EXPECT_EQ(values[0], 9) << "the button of another row does nothing";
    CameraMenu_Click(CAMERA_MENU_BUTTON, CameraMenu_Elements[2 + CAMERA_MENU_DEFAULTS_ROW], 0.5f);
    for (int32_t n = 0; n < 6; ++n) EXPECT_EQ(values[n], defaults[n]) << "value " << n;
}

TEST_F(CameraMenuTest, PadsStepRowsWithWrapAndOnlyTheOwnerDrivesInTheFrontEnd)
{
    ASSERT_GT(Start(&CameraMenu), 0);
    // The page's state is read only after two frames have run.
    Frame();
    Frame();
    ASSERT_EQ(CameraMenu_GetState()->allPads, 0) << "no game: the front end";
    ASSERT_EQ(CameraMenu_GetState()->ownerPad, 0);
    ASSERT_EQ(CameraMenu_GetState()->row, 0);
    // The rows are 0 to 6, with the defaults row among them, so up from 0 wraps to 6 and down from
    // 6 wraps to 0.
    Tap(0, MENU_BUTTON_UP);
    Frame();
    EXPECT_EQ(CameraMenu_GetState()->row, 6) << "up from row 0";
    Tap(0, MENU_BUTTON_DOWN);
    Frame();
    EXPECT_EQ(CameraMenu_GetState()->row, 0) << "down from row 6";
    // allPads is 0 and the owner is pad 0, so a press on pad 5 must leave the row alone.
    Tap(5, MENU_BUTTON_DOWN);
    Frame();
    EXPECT_EQ(CameraMenu_GetState()->row, 0) << "another pad does not drive the front end's screen";
    const int32_t camera = CameraMenu_GetState()->camera;
    Tap(0, MENU_BUTTON_PAIR1_INCREASE);
    Frame();
    // Compared through CameraType_Next, so the test does not depend on the order of the cameras.
    EXPECT_EQ(CameraMenu_GetState()->camera, CameraType_Next(camera)) << "0x200 shows the next camera";
    EXPECT_EQ(CameraMenu_IsOpen(), 1);
}

}  // namespace
