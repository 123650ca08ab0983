/*
 * Checks how a VIP's stored block is turned into what the menus show: statistic values, names and
 * texts, highs, the last game's summary and the teams used. Most tests write raw counters into the
 * fixture's zeroed block, make it the current VIP with Select and read it back through getters
 * that take a statistic id. The same id addresses a statistic's value, name, text and high. The
 * current VIP is shared state, so the fixture clears it before and after each test. Many inputs
 * sit on a cap, a threshold or a zero divisor, where a small change in the calculation would show.
 */
#include "basketball/code/vipprofile.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>

#include "basketball/code/ai/vipfigures.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/vipblock.h"
#include "core/calendar.h"
#include "core/hash.h"
#include "tests/common/shell/profile_fixture.h"
#include "tests/support/roster_teams.h"
#include "tools/saves/vipwriter.h"

namespace {

// Extends the profile fixture with a VIP block, an owner that occupies no profile slot, and the
// text patterns that formatted statistics need.
class VipProfileTest : public ProfileTest {
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        Vip_SelectProfile(nullptr);
        block = std::make_unique<VIP_BLOCK>();
        std::memset(block.get(), 0, sizeof(VIP_BLOCK));
        // Maps text ids to format patterns so that handles resolve to readable strings: F1 and F2
        // print one and two decimals, and the bare {0} takes a whole number.
        AddDatabase({{0x22D87F31u, u"{0:F1} min"}, {0xFC086E4Fu, u"{0:F1}"}, {0xB26621F9u, u"{0}%"},
                     {0x253A7F15u, u"{0}"}, {0x864DBB9Fu, u"{0}%"}, {0x5851C589u, u"{0:F2}/min"}},
                    0, "viptext");
    }
    void TearDown() override
    {
        // The selection points into block, so it is dropped before the fixture's members are
        // destroyed. The roster is shut down for the test that loads teams.
        Vip_SelectProfile(nullptr);
        Roster_Shutdown();
        ProfileTest::TearDown();
    }
    // The fixture's block as the current VIP, with games won and not won.
    VIP_BLOCK* Select(int32_t won, int32_t notWon)
    {
        // Only the game counts are written, so a second call within a test changes the number of
        // games and keeps all other statistics. Won plus not won is the divisor of the per-game
        // figures.
        block->stats.gamesWon = won;
        block->stats.gamesLost = notWon;
        Vip_SetCurrent(&owner, block.get());
        return block.get();
    }
    static std::u16string Text(TEXT_HANDLE h)
    {
        // The string is taken before the handle is released. The caller must not use the handle
        // afterwards, which is why the tests pass freshly made handles straight in.
        std::u16string s = Resolve(h);
        TextHandle_Release(&h);
        return s;
    }

    std::unique_ptr<VIP_BLOCK> block;
    PROFILE_SLOT owner{};
};

TEST_F(VipProfileTest, WithNoVipSelectedEverythingIsNeutral)
{
    EXPECT_EQ(Vip_IsSelected(), 0);
    // Every id in the catalogue is tried, since each getter must cope with there being no block to
    // read.
    for (int32_t id = 0; id < VIP_STAT_COUNT; ++id) {
        EXPECT_EQ(Vip_GetStatValue(id), 0.0f) << id;
        EXPECT_EQ(Vip_GetStatName(id), VIP_NEUTRAL_TEXT) << id;
        EXPECT_EQ(Vip_GetStatText(id), VIP_NEUTRAL_TEXT) << id;
        EXPECT_EQ(Vip_GetHigh(id), nullptr) << id;
    }
    EXPECT_EQ(Vip_GetSummary(), nullptr);
    EXPECT_EQ(Vip_GetTeamCount(), 0);
    EXPECT_EQ(Vip_GetTeam(0), nullptr);
    EXPECT_EQ(std::u16string(Vip_GetName()), u"");
    EXPECT_EQ(Vip_GetGamesWon() + Vip_GetGamesNotWon(), 0);
    // Without a VIP the grade is ignored: 0.95 gives a fixed text instead of the top grade. The
    // handle form is the id with bit 0 set, so ...516 becomes ...517.
    EXPECT_EQ(Vip_GradeText4(0.95f), 0xC1518517u);
    EXPECT_EQ(Vip_GradeText4Id(0.95f), 0xC1518516u);
    EXPECT_EQ(Vip_GradeTextLow(0.95f), 0xC1518517u);
    EXPECT_EQ(Vip_GradeText13A(0.5f), VIP_NEUTRAL_TEXT);
    EXPECT_EQ(Vip_GradeText13BId(0.5f), 0xE0A8C79Cu);
    Vip_SetCurrent(&owner, nullptr);
    EXPECT_EQ(Vip_IsSelected(), 0) << "an owner without a block is no VIP";
}

