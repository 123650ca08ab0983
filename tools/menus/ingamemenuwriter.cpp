#include "tools/menus/ingamemenuwriter.h"

#include <string>
#include <vector>

#include "tools/menus/menuwriters.h"
#include "tools/scene/hashname.h"

namespace {

constexpr float kSceneSeconds = 2.0f;
constexpr NAME_HASH kFont = 0x5F578240u;

// A text field the screens find by its name hash alone, at (x, y) in its scene.
struct HASHED_FIELD {
    NAME_HASH name;
    float x, y, width;
};

SCENE_DESC HashedScene(const std::u16string& name, const std::u16string& prefix, const std::vector<HASHED_FIELD>& fields)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    for (const HASHED_FIELD& f : fields) {
        MENU_WRITER_TEXT text;
        text.textName = HashName_Make(prefix, f.name);
        text.node = text.textName;
        text.fontId = kFont;
        text.boxWidth = f.width;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = f.x;
        node.local.m[3][1] = f.y;
        d.nodes.push_back(node);
    }
    return d;
}

LAYOUT_WRITER_ELEMENT Placed(NAME_HASH name, const char16_t* scene, float x, float y) { return LayoutWriter_PlacedElement(name, scene, x, y); }

// The camera screen: the header with the camera's name, two help lines and the camera arrows; the
// highlight bar; seven rows of label, value, slider and button, 22 apart as the bar steps.
void AddCameraMenu(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"cameramenu_header", u"CAMERA_HEADER_",
                                    {{0x98D0FEFEu, 0.0f, 0.0f, 240.0f}, {0x86B18C3Au, 0.0f, -20.0f, 240.0f},
                                     {0x7CBEB159u, 0.0f, -40.0f, 240.0f}, {0x9A7F40D4u, -150.0f, 0.0f, 24.0f},
                                     {0x4E3E7F0Bu, 150.0f, 0.0f, 24.0f}}));
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"cameramenu_row", u"CAMERA_ROW_",
                                    {{0xAD00A5D2u, -160.0f, 0.0f, 160.0f}, {0x780A9D2Eu, 60.0f, 0.0f, 80.0f},
                                     {0xD17C60B0u, 60.0f, 0.0f, 160.0f}, {0x0975DC3Fu, -160.0f, 0.0f, 160.0f}}));
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"cameramenu_bar", kSceneSeconds));
    constexpr NAME_HASH kRows[7] = {0x19C17008u, 0x80C821B2u, 0xF7CF1124u, 0x69AB8487u,
                                    0x1EACB411u, 0x87A5E5ABu, 0xF0A2D53Du};
    LAYOUT_WRITER_LAYOUT layout;
    layout.elements.push_back(Placed(0x0FB99BC8u, u"cameramenu_header", 320.0f, 120.0f));
    layout.elements.push_back(Placed(0x1A576862u, u"cameramenu_bar", 320.0f, 0.0f));
    for (int32_t r = 0; r < 7; ++r) {
        layout.elements.push_back(Placed(kRows[r], u"cameramenu_row", 320.0f, 200.0f + 22.0f * static_cast<float>(r)));
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"cameramenu"), layout);
}

