/*
 * Takes cloth from stored block to moving particles: blocks made by the cloth writer are copied
 * into aligned memory, loaded, then reset and stepped in place. Loading comes first because it
 * turns stored references into the addresses that the accessors follow, and a reset comes before a
 * step because it places the particles on the pose. In the calls that name a build, 1 picks the
 * vector build and 0 the scalar one. The last test reaches the same loader through an archive on
 * disk and the resource handler.
 */
#include "common/code/animation/cloth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/cloth/clothwriter.h"
#include "zqresource/context.h"

namespace {

// A block in memory aligned as the archive loads it, fixed up by the checked load.
struct LOADED {
    explicit LOADED(const std::vector<uint8_t>& bytes) : size(static_cast<uint32_t>(bytes.size()))
    {
        // The 128 spare bytes lie past the size that Load passes on, so they are not part of the
        // block being checked.
        memory = static_cast<uint8_t*>(::operator new(size + 128, std::align_val_t(128)));
        std::memcpy(memory, bytes.data(), size);
    }
    ~LOADED() { ::operator delete(memory, std::align_val_t(128)); }
    // The destructor frees the memory, so a copy would free it a second time.
    LOADED(const LOADED&) = delete;
    LOADED& operator=(const LOADED&) = delete;
    // Works on the memory in place: after a successful load the block holds addresses into itself
    // and no longer matches the stored bytes.
    int32_t Load(const char** error = nullptr) { return Cloth_LoadBlock(memory, size, error); }
    CLOTH_RESOURCE* Header() { return reinterpret_cast<CLOTH_RESOURCE*>(memory); }
    uint8_t* memory;
    uint32_t size;
};

// An identity pose of `count` joints (three rows of four floats each).
std::vector<float> Pose(uint32_t count, float x = 0.0f, float y = 0.0f, float z = 0.0f)
{
    std::vector<float> j(12 * count, 0.0f);
    for (uint32_t i = 0; i < count; ++i) {
        // Elements 0, 5 and 10 are the diagonal of a three by four matrix; 3, 7 and 11 end its
        // rows and hold the translation, the same for each joint.
        j[12 * i + 0] = j[12 * i + 5] = j[12 * i + 10] = 1.0f;
        j[12 * i + 3] = x;
        j[12 * i + 7] = y;
        j[12 * i + 11] = z;
    }
    return j;
}

CLOTH_WRITER_PARTICLE At(float x, float y, float z)
{
    CLOTH_WRITER_PARTICLE p{};
    p.rest = VECTOR4{x, y, z, 1.0f};
    // The rest of the particle stays zero, so its whole weight sits in the first slot and a
    // one-joint pose is enough to skin it.
    p.weight[0] = 1024;
    return p;
}

// Keeps the low ten bits of the two's complement value, so a negative offset fits its field: -5
// becomes 0x3FB, which is 1019.
uint32_t Ten10(int32_t v) { return static_cast<uint32_t>(v) & 0x3FFu; }

float Length(const VECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A sphere capsule of radius 5 at the origin (particles 0 and 1), two pinned targets at distances
// 3 and 6, and a block of eight free particles.
CLOTH_WRITER_DESC SphereCloth()
{
    CLOTH_WRITER_DESC d;
    // Both capsule ends sit at the origin, which makes the capsule a sphere. With the eight free
    // particles added below, the count is 16, keeping to the multiple of 8 that the loader insists
    // on.
    d.particles = {At(0, 0, 0), At(0, 0, 0), At(3, 0, 0), At(0, 6, 0), At(0, 0, 20), At(0, 0, 21), At(0, 0, 22), At(0, 0, 23)};
    for (int32_t i = 0; i < 8; ++i) d.particles.push_back(At(30.0f + i, 0, 0));
    d.pinned = 8;
    // The collision words name particles 2 and 3, so these two targets alone are tested against
    // the sphere.
    d.capsules.push_back({5.0f, 5.0f, {Cloth_CollisionWord(2, 0, 0), Cloth_CollisionWord(3, 0, 0)}, {}});
    d.damping = 0.0f;
    return d;
}

}  // namespace

TEST(ClothInstances, SizesFollowTheCountsAndRiseToWholeLines)
{
    struct CASE {
        uint32_t n, v, k, flags, instance, output;
    };
    // An instance takes 208 bytes plus 32 for each particle, and 16 more for each capsule when
    // they are copied: 208 + 64 * 32 = 2256, and three capsules bring it to 2304, which is 18 *
    // 128. The output takes 36 bytes a vertex, so 100 vertices need 3600, raised to 29 * 128 =
    // 3712.
    const CASE cases[] = {
        {64, 0, 3, 0, 2304, 0},                              // 2256 raised
        {64, 0, 3, CLOTH_INSTANCE_CAPSULE_COPY, 2304, 0},    // 2304 already whole
        {8, 0, 0, 0, 512, 0},                                // 464 raised
        {8, 100, 0, 0, 512, 3712},                           // 3600 raised
    };
    for (const CASE& c : cases) {
        CLOTH_RESOURCE r{};
        // The layout word packs three counts: particles in the low 12 bits, vertices from bit 12
        // and capsules from bit 26.
        r.layout = c.n | (c.v << 12) | (c.k << 26);
        EXPECT_EQ(Cloth_InstanceSize(&r, c.flags), c.instance) << "N " << c.n << " K " << c.k;
        EXPECT_EQ(Cloth_OutputSize(&r), c.output) << "V " << c.v;
    }
    EXPECT_EQ(Cloth_InstanceSize(nullptr, 0), 0u);
    EXPECT_EQ(Cloth_OutputSize(nullptr), 0u);
    EXPECT_EQ(Cloth_InstanceAlignment(), 128u);
    EXPECT_EQ(Cloth_OutputAlignment(), 128u);
}

TEST(ClothInstances, AnInstanceHasItsOwnPositionsAndSharesItsCapsulesUnlessCopied)
{
    LOADED block(ClothWriter_Write(ClothWriter_Shorts(1)));
    ASSERT_EQ(block.Load(), 1);
    CLOTH_RESOURCE* res = block.Header();
    // Asked with the copy flag because that is the larger size, so one check against the buffer
    // covers both instances made below.
    const uint32_t bytes = Cloth_InstanceSize(res, CLOTH_INSTANCE_CAPSULE_COPY);
    alignas(128) static uint8_t buffers[3][8192];
    ASSERT_LE(bytes, sizeof buffers[0]);

    // The fill gives the refused call something to disturb: a header written before the alignment
    // check would overwrite the 0xAB bytes.
    std::memset(buffers[2], 0xAB, sizeof buffers[2]);
    EXPECT_EQ(Cloth_CreateInstance(res, buffers[2] + 16, 0), nullptr) << "16-byte but not 128-byte aligned";
    EXPECT_EQ(buffers[2][16], 0xAB) << "a refused buffer is not written";
    EXPECT_EQ(Cloth_CreateInstance(nullptr, buffers[2], 0), nullptr);
    EXPECT_EQ(Cloth_CreateInstance(res, nullptr, 0), nullptr);

    CLOTH_INSTANCE* shared = Cloth_CreateInstance(res, buffers[0], 0);
    CLOTH_INSTANCE* own = Cloth_CreateInstance(res, buffers[1], CLOTH_INSTANCE_CAPSULE_COPY);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(own, nullptr);
    const uint32_t n = Cloth_ParticleCount(res);
    // An instance is laid out as 208 bytes of header, the current positions, the previous
    // positions at 16 bytes each, and then its own capsules if it copies them. The rest positions
    // are not in it, so the resource has to outlive its instances.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(Cloth_Current(shared)), buffers[0] + 208);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(Cloth_Previous(shared)), buffers[0] + 208 + 16 * n);
    EXPECT_EQ(Cloth_Rest(shared), Cloth_Rest(res)) << "the rest positions stay shared";
    // The flag shares its word with the pinned count, so code reading the count has to mask it
    // out.
    EXPECT_NE(shared->pinned & CLOTH_INSTANCE_FLAG, 0u);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(Cloth_Capsules(own)), buffers[1] + 208 + 32 * n);

