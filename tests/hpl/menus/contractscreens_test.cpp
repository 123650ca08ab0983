/*
 * Checks the contract, option, offer, staff hiring and budget screens through their public
 * functions, without drawing anything. Each test builds rosters on the trade fixture, writes
 * record fields or screen state directly, calls the handlers a menu would call, and reads back the
 * record, the state or a text. The screens keep their state in shared objects reached through
 * GetState functions, so a test sets the fields it depends on before acting. A screen is opened or
 * set up before its rows are read, and the sign screen is left again before the offer or the
 * rosters under it go away.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/menus/contractlists.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/signscreen.h"
#include "hpl/code/menus/staffscreen.h"
#include "hpl/code/menus/teambudget.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

// Adds an active team and contract-screen helpers to the trade fixture. Team 0 is the active team
// in each test here, which is why offers and staff of Team(0) count as the user's own.
class ContractScreenTest : public TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // Must follow the base SetUp, which provides the teams that Team(0) looks up.
        Franchise_SetActiveTeam(Team(0));
    }
    void TearDown() override
    {
        // Leaves the screen while the base fixture's rosters still exist, since the screen was
        // handed an offer that points at a player. This also runs after tests that never opened
        // the screen or have already left it, so OnExit has to accept both.
        SignScreen_OnExit(nullptr);
        TradeTest::TearDown();
    }
    static void SetService(PLAYER_RECORD* p, int32_t years)
    {
        // Years of service sit in bits 10 to 14. The old value is cleared first and the new one is
        // not masked, so years must be 0 to 31 or it spills into the neighbouring bits. Eight
        // years, for example, are stored as 0x2000.
        p->word336 = (p->word336 & ~(0x1Fu << 10)) | (static_cast<uint32_t>(years) << 10);
    }
    // The option kind takes bits 12 and 13, so kind must be 0 to 3; the other bits of the word are
    // kept.
    static void SetOption(PLAYER_RECORD* p, int32_t kind) { p->word136 = (p->word136 & ~(3u << 12)) | (uint32_t(kind) << 12); }
    // An open re-signing offer of the user team's expiring player on the contract screen.
    CONTRACT_OFFER* OpenResigning(int32_t k)
    {
        PLAYER_RECORD* p = Player(0, k);
        SetContract(p, 0, 2000000);
        // The low five bits count seasons with the team. Three of them give the full re-signing
        // rights that the six-year limit in a later test relies on.
        p->word408 = (p->word408 & ~0x1Fu) | 3u;
        CONTRACT_OFFER* o = Contract_OpenOffer(p, Team(0), OFFER_RESIGN, 0, 1, nullptr);
        // ASSERT_NE would not compile in a function that returns a value, so the failure is
        // recorded here and null goes back to the caller, which asserts on it.
        EXPECT_NE(o, nullptr);
        if (o == nullptr) return nullptr;
        // Clears the terms a new offer may start with, so the option and no-trade tests count
        // their steps from a known state.
        o->option = OPTION_NONE;
        o->noTrade = 0;
        // Open names the offer and OnEnter then starts the screen on it; the order matters because
        // entering needs an offer to show.
        SignScreen_Open(o, 0);
        SignScreen_OnEnter(nullptr);
        return o;
    }
    // Returns the live state, not a copy: writing row, modifier or interest here steers the next
    // SignScreen call.
    static SIGN_SCREEN_STATE& S() { return *SignScreen_GetState(); }
    static std::u16string Money(int32_t amount)
    {
        TEXT_HANDLE h{};
        Money_FormatText(amount, &h);
        // The text is copied into a std::u16string before the handle is released, so the result
        // stays valid afterwards.
        std::u16string s = Resolve(h);
        TextHandle_Release(&h);
        return s;
    }
};

TEST_F(ContractScreenTest, MoneyTakesTheFormOfItsMagnitude)
{
    struct Case {
        int32_t amount;
        uint32_t form;
        int32_t whole;
        float fraction;
    };
    // Thousands are cut, not rounded, and come back in whole: -1500 gives 1. Millions and billions
    // come back in fraction with whole at 0: 2500000 gives 2.5. The upper limit of a form is
    // inclusive, so 1000000000 is still 1000.0 millions and one more dollar moves to billions.
    const Case cases[] = {
        {1, MONEY_TEXT_PLAIN, 0, 0.0f},
        {0, MONEY_TEXT_PLAIN, 0, 0.0f},
        {999, MONEY_TEXT_PLAIN, 999, 0.0f},
        {-500, MONEY_TEXT_PLAIN, 500, 0.0f},
        {-1500, MONEY_TEXT_NEG_THOUSANDS, 1, 0.0f},
        {442114, MONEY_TEXT_THOUSANDS, 442, 0.0f},
        {2500000, MONEY_TEXT_MILLIONS, 0, 2.5f},
        {1000000000, MONEY_TEXT_MILLIONS, 0, 1000.0f},
        {1000000001, MONEY_TEXT_BILLIONS, 0, 1.0f},
        {-2000000, MONEY_TEXT_NEG_MILLIONS, 0, 2.0f},
        {INT32_MIN, MONEY_TEXT_NEG_BILLIONS, 0, 2.147483648f},  // no 32-bit magnitude
    };
    for (const Case& c : cases) {
        // Neither start value is an expected result, so a form that leaves one of the outputs
        // unwritten fails the checks below.
        int32_t whole = -1;
        float fraction = -1.0f;
        EXPECT_EQ(Money_GetForm(c.amount, &whole, &fraction), c.form) << c.amount;
        EXPECT_EQ(whole, c.whole) << c.amount;
        EXPECT_FLOAT_EQ(fraction, c.fraction) << c.amount;
    }
    EXPECT_EQ(Money(1), u"$0");
    EXPECT_EQ(Money(-500), u"$500");
    EXPECT_EQ(Money(-1500), u"-$1K");
}

TEST_F(ContractScreenTest, OptionYearsAreColouredAndEmptyYearsSortLast)
{
    PLAYER_RECORD* p = Player(0, 0);
    SetContract(p, 2, 1000000);
    struct Case {
        int32_t option;
        uint32_t cells[5];
    };
    const uint32_t E = 1, T = CONTRACT_CELL_TEAM_OPTION, P = CONTRACT_CELL_PLAYER_OPTION;
    // The contract covers years 0 and 1, so an option starts at year 2. A team or player option
    // colours that one year and the rookie scale colours two; the years after them keep the empty
    // style.
    const Case cases[] = {
        {OPTION_NONE, {0, 0, E, E, E}},
        {OPTION_TEAM, {0, 0, T, E, E}},
        {OPTION_PLAYER, {0, 0, P, E, E}},
        {OPTION_ROOKIE_SCALE, {0, 0, T, T, E}},
    };
    for (const Case& c : cases) {
        SetOption(p, c.option);
        for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(ContractSheet_CellStyle(p, y), c.cells[y]) << "option " << c.option << " year " << y;
    }
    PLAYER_RECORD* q = Player(0, 1);
    SetContract(q, 4, 500000);
    // Year 3: p has nothing, q 500,000. Plain order puts the empty year first, mode 1 last.
    EXPECT_GT(ContractSheet_Compare(p, q, 3, 0), 0);
    EXPECT_LT(ContractSheet_Compare(p, q, 3, CONTRACT_SORT_EMPTY_LAST), 0);
    // The two salaries are 4,200,000,000 apart, more than a signed 32-bit value holds. A wrapped q
    // minus p would come out as +94,967,296 and turn the order round, so the comparison must not
    // rest on a 32-bit subtraction.
    RosterPlayer_SetContractSalary(p, 0, 2100000000);
    RosterPlayer_SetContractSalary(q, 0, -2100000000);
    EXPECT_LT(ContractSheet_Compare(p, q, 0, 0), 0) << "no overflow of the difference";
}

TEST_F(ContractScreenTest, TheSalaryStepsWithinTheLeagueLimitsAndFasterWithTheModifier)
{
    CONTRACT_OFFER* o = OpenResigning(0);
    ASSERT_NE(o, nullptr);
    const int32_t max = Franchise_MaxSalary(o->player);
    const int32_t min = Finance_GetMinSalary();
    struct Case {
        int32_t start, modifier, step, expected;
    };
    // One step is 5,000, or 125,000 with the modifier, and the result is held between the league
    // minimum and the player's maximum. From min + 1000 a held step down would pass the minimum
    // and stops on it. From 2147480000 a held step up would pass INT32_MAX, so the limit has to
    // apply before the sum can wrap.
    const Case cases[] = {
        {1000000, 0, 1, 1005000},
        {1000000, 1, 1, 1125000},
        {1000000, 0, -1, 995000},
        {max - 1000, 0, 1, max},
        {min + 1000, 1, -1, min},
        {2147480000, 1, 1, max},
    };
    // SignScreen_Change acts on the selected row, so the row is chosen before the first step.
    S().row = SIGN_ROW_SALARY;
    for (const Case& c : cases) {
        o->salary = c.start;
        S().modifier = c.modifier;
        SignScreen_Change(c.step);
        EXPECT_EQ(o->salary, c.expected) << c.start << (c.modifier ? " held" : "") << " by " << c.step;
    }
}

TEST_F(ContractScreenTest, AnOptionCutsTheYearsAndTheNoTradeRowNeedsEightYears)
{
    CONTRACT_OFFER* o = OpenResigning(0);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(SignScreen_MaxYears(o), 6) << "full rights on a re-signing";
    S().row = SIGN_ROW_YEARS;
    // Eight steps are more than the limit allows; the years stop at six instead of wrapping to the
    // start.
    for (int32_t i = 0; i < 8; ++i) SignScreen_Change(1);
    EXPECT_EQ(o->years, 6);
    S().row = SIGN_ROW_OPTION;
    // With the years already at the limit, the option year has to come out of them: six years
    // become five plus the option.
    SignScreen_Change(1);
    EXPECT_EQ(o->option, OPTION_TEAM);
    EXPECT_EQ(o->years, 5) << "the option takes the last year";
    // Two more steps close the cycle, so there are three choices on this row, counting none. The
    // rookie scale is not among them.
    SignScreen_Change(1);
    SignScreen_Change(1);
    EXPECT_EQ(o->option, OPTION_NONE);
    o->option = OPTION_ROOKIE_SCALE;  // from the model or a save: the screen steps it back to none
    SignScreen_Change(1);
    EXPECT_EQ(o->option, OPTION_NONE);

    S().row = SIGN_ROW_NO_TRADE;
    // The same step is tried on both sides of the threshold: refused at seven years of service,
    // taken at eight.
    SetService(o->player, 7);
    SignScreen_Change(1);
    EXPECT_EQ(o->noTrade, 0) << "seven years of service are not enough";
    SetService(o->player, 8);
    SignScreen_Change(1);
    EXPECT_EQ(o->noTrade, 1);
}

TEST_F(ContractScreenTest, YearColumnsFollowTheContractAndRoleRowsNeedTheRoles)
{
    CONTRACT_OFFER* o = OpenResigning(0);
    ASSERT_NE(o, nullptr);
    o->years = 2;
    o->option = OPTION_PLAYER;
    o->structure = 1;
    o->salary = 1000000;
    // Two contract years plus the player option make three columns, 0 to 2; the rest stay hidden.
    for (int32_t c = 0; c < SIGN_YEAR_COLUMNS; ++c) EXPECT_EQ(SignScreen_ColumnShown(c), c < 3 ? 1 : 0) << "column " << c;
    // Structure 1 raises the salary by a tenth in the second year: 1,000,000 becomes 1,100,000.
    EXPECT_EQ(SignScreen_YearSalary(1), 1100000);
    EXPECT_EQ(SignScreen_YearPayroll(0), Finance_GetPayroll(Team(0), 0) + 1000000);

    ASSERT_EQ(SignScreen_RolesShown(), 0) << "the fixture plays without morale";
    S().row = 0;
    // Ten steps are more than there are rows, so this also shows that the cursor stops on the last
    // reachable row and does not wrap.
    for (int32_t i = 0; i < 10; ++i) SignScreen_MoveRow(1);
    EXPECT_EQ(S().row, SIGN_ROW_NO_TRADE) << "rows 5 and 6 are out of reach";
    EXPECT_EQ(SignScreen_RowText(SIGN_ROW_ROLE).word, 0u);
    // An index below SIGN_ROWS asks for a row's label, and SIGN_ROWS plus the row asks for its
    // value. Both are empty while the role rows are hidden.
    EXPECT_EQ(SignScreen_RowText(SIGN_ROWS + SIGN_ROW_ROLE_LEVEL).word, 0u);

    S().interest = 100;
    // The meter starts at 76/60 for no interest and full interest adds 71/60, which makes 147/60
    // or 2.45.
    EXPECT_FLOAT_EQ(SignScreen_MeterTime(), (71.0f + 76.0f) / 60.0f);
    S().interest = 0;
    EXPECT_FLOAT_EQ(SignScreen_MeterTime(), 76.0f / 60.0f);
}

TEST_F(ContractScreenTest, AnOfferWithTermsOutsideTheirRangesShowsTheFallbackTextsAndIsRefusedOnSubmit)
{
    struct Case {
        const char* what;
        int32_t structure, option, years, kind, salary;
    };
    const uint32_t kStructureFallback = CONTRACT_SCREEN_TEXT_STRUCTURES + 8u, kOptionFallback = CONTRACT_SCREEN_TEXT_OPTIONS + 6u;
    // Each case puts one term out of range and leaves the others ordinary, so a wrong text or a
    // signing can be traced to that term. The salary case takes six years so that the raises run
    // through more columns.
    for (const Case& c : {Case{"structure", 9, OPTION_NONE, 2, OFFER_RESIGN, 1000000},
                          Case{"negative structure", -3, OPTION_NONE, 2, OFFER_RESIGN, 1000000},
                          Case{"option", 1, 7, 2, OFFER_RESIGN, 1000000},
                          Case{"years", 1, OPTION_NONE, 200, OFFER_RESIGN, 1000000},
                          Case{"kind", 1, OPTION_NONE, 2, 42, 1000000},
                          Case{"salary", 1, OPTION_NONE, 6, OFFER_RESIGN, INT32_MAX - 10}}) {
        CONTRACT_OFFER* o = OpenResigning(0);
        ASSERT_NE(o, nullptr) << c.what;
        // The terms are written straight into the offer because stepping through the rows would
        // keep them in range.
        o->structure = c.structure;
        o->option = c.option;
        o->years = static_cast<uint8_t>(c.years);
        o->kind = c.kind;
        o->salary = c.salary;
        const bool badStructure = c.structure < OFFER_STRUCTURE_FIRST || c.structure > OFFER_STRUCTURE_LAST;
        // Both sides are booleans: the fallback text must appear for the bad value and must also
        // be absent in the other cases.
        EXPECT_EQ(SignScreen_RowText(SIGN_ROWS + SIGN_ROW_STRUCTURE).word == (kStructureFallback | 1u), badStructure) << c.what;
        EXPECT_EQ(SignScreen_RowText(SIGN_ROWS + SIGN_ROW_OPTION).word == (kOptionFallback | 1u), c.option == 7) << c.what;
        EXPECT_EQ(OfferList_KindText(o) == CONTRACT_SCREEN_TEXT_KINDS + 6u, c.kind == 42) << c.what;
        // The index is one past the last column and must be refused even when the offer claims 200
        // years.
        EXPECT_EQ(SignScreen_ColumnShown(SIGN_YEAR_COLUMNS), 0) << c.what;
        for (int32_t column = 1; column < SIGN_YEAR_COLUMNS; ++column) {
            // With INT32_MAX - 10 as the base, a raise computed in 32 bits would wrap to a
            // negative number and break the rising order.
            EXPECT_GE(SignScreen_YearSalary(column), SignScreen_YearSalary(column - 1)) << c.what << ": no wrap in column " << column;
            if (badStructure) {
                EXPECT_EQ(SignScreen_YearSalary(column), c.salary) << c.what << ": no raises";
            }
        }
        S().row = SIGN_ROW_SALARY;
        SignScreen_Change(1);
        EXPECT_GT(o->salary, 0) << c.what << ": a raised salary stays positive";
        // The step above may have pulled the salary back into range, so the case's own value is
        // restored before submitting.
        o->salary = c.salary;
        SignScreen_Submit(nullptr);
        EXPECT_NE(o->state, OFFER_SIGNED) << c.what << ": refused on submit";
        EXPECT_EQ(Contract_GetSigningTeam(o->player), nullptr) << c.what;
        // The screen is left before its offer is closed, and the offer is closed so that the next
        // pass can open a new one for the same player.
        SignScreen_OnExit(nullptr);
        Contract_CloseOffer(o);
    }
}

TEST_F(ContractScreenTest, ARookieScaleContractCannotBeChangedAndBackingOutCancelsAnOffer)
{
    PLAYER_RECORD* rookie = Player(0, 2);
    CONTRACT_OFFER* o = Contract_OpenOffer(rookie, Team(0), OFFER_ROOKIE, 5, 1, nullptr);
    ASSERT_NE(o, nullptr);
    SignScreen_Open(o, 0);
    SignScreen_OnEnter(nullptr);
    ASSERT_EQ(SignScreen_IsLocked(), 1);
    const int32_t salary = o->salary;
    S().row = SIGN_ROW_SALARY;
    SignScreen_Change(1);
    // The row can still be selected on a locked offer, but the step changes nothing.
    EXPECT_EQ(o->salary, salary);
    SignScreen_OnBack(nullptr);
    SignScreen_OnExit(nullptr);
    // The offer's record can still be read after closing; OFFER_FREE marks it as no longer in use.
    EXPECT_EQ(o->state, OFFER_FREE) << "back without submitting closes the offer";
}

TEST_F(ContractScreenTest, OnlyTeamOptionsAskTheUserButTheSummaryListsEveryOption)
{
    StartWithUsers({0});
    PLAYER_RECORD* teamOption = Player(0, 0);
    PLAYER_RECORD* playerOption = Player(0, 1);
    for (PLAYER_RECORD* p : {teamOption, playerOption}) SetContract(p, 0, 0);
    // The contract has no years left and the salary is put in slot 0, so the coming season is the
    // option year with its price already stored.
    RosterPlayer_SetContractSalary(teamOption, 0, 900000);
    RosterPlayer_SetContractSalary(playerOption, 0, 900000);
    SetOption(teamOption, OPTION_TEAM);
    SetOption(playerOption, OPTION_PLAYER);
    PendingOptions_Open(nullptr);
    ASSERT_EQ(PendingOptions_GetShownTeam(), Team(0));
    EXPECT_EQ(PendingOptions_CountRows(), 2);
    EXPECT_EQ(PendingOptions_DecisionText(teamOption), CONTRACT_SCREEN_TEXT_UNDECIDED);
    // Decide returns 0 when it takes no answer. A player option is refused even for the user's
    // team, and cancelling leaves a team option undecided.
    EXPECT_EQ(PendingOptions_Decide(playerOption, OPTION_ANSWER_EXERCISE), 0) << "a player option is his";
    EXPECT_EQ(PendingOptions_Decide(teamOption, OPTION_ANSWER_CANCEL), 0);
    EXPECT_EQ(PendingOptions_DecisionText(teamOption), CONTRACT_SCREEN_TEXT_UNDECIDED);
    EXPECT_EQ(PendingOptions_Decide(teamOption, OPTION_ANSWER_EXERCISE), 1);
    EXPECT_EQ(PendingOptions_DecisionText(teamOption), CONTRACT_SCREEN_TEXT_EXERCISE);
    bool listed[2] = {};
    // The summary is searched, not counted, because it may hold rows besides these two players.
    for (int32_t r = 0; r < OptionSummary_CountRows(); ++r) {
        listed[0] = listed[0] || OptionSummary_GetRow(r) == teamOption;
        listed[1] = listed[1] || OptionSummary_GetRow(r) == playerOption;
    }
    EXPECT_TRUE(listed[0]);
    EXPECT_TRUE(listed[1]);
    // The answer above changed the decision text; the contract itself is checked after Apply,
    // which turns the option into one contract year at the stored 900,000.
    OptionSummary_Apply(nullptr);
    EXPECT_EQ(Player_GetContractYearsLeft(teamOption), 1) << "the exercised option became a year";
    EXPECT_EQ(RosterPlayer_GetCurrentSalary(teamOption), 900000);
}

TEST_F(ContractScreenTest, OfferRowsToggleForTheActiveTeamOnly)
{
    PLAYER_RECORD* p = Player(3, 0);
    // The offers are local objects outside the offer table, so the row action and the icon have to
    // work from the record they are given.
    CONTRACT_OFFER own{};
    own.player = p;
    own.team = Team(0);
    own.state = OFFER_ACCEPTED_WAITING;
    OfferStatus_RowAction(nullptr, &own);
    EXPECT_EQ(own.state, OFFER_ACCEPTED);
    OfferStatus_RowAction(nullptr, &own);
    EXPECT_EQ(own.state, OFFER_ACCEPTED_WAITING) << "toggling twice restores the state";
    EXPECT_EQ(OfferList_StatusIcon(&own), 0);
    // The copy is taken while the state is OFFER_ACCEPTED_WAITING, so an unchanged state proves
    // that the other team's row ignored the action.
    CONTRACT_OFFER other = own;
    other.team = Team(1);
    OfferStatus_RowAction(nullptr, &other);
    EXPECT_EQ(other.state, OFFER_ACCEPTED_WAITING);
    own.state = OFFER_SIGNED;
    EXPECT_EQ(OfferList_StatusIcon(&own), 2);
    EXPECT_FLOAT_EQ(ViewOffers_MeterTime(100), 2.5f);
    // Interest above 100 is held at 100, so 250 gives the same meter time.
    EXPECT_FLOAT_EQ(ViewOffers_MeterTime(250), 2.5f);
}

TEST_F(ContractScreenTest, TheVeteranRightsIconShowsForThreeSeasonsWithTheActiveTeam)
{
    PLAYER_RECORD* p = Player(0, 0);
    struct Case {
        uint32_t seasons;
        int32_t shown0, shown1;
    };
    // The two icons exclude each other: the second shows from three seasons on and the first below
    // that. Without a player the result is the same as for too few seasons.
    for (const Case& c : {Case{3, 0, 1}, Case{2, 1, 0}}) {
        p->word408 = (p->word408 & ~0x1Fu) | c.seasons;
        EXPECT_EQ(ContractList_VeteranRightsIcon(0, p), c.shown0) << c.seasons;
        EXPECT_EQ(ContractList_VeteranRightsIcon(1, p), c.shown1) << c.seasons;
    }
    EXPECT_EQ(ContractList_VeteranRightsIcon(0, nullptr), 1);
    EXPECT_EQ(ContractList_VeteranRightsIcon(1, nullptr), 0);
}

TEST_F(ContractScreenTest, AHolderWithThreeYearsCanOnlyBeReplacedAndAnEmptyBudgetHiresOnlyTheCheapest)
{
    StartWithUsers({0});
    STAFF_SCREEN_STATE& st = *StaffScreen_GetState();
    st.row = 0;
    STAFF_RECORD* coach = StaffScreen_GetHolder(0);
    ASSERT_NE(coach, nullptr);
    // This byte holds the contract years that Staff_GetContractYears returns. At three the post
    // can be replaced but not extended; at one an extension of two years reaches three.
    coach->bytes28[4] = 3;
    EXPECT_EQ(StaffScreen_PostOptions(0), STAFF_POST_REPLACE_ONLY);
    StaffScreen_Answer(nullptr, STAFF_ANSWER_EXTEND, 2);
    EXPECT_EQ(Staff_GetContractYears(coach), 3) << "no extension at three years";
    coach->bytes28[4] = 1;
    EXPECT_EQ(StaffScreen_PostOptions(0), STAFF_POST_EXTENDABLE);
    StaffScreen_Answer(nullptr, STAFF_ANSWER_EXTEND, 2);
    EXPECT_EQ(Staff_GetContractYears(coach), 3);
    EXPECT_EQ(StaffScreen_PostOptions(3), STAFF_POST_EMPTY) << "the fixture's teams have no scouts";
    char16_t name[32];
    // Equal numbers give a single name and different ones give a range, as in selection2 and
    // selection2to3.
    StaffScreen_SelectionName(name, 32, 2, 2);
    EXPECT_EQ(std::u16string(name), u"selection2");
    StaffScreen_SelectionName(name, 32, 2, 3);
    EXPECT_EQ(std::u16string(name), u"selection2to3");

    // The budget spent: a candidate asking more than the kind's minimum is refused, one asking
    // the minimum is hired.
    StaffHire_SetUp(0);
    ASSERT_GE(StaffHire_CountRows(), 2);
    STAFF_RECORD* dear = StaffHire_GetRow(0);
    STAFF_RECORD* cheap = StaffHire_GetRow(1);
    // Skills set the price: at 4 the candidate asks more than the base price, at 0 no more than
    // it. The assertions below confirm this before the hiring results depend on it.
    for (int32_t k = 0; k < 3; ++k) {
        Staff_SetSkill(dear, k, 4);
        Staff_SetSkill(cheap, k, 0);
    }
    // The coach's salary alone takes the budget below zero, so the refusal of one candidate and
    // the hiring of the other come from their prices.
    coach->word24 = 50000000;
    ASSERT_LT(StaffScreen_BudgetLeft(), 0);
    ASSERT_GT(Staff_AskingSalaryForActiveTeam(dear, 0), Staff_BasePrice(0));
    ASSERT_LE(Staff_AskingSalaryForActiveTeam(cheap, 0), Staff_BasePrice(0));
    EXPECT_EQ(StaffHire_Hire(nullptr, dear, 2), 0);
    EXPECT_NE(dear->teamId, Team(0)->teamId);
    EXPECT_EQ(StaffHire_Hire(nullptr, cheap, 2), 1);
    EXPECT_EQ(cheap->teamId, Team(0)->teamId);
}

TEST_F(ContractScreenTest, ASigningListReadiesOneCheapCandidateOfItsOwnKindAndNeverGrowsTheStaffTable)
{
    StartWithUsers({0});
    STAFF_SCREEN_STATE& st = *StaffScreen_GetState();
    // The screen state is shared, so a remembered candidate or a pending replacement could
    // otherwise change the list.
    st.remembered = nullptr;
    st.replacing = 0;
    // The free head coaches all ask above the minimum; one record is no longer in use.
    std::vector<STAFF_RECORD*> free;
    // Team id 0xFFFF marks a person without a team. The records found here are the ones a list can
    // offer or reuse.
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i)
        if (STAFF_RECORD* m = Roster_GetRecord68(i); m != nullptr && m->teamId == 0xFFFFu) free.push_back(m);
    ASSERT_GE(free.size(), 2u);
    for (STAFF_RECORD* m : free)
        for (int32_t k = 0; k < 3; ++k) Staff_SetSkill(m, k, 4);
    // This state marks the record as free to be turned into another kind of staff; no other free
    // record is given it here.
    free[0]->word12 = STAFF_STATE_LEAVING;
    const auto count = [](int32_t role) {
        int32_t n = 0;
        for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) n += Roster_GetRecord68(i)->role == role ? 1 : 0;
        return n;
    };
    const int32_t coaches = count(STAFF_HEAD_COACH), records = Roster_GetRecord68Count();
    ASSERT_EQ(Staff_CheapCandidateExists(nullptr, STAFF_TRAINER), 0);

    // The first opening converts the spare record. The later two find that cheap trainer already
    // there and must not convert another.
    for (int32_t open = 0; open < 3; ++open) StaffHire_SetUp(STAFF_TRAINER);
    EXPECT_EQ(free[0]->role, STAFF_TRAINER) << "the record no longer in use became the trainer list's candidate";
    EXPECT_EQ(Staff_CheapCandidateExists(nullptr, STAFF_TRAINER), 1);
    ASSERT_EQ(StaffHire_CountRows(), 1);
    EXPECT_EQ(StaffHire_GetRow(0), free[0]);
    EXPECT_EQ(count(STAFF_TRAINER), 1) << "three openings, one candidate";
    EXPECT_EQ(count(STAFF_HEAD_COACH), coaches - 1) << "no head coach is made for another kind's list";
    EXPECT_EQ(Roster_GetRecord68Count(), records);

    // The spare record is now a trainer in use, so a scout list has nothing to convert. It stays
    // empty and neither takes the trainer nor adds a record.
    StaffHire_SetUp(STAFF_SCOUT);
    EXPECT_EQ(StaffHire_CountRows(), 0) << "no record is left for a scout";
    EXPECT_EQ(free[0]->role, STAFF_TRAINER);
}

// The signing list's cursor stays on its rows and the eight rows shown follow it both ways.
TEST_F(ContractScreenTest, ASigningListsShownRowsFollowTheCursor)
{
    StartWithUsers({0});
    STAFF_SCREEN_STATE& st = *StaffScreen_GetState();
    st.remembered = nullptr;
    st.replacing = 0;
    // Every person not of the user's team is a free head coach.
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i)
        if (STAFF_RECORD* m = Roster_GetRecord68(i); m != nullptr && m->teamId != Team(0)->teamId) {
            m->teamId = 0xFFFFu;
            m->role = STAFF_HEAD_COACH;
            m->word12 = STAFF_STATE_EMPLOYED;
        }
    StaffHire_SetUp(STAFF_HEAD_COACH);
    const int32_t rows = StaffHire_CountRows();
    ASSERT_GT(rows, STAFF_HIRE_SHOWN_ROWS) << "more candidates than rows shown";
    StaffHire_MoveCursor(-1);
    EXPECT_EQ(st.listCursor, 0) << "nothing above the first row";
    for (int32_t k = 1; k < STAFF_HIRE_SHOWN_ROWS; ++k) StaffHire_MoveCursor(1);
    EXPECT_EQ(st.listCursor, STAFF_HIRE_SHOWN_ROWS - 1);
    EXPECT_EQ(st.listFirst, 0) << "the last shown row";
    StaffHire_MoveCursor(1);
    EXPECT_EQ(st.listFirst, 1) << "one row past the shown ones scrolls by one";
    // This is more steps than there are rows left, so the cursor must stop at the end with the
    // window showing the last rows.
    for (int32_t k = 0; k < rows; ++k) StaffHire_MoveCursor(1);
    EXPECT_EQ(st.listCursor, rows - 1) << "the cursor stops on the last candidate";
    EXPECT_EQ(st.listFirst, rows - STAFF_HIRE_SHOWN_ROWS);
    // With 20 rows and 8 shown, the cursor is at 19 and the window starts at 12. Eight steps up
    // put the cursor on 11, one above the window, so the window moves to 11 as well.
    for (int32_t k = 0; k < STAFF_HIRE_SHOWN_ROWS; ++k) StaffHire_MoveCursor(-1);
    EXPECT_EQ(st.listFirst, rows - STAFF_HIRE_SHOWN_ROWS - 1) << "the cursor above the shown rows takes them up";
    EXPECT_EQ(st.listCursor, st.listFirst);
}

TEST_F(ContractScreenTest, BudgetSeasonsWrapAndTheBarMeetsCapAndTaxLine)
{
    TeamBudget_OnOpen(nullptr);
    TEAM_BUDGET_STATE& b = *TeamBudget_GetState();
    EXPECT_EQ(b.team, Team(0));
    // Five seasons, 0 to 4, form a ring: one step back from the first lands on 4 and one step
    // forward returns to 0.
    TeamBudget_StepSeason(-1);
    EXPECT_EQ(b.season, 4);
    TeamBudget_StepSeason(1);
    EXPECT_EQ(b.season, 0);
    struct Case {
        int32_t commitments, cap, tax, bar;
    };
    // The bar has two linear parts: 0 to 40 up to the cap, then 40 to 100 from the cap to the tax
    // line. Half the cap, 29,340,000, gives 20, and commitments past the tax line stay at 100.
    const Case cases[] = {
        {0, 58680000, 90000000, 0},          {58680000, 58680000, 90000000, 40},
        {90000000, 58680000, 90000000, 100}, {29340000, 58680000, 90000000, 20},
        {70000000, 60000000, 60000000, 100},  // a tax line at the cap: no division by zero
        {99000000, 58680000, 90000000, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(TeamBudget_BarTime(c.commitments, c.cap, c.tax), c.bar) << c.commitments;
    // Later seasons use a projected cap: the second entry is the first one grown by one season.
    EXPECT_EQ(b.cap[1], Finance_Grow(b.cap[0], 1));
    EXPECT_EQ(TeamBudget_Text(10).word, 0u) << "one user team: no switch hints";
}

}  // namespace
