// The moves clip package: the writer's package holds every name the move tables bind, binding
// reports what a short package lacks, and a missing package changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/airmove.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/limbplant.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/shotbranch.h"
#include "basketball/code/ai/shotmove.h"
#include "common/code/animation/anmsample.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/moves_package.h"
#include "tests/support/player_rig.h"
#include "tools/rig/people.h"

namespace {

class MoveClips : public ::testing::Test {
protected:
    void TearDown() override
    {
        package.Unload();
        Mvs_ClearIdleClips();
    }
    MOVES_PACKAGE package;
};

TEST_F(MoveClips, TheWrittenPackageHoldsEveryNameTheTablesBind)
{
    ASSERT_TRUE(package.Load());
    EXPECT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0) << "no table reports a missing name";
    const MOVES_BINDING* b = Mvs_GetMoveClipBinding();
    EXPECT_EQ(b->loaded, 1);
    EXPECT_GT(b->lookups, 2000) << "the tables and the catalogue ask for thousands of names";
    EXPECT_NE(Mvs_GetIdleClip(0), nullptr) << "the idle table plays its clips";
    EXPECT_NE(Anm_GetCatalogueRow(ANIM_CLIP_ROW_STAND)->pointer, nullptr) << "the stand script finds its clip";
    EXPECT_NE(Anm_FindClip(MOVES_CLIP_PACKAGE, Hash_Narrow(MOVES_STAND_CLIP_NAME)), nullptr);
}

// The written blocks and tips jump to meet the ball: every single-clip row binds a clip whose
// contact comes after its take-off, at the top of the jump, with the hands up over the shoulders, so the
// shot-block choosers find rows to play (a row without a contact time is never chosen, and no
// shot was ever blocked).
TEST_F(MoveClips, EveryBlockAndTipRowMeetsTheBallHighAfterItsTakeOff)
{
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    struct TABLE {
        AIR_MOVE_ROW* rows;
        int32_t count;
    } const tables[] = {{Mvs_GetBlockTable(), BLOCK_TABLE_ROWS}, {Mvs_GetTipTable(), TIP_TABLE_ROWS}};
    int32_t usable = 0;
    for (const TABLE& t : tables)
        for (int32_t i = 0; i < t.count; ++i) {
            const AIR_MOVE_ROW& row = t.rows[i];
            if ((row.flags & AIR_ROW_INDIRECT) != 0) continue;  // the partner rows play clip sets
            ASSERT_NE(row.normal, nullptr) << i;
            ASSERT_NE(row.mirrored, nullptr) << i;
            EXPECT_TRUE(std::isfinite(row.contactTime)) << "row " << i << " meets the ball";
            EXPECT_TRUE(row.hasWindow) << "row " << i << " takes off before the contact";
            EXPECT_GT(row.contact[1], 180.0f) << "row " << i << ": the hands up over the shoulders";
            usable += std::isfinite(row.contactTime) ? 1 : 0;
        }
    EXPECT_EQ(usable, BLOCK_TABLE_ROWS - 2 + TIP_TABLE_ROWS);
}

// A shooter who jumps into a defender in the air draws the foul through the row of the defender's
// region: every row binds a written pair whose shooter lets the ball go as a jump shot (the release
// token on a clip of the jump-shot class) and whose defender stands in that region, facing him.
// Unbound, no drawn foul was ever called.
TEST_F(MoveClips, EveryDrawnFoulRowBindsAJumpIntoADefenderStandingInItsRegion)
{
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    EXPECT_EQ(Mvs_BindDrawnFoulSets(MOVES_CLIP_PACKAGE), 16) << "two halves of eight regions";
    Mvs_ForEachDrawnFoulSet(
        [](void*, const char* name, int32_t, int32_t region) {
            const ANM_CLIP_SET* set = Anm_FindClipSet(MOVES_CLIP_PACKAGE, Hash_Narrow(name));
            ASSERT_NE(set, nullptr) << name;
            ASSERT_GE(set->count, 2u) << name;
            const ANM_CLIP* shooter = Anm_ClipSetClip(set, 0);
            ASSERT_NE(shooter, nullptr) << name;
            EXPECT_GE(Mvs_GetClipTokenTime(shooter, 17), 0.0f) << name << ": the shooter releases";
            EXPECT_NE(Anm_ClipHasAttribute(shooter, 0x1000u), 0) << name << ": as a jump shot";
            const ANM_CLIP_SET_ENTRY& d = set->entries[1];
            const VECTOR4 origin{0.0f, 0.0f, 0.0f, 1.0f}, at{d.offsetX, 0.0f, d.offsetZ, 1.0f};
            EXPECT_EQ(Mvs_GetOctantToPoint(0, &origin, &at), region) << name << ": the defender stands in the row's region";
            EXPECT_LT(std::abs(static_cast<int16_t>(d.heading - Math_Atan2ToAngle(-d.offsetX, -d.offsetZ))), 64) << name << ": facing the shooter";
        },
        nullptr);
}

