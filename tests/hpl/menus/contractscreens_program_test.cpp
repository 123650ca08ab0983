// The contract screens in the program booted on the sample folder: a franchise on the sample
// league in its re-signing period; the pad goes from the roster entry to the re-signing roster,
// raises an expiring player's offer on the contract screen and submits it, and the model signs
// him; backing out of a second offer cancels it. The offer lists show their offers row by row.
// Outside the contract periods the entries open the plain lists, whose roster shows a pending
// franchise hint once and advances no day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "gfx/material.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/transactions.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/contractlists.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/franchiseoptions.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/signscreen.h"
#include "tests/support/popup_script.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"
#include "tests/support/sample_boot.h"

namespace {

class ContractScreensProgramTest : public FranchiseProgramTest {
protected:
    // A franchise of team 0 in its re-signing period, six days left: its first two players have
    // run out of contract, are willing to talk and have three seasons with the team; null when
    // the team has fewer than three players.
    static TEAM_RECORD* StartResigning()
    {
        TEAM_RECORD* user = StartFranchise(0);
        if (user == nullptr || user->playerCount < 3) return nullptr;
        Franchise_SetActiveTeam(user);
        const PACKED_DATE today = Date_Make(2009, 6, 1, 12, 0);
        GameMode_SetCurrentDate(today);
        GameMode_SetPhase(3);
        Calendar_AddEvent(CALENDAR_EVENT_RESIGNING_END, 0, Date_AddDays(today, 6), 0);
        for (int32_t k = 0; k < user->playerCount; ++k) {
            PLAYER_RECORD* p = user->players[k];
            // The last two expire: bench players, whose asking terms leave room under the
            // league's largest salary to raise an offer past them (a starter's may not).
            const uint32_t years = k >= user->playerCount - 2 ? 0u : 2u;
            p->word336 = (p->word336 & ~(7u << 15)) | (years << 15);
            p->word432 &= ~0xFu;                        // undecided, willing to talk
            p->word408 = (p->word408 & ~0x1Fu) | 3u;   // three seasons with the team
            p->injuryType = 0;
        }
        Finance_RecomputePayrolls();
        return user;
    }
    // The options block's roles in contracts.
    static void SetRolesOption(int32_t on) { std::memcpy(GameSettings_GetOptions() + FRANCHISE_OPTION_MORALE, &on, 4); }
};

TEST_F(ContractScreensProgramTest, AnExpiringPlayerRaisedToHisAskingIsReSignedAndABackedOutOfferIsCancelled)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);

    TEAM_RECORD* user = StartResigning();
    ASSERT_NE(user, nullptr);
    PLAYER_RECORD* first = user->players[user->playerCount - 2];
    PLAYER_RECORD* second = user->players[user->playerCount - 1];
    const int32_t payroll = Finance_GetPayroll(user, 0);

    Menu_Push(menu, &FranchiseMenu_Roster);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_ResignRoster) << "in phase 3 the roster entry is the re-signing roster";
    EXPECT_EQ(ContractList_DaysLeft(), 6);
    ASSERT_EQ(ResignList_CountRows(), 2);
    ASSERT_EQ(ResignList_GetRow(0), first);
    // The layout's rights mark: the portrait's player has three seasons with the active team.
    LAYOUT_INSTANCE* roster = Menu_GetLayout(menu);
    ASSERT_NE(roster, nullptr) << "the game's \"veteran_years_roster\" layout";
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Portrait_GetPlayer(0), first);
    const auto markShown = [&](const char16_t* material) {
        for (const LAYOUT_OBJECT_ENTRY* e = roster->objectEntries; e != nullptr && e->function != nullptr; ++e) {
            if (e->element != CONTRACT_LIST_RIGHTS_ELEMENT || std::u16string(e->object) != material) continue;
            MATERIAL m{};
            LAYOUT_NODE_CONTEXT call{roster->name, {e->user}, menu, &m};
            e->function(&call);
            return m.layerMask != 0;
        }
        ADD_FAILURE() << "no entry binds the rights mark";
        return false;
    };
    EXPECT_TRUE(markShown(u"veteran_rights_mat"));
    EXPECT_FALSE(markShown(u"no_rights_mat"));
    // A click on the help zone shows the lists' help.
    PopupScript_Start({0});
    menu->hovered = MENU_HOVER{roster, Layout_FindElement(roster, CONTRACT_LIST_HELP_ELEMENT), nullptr};
    ASSERT_NE(menu->hovered.element, nullptr);
    Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
    menu->hovered = MENU_HOVER{};
    EXPECT_EQ(std::count(PopupScript().messages.begin(), PopupScript().messages.end(), CONTRACT_SCREEN_TEXT_LIST_HELP | 1u), 1);
    PopupScript_Stop();
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_ResignRoster);

    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Sign);
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the front end's \"contracts\" layout";
    CONTRACT_OFFER* offer = SignScreen_GetOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->player, first);
    EXPECT_EQ(offer->kind, OFFER_RESIGN);
    EXPECT_EQ(offer->state, OFFER_OPEN);
    // The "contracts" layout shows the terms row by row and the contract year by year; the
    // model's opening terms vary, so the offer runs two years here.
    offer->years = 2;
    offer->option = OPTION_NONE;
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_TRUE(GameFrame(menu));
    const auto money = [](int32_t amount) {
        TEXT_HANDLE text{};
        Money_FormatText(amount, &text);
        return LayoutText_Take(text);
    };
    EXPECT_EQ(LayoutText_Field(menu, layout, "contract_row0", "LABEL"), u"Salary");
    EXPECT_EQ(LayoutText_Field(menu, layout, "contract_row0", "VALUE"), money(offer->salary));
    EXPECT_EQ(LayoutText_Field(menu, layout, "contract_header", "HEADER0"), u"Salary");
    EXPECT_EQ(LayoutText_ElementShown(layout, "contract_row5"), Franchise_IsMoraleOptionOn() != 0) << "the role rows only with roles";
    const int32_t length = SignScreen_ContractLength();
    ASSERT_EQ(length, 2);
    for (int32_t column = 0; column < SIGN_YEAR_COLUMNS; ++column) {
        const std::string name = "contract_year" + std::to_string(column);
        EXPECT_EQ(LayoutText_ElementShown(layout, name.c_str()), column < length) << "year column " << column << " of " << length;
    }
    const int32_t start = SignScreen_SeasonStart(0);
    const std::string span = std::to_string(start) + "-" + std::to_string(start + 1);
    EXPECT_EQ(LayoutText_Field(menu, layout, "contract_year0", "SEASON"), std::u16string(span.begin(), span.end()));
    EXPECT_EQ(LayoutText_Field(menu, layout, "contract_year0", "SALARY"), money(offer->salary));
    EXPECT_EQ(LayoutText_Field(menu, layout, "contract_year0", "PAYROLL"), money(payroll + offer->salary));
    EXPECT_EQ(LayoutText_Field(menu, layout, "contract_year2", "SALARY"), u"")
        << "no salary past the contract";
    EXPECT_NEAR(Layout_GetElementTime(layout, SIGN_METER_ELEMENT), SignScreen_MeterTime(), 1.0f / 30.0f);
    // The pointer over the years row moves the cursor there and a click on the right arrow adds a year.
    const auto point = [&](NAME_HASH element, int32_t event) {
        menu->hovered = MENU_HOVER{layout, Layout_FindElement(layout, element), nullptr};
        ASSERT_NE(menu->hovered.element, nullptr);
        Menu_SendEvent(menu, 0, event);
        menu->hovered = MENU_HOVER{};
    };
    point(SIGN_ROW_ELEMENTS[SIGN_ROW_YEARS], MENU_EVENT_POINTER_OVER);
    EXPECT_EQ(SignScreen_GetState()->row, SIGN_ROW_YEARS);
    point(SIGN_ARROW_RIGHT_ELEMENT, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(offer->years, 3);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_TRUE(LayoutText_ElementShown(layout, "contract_year2")) << "the third year's column";
    point(SIGN_ROW_ELEMENTS[SIGN_ROW_SALARY], MENU_EVENT_POINTER_OVER);
    ASSERT_EQ(SignScreen_GetState()->row, SIGN_ROW_SALARY);
    int32_t lowest = 0, asking = 0;
    Contract_GetAskingSalary(offer, &lowest, &asking);
    // Well past his asking: interest weighs more than money (his role, the team), so the offer
    // goes to twice his asking or the league's largest salary.
    const int32_t target = 2 * asking < Franchise_MaxSalary(first) ? 2 * asking : Franchise_MaxSalary(first);
    // Salary row, raised in steps of 125,000 with the modifier held.
    offer->salary = lowest;
    Hold(SIGN_MODIFIER_BUTTON);
    ASSERT_TRUE(GameFrame(menu));
    for (int32_t i = 0; i < 400 && offer->salary < target; ++i) Press(menu, MENU_BUTTON_RIGHT, SIGN_MODIFIER_BUTTON);
    Hold(0);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_GE(offer->salary, target);
    EXPECT_GE(SignScreen_GetState()->interest, 100) << "his asking terms and more";

    const int32_t logged = TransactionLog_GetCount();
    PopupScript_Start({1, 1, 1, 1});  // past the acceptance and any notice
    Press(menu, MENU_BUTTON_SELECT);
    PopupScript_Stop();
    EXPECT_EQ(offer->state, OFFER_SIGNED) << "the model signed him";
    EXPECT_EQ(Contract_GetSigningTeam(first), user);
    EXPECT_EQ(Player_GetContractYearsLeft(first), offer->years);
    EXPECT_EQ(Finance_GetPayroll(user, 0), payroll + offer->salary) << "the payroll grows by his salary";
    EXPECT_EQ(TransactionLog_GetCount(), logged + 1);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_ResignRoster) << "the screen pops after the signing";
    ASSERT_EQ(ResignList_CountRows(), 1);
    EXPECT_EQ(ResignList_GetRow(0), second);

    ContractList_SetCursor(0);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Sign);
    CONTRACT_OFFER* backed = SignScreen_GetOffer();
    ASSERT_NE(backed, nullptr);
    EXPECT_EQ(backed->player, second);
    Press(menu, MENU_BUTTON_SECONDARY);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_ResignRoster);
    EXPECT_EQ(backed->state, OFFER_FREE) << "backing out of an unsubmitted offer cancels it";
    EXPECT_EQ(Contract_FindOffer(second, user), nullptr);
}

