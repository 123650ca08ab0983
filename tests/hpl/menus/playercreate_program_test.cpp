// Player creation in the program booted headless on the sample folder: the front end's create
// step opens the screen straight on a new player's rows, the scripted user types a first name on
// the on-screen keyboard, raises his age, finishes with done and puts him on the first team; he
// is then on that team in the roster's created slot, and a save and reload of the roster keeps
// his record byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/playermodel.h"
#include "common/code/animation/anmclip.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/titlepage.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/standins/standin.h"
#include "basketball/code/playertextures.h"
#include "hpl/code/menus/menumodel.h"
#include "hpl/code/menus/playercreateattrs.h"
#include "hpl/code/menus/playercreatemenu.h"
#include "hpl/code/menus/playercreatepreview.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/playerezmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/scenelookup.h"
#include "gfx/scenenode.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/texture.h"
#include "hpl/code/overlay/scriptedstat.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "tests/support/textedit_script.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x50435052u;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;  // not sampled from a pad
constexpr int32_t kYes = 2;

class PlayerCreateProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        TextEditScript_Stop();
        PopupScript_Stop();
        SampleProgram_ReleaseSlot(kSlot);
        program.Stop();
        PlayerCreate_ResetEdit();
    }
    void Press(MENU_CONTROLLER* menu, uint32_t buttons)
    {
        SampleProgram_Hold(kSlot, buttons);
        ASSERT_TRUE(GameFrame(menu));
        SampleProgram_Hold(kSlot, 0);
        ASSERT_TRUE(GameFrame(menu));
    }
    SAMPLE_PROGRAM program;
};

