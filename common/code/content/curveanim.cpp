/*
 * Decodes compressed keyframe curves and evaluates them as cubic segments, giving matrices and
 * scalars for a frame. Each curve's descriptor gives its starts in three shared streams of time
 * steps, key words and tangents, which a decoder reads forwards through a window of four keys.
 * CurveAnim_Evaluate decodes from the start on each call, while the cursor functions keep a
 * decoder between calls to make forward playback cheap. Loading checks a block by walking its
 * curves with a bounded decoder and only then turns the stored references into pointers;
 * evaluation runs without bounds and relies on that check.
 */
#include "common/code/content/curveanim.h"

#include <cmath>
#include <cstring>

#include "core/lib.h"

namespace {

CURVEANIM_RESOURCE_HANDLER g_handler;

constexpr uint32_t kHeaderSize = sizeof(CURVE_ANIM);

// Window slot i, counted from the ring position: slots 1 and 2 bound the current segment, and 0
// and 3 are their outer neighbours. At ring position 3, slot 2 is ring entry 1.
inline CURVE_DECODED_KEY& Slot(CURVE_DECODER* s, int32_t i) { return s->ring[(s->ringPos + i) & 3]; }

// The low four bits of a key word hold two tangent modes: bits 0 and 1 for the segment leaving the
// key, bits 2 and 3 for the one arriving. One stored tangent serves both sides, so it is present
// once if either asks for it.
inline bool HasStoredTangent(uint16_t word)
{
    return (word & 3u) == uint32_t{CURVE_TANGENT_STORED} || ((word >> 2) & 3u) == uint32_t{CURVE_TANGENT_STORED};
}

inline bool Fits(const CURVE_DECODER* s, const void* at, uint32_t bytes)
{
    // A stream the curve does not have (a null array) holds nothing, bounded or not.
    return at != nullptr && (s->end == nullptr || static_cast<const uint8_t*>(at) + bytes <= s->end);
}

// The next time step; 0 (and overrun) when the stream ends inside it.
int32_t ReadStep(CURVE_DECODER* s)
{
    if (!Fits(s, s->steps, 1)) {
        s->overrun = 1;
        return 0;
    }
    const uint32_t b0 = s->steps[0];
    // One byte holds steps of 0 to 127.
    if (b0 < 0x80) {
        s->steps += 1;
        return static_cast<int32_t>(b0);
    }
    if (!Fits(s, s->steps, 2)) {
        s->overrun = 1;
        return 0;
    }
    // The added 128 starts the longer form where the one-byte form ends: bytes 0x80 0x00 give 128,
    // and 0xBF 0x7F give 16383.
    const uint32_t v = ((b0 & 0x7F) * 256 + s->steps[1]) + 128;
    if ((v & 0x4000) == 0) {
        s->steps += 2;
        return static_cast<int32_t>(v);
    }
    if (!Fits(s, s->steps, 4)) {
        s->overrun = 1;
        return 0;
    }
    // Here too the range goes on from the shorter form: 0xBF 0x80 0x00 0x00 gives 16384.
    const uint32_t step = (((v & 0x3FFF) * 256 + s->steps[2]) * 256 + s->steps[3]) + 0x4000;
    s->steps += 4;
    return static_cast<int32_t>(step);
}

void SetKey(CURVE_DECODED_KEY* k, int32_t frame, uint16_t word, uint16_t tangentHalf)
{
    k->frame = frame;
    k->word = word;
    k->tangentHalf = tangentHalf;
    k->seconds = static_cast<float>(frame) / static_cast<float>(CURVEANIM_FRAMES_PER_SECOND);
    k->tangent = Curve_HalfToFloat(tangentHalf);
    // The upper 12 bits are a signed value over 2047, so the word 0x7FF0 is 1.0. The shift drops
    // the tangent modes.
    k->value = static_cast<float>(static_cast<int16_t>(word) >> 4) / 2047.0f;
}

// The next key word (and its tangent) into k at frame; false when the data ends first.
bool ReadKey(CURVE_DECODER* s, CURVE_DECODED_KEY* k, int32_t frame)
{
    if (!Fits(s, s->keys, 2)) {
        s->overrun = 1;
        return false;
    }
    const uint16_t word = *s->keys;
    uint16_t tangent = 0;
    // Tangents are stored only for keys that use them, so this stream advances separately from the
    // key words. Skipping a read would shift the tangents of the later keys.
    if (HasStoredTangent(word)) {
        if (!Fits(s, s->tangents, 2)) {
            s->overrun = 1;
            return false;
        }
        tangent = *s->tangents++;
    }
    ++s->keys;
    SetKey(k, frame, word, tangent);
    return true;
}

// Keeps the 12-bit value and clears both tangent modes: 0x1237 becomes 0x1230.
inline uint16_t Flat(uint16_t word) { return static_cast<uint16_t>(word & ~0xFu); }

float Slope(const CURVE_DECODED_KEY& i, const CURVE_DECODED_KEY& j)
{
    const float dt = j.seconds - i.seconds;
    // Keys on the same frame (a step of 0, or the repeated last key) have no slope between them.
    return dt == 0.0f ? 0.0f : (j.value - i.value) / dt;
}

// The window's segment: its two keys' values, their tangents and times.
CURVE_SEGMENT SegmentOf(CURVE_DECODER* s)
{
    const CURVE_DECODED_KEY& k0 = Slot(s, 0);
    const CURVE_DECODED_KEY& a = Slot(s, 1);
    const CURVE_DECODED_KEY& b = Slot(s, 2);
    const CURVE_DECODED_KEY& k3 = Slot(s, 3);
    float da = 0.0f, db = 0.0f;
    // The left key uses its leaving mode and the right key its arriving mode, so a key may have a
    // different slope on each side. With keys of 0, 0.2 and 1.0 at 0, 1 and 2 seconds, the middle
    // one leaves at 0.8 by its segment or at 0.5 by its neighbours.
    switch (a.word & 3u) {
        case CURVE_TANGENT_SEGMENT: da = Slope(a, b); break;
        case CURVE_TANGENT_NEIGHBOURS: da = Slope(k0, b); break;
        case CURVE_TANGENT_STORED: da = a.tangent; break;
        default: break;
    }
    switch ((b.word >> 2) & 3u) {
        case CURVE_TANGENT_SEGMENT: db = Slope(a, b); break;
        case CURVE_TANGENT_NEIGHBOURS: db = Slope(a, k3); break;
        case CURVE_TANGENT_STORED: db = b.tangent; break;
        default: break;
    }
    return CURVE_SEGMENT{a.value, b.value, da, db, a.seconds, b.seconds};
}

// Cubic through both values with the given slopes at the ends, x being the seconds since the left
// key. Between 0 and 1 with flat tangents over one second, the halfway value is 0.5.
float HermiteAt(const CURVE_SEGMENT& g, int32_t frame)
{
    const float ya = g.ya, yb = g.yb, da = g.da, db = g.db;
    const float x = static_cast<float>(frame) / static_cast<float>(CURVEANIM_FRAMES_PER_SECOND) - g.ta;
    // Two keys on one frame make the length 0. At x = 0 the result is the left value whatever h
    // is, so 1 avoids dividing zero by zero.
    const float h = x == 0.0f ? 1.0f : g.tb - g.ta;
    return ya + x * (da + x * ((3.0f * (yb - ya) - h * (db + 2.0f * da)) / (h * h) +
                               x * (h * (db + da) + 2.0f * (ya - yb)) / (h * h * h)));
}

// A channel of kind 0 is one scalar curve; otherwise rotation and translation take three curves
// each, and a channel with both takes six. Every walk over the descriptors must step by this count
// to stay in line with the channels.
uint32_t CurvesOfChannel(uint32_t kind)
{
    if (kind == 0) return 1;
    return ((kind & CURVEANIM_CHANNEL_ROTATION) ? 3u : 0u) + ((kind & CURVEANIM_CHANNEL_TRANSLATION) ? 3u : 0u);
}

uint32_t ChannelCount(const CURVE_ANIM* anim)
{
    const uint32_t most = CURVEANIM_MAX_CHANNELS;
    return anim->channelCount < most ? anim->channelCount : most;
}

// Calls visit(kind, the channel's first descriptor) for the channels in order while it answers true.
template <typename VISIT> void WalkChannels(const CURVE_ANIM* anim, VISIT visit)
{
    const uint32_t* d = anim->descriptors;
    const uint32_t channels = ChannelCount(anim);
    for (uint32_t c = 0; c < channels; ++c) {
        const uint32_t kind = static_cast<uint32_t>(anim->channelFlags >> (2 * c)) & 3u;
        if (!visit(kind, d)) return;
        d += CurvesOfChannel(kind);
    }
}

// Decodes from the first key, so the cost grows with the frame. No end is given, so the curve must
// come from a checked block.
float EvaluateCurve(const CURVE_ANIM* anim, uint32_t descriptor, int32_t frame)
{
    CURVE_DECODER d;
    CurveDecoder_Init(&d, anim, descriptor);
    float v;
    CurveDecoder_Evaluate(&d, &v, frame);
    return v;
}

// Stored self-relative reference at byte `field` of the block: the offset it names, or -1 when
// it lies outside (or is null, -2).
int64_t StoredTarget(const uint8_t* block, uint32_t size, uint32_t field)
{
    uint32_t stored;
    std::memcpy(&stored, block + field, 4);
    if (stored == 0) return -2;
    // References count from their own field plus 1, so 21 stored at byte 12 names byte 32.
    // Backward ones wrap at 32 bits: 0xFFFFFFF1 at byte 20 adds up to 0x100000004, which is byte
    // 4.
    const int64_t at = static_cast<int64_t>(field) + static_cast<int64_t>(stored) - 1;
    const int64_t wrapped = at >= 0x100000000ll ? at - 0x100000000ll : at;
    return wrapped >= 0 && wrapped < static_cast<int64_t>(size) ? wrapped : -1;
}

// Exact opposite of Unresolve. A field may be resolved only once, since a second pass would treat
// the pointer as an offset.
void Resolve(void** field)
{
    const uint32_t stored = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(*field));
    *field = stored == 0 ? nullptr : reinterpret_cast<uint8_t*>(field) + stored - 1;
}

