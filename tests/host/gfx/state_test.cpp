// States and their counting, buffers, declarations, shaders and draws.
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/host/gfx/gfx_test_support.h"

// Each counted call raises a total and, when it sets what is already in effect, a redundant count
// as well. The first blend call must therefore be a real change from the default, or the redundant
// figure below would be 3 instead of 2.
TEST_F(GfxDeviceTest, RepeatedIdenticalStatesCountAsRedundant) {
  CreateDefault();
  // Clears whatever creating the device has counted, so the exact figures below cover only the
  // calls made here.
  HostGfx_ResetCallCounts(device_);
  EXPECT_EQ(HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 1), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 1), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, 4), HOSTGFX_OK);  // already the default
  EXPECT_EQ(HostGfx_GetCallCount(device_, HOSTGFX_CALL_SetRenderState), 3u);
  EXPECT_EQ(HostGfx_GetRedundantCount(device_, HOSTGFX_CALL_SetRenderState), 2u);
  EXPECT_EQ(HostGfx_SetSamplerState(device_, 3, HOSTGFX_SAMP_MAGFILTER, HOSTGFX_TEXF_LINEAR), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_SetSamplerState(device_, 3, HOSTGFX_SAMP_MAGFILTER, HOSTGFX_TEXF_LINEAR), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetRedundantCount(device_, HOSTGFX_CALL_SetSamplerState), 1u);
  float c[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The 2 is a count of four-float registers, which is why the array holds eight floats. The
  // second upload is redundant because start register, length and contents all match the first.
  EXPECT_EQ(HostGfx_SetVertexShaderConstantF(device_, 10, c, 2), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_SetVertexShaderConstantF(device_, 10, c, 2), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetRedundantCount(device_, HOSTGFX_CALL_SetVertexShaderConstantF), 1u);
  // 3 render states + 2 sampler states + 2 constant uploads = 7. Redundant calls stay in the
  // total, and the count queries made in between add nothing to it.
  EXPECT_EQ(HostGfx_GetTotalCallCount(device_), 7u);
  HostGfx_ResetCallCounts(device_);
  EXPECT_EQ(HostGfx_GetTotalCallCount(device_), 0u);
}

// Uses the getter to find out which numbers are states, then requires the setter to agree on each
// one, both for accepting and for refusing. The scan bound of 300 has to stay above the highest
// state number, otherwise the final count would fall short of HOSTGFX_RS_COUNT.
TEST_F(GfxDeviceTest, EveryRenderStateOfTheMapIsAcceptedAndNoOther) {
  CreateDefault();
  uint32_t accepted = 0;
  for (uint32_t s = 0; s < 300; ++s) {
    uint32_t value = 0;
    if (HostGfx_GetRenderState(device_, s, &value) == HOSTGFX_OK) {
      ++accepted;
      // Flipping the lowest bit gives a value that differs from the current one, for example 4
      // becomes 5 and 1 becomes 0, so the setter is exercised with a real change for each state.
      EXPECT_EQ(HostGfx_SetRenderState(device_, s, value ^ 1), HOSTGFX_OK) << s;
    } else {
      EXPECT_EQ(HostGfx_SetRenderState(device_, s, 0), HOSTGFX_ERR_INVALIDCALL) << s;
    }
  }
  EXPECT_EQ(accepted, (uint32_t)HOSTGFX_RS_COUNT);
}

// Reads states before anything sets them. States with a float meaning travel as raw bits in a
// uint32_t: 0x3F800000 is the bit pattern of 1.0f, not an integer amount.
TEST_F(GfxDeviceTest, DefaultStatesMatchAFreshDevice) {
  CreateDefault();
  struct Case {
    uint32_t state, value;
  } cases[] = {{HOSTGFX_RS_ZENABLE, 1},          {HOSTGFX_RS_FILLMODE, 3},     {HOSTGFX_RS_SRCBLEND, 2},
               {HOSTGFX_RS_DESTBLEND, 1},        {HOSTGFX_RS_CULLMODE, 3},     {HOSTGFX_RS_ALPHAFUNC, 8},
               {HOSTGFX_RS_COLORWRITEENABLE, 15}, {HOSTGFX_RS_STENCILMASK, ~0u}, {HOSTGFX_RS_FOGEND, 0x3F800000u}};
  for (const Case& c : cases) {
    uint32_t v = 0;
    // A refused state ends the test here, while a wrong value only records a failure, so one run
    // can list several wrong defaults.
    ASSERT_EQ(HostGfx_GetRenderState(device_, c.state, &v), HOSTGFX_OK);
    EXPECT_EQ(v, c.value) << "state " << c.state;
  }
  // Starts at 0 so that the expected 1 can only come from the getter, whose own result is not
  // checked on the next line.
  uint32_t v = 0;
  HostGfx_GetSamplerState(device_, HOSTGFX_VERTEX_SAMPLER0 + 3, HOSTGFX_SAMP_ADDRESSU, &v);
  EXPECT_EQ(v, 1u);
  // Offsets 0 to 3 from HOSTGFX_VERTEX_SAMPLER0 are the vertex samplers, so offset 3 above is the
  // last valid one and offset 4 is the first to be refused.
  EXPECT_EQ(HostGfx_GetSamplerState(device_, HOSTGFX_VERTEX_SAMPLER0 + 4, HOSTGFX_SAMP_ADDRESSU, &v),
            HOSTGFX_ERR_INVALIDCALL);
  EXPECT_EQ(HostGfx_SetSamplerState(device_, HOSTGFX_DMAP_SAMPLER, HOSTGFX_SAMP_DMAPOFFSET, 4), HOSTGFX_OK);
}

