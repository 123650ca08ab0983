// The editor's layouts in its archive and the callbacks that drive them: the main editor layout
// (the playback screen's own, with the button icons, the information texts, the help line and the
// picture's "tv_screen"), which holds the palette, the speed gauge and the slider as references.
// The writer of the archive authors them under these names.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/code/menus/menucallback.h"

struct LAYOUT_INSTANCE;

// Layouts (name hashes of these names).
constexpr const char16_t* HC_LAYOUT_MAIN = u"highlight_reel_editor";
constexpr const char16_t* HC_LAYOUT_PALETTE = u"highlight_palette";
constexpr const char16_t* HC_LAYOUT_GAUGE = u"highlight_speed_gauge";
constexpr const char16_t* HC_LAYOUT_SLIDER = u"highlight_slider";
// Their scene elements.
constexpr const char* HC_ELEMENT_PANEL = "panel";
constexpr const char* HC_ELEMENT_PALETTE = "palette";
constexpr const char* HC_ELEMENT_GAUGE = "speed_gauge";
constexpr const char* HC_ELEMENT_SLIDER = "slider";

// Text fields by their text names.
constexpr const char* HC_FIELD_PALETTE_TITLE = "HC_PALETTE_TITLE";
constexpr const char* HC_FIELD_PALETTE_BLANK = "HC_PALETTE_BLANK";
constexpr const char* HC_FIELD_HELP = "HC_HELP";
constexpr const char* HC_FIELD_SLIDER_VALUE = "HC_SLIDER_VALUE";
constexpr int32_t HC_INFO_FIELDS = 11;  // "HC_INFO0" to "HC_INFO10"
constexpr const char* HC_FIELD_INFO[HC_INFO_FIELDS] = {"HC_INFO0", "HC_INFO1", "HC_INFO2", "HC_INFO3",
                                                       "HC_INFO4", "HC_INFO5", "HC_INFO6", "HC_INFO7",
                                                       "HC_INFO8", "HC_INFO9", "HC_INFO10"};

// Materials: the palette's 15 cells ("orange001_mat" and "white001_mat" for cell 0, ...), the eight
// button icons and the picture.
constexpr int32_t HC_PALETTE_CELLS = 15;
constexpr int32_t HC_BUTTON_ICONS = 8;
extern const char16_t* const HC_MATERIAL_ORANGE[HC_PALETTE_CELLS];
extern const char16_t* const HC_MATERIAL_WHITE[HC_PALETTE_CELLS];
extern const char16_t* const HC_MATERIAL_ICON[HC_BUTTON_ICONS];
constexpr const char16_t* HC_MATERIAL_SCREEN = u"tv_screen";

// The picture's plate in the panel: its four corners are the window bones, which the panel's
// bone offsets hold at the resting window and which follow the full-screen amount out to the
// full view's corners.
constexpr const char* HC_NODE_SCREEN = "tv_screen_plate";
enum : int32_t { HC_WINDOW_UPPER_LEFT, HC_WINDOW_UPPER_RIGHT, HC_WINDOW_LOWER_LEFT, HC_WINDOW_LOWER_RIGHT, HC_WINDOW_BONES };
constexpr const char* HC_BONE_WINDOW[HC_WINDOW_BONES] = {"upperleft_window", "upperright_window", "lowerleft_window",
                                                         "lowerright_window"};
constexpr float HC_WINDOW_DEPTH_FULL = 80.0f, HC_WINDOW_DEPTH_WINDOWED = 15.0f;
// The full view's half height in layout units (its half width follows the view's aspect).
constexpr float HC_FULL_VIEW_HALF_HEIGHT = 240.0f;

