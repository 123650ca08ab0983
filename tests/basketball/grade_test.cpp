/*
 * Checks how player grades move, first through direct event calls on bare actors and then through
 * a running headless game. Both routes end in a grade table indexed by controller number, where a
 * grade starts at 70 and events add to it or take from it. The first fixture reaches the table
 * through an actor's control record and its controllerIndex, so it needs no real match. The second
 * places five attackers and lets a single Grade_Update judge their spacing. Game, stats, timer and
 * overlay state is global, so each fixture rebuilds it, and calls within a test build on the
 * grades left by earlier ones.
 */
#include "basketball/code/grade.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/intensity.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/gradeoverlay.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/defence_setup.h"

namespace {

// Two graded players (controllers 0 and 13) and one of the computer's.
class Grades : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        TimerRoot_Init();
        Game_Reset();
        // With 300 seconds on the clock, events earn their ordinary values until a test calls
        // Clutch.
        Game_SetGameClock(300.0f);
        GameStats_Init();  // a level score whatever game ran before: the clutch rule reads the margin
        Grade_Init();
        GradeOverlay_Reset();
        for (int32_t i = 0; i < 3; ++i) {
            std::memset(&actors[i], 0, sizeof(actors[i]));
            std::memset(&controls[i], 0, sizeof(controls[i]));
            actors[i].kind = ACTOR_KIND_PLAYER;
            actors[i].control = &controls[i];
        }
        controls[0].controllerIndex = 0;
        controls[1].controllerIndex = 13;
        controls[2].controllerIndex = -1;
    }
    void TearDown() override
    {
        // Clutch raises the shared intensity to 0.95, and SetUp makes no GameFlow_Reset call, so
        // the value is undone here before another test runs.
        GameFlow_Reset();
        Grade_Shutdown();
        GradeOverlay_Reset();
        GameStats_Shutdown();
        Game_ShutdownClocks();
        TimerRoot_Clear();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Sets up what the clutch rule rewards: fourth period, 100 seconds left and high intensity, on
    // top of the level score from SetUp. It changes global state for the rest of the test, so
    // ordinary values have to be checked before calling it.
    static void Clutch()
    {
        Game_GetState()->period = 4;
        Game_SetGameClock(100.0f);
        GameFlow_GetState()->intensity = 0.95f;
    }
    // The actors point into the controls array beside them, and the grade slot is found through
    // that pointer, so the two arrays must live equally long.
    COURT_ACTOR actors[3];
    CONTROL_RECORD controls[3];
};

TEST_F(Grades, TheTableAndTheStart)
{
    for (int32_t c = 0; c < GRADE_CONTROLLERS; ++c) EXPECT_EQ(Grade_GetGrade(c), 70);
    EXPECT_EQ(Grade_GetEvent(0)->change, 4);
    EXPECT_EQ(Grade_GetEvent(42)->change, 4);
    // Event types run from 0 to 42; the first number past the end gives null rather than a
    // neighbouring record.
    EXPECT_EQ(Grade_GetEvent(43), nullptr);
    EXPECT_EQ(Grade_GetEvent(9)->textId, Grade_GetEvent(10)->textId) << "9 and 10 share a text";
    EXPECT_EQ(Grade_GetEvent(7)->textId, Grade_GetEvent(26)->textId);
    EXPECT_EQ(Grade_GetEvent(25)->textId, Grade_GetEvent(32)->textId);
    EXPECT_NE(Grade_GetEvent(0)->textId, Grade_GetEvent(1)->textId);
    for (int32_t t = 0; t < GRADE_EVENT_TYPES; ++t) EXPECT_EQ(Grade_GetEvent(t)->textId & 1u, 1u) << "a static text id";
}

