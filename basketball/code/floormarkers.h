// Markers drawn flat on the court floor: the ring under the controlled player, the pass line
// with its arrowhead, and the curved run paths of the play editor's steps ending in an arrowhead
// or a T bar with a dot. The ring, line and arrowhead are shared scene models; the paths are
// immediate-mode strips over one marker texture. Everything but the ring goes through one marker
// transform and scale (the play editor's court view sets scale 2).
#pragma once

#include <cstdint>

#include "basketball/code/ai/playrunner.h"
#include "core/hash.h"
#include "core/maths.h"

struct MODEL_INSTANCE;
struct PRIM_VERTEX;
struct TEXTURE_RECORD;

constexpr NAME_HASH MARKER_TEXTURE = 0x425E5DC3u;
constexpr NAME_HASH MARKER_ARROWHEAD_MODEL = 0x27B3C9BDu;
constexpr NAME_HASH MARKER_LINE_MODEL = 0x1C73CE21u;
constexpr NAME_HASH MARKER_RING_MODEL = 0x036B9E58u;
constexpr NAME_HASH MARKER_COLOUR_PARAM = 0x9015351Fu;
constexpr uint32_t MARKER_PASS_LINE_COLOUR = 0xFF33B630u;
// The control marker's colour and size under the user's player.
constexpr uint32_t MARKER_CONTROL_COLOUR = 0xFFFFFFFFu;
constexpr float MARKER_CONTROL_SCALE = 1.0f;

constexpr float MARKER_RING_HEIGHT = 3.0f;
constexpr float MARKER_LINE_HEIGHT = 2.9f;
constexpr int32_t PLAY_PATH_RIBBON_STEPS = 40;  // 41 points, 82 vertices
constexpr int32_t PLAY_PATH_ARROWHEAD_VERTICES = 31;
constexpr int32_t PLAY_PATH_T_VERTICES = 19;
constexpr int32_t PLAY_PATH_DOT_VERTICES = 14;

struct PATH_SEGMENT_DRAW {
    const VECTOR4* previous;
    const VECTOR4* end;
    const VECTOR4* control;
    int32_t last;  // the last segment gets the end cap
    int32_t tEnd;  // T bar and dot, else arrowhead
    uint32_t colour;
    int32_t endAngle;
};

struct MARKER_STATE {
    TEXTURE_RECORD* texture;
    MODEL_INSTANCE* arrowhead;
    MODEL_INSTANCE* line;
    MODEL_INSTANCE* ring;
    MATRIX4 transform;
    float scale;
    uint32_t ringsDrawn;  // since the last init
};

void Marker_Init();
// Forgets the texture and models when the game data they live in goes.
void Marker_Shutdown();
void Marker_PrepareModel(MODEL_INSTANCE* model);
void Marker_DrawModel(MODEL_INSTANCE* model, uint32_t colour);
void Marker_SetTransform(const MATRIX4* matrix, float scale);
void Marker_ResetTransform();
void Marker_DrawRing(const VECTOR4* position, uint32_t colour, float scale);
void Marker_Advance(float dt);
void Marker_DrawLine(const VECTOR4* from, const VECTOR4* to, uint32_t colour);
void Marker_DrawPassLine(const VECTOR4* from, const VECTOR4* to);
const MARKER_STATE* Marker_GetState();

// The path of a play slot (its segments, start, count and the screen angle as the T bar's direction).
void PlayPath_Draw(const PLAY_SLOT* entries, int32_t index, int32_t tEnd, uint32_t colour);
void PlayPath_DrawSegment(const PATH_SEGMENT_DRAW* block);
PRIM_VERTEX* PlayPath_DrawT(const VECTOR4* end, int32_t angle, PRIM_VERTEX* out, const MATRIX4* m, uint32_t colour);

// The path-end colours: each of R, G, B times 0.6, and that halved; alpha kept.
uint32_t PlayPath_EndColour(uint32_t colour);
uint32_t PlayPath_DarkColour(uint32_t endColour);

// The on-court control marker: the ring under the point.
void Indicator_DrawControlMarker(const VECTOR4* at);
