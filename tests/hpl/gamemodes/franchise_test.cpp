/*
 * Checks the franchise's state: its start, team chemistry, scouted ratings, user slots, simulation
 * prompts and job changes. The tests act through the Franchise_ and GameMode_ calls and then read
 * the result from the getters or straight from Franchise_GetState, the one live state they all
 * share. Most begin with StartWithUsers, which starts the franchise, gives the listed teams their
 * slots in that order and makes a flagged team active; the others call Franchise_Start themselves.
 * The four small teams and their staff come from the fixture, so indices and roles used here rely
 * on how it lays them out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/inbox.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

TEST_F(FranchiseTest, StartTwiceLeavesNoTraceOfTheFirstFranchise)
{
    Franchise_Start();
    // A copy is needed because the second start writes over the live state. It is on the heap, as
    // is the second copy below.
    auto fresh = std::make_unique<FRANCHISE_STATE>();
    std::memcpy(fresh.get(), Franchise_GetState(), sizeof(FRANCHISE_STATE));

    // A franchise played a little: a user team, settings, mail, chemistry changes, a champion.
    GameMode_SetUserTeam(Team(1), 1);
    Franchise_AssignUserSlot(Team(1));
    Franchise_SetActiveTeam(Team(1));
    Franchise_SetSetting(FRANCHISE_SETTING_STAFF, 0, 1);
    Franchise_AddChemistryAdjustment(Team(2), 6);
    Franchise_SetChampionTeamId(12);
    Franchise_AddSlotWin(Team(1));
    // Record 2 is the first team's third staff member, whose role is 5. His years are kept in the
    // roster and not in the franchise state, so the byte comparison cannot see them and the loop
    // at the end checks them.
    Roster_GetRecord68(2)->bytes28[4] = 3;  // a general manager's years used up

    Franchise_Start();
    // The opening headlines are drawn anew each start: compare them by count, the rest whole.
    EXPECT_EQ(Franchise_GetState()->pending[NEWS_LEAGUE_LIST].count, fresh->pending[NEWS_LEAGUE_LIST].count);
    EXPECT_EQ(fresh->pending[NEWS_LEAGUE_LIST].count, 12) << "twelve storylines and the champion fill the list";
    auto second = std::make_unique<FRANCHISE_STATE>();
    std::memcpy(second.get(), Franchise_GetState(), sizeof(FRANCHISE_STATE));
    std::memset(fresh->pending, 0, sizeof fresh->pending);
    std::memset(second->pending, 0, sizeof second->pending);
    EXPECT_EQ(std::memcmp(fresh.get(), second.get(), sizeof(FRANCHISE_STATE)), 0)
        << "a new franchise starts from exactly the state of the first start";
    const FRANCHISE_STATE* s = Franchise_GetState();
    EXPECT_EQ(s->finance[FINANCE_SALARY_CAP], 58680000);
    EXPECT_EQ(s->finance[FINANCE_LUXURY_TAX], 90000000);
    EXPECT_EQ(s->finance[FINANCE_MINIMUM_SALARY], 442114);
    EXPECT_EQ(s->championTeamId, 5);
    EXPECT_EQ(GameMode_GetType(), LEAGUE_MODE_FRANCHISE);
    EXPECT_EQ(GameMode_GetPhase(), LEAGUE_PHASE_REGULAR_SEASON);
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        const STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m->role == 5 || m->role == 6) {
            EXPECT_EQ(m->bytes28[4], 99) << "general managers and owners hold 99 years";
        }
    }
    EXPECT_EQ(Franchise_CountUserTeams(), 0);
}

// The expected values fit (chemistry - 50) / 100 x 3 x the weight of the kind, with halves rounded
// away from zero. For kind 12 with weight 5, chemistry 0 gives -0.5 x 3 x 5 = -7.5, so -8.
TEST_F(FranchiseTest, ChemistryRatingFactorFollowsTheWeightOfEachKind)
{
    Franchise_Start();
    struct CASE {
        float chemistry;
        int32_t kind;
        int32_t factor;
    };
    const CASE cases[] = {
        {100.0f, 12, 8},  // 1.5 x 5 = 7.5 rounds away from zero
        {100.0f, 9, 5},   // 4.5
        {100.0f, 11, 2},  // 1.5
        {100.0f, 0, 0},   // no weight
        {0.0f, 12, -8},
        {0.0f, 30, -3},
        {75.0f, 26, 2},   // 0.25 x 3 x 2 = 1.5
    };
    for (const CASE& c : cases) {
        Franchise_SetTeamChemistry(Team(0), c.chemistry);
        // No team is passed, so the chemistry is that of the player's own team.
        EXPECT_EQ(Franchise_ChemistryRatingFactor(c.kind, Player(0, 0), nullptr), c.factor)
            << "chemistry " << c.chemistry << ", kind " << c.kind;
    }
    Franchise_SetTeamChemistry(Team(0), 50.0f);
    // 50 is the neutral point: nothing is left to multiply, whatever the weight.
    for (int32_t kind = 0; kind < 32; ++kind)
        EXPECT_EQ(Franchise_ChemistryRatingFactor(kind, Player(0, 0), nullptr), 0) << "kind " << kind << " at 50";

    // At 100 kind 12 gives 8 for a player, so a 0 below can only come from the missing arguments
    // or the option.
    Franchise_SetTeamChemistry(Team(0), 100.0f);
    EXPECT_EQ(Franchise_ChemistryRatingFactor(12, nullptr, nullptr), 0) << "no player, no team: no factor";
    SetOption(OPTION_CHEMISTRY, 0);
    EXPECT_FLOAT_EQ(Franchise_GetTeamChemistry(Team(0)), 85.0f) << "with the option off chemistry reads 85";
    EXPECT_EQ(Franchise_ChemistryRatingFactor(12, Player(0, 0), nullptr), 0);
}

TEST_F(FranchiseTest, PendingChemistryAdjustmentsAddHalfOfTheNextOne)
{
    Franchise_Start();
    Franchise_AddChemistryAdjustment(Team(2), 6);
    EXPECT_EQ(Franchise_GetState()->chemistryAdjustments[2], 6);
    Franchise_AddChemistryAdjustment(Team(2), -5);
    // The division truncates toward zero, so -5 / 2 is -2 and the sum 4; rounding down would give
    // 3. The first adjustment met a zero and was stored whole.
    EXPECT_EQ(Franchise_GetState()->chemistryAdjustments[2], 4) << "6 + (-5 / 2)";
}

TEST_F(FranchiseTest, StaffAdjustedRatingIsTheTruePotentialAtTheMiddleSeed)
{
    StartWithUsers({0});
    EXPECT_EQ(Franchise_StaffAdjustedRating(nullptr), 0);
    PLAYER_RECORD* p = Player(1, 3);
    // The scout belongs to the user's team, while the player rated is on another one.
    const STAFF_RECORD* scout = RosterTeam_FindStaff(Team(0), 4, 0);
    ASSERT_NE(scout, nullptr);
    p->ratings[32] = 80;
    // Clears the five bits first, because the new value is merged in with an OR.
    p->word112 &= ~0x1Fu;
    // The seed is the weight, the 5-bit field and the scout's initial: make it 12 modulo 25.
    const int32_t base = static_cast<int32_t>(p->weight) + scout->firstName[0];
    // The remainder of a negative number is negative in C++, so 25 is added and the remainder
    // taken again. For a base of 295: -283 % 25 = -8, plus 25 is 17, and 295 + 17 = 312, which is
    // 12 modulo 25. The result is at most 24 and fits the five bits.
    p->word112 |= static_cast<uint32_t>(((12 - base) % 25 + 25) % 25);
    EXPECT_EQ(Franchise_StaffAdjustedRating(p), 80);
    for (int32_t t = 0; t < TEAMS; ++t)
        for (int32_t k = 0; k < PLAYERS; ++k) {
            // The two ends of the allowed range, where an error in either direction would step
            // outside it if the result were not limited.
            Player(t, k)->ratings[32] = static_cast<uint8_t>(k % 2 ? 99 : 50);
            const int32_t r = Franchise_StaffAdjustedRating(Player(t, k));
            EXPECT_GE(r, 50);
            EXPECT_LE(r, 99);
            EXPECT_EQ(r, Franchise_StaffAdjustedRating(Player(t, k))) << "the same player shows the same error";
        }
}

TEST_F(FranchiseTest, UserSlotsArePackedAndATeamWithoutOneHasNoSlot)
{
    // Slots are given in the order of this list and not by team index, so team 2 gets slot 0.
    StartWithUsers({2, 0});
    EXPECT_EQ(Franchise_GetUserSlotTeam(0), Team(2));
    EXPECT_EQ(Franchise_GetUserSlotTeam(1), Team(0));
    EXPECT_EQ(Franchise_GetUserSlotOfTeam(Team(0)), 1);
    EXPECT_EQ(Franchise_GetUserSlotOfTeam(Team(3)), FRANCHISE_NO_SLOT)
        << "a computer team names no slot, so nothing writes into slot 0 for it";
    EXPECT_EQ(Franchise_CountUserTeams(), 2);

    Franchise_AddSlotLoss(Team(3));
    Franchise_AddSlotWin(Team(0));
    EXPECT_EQ(Franchise_GetState()->slots[0][0].losses, 0);
    // The first index is the generation, 0 being the current job, and the second is the user slot.
    EXPECT_EQ(Franchise_GetState()->slots[0][1].wins, 1);
    // Each new user had the owner's welcome in his inbox (owner type = skill A of the owner).
    EXPECT_EQ(Inbox_GetCount(Team(2)), 1);
}

TEST_F(FranchiseTest, AllEightSlotsTakenLeavesANinthTeamOut)
{
    Franchise_Start();
    // Four teams fill eight slots, so each is assigned twice and holds two of them.
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) Franchise_AssignUserSlot(Team(slot % TEAMS));
    Franchise_AssignUserSlot(Team(3));
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) EXPECT_EQ(Franchise_GetUserSlotTeam(slot), Team(slot % TEAMS));
}

TEST_F(FranchiseTest, SimulationRunArmsThePromptsOfSlotsTheUserDecides)
{
    StartWithUsers({0, 1});
    // The arguments are the setting, the slot and the value. A slot whose setting is 1 gets no
    // prompt, while one left at 0 has its prompt armed, so each setting is tried on a different
    // slot.
    Franchise_SetSetting(FRANCHISE_SETTING_LINEUP, 1, 1);
    Franchise_SetSetting(FRANCHISE_SETTING_TRADE_OFFERS, 0, 1);
    // Set beforehand so that the 0 read below shows that the run cleared it.
    Franchise_SetSimStopRequest(1);
    Franchise_BeginSimulationRun();
    EXPECT_EQ(Franchise_GetSimStopRequest(), 0);
    EXPECT_EQ(Franchise_GetPreGamePrompt(0), 1);
    EXPECT_EQ(Franchise_GetPreGamePrompt(1), 0);
    EXPECT_EQ(Franchise_GetTradeOfferPrompt(0), 0);
    EXPECT_EQ(Franchise_GetTradeOfferPrompt(1), 1);
}

TEST_F(FranchiseTest, NewJobMovesTheSlotHistoryDownAGeneration)
{
    StartWithUsers({0});
    GameMode_SetSeasonNumber(3);
    // Gives the old job a record that can be followed into generation 1.
    Franchise_AddSlotWin(Team(0));
    Franchise_LeaveJob(nullptr, Team(0), 0);
    EXPECT_EQ(Franchise_GetState()->slots[0][0].seasonLeft, 3);
    // Franchise_AcceptNewJob takes no team, so the user flag and the focus are moved to the new
    // one before the call.
    GameMode_SetUserTeam(Team(0), 0);
    GameMode_SetUserTeam(Team(2), 1);
    GameMode_SetFocusTeam(Team(2));
    Franchise_AcceptNewJob();
    const FRANCHISE_STATE* s = Franchise_GetState();
    EXPECT_EQ(s->slots[1][0].team, Team(0));
    EXPECT_EQ(s->slots[1][0].wins, 1);
    EXPECT_EQ(s->slots[0][0].team, Team(2));
    EXPECT_EQ(s->slots[0][0].seasonTakenOver, 3);
    EXPECT_EQ(Franchise_GetActiveTeam(), Team(2));
    // Empty staff places are skipped. A count of 2 would mean that the new team's former manager
    // had stayed beside the user's.
    int32_t managers = 0;
    for (uint32_t k = 0; k < TEAM_STAFF_SLOTS; ++k)
        managers += Team(2)->staff[k] != nullptr && Team(2)->staff[k]->role == 5 ? 1 : 0;
    EXPECT_EQ(managers, 1) << "the user's own general manager took the new team's place";
}

}  // namespace
