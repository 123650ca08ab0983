// The online area's bars on the real menu engine: which entries show and which refuse, the
// selection hooks' section bookkeeping and the bar a screen opens by section.
#include "common/code/menus/online/onlinenav.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/menus/online/onlinemenu.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/quicknav.h"
#include "common/code/onlineclient/onlineleague.h"
#include "tests/support/menu_fixture.h"

namespace {

// Opens a root page for the bars and clears the online menu and bar state on both sides of a test,
// because sections, league flags and a pending refusal are kept outside the fixture and would
// reach the next test.
class OnlineNavTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_GT(Start(&root), 0);
        OnlineMenu_ResetState();
        OnlineNav_Reset();
    }
    void TearDown() override
    {
        OnlineNav_Reset();
        OnlineMenu_ResetState();
        MenuFixture::TearDown();
    }
    // Each entry's state as its state rule leaves it (0 shown, else MENU_ENTRY_HIDDEN and/or
    // MENU_ENTRY_DISABLED).
    std::vector<uint32_t> States(const MENU_DEFINITION& bar)
    {
        std::vector<uint32_t> out;
        for (int32_t i = 0; i < bar.entryCount; ++i) {
            // Each entry gets a fresh state with zero flags, so the result holds just what its own
            // rule sets. An entry without a rule stays 0 and counts as shown.
            MENU_ENTRY_STATE s{};
            s.entry = &bar.entries[i];
            // The rule runs against the section, flags and league in force at this moment, so a
            // test has to set those up before it calls States.
            if (bar.entries[i].stateCallback != nullptr) bar.entries[i].stateCallback(Controller(), &s);
            out.push_back(s.flags);
        }
        return out;
    }
    static int32_t Shown(const std::vector<uint32_t>& states)
    {
        int32_t n = 0;
        // A disabled entry that is not hidden still counts as shown.
        for (uint32_t s : states) n += (s & MENU_ENTRY_HIDDEN) == 0 ? 1 : 0;
        return n;
    }
    MENU_DEFINITION root = Definition(u"Root");
};

TEST_F(OnlineNavTest, TheOnlineBarShowsItsFiveEntriesAndLeaveAlwaysWorks)
{
    const std::vector<uint32_t> states = States(SlideOnNav_OnlineMenu);
    // Guards the fixed indexes below, which go up to 10.
    ASSERT_EQ(states.size(), 11u);
    EXPECT_EQ(Shown(states), 5) << "quick match, team quick match, match types, unranked quick match and leave";
    // Together with the count of five this also proves that the other six entries are hidden.
    for (int32_t shown : {0, 1, 2, 6, 10}) EXPECT_EQ(states[shown] & MENU_ENTRY_HIDDEN, 0u) << "entry " << shown;
    EXPECT_EQ(states[10], 0u) << "leave is never refused";
    EXPECT_EQ(SlideOnNav_OnlineMenu.section, ONLINE_SECTION_MAIN);
}

