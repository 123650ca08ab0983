// Vertex elements read into four floats and written back by their declaration type, and the
// half floats they may hold.
#include "gfx/skeleton.h"

#include <cmath>
#include <cstring>

#include "core/sysheap.h"
#include "host/gfx/gfx.h"
#include "host/os/os.h"

namespace {

float Clamp(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }  // NaN: lo

// Scales, clamps to 0..hi, then rounds half up by adding 0.5 and truncating: 0.5 with scale 255
// gives 127.5, then 128. Because the clamp comes first, the result cannot exceed hi, and NaN
// becomes 0.
uint32_t Unit(float v, float scale, float hi) { return static_cast<uint32_t>(std::trunc(Clamp(v * scale, 0.0f, hi) + 0.5f)); }

// Rounds halves away from zero, so -2.5 becomes -3. The clamp keeps the result inside int16 range,
// which lets callers narrow it without wrapping.
int32_t Signed(float v, float scale) { return static_cast<int32_t>(std::round(Clamp(v * scale, -32768.0f, 32767.0f))); }

// Packed 10:10:10 fields: x in bits 22-31, y in 12-21, z in 2-11, w in 0-1.
constexpr uint32_t PACKED_SHIFT[3] = {22, 12, 2};

// Extracts one 10-bit field and, for signed words, extends its top bit 0x200: 0x1FF stays 511,
// 0x200 becomes -512 and 0x3FF becomes -1.
int32_t Field(uint32_t word, uint32_t i, bool isSigned)
{
    uint32_t f = (word >> PACKED_SHIFT[i]) & 0x3FF;
    return isSigned && (f & 0x200) ? static_cast<int32_t>(f) - 1024 : static_cast<int32_t>(f);
}

}  // namespace

// Works on the bits of the float so that rounding is exact. For 1.0f (0x3F800000) the exponent 127
// becomes 15, no mantissa bits remain, and the result is 0x3C00.
uint16_t Half_FromFloat(float f)
{
    uint32_t x;
    std::memcpy(&x, &f, 4);
    uint32_t sign = (x >> 16) & 0x8000u, a = x & 0x7FFFFFFFu;
    if (a > 0x7F800000u) return 0x7FFF;                      // any NaN
    // 0x477FF000 is 65520, the midpoint between 65504, the largest finite half, and 65536. The tie
    // goes to infinity, as do larger values and infinity itself.
    if (a >= 0x477FF000u) return static_cast<uint16_t>(sign | 0x7C00u);  // rounds past 65504
    // 0x38800000 is 2^-14, the smallest normal half. Below it the exponent field has to be 0, so
    // the value is stored as a plain count instead.
    if (a < 0x38800000u) {
        // Subnormal halves are multiples of 2^-24; the scaling is exact, the rounding to even.
        float m = std::nearbyint(std::fabs(f) * 16777216.0f);
        // m may round up to 1024. That sets bit 10 and so gives 0x0400, the smallest normal half,
        // which is the right neighbour without a special case.
        return static_cast<uint16_t>(sign | static_cast<uint32_t>(m));
    }
    // 112 is the difference between the exponent biases, 127 - 15. The mantissa loses its low 13
    // bits here, and they decide the rounding below.
    uint32_t h = ((((a >> 23) - 112u) << 10) | ((a & 0x7FFFFFu) >> 13));
    uint32_t rest = a & 0x1FFFu;
    // Rounds to nearest, with a tie going to the even mantissa. A carry out of a full mantissa
    // runs into the exponent, as 0x3BFF + 1 = 0x3C00; it cannot reach infinity by mistake because
    // larger inputs returned earlier.
    if (rest > 0x1000u || (rest == 0x1000u && (h & 1))) ++h;
    return static_cast<uint16_t>(sign | h);
}

float Half_ToFloat(uint16_t h)
{
    uint32_t sign = (h & 0x8000u) << 16, e = (h >> 10) & 0x1F, m = h & 0x3FFu;
    // Zero and subnormals have no implied leading 1, so the mantissa is simply a count of 2^-24.
    // Negating v afterwards keeps the sign of a negative zero.
    if (e == 0) {
        float v = static_cast<float>(m) / 16777216.0f;
        return sign ? -v : v;
    }
    // Exponent 31 maps to the float's all-ones exponent, so infinities and NaNs survive. Other
    // exponents regain the bias difference of 112: 0x3C00 has e = 15, giving 127 and thus 1.0f.
    uint32_t x = sign | (e == 31 ? 0x7F800000u | (m << 13) : ((e + 112u) << 23) | (m << 13));
    float f;
    std::memcpy(&f, &x, 4);
    return f;
}

