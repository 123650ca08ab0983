/*
 * Keeps one shared g_gui: the view for 2D drawing, the pixel-aspect factor, the display-event
 * handler and the highlight phase. Gui_Init registers the handler and builds the view, and a reset
 * event runs the same Gui_RebuildView again, so start-up and device reset share one path and the
 * aspect factor and sprite textures are renewed together with the view. Apart from the getters and
 * the highlight phase, the other functions keep no state: they split colour words, build them from
 * team bytes, and map indices, slots and kinds to texture names or loaded textures.
 */
#include "common/code/menus/gui.h"

#include "common/code/display/display.h"
#include "common/code/menus/guidraw.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "gfx/device.h"
#include "gfx/view.h"
#include "platform/controller.h"
#include "zqresource/resource.h"

namespace {

constexpr float kScreenCentreX = 320.0f;
// Half the width that gives 448 units of height a 16:9 shape: 224 x 16 / 9 = 398.2, so a wide view
// runs from about -78.2 to 718.2.
constexpr float kWideHalfWidth = 224.0f * 16.0f / 9.0f;
constexpr float kWideFactor = 1.9042857f;
constexpr float kNarrowFactor = 1.4285715f;
constexpr uint32_t kNoTeam = 0xFF0000FFu;
// Returned as it stands, without passing through Linear. kNoTeam needs no second form, because the
// gamma maps 0 to 0 and 255 to 255.
constexpr uint32_t kNoTeamSecondaryLinear = 0xFF808020u;

// The handler lives here because its address is registered: it has to stay put until Gui_Shutdown
// unregisters it.
struct GUI_STATE {
    CAMERA_VIEW view;
    float pixelAspect = 1.0f;
    GUI_EVENTHANDLER handler;
    float highlightPhase = 0.0f;
};

GUI_STATE g_gui;

const char16_t* const kPhotoNames[GUI_PHOTO_NAMES] = {
    nullptr,
    nullptr,
    nullptr,
    u"nophoto",
    u"position_photos_question_mark",
    u"position_photos_x",
    u"position_photos_pg",
    u"position_photos_sg",
    u"position_photos_sf",
    u"position_photos_pf",
    u"position_photos_c",
    u"position_photos_guard",
    u"position_photos_forward",
    u"position_photos_any",
    u"trade_pressx",
    u"trade_1st",
    u"trade_2nd",
};
static_assert(sizeof(kPhotoNames) / sizeof(kPhotoNames[0]) == GUI_PHOTO_NAMES);

// {pad glyph, keyboard glyph} texture name hashes.
const NAME_HASH kGlyphPairs[GUI_GLYPH_PAIRS][2] = {
    {0x4CF2669Au, 0x4B134AE8u},
    {0x001D1BCFu, 0x294A45D8u},
    {0x4FFA5EB9u, 0x9B5DCA64u},
};

// Red, green and blue bytes become an opaque word: 255, 128, 0 gives 0xFFFF8000. The sums cannot
// carry, as each byte lands in its own eight bits.
uint32_t Pack(const uint8_t* rgb)
{
    return 0xFF000000u + static_cast<uint32_t>(rgb[0]) * 65536u + static_cast<uint32_t>(rgb[1]) * 256u + rgb[2];
}

uint32_t Linear(uint8_t c)
{
    const float v = 255.0f * Math_Pow(static_cast<float>(c) / 255.0f, 2.2f);
    // Truncation turns 128 into 55 (255 x 0.2195 = 55.98). The bound below keeps the result inside
    // the eight bits that PackLinear's shifts rely on.
    const uint32_t t = v > 0.0f ? static_cast<uint32_t>(v) : 0u;
    return t > 255u ? 255u : t;
}

uint32_t PackLinear(const uint8_t* rgb)
{
    return 0xFF000000u | Linear(rgb[0]) << 16 | Linear(rgb[1]) << 8 | Linear(rgb[2]);
}

TEXTURE_RECORD* FindTexture(NAME_HASH name)
{
    return static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, GUI_TEXTURE_TYPE, nullptr, 0}));
}

}  // namespace