// Follows one 16-byte buffer through a plain, a no-overwrite and a discard lock, checking after
// each what the caller sees in memory, then checks which locks and creations are refused.
TEST_F(GfxDeviceTest, BufferLocksDiscardAndNest) {
  CreateDefault();
  HostGfxVertexBuffer* vb = nullptr;
  ASSERT_EQ(HostGfx_CreateVertexBuffer(device_, 16, HOSTGFX_USAGE_DYNAMIC | HOSTGFX_USAGE_WRITEONLY, 0,
                                       HOSTGFX_POOL_DEFAULT, &vb),
            HOSTGFX_OK);
  void* p = nullptr;
  // Offset 0 with size 0 locks the whole buffer, which the 16-byte fill below relies on.
  ASSERT_EQ(HostGfx_VertexBufferLock(vb, 0, 0, &p, 0), HOSTGFX_OK);
  std::memset(p, 0x11, 16);
  ASSERT_EQ(HostGfx_VertexBufferUnlock(vb), HOSTGFX_OK);
  // Locks bytes 4 to 11. The returned pointer already includes the offset, so p[0] is byte 4 of
  // the buffer, and a no-overwrite lock must still show the 0x11 written before.
  ASSERT_EQ(HostGfx_VertexBufferLock(vb, 4, 8, &p, HOSTGFX_LOCK_NOOVERWRITE), HOSTGFX_OK);
  EXPECT_EQ(static_cast<uint8_t*>(p)[0], 0x11);
  HostGfx_VertexBufferUnlock(vb);
  // A discard lock hands back memory filled with 0xCD. Code that wrongly counts on old contents
  // after a discard then fails visibly instead of working by luck.
  ASSERT_EQ(HostGfx_VertexBufferLock(vb, 0, 0, &p, HOSTGFX_LOCK_DISCARD), HOSTGFX_OK);
  EXPECT_EQ(static_cast<uint8_t*>(p)[0], 0xCD) << "discarded contents never show the old data";
  EXPECT_EQ(HostGfx_VertexBufferUnlock(vb), HOSTGFX_OK);
  // Locks and unlocks have to balance: the discard lock was closed just above, so nothing is left
  // to unlock.
  EXPECT_EQ(HostGfx_VertexBufferUnlock(vb), HOSTGFX_ERR_INVALIDCALL);
  // Offset 8 + size 16 = 24, which is past the 16 bytes of the buffer. The range is refused, not
  // shortened.
  EXPECT_EQ(HostGfx_VertexBufferLock(vb, 8, 16, &p, 0), HOSTGFX_ERR_INVALIDCALL);
  HostGfx_Release(vb);

  HostGfxIndexBuffer* ib = nullptr;
  ASSERT_EQ(HostGfx_CreateIndexBuffer(device_, 12, 0, HOSTGFX_FMT_INDEX16, HOSTGFX_POOL_MANAGED, &ib), HOSTGFX_OK);
  // This buffer was created without HOSTGFX_USAGE_DYNAMIC, so a discard lock on it is refused.
  EXPECT_EQ(HostGfx_IndexBufferLock(ib, 0, 0, &p, HOSTGFX_LOCK_DISCARD), HOSTGFX_ERR_INVALIDCALL);
  // Only the format differs from the creation that succeeded: a colour format is no index format.
  EXPECT_EQ(HostGfx_CreateIndexBuffer(device_, 12, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &ib),
            HOSTGFX_ERR_INVALIDCALL);
  HostGfxIndexBuffer* none = nullptr;
  // Dynamic usage and the managed pool exclude each other. The format and size are ones that
  // worked above, so the combination alone is what gets refused.
  EXPECT_EQ(HostGfx_CreateIndexBuffer(device_, 12, HOSTGFX_USAGE_DYNAMIC, HOSTGFX_FMT_INDEX16, HOSTGFX_POOL_MANAGED,
                                      &none),
            HOSTGFX_ERR_INVALIDCALL);
  HostGfx_Release(ib);
}

