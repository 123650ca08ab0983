// The editor's layout callbacks: the texts of the panel and the palette, the animated parts (the
// panel's button icons and full view, the palette's opening and highlighted cell, the speed
// gauge, the slider) and the materials that light the highlighted cell and the pressed icons.
#include "common/code/menus/highlightcreate/highlightcreatelayout.h"
#include "common/code/shell/gamequeries.h"

#include <cmath>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatetexts.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/shell/capture.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "core/lib.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"

// Supplies the callback tables through which the layout system fills the editor's screens. The
// callbacks read the shared editor state and the reel record, then set texts, element times, bone
// offsets and materials, and leave counts and last values in g_info. Window placement takes two
// callbacks: one sets the bone offsets before the pose, one the depth after it.
// HighlightCreate_SetUpLayouts belongs before the first animation, since it records the panel's
// resting window while its bones are unmoved. HighlightCreate_CheckLayout walks the same tables
// and warns of names the loaded layouts lack.
const char16_t* const HC_MATERIAL_ORANGE[HC_PALETTE_CELLS] = {
    u"orange001_mat", u"orange002_mat", u"orange003_mat", u"orange004_mat", u"orange005_mat",
    u"orange006_mat", u"orange007_mat", u"orange008_mat", u"orange009_mat", u"orange010_mat",
    u"orange011_mat", u"orange012_mat", u"orange013_mat", u"orange014_mat", u"orange015_mat"};
const char16_t* const HC_MATERIAL_WHITE[HC_PALETTE_CELLS] = {
    u"white001_mat", u"white002_mat", u"white003_mat", u"white004_mat", u"white005_mat",
    u"white006_mat", u"white007_mat", u"white008_mat", u"white009_mat", u"white010_mat",
    u"white011_mat", u"white012_mat", u"white013_mat", u"white014_mat", u"white015_mat"};
// The index is the icon number HighlightCreate_IconLit takes, which is not the number kept in the
// state's icon field.
const char16_t* const HC_MATERIAL_ICON[HC_BUTTON_ICONS] = {
    u"reel_maker_cursor001_mat", u"reel_maker_cursor002_mat", u"reel_maker_cursor003_mat",
    u"reel_maker_cursor004_mat", u"reel_maker_cursor005_mat", u"reel_maker_cursor006_mat",
    u"expandwindow_mat",         u"wrench_mat"};

namespace {

constexpr NAME_HASH kDiffuseColour = 0x9015351Fu;
// Indexed by the state's icon: 1 is the skip forward, 2 the skip back, 3 play and pause, 4 the
// full view and 5 the palette, so 1 and 2 start at frames 120 and 60.
constexpr int32_t kIconFrames[6] = {0, 120, 60, 180, 240, 300};  // of 315, by icon
// What the frame code's scrub curve gives for a fully pulled trigger, 2.25 + 0.25.
constexpr float kScrubMax = 2.5f;

// HighlightCreate_ResetLayoutInfo repeats these values by position; a new field must be added in
// both places. The -1 is the lit cell, meaning none so far.
HC_LAYOUT_INFO g_info = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, -1, 0u};

HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }

float FrameTime(MENU_CONTROLLER* c) { return c != nullptr ? Menu_GetFrameTime(c) : 0.0f; }
int32_t HighlightedCell() { return S().paletteRow * 3 + S().paletteColumn; }

// ---- Texts ----

TEXT_HANDLE* Out(void* arguments) { return static_cast<LAYOUT_TEXT_CONTEXT*>(arguments)->text; }
uint32_t User(void* arguments) { return static_cast<LAYOUT_TEXT_CONTEXT*>(arguments)->user.word; }

// The count goes up even when there is no handle: it tells how often callbacks ran, not how many
// texts were set.
void SetStatic(void* arguments, uint32_t id)
{
    if (TEXT_HANDLE* t = Out(arguments)) TextHandle_SetStaticId(t, id);
    ++g_info.texts;
}

