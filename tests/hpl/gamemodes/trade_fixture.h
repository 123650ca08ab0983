// The franchise fixture with what trades look at set per player: contracts, ages and ratings,
// and payrolls kept in step; the season in the offseason (no roster minimum) unless a test says.
#pragma once

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterlist.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/trade.h"
#include "common/code/roster/contract.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

// Gives every player the same three-year deal at 2,000,000 and the same age of 27, so a test
// changes just the contract, age or rating it is about and can put a difference in value down to
// that change.
class TradeTest : public FranchiseTest {
protected:
    enum : uint32_t { OPTION_COMPUTER_TRADES = 0x210, OPTION_TRADE_OVERRIDE = 0x24C };

    void SetUp() override
    {
        FranchiseTest::SetUp();
        SetOption(OPTION_COMPUTER_TRADES, 0);
        SetOption(OPTION_TRADE_OVERRIDE, 0);
        SetOption(OPTION_MORALE, 0);
        StartWithUsers({0});
        GameMode_SetPhase(1);
        GameMode_SetCurrentDate(Date_Make(2009, 5, 15, 12, 0));
        for (int32_t t = 0; t < TEAMS; ++t)
            for (int32_t k = 0; k < PLAYERS; ++k) {
                SetContract(Player(t, k), 3, 2000000);
                SetAge(Player(t, k), 27);
            }
    }

    // Stores the length in three bits of word336, so years must be 0 to 7. Salary slots past the
    // length are set to 0, so a shorter deal leaves no old pay behind; 0 years takes the contract
    // away. The team's sum is refreshed last, so a test that wants its own contractSum must write
    // it after this call.
    static void SetContract(PLAYER_RECORD* p, int32_t years, int32_t salary)
    {
        p->word336 = (p->word336 & ~(7u << 15)) | (static_cast<uint32_t>(years) << 15);
        for (int32_t y = 0; y < CONTRACT_YEARS; ++y) RosterPlayer_SetContractSalary(p, y, y < years ? salary : 0);
        if (TEAM_RECORD* t = p->team) RosterTeam_SumFlaggedValue(t);
    }
    // Birth is set to 1 January of 2009 - age, so 27 gives 1982. The age holds for dates in 2009,
    // such as the fixture's.
    static void SetAge(PLAYER_RECORD* p, int32_t age)
    {
        p->word52 = (p->word52 & ~(0xFu << 27)) | (1u << 27);  // January
        p->word56 = (p->word56 & ~0x1FFFFu) | ((static_cast<uint32_t>(2009 - age) & 0xFFFu) << 5) | 1u;
    }
    static void SetAllRatings(PLAYER_RECORD* p, uint8_t r)
    {
        for (uint8_t& b : p->ratings) b = r;
    }
    // Moves a player between teams outside any trade.
    static void Move(PLAYER_RECORD* p, TEAM_RECORD* to)
    {
        // p->team still names the old team here, so the removal and the first sum must come before
        // PlayerRec_SetTeam changes it.
        RosterTeam_RemovePlayer(p->team, p);
        RosterTeam_SumFlaggedValue(p->team);
        RosterTeam_AddPlayer(to, p);
        PlayerRec_SetTeam(p, to);
        RosterTeam_SumFlaggedValue(to);
    }
    // Hands out record 0 after a reset, so a second call in one test empties the trade that an
    // earlier pointer still refers to.
    static TRADE_RECORD* Working()
    {
        TRADE_RECORD* r = Trade_GetRecord(0);
        Trade_Reset(r);
        return r;
    }
};

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "tests/support/popup_script.h"

// The trade fixture with a main menu controller, so the trade's questions and messages are real
// popups that a script answers.
class TradeMenuTest : public TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        InputSync_Init();
        Menu_InitSystem();
        root_.name = u"TradeTestRoot";
        root_.movieSet = 1;
        id_ = Menu_CreateController(&root_, 0x1F1A625Au);
        Main_SetMenuSystem(id_);
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
    }
    // The script stops while the menus it answers still exist, and the base fixture goes last.
    void TearDown() override
    {
        PopupScript_Stop();
        MenuPopups_Init();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        InputSync_Shutdown();
        TradeTest::TearDown();
    }
    MENU_CONTROLLER* Controller() const { return Menu_GetControllerById(id_); }
    // Text ids match with or without their lowest bit: 0x10 finds 0x10 and 0x11, while 0x11 finds
    // only 0x11.
    static bool Saw(uint32_t textId)
    {
        for (uint32_t m : PopupScript().messages)
            if (m == (textId | 1u) || m == textId) return true;
        return false;
    }

    MENU_DEFINITION root_{};
    int32_t id_ = -1;
};
