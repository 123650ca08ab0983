// Writer of cloth resources from the documented format (self-relative references, 16-byte
// aligned blocks, collision runs padded to whole groups, constraint groups of eight with their
// words transposed), and the procedural placeholder garments on the shared human skeleton: a
// jersey tube per neckline cut and body type and shorts per body type, their top rings pinned and
// skinned to the torso and hips, kept off the body by torso and thigh capsules.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/code/animation/cloth.h"
#include "tools/archive/archive.h"

struct CLOTH_WRITER_PARTICLE {
    VECTOR4 rest;  // bind space, w 1
    uint16_t joint[3];
    uint16_t weight[3];  // 1/1024 steps (the third at most 1023)
};

// A distance constraint between particles i and j; the end weights are in 1/255 steps.
struct CLOTH_WRITER_CONSTRAINT {
    uint16_t i, j;
    float rest;
    uint8_t weightI, weightJ;
};

// Collision words: particle a in bits 0-11, offsets in 12-21 and 22-31 (Cloth_CollisionWord).
struct CLOTH_WRITER_CAPSULE {
    float radius0, radius1;
    std::vector<uint32_t> targetWords;
    std::vector<uint32_t> particleWords;
};

struct CLOTH_WRITER_VERTEX {
    uint16_t particle;
    int16_t offset[8];  // s1 to s8
    uint8_t signCode;   // 1 keeps the normal, 2 negates it
    uint16_t u, t;      // 1/32768 steps
};

struct CLOTH_WRITER_DESC {
    float driftLimitH = 300.0f, driftLimitV = 300.0f;
    float inertiaH = 0.5f, inertiaV = 0.3f;
    float rate = 120.0f;
    float accelScale = 975.36f;
    float spacingFactor = 0.9f;
    float damping = 0.05f;
    bool localSpace = false;
    uint32_t pinned = 0;  // the first `pinned` particles; capsule c's ends are 2c and 2c+1
    std::vector<CLOTH_WRITER_PARTICLE> particles;
    std::vector<CLOTH_WRITER_CAPSULE> capsules;
    std::vector<CLOTH_WRITER_CONSTRAINT> stretch;
    std::vector<CLOTH_WRITER_CONSTRAINT> spacing;
    std::vector<CLOTH_WRITER_VERTEX> vertices;
};

inline uint32_t Cloth_CollisionWord(uint32_t a, uint32_t d1, uint32_t d2) { return a | (d1 << 12) | (d2 << 22); }

// The stored block (length a multiple of 16). Constraints are packed greedily into groups in which
// no particle appears twice; a short group is filled with constraints of an unused particle onto
// itself, which move nothing.
std::vector<uint8_t> ClothWriter_Write(const CLOTH_WRITER_DESC& desc);
// The offset of each reference word's target in a written block (for tests that damage one).
uint32_t ClothWriter_ReferenceTarget(const std::vector<uint8_t>& block, uint32_t referenceOffset);

// ---- Placeholder garments ----

enum : int32_t { CLOTH_WRITER_CUTS = 5, CLOTH_WRITER_BODY_TYPES = 3 };
// Name hashes, as the uniform piece tables look them up: shorts by body type, jerseys by cut and
// body type.
NAME_HASH ClothWriter_ShortsName(int32_t bodyType);
NAME_HASH ClothWriter_JerseyName(int32_t cut, int32_t bodyType);
CLOTH_WRITER_DESC ClothWriter_Jersey(int32_t cut, int32_t bodyType);
CLOTH_WRITER_DESC ClothWriter_Shorts(int32_t bodyType);
// An archive of the given garments (resource type CLOTH_RESOURCE_TYPE, one DRAM block).
std::vector<uint8_t> ClothWriter_Archive(const std::vector<std::pair<NAME_HASH, CLOTH_WRITER_DESC>>& pieces);
// The sample game folder's cloth archives: "cloth_shorts.iff" (the three shorts), each cut's
// "cloth_<cut>.iff" (its three jerseys) and "cloth_<cut>_<body>.iff" (that jersey and those
// shorts).
std::vector<std::string> ClothWriter_SampleArchiveNames();
// Adds the garments of the named sample archive to a writer's DRAM block; false (nothing added)
// for a name that is not one of them.
bool ClothWriter_AddArchivePieces(ARCHIVE_WRITER* writer, uint32_t dram, const std::string& fileName);
