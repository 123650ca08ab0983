#include "tools/menus/commonscreenwriter.h"

#include <string>

#include "hpl/code/menus/jukeboxmenu.h"
#include "hpl/code/menus/profilescreen.h"
#include "tools/menus/menuwriters.h"
#include "tools/scene/hashname.h"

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
    layout.elements.push_back(LayoutWriter_PlacedElement(Hash_Narrow("CONTROLBINDING_BANNER"), u"controlbinding_banner", 320.0f, 60.0f));
    layout.elements.push_back(LayoutWriter_PlacedElement(Hash_Narrow("CONTROLBINDING_PANEL"), u"controlbinding_panel", 207.0f, 289.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"controlbinding_menu"), layout);
}

// The jukebox pages: the playlist's button panel, the biography's 17 line nodes with its scroll
// marker, and the transport panel.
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
    LAYOUT_WRITER_LAYOUT playlist;
    playlist.elements.push_back(LayoutWriter_PlacedElement(JUKEBOX_LIST_BUTTONS_ELEMENT, u"beats_playlist_buttons", 320.0f, 450.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"m4_beats_playlist"), playlist);
    LAYOUT_WRITER_LAYOUT page;
    page.elements.push_back(LayoutWriter_PlacedElement(JUKEBOX_BIO_TEXT_ELEMENT, u"beats_bio_text", 220.0f, 230.0f));
    page.elements.push_back(LayoutWriter_PlacedElement(JUKEBOX_BIO_SCROLL_ELEMENT, u"beats_bio_scroll", 398.0f, 228.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"m4_beats_bio"), page);
    LAYOUT_WRITER_LAYOUT panel;
    panel.elements.push_back(LayoutWriter_PlacedElement(JUKEBOX_PANEL_ELEMENT, u"beats_panel_buttons", 320.0f, 400.0f));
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
    for (const char* name : {"mat_cursor", "mat_icon_attached", "mat_icon_detached"}) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow(name);
        m.flags = 0;
        m.layerMask = 0xFFFFFFFFu;
        card.materials.push_back(m);
    }
    MenuWriter_AddScene(w, dram, card);
    LAYOUT_WRITER_LAYOUT layout;
    const float kX[PROFILE_SCREEN_SLOTS] = {180.0f, 180.0f, 180.0f, 460.0f, 460.0f};
    const float kY[PROFILE_SCREEN_SLOTS] = {140.0f, 240.0f, 340.0f, 140.0f, 240.0f};
    for (int32_t s = 0; s < PROFILE_SCREEN_SLOTS; ++s)
        layout.elements.push_back(LayoutWriter_PlacedElement(PROFILE_SLOT_ELEMENTS[s], u"player_profile_slot", kX[s], kY[s]));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"player_profiles"), layout);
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
        {4, id(7), id(8), u"Art", u"Grafik", u"Eli Strand"},
        {6, 0, 0, nullptr, nullptr, nullptr},
        {3, id(9), 0, u"Sound", u"Ton", nullptr},
        {2, id(10), id(11), u"Music", u"Musik", u"Fay Lindqvist"},
        {2, id(12), id(13), u"Testing", u"Test", u"Gus Moreau"},
        {5, 0, 0, nullptr, nullptr, nullptr},
        {3, id(14), 0, u"Thanks for playing", u"Danke f\u00fcrs Spielen", nullptr},
    };
    return kLines;
}

void CommonScreenWriter_AddLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, CardScene());
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"teamprofile_hint", kSceneSeconds));
    LAYOUT_WRITER_LAYOUT layout;
    layout.elements.push_back(LayoutWriter_PlacedElement(Hash_Narrow("TEAMPROFILE_LEFT"), u"teamprofile_card", 160.0f, 200.0f));
    layout.elements.push_back(LayoutWriter_PlacedElement(Hash_Narrow("TEAMPROFILE_RIGHT"), u"teamprofile_card", 480.0f, 200.0f));
    // The page element the screens show only while no game is loaded.
    layout.elements.push_back(LayoutWriter_PlacedElement(0x42ACFE7Du, u"teamprofile_hint", 320.0f, 420.0f));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"teamprofile"), layout);
    AddControlBinding(w, dram);
    AddJukebox(w, dram);
    AddProfiles(w, dram);
}
