// The VIP screens through the program booted on the sample folder: the main screen opens on its
// "vip_main" layout and names the VIP bound for viewing, and its statistics item opens the pages
// on their own layouts, the career averages with their list of the VIP's 22 averages; reached
// from the front end's bar with no VIP bound, it opens the chooser over the user's save folder,
// whose chosen record becomes the VIP the screen names. A VIP with games against the sample
// league's teams shows its last game's box score and the records of its highs with the figures
// stored in its block, the logos of its teams and of the team a high was set against, the
// portrait of the player who set a high, and its last game's shot marks, grown by 1.4, on the
// presented frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hpl/code/menus/vipprofile.h"
#include "common/code/display/display.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/portrait.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/standings.h"
#include "common/code/shell/vipblock.h"
#include "basketball/code/vipprofile.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/wstr.h"
#include "hpl/code/menus/profilescreen.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/layout_text.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "tests/support/user_save_folder.h"
#include "tools/saves/saverecordwriter.h"
#include "tools/saves/vipwriter.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;
constexpr int32_t kVipSlot = 3;
constexpr int32_t kMainBarFeatures = 4;
constexpr int32_t kFeaturesMyLeague = 1;
constexpr int32_t kMyLeagueVip = 2;

class VipScreensProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PopupScript_Stop();
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        program.Stop();
        MemoryCard_ResetForTest();
        ProfileScreen_Reset();
        SlideOnNav_Reset();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
    }
    static bool Frames(MENU_CONTROLLER* menu, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            if (!GameFrame(menu)) return false;
        return true;
    }
    // What a field of the top page's layout shows, by element and field hash.
    static std::u16string Field(MENU_CONTROLLER* menu, NAME_HASH element, NAME_HASH field)
    {
        LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
        const LAYOUT_TEXT_ENTRY* e = layout != nullptr ? LayoutCallbacks_FindTextEntry(layout->textEntries, element, field) : nullptr;
        if (e == nullptr) return u"<unbound>";
        TEXT_HANDLE text;
        TEXT_BOX style{};
        LAYOUT_TEXT_CONTEXT call{layout->name, {0}, menu, &text, &style, nullptr, layout, nullptr};
        LayoutCallbacks_FillText(e, &call);
        std::u16string s = LayoutText_Resolve(text);
        TextHandle_Release(&text);
        return s;
    }
    // A VIP in slot kVipSlot with games in the sample league: its two teams chosen, the last game
    // at home with the first against the second; bound for viewing.
    VIP_BLOCK* MakeVipWithGames()
    {
        EXPECT_EQ(Profile_Create(kVipSlot, u"Vip", 0, 0), 1);
        VIP_BLOCK* b = Profile_GetVipBlock(kVipSlot);
        VipWriter_Fill(b, VIP_WRITER_SAMPLE_SEED, u"Vip");
        for (int32_t i = 0; i < 2; ++i) {
            const TEAM_RECORD* t = TeamList_GetNth(1, i);
            EXPECT_NE(t, nullptr) << "the sample league's team " << i;
            if (t == nullptr) return nullptr;
            teams[i] = {t->teamNumber, t->name1};
        }
        VipWriter_FillGames(b, 5, teams, 2, teams[1]);
        // bound for viewing as the VIP list binds its choice: a copy in the viewer's record
        PROFILE_SLOT* viewed = LoadedProfile_Acquire(LOADED_PROFILE_VIEWER);
        EXPECT_NE(viewed, nullptr);
        if (viewed == nullptr) return nullptr;
        std::memcpy(viewed, Profile_GetSlot(kVipSlot), sizeof *viewed);
        return Profile_GetRecordVipBlock(viewed);
    }
    static std::u16string Text(TEXT_HANDLE h) { return LayoutText_Resolve(h); }
    static std::u16string Number(int32_t n) { return Text(TextId_FormatInt(0xC03AE48Au, n)); }  // "{0}"
    static uint32_t LayerMask(MENU_CONTROLLER* menu, NAME_HASH element, const char16_t* material)
    {
        const LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(Menu_GetLayout(menu), element);
        const MATERIAL* m = e != nullptr && e->scene != nullptr ? Scene_FindEntryById(e->scene, Hash_Wide(material)) : nullptr;
        return m != nullptr ? m->layerMask : 0xDEADu;
    }
    SAMPLE_PROGRAM program;
    VIP_WRITER_TEAM teams[2] = {};
};

