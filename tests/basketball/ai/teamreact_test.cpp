#include "basketball/code/ai/teamreact.h"
#include "basketball/code/ai/teamspots.h"
#include "basketball/code/ai/walkoff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/zones.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"

namespace {

class TeamReactInAGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start(HEADLESS_GAME_OPTIONS()));
        StandIn_ClearLog();
    }
    void TearDown() override
    {
        game.Stop();
        Ball_SetHeapFunctions(nullptr, nullptr);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // The react codes pushed since the log was cleared, by actor.
    static int32_t CodeOf(const COURT_ACTOR* a)
    {
        for (int32_t i = a->behaviours->depth - 1; i >= 0; --i) {
            const BHV_FRAME& f = a->behaviours->frames[i];
            if (f.state == &Bhv_ReactState) return reinterpret_cast<const REACT_STATE_FRAME*>(f.data)->code;
        }
        return 0;
    }
    HEADLESS_GAME game;
};

TEST_F(TeamReactInAGame, ATeamThatAllReactsBigReachesMoodLevelThree)
{
    // Event 1 gives the bench (column 2) the big positive reaction, the court (column 1) positive C.
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    int32_t bench = 0;
    for (COURT_ACTOR* b = Actor_GetBenchList(); b != nullptr; b = Actor_NextInKindList(b)) bench += b->team == home;
    ASSERT_GE(bench, 5);
    const int32_t sum = Emotion_TeamReact(home, 1);
    EXPECT_EQ(sum, 2 * bench);
    EXPECT_EQ(Emotion_MoodLevel(sum), 3);
    Team_SetReactionMood(1, 0);
    EXPECT_EQ(Team_GetReactionMood(1), 3) << "the first team's mood";
    EXPECT_EQ(Team_GetReactionMood(0), 1) << "the other side's is its own";
    Team_SetReactionMood(9, 0);
    EXPECT_EQ(Team_GetReactionMood(0), 3) << "a level past the top is clamped";
    for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p)) {
        const int32_t code = CodeOf(p);
        EXPECT_TRUE(code == 112 || code == 119) << code;
    }
    for (COURT_ACTOR* b = Actor_GetBenchList(); b != nullptr; b = Actor_NextInKindList(b)) {
        if (b->team != home) continue;
        EXPECT_TRUE(CodeOf(b) == 113 || CodeOf(b) == 119);
    }
}

