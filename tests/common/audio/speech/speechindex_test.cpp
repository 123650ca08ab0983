// Speech indexes: line positions in the three tables with narrow and wide keys, the variation
// pick with and without the usage bitmap, the category pick, aggregates, locations and the check
// that refuses a bad block before anything is resolved.
#include "common/code/audio/speech/speechindex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "core/random.h"
#include "tools/sound/speechwriter.h"

namespace {

// A loaded index in word-aligned memory, with a bank whose segment n is line position n.
struct LOADED {
    // Both buffers are vectors of 32-bit words so the blocks start on a word boundary. The two
    // pointers below point into them, so a copied LOADED would still refer to the buffers of the
    // original.
    std::vector<uint32_t> words;
    std::vector<uint32_t> bankWords;
    SPEECH_INDEX* index = nullptr;
    const AUDIO_STREAM_BANK* bank = nullptr;

    explicit LOADED(const SPEECHWRITER_INDEX& desc)
    {
        const std::vector<uint8_t> bytes = SpeechWriter_Index(desc);
        // The byte count is rounded up to whole words, and the padding bytes stay zero. A block of
        // 38 bytes, for example, takes 10 words.
        words.assign((bytes.size() + 3) / 4, 0);
        std::memcpy(words.data(), bytes.data(), bytes.size());
        // The size passed is the real byte count, not the padded one. Loading works in place, so
        // the same words are read as the index afterwards. EXPECT is used because gtest's ASSERT
        // macros cannot return from a constructor.
        EXPECT_EQ(SpeechIndex_Load(words.data(), static_cast<uint32_t>(bytes.size())), 1);
        index = reinterpret_cast<SPEECH_INDEX*>(words.data());
        const SPEECHWRITER_BANK b = SpeechWriter_Bank(u"lines.bin", desc, 0.1f);
        bankWords.assign((b.bank.size() + 3) / 4, 0);
        std::memcpy(bankWords.data(), b.bank.data(), b.bank.size());
        bank = reinterpret_cast<const AUDIO_STREAM_BANK*>(bankWords.data());
    }
};

// Table A: ids 10 and 20 in categories 0 and 2; table B: id 30 with 3 and 1 takes in categories
// 0 and 1; table C: id 40 with takes {2, 5, 9} in category 0 and {999} in category 3.
SPEECHWRITER_INDEX Narrow()
{
    // The line positions run through the tables in order. Table A has 2 ids by 2 categories and
    // takes 0 to 3. Table B takes 4 to 6 for the three takes of category 0 and 7 for category 1.
    // Table C takes 8 to 10 for the first list and 11 for take 999. The tests below use these
    // numbers directly.
    return SPEECHWRITER_INDEX{false,
                              {{0, 0x5, {{10, {}, {}}, {20, {}, {}}}},
                               {1, 0x3, {{30, {3, 1}, {}}}},
                               {2, 0x9, {{40, {}, {{2, 5, 9}, {999}}}}}}};
}

// Folds the result and the position into one number, so a table row can expect either. A miss
// becomes -1, because 0 is a real position, that of the first line.
int32_t Position(const SPEECH_INDEX* index, int32_t id, int32_t category, int32_t variation)
{
    uint32_t p = 0;
    return SpeechIndex_LinePosition(index, id, category, variation, &p) ? static_cast<int32_t>(p) : -1;
}

// In table B a take counts up from the start of its column: id 30, category 0, take 3 is 4 + 3 - 1
// = 6. In table C a take is looked up by value and its place in the list counts: take 5 is second
// in {2, 5, 9}, so it gives 8 + 1 = 9. Take 3 misses there although the list has three members.
TEST(SpeechIndex, LinePositionsFollowTheTablesAndTheirColumns)
{
    LOADED l(Narrow());
    struct CASE {
        int32_t id, category, variation, position;
    } cases[] = {
        {10, 0, 1, 0}, {10, 2, 1, 1}, {20, 0, 1, 2}, {20, 2, 1, 3},  // table A: row by row, column by column
        {10, 1, 1, -1},                                              // a category the mask lacks
        {10, 0, 2, -1},                                              // table A holds one take
        {10, 0, 0, -1},
        {30, 0, 1, 4}, {30, 0, 3, 6}, {30, 1, 1, 7}, {30, 0, 4, -1}, {30, 1, 2, -1},
        {40, 0, 2, 8}, {40, 0, 5, 9}, {40, 0, 9, 10}, {40, 3, 999, 11}, {40, 0, 3, -1}, {40, 3, 1, -1},
        {11, 0, 1, -1}, {-1, 0, 1, -1}, {10, -1, 1, -1},
        {10, 16, 1, -1},  // a narrow mask is 16 bits wide
    };
    for (const CASE& c : cases)
        EXPECT_EQ(Position(l.index, c.id, c.category, c.variation), c.position)
            << "line " << c.id << " category " << c.category << " take " << c.variation;
    // Four positions from each of the three tables.
    EXPECT_EQ(l.index->lineCount, 12u);
}

TEST(SpeechIndex, FindPlaysTheSegmentOfTheLinePosition)
{
    LOADED l(Narrow());
    SPEECH_STREAM_INDEX s(l.index, l.bank);
    // The kind is set to a value that no successful lookup here gives, so a write by a failed Find
    // would show.
    SPEECH_LOCATION where{};
    where.kind = 7;
    EXPECT_EQ(s.Find(10, 1, 1, &where), 0) << "id 10 exists, but not in category 1";
    EXPECT_EQ(where.kind, 7) << "a failed lookup leaves the location alone";
    EXPECT_EQ(s.Find(10, 0, 2, &where), 0) << "a table A line has only take 1";
    ASSERT_EQ(s.Find(30, 0, 3, &where), 1);
    EXPECT_EQ(where.kind, SPEECH_LOCATION_BANK);
    // Take 3 of id 30 in category 0 is position 4 + 3 - 1 = 6, and the bank has one segment for
    // each position, so segment 6 is the one to expect.
    const BANK_SEGMENT expected = AudioStreamBank_GetSegment(l.bank, 6);
    EXPECT_EQ(where.bank.start, expected.start);
    EXPECT_EQ(where.bank.end, expected.end);
    EXPECT_FLOAT_EQ(SpeechLocation_GetDuration(&where), expected.duration);
    // The location may be null when the caller only asks whether the line exists.
    EXPECT_EQ(s.Find(30, 0, 3, nullptr), 1);
}

TEST(SpeechIndex, PickVariationStaysWithinTheTakesThatExist)
{
    LOADED l(Narrow());
    SPEECH_STREAM_INDEX s(l.index, l.bank);
    // A fixed seed makes the random picks the same on each run, so the sets gathered below do not
    // vary.
    Rand_GlobalSeed(5);
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 200; ++i) {
        // Reset before each pick, so a pick that returned 1 without writing would put -5 in the
        // set and fail the comparison.
        int32_t v = -5;
        ASSERT_EQ(s.PickVariation(30, 0, &v, 0, 9), 1);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3})) << "a row of 3 takes asked for 0..9 gives 1 to 3";
    int32_t v = 42;
    // The two failures differ in what they leave behind. A known line with no take in the range
    // keeps the caller's value, while an unknown id returns 0 but still writes take 1.
    EXPECT_EQ(s.PickVariation(30, 0, &v, 4, 9), 0);
    EXPECT_EQ(v, 42) << "a lowest above the take count touches nothing";
    EXPECT_EQ(s.PickVariation(30, 0, &v, 3, 2), 0) << "an empty range";
    EXPECT_EQ(s.PickVariation(31, 0, &v, 1, 9), 0);
    EXPECT_EQ(v, 1) << "an id the index lacks answers take 1";
    seen.clear();
    for (int32_t i = 0; i < 200; ++i) {
        // The range 3 to 9 cuts take 2 from the list {2, 5, 9}. The bounds are compared with the
        // take numbers themselves, not with places in the list, and the upper bound is included.
        ASSERT_EQ(s.PickVariation(40, 0, &v, 3, 9), 1);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{5, 9})) << "a list gives its members within the range";
    EXPECT_EQ(s.PickVariation(40, 0, &v, 10, 20), 0) << "no member in range";
}