void Unresolve(void** field)
{
    if (*field == nullptr) return;
    *field = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(*field) - reinterpret_cast<uintptr_t>(field) + 1);
}

}  // namespace

float Curve_HalfToFloat(uint16_t half)
{
    // Exponent 0 means a subnormal, without the implied leading bit. Exponent 31 gets no special
    // treatment: 0x3C00 is 1.0, and 0x7C00 is 65536 rather than infinity.
    const uint32_t sign = half >> 15, exponent = (half >> 10) & 0x1F, mantissa = half & 0x3FF;
    float v;
    if (exponent == 0)
        v = std::ldexp(static_cast<float>(mantissa), -24);
    else
        v = std::ldexp(static_cast<float>(mantissa + 0x400), static_cast<int>(exponent) - 25);
    return sign ? -v : v;
}

// Angles have 65536 units a turn. For row vectors the matrix turns by a about x, then b about y,
// then c about z; with c = 16384 alone, the x axis goes to y.
void Matrix_FromEulerAngle16(MATRIX4* m, ANGLE16 a, ANGLE16 b, ANGLE16 c)
{
    constexpr float kToRadians = 6.28318548f / 65536.0f;
    const float ra = static_cast<float>(a) * kToRadians, rb = static_cast<float>(b) * kToRadians,
                rc = static_cast<float>(c) * kToRadians;
    const float ca = std::cos(ra), sa = std::sin(ra), cb = std::cos(rb), sb = std::sin(rb), cc = std::cos(rc),
                sc = std::sin(rc);
    const float rows[4][4] = {
        {cc * cb, cb * sc, -sb, 0.0f},
        {cc * sb * sa - sc * ca, cc * ca + sa * sc * sb, cb * sa, 0.0f},
        {sc * sa + ca * cc * sb, ca * sc * sb - cc * sa, cb * ca, 0.0f},
        {0.0f, 0.0f, 0.0f, 1.0f},
    };
    std::memcpy(m->m, rows, sizeof rows);
}

