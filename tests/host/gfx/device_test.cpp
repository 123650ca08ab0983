// Adapters, caps, device creation, reference counts, lost devices and resets.
#include <atomic>
#include <string>
#include <thread>

#include "tests/host/gfx/gfx_test_support.h"

// The mode count depends on both the adapter and the display format. A format with no listed modes
// and an adapter index past the end both give zero rather than an error.
TEST_F(GfxDeviceTest, AdapterListsItsModesPerDisplayFormat) {
  EXPECT_EQ(HostGfx_GetAdapterCount(system_), 2u);
  // Seven sizes at 60 Hz and two of them again at 75 Hz.
  EXPECT_EQ(HostGfx_GetAdapterModeCount(system_, 0, HOSTGFX_FMT_X8R8G8B8), 9u);
  EXPECT_EQ(HostGfx_GetAdapterModeCount(system_, 0, HOSTGFX_FMT_A2R10G10B10), 0u);
  EXPECT_EQ(HostGfx_GetAdapterModeCount(system_, 1, HOSTGFX_FMT_X8R8G8B8), 4u);
  EXPECT_EQ(HostGfx_GetAdapterModeCount(system_, 2, HOSTGFX_FMT_X8R8G8B8), 0u);
  HostGfxDisplayMode mode;
  // Mode indexes start at zero and the 60 Hz sizes come first, so the seven of them fill 0 to 6.
  // The 75 Hz entries take 7 and 8, which makes 9, equal to the count, the first index that must
  // fail.
  ASSERT_EQ(HostGfx_EnumAdapterModes(system_, 0, HOSTGFX_FMT_X8R8G8B8, 6, &mode), HOSTGFX_OK);
  EXPECT_EQ(mode.width, 1920u);
  EXPECT_EQ(mode.height, 1080u);
  EXPECT_EQ(mode.refreshRate, 60u);
  ASSERT_EQ(HostGfx_EnumAdapterModes(system_, 0, HOSTGFX_FMT_X8R8G8B8, 8, &mode), HOSTGFX_OK);
  EXPECT_EQ(mode.refreshRate, 75u);
  EXPECT_NE(HostGfx_EnumAdapterModes(system_, 0, HOSTGFX_FMT_X8R8G8B8, 9, &mode), HOSTGFX_OK);
  // The current display mode is a separate setting from the end of the mode list: it is 1280 wide
  // here, while the largest index checked at 60 Hz is 1920 wide.
  ASSERT_EQ(HostGfx_GetAdapterDisplayMode(system_, 0, &mode), HOSTGFX_OK);
  EXPECT_EQ(mode.format, (uint32_t)HOSTGFX_FMT_X8R8G8B8);
  EXPECT_EQ(mode.width, 1280u);
}

