// Scouting reports over the franchise fixture's league: every player of the last team stands in
// the prospect list, the first team is the user's.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/code/roster/rosterlist.h"
#include "common/code/roster/playerrec.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scoutreport.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

// Stands each prospect at the list index equal to his place in the last team, and gives teams 0
// and 1 a user slot each, so that two sets of knowledge can differ over one prospect. The cases
// send no scouts: they write reports and points straight into an entry, shape the player by weight
// and ratings, and then read the grades, projections and texts derived from both.
class ScoutReportTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0, 1});
        ProspectList_Reset();
        for (int32_t k = 0; k < PLAYERS; ++k) ProspectList_Register(Player(TEAMS - 1, k), k);
    }
    static PROSPECT_ENTRY* Entry(int32_t k) { return ProspectList_GetEntry(k); }
    // Slot 0's knowledge of prospect k.
    static void Know(int32_t k, int32_t reports, int32_t points)
    {
        Entry(k)->reports[0] = reports;
        Entry(k)->points[0] = points;
    }
    // A weight that gives the prospect the accuracy row (and, when asked, the growth factor index
    // of the last projection group) wanted.
    static void ShapeNumber(PLAYER_RECORD* p, int32_t row, int32_t lastGroupFactor = -1)
    {
        // The accuracy row and the growth factors follow from the prospect's number, which the
        // weight helps to make, so whole weights from 150 to 399 are tried until one fits. The
        // number modulo 11 is the factor index of the last group; the default of -1 accepts any
        // factor. A caller must set the weight before it reads projections, since a new weight
        // changes them all.
        for (int32_t w = 150; w < 400; ++w) {
            p->weight = static_cast<float>(w);
            if (Scout_AccuracyRow(p) == row && (lastGroupFactor < 0 || Scout_ProspectNumber(p) % 11 == lastGroupFactor)) return;
        }
        FAIL() << "no weight gives row " << row;
    }
    static void SetAllRatings(PLAYER_RECORD* p, int32_t value)
    {
        for (uint8_t& r : p->ratings) r = static_cast<uint8_t>(value);
    }
    // The five coarse grades lie three apart, from 1 up to 13. Any other value shows that the fine
    // scale is in use.
    static bool Coarse(int32_t g) { return g == 1 || g == 4 || g == 7 || g == 10 || g == 13; }
    static bool StartsWithEither(const std::u16string& text, const char16_t* a, const char16_t* b)
    {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test that does not scan the whole text.
        return text.rfind(a, 0) == 0 || text.rfind(b, 0) == 0;
    }
    // Cuts each character to one byte, which is enough for the English phrases shown in a failure
    // message.
    static std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }
};

TEST_F(ScoutReportTest, GradesStayCoarseUntilTheSecondReportThenUseTheFullScale)
{
    std::set<int32_t> fine;
    for (int32_t points : {0, 150, 400, 900})
        for (int32_t k = 0; k < PLAYERS; ++k)
            for (int32_t c = 0; c < SCOUT_CATEGORIES; ++c) {
                for (int32_t reports : {0, 1}) {
                    Know(k, reports, points);
                    const int32_t g = Scout_GetGrade(Entry(k), c, Team(0), SCOUT_MODE_NOW);
                    EXPECT_TRUE(Coarse(g)) << "reports " << reports << " gave grade " << g;
                }
                // Two reports are the threshold: from here any grade from 0 to SCOUT_GRADE_MAX may
                // come out, so only the range is checked and the values are gathered for the
                // spread check at the end.
                Know(k, 2, points);
                const int32_t g = Scout_GetGrade(Entry(k), c, Team(0), SCOUT_MODE_NOW);
                EXPECT_GE(g, 0);
                EXPECT_LE(g, SCOUT_GRADE_MAX);
                fine.insert(g);
                // The previous mode takes one report off, so an entry with two reports is graded
                // as if it had one and must fall back to the coarse grades.
                Entry(k)->reports[0] = 2;
                EXPECT_TRUE(Coarse(Scout_GetGrade(Entry(k), c, Team(0), SCOUT_MODE_PREVIOUS)))
                    << "the knowledge before the latest report had one report less";
            }
    // There are only five coarse grades, so a sixth distinct value proves that grades between them
    // occur.
    EXPECT_GT(fine.size(), 5u) << "from the second report the grades spread over the fine scale";
}

