/*
 * Runs the camera settings screen over one shared state, g_camera, which the pad handler, the
 * pointer handlers and the text callbacks read or change. The ready event selects the current
 * camera, and that selection fetches the limits and values the rows work on, so it must come
 * before a row can be adjusted. Each frame the pads change the camera, the row or a value, and the
 * highlight bar is then placed at the row. Hovering moves the same row, and clicks go through the
 * same steps as the pads. The tables at the end tie all this to the menu definition.
 */
#include "hpl/code/menus/cameramenu.h"

#include "common/code/camera/camera.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/content/contentutil.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/textbox.h"
#include "common/code/online/inputsync.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "common/code/shell/gamequeries.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

CAMERA_MENU_STATE g_camera;

constexpr float kRowPitch = -22.0f;
constexpr float kFrontEndDrop = -35.0f;
constexpr int32_t kPads = 14;

constexpr const char16_t* kMoveCue = u"Ambient: Menu Move Cursor";
constexpr const char16_t* kIncCue = u"Ambient: Menu Inc Item";
constexpr const char16_t* kDecCue = u"Ambient: Menu Dec Item";

// Value numbers do not follow the row order: rows 2 to 5 use values 3, 5, 4 and 2, and for those
// rows the flag is the value number less 2. A -1 in either field must not be used as an index.
struct ROW {
    uint32_t element;
    uint32_t label;
    int32_t value;  // index into the six current values
    int32_t flag;   // enable flag 0 to 3 of switches 2 to 5; -1 for the numeric rows and row 6
};
//   element       label         value flag
constexpr ROW kRows[CAMERA_MENU_ROWS] = {
    {0x19C17008u, 0xC93FFC40u, 0, -1},
    {0x80C821B2u, 0x33B18F17u, 1, -1},
    {0xF7CF1124u, 0xD83A600Au, 3, 1},
    {0x69AB8487u, 0x118BBB85u, 5, 3},
    {0x1EACB411u, 0x5CBBF493u, 4, 2},
    {0x87A5E5ABu, 0xC10105D3u, 2, 0},
    {0xF0A2D53Du, 0x1CDE2413u, -1, -1},
};

void Cue(const char16_t* name) { Cue_PlayByName(name); }

bool ValidRow(int32_t row) { return row >= 0 && row < CAMERA_MENU_ROWS; }

// Row 0 has its own pair of limits and any other row gets the height pair, so only rows 0 and 1
// may ask. The limits pointer is not tested here; Adjustable tests it before it calls these.
int32_t Minimum(int32_t row) { return row == 0 ? g_camera.limits->zoomMin : g_camera.limits->heightMin; }
int32_t Maximum(int32_t row) { return row == 0 ? g_camera.limits->zoomMax : g_camera.limits->heightMax; }

// A numeric row whose range is a single value, or a switch whose flag is clear, is fixed.
bool Adjustable(int32_t row)
{
    // Comes first because the tests below read through limits, which is null until a camera has
    // been selected.
    if (g_camera.limits == nullptr || g_camera.values == nullptr || !ValidRow(row)) return false;
    if (row <= 1) return Minimum(row) != Maximum(row);
    // Must precede the flag lookup: this row's flag is -1 and would index before the array.
    if (row == CAMERA_MENU_DEFAULTS_ROW) return true;
    return g_camera.limits->optionEnabled[kRows[row].flag] != 0;
}

// Changes the cursor row's value and wraps at both ends: with limits of 0 to 10, 10 plus 1 becomes
// 0 and 0 minus 1 becomes 10. A switch flips whatever the sign of delta, and of the two kinds of
// row it alone asks for a camera reset. A fixed row returns with neither a change nor a cue.
void Step(int32_t delta)
{
    const int32_t row = g_camera.row;
    // Adjustable accepts the defaults row, so it is excluded separately; its value number of -1
    // has no place in the array.
    if (row == CAMERA_MENU_DEFAULTS_ROW || !Adjustable(row)) return;
    int32_t& value = g_camera.values[kRows[row].value];
    if (row <= 1) {
        value += delta;
        if (value > Maximum(row)) value = Minimum(row);
        if (value < Minimum(row)) value = Maximum(row);
        Cue(kIncCue);
        return;
    }
    value = value == 0 ? 1 : 0;
    Cue(kIncCue);
    Camera_RequestReset();
}

// Besides changing the camera, this sends the cursor back to row 0 and swaps the limits and
// values, all through CameraMenu_SelectCamera. Next does the same.
void Previous()
{
    g_camera.camera = CameraType_Previous(g_camera.camera);
    Cue(kMoveCue);
    CameraMenu_SelectCamera(g_camera.camera);
}

