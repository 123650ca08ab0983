// Curve animations: compact sets of curves sampled at 60 frames a second. A channel is a
// transform (Euler rotation, translation or both) or one scalar. Keys are 12-bit values with
// tangent modes and variable-length time steps; evaluation walks each curve from its first key
// through a window of four keys and blends the two around the frame as a cubic Hermite segment.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"
#include "zqresource/resource.h"

constexpr NAME_HASH CURVEANIM_RESOURCE_TYPE = 0xF4257702u;

enum : uint32_t {
    CURVEANIM_MAX_CHANNELS = 32,
    CURVEANIM_CHANNEL_ROTATION = 1,     // three Euler angle curves
    CURVEANIM_CHANNEL_TRANSLATION = 2,  // three translation curves (after the rotation ones)
    CURVEANIM_FRAMES_PER_SECOND = 60,
};

// Stored little-endian; the four pointers are self-relative offsets plus 1 (0: none) until the
// handler's load resolves them.
struct CURVE_ANIM {
    uint64_t channelFlags;  // two bits a channel, channel c in bits 2c and 2c + 1
    uint16_t lastFrame;
    uint16_t channelCount;
    uint32_t* descriptors;  // one a curve, channels in order
    uint16_t* keyWords;
    uint16_t* tangents;  // half-precision floats
    uint8_t* timeSteps;
};
static_assert(sizeof(CURVE_ANIM) == 28);
static_assert(offsetof(CURVE_ANIM, lastFrame) == 8);
static_assert(offsetof(CURVE_ANIM, descriptors) == 12);
static_assert(offsetof(CURVE_ANIM, timeSteps) == 24);

// Descriptor: bits 0-10 byte offset into the time steps, 11-21 first key word, 22-31 first tangent.
inline uint32_t CurveDesc_Make(uint32_t stepOffset, uint32_t firstKey, uint32_t firstTangent)
{
    return (stepOffset & 0x7FFu) | (firstKey & 0x7FFu) << 11 | firstTangent << 22;
}

// Key word: bits 4-15 the value as a signed 12-bit integer over 2047; bits 0-1 the out-tangent
// mode, 2-3 the in-tangent mode.
enum : uint32_t {
    CURVE_TANGENT_FLAT = 0,
    CURVE_TANGENT_SEGMENT = 1,    // slope of the segment on that side
    CURVE_TANGENT_NEIGHBOURS = 2,  // slope from the previous key to the next
    CURVE_TANGENT_STORED = 3,     // the key's tangent from the tangent array
};

// A key as the decoder holds it: its frame, its stored words and what they decode to.
struct CURVE_DECODED_KEY {
    int32_t frame;
    uint16_t word;
    uint16_t tangentHalf;
    float seconds;
    float tangent;
    float value;
};
static_assert(sizeof(CURVE_DECODED_KEY) == 20);

struct CURVE_DECODER {
    int32_t lastReadFrame;
    int32_t lastFrame;
    uint32_t descriptor;
    const uint8_t* steps;
    const uint16_t* keys;
    const uint16_t* tangents;
    CURVE_DECODED_KEY ring[4];  // keys k-1, k, k+1, k+2 from ringPos on
    int32_t ringPos;
    // Where the data ends (null: not checked) and whether a read would have passed it.
    const uint8_t* end;
    int32_t overrun;
};

class CURVEANIM_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    CURVEANIM_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(CURVEANIM_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

void CurveAnimRes_RegisterHandler();
int32_t CurveAnimRes_UnregisterHandler();

// Checks a stored animation of `size` bytes: the header, that every reference lies inside the
// block and that each curve's keys and time steps can be read to its last frame without passing
// the block's end. 1 when sound, else 0 with the reason in error. Nothing is changed.
int32_t CurveAnim_Check(const uint8_t* block, uint32_t size, const char** error);
// Curves of all channels (3, 6 or 1 a channel).
uint32_t CurveAnim_CurveCount(const CURVE_ANIM* anim);

// Each transform channel writes one matrix into transforms and each scalar channel one float
// into scalars (either may be null). Frames past the last hold the value at the last frame.
void CurveAnim_Evaluate(const CURVE_ANIM* anim, int32_t frame, MATRIX4* transforms, float* scalars);

void CurveDecoder_Init(CURVE_DECODER* state, const CURVE_ANIM* anim, uint32_t descriptor);
// The same, reading nothing at or past end: a decoder that runs out repeats its last key.
void CurveDecoder_InitBounded(CURVE_DECODER* state, const CURVE_ANIM* anim, uint32_t descriptor, const uint8_t* end);
void CurveDecoder_Advance(CURVE_DECODER* state);
void CurveDecoder_Evaluate(CURVE_DECODER* state, float* out, int32_t frame);

// The two keys of a window that a frame between them is blended from: values, tangents, times.
struct CURVE_SEGMENT {
    float ya, yb, da, db, ta, tb;
};

// One curve's decoder kept between evaluations. Time mostly runs forward frame by frame, so the
// window goes on from where it stopped (a later frame, or the same one again) instead of walking
// from the first key; an earlier frame, another animation or another curve starts it afresh. It
// still holds four keys only, and gives what a fresh decoder gives at every frame. A zeroed
// cursor is unstarted.
struct CURVE_CURSOR {
    const CURVE_ANIM* anim;  // null: not started
    uint32_t descriptor;
    int32_t frame;  // the last frame evaluated, within the animation
    float value;
    CURVE_SEGMENT segment;  // of the decoder's window
    CURVE_DECODER decoder;
};

float CurveCursor_Evaluate(CURVE_CURSOR* cursor, const CURVE_ANIM* anim, uint32_t descriptor, int32_t frame);
// The first count scalar channels at frame through a cursor each, as CurveAnim_Evaluate gives
// them; 0 past the last scalar channel.
void CurveAnim_EvaluateScalars(const CURVE_ANIM* anim, int32_t frame, CURVE_CURSOR* cursors, int32_t count, float* out);
// Translation x and y of the first count transform channels (two cursors and two floats each), as
// CurveAnim_Evaluate's matrices hold them; 0 for a channel without translation or past the last.
void CurveAnim_EvaluateTranslationXY(const CURVE_ANIM* anim, int32_t frame, CURVE_CURSOR* cursors, int32_t count,
                                     float* out);

// Half-precision tangent: exponent 31 is an ordinary exponent (no infinities).
float Curve_HalfToFloat(uint16_t half);

// The rotation of three angles; zero translation, last element 1.
void Matrix_FromEulerAngle16(MATRIX4* m, ANGLE16 a, ANGLE16 b, ANGLE16 c);
