/*
 * Poses news photos by arithmetic and wraps each as an archive. The sample list pairs file names
 * with a kind, the kind picks a table row, and the picture function turns that row into a snapshot
 * whose raw bytes become the archive's single resource. Nothing random enters, so a kind and side
 * give the same picture on each run.
 */
#include "tools/game/snapshotwriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/anmsample.h"
#include "tools/archive/archive.h"
#include "tools/game/gamefolderwriter.h"

namespace {

struct KIND {
    int32_t positions[SNAPSHOT_LOADED_SLOTS];  // slot 0's first; 5 leaves a slot empty
    int32_t sides[SNAPSHOT_LOADED_SLOTS];      // 0 the featured player's team, 1 the other
    // Zero also means no ball: the picture then has no holder and marks the ball absent.
    float reach;  // how high the ball is held, in centimetres
};

// Rows are indexed by the SNAPSHOT_WRITER_ kinds, so their order must follow that enum. The trophy
// row, the last, fills all five slots from the featured team.
constexpr KIND kKinds[SNAPSHOT_WRITER_KINDS] = {
    {{1, 0, 4, 1, 5}, {0, 0, 0, 1, 0}, 260.0f},
    {{2, 3, 4, 4, 5}, {0, 0, 1, 1, 0}, 300.0f},
    {{4, 0, 3, 4, 5}, {0, 0, 1, 1, 0}, 280.0f},
    {{4, 3, 4, 3, 5}, {0, 0, 1, 1, 0}, 290.0f},
    {{0, 1, 2, 0, 5}, {0, 0, 0, 1, 0}, 120.0f},
    {{1, 0, 0, 5, 5}, {0, 1, 0, 0, 0}, 90.0f},
    {{4, 2, 3, 5, 5}, {0, 1, 0, 0, 0}, 310.0f},
    {{2, 5, 5, 5, 5}, {0, 0, 0, 0, 0}, 0.0f},
    {{3, 0, 1, 2, 4}, {0, 0, 0, 0, 0}, 200.0f},
};

// A joint turned by `angle` radians about an axis of its own, packed as the snapshot stores it.
ANM_PACKED_JOINT Joint(int32_t joint, float angle)
{
    ANM_POSE_ENTRY e{};
    // A unit quaternion holds the cosine and sine of half the angle, scalar first here. The axis
    // cycles with the joint number: joint 4 gives axis 1, so only the y part gets the sine.
    const float h = 0.5f * angle;
    const int32_t axis = joint % 3;
    e.rotation = QUATERNION{std::cos(h), axis == 0 ? std::sin(h) : 0.0f, axis == 1 ? std::sin(h) : 0.0f, axis == 2 ? std::sin(h) : 0.0f};
    e.translation = VECTOR4{0.0f, joint == 0 ? 100.0f : 10.0f, 0.0f, 1.0f};
    ANM_PACKED_JOINT out{};
    // The joint's table row decides how it is packed, so the number must be a valid index there.
    Anm_PackPoseEntry(&e, &out, SNAPSHOT_JOINT_TABLE[joint].kind);
    return out;
}

// Drops the fraction toward zero; the value must fit 16 bits.
int16_t Cm(float v) { return static_cast<int16_t>(v); }

}  // namespace

