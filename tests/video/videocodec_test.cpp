/*
 * Checks the video decoder from the bottom up: quantiser matrices, symbol trees and coefficient
 * streams, single-block transforms, then whole movies and damaged ones. Sections and movies are
 * built in memory by a writer, decoded, and compared with the values that went in or with a slower
 * calculation made here. For whole pictures, Compensate predicts from the previously decoded
 * picture and ExpectBlock adds or substitutes the transformed block. Movie tests share a counting
 * heap, whose live count must be back at zero once a decoder is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file/file.h"
#include "movie_samples.h"
#include "tests/support/file_system_fixture.h"
#include "tests/support/temp_folder.h"
#include "video/coefstream.h"
#include "video/videoblock.h"

namespace {

// A heap that counts blocks and refuses to go below zero: a second free of the same buffers
// shows as a negative count.
class COUNTING_HEAP : public VIDEO_COUNTING_HEAP {};

// Widens byte by byte without decoding, which is right for ASCII paths only.
std::u16string Widen(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// ---- Quality and matrices ----

TEST(VideoQuality, FiftyKeepsTheBaseTablesAndHundredGivesTwoWithFourAtTheLowFrequencies)
{
    VIDEO_MATRICES m;
    // Quality 50 is a scale of 100 percent, so the base tables come through unchanged and their
    // corner values can be checked directly.
    Video_SetQuality(&m, 50);
    EXPECT_EQ(m.q[VIDEO_MATRIX_INTRA_LUMA][0], 16);
    EXPECT_EQ(m.q[VIDEO_MATRIX_INTRA_LUMA][63], 99);
    EXPECT_EQ(m.q[VIDEO_MATRIX_INTRA_CHROMA][2], 24);
    EXPECT_EQ(m.q[VIDEO_MATRIX_INTER_LUMA][63], 128);
    EXPECT_EQ(m.q[VIDEO_MATRIX_INTER_CHROMA][3], 20);
    Video_SetQuality(&m, 100);
    for (uint32_t k = 0; k < VIDEO_MATRIX_COUNT; k++)
        for (uint32_t i = 0; i < 64; i++) {
            // In row order these four indexes are the top-left 2 x 2 corner. The base entries
            // differ, yet each result here is 2 or 4, so at this quality the lower limits decide
            // and not the tables.
            const bool low = i == 0 || i == 1 || i == 8 || i == 9;
            EXPECT_EQ(m.q[k][i], low ? 4 : 2) << "matrix " << k << " entry " << i;
        }
    Video_SetQuality(&m, 0);
    // (5,000 x 16 + 50) / 100 = 800. Entries can therefore exceed 255 and need more than a byte.
    EXPECT_EQ(m.q[VIDEO_MATRIX_INTRA_LUMA][0], 800);  // scale 5,000
    Video_SetQuality(&m, 25);
    // The scale is 5,000 / 25 = 200, and 2,250 / 100 is cut to 22.
    EXPECT_EQ(m.q[VIDEO_MATRIX_INTRA_LUMA][1], 22);  // scale 200: (200 x 11 + 50) / 100
}

// ---- Trees and symbols ----

TEST(SymbolTrees, HeavyFirstChildGivesProbabilityOneAndASingleSymbolCostsNoBits)
{
    uint32_t w[COEF_CONTEXTS] = {};
    // 1,000 of 1,001 is 255.7 in 256ths, which rounds to 256 and no longer fits into 8 bits. That
    // is the edge the probability check below is after.
    w[3] = 1000;
    w[7] = 1;
    COEF_TREE tree;
    SymbolTree_Build(&tree, w);
    ASSERT_NE(tree.root, nullptr);
    EXPECT_EQ(tree.root->first->symbol, 3);
    EXPECT_EQ(tree.root->second->symbol, 7);
    EXPECT_EQ(tree.root->probability, 1) << "256 kept as 8 bits becomes 1, not 0";

    uint32_t equal[COEF_CONTEXTS] = {};
    equal[0] = equal[1] = 4;
    SymbolTree_Build(&tree, equal);
    EXPECT_EQ(tree.root->second->symbol, 0) << "the first node taken (lowest index on ties) is the second child";
    EXPECT_EQ(tree.root->probability, 128);

    // Context 8 holds only symbol 9: every symbol decoded there is 9 and reads no bit.
    VIDEO_BITS section;
    // The nine header bytes are one leading byte, a 3-byte block count, a 2-byte tree size and a
    // 3-byte symbol size. The sizes are little-endian, so they are set by hand once the tree bytes
    // exist.
    section.Put(0, 8).Put(2, 24).Put(0, 16).Put(1, 24);  // count 2, sizes patched below
    VIDEO_BITS trees;
    trees.Put(0, 5);
    for (uint32_t c = 0; c < COEF_CONTEXTS; c++) {
        // The first symbol is read in context 8, and a decoded symbol then becomes the context of
        // the next one. Symbol 9 therefore leads to context 9, which needs its own entry. A
        // present context is a 1 bit and two 5-bit symbol bounds, here 9 to 9; an absent one is a
        // single 0 bit.
        if (c == 8 || c == 9) {
            trees.Put(1, 1).Put(9, 5).Put(9, 5).Put(0, 1).Put(1, 1);
        } else {
            trees.Put(0, 1);
        }
    }
    std::vector<uint8_t> bytes = section.bytes;
    bytes[1] = 2;
    bytes[2] = bytes[3] = 0;
    bytes[4] = static_cast<uint8_t>(trees.bytes.size());
    bytes[5] = 0;
    bytes[6] = 1;
    bytes[7] = bytes[8] = 0;
    bytes.insert(bytes.end(), trees.bytes.begin(), trees.bytes.end());
    bytes.push_back(0);     // symbol section: plain bits, nothing after the flag byte
    // The top bits of 0x40 are 0 and 1. Symbol 9 stands for a value of size one without a run, so
    // they give +1 at position 0 and -1 at position 1.
    bytes.push_back(0x40);  // extra bits: sign 0, sign 1
    COEF_STREAM* s = new COEF_STREAM;
    ASSERT_EQ(Coef_InitStream(s, bytes.data(), static_cast<uint32_t>(bytes.size())), 1) << s->error;
    // Filled with 7 so that positions the stream does not reach show whether the decoder cleared
    // them.
    std::vector<int16_t> coef(64, 7);
    uint8_t classes[1];
    EXPECT_EQ(Coef_DecodeBlocks(s, coef.data(), classes, 1), 1) << s->error;
    EXPECT_EQ(coef[0], 1);
    EXPECT_EQ(coef[1], -1);
    EXPECT_EQ(coef[2], 0) << "a stream that ends early leaves zeros, not stale values";
    // The class is the zig-zag position of the last non-zero value, here 1.
    EXPECT_EQ(classes[0], 1);
    delete s;
}

// Decodes a writer-made section n blocks a call.
std::vector<int16_t> DecodeSection(const std::vector<uint8_t>& section, uint32_t blocks, uint32_t perCall, std::vector<uint8_t>* classes,
                                   uint32_t* owedAfterFirst = nullptr)
{
    // The number of blocks must be a multiple of the blocks per call, because each call writes a
    // full share: three blocks taken two at a time would run past both output vectors.
    COEF_STREAM* s = new COEF_STREAM;
    EXPECT_EQ(Coef_InitStream(s, section.data(), static_cast<uint32_t>(section.size())), 1) << s->error;
    // 99 does not occur in the coefficients under test, so a position left unwritten shows up in
    // the comparison.
    std::vector<int16_t> out(64 * blocks, 99);
    classes->assign(blocks, 99);
    for (uint32_t b = 0; b < blocks; b += perCall) {
        EXPECT_EQ(Coef_DecodeBlocks(s, out.data() + 64 * b, classes->data() + b, perCall), 1) << s->error;
        // Read straight after the first call, since later calls use up the blocks still owed.
        if (b == 0 && owedAfterFirst) *owedAfterFirst = s->owedZeroBlocks;
    }
    delete s;
    return out;
}

TEST(CoefficientSymbols, ZeroBlockCountCodesZeroTheBlockAndOwnFurtherBlocksAcrossCalls)
{
    struct CASE {
        uint32_t zeroBlocks;
        uint8_t extraByte;  // run bit 1 (five zeros), sign 0, the count code, sign 1 of the last value
        uint32_t owed;      // after a first call of two blocks
    };
    // The bits are traced from the top. 0xB6 is 1011 0110: run bit 1, sign 0, count code 1 1 0
    // with the bit 1, then sign 1 for the -3. k is the number of zero blocks minus one.
    const CASE cases[] = {
        {1, 0x90, 0},  // k = 0: code 0
        {4, 0xB6, 3},  // k = 3: code 1, 1, 0 then the bit 1
        {2, 0xA8, 1},  // k = 1: code 1, 0
    };
    for (const CASE& c : cases) {
        // A block with a 1 after five zeros, the zero blocks, then a block holding only -3. The
        // last one shows that decoding picks up in the right place after the owed blocks.
        std::vector<MOVIE_BLOCK> blocks(1 + c.zeroBlocks + 1);
        blocks[0][5] = 1;
        blocks.back()[0] = -3;
        const std::vector<uint8_t> section = MovieWriter_CoefficientSection(blocks, 0);
        ASSERT_EQ(section.back(), c.extraByte) << "count code for " << c.zeroBlocks << " zero blocks";
        std::vector<uint8_t> classes;
        uint32_t owed = 0;
        // Even totals are decoded two at a time and odd ones singly, so the calls divide the
        // blocks evenly. With four zero blocks there are six in all: the first call gives the
        // coded block and one zero block, leaving three owed. With one zero block there are three
        // in all, and the owed count is not compared.
        const std::vector<int16_t> out = DecodeSection(section, static_cast<uint32_t>(blocks.size()), 2 - (blocks.size() % 2), &classes, &owed);
        for (size_t b = 0; b < blocks.size(); b++)
            for (int z = 0; z < 64; z++) ASSERT_EQ(out[64 * b + z], blocks[b][z]) << "block " << b << " position " << z;
        EXPECT_EQ(classes[0], 5);
        EXPECT_EQ(classes.back(), 0);
        if (blocks.size() % 2 == 0) {
            EXPECT_EQ(owed, c.owed);
        }
    }
}

TEST(CoefficientSymbols, EveryRunAndLevelBandRoundTripsInBothCodings)
{
    SAMPLE_RANDOM rnd;
    std::vector<MOVIE_BLOCK> blocks(12);
    const int16_t levels[] = {1, -2, 3, 4, -5, 6, 7, -8, 9, 12, -13, 20, 21, -36, 37, 68, -69, 580};
    int i = 0;
    for (MOVIE_BLOCK& b : blocks) {
        // The level index runs on from block to block, so the sizes are dealt out in turn and meet
        // different runs of zeros.
        for (int z = rnd.Range(0, 30); z < 64; z += rnd.Range(1, 33)) b[z] = levels[i++ % 18];
    }
    // An empty block between coded ones brings the zero-block code into this round trip as well.
    blocks[5] = MOVIE_BLOCK{};
    for (int32_t range = 0; range < 2; range++) {
        std::vector<uint8_t> classes;
        // Four calls of three blocks, so stream state has to carry over between calls in both
        // codings.
        const std::vector<int16_t> out = DecodeSection(MovieWriter_CoefficientSection(blocks, range), 12, 3, &classes);
        for (size_t b = 0; b < blocks.size(); b++)
            for (int z = 0; z < 64; z++) ASSERT_EQ(out[64 * b + z], blocks[b][z]) << "coding " << range << " block " << b;
    }
}

TEST(CoefficientSymbols, BadTreesAndContextsWithoutWeightsAreRefused)
{
    // Tree section of one context (8) whose bounds are given.
    auto section = [](uint32_t lo, uint32_t hi, uint32_t count) {
        // Writes the same section layout as the test above, but with weights for context 8 alone.
        // The tree size is taken from the finished bits, so the sizes agree until a case changes
        // one on purpose.
        VIDEO_BITS trees;
        trees.Put(0, 5);
        for (uint32_t c = 0; c < COEF_CONTEXTS; c++) {
            if (c == 8) trees.Put(1, 1).Put(lo, 5).Put(hi, 5).Put(0, 1).Put(1, 1);
            else trees.Put(0, 1);
        }
        std::vector<uint8_t> b{0, static_cast<uint8_t>(count), 0, 0, static_cast<uint8_t>(trees.bytes.size()), 0, 1, 0, 0};
        b.insert(b.end(), trees.bytes.begin(), trees.bytes.end());
        b.push_back(0);
        b.push_back(0);
        return b;
    };
    COEF_STREAM* s = new COEF_STREAM;
    // Symbol bounds of 22 lie beyond the symbols there are, so the section has to be refused at
    // the start and not while decoding.
    std::vector<uint8_t> bad = section(22, 22, 1);
    EXPECT_EQ(Coef_InitStream(s, bad.data(), static_cast<uint32_t>(bad.size())), 0);
    EXPECT_STRNE(s->error, "");
    // Symbol 9 comes from context 8, then context 9 has no weights.
    std::vector<uint8_t> unweighted = section(9, 9, 2);
    ASSERT_EQ(Coef_InitStream(s, unweighted.data(), static_cast<uint32_t>(unweighted.size())), 1);
    // Both blocks are filled with 5, because after a failure the caller may still look at the
    // whole row.
    std::vector<int16_t> coef(128, 5);
    uint8_t classes[2];
    EXPECT_EQ(Coef_DecodeBlocks(s, coef.data(), classes, 2), 0);
    EXPECT_STREQ(s->error, "symbol context has no weights");
    for (int i = 0; i < 128; i++) ASSERT_NE(coef[i], 5) << "nothing stale is left in the row";
    // Sizes that run past the section.
    std::vector<uint8_t> shortSection = section(9, 9, 1);
    // Byte 6 is the low byte of the symbol size. It now claims 200 bytes where only two follow the
    // trees. The same stream object has been through a failed decode before this call.
    shortSection[6] = 200;
    EXPECT_EQ(Coef_InitStream(s, shortSection.data(), static_cast<uint32_t>(shortSection.size())), 0);
    delete s;
}

// ---- Blocks ----

TEST(VideoBlocks, DcOnlyBlocksFollowTheirFormulas)
{
    struct CASE {
        int16_t c0;
        uint16_t q0;
        int32_t put;    // replacement value
        int32_t added;  // 100 plus the addition's d, saturated
    };
    // Replacement gives (c0 x q0 + 1,028) >> 3, where 1,028 is 128 x 8 plus 4 for rounding;
    // addition gives (c0 x q0 + 4) >> 3. For 10 x 16 = 160 that is 1,188 >> 3 = 148 and 164 >> 3 =
    // 20, so 100 becomes 120.
    const CASE cases[] = {
        {-500, 4, 0, 0},       // c0 x q0 = -2,000
        {255, 4, 255, 228},    // 1,020: 2,048 >> 3 = 256 -> 255
        {-257, 4, 0, 0},       // -1,028 is not below -1,028: (0) >> 3
        {0, 16, 128, 100},     // no DC: 128, addition adds nothing
        {10, 16, 148, 120},
        {-3, 1, 128, 100},     // (-3 + 4) >> 3 = 0
    };
    for (const CASE& c : cases) {
        int16_t zz[64] = {c.c0};
        uint16_t q[64];
        for (uint16_t& v : q) v = c.q0;
        // Rows are 10 bytes apart but a block is 8 wide, so two guard bytes after each row show a
        // write that goes too far.
        uint8_t out[8 * 10];
        std::memset(out, 7, sizeof out);
        Video_PutBlock(out, 10, zz, q, 0);
        for (int r = 0; r < 8; r++)
            for (int x = 0; x < 8; x++) ASSERT_EQ(out[r * 10 + x], c.put) << "c0 " << c.c0;
        EXPECT_EQ(out[8], 7) << "outside the block";
        std::memset(out, 100, sizeof out);
        Video_AddBlock(out, 10, zz, q, 0);
        EXPECT_EQ(out[0], c.added) << "c0 " << c.c0;
        EXPECT_EQ(out[7 * 10 + 7], c.added);
    }
}

TEST(VideoBlocks, PathsFollowTheClass)
{
    int16_t zz[64] = {};
    EXPECT_EQ(Video_ChoosePath(zz, 0), VIDEO_PATH_DC);
    // Class 4 still fits the 2 x 2 path because position 4 is the corner's last cell and position
    // 3, which comes earlier in zig-zag order but lies outside, is zero. That is why the choice
    // needs the coefficients as well as the class.
    EXPECT_EQ(Video_ChoosePath(zz, 4), VIDEO_PATH_2X2);
    zz[3] = 1;
    EXPECT_EQ(Video_ChoosePath(zz, 3), VIDEO_PATH_4X4) << "zig-zag 3 lies outside the 2 x 2 corner";
    EXPECT_EQ(Video_ChoosePath(zz, 9), VIDEO_PATH_4X4);
    // Positions 0 to 9 are the first four diagonals, 1 + 2 + 3 + 4 cells, and lie inside the 4 x 4
    // corner. Position 10 is the first one outside it.
    EXPECT_EQ(Video_ChoosePath(zz, 10), VIDEO_PATH_8X8);
}

TEST(VideoBlocks, AcBlocksLieWithinOneOfADoublePrecisionInverseDct)
{
    SAMPLE_RANDOM rnd;
    VIDEO_MATRICES m;
    Video_SetQuality(&m, 75);
    int32_t worst = 0;
    for (int32_t n = 0; n < 600; n++) {
        int16_t zz[64] = {};
        // Limits of 4, 9 and 63 take turns, so the small-corner paths are exercised as well as the
        // full transform.
        const int32_t last = n % 3 == 0 ? 4 : (n % 3 == 1 ? 9 : 63);
        int32_t cls = 0;
        for (int32_t z = 0; z <= last; z++) {
            if (rnd.Next() % 3 == 0) continue;
            // Within the range where the 16-bit intermediate values do not saturate.
            zz[z] = static_cast<int16_t>(z < 10 ? rnd.Range(-12, 12) : rnd.Range(-3, 3));
            if (zz[z]) cls = z;
        }
        // With nothing beyond position 0 the block takes the DC formula, which has its own exact
        // test.
        if (cls == 0) continue;
        const uint16_t* q = m.q[VIDEO_MATRIX_INTRA_LUMA];
        double natural[64] = {}, ref[64];
        // Coefficients come in zig-zag order while the matrix is in row order, so both the target
        // and the matrix entry are looked up through the zig-zag table.
        for (int z = 0; z < 64; z++) natural[kVideoZigZag[z]] = zz[z] * static_cast<double>(q[kVideoZigZag[z]]);
        ReferenceIdct(natural, ref);
        uint8_t put[64], add[64];
        // Adding to a flat 128 must match replacement, which brings in 128 itself, so one
        // reference serves both calls.
        std::memset(add, 128, sizeof add);
        Video_PutBlock(put, 8, zz, q, cls);
        Video_AddBlock(add, 8, zz, q, cls);
        for (int i = 0; i < 64; i++) {
            const double want = std::min(255.0, std::max(0.0, ref[i] + 128.0));
            const int32_t d1 = std::abs(put[i] - static_cast<int32_t>(std::lround(want)));
            const int32_t d2 = std::abs(add[i] - static_cast<int32_t>(std::lround(want)));
            worst = std::max(worst, std::max(d1, d2));
            ASSERT_LE(d1, 1) << "block " << n << " sample " << i << " reference " << want;
            ASSERT_LE(d2, 1) << "block " << n << " sample " << i << " reference " << want;
        }
    }
    EXPECT_LE(worst, 1);
}

// ---- Whole movies ----

// The previous picture moved by a vector, as motion compensation builds it: two source points
// per axis, averaged when they differ; borders repeat the edge samples.
uint8_t Moved(const std::vector<uint8_t>& plane, int32_t w, int32_t h, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t divisor)
{
    // Clamping the coordinates repeats the edge samples for vectors that reach over the border.
    auto at = [&](int32_t px, int32_t py) {
        px = std::clamp(px, 0, w - 1);
        py = std::clamp(py, 0, h - 1);
        return static_cast<int32_t>(plane[py * w + px]);
    };
    // An odd position falls between two samples. With divisor 2, a dx of 3 gives 1 and 2, so those
    // samples are averaged; a dx of 4 gives 2 twice and copies. Chroma uses divisor 4, where 1
    // still copies and 3 averages samples 0 and 1.
    const int32_t x0 = dx / divisor, x1 = (dx + 1) / divisor, y0 = dy / divisor, y1 = (dy + 1) / divisor;
    // The second point moves along both axes at once, so a vector that is fractional in x and y
    // averages two diagonal neighbours and not four samples.
    const int32_t a = at(x + x0, y + y0), b = at(x + x1, y + y1);
    // The average rounds up: 10 and 11 give 22 >> 1 = 11.
    return static_cast<uint8_t>((x0 == x1 && y0 == y1) ? a : (a + b + 1) >> 1);
}

struct Compensated {
    std::vector<uint8_t> y, u, v;
};

// There is one vector for each 16 x 16 luma square, stored row by row, and it also moves the
// matching 8 x 8 squares of both chroma planes. Sources are read from the previous picture and not
// from the copy being written, so the order of squares does not matter.
Compensated Compensate(const DECODED_PICTURE& prev, const std::vector<MOTION_VECTOR>& vectors, int32_t w, int32_t h)
{
    Compensated c{prev.y, prev.u, prev.v};
    for (int32_t r = 0; r < h / 16; r++)
        for (int32_t col = 0; col < w / 16; col++) {
            const MOTION_VECTOR v = vectors[r * (w / 16) + col];
            // Vectors count half samples, so 32 is one square of 16, and the square's own position
            // becomes part of the offset. In column 1 a vector of -3 gives 29, which averages
            // samples 14 and 15: one and a half samples left of 16. For chroma the same 32 divided
            // by 4 is 8 samples.
            const int32_t dx = 32 * col + v.x, dy = 32 * r + v.y;
            for (int32_t j = 0; j < 16; j++)
                for (int32_t i = 0; i < 16; i++)
                    c.y[(16 * r + j) * w + 16 * col + i] = Moved(prev.y, w, h, i, j, dx, dy, 2);
            for (int32_t j = 0; j < 8; j++)
                for (int32_t i = 0; i < 8; i++) {
                    c.u[(8 * r + j) * (w / 2) + 8 * col + i] = Moved(prev.u, w / 2, h / 2, i, j, dx, dy, 4);
                    c.v[(8 * r + j) * (w / 2) + 8 * col + i] = Moved(prev.v, w / 2, h / 2, i, j, dx, dy, 4);
                }
        }
    return c;
}

// A block's expected samples: DC-only by formula, others within 1 of the double transform.
void ExpectBlock(const uint8_t* got, int32_t pitch, const uint8_t* base, const MOVIE_BLOCK& zz, const uint16_t* q, bool replace,
                 const std::string& what)
{
    // Finds the last non-zero position, which decides between the exact formula and the tolerance
    // below. The base pointer is read only when adding, so callers pass null for replaced blocks.
    int32_t cls = 0;
    for (int z = 0; z < 64; z++)
        if (zz[z]) cls = z;
    double natural[64] = {}, ref[64];
    for (int z = 0; z < 64; z++) natural[kVideoZigZag[z]] = zz[z] * static_cast<double>(q[kVideoZigZag[z]]);
    ReferenceIdct(natural, ref);
    for (int r = 0; r < 8; r++)
        for (int x = 0; x < 8; x++) {
            const int32_t g = got[r * pitch + x];
            // -1 cannot be a sample value, so it marks a block with AC coefficients, for which no
            // exact result is known.
            int32_t exact = -1;
            const int32_t dc = zz[0] * q[0];
            if (cls == 0) exact = replace ? (dc < -1028 ? 0 : std::min(255, (dc + 1028) >> 3))
                                          : std::clamp(base[r * pitch + x] + ((dc + 4) >> 3), 0, 255);
            if (exact >= 0) {
                ASSERT_EQ(g, exact) << what << " at " << x << "," << r;
            } else {
                const double want = std::clamp((replace ? 128.0 : base[r * pitch + x]) + ref[8 * r + x], 0.0, 255.0);
                // One step is allowed for the integer transform, and half a step more because the
                // reference is not rounded here.
                ASSERT_LE(std::abs(g - want), 1.5) << what << " at " << x << "," << r << " reference " << want;
            }
        }
}

// Each test gets a fresh heap count and folder, so a count of zero at the end speaks for that
// test's decoders alone.
class VideoMovies : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestFiles_Restart();
    }
    PLAYED_MOVIE PlayFile(const std::vector<uint8_t>& bytes, int32_t loop = 0)
    {
        tmp.WriteFile("movie.vid", std::string(bytes.begin(), bytes.end()));
        const std::u16string path = Widen(tmp / "movie.vid");
        // Loop mode is set after construction and before the open. The result is returned by
        // value, so the pictures stay readable after the decoder has been destroyed.
        VIDEO_DECODER* d = new VIDEO_DECODER;
        Video_Construct(d, &heap);
        Video_SetLoop(d, loop);
        Video_OpenFile(d, path.c_str());
        PLAYED_MOVIE p = PlayOpened(d);
        Video_Destroy(d);
        delete d;
        return p;
    }
    COUNTING_HEAP heap;
    TEMP_FOLDER tmp;
};

TEST_F(VideoMovies, SampleDecodesFromMemoryAndFromAFileToTheSameFrames)
{
    const std::vector<uint8_t> bytes = MovieWriter_Write(SampleMovie(0, 1));
    const PLAYED_MOVIE memory = PlayMemory(bytes, &heap);
    // Checked between the two runs, so that a leak is tied to the memory source and cannot be
    // mistaken for one in the file path.
    EXPECT_EQ(heap.live, 0) << "the decoder gives back every block";
    const PLAYED_MOVIE file = PlayFile(bytes);
    EXPECT_EQ(heap.live, 0);
    ASSERT_EQ(memory.finalState, VIDEO_STATE_END) << memory.error;
    ASSERT_EQ(file.finalState, VIDEO_STATE_END) << file.error;
    ASSERT_EQ(memory.pictures.size(), 4u);
    ASSERT_EQ(file.pictures.size(), 4u);
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(memory.pictures[i].y, file.pictures[i].y) << "frame " << i;
        EXPECT_EQ(memory.pictures[i].u, file.pictures[i].u) << "frame " << i;
        EXPECT_EQ(memory.pictures[i].packed, file.pictures[i].packed) << "frame " << i;
    }
}

TEST_F(VideoMovies, PlainAndRangeCodingWithOrWithoutPredictionGiveTheSamePictures)
{
    // The samples differ only in how they are coded, so any difference in the pictures comes from
    // a coding path and not from the transform or motion.
    const PLAYED_MOVIE a = PlayMemory(MovieWriter_Write(SampleMovie(0, 0)), &heap);
    const PLAYED_MOVIE b = PlayMemory(MovieWriter_Write(SampleMovie(1, 1)), &heap);
    const PLAYED_MOVIE c = PlayMemory(MovieWriter_Write(SampleMovie(1, 0)), &heap);
    ASSERT_EQ(a.pictures.size(), 4u);
    ASSERT_EQ(b.pictures.size(), 4u);
    ASSERT_EQ(c.pictures.size(), 4u);
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(a.pictures[i].y, b.pictures[i].y) << "frame " << i;
        EXPECT_EQ(a.pictures[i].v, b.pictures[i].v) << "frame " << i;
        EXPECT_EQ(a.pictures[i].y, c.pictures[i].y) << "frame " << i;
    }
}

TEST_F(VideoMovies, FramesFollowTheTransformMotionAndIntraMapRules)
{
    const MOVIE_SPEC spec = SampleMovie(1, 1);
    const PLAYED_MOVIE p = PlayMemory(MovieWriter_Write(spec), &heap);
    ASSERT_EQ(p.pictures.size(), 4u) << p.error;
    const int32_t w = 48, h = 32;
    // Frame 0: every block replaced.
    VIDEO_MATRICES m;
    // Each frame carries its own quality, so the matrices are rebuilt before its blocks are
    // checked.
    Video_SetQuality(&m, spec.frames[0].quality);
    const std::vector<uint8_t> gray(w * h, 128);
    for (int32_t b = 0; b < 24; b++) {
        // 48 x 32 luma holds four rows of six blocks; block 7 is row 1, column 1.
        const int32_t r = b / 6, c = b % 6;
        ExpectBlock(&p.pictures[0].y[8 * r * w + 8 * c], w, nullptr, spec.frames[0].luma[b], m.q[VIDEO_MATRIX_INTRA_LUMA], true,
                    "intra luma block " + std::to_string(b));
    }
    for (int32_t b = 0; b < 12; b++) {
        // Chroma blocks come in rows of six, three of U and then three of V. Block 10 is row 1,
        // column 4, which is column 1 of the V plane.
        const int32_t r = b / 6, c = b % 6;
        const std::vector<uint8_t>& plane = c < 3 ? p.pictures[0].u : p.pictures[0].v;
        ExpectBlock(&plane[8 * r * (w / 2) + 8 * (c % 3)], w / 2, nullptr, spec.frames[0].chroma[b],
                    m.q[VIDEO_MATRIX_INTRA_CHROMA], true, "intra chroma block " + std::to_string(b));
    }
    // Frame 1: pure motion, no residual.
    const Compensated moved = Compensate(p.pictures[0], spec.frames[1].vectors, w, h);
    // Without a residual there is no transform tolerance, so the planes must match exactly.
    EXPECT_EQ(p.pictures[1].y, moved.y);
    EXPECT_EQ(p.pictures[1].u, moved.u);
    EXPECT_EQ(p.pictures[1].v, moved.v);
    // Frames 2 and 3: motion, then residuals added with matrix 1 (3 for chroma), except the
    // intra-map blocks of frame 2, which are replaced with matrix 0.
    for (int32_t f = 2; f < 4; f++) {
        const MOVIE_FRAME_SPEC& fs = spec.frames[f];
        // The base is built from the decoded picture before it and not from an expected one, so
        // rounding allowed in one frame does not add up in the next.
        const Compensated base = Compensate(p.pictures[f - 1], fs.vectors, w, h);
        Video_SetQuality(&m, fs.quality);
        for (int32_t b = 0; b < 24; b++) {
            const int32_t r = b / 6, c = b % 6, at = 8 * r * w + 8 * c;
            // An empty map means that no block of the frame is replaced.
            const bool replace = !fs.intraMap.empty() && fs.intraMap[b];
            ExpectBlock(&p.pictures[f].y[at], w, &base.y[at], fs.luma[b], m.q[replace ? 0 : 1], replace,
                        "frame " + std::to_string(f) + " luma block " + std::to_string(b));
        }
        for (int32_t b = 0; b < 12; b++) {
            const int32_t r = b / 6, c = b % 6, at = 8 * r * (w / 2) + 8 * (c % 3);
            const std::vector<uint8_t>& plane = c < 3 ? p.pictures[f].u : p.pictures[f].v;
            const std::vector<uint8_t>& basePlane = c < 3 ? base.u : base.v;
            // Chroma is checked as an addition even where the map replaces luma blocks.
            ExpectBlock(&plane[at], w / 2, &basePlane[at], fs.chroma[b], m.q[VIDEO_MATRIX_INTER_CHROMA], false,
                        "frame " + std::to_string(f) + " chroma block " + std::to_string(b));
        }
    }
    // The packed output: bottom-up rows of V, Y, U, 255.
    const DECODED_PICTURE& last = p.pictures[3];
    for (int32_t y = 0; y < h; y += 7)
        for (int32_t x = 0; x < w; x += 5) {
            // Picture row 0 is the last packed row, so y counts back from h - 1. Both chroma
            // planes have half the width and height, hence the halved coordinates.
            const uint8_t* px = &last.packed[((h - 1 - y) * w + x) * 4];
            ASSERT_EQ(px[0], last.v[(y / 2) * (w / 2) + x / 2]);
            ASSERT_EQ(px[1], last.y[y * w + x]);
            ASSERT_EQ(px[2], last.u[(y / 2) * (w / 2) + x / 2]);
            ASSERT_EQ(px[3], 255);
        }
}

TEST_F(VideoMovies, WithoutLoopingTheEndComesOnceAndWithLoopingFramesWrap)
{
    const std::vector<uint8_t> bytes = MovieWriter_Write(SampleMovie(0, 0));
    const PLAYED_MOVIE once = PlayMemory(bytes, &heap);
    EXPECT_EQ(once.finalState, VIDEO_STATE_END);
    EXPECT_EQ(heap.live, 0) << "released once: no block left, none freed twice";

    VIDEO_DECODER* d = new VIDEO_DECODER;
    Video_Construct(d, &heap);
    Video_SetLoop(d, 1);
    int32_t restarts = 0;
    // The callback is a plain function pointer and its lambda can capture nothing, so it reaches
    // the counter through the owner field.
    d->owner = &restarts;
    d->restarted = [](VIDEO_DECODER* dec) { ++*static_cast<int32_t*>(dec->owner); };
    Video_OpenMemory(d, bytes.data(), static_cast<uint32_t>(bytes.size()));
    PLAYED_MOVIE looped = PlayOpened(d, 34, 40);
    EXPECT_EQ(looped.finalState, -1) << "a looping movie does not end";
    // More than 20 pictures from a four-frame movie means that at least five passes were
    // completed, which matches the restart count below.
    EXPECT_GT(looped.pictures.size(), 20u);
    EXPECT_GE(restarts, 5);
    EXPECT_EQ(looped.pictures[4].y, looped.pictures[0].y) << "frame 4 is frame 0 again";
    Video_Destroy(d);
    delete d;
    EXPECT_EQ(heap.live, 0);
}

TEST_F(VideoMovies, CatchUpDecodesAtMostFourFramesAnUpdate)
{
    MOVIE_SPEC spec = SampleMovie(0, 0);
    // Six more copies of frame 1 make ten frames, so the limit for one update is met well before
    // the movie runs out.
    for (int i = 0; i < 6; i++) spec.frames.push_back(spec.frames[1]);
    const std::vector<uint8_t> bytes = MovieWriter_Write(spec);
    VIDEO_DECODER* d = new VIDEO_DECODER;
    Video_Construct(d, &heap);
    Video_OpenMemory(d, bytes.data(), static_cast<uint32_t>(bytes.size()));
    std::vector<uint8_t> memory, out(48 * 32 * 4);
    int32_t fresh = 0;
    // Zero time is enough to read the header and decode the first frame. Once the decoder reports
    // its sizes it needs picture memory before it can go on, and this buffer has to outlive it.
    for (int i = 0; i < 3 && d->nextFrame == 0; i++) {
        if (Video_Update(d, 0, out.data(), 48 * 4, &fresh) == VIDEO_STATE_HEADER_READY) {
            memory.assign(d->pictureMemorySize, 0);
            Video_SetPictureMemory(d, memory.data());
        }
    }
    // Another update without elapsed time must not move on to a second frame.
    Video_Update(d, 0, out.data(), 48 * 4, &fresh);
    ASSERT_EQ(d->nextFrame, 1);
    Video_Update(d, 1000, out.data(), 48 * 4, &fresh);
    // One frame was decoded before and at most four are added, which gives 5.
    EXPECT_EQ(d->nextFrame, 5) << "four frames of the thirty owed";
    EXPECT_EQ(fresh, 1);
    Video_Destroy(d);
    delete d;
}

// ---- Bad input ----

std::vector<uint8_t> WithWord(std::vector<uint8_t> b, size_t at, uint32_t v)
{
    // Writes the word little-endian into a copy, so the good movie stays intact for the other
    // cases.
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return b;
}

TEST_F(VideoMovies, BadMoviesEndInStateEightWithAReason)
{
    const std::vector<uint8_t> good = MovieWriter_Write(SampleMovie(0, 0));
    // Only the lower three bytes of the size are read, which is enough for a chunk this small.
    const uint32_t firstChunk = good[48] | good[49] << 8 | good[50] << 16;
    MOVIE_SPEC farVector = SampleMovie(0, 0);
    // The first square sits at the left edge, so 40 half samples reach 20 samples beyond it.
    farVector.frames[1].vectors[0] = MOTION_VECTOR{-40, 0};
    struct CASE {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> version1 = good;
    version1[0] = 1;
    // Keeps the file header, the complete first chunk and 20 bytes of the next, so the failure
    // comes after a good start and not at the open.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 4096 + firstChunk + 20);
    // Most cases change a single header word: offsets below 4,096 belong to the file header, and
    // the first chunk starts at 4,096. Passing the first chunk's size minus one as the buffer size
    // tests the limit at its exact edge.
    const CASE cases[] = {
        {"version 1", version1},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 4096)},
        {"width 40", WithWord(good, 4, 40)},
        {"height 0", WithWord(good, 8, 0)},
        {"no frame rate", WithWord(good, 20, 0)},
        {"first chunk above the buffer size", WithWord(good, 40, firstChunk - 1)},
        {"chunk past the data", truncated},
        {"next chunk above the buffer size", WithWord(good, 4096, 1u << 20)},
        {"frame entries past the chunk", WithWord(good, 4096 + 4, 100000)},
        {"frame data past the chunk", WithWord(good, 4096 + 8, 1u << 20)},
        {"motion section past the frame", [&] {
             // Frame entries follow the chunk's 8-byte header and are 12 bytes each, so this reads
             // the third word of the second entry. Setting the two upper bytes of the word found
             // there makes the section far longer than its frame.
             std::vector<uint8_t> b = good;
             const uint32_t offset = b[4096 + 8 + 12 + 8] | b[4096 + 8 + 12 + 9] << 8;
             b[4096 + offset + 2] = 0xFF;
             b[4096 + offset + 3] = 0xFF;
             return b;
         }()},
        {"vector outside the reference", MovieWriter_Write(farVector)},
    };
    for (const CASE& c : cases) {
        const PLAYED_MOVIE p = PlayMemory(c.bytes, &heap);
        EXPECT_EQ(p.finalState, VIDEO_STATE_ERROR) << c.what;
        EXPECT_NE(p.error, "") << c.what;
        // The count is checked for each kind of damage, because an error can strike with different
        // blocks already allocated.
        EXPECT_EQ(heap.live, 0) << c.what;
    }
    // The same cut is repeated from disk, where the missing bytes show up as a short read and not
    // as a known buffer length.
    const PLAYED_MOVIE file = PlayFile(truncated);
    EXPECT_EQ(file.finalState, VIDEO_STATE_ERROR) << "a chunk past the end of the file";
    EXPECT_EQ(heap.live, 0);
}

TEST_F(VideoMovies, AFileThatDoesNotOpenGivesStateSeven)
{
    VIDEO_DECODER* d = new VIDEO_DECODER;
    Video_Construct(d, &heap);
    const std::u16string path = Widen(tmp / "missing.vid");
    Video_OpenFile(d, path.c_str());
    int32_t fresh = 0;
    // The first update already reports the failure, before any picture exists, so no output buffer
    // is passed.
    EXPECT_EQ(Video_Update(d, 10, nullptr, 0, &fresh), VIDEO_STATE_OPEN_FAILED);
    Video_Destroy(d);
    delete d;
    EXPECT_EQ(heap.live, 0);
}

}  // namespace