// The shot chart: the chart's panel with the seven cells and the player arrows over the half
// court, the page's arrows and texts, and the scoring list's place ("players"); the replay screen
// of its rows has a plain panel.
void AddScoringSummary(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"shotchart_panel", u"SHOT_CHART_",
                                    {{0x267F5B83u, -120.0f, 120.0f, 200.0f}, {0x945EDC25u, -120.0f, 100.0f, 200.0f},
                                     {0x0D578D9Fu, -120.0f, 80.0f, 200.0f}, {0x7A50BD09u, -120.0f, 60.0f, 200.0f},
                                     {0xBBE3CE37u, -120.0f, 40.0f, 200.0f}, {0x22EA9F8Du, -120.0f, 20.0f, 200.0f},
                                     {0x55EDAF1Bu, -120.0f, 0.0f, 200.0f}, {0xA7A7D503u, -200.0f, 120.0f, 24.0f},
                                     {0x73E6EADCu, 40.0f, 120.0f, 24.0f}}));
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"shotchart_page", u"SHOT_PAGE_",
                                    {{0x4A513BB8u, 0.0f, 0.0f, 240.0f}, {0xFA91DCC2u, -140.0f, 0.0f, 60.0f},
                                     {0x2ED0E31Du, 140.0f, 0.0f, 60.0f}, {0x53736052u, -170.0f, 0.0f, 24.0f},
                                     {0x87325F8Du, 170.0f, 0.0f, 24.0f}, {0xA7A7D503u, -200.0f, -20.0f, 24.0f},
                                     {0x73E6EADCu, 200.0f, -20.0f, 24.0f}}));
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"shotchart_players", kSceneSeconds));
    LAYOUT_WRITER_LAYOUT chart;
    chart.elements.push_back(Placed(0xE49FD5F9u, u"shotchart_panel", 444.0f, 232.0f));
    chart.elements.push_back(Placed(0x92BE8E71u, u"shotchart_page", 320.0f, 40.0f));
    chart.elements.push_back(Placed(Hash_Wide(u"players"), u"shotchart_players", 320.0f, 380.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"scoringsummary_shotchart"), chart);
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"instantreplay_panel", kSceneSeconds));
    LAYOUT_WRITER_LAYOUT replay;
    replay.elements.push_back(Placed(Hash_Wide(u"instantreplay_panel"), u"instantreplay_panel", 320.0f, 420.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"instantreplay"), replay);
}

// The playbook screens: the court with its five markers and the ball, the description panel, the
// slot panel with the category arrows, the trigger labels and the playbook arrows; the defensive
// screen's description.
void AddPlaybooks(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, HashedScene(u"playbook_marker", u"PLAYBOOK_MARKER_", {{0xF562F9DAu, 0.0f, 0.0f, 24.0f}}));
    {
        // The court's picture and ball icon, hidden by the screen; the trigger pictures it shows.
        SCENE_DESC court = MenuWriter_PlainScene(u"playbook_court", kSceneSeconds);
        MenuWriter_AddPictureMaterial(&court, Hash_Wide(u"chicklet_mat"));
        MenuWriter_AddPictureMaterial(&court, Hash_Wide(u"basketball_icon_mat"));
        MenuWriter_AddScene(w, dram, court);
    }
    MenuWriter_AddScene(w, dram, HashedScene(u"playbook_description", u"PLAYBOOK_TEXT_", {{0xF91C7FA7u, 0.0f, 0.0f, 240.0f}}));
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"playbook_slots", u"PLAYBOOK_SLOT_",
                                    {{0x80D34CB5u, 0.0f, 60.0f, 240.0f}, {0xB62D5091u, 0.0f, 40.0f, 240.0f},
                                     {0xD6591AD4u, 0.0f, 20.0f, 240.0f}, {0x483D8F77u, 0.0f, 0.0f, 240.0f},
                                     {0x0290C255u, 0.0f, 90.0f, 240.0f}, {0x5FBD89A3u, -140.0f, 90.0f, 24.0f},
                                     {0x3AFE46A6u, 140.0f, 90.0f, 24.0f}}));
    {
        SCENE_DESC triggers = HashedScene(u"playbook_triggers", u"PLAYBOOK_TRIGGER_",
                                          {{0x913988ECu, -100.0f, 0.0f, 100.0f}, {0x6B36B58Fu, 100.0f, 0.0f, 100.0f}});
        MenuWriter_AddPictureMaterial(&triggers, Hash_Wide(u"triggerR_mat"));
        MenuWriter_AddPictureMaterial(&triggers, Hash_Wide(u"triggerL_mat"));
        MenuWriter_AddScene(w, dram, triggers);
    }
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"playbook_selector", u"PLAYBOOK_SELECT_",
                                    {{0x4A513BB8u, 0.0f, 0.0f, 240.0f}, {0xFA91DCC2u, -140.0f, 0.0f, 60.0f},
                                     {0x2ED0E31Du, 140.0f, 0.0f, 60.0f}, {0x53736052u, -170.0f, 0.0f, 24.0f},
                                     {0x87325F8Du, 170.0f, 0.0f, 24.0f}}));
    constexpr NAME_HASH kMarkers[6] = {0x13DA9B98u, 0x38F7C85Bu, 0x4FF0F8CDu, 0x64DDAB0Eu, 0x3DD7FFA7u, 0x42A7A5EFu};
    LAYOUT_WRITER_LAYOUT off;
    off.elements.push_back(Placed(0x6E06AD2Cu, u"playbook_court", 440.0f, 260.0f));
    for (int32_t m = 0; m < 6; ++m) off.elements.push_back(Placed(kMarkers[m], u"playbook_marker", 440.0f, 260.0f));
    off.elements.push_back(Placed(0x989AAE56u, u"playbook_description", 440.0f, 260.0f));
    off.elements.push_back(Placed(0xAF58E22Fu, u"playbook_court", 0.0f, 0.0f));
    off.elements.push_back(Placed(0x7C197BACu, u"playbook_slots", 160.0f, 380.0f));
    off.elements.push_back(Placed(0xC56F3E12u, u"playbook_triggers", 160.0f, 440.0f));
    off.elements.push_back(Placed(0x92BE8E71u, u"playbook_selector", 320.0f, 40.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"playbook_off"), off);
    LAYOUT_WRITER_LAYOUT def;
    def.elements.push_back(Placed(0xE0E7D2CEu, u"playbook_description", 440.0f, 260.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"playbook_def"), def);
}

