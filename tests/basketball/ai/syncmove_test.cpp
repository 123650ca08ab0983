/*
 * Checks how sets of animations for two or more players are fitted to where the players stand,
 * started, steered and ended. A test writes clips into memory, describes a set by clip address,
 * offset and heading, and then takes the usual path: a placement is solved into an alignment, the
 * alignment is costed or started, and the started participants are updated through a ring of next
 * pointers. The choice tests add candidate tables and a request in front of that path. Headings
 * are in 65536ths of a turn and positions in centimetres. The actor list, pool players, timers,
 * game ball, defence state and game state outlive a test, so whatever a test points at its own
 * locals has to be put back before it ends.
 */
#include "basketball/code/ai/syncmove.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/anmactor.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// A clip of one second on the spot.
CLIP_WRITER_CLIP StillClip() { return ClipFixture_OneSecond(); }

// The same still clip whose pose holds the given joints at the given points (every other joint at
// the root, unturned).
CLIP_WRITER_CLIP JointsClip(std::initializer_list<std::pair<int32_t, VECTOR4>> joints)
{
    // A single identity rotation and a single translation make the pose constant, so the joints
    // read the same at any clip time. Every entry must be filled before the named joints are
    // overwritten. A joint number has to be below ANM_PLAYER_TRANSFORMS because the index isn't
    // checked, and the point's w is dropped.
    CLIP_WRITER_CLIP c = StillClip();
    c.entries.resize(ANM_PLAYER_TRANSFORMS);
    for (CLIP_WRITER_ENTRY& e : c.entries) {
        e.rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
        e.translations = {{0.0f, 0.0f, 0.0f}};
    }
    for (const auto& [joint, at] : joints) c.entries[static_cast<size_t>(joint)].translations = {{at.x, at.y, at.z}};
    return c;
}

// A set in its loaded form: entries naming their clips by address.
struct TEST_SET {
    // The count followed directly by the entries is the layout that the cast in Set() relies on,
    // so members can't be reordered or put between them. Clip addresses are kept in 32 bits, so a
    // clip must lie where its address fits or the entry would name other memory.
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[SYNC_MAX_PARTICIPANTS];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

// Brings an angle into -32768..32767 so that equal headings compare equal: 0x8000 + 16384 = 49152
// becomes -16384, the same direction.
int32_t Signed16Of(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// A full turn is 65536 units, so 90 degrees give 16384, -90 give -16384 and 10 give 1820 after
// rounding. The result isn't wrapped.
int32_t Degrees(float d) { return static_cast<int32_t>(std::lround(d * 65536.0f / 360.0f)); }

class SyncMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // Expected values further down are built on this step: a fade of 0.1 s advances by a third
        // per frame, and 20 frames cover about 0.67 s.
        SetFrameTime(1.0f / 30.0f);
        // Each actor gets his own contact record and is linked to the next one, the last link
        // being null. All start in the stand move, because several tests check that a participant
        // returns to it or never left it.
        for (int32_t i = 0; i < SYNC_MAX_PARTICIPANTS; ++i) {
            a[i].moveState.current = &MoveDesc_Stand;
            a[i].actor.contact = &contacts[i];
            a[i].actor.nextActor = i + 1 < SYNC_MAX_PARTICIPANTS ? &a[i + 1].actor : nullptr;
        }
        Actor_SetAllActors(&a[0].actor);
        // An earlier game's pool players may still show clips at addresses our clips reuse.
        Actor_CreatePlayers(0, 0);
    }
    void TearDown() override
    {
        // The global list points into this fixture's actors, so it must be emptied before the
        // fixture is destroyed.
        Actor_ClearAllActors();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    const ANM_CLIP* Clip(const CLIP_WRITER_CLIP& c = StillClip())
    {
        // Each clip has its own allocation, held by pointer, so growing the vector doesn't move
        // earlier clips. Sets store raw addresses, which must stay valid until the test ends.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    // Both participants' clips hold the joints where given.
    void PoseBoth(std::initializer_list<std::pair<int32_t, VECTOR4>> joints)
    {
        // Only the clip addresses are replaced; offsets, headings and the count stay. It therefore
        // has to follow FacingPair, which would otherwise put still clips back.
        for (int32_t i = 0; i < 2; ++i)
            set.entries[i].clip = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip(JointsClip(joints))));
    }
    // Participant 1 stands `distance` in front of participant 0 facing him.
    void FacingPair(float distance)
    {
        // An entry is clip address, x offset, z offset and heading. Participant 0 is the origin
        // looking along +z, and participant 1 stands up the z axis turned by 0x8000, half a turn,
        // so that he looks back.
        set.count = 2;
        set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, 0.0f, 0};
        set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, distance, 0x8000};
    }
    void Place(int32_t i, float x, float z, float facingDegrees)
    {
        a[i].motion.current.position = {x, 0.0f, z, 1.0f};
        Anm_SetActorFacing(&a[i].actor, Degrees(facingDegrees));
    }
    SYNC_MOVE_PLACEMENT Placement(int32_t n)
    {
        // The placement keeps a pointer to the fixture's set, so changing set.count or an entry
        // afterwards is seen by a placement already made. All weights start at 1; a test that
        // wants one participant to decide the place or the turn lowers the others' weights before
        // solving.
        SYNC_MOVE_PLACEMENT p{};
        p.set = set.Set();
        p.count = n;
        for (int32_t i = 0; i < n; ++i) {
            p.actors[i] = &a[i].actor;
            p.positionWeights[i] = 1.0f;
            p.headingWeights[i] = 1.0f;
        }
        SyncMove_SetTimingDefaults(&p, nullptr);
        return p;
    }
    SYNC_MOVE_SOLUTION Solved(int32_t n)
    {
        // The solution points at the fixture's candidate, so role flags have to be set there
        // before the start. EXPECT is used because ASSERT can't be used in a function that returns
        // a value.
        SYNC_MOVE_SOLUTION s{};
        s.candidate = &candidate;
        s.placement = Placement(n);
        EXPECT_EQ(SyncMove_SolveAlignment(&s.placement, &s.alignment), n);
        return s;
    }
    // In the stand move (a player's own stand move has its kind).
    bool Standing(int32_t i) const
    {
        // Comparing kinds rather than addresses accepts any descriptor of the stand kind, while a
        // null move doesn't count as standing.
        const MOVE_DESCRIPTOR* d = a[i].moveState.current;
        return d != nullptr && d != &MoveDesc_SyncMove && Move_KindOf(d->kind) == Move_KindOf(MoveDesc_Stand.kind);
    }
    TEST_ACTOR a[SYNC_MAX_PARTICIPANTS];
    CONTACT_RECORD contacts[SYNC_MAX_PARTICIPANTS]{};
    TEST_SET set{};
    SYNC_MOVE_CANDIDATE candidate{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(SyncMoveTest, FacingPairAcrossTheCourtTurnsTheSetAQuarter)
{
    // The set has participant 1 at (0, 100) and the court has him at (100, 0), so a quarter turn
    // maps one onto the other. His heading comes out as 49152 while he faces -16384; these are the
    // same direction, and the near-zero cost shows that the heading error is taken round the
    // circle.
    FacingPair(100.0f);
    Place(0, 0.0f, 0.0f, 90.0f);
    Place(1, 100.0f, 0.0f, -90.0f);
    SYNC_MOVE_PLACEMENT p = Placement(2);
    SYNC_MOVE_ALIGNMENT al{};
    ASSERT_EQ(SyncMove_SolveAlignment(&p, &al), 2);
    EXPECT_EQ(al.rotation, 16384);
    EXPECT_NEAR(al.targets[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(al.targets[0].z, 0.0f, 1e-3f);
    EXPECT_NEAR(al.targets[1].x, 100.0f, 1e-3f);
    EXPECT_NEAR(al.targets[1].z, 0.0f, 1e-3f);
    EXPECT_EQ(al.targetHeadings[0], 16384);
    EXPECT_EQ(al.targetHeadings[1], 0x8000 + 16384);
    EXPECT_NEAR(SyncMove_Cost(&p, &al, 1.0f, 1.0f), 0.0f, 1e-2f);
}

TEST_F(SyncMoveTest, TheCentroidParticipantsFacingAndTheOthersDirectionAverage)
{
    // Participant 0 carries all the position weight, so he sits at the centroid: his facing
    // (10 degrees off) counts; participant 1's direction is 30 degrees off. The mean is 20.
    FacingPair(100.0f);
    // A participant on the centroid has no direction from it, which is why his facing stands in.
    // Participant 1 is at (50, 86.6), 30 degrees from +z. His facing of 0 is far from the half
    // turn the set wants, yet it doesn't enter the mean: (10 + 30) / 2 = 20 degrees, or 3641
    // units, which puts his target at about (34.2, 94.0).
    Place(0, 0.0f, 0.0f, 10.0f);
    Place(1, 100.0f * std::sin(30.0f * kPi / 180.0f), 100.0f * std::cos(30.0f * kPi / 180.0f), 0.0f);
    SYNC_MOVE_PLACEMENT p = Placement(2);
    p.positionWeights[1] = 0.0f;
    SYNC_MOVE_ALIGNMENT al{};
    ASSERT_EQ(SyncMove_SolveAlignment(&p, &al), 2);
    EXPECT_NEAR(al.rotation, Degrees(20.0f), 1);
    EXPECT_NEAR(al.targets[1].x, 100.0f * std::sin(20.0f * kPi / 180.0f), 0.05f);
    EXPECT_NEAR(al.targets[1].z, 100.0f * std::cos(20.0f * kPi / 180.0f), 0.05f);
}

TEST_F(SyncMoveTest, OnlyTargetsFartherThanTheToleranceAddDistance)
{
    FacingPair(100.0f);
    SYNC_MOVE_PLACEMENT p = Placement(2);
    // The alignment is filled in by hand instead of solved, so the targets stay put while the
    // actors are moved off them. A solve would shift the set to share the error out.
    SYNC_MOVE_ALIGNMENT al{};
    al.averageScale = 1.0f;
    al.targets[0] = {0.0f, 0.0f, 0.0f, 1.0f};
    al.targets[1] = {0.0f, 0.0f, 100.0f, 1.0f};
    al.targetHeadings[0] = 0;
    al.targetHeadings[1] = 0x8000;
    struct ROW {
        float offset;      // participant 1 off his target along x
        float turned;      // participant 0's facing error, degrees
        float cost;
    };
    // The tolerance is 24.384 cm, and an error of exactly that is still free. At 30 cm only
    // participant 1 counts, so the mean is 30, halved to 15 with both weights at 1. Ninety degrees
    // count as 1, averaged over two participants as 0.5, halved to 0.25 and multiplied by 30.48 to
    // give 7.62.
    const ROW rows[] = {
        {24.0f, 0.0f, 0.0f},
        {24.384f, 0.0f, 0.0f},
        {30.0f, 0.0f, 30.0f / 30.48f / 2.0f * 30.48f},  // the average over the far ones only
        {0.0f, 90.0f, 0.5f / 2.0f * 30.48f},            // 90 degrees on one of two
    };
    // Only the actors move between rows, so the cost has to read their current position and facing
    // and not anything kept in the placement.
    for (const ROW& r : rows) {
        Place(0, 0.0f, 0.0f, r.turned);
        Place(1, r.offset, 100.0f, 180.0f);
        EXPECT_NEAR(SyncMove_Cost(&p, &al, 1.0f, 1.0f), r.cost, 1e-3f) << r.offset << " " << r.turned;
    }
}

TEST_F(SyncMoveTest, BadSetsAreRefused)
{
    FacingPair(100.0f);
    SYNC_MOVE_PLACEMENT p = Placement(2);
    SYNC_MOVE_ALIGNMENT al{};
    // The set and the request agree here, so it is the count itself that is refused. The huge
    // value shows that the check has to come before any loop over the entries or participants.
    for (uint32_t count : {0u, 1u, 5u, 0x40000000u}) {
        set.count = count;
        p.count = static_cast<int32_t>(count);
        EXPECT_EQ(SyncMove_SolveAlignment(&p, &al), 0) << count;
        EXPECT_EQ(SyncMove_Cost(&p, &al, 1.0f, 1.0f), FLT_MAX);
    }
    set.count = 2;
    p.count = 3;  // the request disagrees with the set
    EXPECT_EQ(SyncMove_SolveAlignment(&p, &al), 0);
    // A solution whose set and count disagree is refused at the start as well, without relying on
    // an earlier solve, and the participant's move is left as it was.
    SYNC_MOVE_SOLUTION s{};
    s.placement = p;
    EXPECT_EQ(SyncMove_Start(&s, nullptr), 0);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_Stand);
}

TEST_F(SyncMoveTest, StartedParticipantsRunLockedInOneRing)
{
    FacingPair(100.0f);
    Place(0, 0.0f, 0.0f, 90.0f);
    // Participant 1 is 10 cm short and 10 cm aside of the set's spacing, so that there is a shift
    // to steer out in the second half of the test.
    Place(1, 90.0f, 10.0f, -90.0f);
    candidate.roles[0].flags = 0x2;
    SYNC_MOVE_SOLUTION s = Solved(2);
    // Set after solving, so the same set and alignment are used and only the flags given to the
    // participants are exchanged: role 0's 0x2 arrives as 0x4.
    s.mirrored = 1;
    ASSERT_EQ(SyncMove_Start(&s, nullptr), 1);
    // With two participants the ring is 0 to 1 and back to 0, so each one's next is the other.
    // Each plays the clip of his own index and is locked and anchored until he leaves.
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Move_KindOf(a[i].moveState.current->kind), 0x3Fu);
        EXPECT_NE(a[i].moveState.lock & MOVE_LOCK_LOCKED, 0u);
        const SYNC_MOVE_PARAMS* p = SyncMove_GetParams(&a[i].actor);
        EXPECT_EQ(p->index, i);
        EXPECT_EQ(p->next, &a[1 - i].actor);
        EXPECT_EQ(p->clip, Anm_ClipSetClip(set.Set(), static_cast<uint32_t>(i)));
        EXPECT_FLOAT_EQ(p->windowEnd, p->startTime + SYNC_ALIGN_WINDOW);
        EXPECT_NE(contacts[i].flags & CONTACT_FLAG_ANCHORED, 0u);
    }
    EXPECT_EQ(SyncMove_GetParams(&a[0].actor)->roleFlags, 0x4u);  // mirrored: bits 1 and 2 swap
    EXPECT_EQ(Contact_IsChained(&a[0].actor, &a[1].actor), 1) << "one ring";

    // The root is steered onto the target over the window; the whole shift is exactly (dx, dz).
    const SYNC_MOVE_PARAMS* p1 = SyncMove_GetParams(&a[1].actor);
    // The position and the shift are copied before the first update, so the check compares against
    // the values at the start even if the parameters change while steering.
    const VECTOR4 from = a[1].motion.current.position;
    const float dx = p1->dx, dz = p1->dz;
    // Clip time is set directly, in uneven steps, because the total must not depend on frame
    // length. The clip has no travel, so all movement is the correction. The times 0.6 and 0.9 lie
    // past the window and must add nothing more, or the root would overshoot the target.
    for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.9f}) {
        a[1].instance.slotA->time = t;
        SyncMove_Update(&a[1].actor);
    }
    EXPECT_NEAR(a[1].motion.current.position.x, from.x + dx, 1e-3f);
    EXPECT_NEAR(a[1].motion.current.position.z, from.z + dz, 1e-3f);
    EXPECT_NEAR(a[1].motion.current.position.x, s.alignment.targets[1].x, 1e-3f);
    EXPECT_EQ(a[1].moveState.current, &MoveDesc_SyncMove);
}