// Support is judged by usage, resource type and format together. R32F shows why: the same texture
// format is refused for filtering but accepted for vertex texture reads.
TEST_F(GfxDeviceTest, FormatChecksFollowTheMachineTable) {
  struct Case {
    uint32_t usage, type, format;
    HostGfxResult expected;
  } cases[] = {
      {0, HOSTGFX_RTYPE_TEXTURE, HOSTGFX_FMT_DXT1, HOSTGFX_OK},
      {0, HOSTGFX_RTYPE_TEXTURE, HOSTGFX_FMT_P8, HOSTGFX_ERR_NOTAVAILABLE},
      {HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_RTYPE_TEXTURE, HOSTGFX_FMT_A16B16G16R16F, HOSTGFX_OK},
      {HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_RTYPE_TEXTURE, HOSTGFX_FMT_DXT5, HOSTGFX_ERR_NOTAVAILABLE},
      {HOSTGFX_USAGE_DEPTHSTENCIL, HOSTGFX_RTYPE_SURFACE, HOSTGFX_FMT_D24S8, HOSTGFX_OK},
      {HOSTGFX_USAGE_DEPTHSTENCIL, HOSTGFX_RTYPE_SURFACE, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_ERR_NOTAVAILABLE},
      {HOSTGFX_USAGE_QUERY_FILTER, HOSTGFX_RTYPE_TEXTURE, HOSTGFX_FMT_R32F, HOSTGFX_ERR_NOTAVAILABLE},
      {HOSTGFX_USAGE_QUERY_VERTEXTEXTURE, HOSTGFX_RTYPE_TEXTURE, HOSTGFX_FMT_R32F, HOSTGFX_OK},
  };
  // A failed expectation does not stop the loop, so the format and usage are printed to tell which
  // row went wrong.
  for (const Case& c : cases)
    EXPECT_EQ(HostGfx_CheckDeviceFormat(system_, 0, HOSTGFX_DEVTYPE_HAL, HOSTGFX_FMT_X8R8G8B8, c.usage, c.type, c.format),
              c.expected)
        << "format " << c.format << " usage " << c.usage;
  EXPECT_EQ(HostGfx_CheckDeviceType(system_, 0, HOSTGFX_DEVTYPE_HAL, HOSTGFX_FMT_X8R8G8B8, HOSTGFX_FMT_A8R8G8B8, 1),
            HOSTGFX_OK);
  EXPECT_NE(HostGfx_CheckDeviceType(system_, 0, HOSTGFX_DEVTYPE_HAL, HOSTGFX_FMT_R5G6B5, HOSTGFX_FMT_A8R8G8B8, 0),
            HOSTGFX_OK);
  EXPECT_EQ(HostGfx_CheckDeviceType(system_, 0, HOSTGFX_DEVTYPE_REF, HOSTGFX_FMT_X8R8G8B8, HOSTGFX_FMT_A8R8G8B8, 1),
            HOSTGFX_ERR_NOTAVAILABLE);
  // Palettised textures: absent by default, present when the machine says so; the adapter
  // format may be given as a back-buffer format.
  EXPECT_EQ(HostGfx_CheckDeviceFormat(system_, 0, HOSTGFX_DEVTYPE_HAL, HOSTGFX_FMT_A8R8G8B8, 0, HOSTGFX_RTYPE_TEXTURE,
                                      HOSTGFX_FMT_P8),
            HOSTGFX_ERR_NOTAVAILABLE);
  // The table is edited after the system was created, and the same query then changes its answer,
  // so the check must read the machine configuration at call time. The assignment replaces the
  // whole flag set, leaving plain texture use as the one support for this format.
  HostGfx_MachineFormat(HostGfx_GetMachineConfig(), HOSTGFX_FMT_P8)->flags = HOSTGFX_SUPPORT_TEXTURE;
  EXPECT_EQ(HostGfx_CheckDeviceFormat(system_, 0, HOSTGFX_DEVTYPE_HAL, HOSTGFX_FMT_A8R8G8B8, 0, HOSTGFX_RTYPE_TEXTURE,
                                      HOSTGFX_FMT_P8),
            HOSTGFX_OK);
}

TEST_F(GfxDeviceTest, RemovedFormatSupportMakesCreationFailSoFallbacksRun) {
  // Clearing the flags removes every use of the format. The query and the creation call must then
  // agree, or code that tests first and code that just tries would take different paths.
  HostGfx_MachineFormat(HostGfx_GetMachineConfig(), HOSTGFX_FMT_DXT1)->flags = 0;
  CreateDefault();
  EXPECT_EQ(HostGfx_CheckDeviceFormat(system_, 0, HOSTGFX_DEVTYPE_HAL, HOSTGFX_FMT_X8R8G8B8, 0, HOSTGFX_RTYPE_TEXTURE,
                                      HOSTGFX_FMT_DXT1),
            HOSTGFX_ERR_NOTAVAILABLE);
  HostGfxTexture* t = nullptr;
  // The two calls report the same gap with different codes: the format check says not available,
  // while creation says invalid call.
  EXPECT_EQ(HostGfx_CreateTexture(device_, 16, 16, 1, 0, HOSTGFX_FMT_DXT1, HOSTGFX_POOL_MANAGED, &t),
            HOSTGFX_ERR_INVALIDCALL);
  EXPECT_EQ(t, nullptr);
  // The pointer is still null after the refusal, so the same variable can take the uncompressed
  // replacement, which is what a caller's fallback does.
  ASSERT_EQ(HostGfx_CreateTexture(device_, 16, 16, 1, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &t), HOSTGFX_OK);
  HostGfx_Release(t);
}