TEST_F(Grades, AssistsRepeatAndClutch)
{
    for (int32_t i = 1; i <= 8; ++i) Grade_OnAssist(&actors[0]);
    // The sum is 103, so a grade is not held at 100. Seven assists bring 4 each and the eighth 5.
    EXPECT_EQ(Grade_GetGrade(0), 70 + 7 * 4 + 5) << "the eighth assist is worth 5";
    EXPECT_EQ(GradeOverlay_Get()->titleColour, 0u) << "an inactive panel shows no title";
    Clutch();
    // The overlay announces events of the tracked controller. Tracking has to start before the
    // assist, or the title colour would stay 0 as it did above.
    GradeOverlay_Track(13);
    Grade_OnAssist(&actors[1]);
    EXPECT_EQ(Grade_GetGrade(13), 70 + 12) << "a clutch assist is worth 12";
    EXPECT_EQ(GradeOverlay_Get()->titleColour, static_cast<uint32_t>(GRADE_TITLE_GOOD)) << "announced as good";
}

TEST_F(Grades, ComputerPlayersAndControllersOutsideTheTable)
{
    // Tracking -1 matches the computer player's controllerIndex on purpose: even then his assist
    // must not reach the overlay.
    GradeOverlay_Track(-1);
    Grade_OnAssist(&actors[2]);
    Grade_AddEvent(-1, GRADE_ASSIST, 0);
    // Controller 13 is the last with a slot, so 14 is the nearest index that must be ignored. The
    // event types 43 and -1 below probe both ends of the event table in the same way.
    Grade_AddEvent(14, GRADE_ASSIST, 0);
    Grade_AddEvent(1000, GRADE_ASSIST, 0);
    Grade_AddEvent(0, 43, 0);
    Grade_AddEvent(0, -1, 0);
    for (int32_t c = 0; c < GRADE_CONTROLLERS; ++c) EXPECT_EQ(Grade_GetGrade(c), 70) << c;
    EXPECT_EQ(GradeOverlay_Get()->titleColour, 0u) << "nothing announced";
    // A steal is normally worth 2; with bit 0 set in the flags it brings 4, hence 74.
    Grade_AddEvent(13, GRADE_STEAL, 1);
    EXPECT_EQ(Grade_GetGrade(13), 74) << "controller 13 has its own grade; flag bit 0 doubles";
    EXPECT_EQ(Grade_GetState()->lastType[13], GRADE_STEAL);
}

TEST_F(Grades, ChargesFromHisOwnManAndFoulTrouble)
{
    // The defender as a pool player, so the defence keeps his matchup by position id.
    PLAYER_ACTOR defender{};
    // The copy keeps the control pointer of actors[0], so what the pool player earns lands in
    // controller 0's grade.
    defender.actor = actors[0];
    DefenceSetup_Matchup(&defender.actor, &actors[1]);
    Grade_OnCharge(&defender.actor, &actors[1]);
    Grade_OnCharge(&defender.actor, &actors[1]);
    EXPECT_EQ(Grade_GetGrade(0), 76) << "two charges from his own man give 3 each";
    EXPECT_EQ(Grade_GetGrade(13), 64) << "charging costs 3";
    // Without a matchup the charging player counts as another man. Controller 0 goes from 76 to
    // 80, and controller 13 pays 3 again, from 64 to 61.
    DefenceSetup_Matchup(&defender.actor, nullptr);
    Grade_OnCharge(&defender.actor, &actors[1]);
    DefenceSetup_Clear();
    EXPECT_EQ(Grade_GetGrade(0), 80) << "from another man: 4";

    // The three charges so far do not count towards foul trouble: six further fouls still cost 1
    // each, taking 61 to 55.
    for (int32_t i = 0; i < 6; ++i) Grade_OnFoul(&actors[1], &actors[0]);
    EXPECT_EQ(Grade_GetGrade(13), 61 - 6) << "the first six fouls cost 1 each";
    Grade_OnCharge(&actors[0], &actors[1]);
    EXPECT_EQ(Grade_GetGrade(13), 52) << "charging still costs 3";
    Grade_OnFoul(&actors[1], &actors[0]);
    EXPECT_EQ(Grade_GetGrade(13), 48) << "the seventh costs 4";
    Grade_OnFoul(&actors[1], &actors[0]);
    EXPECT_EQ(Grade_GetGrade(13), 44) << "and each one after it";
    // Once foul trouble has set in, the charge costs the charging player nothing, and the two
    // event types added directly below are waived for him as well.
    Grade_OnCharge(&actors[0], &actors[1]);
    EXPECT_EQ(Grade_GetGrade(13), 44) << "after the seventh foul charging costs nothing";
    Grade_AddEvent(13, GRADE_EVENT_33, 0);
    Grade_AddEvent(13, GRADE_SHOOTING_FOUL_ON_TARGET, 0);
    EXPECT_EQ(Grade_GetGrade(13), 44);
}

