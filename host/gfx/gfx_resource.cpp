// Resources: creation, descriptions, locks, copies, declarations, shaders and queries.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/gfx/gfx_local.h"
#include "host/gfx/gfx_raster_local.h"

// Implements the device's resource calls: it makes textures, surfaces, buffers, vertex
// declarations, shaders and queries, hands out locked memory, and copies pixels on the CPU.
// Creation calls validate against the device caps and the adapter's format table, charge pixel and
// byte storage to the video budget, then link the finished object to its device. Texture levels
// are ordinary surfaces or volumes that point back to their texture, so the texture calls find a
// level and pass it to the same lock helpers the surface and volume calls use. Copies either move
// raw blocks between surfaces of equal format or resample texel by texel. Most results depend on
// shared device state: the caps, the cooperative state, the locked-level count and the switch that
// turns pixel work off.
static GfxSurface* SurfaceOf(HostGfxSurface* s) { return static_cast<GfxSurface*>(s); }
// The leading test for v keeps zero out, since 0 & (0 - 1) is also zero and would otherwise pass
// as a power of two.
static bool IsPow2(uint32_t v) { return v && !(v & (v - 1)); }
// Counts levels down to 1x1x1 by halving the largest extent with rounding down: 256x64x1 gives 9,
// and 5x3x1 gives 3 (5, 2, 1).
static uint32_t FullChain(uint32_t w, uint32_t h, uint32_t d) {
  uint32_t m = w > h ? w : h;
  if (d > m) m = d;
  uint32_t levels = 1;
  while (m > 1) m >>= 1, ++levels;
  return levels;
}
// Extent of a mip level, clamped to 1 so that a long thin texture keeps a valid short side: 256x4
// at level 4 is 16x1. The shift needs level below 32, which holds because BuildTexture limits
// levels to the full chain.
static uint32_t Half(uint32_t v, uint32_t level) {
  v >>= level;
  return v ? v : 1;
}

// Support of a format on the device's adapter.
static uint32_t Support(uint32_t format) {
  // The format table is searched linearly. A format that isn't listed yields 0, so it fails a
  // request for any support bit.
  const HostGfxMachineConfig& config = Gfx_Machine().config;
  for (uint32_t i = 0; i < config.formatCount; ++i)
    if (config.formats[i].format == format) return config.formats[i].flags;
  return 0;
}

// Pool and usage rules for textures. Render targets and depth surfaces must live in the default
// pool and exclude one another, and dynamic resources can't be managed. The range test relies on
// the scratch pool having the highest pool value.
static HostGfxResult CheckPoolUsage(uint32_t pool, uint32_t usage) {
  if (pool > HOSTGFX_POOL_SCRATCH) return HOSTGFX_ERR_INVALIDCALL;
  if ((usage & (HOSTGFX_USAGE_RENDERTARGET | HOSTGFX_USAGE_DEPTHSTENCIL)) && pool != HOSTGFX_POOL_DEFAULT)
    return HOSTGFX_ERR_INVALIDCALL;
  if ((usage & HOSTGFX_USAGE_DYNAMIC) && pool == HOSTGFX_POOL_MANAGED) return HOSTGFX_ERR_INVALIDCALL;
  if ((usage & HOSTGFX_USAGE_RENDERTARGET) && (usage & HOSTGFX_USAGE_DEPTHSTENCIL)) return HOSTGFX_ERR_INVALIDCALL;
  return HOSTGFX_OK;
}

// Translates usage bits into the support bits the adapter must report for the format. Other usage
// bits, such as dynamic, add no requirement.
static uint32_t UsageNeeds(uint32_t usage) {
  uint32_t need = 0;
  if (usage & HOSTGFX_USAGE_RENDERTARGET) need |= HOSTGFX_SUPPORT_RENDERTARGET;
  if (usage & HOSTGFX_USAGE_DEPTHSTENCIL) need |= HOSTGFX_SUPPORT_DEPTHSTENCIL;
  if (usage & HOSTGFX_USAGE_AUTOGENMIPMAP) need |= HOSTGFX_SUPPORT_AUTOGENMIPMAP;
  return need;
}

