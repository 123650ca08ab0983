#include "tests/support/sample_list.h"
#include <gtest/gtest.h>

#include <string>

#include "common/code/shell/saverecord.h"
#include "common/code/shell/savelist.h"
#include "common/code/standins/standin.h"

namespace {

class SaveListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SaveList_ClearAll();
    }
    void TearDown() override
    {
        SaveList_ClearAll();
        StandIn_Reset();
    }
    static int32_t Add(int32_t kind, const char16_t* name) { return SaveList_Add(kind, name, name, 0xFFFF, 7, 1, 2, 3); }
};

// Nonzero keeps an entry visible, so this filter hides the SAVE_ROS kind.
int32_t HideRoster(const char16_t*, int32_t kind) { return kind != SAVE_ROS; }

TEST_F(SaveListTest, FullListRefusesTheNextAdd)
{
    for (int32_t i = 0; i < SAVE_LIST_CAPACITY; ++i) EXPECT_EQ(Add(SAVE_STG, u"A.STG"), i + 1);
    EXPECT_EQ(Add(SAVE_STG, u"B.STG"), SAVE_LIST_CAPACITY);
    EXPECT_EQ(SaveList_GetCount(), SAVE_LIST_CAPACITY);
}

TEST_F(SaveListTest, FilteredEntriesAreNeverVisible)
{
    SaveList_SetFilter(HideRoster);
    Add(SAVE_STG, u"A.STG");
    Add(SAVE_ROS, u"B.ROS");
    Add(SAVE_STG, u"C.STG");
    uint32_t all = 0xFFFFFFFFu;
    EXPECT_EQ(SaveList_GetCount(), 3);
    EXPECT_EQ(SaveList_CountVisible(all), 2);
    // Positions count visible entries: B.ROS is skipped, so position 1 is C.STG.
    EXPECT_EQ(std::u16string(SaveList_GetFileName(all, 1)), u"C.STG");
    EXPECT_EQ(SaveList_GetVisible(all, 2), nullptr);
    EXPECT_EQ(SaveList_GetUser(all, 5), 0x7FFFFFFF);
    EXPECT_EQ(SaveList_GetValue(all, 5), -1);
    EXPECT_EQ(SaveList_GetKind(MemoryCard_TypeMask(SAVE_ROS), 0), 0);
}

TEST_F(SaveListTest, RemovalShiftsAndRebuildsTheWidget)
{
    Add(SAVE_STG, u"A.STG");
    Add(SAVE_STG, u"B.STG");
    Add(SAVE_STG, u"C.STG");
    SampleList() = SAMPLE_LIST_STATE{};
    SampleList().rows = 3;
    MENU_LIST widget;
    MenuList_Reset(&widget);
    MenuList_InitFromDescriptor(&widget, &kSampleListDescriptor, nullptr, 0, 600, 0, 400);
    SaveList_RefreshWidget(0x1, &widget, 0);
    EXPECT_EQ(SampleList().refreshed, 0) << "same rows, no change";
    SaveList_Remove(0);
    EXPECT_EQ(std::u16string(SaveList_GetFileName(0x1, 0)), u"B.STG");
    // Brings the count from 2 back to 3, the row count the widget started with.
    SaveList_Add(SAVE_STG, u"D.STG", u"D", 0, 0, 0, 0, 0);
    SaveList_RefreshWidget(0x1, &widget, 0);
    EXPECT_EQ(SampleList().refreshed, 1) << "a removal rebuilds even at the same count";
    MenuList_Clear(&widget);
    EXPECT_EQ(SaveList_GetVisible(0x1, 2)->size, 1) << "a file of 0 blocks counts 1";
    SaveList_Remove(7);
    EXPECT_EQ(SaveList_GetCount(), 3);
}

}  // namespace