// The play editor's panel: the prompt, type, play, time, mode and help lines, sixteen step numbers
// (lit and unlit for eight rows) and the rows' lit and unlit bars.
void AddPlayEditorPanel(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<HASHED_FIELD> fields = {
        {0xE34170D7u, 0.0f, 200.0f, 300.0f}, {0x93AF3AAAu, 0.0f, 180.0f, 300.0f}, {0xDCF49164u, 0.0f, 160.0f, 300.0f},
        {0xFE676A62u, 0.0f, 140.0f, 300.0f}, {0x7CF65071u, -80.0f, 120.0f, 140.0f}, {0x4591E12Au, 80.0f, 120.0f, 140.0f},
        {0x2EB44E5Cu, 0.0f, -100.0f, 300.0f}, {0xA03B49BFu, 0.0f, -120.0f, 300.0f}, {0x4D40645Cu, 0.0f, -140.0f, 300.0f},
        {0x81EA64C2u, 0.0f, -160.0f, 300.0f}, {0xAA464B21u, 0.0f, -180.0f, 300.0f},
    };
    constexpr NAME_HASH kNumbers[16] = {0x5DB13477u, 0x4F049B99u, 0xF7B8FCFCu, 0x6A6FC445u, 0xD2D3A320u, 0xC0660CCEu,
                                        0x78DA6BABu, 0x20B97BFDu, 0x4B58D48Bu, 0x0CF8AE5Bu, 0x319887EBu, 0x83B85BFBu,
                                        0xBED8724Bu, 0xF978089Bu, 0xC418212Bu, 0x4648B6FAu};
    for (int32_t n = 0; n < 16; ++n) fields.push_back({kNumbers[n], -120.0f, 100.0f - 22.0f * static_cast<float>(n % 8), 40.0f});
    SCENE_DESC panel = HashedScene(u"play_designer_panel", u"PLAY_PANEL_", fields);
    for (const char* kind : {"on", "off"}) {
        for (int32_t r = 1; r <= 8; ++r) {
            const std::string name = std::string("bar_") + kind + "_0" + std::to_string(r) + "_mat";
            SCENE_MATERIAL m;
            m.nameHash = Hash_Narrow(name.c_str());
            m.flags = 0;
            m.layerMask = 0xFFFFFFFFu;
            panel.materials.push_back(m);
        }
    }
    MenuWriter_AddScene(w, dram, panel);
    LAYOUT_WRITER_LAYOUT layout;
    layout.elements.push_back(Placed(0x578974E5u, u"play_designer_panel", 480.0f, 240.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"play_designer_ui_info"), layout);
}


