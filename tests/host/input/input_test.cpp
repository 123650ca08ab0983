// The null input machine: pads plugged and unplugged, acquisition rules, buffered events and
// the results the engine branches on.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/input/input.h"
#include "host/window/window.h"

namespace {

// Brings up the window layer before input and resets the null machine, so each test starts without
// pads or scripted failures from an earlier one. TearDown goes the other way, with the window
// layer last.
class NullInput : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(HostWindow_Init(HOSTWINDOW_BACKEND_NULL), HOSTWINDOW_BACKEND_NULL);
    ASSERT_EQ(HostInput_Init(HOSTINPUT_BACKEND_NULL), HOSTINPUT_BACKEND_NULL);
    HostInputNull_Reset();
    HostWindowDesc desc = {"input", 640, 480, 0, 1, nullptr, nullptr};
    window = HostWindow_Create(&desc);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    HostWindow_Destroy(window);
    HostInput_Shutdown();
    HostWindow_Shutdown();
  }
  HostWindow* window = nullptr;
};

int32_t Collect(const HostInputPadInfo* info, void* user) {
  static_cast<std::vector<HostInputPadInfo>*>(user)->push_back(*info);
  return 1;
}

std::vector<HostInputPadInfo> Pads() {
  std::vector<HostInputPadInfo> v;
  // A function that returns a value cannot use ASSERT, so a failed enumeration is recorded and the
  // caller gets whatever was collected.
  EXPECT_EQ(HostInput_EnumPads(Collect, &v), HOSTINPUT_OK);
  return v;
}

TEST(HostInputGuid, ProductIdentityHoldsProductVendorAndTag) {
  // Both numbers are stored low byte first, so 0x045E becomes 5E 04. The last six bytes spell
  // PIDVID in ASCII, and the ones between are zero.
  HostInputGuid g = HostInput_MakeProductGuid(0x045E, 0x028E);
  const uint8_t expected[16] = {0x5E, 0x04, 0x8E, 0x02, 0, 0, 0, 0, 0, 0, 'P', 'I', 'D', 'V', 'I', 'D'};
  EXPECT_EQ(0, memcmp(g.bytes, expected, 16));
}

// Takes one pad through its whole life. The device object outlives the pad: after the unplug it
// still answers polls, with an error, and still has to be released.
TEST_F(NullInput, PadPlugAcquirePollUnplug) {
  HostInputNullPad desc = {0x045E, 0x028E, 7, u"Pad One", 10, 1, 0x1F};
  int32_t id = HostInputNull_PlugPad(&desc);
  std::vector<HostInputPadInfo> pads = Pads();
  ASSERT_EQ(pads.size(), 1u);
  EXPECT_EQ(pads[0].name[0], u'P');
  HostInputDevice* d = nullptr;
  ASSERT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_PAD, &pads[0].instance, &d), HOSTINPUT_OK);
  // Objects are named by their byte offset in HostInputPadState. The mask 0x1F has five bits set,
  // which covers ry but not rz, and ten buttons means indices 0 to 9.
  EXPECT_EQ(HostInput_HasObject(d, offsetof(HostInputPadState, rz)), 0);
  EXPECT_EQ(HostInput_HasObject(d, offsetof(HostInputPadState, ry)), 1);
  EXPECT_EQ(HostInput_HasObject(d, offsetof(HostInputPadState, buttons) + 9), 1);
  EXPECT_EQ(HostInput_HasObject(d, offsetof(HostInputPadState, buttons) + 10), 0);
  ASSERT_EQ(HostInput_SetCooperativeLevel(d, window, HOSTINPUT_COOP_EXCLUSIVE | HOSTINPUT_COOP_FOREGROUND), HOSTINPUT_OK);
  EXPECT_EQ(HostInput_Poll(d), HOSTINPUT_ERR_NOTACQUIRED);
  EXPECT_EQ(HostInput_Acquire(d), HOSTINPUT_OK);
  // Acquiring twice is no error, but HOSTINPUT_FALSE tells the caller that nothing changed.
  EXPECT_EQ(HostInput_Acquire(d), HOSTINPUT_FALSE);
  // Starts from the resting position, so only the button and the axis set below differ from an
  // untouched pad.
  HostInputPadState st = HostInputNull_CenteredPadState();
  st.buttons[3] = 0x80;
  st.x = 65535;
  HostInputNull_SetPadState(id, &st);
  EXPECT_EQ(HostInput_Poll(d), HOSTINPUT_OK);
  HostInputPadState got = {};
  EXPECT_EQ(HostInput_GetPadState(d, &got), HOSTINPUT_OK);
  EXPECT_EQ(got.buttons[3], 0x80);
  EXPECT_EQ(got.x, 65535);
  HostInputNull_UnplugPad(id);
  EXPECT_EQ(HostInput_Poll(d), HOSTINPUT_ERR_UNPLUGGED);
  EXPECT_TRUE(Pads().empty());
  // Plugged in again: the same instance identity.
  HostInputNull_PlugPad(&desc);
  pads = Pads();
  ASSERT_EQ(pads.size(), 1u);
  HostInputDevice* again = nullptr;
  EXPECT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_PAD, &pads[0].instance, &again), HOSTINPUT_OK);
  // Each creation gives a separate object with its own count, so both releases reach zero although
  // they name the same pad.
  EXPECT_EQ(HostInput_Release(again), 0u);
  EXPECT_EQ(HostInput_Release(d), 0u);
}

