// Animation channels and their cubic tracks.
#include "gfx/animchannel.h"

#include <cmath>
#include <cstring>

#include "core/maths.h"
#include "gfx/mesh_local.h"

namespace {

// Both time queries return this when a channel has no animated component.
constexpr float FLOAT_LARGEST = 3.4028235e38f;

// Calls f(component, constantWord or null, track or null) for each present component.
template <class F>
void Components(const SCENE_ANIM_CHANNEL* c, F f)
{
    // The data is packed in rising bit order with no gaps: 4 bytes for a constant, 16 for a track.
    // With present 0x5 and constant 0x1, component 0 is the word at offset 0 and component 2 the
    // track at offset 4. A constant bit without its present bit takes no space.
    uint32_t present = c->flags & CHANNEL_PRESENT_MASK;
    uint32_t constant = (c->flags >> CHANNEL_CONSTANT_SHIFT) & CHANNEL_PRESENT_MASK;
    uint8_t* p = reinterpret_cast<uint8_t*>(c->tracks);
    for (uint32_t i = 0; i < 12 && (present >> i) != 0; ++i) {
        if (!(present & (1u << i))) continue;
        if (constant & (1u << i)) {
            f(i, reinterpret_cast<float*>(p), static_cast<ANIM_TRACK*>(nullptr));
            p += 4;
        } else {
            f(i, static_cast<float*>(nullptr), reinterpret_cast<ANIM_TRACK*>(p));
            p += sizeof(ANIM_TRACK);
        }
    }
}

}  // namespace

// Truncating division in float: a ratio past the 32-bit range is no integer conversion.
float Math_FloatMod(float a, float b) { return a - b * std::trunc(a / b); }

float AnimTrack_GetStartTime(const ANIM_TRACK* track) { return track->times[0]; }
float AnimTrack_GetEndTime(const ANIM_TRACK* track) { return track->times[track->segmentCount]; }

float AnimTrack_Evaluate(ANIM_TRACK* track, float t)
{
    uint32_t n = track->segmentCount;
    if (n == 0) return 0.0f;
    const float* times = track->times;
    // A zero-length looping range would divide by zero: the time then stays as it is.
    if (track->looping && times[n] > times[0]) t = times[0] + Math_FloatMod(t - times[0], times[n] - times[0]);
    uint32_t s;
    // Looping keeps the sign of the offset from the first key. With keys from 0 to 2, a time of 5
    // wraps to 1, but -0.5 stays -0.5 and is held at the first key here.
    if (t <= times[0]) {
        s = 0;
        t = times[0];
    } else if (t >= times[n]) {
        s = n - 1;
        t = times[n];
    } else {
        // The search starts at the segment found last, so steady playback moves a step or none. A
        // cursor outside the track falls back to 0, and the loops walk either way after a jump in
        // time.
        s = track->cursor < n ? track->cursor : 0;
        while (s > 0 && t < times[s]) --s;
        while (s + 1 < n && t >= times[s + 1]) ++s;
    }
    track->cursor = static_cast<uint16_t>(s);
    const float* k = track->coefficients + 4 * s;
    float x = t - times[s];
    return ((k[0] * x + k[1]) * x + k[2]) * x + k[3];
}

void AnimChannel_EvaluateInto(SCENE_ANIM_CHANNEL* channel, float t, float* out)
{
    Components(channel, [&](uint32_t i, float* constant, ANIM_TRACK* track) {
        // Absent components are left untouched in `out`, so the caller must fill in its defaults
        // beforehand.
        out[i] = constant ? *constant : AnimTrack_Evaluate(track, t);
    });
}

namespace {

void Normalise3(float v[3])
{
    float l = Math_Sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l == 0.0f) {
        v[0] = v[1] = v[2] = 0.0f;
        return;
    }
    float k = 1.0f / l;
    v[0] *= k, v[1] *= k, v[2] *= k;
}

