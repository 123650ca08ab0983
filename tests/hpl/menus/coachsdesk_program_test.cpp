// The coach's desk through the program booted on the sample folder: a franchise begun with the
// real menu controller makes the desk the root and lands on the hub of the season phase; popping
// the hub reopens the phase's hub, and the desk's archive is loaded once and again after a release.
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "hpl/code/game/gamemain.h"
#include "hpl/code/menus/playoffsscreens.h"
#include "hpl/code/menus/hpldotcom.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/offseasontasks.h"
#include "tests/support/franchise_program.h"
#include "zqresource/resource.h"

namespace {

constexpr uint32_t kInjuriesOption = 24;  // the options block's injuries word

class CoachsDeskProgramTest : public FranchiseProgramTest {
protected:
    // A franchise of the sample league begun on the menu controller, the user on team 1.
    TEAM_RECORD* Begin(MENU_CONTROLLER* menu)
    {
        Franchise_Start();
        TEAM_RECORD* user = GameMode_GetTeam(1);
        if (user == nullptr) return nullptr;
        GameMode_SetUserTeam(user, 1);
        Franchise_AssignUserSlot(user);
        // An injury to a user team's player asks the pad of no one here: the days play without.
        GameSettings_SetOptionWord(kInjuriesOption, 0);
        // Each sample club is its division's only team: the first day's race tells the user his
        // division is won, and the message is taken.
        PopupScript_Start({0, 0, 0, 0});
        Franchise_BeginFirstSeason(menu);
        for (int32_t i = 0; i < 3; ++i)
            if (!GameFrame(menu)) return nullptr;
        return user;
    }
    static const ZQRESOURCECONTEXT* Archive() { return Resource_FindRootContext(Resource_GetGlobal(), FRANCHISE_DESK_ARCHIVE_HASH); }
};

TEST_F(CoachsDeskProgramTest, ABegunFranchiseRestsOnTheDeskAndLandsOnThePhasesHub)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(Begin(menu), nullptr) << "the sample league has a second team";
    ASSERT_GE(menu->depth, 1);
    EXPECT_EQ(menu->stack[0].definition, &FranchiseMenu_CoachsDesk) << "the desk is the root";
    EXPECT_EQ(menu->stack[1].definition, FranchiseHub_ForPhase(GameMode_GetPhase())) << "the hub sits on the desk";
    EXPECT_EQ(menu->stack[1].definition, &FranchiseMenu_HPLdotcom) << "the regular season's hub is the portal";
    // The season's first day may have opened a screen of its own over the hub.
    while (menu->depth > 1) Menu_Pop(menu);
    EXPECT_EQ(Franchise_AreDeskResourcesLoaded(), 1);
    ASSERT_NE(Archive(), nullptr) << "the sample folder's franchise.iff is loaded";
    EXPECT_EQ(GameSettings_GetGameType(), FRANCHISE_DESK_GAME_TYPE);

    // Popping the hub is back on the desk, which opens the hub of the phase it finds.
    const ZQRESOURCECONTEXT* loaded = Archive();
    const struct {
        int32_t phase;
        const MENU_DEFINITION* hub;
    } kPhases[] = {{13, &PlayoffsMenu_Tree},           {1, &FranchiseMenu_OffseasonTasks}, {10, &FranchiseMenu_OffseasonTasks},
                   {0, &FranchiseMenu_HPLdotcom},      {11, &FranchiseMenu_HPLdotcom},     {12, &FranchiseMenu_HPLdotcom}};
    for (const auto& p : kPhases) {
        GameMode_SetPhase(p.phase);
        Menu_Pop(menu);
        ASSERT_TRUE(GameFrame(menu));
        EXPECT_EQ(Menu_GetTop(menu), p.hub) << "phase " << p.phase;
        EXPECT_EQ(menu->depth, 1) << "the hub sits on the desk";
    }
    EXPECT_EQ(Archive(), loaded) << "entering the desk again keeps the archive it loaded";

    // A release from elsewhere: the next entry loads and waits again.
    Franchise_UnloadDeskResources();
    EXPECT_EQ(Franchise_GetDeskResourceState(), DESK_RESOURCES_UNLOADED);
    EXPECT_EQ(Archive(), nullptr) << "one copy of the package, the desk's";
    Menu_Pop(menu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Franchise_AreDeskResourcesLoaded(), 1);
    EXPECT_NE(Archive(), nullptr);

    // A franchise screen's way back to the hub goes through the selector.
    GameMode_SetPhase(13);
    Menu_Push(menu, &FranchiseMenu_OffseasonTasks);
    ASSERT_TRUE(GameFrame(menu));
    FranchiseHub_Return(menu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &PlayoffsMenu_Tree);
}

TEST(FranchiseHub, APhaseOutsideTheLeagueStatesRangeOpensThePortal)
{
    for (int32_t phase : {-1, 14, 99}) EXPECT_EQ(FranchiseHub_ForPhase(phase), &FranchiseMenu_HPLdotcom) << "phase " << phase;
    EXPECT_EQ(FranchiseHub_ForPhase(5), &FranchiseMenu_OffseasonTasks);
}

}  // namespace