TEST_F(SyncMoveTest, ALeavingParticipantIsSplicedOutAndABrokenRingStandsEveryone)
{
    FacingPair(100.0f);
    set.count = 3;
    // The third participant is 100 cm to the side, turned by 0x4000, a quarter turn. All three are
    // then placed exactly as the set has them, so that the test is about the ring and not about
    // steering.
    set.entries[2] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 100.0f, 50.0f, 0x4000};
    Place(0, 0.0f, 0.0f, 0.0f);
    Place(1, 0.0f, 100.0f, 180.0f);
    Place(2, 100.0f, 50.0f, 90.0f);
    SYNC_MOVE_SOLUTION s = Solved(3);
    ASSERT_EQ(SyncMove_Start(&s, nullptr), 1);

    // The ring 0, 1, 2 becomes 0, 2, while participant 1 is closed onto himself and unlocked. The
    // remaining two still form a whole ring, so the next update leaves them in the move.
    SyncMove_LeaveRing(&a[1].actor);
    EXPECT_EQ(SyncMove_GetParams(&a[0].actor)->next, &a[2].actor);
    EXPECT_EQ(SyncMove_GetParams(&a[1].actor)->next, &a[1].actor);
    EXPECT_EQ(a[1].moveState.lock & MOVE_LOCK_LOCKED, 0u);
    SyncMove_UpdateParticipant(&a[0].actor);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_SyncMove);

    // Participant 2 is taken away by another move: the ring is broken and both others stand.
    a[2].moveState.lock = 0;
    // He is moved on without SyncMove_LeaveRing, so nothing has asked for him to be spliced out.
    // The update of participant 0 must find that a member is no longer in the sync move and end it
    // for the rest.
    Mvs_StartMoveWithParams(&a[2].actor, &MoveDesc_Stand, nullptr);
    SyncMove_UpdateParticipant(&a[0].actor);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Standing(i)) << i;
        EXPECT_EQ(a[i].moveState.lock & MOVE_LOCK_LOCKED, 0u) << i;
    }
    EXPECT_EQ(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
}

TEST_F(SyncMoveTest, AnAbortedActorOutsideTheListStandsToo)
{
    FacingPair(100.0f);
    Place(0, 0.0f, 0.0f, 0.0f);
    Place(1, 0.0f, 100.0f, 180.0f);
    // The global list is emptied before the start, so an abort that only walked that list would
    // leave both in the move. The ring's own pointers still connect them.
    Actor_ClearAllActors();
    SYNC_MOVE_SOLUTION s = Solved(2);
    ASSERT_EQ(SyncMove_Start(&s, nullptr), 1);
    SyncMove_AbortAll(&a[0].actor);
    EXPECT_TRUE(Standing(0));
    EXPECT_TRUE(Standing(1));
}

