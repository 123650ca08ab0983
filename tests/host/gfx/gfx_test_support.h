// A machine with defaults, a system object and a small windowed device with a depth buffer.
#pragma once

#include <gtest/gtest.h>

#include "host/gfx/gfx.h"
#include "tests/support/hostgfx_params.h"

// Gives each test a fresh machine and system object but leaves the device to the test, so that a
// sink can be attached or parameters changed before Create runs. Teardown releases the device
// ahead of the system it came from and expects both releases to return zero.
class GfxDeviceTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kWidth = 64;
  static constexpr uint32_t kHeight = 32;

  void SetUp() override {
    HostGfx_ResetMachine();
    system_ = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    ASSERT_NE(system_, nullptr);
  }
  void TearDown() override {
    if (device_) {
      EXPECT_EQ(HostGfx_Release(device_), 0u);
    }
    if (system_) {
      EXPECT_EQ(HostGfx_Release(system_), 0u);
    }
    HostGfx_ResetMachine();
  }

  static HostGfxPresentParams Windowed(uint32_t width = kWidth, uint32_t height = kHeight) {
    return TestWindowedParams(width, height, Window());
  }
  // The address of the static stands in for a window handle: every call returns the same one, so a
  // sink attached to it belongs to the device's window.
  static void* Window() {
    static int token;
    return &token;
  }

  HostGfxResult Create(HostGfxPresentParams pp) {
    params_ = pp;
    return HostGfx_CreateDevice(system_, 0, HOSTGFX_DEVTYPE_HAL, Window(), HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING,
                                &params_, &device_);
  }
  void CreateDefault() { ASSERT_EQ(Create(Windowed()), HOSTGFX_OK); }

  HostGfxSystem* system_ = nullptr;
  HostGfxDevice* device_ = nullptr;
  HostGfxPresentParams params_{};
};