// Types without a size give 0. The listed sizes are multiples of four, which Stream_Place relies
// on when it looks for gaps in steps of four bytes.
uint32_t DeclType_Size(uint32_t type)
{
    static const uint8_t bytes[18] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8, 0};
    return type < 18 ? bytes[type] : 0;
}

// Components that the type does not store keep the defaults 0, 0, 0, 1, and an unknown type leaves
// just those defaults. Multi-byte values are copied out with memcpy, so source needs no alignment.
void DeclType_Read(uint32_t type, const void* source, float out[4])
{
    const uint8_t* p = static_cast<const uint8_t*>(source);
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    int16_t s[4] = {};
    uint16_t u[4] = {};
    uint32_t w = 0;
    switch (type) {
        case 0: case 1: case 2: case 3: std::memcpy(out, p, 4 * (type + 1)); break;
        // Bytes 0 and 2 trade places relative to type 8: out[0] comes from byte 2 and out[2] from
        // byte 0. DeclType_Write uses the same index mapping.
        case 4: for (int i = 0; i < 4; ++i) out[i] = p[i == 3 ? 3 : 2 - i] / 255.0f; break;
        case 5: for (int i = 0; i < 4; ++i) out[i] = p[i]; break;
        case 8: for (int i = 0; i < 4; ++i) out[i] = p[i] / 255.0f; break;
        case 6: case 7: case 9: case 10: {
            int n = type == 6 || type == 9 ? 2 : 4;
            std::memcpy(s, p, 2 * n);
            // Types 6 and 7 keep the integer value, while 9 and 10 are normalised: a stored 16384
            // reads as 16384.0 or as about 0.5.
            for (int i = 0; i < n; ++i) out[i] = type >= 9 ? s[i] / 32767.0f : s[i];
            break;
        }
        case 11: case 12: {
            int n = type == 11 ? 2 : 4;
            std::memcpy(u, p, 2 * n);
            for (int i = 0; i < n; ++i) out[i] = u[i] / 65535.0f;
            break;
        }
        // Just the three 10-bit fields are read. The two low bits are ignored and out[3] stays 1.
        case 13: case 14:
            std::memcpy(&w, p, 4);
            for (uint32_t i = 0; i < 3; ++i)
                out[i] = type == 13 ? static_cast<float>(Field(w, i, false)) : Field(w, i, true) / 511.0f;
            break;
        case 15: case 16: {
            int n = type == 15 ? 2 : 4;
            std::memcpy(u, p, 2 * n);
            for (int i = 0; i < n; ++i) out[i] = Half_ToFloat(u[i]);
            break;
        }
        default: break;
    }
}

// Counterpart of DeclType_Read: it takes four floats, stores as many as the type holds and ignores
// the rest. Integer forms clamp instead of wrapping, and an unknown type writes nothing.
void DeclType_Write(uint32_t type, const float in[4], void* destination)
{
    uint8_t* p = static_cast<uint8_t*>(destination);
    int16_t s[4];
    uint16_t u[4];
    uint32_t w = 0;
    switch (type) {
        case 0: case 1: case 2: case 3: std::memcpy(p, in, 4 * (type + 1)); break;
        case 4: for (int i = 0; i < 4; ++i) p[i == 3 ? 3 : 2 - i] = static_cast<uint8_t>(Unit(in[i], 255.0f, 255.0f)); break;
        case 5: for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(Unit(in[i], 1.0f, 255.0f)); break;
        case 8: for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(Unit(in[i], 255.0f, 255.0f)); break;
        case 6: case 7: case 9: case 10: {
            int n = type == 6 || type == 9 ? 2 : 4;
            for (int i = 0; i < n; ++i) s[i] = static_cast<int16_t>(Signed(in[i], type >= 9 ? 32767.0f : 1.0f));
            std::memcpy(p, s, 2 * n);
            break;
        }
        case 11: case 12: {
            int n = type == 11 ? 2 : 4;
            for (int i = 0; i < n; ++i) u[i] = static_cast<uint16_t>(Unit(in[i], 65535.0f, 65535.0f));
            std::memcpy(p, u, 2 * n);
            break;
        }
        case 13:
            for (uint32_t i = 0; i < 3; ++i) w |= (Unit(in[i], 1.0f, 1023.0f) & 0x3FF) << PACKED_SHIFT[i];
            // The two-bit w does not come from in[3]; it is filled with ones.
            w |= 3;
            std::memcpy(p, &w, 4);
            break;
        case 14:
            for (uint32_t i = 0; i < 3; ++i) {
                int32_t f = static_cast<int32_t>(std::trunc(Clamp(in[i] * 511.0f, -512.0f, 511.0f) + 0.5f));
                w |= (static_cast<uint32_t>(f) & 0x3FF) << PACKED_SHIFT[i];
            }
            // As with type 13, w is a constant here and in[3] is not used.
            w |= 1;
            std::memcpy(p, &w, 4);
            break;
        case 15: case 16: {
            int n = type == 15 ? 2 : 4;
            for (int i = 0; i < n; ++i) u[i] = Half_FromFloat(in[i]);
            std::memcpy(p, u, 2 * n);
            break;
        }
        default: break;
    }
}