TEST_F(SyncMoveTest, MirroredFlagsExchangeTheirPairs)
{
    // Bits 5 and 6 change places, as do 26 and 27, while 4, 12 and 25 stay. Among the role flags
    // bits 1 and 2 change places and bit 0 stays, so 0x3 becomes 0x5.
    EXPECT_EQ(SyncMove_MirrorCandidateFlags(1u << 5), 1u << 6);
    EXPECT_EQ(SyncMove_MirrorCandidateFlags(1u << 6), 1u << 5);
    EXPECT_EQ(SyncMove_MirrorCandidateFlags(1u << 26), 1u << 27);
    EXPECT_EQ(SyncMove_MirrorCandidateFlags((1u << 4) | (1u << 12) | (1u << 25)), (1u << 4) | (1u << 12) | (1u << 25));
    EXPECT_EQ(SyncMove_MirrorRoleFlags(0x2u | 0x1u), 0x4u | 0x1u);
}

TEST_F(SyncMoveTest, EndingAClipSetActorResetsScaleMotionAndChain)
{
    a[0].actor.scale = 1.3f;
    // The 2 differs from the expected 1, so the check fails if ending the actor leaves his root
    // motion alone.
    a[0].motion.rootMotion.scaleX = 2.0f;
    SyncAnim_EndActor(&a[0].actor);
    EXPECT_FLOAT_EQ(a[0].motion.rootMotion.scaleX, 1.0f);
    EXPECT_EQ(contacts[0].partner, nullptr) << "the chain is cleared";
}

TEST_F(SyncMoveTest, APairedPlayGivesThePartnerItsShiftToTheSetsPlace)
{
    FacingPair(100.0f);
    Place(0, 0.0f, 0.0f, 0.0f);
    Place(1, 30.0f, 80.0f, 0.0f);
    SYNC_PAIRED_PLAY play{};
    play.set = set.Set();
    play.actors[0] = &a[0].actor;
    play.actors[1] = &a[1].actor;
    play.count = 2;
    play.blendTime = 0.2f;
    play.speed = 1.0f;
    play.scale = 1.1f;
    // The set's (0, 100) is scaled by 1.1 and turned a quarter, giving (110, 0). The partner
    // stands at (30, 80), so his shift is (80, -80), stored as x and then z. The expected place
    // lies on the frame given by the heading here, although participant 0 himself faces +z.
    play.heading = 16384;  // participant 0's frame faces +x: partner 1 belongs at (110, 0)
    ASSERT_EQ(SyncAnim_StartSet(&play), 1);
    EXPECT_NEAR(play.partnerOffsets[1][0], 110.0f - 30.0f, 1e-3f);
    EXPECT_NEAR(play.partnerOffsets[1][1], -80.0f, 1e-3f);
    EXPECT_FLOAT_EQ(a[1].actor.scale, 1.1f);
    EXPECT_EQ(Contact_IsChained(&a[0].actor, &a[1].actor), 1);

    // Negative and too small counts are refused as well as one larger than the set. The play was
    // valid a moment before, so the count is the only reason.
    for (int32_t count : {0, 1, 4, -3}) {
        play.count = count;
        EXPECT_EQ(SyncAnim_StartSet(&play), 0) << count;
    }
    play.count = 3;  // the set has two
    EXPECT_EQ(SyncAnim_StartSet(&play), 0);
    // The chain seen here comes from the first, accepted start; refused ones must not break it
    // either.
    EXPECT_EQ(Contact_IsChained(&a[0].actor, &a[1].actor), 1) << "a refused start links nothing new";
}

// The partner's region around a player facing +z: 4 ahead, 0 behind, 2 and 6 to the two sides,
// none on the player's own spot; turning the player turns the regions.
TEST_F(SyncMoveTest, APartnersRegionIsHisOctantAroundTheFacing)
{
    Place(0, 0.0f, 0.0f, 0.0f);
    const struct {
        float x, z;
        int32_t region;
    } kCases[] = {{0.0f, 100.0f, 4}, {0.0f, -100.0f, 0}, {0.0f, 0.2f, -1}};
    for (const auto& c : kCases) {
        Place(1, c.x, c.z, 180.0f);
        EXPECT_EQ(SyncAnim_GetPartnerRegion(&a[0].actor, &a[1].actor, 0, 0.5f), c.region) << c.x << "," << c.z;
    }
    Place(1, 100.0f, 0.0f, 0.0f);
    const int32_t right = SyncAnim_GetPartnerRegion(&a[0].actor, &a[1].actor, 0, 0.5f);
    Place(1, -100.0f, 0.0f, 0.0f);
    const int32_t left = SyncAnim_GetPartnerRegion(&a[0].actor, &a[1].actor, 0, 0.5f);
    // The test accepts either hand for the side numbers, but the two sides must differ and be 2
    // and 6.
    EXPECT_TRUE((right == 2 && left == 6) || (right == 6 && left == 2)) << right << " " << left;
    // The partner is back at +z, where region 4 was found before. With the player turned half
    // round the same spot becomes region 0, which shows that regions follow his facing and not the
    // court's axes.
    Place(0, 0.0f, 0.0f, 180.0f);
    Place(1, 0.0f, 100.0f, 0.0f);
    EXPECT_EQ(SyncAnim_GetPartnerRegion(&a[0].actor, &a[1].actor, 0, 0.5f), 0) << "turned away, he is behind";
    EXPECT_EQ(SyncAnim_GetPartnerRegion(&a[0].actor, nullptr, 0, 0.5f), -1);
}

TEST_F(SyncMoveTest, TheRelativeAngleLeavesOutTheClipsTravel)
{
    Place(0, 0.0f, 0.0f, 0.0f);
    Place(1, 100.0f, 0.0f, 0.0f);
    // From participant 0 the other lies along +x, so the plain angle is 16384. A clip without
    // travel has no direction to take off.
    EXPECT_EQ(Mvs_GetRelativeAngle(&a[0].actor, &a[1].actor, Clip()), 16384);  // on the spot: no travel
    CLIP_WRITER_CLIP side = StillClip();
    side.root.clear();
    // The root needs one key per frame. Positions are in eighths of a centimetre, so f * 8 moves
    // him one centimetre per frame along +x. That direction is 16384 too, and subtracting it from
    // the angle to the other actor leaves about 0.
    for (uint32_t f = 0; f < side.frames; ++f) side.root.push_back({static_cast<int16_t>(f * 8), 0, 0, 0});
    clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(side)));
    EXPECT_NEAR(Mvs_GetRelativeAngle(&a[0].actor, &a[1].actor, clips.back()->Loaded()), 0, 2);
    Place(0, 0.0f, 0.0f, 90.0f);
    // Without a clip the angle is measured from the facing alone: 16384 to the other minus 16384
    // of facing is 0.
    EXPECT_EQ(Mvs_GetRelativeAngle(&a[0].actor, &a[1].actor, nullptr), 0);
}