// Clips one after the other, `frames` long each.
void AddClips(LAYOUT_WRITER_LAYOUT* layout, const std::vector<std::u16string>& names, int32_t frames)
{
    int32_t frame = 0;
    for (const std::u16string& name : names) {
        LAYOUT_WRITER_ELEMENT c;
        c.kind = 3;
        c.name = Hash_Wide(name.c_str());
        c.startFrame = frame;
        c.endFrame = frame + frames;
        frame += frames;
        layout->elements.push_back(c);
    }
}

// The practice menus: the panel with the row of five entries and the summary; each list with its
// header and rows (ten plays, seven defences); the help bar shown while the menu is closed.
void AddPracticeMenus(ARCHIVE_WRITER* w, uint32_t dram)
{
    const NAME_HASH label = Hash_Wide(u"label");
    MenuWriter_AddScene(w, dram, HashedScene(u"playpractice_panel", u"PLAYPRACTICE_PANEL_", {{label, 0.0f, 0.0f, 320.0f}}));
    MenuWriter_AddScene(w, dram, HashedScene(u"playpractice_entry", u"PLAYPRACTICE_ENTRY_",
                                             {{label, 0.0f, 0.0f, 110.0f}, {Hash_Wide(u"detail"), 0.0f, -18.0f, 110.0f}}));
    // The summary: the playbook, three lines, the defence and a note.
    std::vector<HASHED_FIELD> summary = {{Hash_Wide(u"playbook"), -150.0f, 0.0f, 140.0f}, {label, 150.0f, 0.0f, 140.0f},
                                         {Hash_Wide(u"note"), 0.0f, 36.0f, 300.0f}};
    for (int32_t i = 0; i < 3; ++i) {
        const std::u16string name = u"line_" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        summary.push_back({Hash_Wide(name.c_str()), 0.0f, -12.0f * static_cast<float>(i + 1), 300.0f});
    }
    MenuWriter_AddScene(w, dram, HashedScene(u"playpractice_summary", u"PLAYPRACTICE_SUMMARY_", summary));
    MenuWriter_AddScene(w, dram, HashedScene(u"playpractice_row", u"PLAYPRACTICE_ROW_", {{label, 0.0f, 0.0f, 280.0f}}));
    LAYOUT_WRITER_LAYOUT main;
    main.elements.push_back(Placed(Hash_Wide(u"panel"), u"playpractice_panel", 320.0f, 400.0f));
    for (int32_t e = 0; e < 5; ++e) {
        const std::u16string name = u"entry_" + std::u16string(1, static_cast<char16_t>(u'0' + e));
        main.elements.push_back(Placed(Hash_Wide(name.c_str()), u"playpractice_entry", 80.0f + 120.0f * static_cast<float>(e), 400.0f));
    }
    main.elements.push_back(Placed(Hash_Wide(u"summary"), u"playpractice_summary", 320.0f, 440.0f));
    main.elements.push_back(Placed(Hash_Wide(u"caption"), u"playpractice_panel", 320.0f, 370.0f));
    main.elements.push_back(Placed(Hash_Wide(u"state"), u"playpractice_panel", 320.0f, 340.0f));
    main.elements.push_back(Placed(Hash_Wide(u"hint"), u"playpractice_panel", 320.0f, 460.0f));
    // The panel's clips: each entry's highlight, the highlight's move between neighbours both ways,
    // and the panel hiding and showing again.
    std::vector<std::u16string> clips;
    for (int32_t e = 0; e < 5; ++e) clips.push_back(u"highlight_" + std::u16string(1, static_cast<char16_t>(u'0' + e)));
    for (int32_t e = 0; e < 4; ++e) {
        const char16_t a = static_cast<char16_t>(u'0' + e), b = static_cast<char16_t>(u'1' + e);
        clips.push_back(u"move_" + std::u16string(1, a) + u"_" + std::u16string(1, b));
        clips.push_back(u"move_" + std::u16string(1, b) + u"_" + std::u16string(1, a));
    }
    clips.push_back(u"panel_hide");
    clips.push_back(u"panel_show");
    AddClips(&main, clips, 10);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"playpractice_main"), main);
    const struct {
        const char16_t* layout;
        int32_t rows;
    } kLists[] = {{u"playpractice_home_offense", 10}, {u"playpractice_away_offense", 10},
                  {u"playpractice_home_defense", 7}, {u"playpractice_away_defense", 7}};
    for (const auto& list : kLists) {
        LAYOUT_WRITER_LAYOUT l;
        l.elements.push_back(Placed(Hash_Wide(u"header"), u"playpractice_panel", 320.0f, 60.0f));
        for (int32_t r = 0; r < list.rows; ++r) {
            const std::u16string name = u"row_" + std::u16string(1, static_cast<char16_t>(u'0' + r));
            l.elements.push_back(Placed(Hash_Wide(name.c_str()), u"playpractice_row", 320.0f, 100.0f + 24.0f * static_cast<float>(r)));
        }
        AddClips(&l, {u"highlight"}, 10);
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(list.layout), l);
    }
    // The help bar, and its widescreen variant further out to the sides. Its clips: three that
    // reset it as the menu opens, one per attempt result it shows.
    const struct {
        const char16_t* layout;
        const char16_t* scene;
        float x;
    } kBars[] = {{u"help_bar_pp", u"playpractice_help", 320.0f}, {u"help_bar_pp_wide", u"playpractice_help_wide", 427.0f}};
    for (const auto& bar : kBars) {
        MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(bar.scene, kSceneSeconds));
        LAYOUT_WRITER_LAYOUT help;
        help.elements.push_back(Placed(Hash_Wide(u"help"), bar.scene, bar.x, 460.0f));
        AddClips(&help, {u"reset_0", u"reset_1", u"reset_2", u"mode_2", u"mode_3"}, 20);
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(bar.layout), help);
    }
}


