/*
 * Checks the shadow mask pass in three stages: plain arithmetic and list handling, target creation
 * on a headless device, and the commands the pass records. The mask's state is module-wide, with
 * casters and receivers queued while it is enabled and a render call turning the casters into
 * commands. The recording tests note the list's write pointer, run the pass and decode what was
 * appended. Device set-up goes from graphics to textures to the mask, and shutdown runs in
 * reverse.
 */
#include "common/code/content/shadowmask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Disabling on both sides keeps lists and intensity from passing between tests. It also means
// Disable must accept being called when the mask is already off.
class ShadowMaskTest : public ::testing::Test {
protected:
    void SetUp() override { ShadowMask_Disable(); }
    void TearDown() override { ShadowMask_Disable(); }
};

TEST(ShadowMaskSize, AThirdOfTheDisplayRoundedUpToEight)
{
    struct Case {
        uint32_t w, h, mw, mh;
    };
    // The division truncates before the rounding: 1280 / 3 = 426 goes up to 432, 600 / 3 = 200 is
    // already a multiple of 8, and 2 / 3 = 0 stays 0.
    const Case cases[] = {{1280, 720, 432, 240}, {1920, 1080, 640, 360}, {800, 600, 272, 200}, {2, 2, 0, 0}};
    for (const Case& c : cases) {
        uint32_t w, h;
        ShadowMask_SizeFor(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.mw) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.mh) << c.w << " x " << c.h;
    }
}

TEST(ShadowMaskLight, FlatteningVectorAndAHorizontalLight)
{
    VECTOR4 v;
    float stretch;
    const VECTOR4 slanted = {1.0f, -2.0f, 2.0f, 0.0f};
    // The vector is divided by its y, giving (1 / -2, 1, 2 / -2). The stretch is its length over
    // |y|: 3 / 2 = 1.5.
    EXPECT_TRUE(ShadowMask_FlattenVector(&slanted, &v, &stretch));
    EXPECT_FLOAT_EQ(v.x, -0.5f);
    EXPECT_FLOAT_EQ(v.y, 1.0f);
    EXPECT_FLOAT_EQ(v.z, -1.0f);
    EXPECT_FLOAT_EQ(stretch, 1.5f);
    const VECTOR4 horizontal = {1.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(ShadowMask_FlattenVector(&horizontal, &v, &stretch)) << "y = 0 divides nothing";
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(stretch));
}

TEST_F(ShadowMaskTest, ListsAreBoundedAndOnlyFilledWhileEnabled)
{
    MATRIX4 m = {};
    // This address can't be read, so the list functions may store the pointer but must not follow
    // it.
    SKELETON* mesh = reinterpret_cast<SKELETON*>(0x10);
    EXPECT_EQ(ShadowMask_AddCaster(mesh, &m), 0) << "not enabled";
    EXPECT_EQ(ShadowMask_Enable(-1.0f), 0);
    EXPECT_FLOAT_EQ(ShadowMask_GetIntensity(), 0.0f);
    ASSERT_EQ(ShadowMask_Enable(0.0f), 1) << "intensity 0 still enables the pass";
    for (uint32_t i = 0; i < 80; ++i) ASSERT_EQ(ShadowMask_AddCaster(mesh, &m), 1);
    EXPECT_EQ(ShadowMask_AddCaster(mesh, &m), 0) << "the 81st caster";
    EXPECT_EQ(ShadowMask_AddCaster(nullptr, &m), 0);
    // The matrix is changed before the receivers are added and changed back afterwards, so a
    // stored pointer would read 0 where a copy still reads 7.
    m.m[3][1] = 7.0f;
    for (uint32_t i = 0; i < 32; ++i) ASSERT_EQ(ShadowMask_AddReceiver(mesh, &m), 1);
    EXPECT_EQ(ShadowMask_AddReceiver(mesh, &m), 0) << "the 33rd receiver";
    m.m[3][1] = 0.0f;
    EXPECT_FLOAT_EQ(ShadowMask_GetState()->receivers[5].matrix.m[3][1], 7.0f) << "the matrix is copied";
    ShadowMask_ClearLists();
    EXPECT_EQ(ShadowMask_GetState()->casterCount, 0u);
    ShadowMask_SetIntensity(-3.0f);
    EXPECT_FLOAT_EQ(ShadowMask_GetIntensity(), 0.0f);
    ShadowMask_SetIntensity(0.5f);
    // The material's value is scaled by 254 / 255, so 0.5 becomes about 0.498, while the getter
    // returns the plain intensity.
    EXPECT_FLOAT_EQ(ShadowMask_GetState()->materialIntensity, 0.5f * 254.0f / 255.0f);
}

}  // namespace

#include "gfx/device.h"
#include "gfx/gputhread.h"
#include "tests/support/gfx_device_fixture.h"