TEST_F(OnlineNavTest, OnlinePlayIsRefusedByTheAccountsFlags)
{
    // Bit 0x80 refuses whatever else is set, even with 20 in the top byte. Bit 0x200 refuses while
    // the top byte is below 6: 5 is refused and 6 is permitted. The top byte alone refuses
    // nothing.
    const struct {
        uint32_t flags;
        int32_t permitted;
    } cases[] = {
        {0, 1}, {0x80u, 0}, {0x200u, 0}, {0x200u | (5u << 24), 0}, {0x200u | (6u << 24), 1}, {6u << 24, 1}, {0x280u | (20u << 24), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnlineNav_IsOnlinePlayPermittedFlags(c.flags), c.permitted) << std::hex << c.flags;
}

TEST_F(OnlineNavTest, ExactlyOneOfTheFeaturesBarsTwoPlayerCardEntriesShows)
{
    for (int32_t section : {8, 11, 12, 13}) {
        QuickNav_SetSection(Controller(), section);
        const std::vector<uint32_t> states = States(SlideOnNav_OnlineFeaturesMenu);
        const bool bar = (states[1] & MENU_ENTRY_HIDDEN) == 0, card = (states[2] & MENU_ENTRY_HIDDEN) == 0;
        // Two truth values that must differ: both entries showing would fail here just as both
        // hidden would.
        EXPECT_NE(bar, card) << "section " << section;
        EXPECT_EQ(bar, section == ONLINE_SECTION_MY_PLAYER_CARD) << "the card's own bar in the own card's section";
    }
}

TEST_F(OnlineNavTest, AChoiceOutOfTheLeagueSectionsClearsBothLeagueFlags)
{
    // The online bar stays open through the three passes. Its section is ONLINE_SECTION_MAIN, the
    // one expected to be stored after each selection.
    QuickNav_Open(Controller(), &SlideOnNav_OnlineMenu);
    ASSERT_TRUE(QuickNav_IsOpen(Controller()));
    for (int32_t from : {19, 22, 26}) {
        // Set again on each pass, since the pass before has cleared them.
        OnlineMenu_SetModeFlag(1);
        OnlineMenu_SetLeagueViewFlag(1);
        QuickNav_SetSection(Controller(), from);
        // The hooks run in the order of a real selection. A 1 from the first lets the selection go
        // on, a 0 refuses it.
        EXPECT_EQ(OnlineNav_BeforeSelect(Controller()), 1);
        EXPECT_EQ(OnlineNav_AfterSelect(Controller()), 1);
        EXPECT_EQ(OnlineMenu_GetModeFlag(), 0) << "from " << from;
        EXPECT_EQ(OnlineMenu_GetLeagueViewFlag(), 0) << "from " << from;
        EXPECT_EQ(QuickNav_GetStoredSection(Controller()), ONLINE_SECTION_MAIN) << "the entry's section is stored";
    }
    QuickNav_Close(Controller());
}

TEST_F(OnlineNavTest, TheOneShotRefusalRefusesOneSelection)
{
    // The first call uses the refusal up, so the second selection goes through without any reset.
    OnlineNav_RefuseNextSelection();
    EXPECT_EQ(OnlineNav_BeforeSelect(Controller()), 0);
    EXPECT_EQ(OnlineNav_BeforeSelect(Controller()), 1);
}

TEST_F(OnlineNavTest, TheSectionChoosesTheBar)
{
    // The same bar is handed over in each case, yet sections 11, 19 and 22 open their own and
    // section 2 opens none. The two rows for section 8 differ just in the view flag, which swaps
    // the online bar for the league view bar.
    const struct {
        int32_t section, view;
        const MENU_DEFINITION* bar;
    } cases[] = {
        {8, 0, &SlideOnNav_OnlineMenu},
        {2, 0, nullptr},
        {11, 0, &SlideOnNav_OnlinePlayerCardMenu},
        {19, 0, &SlideOnNav_OnlineLeagueHomeMenu},
        {22, 0, &SlideOnNav_OnlineAdminOptionsMenu},  // no league: status 0, below 3
        {8, 1, &SlideOnNav_OnlineViewLeagueMenu},
    };
    for (const auto& c : cases) {
        // Without closing first, the bar of the previous case would still be open when section 2
        // is expected to show none.
        QuickNav_Close(Controller());
        QuickNav_SetSection(Controller(), c.section);
        OnlineMenu_SetLeagueViewFlag(c.view);
        OnlineNav_OpenSectionBar(Controller(), &SlideOnNav_OnlineMenu);
        // The column is read only while a bar is open. Null stands for no bar, so it compares
        // directly with the table.
        const MENU_DEFINITION* open = QuickNav_IsOpen(Controller()) ? QuickNav_GetColumnMenu(Controller(), 0) : nullptr;
        EXPECT_EQ(open, c.bar) << "section " << c.section << " view " << c.view;
    }
    QuickNav_Close(Controller());
}

// The league home bar of a tournament (kind 2) offers the league tree and its own desk in place of
// the owner, schedule and league desk entries; the live draft shows only while it runs (status 2).
TEST_F(OnlineNavTest, ATournamentSwapsTheOwnerScheduleAndDeskEntries)
{
    // The store has to exist before a league can be put into it.
    ASSERT_EQ(OnlineLeague_AllocStore(16, 30, 82, 7, 15, 75), 1);
    // At status 4 the kind decides which entries show. At status 2 both kinds give the same row:
    // the draft shows and the other five in the table are hidden.
    const struct {
        uint8_t kind, status;
        bool owner, draft, tree, schedule, desk, tournamentDesk;
    } cases[] = {
        {1, 4, true, false, false, true, true, false},
        {2, 4, false, false, true, false, false, true},
        {1, 2, false, true, false, false, false, false},
        {2, 2, false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        ONLINE_LEAGUE l{};
        l.handle = 7;
        l.id = 0x1007u;
        l.type = c.kind;
        l.status = c.status;
        l.maxMembers = 8;
        ASSERT_EQ(OnlineLeague_Store(&l), 1);
        // The state rules receive a controller and an entry but no league, so the league under
        // test has to be made current before States runs.
        OnlineLeague_SetCurrent(7);
        const std::vector<uint32_t> st = States(SlideOnNav_OnlineLeagueHomeMenu);
        const auto shown = [&](int32_t i) { return (st[static_cast<size_t>(i)] & MENU_ENTRY_HIDDEN) == 0; };
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " status " << int(c.status));
        EXPECT_EQ(shown(0), c.owner);
        EXPECT_EQ(shown(1), c.draft);
        EXPECT_EQ(shown(2), c.tree);
        EXPECT_EQ(shown(3), c.schedule);
        EXPECT_EQ(shown(6), c.desk);
        EXPECT_EQ(shown(7), c.tournamentDesk);
        EXPECT_TRUE(shown(4) && shown(5)) << "both league trees always";
        // Handle 7 is used again by the next case, so this league leaves the store first.
        OnlineLeague_Remove(7);
    }
    // The current handle is cleared before the store goes, so it does not outlive the league it
    // named.
    OnlineLeague_SetCurrent(0);
    OnlineLeague_FreeStore();
}

}  // namespace