// Numbers go into a buffer of their field's own: the text refers to it until the next frame.
struct NUMBER_TEXT {
    char16_t chars[32];
    int32_t length;
    void Add(char16_t c)
    {
        // Keeps room for the terminator: characters past the 31st are dropped, and the text is
        // ended again after each one.
        if (length < 31) chars[length++] = c;
        chars[length] = 0;
    }
    void AddInt(int32_t v)
    {
        if (v < 0) {
            Add(u'-');
            v = -v;
        }
        char16_t digits[12];
        int32_t n = 0;
        // Runs at least once, so 0 still yields a digit. The digits come out last first and are
        // added in reverse: 305 is collected as 5, 0, 3.
        do {
            digits[n++] = static_cast<char16_t>(u'0' + v % 10);
            v /= 10;
        } while (v > 0 && n < 12);
        while (n > 0) Add(digits[--n]);
    }
    // One decimal, rounded.
    void AddTenths(float v)
    {
        // The sign is taken from the rounded tenths: -0.04 becomes 0 and shows as 0.0 without a
        // minus, while -0.5 becomes -5 and needs the sign added here because its whole part is 0.
        const int32_t tenths = static_cast<int32_t>(std::lround(static_cast<double>(v) * 10.0));
        if (tenths < 0) Add(u'-');
        const int32_t a = tenths < 0 ? -tenths : tenths;
        AddInt(a / 10);
        Add(u'.');
        Add(static_cast<char16_t>(u'0' + a % 10));
    }
    void AddText(const char16_t* s)
    {
        while (*s != 0) Add(*s++);
    }
};
// One buffer for each info field and the last for the slider's value, so no text overwrites
// another that is still shown.
NUMBER_TEXT g_numbers[HC_INFO_FIELDS + 1];

void SetNumber(void* arguments, NUMBER_TEXT* n)
{
    if (TEXT_HANDLE* t = Out(arguments)) TextHandle_MakeFromString(t, n->chars, n->length);
    ++g_info.texts;
}

void PaletteTitleText(void* arguments) { SetStatic(arguments, HighlightCreate_TextOf(HC_TEXT_PALETTE_FIRST, static_cast<uint32_t>(HighlightedCell()))); }
void BlankText(void*) { ++g_info.texts; }  // the handle stays empty

void HelpText(void* arguments)
{
    const int32_t help = S().helpText;
    // The frame code uses 0 to 14 for the palette's cells, 15 for the timeline and higher numbers
    // for marking and stickers; a value outside 0 to 35 leaves the handle untouched.
    if (help < 0 || help > 35) return;
    SetStatic(arguments, HighlightCreate_TextOf(HC_TEXT_HELP_FIRST, static_cast<uint32_t>(help)));
}

// The table gives each field its index as the user word: 0 to 7 are fixed labels, the rest numbers
// written into the field's own buffer.
void InfoText(void* arguments)
{
    const uint32_t which = User(arguments);
    if (which < 8) return SetStatic(arguments, HighlightCreate_TextOf(HC_TEXT_INFO_FIRST, which));
    HIGHLIGHTCREATE_STATE& s = S();
    NUMBER_TEXT& n = g_numbers[which];
    n.length = 0;
    n.chars[0] = 0;
    if (which == 8) {
        // The clip area in use against its whole size, in megabytes.
        const float used = static_cast<float>(s.clipEnd - s.clipStart) * 1.0e-6f;
        n.AddTenths(used);
        n.AddText(u" / 8.4 MB");
    } else if (which == 9) {
        // Cut to whole seconds, then split: 125.8 gives 2:05, with the zero put in by hand below
        // ten.
        const int32_t seconds = static_cast<int32_t>(Reel_GetOutputLength());
        n.AddInt(seconds / 60);
        n.Add(u':');
        if (seconds % 60 < 10) n.Add(u'0');
        n.AddInt(seconds % 60);
    } else {
        float time = s.clipTime, length = 0.0f;
        if (s.currentClip >= 0 && s.currentClip < s.clipCount) length = Reel().clips[s.currentClip].length;
        // While trimming, the position and length are those of the source recording, not of a clip
        // on the reel; without a source both read 0.0.
        if (s.editMode == HC_MODE_TRIM) {
            REPLAY_BUFFER* source = Reel_GetSourceTrack();
            time = source != nullptr ? ReplayBuffer_GetTime(source) : 0.0f;
            length = source != nullptr ? ReplayBuffer_GetDuration(source) : 0.0f;
        }
        n.AddTenths(time);
        n.AddText(u" / ");
        n.AddTenths(length);
    }
    SetNumber(arguments, &n);
}

void SliderValueText(void* arguments)
{
    NUMBER_TEXT& n = g_numbers[HC_INFO_FIELDS];
    n.length = 0;
    n.chars[0] = 0;
    n.AddTenths(S().sliderValue);
    SetNumber(arguments, &n);
}

// The reel's own words: the handle refers to the record's text, which outlives the frame.
void ReelText(void* arguments, const char16_t* text)
{
    // The count stops at the record's size, so a text that fills its field needs no terminator. A
    // null or empty text leaves the handle as it was.
    int32_t n = 0;
    while (text != nullptr && n < static_cast<int32_t>(REEL_TEXT_CHARS) && text[n] != 0) ++n;
    if (TEXT_HANDLE* t = Out(arguments); t != nullptr && n > 0) TextHandle_MakeFromString(t, text, n);
    ++g_info.texts;
}
void IntroAtText(void* arguments)
{
    if (HighlightCreate_IntroShowsTeams()) SetStatic(arguments, HC_TEXT_INTRO_AT);
}
void IntroTitleText(void* arguments) { ReelText(arguments, Reel().titleText); }
void IntroAuthorText(void* arguments) { ReelText(arguments, Reel().authorText); }

