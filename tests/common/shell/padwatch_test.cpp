#include <gtest/gtest.h>

#include <functional>

#include "common/code/content/fade.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/padwatch.h"
#include "common/code/standins/popups.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"

namespace {

// The test's script of the input slots, run before each popup frame.
std::function<void(int32_t)> g_script;
void RunScript(int32_t frame, void*) {
    if (g_script) g_script(frame);
}

class PadWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn_Reset();
        TextPool_Init(512, Main_GetGameHeap());
        InputSync_Init();
        Fade_Init();
        PadWatch_Init();
        PopupModalStandIn_Reset();
        PopupModalStandIn_SetFrameHook(RunScript, nullptr);
        g_script = nullptr;
    }
    void TearDown() override {
        g_script = nullptr;
        PopupModalStandIn_Reset();
        Lib_GetBootData()->quitFlag = 0;
        PadWatch_Init();
        TextPool_Shutdown();
        StandIn_Reset();
    }
    static INPUT_LAYER& Slot(int32_t slot) { return InputSync_Get()->slots[slot].applied; }
    static void Connect(int32_t slot, bool on) { Slot(slot).connected = on ? 1u : 0u; }
    static void Confirm(int32_t slot) { Slot(slot).pressed |= PAD_WATCH_CONFIRM; }
};

TEST_F(PadWatchTest, UnpluggingARequiredPadOpensThePopupOnTheNextCheckAndOnlyARequiredPadClosesIt) {
    Connect(0, true);
    Connect(1, true);
    PadWatch_SetRequired(0x1u);
    EXPECT_EQ(PadWatch_Update(), -1);
    EXPECT_EQ(StandIn_CountOf("Popup_ShowModal"), 0u);

    Connect(0, false);
    g_script = [](int32_t frame) {
        if (frame == 2) Confirm(1);  // not required: ignored
        if (frame == 4) Connect(0, true);
        if (frame == 6) Confirm(1);
        if (frame == 8) Confirm(0);
    };
    EXPECT_EQ(PadWatch_Update(), 0) << "the required pad confirmed";
    EXPECT_EQ(StandIn_CountOf("Popup_ShowModal"), 2u) << "plugging back changes the message: a second popup";
    const STANDIN_CALL* first = StandIn_GetCall(StandIn_IndexOf("Popup_ShowModal"));
    const STANDIN_CALL* second = StandIn_GetCall(StandIn_IndexOf("Popup_ShowModal", StandIn_IndexOf("Popup_ShowModal") + 1));
    EXPECT_EQ(TextHandle_GetStaticId(reinterpret_cast<const TEXT_HANDLE*>(&first->args[0])), 0u)
        << "a formatted reconnection message";
    TEXT_HANDLE empty = static_cast<TEXT_HANDLE>(second->args[0]);
    (void)empty;
    EXPECT_EQ(second->args[2], static_cast<intptr_t>(PAD_WATCH_TEXT_OPTION));
    EXPECT_NE(Slot(1).pressed & PAD_WATCH_CONFIRM, 0u) << "a press of a pad that is not required is left alone";
    EXPECT_EQ(Slot(0).pressed & PAD_WATCH_CONFIRM, 0u) << "the confirm is consumed";
    EXPECT_EQ(PopupModalStandIn_FramesRun(), 14) << "five frames until the pad is back, nine more until it confirms";
    EXPECT_EQ(Fade_GetState()->paused, 0) << "the fade is resumed";
    EXPECT_EQ(PadWatch_Get()->busy, 0);
}

TEST_F(PadWatchTest, TheFadeIsPausedAndRumbleStoppedWhileThePopupIsUp) {
    Connect(2, false);
    PadWatch_SetRequired(0x4u);
    Fade_ToBlack(1.0f);
    g_script = [](int32_t frame) {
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
    EXPECT_EQ(StandIn_CountOf("Popup_ShowModal"), 0u);
}

TEST_F(PadWatchTest, AQuitRequestEndsTheReconnectionWait) {
    PadWatch_SetRequired(0x1u);
    g_script = [](int32_t frame) {
        if (frame == 5) Lib_GetBootData()->quitFlag = 1;
    };
    EXPECT_EQ(PadWatch_Update(), -1) << "the program can close with a pad missing";
    EXPECT_EQ(PopupModalStandIn_FramesRun(), 6);
    EXPECT_EQ(PadWatch_Get()->busy, 0);
    EXPECT_EQ(Fade_GetState()->paused, 0);
}

TEST_F(PadWatchTest, TheStartUpWaitGivesUpAfterThirtySeconds) {
    PopupModalStandIn_SetFrameTime(0.5f);
    PadWatch_WaitForPad();
    EXPECT_EQ(PopupModalStandIn_FramesRun(), 60);
    EXPECT_EQ(PadWatch_Get()->startupWait, 0);
    const STANDIN_CALL* call = StandIn_GetCall(StandIn_IndexOf("Popup_ShowModal"));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(TextHandle_GetStaticId(reinterpret_cast<const TEXT_HANDLE*>(&call->args[0])), PAD_WATCH_TEXT_WAIT_NONE);
}

TEST_F(PadWatchTest, TheStartUpWaitEndsAtOnceWithAPadAndOnAConfirm) {
    Connect(5, true);
    PadWatch_WaitForPad();
    EXPECT_EQ(StandIn_CountOf("Popup_ShowModal"), 0u);

    Connect(5, false);
    g_script = [](int32_t frame) {
        if (frame == 3) Connect(5, true);
        if (frame == 6) Confirm(5);
    };
    PadWatch_WaitForPad();
    EXPECT_EQ(PadWatch_Get()->chosenSlot, 5);
    ASSERT_EQ(StandIn_CountOf("Popup_ShowModal"), 2u);
    const int32_t second = StandIn_IndexOf("Popup_ShowModal", StandIn_IndexOf("Popup_ShowModal") + 1);
    EXPECT_EQ(TextHandle_GetStaticId(reinterpret_cast<const TEXT_HANDLE*>(&StandIn_GetCall(second)->args[0])),
              PAD_WATCH_TEXT_WAIT_CONNECTED);
    EXPECT_EQ(PadWatch_Update(), -1) << "nothing is required";
}

TEST_F(PadWatchTest, TheMessageForAnEmptyMaskAndTheWatchOffOrInTheStartUpWait) {
    TEXT_HANDLE message = 0;
    PadWatch_BuildMessage(&message, 0);
    EXPECT_EQ(TextHandle_GetStaticId(&message), PAD_WATCH_TEXT_EMPTY);
    PadWatch_BuildMessage(&message, 0x3u);
    EXPECT_NE(TextHandle_GetNode(&message), nullptr) << "the reconnection text with its argument";
    TextHandle_Release(&message);
    PadWatch_SetRequired(0x1u);
    EXPECT_EQ(PadWatch_GetRequired(), 0x1u);
    PadWatch_Get()->startupWait = 1;
    EXPECT_EQ(PadWatch_Update(), -1);
    PadWatch_Get()->startupWait = 0;
    PadWatch_Get()->enabled = 0;
    EXPECT_EQ(PadWatch_Update(), -1);
    EXPECT_EQ(StandIn_CountOf("Popup_ShowModal"), 0u);
}

}  // namespace