void GUI_EVENTHANDLER::OnDisplayEvent(int32_t code)
{
    if (code == DISPLAY_EVENT_RESET) Gui_RebuildView();
}

void Gui_Init()
{
    DisplayEvents_Register(&g_gui.handler);
    Gui_RebuildView();
    GuiHighlight_Reset();  // the highlight pulse starts from its low point with the front end
}

void Gui_Shutdown() { DisplayEvents_Unregister(&g_gui.handler); }

float Gui_PixelAspectFor(int32_t wide, uint32_t width, uint32_t height)
{
    // No back buffer yet: square pixels.
    if (width == 0 || height == 0) return 1.0f;
    // 1280 x 720 on a wide display gives 1.9043 / 1.7778 = 1.071; 640 x 480 on a narrow one gives
    // 1.4286 / 1.3333 = 1.071.
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    return (wide ? kWideFactor : kNarrowFactor) / ratio;
}

void Gui_RebuildView()
{
    CAMERA_VIEW* view = &g_gui.view;
    Viewport_Apply(view);
    const int32_t wide = Display_IsWidescreen();
    const float half = wide ? kWideHalfWidth : 320.0f;
    const float volume[8] = {-half, 224.0f, -1.0f, 0.0f, half, -224.0f, -1000.0f, 0.0f};
    View_SetVolume(view, volume);
    // The eye sits at the centre of the 640 x 448 area and up points to negative y, which puts the
    // origin at the top left. Gui_GetScreenLeft relies on the same centre.
    const VECTOR4 eye = {kScreenCentreX, 224.0f, 0.0f, 1.0f};
    const VECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f};
    const VECTOR4 up = {0.0f, -1.0f, 0.0f, 0.0f};
    const VECTOR4 right = {1.0f, 0.0f, 0.0f, 0.0f};
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
    GuiSprite_ResolveTable();
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    g_gui.pixelAspect = Gui_PixelAspectFor(wide, back != nullptr ? back->width : 0, back != nullptr ? back->height : 0);
}

CAMERA_VIEW* Gui_GetScreenView() { return &g_gui.view; }

float Gui_GetScreenLeft(const CAMERA_VIEW* view)
{
    // The absolute value below makes the order of the two x edges irrelevant. A width of 640 gives
    // 0, one of 796.4 gives -78.2.
    const float w = view->volume[4] - view->volume[0];
    return kScreenCentreX - 0.5f * (w < 0.0f ? -w : w);
}
float Gui_GetPixelAspect() { return g_gui.pixelAspect; }

uint32_t Colour_GetAlpha(uint32_t c) { return c >> 24; }
uint32_t Colour_GetRed(uint32_t c) { return (c >> 16) & 255u; }
uint32_t Colour_GetGreen(uint32_t c) { return (c >> 8) & 255u; }
uint32_t Colour_GetBlue(uint32_t c) { return c & 255u; }
float Colour_GetRedFloat(uint32_t c) { return static_cast<float>(Colour_GetRed(c)) * (1.0f / 255.0f); }
float Colour_GetGreenFloat(uint32_t c) { return static_cast<float>(Colour_GetGreen(c)) * (1.0f / 255.0f); }

void Colour_ToFloats(uint32_t c, float out[4])
{
    out[0] = static_cast<float>(Colour_GetRed(c)) * (1.0f / 255.0f);
    out[1] = static_cast<float>(Colour_GetGreen(c)) * (1.0f / 255.0f);
    out[2] = static_cast<float>(Colour_GetBlue(c)) * (1.0f / 255.0f);
    out[3] = static_cast<float>(Colour_GetAlpha(c)) * (1.0f / 255.0f);
}

