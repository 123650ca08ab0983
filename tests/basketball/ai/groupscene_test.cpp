/*
 * Tests the casting, validating, placing, pricing and starting of scenes in which several
 * basketball actors play matched clips together, and the walk that brings a group to its marks
 * first. Small clip sets are built in memory and put into table rows. Stand-alone actors with
 * hand-made casts check single rules, while a headless game supplies full teams for the search
 * over casts, whose result must equal that of a plain loop pricing casts one at a time. Rows,
 * scenes and actor lists hold raw pointers into test-owned memory, so sets and clips must outlive
 * their use.
 */
#include "basketball/code/ai/groupscene.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/groupwalk.h"
#include "basketball/code/ai/scenestage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/emotionpick.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"

namespace {

// A clip set in its loaded form: entries naming their clips by address.
struct TEST_SET {
    // The count has to stay directly in front of the entries: Set() reinterprets this object as an
    // ANM_CLIP_SET, so the two layouts must agree field by field.
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[SCENE_ROLES];
    // Hands out a view of this very object, not a copy. A row or scene that keeps the pointer sees
    // later edits to the entries and dangles once the TEST_SET goes out of scope.
    const ANM_CLIP_SET* Set() const { return reinterpret_cast<const ANM_CLIP_SET*>(this); }
};

// Owns the memory of the clips it makes. Set entries hold bare addresses into it, so a CLIPS
// object has to live longer than the sets built from it; the fixtures keep one as a member, which
// covers a whole test body.
class CLIPS {
public:
    // Builds a one-second clip and returns its loaded address. A forward value of zero gives a
    // clip that stays in place.
    const ANM_CLIP* Make(float forward = 0.0f, float token82 = -1.0f)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 0.0f, forward);
        // Zero is a usable token time, so a negative value is what stands for a clip without the
        // token.
        if (token82 >= 0.0f) c.tokens.push_back(CLIP_WRITER_TOKEN{82, token82, {}});
        // The vector may move its elements when it grows, but each CLIP_MEMORY sits behind a
        // unique_ptr and stays put, so addresses returned earlier remain good.
        m_clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return m_clips.back()->Loaded();
    }
    // n roles; role i stands 100 cm along +z from role 0 for every i > 0, facing back.
    TEST_SET Set(int32_t n, float token82 = -1.0f)
    {
        // Value-initialised, so entries from n up to SCENE_ROLES keep a zero clip address and zero
        // offsets.
        TEST_SET s{};
        s.count = static_cast<uint32_t>(n);
        for (int32_t i = 0; i < n; ++i) {
            // The address is stored in 32 bits, as the loaded form has it, so it leads back to the
            // clip only where pointers fit in 32 bits. The token goes on role 0 alone, the role
            // whose clip sets the slide window.
            s.entries[i].clip = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Make(0.0f, i == 0 ? token82 : -1.0f)));
            s.entries[i].offsetZ = i > 0 ? 100.0f : 0.0f;
            // Roles from 2 on step sideways so that no two share a spot: for n = 3 the spots are
            // (0, 0), (0, 100) and (100, 100) in x and z.
            s.entries[i].offsetX = i > 1 ? 50.0f * static_cast<float>(i) : 0.0f;
            // Angles count 65536 to the full turn, so 32768 is a half turn and these roles look
            // back towards role 0.
            s.entries[i].heading = i > 0 ? 32768 : 0;
        }
        return s;
    }

private:
    std::vector<std::unique_ptr<CLIP_MEMORY>> m_clips;
};

SCENE_ROW Row(const TEST_SET* set, int32_t roles, int32_t relation)
{
    // Starts from zeros, which leaves the mirrored set null and the level bits clear. Tests then
    // change single fields of an otherwise neutral row.
    SCENE_ROW r{};
    r.normal = set->Set();
    for (int32_t i = 0; i < roles; ++i) {
        // The same relation goes into each of the first roles entries; a test that needs a
        // particular leader, opponent or referee overwrites it afterwards.
        r.roles[i].relation = relation;
        r.roles[i].placementWeight = 1.0f;
        r.roles[i].headingWeight = 1.0f;
        // Without this the zero hash would count as a name the role asks for; the wildcard lets
        // anyone fill it.
        r.roles[i].playerHash = EMOTION_ANY_PLAYER;
    }
    // Switches the clearance test off, so players standing in each other's way do not decide tests
    // about something else.
    r.tagsLow = SCENE_ROW_NO_CLEARANCE;
    r.weight = 1.0f;
    // costA weighs the distance part of the price and costB the facing part; equal ones let both
    // count.
    r.costA = 1.0f;
    r.costB = 1.0f;
    return r;
}

// ---- Scenes on stand-alone actors ----

class GroupSceneTest : public ::testing::Test {
protected:
    // Builds a three-actor world without a game. The random seed and frame time are fixed so that
    // runs repeat.
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(1.0f / 30.0f);
        Rand_GlobalSeed(3);
        Actor_CreateReferees(0, 10);
        Mvs_ClearGroupSlots();
        Game_GetState()->phase = 14;
        for (int32_t i = 0; i < 3; ++i) {
            // Standing is the neutral state: validation refuses a cast with a shooter in it unless
            // the row skips that test.
            a[i].moveState.current = &MoveDesc_Stand;
            a[i].actor.contact = &contacts[i];
            // Chains the actors as a[0], a[1], a[2], null; the head is handed over once the links
            // are in place.
            a[i].actor.nextActor = i + 1 < 3 ? &a[i + 1].actor : nullptr;
        }
        Actor_SetAllActors(&a[0].actor);
        // These spots and facings are exactly those of clips.Set(3), so a scene cast in order fits
        // the set with no correction, and a test moves an actor when it wants an error.
        Place(0, 0.0f, 0.0f, 0);
        Place(1, 0.0f, 100.0f, 32768);
        Place(2, 50.0f * 2.0f, 100.0f, 32768);
        // The level test works from this factor, so it starts at one, where it changes nothing.
        GameFlow_GetState()->intensity = 1.0f;
    }
    // The global actor list and the group slots can refer to this fixture's actors, which are
    // destroyed right after; clearing them here keeps the next test from walking into freed
    // memory.
    void TearDown() override
    {
        GameFlow_Reset();
        Actor_ClearAllActors();
        Mvs_ClearGroupSlots();
        Game_GetState()->phase = 0;
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // An actor's heading is kept in the motion, in the instance and as the move state's desired
    // facing. Setting all three together keeps code from seeing an actor who stands one way and
    // wants to turn another.
    void Place(int32_t i, float x, float z, int32_t facing)
    {
        a[i].motion.current.position = VECTOR4{x, 0.0f, z, 1.0f};
        a[i].motion.current.facing = static_cast<ANGLE16>(facing);
        a[i].instance.heading = static_cast<uint32_t>(facing);
        a[i].moveState.desiredFacing = facing;
    }
    // Makes a scene as casting would leave it, with a[i] in role i. The leader index, mirror flag
    // and sync time stay zero, so a[0] leads, the normal set is used and the clips start at their
    // beginning.
    SCENE Scene(const SCENE_ROW* row, const TEST_SET* set, int32_t n)
    {
        SCENE s{};
        s.row = row;
        s.set = set->Set();
        s.count = n;
        s.rate = 1.0f;
        for (int32_t i = 0; i < n; ++i) s.actors[i] = &a[i].actor;
        return s;
    }
    // The params are raw 32-bit words, some holding the bits of a float. Copying the bytes
    // recovers the value, where a numeric conversion would turn the bit pattern into a huge
    // number.
    float Word(int32_t i, int32_t w) const
    {
        float f;
        std::memcpy(&f, &a[i].moveState.params[w], 4);
        return f;
    }
    TEST_ACTOR a[3];
    CONTACT_RECORD contacts[3]{};
    CLIPS clips;
};

