// Writer of the arena's walkers: the stadium's path model, whose nodes are named
// "clip_path_point_tail" (a vendor's path has the tail "vendorShape"), and the walking clips the
// paths name, whose root moves ahead along z. The sample arena has two paths, an aisle walker's
// and a vendor's, each there and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/maths.h"
#include "tools/archive/archive.h"
#include "tools/scene/scene.h"

struct PEDESTRIAN_WRITER_POINT {
    std::string clip;
    int32_t path, point;
    std::string tail;
    float x, y, z;
};

// A path model of the given points.
SCENE_DESC PedestrianWriter_PathModel(const std::vector<PEDESTRIAN_WRITER_POINT>& points);
// A walking clip of `frames` frames at 30 a second whose root travels `stride` cm along z.
std::vector<uint8_t> PedestrianWriter_WalkClip(uint32_t frames, float stride);
// The sample arena's points and clips (the clips' names: "pedwalk" and "pedvend").
std::vector<PEDESTRIAN_WRITER_POINT> PedestrianWriter_SamplePoints();
// Into the stadium archive being written: the path model and the sample's clips.
void PedestrianWriter_AddAll(ARCHIVE_WRITER* writer, uint32_t dram);