// The budget of 4096 bytes is set before the device exists. An 8192-byte buffer then fails in the
// default pool but passes in the managed pool, which is not charged against the budget.
TEST_F(GfxDeviceTest, VideoMemoryBudgetRefusesDefaultPoolOnly) {
  HostGfx_GetMachineConfig()->videoMemoryBytes = 4096;
  CreateDefault();
  HostGfxVertexBuffer* vb = nullptr;
  EXPECT_EQ(HostGfx_CreateVertexBuffer(device_, 8192, 0, 0, HOSTGFX_POOL_DEFAULT, &vb), HOSTGFX_ERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(HostGfx_CreateVertexBuffer(device_, 8192, 0, 0, HOSTGFX_POOL_MANAGED, &vb), HOSTGFX_OK);
  HostGfx_Release(vb);
  // A request for exactly the whole budget still fits and leaves 0 bytes. This also needs the
  // managed buffer and the objects made by CreateDefault to have cost nothing.
  ASSERT_EQ(HostGfx_CreateVertexBuffer(device_, 4096, 0, 0, HOSTGFX_POOL_DEFAULT, &vb), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetAvailableTextureMem(device_), 0u);
  HostGfx_Release(vb);
  // Releasing the last reference returns the bytes at once, with no reset of the device in
  // between.
  EXPECT_EQ(HostGfx_GetAvailableTextureMem(device_), 4096u);
}

// Level counts and pitches here follow from the sizes and formats, so each figure can be worked
// out by hand. The device is rebuilt near the end, because the last part needs different
// capabilities.
TEST_F(GfxDeviceTest, TexturesOfEveryKindHaveTheirLevelsAndLockRules) {
  CreateDefault();
  HostGfxCubeTexture* cube = nullptr;
  ASSERT_EQ(HostGfx_CreateCubeTexture(device_, 8, 0, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &cube),
            HOSTGFX_OK);
  // Asking for 0 levels gives the full chain down to one texel: 8, 4, 2, 1 makes four.
  EXPECT_EQ(HostGfx_GetLevelCount(cube), 4u);
  HostGfxLockedRect lr;
  ASSERT_EQ(HostGfx_CubeLockRect(cube, HOSTGFX_CUBE_NEGATIVE_Z, 1, &lr, nullptr, 0), HOSTGFX_OK);
  // Level 1 is 4 texels wide at 4 bytes each, hence 16.
  EXPECT_EQ(lr.pitch, 16);
  // The same face and level is still locked from the call above, so a second lock is refused until
  // the unlock on the next line.
  EXPECT_EQ(HostGfx_CubeLockRect(cube, HOSTGFX_CUBE_NEGATIVE_Z, 1, &lr, nullptr, 0), HOSTGFX_ERR_INVALIDCALL);
  EXPECT_EQ(HostGfx_CubeUnlockRect(cube, HOSTGFX_CUBE_NEGATIVE_Z, 1), HOSTGFX_OK);
  // Faces are numbered 0 to 5, so 6 is the first value out of range.
  EXPECT_EQ(HostGfx_CubeLockRect(cube, 6, 0, &lr, nullptr, 0), HOSTGFX_ERR_INVALIDCALL);
  HostGfx_Release(cube);

  HostGfxVolumeTexture* vol = nullptr;
  ASSERT_EQ(HostGfx_CreateVolumeTexture(device_, 8, 4, 2, 0, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &vol),
            HOSTGFX_OK);
  // The longest side decides the count, and shorter sides stop at 1: 8x4x2, 4x2x1, 2x1x1, 1x1x1.
  EXPECT_EQ(HostGfx_GetLevelCount(vol), 4u);
  HostGfxLockedBox box;
  ASSERT_EQ(HostGfx_VolumeTextureLockBox(vol, 0, &box, nullptr, 0), HOSTGFX_OK);
  EXPECT_EQ(box.rowPitch, 32);
  // A row is 8 texels of 4 bytes = 32, and a slice is 4 such rows = 128.
  EXPECT_EQ(box.slicePitch, 128);
  HostGfx_VolumeTextureUnlockBox(vol, 0);
  HostGfx_Release(vol);

  // Block-compressed pitch is a row of blocks.
  HostGfxTexture* dxt = nullptr;
  ASSERT_EQ(HostGfx_CreateTexture(device_, 256, 256, 9, 0, HOSTGFX_FMT_DXT1, HOSTGFX_POOL_MANAGED, &dxt), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_TextureLockRect(dxt, 0, &lr, nullptr, 0), HOSTGFX_OK);
  // DXT1 stores each 4x4 block in 8 bytes, so 256 / 4 = 64 blocks give 512 bytes per row of
  // blocks.
  EXPECT_EQ(lr.pitch, 512);
  HostGfx_TextureUnlockRect(dxt, 0);
  // An edge at 1 falls inside a 4x4 block, and part of a block cannot be addressed, so the lock is
  // refused.
  HostGfxRect odd{1, 0, 4, 4};
  EXPECT_EQ(HostGfx_TextureLockRect(dxt, 0, &lr, &odd, 0), HOSTGFX_ERR_INVALIDCALL);
  HostGfx_Release(dxt);

  // Default-pool textures lock only when dynamic; render targets never.
  HostGfxTexture* rt = nullptr;
  ASSERT_EQ(HostGfx_CreateTexture(device_, 8, 8, 1, HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_FMT_A8R8G8B8,
                                  HOSTGFX_POOL_DEFAULT, &rt),
            HOSTGFX_OK);
  EXPECT_EQ(HostGfx_TextureLockRect(rt, 0, &lr, nullptr, 0), HOSTGFX_ERR_INVALIDCALL);
  HostGfx_Release(rt);
  // The same arguments as above except for the pool: a render target is refused outside the
  // default pool.
  EXPECT_EQ(HostGfx_CreateTexture(device_, 8, 8, 1, HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_FMT_A8R8G8B8,
                                  HOSTGFX_POOL_MANAGED, &rt),
            HOSTGFX_ERR_INVALIDCALL);
  HostGfxTexture* dyn = nullptr;
  ASSERT_EQ(HostGfx_CreateTexture(device_, 8, 8, 1, HOSTGFX_USAGE_DYNAMIC, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_DEFAULT,
                                  &dyn),
            HOSTGFX_OK);
  EXPECT_EQ(HostGfx_TextureLockRect(dyn, 0, &lr, nullptr, HOSTGFX_LOCK_DISCARD), HOSTGFX_OK);
  HostGfx_TextureUnlockRect(dyn, 0);
  HostGfx_Release(dyn);

  // Power-of-two caps refuse other sizes unless conditional and one level.
  HostGfx_Release(device_);
  // Clears the fixture's pointer so that it does not refer to the released device if the creation
  // below fails.
  device_ = nullptr;
  HostGfx_GetMachineConfig()->caps.textureCaps |= HOSTGFX_TEXCAPS_POW2 | HOSTGFX_TEXCAPS_NONPOW2COND;
  CreateDefault();
  HostGfxTexture* t = nullptr;
  // 12 lies between the powers 8 and 16, and 0 levels asks for a full chain, so the conditional
  // permission does not apply. The same size with exactly one level passes below.
  EXPECT_EQ(HostGfx_CreateTexture(device_, 12, 8, 0, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &t),
            HOSTGFX_ERR_INVALIDCALL);
  ASSERT_EQ(HostGfx_CreateTexture(device_, 12, 8, 1, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &t), HOSTGFX_OK);
  HostGfx_Release(t);
}

// The two depth surfaces differ only in format, which shows that the format decides whether a lock
// is allowed.
TEST_F(GfxDeviceTest, LockableDepthFormatsOnly) {
  CreateDefault();
  HostGfxSurface* d16 = nullptr;
  HostGfxSurface* d24 = nullptr;
  ASSERT_EQ(HostGfx_CreateDepthStencilSurface(device_, 4, 4, HOSTGFX_FMT_D16_LOCKABLE, 0, 0, 0, &d16), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_CreateDepthStencilSurface(device_, 4, 4, HOSTGFX_FMT_D24S8, 0, 0, 0, &d24), HOSTGFX_OK);
  HostGfxLockedRect lr;
  ASSERT_EQ(HostGfx_SurfaceLockRect(d16, &lr, nullptr, HOSTGFX_LOCK_READONLY), HOSTGFX_OK);
  // The bits are untyped memory, so the 16-bit depth is copied out instead of read through a cast
  // pointer. 0xFFFF is the largest value that 16 bits hold.
  uint16_t first;
  std::memcpy(&first, lr.bits, 2);
  EXPECT_EQ(first, 0xFFFF);  // new depth surfaces hold the far plane
  HostGfx_SurfaceUnlockRect(d16);
  EXPECT_EQ(HostGfx_SurfaceLockRect(d24, &lr, nullptr, 0), HOSTGFX_ERR_INVALIDCALL);
  HostGfxSurface* ms = nullptr;
  // The refusal is HOSTGFX_ERR_NOTAVAILABLE and not the usual invalid call, so a caller can tell
  // an unsupported sample count from a malformed request.
  EXPECT_EQ(HostGfx_CreateRenderTarget(device_, 4, 4, HOSTGFX_FMT_A8R8G8B8, 8, 0, 0, &ms), HOSTGFX_ERR_NOTAVAILABLE)
      << "more samples than the adapter offers";
  HostGfx_Release(d16);
  HostGfx_Release(d24);
}

// ---------------------------------------------------------------------------------------------
// Shaders

static void PassVertex(const HostGfxShaderContext*, const HostGfxFloat4* in, HostGfxFloat4* out) { out[0] = in[0]; }
static bool WhitePixel(const HostGfxShaderContext*, const HostGfxFloat4*, HostGfxFloat4* colours, float*) {
  colours[0] = {1, 1, 1, 1};
  return true;
}

// Builds an entry that reads one input, position 0. The zero initialisation leaves the remaining
// fields empty, and snprintf cuts an overlong name to the array while still terminating it.
static HostGfxShaderEntry VertexEntry(const char* name) {
  HostGfxShaderEntry e{};
  std::snprintf(e.name, sizeof(e.name), "%s", name);
  e.stage = HOSTGFX_SHADER_VERTEX;
  e.vertex = PassVertex;
  e.inputCount = 1;
  e.inputs[0] = {HOSTGFX_DECLUSAGE_POSITION, 0};
  return e;
}

// Shader code here holds a stage and version word, a name and parameter bytes. Creating a shader
// looks that name up among the registered entries, so registration has to come first and the
// shader ends up with a pointer to a C++ function.
TEST_F(GfxDeviceTest, ShaderCodeNamesARegisteredFunction) {
  CreateDefault();
  HostGfxShaderEntry vs = VertexEntry("test.pass");
  HostGfxShaderEntry ps{};
  std::snprintf(ps.name, sizeof(ps.name), "%s", "test.white");
  ps.stage = HOSTGFX_SHADER_PIXEL;
  ps.pixel = WhitePixel;
  ASSERT_TRUE(HostGfx_RegisterShader(&vs));
  ASSERT_TRUE(HostGfx_RegisterShader(&ps));

  uint8_t code[128];
  const uint8_t params[3] = {7, 8, 9};
  // The parameters follow the padded name and are not padded themselves, so the size is 27 and not
  // a multiple of 4.
  uint32_t size = HostGfx_MakeShaderCode("test.pass", HOSTGFX_SHADER_VERTEX | 0x300, params, 3, code, sizeof(code));
  ASSERT_EQ(size, 12u + 12u + 3u);  // header, "test.pass" padded to 12, parameters
  // The size can be recovered from the code alone, without the caller passing a length.
  EXPECT_EQ(HostGfx_GetShaderCodeSize(code), size);
  HostGfxVertexShader* shader = nullptr;
  ASSERT_EQ(HostGfx_CreateVertexShader(device_, code, &shader), HOSTGFX_OK);
  const HostGfxShaderEntry* entry = HostGfx_GetShaderEntry(shader);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->vertex, &PassVertex);
  HostGfxPixelShader* wrong = nullptr;
  // The name is registered and the code is well formed, but it was made for the vertex stage.
  EXPECT_EQ(HostGfx_CreatePixelShader(device_, code, &wrong), HOSTGFX_ERR_INVALIDCALL) << "stage must match";

  // Well-formed code with a name nobody registered. Making the code succeeds regardless of
  // registration; the failure comes only when a shader is created from it. The buffer is reused
  // while the first shader is still alive and is bound further down.
  HostGfx_MakeShaderCode("test.missing", HOSTGFX_SHADER_VERTEX | 0x300, nullptr, 0, code, sizeof(code));
  HostGfxVertexShader* missing = nullptr;
  EXPECT_EQ(HostGfx_CreateVertexShader(device_, code, &missing), HOSTGFX_ERR_INVALIDCALL);
  const uint8_t junk[16] = {1, 2, 3, 4};
  EXPECT_EQ(HostGfx_CreateVertexShader(device_, junk, &missing), HOSTGFX_ERR_INVALIDCALL);
  // Without parameters the code needs 12 + 12 = 24 bytes, so a capacity of 20 gives 0, the failure
  // value.
  EXPECT_EQ(HostGfx_MakeShaderCode("test.pass", HOSTGFX_SHADER_VERTEX, nullptr, 0, code, 20), 0u) << "too small";

  HostGfx_MakeShaderCode("test.white", HOSTGFX_SHADER_PIXEL | 0x300, nullptr, 0, code, sizeof(code));
  HostGfxPixelShader* white = nullptr;
  ASSERT_EQ(HostGfx_CreatePixelShader(device_, code, &white), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_SetVertexShader(device_, shader), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_SetPixelShader(device_, white), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_SetPixelShader(device_, white), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetRedundantCount(device_, HOSTGFX_CALL_SetPixelShader), 1u);
  // These give up the test's own references. The device holds one for each bound shader, so both
  // objects live on until they are unbound below.
  HostGfx_Release(shader);
  HostGfx_Release(white);
  EXPECT_EQ(HostGfx_GetLiveObjectCount(device_), 2u);  // still bound
  HostGfx_SetVertexShader(device_, nullptr);
  HostGfx_SetPixelShader(device_, nullptr);
  // Zero also shows that the refused creations above left no objects behind.
  EXPECT_EQ(HostGfx_GetLiveObjectCount(device_), 0u);
}

