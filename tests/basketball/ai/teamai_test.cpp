/*
 * Exercises the two side records, home and away, that link the actor pool, the game teams and the
 * game state. A test usually sets the game team's players or settings first, then calls
 * TeamAI_SetUpRecords with court and bench counts for home and away, and reads the actor chains,
 * control flags or roster links that result. The two records are shared by all these tests and
 * outlive each one, so a test that writes a flag or a pointer into them clears it again. Later
 * cases cover stat counts, the exchange of a player with the home lead, and the prop transform
 * list.
 */
#include "basketball/code/gameroles.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/teamai.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/teamgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/timedcall.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/game_team_fixture.h"
#include "tests/support/stadium_scenes.h"

namespace {

// Gives each test a pool of ten court actors and four bench actors with both game teams empty. The
// counts asserted below depend on these two sizes.
class SideRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        SetGameTeamPlayers(0, nullptr);
        SetGameTeamPlayers(1, nullptr);
        Actor_ClearAllActors();
        Actor_CreatePlayers(10, 0);
        Actor_CreateBench(4, 10);
    }
    // The game teams are emptied because tests put players in them that live on the test's own
    // stack, and those are gone by the time this runs.
    void TearDown() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        SetGameTeamPlayers(0, nullptr);
        SetGameTeamPlayers(1, nullptr);
    }
};

// Copies a side's chain in link order, so position i can be compared with an actor's index. A null
// head gives an empty vector.
std::vector<COURT_ACTOR*> SideList(COURT_ACTOR* head)
{
    std::vector<COURT_ACTOR*> out;
    for (COURT_ACTOR* a = head; a != nullptr; a = Actor_NextSameSide(a)) out.push_back(a);
    return out;
}

TEST_F(SideRecords, PlayerIdsRunFromOneOnBothSides)
{
    TeamAI_SetUpRecords(5, 2, 5, 2);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    EXPECT_EQ(home->opponent, away);
    EXPECT_EQ(away->opponent, home);
    EXPECT_EQ(home->sideIndex, 0);
    EXPECT_EQ(away->sideIndex, 1);
    EXPECT_EQ(home->urgency, 1);
    for (TEAM_AI_RECORD* side : {home, away}) {
        std::vector<COURT_ACTOR*> court = SideList(side->onCourt);
        ASSERT_EQ(court.size(), 5u);
        for (int32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(court[i]->team, side);
            EXPECT_EQ(court[i]->index, i);
            // The index counts from 0 and the team number from 1, and lookups by id use the team
            // number: the actor with index 0 is found as player 1.
            EXPECT_EQ(Actor_GetTeamNumber(court[i]), i + 1);
            EXPECT_EQ(TeamAI_FindPlayerById(side, i + 1), court[i]);
        }
        EXPECT_EQ(SideList(side->bench).size(), 2u);
    }
    EXPECT_EQ(TeamAI_FindPlayerById(away, 1), away->onCourt) << "the first away starter";
    // Id 6 is one past the five on court. The two bench players do not extend the range of ids.
    EXPECT_EQ(TeamAI_FindPlayerById(away, 6), nullptr);
    // Away continues where home stopped in the pool's list.
    EXPECT_NE(home->onCourt, away->onCourt);
    EXPECT_EQ(TeamAI_GetRecord(0), home);
    // An index past the two sides is not refused: 7 gives the away record.
    EXPECT_EQ(TeamAI_GetRecord(7), away);
}

// Both sides draw on one pool and home is served first. Of ten court actors home takes 8 and
// leaves 2 for away; of four on the bench it takes 3 and leaves 1. The shortfall is not an error,
// so callers can't assume the side has the size they asked for.
TEST_F(SideRecords, CountsBeyondThePoolsTakeWhatIsThere)
{
    TeamAI_SetUpRecords(8, 3, 8, 3);
    EXPECT_EQ(SideList(TeamAI_GetHomeRecord()->onCourt).size(), 8u);
    EXPECT_EQ(SideList(TeamAI_GetAwayRecord()->onCourt).size(), 2u);
    EXPECT_EQ(SideList(TeamAI_GetHomeRecord()->bench).size(), 3u);
    EXPECT_EQ(SideList(TeamAI_GetAwayRecord()->bench).size(), 1u);
    // Asking for nobody must also drop the chains left by the call before, not just skip filling
    // them.
    TeamAI_SetUpRecords(0, 0, 0, 0);
    EXPECT_EQ(TeamAI_GetHomeRecord()->onCourt, nullptr);
    EXPECT_EQ(TeamAI_GetAwayRecord()->bench, nullptr);
}

