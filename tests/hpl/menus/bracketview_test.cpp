/*
 * Drives the bracket view through its setters, pad presses and layout callbacks, and checks which
 * slot is selected and what is shown. In the knockout kinds the slots form a binary tree: slot 0
 * is the final and slot s leads to its parent (s - 1) / 2. The view keeps one shared state, so
 * Bracket_Init comes first to choose the kind and editing, and the fixtures release the view
 * before the systems under it go down. A press travels through Bracket_Update to the selected slot
 * and side, and the callbacks read the same state to fill texts and to switch material layers on
 * or off.
 */
#include "hpl/code/menus/bracketview.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/roster/rosterrecords.h"
#include "core/color.h"
#include "gfx/material.h"
#include "tests/common/txt/text_fixture.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_fixture.h"
#include "tools/menus/leaguemenuwriter.h"

namespace {

constexpr int32_t kPad = 0;

// The text the layout would show for slot 3's side: kind 0 name, 1 wins, 2 seed.
uint32_t SlotText(int32_t kind, int32_t side)
{
    TEXT_HANDLE out;
    LAYOUT_TEXT_CONTEXT call{};
    // Kind, slot and side travel packed in the one user word that a layout callback receives.
    call.user.word = Bracket_CallbackWord(kind, 3, side);
    call.text = &out;
    BracketCb_SlotText(&call);
    // Read before the release. The returned number is only good for comparing, not for use as a
    // handle.
    const uint32_t word = out.word;
    TextHandle_Release(&out);
    return word;
}

class BracketViewTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_GE(Start(&root), 0);
        for (int32_t i = 0; i < 4; ++i) {
            // The index matches the place the team is registered under in the league mode, which
            // the seed, user team and logo checks go through.
            teams[i].leagueIndex = static_cast<uint16_t>(i);
            GameMode_SetTeam(i, &teams[i]);
        }
    }
    void TearDown() override
    {
        // The view's state is not part of the fixture, so it has to be released here or it would
        // carry over into the next test.
        Bracket_Release();
        MenuFixture::TearDown();
    }
    // One frame of a newly pressed button on pad 0, fed to the view.
    void Press(uint32_t button)
    {
        Tap(kPad, button);
        ApplyInput();
        // One Update per press, so each press makes at most one move. The input applied after it
        // clears the button; without that, the same button pressed twice running would not count
        // as newly pressed.
        Bracket_Update(Controller());
        ApplyInput();  // lets go
    }
    void ShowAll(int32_t count)
    {
        // The flag comes first and the slot second. Moves skip hidden slots, so the navigation
        // cases need all of them shown.
        for (int32_t s = 0; s < count; ++s) Bracket_SetSlotShown(1, s);
    }

    TEAM_RECORD teams[4]{};
    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
};

