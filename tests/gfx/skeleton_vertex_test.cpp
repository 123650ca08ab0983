// Vertex elements by declaration type, half floats, and morph deltas applied by each morph method.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/sysheap.h"
#include "gfx/elemformat.h"
#include "host/gfx/gfx.h"
#include "gfx/skeleton.h"

namespace {

// Gives the float with exactly these bits, for values no literal names, such as a NaN with a
// chosen payload. Copying the bytes avoids reading an integer through a float pointer, which the
// aliasing rules forbid.
float Bits(uint32_t x)
{
    float f;
    std::memcpy(&f, &x, 4);
    return f;
}

// Between 1 and 2 neighbouring halves are 1/1024 apart, so 1 + 1/2048 lies midway between 0x3C00
// and 0x3C01 and goes to the even 0x3C00, while 1 + 3/2048 lies midway between 0x3C01 and 0x3C02
// and goes up to 0x3C02. At the top the spacing is 32: 65519 still rounds down to 65504, and 65520
// is the first value to become infinity.
TEST(HalfFloat, RoundsToNearestEvenFlushesBelowSubnormalsAndSaturatesToInfinity)
{
    struct Case {
        float in;
        uint16_t half;
        bool exact;  // the half holds the value itself
    } cases[] = {
        {1.0f, 0x3C00, true},
        {-2.0f, 0xC000, true},
        {65504.0f, 0x7BFF, true},
        {65519.0f, 0x7BFF, false},
        {65520.0f, 0x7C00, false},  // halfway above the largest half: to even, which is infinity
        {-1e10f, 0xFC00, false},
        {std::numeric_limits<float>::infinity(), 0x7C00, true},
        {Bits(0x7FC00001u), 0x7FFF, false},
        {1.0f + 1.0f / 2048.0f, 0x3C00, false},  // halfway: the even neighbour
        {1.0f + 3.0f / 2048.0f, 0x3C02, false},
        {std::ldexp(1.0f, -24), 0x0001, true},   // the smallest subnormal
        {std::ldexp(1.0f, -25), 0x0000, false},  // halfway to it: even
        {-std::ldexp(1.0f, -26), 0x8000, false},  // below the subnormals: a signed zero
        {std::ldexp(1023.0f, -24), 0x03FF, true},
        {std::ldexp(1.0f, -14), 0x0400, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Half_FromFloat(c.in), c.half) << c.in;
        // Only values a half can hold are converted back. The NaN row has to stay out, since a NaN
        // never compares equal; it gets its own check after the loop.
        if (c.exact) {
            EXPECT_EQ(Half_ToFloat(c.half), c.in) << "back exactly " << c.in;
        }
    }
    EXPECT_TRUE(std::isinf(Half_ToFloat(0x7C00)));
    EXPECT_TRUE(std::isnan(Half_ToFloat(0x7FFF)));
}

// Each row gives four input components, the bytes they must become and the components read back.
// The 9s fill components the type does not store; on reading, a missing y or z comes back as 0 and
// a missing w as 1.
TEST(DeclType, ElementsAreWrittenAndReadByTheirType)
{
    struct Case {
        uint32_t type;
        float in[4];
        std::vector<uint8_t> bytes;
        float back[4];
    };
    // The word's bytes in little-endian order, as they lie in the vertex.
    auto u32 = [](uint32_t w) {
        return std::vector<uint8_t>{uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
    };
    // Takes 32-bit values so that one helper serves signed and unsigned shorts, up to 65535; only
    // the low 16 bits are kept, low byte first.
    auto s16 = [](std::vector<int32_t> v) {
        std::vector<uint8_t> b;
        for (int32_t x : v) b.push_back(uint8_t(x)), b.push_back(uint8_t(uint32_t(x) >> 8));
        return b;
    };
    // Values are scaled, rounded and clamped to the type's range. 0.5 as a normalised byte is
    // 127.5, stored as 128; as a normalised short it is 16383.5, stored as 16384. UBYTE4 takes 300
    // to 255 and -2 to 0. The packed types hold x from bit 22, y from bit 12 and z from bit 2, and
    // the low two bits are 3 for type 13 and 1 for type 14. In type 14, -1.0 is stored as -510, so
    // it does not come back as exactly -1.
    const Case cases[] = {
        {4, {1.0f, 0.5f, 0.0f, 1.0f}, {0x00, 0x80, 0xFF, 0xFF}, {1.0f, 128 / 255.0f, 0.0f, 1.0f}},  // D3DCOLOR: z y x w
        {5, {3.4f, 300.0f, -2.0f, 7.5f}, {3, 255, 0, 8}, {3, 255, 0, 8}},                          // UBYTE4
        {8, {1.0f, 0.5f, 0.0f, 1.0f}, {0xFF, 0x80, 0x00, 0xFF}, {1.0f, 128 / 255.0f, 0.0f, 1.0f}},  // UBYTE4N: x y z w
        {6, {-2.5f, 40000.0f, 9, 9}, s16({-3, 32767}), {-3, 32767, 0, 1}},                         // SHORT2: half away
        {9, {0.5f, -1.0f, 9, 9}, s16({16384, -32767}), {16384 / 32767.0f, -1.0f, 0, 1}},          // SHORT2N
        {11, {1.0f, 0.25f, 9, 9}, s16({65535, 16384}), {1.0f, 16384 / 65535.0f, 0, 1}},           // USHORT2N
        {13, {1.0f, 2.0f, 1023.7f, 9}, u32(1u << 22 | 2u << 12 | 1023u << 2 | 3u), {1, 2, 1023, 1}},  // UDEC3
        {14, {1.0f, -1.0f, 0.0f, 9}, u32(511u << 22 | (uint32_t(-510) & 0x3FF) << 12 | 1u), {1.0f, -510 / 511.0f, 0, 1}},
        {15, {1.0f, -2.0f, 9, 9}, {0x00, 0x3C, 0x00, 0xC0}, {1.0f, -2.0f, 0, 1}},                 // FLOAT16_2
        {0, {2.5f, 9, 9, 9}, u32(0x40200000u), {2.5f, 0, 0, 1}},                                  // FLOAT1
    };
    for (const Case& c : cases) {
        uint8_t out[16] = {};
        DeclType_Write(c.type, c.in, out);
        ASSERT_EQ(DeclType_Size(c.type), c.bytes.size()) << "type " << c.type;
        EXPECT_EQ(std::vector<uint8_t>(out, out + c.bytes.size()), c.bytes) << "written, type " << c.type;
        float back[4];
        // Reads the expected bytes, not the ones just written, so a mistake in the writer cannot
        // cancel one in the reader.
        DeclType_Read(c.type, c.bytes.data(), back);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(back[i], c.back[i]) << "read, type " << c.type << " component " << i;
    }
    uint32_t words[3] = {0x11223344u, 0xAABBCCDDu, 0x55667788u};
    // Two words, 8 bytes apart: words 0 and 2 are changed and word 1 is stepped over. In
    // 0x11223344 byte 0 (0x44) and byte 2 (0x22) change places, while bytes 1 and 3 stay.
    Vertex_SwapBytes02(words, 2, 8);
    EXPECT_EQ(words[0], 0x11443322u);
    EXPECT_EQ(words[1], 0xAABBCCDDu) << "only every step bytes";
    EXPECT_EQ(words[2], 0x55887766u);
}

// One vertex and one run of one delta, the declaration given; the weight goes from 0 to `weight`.
struct MORPH_CASE {
    const char* what;
    uint32_t method;
    std::vector<VERTEX_ELEMENT> elements;
    // A delta is laid out like the vertex. The test goes to weight 0.5, and a weight w moves 2w
    // deltas, so the expected bytes are the vertex plus exactly one whole delta.
    std::vector<uint8_t> vertex, delta, expected;
};

// An element with the byte offset stored from bit 7 of the placement word upwards. The bits below
// it and the other fields stay zero, which also means no scale and bias.
VERTEX_ELEMENT Element(uint32_t usage, uint32_t type, uint32_t offset)
{
    VERTEX_ELEMENT e{};
    e.usageHash = usage;
    e.type = type;
    e.placement = offset << 7;
    return e;
}

// Writes the value's bytes at the given place and lengthens the buffer with zeros if needed;
// passing the current size appends. The argument's type decides how many bytes are written, so
// callers loop over int16_t, or pass unsigned words, on purpose. The byte copy also allows places
// that are not aligned for T.
template <class T>
void Put(std::vector<uint8_t>& b, uint32_t at, T v)
{
    if (b.size() < at + sizeof v) b.resize(at + sizeof v);
    std::memcpy(b.data() + at, &v, sizeof v);
}

// Packs x, y and z into ten bits each, from bits 22, 12 and 2. The mask keeps the two's complement
// form of negative numbers: -5 becomes 0x3FB. The last argument goes into the low two bits
// unmasked, so it must be 0 to 3.
uint32_t Packed(int32_t x, int32_t y, int32_t z, uint32_t w)
{
    return (uint32_t(x) & 0x3FF) << 22 | (uint32_t(y) & 0x3FF) << 12 | (uint32_t(z) & 0x3FF) << 2 | w;
}

// The values are picked so that adding a delta and taking it away again is exact in each format,
// because the test compares bytes and not approximate numbers.
std::vector<MORPH_CASE> MorphCases()
{
    std::vector<MORPH_CASE> cases;
    {
        MORPH_CASE c{"three shorts (5)", 5, {Element(USAGE_POSITION, 7, 0)}, {}, {}, {}};
        for (int16_t v : {100, -100, 7, 55}) Put(c.vertex, uint32_t(c.vertex.size()), v);
        // The fourth delta, 99, is bait: the fourth short of the vertex must still be 55
        // afterwards.
        for (int16_t v : {1000, -1000, 3, 99}) Put(c.delta, uint32_t(c.delta.size()), v);
        for (int16_t v : {1100, -1100, 10, 55}) Put(c.expected, uint32_t(c.expected.size()), v);  // w is not a position
        cases.push_back(c);
    }
    {
        MORPH_CASE c{"floats and a packed normal (10)", 10, {Element(USAGE_POSITION, 2, 0), Element(USAGE_NORMAL, 14, 12)},
                     {}, {}, {}};
        // The normal is moved as packed integers: 10 + 4 = 14 and -5 - 2 = -7, with the low two
        // bits, 1, kept from the vertex.
        Put(c.vertex, 0, 1.0f), Put(c.vertex, 4, 2.0f), Put(c.vertex, 8, 3.0f), Put(c.vertex, 12, Packed(10, -5, 0, 1));
        Put(c.delta, 0, 1.0f), Put(c.delta, 4, 0.0f), Put(c.delta, 8, -1.0f), Put(c.delta, 12, Packed(4, -2, 0, 0));
        Put(c.expected, 0, 2.0f), Put(c.expected, 4, 2.0f), Put(c.expected, 8, 2.0f),
            Put(c.expected, 12, Packed(14, -7, 0, 1));
        cases.push_back(c);
    }
    {
        MORPH_CASE c{"half-float position, others untouched (7)", 7,
                     {Element(USAGE_POSITION, 16, 0), Element(USAGE_COLOR, 4, 8)}, {}, {}, {}};
        for (float v : {1.0f, 2.0f, 3.0f, 1.0f}) Put(c.vertex, uint32_t(c.vertex.size()), Half_FromFloat(v));
        Put(c.vertex, 8, 0x80808080u);
        for (float v : {0.5f, 0.0f, -1.0f, 0.0f}) Put(c.delta, uint32_t(c.delta.size()), Half_FromFloat(v));
        // A nonzero delta for the colour, which this method must skip: the expected colour equals
        // the one in the vertex.
        Put(c.delta, 8, 0x01010101u);
        for (float v : {1.5f, 2.0f, 2.0f, 1.0f}) Put(c.expected, uint32_t(c.expected.size()), Half_FromFloat(v));
        Put(c.expected, 8, 0x80808080u);
        cases.push_back(c);
    }
    {
        MORPH_CASE c{"packed position as integers (3)", 3, {Element(USAGE_POSITION, 13, 0)}, {}, {}, {}};
        // Added field by field: 100 + 8, 200 + 0 and 300 + 4, with the low bits still 3.
        Put(c.vertex, 0, Packed(100, 200, 300, 3));
        Put(c.delta, 0, Packed(8, 0, 4, 0));
        Put(c.expected, 0, Packed(108, 200, 304, 3));
        cases.push_back(c);
    }
    return cases;
}

TEST(Morph, EachMethodMovesTheVertexByTheWeightChange)
{
    for (MORPH_CASE& c : MorphCases()) {
        // A working copy, since the case's own vertex is needed at the end to check the way back
        // to weight 0.
        std::vector<uint8_t> vertex = c.vertex;
        // A run header of 4 bytes with the delta directly behind it, the layout that the target's
        // pointer leads into. The header {1, 0} means one vertex, starting at vertex 0.
        std::vector<uint8_t> runs(4 + c.delta.size());
        MORPH_RUN run{1, 0};
        std::memcpy(runs.data(), &run, 4);
        std::memcpy(runs.data() + 4, c.delta.data(), c.delta.size());
        MORPH_TARGET target{nullptr, 0, 1, reinterpret_cast<MORPH_RUN*>(runs.data())};
        STREAM stream{};
        stream.stride = static_cast<uint32_t>(vertex.size());
        stream.byteSize = stream.stride;
        stream.data = vertex.data();
        SKELETON s{};
        s.morphMethod = c.method;
        s.declaration.count = static_cast<uint32_t>(c.elements.size());
        s.declaration.elements = c.elements.data();
        // The caller passes both the old and the new weight, and the vertex moves by their
        // difference. That is why equal weights return 0 below, and why going from 0.5 to 0
        // restores the original bytes.
        EXPECT_EQ(Morph_ApplyTarget(&s, &target, 0.0f, 0.5f, &stream), 1) << c.what;
        EXPECT_EQ(vertex, c.expected) << c.what;
        EXPECT_EQ(Morph_ApplyTarget(&s, &target, 0.5f, 0.5f, &stream), 0) << c.what << ": no change, nothing done";
        EXPECT_EQ(Morph_ApplyTarget(&s, &target, 0.5f, 0.0f, &stream), 1) << c.what;
        EXPECT_EQ(vertex, c.vertex) << c.what << ": back to weight 0";
    }
}

TEST(Morph, AStreamWithoutDataOfItsOwnIsLeftAlone)
{
    float delta[3] = {1, 1, 1};
    std::vector<uint8_t> runs(16);
    MORPH_RUN run{1, 0};
    std::memcpy(runs.data(), &run, 4);
    std::memcpy(runs.data() + 4, delta, 12);
    MORPH_TARGET target{nullptr, 0, 1, reinterpret_cast<MORPH_RUN*>(runs.data())};
    // Its data pointer stays null although stride and size are set. The weight does change here,
    // from 0 to 1, so the result 0 comes from the stream and not from equal weights.
    STREAM shared{};
    shared.stride = 12;
    shared.byteSize = 12;
    shared.flags = STREAM_SHARED;  // reads group 0's buffer; its data pointer is cleared
    SKELETON s{};
    s.morphMethod = 9;
    EXPECT_EQ(Morph_ApplyTarget(&s, &target, 0.0f, 1.0f, &shared), 0);
}

// A mesh of one stream group built in memory: elements at their offsets, vertices of the stride.
struct ADAPT_MESH {
    std::vector<VERTEX_ELEMENT> elements;
    std::vector<uint8_t> data;
    STREAM stream{};
    STREAM_GROUP group{};
    SKELETON s{};
    // The elements are taken by value because adapting rewrites them in place; the caller's own
    // list stays as the original to compare with. Vertices start as zeros, and tests fill them
    // through data before adapting.
    ADAPT_MESH(std::vector<VERTEX_ELEMENT> e, uint32_t stride, uint32_t vertices) : elements(std::move(e))
    {
        data.assign(stride * vertices, 0);
        stream.stride = stride;
        stream.byteSize = stride * vertices;
        stream.data = data.data();
        group.set.countWord = 1;
        group.set.streams = &stream;
        s.groupCount = 1;
        s.groups = &group;
        s.declaration.count = static_cast<uint32_t>(elements.size());
        s.declaration.elements = elements.data();
    }
    // Restoring puts the elements and the stride back but leaves the stream's data to its holder,
    // so a vertex copy made by adapting is freed here. The pointer comparison tells such a copy
    // from the vector's memory, which must not go to the system heap. A test may already have
    // restored, so a second restore has to be harmless.
    ~ADAPT_MESH()
    {
        Skeleton_RestoreVertexFormat(&s);
        if (stream.data != data.data()) Heap_GetSystemHeap()->Free(stream.data, u"test", __LINE__);
    }
    // Goes by the stream's present data and stride, so it finds a vertex in the stored layout as
    // well as in the adapted one.
    uint8_t* Vertex(uint32_t v) { return static_cast<uint8_t*>(stream.data) + v * stream.stride; }
};

// Adds a scale and a bias to an element: four floats each, at float positions 8 and 12 of the
// record, together with the placement bit 0x8.
VERTEX_ELEMENT Scaled(uint32_t usage, uint32_t type, uint32_t offset, float scale, float bias)
{
    VERTEX_ELEMENT e = Element(usage, type, offset);
    e.placement |= 0x8;
    float* f = reinterpret_cast<float*>(&e);
    for (int c = 0; c < 4; ++c) f[8 + c] = scale, f[12 + c] = bias;
    return e;
}

TEST(VertexAdaptation, TypesTheDeviceLacksAreWidenedIntoTheSmallestGapOrAWiderVertex)
{
    const uint32_t TEXCOORD = 0x1C7EE841u;
    // First case: the 4-byte uv grows to 8 bytes, no gap holds it, so it goes to the end at 20 and
    // the stride becomes 28. Second case: normal and uv give up their places, leaving bytes 12 to
    // 24 and 28 to 32 free. The normal, now 12 bytes, goes first and fills the former; the uv
    // starts at 28 and lengthens the vertex by 4, to 36. Were the uv placed first, it could take
    // the gap that the normal needs.
    struct Case {
        const char* what;
        uint32_t caps;
        std::vector<VERTEX_ELEMENT> elements;
        uint32_t stride;
        std::vector<uint32_t> types, offsets;  // afterwards, per element
        uint32_t newStride;
    } cases[] = {
        {"half uv without room: the vertex grows", HOSTGFX_DECLCAPS_ALL & ~HOSTGFX_DECLCAPS_FLOAT16_2,
         {Element(USAGE_POSITION, 2, 0), Element(TEXCOORD, 15, 12), Element(USAGE_COLOR, 4, 16)}, 20,
         {2, 1, 4}, {0, 20, 16}, 28},
        {"largest first into the smallest gap that holds it",
         HOSTGFX_DECLCAPS_ALL & ~(HOSTGFX_DECLCAPS_FLOAT16_2 | HOSTGFX_DECLCAPS_DEC3N),
         {Element(USAGE_POSITION, 2, 0), Element(USAGE_NORMAL, 14, 12), Element(TEXCOORD, 15, 20),
          Element(USAGE_COLOR, 4, 24)},
         32, {2, 2, 1, 4}, {0, 12, 28, 24}, 36},
        {"a device with every type", HOSTGFX_DECLCAPS_ALL,
         {Element(USAGE_POSITION, 2, 0), Element(TEXCOORD, 15, 12)}, 16, {2, 15}, {0, 12}, 16},
    };
    for (const Case& c : cases) {
        ADAPT_MESH m(c.elements, c.stride, 2);
        float position[4] = {1, 2, 3, 1}, uv[4] = {0.5f, -0.25f, 0, 1}, normal[4] = {1, -1, 0, 1};
        for (uint32_t v = 0; v < 2; ++v) {
            // The position is written at the start of the vertex whatever the elements say, so
            // each case must keep it at offset 0.
            DeclType_Write(2, position, m.data.data() + v * c.stride);
            for (const VERTEX_ELEMENT& e : c.elements) {
                if (e.usageHash == TEXCOORD) DeclType_Write(15, uv, m.data.data() + v * c.stride + Element_Offset(&e));
                if (e.usageHash == USAGE_NORMAL) DeclType_Write(14, normal, m.data.data() + v * c.stride + Element_Offset(&e));
                if (e.usageHash == USAGE_COLOR) std::memcpy(m.data.data() + v * c.stride + Element_Offset(&e), "\x11\x22\x33\x44", 4);
            }
        }
        uint8_t packed[4];
        // Packing loses precision, so the wanted normal is replaced by what its packed form reads
        // back as; -1, for instance, becomes -510/511.
        DeclType_Write(14, normal, packed);
        DeclType_Read(14, packed, normal);  // what the stored normal holds
        EXPECT_EQ(Skeleton_AdaptVertexFormat(&m.s, c.caps), c.caps == HOSTGFX_DECLCAPS_ALL ? 0 : 1) << c.what;
        EXPECT_EQ(m.stream.stride, c.newStride) << c.what;
        EXPECT_EQ(m.stream.byteSize, 2 * c.newStride) << c.what;
        for (size_t i = 0; i < c.elements.size(); ++i) {
            EXPECT_EQ(Element_Type(&m.elements[i]), c.types[i]) << c.what << " element " << i;
            EXPECT_EQ(Element_Offset(&m.elements[i]), c.offsets[i]) << c.what << " element " << i;
        }
        for (uint32_t v = 0; v < 2; ++v) {
            for (size_t i = 0; i < c.elements.size(); ++i) {
                float got[4];
                DeclType_Read(Element_Type(&m.elements[i]), m.Vertex(v) + Element_Offset(&m.elements[i]), got);
                const float* want = m.elements[i].usageHash == TEXCOORD ? uv : m.elements[i].usageHash == USAGE_NORMAL ? normal : position;
                // A colour keeps its type and is compared as raw bytes; the position picked above
                // as its wanted value is not used.
                if (m.elements[i].usageHash == USAGE_COLOR) {
                    EXPECT_EQ(std::memcmp(m.Vertex(v) + Element_Offset(&m.elements[i]), "\x11\x22\x33\x44", 4), 0) << c.what;
                    continue;
                }
                // Two components only, because the uv has no more than two.
                for (int k = 0; k < 2; ++k) EXPECT_FLOAT_EQ(got[k], want[k]) << c.what << " vertex " << v << " element " << i;
            }
        }
        if (c.caps != HOSTGFX_DECLCAPS_ALL) {
            EXPECT_NE(m.stream.flags & STREAM_DATA_COPY, 0u) << c.what << ": a copy owned by the stream";
            // Kept because the test frees this copy itself after restoring. Pointing the stream
            // back at the vector afterwards keeps the destructor from freeing the copy a second
            // time.
            void* copy = m.stream.data;
            Skeleton_RestoreVertexFormat(&m.s);
            EXPECT_EQ(std::memcmp(m.elements.data(), c.elements.data(), c.elements.size() * sizeof(VERTEX_ELEMENT)), 0)
                << c.what << ": the stored elements come back";
            EXPECT_EQ(m.stream.stride, c.stride);
            EXPECT_EQ(m.s.spare6[1], 0u);
            Heap_GetSystemHeap()->Free(copy, u"test", __LINE__);
            m.stream.data = m.data.data();
        }
    }
}

TEST(VertexAdaptation, NormalisedBytesAndShortsKeepTheirDataOrBecomeColours)
{
    {
        // Scaled: the integer forms read the same bytes, the scale and bias carry the normalising.
        ADAPT_MESH m({Scaled(USAGE_POSITION, 10, 0, 2.0f, 0.5f), Scaled(USAGE_COLOR, 8, 8, 1.0f, 0.25f)}, 12, 1);
        ASSERT_EQ(Skeleton_AdaptVertexFormat(&m.s, HOSTGFX_DECLCAPS_ALL & ~(HOSTGFX_DECLCAPS_SHORT4N | HOSTGFX_DECLCAPS_UBYTE4N)), 1);
        EXPECT_EQ(Element_Type(&m.elements[0]), 7u);
        EXPECT_EQ(Element_Type(&m.elements[1]), 5u);
        const float* f0 = reinterpret_cast<const float*>(&m.elements[0]);
        const float* f1 = reinterpret_cast<const float*>(&m.elements[1]);
        EXPECT_FLOAT_EQ(f0[8], 2.0f / 32767.0f);
        EXPECT_FLOAT_EQ(f0[12], 0.5f * 32767.0f);
        EXPECT_FLOAT_EQ(f1[8], 1.0f / 255.0f);
        EXPECT_FLOAT_EQ(f1[12], 0.25f * 255.0f);
        EXPECT_EQ(m.stream.data, m.data.data()) << "the vertices are untouched";
        EXPECT_EQ(m.stream.stride, 12u);
    }
    {
        // Without a scale (or without UBYTE4), normalised bytes become a colour: bytes 0 and 2 swap.
        ADAPT_MESH m({Element(USAGE_POSITION, 2, 0), Element(USAGE_COLOR, 8, 12)}, 16, 2);
        for (uint32_t v = 0; v < 2; ++v) std::memcpy(m.data.data() + 16 * v + 12, "\x01\x02\x03\x04", 4);
        ASSERT_EQ(Skeleton_AdaptVertexFormat(&m.s, HOSTGFX_DECLCAPS_ALL & ~HOSTGFX_DECLCAPS_UBYTE4N), 1);
        EXPECT_EQ(Element_Type(&m.elements[1]), 4u);
        EXPECT_EQ(m.stream.stride, 16u);
        for (uint32_t v = 0; v < 2; ++v) EXPECT_EQ(std::memcmp(m.Vertex(v) + 12, "\x03\x02\x01\x04", 4), 0) << v;
        EXPECT_EQ(m.data[12], 1) << "the stored vertices are left as they are";
    }
    {
        // Declared before the mesh, so it is destroyed after it: the mesh's destructor still works
        // on a skeleton that points at this target.
        MORPH_TARGET target{};
        ADAPT_MESH m({Element(USAGE_POSITION, 16, 0)}, 8, 1);
        m.s.morphTargetCount = 1;
        m.s.morphTargets = &target;
        // Capabilities of 0 offer none of the optional types, so a half-float position would be
        // widened if the mesh had no morph target.
        EXPECT_EQ(Skeleton_AdaptVertexFormat(&m.s, 0), 0) << "morph deltas follow the stored layout";
        EXPECT_EQ(Element_Type(&m.elements[0]), 16u);
    }
}

}  // namespace