// The same registered function is tried with two versions. The entry names no version, so the one
// written into the code is what gets compared with the caps: 3.0 is refused on a 2.0 device and
// 2.0 is accepted.
TEST_F(GfxDeviceTest, ShaderModelAboveTheCapsIsRefused) {
  HostGfx_GetMachineConfig()->caps.pixelShaderVersion = HOSTGFX_SHADER_PIXEL | 0x200;
  CreateDefault();
  HostGfxShaderEntry ps{};
  std::snprintf(ps.name, sizeof(ps.name), "%s", "test.white");
  ps.stage = HOSTGFX_SHADER_PIXEL;
  ps.pixel = WhitePixel;
  ASSERT_TRUE(HostGfx_RegisterShader(&ps));
  uint8_t code[64];
  HostGfx_MakeShaderCode("test.white", HOSTGFX_SHADER_PIXEL | 0x300, nullptr, 0, code, sizeof(code));
  HostGfxPixelShader* s = nullptr;
  EXPECT_EQ(HostGfx_CreatePixelShader(device_, code, &s), HOSTGFX_ERR_INVALIDCALL);
  HostGfx_MakeShaderCode("test.white", HOSTGFX_SHADER_PIXEL | 0x200, nullptr, 0, code, sizeof(code));
  ASSERT_EQ(HostGfx_CreatePixelShader(device_, code, &s), HOSTGFX_OK);
  HostGfx_Release(s);
}

