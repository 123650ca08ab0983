#include "hpl/code/ratings/collegeimport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/standins/animation.h"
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
        w.RefString(ROSTER_TABLE_FIRST_NAMES, 0, 0, w.AddString(u"Jalen"));
        w.SetCount(ROSTER_TABLE_LAST_NAMES, 1);
        w.RefString(ROSTER_TABLE_LAST_NAMES, 0, 0, w.AddString(u"Mbeki"));
        w.SetStringArea(64);
        ASSERT_TRUE(Load(w.Write()));
    }
    void TearDown() override
    {
        CollegeImportStandIn_LoadSave(nullptr, 0);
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
    EXPECT_EQ(CollegeImport_CompressRating(40, 30, 50), 51) << "40 reads as 52";
    EXPECT_EQ(CollegeImport_CompressRating(99, 30, 50), 80);
    EXPECT_EQ(CollegeImport_CompressRating(99, 16, 80), 96);
    EXPECT_EQ(CollegeImport_CompressRating(52, 16, 80), 80);

    std::vector<COLLEGE_SAVE_RECORD> records = {CollegeSave_MakeRecord("Jalen", "Okoye", 12, 201.0f, 220.0f, 20, 2, 99),
                                                CollegeSave_MakeRecord(" x", "Stone", 999, 190.0f, 190.0f, 19, 9, 40)};
    records[0][105] = 2;
    records[0][70] = 50;
    std::vector<uint8_t> save = CollegeSave_Write(records);
    ASSERT_EQ(CollegeImportStandIn_LoadSave(save.data(), static_cast<uint32_t>(save.size())), 2);

    for (uint32_t seed = 1; seed < 20; ++seed) {
        Rand_GlobalSeed(seed);
        PLAYER_RECORD p = Blank();
        ASSERT_EQ(CollegeImport_ConvertPlayer(&p, 0), 1);
        EXPECT_GE(p.ratings[20], 94) << "base 80, span 16";
        EXPECT_LE(p.ratings[20], 97);
        EXPECT_GE(p.ratings[0], 78);
        EXPECT_LE(p.ratings[0], 81);
        EXPECT_GE(p.ratings[35], 36) << "50 x 0.8 x 0.9 to 1.1";
        EXPECT_LE(p.ratings[35], 44);
        EXPECT_EQ((p.word128 >> 15) & 3u, 3u) << "a source 2 at 105 is stored as 3";
        EXPECT_EQ(p.college, Roster_GetCollege(1));
        EXPECT_EQ(p.firstName, Roster_GetFirstName(0)->name) << "a name in the dictionary is shared";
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
    ASSERT_EQ(CollegeImportStandIn_LoadSave(save.data(), static_cast<uint32_t>(save.size())), 3);
    PLAYER_RECORD p = Blank();
    PLAYER_RECORD before = p;
    EXPECT_EQ(CollegeImport_ConvertPlayer(&p, 3), 0) << "an index equal to the count";
    EXPECT_EQ(std::memcmp(&p, &before, sizeof(p)), 0) << "changes nothing";
    EXPECT_EQ(CollegeImport_ConvertPlayer(&p, -1), 0);

    // A count beyond the records the block holds, or beyond 65, is cut to what is there.
    std::vector<uint8_t> lying = CollegeSave_Write(records, 500);
    EXPECT_EQ(CollegeImportStandIn_LoadSave(lying.data(), static_cast<uint32_t>(lying.size())), 3);
    std::vector<COLLEGE_SAVE_RECORD> many(70, records[0]);
    std::vector<uint8_t> big = CollegeSave_Write(many);
    EXPECT_EQ(CollegeImportStandIn_LoadSave(big.data(), static_cast<uint32_t>(big.size())), 65);
    EXPECT_EQ(CollegeImport_ConvertPlayer(&p, 65), 0);
}

}  // namespace
