// Clears, copies and present, read back from the frame sink.
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <string>

#include "tests/host/gfx/gfx_test_support.h"
#include "tests/support/temp_folder.h"

// Drives a device through clears, fills, stretches, surface copies and presents, and checks exact
// pixel values, read either from a surface or from the frame that a present leaves behind. A test
// makes its device with CreateDefault or with parameters of its own, writes to the back buffer or
// another target, then reads back. The two sink tests attach their sink before creating the
// device, because its client size decides the size of the back buffer. Surfaces taken from the
// device are released inside the test, ahead of the fixture's teardown.
static HostGfxRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return HostGfxRect{l, t, r, b}; }

TEST_F(GfxDeviceTest, ClearsReachTheFrameSinkOnPresent) {
  CreateDefault();
  // The frame can be read before anything has been presented; its count then stands at zero.
  EXPECT_EQ(HostGfx_GetFrame(device_)->presentCount, 0u);
  ASSERT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER | HOSTGFX_CLEAR_STENCIL,
                          0xFF102030u, 0.5f, 7),
            HOSTGFX_OK);
  HostGfxRect corner = Rect(60, 28, 100, 100);  // clipped to the viewport
  // Of the rectangle only the 4 x 4 pixels from (60, 28) to (63, 31) lie on the 64 x 32 target.
  // The flags name the colour target alone, so the 1.0 and 0 passed here must not replace the 0.5
  // and 7 of the first clear, which the depth read at the end confirms.
  ASSERT_EQ(HostGfx_Clear(device_, 1, &corner, HOSTGFX_CLEAR_TARGET, 0x80FF0000u, 1.0f, 0), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
  const HostGfxFrame* frame = HostGfx_GetFrame(device_);
  EXPECT_EQ(frame->presentCount, 1u);
  EXPECT_EQ(frame->width, kWidth);
  EXPECT_EQ(frame->pitch, kWidth * 4);
  EXPECT_EQ(HostGfx_GetFramePixel(device_, 0, 0), 0xFF102030u);
  EXPECT_EQ(HostGfx_GetFramePixel(device_, 59, 27), 0xFF102030u);
  EXPECT_EQ(HostGfx_GetFramePixel(device_, 60, 28), 0xFFFF0000u) << "the frame has no alpha";
  // Indexing by width works because the pitch was just checked to be four bytes a pixel: 31 * 64 +
  // 63 = 2047 is the last pixel of the frame.
  EXPECT_EQ(frame->pixels[31 * kWidth + 63], 0xFFFF0000u);

  HostGfxSurface* depth = nullptr;
  ASSERT_EQ(HostGfx_GetDepthStencilSurface(device_, &depth), HOSTGFX_OK);
  float z = 0;
  uint32_t s = 0;
  ASSERT_TRUE(HostGfx_ReadDepthStencil(depth, 3, 3, &z, &s));
  EXPECT_NEAR(z, 0.5f, 1e-6f);
  EXPECT_EQ(s, 7u);
  HostGfx_Release(depth);
}