TEST_F(ScoutReportTest, ProjectionsNeverLeaveFiftyToNinetyNine)
{
    PLAYER_RECORD* p = Entry(0)->player;
    // Accuracy 1.0 at step 0 (row 0) with the largest growth, 0.22, on a true 95: 95 + 21 is held at 99.
    ShapeNumber(p, 0, 10);
    // Attribute 32 belongs to the last projection group, the one whose factor ShapeNumber was
    // asked to fix. Here 95 * 0.22 is 20.9, so the unclamped result would be about 116.
    p->ratings[32] = 95;
    EXPECT_EQ(Scout_ProjectAttribute(Entry(0), 32, SCOUT_MODE_COMMON, nullptr), 99);
    // The smallest growth, -0.24, on a true 50 is held at 50; a true 120 counts as 99.
    ShapeNumber(p, 0, 0);
    // The growth takes off 12, since 50 * 0.24 is 12, and the unclamped result would be 38.
    p->ratings[32] = 50;
    EXPECT_EQ(Scout_ProjectAttribute(Entry(0), 32, SCOUT_MODE_COMMON, nullptr), 50);
    for (int32_t k = 0; k < PLAYERS; ++k)
        for (int32_t points : {0, 50, 333, 1200, 5000})
            for (int32_t mode : {SCOUT_MODE_COMMON, SCOUT_MODE_PREVIOUS, SCOUT_MODE_NOW}) {
                Know(k, 3, points);
                // Half the points go in as the earlier knowledge, so the previous and the current
                // mode read different totals, such as 166 and 333.
                Entry(k)->previousPoints[0] = points / 2;
                for (int32_t a = 0; a < 50; ++a) {
                    const int32_t v = Scout_ProjectAttribute(Entry(k), a, mode, Team(0));
                    EXPECT_GE(v, 50);
                    EXPECT_LE(v, 99);
                }
                const int32_t o = Scout_ProjectedOverall(Entry(k), mode, Team(0));
                EXPECT_GE(o, 50);
                EXPECT_LE(o, 99);
            }
}

// What a team sees may depend on the prospect and on the points earned, but not on which team
// looks. Otherwise two users who did the same scouting would get different reports.
TEST_F(ScoutReportTest, TwoTeamsWithTheSamePointsSeeTheSameProspect)
{
    for (int32_t k = 0; k < PLAYERS; ++k) {
        PROSPECT_ENTRY* e = Entry(k);
        for (int32_t slot : {0, 1}) {
            e->reports[slot] = 2;
            e->points[slot] = 240;
        }
        for (int32_t a = 0; a < 50; ++a)
            EXPECT_EQ(Scout_ProjectAttribute(e, a, SCOUT_MODE_NOW, Team(0)), Scout_ProjectAttribute(e, a, SCOUT_MODE_NOW, Team(1)));
        for (int32_t c = 0; c < SCOUT_CATEGORIES; ++c)
            EXPECT_EQ(Scout_GetGrade(e, c, Team(0), SCOUT_MODE_NOW), Scout_GetGrade(e, c, Team(1), SCOUT_MODE_NOW));
        // A team without a slot has only the league's knowledge.
        EXPECT_EQ(Scout_ProjectAttribute(e, 32, SCOUT_MODE_NOW, Team(2)), Scout_ProjectAttribute(e, 32, SCOUT_MODE_COMMON, nullptr));
    }
    // More points walk the accuracy pattern on: some projection moves.
    int32_t moved = 0;
    for (int32_t k = 0; k < PLAYERS; ++k) {
        // Slot 0 stays at 240 points, so every difference counted below comes from the points
        // alone. One is enough, because a single attribute may well project the same at both
        // totals.
        Entry(k)->points[1] = 1100;
        for (int32_t a = 0; a < 50; ++a)
            moved += Scout_ProjectAttribute(Entry(k), a, SCOUT_MODE_NOW, Team(0)) != Scout_ProjectAttribute(Entry(k), a, SCOUT_MODE_NOW, Team(1));
    }
    EXPECT_GT(moved, 0);
}

