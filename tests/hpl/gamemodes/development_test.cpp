/*
 * Checks the yearly and daily upkeep of players: motivation, development, contract status and team
 * training. The plain tests build a zeroed PLAYER_RECORD on the stack, set the few ratings or
 * fields a rule reads, call one rule and compare the result. The PlayerDevelopmentFranchise tests
 * need a whole league. They mostly add a calendar event, process its day, and read the result from
 * the players, the team pools and the event that was added for the following day. Rules that draw
 * random numbers are seeded first and are checked against ranges or pairs of allowed values.
 */
#include "hpl/code/gamemodes/development.h"
#include "hpl/code/gamemodes/franchise.h"

#include <gtest/gtest.h>

#include <set>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/random.h"
#include "hpl/code/gamemodes/motivation.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/playerstatus.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

void SetAge(PLAYER_RECORD* p, int32_t age) { RosterPlayer_SetRandomBirthDate(p, age); }

TEST(PlayerMotivationRules, SeniorityRaisesMotivationOneByItsCount)
{
    // The index is the seniority, except that the last entry stands for 20. Five seasons add 6, so
    // motivation goes from 50 to 56; six seasons and twenty both add 10, which shows that the gain
    // stops growing.
    const int32_t steps[] = {3, 3, 4, 4, 4, 6, 10, 10};
    for (int32_t seniority = 0; seniority < 8; ++seniority) {
        PLAYER_RECORD p{};
        p.word408 = static_cast<uint16_t>(seniority == 7 ? 20 : seniority);
        PlayerMotivation_Set(&p, MOTIVATION_1, 50);
        PlayerMotivation_ApplySeniority(&p);
        EXPECT_EQ(PlayerMotivation_Get(&p, MOTIVATION_1), 50 + steps[seniority]) << "seniority " << int(p.word408);
    }
}

TEST(PlayerMotivationRules, TeamStrengthFactorIsCappedByTheRowOfMotivationTwo)
{
    struct CASE {
        int32_t motivation2, rank;
        float factor;
    };
    // The factor depends on two limits: how far down the ranking the player's row looks, and how
    // much that row allows. Rank 1 is worth 0.35 to a player at 95 but only 0.1 to one at 40.
    const CASE cases[] = {
        {20, 1, 0.0f},     // the lowest row looks at nothing
        {40, 1, 0.1f},     // a top team, but this row allows 0.1 at most
        {40, 17, 0.0f},    // outside the row's rank limit
        {95, 4, 0.35f},    // the highest row and a top-four team
        {95, 5, 0.25f},    // rank 5 reaches the 8 row
        {95, 13, 0.1f},    // rank 13 reaches only the 16 row
        {80, 3, 0.25f},
    };
    for (const CASE& c : cases) {
        PLAYER_RECORD p{};
        PlayerMotivation_Set(&p, MOTIVATION_2, c.motivation2);
        EXPECT_FLOAT_EQ(PlayerMotivation_TeamStrengthFactor(&p, c.rank), c.factor) << c.motivation2 << " rank " << c.rank;
    }
}

TEST(PlayerMotivationRules, ARoleChangeMovesMotivationThreeWithinThePersonalitysRange)
{
    StandIn_Reset();
    Rand_GlobalSeed(7);
    PLAYER_RECORD p{};
    // The two roles in the loop are worth 100 and 25, one on either side of this 50, so a starter
    // takes the kAbove range and a development player the kOther range.
    p.ratings[34] = 50;  // role tendency: a rotation player's
    for (int32_t personality = 0; personality < 4; ++personality) {
        // Rows are personalities; the columns are the smallest and largest step allowed. From the
        // starting 50 the widest steps end at 15 (-35) and 80 (+30).
        static const int32_t kAbove[4][2] = {{5, 30}, {2, 12}, {3, 15}, {10, 25}};
        static const int32_t kOther[4][2] = {{-35, 15}, {-16, -6}, {-17, -8}, {-20, -10}};
        Morale_SetPersonality(&p, personality);
        for (int32_t role : {ROLE_STARTER, ROLE_DEVELOPMENT}) {
            Morale_SetRole(&p, role, 0);
            ASSERT_EQ(Franchise_GetRoleValue(&p), role == ROLE_STARTER ? 100 : 25);
            const int32_t* range = role == ROLE_STARTER ? kAbove[personality] : kOther[personality];
            for (int32_t n = 0; n < 40; ++n) {
                // Motivation goes back to 50 before each draw. Without that the steps would add up
                // over the 40 passes and leave the range of a single change.
                PlayerMotivation_Set(&p, MOTIVATION_3, 50);
                PlayerMotivation_ApplyRoleChange(&p);
                const int32_t step = PlayerMotivation_Get(&p, MOTIVATION_3) - 50;
                EXPECT_GE(step, range[0]);
                EXPECT_LE(step, range[1]);
            }
        }
    }
    Morale_SetRole(&p, ROLE_ROTATION, 0);
    PlayerMotivation_Set(&p, MOTIVATION_3, 50);
    PlayerMotivation_ApplyRoleChange(&p);
    EXPECT_EQ(PlayerMotivation_Get(&p, MOTIVATION_3), 50) << "a role equal to the tendency changes nothing";
    StandIn_Reset();
}