// Marks are kept by line position, so the takes of one column share a run of bits: 4 to 6 for id
// 30 in category 0. A pick avoids marked takes, and playing through Find sets the mark.
TEST(SpeechIndex, UsageMarksRotateEveryTakeBeforeOneRepeats)
{
    LOADED l(Narrow());
    SPEECH_STREAM_INDEX s(l.index, l.bank);
    Rand_GlobalSeed(11);
    // The usage bitmap has to be set up before marks can be tested. Twelve positions need twelve
    // bits, which fit in one word.
    s.ResetUsage();
    ASSERT_NE(s.usage, nullptr);
    EXPECT_EQ(s.usageWords, 1u);
    EXPECT_EQ(s.IsUsed(7), 0) << "a column of one take starts unmarked";
    // Position 7 is the single take of id 30 in category 1. Its mark is a witness that clearing
    // category 0 stays within that column.
    s.MarkUsed(7);
    for (int32_t round = 0; round < 20; ++round) {
        // Once every take has been found, the next pick clears the line's marks.
        SPEECH_LOCATION where{};
        // Find marks the position it resolves, so finding all three takes uses up the whole
        // column.
        for (int32_t t = 1; t <= 3; ++t) ASSERT_EQ(s.Find(30, 0, t, &where), 1);
        for (uint32_t p = 4; p <= 6; ++p) ASSERT_EQ(s.IsUsed(p), 1);
        int32_t v = 0;
        ASSERT_EQ(s.PickVariation(30, 0, &v, SPEECH_VARIATION_LOWEST, SPEECH_VARIATION_HIGHEST), 1);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
        // The take just picked is unmarked as well: a pick clears a used-up column but does not
        // mark its own choice. That is left to Find.
        for (uint32_t p = 4; p <= 6; ++p) EXPECT_EQ(s.IsUsed(p), 0) << "the marks of the line cleared";
        EXPECT_EQ(s.IsUsed(7), 1) << "the other column keeps its mark";
    }
    // Picks over a rotation give distinct takes when each pick is played.
    for (uint32_t p = 4; p <= 6; ++p) s.ClearUsed(p);
    std::set<int32_t> heard;
    for (int32_t i = 0; i < 3; ++i) {
        int32_t v = 0;
        ASSERT_EQ(s.PickVariation(30, 0, &v, 1, 3), 1);
        // insert reports false in second when the take is already in the set, which catches a
        // repeat within the rotation.
        EXPECT_TRUE(heard.insert(v).second) << "take " << v << " came again before the others";
        ASSERT_EQ(s.Find(30, 0, v, nullptr), 1);
        // Take v of this column is at 4 + v - 1, so take 3 marks position 6. Marking by position
        // here keeps the rotation going whatever Find does with a null location.
        s.MarkUsed(4 + static_cast<uint32_t>(v) - 1);
    }
    s.FreeUsage();
    EXPECT_EQ(s.usage, nullptr);
}