void Next()
{
    g_camera.camera = CameraType_Next(g_camera.camera);
    Cue(kMoveCue);
    CameraMenu_SelectCamera(g_camera.camera);
}

// The row of a row element, -1 for any other element.
int32_t RowOf(NAME_HASH element)
{
    for (int32_t r = 0; r < CAMERA_MENU_ROWS; ++r) {
        if (kRows[r].element == element) return r;
    }
    return -1;
}

// Hashes the hovered node's name so that it can be compared with the CAMERA_MENU_ kinds; a node
// without a name gives 0, which matches none of them.
NAME_HASH HoveredKind(const MENU_CONTROLLER* c)
{
    const char16_t* name = Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME);
    return name != nullptr ? Hash_Wide(name) : 0;
}

NAME_HASH HoveredElement(const MENU_CONTROLLER* c)
{
    return c->hovered.element != nullptr ? static_cast<const LAYOUT_ELEMENT*>(c->hovered.element)->name : 0;
}

void SetColour(LAYOUT_TEXT_CONTEXT* c, int32_t row)
{
    if (c->style != nullptr) TextBox_SetColour(c->style, CameraMenu_RowColour(row));
}

void Write(LAYOUT_TEXT_CONTEXT* c, uint32_t id)
{
    if (c->text != nullptr) TextHandle_SetStaticId(c->text, id);
}

}  // namespace

const uint32_t CameraMenu_Elements[CAMERA_MENU_ROWS + 2] = {
    CAMERA_MENU_HEADER, CAMERA_MENU_BAR, kRows[0].element, kRows[1].element, kRows[2].element,
    kRows[3].element,   kRows[4].element, kRows[5].element, kRows[6].element,
};

const CAMERA_MENU_STATE* CameraMenu_GetState() { return &g_camera; }
int32_t CameraMenu_IsOpen() { return g_camera.open; }

void CameraMenu_SetRow(int32_t row)
{
    if (ValidRow(row)) g_camera.row = row;
}

// Makes the camera the active one and then the one being edited. Camera, limits and values are
// replaced together, since a row checked against one camera's limits must write into that same
// camera's values. The cursor restarts at row 0.
void CameraMenu_SelectCamera(int32_t camera)
{
    Camera_SelectGameplayCamera(camera);
    CameraSelect_SetContextType(camera);
    Camera_RestartGameplayCamera();
    Camera_Update(0.0f);
    g_camera.camera = camera;
    g_camera.limits = CameraType_GetInfo(camera);
    g_camera.values = CameraType_GetSettings(camera);
    g_camera.row = 0;
}

void CameraMenu_Increment() { Step(1); }
void CameraMenu_Decrement() { Step(-1); }

// On rows 0 to 5 this is one step up. On the defaults row it restores the shown camera only and
// leaves the cursor where it is.
void CameraMenu_Activate()
{
    if (g_camera.row != CAMERA_MENU_DEFAULTS_ROW) {
        CameraMenu_Increment();
        return;
    }
    CameraType_RestoreDefaults(g_camera.camera);
    Cue(u"Ambient: Menu Select");
    Camera_RequestReset();
}

// The defaults row is decided before Adjustable is asked, which would report it as fixed while no
// limits are set.
uint32_t CameraMenu_RowColour(int32_t row)
{
    if (row == CAMERA_MENU_DEFAULTS_ROW) return CAMERA_MENU_LIGHT;
    return Adjustable(row) ? CAMERA_MENU_LIGHT : CAMERA_MENU_GREY;
}

// CameraMenu_Exit undoes these two calls in reverse order: the slot is popped before the hold on
// the auto cycle is released. A call added here needs its counterpart there.
void CameraMenu_Enter(MENU_CONTROLLER*)
{
    Camera_HoldAutoCycle(1);
    Camera_PushSlot();
    g_camera.open = 1;
}

void CameraMenu_Exit(MENU_CONTROLLER*)
{
    Camera_PopSlot();
    Camera_HoldAutoCycle(0);
    // Comes after the pop, so the question is asked with the menu's own slot already gone.
    if (Camera_IsGameplayCameraActive()) Camera_RestartGameplayCamera();
    g_camera.open = 0;
}

void CameraMenu_Setup(MENU_CONTROLLER* c)
{
    // Decided once per setup. With neither a loaded nor a paused game, only the pad that owns the
    // menu is heard and the bar uses the front-end position.
    g_camera.allPads = GameQuery_IsLoaded() || GameQuery_IsPaused() ? 1 : 0;
    g_camera.ownerPad = Menu_GetPad(c);
    g_camera.camera = CameraSelect_GetCurrentType();
    CameraMenu_SelectCamera(g_camera.camera);
    Camera_RequestReset();
}