// ---------------------------------------------------------------------------------------------
// Draws

struct Draws {
  std::vector<HostGfxDrawRecord> seen;
  // Static so that it can serve as a plain function pointer, with the collector passed back
  // through user. The record is copied for inspection after the draw, but pointers inside it, such
  // as indexData, still refer to the original data.
  static void Rasterize(void* user, HostGfxDevice*, const HostGfxDrawRecord* draw) {
    static_cast<Draws*>(user)->seen.push_back(*draw);
  }
};

// Prepares one layout for the draw tests: 16-byte vertices with a 12-byte position and a 4-byte
// colour, room for six of them, and six 16-bit indices. Nothing is bound here; each test binds
// what it needs, so it can also check draws with parts missing.
class GfxDrawTest : public GfxDeviceTest {
 protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    CreateDefault();
    const HostGfxVertexElement elements[] = {
        {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
        {0, 12, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
        HOSTGFX_DECL_END,
    };
    ASSERT_EQ(HostGfx_CreateVertexDeclaration(device_, elements, &decl_), HOSTGFX_OK);
    ASSERT_EQ(HostGfx_CreateVertexBuffer(device_, 16 * 6, 0, 0, HOSTGFX_POOL_MANAGED, &vb_), HOSTGFX_OK);
    ASSERT_EQ(HostGfx_CreateIndexBuffer(device_, 2 * 6, 0, HOSTGFX_FMT_INDEX16, HOSTGFX_POOL_MANAGED, &ib_), HOSTGFX_OK);
    void* p;
    HostGfx_IndexBufferLock(ib_, 0, 0, &p, 0);
    // The second triangle skips vertices 3 and 4 and ends at 5, the last one in the buffer, so a
    // range that is one too short or a base that is one too high must fail.
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 5};
    std::memcpy(p, indices, sizeof(indices));
    HostGfx_IndexBufferUnlock(ib_);
    // The device keeps the address of draws_, a member of the fixture, so it stays valid for the
    // whole test body.
    HostGfx_SetRasterizer(device_, &Draws::Rasterize, &draws_);
  }
  void TearDown() override {
    // The fixture's references go before the base fixture is torn down, in the opposite order to
    // SetUp.
    HostGfx_Release(decl_);
    HostGfx_Release(vb_);
    HostGfx_Release(ib_);
    GfxDeviceTest::TearDown();
  }
  HostGfxVertexDeclaration* decl_ = nullptr;
  HostGfxVertexBuffer* vb_ = nullptr;
  HostGfxIndexBuffer* ib_ = nullptr;
  Draws draws_;
};

