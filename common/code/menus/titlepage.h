// The title page: the front end's entry screen and the root of the main menu controller. A
// full-screen picture (the "title" layout of "titlepage.iff", or a texture of that name) with a
// prompt blinking one second of every two; the select button or a click starts the start-up
// sequence, and 30 seconds without a press on any pad start the attract mode. The archive is held
// in memory exactly while the front end can show it.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TEXTURE_RECORD;
class ZQSTATICCONTEXT;

enum : uint32_t {
    TITLEPAGE_CONTEXT_HASH = 0xC3AD8910u,
    TITLEPAGE_ELEMENT_NAME = 0x2B36786Bu,  // "title"
    TITLEPAGE_LAYOUT_TYPE = 0x86A1AC9Eu,
    TITLEPAGE_TEXTURE_TYPE = 0x5C369069u,
    TITLEPAGE_PROMPT_TEXT = 0xEE17BC9Fu,
    TITLEPAGE_PROMPT_FONT = 0x24A23C1Cu,
    TITLEPAGE_PROMPT_COLOUR = 0xFFFA111Bu,
};
constexpr float TITLEPAGE_IDLE_SECONDS = 30.0f;
constexpr float TITLEPAGE_BLINK_PERIOD = 2.0f;  // the prompt shows for the first half

struct LAYOUT_INSTANCE;

// The screen rectangle the backdrop and the prompt are placed in (screen units, y down).
struct TITLEPAGE_RECT {
    float left, top, right, bottom, depth;
};

// Read-only view of the module's state, for the screens that follow and for tests.
struct TITLEPAGE_INFO {
    int32_t loaded;
    float idleTimer;
    float blinkPhase;
    LAYOUT_INSTANCE* layout;
    TEXTURE_RECORD* backdrop;
    TITLEPAGE_RECT rect;
    int32_t promptDraws;    // prompts drawn since the last load
    int32_t backdropDraws;  // full-screen quads drawn since the last load
    int32_t layoutDraws;    // layout draws since the last load
    // Counted over the whole run, never cleared: loads, unloads and showings of the page.
    int32_t loads;
    int32_t unloads;
    int32_t shows;
};

// Queues "titlepage.iff" (the boot-up set loaded first, once); nothing waits for it here.
void TitlePage_Load();
void TitlePage_Unload();
// A texture drawn full-screen in place of the layout (null clears it).
void TitlePage_SetBackdropTexture(TEXTURE_RECORD* texture);
// The context the archive is loaded into; another screen may load its own archive into it under
// TITLEPAGE_CONTEXT_HASH.
ZQSTATICCONTEXT* TitlePage_GetContext();
// The main menu controller back to the title page as its root.
void TitlePage_ReturnToTitle();
// The screen rectangle from the title page's full-screen view (again after a display change).
void TitlePage_UpdateScreenRect();
const TITLEPAGE_INFO* TitlePage_GetInfo();

// The handlers of the menu record.
void TitlePage_OnShown(MENU_CONTROLLER* controller);
void TitlePage_OnFrame(MENU_CONTROLLER* controller);
void TitlePage_OnAccept(MENU_CONTROLLER* controller);
// Takes the main menu controller back to the title page.
void TitlePage_ReturnToRoot();
void TitlePage_Draw(MENU_CONTROLLER* controller);
// The texture over the screen rectangle (the middle three quarters of a 16:9 picture on a 4:3
// display when cropping is allowed), with the prompt over it when a text id is given.
void TitlePage_DrawBackdrop(TEXTURE_RECORD* texture, uint32_t textId, int32_t visible, int32_t cropAllowed);
void TitlePage_DrawPrompt(uint32_t textId, int32_t visible);

extern const MENU_DEFINITION TitlePage_Menu;
