#include "common/code/online/onlinesettings.h"

#include <gtest/gtest.h>

namespace {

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
    ONLINE_SETTINGS_PACKED b = Block(ONLINE_FLAG_INJURIES | (1u << 13) | (1u << 19) | ONLINE_FLAG_WINNERS_OUT | ONLINE_FLAG_SWITCH9 |
                                     ONLINE_FLAG_BIT0 | (1u << 5) | (1u << 31));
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

}  // namespace
