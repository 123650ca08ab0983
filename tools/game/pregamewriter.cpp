/*
 * Builds the pre-game overlays' scenes and layouts in memory, then stores them in an archive. A
 * scene starts from Panel, which supplies its one effect and a background quad, and gains text
 * fields and coloured quads as further nodes. A layout joins one held element, tied to a scene by
 * that scene's name, with timed clips where the overlay has highlights or cursor moves. No state
 * is kept between calls.
 */
#include "tools/game/pregamewriter.h"

#include <string>

#include "hpl/code/overlay/onlinepregame.h"
#include "hpl/code/overlay/pregameselect.h"
#include "tools/scene/hashname.h"

namespace {

constexpr float kSceneSeconds = 4.0f;
constexpr int32_t kSegmentFrames = 10;  // each row's highlight segment

// Decimal text for 0 to 19 only: from 10 up it writes a 1 and recurses on n - 10, so 12 becomes
// "1" then "2".
std::u16string Number(int32_t n) { return n < 10 ? std::u16string(1, static_cast<char16_t>(u'0' + n)) : u"1" + Number(n - 10); }

SCENE_NODE_DESC Field(const std::u16string& name, float x, float y, float width)
{
    MENU_WRITER_TEXT t;
    t.node = name + u"_node";
    t.textName = name;
    t.boxWidth = width;
    SCENE_NODE_DESC n = MenuWriter_TextNode(t);
    // Row 3 of the local matrix is the translation; the rest stays as MenuWriter_TextNode set it.
    n.local.m[3][0] = x;
    n.local.m[3][1] = y;
    return n;
}

// A quad over its own material (materials and quads are added in step, so the indexes agree).
void AddQuad(SCENE_DESC* d, const std::u16string& material, float x0, float y0, float x1, float y1, uint32_t colour)
{
    // Read before the push_back, so it is the slot the new material takes: 0 for a panel's
    // background, 1 for the next quad.
    const auto index = static_cast<uint16_t>(d->materials.size());
    SCENE_MATERIAL m;
    m.nameHash = Hash_Wide(material.c_str());
    m.effect = 0;
    d->materials.push_back(m);
    const std::u16string mesh = material + u"_quad";
    d->meshes.push_back(Scene_ColourQuadMesh(mesh, x0, y0, x1, y1, colour, index));
    SCENE_NODE_DESC n;
    n.name = mesh + u"_node";
    n.meshName = mesh;
    n.flags = 0x04;  // never culled
    d->nodes.push_back(n);
}

// The effect is pushed here because each material AddQuad makes refers to effect 0, in this call
// and in later ones on the same scene.
SCENE_DESC Panel(const std::u16string& name, uint32_t colour, float x0, float y0, float x1, float y1)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    d.effects.push_back(Scene_ColourEffect(Hash_Wide((name + u"_fx").c_str())));
    AddQuad(&d, name + u"_mat", x0, y0, x1, y1, colour);
    return d;
}

// The overlay's one element, held while it is shown.
LAYOUT_WRITER_ELEMENT Held(NAME_HASH name, const char16_t* scene)
{
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", scene);
    e.name = name;
    e.mode = 3;  // in, loop, out
    // In a 4 second scene the loop runs from 0.5 to 3.5, leaving half a second for each of the
    // ways in and out.
    e.loopIn = 0.5f;
    e.loopOut = kSceneSeconds - 0.5f;
    return e;
}

LAYOUT_WRITER_ELEMENT Clip(NAME_HASH name, int32_t first, int32_t frames)
{
    LAYOUT_WRITER_ELEMENT c;
    c.kind = 3;
    c.name = name;
    c.startFrame = first;
    c.endFrame = first + frames;
    c.loopInFrame = first;
    c.loopOutFrame = first + frames;
    c.clipMode = 1;  // once
    return c;
}

std::u16string SlotField(int32_t kind, int32_t side, int32_t row)
{
    return std::u16string(SLOTSELECT_FIELD_KINDS[kind]) + u"_" + Number(side) + u"_" + Number(row);
}

// A step from 1 to 2 with way "down" hashes "down_1_2", ignoring case, unlike the material names.
NAME_HASH Move(const char16_t* way, int32_t from, int32_t to)
{
    return Hash_WideNoCase((std::u16string(way) + u"_" + Number(from) + u"_" + Number(to)).c_str());
}

}  // namespace

