/*
 * Turns a list of path points into a scene of bare nodes, makes looping walk clips out of sine
 * swings, and stores both in an archive. Points and clips are tied only by name: the clip text put
 * into a node's name must be the same text that is hashed when its clip is added, so rename them
 * together.
 */
#include "tools/game/pedestrianwriter.h"

#include <cmath>

#include "basketball/code/crowdpedestrians.h"
#include "common/code/arena/stadium.h"
#include "tools/anim/clipwriter.h"

namespace {

// Widens char by char, so names must be plain ASCII.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The half angle makes the quaternion turn by the full angle; the cosine, its real part, comes
// first.
CLIP_WRITER_QUAT AboutX(float angle) { return CLIP_WRITER_QUAT{std::cos(angle * 0.5f), std::sin(angle * 0.5f), 0.0f, 0.0f}; }

}  // namespace

SCENE_DESC PedestrianWriter_PathModel(const std::vector<PEDESTRIAN_WRITER_POINT>& points)
{
    SCENE_DESC d;
    d.name = u"pedestrianpaths";
    d.endTime = 1.0f;
    for (const PEDESTRIAN_WRITER_POINT& p : points) {
        SCENE_NODE_DESC n;
        // The first sample point becomes "pedwalk_1_1_a".
        n.name = Wide(p.clip + "_" + std::to_string(p.path) + "_" + std::to_string(p.point) + "_" + p.tail);
        n.local.m[3][0] = p.x;
        n.local.m[3][1] = p.y;
        n.local.m[3][2] = p.z;
        d.nodes.push_back(n);
    }
    return d;
}

// Needs at least two frames, since times are divided by frames - 1.
std::vector<uint8_t> PedestrianWriter_WalkClip(uint32_t frames, float stride)
{
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = frames;
    // Counts the gaps between frames: 31 frames last 1 second.
    c.duration = static_cast<float>(frames - 1) / 30.0f;
    // Joints without a swing below keep empty rotations.
    c.entries.resize(24);
    // Hips and knees swing in opposite phase, one stride a loop.
    const struct {
        uint32_t joint;
        float amplitude, phase;
    } swings[] = {{2, 0.45f, 0.0f}, {6, 0.45f, 3.1415927f}, {3, 0.3f, 1.5707964f}, {7, 0.3f, 4.712389f}};
    for (const auto& s : swings) {
        for (uint32_t f = 0; f < frames; ++f) {
            // The last frame reaches t = 1, a full cycle, so its pose meets the first and the loop
            // closes.
            const float t = static_cast<float>(f) / static_cast<float>(frames - 1);
            c.entries[s.joint].rotations.push_back(AboutX(s.amplitude * std::sin(6.2831853f * t + s.phase)));
        }
    }
    for (uint32_t f = 0; f < frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(frames - 1);
        // Root travel is stored in eighths: a stride of 120 ends at 960. The 16-bit field keeps
        // strides below 4096.
        c.root.push_back(CLIP_WRITER_ROOT{0, 0, static_cast<int16_t>(std::lround(stride * t * 8.0f)), 0});
    }
    return ClipWriter_Write(c);
}

std::vector<PEDESTRIAN_WRITER_POINT> PedestrianWriter_SamplePoints()
{
    return {
        {"pedwalk", 1, 1, "a", 900.0f, 0.0f, -1200.0f},
        {"pedwalk", 1, 2, "a", 900.0f, 0.0f, 1200.0f},
        {"pedwalk", 1, 3, "a", 900.0f, 0.0f, -1200.0f},
        {"pedvend", 2, 1, "vendorShape", -900.0f, 0.0f, 1000.0f},
        {"pedvend", 2, 2, "vendorShape", -900.0f, 0.0f, -1000.0f},
        {"pedvend", 2, 3, "vendorShape", -900.0f, 0.0f, 1000.0f},
    };
}

void PedestrianWriter_AddAll(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(PedestrianWriter_PathModel(PedestrianWriter_SamplePoints()), &main, &graphics);
    w->SetData(w->AddResource(PEDESTRIAN_PATH_MODEL, STADIUM_SCENE_TYPE), dram, main);
    ClipWriter_Add(w, dram, Hash_Narrow("pedwalk"), CLIP_WRITER_SINGLE, PedestrianWriter_WalkClip(31, 120.0f));
    ClipWriter_Add(w, dram, Hash_Narrow("pedvend"), CLIP_WRITER_SINGLE, PedestrianWriter_WalkClip(41, 90.0f));
}