void Cross3(float out[3], const float a[3], const float b[3])
{
    float x = a[1] * b[2] - a[2] * b[1], y = a[2] * b[0] - a[0] * b[2], z = a[0] * b[1] - a[1] * b[0];
    out[0] = x, out[1] = y, out[2] = z;
}

uint32_t Pack_Unit(float v)
{
    // The negated test also turns NaN into 0. An input of 0.5 gives 128; an input of 1 makes
    // 255.5, and the clamp on the integer keeps the byte at 255 however that is converted.
    if (!(v > 0.0f)) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    int32_t i = Math_FloatToInt(v * 255.0f + 0.5f);
    return static_cast<uint32_t>(i < 0 ? 0 : i > 255 ? 255 : i);
}

}  // namespace

void AnimChannel_Evaluate(SCENE_ANIM_CHANNEL* channel, float t)
{
    if (channel->target == nullptr) return;
    switch (AnimChannel_Kind(channel)) {
        case 0:
        case 4:
            AnimChannel_EvaluateInto(channel, t, static_cast<float*>(channel->target));
            break;
        case 1: {
            // Defaults for absent components: position 0, scale 1, angles 0. The position is added
            // after the rows are scaled, so the scale does not affect it.
            float v[12] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
            AnimChannel_EvaluateInto(channel, t, v);
            MATRIX4 m;
            Math_RotationFromAngles(&m, Math_FloatToInt(v[6]), Math_FloatToInt(v[7]), Math_FloatToInt(v[8]));
            Math_ScaleMatrixRows(&m, v[3], v[4], v[5]);
            m.m[3][0] += v[0];
            m.m[3][1] += v[1];
            m.m[3][2] += v[2];
            std::memcpy(channel->target, &m, sizeof m);
            break;
        }
        case 2: {
            float v[12] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
            AnimChannel_EvaluateInto(channel, t, v);
            const float* p = v;
            float up[3];
            // Up is a point, not a direction, as the position is subtracted from it below. If any
            // of components 9 to 11 is present all three are used, the absent ones as 0; otherwise
            // the point lies 100 above the position.
            if (channel->flags & 0xE00) {
                up[0] = v[9], up[1] = v[10], up[2] = v[11];
            } else {
                up[0] = p[0], up[1] = p[1] + 100.0f, up[2] = p[2];
            }
            // Builds the axes from the line of sight. Looking from the origin at (0, 0, -1) with
            // the default up gives side (1, 0, 0), up (0, 1, 0) and third row (0, 0, 1). If the
            // sight line is parallel to up, the side and up rows become zero.
            float f[3] = {v[6] - p[0], v[7] - p[1], v[8] - p[2]};
            Normalise3(f);
            float u[3] = {up[0] - p[0], up[1] - p[1], up[2] - p[2]};
            float side[3];
            Cross3(side, f, u);
            Normalise3(side);
            float upAxis[3];
            Cross3(upAxis, side, f);
            MATRIX4 m = {{{side[0], side[1], side[2], 0},
                          {upAxis[0], upAxis[1], upAxis[2], 0},
                          {-f[0], -f[1], -f[2], 0},
                          {p[0], p[1], p[2], 1}}};
            Math_ScaleMatrixRows(&m, v[3], v[4], v[5]);
            std::memcpy(channel->target, &m, sizeof m);
            break;
        }
        case 3: {
            // The current colour is unpacked first so that absent components are carried over.
            // Components 0, 1 and 2 run from bit 16 down to bit 0, and component 3 is the top
            // byte.
            uint32_t c;
            std::memcpy(&c, channel->target, 4);
            float v[12] = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                           (c >> 24) / 255.0f};
            AnimChannel_EvaluateInto(channel, t, v);
            c = Pack_Unit(v[3]) << 24 | Pack_Unit(v[0]) << 16 | Pack_Unit(v[1]) << 8 | Pack_Unit(v[2]);
            std::memcpy(channel->target, &c, 4);
            break;
        }
        default:
            break;
    }
    channel->time = t;
}

