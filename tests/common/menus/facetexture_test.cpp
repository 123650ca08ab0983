// A created player's face texture from his face bytes: the coefficient rule and order, the texture
// modes' threshold, the gamma, the quick quality, the skin tint and band, and the work texture.
#include "common/code/menus/facetexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/code/roster/rosterrecords.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"

namespace {

// A 32-bit ARGB texture with its own memory, filled with one colour.
struct ARGB_TEXTURE {
    TEXTURE_RECORD t{};
    std::vector<uint8_t> memory;
    ARGB_TEXTURE(uint32_t w, uint32_t h, uint32_t colour)
    {
        uint32_t size = 0;
        Texture_GetSize(TEXFMT_A8R8G8B8, w, h, 1, 1, 1, &size, nullptr, 0, nullptr);
        memory.assign(size + 16, 0);
        uint8_t* p = memory.data();
        p += (16 - reinterpret_cast<uintptr_t>(p) % 16) % 16;
        Texture_Create(&t, TEXFMT_A8R8G8B8, w, h, 1, 1, 1, p, 0, 0, nullptr, 0);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) Set(x, y, colour);
    }
    ~ARGB_TEXTURE() { Texture_Release(&t); }
    void Set(uint32_t x, uint32_t y, uint32_t v) { Texture_WriteTexelRaw(&t, v, x, y, 0, 0, 0); }
    uint32_t Get(uint32_t x, uint32_t y) const { return Texture_ReadTexelRaw(&t, x, y, 0, 0, 0); }
};

constexpr uint32_t kWidth = 4, kHeight = 16, kBand = kHeight / FACE_SKIN_TONES;

uint32_t Grey(uint32_t v) { return 0xFF000000u | v << 16 | v << 8 | v; }
// Each strip row its own colour, so that a test can tell which row was read.
uint32_t StripColour(uint32_t y) { return 0xFF000000u | (40 + y * 10) << 16 | (30 + y * 8) << 8 | (20 + y * 6); }

class FaceSynthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) strip.Set(x, y, StripColour(y));
        for (int32_t i = 0; i < FACE_TEXTURE_MODES; ++i) modes.push_back(std::make_unique<ARGB_TEXTURE>(kWidth, kHeight, Grey(127)));
        FaceCoeffs_Clear(&coefficients);
    }
    // The synthesis record over the test's images, as FaceTexture_Begin fills it from a head.
    void Fill(FACE_SYNTH* s, bool withStrip = true)
    {
        s->width = kWidth;
        s->height = kHeight;
        s->base = &base.t;
        s->strip = withStrip ? &strip.t : nullptr;
        for (int32_t i = 0; i < FACE_TEXTURE_MODES; ++i) s->modes[i] = &modes[static_cast<size_t>(i)]->t;
        s->target = &target.t;
        s->workMemory = nullptr;
    }
    // Mode m weighted by g.
    void Weigh(int32_t m, float g) { coefficients.values[FACE_FIRST_TEXTURE_COEFFICIENT + m] = g / FACE_MODE_WEIGHTS[m]; }

    ARGB_TEXTURE base{kWidth, kHeight, Grey(128)};
    ARGB_TEXTURE strip{kWidth, kHeight, 0};
    ARGB_TEXTURE target{kWidth, kHeight, 0x12345678u};
    std::vector<std::unique_ptr<ARGB_TEXTURE>> modes;
    FACE_COEFFICIENTS coefficients{};
};

}  // namespace

