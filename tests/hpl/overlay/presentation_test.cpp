// The presentation's callbacks: box-score players, the dunk recaps, the shootout's round score,
// the player-of-the-game lines and the play-practice names.
#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/gameanalysis.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/overlay2/overlaybyname.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "basketball/code/ai/playnames.h"
#include "hpl/code/gamemodes/shootout.h"
#include "hpl/code/overlay/presentcallbacks.h"
#include "tests/support/headless_game.h"
#include "tests/support/stat_blocks.h"

namespace {

// Ids in the order the texts are shown, repeats included, so a test can compare the whole
// sequence.
std::vector<uint32_t> g_ids;
std::vector<uint32_t> g_nested;  // the text a shown text nests as its first argument
// Stands in as the overlay text sink: it notes what a callback would show instead of formatting
// it. A text with null or empty arguments still adds its id, but nothing to g_nested, so the two
// lists can differ in length.
int32_t Record(ZQTEXT2*, FORMAT_ARGS* args, uint32_t id)
{
    g_ids.push_back(id);
    // The count is tested before entry 0 is read, and the formatter before the cast, since the
    // value is a TEXT_HANDLE only under TextFmt_Nested.
    if (args != nullptr && args->count > 0 && Fmt_ArgEntries(args)[0].formatter == TextFmt_Nested)
        g_nested.push_back(static_cast<const TEXT_HANDLE*>(Fmt_ArgEntries(args)[0].value)->word);
    return 0;
}

// Swaps the sink in for each test and puts the previous one back afterwards. Both lists are
// globals that outlive a test, so they are emptied first.
class Presentation : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        g_ids.clear();
        g_nested.clear();
        previous = OverlayText_SetSink(Record);
    }
    void TearDown() override
    {
        OverlayText_SetSink(previous);
        StandIn_Reset();
    }
    OVERLAY_TEXT_SINK previous = nullptr;
};

TEST_F(Presentation, BoxScorePlayersOneToFiveAreHomeAndSixToTenAway)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    STAT_BLOCKS blocks;
    // The home side's third player and the away side's fourth lead their sides on points.
    PLAYER_RECORD* home = Game_GetHomeFirstPlayer();
    // Two steps from the first player reach the third; the away loop below takes three to reach
    // the fourth.
    for (int32_t i = 0; i < 2; ++i) home = Game_GetHomeNextPlayer(home);
    PLAYER_RECORD* away = Game_GetAwayFirstPlayer();
    for (int32_t i = 0; i < 3; ++i) away = Game_GetAwayNextPlayer(away);
    blocks.SetPlayer(home, 29, 20.0f);
    blocks.SetPlayer(away, 29, 12.0f);
    // Ranking comes after the points are set: 20 lifts the home side's third player to number 1,
    // and 12 lifts the away side's fourth to number 6.
    GameAnalysis_RankTeams();
    EXPECT_EQ(BoxScore_Player(1), home);
    EXPECT_EQ(BoxScore_Player(6), away) << "the away side's first";
    // 5 and 10 are the last numbers of each side; 0 and 11 lie just outside the range and give
    // null.
    EXPECT_NE(BoxScore_Player(5), nullptr);
    EXPECT_NE(BoxScore_Player(10), nullptr);
    EXPECT_EQ(BoxScore_Player(0), nullptr);
    EXPECT_EQ(BoxScore_Player(11), nullptr);
    GameAnalysis_Reset();
}

TEST_F(Presentation, RoundThreeOfTheDunkContestHasTwoDunks)
{
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 7;
    o.subType = 4;
    ASSERT_TRUE(game.Start(o));
    // The names must be registered before the lookup by hash can find them.
    PresentCallbacks_Register();
    MENU_CALLBACK score = MenuCallback_Find(Hash_Wide(u"Callbacks_DunkRecapText_PlayerDunkScore"));
    ASSERT_NE(score, nullptr);
    DUNK_CONTEST_STATE* contest = DunkContest_GetRecord();
    // The score stays in place for both calls below, so the round alone decides whether it is
    // shown.
    contest->results[0][0][2].totalScore = 42;
    uint32_t words[3] = {0, 2, 0};  // the first contestant's third dunk
    int32_t field = 0;
    LAYOUT_TEXT_CONTEXT c{};
    c.user.words = words;
    c.drawRecord = &field;
    contest->round = 3;
    score(&c);
    EXPECT_TRUE(g_ids.empty()) << "no third dunk in round 3";
    // The list is still empty here, so the size of 1 counts this second call only.
    contest->round = 0;
    score(&c);
    EXPECT_EQ(g_ids.size(), 1u) << "round 0 shows the third dunk's score";
    game.Stop();
    GameSettingsTest_BlankGame();
}