TEST_F(Grades, FreeThrowSets)
{
    // words[0] holds the number of shots in the set and must be in place before the set starts.
    // words[1] is set before each shot to the number left after it, so the result is settled on
    // the call that sees 0.
    Game_GetState()->call.words[0] = (2);
    Grade_StartFreeThrowSet();
    Game_GetState()->call.words[1] = (1);
    Grade_OnFreeThrowMissed(&actors[0]);
    Game_GetState()->call.words[1] = (0);
    Grade_OnFreeThrowMissed(&actors[0]);
    EXPECT_EQ(Grade_GetGrade(0), 69) << "both missed costs 1";

    // words[0] is still 2 here. Starting a new set drops the earlier misses; otherwise the miss
    // below would add to them.
    Grade_StartFreeThrowSet();
    Game_GetState()->call.words[1] = (1);
    Grade_OnFreeThrowMade(&actors[0]);
    Game_GetState()->call.words[1] = (0);
    Grade_OnFreeThrowMissed(&actors[0]);
    EXPECT_EQ(Grade_GetGrade(0), 69) << "one made: nothing";

    Game_GetState()->call.words[0] = (3);
    Grade_StartFreeThrowSet();
    Game_GetState()->call.words[1] = (2);
    Grade_OnFreeThrowMade(&actors[0]);
    Game_GetState()->call.words[1] = (1);
    Grade_OnFreeThrowMade(&actors[0]);
    Game_GetState()->call.words[1] = (0);
    Grade_OnFreeThrowMade(&actors[0]);
    EXPECT_EQ(Grade_GetGrade(0), 70) << "three of three: +1";
}

TEST_F(Grades, StealsCreditTheDeflectorAndTrapper)
{
    // Both helpers are noted before the steal, because Grade_OnSteal pays them and then forgets
    // them. Here the trapper is also the stealer: he gets 2 for the steal and no extra point.
    Grade_NoteDeflector(&actors[1]);
    Grade_NoteTrapper(&actors[0]);
    Grade_OnSteal(&actors[0]);
    EXPECT_EQ(Grade_GetGrade(0), 72) << "the stealer, not again as the trapper";
    EXPECT_EQ(Grade_GetGrade(13), 71) << "the deflector";
    EXPECT_EQ(Grade_GetDeflector(), nullptr);
    EXPECT_EQ(Grade_GetTrapper(), nullptr);
}

TEST_F(Grades, ShotBandsZonesAndSmallTests)
{
    EXPECT_TRUE(Grade_InGoodShotBand(2, 0.5f));
    EXPECT_FALSE(Grade_InGoodShotBand(2, 0.49f));
    // The tried rates match in points per shot: 0.5 of a two and 0.333 of a three are both about
    // 1.0, while 0.4 of a two and 0.2667 of a three are both about 0.8.
    EXPECT_TRUE(Grade_InGoodShotBand(3, 0.333f));
    EXPECT_TRUE(Grade_InBadShotBand(2, 0.4f));
    EXPECT_TRUE(Grade_InBadShotBand(3, 0.2667f));
    EXPECT_FALSE(Grade_InBadShotBand(1, 0.0f)) << "free throws are neither";
    EXPECT_TRUE(Grade_IsInGradeZone(1, 0.0f, 1363.98f));
    // Direction -1 turns z = -1096.01 into 1096.01 towards the attacked basket. The next line uses
    // the same spot with direction 1, which puts it at the other end.
    EXPECT_TRUE(Grade_IsInGradeZone(-1, 0.0f, -1096.01f)) << "the attack direction normalises z";
    EXPECT_FALSE(Grade_IsInGradeZone(1, 0.0f, -1096.01f));
    EXPECT_TRUE(Grade_IsInGradeZone(1, 670.56f, 1333.5f));
    EXPECT_FALSE(Grade_IsInGradeZone(1, 400.0f, 900.0f));
    // Periods 2, 4 and overtime qualify, period 3 does not. The limit is strict: 3.9 seconds is
    // inside and 4.0 is outside.
    EXPECT_TRUE(Grade_IsEndOfHalfOrGame(2, 3.9f));
    EXPECT_FALSE(Grade_IsEndOfHalfOrGame(3, 1.0f));
    EXPECT_TRUE(Grade_IsEndOfHalfOrGame(5, 1.0f));
    EXPECT_FALSE(Grade_IsEndOfHalfOrGame(4, 4.0f));
    EXPECT_EQ(Grade_ControllerColor(-1, 0x80), 0x80808080u);
    // The second argument becomes the top byte of the colour, here 0x40 over EF892A.
    EXPECT_EQ(Grade_ControllerColor(2, 0x40), 0x40EF892Au) << "slot 2's colour of the controller colours";
}

}  // namespace