// The editing panel's models, drawn by the 2D pass in the panel's units: the clip strip (one bar a
// clip between its left and right joints, with a highlight for the current clip), the position bar
// (track, frame, in and out handles, mark arrows and the position handle) and the segment bracket
// (a bar between two joints, tinted for a reversed segment, and an event's tick). A joint is every
// bone of that name in the model's nodes.
constexpr const char16_t* HC_MODEL_CLIP_STRIP = u"highlight_clip_strip";
constexpr const char16_t* HC_MODEL_POSITION_BAR = u"highlight_position_bar";
constexpr const char16_t* HC_MODEL_BRACKET = u"highlight_segment_bracket";
constexpr const char* HC_JOINT_LEFT = "transX_jointleft";
constexpr const char* HC_JOINT_RIGHT = "transX_jointright";
constexpr const char* HC_JOINT_ARROW_LEFT = "transX_jointarrowleft";
constexpr const char* HC_JOINT_ARROW_RIGHT = "transX_jointarrowright";
constexpr const char* HC_JOINT_POSITION = "transX_jointwhiteclip";
constexpr const char* HC_JOINT_TICK = "transX_jointtick";
constexpr const char* HC_NODE_CLIP = "clip_bar";
constexpr const char* HC_NODE_CLIP_HIGHLIGHT = "clip_highlight";
constexpr const char* HC_NODE_CLIP_NUMBER = "text_clipnumber";
constexpr const char* HC_NODE_BAR_FRAME = "bar_frame";
constexpr const char* HC_NODE_BRACKET = "bracket";
constexpr const char* HC_NODE_BRACKET_REVERSED = "bracket_reversed";
constexpr const char* HC_NODE_TICK = "tick";

// Timing of the animated layouts.
constexpr float HC_PALETTE_OPEN_SECONDS = 0.25f;
constexpr float HC_PALETTE_CELL_SECONDS = 15.0f / 60.0f;
constexpr float HC_PALETTE_HIGHLIGHT_SECONDS = 0.2f;
constexpr float HC_PALETTE_LENGTH = (HC_PALETTE_CELLS + 1) * HC_PALETTE_CELL_SECONDS;  // the palette scene's
constexpr float HC_GAUGE_LENGTH = 1.0f;                                                // the speed gauge's
constexpr float HC_PANEL_LENGTH = 315.0f / 60.0f;                                      // the icon animation's

// The playback screen's callback table, bound with the main layout (and through it the others).
extern const LAYOUT_CALLBACK_TABLE HighlightCreate_LayoutCallbacks;

