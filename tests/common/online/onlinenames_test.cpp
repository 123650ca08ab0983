// The names the screens show for session users and the bands of their ratings.
#include <gtest/gtest.h>

#include <string>

#include "common/code/online/onlinenames.h"
#include "common/code/online/onlinesession.h"

namespace {

// Checks which name and flag a session user is shown with, and how the rating bands are kept in
// order and in number. The name table and the value classes are shared by the whole program and
// outlast a single test. The fixture therefore clears both after each test, so that no entry or
// class set leaks into the next.
class OnlineNamesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        OnlineNames_Clear();
        OnlineClient_SetValueClasses(nullptr, 0);
    }
};

TEST_F(OnlineNamesTest, TheClientsEntryComesFirstThenTheSessionName)
{
    ONLINEUSER user;
    user.userId = 42;
    EXPECT_EQ(OnlineClient_GetNameEntry(&user), nullptr) << "no entry and no name";
    EXPECT_EQ(OnlineClient_GetNameEntry(nullptr), nullptr);
    // The text has 18 characters, so the final "s!" is cut and 16 remain.
    user.SetName(u"Seventeen letters!");
    const ONLINE_NAME_ENTRY* plain = OnlineClient_GetNameEntry(&user);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::u16string(plain->name), u"Seventeen letter") << "a user keeps 16 characters";
    EXPECT_EQ(plain->flag, 0u);
    ASSERT_EQ(OnlineNames_Set(42, u"The Client's Name", 1), 1);
    const ONLINE_NAME_ENTRY* entry = OnlineClient_GetNameEntry(&user);
    EXPECT_EQ(std::u16string(entry->name), u"The Client's Name");
    EXPECT_EQ(entry->flag, 1u);
    // A null name removes the id's entry, after which the lookup falls back to the session's own
    // name with flag 0.
    OnlineNames_Set(42, nullptr, 0);
    EXPECT_EQ(OnlineClient_GetNameEntry(&user)->flag, 0u) << "removed: the session's name again";
}

TEST_F(OnlineNamesTest, TheTableHoldsEveryUserOfAFullSessionAndNoMore)
{
    for (int32_t i = 0; i < ONLINE_NAME_ENTRIES; ++i) EXPECT_EQ(OnlineNames_Set(100 + i, u"n", 0), 1);
    // Id 1 is not among the ids from 100 up that fill the table, so it needs a free place and gets
    // 0.
    EXPECT_EQ(OnlineNames_Set(1, u"one more", 0), 0);
    EXPECT_EQ(OnlineNames_Set(100, u"renamed", 1), 1) << "a known id is replaced in place";
}

TEST_F(OnlineNamesTest, RatingsFallIntoAscendingBandsAndSetClassesAreBounded)
{
    int32_t count = 0;
    const ONLINE_VALUE_CLASS* bands = OnlineClient_GetValueClasses(&count);
    ASSERT_GE(count, 2);
    for (int32_t i = 1; i < count; ++i) EXPECT_LT(bands[i - 1].upperBound, bands[i].upperBound);
    EXPECT_GT(bands[count - 1].upperBound, 1e30f) << "every rating has a band";
    ONLINE_VALUE_CLASS many[12] = {};
    // A set larger than the table is cut to the maximum, not refused.
    OnlineClient_SetValueClasses(many, 12);
    OnlineClient_GetValueClasses(&count);
    EXPECT_EQ(count, ONLINE_VALUE_CLASSES_MAX);
}

}  // namespace
