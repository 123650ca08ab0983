/*
 * Checks how a broadcast position is chosen and where its camera is then placed. The tests build
 * people from two joints each and link them into the global actor list, which the obstruction
 * checks, the choice and the placement read. What was read is kept between calls, so
 * CameraPositionChoice_Invalidate has to follow each change of the people and precede each fresh
 * draw. Draws come from the global random generator, seeded alike for every test. The table of
 * positions is shared as well and can be rewritten by an arena's named points, so the fixture
 * resets it.
 */
#include "common/code/camera/camerachoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "common/code/camera/cameradirector.h"
#include "common/code/camera/cameraplacement.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/stadium_scenes.h"

namespace {

// Stand-alone people: head and root joints at chosen points, linked as the scene's actor list.
class PEOPLE {
public:
    // The list in force is remembered here and put back by the destructor; otherwise the global
    // list would go on pointing at destroyed people.
    PEOPLE() : m_saved(Actor_GetAllActors()) {}
    ~PEOPLE() { Actor_SetAllActors(m_saved); }
    // A copy would hold links into the original's people and restore the saved list a second time.
    PEOPLE(const PEOPLE&) = delete;
    PEOPLE& operator=(const PEOPLE&) = delete;

    // Stores the joints only. The actor is filled in by Link, so it is fetched with Get after
    // linking and the return value is null.
    COURT_ACTOR* Add(const VECTOR4& head, const VECTOR4& root)
    {
        PERSON& p = m_people.emplace_back();
        // Joints other than the head and the root stay all zero; a check that reads a third joint
        // needs it set here.
        p.joints.assign(ACTOR_JOINT_COUNT, MATRIX4{});
        Set(&p.joints[ACTOR_JOINT_HEAD], head);
        Set(&p.joints[ACTOR_JOINT_ROOT], root);
        return nullptr;
    }
    // Links every person added so far; the list's order is the order of adding.
    void Link()
    {
        COURT_ACTOR* next = nullptr;
        // Back to front, so that the next actor is known when each one is linked and the last one
        // handled, the first added, becomes the head. With no people the list is empty. Linking
        // again after more additions rebuilds all the actors.
        for (auto it = m_people.rbegin(); it != m_people.rend(); ++it) {
            it->actor = COURT_ACTOR{};
            it->actor.jointMatrices = it->joints.data();
            it->actor.scale = 1.0f;
            it->actor.nextActor = next;
            next = &it->actor;
        }
        Actor_SetAllActors(next);
    }
    COURT_ACTOR* Get(size_t i) { return &m_people[i].actor; }

private:
    struct PERSON {
        COURT_ACTOR actor;
        std::vector<MATRIX4> joints;
    };
    static void Set(MATRIX4* m, const VECTOR4& p)
    {
        *m = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {p.x, p.y, p.z, 1}}};
    }
    std::vector<PERSON> m_people;  // reserved up front: the list holds their addresses
    COURT_ACTOR* m_saved;

public:
    // Call it before the first Add, with room for everyone: a vector that grows moves its people,
    // and the linked addresses would go stale.
    void Reserve(size_t n) { m_people.reserve(n); }
};

// Ten metres from the origin on the -z side, so a smaller z means nearer to the camera.
constexpr VECTOR4 kEye = {0.0f, 0.0f, -1000.0f, 1.0f};

// A person 10 cm in front of the subject (depth 990 of 1000) whose head projects to (x, y) in
// the test's screen units; the camera's right axis is world -x.
VECTOR4 Projected(float x, float y) { return VECTOR4{-x / 0.99f, y / 0.99f, -10.0f, 1.0f}; }

class CameraChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // Copied before seeding and put back in TearDown, so the tests neither depend on earlier
        // draws nor change later ones.
        m_random = *Rand_GetGlobal();
        Rand_GlobalSeed(92);
        Camera_Start();
    }
    void TearDown() override
    {
        Camera_Stop();
        *Rand_GetGlobal() = m_random;
        // Loading an arena's named point overwrites rows of the shared table; this returns them to
        // their defaults.
        CameraPosition_ResetTable();
        StandIn_Reset();
    }
    // The subject's head at the court's centre, its root 80 cm below.
    int32_t Obscured(PEOPLE* people, int32_t threshold)
    {
        people->Link();
        CameraPositionChoice_Invalidate();  // the people are read afresh
        CAMERA_FOCUS focus;
        CameraFocus_Reset(&focus);
        focus.subjectCount = 1;
        // The subject is the first person added, so each test must add it before the blockers.
        focus.subjects[0].actor = people->Get(0);
        focus.point = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return Camera_IsSubjectObscured(&focus, &kEye, threshold);
    }
    RANDOM_GENERATOR m_random;
};

TEST_F(CameraChoiceTest, TwoBlockedTestPointsLeaveTheSubjectVisibleAndAThirdHidesIt)
{
    PEOPLE people;
    people.Reserve(8);
    people.Add(VECTOR4{0, 0, 0, 1}, VECTOR4{0, -80, 0, 1});  // the subject
    EXPECT_EQ(Obscured(&people, 2), 0) << "nobody else: nothing blocks";
    // Head and root share one point, so the person has no height and covers a small patch around
    // it, enough for a single test point.
    people.Add(Projected(35.0f, 5.0f), Projected(35.0f, 5.0f));    // covers the right test point only
    people.Add(Projected(-35.0f, 5.0f), Projected(-35.0f, 5.0f));  // the left one only
    EXPECT_EQ(Obscured(&people, 2), 0) << "two of four blocked";
    // The same two blocked points as above: the count must exceed the threshold, so 2 passes at 2
    // and fails at 1.
    EXPECT_EQ(Obscured(&people, 1), 1) << "more than a threshold of 1";
    people.Add(Projected(20.0f, -15.0f), Projected(20.0f, -15.0f));  // the low one only
    EXPECT_EQ(Obscured(&people, 2), 1) << "three of four blocked";
}

TEST_F(CameraChoiceTest, APersonAtOrBehindTheSubjectsBaseDepthNeverBlocks)
{
    const float depths[] = {0.0f, 10.0f, 300.0f};  // z of the person; the subject's base is at 0
    for (float z : depths) {
        PEOPLE people;
        people.Reserve(2);
        people.Add(VECTOR4{0, 0, 0, 1}, VECTOR4{0, -80, 0, 1});
        people.Add(VECTOR4{0, 0, z, 1}, VECTOR4{0, -80, z, 1});
        // With a threshold of 0 a single blocked point would already count, so the result shows
        // that none is.
        EXPECT_EQ(Obscured(&people, 0), 0) << "z " << z;
    }
    PEOPLE people;
    people.Reserve(2);
    people.Add(VECTOR4{0, 0, 0, 1}, VECTOR4{0, -80, 0, 1});
    people.Add(VECTOR4{0, 0, -10, 1}, VECTOR4{0, -80, -10, 1});
    EXPECT_EQ(Obscured(&people, 2), 1) << "the same person just in front hides the subject";
    // An eye on its focus point measures nothing.
    CAMERA_FOCUS focus;
    CameraFocus_Reset(&focus);
    focus.subjects[0].actor = people.Get(0);
    // Eye and focus point coincide, which leaves no direction and no depth to project with; the
    // answer is "not obscured".
    focus.point = kEye;
    EXPECT_EQ(Camera_IsSubjectObscured(&focus, &kEye, 0), 0);
}

TEST_F(CameraChoiceTest, TheChoiceSettingsStartFromTheTableAndMaxElevationIsStoredAsAnAngle)
{
    CameraPositionChoice_SetMaxElevation(25.0f);
    // Angles are stored with 65536 steps to the full turn: 25 / 360 * 65536 is 4551.1, kept as
    // 4551.
    EXPECT_EQ(CameraPositionChoice_GetSettings()->maxElevation, 4551);
    CameraPositionChoice_Forbid(6);
    CameraPositionChoice_Allow(7, 0.5f);
    // The table ends at row 33, so this number names no position; the call must leave the settings
    // of the real rows alone.
    CameraPositionChoice_Allow(40, 1.0f);
    CameraPositionChoice_SetDefaults();
    for (int32_t p = 0; p < CAMERA_POSITION_COUNT; ++p) {
        EXPECT_EQ(CameraPositionChoice_IsAllowed(p), CameraPosition_GetPreset(p)->enabledByDefault) << p;
    }
    EXPECT_EQ(CameraPositionChoice_GetSettings()->minDistance, 400.0f);
    EXPECT_EQ(CameraPositionChoice_IsAllowed(34), 0);
}