// ---- Animated parts (element entries run before the element poses) ----

LAYOUT_SCENE_ELEMENT* SceneOf(void* arguments)
{
    LAYOUT_ELEMENT* e = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments)->element;
    return e != nullptr && e->kind == LAYOUT_KIND_SCENE ? reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e) : nullptr;
}

// The panel's window bones, as its element's bone offsets hold them, and the resting window
// their authored places make (taken the first time the element is seen).
struct WINDOW_BONES {
    // The element the rest of the record belongs to; WindowOf fills the record again when another
    // one comes.
    const LAYOUT_SCENE_ELEMENT* element;
    LAYOUT_BONE_OFFSET* bones[HC_WINDOW_BONES];
    float restLeft, restTop, restRight, restBottom;
};
WINDOW_BONES g_window = {};

constexpr NAME_HASH kWindowBones[HC_WINDOW_BONES] = {
    Hash_NarrowConst(HC_BONE_WINDOW[0]), Hash_NarrowConst(HC_BONE_WINDOW[1]), Hash_NarrowConst(HC_BONE_WINDOW[2]),
    Hash_NarrowConst(HC_BONE_WINDOW[3])};

// Finds the bones once and answers from the record after that. The element is stored last, so a
// search that misses either of the two corners is tried again at the next call instead of being
// taken as done.
WINDOW_BONES* WindowOf(LAYOUT_SCENE_ELEMENT* e)
{
    if (e == nullptr) return nullptr;
    if (g_window.element != e) {
        g_window = WINDOW_BONES{};
        for (int32_t i = 0; i < e->boneOffsetCount; ++i)
            for (int32_t k = 0; k < HC_WINDOW_BONES; ++k)
                if (e->boneOffsets[i].bone == kWindowBones[k] && e->boneOffsets[i].matrix != nullptr) g_window.bones[k] = &e->boneOffsets[i];
        // Two opposite corners give all four sides of the resting window; the other two bones may
        // be absent.
        const LAYOUT_BONE_OFFSET* ul = g_window.bones[HC_WINDOW_UPPER_LEFT];
        const LAYOUT_BONE_OFFSET* lr = g_window.bones[HC_WINDOW_LOWER_RIGHT];
        if (ul == nullptr || lr == nullptr) return nullptr;
        // Before anything moved them the offsets put the bones at their authored places.
        g_window.restLeft = ul->x + ul->dx;
        g_window.restTop = ul->y + ul->dy;
        g_window.restRight = lr->x + lr->dx;
        g_window.restBottom = lr->y + lr->dy;
        g_window.element = e;
    }
    return &g_window;
}

// Before the pose: the window bones' offsets for the full-screen amount.
void PlaceWindow(LAYOUT_SCENE_ELEMENT* e)
{
    WINDOW_BONES* w = WindowOf(e);
    if (w == nullptr) return;
    const HIGHLIGHTCREATE_STATE& s = S();
    // The layouts' full view: 480 units high, as wide as the screen view's aspect makes it.
    const LAYOUT_TARGET* screen = Layout_GetScreenView();
    const float aspect = screen != nullptr ? Layout_GetAspect(screen) : 0.0f;
    for (int32_t k = 0; k < HC_WINDOW_BONES; ++k) {
        LAYOUT_BONE_OFFSET* b = w->bones[k];
        if (b == nullptr) continue;
        const HC_POINT p =
            HighlightCreate_WindowCorner(k, s.fullScreen, w->restLeft, w->restTop, w->restRight, w->restBottom, aspect);
        // Set outright, not added to, so nothing builds up over the frames: a corner wanted at 100
        // with its bone at 80 gets an offset of 20.
        b->dx = p.x - b->x;
        b->dy = p.y - b->y;
    }
}

void PanelAnimation(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    HIGHLIGHTCREATE_STATE& s = S();
    // A 21st of the panel's length is 15 of its 315 frames. Holding the time there keeps it inside
    // the chosen icon's stretch, as the stretches start 60 frames apart.
    s.iconTime = std::fmin(s.iconTime + FrameTime(call->controller), HC_PANEL_LENGTH / 21.0f);
    g_info.panelTime = HighlightCreate_PanelTime(s.icon, s.iconTime);
    if (LAYOUT_SCENE_ELEMENT* e = SceneOf(arguments)) {
        LayoutElem_SetTime(e, g_info.panelTime);
        PlaceWindow(e);
    }
    ++g_info.panels;
}