    // The shared instance's capsule table is the resource's own, so this write shows up there,
    // while the instance made with a copy keeps the radii it was created with.
    Cloth_SetCapsuleRadii(shared, 1, 3.0f, 4.0f);
    EXPECT_EQ(Cloth_Capsules(res)[1].radius0, 3.0f) << "without a copy one user's radii are every user's";
    EXPECT_NE(Cloth_Capsules(own)[1].radius0, 3.0f);
    Cloth_SetCapsuleRadii(own, 2, 6.0f, 7.0f);
    EXPECT_EQ(Cloth_Capsules(own)[2].radius1, 7.0f);
    EXPECT_NE(Cloth_Capsules(res)[2].radius1, 7.0f);
    const CLOTH_CAPSULE before = Cloth_Capsules(res)[2];
    // The shorts have three capsules, so the count itself is the first index past the table, right
    // behind the capsule saved above.
    Cloth_SetCapsuleRadii(res, Cloth_CapsuleCount(res), 9.0f, 9.0f);
    Cloth_SetCapsuleRadii(res, 1000, 9.0f, 9.0f);
    EXPECT_EQ(std::memcmp(&before, &Cloth_Capsules(res)[2], sizeof before), 0) << "a capsule past the table changes nothing";
    Cloth_ReleaseInstance(shared);
}

