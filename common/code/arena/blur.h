// Full-screen image passes over textures: separable blurs from binomial weights, 2:1 and 4:1
// reductions, and the depth-of-field material whose passes write each pixel's blur amount into
// alpha. Every pass draws one full-screen triangle with a material of a fixed set, so the library
// knows nothing of the scene.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct COMMAND_LIST;
struct MATERIAL;
struct TEXTURE_RECORD;

enum : int32_t {
    BLUR_MAX_TAPS = 65,      // odd kernel sizes 1 to 65
    BLUR_PASS_TAPS = 16,     // the widest material; longer kernels run as several added sub-passes
    BLUR_FAMILY_FILTERED = 0,  // bilinear samples, used with paired taps
    BLUR_FAMILY_EXACT = 1,     // one tap per source texel
    DOF_PASS_GROUPS = 5,       // one per number of bone weights, 0 to 4
};

constexpr NAME_HASH BLUR_TEXTURE_SLOT = Hash_NarrowConst("Texture");
constexpr NAME_HASH BLUR_TAPS_PARAM = Hash_NarrowConst("OffsetsAndWeights");
inline constexpr NAME_HASH DOF_PASS_GROUP[DOF_PASS_GROUPS] = {0x6807B6C2u, 0x1F008654u, 0x8609D7EEu, 0xF10EE778u,
                                                              0x6F6A72DBu};
// The focus parameters of the depth-of-field material, in the order of FOCUS_SETTINGS.
inline constexpr NAME_HASH DOF_FOCUS_PARAM[6] = {0x3B0CDB13u, 0xF86E50B3u, 0x3BDD2237u,
                                                 0x880365D4u, 0x3C1CCA32u, 0x669ECF3Cu};

// Distances in centimetres from the camera.
struct FOCUS_SETTINGS {
    float focus;      // F
    float nearSharp;  // Ns
    float nearBlur;   // Nb
    float farSharp;   // Fs
    float farBlur;    // Fb
    float farScale;   // S
};
static_assert(sizeof(FOCUS_SETTINGS) == 24);

struct BLUR_KERNEL {
    int32_t taps;           // odd, 1 to 65
    const float* weights;   // a binomial row, possibly advanced past trimmed taps
    float scale;            // into every weight
    float directionX, directionY;
};

struct BLUR_TAP {
    float x, y;    // offset in texture coordinates
    float weight;
    float spare;
};
static_assert(sizeof(BLUR_TAP) == 16);

// The materials and their shaders; counted, so that every user may start and stop them.
void Blur_Init();
void Blur_Shutdown();
// The family's material for a tap count (1 to 16); null outside that or before Blur_Init.
MATERIAL* Blur_GetMaterial(int32_t family, int32_t taps);

// The binomial row for an odd size n (1 to 65): C(n - 1, k) for k = 0 .. n - 1.
const float* Blur_GetBinomialRow(int32_t size);

// One tap per weight / one per pair of weights; both quantise to 1/255 steps from 17 taps on.
int32_t Blur_BuildTaps(const BLUR_KERNEL* kernel, float texelWidth, float texelHeight, BLUR_TAP* out);
int32_t Blur_BuildPairedTaps(const BLUR_KERNEL* kernel, float texelWidth, float texelHeight, BLUR_TAP* out);

// Draws the full-screen triangle with the material into the list's bound colour target.
void Blur_DrawFullScreen(COMMAND_LIST* list, MATERIAL* material);
// Reduces the source (null: the bound surface) into the destination by exactly 2:1 or 4:1; any
// other ratio draws nothing.
void Blur_Downsample(COMMAND_LIST* list, TEXTURE_RECORD* destination, TEXTURE_RECORD* source, int32_t exact);
// The kernels as successive passes; the result ends in target A.
void Blur_RunPasses(TEXTURE_RECORD* targetA, TEXTURE_RECORD* targetB, COMMAND_LIST* list, TEXTURE_RECORD* source,
                    int32_t kernelCount, const BLUR_KERNEL* kernels, uint32_t colourMask, int32_t dither,
                    int32_t exact);
// The two kernels of the sizes (made odd and at most 65), trimmed of outer taps whose share of the
// row is below the threshold, then run.
void Blur_Gaussian(COMMAND_LIST* list, TEXTURE_RECORD* targetA, TEXTURE_RECORD* source, int32_t horizontalSize,
                   int32_t verticalSize, TEXTURE_RECORD* targetB, uint32_t colourMask, int32_t dither, int32_t exact,
                   float trimThreshold);
// The kernels Blur_Gaussian would run (horizontal first); the number built (0 to 2).
int32_t Blur_BuildGaussianKernels(int32_t horizontalSize, int32_t verticalSize, float trimThreshold,
                                  BLUR_KERNEL out[2]);

// The depth-of-field material of the pass group for the bone-weight count (clamped to 0..4),
// with the focus values, colour-write mask, depth writes and the depth test (less-or-equal, else
// always); null before Blur_Init.
MATERIAL* DepthOfField_SetupMaterial(const FOCUS_SETTINGS* focus, int32_t boneWeights, uint32_t colourMask,
                                     int32_t depthWrite, int32_t depthTest);
// The blur amount (0 to 1) of a point at that distance.
float DepthOfField_BlurAmount(const FOCUS_SETTINGS* focus, float distance);

// What the passes recorded since the module started (tests and the benchmark read it).
struct BLUR_COUNTERS {
    uint32_t passes;       // full-screen draws
    uint32_t reductions;   // Blur_Downsample draws
    uint32_t resolves;     // copies made in place of a pass
};
const BLUR_COUNTERS* Blur_GetCounters();
