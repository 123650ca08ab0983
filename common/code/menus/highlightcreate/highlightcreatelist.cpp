// The playback screen's list (stickers, sound effects or music sections, cameras, the events at
// the play position, wipes), the camera side question and the sticker placement.
#include <cmath>
#include <cstring>

#include "common/code/camera/cameragameplay.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menulist_local.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/textbox.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/jukebox.h"
#include "common/code/txt/texthandle.h"

namespace {

// Runs the list of the playback screen and the two placement steps that can follow it, all from
// the shared editor state and the reel record. The state's slider kind picks the rows, so it has
// to be set before the list opens. The row functions then answer count, text and size for that
// kind, while the frame function previews cameras and handles backing out. Selecting a row writes
// it into the pending event or deletes an event, then returns to the timeline, moves on to the
// slider, starts steering a free camera or leaves the list open. The placement functions work on
// the same state each frame until the player confirms or cancels.
constexpr uint32_t kPrimary = 0x4, kSecondary = 0xA, kPrevious = 0x40, kNext = 0x80, kDown = 0x400, kUp = 0x800;
constexpr float kStickerSpeed = 130.0f;  // pixels a second at full deflection
// Compared with x² + y², so no square root is needed: 0.1225 is 0.35 squared.
constexpr float kStickDeadZoneSquared = 0.1225f;
constexpr float kLeastRowHeight = 20.0f;

REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }
HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }

// Null unless the playback menu is on top of its controller, so each caller has to check before
// touching the list.
MENU_LIST* List()
{
    MENU_CONTROLLER* c = S().owner;
    if (c == nullptr || Menu_GetTop(c) != &HighlightCreate_PlaybackMenu) return nullptr;
    return Menu_GetList(c, 0);
}

// The row is checked against the event count on each call. Outside 0 to eventCount - 1 the result
// is null, and callers then skip the write but still carry on with their mode change.
REEL_EVENT* PendingEvent()
{
    const int32_t row = S().eventRow;
    return row >= 0 && row < Reel().eventCount ? &Reel().events[row] : nullptr;
}

// The events lying exactly at the play position, in list order.
int32_t EventsHere(int32_t* first)
{
    const float t = S().reelTime;
    int32_t n = 0;
    *first = -1;
    for (int32_t i = 0; i < Reel().eventCount; ++i)
        if (Reel().events[i].time == t) {
            // Only the first match sets the index. Callers reach the others as first + 1, first +
            // 2 and so on, which relies on events of equal time lying next to each other in the
            // record.
            if (n++ == 0) *first = i;
        }
    return n;
}

// Rows number only the offered types. If 0, 2 and 5 are offered, row 1 gives type 2 and row 3
// gives -1. The count goes up only for an offered type, because && skips the right side otherwise.
int32_t CameraTypeOfRow(int32_t row)
{
    for (int32_t type = 0, seen = 0; type < REEL_CAMERA_TYPES; ++type)
        if (Reel_IsCameraOffered(type) && seen++ == row) return type;
    return -1;
}

// The inverse of CameraTypeOfRow: with types 0, 2 and 5 offered, type 5 gives row 2. A type that
// is not offered falls back to row 0, so the cursor still gets a usable row.
int32_t RowOfCameraType(int32_t wanted)
{
    for (int32_t type = 0, seen = 0; type < REEL_CAMERA_TYPES; ++type)
        if (Reel_IsCameraOffered(type)) {
            if (type == wanted) return seen;
            ++seen;
        }
    return 0;
}

// A gameplay camera that may look from either end asks which one.
bool HasSideOption(int32_t type)
{
    // Types 0 and 1 are the free cameras, and the camera info table starts at type 2, hence the
    // subtraction: type 2 reads entry 0 and type 20 reads entry 18.
    if (type < 2 || type > 20) return false;
    const GAMEPLAY_CAMERA_LIMITS* info = CameraType_GetInfo(type - 2);
    return info != nullptr && info->optionEnabled[0] != 0;
}