TEST(BracketNavigation, TwoSidedRowsLinkChildrenParentsAndLevels)
{
    // Every two-sided move leads within the table, and a left-half slot's children lead back to it
    // on the right (mirrored in the right half).
    for (int32_t s = 1; s < 31; ++s) {
        const BRACKET_NAV_ENTRY* e = Bracket_GetNavEntry(BRACKET_KIND_64, s);
        ASSERT_NE(e, nullptr);
        // Level n starts at slot (1 << n) - 1 and holds 1 << n slots, the first half of them on
        // the left. Slot 4 is on level 2, which starts at 3: offset 1 of 4 puts it on the left,
        // with its children at byte 0 and its parent at byte 2.
        const int32_t level = s < 3 ? 1 : s < 7 ? 2 : s < 15 ? 3 : s < 31 ? 4 : 5;
        const bool left = s - ((1 << level) - 1) < (1 << level) / 2;
        const int32_t towardChildren = left ? 0 : 2, towardParent = left ? 2 : 0;
        EXPECT_EQ(e->bytes[towardParent], (s - 1) / 2) << "slot " << s;
        // A child lies in the same half as its parent, so the parent's directions hold for the
        // child's way back too.
        const int32_t child = e->bytes[towardChildren];
        ASSERT_GE(child, 0) << "slot " << s;
        const BRACKET_NAV_ENTRY* c = Bracket_GetNavEntry(BRACKET_KIND_64, child);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->bytes[towardParent], s) << "child " << child << " of " << s;
    }
    // Slots 0 to 62 fill six levels, so 63 and 66 lie outside the tree. Slot 55 is at offset 24 of
    // the 32 on its level, in the right half, so its outward side is byte 2.
    EXPECT_EQ(Bracket_GetNavEntry(BRACKET_KIND_64, 31)->bytes[0], 63) << "an extra slot sits outward of slot 31";
    EXPECT_EQ(Bracket_GetNavEntry(BRACKET_KIND_64, 55)->bytes[2], 66);
    // Four levels hold 8 + 4 + 2 + 1 = 15 slots, 0 to 14, so 15 is the first index refused; three
    // levels hold 7.
    EXPECT_EQ(Bracket_GetNavEntry(BRACKET_KIND_16, 15), nullptr) << "kind 2 has 15 slots";
    EXPECT_EQ(Bracket_GetNavEntry(BRACKET_KIND_8, 7), nullptr);
    EXPECT_EQ(Bracket_GetNavEntry(9, 0), nullptr);
    // -1 means no neighbour. The seeding case in the next test moves among slots 7 and up.
    for (int32_t s = 0; s < 7; ++s)
        for (int8_t b : Bracket_GetNavEntry(BRACKET_KIND_SEEDING, s)->bytes) EXPECT_EQ(b, -1) << "seeding slot " << s;
}

TEST_F(BracketViewTest, MovesFollowTheTablesTheBackLinksAndTheEditingSides)
{
    // The slot and side expected after the button. A step starts from where the one before it
    // ended.
    struct STEP {
        uint32_t button;
        int32_t slot, side;
    };
    // The first case shows the back-link: slot 1 goes left to its first child 3, then down to 4.
    // Right returns to 1, which now remembers 4, so the next left leads to 4 and not to 3.
    const struct {
        const char* what;
        int32_t kind, editing, startSlot, startSide;
        // Going up enters a slot on its bottom side, going down on its top side. Without editing
        // the side is no step of its own: up from slot 7's bottom side stays put, since 7 is the
        // first of its level. With editing the same press goes to 7's top side, and down passes
        // through the bottom side before reaching 8.
        std::vector<STEP> steps;
    } cases[] = {
        {"left to a child, right back through the back-link", BRACKET_KIND_16, 0, 1, 0,
         {{MENU_BUTTON_LEFT, 3, 0}, {MENU_BUTTON_DOWN, 4, 0}, {MENU_BUTTON_RIGHT, 1, 0}, {MENU_BUTTON_LEFT, 4, 0}}},
        {"the final's two sides", BRACKET_KIND_16, 0, 0, 0, {{MENU_BUTTON_RIGHT, 2, 0}, {MENU_BUTTON_LEFT, 0, 0}}},
        {"down a level's scan and up with the bottom side", BRACKET_KIND_16, 0, 7, 0,
         {{MENU_BUTTON_DOWN, 8, 0}, {MENU_BUTTON_UP, 7, 1}, {MENU_BUTTON_UP, 7, 1}}},
        {"seeding: up takes the side first", BRACKET_KIND_SEEDING, 1, 8, 0,
         {{MENU_BUTTON_UP, 7, 1}, {MENU_BUTTON_UP, 7, 0}, {MENU_BUTTON_DOWN, 7, 1}, {MENU_BUTTON_DOWN, 8, 0},
          {MENU_BUTTON_RIGHT, 12, 0}, {MENU_BUTTON_LEFT, 8, 0}}},
        {"one-sided: the final's children on the left", BRACKET_KIND_8, 0, 0, 0,
         {{MENU_BUTTON_LEFT, 1, 0}, {MENU_BUTTON_DOWN, 2, 0}, {MENU_BUTTON_LEFT, 5, 0}, {MENU_BUTTON_RIGHT, 2, 0}}},
    };
    for (const auto& c : cases) {
        Bracket_Init(c.kind, c.editing);
        ShowAll(Bracket_GetSlotCount(c.kind));
        // Selected last, because showing a slot can move the selection to the first shown one.
        Bracket_SelectSlot(c.startSlot, c.startSide);
        for (const STEP& step : c.steps) {
            Press(step.button);
            EXPECT_EQ(Bracket_GetSelectedSlot(), step.slot) << c.what << ", button " << std::hex << step.button;
            EXPECT_EQ(Bracket_GetSelectedSide(), step.side) << c.what << ", button " << std::hex << step.button;
        }
    }
}

