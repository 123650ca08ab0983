// Camera, replays and highlights: the heading the input step reads and the start-up resets.
#pragma once

#include <cstdint>

uint16_t Camera_GetHeading();
void CameraFraming_Reset();
void HighlightClips_Reset();
void Highlight_RegisterHandler();
void RawData_RegisterHandler();
