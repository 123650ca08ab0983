/*
 * Checks the online game settings in their three shapes: the full record, the small packed block
 * and the rows that edit the current settings. The pack cases compare what goes through the block
 * with what comes back, while the row cases step values and look at how they wrap, toggle or stop.
 * The current settings and the pause rule are shared state outside the tests, so the fixture puts
 * the defaults back around its cases and the pause case clears its rule. That last case also needs
 * an input session, since the answer differs between offline and lock-step play.
 */
#include "common/code/online/onlinesettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/online/inputsync.h"

namespace {

// Writes the flag word low byte first, whatever the machine's own byte order: bit 13 becomes 0x20
// in flags[1]. The rest of the block is zero, so a case sets just the bytes it cares about.
ONLINE_SETTINGS_PACKED Block(uint32_t flags)
{
    ONLINE_SETTINGS_PACKED b{};
    for (int32_t k = 0; k < 4; ++k) b.flags[k] = static_cast<uint8_t>(flags >> (8 * k));
    return b;
}

TEST(OnlineSettings, DefaultsAreTheLeagueRules)
{
    ONLINE_GAME_SETTINGS s;
    OnlineSettings_SetDefaults(&s);
    EXPECT_EQ(s.difficulty, 1);
    EXPECT_EQ(s.quarterLength, 5);
    EXPECT_EQ(s.fatigue, 1);
    EXPECT_EQ(s.injuries, 1);
    EXPECT_EQ(s.foulOut, 6);
    EXPECT_EQ(s.gameSpeed, 0.5f);
    for (float f : s.fouls) EXPECT_EQ(f, 0.5f);
    for (int32_t v : s.violations) EXPECT_EQ(v, 1);
    EXPECT_EQ(s.streetGamePoint, 21);
    EXPECT_EQ(s.streetWinBy, 2);
    EXPECT_EQ(s.streetPlayerPool, 2);
    EXPECT_EQ(s.winnersOut, 0);
}

TEST(OnlineSettings, UnpackWidensBytesScalesHundredthsAndReadsOnlyTheListedBits)
{
    // Violation k sits at bit 12 + k, so bits 13 and 19 must turn on violations 1 and 7 alone. Bit
    // 0, bit 5 and bit 31 are set as noise that must not leak into a field. The fatigue bit is
    // left out on purpose: its field has to fall from the default 1 to 0.
    ONLINE_SETTINGS_PACKED b = Block(ONLINE_FLAG_INJURIES | (1u << 13) | (1u << 19) | ONLINE_FLAG_WINNERS_OUT | ONLINE_FLAG_SWITCH9 |
                                     ONLINE_FLAG_BIT0 | (1u << 5) | (1u << 31));
    // The last two bytes land in named fields: 3 becomes the difficulty and 12 the quarter length.
    // The street bytes below work alike, with 1, 41, 1 and 3 going to the player pool, game point,
    // win-by and starting possession.
    const uint8_t lists[6] = {2, 1, 2, 1, 3, 12};
    for (int32_t k = 0; k < 6; ++k) b.lists[k] = lists[k];
    b.teams[0] = 7;
    b.teams[1] = 200;
    b.gameSpeed = 100;
    b.freethrowDifficulty = 50;
    b.foulOut = 4;
    for (int32_t k = 0; k < 5; ++k) b.fouls[k] = static_cast<uint8_t>(10 * k);
    const uint8_t street[6] = {4, 0, 1, 41, 1, 3};
    for (int32_t k = 0; k < 6; ++k) b.street[k] = street[k];

    ONLINE_GAME_SETTINGS s;
    // Starting from the defaults shows that a clear bit is written as 0 and not skipped: six
    // violations go from 1 to 0.
    OnlineSettings_SetDefaults(&s);
    OnlineSettings_Unpack(&s, &b);
    EXPECT_EQ(s.lists[0], 2);
    EXPECT_EQ(s.difficulty, 3);
    EXPECT_EQ(s.quarterLength, 12);
    EXPECT_EQ(s.injuries, 1);
    EXPECT_EQ(s.fatigue, 0);
    EXPECT_EQ(s.teams[0], 7);
    EXPECT_EQ(s.teams[1], 200);
    EXPECT_EQ(s.switches[0], 1);
    EXPECT_EQ(s.switches[1], 0);
    EXPECT_EQ(s.gameSpeed, 1.0f) << "100 hundredths";
    EXPECT_EQ(s.freethrowDifficulty, 0.5f);
    EXPECT_EQ(s.foulOut, 4);
    // The expected value is computed as the product 30 * 0.01f because the comparison is exact,
    // and the literal 0.3f need not have the same last bit.
    EXPECT_EQ(s.fouls[3], 30 * 0.01f);
    const int32_t violations[8] = {0, 1, 0, 0, 0, 0, 0, 1};  // bits 13 and 19
    for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(s.violations[k], violations[k]) << k;
    EXPECT_EQ(s.lists30[0], 4);
    EXPECT_EQ(s.streetPlayerPool, 1);
    EXPECT_EQ(s.streetGamePoint, 41);
    EXPECT_EQ(s.streetWinBy, 1);
    EXPECT_EQ(s.halfCourtStartingPossession, 3);
    EXPECT_EQ(s.winnersOut, 1);
    EXPECT_EQ(OnlineSettings_PackedFlags(&b) & ONLINE_FLAG_BIT0, ONLINE_FLAG_BIT0) << "the word reads little-endian";
}

// The rows edit the current settings: each case starts from the defaults.
class OnlineSettingsRows : public ::testing::Test {
protected:
    // CopyIn overwrites the one current record, so whatever an earlier case left in it is gone
    // before the next begins.
    void SetUp() override
    {
        ONLINE_GAME_SETTINGS d;
        OnlineSettings_SetDefaults(&d);
        OnlineSettings_CopyIn(&d);
    }
    // Restoring the defaults here too keeps edits from reaching tests outside this fixture that
    // read the current settings.
    void TearDown() override { SetUp(); }
    // A reference to the live record. Writing through it skips the range check that CopyIn makes,
    // which is how the cases below plant values such as a difficulty of 99.
    ONLINE_GAME_SETTINGS& Current() { return *OnlineSettings_GetCurrent(); }
};

// Row of a key (the first with it).
int32_t RowOf(const char* key)
{
    for (int32_t r = 0; r < ONLINE_SETTINGS_ROWS; ++r) {
        if (std::string(OnlineSettings_GetRow(r)->key) == key) return r;
    }
    // A key that is not in the table gives -1, an index for which GetRow returns nullptr.
    return -1;
}

TEST_F(OnlineSettingsRows, ThirtyEightRowsCoverTheFieldsWithTwoForTheTeamPair)
{
    // Rows and fields share numbers up to 7. Field 8 is the team pair and takes rows 8 and 9, so
    // from row 10 on the field is the row less one: row 37 edits field 36.
    EXPECT_EQ(OnlineSettings_GetRow(7)->field, 7);
    EXPECT_EQ(OnlineSettings_GetRow(8)->kind, ONLINE_ROW_TEAM);
    EXPECT_EQ(OnlineSettings_GetRow(9)->kind, ONLINE_ROW_TEAM);
    EXPECT_EQ(OnlineSettings_GetRow(10)->field, 9);
    EXPECT_EQ(OnlineSettings_GetRow(37)->field, 36);
    EXPECT_EQ(OnlineSettings_GetRow(38), nullptr);
    EXPECT_EQ(OnlineSettings_GetRow(-1), nullptr);
    EXPECT_EQ(OnlineSettings_RowNext(38), 0) << "a row outside the table changes nothing";
    EXPECT_EQ(OnlineSettings_RowGet(RowOf("QuarterLength")), 5.0f) << "the defaults at start";
    EXPECT_EQ(OnlineSettings_RowGet(RowOf("StreetGamePoint")), 21.0f);
    // A rule that starts on reports 0 as its upper and 1 as its lower bound.
    EXPECT_EQ(OnlineSettings_RowUpper(RowOf("Fatigue")), 0.0f);
    EXPECT_EQ(OnlineSettings_RowLower(RowOf("Fatigue")), 1.0f);
    EXPECT_EQ(OnlineSettings_RowUpper(RowOf("ClutchFactor")), 1.0f);
    EXPECT_EQ(OnlineSettings_RowUpper(RowOf("LooseBall")), 1.0f);
}

TEST_F(OnlineSettingsRows, ListsWrapAtTheirEndsAndSwitchesToggle)
{
    const int32_t point = RowOf("StreetGamePoint"), quarter = RowOf("QuarterLength"), foulOut = RowOf("FoulOut");
    // The street game point moves through a list of allowed values, not by one: after its last,
    // 41, comes its first, 7, and a step back returns to 41.
    Current().streetGamePoint = 41;
    EXPECT_EQ(OnlineSettings_RowNext(point), 1);
    EXPECT_EQ(Current().streetGamePoint, 7);
    EXPECT_EQ(OnlineSettings_RowPrevious(point), 1);
    EXPECT_EQ(Current().streetGamePoint, 41);
    Current().quarterLength = 1;
    OnlineSettings_RowPrevious(quarter);
    EXPECT_EQ(Current().quarterLength, 12);
    OnlineSettings_RowNext(quarter);
    EXPECT_EQ(Current().quarterLength, 1);
    OnlineSettings_RowNext(foulOut);
    EXPECT_EQ(Current().foulOut, 0) << "6 is the top of 0 to 6";
    // 99 is beyond the top of the list, so the step counts from the last entry and wraps to the
    // first, 0.
    Current().difficulty = 99;  // from elsewhere: steps from its nearest end
    OnlineSettings_RowNext(RowOf("Difficulty"));
    EXPECT_EQ(Current().difficulty, 0);

    const int32_t fatigue = RowOf("Fatigue"), winners = RowOf("WinnersOut");
    OnlineSettings_RowNext(fatigue);
    EXPECT_EQ(Current().fatigue, 0);
    OnlineSettings_RowPrevious(fatigue);
    EXPECT_EQ(Current().fatigue, 1);
    Current().winnersOut = 5;
    OnlineSettings_RowNext(winners);
    EXPECT_EQ(Current().winnersOut, 0) << "anything but 0 becomes 0";
    OnlineSettings_RowNext(RowOf("Goaltending"));
    EXPECT_EQ(Current().violations[6], 0);
}

TEST_F(OnlineSettingsRows, SlidersStopAtZeroAndOneWithinHalfAStep)
{
    const int32_t speed = RowOf("GameSpeed"), charging = RowOf("Charging");
    // A step is 0.01. From 0.995 a full step would pass 1, so the result is 1; from 0.004
    // downwards it is 0. The pair 0.98 to 0.99 shows that a value a whole step short of the end is
    // not pulled onto it.
    const struct {
        float from;
        int32_t up;
        float to;
    } cases[] = {{0.995f, 1, 1.0f}, {0.98f, 1, 0.99f}, {1.0f, 1, 1.0f}, {0.0f, 0, 0.0f}, {0.004f, 0, 0.0f}, {0.5f, 0, 0.49f}};
    for (const auto& c : cases) {
        Current().gameSpeed = c.from;
        c.up ? OnlineSettings_RowNext(speed) : OnlineSettings_RowPrevious(speed);
        EXPECT_NEAR(Current().gameSpeed, c.to, 1e-6f) << c.from << (c.up ? " up" : " down");
    }
    OnlineSettings_RowNext(charging);
    // One fortieth is 0.025, so the default 0.5 becomes 0.525. A row that used the game speed's
    // step would give 0.51 here.
    EXPECT_NEAR(Current().fouls[0], 0.525f, 1e-6f) << "the foul sliders step by a fortieth";
}

TEST_F(OnlineSettingsRows, TheHomeTeamTakesTheLowByteAndClearFlagsFollowsField2)
{
    // 0x1207 has low byte 0x07 and high byte 0x12. The team becomes 7, and the zero check on the
    // other team shows that the high byte does not spill into it.
    OnlineSettings_SetHomeTeam(0x1207);
    EXPECT_EQ(Current().teams[0], 7);
    EXPECT_EQ(Current().teams[1], 0);
    EXPECT_EQ(OnlineSettings_RowGet(ONLINE_ROW_HOME_TEAM), 7.0f);

    for (int32_t& v : Current().switches) v = 1;
    // The clear depends on lists[2]: with 0 there the switches keep their 1s, and once it is 1 the
    // call returns 1 and zeroes them.
    OnlineGameSettings_ClearFlags(nullptr, nullptr);
    EXPECT_EQ(Current().switches[0], 1) << "field 2 is 0: the flags stay";
    Current().lists[2] = 1;
    EXPECT_EQ(OnlineGameSettings_ClearFlags(nullptr, nullptr), 1);
    for (int32_t v : Current().switches) EXPECT_EQ(v, 0);
}

TEST_F(OnlineSettingsRows, CopyInBringsAStoredRecordIntoRangeAndCopyOutGivesItBack)
{
    ONLINE_GAME_SETTINGS in;
    OnlineSettings_SetDefaults(&in);
    // Numbers out of range go to the nearer end: 200 minutes to 12, difficulty -3 to 0, game point
    // 2 to 7. The team is the exception, as 250 becomes 0 and not the last team.
    in.quarterLength = 200;
    in.difficulty = -3;
    in.fatigue = 7;
    in.gameSpeed = 3.0f;
    in.fouls[2] = -1.0f;
    in.streetGamePoint = 2;
    in.teams[1] = 250;
    OnlineSettings_CopyIn(&in);
    ONLINE_GAME_SETTINGS out;
    OnlineSettings_CopyOut(&out);
    EXPECT_EQ(out.quarterLength, 12);
    EXPECT_EQ(out.difficulty, 0);
    EXPECT_EQ(out.fatigue, 1);
    EXPECT_EQ(out.gameSpeed, 1.0f);
    EXPECT_EQ(out.fouls[2], 0.0f);
    EXPECT_EQ(out.streetGamePoint, 7);
    EXPECT_EQ(out.teams[1], 0) << "a team past the roster's list";
    EXPECT_EQ(out.freethrowDifficulty, 0.5f) << "fields in range stay";
}

TEST(OnlineSettingsPack, PackThenUnpackGivesTheSameRecord)
{
    ONLINE_GAME_SETTINGS a;
    OnlineSettings_SetDefaults(&a);
    a.lists[0] = 2;
    a.lists[2] = 2;
    a.difficulty = 4;
    a.quarterLength = 12;
    a.fatigue = 0;
    a.teams[0] = 3;
    a.teams[1] = 29;
    a.switches[1] = 1;
    a.clutchFactor = 1;
    a.gameSpeed = 0.37f;
    a.freethrowDifficulty = 1.0f;
    a.violations[0] = 0;
    a.violations[7] = 0;
    a.foulOut = 0;
    a.fouls[4] = 0.075f * 10.0f;
    a.fouls[1] = 0.025f;
    a.lists30[0] = 4;
    a.streetGamePoint = 41;
    a.streetWinBy = 1;
    a.halfCourtStartingPossession = 3;
    a.winnersOut = 1;
    // The second record is all zeros. Its game point of 0 has to come back as 0, so packing and
    // unpacking do not apply the ranges that CopyIn does.
    for (const ONLINE_GAME_SETTINGS& s : {a, ONLINE_GAME_SETTINGS{}}) {
        ONLINE_SETTINGS_PACKED b;
        OnlineSettings_Pack(&b, &s);
        ONLINE_GAME_SETTINGS back;
        // The fill pattern makes a field that Unpack fails to write stand out, where zeroed memory
        // could match by luck.
        std::memset(&back, 0xA5, sizeof(back));
        OnlineSettings_Unpack(&back, &b);
        // The spare words are taken from the source so that the comparison below leaves them out
        // of account.
        back.spare8[0] = s.spare8[0];
        back.spare8[1] = s.spare8[1];
        for (int32_t w = 0; w < ONLINE_SETTINGS_FIELDS; ++w) {
            const float* fs = reinterpret_cast<const float*>(&s) + w;
            const float* fb = reinterpret_cast<const float*>(&back) + w;
            // The record is read as a run of 4-byte fields, and this turns a field into its row.
            // Field 8 gives row 9, the second team row, which serves as well as row 8 because both
            // have the same kind.
            const ONLINE_SETTINGS_ROW* r = OnlineSettings_GetRow(w < 8 ? w : w + 1);
            // Sliders are stored as whole hundredths, so they may come back up to half a hundredth
            // off: 0.025 packs as 3 and returns as 0.03. Other fields must match bit for bit.
            if (r->kind == ONLINE_ROW_SLIDER) EXPECT_NEAR(*fb, *fs, 0.005f) << "field " << w;
            else EXPECT_EQ(std::memcmp(fs, fb, 4), 0) << "field " << w;
        }
        ONLINE_SETTINGS_PACKED again;
        // Rounding may happen once but must not drift: 0.03 packs as 3 again, so the second block
        // equals the first.
        OnlineSettings_Pack(&again, &back);
        EXPECT_EQ(std::memcmp(&again, &b, sizeof(b)), 0) << "the block packs the same again";
    }
    ONLINE_SETTINGS_PACKED b;
    OnlineSettings_Pack(&b, &a);
    EXPECT_EQ(b.gameSpeed, 37);
    EXPECT_EQ(b.fouls[1], 3) << "2.5 hundredths round to the nearest";
    // The mask covers bits 3 to 6 and 21 to 31, with bit 0 added.
    EXPECT_EQ(OnlineSettings_PackedFlags(&b) & (ONLINE_FLAG_BIT0 | 0xFFE00078u), 0u) << "unread bits stay clear";
}

TEST(OnlineSettingsPack, TheMatchRecordCarriesTheDefaultsAfterItsFirst380Bytes)
{
    ONLINE_MATCH_RECORD* m = OnlineSettings_GetMatchRecord();
    ASSERT_NE(m, nullptr);
    // The record starts at zero, so a default such as 21 points can only have come from the block
    // at byte 380.
    ONLINE_GAME_SETTINGS s{}, d;
    OnlineSettings_SetDefaults(&d);
    OnlineSettings_Unpack(&s, &reinterpret_cast<const ONLINE_SETTINGS_PACKED&>(reinterpret_cast<const uint8_t*>(m)[380]));
    EXPECT_EQ(std::memcmp(&s, &d, sizeof(s)), 0);
}

TEST(OnlineSettingsPause, OfflineEveryPausePausesAndInALockStepGameTheCourtsRuleDecides)
{
    // The rule answers 7 for slot 1 to show that MayPause turns a non-zero answer into 1.
    OnlineSettings_SetPauseRule([](int32_t slot) { return slot == 1 ? 7 : 0; });
    InputSync_Init();
    EXPECT_EQ(OnlineSettings_MayPause(0), 1) << "offline";
    INPUT_SESSION_DESC d{};
    d.bandwidth = 4000;
    d.framesPerSecond = 60.0f;
    // The sender drops its data: the session has to exist for the pause check, but nobody is at
    // the other end.
    d.send = [](int32_t, const void*, int32_t) {};
    d.consoleCount = 2;
    d.consoles[0] = INPUT_DESC_LOCAL | 1u << INPUT_DESC_PAD_SHIFT;
    d.consoles[1] = 1u << INPUT_DESC_PAD_SHIFT;
    ASSERT_EQ(InputSync_StartSession(&d), 1);
    EXPECT_EQ(OnlineSettings_MayPause(0), 0);
    EXPECT_EQ(OnlineSettings_MayPause(1), 1);
    // Clearing the rule tests the case without one, still inside the session, and also keeps this
    // lambda from staying installed after the test.
    OnlineSettings_SetPauseRule(nullptr);
    EXPECT_EQ(OnlineSettings_MayPause(0), 1) << "no rule filled";
    InputSync_EndSession();
    InputSync_Shutdown();
}

}  // namespace
