/*
 * Decodes one motion vector per 16x16 block and builds a target picture by copying displaced
 * blocks from a reference picture. MotionField_Decode unpacks Huffman-coded x and y planes, adds
 * predictions where range-coded flags ask for them, and remembers both frames for the compensation
 * calls that follow. Vectors are in half samples of the full-size plane and are range-checked
 * before use. MotionField_Allocate must come first, and MotionField_KeepAsPrevious must save the
 * current vectors before the next decode if that one is to predict from them. The range decoder at
 * the end is a general binary decoder that the flags use.
 */
#include "video/motionfield.h"

#include "core/heap.h"
#include "video/codec.h"
#include "video/huffman.h"
#include "video/videoframe.h"

#include <cstring>

namespace {

// First byte of a vector payload: 0 stores vectors whole, 1 can add the previous field's vector at
// the same block, and 4 can add a prediction from neighbouring blocks.
enum : uint32_t { FORMAT_PLAIN = 0, FORMAT_TEMPORAL = 1, FORMAT_SPATIAL = 4 };

void* FieldAlloc(MOTION_FIELD* f, uint32_t size)
{
    Codec_BeforeHeapCall();
    void* p = f->heap->Alloc(size, 0, 4, nullptr, 0);
    Codec_AfterHeapCall();
    return p;
}

void FieldFree(MOTION_FIELD* f, void* p)
{
    Codec_BeforeHeapCall();
    f->heap->Free(p, nullptr, 0);
    Codec_AfterHeapCall();
}

int32_t BlockCount(const MOTION_FIELD* f)
{
    return f->blocksAcross * f->blocksDown;
}

uint8_t Byte(const RANGE_DECODER* d)
{
    // Reading past the end yields zeros, so a short flag map still decodes to some set of flags.
    return d->read < d->end ? *d->read : 0;
}

// The two source points of one axis: a and (a + 1) / divisor with truncating division.
struct SPAN {
    int32_t p0;
    int32_t p1;
};

// Two equal points mean a plain copy, two different ones an average. With divisor 2, position 6
// gives 3 and 3, while 7 gives 3 and 4. With divisor 4, position 6 gives 1 and 1, while 7 gives 1
// and 2.
SPAN Span(int32_t position, int32_t divisor)
{
    return SPAN{position / divisor, (position + 1) / divisor};
}

bool InsidePlane(SPAN s, int32_t blockSize, int32_t extent, int32_t border)
{
    const int32_t lo = s.p0 < s.p1 ? s.p0 : s.p1;
    const int32_t hi = s.p0 < s.p1 ? s.p1 : s.p0;
    // Both source points must fit with the whole block. For a 64-wide plane with border 16, a
    // 16-wide block may start at 64 (64 + 16 = 80) but not at 65.
    return lo >= -border && hi + blockSize <= extent + border;
}

// Whether block (c, r) moved by v reads only the reference picture and its border.
bool VectorInRange(const MOTION_FIELD* f, int32_t c, int32_t r, MOTION_VECTOR v)
{
    const VIDEO_FRAME* ref = f->reference;
    // A block is 16 samples, or 32 half samples, wide. Dividing by 2 gives luma positions, and
    // dividing by 4 gives positions in the half-size chroma planes, where the border is halved
    // too.
    const int32_t X = 32 * c + v.x, Y = 32 * r + v.y;
    return InsidePlane(Span(X, 2), 16, ref->width, ref->border) &&
           InsidePlane(Span(Y, 2), 16, ref->height, ref->border) &&
           InsidePlane(Span(X, 4), 8, ref->width / 2, ref->border / 2) &&
           InsidePlane(Span(Y, 4), 8, ref->height / 2, ref->border / 2);
}

// Averages two source blocks, one at the first points of both axes and one at the second. When
// both axes fall between samples this mixes two diagonal neighbours, not four samples. Halves
// round up: 10 and 13 give 12.
void MoveBlock(uint8_t* dst, int32_t dstStride, const uint8_t* src, int32_t srcStride, SPAN sx, SPAN sy,
               int32_t size)
{
    const uint8_t* a = src + sy.p0 * srcStride + sx.p0;
    const uint8_t* b = src + sy.p1 * srcStride + sx.p1;
    for (int32_t i = 0; i < size; i++, dst += dstStride, a += srcStride, b += srcStride) {
        // Both pointers advance by the same stride, so if they are equal on the first row they are
        // equal on all rows.
        if (a == b) {
            std::memcpy(dst, a, size);
        } else {
            for (int32_t j = 0; j < size; j++) {
                dst[j] = static_cast<uint8_t>((a[j] + b[j] + 1) / 2);
            }
        }
    }
}

// Clamps left + above - aboveLeft to the range between left and above. For left 4 and above 10, an
// aboveLeft of 7 gives 7, and an aboveLeft of 2 gives 12, clamped to 10.
int16_t Median(int16_t left, int16_t above, int16_t aboveLeft)
{
    const int16_t p = static_cast<int16_t>(left + above - aboveLeft);
    const int16_t lo = left < above ? left : above;
    const int16_t hi = left < above ? above : left;
    return p < lo ? lo : (p > hi ? hi : p);
}

// Reads neighbours from the vectors already stored in current, so blocks must be decoded row by
// row, left to right. The first row has only a left neighbour, the first column only one above,
// and the first block predicts zero.
MOTION_VECTOR SpatialPrediction(const MOTION_FIELD* f, int32_t c, int32_t r)
{
    const MOTION_VECTOR* v = f->current;
    const int32_t i = r * f->blocksAcross + c;
    if (r == 0) {
        return c == 0 ? MOTION_VECTOR{0, 0} : v[i - 1];
    }
    if (c == 0) {
        return v[i - f->blocksAcross];
    }
    const MOTION_VECTOR l = v[i - 1], a = v[i - f->blocksAcross], al = v[i - f->blocksAcross - 1];
    return MOTION_VECTOR{Median(l.x, a.x, al.x), Median(l.y, a.y, al.y)};
}

void DecodeFlags(const uint8_t* map, uint32_t size, uint8_t* flags, int32_t across, int32_t down)
{
    uint32_t probability[4];
    for (uint32_t k = 0; k < 4; k++) {
        // Adding 1 maps a byte to 1 to 256 parts in 256, so a 1 always stays possible. A missing
        // byte counts as 0.
        probability[k] = (k < size ? map[k] : 0) + 1u;
    }
    RANGE_DECODER rd;
    RangeDecoder_Init(&rd, size > 4 ? map + 4 : map + size, size > 4 ? size - 4 : 0);
    for (int32_t r = 0; r < down; r++) {
        for (int32_t c = 0; c < across; c++) {
            const int32_t i = r * across + c;
            // The left flag contributes 1 and the flag above 2, so each combination has its own
            // probability; outside the field a flag counts as clear.
            const uint32_t context = (c > 0 && flags[i - 1] ? 1u : 0u) + (r > 0 && flags[i - across] ? 2u : 0u);
            flags[i] = static_cast<uint8_t>(RangeDecoder_DecodeBit(&rd, probability[context]));
        }
    }
}

bool DecodePlane(MOTION_FIELD* f, HUFFMAN_DECODER* h, const uint8_t* block, uint32_t size, uint8_t* out)
{
    const int32_t n = BlockCount(f);
    const int32_t decoded = Huffman_Decode(h, out, static_cast<uint32_t>(n), block, size);
    if (decoded == HUFFMAN_FAILED) {
        // The message pointer is copied here because Huffman_Reset clears the decoder's own error
        // field later.
        f->error = h->error;
        return false;
    }
    // The capacity is already n, so this catches planes that are too short, whose remaining values
    // would be uninitialised.
    if (decoded != n) {
        f->error = "vector plane does not hold one value per block";
        return false;
    }
    return true;
}

bool DecodeVectors(MOTION_FIELD* f, const uint8_t* d, uint32_t size, int32_t tall, uint8_t* planes)
{
    if (size < 3) {
        f->error = "vector payload shorter than its header";
        return false;
    }
    const uint32_t format = d[0];
    if (format != FORMAT_PLAIN && format != FORMAT_TEMPORAL && format != FORMAT_SPATIAL) {
        f->error = "unknown vector format";
        return false;
    }
    const int32_t n = BlockCount(f);
    const uint32_t a = d[1] + 256u * d[2];
    uint8_t* xs = planes;
    uint8_t* ys = planes + n;
    uint8_t* flags = planes + 2 * n;
    HUFFMAN_DECODER huffman;
    Huffman_Init(&huffman, f->heap);
    bool ok;
    if (format == FORMAT_PLAIN) {
        // The x plane's size is tested before the y plane's is computed from it, so the unsigned
        // subtraction cannot wrap. The y plane takes all the remaining bytes.
        ok = a <= size - 3 && DecodePlane(f, &huffman, d + 3, a, xs) &&
             DecodePlane(f, &huffman, d + 3 + a, size - 3 - a, ys);
        std::memset(flags, 0, n);
    } else {
        const uint32_t b = size >= 5 ? d[3] + 256u * d[4] : 0;
        // The size test comes first because size - 5 would wrap for a shorter payload. Bytes after
        // both planes form the flag map.
        ok = size >= 5 && a + b <= size - 5 && DecodePlane(f, &huffman, d + 5, a, xs) &&
             DecodePlane(f, &huffman, d + 5 + a, b, ys);
        if (ok) {
            DecodeFlags(d + 5 + a + b, size - 5 - a - b, flags, f->blocksAcross, f->blocksDown);
        }
    }
    Huffman_Reset(&huffman);
    if (!ok) {
        // A message already present came from a plane; otherwise the size tests failed. This
        // relies on MotionField_Decode clearing the error beforehand.
        if (f->error[0] == 0) {
            f->error = "vector planes run past the payload";
        }
        return false;
    }

    // Stored bytes are biased: x covers -64 to 191 half samples, and y covers -32 to 223, or -64
    // to 191 when tall. An x byte of 70 means 6, or three samples to the right.
    const int16_t offsetY = tall ? 64 : 32;
    for (int32_t r = 0; r < f->blocksDown; r++) {
        for (int32_t c = 0; c < f->blocksAcross; c++) {
            const int32_t i = r * f->blocksAcross + c;
            MOTION_VECTOR v{static_cast<int16_t>(xs[i] - 64), static_cast<int16_t>(ys[i] - offsetY)};
            if (flags[i]) {
                // With a flag set, the stored value is a difference to be added to the prediction.
                const MOTION_VECTOR p = format == FORMAT_TEMPORAL ? f->previous[i] : SpatialPrediction(f, c, r);
                v.x = static_cast<int16_t>(v.x + p.x);
                v.y = static_cast<int16_t>(v.y + p.y);
            }
            if (!VectorInRange(f, c, r, v)) {
                f->error = "motion vector points outside the reference picture";
                return false;
            }
            f->current[i] = v;
        }
    }
    return true;
}

bool FrameMatches(const MOTION_FIELD* f, const VIDEO_FRAME* frame)
{
    return frame && frame->memory && frame->width == f->width && frame->height == f->height;
}

}  // namespace

