#include "tools/menus/commonscreenwriter.h"

#include <string>

#include "tools/menus/menuwriters.h"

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

}  // namespace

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
}