TEST_F(VipProfileTest, SelectionBySlotAndProfile)
{
    ASSERT_EQ(Profile_Create(2, u"Ann", 0, 1), 1);
    // The slot's own block is filled directly, so the counts read below show that selecting a slot
    // uses that block and not a copy made earlier.
    Profile_GetVipBlock(2)->stats.gamesWon = 3;
    Profile_GetVipBlock(2)->stats.gamesLost = 4;
    Vip_SelectSlot(2);
    EXPECT_TRUE(Vip_IsSelected());
    EXPECT_EQ(Vip_GetOwner(), Profile_GetSlot(2));
    EXPECT_EQ(Vip_GetBlock(), Profile_GetVipBlock(2));
    EXPECT_EQ(Vip_GetSlotIndex(), 2);
    EXPECT_EQ(std::u16string(Vip_GetName()), u"Ann");
    EXPECT_EQ(Vip_GetGamesWon(), 3);
    EXPECT_EQ(Vip_GetGamesNotWon(), 4);
    EXPECT_EQ(Vip_GetGamesOfSlot(2), 7);
    EXPECT_EQ(Vip_GetGamesOfSlot(3), 0) << "a slot not in use has no games";
    EXPECT_EQ(Vip_GetGamesOfSlot(-1), 0);
    // Selecting a free slot has to clear the previous selection; otherwise Ann's figures would
    // still be shown for an empty slot.
    Vip_SelectSlot(3);
    EXPECT_FALSE(Vip_IsSelected()) << "a free slot selects nobody";
    EXPECT_EQ(Vip_GetBlock(), nullptr) << "and leaves no earlier block behind";
    Vip_SelectProfile(Profile_GetSlot(2));
    EXPECT_EQ(Vip_GetSlotIndex(), 2);
    EXPECT_EQ(Vip_GetGamesWon(), 3);
}

TEST_F(VipProfileTest, RecordedGameTypes)
{
    // Indexed by game type: 4, 7 and 8 leave no record in the VIP's statistics, and neither does a
    // type below the range.
    const int32_t expected[] = {1, 1, 1, 1, 0, 1, 1, 0, 0};
    for (int32_t t = 0; t < 9; ++t) EXPECT_EQ(Vip_RecordsGameType(t), expected[t]) << t;
    EXPECT_EQ(Vip_RecordsGameType(-1), 0);
}

