// The franchise option screen in the program booted on the sample folder: each row's value column
// is as wide as the widest of its value texts in the menu font, so every value fits.
#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/textbox.h"
#include "hpl/code/menus/franchiseoptions.h"
#include "hpl/code/menus/optionrows.h"
#include "tests/support/franchise_program.h"

namespace {

class FranchiseOptionsProgramTest : public FranchiseProgramTest {};

TEST_F(FranchiseOptionsProgramTest, EachRowsValueColumnFitsEveryValueText)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(StartFranchise(0), nullptr);
    Menu_Push(menu, &FranchiseMenu_FranchiseOptions);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_FranchiseOptions);
    const uint32_t font = LIST_FONT_DEFAULT;
    for (uint32_t row = 0; row < FRANCHISE_OPTIONS_ROWS; ++row) {
        MENU_ENTRY_STATE* state = Menu_GetEntryState(&FranchiseMenu_FranchiseOptions, row);
        ASSERT_NE(state, nullptr);
        const float width = OptionRow_ValueWidth(state, font);
        EXPECT_GT(width, 0.0f) << "row " << row << ": the sample texts are measured in the sample font";
        // Every value the row can take, stepped through its own operations.
        const int32_t values = static_cast<int32_t>(state->entry->maximum(state)) + 1;
        float widest = 0.0f;
        for (int32_t v = 0; v < values; ++v) {
            const float w = Text_MeasureHandleWidth(state->entry->valueText(state), font);
            EXPECT_LE(w, width) << "row " << row << " value " << v;
            widest = w > widest ? w : widest;
            state->entry->increase(state);
        }
        EXPECT_FLOAT_EQ(widest, width) << "row " << row << ": no wider than its widest value";
    }
}

}  // namespace