TEST_F(GfxDeviceTest, ClearFollowsTheViewportAndEveryTarget) {
  CreateDefault();
  HostGfxSurface* second = nullptr;
  // The second target has another format than the first, so one clear has to convert its colour
  // for each target.
  ASSERT_EQ(HostGfx_CreateRenderTarget(device_, kWidth, kHeight, HOSTGFX_FMT_R5G6B5, 0, 0, 0, &second), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_SetRenderTarget(device_, 1, second), HOSTGFX_OK);
  // Covers x 8 to 23 and y 4 to 11. The reads of the back buffer take a pixel on either side of
  // the left edge and of the right edge, which catches a border that is off by one.
  HostGfxViewport vp{8, 4, 16, 8, 0.0f, 1.0f};
  ASSERT_EQ(HostGfx_SetViewport(device_, &vp), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0), HOSTGFX_OK);
  HostGfxSurface* back = nullptr;
  HostGfx_GetBackBuffer(device_, 0, 0, HOSTGFX_BACKBUFFER_TYPE_MONO, &back);
  // Nothing has cleared the back buffer before, so a pixel outside the viewport still reads as the
  // zero it started with.
  EXPECT_EQ(HostGfx_ReadPixel(back, 7, 4), 0u);
  EXPECT_EQ(HostGfx_ReadPixel(back, 8, 4), 0xFFFFFFFFu);
  EXPECT_EQ(HostGfx_ReadPixel(back, 23, 11), 0xFFFFFFFFu);
  EXPECT_EQ(HostGfx_ReadPixel(back, 24, 11), 0u);
  EXPECT_EQ(HostGfx_ReadPixel(second, 8, 4), 0xFFFFFFFFu);
  EXPECT_EQ(HostGfx_ReadPixel(second, 0, 0), 0xFF000000u);  // no alpha in R5G6B5
  // 60 + 16 = 76 passes the right edge of the 64-wide target. A viewport is refused for that,
  // whereas a clear rectangle that runs over is cut down.
  HostGfxViewport outside{60, 0, 16, 8, 0.0f, 1.0f};
  EXPECT_EQ(HostGfx_SetViewport(device_, &outside), HOSTGFX_ERR_INVALIDCALL);
  // Setting render target 0 resets the viewport to the whole target.
  ASSERT_EQ(HostGfx_SetRenderTarget(device_, 0, back), HOSTGFX_OK);
  // Until this call vp still holds 8, 4, 16, 8 from above, so the checks below can pass only on
  // values the device wrote.
  HostGfx_GetViewport(device_, &vp);
  EXPECT_EQ(vp.x, 0u);
  EXPECT_EQ(vp.width, kWidth);
  // Target 0 cannot be emptied, though target 1 is emptied with the same null a few lines down.
  // Index 4 is refused even with a valid surface.
  EXPECT_EQ(HostGfx_SetRenderTarget(device_, 0, nullptr), HOSTGFX_ERR_INVALIDCALL);
  EXPECT_EQ(HostGfx_SetRenderTarget(device_, 4, second), HOSTGFX_ERR_INVALIDCALL);
  HostGfx_SetRenderTarget(device_, 1, nullptr);
  HostGfx_Release(back);
  HostGfx_Release(second);
}

TEST_F(GfxDeviceTest, ClearRefusesWhatIsNotBound) {
  HostGfxPresentParams pp = Windowed();
  pp.enableAutoDepthStencil = 0;
  ASSERT_EQ(Create(pp), HOSTGFX_OK);
  // With no depth surface bound, a depth clear is an error and not a silent no-op.
  EXPECT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_ZBUFFER, 0, 1.0f, 0), HOSTGFX_ERR_INVALIDCALL);
  HostGfxSurface* d24x8 = nullptr;
  ASSERT_EQ(HostGfx_CreateDepthStencilSurface(device_, kWidth, kHeight, HOSTGFX_FMT_D24X8, 0, 0, 0, &d24x8),
            HOSTGFX_OK);
  HostGfx_SetDepthStencilSurface(device_, d24x8);
  // D24X8 stores depth but no stencil, so the stencil clear fails although a surface is bound.
  EXPECT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_STENCIL, 0, 1.0f, 0), HOSTGFX_ERR_INVALIDCALL);
  // The depth value has to lie within 0 to 1: 1.5 is refused on the very surface that accepts 0.25
  // next.
  EXPECT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_ZBUFFER, 0, 1.5f, 0), HOSTGFX_ERR_INVALIDCALL);
  EXPECT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_ZBUFFER, 0, 0.25f, 0), HOSTGFX_OK);
  HostGfx_SetDepthStencilSurface(device_, nullptr);
  HostGfx_Release(d24x8);
}

