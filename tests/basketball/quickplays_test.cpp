/*
 * Checks the table of quick-play slots kept per playbook, its save image, and the working copy
 * that each side of a game takes from it. Values travel one way: a set-up call copies a playbook's
 * slots to a side, and later changes to that side stay there. The table, the sides and the game
 * settings are global, so the fixture puts them back around each test. Further cases cover inbound
 * plays, label ids and arguments outside the tables.
 */
#include "basketball/code/quickplays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

// Expected defaults, indexed by slot. After a reset each playbook holds the first row, and the
// second is the one defensive row they share.
const int32_t kOffence[8] = {11, 60, 67, 78, 0x30000, 0x30001, 0x30002, 0x30003};
const int32_t kDefence[8] = {0x50002, 0x50003, 0x50004, 0x50008, 0x50000, 0x50001, 0x50007, 0x50006};

// The table is reset on both sides of a test, so a failed test cannot pass its values on. The game
// settings are blanked too, because the last test sets teams and a game type.
class QuickPlayStore : public ::testing::Test {
protected:
    void SetUp() override { QuickPlaySlots_ResetAll(); }
    void TearDown() override
    {
        QuickPlaySlots_ResetAll();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
};

TEST_F(QuickPlayStore, AResetGivesEveryPlaybookTheDefaultSlots)
{
    // Both kinds are changed first, so the reset has something to undo: slot 2 of playbook 5 must
    // go from 99 back to 67.
    QuickPlaySlots_Set(5, QUICKPLAY_KIND_OFFENCE, 2, 99);
    QuickPlaySlots_Set(0, QUICKPLAY_KIND_DEFENCE, 7, 0x50005);
    QuickPlaySlots_ResetAll();
    for (int32_t p = 0; p < QUICKPLAY_PLAYBOOKS; ++p) {
        for (int32_t s = 0; s < QUICKPLAY_SLOTS; ++s) {
            EXPECT_EQ(QuickPlaySlots_Get(p, QUICKPLAY_KIND_OFFENCE, s), kOffence[s]) << "playbook " << p << " slot " << s;
            EXPECT_EQ(QuickPlaySlots_Get(p, QUICKPLAY_KIND_DEFENCE, s), kDefence[s]);
        }
    }
}

TEST_F(QuickPlayStore, TheDefensiveSlotsAreSharedByEveryPlaybook)
{
    // Written through playbook 3 and read through each of them. The value differs from slot 4's
    // default of 0x50000, so an ignored write would show.
    QuickPlaySlots_Set(3, QUICKPLAY_KIND_DEFENCE, 4, 0x50007);
    for (int32_t p = 0; p < QUICKPLAY_PLAYBOOKS; ++p) EXPECT_EQ(QuickPlaySlots_Get(p, QUICKPLAY_KIND_DEFENCE, 4), 0x50007);
    QuickPlaySlots_Set(3, QUICKPLAY_KIND_OFFENCE, 4, 42);
    EXPECT_EQ(QuickPlaySlots_Get(3, QUICKPLAY_KIND_OFFENCE, 4), 42);
    EXPECT_EQ(QuickPlaySlots_Get(4, QUICKPLAY_KIND_OFFENCE, 4), kOffence[4]) << "an offensive slot is its playbook's own";
    // The second argument picks the kind to restore: 1 for the shared defence, 0 for the
    // playbook's own offence.
    QuickPlaySlots_ResetPlaybook(3, 1);
    EXPECT_EQ(QuickPlaySlots_Get(3, QUICKPLAY_KIND_DEFENCE, 4), kDefence[4]);
    EXPECT_EQ(QuickPlaySlots_Get(3, QUICKPLAY_KIND_OFFENCE, 4), 42) << "the defence reset leaves the offence";
    QuickPlaySlots_ResetPlaybook(3, 0);
    EXPECT_EQ(QuickPlaySlots_Get(3, QUICKPLAY_KIND_OFFENCE, 4), kOffence[4]);
}

TEST_F(QuickPlayStore, ASaveAndALoadRestoreAllTheWordsAndNothingElse)
{
    // With slots below 8, p * 100 + s is different for each pair, so a word saved in the wrong
    // place cannot pass for the right one.
    for (int32_t p = 0; p < QUICKPLAY_PLAYBOOKS; ++p)
        for (int32_t s = 0; s < QUICKPLAY_SLOTS; ++s) QuickPlaySlots_Set(p, QUICKPLAY_KIND_OFFENCE, s, p * 100 + s);
    // The order is reversed from the slot number: slot 1 gets 0x50000 + 6, the value looked for at
    // byte 1028 below.
    for (int32_t s = 0; s < QUICKPLAY_SLOTS; ++s) QuickPlaySlots_Set(0, QUICKPLAY_KIND_DEFENCE, s, 0x50000 + (7 - s));
    // 32 playbooks x 8 slots x 4 bytes make 1024, and 8 defensive words add 32.
    ASSERT_EQ(QuickPlaySlots_GetSaveSize(), 1056);
    // Four guard bytes follow the image; a save that ran past its size would overwrite the first
    // of them.
    std::vector<uint8_t> saved(QUICKPLAY_SAVE_SIZE + 4, 0xEE);
    QuickPlaySlots_Save(saved.data());
    EXPECT_EQ(saved[QUICKPLAY_SAVE_SIZE], 0xEE) << "exactly 1,056 bytes";
    int32_t word = 0;
    std::memcpy(&word, saved.data() + (8 * 5 + 3) * 4, 4);
    EXPECT_EQ(word, 503) << "playbook 5, slot 3 at (8p + s) x 4";
    std::memcpy(&word, saved.data() + 1024 + 4, 4);
    EXPECT_EQ(word, 0x50006) << "the defensive slots from 1024";
    const std::vector<uint8_t> image(saved.begin(), saved.begin() + QUICKPLAY_SAVE_SIZE);
    // The table goes back to its defaults before the load, so the second image can match only if
    // the load itself restored the words.
    QuickPlaySlots_ResetAll();
    QuickPlaySlots_Load(image.data());
    std::vector<uint8_t> again(QUICKPLAY_SAVE_SIZE);
    QuickPlaySlots_Save(again.data());
    EXPECT_EQ(again, image) << "all 264 words come back";
}

TEST_F(QuickPlayStore, AGameSideCopiesItsPlaybookAndItsChangesLeaveTheTableAlone)
{
    QuickPlaySlots_Set(7, QUICKPLAY_KIND_OFFENCE, 0, 55);
    ASSERT_EQ(GameQuickPlays_SetUpSide(1, 7), 1);
    EXPECT_EQ(GameQuickPlays_GetPlaybook(1), 7);
    EXPECT_EQ(GameQuickPlays_Get(1, QUICKPLAY_KIND_OFFENCE, 0), 55);
    EXPECT_EQ(GameQuickPlays_Get(1, QUICKPLAY_KIND_DEFENCE, 3), kDefence[3]);
    GameQuickPlays_Set(1, QUICKPLAY_KIND_OFFENCE, 0, 66);
    const int32_t defence[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Replaces a side's eight slots of one kind in one call. Slot 7 reads 8 on the side while the
    // table still holds 0x50006.
    GameQuickPlays_SetSlots(1, QUICKPLAY_KIND_DEFENCE, defence);
    EXPECT_EQ(GameQuickPlays_Get(1, QUICKPLAY_KIND_OFFENCE, 0), 66);
    EXPECT_EQ(GameQuickPlays_Get(1, QUICKPLAY_KIND_DEFENCE, 7), 8);
    EXPECT_EQ(QuickPlaySlots_Get(7, QUICKPLAY_KIND_OFFENCE, 0), 55) << "the working copy is not written back";
    EXPECT_EQ(QuickPlaySlots_Get(7, QUICKPLAY_KIND_DEFENCE, 7), kDefence[7]);
}

TEST_F(QuickPlayStore, TheInboundSetsAreChosenByTheEndLineAndLateFlags)
{
    ASSERT_EQ(GameQuickPlays_SetUpSide(0, 0), 1);
    // The two flags select one of four sets and the slot indexes into it. Slot 7 gives 107 late at
    // the end line but 118 with neither flag, and 0 is also a real entry, at slot 0 of that last
    // set.
    const struct {
        int32_t endLine, late, slot, play;
    } cases[] = {{1, 0, 0, 108}, {1, 1, 7, 107}, {0, 0, 0, 0}, {0, 1, 1, 119}, {0, 0, 7, 118}, {1, 1, 4, 112}};
    for (const auto& c : cases)
        EXPECT_EQ(GameQuickPlays_GetInbound(0, c.slot, c.endLine, c.late), c.play) << c.endLine << c.late << " slot " << c.slot;
}

TEST_F(QuickPlayStore, APlaybookOrSideOutOfRangeIsRefusedAndLeavesTheWorkingCopy)
{
    ASSERT_EQ(GameQuickPlays_SetUpSide(0, 4), 1);
    // Marks the working copy: playbook 4 has 60 in slot 1, so a refused set-up that still copied
    // the table would lose the 77.
    GameQuickPlays_Set(0, QUICKPLAY_KIND_OFFENCE, 1, 77);
    const struct {
        int32_t side, playbook;
    } refused[] = {{0, 32}, {0, -1}, {0, 40}, {3, 0}, {-1, 0}};
    for (const auto& r : refused) EXPECT_EQ(GameQuickPlays_SetUpSide(r.side, r.playbook), 0) << r.side << " " << r.playbook;
    EXPECT_EQ(GameQuickPlays_GetPlaybook(0), 4);
    EXPECT_EQ(GameQuickPlays_Get(0, QUICKPLAY_KIND_OFFENCE, 1), 77);
    // Slots, kinds and playbooks past their tables read nothing and write nothing.
    EXPECT_EQ(QuickPlaySlots_Get(32, QUICKPLAY_KIND_OFFENCE, 0), 0);
    EXPECT_EQ(QuickPlaySlots_Get(0, QUICKPLAY_KIND_OFFENCE, 8), 0);
    EXPECT_EQ(QuickPlaySlots_Get(0, 2, 0), 0);
    QuickPlaySlots_Set(0, QUICKPLAY_KIND_OFFENCE, -1, 5);
    EXPECT_EQ(GameQuickPlays_Get(5, QUICKPLAY_KIND_OFFENCE, 0), 0);
    // Slot 0 with these same flags gives 108, so this 0 comes from the slot being one past the
    // end.
    EXPECT_EQ(GameQuickPlays_GetInbound(0, 8, 1, 0), 0);
}

TEST_F(QuickPlayStore, TheLabelsAreStaticTextsOfTheirIds)
{
    EXPECT_EQ(QuickPlaySlot_GetLabelId(0), 0xBD7AA03Au);
    EXPECT_EQ(QuickPlaySlot_GetLabelId(7), 0xBAC71F70u);
    EXPECT_EQ(QuickPlaySlot_GetLabel(1).word, 0x26E01AD5u);
    EXPECT_EQ(QuickPlaySlot_GetLabel(0).word, 0xBD7AA03Bu) << "a static handle carries bit 0";
    // A slot out of range gives a handle of 0 with no static bit, which keeps it distinct from a
    // real label.
    EXPECT_EQ(QuickPlaySlot_GetLabel(8).word, 0u);
    EXPECT_EQ(QuickPlaySlot_GetLabelId(-1), 0u);
}

TEST_F(QuickPlayStore, AGameSetsUpBothSidesFromTheirTeamsOrPlaybook30InTheSpecialEvents)
{
    Roster_Init();
    std::vector<uint8_t> block = RosterWriter_WriteSnapshot(HEADLESS_GAME::WriteRoster(5));
    ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
    // Home takes team 1 and away team 0, so a side that used its own number as the playbook would
    // fail.
    GameSettings_SetHomeTeam(Roster_GetTeam(1));
    GameSettings_SetAwayTeam(Roster_GetTeam(0));
    GameQuickPlays_SetUpGame();
    EXPECT_EQ(GameQuickPlays_GetPlaybook(0), 1) << "a team's playbook is its index";
    EXPECT_EQ(GameQuickPlays_GetPlaybook(1), 0);
    // The teams stay set, so the playbook both sides now get must come from the game type.
    GameSettings_GetRecord()->gameType = 7;
    GameQuickPlays_SetUpGame();
    EXPECT_EQ(GameQuickPlays_GetPlaybook(0), QUICKPLAY_SPECIAL_PLAYBOOK);
    EXPECT_EQ(GameQuickPlays_GetPlaybook(1), QUICKPLAY_SPECIAL_PLAYBOOK);
    Roster_Shutdown();
}

}  // namespace
