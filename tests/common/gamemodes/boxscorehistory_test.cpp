#include "common/code/gamemodes/boxscorehistory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterdata.h"
#include "tests/common/roster/roster_fixture.h"

namespace {

class BoxScoreHistory : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        ROSTER_WRITER w;
        RosterWriter_BuildLarge(&w, 400);
        ASSERT_TRUE(LoadSnapshot(w.Write())) << Roster_GetLastError();
        GameMode_Reset();
        BoxScoreHistory_Clear();
    }
    void TearDown() override
    {
        GameMode_Reset();
        RosterTest::TearDown();
    }
    static PLAYER_RECORD* P(int32_t i) { return Roster_GetPlayer(i); }
    // A game of that key with the players' lines on the home side, minutes as given.
    static BOX_SCORE_GAME* Game(PACKED_DATE key, std::vector<std::pair<int32_t, int32_t>> playersAndMinutes)
    {
        BOX_SCORE_GAME* g = BoxScoreHistory_AddGame(key);
        for (size_t j = 0; j < playersAndMinutes.size(); ++j) {
            BoxScoreLine_SetPlayer(&g->home[j], P(playersAndMinutes[j].first));
            BoxScoreLine_SetMinutes(&g->home[j], playersAndMinutes[j].second);
        }
        return g;
    }
};

TEST_F(BoxScoreHistory, TheTwoHundredFiftySeventhGameDropsTheOldest)
{
    for (uint32_t k = 1; k <= 257; ++k) Game(k * 10, {{0, 30}});
    EXPECT_EQ(GameMode_GetSeasonBlock()->count, 256);
    EXPECT_EQ(BoxScoreHistory_FindGame(10), nullptr) << "the oldest went";
    ASSERT_NE(BoxScoreHistory_FindGame(2570), nullptr);
    EXPECT_EQ(BoxScoreHistory_FindGame(2570), &GameMode_GetSeasonBlock()->games[255]);
    EXPECT_EQ(BoxScoreHistory_FindGame(20), &GameMode_GetSeasonBlock()->games[0]);
    EXPECT_EQ(BoxScoreHistory_FindGame(25), nullptr);
    EXPECT_EQ(BoxScoreHistory_CountPlayerAppearances(P(0)), 256);
}

TEST_F(BoxScoreHistory, AddingWrapsInsideItsFieldAndSettingKeepsTheLargestValue)
{
    BOX_SCORE_LINE line{};
    BoxScoreLine_SetFieldGoalsAttempted(&line, 127);
    BoxScoreLine_SetFieldGoalsMade(&line, 60);
    BoxScoreLine_AddFieldGoalsAttempted(&line, 1);
    EXPECT_EQ(BoxScoreLine_GetFieldGoalsAttempted(&line), 0);
    EXPECT_EQ(BoxScoreLine_GetFieldGoalsMade(&line), 60) << "nothing carried into the next field";
    const struct {
        void (*set)(BOX_SCORE_LINE*, int32_t);
        int32_t (*get)(const BOX_SCORE_LINE*);
        int32_t largest;
    } fields[] = {{BoxScoreLine_SetFouls, BoxScoreLine_GetFouls, 15},
                  {BoxScoreLine_SetBlocks, BoxScoreLine_GetBlocks, 63},
                  {BoxScoreLine_SetOffensiveRebounds, BoxScoreLine_GetOffensiveRebounds, 31},
                  {BoxScoreLine_SetAssists, BoxScoreLine_GetAssists, 127},
                  {BoxScoreLine_SetFreeThrowsMade, BoxScoreLine_GetFreeThrowsMade, 255},
                  {BoxScoreLine_SetMinutes, BoxScoreLine_GetMinutes, 127}};
    for (const auto& f : fields) {
        f.set(&line, 130 * 4);
        EXPECT_EQ(f.get(&line), f.largest) << "a count wider than its field reads as the field's largest";
        f.set(&line, -4);
        EXPECT_EQ(f.get(&line), 0);
    }
    BoxScoreLine_SetInjured(&line, 1);
    BoxScoreLine_SetAssists(&line, 9);
    EXPECT_EQ(BoxScoreLine_GetInjured(&line), 1) << "the flag shares the assists' byte";
    EXPECT_EQ(BoxScoreLine_GetAssists(&line), 9);
    BoxScoreLine_AddPlusMinus(&line, -7);
    EXPECT_EQ(BoxScoreLine_GetPlusMinus(&line), -7);
}