// Supplies one missing condition at a time: scene, declaration, stream, then indices. Each refusal
// thus has a single cause, which makes the order of these lines part of the test.
TEST_F(GfxDrawTest, DrawsAreValidatedRecordedCountedAndRasterized) {
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 1), HOSTGFX_ERR_INVALIDCALL) << "outside a scene";
  ASSERT_EQ(HostGfx_BeginScene(device_), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_BeginScene(device_), HOSTGFX_ERR_INVALIDCALL);
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 1), HOSTGFX_ERR_INVALIDCALL) << "no layout";
  HostGfx_SetVertexDeclaration(device_, decl_);
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 1), HOSTGFX_ERR_INVALIDCALL) << "no stream";
  HostGfx_SetStreamSource(device_, 0, vb_, 0, 16);
  // The stream has 96 / 16 = 6 vertices, exactly enough for two separate triangles.
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 2), HOSTGFX_OK);
  // Needs vertices 1 to 6, but the last one is 5.
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 1, 2), HOSTGFX_ERR_INVALIDCALL) << "past the end";
  // A strip of two triangles needs 2 + 2 = 4 vertices, so starting at 2 uses 2 to 5 and just fits.
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, 2), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, 7, 0, 1), HOSTGFX_ERR_INVALIDCALL);
  // Point lists are a valid type, so it is the primitive count of zero that is refused.
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_POINTLIST, 0, 0), HOSTGFX_ERR_INVALIDCALL);

  EXPECT_EQ(HostGfx_DrawIndexedPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 0, 6, 0, 2), HOSTGFX_ERR_INVALIDCALL)
      << "no indices";
  HostGfx_SetIndices(device_, ib_);
  EXPECT_EQ(HostGfx_DrawIndexedPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 0, 6, 0, 2), HOSTGFX_OK);
  // The buffer's actual index values have to be examined to refuse this one, because the counts
  // are the same as in the accepted draw: 5 + 1 = 6 is past vertex 5.
  EXPECT_EQ(HostGfx_DrawIndexedPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 1, 0, 6, 0, 2), HOSTGFX_ERR_INVALIDCALL)
      << "index 5 + base 1 reads past the stream";
  EXPECT_EQ(HostGfx_DrawIndexedPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 0, 5, 0, 2), HOSTGFX_ERR_INVALIDCALL)
      << "index 5 is outside the declared vertex range";
  // Starting at index 3 with 2 * 3 = 6 indices reaches position 9 in a buffer of 6.
  EXPECT_EQ(HostGfx_DrawIndexedPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 0, 6, 3, 2), HOSTGFX_ERR_INVALIDCALL)
      << "past the index buffer";

  // Only the accepted draws reach the rasterizer: the list, the strip and the indexed list, in
  // that order.
  ASSERT_EQ(draws_.seen.size(), 3u);
  EXPECT_EQ(draws_.seen[1].primitiveType, (uint32_t)HOSTGFX_PT_TRIANGLESTRIP);
  EXPECT_EQ(draws_.seen[1].vertexCount, 4u);
  EXPECT_EQ(draws_.seen[2].call, HOSTGFX_CALL_DrawIndexedPrimitive);
  EXPECT_EQ(draws_.seen[2].indexCount, 6u);
  const HostGfxDrawRecord* last = HostGfx_GetLastDraw(device_);
  ASSERT_NE(last, nullptr);
  // Draw numbers start at 1 and are not used up by refused draws.
  EXPECT_EQ(last->drawNumber, 3u);
  // Three accepted draws of two primitives each.
  EXPECT_EQ(HostGfx_GetPrimitiveCount(device_), 6u);
  EXPECT_EQ(HostGfx_GetCallCount(device_, HOSTGFX_CALL_DrawPrimitive), 8u);  // failures count as calls too
  EXPECT_EQ(HostGfx_EndScene(device_), HOSTGFX_OK);
}