TEST(PlayerDevelopment, PositionsReweightTheDevelopmentIds)
{
    // Three positions are compared because the same id weighs differently in each: id 14 counts 12
    // at position 0, 25 at position 2 and 66 at position 4.
    int32_t guard[DEVELOP_RATING_IDS], forward[DEVELOP_RATING_IDS], centre[DEVELOP_RATING_IDS];
    PlayerDev_GetDevelopWeights(0, guard);
    PlayerDev_GetDevelopWeights(2, forward);
    PlayerDev_GetDevelopWeights(4, centre);
    EXPECT_EQ(guard[14], 12);
    EXPECT_EQ(guard[16], 25);
    EXPECT_EQ(forward[14], 25);
    EXPECT_EQ(forward[16], 50);
    EXPECT_EQ(centre[14], 66);
    EXPECT_EQ(centre[10], 37);
    EXPECT_EQ(centre[32], 0) << "potential never grows";
}

TEST(PlayerDevelopment, DeclineStartsByDurabilityAndGrowsWithAge)
{
    Rand_GlobalSeed(3);
    PLAYER_RECORD p{};
    p.ratings[25] = 99;  // durability: decline from round(29.96) = 30
    SetAge(&p, 29);
    // The array has to start at zero, since the first call is expected to leave it so. The second
    // call then reuses it, and the values read after it come from age 40 alone.
    int32_t gains[DEVELOP_RATING_IDS] = {};
    PlayerDev_Decline(&p, gains);
    for (int32_t g : gains) EXPECT_EQ(g, 0) << "before the start age nothing declines";
    SetAge(&p, 40);  // w = 2: small ids lose 2 (or 1), large ids 4 (or 2)
    PlayerDev_Decline(&p, gains);
    // The loss is either the full step or half of it by a random draw, so both values are
    // accepted.
    EXPECT_TRUE(gains[0] == -2 || gains[0] == -1);
    EXPECT_TRUE(gains[14] == -4 || gains[14] == -2);
    EXPECT_EQ(gains[2], 0) << "id 2 does not decline";
}

TEST(PlayerDevelopment, DrillTrainingRaisesTheDrillsRatingsByTheirGains)
{
    PLAYER_RECORD p{};
    // A flat 70 makes a stray change visible. The three trained ratings start elsewhere to show
    // the main gain (50 to 55), the smaller gain (97 to 98) and the ceiling (99 stays 99).
    for (uint8_t& r : p.ratings) r = 70;
    p.ratings[10] = 50;
    p.ratings[19] = 97;
    p.ratings[31] = 99;
    PlayerDev_ApplyDrillTraining(2, &p);  // trains 10, then 19 and 31
    EXPECT_EQ(p.ratings[10], 55);
    EXPECT_EQ(p.ratings[19], 98);
    EXPECT_EQ(p.ratings[31], 99) << "never above 99";
    EXPECT_EQ(p.ratings[11], 70) << "other ratings stay";
    // Neither call may change the player: 15 lies past the drill table, and the null player must
    // simply be accepted. A repeat of drill 2 on p would have lifted rating 10 above 55.
    PlayerDev_ApplyDrillTraining(15, &p);
    PlayerDev_ApplyDrillTraining(2, nullptr);
    EXPECT_EQ(p.ratings[10], 55) << "a challenge outside the table trains nothing";
}

