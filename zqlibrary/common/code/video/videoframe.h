// Padded planar YUV 4:2:0 pictures of the video codec and their conversion to output formats.
#pragma once

#include <cstdint>

class ZQHEAPINTERFACE;

// Luma: (h + 2b) rows of stride bytes, y addressing the first picture pixel. Chroma rows
// hold U and V side by side, each w/2 x h/2 with a border of b/2: a chroma row starts
// b/2 bytes before u and v = u + w/2 + b.
struct VIDEO_FRAME {
    ZQHEAPINTERFACE* heap;
    int32_t width;
    int32_t height;
    int32_t border;
    int32_t stride;
    uint8_t* memory;
    uint8_t* y;
    uint8_t* u;
    uint8_t* v;
    int32_t owned;  // 1 when memory came from the heap and is freed with the frame
};

// Bytes the layout of a w x h picture with border b takes.
uint32_t VideoFrame_Size(int32_t w, int32_t h, int32_t b);
// Keeps the block when w, h and b are unchanged; otherwise frees it and allocates anew.
// 0 when the geometry is unusable (sizes not positive multiples of 16, odd border) or the
// heap has no room; the frame is then empty.
int32_t VideoFrame_Allocate(VIDEO_FRAME* frame, int32_t w, int32_t h, int32_t b, ZQHEAPINTERFACE* heap);
// The same layout over VideoFrame_Size(w, h, b) bytes the caller owns.
int32_t VideoFrame_Attach(VIDEO_FRAME* frame, int32_t w, int32_t h, int32_t b, uint8_t* memory);
void VideoFrame_Free(VIDEO_FRAME* frame);
// Replicates the edge pixels into the borders so that vectors may point outside the picture.
void VideoFrame_ExtendBorders(VIDEO_FRAME* frame);

// Output: rows top to bottom at out, out + outStride, ...; a negative stride from the last
// row's address gives a bottom-up picture.
void VideoFrame_ToUYVY(const VIDEO_FRAME* frame, uint8_t* out, int32_t outStride);
void VideoFrame_ToYUY2(const VIDEO_FRAME* frame, uint8_t* out, int32_t outStride);
void VideoFrame_ToRGB32(const VIDEO_FRAME* frame, uint8_t* out, int32_t outStride);
void VideoFrame_ToPackedYUV(const VIDEO_FRAME* frame, uint8_t* out, int32_t outStride);

int32_t Clamp_Byte(int32_t v);