TEST(ClothResources, TheFixUpTurnsEveryReferenceIntoItsTargetAndLeavesNoneNull)
{
    alignas(16) uint8_t block[256] = {};
    CLOTH_RESOURCE* h = reinterpret_cast<CLOTH_RESOURCE*>(block);
    // A stored reference is the distance from its own word to the target, plus one. Here that is
    // 89, and 120 + 89 - 1 leads back to 208. The added one makes stored references odd, which
    // tells them from resolved, even addresses.
    h->rest = 208 - 120 + 1;   // the word at 120 names offset 208
    h->current = 224 - 112 + 1;
    // Zero means no target and has to stay zero; resolving it like the others would give an
    // address just before the word itself.
    h->capsules = 0;
    Cloth_FixUpResource(h);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(h->rest)), block + 208);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(h->current)), block + 224);
    EXPECT_EQ(h->capsules, 0u);
}

TEST(ClothResources, EveryPlaceholderGarmentLoads)
{
    for (int32_t cut = 0; cut < CLOTH_WRITER_CUTS; ++cut)
        for (int32_t body = 0; body < CLOTH_WRITER_BODY_TYPES; ++body) {
            // A new block for each pass, since loading rewrites the memory it is given.
            LOADED jersey(ClothWriter_Write(ClothWriter_Jersey(cut, body)));
            const char* error = "";
            EXPECT_EQ(jersey.Load(&error), 1) << error;
            EXPECT_EQ(jersey.Header()->jointsNeeded, 10u) << "the jersey is skinned up to the torso joint";
        }
    for (int32_t body = 0; body < CLOTH_WRITER_BODY_TYPES; ++body) {
        LOADED shorts(ClothWriter_Write(ClothWriter_Shorts(body)));
        const char* error = "";
        EXPECT_EQ(shorts.Load(&error), 1) << error;
        EXPECT_EQ(Cloth_CapsuleCount(shorts.Header()), 3u);
    }
}

