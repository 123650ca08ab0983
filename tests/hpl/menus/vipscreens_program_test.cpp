// The VIP screens through the program booted on the sample folder: the main screen opens on its
// "vip_main" layout and names the VIP bound for viewing, and its statistics item opens the pages
// on their own layouts, the career averages with their list of the VIP's 22 averages; reached
// from the front end's bar with no VIP bound, it opens the chooser over the user's save folder,
// whose chosen record becomes the VIP the screen names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/vipprofile.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/shell/gameloop.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/wstr.h"
#include "hpl/code/menus/profilescreen.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/layout_text.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "tests/support/user_save_folder.h"
#include "tools/saves/saverecordwriter.h"
#include "tools/saves/vipwriter.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;
constexpr int32_t kVipSlot = 3;
constexpr int32_t kMainBarFeatures = 4;
constexpr int32_t kFeaturesMyLeague = 1;
constexpr int32_t kMyLeagueVip = 2;

class VipScreensProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PopupScript_Stop();
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        program.Stop();
        MemoryCard_ResetForTest();
        ProfileScreen_Reset();
        SlideOnNav_Reset();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
    }
    static bool Frames(MENU_CONTROLLER* menu, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            if (!GameFrame(menu)) return false;
        return true;
    }
    // What a field of the top page's layout shows, by element and field hash.
    static std::u16string Field(MENU_CONTROLLER* menu, NAME_HASH element, NAME_HASH field)
    {
        LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
        const LAYOUT_TEXT_ENTRY* e = layout != nullptr ? LayoutCallbacks_FindTextEntry(layout->textEntries, element, field) : nullptr;
        if (e == nullptr) return u"<unbound>";
        TEXT_HANDLE text;
        TEXT_BOX style{};
        LAYOUT_TEXT_CONTEXT call{layout->name, {0}, menu, &text, &style, nullptr, layout, nullptr};
        LayoutCallbacks_FillText(e, &call);
        std::u16string s = LayoutText_Resolve(text);
        TextHandle_Release(&text);
        return s;
    }
    SAMPLE_PROGRAM program;
};

// A user record as the profile save writes it: the profile, VIP games for a VIP, the user block.
std::vector<uint8_t> UserRecord(const char16_t* name, bool withGames)
{
    std::vector<uint8_t> payload(static_cast<uint32_t>(PROFILE_RECORD_SIZE) + SAVE_USER_BLOCK_SIZE, 0);
    PROFILE_SLOT* profile = reinterpret_cast<PROFILE_SLOT*>(payload.data());
    Str_CopyBounded(profile->name, name, PROFILE_NAME_LENGTH);
    Str_CopyBounded(profile->displayName, name, PROFILE_NAME_LENGTH);
    profile->id = 900 + static_cast<uint32_t>(name[0]);
    if (withGames) VipWriter_Fill(Profile_GetRecordVipBlock(profile), VIP_WRITER_SAMPLE_SEED, name);
    return SaveRecord_Write(SAVE_USR, payload);
}

// The save folder made before the program starts and let go after it stopped.
class VipChooserProgramTest : public VipScreensProgramTest {
protected:
    USER_SAVE_FOLDER saves;
};