// After the pose: the picture comes forward over the panel while it leaves its window.
void PanelPosed(void* arguments)
{
    WINDOW_BONES* w = WindowOf(SceneOf(arguments));
    if (w == nullptr) return;
    // Any amount above zero counts, so on the way back the picture stays in front until the window
    // has shrunk completely.
    const float z = S().fullScreen > 0.0f ? HC_WINDOW_DEPTH_FULL : HC_WINDOW_DEPTH_WINDOWED;
    for (LAYOUT_BONE_OFFSET* b : w->bones)
        if (b != nullptr && b->matrix != nullptr) b->matrix->m[3][2] = z;
}

struct PALETTE_CLOCK {
    float time;          // the palette layout's time
    float highlight;     // how long the highlighted cell has been highlighted
    int32_t cell;        // the cell it was
};
// Cell -1 means none, so the first highlighted cell after the opening starts its highlight from 0.
PALETTE_CLOCK g_palette = {0.0f, 0.0f, -1};

// The layout's time line holds the opening first and then a stretch for each cell. On closing, the
// time is cut to the end of the opening before it runs back, so the other cells' stretches are not
// played through on the way.
void PaletteAnimation(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    const float dt = FrameTime(call->controller);
    if (S().editMode == HC_MODE_PALETTE) {
        if (S().paletteTime < HC_PALETTE_OPEN_SECONDS) {
            g_palette.time = S().paletteTime;
            g_palette.cell = -1;
        } else {
            const int32_t cell = HighlightedCell();
            if (cell != g_palette.cell) g_palette.highlight = 0.0f;
            g_palette.cell = cell;
            g_palette.highlight = std::fmin(g_palette.highlight + dt, HC_PALETTE_HIGHLIGHT_SECONDS);
            // Cell 0 starts one cell length in and cell 4 five lengths in; the highlight runs on
            // from there and stops at its cap.
            g_palette.time = static_cast<float>(cell + 1) * HC_PALETTE_CELL_SECONDS + g_palette.highlight;
        }
    } else {
        // Closing: back through the opening to the start.
        g_palette.time = std::fmax(0.0f, std::fmin(g_palette.time, HC_PALETTE_OPEN_SECONDS) - dt);
        g_palette.cell = -1;
    }
    g_info.paletteTime = g_palette.time;
    if (LAYOUT_SCENE_ELEMENT* e = SceneOf(arguments)) {
        // Switched off at the scene's set-up, the palette shows from its opening to its closing.
        LayoutElem_SetVisible(e, S().editMode == HC_MODE_PALETTE || g_palette.time > 0.0f ? 1 : 0);
        LayoutElem_SetTime(e, g_palette.time);
    }
    ++g_info.palettes;
}

void GaugeAnimation(void* arguments)
{
    g_info.gaugeTime = HighlightCreate_GaugeTime(S().editMode, S().scrubSpeed);
    if (LAYOUT_SCENE_ELEMENT* e = SceneOf(arguments)) LayoutElem_SetTime(e, g_info.gaugeTime);
    ++g_info.gauges;
}

void SliderAnimation(void* arguments)
{
    HIGHLIGHTCREATE_STATE& s = S();
    LAYOUT_SCENE_ELEMENT* e = SceneOf(arguments);
    // Set before the early return, so the slider is also switched off once its mode has ended.
    if (e != nullptr) LayoutElem_SetVisible(e, s.editMode == HC_MODE_SLIDER ? 1 : 0);
    if (s.editMode != HC_MODE_SLIDER) return;
    const HC_SLIDER_RANGE r = HighlightCreate_SliderRange(s.sliderKind, s.sliderStep);
    // A scale of 0.75 in the range 0.5 to 1 gives 0.5, half of the element's length. An empty
    // range gives 0 instead of a division by zero.
    const float f = r.maximum > r.minimum ? (s.sliderValue - r.minimum) / (r.maximum - r.minimum) : 0.0f;
    g_info.sliderTime = f * (e != nullptr && e->end > 0.0f ? e->end : 1.0f);
    if (e != nullptr) LayoutElem_SetTime(e, g_info.sliderTime);
    ++g_info.sliders;
}

// The card plays through the intro: reel time -intro length is its start.
void IntroAnimation(void* arguments)
{
    HIGHLIGHTCREATE_STATE& s = S();
    // With an intro of 5, reel time -2 shows the card at 3; the clamp covers a position before the
    // intro's start.
    if (LAYOUT_SCENE_ELEMENT* e = SceneOf(arguments)) LayoutElem_SetTime(e, std::fmax(0.0f, s.introLength + s.reelTime));
    ++g_info.intros;
}

