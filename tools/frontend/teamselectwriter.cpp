#include "tools/frontend/teamselectwriter.h"

#include <string>
#include <vector>

#include "hpl/code/menus/playerezmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "tools/menus/menuwriters.h"
#include "tools/scene/effect_writer.h"

namespace {

constexpr NAME_HASH kLoopClips[] = {0x42CEFA6Cu, 0xF287CE3Du};  // the glows' idle loops
constexpr float kSceneSeconds = 12.0f;  // long enough for the logo's flip times

constexpr int32_t kPictureSize = 128;  // the logo and jersey targets, square

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

void TeamSelectWriter_AddJerseyModel(ARCHIVE_WRITER* w, uint32_t dram, const char16_t* name, uint32_t colour)
{
    SCENE_DESC d;
    d.name = name;
    d.endTime = 1.0f;
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Wide((std::u16string(name) + u"_fx").c_str()));
    static char samplers[PLAYEREZMENU_PIECE_TEXTURES][32];
    for (int32_t i = 0; i < PLAYEREZMENU_PIECE_TEXTURES; ++i) {
        int32_t n = 0;
        for (const char16_t* c = PLAYEREZMENU_PIECE_SAMPLERS[i]; *c != 0 && n < 31; ++c) samplers[i][n++] = static_cast<char>(*c);
        samplers[i][n] = 0;
        fx.slots.push_back(EB_SLOT{samplers[i]});
    }
    d.effects.push_back(fx);
    for (int32_t piece = 0; piece < PLAYEREZMENU_UNIFORM_PIECES; ++piece) {
        const std::u16string pieceName = PLAYEREZMENU_PIECE_NAMES[piece];
        SCENE_MATERIAL m;
        m.nameHash = Hash_Wide((pieceName + u"_mat").c_str());
        m.effect = 0;  // with its data in place: the samplers' bindings
        d.materials.push_back(m);
        const float x = -40.0f + 16.0f * static_cast<float>(piece);
        d.meshes.push_back(Scene_ColourQuadMesh(pieceName, x - 6.0f, -40.0f, x + 6.0f, 40.0f, colour, static_cast<uint16_t>(piece)));
        SCENE_NODE_DESC node;
        node.name = pieceName;
        node.meshName = pieceName;
        node.flags = 0x04;  // never culled
        d.nodes.push_back(node);
    }
    MenuWriter_AddScene(w, dram, d);
}

namespace {

// A picture's render target: an embedded layout drawn only when the screen marks its target,
// holding the callback element that draws the logo or the jersey.
LAYOUT_WRITER_ELEMENT PictureTarget(const std::u16string& target)
{
    LAYOUT_WRITER_LAYOUT layout;
    layout.renderTarget = Hash_Wide(target.c_str());
    layout.targetWidth = kPictureSize;
    layout.targetHeight = kPictureSize;
    layout.redrawMode = 1;
    LAYOUT_WRITER_ELEMENT draw;
    draw.kind = 5;
    draw.subKind = 1;
    draw.name = Hash_Wide((target + u"_model").c_str());
    layout.elements.push_back(draw);
    LAYOUT_WRITER_ELEMENT embedded;
    embedded.kind = 4;
    embedded.name = Hash_Wide((target + u"_target").c_str());
    embedded.embedded.push_back(layout);
    return embedded;
}

}  // namespace

