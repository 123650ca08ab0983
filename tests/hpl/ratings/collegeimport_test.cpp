/*
 * Checks the path from a college save file to a draft class. CollegeSave_Write builds the file in
 * memory, DraftImport_Open accepts it and returns its record count, and
 * CollegeImport_ConvertPlayer turns one record into a player. DraftImport_Run does the whole of it
 * in one call, also taking free roster records and filling class places. The roster, the open
 * import, the class and the random generator are shared state, so the fixtures load a small roster
 * first and close the import at the end, and tests that depend on a draw seed the generator
 * themselves.
 */
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/ratings/collegeimport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hpl/code/ratings/draftimport.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/hpl/ratings/ratings_fixture.h"
#include "tools/roster/collegesave.h"

namespace {

class CollegeImportTest : public RatingsTest {
protected:
    void SetUp() override
    {
        RatingsTest::SetUp();
        ROSTER_WRITER w;
        w.SetCount(ROSTER_TABLE_COLLEGES, 2);
        w.As<COLLEGE_RECORD>(ROSTER_TABLE_COLLEGES, 0)->collegeId = 11;
        w.As<COLLEGE_RECORD>(ROSTER_TABLE_COLLEGES, 1)->collegeId = 12;
        w.SetCount(ROSTER_TABLE_FIRST_NAMES, 1);
        // With one name in each dictionary, entry 0 serves both as the match for a known name and
        // as the default for a missing one.
        w.RefString(ROSTER_TABLE_FIRST_NAMES, 0, 0, w.AddString(u"Jalen"));
        w.SetCount(ROSTER_TABLE_LAST_NAMES, 1);
        w.RefString(ROSTER_TABLE_LAST_NAMES, 0, 0, w.AddString(u"Mbeki"));
        // A small area, which the repeated conversions of the rating test fill up; its last check
        // depends on that.
        w.SetStringArea(64);
        ASSERT_TRUE(Load(w.Write()));
    }
    void TearDown() override
    {
        DraftImport_Close();
        RatingsTest::TearDown();
    }
    static PLAYER_RECORD Blank()
    {
        PLAYER_RECORD p{};
        for (int16_t& s : p.seasonSlots) s = -1;
        return p;
    }
};

TEST_F(CollegeImportTest, RatingsCompressOntoTheProfessionalScale)
{
    // The second argument is the span and the third the base, so 99 reaches their sum: 50 + 30 is
    // 80 and 80 + 16 is 96. The low end, 52, lands one above the base on a span of 30 but on the
    // base itself on a span of 16.
    EXPECT_EQ(CollegeImport_CompressRating(40, 30, 50), 51) << "40 reads as 52";
    EXPECT_EQ(CollegeImport_CompressRating(99, 30, 50), 80);
    EXPECT_EQ(CollegeImport_CompressRating(99, 16, 80), 96);
    EXPECT_EQ(CollegeImport_CompressRating(52, 16, 80), 80);

    // The second record holds the edge cases: a first name that starts with a space, a college the
    // roster lacks, a position above 4 and a rating below 52.
    std::vector<COLLEGE_SAVE_RECORD> records = {CollegeSave_MakeRecord("Jalen", "Okoye", 12, 201.0f, 220.0f, 20, 2, 99),
                                                CollegeSave_MakeRecord(" x", "Stone", 999, 190.0f, 190.0f, 19, 9, 40)};
    records[0][105] = 2;
    records[0][70] = 50;
    std::vector<uint8_t> save = CollegeSave_Write(records);
    ASSERT_EQ(DraftImport_Open(save.data(), static_cast<uint32_t>(save.size())), 2);

    for (uint32_t seed = 1; seed < 20; ++seed) {
        Rand_GlobalSeed(seed);
        PLAYER_RECORD p = Blank();
        ASSERT_EQ(CollegeImport_ConvertPlayer(&p, 0), 1);
        // 99 compresses to 96 here and to 80 for rating 0, and the random spread then moves each
        // by -2 to +1. The bounds must hold for every seed tried.
        EXPECT_GE(p.ratings[20], 94) << "base 80, span 16";
        EXPECT_LE(p.ratings[20], 97);
        EXPECT_GE(p.ratings[0], 78);
        EXPECT_LE(p.ratings[0], 81);
        EXPECT_GE(p.ratings[35], 36) << "50 x 0.8 x 0.9 to 1.1";
        EXPECT_LE(p.ratings[35], 44);
        // The value sits in two bits, 15 and 16, so 3 is the largest it can hold.
        EXPECT_EQ((p.word128 >> 15) & 3u, 3u) << "a source 2 at 105 is stored as 3";
        // The college is found by its id: 12 belongs to the second record, index 1.
        EXPECT_EQ(p.college, Roster_GetCollege(1));
        EXPECT_EQ(p.firstName, Roster_GetFirstName(0)->name) << "a name in the dictionary is shared";
        // Each pass adds last names to the string area, so a later pass can find it full and fall
        // back to the default name. Only the first is certain to have room.
        if (seed == 1) {
            EXPECT_EQ(std::u16string(p.lastName), u"Okoye") << "another goes to the string area";
        }
        EXPECT_EQ(p.flags, 22);
        EXPECT_EQ(p.height, 201.0f);
        EXPECT_EQ(p.position, 2);
        EXPECT_EQ(p.ratings[12], 50);
        EXPECT_NE(p.word120 & (1u << 2), 0u);

        PLAYER_RECORD q = Blank();
        ASSERT_EQ(CollegeImport_ConvertPlayer(&q, 1), 1);
        EXPECT_GE(q.ratings[0], 50) << "40 gives 51, spread 49-52, held to 50";
        EXPECT_LE(q.ratings[0], 52);
        EXPECT_LT(q.position, 5) << "a position above 4 is drawn";
        EXPECT_EQ(q.firstName, Roster_GetFirstName(0)->name) << "a leading space: no name, the default one";
    }
    PLAYER_RECORD late = Blank();
    CollegeImport_ConvertPlayer(&late, 0);
    EXPECT_EQ(late.lastName, Roster_GetLastName(0)->name) << "a full string area gives the default name";
}

TEST_F(CollegeImportTest, OnlyRecordsTheImportHoldsConvert)
{
    std::vector<COLLEGE_SAVE_RECORD> records(3, CollegeSave_MakeRecord("A", "B", 11, 200.0f, 200.0f, 22, 1, 70));
    std::vector<uint8_t> save = CollegeSave_Write(records);
    ASSERT_EQ(DraftImport_Open(save.data(), static_cast<uint32_t>(save.size())), 3);
    PLAYER_RECORD p = Blank();
    PLAYER_RECORD before = p;
    EXPECT_EQ(CollegeImport_ConvertPlayer(&p, 3), 0) << "an index equal to the count";
    // The whole record is compared, so a refused index must leave no partial conversion behind.
    EXPECT_EQ(std::memcmp(&p, &before, sizeof(p)), 0) << "changes nothing";
    EXPECT_EQ(CollegeImport_ConvertPlayer(&p, -1), 0);

    // A count beyond the 65 places of the file is cut to them.
    std::vector<uint8_t> lying = CollegeSave_Write(records, 500);
    EXPECT_EQ(DraftImport_Open(lying.data(), static_cast<uint32_t>(lying.size())), 65);
    std::vector<COLLEGE_SAVE_RECORD> many(70, records[0]);
    std::vector<uint8_t> big = CollegeSave_Write(many);
    EXPECT_EQ(DraftImport_Open(big.data(), static_cast<uint32_t>(big.size())), 65);
    EXPECT_EQ(CollegeImport_ConvertPlayer(&p, 65), 0);
}

// The import's class over a roster of free player records (on no team, in no pool).
class DraftClassImportTest : public RatingsTest {
protected:
    void SetUp() override
    {
        RatingsTest::SetUp();
        ROSTER_WRITER w;
        w.SetCount(ROSTER_TABLE_PLAYERS, kFree);
        w.SetCount(ROSTER_TABLE_COLLEGES, 1);
        w.As<COLLEGE_RECORD>(ROSTER_TABLE_COLLEGES, 0)->collegeId = 11;
        w.SetCount(ROSTER_TABLE_FIRST_NAMES, 1);
        w.RefString(ROSTER_TABLE_FIRST_NAMES, 0, 0, w.AddString(u"Jalen"));
        w.SetCount(ROSTER_TABLE_LAST_NAMES, 1);
        w.RefString(ROSTER_TABLE_LAST_NAMES, 0, 0, w.AddString(u"Mbeki"));
        w.SetStringArea(64);
        ASSERT_TRUE(Load(w.Write()));
        ProspectList_Reset();
        // The import lowers this count by one for each prospect it places, so 65 of them take it
        // from 80 to 15.
        Franchise_GetState()->prospectCount = 80;
    }
    void TearDown() override
    {
        DraftImport_Close();
        // The class and the franchise state outlive the fixture, so both are emptied for the tests
        // that follow.
        ProspectList_Reset();
        Franchise_GetState()->prospectCount = 0;
        RatingsTest::TearDown();
    }
    static int32_t ClassSize()
    {
        int32_t n = 0;
        for (int32_t i = 0; i < PROSPECT_COUNT; ++i) n += ProspectList_GetPlayer(i) != nullptr ? 1 : 0;
        return n;
    }
    // More than the 65 prospects a file can give, so that the file's limit ends the import and not
    // a lack of free records.
    static constexpr int32_t kFree = 70;
};

TEST_F(DraftClassImportTest, TheImportTakesAtMost65ProspectsFromAGoodFileIntoTheClass)
{
    std::vector<COLLEGE_SAVE_RECORD> many(70, CollegeSave_MakeRecord("A", "B", 11, 200.0f, 200.0f, 22, 1, 70));
    std::vector<uint8_t> file = CollegeSave_Write(many);
    ASSERT_EQ(file.size(), size_t{DraftImport_GetFileSize()});
    EXPECT_EQ(DraftImport_Run(file.data(), static_cast<uint32_t>(file.size())), 65) << "a count of 70";
    EXPECT_EQ(ClassSize(), 65) << "each prospect takes his place in the class";
    EXPECT_EQ(Franchise_GetState()->prospectCount, 15) << "fifteen left for the class to generate";
    PLAYER_RECORD* first = ProspectList_GetPlayer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->height, 200.0f) << "the file's player";
    EXPECT_NE(ProspectList_GetPlayer(0), ProspectList_GetPlayer(1)) << "each on a record of his own";
    EXPECT_EQ(Draft_IsFreeRecord(first), 0) << "a class prospect's record is taken";
    EXPECT_EQ(DraftImport_GetRecord(0), nullptr) << "the records go with the import";