SCENE_DESC PregameWriter_SelectScene()
{
    SCENE_DESC d = Panel(u"pregame_select", 0xD0183048u, -220.0f, -200.0f, 220.0f, 200.0f);
    for (int32_t r = 0; r < PREGAMESELECT_USER_ROWS; ++r) {
        const float y = 150.0f - 28.0f * static_cast<float>(r);
        d.nodes.push_back(Field(u"USER_NAME" + Number(r), -150.0f, y, 260.0f));
        // The first mark carries no number, so row 1 has "check_mark_mat1", while the name fields
        // count from USER_NAME0.
        AddQuad(&d, r == 0 ? u"check_mark_mat" : u"check_mark_mat" + Number(r), -190.0f, y - 8.0f, -174.0f, y + 8.0f, 0xFF40C040u);
    }
    const struct {
        const char16_t* prefix;
        NAME_HASH hash;
        float y;
    } captions[] = {
        {u"SELECTION", PREGAMESELECT_SELECTION_CAPTION, -160.0f}, {u"TITLE", PREGAMESELECT_TITLE_CAPTION, 185.0f},
        {u"HOST", PREGAMESELECT_HOST_CAPTION, -180.0f},           {u"COLUMN", PREGAMESELECT_COLUMN_CAPTIONS[0], 170.0f},
        {u"COLUMN", PREGAMESELECT_COLUMN_CAPTIONS[1], 170.0f},    {u"COLUMN", PREGAMESELECT_COLUMN_CAPTIONS[2], 170.0f},
    };
    float x = -150.0f;
    for (const auto& c : captions) {
        // Compares the text, since equal literals need not share an address. Only COLUMN captions
        // advance x, which places them at -150, -50 and 50.
        const bool column = std::u16string(c.prefix) == u"COLUMN";
        d.nodes.push_back(Field(HashName_Make(c.prefix, c.hash), column ? x : -150.0f, c.y, column ? 90.0f : 300.0f));
        if (column) x += 100.0f;
    }
    return d;
}

LAYOUT_WRITER_LAYOUT PregameWriter_SelectLayout(NAME_HASH name)
{
    LAYOUT_WRITER_LAYOUT l;
    l.name = name;
    l.elements.push_back(Held(PREGAMESELECT_GROUP, u"pregame_select"));
    // One segment a row: the host's row, the user rows, the last row.
    std::vector<NAME_HASH> segments = {PREGAMESELECT_HOST_SEGMENT};
    for (NAME_HASH s : PREGAMESELECT_USER_SEGMENTS) segments.push_back(s);
    segments.push_back(PREGAMESELECT_LAST_SEGMENT);
    // List order decides the frames: the host's segment takes 0 to 10, the first user row 10 to
    // 20, and so on.
    for (size_t i = 0; i < segments.size(); ++i) l.elements.push_back(Clip(segments[i], static_cast<int32_t>(i) * kSegmentFrames, kSegmentFrames));
    return l;
}

SCENE_DESC PregameWriter_InfoScene()
{
    SCENE_DESC d = Panel(u"pregame_info", 0xC0102040u, 120.0f, 120.0f, 300.0f, 220.0f);
    // Filled left to right, three to a row: i = 4 lands in column 1, row 1, at x 190 and y 177.
    for (int32_t i = 0; i < PREGAMEINFO_FIELD_COUNT; ++i)
        d.nodes.push_back(Field(HashName_Make(u"INFO", PREGAMEINFO_FIELDS[i]), 130.0f + 60.0f * static_cast<float>(i % 3),
                                205.0f - 28.0f * static_cast<float>(i / 3), 56.0f));
    return d;
}

LAYOUT_WRITER_LAYOUT PregameWriter_InfoLayout()
{
    LAYOUT_WRITER_LAYOUT l;
    l.name = PREGAMEINFO_LAYOUT;
    l.elements.push_back(Held(PREGAMEINFO_GROUP, u"pregame_info"));
    return l;
}