// The tutorial screens: the select screen's six rows, each with its check mark and highlight
// materials ("mat_check1" .. "mat_highlight6") that the screen switches on; the page screen's
// panel with the title, the page counter, the body and the caption fields.
void AddTutorialMenus(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC rows = HashedScene(u"practice_tutorials_rows", u"TUTORIALS_", {});
    rows.effects.push_back(Scene_ColourEffect(Hash_Narrow("tutorials_colour_fx")));
    for (int32_t i = 1; i <= 6; ++i) {
        for (const char16_t* kind : {u"mat_check", u"mat_highlight"}) {
            SCENE_MATERIAL m;
            m.nameHash = Hash_Wide((std::u16string(kind) + std::u16string(1, static_cast<char16_t>(u'0' + i))).c_str());
            m.effect = 0;
            m.flags = 0x2;  // stored form: bound with its effect
            rows.materials.push_back(m);
        }
    }
    MenuWriter_AddScene(w, dram, rows);
    LAYOUT_WRITER_LAYOUT select;
    select.elements.push_back(Placed(Hash_Wide(u"rows"), u"practice_tutorials_rows", 320.0f, 240.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"practice_tutorials"), select);

    SCENE_DESC page = HashedScene(u"tutorial_page", u"TUTORIAL_",
                                  {{Hash_Wide(u"title_text"), -280.0f, 140.0f, 560.0f},
                                   {Hash_Wide(u"page_text"), 160.0f, 140.0f, 120.0f},
                                   {Hash_Wide(u"body_text"), -280.0f, 100.0f, 560.0f},
                                   {Hash_Wide(u"caption_text"), -280.0f, -140.0f, 560.0f}});
    // The pad picture beside the caption, shown with the shared button icons.
    MenuWriter_AddPictureMaterial(&page, Hash_Wide(u"controller_icon_mat"));
    MenuWriter_AddScene(w, dram, page);
    LAYOUT_WRITER_LAYOUT pages;
    pages.elements.push_back(Placed(Hash_Wide(u"page"), u"tutorial_page", 320.0f, 240.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"tutorial"), pages);
}

}  // namespace

void InGameMenuWriter_AddLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    AddCameraMenu(w, dram);
    AddScoringSummary(w, dram);
    AddPlaybooks(w, dram);
    AddPlayEditorPanel(w, dram);
    AddPracticeMenus(w, dram);
    AddTutorialMenus(w, dram);
}
