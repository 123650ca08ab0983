/*
 * Writes the scenes and layouts of the in-game menus (camera, shot chart, playbooks, play editor,
 * practice, tutorial and VIP screens) into an archive that the caller has open. A screen's
 * function describes its scenes, adds them to the writer, then builds layouts whose elements name
 * those scenes by string and adds the layouts under a hashed name. The tie between element and
 * scene is that string alone, so the two spellings must agree. HashedScene makes the scenes with
 * text fields, Placed sets elements on the 640 x 480 sheet, and AddClips appends named frame
 * ranges. InGameMenuWriter_AddLayouts runs the screens in turn; the writer and its block number
 * are all they share.
 */
#include "tools/menus/ingamemenuwriter.h"

#include <string>
#include <vector>

#include "hpl/code/menus/vipprofile.h"
#include "tools/menus/menuwriters.h"
#include "tools/text/tutorialtexts.h"
#include "tools/scene/hashname.h"

namespace {

// The usual scene length; "vip_bar" and "vip_avatar_arrow" pass their own.
constexpr float kSceneSeconds = 2.0f;
// The font id of the text nodes made here, both by HashedScene and by the tutorial rows' label
// helper.
constexpr NAME_HASH kFont = 0x5F578240u;

// A text field the screens find by its name hash alone, at (x, y) in its scene.
struct HASHED_FIELD {
    // The hash the screen looks for. It identifies a field within its element's scene and not
    // across the archive: several hashes below recur in other scenes.
    NAME_HASH name;
    // The position goes into the node's matrix and the width into the text box. Scene y runs up,
    // so lower lines take smaller values, whereas on the sheet used by Placed lower elements take
    // larger ones.
    float x, y, width;
};

// Turns a table of hashes and places into a scene. The name string is made from the hash and not
// the other way round, since the hash is what the screens know; the prefix gives the made names of
// one scene a common start. An empty table gives just the plain scene, which the tutorial rows use
// as their starting point.
SCENE_DESC HashedScene(const std::u16string& name, const std::u16string& prefix, const std::vector<HASHED_FIELD>& fields)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    for (const HASHED_FIELD& f : fields) {
        MENU_WRITER_TEXT text;
        text.textName = HashName_Make(prefix, f.name);
        // Text and node carry the same name, so one hash reaches either of them.
        text.node = text.textName;
        text.fontId = kFont;
        text.boxWidth = f.width;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        // Row 3 of the matrix is the translation. The node is moved after MenuWriter_TextNode has
        // built it, and the rest of its matrix stays as that call left it.
        node.local.m[3][0] = f.x;
        node.local.m[3][1] = f.y;
        d.nodes.push_back(node);
    }
    return d;
}

// Places are given on the 640 x 480 sheet, as the league screens' are.
LAYOUT_WRITER_ELEMENT Placed(NAME_HASH name, const char16_t* scene, float x, float y) { return LayoutWriter_ScreenElement(name, scene, x, y); }

// The camera screen: the header with the camera's name, two help lines and the camera arrows; the
// highlight bar; seven rows of label, value, slider and button, 22 apart as the bar steps.
void AddCameraMenu(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"cameramenu_header", u"CAMERA_HEADER_",
                                    {{0x98D0FEFEu, 0.0f, 0.0f, 240.0f}, {0x86B18C3Au, 0.0f, -20.0f, 240.0f},
                                     {0x7CBEB159u, 0.0f, -40.0f, 240.0f}, {0x9A7F40D4u, -150.0f, 0.0f, 24.0f},
                                     {0x4E3E7F0Bu, 150.0f, 0.0f, 24.0f}}));
    // One scene serves all seven rows, so a field is reached through its row's element first and
    // by its hash second. The four fields take two places, two at x -160 and two at x 60; if both
    // fields of a pair held text they would print over each other.
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"cameramenu_row", u"CAMERA_ROW_",
                                    {{0xAD00A5D2u, -160.0f, 0.0f, 160.0f}, {0x780A9D2Eu, 60.0f, 0.0f, 80.0f},
                                     {0xD17C60B0u, 60.0f, 0.0f, 160.0f}, {0x0975DC3Fu, -160.0f, 0.0f, 160.0f}}));
    // A scene without text fields. It must still be added, because the bar's element refers to it
    // by name.
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"cameramenu_bar", kSceneSeconds));
    // Top to bottom: the index in this table sets the row's height on the sheet.
    constexpr NAME_HASH kRows[7] = {0x19C17008u, 0x80C821B2u, 0xF7CF1124u, 0x69AB8487u,
                                    0x1EACB411u, 0x87A5E5ABu, 0xF0A2D53Du};
    LAYOUT_WRITER_LAYOUT layout;
    layout.elements.push_back(Placed(0x0FB99BC8u, u"cameramenu_header", 320.0f, 120.0f));
    layout.elements.push_back(Placed(0x1A576862u, u"cameramenu_bar", 320.0f, 0.0f));
    // Row 0 stands at y 200 and row 6 at 200 + 22 * 6 = 332. The spacing has to agree with the
    // step of the highlight bar, or the bar drifts off the rows.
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
    // The seven 200-wide fields are the cells, 20 apart from y 120 down to 0; the two 24-wide ones
    // are the player arrows, level with the first cell.
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"shotchart_panel", u"SHOT_CHART_",
                                    {{0x267F5B83u, -120.0f, 120.0f, 200.0f}, {0x945EDC25u, -120.0f, 100.0f, 200.0f},
                                     {0x0D578D9Fu, -120.0f, 80.0f, 200.0f}, {0x7A50BD09u, -120.0f, 60.0f, 200.0f},
                                     {0xBBE3CE37u, -120.0f, 40.0f, 200.0f}, {0x22EA9F8Du, -120.0f, 20.0f, 200.0f},
                                     {0x55EDAF1Bu, -120.0f, 0.0f, 200.0f}, {0xA7A7D503u, -200.0f, 120.0f, 24.0f},
                                     {0x73E6EADCu, 40.0f, 120.0f, 24.0f}}));
    // The last two hashes are those of the panel's arrows above. They do not clash, because the
    // panel and the page are separate elements with separate scenes. The first five return in the
    // playbook selector and the VIP page bar at the same places.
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
    // This element marks where the scoring list goes; its scene is given no text fields.
    chart.elements.push_back(Placed(Hash_Wide(u"players"), u"shotchart_players", 320.0f, 380.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"scoringsummary_shotchart"), chart);
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"instantreplay_panel", kSceneSeconds));
    LAYOUT_WRITER_LAYOUT replay;
    // Here one string serves twice: hashed it is the element's name, plain it is the scene the
    // element shows.
    replay.elements.push_back(Placed(Hash_Wide(u"instantreplay_panel"), u"instantreplay_panel", 320.0f, 420.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"instantreplay"), replay);
}

