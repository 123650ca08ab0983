#include "video/videoblock.h"

#include <cstring>
#include <initializer_list>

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
const ROW_TABLE kRowTables[4] = {
    {16384, 21407, 8867, 22725, 19266, 12873, 4520},
    {22725, 29692, 12299, 31521, 26722, 17855, 6270},
    {21407, 27969, 11585, 29692, 25172, 16819, 5906},
    {19266, 25172, 10426, 26722, 22654, 15137, 5315},
};
static_assert(sizeof(kRowTables) / sizeof(kRowTables[0]) == 4);
const uint8_t kRowTableOfRow[8] = {0, 1, 2, 3, 0, 3, 2, 1};

constexpr int32_t kRowRounder = 1024;
constexpr int32_t kRowShift = 11;
// Column constants: tan(pi/16), tan(2 pi/16), tan(3 pi/16) - 1 and cos(pi/4) - 1 in 16 bits.
constexpr int16_t kTan1 = 13036;
constexpr int16_t kTan2 = 27146;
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

int16_t Subs(int16_t a, int16_t b)
{
    return Sat16(a - b);
}

int16_t MulHigh(int16_t a, int16_t b)
{
    return static_cast<int16_t>((static_cast<int32_t>(a) * b) >> 16);
}

uint8_t ClampByte(int32_t v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// One row: 32-bit multiply-add sums, rounded, shifted and saturated to 16 bits.
void RowPass(int16_t* x, const ROW_TABLE& t)
{
    const int32_t x0 = x[0], x1 = x[1], x2 = x[2], x3 = x[3], x4 = x[4], x5 = x[5], x6 = x[6], x7 = x[7];
    const uint32_t a0 = static_cast<uint32_t>(t.c4 * x0 + t.c2 * x2 + t.c4 * x4 + t.c6 * x6 + kRowRounder);
    const uint32_t a1 = static_cast<uint32_t>(t.c4 * x0 + t.c6 * x2 - t.c4 * x4 - t.c2 * x6 + kRowRounder);
    const uint32_t a2 = static_cast<uint32_t>(t.c4 * x0 - t.c6 * x2 - t.c4 * x4 + t.c2 * x6 + kRowRounder);
    const uint32_t a3 = static_cast<uint32_t>(t.c4 * x0 - t.c2 * x2 + t.c4 * x4 - t.c6 * x6 + kRowRounder);
    const uint32_t b0 = static_cast<uint32_t>(t.c1 * x1 + t.c3 * x3 + t.c5 * x5 + t.c7 * x7);
    const uint32_t b1 = static_cast<uint32_t>(t.c3 * x1 - t.c7 * x3 - t.c1 * x5 - t.c5 * x7);
    const uint32_t b2 = static_cast<uint32_t>(t.c5 * x1 - t.c1 * x3 + t.c7 * x5 + t.c3 * x7);
    const uint32_t b3 = static_cast<uint32_t>(t.c7 * x1 - t.c5 * x3 + t.c3 * x5 - t.c1 * x7);
    auto out = [](uint32_t sum) { return Sat16(static_cast<int32_t>(sum) >> kRowShift); };
    x[0] = out(a0 + b0);
    x[1] = out(a1 + b1);
    x[2] = out(a2 + b2);
    x[3] = out(a3 + b3);
    x[4] = out(a3 - b3);
    x[5] = out(a2 - b2);
    x[6] = out(a1 - b1);
    x[7] = out(a0 - b0);
}

// Row pass of a row whose only inputs are x0 and x1 (2 x 2) or x0 to x3 (4 x 4).
void RowPassCorner(int16_t* x, const ROW_TABLE& t, int32_t width)
{
    if (width == 8) {
        RowPass(x, t);
        return;
    }
    for (int32_t i = width; i < 8; i++) {
        x[i] = 0;
    }
    RowPass(x, t);
}

// One column (stride 8): tangent and cosine products with saturating 16-bit arithmetic, the
// one-corrections of the truncating products, and the final shift by 6.
void ColumnPass(int16_t* c)
{
    const int16_t x0 = c[0], x1 = c[8], x2 = c[16], x3 = c[24], x4 = c[32], x5 = c[40], x6 = c[48], x7 = c[56];
    const int16_t tp17 = Adds(x1, MulHigh(x7, kTan1));
    const int16_t tm17 = Subs(MulHigh(x1, kTan1), x7);
    const int16_t tp35 = Adds(x3, Adds(MulHigh(x5, kTan3Less1), x5));
    const int16_t tm35 = Subs(Adds(MulHigh(x3, kTan3Less1), x3), x5);
    const int16_t b0 = Adds(Adds(tp17, tp35), 1);
    const int16_t b3 = Subs(tm17, tm35);
    const int16_t t1 = Subs(tp17, tp35);
    const int16_t t2 = Adds(Adds(tm17, tm35), 1);
    const int16_t s12 = Adds(t1, t2), d12 = Subs(t1, t2);
    const int16_t b1 = static_cast<int16_t>(Adds(MulHigh(s12, kCos4Less1), s12) | 1);
    const int16_t b2 = static_cast<int16_t>(Adds(MulHigh(d12, kCos4Less1), d12) | 1);
    const int16_t tp26 = Adds(x2, MulHigh(x6, kTan2));
    const int16_t tm26 = Subs(MulHigh(x2, kTan2), x6);
    const int16_t tp04 = Adds(x0, x4), tm04 = Subs(x0, x4);
    const int16_t a0 = Adds(Adds(tp04, tp26), 32);
    const int16_t a1 = Adds(Adds(tm04, tm26), 32);
    const int16_t a2 = Adds(Subs(tm04, tm26), 31);
    const int16_t a3 = Adds(Subs(tp04, tp26), 31);
    c[0] = static_cast<int16_t>(Adds(a0, b0) >> 6);
    c[8] = static_cast<int16_t>(Adds(a1, b1) >> 6);
    c[16] = static_cast<int16_t>(Adds(a2, b2) >> 6);
    c[24] = static_cast<int16_t>(Adds(a3, b3) >> 6);
    c[32] = static_cast<int16_t>(Subs(a3, b3) >> 6);
    c[40] = static_cast<int16_t>(Subs(a2, b2) >> 6);
    c[48] = static_cast<int16_t>(Subs(a1, b1) >> 6);
    c[56] = static_cast<int16_t>(Subs(a0, b0) >> 6);
}

// Natural positions each path dequantises, from zig-zag positions 0 to n - 1.
const uint8_t kCorner2[4] = {0, 1, 2, 4};                  // zig-zag of natural 0, 1, 8, 9
const uint8_t kCorner4[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // all within the 4 x 4 corner

// Dequantises the block into natural order for its path (16-bit products, as the transform
// takes them).
VIDEO_TRANSFORM_PATH Dequantise(int16_t* natural, const int16_t* zigzag, const uint16_t* q, int32_t blockClass)
{
    std::memset(natural, 0, 64 * sizeof(int16_t));
    const VIDEO_TRANSFORM_PATH path = Video_ChoosePath(zigzag, blockClass);
    auto take = [&](uint32_t z) {
        const uint32_t n = kVideoZigZag[z];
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
    const uint16_t* bases[VIDEO_MATRIX_COUNT] = {kBaseLuma, kBaseInter, kBaseChroma, kBaseInter};
    int32_t scale;
    if (quality <= 0) {
        scale = 5000;
    } else if (quality < 50) {
        scale = 5000 / quality;
    } else if (quality <= 100) {
        scale = 200 - 2 * quality;
    } else {
        scale = 0;
    }
    for (uint32_t m = 0; m < VIDEO_MATRIX_COUNT; m++) {
        for (uint32_t i = 0; i < 64; i++) {
            int32_t v = (scale * bases[m][i] + 50) / 100;
            v = v < 2 ? 2 : (v > 32767 ? 32767 : v);
            matrices->q[m][i] = static_cast<uint16_t>(v);
        }
        for (uint32_t i : {0u, 1u, 8u, 9u}) {
            if (matrices->q[m][i] < 4) {
                matrices->q[m][i] = 4;
            }
        }
    }
}

VIDEO_TRANSFORM_PATH Video_ChoosePath(const int16_t* zigzag, int32_t blockClass)
{
    if (blockClass == 0) {
        return VIDEO_PATH_DC;
    }
    if (blockClass <= 4 && zigzag[3] == 0) {
        return VIDEO_PATH_2X2;
    }
    if (blockClass > 9) {
        return VIDEO_PATH_8X8;
    }
    return VIDEO_PATH_4X4;
}

void Video_InverseTransform(int16_t* block, VIDEO_TRANSFORM_PATH path)
{
    const int32_t rows = path == VIDEO_PATH_2X2 ? 2 : (path == VIDEO_PATH_4X4 ? 4 : 8);
    for (int32_t r = 0; r < rows; r++) {
        RowPassCorner(block + 8 * r, kRowTables[kRowTableOfRow[r]], rows);
    }
    // Rows past the corner are zero, and so is their row pass: the rounder alone shifts to 0.
    for (int32_t r = rows; r < 8; r++) {
        std::memset(block + 8 * r, 0, 8 * sizeof(int16_t));
    }
    for (int32_t c = 0; c < 8; c++) {
        ColumnPass(block + c);
    }
}

void Video_PutBlock(uint8_t* out, int32_t pitch, const int16_t* zigzag, const uint16_t* q, int32_t blockClass)
{
    if (blockClass == 0) {
        const int32_t dc = zigzag[0] * q[0];
        const int32_t v = dc < -1028 ? 0 : ((dc + 1028) >> 3 > 255 ? 255 : (dc + 1028) >> 3);
        for (int32_t r = 0; r < 8; r++) {
            std::memset(out + r * pitch, v, 8);
        }
        return;
    }
    int16_t block[64];
    const VIDEO_TRANSFORM_PATH path = Dequantise(block, zigzag, q, blockClass);
    block[0] = Adds(block[0], 128 * 8);
    Video_InverseTransform(block, path);
    for (int32_t r = 0; r < 8; r++) {
        for (int32_t c = 0; c < 8; c++) {
            out[r * pitch + c] = ClampByte(block[8 * r + c]);
        }
    }
}

void Video_AddBlock(uint8_t* out, int32_t pitch, const int16_t* zigzag, const uint16_t* q, int32_t blockClass)
{
    if (blockClass == 0) {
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
    for (int32_t r = 0; r < 8; r++) {
        for (int32_t c = 0; c < 8; c++) {
            out[r * pitch + c] = ClampByte(out[r * pitch + c] + block[8 * r + c]);
        }
    }
}
