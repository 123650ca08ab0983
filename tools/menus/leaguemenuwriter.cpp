#include "tools/menus/leaguemenuwriter.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "hpl/code/menus/streetmenu.h"
#include "hpl/code/menus/teamsliders.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/menus/rolescreens.h"
#include "tools/menus/commonscreenwriter.h"
#include "tools/menus/ingamemenuwriter.h"
#include "tools/menus/menuwriters.h"
#include "tools/scene/hashname.h"

namespace {

constexpr float kSceneSeconds = 2.0f;
// The veil the bar lays over the screen it opens on: night blue at 91 %.
constexpr uint32_t kBarVeilColour = 0xE8060A14u;

struct PLACED {
    const char16_t* element;
    float x, y;
};

void AddLayout(ARCHIVE_WRITER* w, uint32_t dram, const char16_t* name, const char16_t* scene, const PLACED* elements,
               int32_t count)
{
    LAYOUT_WRITER_LAYOUT layout;
    for (int32_t i = 0; i < count; ++i) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(elements[i].element, scene);
        e.offset = LayoutWriter_ScreenOffset(elements[i].x, elements[i].y);
        layout.elements.push_back(e);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(name), layout);
}

// The row nodes of the bar's templates, by the hashes the pointer picks rows with.
constexpr NAME_HASH kRowNodes[8] = {0x3065F245u, 0xA96CA3FFu, 0xDE6B9369u, 0x400F06CAu,
                                    0x3708365Cu, 0xAE0167E6u, 0xD9065770u, 0x49B94AE1u};

// A plain scene with one text field its layout's callbacks fill; a row also carries the arrow
// material the callbacks switch on for sub-menu entries.
SCENE_DESC TextScene(const std::u16string& name, bool arrow)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    MENU_WRITER_TEXT text;
    text.node = name + u"_text";
    text.textName = name + u"_text";
    text.fontId = 0x5F578240u;
    text.boxWidth = 200.0f;
    d.nodes.push_back(MenuWriter_TextNode(text));
    if (arrow) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow("arrow_mat");
        m.flags = 0;
        m.layerMask = 0xFFFFFFFFu;
        d.materials.push_back(m);
    }
    return d;
}

// A row of the bar: its label and arrow over a band that marks the row under the cursor. The bar
// holds the cursor's row at its scene's end and every other row at its start: the band slides in
// at the end only.
SCENE_DESC RowScene(const std::u16string& name)
{
    SCENE_DESC d = TextScene(name, true);
    const std::u16string band = name + u"_highlight";
    MenuWriter_AddBand(&d, band, Hash_Narrow("quicknav_row_highlight_mat"), -8.0f, -9.0f, 200.0f, 15.0f);
    SCENE_CHANNEL slide;
    slide.nameHash = Hash_Wide(band.c_str());
    slide.kind = 1;
    slide.targetKind = 0;  // the node's translation along x
    slide.tracks.push_back(Scene_LinearTrack(0, {0.0f, 0.5f * kSceneSeconds, kSceneSeconds}, {-4000.0f, -4000.0f, 0.0f}));
    d.channels.push_back(slide);
    return d;
}

// The trade screen's grid: each column's two summary lines and its red and green boxes, and per
// cell of the twelve its cursor window and the logo of an empty cell, named as the screen finds them.
SCENE_DESC TradeGridScene()
{
    SCENE_DESC d = MenuWriter_PlainScene(u"trade_screen_grid", kSceneSeconds);
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t m = 0; m < 2; ++m) {
            MENU_WRITER_TEXT text;
            const std::u16string digits = std::u16string(1, static_cast<char16_t>(u'0' + c)) + u"_" +
                                          std::u16string(1, static_cast<char16_t>(u'0' + m));
            text.node = u"team_summary" + digits;
            text.textName = u"TEAM_SUMMARY" + digits;
            text.fontId = 0x5F578240u;
            text.boxWidth = 180.0f;
            SCENE_NODE_DESC node = MenuWriter_TextNode(text);
            node.local.m[3][0] = -210.0f + 210.0f * static_cast<float>(c);
            node.local.m[3][1] = 150.0f - 20.0f * static_cast<float>(m);
            d.nodes.push_back(node);
        }
    std::vector<std::string> materials = {"team_red_box_mat", "team_red_box_mat1", "team_red_box_mat2", "player_green_box_mat",
                                          "player_green_box_mat1", "player_green_box_mat2", "selection_window1",
                                          "hpl_3d_logo_mat", "mat_redbar", "team_logo_mat"};
    // The receivers' logos of the twelve cells and the three columns' logos.
    for (int32_t slot = 1; slot < 15; ++slot) materials.push_back("team_logo_mat" + std::to_string(slot + 1));
    for (int32_t cell = 1; cell < 12; ++cell) {
        materials.push_back("selection_window" + std::to_string(12 + cell));
        materials.push_back("hpl_3d_logo_mat" + std::to_string(cell));
    }
    // Each cell's three lines of its item and its labels.
    for (int32_t cell = 0; cell < 12; ++cell) {
        const std::u16string stem = u"CELL" + std::u16string(1, static_cast<char16_t>(u'0' + cell / 10)) +
                                    std::u16string(1, static_cast<char16_t>(u'0' + cell % 10)) + u"_";
        for (int32_t k = 0; k < 8; ++k) {
            MENU_WRITER_TEXT text;
            const std::u16string field = stem + (k < 3 ? u"INFO" : u"TEXT") + std::u16string(1, static_cast<char16_t>(u'0' + (k < 3 ? k : k - 2)));
            text.node = field + u"_node";
            text.textName = field;
            text.fontId = 0x5F578240u;
            text.boxWidth = 150.0f;
            SCENE_NODE_DESC node = MenuWriter_TextNode(text);
            node.local.m[3][0] = -210.0f + 210.0f * static_cast<float>(cell % 3);
            node.local.m[3][1] = 100.0f - 60.0f * static_cast<float>(cell / 3) - 7.0f * static_cast<float>(k);
            d.nodes.push_back(node);
        }
    }
    for (const std::string& name : materials) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow(name.c_str());
        m.flags = 0;
        m.layerMask = 0xFFFFFFFFu;
        d.materials.push_back(m);
    }
    return d;
}

// Materials the screens switch on and off, all shown to begin with.
void AddMaterials(SCENE_DESC* d, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow(name);
        m.flags = 0;
        m.layerMask = 0xFFFFFFFFu;
        d->materials.push_back(m);
    }
}

// The trade block's panel: the three wishes, the two cap lines and the inner red and green box.
SCENE_DESC TradeWantsScene()
{
    SCENE_DESC d = MenuWriter_PlainScene(u"trade_wants_panel", kSceneSeconds);
    const struct {
        const char16_t* name;
        float x, y;
    } kFields[] = {{u"WANT0", -200.0f, 120.0f}, {u"WANT1", -200.0f, 100.0f}, {u"WANT2", -200.0f, 80.0f},
                   {u"CAP0", -200.0f, -120.0f}, {u"CAP1", 40.0f, -120.0f}};
    for (const auto& f : kFields) {
        MENU_WRITER_TEXT text;
        text.node = std::u16string(f.name) + u"_node";
        text.textName = f.name;
        text.fontId = 0x5F578240u;
        text.boxWidth = 220.0f;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = f.x;
        node.local.m[3][1] = f.y;
        d.nodes.push_back(node);
    }
    // The eight cells' three lines.
    for (int32_t cell = 0; cell < 8; ++cell)
        for (int32_t line = 0; line < 3; ++line) {
            MENU_WRITER_TEXT text;
            const std::u16string field = u"CELL" + std::u16string(1, static_cast<char16_t>(u'0' + cell)) + u"_" +
                                         std::u16string(1, static_cast<char16_t>(u'0' + line));
            text.node = field + u"_node";
            text.textName = field;
            text.fontId = 0x5F578240u;
            text.boxWidth = 120.0f;
            SCENE_NODE_DESC node = MenuWriter_TextNode(text);
            node.local.m[3][0] = -240.0f + 130.0f * static_cast<float>(cell % 4);
            node.local.m[3][1] = (cell < 4 ? 40.0f : -40.0f) - 12.0f * static_cast<float>(line);
            d.nodes.push_back(node);
        }
    AddMaterials(&d, {"inner_red_mat", "inner_green_mat"});
    return d;
}

// One game slot of the bracket tree: the two sides' names, series wins and seeds, their team
// colour plates, small logos and user icons, and the large and the two small selectors.
SCENE_DESC TourneyGameScene()
{
    SCENE_DESC d = MenuWriter_PlainScene(u"tourney_game_slot", kSceneSeconds);
    // The game's box: a plate behind both sides' lines, so the tree reads as its games.
    MenuWriter_AddBand(&d, u"tourney_game_plate", Hash_Narrow("tourney_game_plate_mat"), -68.0f, -18.0f, 52.0f, 20.0f, 0xD0182848u);
    const struct {
        const char16_t* name;
        float x, y, width;
    } kFields[] = {{u"TEAM_NAME_A", -40.0f, 10.0f, 90.0f}, {u"TEAM_NAME_B", -40.0f, -10.0f, 90.0f},
                   {u"WINS_A", 40.0f, 10.0f, 16.0f},       {u"WINS_B", 40.0f, -10.0f, 16.0f},
                   {u"SEED_A", -62.0f, 10.0f, 12.0f},      {u"SEED_B", -62.0f, -10.0f, 12.0f}};
    for (const auto& f : kFields) {
        MENU_WRITER_TEXT text;
        text.node = std::u16string(f.name) + u"_node";
        text.textName = f.name;
        text.fontId = 0x5F578240u;
        text.boxWidth = f.width;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = f.x;
        node.local.m[3][1] = f.y;
        // The name fields carry their side's mark, by which the pointer tells the sides apart.
        if (f.name[0] == u'T') node.properties.push_back(MenuWriter_NumberProperty(f.name[10] == u'A' ? 0x31E83A9Bu : 0xA8E16B21u, 1.0f));
        d.nodes.push_back(node);
    }
    AddMaterials(&d, {"teamcolorA_mat", "teamcolorB_mat", "teamlogo_matA", "teamlogo_matB", "usericonA_mat", "usericonB_mat",
                      "selector_lg_mat", "selector_smA_mat", "selector_smB_mat"});
    return d;
}

LAYOUT_WRITER_ELEMENT MenuBackdrop();
void AddAutomationLayout(ARCHIVE_WRITER* w, uint32_t dram);
void AddAssignRolesLayout(ARCHIVE_WRITER* w, uint32_t dram);
void AddChangeRoleScene(ARCHIVE_WRITER* w, uint32_t dram);

// The bracket tree: 15 game slots, the final in the centre, each half's earlier rounds outward.
void AddPlayoffTree(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, TourneyGameScene());
    LAYOUT_WRITER_LAYOUT tree;
    tree.elements.push_back(MenuBackdrop());
    for (int32_t slot = 0; slot < 15; ++slot) {
        int32_t level = 0;
        while ((1 << (level + 1)) - 1 <= slot) ++level;
        const int32_t start = (1 << level) - 1, count = 1 << level, half = count > 1 ? count / 2 : 1;
        const int32_t index = slot - start;
        const bool left = count == 1 || index < half;
        const int32_t row = left ? index : index - half;
        const float x = 320.0f + (left ? -1.0f : 1.0f) * 75.0f * static_cast<float>(level);
        const float y = 240.0f + (static_cast<float>(row) - 0.5f * static_cast<float>(half - 1)) * (400.0f / static_cast<float>(half));
        const std::u16string name = u"tourney_game" + std::u16string(slot + 1 >= 10 ? 1 : 0, u'1') +
                                    std::u16string(1, static_cast<char16_t>(u'0' + (slot + 1) % 10));
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name.c_str(), u"tourney_game_slot");
        e.offset = LayoutWriter_ScreenOffset(x, y);
        tree.elements.push_back(e);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"playoff_tree"), tree);
    // The tournament's tree shows the same cells; a smaller bracket leaves the outer ones hidden.
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"tourney_tree"), tree);
    // The playoffs' day list and the tournament's set-up list, each a list panel under its title.
    static const PLACED kDaily[] = {{u"spreadsheet_bar", 320, 60}, {u"dailyview_games", 320, 260}};
    AddLayout(w, dram, u"playoffs_dailyview", u"league_menu_panel", kDaily, 2);
    static const PLACED kSetup[] = {{u"spreadsheet_bar", 320, 60}, {u"tourney_teams", 320, 260}};
    AddLayout(w, dram, u"tourney_setup", u"league_menu_panel", kSetup, 2);
}

// A text field named `field` on a node of its own at (x, y) of its scene.
SCENE_NODE_DESC FieldNode(const std::u16string& node, const std::u16string& field, float x, float y, float width)
{
    MENU_WRITER_TEXT text;
    text.node = node;
    // Fields are found by their name's case-folded hash and marked by its plain one: in capitals
    // the two agree (the street screens' lower-case names drew nothing).
    text.textName = field;
    for (char16_t& ch : text.textName)
        if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
    text.fontId = 0x5F578240u;
    text.boxWidth = width;
    SCENE_NODE_DESC n = MenuWriter_TextNode(text);
    n.local.m[3][0] = x;
    n.local.m[3][1] = y;
    return n;
}

// A panel of named text fields in a column from (x, y) downwards, 20 apart.
SCENE_DESC FieldsScene(const char16_t* name, const std::vector<std::u16string>& fields, float x, float y, float width)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    for (size_t i = 0; i < fields.size(); ++i) {
        MENU_WRITER_TEXT text;
        text.node = fields[i] + u"_node";
        text.textName = fields[i];
        text.fontId = 0x5F578240u;
        text.boxWidth = width;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = x;
        node.local.m[3][1] = y - 20.0f * static_cast<float>(i);
        d.nodes.push_back(node);
    }
    return d;
}

std::u16string Numbered(const char16_t* stem, int32_t n)
{
    return std::u16string(stem) + (n >= 10 ? std::u16string(1, static_cast<char16_t>(u'0' + n / 10)) : std::u16string()) +
           std::u16string(1, static_cast<char16_t>(u'0' + n % 10));
}

// The controller configuration: its three header fields and the button-help picture's 14 labels.
void AddControllerConfigLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<std::u16string> header, buttons;
    for (int32_t i = 0; i < 3; ++i) header.push_back(Numbered(u"CONFIG_HEADER", i));
    for (int32_t i = 0; i < 14; ++i) buttons.push_back(Numbered(u"CONFIG_BUTTON", i));
    MenuWriter_AddScene(w, dram, FieldsScene(u"controller_config_header", header, -200.0f, 0.0f, 240.0f));
    MenuWriter_AddScene(w, dram, FieldsScene(u"controller_config_buttons", buttons, -100.0f, 130.0f, 200.0f));
    static const PLACED kConfig[] = {{u"config_header", 320, 60}, {u"config_buttons", 320, 260}};
    LAYOUT_WRITER_LAYOUT layout;
    const char16_t* scenes[2] = {u"controller_config_header", u"controller_config_buttons"};
    for (int32_t i = 0; i < 2; ++i) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(kConfig[i].element, scenes[i]);
        e.offset = LayoutWriter_ScreenOffset(kConfig[i].x, kConfig[i].y);
        layout.elements.push_back(e);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"controller_config"), layout);
}