TEST_F(VipProfileTest, ColumnStatistics)
{
    VIP_BLOCK* b = Select(3, 1);
    // Column k holds 8k, which over 4 games is 2k a game. Each column thus has its own expected
    // value, and a statistic that reads the wrong column fails.
    for (int32_t k = 0; k < VIP_COLUMNS; ++k) b->stats.columns[k] = static_cast<float>(8 * k);
    b->stats.columns[0] = 900.0f;
    b->stats.columns[1] = 2.5f;
    EXPECT_EQ(Vip_GetStatValue(0), 12.0f) << "900 s is capped at 12 minutes";
    b->stats.columns[0] = 300.0f;
    EXPECT_FLOAT_EQ(Vip_GetStatValue(0), 5.0f);
    EXPECT_EQ(Vip_GetStatValue(1), 3.0f) << "halves round away from zero";
    b->stats.columns[1] = 4.6f;
    // 4.6 rounds to 5 first and is then cut to 4, the last valid position index.
    EXPECT_EQ(Vip_GetStatValue(1), 4.0f) << "at most 4";
    // per game: ids 2, 3, 5, 6, 8, 9, 11-21 read columns 2-18 in order, over 4 games
    const int32_t ids[17] = {2, 3, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    for (int32_t i = 0; i < 17; ++i) EXPECT_FLOAT_EQ(Vip_GetStatValue(ids[i]), 2.0f * (i + 2)) << ids[i];
    b->stats.columns[2] = 10.0f;
    b->stats.columns[3] = 4.0f;
    // Statistic 4 is column 3 over column 2, 4 / 10. Statistic 7 does the same with columns 5 and
    // 4, and its 40 / 32 = 1.25 shows that the ratio is not limited to 1.
    EXPECT_FLOAT_EQ(Vip_GetStatValue(4), 0.4f);
    EXPECT_FLOAT_EQ(Vip_GetStatValue(7), 40.0f / 32.0f);
    b->stats.columns[6] = 0.0f;
    EXPECT_EQ(Vip_GetStatValue(10), 0.0f) << "no attempts, no ratio";
    b->stats.columns[2] = 0.0f;
    EXPECT_EQ(Vip_GetStatValue(4), 0.0f);
    // The columns keep their values here and only the game count drops to zero, so these zeros
    // come from the check on the divisor.
    Select(0, 0);
    for (int32_t id : ids) EXPECT_EQ(Vip_GetStatValue(id), 0.0f) << "no games: per-game " << id << " is 0";
    EXPECT_EQ(Vip_GetStatValue(94), 0.0f);
    EXPECT_EQ(Vip_GetStatValue(-1), 0.0f);
}

TEST_F(VipProfileTest, TheCatalogueReadsTheVipFiguresOfItsBlock)
{
    // A fixed seed fills the block with the same sample each run. Select comes afterwards because
    // it overwrites the game counts, here with 3 won and 2 not won.
    VipWriter_Fill(block.get(), VIP_WRITER_SAMPLE_SEED, u"Vip");
    const VIP_BLOCK* b = Select(3, 2);
    // A plain function pointer type: lambdas without captures convert to it, so figures that need
    // extra arguments can share the table with those that take only the block.
    typedef float (*FIGURE)(const VIP_BLOCK*);
    // Pairs each statistic with the figure it must equal. The order is not regular: statistics 74
    // to 77 read handling parts 0, 3, 2 and 1, while 48 and 63 share one figure, as do 49 and 62.
    const struct {
        int32_t id;
        FIGURE figure;
    } rows[] = {
        {45, [](const VIP_BLOCK* v) { return VipFig_CallShare(v, VIPFIG_LIST_B, 2); }},
        {54, [](const VIP_BLOCK* v) { return VipFig_CallShare(v, VIPFIG_LIST_A, 3); }},
        {58, [](const VIP_BLOCK* v) { return VipFig_ShotTypeShare(v, 2); }},
        {81, [](const VIP_BLOCK* v) { return VipFig_DribbleMoveShare(v, 2); }},
        {50, [](const VIP_BLOCK* v) { return VipFig_ShotShare(v, 0); }},
        {61, VipFig_ShotSelection},
        {72, VipFig_ShotTiming},
        {74, [](const VIP_BLOCK* v) { return VipFig_HandlingShare(v, 0); }},
        {75, [](const VIP_BLOCK* v) { return VipFig_HandlingShare(v, 3); }},
        {76, [](const VIP_BLOCK* v) { return VipFig_HandlingShare(v, 2); }},
        {77, [](const VIP_BLOCK* v) { return VipFig_HandlingShare(v, 1); }},
        {48, [](const VIP_BLOCK* v) { return VipFig_ShotShare(v, 6); }},
        {63, [](const VIP_BLOCK* v) { return VipFig_ShotShare(v, 6); }},
        {49, [](const VIP_BLOCK* v) { return VipFig_ShotShare(v, 5); }},
        {62, [](const VIP_BLOCK* v) { return VipFig_ShotShare(v, 5); }},
        {64, [](const VIP_BLOCK* v) { return VipFig_ShotShare(v, 7); }},
        {65, [](const VIP_BLOCK* v) { return VipFig_ShotShare(v, 8); }},
        {91, VipFig_OnManShare},
        {92, [](const VIP_BLOCK* v) { return 1.0f - VipFig_OnManShare(v); }},
        {93, [](const VIP_BLOCK* v) { return std::fmin(VipFig_CatchesPerMinute(v), 5.0f); }},
    };
    int32_t nonzero = 0;
    for (const auto& r : rows) {
        EXPECT_FLOAT_EQ(Vip_GetStatValue(r.id), r.figure(b)) << r.id;
        // Counts the non-zero values, because a catalogue and figures that both returned 0
        // throughout would agree in every row above.
        nonzero += Vip_GetStatValue(r.id) != 0.0f;
    }
    EXPECT_GE(nonzero, 12) << "the sample VIP shows in most of them";
    EXPECT_LE(Vip_GetStatValue(93), 5.0f) << "at most 5 a minute";
    // Statistic 73 exists only as a text, the favourite shot spot, so its value is 0.
    EXPECT_EQ(Vip_GetStatValue(73), 0.0f);
}

TEST_F(VipProfileTest, CurvesNormalisationsAndBands)
{
    // The curve runs through a at 1 minute, b at 5 and c at 20, straight in between. Three minutes
    // is halfway from 1 to 5: 10 + 40 x 0.5 = 30.
    EXPECT_FLOAT_EQ(Vip_Curve(3.0f, 10.0f, 50.0f, 100.0f), 30.0f) << "a + (b - a) x 0.5 at 3 minutes";
    EXPECT_FLOAT_EQ(Vip_Curve(0.0f, 10.0f, 50.0f, 100.0f), 10.0f) << "below a minute counts as one";
    EXPECT_FLOAT_EQ(Vip_Curve(20.0f, 10.0f, 50.0f, 100.0f), 100.0f) << "c at 20 minutes";
    EXPECT_FLOAT_EQ(Vip_Curve(5.0f, 10.0f, 50.0f, 100.0f), 50.0f);
    // The value is divided by twice the curve and held to 0 to 1. The curve at 3 minutes is 30, so
    // 15 / 60 = 0.25, while 90 / 60 is cut to 1; a value equal to the curve gives 0.5.
    EXPECT_FLOAT_EQ(Vip_Normalise(15.0f, 3.0f, 10.0f, 50.0f, 100.0f), 0.25f);
    EXPECT_FLOAT_EQ(Vip_Normalise(45.0f, 3.0f, 10.0f, 50.0f, 100.0f), 0.75f);
    EXPECT_FLOAT_EQ(Vip_Normalise(90.0f, 3.0f, 10.0f, 50.0f, 100.0f), 1.0f) << "at most twice the curve";
    EXPECT_FLOAT_EQ(Vip_Normalise(-5.0f, 3.0f, 10.0f, 50.0f, 100.0f), 0.0f);
    // The lower limit maps to 0.5 and the upper to 1. Below 0.05 the result is 0.5 x 0.025 / 0.05
    // = 0.25; between the limits it is 0.5 + 0.5 x 0.075 / 0.15 = 0.75.
    EXPECT_FLOAT_EQ(Vip_BandedRatio(0.025f, 0.05f, 0.20f), 0.25f);
    EXPECT_FLOAT_EQ(Vip_BandedRatio(0.125f, 0.05f, 0.20f), 0.75f);
    EXPECT_FLOAT_EQ(Vip_BandedRatio(0.5f, 0.05f, 0.20f), 1.0f);
    EXPECT_FLOAT_EQ(Vip_BandedRatio(-1.0f, 0.05f, 0.20f), 0.0f);

    VIP_BLOCK* b = Select(4, 0);
    b->stats.columns[0] = 180.0f;  // 3 minutes
    std::memset(b->stats.dribbleMoves, 36, sizeof b->stats.dribbleMoves);  // 45 a game: 1.5 curves of 30
    // The counters add up to 180, or 45 in each of the 4 games, and 45 / (2 x 30) = 0.75.
    EXPECT_FLOAT_EQ(Vip_GetStatValue(78), 0.75f);
    // The sum is 31 over 4 games. The curve at 3 minutes is 6 + 19 x 0.5 = 15.5, so the result is
    // 7.75 / 31 = 0.25.
    const uint8_t handling[4] = {8, 8, 8, 7};  // 7.75 a game: half the curve 6, 25, 60 at 3 minutes
    std::memcpy(b->stats.handling, handling, sizeof handling);
    EXPECT_FLOAT_EQ(Vip_GetStatValue(84), 0.25f);
    // The floats from index 2 on are pairs of a total and a part of it. The first pair feeds
    // statistics 85 to 87 and the second 88 to 90.
    b->stats.floats[2 + 0] = 144.0f;  // 36 a game against the curve's 36
    b->stats.floats[2 + 1] = 18.0f;   // 0.125 of them
    EXPECT_FLOAT_EQ(Vip_GetStatValue(85), 0.5f);
    // The same share, 18 / 144 = 0.125, appears twice: banded here, where it lands at 0.75, and
    // unchanged in statistic 87.
    EXPECT_FLOAT_EQ(Vip_GetStatValue(86), 0.75f);
    EXPECT_FLOAT_EQ(Vip_GetStatValue(87), 0.125f);
    // A part of 5 with a total of 0 would divide to infinity, so the total has to be tested before
    // the share is formed.
    b->stats.floats[2 + 2] = 0.0f;
    b->stats.floats[2 + 3] = 5.0f;
    EXPECT_EQ(Vip_GetStatValue(88), 0.0f);
    EXPECT_EQ(Vip_GetStatValue(89), 0.0f) << "no attempts: no band, not a number";
    EXPECT_EQ(Vip_GetStatValue(90), 0.0f);
    b->stats.floats[2 + 0] = 0.0f;
    EXPECT_EQ(Vip_GetStatValue(86), 0.0f);
    EXPECT_EQ(Vip_GetStatValue(87), 0.0f);
}

TEST_F(VipProfileTest, FinishSharesAndTheStyleGrade)
{
    Select(1, 0);
    // shots of type 0 finished with each control code, in the VIP's shot ring
    const auto Counts = [this](const int32_t (&c)[8]) {
        // The ring is cleared for each set of counts, so entries from the previous row can't add
        // to the next one. Index 0 of the counts is not used, since the loop starts at code 1.
        std::memset(&block->shots, 0, sizeof block->shots);
        int32_t n = 0;
        for (int32_t k = 1; k < 8; ++k) {
            for (int32_t i = 0; i < c[k]; ++i, ++n) {
                block->shots.entries[n].flags = static_cast<uint16_t>(12 << 10);
                block->shots.entries[n].grade = static_cast<uint8_t>(k);
            }
        }
        // This entry keeps grade 0 and must stay out of the divisor. With the counts below, 10
        // shots are finished among 11 entries, and the share of 0.1 is 1 / 10.
        block->shots.entries[n].flags = static_cast<uint16_t>(12 << 10);  // and one not finished by a code
    };
    Counts({0, 1, 2, 1, 2, 1, 1, 2});
    EXPECT_FLOAT_EQ(Vip_GetStatValue(67), 0.1f);
    EXPECT_FLOAT_EQ(Vip_GetStatValue(68), 0.3f);
    EXPECT_FLOAT_EQ(Vip_GetStatValue(69), 0.2f);
    EXPECT_FLOAT_EQ(Vip_GetStatValue(70), 0.2f);
    EXPECT_FLOAT_EQ(Vip_GetStatValue(71), 0.2f);
    // In these rows C follows code 4: 5, 4, 3 and 2 finishes out of 10 give 0.9, 0.8, 0.7 and 0.6.
    // B follows codes 2 and 3 together: 3 + 2 out of 10 gives 0.8 and 2 + 2 gives 0.7. The limits
    // are inclusive.
    const struct {
        int32_t counts[8];
        float grade;
    } rows[] = {
        {{0, 0, 0, 0, 5, 0, 0, 5}, 0.9f},  // C 0.5
        {{0, 0, 3, 2, 0, 0, 0, 5}, 0.8f},  // B 0.5
        {{0, 2, 0, 0, 4, 0, 0, 4}, 0.8f},  // C 0.4
        {{0, 6, 2, 2, 0, 0, 0, 0}, 0.7f},  // B 0.4
        {{0, 4, 0, 0, 3, 0, 0, 3}, 0.7f},  // C 0.3
        {{0, 7, 0, 0, 0, 0, 0, 3}, 0.6f},  // A 1.0
        {{0, 5, 0, 0, 2, 0, 0, 3}, 0.6f},  // C 0.2
        {{0, 4, 0, 0, 1, 0, 0, 0}, 0.6f},  // C 0.2
        {{0, 6, 0, 0, 0, 0, 0, 0}, 0.6f},  // A 1.0
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0.0f},  // nothing finished
    };
    for (const auto& r : rows) {
        Counts(r.counts);
        EXPECT_FLOAT_EQ(Vip_GetStatValue(66), r.grade) << r.counts[1] << r.counts[2] << r.counts[4] << r.counts[7];
    }
    Counts({0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Vip_GetStatValue(67), 0.0f) << "no finishes: no share";
}

TEST_F(VipProfileTest, HighsAndTheirValues)
{
    VIP_BLOCK* b = Select(1, 1);
    // Team highs are statistics 22 to 33 and player highs 34 to 42, so team record 3 is statistic
    // 22 + 3 = 25 and player record 8 is 34 + 8 = 42.
    VIP_TEAM_RECORD& t = b->stats.teamRecords[3];
    t.value = 121;
    t.difficulty = 7;
    t.quarterLength = 9;
    // The size is in bytes and includes the terminator: five letters and a zero at 2 bytes each
    // make 12. This field supplies the high's first name, despite being called a number.
    std::memcpy(t.opponentNumber, u"Hawks", 12);
    t.date = Time_FromCalendar(2026, 4, 9, 20, 30, 0, 0, 0);
    EXPECT_EQ(Vip_GetStatValue(25), 121.0f);
    // The value is already readable at this point; only the full high with its names is held back
    // until the record is complete.
    EXPECT_EQ(Vip_GetHigh(25), nullptr) << "a team high without its second name is empty";
    std::memcpy(t.opponentName, u"Owls", 10);
    const VIP_HIGH* h = Vip_GetHigh(25);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->ints[0], 7);
    EXPECT_EQ(h->ints[1], 9);
    // The record stores a time built from calendar parts, and the high hands it out converted to
    // the packed date form.
    EXPECT_EQ(h->date, Date_Make(2026, 4, 9, 20, 30));
    EXPECT_EQ(std::u16string(h->firstName), u"Hawks");
    EXPECT_EQ(std::u16string(h->secondName), u"Owls");
    EXPECT_EQ(h->thirdName, nullptr);
    EXPECT_EQ(h->bytes, nullptr);

    VIP_PLAYER_RECORD& p = b->stats.playerRecords[8];
    p.value = 44;
    std::memcpy(p.opponentName, u"Lee", 8);
    p.playerId = 5;
    EXPECT_EQ(Vip_GetStatValue(42), 44.0f);
    EXPECT_EQ(Vip_GetHigh(42), nullptr) << "a player high without its third name is empty";
    std::memcpy(p.playerName, u"Sam Lee", 16);
    h = Vip_GetHigh(42);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::u16string(h->thirdName), u"Sam Lee");
    // The player id from the record comes out as the third of the high's bytes.
    EXPECT_EQ(h->bytes[2], 5);
    EXPECT_EQ(Vip_GetHigh(21), nullptr);
    EXPECT_EQ(Vip_GetHigh(43), nullptr);
    EXPECT_TRUE(Vip_IsTeamHighStat(22) && Vip_IsTeamHighStat(33) && !Vip_IsTeamHighStat(34));
    EXPECT_TRUE(Vip_IsPlayerHighStat(34) && Vip_IsPlayerHighStat(42) && !Vip_IsPlayerHighStat(43));
    EXPECT_EQ(Text(Vip_GetStatText(42)), u"44");
}