TEST(PlayerDevelopment, TrainingSharesFollowTheCapAndTheCategory)
{
    PLAYER_RECORD p{};
    for (uint8_t& r : p.ratings) r = 70;
    p.position = 4;
    // Only id 12 stands above 90. Id 11, still at 70, therefore keeps its full share of 100 while
    // id 12 drops to 50.
    p.ratings[12] = 95;
    EXPECT_EQ(PlayerDev_GetTrainingShare(&p, 11, 100), 100);
    EXPECT_EQ(PlayerDev_GetTrainingShare(&p, 12, 100), 50) << "above 90 the share shrinks";
    EXPECT_EQ(PlayerDev_GetTrainingShare(&p, 10, 100), 50) << "big men train id 10 at half";
    EXPECT_EQ(PlayerDev_GetTrainingShare(&p, 14, 100), 100);
    EXPECT_EQ(PlayerDev_GetTrainingShare(&p, 26, 100), 0) << "ids with pools of their own";
    // The same rating and id give a different share once the position changes: id 14 trains in
    // full at position 4 and at half at position 0.
    p.position = 0;
    EXPECT_EQ(PlayerDev_GetTrainingShare(&p, 14, 100), 50);
}

TEST(PlayerStatusRules, EveryDayOfAMonthChecksItsOwnKeySoEveryPlayerComesUpOnce)
{
    // A step of more than one key a day would reach only every third id in a 30-day month.
    for (int32_t m : {28, 29, 30, 31}) {
        // A set drops repeated keys, so its size equals the number of days only if no two days of
        // the month share a key.
        std::set<int32_t> keys;
        for (int32_t day = 1; day <= m; ++day) keys.insert(PlayerStatus_DayKey(7, day, m));
        EXPECT_EQ(keys.size(), static_cast<size_t>(m)) << m << "-day month";
    }
}

// A franchise's own calendar runs the daily status check and the daily training.
class PlayerDevelopmentFranchise : public FranchiseTest {
protected:
    // The franchise has to exist before its calendar is prepared. Clearing comes before the tests
    // add their own events, and the handlers must be registered or Calendar_ProcessDay would have
    // nothing to run for them.
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0});
        Calendar_Clear();
        Franchise_RegisterCalendarHandlers();
    }
    // Adds up the ratings of the whole roster, so a trained point shows as a rise of 1 whichever
    // player and rating received it.
    static int32_t SumRatings(const TEAM_RECORD* team)
    {
        int32_t sum = 0;
        for (int32_t k = 0; k < team->playerCount; ++k)
            for (uint8_t r : team->players[k]->ratings) sum += r;
        return sum;
    }
};

