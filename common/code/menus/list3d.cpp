// The 3D spreadsheet: lists of the default style drawn as posed cell plates in a perspective view
// of the menu plane, with the row wave, the column highlight, the header bar and the sliders.
#include "common/code/menus/list3d.h"

#include <cmath>

#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menulist_local.h"
#include "common/code/menus/textbox.h"
#include "core/hash.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/view.h"
#include "common/code/menus/scenelookup.h"
#include "zqresource/resource.h"

namespace {

// The values index kModels, so a new entry needs its table row at the same position.
enum : int32_t {
    M_WAVE_CELL,
    M_PLAIN_CELL,
    M_COLUMN_HIGHLIGHT,
    M_ROW_LEFT,
    M_ROW_CENTRE,
    M_ROW_RIGHT,
    M_HEADER,
    M_HEADER_COMPACT,
    M_EXTENDER,
    M_EXTENDER_COMPACT,
    M_HSLIDER,
    M_VSLIDER,
    M_COUNT,
};

// Name ids of the scenes, and the model each falls back to (-1: none).
const struct {
    // Looked up directly when name is null; otherwise Model hashes the name and ignores this
    // field.
    NAME_HASH id;
    const char16_t* name;
    // Index of the next model to try. Model follows these links until one resolves or -1 ends the
    // chain, so the links must not form a loop.
    int32_t fallback;
} kModels[M_COUNT] = {
    {0x2C1DD2E3u, nullptr, -1},
    {0x23FA101Du, nullptr, M_WAVE_CELL},
    {0x22342D41u, nullptr, -1},
    {0, u"spreadsheet_highlight_left", -1},
    {0, u"spreadsheet_highlight_center", -1},
    {0, u"spreadsheet_highlight_right", -1},
    {0x6C68DB61u, nullptr, -1},
    {0x200C8718u, nullptr, M_HEADER},
    {0xDC7DF611u, nullptr, -1},
    {0x70B9E309u, nullptr, M_EXTENDER},
    {0x784CDC57u, nullptr, -1},
    {0, u"spreadsheet_scroll_bar_ver", -1},
};
static_assert(sizeof(kModels) / sizeof(kModels[0]) == M_COUNT);

constexpr NAME_HASH kRowColourEntry = 0x5950855Du;
constexpr NAME_HASH kColourParameter = 0x9015351Fu;
// Divides the half angle of the view, not the focal scale itself. With a focal scale of 1 the half
// angle is 45 degrees, which becomes 22.5 degrees, and the list view gets a focal scale of about
// 2.41.
constexpr float kFovDivisor = 2.0f;  // the menu system's tuning of the list view
// A cell's texts are drawn smaller than the plane, centred on its plate: their columns were
// measured for that size, and at the plane's own size they ran past their columns (cut to "...")
// and onto the row under theirs.
constexpr float kCellTextScale = 0.76f;

// The time since any list's cursor column last changed.
float g_columnTime = 0.0f;

// Walks the fallback chain and returns the first scene that the resource query finds. For
// M_PLAIN_CELL it tries the plain cell, then the wave cell, then gives null. Callers may hand a
// null result straight to Pose.
MODEL_INSTANCE* Model(int32_t which)
{
    for (int32_t i = which; i >= 0; i = kModels[i].fallback) {
        const NAME_HASH id = kModels[i].name != nullptr ? Hash_Wide(kModels[i].name) : kModels[i].id;
        MODEL_INSTANCE* m = static_cast<MODEL_INSTANCE*>(
            Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, id, LAYOUT_SCENE_TYPE, nullptr, 0}));
        if (m != nullptr) return m;
    }
    return nullptr;
}

// Poses and draws in one go, because one model instance is reused for many plates: a second Pose
// on the same instance replaces the first placement. s scales x and z while sy scales y alone. The
// placement lists passed here end with a row of null names.
void Pose(MODEL_INSTANCE* m, float x, float y, float z, float s, float sy, const GUI_BONE_PLACEMENT* placements, float time)
{
    if (m == nullptr) return;
    Model_SetTime(m, time);
    const VECTOR4 offset = {x, y, z, 0.0f};
    const VECTOR4 scale = {s, sy, s, 0.0f};
    Gui_TransformSceneModels(m, &offset, &scale, placements);
    Model_Draw(m);
}

