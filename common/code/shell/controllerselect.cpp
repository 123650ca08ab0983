/*
 * Lets pads choose the home side, the away side or neither, and draws the screen where they do it.
 * One static state, g_select, is shared by the setters, the per-frame update and the draw. Reset
 * takes the sides from the game settings and looks up the textures, so it has to run before the
 * first draw. Update turns button presses into moves, which write the new side back to the
 * settings and choose a profile to match; Draw rebuilds its rows from the entries. A side changes
 * at once, and the eased x position merely follows it.
 */
#include "common/code/shell/controllerselect.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"

#include "common/code/content/contentutil.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/padwatch.h"
#include "common/code/shell/profile.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/txt/gametext.h"
#include "core/strbuf.h"
#include "gfx/prim.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "platform/controller.h"
#include "zqresource/resource.h"

namespace {

// The first three ones are allowHome, allowAway and arrowsEnabled. Reset restores the two join
// permissions but leaves arrowsEnabled alone, so that flag keeps its last set value when the
// widget opens again.
SIDE_SELECT g_select = {{}, 1, 1, 1, 0.0f, 0, {}, {}, nullptr, {}};

constexpr uint32_t kNoNameText = 0x69D59A65u;
constexpr float kRowStep = 308.0f / 5.0f;
// Half a row step (30.8) below y = 77. With a step of 61.6 the fifth row is centred at 107.8 + 4 *
// 61.6 = 354.2.
constexpr float kFirstRow = 107.8f;
// The tint lies a hair deeper than the marker, so the two quads centred on the same point do not
// share a depth.
constexpr float kMarkerDepth = 22.0f, kMarkerTintDepth = 22.001f, kArrowDepth = 20.0f, kPlateDepth = 21.0f;
constexpr float kPadIconAbove = 8.0f;
constexpr float kPlateBelow = 20.0f, kPlateTextBelow = 8.0f;  // the tall plate
constexpr uint32_t kPlateText = 0xFFC0C0C0u;
// A full turn is 65536 units, so this is minus 90 degrees.
constexpr int32_t kQuarterTurn = -16384;

enum : int32_t {
    SPRITE_ARROW_AWAY = 0,
    SPRITE_ARROW_HOME = 1,
    SPRITE_PLATE_LEFT = 4,  // the tall plate; the short one (7 to 9) only with 7 or more ports
    SPRITE_PLATE_MIDDLE = 5,
    SPRITE_PLATE_RIGHT = 6,
};

// left, top, right, bottom in "gui_subtexture"
constexpr int32_t kSpriteRects[SIDE_SELECT_SPRITES][4] = {
    {0, 0, 16, 8},  {18, 0, 34, 8}, {36, 0, 49, 8}, {49, 0, 62, 8},  {0, 9, 8, 38},
    {9, 9, 14, 38}, {15, 9, 24, 38}, {25, 9, 34, 27}, {35, 9, 39, 27}, {40, 9, 49, 27},
};
static_assert(sizeof(kSpriteRects) / sizeof(kSpriteRects[0]) == SIDE_SELECT_SPRITES);

bool Valid(int32_t slot) { return slot >= 0 && slot < SIDE_SELECT_SLOTS; }
// Reads the same input layer that Update takes its presses from, so counting, moving and drawing
// agree on which slots take part.
bool Connected(int32_t slot) { return InputSync_IsPadConnected(slot, INPUT_LAYER_APPLIED) != 0; }

float XOf(int32_t side) { return side == SIDE_HOME ? SIDE_X_HOME : side == SIDE_AWAY ? SIDE_X_AWAY : SIDE_X_CENTRE; }

// Commits the choice first and animates afterwards. The entry's side must be set before
// ControllerSelect_ChooseProfile, which reads it back to decide on the profile. Starting from
// currentX rather than from a column's x keeps the icon from jumping.
void StartMove(int32_t slot, int32_t side) {
    SIDE_SELECT_ENTRY& e = g_select.entries[slot];
    e.side = side;
    e.startX = e.currentX;
    e.targetX = XOf(side);
    e.time = 0.0f;
    e.duration = SIDE_MOVE_SECONDS;
    e.moving = 1;
    GameSettings_SetControllerSide(slot, side);
    ControllerSelect_ChooseProfile(slot);
    Cue_PlayByName(side == SIDE_NONE ? u"Ambient: Player Deselect" : u"Ambient: Player Select");
}

// A pad on `leave` goes back to the centre; a centre pad joins `join` when allowed and there is
// room.
int32_t Move(int32_t slot, int32_t leave, int32_t join, int32_t allowed) {
    // The slot indexes the entries array directly below, and the public move functions pass it on
    // unchecked.
    if (!Valid(slot)) return 0;
    const int32_t side = g_select.entries[slot].side;
    // Leaving a side needs neither permission nor room. Crossing over therefore takes two presses:
    // a pad on away that is moved home first lands in the centre, and a second move joins home.
    if (side == leave) {
        StartMove(slot, SIDE_NONE);
        return 1;
    }
    // The count includes pads still sliding, because their side is already set. With four pads on
    // home and a limit of five, one more gets in and the next is turned down with 0.
    if (side == SIDE_NONE && allowed && ControllerSelect_CountOnSide(join) < ControllerSelect_MaxPerSide()) {
        StartMove(slot, join);
        return 1;
    }
    return 0;
}

// A quad of a whole texture centred on (x, y).
void DrawTexture(TEXTURE_RECORD* texture, float x, float y, float width, float height, float z, uint32_t colour) {
    // The quad's corners are half a size either side of the centre, and its texture coordinates
    // run from 0 to 1 so that the whole texture shows.
    PRIM_QUADS quads;
    PRIM_DESC desc = Prim_OverlayDesc(texture);
    PrimQuads_Begin(&quads, Prim_GetMaterial(&desc, 0), nullptr);
    PrimQuads_Add(&quads, x - width * 0.5f, y - height * 0.5f, x + width * 0.5f, y + height * 0.5f, z, colour, 0.0f, 0.0f,
                  1.0f, 1.0f);
    PrimQuads_End(&quads);
}

// A missing texture measures 0, so callers can scale the result without a test of their own.
float PixelWidth(const TEXTURE_RECORD* texture) { return texture != nullptr ? static_cast<float>(texture->width) : 0.0f; }
float PixelHeight(const TEXTURE_RECORD* texture) { return texture != nullptr ? static_cast<float>(texture->height) : 0.0f; }

// The name plate under a pad on a side: its ends and a middle stretched to the text, the text
// centred on it.
void DrawNamePlate(SIDE_SELECT_ROW* row) {
    TEXT_HANDLE name = 0;
    ControllerSelect_GetNameText(&name, row->slot);
    char16_t chars[64];
    ZQSTRINGBUFFER buffer(chars, 64);
    if (name != 0) TextHandle_Resolve(&name, &buffer);
    // The characters are already in the local buffer, so the handle can go before the early return
    // below and is released on both paths.
    TextHandle_Release(&name);
    // No name means no plate, and the row keeps the zero plateWidth that Draw gave it.
    if (buffer.length <= 0) return;
    GAMETEXT text;
    GameText_SetFontStyle(&text, SIDE_SELECT_FONT);
    int32_t spaces = 0;
    const float width = TextLayout_Measure(&text, chars, buffer.length, &spaces);
    const GUI_SPRITE* left = &g_select.sprites[SPRITE_PLATE_LEFT];
    const GUI_SPRITE* middle = &g_select.sprites[SPRITE_PLATE_MIDDLE];
    const GUI_SPRITE* right = &g_select.sprites[SPRITE_PLATE_RIGHT];
    // The text's width centres the middle piece on the row, and the end pieces sit outside it. For
    // a row at 360, text 60 wide and a left end 8 wide, the plate starts at 322, the middle covers
    // 330 to 390 and the right end starts at 390.
    const float x = row->x - width * 0.5f - GuiSprite_Width(left), y = row->y + kPlateBelow;
    GuiSprite_Draw(left, 0xFFFFFFFFu, x, y, kPlateDepth);
    GuiSprite_DrawSized(middle, 0xFFFFFFFFu, x + GuiSprite_Width(left), y, kPlateDepth, width, GuiSprite_Height(middle));
    GuiSprite_Draw(right, 0xFFFFFFFFu, x + GuiSprite_Width(left) + width, y, kPlateDepth);
    row->plateX = x;
    row->plateY = y;
    row->plateWidth = width;
    // The box is twice the text's width, which leaves room on both sides while the centred
    // alignment keeps the text in the middle of the plate.
    text.left = row->x - width;
    text.right = row->x + width;
    text.top = y + kPlateTextBelow;
    text.bottom = text.top + GuiSprite_Height(middle);
    text.alignment = 2;  // centred
    text.wrap = 0;
    text.style = 0;
    text.colour = kPlateText;
    text.pen[0] = text.left;
    text.pen[1] = text.top;
    // As the text buffers lay out a line: terminated, and nothing without a font.
    const int32_t n = buffer.length < 63 ? buffer.length : 63;
    chars[n] = 0;
    if (text.font != nullptr) TextLayout_SingleLine(&text, chars, n, 64);
}

// One pad's row: its marker, its pad icon, its name plate on a side, the arrows in the centre.
void DrawRow(SIDE_SELECT_ROW* row) {
    // A slot without a local pad can give a negative number, which must not reach the port query;
    // such a slot gets the pad marker.
    const int32_t pad = InputSync_GetSlotPad(row->slot);
    row->keyboardMarker = pad >= 0 && Controller_PortIsKeyboardMouse(pad) ? 1 : 0;
    TEXTURE_RECORD* first = g_select.markers[0][row->keyboardMarker];
    TEXTURE_RECORD* second = g_select.markers[1][row->keyboardMarker];
    // The second image carries the pulsing player colour and goes down before the first, which is
    // drawn over it in plain white modulation.
    if (second != nullptr)
        DrawTexture(second, row->x, row->y, PixelWidth(second) * row->scale, PixelHeight(second) * row->scale, kMarkerTintDepth,
                    row->colour);
    if (first != nullptr) {
        // These sizes also place the arrows further down. They stay 0 without a first image, and
        // the arrows then close in on the row's centre.
        row->markerWidth = PixelWidth(first) * row->scale;
        row->markerHeight = PixelHeight(first) * row->scale;
        DrawTexture(first, row->x, row->y, row->markerWidth, row->markerHeight, kMarkerDepth, 0xFFFFFFFFu);
    }
    if (g_select.padIcon != nullptr && GameSettings_GetControllerPadPresent(row->slot)) {
        DrawTexture(g_select.padIcon, row->x, row->y - kPadIconAbove, PixelWidth(g_select.padIcon) * row->scale,
                    PixelHeight(g_select.padIcon) * row->scale, kMarkerDepth, 0xFFFFFFFFu);
        row->padIcon = 1;
    }
    // The chosen side decides here, not the x position. A pad that has just joined shows its plate
    // while still sliding out, and one that has just left shows arrows while sliding back.
    const int32_t side = g_select.entries[row->slot].side;
    if (side != SIDE_NONE) {
        DrawNamePlate(row);
        return;
    }
    if (!g_select.arrowsEnabled) return;
    // Turned a quarter; half the arrow's width below the row's centre line.
    const float w = row->markerWidth, y = row->y + GuiSprite_Width(&g_select.sprites[SPRITE_ARROW_AWAY]) * 0.5f;
    if (g_select.allowAway) {
        // The extra 8 matches the arrow's 8-pixel height in kSpriteRects, which becomes its width
        // once it is turned. The away arrow thus ends at the marker's left edge, as the home arrow
        // starts at its right edge.
        GuiSprite_DrawRotated(kQuarterTurn, &g_select.sprites[SPRITE_ARROW_AWAY], row->x - w * 0.5f - 8.0f, y, kArrowDepth, 0xFFFFFFFFu);
        row->arrows |= 1;
    }
    if (g_select.allowHome) {
        GuiSprite_DrawRotated(kQuarterTurn, &g_select.sprites[SPRITE_ARROW_HOME], row->x + w * 0.5f, y, kArrowDepth, 0xFFFFFFFFu);
        row->arrows |= 2;
    }
}

}  // namespace