// A table's name as a row text: the text points at its characters, so they live as long as the
// program (widened once a row).
TEXT_HANDLE NameText(int32_t table, int32_t row, const char* name)
{
    // One slot per table and row, so texts shown together never share characters. The tables are 0
    // for stickers, 1 for sounds and 2 for wipes; a row at or past REEL_SOUNDS gets an empty
    // handle in any of them.
    static char16_t names[3][REEL_SOUNDS][48];
    TEXT_HANDLE t;
    if (name == nullptr || table < 0 || table > 2 || row < 0 || row >= REEL_SOUNDS) return t;
    char16_t* wide = names[table][row];
    int32_t n = 0;
    // Stops at 47 characters to leave room for the terminator. Going through unsigned char keeps
    // bytes above 127 from being sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
    for (; name[n] != 0 && n < 47; ++n) wide[n] = static_cast<char16_t>(static_cast<unsigned char>(name[n]));
    wide[n] = 0;
    TextHandle_MakeFromString(&t, wide, n);
    return t;
}

TEXT_HANDLE StaticText(uint32_t id)
{
    TEXT_HANDLE t;
    TextHandle_SetStaticId(&t, id);
    return t;
}

void SelectCamera(int32_t type)
{
    HIGHLIGHTCREATE_STATE& s = S();
    // A free camera is not inserted yet. The mode switches to camera placement, and
    // CameraPlaceFrame inserts it once the player chooses to place it.
    if (type == 0 || type == 1) {
        HighlightCreate_HideList();
        ReelPlay_StartFreeCamera();
        s.flags |= HC_FLAG_STEERING | HC_FLAG_FOLLOW;
        s.cameraType = type;
        s.editMode = HC_MODE_CAMERA;
        return;
    }
    int32_t side = 1;
    if (HasSideOption(type)) {
        const uint32_t choices[2] = {HC_TEXT_SIDE_AWAY, HC_TEXT_SIDE_HOME};
        // Zero matches neither side (-1 or 1), so the preview callback's first call always counts
        // as a change and applies the highlighted side.
        s.previewSide = 0;
        const int32_t chosen = HighlightCreate_Choose(HC_TEXT_SIDE, choices, 2, HighlightCreate_CameraSidePreview);
        s.previewSide = 0;
        if (chosen < 0) {
            HighlightCreate_DropPendingEvent();
            ReelPlay_Seek(s.reelTime);
            return;  // the camera list stays open
        }
        // Follows the order of the choices array: answer 0 is away (-1), answer 1 is home (1).
        // Cameras without the question keep side 1.
        side = chosen == 0 ? -1 : 1;
    }
    HighlightCreate_HideList();
    HighlightCreate_InsertCamera(type, side);
    HighlightCreate_ToTimeline();
}

}  // namespace

// ---- The list ----

void HighlightCreate_OpenList()
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (s.ownerPad >= 0) InputSync_ConsumeButtons(s.ownerPad, 0, 0xFFFFFFFFu);
    s.editMode = HC_MODE_LIST;
    // No row has been previewed yet, so the first ListFrame on a camera list sees a change and
    // shows the camera under the cursor before the player moves.
    s.listRow = -1;
    MENU_LIST* l = List();
    if (l == nullptr) return;
    MenuList_SetRect(l, 100.0f, s.sliderKind == HC_CELL_CAMERA ? 243.0f : 420.0f, 85.0f, 285.0f);
    MenuList_SetVisible(l, 1);
    MenuList_SetFocused(l, 1);
    MenuList_Refresh(l);
    MenuList_SetCursor(l, s.sliderKind == HC_CELL_CAMERA ? RowOfCameraType(s.cameraType) : 0);
}

void HighlightCreate_HideList()
{
    MENU_LIST* l = List();
    if (l == nullptr) return;
    MenuList_SetVisible(l, 0);
    MenuList_SetFocused(l, 0);
}

// Both conditions matter: ListSelect ignores a selection made in another mode or on a list without
// rows.
int32_t HighlightCreate_ListIsValid()
{
    return S().editMode == HC_MODE_LIST && HighlightCreate_ListRowCount() > 0 ? 1 : 0;
}

int32_t HighlightCreate_MusicRowCount()
{
    int32_t rows = 0;
    for (int32_t n = 0; n < Jukebox_GetPerformerCount(); ++n) rows += Jukebox_GetTrackCount(n);
    return rows;
}