// Exchanges bytes 0 and 2 of one element across count vertices that lie step bytes apart. Running
// it twice gives the original bytes back.
void Vertex_SwapBytes02(void* data, uint32_t count, uint32_t step)
{
    uint8_t* p = static_cast<uint8_t*>(data);
    for (uint32_t i = 0; i < count; ++i, p += step) {
        uint8_t t = p[0];
        p[0] = p[2];
        p[2] = t;
    }
}

// ---- Morph deltas ----

namespace {

// x += (qb d >> 14) - (qa d >> 14): the integer forms move by the weight change in fixed point.
int32_t Step(int32_t x, int32_t d, int32_t qa, int32_t qb) { return x + ((qb * d) >> 14) - ((qa * d) >> 14); }

// Every stored component of one element moved by its delta, by the element's type.
void Morph_Element(uint32_t type, uint8_t* v, const uint8_t* d, int32_t qa, int32_t qb, float change)
{
    // Integer types use the fixed-point weights qa and qb, float and half types use change. The
    // caller must derive both from the same pair of weights, or elements of different types would
    // drift apart.
    switch (type) {
        case 0: case 1: case 2: case 3:
            for (uint32_t c = 0; c <= type; ++c) {
                float x, dx;
                std::memcpy(&x, v + 4 * c, 4);
                std::memcpy(&dx, d + 4 * c, 4);
                x += change * dx;
                std::memcpy(v + 4 * c, &x, 4);
            }
            break;
        case 15: case 16:
            for (uint32_t c = 0; c < (type == 15 ? 2u : 4u); ++c) {
                uint16_t x, dx;
                std::memcpy(&x, v + 2 * c, 2);
                std::memcpy(&dx, d + 2 * c, 2);
                // Halves cannot be added as integers, so the sum is made in float and rounded back
                // to a half at each application.
                x = Half_FromFloat(Half_ToFloat(x) + change * Half_ToFloat(dx));
                std::memcpy(v + 2 * c, &x, 2);
            }
            break;
        case 4: case 5: case 8:
            // The narrowing cast wraps rather than clamps. Clamping would lose the excess, and a
            // later step back to the old weight would no longer return the old byte.
            for (uint32_t c = 0; c < 4; ++c) v[c] = static_cast<uint8_t>(Step(v[c], d[c], qa, qb));
            break;
        case 6: case 7: case 9: case 10:
            for (uint32_t c = 0; c < (type == 6 || type == 9 ? 2u : 4u); ++c) {
                int16_t x, dx;
                std::memcpy(&x, v + 2 * c, 2);
                std::memcpy(&dx, d + 2 * c, 2);
                x = static_cast<int16_t>(Step(x, dx, qa, qb));
                std::memcpy(v + 2 * c, &x, 2);
            }
            break;
        case 11: case 12:
            for (uint32_t c = 0; c < (type == 11 ? 2u : 4u); ++c) {
                uint16_t x, dx;
                std::memcpy(&x, v + 2 * c, 2);
                std::memcpy(&dx, d + 2 * c, 2);
                x = static_cast<uint16_t>(Step(x, dx, qa, qb));
                std::memcpy(v + 2 * c, &x, 2);
            }
            break;
        case 13: case 14: {
            uint32_t x, dx;
            std::memcpy(&x, v, 4);
            std::memcpy(&dx, d, 4);
            for (uint32_t c = 0; c < 3; ++c) {
                uint32_t f = static_cast<uint32_t>(Step(Field(x, c, type == 14), Field(dx, c, type == 14), qa, qb));
                // Replaces one 10-bit field and keeps the others, so the two low bits of the word
                // pass through unchanged.
                x = (x & ~(0x3FFu << PACKED_SHIFT[c])) | ((f & 0x3FF) << PACKED_SHIFT[c]);
            }
            std::memcpy(v, &x, 4);
            break;
        }
        default: break;
    }
}

}  // namespace

