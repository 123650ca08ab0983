/*
 * Checks where actors and balls stand when a game begins and which stadium spots, built-in rows
 * and controller bindings decide it. The fixture starts a headless game, and the tests then read
 * positions straight from the motion records, bench seats and ball bodies. Several tests first
 * change what placement reads (stadium locators, drill settings, controller locks, street picks)
 * and then run the placement or the gameplay set-up again, because the first start has already
 * used the old values. The game, its ball list and the settings are shared global state, so the
 * tear-down detaches the balls' bodies, stops the game and blanks the settings, in that order.
 */
#include "basketball/code/ai/stations.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/streetpicks.h"
#include "tests/support/stadium_scenes.h"
#include "tests/support/test_mascot.h"
#include "tests//support/headless_game.h"
#include "tests/support/drill_probe.h"

namespace {

// A place on the floor plane; height is left out. An actor without a motion record gives zeros
// with found false, so a zero position alone does not prove a placement.
struct SPOT {
    float x, z;
    bool found;
};

// Where the actor was last placed: its motion record's position (nothing moves it after the
// placement until frames run).
SPOT LastPlace(const COURT_ACTOR* actor, uint32_t from = 0)
{
    (void)from;
    if (actor->motion == nullptr) return SPOT{0.0f, 0.0f, false};
    return SPOT{actor->motion->current.position.x, actor->motion->current.position.z, true};
}

// Follows the same-side chain from the given head, so a team's onCourt head yields its players on
// the floor and its bench head the seated ones. The order of the chain is kept, and the tests use
// the index in it as the slot or seat number.
std::vector<COURT_ACTOR*> ListOf(COURT_ACTOR* head)
{
    std::vector<COURT_ACTOR*> out;
    for (COURT_ACTOR* a = head; a != nullptr; a = Actor_NextSameSide(a)) out.push_back(a);
    return out;
}

class Stations : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The bodies lent to the balls belong to this test object, while the balls belong to the
        // game. The pointers are cleared while the ball list can still be walked, before the game
        // is stopped.
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) b->physics = nullptr;
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // A practice game is of the play-practice kind, whose set-up leaves the stations' ball alone.
    void Start(int32_t type = 0, int32_t teamSize = 13)
    {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = type;
        o.practiceMode = 4;
        o.teamSize = teamSize;
        ASSERT_TRUE(game.Start(o));
    }
    HEADLESS_GAME game;
    // One body for each ball the game can have, so that a test can lend them out by counting along
    // the ball list.
    BALL_BODY physics[BALL_MAX_COUNT] = {};
};

TEST_F(Stations, PlayersTakeTheirGameTypesStartSpots)
{
    Start();
    std::vector<COURT_ACTOR*> home = ListOf(TeamAI_GetHomeRecord()->onCourt);
    std::vector<COURT_ACTOR*> away = ListOf(TeamAI_GetAwayRecord()->onCourt);
    ASSERT_EQ(home.size(), 5u);
    // The five spots are 152.4 cm apart, starting at 609.6. The home side stands at the negative
    // of each value and the away side at the positive one, so the teams mirror each other across z
    // = 0.
    const float z[5] = {609.6f, 762.0f, 914.4f, 1066.8f, 1219.2f};
    for (size_t i = 0; i < 5; ++i) {
        SPOT h = LastPlace(home[i]);
        SPOT a = LastPlace(away[i]);
        EXPECT_FLOAT_EQ(h.x, 792.48f);
        EXPECT_FLOAT_EQ(h.z, -z[i]);
        EXPECT_FLOAT_EQ(a.z, z[i]);
    }
    // The third referee's extra spot holds the ball: the game ball.
    std::vector<COURT_ACTOR*> refs;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) refs.push_back(r);
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(Ball_GetGameBall()->holder, refs[2]);
    EXPECT_FLOAT_EQ(LastPlace(refs[2]).x, 200.0f);
    EXPECT_FLOAT_EQ(LastPlace(refs[2]).z, -324.0f);
}

TEST_F(Stations, PracticeHandsTheBallToTheFirstHomePlayerAndSetsControlModes)
{
    Start(4);
    COURT_ACTOR* first = TeamAI_GetHomeRecord()->onCourt;
    EXPECT_EQ(Ball_GetGameBall()->holder, first);
    // Counts the players on court by control mode. The three expected counts, 1, 4 and 5, add up
    // to all ten players, so none may be left in mode 0 or outside the range.
    int32_t modes[4] = {};
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p))
        if (p->control != nullptr && p->control->mode >= 0 && p->control->mode < 4) ++modes[p->control->mode];
    EXPECT_EQ(modes[2], 1) << "the ball handler";
    EXPECT_EQ(modes[1], 4);
    EXPECT_EQ(modes[3], 5) << "the away side";
    EXPECT_EQ(Stations_GetStartSpots(4)->placeStations, 0);
    EXPECT_EQ(Stations_GetStartSpots(13)->homeCount, 0);
}

