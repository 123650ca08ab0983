/*
 * Tests the overlay that changes a player's role, the finish check of the set-up's role list, and
 * the team needs lines. The overlay opens on the player's present role and the user steps the
 * category or sub-role. During the season the first confirm only works out the new morale, and the
 * second writes role and morale, uses one of the team's changes and closes. In the set-up a single
 * confirm applies the role with a fixed morale. The overlay's state and the team's count of
 * changes are shared, so the steps within a test build on one another.
 */
#include <gtest/gtest.h>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/standins/standin.h"
#include "tests/support/sequence_probe.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/rolescreens.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class RoleScreenTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        SetOption(OPTION_MORALE, 1);
        Franchise_SetActiveTeam(Team(0));
        // Ten changes let the overlay open; the tests that count them expect 10 to stay after a
        // preview and 9 after a new role is applied.
        Morale_SetRoleChanges(Team(0), 10);
    }
    // Passing 1 for counts means a change of role uses up one of the team's changes, and 0 stands
    // for the set-up, where it does not. An ASSERT returns from the function it stands in, so a
    // failure here ends this helper and not the calling test.
    void OpenFor(PLAYER_RECORD* p, int32_t counts)
    {
        ASSERT_TRUE(Role_OpenChange(p, Team(0), counts, Controller()));
        ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Role_ChangeRole);
    }
    static int32_t Seen(uint32_t id)
    {
        int32_t n = 0;
        // The recorded ids have their lowest bit set, so the bit is added to the wanted id as
        // well.
        for (uint32_t m : PopupScript().messages) n += m == (id | 1u) ? 1 : 0;
        return n;
    }
};

TEST_F(RoleScreenTest, SteppingTheCategorySkipsTheDevelopmentRoleForAPlayerOverTwentyFive)
{
    // Category 3 is the one refused to the older player. At 27, stepping right from 2 passes over
    // 3 to 4 and stepping left from 4 passes over it to 2, with one message each time. At 22 the
    // step stops on 3, and a step right from 4 wraps to 0 without meeting it.
    const struct {
        int32_t age, from, event, to, refusals;
    } cases[] = {
        {27, 2, MENU_EVENT_RIGHT, 4, 1}, {27, 4, MENU_EVENT_LEFT, 2, 1}, {22, 2, MENU_EVENT_RIGHT, 3, 0}, {27, 4, MENU_EVENT_RIGHT, 0, 0},
    };
    for (const auto& c : cases) {
        PLAYER_RECORD* p = Player(0, 0);
        SetAge(p, c.age);
        SetAllRatings(p, 60);
        Morale_SetRole(p, c.from, 0);
        PopupScript_Start({0, 0});
        OpenFor(p, 1);
        Menu_SendEvent(Controller(), 0, c.event);
        EXPECT_EQ(ChangeRole_GetState()->category, c.to) << "age " << c.age << " from " << c.from;
        EXPECT_EQ(Seen(MORALE_TEXT_ROLE_REFUSED), c.refusals);
        // The overlay is closed so that the next case opens it afresh from the role it has just
        // set.
        Menu_Pop(Controller());
    }
}

TEST_F(RoleScreenTest, OutsideTheSetUpTheFirstConfirmPreviewsAndTheSecondAppliesUsingAChange)
{
    PLAYER_RECORD* p = Player(0, 0);
    Morale_SetRole(p, 0, 0);
    Morale_Set(p, 60);
    OpenFor(p, 1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);  // category 1
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(ChangeRole_GetState()->previewDone, 1);
    EXPECT_EQ(Morale_GetRole(p), 0) << "a preview changes nothing";
    EXPECT_EQ(Morale_GetRoleChanges(Team(0)), 10);
    // The previewed morale is kept here because the next confirm applies it and closes the
    // overlay.
    const int32_t preview = ChangeRole_GetState()->previewMorale;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Morale_GetRole(p), 1);
    EXPECT_EQ(Morale_Get(p), preview);
    EXPECT_EQ(Morale_GetRoleChanges(Team(0)), 9);
    EXPECT_NE(Menu_GetTop(Controller()), &FranchiseMenu_Role_ChangeRole);

    // The present role costs none.
    OpenFor(p, 1);
    // The overlay reopens on role 1, which he now holds. With no step taken, the preview equals
    // his current morale and the count stays at 9.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(ChangeRole_GetState()->previewMorale, Morale_Get(p));
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Morale_GetRoleChanges(Team(0)), 9);
}