// Moves the stream's vertices from weight a to weight b of one target, in place. The old weight
// must be the one last applied, since only the difference is added. Returns 1 when a run touched
// at least one vertex inside the stream, otherwise 0.
int32_t Morph_ApplyTarget(const SKELETON* s, const MORPH_TARGET* target, float a, float b, STREAM* stream)
{
    // Weights are compared after conversion to fixed point, so two that land on the same integer
    // cause no work. A weight of 1.0 becomes 32768.
    int32_t qa = Math_FloatToInt(a * 32768.0f), qb = Math_FloatToInt(b * 32768.0f);
    // A stream that reads another's buffer has no vertices of its own to change.
    if (qa == qb || stream == nullptr || stream->data == nullptr || stream->stride == 0) return 0;
    const uint32_t method = s->morphMethod, stride = stream->stride;
    if (method == 0) return 0;
    // Dividing by 16384 matches the 14-bit shift in Step. Going from weight 0 to 1 gives change =
    // 2.0, and the integer path likewise adds (32768 * d) >> 14 = 2d, so a stored delta counts
    // double at full weight.
    const float change = static_cast<float>(qb) / 16384.0f - static_cast<float>(qa) / 16384.0f;
    const VERTEX_ELEMENT* elements = s->declaration.elements;
    const uint32_t count = elements ? s->declaration.count : 0;
    // Method 10: the packed normal after the float position, signed or not by its own type.
    const uint32_t normalType = count >= 2 ? Element_Type(&elements[1]) : 13;
    uint8_t* base = static_cast<uint8_t*>(stream->data);
    const uint32_t vertices = stream->byteSize / stride;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(target->runs);
    int32_t changed = 0;
    // The delta data is one packed sequence: a MORPH_RUN header, then vertexCount records of
    // stride bytes, then the next header. The next run can only be found by walking over the whole
    // of the current one.
    for (uint32_t r = 0; p != nullptr && r < target->runCount; ++r) {
        MORPH_RUN run;
        // Copied out because a header follows records of arbitrary stride and may not be aligned.
        std::memcpy(&run, p, sizeof run);
        p += sizeof run;
        for (uint32_t k = 0; k < run.vertexCount; ++k, p += stride) {
            uint32_t index = run.firstVertex + k;
            // Skips the vertex but not its record: the loop header still advances p, which keeps
            // later deltas and run headers in step.
            if (index >= vertices) continue;
            uint8_t* v = base + index * stride;
            // Method 5 moves three 16-bit integers at the start of the vertex, without consulting
            // the declaration.
            if (method == 5) {
                for (uint32_t c = 0; c < 3; ++c) {
                    int16_t x, dx;
                    std::memcpy(&x, v + 2 * c, 2);
                    std::memcpy(&dx, p + 2 * c, 2);
                    x = static_cast<int16_t>(Step(x, dx, qa, qb));
                    std::memcpy(v + 2 * c, &x, 2);
                }
            } else if (method == 9) {
                Morph_Element(2, v, p, qa, qb, change);
            } else if (method == 10) {
                Morph_Element(2, v, p, qa, qb, change);
                // The packed word sits right after the 12 bytes of position, so it needs a stride
                // of at least 16. A second element of a type other than 14 is treated as unsigned
                // type 13.
                if (stride >= 16) Morph_Element(normalType == 14 ? 14 : 13, v + 12, p + 12, qa, qb, change);
            } else {
                // Every position element of the vertex, by its declaration type.
                for (uint32_t e = 0; e < count; ++e) {
                    const VERTEX_ELEMENT* el = &elements[e];
                    uint32_t type = Element_Type(el), at = Element_Offset(el);
                    // The deltas mirror the layout of stream 0, so elements of other streams are
                    // passed over, as is an element that would reach beyond the stride.
                    if (el->usageHash != USAGE_POSITION || Element_Stream(el) != 0 || at + DeclType_Size(type) > stride)
                        continue;
                    Morph_Element(type, v + at, p + at, qa, qb, change);
                }
            }
            changed = 1;
        }
    }
    return changed;
}

