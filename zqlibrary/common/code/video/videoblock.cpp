/*
 * Turns quantised 8 x 8 coefficient blocks into pixels, either written outright (Video_PutBlock)
 * or added to a prediction (Video_AddBlock). Both handle a lone DC value with plain integer
 * arithmetic; other blocks are dequantised from zig-zag into natural order and put through a row
 * pass and a column pass in SSE2. blockClass picks how much of the block is processed, so it must
 * not be lower than the last zig-zag position that holds a coefficient. Video_SetQuality builds
 * the factors, which are stored in natural order.
 */
#include "video/videoblock.h"

#include <cstring>
#include <emmintrin.h>
#include <initializer_list>

// From zig-zag position to natural index, row x 8 + column: position 3 maps to 16, which is row 2,
// column 0.
const uint8_t kVideoZigZag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};
static_assert(sizeof(kVideoZigZag) == 64);

namespace {

// Luminance and chrominance tables of JPEG's Annex K, and the inter table.
const uint16_t kBaseLuma[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
};
const uint16_t kBaseChroma[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
};
// Depends on row + column alone, so it is symmetric, and it rises more gently than the luminance
// table.
const uint16_t kBaseInter[64] = {
    16, 16, 16, 20, 24, 28, 32, 40,  16, 16, 20, 24, 28, 32, 40, 48,
    16, 20, 24, 28, 32, 40, 48, 64,  20, 24, 28, 32, 40, 48, 64, 64,
    24, 28, 32, 40, 48, 64, 64, 64,  28, 32, 40, 48, 64, 64, 64, 96,
    32, 40, 48, 64, 64, 64, 96, 128, 40, 48, 64, 64, 64, 96, 128, 128,
};
static_assert(sizeof(kBaseLuma) == 128 && sizeof(kBaseChroma) == 128 && sizeof(kBaseInter) == 128);

// Row constants: 32768 x cos(k pi / 16) x cos(m pi / 16) for the row's k (rows 0 and 4: 4;
// 1 and 7: 1; 2 and 6: 2; 3 and 5: 3) and m = 4, 2, 6, 1, 3, 5, 7.
struct ROW_TABLE {
    int32_t c4, c2, c6, c1, c3, c5, c7;
};
// Each row is scaled by its own cosine here, which spares the column pass those multiplications.
// The largest entry, 31521, still fits a signed 16-bit factor.
const ROW_TABLE kRowTables[4] = {
    {16384, 21407, 8867, 22725, 19266, 12873, 4520},
    {22725, 29692, 12299, 31521, 26722, 17855, 6270},
    {21407, 27969, 11585, 29692, 25172, 16819, 5906},
    {19266, 25172, 10426, 26722, 22654, 15137, 5315},
};
static_assert(sizeof(kRowTables) / sizeof(kRowTables[0]) == 4);
// Rows 1 and 7, 2 and 6, 3 and 5 share a table, as do 0 and 4.
const uint8_t kRowTableOfRow[8] = {0, 1, 2, 3, 0, 3, 2, 1};

// Half of 2048, the divisor of the shift by 11, so the row results are rounded to nearest.
constexpr int32_t kRowRounder = 1024;
constexpr int32_t kRowShift = 11;
// Column constants: tan(pi/16), tan(2 pi/16), tan(3 pi/16) - 1 and cos(pi/4) - 1 in 16 bits.
constexpr int16_t kTan1 = 13036;
constexpr int16_t kTan2 = 27146;
// tan(3 pi/16) and cos(pi/4) in 16 bits would be 43790 and 46341, too large for a signed word. The
// tables hold them less 1, and the column pass adds the operand back after the multiplication.
constexpr int16_t kTan3Less1 = -21746;
constexpr int16_t kCos4Less1 = -19195;

int16_t Sat16(int32_t v)
{
    return static_cast<int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

int16_t Adds(int16_t a, int16_t b)
{
    return Sat16(a + b);
}

uint8_t ClampByte(int32_t v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Multiply-add tables of one row constant set: for the pairs (x0, x2), (x4, x6), (x1, x3) and
// (x5, x7), the factors giving a0 to a3 (the first two) and b0 to b3 (the last two).
struct ROW_FACTORS {
    // Indexed by pair, then by four couples of factors, one couple for each 32-bit sum of the
    // multiply-add.
    int16_t f[4][8];
};

// The even inputs give a0 to a3 and the odd ones b0 to b3. The signs follow the transform's
// symmetry: a3 takes x2 and x6 with the opposite signs of a0.
ROW_FACTORS MakeFactors(const ROW_TABLE& t)
{
    const auto w = [](int32_t v) { return static_cast<int16_t>(v); };
    return ROW_FACTORS{{
        {w(t.c4), w(t.c2), w(t.c4), w(t.c6), w(t.c4), w(-t.c6), w(t.c4), w(-t.c2)},
        {w(t.c4), w(t.c6), w(-t.c4), w(-t.c2), w(-t.c4), w(t.c2), w(t.c4), w(-t.c6)},
        {w(t.c1), w(t.c3), w(t.c3), w(-t.c7), w(t.c5), w(-t.c1), w(t.c7), w(-t.c5)},
        {w(t.c5), w(t.c7), w(-t.c1), w(-t.c5), w(t.c7), w(t.c3), w(t.c3), w(-t.c1)},
    }};
}

const ROW_FACTORS kRowFactors[4] = {MakeFactors(kRowTables[0]), MakeFactors(kRowTables[1]), MakeFactors(kRowTables[2]),
                                    MakeFactors(kRowTables[3])};

// One row: 32-bit multiply-add sums, the rounder, the shift by 11 and 16-bit saturation.
void RowPass(int16_t* x, const ROW_FACTORS& t)
{
    const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
    // Words x0 x2 x1 x3 x4 x6 x5 x7: the pairs as 32-bit lanes.
    const __m128i pairs = _mm_shufflehi_epi16(_mm_shufflelo_epi16(r, 0xD8), 0xD8);
    // Each pair is repeated across a register, so one multiply-add yields its share of four sums
    // at once.
    const __m128i x02 = _mm_shuffle_epi32(pairs, 0x00), x13 = _mm_shuffle_epi32(pairs, 0x55);
    const __m128i x46 = _mm_shuffle_epi32(pairs, 0xAA), x57 = _mm_shuffle_epi32(pairs, 0xFF);
    const __m128i* f = reinterpret_cast<const __m128i*>(t.f);
    // The rounder goes into a alone; since the outputs are a + b and a - b, it reaches all eight
    // of them once.
    const __m128i a = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(x02, _mm_loadu_si128(f + 0)), _mm_madd_epi16(x46, _mm_loadu_si128(f + 1))),
                                    _mm_set1_epi32(kRowRounder));
    const __m128i b = _mm_add_epi32(_mm_madd_epi16(x13, _mm_loadu_si128(f + 2)), _mm_madd_epi16(x57, _mm_loadu_si128(f + 3)));
    const __m128i low = _mm_srai_epi32(_mm_add_epi32(a, b), kRowShift);                               // y0 y1 y2 y3
    // a - b comes out as y7 y6 y5 y4, and 0x1B reverses the lanes.
    const __m128i high = _mm_shuffle_epi32(_mm_srai_epi32(_mm_sub_epi32(a, b), kRowShift), 0x1B);  // y4 y5 y6 y7
    _mm_storeu_si128(reinterpret_cast<__m128i*>(x), _mm_packs_epi32(low, high));
}

// The column pass over all eight columns at once (one row of the block per register): tangent
// and cosine products with saturating 16-bit arithmetic, the one-corrections of the truncating
// products, and the final shift by 6.
void ColumnPass(int16_t* block)
{
    __m128i* rows = reinterpret_cast<__m128i*>(block);
    const __m128i x0 = _mm_loadu_si128(rows + 0), x1 = _mm_loadu_si128(rows + 1);
    const __m128i x2 = _mm_loadu_si128(rows + 2), x3 = _mm_loadu_si128(rows + 3);
    const __m128i x4 = _mm_loadu_si128(rows + 4), x5 = _mm_loadu_si128(rows + 5);
    const __m128i x6 = _mm_loadu_si128(rows + 6), x7 = _mm_loadu_si128(rows + 7);
    const __m128i tan1 = _mm_set1_epi16(kTan1), tan2 = _mm_set1_epi16(kTan2);
    const __m128i tan3 = _mm_set1_epi16(kTan3Less1), cos4 = _mm_set1_epi16(kCos4Less1);
    const __m128i one = _mm_set1_epi16(1), r32 = _mm_set1_epi16(32), r31 = _mm_set1_epi16(31);
    // The high half of a 16-bit product is x times the constant over 65536, so tan1 multiplies by
    // about 0.1989.
    const __m128i tp17 = _mm_adds_epi16(x1, _mm_mulhi_epi16(x7, tan1));
    const __m128i tm17 = _mm_subs_epi16(_mm_mulhi_epi16(x1, tan1), x7);
    // mulhi with tan3 gives x5 times tan(3 pi/16) - 1; adding x5 completes the product.
    const __m128i tp35 = _mm_adds_epi16(x3, _mm_adds_epi16(_mm_mulhi_epi16(x5, tan3), x5));
    const __m128i tm35 = _mm_subs_epi16(_mm_adds_epi16(_mm_mulhi_epi16(x3, tan3), x3), x5);
    const __m128i b0 = _mm_adds_epi16(_mm_adds_epi16(tp17, tp35), one);
    const __m128i b3 = _mm_subs_epi16(tm17, tm35);
    const __m128i t1 = _mm_subs_epi16(tp17, tp35);
    const __m128i t2 = _mm_adds_epi16(_mm_adds_epi16(tm17, tm35), one);
    // b1 and b2 are the sum and difference of t1 and t2 times cos(pi/4), formed below by the same
    // add-back.
    const __m128i s12 = _mm_adds_epi16(t1, t2), d12 = _mm_subs_epi16(t1, t2);
    const __m128i b1 = _mm_or_si128(_mm_adds_epi16(_mm_mulhi_epi16(s12, cos4), s12), one);
    const __m128i b2 = _mm_or_si128(_mm_adds_epi16(_mm_mulhi_epi16(d12, cos4), d12), one);
    const __m128i tp26 = _mm_adds_epi16(x2, _mm_mulhi_epi16(x6, tan2));
    const __m128i tm26 = _mm_subs_epi16(_mm_mulhi_epi16(x2, tan2), x6);
    const __m128i tp04 = _mm_adds_epi16(x0, x4), tm04 = _mm_subs_epi16(x0, x4);
    // 32 is half of the final divisor 64. The outputs built on a2 and a3 use 31 instead, so the
    // two must not be merged if results are to stay bit-exact.
    const __m128i a0 = _mm_adds_epi16(_mm_adds_epi16(tp04, tp26), r32);
    const __m128i a1 = _mm_adds_epi16(_mm_adds_epi16(tm04, tm26), r32);
    const __m128i a2 = _mm_adds_epi16(_mm_subs_epi16(tm04, tm26), r31);
    const __m128i a3 = _mm_adds_epi16(_mm_subs_epi16(tp04, tp26), r31);
    // Mirrored outputs share their terms: rows 0 and 7 are a0 + b0 and a0 - b0, and so on inwards.
    _mm_storeu_si128(rows + 0, _mm_srai_epi16(_mm_adds_epi16(a0, b0), 6));
    _mm_storeu_si128(rows + 1, _mm_srai_epi16(_mm_adds_epi16(a1, b1), 6));
    _mm_storeu_si128(rows + 2, _mm_srai_epi16(_mm_adds_epi16(a2, b2), 6));
    _mm_storeu_si128(rows + 3, _mm_srai_epi16(_mm_adds_epi16(a3, b3), 6));
    _mm_storeu_si128(rows + 4, _mm_srai_epi16(_mm_subs_epi16(a3, b3), 6));
    _mm_storeu_si128(rows + 5, _mm_srai_epi16(_mm_subs_epi16(a2, b2), 6));
    _mm_storeu_si128(rows + 6, _mm_srai_epi16(_mm_subs_epi16(a1, b1), 6));
    _mm_storeu_si128(rows + 7, _mm_srai_epi16(_mm_subs_epi16(a0, b0), 6));
}

// Natural positions each path dequantises, from zig-zag positions 0 to n - 1.
const uint8_t kCorner2[4] = {0, 1, 2, 4};                  // zig-zag of natural 0, 1, 8, 9
const uint8_t kCorner4[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // all within the 4 x 4 corner

// Dequantises the block into natural order for its path (16-bit products, as the transform
// takes them).
VIDEO_TRANSFORM_PATH Dequantise(int16_t* natural, const int16_t* zigzag, const uint16_t* q, int32_t blockClass)
{
    // Cleared first, as the short paths fill just their corner.
    std::memset(natural, 0, 64 * sizeof(int16_t));
    const VIDEO_TRANSFORM_PATH path = Video_ChoosePath(zigzag, blockClass);
    auto take = [&](uint32_t z) {
        const uint32_t n = kVideoZigZag[z];
        // The coefficient is indexed by zig-zag position and the factor by natural index. The
        // product is cut to 16 bits without saturation.
        natural[n] = static_cast<int16_t>(zigzag[z] * q[n]);
    };
    if (path == VIDEO_PATH_2X2) {
        for (uint8_t z : kCorner2) take(z);
    } else if (path == VIDEO_PATH_4X4) {
        for (uint8_t z : kCorner4) take(z);
    } else {
        for (uint32_t z = 0; z < 64; z++) take(z);
    }
    return path;
}

}  // namespace

void Video_SetQuality(VIDEO_MATRICES* matrices, int32_t quality)
{
    // Both inter matrices, the second and the fourth, start from the same table.
    const uint16_t* bases[VIDEO_MATRIX_COUNT] = {kBaseLuma, kBaseInter, kBaseChroma, kBaseInter};
    int32_t scale;
    if (quality <= 0) {
        scale = 5000;
    } else if (quality < 50) {
        // Quality 50 gives scale 100 and leaves the tables as they are; 25 gives 200, turning 16
        // into 32. From 100 up the scale is 0, and the lower limits below decide the factors.
        scale = 5000 / quality;
    } else if (quality <= 100) {
        scale = 200 - 2 * quality;
    } else {
        scale = 0;
    }
    for (uint32_t m = 0; m < VIDEO_MATRIX_COUNT; m++) {
        for (uint32_t i = 0; i < 64; i++) {
            // The 50 rounds the division by 100 to nearest. The lower limit of 2 also keeps a
            // factor from becoming 0, which would erase its coefficient.
            int32_t v = (scale * bases[m][i] + 50) / 100;
            v = v < 2 ? 2 : (v > 32767 ? 32767 : v);
            matrices->q[m][i] = static_cast<uint16_t>(v);
        }
        // The four lowest frequencies, which are the corner of the 2 x 2 path, get a higher
        // minimum of 4.
        for (uint32_t i : {0u, 1u, 8u, 9u}) {
            if (matrices->q[m][i] < 4) {
                matrices->q[m][i] = 4;
            }
        }
    }
}

// Picks the smallest corner that holds the coefficients up to zig-zag position blockClass.
VIDEO_TRANSFORM_PATH Video_ChoosePath(const int16_t* zigzag, int32_t blockClass)
{
    if (blockClass == 0) {
        return VIDEO_PATH_DC;
    }
    // Positions 0, 1, 2 and 4 lie in the 2 x 2 corner but position 3 is natural 16, in row 2, so
    // it has to be zero for this path.
    if (blockClass <= 4 && zigzag[3] == 0) {
        return VIDEO_PATH_2X2;
    }
    if (blockClass > 9) {
        // Positions 0 to 9 all fall inside the 4 x 4 corner; position 10 is natural 32, in row 4,
        // and needs the full transform.
        return VIDEO_PATH_8X8;
    }
    return VIDEO_PATH_4X4;
}

// Works in place on natural order. Whatever lies outside the path's corner is overwritten with
// zeros, so too small a path loses coefficients. VIDEO_PATH_DC is treated as the full 8 x 8 here;
// the block functions handle DC blocks before they get this far.
void Video_InverseTransform(int16_t* block, VIDEO_TRANSFORM_PATH path)
{
    const int32_t rows = path == VIDEO_PATH_2X2 ? 2 : (path == VIDEO_PATH_4X4 ? 4 : 8);
    const int32_t width = rows;
    for (int32_t r = 0; r < 8; r++) {
        int16_t* row = block + 8 * r;
        if (r >= rows) {
            std::memset(row, 0, 8 * sizeof(int16_t));
            continue;
        }
        for (int32_t i = width; i < 8; i++) row[i] = 0;
        // A zero row stays zero: the rounder alone shifts to 0.
        bool any = false;
        for (int32_t i = 0; i < width; i++) any |= row[i] != 0;
        if (any) RowPass(row, kRowFactors[kRowTableOfRow[r]]);
    }
    // Must follow the rows: its input is expected at the scale the row pass leaves, and its shift
    // by 6 removes the rest.
    ColumnPass(block);
}

// Replaces the pixels. Samples are centred on 128, so that level is added to the DC term before
// the transform.
void Video_PutBlock(uint8_t* out, int32_t pitch, const int16_t* zigzag, const uint16_t* q, int32_t blockClass)
{
    if (blockClass == 0) {
        const int32_t dc = zigzag[0] * q[0];
        // 1028 is 128 x 8 plus 4 for rounding. A product of 160 gives 1188 >> 3 = 148, which is
        // 128 + 20; products below -1028 are clamped to 0.
        const int32_t v = dc < -1028 ? 0 : ((dc + 1028) >> 3 > 255 ? 255 : (dc + 1028) >> 3);
        for (int32_t r = 0; r < 8; r++) {
            std::memset(out + r * pitch, v, 8);
        }
        return;
    }
    int16_t block[64];
    const VIDEO_TRANSFORM_PATH path = Dequantise(block, zigzag, q, blockClass);
    // A DC of 1024 leaves the row pass as 8192 and the column pass as 128, so this raises the
    // whole block by 128. The addition saturates instead of wrapping.
    block[0] = Adds(block[0], 128 * 8);
    Video_InverseTransform(block, path);
    for (int32_t r = 0; r < 8; r++) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 8 * r));
        // Packing clamps to 0 to 255, and eight bytes are stored, so neighbouring blocks stay
        // untouched.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + r * pitch), _mm_packus_epi16(v, v));
    }
}

