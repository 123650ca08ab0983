#include "basketball/code/playershaders.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "common/code/arena/arenalight.h"
#include "gfx/codematerial.h"
#include "host/gfx/gfx.h"

static_assert(PLAYER_ARENA_LIGHT_REGISTER == ARENALIGHT_REGISTER, "the player shaders read the arena light where it is set");

namespace {

using F4 = HostGfxFloat4;

F4 Times(const F4& a, const F4& b) { return F4{a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

// Vertex colour times the texels of samplers 0 to N - 1 at the one texture coordinate (a sampler
// without a texture reads opaque white and leaves the colour as it is).
template <uint32_t N>
bool Modulate(const HostGfxShaderContext* c, const F4* in, F4* colours, float*)
{
  F4 colour = in[0];
  for (uint32_t s = 0; s < N; ++s) {
    F4 texel;
    c->sample(c->rasterizer, s, &in[1], &texel);
    colour = Times(colour, texel);
  }
  colours[0] = colour;
  return true;
}

const F4 kZero{0.0f, 0.0f, 0.0f, 0.0f};
const F4& Constant(const HostGfxShaderContext* c, uint32_t r) { return r < c->constFCount ? c->constF[r] : kZero; }

// The arena's light at the model: its colour times its intensity; a register never set (w 0)
// leaves the colour as it is.
void Light(const HostGfxShaderContext* c, F4* colour)
{
  const F4& l = Constant(c, PLAYER_ARENA_LIGHT_REGISTER);
  if (!(l.w > 0.0f)) return;
  *colour = F4{colour->x * l.x * l.w, colour->y * l.y * l.w, colour->z * l.z * l.w, colour->w};
}

template <uint32_t N>
bool Lit(const HostGfxShaderContext* c, const F4* in, F4* colours, float* depth)
{
  Modulate<N>(c, in, colours, depth);
  Light(c, &colours[0]);
  return true;
}

// Modulate and Light of four pixels at once, each lane's products in the pixel function's order;
// the lanes' texture coordinates into tex. A player's triangles are a few pixels each, and the
// pixel function's footprint took a second run of it a quad.
template <uint32_t N>
void LitLanes(const HostGfxShaderContext* c, const F4* const* in, uint32_t mask, F4* colours, F4* tex)
{
  F4 texels[N][4];
  for (uint32_t l = 0; l < 4; ++l) tex[l] = in[l][1];
  for (uint32_t s = 0; s < N; ++s) c->sampleQuad(c->rasterizer, s, tex, mask, texels[s]);
  for (uint32_t l = 0; l < 4; ++l) {
    if (!(mask & (1u << l))) continue;
    F4 colour = in[l][0];
    for (uint32_t s = 0; s < N; ++s) colour = Times(colour, texels[s][l]);
    Light(c, &colour);
    colours[l] = colour;
  }
}

template <uint32_t N>
void LitQuad(const HostGfxShaderContext* c, const F4* const* in, uint32_t mask, F4* colours)
{
  F4 tex[4];
  LitLanes<N>(c, in, mask, colours, tex);
}

// The skin's sweat map coordinate: the texture coordinate scaled into the map's corner.
F4 SweatMapAt(const F4& tex, const F4& dim) { return F4{tex.x * dim.z, tex.y * dim.z, 0.0f, 0.0f}; }

// The sheen where the map is wet, lifting the lit colour toward white.
void Sheen(const F4& map, const F4& drop, F4* out)
{
  float wet = map.x * map.w * (0.5f + 0.5f * drop.x) * PLAYER_SKIN_SHEEN;
  wet = wet < 0.0f ? 0.0f : wet > 1.0f ? 1.0f : wet;
  *out = F4{out->x + (1.0f - out->x) * wet, out->y + (1.0f - out->y) * wet, out->z + (1.0f - out->z) * wet, out->w};
}

// The skin's colour, then its sheen where the map is wet.
bool Skin(const HostGfxShaderContext* c, const F4* in, F4* colours, float* depth)
{
  Modulate<2>(c, in, colours, depth);
  Light(c, &colours[0]);
  const F4& dim = Constant(c, PLAYER_SKIN_SWEAT_REGISTER);
  if (!(dim.z > 0.0f)) return true;
  F4 map, drop;
  const F4 at = SweatMapAt(in[1], dim);
  c->sample(c->rasterizer, PLAYER_SKIN_SWEAT_MAP_SAMPLER, &at, &map);
  c->sample(c->rasterizer, PLAYER_SKIN_SWEAT_DROP_SAMPLER, &in[1], &drop);
  Sheen(map, drop, &colours[0]);
  return true;
}

// Skin of four pixels at once.
void SkinQuad(const HostGfxShaderContext* c, const F4* const* in, uint32_t mask, F4* colours)
{
  F4 tex[4];
  LitLanes<2>(c, in, mask, colours, tex);
  const F4& dim = Constant(c, PLAYER_SKIN_SWEAT_REGISTER);
  if (!(dim.z > 0.0f)) return;
  F4 at[4], map[4], drop[4];
  for (uint32_t l = 0; l < 4; ++l) at[l] = SweatMapAt(tex[l], dim);
  c->sampleQuad(c->rasterizer, PLAYER_SKIN_SWEAT_MAP_SAMPLER, at, mask, map);
  c->sampleQuad(c->rasterizer, PLAYER_SKIN_SWEAT_DROP_SAMPLER, tex, mask, drop);
  for (uint32_t l = 0; l < 4; ++l)
    if (mask & (1u << l)) Sheen(map[l], drop[l], &colours[l]);
}

bool Full(const HostGfxShaderContext*, const F4*, F4* colours, float*)
{
  colours[0] = F4{1.0f, 1.0f, 1.0f, 1.0f};
  return true;
}

struct ROW {
  const char* name;
  HostGfxPixelFn pixel;
  HostGfxQuadPixelFn quad;  // the pixel function four pixels at once, its samples' footprints from the lanes
};
const ROW kShaders[] = {
    {PLAYER_SHADER_SKIN, Skin, SkinQuad},          {PLAYER_SHADER_HAIR, Lit<1>, LitQuad<1>},
    {PLAYER_SHADER_EYE, Lit<1>, LitQuad<1>},       {PLAYER_SHADER_BASIC, Lit<1>, LitQuad<1>},
    {PLAYER_SHADER_UNIFORM, Lit<1>, LitQuad<1>},   {PLAYER_SHADER_SWEAT_MASK, Full, nullptr},
};

const F4& Droplet(const HostGfxShaderContext* c, uint32_t k) { return Constant(c, PLAYER_DROPLET_REGISTER + k); }
float Dot(const F4& a, const F4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Droplet n flies from the burst's start along its velocity and falls, spread round it in its own
// direction by a cloud that widens over the burst; heavier droplets are larger.
void DropletVertex(const HostGfxShaderContext* c, const F4* in, F4* out)
{
  float index = std::floor(in[0].x + 0.5f);
  if (!(index >= 0.0f)) index = 0.0f;
  if (index > 99.0f) index = 99.0f;
  const F4& r = Droplet(c, PLAYER_DROPLET_RANDOMS + static_cast<uint32_t>(index));
  const F4& start = Droplet(c, PLAYER_DROPLET_POSITION);
  const F4& v = Droplet(c, PLAYER_DROPLET_VELOCITY);
  const F4& radii = Droplet(c, PLAYER_DROPLET_RADII);
  const float t = Droplet(c, PLAYER_DROPLET_TIME).x, seconds = t * 0.5f;
  const float spread = radii.z + (radii.w - radii.z) * t;
  const F4 p{start.x + v.x * seconds + r.x * spread, start.y + v.y * seconds + r.y * spread - Droplet(c, PLAYER_DROPLET_FALL).x * t * t,
             start.z + v.z * seconds + r.z * spread, 1.0f};
  out[0] = F4{Dot(Constant(c, 0), p), Dot(Constant(c, 1), p), Dot(Constant(c, 2), p), Dot(Constant(c, 3), p)};
  // The point's size in pixels: its radius over its distance, across the frame's height.
  const float radius = radii.x + (radii.y - radii.x) * r.w;
  const float w = out[0].w > 1.0f ? out[0].w : 1.0f;
  out[1] = F4{0.5f + 0.5f * r.x, 0.5f + 0.5f * r.y, 1.0f - t, 0.0f};
  out[2] = F4{2.0f * radius * Droplet(c, PLAYER_DROPLET_SCREEN).y / w, 0.0f, 0.0f, 0.0f};
}

// The reflection's texel, as strong as the material says, fading out over the burst.
bool DropletPixel(const HostGfxShaderContext* c, const F4* in, F4* colours, float*)
{
  F4 texel;
  c->sample(c->rasterizer, 0, &in[0], &texel);
  const float k = Droplet(c, PLAYER_DROPLET_STRENGTH).x;
  colours[0] = F4{texel.x * k, texel.y * k, texel.z * k, 0.6f * in[0].z};
  return true;
}

// A receiver's texel of the map: its texture coordinate scaled into the corner the production map
// covers, whatever the pose (the skinning inputs are read and left).
template <uint32_t Head>
void SweatMaskVertex(const HostGfxShaderContext*, const F4* in, F4* out)
{
  const float scale = Head ? 0.390625f : 0.9375f;
  out[0] = F4{2.0f * scale * in[4].x - 1.0f, 1.0f - 2.0f * scale * in[4].y, 0.5f, 1.0f};
  out[1] = in[3];
  out[2] = in[4];
}

void SweatVertex(const HostGfxShaderContext*, const F4* in, F4* out)
{
  out[0] = F4{in[0].x, in[0].y, in[0].z, 1.0f};
  out[1] = in[1];
}

bool SweatClear(const HostGfxShaderContext*, const F4*, F4* colours, float*)
{
  colours[0] = F4{0.0f, 0.0f, 0.0f, 1.0f};
  return true;
}

// The map's texel moves half way to what the production map makes at the intensity.
F4 SweatAmount(const F4& current, const F4& production, float intensity)
{
  const float produced = production.x * intensity;
  float amount = current.x + (produced - current.x) * 0.5f;
  amount = amount < 0.0f ? 0.0f : amount > 1.0f ? 1.0f : amount;
  return F4{amount, amount, amount, 1.0f};
}

// The quad's coordinates span the production map; the player's map holds it in its corner.
F4 MapCorner(const F4& at, const F4& dim) { return F4{at.x * dim.z, at.y * dim.z, 0.0f, 0.0f}; }

bool SweatUpdate(const HostGfxShaderContext* c, const F4* in, F4* colours, float*)
{
  const F4& dim = Constant(c, PLAYER_SWEAT_REGISTER + PLAYER_SWEAT_DIM_AND_SCALE);
  const float intensity = Constant(c, PLAYER_SWEAT_REGISTER + PLAYER_SWEAT_INTENSITY).x;
  F4 current, production;
  const F4 at = MapCorner(in[0], dim);
  c->sample(c->rasterizer, 0, &at, &current);
  c->sample(c->rasterizer, 1, &in[0], &production);
  colours[0] = SweatAmount(current, production, intensity);
  return true;
}

// SweatUpdate of four texels at once: the update covers whole maps every few frames.
void SweatUpdateQuad(const HostGfxShaderContext* c, const F4* const* in, uint32_t mask, F4* colours)
{
  const F4& dim = Constant(c, PLAYER_SWEAT_REGISTER + PLAYER_SWEAT_DIM_AND_SCALE);
  const float intensity = Constant(c, PLAYER_SWEAT_REGISTER + PLAYER_SWEAT_INTENSITY).x;
  F4 at[4], coords[4], current[4], production[4];
  for (uint32_t l = 0; l < 4; ++l) at[l] = MapCorner(in[l][0], dim), coords[l] = in[l][0];
  c->sampleQuad(c->rasterizer, 0, at, mask, current);
  c->sampleQuad(c->rasterizer, 1, coords, mask, production);
  for (uint32_t l = 0; l < 4; ++l)
    if (mask & (1u << l)) colours[l] = SweatAmount(current[l], production[l], intensity);
}

}  // namespace

int32_t PlayerShaders_Register()
{
  int32_t all = 1;
  if (!CodeMaterial_RegisterShader(PLAYER_SHADER_SWEAT_VS, SweatVertex, nullptr, 2) ||
      !CodeMaterial_RegisterShader(PLAYER_SHADER_SWEAT_CLEAR_PS, nullptr, SweatClear, 0) ||
      !CodeMaterial_RegisterShader(PLAYER_SHADER_SWEAT_UPDATE_PS, nullptr, SweatUpdate, 0) ||
      !CodeMaterial_AddQuadFunction(PLAYER_SHADER_SWEAT_UPDATE_PS, SweatUpdateQuad, 0))
    all = 0;
  for (const ROW& r : kShaders) {
    HostGfxShaderEntry e{};
    std::strncpy(e.name, r.name, HOSTGFX_SHADER_NAME_MAX - 1);
    e.stage = HOSTGFX_SHADER_PIXEL;
    e.pixel = r.pixel;
    e.flags = HOSTGFX_SHADERF_KEEPS_DEPTH | (r.quad != nullptr ? HOSTGFX_SHADERF_QUAD_FOOTPRINT : 0u);
    e.quadPixel = r.quad;
    e.inputCount = 2;
    e.inputs[0] = HostGfxShaderSemantic{HOSTGFX_DECLUSAGE_COLOR, 0};
    e.inputs[1] = HostGfxShaderSemantic{HOSTGFX_DECLUSAGE_TEXCOORD, 0};
    if (!HostGfx_RegisterShader(&e)) all = 0;
  }
  for (const auto& [name, fn] : {std::pair<const char*, HostGfxVertexFn>{PLAYER_SHADER_SWEAT_MASK_HEAD_VS, SweatMaskVertex<1>},
                                 {PLAYER_SHADER_SWEAT_MASK_BODY_VS, SweatMaskVertex<0>}})
    if (!CodeMaterial_RegisterSkinnedVertexShader(name, fn)) all = 0;
  const HostGfxShaderSemantic tex{HOSTGFX_DECLUSAGE_TEXCOORD, 0};
  HostGfxShaderEntry vs{};
  std::strncpy(vs.name, PLAYER_SHADER_DROPLET_VS, HOSTGFX_SHADER_NAME_MAX - 1);
  vs.stage = HOSTGFX_SHADER_VERTEX;
  vs.vertex = DropletVertex;
  vs.inputCount = 1;
  vs.inputs[0] = tex;  // the droplet's number
  vs.outputCount = 2;
  vs.outputs[0] = tex;
  vs.outputs[1] = HostGfxShaderSemantic{HOSTGFX_DECLUSAGE_PSIZE, 0};
  HostGfxShaderEntry ps{};
  std::strncpy(ps.name, PLAYER_SHADER_DROPLET_PS, HOSTGFX_SHADER_NAME_MAX - 1);
  ps.stage = HOSTGFX_SHADER_PIXEL;
  ps.pixel = DropletPixel;
  ps.flags = HOSTGFX_SHADERF_KEEPS_DEPTH;
  ps.inputCount = 1;
  ps.inputs[0] = tex;
  if (!HostGfx_RegisterShader(&vs) || !HostGfx_RegisterShader(&ps)) all = 0;
  return all;
}