TEST_F(GfxDeviceTest, CapsAreConfigurable) {
  // This must be a reference. The writes below have to land in the machine configuration itself,
  // since a local copy would leave the reported caps unchanged.
  HostGfxCaps& caps = HostGfx_GetMachineConfig()->caps;
  caps.vertexShaderVersion = HOSTGFX_SHADER_VERTEX | 0x200;
  caps.maxVertexShaderConst = 128;
  caps.hardwareVertexProcessing = 0;
  HostGfxCaps read;
  ASSERT_EQ(HostGfx_GetDeviceCaps(system_, 0, HOSTGFX_DEVTYPE_HAL, &read), HOSTGFX_OK);
  // The mask drops the shader kind held in the upper bits and leaves the version number.
  EXPECT_EQ(read.vertexShaderVersion & 0xFFFF, 0x200u);
  EXPECT_EQ(read.maxVertexShaderConst, 128u);
  // Hardware vertex processing is refused; software is accepted.
  EXPECT_EQ(Create(Windowed()), HOSTGFX_ERR_INVALIDCALL);
  // The device is created directly here because the fixture's helper asks for hardware vertex
  // processing, which this machine now refuses.
  params_ = Windowed();
  ASSERT_EQ(HostGfx_CreateDevice(system_, 0, HOSTGFX_DEVTYPE_HAL, Window(), HOSTGFX_CREATE_SOFTWARE_VERTEXPROCESSING,
                                 &params_, &device_),
            HOSTGFX_OK);
  float four[4 * 4] = {};
  // Start plus count may reach the configured limit but not pass it. With 128 registers, 124 + 4 =
  // 128 fits and 125 + 4 = 129 is refused. The array holds four registers of four floats.
  EXPECT_EQ(HostGfx_SetVertexShaderConstantF(device_, 124, four, 4), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_SetVertexShaderConstantF(device_, 125, four, 4), HOSTGFX_ERR_INVALIDCALL);
}