// The box scores' line score: a row a team, its name then the four quarters, overtime and the
// total; a stored game's paging texts under it. A panel behind the line score and the player list
// keeps both readable over a paused game.
SCENE_DESC LineScoreScene(const char16_t* name, bool paging)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    MenuWriter_AddBand(&d, std::u16string(name) + u"_panel", Hash_Narrow("mat_boxscore_panel"), -300.0f, -400.0f, 300.0f,
                       50.0f, 0xF0101826u);
    auto field = [&d](int32_t index, float x, float y, float width) {
        const std::u16string name = Numbered(u"BOX_LINE", index);
        d.nodes.push_back(FieldNode(name + u"_node", name, x, y, width));
    };
    for (int32_t team = 0; team < 2; ++team) {
        const float y = 30.0f - 22.0f * static_cast<float>(team);
        field(7 * team, -280.0f, y, 180.0f);
        for (int32_t c = 0; c < 6; ++c) field(7 * team + 1 + c, -60.0f + 50.0f * static_cast<float>(c), y, 40.0f);
    }
    if (paging) {
        for (int32_t i = 0; i < 3; ++i) field(14 + i, -280.0f + 200.0f * static_cast<float>(i), -20.0f, 180.0f);
    }
    return d;
}

// The box scores' line score: the team names, the period points and the paging texts.
void AddBoxScoreLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, LineScoreScene(u"boxscore_line_score", true));
    MenuWriter_AddScene(w, dram, LineScoreScene(u"boxscore_live_line_score", false));
    static const PLACED kStored[] = {{u"line_score", 320, 70}};
    AddLayout(w, dram, u"boxscore_menu", u"boxscore_line_score", kStored, 1);
    AddLayout(w, dram, u"boxscore", u"boxscore_live_line_score", kStored, 1);
    static const PLACED kCoaching[] = {{u"coaching_panel", 320, 240}};
    AddLayout(w, dram, u"ingame_coaching", u"league_menu_panel", kCoaching, 1);
}

// The franchise's draft, scouting, role, automation, development, training, goal, camp and
// off-season screens: their panels.
void AddFranchiseSeasonLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    static const PLACED kDraft[] = {{u"spreadsheet_bar", 320, 60}, {u"draft_order_list", 320, 260}};
    AddLayout(w, dram, u"draft_layout", u"league_menu_panel", kDraft, 2);
    static const PLACED kBoard[] = {{u"Multiple_Use", 320, 260}, {u"draft_clock", 560, 60}};
    AddLayout(w, dram, u"teamroster_draft", u"league_menu_panel", kBoard, 2);
    static const PLACED kScouted[] = {{u"Multiple_Use", 320, 260}, {u"draft_clock", 560, 60}};
    AddLayout(w, dram, u"scouted_prospects", u"league_menu_panel", kScouted, 2);
    static const PLACED kLottery[] = {{u"lottery_rows", 320, 260}};
    AddLayout(w, dram, u"lottery_odds", u"league_menu_panel", kLottery, 1);
    AddLayout(w, dram, u"draft_order", u"league_menu_panel", kLottery, 1);
    AddAutomationLayout(w, dram);
    // The development book and the camps: the list, the panel and the picture of the chosen
    // challenge or camp.
    LAYOUT_WRITER_LAYOUT development;
    development.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"Multiple_Use"), u"league_menu_panel", 240, 260));
    development.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"development_panel"), u"league_menu_panel", 520, 200));
    SCENE_DESC picture = MenuWriter_PlainScene(u"development_picture_panel", kSceneSeconds);
    AddMaterials(&picture, {"development_mat"});
    MenuWriter_AddScene(w, dram, picture);
    development.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"development_picture"), u"development_picture_panel", 520, 340));
    MenuWriter_AddScene(w, dram, FieldsScene(u"development_fields",
                                             {u"DEVELOPMENT_TITLE", u"DEVELOPMENT_POINTS", u"DEVELOPMENT_MONTH", u"DEVELOPMENT_RATING0",
                                              u"DEVELOPMENT_RATING1", u"DEVELOPMENT_RATING2", u"DEVELOPMENT_NAME", u"DEVELOPMENT_COST",
                                              u"DEVELOPMENT_DESCRIPTION"},
                                             -120.0f, 100.0f, 260.0f));
    // The first field, the screen's title, sits below the top edge.
    development.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"development_fields"), u"development_fields", 520, 160));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"player_development"), development);
    static const PLACED kResults[] = {{u"spreadsheet", 320, 260}};
    AddLayout(w, dram, u"franchise_drillresults", u"league_menu_panel", kResults, 1);
    // The off-season hub: the task list's zone (named by the hash the screen knows it by), a zone per
    // visible row over it, and the details.
    LAYOUT_WRITER_LAYOUT offseason;
    offseason.elements.push_back(LayoutWriter_ScreenElement(0x31E83A9Bu, u"league_menu_panel", 240, 260));
    for (int32_t row = 0; row < 5; ++row) {
        offseason.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(Numbered(u"task_row", row).c_str()), u"league_menu_panel", 240,
                                                                180 + 40 * static_cast<float>(row)));
    }
    offseason.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"offseason_details"), u"league_menu_panel", 520, 240));
    // Each visible row's name, picture, done mark and computer-duty mark with its text.
    SCENE_DESC row = FieldsScene(u"offseason_task_row", {u"TASK_NAME", u"TASK_DUTY"}, -60.0f, 8.0f, 160.0f);
    AddMaterials(&row, {"task_pic_mat", "task_done_mat", "task_duty_mat"});
    MenuWriter_AddScene(w, dram, row);
    for (int32_t r = 0; r < 5; ++r)
        offseason.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(Numbered(u"task_line", r).c_str()), u"offseason_task_row", 240,
                                                                180 + 40 * static_cast<float>(r)));
    // The selected task's name and description, the current task's texts and its detail lines.
    std::vector<std::u16string> details = {u"TASK_TEAM", u"TASK_TITLE", u"TASK_DESCRIPTION", u"TASK_CURRENT", u"TASK_LINE0", u"TASK_LINE1"};
    for (int32_t line = 0; line < 10; ++line) {
        details.push_back(Numbered(u"DETAIL_LABEL", line));
        details.push_back(Numbered(u"DETAIL_VALUE", line));
    }
    MenuWriter_AddScene(w, dram, FieldsScene(u"offseason_detail_fields", details, -140.0f, 180.0f, 220.0f));
    offseason.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"offseason_fields"), u"offseason_detail_fields", 520, 240));
    // The scroll bar holds its pose by the selected task (its time, 0 to 1, set by the screen).
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"offseason_scroll_bar", 1.0f));
    LAYOUT_WRITER_ELEMENT scroll = LayoutWriter_ScreenElement(Hash_Wide(u"offseason_scroll"), u"offseason_scroll_bar", 380, 260);
    scroll.rate = 0.0f;
    offseason.elements.push_back(scroll);
    // The cursor: a pose a row, half a second apart; "{from}-{to}" runs between two rows' poses
    // (a row to itself holds it) and "intro" brings it in on the first row.
    constexpr int32_t kRowFrames = 30;
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"offseason_cursor_bar", static_cast<float>(4 * kRowFrames) / 60.0f));
    offseason.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"offseason_cursor"), u"offseason_cursor_bar", 240, 260));
    const auto cursorClip = [&offseason](const std::u16string& name, int32_t from, int32_t to) {
        LAYOUT_WRITER_ELEMENT e;
        e.kind = 3;
        e.name = Hash_WideNoCase(name.c_str());
        e.startFrame = from;
        e.endFrame = to;
        e.loopInFrame = to;
        e.loopOutFrame = to;
        offseason.elements.push_back(e);
    };
    cursorClip(u"intro", 0, 0);
    for (int32_t from = 0; from < 5; ++from)
        for (int32_t to = 0; to < 5; ++to) cursorClip(Numbered(u"", from) + u"-" + Numbered(u"", to), from * kRowFrames, to * kRowFrames);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"franchise_offseason"), offseason);
    // Training: a zone per day of the week and per edit row.
    LAYOUT_WRITER_LAYOUT training;
    for (int32_t day = 0; day < 7; ++day) {
        training.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(Numbered(u"training_day", day).c_str()), u"league_menu_panel",
                                                               80 + 80 * static_cast<float>(day), 140));
    }
    for (int32_t row = 1; row <= 3; ++row) {
        training.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(Numbered(u"training_row", row).c_str()), u"league_menu_panel",
                                                               320, 280 + 40 * static_cast<float>(row)));
    }
    std::vector<std::u16string> trainingFields = {u"TRAINING_TYPE", u"TRAINING_INTENSITY", u"TRAINING_FOCUS", u"TRAINING_EFFECTS"};
    for (int32_t day = 0; day < 7; ++day) trainingFields.push_back(Numbered(u"TRAINING_DAY", day));
    for (int32_t row = 0; row < 6; ++row) trainingFields.push_back(Numbered(u"TRAINING_EFFECT", row));
    SCENE_DESC fields = FieldsScene(u"training_fields", trainingFields, -280.0f, 160.0f, 220.0f);
    AddMaterials(&fields, {"cursor_mat", "cursor_mat1", "cursor_mat2", "dateboxrim_mat", "grayout_mat"});
    MenuWriter_AddScene(w, dram, fields);
    training.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"training_fields"), u"training_fields", 320, 240));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"training"), training);
    static const PLACED kRetirements[] = {{u"Multiple_Use", 320, 260}};
    AddLayout(w, dram, u"retirements", u"league_menu_panel", kRetirements, 1);
    // The workout week: a zone per day and the type slider; the players' choice: its list.
    LAYOUT_WRITER_LAYOUT week;
    for (int32_t day = 0; day < 7; ++day) {
        week.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(Numbered(u"workout_day", day).c_str()), u"league_menu_panel",
                                                           80 + 80 * static_cast<float>(day), 160));
    }
    week.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"workout_type"), u"league_menu_panel", 320, 360));
    std::vector<std::u16string> weekFields = {u"WORKOUT_TYPE"};
    for (int32_t day = 0; day < 7; ++day) {
        weekFields.push_back(Numbered(u"WORKOUT_DAY", day));
        weekFields.push_back(Numbered(u"WORKOUT_LINE", day));
    }
    MenuWriter_AddScene(w, dram, FieldsScene(u"workout_week_fields", weekFields, -280.0f, 140.0f, 240.0f));
    week.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"workout_fields"), u"workout_week_fields", 320, 240));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"offseason_scouting"), week);
    std::vector<std::u16string> slotFields = {u"WORKOUT_SOURCE", u"WORKOUT_POSITION"};
    for (int32_t slot = 0; slot < 10; ++slot) slotFields.push_back(Numbered(u"WORKOUT_SLOT", slot));
    MenuWriter_AddScene(w, dram, FieldsScene(u"workout_slot_fields", slotFields, -100.0f, 120.0f, 200.0f));
    LAYOUT_WRITER_LAYOUT select;
    select.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"Multiple_Use"), u"league_menu_panel", 240, 260));
    select.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(u"workout_slots"), u"workout_slot_fields", 520, 240));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"franchise_playerselect"), select);
}

// The team comparison: a header of the six ratings, the names, the scores and the two logos, and
// eighteen rows of away value, label and home value, each row its own layout group.
SCENE_DESC FieldsScene(const char16_t* name, const std::vector<std::u16string>& fields, const std::vector<const char*>& materials)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    for (size_t i = 0; i < fields.size(); ++i) {
        MENU_WRITER_TEXT text;
        text.node = fields[i] + u"_node";
        text.textName = fields[i];
        text.fontId = 0x5F578240u;
        text.boxWidth = 120.0f;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = -200.0f + 130.0f * static_cast<float>(i % 4);
        node.local.m[3][1] = 20.0f * static_cast<float>(i / 4);
        d.nodes.push_back(node);
    }
    for (const char* m : materials) {
        SCENE_MATERIAL mat;
        mat.nameHash = Hash_Narrow(m);
        mat.flags = 0;
        mat.layerMask = 0xFFFFFFFFu;
        d.materials.push_back(mat);
    }
    return d;
}

std::vector<std::u16string> NumberedFields(const char16_t* stem, int32_t count);

LAYOUT_WRITER_BINDING Bound(const char16_t* target, const char16_t* callback, uint32_t a = 0, uint32_t b = 0);
void AddElement(LAYOUT_WRITER_LAYOUT* layout, const char16_t* name, const char16_t* scene, float x, float y);

// A panel of fields, each bound to a card text of a front-end slot: {slot, kind} per field (no
// callback: the screen's own table fills the field).
struct CARD_FIELD {
    const char16_t* field;
    const char16_t* callback;
    uint32_t slot, kind;
};
// Materials bound the same way: {slot, mode} per material.
struct CARD_MATERIAL {
    const char* material;
    const char16_t* callback;
    uint32_t slot, mode;
};
LAYOUT_WRITER_ELEMENT CardPanel(ARCHIVE_WRITER* w, uint32_t dram, const char16_t* element, const char16_t* scene,
                                std::initializer_list<CARD_FIELD> fields, float x, float y,
                                std::initializer_list<CARD_MATERIAL> materials = {})
{
    std::vector<std::u16string> names;
    for (const CARD_FIELD& f : fields) names.push_back(f.field);
    std::vector<const char*> materialNames;
    for (const CARD_MATERIAL& m : materials) materialNames.push_back(m.material);
    MenuWriter_AddScene(w, dram, FieldsScene(scene, names, materialNames));
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(element, scene);
    e.offset = LayoutWriter_ScreenOffset(x, y);
    for (const CARD_FIELD& f : fields)
        if (f.callback != nullptr) e.texts.push_back(Bound(f.field, f.callback, f.slot, f.kind));
    for (const CARD_MATERIAL& m : materials) {
        LAYOUT_WRITER_BINDING b = Bound(u"", m.callback, m.slot, m.mode);
        b.target = Hash_Narrow(m.material);
        e.objects.push_back(b);
    }
    return e;
}

// A layout whose elements each show their own scene.
struct SCENE_PLACED {
    const char16_t* element;
    const char16_t* scene;
    float x, y;
};
void AddScenesLayout(ARCHIVE_WRITER* w, uint32_t dram, const char16_t* name, std::initializer_list<SCENE_PLACED> elements)
{
    LAYOUT_WRITER_LAYOUT layout;
    for (const SCENE_PLACED& e : elements) {
        LAYOUT_WRITER_ELEMENT element = LayoutWriter_SceneElement(e.element, e.scene);
        element.offset = LayoutWriter_ScreenOffset(e.x, e.y);
        layout.elements.push_back(element);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(name), layout);
}