TEST_F(VipProfileTest, StatisticTexts)
{
    VIP_BLOCK* b = Select(2, 2);
    b->stats.columns[0] = 600.0f;
    b->stats.columns[1] = 1.2f;
    b->stats.columns[2] = 8.0f;
    b->stats.columns[3] = 3.0f;
    EXPECT_EQ(Text(Vip_GetStatText(0)), u"10.0 min");
    // The stored 1.2 is rounded to position 1, which then selects the text.
    EXPECT_EQ(Vip_GetStatText(1), 0x112B15B9u) << "the position text of index 1";
    EXPECT_EQ(Vip_FormatStat(1, 9.0f), VIP_NEUTRAL_TEXT) << "no position beyond the table";
    EXPECT_EQ(Text(Vip_GetStatText(2)), u"2.0");
    // 3 / 8 is 37.5%, and the text shows 37: percentages are cut off, not rounded.
    EXPECT_EQ(Text(Vip_GetStatText(4)), u"37%");
    EXPECT_EQ(Text(Vip_FormatStat(47, 0.333f)), u"33%");
    EXPECT_EQ(Text(Vip_FormatStat(91, 0.5f)), u"50%");
    EXPECT_EQ(Text(Vip_FormatStat(93, 1.5f)), u"1.50/min");
    EXPECT_EQ(Vip_FormatStat(66, 0.85f), 0xA8E29ACDu);
    EXPECT_EQ(Vip_FormatStat(78, 0.95f), 0x8EBDE1C7u);
    EXPECT_EQ(Vip_FormatStat(84, 0.2f), 0xFCF0DF5Du);
    EXPECT_EQ(Vip_FormatStat(87, 0.07f), 0x4C0331C5u);
    EXPECT_EQ(Vip_FormatStat(90, 0.5f), 0x9B5F2ECBu);
    for (int32_t id : {72, 74, 75, 76, 77, 79, 80, 81, 82, 83, 85, 86, 88, 89, 94, -1}) {
        EXPECT_EQ(Vip_FormatStat(id, 0.5f), VIP_NEUTRAL_TEXT) << id << " is shown as a bar or not at all";
    }
    // The text of statistic 73 can't be formatted from a value, as its value is 0; it is worked
    // out from the block's shots, so the expected handle is taken from the same figure.
    TEXT_HANDLE spot = 0;
    VipFig_FavouriteShotSpot(&spot, b);
    EXPECT_EQ(Vip_GetStatText(73), spot) << "the VIP's favourite shot spot describes him";
    EXPECT_EQ(spot, 0xD0A94F79u) << "with no shots, the text for no favourite spot";
    // Converting a float beyond the range of int32_t is undefined in C++, so the value is limited
    // to the largest integer before the conversion.
    EXPECT_EQ(Text(Vip_FormatStat(22, 1e12f)), u"2147483647") << "an out-of-range value stays defined";
}

