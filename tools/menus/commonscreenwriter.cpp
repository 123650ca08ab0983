#include "tools/menus/commonscreenwriter.h"

#include <initializer_list>
#include <string>

#include "hpl/code/menus/jukeboxmenu.h"
#include "hpl/code/menus/profilescreen.h"
#include "hpl/code/menus/trophyroom.h"
#include "tools/menus/menuwriters.h"
#include "tools/scene/hashname.h"
#include "tools/scene/scene.h"

namespace {

constexpr float kSceneSeconds = 2.0f;
constexpr uint32_t kFont = 0x5F578240u;

// A team card: three ratings and the team's name down the card, the logo material above them.
SCENE_DESC CardScene()
{
    SCENE_DESC d = MenuWriter_PlainScene(u"teamprofile_card", kSceneSeconds);
    const char16_t* fields[] = {u"TEXT_RATING_A", u"TEXT_RATING_B", u"TEXT_RATING_BLEND", u"TEXT_TEAMNAME"};
    for (int32_t i = 0; i < 4; ++i) {
        MENU_WRITER_TEXT text;
        text.node = std::u16string(fields[i]) + u"_node";
        text.textName = fields[i];
        text.fontId = kFont;
        text.boxWidth = 160.0f;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = -60.0f;
        node.local.m[3][1] = -40.0f - 24.0f * static_cast<float>(i);
        d.nodes.push_back(node);
    }
    SCENE_MATERIAL logo;
    logo.nameHash = Hash_Narrow("logo_mat");
    logo.flags = 0;
    logo.layerMask = 0xFFFFFFFFu;
    d.materials.push_back(logo);
    return d;
}

// The control binding screen: the banner with the binding page's title and the device's name
// over the binding list's panel.
void AddControlBinding(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC banner = MenuWriter_PlainScene(u"controlbinding_banner", kSceneSeconds);
    const char16_t* fields[] = {u"TEXT_PAGE_TITLE", u"TEXT_DEVICE"};
    for (int32_t i = 0; i < 2; ++i) {
        MENU_WRITER_TEXT text;
        text.node = std::u16string(fields[i]) + u"_node";
        text.textName = fields[i];
        text.fontId = kFont;
        text.boxWidth = 320.0f;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][1] = -24.0f * static_cast<float>(i);
        banner.nodes.push_back(node);
    }
    MenuWriter_AddScene(w, dram, banner);
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"controlbinding_panel", kSceneSeconds));
    LAYOUT_WRITER_LAYOUT layout;
    layout.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("CONTROLBINDING_BANNER"), u"controlbinding_banner", 320.0f, 60.0f));
    layout.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("CONTROLBINDING_PANEL"), u"controlbinding_panel", 207.0f, 289.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"controlbinding_menu"), layout);
}

// A plate over one material whose effect samples the texture bound at the given parameter: the
// picture bound there is what the plate shows, top row at the top.
SCENE_DESC TexturedPlate(const std::u16string& name, NAME_HASH material, const char* slot, NAME_HASH param, float half)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Narrow("menu_plate_fx"));
    fx.slots = {EB_SLOT{slot, 0, true, 0, -1, param}};
    EB_PASS& pass = fx.techniques[0].passes[0];
    pass.pixelShader = "ps.plain";
    pass.pixelConstant = {0, 0x3F800000u, 0x3F800000u, 0x3F800000u, 0x3F800000u};
    pass.samplers = {{0, 0}};
    d.effects.push_back(fx);
    SCENE_MATERIAL m;
    m.nameHash = material;
    m.effect = 0;
    m.flags = 0x2;  // stored form: bound with its effect
    m.layerMask = 0xFFFFFFFFu;
    d.materials.push_back(m);
    SCENE_MESH mesh = Scene_ColourQuadMesh(name + u"_mesh", -half, -half, half, half, 0xFFFFFFFFu, 0);
    static constexpr float kQuadUv[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
    MenuWriter_AddTextureCoordinates(&mesh, kQuadUv);
    d.meshes.push_back(mesh);
    SCENE_NODE_DESC node;
    node.name = name + u"_plate";
    node.meshName = name + u"_mesh";
    node.flags = 0x04;  // never culled
    d.nodes.push_back(node);
    return d;
}