TEST_F(SyncMoveTest, APartnersPairCorrectionRunsOutExactlyAndIsRenewedOnlyThen)
{
    FacingPair(100.0f);
    Place(0, 0.0f, 0.0f, 90.0f);  // participant 1 belongs at (100, 0)
    // Six feet are 182.88 cm, so he stands at (-82.88, 40). With the 40 cm aside the distance is
    // about 187 cm, a little over six feet, which brings the cap on the duration into play.
    Place(1, 100.0f - 6.0f * 30.48f, 40.0f, -90.0f);
    SYNC_PAIR_ALIGNMENT al{};
    SyncAnim_UpdatePairAlignment(set.Set(), &a[0].actor, &a[1].actor, &al, 1, 0);
    EXPECT_NEAR(al.offset[0], 6.0f * 30.48f, 1e-3f);
    EXPECT_NEAR(al.offset[2], -40.0f, 1e-3f);
    EXPECT_NEAR(al.duration, 0.4f, 1e-5f);  // more than six feet counts as six
    // Twenty frames last about 0.67 s, well past the 0.4 s of the correction. The frames after it
    // has run out must add nothing, and the last part of it must be cut to what remains, or he
    // wouldn't land exactly on (100, 0).
    for (int32_t f = 0; f < 20; ++f) SyncAnim_ApplyPairAlignment(&a[1].actor, &al);
    EXPECT_NEAR(a[1].motion.current.position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(a[1].motion.current.position.z, 0.0f, 1e-3f);

    // Run out: renewed. Still running: kept unless forced.
    Place(1, 90.0f, 0.0f, -90.0f);
    SyncAnim_UpdatePairAlignment(set.Set(), &a[0].actor, &a[1].actor, &al, 1, 0);
    EXPECT_NEAR(al.offset[0], 10.0f, 1e-3f);
    // The duration grows from 0.17 s with no distance to 0.4 s at six feet. Ten centimetres are
    // 0.328 feet, giving 0.17 + 0.23 * 0.0547, about 0.183 s.
    EXPECT_NEAR(al.duration, 0.17f + 0.23f * (10.0f / 30.48f) / 6.0f, 1e-5f);
    // He now needs 20 cm, but no frame of the 10 cm correction has been applied yet. The unforced
    // call has to keep the running one; only the last argument of 1 replaces it.
    Place(1, 80.0f, 0.0f, -90.0f);
    SyncAnim_UpdatePairAlignment(set.Set(), &a[0].actor, &a[1].actor, &al, 1, 0);
    EXPECT_NEAR(al.offset[0], 10.0f, 1e-3f);
    SyncAnim_UpdatePairAlignment(set.Set(), &a[0].actor, &a[1].actor, &al, 1, 1);
    EXPECT_NEAR(al.offset[0], 20.0f, 1e-3f);
    SyncAnim_UpdatePairAlignment(set.Set(), &a[0].actor, &a[1].actor, &al, 5, 1);  // past the set: nothing
    EXPECT_NEAR(al.offset[0], 20.0f, 1e-3f);
}

TEST_F(SyncMoveTest, ALeaderFixedPlacementTurnsTheSetToTheLeadersHeading)
{
    FacingPair(100.0f);
    Place(0, 0.0f, 0.0f, 0.0f);
    Place(1, 0.0f, 100.0f, 180.0f);
    SYNC_LEADER_FIXED r{};
    r.set = set.Set();
    r.actors[0] = &a[0].actor;
    r.actors[1] = &a[1].actor;
    r.count = 2;
    r.leader = 0;
    r.leaderHeading = 16384;
    // The leader keeps his place and takes the given heading, so the set turns about him by a
    // quarter and (0, 100) becomes (100, 0). Nobody's weight shares the turn out, unlike in
    // SyncMove_SolveAlignment. The cost is above zero because the partner stands at (0, 100) and
    // both face other ways.
    const float cost = SyncMove_SolveLeaderFixed(&r, 1.0f, 1.0f);
    EXPECT_EQ(r.alignment.targetHeadings[0], 16384);
    // Wrapped on both sides, so that either 49152 or -16384 is accepted for the same direction.
    EXPECT_EQ(Signed16Of(r.alignment.targetHeadings[1]), Signed16Of(0x8000 + 16384));
    EXPECT_NEAR(r.alignment.targets[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(r.alignment.targets[0].z, 0.0f, 1e-3f);
    EXPECT_NEAR(r.alignment.targets[1].x, 100.0f, 1e-3f);  // the partner is taken round to the leader's front
    EXPECT_NEAR(r.alignment.targets[1].z, 0.0f, 1e-3f);
    EXPECT_GT(cost, 0.0f);
    // Leaders count from 0, so 2 is just past a group of two.
    r.leader = 2;
    EXPECT_EQ(SyncMove_SolveLeaderFixed(&r, 1.0f, 1.0f), FLT_MAX);
}

// Adds a request and candidate tables to the base fixture. Participants 0 and 1 start exactly
// where MakeSet has them, so a candidate costs nothing until a test turns a set's heading or moves
// an actor.
class SyncChoiceTest : public SyncMoveTest {
protected:
    void SetUp() override
    {
        SyncMoveTest::SetUp();
        Place(0, 0.0f, 0.0f, 0.0f);
        Place(1, 0.0f, 100.0f, 180.0f);
        request.actors[0] = &a[0].actor;
        request.actors[1] = &a[1].actor;
    }
    // Participant 1 faces participant 0 in the set, turned by `offDegrees` more.
    const SYNC_ANIM_SET* MakeSet(TEST_SET* s, float offDegrees)
    {
        // The set is built in the caller's storage and the candidate keeps only its address, so
        // the storage must outlive each evaluation. Turning entry 1's heading leaves the positions
        // matching, which makes the heading error the only cost.
        s->count = 2;
        s->entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, 0.0f, 0};
        s->entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, 100.0f,
                         0x8000 + Degrees(offDegrees)};
        return s->Set();
    }
    // Two roles on the request's actors, positions only, the heading error alone costing.
    SYNC_MOVE_CANDIDATE Candidate(const SYNC_ANIM_SET* normal, const SYNC_ANIM_SET* mirrored, float preference)
    {
        // A null mirrored set becomes address 0, leaving the candidate with its normal form only.
        // Selectors count from 1: 1 names the request's first actor and 2 the second. With heading
        // weight 0 in both roles, the facings don't turn the solution, so an error built into a
        // set remains as cost.
        SYNC_MOVE_CANDIDATE c{};
        c.sets[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(normal));
        c.sets[1] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mirrored));
        c.roles[0] = {1, 0, 1.0f, 0.0f};
        c.roles[1] = {2, 0, 1.0f, 0.0f};
        c.preference = preference;
        c.distanceWeight = 0.0f;
        c.headingWeight = 1.0f;
        return c;
    }
    SYNC_MOVE_REQUEST request{};
    TEST_SET sets[4]{};
    // A kind other than stand, with no callbacks. It is only put in place as a current move to be
    // examined, never started.
    const MOVE_DESCRIPTOR getUp{0x28u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
};

TEST_F(SyncChoiceTest, ALaterPreferredCandidateBeatsACheaperOneByLessThanTenTimesItsPreference)
{
    // 29.9 cm of cost: participant 1 off by x degrees costs x / 2 / 90 x 30.48 cm.
    const float near = 29.9f * 180.0f / 30.48f;
    const float far = 30.05f * 180.0f / 30.48f;
    for (const float off : {near, far}) {
        SYNC_MOVE_CANDIDATE table[2] = {Candidate(MakeSet(&sets[0], 0.0f), nullptr, 0.0f),
                                        Candidate(MakeSet(&sets[1], off), nullptr, 3.0f)};
        SYNC_MOVE_SOLUTION s{};
        // Evaluate returns the bare cost of 29.9 or 30.05, without the preference. When the later
        // candidate wins, ChooseBest returns that same bare cost, so the preference decides the
        // choice but doesn't lower the number handed back.
        const float later = SyncMove_Evaluate(&table[1], &request, &s);
        EXPECT_NEAR(later, off == near ? 29.9f : 30.05f, 0.01f);
        EXPECT_NEAR(SyncMove_Evaluate(&table[0], &request, &s), 0.0f, 1e-3f);
        const float cost = SyncMove_ChooseBest(table, 2, &request, &s);
        if (off == near) {
            EXPECT_EQ(s.candidate, &table[1]);
            EXPECT_FLOAT_EQ(cost, later);
        } else {
            EXPECT_EQ(s.candidate, &table[0]);
            EXPECT_NEAR(cost, 0.0f, 1e-3f);
        }
    }
}

TEST_F(SyncChoiceTest, ACandidateThatFitsOnlyMirroredPlaysTheSecondSetWithSwappedRoleBits)
{
    // Role bit 2 rejects unflagged players (ours are): only the mirrored role (bit 1) fits.
    SYNC_MOVE_CANDIDATE c = Candidate(MakeSet(&sets[0], 0.0f), MakeSet(&sets[1], 0.0f), 0.0f);
    c.roles[0].flags = 0x4;
    // Mirroring turns role bit 2 into bit 1 and candidate bit 5 into bit 6. The started
    // participant must carry the exchanged flags, because from then on he runs the second set.
    c.flags = 1u << 5;
    SYNC_MOVE_SOLUTION s{};
    EXPECT_LT(SyncMove_ChooseBest(&c, 1, &request, &s), 1.0f);
    EXPECT_EQ(s.mirrored, 1);
    EXPECT_EQ(s.placement.set, sets[1].Set());
    EXPECT_EQ(s.leader, 0);
    ASSERT_EQ(SyncMove_Start(&s, nullptr), 1);
    EXPECT_EQ(SyncMove_GetParams(&a[0].actor)->roleFlags, 0x2u);
    EXPECT_EQ(SyncMove_GetParams(&a[0].actor)->candidateFlags, 1u << 6);

    // The filter alone can ask for the mirrored form too.
    c.roles[0].flags = 0;
    // The mask keeps bits 5 and 6. The normal form has 0x20 and the mirrored one 0x40, so asking
    // for 0x40 passes only the mirrored form, even though the role now fits both. Asking for 0x60
    // needs both bits at once, which neither form has.
    request.filterMask = 0x60;
    request.filterValue = 0x40;
    SYNC_MOVE_SOLUTION m{};
    EXPECT_LT(SyncMove_ChooseBest(&c, 1, &request, &m), 1.0f);
    EXPECT_EQ(m.mirrored, 1);
    request.filterValue = 0x60;  // neither form passes
    EXPECT_EQ(SyncMove_ChooseBest(&c, 1, &request, &m), FLT_MAX);
}

TEST_F(SyncChoiceTest, UnfitCandidatesAndMissingArgumentsAreRefused)
{
    SYNC_MOVE_CANDIDATE c = Candidate(MakeSet(&sets[0], 0.0f), nullptr, 0.0f);
    SYNC_MOVE_SOLUTION s{};
    // A null argument answers 0, whereas an empty table and candidates that don't fit answer
    // FLT_MAX. A caller that looks for FLT_MAX alone won't notice the null.
    EXPECT_EQ(SyncMove_ChooseBest(nullptr, 1, &request, &s), 0.0f);
    EXPECT_EQ(SyncMove_ChooseBest(&c, 1, nullptr, &s), 0.0f);
    EXPECT_EQ(SyncMove_Evaluate(&c, &request, nullptr), 0.0f);
    EXPECT_EQ(SyncMove_ChooseBest(&c, 0, &request, &s), FLT_MAX);

    SYNC_MOVE_CANDIDATE third = c;
    third.roles[2] = {3, 0, 1.0f, 0.0f};  // the request has no third actor
    EXPECT_EQ(SyncMove_Evaluate(&third, &request, &s), FLT_MAX);
    // With the third actor supplied, the first reason for refusal is gone and the set's count of
    // two remains as the second.
    request.actors[2] = &a[2].actor;
    EXPECT_EQ(SyncMove_Evaluate(&third, &request, &s), FLT_MAX);  // a set of two for three roles

    SYNC_MOVE_CANDIDATE same = c;
    same.roles[1].selector = 1;  // both roles on one actor
    EXPECT_EQ(SyncMove_Evaluate(&same, &request, &s), FLT_MAX);

    SYNC_MOVE_CANDIDATE unknown = c;
    unknown.roles[1].selector = 13;  // fixed actors nobody names yet
    EXPECT_EQ(SyncMove_Evaluate(&unknown, &request, &s), FLT_MAX);

    // Done last, because the changed move stays on participant 1 and would make him unfit for any
    // later evaluation.
    a[1].moveState.current = &getUp;  // kind 0x28
    EXPECT_EQ(SyncMove_Evaluate(&c, &request, &s), FLT_MAX);
}