TEST_F(VipProfileTest, StatisticNames)
{
    Select(1, 0);
    for (int32_t id : {48, 49, 50, 66, 91, 92, 93}) EXPECT_EQ(Vip_GetStatName(id), VIP_NEUTRAL_TEXT) << id;
    for (int32_t id : {0, 21, 42, 56, 67, 73, 90}) {
        const TEXT_HANDLE h = Vip_GetStatName(id);
        EXPECT_NE(h, VIP_NEUTRAL_TEXT) << id;
        EXPECT_EQ(h & 1u, 1u) << id << " is a static text id";
    }
    // Statistics 43 onward name the entries of list B and 51 onward those of list A, so 44 is
    // entry 1 of B and 55 is entry 4 of A. Both lists are still zeroed here.
    EXPECT_EQ(Vip_GetStatName(44), VIP_NEUTRAL_TEXT) << "an empty play entry has no name";
    block->stats.callsB[1] = VIP_COUNT_ENTRY{(3u << 16) | 2u, 4, {}};
    block->stats.callsA[4] = VIP_COUNT_ENTRY{(3u << 16) | 1u, 1, {}};
    for (const auto& [id, list, index] : {std::tuple{44, VIPFIG_LIST_B, 1}, std::tuple{55, VIPFIG_LIST_A, 4}}) {
        TEXT_HANDLE expected = 0;
        VipFig_GetCallName(&expected, block.get(), list, index);
        const std::u16string want = Text(expected);
        // Two calls without a text would also compare equal, so the expected name must not be
        // empty.
        EXPECT_FALSE(want.empty()) << id;
        EXPECT_EQ(Text(Vip_GetStatName(id)), want) << id << " names the call of its list entry";
    }
}