TEST_F(SideRecords, BenchCentreAveragesTheStadiumSpots)
{
    TeamAI_SetUpRecords(5, 2, 5, 2);
    // Without stadium locators the centre falls back to x 0, still with w 1.
    EXPECT_EQ(TeamAI_GetHomeRecord()->benchCentre.x, 0.0f);
    EXPECT_EQ(TeamAI_GetHomeRecord()->benchCentre.w, 1.0f);
    TEST_STADIUM stadium;
    stadium.LoadLocators({{STADIUM_AWAY_SEATS, 100.0f, 10.0f, -200.0f, 0}, {STADIUM_AWAY_SEATS + 1, 300.0f, 30.0f, -400.0f, 0}});
    // The records are set up again so that the centre is worked out with the locators loaded. It
    // is the mean of the two away spots: x (100 + 300) / 2 = 200, y (10 + 30) / 2 = 20, z (-200 -
    // 400) / 2 = -300. Home has no spots here and stays at 0.
    TeamAI_SetUpRecords(5, 2, 5, 2);
    EXPECT_FLOAT_EQ(TeamAI_GetAwayRecord()->benchCentre.x, 200.0f);
    EXPECT_FLOAT_EQ(TeamAI_GetAwayRecord()->benchCentre.y, 20.0f);
    EXPECT_FLOAT_EQ(TeamAI_GetAwayRecord()->benchCentre.z, -300.0f);
    EXPECT_EQ(TeamAI_GetHomeRecord()->benchCentre.x, 0.0f);
}

TEST_F(SideRecords, CpuSideTable)
{
    TeamAI_SetUpRecords(5, 0, 5, 0);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    struct CASE {
        int32_t homeHuman, awayHuman, homeCpu, awayCpu;
    };
    // Exactly one side answers as the computer's in each row, even with two people or none. Home
    // is chosen only when away alone is human; otherwise it is away.
    const CASE cases[] = {{0, 0, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}};
    for (const CASE& c : cases) {
        home->control->flags = c.homeHuman ? static_cast<uint32_t>(TEAM_CONTROL_HUMAN) : 0u;
        away->control->flags = c.awayHuman ? static_cast<uint32_t>(TEAM_CONTROL_HUMAN) : 0u;
        EXPECT_EQ(TeamAI_IsCpuSide(home), c.homeCpu) << c.homeHuman << c.awayHuman;
        EXPECT_EQ(TeamAI_IsCpuSide(away), c.awayCpu) << c.homeHuman << c.awayHuman;
    }
    // The side records outlive the test: a human flag left here would steer the next game's side.
    home->control->flags = 0;
    away->control->flags = 0;
}

// A person who takes a side on the team select makes it a person's side from the game's set-up on:
// the side's control record was left blank, so no user's player was ever marked and the computer
// took the difficulty of both sides. A controller moved to the other side (or to neither) moves
// the mark with it.
TEST_F(SideRecords, ASideIsAPersonsWhileAControllerIsAssignedToIt)
{
    struct CASE {
        int32_t slot0Side, slot5Side;
        uint32_t home, away;
    };
    // Side 1 marks home and 2 marks away, while 0 and 3 mark neither. In {2, 1}, slot 0 marks away
    // and slot 5 marks home, so both flags are expected.
    const CASE cases[] = {{0, 0, 0u, 0u}, {1, 0, TEAM_CONTROL_HUMAN, 0u}, {0, 2, 0u, TEAM_CONTROL_HUMAN},
                          {2, 1, TEAM_CONTROL_HUMAN, TEAM_CONTROL_HUMAN}, {3, 0, 0u, 0u}};
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    for (const CASE& c : cases) {
        GameSettings_SetControllerSide(0, c.slot0Side);
        GameSettings_SetControllerSide(5, c.slot5Side);
        // Set-up has to remove old marks as well as add new ones: the {1, 0} row leaves home
        // marked, and the {0, 2} row after it expects home blank.
        TeamAI_SetUpRecords(5, 0, 5, 0);
        EXPECT_EQ(home->control->flags, c.home) << "set-up, sides " << c.slot0Side << c.slot5Side;
        EXPECT_EQ(away->control->flags, c.away) << "set-up, sides " << c.slot0Side << c.slot5Side;
        // The same assignment reached mid-game from a blank record.
        home->control->flags = away->control->flags = 0;
        TeamControl_UpdateHumanSides();
        EXPECT_EQ(home->control->flags, c.home) << "update, sides " << c.slot0Side << c.slot5Side;
        EXPECT_EQ(away->control->flags, c.away) << "update, sides " << c.slot0Side << c.slot5Side;
    }
    GameSettings_SetControllerSide(0, 0);
    GameSettings_SetControllerSide(5, 0);
    home->control->flags = 0;
    away->control->flags = 0;
}