void CurveDecoder_Init(CURVE_DECODER* s, const CURVE_ANIM* anim, uint32_t descriptor)
{
    CurveDecoder_InitBounded(s, anim, descriptor, nullptr);
}

void CurveDecoder_InitBounded(CURVE_DECODER* s, const CURVE_ANIM* anim, uint32_t descriptor, const uint8_t* end)
{
    std::memset(s, 0, sizeof *s);
    s->end = end;
    s->descriptor = descriptor;
    s->lastFrame = anim->lastFrame;
    // The descriptor packs three starts: 11 bits of byte offset into the steps, 11 bits of key
    // index and 10 bits of tangent index. For example, 0x00C01805 starts at step byte 5, key 3 and
    // tangent 3.
    s->steps = anim->timeSteps == nullptr ? nullptr : anim->timeSteps + (descriptor & 0x7FF);
    s->keys = anim->keyWords == nullptr ? nullptr : anim->keyWords + ((descriptor >> 11) & 0x7FF);
    s->tangents = anim->tangents == nullptr ? nullptr : anim->tangents + (descriptor >> 22);
    if (anim->keyWords == nullptr) s->overrun = 1;

    // The key before the first: the first key, flat, so the first segment starts level.
    const uint16_t first = Fits(s, s->keys, 2) ? *s->keys : 0;
    SetKey(&Slot(s, 0), 0, Flat(first), 0);
    if (!ReadKey(s, &Slot(s, 1), 0)) {
        // Without any key the whole window becomes the placeholder, so evaluation still has
        // defined keys to work on.
        for (int32_t i = 1; i < 4; ++i) Slot(s, i) = Slot(s, 0);
        return;
    }
    // The second key is read even when the last frame is 0, so a curve needs two keys and a step
    // to pass CurveAnim_Check.
    const int32_t second = ReadStep(s);
    if (s->overrun || !ReadKey(s, &Slot(s, 2), second)) {
        Slot(s, 2) = Slot(s, 1);
        Slot(s, 3) = Slot(s, 1);
        // Marks the streams as used up, so CurveDecoder_Advance reads no more and repeats the last
        // value.
        s->lastReadFrame = s->lastFrame;
        return;
    }
    s->lastReadFrame = second;
    if (second < s->lastFrame) {
        const int32_t third = second + ReadStep(s);
        if (!s->overrun && ReadKey(s, &Slot(s, 3), third)) {
            s->lastReadFrame = third;
            return;
        }
    }
    // No third key: the second one's value is held at the last frame.
    SetKey(&Slot(s, 3), s->lastFrame, Flat(Slot(s, 2).word), 0);
}

