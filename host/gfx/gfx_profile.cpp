// The frame profile: per pass of a frame, what the device was asked to do and what it cost.
#include <chrono>
#include <cstring>

#include "host/gfx/gfx_local.h"

int64_t Gfx_ProfileNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Finds or adds a row by the target's width, height and format, so passes into like targets share
// one across frames. The caller holds profileLock, as Gfx_Rasterize does; the draw keeps the
// returned pointer and Account adds to it later.
HostGfxPassProfile* Gfx_ProfilePass(GfxDevice* d, const GfxSurface* target) {
  if (!d->profiling) return nullptr;
  HostGfxFrameProfile& p = d->profile;
  if (!d->passOpen || target != d->passTarget) {
    // Targets A, B, A in one frame give ordinals 0, 1, 2; a row keeps the ordinal it was made
    // with.
    d->passOrdinal = d->passOpen ? d->passOrdinal + 1 : 0;
    d->passOpen = true;
    d->passTarget = target;
  }
  const uint32_t w = target ? target->desc.width : 0, h = target ? target->desc.height : 0;
  const uint32_t format = target ? target->desc.format : 0;
  uint32_t i = 0;
  for (; i < p.passCount; ++i) {
    const HostGfxPassProfile& e = p.passes[i];
    if (e.width == w && e.height == h && e.format == format) break;
  }
  if (i == p.passCount) {
    if (p.passCount == HOSTGFX_PROFILE_PASSES) {
      // A full table folds further passes into its last row, which keeps its own size and format.
      i = HOSTGFX_PROFILE_PASSES - 1;
    } else {
      ++p.passCount;
      p.passes[i] = HostGfxPassProfile{};
      p.passes[i].ordinal = d->passOrdinal, p.passes[i].width = w, p.passes[i].height = h, p.passes[i].format = format;
      d->passSeen[i] = 0;
    }
  }
  // The mark is the frame count plus one, so 0 means not seen yet: in the first frame a row's
  // first draw stores 1 and counts the frame, and later draws find 1 and do not.
  if (d->passSeen[i] != p.frames + 1) {
    d->passSeen[i] = p.frames + 1;
    p.passes[i].frames++;
  }
  return &p.passes[i];
}

HostGfxDrawKindProfile* Gfx_ProfileKind(GfxDevice* d, bool blend, bool zTest) {
  if (!d->profiling) return nullptr;
  HostGfxFrameProfile& p = d->profile;
  const GfxSurface* target = d->state.targets[0];
  const uint32_t w = target ? target->desc.width : 0, h = target ? target->desc.height : 0;
  const char* vs = d->state.vertexShader ? d->state.vertexShader->s.entry.name : "";
  const char* ps = d->state.pixelShader ? d->state.pixelShader->s.entry.name : "";
  uint32_t i = 0;
  for (; i < p.kindCount; ++i) {
    const HostGfxDrawKindProfile& k = p.kinds[i];
    if (k.width == w && k.height == h && k.blend == (blend ? 1u : 0u) && k.zTest == (zTest ? 1u : 0u) &&
        std::strncmp(k.vertexShader, vs, sizeof k.vertexShader) == 0 &&
        std::strncmp(k.pixelShader, ps, sizeof k.pixelShader) == 0)
      return &p.kinds[i];
  }
  if (p.kindCount == HOSTGFX_PROFILE_KINDS) return &p.kinds[HOSTGFX_PROFILE_KINDS - 1];
  HostGfxDrawKindProfile& k = p.kinds[p.kindCount++];
  k = HostGfxDrawKindProfile{};
  k.width = w, k.height = h, k.blend = blend ? 1 : 0, k.zTest = zTest ? 1 : 0;
  // The record was cleared above, so a name cut to the field keeps its terminator.
  std::memcpy(k.vertexShader, vs, strnlen(vs, sizeof k.vertexShader - 1));
  std::memcpy(k.pixelShader, ps, strnlen(ps, sizeof k.pixelShader - 1));
  return &k;
}

void Gfx_ProfilePresent(GfxDevice* d, int64_t nanoseconds) {
  if (!d->profiling) return;
  std::lock_guard<std::mutex> guard(d->profileLock);
  d->profile.frames++;
  d->profile.presentNanoseconds += nanoseconds;
  // The next draw opens a pass at ordinal 0, even into the same target.
  d->passOpen = false;
  d->passTarget = nullptr;
}

void HostGfx_SetProfiling(HostGfxDevice* device, bool on) {
  GfxDevice* d = Gfx_Dev(device);
  // Queued draws hold pointers to profile rows and add to them under profileLock when completed,
  // so they are finished before the rows are cleared and before the lock is taken here.
  Gfx_Finish(d);
  std::lock_guard<std::mutex> guard(d->profileLock);
  d->profiling = on;
  d->profile = HostGfxFrameProfile{};
  std::memset(d->passSeen, 0, sizeof d->passSeen);
  d->passOpen = false;
  d->passTarget = nullptr;
}

bool HostGfx_IsProfiling(HostGfxDevice* device) { return Gfx_Dev(device)->profiling; }

void HostGfx_GetProfile(HostGfxDevice* device, HostGfxFrameProfile* out) {
  GfxDevice* d = Gfx_Dev(device);
  // Brings in draws still queued, ahead of the lock that counting them needs.
  Gfx_Finish(d);
  std::lock_guard<std::mutex> guard(d->profileLock);
  *out = d->profile;
}
