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

namespace {

// The screen is 480 units high and as wide as the display; a layout's offsets run from its centre,
// y upwards. The away column stands left, the home column right, the pads' centre between them.
constexpr float kColumnX = 220.0f;     // the panels' centres either side
constexpr float kPanelHalfWidth = 140.0f;
constexpr float kPanelTop = 100.0f, kPanelBottom = -200.0f, kBandHeight = 8.0f;
constexpr float kLogoY = 0.0f;  // the logo's square stands at the panel's own origin, above its texts
constexpr float kPadsY = -190.0f;  // the tiles' row, below the panels' prompts
constexpr uint32_t kStatic = 0x10u, kCentred = 0x30000u;
// The team's name a size up, bold; the rest in the menus' default font.
const NAME_HASH kNameFont = Hash_NarrowConst("FONTSTYLE_25");

SCENE_NODE_DESC Field(const std::u16string& name, float x, float y, float width, uint32_t type = kCentred,
                      NAME_HASH font = 0, uint32_t textId = 0)
{
    MENU_WRITER_TEXT text;
    text.node = name + u"_node";
    text.textName = name;
    text.type = type | (textId != 0 ? kStatic : 0u);
    text.fontId = font;
    text.textId = textId;
    text.boxWidth = width;
    SCENE_NODE_DESC node = MenuWriter_TextNode(text);
    node.local.m[3][0] = x;
    node.local.m[3][1] = y;
    return node;
}

// A plate's effect: its vertices' colour; or, for a plate the screen tints, its material's colour
// ("DiffuseColour", the quad's colour until the screen sets it).
EFFECT_DESC PlateEffect(const std::u16string& name, uint32_t colour, bool tinted)
{
    const NAME_HASH fx = Hash_Wide((name + u"_fx").c_str());
    return tinted ? Scene_TintedColourEffect(fx, colour) : Scene_ColourEffect(fx);
}

// A plate of one colour under a node that is never culled; its material is named so the screen
// finds and tints it (the sides' colour bands), or after the plate.
void AddPlate(SCENE_DESC* scene, const std::u16string& name, const SCENE_COLOUR_QUAD& quad, const char* material)
{
    const uint16_t index = static_cast<uint16_t>(scene->materials.size());
    SCENE_MATERIAL m;
    m.nameHash = material != nullptr ? Hash_Narrow(material) : Hash_Wide((name + u"_mat").c_str());
    m.effect = static_cast<int32_t>(scene->effects.size());
    scene->effects.push_back(PlateEffect(name, quad.colour, material != nullptr));
    scene->materials.push_back(m);
    scene->meshes.push_back(Scene_ColourQuadMesh(name, quad.x0, quad.y0, quad.x1, quad.y1, quad.colour, index, quad.z));
    SCENE_NODE_DESC node;
    node.name = name + u"_node";
    node.meshName = name;
    node.flags = 0x04;  // never culled
    scene->nodes.push_back(node);
}

// A side's panel: a dark plate under the side's colour band with its label, the team's city and
// name, its uniform and the prompts of the pads on that side.
SCENE_DESC Panel(bool home)
{
    SCENE_DESC scene = MenuWriter_PlainScene(home ? u"team_select_home_panel" : u"team_select_away_panel", kSceneSeconds);
    const float w = kPanelHalfWidth;
    AddPlate(&scene, u"panel_plate", {-w, kPanelBottom, w, kPanelTop, 0xFF101828u, -2.0f}, nullptr);
    AddPlate(&scene, u"panel_band",
             {-w, kPanelTop - kBandHeight, w, kPanelTop, home ? TEAM_SELECT_HOME_COLOUR : TEAM_SELECT_AWAY_COLOUR, -1.0f},
             home ? "home_primary_color_mat" : "away_primary_color_mat");
    scene.nodes.push_back(Field(u"SIDE_LABEL", 0.0f, kPanelTop - kBandHeight - 18.0f, 2.0f * w, kCentred, 0,
                                home ? TEAM_SELECT_TEXT_HOME : TEAM_SELECT_TEXT_AWAY));
    const float width = 2.0f * w - 20.0f;
    scene.nodes.push_back(Field(u"TEAM_CITY", 0.0f, -68.0f, width));
    scene.nodes.push_back(Field(u"TEAM_NAME", 0.0f, -92.0f, width, kCentred, kNameFont));
    scene.nodes.push_back(Field(u"UNIFORM_NAME", 0.0f, -122.0f, width));
    scene.nodes.push_back(Field(u"CHANGE_TEAM", 0.0f, -146.0f, width));
    scene.nodes.push_back(Field(u"CHANGE_UNIFORM", 0.0f, -166.0f, width));
    return scene;
}

// The scene of the elements that show nothing of their own (the logo and jersey elements, the
// glows, the rating bars): it holds every other material the screen binds by name, the pictures'
// targets, a colour per active pad and the large tiles' controller colours.
SCENE_DESC Plain()
{
    SCENE_DESC scene = MenuWriter_PlainScene(u"team_select_plain", kSceneSeconds);
    std::vector<std::string> materials = {"home_logo",   "home_logo_shadow5",  "away_logo",   "away_logo_shadow",
                                          "home_jersey", "home_jersey_shadow", "away_jersey", "away_jersey_shadow",
                                          "away_top",    "away_bottom",        "player1_color_mat", "player2_color_mat",
                                          "h_floor_glow", "h_outline_shine", "h_panel_shine", "a_floor_glow",
                                          "a_outline_shine", "a_panel_shine"};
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
    return scene;
}

// A rating bar (1 follows the overall rating, 2 the second, 3 the first): its label left of the
// panel's logo and its bar right of it, the bar's fill growing with the element's time to its full
// width at a value of 100. Rows from the top: the first rating, the second, the overall one.
SCENE_DESC RatingBar(int32_t bar)
{
    SCENE_DESC scene = MenuWriter_PlainScene(u"team_select_rating_bar_" + Wide(std::to_string(bar)), 100.0f * TEAM_SELECT_BAR_SECONDS);
    const float y = -16.0f + 24.0f * static_cast<float>(bar - 1);
    constexpr float kLeft = 58.0f, kWidth = 70.0f, kHalf = 4.0f;
    const uint32_t labels[3] = {TEAM_SELECT_TEXT_OVERALL, TEAM_SELECT_TEXT_DEFENSE, TEAM_SELECT_TEXT_OFFENSE};
    scene.nodes.push_back(Field(u"RATING_LABEL", -92.0f, y - 4.0f, 76.0f, kCentred, 0, labels[bar - 1]));
    AddPlate(&scene, u"rating_track", {kLeft, y - kHalf, kLeft + kWidth, y + kHalf, 0xFF26304Au, -1.0f}, nullptr);
    AddPlate(&scene, u"rating_fill", {0.0f, y - kHalf, kWidth, y + kHalf, 0xFFE0A030u, 0.0f}, nullptr);
    // The fill stands at the bar's left end and is as wide as the value: 0 at time 0, full at 100.
    SCENE_CHANNEL grow;
    grow.nameHash = Hash_Wide(u"rating_fill_node");
    grow.kind = 1;
    grow.targetKind = 0;
    grow.tracks.push_back(Scene_ConstantTrack(0, kLeft));
    grow.tracks.push_back(Scene_LinearTrack(3, {0.0f, 100.0f * TEAM_SELECT_BAR_SECONDS}, {0.0f, 1.0f}));
    scene.channels.push_back(grow);
    return scene;
}

// A large tile's pad label, in the column its pad stands in: one field for each column, of which
// the screen fills the one of the pad's place.
SCENE_DESC Tile(const char16_t* name)
{
    SCENE_DESC scene = MenuWriter_PlainScene(name, kSceneSeconds);
    const char16_t* columns[3] = {u"TILE_LABEL_AWAY", u"TILE_LABEL_CENTRE", u"TILE_LABEL_HOME"};
    for (int32_t c = 0; c < 3; ++c) scene.nodes.push_back(Field(columns[c], kColumnX * static_cast<float>(c - 1), 0.0f, 200.0f));
    return scene;
}

// The grid of pad labels (more than two pads): a row each, a field in each column.
SCENE_DESC Grid()
{
    SCENE_DESC scene = MenuWriter_PlainScene(u"team_select_pad_grid", kSceneSeconds);
    const char16_t* columns[3] = {u"_AWAY", u"_CENTRE", u"_HOME"};
    for (int32_t n = 1; n <= TEAM_SELECT_GRID_LABELS; ++n)
        for (int32_t c = 0; c < 3; ++c)
            scene.nodes.push_back(Field(u"PAD_LABEL_" + Wide(std::to_string(n)) + columns[c], kColumnX * static_cast<float>(c - 1),
                                        -18.0f * static_cast<float>(n - 1), 200.0f));
    return scene;
}

}  // namespace