TEST_F(GfxDeviceTest, PresentParametersAreCheckedAndCompleted) {
  HostGfxPresentParams pp = Windowed();
  // Zero and unknown mean "choose for me". The chosen values come back in params_, the fixture's
  // own copy, so the checks below read that and not pp.
  pp.backBufferWidth = 0;
  pp.backBufferFormat = HOSTGFX_FMT_UNKNOWN;
  pp.backBufferCount = 0;
  ASSERT_EQ(Create(pp), HOSTGFX_OK);
  EXPECT_EQ(params_.backBufferWidth, 640u);  // no window sink to ask
  EXPECT_EQ(params_.backBufferFormat, (uint32_t)HOSTGFX_FMT_X8R8G8B8);
  EXPECT_EQ(params_.backBufferCount, 1u);
  // The first device is released and the pointer cleared before the same member receives the next
  // one, otherwise its reference would be lost.
  HostGfx_Release(device_);
  device_ = nullptr;

  // Full screen has to match a listed mode, here 800 by 600 at 60 Hz. It also accepts the
  // two-blank interval that a windowed device refuses further down.
  HostGfxPresentParams full = Windowed(800, 600);
  full.windowed = 0;
  full.backBufferFormat = HOSTGFX_FMT_X8R8G8B8;
  full.fullScreenRefreshRate = 60;
  full.presentationInterval = HOSTGFX_PRESENT_INTERVAL_TWO;
  EXPECT_EQ(Create(full), HOSTGFX_OK);
  // Once a full-screen device exists, its display mode is the one it asked for, no longer the 1280
  // wide desktop mode.
  HostGfxDisplayMode mode;
  ASSERT_EQ(HostGfx_GetDisplayMode(device_, 0, &mode), HOSTGFX_OK);
  EXPECT_EQ(mode.width, 800u);
  EXPECT_EQ(mode.refreshRate, 60u);
  HostGfx_Release(device_);
  device_ = nullptr;

  // The cases below start again from accepted parameters and change one field, so a refusal can be
  // put down to that field alone.
  HostGfxPresentParams bad = full;
  bad.backBufferWidth = 801;  // not a mode of the adapter
  EXPECT_EQ(Create(bad), HOSTGFX_ERR_INVALIDCALL);
  bad = Windowed();
  bad.presentationInterval = HOSTGFX_PRESENT_INTERVAL_TWO;  // windowed presents every blank or at once
  EXPECT_EQ(Create(bad), HOSTGFX_ERR_INVALIDCALL);
  bad = Windowed();
  bad.multiSampleType = 8;  // the default adapter goes up to 4 samples
  EXPECT_EQ(Create(bad), HOSTGFX_ERR_INVALIDCALL);
  bad = Windowed();
  bad.backBufferCount = 4;
  EXPECT_EQ(Create(bad), HOSTGFX_ERR_INVALIDCALL);
  EXPECT_EQ(device_, nullptr);
}

TEST_F(GfxDeviceTest, MachineCanRefuseSystemAndDevice) {
  // This field holds the result code itself, which creation hands back unchanged, whereas
  // failCreateSystem is a plain on/off switch.
  HostGfx_GetMachineConfig()->failCreateDevice = HOSTGFX_ERR_NOTAVAILABLE;
  EXPECT_EQ(Create(Windowed()), HOSTGFX_ERR_NOTAVAILABLE);
  EXPECT_EQ(device_, nullptr);
  HostGfx_GetMachineConfig()->failCreateSystem = 1;
  EXPECT_EQ(HostGfx_CreateSystem(HOSTGFX_SDK_VERSION), nullptr);
  // The switch is turned off first so that the null below comes from the wrong SDK version and not
  // from the scripted failure.
  HostGfx_GetMachineConfig()->failCreateSystem = 0;
  EXPECT_EQ(HostGfx_CreateSystem(31), nullptr);
}

TEST_F(GfxDeviceTest, ReferenceCountsCoverBindingsAndLevels) {
  CreateDefault();
  HostGfxTexture* t = nullptr;
  // Zero levels asks for the full chain down to 1 by 1: 16x8, 8x4, 4x2, 2x1, 1x1, which is five.
  // Height stops at 1 while width keeps halving, so level 4 is 1 by 1.
  ASSERT_EQ(HostGfx_CreateTexture(device_, 16, 8, 0, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &t), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetLevelCount(t), 5u);
  EXPECT_EQ(HostGfx_GetRefCount(t), 1u);
  HostGfxSurface* level = nullptr;
  ASSERT_EQ(HostGfx_TextureGetSurfaceLevel(t, 4, &level), HOSTGFX_OK);
  HostGfxSurfaceDesc desc;
  HostGfx_SurfaceGetDesc(level, &desc);
  EXPECT_EQ(desc.width, 1u);
  EXPECT_EQ(desc.height, 1u);
  EXPECT_EQ(HostGfx_GetRefCount(t), 2u);  // a level counts on its texture
  // The number returned is the texture's count, because a level shares it: 2 falls back to 1.
  EXPECT_EQ(HostGfx_Release(level), 1u);
  ASSERT_EQ(HostGfx_SetTexture(device_, 0, t), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetRefCount(t), 2u);
  // From here the binding alone keeps the texture alive. The pointer t may be used only while it
  // stays bound.
  EXPECT_EQ(HostGfx_Release(t), 1u);  // the device still holds it
  EXPECT_EQ(HostGfx_GetLiveObjectCount(device_), 1u);
  HostGfxBaseTexture* bound = nullptr;
  // Reading a binding adds a reference that the caller must release. Without that release,
  // unbinding below would leave one live object instead of none.
  ASSERT_EQ(HostGfx_GetTexture(device_, 0, &bound), HOSTGFX_OK);
  EXPECT_EQ(bound, t);
  HostGfx_Release(bound);
  ASSERT_EQ(HostGfx_SetTexture(device_, 0, nullptr), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetLiveObjectCount(device_), 0u);

  HostGfxSurface* back = nullptr;
  ASSERT_EQ(HostGfx_GetBackBuffer(device_, 0, 0, HOSTGFX_BACKBUFFER_TYPE_MONO, &back), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetRefCount(back), 3u);  // the device's own, render target 0, ours
  EXPECT_EQ(HostGfx_Release(back), 2u);
  HostGfxSystem* sys = nullptr;
  ASSERT_EQ(HostGfx_GetDirect3D(device_, &sys), HOSTGFX_OK);
  EXPECT_EQ(sys, system_);
  EXPECT_EQ(HostGfx_Release(sys), 2u);  // ours and the device's
}