TEST(ClothResources, ABadBlockIsRefusedWithAReasonAndLeftAsStored)
{
    const std::vector<uint8_t> good = ClothWriter_Write(ClothWriter_Shorts(0));
    // The tables are found by following the block's own header references, so the damage below
    // lands in the intended table wherever the writer placed it.
    const uint32_t capsules = ClothWriter_ReferenceTarget(good, 132);
    const uint32_t stretch = ClothWriter_ReferenceTarget(good, 140);
    const uint32_t map = ClothWriter_ReferenceTarget(good, 124);
    const uint32_t particleWords = ClothWriter_ReferenceTarget(good, 148);
    const uint32_t targetWords = ClothWriter_ReferenceTarget(good, 136);
    // The blocks are plain bytes here, so words go in and out by memcpy, which needs neither
    // alignment nor a cast to another type.
    auto put = [](std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); };
    auto get = [](const std::vector<uint8_t>& b, uint32_t at) {
        uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    struct DAMAGE {
        const char* what;
        uint32_t at, value;
    };
    const uint32_t layout = get(good, 184), pinned = get(good, 192);
    // Each case changes one word of a good block. Adding 4 to the layout word raises N by 4, and
    // adding 2 << 12 raises V by 2, breaking one multiple each. Adding 4 to a reference moves its
    // target off alignment but keeps it odd, while adding 1 makes it even, the mark of a resolved
    // address. The overlap cases encode a valid target as distance plus one, so only the check for
    // overlapping ranges can catch them.
    const DAMAGE cases[] = {
        {"N not a multiple of 8", 184, (layout & ~0xFFFu) | ((layout & 0xFFFu) + 4)},
        {"P above N", 192, (pinned & ~0xFFFu) | ((layout & 0xFFFu) + 8)},
        {"a capsule end that is not pinned", 192, 0},
        {"V not a multiple of 4", 184, layout + (2u << 12)},
        {"a reference past the block", 120, static_cast<uint32_t>(good.size())},
        {"an unaligned reference", 128, get(good, 128) + 4},
        {"an even (address) reference", 124, get(good, 124) + 1},
        {"a particle run off a 4-word boundary", capsules + 16 + 8, get(good, capsules + 16 + 8) + (1u << 16)},
        {"a collision run past the block", capsules + 8, (get(good, capsules + 8) & 0xFFFF0000u) | 0xFFFFu},
        {"a particle collision word past N", particleWords, 4095},
        {"a target collision word past P", targetWords, Cloth_CollisionWord(pinned & 0xFFFu, 0, 0)},
        {"a constraint past N", stretch, (4000u << 10) | 1u},
        {"a vertex neighbour before the first particle", map, 0u | (Ten10(-5) << 12)},
        {"a zero sub-step rate", 152, 0},
        {"positions written over the header", 112, 1},
        {"previous positions written over the rest positions", 116, ClothWriter_ReferenceTarget(good, 120) - 116 + 1},
        {"a capsule table inside the skin table", 132, ClothWriter_ReferenceTarget(good, 128) - 132 + 1},
    };
    for (const DAMAGE& c : cases) {
        // Starting again from the good bytes keeps the cases apart, so a refusal can only come
        // from the one changed word.
        std::vector<uint8_t> bad = good;
        put(&bad, c.at, c.value);
        LOADED block(bad);
        const char* error = nullptr;
        EXPECT_EQ(block.Load(&error), 0) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        // Comparing the whole block shows that checking ends before the first reference is
        // resolved; a fix-up done along the way would leave some words changed.
        EXPECT_EQ(std::memcmp(block.memory, bad.data(), bad.size()), 0) << c.what << ": a refused block stays as stored";
    }
    // The cut falls inside the header, so the size has to be checked before the fields can be
    // relied on.
    LOADED shortBlock(std::vector<uint8_t>(good.begin(), good.begin() + 200));
    EXPECT_EQ(shortBlock.Load(), 0) << "shorter than a header";
}

