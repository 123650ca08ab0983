// The window system on the null backend (and SDL's headless driver): messages, attributes and
// frames presented by the graphics device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "host/gfx/gfx.h"
#include "host/window/window.h"

// Tests drive the window API from outside: each one starts a backend, creates a window, posts or
// triggers messages and pumps them with HostWindow_PeekMessage and HostWindow_DispatchMessage. The
// backend and the graphics machine are process-wide state, so they are reset around the tests that
// start them. Most cases share a fixture on the null backend, while the last goes through SDL's
// dummy driver. PresentRed links the two halves by making a graphics device draw into a window,
// whose frame counters the tests then read.
TEST(WindowBackend, NullWithoutDisplayOrWhenForced) {
  struct Case {
    const char* forced;
    bool display;
    int32_t expected;
  } cases[] = {
      {nullptr, false, HOSTWINDOW_BACKEND_NULL}, {"sdl", false, HOSTWINDOW_BACKEND_NULL},
      {nullptr, true, HOSTWINDOW_BACKEND_SDL},   {"null", true, HOSTWINDOW_BACKEND_NULL},
      {"sdl", true, HOSTWINDOW_BACKEND_SDL},     {"other", true, HOSTWINDOW_BACKEND_SDL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HostWindow_SelectBackend(c.forced, c.display), c.expected)
        << (c.forced ? c.forced : "(none)") << " display " << c.display;
}

// Every test built on this gets a freshly started null backend. TearDown also checks that shutting
// down leaves no backend selected, which reads back as -1.
class NullWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostGfx_ResetMachine();
    ASSERT_EQ(HostWindow_Init(HOSTWINDOW_BACKEND_NULL), HOSTWINDOW_BACKEND_NULL);
  }
  void TearDown() override {
    HostWindow_Shutdown();
    EXPECT_EQ(HostWindow_GetBackend(), -1);
    HostGfx_ResetMachine();
  }
  HostWindow* Make(HostWindowProc proc = nullptr, void* user = nullptr) {
    HostWindowDesc desc{"test", 320, 200, 0, 1, proc, user};
    return HostWindow_Create(&desc);
  }
};

// Records what a window procedure receives. The window carries only a plain user pointer, so the
// Log has to outlive the window it was given to.
struct Log {
  std::vector<uint32_t> messages;
  static int32_t Proc(void* user, HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam) {
    static_cast<Log*>(user)->messages.push_back(message);
    if (message == HOSTWINDOW_MSG_CLOSE) {
      HostWindow_PostQuitMessage(0);  // closing reaches the program only as a quit
      return 0;
    }
    return HostWindow_DefaultProc(window, message, wParam, lParam);
  }
};

TEST_F(NullWindowTest, CloseBecomesQuitThroughTheProcedure) {
  Log log;
  HostWindow* w = Make(&Log::Proc, &log);
  ASSERT_NE(w, nullptr);
  HostWindowMessage m;
  EXPECT_FALSE(HostWindow_PeekMessage(&m, true));
  ASSERT_TRUE(HostWindow_PostMessage(w, HOSTWINDOW_MSG_CLOSE, 0, 0));
  // With false the message stays queued, so the next peek has to find the same one.
  ASSERT_TRUE(HostWindow_PeekMessage(&m, false));
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true)) << "peeking without removing leaves the message";
  EXPECT_EQ(m.window, w);
  EXPECT_EQ(m.message, (uint32_t)HOSTWINDOW_MSG_CLOSE);
  HostWindow_DispatchMessage(&m);
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true));
  EXPECT_EQ(m.message, (uint32_t)HOSTWINDOW_MSG_QUIT);
  EXPECT_EQ(m.window, nullptr);
  EXPECT_EQ(m.wParam, 0u);
  // A quit belongs to no window, so dispatching it returns 0 and calls no procedure; the log below
  // therefore holds only the close.
  EXPECT_EQ(HostWindow_DispatchMessage(&m), 0);
  EXPECT_FALSE(HostWindow_PeekMessage(&m, true)) << "one quit per post";
  // Log::Proc returned before HostWindow_DefaultProc, the call that would have destroyed the
  // window.
  EXPECT_TRUE(HostWindow_IsWindow(w));
  EXPECT_EQ(log.messages, std::vector<uint32_t>{HOSTWINDOW_MSG_CLOSE});
  HostWindow_Destroy(w);  // before the log goes
}

