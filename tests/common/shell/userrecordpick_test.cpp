// The user-record pickers over a real save folder: a record named like a signed-in profile is not
// offered for a profile slot, the chosen one loads into the target slot and the list closes; the
// VIP list shows every user record by name, binds the chosen one under its key (a side or the VIP
// viewer) and with auto-load on and exactly one record loads it without waiting for a choice.
#include "hpl/code/menus/profilescreen.h"

#include "tests/common/shell/saves_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/menus/menulist.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/profile.h"
#include "core/wstr.h"
#include "tests/support/layout_text.h"

namespace {

// Builds user-record files in the save folder that SavesTest sets up, then drives the pickers
// through the menus of the inherited owner. The table of loaded profiles is global, so SetUp
// initialises it for each test.
class UserRecordPickTest : public SavesTest {
protected:
    void SetUp() override
    {
        SavesTest::SetUp();
        LoadedProfile_Init();
    }
    void TearDown() override
    {
        // The popup and text-entry scripts and the profile screen are shut down before the base
        // fixture takes down what it set up, the reverse of the order in SetUp.
        PopupScript_Stop();
        TextEditScript_Stop();
        ProfileScreen_Reset();
        LoadedProfile_Release(LOADED_PROFILE_VIEWER);
        SavesTest::TearDown();
    }
    void PutUser(const char16_t* name, uint32_t id)
    {
        PROFILE_SLOT user{};
        Str_CopyBounded(user.name, name, PROFILE_NAME_LENGTH);
        Str_CopyBounded(user.displayName, name, PROFILE_NAME_LENGTH);
        user.id = id;
        // The payload is one profile record followed by the user block, all zero except for the
        // PROFILE_SLOT copied to its front. That copy checks no size, so the payload must stay at
        // least as large as PROFILE_SLOT.
        std::vector<uint8_t> payload(static_cast<uint32_t>(PROFILE_RECORD_SIZE) + SAVE_USER_BLOCK_SIZE, 0);
        std::memcpy(payload.data(), &user, sizeof user);
        std::string file;
        // Each UTF-16 unit is cut to one char, which keeps the name intact only for plain ASCII.
        // The file is named after the record, so "Bob" becomes "Bob.USR", and the tests rely on
        // that match.
        for (const char16_t* c = name; *c != 0; ++c) file.push_back(static_cast<char>(*c));
        Put(file + ".USR", SaveRecord_Write(SAVE_USR, payload));
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) Menu_UpdateController(Menu_GetControllerId(owner), 1.0f / 60.0f);
    }
};

TEST_F(UserRecordPickTest, ARecordNamedLikeASignedInProfileIsNotOfferedAndTheChosenOneLoadsIntoTheSlot)
{
    MemoryCard_SelectDevice();
    ASSERT_EQ(Profile_Create(0, u"Ann", 0, 1), 1);
    PutUser(u"Ann", 7);
    PutUser(u"Bob", 42);
    // Taken before the picker opens, so the last check can show that closing the list leads back
    // to this very screen.
    const MENU_DEFINITION* screen = Menu_GetTop(owner);
    VIPMemory_SelectUserRecord(owner, 3);
    Frames(2);
    ASSERT_EQ(Menu_GetTop(owner), &VIPMemoryMenu_SelectUserRecord);
    EXPECT_EQ(UserRecordPick_GetState()->targetSlot, 3);
    // Argument 0 asks for the profile-slot list and 1 for the VIP list. With Ann signed in and Ann
    // and Bob on disk, the first counts 1 and the second 2, and index 0 of the filtered list is
    // Bob.
    ASSERT_EQ(UserRecordPick_CountOffered(0), 1) << "Ann's own record is not offered";
    EXPECT_EQ(std::u16string(UserRecordPick_OfferedFile(0, 0)), u"Bob.USR");
    EXPECT_EQ(UserRecordPick_CountOffered(1), 2) << "the VIP list offers every user record";

    // The answers must be in place before the choice: no frame runs between Choose and the checks,
    // so the load has to finish inside that call.
    Answers({1, 1, 1});
    EXPECT_EQ(UserRecordPick_Choose(owner, 0), 1);
    ASSERT_EQ(Profile_IsSlotActive(3), 1);
    EXPECT_EQ(std::u16string(Profile_GetName(Profile_GetSlot(3))), u"Bob") << "loaded into the target slot";
    EXPECT_EQ(Menu_GetTop(owner), screen) << "a load that worked closes the list";
}