TEST_F(Stations, AKindWithoutAStadiumSpotIsParkedButStillHasItsTableRow)
{
    Start();
    COURT_ACTOR* cheerleader = Actor_GetCheerleaderList();
    ASSERT_NE(cheerleader, nullptr);
    SPOT parked = LastPlace(cheerleader);
    EXPECT_EQ(parked.x, 13000.0f);
    EXPECT_EQ(parked.z, 13000.0f);
    EXPECT_EQ(cheerleader->flags & (ACTOR_HIDDEN | ACTOR_SET_ASIDE), ACTOR_HIDDEN | ACTOR_SET_ASIDE);
    VECTOR4 p;
    ANGLE16 f;
    // For a cheerleader, listLinkA serves as the row number. Rows 0 to 2 stand at positive x with
    // facing 0, and rows 3 to 5 repeat them at negative x, turned by half a circle (32768 of
    // 65536).
    int32_t index = static_cast<int32_t>(cheerleader->listLinkA);
    // The result tells where the spot came from: 1 for the stadium, 0 for anything else. The
    // position and facing are filled in even on 0, which is what the next checks read.
    EXPECT_EQ(Actor_GetStationSpot(cheerleader, &p, &f, 0), 0);
    const float rowsX[6] = {341.376f, 491.9472f, 640.08f, -341.376f, -491.9472f, -640.08f};
    EXPECT_FLOAT_EQ(p.x, rowsX[index]);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.w, 1.0f);
    EXPECT_EQ(f, index < 3 ? 0 : 32768);
}

TEST_F(Stations, OnlyCoachesMayIgnoreTheStadium)
{
    Start();
    // An arena whose coaches stand elsewhere than the built-in rows, with every cameraman's spot.
    std::vector<STADIUM_LOCATOR_DESC> spots = {{STADIUM_STATION4, 700.0f, 0.0f, -500.0f, 100},
                                               {STADIUM_STATION4 + 1, 700.0f, 0.0f, 500.0f, 100}};
    for (int32_t i = 0; i < 20; ++i) spots.push_back({STADIUM_STATION8 + i, -300.0f, 0.0f, 1800.0f, 32768});
    TEST_STADIUM stadium;
    stadium.LoadLocators(spots);
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    VECTOR4 p;
    ANGLE16 f;
    EXPECT_EQ(Actor_GetStationSpot(coach, &p, &f, 0), 1);
    EXPECT_FLOAT_EQ(p.x, 700.0f) << "the arena's spot";
    EXPECT_EQ(f, 100);
    EXPECT_EQ(p.w, 1.0f);
    // The last argument asks for the stadium to be ignored. The same coach now gets his built-in
    // row, and the result drops to 0.
    EXPECT_EQ(Actor_GetStationSpot(coach, &p, &f, 1), 0);
    EXPECT_FLOAT_EQ(p.x, 853.44f);
    EXPECT_FLOAT_EQ(p.z, -762.0f);
    EXPECT_EQ(f, -16384);
    EXPECT_EQ(Actor_GetStationSpot(Actor_GetCameramanList(), &p, &f, 1), 1) << "a cameraman never ignores it";
    EXPECT_EQ(Actor_GetStationSpot(Actor_GetLeadReferee(), nullptr, nullptr, 0), 0) << "referees have no station";
    EXPECT_EQ(Actor_GetStationSpot(Actor_GetPoolPlayer(0), &p, &f, 0), 0);
    // The cameraman's call last wrote to p, so a zero here shows that the call for a player clears
    // the position and does not leave the old one.
    EXPECT_EQ(p.x, 0.0f);
}

