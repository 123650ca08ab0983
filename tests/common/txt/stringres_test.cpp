/*
 * Exercises tables of entries made of two keys and a value, found by package and table name in a
 * loaded archive. The fixture registers the handler, then loads three small tables; the tests
 * count entries, select them by key or index, and hand damaged blocks straight to the checker.
 * Selection writes its result through the first argument and returns that pointer, which is why
 * the checks dereference the call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/code/txt/stringres.h"
#include "tests/common/txt/text_fixture.h"

namespace {

class StringResTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        StringRes_RegisterHandler();
        ARCHIVE_WRITER w;
        // Key 5 comes back after 7, so runs and matches differ, and the (9, 4) entries are split
        // by a (9, 5), so a match has to be searched for across the table.
        tables = KeyedStrings_WriteArchive({
            {Hash_Wide(u"groups"), {{5, 1, 0x10}, {5, 2, 0x20}, {7, 1, 0x30}, {5, 1, 0x40}}},
            {Hash_Wide(u"picks"), {{9, 4, 0x100}, {9, 5, 0x200}, {9, 4, 0x300}, {9, 4, 0x400}, {8, 4, 0x500}}},
            {Hash_Wide(u"empty"), {}},
        });
        ASSERT_TRUE(Archive_SaveFile(tmp / "keyed.iff", tables));
        std::u16string path = TextTest_Widen(tmp / "keyed.iff");
        ASSERT_TRUE(Resource_LoadContext(Resource_GetGlobal(), &context, Hash_Wide(u"TUTORIAL"), path.c_str(), 0,
                                         nullptr, nullptr, nullptr, 0, u"t", 1))
            << context.errorText;
    }
    void TearDown() override
    {
        // Unload comes before the handler is unregistered, the reverse of SetUp.
        context.Unload();
        StringRes_UnregisterHandler();
        TextTest::TearDown();
    }
    std::vector<uint8_t> tables;
    ZQSTATICCONTEXT context;
};

TEST_F(StringResTest, CountsGroupsAndKeys)
{
    EXPECT_EQ(StringRes_CountGroups(u"TUTORIAL", u"groups"), 3) << "keys 5, 5, 7, 5 make three runs";
    EXPECT_EQ(StringRes_Count(u"TUTORIAL", u"groups"), 4);
    // Counts matches wherever they stand: entries 0, 1 and 3 have key 5, although they lie in two
    // runs.
    EXPECT_EQ(StringRes_CountKey(nullptr, u"groups", 5), 3) << "a null package finds it in any";
    EXPECT_EQ(StringRes_CountKeys(u"", u"picks", 9, 4), 3);
    EXPECT_EQ(StringRes_Count(u"OTHER", u"groups"), 0) << "a wrong package is not loaded";
    EXPECT_EQ(StringRes_Count(u"TUTORIAL", u"missing"), 0);
}

TEST_F(StringResTest, SelectionByKeysAndIndex)
{
    uint32_t out, key0 = 0, key1 = 0;
    // The text form sets bit 0 of the stored value, 0x300 becoming 0x301, while StringRes_GetText
    // below returns it as stored.
    EXPECT_EQ(*StringRes_PickText(&out, u"TUTORIAL", u"picks", 9, 4, 7), 0x301u) << "7 mod 3 is the second match";
    EXPECT_EQ(*StringRes_GetText(&out, u"TUTORIAL", u"picks", 9, 4, 7), 0x300u);
    EXPECT_EQ(*StringRes_NthValueForKey(&out, u"TUTORIAL", u"groups", 5, -1, &key1), STRINGRES_NOT_FOUND)
        << "a negative remainder matches nothing";
    // Here 5 is the index, not the second key. Four entries have first key 9, and 5 mod 4 = 1
    // picks the second of them, (9, 5).
    EXPECT_EQ(*StringRes_NthValueForKey(&out, u"TUTORIAL", u"picks", 9, 5, &key1), 0x200u);
    EXPECT_EQ(key1, 5u);
    EXPECT_EQ(*StringRes_NthTextForKey(&out, u"TUTORIAL", u"picks", 1, 0, nullptr), 0u);
    EXPECT_EQ(*StringRes_ValueAt(&out, u"TUTORIAL", u"picks", 6, &key0, &key1), 0x200u) << "6 mod 5";
    EXPECT_EQ(key0, 9u);
    EXPECT_EQ(*StringRes_ValueAt(&out, u"TUTORIAL", u"picks", -1, nullptr, nullptr), STRINGRES_NOT_FOUND)
        << "a negative index reaches nothing before the table";
    // On a miss the text calls answer 0, where the value calls answer STRINGRES_NOT_FOUND.
    EXPECT_EQ(*StringRes_TextAt(&out, u"TUTORIAL", u"picks", -3, nullptr, nullptr), 0u);
}

// Indexes are taken modulo the number of entries, so a count of zero has to be answered before any
// division.
TEST_F(StringResTest, EmptyTableAnswersNotFound)
{
    uint32_t out;
    EXPECT_EQ(StringRes_Count(nullptr, u"empty"), 0);
    EXPECT_EQ(StringRes_CountGroups(nullptr, u"empty"), 0);
    EXPECT_EQ(StringRes_CountKey(nullptr, u"empty", 5), 0);
    EXPECT_EQ(*StringRes_ValueAt(&out, nullptr, u"empty", 0, nullptr, nullptr), STRINGRES_NOT_FOUND);
    EXPECT_EQ(*StringRes_PickText(&out, nullptr, u"empty", 5, 1, 0), 0u);
}

TEST_F(StringResTest, DamagedTablesAreRefusedAndLeftAsStored)
{
    const std::vector<uint8_t> good = KeyedStrings_WriteBlock({{1, 2, 3}, {4, 5, 6}});
    ASSERT_TRUE(StringRes_Check(good.data(), static_cast<uint32_t>(good.size()), nullptr));
    // The word at 0 is the entry count, read as signed, so 0xFFFFFFFF is -1; a count of 3 claims
    // one entry more than the block holds. The word at 4 places the entry array.
    struct CASE {
        uint32_t at, value;
        const char* error;
    } cases[] = {
        {0, 0xFFFFFFFFu, "keyed string table: negative entry count"},
        {0, 3, "keyed string table: the entry array lies outside the block"},
        {4, 0x100, "keyed string table: the entry array lies outside the block"},
        {4, 1, "keyed string table: the entry array lies outside the block"},
    };
    for (const CASE& k : cases) {
        std::vector<uint8_t> bad = good;
        std::memcpy(&bad[k.at], &k.value, 4);
        const std::vector<uint8_t> before = bad;
        const char* error = nullptr;
        EXPECT_FALSE(StringRes_Check(bad.data(), static_cast<uint32_t>(bad.size()), &error));
        EXPECT_STREQ(error, k.error);
        EXPECT_EQ(bad, before);
    }
    // The load writes the entry reference in place: a table at an odd address is refused.
    std::vector<uint32_t> words(good.size() / 4 + 2, 0);
    // The vector of words is aligned, so one byte further is sure to be an odd address; the two
    // spare words leave room for the shifted copy.
    uint8_t* odd = reinterpret_cast<uint8_t*>(words.data()) + 1;
    std::memcpy(odd, good.data(), good.size());
    const char* error = nullptr;
    EXPECT_FALSE(StringRes_Check(odd, static_cast<uint32_t>(good.size()), &error));
    EXPECT_STREQ(error, "keyed string table: the table is not aligned to its words");
}

}  // namespace
