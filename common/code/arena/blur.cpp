/*
 * Draws weighted-tap full-screen passes that shrink and blur render targets, and sets up materials
 * that write a depth-dependent blur amount into alpha. A Gaussian request becomes up to two
 * kernels, one per axis, out of a shared binomial table; the pass runner turns each kernel into
 * taps, splits them over materials built for a fixed tap count and alternates between two targets
 * so that the last pass ends in the first. Both halves draw from one set of code-built materials
 * in a module global, which exists between the first Blur_Init and the matching last
 * Blur_Shutdown. The same materials serve every caller, so states, taps and texture are written
 * again before each blur draw.
 */
#include "common/code/arena/blur.h"

#include <cstring>

#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/codematerial.h"
#include "gfx/device.h"
#include "gfx/effect.h"
#include "gfx/material.h"
#include "gfx/prim.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"

namespace {

using F4 = HostGfxFloat4;

// A material refers to its shaders by these names, so registering, building and unregistering must
// all use the same strings.
constexpr const char* kPassVertexShader = "arena.blur.vs";
constexpr const char* kPassPixelShader = "arena.blur.ps";
constexpr const char* kFocusVertexShader = "arena.dof.vs";
constexpr const char* kFocusPixelShader = "arena.dof.ps";

// All blur materials share this technique and pass name, whatever their family or tap count, so
// one lookup works for each of them; the focus materials have a technique per group instead.
constexpr NAME_HASH kPassTechnique = Hash_NarrowConst("blur");
constexpr NAME_HASH kPassPass = Hash_NarrowConst("blur.pass");
constexpr NAME_HASH kFocusPass = Hash_NarrowConst("dof.pass");

// Render states the passes change, through the material's bindings.
constexpr uint32_t kStateDepthWrite = 3, kStateSourceBlend = 6, kStateDestinationBlend = 7, kStateDepthFunction = 9,
                   kStateDither = 12, kStateBlend = 13, kStateColourWrite = 65;
constexpr uint32_t kBlendOne = 2, kCompareAlways = 8, kCompareLessEqual = 4;

// A pass draws every pixel as it comes: no culling, depth, alpha test or blending.
constexpr uint32_t kPassStates[PRIM_RENDER_STATES] = {
    1,   // cull none
    0,   // no depth writes
    8,   // depth always
    15,  // all channels
    0,   // no alpha test
    0,   // no blending
    8,   // alpha function always
    0,   // alpha reference
    1,   // add
    kBlendOne,
    1,  // destination x zero
};
// The depth-of-field passes write alpha where the scene's depth lets them.
constexpr uint32_t kFocusStates[PRIM_RENDER_STATES] = {1, 1, kCompareLessEqual, 8, 0, 0, 8, 0, 1, kBlendOne, 1};

// A pass's material: its data holds the texture binding, the render states, the sampler block
// and the pixel constants from register 0 (the taps, or the six focus values).
using PASS_EFFECT = CODE_MATERIAL;
constexpr uint32_t kPassDataBytes = 196 + 4 + 16 * BLUR_PASS_TAPS + 16;  // the widest pass's, with room

// Zeroed at start as a global, so users is 0 and material requests return null until Blur_Init has
// run.
struct BLUR_MODULE {
    int32_t users;
    PASS_EFFECT passes[2][BLUR_PASS_TAPS];  // by family and tap count - 1
    PASS_EFFECT focus[DOF_PASS_GROUPS];
    BLUR_COUNTERS counters;
};
BLUR_MODULE g_blur;

// ---- Shaders ----

const F4 kNoConstant{0.0f, 0.0f, 0.0f, 0.0f};
// A register past the end of the constants reads as zeros, so a tap that was not supplied has
// weight 0 and adds nothing to the sum.
const F4& Constant(const HostGfxShaderContext* c, uint32_t r) { return r < c->constFCount ? c->constF[r] : kNoConstant; }
float Dot4(const F4& a, const F4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The triangle comes in clip space, half-texel shift included.
void PassVertex(const HostGfxShaderContext*, const F4* in, F4* out)
{
    out[0] = F4{in[0].x, in[0].y, in[0].z, 1.0f};
    out[1] = in[1];
}

// Taps in registers 0 up: (x offset, y offset, weight); the count is in the code's parameters.
bool PassPixel(const HostGfxShaderContext* c, const F4* in, F4* colours, float*)
{
    uint32_t taps = 0;
    // The tap count is baked into the material as four raw bytes (see BuildEffect). Without them
    // the loop does not run and the pixel comes out all zero; a larger count is cut to what the
    // constants are laid out for.
    if (c->paramsSize >= 4) std::memcpy(&taps, c->params, 4);
    if (taps > BLUR_PASS_TAPS) taps = BLUR_PASS_TAPS;
    F4 sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (uint32_t i = 0; i < taps; ++i) {
        const F4& tap = Constant(c, i);
        const F4 at{in[0].x + tap.x, in[0].y + tap.y, 0.0f, 0.0f};
        F4 texel;
        // Offsets are in texture coordinates, not texels: the tap builders have already multiplied
        // them by the texel size. The sampler decides whether this reads one texel or a bilinear
        // mix.
        c->sample(c->rasterizer, 0, &at, &texel);
        sum.x += texel.x * tap.z;
        sum.y += texel.y * tap.z;
        sum.z += texel.z * tap.z;
        sum.w += texel.w * tap.z;
    }
    colours[0] = sum;
    return true;
}

// World position through the view's rows; the view depth (clip w) goes on to the pixel.
void FocusVertex(const HostGfxShaderContext* c, const F4* in, F4* out)
{
    const F4 p{in[0].x, in[0].y, in[0].z, 1.0f};
    out[0] = F4{Dot4(Constant(c, 0), p), Dot4(Constant(c, 1), p), Dot4(Constant(c, 2), p), Dot4(Constant(c, 3), p)};
    // Clip w is handed on as it is, so the pixel shader compares it with the focus values in the
    // units of the view's depth.
    out[1] = F4{out[0].w, 0.0f, 0.0f, 0.0f};
}

// The six focus values in the x of registers 0 to 5.
bool FocusPixel(const HostGfxShaderContext* c, const F4* in, F4* colours, float*)
{
    FOCUS_SETTINGS f;
    // Treats the settings as six consecutive floats starting at focus. The field order of
    // FOCUS_SETTINGS must therefore match the order of DOF_FOCUS_PARAM, which gives the registers;
    // DepthOfField_SetupMaterial relies on the same layout.
    float* values = &f.focus;
    for (uint32_t i = 0; i < 6; ++i) values[i] = Constant(c, i).x;
    // Colour is written as zero, so a colour mask wider than alpha would black out the picture
    // underneath.
    colours[0] = F4{0.0f, 0.0f, 0.0f, DepthOfField_BlurAmount(&f, in[0].x)};
    return true;
}

void RegisterShaders()
{
    CodeMaterial_RegisterShader(kPassVertexShader, PassVertex, nullptr, 2);
    CodeMaterial_RegisterShader(kPassPixelShader, nullptr, PassPixel, 0);
    CodeMaterial_RegisterShader(kFocusVertexShader, FocusVertex, nullptr, 1);
    CodeMaterial_RegisterShader(kFocusPixelShader, nullptr, FocusPixel, 0);
}

// ---- Materials ----

void ReleaseEffect(PASS_EFFECT* e) { CodeMaterial_Release(e); }

// One technique of one pass. A blur pass: `taps` taps in "OffsetsAndWeights" and a texture in
// "Texture", sampled by point (exact) or bilinearly. A focus pass: the six focus parameters (its
// sampler is set but takes no texture).
void BuildEffect(PASS_EFFECT* e, int32_t focus, int32_t exact, uint32_t taps, NAME_HASH technique, NAME_HASH name)
{
    const SAMPLER_BLOCK sampler = CodeMaterial_ClampedSampler(exact ? 1u : 2u, 0);
    const NAME_HASH slot = BLUR_TEXTURE_SLOT;
    CODE_MATERIAL_PARAM params[6];
    uint32_t count = 0;
    if (focus) {
        // Each focus value takes a whole register although it is one float, which is why
        // FocusPixel reads the x of registers 0 to 5.
        for (uint32_t i = 0; i < 6; ++i) params[count++] = CODE_MATERIAL_PARAM{DOF_FOCUS_PARAM[i], CODE_PARAM_CONSTANTS, i, 1, 1, 0};
    } else {
        params[count++] = CODE_MATERIAL_PARAM{BLUR_TAPS_PARAM, CODE_PARAM_CONSTANTS, 0, taps, 4, 0};
    }
    CODE_MATERIAL_DESC d{};
    d.name = name;
    d.technique = technique;
    d.passCount = 1;
    d.passes[0] = focus ? kFocusPass : kPassPass;
    d.vertexShader = focus ? kFocusVertexShader : kPassVertexShader;
    d.pixelShader = focus ? kFocusPixelShader : kPassPixelShader;
    // The count goes to PassPixel as its parameters, so each tap count needs a material of its
    // own.
    d.pixelParams = focus ? nullptr : &taps;
    d.pixelParamsSize = focus ? 0u : 4u;
    d.states = focus ? kFocusStates : kPassStates;
    d.samplerCount = 1;
    d.samplers = &sampler;
    d.slotCount = focus ? 0u : 1u;
    d.slots = &slot;
    d.givenSamplerStates = CODE_MATERIAL_GIVEN_SAMPLER_STATES;
    d.constantGroup = STATE_PIXEL_FLOAT;
    d.constantCount = focus ? 6u : taps;
    d.paramCount = count;
    d.params = params;
    d.dataBytes = kPassDataBytes;
    CodeMaterial_Build(e, &d);
}

void SetState(MATERIAL* m, NAME_HASH technique, NAME_HASH pass, uint32_t state, uint32_t value)
{
    // Writes the value into the material's own data, at the place the pass's binding for this
    // state points to. A pass without such a binding, or one with data offset 0, is left as it is
    // and nothing is reported. What the setter returns is added to the material's change count.
    const MATERIAL_PARAM_HANDLE p = Material_FindPass(m, technique, pass);
    const EFFECT_PARAM* binding = static_cast<const EFFECT_PARAM*>(Pass_FindBindingByState(p, state).record);
    const MATSTATE_ROW* row = MatState_Row(state);
    if (binding == nullptr || row == nullptr || row->set == nullptr || binding->dataOffset == 0) return;
    m->changes += static_cast<uint32_t>(row->set(m->data + binding->dataOffset, value));
}

void SetPassState(MATERIAL* m, uint32_t state, uint32_t value) { SetState(m, kPassTechnique, kPassPass, state, value); }

// The binomial rows, built once.
struct BINOMIAL_TABLE {
    // Row i holds the 2i + 1 coefficients of the odd size 2i + 1, as whole numbers that are not
    // divided by their sum: row 2 is 1, 4, 6, 4, 1 and adds up to 16. Users must normalise.
    float row[BLUR_MAX_TAPS / 2 + 1][BLUR_MAX_TAPS];
    BINOMIAL_TABLE()
    {
        double c[BLUR_MAX_TAPS] = {1.0};
        for (int32_t n = 1; n <= BLUR_MAX_TAPS; ++n) {
            // c holds C(n - 1, k).
            if (n > 1)
                for (int32_t k = n - 1; k > 0; --k) c[k] += c[k - 1];
            // Even sizes are stepped through to reach the next odd one but not stored. The update
            // above runs from high k to low so that c[k - 1] is still the previous row's value
            // when it is added.
            if (n & 1)
                for (int32_t k = 0; k < n; ++k) row[n / 2][k] = static_cast<float>(c[k]);
        }
    }
};

const BINOMIAL_TABLE& Binomial()
{
    static const BINOMIAL_TABLE table;
    return table;
}

// Weights to steps of 1/255, so that passes adding up in an 8-bit target sum exactly.
void Quantise(BLUR_TAP* taps, int32_t count, int32_t middle)
{
    // Rounding each weight alone can miss 255. The 17 binomial weights over 65536 round to 2, 7,
    // 17, 31 and 45 on either side of a middle 50, with zeros at the ends: 254 in all, so the
    // middle tap becomes 51.
    float before = 0.0f;
    int32_t total = 0, q[BLUR_MAX_TAPS];
    for (int32_t i = 0; i < count; ++i) {
        before += taps[i].weight;
        q[i] = static_cast<int32_t>(taps[i].weight * 255.0f + 0.5f);
        total += q[i];
        taps[i].weight = static_cast<float>(q[i]) / 255.0f;
    }
    const float off = before - 1.0f;
    // The remainder goes to the middle tap only when the weights added up to about 1 beforehand. A
    // kernel scaled to brighten or darken on purpose keeps its own total.
    if (off < 1.0f / 255.0f && off > -1.0f / 255.0f) taps[middle].weight = static_cast<float>(q[middle] + 255 - total) / 255.0f;
}

int32_t Sampleable(const TEXTURE_RECORD* t)
{
    if (t == nullptr) return 0;
    const uint32_t kind = t->flags & TEXFLAG_KIND_MASK;
    return kind == TEXTURE_KIND_2D || kind == TEXTURE_KIND_2D_ALT ? 1 : 0;
}

// Null when the slot has no texture record; SizeOf then takes the back buffer's size and
// Sampleable answers 0, which leads the callers to a resolve.
TEXTURE_RECORD* Bound(COMMAND_LIST* list) { return static_cast<TEXTURE_RECORD*>(list->targets->slot[0].record); }

void SizeOf(const TEXTURE_RECORD* t, uint32_t level, uint32_t* w, uint32_t* h)
{
    if (t != nullptr) {
        *w = Texture_GetLevelWidth(t, level);
        *h = Texture_GetLevelHeight(t, level);
        return;
    }
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    *w = back != nullptr && back->width > 0 ? back->width : 1;
    *h = back != nullptr && back->height > 0 ? back->height : 1;
}

void BindDestination(COMMAND_LIST* list, TEXTURE_RECORD* destination)
{
    CmdList_SetRenderTarget(list, destination, 0, 0, 0);
    // Blur_DrawFullScreen takes its half-pixel shift from this viewport, so it has to cover the
    // destination that is being drawn.
    const HostGfxViewport whole{0, 0, destination->width, destination->height, 0.0f, 1.0f};
    CmdList_SetViewport(list, &whole);
}

// What a pass keeps of the list and the view and gives back afterwards.
struct SAVED_PASS {
    // Only the view and the viewport are kept here, not the render target.
    CAMERA_VIEW view;
    HostGfxViewport viewport;
    uint8_t viewportSet;
};

void SavePass(COMMAND_LIST* list, SAVED_PASS* saved)
{
    // Must run before BindDestination, which overwrites the viewport that is to be kept. The
    // screen view then replaces the camera's for the passes.
    View_GetCurrent(&saved->view);
    saved->viewport = list->targets->viewport;
    saved->viewportSet = list->targets->viewportSet;
    CAMERA_VIEW screen;
    View_InitScreen(&screen, nullptr);
    View_Apply(&screen);
}

void RestorePass(COMMAND_LIST* list, SAVED_PASS* saved)
{
    CmdList_SetViewport(list, saved->viewportSet ? &saved->viewport : nullptr);
    View_Apply(&saved->view);
}

void DrawTaps(COMMAND_LIST* list, MATERIAL* m, TEXTURE_RECORD* source, const BLUR_TAP* taps, int32_t count,
              uint32_t colourMask, int32_t blend)
{
    // With blend set, source and destination are both multiplied by one, so the draw adds to what
    // is there; without it the destination factor is zero and the draw replaces it. The taps go up
    // as four floats each, one register per tap.
    Material_BindTexture(m, source, BLUR_TEXTURE_SLOT);
    SetPassState(m, kStateColourWrite, colourMask);
    SetPassState(m, kStateBlend, blend ? 1u : 0u);
    SetPassState(m, kStateDestinationBlend, blend ? kBlendOne : 1u);
    Material_SetVectorArray(m, &taps[0].x, BLUR_TAPS_PARAM, 0, static_cast<uint32_t>(count));
    Blur_DrawFullScreen(list, m);
}

}  // namespace

void Blur_Init()
{
    // Nested users only raise the count. The shaders and materials are made for the first one, and
    // the counters start from zero again then.
    if (g_blur.users++ > 0) return;
    RegisterShaders();
    for (int32_t family = 0; family < 2; ++family)
        for (uint32_t taps = 1; taps <= BLUR_PASS_TAPS; ++taps) {
            // Adding the tap count to the hash gives each material of a family its own name.
            const NAME_HASH name = Hash_NarrowConst(family ? "blur.exact" : "blur.filtered") + taps;
            BuildEffect(&g_blur.passes[family][taps - 1], 0, family, taps, kPassTechnique, name);
        }
    for (int32_t group = 0; group < DOF_PASS_GROUPS; ++group)
        BuildEffect(&g_blur.focus[group], 1, 1, 0, DOF_PASS_GROUP[group], Hash_NarrowConst("depthoffield") + static_cast<uint32_t>(group));
    g_blur.counters = BLUR_COUNTERS{};
}

void Blur_Shutdown()
{
    // A call without a matching Blur_Init does nothing, and the resources stay until the last user
    // leaves.
    if (g_blur.users == 0 || --g_blur.users > 0) return;
    // Frames still to be played name these materials.
    Gfx_WaitForPusher();
    for (auto& family : g_blur.passes)
        for (PASS_EFFECT& e : family) ReleaseEffect(&e);
    for (PASS_EFFECT& e : g_blur.focus) ReleaseEffect(&e);
    for (const char* name : {kPassVertexShader, kPassPixelShader, kFocusVertexShader, kFocusPixelShader})
        HostGfx_UnregisterShader(name);
}

MATERIAL* Blur_GetMaterial(int32_t family, int32_t taps)
{
    // Callers must be ready for null: before Blur_Init, or for a tap count no single pass can
    // hold.
    if (g_blur.users == 0 || family < 0 || family > 1 || taps < 1 || taps > BLUR_PASS_TAPS) return nullptr;
    return &g_blur.passes[family][taps - 1].material;
}

const BLUR_COUNTERS* Blur_GetCounters() { return &g_blur.counters; }

const float* Blur_GetBinomialRow(int32_t size)
{
    // An even size gets the next odd size's row, so 4 and 5 both give 1, 4, 6, 4, 1. The row lives
    // in a static table, so kernels may keep pointers into it.
    if (size < 1) size = 1;
    if (size > BLUR_MAX_TAPS) size = BLUR_MAX_TAPS;
    return Binomial().row[size / 2];
}

int32_t Blur_BuildTaps(const BLUR_KERNEL* kernel, float texelWidth, float texelHeight, BLUR_TAP* out)
{
    const int32_t n = kernel->taps;
    if (n < 1 || n > BLUR_MAX_TAPS) return 0;
    const float sx = texelWidth * kernel->directionX, sy = texelHeight * kernel->directionY;
    for (int32_t i = 0; i < n; ++i) {
        // Centres the taps on the pixel: five lie at -2, -1, 0, 1, 2 texels, four at -1.5, -0.5,
        // 0.5, 1.5. A size out of range returns 0 and leaves out untouched.
        const float offset = static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f;
        out[i] = BLUR_TAP{offset * sx, offset * sy, kernel->weights[i] * kernel->scale, 0.0f};
    }
    if (n >= 17) Quantise(out, n, n / 2);
    return n;
}

int32_t Blur_BuildPairedTaps(const BLUR_KERNEL* kernel, float texelWidth, float texelHeight, BLUR_TAP* out)
{
    const int32_t n = kernel->taps;
    if (n < 1 || n > BLUR_MAX_TAPS) return 0;
    // One bilinear read between two neighbours returns both, weighted by position, so half the
    // reads are enough. For 1, 4, 6, 4, 1 over 16 the first pair has weight 5/16 at -2 + 4/5 =
    // -1.2, the second 10/16 at 0.4, and the last texel stands alone with 1/16 at 2. This needs
    // the filtered materials; point sampling would return just one of each pair.
    const int32_t m = (n + 1) / 2;
    const float sx = texelWidth * kernel->directionX, sy = texelHeight * kernel->directionY;
    const float first = -static_cast<float>(n - 1) / 2.0f;
    for (int32_t i = 0; i < m; ++i) {
        const float w1 = kernel->weights[2 * i];
        const float w2 = 2 * i + 1 < n ? kernel->weights[2 * i + 1] : 0.0f;
        const float s = w1 + w2;
        // A pair whose weights add up to zero would divide by zero here, so it stays on its first
        // texel.
        const float offset = first + static_cast<float>(2 * i) + (s != 0.0f ? w2 / s : 0.0f);
        out[i] = BLUR_TAP{offset * sx, offset * sy, s * kernel->scale, 0.0f};
    }
    if (m >= 17) Quantise(out, m, m / 2);
    return m;
}

void Blur_DrawFullScreen(COMMAND_LIST* list, MATERIAL* material)
{
    if (list == nullptr || material == nullptr) return;
    // Texel centres onto pixel centres: half a pixel left and up, in clip units of the target.
    uint32_t w = 1, h = 1;
    if (list->targets->viewportSet) {
        w = list->targets->viewport.width;
        h = list->targets->viewport.height;
    } else {
        SizeOf(Bound(list), list->targets->slot[0].level, &w, &h);
    }
    // Clip space is 2 wide, so a pixel is 2 / w and half a pixel 1 / w: for a width of 640 the
    // shift is -1/640. Clip y points up, hence the opposite sign.
    const float dx = -1.0f / static_cast<float>(w > 0 ? w : 1), dy = 1.0f / static_cast<float>(h > 0 ? h : 1);
    // One triangle reaching to 3 covers the whole square from -1 to 1, with no diagonal seam.
    // Texture coordinates run to 2 at the far corners, so the visible part spans 0 to 1.
    const PRIM_VERTEX triangle[3] = {{-1.0f + dx, 1.0f + dy, 0.5f, 0xFFFFFFFFu, 0.0f, 0.0f},
                                     {3.0f + dx, 1.0f + dy, 0.5f, 0xFFFFFFFFu, 2.0f, 0.0f},
                                     {-1.0f + dx, -3.0f + dy, 0.5f, 0xFFFFFFFFu, 0.0f, 2.0f}};
    const MATERIAL_PARAM_HANDLE pass = Material_FindPass(material, kPassTechnique, kPassPass);
    if (pass.record != nullptr)
        if (PASS_INSTANCE* in = Pass_GetInstance(material, static_cast<const PASS*>(pass.record)))
            in->listId = list->slot != nullptr && list == list->slot->defaultList ? 0 : list->id;
    // Prim_Begin takes no list, so the pass instance carries the list's id, with 0 for the slot's
    // default list. When no vertex space comes back the copy is skipped, but Prim_End and the
    // count still follow.
    void* out = Prim_Begin(PRIM_TRIANGLE_LIST, nullptr, material, nullptr);
    if (out != nullptr) std::memcpy(out, triangle, sizeof triangle);
    Prim_End(3);
    ++g_blur.counters.passes;
}

void Blur_Downsample(COMMAND_LIST* list, TEXTURE_RECORD* destination, TEXTURE_RECORD* source, int32_t exact)
{
    if (list == nullptr || destination == nullptr) return;
    TEXTURE_RECORD* bound = Bound(list);
    uint32_t level = 0;
    // No source, or the bound target itself, means the picture being drawn right now. If that
    // cannot be sampled it is resolved into the destination and no shader pass runs, whatever
    // exact says.
    if (source == nullptr || source == bound) {
        source = bound;
        level = list->targets->slot[0].level;
        if (!Sampleable(source)) {
            CmdList_Resolve(list, 0, destination, 0, 0, 0, nullptr, nullptr, nullptr);
            ++g_blur.counters.resolves;
            return;
        }
    }
    uint32_t sw, sh;
    SizeOf(source, level, &sw, &sh);
    const float dw = destination->width, dh = destination->height;
    const float tx = 1.0f / dw, ty = 1.0f / dh;
    BLUR_TAP taps[16];
    int32_t count = 0;
    // Offsets are in destination texels. At 2:1 a quarter of one is half a source texel, so four
    // point taps hit the four texel centres: 0.25/320 is 0.5/640. Filtered, one tap at their
    // shared corner averages all four.
    if (2u * destination->width == sw && 2u * destination->height == sh) {
        if (!exact) {
            taps[count++] = BLUR_TAP{0.0f, 0.0f, 1.0f, 0.0f};
        } else {
            for (float y : {-0.25f, 0.25f})
                for (float x : {-0.25f, 0.25f}) taps[count++] = BLUR_TAP{x * tx, y * ty, 0.25f, 0.0f};
        }
    } else if (4u * destination->width == sw && 4u * destination->height == sh) {
        // At 4:1 a quarter of a destination texel is one whole source texel, so each filtered tap
        // sits on a corner and averages a 2 by 2 block. The exact version reads all 16 texels, at
        // 0.5 and 1.5 source texels from the centre.
        if (!exact) {
            for (float y : {-0.25f, 0.25f})
                for (float x : {-0.25f, 0.25f}) taps[count++] = BLUR_TAP{x * tx, y * ty, 0.25f, 0.0f};
        } else {
            for (float y : {-0.375f, -0.125f, 0.125f, 0.375f})
                for (float x : {-0.375f, -0.125f, 0.125f, 0.375f}) taps[count++] = BLUR_TAP{x * tx, y * ty, 1.0f / 16.0f, 0.0f};
        }
    } else {
        // Other ratios, including a halving along one axis only, draw nothing and leave the
        // destination as it was.
        return;
    }
    MATERIAL* m = Blur_GetMaterial(exact ? BLUR_FAMILY_EXACT : BLUR_FAMILY_FILTERED, count);
    if (m == nullptr) return;
    SAVED_PASS saved;
    SavePass(list, &saved);
    BindDestination(list, destination);
    DrawTaps(list, m, source, taps, count, 15, 0);
    ++g_blur.counters.reductions;
    RestorePass(list, &saved);
}

void Blur_RunPasses(TEXTURE_RECORD* targetA, TEXTURE_RECORD* targetB, COMMAND_LIST* list, TEXTURE_RECORD* source,
                    int32_t kernelCount, const BLUR_KERNEL* kernels, uint32_t colourMask, int32_t dither, int32_t exact)
{
    if (targetA == nullptr || list == nullptr) return;
    // At least 1, because the texel sizes below divide by these.
    const uint32_t aw = targetA->width > 0 ? targetA->width : 1, ah = targetA->height > 0 ? targetA->height : 1;
    TEXTURE_RECORD* bound = Bound(list);
    uint32_t level = 0;
    if (source == nullptr || source == bound) {
        source = bound;
        level = list->targets->slot[0].level;
        if (targetB == nullptr || !Sampleable(source)) {
            CmdList_Resolve(list, 0, targetA, 0, 0, 0, nullptr, nullptr, nullptr);
            ++g_blur.counters.resolves;
            source = targetA;
            level = 0;
            // With no kernels the call amounts to a copy, or to a reduction further down.
            if (kernelCount <= 0) return;
        }
    }
    uint32_t sw, sh;
    SizeOf(source, level, &sw, &sh);
    int32_t halveX = 0, halveY = 0;
    if (sw != aw || sh != ah) {
        const int32_t fitsX = sw == aw || sw == 2 * aw, fitsY = sh == ah || sh == 2 * ah;
        // A source exactly twice as large along either axis can be reduced by the first blur pass
        // itself, which saves a pass, provided that kernel fits into one. Otherwise the reduction
        // is drawn separately and the blur reads targetA.
        if (kernelCount > 0 && kernels[0].taps <= BLUR_PASS_TAPS && fitsX && fitsY) {
            halveX = sw == 2 * aw;
            halveY = sh == 2 * ah;
        } else {
            Blur_Downsample(list, targetA, source, exact);
            source = targetA;
            if (kernelCount <= 0) return;
        }
    }
    if (kernelCount <= 0) return;
    SAVED_PASS saved;
    SavePass(list, &saved);
    CmdList_SetRenderState(list, kStateDither, dither ? 1u : 0u, 1);
    const MATERIAL* previous = nullptr;
    BLUR_TAP taps[BLUR_MAX_TAPS];
    for (int32_t k = 0; k < kernelCount; ++k) {
        const int32_t remaining = kernelCount - 1 - k;
        // Counting from the end puts the last pass into targetA: two kernels go to B and then A,
        // three to A, B, A. Without a targetB every pass goes to targetA.
        TEXTURE_RECORD* destination = (remaining & 1) && targetB != nullptr ? targetB : targetA;
        BindDestination(list, destination);
        const BLUR_KERNEL& kernel = kernels[k];
        // Along a halved axis the taps stand one target texel, that is two source texels, apart,
        // and a filtered read already averages the two source texels it falls between. Pairing
        // would need a read to span two target texels, so plain taps are used.
        const int32_t alongHalved = (kernel.directionX != 0.0f && halveX) || (kernel.directionY != 0.0f && halveY);
        const float tw = 1.0f / static_cast<float>(aw), th = 1.0f / static_cast<float>(ah);
        const int32_t count = exact || alongHalved ? Blur_BuildTaps(&kernel, tw, th, taps)
                                                   : Blur_BuildPairedTaps(&kernel, tw, th, taps);
        const int32_t subPasses = (count + BLUR_PASS_TAPS - 1) / BLUR_PASS_TAPS;
        // Spreads the taps evenly over the sub-passes: if a pass held 16, then 20 taps would go as
        // 10 and 10 and not as 16 and 4.
        const int32_t each = subPasses > 0 ? (count + subPasses - 1) / subPasses : 0;
        for (int32_t j = 0; j < subPasses; ++j) {
            const int32_t first = j * each;
            const int32_t n = count - first < each ? count - first : each;
            if (n <= 0) break;
            MATERIAL* m = Blur_GetMaterial(exact ? BLUR_FAMILY_EXACT : BLUR_FAMILY_FILTERED, n);
            if (m == nullptr) continue;
            // The dither state is set again at every change of material; previous starts as null,
            // so the first draw sets it too.
            if (m != previous) CmdList_SetRenderState(list, kStateDither, dither ? 1u : 0u, 1);
            previous = m;
            // The first sub-pass replaces what the target held and the later ones add their share,
            // so the weights of all of them together make up the kernel.
            DrawTaps(list, m, source, taps + first, n, colourMask, j > 0);
        }
        source = destination;
        // From here on the source is a target of this chain, so the halving applies to the first
        // kernel only.
        halveX = halveY = 0;
    }
    RestorePass(list, &saved);
}

int32_t Blur_BuildGaussianKernels(int32_t horizontalSize, int32_t verticalSize, float trimThreshold, BLUR_KERNEL out[2])
{
    int32_t count = 0;
    const int32_t sizes[2] = {horizontalSize, verticalSize};
    for (int32_t axis = 0; axis < 2; ++axis) {
        // Makes the size odd, so that there is a middle tap: 4 becomes 5. Sizes of 0 and 1 both
        // come out as 1 and leave that axis without a kernel.
        int32_t size = sizes[axis] | 1;
        if (size > BLUR_MAX_TAPS) size = BLUR_MAX_TAPS;
        if (size <= 1) continue;
        const float* row = Blur_GetBinomialRow(size);
        float sum = 0.0f;
        for (int32_t i = 0; i < size; ++i) sum += row[i];
        float running = sum;
        int32_t first = 0, taps = size;
        // Drops the outermost pair while its share of the full sum is below the threshold, down to
        // the middle tap at the least. With size 5 and threshold 0.1, 1/16 is dropped and 4/16
        // stays: taps 4, 6, 4 remain, and the scale of 1/14 makes them add up to 1 again.
        while (taps > 1 && row[first] / sum < trimThreshold) {
            running -= 2.0f * row[first];
            ++first;
            taps -= 2;
        }
        out[count++] = BLUR_KERNEL{taps, row + first, 1.0f / running, axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f};
    }
    return count;
}

void Blur_Gaussian(COMMAND_LIST* list, TEXTURE_RECORD* targetA, TEXTURE_RECORD* source, int32_t horizontalSize,
                   int32_t verticalSize, TEXTURE_RECORD* targetB, uint32_t colourMask, int32_t dither, int32_t exact,
                   float trimThreshold)
{
    BLUR_KERNEL kernels[2];
    // When neither axis has a kernel the count is 0 and Blur_RunPasses just brings the source into
    // targetA.
    const int32_t count = Blur_BuildGaussianKernels(horizontalSize, verticalSize, trimThreshold, kernels);
    Blur_RunPasses(targetA, targetB, list, source, count, kernels, colourMask, dither, exact);
}

MATERIAL* DepthOfField_SetupMaterial(const FOCUS_SETTINGS* focus, int32_t boneWeights, uint32_t colourMask,
                                     int32_t depthWrite, int32_t depthTest)
{
    if (g_blur.users == 0 || focus == nullptr) return nullptr;
    // Counts outside the groups use the nearest one. The material is shared per group, so a later
    // call for the same group changes the settings of the pointer returned earlier.
    const int32_t group = boneWeights < 0 ? 0 : (boneWeights >= DOF_PASS_GROUPS ? DOF_PASS_GROUPS - 1 : boneWeights);
    MATERIAL* m = &g_blur.focus[group].material;
    const float* values = &focus->focus;
    for (int32_t i = 0; i < 6; ++i) Material_SetFloat(m, DOF_FOCUS_PARAM[i], values[i]);
    const NAME_HASH technique = DOF_PASS_GROUP[group];
    SetState(m, technique, kFocusPass, kStateColourWrite, colourMask);
    SetState(m, technique, kFocusPass, kStateDepthWrite, depthWrite ? 1u : 0u);
    // With the depth test off the function becomes always and not a disabled depth stage, so depth
    // writes can still be asked for on their own.
    SetState(m, technique, kFocusPass, kStateDepthFunction, depthTest ? kCompareLessEqual : kCompareAlways);
    Material_SelectTechnique(m, technique);
    return m;
}

float DepthOfField_BlurAmount(const FOCUS_SETTINGS* f, float x)
{
    // A range of no width is a step: nothing past its edge is half blurred.
    auto ramp = [](float value, float width) {
        if (width == 0.0f) return value > 0.0f ? 1.0f : 0.0f;
        const float t = value / width;
        return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    };
    const float nearRange = f->nearBlur - f->nearSharp, farRange = f->farBlur - f->farSharp;
    // Grows from 0 at nearSharp in front of the focus to 1 at nearBlur. With focus 1000, nearSharp
    // 100 and nearBlur 500, a depth of 700 gives (1000 - 100 - 700) / 400 = 0.5.
    const float nearAmount = ramp(f->focus - f->nearSharp - x, nearRange);
    // farScale is applied before the clamp, so it sets the slope and is not a ceiling. With focus
    // 1000, farSharp 200, farBlur 1200 and scale 0.6, depth 2200 gives 0.6, but 3200 gives 1.2 and
    // is cut to 1. A range of no width ignores the scale.
    const float scaled = farRange != 0.0f ? (x - f->focus - f->farSharp) / farRange * f->farScale
                                          : (x - f->focus - f->farSharp > 0.0f ? 1.0f : 0.0f);
    const float farAmount = scaled < 0.0f ? 0.0f : (scaled > 1.0f ? 1.0f : scaled);
    // The sign is dropped, so near and far blur look alike to whoever reads the alpha; where
    // settings make both ranges overlap, the two amounts cancel instead of adding.
    float d = farAmount - nearAmount;
    if (d < 0.0f) d = -d;
    return d < 1.0f ? d : 1.0f;
}