#include <cmath>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "common/code/animation/anmactor.h"
#include "tests/support/headless_game.h"

namespace {

// The offence of a headless game with the ball: the holder and four teammates placed by depth
// into the frontcourt (cm along the attack) and x; each offensive player his own controller.
class FloorBalance : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        ASSERT_TRUE(game.Start());
        offence = Game_GetState()->offence;
        ASSERT_NE(offence, nullptr);
        int32_t c = 0;
        // The list order fixes the numbering: players[i] uses controller i, and players[0] later
        // becomes the ball holder. The bound of five protects the controls array.
        for (COURT_ACTOR* a = offence->onCourt; a != nullptr && c < 5; a = Actor_NextSameSide(a)) {
            controls[c].controllerIndex = c;
            a->control = &controls[c++];
            players.push_back(a);
        }
        ASSERT_EQ(players.size(), 5u);
    }
    void TearDown() override
    {
        // The actors belong to the game but their control records to this fixture, so the pointers
        // are cleared before the game stops and the fixture goes away.
        for (COURT_ACTOR* a : players) a->control = nullptr;
        game.Stop();
        Game_GetState()->phase = PHASE_NONE;
        StandIn_Reset();
    }
    struct SPOT {
        float x, depth;
    };
    // Holder first; returns the grade changes of the four teammates.
    std::vector<int32_t> Run(const SPOT (&spots)[5], int32_t playKind, int32_t holderFacing, int32_t defenceSet = 0)
    {
        // Returns the grades to their start and clears the once-per-possession mark, so one test
        // can run many layouts in turn.
        Grade_Init();
        Game_GetState()->phase = PHASE_LIVE;
        // The two-player play the offence runs.
        offence->control->mode = playKind != 0 ? 6 : 0;
        offence->control->words[1] = playKind;
        DefenceSetup_Set(offence->opponent, defenceSet);
        for (int32_t i = 0; i < 5; ++i) {
            // Depth is counted along the attack and becomes a court coordinate through the
            // direction: depth 600 is z = -600 when attacking the negative end. x is not mirrored.
            const float dir = static_cast<float>(Actor_GetAttackDirection(players[i]));
            Motion_PlaceActor(players[i], 1, spots[i].x, spots[i].depth * dir);
        }
        Anm_SetActorFacing(players[0], static_cast<ANGLE16>(holderFacing));
        BALL_RECORD* ball = Ball_GetGameBall();
        // The game or a previous run may have left the ball with somebody, so it is released
        // before players[0] takes it.
        if (ball->holder != nullptr) Ball_Release(ball, 0);
        Ball_AttachToPlayer(ball, players[0]);
        Grade_Update(1.0f / 60.0f);
        std::vector<int32_t> out;
        // Starts at 1 because the holder's own grade is not part of the result.
        for (int32_t i = 1; i < 5; ++i) out.push_back(Grade_GetGrade(i) - GRADE_START);
        return out;
    }
    HEADLESS_GAME game;
    TEAM_AI_RECORD* offence = nullptr;
    std::vector<COURT_ACTOR*> players;
    CONTROL_RECORD controls[5] = {};
};

