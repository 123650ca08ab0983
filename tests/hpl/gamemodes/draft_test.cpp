/*
 * Checks the draft from the lottery to the signed rookie, and the traits and records of generated
 * prospects. The fixture starts a franchise and turns roster players into prospects; the draft
 * tests then run the lottery, the whole draft or a single pick, and read the pick table, the
 * rosters and the free agent pool. The trait tests first load the trait tables, then seed the
 * random generator, draw traits into a prepared record and compare them with what the tables
 * allow. The prospect list is shared state, so it is emptied around each test.
 */
#include <gtest/gtest.h>

#include "common/code/roster/rostertext.h"

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/motivation.h"
#include "hpl/code/gamemodes/prospects.h"
#include "common/code/roster/contract.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"
#include "tests/support/draft_traits.h"
#include "tools/text/textwriter.h"

namespace {

class DraftTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the franchise is started on top of it. The list is
        // reset after that, so the test begins without prospects left from elsewhere.
        FranchiseTest::SetUp();
        StartWithUsers({1});
        ProspectList_Reset();
        GameMode_SetCurrentDate(Date_Make(2009, 6, 10, 12, 0));
    }
    void TearDown() override
    {
        // The list refers to players of the fixture's roster, so it is emptied before the base
        // class takes the league down.
        ProspectList_Reset();
        FranchiseTest::TearDown();
    }
    // Players of team 3 (then team 2) become the prospects of the league's draft class.
    void MakeProspects(int32_t count)
    {
        for (int32_t k = 0; k < count; ++k) {
            // The choice is made again on each pass: team 3 gives players until it is empty, then
            // team 2 takes over. The two together must hold at least count players.
            TEAM_RECORD* from = Franchise_GetTeamPlayerCount(Team(3)) > 0 ? Team(3) : Team(2);
            PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(from);
            // The player leaves his roster and loses his team before he is registered, so that he
            // is not a team's player and a prospect at once. He enters the list at place k, which
            // makes the first one taken prospect 0.
            RosterTeam_RemovePlayer(from, p);
            PlayerRec_SetTeam(p, nullptr);
            ProspectList_Register(p, k);
        }
    }
};

TEST_F(DraftTest, NoTeamRankedFifteenthOrLowerWinsATopThreePick)
{
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Rand_GlobalSeed(seed);
        // A fresh start for each seed keeps the picks moved by the previous lottery out of this
        // one.
        Franchise_Start();
        FRANCHISE_STATE* s = Franchise_GetState();
        // The standings order from worst to best: league index 29 first.
        for (int32_t i = 0; i < FRANCHISE_TEAMS; ++i) s->standingsOrder[i] = FRANCHISE_TEAMS - 1 - i;
        Draft_RunLottery();
        bool seen[FRANCHISE_TEAMS] = {};
        for (int32_t place = 0; place < FRANCHISE_TEAMS; ++place) {
            // The indices are year (0 is the current one), round and place; byte 1 names the team
            // the pick came from. The bound is asserted first, since the value indexes seen just
            // below.
            const int32_t origin = s->pickOwnership[0][0][place][1];
            ASSERT_LT(origin, FRANCHISE_TEAMS);
            EXPECT_FALSE(seen[origin]) << "each team picks once";
            seen[origin] = true;
            if (place < DRAFT_LOTTERY_PICKS) {
                // Looks up how bad the winner's record was, 0 being the worst. With the order set
                // above, origin 25 is found at rank 29 - 25 = 4. The search ends because the order
                // holds each league index once.
                int32_t rank = 0;
                while (s->standingsOrder[rank] != origin) ++rank;
                ASSERT_LT(rank, DRAFT_LOTTERY_TEAMS) << "seed " << seed << " place " << place;
            } else if (place >= DRAFT_LOTTERY_TEAMS) {
                EXPECT_EQ(origin, s->standingsOrder[place]) << "outside the lottery the standings order holds";
            }
        }
    }
}

TEST_F(DraftTest, TheDraftPlacesEveryProspectAndNextYearsPicksMoveIn)
{
    MakeProspects(10);
    Draft_RunAll();
    // Four league teams, two rounds: eight picks for ten prospects.
    int32_t drafted = 0;
    // Drafted players are recognised by a draft round other than 0. Eight found on the rosters and
    // two in the pool account for the ten prospects, so nobody is lost or placed twice.
    for (int32_t t = 0; t < TEAMS; ++t)
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(Team(t)); p != nullptr; p = RosterTeam_GetNextPlayer(Team(t), p))
            if (PlayerRec_GetDraftRound(p) != 0) {
                ++drafted;
                EXPECT_GT(Player_GetContractYearsLeft(p), 0) << "a drafted player signs his rookie contract";
            }
    EXPECT_EQ(drafted, 8);
    EXPECT_EQ(Roster_GetPoolCount(), 2) << "every undrafted prospect is a free agent";
    FRANCHISE_STATE* s = Franchise_GetState();
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
            // Year 1 must be filled again after the draft, with each team owning its own pick. The
            // third byte is 0x80 for the first round and 0x81 for the second.
            const uint8_t* next = s->pickOwnership[1][round][t];
            EXPECT_EQ(next[0], t);
            EXPECT_EQ(next[1], t);
            EXPECT_EQ(next[2], 0x80 | round) << "next year's own pick, flagged as next year's";
        }
    EXPECT_EQ(ProspectList_IsReady(), 0);
}

