// The editor's screens: the run screen and the playback screen, their handlers and the palette's
// actions.
#pragma once

#include <cstdint>

#include "common/code/menus/highlightcreate/highlightcreatetexts.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_LIST;
struct LIST_CELL;
struct MENU_DEFINITION;

extern const MENU_DEFINITION HighlightCreate_Menu;
extern const MENU_DEFINITION HighlightCreate_PlaybackMenu;

// The palette's cells (row x 3 + column).
enum : int32_t {
    HC_CELL_ADD_CLIP = 0,
    HC_CELL_DELETE_CLIP = 1,
    HC_CELL_TRIM = 2,
    HC_CELL_STICKER = 3,
    HC_CELL_SOUND = 4,
    HC_CELL_CAMERA = 5,
    HC_CELL_RENAME = 6,
    HC_CELL_EVENTS = 7,
    HC_CELL_SPEED = 8,
    HC_CELL_FREEZE = 9,
    HC_CELL_SEGMENT = 10,
    HC_CELL_WIPE = 11,
    HC_CELL_FLASH = 12,
    HC_CELL_REPEATED = 13,
    HC_CELL_FINISH = 14,
};

int32_t HighlightCreate_IsEditorOnStack(MENU_CONTROLLER* controller);
void HighlightCreate_SaveCameraFlags(MENU_CONTROLLER* controller);
void HighlightCreate_Open(MENU_CONTROLLER* controller);
void HighlightCreate_Exit(MENU_CONTROLLER* controller);
void HighlightCreate_QuitToTitle(MENU_CONTROLLER* controller);
void HighlightCreate_EnteredPlayback(MENU_CONTROLLER* controller);
// The replay's game under the playback screen, drawn through the game's camera with the players
// posed by the track playing; nothing while no game is loaded under the editor.
void HighlightCreate_DrawReplayScene();
void HighlightCreate_Back(MENU_CONTROLLER* controller);
// The editor's pause bar in the quick-nav bar.
void HighlightCreate_OpenBar(MENU_CONTROLLER* controller);
// The replay load screen's message while the reel has no clips yet (on page text slot 8, text
// HC_TEXT_NO_CLIPS): the replay chosen is the one the reel starts from.
void HighlightCreate_ShowNoClipsMessage(MENU_CONTROLLER* controller);
// The source replay of a new clip has been loaded into the source area.
void HighlightCreate_SourceChosen();
// The palette cell's action at the play position: 1 when it took effect.
int32_t HighlightCreate_PaletteAction(MENU_CONTROLLER* controller, int32_t cell);
// The playback screen's frame (event 6) and its held directions (events 19 to 22).
void HighlightCreate_Frame(MENU_CONTROLLER* controller);
void HighlightCreate_Up(MENU_CONTROLLER* controller);
void HighlightCreate_Down(MENU_CONTROLLER* controller);
void HighlightCreate_Left(MENU_CONTROLLER* controller);
void HighlightCreate_Right(MENU_CONTROLLER* controller);
// ---- The palette, the list, the sliders and the sticker placement ----
struct POPUP_DIALOG;
void HighlightCreate_PaletteFrame(MENU_CONTROLLER* controller);
// The trim of a clip or of a new source: scrub, in and out points, accept or cancel.
void HighlightCreate_TrimFrame(MENU_CONTROLLER* controller);
void HighlightCreate_SliderFrame(MENU_CONTROLLER* controller);
void HighlightCreate_ListFrame(MENU_CONTROLLER* controller);
void HighlightCreate_StickerPlaceFrame(MENU_CONTROLLER* controller);
// The camera placement (free camera steered until the primary button places it).
void HighlightCreate_CameraPlaceFrame(MENU_CONTROLLER* controller);
// The list of the palette action in the slider kind: placed, shown, focused and filled.
void HighlightCreate_OpenList();
void HighlightCreate_HideList();
uint32_t HighlightCreate_ListRowCount();
TEXT_HANDLE HighlightCreate_ListRowText(uint32_t row);
// A row's cell: as high as its text but never under 20 pixels, the text centred in it.
float HighlightCreate_ListRowWidth(MENU_LIST* list, LIST_CELL* cell);
float HighlightCreate_ListRowHeight(MENU_LIST* list, LIST_CELL* cell);
void HighlightCreate_ListDrawRow(MENU_LIST* list, LIST_CELL* cell, float x, float y, float height, float width);
void HighlightCreate_ListSelect(uint32_t row);
int32_t HighlightCreate_ListIsValid();
// The text naming an event kind (the two segment markers share one).
uint32_t HighlightCreate_EventKindText(int32_t kind);
// Music rows number the sections of every jukebox track in order: the track of a row (-1 past
// the last) and its section.
int32_t HighlightCreate_MusicRowCount();
int32_t HighlightCreate_MusicRow(int32_t row, int32_t* section);
// The side popup's frame: the highlighted side is put in force at once.
int32_t HighlightCreate_CameraSidePreview(POPUP_DIALOG* popup, float frameTime);


