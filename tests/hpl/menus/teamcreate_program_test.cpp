// Team creation in the program booted headless on the sample folder: the front end's create-team
// entry opens straight on a new team's rows (the sample league has a free created-team slot and
// none in use), the scripted user steps the identity, types the city on the on-screen keyboard,
// signs twelve players of the first team on the signing page and finishes; the team is then
// listed with copies of those players in the roster's signing slots, and a save and reload of
// the roster keeps it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "hpl/code/game/gamemain.h"
#include "core/strbuf.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/menus/playercreatemenu.h"
#include "hpl/code/menus/teamcreatemenu.h"
#include "gfx/scenenode.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "tests/support/textedit_script.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x50435052u;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;  // not sampled from a pad
constexpr int32_t kOk = 0;

class TeamCreateProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        TextEditScript_Stop();
        PopupScript_Stop();
        SampleProgram_ReleaseSlot(kSlot);
        program.Stop();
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

TEST_F(TeamCreateProgramTest, ANewTeamIsNamedSignsTwelvePlayersAndIsKeptByTheRoster)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Roster_CountFreeTeamPlayerSlots(), TEAM_CREATE_MAX_PLAYERS) << "the sample league has signing slots";
    EXPECT_EQ(Draft_IsFreeRecord(Roster_FindFreeTeamPlayerSlot()), 0) << "a free signing slot is no draft record";
    TEAM_RECORD* source = Roster_GetTeam(0);
    ASSERT_GE(source->playerCount, TEAM_CREATE_MIN_PLAYERS);

    Menu_Push(menu, &TeamCreateMenu);  // the roster bar's create-team entry
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(std::u16string(Menu_GetTop(menu)->name), u"TeamCreateMenu");
    ASSERT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS) << "no created team: a new team's rows";
    TEAM_RECORD* team = TeamCreate_GetState()->working;
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->kind, TEAM_KIND_CREATED);
    EXPECT_EQ(team->teamNumber, TEAM_CREATE_IDENTITY_BASE) << "a new team starts on the first identity";
    // Entering the page slid all four of its frames in with the layout's intro clip.
    for (const char16_t* name : CREATE_ENTRY_ELEMENT_NAMES) {
        LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(Menu_GetLayout(menu), Hash_Wide(name));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->end, 0.5f) << "the intro clip's end";
    }

    // The identity row steps to the second identity and its arena; the city row types the city.
    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(team->teamNumber, TEAM_CREATE_IDENTITY_BASE + 1);
    ASSERT_NE(team->arena, nullptr);
    EXPECT_EQ(std::u16string(team->arena->strings[0]), u"s801");
    ASSERT_NE(TeamCreate_FindLogo(team), nullptr) << "the sample has the identity's logo \"801\"";
    EXPECT_EQ(TeamCreate_GetState()->logo, TeamCreate_FindLogo(team)) << "the page shows the edited team's logo";
    EXPECT_NE(TeamCreate_GetState()->logo, TeamCreate_FindLogo(Roster_GetTeam(0))) << "another number, no logo";
    Press(menu, MENU_BUTTON_DOWN);
    TextEditScript_Start({{1, u"Harbor"}});
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(TextEditScript().edits, 1) << "the keyboard opened once";
    TextEditScript_Stop();
    EXPECT_EQ(std::u16string(team->name1), u"Harbor");

    // Done opens the signing page on the first team; twelve of its players are signed.
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(std::u16string(Menu_GetTop(menu)->name), u"TeamCreateSignMenu");
    ASSERT_EQ(TeamCreate_GetShownTeam(), source);
    // Its four arrows are marked for the pointer; the team arrows step the shown roster team.
    {
        LAYOUT_SCENE_ELEMENT* arrows = Layout_FindElement(Menu_GetLayout(menu), Hash_Wide(TEAM_CREATE_SIGN_ARROWS_ELEMENT));
        ASSERT_NE(arrows, nullptr);
        SCENE_NODE* nodes[TEAM_CREATE_SIGN_ARROWS] = {};
        for (int32_t i = 0; i < TEAM_CREATE_SIGN_ARROWS; ++i) {
            nodes[i] = Layout_FindNodeByTextName(LayoutElem_GetNode(arrows), Hash_Wide(TEAM_CREATE_SIGN_ARROW_NODES[i].name));
            ASSERT_NE(nodes[i], nullptr);
            const uint32_t* type = static_cast<const uint32_t*>(Props_Find(nodes[i]->properties, SCENE_PROP_TYPE));
            ASSERT_NE(type, nullptr);
            EXPECT_NE(type[0] & LAYOUT_NODE_PICKABLE, 0u) << "marked on entering";
        }
        menu->hovered.object = nodes[3];  // next team
        Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
        EXPECT_NE(TeamCreate_GetShownTeam(), source);
        menu->hovered.object = nodes[2];  // previous team
        Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
        menu->hovered.object = nullptr;
        ASSERT_EQ(TeamCreate_GetShownTeam(), source);
    }
    // The player card over the list, and back: the list is whole again.
    const int32_t listed = Menu_GetTop(menu)->entryCount;
    Press(menu, MENU_BUTTON_8000);
    ASSERT_NE(std::u16string(Menu_GetTop(menu)->name), u"TeamCreateSignMenu");
    Menu_Pop(menu);
    for (int32_t i = 0; i < 2; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(std::u16string(Menu_GetTop(menu)->name), u"TeamCreateSignMenu");
    ASSERT_EQ(Menu_GetTop(menu)->entryCount, listed) << "the list came back";
    {
        TEXT_HANDLE title;
        LAYOUT_TEXT_CONTEXT call{};
        call.text = &title;
        TeamCreate_SignTitleText(&call);
        char16_t chars[256];
        ZQSTRINGBUFFER sb(chars, 256);
        TextHandle_Resolve(&title, &sb);
        TextHandle_Release(&title);
        const std::u16string text(sb.GetWide(), static_cast<size_t>(sb.length));
        EXPECT_EQ(text.rfind(u"Sign Players for ", 0), 0u) << "the page's title names the team it signs for";
        EXPECT_GT(text.size(), std::u16string(u"Sign Players for ").size());
    }
    std::vector<PLAYER_RECORD*> chosen;
    for (int32_t n = 0; n < TEAM_CREATE_MIN_PLAYERS; ++n) {
        PopupScript_Start({kOk});
        OptionsMenu_SetCursor(n);
        chosen.push_back(static_cast<PLAYER_RECORD*>(CreateMenu_GetFocusedRecord()));
        Press(menu, MENU_BUTTON_PRIMARY);
        ASSERT_EQ(team->playerCount, n + 1) << "signing the " << n << "th player";
    }
    // Each signed player is a copy in a signing slot of his own; the source stays on his team.
    for (PLAYER_RECORD* p : chosen) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(RosterTeam_HasPlayer(source, p), 1);
        EXPECT_EQ(RosterTeam_HasPlayer(team, p), 0) << "a signed player is a copy";
        PLAYER_RECORD* copy = nullptr;
        for (int32_t i = 0; i < team->playerCount; ++i)
            if (team->players[i]->lastName == p->lastName) copy = team->players[i];
        ASSERT_NE(copy, nullptr) << "a copy of " << Roster_GetPlayerIndex(p);
        EXPECT_EQ(std::memcmp(copy->ratings, p->ratings, sizeof copy->ratings), 0);
        EXPECT_EQ(copy->flags & (PLAYER_FLAG_TEAM_SLOT | PLAYER_FLAG_IN_USE), PLAYER_FLAG_TEAM_SLOT | PLAYER_FLAG_IN_USE);
        EXPECT_NE(copy->playerId, p->playerId) << "the slot keeps its own id";
    }
    PopupScript_Start({});
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_EQ(std::u16string(Menu_GetTop(menu)->name), u"TeamCreateMenu") << "twelve finish";
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_TOP_LIST);
    EXPECT_EQ(Menu_GetTop(menu)->entryCount, 1) << "the new team is listed; no free slot is left";

    // The roster saved and loaded again keeps the team and its signed players.
    const int32_t index = Roster_GetTeamIndex(team);
    std::vector<uint8_t> block(Roster_GetSnapshotSize());
    ASSERT_GT(Roster_SaveSnapshot(block.data()), 0u);
    ASSERT_EQ(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1), 1);
    TEAM_RECORD* reloaded = Roster_GetTeam(index);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->playerCount, TEAM_CREATE_MIN_PLAYERS);
    EXPECT_EQ(reloaded->teamNumber, TEAM_CREATE_IDENTITY_BASE + 1);
    EXPECT_EQ(std::u16string(reloaded->name1), u"Harbor");
    EXPECT_EQ(Roster_CountUsedTeamPlayerSlots(), TEAM_CREATE_MIN_PLAYERS);
    ASSERT_TRUE(GameFrame(menu));
}

}  // namespace
