// Overlay scene panels: the flat panel an overlay scene may carry, drawn before its scene - a
// statistics table (subjects in rows, statistics in columns, from lines of cells), a choice list
// that one side's pads answer, or a text box. The panel lives in the scene request and is copied
// with it into a slot; the style comes from the scene's descriptor.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct OVERLAY_SCENE;
struct SCENE_TEXT_FIELD;
struct TEXT_BOX;

enum : int32_t {
    OVERLAY_PANEL_NONE = 0,
    OVERLAY_PANEL_TABLE = 1,
    OVERLAY_PANEL_CHOICES = 2,
    OVERLAY_PANEL_TEXT = 3,
    OVERLAY_PANEL_CELLS = 24,
    OVERLAY_PANEL_CHOICE_ROWS = 2,
    OVERLAY_PANEL_CHOICE_CELLS = 4,
    OVERLAY_ALIGN_LEFT = 1,
    OVERLAY_ALIGN_RIGHT = 2,
    OVERLAY_ALIGN_CENTRE = 3,
    OVERLAY_PANEL_WIDTH = 400,
    OVERLAY_CHOICE_WIDTH = 465,
};

constexpr uint32_t OVERLAY_PANEL_TABLE_FONT = 0x5F578240u;
constexpr uint32_t OVERLAY_PANEL_ALT_FONT = 0x91EBFA7Cu;
constexpr uint32_t OVERLAY_PANEL_CHOICE_FONT = 0x50B42F9Bu;
constexpr uint32_t OVERLAY_PANEL_EMPTY_TEXT = 0x0DCBBDEFu;
constexpr uint32_t OVERLAY_PANEL_GREY = 0xC2C2C2u;
constexpr uint32_t OVERLAY_PANEL_BUTTON_UP = 0x01000000u;
constexpr uint32_t OVERLAY_PANEL_BUTTON_DOWN = 0x02000000u;

struct OVERLAY_PANEL_CELL {
    int32_t content;    // 0 or 1 has a text; other values are empty
    int32_t alignment;  // OVERLAY_ALIGN_*
    TEXT_HANDLE text;
};

struct OVERLAY_CHOICE_CELL {
    TEXT_HANDLE text;
    int32_t alignment;
    int32_t x;  // laid out
};

struct OVERLAY_CHOICE_ROW {
    void (*action)();  // becomes the slot's on-hide function when the row is chosen
    OVERLAY_CHOICE_CELL cells[OVERLAY_PANEL_CHOICE_CELLS];
    int32_t cellCount;
};

struct OVERLAY_PANEL {
    int32_t kind;
    int32_t lineLength;  // table: cells per stored line (the label, then one per subject)
    int32_t lineCount;   // table: stored lines (one per statistic)
    OVERLAY_PANEL_CELL cells[OVERLAY_PANEL_CELLS];
    int32_t nextCell;
    uint32_t highlightMask;
    int32_t cursor;
    int32_t rowCount;
    OVERLAY_CHOICE_ROW rows[OVERLAY_PANEL_CHOICE_ROWS];
    int32_t side;  // 0 nobody, 1 home, 2 away
    int32_t defaultRow;
    float elapsed;
    int32_t laidOut;
    TEXT_HANDLE boxText;
    int32_t splitStyle;  // the statistics' split style (director statistic rows)
};

struct OVERLAY_PANEL_SIZE {
    float width, height;
};

void OverlayPanel_InitMetrics();
void OverlayPanel_InitChoiceFont();
void OverlayPanel_InitBoxFont();
// Every text of the panel released and the panel emptied (kind 0).
void OverlayPanel_Clear(OVERLAY_PANEL* panel);
// The copy holds its own references to the texts.
void OverlayPanel_Copy(OVERLAY_PANEL* to, const OVERLAY_PANEL* from);
void OverlayPanel_ResetTable(OVERLAY_PANEL* panel);
void OverlayPanel_ResetChoices(OVERLAY_PANEL* panel);
// 0 when the panel holds its two rows already (nothing is added then).
int32_t OverlayPanel_AddChoice(OVERLAY_PANEL* panel, TEXT_HANDLE text, int32_t alignment, void (*action)());
int32_t OverlayPanel_AddChoiceCell(OVERLAY_PANEL* panel, int32_t row, TEXT_HANDLE text, int32_t alignment);
void OverlayPanel_SetChoiceSide(OVERLAY_PANEL* panel, int32_t side);
void OverlayPanel_SetDefaultChoice(OVERLAY_PANEL* panel, int32_t row);
void OverlayPanel_CancelChoices();
int32_t OverlayPanel_IsCancelPending();
void OverlayPanel_SetText(OVERLAY_PANEL* panel, TEXT_HANDLE text);
void OverlayPanel_ClearText(OVERLAY_PANEL* panel);
// The next table cell (content, alignment, text); 0 when the table is full (nothing is written).
int32_t OverlayPanel_AddCell(OVERLAY_PANEL* panel, int32_t content, int32_t alignment, TEXT_HANDLE text);

// Display rows and columns of a table by the descriptor's flags (the header row counted).
int32_t OverlayPanel_DisplayRows(const OVERLAY_SCENE* slot);
int32_t OverlayPanel_DisplayColumns(const OVERLAY_SCENE* slot);
// The cell shown at a display row and column (null outside the stored cells).
const OVERLAY_PANEL_CELL* OverlayPanel_DisplayCell(const OVERLAY_SCENE* slot, int32_t row, int32_t column);
OVERLAY_PANEL_SIZE OverlayPanel_GetSize(const OVERLAY_SCENE* slot);
// The panel's top left at (x, y) in the panel view (y down).
void OverlayPanel_Draw(OVERLAY_SCENE* slot, float x, float y, float width, float height, float fade);
void OverlayPanel_Update(OVERLAY_SCENE* slot, float dt);
// A text record styled from a scene text item: its font (the default item font when it has none),
// colour, position, size and one-line mode. A null item leaves the default font only.
void OverlayPanel_StyleFromTextItem(TEXT_BOX* box, const SCENE_TEXT_FIELD* item);
// The number of rows drawn by the last OverlayPanel_Draw (tests and benchmarks).
int32_t OverlayPanel_LastDrawnRows();
int32_t OverlayPanel_LastDrawnColumns();