TEST_F(GroupSceneTest, APairStandingWhereTheSetPutsThemStagesOnTheLeaderAtNoCost)
{
    const TEST_SET set = clips.Set(2);
    const SCENE_ROW row = Row(&set, 2, 8);
    SCENE s = Scene(&row, &set, 2);
    ASSERT_TRUE(GroupScene_Place(&s, nullptr));
    // With the leader at the origin facing 0 and the mate at z = 100 facing back, the set lies on
    // the actors as it is, so the stage is the leader's own position and heading.
    EXPECT_NEAR(s.stage.x, 0.0f, 0.01f);
    EXPECT_NEAR(s.stage.z, 0.0f, 0.01f);
    EXPECT_EQ(s.heading, 0);
    EXPECT_FLOAT_EQ(s.scale, 1.0f);
    EXPECT_NEAR(GroupScene_Cost(&s, 1.0f, 1.0f), 0.0f, 0.01f);
    // Twice as far as the set has him: the stage splits the difference, 50 cm off each spot.
    Place(1, 0.0f, 200.0f, 32768);
    ASSERT_TRUE(GroupScene_Place(&s, nullptr));
    // The set wants 100 cm between them and they stand 200 cm apart, so a stage at z = 50 leaves
    // the leader 50 cm short and the mate 50 cm beyond. The price is 50, not 100: it averages over
    // the roles instead of adding them up. Facing is weighted zero here.
    EXPECT_NEAR(GroupScene_Cost(&s, 1.0f, 0.0f), 50.0f, 0.5f);
    // Cost weights that add to nothing still give a number.
    EXPECT_TRUE(std::isfinite(GroupScene_Cost(&s, 0.0f, 0.0f)));
    // A negative sync time marks a scene that cannot be priced, which gives SCENE_NONE whatever
    // the weights are.
    s.syncTime = -1.0f;
    EXPECT_EQ(GroupScene_Cost(&s, 1.0f, 1.0f), SCENE_NONE);
}

TEST_F(GroupSceneTest, ARowForLevelsTwoAndThreeIsRefusedWhenTheMeanLevelRoundsToOne)
{
    const TEST_SET set = clips.Set(2);
    SCENE_ROW row = Row(&set, 2, 8);
    // Bits 1 and 2 are set, so level n has bit n - 1 in this word.
    row.tagsHigh = 0x6u;  // levels 2 and 3
    SCENE s = Scene(&row, &set, 2);
    // No game records: rating 50, ramp 0.7; times the game intensity.
    const struct {
        // The ramp times this factor gives 0.35, 0.7, 0.84 and 1.05 for 0.5, 1.0, 1.2 and 1.5. The
        // row is refused at the first two and taken at the last two, so the step up to level 2
        // falls between 0.7 and 0.84.
        float game;
        bool allowed;
    } cases[] = {{1.0f, false}, {1.2f, true}, {1.5f, true}, {0.5f, false}};
    for (const auto& c : cases) {
        GameFlow_GetState()->intensity = c.game;
        EXPECT_EQ(GroupScene_Validate(&s, &a[0].actor) != 0, c.allowed) << c.game;
    }
    // Level 0 has its bit in the other tag word. Clearing tagsHigh leaves that bit as the one
    // thing that can admit the cast. The scene points at this row, so edits take effect without
    // rebuilding it.
    row.tagsHigh = 0;
    row.tagsLow |= SCENE_ROW_LEVEL_0;
    GameFlow_GetState()->intensity = 0.5f;
    EXPECT_TRUE(GroupScene_Validate(&s, &a[0].actor));
    row.tagsLow &= ~SCENE_ROW_LEVEL_0;
    EXPECT_TRUE(GroupScene_Validate(&s, &a[0].actor)) << "a row without level bits takes any level";
}

TEST_F(GroupSceneTest, ValidationReadsTheRolesRules)
{
    const TEST_SET set = clips.Set(2);
    SCENE_ROW row = Row(&set, 2, 8);
    SCENE s = Scene(&row, &set, 2);
    ASSERT_TRUE(GroupScene_Validate(&s, &a[0].actor));
    // Changes one property of the mate at a time, so that each refusal below has a single cause.
    a[1].moveState.idlePhase = 2;
    EXPECT_FALSE(GroupScene_Validate(&s, &a[0].actor)) << "idle phase 0 unless the role asks otherwise";
    // This role flag lifts the idle-phase rule, so the same actor in phase 2 now passes.
    row.roles[1].flags = 0x1000u;
    EXPECT_TRUE(GroupScene_Validate(&s, &a[0].actor));
    // Assigning instead of or-ing drops the idle-phase exemption, so the phase has to go back to 0
    // as well; otherwise the refusal could come from that rule and not from the leader-only one.
    row.roles[1].flags = 0x4000000u;
    a[1].moveState.idlePhase = 0;
    EXPECT_FALSE(GroupScene_Validate(&s, &a[0].actor)) << "only the leader";
    row.roles[1].flags = 0;
    row.roles[1].playerHash = 1234;
    EXPECT_FALSE(GroupScene_Validate(&s, &a[0].actor)) << "a named role needs that player";
    row.roles[1].playerHash = EMOTION_ANY_PLAYER;
    // Kept so that the actor can be put back into his standing move at the end.
    const MOVE_DESCRIPTOR* const standing = a[1].moveState.current;
    a[1].moveState.current = &MoveDesc_Jumper;  // a shooter in the cast
    EXPECT_FALSE(GroupScene_Validate(&s, &a[0].actor));
    // Or-ed in so that the no-clearance bit from Row stays set; losing it would bring a second
    // test into play.
    row.tagsLow |= SCENE_ROW_NO_SHOOTING_TEST;
    EXPECT_TRUE(GroupScene_Validate(&s, &a[0].actor));
    a[1].moveState.current = standing;
}

TEST_F(GroupSceneTest, ARequestedCountOfThreeNeverEvaluatesTwoRoleRows)
{
    const TEST_SET set = clips.Set(2);
    // Both rows have two roles while the call asks for three, so they must be dropped by their
    // role count before any casting is done.
    const SCENE_ROW rows[2] = {Row(&set, 2, 1), Row(&set, 2, 1)};
    SCENE out{};
    // An impossible count serves as a marker: if it is still -7 afterwards, the chooser did not
    // write to the scene.
    out.count = -7;
    EXPECT_EQ(GroupScene_TryStartFromTable(&a[0].actor, nullptr, rows, 2, &out, 3), SCENE_NONE);
    EXPECT_EQ(out.count, -7) << "a chooser that finds nothing leaves its scene alone";
    // Validation asks Mvs_IsShooting for rows that do not skip the shooting test, and these do
    // not, so zero recorded calls shows that validation was not reached.
    EXPECT_EQ(StandIn_CountOf("Mvs_IsShooting"), 0u) << "no cast was validated";
    // The relation-1 rows cast the leader twice: no distinct cast either, but they are tried.
    SCENE_ROW pair[1] = {Row(&set, 2, 1)};
    pair[0].roles[1].relation = 11;  // the leader's next teammate: none here
    // Here the requested count matches the row, so casting is attempted and fails for want of a
    // teammate; the result is the same SCENE_NONE by another way.
    EXPECT_EQ(GroupScene_TryStartFromTable(&a[0].actor, nullptr, pair, 1, &out, 2), SCENE_NONE);
}

