// The end-of-game reactions and the game-pressure level on the headless game.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <cfloat>
#include <cmath>
#include <optional>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventtypes.h"
#include "common/code/menus/eventstore.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameend.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/actormotion.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/walkoff.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/move.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/stat_blocks.h"
#include "tests/support/playoff_stage.h"

namespace {

constexpr int32_t kCelebrationEndWord = 6;  // the celebration's end time in its frame

class GameEnd : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    std::optional<PLAYOFF_STAGE> stage;  // taken after the game starts, given back before it ends
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        stage.emplace();
    }
    void TearDown() override
    {
        stage.reset();
    }
    static void SetScore(int32_t home, int32_t away)
    {
        STAT_BLOCKS::Score(home, away);
    }
    void SetPressure(int32_t level)
    {
        stage->Set(level == 2 ? 3 : level == 1 ? 1 : -1);
        // At three games each the side ahead at the horn wins the title.
        if (level == 2) stage->GameSeries(3, 3);
    }
    static void ClearTeams()
    {
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
            if (a->behaviours != nullptr && a->team != nullptr) Bhv_ClearAll(a);
    }
    // The celebration's length left, or -1 without one.
    static float CelebrationLeft(COURT_ACTOR* a)
    {
        BHV_FRAME* f = Bhv_Find(a->behaviours, &Celebrate);
        if (f == nullptr) return -1.0f;
        return *reinterpret_cast<float*>(&f->data[kCelebrationEndWord]) - Gameplay_GetTime();
    }
};

TEST_F(GameEnd, ThePressureLevelComesFromThePlayoffStandingOfTheGame)
{
    const struct {
        int32_t round;  // the playoff round of the game (-1 none, 3 the finals)
        int32_t homeWins, awayWins, homePoints, awayPoints, level;
    } cases[] = {
        {-1, 3, 0, 90, 88, 0},  // outside the playoffs a clinching lead counts for nothing
        {0, 0, 0, 90, 88, 1}, {2, 3, 0, 90, 88, 1}, {3, 0, 0, 90, 88, 1},
        {3, 3, 0, 90, 88, 2},   // the home side ahead takes its fourth win
        {3, 3, 0, 88, 90, 1},   // behind, it does not
        {3, 2, 3, 90, 88, 1},   // the away side with three behind does not either
        {3, 2, 3, 88, 88, 2},   // a tie counts for the away side
        {3, 3, 3, 88, 90, 2}, {1, 3, 3, 88, 90, 1},
    };
    for (const auto& c : cases) {
        stage->Set(c.round);
        stage->GameSeries(c.homeWins, c.awayWins);
        SetScore(c.homePoints, c.awayPoints);
        EXPECT_EQ(Bhv_GetGamePressure(), c.level) << "round " << c.round << ", series " << c.homeWins << "-" << c.awayWins
                                                  << ", score " << c.homePoints << "-" << c.awayPoints;
    }
}

TEST_F(GameEnd, APlayersCourtPositionIsTheSlotHePlaysAndNoneOffTheFloor)
{
    std::vector<int32_t> slots;
    for (COURT_ACTOR* p = TeamAI_GetHomeRecord()->onCourt; p != nullptr; p = Actor_NextSameSide(p))
        slots.push_back(Player_GetCourtPosition(Actor_GetRosterPlayer(p)));
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, 3, 4, 5})) << "the five on the floor play slots 1 to 5";
    PLAYER_RECORD stranger{};
    EXPECT_EQ(Player_GetCourtPosition(&stranger), 0) << "a player not in the game plays no slot";
    EXPECT_EQ(Player_GetCourtPosition(nullptr), 0);
}

