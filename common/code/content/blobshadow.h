// Blob shadows: a soft dark patch drawn on the floor under a light-weight figure. Figures queue
// theirs while they draw; the queue holds a frame's worth (at most 32) and is drawn and emptied
// once the figures of the pass are drawn.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct TEXTURE_RECORD;

enum : int32_t {
    BLOB_SHADOW_MAX = 32,
};
inline constexpr float BLOB_SHADOW_LIFT = 0.5f;  // cm above the floor, clear of its depth

struct BLOB_SHADOW {
    TEXTURE_RECORD* texture;
    // Rows 0 and 2 span the patch (a unit square each way), row 3 its centre on the floor.
    MATRIX4 matrix;
};

struct BLOB_SHADOW_QUEUE {
    int32_t enabled;  // shadows on (the start-up value)
    int32_t count;
    int32_t dropped;  // queued past the limit this frame
    BLOB_SHADOW entries[BLOB_SHADOW_MAX];
};

// 1 when queued for this frame; 0 when the frame's queue is full, shadows are off or there is no
// texture or matrix.
int32_t Shadow_QueueBlob(TEXTURE_RECORD* texture, const MATRIX4* matrix);
void BlobShadow_SetEnabled(int32_t enabled);
// Draws every queued patch on the floor and empties the queue; the patches drawn.
int32_t BlobShadow_Draw();
void BlobShadow_Clear();
const BLOB_SHADOW_QUEUE* BlobShadow_GetQueue();