TEST_F(GfxDeviceTest, ObjectsOutliveTheirDeviceUntilReleased) {
  CreateDefault();
  HostGfxVertexBuffer* vb = nullptr;
  ASSERT_EQ(HostGfx_CreateVertexBuffer(device_, 64, 0, 0, HOSTGFX_POOL_MANAGED, &vb), HOSTGFX_OK);
  // Child objects do not add to the device's count, so this release reaches zero even though the
  // vertex buffer is still alive and must still be releasable.
  EXPECT_EQ(HostGfx_Release(device_), 0u);
  device_ = nullptr;
  EXPECT_EQ(HostGfx_Release(vb), 0u);  // frees the device record last; leak checkers see nothing
}

TEST_F(GfxDeviceTest, ScriptedLostDeviceGoesLostThenNotResetThenOk) {
  CreateDefault();
  HostGfxTexture* managed = nullptr;
  HostGfxSurface* target = nullptr;
  ASSERT_EQ(HostGfx_CreateTexture(device_, 8, 8, 1, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &managed),
            HOSTGFX_OK);
  ASSERT_EQ(HostGfx_CreateRenderTarget(device_, 8, 8, HOSTGFX_FMT_A8R8G8B8, 0, 0, 0, &target), HOSTGFX_OK);
  // Just the render target is counted, since the managed texture does not belong to the default
  // pool.
  EXPECT_EQ(HostGfx_GetDefaultPoolObjectCount(device_), 1u);
  EXPECT_EQ(HostGfx_TestCooperativeLevel(device_), HOSTGFX_OK);

  // The 2 is how many cooperative-level polls still answer "lost". The polls before and after the
  // Reset and Present calls use them up, and the third answers "not reset". Reset and Present fail
  // meanwhile without using up a poll.
  HostGfx_LoseDevice(device_, 2);
  EXPECT_EQ(HostGfx_TestCooperativeLevel(device_), HOSTGFX_ERR_DEVICELOST);
  EXPECT_EQ(HostGfx_Reset(device_, &params_), HOSTGFX_ERR_DEVICELOST);
  EXPECT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_ERR_DEVICELOST);
  EXPECT_EQ(HostGfx_TestCooperativeLevel(device_), HOSTGFX_ERR_DEVICELOST);
  EXPECT_EQ(HostGfx_TestCooperativeLevel(device_), HOSTGFX_ERR_DEVICENOTRESET);

  // A live default-pool object blocks the reset and the device stays not reset.
  EXPECT_EQ(HostGfx_Reset(device_, &params_), HOSTGFX_ERR_INVALIDCALL);
  EXPECT_EQ(HostGfx_TestCooperativeLevel(device_), HOSTGFX_ERR_DEVICENOTRESET);
  HostGfx_Release(target);
  // So does a reference to the back buffer beyond the device's own.
  HostGfxSurface* back = nullptr;
  HostGfx_GetBackBuffer(device_, 0, 0, HOSTGFX_BACKBUFFER_TYPE_MONO, &back);
  EXPECT_EQ(HostGfx_Reset(device_, &params_), HOSTGFX_ERR_INVALIDCALL);
  HostGfx_Release(back);
  // With the render target and the extra back buffer reference both gone, nothing blocks the
  // reset. The managed texture may stay.
  EXPECT_EQ(HostGfx_Reset(device_, &params_), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_TestCooperativeLevel(device_), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetRefCount(managed), 1u);  // managed objects survive a reset
  HostGfx_Release(managed);
}

