/*
 * Builds a player's face texture by adding weighted mode textures to a mean face, then
 * gamma-correcting the result and tinting it to the skin tone. Stored player bytes become float
 * coefficients, and FaceTexture_Begin gathers the source textures and a target into a FACE_SYNTH.
 * FaceTexture_Synthesize then does the pixel work, and FaceTexture_End gives back the target's
 * memory if Begin allocated it. FaceTexture_BuildForPlayer runs that sequence for a target the
 * caller owns. The end of the code registers two resource handlers that accept their resources
 * without processing them.
 */
#include "common/code/menus/facetexture.h"

#include <cstring>
#include <vector>

#include "common/code/menus/scenelookup.h"
#include "common/code/menus/texturemips.h"
#include "common/code/roster/rosterrecords.h"
#include "core/format.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/numfmt.h"
#include "core/maths.h"
#include "gfx/texpixel.h"
#include "zqresource/resource.h"

// Indexed by mode number, the same number that ModeId turns into the mode's texture id. Each
// weight scales a coefficient from -12 to 12, so mode 0 contributes at most about 2.67 times its
// texel offset.
const float FACE_MODE_WEIGHTS[FACE_TEXTURE_MODES] = {
    0.222742f, 0.176779f, 0.219685f, 0.290131f, 0.142097f, 0.122152f, 0.164677f, 0.125885f, 0.087653f, 0.083625f,
    0.070419f, 0.058249f, 0.135672f, 0.063311f, 0.066496f, 0.091619f, 0.076711f, 0.092144f, 0.0634f,   0.071564f,
    0.050663f, 0.10482f,  0.041856f, 0.074759f, 0.052216f, 0.070357f, 0.078904f, 0.046271f, 0.037514f, 0.06327f,
    0.05057f,  0.041022f, 0.038194f, 0.071553f, 0.049839f, 0.035704f, 0.046196f, 0.036964f, 0.054709f, 0.049055f,
    0.046698f, 0.05353f,  0.045161f, 0.031314f, 0.026192f, 0.037286f, 0.025182f, 0.024989f, 0.026922f, 0.025564f,
};

namespace {

constexpr int32_t kToneShift = 3;  // the skin tone: bits 3 to 5 of the appearance word
constexpr uint32_t kToneMask = 7u;
constexpr uint32_t kTextureClass = 4;

// For example, a word of 0x28 has bits 3 and 5 set and gives tone 5.
int32_t SkinTone(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word120 >> kToneShift) & kToneMask); }

// A texture of the head scene that can be read: bound, with pixels.
TEXTURE_RECORD* Usable(TEXTURE_RECORD* t) { return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 && t->pixels != nullptr ? t : nullptr; }

TEXTURE_RECORD* Find(MODEL_INSTANCE* head, uint32_t id) { return head != nullptr ? Usable(Scene_FindTextureById(head, id)) : nullptr; }

// A mode's texture id is the hash of its index as decimal text, so mode 12 is found under the hash
// of "12". Eight characters leave ample room for the index and the terminator.
uint32_t ModeId(int32_t i)
{
    char16_t text[8];
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&i)}};
    Fmt_Compose(text, 8, u"{0}", args);
    return Hash_Wide(text);
}

bool SameSize(const TEXTURE_RECORD* t, int32_t width, int32_t height) { return t->width == width && t->height == height; }

// The texels of a plain 32-bit ARGB texture are its words: no conversion needed.
uint8_t* PlainArgb(const TEXTURE_RECORD* t, int32_t width)
{
    // The pitch must be exactly four bytes a texel, because callers copy all rows in one block.
    // Padded rows, or a target wider than the face, give null and take the slower rectangle calls.
    if (t->format != FACE_TEXTURE_FORMAT || Texture_GetLevelPitch(t, 0) != static_cast<uint32_t>(width) * 4u) return nullptr;
    return Texture_GetLevelPointer(t, 0, 0);
}

std::vector<uint32_t> ReadAll(const TEXTURE_RECORD* t, int32_t width, int32_t height)
{
    std::vector<uint32_t> texels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (const uint8_t* words = PlainArgb(t, width)) {
        std::memcpy(texels.data(), words, texels.size() * 4u);
        return texels;
    }
    Texture_ReadRect(t, 0, 0, 0, 0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, texels.data(),
                     static_cast<uint32_t>(width) * 4u, 0, 0, 0, nullptr);
    return texels;
}

uint32_t Channel(uint32_t argb, int32_t c) { return (argb >> (16 - 8 * c)) & 0xFFu; }  // 0 red, 1 green, 2 blue

int32_t ClampByte(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

float ClampPlane(float v) { return v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v); }