// Mixes the four bytes separately and truncates the results. t must stay within 0 to 1, or a
// channel could spill into its neighbour. Halfway from 0xFF1F0002 to 0xFF410000 gives 0xFF300001.
uint32_t BlendColour(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFFu), cb = static_cast<float>((b >> shift) & 0xFFu);
        out |= static_cast<uint32_t>(ca + (cb - ca) * t) << shift;
    }
    return out;
}

// Any non-zero style value counts as compact, and a list without a descriptor does not.
bool Compact(const MENU_LIST* l) { return l->descriptor != nullptr && (l->descriptor->flags & LIST_DESC_STYLE_MASK) != 0; }

// Bends a pitch list around a row: 4 to the row, 3 to each neighbour, 1 two away, then the total
// added taken evenly from every row so the sum stays.
void Bend(float* pitch, int32_t g, int32_t row)
{
    float added = 0.0f;
    const int32_t offsets[5] = {-2, -1, 0, 1, 2};
    const float amounts[5] = {1.0f, 3.0f, 4.0f, 3.0f, 1.0f};
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t r = row + offsets[i];
        // Rows outside the list are skipped and left out of the total. A row of -1, as set by a
        // reset, still lifts row 0 by 3 and row 1 by 1.
        if (r < 0 || r >= g) continue;
        pitch[r] += amounts[i];
        added += amounts[i];
    }
    // With ten rows and the bend at row 5, 12 is added in total and 1.2 is taken from every row.
    // Row 5 ends 2.8 taller, and the rows more than two away end 1.2 shorter.
    for (int32_t r = 0; r < g; ++r) pitch[r] -= added / static_cast<float>(g);
}

}  // namespace

void MenuList3D_Reset(MENU_LIST* l)
{
    if (l == nullptr) return;
    LIST_3D_STATE& s = l->view3d;
    s = LIST_3D_STATE{};
    // -1 matches no visible row or column, so the first animation step with the cursor in view
    // registers a change and starts both blends.
    s.previousRow = s.row = -1;
    s.previousColumn = s.column = -1;
    s.fade = 1.0f;
    // Style value 1 turns the 3D drawing off, as does a missing descriptor. MenuList3D_Draw can
    // also clear this flag later.
    s.enabled = l->descriptor != nullptr && ((l->descriptor->flags & LIST_DESC_STYLE_MASK) >> LIST_DESC_STYLE_SHIFT) != 1 ? 1 : 0;
}

float MenuList3D_GetColumnTime() { return g_columnTime; }
void MenuList3D_SetColumnTime(float seconds) { g_columnTime = seconds; }

// Advances the timers by the owner's frame time, and by nothing when there is no owner.
// MenuList3D_Draw calls it before measuring rows, so the pitches and highlights of a frame use the
// same blend values.
void MenuList3D_Animate(MENU_LIST* l)
{
    if (l == nullptr) return;
    LIST_3D_STATE& s = l->view3d;
    const float dt = l->owner != nullptr ? l->owner->frameTime : 0.0f;
    // Frame time counted in sixtieths of a second. Raising the decay factors to this power keeps
    // their speed independent of the frame rate: at 30 frames per second n is 2, and 0.8 becomes
    // 0.64.
    const float n = dt * 60.0f;
    // Grows by 3 per second. The top row's plates need a value of 1.5 to finish their entry, which
    // takes about half a second; the cap just stops the growth long after that.
    s.flyIn += 0.05f * n;
    if (s.flyIn > 100.0f) s.flyIn = 100.0f;
    s.fade *= std::pow(0.9f, n);
    if (s.fade < 0.001f) s.fade = 0.0f;
    // The cursor's position within the visible window. Scrolling under a still cursor row changes
    // it, while moving the cursor and the window together does not.
    const int32_t v = l->cursorRow - l->topRow;
    if (v != s.row) {
        // A change in the middle of a blend restarts from the last target row, not from the point
        // the highlight had reached.
        s.rowBlend = 1.0f;
        s.previousRow = s.row;
    }
    s.row = v;
    s.rowBlend *= std::pow(0.8f, n);
    // Starting at 1, the blend falls below 0.01 after 21 steps of a sixtieth, about a third of a
    // second. It then snaps to 0 and the previous row becomes the current one, so nothing refers
    // to the old row any more.
    if (s.rowBlend < 0.01f) {
        s.rowBlend = 0.0f;
        s.previousRow = v;
    }
    if (l->cursorColumn != s.column) {
        s.columnBlend = 1.0f;
        s.previousColumn = s.column;
        // Restarting this clock hides the long label band until the cursor has rested on the new
        // column for 0.3 seconds.
        g_columnTime = 0.0f;
    }
    s.column = l->cursorColumn;
    s.columnBlend *= std::pow(0.8f, n);
    if (s.columnBlend < 0.01f) {
        s.columnBlend = 0.0f;
        s.previousColumn = l->cursorColumn;
    }
    g_columnTime = l->rows > 0 ? g_columnTime + dt : 0.0f;
}