// ---- Materials ----

MATERIAL* MaterialOf(void* arguments) { return static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->object); }
uint32_t NodeUser(void* arguments) { return static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word; }

// The table's user word is the cell. This runs for a cell's orange and white material alike, so
// one palette cell adds two to the count.
void PaletteCell(void* arguments)
{
    const int32_t cell = static_cast<int32_t>(NodeUser(arguments));
    const bool lit = S().editMode == HC_MODE_PALETTE && cell == HighlightedCell();
    if (MATERIAL* m = MaterialOf(arguments)) Material_SetLayerMask(m, lit ? 0xFFFFFFFFu : 0u);
    if (lit) g_info.litCell = cell;
    ++g_info.cells;
}

void ButtonIcon(void* arguments)
{
    if (S().editMode != HC_MODE_SLIDER) return;
    const int32_t icon = static_cast<int32_t>(NodeUser(arguments));
    const bool lit = HighlightCreate_IconLit(icon) != 0;
    const float colour[4] = {lit ? 0.0f : 1.0f, 1.0f, lit ? 0.0f : 1.0f, 1.0f};
    if (MATERIAL* m = MaterialOf(arguments)) Material_SetVector(m, kDiffuseColour, colour);
    if (lit)
        g_info.litIcons |= 1u << icon;
    else
        g_info.litIcons &= ~(1u << icon);
    ++g_info.icons;
}

// The picture is the screen capture the main pass fills, intro card and all. Without a capture
// the main pass draws straight onto the screen: the plate then stays out of the intro card's way.
void Screen(void* arguments)
{
    MATERIAL* m = MaterialOf(arguments);
    TEXTURE_RECORD* picture = Capture_GetTexture();
    if (m != nullptr && picture != nullptr) Material_BindTexture(m, picture, CAPTURE_SAMPLER_HASH);
    if (m != nullptr) Material_SetLayerMask(m, picture != nullptr || S().reelTime >= 0.0f ? 0xFFFFFFFFu : 0u);
    if (picture != nullptr) ++g_info.pictures;
    ++g_info.screens;
}

// The away (0) and home (1) team's logo, while the card shows the teams and the logo is loaded.
void IntroLogo(void* arguments)
{
    MATERIAL* m = MaterialOf(arguments);
    if (m == nullptr) return;
    const bool away = NodeUser(arguments) == 0;
    const TEAM_RECORD* team = nullptr;
    // The loaded game's teams come first; the settings fill in when no game is loaded or it gives
    // no team.
    if (GameQuery_IsLoaded()) team = away ? GameQuery_GetAwayTeam() : GameQuery_GetHomeTeam();
    if (team == nullptr) team = away ? GameSettings_GetAwayTeam() : GameSettings_GetHomeTeam();
    TEXTURE_RECORD* logo = HighlightCreate_IntroShowsTeams() ? Logo_GetTeamLogoTexture(team) : nullptr;
    if (logo != nullptr) {
        Material_BindTexture(m, logo, CAPTURE_SAMPLER_HASH);
        m->flags &= ~1u;
        ++g_info.logos;
    }
    Material_SetLayerMask(m, logo != nullptr ? 0xFFFFFFFFu : 0u);
}

// ---- The table ----

struct TEXT_TABLE {
    // Room for the info fields, the four other fields and the empty entry that ends the list.
    LAYOUT_TEXT_ENTRY entries[HC_INFO_FIELDS + 5];
};
// Wrapped in a struct because a function cannot return an array. Search and
// HighlightCreate_CheckLayout stop at the entry without a function, so new fields go before it and
// the struct's size must grow with them.
constexpr TEXT_TABLE MakeTexts()
{
    TEXT_TABLE t{};
    int32_t n = 0;
    t.entries[n++] = {0, Hash_NarrowConst(HC_FIELD_PALETTE_TITLE), PaletteTitleText, 0};
    t.entries[n++] = {0, Hash_NarrowConst(HC_FIELD_PALETTE_BLANK), BlankText, 0};
    for (int32_t i = 0; i < HC_INFO_FIELDS; ++i)
        t.entries[n++] = {0, Hash_NarrowConst(HC_FIELD_INFO[i]), InfoText, static_cast<uint32_t>(i)};
    t.entries[n++] = {0, Hash_NarrowConst(HC_FIELD_HELP), HelpText, 0};
    t.entries[n++] = {0, Hash_NarrowConst(HC_FIELD_SLIDER_VALUE), SliderValueText, 0};
    t.entries[n] = {0, 0, nullptr, 0};
    return t;
}
constexpr TEXT_TABLE kTexts = MakeTexts();