TEST(ClothSolver, SubStepsAreTheTimeTimesTheRateRoundedUp)
{
    CLOTH_RESOURCE r{};
    r.rate = 10.0f;
    struct CASE {
        float dt;
        int32_t steps;
    };
    // In float arithmetic 0.2f * 10 rounds to exactly 2 and gives two steps; in double it would
    // stay just above 2 and give three. Zero, negative, NaN and infinite times all give no steps.
    const CASE cases[] = {{0.25f, 3},  // 2.5
                          {0.3125f, 4}, {0.2f, 2}, {0.0f, 0}, {-0.25f, 0}, {NAN, 0}, {INFINITY, 0}};
    for (const CASE& c : cases) EXPECT_EQ(Cloth_SubStepCount(&r, c.dt), c.steps) << c.dt;
    r.rate = 12.0f;
    EXPECT_EQ(Cloth_SubStepCount(&r, 0.25f), 3) << "3.0 is whole";
    // A million sub-steps would be due here, so the result has to be the cap.
    r.rate = 1.0e6f;
    EXPECT_EQ(Cloth_SubStepCount(&r, 1.0f), static_cast<int32_t>(CLOTH_MAX_SUBSTEPS)) << "a frame runs a bounded number";
}

TEST(ClothSolver, ATargetInsideASphereCapsuleIsPushedToItsSurfaceAndOneOutsideStays)
{
    for (int32_t vector = 0; vector < 2; ++vector) {
        // The solver writes positions into the block, so each build gets a fresh one.
        LOADED block(ClothWriter_Write(SphereCloth()));
        ASSERT_EQ(block.Load(), 1);
        CLOTH_RESOURCE* c = block.Header();
        const std::vector<float> pose = Pose(1);
        // The reset also runs collision on the pinned targets, so no step is needed: particle 2
        // goes from (3, 0, 0) to (5, 0, 0). Particle 3 is outside the radius and is compared
        // exactly, since it must not be recomputed.
        Cloth_ResetBuild(vector, c, pose.data(), 1.0f);
        EXPECT_NEAR(Length(Cloth_Current(c)[2]), 5.0f, 1e-5f) << "distance 3 ends at the radius";
        EXPECT_NEAR(Cloth_Current(c)[2].x, 5.0f, 1e-5f) << "along its own direction";
        EXPECT_EQ(Length(Cloth_Current(c)[3]), 6.0f) << "distance 6 is left alone";
        EXPECT_EQ(Cloth_Current(c)[2].w, 1.0f);
    }
}

TEST(ClothSolver, AResetThenAStepOfNoTimeLeavesTheCollidedSkinnedPositionsAtRest)
{
    LOADED block(ClothWriter_Write(SphereCloth()));
    ASSERT_EQ(block.Load(), 1);
    CLOTH_RESOURCE* c = block.Header();
    const std::vector<float> pose = Pose(1, 10.0f, 20.0f, 30.0f);
    Cloth_Reset(c, pose.data(), 1.0f);
    const uint32_t n = Cloth_ParticleCount(c);
    // Copied out because the step works on the same arrays.
    std::vector<VECTOR4> after(Cloth_Current(c), Cloth_Current(c) + n);
    // The pose moves 5 along x while no time passes, so a particle that followed the pose or
    // gravity would show up in the byte comparison.
    const std::vector<float> moved = Pose(1, 15.0f, 20.0f, 30.0f);
    const VECTOR4 down{0.0f, -1.0f, 0.0f, 0.0f};
    Cloth_Step(c, &down, 0.0f, moved.data(), 1.0f);
    for (uint32_t i = 0; i < n; ++i) {
        EXPECT_EQ(std::memcmp(&after[i], &Cloth_Current(c)[i], 16), 0) << "particle " << i << " stays";
        EXPECT_EQ(std::memcmp(&Cloth_Previous(c)[i], &Cloth_Current(c)[i], 16), 0) << "no velocity after a reset";
    }
    EXPECT_EQ(c->anchor.x, 15.0f) << "the anchor still takes the new pose";
    // In world space particle 2 would be near x = 15; held relative to the anchor it keeps the 5
    // that collision gave it.
    EXPECT_EQ(Cloth_Current(c)[2].x, 5.0f) << "simulation space is anchor-relative";
}