TEST(SpeechIndex, ResetUsagePremarksTheFirstTakesOfCountedAndListedColumns)
{
    // One id with one column of 200 takes, so the takes are positions 0 to 199 and the whole
    // bitmap belongs to a single line.
    LOADED l(SPEECHWRITER_INDEX{false, {{1, 0x1, {{5, {200}, {}}}}}});
    SPEECH_STREAM_INDEX s(l.index, l.bank);
    std::set<uint32_t> starts;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        Rand_GlobalSeed(seed);
        s.ResetUsage();
        // Ends as the length of the marked run at the front, from 0 for no marks up to 200.
        // Checking that the rest is clear proves that the marks form a single run.
        uint32_t d = 0;
        while (d < 200 && s.IsUsed(d)) ++d;
        for (uint32_t p = d; p < 200; ++p) ASSERT_EQ(s.IsUsed(p), 0) << "only a leading run is marked";
        starts.insert(d);
    }
    // There are 39 seeds, one run length from each. Some may repeat by chance, so the bound asks
    // for a good spread and not for 39 different values.
    EXPECT_GT(starts.size(), 20u) << "each game starts the rotation at a random take";
}

// A wide key is the id times 100 plus the category, so each category of an id is a key of its own
// and the mask needs only one column. The four keys of table A take positions 0 to 3, and the two
// takes of 60002 take 4 and 5.
TEST(SpeechIndex, WideKeysPickTheCategoriesStoredForTheId)
{
    // Ids 500 to 502: 500 has categories 3 and 4, 501 only 7, 502 only 1; a B table holds id 600.
    LOADED l(SPEECHWRITER_INDEX{true,
                                {{0, 0x1, {{50003, {}, {}}, {50004, {}, {}}, {50107, {}, {}}, {50201, {}, {}}}},
                                 {1, 0x1, {{60002, {2}, {}}}}}});
    SPEECH_STREAM_INDEX s(l.index, l.bank);
    Rand_GlobalSeed(3);
    std::set<int32_t> categories;
    for (int32_t i = 0; i < 100; ++i) {
        // Starts at a value that is no category, so the comparison with 7 needs a real write.
        int32_t c = -1;
        ASSERT_EQ(s.PickCategory(501, &c), 1);
        EXPECT_EQ(c, 7) << "the only key of 501 is 501 x 100 + 7, whatever its neighbours hold";
        ASSERT_EQ(s.PickCategory(500, &c), 1);
        // Id 500 has the keys 50003 and 50004. Over 100 picks both have to turn up, and nothing
        // from the neighbouring ids may.
        categories.insert(c);
    }
    EXPECT_EQ(categories, (std::set<int32_t>{3, 4}));
    int32_t c = -1;
    ASSERT_EQ(s.PickCategory(600, &c), 1);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(s.PickCategory(503, &c), 0);
    // 50107 is the third key of table A, so its line is position 2.
    EXPECT_EQ(Position(l.index, 501, 7, 1), 2);
    EXPECT_EQ(Position(l.index, 501, 3, 1), -1);
    // Table B starts after the four lines of table A, so take 2 is at 4 + 2 - 1 = 5.
    EXPECT_EQ(Position(l.index, 600, 2, 2), 5);
    EXPECT_EQ(Position(l.index, 5, 107, 1), -1) << "a wide category is below 100";
    LOADED narrow(Narrow());
    SPEECH_STREAM_INDEX n(narrow.index, narrow.bank);
    EXPECT_EQ(n.PickCategory(10, &c), 0) << "narrow keys never pick a category";
}