TEST_F(TeamReactInAGame, MoodLevelsAndBadEventTypesAndSideWords)
{
    const struct {
        int32_t sum, level;
    } levels[] = {{-10, 0}, {-2, 0}, {-1, 1}, {1, 1}, {2, 2}, {5, 2}, {6, 3}, {10, 3}};
    for (const auto& l : levels) EXPECT_EQ(Emotion_MoodLevel(l.sum), l.level) << l.sum;
    COURT_ACTOR* p = TeamAI_GetHomeRecord()->onCourt;
    const int32_t depth = p->behaviours->depth;
    for (int32_t type : {-1, 22, 1000}) EXPECT_EQ(Mvs_ReactPlayer(7, type, p), 7);
    EXPECT_EQ(Mvs_ReactPlayer(7, 2, nullptr), 7);
    COURT_ACTOR* b = Actor_GetBenchList();
    Mvs_SetBenchSideWord(b, 4);
    EXPECT_EQ(Mvs_ReactPlayer(0, 1, b), 0) << "a side word outside the table reacts with nothing";
    EXPECT_EQ(p->behaviours->depth, depth);
    // Event 15 sends everybody to the idle state.
    Mvs_ReactPlayer(0, 15, p);
    EXPECT_EQ(p->behaviours->depth, 1);
    EXPECT_EQ(p->behaviours->frames[0].state, &Bhv_ReactIdleState);
    const VECTOR4 v{1.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(AI_GetVectorAngle(&v), 16384);
}

TEST_F(TeamReactInAGame, StaggeredStartsFollowTheSharedRoundRobin)
{
    COURT_ACTOR* p = TeamAI_GetHomeRecord()->onCourt;
    const float now = Game_GetElapsedTime();
    const float expected[3] = {0.15f, 0.0f, 0.35f};
    Mvs_InitTeamReactions();  // resets the round robin (and sends everybody idle)
    for (float d : expected) {
        Mvs_ReactPlayer(0, 13, p);
        const BHV_FRAME& f = p->behaviours->frames[p->behaviours->depth - 1];
        ASSERT_EQ(f.state, &Bhv_ReactState);
        EXPECT_NEAR(reinterpret_cast<const REACT_STATE_FRAME*>(f.data)->startTime, now + 2.0f * d, 1e-4f);
    }
    EXPECT_NEAR(Mvs_GetBenchSpot(4)->z, 548.64f, 1e-3f);
    EXPECT_EQ(Mvs_GetBenchSpot(5), nullptr);
}

// A reaction pushed during free throws comes after its stagger though the game clock stands (only
// the throws set it going again): timed on the clock alone it never came, and a shooter under it
// stood at the line for good.
TEST_F(TeamReactInAGame, AReactionDuringFreeThrowsComesWhileTheGameClockStands)
{
    COURT_ACTOR* p = TeamAI_GetHomeRecord()->onCourt;
    Game_PauseGameClock();
    Game_SetPhase(PHASE_FREE_THROWS);
    const float clock = Game_GetElapsedTime();
    Mvs_InitTeamReactions();
    Mvs_ReactPlayer(0, 13, p);
    Mvs_ReactPlayer(0, 13, p);  // the second of the round robin starts at once; the first waits 0.3 s
    Bhv_Pop(p);
    BHV_FRAME* f = &p->behaviours->frames[p->behaviours->depth - 1];
    ASSERT_EQ(f->state, &Bhv_ReactState);
    const int32_t code = reinterpret_cast<const REACT_STATE_FRAME*>(f->data)->code;
    EXPECT_EQ(f->state->update(p, f->data), 0) << "it waits its stagger";
    for (int32_t frame = 0; frame < 30; ++frame) TimerRoot_Get()->time += 1.0f / 60.0f;
    p->control->requestedMove = 0;
    EXPECT_EQ(f->state->update(p, f->data), BHV_RESULT_POP) << "half a second on, with the clock standing";
    EXPECT_EQ(p->control->requestedMove, code);
    EXPECT_FLOAT_EQ(Game_GetElapsedTime(), clock) << "the game clock stood throughout";
}

// The bench's own reactions: players on the court play on; a bench player near his seat sits down
// when play is about to go on, stands for a substitution, walks out beside his spot when he has
// just come off, and walks back along the bench before he sits when he stands away from his seat.
TEST_F(TeamReactInAGame, TheBenchStandsWalksOutAndSitsBackDownWhileTheCourtPlaysOn)
{
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    COURT_ACTOR* p = home->onCourt;
    COURT_ACTOR* b = nullptr;
    for (COURT_ACTOR* a = Actor_GetBenchList(); a != nullptr && b == nullptr; a = Actor_NextInKindList(a))
        if (a->team == home && a->kind == ACTOR_KIND_BENCH) b = a;
    ASSERT_NE(b, nullptr);
    VECTOR4 seat{};
    ASSERT_NE(Actor_GetStationSpot(b, &seat, nullptr, 0), 0);
    Motion_PlaceActor(b, 1, seat.x, seat.z);
    b->moveState->idlePhase = IDLE_PHASE_UP;

    for (int32_t type = 16; type <= 20; ++type) {
        Bhv_ClearAll(p);
        const int32_t depth = p->behaviours->depth;
        EXPECT_EQ(Mvs_ReactPlayer(3, type, p), 3) << type;
        EXPECT_EQ(p->behaviours->depth, depth) << type << ": a player on the court plays on";
    }
    struct CASE {
        int32_t type;
        int32_t phase;  // the bench player's idle phase
        int32_t code;   // the control mode he asks for (0 none)
    };
    const CASE cases[] = {
        {19, IDLE_PHASE_UP, 121},      // play goes on: he sits down at his seat
        {20, IDLE_PHASE_UP, 121},
        {20, IDLE_PHASE_SEATED, 0},    // already seated
        {18, IDLE_PHASE_SEATED, 122},  // a substitution: up on his feet
        {16, IDLE_PHASE_SEATED, 122},
        {16, IDLE_PHASE_UP, 0},
    };
    for (const CASE& c : cases) {
        Bhv_ClearAll(b);
        b->moveState->idlePhase = c.phase;
        Mvs_ReactPlayer(0, c.type, b);
        EXPECT_EQ(CodeOf(b), c.code) << c.type << " phase " << c.phase;
    }

    // Just come off: a step out toward the court, and no other reaction takes him meanwhile.
    Bhv_ClearAll(b);
    b->moveState->idlePhase = IDLE_PHASE_UP;
    Mvs_ReactPlayer(0, BENCH_REACT_WALK_OUT, b);
    EXPECT_EQ(Bhv_IsInReactionWalkOut(b), 1);
    EXPECT_EQ(Bhv_IsReactionWalkBusy(b), 1);
    const BHV_FRAME* step = Bhv_GetTop(b->behaviours);
    ASSERT_EQ(step->state, &Bhv_WalkAndStep);
    const float* target = reinterpret_cast<const float*>(step->data);
    EXPECT_NEAR(std::fabs(target[0]), std::fabs(seat.x) - BENCH_WALK_OUT_DISTANCE, 1e-3f) << "toward the court";
    EXPECT_NEAR(target[2], seat.z, 1e-3f);
    const int32_t depth = b->behaviours->depth;
    EXPECT_EQ(Mvs_ReactPlayer(5, 1, b), 5);
    EXPECT_EQ(b->behaviours->depth, depth) << "the walk-out is left to finish";
    EXPECT_EQ(Bhv_IsInReactionWalkOut(p), 0);

    // Away from his seat along the bench: he walks back first, and sits once the walk is done.
    Bhv_ClearAll(b);
    Motion_PlaceActor(b, 1, seat.x, seat.z + 200.0f);
    Mvs_ReactPlayer(0, 19, b);
    EXPECT_EQ(Bhv_IsInReactionWalkOut(b), 0) << "walking back is not the walk-out";
    EXPECT_EQ(Bhv_IsReactionWalkBusy(b), 1);
    ASSERT_EQ(Bhv_GetTop(b->behaviours)->state, &Bhv_WalkAndStep);
    target = reinterpret_cast<const float*>(Bhv_GetTop(b->behaviours)->data);
    EXPECT_NEAR(target[2], seat.z, 1e-3f);
    Bhv_Pop(b);  // the walk arrived
    EXPECT_EQ(Bhv_IsReactionWalkBusy(b), 0);
    b->control->requestedMove = 0;
    Bhv_RunTop(b, b->behaviours);
    EXPECT_EQ(b->control->requestedMove, 121) << "he sits down";
    EXPECT_EQ(Bhv_Find(b->behaviours, &Bhv_ReactionWalkState), nullptr);
}

// ---- Team spots and rating classes ----

TEST(RatingClass, TheFirstListThatHoldsGivesTheClass)
{
    PLAYER_RECORD p{};
    for (uint8_t& r : p.ratings) r = 60;
    p.ratings[10] = 80;
    p.ratings[11] = 85;
    p.ratings[34] = 70;
    EXPECT_EQ(Mvs_ClassifyPlayer(&p), 0);
    p.ratings[34] = 71;
    p.ratings[38] = 80;
    EXPECT_EQ(Mvs_ClassifyPlayer(&p), 6) << "34 = 71 fails class 0, and class 1 asks 34 >= 75";
    p.ratings[34] = 75;
    EXPECT_EQ(Mvs_ClassifyPlayer(&p), 1);
    // Class 2's second alternative.
    PLAYER_RECORD q{};
    for (uint8_t& r : q.ratings) r = 60;
    q.ratings[1] = 80;
    q.ratings[10] = 70;
    EXPECT_EQ(Mvs_ClassifyPlayer(&q), 2);
    // Ratings below 50 count as 50; bytes 34 and 38 are read as they are.
    q.ratings[1] = 10;
    EXPECT_EQ(Mvs_RuleRating(&q, 1), 50);
    q.ratings[34] = 10;
    EXPECT_EQ(Mvs_RuleRating(&q, 34), 10);
    EXPECT_EQ(Mvs_ClassifyPlayer(nullptr), 6);
}

TEST(CourtPoint, CornersLinesAndTheMiddleByHalf)
{
    struct CASE {
        float x, z;
        int32_t front, corner, line;
    } cases[] = {
        {775.4f - 274.32f, 1432.56f, 1, 1, 4},  // exactly at the corner's radius
        {-775.4f, 0.0f, 0, 4, 2},               // z 0 is not the attacking half: no half-court corners
        {-775.4f, 10.0f, 1, 2, 4},
        {-700.0f, 600.0f, 1, 4, 2},
        {700.0f, 600.0f, 1, 4, 3},
        {0.0f, 100.0f, 1, 4, 0},
        {0.0f, 1400.0f, 1, 4, 1},
        {0.0f, 700.0f, 1, 4, 4},
        {700.0f, -1432.56f, 0, 1, 4},
        {0.0f, -1400.0f, 0, 4, 4},  // the back end line is not tested
    };
    for (const CASE& c : cases) {
        const VECTOR4 p{c.x, 0.0f, c.z, 1.0f};
        COURT_POINT_CLASS k{};
        Mvs_ClassifyCourtPoint(&k, &p, 1);
        EXPECT_EQ(k.frontHalf, c.front) << c.x << "," << c.z;
        EXPECT_EQ(k.corner, c.corner) << c.x << "," << c.z;
        EXPECT_EQ(k.line, c.line) << c.x << "," << c.z;
    }
}

TEST_F(TeamReactInAGame, TeamMatesTakeTheNearestSpotsInsideTheCourt)
{
    Rand_GlobalSeed(9);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    COURT_ACTOR* ref = home->onCourt;
    Mvs_PlaceTeamAroundPlayer(home, ref);
    ASSERT_EQ(Mvs_GetTeamSpots()->count, 4);
    VECTOR4 spot;
    EXPECT_EQ(Mvs_GetTeamSpot(ref, &spot), 0) << "the reference player has no spot";
    for (COURT_ACTOR* a = Actor_NextSameSide(ref); a != nullptr; a = Actor_NextSameSide(a)) {
        ASSERT_EQ(Mvs_GetTeamSpot(a, &spot), 1);
        EXPECT_LE(std::fabs(spot.x), 744.93f);
        EXPECT_LE(std::fabs(spot.z), 1402.09f);
    }
    Mvs_ClearTeamSpots();
    EXPECT_EQ(Mvs_GetTeamSpot(Actor_NextSameSide(ref), &spot), 0);
}

// ---- Walk-offs ----

TEST_F(TeamReactInAGame, AWalkOffHeadsForMidcourtBesideTheCourt)
{
    COURT_ZONE zone{};
    ASSERT_TRUE(Zones_Get(&zone, 8)) << "the court zones are set up";
    COURT_ACTOR* p = TeamAI_GetHomeRecord()->onCourt;
    const WALK_OFF_LIST list = Mvs_GetWalkOffList(0);
    ASSERT_EQ(list.count, 2);
    const WALK_OFF_ENTRY* plain = &list.entries[1];
    ASSERT_EQ(plain->zoneEdge, 0);
    for (const auto& c : {std::pair<float, float>{300.0f, 152.4f}, {-40.0f, -40.0f}, {-900.0f, -152.4f}}) {
        p->motion->current.position = VECTOR4{-200.0f, 0.0f, c.first, 1.0f};
        VECTOR4 target{};
        int32_t turn = 0;
        ASSERT_EQ(Mvs_WalkOffTarget(p, &turn, plain, &target), 1);
        EXPECT_FLOAT_EQ(target.x, 609.6f);
        EXPECT_FLOAT_EQ(target.z, c.second);
        EXPECT_LE(std::abs(static_cast<int16_t>(turn - 0x4000)), 2731);
    }
    // The weighted pick takes each entry in proportion.
    Rand_GlobalSeed(2);
    int32_t first = 0;
    for (int32_t i = 0; i < 2000; ++i) first += Mvs_PickWeightedEntry(&list) == &list.entries[0];
    EXPECT_NEAR(first / 2000.0, 0.5, 0.04);
    const WALK_OFF_LIST none{nullptr, 0};
    EXPECT_EQ(Mvs_PickWeightedEntry(&none), nullptr);
    EXPECT_EQ(Mvs_IsWalkingOff(p), 0);
    VECTOR4 start{};
    EXPECT_EQ(Mvs_PlanWalkOff(p, &start, nullptr), 0) << "no clips in the lists yet";
}

}  // namespace
