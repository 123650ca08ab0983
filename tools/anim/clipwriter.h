// Writer of anm resources: single-actor clips (type 0x60900D71) and multiple-actor clip sets
// (0x39F61D57), their aliases and alias sets, from float keys. Written from the stored layout
// (64-byte header, root records, lane groups of 24 bytes, 12-byte tokens and packed joints,
// shape curves), with the byte offsets of every part reported so tests can damage single fields.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/archive/archive.h"

constexpr uint32_t CLIP_WRITER_SINGLE = 0x60900D71u;
constexpr uint32_t CLIP_WRITER_MULTIPLE = 0x39F61D57u;

struct CLIP_WRITER_QUAT {
    float w, x, y, z;
};

struct CLIP_WRITER_VEC3 {
    float x, y, z;  // cm
};

// One joint entry: rotation keys (one a frame, or none) and translation keys (one a frame, or
// none). `selectors`, when given (one a frame), forces the left-out component (0 w .. 3 z);
// otherwise the largest one is left out.
struct CLIP_WRITER_ENTRY {
    std::vector<CLIP_WRITER_QUAT> rotations;
    std::vector<int32_t> selectors;
    std::vector<CLIP_WRITER_VEC3> translations;
};

// Stored root words: x, y, z in 1/8 cm, the angle in units of 8 ANGLE16 steps (left out when
// the clip has no angle).
struct CLIP_WRITER_ROOT {
    int16_t x, y, z, angle;
};

struct CLIP_WRITER_TOKEN {
    int32_t type;
    float time;
    std::vector<uint32_t> payload;  // none: a null payload reference
};

struct CLIP_WRITER_SHAPE_KEY {
    uint32_t id;
    int32_t ticks;  // 1/300 s
};

struct CLIP_WRITER_PACKED {
    CLIP_WRITER_QUAT rotation;
    CLIP_WRITER_VEC3 translation;  // cm
};

struct CLIP_WRITER_CLIP {
    uint32_t rate = 30;      // samples a second
    uint32_t frames = 1;     // F
    std::vector<CLIP_WRITER_ENTRY> entries;  // N
    uint32_t flags = 0;      // bits 0-17 (looping, facing, mirrored, no angle, cycles, speed)
    uint32_t attribute = 0;
    float timeScale = 1.0f;
    float duration = 1.0f;
    float spare = 0.0f;
    float velocityX = 0.0f, velocityZ = 0.0f;
    std::vector<CLIP_WRITER_ROOT> root;  // F records (missing ones are zero)
    std::vector<CLIP_WRITER_TOKEN> tokens;
    // Packed joint tracks, F records each, entry 0 first; the writer stores max(N, 1) tracks
    // (missing records identity). Empty: no packed records.
    std::vector<std::vector<CLIP_WRITER_PACKED>> packed;
    std::vector<std::vector<CLIP_WRITER_SHAPE_KEY>> shapes;  // S curves; an empty one: null
};

// Byte offsets in the written bytes (from the start of the resource).
struct CLIP_WRITER_LAYOUT {
    uint32_t header = 0;
    uint32_t samples = 0, root = 0, tokens = 0, packed = 0;
    std::vector<uint32_t> shapes;
    std::vector<uint32_t> payloads;  // 0 where a token has none
    uint32_t size = 0;
};

// The header's own words, as a check expects them.
uint32_t ClipWriter_LayoutWord(const CLIP_WRITER_CLIP& c);
uint32_t ClipWriter_FlagsWord(const CLIP_WRITER_CLIP& c);
// The three stored quaternion words of a lane or packed record.
void ClipWriter_QuatWords(const CLIP_WRITER_QUAT& q, int32_t selector, uint16_t out[3]);

std::vector<uint8_t> ClipWriter_Write(const CLIP_WRITER_CLIP& c, CLIP_WRITER_LAYOUT* layout = nullptr);
// An alias of `source` named by its hash: the source's layout, masks, frame count and no-angle
// bit, its own flags (bits 0-17 other than no-angle), attribute, time scale and duration.
std::vector<uint8_t> ClipWriter_WriteAlias(const CLIP_WRITER_CLIP& source, uint32_t sourceHash, uint32_t flags,
                                           uint32_t attribute, float timeScale, float duration);

struct CLIP_WRITER_SET_LAYOUT {
    std::vector<uint32_t> clips;  // offset of each entry's clip
    std::vector<CLIP_WRITER_LAYOUT> clipLayouts;  // inside the clip (add clips[k])
    uint32_t size = 0;
};

std::vector<uint8_t> ClipWriter_WriteSet(const std::vector<CLIP_WRITER_CLIP>& clips,
                                         CLIP_WRITER_SET_LAYOUT* layout = nullptr);
// Every entry an alias of the source set's entry k (the set named by `sourceHash`), with the
// given flags for all of them.
std::vector<uint8_t> ClipWriter_WriteAliasSet(const std::vector<CLIP_WRITER_CLIP>& sourceClips, uint32_t count,
                                              uint32_t sourceHash, uint32_t flags,
                                              CLIP_WRITER_SET_LAYOUT* layout = nullptr);

// Adds a resource of the type with the bytes as its main (DRAM) data to block `block` of the
// archive; returns the resource's index.
uint32_t ClipWriter_Add(ARCHIVE_WRITER* archive, uint32_t block, uint32_t name, uint32_t type,
                        const std::vector<uint8_t>& bytes);