TEST_F(GroupSceneTest, HandsFortyCentimetresApartWeighAboutTwoThirds)
{
    // Full weight up to 30.48 cm, then a straight fall to zero over the next 30.48 cm, that is at
    // 60.96 cm. At 40 cm the excess is 9.52, and 1 - 9.52 / 30.48 is about 0.688.
    EXPECT_NEAR(GroupScene_HandWeight(40.0f), 1.0f - (40.0f - 30.48f) / 30.48f, 1e-5f);
    EXPECT_NEAR(GroupScene_HandWeight(40.0f), 0.69f, 0.005f);
    EXPECT_EQ(GroupScene_HandWeight(10.0f), 1.0f);
    EXPECT_EQ(GroupScene_HandWeight(80.0f), 0.0f);
    // Ordered comparisons with NaN are false, so a plain range check could let it through as a
    // weight; the required answer is zero.
    EXPECT_EQ(GroupScene_HandWeight(NAN), 0.0f);
}

TEST_F(GroupSceneTest, TheSlideWindowRunsToTheLeadersToken82OrTwoSeconds)
{
    const struct {
        // The window is a length counted from the sync time: without a token and with sync 0.25 it
        // runs from 0.25 to 2.25. The last case shows the floor, as a token at 0.05 still gives
        // 0.1 seconds.
        float token, sync, window;
    } cases[] = {{-1.0f, 0.0f, 2.0f}, {-1.0f, 0.25f, 2.0f}, {0.5f, 0.0f, 0.5f}, {0.05f, 0.0f, 0.1f}};
    for (const auto& c : cases) {
        const TEST_SET set = clips.Set(2, c.token);
        const SCENE_ROW row = Row(&set, 2, 8);
        SCENE s = Scene(&row, &set, 2);
        s.syncTime = c.sync;
        ASSERT_TRUE(GroupScene_Place(&s, nullptr));
        // Start works on the stage that Place has worked out, so the order of the two calls
        // matters.
        ASSERT_EQ(GroupScene_Start(&s, nullptr), 1);
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(a[i].moveState.current, &MoveDesc_SceneParticipant);
            // A participant's move is locked for the length of the scene; leaving or a failed
            // start has to take the lock off again.
            EXPECT_NE(a[i].moveState.lock & MOVE_LOCK_LOCKED, 0u);
            EXPECT_FLOAT_EQ(Word(i, SCENE_PARAM_WINDOW_START), c.sync);
            EXPECT_NEAR(Word(i, SCENE_PARAM_WINDOW_END), c.sync + c.window, 1e-5f) << c.token;
        }
        EXPECT_EQ(GroupScene_CountRing(&a[0].actor), 2);
        EXPECT_EQ(GroupScene_NthInRing(&a[0].actor, 1), &a[1].actor);
        // Counting begins at 1 for the next participant, so 0 names nobody and does not return the
        // actor himself.
        EXPECT_EQ(GroupScene_NthInRing(&a[0].actor, 0), nullptr);
        // Takes both actors out of the scene move so that the next case can start a scene with the
        // same two.
        GroupScene_EndAll(&a[0].actor);
        EXPECT_NE(a[0].moveState.current, &MoveDesc_SceneParticipant);
        EXPECT_NE(a[1].moveState.current, &MoveDesc_SceneParticipant);
    }
}

TEST_F(GroupSceneTest, OneOfThreeLeavingKeepsTheOtherTwoLinked)
{
    const TEST_SET set = clips.Set(3);
    const SCENE_ROW row = Row(&set, 3, 8);
    SCENE s = Scene(&row, &set, 3);
    ASSERT_TRUE(GroupScene_Place(&s, nullptr));
    ASSERT_EQ(GroupScene_Start(&s, nullptr), 1);
    EXPECT_EQ(GroupScene_CountRing(&a[0].actor), 3);
    // The links run a[0], a[1], a[2] and back to a[0]. Taking a[1] out must join a[0] to a[2],
    // which leaves two.
    GroupScene_Leave(&a[1].actor);
    EXPECT_EQ(GroupScene_CountRing(&a[0].actor), 2);
    EXPECT_EQ(GroupScene_NthInRing(&a[0].actor, 1), &a[2].actor);
    // Asked from a[2], the walk wraps round to a[0], so the ring is closed and not merely a
    // shortened chain.
    EXPECT_EQ(GroupScene_NthInRing(&a[2].actor, 1), &a[0].actor);
    EXPECT_EQ(a[1].moveState.lock & MOVE_LOCK_LOCKED, 0u);
    // The update checks the ring around the actor and ends his scene when it is broken, so staying
    // in the move proves the links were mended.
    Scene_ParticipantUpdate(&a[0].actor);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_SceneParticipant) << "the ring closed behind him";
    // A broken ring ends everybody.
    a[2].moveState.current = &MoveDesc_Stand;
    Scene_ParticipantUpdate(&a[0].actor);
    EXPECT_NE(a[0].moveState.current, &MoveDesc_SceneParticipant);
}

// A partner who left the scene for another move of the participants' kind keeps that move's own
// words where the scene kept its link: the ring walk must end the scene there, not follow them.
TEST_F(GroupSceneTest, APartnerInAnotherMoveOfTheKindEndsTheSceneInsteadOfLeadingOnThroughItsWords)
{
    // Static because the actor keeps a pointer to it. It differs from the scene move by address,
    // so sharing the kind is not enough to pass for a participant.
    static const MOVE_DESCRIPTOR kOtherClipMove = {0x3E000000u, nullptr, nullptr, nullptr, nullptr};
    struct CASE {
        const char* what;
        // A non-zero value is written as the link as it stands; zero stands for the address of the
        // third actor.
        uint32_t link;
        bool sameRow;
    };
    const CASE cases[] = {
        {"a word that is no actor", 0x0BADF00Du, true},
        {"an actor, under another row", 0u, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (TEST_ACTOR& x : a) {
            // The case before may have left an actor in another move or still locked, and either
            // could spoil the next start.
            x.moveState.current = &MoveDesc_Stand;
            x.moveState.lock = 0;
        }
        const TEST_SET set = clips.Set(2);
        const SCENE_ROW row = Row(&set, 2, 8);
        SCENE s = Scene(&row, &set, 2);
        ASSERT_TRUE(GroupScene_Place(&s, nullptr));
        ASSERT_EQ(GroupScene_Start(&s, nullptr), 1);
        // The descriptor is swapped without leaving the scene, so the leader's link still points
        // at this actor while the words behind it now mean something else.
        a[1].moveState.current = &kOtherClipMove;
        // The first case keeps the scene's row word, so the bad link alone is wrong and following
        // it would read memory that holds no actor. The second links to a real actor, so the
        // cleared row word is what tells that the scene does not go on.
        a[1].moveState.params[SCENE_PARAM_NEXT] = c.link != 0u ? c.link : static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&a[2].actor));
        if (!c.sameRow) a[1].moveState.params[SCENE_PARAM_ROW] = 0u;
        // Whether the stranger himself is counted is left open, hence at most two; three would
        // mean that the walk had gone through his words to a[2].
        EXPECT_LE(GroupScene_CountRing(&a[0].actor), 2) << "the ring walk stops at him";
        Scene_ParticipantUpdate(&a[0].actor);
        EXPECT_NE(a[0].moveState.current, &MoveDesc_SceneParticipant) << "the scene is over for the one left";
    }
}

TEST_F(GroupSceneTest, ARefusedParticipantLeavesNobodyInTheSceneMove)
{
    const TEST_SET set = clips.Set(2);
    const SCENE_ROW row = Row(&set, 2, 8);
    SCENE s = Scene(&row, &set, 2);
    ASSERT_TRUE(GroupScene_Place(&s, nullptr));
    // Without a move state the second actor cannot be put into the scene move. It is removed after
    // placing, so that the failure falls in the start itself.
    a[1].actor.moveState = nullptr;
    EXPECT_EQ(GroupScene_Start(&s, nullptr), 0);
    // Starting is all or nothing: whatever was done to the first actor has to be undone, his lock
    // included, or he would stay stuck in a scene without a partner.
    EXPECT_NE(a[0].moveState.current, &MoveDesc_SceneParticipant);
    EXPECT_EQ(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);
    // Put back before TearDown, since the actor is still in the global list.
    a[1].actor.moveState = &a[1].moveState;
}