TEST(ClothSolver, TheShortestFrameStillMovesAQuarterSubStepWhileLimitsUseTheRealStep)
{
    CLOTH_WRITER_DESC d = SphereCloth();
    d.rate = 120.0f;
    d.inertiaH = d.inertiaV = 1.0f;
    // At 100 units a second the limit allows 0.1 in a step of 0.001, far less than the 50 the pose
    // moves. Taking the quarter sub-step of 1/480 for the limit would allow about 0.208 instead.
    d.driftLimitH = 100.0f;
    LOADED block(ClothWriter_Write(d));
    ASSERT_EQ(block.Load(), 1);
    CLOTH_RESOURCE* c = block.Header();
    const std::vector<float> pose = Pose(1), moved = Pose(1, -50.0f, 0.0f, 0.0f);
    Cloth_Reset(c, pose.data(), 1.0f);
    const VECTOR4 none{0.0f, 0.0f, 0.0f, 0.0f};
    Cloth_Step(c, &none, 0.001f, moved.data(), 1.0f);
    EXPECT_FLOAT_EQ(c->lastRate, 480.0f) << "x = 1/480 though dt is 0.001";
    EXPECT_FLOAT_EQ(c->lastShift.x, 0.001f * 100.0f) << "the drift limit takes h = 0.001";
}

TEST(ClothSolver, WithFullDampingFreeParticlesMoveOnlyByGravityAndShift)
{
    CLOTH_WRITER_DESC d = SphereCloth();
    d.damping = 1.0f;
    d.accelScale = 1000.0f;
    d.rate = 10.0f;
    LOADED block(ClothWriter_Write(d));
    ASSERT_EQ(block.Load(), 1);
    CLOTH_RESOURCE* c = block.Header();
    const std::vector<float> pose = Pose(1);
    Cloth_Reset(c, pose.data(), 1.0f);
    // A velocity that damping 1 must forget.
    for (uint32_t i = 8; i < 16; ++i) Cloth_Previous(c)[i].y += 7.0f;
    const VECTOR4 before = Cloth_Current(c)[9];
    const VECTOR4 down{0.0f, -1.0f, 0.0f, 0.0f};
    Cloth_Step(c, &down, 0.1f, pose.data(), 1.0f);  // one sub-step, h = 0.1
    // Half of 1000 times 0.1 squared is a drop of 5. Particle 9 is free, has no collision word and
    // the pose stands still, so nothing else moves it; any velocity left over would add to the
    // drop.
    EXPECT_NEAR(Cloth_Current(c)[9].y, before.y - 0.5f * 1000.0f * 0.01f, 1e-4f);
    EXPECT_EQ(Cloth_Current(c)[9].x, before.x);
}