// Fills the array exactly: seven sliders, seven buttons and two header nodes make 16. A new row
// enlarges it through CAMERA_MENU_ROWS, but a new header node needs the size raised by hand.
void CameraMenu_MarkHotNodes(MENU_CONTROLLER* c)
{
    LAYOUT_NODE_REF refs[2 * CAMERA_MENU_ROWS + 2];
    int32_t n = 0;
    for (const ROW& r : kRows) refs[n++] = {r.element, CAMERA_MENU_SLIDER};
    for (const ROW& r : kRows) refs[n++] = {r.element, CAMERA_MENU_BUTTON};
    refs[n++] = {CAMERA_MENU_HEADER, CAMERA_MENU_PREVIOUS};
    refs[n++] = {CAMERA_MENU_HEADER, CAMERA_MENU_NEXT};
    Layout_MarkNodes(Menu_GetLayout(c), refs, n);
}

// Goes through the pads in order and takes one action per pad, the first match in the chain, so a
// camera change wins over a value step and that over a cursor move. Several pads may act in one
// frame, each on the row the one before it left. A missing page or locked input returns before the
// bar is placed as well.
void CameraMenu_Input(MENU_CONTROLLER* c)
{
    if (Menu_GetPage(c, 0) == nullptr || Menu_IsInputLocked(c)) return;
    const MENU_INPUT_FILTER filter = Menu_GetInputFilter(c);
    for (int32_t pad = 0; pad < kPads; ++pad) {
        if (filter != nullptr && !filter(c, 0, pad)) continue;
        if (!g_camera.allPads && pad != g_camera.ownerPad) continue;
        const uint32_t b = InputSync_GetPressedButtons(pad, 0);
        if (b & 0x100u) {
            Previous();
        } else if (b & 0x200u) {
            Next();
        } else if (b & Menu_GetPrimaryButtonMask()) {
            CameraMenu_Activate();
            Cue(kIncCue);
        } else if (b & (0x08000000u | 0x1000u)) {
            CameraMenu_Increment();
            Cue(kIncCue);
        } else if (b & (0x20u | 0x04000000u | 0x2000u)) {
            CameraMenu_Decrement();
            Cue(kDecCue);
        } else if (b & 0x01000000u) {
            // The cursor wraps, from 0 to 6 here and from 6 to 0 below, and it does not skip fixed
            // rows.
            g_camera.row = g_camera.row == 0 ? CAMERA_MENU_ROWS - 1 : g_camera.row - 1;
            Cue(kMoveCue);
        } else if (b & 0x02000000u) {
            g_camera.row = g_camera.row == CAMERA_MENU_ROWS - 1 ? 0 : g_camera.row + 1;
            Cue(kMoveCue);
        }
    }
    // Done every frame, not only after a press, because the pointer and CameraMenu_SelectCamera
    // change the row too.
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    VECTOR4* at = layout != nullptr ? Layout_GetElementOffset(layout, CAMERA_MENU_BAR) : nullptr;
    if (at == nullptr) return;
    VECTOR4 moved = *at;
    // Row 3 gives 3 * -22 = -66 in a game and -66 - 35 = -101 in the front end. Only y is
    // replaced; the other components keep the current offset.
    moved.y = static_cast<float>(g_camera.row) * kRowPitch + (g_camera.allPads ? 0.0f : kFrontEndDrop);
    Layout_SetElementOffset(layout, &moved, CAMERA_MENU_BAR);
}

void CameraMenu_Draw(MENU_CONTROLLER*) {}

// Only a slider or button node inside one of the seven row elements moves the cursor; anywhere
// else it stays. The cue sounds when the row changes, not on each event over the same row.
void CameraMenu_PointerMoved(MENU_CONTROLLER* c)
{
    if (!c->hovering || c->hovered.layout == nullptr || c->hovered.object == nullptr) return;
    const NAME_HASH kind = HoveredKind(c);
    if (kind != CAMERA_MENU_SLIDER && kind != CAMERA_MENU_BUTTON) return;
    const int32_t row = RowOf(HoveredElement(c));
    if (row < 0) return;
    if (row != g_camera.row) Cue(kMoveCue);
    g_camera.row = row;
}

// The steps act on the cursor's row, not on the element, so the cursor must already be on the
// clicked row; hovering puts it there. On a slider the left part below 0.4 steps down, the part
// above 0.6 steps up, and between them nothing happens. A button counts only on the defaults row.
void CameraMenu_Click(uint32_t kind, uint32_t element, float across)
{
    switch (kind) {
    case CAMERA_MENU_SLIDER:
        if (across < 0.4f) {
            CameraMenu_Decrement();
            Cue(kIncCue);
        } else if (across > 0.6f) {
            CameraMenu_Increment();
            Cue(kIncCue);
        }
        break;
    case CAMERA_MENU_BUTTON:
        if (RowOf(element) == CAMERA_MENU_DEFAULTS_ROW) {
            CameraMenu_Activate();
            Cue(kIncCue);
        }
        break;
    case CAMERA_MENU_PREVIOUS: Previous(); break;
    case CAMERA_MENU_NEXT: Next(); break;
    default: break;
    }
}