// Read-only access to the live state, not a snapshot: rows and rowCount change with the next draw.
const SIDE_SELECT* ControllerSelect_Get() { return &g_select; }

// Puts the icons at rest on the sides held in the settings, with no slide and no sound. A stored
// value other than home or away counts as the centre.
void ControllerSelect_ResetEntries() {
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        int32_t side = GameSettings_GetControllerSide(slot);
        if (side != SIDE_HOME && side != SIDE_AWAY) side = SIDE_NONE;
        const float x = XOf(side);
        g_select.entries[slot] = {side, x, x, 0.0f, 0.0f, 0, x};
    }
}

// Permissions go back to allowed here, so a caller that wants a side closed has to call the
// setters after this, not before.
void ControllerSelect_Reset() {
    ControllerSelect_ResetEntries();
    g_select.allowHome = 1;
    g_select.allowAway = 1;
    g_select.pulse = 0.0f;  // a widget that opens starts its pulse dim
    // The texture pointers are kept in g_select and Draw does not look them up again, so they must
    // stay valid until the next reset.
    for (int32_t image = 0; image < 2; ++image) {
        for (int32_t variant = 0; variant < 2; ++variant) g_select.markers[image][variant] = Marker_GetTexture(image + 1, variant);
    }
    g_select.padIcon = static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, SIDE_SELECT_PAD_ICON_NAME, SIDE_SELECT_PAD_ICON_TYPE, nullptr, 0}));
    for (int32_t i = 0; i < SIDE_SELECT_SPRITES; ++i) {
        GUI_SPRITE& sprite = g_select.sprites[i];
        sprite = GUI_SPRITE{u"gui_subtexture", kSpriteRects[i][0], kSpriteRects[i][1], kSpriteRects[i][2], kSpriteRects[i][3],
                            nullptr, 0.0f, 0.0f, 0.0f, 0.0f};
        GuiSprite_Resolve(&sprite);
    }
}