// Makes the levels of a texture of any kind; checks formats, sizes, caps and the budget.
static HostGfxResult BuildTexture(GfxDevice* d, HostGfxBaseTexture* texture, GfxTexData& t, uint32_t kindNeed) {
  // t is both input and output: it arrives with the requested size and level count, and leaves
  // with levels resolved and the level objects attached. On failure the caller deletes the
  // texture, so nothing is linked to the device before the last step.
  const HostGfxCaps& caps = d->caps;
  const GfxFormatInfo* info = Gfx_FormatInfo(t.format);
  if (!info || info->kind == GFX_FK_BUFFER || t.width == 0 || t.height == 0 || t.depth == 0)
    return HOSTGFX_ERR_INVALIDCALL;
  HostGfxResult r = CheckPoolUsage(t.pool, t.usage);
  if (r != HOSTGFX_OK) return r;
  // Scratch textures skip the adapter's format support and the device's size and shape caps. The
  // format, the extents and the level count are still checked outside this block.
  if (t.pool != HOSTGFX_POOL_SCRATCH) {
    uint32_t have = Support(t.format), need = kindNeed | UsageNeeds(t.usage);
    // The mask must contain the whole of need, not just overlap it: a 2D render target requires
    // both the texture bit and the render target bit.
    if ((have & need) != need) return HOSTGFX_ERR_INVALIDCALL;
    if (t.width > caps.maxTextureWidth || t.height > caps.maxTextureHeight) return HOSTGFX_ERR_INVALIDCALL;
    if (kindNeed == HOSTGFX_SUPPORT_VOLUMETEXTURE &&
        (t.width > caps.maxVolumeExtent || t.height > caps.maxVolumeExtent || t.depth > caps.maxVolumeExtent))
      return HOSTGFX_ERR_INVALIDCALL;
    bool pow2 = IsPow2(t.width) && IsPow2(t.height) && IsPow2(t.depth);
    if ((caps.textureCaps & HOSTGFX_TEXCAPS_POW2) && !pow2) {
      // The conditional case accepts a 2D texture with odd sizes if exactly one level was asked
      // for. This runs before levels == 0 is resolved, so a request for the default chain on a
      // 100x60 texture is refused here.
      bool conditional = (caps.textureCaps & HOSTGFX_TEXCAPS_NONPOW2COND) && kindNeed == HOSTGFX_SUPPORT_TEXTURE &&
                         t.levels == 1;
      if (!conditional) return HOSTGFX_ERR_INVALIDCALL;
    }
    if ((caps.textureCaps & HOSTGFX_TEXCAPS_SQUAREONLY) && t.width != t.height) return HOSTGFX_ERR_INVALIDCALL;
  }
  uint32_t full = FullChain(t.width, t.height, t.depth);
  if (t.usage & HOSTGFX_USAGE_AUTOGENMIPMAP) {
    // A caller may ask for 0 or 1 levels with automatic mipmaps; an explicit chain contradicts the
    // device filling it.
    if (t.levels > 1) return HOSTGFX_ERR_INVALIDCALL;
    t.levels = 1;  // the device keeps the lower levels to itself
  }
  // Zero asks for the full chain, or for a single level on a device without mipmaps. It must be
  // resolved before the loops below, which would otherwise create no levels.
  if (t.levels == 0) t.levels = (caps.textureCaps & HOSTGFX_TEXCAPS_MIPMAP) ? full : 1;
  // Extra levels beyond 1x1x1 are refused, which also keeps the shift in Half in range.
  if (t.levels > full) return HOSTGFX_ERR_INVALIDCALL;

  GfxCommon* c = Gfx_Common(texture);
  c->pool = t.pool;
  // A first pass adds up the size of the whole texture so that the budget can refuse it before any
  // level is allocated. The sum and the products are 64-bit because a large chain could overflow
  // 32 bits.
  uint64_t bytes = 0;
  for (uint32_t face = 0; face < t.faces; ++face)
    for (uint32_t level = 0; level < t.levels; ++level) {
      uint32_t w = Half(t.width, level), h = Half(t.height, level), z = Half(t.depth, level);
      uint32_t pitch, rows;
      Gfx_SurfaceGeometry(t.format, w, h, &pitch, &rows);
      bytes += (uint64_t)pitch * rows * z;
    }
  if (!Gfx_ChargeVideo(d, c, bytes)) return HOSTGFX_ERR_OUTOFVIDEOMEMORY;
  // The push order is a contract: faces outermost, levels inside. Level() computes its index from
  // it, and the volume calls index by level alone.
  for (uint32_t face = 0; face < t.faces; ++face)
    for (uint32_t level = 0; level < t.levels; ++level) {
      uint32_t w = Half(t.width, level), h = Half(t.height, level);
      // Volume textures fill t.volumes and leave t.surfaces empty. Later code tells the two
      // layouts apart by which vector has entries.
      if (kindNeed == HOSTGFX_SUPPORT_VOLUMETEXTURE) {
        GfxVolume* v = new GfxVolume;
        v->desc = {t.format, HOSTGFX_RTYPE_VOLUME, t.usage, t.pool, w, h, Half(t.depth, level)};
        Gfx_SurfaceGeometry(t.format, w, h, &v->rowPitch, &v->rows);
        // A slice is one full depth layer, so the allocation is slicePitch times the level's own
        // depth, which halves along with width and height.
        v->slicePitch = v->rowPitch * v->rows;
        v->bits.assign((size_t)v->slicePitch * v->desc.depth, 0);
        v->level = level;
        v->c.device = d;
        v->c.pool = t.pool;
        v->c.container = texture;
        t.volumes.push_back(v);
      } else {
        GfxSurface* s = Gfx_NewSurface(d, t.format, w, h, t.usage, t.pool);
        s->c.device = d;
        // The back pointer and the textureLevel flag mark this surface as part of a texture. The
        // flag changes its lock rules, its locked-level accounting and whether copies accept it.
        s->c.container = texture;
        s->textureLevel = true;
        s->face = face;
        s->level = level;
        t.surfaces.push_back(s);
      }
    }
  // Only the texture is linked to the device; its levels are reached through it.
  Gfx_Link(d, c);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CreateTexture(HostGfxDevice* device, uint32_t width, uint32_t height, uint32_t levels,
                                    uint32_t usage, uint32_t format, uint32_t pool, HostGfxTexture** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateTexture);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  GfxTexture* t = new GfxTexture;
  t->t.width = width, t->t.height = height, t->t.levels = levels, t->t.usage = usage, t->t.format = format;
  t->t.pool = pool;
  // The request is copied unchecked into the texture's data because BuildTexture does the
  // validation and reports through one result. *out was cleared above and is set only on success.
  HostGfxResult r = BuildTexture(d, t, t->t, HOSTGFX_SUPPORT_TEXTURE);
  if (r != HOSTGFX_OK) {
    delete t;
    return r;
  }
  *out = t;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CreateCubeTexture(HostGfxDevice* device, uint32_t edge, uint32_t levels, uint32_t usage,
                                        uint32_t format, uint32_t pool, HostGfxCubeTexture** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateCubeTexture);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  // The cap is tested before allocating, so a device without cube maps needs no cleanup.
  if (!(d->caps.textureCaps & HOSTGFX_TEXCAPS_CUBEMAP)) return HOSTGFX_ERR_INVALIDCALL;
  GfxCubeTexture* t = new GfxCubeTexture;
  // One edge length serves as both width and height, so the square-only test in BuildTexture can't
  // fail for a cube. The six faces multiply both the memory charge and the number of surfaces.
  t->t.width = t->t.height = edge, t->t.faces = 6, t->t.levels = levels, t->t.usage = usage, t->t.format = format;
  t->t.pool = pool;
  HostGfxResult r = BuildTexture(d, t, t->t, HOSTGFX_SUPPORT_CUBETEXTURE);
  if (r != HOSTGFX_OK) {
    delete t;
    return r;
  }
  *out = t;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CreateVolumeTexture(HostGfxDevice* device, uint32_t width, uint32_t height, uint32_t depth,
                                          uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                                          HostGfxVolumeTexture** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateVolumeTexture);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  if (!(d->caps.textureCaps & HOSTGFX_TEXCAPS_VOLUMEMAP)) return HOSTGFX_ERR_INVALIDCALL;
  // Volumes can't be drawn into, whichever pool is named; BuildTexture's pool rules alone would
  // let a default-pool request reach the format check.
  if (usage & (HOSTGFX_USAGE_RENDERTARGET | HOSTGFX_USAGE_DEPTHSTENCIL)) return HOSTGFX_ERR_INVALIDCALL;
  GfxVolumeTexture* t = new GfxVolumeTexture;
  t->t.width = width, t->t.height = height, t->t.depth = depth, t->t.levels = levels, t->t.usage = usage;
  t->t.format = format, t->t.pool = pool;
  HostGfxResult r = BuildTexture(d, t, t->t, HOSTGFX_SUPPORT_VOLUMETEXTURE);
  if (r != HOSTGFX_OK) {
    delete t;
    return r;
  }
  *out = t;
  return HOSTGFX_OK;
}

// Shared maker for render targets, depth surfaces and plain surfaces. These stand alone:
// textureLevel isn't set here, so locking follows the lockable flag or, for plain surfaces, is
// allowed outright.
static HostGfxResult MakeSurface(GfxDevice* d, uint32_t width, uint32_t height, uint32_t format, uint32_t usage,
                                 uint32_t pool, uint32_t multiSample, uint32_t quality, bool lockable,
                                 HostGfxSurface** out) {
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  const GfxFormatInfo* info = Gfx_FormatInfo(format);
  if (!info || info->kind == GFX_FK_BUFFER || width == 0 || height == 0) return HOSTGFX_ERR_INVALIDCALL;
  bool depth = info->kind == GFX_FK_DEPTH;
  // Usage and format must agree in both directions: depth usage needs a depth format, and a depth
  // format needs depth usage.
  if (((usage & HOSTGFX_USAGE_DEPTHSTENCIL) != 0) != depth) return HOSTGFX_ERR_INVALIDCALL;
  if (width > d->caps.maxTextureWidth || height > d->caps.maxTextureHeight) return HOSTGFX_ERR_INVALIDCALL;
  // With no usage bits the surface is plain and needs the general surface support; otherwise it
  // needs the bits that its usage maps to.
  uint32_t need = usage ? UsageNeeds(usage) : HOSTGFX_SUPPORT_SURFACE;
  if (pool != HOSTGFX_POOL_SCRATCH && (Support(format) & need) != need) return HOSTGFX_ERR_INVALIDCALL;
  // An unsupported sample count returns NOTAVAILABLE rather than INVALIDCALL, so a caller can tell
  // a missing capability from a malformed request and try fewer samples.
  if (multiSample > 16 || (multiSample != HOSTGFX_MULTISAMPLE_NONE && multiSample > d->caps.maxMultiSampleType))
    return HOSTGFX_ERR_NOTAVAILABLE;
  if (pool == HOSTGFX_POOL_MANAGED) return HOSTGFX_ERR_INVALIDCALL;  // plain surfaces are never managed
  GfxSurface* s = Gfx_NewSurface(d, format, width, height, usage, pool);
  s->desc.multiSampleType = multiSample;
  s->desc.multiSampleQuality = quality;
  // A multisampled surface is forced to be unlockable even if the caller asked for a lockable one.
  s->lockable = lockable && multiSample == HOSTGFX_MULTISAMPLE_NONE;
  // The charge uses the real size of the allocated bits, so it comes after the surface is made; a
  // refusal must therefore free the surface again.
  if (!Gfx_ChargeVideo(d, &s->c, s->bits.size())) {
    delete s;
    return HOSTGFX_ERR_OUTOFVIDEOMEMORY;
  }
  // A new depth surface starts at depth 1.0 and stencil 0 over its whole area, instead of relying
  // on whatever its storage holds.
  if (depth) Gfx_FillDepthRect(s, HostGfxRect{0, 0, (int32_t)width, (int32_t)height}, true, 1.0f, true, 0);
  Gfx_Link(d, &s->c);
  *out = s;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CreateRenderTarget(HostGfxDevice* device, uint32_t width, uint32_t height, uint32_t format,
                                         uint32_t multiSample, uint32_t quality, int32_t lockable,
                                         HostGfxSurface** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateRenderTarget);
  // MakeSurface would refuse a depth format here too, because the usage carries no depth bit; this
  // settles it before the output pointer is touched.
  if (HostGfx_IsDepthFormat(format)) return HOSTGFX_ERR_INVALIDCALL;
  return MakeSurface(d, width, height, format, HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_POOL_DEFAULT, multiSample, quality,
                     lockable != 0, out);
}

