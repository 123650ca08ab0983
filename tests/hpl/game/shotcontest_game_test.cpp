// The shot contest in the program's own game over the sample folder: players in play stand with
// their positions on the floor, and a defender standing there still contests a shot, in a staged
// jump shot and in the computer game's own shots.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/anmactor.h"
#include "core/lib.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "tests/support/exhibition_fixture.h"
#include "tests/support/in_a_game.h"

namespace {

class ShotContestInAGame : public InLivePlay {
public:
    // The contest the computer's shot choice reads for the holder, as his shot state asks it.
    static float ChoiceContest(COURT_ACTOR* holder, float* value = nullptr)
    {
        OFF_CONTEXT ctx{};
        Off_InitDecisionContext(&ctx, holder, 0);
        const float v = Shot_GetShotValue(holder, holder, &ctx);
        if (value != nullptr) *value = v;
        return ctx.contest;
    }
};

// A computer holder 700 cm out, every defender placed on the floor far off: the shot is open.
// One of them then stands 60 cm in front of him on his way to the basket, facing him: every
// class of jump-shot contest sees him, the computer's shot value for the holder falls by it, and
// the holder's own shot state still takes the shot over him.
TEST_F(ShotContestInAGame, ADefenderStandingInFrontOfAComputerShooterContestsHisShot)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(7));
    COURT_ACTOR* shooter = ball->holder;
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
    Motion_PlaceActor(shooter, 1, 0.0f, dir * (1272.54f - 700.0f));
    COURT_ACTOR* guard = shooter->team->opponent->onCourt;
    for (COURT_ACTOR* d = guard; d != nullptr; d = Actor_NextSameSide(d)) Motion_PlaceActor(d, 1, 600.0f, -dir * 600.0f);
    float openValue = 0.0f;
    EXPECT_EQ(ChoiceContest(shooter, &openValue), 0.0f) << "nobody near";
    for (int32_t k = 0; k < SHOT_CONTEST_BLOCK; ++k) EXPECT_EQ(Shot_ContestOfDefenders(nullptr, shooter, 0.0f, k), 0.0f) << "class " << k;

    Motion_PlaceActor(guard, 1, 0.0f, dir * (1272.54f - 640.0f));
    Anm_SetActorFacing(guard, Actor_GetAngleToActor(guard, shooter));
    EXPECT_LT(Actor_GetPosY(guard), 1.0f) << "placed on the floor";
    EXPECT_FALSE(Actor_IsLyingDown(guard)) << "where he stands";
    SHOT_CONTEST_SUMMARY summary;
    for (int32_t k = 0; k < SHOT_CONTEST_BLOCK; ++k) {
        EXPECT_GT(Shot_ContestOfDefenders(&summary, shooter, 0.0f, k), 0.3f) << "class " << k;
        EXPECT_EQ(summary.topDefender, guard) << "class " << k;
    }
    float guardedValue = 0.0f;
    const float contest = ChoiceContest(shooter, &guardedValue);
    EXPECT_GT(contest, 0.5f) << "the shot choice sees him";
    EXPECT_LT(guardedValue, openValue) << "and values the shot less";

    Bhv_ClearAll(shooter);
    ASSERT_EQ(Bhv_StartShot(shooter, 0, 1.0f), 1);
    const GAME_EVENT* old = EventLog_FindLatestOfType(EVENT_SHOT_RELEASE);
    ASSERT_TRUE(RunUntil(120, [&] { return EventLog_FindLatestOfType(EVENT_SHOT_RELEASE) != old; })) << "the shot is released";
    EXPECT_EQ(EventLog_FindLatestOfType(EVENT_SHOT_RELEASE)->player1, Actor_GetRosterPlayer(shooter));
}

// Left to itself, the computer game's first period has shots released over a defender's contest:
// at each release the shooter's contest as the shot choice reads it.
TEST_F(ShotContestInAGame, TheComputerGamesShotsAreContestedByItsDefenders)
{
    Rand_GlobalSeed(3);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    int32_t releases = 0, contested = 0;
    float seen = -1.0f;  // the latest release's time: the log reuses its records
    for (int32_t f = 0; f < 60 * 600 && Game_GetState()->period <= 1; ++f) {
        Frame();
        const GAME_EVENT* latest = EventLog_FindLatestOfType(EVENT_SHOT_RELEASE);
        if (latest == nullptr || latest->realTime == seen) continue;
        seen = latest->realTime;
        COURT_ACTOR* shooter = nullptr;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
            if (Actor_GetRosterPlayer(a) == latest->player1) shooter = a;
        ASSERT_NE(shooter, nullptr) << "the release names an on-court shooter";
        ++releases;
        if (ChoiceContest(shooter) > 0.0f) ++contested;
    }
    EXPECT_GE(releases, 2) << "a period of shots";
    EXPECT_GT(contested, 0) << "of " << releases << " shots, some over a defender's contest";
}

}  // namespace