// The jukebox pages: the playlist's button panel, the biography's 17 line nodes with its scroll
// marker, the album picture on both, and the transport panel.
void AddJukebox(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC bio = MenuWriter_PlainScene(u"beats_bio_text", kSceneSeconds);
    for (int32_t i = 0; i < JUKEBOX_BIO_VISIBLE; ++i) {
        const char16_t digits[3] = {static_cast<char16_t>(u'0' + i / 10), static_cast<char16_t>(u'0' + i % 10), 0};
        MENU_WRITER_TEXT text;
        text.textName = std::u16string(u"TEXT_BIO_LINE_") + digits;
        text.node = text.textName + u"_node";
        text.fontId = JUKEBOX_BIO_FONT;
        text.boxWidth = static_cast<float>(JUKEBOX_BIO_WIDTH);
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = -165.0f;
        node.local.m[3][1] = 100.0f - 12.5f * static_cast<float>(i);
        bio.nodes.push_back(node);
    }
    MenuWriter_AddScene(w, dram, bio);
    for (const char16_t* scene : {u"beats_bio_scroll", u"beats_playlist_buttons", u"beats_panel_buttons"})
        MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(scene, kSceneSeconds));
    MenuWriter_AddScene(w, dram, TexturedPlate(u"beats_album", Hash_Wide(JUKEBOX_ALBUM_MATERIAL), "BaseSampler", JUKEBOX_ALBUM_PARAM, 48.0f));
    LAYOUT_WRITER_LAYOUT playlist;
    playlist.elements.push_back(LayoutWriter_ScreenElement(JUKEBOX_LIST_BUTTONS_ELEMENT, u"beats_playlist_buttons", 320.0f, 450.0f));
    playlist.elements.push_back(LayoutWriter_ScreenElement(JUKEBOX_ALBUM_ELEMENT, u"beats_album", 560.0f, 56.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"m4_beats_playlist"), playlist);
    LAYOUT_WRITER_LAYOUT page;
    page.elements.push_back(LayoutWriter_ScreenElement(JUKEBOX_BIO_TEXT_ELEMENT, u"beats_bio_text", 220.0f, 230.0f));
    page.elements.push_back(LayoutWriter_ScreenElement(JUKEBOX_BIO_SCROLL_ELEMENT, u"beats_bio_scroll", 398.0f, 228.0f));
    page.elements.push_back(LayoutWriter_ScreenElement(JUKEBOX_ALBUM_ELEMENT, u"beats_album", 520.0f, 160.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"m4_beats_bio"), page);
    LAYOUT_WRITER_LAYOUT panel;
    panel.elements.push_back(LayoutWriter_ScreenElement(JUKEBOX_PANEL_ELEMENT, u"beats_panel_buttons", 320.0f, 400.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"m4beats_panel"), panel);
}

// The player profiles screen: five slot cards, slots 0 to 2 down the left, 3 and 4 beside 0 and
// 1; each card has its number and name fields, the cursor material and the pad's two icons.
void AddProfiles(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC card = MenuWriter_PlainScene(u"player_profile_slot", kSceneSeconds);
    const NAME_HASH fields[] = {PROFILE_NODE_SLOT_NUMBER, PROFILE_NODE_NAME};
    for (int32_t i = 0; i < 2; ++i) {
        MENU_WRITER_TEXT text;
        text.textName = HashName_Make(i == 0 ? u"TEXT_SLOT_NUMBER_" : u"TEXT_PROFILE_NAME_", fields[i]);
        text.node = text.textName + u"_node";
        text.fontId = kFont;
        text.boxWidth = i == 0 ? 40.0f : 180.0f;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = i == 0 ? -100.0f : -50.0f;
        card.nodes.push_back(node);
    }
    // The cursor's band under the number and name, and the pad's icon before the number: green
    // while the pad is there, grey once it is gone.
    MenuWriter_AddBand(&card, u"player_profile_cursor", Hash_Narrow("mat_cursor"), -112.0f, -9.0f, 135.0f, 15.0f);
    MenuWriter_AddBand(&card, u"player_profile_attached", Hash_Narrow("mat_icon_attached"), -132.0f, -5.0f, -118.0f, 9.0f, 0xFF40C060u);
    MenuWriter_AddBand(&card, u"player_profile_detached", Hash_Narrow("mat_icon_detached"), -132.0f, -5.0f, -118.0f, 9.0f, 0xFF808080u);
    MenuWriter_AddScene(w, dram, card);
    LAYOUT_WRITER_LAYOUT layout;
    const float kX[PROFILE_SCREEN_SLOTS] = {180.0f, 180.0f, 180.0f, 460.0f, 460.0f};
    const float kY[PROFILE_SCREEN_SLOTS] = {140.0f, 240.0f, 340.0f, 140.0f, 240.0f};
    for (int32_t s = 0; s < PROFILE_SCREEN_SLOTS; ++s)
        layout.elements.push_back(LayoutWriter_ScreenElement(PROFILE_SLOT_ELEMENTS[s], u"player_profile_slot", kX[s], kY[s]));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"player_profiles"), layout);
}

