// Team creation over a league with a created team: the identities wrap with their arenas, a new
// team needs twelve signed players before it is finished and listed, a player of the created
// team is released after the question, a full team refuses a signing, and deleting the default
// home team gives its players back and makes roster team 0 the default.
#include "hpl/code/menus/teamcreatemenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/teamrec.h"
#include "tests/support/game_settings.h"
#include "hpl/code/menus/playercard.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/named_node.h"
#include "tests/support/popup_script.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Answers handed to the popup script: kYes accepts a question such as deleting a team or releasing
// a player, kOk acknowledges a plain message.
constexpr int32_t kYes = 2;
constexpr int32_t kOk = 0;

// Each test gets a freshly loaded roster in which stored_, roster team 1, is a created team with
// nine players and fresh_, roster team 2, is a created team's slot with none.
class TeamCreateMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameSettingsTest_BlankGame();
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildCreatedTeams(&writer);
        RosterWriter_AddIdentityArenas(&writer);
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        root_ = Definition(u"Root", 0, true);
        // root_ is a member because its address goes to the controller, whose stack is popped only
        // in TearDown; a local would be gone by then.
        ASSERT_GT(Start(&root_), 0);
        stored_ = Roster_GetTeam(1);
        fresh_ = Roster_GetTeam(2);
        // The tests build on these counts. A fatal failure in SetUp keeps the test body from
        // running, so no test works on a wrong roster.
        ASSERT_EQ(stored_->playerCount, 9);
        ASSERT_EQ(fresh_->playerCount, 0);
    }
    void TearDown() override
    {
        // The menus are popped while the roster they show is still loaded. The settings are
        // blanked again afterwards because a test may have made a team of this roster the home
        // team.
        PopupScript_Stop();
        while (Controller()->depth > 0) Menu_Pop(Controller());
        Roster_Shutdown();
        GameSettingsTest_BlankGame();
        MenuFixture::TearDown();
    }
    void Send(int32_t event) { Menu_SendEvent(Controller(), 0, event); }
    std::u16string Top() { return Menu_GetTop(Controller())->name; }
    // The signing page's select on the n-th listed player, with an OK for the message it shows.
    void Pick(int32_t n, std::vector<int32_t> answers = {kOk})
    {
        // The answers have to be in place before the confirm is sent, since the page asks in
        // response to it. Releasing a player passes kYes instead of the default.
        PopupScript_Start(std::move(answers));
        OptionsMenu_SetCursor(n);
        Send(MENU_EVENT_CONFIRM);
    }
    MENU_DEFINITION root_{};
    TEAM_RECORD* stored_ = nullptr;
    TEAM_RECORD* fresh_ = nullptr;
};

TEST_F(TeamCreateMenuTest, IdentitiesWrapAndTheArenaFollowsTheIdentity)
{
    // The identities run from 800 to 809. Stepping up from 809 gives 800 and down from 800 gives
    // 809. A number outside the range, such as 5, enters at the first identity going up and at the
    // last going down.
    struct CASE {
        int32_t from;  // identity number
        bool up;
        int32_t to;
    } const cases[] = {{809, true, 800}, {800, false, 809}, {804, true, 805}, {5, true, 800}, {5, false, 809}};
    for (const CASE& c : cases) {
        fresh_->teamNumber = static_cast<uint16_t>(c.from);
        TeamCreate_StepIdentity(fresh_, c.up ? 1 : 0);
        ASSERT_EQ(fresh_->teamNumber, c.to) << c.from << (c.up ? " up" : " down");
        ASSERT_NE(fresh_->arena, nullptr);
        const std::u16string arena(fresh_->arena->strings[0]);
        const std::string digits = std::to_string(c.to);
        // The arena's first string is "s" and the identity number, so 805 expects "s805". Copying
        // the digits one by one into UTF-16 works because they are plain ASCII.
        EXPECT_EQ(arena, u"s" + std::u16string(digits.begin(), digits.end()));
        // The identity table is indexed from zero: number 805 is entry 5, and the team's first
        // colour has to be that entry's first byte.
        EXPECT_EQ(fresh_->colour[0], TeamCreate_GetIdentity(c.to - 800)->bytes[0]);
    }
}