// The live slot looks at a point at the court's centre.
CAMERA_SLOT* LookAtCentre()
{
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    const VECTOR4 centre = {0.0f, 100.0f, 0.0f, 1.0f};
    CameraFocus_FocusOnPoint(&live->focus, &centre);
    return live;
}

TEST_F(CameraChoiceTest, WithNoAcceptablePositionOneOfTheSetIsChosenUniformly)
{
    CAMERA_SLOT* live = LookAtCentre();
    // No camera can be this far away, so every position fails and the choice falls back to a plain
    // draw from the set.
    CameraPositionChoice_SetMinDistance(1e9f);
    std::map<int32_t, int32_t> seen;
    constexpr int32_t kRuns = 900;
    for (int32_t i = 0; i < kRuns; ++i) {
        // Without this the kept choice would be returned and the 900 runs would count one draw.
        CameraPositionChoice_Invalidate();
        ++seen[CameraPositionChoice_Best(1, live)];
    }
    // Set 1 but row 1, whose second exclusion box reaches over the court's centre.
    const std::vector<int32_t> usable = {0, 2, 4, 6, 8, 14, 16, 18};
    ASSERT_EQ(seen.size(), usable.size());
    // 900 / 8 gives 112 in whole numbers, so each count must lie between 67 and 157. The standard
    // deviation of such a count is about 10, which makes the margin more than four of them.
    const int32_t mean = kRuns / static_cast<int32_t>(usable.size());
    for (int32_t p : usable) {
        EXPECT_GT(seen[p], mean - 45) << p;
        EXPECT_LT(seen[p], mean + 45) << p;
    }
}

TEST_F(CameraChoiceTest, TheLivePositionIsNeverChosenWhileAlternativesExist)
{
    CAMERA_SLOT* live = LookAtCentre();
    // Position 6 belongs on the live slot before the draws, since the choice compares its
    // candidates with the position in use.
    CameraPosition_SetBroadcast(&live->position, 6, live);
    for (int32_t i = 0; i < 200; ++i) {
        CameraPositionChoice_Invalidate();
        const int32_t p = CameraPositionChoice_Best(2, live);
        ASSERT_NE(p, 6);
        ASSERT_EQ(CameraPositionChoice_InSet(2, p), 1);
    }
    // The chosen record is copied into the driven slot.
    CameraDirector_StartShot(1);
    CameraPositionChoice_Invalidate();
    CameraPositionChoice_UseBest(2);
    EXPECT_EQ(live->position.mode, CAMERA_POSITION_BROADCAST);
    EXPECT_NE(Camera_GetBroadcastPosition(live), 6);
    // 0 is also a real row, so the return value alone does not tell a caller that the set was
    // invalid.
    EXPECT_EQ(CameraPositionChoice_Best(7, live), 0) << "a set past 4 chooses nothing";
}

// ---- Placement ----

TEST_F(CameraChoiceTest, AnActorNearTheCameraBlocksOnlyCloseAndInLine)
{
    const VECTOR4 camera = {0.0f, 100.0f, 0.0f, 1.0f};
    const VECTOR4 subject = {0.0f, 0.0f, 500.0f, 1.0f};
    const struct {
        float distance;
        float degrees;
        // The cases close in on the limits: at 30 degrees a person blocks at 50 cm but not at 100,
        // at 150 cm within 15 degrees but not at 25, and at 190 cm not even straight ahead.
        int32_t blocks;
    } cases[] = {{100.0f, 30.0f, 0}, {50.0f, 30.0f, 1}, {150.0f, 15.0f, 1}, {150.0f, 25.0f, 0}, {190.0f, 0.0f, 0},
                 {50.0f, 95.0f, 0}};
    for (const auto& c : cases) {
        PEOPLE people;
        people.Reserve(1);
        const float a = c.degrees * 3.14159265f / 180.0f;
        // The angle is measured from +z, the direction from the camera to the subject, so 0
        // degrees stands right in the line of sight.
        const VECTOR4 at = {c.distance * std::sin(a), 0.0f, c.distance * std::cos(a), 1.0f};
        people.Add(at, at);
        people.Link();
        CameraPositionChoice_Invalidate();
        EXPECT_EQ(CameraPosition_IsBlockedNearCamera(&camera, &subject), c.blocks) << c.distance << " cm, " << c.degrees;
    }
}