TEST_F(GfxDeviceTest, ResetRestoresDefaultStateAndNewSize) {
  CreateDefault();
  // The value 1 differs from the default of 3, so reading 3 after the reset proves the state was
  // restored and not merely left alone.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_CULLMODE, 1);
  HostGfxPresentParams pp = Windowed(32, 16);
  ASSERT_EQ(HostGfx_Reset(device_, &pp), HOSTGFX_OK);
  uint32_t cull = 0;
  HostGfx_GetRenderState(device_, HOSTGFX_RS_CULLMODE, &cull);
  EXPECT_EQ(cull, 3u);
  HostGfxViewport vp;
  HostGfx_GetViewport(device_, &vp);
  EXPECT_EQ(vp.width, 32u);
  EXPECT_EQ(vp.height, 16u);
  EXPECT_EQ(HostGfx_GetFrame(device_)->width, 32u);
}

TEST_F(GfxDeviceTest, CallsFromAnotherThreadGoToTheAssertionHook) {
  CreateDefault();
  struct Seen {
    int count = 0;
    std::string text;
  } seen;
  // A lambda without captures can serve as a plain function pointer, so the counters travel
  // through the user argument. The threads are joined before the counters are read, so no lock is
  // needed.
  HostGfx_SetAssertHook(
      [](void* user, const char* message) {
        auto* s = static_cast<Seen*>(user);
        s->count++;
        s->text = message;
      },
      &seen);
  HostGfx_SetOwnerThread(device_, HostGfx_CurrentThread());
  EXPECT_EQ(HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0), HOSTGFX_OK);
  EXPECT_EQ(seen.count, 0);
  // A call from a thread other than the owner is reported once. The hook returns, so the test
  // carries on instead of aborting.
  std::thread other([&] { HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 1); });
  other.join();
  EXPECT_EQ(seen.count, 1);
  EXPECT_NE(seen.text.find("SetRenderState"), std::string::npos) << seen.text;
  HostGfx_SetOwnerThread(device_, HOSTGFX_OWNER_ANY);
  std::thread free([&] { HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0); });
  free.join();
  EXPECT_EQ(seen.count, 1);
  // With nobody as owner even the thread that created the device is reported, and with a different
  // message.
  HostGfx_SetOwnerThread(device_, HOSTGFX_OWNER_NOBODY);
  HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0, 1.0f, 0);
  EXPECT_EQ(seen.count, 2);
  EXPECT_NE(seen.text.find("no thread holds"), std::string::npos) << seen.text;

  // The engine's own word, followed as it changes.
  std::atomic<uint32_t> word{HostGfx_CurrentThread()};
  // The device keeps the address and looks at the word on later calls, so a store changes the
  // owner without another call to the device. The word is a local and must be detached before it
  // goes out of scope.
  HostGfx_SetOwnerWord(device_, &word);
  HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0, 1.0f, 0);
  EXPECT_EQ(seen.count, 2);
  // Adding one merely gives an id that differs from the caller's; no such thread has to exist.
  word.store(HostGfx_CurrentThread() + 1);
  HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0, 1.0f, 0);
  EXPECT_EQ(seen.count, 3);
  EXPECT_EQ(HostGfx_GetOwnerThread(device_), HostGfx_CurrentThread() + 1);
  HostGfx_SetOwnerWord(device_, nullptr);
  HostGfx_SetOwnerThread(device_, HOSTGFX_OWNER_ANY);
  // The hook points at seen, a local of this test, so it must be removed before the test returns.
  HostGfx_SetAssertHook(nullptr, nullptr);
}