TEST_F(FloorBalance, TheDeepestTeammatesAwayFromTheBallSideAreCredited)
{
    struct CASE {
        const char* what;
        SPOT spots[5];
        int32_t playKind;
        int32_t facing;
        std::vector<int32_t> expected;
    };
    // The fourth and fifth rows differ only in facing. At x = -300 the holder facing the middle
    // counts as being there, so the deepest mate at x = 0 earns nothing and the one at 400 is
    // credited. Facing the line he stays on the left, and both are away from him. Play kinds 2 and
    // 4 compare only the sign of x and look only at the deepest mate.
    const CASE cases[] = {
        {"deepest across the floor, second in the middle: both",
         {{-400, 600}, {400, 900}, {0, 800}, {-400, 300}, {-500, 200}}, 1, 0, {1, 1, 0, 0}},
        {"deepest across, second on his side too: only the deepest",
         {{-400, 600}, {400, 900}, {450, 800}, {-400, 300}, {-500, 200}}, 3, 0, {1, 0, 0, 0}},
        {"deepest on the ball side: only the second can earn it",
         {{-400, 600}, {-450, 900}, {400, 800}, {0, 300}, {-500, 200}}, 5, 0, {0, 1, 0, 0}},
        {"holder at his side's edge facing the middle plays from the middle",
         {{-300, 600}, {0, 900}, {400, 800}, {-400, 300}, {-500, 200}}, 1, 16384, {0, 1, 0, 0}},
        {"the same holder facing the line stays on his side",
         {{-300, 600}, {0, 900}, {400, 800}, {-400, 300}, {-500, 200}}, 1, -16384, {1, 1, 0, 0}},
        {"play kinds 2 and 4: the deepest on the other sign of x",
         {{-100, 600}, {50, 900}, {-400, 800}, {0, 300}, {-500, 200}}, 2, 0, {1, 0, 0, 0}},
        {"play kind 4, the deepest on the holder's sign",
         {{-100, 600}, {-50, 900}, {400, 800}, {0, 300}, {-500, 200}}, 4, 0, {0, 0, 0, 0}},
        {"another play kind grades nobody",
         {{-400, 600}, {400, 900}, {0, 800}, {-400, 300}, {-500, 200}}, 6, 0, {0, 0, 0, 0}},
        {"the holder not yet deep enough",
         {{-400, 500}, {400, 900}, {0, 800}, {-400, 300}, {-500, 200}}, 1, 0, {0, 0, 0, 0}},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(Run(c.spots, c.playKind, c.facing), c.expected) << c.what;
        // The mark follows the holder's depth, not the credit: play kind 6 with the holder at 600
        // grades nobody yet uses up the possession, while a holder at 500 leaves it open.
        const bool deepEnough = c.spots[0].depth > 518.16f;
        EXPECT_EQ(Grade_GetState()->floorBalanceDone, deepEnough ? 1 : 0) << c.what;
    }
}

TEST_F(FloorBalance, OncePerPossessionAndNeverAgainstTheTransitionDefence)
{
    const SPOT spots[5] = {{-400, 600}, {400, 900}, {0, 800}, {-400, 300}, {-500, 200}};
    EXPECT_EQ(Run(spots, 1, 0, 21), (std::vector<int32_t>{0, 0, 0, 0})) << "the defence is in transition";
    EXPECT_EQ(Grade_GetState()->floorBalanceDone, 0) << "still to come this possession";
    // The defence is changed directly and not through Run, which would start the grades again and
    // hide whether the possession was still open.
    DefenceSetup_Set(offence->opponent, DEFSET_NONE);
    Grade_Update(1.0f / 60.0f);
    EXPECT_EQ(Grade_GetGrade(1) - GRADE_START, 1);
    Grade_Update(1.0f / 60.0f);
    EXPECT_EQ(Grade_GetGrade(1) - GRADE_START, 1) << "once a possession";
}

}  // namespace
