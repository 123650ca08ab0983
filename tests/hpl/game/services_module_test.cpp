// The game modes' per-game services in the game module's own frame: a period start sends a
// computer coach's rested starters back on for the bench players standing in, a possession start
// after a dead ball plays the coach's junk defence against a dominant scorer.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/referees.h"
#include "hpl/code/gamemodes/teamboost.h"
#include "tests/support/module_game.h"
#include "tests/support/stat_blocks.h"

namespace {

PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr; }

class GameServicesTest : public ModuleGameTest {
protected:
    bool Start(uint32_t seed) { return StartLive(seed, [this] { Frame(); }); }
    void Frame() { Game_MenuUpdate(nullptr); }
    template <typename DONE> bool RunUntil(int32_t frames, DONE done)
    {
        for (int32_t i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    // The first roster player of the team who sits on the bench.
    static PLAYER_RECORD* FirstOnBench(TEAM_AI_RECORD* team)
    {
        for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr; p = team->nextPlayer(p))
            if (!GamePlayer_IsOnCourt(RecordOf(p))) return p;
        return nullptr;
    }
};

}  // namespace

TEST_F(GameServicesTest, TheSecondHalfBringsTheRestedStarterBackForTheBenchPlayerStandingIn)
{
    ASSERT_TRUE(Start(3));
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(away);
    // The player in slot 2 came on for a starter, who sits rested on the bench.
    PLAYER_RECORD* standIn = Actor_GetRosterPlayer(TeamAI_FindPlayerById(away, 2));
    PLAYER_RECORD* starter = FirstOnBench(away);
    ASSERT_NE(starter, nullptr);
    starter->position = standIn->position;
    starter->position2 = standIn->position2;
    GameStats_SetStarted(&RecordOf(standIn)->stats, 0);
    GameStats_SetStarted(&RecordOf(starter)->stats, 1);
    GamePlayer_SetEnergy(RecordOf(starter), 1.0f);

    // The referees end the second period.
    Game_GetState()->period = 2;
    Game_EndPeriod();
    ASSERT_EQ(Game_GetPeriod(), 3);
    bool back = GamePlayer_IsOnCourt(RecordOf(starter)) != 0;
    for (PLAYER_RECORD* q : block->queued) back = back || q == starter;
    EXPECT_TRUE(back) << "the period's start queued the starter in";
    EXPECT_EQ(TeamBoost_GetUsesLeft(0), 2) << "and gave both sides their boosts again";
}

TEST_F(GameServicesTest, ADeadBallsPossessionStartPlaysTheJunkDefenceAgainstADominantScorer)
{
    ASSERT_TRUE(Start(5));
    STAT_BLOCKS stats;
    Game_GetState()->period = 2;
    // Each side's first player has scored 0.4 of his team's points; home leads by seven.
    const struct {
        TEAM_AI_RECORD* team;
        TEAM_RECORD* game;
        int32_t total;
        int32_t star;
    } sides[] = {{TeamAI_GetHomeRecord(), Game_GetHomeTeam(), 37, 15}, {TeamAI_GetAwayRecord(), Game_GetAwayTeam(), 30, 12}};
    for (const auto& s : sides) {
        int32_t k = 0;
        for (COURT_ACTOR* a = s.team->onCourt; a != nullptr; a = Actor_NextSameSide(a), ++k)
            stats.SetPlayer(Actor_GetRosterPlayer(a), 29, static_cast<float>(k == 0 ? s.star : 2));
        stats.SetTeam(s.game, 29, static_cast<float>(s.total));
    }
    Game_SetPhase(PHASE_DEAD_BALL);
    ASSERT_TRUE(RunUntil(240, [] { return Inbound_IsSetUp() != 0; }));
    TEAM_AI_RECORD* defence = Game_GetState()->defence;
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(Defense_GetSet(defence), DEFSET_BOX_AND_ONE);
}