SCENE_DESC PregameWriter_SlotSelectScene()
{
    SCENE_DESC d = Panel(u"slot_select", 0xD0301818u, -300.0f, -200.0f, 300.0f, 200.0f);
    // Side 1 (away) on the left, side 0 (home) on the right.
    for (int32_t side = 1; side >= 0; --side) {
        const float x = side == 1 ? -290.0f : 10.0f;
        d.nodes.push_back(Field(side == 1 ? u"TEAM_NAME_AWAY" : u"TEAM_NAME_HOME", x + 40.0f, 180.0f, 200.0f));
        const std::u16string mark = side == 1 ? u"L_mat" : u"R_mat";
        AddQuad(&d, u"selection_border" + mark, x, -170.0f, x + 280.0f, -166.0f, 0xFFE0C040u);
        AddQuad(&d, u"selection_window" + mark, x, 170.0f, x + 280.0f, 174.0f, 0xFFE0C040u);
        AddQuad(&d, side == 1 ? u"team_logo_mat" : u"team_logo_mat1", x, 168.0f, x + 28.0f, 196.0f, 0xFFFFFFFFu);
        for (int32_t row = 0; row < SLOTSELECT_ROWS; ++row) {
            const float y = 140.0f - 60.0f * static_cast<float>(row);
            // Away icons count from 1 and home icons from 6, so the names stay distinct as long as
            // a side has at most five rows.
            AddQuad(&d, u"player_icon" + Number((side == 1 ? 1 : 6) + row), x, y - 14.0f, x + 28.0f, y + 14.0f, 0xFFFFFFFFu);
            d.nodes.push_back(Field(SlotField(0, side, row), x + 40.0f, y, 180.0f));
            d.nodes.push_back(Field(SlotField(1, side, row), x + 230.0f, y, 40.0f));
            d.nodes.push_back(Field(SlotField(2, side, row), x + 40.0f, y - 20.0f, 180.0f));
        }
    }
    return d;
}

std::vector<NAME_HASH> PregameWriter_SlotSelectAnimations()
{
    std::vector<NAME_HASH> a = {SLOTSELECT_OPEN_ANIMATION, SLOTSELECT_WRAP_FORWARD, SLOTSELECT_WRAP_BACK};
    // Positions count from 1, and p stops one short of the last because each pass adds the move to
    // p + 1 and the one back. Three positions would give four moves after the three fixed entries;
    // going past either end is left to the wraps.
    for (int32_t p = 1; p < SLOTSELECT_POSITIONS; ++p) {
        a.push_back(Move(u"down", p, p + 1));
        a.push_back(Move(u"up", p + 1, p));
    }
    return a;
}

LAYOUT_WRITER_LAYOUT PregameWriter_SlotSelectLayout()
{
    LAYOUT_WRITER_LAYOUT l;
    l.name = SLOTSELECT_LAYOUT;
    l.elements.push_back(Held(SLOTSELECT_ELEMENT, u"slot_select"));
    const std::vector<NAME_HASH> animations = PregameWriter_SlotSelectAnimations();
    for (size_t i = 0; i < animations.size(); ++i) {
        // Start frames repeat after eight clips, so clip 8 plays frames 0 to 10 like clip 0 and no
        // clip ends past frame 80. Clips that share frames differ by their name hash alone.
        LAYOUT_WRITER_ELEMENT c = Clip(animations[i], static_cast<int32_t>(i % 8) * kSegmentFrames, kSegmentFrames);
        l.elements.push_back(c);
    }
    return l;
}

void PregameWriter_AddAll(ARCHIVE_WRITER* writer, uint32_t dram)
{
    // Both select layouts show the one "pregame_select" scene, so it is added once and only the
    // layout is written twice.
    MenuWriter_AddScene(writer, dram, PregameWriter_SelectScene());
    LayoutWriter_AddToArchive(writer, dram, PREGAMESELECT_ONLINE_LAYOUT, PregameWriter_SelectLayout(PREGAMESELECT_ONLINE_LAYOUT));
    LayoutWriter_AddToArchive(writer, dram, PREGAMESELECT_OFFLINE_LAYOUT, PregameWriter_SelectLayout(PREGAMESELECT_OFFLINE_LAYOUT));
    MenuWriter_AddScene(writer, dram, PregameWriter_InfoScene());
    LayoutWriter_AddToArchive(writer, dram, PREGAMEINFO_LAYOUT, PregameWriter_InfoLayout());
    MenuWriter_AddScene(writer, dram, PregameWriter_SlotSelectScene());
    LayoutWriter_AddToArchive(writer, dram, SLOTSELECT_LAYOUT, PregameWriter_SlotSelectLayout());
}