TEST_F(PlayerDevelopmentFranchise, TheDailyStatusCheckReachesThePlayersOfTheDaysKey)
{
    for (int32_t t = 0; t < TEAMS; ++t)
        for (int32_t k = 0; k < PLAYERS; ++k) {
            PLAYER_RECORD* p = Player(t, k);
            // High motivation 1 with low motivation 3 is the mix this test expects to end as
            // PLAYER_STATUS_CONTENT, so a player's status tells whether the check reached him.
            PlayerMotivation_Set(p, MOTIVATION_1, 95);
            PlayerMotivation_Set(p, MOTIVATION_3, 10);
            // Consecutive ids spread the players over the 30 keys and let the test work out from
            // the id alone whose day it is.
            p->playerId = static_cast<uint16_t>(t * PLAYERS + k);
        }
    Player(1, 2)->word336 |= 2u << 15;  // two contract years: not checked
    // Months count from zero here, so 10 is November. Its 30 days are the reason for the remainder
    // by 30 below.
    const PACKED_DATE nov1 = Date_WithEndOfDayTime(Date_Make(2009, 10, 1, 0, 0));
    Calendar_AddEvent(CALENDAR_EVENT_STATUS_CHECK, -1, nov1, 0);
    ASSERT_TRUE(Calendar_ProcessDay(nov1, nullptr));
    const CALENDAR_EVENT* next = Calendar_FindEvent(CALENDAR_EVENT_STATUS_CHECK, 0);
    ASSERT_NE(next, nullptr) << "the check comes back the next day";
    EXPECT_EQ(Date_GetDay(next->date), 2u);
    const int32_t offset = next->parameter;  // the month's offset, kept for its days
    // Day 1 checks the key one past the offset, and the following day moves on by one. With an
    // offset of 7, the first day takes ids whose remainder is 8 and the second those with 9; an
    // offset of 29 wraps to key 0.
    const int32_t key = (offset + 1) % 30;
    int32_t changed = 0;
    for (int32_t t = 0; t < TEAMS; ++t)
        for (int32_t k = 0; k < PLAYERS; ++k) {
            const PLAYER_RECORD* p = Player(t, k);
            const bool expected = p->playerId % 30 == key && p != Player(1, 2);
            EXPECT_EQ(PlayerStatus_Get(p), expected ? PLAYER_STATUS_CONTENT : PLAYER_STATUS_NONE) << "player " << p->playerId;
            changed += expected ? 1 : 0;
        }
    // Collecting the players in a set counts a player once even if several pending lists carry his
    // headline.
    std::set<const PLAYER_RECORD*> posted;
    for (const NEWS_LIST& l : Franchise_GetState()->pending)
        for (int32_t i = 0; i < l.count; ++i)
            if (l.items[i].type == 8) posted.insert(News_GetNthPlayer(&l.items[i], 0));
    EXPECT_EQ(static_cast<int32_t>(posted.size()), changed) << "each player ready to stay makes a headline";
    // The next day checks the next key.
    ASSERT_TRUE(Calendar_ProcessDay(next->date, nullptr));
    for (int32_t t = 0; t < TEAMS; ++t)
        for (int32_t k = 0; k < PLAYERS; ++k) {
            const PLAYER_RECORD* p = Player(t, k);
            if (p->playerId % 30 == (key + 1) % 30 && p != Player(1, 2)) {
                EXPECT_EQ(PlayerStatus_Get(p), PLAYER_STATUS_CONTENT) << p->playerId;
            }
        }
    next = Calendar_FindEvent(CALENDAR_EVENT_STATUS_CHECK, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->parameter, offset) << "the offset holds for the month";
    // In the off-season the check does nothing.
    GameMode_SetPhase(5);
    const PACKED_DATE day = next->date;
    // Wipes the results of the two earlier days, so that a status found after the off-season day
    // could only come from that day's check.
    for (int32_t t = 0; t < TEAMS; ++t)
        for (int32_t k = 0; k < PLAYERS; ++k) PlayerStatus_Set(Player(t, k), PLAYER_STATUS_NONE);
    ASSERT_TRUE(Calendar_ProcessDay(day, nullptr));
    for (int32_t t = 0; t < TEAMS; ++t)
        for (int32_t k = 0; k < PLAYERS; ++k) EXPECT_EQ(PlayerStatus_Get(Player(t, k)), PLAYER_STATUS_NONE);
}

TEST_F(PlayerDevelopmentFranchise, EveryStatusKeyHasItsTextsInTheFranchiseTables)
{
    PLAYER_RECORD* p = Player(0, 0);
    std::set<uint32_t> keys;
    for (int32_t status = 0; status <= 4; ++status)
        for (int32_t years : {0, 1, 3}) {
            PlayerStatus_Set(p, status);
            // The contract years sit in three bits from bit 15. They are cleared before the new
            // value goes in, because OR alone would mix it with the previous pass: 1 followed by 3
            // is fine, but 3 followed by 0 would stay 3.
            p->word336 = (p->word336 & ~(7u << 15)) | (static_cast<uint32_t>(years) << 15);
            uint32_t key = 0, variant = 0;
            PlayerStatus_GetTextKeys(p, &key, &variant);
            keys.insert(key);
            // Starting from 0 means that only a text really found can make the id nonzero.
            uint32_t id = 0;
            StringRes_PickText(&id, FRANCHISE_TEXT_PACKAGE_NAME, PLAYER_STATUS_TABLE, key, variant, 7);
            EXPECT_NE(id, 0u) << "status " << status << " years " << years;
        }
    // Fifteen combinations are tried, and several may share a key; at least five different ones
    // must remain.
    EXPECT_GE(keys.size(), 5u);
    TEXT_HANDLE text;
    PlayerStatus_GetText(&text, p, nullptr);
    EXPECT_EQ(text.word, 0u) << "no team, no text";
}