// The playbook screens: the court with its five markers and the ball, the description panel, the
// slot panel with the category arrows, the trigger labels and the playbook arrows; the defensive
// screen's description.
void AddPlaybooks(ARCHIVE_WRITER* w, uint32_t dram)
{
    // A single 24-wide field, shared by the six marker elements of the offensive layout.
    MenuWriter_AddScene(w, dram, HashedScene(u"playbook_marker", u"PLAYBOOK_MARKER_", {{0xF562F9DAu, 0.0f, 0.0f, 24.0f}}));
    {
        // The court's picture and ball icon, hidden by the screen; the trigger pictures it shows.
        SCENE_DESC court = MenuWriter_PlainScene(u"playbook_court", kSceneSeconds);
        // Both court elements of the offensive layout show this scene, so each of them carries
        // both materials.
        MenuWriter_AddPictureMaterial(&court, Hash_Wide(u"chicklet_mat"));
        MenuWriter_AddPictureMaterial(&court, Hash_Wide(u"basketball_icon_mat"));
        MenuWriter_AddScene(w, dram, court);
    }
    // Added once and used by both layouts of this function, under a different element name in
    // each.
    MenuWriter_AddScene(w, dram, HashedScene(u"playbook_description", u"PLAYBOOK_TEXT_", {{0xF91C7FA7u, 0.0f, 0.0f, 240.0f}}));
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"playbook_slots", u"PLAYBOOK_SLOT_",
                                    {{0x80D34CB5u, 0.0f, 60.0f, 240.0f}, {0xB62D5091u, 0.0f, 40.0f, 240.0f},
                                     {0xD6591AD4u, 0.0f, 20.0f, 240.0f}, {0x483D8F77u, 0.0f, 0.0f, 240.0f},
                                     {0x0290C255u, 0.0f, 90.0f, 240.0f}, {0x5FBD89A3u, -140.0f, 90.0f, 24.0f},
                                     {0x3AFE46A6u, 140.0f, 90.0f, 24.0f}}));
    {
        // Kept in a local so that the two trigger materials are in the description by the time
        // MenuWriter_AddScene receives it.
        SCENE_DESC triggers = HashedScene(u"playbook_triggers", u"PLAYBOOK_TRIGGER_",
                                          {{0x913988ECu, -100.0f, 0.0f, 100.0f}, {0x6B36B58Fu, 100.0f, 0.0f, 100.0f}});
        MenuWriter_AddPictureMaterial(&triggers, Hash_Wide(u"triggerR_mat"));
        MenuWriter_AddPictureMaterial(&triggers, Hash_Wide(u"triggerL_mat"));
        MenuWriter_AddScene(w, dram, triggers);
    }
    // The same five fields at the same places as on the shot chart's page, and its element below
    // has the same name hash as that page too. A change to one of them usually concerns the other.
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"playbook_selector", u"PLAYBOOK_SELECT_",
                                    {{0x4A513BB8u, 0.0f, 0.0f, 240.0f}, {0xFA91DCC2u, -140.0f, 0.0f, 60.0f},
                                     {0x2ED0E31Du, 140.0f, 0.0f, 60.0f}, {0x53736052u, -170.0f, 0.0f, 24.0f},
                                     {0x87325F8Du, 170.0f, 0.0f, 24.0f}}));
    // Five markers and the ball, six elements over one scene.
    constexpr NAME_HASH kMarkers[6] = {0x13DA9B98u, 0x38F7C85Bu, 0x4FF0F8CDu, 0x64DDAB0Eu, 0x3DD7FFA7u, 0x42A7A5EFu};
    LAYOUT_WRITER_LAYOUT off;
    off.elements.push_back(Placed(0x6E06AD2Cu, u"playbook_court", 440.0f, 260.0f));
    // All six start at the court's own place, (440, 260); nothing here spreads them over the
    // court.
    for (int32_t m = 0; m < 6; ++m) off.elements.push_back(Placed(kMarkers[m], u"playbook_marker", 440.0f, 260.0f));
    off.elements.push_back(Placed(0x989AAE56u, u"playbook_description", 440.0f, 260.0f));
    // Made with LayoutWriter_PlacedElement instead of Placed, so that 0, 0 is the origin of the
    // layout and is not read as a place on the 640 x 480 sheet.
    off.elements.push_back(LayoutWriter_PlacedElement(0xAF58E22Fu, u"playbook_court", 0.0f, 0.0f));  // at the layout's origin
    off.elements.push_back(Placed(0x7C197BACu, u"playbook_slots", 160.0f, 380.0f));
    off.elements.push_back(Placed(0xC56F3E12u, u"playbook_triggers", 160.0f, 440.0f));
    off.elements.push_back(Placed(0x92BE8E71u, u"playbook_selector", 320.0f, 40.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"playbook_off"), off);
    LAYOUT_WRITER_LAYOUT def;
    // Its scene was added further up with the offensive screen's, so the defensive layout depends
    // on that call and must not add the scene a second time.
    def.elements.push_back(Placed(0xE0E7D2CEu, u"playbook_description", 440.0f, 260.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"playbook_def"), def);
}