TEST_F(GfxDeviceTest, DefaultAssertionAborts) {
  CreateDefault();
  HostGfx_SetOwnerThread(device_, HostGfx_CurrentThread() + 1);
  // The death test runs the call in a child process and matches the text against its error output,
  // so the device in this process survives and its owner can be put back afterwards.
  EXPECT_DEATH(HostGfx_BeginScene(device_), "belongs to thread");
  HostGfx_SetOwnerThread(device_, 0);
}

TEST_F(GfxDeviceTest, EventQueriesAnswerAfterTheConfiguredPolls) {
  HostGfx_GetMachineConfig()->queryPollsBeforeDone = 2;
  CreateDefault();
  // Without an output pointer the call answers whether the query type is supported and leaves
  // nothing to release.
  EXPECT_EQ(HostGfx_CreateQuery(device_, HOSTGFX_QUERY_EVENT, nullptr), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_CreateQuery(device_, HOSTGFX_QUERY_OCCLUSION, nullptr), HOSTGFX_ERR_NOTAVAILABLE);
  HostGfxQuery* q = nullptr;
  ASSERT_EQ(HostGfx_CreateQuery(device_, HOSTGFX_QUERY_EVENT, &q), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_QueryIssue(q, HOSTGFX_ISSUE_END), HOSTGFX_OK);
  int32_t done = 0;
  // Two configured polls mean two "false" answers, and the third delivers the result. Unfinished
  // polls are counted as calls too, hence 3 below.
  EXPECT_EQ(HostGfx_QueryGetData(q, &done, 4, HOSTGFX_GETDATA_FLUSH), HOSTGFX_FALSE);
  EXPECT_EQ(HostGfx_QueryGetData(q, &done, 4, HOSTGFX_GETDATA_FLUSH), HOSTGFX_FALSE);
  EXPECT_EQ(HostGfx_QueryGetData(q, &done, 4, HOSTGFX_GETDATA_FLUSH), HOSTGFX_OK);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(HostGfx_GetCallCount(device_, HOSTGFX_CALL_GetData), 3u);
  HostGfx_LoseDevice(device_, 1);
  // Loss is reported even when no data is asked for, so code waiting on a query can stop polling.
  // The query itself still has to be released.
  EXPECT_EQ(HostGfx_QueryGetData(q, nullptr, 0, 0), HOSTGFX_ERR_DEVICELOST);
  HostGfx_Release(q);
}

TEST_F(GfxDeviceTest, LossScriptedFromAnotherThreadReachesTheOwner) {
  CreateDefault();
  HostGfx_SetOwnerThread(device_, HostGfx_CurrentThread());  // scripting is not a device call
  std::thread script([&] { HostGfx_LoseDevice(device_, 0); });
  script.join();
  // Reading the state does not advance it, so it still shows "lost". With zero lost polls
  // scripted, the first cooperative-level poll moves straight on to "not reset", and the owner may
  // then reset.
  EXPECT_EQ(HostGfx_GetCooperativeState(device_), (uint32_t)HOSTGFX_COOP_LOST);
  EXPECT_EQ(HostGfx_TestCooperativeLevel(device_), HOSTGFX_ERR_DEVICENOTRESET);
  EXPECT_EQ(HostGfx_Reset(device_, &params_), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetCooperativeState(device_), (uint32_t)HOSTGFX_COOP_OK);
  HostGfx_SetOwnerThread(device_, HOSTGFX_OWNER_ANY);
}
