// Player creation on the menu engine over the sample league: the screen opens straight on a new
// player when none exists, done stores him and offers a team, the team list refuses a full team,
// an edited player keeps his stored edit flags, deleting asks and refuses a player on a team,
// and the quit question of the bar.
#include "hpl/code/menus/playercreatemenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/menus/autosave.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/shell/userslot.h"
#include "basketball/code/playertextures.h"
#include "hpl/code/menus/playercreateattrs.h"
#include "hpl/code/menus/playercreatepreview.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/named_node.h"
#include "tests/support/popup_script.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Choices handed to the scripted popups, one for each question in the order they are asked. {kYes,
// kNo} stores the player and then declines a team.
constexpr int32_t kYes = 2;
constexpr int32_t kNo = 3;

// Each test gets a sample league built in memory, so it can change players, teams and created
// slots freely without a roster file.
class PlayerCreateMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        root_ = Definition(u"Root", 0, true);
        ASSERT_GT(Start(&root_), 0);
        // This user state outlives a test, so it is cleared here and in TearDown; a value left
        // behind could change how the next screen opens.
        UserSlot_SetState(PLAYER_CREATE_USER_STATE, 0);
    }
    void TearDown() override
    {
        PopupScript_Stop();
        while (Controller()->depth > 0) Menu_Pop(Controller());
        // The menus are popped above while the roster still exists, since the screen holds
        // pointers to its records. The target and the edit state are dropped next, and the roster
        // is shut down after them.
        PlayerCreate_SetTarget(nullptr, nullptr);
        PlayerCreate_ResetEdit();
        UserSlot_SetState(PLAYER_CREATE_USER_STATE, 0);
        // The screen's models wait for their textures, which starts the players' texture build
        // queue; it would run on, its frame step still registered, into the next test.
        TextureQueue_Reset();
        Roster_Shutdown();
        MenuFixture::TearDown();
    }
    // The screen pushed and settled.
    void Open()
    {
        Menu_Push(Controller(), &PlayerCreateMenu);
        // Lets the pushed screen run for two frames before a test looks at its state.
        for (int32_t i = 0; i < 2; ++i) Frame();
    }
    // The event is handled inside the call, so tests check its outcome at once without running a
    // frame.
    void Send(int32_t event) { Menu_SendEvent(Controller(), 0, event); }
    // A screen is recognised by its name because a copy of its definition runs, so the address of
    // the definition does not match.
    const char16_t* TopName() { return Menu_GetTop(Controller())->name; }
    MENU_DEFINITION root_{};
};

TEST_F(PlayerCreateMenuTest, WithNoCreatedPlayerTheScreenOpensOnANewPlayersRowsAndDoneStoresHim)
{
    ASSERT_EQ(Roster_CountUsedCreatedSlots(), 0);
    // Looking up a free slot does not claim it, so the screen finds the same one when it opens.
    // That lets the test compare the pointers.
    PLAYER_RECORD* slot = Roster_FindFreeCreatedSlot();
    ASSERT_NE(slot, nullptr);
    Open();
    EXPECT_EQ(std::u16string(TopName()), u"PlayerCreateMenu");
    EXPECT_NE(Menu_GetTop(Controller()), &PlayerCreateMenu) << "a writable copy runs the screen";
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS);
    PLAYER_CREATE_STATE* s = PlayerCreate_GetState();
    EXPECT_EQ(s->record, slot) << "a new player is edited in his slot";
    EXPECT_EQ(PlayerCreate_IsCreatingNew(), 1);
    EXPECT_FLOAT_EQ(slot->height, 190.5f);
    // The mask 0x18 covers bits 3 and 4, and 0x8 is bit 3 alone.
    EXPECT_EQ(slot->word32 & 0x18u, 0x8u) << "edit flags: bit 3 set, bit 4 clear";
    EXPECT_EQ(slot->flags & PLAYER_FLAG_IN_USE, 0u) << "not in use before done";
    EXPECT_EQ(Menu_GetTop(Controller())->entryCount, 8) << "the vitals rows";

    // Done, yes, and no team: stored, in the pool, the top list with him and the free slot.
    PopupScript_Start({kYes, kNo});
    // Taken before done, because the weight is derived only when the player is stored.
    const float before = slot->weight;
    Send(MENU_EVENT_SELECT);
    EXPECT_EQ(PopupScript().messages.size(), 2u);
    EXPECT_NE(slot->flags & PLAYER_FLAG_IN_USE, 0u);
    EXPECT_NE(slot->weight, before) << "the weight follows height and build";
    EXPECT_EQ(Roster_IsInPool(slot), 1);
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_TOP_LIST);
    EXPECT_EQ(Menu_GetTop(Controller())->entryCount, 2);
    EXPECT_EQ(PlayerCreate_IsCreatingNew(), 0);
}

