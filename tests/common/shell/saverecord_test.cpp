/*
 * Checks the rules a save record follows: its size by type, damage judged by size, the header's
 * check word, and how a file name gives a type and gets a free number. Sizes are compared with
 * fixed figures and headers with SaveRecord_Write, a separate writer, so an error on one side
 * shows. The fixture loads a roster because the size of a record with a roster block depends on
 * one being loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "common/code/shell/saverecord.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "tools/roster/rosterwriter.h"
#include "tools/saves/saverecordwriter.h"

namespace {

// With the writers' sample league as the current roster: a roster block takes a whole roster's
// room.
class SaveRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Roster_Init();
        ROSTER_WRITER w;
        RosterWriter_BuildSample(&w);
        const std::vector<uint8_t> snapshot = RosterWriter_WriteSnapshot(w.Write());
        ASSERT_EQ(Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1), 1);
    }
    void TearDown() override
    {
        Roster_Shutdown();
        StandIn_Reset();
    }
};

TEST_F(SaveRecordTest, SizesPaddedToThirtyTwo)
{
    struct ROW {
        int32_t type;
        int32_t size;
        uint32_t padded;
    };
    const int32_t r = ROSTER_BUFFER_SIZE + 4;  // 1,126,404
    const ROW rows[] = {
        {SAVE_STG, 64720, 64736},   {SAVE_USR, 50924, 50944},   {SAVE_SLD, 384, 384},
        {SAVE_OST, 8, 32},          {SAVE_REC, 8, 32},          {SAVE_ROS, 8 + r, 1126432},
        {SAVE_TMG, 260728 + r, 1387136}, {SAVE_FXG, 557728 + r, 1684160}, {SAVE_EXG, 65104 + r, 1191520},
        {SAVE_PAM, 5192, 5216},     {SAVE_OUS, 38632, 38656},   {SAVE_TTK, 0, 0},
    };
    // This r hides the block size above, which the rows have already used. SAVE_ROS, for example,
    // is 8 + 1126404 = 1126412 bytes and rounds up to 35201 * 32 = 1126432.
    for (const ROW& r : rows) {
        EXPECT_EQ(MemoryCard_GetTypeSize(r.type), r.size) << SaveRecord_Code(r.type);
        EXPECT_EQ(Save_RoundUp32(static_cast<uint32_t>(r.size)), r.padded) << SaveRecord_Code(r.type);
    }
    // Without a roster only the 8 header bytes count. TearDown shuts the roster down a second
    // time, so the call has to stand repeating.
    Roster_Shutdown();
    EXPECT_EQ(MemoryCard_GetTypeSize(SAVE_ROS), 8) << "no roster loaded";
}

TEST_F(SaveRecordTest, DamagedBySizeAndClass)
{
    EXPECT_EQ(MemoryCard_IsDamagedBySize(64736, SAVE_STG), 0);
    EXPECT_EQ(MemoryCard_IsDamagedBySize(64720, SAVE_STG), 0);
    // 64704 is a multiple of 32 but 16 bytes short of the record's 64720, so it can't pass as a
    // padded record.
    EXPECT_EQ(MemoryCard_IsDamagedBySize(64704, SAVE_STG), 1);
    // The two checks aren't opposites: SAVE_NNN counts as damaged yet its size as valid, and
    // SAVE_TTK, whose size is 0, gives 0 for both.
    EXPECT_EQ(MemoryCard_IsDamagedBySize(5, SAVE_NNN), 1);
    EXPECT_EQ(MemoryCard_IsDamagedBySize(5, SAVE_REP), 0);
    EXPECT_EQ(MemoryCard_IsDamagedBySize(5, SAVE_TTK), 0);
    EXPECT_EQ(MemoryCard_IsSizeValid(5, SAVE_TTK), 0);
    EXPECT_EQ(MemoryCard_IsSizeValid(5, SAVE_NNN), 1);
}

TEST_F(SaveRecordTest, HeaderCheckCoversEverythingAfterTheCheckWord)
{
    std::vector<uint8_t> rec = SaveRecord_Write(SAVE_REC, {});
    ASSERT_EQ(rec.size(), 32u);
    EXPECT_EQ(MemoryCard_CheckHeader(32, rec.data()), 1);
    EXPECT_EQ(Crc32_OfBytes(rec.data() + 4, 28), SaveRecord_Crc32(rec.data() + 4, 28));
    std::vector<uint8_t> mine(32, 0);
    MemoryCard_WriteHeader(32, mine.data());
    EXPECT_EQ(mine, rec) << "the engine's header equals the independent writer's";
    // Byte 0 lies in the check word itself, 4 is the first byte it covers, and 20 and 31 are
    // padding, which is covered too.
    for (uint32_t at : {0u, 4u, 20u, 31u}) {
        std::vector<uint8_t> bad = rec;
        bad[at] ^= 1;
        EXPECT_EQ(MemoryCard_CheckHeader(32, bad.data()), 0) << "byte " << at;
    }
    // Four bytes hold the check word and nothing for it to cover.
    EXPECT_EQ(MemoryCard_CheckHeader(4, rec.data()), 0);
}

TEST_F(SaveRecordTest, NamesTypesAndExtensions)
{
    EXPECT_EQ(MemoryCard_TypeOfName(u"Season 1.TMG"), SAVE_TMG);
    EXPECT_EQ(MemoryCard_TypeOfName(u"Season.1.TMG"), SAVE_TMG);
    EXPECT_EQ(MemoryCard_TypeOfName(u"Roster.ros"), SAVE_NNN) << "codes compare case-sensitively";
    EXPECT_EQ(MemoryCard_TypeOfName(u"NoDot"), SAVE_NNN);
    EXPECT_EQ(MemoryCard_TypeOfName(u"A.XYZ"), SAVE_NNN);
    char16_t base[64];
    MemoryCard_BaseName(base, 64, u"Season.1.TMG");
    EXPECT_EQ(std::u16string(base), u"Season.1");
    char16_t name[64] = u"Season 1.PMG";
    MemoryCard_SetExtension(name, 64, SAVE_TMG);
    EXPECT_EQ(std::u16string(name), u"Season 1.TMG");
    MemoryCard_SetExtension(name, 64, SAVE_TMG);
    EXPECT_EQ(std::u16string(name), u"Season 1.TMG");
    EXPECT_EQ(MemoryCard_IsValidName(u"Season 1.TMG"), 1);
    EXPECT_EQ(MemoryCard_IsValidName(u"Season-1.TMG"), 0);
    EXPECT_EQ(MemoryCard_IsValidName(u"Caf\u00e9.TMG"), 0);
    EXPECT_EQ(MemoryCard_TypeMask(SAVE_SSL), 0x80000000u);
    EXPECT_EQ(MemoryCard_IsExportType(SAVE_RFG), 1);
    EXPECT_EQ(MemoryCard_IsExportType(SAVE_REP), 0);
}

// The callback gets just a name, so the taken names have to sit outside it, where a test can set
// them before the call.
std::vector<std::u16string> g_listed;
int32_t Listed(const char16_t* name)
{
    for (const std::u16string& n : g_listed)
        if (n == name) return 1;
    return 0;
}

TEST_F(SaveRecordTest, FreeNamesCountUpAndShortenTheBase)
{
    char16_t out[64];
    g_listed = {};
    MemoryCard_MakeFreeName(out, 64, u"Settings", 20, SAVE_STG, Listed);
    EXPECT_EQ(std::u16string(out), u"Settings1.STG");
    g_listed = {u"Settings1.STG"};
    MemoryCard_MakeFreeName(out, 64, u"Settings", 20, SAVE_STG, Listed);
    EXPECT_EQ(std::u16string(out), u"Settings2.STG");
    g_listed = {};
    // The limit of 20 covers base and number but not the extension: 20 letters lose one to make
    // room for the 1, 21 lose two.
    MemoryCard_MakeFreeName(out, 64, u"A twenty one letters", 20, SAVE_STG, Listed);
    EXPECT_EQ(std::u16string(out), u"A twenty one letter1.STG") << "base and number fit the maximum";
    MemoryCard_MakeFreeName(out, 64, u"ABCDEFGHIJKLMNOPQRSTU", 20, SAVE_STG, Listed);
    EXPECT_EQ(std::u16string(out), u"ABCDEFGHIJKLMNOPQRS1.STG") << "a 21-character base is cut";
}

}  // namespace