// A grab ends with the ball in the grabber's hands where the clip puts them: every written row
// holds the ball at its catch clear of the floor (its centre a radius up at least), and the
// lowest rows meet a ball at rest, so a ball picked up never sits in the floor.
TEST_F(MoveClips, EveryGrabRowHoldsTheBallAboveTheFloorAndTheLowestMeetsABallAtRest)
{
    PLAYER_RIG rig;
    ASSERT_TRUE(rig.Load());
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    Mvs_InitGrabTable();
    float lowest = 1e9f;
    for (int32_t i = 0; i < GRAB_TABLE_ROWS; ++i) {
        const GRAB_CLIP_ENTRY& row = Mvs_GetGrabTable()[i];
        if ((row.flags & GRAB_ROW_INDIRECT) != 0 || row.clip == nullptr) continue;
        EXPECT_GE(row.handPoint.y, BALL_BASE_RADIUS - 1.0f) << "row " << i << " holds the ball in the floor";
        lowest = std::min(lowest, row.handPoint.y);
    }
    EXPECT_LT(lowest, BALL_BASE_RADIUS + 6.0f) << "some row picks up a ball lying on the floor";
}

TEST_F(MoveClips, EveryNameIsListedOnceAndWrittenAsItsType)
{
    std::vector<std::pair<NAME_HASH, NAME_HASH>> names;
    Mvs_ListMoveClipNames([](void* user, NAME_HASH n, NAME_HASH t) {
        static_cast<std::vector<std::pair<NAME_HASH, NAME_HASH>>*>(user)->push_back({n, t});
    }, &names);
    std::set<std::pair<NAME_HASH, NAME_HASH>> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size()) << "a name asked twice is listed once";
    const std::vector<MOVES_CLIP_SPEC> specs = MovesPackage_Specs();
    ASSERT_GE(specs.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(specs[i].name, names[i].first);
        EXPECT_EQ(specs[i].type == CLIP_WRITER_MULTIPLE, names[i].second == ANM_TYPE_MULTIPLE_ACTOR) << i;
    }
}

TEST_F(MoveClips, AShortPackageReportsEachMissingNameOnce)
{
    std::vector<MOVES_CLIP_SPEC> specs = MovesPackage_Specs();
    ASSERT_GT(specs.size(), 10u);
    // Two clips and a set left out.
    std::vector<NAME_HASH> dropped;
    int32_t sets = 0;
    for (auto it = specs.begin(); it != specs.end() && dropped.size() < 3;) {
        const bool set = it->type == CLIP_WRITER_MULTIPLE;
        if ((set && sets == 0) || (!set && dropped.size() - sets < 2)) {
            dropped.push_back(it->name);
            sets += set;
            it = specs.erase(it);
        } else {
            ++it;
        }
    }
    ASSERT_EQ(dropped.size(), 3u);
    ASSERT_TRUE(package.Load(specs));
    EXPECT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 3);
    const MOVES_BINDING* b = Mvs_GetMoveClipBinding();
    std::vector<NAME_HASH> reported(b->missingNames, b->missingNames + 3);
    std::sort(reported.begin(), reported.end());
    std::sort(dropped.begin(), dropped.end());
    EXPECT_EQ(reported, dropped);
}

TEST_F(MoveClips, AfterThePackageWentEveryTableIsBoundToNothing)
{
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    ASSERT_NE(Mvs_GetIdleClip(0), nullptr);
    Resource_UnloadRootContext(Resource_GetGlobal(), MOVES_CLIP_PACKAGE);
    EXPECT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), MOVES_BIND_NOT_LOADED);
    EXPECT_EQ(Mvs_GetMoveClipBinding()->loaded, 0);
    EXPECT_EQ(Mvs_GetIdleClip(0), nullptr) << "no table keeps a clip of the package that went";
    EXPECT_EQ(Anm_GetCatalogueRow(ANIM_CLIP_ROW_STAND)->pointer, nullptr);
}