// The goals and scouting page (the list panel, the goals' points and the scouting points) and the
// scouts' screen: one card a scout with its labels, lines, name, portrait and cursor.
void AddScoutingLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, FieldsScene(u"scouting_points_panel", {u"SCOUT_POINTS0", u"SCOUT_POINTS1"}, {}));
    MenuWriter_AddScene(w, dram,
                        FieldsScene(u"scout_card_panel",
                                    {u"SCOUT_LABEL0", u"SCOUT_LABEL1", u"SCOUT_LABEL2", u"SCOUT_LINE0", u"SCOUT_LINE1", u"SCOUT_LINE2",
                                     u"SCOUT_LINE3", u"SCOUT_NAME"},
                                    {"portrait_mat", "cursor_mat"}));
    {
        LAYOUT_WRITER_LAYOUT goals;
        AddElement(&goals, u"Multiple_Use", u"league_menu_panel", 320.0f, 260.0f);
        AddElement(&goals, u"goal_points", u"league_menu_panel", 560.0f, 60.0f);
        AddElement(&goals, u"scouting_points", u"scouting_points_panel", 560.0f, 100.0f);
        // Six texts of the team in team slot 0: its names and its record.
        constexpr const char16_t* kTeamText = u"Callbacks_TeamCardValue";
        goals.elements.push_back(CardPanel(w, dram, u"team_attributes", u"team_attributes_panel",
                                           {{u"TEAM_ATTR0", kTeamText, 0, 4}, {u"TEAM_ATTR1", kTeamText, 0, 5},
                                            {u"TEAM_ATTR2", kTeamText, 0, 6}, {u"TEAM_ATTR3", kTeamText, 0, 7},
                                            {u"TEAM_ATTR4", kTeamText, 0, 8}, {u"TEAM_ATTR5", kTeamText, 0, 9}},
                                           560.0f, 160.0f));
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"team_goals"), goals);
    }
    AddScenesLayout(w, dram, u"scout_availability",
                    {{u"scout_card0", u"scout_card_panel", 120, 240},
                     {u"scout_card1", u"scout_card_panel", 320, 240},
                     {u"scout_card2", u"scout_card_panel", 520, 240}});
}

// The role overlay (title, category, sub-role, the previewed outcome, prompt and hint, a
// highlighter a row), the role lists with their three count lines, and the needs pages' lines.
void AddRoleLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    AddChangeRoleScene(w, dram);
    MenuWriter_AddScene(w, dram, FieldsScene(u"needs_lines_panel", NumberedFields(u"NEEDS_LINE", 6), {}));
    AddScenesLayout(w, dram, u"change_role", {{u"change_role_panel", u"change_role_fields", 320, 240}});
    AddAssignRolesLayout(w, dram);
    for (const char16_t* name : {u"team_needs", u"team_needs_draft"})
        AddScenesLayout(w, dram, name,
                        {{u"teamneeds_spreadsheet", u"league_menu_panel", 320, 260}, {u"needs_lines", u"needs_lines_panel", 560, 80}});
}

// The inbox: the selected message's folder, body and subject, the hint and the date on the
// messaging panel, and the folder highlight with its six folder materials.
void AddInboxLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram,
                        FieldsScene(u"inbox_messaging_panel", {u"INBOX_FOLDER", u"INBOX_BODY", u"INBOX_SUBJECT", u"INBOX_HINT", u"INBOX_DATE"},
                                    {}));
    MenuWriter_AddScene(w, dram,
                        FieldsScene(u"inbox_folder_panel", {}, {"red001_mat", "red002_mat", "red003_mat", "red004_mat", "red005_mat", "red006_mat"}));
    LAYOUT_WRITER_LAYOUT layout;
    LAYOUT_WRITER_ELEMENT messaging = LayoutWriter_SceneElement(u"messaging", u"inbox_messaging_panel");
    messaging.offset = LayoutWriter_ScreenOffset(420.0f, 240.0f);
    layout.elements.push_back(messaging);
    LAYOUT_WRITER_ELEMENT folders = LayoutWriter_SceneElement(u"folder_highlight", u"inbox_folder_panel");
    folders.offset = LayoutWriter_ScreenOffset(100.0f, 240.0f);
    layout.elements.push_back(folders);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"messaging"), layout);
}

std::vector<std::u16string> NumberedFields(const char16_t* stem, int32_t count)
{
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(Numbered(stem, i));
    return out;
}

void AddElement(LAYOUT_WRITER_LAYOUT* layout, const char16_t* name, const char16_t* scene, float x, float y)
{
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name, scene);
    e.offset = LayoutWriter_ScreenOffset(x, y);
    layout->elements.push_back(e);
}

// A field, a plate or a picture of a screen-wide panel, placed in screen units (640 by 480, y down,
// a text's left edge at x).
struct SCREEN_FIELD {
    const char16_t* field;
    float x, y, width;
};
struct SCREEN_PLATE {
    float x0, y0, x1, y1;
    uint32_t colour;
};
struct SCREEN_PICTURE {
    const char* material;
    float x0, y0, x1, y1;
};

// The panels' plate colours: night blue under the text, a lighter band under a heading.
constexpr uint32_t kPanelColour = 0xD0101A30u;
constexpr uint32_t kHeadingColour = 0xE0203A66u;

// A scene that covers the screen when its element stands at the centre: its text fields, its
// plates behind them and the picture plates its bindings fill.
SCENE_DESC ScreenPanelScene(const char16_t* name, const std::vector<SCREEN_FIELD>& fields, const std::vector<SCREEN_PLATE>& plates = {},
                            const std::vector<SCREEN_PICTURE>& pictures = {})
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    int32_t n = 0;
    for (const SCREEN_PLATE& p : plates) {
        const std::u16string plate = std::u16string(name) + u"_plate" + Numbered(u"", n++);
        MenuWriter_AddBand(&d, plate, Hash_Narrow(p.colour == kHeadingColour ? "panel_heading_mat" : "panel_plate_mat"),
                           p.x0 - 320.0f, 240.0f - p.y1, p.x1 - 320.0f, 240.0f - p.y0, p.colour);
    }
    for (const SCREEN_PICTURE& p : pictures)
        MenuWriter_AddPicturePlate(&d, Hash_Narrow(p.material), std::u16string(name) + u"_" + Numbered(u"picture", n++),
                                   p.x0 - 320.0f, 240.0f - p.y1, p.x1 - 320.0f, 240.0f - p.y0);
    for (const SCREEN_FIELD& f : fields) {
        MENU_WRITER_TEXT text;
        text.node = std::u16string(f.field) + u"_node";
        text.textName = f.field;
        text.fontId = 0x5F578240u;
        text.boxWidth = f.width;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = f.x - 320.0f;
        node.local.m[3][1] = 240.0f - f.y;
        d.nodes.push_back(node);
    }
    return d;
}

// The front end's backdrop behind a screen's panels.
LAYOUT_WRITER_ELEMENT MenuBackdrop()
{
    LAYOUT_WRITER_ELEMENT backdrop;
    backdrop.kind = 2;
    backdrop.name = Hash_Wide(u"backdrop");
    backdrop.reference = u"template_menu_backdrop";
    return backdrop;
}

// The league portal: the news panel (top story, title, eleven rows), the calendar panel (day
// heading, six game cells, two league pass buttons, seven weekdays), the leaders, the arrows, the
// scroll bar and the featured still's element; and the league pass's rows of two games.
void AddPortalLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    // The news down the left half, the calendar and the leaders down the right, each on its plate:
    // every line has the width of its column (the fields stood in a grid of narrow cells).
    std::vector<SCREEN_FIELD> news = {{u"TITLE", 36, 58, 280}, {u"TOP_STORY", 36, 84, 280}};
    static const std::vector<std::u16string> kNewsRows = NumberedFields(u"NEWS_ROW", 11);
    for (size_t i = 0; i < kNewsRows.size(); ++i) news.push_back({kNewsRows[i].c_str(), 36, 112.0f + 24.0f * static_cast<float>(i), 280});
    SCENE_DESC newsPanel = ScreenPanelScene(u"hpl_com_news_panel", news, {{28, 44, 324, 376, kPanelColour}, {28, 48, 324, 68, kHeadingColour}});
    AddMaterials(&newsPanel, {"mat_bluebar", "mat_highlight_yellow", "mat_yellow_highlight", "mat_logo", "mat_glow", "mat_letters",
                              "mat_playerportrait", "mat_playerportrait1", "mat_playerportrait2", "mat_playerportrait3",
                              "mat_portrait_backing"});
    MenuWriter_AddScene(w, dram, newsPanel);
    std::vector<SCREEN_FIELD> calendar = {{u"DAY_HEADING", 348, 58, 250}};
    static const std::vector<std::u16string> kGames = NumberedFields(u"GAME", 6), kDays = NumberedFields(u"WEEKDAY", 7);
    for (size_t i = 0; i < kGames.size(); ++i) calendar.push_back({kGames[i].c_str(), 348, 84.0f + 22.0f * static_cast<float>(i), 250});
    calendar.push_back({u"PASS0", 348, 222, 120});
    calendar.push_back({u"PASS1", 478, 222, 120});
    for (size_t i = 0; i < kDays.size(); ++i) calendar.push_back({kDays[i].c_str(), 348.0f + 37.0f * static_cast<float>(i), 248, 34});
    SCENE_DESC calendarPanel =
        ScreenPanelScene(u"hpl_com_calendar_panel", calendar, {{340, 44, 612, 262, kPanelColour}, {340, 48, 612, 68, kHeadingColour}});
    AddMaterials(&calendarPanel, {"mat_user_icon1", "mat_user_icon2", "mat_darken", "mat_teamlogo", "mat_teamlogo1", "mat_teamlogo2",
                                  "mat_teamlogo3"});
    MenuWriter_AddScene(w, dram, calendarPanel);
    MenuWriter_AddScene(w, dram, ScreenPanelScene(u"hpl_com_leaders_panel",
                                                  {{u"LEADER0", 348, 290, 250}, {u"LEADER1", 348, 314, 250}, {u"LEADER2", 348, 338, 250}},
                                                  {{340, 274, 612, 376, kPanelColour}}));
    MenuWriter_AddScene(w, dram, ScreenPanelScene(u"hpl_com_arrows_panel",
                                                  {{u"TEAM_PREV", 36, 24, 60}, {u"TEAM_NEXT", 264, 24, 60},
                                                   {u"DATE_PREV", 348, 24, 60}, {u"DATE_NEXT", 552, 24, 60}}));
    MenuWriter_AddScene(w, dram, ScreenPanelScene(u"hpl_com_scrollbar_panel", {{u"SCROLL", 316, 112, 8}}));
    LAYOUT_WRITER_LAYOUT portal;
    portal.elements.push_back(MenuBackdrop());
    AddElement(&portal, u"hpl_com_intro", u"league_menu_panel", 320.0f, 240.0f);
    AddElement(&portal, u"hpl_com_featured", u"league_menu_panel", 200.0f, 140.0f);
    for (const char16_t* panel : {u"hpl_com_news", u"hpl_com_calendar", u"hpl_com_leaders", u"hpl_com_arrows", u"hpl_com_scrollbar"})
        AddElement(&portal, panel, (std::u16string(panel) + u"_panel").c_str(), 320.0f, 240.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"hpl_com"), portal);

    MenuWriter_AddScene(w, dram, FieldsScene(u"league_pass_rows_panel", {u"PASS_GAME0", u"PASS_GAME1", u"PASS_DAY_NEXT", u"PASS_DAY_PREV"},
                                             {"mat_teamlogo1", "mat_teamlogo2", "mat_teamlogo3", "mat_teamlogo4", "mat_checkmark1",
                                              "mat_checkbox1", "mat_checkmark2", "mat_checkbox2", "mat_highlight_yellow1",
                                              "mat_highlight_yellow2"}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"league_pass_scrollbar_panel", {u"SCROLL"}, {}));
    LAYOUT_WRITER_LAYOUT pass;
    AddElement(&pass, u"league_pass_rows", u"league_pass_rows_panel", 320.0f, 240.0f);
    AddElement(&pass, u"league_pass_scrollbar", u"league_pass_scrollbar_panel", 620.0f, 240.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"hpl_com_league_pass"), pass);
}

// Sim central: the calendar week (seven days with their win or loss marks, the month, the playoffs
// icon) and the side panels (inbox, panel and group titles, five standings rows with record and games
// behind, five leader rows with values, the last three results); the daily view's nine game cells with
// their logos and markers.
void AddSimCentralLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<std::u16string> week = NumberedFields(u"SC_DAY", 7);
    for (const std::u16string& f : NumberedFields(u"SC_MARK", 7)) week.push_back(f);
    week.push_back(u"SC_MONTH");
    SCENE_DESC calendar = FieldsScene(u"sim_central_calendar_panel", week, {"mat_darken"});
    // Each weekday's pictures: the opponent's logo, the all-star marker, the playoffs icon.
    for (int32_t i = 0; i < 7; ++i)
        for (const char* kind : {"sc_logo", "sc_allstar", "ci_playoff"}) {
            const std::string name = kind + std::to_string(i);
            AddMaterials(&calendar, {name.c_str()});
        }
    MenuWriter_AddScene(w, dram, calendar);
    std::vector<std::u16string> panels = {u"SC_INBOX", u"SC_PANEL_TITLE", u"SC_GROUP_TITLE"};
    for (const std::u16string& f : NumberedFields(u"SC_ROW", 5)) {
        panels.push_back(f);
        panels.push_back(f + u"_RECORD");
        panels.push_back(f + u"_BEHIND");
    }
    for (const std::u16string& f : NumberedFields(u"SC_LEADER", 5)) {
        panels.push_back(f);
        panels.push_back(f + u"_VALUE");
    }
    for (const std::u16string& f : NumberedFields(u"SC_LAST", 3))
        for (const char16_t* column : {u"_RESULT", u"_OPPONENT", u"_DATE"}) panels.push_back(f + column);
    MenuWriter_AddScene(w, dram, FieldsScene(u"sim_central_panels_panel", panels, {"mat_playerportrait1", "mat_playerportrait2",
                                                                                  "mat_playerportrait3"}));
    LAYOUT_WRITER_LAYOUT sim;
    AddElement(&sim, u"sim_central_calendar", u"sim_central_calendar_panel", 260.0f, 220.0f);
    AddElement(&sim, u"sim_central_panels", u"sim_central_panels_panel", 520.0f, 240.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"sim_central"), sim);

    MenuWriter_AddScene(w, dram, FieldsScene(u"daily_games_panel", NumberedFields(u"DAILY_GAME", 9),
                                             {"mat_teamlogo1", "mat_teamlogo2", "mat_checkbox1", "mat_checkmark1"}));
    LAYOUT_WRITER_LAYOUT daily;
    AddElement(&daily, u"daily_games", u"daily_games_panel", 320.0f, 240.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"sim_central_daily_view"), daily);
}