TEST_F(UserRecordPickTest, WithAutoLoadTheOnlyRecordLoadsWithoutAChoiceAndIsBoundUnderTheKey)
{
    MemoryCard_SelectDevice();
    PutUser(u"Cid", 9);
    const MENU_DEFINITION* screen = Menu_GetTop(owner);
    for (int32_t key : {LOADED_PROFILE_HOME, LOADED_PROFILE_AWAY, LOADED_PROFILE_VIEWER}) {
        // Clears what the round before bound. Without it, Cid would still be found under the home
        // key during the away round, and the check on the other keys would fail.
        LoadedProfile_Init();
        Answers({1, 1, 1});
        VIPMemory_SelectVIP(owner, key, 1);
        Frames(3);
        EXPECT_EQ(Menu_GetTop(owner), screen) << "key " << key << ": loaded at once; the list closed";
        const PROFILE_SLOT* vip = LoadedProfile_Find(key);
        ASSERT_NE(vip, nullptr) << "key " << key << " holds the chosen record";
        EXPECT_EQ(std::u16string(Profile_GetName(vip)), u"Cid");
        for (int32_t other = LOADED_PROFILE_HOME; other < LOADED_PROFILE_NONE; ++other) {
            if (other == key) continue;
            EXPECT_EQ(LoadedProfile_Find(other), nullptr) << "key " << key << ", not " << other;
        }
    }
    // These two values lie just outside the valid keys, which run from LOADED_PROFILE_HOME up to
    // but not including LOADED_PROFILE_NONE.
    for (int32_t key : {-1, static_cast<int32_t>(LOADED_PROFILE_NONE)}) {
        VIPMemory_SelectVIP(owner, key, 1);
        EXPECT_EQ(Menu_GetTop(owner), screen) << "no list for key " << key;
    }
}

TEST_F(UserRecordPickTest, TheVipListShowsTheRecordsByNameAndTheRowChosenIsLoaded)
{
    MemoryCard_SelectDevice();
    PutUser(u"Ann", 7);
    PutUser(u"Bob", 42);
    VIPMemory_SelectVIP(owner, LOADED_PROFILE_VIEWER, 0);
    Frames(2);
    ASSERT_EQ(Menu_GetTop(owner), &VIPMemoryMenu_SelectVIP) << "two records: the list waits for a choice";
    MENU_LIST* list = Menu_GetList(owner, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows, 2);
    std::vector<std::u16string> names;
    for (int32_t row = 0; row < 2; ++row) {
        const LIST_CELL* cell = MenuList_GetCell(list, row, 0);
        ASSERT_NE(cell, nullptr);
        names.push_back(LayoutText_Resolve(cell->text));
    }
    // Sorted because the test fixes which names are shown, not the order in which the folder
    // yields them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Ann", u"Bob"}));
    // Read while the list is still open. Row 1 may be either record, so the file name is kept and
    // later compared with the loaded name plus ".USR".
    const std::u16string second = UserRecordPick_OfferedFile(1, 1);
    MenuList_SetCursor(list, 1);
    Answers({1, 1, 1});
    // Goes through the menu's confirm event instead of calling UserRecordPick_Choose, so frames
    // have to run before the result is checked.
    Menu_SendEvent(owner, 0, MENU_EVENT_CONFIRM);
    Frames(2);
    const PROFILE_SLOT* vip = LoadedProfile_Find(LOADED_PROFILE_VIEWER);
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(std::u16string(Profile_GetName(vip)) + u".USR", second) << "the record under the cursor";
    EXPECT_NE(Menu_GetTop(owner), &VIPMemoryMenu_SelectVIP);
}

TEST_F(UserRecordPickTest, WithNoRecordTheListSaysSoAndCloses)
{
    MemoryCard_SelectDevice();
    const MENU_DEFINITION* screen = Menu_GetTop(owner);
    Answers({0});
    VIPMemory_SelectUserRecord(owner, 2);
    Frames(2);
    EXPECT_EQ(Menu_GetTop(owner), screen);
    // The message is looked up by its text id with the lowest bit set, the form in which the popup
    // script is expected to have recorded it.
    EXPECT_NE(std::find(PopupScript().messages.begin(), PopupScript().messages.end(), PROFILE_TEXT_NO_RECORD | 1u),
              PopupScript().messages.end());
}

}  // namespace
