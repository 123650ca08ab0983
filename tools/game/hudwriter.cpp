/*
 * Builds the substitution panel as a set of small scenes plus one layout that places them. The
 * layout refers to its scenes by name, so the names used there must match those the scenes are
 * built with: subs_backdrop, subs_timing and subs_row followed by the row digit.
 * HudWriter_AddSubstitution adds the scenes and then the layout to the same archive.
 */
#include "tools/game/hudwriter.h"

#include <string>

#include "hpl/code/overlay/substitutionoverlay.h"
#include "tools/scene/hashname.h"

namespace {

constexpr float kPanelSeconds = 4.3f;  // the sequence's last segment ends here
constexpr float kRowHeight = 34.0f;

// Appends a single character, so n must be 0 to 9; 10 would give ':' instead of two digits.
std::u16string Numbered(const char16_t* prefix, int32_t n) { return prefix + std::u16string(1, static_cast<char16_t>(u'0' + n)); }

// A text node moved into place by the translation row of its local matrix; the node's name is the
// text's with _node added.
SCENE_NODE_DESC Field(const std::u16string& name, float x, float y, float width)
{
    MENU_WRITER_TEXT t;
    t.node = name + u"_node";
    t.textName = name;
    t.boxWidth = width;
    SCENE_NODE_DESC n = MenuWriter_TextNode(t);
    n.local.m[3][0] = x;
    n.local.m[3][1] = y;
    return n;
}

// The index names the mesh and picks its material, so it must equal the number of materials
// already in the scene. The material uses effect 0, which the caller has to push.
void AddQuad(SCENE_DESC* d, const char16_t* material, uint16_t index, float x0, float y0, float x1, float y1, uint32_t colour)
{
    SCENE_MATERIAL m;
    m.nameHash = Hash_Wide(material);
    m.effect = 0;
    d->materials.push_back(m);
    const std::u16string mesh = Numbered(u"quad", index);
    d->meshes.push_back(Scene_ColourQuadMesh(mesh, x0, y0, x1, y1, colour, index));
    SCENE_NODE_DESC n;
    n.name = mesh + u"_node";
    n.meshName = mesh;
    d->nodes.push_back(n);
}

SCENE_DESC BackdropScene()
{
    SCENE_DESC d = MenuWriter_PlainScene(u"subs_backdrop", kPanelSeconds);
    d.effects.push_back(Scene_ColourEffect(Hash_Narrow("subs_backdrop_fx")));
    AddQuad(&d, u"subs_backdrop_mat", 0, -300.0f, -200.0f, 300.0f, 200.0f, 0xC0101828u);
    return d;
}

LAYOUT_WRITER_ELEMENT Element(NAME_HASH name, const std::u16string& scene, float y)
{
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", scene.c_str());
    // The given hash replaces the element's name, so the panel's key need not be the hash of any
    // text.
    e.name = name;
    e.offset = VECTOR4{0.0f, y, 0.0f, 0.0f};
    return e;
}

}  // namespace

SCENE_DESC HudWriter_SubstitutionRowScene(int32_t row)
{
    SCENE_DESC d = MenuWriter_PlainScene(Numbered(u"subs_row", row), kPanelSeconds);
    d.effects.push_back(Scene_ColourEffect(Hash_Wide((Numbered(u"subs_row", row) + u"_fx").c_str())));
    // The first side's rows start at x -290 and the other side's at 10, so both fit the backdrop's
    // -300 to 300.
    const float x = row < SUBSTITUTION_SLOTS ? -290.0f : 10.0f;
    d.nodes.push_back(Field(HashName_Make(u"NAME", SUBSTITUTION_NAME_FIELD), x + 70.0f, 0.0f, 200.0f));
    d.nodes.push_back(Field(HashName_Make(u"SLOT", SUBSTITUTION_SLOT_FIELD), x + 40.0f, 0.0f, 30.0f));
    AddQuad(&d, SUBSTITUTION_PORTRAIT_MATERIAL, 0, x, -14.0f, x + 28.0f, 14.0f, 0xFFFFFFFFu);
    AddQuad(&d, SUBSTITUTION_ICON_MATERIAL, 1, x + 260.0f, -8.0f, x + 276.0f, 8.0f, 0xFF40C040u);
    return d;
}

LAYOUT_WRITER_LAYOUT HudWriter_SubstitutionLayout()
{
    LAYOUT_WRITER_LAYOUT l;
    l.name = SUBSTITUTION_LAYOUT;
    l.elements.push_back(Element(SUBSTITUTION_PANEL_ELEMENTS[0], u"subs_backdrop", 0.0f));
    l.elements.push_back(Element(SUBSTITUTION_PANEL_ELEMENTS[1], u"subs_timing", 0.0f));
    l.elements.push_back(Element(SUBSTITUTION_EXTRA_ELEMENT, u"subs_timing", 0.0f));
    for (int32_t row = 0; row < SUBSTITUTION_ROWS; ++row) {
        // The modulo restarts the second side at the top. With five slots, row 7 is the third of
        // its side: 80 - 34 * 2 = 12.
        const float y = 80.0f - kRowHeight * static_cast<float>(row % SUBSTITUTION_SLOTS);
        l.elements.push_back(Element(SUBSTITUTION_ROW_ELEMENTS[row], Numbered(u"subs_row", row), y));
    }
    return l;
}

void HudWriter_AddSubstitution(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, BackdropScene());
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"subs_timing", kPanelSeconds));
    for (int32_t row = 0; row < SUBSTITUTION_ROWS; ++row) MenuWriter_AddScene(w, dram, HudWriter_SubstitutionRowScene(row));
    LayoutWriter_AddToArchive(w, dram, SUBSTITUTION_LAYOUT, HudWriter_SubstitutionLayout());
}
