// Writer of curve animations: the header, the curve descriptors, the key words, the stored
// tangents and the time-step stream (one, two or four bytes a step), laid out with self-relative
// references as the curve animation handler resolves them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"

struct CURVE_WRITER_KEY {
    int32_t frame = 0;       // the first key of a curve is at frame 0
    int32_t value = 0;       // signed 12-bit; the value is value / 2047
    uint32_t inMode = 0;     // tangent modes 0 to 3
    uint32_t outMode = 0;
    uint16_t tangentHalf = 0;  // stored when either mode is 3
};

struct CURVE_WRITER_CURVE {
    std::vector<CURVE_WRITER_KEY> keys;  // frames ascending
};

struct CURVE_WRITER_ANIM {
    uint16_t lastFrame = 0;
    std::vector<uint32_t> channelKinds;  // 0 scalar, 1 rotation, 2 translation, 3 both
    std::vector<CURVE_WRITER_CURVE> curves;  // in channel order, as many as the kinds need
};

uint16_t CurveWriter_KeyWord(const CURVE_WRITER_KEY& key);
// Appends one time step in its shortest form.
void CurveWriter_AppendStep(std::vector<uint8_t>* out, uint32_t step);
// The resource's data.
std::vector<uint8_t> CurveWriter_Write(const CURVE_WRITER_ANIM& anim);
// Adds the animation under name as a resource with its data in block (a main-memory block).
uint32_t CurveWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name, const CURVE_WRITER_ANIM& anim);