// Turns a flat row into a performer, returned, and a track within it, stored in section. With
// track counts 3 and 2, row 4 passes the first three and gives performer 1, section 1. Performers
// without tracks are stepped over, and a row past the end gives -1 with section 0.
int32_t HighlightCreate_MusicRow(int32_t row, int32_t* section)
{
    int32_t before = 0;
    for (int32_t n = 0; n < Jukebox_GetPerformerCount(); ++n) {
        const int32_t count = Jukebox_GetTrackCount(n);
        if (row < before + count) {
            *section = row - before;
            return n;
        }
        before += count;
    }
    *section = 0;
    return -1;
}

uint32_t HighlightCreate_ListRowCount()
{
    HIGHLIGHTCREATE_STATE& s = S();
    switch (s.sliderKind) {
    case HC_CELL_STICKER: return REEL_STICKERS;
    case HC_CELL_SOUND: return static_cast<uint32_t>(s.musicList ? HighlightCreate_MusicRowCount() : REEL_SOUNDS);
    case HC_CELL_CAMERA: {
        uint32_t n = 0;
        for (int32_t type = 0; type < REEL_CAMERA_TYPES; ++type) n += Reel_IsCameraOffered(type) ? 1u : 0u;
        return n;
    }
    // One more than the events at the play position, because row 0 is the entry that leaves the
    // list.
    case HC_CELL_EVENTS: return static_cast<uint32_t>(s.eventsHere + 1);
    case HC_CELL_WIPE: return REEL_WIPES;
    default: return 0;
    }
}

TEXT_HANDLE HighlightCreate_ListRowText(uint32_t row)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const int32_t r = static_cast<int32_t>(row);
    switch (s.sliderKind) {
    case HC_CELL_STICKER: return NameText(0, r, Reel_StickerName(r));
    case HC_CELL_SOUND:
        if (s.musicList) {
            int32_t section = 0;
            const int32_t track = HighlightCreate_MusicRow(r, &section);
            TEXT_HANDLE t;
            // A row past the last track leaves the handle empty rather than asking the jukebox for
            // track -1.
            if (track >= 0) Jukebox_GetLabel(&t, track, section);
            return t;
        }
        return NameText(1, r, Reel_SoundName(r));
    case HC_CELL_CAMERA: return StaticText(Reel_CameraName(CameraTypeOfRow(r)));
    case HC_CELL_EVENTS: {
        if (r == 0) return StaticText(HC_TEXT_LEAVE_EVENTS);
        int32_t first = -1;
        const int32_t n = EventsHere(&first);
        if (r > n || first < 0) return TEXT_HANDLE{};
        // Row 1 is the first event here, so the offset is r - 1: with the first at index 7, row 3
        // shows event 9.
        return StaticText(HighlightCreate_EventKindText(Reel().events[first + r - 1].kind));
    }
    case HC_CELL_WIPE: return NameText(2, r, Reel_WipeName(r));
    default: return TEXT_HANDLE{};
    }
}

float HighlightCreate_ListRowWidth(MENU_LIST*, LIST_CELL* cell)
{
    return cell->text == 0 ? 0.0f : Text_MeasureHandleWidth(cell->text, cell->font);
}

float HighlightCreate_ListRowHeight(MENU_LIST*, LIST_CELL* cell)
{
    const float text = Text_GetFontHeight(cell->font);
    // Small fonts still get a row of 20 units; a taller font sets the height itself.
    return text > kLeastRowHeight ? text : kLeastRowHeight;
}

void HighlightCreate_ListDrawRow(MENU_LIST* list, LIST_CELL* cell, float x, float y, float height, float width)
{
    TEXT_BOX box;
    // Measured, so that the text sits in the middle of a cell taller than it.
    MenuList_SetupCellTextBox(&box, list, cell, x, y, height, width, 1, cell->text);
    MenuList_DrawCellText(list, &box, cell->font, cell->text, static_cast<int32_t>(width));
}

uint32_t HighlightCreate_EventKindText(int32_t kind)
{
    // Both ends of a segment share one name, so an end is looked up as a start. Kinds outside the
    // range fall back to the first kind's text.
    if (kind == REEL_EVENT_SEGMENT_END) kind = REEL_EVENT_SEGMENT_START;
    return kind >= 0 && kind < REEL_EVENT_KINDS ? HighlightCreate_TextOf(HC_TEXT_KIND_FIRST, static_cast<uint32_t>(kind)) : HC_TEXT_KIND_FIRST;
}

