/*
 * Checks the cloth that hangs on a player's bones, from the per-frame update of a garment's handle
 * to the memory its instance is built in. The first tests need no resources: they pass hand-made
 * bone matrices to shorts and jersey handles and read back the turn result, the slides and the
 * stored root height. The later ones write cloth pieces to a temporary archive, load it as a
 * package and build instances in static buffers. Order matters there: the cloth handler is
 * registered before the load, and handles are released before the tables, the package and the
 * handler go.
 */
#include "basketball/code/playercloth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "basketball/code/playermodel.h"
#include "common/code/animation/cloth.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/cloth/clothwriter.h"
#include "basketball/code/playerloader.h"
#include "zqresource/context.h"

namespace {

// A body's bone matrices: every joint at the root's place, axes as given.
struct BONES {
    // Each joint gets unit axes and a translation of (0, height, 0) in row 3, so m[3][1] of joint
    // 0 is the root height that the jersey follows.
    explicit BONES(float height = 100.0f)
    {
        for (MATRIX4& m : j) {
            std::memset(&m, 0, sizeof m);
            m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
            m.m[3][1] = height;
        }
    }
    void TurnRoot90()
    {
        MATRIX4& r = j[0];
        // 48 bytes are the three axis rows of four floats. Row 3 is left alone, so the turn does
        // not change the root's height and cannot be taken for a drop.
        std::memset(r.m, 0, 48);
        r.m[0][2] = -1.0f;  // x axis to -z
        r.m[1][1] = 1.0f;
        r.m[2][0] = 1.0f;   // z axis to x
    }
    alignas(16) MATRIX4 j[23];
};

}  // namespace

TEST(PlayerCloth, AHandleWithoutAnInstanceIsReleasedAtOnce)
{
    alignas(128) SHORTS_CLOTH_HANDLE shorts{};
    alignas(128) JERSEY_CLOTH_HANDLE jersey{};
    // A stamp other than 0 with no instance shows that the missing instance decides: the release
    // returns 0 and does not look for a job to wait on.
    shorts.frameStamp = jersey.frameStamp = 77;
    EXPECT_EQ(PlayerModel_ReleaseHandle(&shorts), 0);
    EXPECT_EQ(PlayerModel_ReleaseHandleMember(&jersey), 0);
    EXPECT_EQ(PlayerModel_ReleaseHandle(nullptr), 0);
}

TEST(PlayerCloth, ARightAngleTurnOfTheRootIsALargeTurnForBothGarments)
{
    SHORTS_CLOTH_HANDLE shorts{};
    JERSEY_CLOTH_HANDLE jersey{};
    BONES before, after;
    after.TurnRoot90();
    // Reset stores the root's axis from this pose, which is what the first update compares
    // against. Without it the handle would count as new and report a large turn, as the fresh one
    // does below.
    ShortsCloth_Reset(&shorts, before.j);
    JerseyCloth_Reset(&jersey, before.j);
    EXPECT_EQ(ShortsCloth_Update(&shorts, before.j), 0) << "no turn";
    EXPECT_EQ(JerseyCloth_Update(&jersey, before.j, 1.0f / 60.0f, 1.0f), 0);
    EXPECT_EQ(ShortsCloth_Update(&shorts, after.j), 1);
    EXPECT_EQ(JerseyCloth_Update(&jersey, after.j, 1.0f / 60.0f, 1.0f), 1);
    // The same turned pose a second time is no turn, because the update before it stored the new
    // axis. A large turn is therefore reported for one frame.
    EXPECT_EQ(ShortsCloth_Update(&shorts, after.j), 0) << "the axis is kept for the next frame";
    SHORTS_CLOTH_HANDLE fresh{};
    // The zeroed handle holds no axis from an earlier frame, so even an unturned pose gives 1.
    EXPECT_EQ(ShortsCloth_Update(&fresh, before.j), 1) << "a new handle restarts its cloth";
}

