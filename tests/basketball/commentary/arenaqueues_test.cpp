// The arena announcer's queues on the headless game: the base numbers of the public-address
// lines and their recorded takes, the fallback to the other speaker and the generic take, and
// the lookup's own choice for lines outside the table.
#include "basketball/code/commentary/arenaqueues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "basketball/code/commentary/commentary.h"
#include "tests/basketball/ai/event_fixture.h"
#include "tools/sound/speechwriter.h"

namespace {

class ArenaQueues : public EventGame {
protected:
    void TearDown() override
    {
        ArenaAnnouncer_Shutdown();
        EventGame::TearDown();
    }
    // Table C rows {line, takes} for speakers 0 and 1 (mask 0x3), loaded as the queues' lookup.
    void Lines(const std::vector<SPEECHWRITER_ROW>& rows)
    {
        SPEECHWRITER_TABLE c{2, 0x3, rows};
        const std::vector<uint8_t> bytes = SpeechWriter_Index(SPEECHWRITER_INDEX{false, {c}});
        store.assign((bytes.size() + 3) / 4, 0);
        std::memcpy(store.data(), bytes.data(), bytes.size());
        ASSERT_EQ(SpeechIndex_Load(store.data(), static_cast<uint32_t>(bytes.size())), 1);
        lookup.index = reinterpret_cast<SPEECH_INDEX*>(store.data());
        ArenaAnnouncer_Init(&lookup);
    }
    std::vector<uint32_t> store;
    SPEECH_STREAM_INDEX lookup;
};

TEST_F(ArenaQueues, ATableLineChoosesAmongTheTakesOfItsBaseRecordedInARow)
{
    EventLog_Post(EVENT_BASKET, nullptr, Roster(0, 0), nullptr, 2);
    int32_t base = 0;
    ASSERT_EQ(ArenaAnnouncer_BaseNumber(42023, &base), 1);
    ASSERT_GT(base, 0);
    int32_t home = 0;
    ASSERT_EQ(ArenaAnnouncer_BaseNumber(42000, &home), 1);
    const auto u = [](int32_t v) { return static_cast<uint16_t>(v); };
    // 42023: b and b + 10000 but not b + 20000 (b + 30000 is there, past the gap); 42000: only
    // b + 10000, so its missing base stops the count at once.
    ASSERT_NO_FATAL_FAILURE(Lines({{42023, {}, {{u(base), u(base + 10000), u(base + 30000)}, {}}},
                                   {42000, {}, {{u(home + 10000)}, {}}},
                                   {700, {}, {{4}, {}}}}));
    std::set<int32_t> seen;
    int32_t first = 0;
    for (int32_t round = 0; round < 200; ++round) {
        int32_t line = 42023;
        const int32_t v = ArenaAnnouncer_ChooseVariant(&line, 0);
        seen.insert(v);
        first += v == base;
    }
    EXPECT_EQ(seen, (std::set<int32_t>{base, base + 10000})) << "never past the first missing take";
    EXPECT_GT(first, 60);
    EXPECT_LT(first, 140) << "at even odds";
    int32_t line = 42000;
    EXPECT_EQ(ArenaAnnouncer_ChooseVariant(&line, 0), home) << "a missing base still gives the base";
    line = 700;
    EXPECT_EQ(ArenaAnnouncer_ChooseVariant(&line, 0), 4) << "outside the table: the lookup's own choice";
    EXPECT_EQ(ArenaAnnouncer_BaseNumber(700, &base), 0);
}

TEST_F(ArenaQueues, ATakeFallsBackToTheGenericTakeThenToTheOtherSpeaker)
{
    ASSERT_NO_FATAL_FAILURE(Lines({{700, {}, {{ARENA_TAKE_GENERIC}, {}}}, {701, {}, {{}, {5, ARENA_TAKE_GENERIC}}},
                                   {702, {}, {{3}, {3}}}}));
    struct CASE {
        int32_t line, speaker, variant;
        int32_t found, outSpeaker, outVariant;
    } cases[] = {
        {700, 1, 5, 1, 0, ARENA_TAKE_GENERIC},  // speaker 1 with only speaker 0's generic take
        {700, 0, 5, 1, 0, ARENA_TAKE_GENERIC},
        {701, 0, 5, 1, 1, 5},                   // the other speaker's own take before his generic one
        {701, 1, 8, 1, 1, ARENA_TAKE_GENERIC},
        {702, 1, 3, 1, 1, 3},
        {702, 0, 4, 0, 0, 4},                   // nothing: not played, nothing written back
        {703, 0, 1, 0, 0, 1},
    };
    for (const CASE& c : cases) {
        int32_t line = c.line, speaker = c.speaker, variant = c.variant;
        EXPECT_EQ(ArenaAnnouncer_ResolveTake(&lookup, &line, &speaker, &variant), c.found) << c.line << " " << c.speaker;
        EXPECT_EQ(speaker, c.outSpeaker) << c.line << " " << c.speaker;
        EXPECT_EQ(variant, c.outVariant) << c.line << " " << c.speaker;
    }
}

}  // namespace