// The input must already lie in 0 to 255. Adding 0.5 makes the cast round to nearest instead of
// down.
int32_t GammaByte(float clamped) { return static_cast<int32_t>(Math_Pow(clamped / 255.0f, FACE_GAMMA) * 255.0f + 0.5f); }

uint32_t FloatBits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}
float BitsFloat(uint32_t b)
{
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

// A face is a million texels: in place of a power a texel channel, the output byte is found among
// the least plane values that reach each byte (non-negative floats order as their bits do).
struct GAMMA_STEPS {
    float least[256];  // least[k]: the smallest plane value whose byte is at least k
    GAMMA_STEPS()
    {
        least[0] = 0.0f;
        for (int32_t k = 1; k < 256; ++k) {
            // Bisects over the bit patterns from 0.0 to 255.0, so it ends on the exact smallest
            // float that reaches k. This relies on GammaByte never falling as its input rises.
            uint32_t lo = 0, hi = FloatBits(255.0f);
            if (GammaByte(255.0f) < k) {
                least[k] = 256.0f;  // never reached
                continue;
            }
            while (lo < hi) {
                const uint32_t mid = lo + (hi - lo) / 2;
                if (GammaByte(BitsFloat(mid)) >= k) hi = mid; else lo = mid + 1;
            }
            least[k] = BitsFloat(lo);
        }
    }
};

uint8_t Gamma(float v)
{
    // Built on the first call and shared by all later ones.
    static const GAMMA_STEPS steps;
    const float c = ClampPlane(v);
    int32_t lo = 0, hi = 255;  // the largest k with least[k] <= c
    while (lo < hi) {
        // Rounding the middle up keeps the loop moving: with lo 0 and hi 1 it tests 1, where
        // rounding down would test 0 forever.
        const int32_t mid = (lo + hi + 1) / 2;
        if (steps.least[mid] <= c) lo = mid; else hi = mid - 1;
    }
    return static_cast<uint8_t>(lo);
}

class FGCONTROL_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    FGCONTROL_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(FGCONTROL_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override { return 1; }
};

class FGSLIDERS_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    FGSLIDERS_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(FGSLIDERS_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override { return 1; }
};

FGCONTROL_RESOURCE_HANDLER g_controlHandler;
FGSLIDERS_RESOURCE_HANDLER g_slidersHandler;

void Link(ZQRESOURCEHANDLER* h)
{
    // A handler whose next points to itself counts as unlinked. One already in a list is left
    // alone, so it is not linked twice.
    if (h->next == h) ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, h);
}

}  // namespace

uint8_t FaceTexture_Gamma(float plane) { return Gamma(plane); }
// Computes the power directly, where FaceTexture_Gamma searches the step table; the table is
// derived from this same formula.
uint8_t FaceTexture_GammaDirect(float plane) { return static_cast<uint8_t>(GammaByte(ClampPlane(plane))); }

// Maps 0 to -12 and 255 to 12. No byte gives exactly zero: 127 and 128 land about 0.047 either
// side of it.
float FaceCoeffs_FromByte(uint8_t b) { return static_cast<float>(b) * 24.0f * (1.0f / 255.0f) - 12.0f; }

void FaceCoeffs_Clear(FACE_COEFFICIENTS* c)
{
    if (c != nullptr) std::memset(c->values, 0, sizeof c->values);
}

// The player's bytes run symmetric shapes, texture modes, asymmetric shapes, but the asymmetric
// values are stored directly after the symmetric ones. The two orders must not be mixed up when
// either layout changes.
void FaceCoeffs_FromPlayer(FACE_COEFFICIENTS* c, const PLAYER_RECORD* player)
{
    if (c == nullptr || player == nullptr) return;
    const uint8_t* bytes = player->arrays202;
    for (int32_t i = 0; i < FACE_SYMMETRIC_SHAPES; ++i) c->values[i] = FaceCoeffs_FromByte(bytes[i]);
    for (int32_t i = 0; i < FACE_TEXTURE_MODES; ++i)
        c->values[FACE_FIRST_TEXTURE_COEFFICIENT + i] = FaceCoeffs_FromByte(bytes[FACE_SYMMETRIC_SHAPES + i]);
    for (int32_t i = 0; i < FACE_ASYMMETRIC_SHAPES; ++i)
        c->values[FACE_SYMMETRIC_SHAPES + i] = FaceCoeffs_FromByte(bytes[FACE_SYMMETRIC_SHAPES + FACE_TEXTURE_MODES + i]);
}

void FaceCoeffs_Release(FACE_COEFFICIENTS*) {}