float AnimChannel_GetStartTime(const SCENE_ANIM_CHANNEL* channel)
{
    float r = FLOAT_LARGEST;
    Components(channel, [&](uint32_t, float*, ANIM_TRACK* track) {
        if (track && AnimTrack_GetStartTime(track) < r) r = AnimTrack_GetStartTime(track);
    });
    return r;
}

float AnimChannel_GetEndTime(const SCENE_ANIM_CHANNEL* channel)
{
    float r = -FLOAT_LARGEST;
    // Lets the first track set the result whatever its end time; constants have no time and are
    // passed over.
    bool any = false;
    Components(channel, [&](uint32_t, float*, ANIM_TRACK* track) {
        if (track && (!any || AnimTrack_GetEndTime(track) > r)) r = AnimTrack_GetEndTime(track), any = true;
    });
    return any ? r : FLOAT_LARGEST;
}

int32_t AnimChannel_IsConstant(const SCENE_ANIM_CHANNEL* channel)
{
    int32_t constant = 1;
    Components(channel, [&](uint32_t, float*, ANIM_TRACK* track) {
        if (track) constant = 0;
    });
    return constant;
}

uint32_t AnimChannel_TrackBytes(const SCENE_ANIM_CHANNEL* channel)
{
    uint32_t present = channel->flags & CHANNEL_PRESENT_MASK;
    // Masked with `present` to agree with the walk in Components. Present 0x7 with constant 0x1
    // gives 4 + 2 * 16 = 36 bytes.
    uint32_t constant = (channel->flags >> CHANNEL_CONSTANT_SHIFT) & present;
    uint32_t constants = static_cast<uint32_t>(__builtin_popcount(constant));
    uint32_t animated = static_cast<uint32_t>(__builtin_popcount(present)) - constants;
    return constants * 4 + animated * 16;
}

uint32_t AnimChannel_WriteBytes(const SCENE_ANIM_CHANNEL* channel)
{
    const uint32_t present = channel->flags & CHANNEL_PRESENT_MASK;
    // Float targets are indexed by component number, so the extent depends on the highest bit, not
    // the number of bits: present 0x5 reaches 12 bytes. Zero is tested first because __builtin_clz
    // is undefined for it.
    const uint32_t highest = present ? 32u - static_cast<uint32_t>(__builtin_clz(present)) : 0u;
    switch (AnimChannel_Kind(channel)) {
        case 0:
        case 4: return highest * 4u;
        case 1:
        case 2: return 64;
        case 3: return 4;
        default: return 0;
    }
}

void AnimChannel_Bind(SCENE_ANIM_CHANNEL* channel)
{
    Ref_Resolve(channel->target);
    // The track block must be resolved before Components can walk it to reach the references
    // inside.
    Ref_Resolve(channel->tracks);
    if (channel->tracks == nullptr) return;
    Components(channel, [&](uint32_t, float*, ANIM_TRACK* track) {
        if (!track) return;
        Ref_Resolve(track->times);
        Ref_Resolve(track->coefficients);
    });
}

void AnimChannel_Unbind(SCENE_ANIM_CHANNEL* channel)
{
    // The reverse order of binding: the inner references are restored while `tracks` is still a
    // usable address, and `tracks` itself only afterwards.
    if (channel->tracks != nullptr) {
        Components(channel, [&](uint32_t, float*, ANIM_TRACK* track) {
            if (!track) return;
            track->cursor = 0;
            Ref_Restore(track->times);
            Ref_Restore(track->coefficients);
        });
    }
    Ref_Restore(channel->tracks);
    Ref_Restore(channel->target);
}

void AnimChannel_SetTarget(SCENE_ANIM_CHANNEL* channel, void* address)
{
    // Other kinds keep their target, and the call is ignored without a report.
    uint32_t kind = AnimChannel_Kind(channel);
    if (kind == 0 || kind == 4) channel->target = address;
}