TEST_F(GameEnd, InAnOrdinaryGameOnlyTheMakerOfTheGameWinnerCelebrates)
{
    SetPressure(0);
    SetScore(90, 88);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    ClearTeams();
    Bhv_StartEndOfGameReactions();
    for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p)) EXPECT_LT(CelebrationLeft(p), 0.0f);
    COURT_ACTOR* maker = Actor_NextSameSide(home->onCourt);
    // His shot is the key play, noted as the clock ran out, a second ago, with a margin the score keeps.
    Game_GetState()->gameClock.time = 0.0f;
    Ball_GetGameBall()->lastHolder = maker;
    SHOT_CHART_RECORD chart{};
    chart.shooter = Actor_GetRosterPlayer(maker);
    chart.made = 1;
    chart.points = 3;
    const EVENT_RECORD shot{EVENT_SHOT_CHART, {&chart, nullptr}};
    EventStore_Record(&shot);
    const KEY_RECORD* key = KeyTable_FindKey(107);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->player, chart.shooter);
    EXPECT_EQ(key->margin, 3) << "the key play's margin is the points it could decide";
    ClearTeams();
    Bhv_StartEndOfGameReactions();
    for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p)) {
        if (p == maker) {
            EXPECT_NEAR(CelebrationLeft(p), 1.0f, 1e-3f) << "the game winner's maker celebrates for a second";
        } else {
            EXPECT_LT(CelebrationLeft(p), 0.0f);
        }
    }
}

TEST_F(GameEnd, TheWinnersBenchCelebratesWithTheChanceOfThePressure)
{
    SetScore(90, 88);
    const struct {
        int32_t pressure;
        float chance;
    } cases[] = {{0, 0.2f}, {1, 0.5f}};
    for (const auto& c : cases) {
        SetPressure(c.pressure);
        int32_t benchers = 0, celebrated = 0, gestured = 0;
        for (int32_t round = 0; round < 200; ++round) {
            ClearTeams();
            Bhv_StartEndOfGameReactions();
            for (COURT_ACTOR* b = TeamAI_GetHomeRecord()->bench; b != nullptr; b = Actor_NextSameSide(b)) {
                ++benchers;
                if (Bhv_Find(b->behaviours, &WanderToTeammate) != nullptr) ++celebrated;
                if (BHV_FRAME* g = Bhv_Find(b->behaviours, &GameEndGesture)) {
                    ++gestured;
                    const float delay = *reinterpret_cast<float*>(&g->data[6]) - Gameplay_GetTime();
                    EXPECT_GE(delay, 1.0f);
                    EXPECT_LE(delay, 3.0f);
                }
            }
        }
        ASSERT_GT(benchers, 0);
        EXPECT_NEAR(static_cast<float>(celebrated) / benchers, c.chance, 0.04f) << "pressure " << c.pressure;
        EXPECT_EQ(celebrated + gestured, benchers) << "the others gesture";
    }
}

TEST_F(GameEnd, InAClinchingFinalsGameTheStarCelebratesAtASpotAndTheOthersLonger)
{
    SetPressure(2);
    SetScore(100, 95);
    ClearTeams();
    Bhv_StartEndOfGameReactions();
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    const PLAYER_RECORD* star = Team_GetTopRatedPlayer(home, nullptr);
    const PLAYER_RECORD* second = Team_GetTopRatedPlayer(home, star);
    for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p)) {
        const float left = CelebrationLeft(p);
        if (Actor_GetRosterPlayer(p) == star) {
            EXPECT_NE(Bhv_Find(p->behaviours, &CelebrateAtSpot), nullptr) << "the star celebrates at a spot";
            EXPECT_GE(left, 8.0f);
            EXPECT_LE(left, 12.0f);
        } else {
            const float bonus = Actor_GetRosterPlayer(p) == second ? 2.0f : 0.0f;
            EXPECT_GE(left, 20.0f + bonus);
            EXPECT_LE(left, 30.0f + bonus);
        }
    }
    for (COURT_ACTOR* p = home->opponent->onCourt; p != nullptr; p = Actor_NextSameSide(p)) {
        const float left = CelebrationLeft(p);
        if (left >= 0.0f) {
            EXPECT_LE(left, 1.0f) << "the losers for a second at most";
        }
    }
    EXPECT_NE(Bhv_Find(Actor_GetHomeHeadCoach()->behaviours, &CoachHandshake), nullptr);
}