// The offer lists through the program: the offer status shows each of the team's offers in a row
// (the player, contract, kind, no-trade clause, role and status, the cursor's row in its colour,
// the mark of an offer accepted and waiting); the view-offers list of the player names the
// offering team, shows his interest and runs the row's meter to it.
TEST_F(ContractScreensProgramTest, TheOfferListsShowTheirOffersRowByRowAndTheViewedPlayersInterest)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartResigning();
    ASSERT_NE(user, nullptr);
    PLAYER_RECORD* first = user->players[user->playerCount - 2];
    PLAYER_RECORD* second = user->players[user->playerCount - 1];
    CONTRACT_OFFER* a = Contract_OpenOffer(first, user, OFFER_RESIGN, 2, 1, nullptr);
    CONTRACT_OFFER* b = Contract_OpenOffer(second, user, OFFER_RESIGN, 3, 1, nullptr);
    ASSERT_TRUE(a != nullptr && b != nullptr) << "the model opens both negotiations";
    a->noTrade = 1;
    b->state = OFFER_ACCEPTED_WAITING;
    ASSERT_EQ(OfferStatus_CountRows(), 2);
    GameMode_SetPhase(8);  // the offer status belongs to free agency
    SetRolesOption(0);

    Menu_Push(menu, &FranchiseMenu_OfferStatus);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_OfferStatus);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's \"teamroster\" layout";
    const auto field = [&](const std::string& name, uint32_t* colour = nullptr) {
        return LayoutText_Field(menu, layout, "offer_rows", name.c_str(), colour);
    };
    EXPECT_EQ(field("OFFER_HEADER_NAME"), u"Player");
    EXPECT_EQ(field("OFFER_HEADER_STATUS"), u"Status");
    EXPECT_EQ(field("OFFER_HEADER_INTEREST"), u"") << "no interest column on the offer status";
    EXPECT_EQ(field("OFFER_HEADER_ROLE"), u"") << "without roles in contracts the set without the role column";
    EXPECT_EQ(field("OFFER0_ROLE"), u"");
    for (int32_t r = 0; r < 2; ++r) {
        const CONTRACT_OFFER* offer = OfferStatus_GetRow(r);
        const std::string row = "OFFER" + std::to_string(r);
        uint32_t colour = 0;
        EXPECT_EQ(field(row + "_NAME", &colour), std::u16string(RosterPlayer_GetDisplayNameString(offer->player))) << row;
        EXPECT_EQ(colour, r == 0 ? 0xFFC0C000u : 0xFFC0C0C0u) << row;
        EXPECT_EQ(field(row + "_CONTRACT"), LayoutText_Take(OfferList_ContractText(offer))) << row;
        EXPECT_EQ(field(row + "_NOTRADE"), offer->noTrade != 0 ? u"Yes" : u"No") << row;
        EXPECT_EQ(field(row + "_STATUS"), LayoutText_Take(OfferList_StatusText(offer))) << row;
        EXPECT_NE(field(row + "_KIND"), u"") << row;
    }
    EXPECT_EQ(field("OFFER2_NAME"), u"") << "past the offers";
    const auto mark = [&](const char16_t* material) {
        for (const LAYOUT_OBJECT_ENTRY* e = layout->objectEntries; e != nullptr && e->function != nullptr; ++e) {
            if (std::u16string(e->object) != material) continue;
            MATERIAL m{};
            LAYOUT_NODE_CONTEXT call{layout->name, {e->user}, menu, &m};
            e->function(&call);
            return m.layerMask != 0;
        }
        ADD_FAILURE() << "no entry for a mark";
        return false;
    };
    const int32_t waitingRow = OfferStatus_GetRow(0) == b ? 0 : 1;
    EXPECT_TRUE(mark(waitingRow == 0 ? u"offer_waiting0" : u"offer_waiting1")) << "the accepted offer waits for the decision";
    EXPECT_FALSE(mark(waitingRow == 0 ? u"offer_waiting1" : u"offer_waiting0"));
    EXPECT_FALSE(mark(u"offer_accepted0"));
    Press(menu, MENU_BUTTON_DOWN);
    uint32_t colour = 0;
    field("OFFER1_NAME", &colour);
    EXPECT_EQ(colour, 0xFFC0C000u) << "the cursor moved down";

    // The viewed player's offers: the offering team and his interest, the row's meter at it. He
    // signed with the user's team, whose logo the team portrait shows; with roles in contracts
    // the list shows the set with the promised role.
    a->state = OFFER_SIGNED;
    SetRolesOption(1);
    ViewOffers_SetPlayer(first);
    Menu_Push(menu, &FranchiseMenu_ViewOffers);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_ViewOffers);
    layout = Menu_GetLayout(menu);
    ASSERT_EQ(ViewOffers_CountRows(), 1);
    EXPECT_EQ(field("OFFER_HEADER_NAME"), u"Team");
    EXPECT_EQ(field("OFFER0_NAME"), LayoutText_Take(RosterTeam_GetNameText1(user)));
    const int32_t interest = std::clamp(Contract_GetInterest(a), 0, 100);
    const std::string digits = std::to_string(interest);
    EXPECT_EQ(field("OFFER0_INTEREST"), u"Interest " + std::u16string(digits.begin(), digits.end()));
    EXPECT_NEAR(Layout_GetElementTime(layout, OFFER_LIST_METER_ELEMENTS[0]), ViewOffers_MeterTime(interest), 1.0f / 30.0f);
    EXPECT_TRUE(LayoutText_ElementShown(layout, "offer_meter0"));
    EXPECT_FALSE(LayoutText_ElementShown(layout, "offer_meter1")) << "no meter without an offer";
    EXPECT_EQ(field("OFFER_HEADER_ROLE"), u"Role");
    EXPECT_EQ(field("OFFER0_ROLE"), LayoutText_Take(RoleClass_GetText(static_cast<uint32_t>(a->role))));
    EXPECT_EQ(Portrait_GetTeam(0), user) << "the team he signed with";
    EXPECT_EQ(Portrait_GetPlayer(0), first);
    // The card button opens the viewed player's card.
    Press(menu, MENU_BUTTON_8000);
    EXPECT_NE(Menu_GetTop(menu), &FranchiseMenu_ViewOffers) << "the player card is up";
    EXPECT_EQ(PlayerCard_GetPlayer(), first);
}