TEST(PlayerCloth, TheJerseySlidesFollowTheRootsDropWithinTheirLimits)
{
    struct CASE {
        float slide, drop, step, scale, expected;
    };
    // The slide becomes slide + drop - 100 x |step|, held between 0 and 4 x scale. Row 1: 0 + 10 -
    // 1.6 = 8.4, under the limit of 12. Row 2: 2 + 10 - 1.6 = 10.4, cut to 4. Row 3: 1 - 10 - 1.6
    // = -10.6, raised to 0. Row 4: 1 + 10 - 1.6 = 9.4, the same decay for a negative step.
    const CASE cases[] = {
        {0.0f, 10.0f, 0.016f, 3.0f, 10.0f - 1.6f},  // t + 10 - 100 k
        {2.0f, 10.0f, 0.016f, 1.0f, 4.0f},          // not below 4 x scale
        {1.0f, -10.0f, 0.016f, 1.0f, 0.0f},         // a rise: not above 0
        {1.0f, 10.0f, -0.016f, 3.0f, 11.0f - 1.6f}, // the step's size counts
    };
    for (const CASE& c : cases) {
        JERSEY_CLOTH_HANDLE h{};
        BONES start(100.0f), dropped(100.0f - c.drop);
        JerseyCloth_Reset(&h, start.j);
        h.slideT = h.slideU = c.slide;
        JerseyCloth_Update(&h, dropped.j, c.step, c.scale);
        EXPECT_NEAR(h.slideT, c.expected, 1e-4f) << c.slide << " " << c.drop;
        EXPECT_NEAR(h.slideU, c.expected, 1e-4f);
        EXPECT_EQ(h.rootHeight, 100.0f - c.drop);
    }
    JERSEY_CLOTH_HANDLE h{};
    // after is an untouched twin of dropped, there to compare the joints with once the update has
    // run.
    BONES start, dropped(90.0f), after(90.0f);
    JerseyCloth_Reset(&h, start.j);
    h.slideT = 1.5f;
    JerseyCloth_Update(&h, dropped.j, 0.0f, 1.0f);
    EXPECT_EQ(h.slideT, 1.5f) << "no time step: the slides keep their values";
    // Keeping the old height means the fall from 100 to 90 is not lost: it is still there to be
    // counted by the next update that has a time step.
    EXPECT_EQ(h.rootHeight, 100.0f) << "and the root height too";
    EXPECT_EQ(std::memcmp(dropped.j, after.j, sizeof after.j), 0) << "and no joint moves";
}

TEST(PlayerCloth, TheShortsHangBetweenDownAndThePairTheyAimAt)
{
    BONES b;
    // With nothing to aim at, just the down part is left: -1 x 0.4 = -0.4. The result is not
    // scaled back to unit length.
    const VECTOR4 d = ShortsCloth_Direction(b.j);
    // Without the pair's joints every joint names the root: nothing to aim at, straight down.
    EXPECT_FLOAT_EQ(d.y, -0.4f);
    EXPECT_FLOAT_EQ(d.x, 0.0f);
    EXPECT_EQ(Cloth_DownVector()->y, -1.0f);
}

TEST(PlayerCloth, HandlesAreSizedForTheLargestGarmentAndHoldTheirInstanceOneLineIn)
{
    TestSupport_StartEngineResources();
    Cloth_RegisterResourceHandler();
    TEMP_FOLDER tmp;
    // Three body types, each with one pair of shorts and five jersey cuts, make 18 pieces, so
    // every combination looked up below exists.
    std::vector<std::pair<NAME_HASH, CLOTH_WRITER_DESC>> pieces;
    for (int32_t b = 0; b < 3; ++b) {
        pieces.push_back({ClothWriter_ShortsName(b), ClothWriter_Shorts(b)});
        for (int32_t c = 0; c < 5; ++c) pieces.push_back({ClothWriter_JerseyName(c, b), ClothWriter_Jersey(c, b)});
    }
    ASSERT_TRUE(Archive_SaveFile(tmp / "cloth.iff", ClothWriter_Archive(pieces)));
    const std::string path = tmp / "cloth.iff";
    const std::u16string wide(path.begin(), path.end());
    ZQSTATICCONTEXT context;
    constexpr NAME_HASH kPackage = 0xC1077002u;
    ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1), 1);
    // Even with no garment the size is not 0: the 128 bytes are the line that the handle's own
    // record takes in front of the instance.
    EXPECT_EQ(JerseyCloth_MaxSize(), 128u) << "no tables acquired: no garment";
    PlayerItems_Acquire(nullptr);
    // The expected maximum is worked out from the loaded pieces themselves, so it follows the
    // writer's sizes and needs no fixed number here.
    uint32_t largest = 0;
    for (int32_t c = 0; c < 5; ++c)
        for (int32_t b = 0; b < 3; ++b) {
            const uint32_t size = Cloth_InstanceSize(PlayerItem_GetCloth(1, c, b), 0);
            if (size > largest) largest = size;
        }
    EXPECT_GT(largest, 0u);
    EXPECT_EQ(JerseyCloth_MaxSize(), largest + 128);
    EXPECT_EQ(PlayerModel_GetHandleSize(0), JerseyCloth_MaxSize());
    EXPECT_EQ(PlayerModel_GetHandleSize(1), PlayerCloth_MaxSize());
    EXPECT_EQ(PlayerModel_GetHandleSize(2), 8u) << "no player cloth: the third handle is its record alone";
    EXPECT_EQ(PlayerModel_GetHandleAlignment(1), 128u);

    PLAYER_RECORD fat{};
    // The body type sits in word112 from bit 5 up, so type 2 is 0x40. The assertion below makes
    // sure of that before the garments chosen by it are compared.
    fat.word112 |= 2u << 5;  // body type 2
    ASSERT_EQ(PlayerLook_BodyType(&fat), 2);
    // Static, because 128 KB is a lot for a stack. The 128-byte alignment lets the instance start
    // exactly one line in.
    alignas(128) static uint8_t block[2][65536];
    void* places[3] = {block[0], block[1], nullptr};
    void* handles[3] = {};
    PlayerModel_CreateHandles(&fat, places, handles);
    auto* jersey = static_cast<JERSEY_CLOTH_HANDLE*>(handles[0]);
    auto* shorts = static_cast<SHORTS_CLOTH_HANDLE*>(handles[1]);
    ASSERT_NE(jersey->instance, nullptr);
    ASSERT_NE(shorts->instance, nullptr);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(jersey->instance), block[0] + 128);
    // The rest data tells which resource an instance was built from. In the lookup the first
    // argument is 1 for a jersey and 0 for shorts, then come the cut and the body type.
    EXPECT_EQ(Cloth_Rest(jersey->instance), Cloth_Rest(PlayerItem_GetCloth(1, 1, 2))) << "the default cut, his body type";
    EXPECT_EQ(Cloth_Rest(shorts->instance), Cloth_Rest(PlayerItem_GetCloth(0, 1, 2)));
    EXPECT_EQ(handles[2], nullptr);
    EXPECT_EQ(PlayerModel_ReleaseHandle(shorts), 0) << "no job ran: nothing to wait for";
    // The shorts were already released by the line above, so this also covers a second release of
    // the same handle. The instances are built from the package's cloth and must go before the
    // tables and the package.
    PlayerModel_ReleaseHandles(handles);
    PlayerItems_Release();
    EXPECT_EQ(PlayerItem_GetCloth(1, 1, 2), nullptr) << "the tables go with their last user";
    Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
    Cloth_UnregisterResourceHandler();
}