TEST_F(ScoutReportTest, TheCategoryOrderIsEachProspectsOwnPermutation)
{
    for (int32_t k = 0; k < PLAYERS; ++k) {
        int32_t order[SCOUT_CATEGORIES], again[SCOUT_CATEGORIES];
        Scout_GetCategoryOrder(Entry(k), order);
        Scout_GetCategoryOrder(Entry(k), again);
        // The set drops duplicates. A full count of distinct values with 0 as the smallest and
        // SCOUT_CATEGORIES - 1 as the largest leaves no room for a gap, so the order is a
        // permutation. The second call shows that asking does not change the answer.
        const std::set<int32_t> seen(order, order + SCOUT_CATEGORIES);
        EXPECT_EQ(seen.size(), size_t(SCOUT_CATEGORIES));
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), SCOUT_CATEGORIES - 1);
        EXPECT_TRUE(std::equal(order, order + SCOUT_CATEGORIES, again));
        // The first draw takes the (n mod 10)-th category.
        EXPECT_EQ(order[0], Scout_ProspectNumber(Entry(k)->player) % SCOUT_CATEGORIES);
    }
}

TEST_F(ScoutReportTest, StrengthAndWeaknessLinesFollowTheGradesAndThePoints)
{
    // The count and line functions take no team and read the knowledge of the active one, so team
    // 0 must be active for the values that Know writes to slot 0 to count.
    Franchise_SetActiveTeam(Team(0));
    PLAYER_RECORD* p = Entry(0)->player;
    ShapeNumber(p, 2);  // accuracy 0 on the first steps: the projections are the true ratings
    struct CASE {
        int32_t rating, points;
        int32_t strong, weak;
        const char16_t* line0;     // strength line 0 ("" empty, null: a category phrase)
        const char16_t* weakLine0;
    };
    const CASE cases[] = {
        {99, 150, SCOUT_CATEGORIES, 0, nullptr, u""},                                  // one strength line, no weakness line
        {50, 200, 0, SCOUT_CATEGORIES, u"No real strength stands out yet.", nullptr},  // one line each
        {50, 0, 0, SCOUT_CATEGORIES, u"", u""},                                        // no points, no lines
    };
    for (const CASE& c : cases) {
        SetAllRatings(p, c.rating);
        // Two reports in every case keep the full grade scale in use, so only the rating and the
        // points decide the lines.
        Know(0, 2, c.points);
        // The counts depend on the grades and not on the points: the last two cases both count
        // every category as weak, yet only the one with 200 points gets lines.
        EXPECT_EQ(Scout_CountStrong(Entry(0)), c.strong) << "rating " << c.rating;
        EXPECT_EQ(Scout_CountWeak(Entry(0)), c.weak) << "rating " << c.rating;
        TEXT_HANDLE line;
        Scout_GetStrengthLine(&line, Entry(0), 0);
        if (c.line0 != nullptr) {
            EXPECT_EQ(Resolve(line), c.line0) << "rating " << c.rating << " points " << c.points;
        } else {
            EXPECT_TRUE(StartsWithEither(Resolve(line), u"Outstanding ", u"Elite ")) << Narrow(Resolve(line));
        }
        Scout_GetWeaknessLine(&line, Entry(0), 0);
        if (c.weakLine0 != nullptr) {
            EXPECT_EQ(Resolve(line), c.weakLine0) << "rating " << c.rating << " points " << c.points;
        } else {
            EXPECT_TRUE(StartsWithEither(Resolve(line), u"Serious", u"A real")) << Narrow(Resolve(line));
        }
        Scout_GetStrengthLine(&line, Entry(0), 1);
        EXPECT_EQ(Resolve(line), u"") << "one line at most for these points";
        TextHandle_Release(&line);
    }
    // The first strong category in the prospect's order is the one the line names.
    SetAllRatings(p, 99);
    int32_t order[SCOUT_CATEGORIES];
    Scout_GetCategoryOrder(Entry(0), order);
    // With every rating at 99 each category is strong, so the prospect's own order alone decides
    // which comes first. Index SCOUT_CATEGORIES is one past the last strong category and gives -1.
    EXPECT_EQ(Scout_GetNthStrong(Entry(0), 0), order[0]);
    EXPECT_EQ(Scout_GetNthStrong(Entry(0), SCOUT_CATEGORIES), -1);
    for (int32_t which = 0; which < SCOUT_COMPOSITE_GRADES; ++which) EXPECT_EQ(Scout_GetCompositeGrade(Entry(0), which), SCOUT_GRADE_MAX);
    // A middle grade has no phrase.
    SetAllRatings(p, 68);
    TEXT_HANDLE middle;
    Scout_GetCategoryText(Entry(0), 2, &middle);
    EXPECT_EQ(middle.word, SCOUT_TEXT_EMPTY);
}

