// The league download decoder: a writer-made download decodes to the entry it came from; short,
// foreign, over-counted or mis-sized downloads are refused and change nothing.
#include "common/code/online/leagueentry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tools/league/leaguewriter.h"

namespace {

// Overwrites two bytes in the machine's own byte order; at + 2 must not pass the end of the bytes.
void PutU16(std::vector<uint8_t>* bytes, uint32_t at, uint16_t value) { std::memcpy(bytes->data() + at, &value, 2); }

TEST(LeagueEntry, TheSampleLeagueDecodesAsWritten)
{
    auto sample = LeagueWriter_SampleLeague();
    const std::vector<uint8_t> bytes = LeagueWriter_Write(*sample);
    auto decoded = std::make_unique<LEAGUE_ENTRY>();
    // An assertion, since the comparisons below would mean nothing on an entry that was not
    // filled.
    ASSERT_EQ(LeagueEntry_Decode(bytes.data(), static_cast<uint32_t>(bytes.size()), decoded.get()), LEAGUE_DECODE_OK);
    EXPECT_EQ(decoded->memberCount, LEAGUEWRITER_SAMPLE_TEAMS);
    // Each round has one game for every two teams, hence half the teams times the rounds.
    EXPECT_EQ(decoded->seasonGameCount, LEAGUEWRITER_SAMPLE_TEAMS / 2 * LEAGUEWRITER_SAMPLE_ROUNDS);
    EXPECT_EQ(decoded->ownerId, sample->ownerId);
    // Only as many records as were decoded are compared; the unused rest of the arrays is left
    // out.
    EXPECT_EQ(std::memcmp(decoded->members, sample->members, sizeof(LEAGUE_MEMBER_RECORD) * decoded->memberCount), 0);
    EXPECT_EQ(std::memcmp(decoded->seasonGames, sample->seasonGames,
                          sizeof(LEAGUE_GAME_RECORD) * decoded->seasonGameCount),
              0);
    EXPECT_EQ(decoded->settings[2].key, 7);
}

// One way to spoil a good download and the answer expected for it. The magic has no field of its
// own: the loop flips it when the expected result is the bad magic.
struct BAD_CASE {
    const char* what;
    uint32_t at;       // a header count to change, or 0
    uint16_t value;
    int32_t cut;       // bytes taken off the end
    LEAGUE_DECODE_RESULT result;
};

TEST(LeagueEntry, BadDownloadsAreRefusedAndChangeNothing)
{
    auto sample = LeagueWriter_SampleLeague();
    const std::vector<uint8_t> good = LeagueWriter_Write(*sample);
    // The first five go one past a limit: 30 members, 15 * 82 = 1230 season games, 15 * 7 = 105
    // playoff games, 75 settings. A count of 57 is within the limits but no longer fits the size,
    // so the answer differs. The cut header keeps 100 bytes, fewer than the offsets of the counts.
    const BAD_CASE cases[] = {
        {"31 members", 226, 31, 0, LEAGUE_DECODE_BAD_COUNT},
        {"a limit of 31", 224, 31, 0, LEAGUE_DECODE_BAD_COUNT},
        {"1,231 season games", 230, 1231, 0, LEAGUE_DECODE_BAD_COUNT},
        {"106 playoff games", 232, 106, 0, LEAGUE_DECODE_BAD_COUNT},
        {"76 settings", 228, 76, 0, LEAGUE_DECODE_BAD_COUNT},
        {"one game more than sent", 230, 57, 0, LEAGUE_DECODE_BAD_SIZE},
        {"a byte short", 0, 0, 1, LEAGUE_DECODE_BAD_SIZE},
        {"the header cut", 0, 0, static_cast<int32_t>(good.size()) - 100, LEAGUE_DECODE_TRUNCATED},
        {"a foreign magic", 0, 0, 0, LEAGUE_DECODE_BAD_MAGIC},
    };
    for (const BAD_CASE& c : cases) {
        // A new copy for each case, so that damage does not add up.
        std::vector<uint8_t> bytes = good;
        if (c.at != 0) PutU16(&bytes, c.at, c.value);
        if (c.result == LEAGUE_DECODE_BAD_MAGIC) bytes[0] ^= 0xFF;
        bytes.resize(bytes.size() - static_cast<size_t>(c.cut));
        auto out = std::make_unique<LEAGUE_ENTRY>();
        // The fill makes an untouched memberCount read 0x5A5A, far above the limit of 30 and so
        // never a decoded value.
        std::memset(out.get(), 0x5A, sizeof(LEAGUE_ENTRY));
        EXPECT_EQ(LeagueEntry_Decode(bytes.data(), static_cast<uint32_t>(bytes.size()), out.get()), c.result) << c.what;
        EXPECT_EQ(out->memberCount, 0x5A5A) << c.what << ": the entry is untouched";
    }
    std::vector<uint8_t> roster = good;
    const uint32_t overfull = 16;
    // The header stays intact; the count changed is the first word after it, so this refusal comes
    // from checking the members' own data.
    std::memcpy(roster.data() + LEAGUE_DOWNLOAD_HEADER_SIZE, &overfull, 4);
    auto out = std::make_unique<LEAGUE_ENTRY>();
    EXPECT_EQ(LeagueEntry_Decode(roster.data(), static_cast<uint32_t>(roster.size()), out.get()),
              LEAGUE_DECODE_BAD_COUNT)
        << "a roster of 16";
}

TEST(LeagueEntry, NamesWithoutTerminatorsAreTerminated)
{
    auto entry = LeagueWriter_NewEntry(u"N", 1, LEAGUE_STATUS_SEASON, 1, 82);
    LeagueWriter_AddMember(entry.get(), 5, 1, 0, u"x");
    // Every unit is filled, the last one too, so the written names carry no terminator.
    for (char16_t& c : entry->members[0].name) c = u'Z';
    for (char16_t& c : entry->name) c = u'Q';
    const std::vector<uint8_t> bytes = LeagueWriter_Write(*entry);
    auto out = std::make_unique<LEAGUE_ENTRY>();
    ASSERT_EQ(LeagueEntry_Decode(bytes.data(), static_cast<uint32_t>(bytes.size()), out.get()), LEAGUE_DECODE_OK);
    // The decoder gives up the last unit for the terminator and keeps the characters before it.
    EXPECT_EQ(out->members[0].name[LEAGUE_ENTRY_NAME_UNITS - 1], 0);
    EXPECT_EQ(out->name[LEAGUE_ENTRY_TEXT_UNITS - 1], 0);
    EXPECT_EQ(out->members[0].name[0], u'Z');
}

}  // namespace
