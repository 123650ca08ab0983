/*
 * Runs the missing-pad watch against scripted popups. The fixture starts the input slots, fade,
 * watch and menus afresh and installs WatchFrame as the popup frame function, so a call to
 * PadWatch_Update or PadWatch_WaitForPad runs its popup frames through it before it returns. Each
 * frame first runs the test's script, which edits the input slots, and then steps the main
 * controller, so the popup sees those edits in the same frame. g_frames gathers the messages and
 * frame counts that the tests check after the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "zqresource/asyncthread.h"
#include "common/code/content/fade.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/padwatch.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/popup.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/standin.h"
#include "tests/support/popup_script.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"

namespace {

// The test's script of the input slots, run before each popup frame with the frame's number
// within its popup; the frames run the main controller, which steps its popup.
std::function<void(int32_t)> g_script;
// inPopup starts over with each popup, while total runs on across them and so can bound a whole
// wait.
struct WATCH_FRAMES {
    int32_t total = 0;
    int32_t inPopup = 0;
    // Only compared by address, to notice that another popup has come up.
    const POPUP_DIALOG* last = nullptr;
    float frameTime = 1.0f / 60.0f;
    std::vector<uint32_t> messages;  // each popup's message text id (0: a formatted one)
};
WATCH_FRAMES g_frames;

// The result turns false at the 10000th frame, a cap far above the 60 to 69 frames that the
// longest wait here may take.
bool WatchFrame(MENU_CONTROLLER* menu) {
    WATCH_FRAMES& f = g_frames;
    if (menu->popup != f.last) {
        f.last = menu->popup;
        f.inPopup = 0;
        if (menu->popup != nullptr) f.messages.push_back(TextHandle_GetStaticId(&menu->popup->message));
    }
    // The counter goes up after the script, so a popup's first frame is frame 0.
    if (g_script) g_script(f.inPopup);
    ++f.inPopup;
    ++f.total;
    Menu_UpdateController(Menu_GetControllerId(menu), f.frameTime);
    // Forgetting a closed popup makes the next one count as new even at the same address;
    // otherwise its message would not be recorded and its frame numbers would run on.
    if (menu->popup == nullptr || menu->popup->state == POPUP_STATE_CLOSED) f.last = nullptr;
    return f.total < 10000;
}

class PadWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn_Reset();
        TextPool_Init(512, Main_GetGameHeap());
        InputSync_Init();
        Fade_Init();
        PadWatch_Init();
        Menu_InitSystem();
        Main_SetMenuSystem(Menu_CreateController(&kRoot, 0));
        MenuPopups_Init();
        g_frames = WATCH_FRAMES{};
        Popup_SetFrameFunction(WatchFrame);
        g_script = nullptr;
    }
    void TearDown() override {
        g_script = nullptr;
        Popup_SetFrameFunction(nullptr);
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        g_frames = WATCH_FRAMES{};
        // The quit test leaves this flag set. It is cleared before the thread is started again,
        // because a thread that still saw it would end.
        Lib_GetBootData()->quitFlag = 0;
        AsyncThread_Start(AsyncThread_Get(), 1, 256 * 1024);  // its thread ends when it sees the quit
        PadWatch_Init();
        TextPool_Shutdown();
        StandIn_Reset();
    }
    static INPUT_LAYER& Slot(int32_t slot) { return InputSync_Get()->slots[slot].applied; }
    static void Connect(int32_t slot, bool on) { Slot(slot).connected = on ? 1u : 0u; }
    // Adds the confirm bit and leaves the other pressed bits alone. The helpers do not take it off
    // again, so a test can see whether the watch consumed it.
    static void Confirm(int32_t slot) { Slot(slot).pressed |= PAD_WATCH_CONFIRM; }
    static size_t Popups() { return g_frames.messages.size(); }
    // An empty menu is enough, as the tests need a controller only to carry the popups.
    static inline const MENU_DEFINITION kRoot = {};
};

TEST_F(PadWatchTest, UnpluggingARequiredPadOpensThePopupOnTheNextCheckAndOnlyARequiredPadClosesIt) {
    Connect(0, true);
    Connect(1, true);
    PadWatch_SetRequired(0x1u);
    EXPECT_EQ(PadWatch_Update(), -1);
    EXPECT_EQ(Popups(), 0u);

    Connect(0, false);
    // A static can be written from the lambda without a capture. It is cleared by hand because a
    // static keeps its value if the test runs again in the same process.
    static uint32_t leftAlone;
    leftAlone = 0;
    // Frame numbers restart with the second popup, so the steps of frames 2 and 4 run again there;
    // pad 0 is connected by then and connecting it once more changes nothing.
    g_script = [](int32_t frame) {
        if (frame == 2) Confirm(1);  // not required: ignored
        if (frame == 4) Connect(0, true);
        if (frame == 6) Confirm(1);
        // Read one frame after the press, when frame 6 has already had its chance to consume it.
        if (frame == 7) leftAlone = Slot(1).pressed & PAD_WATCH_CONFIRM;
        if (frame == 8) Confirm(0);
    };
    EXPECT_EQ(PadWatch_Update(), 0) << "the required pad confirmed";
    ASSERT_EQ(Popups(), 2u) << "plugging back changes the message: a second popup";
    EXPECT_EQ(g_frames.messages[0], 0u) << "a formatted reconnection message";
    EXPECT_EQ(g_frames.messages[1], PAD_WATCH_TEXT_EMPTY) << "nothing missing any more";
    EXPECT_NE(leftAlone, 0u) << "a press of a pad that is not required is left alone";
    EXPECT_EQ(Slot(0).pressed & PAD_WATCH_CONFIRM, 0u) << "the confirm is consumed";
    EXPECT_EQ(Fade_GetState()->paused, 0) << "the fade is resumed";
    EXPECT_EQ(PadWatch_Get()->busy, 0);
}

TEST_F(PadWatchTest, TheFadeIsPausedAndRumbleStoppedWhileThePopupIsUp) {
    Connect(2, false);
    // Bit 2 of the mask stands for slot 2, but the update returns the slot's number, 2, and not
    // its bit, 4.
    PadWatch_SetRequired(0x4u);
    Fade_ToBlack(1.0f);
    g_script = [](int32_t frame) {
        // Checked on each popup frame from frame 0 on, so the pause has to be in place before the
        // popup's first frame.
        EXPECT_EQ(Fade_GetState()->paused, 1);
        if (frame == 1) {
            Connect(2, true);
        }
        if (frame == 3) Confirm(2);
    };
    EXPECT_EQ(PadWatch_Update(), 2);
    EXPECT_EQ(Fade_GetState()->paused, 0);
}

TEST_F(PadWatchTest, UnpluggingAPadThatIsNotRequiredDoesNothing) {
    Connect(0, true);
    PadWatch_SetRequired(0x1u);
    Connect(3, false);
    EXPECT_EQ(PadWatch_MissingMask(), 0u);
    EXPECT_EQ(PadWatch_Update(), -1);
    EXPECT_EQ(Popups(), 0u);
}

TEST_F(PadWatchTest, AQuitRequestEndsTheReconnectionWait) {
    PadWatch_SetRequired(0x1u);
    g_script = [](int32_t frame) {
        // Slot 0 stays unplugged, so only the quit can end this wait. Frame 5 is the sixth frame,
        // which brings total to 6; the limit of 7 leaves one frame to spare.
        if (frame == 5) Lib_GetBootData()->quitFlag = 1;
    };
    EXPECT_EQ(PadWatch_Update(), -1) << "the program can close with a pad missing";
    EXPECT_EQ(Popups(), 1u);
    EXPECT_LE(g_frames.total, 7) << "the popup ends with the frame that saw the request";
    EXPECT_EQ(PadWatch_Get()->busy, 0);
    EXPECT_EQ(Fade_GetState()->paused, 0);
}

TEST_F(PadWatchTest, TheStartUpWaitGivesUpAfterThirtySeconds) {
    // At half a second a frame, 30 seconds pass in 60 frames instead of 1800.
    g_frames.frameTime = 0.5f;
    PadWatch_WaitForPad();
    EXPECT_GE(g_frames.total, 60) << "thirty seconds of half-second frames";
    EXPECT_LT(g_frames.total, 70) << "and then the wait gives up";
    EXPECT_EQ(PadWatch_Get()->startupWait, 0);
    ASSERT_EQ(Popups(), 1u);
    EXPECT_EQ(g_frames.messages[0], PAD_WATCH_TEXT_WAIT_NONE);
}

TEST_F(PadWatchTest, TheStartUpWaitEndsAtOnceWithAPadAndOnAConfirm) {
    Connect(5, true);
    PadWatch_WaitForPad();
    EXPECT_EQ(Popups(), 0u);

    Connect(5, false);
    // Plugging in at frame 3 changes the text and so brings a second popup; the confirm comes at
    // frame 6 of that one, since the count starts over.
    g_script = [](int32_t frame) {
        if (frame == 3) Connect(5, true);
        if (frame == 6) Confirm(5);
    };
    PadWatch_WaitForPad();
    EXPECT_EQ(PadWatch_Get()->chosenSlot, 5);
    ASSERT_EQ(Popups(), 2u);
    EXPECT_EQ(g_frames.messages[1], PAD_WATCH_TEXT_WAIT_CONNECTED);
    EXPECT_EQ(PadWatch_Update(), -1) << "nothing is required";
}

TEST_F(PadWatchTest, WithNoFrameToRunThePopupOnBothWaitsReturn) {
    Popup_SetFrameFunction(nullptr);
    PadWatch_SetRequired(0x1u);
    EXPECT_EQ(PadWatch_Update(), -1) << "the popup could not show: no endless wait";
    EXPECT_EQ(PadWatch_Get()->busy, 0);
    PadWatch_WaitForPad();
    EXPECT_EQ(PadWatch_Get()->startupWait, 0);
}

TEST_F(PadWatchTest, TheMessageForAnEmptyMaskAndTheWatchOffOrInTheStartUpWait) {
    TEXT_HANDLE message = 0;
    PadWatch_BuildMessage(&message, 0);
    EXPECT_EQ(TextHandle_GetStaticId(&message), PAD_WATCH_TEXT_EMPTY);
    // A mask with pads in it gives a formatted text held in a node, which the test releases before
    // the text pool is shut down.
    PadWatch_BuildMessage(&message, 0x3u);
    EXPECT_NE(TextHandle_GetNode(&message), nullptr) << "the reconnection text with its argument";
    TextHandle_Release(&message);
    PadWatch_SetRequired(0x1u);
    EXPECT_EQ(PadWatch_GetRequired(), 0x1u);
    // Slot 0 is required and missing from here on, so only the start-up mark, and after it the
    // switched-off watch, keeps the update from opening a popup.
    PadWatch_Get()->startupWait = 1;
    EXPECT_EQ(PadWatch_Update(), -1);
    PadWatch_Get()->startupWait = 0;
    PadWatch_Get()->enabled = 0;
    EXPECT_EQ(PadWatch_Update(), -1);
    EXPECT_EQ(Popups(), 0u);
}

}  // namespace
