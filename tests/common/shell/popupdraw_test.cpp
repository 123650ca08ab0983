// A popup through the program's own wiring: GameInit on the sample folder with the software device,
// a popup shown on the main controller whose blocking call runs the main loop's frames, the sample
// popup layout bound with the perspective callbacks and drawn, and a scripted press answering it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/painter.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/textbox.h"
#include "common/code/menus/textedit.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/bootup.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "file/file.h"
#include "file/win32device.h"
#include "gfx/device.h"
#include "gfx/effect.h"
#include "gfx/frametiming.h"
#include "gfx/model.h"
#include "gfx/view.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "host/gfx/gfx.h"
#include "host/os/os.h"
#include "host/sound/sound.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/headless_machine.h"
#include "tests/support/menu_cues.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "tests/support/startup_pad.h"
#include "tests/support/textedit_script.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Eu;

struct WATCH {
    int32_t frames = 0;
    int32_t openAt = -1;       // the frame the popup first showed open
    int32_t sizeClass = -1;
    uint32_t panelPixels = 0;  // the perspective panel's, in the frame presented while it was open
    float barRow[2] = {-1.0f, -1.0f};  // the option bar's mean pixel row before and after the cursor moved
    int32_t mainDrawn = 0, sideDrawn = 0;
    int32_t layoutBound = 0;
};
WATCH g_watch;

MODEL_INSTANCE* Scene(const char16_t* name)
{
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), LAYOUT_SCENE_TYPE, nullptr, 0}));
}

// The last presented frame, once every submitted frame is presented.
const HostGfxFrame* Presented()
{
    GFX_DEVICE* d = Gfx_GetDevice();
    for (int32_t i = 0; i < d->slotCount; ++i) FrameSlot_Wait(&d->slots[i], 0);
    return HostGfx_GetFrame(d->device);
}

float MeanRow(const HostGfxFrame* f, uint32_t colour)
{
    double sum = 0.0;
    uint32_t n = 0;
    for (uint32_t y = 0; f != nullptr && y < f->height; ++y) {
        for (uint32_t x = 0; x < f->width; ++x) {
            if (f->pixels[y * f->width + x] != colour) continue;
            sum += y;
            ++n;
        }
    }
    return n > 0 ? static_cast<float>(sum / n) : -1.0f;
}

// The program's frame, then a look at what it presented. Once the popup is open: a look, the
// cursor one down on the scripted slot, another look, then the primary button.
bool WatchedFrame(MENU_CONTROLLER* menu)
{
    const bool running = GameFrame(menu);
    WATCH& w = g_watch;
    POPUP_DIALOG* p = menu->popup;
    ++w.frames;
    if (p == nullptr || w.frames > 600) return running && w.frames <= 600;
    if (p->state == POPUP_STATE_OPEN && w.openAt < 0) w.openAt = w.frames;
    const int32_t since = w.openAt > 0 ? w.frames - w.openAt : -1;
    if (since == 20) {  // the panels have slid in
        const HostGfxFrame* f = Presented();
        for (uint32_t i = 0; f != nullptr && i < f->width * f->height; ++i)
            w.panelPixels += f->pixels[i] == MENU_SAMPLE_POPUP_PANEL_COLOUR ? 1u : 0u;
        w.barRow[0] = MeanRow(f, MENU_SAMPLE_POPUP_BAR_COLOUR);
        if (const char* keep = getenv("HOOP_KEEP_FRAME")) HostGfx_WriteFramePng(f, keep);
        w.sizeClass = Painter_GetSizeClass();
        w.layoutBound = p->layout != nullptr && Layout_IsShown(p->layout);
        w.mainDrawn = Model_GetLastFrameTag(Scene(u"popup_main")) > 0;
        w.sideDrawn = Model_GetLastFrameTag(Scene(u"popup_side")) > 0;
    }
    if (since == 22) PopupScript_Hold(MENU_BUTTON_DOWN);
    if (since == 23 || since == 33) PopupScript_Hold(0);
    if (since == 30) w.barRow[1] = MeanRow(Presented(), MENU_SAMPLE_POPUP_BAR_COLOUR);
    if (since == 32) PopupScript_Hold(MENU_BUTTON_PRIMARY);
    return running;
}

int32_t KeepOpen(POPUP_DIALOG*, float) { return 1; }

TEXT_HANDLE Literal(const char16_t* s)
{
    TEXT_HANDLE h;
    TextHandle_MakeFromString(&h, s, -1);
    return h;
}

TEXT_HANDLE Static(uint32_t id)
{
    TEXT_HANDLE h;
    TextHandle_SetStaticId(&h, id);
    return h;
}