TEST_F(Stations, BenchSeatsBeyondTheStadiumsRunOnOutward)
{
    Start();
    std::vector<STADIUM_LOCATOR_DESC> spots;
    // Only five home seats are supplied, at z from -300 to -700 in steps of 100, while the bench
    // has seven players. The last two must be worked out from the fifth seat.
    for (int32_t i = 0; i < 5; ++i) spots.push_back({STADIUM_HOME_SEATS + i, 900.0f, 40.0f, -300.0f - 100.0f * i, 0});
    TEST_STADIUM stadium;
    stadium.LoadLocators(spots);
    // The locators were loaded after the game had started, so the placement has to run again to
    // seat the bench by them.
    Game_PlaceActorsAtStart();
    std::vector<COURT_ACTOR*> bench = ListOf(TeamAI_GetHomeRecord()->bench);
    ASSERT_EQ(bench.size(), 7u);
    VECTOR4 seat;
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Actor_GetBenchSeat(bench[i], &seat), i);
        EXPECT_FLOAT_EQ(seat.z, spots[i].z);
    }
    EXPECT_EQ(Actor_GetBenchSeat(bench[5], &seat), 5);
    EXPECT_FLOAT_EQ(seat.x, 900.0f);
    // Seat 5 lies one step of 91.44 beyond the last stadium seat, at -791.44, and seat 6 two steps
    // beyond, at -882.88. The step is the built-in one, not the 100 between the stadium's seats.
    EXPECT_FLOAT_EQ(seat.z, -700.0f - 91.44f);
    EXPECT_EQ(Actor_GetBenchSeat(bench[6], &seat), 6);
    EXPECT_FLOAT_EQ(seat.z, -700.0f - 182.88f);
    VECTOR4 p;
    ANGLE16 f;
    EXPECT_EQ(Actor_GetStationSpot(bench[6], &p, &f, 0), 1);
    EXPECT_FLOAT_EQ(p.z, seat.z);
    // The direction runs from the seat at x = 900 to x = 0 with no z part, so the player looks
    // straight across and not at the centre spot.
    EXPECT_EQ(f, Math_Atan2ToAngle(-900.0f, 0.0f)) << "faces across the court";
    // Without stadium spots the away bench starts beside the court, off the half-court line, and
    // runs on away from it: no seat is on the floor.
    std::vector<COURT_ACTOR*> away = ListOf(TeamAI_GetAwayRecord()->bench);
    for (size_t i = 0; i < away.size(); ++i) {
        Actor_GetBenchSeat(away[i], &seat);
        EXPECT_FLOAT_EQ(seat.x, BENCH_DEFAULT_X) << i;
        EXPECT_NEAR(seat.z, BENCH_DEFAULT_FIRST_Z + BENCH_SEAT_STEP * static_cast<float>(i), 1e-3f) << i;
    }
}

// A game whose arena has no bench seats sits both benches beside the court, each on its own side
// of the half-court line, outside the lines.
TEST_F(Stations, WithoutTheArenasSeatsBothBenchesSitBesideTheCourt)
{
    Start();
    Game_PlaceActorsAtStart();
    for (TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        // The home bench belongs at negative z and the away bench at positive z. Multiplying by
        // the sign lets one comparison serve both.
        const float sign = side == TeamAI_GetAwayRecord() ? 1.0f : -1.0f;
        for (COURT_ACTOR* a : ListOf(side->bench)) {
            VECTOR4 seat;
            ASSERT_GE(Actor_GetBenchSeat(a, &seat), 0);
            EXPECT_GT(std::fabs(seat.x), 775.4f) << "off the side line";
            EXPECT_GT(seat.z * sign, 0.0f) << "on its own side of the half-court line";
        }
    }
}

TEST_F(Stations, SpareBallsFillRacksOfSeventeen)
{
    Start(0, 11);  // teams too small to warm up: the warm-up's ten balls would replace the drill's
    // The ball count is taken up when gameplay is set up, so the running gameplay is shut down,
    // the drill values are set, and only then is it set up again.
    Game_ShutdownGameplay();
    DrillProbe_Set(1);
    Drill_SetBallCount(20);
    const TEST_MASCOT mascot;
    Game_InitGameplay();
    ASSERT_EQ(Ball_GetCount(), 20);
    int32_t n = 0;
    // Each ball needs a body before the placement runs, since the checks below read the racked
    // positions from it.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) b->physics = &physics[n++];
    Game_PlaceActorsAtStart();
    std::vector<BALL_RECORD*> spare;
    for (BALL_RECORD* b = Ball_GetNext(Ball_GetGameBall()); b != nullptr; b = Ball_GetNext(b)) spare.push_back(b);
    ASSERT_EQ(spare.size(), 19u) << "the game ball went to a referee";
    EXPECT_FLOAT_EQ(spare[0]->physics->position.x, 775.4f);
    EXPECT_FLOAT_EQ(spare[0]->physics->position.z, 100.0f);
    EXPECT_FLOAT_EQ(spare[0]->physics->positionMetres.x, 7.754f);
    // The seventeenth ball closes the first row: 775.4 - 16 * 91.44 = -687.64. The eighteenth
    // starts a new row at x = 775.4, with z moved from 100 to 100 - 91.44 = 8.56.
    EXPECT_NEAR(spare[16]->physics->position.x, -687.64f, 1e-3f);
    EXPECT_FLOAT_EQ(spare[16]->physics->position.z, 100.0f);
    EXPECT_FLOAT_EQ(spare[17]->physics->position.x, 775.4f);
    EXPECT_NEAR(spare[17]->physics->position.z, 8.56f, 1e-4f);
    EXPECT_EQ(spare[17]->state, BALL_STATE_NEW);
    EXPECT_EQ(spare[17]->flags & BALL_FLAG_FROZEN, 0u) << "racked balls stay in play outside the special events";
}

