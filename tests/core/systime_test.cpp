/*
 * Checks the defaults of a settings record, the step from a user language id to a language hash,
 * and the conversion of time zones and calendar times to milliseconds. Most cases pass fixed
 * inputs to the Sys_ functions, so each expected number can be worked out by hand. Two cases go
 * through the host instead: one sets LC_ALL and follows it to the hash, the other reads the
 * running clock through the shared settings record.
 */
#include "core/systime.h"

#include <gtest/gtest.h>

#include <string>

#include "core/hash.h"

namespace {

TEST(SystemServices, SettingsRecordStartsEnglishWithStereo)
{
    ZQSYSTEM system;
    EXPECT_EQ(system.mode, 2);
    EXPECT_EQ(system.audioMode, 2);
    EXPECT_EQ(system.language, 0xE33E3B9Cu);
    EXPECT_EQ(system.language, Hash_Narrow("English"));
    EXPECT_EQ(system.hash2, 0x76E05D5Au);
    EXPECT_EQ(system.IsAvailable(), 1);
    EXPECT_EQ(Sys_GetSettings(), Sys_GetSettings());
}

TEST(SystemServices, UserLanguageSetsTheLanguageHash)
{
    ZQSYSTEM system;
    // The low ten bits, 0x07, name the language; 0x0400 above them is the sub-language.
    Sys_ApplyUserLanguage(&system, 0x0407);  // German (Germany): the sub-language is ignored
    EXPECT_EQ(system.language, 0xA5984597u);
    Sys_ApplyUserLanguage(&system, 0x28);  // Tajik has no entry: the language stays
    EXPECT_EQ(system.language, 0xA5984597u);
    // A fresh record shows that an id without an entry leaves the English default, just as it left
    // German above.
    ZQSYSTEM fresh;
    Sys_ApplyUserLanguage(&fresh, 0x28);
    EXPECT_EQ(fresh.language, SYSTEM_LANGUAGE_ENGLISH);
    Sys_ApplyUserLanguage(&fresh, 0x5B);  // beyond the table
    EXPECT_EQ(fresh.language, SYSTEM_LANGUAGE_ENGLISH);
    EXPECT_EQ(Sys_LanguageFromId(0x5A), Hash_Narrow("Syriac"));
    EXPECT_EQ(Sys_LanguageFromId(0x0C), Hash_Narrow("French"));
    EXPECT_EQ(Sys_LanguageFromId(0x17), 0u);
}

TEST(SystemServices, LanguageFromTheEnvironment)
{
    char saved[64] = {};
    // The environment belongs to the whole process, so the old value is kept and put back at the
    // end.
    uint32_t had = Os_GetEnvironmentVariable("LC_ALL", saved, sizeof(saved));
    Os_SetEnvironmentVariable("LC_ALL", "de_DE.UTF-8");
    ZQSYSTEM system;
    Sys_ApplyUserLanguage(&system, Os_GetUserLanguageId());
    EXPECT_EQ(system.language, Hash_Narrow("German"));
    Os_SetEnvironmentVariable("LC_ALL", had ? saved : nullptr);
}

TEST(SystemServices, TimeZoneOffsetAddsTheDaylightBiasOnlyInDaylightTime)
{
    OS_TIMEZONE zone = {};
    zone.bias = -60;
    zone.daylightBias = -60;
    // Biases are minutes to add to local time to reach UTC, so the offset has the opposite sign:
    // -(-60 - 60) * 60000 = 7200000 ms.
    EXPECT_EQ(Sys_TimeZoneOffsetFrom(&zone, OS_TIME_ZONE_DAYLIGHT), 7200000u);
    EXPECT_EQ(Sys_TimeZoneOffsetFrom(&zone, OS_TIME_ZONE_STANDARD), 3600000u)
        << "in standard time the daylight bias must not count";
    EXPECT_EQ(Sys_TimeZoneOffsetFrom(&zone, OS_TIME_ZONE_UNKNOWN), 3600000u);
    EXPECT_EQ(Sys_TimeZoneOffsetFrom(&zone, OS_TIME_ZONE_INVALID), 0u);
    OS_TIMEZONE west = {};
    west.bias = 300;
    west.daylightBias = -60;
    // The offset is returned unsigned, so a zone west of UTC reads as negative only after the
    // cast: -300 * 60000 = -18000000.
    EXPECT_EQ(static_cast<int64_t>(Sys_TimeZoneOffsetFrom(&west, OS_TIME_ZONE_STANDARD)), -18000000);
    EXPECT_EQ(static_cast<int64_t>(Sys_TimeZoneOffsetFrom(&west, OS_TIME_ZONE_DAYLIGHT)), -14400000);
}

TEST(SystemServices, SystemTimeCountsFromTheYear2000)
{
    // The third field is the day of the week, before the day: 1 January 2000 was a Saturday, 6.
    OS_SYSTEMTIME start = {2000, 1, 6, 1, 0, 0, 0, 0};
    EXPECT_EQ(Sys_TimeFromSystemTime(&start), 0u);
    OS_SYSTEMTIME leap = {2000, 3, 3, 1, 0, 0, 1, 250};  // 2000-03-01 00:00:01.250
    // Sixty days are 5184000000 ms, more than 32 bits hold, hence the 64-bit factor.
    EXPECT_EQ(Sys_TimeFromSystemTime(&leap), (31u + 29u) * 86400000ull + 1250u);
}

TEST(SystemServices, LiveClockAndZoneAreConsistent)
{
    ZQSYSTEM* system = Sys_GetSettings();
    TIME_MS now = 0;
    system->GetSystemTime(&now);
    OS_SYSTEMTIME utc;
    Os_GetSystemTime(&utc);
    TIME_MS direct = Sys_TimeFromSystemTime(&utc);
    // The settings clock was read first, so it can't be later; the unsigned difference below
    // relies on that order.
    EXPECT_LE(now, direct);
    EXPECT_LT(direct - now, 5000u);
    EXPECT_GT(now, Time_FromCalendar(2020, 0, 0, 0, 0, 0, 0, 0));
    TIME_MS offset = 1;
    system->GetTimeZoneOffset(&offset);
    int64_t minutes = static_cast<int64_t>(offset) / 60000;
    EXPECT_GE(minutes, -14 * 60);
    EXPECT_LE(minutes, 14 * 60);
    EXPECT_TRUE(system->IsDaylightTime() == 0 || system->IsDaylightTime() == 1);
}

}  // namespace