// The special modes wait for it in a clinching game: not done while anyone celebrates or the
// coaches are on their way to shake hands.
// The star's spot comes from his side's table: the nearest one nobody stands at, facing the
// benches' side line; he walks there and celebrates in the spot celebration move, turned that way.
// With every spot of his table taken there is none, and the state ends at once.
TEST_F(GameEnd, TheStarCelebratesAtTheNearestFreeSpotOfHisSideFacingTheBenches)
{
    ClearTeams();
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    COURT_ACTOR* star = home->onCourt;
    COURT_ACTOR* other = Actor_NextSameSide(star);
    ASSERT_NE(other, nullptr);
    // Everyone else well away from the centre circle.
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a != star && a->motion != nullptr) Motion_PlaceActor(a, 0, 760.0f, -1300.0f + 60.0f * static_cast<float>(n++));
    Motion_PlaceActor(star, 0, -300.0f, -300.0f);
    VECTOR4 spot{};
    int32_t facing = 0;
    ASSERT_EQ(Mvs_FindCelebrationSpot(star, &spot, &facing), 1);
    EXPECT_FLOAT_EQ(spot.x, -243.84f) << "the nearest of the home table";
    EXPECT_FLOAT_EQ(spot.z, -182.88f);
    EXPECT_EQ(facing, 0x4000) << "toward the benches' side line";
    // Taken by a teammate standing on it: the next nearest.
    Motion_PlaceActor(other, 0, -243.84f, -182.88f);
    ASSERT_EQ(Mvs_FindCelebrationSpot(star, &spot, &facing), 1);
    EXPECT_FLOAT_EQ(spot.x, 0.0f);
    EXPECT_FLOAT_EQ(spot.z, -365.76f);
    // The away side's table lies in the other half of the circle.
    COURT_ACTOR* visitor = home->opponent->onCourt;
    Motion_PlaceActor(visitor, 0, 0.0f, 500.0f);
    ASSERT_EQ(Mvs_FindCelebrationSpot(visitor, &spot, &facing), 1);
    EXPECT_GT(spot.z, 0.0f);
    Motion_PlaceActor(visitor, 0, 760.0f, 1300.0f);

    // He sets off for it, and once there celebrates, turned toward the benches.
    Motion_PlaceActor(other, 0, 760.0f, 1000.0f);
    Bhv_ClearAll(star);
    Bhv_PushCelebrateAtSpot(star);
    Bhv_RunTop(star, star->behaviours);
    ASSERT_EQ(Bhv_IsCelebratingAtSpot(star), 1) << "walking";
    EXPECT_GT(star->control->desiredSpeed, 0.0f);
    EXPECT_NE(star->moveState->current, &MoveDesc_SpotCelebration);
    Motion_PlaceActor(star, 0, -243.84f, -182.88f + 30.0f);
    Bhv_RunTop(star, star->behaviours);
    ASSERT_EQ(star->moveState->current, &MoveDesc_SpotCelebration) << "the spot celebration starts";
    EXPECT_EQ(Bhv_IsCelebratingAtSpot(star), 0) << "and the state is done";
    EXPECT_EQ(Emotion_IsInEmotionMove(star), 1);
    EXPECT_NE(star->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(static_cast<int16_t>(static_cast<uint16_t>(Anm_GetActorFacing(star) - 0x4000)), 0);
    star->moveState->lock = 0;
    Mvs_StartMove(star, &MoveDesc_Stand);

    // Every home spot taken: none found.
    const float taken[4][2] = {{0.0f, -121.92f}, {-243.84f, -182.88f}, {243.84f, -182.88f}, {0.0f, -365.76f}};
    COURT_ACTOR* blocker = Actor_NextSameSide(other);
    for (const auto& t : taken) {
        ASSERT_NE(blocker, nullptr);
        Motion_PlaceActor(blocker, 0, t[0], t[1]);
        blocker = Actor_NextSameSide(blocker);
        if (blocker == nullptr) blocker = home->opponent->onCourt;
    }
    EXPECT_EQ(Mvs_FindCelebrationSpot(star, &spot, &facing), 0);
    EXPECT_EQ(Mvs_FindCelebrationSpot(nullptr, &spot, &facing), 0);
}

TEST_F(GameEnd, TheCelebrationIsDoneOnlyWhenNoCelebrationOrHandshakeIsLeft)
{
    SetPressure(2);
    SetScore(100, 95);
    ClearTeams();
    EXPECT_EQ(Bhv_IsCelebrationDone(), 1) << "nothing to wait for before the buzzer";
    Bhv_StartEndOfGameReactions();
    EXPECT_EQ(Bhv_IsCelebrationDone(), 0);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a != Actor_GetHomeHeadCoach() && a != Actor_GetAwayHeadCoach() && a->behaviours != nullptr) Bhv_ClearAll(a);
    EXPECT_EQ(Bhv_IsCelebrationDone(), 0) << "the handshake is still to come";
    Bhv_ClearAll(Actor_GetHomeHeadCoach());
    Bhv_ClearAll(Actor_GetAwayHeadCoach());
    EXPECT_EQ(Bhv_IsCelebrationDone(), 1);
}

