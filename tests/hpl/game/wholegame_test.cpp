// Computer-versus-computer play through the game module's own frame: the coach's substitutions
// at dead balls and the injury replacement, with the state hash repeating from the seed.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/support/module_game.h"

namespace {

PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr; }

class WholeGameTest : public ModuleGameTest {
protected:
    // The game through the module from a seed, one-minute quarters, on to live play once the
    // tip-off is set up (the jump ball itself is the behaviours').
    bool Start(uint32_t seed) { return StartLive(seed, [this] { Frame(); }); }
    void Stop() { StopGame(); }
    void Frame() { Game_MenuUpdate(nullptr); }
    template <typename DONE> bool RunUntil(int32_t frames, DONE done)
    {
        for (int32_t i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
};

TEST_F(WholeGameTest, TheCoachChangesATiredPlayerAtTheDeadBallAndTheRunRepeatsFromItsSeed)
{
    uint64_t hashes[2] = {0, 0};
    for (uint64_t& hash : hashes) {
        ASSERT_TRUE(Start(4));
        COURT_ACTOR* tired = TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 3);
        PLAYER_RECORD* leaver = Actor_GetRosterPlayer(tired);
        GamePlayer_SetEnergy(RecordOf(leaver), 0.5f);
        ASSERT_TRUE(RunUntil(6000, [] { return Game_GetPhase() == PHASE_DEAD_BALL; })) << "play stops";
        EXPECT_EQ(Actor_GetRosterPlayer(tired), leaver) << "nobody changes in live play";
        std::vector<PLAYER_RECORD*> before;
        for (COURT_ACTOR* a = TeamAI_GetAwayRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) before.push_back(Actor_GetRosterPlayer(a));
        ASSERT_TRUE(RunUntil(600, [&] { return Actor_GetRosterPlayer(tired) != leaver; })) << "the coach changes him";
        // The newcomer may take another slot, its holder moving over to the one left open.
        PLAYER_RECORD* newcomer = nullptr;
        for (COURT_ACTOR* a = TeamAI_GetAwayRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a))
            if (std::find(before.begin(), before.end(), Actor_GetRosterPlayer(a)) == before.end()) newcomer = Actor_GetRosterPlayer(a);
        ASSERT_NE(newcomer, nullptr);
        EXPECT_TRUE(GamePlayer_IsOnCourt(RecordOf(newcomer)));
        EXPECT_FALSE(GamePlayer_IsOnCourt(RecordOf(leaver)));
        ASSERT_NE(RecordOf(leaver)->actor, nullptr);
        EXPECT_EQ(RecordOf(leaver)->actor->kind, ACTOR_KIND_BENCH) << "the leaver sits on the bench";
        const float now = Game_GetElapsedTime();
        EXPECT_FLOAT_EQ(RecordOf(leaver)->nextSubTime, now + SUBS_NEXT_CHANGE_DELAY);
        EXPECT_FLOAT_EQ(RecordOf(newcomer)->nextSubTime, now + SUBS_NEXT_CHANGE_DELAY);
        const GAME_EVENT* e = EventLog_FindLatestOfType(EVENT_SUBSTITUTION);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->player1, newcomer);
        EXPECT_TRUE(RunUntil(600, [] { return Ctrl_IsSubstitutionPending() == 0; })) << "the change is presented and ends";
        HEADLESS_GAME reader;
        hash = reader.StateHash();
        Stop();
    }
    EXPECT_EQ(hashes[0], hashes[1]) << "the same seed plays the same game";
}

TEST_F(WholeGameTest, AnInjuredPlayerIsReplacedWhenHisStoppageEnds)
{
    ASSERT_TRUE(Start(9));
    ASSERT_TRUE(RunUntil(6000, [] { return Game_GetPhase() == PHASE_DEAD_BALL; }));
    COURT_ACTOR* hurt = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 1);
    PLAYER_RECORD* leaver = Actor_GetRosterPlayer(hurt);
    // Row 22 gives an injury that keeps him out.
    ASSERT_EQ(Injury_Start(22, hurt, 0), 1);
    Injury_EnterStoppage();
    for (int32_t i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Game_GetPhase(), PHASE_INJURY);
    EXPECT_EQ(Actor_GetRosterPlayer(hurt), leaver) << "he stays down until his stoppage ends";
    GameTimer_Set(79, 1);  // the injury move is over
    ASSERT_TRUE(RunUntil(10, [] { return Game_GetPhase() != PHASE_INJURY; }));
    EXPECT_EQ(RecordOf(leaver)->injuryState, INJURY_STATE_OUT);
    EXPECT_FALSE(GamePlayer_IsOnCourt(RecordOf(leaver)));
    EXPECT_NE(Actor_GetRosterPlayer(hurt), leaver) << "another player took his place";
    EXPECT_TRUE(GamePlayer_IsOnCourt(RecordOf(Actor_GetRosterPlayer(hurt))));
}

}  // namespace