void MotionField_Init(MOTION_FIELD* field, ZQHEAPINTERFACE* heap)
{
    std::memset(field, 0, sizeof *field);
    field->heap = heap;
    field->error = "";
}

int32_t MotionField_Allocate(MOTION_FIELD* field, int32_t w, int32_t h, int32_t border)
{
    // Reusing a matching allocation keeps its vectors; it is not cleared.
    if (field->current && field->width == w && field->height == h && field->border == border) {
        return 1;
    }
    MotionField_Free(field);
    if (w <= 0 || h <= 0 || w % 16 != 0 || h % 16 != 0 || !field->heap) {
        return 0;
    }
    const uint32_t blocks = static_cast<uint32_t>(w / 16) * static_cast<uint32_t>(h / 16);
    // Eight bytes per block: a 4-byte vector in each of two arrays that share one allocation.
    // Freeing current therefore releases previous as well.
    auto* vectors = static_cast<MOTION_VECTOR*>(FieldAlloc(field, blocks * 8));
    if (!vectors) {
        return 0;
    }
    field->width = w;
    field->height = h;
    field->border = border;
    field->stride = w + 2 * border;
    field->blocksAcross = w / 16;
    field->blocksDown = h / 16;
    field->current = vectors;
    field->previous = vectors + blocks;
    // Clearing needs the block counts set above, and gives temporal prediction a zero field to
    // start from.
    MotionField_Clear(field);
    return 1;
}