// The coaches' handshake is the two-person meeting: planned on the meeting rows (here one set of
// two still clips, the second coach 100 cm in front of the first and facing him), it begins once
// both stand within 40 cm of their planned spots, as one synchronized move of the two.
TEST_F(GameEnd, TheCoachesShakeHandsOnlyInAClinchingGameOnceBothStandAtTheirSpots)
{
    SetScore(100, 95);
    SetPressure(0);
    ClearTeams();
    Bhv_StartEndOfGameReactions();
    EXPECT_EQ(Bhv_Find(Actor_GetHomeHeadCoach()->behaviours, &CoachHandshake), nullptr) << "no handshake in an ordinary game";

    CLIP_MEMORY clips[2] = {CLIP_MEMORY(ClipWriter_Write(ClipFixture_OneSecond())), CLIP_MEMORY(ClipWriter_Write(ClipFixture_OneSecond()))};
    struct {
        uint32_t count;
        ANM_CLIP_SET_ENTRY entries[2];
    } pair = {2,
              {{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[0].Loaded())), 0.0f, 0.0f, 0},
               {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[1].Loaded())), 0.0f, 100.0f, 0x8000}}};
    SYNC_MOVE_CANDIDATE& row = Mvs_GetMeetingRows()[0];
    row = SYNC_MOVE_CANDIDATE{};
    row.sets[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&pair));
    row.roles[0] = {1, 0, 1.0f, 0.0f};
    row.roles[1] = {2, 0, 1.0f, 0.0f};
    row.distanceWeight = 1.0f;
    row.headingWeight = 1.0f;

    SetPressure(2);
    ClearTeams();
    Bhv_StartEndOfGameReactions();
    COURT_ACTOR* home = Actor_GetHomeHeadCoach();
    COURT_ACTOR* away = Actor_GetAwayHeadCoach();
    const auto place = [](COURT_ACTOR* coach, VECTOR4 at) {
        at.w = 1.0f;
        coach->motion->current.position = coach->motion->previous.position = at;
    };
    place(home, {-150.0f, 0.0f, 200.0f, 1.0f});
    place(away, {150.0f, 0.0f, 200.0f, 1.0f});
    // Where the plan puts the winner's coach (first) and the other.
    SYNC_MOVE_SOLUTION plan{};
    ASSERT_EQ(Mvs_PlanMeeting(home, away, &plan), 1);
    VECTOR4 spots[2];
    for (int32_t i = 0; i < 2; ++i) spots[plan.placement.actors[i] == home ? 0 : 1] = plan.alignment.targets[i];
    const float apart = std::hypot(spots[0].x - spots[1].x, spots[0].z - spots[1].z);
    EXPECT_NEAR(apart, 100.0f, 1.0f) << "the set's two places";

    while (Bhv_GetTop(home->behaviours)->state != &CoachHandshake) Bhv_Pop(home);
    Bhv_RunTop(home, home->behaviours);
    EXPECT_EQ(Bhv_IsCoachMeetingActive(), 1) << "the meeting is planned";
    EXPECT_NE(Bhv_Find(away->behaviours, &CoachHandshake), nullptr) << "and the other coach walks to it";
    // The meeting keeps everybody else off its floor: a cylinder about the two spots' midpoint.
    const auto meetingArea = [](VOLUME_ITERATOR* it) {
        for (int32_t k = Volume_FindFirst(it, 0x80); k != 0; k = Volume_FindNext(it, 0x80))
            if (it->kind == 2) return true;
        return false;
    };
    VOLUME_ITERATOR it{};
    ASSERT_TRUE(meetingArea(&it)) << "the meeting's area is reserved";
    EXPECT_NEAR(it.cylinderCentre.x, 0.5f * (spots[0].x + spots[1].x), 0.01f);
    EXPECT_NEAR(it.cylinderCentre.z, 0.5f * (spots[0].z + spots[1].z), 0.01f);
    EXPECT_FLOAT_EQ(it.cylinderRadius, 243.84f);
    place(home, {spots[0].x + 50.0f, 0.0f, spots[0].z, 1.0f});
    place(away, spots[1]);
    Bhv_RunTop(home, home->behaviours);
    EXPECT_NE(home->moveState->current, &MoveDesc_SyncMove) << "50 from his spot is too far";
    place(home, {spots[0].x + 30.0f, 0.0f, spots[0].z, 1.0f});
    Bhv_RunTop(home, home->behaviours);
    EXPECT_EQ(home->moveState->current, &MoveDesc_SyncMove) << "30 from it the handshake starts";
    EXPECT_EQ(away->moveState->current, &MoveDesc_SyncMove) << "for both coaches";
    for (COURT_ACTOR* coach : {home, away})
        if (coach->moveState->current == &MoveDesc_SyncMove) Mvs_StandActor(coach);
    Bhv_ClearAll(home);
    EXPECT_FALSE(meetingArea(&it)) << "the handshake's end gives the area back";
    Mvs_ClearWalkOffData();
}