// A user record as the profile save writes it: the profile, VIP games for a VIP, the user block.
std::vector<uint8_t> UserRecord(const char16_t* name, bool withGames)
{
    std::vector<uint8_t> payload(static_cast<uint32_t>(PROFILE_RECORD_SIZE) + SAVE_USER_BLOCK_SIZE, 0);
    PROFILE_SLOT* profile = reinterpret_cast<PROFILE_SLOT*>(payload.data());
    Str_CopyBounded(profile->name, name, PROFILE_NAME_LENGTH);
    Str_CopyBounded(profile->displayName, name, PROFILE_NAME_LENGTH);
    profile->id = 900 + static_cast<uint32_t>(name[0]);
    if (withGames) VipWriter_Fill(Profile_GetRecordVipBlock(profile), VIP_WRITER_SAMPLE_SEED, name);
    return SaveRecord_Write(SAVE_USR, payload);
}

// The save folder made before the program starts and let go after it stopped.
class VipChooserProgramTest : public VipScreensProgramTest {
protected:
    USER_SAVE_FOLDER saves;
};

TEST_F(VipScreensProgramTest, TheMainScreenNamesTheViewedVipAndOpensItsStatisticsPages)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Profile_Create(kVipSlot, u"Vip", 0, 0), 1);
    VipWriter_Fill(Profile_GetVipBlock(kVipSlot), VIP_WRITER_SAMPLE_SEED, u"Vip");
    // Bound for viewing as the VIP list binds its choice: a copy in the viewer's record.
    PROFILE_SLOT* viewed = LoadedProfile_Acquire(LOADED_PROFILE_VIEWER);
    ASSERT_NE(viewed, nullptr);
    std::memcpy(viewed, Profile_GetSlot(kVipSlot), sizeof *viewed);
    Menu_PopToBaseAndReplace(menu, &VIPProfileMenu_Main);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_Main);
    ASSERT_NE(Menu_GetLayout(menu), nullptr) << "the sample folder's \"vip_main\"";
    EXPECT_NE(Layout_FindElement(Menu_GetLayout(menu), 0x8508B821u), nullptr) << "with the VIP panel";
    EXPECT_EQ(Field(menu, 0x8508B821u, 0xD6ED537Eu), u"Vip") << "the viewed VIP's name";
    EXPECT_EQ(Field(menu, 0x717EB8C1u, 0xAFF85D42u), u"Statistics");
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_BoxScore);
    ASSERT_NE(Menu_GetLayout(menu), nullptr);
    EXPECT_NE(Layout_FindElement(Menu_GetLayout(menu), VIP_CELL_ELEMENT), nullptr) << "\"vip_boxscore\" with its cells";
    EXPECT_EQ(Field(menu, 0x57D5BC8Eu, 0x4A513BB8u), u"Last game") << "the page's title";
    EXPECT_EQ(Field(menu, 0x4409A196u, 0xF37F2151u), u"Vip");
    Menu_SendEvent(menu, 0, 14);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_CareerAverage);
    MENU_LIST* list = Menu_GetList(menu, 0);
    ASSERT_NE(list, nullptr) << "the career averages' list";
    EXPECT_EQ(list->rows, 22);
    // the label column's text of every row, made as the row is drawn
    for (int32_t row = 0; row < list->rows; ++row) {
        const std::u16string label = Text(Vip_GetStatName(VIPProfile_ListValueId(0, row)));
        EXPECT_FALSE(label.empty()) << "row " << row;
        EXPECT_EQ(label.find(u"NOT FOUND"), std::u16string::npos) << "the label of row " << row << " is in the sample tables";
    }
    const struct {
        int32_t row;
        const char16_t* label;
    } kRows[] = {{0, u"Quarter length"}, {4, u"Field goal percentage"}, {14, u"Rebounds"}, {21, u"Points off steals"}};
    for (const auto& r : kRows) EXPECT_EQ(Text(Vip_GetStatName(VIPProfile_ListValueId(0, r.row))), r.label) << "row " << r.row;
    // The tendencies' figures with a fixed name: each is in the sample tables too.
    for (int32_t id = 56; id <= 90; ++id) {
        if (VIP_STAT_NAME_TEXTS[id] == 0) continue;
        EXPECT_EQ(Text(Vip_GetStatName(id)).find(u"NOT FOUND"), std::u16string::npos) << "the tendency figure " << id;
    }
    EXPECT_EQ(Text(Vip_GetStatName(77)), u"Shot fakes");
}