TEST_F(DraftTest, APickForAFullRosterGoesToTheFreeAgentsInsteadOfBeingLost)
{
    MakeProspects(1);
    TEAM_RECORD* team = Team(0);
    // Fills team 0 up to the limit with players of team 2. The single prospect came from team 3,
    // so he is not among them.
    for (int32_t k = 0; Franchise_GetTeamPlayerCount(team) < FRANCHISE_ROSTER_MAX; ++k) {
        PLAYER_RECORD* p = Player(2, 0);
        RosterTeam_RemovePlayer(Team(2), p);
        RosterTeam_AddPlayer(team, p);
    }
    // The pointer is fetched before the pick, so the checks below follow the player himself
    // wherever the draft puts him.
    PLAYER_RECORD* rookie = ProspectList_GetPlayer(0);
    Draft_ResetCursor();
    Draft_TakeProspect(team, ProspectList_GetEntry(0), nullptr);
    EXPECT_EQ(Franchise_GetTeamPlayerCount(team), FRANCHISE_ROSTER_MAX);
    EXPECT_TRUE(Roster_IsInPool(rookie));
    EXPECT_EQ(ProspectList_GetEntry(0)->draftedBy, 0) << "the pick is used all the same";
}

TEST_F(DraftTest, RookieContractsFollowTheScaleAndTheSecondRoundMinimum)
{
    Franchise_GetState()->finance[FINANCE_INFLATION_YEARS] = 1;  // the first offseason: no growth yet
    PLAYER_RECORD* p = Player(0, 0);
    // Slots count from 0 through both rounds: 24 is still on the first round's scale, while 30 and
    // 59 are the first and last picks of the second. Those two get one year at the same minimum,
    // and the next salary is checked as well, as a raise step of 110 on the first.
    const struct {
        int32_t slot, years, first, second;
    } cases[] = {
        {0, 2, Finance_Grow(4152900, 0), Finance_Grow(4464400, 0)},
        {24, 2, Finance_Grow(962000, 0), Finance_Grow(634000, 0)},
        {30, 1, Finance_Grow(442114, 0), Contract_RaiseStep(Finance_Grow(442114, 0), 110)},
        {59, 1, Finance_Grow(442114, 0), Contract_RaiseStep(Finance_Grow(442114, 0), 110)},
    };
    for (const auto& c : cases) {
        // One player is used for the four cases, so a new contract must replace the old one
        // completely, for instance when two years at slot 24 become one at slot 30.
        Contract_MakeRookieContract(p, c.slot, Team(0));
        EXPECT_EQ(Player_GetContractYearsLeft(p), c.years) << "slot " << c.slot;
        EXPECT_EQ(RosterPlayer_GetContractSalary(p, 0), c.first) << "slot " << c.slot;
        EXPECT_EQ(RosterPlayer_GetContractSalary(p, 1), c.second) << "slot " << c.slot;
    }
}

// A record with ratings from a seed, at a position, with bits the traits must leave alone.
void MakeTraitSubject(PLAYER_RECORD* p, int32_t position, uint32_t seed)
{
    *p = PLAYER_RECORD{};
    p->position = static_cast<uint8_t>(position);
    // The ratings run from 45 to 102 and depend only on seed and index. For seed 0, rating 0 is 45
    // and rating 1 is 52; at rating 9 the remainder wraps (63 - 58 = 5) and gives 50.
    for (int32_t r = 0; r < 34; ++r) p->ratings[r] = static_cast<uint8_t>(45 + (seed * 13u + static_cast<uint32_t>(r) * 7u) % 58u);
    p->word192 = 1u | (1u << 31);  // the no-trade clause and the single-name flag
    // Sets the bits on both sides of the trait fields, which lie in bits 8 to 24 and start at
    // zero. A draw that writes too wide would disturb the low five or the top seven bits.
    p->word32 = 0x1Du | (0x7Fu << 25);
    p->word180 = ~0x1Fu;
    p->word400 = 0xFFFFFFFFu;
}