    // Three records: the fourth prospect's conversion fails, his record is given back and the
    // import ends.
    ProspectList_Reset();
    const auto freeRecords = [] {
        int32_t free = 0;
        for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) free += Draft_IsFreeRecord(Roster_GetPlayer(i));
        return free;
    };
    // Counted after the reset, so that only the next run's records change the number.
    const int32_t before = freeRecords();
    std::vector<uint8_t> three = CollegeSave_Write(std::vector<COLLEGE_SAVE_RECORD>(many.begin(), many.begin() + 3));
    EXPECT_EQ(DraftImport_Run(three.data(), static_cast<uint32_t>(three.size())), 3);
    EXPECT_EQ(ClassSize(), 3);
    EXPECT_EQ(freeRecords(), before - 3) << "the fourth record is free again";
}

TEST_F(DraftClassImportTest, AShortOrForeignFileImportsNothing)
{
    std::vector<uint8_t> good = CollegeSave_Write({CollegeSave_MakeRecord("A", "B", 11, 200.0f, 200.0f, 22, 1, 70)});
    struct CASE {
        const char* what;
        size_t offset;  // byte changed, or the size the block is cut to
        int32_t cut;
    };
    const CASE cases[] = {
        {"a wrong tag", 0, 0},
        {"a wrong version", 4, 0},
        {"a block one byte short", DRAFTIMPORT_FILE_SIZE - 1, 1},
        {"an empty block", 0, 1},
    };
    for (const CASE& c : cases) {
        ProspectList_Reset();
        std::vector<uint8_t> bad = good;
        // The cut cases use the offset as the new size, 0 for the empty block. The others flip one
        // bit, which makes the byte differ whatever it held.
        if (c.cut) bad.resize(c.offset);
        else bad[c.offset] ^= 0x20;
        // data() of an empty vector may or may not be null, so null is passed outright to fix what
        // the import receives.
        EXPECT_EQ(DraftImport_Run(bad.empty() ? nullptr : bad.data(), static_cast<uint32_t>(bad.size())), 0) << c.what;
        EXPECT_EQ(ClassSize(), 0) << c.what;
        int32_t free = 0;
        for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) free += Draft_IsFreeRecord(Roster_GetPlayer(i));
        // The import takes a roster record before it knows whether the file is good, so a refusal
        // must return it and leave all 70 free.
        EXPECT_EQ(free, kFree) << c.what << ": the one made is given back";
    }
}