// ---- Vertex format adaptation ----

namespace {

constexpr uint32_t ELEMENT_SCALE_BIAS = 0x8;  // placement bit 3: scale at +32, bias at +48

float* Element_Floats(VERTEX_ELEMENT* e, uint32_t at) { return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(e) + at); }

// Gives the device capability a type depends on. 0 means that no capability is asked for, and
// adaptation then leaves the type alone.
uint32_t Decl_CapBit(uint32_t type)
{
    switch (type) {
        case 5: return HOSTGFX_DECLCAPS_UBYTE4;
        case 8: return HOSTGFX_DECLCAPS_UBYTE4N;
        case 9: return HOSTGFX_DECLCAPS_SHORT2N;
        case 10: return HOSTGFX_DECLCAPS_SHORT4N;
        case 11: return HOSTGFX_DECLCAPS_USHORT2N;
        case 12: return HOSTGFX_DECLCAPS_USHORT4N;
        case 13: return HOSTGFX_DECLCAPS_UDEC3;
        case 14: return HOSTGFX_DECLCAPS_DEC3N;
        case 15: return HOSTGFX_DECLCAPS_FLOAT16_2;
        case 16: return HOSTGFX_DECLCAPS_FLOAT16_4;
        default: return 0;
    }
}

// Picks a replacement that holds the values DeclType_Read produces. Types 5 and 13 yield whole
// numbers up to 255 and 1023, which fit 16-bit integers; normalised and half types need floats.
uint32_t Decl_Wider(uint32_t type)
{
    switch (type) {
        case 5: case 13: return 7;            // SHORT4
        case 9: case 11: case 15: return 1;   // FLOAT2
        case 14: return 2;                    // FLOAT3
        default: return 3;                    // FLOAT4
    }
}

// Planned change of one element. With place set, the value is converted and may move; with swap
// set, bytes 0 and 2 are exchanged where they are. With neither set but a different newType, the
// bytes stay and only the declaration changes.
struct ELEMENT_PLAN {
    uint32_t oldType, newType, oldOffset, newOffset;
    bool place, swap;
};

// What adaptation changed, kept until unbinding gives the stored form back: the word it is
// kept in, the element records, and each stream's stride and size.
struct ADAPT_BACKUP {
    uint32_t storedWord;
    uint32_t elementCount;
    // Number of groups times the stream count of the first group. Skeleton_RestoreVertexFormat
    // divides it by groupCount to get the stream count back, so the number of groups must not
    // change in between.
    uint32_t streamRecords;
    uint32_t spare;
};

uint32_t Stream_Count(const STREAM_GROUP* g) { return g->set.countWord & 0xFFFF; }

enum : uint32_t {
    ADAPT_MAX_ELEMENTS = 64,  // a device declaration holds no more
    ADAPT_MAX_STRIDE = 1024,
    ADAPT_MAX_STREAMS = 16,
};