struct OBJECT_TABLE {
    LAYOUT_OBJECT_ENTRY entries[2 * HC_PALETTE_CELLS + HC_BUTTON_ICONS + 2];
};
OBJECT_TABLE MakeObjects()
{
    OBJECT_TABLE t{};
    int32_t n = 0;
    for (int32_t i = 0; i < HC_PALETTE_CELLS; ++i) {
        t.entries[n++] = {0, HC_MATERIAL_ORANGE[i], PaletteCell, static_cast<uint32_t>(i)};
        t.entries[n++] = {0, HC_MATERIAL_WHITE[i], PaletteCell, static_cast<uint32_t>(i)};
    }
    for (int32_t i = 0; i < HC_BUTTON_ICONS; ++i) t.entries[n++] = {0, HC_MATERIAL_ICON[i], ButtonIcon, static_cast<uint32_t>(i)};
    t.entries[n++] = {0, HC_MATERIAL_SCREEN, Screen, 0};
    t.entries[n] = {0, nullptr, nullptr, 0};
    return t;
}
const OBJECT_TABLE kObjects = MakeObjects();

// The position in this list is the index into the four element flags of FOUND and WARNED, so a
// fifth animation needs larger arrays there.
const LAYOUT_ELEMENT_ENTRY kAnimations[] = {
    {Hash_NarrowConst(HC_ELEMENT_PANEL), PanelAnimation, 0},
    {Hash_NarrowConst(HC_ELEMENT_PALETTE), PaletteAnimation, 0},
    {Hash_NarrowConst(HC_ELEMENT_GAUGE), GaugeAnimation, 0},
    {Hash_NarrowConst(HC_ELEMENT_SLIDER), SliderAnimation, 0},
    {0, nullptr, 0},
};

const LAYOUT_ELEMENT_ENTRY kPosed[] = {
    {Hash_NarrowConst(HC_ELEMENT_PANEL), PanelPosed, 0},
    {0, nullptr, 0},
};

const LAYOUT_TEXT_ENTRY kIntroTexts[] = {
    {0, Hash_NarrowConst(HC_FIELD_INTRO_TITLE), IntroTitleText, 0},
    {0, Hash_NarrowConst(HC_FIELD_INTRO_AUTHOR), IntroAuthorText, 0},
    {0, Hash_NarrowConst(HC_FIELD_INTRO_AT), IntroAtText, 0},
    {0, 0, nullptr, 0},
};
const LAYOUT_OBJECT_ENTRY kIntroObjects[] = {
    {0, HC_MATERIAL_INTRO_LOGO[0], IntroLogo, 0},
    {0, HC_MATERIAL_INTRO_LOGO[1], IntroLogo, 1},
    {0, nullptr, nullptr, 0},
};
const LAYOUT_ELEMENT_ENTRY kIntroAnimations[] = {
    {Hash_NarrowConst(HC_ELEMENT_INTRO), IntroAnimation, 0},
    {0, nullptr, 0},
};

// ---- The check ----

struct FOUND {
    bool elements[4];
    bool texts[HC_INFO_FIELDS + 4];
    bool objects[2 * HC_PALETTE_CELLS + HC_BUTTON_ICONS + 1];
};

// Follows references into other layouts and sets a flag for each table name it meets. Flags are
// never cleared here, so a name in any one of the layouts is enough.
void Search(LAYOUT_INSTANCE* layout, FOUND* f, int32_t depth)
{
    // The outer layout is depth 0, so five levels are searched; the limit also ends layouts that
    // refer to each other in a circle.
    if (layout == nullptr || depth > 4) return;
    for (LAYOUT_ELEMENT* e = Layout_FirstElement(layout); e != nullptr; e = Layout_NextElement(layout, e)) {
        if (e->kind == LAYOUT_KIND_REFERENCE) {
            Search(reinterpret_cast<LAYOUT_REFERENCE_ELEMENT*>(e)->target, f, depth + 1);
            continue;
        }
        if (e->kind != LAYOUT_KIND_SCENE) continue;
        MODEL_INSTANCE* scene = reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e)->scene;
        for (int32_t i = 0; kAnimations[i].function != nullptr; ++i)
            if (kAnimations[i].element == e->name && scene != nullptr) f->elements[i] = true;
        if (scene == nullptr) continue;
        for (int32_t i = 0; kTexts.entries[i].function != nullptr; ++i)
            if (Layout_FindNodeByTextName(scene, kTexts.entries[i].field) != nullptr) f->texts[i] = true;
        for (int32_t i = 0; kObjects.entries[i].function != nullptr; ++i)
            if (Scene_FindEntryById(scene, Hash_Wide(kObjects.entries[i].object)) != nullptr) f->objects[i] = true;
    }
}