// The rumor mill: two cards (name line, headline, four detail lines with their bullets, the
// portrait and logo materials, two colour materials each), the scroll bar and the empty text.
void AddRumorMillLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<std::u16string> card = {u"RUMOR_NAME", u"RUMOR_HEADLINE"};
    for (const std::u16string& f : NumberedFields(u"RUMOR_DETAIL", 4)) card.push_back(f);
    for (const std::u16string& f : NumberedFields(u"RUMOR_BULLET", 4)) card.push_back(f);
    MenuWriter_AddScene(w, dram, FieldsScene(u"rumor_card_panel", card,
                                             {"mat_playerportrait", "mat_teamlogo", "mat_teamlogo1", "mat_colour1", "mat_colour2"}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"rumor_scrollbar_panel", {u"SCROLL"}, {}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"rumor_empty_panel", {u"RUMOR_EMPTY"}, {}));
    LAYOUT_WRITER_LAYOUT mill;
    AddElement(&mill, u"rumor_card0", u"rumor_card_panel", 320.0f, 160.0f);
    AddElement(&mill, u"rumor_card1", u"rumor_card_panel", 320.0f, 330.0f);
    AddElement(&mill, u"rumor_scrollbar", u"rumor_scrollbar_panel", 620.0f, 240.0f);
    AddElement(&mill, u"rumor_empty", u"rumor_empty_panel", 320.0f, 240.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"franchise_rumor_mill"), mill);
}

// The contract negotiation: the column headers with the player's portrait and the team's logo,
// seven rows (label, value and the cursor), six year columns (season, salary, payroll and cap
// room over the red backing) and the interest meter, whose clip runs to the longest meter time.
void AddContractLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, FieldsScene(u"contract_header_panel", {u"HEADER0", u"HEADER1", u"HEADER2"},
                                             {"player_portrait_mat", "team_logo_mat"}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"contract_row_panel", {u"LABEL", u"VALUE"}, {"cursor_mat"}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"contract_year_panel", {u"SEASON", u"SALARY", u"PAYROLL", u"CAP_ROOM"}, {"red_mat"}));
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"contract_meter_panel", 3.0f));
    LAYOUT_WRITER_LAYOUT sign;
    AddElement(&sign, u"contract_header", u"contract_header_panel", 320.0f, 60.0f);
    for (int32_t row = 0; row < 7; ++row)
        AddElement(&sign, Numbered(u"contract_row", row).c_str(), u"contract_row_panel", 180.0f, 110.0f + 30.0f * static_cast<float>(row));
    for (int32_t column = 0; column < 6; ++column)
        AddElement(&sign, Numbered(u"contract_year", column).c_str(), u"contract_year_panel", 380.0f + 45.0f * static_cast<float>(column), 200.0f);
    AddElement(&sign, u"interest_meter", u"contract_meter_panel", 320.0f, 420.0f);
    AddElement(&sign, u"contract_arrow_left", u"league_menu_panel", 340.0f, 110.0f);
    AddElement(&sign, u"contract_arrow_right", u"league_menu_panel", 620.0f, 110.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"contracts"), sign);
}

// The team history page (ten labels and values and the subtitle under the portal's bar) and the
// team budget (its fourteen values and the bar, whose clip runs past the tax line's 100 frames).
void AddTeamInfoLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<std::u16string> history;
    for (int32_t line = 0; line < 10; ++line) {
        history.push_back(Numbered(u"LABEL", line));
        history.push_back(Numbered(u"VALUE", line));
    }
    history.push_back(u"SUBTITLE");
    MenuWriter_AddScene(w, dram, FieldsScene(u"team_history_panel", history, -200.0f, 200.0f, 200.0f));
    LAYOUT_WRITER_LAYOUT page;
    AddElement(&page, u"spreadsheet_bar", u"league_menu_panel", 320.0f, 60.0f);
    AddElement(&page, u"team_history", u"team_history_panel", 320.0f, 260.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"team_history_hpl_com"), page);

    MenuWriter_AddScene(w, dram, FieldsScene(u"team_budget_panel", NumberedFields(u"BUDGET", 14), -200.0f, 140.0f, 220.0f));
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"team_budget_bar_panel", 2.0f));
    LAYOUT_WRITER_LAYOUT budget;
    AddElement(&budget, u"budget_values", u"team_budget_panel", 240.0f, 240.0f);
    AddElement(&budget, u"budget_bar", u"team_budget_bar_panel", 520.0f, 240.0f);
    AddElement(&budget, u"budget_arrow_prev_team", u"league_menu_panel", 40.0f, 40.0f);
    AddElement(&budget, u"budget_arrow_next_season", u"league_menu_panel", 600.0f, 100.0f);
    AddElement(&budget, u"budget_arrow_next_team", u"league_menu_panel", 600.0f, 40.0f);
    AddElement(&budget, u"budget_arrow_prev_season", u"league_menu_panel", 40.0f, 100.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"team_budget"), budget);
}

// The line-up and rotation screens: a table of 18 rows (number, name, place label, position and,
// on the rotation, minutes) under its title and the columns' headings; the rotation adds its four
// minute figures with their captions beside the table, and its two meters, whose clip runs past
// the longest meter time (147 frames).
// A text field `field` (its node `field`_node) at (x, y) of its scene; with a text id, a static
// field showing that text.
SCENE_NODE_DESC PlacedText(const std::u16string& field, float x, float y, float width, uint32_t text = 0)
{
    MENU_WRITER_TEXT t;
    t.textName = field;
    t.node = field + u"_node";
    t.fontId = 0x5F578240u;
    t.boxWidth = width;
    if (text != 0) {
        t.type = 0x10u;
        t.textId = text;
    }
    SCENE_NODE_DESC node = MenuWriter_TextNode(t);
    node.local.m[3][0] = x;
    node.local.m[3][1] = y;
    return node;
}

SCENE_DESC LineupTable(const char16_t* name, bool minutes)
{
    struct COLUMN {
        const char16_t* suffix;
        float width;
        uint32_t heading;
    };
    const COLUMN columns[5] = {{u"_NUMBER", 30.0f, LINEUP_TEXT_HEAD_NUMBER},     {u"_NAME", 150.0f, LINEUP_TEXT_HEAD_NAME},
                               {u"_LABEL", 60.0f, LINEUP_TEXT_HEAD_PLACE},       {u"_POSITION", 50.0f, LINEUP_TEXT_HEAD_POSITION},
                               {u"_MINUTES", 50.0f, LINEUP_TEXT_HEAD_MINUTES}};
    constexpr float kLeft = -290.0f, kTitle = 210.0f, kHeadings = 185.0f, kLine = 20.0f;
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    auto add = [&d](const std::u16string& field, float x, float y, float width, uint32_t text) {
        d.nodes.push_back(PlacedText(field, x, y, width, text));
    };
    add(u"TITLE", kLeft, kTitle, 300.0f, 0);
    for (int32_t r = -1; r < 18; ++r) {
        float x = kLeft;
        for (int32_t c = 0; c < (minutes ? 5 : 4); ++c) {
            const std::u16string field = (r < 0 ? std::u16string(u"HEAD") : Numbered(u"ROW", r)) + columns[c].suffix;
            add(field, x, kHeadings - kLine * static_cast<float>(r + 1), columns[c].width, r < 0 ? columns[c].heading : 0);
            x += columns[c].width + 10.0f;
        }
    }
    if (minutes) {
        const uint32_t captions[4] = {LINEUP_TEXT_HEAD_PERIOD, LINEUP_TEXT_HEAD_TOTAL, LINEUP_TEXT_HEAD_LEFT, LINEUP_TEXT_HEAD_PLAYER};
        for (int32_t m = 0; m < 4; ++m) {
            const float y = kHeadings - 2.0f * kLine * static_cast<float>(m);
            add(Numbered(u"CAPTION", m), 110.0f, y, 180.0f, captions[m]);
            add(Numbered(u"MINUTES", m), 110.0f, y - kLine, 180.0f, 0);
        }
    }
    return d;
}

void AddLineupLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, LineupTable(u"rotation_list_panel", true));
    MenuWriter_AddScene(w, dram, LineupTable(u"lineup_list_panel", false));
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"rotation_meter_panel", 3.0f));
    LAYOUT_WRITER_LAYOUT rotation;
    AddElement(&rotation, u"lineup_list", u"rotation_list_panel", 320.0f, 240.0f);
    AddElement(&rotation, u"rotation_meter_total", u"rotation_meter_panel", 560.0f, 200.0f);
    AddElement(&rotation, u"rotation_meter_left", u"rotation_meter_panel", 560.0f, 280.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"player_rotation"), rotation);
    LAYOUT_WRITER_LAYOUT lineup;
    AddElement(&lineup, u"lineup_list", u"lineup_list_panel", 320.0f, 240.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"situational_lineup"), lineup);
}

// The staff screen: seven post rows (title and holder), the panel, and the selection bar whose
// scene holds a pose a row, half a second apart; "selection{row}" holds a row's pose and
// "selection{from}to{to}" runs from one row's pose to its neighbour's.
void AddStaffLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    constexpr int32_t kPosts = 7, kPoseFrames = 30;
    MenuWriter_AddScene(w, dram, FieldsScene(u"staff_post_panel", {u"TITLE", u"NAME"}, {}));
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"staff_selection_panel", static_cast<float>(kPosts * kPoseFrames) / 60.0f));
    LAYOUT_WRITER_LAYOUT staff;
    for (int32_t row = 0; row < kPosts; ++row)
        AddElement(&staff, Numbered(u"staff_post", row).c_str(), u"staff_post_panel", 200.0f, 120.0f + 40.0f * static_cast<float>(row));
    AddElement(&staff, u"staff_panel", u"league_menu_panel", 460.0f, 240.0f);
    AddElement(&staff, u"staff_selection", u"staff_selection_panel", 200.0f, 240.0f);
    AddElement(&staff, u"staff_action", u"league_menu_panel", 460.0f, 420.0f);
    const auto clip = [&staff](const std::u16string& name, int32_t from, int32_t to) {
        LAYOUT_WRITER_ELEMENT e;
        e.kind = 3;
        e.name = Hash_WideNoCase(name.c_str());
        e.startFrame = from;
        e.endFrame = to;
        e.loopInFrame = to;
        e.loopOutFrame = to;
        staff.elements.push_back(e);
    };
    for (int32_t row = 0; row < kPosts; ++row) {
        const std::u16string pose = Numbered(u"selection", row);
        clip(pose, row * kPoseFrames, row * kPoseFrames);
        if (row + 1 < kPosts) clip(pose + Numbered(u"to", row + 1), row * kPoseFrames, (row + 1) * kPoseFrames);
        if (row > 0) clip(pose + Numbered(u"to", row - 1), row * kPoseFrames, (row - 1) * kPoseFrames);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"general_manager_staff"), staff);
}

// A table's scene: the header row "<stem>_HEADER<column>" and the rows "<stem><row><column>",
// the columns left to right at their widths, a row 20 below the one before.
struct TABLE_COLUMN {
    const char16_t* suffix;
    float width;
};
SCENE_DESC TableScene(const char16_t* name, const char16_t* stem, int32_t rows, const std::vector<TABLE_COLUMN>& columns)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    for (int32_t r = -1; r < rows; ++r) {
        float x = -290.0f;
        for (const TABLE_COLUMN& c : columns) {
            MENU_WRITER_TEXT text;
            text.textName = (r < 0 ? std::u16string(stem) + u"_HEADER" : Numbered(stem, r)) + c.suffix;
            text.node = text.textName + u"_node";
            text.fontId = 0x5F578240u;
            text.boxWidth = c.width;
            SCENE_NODE_DESC node = MenuWriter_TextNode(text);
            node.local.m[3][0] = x;
            node.local.m[3][1] = 90.0f - 20.0f * static_cast<float>(r + 1);
            d.nodes.push_back(node);
            x += c.width + 10.0f;
        }
    }
    return d;
}

// The offer lists' table on the franchise list page: the header and eight offer rows (name,
// contract, kind, no trade, role, status, interest) with each row's waiting and accepted marks,
// and a meter a row whose clip runs 1.25 to 2.5 s with the interest.
void AddOfferTable(ARCHIVE_WRITER* w, uint32_t dram, LAYOUT_WRITER_LAYOUT* layout)
{
    SCENE_DESC rows = TableScene(u"offer_rows_panel", u"OFFER", 8,
                                 {{u"_NAME", 120.0f}, {u"_CONTRACT", 120.0f}, {u"_KIND", 70.0f}, {u"_NOTRADE", 70.0f},
                                  {u"_ROLE", 70.0f}, {u"_STATUS", 70.0f}, {u"_INTEREST", 70.0f}});
    for (int32_t r = 0; r < 8; ++r) {
        const std::string waiting = "offer_waiting" + std::to_string(r), accepted = "offer_accepted" + std::to_string(r);
        AddMaterials(&rows, {waiting.c_str(), accepted.c_str()});
    }
    MenuWriter_AddScene(w, dram, rows);
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"offer_meter_panel", 2.5f));
    AddElement(layout, u"offer_rows", u"offer_rows_panel", 320.0f, 280.0f);
    for (int32_t r = 0; r < 8; ++r)
        AddElement(layout, Numbered(u"offer_meter", r).c_str(), u"offer_meter_panel", 600.0f, 190.0f + 20.0f * static_cast<float>(r));
}

// The staff signing lists: a table of the header and eight candidate rows (name, five attribute
// columns, asking salary, role) and the panel of the person replaced with the portrait material.
void AddHireLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, TableScene(u"hire_rows_panel", u"HIRE", 8,
                                            {{u"_NAME", 140.0f}, {u"_ATTR0", 60.0f}, {u"_ATTR1", 60.0f}, {u"_ATTR2", 60.0f},
                                             {u"_ATTR3", 60.0f}, {u"_ATTR4", 60.0f}, {u"_SALARY", 70.0f}, {u"_ROLE", 70.0f}}));
    std::vector<std::u16string> panel = {u"REPLACED_NAME"};
    for (int32_t k = 0; k < 5; ++k) {
        panel.push_back(Numbered(u"REPLACED_LABEL", k));
        panel.push_back(Numbered(u"REPLACED_VALUE", k));
    }
    SCENE_DESC replaced = FieldsScene(u"hire_panel_panel", panel, -60.0f, 100.0f, 120.0f);
    AddMaterials(&replaced, {"hire_portrait_mat"});
    MenuWriter_AddScene(w, dram, replaced);
    LAYOUT_WRITER_LAYOUT layout;
    AddElement(&layout, u"hire_rows", u"hire_rows_panel", 320.0f, 280.0f);
    AddElement(&layout, u"hire_panel", u"hire_panel_panel", 560.0f, 120.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"coach_hire"), layout);
}