TEST_F(PlayerCreateProgramTest, ANewPlayerIsNamedOnTheKeyboardAssignedToATeamAndKeptByTheRoster)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Roster_CountUsedCreatedSlots(), 0) << "the sample league has free created slots only";
    PLAYER_RECORD* slot = Roster_FindFreeCreatedSlot();
    ASSERT_NE(slot, nullptr);
    TEAM_RECORD* team = Roster_GetTeam(0);
    const int32_t before = team->playerCount;

    PlayerCreate_Open(menu);  // the front end's create-player entry
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(std::u16string(Menu_GetTop(menu)->name), u"PlayerCreateMenu");
    ASSERT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS) << "no created player: a new player's rows";
    ASSERT_EQ(PlayerCreate_GetState()->record, slot);
    for (const char16_t* name : {u"createplayer", u"create_team_list"}) {
        const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), LAYOUT_RESOURCE_TYPE, nullptr, 0};
        EXPECT_NE(Resource_Query(Resource_GetGlobal(), 0, key), nullptr) << "the screen loaded \"playercreate.iff\"";
    }
    // The 3D player beside the rows: his models ready once loading is idle, the sample's idle
    // clip looping on him.
    EXPECT_EQ(MenuModel_IsActive(), 1);
    EXPECT_EQ(MenuModel_GetPlayer(0), slot);
    EXPECT_EQ(MenuModel_IsReady(), 1);
    ASSERT_NE(MenuModel_DefaultIdleClip(), nullptr) << "\"playercreate.iff\" carries the idle clip";
    EXPECT_EQ(MenuModel_GetState()->slot.clip, MenuModel_DefaultIdleClip());
    const float idleTime = MenuModel_GetState()->slot.time;
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_GT(MenuModel_GetState()->slot.time, idleTime) << "the idle plays on";
    EXPECT_EQ(MenuModel_IsPlaying(0), 1);
    // He is the front end's player-model set's one slot, with his render data and model up.
    EXPECT_EQ(PlayerEzMenu_IsActive(), 1);
    ASSERT_EQ(PlayerEzMenu_Get()->count, 1);
    EXPECT_EQ(PlayerEzMenu_Get()->slots[0].player, slot);
    EXPECT_NE(PlayerEzMenu_Get()->block, nullptr);
    EXPECT_NE(PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(0)), nullptr) << "his render model is up";
    // The set's seven uniform contexts are loaded from the sample (a side without a uniform wears
    // "uh999.iff").
    for (int32_t c = 0; c < PLAYEREZMENU_UNIFORM_CONTEXTS; ++c)
        EXPECT_EQ(PlayerEzMenu_IsContextInUse(c), 1) << std::string(PlayerEzMenu_Get()->contexts[c].file,
                                                                    PlayerEzMenu_Get()->contexts[c].file +
                                                                        std::char_traits<char16_t>::length(PlayerEzMenu_Get()->contexts[c].file));
    // His home uniform's shorts on the front end's jersey model: the six textures of the "HOME"
    // archive on the piece's material.
    MODEL_INSTANCE* jersey = TeamSelect_FindJerseyModel(0);
    ASSERT_NE(jersey, nullptr);
    EXPECT_EQ(PlayerEzMenu_ShowUniformPiece(1, jersey, 0), PLAYEREZMENU_PIECE_TEXTURES);
    MATERIAL* shorts = Scene_FindEntryById(jersey, Hash_Wide(u"piece_shorts_mat"));
    ASSERT_NE(shorts, nullptr);
    const TEXTURE_RECORD* colour = MaterialSlot_GetTexture(Material_FindTextureSlot(shorts, Hash_Wide(PLAYEREZMENU_PIECE_SAMPLERS[0])));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->nameHash, Hash_Narrow("short")) << "a pair of shorts takes the shorts' colour";
    PlayerEzMenu_ShowUniformPiece(TEAM_SELECT_JERSEY_PIECE, jersey, 0);
    for (const uint32_t stance : {MENU_MODEL_STANCE_A_CLIP, MENU_MODEL_STANCE_B_CLIP})
        EXPECT_NE(Anm_FindClip(0, stance), nullptr) << "the stances are there to play";

    // The page's layout: the preview drawn into its render target and shown on its material,
    // the category icons on theirs, the layout's other materials hidden.
    EXPECT_GT(PlayerCreate_GetPreview()->draws, 0) << "the render callback draws the model";
    const RESOURCE_KEY sceneKey{RESOURCE_CLASS_DRAM, 0, Hash_Wide(u"createplayer_scene"), LAYOUT_SCENE_TYPE, nullptr, 0};
    MODEL_INSTANCE* scene = static_cast<MODEL_INSTANCE*>(Resource_Query(Resource_GetGlobal(), 0, sceneKey));
    ASSERT_NE(scene, nullptr);
    for (const char16_t* m : {u"mat_body1", u"mat_body4", u"mat_body7", u"render_target_mat2"}) {
        ASSERT_NE(Scene_FindEntryById(scene, Hash_Wide(m)), nullptr) << "a material of the sample scene";
        EXPECT_EQ(Scene_FindEntryById(scene, Hash_Wide(m))->layerMask, 0xFFFFFFFFu) << "shown";
    }
    for (const char16_t* m : {u"mat_render_1", u"render_target_mat1", u"glass_mat2"})
        EXPECT_EQ(Scene_FindEntryById(scene, Hash_Wide(m))->layerMask, 0u) << "hidden";
    EXPECT_NE(PlayerCreate_FindIcon(u"icon_contract"), nullptr) << "the icons are in \"playercreate.iff\"";

    // The first row names him through the keyboard.
    TextEditScript_Start({{1, u"Jo"}});
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(TextEditScript().edits, 1) << "the keyboard opened once";
    // Beside the keys it proposed the roster's first names, in the roster's order.
    std::vector<std::u16string> firstNames;
    for (int32_t i = 0; i < Roster_GetFirstNameCount(); ++i) firstNames.emplace_back(Roster_GetFirstName(i)->name);
    ASSERT_FALSE(firstNames.empty()) << "the sample roster has first names";
    EXPECT_EQ(TextEditScript().proposed, firstNames);
    TextEditScript_Stop();
    EXPECT_EQ(std::u16string(slot->firstName), u"Jo");

    // The name-table row steps over the unflagged entry to the next flagged one, wrapping.
    ASSERT_GE(Roster_GetCollegeCount(), 3);
    EXPECT_EQ(slot->college, Roster_GetCollege(0)) << "a new player starts on the first entry";
    for (int32_t i = 0; i < 3; ++i) Press(menu, MENU_BUTTON_DOWN);
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(slot->college, Roster_GetCollege(2));
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(slot->college, Roster_GetCollege(0));

    // The next category opens on his age; one step right makes him a year older.
    Press(menu, MENU_BUTTON_PAIR2_INCREASE);
    ASSERT_EQ(CreateMenu_GetState()->category, PLAYER_CREATE_CAT_GENERAL);
    ASSERT_EQ(PlayerCreate_GetAge(slot), 24);
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(PlayerCreate_GetAge(slot), 25);

    // Done, yes, yes to a team, and the first team of the list.
    PopupScript_Start({kYes, kYes});
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(std::u16string(Menu_GetTop(menu)->name), u"PlayerCreateAssignMenu");
    PopupScript_Start({});
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(std::u16string(Menu_GetTop(menu)->name), u"PlayerCreateMenu");
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_TOP_LIST);
    ASSERT_EQ(RosterTeam_HasPlayer(team, slot), 1) << "he is on the team";
    EXPECT_EQ(team->playerCount, before + 1);
    EXPECT_NE(slot->flags & PLAYER_FLAG_IN_USE, 0u) << "the created slot is in use";
    EXPECT_EQ(Roster_CountUsedCreatedSlots(), 1);

    // The roster saved and loaded again keeps him as he is.
    const int32_t index = Roster_GetPlayerIndex(slot);
    PLAYER_RECORD kept;
    std::memcpy(&kept, slot, sizeof kept);
    std::vector<uint8_t> block(Roster_GetSnapshotSize());
    ASSERT_GT(Roster_SaveSnapshot(block.data()), 0u);
    ASSERT_EQ(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1), 1);
    PLAYER_RECORD* reloaded = Roster_GetPlayer(index);
    ASSERT_NE(reloaded, nullptr);
    // The league and position ranks are worked out anew by every load; the rest is his as saved.
    kept.leagueRank = reloaded->leagueRank;
    kept.positionRank = reloaded->positionRank;
    EXPECT_EQ(std::memcmp(reloaded, &kept, sizeof kept), 0) << "byte for byte";
    EXPECT_EQ(std::u16string(reloaded->firstName), u"Jo");
    EXPECT_EQ(RosterTeam_HasPlayer(Roster_GetTeam(0), reloaded), 1);
    ASSERT_TRUE(GameFrame(menu));
}