TEST_F(GfxDeviceTest, StretchRectScalesAndConverts) {
  CreateDefault();
  HostGfxSurface* small = nullptr;
  ASSERT_EQ(HostGfx_CreateRenderTarget(device_, 2, 2, HOSTGFX_FMT_X8R8G8B8, 0, 0, 0, &small), HOSTGFX_OK);
  HostGfxRect r = Rect(0, 0, 1, 1);
  // The whole surface turns blue first and then its top left texel red; in the other order the
  // blue fill would wipe out the red one.
  HostGfx_ColorFill(device_, small, nullptr, 0xFF0000FFu);
  HostGfx_ColorFill(device_, small, &r, 0xFFFF0000u);
  HostGfxSurface* back = nullptr;
  HostGfx_GetBackBuffer(device_, 0, 0, HOSTGFX_BACKBUFFER_TYPE_MONO, &back);
  // Two texels spread over eight pixels give each texel a 4 x 4 block. Pixel 3 has its centre at
  // 3.5 * 2 / 8 = 0.875, still in texel 0, and pixel 4 at 1.125, in texel 1. Pixel (8, 0) lies
  // past the rectangle and stays untouched.
  HostGfxRect dst = Rect(0, 0, 8, 8);
  ASSERT_EQ(HostGfx_StretchRect(device_, small, nullptr, back, &dst, HOSTGFX_TEXF_POINT), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_ReadPixel(back, 3, 3), 0xFFFF0000u);
  EXPECT_EQ(HostGfx_ReadPixel(back, 4, 3), 0xFF0000FFu);
  EXPECT_EQ(HostGfx_ReadPixel(back, 7, 7), 0xFF0000FFu);
  EXPECT_EQ(HostGfx_ReadPixel(back, 8, 0), 0u);
  // Linear filtering blends between texel centres.
  HostGfxRect wide = Rect(0, 0, 4, 1);
  HostGfxRect top = Rect(0, 0, 2, 1);
  ASSERT_EQ(HostGfx_StretchRect(device_, small, &top, back, &wide, HOSTGFX_TEXF_LINEAR), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_ReadPixel(back, 0, 0), 0xFFFF0000u);
  // The centre of pixel 1 falls at 1.5 * 2 / 4 = 0.75 in the source, a quarter of the way from
  // texel centre 0.5 to 1.5. That leaves 255 * 0.75 = 191 (0xBF) red and 255 * 0.25 = 64 (0x40)
  // blue. Pixels 0 and 3 map to 0.25 and 1.75, outside the two centres, and keep a pure colour.
  EXPECT_EQ(HostGfx_ReadPixel(back, 1, 0), 0xFFBF0040u);
  EXPECT_EQ(HostGfx_ReadPixel(back, 3, 0), 0xFF0000FFu);
  EXPECT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
  // The linear stretch wrote row 0 only, so this pixel still shows the red of the point stretch.
  EXPECT_EQ(HostGfx_GetFramePixel(device_, 3, 3), 0xFFFF0000u);

  // Managed and system-memory surfaces are not StretchRect sources.
  HostGfxSurface* sys = nullptr;
  ASSERT_EQ(HostGfx_CreateOffscreenPlainSurface(device_, 2, 2, HOSTGFX_FMT_X8R8G8B8, HOSTGFX_POOL_SYSTEMMEM, &sys),
            HOSTGFX_OK);
  EXPECT_EQ(HostGfx_StretchRect(device_, sys, nullptr, back, nullptr, HOSTGFX_TEXF_NONE), HOSTGFX_ERR_INVALIDCALL);
  HostGfx_Release(sys);
  HostGfx_Release(back);
  HostGfx_Release(small);
}