TEST_F(DraftTest, DrawnTraitsKeepToTheirTablesAtEveryPosition)
{
    // Each skill takes two rows, one for its rating and one for its class, hence the factor 2. The
    // total is exact, so a missing or rejected row fails here before any trait is drawn.
    ASSERT_EQ(Draft_LoadTraitTables(), DRAFT_STYLES + 2 * DRAFT_SKILLS + DRAFT_SIGNATURES + DRAFT_POST_MOVES)
        << "the sample tables give every entry its row";
    DRAFT_TRAIT_VIEW view;
    ASSERT_TRUE(view.Read());
    Rand_GlobalSeed(41);
    int32_t skilled = 0, draws = 0;
    for (uint32_t seed = 0; seed < 300; ++seed)
        for (int32_t position = 0; position < 5; ++position) {
            PLAYER_RECORD p;
            MakeTraitSubject(&p, position, seed);
            Draft_RandomTraits(&p);
            view.ExpectWithinTables(&p);
            // Stops at the first bad record; otherwise one mistake could be reported for up to
            // 1500 draws.
            if (HasFailure()) return;
            DRAFT_TRAITS d;
            Draft_ReadTraits(&p, &d);
            skilled += d.skill != 0 ? 1 : 0;
            ++draws;
            // Traits use bits 6 to 10 and 26 to 30 of this word. With those masked out, just the
            // two flags set beforehand may remain.
            EXPECT_EQ(p.word192 & ~((0x1Fu << 26) | (0x1Fu << 6)), 1u | (1u << 31)) << "other fields of word 192 stay";
            EXPECT_EQ(p.word32 & ~0x01FFFF00u, 0x1Du | (0x7Fu << 25)) << "role, personality and the flags stay";
            // The low five bits may hold any value, so they are filled in before the comparison;
            // the result is all ones only if the upper 27 bits survived.
            EXPECT_EQ(p.word180 | 0x1Fu, ~0u);
            // Here the draw is expected to clear the low ten bits and leave the rest set.
            EXPECT_EQ(p.word400, ~0x3FFu);
        }
    // Three in four draws have no special skill; with a skill not every player qualifies either.
    EXPECT_GT(skilled, draws / 8);
    // There are 300 * 5 = 1500 draws, so the count must lie above 187 and below 450. One in four
    // would be 375, less those whose player does not qualify.
    EXPECT_LT(skilled, draws * 3 / 10);
}

TEST_F(DraftTest, TheSameSeedDrawsTheSameTraits)
{
    Draft_LoadTraitTables();
    // Reseeds on entry, so a call does not depend on the one before. The subjects depend on k
    // alone, which means that a difference between seeds 9 and 10 can only come from the draws.
    auto drawAll = [](uint32_t seed) {
        Rand_GlobalSeed(seed);
        std::vector<uint32_t> words;
        for (uint32_t k = 0; k < 20; ++k) {
            PLAYER_RECORD p;
            MakeTraitSubject(&p, static_cast<int32_t>(k % 5), k);
            Draft_RandomTraits(&p);
            words.insert(words.end(), {p.word32, p.word180, p.word192});
        }
        return words;
    };
    EXPECT_EQ(drawAll(9), drawAll(9));
    EXPECT_NE(drawAll(9), drawAll(10));
}