TEST_F(DraftClassImportTest, ARosterWithoutAFreeRecordReadsNothing)
{
    std::vector<uint8_t> one = CollegeSave_Write({CollegeSave_MakeRecord("A", "B", 11, 200.0f, 200.0f, 22, 1, 70)});
    // A created player does not count as free, so marking them all leaves a good file with no
    // record to go to.
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) Roster_GetPlayer(i)->flags |= PLAYER_FLAG_CREATED;
    EXPECT_EQ(DraftImport_Run(one.data(), static_cast<uint32_t>(one.size())), 0);
    EXPECT_EQ(ClassSize(), 0);
}

TEST_F(CollegeImportTest, ProspectPositionsFollowTheListedPositionAndHeight)
{
    struct CASE {
        int32_t listed;
        float height;
        uint8_t usual[2], rare[2];  // four draws in five, and the fifth
    };
    // Each pair is the first and second position. Listed 0 has 1 as its second at 182.88 but 5 at
    // 182.0, so the limit lies between them. Where both pairs are equal the draw changes nothing,
    // and a listed 7 is kept as it is.
    const CASE cases[] = {
        {0, 182.88f, {0, 1}, {0, 1}}, {0, 182.0f, {0, 5}, {0, 5}},  {1, 185.0f, {0, 1}, {1, 0}},
        {1, 200.0f, {1, 2}, {1, 2}},  {2, 190.0f, {1, 2}, {2, 1}},  {2, 199.0f, {2, 3}, {2, 3}},
        {3, 200.0f, {2, 3}, {3, 2}},  {3, 210.0f, {4, 3}, {3, 4}},  {3, 204.0f, {3, 2}, {3, 2}},
        {4, 205.0f, {3, 4}, {4, 3}},  {4, 215.0f, {4, 3}, {4, 5}},  {4, 210.0f, {4, 3}, {4, 3}},
        {7, 200.0f, {7, 5}, {7, 5}},
    };
    for (const CASE& c : cases) {
        int32_t seen = 0;
        // Bit 0 of seen marks a usual draw and bit 1 a rare one, so the loop stops at 3, once both
        // outcomes have been checked.
        for (uint32_t seed = 1; seed < 60 && seen != 3; ++seed) {
            Rand_GlobalSeed(seed);
            // Takes the draw that DraftImport_AssignPositions is about to make, to know which pair
            // to expect. Seeding again afterwards gives the function the same number; this holds
            // only while that draw is its first.
            const bool usually = Rand_Next64(Rand_GetGlobal()) % 5 != 0;
            Rand_GlobalSeed(seed);
            PLAYER_RECORD p = Blank();
            p.height = c.height;
            DraftImport_AssignPositions(c.listed, &p);
            const uint8_t* want = usually ? c.usual : c.rare;
            EXPECT_EQ(p.position, want[0]) << c.listed << " at " << c.height << (usually ? " usually" : " rarely");
            EXPECT_EQ(p.position2, want[1]) << c.listed << " at " << c.height << (usually ? " usually" : " rarely");
            seen |= usually ? 1 : 2;
        }
        EXPECT_EQ(seen, 3) << "both draws were tried";
    }
}

}  // namespace