// The play editor's panel: the prompt, type, play, time, mode and help lines, sixteen step numbers
// (lit and unlit for eight rows) and the rows' lit and unlit bars.
void AddPlayEditorPanel(ARCHIVE_WRITER* w, uint32_t dram)
{
    // Eleven lines: five heights from y 200 down to 120, the last shared by two half-width fields,
    // and five more from -100 down to -180. The gap between the two groups is left for the step
    // numbers.
    std::vector<HASHED_FIELD> fields = {
        {0xE34170D7u, 0.0f, 200.0f, 300.0f}, {0x93AF3AAAu, 0.0f, 180.0f, 300.0f}, {0xDCF49164u, 0.0f, 160.0f, 300.0f},
        {0xFE676A62u, 0.0f, 140.0f, 300.0f}, {0x7CF65071u, -80.0f, 120.0f, 140.0f}, {0x4591E12Au, 80.0f, 120.0f, 140.0f},
        {0x2EB44E5Cu, 0.0f, -100.0f, 300.0f}, {0xA03B49BFu, 0.0f, -120.0f, 300.0f}, {0x4D40645Cu, 0.0f, -140.0f, 300.0f},
        {0x81EA64C2u, 0.0f, -160.0f, 300.0f}, {0xAA464B21u, 0.0f, -180.0f, 300.0f},
    };
    // The order matters: entries n and n + 8 are the lit and unlit number of the same row.
    constexpr NAME_HASH kNumbers[16] = {0x5DB13477u, 0x4F049B99u, 0xF7B8FCFCu, 0x6A6FC445u, 0xD2D3A320u, 0xC0660CCEu,
                                        0x78DA6BABu, 0x20B97BFDu, 0x4B58D48Bu, 0x0CF8AE5Bu, 0x319887EBu, 0x83B85BFBu,
                                        0xBED8724Bu, 0xF978089Bu, 0xC418212Bu, 0x4648B6FAu};
    // The remainder puts both halves of the table on the same eight heights: entries 0 and 8 both
    // land at y 100, entries 7 and 15 both at 100 - 154 = -54. The two numbers of a row therefore
    // lie exactly over each other and are meant to be shown one at a time.
    for (int32_t n = 0; n < 16; ++n) fields.push_back({kNumbers[n], -120.0f, 100.0f - 22.0f * static_cast<float>(n % 8), 40.0f});
    SCENE_DESC panel = HashedScene(u"play_designer_panel", u"PLAY_PANEL_", fields);
    // Sixteen materials, from "bar_on_01_mat" to "bar_off_08_mat".
    for (const char* kind : {"on", "off"}) {
        for (int32_t r = 1; r <= 8; ++r) {
            // The zero is part of the text, not padding: it gives two digits for rows 1 to 9, but
            // a tenth row would be named "010".
            const std::string name = std::string("bar_") + kind + "_0" + std::to_string(r) + "_mat";
            // This function makes no mesh for these materials; they are entered so that they can
            // be found by the hash of their name.
            SCENE_MATERIAL m;
            m.nameHash = Hash_Narrow(name.c_str());
            m.flags = 0;
            m.layerMask = 0xFFFFFFFFu;
            panel.materials.push_back(m);
        }
    }
    // Added after the loops, once the panel's description holds all its materials.
    MenuWriter_AddScene(w, dram, panel);
    LAYOUT_WRITER_LAYOUT layout;
    layout.elements.push_back(Placed(0x578974E5u, u"play_designer_panel", 480.0f, 240.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"play_designer_ui_info"), layout);
}