TEST_F(DraftTest, TraitTablesLeaveOutBadRowsAndDrawOnlyWhatSuits)
{
    // The sample tables have to go before the test's own are loaded under the same package name.
    // The context is also taken out of the list, so the fixture does not handle a deleted object
    // later.
    ZQSTATICCONTEXT* sample = contexts.back();
    sample->Unload();
    delete sample;
    contexts.pop_back();
    KEYED_STRING_TABLE t{Hash_Wide(FRANCHISE_TABLE_DRAFT_TRAITS), {}};
    t.rows = {
        {DRAFT_TRAIT_STYLE_THRESHOLD, 3, 60},  {DRAFT_TRAIT_STYLE_THRESHOLD, 40, 10},  // past the styles
        {DRAFT_TRAIT_SKILL_RATING, 9, 70},     {DRAFT_TRAIT_SKILL_CLASS, 9, 4},        // guards only
        {DRAFT_TRAIT_SIGNATURE_CLASS, 200, 6}, {DRAFT_TRAIT_SIGNATURE_CLASS, 300, 0},  // centres; past the table
        {DRAFT_TRAIT_SIGNATURE_CLASS, 201, 12},                                        // a class past the last: none
        {DRAFT_TRAIT_POST_CLASS, 20, 0},       {9, 0, 0},                              // an unknown kind
    };
    ASSERT_NE(LoadTables("traits.iff", KeyedStrings_WriteArchive({t}), Hash_Wide(FRANCHISE_TEXT_PACKAGE_NAME)), nullptr);
    // Nine rows go in and three are refused: style 40, signature 300 and kind 9. The row for
    // signature 201 counts although its class fits nobody, which brings the total to six.
    EXPECT_EQ(Draft_LoadTraitTables(), 6);
    const struct {
        int32_t position, handling, skillRating;
        DRAFT_TRAITS expected;  // skill as drawn when a skill is drawn at all
    } cases[] = {
        {4, 61, 99, {3, 0, 0, 200, 20}},  // a centre above the style's threshold
        {4, 60, 99, {0, 0, 0, 200, 20}},  // at the threshold: not below it
        {0, 75, 70, {3, 0, 9, 0, 20}},    // a guard: the skill suits, the centres' signature does not
        {1, 75, 69, {3, 0, 0, 0, 20}},    // short of the skill's rating
    };
    // One usable entry is left for each trait, so style, signature and post move must come out the
    // same for all 40 seeds.
    for (const auto& c : cases)
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Rand_GlobalSeed(seed);
            PLAYER_RECORD p;
            MakeTraitSubject(&p, c.position, seed);
            // Rating 10 is held against the style threshold and must be above it: 61 passes 60,
            // but 60 does not. Rating 5 is held against the skill's rating, where being equal is
            // enough: 70 passes and 69 fails.
            p.ratings[10] = static_cast<uint8_t>(c.handling);
            p.ratings[5] = static_cast<uint8_t>(c.skillRating);
            Draft_RandomTraits(&p);
            DRAFT_TRAITS d;
            Draft_ReadTraits(&p, &d);
            EXPECT_EQ(d.style, c.expected.style) << "position " << c.position << " handling " << c.handling;
            EXPECT_EQ(d.signature, c.expected.signature) << "position " << c.position;
            EXPECT_EQ(d.post, c.expected.post);
            // A draw may give no skill at all, so 0 is accepted everywhere. Where the case expects
            // 0, skill 9 must never appear.
            EXPECT_TRUE(d.skill == 0 || d.skill == c.expected.skill) << "skill " << d.skill;
        }
}

TEST_F(DraftTest, AGeneratedClassCarriesTendenciesMotivationsAndTraits)
{
    // Team 3's players leave the league: their records are free for the class.
    std::vector<PLAYER_RECORD*> freed;
    // The first player is asked for again after each removal, until the team has none and the null
    // pointer ends the loop.
    while (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(Team(3))) {
        RosterTeam_RemovePlayer(Team(3), p);
        PlayerRec_SetTeam(p, nullptr);
        p->flags = 0;
        freed.push_back(p);
    }
    DRAFT_TRAIT_VIEW view;
    ASSERT_TRUE(view.Read());
    Rand_GlobalSeed(77);
    StandIn_ClearLog();
    Franchise_GetState()->prospectCount = 4;
    EXPECT_EQ(Draft_GenerateClass(), 1);
    // The four generated prospects are looked for in the last four places of the list, not at its
    // start.
    for (int32_t i = PROSPECT_COUNT - 4; i < PROSPECT_COUNT; ++i) {
        const PLAYER_RECORD* p = ProspectList_GetPlayer(i);
        ASSERT_NE(p, nullptr);
        const char16_t* tableName = p->lastName != nullptr ? NameTable_FindLastNameString(p->lastName) : nullptr;
        if (tableName != nullptr) {
            // This compares pointers, not letters: the record must share the table's string. Names
            // that the table does not hold are passed over.
            EXPECT_EQ(p->lastName, tableName) << "each prospect's last name is the name table's own entry";
            EXPECT_EQ(Roster_LastNameSpeechId(p), NameTable_GetLastNameId(tableName)) << "and says its line";
        }
    }
    for (int32_t i = PROSPECT_COUNT - 4; i < PROSPECT_COUNT; ++i) {
        const PLAYER_RECORD* p = ProspectList_GetPlayer(i);
        ASSERT_NE(p, nullptr) << "prospect " << i;
        view.ExpectWithinTables(p);
        int32_t first3 = 0;
        for (int32_t k = 34; k <= 48; ++k) EXPECT_LE(p->ratings[k], 97) << "tendency " << k;
        for (int32_t k = 34; k <= 36; ++k) first3 += p->ratings[k];
        // Adding 1 before the division by 3 rounds to the nearest whole number: a sum of 100 gives
        // 33, and 101 gives 34.
        EXPECT_EQ(p->ratings[49], (first3 + 1) / 3) << "the summary is the rounded mean of the first three";
        // The overall is stored with the motivations, so it must be computed after the ratings are
        // final or the two values would differ.
        EXPECT_EQ(PlayerMotivation_GetOverall(p), RosterPlayer_GetOverallRating(p)) << "the overall kept for the menus";
        EXPECT_GE(PlayerMotivation_Get(p, MOTIVATION_3), 30);
        EXPECT_LT(PlayerMotivation_Get(p, MOTIVATION_1), 100);
    }
}

}  // namespace
