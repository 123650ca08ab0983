// A software graphics device of a given back-buffer size for the device benchmarks, with the
// objects they make released with it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gfx/gfx.h"
#include "tests/support/hostgfx_params.h"

struct BenchDevice {
  HostGfxSystem* system = nullptr;
  HostGfxDevice* device = nullptr;
  std::vector<HostGfxObject*> objects;

  BenchDevice(uint32_t width, uint32_t height) {
    HostGfx_ResetMachine();
    system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    static int window;
    HostGfxPresentParams pp = TestWindowedParams(width, height, &window);
    HostGfx_CreateDevice(system, 0, HOSTGFX_DEVTYPE_HAL, &window, HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING, &pp,
                         &device);
  }
  ~BenchDevice() {
    for (HostGfxObject* o : objects) HostGfx_Release(o);
    HostGfx_Release(device);
    HostGfx_Release(system);
  }
  BenchDevice(const BenchDevice&) = delete;
  BenchDevice& operator=(const BenchDevice&) = delete;

  // Built-in shaders by name (null: left as they are), bound and kept.
  void UseBuiltins(const char* vertexShader, const char* pixelShader) {
    uint8_t code[128];
    if (vertexShader) {
      HostGfxVertexShader* vs = nullptr;
      HostGfx_BuiltinShaderCode(vertexShader, code, sizeof(code));
      HostGfx_CreateVertexShader(device, code, &vs);
      objects.push_back(vs);
      HostGfx_SetVertexShader(device, vs);
    }
    if (pixelShader) {
      HostGfxPixelShader* ps = nullptr;
      HostGfx_BuiltinShaderCode(pixelShader, code, sizeof(code));
      HostGfx_CreatePixelShader(device, code, &ps);
      objects.push_back(ps);
      HostGfx_SetPixelShader(device, ps);
    }
  }
  // The immediate-mode layout: position, colour, one texture coordinate.
  void UsePrimLayout() {
    const HostGfxVertexElement elements[] = {
        {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
        {0, 12, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
        {0, 16, HOSTGFX_DECLTYPE_FLOAT2, 0, HOSTGFX_DECLUSAGE_TEXCOORD, 0},
        HOSTGFX_DECL_END,
    };
    HostGfxVertexDeclaration* decl = nullptr;
    HostGfx_CreateVertexDeclaration(device, elements, &decl);
    objects.push_back(decl);
    HostGfx_SetVertexDeclaration(device, decl);
  }
};
