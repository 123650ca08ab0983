// The play diagram of the playbook screens: the routes of a play's step and its screens drawn
// flat over the court picture, through the floor markers' transform (the screen's court-to-screen
// matrix, its lines drawn at a scale of their own). What was drawn is tallied for the checks.
#pragma once

#include <cstdint>

struct PLAY_RUN_STATE;

struct PLAY_DIAGRAM_TALLY {
    int32_t routes;       // since the last reset of the transform
    int32_t screenMarks;
    int32_t lastPlayer;   // of the last route, -1 none
    int32_t lastStyle;    // 0 a run, 1 a pass
    uint32_t lastColour;
};

// Finds the marker models and texture in the resources loaded now (the front end's when a page sets up).
void PlayDiagram_LoadModels();
// The court-to-screen matrix (16 floats, row vectors) and the line scale; the reset is identity and 1.
void PlayDiagram_SetTransform(const float* matrix, float lineScale);
void PlayDiagram_ResetTransform();
// The route of the step just applied to the player (0 to 4; style 0 his run, 1 his pass to the
// receiving slot) and a screen's mark (a T bar at his path's end).
void PlayDiagram_DrawRoute(const PLAY_RUN_STATE* court, int32_t player, int32_t style, uint32_t colour);
void PlayDiagram_DrawScreenMark(const PLAY_RUN_STATE* court, int32_t player);
const PLAY_DIAGRAM_TALLY* PlayDiagram_GetTally();
