/*
 * Checks the table of user slots, the ordered list of slots pending for activation, and the
 * requests that fill that list. A slot must hold a file before it can be activated, and a request
 * is first mapped to a slot by league mode and franchise setting, then queued. Slots, game mode
 * and settings are global state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/code/shell/userslot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/gametrackmenu.h"
#include "tests/support/league_teams.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

class UserSlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameMode_Reset();
        UserSlot_Init();
        // Activation depends on this switch: with it at 0, UserSlot_Activate returns 0 even for a
        // slot that holds a file.
        GameSettings_GetRecord()->userSlotSwitch = 1;
        GameSettings_GetRecord()->simpleFranchise = 0;
    }
    void TearDown() override
    {
        GameSettings_GetRecord()->simpleFranchise = 0;
        UserSlot_Init();
        UserSlot_SetRawSave(nullptr);
        StandIn_Reset();
        GameMode_Reset();
    }
    // The third argument stays 0 because -1 there marks the slot as holding no file.
    static void Give(int32_t slot, const char16_t* name) { UserSlot_Set(slot, 0, 0, name, name, 0); }
};

TEST_F(UserSlotTest, ActivationKeepsOneEntryPerSlotInOrder)
{
    // Activate returns the record's address when it queues a slot, -1 for an empty slot and the
    // position for one already pending. A 0 is therefore ambiguous: it can mean no slot, position
    // 0 or the switch being off.
    EXPECT_EQ(UserSlot_Activate(USER_SLOT_NONE), 0);
    EXPECT_EQ(UserSlot_Activate(2), -1) << "an empty slot";
    Give(2, u"Roster");
    Give(0, u"Settings1");
    Give(14, u"Sliders");
    EXPECT_EQ(UserSlot_Activate(2), reinterpret_cast<intptr_t>(UserSlot_GetRecord(2)));
    EXPECT_EQ(UserSlot_Activate(0), reinterpret_cast<intptr_t>(UserSlot_GetRecord(0)));
    EXPECT_EQ(UserSlot_Activate(2), 0) << "already pending: its position";
    EXPECT_EQ(UserSlot_Activate(14), reinterpret_cast<intptr_t>(UserSlot_GetRecord(14)));
    EXPECT_EQ(UserSlot_ActiveCount(), 3);
    // Removal closes the gap: pending slots 2, 0, 14 become 0, 14, so position 2 now lies past the
    // end and gives USER_SLOT_NONE and a null view.
    EXPECT_EQ(UserSlot_Deactivate(2), 1);
    EXPECT_EQ(UserSlot_ActiveSlot(0), 0);
    EXPECT_EQ(UserSlot_ActiveSlot(1), 14);
    EXPECT_EQ(UserSlot_ActiveSlot(2), USER_SLOT_NONE);
    EXPECT_EQ(UserSlot_ActiveView(2), nullptr);
    EXPECT_EQ(std::u16string(UserSlot_ActiveView(1)->baseName), u"Sliders");

    GameSettings_GetRecord()->userSlotSwitch = 0;
    // Slot 2 still holds its file but is no longer pending, so this 0 comes from the switch and
    // not from a position.
    EXPECT_EQ(UserSlot_Activate(2), 0) << "the autosave option off";
}

TEST_F(UserSlotTest, ARefreshDropsThePendingSlotsAModeChangeEmptiedAndKeepsTheOrder)
{
    Give(2, u"Roster");
    Give(6, u"Playoffs");
    Give(14, u"Sliders");
    for (int32_t slot : {2, 6, 14}) ASSERT_NE(UserSlot_Activate(slot), 0);
    UserSlot_Refresh();
    EXPECT_EQ(UserSlot_ActiveCount(), 3) << "every slot still holds its file";
    UserSlot_Clear(6);
    // Refresh compares the pending list with the slots as they are now, so it has to follow the
    // Clear. Here 2, 6, 14 shrinks to 2, 14.
    UserSlot_Refresh();
    ASSERT_EQ(UserSlot_ActiveCount(), 2);
    EXPECT_EQ(UserSlot_ActiveSlot(0), 2);
    EXPECT_EQ(UserSlot_ActiveSlot(1), 14);
    UserSlot_ClearAll();
    UserSlot_Refresh();
    EXPECT_EQ(UserSlot_ActiveCount(), 0);
}

TEST_F(UserSlotTest, SlotStatesAndPorts)
{
    EXPECT_EQ(UserSlot_GetSlotState(USER_SLOT_NONE), 1);
    EXPECT_EQ(UserSlot_GetSlotState(3), 1) << "an empty slot";
    UserSlot_Set(3, 0, -1, u"Plays", u"Plays", 5);
    EXPECT_EQ(UserSlot_IsSignedIn(3), 0) << "word B -1 holds no file";
    UserSlot_Set(3, 0, 0, u"Plays", u"Plays", 5);
    EXPECT_EQ(UserSlot_IsSignedIn(3), 1);
    EXPECT_EQ(UserSlot_IsClean(3), 0);
    UserSlot_ClearState(3);
    EXPECT_EQ(UserSlot_IsClean(3), 1);
    // The ends checked fit slot = port + 8: port 0 gives 8 and port 4 gives 12, while port 5 is
    // out of range.
    EXPECT_EQ(UserSlot_FromPort(0), 8);
    EXPECT_EQ(UserSlot_FromPort(4), 12);
    EXPECT_EQ(UserSlot_FromPort(5), USER_SLOT_NONE);
    EXPECT_EQ(UserSlot_ToPort(12), 4);
    EXPECT_EQ(UserSlot_ToPort(2), -1);
    // For type 3 the second argument picks the port, so 2 gives 8 + 2 = 10.
    EXPECT_EQ(UserSlot_FromType(3, 2), 10);
    EXPECT_EQ(UserSlot_FromType(17, 0), 14);
    EXPECT_EQ(UserSlot_FromType(4, 0), USER_SLOT_NONE);
    EXPECT_EQ(UserSlot_GetType(USER_SLOT_NONE), 0);
    // The argument is not a slot number: 0 empties slot 3, whose two words were both set to 0.
    UserSlot_ForgetFile(0);
    EXPECT_EQ(UserSlot_IsSignedIn(3), 0);
}

TEST_F(UserSlotTest, RequestsMapByLeagueMode)
{
    struct ROW {
        int32_t mode;
        int32_t variant;
        int32_t kind;
        int32_t slot;
    };
    const ROW rows[] = {
        {0, 0, 0, 0}, {0, 0, 4, 17}, {0, 0, 5, 15}, {0, 0, 6, 14}, {0, 0, 7, 16}, {1, 0, 0, 7},
        {5, 0, 3, 6}, {2, 0, 2, 4},  {2, 1, 2, 5},  {3, 0, 0, 17}, {3, 0, 1, 1},  {4, 0, 2, 17},
    };
    for (const ROW& r : rows) {
        GameMode_SetType(r.mode);
        // Written for every row, so a variant of 1 cannot carry over into the next one. In mode 2,
        // kind 2 maps to slot 4 with variant 0 and to slot 5 with variant 1.
        GameSettings_GetRecord()->simpleFranchise = r.variant;
        EXPECT_EQ(UserSlot_RequestSlot(r.kind), r.slot) << "mode " << r.mode << " kind " << r.kind;
    }
}

TEST_F(UserSlotTest, FranchiseRosterRequestQueuesSlotFive)
{
    GameMode_SetType(2);
    GameSettings_GetRecord()->simpleFranchise = 1;
    Give(5, u"Franchise");
    // Kind 2 is stored in word 4 in this mode, yet queuing still resolves it to slot 5, the slot
    // filled above.
    UserSlot_SetState(2, 1);
    EXPECT_EQ(UserSlot_GetState(4), 1) << "league modes use word 4";
    EXPECT_EQ(UserSlot_AnyPending(), 1);
    UserSlot_QueueRequests();
    EXPECT_EQ(UserSlot_ActiveCount(), 1);
    EXPECT_EQ(UserSlot_ActiveSlot(0), 5);

    UserSlot_ClearRequests();
    // The flag is raised only around SetState, since the refusal is decided when the request is
    // made. It is global and TearDown makes no call for it, so it is lowered at once.
    GameTrack_GetState()->active = 1;
    UserSlot_SetState(2, 1);
    GameTrack_GetState()->active = 0;
    EXPECT_EQ(UserSlot_GetState(2), 0) << "refused during a game-track session";
}

TEST_F(UserSlotTest, OnlineSettingsRequestQueuesNothing)
{
    GameMode_SetType(3);
    // Slot 0 is filled so that an empty slot cannot be the reason why nothing is queued.
    Give(0, u"Settings1");
    UserSlot_SetState(0, 1);
    UserSlot_QueueRequests();
    EXPECT_EQ(UserSlot_ActiveCount(), 0);
}

TEST_F(UserSlotTest, RawSaveKeepsItsOwnNameCopy)
{
    char16_t name[8] = u"Raw";
    USER_RAW_SAVE raw = {20, name, nullptr, 32, 0, 0, 0};
    UserSlot_SetRawSave(&raw);
    // Changing the caller's buffer after the call shows that the name was copied. A kept pointer
    // would read "Xaw", and would dangle once this local array is gone.
    name[0] = u'X';
    ASSERT_NE(UserSlot_GetRawSave(), nullptr);
    EXPECT_EQ(std::u16string(UserSlot_GetRawSave()->baseName), u"Raw");
    UserSlot_SetRawSave(nullptr);
    EXPECT_EQ(UserSlot_GetRawSave(), nullptr);
}

}  // namespace