// The team sliders' page: the rows, the info panel's captions and values with the coach's
// portrait, the team's logo and the rows' focus mark, and the team and profile arrows.
void AddCoachProfileLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    // Under the rows, two captions with their values a line: the team and its head coach, then the
    // profile and the first five sliders (a single column beside the rows ran over them).
    SCENE_DESC info = MenuWriter_PlainScene(u"coach_info_panel", kSceneSeconds);
    for (int32_t i = 0; i < TEAMSLIDER_INFO_SLOTS; ++i) {
        const float x = i % 2 == 0 ? -290.0f : 30.0f, y = -20.0f * static_cast<float>(i / 2);
        info.nodes.push_back(PlacedText(Numbered(u"CAPTION", i), x, y, 140.0f));
        info.nodes.push_back(PlacedText(Numbered(u"VALUE", i), x + 150.0f, y, 120.0f));
    }
    AddMaterials(&info, {"coach_portrait_mat", "coach_logo_mat", "coach_focus_mark"});
    MenuWriter_AddScene(w, dram, info);
    MenuWriter_AddScene(w, dram, MenuWriter_ArrowScene(u"coach_team_arrows", {{TEAMSLIDER_ARROW_NODES[0], -60, 0}, {TEAMSLIDER_ARROW_NODES[1], 60, 0}}));
    MenuWriter_AddScene(w, dram,
                        MenuWriter_ArrowScene(u"coach_profile_arrows", {{TEAMSLIDER_ARROW_NODES[2], -20, 0}, {TEAMSLIDER_ARROW_NODES[3], 60, 0}}));
    LAYOUT_WRITER_LAYOUT layout;
    // The slider rows are the option list's: without its element the list would take the page over.
    LAYOUT_WRITER_ELEMENT rows = LayoutWriter_SceneElement(u"options", u"options_menu_scene");
    rows.name = MENU_SAMPLE_OPTIONS_ELEMENT;
    rows.userWord = 1;
    layout.elements.push_back(rows);
    AddElement(&layout, TEAMSLIDER_INFO_ELEMENT, u"coach_info_panel", 320.0f, 360.0f);
    AddElement(&layout, TEAMSLIDER_TEAM_ARROWS, u"coach_team_arrows", 520.0f, 60.0f);
    // The profile's arrows flank its value (the first caption of the second line).
    AddElement(&layout, TEAMSLIDER_PROFILE_ARROWS, u"coach_profile_arrows", 170.0f, 380.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"coach_profile"), layout);
}

// The comparison's header over the rows' columns (the away side's values at -200, the home side's
// at 60): each side's name, its points under it, its three ratings under those, the first row 35
// units below; a panel behind the header and the 18 rows keeps them readable over the paused game.
SCENE_DESC TeamCompareHeaderScene()
{
    SCENE_DESC d = FieldsScene(u"teamcompare_header_panel", {}, {"logoaway_mat", "logohome_mat"});
    MenuWriter_AddBand(&d, u"teamcompare_panel", Hash_Narrow("mat_teamcompare_panel"), -300.0f, -355.0f, 300.0f, 62.0f,
                       0xF0101826u);
    const struct {
        const char16_t* name;
        const char16_t* score;
        const char16_t* ratings[3];
        float x;
    } kSides[] = {{u"AWAY_NAME", u"AWAY_SCORE", {u"AWAY_RATING1", u"AWAY_RATING2", u"AWAY_RATING3"}, -200.0f},
                  {u"HOME_NAME", u"HOME_SCORE", {u"HOME_RATING1", u"HOME_RATING2", u"HOME_RATING3"}, 60.0f}};
    for (const auto& side : kSides) {
        d.nodes.push_back(PlacedText(side.name, side.x, 40.0f, 120.0f));
        d.nodes.push_back(PlacedText(side.score, side.x, 20.0f, 120.0f));
        for (int32_t k = 0; k < 3; ++k) d.nodes.push_back(PlacedText(side.ratings[k], side.x + 40.0f * static_cast<float>(k), 0.0f, 35.0f));
    }
    return d;
}

void AddTeamCompare(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, TeamCompareHeaderScene());
    MenuWriter_AddScene(w, dram, FieldsScene(u"teamcompare_row_panel", {u"AWAY", u"LABEL", u"HOME"}, {}));
    LAYOUT_WRITER_LAYOUT layout;
    LAYOUT_WRITER_ELEMENT header = LayoutWriter_SceneElement(u"teamcompare_header", u"teamcompare_header_panel");
    header.offset = LayoutWriter_ScreenOffset(320.0f, 85.0f);
    layout.elements.push_back(header);
    for (int32_t r = 0; r < 18; ++r) {
        const std::u16string name = u"teamcompare_row" + std::u16string(r >= 10 ? u"1" : u"") +
                                    std::u16string(1, static_cast<char16_t>(u'0' + r % 10));
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name.c_str(), u"teamcompare_row_panel");
        e.offset = LayoutWriter_ScreenOffset(320.0f, 120.0f + 18.0f * static_cast<float>(r));
        layout.elements.push_back(e);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"teamcompare"), layout);
}

// The statistics screens' frame: the title banner and its small twin, each a title field, and the
// three backgrounds (the plain one and the franchise's two), stored under the hashes the frame
// looks them up by.
void AddStatsFrame(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, FieldsScene(u"stats_banner_panel", {u"BANNER_TITLE"}, {}));
    static const PLACED kBanner[] = {{u"stats_banner_title", 320, 40}};
    AddLayout(w, dram, u"stats_banner", u"stats_banner_panel", kBanner, 1);
    AddLayout(w, dram, u"stats_banner_small", u"stats_banner_panel", kBanner, 1);
    constexpr NAME_HASH kBackgrounds[3] = {1460401180u, 1802701457u, static_cast<NAME_HASH>(-11261179)};
    for (NAME_HASH hash : kBackgrounds) {
        LAYOUT_WRITER_LAYOUT layout;
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"stats_background", u"league_menu_panel");
        e.offset = LayoutWriter_ScreenOffset(320.0f, 240.0f);
        layout.elements.push_back(e);
        LayoutWriter_AddToArchive(w, dram, hash, layout);
    }
}


// A street screen's plates (screen coordinates) with its title in the first plate's heading strip,
// placed at the screen's centre.
LAYOUT_WRITER_ELEMENT StreetPanel(ARCHIVE_WRITER* w, uint32_t dram, const char16_t* name, uint32_t title,
                                  const std::vector<SCREEN_PLATE>& plates)
{
    std::vector<SCREEN_PLATE> all;
    for (const SCREEN_PLATE& p : plates) all.push_back({p.x0, p.y0, p.x1, p.y1, kPanelColour});
    const SCREEN_PLATE& first = plates.front();
    all.push_back({first.x0, first.y0, first.x1, first.y0 + 30.0f, kHeadingColour});
    SCENE_DESC d = ScreenPanelScene(name, {}, all);
    d.nodes.push_back(PlacedText(u"TITLE", first.x0 + 12.0f - 320.0f, 240.0f - (first.y0 + 12.0f), first.x1 - first.x0 - 24.0f, title | 1u));
    MenuWriter_AddScene(w, dram, d);
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name, name);
    e.offset = LayoutWriter_ScreenOffset(320.0f, 240.0f);
    return e;
}

// The street screens: the main screen's six entries, the options, the side choice, the controller
// set-up's four rows and the player selection's pool list with its two sides, each over the front
// end's backdrop on its titled plates.
void AddStreetLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    // The main screen: six entries of a label each, with the clips an entry plays as the cursor
    // comes to it and leaves it.
    SCENE_DESC entry = MenuWriter_PlainScene(u"street_entry", kSceneSeconds);
    entry.nodes.push_back(FieldNode(u"street_entry_label", u"label", -70.0f, 0.0f, 240.0f));
    // The cursor's band: in at the end of the "highlight" clip (frames 0-10), out at the end of
    // "unhighlight" (10-20); the scene's start, where every other entry rests, has it out.
    MenuWriter_AddBand(&entry, u"street_entry_band", Hash_Narrow("mat_entry_highlight"), -78.0f, -9.0f, 190.0f, 15.0f);
    {
        constexpr float kFrame = 1.0f / 60.0f;
        SCENE_CHANNEL slide;
        slide.nameHash = Hash_Wide(u"street_entry_band");
        slide.kind = 1;
        slide.targetKind = 0;  // the node's translation along x
        slide.tracks.push_back(Scene_LinearTrack(0, {0.0f, 9.0f * kFrame, 10.0f * kFrame, 19.0f * kFrame, 20.0f * kFrame, kSceneSeconds},
                                                 {-4000.0f, -4000.0f, 0.0f, 0.0f, -4000.0f, -4000.0f}));
        entry.channels.push_back(slide);
    }
    MenuWriter_AddScene(w, dram, entry);
    LAYOUT_WRITER_LAYOUT nav;
    nav.elements.push_back(MenuBackdrop());
    nav.elements.push_back(StreetPanel(w, dram, u"street_main_panel", STREET_TEXT_MENU_TITLE, {{220.0f, 60.0f, 530.0f, 410.0f, 0}}));
    for (int32_t i = 0; i < 6; ++i) {
        const std::u16string name = u"street_entry" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name.c_str(), u"street_entry");
        e.offset = LayoutWriter_ScreenOffset(320.0f, 120.0f + 50.0f * static_cast<float>(i));
        nav.elements.push_back(e);
    }
    // The two levels, each opening and closing before the screen takes the pad again.
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"street_level", kSceneSeconds));
    for (const char16_t* level : {u"street_main_level", u"street_pickup_level"}) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(level, u"street_level");
        e.offset = LayoutWriter_ScreenOffset(320.0f, 240.0f);
        nav.elements.push_back(e);
    }
    int32_t frame = 0;
    for (const auto& [clip, frames] : {std::pair<const char16_t*, int32_t>{u"highlight", 10}, {u"unhighlight", 10}, {u"level_open", 6},
                                       {u"level_close", 6}}) {
        LAYOUT_WRITER_ELEMENT c;
        c.kind = 3;
        c.name = Hash_Wide(clip);
        c.startFrame = frame;
        c.endFrame = frame + frames;
        frame += frames;
        nav.elements.push_back(c);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"street_nav"), nav);
    static const PLACED kOptions[] = {{u"street_options_items", 240, 260}, {u"street_court_shot", 500, 200}};
    AddLayout(w, dram, u"street_options", u"league_menu_panel", kOptions, 2);
    static const PLACED kSides[] = {{u"street_away_portraits", 160, 240}, {u"street_pads", 320, 240},
                                    {u"street_home_portraits", 480, 240}};
    {
        // The ten portraits: the first side's five on the left, the second side's on the right.
        LAYOUT_WRITER_LAYOUT sides;
        sides.elements.push_back(MenuBackdrop());
        sides.elements.push_back(StreetPanel(w, dram, u"street_sides_panel", STREET_TEXT_CHOOSE_SIDES, {{40.0f, 4.0f, 600.0f, 440.0f, 0}}));
        for (const PLACED& p : kSides) {
            LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(p.element, u"league_menu_panel");
            e.offset = LayoutWriter_ScreenOffset(p.x, p.y);
            sides.elements.push_back(e);
        }
        MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"street_portrait", kSceneSeconds));
        for (int32_t slot = 0; slot < 10; ++slot) {
            const std::u16string name = u"street_portrait" + std::u16string(1, static_cast<char16_t>(u'0' + slot));
            LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name.c_str(), u"street_portrait");
            e.offset = LayoutWriter_ScreenOffset(slot < 5 ? 160.0f : 480.0f, 100.0f + 60.0f * static_cast<float>(slot % 5));
            sides.elements.push_back(e);
        }
        // The two sides' logos above their portraits.
        SCENE_DESC logo = MenuWriter_PlainScene(u"street_side_logo", kSceneSeconds);
        MenuWriter_AddPictureMaterial(&logo, Hash_Wide(u"mat_team_logo"));
        MenuWriter_AddScene(w, dram, logo);
        for (const auto& [element, x] : {std::pair<const char16_t*, float>{u"street_away_logo", 160.0f}, {u"street_home_logo", 480.0f}}) {
            LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(element, u"street_side_logo");
            e.offset = LayoutWriter_ScreenOffset(x, 40.0f);
            sides.elements.push_back(e);
        }
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"street_choose_sides"), sides);
    }
    // The controller set-up: four rows, each with the player's name and who controls him.
    SCENE_DESC row = MenuWriter_PlainScene(u"street_setup_row", kSceneSeconds);
    row.nodes.push_back(FieldNode(u"street_setup_name", u"name", -200.0f, 0.0f, 200.0f));
    row.nodes.push_back(FieldNode(u"street_setup_pad", u"pad", 80.0f, 0.0f, 200.0f));
    // The selected row's band (the code shows its material on that row only).
    MenuWriter_AddBand(&row, u"street_setup_band", Hash_Narrow("mat_row_highlight"), -210.0f, -9.0f, 290.0f, 15.0f);
    // The player's team logo and colour, and the picture of the pad controlling him.
    MenuWriter_AddPictureMaterial(&row, Hash_Wide(u"mat_team_logo"));
    MenuWriter_AddPictureMaterial(&row, Hash_Wide(u"mat_pad_icon"));
    MenuWriter_AddColourMaterial(&row, Hash_Wide(u"mat_team_colour"));
    MenuWriter_AddScene(w, dram, row);
    // Each row with a portrait beside it, shown while the row has a player.
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"street_setup_portrait", kSceneSeconds));
    LAYOUT_WRITER_LAYOUT setup;
    setup.elements.push_back(MenuBackdrop());
    setup.elements.push_back(StreetPanel(w, dram, u"street_setup_panel", STREET_TEXT_CONTROLLER_SETUP_TITLE, {{30.0f, 70.0f, 610.0f, 420.0f, 0}}));
    for (int32_t r = 0; r < 4; ++r) {
        const std::u16string n(1, static_cast<char16_t>(u'0' + r));
        const float y = 130.0f + 75.0f * static_cast<float>(r);
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement((u"street_setup_row" + n).c_str(), u"street_setup_row");
        e.offset = LayoutWriter_ScreenOffset(320.0f, y);
        setup.elements.push_back(e);
        LAYOUT_WRITER_ELEMENT portrait = LayoutWriter_SceneElement((u"street_setup_portrait" + n).c_str(), u"street_setup_portrait");
        portrait.offset = LayoutWriter_ScreenOffset(80.0f, y);
        setup.elements.push_back(portrait);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"street_controller_setup"), setup);
    // The player selection: the pool list between the two sides, each side with its two captions
    // and a label and a name per place.
    SCENE_DESC side = MenuWriter_PlainScene(u"street_side", kSceneSeconds);
    std::vector<std::pair<std::u16string, float>> fields = {{u"caption", 0.0f}, {u"subcaption", -20.0f}};
    for (int32_t place = 0; place < 5; ++place) {
        const std::u16string n(1, static_cast<char16_t>(u'0' + place));
        fields.push_back({u"place_" + n, -50.0f - 40.0f * static_cast<float>(place)});
        fields.push_back({u"name_" + n, -68.0f - 40.0f * static_cast<float>(place)});
    }
    for (const auto& f : fields) side.nodes.push_back(FieldNode(u"street_side_" + f.first, f.first, -90.0f, 100.0f + f.second, 180.0f));
    MenuWriter_AddScene(w, dram, side);
    // The pool list: eight rows of a name and a team, each over a band of its own that the code
    // shows on the cursor's row; narrow enough to stand clear of the two sides.
    SCENE_DESC pool = MenuWriter_PlainScene(u"street_pool", kSceneSeconds);
    for (int32_t r = 0; r < 8; ++r) {
        const std::u16string n(1, static_cast<char16_t>(u'0' + r));
        const float y = 100.0f - 24.0f * static_cast<float>(r);
        pool.nodes.push_back(FieldNode(u"street_pool_name_" + n, u"name_" + n, -100.0f, y, 120.0f));
        pool.nodes.push_back(FieldNode(u"street_pool_team_" + n, u"team_" + n, 25.0f, y, 100.0f));
        MenuWriter_AddBand(&pool, u"street_pool_band_" + n, Hash_Wide((u"mat_pool_row" + n).c_str()), -108.0f, y - 9.0f, 128.0f, y + 15.0f);
    }
    MenuWriter_AddScene(w, dram, pool);
    LAYOUT_WRITER_LAYOUT select;
    select.elements.push_back(MenuBackdrop());
    // The title over the pool, and a plate under each side and under the pool.
    select.elements.push_back(StreetPanel(w, dram, u"street_select_panel", STREET_TEXT_PLAYER_SELECT,
                                          {{206.0f, 96.0f, 446.0f, 360.0f, 0}, {4.0f, 126.0f, 204.0f, 362.0f, 0},
                                           {448.0f, 126.0f, 636.0f, 362.0f, 0}}));
    LAYOUT_WRITER_ELEMENT list = LayoutWriter_SceneElement(u"street_pool_list", u"street_pool");
    list.offset = LayoutWriter_ScreenOffset(320.0f, 260.0f);
    select.elements.push_back(list);
    for (const auto& [element, x] : {std::pair<const char16_t*, float>{u"street_side0", 110.0f}, {u"street_side1", 540.0f}}) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(element, u"street_side");
        e.offset = LayoutWriter_ScreenOffset(x, 240.0f);
        select.elements.push_back(e);
    }
    // The turn marker between the sides (its clock points left at 0, right at 100 frames) and the
    // hints shown only for one kind of street type.
    SCENE_DESC marker = MenuWriter_PlainScene(u"street_turn_marker", kSceneSeconds);
    MenuWriter_AddScene(w, dram, marker);
    for (const auto& [element, y] : {std::pair<const char16_t*, float>{u"street_turn", 400.0f}, {u"street_single_only", 60.0f},
                                     {u"street_turns_only", 60.0f}}) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(element, u"street_turn_marker");
        e.offset = LayoutWriter_ScreenOffset(320.0f, y);
        select.elements.push_back(e);
    }
    // The page arrows beside the pool list, named by the parts a click on them pages by.
    SCENE_DESC arrows = MenuWriter_PlainScene(u"street_page_arrows", kSceneSeconds);
    arrows.nodes.push_back(FieldNode(u"street_page_left", HashName_Make(u"STREET_ARROW_", 0x5FBD89A3u), -200.0f, 0.0f, 24.0f));
    arrows.nodes.push_back(FieldNode(u"street_page_right", HashName_Make(u"STREET_ARROW_", 0x3AFE46A6u), 180.0f, 0.0f, 24.0f));
    MenuWriter_AddScene(w, dram, arrows);
    LAYOUT_WRITER_ELEMENT pageArrows = LayoutWriter_SceneElement(u"street_page_arrows", u"street_page_arrows");
    pageArrows.offset = LayoutWriter_ScreenOffset(320.0f, 380.0f);
    select.elements.push_back(pageArrows);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"street_playerselect"), select);
}