TEST_F(RoleScreenTest, ThePointerSelectsARowOverItsBandStepsOnItsArrowsAndConfirmsOnTheConfirmZone)
{
    PLAYER_RECORD* p = Player(0, 0);
    SetAge(p, 22);
    Morale_SetRole(p, 1, 0);
    OpenFor(p, 1);
    MENU_CONTROLLER* menu = Controller();
    // The cases run in order on one overlay, so each expects what the one before left. The
    // category starts at 1, goes to 2 on the right arrow and back to 1 on the left. Moving over a
    // band sets the row; a place outside the bands keeps the last one, which is why the final
    // click still shows row 1.
    const struct {
        float x, y;
        int32_t event, row, category;
    } cases[] = {
        {0.50f, 0.51f, MENU_EVENT_BEFORE_DRAW, 1, 1},  // over the sub-role band
        {0.50f, 0.44f, MENU_EVENT_BEFORE_DRAW, 0, 1},  // over the category band
        {0.70f, 0.44f, MENU_EVENT_BEFORE_DRAW, 0, 1},  // right of the category band: no row
        {0.59f, 0.44f, MENU_EVENT_POINTER_CLICK, 0, 2},
        {0.40f, 0.44f, MENU_EVENT_POINTER_CLICK, 0, 1},
        {0.76f, 0.52f, MENU_EVENT_POINTER_CLICK, 1, 1},  // the sub-role steps, the category stays
        {0.50f, 0.30f, MENU_EVENT_POINTER_CLICK, 1, 1},  // nowhere: nothing
    };
    for (const auto& c : cases) {
        menu->pointerX = c.x;
        menu->pointerY = c.y;
        Menu_SendEvent(menu, 0, c.event);
        EXPECT_EQ(ChangeRole_GetState()->row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(ChangeRole_GetState()->category, c.category) << c.x << "," << c.y;
    }
    // One step on from sub-role 0 gives 1, unless the category has a single sub-role, in which
    // case it wraps back to 0.
    EXPECT_EQ(ChangeRole_GetState()->subRole, Role_GetSubRoleCount(1) > 1 ? 1 : 0);
    EXPECT_EQ(ChangeRole_GetState()->previewDone, 0);
    LAYOUT_ELEMENT confirm{};
    // The zone is recognised by its name value, so an otherwise zeroed element is enough to stand
    // for it.
    confirm.name = 0x4F0A9943u;
    menu->hovered.element = &confirm;
    // Moves the pointer away from both bands, so the click can count only for the confirm zone.
    menu->pointerY = 0.8f;
    Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
    // The element is a local, so the controller must not keep pointing at it.
    menu->hovered.element = nullptr;
    EXPECT_EQ(ChangeRole_GetState()->previewDone, 1) << "a click on the confirm zone previews as confirm does";
    Menu_Pop(menu);
}

TEST_F(RoleScreenTest, WithNoChangesLeftTheOverlayDoesNotOpenAndTheSetUpGivesMoraleSeventyFive)
{
    Morale_SetRoleChanges(Team(0), 0);
    PopupScript_Start({0});
    EXPECT_FALSE(Role_OpenChange(Player(0, 0), Team(0), 1, Controller()));
    EXPECT_EQ(Seen(MORALE_TEXT_NO_CHANGES_LEFT), 1);
    EXPECT_FALSE(Role_OpenChange(Player(1, 0), Team(1), 0, Controller())) << "not a user team";
    PLAYER_RECORD* p = Player(0, 1);
    Morale_SetRole(p, 0, 0);
    Morale_Set(p, 40);
    // The team still has no changes left, yet the overlay opens, because the set-up does not draw
    // on them.
    OpenFor(p, 0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);
    // One confirm is enough here: the role is written at once and his morale of 40 is replaced by
    // the set-up's fixed value.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Morale_GetRole(p), 1);
    EXPECT_EQ(Morale_Get(p), ROLES_MORALE_IN_SET_UP);
}

TEST_F(RoleScreenTest, FourStartersBlockTheSetUpsFinish)
{
    // Gives four players category 0, one category 1 and the remaining ones category 2, which
    // leaves the starters one short of the five needed.
    for (int32_t k = 0; k < PLAYERS; ++k) Morale_SetRole(Player(0, k), k < 4 ? 0 : k < 5 ? 1 : 2, 0);
    Menu_Push(Controller(), &FranchiseMenu_InitialAssignRoles);
    StandIn_ClearLog();
    SEQUENCE_PROBE::Start(Controller());
    PopupScript_Start({0});
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(Seen(ROLES_TEXT_INCOMPLETE), 1);
    EXPECT_EQ(SEQUENCE_PROBE::Reached(), 0);
    // Turns a player of category 2 into the fifth starter, the only change to the roles between
    // the refused finish and the accepted one.
    Morale_SetRole(Player(0, 8), 0, 0);
    PopupScript_Start({2});
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(SEQUENCE_PROBE::Reached(), 1) << "the set-up's flow moved on";
    // The flow has moved on but is still in progress, so it is ended here to keep it out of later
    // tests.
    MenuSequence_End(nullptr);
}

TEST_F(RoleScreenTest, TheNeedsLinesTakeTheirColourFromTheCountAgainstTheNeed)
{
    for (int32_t k = 0; k < PLAYERS; ++k) Player(0, k)->position = static_cast<uint8_t>(k < 1 ? 0 : k < 4 ? 1 : 2);
    EXPECT_EQ(TeamNeeds_GetColour(Team(0), 0), TEAM_NEEDS_COLOUR_SHORT);
    EXPECT_EQ(TeamNeeds_GetColour(Team(0), 1), TEAM_NEEDS_COLOUR_MET);
    EXPECT_EQ(TeamNeeds_GetColour(Team(0), 3), TEAM_NEEDS_COLOUR_NONE);
    EXPECT_EQ(TeamNeeds_GetCount(Team(0), 5), PLAYERS);
    EXPECT_EQ(TeamNeeds_GetColour(Team(0), 5), TEAM_NEEDS_COLOUR_SHORT) << "nine of twelve";
    EXPECT_EQ(TeamNeeds_GetCount(Team(0), 6), 0);
    // The text takes the line's colour; a line outside the six is empty and leaves it alone.
    const struct {
        int32_t line;
        uint32_t colour;
    } lines[] = {{0, TEAM_NEEDS_COLOUR_SHORT}, {1, TEAM_NEEDS_COLOUR_MET}, {3, TEAM_NEEDS_COLOUR_NONE}, {5, TEAM_NEEDS_COLOUR_SHORT}};
    for (const auto& l : lines) {
        uint32_t colour = 0;
        TEXT_HANDLE text = TeamNeeds_LineText(Team(0), l.line, &colour);
        EXPECT_EQ(colour, l.colour) << "line " << l.line;
        // A word of zero is the empty text handle, so this checks that the line has a text at all.
        EXPECT_NE(text.word, 0u) << "line " << l.line;
        TextHandle_Release(&text);
    }
    // Starts from a value that is none of the expected colours, so that a write by the line
    // outside the range would show.
    uint32_t untouched = 7;
    TEXT_HANDLE none = TeamNeeds_LineText(Team(0), 6, &untouched);
    EXPECT_EQ(none.word, 0u);
    EXPECT_EQ(untouched, 7u);
}

}  // namespace
