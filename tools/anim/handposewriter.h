// Writer of the two shared hand-pose clips: fifteen finger joints a hand, three frames from an
// open hand (frame 0) through a half curl to a fist (frame 2).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/anim/clipwriter.h"

enum : uint32_t { HANDPOSE_WRITER_FRAMES = 3, HANDPOSE_WRITER_JOINTS = 15 };

// Hand 0 curls about +x, hand 1 about -x (mirrored hands).
CLIP_WRITER_CLIP HandPoseWriter_Clip(int32_t hand);
// The rotation of a joint in a frame, as written.
CLIP_WRITER_QUAT HandPoseWriter_Rotation(int32_t hand, uint32_t joint, uint32_t frame);
// Both clips, named by the two hashes, into block `block` of the archive.
void HandPoseWriter_AddClips(ARCHIVE_WRITER* archive, uint32_t block, uint32_t first, uint32_t second);