// The player card's six page scenes, each with the header group "playercard" (portrait, name,
// logo, colour bars and the page arrows) above the page's own panel.
void AddCardLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    static const PLACED kHeader[] = {{u"playercard", 320, 60}, {u"playercard_arrow_left", 60, 60},
                                     {u"playercard_arrow_right", 580, 60}};
    static const struct {
        const char16_t* layout;
        const char16_t* panel;
    } kPages[] = {{u"playercard_spreadsheet", u"spreadsheet"},      {u"playercard_attributes", u"attribute_bars"},
                  {u"playercard_skills", u"overallgraph_group"},    {u"player_card_veteran_years", u"contract_years"},
                  {u"player_card_ambitions", u"ambition_rows"},     {u"playercard_role_page", u"role_rows"}};
    for (const auto& page : kPages) {
        PLACED placed[4] = {kHeader[0], kHeader[1], kHeader[2], {page.panel, 320, 280}};
        AddLayout(w, dram, page.layout, u"league_menu_panel", placed, 4);
    }
}

// The job offers: the offered team's name, record and logo over its head coach's portrait, its
// best three players' portraits with their names and positions, the arrows to the other teams and
// the roster list the toggle shows, on the front end's backdrop (the screen drew nothing).
void AddJobOffersLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<SCREEN_FIELD> fields = {{u"TEAM_NAME", 200, 76, 280}, {u"TEAM_RECORD", 200, 104, 280}};
    std::vector<SCREEN_PICTURE> pictures = {{"team_logo_mat", 80, 52, 176, 148}, {"coach_portrait_mat", 500, 52, 580, 148}};
    static const char16_t* const kNames[3] = {u"PLAYER_NAME0", u"PLAYER_NAME1", u"PLAYER_NAME2"};
    static const char16_t* const kPositions[3] = {u"PLAYER_POSITION0", u"PLAYER_POSITION1", u"PLAYER_POSITION2"};
    static const char* const kPortraits[3] = {"player_portrait_mat0", "player_portrait_mat1", "player_portrait_mat2"};
    for (int32_t s = 0; s < 3; ++s) {
        const float x = 80.0f + 180.0f * static_cast<float>(s);
        pictures.push_back({kPortraits[s], x + 20.0f, 186, x + 120.0f, 286});
        fields.push_back({kNames[s], x, 304, 160});
        fields.push_back({kPositions[s], x, 328, 160});
    }
    MenuWriter_AddScene(w, dram, ScreenPanelScene(u"job_offer_panel", fields,
                                                  {{60, 40, 600, 360, kPanelColour}, {60, 164, 600, 180, kHeadingColour}}, pictures));
    MenuWriter_AddScene(w, dram, MenuWriter_ArrowScene(u"job_offer_arrows", {{u"arrow_previous_team", -280.0f, 150.0f},
                                                                            {u"arrow_next_team", 272.0f, 150.0f}}));
    LAYOUT_WRITER_LAYOUT jobs;
    jobs.elements.push_back(MenuBackdrop());
    LAYOUT_WRITER_ELEMENT panel = LayoutWriter_SceneElement(u"team_overview", u"job_offer_panel");
    panel.texts = {Bound(u"TEAM_NAME", u"Callbacks_TeamCardValue", 0, 2), Bound(u"TEAM_RECORD", u"Callbacks_TeamCardValue", 0, 9)};
    for (uint32_t s = 0; s < 3; ++s) {
        panel.texts.push_back(Bound(kNames[s], u"Callbacks_PlayerCardText", s, 0));
        panel.texts.push_back(Bound(kPositions[s], u"Callbacks_PlayerCardText", s, 4));
    }
    const struct {
        const char* material;
        const char16_t* callback;
        uint32_t slot;
    } kBound[] = {{"team_logo_mat", u"Callbacks_TeamSlotLogo", 0}, {"coach_portrait_mat", u"Callbacks_PersonPortrait", 0},
                  {kPortraits[0], u"Callbacks_PlayerPortrait", 0}, {kPortraits[1], u"Callbacks_PlayerPortrait", 1},
                  {kPortraits[2], u"Callbacks_PlayerPortrait", 2}};
    for (const auto& b : kBound) {
        LAYOUT_WRITER_BINDING binding = Bound(u"", b.callback, b.slot, 0);
        binding.target = Hash_Narrow(b.material);
        panel.objects.push_back(binding);
    }
    jobs.elements.push_back(panel);
    AddElement(&jobs, u"portrait_panel", u"league_menu_panel", 520.0f, 200.0f);
    AddElement(&jobs, u"arrows", u"job_offer_arrows", 320.0f, 240.0f);
    AddElement(&jobs, u"Multiple_Use", u"league_menu_panel", 320.0f, 260.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"job_team_select"), jobs);
}

// The franchise automation: the shown team's name and logo over the ten duties, each with who
// handles it (the screen drew nothing).
void AddAutomationLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<SCREEN_FIELD> fields = {{u"AUTOMATION_TEAM", 190, 70, 300}, {u"AUTOMATION_HEADING", 190, 96, 300}};
    static const std::vector<std::u16string> kLabels = NumberedFields(u"AUTOMATION_LABEL", 10);
    static const std::vector<std::u16string> kValues = NumberedFields(u"AUTOMATION_VALUE", 10);
    for (size_t i = 0; i < kLabels.size(); ++i) {
        const float y = 134.0f + 24.0f * static_cast<float>(i);
        fields.push_back({kLabels[i].c_str(), 110, y, 260});
        fields.push_back({kValues[i].c_str(), 400, y, 140});
    }
    MenuWriter_AddScene(w, dram, ScreenPanelScene(u"automation_panel", fields,
                                                  {{90, 40, 560, 384, kPanelColour}, {90, 116, 560, 120, kHeadingColour}},
                                                  {{"automation_logo_mat", 100, 48, 170, 112}}));
    LAYOUT_WRITER_LAYOUT layout;
    layout.elements.push_back(MenuBackdrop());
    LAYOUT_WRITER_ELEMENT panel = LayoutWriter_SceneElement(u"automation_items", u"automation_panel");
    LAYOUT_WRITER_BINDING logo = Bound(u"", u"Callbacks_TeamSlotLogo", 0, 0);
    logo.target = Hash_Narrow("automation_logo_mat");
    panel.objects.push_back(logo);
    layout.elements.push_back(panel);
    AddElement(&layout, u"automation_team", u"league_menu_panel", 560.0f, 60.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"franchise_customization"), layout);
}

// The role change overlay: one plate over the list with the title, the class and the sub-role one
// under the other, the outcome, the prompt and the hint (they stood in a grid over the list).
void AddChangeRoleScene(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC d = ScreenPanelScene(u"change_role_fields",
                                    {{u"ROLE_TITLE", 180, 150, 280}, {u"ROLE_CATEGORY", 180, 186, 280}, {u"ROLE_SUB_ROLE", 180, 212, 280},
                                     {u"ROLE_OUTCOME", 180, 248, 280}, {u"ROLE_PROMPT", 180, 284, 280}, {u"ROLE_HINT", 180, 308, 280}},
                                    {{160, 130, 480, 326, 0xF0101A30u}, {160, 134, 480, 162, kHeadingColour}});
    AddMaterials(&d, {"highlighter1_mat", "highlighter2_mat"});
    MenuWriter_AddScene(w, dram, d);
}

// The role lists: the three role counts across the top, the shown team's players with their roles
// down the left (the rows were never drawn), and the selected player's card with his portrait and
// the team's logo on the right (its fields stood in a grid running off the screen).
void AddAssignRolesLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, ScreenPanelScene(u"role_counts_panel", {{u"ROLE_COUNT0", 40, 36, 180}, {u"ROLE_COUNT1", 240, 36, 180},
                                                                         {u"ROLE_COUNT2", 440, 36, 180}},
                                                  {{28, 24, 612, 50, kHeadingColour}}));
    std::vector<SCREEN_FIELD> rows;
    static const std::vector<std::u16string> kNames = NumberedFields(u"ROLE_ROW_NAME", ROLE_LIST_ROWS),
                                             kRoles = NumberedFields(u"ROLE_ROW_ROLE", ROLE_LIST_ROWS);
    for (int32_t r = 0; r < ROLE_LIST_ROWS; ++r) {
        const float y = 76.0f + 20.0f * static_cast<float>(r);
        rows.push_back({kNames[static_cast<size_t>(r)].c_str(), 40, y, 170});
        rows.push_back({kRoles[static_cast<size_t>(r)].c_str(), 220, y, 130});
    }
    rows.push_back({u"ROW_NAME", 40, 390, 300});
    MenuWriter_AddScene(w, dram, ScreenPanelScene(u"role_list_panel", rows, {{28, 60, 360, 404, kPanelColour}}));
    const struct {
        const char16_t* field;
        uint32_t kind;
        float y;
    } kCard[] = {{u"PLAYER_ATTR5", 0, 180}, {u"PLAYER_ATTR6", 1, 204}, {u"PLAYER_ATTR1", 4, 228}, {u"PLAYER_ATTR0", 10, 252},
                 {u"PLAYER_ATTR4", 7, 276}};
    std::vector<SCREEN_FIELD> card = {{u"TEAM_ATTR0", 390, 76, 210}, {u"TEAM_ATTR1", 390, 100, 210}};
    for (const auto& c : kCard) card.push_back({c.field, 390, c.y, 210});
    MenuWriter_AddScene(w, dram, ScreenPanelScene(u"role_player_card_panel", card, {{376, 60, 612, 300, kPanelColour}},
                                                  {{"team_logo_mat", 540, 66, 600, 126}, {"portrait_mat", 520, 176, 600, 256}}));
    LAYOUT_WRITER_LAYOUT roles;
    roles.elements.push_back(MenuBackdrop());
    roles.elements.push_back(LayoutWriter_SceneElement(u"role_counts", u"role_counts_panel"));
    roles.elements.push_back(LayoutWriter_SceneElement(u"role_list", u"role_list_panel"));
    // The selected player (player slot 0) and the shown team (team slot 0).
    LAYOUT_WRITER_ELEMENT player = LayoutWriter_SceneElement(u"role_player_card", u"role_player_card_panel");
    player.texts = {Bound(u"TEAM_ATTR0", u"Callbacks_TeamCardValue", 0, 2), Bound(u"TEAM_ATTR1", u"Callbacks_TeamCardValue", 0, 9)};
    for (const auto& c : kCard) player.texts.push_back(Bound(c.field, u"Callbacks_PlayerCardText", 0, c.kind));
    for (const auto& m : {std::pair<const char*, const char16_t*>{"portrait_mat", u"Callbacks_PlayerPortrait"},
                          std::pair<const char*, const char16_t*>{"team_logo_mat", u"Callbacks_TeamSlotLogo"}}) {
        LAYOUT_WRITER_BINDING b = Bound(u"", m.second, 0, 0);
        b.target = Hash_Narrow(m.first);
        player.objects.push_back(b);
    }
    roles.elements.push_back(player);
    AddElement(&roles, u"Multiple_Use", u"league_menu_panel", 320.0f, 260.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"franchise_assign_player_roles"), roles);
}

