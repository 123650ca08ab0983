/*
 * Draws a play's routes and screen marks by passing the court's slots to the path and floor marker
 * calls, under whatever transform was set before. Both drawing functions drop a null court or an
 * out-of-range player before counting, so the tally holds accepted requests. Resetting the
 * transform clears that tally too.
 */
#include "hpl/code/menus/playdiagram.h"

#include <cstring>

#include "basketball/code/ai/playrunner.h"
#include "basketball/code/floormarkers.h"
#include "core/maths.h"

namespace {

constexpr uint32_t kScreenColour = 0xFF000000u;

PLAY_DIAGRAM_TALLY g_tally{0, 0, -1, 0, 0};

bool Valid(const PLAY_RUN_STATE* court, int32_t player) { return court != nullptr && player >= 0 && player < PLAY_PLAYERS; }

}  // namespace

void PlayDiagram_LoadModels() { Marker_Init(); }

void PlayDiagram_SetTransform(const float* matrix, float lineScale)
{
    // A null matrix takes the reset path and so zeroes the tally; a real matrix leaves the counts
    // running.
    if (matrix == nullptr) return PlayDiagram_ResetTransform();
    MATRIX4 m;
    std::memcpy(m.m, matrix, sizeof(m.m));
    Marker_SetTransform(&m, lineScale);
}

void PlayDiagram_ResetTransform()
{
    Marker_ResetTransform();
    g_tally = PLAY_DIAGRAM_TALLY{0, 0, -1, 0, 0};
}

void PlayDiagram_DrawRoute(const PLAY_RUN_STATE* court, int32_t player, int32_t style, uint32_t colour)
{
    if (!Valid(court, player)) return;
    ++g_tally.routes;
    g_tally.lastPlayer = player;
    g_tally.lastStyle = style;
    g_tally.lastColour = colour;
    // Any style but 0 is a pass, tallied once even if no slot is receiving and no line is drawn.
    if (style == 0) {
        PlayPath_Draw(court->slots, player, 0, colour);
        return;
    }
    // A pass: from the passer's spot to each receiving slot's.
    for (int32_t k = 0; k < PLAY_PLAYERS; ++k)
        if (court->slots[k].action == PLAY_ACTION_RECEIVING) Marker_DrawLine(&court->slots[player].target, &court->slots[k].target, colour);
}

void PlayDiagram_DrawScreenMark(const PLAY_RUN_STATE* court, int32_t player)
{
    if (!Valid(court, player)) return;
    ++g_tally.screenMarks;
    PlayPath_Draw(court->slots, player, 1, kScreenColour);
}

const PLAY_DIAGRAM_TALLY* PlayDiagram_GetTally() { return &g_tally; }