TEST_F(SyncChoiceTest, AFacingConstraintTurnsTheWholeSolution)
{
    SYNC_MOVE_CANDIDATE c = Candidate(MakeSet(&sets[0], 0.0f), MakeSet(&sets[1], 0.0f), 0.0f);
    c.flags = SYNC_FLAG_FACE_CONSTRAINT;
    c.facingOffset = 10.0f;
    request.constraints[0].kind = 1;
    // The reference is the middle of the pair, (0, 50), so this point lies exactly along +x, at
    // 16384. Taking off the 10 degree offset, 1820 units, leaves a rotation of 14564.
    request.constraints[0].point = {500.0f, 0.0f, 50.0f, 1.0f};  // straight along +x from the reference
    SYNC_MOVE_SOLUTION s{};
    SyncMove_Evaluate(&c, &request, &s);
    EXPECT_EQ(s.mirrored, 0);
    EXPECT_NEAR(s.alignment.rotation, 16384 - Degrees(10.0f), 2);
    EXPECT_NEAR(s.alignment.targetHeadings[1], 0x8000 + 16384 - Degrees(10.0f), 2);
    // The set must turn as one body: the targets stay 100 cm apart, and the line from participant
    // 0 to participant 1 points along the new heading. Changing only the headings would fail here.
    const float dx = s.alignment.targets[1].x - s.alignment.targets[0].x;
    const float dz = s.alignment.targets[1].z - s.alignment.targets[0].z;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 100.0f, 0.01f);
    EXPECT_NEAR(Math_Atan2ToAngle(dx, dz), 16384 - Degrees(10.0f), 4);
}

TEST_F(SyncChoiceTest, AnotherPlayerAcrossAParticipantsPathSpoilsTheCandidate)
{
    SYNC_MOVE_CANDIDATE c = Candidate(MakeSet(&sets[0], 0.0f), nullptr, 0.0f);
    c.flags = 1u << 9;  // the path to participant 1
    // The obstacle is a pool player, separate from the fixture's participants, who stand at the
    // ends of the path and must not block it themselves.
    Actor_CreatePlayers(1, 900);
    COURT_ACTOR* other = Actor_GetPoolPlayer(0);
    TEST_ACTOR body;
    // The pool player only borrows the local actor's motion. The pointer has to be taken back
    // before the local goes out of scope, as is done after the loop.
    other->motion = &body.motion;
    struct ROW {
        float x, z;
        uint32_t extraFlags;
        bool fits;
    };
    // The segment runs from (0, 0) to (0, 100). A player 29 cm aside blocks it and one 31 cm aside
    // doesn't, so his radius lies between the two. At z = 140 he is 40 cm past the end, and the
    // distance has to be taken to the segment and not to the endless line.
    const ROW rows[] = {
        {0.0f, 50.0f, 0u, false},                       // on the segment
        {29.0f, 50.0f, 0u, false},                      // its circle reaches it
        {31.0f, 50.0f, 0u, true},
        {0.0f, 50.0f, SYNC_FLAG_NO_PATH_TEST, true},    // not asked
        {0.0f, 140.0f, 0u, true},                       // beyond the end
    };
    for (const ROW& r : rows) {
        body.motion.current.position = {r.x, 0.0f, r.z, 1.0f};
        // The flags are added to a copy, so that one row's exemption from the path test doesn't
        // carry over to the next.
        SYNC_MOVE_CANDIDATE k = c;
        k.flags |= r.extraFlags;
        SYNC_MOVE_SOLUTION s{};
        EXPECT_EQ(SyncMove_Evaluate(&k, &request, &s) < FLT_MAX, r.fits) << r.x << " " << r.z;
    }
    other->motion = nullptr;
    Actor_CreatePlayers(0, 0);
}

TEST_F(SyncChoiceTest, ARoleOverTheOpposingSideTriesEachOfItsPlayers)
{
    TEAM_AI_RECORD home{}, away{};
    // The search goes from the first actor's team to its opponent, to that side's first player on
    // court, and on through listLinkB. All of these links have to be in place for the role to find
    // anybody.
    home.onCourt = &a[0].actor;
    home.opponent = &away;
    away.onCourt = &a[1].actor;
    away.opponent = &home;
    a[0].actor.team = &home;
    a[1].actor.team = a[2].actor.team = a[3].actor.team = &away;
    a[1].actor.listLinkB = reinterpret_cast<intptr_t>(&a[2].actor);
    a[2].actor.listLinkB = reinterpret_cast<intptr_t>(&a[3].actor);
    // Measured from the set's unturned place (0, 100), the three are about 361, 10 and 224 cm
    // away. The middle one of the chain fits best, so taking just the first or the last player
    // would be caught.
    Place(1, 300.0f, 300.0f, 0.0f);
    Place(2, 10.0f, 100.0f, 180.0f);  // nearly where the set has participant 1
    Place(3, -200.0f, 0.0f, 90.0f);
    SYNC_MOVE_CANDIDATE c = Candidate(MakeSet(&sets[0], 0.0f), nullptr, 0.0f);
    c.roles[0].positionWeight = 1.0f;
    // Selector 11 stands for any player of the opposing side. Both weights are 0, so whoever is
    // tried doesn't pull the solution toward himself, and the distance in the cost tells the
    // players apart.
    c.roles[1] = {11, 0, 0.0f, 0.0f};
    c.distanceWeight = 1.0f;
    SYNC_MOVE_SOLUTION s{};
    const float cost = SyncMove_Evaluate(&c, &request, &s);
    EXPECT_LT(cost, FLT_MAX);
    EXPECT_EQ(s.placement.actors[0], &a[0].actor);
    EXPECT_EQ(s.placement.actors[1], &a[2].actor);

    a[0].actor.team = nullptr;  // no side: the slot binds nobody
    EXPECT_EQ(SyncMove_Evaluate(&c, &request, &s), FLT_MAX);
}

TEST_F(SyncChoiceTest, APointOutsideTheAllowedSectorsTurnsTheSolutionOntoANeighboursBoundary)
{
    request.constraints[0].kind = 2;
    request.constraints[0].point = {0.0f, 0.0f, 550.0f, 1.0f};  // straight ahead of the solved heading
    struct ROW {
        uint32_t sectors;  // allowed sectors of constraint 0
        bool fits;
        float rotation;  // degrees
    };
    // Sector 0 reaches 22.5 degrees to either side of straight ahead. If it isn't allowed, the
    // solution turns just far enough to put the point on a neighbour's edge: +22.5 for sector 2,
    // -22.5 for sector 1. Sector 2 is tried first, so it wins when both are allowed. Sectors 3 and
    // 7 aren't reached by such a turn, and the candidate is refused.
    const ROW rows[] = {
        {1u << 0, true, 0.0f},
        {(1u << 0) | (1u << 1), true, 0.0f},
        {1u << 2, true, 22.5f},          // first neighbour of 0: the point on -22.5
        {1u << 1, true, -22.5f},         // second neighbour: on +22.5
        {(1u << 1) | (1u << 2), true, 22.5f},
        {1u << 7, false, 0.0f},
        {1u << 3, false, 0.0f},
    };
    for (const ROW& row : rows) {
        SYNC_MOVE_CANDIDATE c = Candidate(MakeSet(&sets[0], 0.0f), nullptr, 0.0f);
        // The allowed sectors of constraint 0 begin at bit 4 of the candidate's flags.
        c.flags = row.sectors << 4;
        SYNC_MOVE_SOLUTION s{};
        const float cost = SyncMove_Evaluate(&c, &request, &s);
        EXPECT_EQ(cost < FLT_MAX, row.fits) << row.sectors;
        if (row.fits) {
            EXPECT_NEAR(s.alignment.rotation, Degrees(row.rotation), 2) << row.sectors;
        }
    }
    // The second constraint reads its own bits; a second rotation is refused.
    request.constraints[1].kind = 2;
    request.constraints[1].point = {0.0f, 0.0f, 550.0f, 1.0f};
    SYNC_MOVE_CANDIDATE c = Candidate(MakeSet(&sets[0], 0.0f), nullptr, 0.0f);
    // Bit 4 allows sector 0 to the first constraint, which is already met. Bit 13 is sector 1 of
    // the second, whose sectors begin at bit 12, so the whole turn of -22.5 degrees comes from the
    // second constraint.
    c.flags = (1u << 4) | (1u << 13);
    SYNC_MOVE_SOLUTION s{};
    EXPECT_LT(SyncMove_Evaluate(&c, &request, &s), FLT_MAX);
    EXPECT_NEAR(s.alignment.rotation, Degrees(-22.5f), 2);
    // Bit 6 makes the first constraint ask for +22.5 degrees while the second asks for a turn of
    // its own. A second turn would move the first point off the edge it was put on.
    c.flags = (1u << 6) | (1u << 13);
    EXPECT_EQ(SyncMove_Evaluate(&c, &request, &s), FLT_MAX);
}