MODEL_INSTANCE* FaceTexture_FindHeadScene()
{
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, FACE_HEAD_SCENE_NAME, FACE_HEAD_SCENE_TYPE, nullptr, 0}));
}

// The memset discards whatever the synth held, so one that still owns work memory must go through
// FaceTexture_End first. Without a mean face, base stays null and FaceTexture_Synthesize does
// nothing.
void FaceTexture_Begin(FACE_SYNTH* s, MODEL_INSTANCE* head, TEXTURE_RECORD* target)
{
    std::memset(static_cast<void*>(s), 0, sizeof *s);
    s->width = s->height = FACE_DEFAULT_SIZE;
    if (TEXTURE_RECORD* mean = Find(head, FACE_MEAN_TEXTURE_ID)) {
        s->base = mean;
        s->width = mean->width;
        s->height = mean->height;
        // A strip narrower than the face, or too short for its eight bands, cannot be sampled.
        TEXTURE_RECORD* strip = Find(head, FACE_SKIN_STRIP_ID);
        s->strip = strip != nullptr && strip->width == mean->width && strip->height >= FACE_SKIN_TONES ? strip : nullptr;
        for (int32_t i = 0; i < FACE_TEXTURE_MODES; ++i) {
            TEXTURE_RECORD* mode = Find(head, ModeId(i));
            // Synthesis reads every mode at the mean face's size, so one of another size is
            // treated as absent and skipped there.
            s->modes[i] = mode != nullptr && SameSize(mode, s->width, s->height) ? mode : nullptr;
        }
        for (int32_t i = 0; i < FACE_SPARE_MODE_POINTERS; ++i) s->modes[FACE_TEXTURE_MODES + i] = s->modes[FACE_TEXTURE_MODES - 1];
    }
    if (target != nullptr) {
        s->target = target;
        return;
    }
    uint32_t size = 0, alignment = 16;
    const uint32_t w = static_cast<uint32_t>(s->width), h = static_cast<uint32_t>(s->height);
    Texture_GetSize(FACE_TEXTURE_FORMAT, w, h, 1, 1, 1, &size, &alignment, kTextureClass, nullptr);
    if (size == 0) return;
    if (alignment == 0) alignment = 1;
    // The extra alignment - 1 bytes leave room to round the start up. With alignment 16, a block
    // at 0x1004 is used from 0x1010, skipping 12 bytes of the 15 spare.
    s->workMemory = Main_GetGameHeap()->Alloc(size + alignment - 1, 4, 0, u"face texture", __LINE__);
    if (s->workMemory == nullptr) return;
    const uintptr_t at = (reinterpret_cast<uintptr_t>(s->workMemory) + alignment - 1) / alignment * alignment;
    Texture_Create(&s->work, FACE_TEXTURE_FORMAT, w, h, 1, 1, 1, reinterpret_cast<void*>(at), kTextureClass, 0, nullptr, 0);
    // The target now points into the synth itself, so the struct must not be copied or moved
    // before FaceTexture_End, which compares this address to know whether it owns the texture.
    s->target = &s->work;
}