TEST(FaceCoefficients, EachByteSpansMinusToPlusTwelveAndTheTextureBytesComeBeforeTheAsymmetricOnes)
{
    const struct {
        uint8_t byte;
        float value;
    } bytes[] = {{0, -12.0f}, {255, 12.0f}, {127, -0.0471f}, {128, 0.0471f}};
    for (const auto& b : bytes) EXPECT_NEAR(FaceCoeffs_FromByte(b.byte), b.value, 1e-4f) << int(b.byte);

    PLAYER_RECORD player{};
    for (int32_t i = 0; i < FACE_COEFFICIENT_COUNT; ++i) player.arrays202[i] = static_cast<uint8_t>(i);
    FACE_COEFFICIENTS c;
    FaceCoeffs_Clear(&c);
    FaceCoeffs_FromPlayer(&c, &player);
    const struct {
        int32_t coefficient, byte;
    } places[] = {{0, 0}, {49, 49}, {80, 50}, {129, 99}, {50, 100}, {79, 129}};
    for (const auto& p : places)
        EXPECT_FLOAT_EQ(c.values[p.coefficient], FaceCoeffs_FromByte(static_cast<uint8_t>(p.byte))) << p.coefficient;
    FaceCoeffs_Release(&c);
    FaceCoeffs_Clear(&c);
    for (float v : c.values) EXPECT_EQ(v, 0.0f);
}

// Bytes 127 and 128 lie a step either side of 0: only the modes weighted at least 0.1487 reach
// the threshold.
TEST(FaceCoefficients, BytesNextToTheMiddlePassOnlyTheHeaviestModes)
{
    for (uint8_t byte : {127, 128}) {
        std::vector<int32_t> passing;
        for (int32_t m = 0; m < FACE_TEXTURE_MODES; ++m)
            if (std::fabs(FACE_MODE_WEIGHTS[m] * FaceCoeffs_FromByte(byte)) >= FACE_MODE_THRESHOLD) passing.push_back(m);
        EXPECT_EQ(passing, (std::vector<int32_t>{0, 1, 2, 3, 6})) << int(byte);
    }
}