TEST_F(SyncChoiceTest, TheLeadersEndPointMustLieOnTheCourtAndClearOfHisTeammates)
{
    TEAM_AI_RECORD home{};
    TEST_ACTOR mates[3];
    a[0].actor.team = &home;
    // The leader heads his own team list, followed by the three mates. The third row fits although
    // he is at no distance from himself, so he must be left out when the teammates are measured.
    home.onCourt = &a[0].actor;
    a[0].actor.listLinkB = reinterpret_cast<intptr_t>(&mates[0].actor);
    mates[0].actor.listLinkB = reinterpret_cast<intptr_t>(&mates[1].actor);
    mates[1].actor.listLinkB = reinterpret_cast<intptr_t>(&mates[2].actor);
    struct ROW {
        uint32_t flags;
        float leaderX;
        float mateX[3];
        bool fits;
    };
    // The mates' z values are -600, 0 and 600. With x = 200 the middle one is 200 cm from the
    // leader at the origin, inside 304.8. At x = 400 the nearest is 400 cm away, so distance no
    // longer matters and only the number on that side decides: two pass, three don't. Mates at x =
    // -500 count toward neither check.
    const ROW rows[] = {
        {SYNC_FLAG_START_AT_ZERO, 0.0f, {-500.0f, -500.0f, -500.0f}, true},
        {SYNC_FLAG_START_AT_ZERO, 700.0f, {-500.0f, -500.0f, -500.0f}, false},  // past the shrunk court
        {0x01000000u, 0.0f, {-500.0f, -500.0f, -500.0f}, true},
        {0x01000000u, 0.0f, {-500.0f, 200.0f, -500.0f}, false},  // a teammate within 304.8 cm
        {0x01000000u, 0.0f, {400.0f, 400.0f, -500.0f}, true},    // two on his side of the long axis
        {0x01000000u, 0.0f, {400.0f, 400.0f, 400.0f}, false},    // three
        {0x00800000u, 0.0f, {-500.0f, -500.0f, -500.0f}, false}, // nobody holds the ball
    };
    for (const ROW& row : rows) {
        // Both participants move together, so the pair always matches the set and its end point
        // follows leaderX. A refusal then comes from the end point check and not from a poor fit.
        Place(0, row.leaderX, 0.0f, 0.0f);
        Place(1, row.leaderX, 100.0f, 180.0f);
        for (int32_t m = 0; m < 3; ++m) mates[m].motion.current.position = {row.mateX[m], 0.0f, 600.0f * m - 600.0f, 1.0f};
        SYNC_MOVE_CANDIDATE c = Candidate(MakeSet(&sets[0], 0.0f), nullptr, 0.0f);
        c.flags = row.flags | SYNC_FLAG_NO_PATH_TEST;
        SYNC_MOVE_SOLUTION s{};
        EXPECT_EQ(SyncMove_Evaluate(&c, &request, &s) < FLT_MAX, row.fits) << std::hex << row.flags << " " << row.leaderX;
    }
}

}  // namespace

namespace {

// A one-second clip on the spot with tokens.
const ANM_CLIP* TokenClip(std::vector<std::unique_ptr<CLIP_MEMORY>>* keep, std::vector<CLIP_WRITER_TOKEN> tokens,
                          uint32_t flags = 0)
{
    // A token is a type and a time in seconds. The caller's vector owns the clip, so the returned
    // pointer lasts only as long as that vector keeps it.
    CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
    c.flags = flags;
    c.tokens = std::move(tokens);
    keep->push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
    return keep->back()->Loaded();
}

uint32_t Ref(const ANM_CLIP* clip) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clip)); }

// Participant 1 starts 80 cm ahead of participant 0 facing him and walks 100 cm forward (turning
// 45 degrees) in his half-second clip while participant 0 walks 100 cm in his second; placed on a
// lead facing +x.
TEST(PairedPlacement, TheSpotFollowsBothClipsRootTravelInTheLeadsFrame)
{
    CLIP_MEMORY lead(ClipWriter_Write(ClipFixture_OneSecond(0.0f, 0.0f, 100.0f)));
    CLIP_WRITER_CLIP half = ClipFixture_OneSecond(0.0f, 0.0f, 100.0f, 8192);
    half.duration = 0.5f;
    half.frames = 16;
    half.root.resize(16);
    // The one-second clip's keys are replaced so that the whole walk fits into 16 frames. Frame 15
    // must reach the full 100 cm and 8192 units, hence the division by 15. Positions and headings
    // are both stored in eighths: 800 and 1024 at the end.
    for (uint32_t f = 0; f < 16; ++f)
        half.root[f] = {0, 0, static_cast<int16_t>(std::lround(100.0f * static_cast<float>(f) / 15.0f * 8.0f)),
                        static_cast<int16_t>(std::lround(8192.0f * static_cast<float>(f) / 15.0f / 8.0f))};
    CLIP_MEMORY partner(ClipWriter_Write(half));
    // Laid out like a loaded set, a count followed by its entries, because it is read through a
    // cast.
    struct {
        uint32_t count = 2;
        ANM_CLIP_SET_ENTRY entries[2];
    } set;
    set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lead.Loaded())), 0.0f, 0.0f, 0};
    set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(partner.Loaded())), 0.0f, 80.0f, 32768};
    const ANM_CLIP_SET* chain = reinterpret_cast<const ANM_CLIP_SET*>(&set);
    const VECTOR4 base = {100.0f, 0.0f, 200.0f, 1.0f};
    struct CASE {
        const char* what;
        int32_t index;
        float time, scale;
        float x, z;  // expected
        // Places are given relative to the lead, who is held on the base, so his own travel is
        // taken off the partner's. Ahead of him is +x: 100 + 80 = 180 at the start, 100 - 70 = 30
        // after half a second, and 100 - 120 * 2 = -140 at scale 2. The base heading is 16384 +
        // 32768 wrapped to -16384, and the partner's own 45 degree turn is added to the heading
        // only. Index 0 and an index past the set both yield the base itself.
        int32_t heading, baseHeading;
    } const cases[] = {
        {"participant 0 stands on the base", 0, 0.5f, 1.0f, 100.0f, 200.0f, 16384, 16384},
        {"at the start, 80 cm ahead", 1, 0.0f, 1.0f, 180.0f, 200.0f, -16384, -16384},
        // He has walked his 100 cm toward the lead, the lead 50 cm toward him: 80 - 100 - 50.
        {"half a second in", 1, 0.5f, 1.0f, 30.0f, 200.0f, -16384 + 8192, -16384},
        // His clip has ended: only the lead walks on (80 - 100 - 100), at scale 2.
        {"past his clip's end, scaled", 1, 1.0f, 2.0f, -140.0f, 200.0f, -16384 + 8192, -16384},
        {"an index past the set", 2, 0.5f, 1.0f, 100.0f, 200.0f, 16384, 16384},
    };
    for (const CASE& c : cases) {
        VECTOR4 at{};
        int32_t heading = 0, baseHeading = 0;
        Anm_GetPairedClipPlacement(chain, 16384, c.time, &base, c.index, c.scale, &at, &heading, &baseHeading);
        EXPECT_NEAR(at.x, c.x, 0.5f) << c.what;
        EXPECT_NEAR(at.z, c.z, 0.5f) << c.what;
        // Headings are stored in eighths and read between keys, so they are compared loosely; the
        // base heading involves no clip and must be exact.
        EXPECT_NEAR(heading, c.heading, 40) << c.what;
        EXPECT_EQ(baseHeading, c.baseHeading) << c.what;
    }
}

}  // namespace

