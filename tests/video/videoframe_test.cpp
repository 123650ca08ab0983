/*
 * Checks frame layout, border replication, vector decoding, motion compensation, range decoding
 * and pixel output against values worked out by hand. The TEST_F cases share a painted reference
 * frame, a blank target and a motion field, all on a counting heap that must be empty at teardown.
 * A payload is built from two coded vector planes plus optional flags, decoded into the field's
 * current vectors, and only then compensated from reference into target. Expected pixels come from
 * the painting formulas with clamped coordinates, not from the stored border, so a border mistake
 * shows up too.
 */
#include "video/motionfield.h"
#include "video/videoframe.h"
#include "tools/video/videowriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A 32 by 32 picture is four 16 by 16 luma blocks, 0 and 1 on top, 2 and 3 below, with 16 by 16
// chroma planes. With 16 border pixels on both sides a row takes 64 bytes, which the literal
// offsets in the tests rely on.
constexpr int32_t kSize = 32;
constexpr int32_t kBorder = 16;

// The cast wraps modulo 256: LumaAt(31, 31) is 155 + 93 + 20 = 268, stored as 12. Painting and
// expected values both go through here, so they wrap alike.
uint8_t LumaAt(int32_t x, int32_t y)
{
    return static_cast<uint8_t>(x * 5 + y * 3 + 20);
}
uint8_t UAt(int32_t x, int32_t y)
{
    return static_cast<uint8_t>(100 + x * 4 + y);
}
uint8_t VAt(int32_t x, int32_t y)
{
    return static_cast<uint8_t>(60 + x + y * 6);
}

// The reference picture: a pattern, then its borders replicated.
void Paint(VIDEO_FRAME& f)
{
    for (int32_t y = 0; y < f.height; y++) {
        for (int32_t x = 0; x < f.width; x++) {
            f.y[y * f.stride + x] = LumaAt(x, y);
        }
    }
    for (int32_t y = 0; y < f.height / 2; y++) {
        for (int32_t x = 0; x < f.width / 2; x++) {
            // Both chroma planes are stepped with the luma stride, because U and V lie side by
            // side in the same rows, half a stride apart.
            f.u[y * f.stride + x] = UAt(x, y);
            f.v[y * f.stride + x] = VAt(x, y);
        }
    }
    VideoFrame_ExtendBorders(&f);
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
// The pattern as the replicated border shows it outside the picture.
uint8_t RefLuma(int32_t x, int32_t y)
{
    return LumaAt(Clamp(x, 0, kSize - 1), Clamp(y, 0, kSize - 1));
}
uint8_t RefU(int32_t x, int32_t y)
{
    return UAt(Clamp(x, 0, kSize / 2 - 1), Clamp(y, 0, kSize / 2 - 1));
}

// A plane whose blocks all hold one value: a one-symbol block.
std::vector<uint8_t> UniformPlane(uint32_t count, uint8_t value)
{
    VIDEO_BITS w = VideoWriter_HuffmanHeader(count, value, 1);
    VideoWriter_HuffmanWeight(w, 1);
    return w.bytes;
}

std::vector<uint8_t> Payload(uint8_t format, const std::vector<uint8_t>& xs, const std::vector<uint8_t>& ys,
                             const std::vector<uint8_t>& flags = {})
{
    std::vector<uint8_t> d{format, static_cast<uint8_t>(xs.size()), static_cast<uint8_t>(xs.size() >> 8)};
    // Format 0 has a 3-byte header without a y length, so its y plane is whatever follows the x
    // plane. The other formats carry both lengths, low byte first, in a 5-byte header.
    if (format != 0) {
        d.push_back(static_cast<uint8_t>(ys.size()));
        d.push_back(static_cast<uint8_t>(ys.size() >> 8));
    }
    d.insert(d.end(), xs.begin(), xs.end());
    d.insert(d.end(), ys.begin(), ys.end());
    d.insert(d.end(), flags.begin(), flags.end());
    return d;
}

class VideoFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Allocation looks at what the frame already holds, since an equal size keeps its block,
        // so the structs must start zeroed and not with leftover bytes.
        std::memset(&reference, 0, sizeof reference);
        std::memset(&target, 0, sizeof target);
        ASSERT_EQ(VideoFrame_Allocate(&reference, kSize, kSize, kBorder, &heap), 1);
        ASSERT_EQ(VideoFrame_Allocate(&target, kSize, kSize, kBorder, &heap), 1);
        Paint(reference);
        MotionField_Init(&field, &heap);
        ASSERT_EQ(MotionField_Allocate(&field, kSize, kSize, kBorder), 1);
    }
    void TearDown() override
    {
        VideoFrame_Free(&reference);
        VideoFrame_Free(&target);
        MotionField_Free(&field);
        EXPECT_EQ(heap.live, 0);
    }
    int32_t Decode(const std::vector<uint8_t>& payload, int32_t tall = 0)
    {
        std::vector<uint8_t> exact(payload);
        return MotionField_Decode(&field, exact.data(), static_cast<uint32_t>(exact.size()), &target, &reference, tall);
    }
    VIDEO_COUNTING_HEAP heap;
    VIDEO_FRAME reference;
    VIDEO_FRAME target;
    MOTION_FIELD field;
};

}  // namespace