// out must already hold the prediction; the decoded difference is added to it in place.
void Video_AddBlock(uint8_t* out, int32_t pitch, const int16_t* zigzag, const uint16_t* q, int32_t blockClass)
{
    if (blockClass == 0) {
        // Rounded division by 8: a product of -20 gives -16 >> 3 = -2. Products from -4 to 3
        // change nothing, and the block is left as it is.
        const int32_t d = (zigzag[0] * q[0] + 4) >> 3;
        if (d == 0) {
            return;
        }
        for (int32_t r = 0; r < 8; r++) {
            for (int32_t c = 0; c < 8; c++) {
                out[r * pitch + c] = ClampByte(out[r * pitch + c] + d);
            }
        }
        return;
    }
    int16_t block[64];
    const VIDEO_TRANSFORM_PATH path = Dequantise(block, zigzag, q, blockClass);
    Video_InverseTransform(block, path);
    const __m128i zero = _mm_setzero_si128();
    for (int32_t r = 0; r < 8; r++) {
        uint8_t* at = out + r * pitch;
        // The bytes are widened to 16 bits so that negative differences can be added; the clamp
        // comes with the packing.
        const __m128i samples = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
        const __m128i v = _mm_adds_epi16(samples, _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 8 * r)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(v, v));
    }
}