void HighlightCreate_ListSelect(uint32_t row)
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (!HighlightCreate_ListIsValid()) return;
    const int32_t r = static_cast<int32_t>(row);
    REEL_EVENT* e = PendingEvent();
    switch (s.sliderKind) {
    case HC_CELL_STICKER:
        if (e != nullptr) e->a.i = r;
        s.sticker = r;
        // Starts halfway between 0.01 and 3.0, at 1.505. Choosing a sticker leads on to the slider
        // instead of the timeline, and the event stays pending.
        s.sliderValue = 0.5f * (0.01f + 3.0f);
        s.sliderStep = 0;
        s.helpText = 26;
        HighlightCreate_HideList();
        s.editMode = HC_MODE_SLIDER;
        break;
    case HC_CELL_SOUND:
        if (e != nullptr) {
            if (s.musicList) {
                int32_t section = 0;
                // Music needs two fields, the performer in a and the track in b; a plain sound
                // uses only b.
                e->a.i = HighlightCreate_MusicRow(r, &section);
                e->b.i = section;
            } else {
                e->b.i = r;
            }
        }
        // Stopping comes before applying the event, since the other order could silence a sound
        // that the apply has just started.
        ReelSfx_StopAll();
        if (s.eventRow >= 0) ReelPlay_ApplyEvent(s.eventRow, s.reelTime, 0.0f);
        HighlightCreate_HideList();
        HighlightCreate_ToTimeline();
        break;
    case HC_CELL_CAMERA: SelectCamera(CameraTypeOfRow(r)); break;
    case HC_CELL_EVENTS:
        if (r == 0) {
            HighlightCreate_HideList();
            HighlightCreate_ToTimeline();
            break;
        }
        {
            int32_t first = -1;
            const int32_t n = EventsHere(&first);
            if (first >= 0 && r <= n) Reel_DeleteEvent(first + r - 1);
            // Counted again after the delete, because the row count and the cursor limit below
            // both use it. The list stays open for further deletions.
            s.eventsHere = EventsHere(&first);
            if (MENU_LIST* l = List()) {
                MenuList_Refresh(l);
                // Deleting the last row would leave the cursor past the end: with three events and
                // the cursor on row 3, two remain and it moves to row 2.
                if (MenuList_GetCursor(l) > s.eventsHere) MenuList_SetCursor(l, s.eventsHere);
            }
        }
        break;
    case HC_CELL_WIPE:
        if (e != nullptr) e->b.i = r;
        if (s.eventRow >= 0) ReelPlay_ApplyEvent(s.eventRow, s.reelTime, 0.0f);
        HighlightCreate_HideList();
        HighlightCreate_ToTimeline();
        break;
    default: break;
    }
}

void HighlightCreate_ListFrame(MENU_CONTROLLER* c)
{
    HIGHLIGHTCREATE_STATE& s = S();
    MENU_LIST* l = List();
    if (s.sliderKind == HC_CELL_CAMERA && l != nullptr) {
        const int32_t row = MenuList_GetCursor(l);
        // Previews only when the cursor reaches another row, so the camera is not taken and
        // applied again on every frame.
        if (row != s.listRow) {
            s.listRow = row;
            const int32_t type = CameraTypeOfRow(row);
            if (type >= 0) {
                s.cameraType = type;
                ReelPlay_TakeCurrentCamera();
                ReelPlay_ApplyCamera();
            }
        }
    }
    const uint32_t pressed = Menu_GetPadButtons(c, s.ownerPad, 0);
    // The mask 0xA holds two bits, so either button backs out.
    if ((pressed & kSecondary) == 0) return;
    if (s.sliderKind == HC_CELL_CAMERA) {
        // Browsing has overwritten the camera type with each previewed row, so the saved one is
        // put back and applied before leaving.
        s.cameraType = s.savedCameraType;
        ReelPlay_ApplyCamera();
    }
    HighlightCreate_DropPendingEvent();
    HighlightCreate_HideList();
    ReelSfx_StopAll();
    HighlightCreate_ToTimeline();
    ReelPlay_Seek(s.reelTime);
}

int32_t HighlightCreate_CameraSidePreview(POPUP_DIALOG* popup, float)
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (popup == nullptr) return 1;
    const int32_t side = popup->selected == 0 ? -1 : 1;
    // The popup calls this repeatedly; the camera is applied only when the highlighted answer
    // changes sides.
    if (side != s.previewSide) {
        s.previewSide = side;
        s.cameraSide = side;
        ReelPlay_ApplyCamera();
    }
    return 1;  // the popup stays until answered
}