TEST_F(PlayerCreateMenuTest, AnEditedPlayerKeepsTheStoredEditFlagsAndTheShoeMarkFollowsAChange)
{
    PLAYER_RECORD* slot = Roster_FindFreeCreatedSlot();
    // Resetting the slot and setting the in-use flag makes an existing created player without
    // going through the screen, which then opens on the top list.
    PlayerRec_Reset(slot);
    slot->flags |= PLAYER_FLAG_IN_USE;
    // The opposite of what the editor works with (bit 3 set, bit 4 clear), so the test can tell
    // the stored flags from those of the working copy.
    slot->word32 |= 0x10u;  // bit 4 stored, bit 3 clear
    Open();
    ASSERT_EQ(CreateMenu_GetState()->state, CREATE_STATE_TOP_LIST);
    EXPECT_EQ(Menu_GetTop(Controller())->entryCount, 2) << "him and the create-new entry";
    OptionsMenu_SetCursor(0);
    Send(MENU_EVENT_CONFIRM);
    ASSERT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS);
    PLAYER_CREATE_STATE* s = PlayerCreate_GetState();
    EXPECT_EQ(s->record, &s->working) << "a stored player is edited on a copy";
    EXPECT_EQ(s->working.word32 & 0x18u, 0x8u);
    PlayerCreate_StepShoeColour(&s->working, 1);
    PlayerCreate_StepShoeMake(&s->working, 1);
    // The steps above changed the shoe. With the mark cleared by hand afterwards, the 1 found in
    // the slot must come from done itself.
    s->working.bytes152[2] = 0;
    // A change made only in the working copy, to show that done writes the copy back to the slot.
    s->working.ratings[0] = 77;
    PopupScript_Start({kYes});
    Send(MENU_EVENT_SELECT);
    EXPECT_EQ(slot->ratings[0], 77) << "the copy goes back";
    EXPECT_EQ(slot->word32 & 0x18u, 0x10u) << "with the stored edit flags";
    EXPECT_EQ(slot->bytes152[2], 1) << "the shoe changed";
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_TOP_LIST);
}

