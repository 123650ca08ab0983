// The dunk contest's presentation clips: rows of the constant clip tables the announcer and the
// contestants play from, and the balanced choice that plays every variant of a class once before
// any repeats.
#pragma once

#include <cstdint>

struct ANM_CLIP;

enum : uint32_t {
    DUNK_CLIP_PAIR_FIRST = 0x1,   // the name is a paired resource: its first clip
    DUNK_CLIP_PAIR_SECOND = 0x2,  // its second clip
    DUNK_CLIP_PLACEHOLDER = 0x800,  // never resolved
};

struct DUNK_CLIP_ROW {
    const char16_t* name;
    uint32_t flags;  // the bits above and the selection classes
    float valueA;    // by table: an angle in degrees, a key or a time
    float valueB;
    const ANM_CLIP* clip;  // resolved at the move system's start
    int32_t uses;          // picks since the class was last reset
};
static_assert(sizeof(DUNK_CLIP_ROW) == 24);

// Among the rows whose flags under the mask equal the value and that are unused, one at random;
// when none is left the class's uses are reset and the choice is tried once more. Returns the row
// index, -1 when the class has no row.
int32_t DunkCon_PickBalanced(uint32_t classMask, uint32_t classValue, DUNK_CLIP_ROW* rows, int32_t count);