// Fills pitch with the height plus gap of the rows from topRow down and returns how many there
// are. The row that reaches the content bottom is included, so the last one may be cut off.
// Capacity must not exceed LIST_3D_MAX_ROWS, the size of the local copies used for the wave.
int32_t MenuList3D_RowPitches(MENU_LIST* l, float* pitch, int32_t capacity)
{
    const LIST_STYLE* st = MenuList_StyleOf(l);
    int32_t g = 0;
    float y = l->contentTop;
    for (int32_t r = l->topRow; r < l->rows && g < capacity; ++r) {
        const float p = MenuList_GetRowHeight(l, r) + st->rowGap;
        pitch[g++] = p;
        // With content from 100 to 200 and pitches of 40, rows start at 100, 140 and 180; the
        // third would end at 220, so the count is 3.
        if (y + p >= l->contentBottom) break;
        y += p;
    }
    const bool wave = l->descriptor != nullptr && (l->descriptor->flags & LIST_DESC_ACCENT) && !Compact(l);
    if (!wave || !(l->flags & MENU_LIST_ROW_CURSOR) || g <= 0) return g;
    float first[LIST_3D_MAX_ROWS], second[LIST_3D_MAX_ROWS];
    for (int32_t r = 0; r < g; ++r) first[r] = second[r] = pitch[r];
    Bend(first, g, l->view3d.previousRow);
    Bend(second, g, l->view3d.row);
    const float b = l->view3d.rowBlend;
    // A blend of 1 shows the wave around the previous row and 0 around the current one. Both bent
    // lists have the same sum, so any mix of them keeps the total height and the rows below do not
    // drift.
    for (int32_t r = 0; r < g; ++r) pitch[r] = first[r] * b + second[r] * (1.0f - b);
    return g;
}

// Casts a ray from the eye through a point of the view and returns where it meets the plane z =
// depth. px and py run from 0 to 1 with 0.5 at the centre; px grows along the right axis and py
// along the up axis.
void MenuList3D_PointerToPlane(CAMERA_VIEW* view, VECTOR4* out, float px, float py, float depth)
{
    VECTOR4 eye, forward, up, right;
    View_GetCameraAxes(view, &eye, &forward, &up, &right);
    // The near distance cancels out in the intersection, so 1 serves as well as the real value.
    // Zero would collapse the ray to a point.
    const float nearZ = view->volume[2] != 0.0f ? view->volume[2] : 1.0f;
    const float fx = view->focalScale != 0.0f ? view->focalScale : 1.0f;
    const float fy = fx;
    VECTOR4 p;
    p.x = eye.x + forward.x * nearZ + right.x * (2.0f * px - 1.0f) * (nearZ / fx) + up.x * (2.0f * py - 1.0f) * (nearZ / fy);
    p.y = eye.y + forward.y * nearZ + right.y * (2.0f * px - 1.0f) * (nearZ / fx) + up.y * (2.0f * py - 1.0f) * (nearZ / fy);
    p.z = eye.z + forward.z * nearZ + right.z * (2.0f * px - 1.0f) * (nearZ / fx) + up.z * (2.0f * py - 1.0f) * (nearZ / fy);
    const float dz = p.z - eye.z;
    // A ray parallel to the plane never meets it; t is then 0 and the result keeps the eye's x and
    // y.
    const float t = dz != 0.0f ? (depth - eye.z) / dz : 0.0f;
    *out = VECTOR4{eye.x + (p.x - eye.x) * t, eye.y + (p.y - eye.y) * t, depth, 1.0f};
}

// Both ends are inclusive. LongLabelBand subtracts the same 0.3 to start its animation and fade at
// zero, so the two places must change together.
int32_t MenuList3D_BandShown(float seconds) { return seconds >= 0.3f && seconds <= 1.33f ? 1 : 0; }