// ---- Sticker placement ----

void HighlightCreate_StickerPlaceFrame(MENU_CONTROLLER* c)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const uint32_t pressed = Menu_GetPadButtons(c, s.ownerPad, 0);
    // Tested first, so backing out wins when it is pressed together with the confirming button.
    if (pressed & kSecondary) {
        s.stickerLength = 0.0f;
        HighlightCreate_DropPendingEvent();
        HighlightCreate_ToTimeline();
        return;
    }
    // x is measured from the middle of the screen and y from one edge: on a 640 by 480 screen x
    // runs from -320 to 320 and y from 0 to 480.
    const float halfWidth = 0.5f * static_cast<float>(s.screenWidth);
    const float height = static_cast<float>(s.screenHeight);
    float x = s.stickerX, y = s.stickerY;
    if (pressed & kDown) y += 1.0f;
    if (pressed & kUp) y -= 1.0f;
    if (pressed & kPrevious) x -= 1.0f;
    if (pressed & kNext) x += 1.0f;
    if (pressed & kPrimary) {
        if (REEL_EVENT* e = PendingEvent()) {
            // Stores the position held in the state, not the local x and y, so a direction pressed
            // in the same frame as the confirmation does not count.
            e->vectorA[0] = s.stickerX;
            e->vectorA[1] = s.stickerY;
            e->vectorA[2] = s.stickerScale;
            e->vectorA[3] = 1.0f;
            // Copied before ToTimeline, so the event just placed is the one applied even if that
            // call changes the pending row.
            const int32_t row = s.eventRow;
            HighlightCreate_ToTimeline();
            ReelPlay_ApplyEvent(row, s.reelTime, 0.0f);
        } else {
            HighlightCreate_ToTimeline();
        }
        return;
    }
    // A direction press moves exactly one pixel for fine placement, and the stick is ignored in
    // that frame.
    if ((pressed & (kDown | kUp | kPrevious | kNext)) == 0) {
        const float sx = Menu_GetAnalogButton(c, s.ownerPad, 0, 0);
        const float sy = Menu_GetAnalogButton(c, s.ownerPad, 0, 1);
        if (sx * sx + sy * sy > kStickDeadZoneSquared) {
            // Scaled by the frame time, so the speed does not depend on the frame rate: at 1/60
            // second, full deflection moves about 2.2 pixels.
            const float step = kStickerSpeed * (c != nullptr ? c->frameTime : 0.0f);
            x += step * sx;
            y += step * sy;
        }
    }
    // Clamped after either kind of movement, so the stored position never leaves the screen area.
    s.stickerX = std::fmin(halfWidth, std::fmax(-halfWidth, x));
    s.stickerY = std::fmin(height, std::fmax(0.0f, y));
}

// ---- Camera placement ----

void HighlightCreate_CameraPlaceFrame(MENU_CONTROLLER* c)
{
    HIGHLIGHTCREATE_STATE& s = S();
    // Steering runs before the button test, so the camera keeps moving on frames where nothing is
    // pressed.
    ReelPlay_SteerFreeCamera();
    if ((Menu_GetPadButtons(c, s.ownerPad, 0) & 0x1u) == 0) return;
    const uint32_t choices[4] = {HC_TEXT_CAMERA_FIXED, HC_TEXT_CAMERA_FOLLOW, HC_TEXT_CAMERA_PLACE, HC_TEXT_CAMERA_CANCEL};
    // Fixed and follow only change the flag and leave the player steering. Place inserts the
    // camera and cancel drops the steering flag; both return to the timeline, and cancel also
    // seeks back to the play position. Any other answer changes nothing.
    switch (HighlightCreate_Choose(HC_TEXT_CAMERA_PLACEMENT, choices, 4, nullptr)) {
    case 0: s.flags &= ~static_cast<uint32_t>(HC_FLAG_FOLLOW); break;
    case 1: s.flags |= HC_FLAG_FOLLOW; break;
    case 2:
        HighlightCreate_InsertCamera(s.cameraType, 1);
        HighlightCreate_HideList();
        HighlightCreate_ToTimeline();
        break;
    case 3:
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_STEERING);
        HighlightCreate_HideList();
        HighlightCreate_ToTimeline();
        ReelPlay_Seek(s.reelTime);
        break;
    default: break;
    }
}