// A draw from user memory replaces stream 0 and leaves it unbound afterwards; the indexed kind
// also clears the index buffer. Code that mixes both kinds of draw has to bind its buffers again.
TEST_F(GfxDrawTest, UserMemoryDrawsForgetStreamZeroAndIndices) {
  HostGfx_SetVertexDeclaration(device_, decl_);
  HostGfx_SetStreamSource(device_, 0, vb_, 0, 16);
  HostGfx_SetIndices(device_, ib_);
  HostGfx_BeginScene(device_);
  // Twelve floats are 48 bytes, which is three vertices at the 16-byte stride of the declaration.
  float vertices[4 * 3] = {};
  const uint16_t indices[3] = {0, 1, 2};
  EXPECT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, vertices, 12), HOSTGFX_ERR_INVALIDCALL)
      << "stride shorter than the declaration";
  ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, vertices, 16), HOSTGFX_OK);
  HostGfxVertexBuffer* bound = vb_;
  // Seeded with values other than the expected ones, so that the null and the zero below must come
  // from the getter.
  uint32_t offset = 1, stride = 1;
  HostGfx_GetStreamSource(device_, 0, &bound, &offset, &stride);
  EXPECT_EQ(bound, nullptr);
  EXPECT_EQ(stride, 0u);
  HostGfxIndexBuffer* indexBound = nullptr;
  HostGfx_GetIndices(device_, &indexBound);
  // The non-indexed draw leaves the index buffer bound. The getter hands out a reference of its
  // own, which has to be released.
  EXPECT_EQ(indexBound, ib_);
  HostGfx_Release(indexBound);
  // Three vertices are declared from 0, so index 3 is the first one outside.
  const uint16_t outside[3] = {0, 1, 3};
  EXPECT_EQ(HostGfx_DrawIndexedPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 0, 3, 1, outside, HOSTGFX_FMT_INDEX16,
                                           vertices, 16),
            HOSTGFX_ERR_INVALIDCALL);
  ASSERT_EQ(HostGfx_DrawIndexedPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 0, 3, 1, indices, HOSTGFX_FMT_INDEX16,
                                           vertices, 16),
            HOSTGFX_OK);
  HostGfx_GetIndices(device_, &indexBound);
  EXPECT_EQ(indexBound, nullptr);
  // Compares addresses, not contents: the record points at the caller's own array, so it is usable
  // only as long as that array lives.
  EXPECT_EQ(draws_.seen.back().indexData, indices);
  HostGfx_EndScene(device_);
}

// A caller cannot learn of the loss from the draw's result. The draw passes as successful, yet it
// reaches no rasterizer and is not kept as the last draw.
TEST_F(GfxDrawTest, LostDeviceDrawsNothingButAnswersOk) {
  HostGfx_SetVertexDeclaration(device_, decl_);
  HostGfx_SetStreamSource(device_, 0, vb_, 0, 16);
  HostGfx_BeginScene(device_);
  HostGfx_LoseDevice(device_, 1);
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 1), HOSTGFX_OK);
  EXPECT_TRUE(draws_.seen.empty());
  EXPECT_EQ(HostGfx_GetLastDraw(device_), nullptr);
  HostGfx_EndScene(device_);
}