TEST_F(ContractScreensProgramTest, OutsideTheContractPeriodsTheEntriesOpenThePlainListsAndTheRosterShowsAPendingHintOnce)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    GameMode_SetPhase(12);
    const PACKED_DATE today = GameMode_GetCurrentDate();
    const auto hints = [] {
        return std::count(PopupScript().messages.begin(), PopupScript().messages.end(), FRANCHISE_TEXT_PENDING_HINT | 1u);
    };

    PopupScript_Start({0, 0, 0});
    Franchise_SetMenuNoticeFlag(1);
    Menu_Push(menu, &FranchiseMenu_Roster);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Roster_NoAdvance) << "in the regular season the roster entry is the plain roster";
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the front end's \"teamroster\" layout";
    ASSERT_GT(RosterList_CountRows(), 1);
    for (int32_t row = 0; row < RosterList_CountRows(); ++row)
        EXPECT_EQ(RosterPlayer_FindTeam(RosterList_GetRow(row)), user) << "row " << row << " is one of the active team's players";
    EXPECT_EQ(hints(), 1) << "the pending hint shows on the roster's frame";
    EXPECT_EQ(Franchise_GetMenuNoticeFlag(), 0);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(hints(), 1) << "once";
    EXPECT_EQ(Portrait_GetPlayer(0), RosterList_GetRow(0)) << "the portrait follows the list's row";
    Press(menu, MENU_BUTTON_DOWN);
    EXPECT_EQ(ContractList_GetCursor(), 1);
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_EQ(GameMode_GetCurrentDate(), today) << "the plain roster advances no day";
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_Roster_NoAdvance);
    PopupScript_Stop();

    Menu_Replace(menu, &FranchiseMenu_FreeAgentRoster);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_FreeAgentRoster_NoAdvance) << "outside free agency the plain free-agent list";
}

}  // namespace