// A text field found by its name hash alone.
SCENE_NODE_DESC TrophyText(NAME_HASH field, float x, float y, float width)
{
    MENU_WRITER_TEXT text;
    text.textName = HashName_Make(u"TROPHY_TEXT_", field);
    text.node = text.textName + u"_node";
    text.fontId = kFont;
    text.boxWidth = width;
    SCENE_NODE_DESC node = MenuWriter_TextNode(text);
    node.local.m[3][0] = x;
    node.local.m[3][1] = y;
    return node;
}

// The trophy room, top to bottom: the room's caption, the profile's caption between the two
// profile hints, the large trophy, its title and earned state, the row's seven locators, the
// selected trophy's description, the profile's and the count's captions; the two arrows and the
// list panel the room keeps hidden; and its loading screen. No two texts share a line's room.
void AddTrophyRoom(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC main = MenuWriter_PlainScene(u"trophyroom_main", kSceneSeconds);
    main.nodes.push_back(MenuWriter_MarkerNode(u"locator_main_node", u"locator_main", 0.0f, 0.0f, 0.0f));
    main.nodes.push_back(TrophyText(0xBD6C5937u, -300.0f, 130.0f, 180.0f));
    main.nodes.push_back(TrophyText(0x17F1204Du, -90.0f, 130.0f, 180.0f));
    main.nodes.push_back(TrophyText(0x692D66E8u, 120.0f, 130.0f, 180.0f));
    MenuWriter_AddScene(w, dram, main);
    SCENE_DESC row = MenuWriter_PlainScene(u"trophyroom_row", kSceneSeconds);
    for (int32_t k = 1; k < TROPHY_LOCATORS; ++k) {
        const std::u16string name = u"locator" + std::u16string(1, static_cast<char16_t>(u'0' + k));
        row.nodes.push_back(MenuWriter_MarkerNode(name + u"_node", name, -240.0f + 80.0f * static_cast<float>(k - 1), 0.0f,
                                                  static_cast<float>(k)));
    }
    MenuWriter_AddScene(w, dram, row);
    // From the room's caption at the top: the trophy's title and earned state below the large
    // trophy, the two captions along the bottom.
    SCENE_DESC info = MenuWriter_PlainScene(u"trophyroom_info", kSceneSeconds);
    info.nodes.push_back(TrophyText(0xCA5F7EE1u, -60.0f, 0.0f, 200.0f));
    info.nodes.push_back(TrophyText(0x09FD75A4u, -150.0f, -240.0f, 300.0f));
    info.nodes.push_back(TrophyText(0xDB787781u, -150.0f, -264.0f, 300.0f));
    info.nodes.push_back(TrophyText(0x5FFB9553u, -300.0f, -412.0f, 260.0f));
    info.nodes.push_back(TrophyText(0x0AE9B5B9u, 80.0f, -412.0f, 220.0f));
    MenuWriter_AddScene(w, dram, info);
    SCENE_DESC desc = MenuWriter_PlainScene(u"trophyroom_desc", kSceneSeconds);
    desc.nodes.push_back(TrophyText(0x8EF871F7u, -200.0f, 0.0f, 400.0f));
    MenuWriter_AddScene(w, dram, desc);
    for (const char16_t* scene : {u"trophyroom_arrow_prev", u"trophyroom_arrow_next", u"trophyroom_list", u"trophyroom_loading_panel"})
        MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(scene, 0.5f));
    LAYOUT_WRITER_LAYOUT room;
    room.elements.push_back(LayoutWriter_ScreenElement(TROPHY_INFO_ELEMENT, u"trophyroom_info", 320.0f, 30.0f));
    room.elements.push_back(LayoutWriter_ScreenElement(TROPHY_MAIN_ELEMENT, u"trophyroom_main", 320.0f, 200.0f));
    room.elements.push_back(LayoutWriter_ScreenElement(TROPHY_ROW_ELEMENT, u"trophyroom_row", 320.0f, 360.0f));
    room.elements.push_back(LayoutWriter_ScreenElement(TROPHY_DESC_ELEMENT, u"trophyroom_desc", 320.0f, 405.0f));
    room.elements.push_back(LayoutWriter_ScreenElement(TROPHY_PREV_ARROW, u"trophyroom_arrow_prev", 48.0f, 140.0f));
    room.elements.push_back(LayoutWriter_ScreenElement(TROPHY_NEXT_ARROW, u"trophyroom_arrow_next", 592.0f, 140.0f));
    room.elements.push_back(LayoutWriter_ScreenElement(TROPHY_LIST_PANEL, u"trophyroom_list", 320.0f, 240.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"trophy_room"), room);
    LAYOUT_WRITER_LAYOUT loading;
    loading.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("TROPHYROOM_LOADING"), u"trophyroom_loading_panel", 320.0f, 240.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"trophyroom_loading"), loading);
}