// A player wired to his own game record. Copying one would leave the copy's gameRecord pointing at
// the source's record, so the tests only use them in place.
struct STAT_PLAYER {
    PLAYER_RECORD player{};
    PLAYER_GAME_RECORD record{};
    STAT_PLAYER() { player.gameRecord = &record; }
};

TEST_F(SideRecords, DoubleFiguresCountFiveCategories)
{
    STAT_PLAYER p;
    GAME_STAT_RECORD& s = p.record.stats;
    // Ten points, 7 + 5 = 12 rebounds and 10 assists make three categories. The 9 steals fall one
    // short, which fixes the threshold at 10 and keeps this from being a quadruple double.
    s.rows[5][0] = 10;
    s.rebounds[5].offensive = 7;
    s.rebounds[5].defensive = 5;
    s.defence[5][STAT_DEFENCE_ASSISTS] = 10;
    s.defence[5][STAT_DEFENCE_STEALS] = 9;
    EXPECT_EQ(Player_CountDoubleFigures(&p.player, 5), 3);
    EXPECT_EQ(Player_CountDoubleFigures(&p.player, 7), 3) << "period 7 reads slot 5";
    EXPECT_TRUE(Player_HasDoubleDouble(&p.player, 5));
    EXPECT_TRUE(Player_HasTripleDouble(&p.player, 5));
    EXPECT_FALSE(Player_HasQuadrupleDouble(&p.player, 5));
    EXPECT_EQ(Player_GetPeriodRebounds(&p.player, 9), 12);
    // Period 0 is a slot of its own and was left empty, so nothing spills over from slot 5.
    EXPECT_EQ(Player_CountDoubleFigures(&p.player, 0), 0);
    EXPECT_EQ(Player_CountDoubleFigures(nullptr, 5), 0);
    EXPECT_EQ(Stat_GetPeriodPoints(nullptr, 1), 0);
    EXPECT_EQ(Stat_ClampPeriod(-4), 0) << "no slot before the first";

    // Side counts walk the game team.
    PLAYER_RECORD* list[] = {&p.player, nullptr};
    SetGameTeamPlayers(0, list);
    EXPECT_EQ(Team_CountTripleDoubles(0, 5), 1);
    EXPECT_EQ(Team_CountQuadrupleDoubles(0, 5), 0);
    EXPECT_EQ(Team_CountDoubleDoubles(1, 5), 0);
}

TEST_F(SideRecords, FindActorChoosesTheSideFromTheCopysFlags)
{
    STAT_PLAYER home, away, stranger;
    // Bit 0x08 marks a player copy as the away side's, and the lookup uses it to pick which side
    // to search.
    away.player.word32 = 0x08;
    SetGameTeamLeads(&home.player, &away.player);
    // Home gets only a bench actor and away only a court actor, so each lead lands on the one
    // actor his side has.
    TeamAI_SetUpRecords(0, 1, 1, 0);
    COURT_ACTOR* homeBench = TeamAI_GetHomeRecord()->bench;
    COURT_ACTOR* awayCourt = TeamAI_GetAwayRecord()->onCourt;
    EXPECT_EQ(Actor_GetRosterPlayer(homeBench), &home.player);
    EXPECT_EQ(Actor_GetRosterPlayer(awayCourt), &away.player);
    EXPECT_EQ(Player_FindActor(&home.player).actor, homeBench) << "a bench player's bench actor";
    EXPECT_EQ(Player_FindActor(&away.player).actor, awayCourt);
    // A failed lookup still hands back the player it was given; only the actor is null, so callers
    // must test the actor.
    PLAYER_ACTOR_PAIR none = Player_FindActor(&stranger.player);
    EXPECT_EQ(none.actor, nullptr);
    EXPECT_EQ(none.player, &stranger.player);
    // A home-flagged copy found on the away side only while the settings allow it.
    away.player.word32 = 0;
    EXPECT_EQ(Player_FindActor(&away.player).actor, nullptr);
    GameSettings_GetRecord()->otherSidePlayers = 1;
    EXPECT_EQ(Player_FindActor(&away.player).actor, awayCourt);
    EXPECT_EQ(TeamAI_GetAwayRosterPlayerById(1), &away.player);
    // Home's one player sits on the bench, and lookup by id covers the court only.
    EXPECT_EQ(TeamAI_GetHomeRosterPlayerById(1), nullptr);
}

TEST_F(SideRecords, TimeoutsLeftAddBothKinds)
{
    TeamAI_SetUpRecords(5, 0, 5, 0);
    // The records may still hold a game state from an earlier test, so both are cleared to reach
    // the case without one.
    for (int32_t side = 0; side < 2; ++side) TeamAI_GetRecord(side)->gameState = nullptr;
    EXPECT_EQ(TeamAI_GetTimeoutsLeft(0), 0) << "no game state yet";
    TEAM_GAME_STATE state{};
    state.fullTimeouts = 6;
    state.twentyTimeouts = 1;
    TeamAI_GetAwayRecord()->gameState = &state;
    EXPECT_EQ(TeamAI_GetTimeoutsLeft(1), 7);
    TeamAI_GetAwayRecord()->gameState = nullptr;  // the state is this test's own
}

