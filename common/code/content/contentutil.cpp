/*
 * Packs colours, counts bits, eases along a sine, and wraps hash, cue, texture and draw-state
 * calls in shorter signatures. The routines keep no changing state of their own between calls.
 * Cue_PlayByName goes through Name_HashNoCase, so a cue is found by hash and never by its text.
 */
#include "common/code/content/contentutil.h"

#include <cmath>
#include <cstring>

#include "common/code/content/cue.h"
#include "gfx/cmdlist.h"
#include "gfx/texture.h"

uint32_t Color_PackBytes(int32_t a, int32_t b, int32_t c, int32_t d) {
    // The top byte needs no mask because the shift pushes its higher bits out; the others are
    // masked so that 256 or -1 can't spill upwards. (255, 1, 2, 3) gives 0xFF010203.
    return static_cast<uint32_t>(a) << 24 | (static_cast<uint32_t>(b) & 0xFFu) << 16 |
           (static_cast<uint32_t>(c) & 0xFFu) << 8 | (static_cast<uint32_t>(d) & 0xFFu);
}

NAME_HASH* Name_HashNoCase(NAME_HASH* out, const char16_t* name) {
    *out = Hash_WideNoCase(name);
    return out;
}

int32_t TextHandle_IsEmpty(const TEXT_HANDLE* handle) { return *handle == 0 ? 1 : 0; }
int32_t TextHandle_IsSet(const TEXT_HANDLE* handle) { return *handle != 0 ? 1 : 0; }
void TextHandle_InitEmpty(TEXT_HANDLE* handle) { *handle = 0; }

AUDIO_EVENT* Cue_PlayByName(const char16_t* name) {
    NAME_HASH hash;
    Name_HashNoCase(&hash, name);
    return Cue_Play(nullptr, nullptr, hash, 0.0f, nullptr, nullptr, nullptr, nullptr);
}

float Math_EaseSine(float t, float t0, float t1, float ya, float yb) {
    // The elapsed fraction as a 16-bit angle of a quarter turn.
    int32_t k = static_cast<int32_t>((t - t0) * 16384.0f / (t1 - t0));
    // Halfway, k is 8192, an angle of 45 degrees, so the result is already about 71 percent of the
    // way to yb.
    float angle = static_cast<float>(k) * (6.28318530718f / 65536.0f);
    return ya + (yb - ya) * std::sin(angle);
}

int32_t Bits_Count(uint32_t v) {
    v = (v & 0x55555555u) + ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    // Four-bit fields hold at most 4 here, so three bits are enough.
    v = (v & 0x07070707u) + ((v >> 4) & 0x07070707u);
    v = (v & 0x000F000Fu) + ((v >> 8) & 0x000F000Fu);
    return static_cast<int32_t>((v & 0xFFFFu) + (v >> 16));
}

int32_t Texture_CreatePlain(TEXTURE_RECORD* texture, uint32_t format, uint32_t width, uint32_t height, uint32_t depth,
                            uint32_t faces, uint32_t levels, void* pixels, uint32_t textureClass, uint32_t usage,
                            const TEXTURE_PARAMS* params) {
    return Texture_Create(texture, format, width, height, depth, faces, levels, pixels, textureClass, usage, params, 0);
}

uint32_t Ptr_FirstWord(const void* pointer) {
    if (pointer == nullptr) return 0;
    uint32_t word;
    std::memcpy(&word, pointer, 4);
    return word;
}

void CmdCtx_SetSkinState(FRAME_SLOT* context, void* program, STREAM_SET* streams, INDEX_RECORD* indices,
                         const MATRIX_FORMAT* matrices) {
    if (context == nullptr) return;
    DrawContext_SetVertexSource(context, program, streams, indices, matrices);
}

const MATRIX_FORMAT* CmdCtx_IdentityMatrixState() {
    // Static, so the returned pointer stays valid and callers share one read-only record.
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // One matrix of four rows and four columns, 64 bytes apart.
    static const MATRIX_FORMAT kState = {0x40090u, 1.0f, 64u, kIdentity};
    return &kState;
}