// A lookup that holds one line and counts its questions.
class ONE_LINE : public SPEECH_LOOKUP {
public:
    explicit ONE_LINE(int32_t id) : m_id(id) {}
    int32_t Find(int32_t id, int32_t, int32_t, SPEECH_LOCATION* location) override
    {
        ++asked;
        if (id != m_id) return 0;
        // The kind carries the id, 102 for id 2, so a test can tell that a ONE_LINE filled in the
        // location.
        if (location != nullptr) location->kind = 100 + m_id;
        return 1;
    }
    int32_t PickVariation(int32_t id, int32_t, int32_t* variation, int32_t, int32_t) override
    {
        ++asked;
        if (id != m_id) return 0;
        *variation = m_id;
        return 1;
    }
    int32_t asked = 0;

private:
    int32_t m_id;
};

TEST(SpeechIndex, AnAggregateAnswersFromItsFirstMemberThatHasTheLine)
{
    // b and c hold the same id, so the location alone cannot show which of them answered. The
    // counter in c settles it.
    ONE_LINE a(1), b(2), c(2);
    SPEECH_AGGREGATE_LOOKUP all;
    all.Add(&a);
    all.Add(&b);
    all.Add(&c);
    SPEECH_LOCATION where{};
    ASSERT_EQ(all.Find(2, 0, 1, &where), 1);
    EXPECT_EQ(where.kind, 102);
    EXPECT_EQ(c.asked, 0) << "the members after the one that answered are not asked";
    int32_t v = 0;
    EXPECT_EQ(all.PickVariation(2, 0, &v, 1, 5), 1);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(all.Find(3, 0, 1, &where), 0);
    // ONE_LINE defines no PickCategory of its own, and the aggregate then answers 0.
    EXPECT_EQ(all.PickCategory(2, &v), 0);
    all.Clear();
    EXPECT_EQ(all.Find(2, 0, 1, &where), 0);
    // Members are chained through their own next field. b was followed by c before the Clear, so
    // that old link has to be gone or c would still be reachable through b.
    all.Add(&b);
    ASSERT_EQ(all.Find(2, 0, 1, &where), 1);
    EXPECT_EQ(b.next, nullptr) << "a member added again is the last";
}