// Quality 1 sums only the first FACE_QUICK_MODES modes; any other value uses them all. A null
// player leaves out the tint and the skin strip.
void FaceTexture_Synthesize(const FACE_COEFFICIENTS* c, FACE_SYNTH* s, int32_t quality, const PLAYER_RECORD* player)
{
    if (c == nullptr || s == nullptr || s->base == nullptr || s->target == nullptr) return;
    const int32_t w = s->width, h = s->height;
    // A target smaller than the face would be written past its end.
    if (s->target->width < w || s->target->height < h || w <= 0 || h <= 0) return;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<float> planes[3];
    const std::vector<uint32_t> base = ReadAll(s->base, w, h);
    for (int32_t ch = 0; ch < 3; ++ch) {
        planes[ch].resize(n);
        for (size_t i = 0; i < n; ++i) planes[ch][i] = static_cast<float>(Channel(base[i], ch));
    }
    const int32_t modes = quality == 1 ? FACE_QUICK_MODES : FACE_TEXTURE_MODES;
    for (int32_t m = 0; m < modes; ++m) {
        const float g = FACE_MODE_WEIGHTS[m] * c->values[FACE_FIRST_TEXTURE_COEFFICIENT + m];
        // A negligible weight is dropped before the mode is read, which saves a pass over the
        // whole texture.
        if (g > -FACE_MODE_THRESHOLD && g < FACE_MODE_THRESHOLD) continue;
        if (s->modes[m] == nullptr) continue;
        const std::vector<uint32_t> mode = ReadAll(s->modes[m], w, h);
        // Mode texels are offsets around 127: with g at 2, a channel of 137 adds 20 and one of 117
        // takes 20 away. The planes stay unclamped floats between modes, so a later mode can bring
        // back a value that left 0 to 255.
        for (int32_t ch = 0; ch < 3; ++ch)
            for (size_t i = 0; i < n; ++i) planes[ch][i] += g * static_cast<float>(static_cast<int32_t>(Channel(mode[i], ch)) - 127);
    }
    std::vector<uint32_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = 0xFF000000u | static_cast<uint32_t>(Gamma(planes[0][i])) << 16 | static_cast<uint32_t>(Gamma(planes[1][i])) << 8 |
                 static_cast<uint32_t>(Gamma(planes[2][i]));
    // Zero without a strip, which turns off both the tint and the strip copy. A 512-row strip has
    // bands of 64 rows, so tone 2 samples row 191 and copies from row 128.
    const int32_t band = s->strip != nullptr ? s->strip->height / FACE_SKIN_TONES : 0;
    int32_t tone = 0;
    if (player != nullptr && band > 0) {
        // Tinted so that the first texel takes the tone's colour, sampled at the band's last row.
        tone = SkinTone(player);
        const uint32_t sample = Texture_ReadTexel(s->strip, 0, static_cast<uint32_t>((tone + 1) * band - 1), 0, 0, 0, 0);
        int32_t shift[3];
        // All three shifts are taken before the loop below changes the first texel. If the
        // sample's red is 200 and the first texel's is 180, every red rises by 20, and 240 stops
        // at 255.
        for (int32_t ch = 0; ch < 3; ++ch) shift[ch] = static_cast<int32_t>(Channel(sample, ch)) - static_cast<int32_t>(Channel(out[0], ch));
        for (uint32_t& t : out) {
            uint32_t v = 0xFF000000u;
            for (int32_t ch = 0; ch < 3; ++ch)
                v |= static_cast<uint32_t>(ClampByte(static_cast<int32_t>(Channel(t, ch)) + shift[ch])) << (16 - 8 * ch);
            t = v;
        }
    }
    if (uint8_t* words = PlainArgb(s->target, w))
        std::memcpy(words, out.data(), n * 4u);
    else
        Texture_WriteRect(s->target, 0, 0, 0, 0, 0, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 1, out.data(),
                          static_cast<uint32_t>(w) * 4u, 0, 0, 0, nullptr);
    // Replaces the face's bottom rows with the tone's band, unshifted. It has to follow the write
    // above, which would overwrite it, and precede the mip chain, so that the smaller levels
    // include it.
    if (player != nullptr && band > 0)
        Texture_CopyRectMips(s->target, 0, h - band, s->strip, 0, tone * band, w, band, 0, 1);
    // A target with smaller levels shows the new face at every distance.
    if (Texture_GetLevels(s->target) > 1) Texture_BuildMipChain(s->target);
    Texture_RequestUpload(s->target);
}

// Does nothing for a caller's target or on a second call, since both have no work memory. The
// texture is released before the memory that holds its pixels is freed.
void FaceTexture_End(FACE_SYNTH* s)
{
    if (s == nullptr || s->workMemory == nullptr) return;
    if (s->target == &s->work) Texture_Release(&s->work);
    Main_GetGameHeap()->Free(s->workMemory, u"face texture", __LINE__);
    s->workMemory = nullptr;
    if (s->target == &s->work) s->target = nullptr;
}

int32_t FaceTexture_BuildForPlayer(const PLAYER_RECORD* player, TEXTURE_RECORD* target)
{
    MODEL_INSTANCE* head = FaceTexture_FindHeadScene();
    if (player == nullptr || target == nullptr || head == nullptr) return 0;
    FACE_COEFFICIENTS coefficients;
    FaceCoeffs_Clear(&coefficients);
    FaceCoeffs_FromPlayer(&coefficients, player);
    FACE_SYNTH synth;
    FaceTexture_Begin(&synth, head, target);
    // Reports only whether the mean face was found; it is read before synthesis runs.
    const int32_t built = synth.base != nullptr ? 1 : 0;
    FaceTexture_Synthesize(&coefficients, &synth, 0, player);
    FaceTexture_End(&synth);
    FaceCoeffs_Release(&coefficients);
    return built;
}

// The registry links the global handler object itself, so nothing is allocated here and
// unregistering frees nothing.
void FgControl_RegisterHandler() { Link(&g_controlHandler); }
void FgControl_UnregisterHandler() { ResourceHandler_Unlink(&g_controlHandler); }
void FgSliders_RegisterHandler() { Link(&g_slidersHandler); }
void FgSliders_UnregisterHandler() { ResourceHandler_Unlink(&g_slidersHandler); }