TEST_F(BracketViewTest, MovesSkipHiddenSlotsAndALockedPageIgnoresThePad)
{
    Bracket_Init(BRACKET_KIND_16, 0);
    // Only slot 1 and its second child are shown; the first child, 3, stays hidden, as do 5 and 6
    // below slot 4.
    for (int32_t s : {1, 4}) Bracket_SetSlotShown(1, s);
    Bracket_SelectSlot(1, 0);
    Press(MENU_BUTTON_LEFT);
    EXPECT_EQ(Bracket_GetSelectedSlot(), 4) << "the first child hidden, the fallback is taken";
    Press(MENU_BUTTON_DOWN);
    EXPECT_EQ(Bracket_GetSelectedSlot(), 4) << "nothing shown below: the selection stays";
    Press(MENU_BUTTON_RIGHT);
    EXPECT_EQ(Bracket_GetSelectedSlot(), 1);
    // Without the lock this same press would lead to slot 4 again, as it did above.
    Menu_LockPageInput(Controller(), 1);
    Press(MENU_BUTTON_LEFT);
    EXPECT_EQ(Bracket_GetSelectedSlot(), 1) << "a locked page takes no moves";
}

TEST_F(BracketViewTest, SelectionFallsToTheFirstShownSlotOrStaysWhenNoneIsShown)
{
    Bracket_Init(BRACKET_KIND_16, 0);
    Bracket_SetSelectedSlot(5);
    EXPECT_EQ(Bracket_GetSelectedSlot(), 5) << "with no slot shown the given slot stays";
    Bracket_SetSlotShown(1, 7);
    EXPECT_EQ(Bracket_GetSelectedSlot(), 7) << "showing a slot re-selects the first shown";
    // This kind has slots 0 to 14, so 15 and -1 fall just outside at either end.
    Bracket_SetSlotShown(1, 15);
    Bracket_SetSlotShown(1, -1);
    EXPECT_EQ(Bracket_GetSlot(15), nullptr) << "slots past the kind's count are refused";
    EXPECT_EQ(Bracket_GetSlotValue(99), 0);
    Bracket_SetSlotWinsTop(40, 3);  // ignored, not a write past the kind's slots
    // A second argument of 0 asks for both teams to be set, while 1 also accepts a slot without
    // them. Neither makes up for a slot being hidden.
    EXPECT_EQ(Bracket_IsSlotSelectable(7, 0), 0) << "a slot without both teams";
    EXPECT_EQ(Bracket_IsSlotSelectable(7, 1), 1);
    Bracket_SetSlotTeamTop(7, &teams[0]);
    Bracket_SetSlotTeamBottom(7, &teams[1]);
    EXPECT_EQ(Bracket_IsSlotSelectable(7, 0), 1);
    EXPECT_EQ(Bracket_IsSlotSelectable(8, 1), 0) << "a hidden slot is never selectable";
}