TEST(SpeechIndex, LocationsAppendAsBankOrMemorySegments)
{
    LOADED l(Narrow());
    SPEECH_STREAM_INDEX s(l.index, l.bank);
    SOUND_QUEUE q;
    SoundQueue_Init(&q);
    SPEECH_LOCATION where{};
    ASSERT_EQ(s.Find(20, 2, 1, &where), 1);
    EXPECT_EQ(SpeechLocation_AppendLine(&where, &q, 20, 1, 0), 1);
    EXPECT_EQ(q.entries[0].kind, SOUND_ENTRY_BANK);
    EXPECT_FLOAT_EQ(q.totalDuration, where.bank.duration);
    SOUND_MEMORY_SOURCE source{SpeechWriter_Format(), 0.25f};
    uint8_t block[38] = {};
    // The same location is turned from a bank segment into a memory one. Its duration then comes
    // from the source, 0.25 seconds, and not from the size of the block.
    SpeechLocation_InitMemory(&where, &source, block, 38, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(SpeechLocation_GetDuration(&where), 0.25f);
    EXPECT_EQ(SpeechLocation_Append(&where, &q, 0), 1);
    EXPECT_EQ(q.entries[1].kind, SOUND_ENTRY_MEMORY);
    where.kind = 2;
    EXPECT_EQ(SpeechLocation_Append(&where, &q, 0), 0) << "an unknown kind appends nothing";
    EXPECT_EQ(SpeechLocation_GetDuration(&where), 0.0f);
    // Still the bank entry and the memory entry: the refused append left the queue alone.
    EXPECT_EQ(q.count, 2);
    SoundQueue_Destroy(&q);
}

// ---- Bad blocks ----

void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
// Both writers and the reader go through memcpy, because a byte vector gives no promise of
// alignment at the offset asked for.
void Put16(std::vector<uint8_t>* b, size_t at, uint16_t v) { std::memcpy(b->data() + at, &v, 2); }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(SpeechIndex, ABadBlockIsRefusedWithItsReasonAndLeftAsItWas)
{
    // References in the block are relative to their own field, stored one higher so that 0 can
    // mean none: the target is field + value - 1. Writing 24 - 8 + 1 = 17 at offset 8 therefore
    // gives 8 + 17 - 1 = 24, the start of table A. Writing 1 at offset 24 makes the key array
    // begin on its own table entry.
    const std::vector<uint8_t> good = SpeechWriter_Index(Narrow());
    // Table A at 24, B at 36, C at 52: each entry's first field is its key array reference.
    struct CASE {
        const char* what;
        // Takes the block by value, so each case damages its own copy and starts again from the
        // good one.
        std::vector<uint8_t> (*make)(std::vector<uint8_t>);
    } cases[] = {
        {"shorter than its header", [](std::vector<uint8_t> b) { b.resize(20); return b; }},
        {"table A lies outside", [](std::vector<uint8_t> b) { Put32(&b, 4, 0x7FFFFFF0u); return b; }},
        {"table B lies outside", [](std::vector<uint8_t> b) { b[21] = 200; return b; }},
        {"two tables share bytes", [](std::vector<uint8_t> b) { Put32(&b, 8, 24 - 8 + 1); return b; }},
        {"a key array lies outside", [](std::vector<uint8_t> b) { Put32(&b, 24, static_cast<uint32_t>(b.size())); return b; }},
        {"a key array over a table", [](std::vector<uint8_t> b) { Put32(&b, 24, 1); return b; }},
        {"a column count differs from its mask", [](std::vector<uint8_t> b) { b[24 + 8] = 3; return b; }},
        {"more table A lines than the line count", [](std::vector<uint8_t> b) { Put32(&b, 0, 3); return b; }},
        {"a take count past the line count", [](std::vector<uint8_t> b) {
             // The second field of the table B entry, at 40, refers to its take counts. A count of
             // 250 is far beyond the 12 lines of the index.
             const uint32_t takes = 40 + Get32(b, 40) - 1;
             b[takes] = 250;
             return b;
         }},
        {"a list index outside the pool", [](std::vector<uint8_t> b) {
             // The second field of the table C entry, at 56, refers to its 16-bit list indexes.
             // The first becomes 32767.
             const uint32_t lists = 56 + Get32(b, 56) - 1;
             Put16(&b, lists, 0x7FFF);
             return b;
         }},
        {"a take list runs past the block", [](std::vector<uint8_t> b) {
             // The header field at 16 refers to the pool of take lists, and its first 16-bit value
             // is overwritten.
             const uint32_t pool = 16 + Get32(b, 16) - 1;
             Put16(&b, pool, 0x7FFF);
             return b;
         }},
        {"a take list without a pool", [](std::vector<uint8_t> b) { Put32(&b, 16, 0); return b; }},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> bytes = c.make(good);
        // One zero word more than the bytes need. The size passed on stays that of the bytes, so
        // this word is outside the block but still part of the comparison for stray writes.
        std::vector<uint32_t> words((bytes.size() + 3) / 4 + 1, 0);
        std::memcpy(words.data(), bytes.data(), bytes.size());
        const std::vector<uint32_t> before = words;
        // Cleared for each case, so a reason left by the case before cannot satisfy the check.
        const char* reason = nullptr;
        EXPECT_EQ(SpeechIndex_Check(words.data(), static_cast<uint32_t>(bytes.size()), &reason), 0) << c.what;
        EXPECT_NE(reason, nullptr) << c.what;
        EXPECT_EQ(SpeechIndex_Load(words.data(), static_cast<uint32_t>(bytes.size())), 0) << c.what;
        // Load changes a good block in place, so it has to finish checking before its first write.
        // Comparing all words shows that a refusal comes before any change.
        EXPECT_EQ(words, before) << c.what << ": a refused block is not written";
    }
    // The undamaged block has to pass, otherwise a check that refused everything would satisfy the
    // whole loop. It also shows that the reason pointer may be null.
    std::vector<uint32_t> words((good.size() + 3) / 4, 0);
    std::memcpy(words.data(), good.data(), good.size());
    EXPECT_EQ(SpeechIndex_Check(words.data(), static_cast<uint32_t>(good.size()), nullptr), 1);
}

}  // namespace
