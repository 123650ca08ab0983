// The controller assignment's check of the sides, its set-up's side rules and pointer rows, and
// the team profile cards' texts.
#include "hpl/code/menus/controllerassign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/controllerselect.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/teamprofile.h"
#include "tests/common/txt/text_fixture.h"
#include "tests/support/game_settings.h"
#include "tests/support/popup_script.h"
#include "tools/text/commonscreentexts.h"

namespace {

// Checks the screen's functions directly, without booting the program: a bare root menu, a sample
// text table and the input slots are enough. Connect stands in for a user by marking a slot
// connected and active and giving it a side. The tests then call the check, the set-up or the
// pointer click and read ControllerSelect's entries, the scripted popups or the resolved card
// texts. The settings, slots and menu system are shared state, which SetUp builds and TearDown
// takes down again.
class ControllerAssignTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        std::vector<TEXT_TABLE_ROW> rows;
        CommonScreenTexts_AddSample(&rows, false);
        AddDatabase(rows, 0, "common_loc");
        StandIn_Reset();
        GameSettingsTest_Reset();
        InputSync_Init();
        Menu_InitSystem();
        root_.name = u"AssignTestRoot";
        root_.movieSet = 1;
        id_ = Menu_CreateController(&root_, 0x1F1A625Au);
        // Makes this controller the program's menu system; TearDown puts -1 back so that no later
        // test finds a stale id.
        Main_SetMenuSystem(id_);
        ControllerAssign_Reset();
    }
    void TearDown() override
    {
        PopupScript_Stop();
        ControllerAssign_Reset();
        // The ratings test gives the cards a team pointer into this fixture, which must not stay
        // behind when the fixture is gone.
        TeamProfile_Forget();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        InputSync_Shutdown();
        GameSettingsTest_Reset();
        StandIn_Reset();
        TextTest::TearDown();
    }
    MENU_CONTROLLER* C() const { return Menu_GetControllerById(id_); }
    void Connect(int32_t slot, int32_t side)
    {
        InputSync_Get()->slots[slot].applied.connected = 1;
        InputSync_Get()->slots[slot].active = 1;
        GameSettings_SetControllerSide(slot, side);
    }
    std::u16string Node(int32_t node)
    {
        TEXT_HANDLE out;
        TeamProfile_NodeText(&out, node);
        // Resolve returns a string of its own, so the handle can be released before returning and
        // the caller has nothing to free.
        const std::u16string s = Resolve(out);
        TextHandle_Release(&out);
        return s;
    }
    MENU_DEFINITION root_{};
    int32_t id_ = -1;
};

// With the rule on and no session, one user is allowed in all, so 1+1 is refused. In a running
// session each side needs exactly one: 1+1 passes, 2+0 and 1+2 are too many on a side, and 1+0
// leaves a side with nobody.
TEST_F(ControllerAssignTest, TheCheckCountsUsersPerSideWhileTheOneUserRuleHolds)
{
    struct CASE {
        int32_t rule, online, home, away;
        int32_t passes;
        uint32_t message;
    } const cases[] = {
        {0, 0, 2, 2, 1, 0},  // without the rule only the practice check decides
        {1, 0, 0, 0, 0, CATEXT_NOBODY_ASSIGNED},
        {1, 0, 1, 0, 1, 0},
        {1, 0, 0, 1, 1, 0},
        {1, 0, 2, 0, 0, CATEXT_ONE_USER_ONLY},
        {1, 0, 1, 1, 0, CATEXT_ONE_USER_ONLY},
        {1, 1, 1, 1, 1, 0},
        {1, 1, 2, 0, 0, CATEXT_TOO_MANY_ON_A_SIDE},
        {1, 1, 1, 2, 0, CATEXT_TOO_MANY_ON_A_SIDE},
        {1, 1, 1, 0, 0, CATEXT_NOBODY_ASSIGNED},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << " online " << c.online << " users " << c.home << "+" << c.away);
        GameSettingsTest_Reset();
        GameSettings_SetOptionWord(OPTION_ONE_USER_RULE, c.rule);
        // Slots are handed out from 0, home first: 1+2 puts slot 0 at home and slots 1 and 2 away.
        for (int32_t i = 0; i < c.home + c.away; ++i) Connect(i, i < c.home ? SIDE_HOME : SIDE_AWAY);
        InputSync_Get()->state = c.online ? INPUT_SESSION_RUNNING : INPUT_SESSION_OFF;
        PopupScript_Start({0});
        EXPECT_EQ(ControllerAssign_Check(C()), c.passes);
        const bool saw = !PopupScript().messages.empty() && PopupScript().messages.back() == c.message;
        EXPECT_EQ(saw, c.message != 0);
        PopupScript_Stop();
        InputSync_Get()->state = INPUT_SESSION_OFF;
        // The connections are kept in the input slots and not in the game settings, so they are
        // cut here; otherwise the users of one case would still count in the next.
        for (int32_t i = 0; i < 14; ++i) InputSync_Get()->slots[i].applied.connected = 0;
    }
}

