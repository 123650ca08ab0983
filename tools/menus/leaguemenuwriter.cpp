#include "tools/menus/leaguemenuwriter.h"

#include <string>

#include "tools/menus/menuwriters.h"

namespace {

constexpr float kSceneSeconds = 2.0f;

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
        e.offset = VECTOR4{elements[i].x, elements[i].y, 0.0f, 0.0f};
        layout.elements.push_back(e);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(name), layout);
}

}  // namespace

void LeagueMenuWriter_AddLayouts(ARCHIVE_WRITER* w, uint32_t dram, uint32_t which)
{
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"league_menu_panel", kSceneSeconds));
    // The bar's column and its eight row nodes, which the pointer picks rows by.
    static const PLACED kBar[] = {{u"quicknav_column", 120, 240}, {u"row_0", 120, 120}, {u"row_1", 120, 150},
                                  {u"row_2", 120, 180},           {u"row_3", 120, 210}, {u"row_4", 120, 240},
                                  {u"row_5", 120, 270},           {u"row_6", 120, 300}, {u"row_7", 120, 330}};
    AddLayout(w, dram, u"quicknav", u"league_menu_panel", kBar, static_cast<int32_t>(sizeof(kBar) / sizeof(kBar[0])));
    // The bar's seven templates, bound by name whenever it opens: the same column and rows.
    for (const char16_t* name : {u"template_navigation", u"template_online_navigation", u"template_quicknav2",
                                 u"template_quicknav3", u"template_quicknav4", u"template_quicknav5", u"template_quicknav"})
        AddLayout(w, dram, name, u"league_menu_panel", kBar, static_cast<int32_t>(sizeof(kBar) / sizeof(kBar[0])));
    if (which & LEAGUEMENU_FRONT_END) {
        static const PLACED kQuit[] = {{u"quit_panel", 320, 240}};
        AddLayout(w, dram, u"gamemode_quit", u"league_menu_panel", kQuit, 1);
    }
    if (which & LEAGUEMENU_IN_GAME) {
        static const PLACED kPause[] = {{u"pause_backdrop", 320, 240}, {u"mat_overlay1", 320, 240}, {u"pause_title", 320, 60}};
        AddLayout(w, dram, u"game_pause", u"league_menu_panel", kPause, 3);
        static const PLACED kSubs[] = {{u"substitution_list", 320, 260}, {u"substitution_portrait", 540, 120},
                                       {u"substitution_page", 320, 60}};
        AddLayout(w, dram, u"substitution_menu", u"league_menu_panel", kSubs, 3);
    }
}
