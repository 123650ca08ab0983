// Small routines the whole program shares: colour packing, case-insensitive name hashes, text
// handle tests, playing a cue by name, a sine ease, bit counts, a plain texture creation and a
// command context's skinning state.
// (Seconds to ticks, floating-point colour packing and the scene node search by name hash live
// with the engine: Time_SecondsToTicks, Color_PackRGBA, Scene_FindNodeByHash.)
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct AUDIO_EVENT;
struct TEXTURE_RECORD;
struct TEXTURE_PARAMS;
struct FRAME_SLOT;
struct STREAM_SET;
struct INDEX_RECORD;
struct MATRIX_FORMAT;


// (a << 24) | (b & 0xFF) << 16 | (c & 0xFF) << 8 | (d & 0xFF); callers pass alpha, red, green, blue.
uint32_t Color_PackBytes(int32_t a, int32_t b, int32_t c, int32_t d);
// Stores the case-insensitive hash of the name in out and returns out.
NAME_HASH* Name_HashNoCase(NAME_HASH* out, const char16_t* name);

int32_t TextHandle_IsEmpty(const TEXT_HANDLE* handle);
int32_t TextHandle_IsSet(const TEXT_HANDLE* handle);
// Element initialiser of arrays of text handles.
void TextHandle_InitEmpty(TEXT_HANDLE* handle);

// Plays the cue of that (case-insensitive) name with no position and no callbacks.
AUDIO_EVENT* Cue_PlayByName(const char16_t* name);

// ya at t0 to yb at t1 along a quarter sine (fast at first, slow at the end). Past t1 it goes on
// round the circle, so callers stop at t1.
float Math_EaseSine(float t, float t0, float t1, float ya, float yb);

int32_t Bits_Count(uint32_t value);

// Texture_Create with no name hash.
int32_t Texture_CreatePlain(TEXTURE_RECORD* texture, uint32_t format, uint32_t width, uint32_t height, uint32_t depth,
                            uint32_t faces, uint32_t levels, void* pixels, uint32_t textureClass, uint32_t usage,
                            const TEXTURE_PARAMS* params);

// The pointed-to word, or 0 for null.
uint32_t Ptr_FirstWord(const void* pointer);

// A command context's skinning state is its frame slot's four draw bindings (program, streams,
// indices, matrix format): stores them and, when any differs, makes every list of the slot sync
// before its next draw.
void CmdCtx_SetSkinState(FRAME_SLOT* context, void* program, STREAM_SET* streams, INDEX_RECORD* indices,
                         const MATRIX_FORMAT* matrices);
// The matrix state of one identity 4 x 4 matrix, as the command lists take a world matrix.
const MATRIX_FORMAT* CmdCtx_IdentityMatrixState();
