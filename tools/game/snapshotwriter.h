// Scene snapshots for the news photos: a picture of a kind posed by rule (its players' joints
// turned through a little move, packed as the animation layer packs them), the one-resource
// archive a photo file is, and the sample folder's photo files, one of each class the news names.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hpl/code/menus/snapshot.h"

enum : int32_t {
    SNAPSHOT_WRITER_JUMPER = 0,
    SNAPSHOT_WRITER_DUNK = 1,
    SNAPSHOT_WRITER_LAYUP = 2,
    SNAPSHOT_WRITER_REBOUND = 3,
    SNAPSHOT_WRITER_ASSIST = 4,
    SNAPSHOT_WRITER_STEAL = 5,
    SNAPSHOT_WRITER_BLOCK = 6,
    SNAPSHOT_WRITER_EMOTION = 7,
    SNAPSHOT_WRITER_TROPHY = 8,
    SNAPSHOT_WRITER_KINDS = 9,
};

// Slot 0 the featured player of `side` with the ball in his hands, then his team-mates and two
// opponents at the positions the kind poses; slots 5 to 9 empty; the camera on the action.
SCENE_SNAPSHOT SnapshotWriter_Picture(int32_t kind, int32_t side = 0);
std::vector<uint8_t> SnapshotWriter_Archive(const SCENE_SNAPSHOT& picture);
// The photos' shared archive: a marker scene named after the file (the photos carry all they draw).
inline constexpr const char* SNAPSHOT_WRITER_DATA_FILE = "snapshotdata.iff";
// {file name, archive} of every photo the news names ("snapshot_jumper_GENERIC_1.iff",
// "snapshot_dunk_small_level1_1.iff", "snapshot_rebound_1.iff" and kin), each of its class's kind.
// and the photos' shared archive.
std::vector<std::pair<std::string, std::vector<uint8_t>>> SnapshotWriter_SampleFiles();