// A model under a name hash of its own.
void AddModel(ARCHIVE_WRITER* w, uint32_t dram, NAME_HASH name, const SCENE_DESC& d)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    w->SetData(w->AddResource(name, TROPHY_MODEL_TYPE), dram, main);
}

// A model of coloured plates over one material whose effect has the two trophy texture slots.
struct PLATE {
    float x0, y0, x1, y1;
};
SCENE_DESC PlateModel(const std::u16string& name, NAME_HASH material, uint32_t colour, const PLATE* plates, int32_t count)
{
    SCENE_DESC d;
    d.name = name;
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Narrow("trophy_fx"));
    fx.slots = {EB_SLOT{"TrophySurface", 0, false, 0, -1, TROPHY_FIRST_TEXTURE_PARAM},
                EB_SLOT{"TrophyShine", 0, false, 0, -1, TROPHY_SECOND_TEXTURE_PARAM}};
    d.effects.push_back(fx);
    SCENE_MATERIAL m;
    m.nameHash = material;
    m.effect = 0;
    d.materials.push_back(m);
    for (int32_t i = 0; i < count; ++i) {
        const std::u16string part = name + u"_part" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        const PLATE& p = plates[i];
        d.meshes.push_back(Scene_ColourQuadMesh(part + u"_mesh", p.x0, p.y0, p.x1, p.y1, colour, 0));
        SCENE_NODE_DESC node;
        node.name = part;
        node.meshName = part + u"_mesh";
        d.nodes.push_back(node);
    }
    return d;
}

// The save file screens' banner with the page's title field over their list panel; the
// highlight editor's reel picker shows the same list over its own backdrop; the auto-save
// overlay's notice.
void AddSaveScreens(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC banner = MenuWriter_PlainScene(u"memorycard_banner", kSceneSeconds);
    MENU_WRITER_TEXT text;
    text.textName = u"TEXT_PAGE_TITLE";
    text.node = text.textName + u"_node";
    text.fontId = kFont;
    text.boxWidth = 400.0f;
    SCENE_NODE_DESC title = MenuWriter_TextNode(text);
    title.local.m[3][0] = -200.0f;  // from the list's left edge, across its width
    banner.nodes.push_back(title);
    MenuWriter_AddScene(w, dram, banner);
    for (const char16_t* scene : {u"memorycard_panel", u"highlight_backdrop", u"autosave_notice"})
        MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(scene, kSceneSeconds));
    LAYOUT_WRITER_LAYOUT files;
    files.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("MEMORYCARD_BANNER"), u"memorycard_banner", 320.0f, 70.0f));
    files.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("MEMORYCARD_PANEL"), u"memorycard_panel", 320.0f, 255.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"memorycard"), files);
    LAYOUT_WRITER_LAYOUT reels = files;
    reels.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("HIGHLIGHT_BACKDROP"), u"highlight_backdrop", 320.0f, 240.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"highlight_background"), reels);
    LAYOUT_WRITER_LAYOUT notice;
    notice.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("AUTOSAVE_NOTICE"), u"autosave_notice", 560.0f, 420.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"autosave"), notice);
}