// Where each marked element of one stream goes: the smallest free gap of the vertex that holds
// it, largest elements first; a vertex without room grows at its end. Returns the new stride, 0
// when the vertex would outgrow ADAPT_MAX_STRIDE.
uint32_t Stream_Place(const SKELETON* s, uint32_t stream, uint32_t stride, ELEMENT_PLAN* plan)
{
    // One flag per byte of the vertex. Marked elements are not entered at their old offsets, so
    // the space they leave, like padding, can be reused.
    bool used[ADAPT_MAX_STRIDE] = {};
    uint32_t size = stride < 4 ? 4 : stride;
    // Claims a byte range and grows the vertex if the range ends beyond it. It fails, without
    // claiming anything, when the range would pass the maximum stride.
    auto mark = [&](uint32_t at, uint32_t bytes) {
        if (at + bytes > ADAPT_MAX_STRIDE) return false;
        if (at + bytes > size) size = at + bytes;
        for (uint32_t b = 0; b < bytes; ++b) used[at + b] = true;
        return true;
    };
    uint32_t marked[ADAPT_MAX_ELEMENTS], markedCount = 0;
    for (uint32_t i = 0; i < s->declaration.count; ++i) {
        if (Element_Stream(&s->declaration.elements[i]) != stream) continue;
        if (plan[i].place) {
            // Largest first; equal sizes keep their order.
            uint32_t at = markedCount++;
            while (at > 0 && DeclType_Size(plan[marked[at - 1]].newType) < DeclType_Size(plan[i].newType)) {
                marked[at] = marked[at - 1];
                --at;
            }
            marked[at] = i;
        } else if (!mark(plan[i].oldOffset, DeclType_Size(plan[i].newType))) {
            return 0;
        }
    }
    // Example: 12 bytes at 0, a type 5 element at 12 and 8 bytes at 16, stride 24. Type 5 widens
    // to the 8 bytes of type 7; the gap at 12 has only 4, so the element goes to 24 and the stride
    // becomes 32.
    for (uint32_t m = 0; m < markedCount; ++m) {
        ELEMENT_PLAN& p = plan[marked[m]];
        const uint32_t bytes = DeclType_Size(p.newType);
        uint32_t best = 0xFFFFFFFFu, bestLength = 0xFFFFFFFFu;
        // Gaps are measured from each four-byte step to their end, so the tail of a large gap
        // competes too. For 8 bytes and a gap at 8..23, the lengths are 16, 12 and 8, and offset
        // 16 wins, leaving the front of the gap whole.
        for (uint32_t at = 0; at < size; at += 4) {
            if (used[at]) continue;
            uint32_t length = 0;
            while (at + length < size && !used[at + length]) ++length;
            if (length >= bytes && length < bestLength) best = at, bestLength = length;
        }
        if (best == 0xFFFFFFFFu) {
            // The free bytes at the end of the vertex (if any) are its start, aligned.
            uint32_t end = size;
            while (end > 0 && !used[end - 1]) --end;
            best = (end + 3) & ~3u;
        }
        p.newOffset = best;
        if (!mark(best, bytes)) return 0;
    }
    return size;
}

}  // namespace