TEST_F(VipProfileTest, GradeTextsTakeTheFirstThresholdReached)
{
    Select(1, 0);
    EXPECT_EQ(Vip_GradeText4Id(0.85f), 0xA8E29ACDu);
    EXPECT_EQ(Vip_GradeText4Id(0.59f), 0x86E5E8C9u);
    // A threshold belongs to the better grade: 0.9 itself already gives a different text from
    // 0.85.
    EXPECT_EQ(Vip_GradeText4Id(0.9f), 0xB460FF4Eu);
    EXPECT_EQ(Vip_GradeText4(0.9f), 0xB460FF4Fu) << "the handle form sets bit 0";
    EXPECT_EQ(Vip_GradeTextHighId(0.6f), 0xCE997F42u);
    // A value below the lowest threshold still gets the last text, so a grade never comes back
    // without one.
    EXPECT_EQ(Vip_GradeTextHighId(-1.0f), 0xB2FBF5A4u);
    EXPECT_EQ(Vip_GradeTextLowId(0.35f), 0x282E16D0u);
    EXPECT_EQ(Vip_GradeTextLowId(0.05f), 0x6F05C308u);
    EXPECT_EQ(Vip_GradeText13AId(0.185f), 0xDBF1DF67u);
    EXPECT_EQ(Vip_GradeText13AId(0.045f), 0x2C5A4FD8u);
    EXPECT_EQ(Vip_GradeText13AId(-0.1f), 0x08F2ADD7u);
    EXPECT_EQ(Vip_GradeText13BId(0.2f), 0xD5A63442u);
    EXPECT_EQ(Vip_GradeText13BId(0.015f), 0x446BFC83u);
    EXPECT_EQ(Vip_GradeText13B(0.0f), 0x485C5C7Bu);
    // Each comparison with a NaN is false, so the search runs through to the last text, the same
    // one that 0.59 gets.
    EXPECT_EQ(Vip_GradeText4Id(std::nanf("")), 0x86E5E8C9u) << "not a number reaches no threshold";
}