TEST_F(NullWindowTest, QuitComesAfterTheQueuedMessagesWithItsExitCode) {
  HostWindow* w = Make();
  // The quit is posted first on purpose: it must still come out last, after wParam 1 and 2,
  // carrying exit code 3.
  HostWindow_PostQuitMessage(3);
  HostWindow_PostMessage(w, HOSTWINDOW_MSG_USER, 1, 0);
  HostWindow_PostMessage(w, HOSTWINDOW_MSG_USER, 2, 0);
  HostWindowMessage m;
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true));
  EXPECT_EQ(m.wParam, 1u);
  uint32_t first = m.sequence;
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true));
  EXPECT_EQ(m.wParam, 2u);
  EXPECT_GT(m.sequence, first);
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true));
  EXPECT_EQ(m.message, (uint32_t)HOSTWINDOW_MSG_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(NullWindowTest, DefaultCloseDestroysAndDestroyAloneNeverQuits) {
  Log log;
  HostWindow* w = Make(
      [](void* user, HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam) {
        static_cast<Log*>(user)->messages.push_back(message);
        return HostWindow_DefaultProc(window, message, wParam, lParam);
      },
      &log);
  HostWindow_PostMessage(w, HOSTWINDOW_MSG_CLOSE, 0, 0);
  // Queued behind the close, so it is still waiting when dispatching the close destroys its
  // window.
  HostWindow_PostMessage(w, HOSTWINDOW_MSG_USER, 0, 0);
  HostWindowMessage m;
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true));
  HostWindow_DispatchMessage(&m);
  EXPECT_FALSE(HostWindow_IsWindow(w));
  // The destroy message reaches the procedure during the dispatch itself; no second peek is needed
  // to deliver it.
  EXPECT_EQ(log.messages, (std::vector<uint32_t>{HOSTWINDOW_MSG_CLOSE, HOSTWINDOW_MSG_DESTROY}));
  EXPECT_FALSE(HostWindow_PeekMessage(&m, true)) << "the destroyed window's messages are dropped, no quit";
  EXPECT_FALSE(HostWindow_PostMessage(w, HOSTWINDOW_MSG_USER, 0, 0));
}

TEST_F(NullWindowTest, DestroyingFromTheDestroyMessageDoesNotRecurse) {
  int destroys = 0;
  HostWindow* w = Make(
      [](void* user, HostWindow* window, uint32_t message, uint32_t, int32_t) {
        if (message == HOSTWINDOW_MSG_DESTROY) {
          ++*static_cast<int*>(user);
          // At this point the outer HostWindow_Destroy is still running. The nested call must
          // return without sending another destroy message, or the count would pass 1.
          HostWindow_Destroy(window);
        }
        return 0;
      },
      &destroys);
  HostWindow_Destroy(w);
  EXPECT_EQ(destroys, 1);
  EXPECT_FALSE(HostWindow_IsWindow(w));
}

TEST_F(NullWindowTest, FullQueueRefusesNewMessagesAndKeepsOld) {
  HostWindow* w = Make();
  uint32_t posted = 0;
  while (HostWindow_PostMessage(w, HOSTWINDOW_MSG_USER, posted, 0)) ++posted;
  // wParam numbers the posts from 0 to 1023; the 1025th is refused, which ends the loop.
  EXPECT_EQ(posted, 1024u);
  HostWindowMessage m;
  // Taking one message out frees one slot. Its wParam of 0 shows that the refused post did not
  // push out the oldest entry.
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true));
  EXPECT_EQ(m.wParam, 0u);
  EXPECT_TRUE(HostWindow_PostMessage(w, HOSTWINDOW_MSG_USER, 9999, 0));
}

