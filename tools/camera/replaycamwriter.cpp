/*
 * Produces the binary table of replay camera presets from rows held in memory, and supplies a
 * fixed set of sample rows. Row builds each sample, ReplayCamWriter_Write turns any list of rows
 * into bytes, and ReplayCamWriter_Sample joins the two.
 */
#include "tools/camera/replaycamwriter.h"

#include <cstring>

#include "common/code/replay/replaycampresets.h"

namespace {

// A to F are the values 1 to 6 passed as hook; SA to SC below are 0 to 2 passed as springs.
enum { A = 1, B, C, D, E, F };
enum { SA = 0, SB, SC };

REPLAY_CAM_PRESET_ROW Row(int32_t mode, int32_t springs, float lens, float x, float y, float z, int32_t hook,
                          int32_t keep = 0, float ox = 0.0f, float oy = 0.0f, float oz = 0.0f)
{
    // A fixed eye is a point; an offset or orbiting eye is a direction from the target.
    const float w = mode == 2 || mode == 3 ? 0.0f : 1.0f;
    // The struct is filled by position and its order differs from the parameters: keep comes
    // before springs.
    return REPLAY_CAM_PRESET_ROW{mode, keep, springs, hook, {ox, oy, oz}, lens, {x, y, z, w}};
}

// Appends the four bytes at p in host byte order, so p must point to a 32-bit value.
void Put(std::vector<uint8_t>* out, const void* p)
{
    const auto* b = static_cast<const uint8_t*>(p);
    out->insert(out->end(), b, b + 4);
}

}  // namespace

std::vector<REPLAY_CAM_PRESET_ROW> ReplayCamWriter_SampleRows()
{
    // Some rows are equal on purpose of position: no key is written with a row, so inserting or
    // removing one shifts all those after it.
    return {
        Row(2, SA, 40, 0, 70, -1000, B),
        Row(2, SA, 100, 200, 2000, 0, B),
        Row(2, SA, 100, 1000, 400, 0, C),
        Row(3, SA, 40, 0, 100, -400, C),
        Row(2, SA, 40, 0, 70, 1000, B),
        Row(2, SA, 40, 0, 50, -400, C),
        Row(0, SA, 40, -609.6f, 609.6f, 0, B),
        Row(0, SA, 40, 0, 121.92f, 1524, C),
        Row(0, SA, 40, -609.6f, 609.6f, 0, B),
        Row(0, SA, 40, 0, 121.92f, 1524, C),
        Row(0, SA, 40, 0, 50, 0, D),
        Row(2, SA, 50, -2000, 800, 0, E),
        Row(0, SA, 44, 0, 50, 1500, C),
        Row(2, SA, 40, 400, -40, 400, B),
        Row(2, SA, 40, 400, -40, 400, F, 1),
        Row(2, SA, 40, 400, -40, 400, A, 1),
        Row(0, SC, 30, 0, 525, 1300, B, 0, 0, 0, -10),
        Row(0, SA, 40, 0, 525, -1300, B),
        Row(0, SC, 40, -1000, 250, 0, B),
        Row(0, SC, 40, 1000, 250, 0, B),
        Row(0, SB, 65, 200, 100, 1575, B, 0, 0, 15, 0),
        Row(0, SA, 40, -200, 100, -1575, B, 0, 0, 10, 0),
        Row(0, SA, 40, -2000, 650, 375, B),
        Row(0, SA, 40, -2000, 650, 0, A),
        Row(0, SB, 40, -1500, 650, -2000, A),
        Row(0, SB, 40, -1500, 650, 2000, A),
    };
}

std::vector<uint8_t> ReplayCamWriter_Write(const std::vector<REPLAY_CAM_PRESET_ROW>& rows)
{
    std::vector<uint8_t> out;
    const uint32_t magic = REPLAY_CAM_PRESETS_MAGIC, count = static_cast<uint32_t>(rows.size());
    // Magic and count make an 8-byte header, which is the whole output when there are no rows.
    Put(&out, &magic);
    Put(&out, &count);
    for (const REPLAY_CAM_PRESET_ROW& r : rows) {
        // Fields go out one by one, so this order defines the file and not the struct's layout.
        Put(&out, &r.eyeMode);
        Put(&out, &r.keepEye);
        Put(&out, &r.springs);
        Put(&out, &r.hook);
        for (float v : r.targetOffset) Put(&out, &v);
        Put(&out, &r.lens);
        for (float v : r.eye) Put(&out, &v);
        const uint32_t zero = 0;
        // Each row ends with four zero words that no field of the row supplies.
        for (int32_t i = 0; i < 4; ++i) Put(&out, &zero);
    }
    return out;
}

std::vector<uint8_t> ReplayCamWriter_Sample() { return ReplayCamWriter_Write(ReplayCamWriter_SampleRows()); }