uint32_t Colour_Contrast(uint32_t c)
{
    const uint32_t r = Colour_GetRed(c), g = Colour_GetGreen(c), b = Colour_GetBlue(c);
    uint32_t largest = r > g ? r : g;
    if (b > largest) largest = b;
    // The mean is an integer, so the sum must reach 339 to count as above 112. Pure blue has a
    // mean of only 85 but passes by its 255; 0xFF404040 fails both tests and gets the light grey.
    return (r + g + b) / 3u > 112u || largest > 192u ? 0xFF101010u : 0xFFC0C0C0u;
}

uint32_t TeamColour_Primary(const TEAM_RECORD* team) { return team != nullptr ? Pack(team->colour) : kNoTeam; }
uint32_t TeamColour_Secondary(const TEAM_RECORD* team) { return team != nullptr ? Pack(team->bytes183) : kNoTeam; }

uint32_t TeamColour_PrimaryLinear(const TEAM_RECORD* team)
{
    return team != nullptr ? PackLinear(team->colour) : kNoTeam;
}

uint32_t TeamColour_SecondaryLinear(const TEAM_RECORD* team)
{
    return team != nullptr ? PackLinear(team->bytes183) : kNoTeamSecondaryLinear;
}

const char16_t* Gui_GetPhotoName(uint32_t index) { return index < GUI_PHOTO_NAMES ? kPhotoNames[index] : nullptr; }

TEXTURE_RECORD* Gui_GetGlyphTexture(int32_t pair, int32_t keyboard)
{
    if (pair < 0 || pair >= GUI_GLYPH_PAIRS) return nullptr;
    TEXTURE_RECORD* pad = FindTexture(kGlyphPairs[pair][0]);
    if (keyboard) {
        // A keyboard glyph that is not loaded falls through to the pad glyph.
        if (TEXTURE_RECORD* key = FindTexture(kGlyphPairs[pair][1])) return key;
    }
    return pad;
}

int32_t Gui_SlotIsKeyboard(int32_t slot)
{
    // The sign test comes first so that a negative slot answers 0 without reaching
    // InputSync_GetSlotPad.
    return slot >= 0 && Controller_PortIsKeyboardMouse(InputSync_GetSlotPad(slot)) ? 1 : 0;
}

TEXTURE_RECORD* Gui_GetSlotGlyphTexture(int32_t pair, int32_t slot)
{
    return Gui_GetGlyphTexture(pair, Gui_SlotIsKeyboard(slot));
}

NAME_HASH Gui_GetIconTexture(int32_t kind)
{
    // Has to come before the remainder: 11, 12 and 13 would otherwise take the textures of 1, 2
    // and 3, as 21, 22 and 23 do.
    if (kind >= 11 && kind <= 13) return 0x28DCA325u;
    switch (kind % 10) {
    case 1: return 0x290925B9u;
    case 2: return 0xC0F55E45u;
    case 3: return 0xA96E7DDFu;
    default: return 0x28DCA325u;
    }
}

VECTOR4 Gui_ToViewUnits(CAMERA_VIEW* view, const VECTOR4* p)
{
    const float* v = view->volume;
    // In a wide view x 320 becomes 320 x 796.4 / 640 = 398.2. The volume's y difference is -448,
    // and the minus in front of y cancels that sign.
    return VECTOR4{p->x * (v[4] - v[0]) / 640.0f, -p->y * (v[5] - v[1]) / 448.0f, p->z, 1.0f};
}

void Gui_OffsetPoint(const VECTOR4* offset, float* x, float* y)
{
    *x += offset->x + 128.0f;
    *y += offset->y + 256.0f;
}

void GuiHighlight_Update(float dt)
{
    g_gui.highlightPhase += 1.5f * dt;
    // The overshoot is dropped, not carried over, so readers see 0 to 1 as long as dt is not
    // negative. One pulse lasts about two thirds of a second.
    if (g_gui.highlightPhase > 1.0f) g_gui.highlightPhase = 0.0f;
}

float GuiHighlight_GetPhase() { return g_gui.highlightPhase; }
void GuiHighlight_Reset() { g_gui.highlightPhase = 0.0f; }

// The identity map changes no character, so the walk has nothing to write (it runs for every name
// string of every roster relocation).
void Text_FilterUserString(char16_t*) {}