// The settings have to be cleared before the reset, since the reset reads the sides back from
// them. With clearSides at 0 the pads reappear where they were.
void ControllerSelect_Restart(int32_t clearSides, int32_t clearProfiles) {
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        if (clearSides) GameSettings_SetControllerSide(slot, SIDE_NONE);
        if (clearProfiles) GameSettings_SetControllerProfile(slot, nullptr);
    }
    ControllerSelect_Reset();
}

// Passes the opposite side as the one to leave, so the same call brings an away pad to the centre
// and a centre pad to home.
int32_t ControllerSelect_MoveHome(int32_t slot) { return Move(slot, SIDE_AWAY, SIDE_HOME, g_select.allowHome); }
int32_t ControllerSelect_MoveAway(int32_t slot) { return Move(slot, SIDE_HOME, SIDE_AWAY, g_select.allowAway); }

// Closing a side stops new joins and hides its arrow. Pads already there stay and can still leave.
void ControllerSelect_SetAllowHome(int32_t flag) { g_select.allowHome = flag; }
void ControllerSelect_SetAllowAway(int32_t flag) { g_select.allowAway = flag; }
// Affects drawing alone; pads can still be moved with the arrows off.
void ControllerSelect_SetArrowsEnabled(int32_t flag) { g_select.arrowsEnabled = flag; }

