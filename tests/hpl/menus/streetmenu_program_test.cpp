// The street mode through the program booted on the sample folder: the main street screen's
// pick-up level, both captains picking in turn, the side choice and the start of a street game on
// the league's outdoor court; leaving the street screens puts every game setting back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "basketball/code/gametimer.h"
#include "common/code/arena/streetgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/streetmenu.h"
#include "hpl/code/menus/streetpicks.h"
#include "hpl/code/menus/teamselect.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "zqresource/resource.h"
#include "common/code/menus/scenelookup.h"
#include "tests/support/layout_text.h"
#include "tests/support/named_node.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = 13;
constexpr int32_t kMainBarStreet = 1;

void Hold(uint32_t buttons) { SampleProgram_Hold(kSlot, buttons); }

class StreetProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) QuickNav_Close(menu);
        Hold(0);
        SampleProgram_ReleaseSlot(kSlot);
        Game_Unload();
        program.Stop();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
        Startup_Reset();
        TeamSelect_Reset();
        StreetPicks_Clear();
        StreetMenu_ResetForTest();
        GameSettingsTest_BlankGame();
    }
    MENU_CONTROLLER* BootToTitle()
    {
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (menu == nullptr) {
            if (!program.skipped) ADD_FAILURE() << "the boot reaches the title page";
            return nullptr;
        }
        EXPECT_EQ(Profile_Create(0, u"Tester", 0, 0), 1);
        return menu;
    }
    // Frames until the main screen's state is reached (its level animations have ended).
    static bool WaitForState(MENU_CONTROLLER* menu, int32_t state)
    {
        for (int32_t i = 0; i < 60 && StreetMenu_GetState()->menuState != state; ++i)
            if (!GameFrame(menu)) return false;
        return StreetMenu_GetState()->menuState == state;
    }
    void Press(MENU_CONTROLLER* menu, uint32_t buttons)
    {
        Hold(buttons);
        ASSERT_TRUE(GameFrame(menu));
        Hold(0);
        ASSERT_TRUE(GameFrame(menu));
    }
    SAMPLE_PROGRAM program;
};

// The pointer may pick the element's text field of that name: its page marked it.
bool Pickable(LAYOUT_INSTANCE* layout, const char* element, NAME_HASH field)
{
    LAYOUT_SCENE_ELEMENT* e = layout != nullptr ? Layout_FindElement(layout, Hash_Narrow(element)) : nullptr;
    SCENE_NODE* node = e != nullptr ? Layout_FindNodeByTextName(LayoutElem_GetNode(e), field) : nullptr;
    const uint32_t* type = node != nullptr ? static_cast<const uint32_t*>(Props_Find(node->properties, SCENE_PROP_TYPE)) : nullptr;
    return type != nullptr && (type[0] & LAYOUT_NODE_PICKABLE) != 0;
}

// The element's object callbacks, as its draw runs them, and one of its materials afterwards.
const MATERIAL* RunObjects(MENU_CONTROLLER* menu, LAYOUT_INSTANCE* layout, const char* element, const char* material)
{
    LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, Hash_Narrow(element));
    if (e == nullptr || LayoutElem_GetNode(e) == nullptr) return nullptr;
    LayoutCallbacks_RunObjects(layout->objectEntries, e->objectBindings, e->head.name, LayoutElem_GetNode(e), layout->name, menu);
    return Scene_FindEntryById(LayoutElem_GetNode(e), Hash_Narrow(material));
}