// The roster, team-profile, job-offer, growth-result, prospect-card and game-track screens.
void AddLeagueScreenLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    static const PLACED kProfile[] = {{u"team_list", 200, 260}, {u"team_profile", 460, 240}};
    AddLayout(w, dram, u"teamprofile_fe", u"league_menu_panel", kProfile, 2);
    AddJobOffersLayout(w, dram);
    std::vector<std::u16string> training;
    for (int32_t k = 0; k < 9; ++k) training.push_back(Numbered(u"TEXT", k));
    for (int32_t c = 0; c < 3; ++c) training.push_back(Numbered(u"HEADER", c));
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 3; ++c)
            training.push_back(u"CELL" + std::u16string{static_cast<char16_t>(u'0' + r), static_cast<char16_t>(u'0' + c)});
    MenuWriter_AddScene(w, dram, FieldsScene(u"training_result_panel", training, -200.0f, 200.0f, 260.0f));
    static const PLACED kTraining[] = {{u"training_texts", 320, 240}};
    AddLayout(w, dram, u"results_training", u"training_result_panel", kTraining, 1);
    std::vector<std::u16string> card = {u"HEADER0", u"HEADER1", u"HEADER2"};
    for (int32_t r = 0; r < 10; ++r) {
        card.push_back(Numbered(u"LABEL", r));
        card.push_back(Numbered(u"GRADE", r));
    }
    for (int32_t r = 0; r < 3; ++r) card.push_back(Numbered(u"PAGEROW", r));
    MenuWriter_AddScene(w, dram, FieldsScene(u"prospect_card_panel", card, -200.0f, 220.0f, 240.0f));
    static const PLACED kProspect[] = {{u"prospect_card", 320, 240}};
    AddLayout(w, dram, u"prospect_card", u"prospect_card_panel", kProspect, 1);
    AddLayout(w, dram, u"prospect_card_draft", u"prospect_card_panel", kProspect, 1);
    static const PLACED kTrack[] = {{u"spreadsheet", 220, 300}, {u"court_view", 660, 240}, {u"scoreboard", 320, 40}};
    AddLayout(w, dram, u"gametrack_sim", u"league_menu_panel", kTrack, 3);
    static const PLACED kTrackSubs[] = {{u"lineup", 220, 260}, {u"matchups", 520, 260}};
    AddLayout(w, dram, u"gametrack_substitution", u"league_menu_panel", kTrackSubs, 2);
    // The online league's trade screens and a received challenge's settings list.
    static const PLACED kOnlineTrade[] = {{u"trade_side_a", 200, 260}, {u"trade_side_b", 460, 260}, {u"trade_title", 320, 60}};
    AddLayout(w, dram, u"online_trade_screen", u"league_menu_panel", kOnlineTrade, 3);
    static const PLACED kChallenge[] = {{u"Messages", 320, 260}, {u"challenge_title", 320, 60}};
    AddLayout(w, dram, u"challenge_settings", u"league_menu_panel", kChallenge, 2);
}

// The league customisation: its header (the conference, two captions, the three divisions), the
// fifteen slots, the cursor, the candidate arrows, the choice and the two page tabs.
void AddCustomizeLeague(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, FieldsScene(u"customize_header_panel",
                                             {u"HEADER0", u"HEADER1", u"HEADER2", u"DIVISION0", u"DIVISION1", u"DIVISION2"}, {}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"customize_slot_panel", {u"SLOT"}, {}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"customize_choice_panel", {u"CHOICE"}, {}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"customize_tab_panel", {u"TAB"}, {}));
    LAYOUT_WRITER_LAYOUT layout;
    auto add = [&layout](const std::u16string& name, const char16_t* scene, float x, float y) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name.c_str(), scene);
        e.offset = LayoutWriter_ScreenOffset(x, y);
        layout.elements.push_back(e);
    };
    add(u"customize_header", u"customize_header_panel", 320.0f, 60.0f);
    for (int32_t k = 0; k < 15; ++k) {
        const std::u16string name = u"customize_slot" + std::u16string(k >= 10 ? u"1" : u"") +
                                    std::u16string(1, static_cast<char16_t>(u'0' + k % 10));
        add(name, u"customize_slot_panel", 145.0f + 165.0f * static_cast<float>(k / 5), 215.0f + 25.0f * static_cast<float>(k % 5));
    }
    add(u"customize_cursor", u"league_menu_panel", 320.0f, 240.0f);
    add(u"customize_arrows", u"league_menu_panel", 320.0f, 380.0f);
    add(u"customize_choice", u"customize_choice_panel", 320.0f, 400.0f);
    add(u"customize_tab0", u"customize_tab_panel", 200.0f, 100.0f);
    add(u"customize_tab1", u"customize_tab_panel", 440.0f, 100.0f);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"customizeleague"), layout);
}

// A binding of a named callback with its user words, on a field or a material of the element.
LAYOUT_WRITER_BINDING Bound(const char16_t* target, const char16_t* callback, uint32_t a, uint32_t b)
{
    LAYOUT_WRITER_BINDING binding;
    binding.target = Hash_Wide(target);
    binding.callback = Hash_Wide(callback);
    binding.user[0] = a;
    binding.user[1] = b;
    return binding;
}

LAYOUT_WRITER_ELEMENT Placed(const std::u16string& name, const char16_t* scene, float x, float y)
{
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name.c_str(), scene);
    e.offset = LayoutWriter_ScreenOffset(x, y);
    return e;
}

// The top three plays' big numbers 1, 2 and 3 under the hashes the screen looks them up by: each
// digit a 3 x 5 bit glyph drawn in 8 x 8 blocks, white on a transparent 32 x 64 texture.
void AddTopThreeNumbers(ARCHIVE_WRITER* w)
{
    static const uint16_t kGlyphs[3] = {0x2C97u, 0x73E7u, 0x73CFu};  // rows top first, 3 bits each
    constexpr int32_t kBlock = 8, kLeft = 4, kTop = 12;
    constexpr uint16_t kWidth = 32, kHeight = 64;
    for (uint32_t n = 0; n < 3; ++n) {
        std::vector<uint32_t> texels(static_cast<size_t>(kWidth) * kHeight, 0x00000000u);
        for (int32_t y = 0; y < 5 * kBlock; ++y)
            for (int32_t x = 0; x < 3 * kBlock; ++x) {
                const int32_t bit = (4 - y / kBlock) * 3 + (2 - x / kBlock);
                if ((kGlyphs[n] >> bit) & 1u) texels[static_cast<size_t>((kTop + y) * kWidth + kLeft + x)] = 0xFFFFFFFFu;
            }
        MenuWriter_AddTextureTexels(w, 0x3A0C1E01u + n, kWidth, kHeight, texels);
    }
}

// The post-game highlight screens: the carousel's four entries, the player-of-the-game segment's
// frame, the shot chart (its panel, the 14 zones, the 13 rows, the row highlight and the side
// button, all filled by the chart's named callbacks), the signature highlights' rows and panel,
// and the top three plays' number.
void AddHighlightScreens(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, FieldsScene(u"dvd_entry_panel", {u"ENTRY"}, {}));
    LAYOUT_WRITER_LAYOUT menu;
    for (int32_t e = 0; e < 4; ++e) menu.elements.push_back(Placed(Numbered(u"dvd_entry", e), u"dvd_entry_panel", 120.0f + 130.0f * e, 400.0f));
    menu.elements.push_back(Placed(u"dvd_carousel", u"league_menu_panel", 320.0f, 200.0f));
    // The screen over the carousel shows the looping reel's capture.
    MenuWriter_AddScene(w, dram, FieldsScene(u"dvd_screen_panel", {}, {"screen_mat"}));
    menu.elements.push_back(Placed(u"dvd_screen", u"dvd_screen_panel", 320.0f, 200.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"dvd_menu"), menu);
    static const PLACED kSegment[] = {{u"potg_frame", 320, 240}};
    AddLayout(w, dram, u"quorvel_player_of_the_game", u"league_menu_panel", kSegment, 1);

    MenuWriter_AddScene(w, dram, FieldsScene(u"dvd_hot_zones_panel", {u"TITLE", u"SUMMARY", u"TEAM"}, {"team_logo_mat", "team_colour_mat"}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"dvd_hot_zone_cell", {u"MADE", u"PERCENT"}, {"zone_mat"}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"dvd_hot_zones_row", {u"ROW"}, {}));
    MenuWriter_AddScene(w, dram, FieldsScene(u"dvd_hot_zones_side", {u"SIDE"}, {}));
    LAYOUT_WRITER_LAYOUT zones;
    LAYOUT_WRITER_ELEMENT panel = Placed(u"hotzones_panel", u"dvd_hot_zones_panel", 460.0f, 60.0f);
    for (uint32_t k = 1; k <= 3; ++k)
        panel.texts.push_back(Bound(k == 1 ? u"TITLE" : k == 2 ? u"SUMMARY" : u"TEAM", u"DVDMenu_HotZones_SetupTextNode", k));
    panel.objects.push_back(Bound(u"team_logo_mat", u"DVDMenu_HotZones_SetupTeamLogoMaterial", 0));
    panel.objects.push_back(Bound(u"team_colour_mat", u"DVDMenu_HotZones_SetupTeamLogoMaterial", 1));
    zones.elements.push_back(panel);
    for (uint32_t z = 0; z < 14; ++z) {
        LAYOUT_WRITER_ELEMENT cell = Placed(Numbered(u"hotzone", static_cast<int32_t>(z)), u"dvd_hot_zone_cell",
                                            300.0f + 50.0f * static_cast<float>(z % 7), 160.0f + 80.0f * static_cast<float>(z / 7));
        cell.texts.push_back(Bound(u"MADE", u"DVDMenu_HotZones_SetupHotZoneTextNode", z, 0));
        cell.texts.push_back(Bound(u"PERCENT", u"DVDMenu_HotZones_SetupHotZoneTextNode", z, 1));
        cell.objects.push_back(Bound(u"zone_mat", u"DVDMenu_HotZones_SetupHotZoneMaterial", z));
        zones.elements.push_back(cell);
    }
    for (uint32_t r = 0; r < 13; ++r) {
        LAYOUT_WRITER_ELEMENT row = Placed(Numbered(u"hotzones_row", static_cast<int32_t>(r)), u"dvd_hot_zones_row", 120.0f,
                                           120.0f + 17.0f * static_cast<float>(r));
        row.texts.push_back(Bound(u"ROW", u"DVDMenu_HotZones_SetupPlayersSheetTextNode", r));
        zones.elements.push_back(row);
    }
    LAYOUT_WRITER_ELEMENT highlight = Placed(u"hotzones_highlight", u"league_menu_panel", 120.0f, 120.0f);
    highlight.elementBinding.push_back(Bound(u"hotzones_highlight", u"DVDMenu_HotZones_SetupPlayersSheetHighlightScene"));
    zones.elements.push_back(highlight);
    zones.elements.push_back(Placed(u"hotzones_side", u"dvd_hot_zones_side", 120.0f, 400.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"dvd_hot_zones"), zones);

    MenuWriter_AddScene(w, dram, FieldsScene(u"dvd_signature_panel",
                                             {u"TEAM", u"PAIR_A", u"PAIR_B", u"PLAYER", u"WATCH", u"LABEL0", u"LABEL1", u"LABEL2",
                                              u"VALUE0", u"VALUE1", u"VALUE2"},
                                             {}));
    LAYOUT_WRITER_LAYOUT signature;
    signature.elements.push_back(Placed(u"signature_panel", u"dvd_signature_panel", 460.0f, 200.0f));
    for (int32_t r = 0; r < 12; ++r)
        signature.elements.push_back(Placed(Numbered(u"signature_row", r), u"dvd_hot_zones_row", 120.0f, 120.0f + 18.0f * r));
    signature.elements.push_back(Placed(u"signature_highlight", u"league_menu_panel", 120.0f, 120.0f));
    signature.elements.push_back(Placed(u"signature_side", u"dvd_hot_zones_side", 120.0f, 400.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"dvd_signature_highlights"), signature);

    MenuWriter_AddScene(w, dram, FieldsScene(u"top3_number_panel", {}, {"number_mat"}));
    static const PLACED kTop3[] = {{u"top3_number", 320, 240}};
    AddLayout(w, dram, u"top_3_plays", u"top3_number_panel", kTop3, 1);
    AddTopThreeNumbers(w);
}

}  // namespace