TEST_F(ControllerAssignTest, TheSetUpKeepsSidesAndClosesTheAwaySideInTheSingleSidedPractices)
{
    Connect(3, SIDE_AWAY);
    for (int32_t sub : {0, 3, 4}) {
        SCOPED_TRACE(sub);
        GameSettings_SetGameType(4);
        GameSettings_GetRecord()->practiceKind = sub;
        ControllerAssign_Setup(C());
        // Kind 0 leaves both sides open, while 3 and 4 close the away side. The closed side only
        // bars the way in: the controller already there is not moved.
        EXPECT_EQ(ControllerSelect_Get()->allowAway, sub == 0 ? 1 : 0);
        EXPECT_EQ(ControllerSelect_Get()->allowHome, 1);
        EXPECT_EQ(ControllerSelect_Get()->entries[3].side, SIDE_AWAY) << "the sides are kept";
        EXPECT_EQ(ControllerAssign_GetState()->assignedAtOpen, 1);
        EXPECT_EQ(ControllerAssign_IsEditComplete(), 1);
    }
}

TEST_F(ControllerAssignTest, APointerClickMovesTheRowsControllerTowardTheSideItLiesOn)
{
    for (int32_t slot : {0, 1, 2}) Connect(slot, SIDE_NONE);
    ControllerAssign_Setup(C());
    ControllerAssign_PointerClick(C(), 0.6f, 0.2f);  // row 0, right of the middle
    EXPECT_EQ(ControllerSelect_Get()->entries[0].side, SIDE_HOME);
    // Aims at the middle of row 1. A row is 1 / (1.7094017 * 4), about 0.146, high and the first
    // starts at 0.165, so one and a half rows down is about 0.384.
    ControllerAssign_PointerClick(C(), 0.4f, 0.165f + 1.5f / (1.7094017f * 4.0f));  // row 1, left
    EXPECT_EQ(ControllerSelect_Get()->entries[1].side, SIDE_AWAY);
    // Left of the column, right of it, above the first row, and below the rows in use: 0.8 lies a
    // little over four rows down, while three controllers are connected.
    for (auto [x, y] : {std::pair{0.3f, 0.2f}, std::pair{0.7f, 0.2f}, std::pair{0.5f, 0.1f}, std::pair{0.5f, 0.8f}})
        ControllerAssign_PointerClick(C(), x, y);
    EXPECT_EQ(ControllerSelect_Get()->entries[2].side, SIDE_NONE) << "clicks outside the column do nothing";
    EXPECT_EQ(ControllerSelect_Get()->entries[0].side, SIDE_HOME);
}

TEST_F(ControllerAssignTest, ARatingBelowOneHundredthShowsNoValueAndHiddenRatingsFollowTheRatingMode)
{
    TeamProfile_Setup();
    EXPECT_EQ(Node(0), u"") << "no team: the text stays";
    // A rating is shown as a percentage that is cut and not rounded, so 0.999 gives 99, and it
    // stops at 100. NaN has no place in that range and shows the same dashes as a value under
    // 0.01.
    const struct {
        float value;
        const char16_t* shown;
    } ratings[] = {{0.005f, u"--"}, {0.5f, u"50"}, {0.999f, u"99"}, {1.5f, u"100"}, {NAN, u"--"}};
    for (const auto& r : ratings) {
        SCOPED_TRACE(r.value);
        TEXT_HANDLE out;
        TeamProfile_RatingText(&out, r.value);
        EXPECT_EQ(Resolve(out), r.shown);
        TextHandle_Release(&out);
    }
    TEAM_RECORD* team = reinterpret_cast<TEAM_RECORD*>(&root_);  // only its identity counts for hidden ratings
    TeamProfile_SetTeams(team, 0, team, 0);
    // The options have to hide a rating before its node is asked for, since a shown one would be
    // read out of root_, which is no team record. The away checks run before 0x160 is set, so they
    // show that the away card hides its ratings without it.
    GameSettings_SetOptionWord(0x2A0u, 1);
    EXPECT_EQ(Node(TEAMPROFILE_NODE_RATING_A), u"??") << "the away card hides its ratings";
    EXPECT_EQ(Node(TEAMPROFILE_NODE_BLENDED), u"??");
    GameSettings_SetOptionWord(0x160u, 3);
    // The home card's nodes are numbered after the away card's, hence the offset by one card.
    EXPECT_EQ(Node(TEAMPROFILE_NODES_PER_CARD + TEAMPROFILE_NODE_RATING_B), u"??") << "the home card only in rating mode 3";
    GameSettings_SetOptionWord(0x2A0u, 0);
    GameSettings_SetOptionWord(0x160u, 0);
}

}  // namespace