// The sample popup (the message, three options) in a style on the watched frames, answered by
// the scripted slot: the answer, with what the frames saw in g_watch.
int32_t ShowWatchedPopup(POPUP_DIALOG* popup, const TEXT_HANDLE& message, int32_t style)
{
    const POPUP_OPTION options[] = {{Static(0xA7249B30u), 4}, {Static(0xFB2C0645u), 5}, {Static(0xA9320107u), 6}, {TEXT_HANDLE(), 0}};
    Popup_Init(popup);
    g_watch = WATCH{};
    Popup_SetFrameFunction(WatchedFrame);
    // The perspective popup is the one a frame callback gives (style 5).
    const int32_t answer = style == POPUP_STYLE_PERSPECTIVE_STATIC
                               ? Popup_Show(popup, message, options, KeepOpen, nullptr, 0, -1, nullptr, 0, 0)
                               : Popup_ShowWithKind(popup, message, options, KeepOpen, nullptr, 0, -1, nullptr, 0, 0, style);
    Popup_SetFrameFunction(GameFrame);
    PopupScript_Hold(0);
    InputSync_Get()->slots[POPUP_SCRIPT_SLOT] = INPUT_SLOT{};
    InputSync_Get()->slots[POPUP_SCRIPT_SLOT].console = -1;
    InputSync_Get()->slots[POPUP_SCRIPT_SLOT].pad = -1;
    return answer;
}

// The program on the sample folder with the popup layout loaded, a few frames in.
MENU_CONTROLLER* StartWithPopupLayout(SAMPLE_PROGRAM* program)
{
    MENU_CONTROLLER* menu = program->Start(kFolderDevice);
    if (menu == nullptr) return nullptr;
    for (int32_t i = 0; i < 3; ++i) {
        if (!GameFrame(menu)) return nullptr;
    }
    EXPECT_NE(Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, MENU_SAMPLE_POPUP_LAYOUT, LAYOUT_RESOURCE_TYPE, nullptr, 0}),
              nullptr)
        << "the front end's archive with the popup layout is loaded";
    return menu;
}

TEST(PopupDrawProgramTest, TheSampleLayoutDrawsAPopupOnTheSoftwareDeviceAndAScriptedPressAnswersIt)
{
    SAMPLE_PROGRAM program;
    MENU_CONTROLLER* menu = StartWithPopupLayout(&program);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    MENU_CUE_BANK cues;

    const TEXT_HANDLE message = Literal(u"Keep the changes?");
    // The perspective popup, then the 2D box.
    for (const int32_t style : {POPUP_STYLE_PERSPECTIVE_STATIC, POPUP_STYLE_BOX}) {
        SCOPED_TRACE(style);
        const bool perspective = style == POPUP_STYLE_PERSPECTIVE_STATIC;
        POPUP_DIALOG popup;
        const int32_t answer = ShowWatchedPopup(&popup, message, style);

        EXPECT_EQ(answer, 5) << "down once, then the primary button: the second option's value";
        EXPECT_GT(g_watch.openAt, 0);
        EXPECT_EQ(Menu_HasPopup(menu), 0);
        if (perspective) {
            EXPECT_GT(g_watch.barRow[0], 0.0f) << "the option bar shows on the first option";
            EXPECT_GT(g_watch.barRow[1], g_watch.barRow[0] + 10.0f) << "the cursor clip moved the bar down a row";
            EXPECT_EQ(g_watch.layoutBound, 1) << "the painter bound the sample popup layout";
            EXPECT_EQ(g_watch.sizeClass, 0) << "one line and three options take the smallest panel";
            EXPECT_EQ(g_watch.mainDrawn, 1);
            EXPECT_EQ(g_watch.sideDrawn, 1);
            EXPECT_GT(g_watch.panelPixels, 1000u) << "the panel of the size class is in the presented frame";
        } else {
            EXPECT_EQ(g_watch.panelPixels, 0u) << "the box is no perspective popup";
        }
        Popup_Release(&popup);
    }
    TEXT_HANDLE release = message;
    TextHandle_Release(&release);
    program.Stop();
}

// Pixels of the presented frame in the colour (alpha aside).
// Pixels of anti-aliased text in that colour over black: the colour times a coverage of at least
// a half, each channel within a few steps.
uint32_t InkOf(const HostGfxFrame* f, uint32_t colour)
{
    uint32_t n = 0;
    const int32_t c[3] = {static_cast<int32_t>((colour >> 16) & 0xFF), static_cast<int32_t>((colour >> 8) & 0xFF),
                          static_cast<int32_t>(colour & 0xFF)};
    const int32_t peak = std::max(c[0], std::max(c[1], c[2]));
    for (uint32_t i = 0; f != nullptr && peak > 0 && i < f->width * f->height; ++i) {
        const uint32_t p = f->pixels[i];
        const int32_t q[3] = {static_cast<int32_t>((p >> 16) & 0xFF), static_cast<int32_t>((p >> 8) & 0xFF),
                              static_cast<int32_t>(p & 0xFF)};
        const float a = static_cast<float>(std::max(q[0], std::max(q[1], q[2]))) / static_cast<float>(peak);
        bool like = a >= 0.5f && a <= 1.01f;
        for (int k = 0; k < 3 && like; ++k) like = std::abs(static_cast<float>(q[k]) - a * static_cast<float>(c[k])) <= 6.0f;
        n += like ? 1u : 0u;
    }
    return n;
}