// A player sent to his celebration spot out of a shared celebration leaves it: the other two close
// their ring without him and go on, and his move is unlocked for the walk.
TEST_F(GameEnd, LeavingASharedCelebrationForTheSpotClosesThePartnersRingAndFreesHim)
{
    COURT_ACTOR* p[3];
    COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt;
    for (COURT_ACTOR*& slot : p) {
        ASSERT_NE(a, nullptr);
        slot = a;
        a = Actor_NextSameSide(a);
    }
    for (int32_t i = 0; i < 3; ++i) {
        MOVE_STATE* ms = p[i]->moveState;
        ms->current = &MoveDesc_SceneParticipant;
        ms->params[SCENE_PARAM_NEXT] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p[(i + 1) % 3]));
        ms->lock |= MOVE_LOCK_LOCKED;
    }
    ASSERT_EQ(GroupScene_CountRing(p[0]), 3);
    Bhv_ClearAll(p[1]);
    Bhv_PushCelebrateAtSpot(p[1]);
    Bhv_RunTop(p[1], p[1]->behaviours);
    EXPECT_EQ(p[1]->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "free to walk to his spot";
    EXPECT_EQ(GroupScene_CountRing(p[0]), 2);
    EXPECT_EQ(GroupScene_NthInRing(p[0], 1), p[2]);
    EXPECT_EQ(GroupScene_NthInRing(p[2], 1), p[0]);
    for (COURT_ACTOR* o : {p[0], p[2]}) EXPECT_EQ(o->moveState->current, &MoveDesc_SceneParticipant) << "the partners go on";
    for (COURT_ACTOR* o : p) {
        o->moveState->lock = 0;
        Mvs_StartMove(o, &MoveDesc_Stand);
    }
}

TEST_F(GameEnd, ADelayedReactionNeedsAMovementClassWithATable)
{
    const struct {
        int32_t cls, row, column, type;
    } cases[] = {{0, 1, 1, -1}, {3, 0, 0, -1}, {9, 2, 3, -1}, {10, 0, 0, 8}, {10, 0, 2, 8}, {10, 0, 3, 7},
                 {1, 2, 1, 2},  {2, 1, 2, 15}, {11, 0, 1, 9}, {2, 3, 0, -1}, {1, 0, 4, -1}};
    for (const auto& c : cases) EXPECT_EQ(Bhv_DelayedReactionType(c.cls, c.row, c.column), c.type) << c.cls << " " << c.row << " " << c.column;
    COURT_ACTOR* p = TeamAI_GetHomeRecord()->onCourt;
    Bhv_ClearAll(p);
    p->moveState->movementClass = 4;
    Bhv_PushDelayedReaction(p, 1, 0.5f, 0);
    EXPECT_EQ(p->behaviours->depth, 0) << "class 4 pushes nothing";
    p->moveState->movementClass = 10;
    Bhv_PushDelayedReaction(p, 0, 0.5f, 0);
    Bhv_PushDelayedReaction(p, 0, 0.5f, 3);
    EXPECT_EQ(p->behaviours->depth, 1) << "a second push replaces the first";
    EXPECT_EQ(Bhv_GetTop(p->behaviours)->data[1], 7);
}

}  // namespace