void TeamSelectWriter_AddLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    const SCENE_DESC scenes[] = {Panel(true),
                                 Panel(false),
                                 Tile(u"team_select_tile_1"),
                                 Tile(u"team_select_tile_2"),
                                 Grid(),
                                 Plain(),
                                 RatingBar(1),
                                 RatingBar(2),
                                 RatingBar(3)};
    for (const SCENE_DESC& scene : scenes) MenuWriter_AddScene(w, dram, scene);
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
        const char16_t* scene;
    };
    const float pictureY = kLogoY;  // the panels' own y
    const PLACED elements[] = {
        {TEAM_SELECT_HOME_PANEL, kColumnX, 0.0f, u"team_select_home_panel"},
        {TEAM_SELECT_AWAY_PANEL, -kColumnX, 0.0f, u"team_select_away_panel"},
        {TEAM_SELECT_HOME_LOGO, kColumnX, pictureY, u"team_select_plain"},
        {TEAM_SELECT_AWAY_LOGO, -kColumnX, pictureY, u"team_select_plain"},
        {TEAM_SELECT_HOME_JERSEY, kColumnX, pictureY, u"team_select_plain"},
        {TEAM_SELECT_AWAY_JERSEY, -kColumnX, pictureY, u"team_select_plain"},
        {TEAM_SELECT_CONTROLLER_PANEL, 0.0f, kPadsY, u"team_select_pad_grid"},
        {TEAM_SELECT_TILE0, 0.0f, kPadsY, u"team_select_tile_1"},
        {TEAM_SELECT_TILE1, 0.0f, kPadsY - 22.0f, u"team_select_tile_2"},
        {TEAM_SELECT_GLOW0, 0.0f, kPadsY, u"team_select_plain"},
        {TEAM_SELECT_GLOW1, 0.0f, kPadsY, u"team_select_plain"},
        {TEAM_SELECT_RATING_BARS[0], kColumnX, 0.0f, u"team_select_rating_bar_1"},
        {TEAM_SELECT_RATING_BARS[1], kColumnX, 0.0f, u"team_select_rating_bar_2"},
        {TEAM_SELECT_RATING_BARS[2], kColumnX, 0.0f, u"team_select_rating_bar_3"},
        {TEAM_SELECT_RATING_BARS[3], -kColumnX, 0.0f, u"team_select_rating_bar_1"},
        {TEAM_SELECT_RATING_BARS[4], -kColumnX, 0.0f, u"team_select_rating_bar_2"},
        {TEAM_SELECT_RATING_BARS[5], -kColumnX, 0.0f, u"team_select_rating_bar_3"},
    };
    for (const PLACED& p : elements) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", p.scene);
        e.name = p.name;
        e.offset = VECTOR4{p.x, p.y, 0.0f, 0.0f};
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
    // Each panel's logo: the team's 3D logo drawn flat at the panel's logo square, in a layout of
    // its own placed there.
    for (bool home : {true, false}) {
        LAYOUT_WRITER_LAYOUT place;
        place.name = Hash_Wide(home ? u"home_panel_logo_layout" : u"away_panel_logo_layout");
        LAYOUT_WRITER_ELEMENT draw;
        draw.kind = 5;
        draw.subKind = 1;
        draw.name = home ? TEAM_SELECT_HOME_PANEL_LOGO : TEAM_SELECT_AWAY_PANEL_LOGO;
        place.elements.push_back(draw);
        LAYOUT_WRITER_ELEMENT embedded;
        embedded.kind = 4;
        embedded.name = Hash_Wide(home ? u"home_panel_logo_place" : u"away_panel_logo_place");
        embedded.offset = VECTOR4{home ? kColumnX : -kColumnX, pictureY, 0.0f, 0.0f};
        embedded.embedded.push_back(place);
        layout.elements.push_back(embedded);
    }
    for (const char16_t* target : {u"home_logo", u"away_logo", u"home_jersey", u"away_jersey", u"team_preview"})
        layout.elements.push_back(PictureTarget(target));
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"team_select"), layout);
}