TEST_F(GroupSceneTest, AFifthGroupWhileFourRunIsRefused)
{
    const TEST_SET set = clips.Set(2);
    int32_t n = 0;
    // This is the game's own table, shared between tests, and not a copy.
    SCENE_ROW* rows = Mvs_GetSituationRows(0, &n);
    ASSERT_EQ(n, GROUP_SITUATION_ROWS);
    rows[0] = Row(&set, 2, 1);
    rows[0].roles[1].relation = 19;  // a referee
    Actor_CreateReferees(0, 10);
    // Fills the slots directly instead of casting a scene for each, which would need more free
    // actors than this fixture has.
    for (int32_t slot = 0; slot < GROUP_SCENE_SLOTS; ++slot) Mvs_WalkGroupToMarks(slot, 1.0f);
    for (int32_t slot = 0; slot < GROUP_SCENE_SLOTS; ++slot) EXPECT_TRUE(Mvs_GetGroupSlot(slot)->active);
    // A successful start returns a slot number from 0 up, so -1 is the refusal. Row 0 is filled
    // in, so the situation is not simply empty.
    EXPECT_EQ(Mvs_StartGroupScene(0, &a[0].actor, 1e9f, 1.0f), -1);
    EXPECT_EQ(Mvs_StartGroupScene(7, &a[0].actor, 1e9f, 1.0f), -1);
    // The table outlives this test while its row points at the local clip set, so it is wiped
    // before that set goes away.
    std::memset(rows, 0, sizeof(SCENE_ROW) * GROUP_SITUATION_ROWS);
}

// ---- Casting on the headless game ----

class GroupSceneInAGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed start is a fatal failure in SetUp, after which GoogleTest skips the test body,
        // so no test runs on a half-built game.
        ASSERT_TRUE(game.Start(HEADLESS_GAME_OPTIONS()));
        Game_GetState()->phase = 14;
    }
    void TearDown() override
    {
        // The game is stopped first, while the state it runs on still stands; the global hooks,
        // records and settings are reset after that.
        game.Stop();
        Ball_SetHeapFunctions(nullptr, nullptr);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    HEADLESS_GAME game;
    CLIPS clips;
};

TEST_F(GroupSceneInAGame, ATwoRoleTeamRowCastsTheFirstTwoAvailableTeammatesInListOrder)
{
    COURT_ACTOR* p0 = TeamAI_GetHomeRecord()->onCourt;
    COURT_ACTOR* p1 = Actor_NextSameSide(p0);
    COURT_ACTOR* p2 = Actor_NextSameSide(p1);
    ASSERT_NE(p2, nullptr);
    const TEST_SET set = clips.Set(2);
    const SCENE_ROW row = Row(&set, 2, 8);
    SCENE s{};
    s.row = &row;
    ASSERT_TRUE(GroupScene_Cast(p0, &s));
    EXPECT_EQ(s.actors[0], p0);
    EXPECT_EQ(s.actors[1], p1);
    // NextCast continues from the cast held in the scene and moves the last role first: p0 with p1
    // becomes p0 with p2. The scene therefore has to be passed on unchanged between the calls.
    ASSERT_TRUE(GroupScene_NextCast(p0, &s));
    EXPECT_EQ(s.actors[0], p0);
    EXPECT_EQ(s.actors[1], p2);
    // Candidates are filtered by this flag, so a fresh Cast steps over p1 and starts with what was
    // the second cast before.
    p1->flags |= 0x1u;  // not available
    ASSERT_TRUE(GroupScene_Cast(p0, &s));
    EXPECT_EQ(s.actors[1], p2);
    p1->flags &= ~0x1u;
    // Every cast is distinct.
    int32_t casts = 0;
    for (int32_t ok = GroupScene_Cast(p0, &s); ok; ok = GroupScene_NextCast(p0, &s), ++casts)
        ASSERT_NE(s.actors[0], s.actors[1]);
    // Five players on court give 5 choices for the first role and 4 for the second, 20 ordered
    // pairs. Relation 8 takes in the whole side, so pairs without the leader are among them.
    EXPECT_EQ(casts, 5 * 4);
    // Type 10 runs on into the bench after the last on-court player.
    COURT_ACTOR* last = p0;
    while (Actor_NextSameSide(last) != nullptr) last = Actor_NextSameSide(last);
    // Both relations walk the same on-court list; what tells them apart shows at its end, where 10
    // goes on to the bench and 8 stops.
    EXPECT_EQ(GroupScene_NextCandidate(last, 10), TeamAI_GetHomeRecord()->bench);
    EXPECT_EQ(GroupScene_NextCandidate(last, 8), nullptr);
}

// The evaluation gathers each role's candidates and checks once; it must price exactly the casts,
// and choose exactly the scene, that casting, validating, placing and costing them one by one does.
float ReferenceEvaluation(COURT_ACTOR* leader, const SCENE_ROW* row, SCENE* best)
{
    // SCENE_NONE is above any usable price, so it serves as the starting bound and also as the
    // answer when no cast passes.
    float bestCost = SCENE_NONE;
    const int32_t roles = GroupScene_RoleCount(row);
    // Tries the leader in each role in turn. The order of role, cast and version matters: it
    // decides which of several equally priced scenes is kept.
    for (int32_t slot = 0; slot < roles; ++slot) {
        SCENE cast{};
        cast.row = row;
        cast.count = roles;
        for (int32_t ok = GroupScene_Cast(leader, &cast); ok; ok = GroupScene_NextCast(leader, &cast)) {
            // Casting also yields casts with the leader in another role or in none; they are
            // skipped here, and those that hold him elsewhere come up under that other slot.
            if (cast.actors[slot] != leader) continue;
            for (int32_t v = 0; v < 2; ++v) {
                // Works on a copy, because validating and placing fill in the scene while NextCast
                // must go on from the untouched cast.
                SCENE work = cast;
                work.leader = slot;
                work.mirrored = v;
                work.set = GroupScene_ResolveClipSet(row, v);
                // A negative row time becomes zero, since a scene with a negative sync time is
                // priced as SCENE_NONE.
                work.syncTime = row->syncTime > 0.0f ? row->syncTime : 0.0f;
                work.rate = 1.0f;
                // A set with fewer entries than the row has roles would be read past its filled
                // part, and a null set means there is nothing to play in this version.
                if (work.set == nullptr || work.set->count < static_cast<uint32_t>(roles)) continue;
                if (!GroupScene_Validate(&work, leader) || !GroupScene_Place(&work, nullptr)) continue;
                const float cost = GroupScene_Cost(&work, row->costA, row->costB);
                // Strictly less, so among equal prices the first one found stays. The evaluation
                // under test has to break ties the same way to return the same actors.
                if (cost < bestCost) {
                    bestCost = cost;
                    *best = work;
                }
            }
        }
    }
    return bestCost;
}