TEST_F(SyncChoiceTest, RoleChecksWantNoTokenAheadABallClipForTheHolderAndNoHeldDefender)
{
    const ANM_CLIP* plain = Clip();
    // The token is at 0.5 s, so at a clip time of 0.2 it is still to come and at 0.6 it has
    // passed. It belongs to the clip the participant is playing now, not to the one the set would
    // give him.
    const ANM_CLIP* ahead = TokenClip(&clips, {{4, 0.5f, {}}});
    const ANM_CLIP* ballClip = TokenClip(&clips, {{20, 0.1f, {}}});
    const ANM_CLIP* sideOne = TokenClip(&clips, {{21, 0.1f, {}}, {13, 0.2f, {}}});
    const ANM_CLIP* sideOneMirrored = TokenClip(&clips, {{21, 0.1f, {}}, {13, 0.2f, {}}}, ANM_CLIP_MIRRORED);
    TEAM_AI_RECORD defence{};
    // The defence record is a local put into the global game state, so the earlier pointer is kept
    // and restored at the end.
    TEAM_AI_RECORD* wasDefence = Game_GetState()->defence;
    Game_GetState()->defence = &defence;
    BALL_RECORD ball{};
    struct CASE {
        const char* what;
        const ANM_CLIP* currentClip;  // participant 1's clip as he stands
        float clipTime;
        const ANM_CLIP* holderClip;  // participant 0's clip in the set; he holds a ball unless null
        uint64_t holderFlags;
        uint32_t role1;
        bool onDefence;
        uint32_t setFlags;  // the defence set's flags (0x4 a zone)
        bool fits;
    };
    // The unmirrored side clip fits move flag 0x100000 but not 0x80000, and mirroring the same
    // tokens makes 0x80000 fit. Role bit 4 refuses only when both conditions hold, being on
    // defence and the defence playing a zone; each of the last two rows takes one of them away.
    const CASE kCases[] = {
        {"plain", plain, 0.2f, nullptr, 0, 0, false, 0, true},
        {"a type-4 token still ahead", ahead, 0.2f, nullptr, 0, 0, false, 0, false},
        {"the type-4 token passed", ahead, 0.6f, nullptr, 0, 0, false, 0, true},
        {"holder without a ball token", plain, 0.0f, plain, 0, 0, false, 0, false},
        {"holder with one", plain, 0.0f, ballClip, 0, 0, false, 0, true},
        {"side 1 clip, dribbling on side 1", plain, 0.0f, sideOne, 0x100000, 0, false, 0, true},
        {"side 1 clip, dribbling on side 2", plain, 0.0f, sideOne, 0x80000, 0, false, 0, false},
        {"mirrored: side 2", plain, 0.0f, sideOneMirrored, 0x80000, 0, false, 0, true},
        {"role bit 4, a defender while the defence plays a zone", plain, 0.0f, nullptr, 0, 0x10, true, 0x4, false},
        {"role bit 4, a defender otherwise", plain, 0.0f, nullptr, 0, 0x10, true, 0x0, true},
        {"role bit 4, a zone holds no attacker", plain, 0.0f, nullptr, 0, 0x10, false, 0x4, true},
    };
    for (const CASE& c : kCases) {
        // The set is rebuilt for each row because the holder's clip is part of it. The token and
        // side checks look at this clip, whereas the token still ahead is looked for in the clip
        // in slot A.
        sets[0].count = 2;
        sets[0].entries[0] = {Ref(c.holderClip != nullptr ? c.holderClip : plain), 0.0f, 0.0f, 0};
        sets[0].entries[1] = {Ref(plain), 0.0f, 100.0f, 0x8000};
        SYNC_MOVE_CANDIDATE cand = Candidate(sets[0].Set(), nullptr, 0.0f);
        cand.roles[1].flags = c.role1;
        a[1].instance.slotA->clip = c.currentClip;
        a[1].instance.slotA->time = c.clipTime;
        // Holding a ball is decided by heldProps, so a null holder clip also means that the ball
        // checks don't apply in that row.
        a[0].actor.heldProps = c.holderClip != nullptr ? &ball : nullptr;
        a[0].moveState.moveFlags = c.holderFlags;
        a[1].actor.team = c.onDefence ? &defence : nullptr;
        Defense_GetState()->setFlags = c.setFlags;
        SYNC_MOVE_SOLUTION s{};
        const float cost = SyncMove_Evaluate(&cand, &request, &s);
        EXPECT_EQ(cost < FLT_MAX, c.fits) << c.what;
    }
    // The ball and the defence record are locals, so nothing may keep pointing at them after the
    // test, and the defence flags are shared with other tests.
    a[0].actor.heldProps = nullptr;
    a[1].actor.team = nullptr;
    a[1].instance.slotA->clip = nullptr;
    Defense_GetState()->setFlags = 0;
    Game_GetState()->defence = wasDefence;
}

TEST_F(SyncMoveTest, TheBallHolderAloneWeightedIsPlacedByHisBallHand)
{
    FacingPair(100.0f);
    Place(0, 0.0f, 0.0f, 0.0f);
    Place(1, 0.0f, 100.0f, 180.0f);
    // The game ball is global and this one is a local, so it is taken away again at the end of the
    // test.
    BALL_RECORD ball{};
    ball.holder = &a[0].actor;
    Ball_SetGameBall(&ball);
    // The clips hold the hands at (30, 100, 20) (joint 8) and (-30, 100, 20) (joint 4).
    const VECTOR4 clipHand8 = {30.0f, 100.0f, 20.0f, 1.0f};
    const VECTOR4 clipHand4 = {-30.0f, 100.0f, 20.0f, 1.0f};
    PoseBoth({{8, clipHand8}, {4, clipHand4}});
    // The actor's own hands stand 10 cm further along x than the clip has them.
    struct CASE {
        uint64_t flags;
        float otherWeight;
        int32_t hand;
        float shift;  // of the whole set along x
    };
    // The set is shifted by the difference between the real hand and the clip's hand: 40 - 30 for
    // joint 8 and -20 - (-30) for joint 4, 10 cm in both cases. With both flags on, hand 1 wins.
    // The last three rows keep the feet as reference and give no ball hand.
    const CASE kCases[] = {
        {0x80000, 0.0f, 1, 10.0f},
        {0x100000, 0.0f, 2, 10.0f},
        {0x80000 | 0x100000, 0.0f, 1, 10.0f},
        {0x0, 0.0f, 0, 0.0f},                       // no dribble side
        {0x80000 | MOVE_FLAG_DRIBBLE_USED, 0.0f, 0, 0.0f},  // the dribble used up
        {0x80000, 1.0f, 0, 0.0f},                   // the partner has a say in the place
    };
    for (const CASE& c : kCases) {
        // The start of the previous row left both participants locked in the sync move, so places,
        // hands, moves and locks are all set afresh before solving.
        Place(0, 0.0f, 0.0f, 0.0f);
        Place(1, 0.0f, 100.0f, 180.0f);
        a[0].PlaceJoint(8, 40.0f, 100.0f, 20.0f);
        a[0].PlaceJoint(4, -20.0f, 100.0f, 20.0f);
        a[0].moveState.current = &MoveDesc_Stand;
        a[1].moveState.current = &MoveDesc_Stand;
        a[0].moveState.moveFlags = c.flags;
        a[0].moveState.lock = a[1].moveState.lock = 0;
        SYNC_MOVE_SOLUTION s{};
        s.candidate = &candidate;
        s.placement = Placement(2);
        s.placement.positionWeights[1] = c.otherWeight;
        s.placement.headingWeights[1] = 0.0f;  // the holder's facing alone turns the set
        ASSERT_EQ(SyncMove_SolveAlignment(&s.placement, &s.alignment), 2);
        EXPECT_NEAR(s.alignment.targets[0].x, c.shift, 1e-3f) << c.flags;
        EXPECT_NEAR(s.alignment.targets[0].z, 0.0f, 1e-3f) << c.flags;
        // The partner moves by the same 10 cm, so the spacing of the set is kept and isn't
        // stretched to suit the hand.
        EXPECT_NEAR(s.alignment.targets[1].x, c.shift, 1e-3f) << c.flags;
        EXPECT_NEAR(s.alignment.targets[1].z, 100.0f, 1e-3f) << c.flags;
        ASSERT_EQ(SyncMove_Start(&s, nullptr), 1);
        const SYNC_MOVE_PARAMS* p = SyncMove_GetParams(&a[0].actor);
        EXPECT_EQ(p->ballHand, c.hand) << c.flags;
        if (c.hand == 0) continue;
        EXPECT_EQ(p->ballHandPoint.x, c.hand == 1 ? 40.0f : -20.0f);
        // Exactly one of the two flags may remain after the start, so the row that began with both
        // must have lost 0x100000.
        EXPECT_EQ(a[0].moveState.moveFlags & 0x180000, c.hand == 1 ? 0x80000u : 0x100000u);
        // While the window runs the ball point holds that hand's limb slot (2 or 3).
        a[0].moveState.limbRequests[c.hand + 1] = MOVE_LIMB_REQUEST{};
        // Ball hand 1 uses limb slot 2 and ball hand 2 uses slot 3. The slot is emptied first so
        // that the weight found can only come from this update.
        a[0].motion.limbContacts[c.hand + 1] = LIMB_TARGET{};
        a[0].instance.slotA->time = 0.2f;
        SyncMove_UpdateParticipant(&a[0].actor);
        EXPECT_GT(a[0].motion.limbContacts[c.hand + 1].weight, 0.0f);
        EXPECT_EQ(a[0].motion.limbContacts[c.hand + 1].position.x, p->ballHandPoint.x);
        // Emptied again, because a weight left from the update inside the window would look like
        // one written after it.
        a[0].motion.limbContacts[c.hand + 1] = LIMB_TARGET{};
        a[0].instance.slotA->time = 0.6f;
        TimerRoot_Advance(1.0f / 30.0f);
        SyncMove_UpdateParticipant(&a[0].actor);
        EXPECT_EQ(a[0].motion.limbContacts[c.hand + 1].weight, 0.0f) << "past the window";
    }
    Ball_SetGameBall(nullptr);
}

// Two participants face to face 50 cm apart as the set has them; the clips hold hand 0 (joint
// 20) at (25, 100, 20) and hand 1 (joint 14) at (-25, 100, 20): each hand meets the other's
// opposite hand 10 cm away.
class SyncHandsTest : public SyncMoveTest {
protected:
    void SetUp() override
    {
        SyncMoveTest::SetUp();
        // Turned half round and 50 cm away, participant 1 has his joint 14 at (25, 100, 30), 10 cm
        // from participant 0's joint 20 at (25, 100, 20). The clips must be posed before the
        // start, which takes them from the set.
        FacingPair(50.0f);
        Place(0, 0.0f, 0.0f, 0.0f);
        Place(1, 0.0f, 50.0f, 180.0f);
        PoseBoth({{20, hand0}, {14, hand1}});
        SYNC_MOVE_SOLUTION s = Solved(2);
        ASSERT_EQ(SyncMove_Start(&s, nullptr), 1);
        for (TEST_ACTOR& t : a) {
            t.instance.slotA->time = 0.3f;
            t.instance.flags &= ~ANM_INSTANCE_BLENDING;  // the clips have blended in
        }
    }
    void TearDown() override
    {
        // Resets the module while the fixture still exists, since one of the tests hands it the
        // address of the fixture's own set.
        SyncMove_Init();
        SyncMoveTest::TearDown();
    }
    // The slots run opposite to the hand numbers: hand 0 is limb contact 1 and hand 1 is limb
    // contact 0.
    const LIMB_TARGET& Hand(int32_t i, int32_t hand) const { return a[i].motion.limbContacts[hand == 0 ? 1 : 0]; }
    const VECTOR4 hand0 = {25.0f, 100.0f, 20.0f, 1.0f};
    const VECTOR4 hand1 = {-25.0f, 100.0f, 20.0f, 1.0f};
};