// The dot's length is the visible share of the columns: a track of 500 over columns totalling 1000
// gives 250, with 25 as the least. Its position follows the cursor column, not the scroll offset.
// For that track with five columns, column 0 sits at 24, column 1 at 66.8 and the last at 231.
void MenuList3D_HorizontalDot(float length, float sum, int32_t column, int32_t columns, float* dot, float* position)
{
    float d = sum > 0.0f ? length * length / sum : 0.0f;
    if (sum > 0.0f && d < 25.0f) d = 25.0f;
    *dot = d;
    if (column <= 0) *position = 24.0f;
    else if (column >= columns - 1) *position = length - d - 19.0f;
    else *position = static_cast<float>(column) * (length - d - 36.0f) / static_cast<float>(columns) + 24.0f;
}

namespace {

void Sliders(MENU_LIST* l, int32_t g)
{
    const LIST_STYLE* st = MenuList_StyleOf(l);
    if (l->hbarShown) {
        const float length = l->contentRight - l->scrolledX;
        const float y = l->bottom - st->hbarHeight - st->bottomInset + 10.0f;
        float sum = 0.0f;
        for (int32_t c = 0; c < l->columns; ++c) sum += MenuList_GetColumnWidth(l, c) + st->columnGap;
        float dot = 0.0f, position = 0.0f;
        MenuList3D_HorizontalDot(length, sum, l->cursorColumn, l->columns, &dot, &position);
        // The scaleX joint takes the dot's far edge, position + dot, and not its length; the
        // vertical slider's scaleY joint works the same way.
        const GUI_BONE_PLACEMENT p[] = {{u"slider_group", u"sliderbar_transX", length, 0.0f},
                                        {u"slider_group", u"sliderdot_transX", position, 0.0f},
                                        {u"slider_group", u"sliderdot_scaleX", position + dot, 0.0f},
                                        {nullptr, nullptr, 0.0f, 0.0f}};
        Pose(Model(M_HSLIDER), l->scrolledX, y, 1.0f, 0.8f, 0.8f, p, 0.0f);
    }
    if (l->vbarShown) {
        const float x = l->right - st->vbarWidth - st->rightInset + 10.0f;
        const float length = l->contentBottom - l->contentTop;
        float dot = 0.0f, position = 0.0f;
        // When all rows fit, the dot stays at zero size; this test also keeps range above zero for
        // the divisions.
        if (g < l->rows) {
            const float range = static_cast<float>(l->rows - g);
            dot = length / range;
            if (dot < 30.0f) dot = 30.0f;
            // With 20 rows, 10 of them in view and a track of 300, range is 10 and the dot is 30.
            // A topRow of 5 puts it at 134, and the last possible topRow of 10 at 268, which
            // leaves the 2 units of margin.
            position = static_cast<float>(l->topRow) / range * (length - dot - 2.0f);
        }
        const GUI_BONE_PLACEMENT p[] = {{u"slider_group", u"sliderbar_transY", 0.0f, length},
                                        {u"slider_group", u"sliderdot_transY", 0.0f, position},
                                        {u"slider_group", u"sliderdot_scaleY", 0.0f, position + dot},
                                        {nullptr, nullptr, 0.0f, 0.0f}};
        Pose(Model(M_VSLIDER), x, l->contentTop, 1.0f, 0.8f, 0.8f, p, 0.0f);
    }
}

void LongLabelBand(MENU_LIST* l, float x0, float x1)
{
    const LIST_STYLE* st = MenuList_StyleOf(l);
    const float t = g_columnTime;
    // The band needs a cursor that has rested on its column for the right time, as measured by the
    // clock the lists share.
    if (!(l->flags & MENU_LIST_LONG_LABELS) || !(l->flags & MENU_LIST_ANY_COLUMN_CURSOR) || !MenuList3D_BandShown(t)) return;
    if (l->longLabels == nullptr || l->cursorColumn < 0 || l->cursorColumn >= l->longLabelCount || l->longLabels[l->cursorColumn] == 0) return;
    const TEXT_HANDLE label = l->longLabels[l->cursorColumn];
    float left = x0, right = x1;
    const float width = Text_MeasureHandleWidth(label, st->headerFont);
    const float room = right - left - 10.0f;
    if (width > room) {
        // The missing width is split between both sides. A column from 100 to 200 has room for 90,
        // so a label 150 wide grows the band by 30 each way, to 70 and 230.
        const float grow = (width - room) / 2.0f;
        left -= grow;
        right += grow;
        // Width that would cross the content's left edge is moved to the right side, and then
        // width past the right edge is moved back to the left. The band slides inwards and is not
        // cut.
        if (left < l->contentLeft) {
            right += l->contentLeft - left;
            left = l->contentLeft;
        }
        if (right > l->contentRight) {
            left -= right - l->contentRight;
            right = l->contentRight;
        }
    }
    const bool compact = Compact(l);
    const float bandWidth = right - left;
    const GUI_BONE_PLACEMENT p[] = {{u"group_extender", u"top_right", bandWidth, 0.0f},
                                    {u"group_extender", u"btm_right", bandWidth, 0.0f},
                                    {nullptr, nullptr, 0.0f, 0.0f}};
    Pose(Model(compact ? M_EXTENDER_COMPACT : M_EXTENDER), left, l->titleBottom, compact ? -2.0f : 4.0f, 1.0f, 1.0f, p,
         (t - 0.3f) * 0.33f * 3.5f);
    float alpha = (t - 0.3f) * 255.0f;
    // The early return keeps t at 0.3 or more, so alpha is not negative. At 1.33 seconds it would
    // reach about 262, which no longer fits the top byte after the shift.
    if (alpha > 255.0f) alpha = 255.0f;
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, st->headerFont);
    TextBox_SetColour(&box, 0x00FFFFFFu | (static_cast<uint32_t>(alpha) << 24));
    TextBox_SetAlign(&box, 1);
    TextBox_SetPosition(&box, left + 5.0f, l->titleBottom - 20.0f, compact ? -3.0f : 3.0f);
    TextBox_DrawHandle(&box, label);
}

}  // namespace

