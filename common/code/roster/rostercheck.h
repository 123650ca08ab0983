// The check of a stored (unrelocated) roster image where it lies: sizes, counts, table extents,
// every reference and string, the pool and the string area. Every load path runs it before a
// byte is copied over the current roster, so relocation never meets a reference it cannot follow.
#pragma once

#include <cstdint>

enum ROSTER_CHECK_CODE : int32_t {
    ROSTER_CHECK_OK = 0,
    ROSTER_CHECK_SMALLER_THAN_HEADER,
    ROSTER_CHECK_LARGER_THAN_BUFFER,
    ROSTER_CHECK_TABLE_OUTSIDE,
    ROSTER_CHECK_TABLES_OVERLAP,
    ROSTER_CHECK_REFERENCE_OUTSIDE,
    ROSTER_CHECK_REFERENCE_NOT_RECORD,
    ROSTER_CHECK_STRING_UNTERMINATED,
    ROSTER_CHECK_POOL_COUNT,
    ROSTER_CHECK_POOL_HOLE,
    ROSTER_CHECK_TEAM_PLAYER_COUNT,
    ROSTER_CHECK_STRING_AREA_ORDER,
    ROSTER_CHECK_MISALIGNED,
    ROSTER_CHECK_CODE_COUNT,
};

struct ROSTER_CHECK {
    int32_t code;
    uint32_t offset;  // of the word at fault, from the image's start
};

ROSTER_CHECK Roster_CheckImage(const void* image, uint32_t size);
// A constant text for a check code.
const char* RosterCheck_GetText(int32_t code);