struct WARNED {
    bool elements[4];
    bool texts[HC_INFO_FIELDS + 4];
    bool objects[2 * HC_PALETTE_CELLS + HC_BUTTON_ICONS + 1];
};
// Not touched by HighlightCreate_ResetLayoutInfo: a missing name is reported once while the
// program runs, however often the check is repeated.
WARNED g_warned = {};

void Report(bool* warned, const char* what)
{
    if (*warned) return;
    *warned = true;
    ZQ_WARNING(what);
}

}  // namespace

const LAYOUT_CALLBACK_TABLE HighlightCreate_LayoutCallbacks = {kTexts.entries, nullptr, kObjects.entries, kAnimations,
                                                               kPosed,         nullptr, nullptr,          nullptr};

const LAYOUT_CALLBACK_TABLE HighlightCreate_IntroCallbacks = {kIntroTexts, nullptr, kIntroObjects, kIntroAnimations,
                                                              nullptr,     nullptr, nullptr, nullptr};

// Returns how many parts were bound, the camera and each picture counting one. A part whose
// material, picture or camera is not found is passed over and does not count.
int32_t HighlightCreate_SetUpIntro(LAYOUT_INSTANCE* intro, const HC_CAMERA_SHAPE& shape)
{
    if (intro == nullptr) return 0;
    int32_t bound = 0;
    for (LAYOUT_SCENE_ELEMENT* e = Layout_GetFirstSceneElement(intro); e != nullptr; e = Layout_GetNextSceneElement(intro, e)) {
        if (e->scene == nullptr) continue;
        if (MODEL_CAMERA* camera = Model_FindCameraByName(e->scene, HC_INTRO_CAMERA)) {
            camera->matrix = HighlightCreate_CameraMatrix(shape);
            camera->focalLength = shape.focalLength;
            ++bound;
        }
        for (int32_t i = 0; i < HC_INTRO_PICTURES; ++i) {
            MATERIAL* m = Scene_FindEntryById(e->scene, Hash_Wide(HC_MATERIAL_INTRO[i]));
            const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, HIGHLIGHTCREATE_PACKAGE, Hash_Narrow(HC_TEXTURE_INTRO[i]),
                                   RESOURCE_TYPE_TXTR, nullptr, 0};
            TEXTURE_RECORD* picture = static_cast<TEXTURE_RECORD*>(Resource_Query(Resource_GetGlobal(), 0, key));
            if (m == nullptr || picture == nullptr) continue;
            // A picture no material has used yet has no user list to join.
            if (picture->bindingFirst == nullptr)
                picture->bindingFirst = picture->bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&picture->bindingFirst);
            Material_BindTexture(m, picture, CAPTURE_SAMPLER_HASH);
            m->flags &= ~1u;
            ++bound;
        }
    }
    return bound;
}

const HC_LAYOUT_INFO* HighlightCreate_GetLayoutInfo() { return &g_info; }
LAYOUT_INSTANCE* HighlightCreate_FindLayout(const char16_t* name)
{
    const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, HIGHLIGHTCREATE_PACKAGE, Hash_Wide(name), LAYOUT_RESOURCE_TYPE, nullptr, 0};
    return static_cast<LAYOUT_INSTANCE*>(Resource_Query(Resource_GetGlobal(), 0, key));
}

// Returns the number of elements switched off. WindowOf is called last for its side effect: it
// must read the panel's offsets before PanelAnimation changes them, or the moved corners would be
// taken as the resting ones.
int32_t HighlightCreate_SetUpLayouts()
{
    int32_t off = 0;
    // The slider shows only while it is open, the palette from its opening to its closing: both
    // start off, and their animations switch them on.
    if (LAYOUT_INSTANCE* slider = HighlightCreate_FindLayout(HC_LAYOUT_SLIDER))
        for (LAYOUT_SCENE_ELEMENT* e = Layout_GetFirstSceneElement(slider); e != nullptr; e = Layout_GetNextSceneElement(slider, e)) {
            LayoutElem_SetVisible(e, 0);
            ++off;
        }
    if (LAYOUT_INSTANCE* palette = HighlightCreate_FindLayout(HC_LAYOUT_PALETTE))
        if (LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(palette, Hash_Narrow(HC_ELEMENT_PALETTE))) {
            LayoutElem_SetVisible(e, 0);
            ++off;
        }
    // The panel's window bones, found by name; their authored places are the resting window.
    if (LAYOUT_INSTANCE* main = HighlightCreate_FindLayout(HC_LAYOUT_MAIN)) WindowOf(Layout_FindElement(main, Hash_Narrow(HC_ELEMENT_PANEL)));
    return off;
}