// Both sides of a special game are the same size.
int32_t ControllerSelect_MaxPerSide() {
    return GameSettings_GetGameType() != 7 ? SIDE_SELECT_MAX : GameQuery_GetTeamSizeMode();
}

// Unplugged slots are left out even before Update has put them back in the centre. SIDE_NONE works
// too and counts the connected pads that have not chosen.
int32_t ControllerSelect_CountOnSide(int32_t side) {
    int32_t n = 0;
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        if (Connected(slot) && g_select.entries[slot].side == side) ++n;
    }
    return n;
}

int32_t ControllerSelect_CountChosen() {
    return ControllerSelect_CountOnSide(SIDE_HOME) + ControllerSelect_CountOnSide(SIDE_AWAY);
}

// Matches the slot's profile to the side already stored in its entry, so it has to run after a
// side change. In the centre, or where the game allows no profile stats, the profile is cleared.
void ControllerSelect_ChooseProfile(int32_t slot) {
    if (!Valid(slot)) return;
    const int32_t side = g_select.entries[slot].side;
    if (!Game_AllowsProfileStats() || side == SIDE_NONE) {
        GameSettings_SetControllerProfile(slot, nullptr);
        return;
    }
    // Outside a loaded game the slot's own profile is used if it is active; otherwise the
    // assignment stays as it was.
    if (!GameQuery_IsLoaded()) {
        if (Profile_IsSlotActive(slot)) GameSettings_SetControllerProfile(slot, Profile_GetSlot(slot));
        return;
    }
    // In a loaded game a pad gets its remembered profile back only on its remembered side. Saved
    // on home, it has that profile on home and none on away.
    GameSettings_SetControllerProfile(
        slot, side == GameSettings_GetSavedControllerSide(slot) ? GameSettings_GetSavedControllerProfile(slot) : nullptr);
}