HostGfxResult HostGfx_CreateDepthStencilSurface(HostGfxDevice* device, uint32_t width, uint32_t height,
                                                uint32_t format, uint32_t multiSample, uint32_t quality, int32_t,
                                                HostGfxSurface** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateDepthStencilSurface);
  // Lockability follows from the format alone. The unnamed int32_t argument is ignored.
  bool lockable = format == HOSTGFX_FMT_D16_LOCKABLE || format == HOSTGFX_FMT_D32F_LOCKABLE;
  return MakeSurface(d, width, height, format, HOSTGFX_USAGE_DEPTHSTENCIL, HOSTGFX_POOL_DEFAULT, multiSample, quality,
                     lockable, out);
}

HostGfxResult HostGfx_CreateOffscreenPlainSurface(HostGfxDevice* device, uint32_t width, uint32_t height,
                                                  uint32_t format, uint32_t pool, HostGfxSurface** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateOffscreenPlainSurface);
  if (HostGfx_IsDepthFormat(format)) return HOSTGFX_ERR_INVALIDCALL;
  // Usage 0 makes MakeSurface ask for plain surface support, and the pool is the caller's choice
  // except for managed, which MakeSurface refuses.
  return MakeSurface(d, width, height, format, 0, pool, HOSTGFX_MULTISAMPLE_NONE, 0, true, out);
}

// Shared maker for vertex and index buffers; T is the concrete type and must have the common part
// c and the buffer data b. The format and fvf arguments are stored in the description as given, so
// checks on them belong to the callers.
template <class T>
static HostGfxResult MakeBuffer(GfxDevice* d, uint32_t length, uint32_t usage, uint32_t format, uint32_t fvf,
                                uint32_t pool, uint32_t type, T** out) {
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  if (length == 0 || pool > HOSTGFX_POOL_SYSTEMMEM ||
      (usage & (HOSTGFX_USAGE_RENDERTARGET | HOSTGFX_USAGE_DEPTHSTENCIL | HOSTGFX_USAGE_AUTOGENMIPMAP)) ||
      ((usage & HOSTGFX_USAGE_DYNAMIC) && pool == HOSTGFX_POOL_MANAGED))
    return HOSTGFX_ERR_INVALIDCALL;
  T* b = new T;
  b->b.desc = {format, type, usage, pool, length, fvf};
  b->c.pool = pool;
  // The budget is charged before the bytes are allocated, so a refused buffer costs no more than
  // the small object that is deleted here.
  if (!Gfx_ChargeVideo(d, &b->c, length)) {
    delete b;
    return HOSTGFX_ERR_OUTOFVIDEOMEMORY;
  }
  b->b.bytes.assign(length, 0);
  Gfx_Link(d, &b->c);
  *out = b;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CreateVertexBuffer(HostGfxDevice* device, uint32_t length, uint32_t usage, uint32_t fvf,
                                         uint32_t pool, HostGfxVertexBuffer** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateVertexBuffer);
  // The local pointer has the concrete type because a pointer to a derived pointer doesn't convert
  // to a pointer to a base pointer. It stays null when MakeBuffer fails, so the caller's pointer
  // is null as well.
  GfxVertexBuffer* b = nullptr;
  HostGfxResult r = MakeBuffer(d, length, usage, HOSTGFX_FMT_VERTEXDATA, fvf, pool, HOSTGFX_RTYPE_VERTEXBUFFER, &b);
  if (out) *out = b;
  return r;
}

HostGfxResult HostGfx_CreateIndexBuffer(HostGfxDevice* device, uint32_t length, uint32_t usage, uint32_t format,
                                        uint32_t pool, HostGfxIndexBuffer** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateIndexBuffer);
  // Only the two index formats are accepted, as MakeBuffer doesn't look at the format.
  if (format != HOSTGFX_FMT_INDEX16 && format != HOSTGFX_FMT_INDEX32) return HOSTGFX_ERR_INVALIDCALL;
  GfxIndexBuffer* b = nullptr;
  HostGfxResult r = MakeBuffer(d, length, usage, format, 0, pool, HOSTGFX_RTYPE_INDEXBUFFER, &b);
  if (out) *out = b;
  return r;
}

// ---------------------------------------------------------------------------------------------
// Descriptions and levels

uint32_t HostGfx_GetLevelCount(HostGfxBaseTexture* texture) {
  GfxTexData* t = Gfx_TexData(texture);
  // A texture with automatic mipmaps reports 1 here, because BuildTexture fixed its visible level
  // count at that.
  return t ? t->levels : 0;
}

// Does no pixel work: it merely confirms that the texture was created with automatic mipmaps and
// fails for other textures.
HostGfxResult HostGfx_GenerateMipSubLevels(HostGfxBaseTexture* texture) {
  GfxTexData* t = Gfx_TexData(texture);
  if (!t) return HOSTGFX_ERR_INVALIDCALL;
  Gfx_Enter(Gfx_Common(texture)->device, HOSTGFX_CALL_GenerateMipSubLevels);
  return (t->usage & HOSTGFX_USAGE_AUTOGENMIPMAP) ? HOSTGFX_OK : HOSTGFX_ERR_INVALIDCALL;
}

// Finds a surface in the face-major order BuildTexture used: with 3 levels, face 2 level 1 is
// entry 2 * 3 + 1 = 7. Returns null for a missing texture, a face or level out of range, or a
// volume texture, whose surface list is empty. No reference is added.
static GfxSurface* Level(GfxTexData* t, uint32_t face, uint32_t level) {
  if (!t || face >= t->faces || level >= t->levels || t->surfaces.empty()) return nullptr;
  return t->surfaces[(size_t)face * t->levels + level];
}