TEST_F(TeamCreateMenuTest, DeletingTheDefaultHomeTeamGivesItsPlayersBackAndTeamZeroBecomesTheDefault)
{
    GameSettings_SetDefaultHomeTeam(stored_);
    GameSettings_SetHomeTeam(stored_);
    // Taken before the deletion, which empties the team's list. The record stays in the roster's
    // pool, so its in-use flag can still be read afterwards.
    PLAYER_RECORD* signedCopy = stored_->players[0];
    Menu_Push(Controller(), &TeamCreateMenu);
    ASSERT_EQ(Top(), u"TeamCreateMenu");
    ASSERT_EQ(CreateMenu_GetState()->state, CREATE_STATE_TOP_LIST);
    EXPECT_EQ(Menu_GetTop(Controller())->entryCount, 2) << "the created team and the create-new entry";
    // Deleting asks first, so the yes is scripted before the alternate button is sent for the row
    // under the cursor.
    PopupScript_Start({kYes});
    OptionsMenu_SetCursor(0);
    Send(MENU_EVENT_ALTERNATE);
    EXPECT_EQ(stored_->playerCount, 0);
    EXPECT_EQ(signedCopy->flags & PLAYER_FLAG_IN_USE, 0u) << "a signed copy gives its slot back";
    EXPECT_EQ(GameSettings_GetDefaultHomeTeam(), Roster_GetTeam(0));
    EXPECT_EQ(GameSettings_GetHomeTeam(), Roster_GetTeam(0));
    EXPECT_EQ(Menu_GetTop(Controller())->entryCount, 1) << "only the create-new entry is left";
}

TEST_F(TeamCreateMenuTest, ANewTeamIsFinishedWithTwelvePlayersAndAPlayerOnItIsReleasedAfterTheQuestion)
{
    Menu_Push(Controller(), &TeamCreateMenu);
    PopupScript_Start({kYes});
    OptionsMenu_SetCursor(0);
    Send(MENU_EVENT_ALTERNATE);  // room for the signings: the stored team's copies go back
    // Row 0 was the stored team a moment ago. With that team deleted, the create-new entry has
    // moved up into its place.
    OptionsMenu_SetCursor(0);
    Send(MENU_EVENT_CONFIRM);  // the create-new entry
    ASSERT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS);
    TEAM_RECORD* team = TeamCreate_GetState()->working;
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->teamNumber, 800);
    Send(MENU_EVENT_SELECT);
    ASSERT_EQ(Top(), u"TeamCreateSignMenu");
    ASSERT_EQ(TeamCreate_GetShownTeam(), Roster_GetTeam(0));
    // Eleven is one short of the minimum. Every pass uses its own row, and the rows do not shift,
    // because signing copies a player and leaves the source on his team.
    for (int32_t n = 0; n < 11; ++n) Pick(n);
    EXPECT_EQ(team->playerCount, 11);
    PLAYER_RECORD* source = Roster_GetTeam(0)->players[0];
    EXPECT_NE(team->players[0], source) << "a signed player is a copy";
    EXPECT_EQ(RosterTeam_HasPlayer(Roster_GetTeam(0), source), 1) << "the source stays on his team";
    // The refused finish shows a message, which needs its OK. The page then stays open and the
    // signed players are kept.
    PopupScript_Start({kOk});
    Send(MENU_EVENT_SELECT);
    EXPECT_EQ(TeamCreate_GetState()->lastText, TCTEXT_TOO_FEW);
    EXPECT_EQ(Top(), u"TeamCreateSignMenu") << "eleven cannot finish";

    // A player of the created team goes after the question.
    while (TeamCreate_GetShownTeam() != team) TeamCreate_StepShownTeam(Controller(), 1);
    // Remembered before the release, because players[0] may be somebody else once he is off the
    // list.
    PLAYER_RECORD* copy = team->players[0];
    // The same select that signs from another team releases when the shown team is the one being
    // created, and there it asks first.
    Pick(0, {kYes});
    EXPECT_EQ(team->playerCount, 10);
    EXPECT_EQ(copy->flags & PLAYER_FLAG_IN_USE, 0u);
    while (TeamCreate_GetShownTeam() != Roster_GetTeam(0)) TeamCreate_StepShownTeam(Controller(), 1);
    // Rows 0 to 10 were used for the first signings, so two new rows are picked: ten players left
    // after the release and these two make twelve.
    Pick(11);
    Pick(12);
    ASSERT_EQ(team->playerCount, 12);
    // No answer is scripted for this select, unlike for the one refused with eleven players.
    PopupScript_Start({});
    Send(MENU_EVENT_SELECT);
    EXPECT_EQ(Top(), u"TeamCreateMenu") << "twelve finish";
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_TOP_LIST);
    EXPECT_EQ(Menu_GetTop(Controller())->entryCount, 2) << "the new team is listed, with a free slot left";
}