TEST_F(StreetProgramTest, APickUpGameOfThreeASideIsPickedInTurnAndStartsOnTheOutdoorCourt)
{
    MENU_CONTROLLER* menu = BootToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const GAME_SETTINGS before = *GameSettings_GetRecord();
    Rand_GlobalSeed(11);
    // The front end's main bar and its street entry, chosen as the pad's confirm does.
    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    QuickNav_SetCursor(menu, QuickNav_GetColumnCount(menu) - 1, kMainBarStreet);
    Menu_SetPad(menu, kSlot);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &StreetMenu_MainStreet; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &StreetMenu_MainStreet) << "the main bar's street entry";
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_NE(Menu_GetLayout(menu), nullptr) << "the front end's \"street_nav\" layout";
    EXPECT_EQ(GameSettings_GetGameType(), 7);
    EXPECT_EQ(StreetMenu_GetState()->menuState, 0) << "the main level's opening plays first";
    ASSERT_TRUE(WaitForState(menu, 1)) << "the main level once its opening has played";

    // Down to the pick-up entry, into the pick-up level, down to three a side, and choose it; the
    // entries show the labels of the level that is open, the cursor's entry its highlight clip.
    LAYOUT_INSTANCE* nav = Menu_GetLayout(menu);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(LayoutText_Field(menu, nav, "street_entry1", "LABEL"), u"Pick-up Game");
    for (const char* entry : {"street_entry0", "street_entry3", "street_entry5"})
        EXPECT_TRUE(Pickable(nav, entry, Hash_Narrow("LABEL"))) << entry << "'s label takes the pointer";
    // The shared resources carry the pad's button icons that tutorial pages and text glyphs show.
    EXPECT_NE(Resource_Query(Resource_GetGlobal(), 0,
                             RESOURCE_KEY{RESOURCE_CLASS_DRAM, Hash_Wide(u"GLOBAL"), Hash_Wide(u"buttonicons"), RESOURCE_TYPE_TXTR, nullptr, 0}),
              nullptr)
        << "global.iff's \"buttonicons\"";
    // The entry under the pointer takes the cursor, on the level's entries only.
    {
        LAYOUT_ELEMENT zone{};
        menu->hovered.element = &zone;
        const struct {
            const char* entry;
            int32_t cursor;
        } hovers[] = {{"street_entry3", 3}, {"street_entry5", 5}, {"street_entry0", 0}, {"street_pool_list", 0}};
        for (const auto& h : hovers) {
            zone.name = Hash_Narrow(h.entry);
            Menu_SendEvent(menu, 0, MENU_EVENT_FRAME);
            EXPECT_EQ(StreetMenu_GetState()->cursor, h.cursor) << "over " << h.entry;
        }
        menu->hovered.element = nullptr;
    }
    Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(StreetMenu_GetState()->cursor, 1);
    {
        const LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(nav, Hash_Wide(u"street_entry1"));
        const LAYOUT_CLIP_ELEMENT* clip = Layout_FindClip(nav, Hash_Wide(u"highlight"));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(e->end, Layout_FramesToSeconds(clip->endFrame)) << "the new entry plays its highlight";
    }
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_EQ(StreetMenu_GetState()->menuState, 2) << "the levels change over";
    Press(menu, MENU_BUTTON_DOWN);
    EXPECT_EQ(StreetMenu_GetState()->cursor, 0) << "the pad waits for the pick-up level's opening";
    ASSERT_TRUE(WaitForState(menu, 3)) << "the pick-up level is open";
    EXPECT_EQ(LayoutText_Field(menu, nav, "street_entry2", "LABEL"), u"3 on 3");
    Press(menu, MENU_BUTTON_DOWN);
    Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(StreetMenu_GetState()->cursor, 2);
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &StreetMenu_PlayerSelectMenu);
    EXPECT_EQ(GameSettings_GetRecord()->subType, STREET_TYPE_PICKUP);
    EXPECT_EQ(GameSettings_GetRecord()->playersPerSide, 3);

    // The banners: the fifty best players' page of all the pages, and the pick to make.
    ASSERT_TRUE(GameFrame(menu));
    // A click on the page arrows pages the pool as the shoulder buttons do.
    if (StreetPool_GetPageCount() > 1) {
        const int32_t page = StreetPicks_Get()->page;
        NAMED_NODE right(u"arrow_right\x03\xc7\xbc\xca"), left(u"arrow_left\xd2\x58\x71\x62");
        ASSERT_EQ(Hash_Wide(Node_GetText(&right.node, SCENE_PROP_TEXT_NAME)), 0x3AFE46A6u);
        ASSERT_EQ(Hash_Wide(Node_GetText(&left.node, SCENE_PROP_TEXT_NAME)), 0x5FBD89A3u);
        // The layout's own arrows are marked for the pointer; a click on the right one pages on.
        LAYOUT_INSTANCE* select = Menu_GetLayout(menu);
        EXPECT_TRUE(Pickable(select, "street_page_arrows", 0x3AFE46A6u)) << "the right page arrow takes the pointer";
        EXPECT_TRUE(Pickable(select, "street_page_arrows", 0x5FBD89A3u)) << "and the left one";
        LAYOUT_SCENE_ELEMENT* arrows = Layout_FindElement(select, Hash_Narrow("street_page_arrows"));
        ASSERT_NE(arrows, nullptr);
        SCENE_NODE* rightArrow = Layout_FindNodeByTextName(LayoutElem_GetNode(arrows), 0x3AFE46A6u);
        ASSERT_NE(rightArrow, nullptr);
        menu->hovered.object = rightArrow;
        Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
        EXPECT_EQ(StreetPicks_Get()->page, (page + 1) % StreetPool_GetPageCount()) << "the right arrow's next page";
        menu->hovered.object = &left.node;
        Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
        EXPECT_EQ(StreetPicks_Get()->page, page) << "and the left arrow back";
        menu->hovered.object = nullptr;
        ASSERT_TRUE(GameFrame(menu));
    }
    EXPECT_EQ(Menu_GetBannerText(menu)->word, 0xB4C7FA39u | 1u);
    EXPECT_EQ(Menu_GetBannerMode(menu), StreetPool_GetPageCount());
    EXPECT_EQ(Menu_GetBanner2Text(menu)->word, 0x9B8471B3u | 1u);
    EXPECT_EQ(Menu_GetPageText(menu, 13)->word, 0xD5E14A9Fu | 1u);
    // The pool list shows the pool from its top, the cursor's window following it down.
    const STREET_POOL* pool = StreetPool_Get();
    ASSERT_GT(pool->count, 9);
    EXPECT_EQ(LayoutText_Field(menu, Menu_GetLayout(menu), "street_pool_list", "NAME_1"),
              std::u16string(RosterPlayer_GetDisplayNameString(pool->players[1])));
    EXPECT_EQ(LayoutText_Field(menu, Menu_GetLayout(menu), "street_pool_list", "TEAM_1"),
              LayoutText_Take(RosterTeam_GetNameText1(Roster_FindTeamOfPlayer(pool->players[1]))));
    for (int32_t i = 0; i < 9; ++i) Press(menu, MENU_BUTTON_DOWN);
    EXPECT_EQ(Street_PoolRowIndex(7), 9) << "the cursor on the window's last row";
    EXPECT_EQ(LayoutText_Field(menu, Menu_GetLayout(menu), "street_pool_list", "NAME_0"),
              std::u16string(RosterPlayer_GetDisplayNameString(pool->players[2])));
    for (int32_t i = 0; i < 9; ++i) Press(menu, MENU_BUTTON_UP);
    ASSERT_EQ(Street_GetPoolCursor(), 0);
    // The two sides' captions and open places, three a side.
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the front end's \"street_playerselect\"";
    EXPECT_EQ(LayoutText_Field(menu, layout, "street_side0", "CAPTION"), u"Pick-up");
    EXPECT_EQ(LayoutText_Field(menu, layout, "street_side1", "SUBCAPTION"), u"Second captain");
    EXPECT_EQ(LayoutText_Field(menu, layout, "street_side0", "PLACE_2"), u"3. open");
    EXPECT_EQ(LayoutText_Field(menu, layout, "street_side0", "PLACE_3"), u"") << "past the side's size";

    // Six picks in turn: each from the top of the pool, each side in turn, the turn marker
    // pointing at the side to pick.
    const STREET_PICKS* picks = StreetPicks_Get();
    int32_t side = picks->turn != 0 ? 0 : 1;
    const LAYOUT_SCENE_ELEMENT* marker = Layout_FindElement(layout, Hash_Wide(u"street_turn"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Layout_FindElement(layout, Hash_Wide(u"street_single_only"))->flags & LAYOUT_FLAG_VISIBLE, 0u) << "pick-up takes turns";
    EXPECT_NE(Layout_FindElement(layout, Hash_Wide(u"street_turns_only"))->flags & LAYOUT_FLAG_VISIBLE, 0u);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_NE(marker->flags & LAYOUT_FLAG_VISIBLE, 0u) << "the marker shows while the captains pick";
        EXPECT_NEAR(Layout_GetElementTime(layout, Hash_Wide(u"street_turn")), side == 0 ? Layout_FramesToSeconds(100) : 0.0f, 0.05f)
            << "pick " << i << ": the marker points at side " << side;
        const int32_t had = StreetPicks_GetCount(side);
        Press(menu, MENU_BUTTON_PRIMARY);
        EXPECT_EQ(StreetPicks_GetCount(side), had + 1) << "pick " << i << " goes to the side whose turn it is";
        side = 1 - side;
    }
    EXPECT_EQ(marker->flags & LAYOUT_FLAG_VISIBLE, 0u) << "no marker once the picks are complete";
    ASSERT_EQ(StreetPicks_IsComplete(), 1);
    EXPECT_EQ(Menu_GetBanner2Text(menu)->word, 0x84CE9F5Fu | 1u) << "the picks are complete";
    EXPECT_EQ(Menu_GetPageText(menu, 10)->word, 0xD0ABC4FDu | 1u);
    for (int32_t s = 0; s < 2; ++s) {
        const char* element = s == 0 ? "street_side0" : "street_side1";
        const std::u16string name = RosterPlayer_GetDisplayNameString(StreetPicks_GetPlayer(s, 2));
        EXPECT_EQ(LayoutText_Field(menu, layout, element, "NAME_2"), name) << "side " << s << "'s third pick";
        EXPECT_EQ(LayoutText_Field(menu, layout, element, "PLACE_2"), u"3. " + name);
    }
    // Back undoes the last pick, and the pick is made again.
    Press(menu, MENU_BUTTON_SECONDARY);
    ASSERT_EQ(Menu_GetTop(menu), &StreetMenu_PlayerSelectMenu) << "back with picks made undoes, it does not leave";
    EXPECT_EQ(StreetPicks_GetCount(0) + StreetPicks_GetCount(1), 5);
    Press(menu, MENU_BUTTON_PRIMARY);
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &StreetMenu_ChooseSidesMenu);
    EXPECT_EQ(GameSettings_GetControllerSide(kSlot), 1) << "the screen's pad starts on the home side";
    EXPECT_EQ(Menu_GetPageText(menu, 9)->word, 0xB39C7F43u | 1u);
    EXPECT_EQ(Street_SidesPortrait(1), StreetPicks_GetPlayer(0, 0)) << "three a side show in slots 1, 2 and 4";
    {
        ASSERT_TRUE(GameFrame(menu));
        LAYOUT_INSTANCE* sides = Menu_GetLayout(menu);
        ASSERT_NE(sides, nullptr) << "the front end's \"street_choose_sides\"";
        for (int32_t slot = 0; slot < 10; ++slot) {
            const bool shown = slot % 5 == 1 || slot % 5 == 2 || slot % 5 == 4;
            EXPECT_EQ(LayoutText_ElementShown(sides, ("street_portrait" + std::to_string(slot)).c_str()), shown) << "portrait " << slot;
        }
        // Each side's street logo from the front end's resources.
        ASSERT_NE(Street_SidesLogo(1), nullptr) << "frontend.iff's \"street_home_logo\"";
        ASSERT_NE(Street_SidesLogo(0), nullptr) << "frontend.iff's \"street_away_logo\"";
        EXPECT_NE(Street_SidesLogo(1), Street_SidesLogo(0));
        for (const char* element : {"street_home_logo", "street_away_logo"}) {
            const MATERIAL* logo = RunObjects(menu, sides, element, "mat_team_logo");
            ASSERT_NE(logo, nullptr) << element;
            EXPECT_EQ(logo->layerMask, 0xFFFFFFFFu) << element << " shows";
        }
    }
    // The options over the side choice show the chosen court's picture while they are up.
    Menu_SendEvent(menu, 0, MENU_EVENT_ALTERNATE);
    ASSERT_EQ(Menu_GetTop(menu), &StreetMenu_OptionsMenu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_NE(StreetMenu_GetCourtShot(), nullptr) << "\"streetshots.iff\" holds the picture of court "
                                                 << StreetCourt_GetNumber(StreetCourt_GetCurrent());
    {
        // The game point's spinner shows the number.
        const int32_t kept = GameSettings_GetRecord()->streetGamePoint;
        GameSettings_GetRecord()->streetGamePoint = 31;
        EXPECT_EQ(LayoutText_Take(StreetGame_GamePointText()), u"31");
        GameSettings_GetRecord()->streetGamePoint = kept;
    }
    Menu_Pop(menu);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &StreetMenu_ChooseSidesMenu);
    EXPECT_EQ(StreetMenu_GetCourtShot(), nullptr) << "the pictures go with the options";

    PLAYER_RECORD* picked[2][3];
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t i = 0; i < 3; ++i) picked[s][i] = StreetPicks_GetPlayer(s, i);
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_NE(GameSettings_GetArena(), nullptr);
    EXPECT_EQ(GameSettings_GetArena()->kind, 3) << "the league's outdoor court";
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game module started";
    // The picks play: the second captain's side at home, the first captain's away.
    ASSERT_NE(StreetGame_GetHomeTeam(), nullptr) << "the sample roster's street teams";
    EXPECT_EQ(Game_GetHomeTeam()->teamId, StreetGame_GetHomeTeam()->teamId);
    EXPECT_EQ(Game_GetHomeTeam()->playerCount, 3);
    EXPECT_EQ(Game_GetAwayTeam()->playerCount, 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(GameData_GetPlayer(0, i)->rosterPlayer, picked[1][i]) << "home place " << i;
        EXPECT_EQ(GameData_GetPlayer(1, i)->rosterPlayer, picked[0][i]) << "away place " << i;
    }
    const uint32_t frames = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 20; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_GE(TimerRoot_FrameCount() - frames, 15u) << "and plays";

    // Back out of the street screens: every setting they changed is back.
    Menu_GotoRoot(menu, &TitlePage_Menu);
    ASSERT_TRUE(GameFrame(menu));
    const GAME_SETTINGS* after = GameSettings_GetRecord();
    EXPECT_EQ(after->gameType, before.gameType);
    EXPECT_EQ(after->subType, before.subType);
    EXPECT_EQ(after->playersPerSide, before.playersPerSide);
    EXPECT_EQ(after->arena, before.arena);
    EXPECT_EQ(after->halfCourt, before.halfCourt);
    EXPECT_EQ(after->streetGamePoint, before.streetGamePoint);
    EXPECT_EQ(std::memcmp(after->controllers, before.controllers, sizeof(before.controllers)), 0);
}

