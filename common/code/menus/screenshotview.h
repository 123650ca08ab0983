// Saved highlight screenshots: the stored file (an 18-byte image header, big-endian 32-bit
// pixels, the 26-byte image footer and 8 bytes kept with the picture), the buffer the capture side
// fills, and the viewer that shows a loaded picture letter-boxed to 90 % of the screen.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"

struct MENU_CONTROLLER;

enum : uint32_t {
    SCREENSHOT_HEADER_SIZE = 18,
    SCREENSHOT_FOOTER_SIZE = 26,
    SCREENSHOT_TRAILER_SIZE = 8,
    SCREENSHOT_BUFFER_SIZE = 3686452,  // a 1280 x 720 picture with its header, footer and trailer
    SCREENSHOT_TEXTURE_FORMAT = 22,    // 32-bit pixels, one level
};

enum : uint32_t { SCREENSHOT_TEXT_SAVE_QUESTION = 0x5A1C0001u };

// The footer every stored screenshot ends its picture with: both offsets 0, then the signature.
extern const uint8_t SCREENSHOT_FOOTER[SCREENSHOT_FOOTER_SIZE];

struct SCREENSHOT_QUAD {
    float left, top, right, bottom;
};

struct SCREENSHOT_VIEW_INFO {
    uint32_t width;          // 0 when no picture is loaded
    uint32_t height;
    uint32_t trailer[2];     // the two words kept with the picture
    int32_t textureReady;    // set up by the viewer's entry
    int32_t draws;           // quads drawn since the viewer was entered
    SCREENSHOT_QUAD lastQuad;
};

uint32_t Screenshot_GetBufferSize();
// The capture side's buffer (game heap, allocated once); null until allocated.
uint8_t* Screenshot_AllocBuffer();
uint8_t* Screenshot_GetBuffer();
// The screenshot bytes of the highlight editor's picture export when it exports stills, else null.
uint8_t* Screenshot_GetPackageShot();
// Takes the picture of a stored file of `size` bytes for the viewer; 0 (nothing loaded) for a file
// whose sizes, dimensions or footer do not hold.
int32_t Screenshot_Load(const uint8_t* file, uint32_t size);
// Frees the loaded picture and the capture buffer.
void Screenshot_Release();
const SCREENSHOT_VIEW_INFO* Screenshot_GetViewInfo();

void ScreenshotView_Setup(MENU_CONTROLLER* controller);
void ScreenshotView_Draw(MENU_CONTROLLER* controller);
void ScreenshotView_Leave(MENU_CONTROLLER* controller);
// The 90 % letter-box of a picture on a screen of the given size.
SCREENSHOT_QUAD ScreenshotView_Fit(float screenWidth, float screenHeight, uint32_t width, uint32_t height);

// The question before a created highlight is saved: 1 for yes.
int32_t HighlightSave_AskConfirm();

extern const MENU_DEFINITION HighlightScreenshot_ViewerMenu;
