// The GUI's shared screen view: a virtual screen of 640 x 448 units, origin top left, y down,
// widened symmetrically on a 16:9 display, kept right across display resets by a display-event
// handler. Also the pixel-aspect factor, the colour words every 2D caller passes (0xAARRGGBB),
// the colours of teams and the small lookups from game values to texture names.
#pragma once

#include <cstdint>

#include "common/code/menus/displayevents.h"
#include "core/hash.h"
#include "core/maths.h"

struct CAMERA_VIEW;
struct TEAM_RECORD;
struct TEXTURE_RECORD;

enum : int32_t {
    GUI_SCREEN_WIDTH = 640,
    GUI_SCREEN_HEIGHT = 448,
    GUI_PHOTO_NAMES = 17,
    GUI_GLYPH_PAIRS = 3,
};

constexpr NAME_HASH GUI_TEXTURE_TYPE = 0x5C369069u;

// Rebuilds the screen view on a device reset; other codes are ignored.
class GUI_EVENTHANDLER : public DISPLAYEVENT_HANDLER {
public:
    void OnDisplayEvent(int32_t code) override;
};

// Registers the handler and builds the view once (GameInit, after the frame-buffer effects).
void Gui_Init();
void Gui_Shutdown();
// Volume, camera and pixel-aspect factor from the current back buffer and display aspect; the GUI
// sprite table is looked up again.
void Gui_RebuildView();
// The view to apply before 2D drawing.
CAMERA_VIEW* Gui_GetScreenView();
// The screen view's left edge in its units: the view centres the 640-unit design width, so a wide
// screen shows from below 0 to beyond 640.
float Gui_GetScreenLeft(const CAMERA_VIEW* view);
float Gui_GetPixelAspect();
// The factor for a back buffer of the size on a wide or narrow display (single precision).
float Gui_PixelAspectFor(int32_t wide, uint32_t width, uint32_t height);

// ---- Colour words ----
uint32_t Colour_GetAlpha(uint32_t colour);
uint32_t Colour_GetRed(uint32_t colour);
uint32_t Colour_GetGreen(uint32_t colour);
uint32_t Colour_GetBlue(uint32_t colour);
float Colour_GetRedFloat(uint32_t colour);
float Colour_GetGreenFloat(uint32_t colour);
// Red, green, blue and alpha, each 0 to 1.
void Colour_ToFloats(uint32_t colour, float out[4]);
// Near black over a light colour (mean of red, green, blue above 112, or one above 192), else
// light grey.
uint32_t Colour_Contrast(uint32_t colour);

// ---- Team colours (a null team gives opaque blue; the secondary linear one 0xFF808020) ----
uint32_t TeamColour_Primary(const TEAM_RECORD* team);
uint32_t TeamColour_Secondary(const TEAM_RECORD* team);
// Each byte through the display gamma: 255 x (c / 255)^2.2, truncated.
uint32_t TeamColour_PrimaryLinear(const TEAM_RECORD* team);
uint32_t TeamColour_SecondaryLinear(const TEAM_RECORD* team);

// ---- Lookups ----
// Index 0 to 16 (null for 0 to 2); null past 16.
const char16_t* Gui_GetPhotoName(uint32_t index);
// The pad glyph's texture, or the keyboard glyph's with the flag when it is loaded; null for a pair
// outside the table or a glyph that is not loaded.
TEXTURE_RECORD* Gui_GetGlyphTexture(int32_t pair, int32_t keyboard);
TEXTURE_RECORD* Gui_GetSlotGlyphTexture(int32_t pair, int32_t slot);
int32_t Gui_SlotIsKeyboard(int32_t slot);
NAME_HASH Gui_GetIconTexture(int32_t kind);
// A point of the 640 x 448 screen in units of the view.
VECTOR4 Gui_ToViewUnits(CAMERA_VIEW* view, const VECTOR4* point);
void Gui_OffsetPoint(const VECTOR4* offset, float* x, float* y);

// The highlight pulse of focused items: a phase that grows by 1.5 a second and starts again at 0
// once it passes 1. Each front-end frame steps it.
void GuiHighlight_Update(float dt);
float GuiHighlight_GetPhase();
void GuiHighlight_Reset();

// Passes every character of a player-entered text (null allowed) through the user-string
// character map, in place. The map is the identity: names keep every character they were typed with.
void Text_FilterUserString(char16_t* text);
