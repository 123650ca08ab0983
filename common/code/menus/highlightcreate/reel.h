// The reel's timeline: clips laid end to end and up to 400 events over them, kept in time order.
// Inserting, finding and deleting events, replay segments, capturing, adding, trimming and
// deleting clips with their tracks moved in the clip area, and the reel's output length.
#pragma once

#include <cstdint>

#include "common/code/menus/highlightcreate/highlightcreate.h"

struct REPLAY_BUFFER;

inline REEL_WORD ReelWord_Int(int32_t v)
{
    REEL_WORD w;
    w.i = v;
    return w;
}
inline REEL_WORD ReelWord_Float(float v)
{
    REEL_WORD w;
    w.f = v;
    return w;
}

// ---- Events ----
int32_t Reel_FindEvent(float time);
int32_t Reel_InsertEvent(float time, int32_t kind);
// Fills time, kind, a, b and the two flag bits of a new slot (the rest cleared): index or -1.
int32_t Reel_AddEvent(float time, int32_t kind, REEL_WORD a, REEL_WORD b, uint32_t flagBits);
int32_t Reel_AddFullEvent(float time, int32_t kind, REEL_WORD a, REEL_WORD b, intptr_t c, int32_t follow, int32_t side,
                          float zoom, const float* vectorA, const float* vectorB);
void Reel_DeleteEvent(int32_t index);
void Reel_RelinkCameraEvents();

// ---- Replay segments ----
int32_t Reel_FindSegmentStart(float time);
int32_t Reel_FindSegmentEnd(float time);
int32_t Reel_IsInSegment(float time, int32_t markersCount);
int32_t Reel_AddSegment(float reelTime, int32_t* endIndex);
int32_t Reel_ReverseSegment(float time);

// ---- Clips ----
// The source replay's track (the block's buffer), null when none is loaded.
REPLAY_BUFFER* Reel_GetSourceTrack();
// The source range from the in to the out point copied as a new track at `destination`, ending
// just past its records: 1 with its size, 0 (nothing written) when it does not fit.
int32_t Reel_CaptureClip(uint8_t* destination, uint32_t* size);
// The track just captured at the clip area end becomes the next clip.
void Reel_AddClip(uint32_t size);
// The current clip (of two or more) and its events removed, the later tracks moved down.
int32_t Reel_DeleteClip();
// The current clip cut to the in and out points of the trim (its track captured over itself).
int32_t Reel_TrimClip();
float Reel_ClipEnd(int32_t clip);
float Reel_ClipStart(int32_t clip);
float Reel_GetOutputLength();

// ---- Cameras ----
int32_t Reel_IsCameraOffered(int32_t type);
uint32_t Reel_CameraName(int32_t type);
// A camera event at the reel time for the type and side, from the free camera's steering record
// for types 0 and 1; applied at once.
void HighlightCreate_InsertCamera(int32_t type, int32_t side);

// ---- The tables ----
const char* Reel_StickerName(int32_t sticker);
const char* Reel_WipeName(int32_t wipe);
const char* Reel_SoundName(int32_t sound);