namespace {

TEST(ShadowMaskDevice, EnableMakesTargetsAThirdOfTheBackBufferAndDisableFreesThem)
{
    HeadlessGfx_Prepare();
    ASSERT_EQ(Gfx_Init(), 1);
    Texture_InitModule();
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(ShadowMask_Enable(0.7f), 1);
    uint32_t w, h;
    ShadowMask_SizeFor(back->width, back->height, &w, &h);
    EXPECT_EQ(ShadowMask_GetState()->width, w);
    EXPECT_EQ(ShadowMask_GetState()->height, h);
    ASSERT_NE(ShadowMask_GetTexture(), nullptr);
    EXPECT_EQ(ShadowMask_GetTexture()->width, w);
    // This scaling element is the reciprocal of the mask's width, the size of one texel in texture
    // coordinates.
    EXPECT_FLOAT_EQ(ShadowMask_GetState()->scaling[2], 1.0f / static_cast<float>(w));
    // The mask has to go before the texture module and the device that its targets come from.
    ShadowMask_Disable();
    EXPECT_EQ(ShadowMask_GetTexture(), nullptr);
    Texture_ShutdownModule();
    Gfx_Shutdown();
    HeadlessGfx_Reset();
}

}  // namespace

#include "gfx/cmdlist.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "tests/support/one_list_frame.h"

namespace {

// What the pass recorded, in order: colour-write masks, flattening constants and target binds.
struct MASK_PASS_RECORD {
    std::vector<uint32_t> channelWrites;
    std::vector<VECTOR4> flattening;
    std::vector<const void*> colourTargets;  // slot-0 binds, in order
    int32_t clearAfterMaskBound = 0;
};

// Walks the commands from a saved write position to the list's current one. A command is a 4-byte
// header followed by its payload, and kinds of no interest are stepped over by length.
MASK_PASS_RECORD ReadPass(const uint8_t* from, const COMMAND_LIST& list)
{
    MASK_PASS_RECORD r;
    const void* lastColour = nullptr;
    for (const uint8_t* p = from; p + 4 <= list.write;) {
        uint32_t header;
        std::memcpy(&header, p, 4);
        const uint32_t* payload = reinterpret_cast<const uint32_t*>(p + 4);
        const int32_t kind = Cmd_Kind(header);
        if (kind == CMD_CALLBACK1) {
            // Addresses are recorded as 32-bit words, so this works only while the run lies in the
            // low 4 GB. The function address is compared by its low 32 bits for the same reason.
            const auto* run = reinterpret_cast<const STATE_RUN*>(static_cast<uintptr_t>(payload[1]));
            const uint32_t fn = payload[0];
            // The list's first command brings every default state along: not the pass's own.
            if (fn == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_RunRenderStates)) &&
                run->count < RS_COUNT &&
                run->first <= RS_COLORWRITEENABLE && RS_COLORWRITEENABLE < run->first + run->count)
                r.channelWrites.push_back(static_cast<const uint32_t*>(run->values)[RS_COLORWRITEENABLE - run->first]);
            // Constants may be recorded through the cached or the uncached callback, so both are
            // accepted. Only a run starting at register 31 counts as a flattening vector.
            if ((fn == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_RunVertexConstants)) ||
                 fn == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_RunVertexConstantsUncached))) &&
                run->first == 31) {
                VECTOR4 v;
                std::memcpy(&v, run->values, 16);
                r.flattening.push_back(v);
            }
        } else if (kind == CMD_BIND_TARGET && payload[0] == 0) {
            lastColour = reinterpret_cast<const void*>(static_cast<uintptr_t>(payload[1]));
            r.colourTargets.push_back(lastColour);
        } else if (kind == CMD_CLEAR && lastColour == ShadowMask_GetTexture()) {
            r.clearAfterMaskBound = 1;
        }
        // The payload length is padded to a multiple of 4: a length of 6 takes 8 bytes, so the
        // next header is 12 bytes on.
        p += 4 + ((Cmd_Length(header) + 3) & ~3u);
    }
    return r;
}

class ShadowMaskPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessGfx_Prepare();
        ASSERT_EQ(Gfx_Init(), 1);
        Texture_InitModule();
        // Clears a material that an earlier test might have left in the module.
        ShadowMask_SetMaterial(nullptr);
        ASSERT_EQ(ShadowMask_Enable(0.5f), 1);
        screen.width = 1280;
        screen.height = 720;
        CAMERA_VIEW view;
        View_InitPerspective(&view, &screen);
        const VECTOR4 eye = {0.0f, 30.0f, -150.0f, 1.0f}, target = {0.0f, 0.0f, 0.0f, 1.0f};  // past the near plane
        View_LookAt(&view, &eye, &target);
        View_UpdateAll(&view);
        // The pass reads the current view, which is global, so it is saved here and put back in
        // TearDown.
        std::memcpy(static_cast<void*>(&saved), View_Current(), sizeof saved);
        std::memcpy(static_cast<void*>(View_Current()), &view, sizeof view);
        frame = std::make_unique<ONE_LIST_FRAME>(64u << 10);
        Mesh_SetDrawContext(&frame->slot);
        body.radius = 1.0f;
        body.centre = VECTOR4{0.0f, 1.0f, 0.0f, 1.0f};
        for (uint32_t i = 0; i < 4; ++i) here.m[i][i] = farAway.m[i][i] = 1.0f;
        // Row 3 holds the translation. Moving this far along x takes the caster's shadow out of
        // view while the caster stays in the list.
        farAway.m[3][0] = 100000.0f;
    }
    void TearDown() override
    {
        // The draw context points into the frame, so it is unset before the frame is destroyed
        // with the fixture.
        Mesh_SetDrawContext(nullptr);
        std::memcpy(static_cast<void*>(View_Current()), &saved, sizeof saved);
        ShadowMask_Disable();
        Texture_ShutdownModule();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
    }
    TEXTURE_RECORD screen{};
    CAMERA_VIEW saved;
    std::unique_ptr<ONE_LIST_FRAME> frame;
    SKELETON body{};
    MATRIX4 here{}, farAway{};
};

TEST_F(ShadowMaskPass, EachLightWritesItsOwnChannelIntoTheClearedMaskAndTheTargetsComeBack)
{
    ASSERT_EQ(ShadowMask_AddCaster(&body, &here), 1);
    ASSERT_EQ(ShadowMask_AddCaster(&body, &farAway), 1);
    const VECTOR4 lights[2] = {{0.0f, -1.0f, 0.0f, 0.0f}, {1.0f, -2.0f, 0.0f, 0.0f}};
    void* before = frame->list.targets->slot[0].record;
    const uint8_t* start = frame->list.write;
    ShadowMask_Render(0, 2, lights, 1);
    const MASK_PASS_RECORD r = ReadPass(start, frame->list);
    ASSERT_FALSE(r.colourTargets.empty());
    EXPECT_EQ(r.colourTargets.front(), ShadowMask_GetTexture()) << "the pass draws into the mask";
    EXPECT_TRUE(r.clearAfterMaskBound) << "the mask is cleared once bound";
    // Casters form the outer loop and lights the inner one. The far caster still sets its masks
    // 0x1 and 0x2, although nothing is drawn for it, hence four writes before the final 0xF.
    const std::vector<uint32_t> writes = {0x1, 0x2, 0x1, 0x2, 0xF};
    EXPECT_EQ(r.channelWrites, writes) << "light i writes channel i for every caster, then all four channels";
    ASSERT_EQ(r.flattening.size(), 2u) << "only the caster whose shadow is in view is drawn, once a light";
    EXPECT_FLOAT_EQ(r.flattening[0].x, 0.0f);
    // The second light flattens to x = 1 / -2, which also shows that the draws follow the order of
    // the lights.
    EXPECT_FLOAT_EQ(r.flattening[1].x, -0.5f);
    EXPECT_FLOAT_EQ(r.flattening[1].y, 1.0f);
    EXPECT_EQ(frame->list.targets->slot[0].record, before) << "the previous colour target is restored";
}

TEST_F(ShadowMaskPass, OnlyPhaseOneAndAnEnabledMaskRecordAnything)
{
    ASSERT_EQ(ShadowMask_AddCaster(&body, &here), 1);
    const VECTOR4 light = {0.0f, -1.0f, 0.0f, 0.0f};
    const uint8_t* start = frame->list.write;
    ShadowMask_Render(0, 1, &light, 0);
    ShadowMask_Render(0, 1, &light, 2);
    // An unmoved write pointer means that not even a target bind or state change was recorded.
    EXPECT_EQ(frame->list.write, start) << "phases other than 1";
    ShadowMask_Disable();
    ShadowMask_Render(0, 1, &light, 1);
    EXPECT_EQ(frame->list.write, start) << "while disabled";
}

TEST_F(ShadowMaskPass, RecomputedLightsRunFromTheLightPositionToTheCaster)
{
    ASSERT_EQ(ShadowMask_AddCaster(&body, &here), 1);
    const VECTOR4 lamp = {-2.0f, 5.0f, 0.0f, 1.0f};  // up and to the left of the caster at (0, 1, 0)
    const uint8_t* start = frame->list.write;
    ShadowMask_Render(1, 1, &lamp, 1);
    const MASK_PASS_RECORD r = ReadPass(start, frame->list);
    ASSERT_EQ(r.flattening.size(), 1u);
    // The direction is the caster's centre minus the lamp, (0, 1, 0) - (-2, 5, 0) = (2, -4, 0),
    // which gives -0.5. Using the lamp itself as a direction, or aiming at the caster's origin,
    // would give -0.4.
    EXPECT_FLOAT_EQ(r.flattening[0].x, 2.0f / -4.0f);
}

}  // namespace