void CurveDecoder_Advance(CURVE_DECODER* s)
{
    const CURVE_DECODED_KEY previous = Slot(s, 3);
    // Turning the ring makes the oldest key slot 3, which is then overwritten, so the other three
    // keys stay where they are.
    s->ringPos = (s->ringPos + 1) & 3;
    if (s->lastReadFrame < s->lastFrame && !s->overrun) {
        const int32_t frame = s->lastReadFrame + ReadStep(s);
        if (!s->overrun && ReadKey(s, &Slot(s, 3), frame)) {
            s->lastReadFrame = frame;
            return;
        }
    }
    SetKey(&Slot(s, 3), s->lastFrame, Flat(previous.word), 0);
    // Reached when the data ended early. Moving the mark to the last frame also ends the loop in
    // CurveAnim_Check.
    if (s->lastReadFrame < s->lastFrame) s->lastReadFrame = s->lastFrame;
}

// The window only moves forwards, so one decoder must be asked for frames that do not go down.
// Going back takes a new CurveDecoder_Init, as CurveCursor_Evaluate does.
void CurveDecoder_Evaluate(CURVE_DECODER* s, float* out, int32_t frame)
{
    if (frame > s->lastFrame) frame = s->lastFrame;
    if (frame < 0) frame = 0;
    // Each advance either reads a key (bounded by the data) or repeats the last frame, so the
    // window reaches any frame up to the last.
    while (Slot(s, 2).frame < frame) CurveDecoder_Advance(s);
    *out = HermiteAt(SegmentOf(s), frame);
}

uint32_t CurveAnim_CurveCount(const CURVE_ANIM* anim)
{
    uint32_t n = 0;
    const uint32_t channels = ChannelCount(anim);
    for (uint32_t c = 0; c < channels; ++c) n += CurvesOfChannel(static_cast<uint32_t>(anim->channelFlags >> (2 * c)) & 3u);
    return n;
}