HostGfxResult HostGfx_TextureGetLevelDesc(HostGfxTexture* texture, uint32_t level, HostGfxSurfaceDesc* out) {
  GfxSurface* s = Level(Gfx_TexData(texture), 0, level);
  if (!s || !out) return HOSTGFX_ERR_INVALIDCALL;
  *out = s->desc;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CubeGetLevelDesc(HostGfxCubeTexture* texture, uint32_t level, HostGfxSurfaceDesc* out) {
  // Face 0 can answer for the whole cube, since BuildTexture gives the six faces the same size,
  // format, usage and pool at a given level.
  GfxSurface* s = Level(Gfx_TexData(texture), 0, level);
  if (!s || !out) return HOSTGFX_ERR_INVALIDCALL;
  *out = s->desc;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_TextureGetSurfaceLevel(HostGfxTexture* texture, uint32_t level, HostGfxSurface** out) {
  if (!texture || !out) return HOSTGFX_ERR_INVALIDCALL;
  Gfx_Enter(Gfx_Common(texture)->device, HOSTGFX_CALL_GetSurfaceLevel);
  // Level returns null when out of range, so the caller's pointer is also cleared on failure.
  GfxSurface* s = Level(Gfx_TexData(texture), 0, level);
  *out = s;
  if (!s) return HOSTGFX_ERR_INVALIDCALL;
  // The caller gets a reference of its own and must release it. Without this, releasing the
  // returned surface would unbalance the count held elsewhere.
  HostGfx_AddRef(s);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CubeGetCubeMapSurface(HostGfxCubeTexture* texture, uint32_t face, uint32_t level,
                                            HostGfxSurface** out) {
  if (!texture || !out) return HOSTGFX_ERR_INVALIDCALL;
  Gfx_Enter(Gfx_Common(texture)->device, HOSTGFX_CALL_GetCubeMapSurface);
  // Level checks the face as well, so a face of 6 or more fails the same way as a bad level.
  GfxSurface* s = Level(Gfx_TexData(texture), face, level);
  *out = s;
  if (!s) return HOSTGFX_ERR_INVALIDCALL;
  HostGfx_AddRef(s);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_VolumeTextureGetLevelDesc(HostGfxVolumeTexture* texture, uint32_t level, HostGfxVolumeDesc* out) {
  GfxTexData* t = Gfx_TexData(texture);
  // Comparing with the vector's size rather than with levels also covers a texture that has no
  // volumes.
  if (!t || !out || level >= t->volumes.size()) return HOSTGFX_ERR_INVALIDCALL;
  *out = t->volumes[level]->desc;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_VolumeTextureGetVolumeLevel(HostGfxVolumeTexture* texture, uint32_t level, HostGfxVolume** out) {
  if (!texture || !out) return HOSTGFX_ERR_INVALIDCALL;
  Gfx_Enter(Gfx_Common(texture)->device, HOSTGFX_CALL_GetVolumeLevel);
  GfxTexData* t = Gfx_TexData(texture);
  *out = nullptr;
  if (level >= t->volumes.size()) return HOSTGFX_ERR_INVALIDCALL;
  *out = t->volumes[level];
  HostGfx_AddRef(*out);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SurfaceGetDesc(HostGfxSurface* surface, HostGfxSurfaceDesc* out) {
  if (!surface || !out) return HOSTGFX_ERR_INVALIDCALL;
  *out = SurfaceOf(surface)->desc;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_VolumeGetDesc(HostGfxVolume* volume, HostGfxVolumeDesc* out) {
  if (!volume || !out) return HOSTGFX_ERR_INVALIDCALL;
  *out = static_cast<GfxVolume*>(volume)->desc;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_VertexBufferGetDesc(HostGfxVertexBuffer* buffer, HostGfxBufferDesc* out) {
  if (!buffer || !out) return HOSTGFX_ERR_INVALIDCALL;
  *out = static_cast<GfxVertexBuffer*>(buffer)->b.desc;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_IndexBufferGetDesc(HostGfxIndexBuffer* buffer, HostGfxBufferDesc* out) {
  if (!buffer || !out) return HOSTGFX_ERR_INVALIDCALL;
  *out = static_cast<GfxIndexBuffer*>(buffer)->b.desc;
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Locks

static bool SurfaceLockable(const GfxSurface* s) {
  // Texture levels ignore the lockable flag. Render target and depth levels can't be locked at
  // all, and the rest follow the pool and the dynamic bit.
  if (s->textureLevel) {
    if (s->desc.usage & (HOSTGFX_USAGE_RENDERTARGET | HOSTGFX_USAGE_DEPTHSTENCIL)) return false;
    // A level in the default pool can be locked only if it is dynamic; in the other pools the
    // usage doesn't matter.
    return s->desc.pool != HOSTGFX_POOL_DEFAULT || (s->desc.usage & HOSTGFX_USAGE_DYNAMIC);
  }
  if (s->desc.usage & (HOSTGFX_USAGE_RENDERTARGET | HOSTGFX_USAGE_DEPTHSTENCIL)) return s->lockable;
  return true;
}

// Gives out a pointer straight into the surface's storage, not a copy, so writes take effect at
// once. The rectangle only moves the start pointer; the caller steps down rows by the returned
// pitch, and unlocking doesn't need to know which part was locked.
static HostGfxResult LockSurface(GfxSurface* s, HostGfxLockedRect* out, const HostGfxRect* rect, uint32_t flags) {
  if (!s || !out) return HOSTGFX_ERR_INVALIDCALL;
  Gfx_Enter(s->c.device, HOSTGFX_CALL_LockRect);
  // The output is cleared before the checks, so a refused lock leaves a null pointer rather than a
  // stale one from an earlier lock.
  out->bits = nullptr;
  out->pitch = 0;
  // A surface holds one lock at a time, even for rectangles that don't overlap.
  if (s->locked || !SurfaceLockable(s)) return HOSTGFX_ERR_INVALIDCALL;
  if ((flags & HOSTGFX_LOCK_DISCARD) && !(s->desc.usage & HOSTGFX_USAGE_DYNAMIC)) return HOSTGFX_ERR_INVALIDCALL;
  uint32_t bw = HostGfx_FormatBlockWidth(s->desc.format), bh = HostGfx_FormatBlockHeight(s->desc.format);
  uint32_t x = 0, y = 0;
  if (rect) {
    // The signs are tested before the casts to unsigned, as a negative edge would turn into a huge
    // number. The left and top edges must lie on a block boundary because the pointer can't start
    // inside a block: with 4x4 blocks, left = 6 is refused.
    if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
        (uint32_t)rect->right > s->desc.width || (uint32_t)rect->bottom > s->desc.height ||
        (uint32_t)rect->left % bw || (uint32_t)rect->top % bh)
      return HOSTGFX_ERR_INVALIDCALL;
    // Texel positions become block positions. With 4x4 blocks, left 4 and top 8 give x = 1 and y =
    // 2, so the pointer starts two block rows down and one block in.
    x = (uint32_t)rect->left / bw, y = (uint32_t)rect->top / bh;
  }
  // Bytes per block from bits per texel: a 4x4 block at 4 bits takes 16 * 4 / 8 = 8 bytes. For
  // formats with 1x1 blocks this is simply the texel size.
  uint32_t blockBytes = bw * bh * HostGfx_FormatBits(s->desc.format) / 8;
  s->locked = true;
  // The device counts locked texture levels; standalone surfaces are left out. UnlockSurface must
  // use the same test or the count drifts.
  if (s->textureLevel) s->c.device->lockedLevels++;
  out->pitch = (int32_t)s->pitch;
  out->bits = s->bits.data() + (size_t)y * s->pitch + (size_t)x * blockBytes;
  return HOSTGFX_OK;
}

static HostGfxResult UnlockSurface(GfxSurface* s) {
  if (!s) return HOSTGFX_ERR_INVALIDCALL;
  Gfx_Enter(s->c.device, HOSTGFX_CALL_UnlockRect);
  // Refusing an unlock without a lock keeps lockedLevels from dropping below the number of levels
  // really locked.
  if (!s->locked) return HOSTGFX_ERR_INVALIDCALL;
  s->locked = false;
  if (s->textureLevel) s->c.device->lockedLevels--;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SurfaceLockRect(HostGfxSurface* surface, HostGfxLockedRect* out, const HostGfxRect* rect,
                                      uint32_t flags) {
  return LockSurface(SurfaceOf(surface), out, rect, flags);
}
HostGfxResult HostGfx_SurfaceUnlockRect(HostGfxSurface* surface) { return UnlockSurface(SurfaceOf(surface)); }

HostGfxResult HostGfx_TextureLockRect(HostGfxTexture* texture, uint32_t level, HostGfxLockedRect* out,
                                      const HostGfxRect* rect, uint32_t flags) {
  GfxSurface* s = Level(Gfx_TexData(texture), 0, level);
  // LockSurface would take a null surface but return before clearing the output, so the pointer is
  // cleared here.
  if (!s) {
    if (out) out->bits = nullptr;
    return HOSTGFX_ERR_INVALIDCALL;
  }
  return LockSurface(s, out, rect, flags);
}
HostGfxResult HostGfx_TextureUnlockRect(HostGfxTexture* texture, uint32_t level) {
  GfxSurface* s = Level(Gfx_TexData(texture), 0, level);
  return s ? UnlockSurface(s) : HOSTGFX_ERR_INVALIDCALL;
}
HostGfxResult HostGfx_CubeLockRect(HostGfxCubeTexture* texture, uint32_t face, uint32_t level, HostGfxLockedRect* out,
                                   const HostGfxRect* rect, uint32_t flags) {
  GfxSurface* s = Level(Gfx_TexData(texture), face, level);
  if (!s) {
    if (out) out->bits = nullptr;
    return HOSTGFX_ERR_INVALIDCALL;
  }
  return LockSurface(s, out, rect, flags);
}
HostGfxResult HostGfx_CubeUnlockRect(HostGfxCubeTexture* texture, uint32_t face, uint32_t level) {
  GfxSurface* s = Level(Gfx_TexData(texture), face, level);
  return s ? UnlockSurface(s) : HOSTGFX_ERR_INVALIDCALL;
}

// The three-dimensional counterpart of LockSurface, with the same single-lock rule and early
// clearing of the pointer. Volumes here are texture levels by construction, so the device count
// changes without a test.
static HostGfxResult LockVolume(GfxVolume* v, HostGfxLockedBox* out, const HostGfxBox* box, uint32_t flags) {
  if (!v || !out) return HOSTGFX_ERR_INVALIDCALL;
  Gfx_Enter(v->c.device, HOSTGFX_CALL_LockBox);
  out->bits = nullptr;
  if (v->locked) return HOSTGFX_ERR_INVALIDCALL;
  // Default-pool volumes need the dynamic bit, matching the rule for texture level surfaces.
  if (v->desc.pool == HOSTGFX_POOL_DEFAULT && !(v->desc.usage & HOSTGFX_USAGE_DYNAMIC)) return HOSTGFX_ERR_INVALIDCALL;
  if ((flags & HOSTGFX_LOCK_DISCARD) && !(v->desc.usage & HOSTGFX_USAGE_DYNAMIC)) return HOSTGFX_ERR_INVALIDCALL;
  uint32_t bw = HostGfx_FormatBlockWidth(v->desc.format), bh = HostGfx_FormatBlockHeight(v->desc.format);
  uint32_t x = 0, y = 0, z = 0;
  if (box) {
    if (box->left >= box->right || box->top >= box->bottom || box->front >= box->back ||
        box->right > v->desc.width || box->bottom > v->desc.height || box->back > v->desc.depth || box->left % bw ||
        box->top % bh)
      return HOSTGFX_ERR_INVALIDCALL;
    // Width and height are counted in blocks but depth in single slices, so front needs no
    // alignment or division.
    x = box->left / bw, y = box->top / bh, z = box->front;
  }
  uint32_t blockBytes = bw * bh * HostGfx_FormatBits(v->desc.format) / 8;
  v->locked = true;
  v->c.device->lockedLevels++;
  out->rowPitch = (int32_t)v->rowPitch;
  out->slicePitch = (int32_t)v->slicePitch;
  // Offset is whole slices, then block rows, then blocks. With slicePitch 4096, rowPitch 256 and
  // 4-byte texels, a box at x 3, y 2, z 1 starts at 4096 + 512 + 12 = 4620.
  out->bits = v->bits.data() + (size_t)z * v->slicePitch + (size_t)y * v->rowPitch + (size_t)x * blockBytes;
  return HOSTGFX_OK;
}

static HostGfxResult UnlockVolume(GfxVolume* v) {
  if (!v) return HOSTGFX_ERR_INVALIDCALL;
  Gfx_Enter(v->c.device, HOSTGFX_CALL_UnlockBox);
  if (!v->locked) return HOSTGFX_ERR_INVALIDCALL;
  v->locked = false;
  v->c.device->lockedLevels--;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_VolumeTextureLockBox(HostGfxVolumeTexture* texture, uint32_t level, HostGfxLockedBox* out,
                                           const HostGfxBox* box, uint32_t flags) {
  GfxTexData* t = Gfx_TexData(texture);
  if (!t || level >= t->volumes.size()) {
    if (out) out->bits = nullptr;
    return HOSTGFX_ERR_INVALIDCALL;
  }
  return LockVolume(t->volumes[level], out, box, flags);
}
HostGfxResult HostGfx_VolumeTextureUnlockBox(HostGfxVolumeTexture* texture, uint32_t level) {
  GfxTexData* t = Gfx_TexData(texture);
  if (!t || level >= t->volumes.size()) return HOSTGFX_ERR_INVALIDCALL;
  return UnlockVolume(t->volumes[level]);
}
HostGfxResult HostGfx_VolumeLockBox(HostGfxVolume* volume, HostGfxLockedBox* out, const HostGfxBox* box, uint32_t flags) {
  return LockVolume(static_cast<GfxVolume*>(volume), out, box, flags);
}
HostGfxResult HostGfx_VolumeUnlockBox(HostGfxVolume* volume) { return UnlockVolume(static_cast<GfxVolume*>(volume)); }

// Buffers, unlike surfaces, may be locked several times at once: lockDepth counts the open locks
// and each needs its own unlock. The size is used for the range check and isn't remembered.
static HostGfxResult LockBuffer(GfxDevice* d, GfxBufData& b, uint32_t offset, uint32_t size, void** out,
                                uint32_t flags) {
  Gfx_Enter(d, HOSTGFX_CALL_LockBuffer);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  bool dynamic = (b.desc.usage & HOSTGFX_USAGE_DYNAMIC) != 0;
  // Both hints make sense just for dynamic buffers and are refused on others rather than ignored.
  if ((flags & (HOSTGFX_LOCK_DISCARD | HOSTGFX_LOCK_NOOVERWRITE)) && !dynamic) return HOSTGFX_ERR_INVALIDCALL;
  // Subtracting the offset first avoids the wraparound that offset + size could have. For a
  // 100-byte buffer at offset 90, size 20 exceeds the remaining 10 and fails. Size 0 skips the
  // second test, so the lock runs to the end of the buffer.
  if (offset > b.desc.size || (size && size > b.desc.size - offset)) return HOSTGFX_ERR_INVALIDCALL;
  if (flags & HOSTGFX_LOCK_DISCARD) {
    // Discarding rewrites the whole buffer, which would destroy data under a pointer that is still
    // in use from an earlier lock.
    if (b.lockDepth) return HOSTGFX_ERR_INVALIDCALL;
    // Fresh memory: what was there before is gone.
    b.bytes.assign(b.desc.size, 0xCD);
    b.discards++;
  }
  b.lockDepth++;
  *out = b.bytes.data() + offset;
  return HOSTGFX_OK;
}

static HostGfxResult UnlockBuffer(GfxDevice* d, GfxBufData& b) {
  Gfx_Enter(d, HOSTGFX_CALL_UnlockBuffer);
  // Guards the unsigned depth against wrapping on an unmatched unlock, which would leave the
  // buffer looking locked and block later discards.
  if (b.lockDepth == 0) return HOSTGFX_ERR_INVALIDCALL;
  b.lockDepth--;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_VertexBufferLock(HostGfxVertexBuffer* buffer, uint32_t offset, uint32_t size, void** out,
                                       uint32_t flags) {
  if (!buffer) return HOSTGFX_ERR_INVALIDCALL;
  auto* b = static_cast<GfxVertexBuffer*>(buffer);
  return LockBuffer(b->c.device, b->b, offset, size, out, flags);
}
HostGfxResult HostGfx_VertexBufferUnlock(HostGfxVertexBuffer* buffer) {
  if (!buffer) return HOSTGFX_ERR_INVALIDCALL;
  auto* b = static_cast<GfxVertexBuffer*>(buffer);
  return UnlockBuffer(b->c.device, b->b);
}
HostGfxResult HostGfx_IndexBufferLock(HostGfxIndexBuffer* buffer, uint32_t offset, uint32_t size, void** out,
                                      uint32_t flags) {
  if (!buffer) return HOSTGFX_ERR_INVALIDCALL;
  auto* b = static_cast<GfxIndexBuffer*>(buffer);
  return LockBuffer(b->c.device, b->b, offset, size, out, flags);
}
HostGfxResult HostGfx_IndexBufferUnlock(HostGfxIndexBuffer* buffer) {
  if (!buffer) return HOSTGFX_ERR_INVALIDCALL;
  auto* b = static_cast<GfxIndexBuffer*>(buffer);
  return UnlockBuffer(b->c.device, b->b);
}

// ---------------------------------------------------------------------------------------------
// Copies

static HostGfxRect Whole(const GfxSurface* s) { return HostGfxRect{0, 0, (int32_t)s->desc.width, (int32_t)s->desc.height}; }

// Rejects empty and inverted rectangles as well as those that stick out. The left and top tests
// come first so that right and bottom are known to be positive before they are cast to unsigned.
static bool RectInside(const HostGfxRect& r, const GfxSurface* s) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && (uint32_t)r.right <= s->desc.width &&
         (uint32_t)r.bottom <= s->desc.height;
}

// Expects a rectangle that already passed RectInside. The far edges may end inside a block only
// where the surface itself ends: on a surface 10 wide with 4x4 blocks, right may be 4, 8 or 10,
// but not 6.
static bool BlockAligned(const HostGfxRect& r, const GfxSurface* s) {
  uint32_t bw = HostGfx_FormatBlockWidth(s->desc.format), bh = HostGfx_FormatBlockHeight(s->desc.format);
  bool rightOk = (uint32_t)r.right % bw == 0 || (uint32_t)r.right == s->desc.width;
  bool bottomOk = (uint32_t)r.bottom % bh == 0 || (uint32_t)r.bottom == s->desc.height;
  return (uint32_t)r.left % bw == 0 && (uint32_t)r.top % bh == 0 && rightOk && bottomOk;
}

namespace {

// Describes one copy for the worker threads, which share it read-only. sr, dx and dy are in
// texels, while blocksWide and blocksHigh count blocks; CopyStrip does the conversion.
struct CopyJob {
  const GfxSurface* src;
  GfxSurface* dst;
  HostGfxRect sr;
  int32_t dx, dy;
  uint32_t bw, bh, blockBytes, blocksWide, blocksHigh;
};
// A strip is 32 block rows. Copies go parallel from 262144 bytes up, which a 256x256 area at 4
// bytes per texel just reaches.
enum : uint32_t { COPY_ROWS = 32, PARALLEL_COPY_BYTES = 262144 };

// Copies one strip of rows. The last strip is cut short: with 70 block rows, strip 2 covers rows
// 64 to 69. Strips write separate destination rows, so they need no locking among themselves.
void CopyStrip(void* context, uint32_t strip) {
  const CopyJob* j = static_cast<const CopyJob*>(context);
  const uint32_t end = std::min(j->blocksHigh, (strip + 1) * COPY_ROWS);
  for (uint32_t row = strip * COPY_ROWS; row < end; ++row) {
    // Dividing the texel edge by the block size gives the block row or column, which is exact
    // because callers check alignment first. Source and destination use their own pitch, as the
    // surfaces may differ in width.
    const uint8_t* from = j->src->bits.data() + ((size_t)j->sr.top / j->bh + row) * j->src->pitch +
                          (size_t)j->sr.left / j->bw * j->blockBytes;
    uint8_t* to = j->dst->bits.data() + ((size_t)j->dy / j->bh + row) * j->dst->pitch + (size_t)j->dx / j->bw * j->blockBytes;
    std::memmove(to, from, (size_t)j->blocksWide * j->blockBytes);
  }
}

}  // namespace

// Copies a block-aligned rectangle between surfaces of one format; rows of a large copy are
// spread over the device's draw threads (distinct surfaces: the rows do not overlap).
static void CopyRows(const GfxSurface* src, const HostGfxRect& sr, GfxSurface* dst, int32_t dx, int32_t dy) {
  // Block sizes come from the source and are applied to both surfaces, so the formats must be
  // equal. Bounds and alignment are the caller's duty; nothing is checked here.
  uint32_t bw = HostGfx_FormatBlockWidth(src->desc.format), bh = HostGfx_FormatBlockHeight(src->desc.format);
  uint32_t blockBytes = bw * bh * HostGfx_FormatBits(src->desc.format) / 8;
  // Rounds up to include a partial block at the surface edge: 10 texels with 4-wide blocks need 3
  // blocks.
  uint32_t blocksWide = ((uint32_t)(sr.right - sr.left) + bw - 1) / bw;
  uint32_t blocksHigh = ((uint32_t)(sr.bottom - sr.top) + bh - 1) / bh;
  CopyJob job{src, dst, sr, dx, dy, bw, bh, blockBytes, blocksWide, blocksHigh};
  const uint32_t strips = (blocksHigh + COPY_ROWS - 1) / COPY_ROWS;
  const bool large = (uint64_t)blocksWide * blockBytes * blocksHigh >= PARALLEL_COPY_BYTES;
  // One thread is used for small copies, for a surface copied onto itself and when there is no
  // device to ask for a thread count. The job lives on this stack frame, so the strips must be
  // finished before the call returns.
  Raster_Parallel(large && src != dst && src->c.device ? HostGfx_GetRasterThreads(src->c.device) : 1, strips, CopyStrip, &job);
}

// Addresses texels by a whole number of bytes, so it suits formats with one texel per block.
// Coordinates aren't checked; callers clamp them first.
static bool ReadTexel(const GfxSurface* s, int32_t x, int32_t y, float c[4]) {
  uint32_t size = HostGfx_FormatBits(s->desc.format) / 8;
  return Gfx_Unpack(s->desc.format, s->bits.data() + (size_t)y * s->pitch + (size_t)x * size, c);
}

// Scaled or converting copy, point or bilinear, sampling source texel centres.
static bool Stretch(const GfxSurface* src, const HostGfxRect& sr, GfxSurface* dst, const HostGfxRect& dr, bool linear) {
  uint32_t dstSize = HostGfx_FormatBits(dst->desc.format) / 8;
  float c[4];
  // Both formats are tried once before the loops, so an unsupported pair fails without changing
  // the destination. The packed result goes to a throwaway buffer.
  if (!Gfx_Unpack(src->desc.format, src->bits.data(), c)) return false;
  if (!Gfx_Pack(dst->desc.format, c, std::vector<uint8_t>(16).data())) return false;
  // Source texels per destination texel: 100 texels shrunk to 50 give 2.0, and 2 stretched to 4
  // give 0.5. RectInside has ruled out empty rectangles, so the divisor isn't zero.
  float sx = (float)(sr.right - sr.left) / (float)(dr.right - dr.left);
  float sy = (float)(sr.bottom - sr.top) / (float)(dr.bottom - dr.top);
  // A row is built here and then copied to the destination in one go, so the inner loop doesn't
  // depend on the destination pitch.
  std::vector<uint8_t> row((size_t)(dr.right - dr.left) * dstSize);
  for (int32_t y = dr.top; y < dr.bottom; ++y) {
    // The half texel samples at the centre of the destination pixel. At scale 2 the first row maps
    // to 1.0, the middle of the two source rows it covers; without it the image would shift.
    float fy = ((float)(y - dr.top) + 0.5f) * sy + (float)sr.top;
    for (int32_t x = dr.left; x < dr.right; ++x) {
      float fx = ((float)(x - dr.left) + 0.5f) * sx + (float)sr.left;
      if (!linear) {
        int32_t px = (int32_t)fx, py = (int32_t)fy;
        // Rounding in the float arithmetic can land exactly on the far edge, so the index is
        // pulled back to the last texel of the rectangle.
        if (px >= sr.right) px = sr.right - 1;
        if (py >= sr.bottom) py = sr.bottom - 1;
        ReadTexel(src, px, py, c);
      } else {
        // Moves to a space where texel centres sit on whole numbers, so that the fraction is the
        // blend weight. Stretching 2 to 4, pixel 1 has fx = 0.75 and ux = 0.25: three quarters of
        // texel 0 and one quarter of texel 1.
        float ux = fx - 0.5f, uy = fy - 0.5f;
        // ux can be negative at the near edge, so floor is needed; a cast would round towards
        // zero. In the same example pixel 0 has ux = -0.25, giving x0 = -1 and ax = 0.75, and
        // clamping makes both neighbours texel 0.
        int32_t x0 = (int32_t)std::floor(ux), y0 = (int32_t)std::floor(uy);
        float ax = ux - (float)x0, ay = uy - (float)y0;
        // Clamps to the source rectangle and not to the surface, so texels just outside the
        // requested area don't bleed into its edges.
        auto clampX = [&](int32_t v) { return v < sr.left ? sr.left : v >= sr.right ? sr.right - 1 : v; };
        auto clampY = [&](int32_t v) { return v < sr.top ? sr.top : v >= sr.bottom ? sr.bottom - 1 : v; };
        float t00[4], t10[4], t01[4], t11[4];
        ReadTexel(src, clampX(x0), clampY(y0), t00);
        ReadTexel(src, clampX(x0 + 1), clampY(y0), t10);
        ReadTexel(src, clampX(x0), clampY(y0 + 1), t01);
        ReadTexel(src, clampX(x0 + 1), clampY(y0 + 1), t11);
        for (int i = 0; i < 4; ++i) {
          // Blends along x on both rows first, then between the rows along y, for the four
          // channels separately.
          float top = t00[i] + (t10[i] - t00[i]) * ax;
          float bottom = t01[i] + (t11[i] - t01[i]) * ax;
          c[i] = top + (bottom - top) * ay;
        }
      }
      Gfx_Pack(dst->desc.format, c, row.data() + (size_t)(x - dr.left) * dstSize);
    }
    std::memcpy(dst->bits.data() + (size_t)y * dst->pitch + (size_t)dr.left * dstSize, row.data(), row.size());
  }
  return true;
}

static bool IsRenderTargetSurface(const GfxSurface* s) { return (s->desc.usage & HOSTGFX_USAGE_RENDERTARGET) != 0; }

HostGfxResult HostGfx_StretchRect(HostGfxDevice* device, HostGfxSurface* source, const HostGfxRect* sourceRect,
                                  HostGfxSurface* dest, const HostGfxRect* destRect, uint32_t filter) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_StretchRect);
  GfxSurface* src = SurfaceOf(source);
  GfxSurface* dst = SurfaceOf(dest);
  // The two surfaces must differ, which is also what lets CopyRows split the work over threads.
  if (!src || !dst || src == dst || src->c.device != d || dst->c.device != d) return HOSTGFX_ERR_INVALIDCALL;
  if (src->desc.pool != HOSTGFX_POOL_DEFAULT || dst->desc.pool != HOSTGFX_POOL_DEFAULT) return HOSTGFX_ERR_INVALIDCALL;
  if (filter > HOSTGFX_TEXF_LINEAR) return HOSTGFX_ERR_INVALIDCALL;
  if (src->locked || dst->locked) return HOSTGFX_ERR_INVALIDCALL;
  HostGfxRect sr = sourceRect ? *sourceRect : Whole(src);
  HostGfxRect dr = destRect ? *destRect : Whole(dst);
  // Must come before the size and alignment tests below, which subtract and cast the edges and
  // assume they are in range.
  if (!RectInside(sr, src) || !RectInside(dr, dst)) return HOSTGFX_ERR_INVALIDCALL;
  bool srcDepth = HostGfx_IsDepthFormat(src->desc.format), dstDepth = HostGfx_IsDepthFormat(dst->desc.format);
  if (srcDepth || dstDepth) {
    // Depth: whole surfaces of one format and size, outside a scene.
    if (!srcDepth || !dstDepth || src->desc.format != dst->desc.format || sourceRect || destRect ||
        src->desc.width != dst->desc.width || src->desc.height != dst->desc.height || d->inScene)
      return HOSTGFX_ERR_INVALIDCALL;
    // The request is valid but the device isn't available, so the copy is dropped and success is
    // returned. The colour path below does the same.
    if (d->coop == HOSTGFX_COOP_OK) CopyRows(src, sr, dst, 0, 0);
    return HOSTGFX_OK;
  }
  // A texture level may be a source only when it is a render target; the destination must be a
  // render target or a plain surface.
  if (src->textureLevel && !IsRenderTargetSurface(src)) return HOSTGFX_ERR_INVALIDCALL;
  if (dst->textureLevel && !IsRenderTargetSurface(dst)) return HOSTGFX_ERR_INVALIDCALL;
  // From here on a device that isn't available reports success, so the alignment and format
  // conversion checks further down aren't reached in that state.
  if (d->coop != HOSTGFX_COOP_OK) return HOSTGFX_OK;
  bool sameSize = sr.right - sr.left == dr.right - dr.left && sr.bottom - sr.top == dr.bottom - dr.top;
  bool copy = sameSize && src->desc.format == dst->desc.format;
  // Alignment matters just for raw block copies. A scaled or converting copy goes through single
  // texels, and Stretch refuses formats it can't read or write.
  if (copy && (!BlockAligned(sr, src) || !BlockAligned(dr, dst))) return HOSTGFX_ERR_INVALIDCALL;
  // With pixel work switched off a plain copy is skipped after validation. A stretch still runs,
  // so it still reports an unsupported format pair.
  if (copy && !d->pixelsShaded) return HOSTGFX_OK;
  // The flag is read once, so the start time and the recording below agree even if profiling is
  // switched during the copy.
  const bool profiling = d->profiling;
  const int64_t start = profiling ? Gfx_ProfileNow() : 0;
  if (copy)
    CopyRows(src, sr, dst, dr.left, dr.top);
  else if (!Stretch(src, sr, dst, dr, filter == HOSTGFX_TEXF_LINEAR))
    return HOSTGFX_ERR_INVALIDCALL;
  if (profiling) {
    std::lock_guard<std::mutex> guard(d->profileLock);
    if (HostGfxPassProfile* pass = Gfx_ProfilePass(d, dst)) {
      pass->copies++;
      // Counts destination pixels, so a 100x100 source stretched to 200x200 adds 40000.
      pass->copied += (uint64_t)(dr.right - dr.left) * (uint64_t)(dr.bottom - dr.top);
      pass->nanoseconds += Gfx_ProfileNow() - start;
    }
  }
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_UpdateSurface(HostGfxDevice* device, HostGfxSurface* source, const HostGfxRect* sourceRect,
                                    HostGfxSurface* dest, const int32_t* destPoint) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_UpdateSurface);
  GfxSurface* src = SurfaceOf(source);
  GfxSurface* dst = SurfaceOf(dest);
  if (!src || !dst || src->c.device != d || dst->c.device != d) return HOSTGFX_ERR_INVALIDCALL;
  // Uploads go one way, from system memory to the default pool, with no conversion or scaling. The
  // differing pools also guarantee two distinct surfaces.
  if (src->desc.pool != HOSTGFX_POOL_SYSTEMMEM || dst->desc.pool != HOSTGFX_POOL_DEFAULT ||
      src->desc.format != dst->desc.format || HostGfx_IsDepthFormat(src->desc.format) ||
      src->desc.multiSampleType != HOSTGFX_MULTISAMPLE_NONE || dst->desc.multiSampleType != HOSTGFX_MULTISAMPLE_NONE)
    return HOSTGFX_ERR_INVALIDCALL;
  HostGfxRect sr = sourceRect ? *sourceRect : Whole(src);
  // destPoint is an x, y pair; null means the top left corner.
  int32_t dx = destPoint ? destPoint[0] : 0, dy = destPoint ? destPoint[1] : 0;
  // The destination takes the size of the source rectangle: a 64x32 source at point 16, 8 gives
  // 16, 8, 80, 40. Building it as a rectangle lets the same bounds and alignment checks serve both
  // sides.
  HostGfxRect dr{dx, dy, dx + (sr.right - sr.left), dy + (sr.bottom - sr.top)};
  if (!RectInside(sr, src) || !RectInside(dr, dst) || !BlockAligned(sr, src) || !BlockAligned(dr, dst))
    return HOSTGFX_ERR_INVALIDCALL;
  if (d->coop == HOSTGFX_COOP_OK) CopyRows(src, sr, dst, dx, dy);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetRenderTargetData(HostGfxDevice* device, HostGfxSurface* target, HostGfxSurface* dest) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetRenderTargetData);
  GfxSurface* src = SurfaceOf(target);
  GfxSurface* dst = SurfaceOf(dest);
  if (!src || !dst || src->c.device != d || dst->c.device != d) return HOSTGFX_ERR_INVALIDCALL;
  if (!IsRenderTargetSurface(src) || src->desc.multiSampleType != HOSTGFX_MULTISAMPLE_NONE ||
      dst->desc.pool != HOSTGFX_POOL_SYSTEMMEM || src->desc.format != dst->desc.format ||
      src->desc.width != dst->desc.width || src->desc.height != dst->desc.height)
    return HOSTGFX_ERR_INVALIDCALL;
  // Unlike the upload and stretch calls, a lost device is an error here, so the caller knows that
  // the destination wasn't filled.
  if (d->coop != HOSTGFX_COOP_OK) return HOSTGFX_ERR_DEVICELOST;
  CopyRows(src, Whole(src), dst, 0, 0);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_UpdateTexture(HostGfxDevice* device, HostGfxBaseTexture* source, HostGfxBaseTexture* dest) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_UpdateTexture);
  GfxTexData* s = Gfx_TexData(source);
  GfxTexData* t = Gfx_TexData(dest);
  // The null tests come first because the later terms read through both pointers. Equal kinds
  // ensure that both sides have the same face count and the same level layout.
  if (!s || !t || source->hostKind_ != dest->hostKind_ || Gfx_Common(source)->device != d ||
      Gfx_Common(dest)->device != d)
    return HOSTGFX_ERR_INVALIDCALL;
  if (s->pool != HOSTGFX_POOL_SYSTEMMEM || t->pool != HOSTGFX_POOL_DEFAULT || s->format != t->format ||
      s->levels < t->levels)
    return HOSTGFX_ERR_INVALIDCALL;
  // The source may have extra large levels, which are skipped. A 256x256 source with 9 levels
  // updates a 64x64 destination with 7: skip is 2, and Half(256, 2) is 64, as the size check
  // requires.
  uint32_t skip = s->levels - t->levels;
  if (Half(s->width, skip) != t->width || Half(s->height, skip) != t->height || Half(s->depth, skip) != t->depth)
    return HOSTGFX_ERR_INVALIDCALL;
  if (d->coop != HOSTGFX_COOP_OK) return HOSTGFX_OK;
  for (uint32_t face = 0; face < t->faces; ++face)
    for (uint32_t level = 0; level < t->levels; ++level) {
      if (!t->volumes.empty()) {
        // Volumes are indexed by level alone, as BuildTexture stores them without faces.
        t->volumes[level]->bits = s->volumes[level + skip]->bits;
        continue;
      }
      // Level multiplies by each texture's own level count, so the differing chain lengths still
      // find the matching face.
      GfxSurface* from = Level(s, face, level + skip);
      GfxSurface* to = Level(t, face, level);
      // Replaces the whole storage, which is sound because format and extents match level by
      // level, leaving the destination's pitch valid.
      to->bits = from->bits;
    }
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_ColorFill(HostGfxDevice* device, HostGfxSurface* surface, const HostGfxRect* rect, uint32_t color) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_ColorFill);
  GfxSurface* s = SurfaceOf(surface);
  if (!s || s->c.device != d || s->desc.pool != HOSTGFX_POOL_DEFAULT || HostGfx_IsDepthFormat(s->desc.format))
    return HOSTGFX_ERR_INVALIDCALL;
  if (s->textureLevel && !IsRenderTargetSurface(s)) return HOSTGFX_ERR_INVALIDCALL;
  const GfxFormatInfo* info = Gfx_FormatInfo(s->desc.format);
  // Fills are limited to the colour kind, so formats of other kinds are refused even if they
  // aren't depth.
  if (!info || info->kind != GFX_FK_COLOR) return HOSTGFX_ERR_INVALIDCALL;
  HostGfxRect r = rect ? *rect : Whole(s);
  if (!RectInside(r, s)) return HOSTGFX_ERR_INVALIDCALL;
  // An invalid call fails whatever the device state; just the fill itself is skipped when the
  // device is unavailable or pixel work is off.
  if (d->coop == HOSTGFX_COOP_OK && d->pixelsShaded) Gfx_FillRect(s, r, color);
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Declarations

static bool ValidElement(const HostGfxVertexElement& e, const HostGfxCaps& caps) {
  // The stream must be within both the reported cap and GFX_MAX_STREAMS, since caps could be set
  // higher. The type test keeps the end marker's type out of ordinary elements, and offsets must
  // be multiples of 4.
  return e.stream < caps.maxStreams && e.stream < GFX_MAX_STREAMS && e.type < HOSTGFX_DECLTYPE_UNUSED &&
         e.usage <= HOSTGFX_DECLUSAGE_SAMPLE && e.method <= 6 && (e.offset & 3u) == 0 && e.usageIndex < 16;
}

HostGfxResult HostGfx_CreateVertexDeclaration(HostGfxDevice* device, const HostGfxVertexElement* elements,
                                              HostGfxVertexDeclaration** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateVertexDeclaration);
  if (!out || !elements) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  std::vector<HostGfxVertexElement> list;
  for (uint32_t i = 0;; ++i) {
    const HostGfxVertexElement& e = elements[i];
    // Stream 0xFF ends the list. The marker is stored too, so GetDeclaration can return an array
    // that is itself a valid input for creation.
    if (e.stream == 0xFF) {
      if (e.type != HOSTGFX_DECLTYPE_UNUSED) return HOSTGFX_ERR_INVALIDCALL;
      list.push_back(e);
      break;
    }
    // At most 64 elements may precede the end marker. The limit stops the walk when an array has
    // no marker.
    if (i >= 64 || !ValidElement(e, d->caps)) return HOSTGFX_ERR_INVALIDCALL;
    // A usage and index pair may appear once, even across streams, because a shader input must map
    // to one element.
    for (const HostGfxVertexElement& o : list)
      if (o.usage == e.usage && o.usageIndex == e.usageIndex) return HOSTGFX_ERR_INVALIDCALL;
    list.push_back(e);
  }
  GfxDeclaration* decl = new GfxDeclaration;
  decl->elements = std::move(list);
  Gfx_Link(d, &decl->c);
  *out = decl;
  return HOSTGFX_OK;
}

// A null out turns this into a size query. The count includes the end marker, so three elements
// report 4, and the caller's array must have room for that many as nothing checks its length.
HostGfxResult HostGfx_GetDeclaration(HostGfxVertexDeclaration* declaration, HostGfxVertexElement* out, uint32_t* count) {
  if (!declaration || !count) return HOSTGFX_ERR_INVALIDCALL;
  auto* decl = static_cast<GfxDeclaration*>(declaration);
  if (out) std::memcpy(out, decl->elements.data(), decl->elements.size() * sizeof(HostGfxVertexElement));
  *count = (uint32_t)decl->elements.size();
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Shaders

static HostGfxResult ParseShader(GfxDevice* d, const void* code, uint32_t stage, GfxShaderData& s) {
  // The size comes from the code itself, as the caller passes no length. A result of 0 means the
  // code is rejected, and the fixed offsets below are read only after that test.
  uint32_t size = HostGfx_GetShaderCodeSize(code);
  if (size == 0) return HOSTGFX_ERR_INVALIDCALL;
  uint32_t version;
  // Copied bytewise, as the caller's pointer needn't be aligned for a 32-bit read.
  std::memcpy(&version, static_cast<const uint8_t*>(code) + 4, 4);
  uint32_t allowed = stage == HOSTGFX_SHADER_VERTEX ? d->caps.vertexShaderVersion : d->caps.pixelShaderVersion;
  // The upper 16 bits hold the stage and must match exactly; the lower 16 hold the version, which
  // may not exceed the device's. With a limit of 0x0200, a version of 0x0300 fails.
  if ((version & 0xFFFF0000u) != stage || (version & 0xFFFFu) > (allowed & 0xFFFFu)) return HOSTGFX_ERR_INVALIDCALL;
  const char* name = static_cast<const char*>(code) + 12;
  // The code names a shader rather than being translated: the name selects a registered entry. Its
  // stage is checked separately, so a vertex entry can't be used through pixel code.
  const HostGfxShaderEntry* entry = HostGfx_FindShader(name);
  if (!entry || entry->stage != stage) return HOSTGFX_ERR_INVALIDCALL;
  s.entry = *entry;
  // Keeps its own copy, so the caller may free the code after creation.
  s.code.assign(static_cast<const uint8_t*>(code), static_cast<const uint8_t*>(code) + size);
  // Parameters follow the name and its terminator, rounded up to 4 bytes. A 5-letter name takes 6
  // bytes, padded to 8, so they start at 20; an 8-letter name takes 9, padded to 12, so they start
  // at 24.
  s.paramsOffset = 12 + (uint32_t)((std::strlen(name) + 1 + 3) & ~size_t(3));
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CreateVertexShader(HostGfxDevice* device, const void* code, HostGfxVertexShader** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateVertexShader);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  GfxVertexShader* s = new GfxVertexShader;
  HostGfxResult r = ParseShader(d, code, HOSTGFX_SHADER_VERTEX, s->s);
  if (r != HOSTGFX_OK) {
    delete s;
    return r;
  }
  // Linked only after parsing succeeds, so a rejected shader can be deleted without undoing
  // anything on the device.
  Gfx_Link(d, &s->c);
  *out = s;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CreatePixelShader(HostGfxDevice* device, const void* code, HostGfxPixelShader** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreatePixelShader);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  GfxPixelShader* s = new GfxPixelShader;
  HostGfxResult r = ParseShader(d, code, HOSTGFX_SHADER_PIXEL, s->s);
  if (r != HOSTGFX_OK) {
    // ParseShader fills the shader data only after its checks pass, so the object deleted here is
    // still empty.
    delete s;
    return r;
  }
  Gfx_Link(d, &s->c);
  *out = s;
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Queries

HostGfxResult HostGfx_CreateQuery(HostGfxDevice* device, uint32_t type, HostGfxQuery** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_CreateQuery);
  if (type != HOSTGFX_QUERY_EVENT) {
    if (out) *out = nullptr;
    return HOSTGFX_ERR_NOTAVAILABLE;
  }
  // A null out asks whether the type is supported: success is returned and no query is made.
  if (!out) return HOSTGFX_OK;
  GfxQuery* q = new GfxQuery;
  q->type = type;
  Gfx_Link(d, &q->c);
  *out = q;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_QueryIssue(HostGfxQuery* query, uint32_t flags) {
  if (!query) return HOSTGFX_ERR_INVALIDCALL;
  auto* q = static_cast<GfxQuery*>(query);
  Gfx_Enter(q->c.device, HOSTGFX_CALL_Issue);
  if (flags != HOSTGFX_ISSUE_END) return HOSTGFX_ERR_INVALIDCALL;  // event queries only end
  // Issuing again restarts the countdown, even if the previous one hadn't finished.
  q->pollsLeft = Gfx_Machine().config.queryPollsBeforeDone;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_QueryGetData(HostGfxQuery* query, void* data, uint32_t size, uint32_t) {
  if (!query) return HOSTGFX_ERR_INVALIDCALL;
  auto* q = static_cast<GfxQuery*>(query);
  Gfx_Enter(q->c.device, HOSTGFX_CALL_GetData);
  // data and size must be given together or left out together; leaving both out polls without
  // fetching a value.
  if ((size && !data) || (data && size == 0)) return HOSTGFX_ERR_INVALIDCALL;
  if (q->c.device->coop != HOSTGFX_COOP_OK) return HOSTGFX_ERR_DEVICELOST;
  // Completion is simulated by counting polls: with a setting of 2, two calls return FALSE and the
  // third returns OK. Calls that fail the checks above don't use up a poll.
  if (q->pollsLeft > 0) {
    q->pollsLeft--;
    return HOSTGFX_FALSE;
  }
  // The result is a 32-bit 1. A buffer of fewer than 4 bytes is left untouched although the call
  // succeeds.
  if (data && size >= 4) {
    int32_t done = 1;
    std::memcpy(data, &done, 4);
  }
  return HOSTGFX_OK;
}

uint32_t HostGfx_QueryGetType(HostGfxQuery* query) { return query ? static_cast<GfxQuery*>(query)->type : 0; }