TEST_F(GroupSceneInAGame, TheRowEvaluationChoosesTheCastThatPricingEveryCastInTurnChooses)
{
    COURT_ACTOR* lead = TeamAI_GetHomeRecord()->onCourt;
    const TEST_SET set = clips.Set(3);
    TEST_SET mirrored = clips.Set(3);
    // The normal set has its third role at x = 100, so this puts him on the other side and makes
    // the two versions price differently.
    mirrored.entries[2].offsetX = -100.0f;
    struct CASE {
        const char* what;
        uint32_t tags;
        bool withMirror;
        int32_t leaderRelation;
        float sync;  // the roles' offsets then follow their clips' walks up to it
    } const cases[] = {
        {"leader first, teammates and opponents after", 0, false, 1, 0.0f},
        {"heights matched, both versions", SCENE_ROW_HEIGHTS, true, 1, 0.0f},
        {"the leader may stand in any teammate's role", 0, true, 10, 0.0f},
        {"walking roles synchronised half-way, both versions", 0, true, 10, 0.5f},
    };
    // Each role walks at its own pace, so every role's offset differs from the set's.
    TEST_SET walking = set, walkingMirrored = mirrored;
    for (int32_t i = 0; i < 3; ++i) {
        // Forward values of 30, 60 and 90, against -20, -40 and -60 for the mirrored version, so
        // an offset taken from the wrong role or the wrong version shows up in the price. The set
        // offsets stay as copied.
        walking.entries[i].clip = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips.Make(30.0f * static_cast<float>(i + 1))));
        walkingMirrored.entries[i].clip = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips.Make(-20.0f * static_cast<float>(i + 1))));
    }
    for (const CASE& c : cases) {
        const bool walk = c.sync > 0.0f;
        SCENE_ROW row = Row(walk ? &walking : &set, 3, 10);
        row.roles[0].relation = c.leaderRelation;
        // Relation 15 draws the third role from the opponents, so the cast mixes both sides.
        row.roles[2].relation = 15;
        row.tagsLow |= c.tags;
        row.syncTime = c.sync;
        if (c.withMirror) row.mirrored = walk ? walkingMirrored.Set() : mirrored.Set();
        // The flag stays set through both evaluations, so that they choose from the same players.
        Actor_NextSameSide(lead)->flags |= 0x1u;  // one teammate not available
        SCENE expected{};
        const float want = ReferenceEvaluation(lead, &row, &expected);
        SCENE got{};
        got.row = &row;
        const float cost = GroupScene_EvaluateRow(lead, nullptr, &got);
        // Cleared ahead of the assertions, because a failing ASSERT returns at once and would skip
        // it.
        Actor_NextSameSide(lead)->flags &= ~0x1u;
        // Two evaluations that both found nothing would also agree, so the reference must have
        // found a real scene for the comparison to mean anything.
        ASSERT_LT(want, SCENE_NONE) << c.what;
        // Compared exactly and not within a tolerance: a shortcut may skip work but may not change
        // the arithmetic of the price.
        EXPECT_EQ(cost, want) << c.what;
        EXPECT_EQ(got.mirrored, expected.mirrored) << c.what;
        EXPECT_EQ(got.leader, expected.leader) << c.what;
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(got.actors[i], expected.actors[i]) << c.what << " role " << i;
        EXPECT_EQ(got.heading, expected.heading) << c.what;
    }
}