// Works in stages: plan the new types, lay out the streams, save the old state, convert the vertex
// data, and finally rewrite the declaration. Returns 1 when the format was adapted and 0 when the
// skeleton keeps its present one.
int32_t Skeleton_AdaptVertexFormat(SKELETON* s, uint32_t declCaps)
{
    const uint32_t count = s->declaration.elements ? s->declaration.count : 0;
    // The element limit is the size of the plan array below. A nonzero spare6[1] means a backup is
    // already held, and a second adaptation would overwrite the way back to the first state.
    if (count == 0 || count > ADAPT_MAX_ELEMENTS || s->groupCount == 0 || s->groups == nullptr || s->spare6[1] != 0)
        return 0;
    ELEMENT_PLAN plan[ADAPT_MAX_ELEMENTS];
    bool any = false, reshaped = false;
    for (uint32_t i = 0; i < count; ++i) {
        const VERTEX_ELEMENT* e = &s->declaration.elements[i];
        ELEMENT_PLAN& p = plan[i];
        p = {Element_Type(e), Element_Type(e), Element_Offset(e), Element_Offset(e), false, false};
        uint32_t bit = Decl_CapBit(p.oldType);
        // Leaves types that need no capability and types the device supports as they are.
        if (bit == 0 || (declCaps & bit)) continue;
        bool scaled = (e->placement & ELEMENT_SCALE_BIAS) != 0;
        // The cheapest change comes first. With a scale and bias, normalised values can be read as
        // plain integers and the factors corrected, so the vertex bytes stay. Type 8 can otherwise
        // become type 4 by a byte swap, and only the remaining cases need wider storage.
        if ((p.oldType == 9 || p.oldType == 10) && scaled)
            p.newType = p.oldType == 9 ? 6 : 7;
        else if (p.oldType == 8 && scaled && (declCaps & HOSTGFX_DECLCAPS_UBYTE4))
            p.newType = 5;
        else if (p.oldType == 8)
            p.newType = 4, p.swap = true;
        else
            p.newType = Decl_Wider(p.oldType), p.place = true;
        any = true;
        // Elements that merely change their declared type do not count, because their bytes, and
        // therefore the morph deltas, still match.
        if ((p.place || p.swap) && Element_Stream(e) == 0) reshaped = true;
    }
    if (!any) return 0;
    if (reshaped && s->morphTargetCount != 0) {
        // Morph deltas are laid out as the stored vertex: a mesh that morphs keeps it.
        Os_DebugOutput("mesh: a morphing mesh keeps vertex types the device lacks\n");
        return 0;
    }
    // The first group stands for the others: its stream count and strides drive the layout, so
    // groups must share the same stride for a given stream.
    const uint32_t streams = Stream_Count(&s->groups[0]);
    if (streams > ADAPT_MAX_STREAMS) return 0;
    // Every stream's new layout first: a vertex that cannot hold its elements changes nothing.
    uint32_t newStrides[ADAPT_MAX_STREAMS] = {};
    for (uint32_t k = 0; k < streams; ++k) {
        const uint32_t oldStride = s->groups[0].set.streams[k].stride;
        newStrides[k] = oldStride;
        bool changes = false;
        for (uint32_t i = 0; i < count; ++i)
            changes |= Element_Stream(&s->declaration.elements[i]) == k && (plan[i].place || plan[i].swap);
        // A stream without moved or swapped elements keeps its stride, and an absent one with
        // stride 0 is not laid out.
        if (!changes || oldStride == 0) continue;
        newStrides[k] = Stream_Place(s, k, oldStride, plan);
        if (newStrides[k] == 0) return 0;
    }
    const uint32_t records = s->groupCount * streams;
    // One block holds the header, the element copies and two 32-bit words, stride and byte size,
    // per stream record. The restore finds the parts by the same arithmetic.
    uint32_t bytes = sizeof(ADAPT_BACKUP) + count * sizeof(VERTEX_ELEMENT) + records * 8;
    auto* backup = static_cast<ADAPT_BACKUP*>(Heap_GetSystemHeap()->Alloc(bytes, 16, 0, u"skeleton", __LINE__));
    if (backup == nullptr) return 0;
    backup->storedWord = s->spare6[1];
    backup->elementCount = count;
    backup->streamRecords = records;
    auto* savedElements = reinterpret_cast<VERTEX_ELEMENT*>(backup + 1);
    auto* savedSizes = reinterpret_cast<uint32_t*>(savedElements + count);
    std::memcpy(static_cast<void*>(savedElements), s->declaration.elements, count * sizeof(VERTEX_ELEMENT));
    for (uint32_t g = 0; g < s->groupCount; ++g)
        for (uint32_t k = 0; k < streams; ++k) {
            // A group with fewer streams gets zero records, which keeps the index g * streams + k
            // valid for all groups.
            const STREAM* st = k < Stream_Count(&s->groups[g]) ? &s->groups[g].set.streams[k] : nullptr;
            savedSizes[2 * (g * streams + k)] = st ? st->stride : 0;
            savedSizes[2 * (g * streams + k) + 1] = st ? st->byteSize : 0;
        }
    // From here the word both marks the skeleton as adapted and leads Skeleton_RestoreVertexFormat
    // to the saved state.
    s->spare6[1] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(backup));

    for (uint32_t k = 0; k < streams; ++k) {
        // Both strides are read before the group loop, because that loop overwrites the stride of
        // group 0 while later groups still need the old one.
        const uint32_t oldStride = s->groups[0].set.streams[k].stride, newStride = newStrides[k];
        // An equal stride does not prove there is nothing to do: a widened element may have fitted
        // into a gap, or bytes may need swapping.
        if (newStride == oldStride && oldStride != 0) {
            bool swaps = false;
            for (uint32_t i = 0; i < count; ++i)
                swaps |= Element_Stream(&s->declaration.elements[i]) == k && (plan[i].place || plan[i].swap);
            if (!swaps) continue;
        }
        if (oldStride == 0) continue;
        for (uint32_t g = 0; g < s->groupCount; ++g) {
            if (k >= Stream_Count(&s->groups[g])) continue;
            STREAM* st = &s->groups[g].set.streams[k];
            const uint32_t vertices = st->byteSize / oldStride;
            if (st->data != nullptr) {
                // A copy of the new stride in system memory, owned by the stream.
                const uint32_t size = vertices * newStride;
                auto* out = static_cast<uint8_t*>(Heap_GetSystemHeap()->Alloc(size ? size : 4, 4, 0, u"skeleton", __LINE__));
                if (out == nullptr) continue;
                const auto* in = static_cast<const uint8_t*>(st->data);
                // Clears the bytes that neither the old vertex nor a converted element fills.
                std::memset(out, 0, vertices * newStride);
                for (uint32_t v = 0; v < vertices; ++v) {
                    // The old vertex is copied first, so untouched elements keep their offsets;
                    // converted elements then overwrite the space assigned to them.
                    std::memcpy(out + v * newStride, in + v * oldStride, oldStride < newStride ? oldStride : newStride);
                    for (uint32_t i = 0; i < count; ++i) {
                        if (Element_Stream(&s->declaration.elements[i]) != k || !plan[i].place) continue;
                        float value[4];
                        // Reads from the old buffer, not from the copy, since an element written
                        // earlier may already occupy this one's former place in the copy.
                        DeclType_Read(plan[i].oldType, in + v * oldStride + plan[i].oldOffset, value);
                        DeclType_Write(plan[i].newType, value, out + v * newStride + plan[i].newOffset);
                    }
                }
                for (uint32_t i = 0; i < count; ++i)
                    if (Element_Stream(&s->declaration.elements[i]) == k && plan[i].swap)
                        Vertex_SwapBytes02(out + plan[i].newOffset, vertices, newStride);
                // Only a buffer the stream owns is freed, and only after the last read from it.
                // The flag set below makes the new copy the stream's own in turn.
                if (st->flags & STREAM_DATA_COPY) Heap_GetSystemHeap()->Free(st->data, u"skeleton", __LINE__);
                st->data = out;
                st->flags |= STREAM_DATA_COPY;
            }
            st->stride = newStride;
            // Whole vertices only: bytes left over after the last full vertex are not counted in
            // the new size.
            st->byteSize = vertices * newStride;
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        VERTEX_ELEMENT* e = &s->declaration.elements[i];
        const ELEMENT_PLAN& p = plan[i];
        if (p.newType == p.oldType) continue;
        if (!p.place && !p.swap) {
            // Normalised shorts as integers: (raw + bias) x scale keeps the value.
            const float k = p.oldType == 8 ? 255.0f : 32767.0f;
            // With type 8, raw 51 reads as 0.2; bias 0.3 and scale 2 give 1.0. As an integer, the
            // bias becomes 76.5 and the scale 2/255, and (51 + 76.5) * 2/255 is 1.0 again.
            for (uint32_t c = 0; c < 4; ++c) {
                Element_Floats(e, 32)[c] /= k;
                Element_Floats(e, 48)[c] *= k;
            }
        }
        // The type is the low byte and the offset starts at bit 7 of placement. The remaining bits
        // are preserved, including the one that announces scale and bias.
        e->type = (e->type & ~0xFFu) | p.newType;
        e->placement = (e->placement & ~(0x1FFu << 7)) | (p.newOffset << 7);
    }
    return 1;
}

