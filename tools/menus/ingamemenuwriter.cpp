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

LAYOUT_WRITER_ELEMENT Placed(NAME_HASH name, const char16_t* scene, float x, float y)
{
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", scene);
    e.name = name;
    e.offset = VECTOR4{x, y, 0.0f, 0.0f};
    return e;
}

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

}  // namespace

void InGameMenuWriter_AddLayouts(ARCHIVE_WRITER* w, uint32_t dram) { AddCameraMenu(w, dram); }