// A plain scene of text fields one under the other, from the scene's left edge.
SCENE_DESC FieldLines(const char16_t* name, std::initializer_list<const char16_t*> fields, float width)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    int32_t i = 0;
    for (const char16_t* field : fields) {
        MENU_WRITER_TEXT text;
        text.textName = field;
        text.node = text.textName + u"_node";
        text.fontId = kFont;
        text.boxWidth = width;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = -0.5f * width;
        node.local.m[3][1] = -24.0f * static_cast<float>(i++);
        d.nodes.push_back(node);
    }
    return d;
}

// The online pages: the page's title and second banner over the page, the hint line under it. The
// leaderboard's page is the shared online spreadsheet template: its title element shows the
// board's sheet title, its banner and hint elements the range and the keys.
void AddOnlinePages(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, FieldLines(u"online_banner", {u"TEXT_PAGE_TITLE", u"TEXT_PAGE_BANNER"}, 560.0f));
    MenuWriter_AddScene(w, dram, FieldLines(u"online_sheet_title", {u"TEXT_SHEET_TITLE"}, 560.0f));
    MenuWriter_AddScene(w, dram, FieldLines(u"online_sheet_banner", {u"TEXT_PAGE_BANNER"}, 560.0f));
    MenuWriter_AddScene(w, dram, FieldLines(u"online_hint", {u"TEXT_PAGE_HINT"}, 560.0f));
    LAYOUT_WRITER_LAYOUT page;
    page.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("ONLINE_BANNER"), u"online_banner", 320.0f, 50.0f));
    page.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("ONLINE_HINT"), u"online_hint", 320.0f, 398.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"online_page"), page);
    // The player card's overview: the user's name over its two tables.
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"gamer_overview"), page);
    // The lobby: its title and banner over its lists; the game options and the match search: the
    // same over the option rows.
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"lobby"), page);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"online_options"), page);
    LAYOUT_WRITER_LAYOUT sheet;
    sheet.elements.push_back(LayoutWriter_ScreenElement(0x92BE8E71u, u"online_sheet_title", 320.0f, 40.0f));
    sheet.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("ONLINE_BANNER"), u"online_sheet_banner", 320.0f, 62.0f));
    sheet.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("ONLINE_HINT"), u"online_hint", 320.0f, 398.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"online_spreadsheet"), sheet);
}

// The content service's lists: a banner with the page title and, below it, the result count and
// a hint, over the save screens' list panel.
void AddContentScreens(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC banner = MenuWriter_PlainScene(u"content_banner", kSceneSeconds);
    const struct {
        const char16_t* name;
        float y;
    } kFields[] = {{u"TEXT_PAGE_TITLE", 0.0f}, {u"TEXT_PAGE_COUNT", -28.0f}, {u"TEXT_PAGE_HINT", -56.0f}};
    for (const auto& f : kFields) {
        MENU_WRITER_TEXT text;
        text.textName = f.name;
        text.node = text.textName + u"_node";
        text.fontId = kFont;
        text.boxWidth = 520.0f;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = -260.0f;
        node.local.m[3][1] = f.y;
        banner.nodes.push_back(node);
    }
    MenuWriter_AddScene(w, dram, banner);
    LAYOUT_WRITER_LAYOUT list;
    list.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("CONTENT_BANNER"), u"content_banner", 320.0f, 70.0f));
    list.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("MEMORYCARD_PANEL"), u"memorycard_panel", 320.0f, 255.0f));
    for (const char16_t* layout : {u"rosterdownload", u"m4_download_share", u"m4_reel"})
        LayoutWriter_AddToArchive(w, dram, Hash_Wide(layout), list);
}

}  // namespace