TEST_F(VipScreensProgramTest, TheMainScreenNamesTheViewedVipAndOpensItsStatisticsPages)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Profile_Create(kVipSlot, u"Vip", 0, 0), 1);
    VipWriter_Fill(Profile_GetVipBlock(kVipSlot), VIP_WRITER_SAMPLE_SEED, u"Vip");
    // Bound for viewing as the VIP list binds its choice: a copy in the viewer's record.
    PROFILE_SLOT* viewed = LoadedProfile_Acquire(LOADED_PROFILE_VIEWER);
    ASSERT_NE(viewed, nullptr);
    std::memcpy(viewed, Profile_GetSlot(kVipSlot), sizeof *viewed);
    Menu_PopToBaseAndReplace(menu, &VIPProfileMenu_Main);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_Main);
    ASSERT_NE(Menu_GetLayout(menu), nullptr) << "the sample folder's \"vip_main\"";
    EXPECT_NE(Layout_FindElement(Menu_GetLayout(menu), 0x8508B821u), nullptr) << "with the VIP panel";
    EXPECT_EQ(Field(menu, 0x8508B821u, 0xD6ED537Eu), u"Vip") << "the viewed VIP's name";
    EXPECT_EQ(Field(menu, 0x717EB8C1u, 0xAFF85D42u), u"Statistics");
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_BoxScore);
    ASSERT_NE(Menu_GetLayout(menu), nullptr);
    EXPECT_NE(Layout_FindElement(Menu_GetLayout(menu), VIP_CELL_ELEMENT), nullptr) << "\"vip_boxscore\" with its cells";
    EXPECT_EQ(Field(menu, 0x57D5BC8Eu, 0x4A513BB8u), u"Last game") << "the page's title";
    EXPECT_EQ(Field(menu, 0x4409A196u, 0xF37F2151u), u"Vip");
    Menu_SendEvent(menu, 0, 14);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_CareerAverage);
    MENU_LIST* list = Menu_GetList(menu, 0);
    ASSERT_NE(list, nullptr) << "the career averages' list";
    EXPECT_EQ(list->rows, 22);
}

TEST_F(VipChooserProgramTest, FromTheBarTheChooserListsTheSavedVipsAndTheMainScreenNamesTheOneChosen)
{
    ASSERT_EQ(saves.Put("Ann.USR", UserRecord(u"Ann", false)), 1);
    ASSERT_EQ(saves.Put("Vip.USR", UserRecord(u"Vip", true)), 1);
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(LoadedProfile_Find(LOADED_PROFILE_VIEWER), nullptr);

    // main bar, features, the league's own bar, the VIP entry
    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    for (int32_t entry : {kMainBarFeatures, kFeaturesMyLeague, kMyLeagueVip}) SampleProgram_ChooseBarEntry(menu, entry, kSlot);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &VIPMemoryMenu_SelectVIP; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &VIPMemoryMenu_SelectVIP) << "no VIP bound: the main screen opens the chooser";
    ASSERT_TRUE(Frames(menu, 2));
    MENU_LIST* list = Menu_GetList(menu, 0);
    ASSERT_NE(list, nullptr) << "the chooser's list of records";
    ASSERT_EQ(list->rows, 2) << "every user record is offered";
    int32_t vipRow = -1;
    for (int32_t row = 0; row < list->rows; ++row) {
        const LIST_CELL* cell = MenuList_GetCell(list, row, 0);
        ASSERT_NE(cell, nullptr);
        if (LayoutText_Resolve(cell->text) == u"Vip") vipRow = row;
    }
    ASSERT_GE(vipRow, 0) << "the records are listed by name";

    PopupScript_Start({1, 1, 1});
    MenuList_SetCursor(list, vipRow);
    Menu_SetPad(menu, kSlot);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &VIPProfileMenu_Main; ++i) ASSERT_TRUE(GameFrame(menu));
    PopupScript_Stop();
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_Main) << "the chooser closes on its choice";
    const PROFILE_SLOT* viewed = LoadedProfile_Find(LOADED_PROFILE_VIEWER);
    ASSERT_NE(viewed, nullptr) << "the chosen record is bound for viewing";
    EXPECT_EQ(std::u16string(Profile_GetName(viewed)), u"Vip");
    ASSERT_TRUE(Frames(menu, 2));
    EXPECT_EQ(Field(menu, 0x8508B821u, 0xD6ED537Eu), u"Vip") << "the main screen names the chosen VIP";
    EXPECT_EQ(Menu_GetTop(menu), &VIPProfileMenu_Main) << "the chooser opens once a visit";
}

}  // namespace