TEST_F(SyncHandsTest, HandsMeetHalfWayBetweenWhereTheyAreAndWhereTheSetHasThem)
{
    // Participant 1's hand is now at z = 40 and participant 0's at 20, with their middle at 30.
    // The set wants them 10 cm apart, so each target lies 5 cm from that middle, at 25 and 35.
    Place(1, 0.0f, 60.0f, 180.0f);  // 10 cm further than the set has him
    SyncMove_UpdateHandContacts(&a[1].actor);
    EXPECT_EQ(Hand(0, 0).weight, 0.0f) << "only participant 0 runs the ring's hands";
    SyncMove_UpdateHandContacts(&a[0].actor);
    // One frame of 1/30 s is a third of the 0.1 s fade, so full weight isn't reached until the
    // third frame.
    const float firstFrame = 1.0f / 3.0f;  // a weight of 1 fades in over 0.1 s
    struct CASE {
        int32_t actor, hand;
        VECTOR4 at;
    };
    const CASE kCases[] = {
        {0, 0, {25.0f, 100.0f, 25.0f, 1.0f}},
        {0, 1, {-25.0f, 100.0f, 25.0f, 1.0f}},
        {1, 1, {25.0f, 100.0f, 35.0f, 1.0f}},  // his joint 14 meets participant 0's hand 0
        {1, 0, {-25.0f, 100.0f, 35.0f, 1.0f}},
    };
    for (const CASE& c : kCases) {
        const LIMB_TARGET& t = Hand(c.actor, c.hand);
        EXPECT_NEAR(t.weight, firstFrame, 1e-5f) << c.actor << c.hand;
        EXPECT_NEAR(t.position.x, c.at.x, 1e-3f) << c.actor << c.hand;
        EXPECT_NEAR(t.position.y, c.at.y, 1e-3f) << c.actor << c.hand;
        EXPECT_NEAR(t.position.z, c.at.z, 1e-3f) << c.actor << c.hand;
    }
}

TEST_F(SyncHandsTest, TheAnchoredSetKeepsTheFirstHandAndBringsTheOtherToIt)
{
    SyncMove_SetAnchoredHandSet(set.Set());
    Place(1, 0.0f, 60.0f, 180.0f);
    // Participant 0's hand stays at z = 20 instead of going to 25, and the partner's comes all the
    // way from 40 to 30, which keeps the set's 10 cm between them.
    SyncMove_UpdateHandContacts(&a[0].actor);
    EXPECT_NEAR(Hand(0, 0).position.z, 20.0f, 1e-3f) << "where his hand is";
    EXPECT_NEAR(Hand(1, 1).position.z, 30.0f, 1e-3f) << "the set's place next to it";
}

TEST_F(SyncHandsTest, FarHandsWeighLessAndADribblerOrTheNoHandsFlagJoinsNone)
{
    // 45.72 cm apart in the set: half the weight.
    a[0].moveState.limbRequests[1] = MOVE_LIMB_REQUEST{};
    SYNC_MOVE_PARAMS* p1 = reinterpret_cast<SYNC_MOVE_PARAMS*>(a[1].moveState.params);
    // Participant 1's hand comes to 85.72 - 20 = 65.72, which is 45.72 cm from the other at 20. He
    // is placed to match, so only the gap in the set lowers the weight. The entry is changed after
    // the start and takes effect, so the set is read afresh.
    set.entries[1].offsetZ = 85.72f;
    Place(1, 0.0f, 85.72f, 180.0f);
    SyncMove_UpdateHandContacts(&a[0].actor);
    EXPECT_NEAR(Hand(0, 0).weight, 1.0f / 3.0f, 1e-5f) << "the fade is capped by the request";
    // The first frame gave a third, below the target of 0.5. The next would give two thirds, so
    // the fade has to stop at the target and stay there for the remaining frames.
    for (int32_t f = 0; f < 3; ++f) {
        TimerRoot_Advance(1.0f / 30.0f);
        SyncMove_UpdateHandContacts(&a[0].actor);
    }
    EXPECT_NEAR(Hand(0, 0).weight, 0.5f, 1e-5f);
    // While participant 0's clip still blends in, its blend weight scales every hand.
    a[0].instance.flags |= ANM_INSTANCE_BLENDING;
    // The target falls to 0.5 * 0.5 = 0.25. A full fade step down from 0.5 would go below it, so
    // the fade has to stop at the target on the way down too. The hand read is participant 1's,
    // although it is participant 0's clip that blends.
    a[0].instance.blendWeight = 0.5f;
    for (int32_t f = 0; f < 3; ++f) {
        TimerRoot_Advance(1.0f / 30.0f);
        SyncMove_UpdateHandContacts(&a[0].actor);
    }
    EXPECT_NEAR(Hand(1, 0).weight, 0.25f, 1e-5f);
    a[0].instance.flags &= ~ANM_INSTANCE_BLENDING;

    // Contacts and requests are both cleared, because a request still fading out would give a
    // weight even though the hands are no longer joined.
    for (TEST_ACTOR& t : a) {
        t.motion.limbContacts[0] = t.motion.limbContacts[1] = LIMB_TARGET{};
        t.moveState.limbRequests[0] = t.moveState.limbRequests[1] = MOVE_LIMB_REQUEST{};
    }
    a[0].moveState.moveFlags |= MOVE_FLAG_HAND_MASK;  // dribbling
    TimerRoot_Advance(1.0f / 30.0f);
    SyncMove_UpdateHandContacts(&a[0].actor);
    EXPECT_EQ(Hand(0, 0).weight, 0.0f);
    EXPECT_EQ(Hand(1, 1).weight, 0.0f);
    // Widened before inverting, so the upper half of the 64-bit move flags survives whatever the
    // constant's own type is.
    a[0].moveState.moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_HAND_MASK);
    reinterpret_cast<SYNC_MOVE_PARAMS*>(a[0].moveState.params)->candidateFlags |= SYNC_FLAG_NO_HAND_CONTACTS;
    (void)p1;
    TimerRoot_Advance(1.0f / 30.0f);
    // The flag is tried through the move's update and not through SyncMove_UpdateHandContacts
    // directly. Taking the flag off again must bring the hands back, which proves that the flag
    // alone kept the weight at 0.
    SyncMove_Update(&a[0].actor);
    EXPECT_EQ(Hand(0, 0).weight, 0.0f);
    reinterpret_cast<SYNC_MOVE_PARAMS*>(a[0].moveState.params)->candidateFlags &= ~SYNC_FLAG_NO_HAND_CONTACTS;
    TimerRoot_Advance(1.0f / 30.0f);
    SyncMove_Update(&a[0].actor);
    EXPECT_GT(Hand(0, 0).weight, 0.0f) << "the move's update joins them";
}

TEST_F(SyncMoveTest, ReleasedRolesLeaveTheRingForAUserOrAZoneDefender)
{
    TEAM_AI_RECORD defence{};
    TEAM_AI_RECORD* wasDefence = Game_GetState()->defence;
    Game_GetState()->defence = &defence;
    struct CASE {
        int32_t controller;
        bool onDefence;
        uint32_t setFlags;  // the defence set's flags (0x4 a zone)
        bool released;
    };
    // A controller index of -1 means no user. The role is released for a user, or for a defender
    // while the defence plays a zone; the first and last cases show that a zone without being on
    // defence, or defence without a zone, isn't enough.
    for (CASE c : {CASE{-1, false, 0x4, false}, CASE{0, false, 0, true}, CASE{-1, true, 0x4, true},
                   CASE{-1, true, 0, false}}) {
        FacingPair(100.0f);
        Place(0, 0.0f, 0.0f, 0.0f);
        Place(1, 0.0f, 100.0f, 180.0f);
        // The previous case left participants locked in the sync move, so each is put back into an
        // unlocked stand before the next start.
        for (TEST_ACTOR& t : a) {
            t.moveState.current = &MoveDesc_Stand;
            t.moveState.lock = 0;
        }
        a[1].control.controllerIndex = c.controller;
        a[1].actor.team = c.onDefence ? &defence : nullptr;
        Defense_GetState()->setFlags = c.setFlags;
        // Set on the fixture's candidate before the start, because the solution only points to it.
        candidate.roles[1].flags = SYNC_ROLE_RELEASE_USER;
        SYNC_MOVE_SOLUTION s = Solved(2);
        ASSERT_EQ(SyncMove_Start(&s, nullptr), 1);
        const SYNC_MOVE_PARAMS* p = SyncMove_GetParams(&a[1].actor);
        // A released participant is closed onto himself and unlocked, the same state
        // SyncMove_LeaveRing leaves behind.
        EXPECT_EQ(p->next == &a[1].actor, c.released) << c.controller << c.onDefence << c.setFlags;
        EXPECT_EQ((a[1].moveState.lock & MOVE_LOCK_LOCKED) == 0, c.released);
    }
    // The defence pointer must go back before the local record ends, and the flags are reset for
    // the tests that follow.
    a[1].actor.team = nullptr;
    a[1].control.controllerIndex = -1;
    Defense_GetState()->setFlags = 0;
    Game_GetState()->defence = wasDefence;
}