// The limit depends on the mode: 15 players without one and 18 in a franchise. The cases sit on
// both sides of it, so 14 and 17 leave room for one more while 15 and 18 are refused.
TEST_F(PlayerCreateMenuTest, AssignmentRefusesAFullTeamAndPutsThePlayerOnAnother)
{
    struct CASE {
        int32_t mode;
        int32_t players;  // on the first team before the assignment
        bool taken;
    } const cases[] = {{LEAGUE_MODE_NONE, 14, true}, {LEAGUE_MODE_NONE, 15, false}, {LEAGUE_MODE_FRANCHISE, 17, true},
                       {LEAGUE_MODE_FRANCHISE, 18, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.players << " players");
        // Each case needs an untouched league. The fixture is taken down and set up again by hand,
        // which still leaves one set-up state for gtest's own final TearDown.
        TearDown();
        SetUp();
        TEAM_RECORD* team = Roster_GetTeam(0);
        // Index 0 gives a new player on each pass because the one taken is removed from the pool.
        // The bound on n ends the loop if the count stops rising, and the assertion below then
        // reports it.
        for (int32_t n = 0; team->playerCount < c.players && n < 20; ++n) {
            PLAYER_RECORD* extra = Roster_GetPoolPlayer(0);
            if (extra == nullptr) extra = Roster_GetPlayer(13 + n);  // the other team's, for the count only
            Roster_RemovePoolPlayer(extra);
            RosterTeam_AppendPlayer(team, extra);
        }
        ASSERT_EQ(team->playerCount, c.players);
        GameMode_SetType(c.mode);
        Open();
        PLAYER_RECORD* slot = PlayerCreate_GetState()->record;
        ASSERT_NE(slot, nullptr);
        // The first yes stores the player and the second accepts the offer of a team, which opens
        // the assignment list.
        PopupScript_Start({kYes, kYes});
        Send(MENU_EVENT_SELECT);
        ASSERT_EQ(std::u16string(TopName()), u"PlayerCreateAssignMenu");
        // The creation screen below the list has already returned to its top list, so closing the
        // assignment list lands there.
        EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_TOP_LIST);
        EXPECT_EQ(Menu_GetTop(Controller())->entryCount, 2) << "the league teams, not the created one";
        OptionsMenu_SetCursor(0);
        Send(MENU_EVENT_CONFIRM);
        EXPECT_EQ(RosterTeam_HasPlayer(team, slot) != 0, c.taken);
        if (c.taken) {
            EXPECT_EQ(std::u16string(TopName()), u"PlayerCreateMenu") << "back on the top list";
            EXPECT_EQ(Roster_IsInPool(slot), 0);
        } else {
            EXPECT_EQ(PlayerCreate_GetState()->lastText, PCMTEXT_TEAM_FULL) << "the team is full";
            EXPECT_EQ(std::u16string(TopName()), u"PlayerCreateAssignMenu") << "the list stays";
        }
        // The mode is global, so it is put back before the next case or test.
        GameMode_SetType(LEAGUE_MODE_NONE);
    }
}

TEST_F(PlayerCreateMenuTest, DeletingRefusesAPlayerOnATeamAndReleasesAFreeOneAfterTheQuestion)
{
    // The in-use flag is set before the next search, so the second call returns another slot. The
    // two players fill both created slots of the sample league, which is why the list has no
    // create-new entry.
    PLAYER_RECORD* onTeam = Roster_FindFreeCreatedSlot();
    PlayerRec_Reset(onTeam);
    onTeam->flags |= PLAYER_FLAG_IN_USE;
    RosterTeam_AppendPlayer(Roster_GetTeam(1), onTeam);
    PLAYER_RECORD* free = Roster_FindFreeCreatedSlot();
    PlayerRec_Reset(free);
    free->flags |= PLAYER_FLAG_IN_USE;
    Roster_AddPoolPlayer(free);
    Open();
    ASSERT_EQ(Menu_GetTop(Controller())->entryCount, 2) << "two players, no free slot";
    // No answers are scripted: the refusal only shows a message, and the flag checked below proves
    // that nothing was deleted.
    PopupScript_Start({});
    OptionsMenu_SetCursor(0);
    Send(MENU_EVENT_ALTERNATE);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PlayerCreate_GetState()->lastText, PCMTEXT_ON_A_TEAM);
    EXPECT_NE(onTeam->flags & PLAYER_FLAG_IN_USE, 0u);
    PopupScript_Start({kNo});
    OptionsMenu_SetCursor(1);
    Send(MENU_EVENT_ALTERNATE);
    EXPECT_NE(free->flags & PLAYER_FLAG_IN_USE, 0u) << "no keeps him";
    PopupScript_Start({kYes});
    // Sets the cursor on the free player again, so the second attempt does not depend on where the
    // declined question left it.
    OptionsMenu_SetCursor(1);
    Send(MENU_EVENT_ALTERNATE);
    EXPECT_EQ(free->flags & PLAYER_FLAG_IN_USE, 0u);
    EXPECT_EQ(Roster_IsInPool(free), 0);
    EXPECT_EQ(Menu_GetTop(Controller())->entryCount, 2) << "one player and the create-new entry";
}