// Entering the page slides its frames in with the layout's "intro" clip and makes the shoulder
// hints pickable: a click on the next hint moves to the next category. A screen pushed over the
// rows (the player card) leaves them whole: back on the page, the category and row are as left.
TEST_F(PlayerCreateProgramTest, ThePageSlidesInItsHintsAreArrowsAndAScreenOverTheRowsLeavesThemWhole)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    PlayerCreate_Open(menu);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(std::u16string(Menu_GetTop(menu)->name), u"PlayerCreateMenu");
    ASSERT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr);
    for (int32_t i = 0; i < CREATE_ENTRY_ELEMENTS; ++i) {
        LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, Hash_Wide(CREATE_ENTRY_ELEMENT_NAMES[i]));
        ASSERT_NE(e, nullptr) << "the sample layout has every entry element";
        if (i < PLAYER_CREATE_ENTRY_ANIMATIONS)
            EXPECT_FLOAT_EQ(e->end, 0.5f) << "played the half-second intro clip";
        else
            EXPECT_FLOAT_EQ(e->end, 2.0f) << "team creation's fourth frame keeps its scene's own times";
    }
    LAYOUT_SCENE_ELEMENT* hints = Layout_FindElement(layout, Hash_Wide(CREATE_HINTS_ELEMENT));
    ASSERT_NE(hints, nullptr);
    SCENE_NODE* next = Layout_FindNodeByTextName(LayoutElem_GetNode(hints), Hash_Wide(CREATE_NODE_NEXT_CATEGORY));
    SCENE_NODE* prev = Layout_FindNodeByTextName(LayoutElem_GetNode(hints), Hash_Wide(CREATE_NODE_PREV_CATEGORY));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(prev, nullptr);
    for (SCENE_NODE* node : {next, prev}) {
        const uint32_t* type = static_cast<const uint32_t*>(Props_Find(node->properties, SCENE_PROP_TYPE));
        ASSERT_NE(type, nullptr);
        EXPECT_NE(type[0] & LAYOUT_NODE_PICKABLE, 0u) << "the page marked its arrows";
    }
    menu->hovered.object = next;
    Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
    menu->hovered.object = nullptr;
    ASSERT_EQ(CreateMenu_GetState()->category, PLAYER_CREATE_CAT_GENERAL) << "the next hint moved on";
    Press(menu, MENU_BUTTON_DOWN);
    Press(menu, MENU_BUTTON_DOWN);
    const int32_t row = OptionsMenu_GetCursor();
    ASSERT_EQ(row, 2);
    const int32_t items = CreateMenu_GetState()->itemCount;

    PlayerCard_OpenForPlayer(menu, PlayerCreate_GetState()->record);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_NE(std::u16string(Menu_GetTop(menu)->name), u"PlayerCreateMenu") << "the card is over the page";
    Menu_Pop(menu);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(std::u16string(Menu_GetTop(menu)->name), u"PlayerCreateMenu");
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS) << "the rows came back";
    EXPECT_EQ(CreateMenu_GetState()->category, PLAYER_CREATE_CAT_GENERAL);
    EXPECT_EQ(CreateMenu_GetState()->itemCount, items);
    EXPECT_GT(Menu_GetTop(menu)->entryCount, 0) << "the page shows its items";
    EXPECT_EQ(OptionsMenu_GetCursor(), row) << "on the row it was on";
    Press(menu, MENU_BUTTON_RIGHT);  // the rows answer the pad again
    EXPECT_EQ(PlayerCreate_GetState()->record, CreateMenu_GetState()->setup->record);
}

// The player editor opens player loading for its model: while it is up the creation queue and
// the texture build queue serve the edited player, whose model builds; leaving it for another
// screen shuts the loading it opened.
TEST_F(PlayerCreateProgramTest, TheScreenOpensPlayerLoadingForItsModel)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(PlayerLoader_IsLoadingEnabled(), 0) << "the program starts with no game set up";
    PlayerCreate_Open(menu);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(std::u16string(Menu_GetTop(menu)->name), u"PlayerCreateMenu");
    EXPECT_EQ(PlayerLoader_IsLoadingEnabled(), 1);
    EXPECT_NE(TextureQueue_GetState(), TEXTURE_QUEUE_OFF) << "the build queue serves the edited player";
    EXPECT_EQ(MenuModel_IsReady(), 1) << "his model built with loading open";
    Menu_PopToBaseAndReplace(menu, &TitlePage_Menu);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(std::u16string(Menu_GetTop(menu)->name), std::u16string(TitlePage_Menu.name));
    EXPECT_EQ(PlayerLoader_IsLoadingEnabled(), 0) << "the screen shut the loading it opened";
    EXPECT_EQ(MenuModel_IsActive(), 0);
}

}  // namespace