TEST_F(GfxDrawTest, DeclarationsAreCheckedAndReadBack) {
  // The two elements do not overlap in memory, so the refusal comes from the same usage and usage
  // index appearing twice.
  const HostGfxVertexElement twice[] = {
      {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
      {0, 12, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
      HOSTGFX_DECL_END,
  };
  HostGfxVertexDeclaration* d = nullptr;
  EXPECT_EQ(HostGfx_CreateVertexDeclaration(device_, twice, &d), HOSTGFX_ERR_INVALIDCALL);
  HostGfxVertexElement back[8];
  uint32_t count = 0;
  ASSERT_EQ(HostGfx_GetDeclaration(decl_, back, &count), HOSTGFX_OK);
  // The count includes the end marker, so an array for reading back needs one place more than the
  // real elements. The marker is recognised by stream 0xFF.
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(back[2].stream, 0xFF);
  EXPECT_EQ(back[1].usage, HOSTGFX_DECLUSAGE_COLOR);
}

// The rasterizer's view of a draw: vertex numbers and their elements by semantic.
struct Fetched {
  std::vector<HostGfxFloat4> positions, colours;
  // Stands in for a real rasterizer: it turns each position in the draw into a vertex number and
  // fetches that vertex by semantic. The third semantic is one these layouts lack, to check the
  // default values.
  static void Rasterize(void* user, HostGfxDevice* device, const HostGfxDrawRecord* draw) {
    auto* f = static_cast<Fetched*>(user);
    const HostGfxShaderSemantic wanted[3] = {
        {HOSTGFX_DECLUSAGE_POSITION, 0}, {HOSTGFX_DECLUSAGE_COLOR, 0}, {HOSTGFX_DECLUSAGE_TEXCOORD, 0}};
    // indexCount is zero for a draw without indices, and then the vertex count gives the number of
    // vertices to visit.
    uint32_t n = draw->indexCount ? draw->indexCount : draw->vertexCount;
    for (uint32_t i = 0; i < n; ++i) {
      HostGfxFloat4 in[3];
      // A failed ASSERT returns from this callback only, not from the test, so the tests also
      // check how many vertices were collected.
      ASSERT_TRUE(HostGfx_FetchVertex(device, draw, HostGfx_DrawVertexNumber(device, draw, i), 3, wanted, in));
      f->positions.push_back(in[0]);
      f->colours.push_back(in[1]);
      EXPECT_EQ(in[2].w, 1.0f) << "a missing semantic reads (0, 0, 0, 1)";
      EXPECT_EQ(in[2].x, 0.0f);
    }
  }
};

TEST_F(GfxDrawTest, RasterizerFetchesVerticesByNumberAndSemantic) {
  struct Vertex {
    float x, y, z;
    uint32_t colour;
  } vertices[6];
  // Makes each vertex recognisable: x is its number, y is 10 more, and red is the number times
  // 0x33. Vertex 5 gets 5 * 0x33 = 255, full red, and alpha is 0xFF throughout.
  for (uint32_t i = 0; i < 6; ++i) vertices[i] = {(float)i, 10.0f + (float)i, 0.5f, 0xFF000000u | (i * 0x33u << 16)};
  void* p;
  HostGfx_VertexBufferLock(vb_, 0, 0, &p, 0);
  std::memcpy(p, vertices, sizeof(vertices));
  HostGfx_VertexBufferUnlock(vb_);
  Fetched fetched;
  // Replaces the fixture's recorder, so draws_ stays empty in this test.
  HostGfx_SetRasterizer(device_, &Fetched::Rasterize, &fetched);
  HostGfx_SetVertexDeclaration(device_, decl_);
  HostGfx_SetStreamSource(device_, 0, vb_, 0, 16);
  HostGfx_SetIndices(device_, ib_);
  HostGfx_BeginScene(device_);
  ASSERT_EQ(HostGfx_DrawIndexedPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 0, 6, 3, 1), HOSTGFX_OK);
  ASSERT_EQ(fetched.positions.size(), 3u);  // indices 2, 1, 5
  EXPECT_EQ(fetched.positions[0].x, 2.0f);
  EXPECT_EQ(fetched.positions[1].y, 11.0f);
  EXPECT_EQ(fetched.positions[2].x, 5.0f);
  // The declaration supplies three floats, and the fetch fills the absent w with 1.
  EXPECT_EQ(fetched.positions[2].w, 1.0f);
  EXPECT_FLOAT_EQ(fetched.colours[2].x, (float)(5 * 0x33) / 255.0f);
  EXPECT_EQ(fetched.colours[2].w, 1.0f);

  // A vertex format lays out the same vertices from user memory.
  fetched = Fetched{};
  // Position plus diffuse colour takes 12 + 4 = 16 bytes, the same layout as Vertex, so the array
  // can be drawn as it is.
  HostGfx_SetFVF(device_, HOSTGFX_FVF_XYZ | HOSTGFX_FVF_DIFFUSE);
  // Starts at the second vertex, so the strip's four vertices are array elements 1 to 4 and the
  // last has x = 4.
  ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, vertices + 1, sizeof(Vertex)), HOSTGFX_OK);
  ASSERT_EQ(fetched.positions.size(), 4u);
  EXPECT_EQ(fetched.positions[3].x, 4.0f);
  HostGfx_EndScene(device_);
}

TEST_F(GfxDrawTest, ABoundTextureMustNotBeLockedWhileDrawing) {
  HostGfxTexture* t = nullptr;
  ASSERT_EQ(HostGfx_CreateTexture(device_, 4, 4, 0, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &t), HOSTGFX_OK);
  HostGfx_SetVertexDeclaration(device_, decl_);
  HostGfx_SetStreamSource(device_, 0, vb_, 0, 16);
  HostGfx_SetTexture(device_, 2, t);
  HostGfx_BeginScene(device_);
  HostGfxLockedRect lr;
  // A 4x4 texture has levels 4, 2 and 1, so this locks the smallest. One locked level is enough to
  // block the draw, even though no shader is set that would read stage 2.
  ASSERT_EQ(HostGfx_TextureLockRect(t, 2, &lr, nullptr, 0), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 1), HOSTGFX_ERR_INVALIDCALL);
  HostGfx_TextureUnlockRect(t, 2);
  EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 1), HOSTGFX_OK);
  HostGfx_EndScene(device_);
  // Drops the device's reference first, so that the release below gives up the last one.
  HostGfx_SetTexture(device_, 2, nullptr);
  HostGfx_Release(t);
}