TEST_F(NullInput, TakenPadIsLostThenDenied) {
  HostInputNullPad desc = {1, 2, 1, nullptr, 4, 0, 3};
  int32_t id = HostInputNull_PlugPad(&desc);
  HostInputDevice* d = nullptr;
  // The temporary vector lives until the end of the full expression, so the pointer into it is
  // valid during the call.
  ASSERT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_PAD, &Pads()[0].instance, &d), HOSTINPUT_OK);
  ASSERT_EQ(HostInput_Acquire(d), HOSTINPUT_OK);
  HostInputNull_SetPadTaken(id, true);
  // The loss is reported once and also ends the acquisition, so the next poll says not acquired.
  // Acquiring again is denied until the pad is given back.
  EXPECT_EQ(HostInput_Poll(d), HOSTINPUT_ERR_INPUTLOST);
  EXPECT_EQ(HostInput_Poll(d), HOSTINPUT_ERR_NOTACQUIRED);
  EXPECT_EQ(HostInput_Acquire(d), HOSTINPUT_ERR_ACCESSDENIED);
  HostInputNull_SetPadTaken(id, false);
  EXPECT_EQ(HostInput_Acquire(d), HOSTINPUT_OK);
  HostInput_Release(d);
}

// Compares two views of the same keys: the state, which follows each change, and the event buffer,
// which holds two entries and fills only while the device is acquired.
TEST_F(NullInput, KeyboardBuffersOnlyWhileAcquiredAndReportsOverflow) {
  HostInputDevice* k = nullptr;
  ASSERT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_KEYBOARD, nullptr, &k), HOSTINPUT_OK);
  ASSERT_EQ(HostInput_SetBufferSize(k, 2), HOSTINPUT_OK);
  ASSERT_EQ(HostInput_SetCooperativeLevel(k, window, HOSTINPUT_COOP_NONEXCLUSIVE | HOSTINPUT_COOP_FOREGROUND), HOSTINPUT_OK);
  HostInputNull_Key(HOSTKEY_A, true);  // not acquired: state changes, nothing buffered
  HostInputNull_Key(HOSTKEY_A, false);
  ASSERT_EQ(HostInput_Acquire(k), HOSTINPUT_OK);
  HostInputNull_Key(HOSTKEY_Q, true);
  HostInputNull_Key(HOSTKEY_Q, true);  // a repeat is no change
  HostInputNull_Key(HOSTKEY_Q, false);
  HostInputNull_Key(HOSTKEY_W, true);  // third event: the buffer of two is full
  uint8_t keys[256];
  ASSERT_EQ(HostInput_GetKeyboardState(k, keys), HOSTINPUT_OK);
  // W is missing from the buffer but present in the state, so a caller can recover from an
  // overflow by reading the state.
  EXPECT_EQ(keys[HOSTKEY_W], 0x80);
  HostInputEvent ev[8];
  // Goes in as the capacity of ev and comes back as the number of events, so it has to be set
  // again before each read.
  uint32_t n = 8;
  // Overflow still delivers the events that fitted, the oldest ones: Q down, then Q up. Reading
  // also clears the condition, so the next call returns OK with none.
  EXPECT_EQ(HostInput_GetDeviceData(k, ev, &n), HOSTINPUT_BUFFEROVERFLOW);
  ASSERT_EQ(n, 2u);
  EXPECT_EQ(ev[0].offset, HOSTKEY_Q);
  EXPECT_EQ(ev[0].data, 0x80u);
  EXPECT_EQ(ev[1].data, 0u);
  n = 8;
  EXPECT_EQ(HostInput_GetDeviceData(k, ev, &n), HOSTINPUT_OK);
  EXPECT_EQ(n, 0u);
  // Leaving the foreground takes the keyboard away once, then it reads as not acquired.
  HostInputNull_SetForeground(false);
  EXPECT_EQ(HostInput_GetKeyboardState(k, keys), HOSTINPUT_ERR_INPUTLOST);
  EXPECT_EQ(HostInput_GetKeyboardState(k, keys), HOSTINPUT_ERR_NOTACQUIRED);
  // The foreground cooperative level is what blocks this until the window is in front again.
  EXPECT_EQ(HostInput_Acquire(k), HOSTINPUT_ERR_OTHERAPPHASPRIO);
  HostInputNull_SetForeground(true);
  EXPECT_EQ(HostInput_Acquire(k), HOSTINPUT_OK);
  HostInput_Release(k);
}