TEST_F(TeamCreateMenuTest, AFullCreatedTeamRefusesASigning)
{
    while (stored_->playerCount < TEAM_CREATE_MAX_PLAYERS) {
        PLAYER_RECORD* p = Roster_FindFreeTeamPlayerSlot();
        ASSERT_NE(p, nullptr);
        // The slot is marked as used at once, so that the next search for a free one does not
        // return it again.
        p->flags |= PLAYER_FLAG_IN_USE;
        // The players are appended directly, without the signing page. The append also raises
        // playerCount, which is what ends the loop.
        RosterTeam_AppendPlayer(stored_, p);
    }
    Menu_Push(Controller(), &TeamCreateMenu);
    // Created teams are listed ahead of the create-new entry, so row 0 is the stored team.
    OptionsMenu_SetCursor(0);
    Send(MENU_EVENT_CONFIRM);
    ASSERT_EQ(TeamCreate_GetState()->working, stored_) << "a stored team is edited in place";
    Send(MENU_EVENT_SELECT);
    ASSERT_EQ(Top(), u"TeamCreateSignMenu");
    Pick(0);
    EXPECT_EQ(TeamCreate_GetState()->lastText, TCTEXT_ROSTER_FULL);
    EXPECT_EQ(stored_->playerCount, TEAM_CREATE_MAX_PLAYERS);
}

TEST_F(TeamCreateMenuTest, TheSigningPagesArrowsStepTheShownTeamItsCardButtonOpensTheCardAndAClickElsewhereSigns)
{
    Menu_Push(Controller(), &TeamCreateMenu);
    OptionsMenu_SetCursor(0);
    Send(MENU_EVENT_CONFIRM);  // the stored team, edited in place
    Send(MENU_EVENT_SELECT);
    ASSERT_EQ(Top(), u"TeamCreateSignMenu");
    TEAM_RECORD* first = TeamCreate_GetShownTeam();
    {
        // A pointer click is handled by the name of the hovered object, so a bare node carrying
        // the arrow's name stands in for the real one.
        NAMED_NODE arrow(kArrowItemForward);
        Controller()->hovered.object = &arrow.node;
        Send(MENU_EVENT_POINTER_CLICK);
        // Cleared before the node goes out of scope, so the controller is not left pointing at a
        // dead object.
        Controller()->hovered.object = nullptr;
    }
    EXPECT_NE(TeamCreate_GetShownTeam(), first) << "the team arrow steps the list";
    {
        NAMED_NODE arrow(kArrowItemBack);
        Controller()->hovered.object = &arrow.node;
        Send(MENU_EVENT_POINTER_CLICK);
        Controller()->hovered.object = nullptr;
    }
    ASSERT_EQ(TeamCreate_GetShownTeam(), first);
    OptionsMenu_SetCursor(1);
    // Read while the signing page is on top, to be compared with the player the card shows once it
    // is open.
    PLAYER_RECORD* focused = static_cast<PLAYER_RECORD*>(CreateMenu_GetFocusedRecord());
    ASSERT_NE(focused, nullptr);
    Send(MENU_EVENT_BUTTON_8000);
    EXPECT_EQ(PlayerCard_GetPlayer(), focused) << "the card of the player under the cursor";
    while (Top() != u"TeamCreateSignMenu" && Controller()->depth > 1) Menu_Pop(Controller());
    ASSERT_EQ(Top(), u"TeamCreateSignMenu");
    Frame();
    EXPECT_EQ(TeamCreate_GetShownTeam(), first) << "back from the card on the same team";
    const int32_t before = stored_->playerCount;
    PopupScript_Start({kOk});
    OptionsMenu_SetCursor(0);
    // Nothing is hovered now, so the click counts as a select on the cursor's row. The team has
    // room: it still holds its nine players.
    Send(MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(stored_->playerCount, before + 1) << "a click off the arrows signs the player under the cursor";
}

}  // namespace
