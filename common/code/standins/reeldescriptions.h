// Stand-ins: the description key table of the reel screens: a chain of keys for each
// description category (null unless a test set one as the answer of its category's index).
#pragma once

#include <cstdint>

struct DESCRIPTION_KEY {
    uint32_t words[2];
    float threshold;
    uint32_t more[4];
    uint32_t result;
    const DESCRIPTION_KEY* next;
};

const DESCRIPTION_KEY* DescriptionKeys_GetFirst(int32_t category);