// A run of the program that draws text in a colour of its own, stopped, then another run in the
// same process showing the popup: the bar is drawn in its own colour. The glyphs take their
// colour through a pixel shader of their own, so a shader the first run's device made and the
// second run's device refused would leave the bar drawn by the glyphs' shader.
TEST(PopupDrawProgramTest, TheOptionBarKeepsItsColourAfterAnEarlierRunDrewColouredText)
{
    constexpr uint32_t kInk = 0xFFE04030u;
    constexpr uint32_t kMessageFont = 0x5F578240u;  // the popup message's font style
    {
        SAMPLE_PROGRAM first;
        MENU_CONTROLLER* menu = StartWithPopupLayout(&first);
        if (first.skipped) GTEST_SKIP() << "no sample folder beside the tests";
        ASSERT_NE(menu, nullptr);
        Gfx_BeginFrame();
        Gfx_Clear(0xFF000000u, 0, 1.0f);
        alignas(16) CAMERA_VIEW kept;
        View_GetCurrent(&kept);
        View_Apply(Gui_GetScreenView());
        TEXT_BOX box;
        TextBox_Init(&box);
        TextBox_SetFont(&box, kMessageFont);
        TextBox_SetColour(&box, kInk);
        TextBox_SetAlign(&box, TEXTBOX_ALIGN_CENTRE);
        TextBox_SetPosition(&box, 320.0f, 224.0f, 4.5f);
        TextBox_DrawString(&box, u"MADE 12");
        View_Apply(&kept);
        Gfx_EndFrame();
        EXPECT_GT(InkOf(Presented(), kInk), 100u) << "the text is drawn in the colour it asks for";
        first.Stop();
    }
    const SHADER_CACHE* cache = ShaderCache_Get();
    EXPECT_EQ(cache->sentinel.next, &cache->sentinel) << "the first run's shaders went with its device";

    SAMPLE_PROGRAM second;
    MENU_CONTROLLER* menu = StartWithPopupLayout(&second);
    ASSERT_NE(menu, nullptr);
    const TEXT_HANDLE message = Literal(u"Keep the changes?");
    POPUP_DIALOG popup;
    EXPECT_EQ(ShowWatchedPopup(&popup, message, POPUP_STYLE_PERSPECTIVE_STATIC), 5);
    EXPECT_GT(g_watch.barRow[0], 0.0f) << "the option bar shows in its own colour on the first option";
    EXPECT_GT(g_watch.barRow[1], g_watch.barRow[0] + 10.0f) << "and a row lower once the cursor moved";
    Popup_Release(&popup);
    TEXT_HANDLE release = message;
    TextHandle_Release(&release);
    second.Stop();
}

LAYOUT_INSTANCE* g_keyboardLayout = nullptr;
void WatchKeyboard()
{
    if (TextEdit_GetResult()) g_keyboardLayout = Keyboard_GetState()->layout;
}

TEST(PopupDrawProgramTest, TheKeyboardRunsOnTheSampleLayoutAndAScriptedUserTypesAName)
{
    SAMPLE_PROGRAM program;
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    LAYOUT_INSTANCE* layout = Osk_GetLayoutResource();
    ASSERT_NE(layout, nullptr) << "the front end's archive carries the keyboard's layout";
    for (const char* item : {"osk_textfield", "osk_keys", "osk_phrases", "osk_suggestions"})
        EXPECT_NE(Layout_FindElement(layout, Hash_Narrow(item)), nullptr) << item;
    char16_t area[16] = {};
    ZQSTRINGBUFFER buffer(area, 16, 0);
    g_keyboardLayout = nullptr;
    Lib_AddFrameCallback(WatchKeyboard, LIB_PLACE_END);
    TextEditScript_Start({{1, u"Ann"}});
    EXPECT_EQ(TextEdit_Open(menu, nullptr, &buffer, 0.0f, 1, 0, nullptr, 0, 1), 1);
    TextEditScript_Stop();
    Lib_RemoveFrameCallback(WatchKeyboard);
    PopupScript_Hold(0);
    InputSync_Get()->slots[POPUP_SCRIPT_SLOT] = INPUT_SLOT{};
    InputSync_Get()->slots[POPUP_SCRIPT_SLOT].console = -1;
    InputSync_Get()->slots[POPUP_SCRIPT_SLOT].pad = -1;
    EXPECT_EQ(std::u16string(area, static_cast<size_t>(buffer.length)), u"Ann");
    EXPECT_EQ(g_keyboardLayout, layout) << "the keys were drawn from the sample layout";
    program.Stop();
}

}  // namespace