TEST_F(ScoutReportTest, TheComparisonNamesAPlayerOfTheCellOrSaysThereIsNone)
{
    Franchise_SetActiveTeam(Team(0));
    PLAYER_RECORD* p = Entry(0)->player;
    ShapeNumber(p, 2);
    SetAllRatings(p, 99);  // above the empty board's 74: the top tier
    TEXT_HANDLE none = Scout_GetComparisonText(p);
    EXPECT_EQ(none.word, SCOUT_TEXT_NO_COMPARISON) << "the fixture's league has no name tables";
    // Static, because the franchise state keeps pointers to these entries after the test body has
    // returned.
    static char16_t last[] = u"Stone", first[] = u"Ray";
    static NAME_ENTRY lastEntry{}, firstEntry{};
    lastEntry.name = last;
    firstEntry.name = first;
    // Every pair in the cell for this position, size class and top tier gets the same name, so the
    // text is known whichever pair is picked. A pair holds the last name first, while the sentence
    // puts the first name in front.
    for (COMPARISON_PAIR& pair : Franchise_GetState()->comparison[p->position][Scout_SizeClass(p)][2]) pair = {&lastEntry, &firstEntry};
    TEXT_HANDLE named = Scout_GetComparisonText(p);
    EXPECT_EQ(Resolve(named), u"Reminds our scouts of Ray Stone.");
    TextHandle_Release(&named);
    EXPECT_EQ(Scout_GetComparisonText(Player(0, 0)).word, SCOUT_TEXT_NO_COMPARISON) << "not a prospect";
}

TEST_F(ScoutReportTest, TheListCountsTheActiveTeamsScoutedProspectsAndItsMarks)
{
    Franchise_SetActiveTeam(Team(1));
    Entry(2)->reports[1] = 1;
    Entry(5)->reports[1] = 3;
    Entry(4)->reports[0] = 2;  // another slot's report
    EXPECT_EQ(ProspectList_CountScouted(), 2);
    // The index counts only the scouted prospects, in list order: 0 and 1 find entries 2 and 5,
    // and 2 is past the end.
    EXPECT_EQ(ProspectList_GetNthScouted(0), Entry(2));
    EXPECT_EQ(ProspectList_GetNthScouted(1), Entry(5));
    EXPECT_EQ(ProspectList_GetNthScouted(2), nullptr);
    EXPECT_EQ(ProspectList_GetReports(Entry(5), Team(1)), 3);
    EXPECT_EQ(ProspectList_GetReports(Entry(5), Team(2)), 0) << "a team no user runs";

    // The number is compared with itself before and after the mark, so the test does not depend on
    // how many of the fixture's players the filter lets through.
    const int32_t available = ProspectList_CountAvailable(5);
    ProspectList_MarkTaken(Entry(3));
    EXPECT_EQ(ProspectList_CountAvailable(5), available - 1);
    ProspectList_ClearMarks();
    EXPECT_EQ(ProspectList_CountAvailable(5), available);

    // A mock pick stores a list index, here 3 for the first place. Reading it gives null when the
    // entry is empty or when the place is past the board, as PROSPECT_BOARD is.
    ProspectList_SetMockPick(0, 3);
    ProspectList_SetMockPick(1, PROSPECT_COUNT - 1);  // an empty entry
    EXPECT_EQ(ProspectList_GetMockEntry(0), Entry(3));
    EXPECT_EQ(ProspectList_GetMockEntry(1), nullptr);
    EXPECT_EQ(ProspectList_GetMockEntry(PROSPECT_BOARD), nullptr);
}

}  // namespace