// The intro title card "intro1": its element "card" plays over the intro (reel time below 0), its
// text fields show the reel's title and author.
constexpr const char16_t* HC_LAYOUT_INTRO = u"intro1";
constexpr const char* HC_ELEMENT_INTRO = "card";
constexpr const char* HC_FIELD_INTRO_TITLE = "INTRO_TITLE";
constexpr const char* HC_FIELD_INTRO_AUTHOR = "INTRO_AUTHOR";
// The card's team logos (away, home) and the word between them: none of them in the special
// events whose sides are no teams (game type 7, sub-types 3 to 5).
constexpr const char16_t* HC_MATERIAL_INTRO_LOGO[2] = {u"intro_away_logo_mat", u"intro_home_logo_mat"};
constexpr const char* HC_FIELD_INTRO_AT = "text_at";
// Whether the intro card shows the teams (their logos and "at") for the game now.
int32_t HighlightCreate_IntroShowsTeams();
// The view the card's scene is seen through: the eye, the point it looks at (both in the card's
// units) and the lens, whose focal length in millimetres gives the field of view.
struct HC_CAMERA_SHAPE {
    float eye[3];
    float aim[3];
    float focalLength;
};
constexpr const char16_t* HC_INTRO_CAMERA = u"cameraShape1";
// A straight view of the whole 640-unit-wide card.
constexpr HC_CAMERA_SHAPE HC_INTRO_CAMERA_SHAPE = {{0.0f, 0.0f, 480.0f}, {0.0f, 0.0f, 0.0f}, 35.0f};
// The card's backdrop behind everything and the strip framing its title, from the editor's archive.
enum : int32_t { HC_INTRO_PICTURES = 2 };
constexpr const char* HC_TEXTURE_INTRO[HC_INTRO_PICTURES] = {"intro_backdrop", "intro_frame"};
constexpr const char16_t* HC_MATERIAL_INTRO[HC_INTRO_PICTURES] = {u"intro_backdrop_mat", u"intro_frame_mat"};
// Puts the editor's camera shape into the card's camera and the archive's pictures on the card's
// materials; returns how many of the three were bound.
int32_t HighlightCreate_SetUpIntro(LAYOUT_INSTANCE* intro, const HC_CAMERA_SHAPE& shape);
// The camera matrix of a shape: rows right, up, backwards and the eye (the archive writer's too).
inline MATRIX4 HighlightCreate_CameraMatrix(const HC_CAMERA_SHAPE& shape)
{
    float f[3] = {shape.aim[0] - shape.eye[0], shape.aim[1] - shape.eye[1], shape.aim[2] - shape.eye[2]};
    float length = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (length <= 0.0f) {  // an eye on its aim looks down the card's depth
        f[0] = 0.0f, f[1] = 0.0f, f[2] = -1.0f;
        length = 1.0f;
    }
    for (float& c : f) c /= length;
    // Right is forward across the world's up; looking straight up or down, across its depth instead.
    float r[3] = {-f[2], 0.0f, f[0]};
    float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    if (rl <= 1e-6f) r[0] = 1.0f, r[1] = 0.0f, r[2] = 0.0f, rl = 1.0f;
    for (float& c : r) c /= rl;
    const float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    return MATRIX4{{{r[0], r[1], r[2], 0.0f},
                    {u[0], u[1], u[2], 0.0f},
                    {-f[0], -f[1], -f[2], 0.0f},
                    {shape.eye[0], shape.eye[1], shape.eye[2], 1.0f}}};
}
extern const LAYOUT_CALLBACK_TABLE HighlightCreate_IntroCallbacks;

// What the callbacks did, for the tests: calls by kind and the last values they set.
struct HC_LAYOUT_INFO {
    int32_t texts, panels, palettes, gauges, sliders, cells, icons, screens, intros;
    int32_t pictures;      // times the screen took the capture as its picture
    int32_t logos;         // intro logos shown with a team's picture
    float panelTime, paletteTime, gaugeTime, sliderTime;
    int32_t litCell;       // the palette cell last shown lit, -1 none
    uint32_t litIcons;     // bit n: icon n was last set lit
};
const HC_LAYOUT_INFO* HighlightCreate_GetLayoutInfo();
void HighlightCreate_ResetLayoutInfo();
// The scene's set-up of the editor's layouts: the slider's elements and the palette switched off
// until they open, the panel's window bones found. The elements switched off.
int32_t HighlightCreate_SetUpLayouts();
// The editor's layout of that name in its archive, null while the archive is not in.
LAYOUT_INSTANCE* HighlightCreate_FindLayout(const char16_t* name);

// The layout time of each animated part for the editor's state now (the callbacks set them).
float HighlightCreate_PanelTime(int32_t icon, float iconTime);
float HighlightCreate_GaugeTime(int32_t editMode, float scrubSpeed);
// Where window bone `bone` goes for the full-screen amount, between its resting corner (the
// resting window from `restLeft`, `restTop` to `restRight`, `restBottom`) and the full view's
// corner for a layout view of that aspect (width over height; 4:3 when not positive).
struct HC_POINT {
    float x, y;
};
HC_POINT HighlightCreate_WindowCorner(int32_t bone, float amount, float restLeft, float restTop, float restRight,
                                      float restBottom, float aspect);
// Whether button icon `icon` is lit for the state now.
int32_t HighlightCreate_IconLit(int32_t icon);

// The names of the callback table the bound main layout lacks (elements, text fields and
// materials, through its references), each reported once: 0 when everything binds.
int32_t HighlightCreate_CheckLayout(LAYOUT_INSTANCE* main);