TEST_F(BracketViewTest, NamesGiveWayToNonEmptyAlternateTextsEveryOtherPhase)
{
    Bracket_Init(BRACKET_KIND_16, 0);
    // The set low bit makes each word an id held in the handle itself, so the words can be
    // compared without any text loaded.
    TEXT_HANDLE name(0x1234u | 1u), alt(0x5678u | 1u);
    Bracket_SetSlotNameTop(3, &name);
    Bracket_SetSlotNameBottom(3, &name);
    Bracket_SetSlotAltTextTop(3, &alt);
    EXPECT_EQ(SlotText(0, 0), alt.word) << "the alternate phase comes first after init";
    EXPECT_EQ(SlotText(0, 1), name.word) << "an empty alternate text never replaces the name";
    Frame();  // sets the controller's frame time
    // With frames of a sixtieth of a second, 110 updates make 1.83 seconds and the 11 after them
    // 2.02, one on each side of the two-second phase.
    for (int32_t f = 0; f < 110; ++f) Bracket_Update(Controller());
    EXPECT_EQ(SlotText(0, 0), alt.word) << "still inside the first two seconds";
    for (int32_t f = 0; f < 11; ++f) Bracket_Update(Controller());
    EXPECT_EQ(SlotText(0, 0), name.word) << "the name phase follows";
}

// Wins and seeds are numbers that have to be formatted, so this fixture stands on the text system.
// It needs no controller, as nothing here calls Bracket_Update.
class BracketNumbersTest : public TextTest {
protected:
    void TearDown() override
    {
        Bracket_Release();
        TextTest::TearDown();
    }
};

TEST_F(BracketNumbersTest, WinsOfZeroShowASeedOfZeroDoesNot)
{
    // Unset wins are -1, which leaves 0 free to be a real count. For a seed 0 already means none.
    Bracket_Init(BRACKET_KIND_16, 0);
    Bracket_SetSlotWinsTop(3, 0);
    Bracket_SetSlotSeedTop(3, 0);
    Bracket_SetSlotSeedBottom(3, 4);
    EXPECT_NE(SlotText(1, 0), 0u) << "wins of 0 are shown";
    EXPECT_EQ(SlotText(1, 1), 0u) << "no wins (-1) show nothing";
    EXPECT_EQ(SlotText(2, 0), 0u) << "a seed of 0 is not shown";
    EXPECT_NE(SlotText(2, 1), 0u);
}