TEST_F(GfxDeviceTest, RenderTargetReadBackAndUploadCopyTheSurface) {
  CreateDefault();
  HostGfxTexture* rt = nullptr;
  ASSERT_EQ(HostGfx_CreateTexture(device_, 4, 4, 1, HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_FMT_A8R8G8B8,
                                  HOSTGFX_POOL_DEFAULT, &rt),
            HOSTGFX_OK);
  HostGfxSurface* level = nullptr;
  HostGfx_TextureGetSurfaceLevel(rt, 0, &level);
  ASSERT_EQ(HostGfx_SetRenderTarget(device_, 0, level), HOSTGFX_OK);
  HostGfx_SetDepthStencilSurface(device_, nullptr);
  ASSERT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0x11223344u, 1.0f, 0), HOSTGFX_OK);

  HostGfxSurface* sys = nullptr;
  ASSERT_EQ(HostGfx_CreateOffscreenPlainSurface(device_, 4, 4, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_SYSTEMMEM, &sys),
            HOSTGFX_OK);
  ASSERT_EQ(HostGfx_GetRenderTargetData(device_, level, sys), HOSTGFX_OK);
  HostGfxLockedRect lr;
  ASSERT_EQ(HostGfx_SurfaceLockRect(sys, &lr, nullptr, 0), HOSTGFX_OK);
  uint32_t pixel;
  std::memcpy(&pixel, lr.bits, 4);
  EXPECT_EQ(pixel, 0x11223344u);
  pixel = 0xAABBCCDDu;
  // Steps one pitch down and four bytes across, to the texel at (1, 1). The row step has to come
  // from the lock, since a pitch may be wider than the 16 bytes of four texels.
  std::memcpy(static_cast<uint8_t*>(lr.bits) + lr.pitch + 4, &pixel, 4);
  HostGfx_SurfaceUnlockRect(sys);

  // The 2 x 2 block from (1, 1) lands at (0, 0), so the marked texel moves to the corner, and (1,
  // 1) receives the old (2, 2), which still has the clear colour.
  HostGfxRect src = Rect(1, 1, 3, 3);
  const int32_t at[2] = {0, 0};
  ASSERT_EQ(HostGfx_UpdateSurface(device_, sys, &src, level, at), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_ReadPixel(level, 0, 0), 0xAABBCCDDu);
  EXPECT_EQ(HostGfx_ReadPixel(level, 1, 1), 0x11223344u);
  HostGfxSurface* small = nullptr;
  ASSERT_EQ(HostGfx_CreateOffscreenPlainSurface(device_, 2, 2, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_SYSTEMMEM, &small),
            HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetRenderTargetData(device_, level, small), HOSTGFX_ERR_INVALIDCALL) << "sizes differ";

  HostGfxSurface* back = nullptr;
  HostGfx_GetBackBuffer(device_, 0, 0, HOSTGFX_BACKBUFFER_TYPE_MONO, &back);
  // The back buffer takes over as target 0 before the releases, so that the texture's level is no
  // longer bound when the count of live objects is checked.
  HostGfx_SetRenderTarget(device_, 0, back);
  HostGfx_Release(back);
  HostGfx_Release(small);
  HostGfx_Release(sys);
  HostGfx_Release(level);
  HostGfx_Release(rt);
  EXPECT_EQ(HostGfx_GetLiveObjectCount(device_), 0u);
}

TEST_F(GfxDeviceTest, PixelFormatsRoundTripThroughFills) {
  CreateDefault();
  // Each colour is filled in and read back as eight-bit channels, with the loss its format brings.
  // In R5G6B5 green 0x80 becomes 32 of 63 and reads as 130, or 0x82. In A1R5G5B5 alpha 0x7F is
  // just under half and drops to 0. X8R8G8B8 keeps no alpha and reads as opaque.
  struct Case {
    uint32_t format;
    uint32_t color, expected;
  } cases[] = {
      {HOSTGFX_FMT_A8R8G8B8, 0x80402010u, 0x80402010u},
      {HOSTGFX_FMT_X8R8G8B8, 0x80402010u, 0xFF402010u},
      {HOSTGFX_FMT_R5G6B5, 0xFFFF8000u, 0xFFFF8200u},
      {HOSTGFX_FMT_A1R5G5B5, 0x7FFFFFFFu, 0x00FFFFFFu},
      {HOSTGFX_FMT_A2R10G10B10, 0xFF00FF00u, 0xFF00FF00u},
      {HOSTGFX_FMT_A16B16G16R16F, 0xFF336699u, 0xFF336699u},
      {HOSTGFX_FMT_A32B32G32R32F, 0x12345678u, 0x12345678u},
      {HOSTGFX_FMT_A8B8G8R8, 0x80402010u, 0x80402010u},
  };
  for (const Case& c : cases) {
    HostGfxSurface* s = nullptr;
    ASSERT_EQ(HostGfx_CreateRenderTarget(device_, 2, 2, c.format, 0, 0, 0, &s), HOSTGFX_OK) << c.format;
    ASSERT_EQ(HostGfx_ColorFill(device_, s, nullptr, c.color), HOSTGFX_OK);
    EXPECT_EQ(HostGfx_ReadPixel(s, 1, 1), c.expected) << "format " << c.format;
    HostGfx_Release(s);
  }
}