TEST_F(VipProfileTest, TheSummaryReadsTheTeamAssignment)
{
    VIP_BLOCK* b = Select(0, 0);
    b->stats.summary.flags = 3;
    EXPECT_EQ(Vip_GetSummary(), nullptr) << "a VIP without games has no summary";
    // Select leaves the summary untouched, so the flags set above still hold and only the game
    // count has changed.
    Select(1, 0);
    std::memcpy(b->stats.summary.opponentProfile, u"Run", 8);
    b->stats.summary.quarterLength = 11;
    b->stats.summary.difficulty = 12;
    b->stats.summary.teamValues[3] = 14;
    // Only the low byte is the count: 0xFF02 means 2 shots. Reading the whole field would give
    // 65282.
    b->stats.summary.shotCount = 0xFF02;  // the low byte counts
    // Bit 0 is the flag, bits 1 to 8 are a signed byte and the bits from 9 up are the third value.
    // 0xFE in the signed byte reads back as -2.
    b->stats.summary.shots[0] = 1u | (0xFEu << 1) | (100u << 9);  // flag, -2, 100
    b->stats.summary.shots[1] = (5u << 1);
    b->stats.summary.sides[1].points[4] = 9;
    b->stats.summary.sides[1].leaderValues[2] = 33;
    std::memcpy(b->stats.summary.sides[1].leaderNames[2], u"Z", 4);
    const VIP_SUMMARY* s = Vip_GetSummary();
    ASSERT_NE(s, nullptr);
    // This member is the inverse of flag bit 1: the stored 3 has both bits set, so it is 0 while
    // flag0 is 1.
    EXPECT_EQ(s->notFlag1, 0);
    EXPECT_EQ(s->flag0, 1);
    EXPECT_EQ(std::u16string(s->text), u"Run");
    EXPECT_EQ(s->ints[1], 12);
    EXPECT_EQ(s->more[3], 14);
    ASSERT_EQ(Vip_GetSummaryEntryCount(s), 2);
    const VIP_SUMMARY_ENTRY* e = Vip_GetSummaryEntry(s, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flag, 1);
    EXPECT_EQ(e->value, -2);
    EXPECT_EQ(e->value7, 100);
    EXPECT_EQ(Vip_GetSummaryEntry(s, 1)->value, 5);
    EXPECT_EQ(Vip_GetSummaryEntry(s, 2), nullptr);
    EXPECT_EQ(Vip_GetSummaryEntry(s, -1), nullptr);
    EXPECT_EQ(Vip_GetSummaryEntry(nullptr, 0), nullptr);
    EXPECT_EQ(s->records[1].bytes[4], 9);
    EXPECT_EQ(s->records[1].ints[2], 33);
    EXPECT_EQ(std::u16string(s->records[1].texts[2]), u"Z");
    // The shot table has 70 entries, so the count is limited to that; otherwise a caller looping
    // over it would read beyond the table.
    b->stats.summary.shotCount = 200;
    EXPECT_EQ(Vip_GetSummaryEntryCount(Vip_GetSummary()), 70) << "a stored count above the table reads the table";
}