TEST(VideoFrameLayout, PlanesLieWhereTheLayoutPutsThem)
{
    const uint32_t size = VideoFrame_Size(kSize, kSize, kBorder);
    EXPECT_EQ(size, 64u * 64u * 3u / 2u + 32u);
    std::vector<uint8_t> memory(size + 1, 0);
    memory[size] = 0xA5;
    VIDEO_FRAME f{};
    ASSERT_EQ(VideoFrame_Attach(&f, kSize, kSize, kBorder, memory.data()), 1);
    EXPECT_EQ(f.stride, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(f.y) % 16, 0u);
    EXPECT_GE(f.y - memory.data(), kBorder * 64 + kBorder);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(f.u) % 16, 0u);
    // The 56 rows between the planes are 32 of picture, 16 of luma border below it and 8 of chroma
    // border above U.
    EXPECT_GE(f.u - f.y, (kBorder + kBorder / 2 + kSize) * 64);
    EXPECT_EQ(f.v - f.u, kSize / 2 + kBorder);
    // Extending the borders of the attached frame stays inside the caller's memory.
    Paint(f);
    EXPECT_EQ(memory[size], 0xA5);
    // The memory belongs to the vector, so freeing an attached frame must drop the pointer without
    // releasing the block.
    VideoFrame_Free(&f);
    EXPECT_EQ(f.memory, nullptr);
}

TEST(VideoFrameLayout, UnusableGeometryIsRefused)
{
    VIDEO_COUNTING_HEAP heap;
    VIDEO_FRAME f{};
    EXPECT_EQ(VideoFrame_Allocate(&f, 30, 32, 16, &heap), 0);
    EXPECT_EQ(VideoFrame_Allocate(&f, 32, 0, 16, &heap), 0);
    EXPECT_EQ(VideoFrame_Allocate(&f, 32, 32, 15, &heap), 0);
    EXPECT_EQ(heap.live, 0);
}

TEST_F(VideoFrames, AllocatingTheSameSizeKeepsTheBlockAndItsPixels)
{
    uint8_t* block = reference.memory;
    ASSERT_EQ(VideoFrame_Allocate(&reference, kSize, kSize, kBorder, &heap), 1);
    EXPECT_EQ(reference.memory, block);
    EXPECT_EQ(reference.y[5 * reference.stride + 7], LumaAt(7, 5));
    // A width of 48 needs a bigger block. The count stays at three, for the two frames and the
    // motion field, only if the old block is released.
    ASSERT_EQ(VideoFrame_Allocate(&reference, 48, kSize, kBorder, &heap), 1);
    EXPECT_EQ(heap.live, 3) << "the old block was freed";
}

TEST_F(VideoFrames, BordersReplicateTheEdgePixels)
{
    const int32_t s = reference.stride;
    EXPECT_EQ(reference.y[3 * s - 16], LumaAt(0, 3));
    EXPECT_EQ(reference.y[3 * s + 47], LumaAt(31, 3));
    EXPECT_EQ(reference.y[-16 * s - 16], LumaAt(0, 0));
    EXPECT_EQ(reference.y[47 * s + 47], LumaAt(31, 31));
    EXPECT_EQ(reference.u[-8 * s - 8], UAt(0, 0));
    // The chroma border is 8 wide, so column 23 is the last of U. Column 24 is already column -8
    // of V, and extending U one pixel too far would damage V's left border.
    EXPECT_EQ(reference.u[23 * s + 23], UAt(15, 15));
    EXPECT_EQ(reference.v[-8 * s + 23], VAt(15, 0));
    EXPECT_EQ(reference.v[23 * s - 8], VAt(0, 15));
}