// Clips one after the other, `frames` long each.
void AddClips(LAYOUT_WRITER_LAYOUT* layout, const std::vector<std::u16string>& names, int32_t frames)
{
    // The running start frame. Clip i covers i * frames to (i + 1) * frames, so the end of one is
    // the start of the next: with 10 frames the first is 0 to 10 and the second 10 to 20. The
    // order of the names therefore decides their frames, and inserting a name shifts those after
    // it.
    int32_t frame = 0;
    for (const std::u16string& name : names) {
        LAYOUT_WRITER_ELEMENT c;
        // Kind 3 marks a clip: an element with a name and a frame range, given neither scene nor
        // place.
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
    // The same hash names the main text in the panel, entry, summary and row scenes; the element
    // tells them apart.
    const NAME_HASH label = Hash_Wide(u"label");
    // One field, reused widely: the panel, caption, state and hint elements of the main menu and
    // the header of each list show this scene.
    MenuWriter_AddScene(w, dram, HashedScene(u"playpractice_panel", u"PLAYPRACTICE_PANEL_", {{label, 0.0f, 0.0f, 320.0f}}));
    MenuWriter_AddScene(w, dram, HashedScene(u"playpractice_entry", u"PLAYPRACTICE_ENTRY_",
                                             {{label, 0.0f, 0.0f, 110.0f}, {Hash_Wide(u"detail"), 0.0f, -18.0f, 110.0f}}));
    // The summary: the playbook, three lines, the defence and a note.
    std::vector<HASHED_FIELD> summary = {{Hash_Wide(u"playbook"), -150.0f, 0.0f, 140.0f}, {label, 150.0f, 0.0f, 140.0f},
                                         {Hash_Wide(u"note"), 0.0f, 36.0f, 300.0f}};
    // "line_0" to "line_2" at y -12, -24 and -36, under the playbook and defence names at y 0; the
    // note stands above them at 36.
    for (int32_t i = 0; i < 3; ++i) {
        const std::u16string name = u"line_" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        summary.push_back({Hash_Wide(name.c_str()), 0.0f, -12.0f * static_cast<float>(i + 1), 300.0f});
    }
    MenuWriter_AddScene(w, dram, HashedScene(u"playpractice_summary", u"PLAYPRACTICE_SUMMARY_", summary));
    MenuWriter_AddScene(w, dram, HashedScene(u"playpractice_row", u"PLAYPRACTICE_ROW_", {{label, 0.0f, 0.0f, 280.0f}}));
    LAYOUT_WRITER_LAYOUT main;
    main.elements.push_back(Placed(Hash_Wide(u"panel"), u"playpractice_panel", 320.0f, 400.0f));
    // The entries stand at x 80, 200, 320, 440 and 560, even about the sheet's middle. Their text
    // boxes are 110 wide in a spacing of 120, which leaves 10 between neighbours.
    for (int32_t e = 0; e < 5; ++e) {
        const std::u16string name = u"entry_" + std::u16string(1, static_cast<char16_t>(u'0' + e));
        main.elements.push_back(Placed(Hash_Wide(name.c_str()), u"playpractice_entry", 80.0f + 120.0f * static_cast<float>(e), 400.0f));
    }
    // The summary and the three elements after it sit above and below the row of entries at y 400.
    main.elements.push_back(Placed(Hash_Wide(u"summary"), u"playpractice_summary", 320.0f, 440.0f));
    main.elements.push_back(Placed(Hash_Wide(u"caption"), u"playpractice_panel", 320.0f, 370.0f));
    main.elements.push_back(Placed(Hash_Wide(u"state"), u"playpractice_panel", 320.0f, 340.0f));
    main.elements.push_back(Placed(Hash_Wide(u"hint"), u"playpractice_panel", 320.0f, 460.0f));
    // The panel's clips: each entry's highlight, the highlight's move between neighbours both ways,
    // and the panel hiding and showing again.
    std::vector<std::u16string> clips;
    // Frames 0 to 50, one clip of ten frames an entry.
    for (int32_t e = 0; e < 5; ++e) clips.push_back(u"highlight_" + std::u16string(1, static_cast<char16_t>(u'0' + e)));
    // Five entries have four neighbouring pairs, so the loop stops one short. Pair 0 gives
    // "move_0_1" at frames 50 to 60 and "move_1_0" at 60 to 70; pair 3 ends with "move_4_3" at 120
    // to 130. There is no clip between the first and last entry.
    for (int32_t e = 0; e < 4; ++e) {
        const char16_t a = static_cast<char16_t>(u'0' + e), b = static_cast<char16_t>(u'1' + e);
        clips.push_back(u"move_" + std::u16string(1, a) + u"_" + std::u16string(1, b));
        clips.push_back(u"move_" + std::u16string(1, b) + u"_" + std::u16string(1, a));
    }
    // The two panel clips follow the thirteen before them, at frames 130 to 140 and 140 to 150.
    // Names added ahead of them would move them.
    clips.push_back(u"panel_hide");
    clips.push_back(u"panel_show");
    AddClips(&main, clips, 10);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"playpractice_main"), main);
    // The home and away lists differ in name alone; the row count depends on whether plays or
    // defences are listed.
    const struct {
        const char16_t* layout;
        int32_t rows;
    } kLists[] = {{u"playpractice_home_offense", 10}, {u"playpractice_away_offense", 10},
                  {u"playpractice_home_defense", 7}, {u"playpractice_away_defense", 7}};
    for (const auto& list : kLists) {
        LAYOUT_WRITER_LAYOUT l;
        l.elements.push_back(Placed(Hash_Wide(u"header"), u"playpractice_panel", 320.0f, 60.0f));
        for (int32_t r = 0; r < list.rows; ++r) {
            // The row number is a single character counted up from '0', so ten rows use exactly
            // '0' to '9'. An eleventh would run on into ':' and needs another way to build the
            // name.
            const std::u16string name = u"row_" + std::u16string(1, static_cast<char16_t>(u'0' + r));
            l.elements.push_back(Placed(Hash_Wide(name.c_str()), u"playpractice_row", 320.0f, 100.0f + 24.0f * static_cast<float>(r)));
        }
        // One highlight clip for the whole list, at frames 0 to 10, not one a row.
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
    // Each variant gets a scene and a layout of its own, with the same element name "help" and the
    // same clips, so a screen can treat the two alike once it has chosen the layout.
    for (const auto& bar : kBars) {
        MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(bar.scene, kSceneSeconds));
        LAYOUT_WRITER_LAYOUT help;
        help.elements.push_back(Placed(Hash_Wide(u"help"), bar.scene, bar.x, 460.0f));
        // Twenty frames each: the resets fill 0 to 60, "mode_2" runs from 60 to 80 and "mode_3"
        // from 80 to 100.
        AddClips(&help, {u"reset_0", u"reset_1", u"reset_2", u"mode_2", u"mode_3"}, 20);
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(bar.layout), help);
    }
}