void TeamSelectWriter_AddLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC scene = MenuWriter_PlainScene(u"team_select_panel", kSceneSeconds);
    // The materials the screen binds: the pictures' targets, switched on and off by turns, the
    // sides' colours, a colour per active pad and the large tiles' controller colours.
    std::vector<std::string> materials = {"home_logo",   "home_logo_shadow5",  "away_logo",   "away_logo_shadow",
                                          "home_jersey", "home_jersey_shadow", "away_jersey", "away_jersey_shadow",
                                          "away_top", "away_bottom",
                                          "home_primary_color_mat", "away_primary_color_mat", "player1_color_mat",
                                          "player2_color_mat", "h_floor_glow", "h_outline_shine", "h_panel_shine",
                                          "a_floor_glow", "a_outline_shine", "a_panel_shine"};
    for (int32_t n = 1; n <= TEAM_SELECT_GRID_LABELS; ++n) {
        materials.push_back("home_away_color_mat_" + std::to_string(n));
        materials.push_back("online_player_mat_" + std::to_string(n));
    }
    for (const std::string& name : materials) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow(name.c_str());
        m.flags = 0;
        scene.materials.push_back(m);
    }
    // A panel's texts one under the other, a tile's pad label, the grid's twelve pad labels.
    std::vector<std::u16string> fields = {u"TEAM_NAME", u"TEAM_CITY", u"UNIFORM_NAME", u"CHANGE_TEAM", u"CHANGE_UNIFORM",
                                          u"TILE_LABEL"};
    for (int32_t n = 1; n <= TEAM_SELECT_GRID_LABELS; ++n) fields.push_back(u"PAD_LABEL_" + Wide(std::to_string(n)));
    for (size_t i = 0; i < fields.size(); ++i) {
        MENU_WRITER_TEXT text;
        text.node = fields[i] + u"_node";
        text.textName = fields[i];
        text.fontId = 0x5F578240u;
        text.boxWidth = 200.0f;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = -100.0f;
        node.local.m[3][1] = 60.0f - 20.0f * static_cast<float>(i);
        scene.nodes.push_back(node);
    }
    MenuWriter_AddScene(w, dram, scene);
    // The sides' fixed colours, as the panels show them.
    TeamSelectWriter_AddJerseyModel(w, dram, u"home_jersey_model", 0xFF6D1914u);
    TeamSelectWriter_AddJerseyModel(w, dram, u"away_jersey_model", 0xFF416D66u);
    LAYOUT_WRITER_LAYOUT layout;
    // The front end's backdrop behind the panels.
    LAYOUT_WRITER_ELEMENT backdrop;
    backdrop.kind = 2;
    backdrop.name = Hash_Wide(u"backdrop");
    backdrop.reference = u"template_menu_backdrop";
    layout.elements.push_back(backdrop);
    struct PLACED {
        NAME_HASH name;
        float x, y;
    };
    const PLACED elements[] = {
        {TEAM_SELECT_HOME_PANEL, 480, 240},      {TEAM_SELECT_AWAY_PANEL, 160, 240},   {TEAM_SELECT_HOME_LOGO, 480, 320},
        {TEAM_SELECT_AWAY_LOGO, 160, 320},       {TEAM_SELECT_HOME_JERSEY, 480, 160},  {TEAM_SELECT_AWAY_JERSEY, 160, 160},
        {TEAM_SELECT_CONTROLLER_PANEL, 320, 80}, {TEAM_SELECT_TILE0, 280, 80},         {TEAM_SELECT_TILE1, 360, 80},
        {TEAM_SELECT_GLOW0, 280, 80},            {TEAM_SELECT_GLOW1, 360, 80},
        {TEAM_SELECT_RATING_BARS[0], 440, 200},  {TEAM_SELECT_RATING_BARS[1], 440, 190}, {TEAM_SELECT_RATING_BARS[2], 440, 180},
        {TEAM_SELECT_RATING_BARS[3], 120, 200},  {TEAM_SELECT_RATING_BARS[4], 120, 190}, {TEAM_SELECT_RATING_BARS[5], 120, 180},
    };
    for (const PLACED& p : elements) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", scene.name.c_str());
        e.name = p.name;
        // Placed on a 640x480 page from its top left; a layout's offsets are from the screen's
        // centre, y upwards.
        e.offset = VECTOR4{p.x - 320.0f, 240.0f - p.y, 0.0f, 0.0f};
        e.end = TEAM_SELECT_INTRO_SECONDS;
        for (NAME_HASH bar : TEAM_SELECT_RATING_BARS)
            if (p.name == bar) e.end = 100.0f * TEAM_SELECT_BAR_SECONDS;  // a full bar
        layout.elements.push_back(e);
    }
    const int32_t introFrames = static_cast<int32_t>(TEAM_SELECT_INTRO_SECONDS * 60.0f + 0.5f);
    for (NAME_HASH clip : TEAM_SELECT_CLIPS) {
        LAYOUT_WRITER_ELEMENT c;
        c.kind = 3;
        c.name = clip;
        c.startFrame = 0;
        c.endFrame = introFrames;
        c.clipMode = 1;
        for (NAME_HASH loop : kLoopClips) {
            if (loop != clip) continue;
            c.clipMode = 2;
            c.loopOutFrame = introFrames;
        }
        layout.elements.push_back(c);
    }
    for (const char16_t* target : {u"home_logo", u"away_logo", u"home_jersey", u"away_jersey", u"team_preview"})
        layout.elements.push_back(PictureTarget(target));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"team_select"), layout);
}