// Two frames: the reference pattern, then an inter frame whose four blocks copy, reach into
// the right border, and average with the right and the left neighbour.
TEST_F(VideoFrames, TwoFrameMotionCompensationGivesKnownPixels)
{
    // x components 64, 96, 65, 63 (vectors 0, +32, +1, -1 half pixels) with codes 01, 11, 10,
    // 00 from four equal weights; y components all 32 (vector 0).
    VIDEO_BITS xs = VideoWriter_HuffmanHeader(4, 63, 4);
    VideoWriter_HuffmanWeight(xs, 1);
    VideoWriter_HuffmanWeight(xs, 1);
    VideoWriter_HuffmanWeight(xs, 1);
    for (int i = 66; i < 96; i++) {
        VideoWriter_HuffmanWeight(xs, 0);
    }
    VideoWriter_HuffmanWeight(xs, 1);
    xs.Code("01" "11" "10" "00");
    ASSERT_EQ(Decode(Payload(0, xs.bytes, UniformPlane(4, 32))), 1) << field.error;
    EXPECT_EQ(field.current[0].x, 0);
    EXPECT_EQ(field.current[1].x, 32);
    EXPECT_EQ(field.current[2].x, 1);
    EXPECT_EQ(field.current[3].x, -1);
    ASSERT_EQ(MotionField_CompensateAll(&field), 1);

    const int32_t s = target.stride;
    for (int32_t y = 0; y < kSize; y++) {
        for (int32_t x = 0; x < kSize; x++) {
            int32_t want;
            const int32_t column = x / 16, row = y / 16;
            if (row == 0 && column == 0) {
                want = RefLuma(x, y);
            } else if (row == 0) {
                // Vector +32 is 16 whole pixels, so columns 16 to 31 read columns 32 to 47. Those
                // are all border, so each row of this block repeats the value of column 31.
                want = RefLuma(x + 16, y);
            } else if (column == 0) {
                // Halves round up: at (0, 16) the neighbours are 68 and 73, and (68 + 73 + 1) / 2
                // is 71.
                want = (RefLuma(x, y) + RefLuma(x + 1, y) + 1) / 2;
            } else {
                want = (RefLuma(x - 1, y) + RefLuma(x, y) + 1) / 2;
            }
            ASSERT_EQ(target.y[y * s + x], want) << "luma (" << x << ", " << y << ")";
        }
    }
    // Chroma moves by a quarter of the half-pel vector: +32 is 8 chroma pixels; +1 and -1
    // are (0, 0) and (7/4, 8/4) = (7, 8) for the right block, so one copies, one averages.
    for (int32_t y = 0; y < kSize / 2; y++) {
        for (int32_t x = 0; x < kSize / 2; x++) {
            int32_t want;
            const int32_t column = x / 8, row = y / 8;
            if (row == 0) {
                want = RefU(x + 8 * column, y);
            } else if (column == 0) {
                want = RefU(x, y);
            } else {
                // Rounding goes downwards, not toward zero: -1 starts one pixel to the left and
                // averages, whereas +1 in the left block stays a plain copy.
                want = (RefU(x - 1, y) + RefU(x, y) + 1) / 2;
            }
            ASSERT_EQ(target.u[y * s + x], want) << "chroma (" << x << ", " << y << ")";
        }
    }
}

TEST_F(VideoFrames, OutOfRangeVectorsAreRejectedBeforeAnyPixelIsRead)
{
    struct Case {
        const char* what;
        uint8_t x, y;
    };
    const Case cases[] = {
        {"17 pixels right of the right block", 64 + 34, 32},
        {"far below", 64, 255},
        {"far up", 64, 0},  // -32 half pixels on the top row is -16 pixels: fine; tall range below
    };
    for (const Case& c : cases) {
        // Only the last case uses the tall range, where the y offset is 64: byte 0 becomes -64
        // half pixels, 32 pixels up and past the 16-pixel border. In the first case 98 - 64 = 34
        // half pixels is 17 pixels, which takes column 31 to 48, one past the last border column.
        const int32_t ok = Decode(Payload(0, UniformPlane(4, c.x), UniformPlane(4, c.y)), c.y == 0);
        EXPECT_EQ(ok, 0) << c.what;
        EXPECT_STREQ(field.error, "motion vector points outside the reference picture") << c.what;
        EXPECT_EQ(field.current[1].x, 0) << "a rejected frame leaves no vectors behind";
    }
    // The compensation itself refuses a vector set by hand.
    ASSERT_EQ(Decode(Payload(0, UniformPlane(4, 64), UniformPlane(4, 32))), 1);
    field.current[3] = MOTION_VECTOR{40, 0};
    // 0x11 is 17 while LumaAt(0, 0) is 20, so the last check passes only if block 0 was really
    // rewritten.
    std::memset(target.y, 0x11, 16);
    EXPECT_EQ(MotionField_CompensateBlock(&field, 1, 1), 0);
    EXPECT_EQ(MotionField_CompensateAll(&field), 0);
    EXPECT_EQ(target.y[0], LumaAt(0, 0)) << "the blocks in range are still rebuilt";
}