// Stores side and profile as a pair, which ControllerSelect_ChooseProfile and
// ControllerSelect_GetNameText compare against once a game is loaded. The slot names are refreshed
// after the loop, when the pairs are complete.
void ControllerSelect_RememberChoices() {
    if (!Game_AllowsProfileStats()) return;
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        GameSettings_SetSavedControllerSide(slot, g_select.entries[slot].side);
        GameSettings_SetSavedControllerProfile(slot, GameSettings_GetControllerProfile(slot));
    }
    PadWatch_RefreshSlotNames();
}

// Gives one of three results: an empty handle when no name belongs there, the profile's name, or
// the fixed no-name text for a side without a usable profile. The out handle is emptied first, so
// the early returns leave it empty.
TEXT_HANDLE* ControllerSelect_GetNameText(TEXT_HANDLE* out, int32_t slot) {
    const TEXT_HANDLE empty = 0;
    TextHandle_Assign(out, &empty, 1);
    if (!Valid(slot) || !Game_AllowsProfileStats()) return out;
    const int32_t side = g_select.entries[slot].side;
    PROFILE_SLOT* profile = GameSettings_GetControllerProfile(slot);
    TEXT_HANDLE none = 0;
    TextHandle_SetStaticId(&none, kNoNameText);
    if (GameQuery_IsLoaded()) {
        PROFILE_SLOT* saved = GameSettings_GetSavedControllerProfile(slot);
        const int32_t savedSide = GameSettings_GetSavedControllerSide(slot);
        // The null test matters because two null profiles would otherwise compare equal below and
        // ask for the name of a null profile.
        if (savedSide != SIDE_NONE && saved != nullptr && side == savedSide) {
            if (profile == saved) return Profile_GetNameText(out, profile);
            return TextHandle_Assign(out, &none, 1);
        }
        return out;
    }
    if (side == SIDE_NONE) return out;
    if (profile != nullptr) return Profile_GetNameText(out, profile);
    return TextHandle_Assign(out, &none, 1);
}

