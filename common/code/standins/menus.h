// Stand-ins: popups and the user-text filter of the menu engine.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

// What the shell's init sequence and frame loop call.
struct MENU_CONTROLLER;
struct MENU_REQUIREMENT_HANDLER;
struct POPUP_DIALOG;

void MenuCore_Init();
void MenuCore_Hook();

void MenuAsync_RegisterHandler();

// ---- What the page steps ask of the online skin, the front end and the game ----
struct LAYOUT_INSTANCE;
// The downloaded skin's layout table, and its layout for a definition's name (answers; null).
const void* OnlineSkin_GetLayoutTable();
LAYOUT_INSTANCE* OnlineSkin_FindLayout(const char16_t* definitionName);

// ---- Keyboard, messages, cues and notices of the menu engine (the saves and profiles use them) ----
// Records the notice's text.
void NOTICE(TEXT_HANDLE text);
// The autosave display mode word: records, stores and returns the new value.
int32_t Menu_SetAutosaveDisplayMode(int32_t mode);
// 1 when the controller's flow is nested (the answer).
int32_t Menu_IsNestedFlow(MENU_CONTROLLER* controller);
// The notice popup: open with a text id at a rectangle, change its text, close. Each records.
void MessageBox_OpenNotice(uint32_t textId, int32_t x, int32_t y, int32_t width, int32_t height);
void MessageBox_SetNoticeText(uint32_t textId);
void MessageBox_CloseNotice();
// ---- What the menu engine's controllers and standard handlers call of its screens' services ----
struct MENU_DEFINITION;
// 1 when the element is the page's highlight element (the set answer).
int32_t Page_IsHighlightElement(MENU_CONTROLLER* controller, void* element);

// Screens of later issues, as stand-in definitions: their main handler records the screen's name
// with each event code (StandIn_Record(name, event)).
extern const MENU_DEFINITION OnlineMenu_Blank;

// ---- What the team select asks of the menu engine ----
// 1 while a text entry's result waits to be read (the answer).
int32_t TextEntry_IsResultPending();

// One whole front-end frame with a message box showing the text, the controller marked busy
// meanwhile (records the text's id and the flag).
void Frontend_PumpFrameWithMessage(TEXT_HANDLE text, MENU_CONTROLLER* menu, int32_t flag);