TEST_F(CameraChoiceTest, EveryCandidateBlockedLeavesTheFifthWithANonZeroResult)
{
    // People every 25 cm just in front of the key's courtside box: whatever is drawn, someone
    // stands within 61 cm of the camera.
    PEOPLE people;
    people.Reserve(30);
    // The camera stands at x -850 and the row of people at x -800. With 25 cm between them, the
    // nearest is at most 12.5 cm off along z, so about 51.5 cm away and inside the 61.
    for (float z = -1200.0f; z <= -600.0f; z += 25.0f) people.Add(VECTOR4{-800, 0, z, 1}, VECTOR4{-800, 0, z, 1});
    people.Link();
    CameraPositionChoice_Invalidate();
    const CAMERA_POSITION_PRESET* row = CameraPosition_GetPreset(6);
    CAMERA_POSITION_SUBJECT subject{VECTOR4{0, 0, -900, 1}, VECTOR4{}, nullptr};
    VECTOR4 out{};
    // The result says whether the view is blocked, not whether a place was found: out is filled
    // either way and has to lie in the box.
    EXPECT_NE(CameraPosition_PlaceInBox(&out, row, &subject), 0);
    EXPECT_EQ(out.x, -850.0f);
    EXPECT_GE(out.z, -1200.0f);
    EXPECT_LE(out.z, -600.0f);
    // Only the global list is emptied; people still restores the list it saved when it goes out of
    // scope.
    Actor_SetAllActors(nullptr);
    CameraPositionChoice_Invalidate();
    EXPECT_EQ(CameraPosition_PlaceInBox(&out, row, &subject), 0) << "a clear view takes the first candidate";
}

TEST_F(CameraChoiceTest, TheTableHoldsItsRowsAndTheirRules)
{
    ASSERT_EQ(CameraPosition_GetPreset(34), nullptr);
    ASSERT_EQ(CameraPosition_GetPreset(-1), nullptr);
    // The second vector is the subject's velocity: 60 counts as moving and 10 still passes as
    // standing.
    CAMERA_POSITION_SUBJECT moving{VECTOR4{0, 0, 0, 1}, VECTOR4{60, 0, 0, 0}, nullptr};
    CAMERA_POSITION_SUBJECT still{VECTOR4{0, 0, 0, 1}, VECTOR4{10, 0, 0, 0}, nullptr};
    EXPECT_EQ(CameraPosition_IsAvailable(7, &moving), 0) << "an opposite-side position wants a still subject";
    EXPECT_EQ(CameraPosition_IsAvailable(7, &still), 1);
    EXPECT_EQ(CameraPosition_IsAvailable(28, &still), 0) << "the street court's only in its arena";
    CAMERA_POSITION_SUBJECT underHome{VECTOR4{0, 0, -1600, 1}, VECTOR4{}, nullptr};
    EXPECT_EQ(CameraPosition_IsAvailable(0, &underHome), 0) << "an exclusion box";
    EXPECT_EQ(CameraPosition_IsAvailable(1, &underHome), 0) << "row 1's second box reaches the home end";
    EXPECT_EQ(CameraPosition_IsAvailable(14, &still), 1);
    EXPECT_EQ(std::u16string(CameraPosition_GetName(22)), u"PRESSBOX");
    // The named point replaces the row's point once the arena has it.
    TEST_STADIUM stadium;
    stadium.scenes.cameraPositions = stadium.Bind(StadiumWriter_CameraPositionScene({{u"PRESSBOX", -3100.0f, 1300.0f, 50.0f}}));
    // Loading makes the bound scene the arena's current one; the placement below looks its named
    // nodes up there.
    Stadium_LoadScenes(&stadium.scenes);
    VECTOR4 out;
    // The result tells whether the node was found. When it was, the node's point also replaces the
    // row's default point and box, which is why the table is read again afterwards.
    EXPECT_EQ(CameraPosition_PlaceNamedPoint(&out, CameraPosition_GetPreset(22), &still), 1);
    EXPECT_EQ(CameraPosition_GetPreset(22)->defaultPoint.x, -3100.0f);
    EXPECT_EQ(CameraPosition_GetPreset(22)->boxMax.z, 50.0f);
    EXPECT_EQ(CameraPosition_PlaceNamedPoint(&out, CameraPosition_GetPreset(25), &still), 0);
    EXPECT_EQ(out.x, -2500.0f) << "a missing node keeps the default point";
}