// Scalars and transforms go to separate arrays, each packed in channel order, so the caller needs
// room for every channel of the kinds it asks for. Either array may be null.
void CurveAnim_Evaluate(const CURVE_ANIM* anim, int32_t frame, MATRIX4* transforms, float* scalars)
{
    const uint32_t* d = anim->descriptors;
    const uint32_t channels = ChannelCount(anim);
    for (uint32_t c = 0; c < channels; ++c) {
        const uint32_t kind = static_cast<uint32_t>(anim->channelFlags >> (2 * c)) & 3u;
        if (kind == 0) {
            const float v = EvaluateCurve(anim, *d++, frame);
            if (scalars != nullptr) *scalars++ = v;
            continue;
        }
        if (transforms == nullptr) {
            // The descriptors still have to be stepped over, or the next channel would read this
            // one's curves.
            d += CurvesOfChannel(kind);
            continue;
        }
        MATRIX4* m = transforms++;
        if (kind & CURVEANIM_CHANNEL_ROTATION) {
            const ANGLE16 x = Math_FloatToInt(EvaluateCurve(anim, d[0], frame));
            const ANGLE16 y = Math_FloatToInt(EvaluateCurve(anim, d[1], frame));
            const ANGLE16 z = Math_FloatToInt(EvaluateCurve(anim, d[2], frame));
            d += 3;
            Matrix_FromEulerAngle16(m, x, y, z);
        } else {
            // Without rotation curves the matrix starts as the identity, so that the translation
            // below adds to zeros in row 3.
            std::memset(m->m, 0, sizeof m->m);
            m->m[0][0] = m->m[1][1] = m->m[2][2] = m->m[3][3] = 1.0f;
        }
        if (kind & CURVEANIM_CHANNEL_TRANSLATION) {
            for (int32_t i = 0; i < 3; ++i) m->m[3][i] += EvaluateCurve(anim, *d++, frame);
        }
    }
}

float CurveCursor_Evaluate(CURVE_CURSOR* c, const CURVE_ANIM* anim, uint32_t descriptor, int32_t frame)
{
    // The decoder's own clamp, so that frames past the last count as the last.
    const int32_t f = frame > anim->lastFrame ? anim->lastFrame : (frame < 0 ? 0 : frame);
    const bool same = c->anim == anim && c->descriptor == descriptor;
    // Compared after clamping: with a last frame of 60, asking for 70 and then 80 decodes nothing
    // the second time.
    if (same && f == c->frame) return c->value;
    // A different curve or an earlier frame needs a restart, because the decoder cannot step back.
    bool moved = !same || f < c->frame;
    if (moved) {
        CurveDecoder_Init(&c->decoder, anim, descriptor);
        c->anim = anim;
        c->descriptor = descriptor;
    }
    // A fresh decoder stops at the first window whose slot 2 reaches f; every window before the
    // one kept stopped short of an earlier frame, so going on from it stops at the same window.
    CURVE_DECODER* d = &c->decoder;
    while (Slot(d, 2).frame < f) {
        CurveDecoder_Advance(d);
        moved = true;
    }
    // The segment's tangents hold while the window stays: most frames only move along it.
    if (moved) c->segment = SegmentOf(d);
    c->value = HermiteAt(c->segment, f);
    c->frame = f;
    return c->value;
}

// Cursor n belongs to the nth scalar channel, not to channel n, so the caller should pass the same
// array for the same animation each time. Outputs beyond the last scalar channel are set to 0.
void CurveAnim_EvaluateScalars(const CURVE_ANIM* anim, int32_t frame, CURVE_CURSOR* cursors, int32_t count, float* out)
{
    if (count <= 0) return;
    int32_t n = 0;
    WalkChannels(anim, [&](uint32_t kind, const uint32_t* d) {
        if (kind == 0) {
            out[n] = CurveCursor_Evaluate(&cursors[n], anim, *d, frame);
            ++n;
        }
        // Stops the walk once the outputs are full; the test at the top makes sure the first visit
        // has room.
        return n < count;
    });
    for (; n < count; ++n) out[n] = 0.0f;
}

// Needs two cursors and two floats for each of the count transforms. It gives the x and y that
// CurveAnim_Evaluate would put in row 3, without decoding rotation or z.
void CurveAnim_EvaluateTranslationXY(const CURVE_ANIM* anim, int32_t frame, CURVE_CURSOR* cursors, int32_t count,
                                     float* out)
{
    if (count <= 0) return;
    int32_t n = 0;
    WalkChannels(anim, [&](uint32_t kind, const uint32_t* d) {
        if (kind == 0) return true;
        // The rotation's angles do not move the translation: the matrix's translation starts at 0
        // either way and takes the curve's value added to it.
        const uint32_t* t = d + ((kind & CURVEANIM_CHANNEL_ROTATION) ? 3 : 0);
        // A channel with rotation only still takes an output pair, of zeros, so the pairs line up
        // with the matrices. Adding to 0.0f turns a negative zero into a positive one, as the
        // addition in the matrix does.
        for (int32_t i = 0; i < 2; ++i)
            out[2 * n + i] = (kind & CURVEANIM_CHANNEL_TRANSLATION)
                                 ? 0.0f + CurveCursor_Evaluate(&cursors[2 * n + i], anim, t[i], frame)
                                 : 0.0f;
        ++n;
        return n < count;
    });
    for (; n < count; ++n) out[2 * n] = out[2 * n + 1] = 0.0f;
}