TEST_F(VipChooserProgramTest, FromTheBarTheChooserListsTheSavedVipsAndTheMainScreenNamesTheOneChosen)
{
    ASSERT_EQ(saves.Put("Ann.USR", UserRecord(u"Ann", false)), 1);
    ASSERT_EQ(saves.Put("Vip.USR", UserRecord(u"Vip", true)), 1);
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(LoadedProfile_Find(LOADED_PROFILE_VIEWER), nullptr);

    // main bar, features, the league's own bar, the VIP entry
    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    for (int32_t entry : {kMainBarFeatures, kFeaturesMyLeague, kMyLeagueVip}) SampleProgram_ChooseBarEntry(menu, entry, kSlot);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &VIPMemoryMenu_SelectVIP; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &VIPMemoryMenu_SelectVIP) << "no VIP bound: the main screen opens the chooser";
    ASSERT_TRUE(Frames(menu, 2));
    MENU_LIST* list = Menu_GetList(menu, 0);
    ASSERT_NE(list, nullptr) << "the chooser's list of records";
    ASSERT_EQ(list->rows, 2) << "every user record is offered";
    int32_t vipRow = -1;
    for (int32_t row = 0; row < list->rows; ++row) {
        const LIST_CELL* cell = MenuList_GetCell(list, row, 0);
        ASSERT_NE(cell, nullptr);
        if (LayoutText_Resolve(cell->text) == u"Vip") vipRow = row;
    }
    ASSERT_GE(vipRow, 0) << "the records are listed by name";

    PopupScript_Start({1, 1, 1});
    MenuList_SetCursor(list, vipRow);
    Menu_SetPad(menu, kSlot);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &VIPProfileMenu_Main; ++i) ASSERT_TRUE(GameFrame(menu));
    PopupScript_Stop();
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_Main) << "the chooser closes on its choice";
    const PROFILE_SLOT* viewed = LoadedProfile_Find(LOADED_PROFILE_VIEWER);
    ASSERT_NE(viewed, nullptr) << "the chosen record is bound for viewing";
    EXPECT_EQ(std::u16string(Profile_GetName(viewed)), u"Vip");
    ASSERT_TRUE(Frames(menu, 2));
    EXPECT_EQ(Field(menu, 0x8508B821u, 0xD6ED537Eu), u"Vip") << "the main screen names the chosen VIP";
    EXPECT_EQ(Menu_GetTop(menu), &VIPProfileMenu_Main) << "the chooser opens once a visit";
}

