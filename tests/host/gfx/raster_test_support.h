// A device drawing into its back buffer, with helpers for screen-space quads and pixel reads.
#pragma once

#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/host/gfx/gfx_test_support.h"

// Pre-transformed vertex: screen position, reciprocal w, colour, one texture coordinate.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
constexpr uint32_t kScreenFvf = HOSTGFX_FVF_XYZRHW | HOSTGFX_FVF_DIFFUSE | (1u << HOSTGFX_FVF_TEXCOUNT_SHIFT);

// The primitive layout of the engine's immediate-mode drawing: position, colour, texcoord.
struct PrimVertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};

class RasterTest : public GfxDeviceTest {
 protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    CreateDefault();
    ASSERT_EQ(HostGfx_GetBackBuffer(device_, 0, 0, HOSTGFX_BACKBUFFER_TYPE_MONO, &back_), HOSTGFX_OK);
    ASSERT_EQ(HostGfx_GetDepthStencilSurface(device_, &depth_), HOSTGFX_OK);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_CULLMODE, 1);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_LIGHTING, 0);
    ASSERT_EQ(HostGfx_BeginScene(device_), HOSTGFX_OK);
  }
  void TearDown() override {
    for (HostGfxObject* o : owned_) HostGfx_Release(o);
    if (back_) HostGfx_Release(back_);
    if (depth_) HostGfx_Release(depth_);
    GfxDeviceTest::TearDown();
  }

  void Clear(uint32_t color, float z = 1.0f) {
    ASSERT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER, color, z, 0),
              HOSTGFX_OK);
  }
  uint32_t Pixel(uint32_t x, uint32_t y) { return HostGfx_ReadPixel(back_, x, y); }
  float Depth(uint32_t x, uint32_t y) {
    float z = -1.0f;
    HostGfx_ReadDepthStencil(depth_, x, y, &z, nullptr);
    return z;
  }

  // An axis-aligned quad in screen space, texture coordinates 0..1 (or as given), as a list.
  void Quad(float x0, float y0, float x1, float y1, float z, uint32_t color, float u0 = 0.0f, float v0 = 0.0f,
            float u1 = 1.0f, float v1 = 1.0f) {
    ScreenVertex v[6] = {
        {x0, y0, z, 1.0f, color, u0, v0}, {x1, y0, z, 1.0f, color, u1, v0}, {x0, y1, z, 1.0f, color, u0, v1},
        {x1, y0, z, 1.0f, color, u1, v0}, {x1, y1, z, 1.0f, color, u1, v1}, {x0, y1, z, 1.0f, color, u0, v1},
    };
    HostGfx_SetFVF(device_, kScreenFvf);
    ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 2, v, sizeof(ScreenVertex)), HOSTGFX_OK);
  }

  HostGfxTexture* Texture(uint32_t width, uint32_t height, uint32_t levels, uint32_t format) {
    HostGfxTexture* t = nullptr;
    EXPECT_EQ(HostGfx_CreateTexture(device_, width, height, levels, 0, format, HOSTGFX_POOL_MANAGED, &t), HOSTGFX_OK);
    if (t) owned_.push_back(t);
    return t;
  }
  // Fills a level of an A8R8G8B8 texture from rows of pixels.
  void Fill(HostGfxTexture* t, uint32_t level, const uint32_t* pixels, uint32_t width, uint32_t height) {
    HostGfxLockedRect r;
    ASSERT_EQ(HostGfx_TextureLockRect(t, level, &r, nullptr, 0), HOSTGFX_OK);
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(static_cast<uint8_t*>(r.bits) + (size_t)y * r.pitch, pixels + (size_t)y * width, 4 * width);
    ASSERT_EQ(HostGfx_TextureUnlockRect(t, level), HOSTGFX_OK);
  }

  // A test's pixel function registered under name, reading the colour (and, with two inputs, the
  // first texture coordinate); its shader, kept until the test ends, or null.
  HostGfxPixelShader* PixelFunctionShader(const char* name, HostGfxPixelFn pixel, uint32_t inputs, uint32_t flags,
                                          HostGfxQuadPixelFn quad = nullptr) {
    HostGfxShaderEntry e{};
    std::snprintf(e.name, sizeof(e.name), "%s", name);
    e.stage = HOSTGFX_SHADER_PIXEL;
    e.pixel = pixel;
    e.quadPixel = quad;
    e.inputCount = inputs;
    e.inputs[0] = {HOSTGFX_DECLUSAGE_COLOR, 0};
    e.inputs[1] = {HOSTGFX_DECLUSAGE_TEXCOORD, 0};
    e.flags = flags;
    uint8_t code[64];
    HostGfxPixelShader* ps = nullptr;
    if (!HostGfx_RegisterShader(&e) ||
        HostGfx_MakeShaderCode(e.name, HOSTGFX_SHADER_PIXEL | 0x300, nullptr, 0, code, sizeof(code)) == 0 ||
        HostGfx_CreatePixelShader(device_, code, &ps) != HOSTGFX_OK)
      return nullptr;
    owned_.push_back(ps);
    return ps;
  }

  // Built-in shaders by name, kept until the test ends.
  void UseBuiltins(const char* vs, const char* ps) {
    uint8_t code[128];
    if (vs) {
      ASSERT_GT(HostGfx_BuiltinShaderCode(vs, code, sizeof(code)), 0u) << vs;
      HostGfxVertexShader* s = nullptr;
      ASSERT_EQ(HostGfx_CreateVertexShader(device_, code, &s), HOSTGFX_OK) << vs;
      owned_.push_back(s);
      HostGfx_SetVertexShader(device_, s);
    }
    if (ps) {
      ASSERT_GT(HostGfx_BuiltinShaderCode(ps, code, sizeof(code)), 0u) << ps;
      HostGfxPixelShader* s = nullptr;
      ASSERT_EQ(HostGfx_CreatePixelShader(device_, code, &s), HOSTGFX_OK) << ps;
      owned_.push_back(s);
      HostGfx_SetPixelShader(device_, s);
    }
  }
  // A vertex declaration, kept until the test ends.
  void UseLayout(const HostGfxVertexElement* elements) {
    HostGfxVertexDeclaration* decl = nullptr;
    ASSERT_EQ(HostGfx_CreateVertexDeclaration(device_, elements, &decl), HOSTGFX_OK);
    owned_.push_back(decl);
    HostGfx_SetVertexDeclaration(device_, decl);
  }
  // The primitive declaration and a clip transform that maps pixel coordinates to clip space.
  void UsePrimLayout() {
    const HostGfxVertexElement elements[] = {
        {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
        {0, 12, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
        {0, 16, HOSTGFX_DECLTYPE_FLOAT2, 0, HOSTGFX_DECLUSAGE_TEXCOORD, 0},
        HOSTGFX_DECL_END,
    };
    UseLayout(elements);
    const float w = (float)params_.backBufferWidth, h = (float)params_.backBufferHeight;
    const float rows[16] = {2.0f / w, 0, 0, -1.0f, 0, -2.0f / h, 0, 1.0f, 0, 0, 1, 0, 0, 0, 0, 1};
    HostGfx_SetVertexShaderConstantF(device_, 0, rows, 4);
    const float white[4] = {1, 1, 1, 1};
    HostGfx_SetPixelShaderConstantF(device_, 0, white, 1);
  }

  HostGfxSurface* back_ = nullptr;
  HostGfxSurface* depth_ = nullptr;
  std::vector<HostGfxObject*> owned_;
};