TEST_F(VideoFrames, MalformedPayloadsFailWithAReason)
{
    const std::vector<uint8_t> plane = UniformPlane(4, 64);
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;
        const char* error;
    };
    std::vector<uint8_t> overlong = Payload(1, plane, plane);
    overlong[3] = 200;  // second plane claims more bytes than the payload has
    const Case cases[] = {
        {"format 2", Payload(2, plane, plane), "unknown vector format"},
        {"format 3", Payload(3, plane, plane), "unknown vector format"},
        {"format 5", Payload(5, plane, plane), "unknown vector format"},
        {"header only", {0, 1}, "vector payload shorter than its header"},
        {"plane sizes past the end", overlong, "vector planes run past the payload"},
        {"plane of the wrong length", Payload(0, UniformPlane(3, 64), plane),
         "vector plane does not hold one value per block"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.payload), 0) << c.what;
        EXPECT_STREQ(field.error, c.error) << c.what;
    }
}

TEST_F(VideoFrames, FlaggedBlocksAddThePreviousVectorInTemporalFormat)
{
    field.previous[0] = MOTION_VECTOR{4, -2};
    field.previous[3] = MOTION_VECTOR{-6, 8};
    // Probability bytes 255 (p = 256): every flag is 1.
    const std::vector<uint8_t> flags{255, 255, 255, 255, 0, 0, 0, 0};
    // The residuals are 66 - 64 = 2 and 33 - 32 = 1 for every block. Block 0 adds them to (4, -2)
    // and gets (6, -1), block 3 to (-6, 8) and gets (-4, 9). Block 1 has a zero previous vector
    // and keeps x = 2.
    ASSERT_EQ(Decode(Payload(1, UniformPlane(4, 66), UniformPlane(4, 33), flags)), 1) << field.error;
    EXPECT_EQ(field.current[0].x, 6);
    EXPECT_EQ(field.current[0].y, -1);
    EXPECT_EQ(field.current[1].x, 2);
    EXPECT_EQ(field.current[3].x, -4);
    EXPECT_EQ(field.current[3].y, 9);
}

// Spatial prediction: x residuals +2, +4, 0, 0 (codes 10, 11, 0, 0 from weights 2, 1, 1):
// block 1 takes its left neighbour (2 + 4), block 2 the one above (2), block 3 the median
// of left 2, above 6 and above-left 2, that is 6.
TEST_F(VideoFrames, FlaggedBlocksAddTheMedianPredictionInSpatialFormat)
{
    VIDEO_BITS xs = VideoWriter_HuffmanHeader(4, 64, 3);
    // The five weights belong to symbols 64 to 68, with 65 and 67 unused. Weight 2 gives 64 the
    // short code 0, leaving 10 for 66 and 11 for 68.
    VideoWriter_HuffmanWeight(xs, 2);
    VideoWriter_HuffmanWeight(xs, 0);
    VideoWriter_HuffmanWeight(xs, 1);
    VideoWriter_HuffmanWeight(xs, 0);
    VideoWriter_HuffmanWeight(xs, 1);
    xs.Code("10" "11" "0" "0");
    const std::vector<uint8_t> flags{255, 255, 255, 255, 0, 0, 0, 0};
    ASSERT_EQ(Decode(Payload(4, xs.bytes, UniformPlane(4, 64), flags), 1), 1) << field.error;
    // The 6 in block 3 matches the median of left 2, above 6 and left + above - above-left = 2 + 6
    // - 2 = 6. A plain median of 2, 6 and 2 would give 2.
    const int16_t want[4] = {2, 6, 2, 6};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(field.current[i].x, want[i]) << "block " << i;
        EXPECT_EQ(field.current[i].y, 0) << "tall range: y offset 64";
    }
}

TEST(RangeDecoder, CertainOnesReadTwoBytesAndThenNoMore)
{
    const uint8_t data[8] = {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE};
    RANGE_DECODER d;
    RangeDecoder_Init(&d, data, sizeof data);
    for (int i = 0; i < 20; i++) {
        EXPECT_EQ(RangeDecoder_DecodeBit(&d, 256), 1);
    }
    // With p = 256 the whole range goes to the 1 branch, so after the first refill it stays at
    // 2^24 and no further byte is needed.
    EXPECT_EQ(d.range, 1u << 24);
    EXPECT_EQ(d.read, data + 4);
}