int32_t CurveAnim_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < kHeaderSize) {
        *error = "curve animation: the block is smaller than the header";
        return 0;
    }
    CURVE_ANIM a;
    // Works on a copy of the header, so the stored references in the block stay as they are even
    // when it is accepted.
    std::memcpy(&a, block, kHeaderSize);
    if (a.channelCount > CURVEANIM_MAX_CHANNELS) {
        *error = "curve animation: more than 32 channels";
        return 0;
    }
    const uint32_t curves = CurveAnim_CurveCount(&a);
    // Where each reference points, as a resolved copy to walk the curves with.
    void** fields[4] = {reinterpret_cast<void**>(&a.descriptors), reinterpret_cast<void**>(&a.keyWords),
                        reinterpret_cast<void**>(&a.tangents), reinterpret_cast<void**>(&a.timeSteps)};
    // Alignment of the target address, in the same order as fields: descriptors, key words,
    // tangents, time steps. The references lie four bytes apart from byte 12, so both tables must
    // follow the header's order.
    const uint32_t alignment[4] = {4, 2, 2, 1};
    for (uint32_t i = 0; i < 4; ++i) {
        const int64_t at = StoredTarget(block, size, 12 + 4 * i);
        if (at == -1 || (at >= 0 && reinterpret_cast<uintptr_t>(block + at) % alignment[i] != 0)) {
            *error = "curve animation: a reference points outside its block";
            return 0;
        }
        *fields[i] = at < 0 ? nullptr : const_cast<uint8_t*>(block + at);
    }
    // An animation without curves is accepted even if its arrays are null.
    if (curves == 0) return 1;
    // Tangents may be missing, since a curve may use none; a key that does ask for one then fails
    // in ReadKey.
    if (a.descriptors == nullptr || a.keyWords == nullptr || a.timeSteps == nullptr) {
        *error = "curve animation: curves without descriptors, keys or time steps";
        return 0;
    }
    if (reinterpret_cast<const uint8_t*>(a.descriptors) + 4ull * curves > block + size) {
        *error = "curve animation: the descriptors run past the block";
        return 0;
    }
    // Each curve is decoded to its last frame against the end of the block, since only reading the
    // variable-length steps shows how far its streams reach. A read past the end sets overrun. The
    // walk ends because each advance uses up step bytes or moves the mark to the last frame.
    for (uint32_t i = 0; i < curves; ++i) {
        CURVE_DECODER d;
        CurveDecoder_InitBounded(&d, &a, a.descriptors[i], block + size);
        while (!d.overrun && d.lastReadFrame < d.lastFrame) CurveDecoder_Advance(&d);
        if (d.overrun) {
            *error = "curve animation: a curve's keys or time steps end before its last frame";
            return 0;
        }
    }
    return 1;
}

int32_t CURVEANIM_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("curve animation refused: the resource has no main block");
        return 0;
    }
    const char* error;
    // Must come before the references are resolved, because it reads them as stored offsets. A
    // refused block is left unchanged.
    if (!CurveAnim_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    CURVE_ANIM* a = reinterpret_cast<CURVE_ANIM*>(block);
    Resolve(reinterpret_cast<void**>(&a->descriptors));
    Resolve(reinterpret_cast<void**>(&a->keyWords));
    Resolve(reinterpret_cast<void**>(&a->tangents));
    Resolve(reinterpret_cast<void**>(&a->timeSteps));
    return 1;
}

int32_t CURVEANIM_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    CURVE_ANIM* a = static_cast<CURVE_ANIM*>(Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM));
    // With no block there is nothing to undo, and that counts as success.
    if (a == nullptr) return 1;
    // Puts the stored offsets back, which leaves the block in the form that Load expects.
    Unresolve(reinterpret_cast<void**>(&a->descriptors));
    Unresolve(reinterpret_cast<void**>(&a->keyWords));
    Unresolve(reinterpret_cast<void**>(&a->tangents));
    Unresolve(reinterpret_cast<void**>(&a->timeSteps));
    return 1;
}

void CurveAnimRes_RegisterHandler()
{
    // A handler that is in no list points at itself, so a second registration does nothing.
    if (g_handler.next != &g_handler) return;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
}

int32_t CurveAnimRes_UnregisterHandler()
{
    ResourceHandler_Unlink(&g_handler);
    return 1;
}