TEST(MovesPackageWriter, APlaceholderTravelsAndTurnsAsItsSpecSays)
{
    struct CASE {
        float speed;
        int32_t turn;
        float duration;
    } cases[] = {{0.0f, 0, 1.0f}, {300.0f, 0, 1.0f}, {450.0f, 16384, 2.0f}, {0.0f, -8192, 0.6f}};
    for (const CASE& k : cases) {
        MOVES_CLIP_SPEC s;
        s.speed = k.speed;
        s.turn = k.turn;
        s.duration = k.duration;
        CLIP_MEMORY m(ClipWriter_Write(MovesPackage_Clip(s)));
        const ANM_CLIP* clip = m.Loaded();
        EXPECT_NEAR(clip->duration, k.duration, 1e-4f);
        ANM_ROOT_SAMPLE d{};
        Anm_GetClipRootDelta(clip, &d, 0.0f, clip->duration);
        const float travelled = std::sqrt(d.x * d.x + d.z * d.z);
        // A turning walk covers an arc: the chord is a little shorter than the path.
        EXPECT_NEAR(travelled, k.speed * k.duration, k.speed * k.duration * 0.11f + 0.5f) << k.speed;
        EXPECT_NEAR(static_cast<int16_t>(d.angle), k.turn, 8) << k.turn;
    }
    MOVES_CLIP_SPEC dribble;
    dribble.handToken = 21;
    dribble.bounces = {0.2f, 0.7f, 0.9f};
    const CLIP_WRITER_CLIP c = MovesPackage_Clip(dribble);
    ASSERT_EQ(c.tokens.size(), 7u) << "a bounce that would not be back in the hand by the end is left out";
    struct TOKEN {
        int32_t type;
        float time;
    } expected[] = {{21, 0.0f}, {24, 0.2f}, {49, 0.35f}, {21, 0.5f}, {24, 0.7f}, {49, 0.85f}, {21, 1.0f}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(c.tokens[i].type, expected[i].type) << i << ": in the hand, let go, the floor, back";
        EXPECT_NEAR(c.tokens[i].time, expected[i].time, 1e-5f) << i;
    }
}

// Every placeholder poses the players' whole skeleton: a clip of fewer joint entries than the
// skeleton left its other joints to the sampler's shape-channel walk, which cleared them to zero
// (no turn, no w), so on the rig every joint past the first stood loose of its parent and the
// head of a player in the game stood on the floor. On the rig a clip stands the body up, its own
// hands and feet where its spec puts them about the root, and a running clip steps its legs.
// The clip's pose at t on the rig standing at the origin, as world matrices of its joints.
void WorldAt(const ANM_CLIP* clip, float t, MATRIX4* joints)
{
    MATRIX4 root{};
    for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1.0f;
    ANM_POSE pose;
    for (ANM_POSE_ENTRY& e : pose.entry) e = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    Anm_SampleClipPose(clip, Anm_PlayerJointMap(), t, ANM_PLAYER_MASK, &pose);
    for (uint32_t j = 0; j < ANM_PLAYER_TRANSFORMS; ++j) {
        const QUATERNION& q = pose.entry[j].rotation;
        EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-3f) << "joint " << j << " keeps a turn";
        EXPECT_EQ(pose.entry[j].translation.w, 1.0f) << "joint " << j << " hangs from its parent";
    }
    Motion_BuildWorldMatrices(joints, &root, &pose);
}

TEST(MovesPackageWriter, EveryPlaceholderPosesTheWholeSkeletonStandingOnTheRig)
{
    PLAYER_RIG rig;
    ASSERT_TRUE(rig.Load());
    auto worldAt = WorldAt;
    auto y = [](const MATRIX4* j, int32_t n) { return j[n].m[3][1]; };
    struct CASE {
        const char* what;
        float speed, handHeight, footA;
        int32_t looping;
    } cases[] = {
        {"a stance", 0.0f, 0.0f, 0.0f, 1},
        {"a walk", 120.0f, 0.0f, 0.0f, 1},
        {"a sprint", 450.0f, 0.0f, 0.0f, 1},
        {"a ball clip with both hands up", 0.0f, 240.0f, 0.0f, 0},
        {"a step with the feet placed", 0.0f, 0.0f, 30.0f, 0},
    };
    for (const CASE& c : cases) {
        MOVES_CLIP_SPEC s;
        s.speed = c.speed;
        s.handHeight = c.handHeight;
        s.footA = c.footA;
        s.looping = c.looping;
        CLIP_MEMORY m(ClipWriter_Write(MovesPackage_Clip(s)));
        const ANM_CLIP* clip = m.Loaded();
        ASSERT_EQ(Anm_ClipEntryCount(clip), ANM_PLAYER_TRANSFORMS) << c.what;
        MATRIX4 at[SKELETON_BONES], later[SKELETON_BONES];
        worldAt(clip, 0.0f, at);
        EXPECT_GT(y(at, ACTOR_JOINT_HEAD), 170.0f) << c.what << ": the head stands at his height";
        EXPECT_LT(std::fmin(y(at, ACTOR_JOINT_FOOT_A), y(at, ACTOR_JOINT_FOOT_B)), 15.0f) << c.what << ": the feet at the floor";
        EXPECT_GT(y(at, 9), 100.0f) << c.what << ": the spine above the hips";
        if (c.handHeight > 0.0f) {
            for (int32_t hand : {ACTOR_JOINT_HAND_0, ACTOR_JOINT_HAND_1}) {
                EXPECT_NEAR(y(at, hand), c.handHeight, 0.1f) << c.what;
                EXPECT_NEAR(at[hand].m[3][2], 25.0f, 0.1f) << c.what << ": in front";
            }
        }
        if (c.footA != 0.0f) {
            EXPECT_NEAR(at[ACTOR_JOINT_FOOT_B].m[3][2], c.footA, 0.1f) << c.what;
        }
        // The first leg's knee swings with the stride: forward and back over the clip.
        float front = at[3].m[3][2], back = front;
        for (int32_t k = 1; k <= 16; ++k) {
            worldAt(clip, clip->duration * static_cast<float>(k) / 16.0f, later);
            front = std::fmax(front, later[3].m[3][2]);
            back = std::fmin(back, later[3].m[3][2]);
        }
        const float stepped = front - back;
        if (c.speed > 0.0f)
            EXPECT_GT(stepped, 4.0f) << c.what << ": the legs step";
        else
            EXPECT_LT(stepped, 0.01f) << c.what << ": the legs stand";
    }
}