TEST_F(BoxScoreHistory, ARunOfGamesEndsAtTheNewestLineWithoutMinutes)
{
    Game(100, {{1, 30}, {2, 20}});
    Game(200, {{1, 25}});
    Game(300, {{2, 12}});  // player 1 not in this one
    Game(400, {{1, 0}, {2, 14}});
    EXPECT_EQ(BoxScoreHistory_CountPlayerGames(P(1)), 0) << "his newest line has no minutes";
    EXPECT_EQ(BoxScoreHistory_GetPlayerLine(P(1), 0), nullptr);
    EXPECT_EQ(BoxScoreHistory_CountPlayerGames(P(2)), 3);
    EXPECT_EQ(BoxScoreLine_GetMinutes(BoxScoreHistory_GetPlayerLine(P(2), 1)), 12);
    EXPECT_EQ(BoxScoreLine_GetMinutes(BoxScoreHistory_GetPlayerGameLine(P(1), 1)), 25) << "one line a game, whatever its minutes";
    EXPECT_EQ(BoxScoreHistory_GetPlayerGameLine(P(1), 3), nullptr);
    EXPECT_EQ(BoxScoreHistory_CountPlayerAppearances(P(1)), 3);
}

TEST_F(BoxScoreHistory, ASideEndsAtItsFirstEmptyLine)
{
    BOX_SCORE_GAME* g = Game(100, {{3, 30}, {4, 20}});
    BoxScoreLine_SetPlayer(&g->home[3], P(5));  // after the empty third line: never read
    BoxScoreLine_SetFreeThrowsMade(&g->home[1], 9);
    EXPECT_EQ(BoxScoreGame_FindPlayerLine(g, P(4)), &g->home[1]);
    EXPECT_EQ(BoxScoreGame_FindPlayerLine(g, P(5)), nullptr);
    EXPECT_EQ(BoxScoreGame_LineIndex(g, &g->home[1]), 1);
    int32_t points = 0;
    EXPECT_EQ(BoxScoreGame_TopScorer(g, 0, &points), P(4));
    EXPECT_EQ(points, 9);
    EXPECT_EQ(BoxScoreGame_TopScorer(g, 1, &points), nullptr);
    int32_t side = 5;
    EXPECT_EQ(BoxScoreHistory_LocateLine(&g->away[0], &side), nullptr) << "no schedule holds the game";
    EXPECT_EQ(side, 1);
    BOX_SCORE_LINE outside{};
    EXPECT_EQ(BoxScoreHistory_LocateLine(&outside, &side), nullptr);
    EXPECT_EQ(side, -1);
}

TEST_F(BoxScoreHistory, ASavedHistoryComesBackWithTheSamePlayers)
{
    Game(100, {{7, 30}, {8, 20}});
    BOX_SCORE_GAME* g = Game(200, {{9, 10}});
    BoxScoreLine_SetPlayer(&g->away[0], P(39));
    std::vector<uint8_t> block(BOX_SCORE_SAVE_SIZE);
    BoxScoreHistory_Pack(GameMode_GetSeasonBlock(), block.data());
    BoxScoreHistory_Clear();
    const char* error = nullptr;
    ASSERT_EQ(BoxScoreHistory_Check(block.data(), &error), 1) << error;
    BoxScoreHistory_Unpack(block.data(), GameMode_GetSeasonBlock());
    EXPECT_EQ(GameMode_GetSeasonBlock()->count, 2);
    EXPECT_EQ(BoxScoreLine_GetPlayer(&BoxScoreHistory_FindGame(100)->home[1]), P(8));
    EXPECT_EQ(BoxScoreLine_GetPlayer(&BoxScoreHistory_FindGame(200)->away[0]), P(39));
    EXPECT_EQ(BoxScoreHistory_CountPlayerGames(P(7)), 1);

    // A count above 256 and an index past the roster are refused.
    int32_t count = 257;
    std::memcpy(block.data() + BOX_SCORE_SAVE_SIZE - 4, &count, 4);
    EXPECT_EQ(BoxScoreHistory_Check(block.data(), &error), 0);
    count = 2;
    std::memcpy(block.data() + BOX_SCORE_SAVE_SIZE - 4, &count, 4);
    const uint32_t past = 4000;
    std::memcpy(block.data() + 4 + 8, &past, 4);
    EXPECT_EQ(BoxScoreHistory_Check(block.data(), &error), 0);
}

}  // namespace