TEST_F(SideRecords, SwapWithHomeLeadKeepsPlacesAndExchangesPlayers)
{
    STAT_PLAYER h, a;
    a.player.word32 = 0x08;
    SetGameTeamLeads(&h.player, &a.player);
    TeamAI_SetUpRecords(2, 0, 2, 0);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    COURT_ACTOR* lead = home->onCourt;
    COURT_ACTOR* other = away->onCourt;
    COURT_ACTOR* leadNext = Actor_NextSameSide(lead);
    COURT_ACTOR* otherNext = Actor_NextSameSide(other);
    CONTROL_RECORD c1{}, c2{};
    lead->control = &c1;
    other->control = &c2;
    c2.target = lead;
    // These slots hold actors, not players. They are filled before the exchange so the test can
    // see each one move to the actor where its player ends up.
    Game_SetUserPlayer(lead);
    Game_SetMarkedDefender(other);
    LiveStats_SetCurrentPlayer(lead);

    // Side, chain link and team number stay with the actor, while the roster player, his game
    // record's actor pointer and the control record cross over.
    TeamAI_SwapWithHomeLead(other);
    EXPECT_EQ(lead->team, home) << "each place keeps its side";
    EXPECT_EQ(other->team, away);
    EXPECT_EQ(Actor_NextSameSide(lead), leadNext);
    EXPECT_EQ(Actor_NextSameSide(other), otherNext);
    EXPECT_EQ(Actor_GetRosterPlayer(lead), &a.player) << "the players change places";
    EXPECT_EQ(Actor_GetRosterPlayer(other), &h.player);
    EXPECT_EQ(lead->control, &c2);
    EXPECT_EQ(a.record.actor, lead);
    EXPECT_EQ(h.record.actor, other);
    EXPECT_EQ(Actor_GetTeamNumber(lead), Actor_GetTeamNumber(other));
    EXPECT_EQ(Game_GetUserPlayer(), other) << "the game's role slots follow the exchange";
    EXPECT_EQ(Game_GetMarkedDefender(), lead);
    EXPECT_EQ(LiveStats_GetCurrentPlayer(), other);
    GameRoles_Reset();
    EXPECT_EQ(Game_GetState()->offence, home);
    EXPECT_EQ(Game_GetState()->defence, TeamAI_GetAwayRecord());
    EXPECT_EQ(Defense_GetSet(TeamAI_GetAwayRecord()), DEFSET_STREET) << "the away side plays the street set";
    Defense_Shutdown();
}

TEST_F(SideRecords, QueuedSwapRunsFromTheGameQueue)
{
    TimedCall_InitAll();
    TeamAI_SetUpRecords(1, 0, 1, 0);
    COURT_ACTOR* other = TeamAI_GetAwayRecord()->onCourt;
    TeamAI_QueueSwapWithHomeLead(other);
    // Queuing alone changes nothing. The street set, which the swap puts on the away side, shows
    // whether the swap has run.
    EXPECT_EQ(Defense_GetSet(TeamAI_GetAwayRecord()), DEFSET_NONE);
    TimedCall_Update(1, 0.0f);
    EXPECT_EQ(Defense_GetSet(TeamAI_GetAwayRecord()), DEFSET_STREET) << "the queued swap ran";
    Defense_Shutdown();
    // The queues are cleared again so that no timed call carries over into another test.
    TimedCall_InitAll();
}

TEST_F(SideRecords, PropTransformsStartHidden)
{
    // Nine are requested, but creation stops at the storage limit. The chain is walked from its
    // head through the previous links.
    Props_CreateTransforms(9);
    PROP_TRANSFORM_NODE* head = Props_GetTransformList();
    int32_t n = 0;
    for (PROP_TRANSFORM_NODE* node = head; node != nullptr; node = node->previous) {
        EXPECT_EQ(node->hidden, 1);
        ++n;
    }
    EXPECT_EQ(n, PROP_TRANSFORMS_MAX) << "never more than the storage";
    // The first update runs with every node hidden, the second with the head shown and moved, so
    // both paths are run before the list is cleared.
    Props_UpdateTransforms();
    head->hidden = 0;
    head->record->position.x = 50.0f;
    Props_UpdateTransforms();
    Props_ClearTransforms();
    EXPECT_EQ(Props_GetTransformList(), nullptr);
}

}  // namespace