TEST_F(BracketViewTest, MaterialsShowTeamColoursPlacesUserIconsAndSelectors)
{
    Bracket_Init(BRACKET_KIND_16, 0);
    teams[0].colour[0] = 255;
    teams[0].colour[1] = 0;
    teams[0].colour[2] = 0;
    Bracket_SetSlotTeamTop(7, &teams[0]);
    // The league mode, not the slot, supplies the place and the user flag: place 3 comes back as
    // the logo slot below.
    GameMode_SetSeedTeam(&teams[0], 3);
    GameMode_SetUserTeam(&teams[0], 1);
    float colour[4];
    Bracket_GetSideColour(7, 1, colour);
    // Colour bytes are scaled to the range 0 to 1, so the team's 255 reads as 1.0 and the grey of
    // 172 as about 0.675.
    for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(colour[i], 172.0f / 255.0f) << "an empty side is grey";
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
    Bracket_GetSideColour(7, 0, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
    EXPECT_EQ(Bracket_GetSideLogoSlot(7, 0), 3) << "the logo of the team's bracket place";
    EXPECT_EQ(Bracket_GetSideLogoSlot(7, 1), -1) << "no team, no logo";
    EXPECT_EQ(Bracket_IsSideUserIconShown(7, 0), 1) << "a user team of the league mode";
    EXPECT_EQ(Bracket_IsSideUserIconShown(7, 1), 0);

    // Runs a material callback on zeroed storage, which needs no MATERIAL constructor. The mask
    // starts at 5, which is neither 0 for off nor all ones for on, so either result shows that the
    // callback wrote it.
    auto mask = [&](void (*callback)(void*), int32_t kind, int32_t slot, int32_t side) {
        alignas(16) uint8_t storage[sizeof(MATERIAL)] = {};
        MATERIAL* m = reinterpret_cast<MATERIAL*>(storage);
        m->layerMask = 0x5u;
        LAYOUT_NODE_CONTEXT call{0, {Bracket_CallbackWord(kind, slot, side)}, Controller(), m};
        callback(&call);
        return m->layerMask;
    };
    EXPECT_EQ(mask(BracketCb_SlotMaterial, 1, 7, 1), 0u) << "the empty side's logo is off";
    EXPECT_EQ(mask(BracketCb_SlotMaterial, 2, 7, 0), 0xFFFFFFFFu);
    Bracket_SetSlotShown(1, 7);
    Bracket_SelectSlot(7, 1);
    // The selection is on side 1, yet asking for side 0 lights the large selector: kind 0 stands
    // for the whole slot and ignores the side. Kind 1, the small one, stays off even on the
    // selected side.
    EXPECT_EQ(mask(BracketCb_Selector, 0, 7, 0), 0xFFFFFFFFu) << "the large selector without editing";
    EXPECT_EQ(mask(BracketCb_Selector, 1, 7, 1), 0u);
    EXPECT_EQ(mask(BracketCb_Selector, 0, 8, 0), 0u);

    // Changing the kind starts over, so team, shown flag and selection are set again before
    // anything is checked.
    Bracket_Init(BRACKET_KIND_SEEDING, 1);
    Bracket_SetSlotTeamTop(7, &teams[0]);
    Bracket_SetSlotShown(1, 7);
    Bracket_SelectSlot(7, 1);
    // The team is still a user team of the league mode, but with editing on only the slot's own
    // mark counts.
    EXPECT_EQ(Bracket_IsSideUserIconShown(7, 0), 0) << "the seeding screen shows its own marks";
    Bracket_SetSlotUserMark(7, 0, 1);
    EXPECT_EQ(Bracket_IsSideUserIconShown(7, 0), 1);
    EXPECT_EQ(Bracket_GetSlotUserMark(7, 0), 1);
    // The roles swap with editing: the large selector is off and the small one lights only on the
    // selected side.
    EXPECT_EQ(mask(BracketCb_Selector, 0, 7, 0), 0u) << "editing shows the small selectors";
    EXPECT_EQ(mask(BracketCb_Selector, 1, 7, 1), 0xFFFFFFFFu);
    EXPECT_EQ(mask(BracketCb_Selector, 1, 7, 0), 0u);
}

TEST_F(BracketViewTest, TheTreeLayoutIsFoundAndBoundWhenLoaded)
{
    LAYOUT_TEST_ENGINE engine;
    Bracket_Init(BRACKET_KIND_16, 0);
    EXPECT_EQ(Bracket_GetLayout(), nullptr) << "not loaded yet";
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    LeagueMenuWriter_AddLayouts(&w, dram, LEAGUEMENU_FRONT_END);
    ASSERT_TRUE(engine.Load(w.WriteStatic(), 0)) << engine.lastError;
    // The view looked for the layout before it was loaded and found none.
    Bracket_SetSlotShown(1, 0);
    LAYOUT_INSTANCE* layout = Bracket_GetLayout();
    ASSERT_NE(layout, nullptr) << "showing a slot looks the layout up again";
    EXPECT_EQ(layout->textEntries, Bracket_GetCallbackTable()->text);
    // The number is built from an optional leading 1 and the last digit: 7 gives tourney_game7 and
    // 12 gives tourney_game12. This works for numbers up to 19.
    for (int32_t n = 1; n <= BRACKET_LAYOUT_SLOTS; ++n) {
        const std::u16string name = u"tourney_game" + std::u16string(n >= 10 ? 1 : 0, u'1') +
                                    std::u16string(1, static_cast<char16_t>(u'0' + n % 10));
        EXPECT_NE(Layout_FindElement(layout, Hash_Wide(name.c_str())), nullptr) << "element " << n;
    }
    // Forgetting drops only the view's pointer. The layout stays loaded, which is why
    // Bracket_Relayout finds the same instance again.
    Bracket_ForgetLayout();
    EXPECT_EQ(Bracket_GetLayout(), nullptr);
    Bracket_Relayout();
    EXPECT_EQ(Bracket_GetLayout(), layout);
    // The engine is local to this test and goes away before TearDown runs, so the view must let go
    // of the layout here.
    Bracket_Release();
}

}  // namespace