void MotionField_Free(MOTION_FIELD* field)
{
    if (field->current) {
        FieldFree(field, field->current);
    }
    MotionField_Init(field, field->heap);
}

void MotionField_Clear(MOTION_FIELD* field)
{
    if (field->current) {
        std::memset(field->current, 0, BlockCount(field) * 2 * sizeof(MOTION_VECTOR));
    }
}

void MotionField_KeepAsPrevious(MOTION_FIELD* field)
{
    if (field->current) {
        // The vectors are copied rather than the pointers swapped, because current must remain the
        // start of the allocation for MotionField_Free.
        std::memcpy(field->previous, field->current, BlockCount(field) * sizeof(MOTION_VECTOR));
    }
}

int32_t MotionField_Decode(MOTION_FIELD* field, const uint8_t* data, uint32_t size, VIDEO_FRAME* target,
                           VIDEO_FRAME* reference, int32_t tallVerticalRange)
{
    field->error = "";
    if (!field->current) {
        field->error = "vector field has no arrays";
        return 0;
    }
    if (!FrameMatches(field, target) || !FrameMatches(field, reference)) {
        field->error = "frames do not match the vector field";
        return 0;
    }
    // Both pointers are kept for compensation, so the frames must stay alive until that is done.
    field->target = target;
    field->reference = reference;
    const int32_t n = BlockCount(field);
    auto* planes = static_cast<uint8_t*>(FieldAlloc(field, 3 * static_cast<uint32_t>(n)));
    if (!planes) {
        field->error = "out of memory for the vector planes";
        return 0;
    }
    const bool ok = DecodeVectors(field, data, size, tallVerticalRange, planes);
    FieldFree(field, planes);
    if (!ok) {
        // Vectors stored before the failure are wiped, so compensating anyway copies each block
        // from its own position. The previous field is left alone.
        std::memset(field->current, 0, n * sizeof(MOTION_VECTOR));
        return 0;
    }
    return 1;
}

