// Writer of the faces' clips: for every face entry that names one, a curve animation of that name
// ("face" and the entry's two-digit number; entry 58 shares entry 44's). A player's clip has 28
// scalar pose channels, an announcer's 14 translation channels; looping clips last 2 s, one-shot
// ones half a second to a second and a quarter.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"
#include "tools/content/curvewriter.h"

// The clip of face entry e (an entry without a clip gets an empty animation).
CURVE_WRITER_ANIM FaceWriter_Clip(int32_t entry);
// A player's clip of `frames` frames whose pose values swing by `amplitude` (0 to 1).
CURVE_WRITER_ANIM FaceWriter_PlayerClip(int32_t frames, float amplitude);
// Every entry's clip, into a main-memory block of the archive being written.
void FaceWriter_AddAll(ARCHIVE_WRITER* writer, uint32_t dram);
