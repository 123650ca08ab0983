// The message bar: a strip at the bottom of the 640 x 448 screen that grows to the height of the
// first queued box, shows that box's ring of texts one after another and closes when the box is
// done. Five boxes, each on exactly one of three lists (free, idle, queue); only the queue's first
// box is shown.
#pragma once

#include <cstdint>

#include "common/code/menus/textbox.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;

// The bar's title beside every text, and the font of both.
constexpr uint32_t MESSAGEBAR_TITLE_TEXT = 0xA33C0889u;
constexpr uint32_t MESSAGEBAR_FONT = 0xA67DB545u;

enum : int32_t {
    MESSAGEBOX_RING = 60,
    MESSAGEBAR_BOXES = 5,
    MESSAGEBOX_REPEAT = 1,
};

enum : int32_t {
    MESSAGEBAR_CLOSED = 0,
    MESSAGEBAR_CLOSING = 1,
    MESSAGEBAR_OPENING = 2,
    MESSAGEBAR_OPEN = 3,
};

// Asked when a text has had its time (finished: the box has no more to repeat); 0 ends the box.
typedef int32_t (*MESSAGEBOX_NEXT)(int32_t finished);

struct MESSAGE_BOX {
    TEXT_HANDLE ring[MESSAGEBOX_RING];  // each owned by the box
    int32_t read;
    int32_t write;  // empty when read == write, full when (write + 1) % 60 == read
    uint32_t flags;
    float duration;
    float timer;
    float textX;
    float height;
    MESSAGEBOX_NEXT next;
    MESSAGE_BOX* nextLink;
    MESSAGE_BOX* prevLink;
};

void MessageBar_Init();
void MessageBar_Shutdown();
void MessageBar_Update(float dt);
void MessageBar_Draw();
// Every queued box goes to the idle list with its ring as it is; the bar is closed at height 0.
void MessageBar_Clear();
MESSAGE_BOX* MessageBar_GetHeldBox();
MESSAGE_BOX* MessageBar_GetImmediateBox();
int32_t MessageBar_GetState();
float MessageBar_GetHeight();
MESSAGE_BOX* MessageBar_GetFirstQueued();
// One whole frame of the game's services with the text in the immediate box, for long operations
// that block the main loop.
void MessageBar_ShowFrame(TEXT_HANDLE text, MENU_CONTROLLER* controller, int32_t zero);
// The bar open on the text in the immediate box, for frames run elsewhere, until the release; the
// notices queued meanwhile wait behind it.
void MessageBar_HoldImmediate(TEXT_HANDLE text);
void MessageBar_ReleaseImmediate();
// How many such frames were asked for with a static text (or with any), since the tally's reset.
uint32_t MessageBar_CountFramesShown(uint32_t textId);
uint32_t MessageBar_CountAllFramesShown();
void MessageBar_ResetFrameTally();

void MessageBox_AddText(MESSAGE_BOX* box, TEXT_HANDLE text, int32_t zero, uint32_t flags);
void MessageBox_SetNextCallback(MESSAGE_BOX* box, MESSAGEBOX_NEXT next);
void MessageBox_QueueFront(MESSAGE_BOX* box);
void MessageBox_QueueBack(MESSAGE_BOX* box);
void MessageBox_Finish(MESSAGE_BOX* box);
// The first free box moved to the idle list and reset, or null when all five are taken.
MESSAGE_BOX* MessageBox_Alloc();
void MessageBox_Layout(MESSAGE_BOX* box);
// 1 when the box is done with its texts.
int32_t MessageBox_AdvanceText(MESSAGE_BOX* box, float dt);
int32_t MessageBox_Count(const MESSAGE_BOX* box);
// A short notice: its own box, queued behind the others, shown for three seconds (dropped when
// five boxes are taken). Notice_ClearQueue takes every queued notice off the bar, back to the free
// boxes, and closes the bar; the held and the immediate box rest idle.
void NOTICE(TEXT_HANDLE text);
// A notice shown for `seconds`. `replace`, a box this returned before that still waits on the bar,
// takes the text in place of a new box. The box, or null when the notice was dropped.
MESSAGE_BOX* Notice_Show(TEXT_HANDLE text, float seconds, MESSAGE_BOX* replace);
void Notice_ClearQueue();
// The autosave display mode word (the save code sets 0 around its notices): stored, returned.
int32_t Menu_SetAutosaveDisplayMode(int32_t mode);
int32_t Menu_GetAutosaveDisplayMode();
// 1 only when the bar's height already equals the target on entry.
int32_t MessageBar_AnimateHeight(float dt, float target);