TEST_F(VipScreensProgramTest, TheBoxScoreAndTheHighsShowTheRecordsFiguresAndTheLogosOfTheirTeams)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    VIP_BLOCK* b = MakeVipWithGames();
    ASSERT_NE(b, nullptr);
    const VIP_GAME_SUMMARY& game = b->stats.summary;
    Menu_PopToBaseAndReplace(menu, &VIPProfileMenu_Main);
    ASSERT_TRUE(Frames(menu, 4));
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_BoxScore);

    const auto Cell = [&](int32_t n) { return Field(menu, VIP_CELL_ELEMENT, VipCellNode(n)); };
    const auto Points = [&](int32_t side) {
        int32_t total = 0;
        for (uint8_t p : game.sides[side].points) total += p;
        return total;
    };
    const std::u16string home(teams[0].name), away(teams[1].name);
    const std::u16string scorer(game.sides[0].leaderNames[0]), passer(game.sides[1].leaderNames[2]);
    const struct {
        int32_t cell;
        std::u16string shown;
    } kCells[] = {
        {0, u"Against " + away},
        {1, u"Difficulty: " + Text(TEXT_HANDLE(GAMESETTINGS_TEXT_DIFFICULTY0 + 2u * 2u + 1u))},
        {2, u"Quarters: 5 min"},
        {3, Points(0) > Points(1) ? u"Won" : u"Lost"},
        {4, Text(TEXT_HANDLE(0xE0319B83u))},  // the legend is the made mark
        {6, u"Team"},
        {13, home},
        {14, Number(game.sides[0].points[0])},
        {17, Number(game.sides[0].points[3])},
        {18, u"0"},
        {19, Number(Points(0))},
        {20, away},
        {26, Number(Points(1))},
        {28, scorer + u" " + Number(game.sides[0].leaderValues[0])},
        {35, passer + u" " + Number(game.sides[1].leaderValues[2])},
        {36, u"FG: " + Number(game.teamValues[0]) + u"/" + Number(game.teamValues[1])},
        {37, u"3PT: " + Number(game.teamValues[2]) + u"/" + Number(game.teamValues[3])},
    };
    for (const auto& c : kCells) EXPECT_EQ(Cell(c.cell), c.shown) << "box score cell " << c.cell;
    for (int32_t n = 0; n < VIP_BOX_SCORE_CELLS; ++n) {
        EXPECT_FALSE(Cell(n).empty()) << "every cell shows its figure: " << n;
        EXPECT_EQ(Cell(n).find(u"NOT FOUND"), std::u16string::npos) << "every cell's text is in the sample tables: " << n;
    }

    // The header: the VIP's two teams with logos and frames, the third slot hidden.
    EXPECT_EQ(Field(menu, 0x4409A196u, 0x768B597Eu), home);
    ASSERT_NE(Logo_GetNumberedLogoTexture(Record_FormatNumber3(TeamList_GetNth(1, 0))), nullptr) << "the sample's logos are loaded";
    const struct {
        const char16_t* material;
        uint32_t mask;
    } kHeader[] = {{u"teamlogo001_mat", 0xFFFFFFFFu}, {u"teamlogo002_mat", 0xFFFFFFFFu}, {u"teamlogo003_mat", 0u},
                   {u"frame001_mat", 0xFFFFFFFFu},    {u"frame002_mat", 0xFFFFFFFFu},    {u"frame003_mat", 0u}};
    for (const auto& m : kHeader) EXPECT_EQ(LayerMask(menu, 0x4409A196u, m.material), m.mask) << "header material";

    // The team highs: the record of the first row's high, and the logo of the team it was set against.
    Menu_SendEvent(menu, 0, 14);
    ASSERT_TRUE(Frames(menu, 2));
    Menu_SendEvent(menu, 0, 14);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_TeamHighs);
    const VIP_TEAM_RECORD& team = b->stats.teamRecords[0];
    const VIP_HIGH* high = Vip_GetHigh(VIP_FIRST_TEAM_HIGH_STAT);
    ASSERT_NE(high, nullptr);
    TEXT_HANDLE date{};
    Date_FormatWithMonthName(&date, high->date);
    EXPECT_EQ(Field(menu, 0x3E16FC38u, 0x386C1780u), u"Quarters: " + Number(team.quarterLength) + u" min");
    EXPECT_EQ(Field(menu, 0x3E16FC38u, 0x92BFB5E8u),
              u"Difficulty: " + Text(TEXT_HANDLE(GAMESETTINGS_TEXT_DIFFICULTY0 + 2u * static_cast<uint32_t>(team.difficulty) + 1u)));
    EXPECT_EQ(Field(menu, 0x3E16FC38u, 0x37F6EBF2u), Text(date));
    EXPECT_FALSE(Text(date).empty());
    EXPECT_EQ(Text(date).find(u"NOT FOUND"), std::u16string::npos) << "the date's words are in the sample tables";
    TextHandle_Release(&date);
    EXPECT_EQ(Field(menu, 0x82DA5E3Du, 0x5B24E10Cu), u"Team high against " + away);
    MENU_LIST* highs = Menu_GetList(menu, 0);
    ASSERT_NE(highs, nullptr);
    ASSERT_EQ(highs->rows, 12);
    const struct {
        int32_t row;
        const char16_t* label;
    } kRows[] = {{0, u"Points"}, {3, u"Fewest points allowed"}, {11, u"Offensive rebounds"}};
    // the label column's text, made as the row is drawn
    for (const auto& r : kRows) EXPECT_EQ(Text(Vip_GetStatName(VIPProfile_ListValueId(1, r.row))), r.label) << "the team high of row " << r.row;
    EXPECT_EQ(LayerMask(menu, 0x82DA5E3Du, u"teamlogo_mat"), 0xFFFFFFFFu) << "the opponent's logo";

    // The first player high set by a player of the sample roster.
    VIP_PLAYER_RECORD& player = b->stats.playerRecords[0];
    const PLAYER_RECORD* star = Roster_GetPlayer(0);
    ASSERT_NE(star, nullptr);
    player.playerId = static_cast<int16_t>(star->playerId);
    for (int32_t i = 0; i < 240 && Portrait_GetTexture(u"PORTRAIT", star) == nullptr; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_NE(Portrait_GetTexture(u"PORTRAIT", star), nullptr) << "the front end's portraits, loaded by now";
    Menu_SendEvent(menu, 0, 14);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_PlayerHighs);
    EXPECT_EQ(Field(menu, 0x3E355EB8u, 0x17E2E431u), u"Player high against " + away);
    EXPECT_EQ(Field(menu, 0x3E355EB8u, 0x3020EB44u), u"#" + Number(player.rosterBits)) << "the jersey he wore";
    EXPECT_EQ(Field(menu, 0x3E355EB8u, 0xB8A78891u), std::u16string(player.playerName));
    EXPECT_EQ(LayerMask(menu, 0x3E355EB8u, u"teamlogo_mat"), 0xFFFFFFFFu);
    EXPECT_EQ(LayerMask(menu, 0x3E355EB8u, u"zplayerphoto"), 0xFFFFFFFFu) << "the portrait of the player behind the high";
    player.playerId = -1;  // a player the roster no longer has
    ASSERT_TRUE(Frames(menu, 1));
    EXPECT_EQ(LayerMask(menu, 0x3E355EB8u, u"zplayerphoto"), 0u);
}