TEST_F(NullWindowTest, MessagesPostedFromOtherThreadsArriveInOrderPerThread) {
  HostWindow* w = Make();
  std::vector<std::thread> threads;
  for (uint32_t t = 0; t < 4; ++t)
    threads.emplace_back([=] {
      // Each thread posts under its own message number, so the reader can tell the senders apart.
      // Together they post 400 messages, well under the 1024 the queue holds, so none is refused.
      for (uint32_t i = 0; i < 100; ++i) HostWindow_PostMessage(w, HOSTWINDOW_MSG_USER + t, i, 0);
    });
  for (std::thread& t : threads) t.join();
  uint32_t next[4] = {};
  HostWindowMessage m;
  uint32_t total = 0;
  while (HostWindow_PeekMessage(&m, true)) {
    // The subtraction is unsigned: a message below HOSTWINDOW_MSG_USER wraps to a huge value and
    // stops at the assertion, before it can index next.
    uint32_t t = m.message - HOSTWINDOW_MSG_USER;
    ASSERT_LT(t, 4u);
    // Threads may interleave freely, but within one sender the values must run 0, 1, 2 and so on
    // without a gap.
    EXPECT_EQ(m.wParam, next[t]++);
    ++total;
  }
  EXPECT_EQ(total, 400u);
}

TEST_F(NullWindowTest, AttributesAreKeptAndSizeChangesPostASizeMessage) {
  HostWindow* w = Make();
  EXPECT_STREQ(HostWindow_GetTitle(w), "test");
  HostWindow_SetTitle(w, "hoop");
  EXPECT_STREQ(HostWindow_GetTitle(w), "hoop");
  EXPECT_EQ(HostWindow_GetIcon(w), 0u) << "a new window has the default icon";
  HostWindow_SetIcon(w, 99);
  EXPECT_EQ(HostWindow_GetIcon(w), 99u);
  HostWindow_SetFullScreen(w, true);
  EXPECT_TRUE(HostWindow_IsFullScreen(w));
  HostWindow_Show(w, false);
  EXPECT_FALSE(HostWindow_IsVisible(w));
  HostWindow_SetCursorVisible(w, false);
  EXPECT_FALSE(HostWindow_IsCursorVisible(w));
  HostWindowMessage m;
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true));
  // This being the first message shows that the title, icon and full-screen changes queued nothing
  // ahead of it.
  EXPECT_EQ(m.message, (uint32_t)HOSTWINDOW_MSG_SHOWWINDOW);
  HostWindow_SetClientSize(w, 800, 600);
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true));
  EXPECT_EQ(m.message, (uint32_t)HOSTWINDOW_MSG_SIZE);
  // Width sits in the low 16 bits and height in the high 16: 600 * 65536 + 800 = 39322400.
  EXPECT_EQ(m.lParam, (int32_t)(800 | (600 << 16)));
  uint32_t width, height;
  HostWindow_GetClientSize(w, &width, &height);
  EXPECT_EQ(width, 800u);
  HostWindow_GetDesktopSize(&width, &height);
  EXPECT_EQ(width, 1280u);
  EXPECT_EQ(height, 720u);
}