// The evaluation passes over casts whose price cannot beat the best one; wherever the players
// stand and however the row weighs its roles and its price, it keeps the very scene that pricing
// every cast keeps.
TEST_F(GroupSceneInAGame, TheRowEvaluationKeepsTheReferenceSceneWhereverThePlayersStand)
{
    COURT_ACTOR* lead = TeamAI_GetHomeRecord()->onCourt;
    TEST_SET set = clips.Set(4);
    TEST_SET mirrored = clips.Set(4);
    for (int32_t i = 0; i < 4; ++i) {
        // The remainder gives the column and the integer division the row: roles 0 to 3 stand at
        // (0, 0), (60, 0), (0, 60) and (60, 60).
        set.entries[i].offsetX = 60.0f * static_cast<float>(i % 2);
        set.entries[i].offsetZ = 60.0f * static_cast<float>(i / 2);
        mirrored.entries[i].offsetX = -set.entries[i].offsetX;
        mirrored.entries[i].offsetZ = set.entries[i].offsetZ;
    }
    struct CASE {
        const char* what;
        uint32_t seed;
        float spread;  // cm: the players stand within this of the centre circle
        int32_t roles;
        float weights[4];  // placement
        uint32_t flags[4];
        float costA, costB;
        bool withMirror;
        // This and the fields below have defaults, so a case names them only when it departs from
        // the usual row.
        bool square = false;  // the leader, two teammates and an opponent stand on the set's square scaled by 2
        uint32_t tagsLow = SCENE_ROW_NO_CLEARANCE;
        float headings[4] = {1, 1, 1, 1};  // heading weights
        float sizes = 0.0f;  // the players' scales spread this far about 1
    } const cases[] = {
        {"four on the set's square scaled up, priced by distance alone", 11, 1400.0f, 4, {1, 1, 1, 1}, {}, 1.0f, 0.0f,
         false, true},
        {"four roles over the whole court", 1, 1400.0f, 4, {1, 1, 1, 1}, {}, 1.0f, 1.0f, false},
        {"four roles huddled, both versions", 2, 150.0f, 4, {1, 1, 1, 1}, {}, 1.0f, 1.0f, true},
        {"three roles, uneven weights", 3, 600.0f, 3, {2, 0.5f, 1, 0}, {}, 1.0f, 1.0f, true},
        {"no placement weight at all", 4, 600.0f, 4, {0, 0, 0, 0}, {}, 1.0f, 1.0f, false},
        {"a role standing where it is and a shifted one", 5, 500.0f, 4, {1, 1, 1, 1}, {0, 0x100u, 0x10000u, 0},
         1.0f, 1.0f, true},
        {"distance alone", 6, 900.0f, 4, {1, 1, 1, 1}, {}, 1.0f, 0.0f, false},
        {"facing alone", 7, 900.0f, 4, {1, 1, 1, 1}, {}, 0.0f, 1.0f, false},
        {"a negative facing weight", 8, 900.0f, 4, {1, 1, 1, 1}, {}, 1.0f, -0.5f, false},
        {"weights of both signs", 9, 900.0f, 4, {1, -0.5f, 1, 1}, {}, 1.0f, 1.0f, false},
        {"no price weights", 10, 400.0f, 3, {1, 1, 1, 1}, {}, 0.0f, 0.0f, true},
        {"a role keeping its own facing, uneven heading weights", 12, 700.0f, 4, {1, 1, 1, 1}, {0, 0x200u, 0, 0},
         1.0f, 1.0f, true, false, SCENE_ROW_NO_CLEARANCE, {2, 0, 0.5f, 1}},
        {"two roles with a clear path between them", 13, 600.0f, 2, {1, 1, 1, 1}, {}, 1.0f, 1.0f, true, false, 0},
        {"the stage turned to face the basket", 14, 800.0f, 4, {1, 1, 1, 1}, {}, 1.0f, 2.0f, true, false,
         SCENE_ROW_NO_CLEARANCE | SCENE_ROW_FACE_BASKET},
        {"a distance weight near nothing beside the facing's", 15, 900.0f, 4, {1, 1, 1, 1}, {}, 1e-7f, 1.0f, false},
        {"price weights in the millions", 16, 900.0f, 4, {1, 1, 1, 1}, {}, 3e6f, 5e6f, true},
        {"a role standing where he is, all over the court", 17, 2400.0f, 4, {1, 1, 1, 1}, {0, 0x100u, 0, 0}, 1.0f,
         0.0f, false},
        {"three roles standing where they are but one", 18, 2400.0f, 4, {1, 1, 1, 1}, {0, 0x100u, 0x100u, 0x100u},
         1.0f, 0.0f, false},
        {"players of many sizes", 19, 900.0f, 4, {1, 1, 1, 1}, {}, 1.0f, 0.2f, true, false, SCENE_ROW_NO_CLEARANCE,
         {1, 1, 1, 1}, 0.6f},
    };
    // Bench players are gathered too, because relation 10 can cast them and their positions have
    // to be set like the others'.
    std::vector<COURT_ACTOR*> people;
    for (TEAM_AI_RECORD* t : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        for (COURT_ACTOR* a = t->onCourt; a != nullptr; a = Actor_NextSameSide(a)) people.push_back(a);
        for (COURT_ACTOR* a = t->bench; a != nullptr; a = Actor_NextSameSide(a)) people.push_back(a);
    }
    // The true sizes are kept so that each case scales from them; scaling the current value would
    // pile up from case to case.
    std::vector<float> scales;
    for (COURT_ACTOR* a : people) scales.push_back(a->scale);
    for (const CASE& c : cases) {
        // A small generator of its own makes a layout depend on the case's seed alone, not on how
        // many random numbers the game has drawn. The unsigned arithmetic wraps by definition.
        uint32_t r = c.seed * 2654435761u;
        auto unit = [&r]() {
            r = r * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly; divided by 2^24 and shifted they give a value
            // from -0.5 up to but not including 0.5. A spread of 1400 therefore means at most 700
            // cm either way.
            return static_cast<float>(r >> 8) / 16777216.0f - 0.5f;
        };
        const VECTOR4 centre = {300.0f, 0.0f, 200.0f, 1.0f};
        for (size_t k = 0; k < people.size(); ++k) {
            COURT_ACTOR* a = people[k];
            // With sizes at 0.6 the factor runs from 0.7 to 1.3. Other cases draw no number here,
            // so their layouts come from positions and facings alone.
            a->scale = c.sizes != 0.0f ? scales[k] * (1.0f + c.sizes * unit()) : scales[k];
            // A braced list is evaluated from left to right, so x takes the first draw and z the
            // second with any compiler; as function arguments the order would be open.
            VECTOR4 p = {c.spread * unit(), 0.0f, c.spread * unit(), 1.0f};
            // Clears the ground for the square: x between -200 and 800 moves to between 800 and
            // 1800, so no bystander is left within 500 cm of the centre on both axes to offer a
            // cheaper cast.
            if (c.square && std::fabs(p.x - centre.x) < 500.0f && std::fabs(p.z - centre.z) < 500.0f) p.x += 1000.0f;
            a->motion->current.position = p;
            // The product runs from -32768 to below 32768. It goes through int32_t because
            // converting a float straight to a type that cannot hold it is undefined.
            Anm_SetActorFacing(a, static_cast<ANGLE16>(static_cast<int32_t>(65536.0f * unit())));
        }
        if (c.square) {
            // Each stands straight out from his target, twice as far from the centre: the price is the
            // least any staging of them could cost.
            COURT_ACTOR* mate = Actor_NextSameSide(lead);
            // Listed in role order to suit the relations set below: leader, teammate, opponent,
            // teammate.
            COURT_ACTOR* const four[4] = {lead, mate, TeamAI_GetAwayRecord()->onCourt, Actor_NextSameSide(mate)};
            // The corners lie 60 cm from the centre on each axis, against 30 cm in the set. With
            // the stage unturned and centred, each actor is off his target by 30 cm on both axes,
            // about 42.4 cm.
            for (int32_t i = 0; i < 4; ++i)
                four[i]->motion->current.position = VECTOR4{centre.x + 120.0f * static_cast<float>(i % 2) - 60.0f, 0.0f,
                                                            centre.z + 120.0f * static_cast<float>(i / 2) - 60.0f, 1.0f};
        }
        SCENE_ROW row = Row(&set, c.roles, 10);
        row.roles[0].relation = 1;
        // A two-role row has no third role to give to an opponent.
        if (c.roles > 2) row.roles[2].relation = 15;
        for (int32_t i = 0; i < c.roles; ++i) {
            row.roles[i].placementWeight = c.weights[i];
            row.roles[i].headingWeight = c.headings[i];
            row.roles[i].flags = c.flags[i];
        }
        // Replaces the tags from Row outright, so a case with 0 brings the clearance test back.
        row.tagsLow = c.tagsLow;
        row.costA = c.costA;
        row.costB = c.costB;
        if (c.withMirror) row.mirrored = mirrored.Set();
        SCENE expected{};
        const float want = ReferenceEvaluation(lead, &row, &expected);
        SCENE got{};
        got.row = &row;
        const float cost = GroupScene_EvaluateRow(lead, nullptr, &got);
        ASSERT_LT(want, SCENE_NONE) << c.what;
        EXPECT_EQ(cost, want) << c.what;
        EXPECT_EQ(got.mirrored, expected.mirrored) << c.what;
        EXPECT_EQ(got.leader, expected.leader) << c.what;
        // Stops at the case's own role count; what the two evaluations leave in the unused actor
        // fields is not compared.
        for (int32_t i = 0; i < c.roles; ++i) EXPECT_EQ(got.actors[i], expected.actors[i]) << c.what << " role " << i;
        EXPECT_EQ(got.heading, expected.heading) << c.what;
        // The stage is compared exactly too: a scene kept with the right cast but an older
        // placement would pass the checks on the actors.
        EXPECT_EQ(got.stage.x, expected.stage.x) << c.what;
        EXPECT_EQ(got.stage.z, expected.stage.z) << c.what;
    }
    // Undoes the last case's scaling while the game is still running.
    for (size_t k = 0; k < people.size(); ++k) people[k]->scale = scales[k];
}

// A choice gathers each relation's candidates and each role's checks once for all its rows; a row
// that asks something else of a role than the rows before it still casts as it would alone. The
// first row fails (nobody bears the name its last role asks for) after its casting is gathered.
TEST_F(GroupSceneInAGame, AChoiceOverSeveralRowsCastsEachAsItWouldAlone)
{
    COURT_ACTOR* lead = TeamAI_GetHomeRecord()->onCourt;
    const TEST_SET set = clips.Set(3);
    SCENE_ROW base = Row(&set, 3, 10);
    base.roles[0].relation = 1;
    base.roles[2].relation = 15;
    SCENE plain{};
    // Finds whom the base row casts when nothing interferes; the cases are built around that
    // choice.
    ASSERT_LT(ReferenceEvaluation(lead, &base, &plain), SCENE_NONE);
    COURT_ACTOR* lastMate = lead;
    while (Actor_NextSameSide(lastMate) != nullptr) lastMate = Actor_NextSameSide(lastMate);
    // The teammate asked for by name must differ from the one the base row picks anyway, or the
    // first case could pass without the name being looked at.
    ASSERT_NE(lastMate, plain.actors[1]);
    NAME_HASH lastName = 0;
    Player_HashDisplayName(&lastName, Actor_GetRosterPlayer(lastMate));
    // The base row's own choice is the one made to shoot, so a check wrongly carried over from the
    // first row would cast him again.
    COURT_ACTOR* shooter = plain.actors[1];
    const MOVE_DESCRIPTOR* const standing = shooter->moveState->current;
    struct CASE {
        const char* what;
        int32_t relation;  // the second row's second role
        uint32_t playerHash;
        bool shooting;  // the first casting's teammate shoots, and only the first row skips the shooting test
    } const cases[] = {
        {"a named teammate", 10, lastName, false},
        {"the leader's teammates on court alone", 8, EMOTION_ANY_PLAYER, false},
        {"a shooter the second row tests for", 10, EMOTION_ANY_PLAYER, true},
    };
    for (const CASE& c : cases) {
        SCENE_ROW rows[2] = {base, base};
        // The impossible name is on the last role, so the candidates and checks of the roles
        // before it have been gathered by the time the row fails.
        rows[0].roles[2].playerHash = 0x5EEDF00Du;  // nobody
        if (c.shooting) rows[0].tagsLow |= SCENE_ROW_NO_SHOOTING_TEST;
        rows[1].roles[1].relation = c.relation;
        rows[1].roles[1].playerHash = c.playerHash;
        // Set before both evaluations, so the reference and the chooser see the same shooter.
        if (c.shooting) shooter->moveState->current = &MoveDesc_Jumper;
        // The case tells the rows apart: the second row with the first one's role would cast another.
        SCENE_ROW alike = rows[1];
        // Gives the second row the first one's rules for role 1 and its tags, which is what it
        // would amount to if the gathered results were reused without looking at the difference.
        alike.roles[1] = rows[0].roles[1];
        alike.tagsLow = rows[0].tagsLow;
        SCENE expected{}, other{};
        const float want = ReferenceEvaluation(lead, &rows[1], &expected);
        // The price is of no interest here; the cast it leaves is compared further down.
        ReferenceEvaluation(lead, &alike, &other);
        SCENE firstAlone{};
        firstAlone.row = &rows[0];
        const float failed = GroupScene_EvaluateRow(lead, nullptr, &firstAlone);
        SCENE got{};
        const float cost = GroupScene_ChooseFromRows(lead, rows, 2, &got, 0);
        // Restored before the assertions, so a fatal one cannot leave him in the shooting move.
        shooter->moveState->current = standing;
        EXPECT_EQ(failed, SCENE_NONE) << c.what;
        ASSERT_LT(want, SCENE_NONE) << c.what;
        // If both picked the same teammate, a wrongly shared result would go unnoticed and the
        // case would prove nothing.
        EXPECT_NE(expected.actors[1], other.actors[1]) << c.what;
        EXPECT_EQ(cost, want) << c.what;
        EXPECT_EQ(got.row, &rows[1]) << c.what;
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(got.actors[i], expected.actors[i]) << c.what << " role " << i;
        EXPECT_EQ(got.heading, expected.heading) << c.what;
    }
}