// Returns 1 when the list was drawn and 0 when the caller has to draw it flat. Plates and texts
// use the perspective view, while the header, highlights, label band and sliders use the caller's
// view, which is current again on return.
int32_t MenuList3D_Draw(MENU_LIST* l)
{
    if (l == nullptr) return 0;
    const LIST_STYLE* st = MenuList_StyleOf(l);
    // This persists: the 3D drawing stays off for later frames until MenuList3D_Reset sets the
    // flag again.
    if (st->init == nullptr) l->view3d.enabled = 0;
    if (!l->view3d.enabled) return 0;
    // Without the cell plates the flat drawing shows the list instead.
    MODEL_INSTANCE* cell = Model(l->descriptor != nullptr && (l->descriptor->flags & LIST_DESC_ACCENT) && !Compact(l) ? M_WAVE_CELL : M_PLAIN_CELL);
    if (cell == nullptr) return 0;
    MenuList3D_Animate(l);
    CAMERA_VIEW* current = View_Current();
    alignas(16) CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    // The cells stand in front of the page drawn under them, which stays: a clear of the colour
    // left the screen black but for the list.
    Gui_ClearDepth();
    alignas(16) CAMERA_VIEW view = saved;
    const float half = std::atan(1.0f / (saved.focalScale != 0.0f ? saved.focalScale : 1.0f)) / kFovDivisor;
    // The focal scale is the inverse tangent of the half angle, so a smaller angle enlarges the
    // list.
    View_SetFocalScale(&view, 1.0f / std::tan(half));
    // A viewport narrower than 4:3 keeps the list's width on screen.
    const int32_t* rect = View_GetViewportRectPtr(&view);
    if (rect[2] > 0 && rect[3] > 0) {
        const float aspect = static_cast<float>(rect[2]) / static_cast<float>(rect[3]);
        // An aspect of 1.25 multiplies the focal scale by 0.9375, which widens the view just
        // enough to make up for the lost width.
        if (aspect < 1.3333334f) View_SetFocalScale(&view, view.focalScale * aspect * 0.75f);
    }
    // At this distance half of LIST_3D_PLANE_BOTTOM exactly fills the half angle, so the plane at
    // z = 20 spans the view's full height. Shapes with a smaller z are nearer to the eye. The up
    // axis is negative because y grows downwards in the menu.
    const VECTOR4 eye = {320.0f, LIST_3D_PLANE_BOTTOM / 2.0f, 20.0f - LIST_3D_PLANE_BOTTOM / 2.0f / std::tan(half), 1.0f};
    const VECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f}, up = {0.0f, -1.0f, 0.0f, 0.0f}, right = {1.0f, 0.0f, 0.0f, 0.0f};
    View_SetCameraAxes(&view, &eye, &forward, &up, &right);
    View_Apply(&view);

    float pitch[LIST_3D_MAX_ROWS];
    const int32_t g = MenuList3D_RowPitches(l, pitch, LIST_3D_MAX_ROWS);
    float end = l->contentTop;
    for (int32_t r = 0; r < g; ++r) end += pitch[r];
    // The part of the last started row below the content is masked before any cell is drawn.
    if (end + 1.0f > l->contentBottom) {
        Gui_DrawOpaqueRect(l->contentLeft, end + 1.0f, l->contentRight + st->vbarWidth + 1.0f, l->contentBottom, 19.0f);
    }

    // Column x ranges, the last visible one stretched to the content right.
    float xs[LIST_3D_MAX_COLUMNS], ws[LIST_3D_MAX_COLUMNS];
    int32_t cols[LIST_3D_MAX_COLUMNS];
    int32_t nc = 0;
    float x = l->contentLeft;
    // The first pass places the frozen columns, which stay put, and the second continues from the
    // scrolled firstColumn. Running out of width in either pass ends both.
    for (int32_t pass = 0; pass < 2 && nc < LIST_3D_MAX_COLUMNS; ++pass) {
        const int32_t from = pass == 0 ? 0 : l->firstColumn;
        const int32_t to = pass == 0 ? (l->frozenColumns < l->columns ? l->frozenColumns : l->columns) : l->columns;
        bool stop = false;
        for (int32_t c = from; c < to && nc < LIST_3D_MAX_COLUMNS; ++c) {
            const float w = MenuList_GetColumnWidth(l, c);
            if (x + w > l->contentRight) {
                stop = true;
                break;
            }
            // A column is last when the one after it would not fit. The first test also guards the
            // lookup of c + 1, which must stay below the column count.
            const bool last = c == l->columns - 1 || x + w + st->columnGap + MenuList_GetColumnWidth(l, c + 1) > l->contentRight;
            xs[nc] = x;
            ws[nc] = last ? l->contentRight - x : w;
            cols[nc++] = c;
            x += w + st->columnGap;
            if (last) {
                stop = true;
                break;
            }
        }
        if (stop) break;
    }
    // These defaults, the content width less 10 on either side, remain when the cursor's column is
    // not among the visible ones.
    float x0 = l->contentLeft + 10.0f, x1 = l->contentRight - 10.0f, px0 = x0, px1 = x1;
    for (int32_t i = 0; i < nc; ++i) {
        if (cols[i] == l->cursorColumn) {
            x0 = xs[i];
            x1 = xs[i] + ws[i];
        }
        if (cols[i] == l->view3d.previousColumn) {
            px0 = xs[i];
            px1 = xs[i] + ws[i];
        }
    }
    const float rowHeightBase = st->rowHeight;
    float cursorTop = 0.0f, cursorHeight = 0.0f, previousTop = 0.0f;
    float contentTops[LIST_3D_MAX_ROWS];
    bool cursorDrawn = false;
    MATERIAL* rowColour = Scene_FindEntryById(cell, kRowColourEntry);
    float y = l->contentTop;
    for (int32_t dRow = 0; dRow < g; ++dRow) {
        const int32_t row = l->topRow + dRow;
        const float rh = MenuList_GetRowHeight(l, row);
        const float plateHeight = rh - 12.0f;
        // Extra pitch from the wave is shared equally above and below the plate. A row of 40
        // without a gap whose pitch is bent to 44 starts 2 lower than at rest, and its plate
        // height stays 28.
        const float plateTop = y + 10.0f + (pitch[dRow] - (rh + st->rowGap)) / 2.0f;
        // Rows enter staggered, the lower ones first. With ten rows the top one starts at a flyIn
        // of 0.5 and the tenth at 0.05. The clamped result is scaled to the 0.28 seconds of the
        // model's animation that are used.
        float time = l->view3d.flyIn - (1.0f - static_cast<float>(dRow) / static_cast<float>(g)) * 0.5f;
        time = (time < 0.0f ? 0.0f : (time > 1.0f ? 1.0f : time)) * 0.28f;
        if (rowColour != nullptr) {
            const float t = static_cast<float>(dRow) / static_cast<float>(g);
            // The plates share one material, so the row's colour has to be set before its cells
            // are drawn.
            Material_SetColor(rowColour, kColourParameter, BlendColour(0xFF1F0002u, 0xFF410000u, t > 1.0f ? 1.0f : t));
        }
        for (int32_t i = 0; i < nc; ++i) {
            const GUI_BONE_PLACEMENT placements[] = {{u"cell_bg_group", u"cell_up_rt", ws[i], 0.0f},
                                                     {u"cell_bg_group", u"cell_btm_rt", ws[i], plateHeight},
                                                     {u"cell_bg_group", u"cell_btm_left", 0.0f, plateHeight},
                                                     {nullptr, nullptr, 0.0f, 0.0f}};
            Pose(cell, xs[i], plateTop, 5.0f, 1.0f, 1.0f, placements, time);
        }
        if (row == l->cursorRow) {
            cursorTop = plateTop;
            cursorHeight = plateHeight;
            cursorDrawn = true;
        }
        // previousRow counts from the top of the window, so it is compared with dRow, while
        // cursorRow above is compared with the absolute row.
        if (dRow == l->view3d.previousRow) previousTop = plateTop;
        // Centres a line of the base row height on the plate: a plate of 28 with a base of 20
        // starts its content 4 lower, before the style's text offset.
        contentTops[dRow] = plateTop + (plateHeight - rowHeightBase) / 2.0f - st->textYOffset;
        y += pitch[dRow];
    }
    View_Apply(current);

    const bool focused = (l->flags & MENU_LIST_FOCUSED) != 0;
    if ((l->flags & MENU_LIST_HEADER) != 0) {
        // The header model is stretched by the difference from a content width of 556; a content
        // width of 600 moves its right joints by 44.
        const float delta = l->contentRight - l->contentLeft - 556.0f;
        const GUI_BONE_PLACEMENT header[] = {{u"group1", u"joint_transX_L", 0.0f, -41.0f},
                                             {u"group1", u"joint_transY_R", delta, 0.0f},
                                             {u"group1", u"joint_transX_R", delta, -41.0f},
                                             {nullptr, nullptr, 0.0f, 0.0f}};
        Pose(Model(Compact(l) ? M_HEADER_COMPACT : M_HEADER), l->contentLeft + 557.0f, l->titleBottom + 32.0f, 5.0f, 0.1f, 0.1f,
             header, 0.0f);
        for (int32_t i = 0; i < nc; ++i) {
            TEXT_HANDLE text = MenuList_GetHeaderText(l, cols[i]);
            if (text == 0) continue;
            TEXT_BOX box;
            TextBox_Init(&box);
            TextBox_SetFont(&box, st->headerFont);
            TextBox_SetColour(&box, 0xFFD05000u);
            TextBox_SetAlign(&box, 1);
            TextBox_SetPosition(&box, xs[i] + st->headerLeftInset, l->titleBottom + 5.0f, 3.0f);
            TextBox_DrawHandle(&box, text);
            // The handle fetched for this column must be released after drawing, or it would leak
            // once per column and frame.
            TextHandle_Release(&text);
        }
    }
    if (focused && (l->flags & MENU_LIST_ROW_CURSOR) && cursorDrawn) {
        const float b = l->view3d.rowBlend;
        // Slides from the previous plate to the current one: with tops at 160 and 200, a blend of
        // 0.5 draws the band at 180.
        const float hy = b * previousTop + (1.0f - b) * cursorTop;
        const float dd = cursorHeight + 2.0f;
        const GUI_BONE_PLACEMENT left[] = {{u"highlight_left", u"highlight_up_right", x0 - l->contentLeft, 0.0f},
                                           {u"highlight_left", u"highlight_btm_right", x0 - l->contentLeft, dd},
                                           {u"highlight_left", u"highlight_btm_left", 0.0f, dd},
                                           {nullptr, nullptr, 0.0f, 0.0f}};
        const GUI_BONE_PLACEMENT centre[] = {{u"highlight", u"highlight_up_right", x1 - x0, 0.0f},
                                             {u"highlight", u"highlight_btm_right", x1 - x0, dd},
                                             {u"highlight", u"highlight_btm_left", 0.0f, dd},
                                             {nullptr, nullptr, 0.0f, 0.0f}};
        const GUI_BONE_PLACEMENT rightPart[] = {{u"highlight_right", u"highlight_top_right", l->contentRight - x1, 0.0f},
                                                {u"highlight_right", u"highlight_btm_right", l->contentRight - x1, dd},
                                                {u"highlight_right", u"highlight_btm_left", 0.0f, dd},
                                                {nullptr, nullptr, 0.0f, 0.0f}};
        // The band is made of three pieces that meet at the cursor column's edges. A side piece
        // without width is left out, as when the cursor is on the first column.
        if (x0 - l->contentLeft != 0.0f) Pose(Model(M_ROW_LEFT), l->contentLeft, hy, 3.0f, 1.0f, 1.65f, left, 1.0f);
        Pose(Model(M_ROW_CENTRE), x0, hy, 3.0f, 1.0f, 1.65f, centre, 1.0f);
        if (l->contentRight - x1 != 0.0f) Pose(Model(M_ROW_RIGHT), x1, hy, 3.0f, 1.0f, 1.65f, rightPart, 1.0f);
    }
    if (focused && (l->flags & MENU_LIST_COLUMN_CURSOR) && l->columns > 1 && l->rows > 0) {
        const float b = l->view3d.columnBlend;
        // The column frame slides between the old and new column ranges, whereas the centre piece
        // of the row band jumps to the new one at once.
        const float cx0 = px0 * b + x0 * (1.0f - b), cx1 = px1 * b + x1 * (1.0f - b);
        const float y0 = l->titleBottom, y1 = l->contentBottom;
        const float w = cx1 - cx0 + 1.0f, h = y1 - y0 + 1.0f;
        const GUI_BONE_PLACEMENT placements[] = {{u"projection_bg_group", u"proj_top_right", 1.0f, 1.0f},
                                                 {u"projection_bg_group", u"proj_btm_r", 1.0f, 1.0f},
                                                 {u"projection_bg_group", u"proj_btm_l", 1.0f, 1.0f},
                                                 {u"highlight_group", u"hl_top_right", w, 0.0f},
                                                 {u"highlight_group", u"hl_btm_right", w, h},
                                                 {u"highlight_group", u"hl_btm_left", 0.0f, h},
                                                 {nullptr, nullptr, 0.0f, 0.0f}};
        // The frame lies inside the screen; a rectangle reaching the right or bottom edge is kept
        // (the last column is highlighted like any other).
        Pose(Model(M_COLUMN_HIGHLIGHT), cx0 - 0.5f, y0 + 3.5f, 2.0f, 1.0f, 1.0f, placements, b * 0.09f);
    }
    // The cell contents, in the menu plane over the plates and the cursor's bands, which would
    // hide them where they overlap.
    View_Apply(&view);
    for (int32_t dRow = 0; dRow < g; ++dRow) {
        const int32_t row = l->topRow + dRow;
        for (int32_t i = 0; row < l->rows && i < nc; ++i) {
            LIST_CELL* c = MenuList_GetCell(l, row, cols[i]);
            if (c == nullptr || c->drawFn == nullptr) continue;
            // Set before the callback so that it can tell from the list which cell it is drawing;
            // both are put back to 0 after the loop.
            l->contextRow = row;
            l->contextColumn = cols[i];
            if (Compact(l)) {
                // The compact style overwrites the cell's own colours on each draw: black, except
                // white for column 1 of a list with more than five columns. That column also keeps
                // its own font.
                const bool second = cols[i] == 1 && l->columns > 5;
                c->colour = c->highlightColour = second ? 0xFFFFFFFFu : 0xFF000000u;
                if (!second) c->font = 0x3AB5B7EBu;
            }
            float inner = ws[i] - st->cellLeftMargin - st->cellRightMargin;
            if (inner > 100.0f) inner -= 3.0f;
            MenuList_SetCellTextScale(kCellTextScale);
            c->drawFn(l, c, xs[i] + st->cellLeftMargin, contentTops[dRow], rowHeightBase, inner);
            // The scale is not tied to this list, so it goes back to 1 after each cell; otherwise
            // later texts would shrink too.
            MenuList_SetCellTextScale(1.0f);
        }
    }
    l->contextRow = l->contextColumn = 0;
    View_Apply(current);
    if (focused) {
        LongLabelBand(l, x0, x1);
        Sliders(l, g);
    }
    return 1;
}