// The lit pixels of the presented frame inside a window: the box around them.
struct INK_BOX {
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int32_t Width() const { return right >= left ? right - left + 1 : 0; }
    int32_t Height() const { return bottom >= top ? bottom - top + 1 : 0; }
    float CentreX() const { return 0.5f * static_cast<float>(left + right); }
};

INK_BOX Ink(int32_t cx, int32_t cy, int32_t reach)
{
    GFX_DEVICE* d = Gfx_GetDevice();
    for (int32_t i = 0; i < d->slotCount; ++i) FrameSlot_Wait(&d->slots[i], 0);
    const HostGfxFrame* f = HostGfx_GetFrame(d->device);
    INK_BOX box;
    if (f == nullptr || f->pixels == nullptr) return box;
    for (int32_t y = std::max(0, cy - reach); y < std::min(static_cast<int32_t>(f->height), cy + reach); ++y) {
        for (int32_t x = std::max(0, cx - reach); x < std::min(static_cast<int32_t>(f->width), cx + reach); ++x) {
            if ((f->pixels[static_cast<uint32_t>(y) * f->width + static_cast<uint32_t>(x)] & 0x00FFFFFFu) == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

TEST_F(VipScreensProgramTest, AShotMarkReachesTheDeviceGrownByOnePointFourAboutItsShot)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    VIP_BLOCK* b = MakeVipWithGames();
    ASSERT_NE(b, nullptr);
    // one made shot 20 feet out
    b->stats.summary.shotCount = 1;
    b->stats.summary.shots[0] = 1u | (20u << 9);
    Menu_PopToBaseAndReplace(menu, &VIPProfileMenu_Main);
    ASSERT_TRUE(Frames(menu, 4));
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_TRUE(Frames(menu, 8));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_BoxScore);

    // The shot's point on the screen view, in pixels of the presented frame.
    CAMERA_VIEW* screen = Gui_GetScreenView();
    ASSERT_NE(screen, nullptr);
    const HostGfxFrame* f = HostGfx_GetFrame(Gfx_GetDevice()->device);
    ASSERT_TRUE(f != nullptr && f->width > 0);
    float sx = 0.0f, sy = 0.0f;
    VIPProfile_ShotPoint(0.0f, 20.0f, Display_IsWidescreen(), &sx, &sy);
    // the view looks at the virtual screen's middle, y down, with its volume's half extents
    const float halfWidth = screen->volume[4], halfHeight = screen->volume[1];
    const int32_t px = static_cast<int32_t>((sx - 320.0f + halfWidth) / (2.0f * halfWidth) * static_cast<float>(f->width));
    const int32_t py = static_cast<int32_t>((sy - 224.0f + halfHeight) / (2.0f * halfHeight) * static_cast<float>(f->height));
    const INK_BOX mark = Ink(px, py, 40);
    ASSERT_GT(mark.Width(), 0) << "the made mark is on the presented frame near (" << px << ", " << py << ")";
    // drawn in the made colour the mark asks for, not in the font's white: the glyph's most covered
    // pixel (over black) is that colour times its coverage
    uint32_t ink = 0;
    for (int32_t y = mark.top; y <= mark.bottom; ++y)
        for (int32_t x = mark.left; x <= mark.right; ++x) {
            const uint32_t p = f->pixels[static_cast<uint32_t>(y) * f->width + static_cast<uint32_t>(x)];
            auto sum = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
            if (sum(p) > sum(ink)) ink = p;
        }
    const uint32_t made = VIP_COLOUR_MADE;
    const float coverage = static_cast<float>(std::max({(ink >> 16) & 0xFF, (ink >> 8) & 0xFF, ink & 0xFF})) /
                           static_cast<float>(std::max({(made >> 16) & 0xFF, (made >> 8) & 0xFF, made & 0xFF}));
    ASSERT_GT(coverage, 0.5f) << std::hex << ink;
    for (int32_t shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<float>((ink >> shift) & 0xFF), coverage * static_cast<float>((made >> shift) & 0xFF), 12.0f)
            << std::hex << ink << " against " << made;

    // The same glyph at scale 1 in the screen view, on a frame of its own.
    Gfx_BeginFrame();
    Gfx_Clear(0xFF000000u, 0, 1.0f);
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    View_Apply(screen);
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, VIP_SHOT_FONT);
    TextBox_SetColour(&box, VIP_COLOUR_MADE);
    TextBox_SetAlign(&box, 3);
    TextBox_SetPosition(&box, sx, sy - 0.5f * Text_GetFontHeight(VIP_SHOT_FONT), 4.5f);
    TextBox_DrawTextId(&box, 0xE0319B83u | 1u);
    View_Apply(&kept);
    Gfx_EndFrame();
    const INK_BOX plain = Ink(px, py, 40);
    ASSERT_GT(plain.Width(), 0);

    const float grownX = static_cast<float>(mark.Width()) / static_cast<float>(plain.Width());
    const float grownY = static_cast<float>(mark.Height()) / static_cast<float>(plain.Height());
    EXPECT_NEAR(grownX, VIP_SHOT_SCALE, 0.2f) << mark.Width() << " against " << plain.Width() << " pixels";
    EXPECT_NEAR(grownY, VIP_SHOT_SCALE, 0.2f) << mark.Height() << " against " << plain.Height() << " pixels";
    EXPECT_NEAR(mark.CentreX(), plain.CentreX(), 1.5f) << "grown about its own centre";
}

}  // namespace