void ControllerSelect_Update(MENU_CONTROLLER* controller) {
    Controller_RaiseFrameFlag();
    const float dt = Menu_GetFrameTime(controller);
    g_select.pulse += dt;
    // Wraps to 0 instead of carrying the remainder over, so pulse stays within 0 to
    // SIDE_PULSE_SECONDS as long as frame times are not negative.
    if (g_select.pulse > SIDE_PULSE_SECONDS) g_select.pulse = 0.0f;
    const uint32_t excluded = Menu_GetExcludedButtonsA(controller) | Menu_GetExcludedButtonsB(controller);
    // Slots are handled in order and a join counts at once. If slots 2 and 6 both press right
    // while home has one place left, slot 2 gets it.
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        SIDE_SELECT_ENTRY& e = g_select.entries[slot];
        // A slot of this machine reads its own socket; a peer's slot shows no pad.
        const bool local = InputSync_GetSlotConsole(slot) == InputSync_GetLocalConsole();
        const int32_t socket = InputSync_GetSlotPad(slot);
        // Set ahead of the connection test, so that an unplugged slot loses its pad icon flag as
        // well.
        GameSettings_SetControllerPadPresent(
            slot, local && Connected(slot) && socket >= 0 && Controller_GetDeviceKind(socket) == CONTROLLER_KIND_PAD ? 1 : 0);
        if (!Connected(slot)) {
            // An unplugged pad is back in the centre at once.
            const bool changed = e.side != SIDE_NONE || GameSettings_GetControllerSide(slot) != SIDE_NONE;
            // The test for a change has to come first, as this overwrites the side it looks at.
            // The settings' side is written on a change alone, while the profile choice below runs
            // each frame the slot is unplugged and clears its profile.
            e = {SIDE_NONE, SIDE_X_CENTRE, SIDE_X_CENTRE, 0.0f, 0.0f, 0, SIDE_X_CENTRE};
            if (changed) GameSettings_SetControllerSide(slot, SIDE_NONE);
            ControllerSelect_ChooseProfile(slot);
            continue;
        }
        if (e.moving) {
            e.time += dt;
            if (e.time >= e.duration) {
                // Takes the exact target when time runs out, so the icon does not stop short of or
                // past its column.
                e.currentX = e.targetX;
                e.moving = 0;
            } else {
                e.currentX = Math_EaseSine(e.time, 0.0f, e.duration, e.startX, e.targetX);
            }
            // Presses are not looked at during a slide, so one made in those 0.15 seconds does not
            // start a second move.
            continue;
        }
        // Applies to a valid socket only; a slot with a negative socket goes on to its
        // synchronised buttons.
        if (socket >= 0 && Controller_IsInputUnavailable(socket)) continue;
        const uint32_t pressed = InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED) & ~excluded;
        // Home is drawn to the right of the centre, away to the left.
        if ((pressed & MENU_BUTTON_RIGHT) != 0 && ControllerSelect_MoveHome(slot)) continue;
        // Reached with right held too if that move was refused, so left can still act in the same
        // frame.
        if ((pressed & MENU_BUTTON_LEFT) != 0) ControllerSelect_MoveAway(slot);
    }
}

void ControllerSelect_Draw() {
    g_select.rowCount = 0;
    CAMERA_VIEW* view = Gui_GetScreenView();
    alignas(16) CAMERA_VIEW kept;
    if (view != nullptr) {
        View_GetCurrent(&kept);
        View_Apply(view);
    }
    float t = g_select.pulse / SIDE_PULSE_SECONDS;
    // Folds the ramp into a triangle, giving a factor from 0.5 up to 1 and back. At pulse 0.15 t
    // is 0.25 and the factor 0.75; at 0.45 t folds from 0.75 to 0.25, again 0.75.
    if (t > 0.5f) t = 1.0f - t;
    const float factor = 0.5f + t;
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        if (!Connected(slot)) continue;
        const uint32_t c = GameSettings_GetControllerColor(slot);
        auto scaled = [factor](uint32_t v) { return static_cast<uint32_t>(static_cast<float>(v & 0xFFu) * factor) & 0xFFu; };
        // Alpha is kept as it is and the three colour channels are dimmed one by one. At a factor
        // of 0.75 a channel of 0x80 becomes 0x60.
        const uint32_t colour = (c & 0xFF000000u) | scaled(c >> 16) << 16 | scaled(c >> 8) << 8 | scaled(c);
        SIDE_SELECT_ROW& row = g_select.rows[g_select.rowCount];
        // Rows are packed, so a row's index is not its slot. Clearing the old contents is needed
        // because DrawRow sets the arrow bits with OR and leaves fields of undrawn parts
        // untouched.
        row = SIDE_SELECT_ROW{};
        row.slot = slot;
        row.x = g_select.entries[slot].currentX;
        row.y = kFirstRow + kRowStep * static_cast<float>(g_select.rowCount);
        row.scale = kRowStep / 75.0f;
        row.colour = colour;
        ++g_select.rowCount;
        DrawRow(&row);
    }
    // Restores the caller's view under the same test that saved it; otherwise kept was never
    // filled.
    if (view != nullptr) View_Apply(&kept);
}