TEST_F(VipProfileTest, UsedTeamsAreFoundByNameHash)
{
    // The team records only point at these names, so the arrays have to stay alive for as long as
    // the teams are looked up.
    char16_t n0[] = u"Hawks", n1[] = u"Owls", n2[] = u"Bears";
    ASSERT_TRUE(RosterTest_LoadBlankTeams(3));
    TEAM_RECORD* teams[3] = {Roster_GetTeam(0), Roster_GetTeam(1), Roster_GetTeam(2)};
    teams[0]->name1 = n0;
    teams[1]->name1 = n1;
    teams[2]->name1 = n2;
    VIP_BLOCK* b = Select(1, 0);
    // the entries as the game's recorder counts them: the case-insensitive hash of the name
    b->stats.chosenTeams[0] = {Hash_WideNoCase(n2), 4, {}};
    b->stats.chosenTeams[2] = {Hash_WideNoCase(n1), 1, {}};
    b->stats.chosenTeams[5] = {0x12345678u, 2, {}};
    b->stats.chosenTeams[6] = {Hash_WideNoCase(n0), 2, {}};
    // A count of 0 marks an unused entry, even when its hash matches a team.
    b->stats.chosenTeams[7] = {Hash_WideNoCase(n0), 0, {}};
    EXPECT_EQ(Vip_GetTeamCount(), 3) << "at most three are shown";
    // The index runs over the used entries in stored order and skips the gaps. Entry 2 comes
    // second although its count of 1 is lower than those behind it, so the list is not sorted by
    // count.
    EXPECT_EQ(Vip_GetTeam(0), teams[2]);
    EXPECT_EQ(Vip_GetTeam(1), teams[1]);
    // An entry whose team can't be found still takes one of the three places, so a caller must
    // expect null even for an index below the count. Hawks in entry 6 is the fourth and is not
    // reached.
    EXPECT_EQ(Vip_GetTeam(2), nullptr) << "no roster team has that hash";
    EXPECT_EQ(Vip_GetTeam(3), nullptr);
    EXPECT_EQ(Vip_GetTeam(-1), nullptr);
}

}  // namespace