void CameraMenu_PointerClick(MENU_CONTROLLER* c)
{
    if (c->hovered.layout == nullptr || c->hovered.object == nullptr) return;
    CameraMenu_Click(HoveredKind(c), HoveredElement(c), c->hoverFraction);
}

// Only word 0 depends on the shown camera; the other words give fixed texts.
void CameraMenu_HeaderText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    switch (c->user.word) {
    case 0: Write(c, CameraType_GetMenuText(g_camera.camera)); break;
    case 1: Write(c, 0x81E0F1C0u); break;
    default: Write(c, 0x1575DFC2u); break;
    }
}

void CameraMenu_LabelText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    const int32_t row = static_cast<int32_t>(c->user.word);
    if (!ValidRow(row)) return;
    SetColour(c, row);
    Write(c, kRows[row].label);
}

// The colour is set for the defaults row too, which then has no value to write. A fixed row gets
// the not-adjustable text in place of its number or its on/off state.
void CameraMenu_ValueText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    const int32_t row = static_cast<int32_t>(c->user.word);
    if (!ValidRow(row)) return;
    SetColour(c, row);
    if (row == CAMERA_MENU_DEFAULTS_ROW || c->text == nullptr) return;
    if (!Adjustable(row)) {
        Write(c, CAMERA_MENU_TEXT_NOT_ADJUSTABLE);
        return;
    }
    const int32_t value = g_camera.values[kRows[row].value];
    if (row >= 2) {
        Write(c, value != 0 ? CAMERA_MENU_TEXT_ON : CAMERA_MENU_TEXT_OFF);
        return;
    }
    const TEXT_HANDLE format(CAMERA_MENU_TEXT_NUMBER | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(c->text, &format, &args.head);
}

namespace {

const MENU_ACTION kEnter[] = {MenuAction_Call(CameraMenu_Enter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(CameraMenu_Exit), MenuAction_End()};
const MENU_ACTION kSetup[] = {MenuAction_Call(CameraMenu_Setup), MenuAction_Call(CameraMenu_MarkHotNodes),
                              MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(CameraMenu_Input), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(CameraMenu_Draw), MenuAction_End()};
const MENU_ACTION kOver[] = {MenuAction_Call(CameraMenu_PointerMoved), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(CameraMenu_PointerClick), MenuAction_End()};
// Each event leads to its own action list, which closes with an end marker, as this table closes
// with its zero entry.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter},         {MENU_EVENT_EXIT, kExit},          {MENU_EVENT_READY, kSetup},
    {MENU_EVENT_FRAME, kFrame},         {MENU_EVENT_AFTER_DRAW, kDraw},    {MENU_EVENT_POINTER_OVER, kOver},
    {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};

// The row travels as the entry's user word, so one callback serves all seven rows and reads the
// number back.
constexpr LAYOUT_TEXT_ENTRY Label(int32_t row)
{
    return {kRows[row].element, CAMERA_MENU_LABEL_FIELD, CameraMenu_LabelText, static_cast<uint32_t>(row)};
}
constexpr LAYOUT_TEXT_ENTRY Value(int32_t row)
{
    return {kRows[row].element, CAMERA_MENU_VALUE_FIELD, CameraMenu_ValueText, static_cast<uint32_t>(row)};
}

const LAYOUT_TEXT_ENTRY kTexts[] = {
    {CAMERA_MENU_HEADER, 0x98D0FEFEu, CameraMenu_HeaderText, 0},
    {CAMERA_MENU_HEADER, 0x86B18C3Au, CameraMenu_HeaderText, 1},
    {CAMERA_MENU_HEADER, 0x7CBEB159u, CameraMenu_HeaderText, 2},
    Label(0), Label(1), Label(2), Label(3), Label(4), Label(5), Label(6),
    Value(0), Value(1), Value(2), Value(3), Value(4), Value(5), Value(6),
    {0, 0, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton_InGame, nullptr};

}  // namespace

const MENU_DEFINITION CameraMenu = {
    nullptr, u"CameraMenu", kEvents, Menu_StandardHandler, 0,       nullptr,     1,
    nullptr, nullptr,       nullptr, nullptr,              nullptr, nullptr,     nullptr,
    nullptr, u"cameramenu", &kCallbacks, &kNavigation,     0,       0,           MENU_DEF_BASE | MENU_DEF_BACK, 0};
