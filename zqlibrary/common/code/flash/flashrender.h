// The Flash renderer: matrix, colour-transform and mask stacks over a movie's draw passes,
// shapes drawn as the owner model's geometry through the command lists, stencil masks, and text
// and custom drawing handed to host callbacks; a small immediate-mode vertex emitter.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"
#include "flash/flash.h"

struct COMMAND_LIST;
struct FLASH_CHARACTER;
struct FLASH_DEFINITION;

enum : uint32_t { FLASH_MATRIX_STACK = 64, FLASH_COLOUR_STACK = 64, FLASH_MASK_STACK = 16 };

struct FLASH_MASK_ENTRY {
    MATRIX4 matrix;  // the matrix-stack top when the mask was met
    MATRIX4 base;    // the base matrix then
    ZQFLASHOBJECTINSTANCE* instance;
};

class ZQFLASHRENDERER {
public:
    ZQFLASHRENDERER();
    virtual ~ZQFLASHRENDERER();
    virtual int32_t DrawShape(FLASH_CHARACTER* character, uint32_t renderParameter, uint32_t parentParameter);
    virtual int32_t DrawText(const float* colour, uint32_t a, uint32_t b, uint32_t c, const void* d);
    virtual int32_t DrawCustom(uint32_t a, uint32_t b, uint32_t c, const float* colour);

    // The list drawn into: the mesh draw context's default list unless set.
    COMMAND_LIST* List();

    MATRIX4 base;
    MATRIX4 matrices[FLASH_MATRIX_STACK];
    MATRIX4 current;
    float colours[FLASH_COLOUR_STACK][8];
    FLASH_MASK_ENTRY masks[FLASH_MASK_STACK];
    uint32_t matrixDepth, colourDepth, maskCount;
    uint32_t overflow;        // matrix pushes past the full stack, whose pops are ignored
    uint32_t colourOverflow;  // the same for colour transforms
    const char* stringPool;
    MODEL_INSTANCE* owner;
    float floats[4];
    FLASH_DRAW_TEXT movieDrawText;
    void* movieDrawTextArgument;
    uint32_t maskChanged;
    COMMAND_LIST* list;
};

void FlashRender_Reset(ZQFLASHRENDERER* renderer);
void FlashRender_Begin(ZQFLASHRENDERER* renderer, FLASH_DEFINITION* definition, const MATRIX4* matrix,
                       FLASH_DRAW_TEXT drawText, void* argument);
void FlashRender_End(ZQFLASHRENDERER* renderer);
void FlashRender_SetFloats(ZQFLASHRENDERER* renderer, const float floats[4]);
void FlashRender_PushMatrix(ZQFLASHRENDERER* renderer, const MATRIX4* matrix);
void FlashRender_PopMatrix(ZQFLASHRENDERER* renderer);
void FlashRender_PushColour(ZQFLASHRENDERER* renderer, const float cxform[8]);
void FlashRender_PopColour(ZQFLASHRENDERER* renderer);
// Pass B of a sprite's display list, with its masks.
int32_t FlashRender_DrawList(ZQFLASHRENDERER* renderer, ZQFLASHSPRITEINSTANCE* sprite);

// The global renderer and the library's draw callbacks.
ZQFLASHRENDERER* Flash_GetRenderer();
void Flash_SetDrawTextCallback(FLASH_DRAW_TEXT function);
FLASH_DRAW_TEXT Flash_GetDrawTextCallback();
void Flash_SetDrawCustomCallback(FLASH_DRAW_CUSTOM function);
FLASH_DRAW_CUSTOM Flash_GetDrawCustomCallback();

// Draws a movie (null matrix: identity; null renderer: the global one); the result is kept in
// the movie.
int32_t Flash_Draw(ZQFLASH* movie, const MATRIX4* matrix, ZQFLASHRENDERER* renderer);

// ---- Immediate-mode emitter over the primitive batches ----
// Begins a batch of a primitive type drawn with a texture (null: untextured); the current
// coordinates start at (0, 0), the colour at 0xFFFFFFFF. 0 when no batch could be opened.
int32_t FlashPrim_Begin(uint32_t type, TEXTURE_RECORD* texture);
void FlashPrim_TexCoord(float u, float v);
void FlashPrim_Colour(uint32_t argb);
// One vertex at the position with the current colour and coordinates (dropped past the room).
void FlashPrim_Vertex(float x, float y, float z);
// Submits the batch; the number of vertices drawn.
int32_t FlashPrim_End();
// The primitive layer's start and stop, for the library's start and stop.
void FlashPrim_Start();
void FlashPrim_Stop();