TEST_F(CameraChoiceTest, UnderTheBasketEveryBlockedCandidateMovesTheWindowToTheBoxsOwnRange)
{
    // People every 25 cm along the home baseline just in front of the camera's box.
    PEOPLE people;
    people.Reserve(30);
    // Twenty-one people from x -300 to 200, close enough together that no gap along the baseline
    // leaves a clear view.
    for (float x = -300.0f; x <= 200.0f; x += 25.0f) people.Add(VECTOR4{x, 0, -1620, 1}, VECTOR4{x, 0, -1620, 1});
    people.Link();
    CameraPositionChoice_Invalidate();
    const CAMERA_POSITION_PRESET* row = CameraPosition_GetPreset(0);
    CAMERA_POSITION_SUBJECT subject{VECTOR4{0, 0, -1100, 1}, VECTOR4{}, nullptr};
    // Each run draws new candidates, so the bounds are checked over twenty draws and not on one
    // lucky one.
    for (int32_t run = 0; run < 20; ++run) {
        VECTOR4 out{};
        ASSERT_NE(CameraPosition_PlaceUnderBasket(&out, row, &subject), 0);
        EXPECT_GE(out.x, row->boxMin.x) << "the fifth candidate lies in the box's x range";
        EXPECT_LE(out.x, row->boxMax.x);
        EXPECT_GE(out.y, row->boxMin.y);
        EXPECT_LE(out.y, row->boxMax.y);
    }
}

TEST_F(CameraChoiceTest, StreetPositionsStandOnTheirPointAndOutdoorArenasHaveNoOppositeSide)
{
    CAMERA_SLOT* live = LookAtCentre();
    // The camera's place is worked out during this call, so it can be read without an update.
    CameraPosition_SetBroadcast(&live->position, 30, live);
    const VECTOR4& at = live->position.broadcast.position;
    EXPECT_EQ(at.x, 1300.0f) << "no placement rule: the default point";
    EXPECT_EQ(at.y, 1210.0f);
    EXPECT_EQ(at.z, 950.0f);
    static ARENA_RECORD arena{};
    ARENA_RECORD* before = GameSettings_GetRecord()->arena;
    // The record is shared by the whole program and is pointed at a local arena for the loop. The
    // checks inside do not end the test on failure, so the line that puts the old arena back is
    // reached.
    GameSettings_GetRecord()->arena = &arena;
    const CAMERA_POSITION_SUBJECT still{VECTOR4{0, 0, 0, 1}, VECTOR4{}, nullptr};
    const struct {
        uint8_t kind;
        uint16_t id;
        // Kinds 3 and 5 have no opposite side, and the street position opens for arena 611 alone.
        // Kind 5 with id 12 shows that lacking an opposite side is not enough to open it.
        int32_t opposite, street;
    } cases[] = {{0, 5, 1, 0}, {2, 5, 1, 0}, {3, 611, 0, 1}, {5, 12, 0, 0}};
    for (const auto& c : cases) {
        arena.kind = c.kind;
        arena.arenaId = c.id;
        EXPECT_EQ(CameraPosition_IsAvailable(7, &still), c.opposite) << "arena kind " << int(c.kind);
        EXPECT_EQ(CameraPosition_IsAvailable(31, &still), c.street) << "arena " << c.id;
    }
    GameSettings_GetRecord()->arena = before;
}

}  // namespace