// A device presenting to a window: the window is the device window and sizes the back buffer.
static void PresentRed(HostWindow* w, uint32_t frames) {
  HostGfxSystem* system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
  ASSERT_NE(system, nullptr);
  // No back buffer size is set here, so the frame size a test reads afterwards comes from the
  // window.
  HostGfxPresentParams pp{};
  pp.swapEffect = HOSTGFX_SWAPEFFECT_DISCARD;
  pp.deviceWindow = w;
  pp.windowed = 1;
  HostGfxDevice* device = nullptr;
  ASSERT_EQ(HostGfx_CreateDevice(system, 0, HOSTGFX_DEVTYPE_HAL, w, HOSTGFX_CREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                 &device),
            HOSTGFX_OK);
  for (uint32_t i = 0; i < frames; ++i) {
    HostGfx_Clear(device, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    ASSERT_EQ(HostGfx_Present(device, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
  }
  // Pixel 10, 10 lies inside both window sizes used with this helper, 320 by 200 and 64 by 48.
  EXPECT_EQ(HostGfx_GetFramePixel(device, 10, 10), 0xFFFF0000u);
  HostGfx_Release(device);
  HostGfx_Release(system);
}

// A request from another thread (the main thread answering a later start) is carried out by
// the windows' own thread at its next pump.
TEST_F(NullWindowTest, ARequestToComeForwardIsCarriedOutByThePump) {
  HostWindowDesc desc{"hidden", 320, 200, 0, 0, nullptr, nullptr};
  HostWindow* w = HostWindow_Create(&desc);
  ASSERT_NE(w, nullptr);
  // Joining at once means the request has been made before the count is read, so the 0 below does
  // not depend on timing.
  std::thread([w] { HostWindow_RequestBringForward(w); }).join();
  EXPECT_EQ(HostWindow_GetBringForwardCount(w), 0u) << "nothing happens off the windows' thread";
  std::vector<uint32_t> seen;
  HostWindowMessage m;
  while (HostWindow_PeekMessage(&m, true)) seen.push_back(m.message);
  EXPECT_EQ(HostWindow_GetBringForwardCount(w), 1u);
  EXPECT_TRUE(HostWindow_IsVisible(w));
  // The window was created hidden, so coming forward first shows it and then activates it.
  EXPECT_EQ(seen, (std::vector<uint32_t>{HOSTWINDOW_MSG_SHOWWINDOW, HOSTWINDOW_MSG_ACTIVATE}));
  while (HostWindow_PeekMessage(&m, true)) {
  }
  EXPECT_EQ(HostWindow_GetBringForwardCount(w), 1u) << "one request, once";
  HostWindow_Destroy(w);
  HostWindow_RequestBringForward(w);  // a window that is gone is left alone
}

TEST_F(NullWindowTest, PresentedFramesReachTheWindow) {
  HostWindow* w = Make();
  PresentRed(w, 3);
  EXPECT_EQ(HostWindow_GetPresentCount(w), 3u);
  uint32_t width, height;
  HostWindow_GetLastFrameSize(w, &width, &height);
  EXPECT_EQ(width, 320u);
  EXPECT_EQ(height, 200u);
  HostWindow_Destroy(w);
}

TEST(SdlWindow, HeadlessDriverShowsFramesAndPumps) {
  // Must come before HostWindow_Init, because SDL reads the variable when its video starts. The
  // last argument replaces a value already set.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  HostGfx_ResetMachine();
  // HostWindow_Init returns the backend that actually started, so any other result skips the test,
  // after a shutdown.
  if (HostWindow_Init(HOSTWINDOW_BACKEND_SDL) != HOSTWINDOW_BACKEND_SDL) {
    HostWindow_Shutdown();
    GTEST_SKIP() << "SDL has no video driver here";
  }
  HostWindowDesc desc{"sdl test", 64, 48, 0, 0, nullptr, nullptr};
  HostWindow* w = HostWindow_Create(&desc);
  ASSERT_NE(w, nullptr);
  PresentRed(w, 2);
  EXPECT_EQ(HostWindow_GetPresentCount(w), 2u);
  HostWindow_SetTitle(w, "renamed");
  HostWindow_SetIcon(w, 99);
  HostWindow_Show(w, true);
  // Empties the queue, so that the close posted next is the message the following peek returns.
  HostWindowMessage m;
  while (HostWindow_PeekMessage(&m, true)) HostWindow_DispatchMessage(&m);
  HostWindow_PostMessage(w, HOSTWINDOW_MSG_CLOSE, 0, 0);
  ASSERT_TRUE(HostWindow_PeekMessage(&m, true));
  HostWindow_DispatchMessage(&m);  // the default procedure destroys the window
  EXPECT_FALSE(HostWindow_IsWindow(w));
  HostWindow_Shutdown();
  HostGfx_ResetMachine();
}