// A defender's swipe reaches for the handler: both hands out in front at his waist, the hand
// probes open (token 43) before the hand point (39) and closed (44) after it, so a reach that
// meets the handler's arm or body inside that window is judged for a reach-in. Without the
// window no swipe was ever judged and no reach-in was called.
TEST(MovesPackageWriter, ASwipeReachesOutInFrontWithItsHandProbesOpenAroundTheHandPoint)
{
    PLAYER_RIG rig;
    ASSERT_TRUE(rig.Load());
    const std::vector<MOVES_CLIP_SPEC> specs = MovesPackage_Specs();
    int32_t swipes = 0;
    for (int32_t i = 1; i <= 18; ++i) {
        const std::string name = (i < 10 ? "swipe_0" : "swipe_") + std::to_string(i);
        const auto spec = std::find_if(specs.begin(), specs.end(), [&](const MOVES_CLIP_SPEC& s) { return s.name == Hash_Narrow(name.c_str()); });
        if (spec == specs.end()) continue;
        ++swipes;
        float open = -1.0f, point = -1.0f, close = -1.0f;
        for (const CLIP_WRITER_TOKEN& t : spec->tokens) {
            if (t.type == 43) open = t.time;
            if (t.type == 39) point = t.time;
            if (t.type == 44) close = t.time;
        }
        EXPECT_GE(open, 0.0f) << name;
        EXPECT_LT(open, point) << name;
        EXPECT_LT(point, close) << name;
        EXPECT_LE(close, spec->duration) << name;
        CLIP_MEMORY m(ClipWriter_Write(MovesPackage_Clip(*spec)));
        MATRIX4 at[SKELETON_BONES];
        WorldAt(m.Loaded(), point, at);
        for (int32_t hand : {ACTOR_JOINT_HAND_0, ACTOR_JOINT_HAND_1}) {
            EXPECT_GT(at[hand].m[3][2], 45.0f) << name << ": the hand reaches out in front";
            EXPECT_NEAR(at[hand].m[3][1], 100.0f, 0.1f) << name << ": at the handler's waist";
        }
    }
    EXPECT_GT(swipes, 0) << "the steal tables bind swipes";
}

}  // namespace

// A trapped handler who passes out of the double team, or throws the ball off a defender, lets it
// go at the release token of his set; in the other outcomes he keeps it (or loses it to a take).
TEST(MovesPackageWriter, TheDoubleTeamsPassOutAndThrowOffSetsReleaseTheBall)
{
    struct SEEN {
        std::vector<std::pair<std::string, NAME_HASH>> sets;
    } seen;
    Mvs_ForEachDoubleTeamSet(
        [](void* user, const char* name, int32_t) { static_cast<SEEN*>(user)->sets.push_back({name, Hash_Narrow(name)}); }, &seen);
    const std::vector<MOVES_CLIP_SPEC> specs = MovesPackage_Specs();
    int32_t releasing = 0;
    for (const auto& [name, hash] : seen.sets) {
        const auto spec = std::find_if(specs.begin(), specs.end(), [&](const MOVES_CLIP_SPEC& s) { return s.name == hash; });
        ASSERT_NE(spec, specs.end()) << name;
        const bool releases = std::any_of(spec->tokens.begin(), spec->tokens.end(), [](const CLIP_WRITER_TOKEN& t) { return t.type == 16; });
        const bool lets_go = name.rfind("dteam_pass_", 0) == 0 || name.rfind("dteam_throw_", 0) == 0;
        EXPECT_EQ(releases, lets_go) << name;
        releasing += releases ? 1 : 0;
    }
    EXPECT_GT(releasing, 0);
}