TEST_F(Stations, SpecialEventSpareBallsAreOutOfEveryonesReach)
{
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 7;
    o.subType = 3;
    ASSERT_TRUE(game.Start(o));
    ASSERT_EQ(Ball_GetCount(), 25);
    BALL_RECORD* spare = Ball_GetNext(Ball_GetGameBall());
    EXPECT_EQ(spare->flags & (BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN), BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN);
    // The same player is asked about both balls, so the differing answers come from the balls and
    // not from him.
    EXPECT_EQ(Actor_MayHoldBall(Actor_GetPoolPlayer(0), spare->index), 0);
    EXPECT_EQ(Ball_GetGameBall()->flags & BALL_FLAG_FROZEN, 0u);
    EXPECT_EQ(Actor_MayHoldBall(Actor_GetPoolPlayer(0), Ball_GetGameBall()->index), 1);
}

TEST_F(Stations, PracticeSpreadsThePeoplesPlayers)
{
    Start(4);
    // Three home controllers locked to the players with ids 2, 3 and 4.
    for (int32_t slot = 0; slot < 3; ++slot) {
        // Slots 0, 1 and 2 go to the home side and are locked to ids 2, 3 and 4. The placement
        // below turns these settings into controller bindings.
        GameSettings_SetControllerSide(slot, 1);
        GameSettings_SetPlayerLock(slot, slot + 2);
    }
    uint32_t from = StandIn_CallCount();
    Game_PlaceActorsAtStart();
    for (int32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), slot + 2)->control->controllerIndex, slot) << "bound by its lock";
    // Spread in pool order round the middle.
    const SPOT expected[3] = {{0.0f, 0.0f, true}, {-274.32f, 0.0f, true}, {274.32f, 0.0f, true}};
    int32_t n = 0;
    for (int32_t i = 0; i < Actor_GetPlayerPoolCount() && n < 3; ++i) {
        COURT_ACTOR* p = Actor_GetPoolPlayer(i);
        // Players without a controller are passed over and do not advance n, so the expected spots
        // follow the order of the bound players and not their pool index.
        if (p->control == nullptr || p->control->controllerIndex == -1) continue;
        SPOT s = LastPlace(p, from);
        EXPECT_FLOAT_EQ(s.x, expected[n].x) << n;
        EXPECT_FLOAT_EQ(s.z, expected[n].z) << n;
        ++n;
    }
    EXPECT_EQ(n, 3);
    for (int32_t slot = 0; slot < 3; ++slot) {
        GameSettings_SetControllerSide(slot, 0);
        GameSettings_SetPlayerLock(slot, 0);
    }
}

TEST_F(Stations, TheAnnouncersDeskFollowsTheRandomDraw)
{
    bool seen[2] = {false, false};
    // Eleven seeds are tried, and each arrangement must come up at least once. A change to the
    // number of random draws made before the desk is chosen can alter which seeds give which one.
    for (uint32_t seed = 1; seed < 12; ++seed) {
        HEADLESS_GAME_OPTIONS o;
        o.seed = seed;
        ASSERT_TRUE(game.Start(o));
        const STATION_ROW* row = Stations_GetAnnouncerRow(0);
        ASSERT_NE(row, nullptr);
        if (row->facing == -9102) seen[0] = true;
        if (row->facing == 30948) seen[1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both arrangements come up";
    EXPECT_EQ(Stations_GetAnnouncerRow(2), nullptr);
}

TEST_F(Stations, StreetGamesBindThePlayersControllers)
{
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 8;
    ASSERT_TRUE(game.Start(o));
    Game_ShutdownGameplay();
    // A single-side street type: each pick's pad controls him; every pick here has pad 3.
    GameSettings_GetRecord()->subType = STREET_TYPE_3;
    StreetPicks_Clear();
    // The smaller of the two counts keeps both the pool index and the pick's place within range.
    const int32_t picks = Actor_GetPlayerPoolCount() < STREET_PLACES ? Actor_GetPlayerPoolCount() : STREET_PLACES;
    for (int32_t i = 0; i < picks; ++i) {
        StreetPicks_SetPlayer(0, i, Actor_GetRosterPlayer(Actor_GetPoolPlayer(i)));
        StreetPicks_SetPad(0, i, 3);
    }
    Game_InitGameplay();
    // The first takes slot 3, the others find it taken.
    int32_t bound = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p))
        bound += p->control->controllerIndex == 3 ? 1 : 0;
    EXPECT_EQ(bound, 1);
    // Pool player 0 was entered as the first pick, so he is the one who must win the shared pad.
    EXPECT_EQ(Actor_GetPoolPlayer(0)->control->controllerIndex, 3);
    StreetPicks_Clear();
    GameSettings_GetRecord()->subType = 0;
}

}  // namespace