TEST_F(GfxDeviceTest, PresentFlipsBackBuffersAndFeedsTheWindowSink) {
  struct Sink {
    int frames = 0;
    uint32_t firstPixel = 0;
  } seen;
  HostGfxWindowSink sink{};
  // The test looks at seen straight after Present and takes no lock, so it relies on this sink
  // having run by the time Present returns.
  sink.present = [](void* user, const HostGfxFrame* frame) {
    auto* s = static_cast<Sink*>(user);
    s->frames++;
    s->firstPixel = frame->pixels[0];
  };
  sink.user = &seen;
  sink.clientWidth = 40;
  sink.clientHeight = 20;
  // Has to come before the device is created: the zero size asked for below is replaced by this
  // sink's 40 x 20, and the result is written back into params_.
  ASSERT_TRUE(HostGfx_AttachWindowSink(Window(), &sink));
  HostGfxPresentParams pp = Windowed(0, 0);
  pp.backBufferCount = 2;
  ASSERT_EQ(Create(pp), HOSTGFX_OK);
  EXPECT_EQ(params_.backBufferWidth, 40u) << "a zero size takes the window's client size";
  HostGfxSurface* first = nullptr;
  HostGfxSurface* second = nullptr;
  HostGfx_GetBackBuffer(device_, 0, 0, HOSTGFX_BACKBUFFER_TYPE_MONO, &first);
  HostGfx_GetBackBuffer(device_, 0, 1, HOSTGFX_BACKBUFFER_TYPE_MONO, &second);
  HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
  ASSERT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
  EXPECT_EQ(seen.frames, 1);
  EXPECT_EQ(seen.firstPixel, 0xFF00FF00u);
  // After one present, index 0 must give the surface that was at index 1: the surfaces themselves
  // change places. Each GetBackBuffer hands out a reference, so now is released as well as second
  // although they are the same surface.
  HostGfxSurface* now = nullptr;
  HostGfx_GetBackBuffer(device_, 0, 0, HOSTGFX_BACKBUFFER_TYPE_MONO, &now);
  EXPECT_EQ(now, second);
  HostGfx_Release(now);
  HostGfx_Release(first);
  HostGfx_Release(second);
  HostGfx_DetachWindowSink(Window());
  // Presenting goes on without a sink: the device's own count reaches 2 while the sink's stays at
  // 1.
  HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(seen.frames, 1);
  EXPECT_EQ(HostGfx_GetFrame(device_)->presentCount, 2u);
}