TEST_F(NullInput, MouseEventsCursorAndClientArea) {
  // A mouse with two buttons and no wheel, hence no Z object and no third button below.
  HostInputNull_SetMousePresent(true, 2, false);
  HostInputDevice* m = nullptr;
  ASSERT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_MOUSE, nullptr, &m), HOSTINPUT_OK);
  EXPECT_EQ(HostInput_HasObject(m, HOSTINPUT_MOUSE_Z), 0);
  EXPECT_EQ(HostInput_HasObject(m, HOSTINPUT_MOUSE_BUTTON0 + 1), 1);
  EXPECT_EQ(HostInput_HasObject(m, HOSTINPUT_MOUSE_BUTTON0 + 2), 0);
  ASSERT_EQ(HostInput_SetBufferSize(m, 16), HOSTINPUT_OK);
  ASSERT_EQ(HostInput_Acquire(m), HOSTINPUT_OK);
  HostInputNull_SetClientOrigin(100, 50);
  HostInputNull_SetCursor(100, 50);
  HostInputNull_MoveMouse(5, -2);
  HostInputNull_MouseButton(1, true);
  HostInputNull_MouseButton(2, true);  // the mouse has no third button
  HostInputEvent ev[8];
  uint32_t n = 8;
  ASSERT_EQ(HostInput_GetDeviceData(m, ev, &n), HOSTINPUT_OK);
  // One diagonal move gives two events, X then Y, and button 1 gives the third. Placing the cursor
  // directly and pressing the absent button add none.
  ASSERT_EQ(n, 3u);
  EXPECT_EQ(ev[0].offset, HOSTINPUT_MOUSE_X);
  EXPECT_EQ(static_cast<int32_t>(ev[1].data), -2);
  EXPECT_EQ(ev[2].offset, HOSTINPUT_MOUSE_BUTTON0 + 1);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(HostInput_GetCursorPos(&x, &y));
  ASSERT_TRUE(HostInput_ScreenToClient(window, &x, &y));
  // The cursor moves from (100, 50) to (105, 48). Less the client origin (100, 50) that gives (5,
  // -2), so client coordinates may be negative outside the client area.
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, -2);
  int32_t w = 0, h = 0;
  ASSERT_TRUE(HostInput_GetClientSize(window, &w, &h));
  EXPECT_EQ(w, 640);
  HostInput_Release(m);
}

TEST_F(NullInput, ScriptedFailures) {
  HostInputDevice* d = nullptr;
  // Applies to one creation only, as the same call succeeds right after it.
  HostInputNull_FailNextCreate(HOSTINPUT_DEVICE_MOUSE, HOSTINPUT_ERR_GENERIC);
  EXPECT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_MOUSE, nullptr, &d), HOSTINPUT_ERR_GENERIC);
  ASSERT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_MOUSE, nullptr, &d), HOSTINPUT_OK);
  ASSERT_EQ(HostInput_Acquire(d), HOSTINPUT_OK);
  HostInputNull_FailDeviceData(HOSTINPUT_DEVICE_MOUSE, HOSTINPUT_ERR_GENERIC);
  HostInputEvent ev[2];
  uint32_t n = 2;
  EXPECT_EQ(HostInput_GetDeviceData(d, ev, &n), HOSTINPUT_ERR_GENERIC);
  // Passing HOSTINPUT_OK lifts the data failure set above.
  HostInputNull_FailDeviceData(HOSTINPUT_DEVICE_MOUSE, HOSTINPUT_OK);
  HostInput_Release(d);
  HostInputNull_SetKeyboardPresent(false);
  EXPECT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_KEYBOARD, nullptr, &d), HOSTINPUT_ERR_NOTFOUND);
  HostInputGuid none = {};
  EXPECT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_PAD, &none, &d), HOSTINPUT_ERR_NOTFOUND);
}

TEST(HostInputBackend, AutomaticFollowsTheWindowSystemsChoice) {
  const char* old = getenv("HOOP_WINDOW");
  // Copied because setenv may invalidate the text that getenv returned. Afterwards old serves only
  // to tell an unset variable from an empty one, so the environment is restored exactly.
  std::string saved = old != nullptr ? old : "";
  setenv("HOOP_WINDOW", "null", 1);
  EXPECT_EQ(HostInput_Init(HOSTINPUT_BACKEND_AUTO), HOSTINPUT_BACKEND_NULL);
  HostInput_Shutdown();
  if (old != nullptr) setenv("HOOP_WINDOW", saved.c_str(), 1); else unsetenv("HOOP_WINDOW");
}

TEST(HostInputBackend, NoDisplayGivesNull) {
  EXPECT_EQ(HostInput_Init(HOSTINPUT_BACKEND_NULL), HOSTINPUT_BACKEND_NULL);
  EXPECT_EQ(HostInput_GetBackend(), HOSTINPUT_BACKEND_NULL);
  HostInput_Shutdown();
  // -1 means no backend is active, which differs from the null backend being active.
  EXPECT_EQ(HostInput_GetBackend(), -1);
}

}  // namespace