TEST_F(PlayerCreateMenuTest, AnExternalTargetIsEditedWithoutTheTopListAndDonePopsBack)
{
    PLAYER_RECORD* player = Roster_GetPlayer(3);
    TEAM_RECORD* team = Roster_GetTeam(0);
    // Must come before the screen opens, since opening with a target goes straight to the rows
    // instead of the top list.
    PlayerCreate_SetTarget(player, team);
    Open();
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS);
    EXPECT_EQ(PlayerCreate_GetUniformTeam(), team);
    EXPECT_EQ(PlayerCreate_IsCreatingNew(), 0);
    // The quit question of the bar: a stored player is named; no keeps the screen.
    PopupScript_Start({kNo});
    // 0 means stay. The screen is still open afterwards, so the same test can go on to finish with
    // done.
    EXPECT_EQ(PlayerCreate_ConfirmQuit(Controller()), 0);
    EXPECT_EQ(PopupScript().messages.size(), 1u);
    PopupScript_Start({kYes});
    Send(MENU_EVENT_SELECT);
    // One yes is enough here: the player is stored and the screen closes, with no top list and no
    // team list in between.
    EXPECT_EQ(Menu_GetTop(Controller()), &root_) << "done pops back to the caller";
}

TEST_F(PlayerCreateMenuTest, TheCategoryArrowsSwitchCategoriesAndOtherNodesDoNothing)
{
    Open();
    ASSERT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS);
    // The clicks build on each other, starting from the vitals: forward to general, back to
    // vitals, back again wrapping to the contract. The last two nodes are no category arrows, so
    // the contract stays selected.
    const struct {
        const char16_t* node;
        int32_t category;  // after the click
    } cases[] = {{kArrowItemForward, PLAYER_CREATE_CAT_GENERAL}, {kArrowItemBack, PLAYER_CREATE_CAT_VITALS},
                 {kArrowItemBack, PLAYER_CREATE_CAT_CONTRACT}, {kArrowPageForward, PLAYER_CREATE_CAT_CONTRACT},
                 {u"title_text", PLAYER_CREATE_CAT_CONTRACT}};
    for (const auto& c : cases) {
        NAMED_NODE node(c.node);
        // A click acts on the hovered object. The node lives only for this pass, so the pointer is
        // cleared after the event.
        Controller()->hovered.object = &node.node;
        Send(MENU_EVENT_POINTER_CLICK);
        Controller()->hovered.object = nullptr;
        EXPECT_EQ(CreateMenu_GetState()->category, c.category) << "after a click on a node";
    }
}

TEST_F(PlayerCreateMenuTest, DoneOnANewPlayerRunsTheAutoSaveWhileItsUserIsSignedIn)
{
    struct CASE {
        bool signedIn;
        bool autoSave;
    } const cases[] = {{true, true}, {false, false}};
    for (const CASE& c : cases) {
        // Signing in means filling the auto-save slot. The second case skips this and relies on
        // the clearing at the end of the first.
        if (c.signedIn) UserSlot_Set(PLAYER_CREATE_AUTOSAVE_SLOT, 0, 0, u"Roster1.ROS", u"Roster1", 1);
        PLAYER_RECORD* slot = Roster_FindFreeCreatedSlot();
        ASSERT_NE(slot, nullptr);
        Open();
        ASSERT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS);
        PopupScript_Start({kYes, kNo});
        Send(MENU_EVENT_SELECT);
        // Compares addresses: with a user signed in the auto-save menu must be on top once the
        // player is stored, and signed out it must not appear.
        EXPECT_EQ(Menu_GetTop(Controller()) == &AutoSaveMenu, c.autoSave) << (c.signedIn ? "signed in" : "signed out");
        while (Controller()->depth > 1) Menu_Pop(Controller());
        Roster_RemovePoolPlayer(slot);  // the next case starts without a created player again
        PlayerRec_ReleaseSlot(slot);
        // Signs the user out again and, with the user state below, returns the slots to how SetUp
        // left them.
        UserSlot_Clear(PLAYER_CREATE_AUTOSAVE_SLOT);
        UserSlot_ClearActive();
        UserSlot_SetState(PLAYER_CREATE_USER_STATE, 0);
    }
}

}  // namespace