// The quick gamma gives the power's byte for every plane value, the ends and the clamps included.
TEST(FaceGamma, TheStepsGiveThePowersByteEverywhere)
{
    EXPECT_EQ(FaceTexture_Gamma(128.0f), 104);
    EXPECT_EQ(FaceTexture_Gamma(255.0f), 255);
    EXPECT_EQ(FaceTexture_Gamma(-3.0f), 0);
    EXPECT_EQ(FaceTexture_Gamma(400.0f), 255);
    int32_t differ = 0;
    for (int32_t i = -1000; i <= 270000; ++i) {
        const float v = static_cast<float>(i) / 1000.0f;
        differ += FaceTexture_Gamma(v) != FaceTexture_GammaDirect(v) ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(FaceSynthTest, ModesAddTheirWeightedDifferencesBeforeTheGammaAndSmallWeightsAndLateModesAreSkipped)
{
    modes[0]->Set(1, 1, Grey(254));   // +127 from the middle
    modes[37]->Set(1, 1, Grey(254));
    const struct {
        const char* what;
        int32_t mode;
        float g;
        int32_t quality;
        uint32_t expected;  // at (1, 1)
    } cases[] = {
        {"no mode: the gamma alone maps 128 to 104", -1, 0.0f, 0, Grey(104)},
        {"128 + 127 is 255, kept by the gamma", 0, 1.0f, 0, Grey(255)},
        {"below 0 writes 0", 0, -2.0f, 0, Grey(0)},
        {"a weighted coefficient inside the threshold is skipped", 0, 0.006f, 0, Grey(104)},
        {"the quick quality stops before mode 37", 37, 1.0f, 1, Grey(104)},
        {"every other quality takes mode 37", 37, 1.0f, 0, Grey(255)},
    };
    for (const auto& c : cases) {
        FaceCoeffs_Clear(&coefficients);
        if (c.mode >= 0) Weigh(c.mode, c.g);
        FACE_SYNTH s;
        Fill(&s);
        FaceTexture_Synthesize(&coefficients, &s, c.quality, nullptr);
        EXPECT_EQ(target.Get(1, 1), c.expected) << c.what;
        EXPECT_EQ(target.Get(2, 5), Grey(104)) << "a texel the modes leave alone, " << c.what;
        EXPECT_EQ(target.Get(0, kHeight - 1), Grey(104)) << "no band without a player, " << c.what;
    }
    // A missing mode image is skipped.
    FaceCoeffs_Clear(&coefficients);
    Weigh(0, 1.0f);
    FACE_SYNTH s;
    Fill(&s);
    s.modes[0] = nullptr;
    FaceTexture_Synthesize(&coefficients, &s, 0, nullptr);
    EXPECT_EQ(target.Get(1, 1), Grey(104));
}

// The tint moves every texel so that the first takes the colour at the last row of the player's
// band; the band itself goes into the bottom rows.
TEST_F(FaceSynthTest, ThePlayersToneTintsTheFaceAndItsBandFillsTheBottomRows)
{
    for (uint32_t tone : {0u, 7u, 3u}) {
        PLAYER_RECORD player{};
        player.word120 = tone << 3 | 0x4u;  // his tone and the created bit
        FACE_SYNTH s;
        Fill(&s);
        FaceTexture_Synthesize(&coefficients, &s, 0, &player);
        const uint32_t sample = StripColour((tone + 1) * kBand - 1);
        EXPECT_EQ(target.Get(0, 0), sample) << tone;
        EXPECT_EQ(target.Get(3, 4), sample) << "a uniform face takes the sample everywhere, tone " << tone;
        for (uint32_t row = 0; row < kBand; ++row)
            EXPECT_EQ(target.Get(2, kHeight - kBand + row), StripColour(tone * kBand + row)) << "band row " << row << ", tone " << tone;
    }
    // Without a strip a player's face is neither tinted nor banded.
    PLAYER_RECORD player{};
    player.word120 = 7u << 3;
    FACE_SYNTH s;
    Fill(&s, false);
    FaceTexture_Synthesize(&coefficients, &s, 0, &player);
    EXPECT_EQ(target.Get(0, kHeight - 1), Grey(104));
}

TEST_F(FaceSynthTest, WithoutAMeanFaceNothingIsWrittenAndAWorkTextureIsMadeAndFreed)
{
    FACE_SYNTH s;
    FaceTexture_Begin(&s, nullptr, &target.t);
    EXPECT_EQ(s.base, nullptr);
    EXPECT_EQ(s.width, FACE_DEFAULT_SIZE);
    EXPECT_EQ(s.target, &target.t);
    EXPECT_EQ(s.workMemory, nullptr) << "a given target needs no work memory";
    FaceTexture_Synthesize(&coefficients, &s, 0, nullptr);
    EXPECT_EQ(target.Get(1, 1), 0x12345678u) << "the target untouched";
    FaceTexture_End(&s);

    FaceTexture_Begin(&s, nullptr, nullptr);
    ASSERT_NE(s.workMemory, nullptr);
    ASSERT_EQ(s.target, &s.work);
    EXPECT_EQ(s.work.width, FACE_DEFAULT_SIZE);
    EXPECT_EQ(s.work.height, FACE_DEFAULT_SIZE);
    EXPECT_EQ(s.work.format, FACE_TEXTURE_FORMAT);
    FaceTexture_End(&s);
    EXPECT_EQ(s.workMemory, nullptr);
    FaceTexture_End(&s);  // twice is harmless

    // A target smaller than the face is refused rather than written past.
    ARGB_TEXTURE small(2, 2, 0x12345678u);
    FACE_SYNTH t;
    Fill(&t);
    t.target = &small.t;
    FaceTexture_Synthesize(&coefficients, &t, 0, nullptr);
    EXPECT_EQ(small.Get(1, 1), 0x12345678u);
}

// The face data set's control blocks are taken as they are, by the handlers the program registers.
TEST(FaceDataSet, TheControlBlockHandlersAcceptTheirBlocksWhileRegistered)
{
    FgControl_RegisterHandler();
    FgSliders_RegisterHandler();
    FgControl_RegisterHandler();  // once only
    for (NAME_HASH type : {FGCONTROL_RESOURCE_TYPE, FGSLIDERS_RESOURCE_TYPE}) {
        ZQRESOURCEHANDLER* h = ResourceHandler_Find(&Resource_GetGlobal()->handlers, type);
        ASSERT_NE(h, nullptr) << std::hex << type;
        EXPECT_EQ(h->Load(nullptr, nullptr), 1);
    }
    FgControl_UnregisterHandler();
    FgSliders_UnregisterHandler();
    EXPECT_EQ(ResourceHandler_Find(&Resource_GetGlobal()->handlers, FGCONTROL_RESOURCE_TYPE), nullptr);
}