TEST_F(StreetProgramTest, AGameOf21IsPickedByOneUserAndItsPadsAreSetUpBeforeTheStart)
{
    MENU_CONTROLLER* menu = BootToTitle();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Rand_GlobalSeed(5);
    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    QuickNav_SetCursor(menu, QuickNav_GetColumnCount(menu) - 1, kMainBarStreet);
    Menu_SetPad(menu, kSlot);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &StreetMenu_MainStreet; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &StreetMenu_MainStreet);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(WaitForState(menu, 1));
    for (int32_t i = 0; i < 3; ++i) Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(StreetMenu_GetState()->cursor, 3) << "the game of 21";
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &StreetMenu_PlayerSelectMenu);
    ASSERT_EQ(GameSettings_GetRecord()->subType, STREET_TYPE_GAME_OF_21);
    EXPECT_EQ(Menu_GetBanner2Text(menu)->word, 0x52A3A145u | 1u) << "the game of 21's next step";
    {
        LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(Layout_FindElement(layout, Hash_Wide(u"street_turn"))->flags & LAYOUT_FLAG_VISIBLE, 0u) << "one user picks: no turns";
        EXPECT_NE(Layout_FindElement(layout, Hash_Wide(u"street_single_only"))->flags & LAYOUT_FLAG_VISIBLE, 0u);
        EXPECT_EQ(Layout_FindElement(layout, Hash_Wide(u"street_turns_only"))->flags & LAYOUT_FLAG_VISIBLE, 0u);
    }
    for (int32_t i = 0; i < 3; ++i) Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(StreetPicks_GetCount(0), 3);
    PLAYER_RECORD* first = StreetPicks_GetPlayer(0, 0);
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &StreetMenu_ControllerPlayerSetupMenu_GameOf21);
    EXPECT_EQ(StreetPicks_GetPlayer(1, 0), first) << "the first pick plays alone on the other side";
    EXPECT_EQ(StreetPicks_GetPad(1, 0), kSlot) << "under the screen's pad";

    // The rows: the lone player first, then the others, each with who controls him.
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the front end's \"street_controller_setup\"";
    EXPECT_EQ(LayoutText_Field(menu, layout, "street_setup_row0", "NAME"), std::u16string(RosterPlayer_GetDisplayNameString(first)));
    EXPECT_EQ(LayoutText_Field(menu, layout, "street_setup_row1", "NAME"),
              std::u16string(RosterPlayer_GetDisplayNameString(StreetPicks_GetPlayer(0, 0))));
    EXPECT_EQ(LayoutText_Field(menu, layout, "street_setup_row1", "PAD"), u"Computer");
    EXPECT_EQ(LayoutText_Field(menu, layout, "street_setup_row3", "NAME"), u"") << "a game of three shows three rows";
    // The small logos come in from their archive as the rows ask for them.
    // (every row with a player: the picks' teams differ, and each logo arrives on its own frame)
    auto logosIn = [] { return Street_SetupRowLogo(0) != nullptr && Street_SetupRowLogo(1) != nullptr && Street_SetupRowLogo(2) != nullptr; };
    for (int32_t i = 0; i < 60 && !logosIn(); ++i) ASSERT_TRUE(GameFrame(menu));
    // The portraits of the rows with a player, and the selected row's highlight.
    for (int32_t r = 0; r < 4; ++r) {
        const std::string n = std::to_string(r);
        EXPECT_EQ(LayoutText_ElementShown(layout, ("street_setup_portrait" + n).c_str()), r < 3) << "row " << r << "'s portrait";
        LAYOUT_SCENE_ELEMENT* row = Layout_FindElement(layout, Hash_Narrow(("street_setup_row" + n).c_str()));
        ASSERT_NE(row, nullptr);
        ASSERT_NE(LayoutElem_GetNode(row), nullptr);
        LayoutCallbacks_RunObjects(layout->objectEntries, row->objectBindings, row->head.name, LayoutElem_GetNode(row), layout->name, menu);
        const MATERIAL* highlight = Scene_FindEntryById(LayoutElem_GetNode(row), Hash_Narrow("mat_row_highlight"));
        ASSERT_NE(highlight, nullptr);
        EXPECT_EQ(highlight->layerMask, r == StreetMenu_GetState()->setupRow ? 0xFFFFFFFFu : 0u) << "row " << r << "'s highlight";
        // The player's small team logo, and his team's colour (the no-team grey on an empty row).
        const MATERIAL* logo = Scene_FindEntryById(LayoutElem_GetNode(row), Hash_Narrow("mat_team_logo"));
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->layerMask, r < 3 ? 0xFFFFFFFFu : 0u) << "row " << r << "'s logo from \"logos_small.iff\"";
        int32_t side = 0, place = 0;
        if (Street_SetupRowPlace(r, &side, &place)) {
            const TEAM_RECORD* team = Street_TeamOfPlayer(StreetPicks_GetPlayer(side, place));
            ASSERT_NE(team, nullptr) << "sample players belong to league teams";
            EXPECT_EQ(Street_SetupRowLogo(r), Logo_GetSmallTeamLogoTexture(team));
            EXPECT_EQ(Street_SetupRowColour(r), TeamColour_PrimaryLinear(team)) << "row " << r;
        } else {
            EXPECT_EQ(Street_SetupRowColour(r), 0xFF404040u);
        }
        // The pad's picture: none for the computer.
        uint32_t tint = 0;
        if (r == 1) {
            EXPECT_EQ(Street_SetupRowPadIcon(r, &tint), nullptr) << "the computer's row has no pad";
        }
    }
    {
        // Row 0's pad shows the front end's second marker for a pad with a colour, tinted with it.
        const uint32_t colour = GameSettings_GetControllerColor(kSlot);
        TEXTURE_RECORD* marker = Marker_GetTexture(colour != 0 ? 2 : 1, 0);
        ASSERT_NE(marker, nullptr) << "frontend.iff's \"pad_marker\" pictures";
        uint32_t tint = 0;
        EXPECT_EQ(Street_SetupRowPadIcon(0, &tint), marker);
        EXPECT_EQ(tint, colour != 0 ? colour : 0xFFFFFFFFu);
        const MATERIAL* icon = RunObjects(menu, layout, "street_setup_row0", "mat_pad_icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->layerMask, 0xFFFFFFFFu) << "the pad's picture shows";
        EXPECT_EQ(RunObjects(menu, layout, "street_setup_row1", "mat_pad_icon")->layerMask, 0u) << "the computer's row shows none";
    }
    // The pointer over the right column picks a row by height, a row without a player not.
    {
        const float keepX = menu->pointerX, keepY = menu->pointerY;
        const struct {
            float x, y;
            int32_t row;
        } points[] = {{0.8f, 0.43f, 1}, {0.8f, 0.58f, 2}, {0.5f, 0.28f, 2}, {0.8f, 0.74f, 2}, {0.8f, 0.28f, 0}};
        for (const auto& p : points) {
            menu->pointerX = p.x;
            menu->pointerY = p.y;
            Menu_SendEvent(menu, 0, MENU_EVENT_BEFORE_DRAW);
            EXPECT_EQ(StreetMenu_GetState()->setupRow, p.row) << "at " << p.x << ", " << p.y;
        }
        menu->pointerX = keepX;
        menu->pointerY = keepY;
    }
    // The screen's pad cannot take a second row of a game of 21: on row 1 it is skipped.
    Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(StreetMenu_GetState()->setupRow, 1);
    Menu_SendEvent(menu, 0, MENU_EVENT_RIGHT);
    EXPECT_NE(StreetPicks_GetPad(0, 0), kSlot);
    Menu_SendEvent(menu, 0, MENU_EVENT_SELECT);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_EQ(Game_IsLoaded(), 1);
    EXPECT_EQ(GameSettings_GetControllerSide(kSlot), 1) << "the lone player's pad plays on the home side";
    for (int32_t i = 0; i < 10; ++i) ASSERT_TRUE(GameFrame(menu));
}

}  // namespace
