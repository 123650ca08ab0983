// The exit screen's wait for pending user slots, the potential grades and their sort order, and the
// playoff fantasy draft's hand-over without the draft.
#include "hpl/code/menus/exitscreens.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/gamemodes/fantasydraft.h"
#include "core/lib.h"
#include "hpl/code/menus/playoffmode.h"
#include "hpl/code/menus/slideonnav.h"
#include "tests/support/menu_fixture.h"

namespace {

constexpr int32_t kPotentialRating = 32;

// The birth year goes into word56 from bit 5 up, so 1985 is stored as 63520 with the low five bits
// zero. The potential is narrowed to uint8_t, so pass 0 to 255.
PLAYER_RECORD Player(int32_t birthYear, int32_t potential)
{
    PLAYER_RECORD p{};
    p.word56 = static_cast<uint32_t>(birthYear) << 5;
    PlayerRec_SetRating(&p, kPotentialRating, static_cast<uint8_t>(potential));
    return p;
}

class ExitScreensTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameSettings_GetRecord()->userSlotSwitch = 1;
        UserSlot_ClearRequests();
        Lib_GetBootData()->quitFlag.store(0);
        root_.name = u"ExitTestRoot";
        root_.movieSet = 1;
        ASSERT_GE(Start(&root_), 0);
    }
    void TearDown() override
    {
        // The quit test ends with this shared flag at 1, so it is cleared here as well as in
        // SetUp.
        Lib_GetBootData()->quitFlag.store(0);
        UserSlot_ClearRequests();
        SlideOnNav_SetExitMode(0);
        MenuFixture::TearDown();
    }
    MENU_DEFINITION root_{};
};

TEST_F(ExitScreensTest, TheQuitRequestWaitsUntilNoUserSlotIsPending)
{
    UserSlot_SetState(1, 1);
    Menu_Push(Controller(), &ExitMenu);
    // Several frames show that the request keeps waiting while slot 1 is pending and is not merely
    // one frame late.
    for (int32_t i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Lib_GetBootData()->quitFlag.load(), 0u) << "a save is still pending";
    UserSlot_SetState(1, 0);
    Frame();
    EXPECT_EQ(Lib_GetBootData()->quitFlag.load(), 1u);
}

TEST_F(ExitScreensTest, PotentialPicksOneOfThirteenGradesAndVeteransTheirOwn)
{
    struct CASE {
        int32_t potential, shown, grade;
    };
    // Neighbouring values pin the grade edges: 97 is still grade 0 and 96 is grade 1, 86 is grade
    // 3 and 85 is grade 4. The last two rows pin the clamp of the shown value to 50 through 99.
    const CASE cases[] = {{99, 99, 0}, {97, 97, 0}, {96, 96, 1}, {93, 93, 1}, {89, 89, 2}, {86, 86, 3},
                          {85, 85, 4}, {79, 79, 4}, {74, 74, 5}, {71, 71, 6}, {67, 67, 7}, {64, 64, 8},
                          {61, 61, 9}, {58, 58, 10}, {55, 55, 11}, {54, 54, 12}, {20, 50, 12}, {120, 99, 0}};
    for (const CASE& c : cases) {
        const PLAYER_RECORD p = Player(1985, c.potential);
        EXPECT_EQ(Player_GetShownPotential(&p), c.shown) << "potential " << c.potential;
        EXPECT_EQ(Player_GetPotentialGrade(&p), c.grade) << "potential " << c.potential;
        TEXT_HANDLE text;
        // Grade texts lie two apart, so grade 3 expects EXITTEXT_GRADE_FIRST + 6. The OR makes the
        // check ignore the low bit of the handle's word.
        EXPECT_EQ(Player_GetPotentialGradeText(&text, &p)->word | 1u, EXITTEXT_GRADE_FIRST + 2u * static_cast<uint32_t>(c.grade));
        TextHandle_Release(&text);
    }
    const PLAYER_RECORD veteran = Player(1979, 99);  // 29 in the season of the exhibition modes
    TEXT_HANDLE text;
    EXPECT_EQ(Player_GetPotentialGradeText(&text, &veteran)->word | 1u, EXITTEXT_VETERAN_GRADE);
    TextHandle_Release(&text);
    EXPECT_EQ(ListColumn_Always38(), 38);
    EXPECT_EQ(ListColumn_AlwaysZero(), 0);
}

TEST_F(ExitScreensTest, TwoVeteransCompareEqualSoThePotentialSortHasAConsistentOrder)
{
    const PLAYER_RECORD oldA = Player(1975, 60), oldB = Player(1970, 90), young = Player(1988, 80), younger = Player(1989, 70);
    // Both directions are checked because a rule that put a veteran first without looking at the
    // other player would answer negative twice, which a sort cannot use.
    EXPECT_EQ(Player_ComparePotential(&oldA, &oldB), 0);
    EXPECT_EQ(Player_ComparePotential(&oldB, &oldA), 0);
    EXPECT_LT(Player_ComparePotential(&oldA, &young), 0);
    EXPECT_GT(Player_ComparePotential(&young, &oldA), 0);
    // Younger players compare by the difference of their potentials, 80 - 70 = 10, so the higher
    // potential comes later in ascending order.
    EXPECT_EQ(Player_ComparePotential(&young, &younger), 10);
    EXPECT_EQ(Player_ComparePotential(&younger, &young), -10);
}

TEST_F(ExitScreensTest, WithTheOptionOffThePlayoffDraftHandsOverToThePlayoffMenuAtOnce)
{
    Draft_Reset();
    ASSERT_EQ(Draft_IsOptionOn(), 0);
    Menu_Push(Controller(), &FantasyDraft_PlayoffMenu);
    Frame();
    // The playoff menu takes the draft's level and goes on to its bracket.
    EXPECT_FALSE(Menu_IsOnStack(Controller(), &FantasyDraft_PlayoffMenu)) << "the draft is replaced";
    EXPECT_EQ(Draft_IsActive(), 0) << "no team was emptied";
    // Had the playoff menu been pushed on top of the draft, the depth would be 2.
    EXPECT_EQ(Controller()->depth, 1);
    EXPECT_EQ(Menu_GetTop(Controller()), &PlayoffModeMenu_Tree);
    EXPECT_EQ(SlideOnNav_GetExitMode(), 0) << "leaving the draft gives the exit mode back";
}

}  // namespace