int32_t MotionField_CompensateBlock(MOTION_FIELD* field, int32_t column, int32_t row)
{
    if (!field->current || !field->reference || !field->target || column < 0 || row < 0 ||
        column >= field->blocksAcross || row >= field->blocksDown) {
        field->error = "no such block";
        return 0;
    }
    const MOTION_VECTOR v = field->current[row * field->blocksAcross + column];
    // The check is repeated because current may also hold vectors that no decode against this
    // reference has checked.
    if (!VectorInRange(field, column, row, v)) {
        field->error = "motion vector points outside the reference picture";
        return 0;
    }
    const VIDEO_FRAME* ref = field->reference;
    VIDEO_FRAME* dst = field->target;
    const int32_t X = 32 * column + v.x, Y = 32 * row + v.y;
    MoveBlock(dst->y + 16 * row * dst->stride + 16 * column, dst->stride, ref->y, ref->stride, Span(X, 2), Span(Y, 2), 16);
    // The chroma planes are addressed with the same stride as luma, though their blocks are 8x8.
    const int32_t chroma = 8 * row * dst->stride + 8 * column;
    MoveBlock(dst->u + chroma, dst->stride, ref->u, ref->stride, Span(X, 4), Span(Y, 4), 8);
    MoveBlock(dst->v + chroma, dst->stride, ref->v, ref->stride, Span(X, 4), Span(Y, 4), 8);
    return 1;
}

int32_t MotionField_CompensateRow(MOTION_FIELD* field, int32_t row)
{
    int32_t ok = 1;
    for (int32_t c = 0; c < field->blocksAcross; c++) {
        // A failed block does not stop the row: the others are still built, and the result is 0 if
        // one failed.
        ok &= MotionField_CompensateBlock(field, c, row);
    }
    return ok;
}

int32_t MotionField_CompensateAll(MOTION_FIELD* field)
{
    int32_t ok = 1;
    for (int32_t r = 0; r < field->blocksDown; r++) {
        ok &= MotionField_CompensateRow(field, r);
    }
    return ok;
}

// The first byte is not used: value starts from the second, and reading goes on from the third.
// Missing bytes count as zero.
void RangeDecoder_Init(RANGE_DECODER* decoder, const uint8_t* data, uint32_t size)
{
    decoder->read = data;
    decoder->end = data + size;
    decoder->value = size > 1 ? data[1] : 0;
    decoder->read = size > 2 ? data + 2 : decoder->end;
    decoder->range = 256;
}

// Keeps value below range, so range never reaches 0, which would make the refill loop endless. The
// probability is that of a 1, in 256ths, and must not exceed 256. On the first call range grows
// from 256 to 16777216; with probability 128 the split is 8388608, so the result is 1 when the
// second data byte is below 128.
int32_t RangeDecoder_DecodeBit(RANGE_DECODER* decoder, uint32_t probability)
{
    while (decoder->range <= 65536) {
        decoder->range <<= 8;
        decoder->value = (decoder->value << 8) | Byte(decoder);
        if (decoder->read < decoder->end) {
            decoder->read++;
        }
    }
    const uint32_t split = probability * (decoder->range >> 8);
    if (decoder->value < split) {
        decoder->range = split;
        return 1;
    }
    decoder->value -= split;
    decoder->range -= split;
    return 0;
}