void LeagueMenuWriter_AddLayouts(ARCHIVE_WRITER* w, uint32_t dram, uint32_t which)
{
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"league_menu_panel", kSceneSeconds));
    // The bar's seven templates, bound by name whenever it opens: five column titles and the
    // eight rows of the column the cursor is in, each row a label with the sub-menu arrow. Offsets
    // are from the screen's centre, y upwards: the titles run along the top left, the rows down
    // under them, clear of the screens' panels on the right.
    MenuWriter_AddScene(w, dram, TextScene(u"quicknav_title", false));
    MenuWriter_AddScene(w, dram, RowScene(u"quicknav_row"));
    for (const char16_t* name : {u"template_navigation", u"template_online_navigation", u"template_quicknav2",
                                 u"template_quicknav3", u"template_quicknav4", u"template_quicknav5", u"template_quicknav"}) {
        LAYOUT_WRITER_LAYOUT layout;
        for (int32_t c = 0; c < 5; ++c) {
            const std::u16string title = u"quicknav_title_" + std::u16string(1, static_cast<char16_t>(u'0' + c));
            LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(title.c_str(), u"quicknav_title");
            e.offset = VECTOR4{-280.0f + 120.0f * static_cast<float>(c), 190.0f, 0.0f, 0.0f};
            layout.elements.push_back(e);
        }
        for (int32_t r = 0; r < 8; ++r) {
            LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", u"quicknav_row");
            e.name = kRowNodes[r];
            e.mode = 4;  // held where the bar puts it: the cursor's row at its end
            e.offset = VECTOR4{-280.0f, 150.0f - 30.0f * static_cast<float>(r), 0.0f, 0.0f};
            layout.elements.push_back(e);
        }
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(name), layout);
    }
    // The bar's own page: a veil over the screen it opens on, its panel, and the template it
    // draws its columns with.
    LAYOUT_WRITER_LAYOUT bar;
    // The screen under the bar recedes behind a dark veil across the whole picture (wider than the
    // sheet, for wide screens): its panels, cut by the column's, stay in the dark behind it.
    SCENE_DESC veil = MenuWriter_PlainScene(u"quicknav_veil_panel", kSceneSeconds);
    EFFECT_DESC veilFx = Scene_ColourEffect(Hash_Narrow("quicknav_veil_fx"));
    // Engine render states: 3 depth write, 6 and 7 the blend factors, 8 culling, 13 blending.
    veilFx.techniques[0].passes[0].fixedStates = {{8, 1}, {3, 0}, {13, 1}, {6, 5}, {7, 6}};
    veil.effects.push_back(veilFx);
    SCENE_MATERIAL veilMaterial;
    veilMaterial.nameHash = Hash_Narrow("quicknav_veil_mat");
    veilMaterial.layerMask = 0xFFFFFFFFu;
    veilMaterial.effect = 0;
    veilMaterial.flags = 0x2;  // stored form: bound with its effect
    veil.materials.push_back(veilMaterial);
    veil.meshes.push_back(Scene_ColourQuadMesh(u"quicknav_veil_plate", -640.0f, -360.0f, 640.0f, 360.0f, kBarVeilColour, 0));
    SCENE_NODE_DESC veilPlate;
    veilPlate.name = u"quicknav_veil_plate";
    veilPlate.meshName = veilPlate.name;
    veilPlate.flags = 0x04;  // never culled
    veil.nodes.push_back(veilPlate);
    MenuWriter_AddScene(w, dram, veil);
    bar.elements.push_back(LayoutWriter_SceneElement(u"quicknav_veil", u"quicknav_veil_panel"));
    // The column's panel hides the screen under the bar behind its titles and rows.
    SCENE_DESC column = MenuWriter_PlainScene(u"quicknav_column_panel", kSceneSeconds);
    MenuWriter_AddColourMaterial(&column, Hash_Narrow("quicknav_column_mat"));
    column.meshes.push_back(Scene_ColourQuadMesh(u"quicknav_column_plate", -16.0f, -228.0f, 236.0f, 56.0f, 0xFF0C1220u,
                                                 static_cast<uint16_t>(column.materials.size() - 1), -2.0f));
    SCENE_NODE_DESC plate;
    plate.name = u"quicknav_column_plate";
    plate.meshName = plate.name;
    plate.flags = 0x04;  // never culled
    column.nodes.push_back(plate);
    MenuWriter_AddScene(w, dram, column);
    LAYOUT_WRITER_ELEMENT panel = LayoutWriter_SceneElement(u"quicknav_column", u"quicknav_column_panel");
    panel.offset = VECTOR4{-280.0f, 150.0f, 0.0f, 0.0f};
    bar.elements.push_back(panel);
    LAYOUT_WRITER_ELEMENT use;
    use.kind = 2;
    use.name = Hash_Wide(u"quicknav_template");
    use.reference = u"template_quicknav";
    bar.elements.push_back(use);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"quicknav"), bar);
    // The in-game menus open from the pause bar and from the front end's bars alike.
    InGameMenuWriter_AddLayouts(w, dram);
    AddControllerConfigLayout(w, dram);
    CommonScreenWriter_AddLayouts(w, dram);
    AddBoxScoreLayouts(w, dram);
    if (which & LEAGUEMENU_FRONT_END) {
        static const PLACED kQuit[] = {{u"quit_panel", 320, 240}};
        AddLayout(w, dram, u"gamemode_quit", u"league_menu_panel", kQuit, 1);
        // The franchise trade screens and the portal's spreadsheets: their panels.
        MenuWriter_AddScene(w, dram, TradeGridScene());
        LAYOUT_WRITER_LAYOUT trade;
        // Each column: the labels and figures of its team (portrait team slot 0..2): cap room, tax
        // room and payroll.
        constexpr const char16_t* kLabel = u"PortraitText_Label";
        constexpr const char16_t* kFigure = u"PortraitText_TeamAttribute";
        static const PLACED kTrade[] = {{u"trade_column0", 110, 240}, {u"trade_column1", 320, 240}, {u"trade_column2", 530, 240}};
        static const char16_t* const kColumnScenes[3] = {u"trade_column_panel0", u"trade_column_panel1", u"trade_column_panel2"};
        for (uint32_t c = 0; c < 3; ++c)
            trade.elements.push_back(CardPanel(w, dram, kTrade[c].element, kColumnScenes[c],
                                               {{u"COLUMN_LABEL0", kLabel, 0, 0}, {u"COLUMN_VALUE0", kFigure, c, 0},
                                                {u"COLUMN_LABEL1", kLabel, 1, 0}, {u"COLUMN_VALUE1", kFigure, c, 1},
                                                {u"COLUMN_LABEL2", kLabel, 3, 0}, {u"COLUMN_VALUE2", kFigure, c, 3}},
                                               kTrade[c].x, kTrade[c].y));
        LAYOUT_WRITER_ELEMENT grid = LayoutWriter_SceneElement(u"trade_grid", u"trade_screen_grid");
        grid.offset = LayoutWriter_ScreenOffset(320.0f, 240.0f);
        trade.elements.push_back(grid);
        // The pointer's zones: each cell and its two receiver arrows.
        for (int32_t cell = 0; cell < 12; ++cell)
            for (const char16_t* suffix : {u"", u"_prev", u"_next"}) {
                const std::u16string zone = u"trade_cell" + std::u16string(1, static_cast<char16_t>(u'0' + cell / 10)) +
                                            std::u16string(1, static_cast<char16_t>(u'0' + cell % 10)) + suffix;
                const float x = 110.0f + 210.0f * static_cast<float>(cell % 3), y = 140.0f + 60.0f * static_cast<float>(cell / 3);
                trade.elements.push_back(LayoutWriter_ScreenElement(Hash_Wide(zone.c_str()), u"league_menu_panel", x, y));
            }
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"trade_screen"), trade);
        static const PLACED kRoster[] = {{u"Multiple_Use", 320, 260}};
        // The franchise list's page: the list and the four shoulder zones of the offer status.
        LAYOUT_WRITER_LAYOUT roster;
        AddElement(&roster, u"Multiple_Use", u"league_menu_panel", 320.0f, 260.0f);
        // Over the list: the shown team and the page of players (every player, or a position).
        MenuWriter_AddScene(w, dram, FieldsScene(u"roster_header_panel", {u"ROSTER_TEAM", u"ROSTER_PAGE"}, -100.0f, 10.0f, 200.0f));
        AddElement(&roster, u"roster_header", u"roster_header_panel", 320.0f, 40.0f);
        for (int32_t zone = 0; zone < 4; ++zone)
            AddElement(&roster, Numbered(u"contract_list_shoulder", zone).c_str(), u"league_menu_panel", 40.0f + 520.0f * static_cast<float>(zone % 2), 30.0f + 30.0f * static_cast<float>(zone / 2));
        AddOfferTable(w, dram, &roster);
        // The league web portal's header and banner, shown only on a screen that binds them.
        MenuWriter_AddScene(w, dram, FieldsScene(u"web_portal_header_panel", {u"PORTAL_TITLE", u"PORTAL_DATE"}, {}));
        MenuWriter_AddScene(w, dram, FieldsScene(u"web_portal_banner_panel", {}, {"portal_banner_mat"}));
        LAYOUT_WRITER_ELEMENT header = Placed(u"web_portal_header", u"web_portal_header_panel", 320.0f, 20.0f);
        header.elementBinding.push_back(Bound(u"web_portal_header", u"Callbacks_WebPortalHeader"));
        header.texts.push_back(Bound(u"PORTAL_TITLE", u"Callbacks_WebPortalTitle"));
        header.texts.push_back(Bound(u"PORTAL_DATE", u"Callbacks_WebPortalDate"));
        roster.elements.push_back(header);
        LAYOUT_WRITER_ELEMENT banner = Placed(u"web_portal_banner", u"web_portal_banner_panel", 320.0f, 50.0f);
        banner.elementBinding.push_back(Bound(u"web_portal_banner", u"Callbacks_WebPortalBanner"));
        roster.elements.push_back(banner);
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"teamroster"), roster);
        MenuWriter_AddScene(w, dram, TradeWantsScene());
        static const PLACED kWants[] = {{u"trade_wants", 320, 240}};
        AddLayout(w, dram, u"trade_wants_layout", u"trade_wants_panel", kWants, 1);
        static const PLACED kSheet[] = {{u"spreadsheet_bar", 320, 60}, {u"spreadsheet", 320, 260}};
        AddLayout(w, dram, u"hpl_com_spreadsheet", u"league_menu_panel", kSheet, 2);
        AddLayout(w, dram, u"hpl_com_spreadsheet_no_bar", u"league_menu_panel", kSheet + 1, 1);
        // The franchise's contract, staff and team screens: their panels.
        static const PLACED kContractSheet[] = {{u"spreadsheet_bar", 320, 60}, {u"contract_sheet", 320, 260}};
        AddLayout(w, dram, u"franchise_spreadsheet", u"league_menu_panel", kContractSheet, 2);
        AddContractLayout(w, dram);
        // The contract rosters' list and the veteran-rights mark, one material for a player with
        // the rights and one for a player without.
        MenuWriter_AddScene(w, dram, FieldsScene(u"veteran_rights_panel", {}, {"veteran_rights_mat", "no_rights_mat"}));
        LAYOUT_WRITER_LAYOUT veteran;
        AddElement(&veteran, u"Multiple_Use", u"league_menu_panel", 320.0f, 260.0f);
        AddElement(&veteran, u"veteran_rights", u"veteran_rights_panel", 560.0f, 80.0f);
        AddElement(&veteran, u"contract_list_help", u"league_menu_panel", 600.0f, 440.0f);
        for (int32_t zone = 0; zone < 4; ++zone)
            AddElement(&veteran, Numbered(u"contract_list_shoulder", zone).c_str(), u"league_menu_panel", 40.0f + 520.0f * static_cast<float>(zone % 2), 30.0f + 30.0f * static_cast<float>(zone / 2));
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"veteran_years_roster"), veteran);
        AddStaffLayout(w, dram);
        AddHireLayout(w, dram);
        AddTeamInfoLayouts(w, dram);
        AddLineupLayouts(w, dram);
        AddFranchiseSeasonLayouts(w, dram);
        AddScoutingLayouts(w, dram);
        AddRoleLayouts(w, dram);
        AddInboxLayout(w, dram);
        AddPortalLayouts(w, dram);
        AddSimCentralLayouts(w, dram);
        AddRumorMillLayout(w, dram);
        AddStatsFrame(w, dram);
        AddPlayoffTree(w, dram);
        AddStreetLayouts(w, dram);
        AddLeagueScreenLayouts(w, dram);
        // The statistics and award screens' panels: the player lists, the advanced ones, the award
        // card and the staff award.
        static const PLACED kPortal[] = {{u"spreadsheet_bar", 320, 60}, {u"Multiple_Use", 320, 260}};
        AddLayout(w, dram, u"teamroster_hpl_dot_com", u"league_menu_panel", kPortal, 2);
        AddLayout(w, dram, u"player_metric_stats", u"league_menu_panel", kRoster, 1);
        AddLayout(w, dram, u"metric_stats", u"league_menu_panel", kRoster, 1);
        static const PLACED kCard[] = {{u"playercard_panel", 320, 240}};
        AddLayout(w, dram, u"playercard", u"league_menu_panel", kCard, 1);
        MenuWriter_AddScene(w, dram, FieldsScene(u"coach_award_panel", {u"AWARD_TITLE", u"AWARD_CAPTION", u"AWARD_NOTE", u"STAFF_NAME", u"STAFF_TEAM"}, {}));
        static const PLACED kCoach[] = {{u"coach_award", 320, 240}};
        AddLayout(w, dram, u"coach_award", u"coach_award_panel", kCoach, 1);
        AddCustomizeLeague(w, dram);
        // The cheat-code list (eight rows of name and state, the description panel) and the fantasy
        // draft's screen (the picking team, the roster shown, the focused player and the four arrows).
        MenuWriter_AddScene(w, dram, FieldsScene(u"cheat_row_panel", {u"NAME", u"STATE"}, {}));
        // The description and the help line one under the other, as wide as the list.
        MenuWriter_AddScene(w, dram, FieldsScene(u"cheat_description_panel", {u"DESCRIPTION", u"HELP"}, -200.0f, 10.0f, 400.0f));
        LAYOUT_WRITER_LAYOUT cheats;
        for (int32_t r = 0; r < 8; ++r) cheats.elements.push_back(Placed(Numbered(u"cheat_row", r), u"cheat_row_panel", 240.0f, 120.0f + 30.0f * r));
        cheats.elements.push_back(Placed(u"cheat_panel", u"cheat_description_panel", 320.0f, 400.0f));
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"cheatcode"), cheats);
        MenuWriter_AddScene(w, dram, FieldsScene(u"fantasydraft_panel", {u"PICKING_TEAM", u"VIEW_NAME", u"FOCUS_PLAYER"}, {}));
        LAYOUT_WRITER_LAYOUT draft;
        draft.elements.push_back(Placed(u"fantasydraft_header", u"fantasydraft_panel", 320.0f, 60.0f));
        const struct {
            const char16_t* name;
            float x, y;
        } kArrows[] = {{u"arrow_left", 40, 240}, {u"arrow_up", 320, 100}, {u"arrow_right", 600, 240}, {u"arrow_down", 320, 420}};
        for (const auto& a : kArrows) draft.elements.push_back(Placed(a.name, u"league_menu_panel", a.x, a.y));
        draft.elements.push_back(Placed(u"Multiple_Use", u"league_menu_panel", 320.0f, 260.0f));
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"fantasydraft"), draft);
    }
    // The player card opens from front-end and in-game lists alike, the team sliders from the
    // front end's and the pause screen's bars.
    AddCardLayouts(w, dram);
    AddCoachProfileLayout(w, dram);
    if (which & LEAGUEMENU_IN_GAME) {
        static const PLACED kPause[] = {{u"pause_backdrop", 320, 240}, {u"mat_overlay1", 320, 240}, {u"pause_title", 320, 60}};
        AddLayout(w, dram, u"game_pause", u"league_menu_panel", kPause, 3);
        static const PLACED kSubs[] = {{u"substitution_list", 320, 260}, {u"substitution_portrait", 540, 120},
                                       {u"substitution_page", 320, 60}};
        AddLayout(w, dram, u"substitution_menu", u"league_menu_panel", kSubs, 3);
        AddTeamCompare(w, dram);
        AddHighlightScreens(w, dram);
        static const PLACED kInjuries[] = {{u"spreadsheet", 320, 260}};
        AddLayout(w, dram, u"spreadsheet_panel", u"league_menu_panel", kInjuries, 1);
    }
}