// The recorded window and the warnings given are kept; counts, last values and the palette's clock
// start again.
void HighlightCreate_ResetLayoutInfo()
{
    g_info = HC_LAYOUT_INFO{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, -1, 0u};
    g_palette = PALETTE_CLOCK{0.0f, 0.0f, -1};
}

// Goes in a straight line from the resting corner to the full view's corner, with the amount held
// to 0 to 1: a rest of -100 and a full place of -300 give -200 at 0.5. In the full view the upper
// corners have positive y, the lower ones negative.
HC_POINT HighlightCreate_WindowCorner(int32_t bone, float amount, float restLeft, float restTop, float restRight,
                                      float restBottom, float aspect)
{
    const float t = std::fmax(0.0f, std::fmin(1.0f, amount));
    const float halfW = HC_FULL_VIEW_HALF_HEIGHT * (aspect > 0.0f ? aspect : 4.0f / 3.0f), halfH = HC_FULL_VIEW_HALF_HEIGHT;
    const bool right = bone == HC_WINDOW_UPPER_RIGHT || bone == HC_WINDOW_LOWER_RIGHT;
    const bool lower = bone == HC_WINDOW_LOWER_LEFT || bone == HC_WINDOW_LOWER_RIGHT;
    const float restX = right ? restRight : restLeft, restY = lower ? restBottom : restTop;
    const float fullX = right ? halfW : -halfW, fullY = lower ? -halfH : halfH;
    return HC_POINT{restX + (fullX - restX) * t, restY + (fullY - restY) * t};
}

// Turns the icon's first frame into a share of the panel's length and adds iconTime: icon 3 starts
// at 180 / 315 of it. An icon outside 0 to 5 uses frame 0.
float HighlightCreate_PanelTime(int32_t icon, float iconTime)
{
    const int32_t frame = icon >= 0 && icon < 6 ? kIconFrames[icon] : 0;
    return static_cast<float>(frame) / 315.0f * HC_PANEL_LENGTH + iconTime;
}

// Forward speeds map to 0 up to 0.25: 1.25 gives 0.125. Backward ones lie near 1 when slow and
// reach 0.75 at full speed: -1.25 gives 0.875.
float HighlightCreate_GaugeTime(int32_t editMode, float scrubSpeed)
{
    // The scrub speed may still hold its last value while the palette is open, so the mode is
    // tested as well.
    if (editMode == HC_MODE_PALETTE || scrubSpeed == 0.0f) return 0.0f;
    const float r = std::fmax(-kScrubMax, std::fmin(kScrubMax, scrubSpeed));
    // Forwards fills the first quarter of the gauge, backwards its last.
    return r > 0.0f ? r * 0.25f / kScrubMax : (r + kScrubMax) * 0.25f / kScrubMax + 0.75f;
}

int32_t HighlightCreate_IntroShowsTeams() { return GameType_Is7Sub3() || GameType_Is7Sub4Or5() ? 0 : 1; }

// Two numberings meet here: the case is the material's icon, s.icon the last button action, so
// material 3 lights for action 1. While scrubbing, icons 4 and 5 are both dark, because scrubbing
// clears playing.
int32_t HighlightCreate_IconLit(int32_t icon)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const bool animating = s.iconTime < HC_PANEL_LENGTH / 21.0f;
    const bool early = s.iconTime < 0.25f;
    switch (icon) {
    case 0: return s.scrubSpeed < 0.0f;
    case 1: return s.scrubSpeed > 0.0f;
    case 2: return early && s.icon == 2;
    case 3: return early && s.icon == 1;
    case 4: return s.playing != 0;
    case 5: return !s.playing && s.scrubSpeed == 0.0f;
    case 6: return animating && s.icon == 4;
    case 7: return animating && s.icon == 5;
    default: return 0;
    }
}

// Returns the number of names missing on every call, even when their warnings were given before. A
// null layout finds nothing, so all names count as missing.
int32_t HighlightCreate_CheckLayout(LAYOUT_INSTANCE* main)
{
    FOUND f = {};
    Search(main, &f, 0);
    int32_t missing = 0;
    for (int32_t i = 0; kAnimations[i].function != nullptr; ++i)
        if (!f.elements[i]) ++missing, Report(&g_warned.elements[i], "highlight editor: an animated element is missing from its layouts");
    for (int32_t i = 0; kTexts.entries[i].function != nullptr; ++i)
        if (!f.texts[i]) ++missing, Report(&g_warned.texts[i], "highlight editor: a text field is missing from its layouts");
    for (int32_t i = 0; kObjects.entries[i].function != nullptr; ++i)
        if (!f.objects[i]) ++missing, Report(&g_warned.objects[i], "highlight editor: a material is missing from its layouts");
    return missing;
}
