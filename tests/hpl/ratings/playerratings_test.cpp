/*
 * Checks the player rating calls on hand-built records: reading and writing rating bytes, the
 * injury, morale and chemistry terms laid over them, and smaller facts kept in the same record,
 * such as age, height and season slots. A test fills a record through Player_With, sets the
 * game-wide state it needs (mode, options, date, schedule, active team) and compares results with
 * numbers worked out by hand. That state outlives the local records, so several tests put options
 * and team pointers back at their end. Tests that need season records or box scores load a roster
 * or a schedule first.
 */
#include "hpl/code/gamemodes/injuries.h"
#include "common/code/gamemodes/calendar.h"
#include "hpl/code/ratings/playerratings.h"

#include <cstring>
#include <string>

#include "common/code/roster/packeddate.h"
#include "hpl/code/game/game.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/franchise.h"
#include "tests/hpl/ratings/ratings_fixture.h"
#include "tests/support/league_teams.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "hpl/code/gamemodes/season.h"

namespace {

// Copies the four bytes of value to a byte offset in the shared options block. The setting stays
// until it is written again, so the tests that use this write 0 back when they finish.
void SetOption(uint32_t offset, int32_t value) { std::memcpy(GameSettings_GetOptions() + offset, &value, 4); }

TEST_F(RatingsTest, RatingsByIdReadClampedRawAndNothingOutsideTheIds)
{
    PLAYER_RECORD p = Player_With(0, 70);
    p.ratings[5] = 120;
    p.ratings[40] = 120;
    p.ratings[6] = 30;
    EXPECT_EQ(RosterPlayer_GetRatingById(&p, 5), 99) << "ids 0..33 are held to 50..99";
    EXPECT_EQ(RosterPlayer_GetRatingById(&p, 6), 50);
    EXPECT_EQ(RosterPlayer_GetRatingById(&p, 40), 120) << "ids 34..49 read the byte";
    EXPECT_EQ(RosterPlayer_GetRawRating(&p, 5), 120);
    EXPECT_EQ(RosterPlayer_GetRatingById(nullptr, 5), 0);
    EXPECT_EQ(RosterPlayer_GetRawRating(nullptr, 5), 0);
    EXPECT_EQ(RosterPlayer_GetRating(nullptr, 5), 0);
    // -1 lies below the ids and 52 is the first one past them. Ids 50 and 51 are left out because
    // they are valid to read, though they have no byte of their own to write.
    for (int32_t id : {-1, 52, 1000}) {
        EXPECT_EQ(RosterPlayer_GetRatingById(&p, id), 0) << id;
        EXPECT_EQ(RosterPlayer_GetRawRating(&p, id), 0) << id;
        EXPECT_EQ(RosterPlayer_GetAdjustedRatingById(&p, id, nullptr), 0) << id;
    }
}

TEST_F(RatingsTest, SettersStoreLowBitsClampId9AndMarkTheTablesForGameRatingsOnly)
{
    // Values are cut to their low 8 bits: 300 - 256 = 44 and 260 - 256 = 4. A negative is stored
    // as 0, and id 9 alone of these is held to 50..99. Id 40 lies above the game ratings 0..33, so
    // it leaves the dirty flag clear.
    struct CASE {
        int32_t id, value, stored, dirty;
    } cases[] = {
        {5, -3, 0, 1}, {9, 30, 50, 1}, {9, 130, 99, 1}, {40, 300, 44, 0}, {12, 260, 4, 1}, {33, 88, 88, 1},
    };
    for (const CASE& c : cases) {
        PLAYER_RECORD p = Player_With(0, 70);
        // SetUp leaves the flag at 1 and an earlier case may set it, so it is cleared before each
        // write; otherwise the id 40 case could not show a 0.
        League_SetRatingTablesDirty(0);
        RosterPlayer_SetRatingById(&p, c.id, c.value);
        EXPECT_EQ(p.ratings[c.id], c.stored) << "id " << c.id << " value " << c.value;
        EXPECT_EQ(League_GetRatingTablesDirty(), c.dirty) << "id " << c.id;
    }
    PLAYER_RECORD p = Player_With(0, 70);
    // The whole record is compared, not just the ratings, so a write at index 50 or 51 that landed
    // in the field after the array would show too.
    PLAYER_RECORD before = p;
    for (int32_t id : {-1, 50, 51, 52}) {
        RosterPlayer_SetRatingById(&p, id, 80);
        RosterPlayer_SetClampedRatingById(&p, id, 80);
    }
    EXPECT_EQ(std::memcmp(&p, &before, sizeof(p)), 0) << "ids without a byte write nothing";
    // The clamping setter holds 200 to 99 on an ordinary id, where the plain setter would keep low
    // bits, as it does for id 12 above.
    RosterPlayer_SetClampedRatingById(&p, 3, 200);
    EXPECT_EQ(p.ratings[3], 99);
}

TEST_F(RatingsTest, InjuryFactorFollowsSeverityAndBodyKindAndUnknownTypesCostNothing)
{
    PLAYER_RECORD p = Player_With(0, 80);
    // Player_With zeroes the record before filling the ratings, so injuryType is 0 here, which
    // means unhurt and a factor of 1 for all ids.
    for (int32_t id = 0; id < RATING_ID_COUNT; ++id) EXPECT_FLOAT_EQ(RosterPlayer_GetInjuryRatingFactor(&p, id), 1.0f);
    // The same injury can spare one rating and cut another: type 25 leaves id 15 whole and takes
    // id 12 to 0.6.
    p.injuryType = 25;
    EXPECT_FLOAT_EQ(RosterPlayer_GetInjuryRatingFactor(&p, 15), 1.0f);
    EXPECT_FLOAT_EQ(RosterPlayer_GetInjuryRatingFactor(&p, 12), 0.6f);
    p.injuryType = 3;
    EXPECT_FLOAT_EQ(RosterPlayer_GetInjuryRatingFactor(&p, 26), 0.0f);
    EXPECT_EQ(RosterPlayer_GetAdjustedRating26(&p, nullptr, 0), 50) << "a factor of 0 gives the floor";
    // 39 is the first type past the tables and 255 the largest a byte can hold. Such a type must
    // give factor 1 and not index beyond the table's end.
    for (int32_t type : {39, 200, 255}) {
        p.injuryType = static_cast<uint8_t>(type);
        EXPECT_FLOAT_EQ(RosterPlayer_GetInjuryRatingFactor(&p, 12), 1.0f) << "type " << type << " is beyond the tables";
    }
}

TEST_F(RatingsTest, AdjustedRatingsAddTheFranchiseTermsOnlyWithoutALoadedGame)
{
    PLAYER_RECORD p = Player_With(0, 90);
    EXPECT_EQ(RosterPlayer_GetAdjustedRating00(nullptr, nullptr, 0), 50) << "a null player starts from 0";
    p.ratings[1] = 120;
    EXPECT_EQ(RosterPlayer_GetAdjustedRating01(&p, nullptr, 0), 99);
    // A happy franchise player of a team at chemistry 100: his morale adds its modifier (3 on id
    // 12 at morale 100), the chemistry round(0.5 x 3 x 5) = 8 on id 12 and nothing on id 0.
    GameMode_SetType(2);
    SetOption(0x290, 1);  // morale
    SetOption(0x28C, 1);  // chemistry
    TEAM_RECORD team{};
    // The team field holds chemistry in tenths, so 1000 is chemistry 100.
    team.float560 = 1000.0f;
    p.team = &team;
    p.word28 = 100;
    p.ratings[12] = 80;
    EXPECT_EQ(RosterPlayer_GetAdjustedRating00(&p, &team, 0), 90) << "id 0 has no morale modifier and no chemistry weight";
    // 80 from the byte, 3 for morale and 8 for chemistry make 91.
    EXPECT_EQ(RosterPlayer_GetAdjustedRating12(&p, &team, 0), 91);
    // With a null team the last argument decides whether p.team is looked up: 1 finds the same
    // team and gives 91 again, 0 leaves 80 + 3 = 83.
    EXPECT_EQ(RosterPlayer_GetAdjustedRating12(&p, nullptr, 1), 91) << "looked up, the player's own team";
    EXPECT_EQ(RosterPlayer_GetAdjustedRating12(&p, nullptr, 0), 83) << "no team and no look-up: no chemistry";
    EXPECT_EQ(RosterPlayer_GetRating(&p, 7), 90) << "ids 7, 8, 17, 22 read the clamped byte";
    EXPECT_EQ(RosterPlayer_GetRating(&p, 22), 90);
    EXPECT_EQ(RosterPlayer_GetRating(&p, 40), 90);
    // In a loaded game the terms have already been added to the bytes, so adding them here would
    // count them twice.
    Game_GetModuleState()->loaded = 1;
    EXPECT_EQ(RosterPlayer_GetAdjustedRating12(&p, &team, 0), 80) << "a loaded game has the terms in its bytes";
    Game_GetModuleState()->loaded = 0;
    SetOption(0x290, 0);
    EXPECT_EQ(RosterPlayer_GetAdjustedRating12(&p, &team, 0), 88) << "with the morale option off only the chemistry";
    SetOption(0x28C, 0);
    EXPECT_EQ(RosterPlayer_GetAdjustedRating12(&p, &team, 0), 80) << "and with the chemistry option off neither";
    // Leaving franchise mode and clearing the team takes morale and chemistry out, so that the
    // checks below measure the injury factor alone.
    GameMode_SetType(0);
    p.team = nullptr;

    // Factor 0.5 (type 3, kind 2, id 14) on 90 gives 45, raised to 50; 0.99 on 99 gives 98.
    p.injuryType = 3;
    EXPECT_EQ(RosterPlayer_GetAdjustedRating14(&p, nullptr, 0), 50);
    PLAYER_RECORD q = Player_With(0, 99);
    q.injuryType = 7;  // severity 0.15, kind 2: id 10 gives 1 - 0.0075
    // 99 x 0.9925 = 98.26, which reads 98, so even a slight injury costs a point at the top of the
    // range.
    EXPECT_EQ(RosterPlayer_GetAdjustedRating10(&q, nullptr, 0), 98);
}

TEST_F(RatingsTest, AnUnscoutedPlayerShowsTheHiddenTextForEveryGameRatingInFranchiseMode)
{
    PLAYER_RECORD p = Player_With(0, 80);
    GameMode_SetType(2);
    TEAM_RECORD active{};
    Franchise_SetActiveTeam(&active);
    // Ties the active team to user slot 3. The player's userSlots[3] is still 0, so this user has
    // not scouted him and his ratings stay hidden.
    Franchise_GetState()->slots[0][3].team = &active;
    for (int32_t id = 0; id < RATING_CLAMPED_COUNT; ++id) {
        TEXT_HANDLE out = 0;
        RosterPlayer_GetRatingTextOfId(&out, &p, id);
        // The static id read back from a handle has its low bit set, hence the | 1u on the
        // expected value.
        EXPECT_EQ(TextHandle_GetStaticId(&out), RATING_TEXT_HIDDEN | 1u) << id;
    }
    TEXT_HANDLE out = 0;
    RosterPlayer_GetRatingText05(&out, &p);
    EXPECT_EQ(TextHandle_GetStaticId(&out), RATING_TEXT_HIDDEN | 1u);
    Franchise_SetActiveTeam(nullptr);
    // The player is now marked as scouted for slot 3, but without an active team there is no slot
    // to look up, so the text is still hidden.
    p.userSlots[3] = 1;
    RosterPlayer_GetRatingText05(&out, &p);
    EXPECT_EQ(TextHandle_GetStaticId(&out), RATING_TEXT_HIDDEN | 1u) << "no active user team hides every player";
    Franchise_SetActiveTeam(&active);
    RosterPlayer_GetRatingText05(&out, &p);
    EXPECT_NE(TextHandle_GetStaticId(&out), RATING_TEXT_HIDDEN | 1u) << "the active team's slot has scouted him";
    // The franchise state would otherwise keep the address of a local team after the test returns.
    Franchise_GetState()->slots[0][3].team = nullptr;
    Franchise_SetActiveTeam(nullptr);
}

TEST_F(RatingsTest, TheTeamTermLeavesEveryStoredByteAsItFoundIt)
{
    // Bytes at the limits: the plain add and take-out would keep the low 8 bits, store negatives
    // as 0 and clamp id 9.
    // Franchise teams at chemistry 0 (ids 12 and 13 lose 8, id 9 loses 5) and 100 (they gain).
    GameMode_SetType(2);
    SetOption(0x28C, 1);
    TEAM_RECORD low{}, high{};
    low.float560 = 0.0f;
    high.float560 = 1000.0f;
    PLAYER_RECORD p = Player_With(0, 70), q = Player_With(0, 70);
    p.team = &low;
    q.team = &high;
    // These bytes cannot be restored by arithmetic. 3 - 8 is stored as 0, and adding 8 back would
    // give 8, not 3; 250 + 8 = 258 keeps only 2, and taking 8 off would give 0. The take-out
    // therefore has to put back a saved copy.
    p.ratings[12] = 3;
    p.ratings[9] = 45;
    q.ratings[12] = 250;
    q.ratings[9] = 99;
    const PLAYER_RECORD before = p, beforeQ = q;
    // Both players are added before either is taken out, so the saved bytes of two players must be
    // held side by side without mixing.
    RosterPlayer_ApplyTeamDelta(&p, 1);
    RosterPlayer_ApplyTeamDelta(&q, 1);
    // Id 13 starts at 70 in both records and is far from the limits, so the plain term shows: 70 -
    // 8 = 62 here and 70 + 8 = 78 for the other team.
    EXPECT_EQ(p.ratings[13], 62) << "the add writes the term";
    EXPECT_EQ(p.ratings[12], 0) << "a negative is stored as 0";
    EXPECT_EQ(q.ratings[13], 78);
    RosterPlayer_ApplyTeamDelta(&p, 0);
    RosterPlayer_ApplyTeamDelta(&q, 0);
    EXPECT_EQ(std::memcmp(p.ratings, before.ratings, sizeof(p.ratings)), 0);
    EXPECT_EQ(std::memcmp(q.ratings, beforeQ.ratings, sizeof(q.ratings)), 0);

    // Without a saved copy (never added) the take-out subtracts.
    RosterPlayer_ApplyTeamDelta(&p, 0);
    // The earlier take-out used up the saved copy, so this one subtracts the term itself: 70 -
    // (-8) = 78.
    EXPECT_EQ(p.ratings[13], 78);
    SetOption(0x28C, 0);
    GameMode_SetType(0);
}

TEST_F(RatingsTest, ThirdFormulaAndOverallOfAPlayerWithoutAPositionColumn)
{
    PLAYER_RECORD p = Player_With(2, 70);
    // With every byte at 70 the formula for position 2 comes out at 70 again. The read by id
    // treats anything above 0.99 as full, so the same player reads 99 there.
    EXPECT_NEAR(RosterPlayer_GetThirdRatingRaw(&p), 70.0f, 1e-3f);
    EXPECT_EQ(RosterPlayer_GetRatingById(&p, RATING_ID_THIRD), 99) << "above 0.99 reads 99";
    // Position 7 has no column in the formulas. The raw value is then 0, and the overall rating
    // rests on its floor of 50.
    p.position = 7;
    EXPECT_EQ(RosterPlayer_GetThirdRatingRaw(&p), 0.0f);
    EXPECT_EQ(RosterPlayer_GetOverallRating(&p), 50);
}

TEST_F(RatingsTest, AgeCountsTheBirthdayInFranchiseModeOnly)
{
    PLAYER_RECORD p = Player_With(0, 70);
    // The birthday is 15 June 1985. The month counts from 1 and sits at bit 27 of word52; word56
    // has the day in its low five bits and the year above them.
    p.word52 = 6u << 27;
    p.word56 = 15u | (1985u << 5);
    EXPECT_EQ(RosterPlayer_GetAge(&p), 23);
    GameMode_SetType(2);
    // Date_Make counts months from 0, so 5 is June as well. On the 14th the birthday is still a
    // day away and 2008 - 1985 = 23 drops to 22; on the 15th itself it counts as reached.
    Season_SetCurrentDate(Date_Make(2008, 5, 14, 12, 0));
    EXPECT_EQ(RosterPlayer_GetAge(&p), 22);
    Season_SetCurrentDate(Date_Make(2008, 5, 15, 12, 0));
    EXPECT_EQ(RosterPlayer_GetAge(&p), 23);
    Season_SetCurrentDate(Date_Make(2008, 6, 1, 12, 0));
    EXPECT_EQ(RosterPlayer_GetAge(&p), 23);

    Season_SetCurrentDate(Date_Make(2010, 0, 1, 12, 0));
    // Month and day are random, so fifty draws are checked. The year must be 2010 - 30 = 1980
    // whichever day comes out.
    for (int32_t i = 0; i < 50; ++i) {
        RosterPlayer_SetRandomBirthDate(&p, 30);
        uint32_t month = (p.word52 >> 27) & 0xF;
        uint32_t day = p.word56 & 0x1F;
        EXPECT_EQ((p.word56 >> 5) & 0xFFF, 1980u);
        ASSERT_GE(month, 1u);
        ASSERT_LE(month, 12u);
        ASSERT_GE(day, 1u);
        // The record's month counts from 1 and Date_DaysInMonth's from 0. The checks above stop
        // the test on month 0, which would wrap in the unsigned subtraction. 1980 is a leap year,
        // so 29 February may come up.
        ASSERT_LE(static_cast<int32_t>(day), Date_DaysInMonth(1980, month - 1));
    }
}

TEST_F(RatingsTest, HeightHeadsDunksAndSmallFlags)
{
    struct {
        float cm;
        // The scale runs from 137.16 cm at 50 to 228.6 cm at 99 and is held at both ends. 182.88
        // cm is exactly half way: 50 + 49 / 2 = 74.5, which reads 74.
        int32_t rating;
    } heights[] = {{137.16f, 50}, {182.88f, 74}, {228.6f, 99}, {230.0f, 99}, {100.0f, 50}};
    for (auto h : heights) EXPECT_EQ(Height_ToRating(h.cm), h.rating) << h.cm;

    PLAYER_RECORD p = Player_With(0, 70);
    p.height = 200.0f;
    RosterPlayer_StepHeightUp(&p);
    // In the unit set at the start a step is one inch, 2.54 cm. With regional value 2 or 3 it is 1
    // cm, so the height goes from 202.54 to 201.54 and back.
    EXPECT_FLOAT_EQ(p.height, 202.54f);
    int32_t* regional = GameSettings_GetRegionalWords();
    // The unit is shared by the whole program, so it is kept here and restored after the checks.
    const int32_t unit = regional[0];
    regional[0] = 2;  // the regional options' metres
    RosterPlayer_StepHeightDown(&p);
    EXPECT_FLOAT_EQ(p.height, 201.54f);
    regional[0] = 3;  // and centimetres step by a centimetre too
    RosterPlayer_StepHeightUp(&p);
    EXPECT_FLOAT_EQ(p.height, 202.54f);
    regional[0] = unit;
    RosterPlayer_StepHeightUp(nullptr);

    struct {
        uint16_t id;
        // In the range of 4003 and 4299 heads go in groups of five named by their lowest id: 4299
        // - 4 = 4295. 5123 loses its 5000 in both forms, while 3999 and 7000 come back unchanged.
        int32_t group, normalised;
    } heads[] = {{4003, 4000, 4003}, {4299, 4295, 4299}, {5123, 123, 123}, {3999, 3999, 3999}, {7000, 7000, 7000}};
    for (auto h : heads) {
        p.headId = h.id;
        EXPECT_EQ(RosterPlayer_GetHeadGroupId(&p), h.group) << h.id;
        EXPECT_EQ(RosterPlayer_GetHeadIdNormalised(&p), h.normalised) << h.id;
    }
    // Entries 0 to 2 are five-bit fields from bit 6 upwards. The full 31 between 3 and 7 and the
    // six set bits below would show in the results if a shift or mask were off by one.
    p.word144 = (3u << 6) | (31u << 11) | (7u << 16) | (1u << 21) | 0x3Fu;
    EXPECT_EQ(RosterPlayer_GetDunkPackageEntry(&p, 0), 3);
    EXPECT_EQ(RosterPlayer_GetDunkPackageEntry(&p, 1), 31);
    EXPECT_EQ(RosterPlayer_GetDunkPackageEntry(&p, 2), 7);
    EXPECT_EQ(RosterPlayer_GetDunkPackageEntry(&p, 3), 1);
    EXPECT_EQ(RosterPlayer_GetDunkPackageEntry(&p, 4), 0);

    p.word32 = 2;
    EXPECT_FLOAT_EQ(RosterPlayer_ScaleByRoleFactor(&p, 10.0f), 10.0f);
    // The role in word32 counts only in franchise mode with the morale option on. Role 2 then
    // gives 10 x 0.8 = 8, role 0 gives 15 and role 5 gives 6; before that, role 2 leaves 10 as it
    // is.
    GameMode_SetType(2);
    const int32_t on = 1, off = 0;
    std::memcpy(GameSettings_GetOptions() + 0x290, &on, 4);  // the morale option
    EXPECT_FLOAT_EQ(RosterPlayer_ScaleByRoleFactor(&p, 10.0f), 8.0f);
    p.word32 = 0;
    EXPECT_FLOAT_EQ(RosterPlayer_ScaleByRoleFactor(&p, 10.0f), 15.0f);
    p.word32 = 5;
    EXPECT_FLOAT_EQ(RosterPlayer_ScaleByRoleFactor(&p, 10.0f), 6.0f);
    std::memcpy(GameSettings_GetOptions() + 0x290, &off, 4);
    EXPECT_FLOAT_EQ(RosterPlayer_ScaleByRoleFactor(&p, 10.0f), 10.0f) << "the morale option off: no role factor";

    // The loop goes one past the last type in the tables, so type 39 is also checked to have no
    // follow-up.
    for (int32_t type = 0; type < 40; ++type) {
        p.injuryType = static_cast<uint8_t>(type);
        bool follow = type == 3 || type == 6 || type == 9 || type == 24 || type == 25 || type == 27 || type == 33 ||
                      type == 37;
        EXPECT_EQ(PlayerInjury_TypeHasFollowUp(&p), follow ? 1 : 0) << type;
    }
    p.word410 = 0x101;
    p.word432 = 8;
    EXPECT_EQ(RosterPlayer_IsFlagged(&p), 1);
    EXPECT_EQ(RosterPlayer_GetFlag3(&p), 1);
}

TEST_F(RatingsTest, ResetKeepsOnlyPositionAndIdAndClearsInjuryAndStatistics)
{
    PLAYER_RECORD p = Player_With(3, 80);
    p.playerId = 1234;
    p.injuryType = 5;
    RosterPlayer_Reset(&p);
    PLAYER_RECORD expected;
    // The expected record is zeroed as raw bytes because memcmp also compares any padding between
    // fields.
    std::memset(&expected, 0, sizeof(expected));
    expected.position = 3;
    expected.playerId = 1234;
    for (int16_t& slot : expected.seasonSlots) slot = -1;  // no season record, not record 0
    EXPECT_EQ(std::memcmp(&p, &expected, sizeof(p)), 0) << "the injury is cleared with the rest";

    // A report booked for him: the reset withdraws it while the type still tells it, before the
    // injury is cleared; another player's report stays.
    Calendar_Clear();
    // Two reports with the same date, his and that of the next player id, show that the reset
    // matches on the player and not just on the kind of event.
    Calendar_AddEvent(CALENDAR_EVENT_INJURY_REPORT, p.playerId, 100, 0);
    Calendar_AddEvent(CALENDAR_EVENT_INJURY_REPORT, p.playerId + 1, 100, 0);
    // The selector is set away from 0, so a reset that switched it and did not put it back would
    // be caught.
    SeasonStats_SetSplit(1);
    // Type 24 is one of those with a follow-up in the list above, so the reset has a report to
    // look for.
    p.injuryType = 24;
    RosterPlayer_Reset(&p);
    EXPECT_EQ(Calendar_FindEvent(CALENDAR_EVENT_INJURY_REPORT, 0)->done, 1) << "his report is withdrawn";
    EXPECT_EQ(Calendar_FindEvent(CALENDAR_EVENT_INJURY_REPORT, 1)->done, 0) << "another's stays";
    Calendar_Clear();
    EXPECT_EQ(p.injuryType, 0);
    EXPECT_EQ(SeasonStats_GetSplit(), 1) << "the split selector is left as it was";
    SeasonStats_SetSplit(0);
}

TEST_F(RatingsTest, PerformanceScoresWeighTheStatistics)
{
    // The weights are 1, 1.5, 1.5, 2, 2.5 and 3, so these six values give 47. They add up to 11.5,
    // which is why a player with 2 of everything scores 23 below.
    EXPECT_FLOAT_EQ(Performance_Score(1, 2, 3, 4, 5, 6), 1 + 3 + 4.5f + 8 + 12.5f + 18);
    PLAYER_RECORD p = Player_With(0, 70);
    ASSERT_TRUE(LoadSeasonTable(4));
    GiveStats(&p, 2);
    EXPECT_EQ(RosterPlayer_GetPerformanceScore(&p, 0), 23);
    EXPECT_EQ(RosterPlayer_GetScoreB(&p), 15);
}

// A team's games on days 1..6 of November 2008 between league teams 3 and 9 of a tournament;
// box scores with a line of the player on the days a test gives, each line's six values all
// `value`.
struct PERFORMANCE_SEASON {
    // The schedule goes on reading this array after it is loaded: a test changes games[3].flags
    // later and expects the walk to notice. The object must therefore outlive the calls that use
    // the schedule.
    SCHEDULE_GAME games[6] = {};
    TEAM_RECORD other{};
    PERFORMANCE_SEASON(TEAM_RECORD* team)
    {
        for (int32_t g = 0; g < 6; ++g) {
            games[g].date = Date_Make(2008, 10, 1 + g, 19, 0);
            games[g].home = static_cast<int16_t>(g % 2 == 0 ? 3 : 9);
            games[g].away = static_cast<int16_t>(g % 2 == 0 ? 9 : 3);
        }
        GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
        GameMode_SetTeam(3, team);
        GameMode_SetTeam(9, &other);
        Schedule_SetTemplate(0, games, 6);
        Schedule_LoadTemplate(0, 6);
    }
    // Unhooks the schedule from games and the mode from the teams. The test declares its team
    // before this object, so the team still exists when this runs.
    ~PERFORMANCE_SEASON()
    {
        Schedule_ResetModule();
        GameMode_Reset();
    }
    // Books the player on the away side of the game's box score. League team 3 is away in games 1,
    // 3 and 5, whose lines are the ones that count or could count in the averages.
    void Line(int32_t g, const PLAYER_RECORD* player, float value)
    {
        // Points, both rebounds, assists, steals and blocks all of the value.
        BOX_SCORE_LINE* line = &BoxScoreHistory_AddGame(games[g].date)->away[0];
        BoxScoreLine_SetPlayer(line, const_cast<PLAYER_RECORD*>(player));
        const int32_t v = static_cast<int32_t>(value);
        // A free throw is worth one point, so v of them give v points without any field goals.
        BoxScoreLine_SetFreeThrowsMade(line, v);
        BoxScoreLine_SetOffensiveRebounds(line, v);
        BoxScoreLine_SetDefensiveRebounds(line, v);
        BoxScoreLine_SetAssists(line, v);
        BoxScoreLine_SetSteals(line, v);
        BoxScoreLine_SetBlocks(line, v);
    }
    PACKED_DATE Day(int32_t g) const { return games[g].date; }
};

TEST_F(RatingsTest, AveragePerformanceWalksTheTeamsGamesInTheWindow)
{
    PLAYER_RECORD p = Player_With(0, 70);
    TEAM_RECORD team{};
    PERFORMANCE_SEASON season(&team);
    // One line scores 11.5 x its value.
    season.Line(0, &p, 100.0f);  // on the from date: not after it
    season.Line(1, &p, 2.0f);    // 23
    season.Line(3, &p, 4.0f);    // 46; game 2 has no box score
    season.Line(5, &p, 100.0f);  // after the to date
    EXPECT_EQ(RosterPlayer_GetAveragePerformance(&p, &team, season.Day(0), season.Day(4)), 34) << "(23 + 46) / 2 truncated";
    // The window leaves out its from date, so game 3 falls away and game 4 has no line. With
    // nothing to average the result is 0, not a division by zero.
    EXPECT_EQ(RosterPlayer_GetAveragePerformance(&p, &team, season.Day(3), season.Day(4)), 0) << "no line in the window";
    EXPECT_EQ(RosterPlayer_GetAveragePerformance(&p, &team, season.Day(0), season.Day(1)), 23) << "up to the to date";
    season.games[3].flags = 1u << 3;  // a playoff game ends the walk
    // Were game 3 merely skipped, game 5 would count with 11.5 x 100 = 1150 and the average would
    // be 586. Ending the walk leaves game 1's 23.
    EXPECT_EQ(RosterPlayer_GetAveragePerformance(&p, &team, season.Day(0), season.Day(5)), 23);
    TEAM_RECORD idle{};
    GameMode_SetTeam(4, &idle);
    EXPECT_EQ(RosterPlayer_GetAveragePerformance(&p, &idle, season.Day(0), season.Day(5)), 0) << "a team without games";
    EXPECT_EQ(RosterPlayer_GetAveragePerformance(nullptr, &team, season.Day(0), season.Day(5)), 0);
    EXPECT_EQ(RosterPlayer_GetAveragePerformance(&p, nullptr, season.Day(0), season.Day(5)), 0);
}

TEST_F(RatingsTest, MissingStartersAreFilledByTheSlotsPreferences)
{
    PLAYER_RECORD c0 = Player_With(1, 70), c1 = Player_With(3, 70), c2 = Player_With(4, 70), c3 = Player_With(0, 70);
    PLAYER_RECORD* candidates[] = {&c0, &c1, &c2, &c3};
    PLAYER_RECORD* starters[5] = {nullptr, &c3, nullptr, nullptr, nullptr};
    // c3 already starts in slot 1, so he is listed as picked and the count begins at 1; that keeps
    // him from being chosen for a second slot.
    PLAYER_RECORD* picked[8] = {&c3};
    int32_t count = 1;
    RosterPlayer_FillMissingStarters(starters, &count, candidates, 4, picked);
    EXPECT_EQ(starters[0], &c0) << "slot 0 takes position 1 first";
    EXPECT_EQ(starters[2], &c1) << "slot 2 takes position 3 first";
    EXPECT_EQ(starters[3], &c2);
    // Three of the four candidates were free for four empty slots. The last slot stays null and
    // the count stops at 1 + 3 = 4.
    EXPECT_EQ(starters[4], nullptr) << "nobody left";
    EXPECT_EQ(count, 4);

    PLAYER_RECORD* out[3] = {};
    PLAYER_RECORD* picked2[8] = {};
    int32_t count2 = 0;
    // The output pointer is one past the end of the array, and the three picks land in the entries
    // before it. The caller must have that much room below the pointer.
    EXPECT_EQ(RosterPlayer_FillMissingPositionPick(&count2, 4, out + 3, candidates, 4, 3, picked2), 3);
    EXPECT_EQ(out[0], &c1);
    EXPECT_EQ(out[1], &c0);
    EXPECT_EQ(out[2], &c3);
    EXPECT_EQ(RosterPlayer_FillMissingPositionPick(&count2, 9, out + 3, candidates, 4, 3, picked2), 0);
}

TEST_F(RatingsTest, CompareAscendingReadsTheKeyAtOffset4)
{
    // The key follows a pointer, which puts it at offset 4 where pointers are four bytes wide. The
    // comparison returns the difference itself, 7 - 3 = 4, and not just a sign.
    struct ENTRY {
        void* p;
        int32_t key;
    } a = {nullptr, 7}, b = {nullptr, 3};
    EXPECT_EQ(Rating_CompareAscending(&a, &b), 4);
    EXPECT_EQ(Rating_CompareAscending(&b, &a), -4);
}

}  // namespace