TEST(RangeDecoder, SplitsTheRangeByTheProbability)
{
    // value 0x80 of range 256 after normalisation is 0x80xxxx of 2^24; p = 128 splits at 2^23.
    const uint8_t low[4] = {0, 0x7F, 0xFF, 0xFF};
    // The two inputs are neighbours at the split: 0x7FFFFF is below 2^23 and gives 1, 0x800000 is
    // on it and gives 0. The 0 branch subtracts the split from the value, leaving 0, and keeps the
    // upper half of the range.
    const uint8_t high[4] = {0, 0x80, 0x00, 0x00};
    RANGE_DECODER d;
    RangeDecoder_Init(&d, low, 4);
    EXPECT_EQ(RangeDecoder_DecodeBit(&d, 128), 1);
    EXPECT_EQ(d.range, 1u << 23);
    RangeDecoder_Init(&d, high, 4);
    EXPECT_EQ(RangeDecoder_DecodeBit(&d, 128), 0);
    EXPECT_EQ(d.value, 0u);
    EXPECT_EQ(d.range, 1u << 23);
}

TEST(VideoFrameOutput, StudioRangeGreyMapsToBlackAndWhite)
{
    std::vector<uint8_t> memory(VideoFrame_Size(16, 16, 0));
    VIDEO_FRAME f{};
    ASSERT_EQ(VideoFrame_Attach(&f, 16, 16, 0, memory.data()), 1);
    for (int32_t y = 0; y < 16; y++) {
        std::memset(f.y + y * f.stride, y < 8 ? 16 : 235, 16);
    }
    for (int32_t y = 0; y < 8; y++) {
        std::memset(f.u + y * f.stride, 128, 8);
        std::memset(f.v + y * f.stride, 128, 8);
    }
    f.y[0] = 81;   // a red pixel: Y 81, U 90, V 240
    // One chroma sample covers two by two pixels, so pixels 0 and 1 of rows 0 and 1 are tinted.
    // The black check below therefore looks at pixel 2.
    f.u[0] = 90;
    f.v[0] = 240;
    std::vector<uint32_t> rgb(16 * 16);
    // Bottom-up, as the codec asks: the last row's address and a negative stride.
    VideoFrame_ToRGB32(&f, reinterpret_cast<uint8_t*>(&rgb[15 * 16]), -16 * 4);
    EXPECT_EQ(rgb[15 * 16 + 2], 0xFF000000u);
    EXPECT_EQ(rgb[15 * 16 - 16 * 7], 0xFF000000u);
    EXPECT_EQ(rgb[0], 0xFFFFFFFFu) << "the picture's last row comes out first";
    // Red is about 1.164 * (81 - 16) + 1.596 * (240 - 128) = 254, or 0xFE. Green and blue are
    // masked out.
    EXPECT_EQ(rgb[15 * 16] & 0xFFFF0000u, 0xFFFE0000u) << "red";

    uint8_t uyvy[16 * 2 * 16], yuy2[16 * 2 * 16];
    VideoFrame_ToUYVY(&f, uyvy, 32);
    VideoFrame_ToYUY2(&f, yuy2, 32);
    const uint8_t wantUyvy[4] = {90, 81, 240, 16};
    const uint8_t wantYuy2[4] = {81, 90, 16, 240};
    EXPECT_EQ(std::memcmp(uyvy, wantUyvy, 4), 0);
    EXPECT_EQ(std::memcmp(yuy2, wantYuy2, 4), 0);
    uint32_t packed[16 * 16];
    VideoFrame_ToPackedYUV(&f, reinterpret_cast<uint8_t*>(packed), 64);
    // From the top byte down: 0xFF, U 90, Y 81, V 240. Rows run top-down here, unlike in the RGB
    // buffer.
    EXPECT_EQ(packed[0], 0xFF5A51F0u);
    EXPECT_EQ(packed[16 * 15 + 3], 0xFF80EB80u);
}

TEST(VideoFrameOutput, ClampByteLimitsToAByte)
{
    EXPECT_EQ(Clamp_Byte(-5), 0);
    EXPECT_EQ(Clamp_Byte(0), 0);
    EXPECT_EQ(Clamp_Byte(200), 200);
    EXPECT_EQ(Clamp_Byte(255), 255);
    EXPECT_EQ(Clamp_Byte(300), 255);
}
