// The 14 court zones the director's scripts name (x across the court made positive, z along it,
// in centimetres) and the court position kind, a four-float vector.
#pragma once

#include <cstdint>

struct DIRVALUE_KIND_ENTRY;
struct VECTOR4;

enum : int32_t { COURT_ZONE_COUNT = 14, COURT_ZONE_NONE = 13 };

struct DIR_COURT_ZONE {
    float xLow, xHigh, zLow, zHigh;
    int32_t red, green, blue;
};

// Writes the 14 zones (every game start).
void CourtZones_ResetAll();
// Whether the point lies in zone n, bounds included (y is not looked at); 0 for another number.
int32_t CourtZone_Contains(int32_t zone, const VECTOR4* point);
// The first zone holding the point with x made positive and y 0; 13 when none does.
int32_t CourtZone_Find(const VECTOR4* point);
const DIR_COURT_ZONE* CourtZone_Get(int32_t zone);

// Kind 109's table.
const DIRVALUE_KIND_ENTRY* CourtZones_GetKindTables(uint32_t* count);
