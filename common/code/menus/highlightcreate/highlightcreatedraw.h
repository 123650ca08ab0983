// The editor's drawing: the picture in its frame with the reel's sticker and flash over it, the
// intro card before time 0, and the editing panel's clip strip, position bar, segment brackets
// and slider. What each pass drew last is kept for the tests and the export's frame count.
#pragma once

#include <cstdint>

#include "common/code/menus/highlightcreate/highlightcreate.h"

struct TEXTURE_RECORD;
struct TEXT_BOX;

struct HC_DRAW_INFO {
    int32_t mainPasses;   // main passes that drew (the export gate let them)
    int32_t pictures;     // picture quads
    int32_t intros;       // intro cards
    int32_t flashes;
    uint32_t flashAlpha;  // of the last flash drawn
    int32_t stickers;
    const TEXTURE_RECORD* stickerImage;  // of the last sticker drawn
    float stickerX, stickerY, stickerScale;  // where the last sticker went
    int32_t strips;       // clip strips drawn
    int32_t clips;        // clip boxes of the last strip
    int32_t clipNumbers;  // clip numbers written
    float clipLeft[REEL_CLIP_SLOTS], clipRight[REEL_CLIP_SLOTS];
    int32_t bars;         // position bars drawn
    float handleX, inX, outX;
    int32_t ticks, brackets;  // of the last bracket pass
    int32_t sliders;
    float sliderFraction;
    uint32_t sliderTitle;  // the text id of the last slider's title
    int32_t sliderTitleLines;  // the lines it was drawn in
    int32_t markers;      // free camera markers drawn
    int32_t overlayPasses;  // main passes that drew the overlays (the reel's wipe)
    int32_t captures;     // main passes that ended in the screen capture
};

// Back-buffer size, the intro's length, the 2D view; in view-only mode the picture starts full.
void HighlightCreate_InitScene();
// The game's end while the editor is open: the reel's sounds stop, since their effects live in
// the editor's archive that goes with the game's data.
void HighlightCreate_EndGame();
void HighlightCreate_Draw();
void HighlightCreate_Draw2D();
void HighlightCreate_DrawFreeCameraMarker();
const HC_DRAW_INFO* HighlightCreate_GetDrawInfo();
void HighlightCreate_ResetDrawInfo();

// ---- Geometry ----
// The flash's opacity (0 to 255) with `left` of `length` seconds to go: strongest mid-length.
uint32_t HighlightCreate_FlashAlpha(float left, float length);
// A sticker this far from the picture's centre across (x) and from its top (y) is drawn.
int32_t HighlightCreate_StickerShown(float x, float y, int32_t screenWidth, int32_t screenHeight);
// The position bar's x for a fraction of its length (-174 to +174).
float HighlightCreate_BarX(float fraction);

// The slider's title box shows three lines at most.
constexpr int32_t HC_SLIDER_TITLE_LINES = 3;
constexpr int32_t HC_TITLE_CHARS = 256;
// The text as a box of the width shows it in at most `lines` lines, into `out` (of `capacity`
// characters): whole words while they fit a line, a word wider than the width alone on its
// line, the text's own line ends kept; what does not fit the last line is left out. The lines
// written (0 for an empty text).
int32_t HighlightCreate_FitLines(const TEXT_BOX* box, const char16_t* text, float width, int32_t lines, char16_t* out,
                                 int32_t capacity);