// A sink that takes its frames on a thread of its own (a real display) gets every frame, in
// order, each whole while it reads it although the device draws and presents the next frames
// meanwhile; the device's frame is the last presented; once the sink is detached nothing reaches it.
TEST_F(GfxDeviceTest, ASinkThatTakesFramesAwayReadsEachFrameWholeAndInOrder) {
  struct Sink {
    std::mutex lock;
    std::vector<uint32_t> firsts;
    uint32_t torn = 0;  // frames whose pixels changed while the sink read them
    std::thread::id thread;
  } seen;
  HostGfxWindowSink sink{};
  sink.present = [](void* user, const HostGfxFrame* frame) {
    auto* s = static_cast<Sink*>(user);
    // Read before the pause, so that a frame overwritten in the meantime no longer matches this
    // colour when its pixels are compared.
    const uint32_t first = frame->pixels[0];
    // A slow display: the drawing thread is two frames on by the time the copy ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const uint32_t n = frame->width * frame->height;
    bool whole = true;
    for (uint32_t i = 0; i < n; ++i) whole = whole && frame->pixels[i] == first;
    // Taken only to store the result. Holding it during the pause would not change the picture,
    // but the shared fields are all that needs it.
    std::lock_guard<std::mutex> guard(s->lock);
    s->firsts.push_back(first);
    s->torn += whole ? 0 : 1;
    s->thread = std::this_thread::get_id();
  };
  sink.user = &seen;
  sink.clientWidth = 40;
  sink.clientHeight = 20;
  sink.flags = HOSTGFX_SINK_AWAY;
  ASSERT_TRUE(HostGfx_AttachWindowSink(Window(), &sink));
  ASSERT_EQ(Create(Windowed(0, 0)), HOSTGFX_OK);
  std::vector<uint32_t> colours;
  for (uint32_t i = 0; i < 12; ++i) {
    // Twelve different greys, from 0xFF000000 by way of 0xFF151515 to 0xFFE7E7E7 at i = 11, with
    // no carry between the bytes. A lost, repeated or swapped frame therefore changes the sink's
    // list.
    const uint32_t colour = 0xFF000000u | (i * 0x151515u);
    colours.push_back(colour);
    HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, colour, 1.0f, 0);
    ASSERT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
    EXPECT_EQ(HostGfx_GetFramePixel(device_, 39, 19), colour) << "the device's frame is the one just presented";
  }
  // The full list is compared right after this call, so detaching has to wait until the frames
  // still on their way have been delivered.
  HostGfx_DetachWindowSink(Window());
  {
    // The inner braces end this guard early. The same mutex is locked again at the end of the
    // test, and one thread may not lock a std::mutex it already holds.
    std::lock_guard<std::mutex> guard(seen.lock);
    EXPECT_EQ(seen.firsts, colours) << "every frame reaches the sink, in order, once the sink is detached";
    EXPECT_EQ(seen.torn, 0u) << "a frame's pixels stay as they are while the sink reads them";
    EXPECT_NE(seen.thread, std::this_thread::get_id()) << "the sink takes its frames on another thread";
  }
  HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0xFF123456u, 1.0f, 0);
  HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr);
  std::lock_guard<std::mutex> guard(seen.lock);
  EXPECT_EQ(seen.firsts.size(), colours.size()) << "a detached sink gets nothing more";
}

TEST_F(GfxDeviceTest, FramesWriteAsPngFiles) {
  CreateDefault();
  HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0xFF336699u, 1.0f, 0);
  ASSERT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
  TEMP_FOLDER folder;
  ASSERT_TRUE(HostGfx_WriteFramePng(HostGfx_GetFrame(device_), (folder / "frame.png").c_str()));
  std::string bytes = folder.ReadFile("frame.png");
  // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes together. The
  // assertion stops the test before the reads below could run past a shorter file.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // PNG stores its numbers with the high byte first: 00 00 00 40 is 64. The cast to uint8_t comes
  // first because char may be signed, and a byte of 0x80 or more would otherwise spread ones over
  // the higher bits.
  auto be32 = [&](size_t at) {
    return (uint32_t)(uint8_t)bytes[at] << 24 | (uint32_t)(uint8_t)bytes[at + 1] << 16 |
           (uint32_t)(uint8_t)bytes[at + 2] << 8 | (uint8_t)bytes[at + 3];
  };
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(be32(16), kWidth);
  EXPECT_EQ(be32(20), kHeight);
  // The path goes through a subfolder that the test never creates, and the writer has to report
  // the failure by its return value.
  EXPECT_FALSE(HostGfx_WriteFramePng(HostGfx_GetFrame(device_), (folder / "missing/frame.png").c_str()));
}
