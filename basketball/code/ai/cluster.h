// Shot-spot clustering: up to 160 shot spots as court-grid cells grouped into at most nine
// clusters by k-means, with each cluster's size, share and spread, and an approximately normal
// scatter for drawing new spots around a cluster. One clustering at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

// The team-play court grid: cells of 15.24 cm, cell (0, 0) at the centre spot, cell id
// (z + 128) x 256 + (x + 128). Court points go to the nearest cell (held to the signed-byte
// range) and come back as the cell's centre on the floor.
struct GRID_CELL {
    int8_t x;
    int8_t z;
};
constexpr float GRID_CELL_SIZE = 15.24f;
void Grid_CellToPoint(const GRID_CELL* cell, VECTOR4* out);
void Grid_PointToCell(const VECTOR4* point, GRID_CELL* out);
void Grid_CellIdToCell(int32_t cellId, GRID_CELL* out);

constexpr int32_t CLUSTER_MAX = 9;
constexpr int32_t CLUSTER_MAX_POINTS = 160;

struct CLUSTER_RECORD {
    int8_t centreX;  // cells
    int8_t centreZ;
    uint8_t spare;
    int8_t id;
    uint16_t members;
    float share;    // members / point count
    float spreadX;  // cells, at least 2
    float spreadZ;
};
static_assert(sizeof(CLUSTER_RECORD) == 20);
static_assert(offsetof(CLUSTER_RECORD, members) == 4);
static_assert(offsetof(CLUSTER_RECORD, share) == 8);

struct CLUSTER_POINT {
    int8_t cellX;
    int8_t cellZ;
    int8_t cluster;
};
static_assert(sizeof(CLUSTER_POINT) == 3);

// (source, points, capacity) returns the point count.
typedef int32_t (*CLUSTER_FETCH_FN)(int32_t source, CLUSTER_POINT* points, int32_t capacity);
// (source, clusters, k) fills the first k records.
typedef void (*CLUSTER_SEED_FN)(int32_t source, CLUSTER_RECORD* clusters, int32_t k);
typedef int32_t (*CLUSTER_DONE_FN)(int32_t source, CLUSTER_RECORD* clusters, int32_t count);

struct CLUSTER_STATE {
    int32_t source;
    int32_t clusterCount;  // k on entry, then the number of non-empty clusters
    CLUSTER_RECORD clusters[CLUSTER_MAX];
    int32_t pointCount;
    CLUSTER_POINT points[CLUSTER_MAX_POINTS];
    int32_t maxPasses;
    CLUSTER_FETCH_FN fetch;
    CLUSTER_SEED_FN seed;
    CLUSTER_DONE_FN done;
};

// k is held to 1..9 and the fetched count to 0..160.
void Cluster_Begin(int32_t source, int32_t k, int32_t maxPasses, CLUSTER_FETCH_FN fetch, CLUSTER_SEED_FN seed,
                   CLUSTER_DONE_FN done);
// On success 1 and (when there is a done callback) its result; 0 when the passes run out or none
// are allowed, and then the done callback is not called.
int32_t Cluster_Run();
void Cluster_AssignPoint(CLUSTER_POINT* point, const CLUSTER_RECORD* clusters);
int32_t Cluster_UpdateCentres(CLUSTER_RECORD* clusters);
void Cluster_ComputeSpread(int32_t id);

float AI_RandomNormalApprox(float mean, float sigma);

// A new spot around the cluster, inside the court less 121.92 cm; from a cluster beyond the
// three-point line never within 723.9 cm of the basket.
void Cluster_SampleSpot(const CLUSTER_RECORD* cluster, CLUSTER_POINT* out);
// 1 when the cell lies within centre +- scale x spread on both axes (edges count).
int32_t Cluster_CellInBox(int32_t cellId, const CLUSTER_RECORD* cluster, float scale);

float Cluster_DistCellToCentre(const CLUSTER_POINT* cell, const CLUSTER_RECORD* cluster);
float Cluster_DistCellIdToCentre(int32_t cellId, const CLUSTER_RECORD* cluster);
int32_t Cluster_IsInCluster(CLUSTER_POINT* point, const CLUSTER_RECORD* clusters);
int32_t Cluster_NearestId(CLUSTER_POINT* point);
CLUSTER_RECORD* Cluster_Find(int32_t id);
// Index outside the nine records: out is cleared and 0 comes back.
int32_t Cluster_Copy(int32_t index, CLUSTER_RECORD* out);
int32_t Cluster_GetCount();
int32_t Cluster_GetPointCount();
CLUSTER_STATE* Cluster_GetState();

float AI_Dist3(const VECTOR4* a, const VECTOR4* b);