const std::vector<CREDITS_SAMPLE_LINE>& CommonScreenWriter_CreditLines()
{
    constexpr uint32_t kBase = 0x3E2C0001u;
    const auto id = [](uint32_t n) { return kBase + 2u * n; };
    static const std::vector<CREDITS_SAMPLE_LINE> kLines = {
        {1, id(0), 0, u"Credits", u"Mitwirkende", nullptr},
        {5, 0, 0, nullptr, nullptr, nullptr},
        {2, id(1), id(2), u"Game Design", u"Spieldesign", u"Ada Hollis"},
        {2, id(1), id(3), u"Game Design", u"Spieldesign", u"Ben Okafor"},
        {2, id(4), id(5), u"Engineering", u"Programmierung", u"Carla Reyes"},
        {2, id(4), id(6), u"Engineering", u"Programmierung", u"Dev Narang"},
        {2, id(7), id(8), u"Art", u"Grafik", u"Eli Strand"},
        {6, 0, 0, nullptr, nullptr, nullptr},
        {3, id(9), 0, u"Sound", u"Ton", nullptr},
        {2, id(10), id(11), u"Music", u"Musik", u"Fay Lindqvist"},
        {2, id(12), id(13), u"Testing", u"Test", u"Gus Moreau"},
        {5, 0, 0, nullptr, nullptr, nullptr},
        {3, id(14), 0, u"Thanks for playing", u"Danke f\u00fcrs Spielen", nullptr},
    };
    return kLines;
}

std::vector<uint8_t> CommonScreenWriter_TrophyRoomArchive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    // A cup on a stem and a base; the taller the cup, the later the trophy.
    static const uint32_t kMetals[3] = {0xFFD4AF37u, 0xFFC0C0C8u, 0xFFB0703Cu};
    for (int32_t i = 0; i < TROPHY_COUNT; ++i) {
        const float cup = 12.0f + 0.25f * static_cast<float>(i);
        const PLATE plates[3] = {{-12.0f, -20.0f, 12.0f, -14.0f}, {-3.0f, -14.0f, 3.0f, -2.0f}, {-10.0f, -2.0f, 10.0f, -2.0f + cup}};
        const std::u16string name = u"trophy_model_" + std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) +
                                    std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
        AddModel(&w, dram, TrophyRoom_ModelName(i), PlateModel(name, TROPHY_MATERIAL_TABLE[i % TROPHY_MATERIALS].material, kMetals[i % 3], plates, 3));
    }
    const PLATE lock[2] = {{-10.0f, -16.0f, 10.0f, 4.0f}, {-6.0f, 4.0f, 6.0f, 14.0f}};
    AddModel(&w, dram, TROPHY_LOCKED_MODEL, PlateModel(u"trophy_locked", TROPHY_MATERIAL_TABLE[TROPHY_MATERIALS - 1].material, 0xFF606068u, lock, 2));
    const NAME_HASH kTextures[] = {TROPHY_MATERIAL_TABLE[0].texture, TROPHY_MATERIAL_TABLE[7].texture, TROPHY_MATERIAL_TABLE[9].texture,
                                   TROPHY_MATERIAL_TABLE[11].texture, TROPHY_SECOND_TEXTURE};
    const uint32_t kShades[] = {0xFFE0C060u, 0xFFC8C8D0u, 0xFFB87840u, 0xFF9090A0u, 0x40FFFFFFu};
    for (int32_t i = 0; i < 5; ++i) MenuWriter_AddTexture(&w, kTextures[i], 4, 4, kShades[i]);
    return w.WriteStatic();
}

void CommonScreenWriter_AddLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, CardScene());
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"teamprofile_hint", kSceneSeconds));
    LAYOUT_WRITER_LAYOUT layout;
    layout.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("TEAMPROFILE_LEFT"), u"teamprofile_card", 160.0f, 200.0f));
    layout.elements.push_back(LayoutWriter_ScreenElement(Hash_Narrow("TEAMPROFILE_RIGHT"), u"teamprofile_card", 480.0f, 200.0f));
    // The page element the screens show only while no game is loaded.
    layout.elements.push_back(LayoutWriter_ScreenElement(0x42ACFE7Du, u"teamprofile_hint", 320.0f, 420.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"teamprofile"), layout);
    AddControlBinding(w, dram);
    AddJukebox(w, dram);
    AddProfiles(w, dram);
    AddTrophyRoom(w, dram);
    AddSaveScreens(w, dram);
    AddOnlinePages(w, dram);
    AddContentScreens(w, dram);
}