namespace {

TEST_F(RatingsTest, SeasonStatNameOfSlot15PrefersTheSecondString)
{
    ROSTER_WRITER writer;
    RosterWriter_BuildSample(&writer);
    writer.SetCount(ROSTER_TABLE_SEASON_STATS, 2);
    // Record 0 gets a string at both 0 and 4, record 1 only the one at 0, so the second record
    // shows the fallback to the first string.
    writer.RefString(ROSTER_TABLE_SEASON_STATS, 0, 0, writer.AddString(u"First"));
    writer.RefString(ROSTER_TABLE_SEASON_STATS, 1, 0, writer.AddString(u"Only"));
    writer.RefString(ROSTER_TABLE_SEASON_STATS, 0, 4, writer.AddString(u"Second"));
    ASSERT_TRUE(Load(writer.Write())) << Roster_GetLastError();
    PLAYER_RECORD p = Player_With(0, 70);
    p.seasonSlots[15] = 0;
    EXPECT_EQ(std::u16string(RosterPlayer_GetSeasonStatName(&p)), u"Second");
    p.seasonSlots[15] = 1;
    EXPECT_EQ(std::u16string(RosterPlayer_GetSeasonStatName(&p)), u"Only");
    // -1 is an empty slot, 2 the first index past the two records and 500 far beyond them. All
    // must give null without reading the table.
    for (int16_t slot : {-1, 2, 500}) {
        p.seasonSlots[15] = slot;
        EXPECT_EQ(RosterPlayer_GetSeasonStatName(&p), nullptr) << slot;
    }
}

}  // namespace