SCENE_SNAPSHOT SnapshotWriter_Picture(int32_t kind, int32_t side)
{
    // A kind outside the table borrows row 0's positions, sides and reach.
    const KIND& k = kKinds[kind < 0 || kind >= SNAPSHOT_WRITER_KINDS ? 0 : kind];
    SCENE_SNAPSHOT s;
    // The archive copies the whole struct byte for byte, so fields not set below, and any padding,
    // must start as zero.
    std::memset(&s, 0, sizeof s);
    for (int32_t j = 0; j < SNAPSHOT_SLOTS; ++j) {
        SNAPSHOT_ACTOR& a = s.actors[j];
        // The slot test comes first because the table has entries only for the loaded slots. Empty
        // slots still get joints, a root and a scale; side and position alone mark them empty.
        const bool used = j < SNAPSHOT_LOADED_SLOTS && k.positions[j] != SNAPSHOT_EMPTY_POSITION;
        // The table's sides are relative to the featured team: with side 1, a table 0 becomes 1
        // and a table 1 becomes 0.
        a.side = used ? (k.sides[j] == 0 ? side : 1 - side) : SNAPSHOT_EMPTY_SIDE;
        a.position = used ? k.positions[j] : SNAPSHOT_EMPTY_POSITION;
        // Each player a little further through the move than the one before.
        for (int32_t n = 0; n < SNAPSHOT_JOINTS; ++n) a.joints[n] = Joint(n, 0.1f * static_cast<float>((n + j + kind) % 7));
        a.poseSelector1 = static_cast<uint8_t>(kind);
        a.poseSelector2 = static_cast<uint8_t>(j);
        a.root[0] = Cm(-200.0f + 100.0f * static_cast<float>(j));
        // Depth repeats every three slots, 900, 960, 1020, then 900 again, so the players don't
        // stand in one line.
        a.root[2] = Cm(900.0f + 60.0f * static_cast<float>(j % 3));
        a.heightScale = Snapshot_Quantise(0.95f + 0.025f * static_cast<float>(j), SNAPSHOT_SCALE_LOW, SNAPSHOT_SCALE_HIGH);
    }
    s.ball.rotation = Joint(1, 0.3f);
    // Ball and camera target read slot 0's root, so they must follow the loop that sets it.
    s.ball.position[0] = s.actors[0].root[0];
    s.ball.position[1] = Cm(k.reach);
    s.ball.position[2] = s.actors[0].root[2];
    s.ball.holder = k.reach > 0.0f ? 0 : SNAPSHOT_NOBODY;
    s.ball.present = k.reach > 0.0f ? 1u : 0u;
    // Set explicitly because the zero left by the clearing would name slot 0 as holder.
    s.prop.holder = SNAPSHOT_NOBODY;
    s.cameraPosition[0] = Cm(-600.0f);
    s.cameraPosition[1] = Cm(180.0f);
    s.cameraPosition[2] = Cm(400.0f);
    s.cameraTarget[0] = s.actors[0].root[0];
    s.cameraTarget[1] = Cm(150.0f);
    s.cameraTarget[2] = s.actors[0].root[2];
    s.fieldOfView = 45;
    s.flags = SNAPSHOT_FLAG_CAMERA;
    return s;
}

std::vector<uint8_t> SnapshotWriter_Archive(const SCENE_SNAPSHOT& picture)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(SNAPSHOT_NAME, SNAPSHOT_RESOURCE_TYPE), dram, &picture, sizeof picture);
    return w.WriteStatic();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> SnapshotWriter_SampleFiles()
{
    // Every photo the news can name: its jump shots, its inside shots by size and level, and the
    // numbered photos of each category.
    std::vector<std::pair<std::string, int32_t>> names;
    char name[64];
    for (int32_t n = 1; n <= 20; ++n) {
        std::snprintf(name, sizeof name, "snapshot_jumper_GENERIC_%d.iff", n);
        names.emplace_back(name, SNAPSHOT_WRITER_JUMPER);
    }
    // Photo counts by dunk, big and level less one: [1][0][1] is 13, giving
    // snapshot_dunk_small_level2_1 to _13.
    const int32_t inside[2][2][3] = {{{13, 17, 15}, {10, 10, 8}}, {{10, 13, 12}, {10, 12, 8}}};
    for (int32_t dunk = 0; dunk < 2; ++dunk)
        for (int32_t big = 0; big < 2; ++big)
            for (int32_t level = 1; level <= 3; ++level)
                for (int32_t n = 1; n <= inside[dunk][big][level - 1]; ++n) {
                    std::snprintf(name, sizeof name, "snapshot_%s_%s_level%d_%d.iff", dunk ? "dunk" : "layup", big ? "big" : "small", level, n);
                    names.emplace_back(name, dunk ? SNAPSHOT_WRITER_DUNK : SNAPSHOT_WRITER_LAYUP);
                }
    const struct {
        const char* pattern;
        int32_t count, kind;
    } categories[] = {{"snapshot_rebound_%d.iff", 6, SNAPSHOT_WRITER_REBOUND}, {"snapshot_assist_%d.iff", 5, SNAPSHOT_WRITER_ASSIST},
                      {"snapshot_steal_%d.iff", 5, SNAPSHOT_WRITER_STEAL},     {"snapshot_block_%d.iff", 10, SNAPSHOT_WRITER_BLOCK},
                      {"snapshot_emotion_%d.iff", 32, SNAPSHOT_WRITER_EMOTION}, {"snapshot_trophy_%d.iff", 1, SNAPSHOT_WRITER_TROPHY}};
    // Each pattern must hold exactly one %d, since the number is the only argument passed.
    for (const auto& c : categories)
        for (int32_t n = 1; n <= c.count; ++n) {
            std::snprintf(name, sizeof name, c.pattern, n);
            names.emplace_back(name, c.kind);
        }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    // The picture depends on the kind alone here, so all 32 emotion files, for example, show the
    // same pose.
    for (const auto& [file, kind] : names) out.emplace_back(file, SnapshotWriter_Archive(SnapshotWriter_Picture(kind)));
    // The photos' shared archive, which the portal loads beside a story's photo.
    out.emplace_back(SNAPSHOT_WRITER_DATA_FILE, GameFolder_MarkerArchive(SNAPSHOT_WRITER_DATA_FILE));
    return out;
}