TEST(ClothSolver, TheTwoBuildsAgreeOnTheJerseyOverAHundredStepsOfAMovingPose)
{
    LOADED vector(ClothWriter_Write(ClothWriter_Jersey(1, 1)));
    LOADED scalar(ClothWriter_Write(ClothWriter_Jersey(1, 1)));
    ASSERT_EQ(vector.Load(), 1);
    ASSERT_EQ(scalar.Load(), 1);
    const VECTOR4 down{0.0f, -1.0f, 0.0f, 0.0f};
    const float scale = 1.08f;
    auto pose = [scale](int32_t frame) {
        // 23 joints is more than the ten the jersey needs. All of them share one matrix that turns
        // about y by 0.02 radians a frame, slides 3 units along x and bobs 8 units around a height
        // of 100.
        std::vector<float> p = Pose(23);
        const float turn = 0.02f * static_cast<float>(frame), c = std::cos(turn), s = std::sin(turn);
        for (uint32_t j = 0; j < 23; ++j) {
            float* m = p.data() + 12 * j;
            m[0] = c * scale;
            m[2] = s * scale;
            m[5] = scale;
            m[8] = -s * scale;
            m[10] = c * scale;
            m[3] = 3.0f * static_cast<float>(frame);
            m[7] = 100.0f + 8.0f * std::sin(0.3f * static_cast<float>(frame));
        }
        return p;
    };
    const std::vector<float> first = pose(0);
    // Both builds start from the same pose and get the same inputs each frame, so any difference
    // comes from the arithmetic and can add up over the hundred steps.
    Cloth_ResetBuild(1, vector.Header(), first.data(), scale);
    Cloth_ResetBuild(0, scalar.Header(), first.data(), scale);
    float worst = 0.0f;
    for (int32_t f = 1; f <= 100; ++f) {
        const std::vector<float> p = pose(f);
        Cloth_StepBuild(1, vector.Header(), &down, 1.0f / 60.0f, p.data(), scale);
        Cloth_StepBuild(0, scalar.Header(), &down, 1.0f / 60.0f, p.data(), scale);
    }
    const uint32_t n = Cloth_ParticleCount(vector.Header());
    for (uint32_t i = 0; i < n; ++i) {
        const VECTOR4 a = Cloth_Current(vector.Header())[i], b = Cloth_Current(scalar.Header())[i];
        // std::fmax returns its other argument when one is NaN, so a NaN distance would leave the
        // worst value as it was. Checking for finite values first ends the test instead.
        ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(b.x)) << i;
        worst = std::fmax(worst, Length(VECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}));
    }
    EXPECT_LT(worst, 0.25f) << "the vector build stays within a quarter unit of the reference";
    const uint32_t v = Cloth_VertexCount(vector.Header());
    std::vector<CLOTH_VERTEX> va(v), vb(v);
    Cloth_WriteVerticesBuild(1, vector.Header(), va.data());
    Cloth_WriteVerticesBuild(0, scalar.Header(), vb.data());
    for (uint32_t i = 0; i < v; ++i) {
        float dot = 0.0f;
        for (int32_t k = 0; k < 3; ++k) dot += static_cast<float>(va[i].normal[k]) * static_cast<float>(vb[i].normal[k]);
        // The normals are 16-bit integers with 32767 standing for one, so dividing by its square
        // gives the cosine of the angle between them; 0.99 allows about 8 degrees.
        EXPECT_GT(dot / (32767.0f * 32767.0f), 0.99f) << "vertex " << i;
        EXPECT_NEAR(va[i].position[1], vb[i].position[1], 0.25f);
    }
    // The jersey hangs: its lowest ring stays below its pinned top.
    EXPECT_LT(Cloth_Current(scalar.Header())[n - 1].y, Cloth_Current(scalar.Header())[8].y);
}

TEST(ClothResources, TheHandlerLoadsTheArchivesGarmentsAndRefusesNone)
{
    TestSupport_StartEngineResources();
    // The handler has to be registered before the context is loaded, because it is what resolves
    // the garments as they come in.
    Cloth_RegisterResourceHandler();
    TEMP_FOLDER tmp;
    ASSERT_TRUE(Archive_SaveFile(tmp / "c.iff", ClothWriter_Archive({{0x123u, ClothWriter_Jersey(0, 2)}, {0x456u, ClothWriter_Shorts(2)}})));
    const std::string path = tmp / "c.iff";
    // The loader takes a 16-bit path, and copying character by character is right for ASCII names.
    const std::u16string wide(path.begin(), path.end());
    ZQSTATICCONTEXT context;
    constexpr NAME_HASH kPackage = 0xC1077001u;
    ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1), 1);
    CLOTH_RESOURCE* jersey = Cloth_FindResource(0x123u);
    CLOTH_RESOURCE* shorts = Cloth_FindResource(0x456u);
    ASSERT_NE(jersey, nullptr);
    ASSERT_NE(shorts, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(jersey) % 16, 0u);
    // A stored reference is odd, so a multiple of 16 shows that it was resolved.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(Cloth_Rest(jersey)) % 16, 0u) << "references are addresses now";
    EXPECT_EQ(Cloth_Rest(jersey)[0].w, 1.0f);
    EXPECT_EQ(Cloth_CapsuleCount(shorts), 3u);
    // Unloads by the same key the load used, while the handler is still registered. The garment
    // pointers are not used after this.
    Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
    Cloth_UnregisterResourceHandler();
}