// A row starts its search from what the casts earlier rows kept cost in it: that price must be one
// of its own casts', however the rows differ. The first row (never chosen: no weight) keeps its
// cast; the second must still keep the scene it keeps alone, wherever the players stand.
TEST_F(GroupSceneInAGame, ARowAfterAnotherKeepsTheSceneItKeepsAlone)
{
    COURT_ACTOR* lead = TeamAI_GetHomeRecord()->onCourt;
    TEST_SET set = clips.Set(4);
    for (int32_t i = 0; i < 4; ++i) {
        set.entries[i].offsetX = 60.0f * static_cast<float>(i % 2);
        set.entries[i].offsetZ = 60.0f * static_cast<float>(i / 2);
    }
    struct CASE {
        const char* what;
        uint32_t seed;
        // With 3 here role 0 of the second row keeps the teammate relation, so a cast carried over
        // from the first row has the leader in the wrong place.
        int32_t leaderRole;  // of the second row; the first row's leader is in role 0
        int32_t mateRelation;  // the second row's teammates
        float costB;  // the second row's facing weight
        uint32_t flags1;  // the second row's second role
    } const cases[] = {
        {"the same row again", 21, 0, 10, 1.0f, 0},
        {"priced by distance alone", 22, 0, 10, 0.0f, 0},
        {"teammates on court only, so no one from the bench", 23, 0, 8, 1.0f, 0},
        {"the leader in the last role", 24, 3, 10, 1.0f, 0},
        {"a role standing where he is", 25, 0, 10, 2.0f, 0x100u},
    };
    std::vector<COURT_ACTOR*> people;
    for (TEAM_AI_RECORD* t : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        for (COURT_ACTOR* a = t->onCourt; a != nullptr; a = Actor_NextSameSide(a)) people.push_back(a);
        for (COURT_ACTOR* a = t->bench; a != nullptr; a = Actor_NextSameSide(a)) people.push_back(a);
    }
    for (const CASE& c : cases) {
        uint32_t r = c.seed * 2654435761u;
        auto unit = [&r]() {
            r = r * 1664525u + 1013904223u;
            return static_cast<float>(r >> 8) / 16777216.0f - 0.5f;
        };
        for (COURT_ACTOR* a : people) {
            // A spread of 600 puts everybody within 300 cm of the origin on each axis, close
            // enough for many casts to have similar prices.
            a->motion->current.position = VECTOR4{600.0f * unit(), 0.0f, 600.0f * unit(), 1.0f};
            Anm_SetActorFacing(a, static_cast<ANGLE16>(static_cast<int32_t>(65536.0f * unit())));
        }
        SCENE_ROW rows[2] = {Row(&set, 4, 10), Row(&set, 4, c.mateRelation)};
        rows[0].roles[0].relation = 1;
        rows[0].roles[2].relation = 15;
        // The zero weight keeps the row from being chosen, but it is still evaluated, so its best
        // cast is there when the second row starts.
        rows[0].weight = 0.0f;
        // Written over the teammate relation after the row is built; role 2 is left for the
        // opponent, so the leader's role must not be 2.
        rows[1].roles[c.leaderRole].relation = 1;
        rows[1].roles[2].relation = 15;
        rows[1].costB = c.costB;
        rows[1].roles[1].flags = c.flags1;
        SCENE first{}, expected{};
        // The first row must find a cast, or the second would have nothing to start from and the
        // test would check an ordinary evaluation.
        ASSERT_LT(ReferenceEvaluation(lead, &rows[0], &first), SCENE_NONE) << c.what;
        const float want = ReferenceEvaluation(lead, &rows[1], &expected);
        SCENE got{};
        const float cost = GroupScene_ChooseFromRows(lead, rows, 2, &got, 0);
        ASSERT_LT(want, SCENE_NONE) << c.what;
        // A starting price below what this row can reach would throw out its real casts. Take the
        // case without bench players: a cheap cast holding one of them must not set the bound, as
        // the row cannot cast him.
        EXPECT_EQ(cost, want) << c.what;
        EXPECT_EQ(got.row, &rows[1]) << c.what;
        EXPECT_EQ(got.mirrored, expected.mirrored) << c.what;
        EXPECT_EQ(got.leader, expected.leader) << c.what;
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(got.actors[i], expected.actors[i]) << c.what << " role " << i;
        EXPECT_EQ(got.heading, expected.heading) << c.what;
        EXPECT_EQ(got.stage.x, expected.stage.x) << c.what;
        EXPECT_EQ(got.stage.z, expected.stage.z) << c.what;
    }
}

// ---- The group walk on the headless game ----

class GroupWalkInAGame : public GroupSceneInAGame {
protected:
    void SetUp() override
    {
        // The game has to be running before its teams, ball and situation table can be used.
        GroupSceneInAGame::SetUp();
        Mvs_ClearGroupSlots();
        // Nobody is to hold the ball when the walk begins, so a holder left over from the game's
        // start gives it up.
        if (BALL_RECORD* ball = Ball_GetGameBall(); ball != nullptr && Ball_GetHolder(ball) != nullptr)
            Ball_Release(ball, 8);
        lead = TeamAI_GetHomeRecord()->onCourt;
        mate = Actor_NextSameSide(lead);
        set = clips.Set(2);
        int32_t n = 0;
        rows = Mvs_GetSituationRows(0, &n);
        // The table keeps the address of the set, which is why the set is a member of the fixture
        // and not a local of this function.
        rows[0] = Row(&set, 2, 1);
        rows[0].roles[1].relation = 11;  // the leader's next teammate
        int32_t k = 0;
        for (COURT_ACTOR* a : {lead, mate}) {
            if (a->control == nullptr) {  // the headless game's players have none
                // Actors without a control record borrow one from the fixture, because the walk
                // marks its hold on a player in the control's state bits.
                controls[k].controllerIndex = -1;
                a->control = &controls[k];
            }
            // Advances whether or not a record was lent, so the mate's is always the second one.
            ++k;
            // Whatever the game had them doing is wiped: a cast needs idle phase 0, and a lock or
            // an older behaviour could stand in the way of the walk.
            a->moveState->lock = 0;
            a->moveState->idlePhase = 0;
            Bhv_ClearAll(a);
        }
        // Where the set puts them: the mate 100 cm ahead of the leader, facing him.
        Anm_SetActorFacing(lead, 0);
        Anm_SetActorFacing(mate, static_cast<ANGLE16>(32768));
        lead->motion->current.position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        mate->motion->current.position = VECTOR4{0.0f, 0.0f, 100.0f, 1.0f};
    }
    void TearDown() override
    {
        // Clears the shared table while the set its first row points to still exists.
        std::memset(rows, 0, sizeof(SCENE_ROW) * GROUP_SITUATION_ROWS);
        Mvs_ClearGroupSlots();
        for (COURT_ACTOR* a : {lead, mate})
            if (a->control == &controls[0] || a->control == &controls[1]) a->control = nullptr;
        GroupSceneInAGame::TearDown();
    }
    // Reaches the walk's own data so that a test can run an update by hand. The actor must have
    // the walk among his behaviours, since the result of the search is used directly.
    int32_t* WalkData(COURT_ACTOR* a) { return Bhv_Find(a->behaviours, &Bhv_GroupWalkState)->data; }
    COURT_ACTOR* lead = nullptr;
    COURT_ACTOR* mate = nullptr;
    CONTROL_RECORD controls[2]{};
    TEST_SET set{};
    SCENE_ROW* rows = nullptr;
};