TEST_F(PlayerDevelopmentFranchise, TheLeaguesDayTrainsTeamsFromTheirCoachesAndRemainders)
{
    TEAM_RECORD* coached = Team(0);
    TEAM_RECORD* uncoached = Team(1);
    for (STAFF_RECORD*& s : uncoached->staff)
        if (s != nullptr && s->role <= 1) s->role = 4;  // no head coach or assistant
    for (STAFF_RECORD* s : coached->staff)
        if (s != nullptr && s->role == 0) s->bytes28[2] = 3;  // grade 3: 0.5 general points a day
    // Both teams get equal emphases, which leaves the staff and the pools as the differences that
    // matter.
    for (int32_t e = 0; e < TRAINING_EMPHASES; ++e) {
        Team_SetTrainingEmphasis(coached, e, 10);
        Team_SetTrainingEmphasis(uncoached, e, 10);
    }
    for (int32_t pool = 0; pool < TRAINING_POOLS; ++pool) Team_SetTrainingPool(uncoached, pool, 0);
    // A whole point is 256 in the pool. At 200 this team is just short of one, so any coach's
    // share of 128 would push it over and be noticed.
    Team_SetTrainingPool(uncoached, TRAINING_POOL_GENERAL, 200);
    for (int32_t pool = 0; pool < TRAINING_POOLS; ++pool) Team_SetTrainingPool(coached, pool, 0);
    const int32_t before = SumRatings(coached), beforeUncoached = SumRatings(uncoached);
    PACKED_DATE day = Date_WithEndOfDayTime(Date_Make(2009, 10, 2, 0, 0));
    Calendar_AddEvent(CALENDAR_EVENT_NEWS_DAY, 0, day, 0);
    ASSERT_TRUE(Calendar_ProcessDay(day, nullptr));
    // Half a point is 128 of 256: the first day only fills the pool, and no rating moves yet.
    EXPECT_EQ(Team_GetTrainingPool(coached, TRAINING_POOL_GENERAL), 128);
    EXPECT_EQ(SumRatings(coached), before);
    EXPECT_EQ(Team_GetTrainingPool(uncoached, TRAINING_POOL_GENERAL), 200) << "no coach: only the remainder";
    EXPECT_EQ(SumRatings(uncoached), beforeUncoached);
    day = Date_WithEndOfDayTime(Date_NextDay(day));
    ASSERT_TRUE(Calendar_ProcessDay(day, nullptr)) << "the day re-added itself";
    // The second half point makes 128 + 128 = 256, which is spent as one whole point and leaves
    // the pool empty.
    EXPECT_EQ(Team_GetTrainingPool(coached, TRAINING_POOL_GENERAL), 0);
    EXPECT_EQ(SumRatings(coached), before + 1) << "a whole point went to one player's rating";
    // Outside the season's phases nobody trains.
    GameMode_SetPhase(5);
    // With 250 in the pool, one more day's 128 would reach 378 and pay out a point. An unchanged
    // 250 shows that the day was skipped altogether.
    Team_SetTrainingPool(coached, TRAINING_POOL_GENERAL, 250);
    League_DailyTraining();
    EXPECT_EQ(Team_GetTrainingPool(coached, TRAINING_POOL_GENERAL), 250);
}

TEST_F(PlayerDevelopmentFranchise, TheNewSeasonDevelopsOnlyPlayersWithTwoYearsInTheLeague)
{
    Rand_GlobalSeed(11);
    PLAYER_RECORD* veteran = Player(0, 0);
    PLAYER_RECORD* rookie = Player(0, 1);
    // Both players get the same age, potential and base ratings, so the years in the league set
    // below are what separates them.
    for (PLAYER_RECORD* p : {veteran, rookie}) {
        for (int32_t r = 0; r < 34; ++r) p->ratings[r] = 60;
        p->ratings[32] = 99;  // potential
        SetAge(p, 22);
    }
    // Years in the league take five bits from bit 10. The old value is masked out first, then 3
    // goes in for the veteran and 1 for the rookie; the other fields of the word stay.
    veteran->word336 = (veteran->word336 & ~(0x1Fu << 10)) | (3u << 10);
    rookie->word336 = (rookie->word336 & ~(0x1Fu << 10)) | (1u << 10);
    // A full copy is taken before the league develops, because an unchanged sum could hide one
    // rating rising while another falls.
    const PLAYER_RECORD rookieBefore = *rookie;
    int32_t vetBefore = 0;
    for (uint8_t r : veteran->ratings) vetBefore += r;
    PlayerDev_DevelopLeague();
    int32_t vetAfter = 0;
    for (uint8_t r : veteran->ratings) vetAfter += r;
    // Growth is random, so the test asks for more than 20 points over the whole set of ratings and
    // not for an exact total.
    EXPECT_GT(vetAfter, vetBefore + 20) << "a young high-potential player grows";
    EXPECT_EQ(std::memcmp(rookieBefore.ratings, rookie->ratings, sizeof rookie->ratings), 0) << "a rookie does not develop";
    for (uint8_t r : veteran->ratings) EXPECT_LE(r, 99);
}

}  // namespace