TEST_F(Presentation, TheShootoutScoreIsThePointsSinceTheRoundBegan)
{
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 7;
    o.subType = 3;
    ASSERT_TRUE(game.Start(o));
    GameSettings_GetRecord()->specialEventIndex = 2;
    ThreePtShootout_InitState();
    PLAYER_RECORD* shooter = ThreePtShootout_GetShooterPlayer(1);
    ASSERT_NE(shooter, nullptr);
    PLAYER_RECORD* other = Actor_GetRosterPlayer(TeamAI_GetHomeRecord()->onCourt);
    STAT_BLOCKS blocks;
    // Both players get the same 23 points, so the different results come from one being a shooter
    // of the round and the other not. With a base score of 5, for example, the shooter's round
    // score would be 18.
    blocks.SetPlayer(shooter, 29, 23.0f);
    blocks.SetPlayer(other, 29, 23.0f);
    EXPECT_EQ(Shootout_RoundScore(shooter), 23 - ThreePtShootout_GetBaseScore(shooter));
    EXPECT_EQ(Shootout_RoundScore(other), 0) << "not one of the round's shooters";
    ThreePtShootout_ClearState();
    game.Stop();
    GameSettingsTest_BlankGame();
}

TEST_F(Presentation, PlayerOfTheGameLinesReadTheirStatistics)
{
    PLAYER_RECORD p{};
    STAT_BLOCKS blocks;
    blocks.SetPlayer(&p, 7, 5.0f);
    blocks.SetPlayer(&p, 8, 6.0f);
    int32_t v[5] = {};
    int32_t n = 0;
    EXPECT_EQ(PlayerOfTheGame_StatLine(&p, 1, v, &n), 0x33F0C3CCu) << "line 1: the free throws";
    ASSERT_EQ(n, 2);
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(v[1], 6);
    EXPECT_EQ(PlayerOfTheGame_StatLine(&p, 0, v, &n), 0x8850D825u);
    EXPECT_EQ(n, 5);
    // A line number with no text returns id 0 and also sets the count back to 0 from the 5 left by
    // the call before.
    EXPECT_EQ(PlayerOfTheGame_StatLine(&p, 6, v, &n), 0u);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Overlay_PlayerKey(1), 0xBB5F412Cu) << "Callbacks_PogStat 1 reads player key 1";
}

TEST_F(Presentation, TheDefencePracticeRowsNameTheSetsAndTheirHeaders)
{
    PresentCallbacks_Register();
    MENU_CALLBACK defence = MenuCallback_Find(Hash_Wide(u"Callbacks_PP_PrintPlayName_Defense"));
    ASSERT_NE(defence, nullptr);
    uint32_t words[3] = {0, 0, 0};
    int32_t field = 0;
    LAYOUT_TEXT_CONTEXT c{};
    c.user.words = words;
    c.drawRecord = &field;
    for (uint32_t row : {0u, 1u, 4u, 7u}) {
        // The context holds a pointer to words, so changing the entry is enough for the next call
        // to see the new row.
        words[0] = row;
        defence(&c);
    }
    EXPECT_EQ(g_ids, (std::vector<uint32_t>{0xDFD0E426u, 0xCB22C9ADu, 0xF5579208u, 0xCD233CFFu}));
    // Four rows were shown but just one nests a name; the size is asserted before entry 0 is read.
    ASSERT_EQ(g_nested.size(), 1u);
    TEXT_HANDLE call;
    QuickPlay_GetPlayName(&call, 0x50002);
    EXPECT_EQ(g_nested[0], call.word) << "row 4: defensive call 2";
}

}  // namespace