// The tutorial screens: the select screen's six rows, each with its check mark and highlight
// materials ("mat_check1" .. "mat_highlight6") that the screen switches on; the page screen's
// panel with the title, the page counter, the body and the caption fields.
void AddTutorialMenus(ARCHIVE_WRITER* w, uint32_t dram)
{
    // Each row: its highlight band behind the name, the check mark's square at its left; the
    // heading above them.
    SCENE_DESC rows = HashedScene(u"practice_tutorials_rows", u"TUTORIALS_", {});
    // Unlike the fields of HashedScene, these have a readable name, a node named apart from the
    // text, and a text id, so their wording is fixed here. The helper appends to the rows scene by
    // reference and must be used before that scene is added to the writer.
    const auto label = [&rows](const std::u16string& field, float x, float y, uint32_t text) {
        MENU_WRITER_TEXT t;
        t.textName = field;
        t.node = field + u"_node";
        t.fontId = kFont;
        t.boxWidth = 300.0f;
        t.type = 0x10u;
        t.textId = text;
        SCENE_NODE_DESC node = MenuWriter_TextNode(t);
        node.local.m[3][0] = x;
        node.local.m[3][1] = y;
        rows.nodes.push_back(node);
    };
    // A dark panel under the list keeps its names legible over the court.
    MenuWriter_AddBand(&rows, u"tutorials_panel", Hash_Narrow("tutorials_panel_mat"), -200.0f, -100.0f, 200.0f, 140.0f, 0xFF141C2Cu);
    label(u"TUTORIALS_heading", -150.0f, 110.0f, TUTORIAL_TEXT_CHOICE_HEADING);
    // Row 1 stands at y 78 and row 6 at 110 - 192 = -82. The dark panel ends at -100, so a seventh
    // row, at -114, would fall below it.
    for (int32_t i = 1; i <= 6; ++i) {
        const std::u16string n(1, static_cast<char16_t>(u'0' + i));
        const float y = 110.0f - 32.0f * static_cast<float>(i);
        // A band 24 high in a row spacing of 32, which keeps 8 clear between two highlights. Row
        // 6's reaches from -88 to -64 and so stays on the panel.
        MenuWriter_AddBand(&rows, u"tutorial_highlight" + n, Hash_Wide((u"mat_highlight" + n).c_str()), -160.0f, y - 6.0f, 180.0f, y + 18.0f);
        // Ends at x -174, left of the highlight's edge at -160, so the check mark shows beside a
        // highlighted row and not under its band.
        MenuWriter_AddBand(&rows, u"tutorial_check" + n, Hash_Wide((u"mat_check" + n).c_str()), -190.0f, y, -174.0f, y + 14.0f, 0xFF40C060u);
        // The rows' names take every second text id: row 1 has the first, row 6 the first plus 10.
        // The order of the tutorial texts must keep that step.
        label(u"TUTORIALS_row" + n, -150.0f, y, TUTORIAL_TEXT_ROW_FIRST + 2u * static_cast<uint32_t>(i - 1));
    }
    MenuWriter_AddScene(w, dram, rows);
    LAYOUT_WRITER_LAYOUT select;
    select.elements.push_back(Placed(Hash_Wide(u"rows"), u"practice_tutorials_rows", 320.0f, 240.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"practice_tutorials"), select);

    // These fields have readable names, but they pass through HashedScene as hashes like the
    // others, so the screen finds them by the hash of "title_text" and so on.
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


// The VIP screens: the main screen's panel and three items; the pages' header (the name, games,
// teams with their logos and frames) and page bar; each page's panel of cells, its bars and zone
// models, the high pages' record panels and the list's place; the side assignment's three items
// and 26 cells; the avatar strip and its two arrows; the favourite team's plain list page.
void AddVipScreens(ARCHIVE_WRITER* w, uint32_t dram)
{
    {
        SCENE_DESC panel = HashedScene(u"vip_main_panel", u"VIP_MAIN_",
                                       {{0x44F97141u, 0.0f, 60.0f, 240.0f}, {0xD6ED537Eu, 0.0f, 40.0f, 240.0f},
                                        {0x1D62BD92u, 0.0f, 20.0f, 240.0f}, {0xEE2A12A2u, 0.0f, 0.0f, 240.0f}});
        MenuWriter_AddPictureMaterial(&panel, Hash_Wide(u"avatar_mat"));
        MenuWriter_AddScene(w, dram, panel);
        // Both fields have the same place and width, so an item can show just one of them at a
        // time without overprinting.
        SCENE_DESC item = HashedScene(u"vip_main_item", u"VIP_ITEM_", {{0xAFF85D42u, 0.0f, 0.0f, 200.0f}, {0xAF8103DEu, 0.0f, 0.0f, 200.0f}});
        MenuWriter_AddPictureMaterial(&item, Hash_Wide(u"mat_selected"));
        MenuWriter_AddScene(w, dram, item);
        LAYOUT_WRITER_LAYOUT main;
        main.elements.push_back(Placed(0x8508B821u, u"vip_main_panel", 420.0f, 200.0f));
        const NAME_HASH items[3] = {0x717EB8C1u, 0xE877E97Bu, 0x9F70D9EDu};
        // Three elements over the one item scene, at y 180, 220 and 260.
        for (int32_t i = 0; i < 3; ++i) main.elements.push_back(Placed(items[i], u"vip_main_item", 160.0f, 180.0f + 40.0f * static_cast<float>(i)));
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"vip_main"), main);
    }
    // Added once, before the page loop, because the layouts of all nine pages refer to it; the
    // same goes for the page bar.
    SCENE_DESC header = HashedScene(u"vip_header", u"VIP_HEADER_",
                                    {{0xF37F2151u, -200.0f, 0.0f, 160.0f}, {0x547F4FB8u, -200.0f, -20.0f, 160.0f},
                                     {0x768B597Eu, 0.0f, 0.0f, 120.0f},    {0xEF8208C4u, 120.0f, 0.0f, 120.0f},
                                     {0x98853852u, 240.0f, 0.0f, 120.0f}});
    // Three team logos, their three frames and the avatar, entered on the scene before it is
    // added.
    for (const char16_t* m : {u"teamlogo001_mat", u"teamlogo002_mat", u"teamlogo003_mat", u"frame001_mat", u"frame002_mat",
                              u"frame003_mat", u"avatar_mat"})
        MenuWriter_AddPictureMaterial(&header, Hash_Wide(m));
    MenuWriter_AddScene(w, dram, header);
    // The five fields of the shot chart's page again, with the two outer arrows on the same line
    // instead of 20 below it.
    MenuWriter_AddScene(w, dram,
                        HashedScene(u"vip_pagebar", u"VIP_PAGEBAR_",
                                    {{0xFA91DCC2u, -140.0f, 0.0f, 60.0f}, {0x2ED0E31Du, 140.0f, 0.0f, 60.0f},
                                     {0x4A513BB8u, 0.0f, 0.0f, 240.0f},   {0x53736052u, -170.0f, 0.0f, 24.0f},
                                     {0x87325F8Du, 170.0f, 0.0f, 24.0f},  {0xA7A7D503u, -200.0f, 0.0f, 24.0f},
                                     {0x73E6EADCu, 200.0f, 0.0f, 24.0f}}));
    // One second long where most scenes here last two; every bar of every page shows this scene.
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"vip_bar", 1.0f));
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"vip_zones", kSceneSeconds));
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"vip_list_place", kSceneSeconds));
    // Shared by the team and player high pages, which then add a second panel of their own.
    MenuWriter_AddScene(w, dram, HashedScene(u"vip_record_game", u"VIP_RECORD_",
                                             {{0x386C1780u, 0.0f, 40.0f, 200.0f}, {0x92BFB5E8u, 0.0f, 20.0f, 200.0f},
                                              {0x37F6EBF2u, 0.0f, 0.0f, 200.0f}}));
    {
        // The team and player panels both name their logo material "teamlogo_mat"; the player's
        // adds a photo.
        SCENE_DESC team = HashedScene(u"vip_record_team", u"VIP_RECORD_TEAM_", {{0x5B24E10Cu, 0.0f, 0.0f, 200.0f}});
        MenuWriter_AddPictureMaterial(&team, Hash_Wide(u"teamlogo_mat"));
        MenuWriter_AddScene(w, dram, team);
        SCENE_DESC player = HashedScene(u"vip_record_player", u"VIP_RECORD_PLAYER_",
                                        {{0x17E2E431u, 0.0f, 40.0f, 200.0f}, {0x3020EB44u, 0.0f, 20.0f, 200.0f},
                                         {0xB8A78891u, 0.0f, 0.0f, 200.0f}});
        MenuWriter_AddPictureMaterial(&player, Hash_Wide(u"teamlogo_mat"));
        MenuWriter_AddPictureMaterial(&player, Hash_Wide(u"zplayerphoto"));
        MenuWriter_AddScene(w, dram, player);
    }
    // A page's cells, two columns of rows; the box score's as a table down the left half, so
    // the shot chart on the right keeps its half court to itself.
    const auto BoxScoreCells = [] {
        // Sized at the start because the cells are written by index, not appended. The steps below
        // write 0 to 26 outright, so the cell count must be at least 27, and an index left out
        // would stay an empty entry.
        std::vector<HASHED_FIELD> fields(VIP_BOX_SCORE_CELLS);
        constexpr float kLeft = -300.0f;
        // Cells 0 to 3 are full-width lines at y 140 down to 92; cells 4 and 5 stand far right,
        // level with the first two.
        for (int32_t i = 0; i < 4; ++i) fields[i] = {VipCellNode(i), kLeft, 140.0f - 16.0f * static_cast<float>(i), 280.0f};
        for (int32_t i = 4; i < 6; ++i) fields[i] = {VipCellNode(i), 280.0f, 140.0f - 16.0f * static_cast<float>(i - 4), 20.0f};
        // the line score: a header row, then home and away, each a name and six figures
        for (int32_t row = 0; row < 3; ++row) {
            const float y = 70.0f - 16.0f * static_cast<float>(row);
            // Seven cells a row: the names are 6, 13 and 20, each followed by its six figures, the
            // last being cell 26. The figures run from x -180 to -60, 22 wide in steps of 24.
            fields[6 + 7 * row] = {VipCellNode(6 + 7 * row), kLeft, y, 110.0f};
            for (int32_t k = 0; k < 6; ++k)
                fields[7 + 7 * row + k] = {VipCellNode(7 + 7 * row + k), -180.0f + 24.0f * static_cast<float>(k), y, 22.0f};
        }
        // the leaders: a label, then home and away, for points, rebounds and assists; the shooting
        for (int32_t i = 27; i < VIP_BOX_SCORE_CELLS; ++i) {
            // Groups of three cells. Lines are 16 apart and groups 56, that is three lines and a
            // gap of 8: cell 27 is at y 14, cell 29 at -18 and cell 30 opens the next group at
            // -42.
            const int32_t block = (i - 27) / 3, line = (i - 27) % 3;
            fields[i] = {VipCellNode(i), kLeft, 14.0f - 56.0f * static_cast<float>(block) - 16.0f * static_cast<float>(line), 280.0f};
        }
        return fields;
    };
    // The plain arrangement for the other pages: even cells left, odd cells right, a pair to a
    // line. Cells 0 and 1 are at y 160; with 25 cells the last, number 24, stands alone on the
    // left at 160 - 192 = -32.
    const auto Rows = [](int32_t count) {
        std::vector<HASHED_FIELD> fields;
        for (int32_t i = 0; i < count; ++i)
            fields.push_back({VipCellNode(i), i % 2 == 0 ? -150.0f : 150.0f, 160.0f - 16.0f * static_cast<float>(i / 2), 280.0f});
        return fields;
    };
    // What varies from page to page. The header and page bar are not listed, since the loop gives
    // them to each page.
    struct PAGE {
        const char16_t* layout;
        // Zero means that the page gets neither a cell scene nor a cell element. For the box score
        // it is merely tested against zero, as BoxScoreCells fixes its own number.
        int32_t cells;
        // Element names, one a bar from the top down; an empty list adds nothing, and so for the
        // zones.
        std::vector<NAME_HASH> bars;
        std::vector<NAME_HASH> zones;
        int32_t highs;  // 0 none, 1 team, 2 player
        bool list;
    };
    // A new page is a new row here, as long as it is made of these parts; the loop below builds
    // its layout under the row's name.
    const PAGE pages[] = {
        {u"vip_boxscore", VIP_BOX_SCORE_CELLS, {}, {}, 0, false},
        {u"vip_careeraverage", 0, {}, {}, 0, true},
        {u"vip_teamhighs", 0, {}, {}, 1, true},
        {u"vip_playerhighs", 0, {}, {}, 2, true},
        {u"vip_playcalloffense", 20, {}, {}, 0, false},
        {u"vip_playcalldefense", 20, {}, {}, 0, false},
        {u"vip_shooting", 25, {0x167AD6FAu, 0x960A0CAEu, 0x0F035D14u, 0x78046D82u, 0xE660F821u, 0x9167C8B7u}, {}, 0, false},
        {u"vip_generaloffense", 4, {0x7B4D25BAu}, {0x65F99422u, 0x8CADB51Bu}, 0, false},
        {u"vip_generaldefense", 9, {0x7DE59C3Cu, 0xE4ECCD86u, 0x93EBFD10u, 0x0D8F68B3u}, {}, 0, false},
    };
    for (const PAGE& p : pages) {
        LAYOUT_WRITER_LAYOUT layout;
        layout.elements.push_back(Placed(0x4409A196u, u"vip_header", 320.0f, 60.0f));
        layout.elements.push_back(Placed(0x57D5BC8Eu, u"vip_pagebar", 320.0f, 100.0f));
        if (p.cells > 0) {
            // The layout's name in front keeps the scenes apart, as in "vip_shooting_cells". The
            // element name and the field prefix stay the same on all pages, so cell i is found the
            // same way whichever page is open.
            const std::u16string scene = std::u16string(p.layout) + u"_cells";
            // The box score is recognised by its layout name, so renaming it in the table alone
            // would drop it to the two-column arrangement.
            const bool boxScore = std::u16string(p.layout) == u"vip_boxscore";
            MenuWriter_AddScene(w, dram, HashedScene(scene, u"VIP_CELL_", boxScore ? BoxScoreCells() : Rows(p.cells)));
            layout.elements.push_back(Placed(VIP_CELL_ELEMENT, scene.c_str(), 320.0f, 260.0f));
        }
        // Six bars, the most on a page, reach from y 180 to 300.
        for (size_t b = 0; b < p.bars.size(); ++b)
            layout.elements.push_back(Placed(p.bars[b], u"vip_bar", 480.0f, 180.0f + 24.0f * static_cast<float>(b)));
        // Two zone models side by side, at x 200 and 400.
        for (size_t z = 0; z < p.zones.size(); ++z)
            layout.elements.push_back(Placed(p.zones[z], u"vip_zones", 200.0f + 200.0f * static_cast<float>(z), 340.0f));
        if (p.list) layout.elements.push_back(Placed(Hash_Wide(u"vipstat_spreadsheet"), u"vip_list_place", 320.0f, 280.0f));
        if (p.highs > 0) {
            layout.elements.push_back(Placed(0x3E16FC38u, u"vip_record_game", 520.0f, 160.0f));
            // The element name and its scene are picked by the same test twice and must stay in
            // step. Any value above zero other than 1 takes the player's panel.
            layout.elements.push_back(Placed(p.highs == 1 ? 0x82DA5E3Du : 0x3E355EB8u,
                                             p.highs == 1 ? u"vip_record_team" : u"vip_record_player", 520.0f, 260.0f));
        }
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(p.layout), layout);
    }
    {
        SCENE_DESC item = HashedScene(u"vip_assign_item", u"VIP_ASSIGN_ITEM_", {{0x48345246u, 0.0f, 0.0f, 200.0f}});
        MenuWriter_AddPictureMaterial(&item, Hash_Wide(u"cursor_mat"));
        MenuWriter_AddScene(w, dram, item);
        // The order gives the place, as in the plain arrangement above, but the hashes are listed
        // because these cells do not come from VipCellNode. The first two also occur in the player
        // record and header scenes, which is harmless because each field is looked for in its own
        // element's scene.
        constexpr NAME_HASH kNodes[26] = {
            0x17E2E431u, 0x547F4FB8u, 0xB3704150u, 0xD437B464u, 0xB03A4870u, 0x293319CAu, 0x5E34295Cu,
            0xC050BCFFu, 0xB7578C69u, 0x2E5EDDD3u, 0x5959ED45u, 0xC9E6F0D4u, 0xB184FEAFu, 0x288DAF15u,
            0x5F8A9F83u, 0xC1EE0A20u, 0xB6E93AB6u, 0x2FE06B0Cu, 0x58E75B9Au, 0xC858460Bu, 0xA623B276u,
            0x3F2AE3CCu, 0x482DD35Au, 0xD64946F9u, 0xA14E766Fu, 0x384727D5u};
        std::vector<HASHED_FIELD> fields;
        for (int32_t i = 0; i < 26; ++i)
            fields.push_back({kNodes[i], i % 2 == 0 ? -150.0f : 150.0f, 160.0f - 16.0f * static_cast<float>(i / 2), 280.0f});
        MenuWriter_AddScene(w, dram, HashedScene(u"vip_assign_cells", u"VIP_ASSIGN_", fields));
        LAYOUT_WRITER_LAYOUT assign;
        const NAME_HASH items[3] = {0x830E5230u, 0x1A07038Au, 0x6D00331Cu};
        // Three items over one scene, at y 160, 190 and 220, each with its own cursor material
        // through that scene.
        for (int32_t i = 0; i < 3; ++i) assign.elements.push_back(Placed(items[i], u"vip_assign_item", 140.0f, 160.0f + 30.0f * static_cast<float>(i)));
        assign.elements.push_back(Placed(0x345E6875u, u"vip_assign_cells", 400.0f, 260.0f));
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"vip_teamassign"), assign);
    }
    {
        SCENE_DESC picture = MenuWriter_PlainScene(u"vip_avatar_picture", kSceneSeconds);
        MenuWriter_AddPictureMaterial(&picture, Hash_Wide(u"avatarlogo_mat"));
        MenuWriter_AddScene(w, dram, picture);
        MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"vip_avatar_arrow", 0.5f));
        LAYOUT_WRITER_LAYOUT avatars;
        // Left to right: the index sets the place, from x 120 to 520 in steps of 100.
        const NAME_HASH strip[5] = {0x7F9481DBu, 0xE69DD061u, 0x63B8A3DEu, 0x919AE0F7u, 0x0FFE7554u};
        for (int32_t i = 0; i < 5; ++i) avatars.elements.push_back(Placed(strip[i], u"vip_avatar_picture", 120.0f + 100.0f * static_cast<float>(i), 240.0f));
        // The arrows stand 60 outside the first and last picture, at x 60 and 580. A wider strip
        // has to move them as well.
        avatars.elements.push_back(Placed(0xB25A4F48u, u"vip_avatar_arrow", 60.0f, 240.0f));
        avatars.elements.push_back(Placed(0x5CE8A40Du, u"vip_avatar_arrow", 580.0f, 240.0f));
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"vip_avatarassign"), avatars);
    }
    // A layout without elements: the page can be found under this name and draws nothing of its
    // own.
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"default_layout"), LAYOUT_WRITER_LAYOUT{});
}

}  // namespace

// Expects a block number already obtained from the same writer. The screens refer to no scene of
// one another, so their order here is free; within a screen the scenes and layouts are added by
// that screen's own function.
void InGameMenuWriter_AddLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    AddCameraMenu(w, dram);
    AddScoringSummary(w, dram);
    AddPlaybooks(w, dram);
    AddPlayEditorPanel(w, dram);
    AddPracticeMenus(w, dram);
    AddTutorialMenus(w, dram);
    AddVipScreens(w, dram);
}