TEST_F(GroupWalkInAGame, TheSceneStartsOnlyThroughTheLeadersUpdate)
{
    // Both already stand on their marks from SetUp, so the first update of the leader can start
    // the scene without any walking.
    const int32_t slot = Mvs_StartGroupScene(0, lead, 1e9f, 5.0f);
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(AI_IsInGroupWalkState(lead));
    ASSERT_TRUE(AI_IsInGroupWalkState(mate));
    EXPECT_EQ(Mvs_GetGroupSize(mate), 2);
    EXPECT_EQ(Mvs_GetGroupMateAfter(lead, 1), mate);
    EXPECT_EQ(Mvs_GetNearestGroupMate(lead), mate);
    // This bit shows that the walk holds the player's control; it has to be gone after the exit.
    EXPECT_NE(lead->control->stateBits & 0x4000u, 0u);
    // Zero means that the behaviour goes on. The mate is updated first on purpose: being in place
    // is not enough for him to start the scene.
    EXPECT_EQ(Bhv_GroupWalkUpdate(mate, WalkData(mate)), 0) << "the mate waits for the leader";
    EXPECT_NE(mate->moveState->current, &MoveDesc_SceneParticipant);
    EXPECT_EQ(Bhv_GroupWalkUpdate(lead, WalkData(lead)), BHV_RESULT_POP);
    EXPECT_EQ(lead->moveState->current, &MoveDesc_SceneParticipant);
    EXPECT_EQ(mate->moveState->current, &MoveDesc_SceneParticipant);
    // BHV_RESULT_POP is only a return value here, as nothing processes it, so the mate's walk data
    // is still there to be updated.
    EXPECT_EQ(Bhv_GroupWalkUpdate(mate, WalkData(mate)), BHV_RESULT_POP) << "a participant leaves the walk";
}

TEST_F(GroupWalkInAGame, AParticipantPushedOutOfTheWalkEndsItForEverybody)
{
    ASSERT_GE(Mvs_StartGroupScene(0, lead, 1e9f, 5.0f), 0);
    // 500 cm from where he stood, by the 3-4-5 triangle, so the leader's next update finds him
    // away from his mark and keeps waiting.
    mate->motion->current.position = VECTOR4{300.0f, 0.0f, 400.0f, 1.0f};  // still walking
    EXPECT_EQ(Bhv_GroupWalkUpdate(lead, WalkData(lead)), 0);
    Bhv_ClearAll(mate);  // something else took him
    EXPECT_EQ(Bhv_GroupWalkUpdate(lead, WalkData(lead)), BHV_RESULT_POP);
    // The update above only asked to be removed. Clearing the behaviours by hand runs the exit,
    // which gives back the control and, with the last walker gone, the slot.
    Bhv_ClearAll(lead);
    EXPECT_EQ(lead->control->stateBits & 0x4000u, 0u) << "the exit gives the control back";
    EXPECT_FALSE(Mvs_GetGroupSlot(0)->active) << "nobody walks for the slot any more";
    EXPECT_EQ(Mvs_StartGroupScene(0, lead, -1.0f, 5.0f) >= 0, true) << "the slot is free again";
}

// The root samples staging reads give the animation layer's results with and without the memo
// of a row's evaluation, a mirrored clip and repeated times among them, and no sample outlives
// the memo: a clip changed after it goes is read afresh.
TEST(GroupSceneRootMemo, SamplesAreTheLayersWithinAndAfterAnEvaluation)
{
    CLIP_WRITER_CLIP w = ClipFixture_OneSecond(40.0f, 5.0f, 120.0f, 9000);
    CLIP_MEMORY plain(ClipWriter_Write(w));
    // The same motion written a second time with the mirror flag, so a difference between the two
    // comes from how the flag is read.
    w.flags = ANM_CLIP_MIRRORED;
    CLIP_MEMORY mirrored(ClipWriter_Write(w));
    // 0.25 and 0.0 come twice, so a memo is asked again for a time it has seen, with other times
    // in between.
    const float times[] = {0.0f, 0.25f, 0.5f, 0.25f, 1.0f, 0.37f, 0.0f};
    ANM_CLIP* const clips[2] = {plain.Loaded(), mirrored.Loaded()};
    auto expectLayer = [&](const char* when) {
        for (ANM_CLIP* clip : clips) {
            for (float t : times) {
                EXPECT_EQ(GroupScene_ClipRootAngle(clip, t), Anm_GetClipRootAngle(clip, t)) << when << " t " << t;
                // The end 0.6 makes some spans run backwards, as from 1.0 to 0.6, and 1.0 to 1.0
                // is an empty one.
                for (float t1 : {1.0f, 0.6f}) {
                    ANM_ROOT_SAMPLE got{}, want{};
                    GroupScene_ClipRootDelta(clip, &got, t, t1);
                    Anm_GetClipRootDelta(clip, &want, t, t1);
                    // Compares bytes, so even a zero of the other sign would fail: a remembered
                    // sample must be the layer's result itself.
                    EXPECT_EQ(std::memcmp(&got, &want, sizeof(got)), 0) << when << " t " << t << " to " << t1;
                }
            }
        }
    };
    expectLayer("without the memo");
    {
        // The memo works by being alive: samples are kept until the closing brace destroys it. The
        // second pass repeats the same reads and can be answered from it.
        const SCENE_ROOT_MEMO memo;
        expectLayer("first reads");
        expectLayer("memo reads");
    }
    // The same memory now holds a clip running the other way.
    const std::vector<uint8_t> other = ClipWriter_Write(ClipFixture_OneSecond(-40.0f, 0.0f, -120.0f, -9000));
    // The new clip has to fill the old memory exactly, as it is copied over it in place.
    ASSERT_EQ(other.size(), plain.Size());
    const int32_t before = Anm_GetClipRootAngle(clips[0], 1.0f);
    std::memcpy(plain.Data(), other.data(), other.size());
    // The address is unchanged, so anything that still remembered samples by clip address would
    // now give the old motion.
    ASSERT_EQ(plain.Loaded(), clips[0]);
    // Shows that the layer really reads something else now; otherwise stale samples could not be
    // told from fresh ones.
    ASSERT_NE(Anm_GetClipRootAngle(clips[0], 1.0f), before);
    {
        // A second memo over the same addresses must start empty and take its samples from the new
        // contents.
        const SCENE_ROOT_MEMO memo;
        expectLayer("a new evaluation");
    }
}

}  // namespace
