// The league teams' honours and the franchise's season history: the best and worst regular
// season, the title seasons listed as years, the title counters of the team record, and the
// history's place in the saved franchise image (an older image without it reads as no history).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/gamemodes/teamhistory.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class TeamHistoryTest : public FranchiseTest {
protected:
    static std::u16string Years(const TEAM_RECORD* team)
    {
        TEXT_HANDLE years{};
        Team_GetChampionships(team, &years);
        const std::u16string out = Resolve(years);
        TextHandle_Release(&years);
        return out;
    }
};

TEST_F(TeamHistoryTest, TheBestAndWorstSeasonFollowTheWinningShareAndTheEarlierSeasonKeepsATie)
{
    StartWithUsers({0});
    TEAM_RECORD* team = Team(1);
    struct SEASON {
        int32_t season, wins, losses;
        int32_t best, worst;  // the seasons they name afterwards
    };
    const SEASON seasons[] = {
        {0, 40, 42, 0, 0},  // the first season is both
        {1, 50, 32, 1, 0},
        {2, 30, 52, 1, 2},
        {3, 50, 32, 1, 2},  // equal to the best: the earlier keeps it
        {4, 25, 25, 1, 2},  // a shorter season counts by its share
        {5, 0, 0, 1, 2},    // no games: not a season on record
    };
    for (const SEASON& s : seasons) {
        TeamHistory_RecordSeason(team, s.season, s.wins, s.losses);
        const TEAM_SEASON_HISTORY* h = TeamHistory_Get(team);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->bestSeason, s.best) << "after season " << s.season;
        EXPECT_EQ(h->worstSeason, s.worst) << "after season " << s.season;
    }
    const TEAM_SEASON_HISTORY* h = TeamHistory_Get(team);
    EXPECT_EQ(h->lastSeason, 5);
    EXPECT_EQ(h->bestWins, 50);
    EXPECT_EQ(h->worstLosses, 52);
    // A season comes in once: the same season again, or an earlier one, changes nothing.
    TeamHistory_RecordSeason(team, 4, 82, 0);
    TeamHistory_RecordSeason(team, 2, 82, 0);
    EXPECT_EQ(TeamHistory_Get(team)->bestSeason, 1);
    EXPECT_EQ(TeamHistory_Get(Team(0))->lastSeason, 0) << "another team's history is its own";
}

TEST_F(TeamHistoryTest, TitlesCountOnTheTeamRecordAndListTheirFinalsYearsInAFranchise)
{
    StartWithUsers({0});
    TEAM_RECORD* team = Team(2);
    EXPECT_EQ(Team_GetChampionships(team, nullptr), 0);
    EXPECT_EQ(Years(team), u"");
    GameMode_SetSeasonNumber(1);
    Team_AddChampionship(team);
    GameMode_SetSeasonNumber(4);
    Team_AddChampionship(team);
    Team_AddConferenceTitle(team);
    EXPECT_EQ(Team_GetChampionships(team, nullptr), 2);
    EXPECT_EQ(Team_GetConferenceTitleCount(team), 1);
    EXPECT_EQ(Years(team), u"2010, 2013") << "season n's finals are played in 2009 + n";
    // The counters stop at their byte.
    team->bytes174[0] = 255;
    Team_AddChampionship(team);
    EXPECT_EQ(Team_GetChampionshipCount(team), 255);
    EXPECT_EQ(Team_GetChampionships(nullptr, nullptr), 0);
}

TEST_F(TeamHistoryTest, TheRegularSeasonIsRecordedWhenThePlayoffsBeginBeforeItsRecordsAreCleared)
{
    StartWithUsers({0});
    GameMode_SetSeasonNumber(2);
    Team(0)->seasonCounters[0] = 30;
    Team(0)->seasonCounters[1] = 10;
    Team(3)->seasonCounters[0] = 12;
    Team(3)->seasonCounters[1] = 28;
    Franchise_PlayoffsBegin(nullptr);
    EXPECT_EQ(Team(0)->seasonCounters[0], 0) << "the playoffs start from cleared records";
    const TEAM_SEASON_HISTORY* h = TeamHistory_Get(Team(0));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->lastSeason, 3);
    EXPECT_EQ(h->bestSeason, 2);
    EXPECT_EQ(h->bestWins, 30);
    EXPECT_EQ(h->bestLosses, 10);
    EXPECT_EQ(TeamHistory_Get(Team(3))->worstWins, 12);
}

TEST_F(TeamHistoryTest, TheHistoryIsSavedWithTheFranchiseAndAnImageWithoutItReadsAsNone)
{
    StartWithUsers({0});
    TeamHistory_RecordSeason(Team(1), 0, 44, 38);
    TeamHistory_RecordSeason(Team(1), 1, 20, 62);
    GameMode_SetSeasonNumber(1);
    Team_AddChampionship(Team(3));
    TEAM_SEASON_HISTORY before[FRANCHISE_TEAMS];
    std::memcpy(before, Franchise_GetState()->teamHistory, sizeof before);

    std::vector<uint8_t> image(FRANCHISE_SAVE_BLOCK_SIZE);
    Franchise_PackSaveImage(image.data());
    std::memset(Franchise_GetState()->teamHistory, 0x5A, sizeof before);
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), FRANCHISE_SAVE_BLOCK_SIZE), 1);
    EXPECT_EQ(std::memcmp(Franchise_GetState()->teamHistory, before, sizeof before), 0) << "the history comes back whole";

    // An image saved before the history was kept has zeros in its place.
    std::vector<uint8_t> older = image;
    std::memset(older.data() + FRANCHISE_IMAGE_TEAM_HISTORY, 0, TEAM_HISTORY_SAVED_BYTES);
    ASSERT_EQ(Franchise_UnpackSaveImage(older.data(), FRANCHISE_SAVE_BLOCK_SIZE), 1);
    EXPECT_EQ(TeamHistory_Get(Team(1))->lastSeason, 0);
    EXPECT_EQ(Years(Team(3)), u"");
}

TEST_F(TeamHistoryTest, ADamagedHistoryRefusesTheImageAndChangesNothing)
{
    StartWithUsers({0});
    TeamHistory_RecordSeason(Team(1), 0, 44, 38);
    std::vector<uint8_t> image(FRANCHISE_SAVE_BLOCK_SIZE);
    Franchise_PackSaveImage(image.data());
    struct CASE {
        const char* fault;
        uint32_t at;  // from the team's entry
        uint8_t value;
    };
    const CASE cases[] = {
        {"a title past the franchise's seasons", 5, 0x01},  // bit 40 of the title mask
        {"a history past the last season", 8, TEAM_HISTORY_SEASONS + 1},
        {"a best season past the history", 9, 1},
        {"a worst season past the history", 12, 3},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> bad = image;
        bad[FRANCHISE_IMAGE_TEAM_HISTORY + 16u * 1u + c.at] = c.value;
        TeamHistory_RecordSeason(Team(2), 0, 1, 1);
        EXPECT_EQ(Franchise_UnpackSaveImage(bad.data(), FRANCHISE_SAVE_BLOCK_SIZE), 0) << c.fault;
        EXPECT_STRNE(Franchise_GetLoadError(), "") << c.fault;
        EXPECT_EQ(TeamHistory_Get(Team(2))->lastSeason, 1) << c.fault << ": the record is untouched";
    }
}

}  // namespace