// Puts back the element records, including the scale and bias values changed in place, and the
// streams' strides and sizes. Without a backup it does nothing, so it may be called for a skeleton
// that was never adapted, or called twice.
void Skeleton_RestoreVertexFormat(SKELETON* s)
{
    auto* backup = reinterpret_cast<ADAPT_BACKUP*>(static_cast<uintptr_t>(s->spare6[1]));
    if (backup == nullptr) return;
    auto* savedElements = reinterpret_cast<VERTEX_ELEMENT*>(backup + 1);
    auto* savedSizes = reinterpret_cast<uint32_t*>(savedElements + backup->elementCount);
    if (s->declaration.elements)
        std::memcpy(static_cast<void*>(s->declaration.elements), savedElements, backup->elementCount * sizeof(VERTEX_ELEMENT));
    // The stream count is not stored itself; it follows from the record count. With no groups it
    // is 0, which also avoids the division.
    const uint32_t streams = s->groupCount ? backup->streamRecords / s->groupCount : 0;
    for (uint32_t g = 0; g < s->groupCount; ++g)
        for (uint32_t k = 0; k < streams && k < Stream_Count(&s->groups[g]); ++k) {
            STREAM* st = &s->groups[g].set.streams[k];
            st->stride = savedSizes[2 * (g * streams + k)];
            st->byteSize = savedSizes[2 * (g * streams + k) + 1];
        }
    // The word is read out of the block, so this has to come before the block is freed. It also
    // allows the skeleton to be adapted again.
    s->spare6[1] = backup->storedWord;
    Heap_GetSystemHeap()->Free(backup, u"skeleton", __LINE__);
}