// The player's own cloth instance: without its resource the buffer holds the cleared record alone;
// with it, the instance sits at the first 128-byte line at least 8 bytes in, inside the size asked.
TEST(PlayerCloth, ThePlayersOwnInstanceSitsOnTheFirstLinePastItsRecord)
{
    TestSupport_StartEngineResources();
    Cloth_RegisterResourceHandler();
    // Nothing is loaded yet, so size and alignment are those of the bare record: a 4-byte instance
    // field and a 4-byte stamp.
    EXPECT_EQ(PlayerCloth_InstanceAlignment(), 4u);
    EXPECT_EQ(PlayerCloth_InstanceSize(), 8u);
    alignas(128) static uint8_t block[4096];
    // The fill makes the zeros below meaningful: they can only come from
    // PlayerCloth_CreateInstance clearing the record.
    std::memset(block, 0xAB, sizeof block);
    EXPECT_EQ(PlayerCloth_CreateInstance(block), block);
    const auto* record = reinterpret_cast<const PLAYERCLOTH_RECORD*>(block);
    EXPECT_EQ(record->instance, nullptr);
    EXPECT_EQ(record->frameStamp, 0u);
    PlayerCloth_ReleaseInstance(block);
    PlayerCloth_ReleaseInstance(nullptr);
    EXPECT_EQ(PlayerCloth_CreateInstance(nullptr), nullptr);

    TEMP_FOLDER tmp;
    const CLOTH_WRITER_DESC desc = ClothWriter_Shorts(1);
    ASSERT_TRUE(Archive_SaveFile(tmp / "pcloth.iff", ClothWriter_Archive({{PLAYERCLOTH_RESOURCE_NAME, desc}})));
    const std::string path = tmp / "pcloth.iff";
    const std::u16string wide(path.begin(), path.end());
    ZQSTATICCONTEXT context;
    constexpr NAME_HASH kPackage = 0xC1077003u;
    ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1), 1);
    const CLOTH_RESOURCE* cloth = Cloth_FindResource(PLAYERCLOTH_RESOURCE_NAME);
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(PlayerCloth_InstanceAlignment(), 128u);
    // The extra 128 bytes cover the record and the gap up to the next line, wherever in a line the
    // buffer begins.
    EXPECT_EQ(PlayerCloth_InstanceSize(), Cloth_InstanceSize(cloth, 0) + 128u);
    ASSERT_LE(PlayerCloth_InstanceSize(), sizeof block);
    // A buffer on a line puts the instance one line in; one 120 bytes past a line, 8 bytes in.
    for (uint32_t offset : {0u, 120u}) {
        // The instance goes to the next multiple of 128 at or after offset + 8. Offset 0 gives 8,
        // rounded up to 128; offset 120 gives 128, which is already on a line. Both end at block +
        // 128.
        uint8_t* buffer = block + offset;
        PlayerCloth_CreateInstance(buffer);
        const auto* r = reinterpret_cast<const PLAYERCLOTH_RECORD*>(buffer);
        ASSERT_NE(r->instance, nullptr) << offset;
        EXPECT_EQ(reinterpret_cast<uint8_t*>(r->instance), block + 128) << offset;
        // Offset 0 is the tight case: 128 + the instance size is exactly the size asked for. At
        // offset 120 there are 120 bytes to spare.
        EXPECT_LE(reinterpret_cast<uint8_t*>(r->instance) + Cloth_InstanceSize(cloth, 0), buffer + PlayerCloth_InstanceSize());
        PlayerCloth_ReleaseInstance(buffer);
        EXPECT_EQ(r->instance, nullptr);
    }
    Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
    Cloth_UnregisterResourceHandler();
}
