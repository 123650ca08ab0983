// Custom playbook images as the save data stores them: 52,520 bytes, little-endian; the entered
// names and each set's and play's name reference stored relative to their field (+1, 0 for none);
// text handles written as 0. The writer takes sets and plays by slot and can write damaged
// images (counts, references, words) for the loader's checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/plays/playswriter.h"

struct PLAYBOOK_IMAGE_SET {
    int32_t slot = 0;  // 0-5
    std::u16string name;
    uint32_t key = 0;
    int32_t ballSlot = 0;
    float spots[5][2] = {};
};

struct PLAYBOOK_IMAGE_PLAY {
    int32_t slot = 0;  // 0-23
    PLAYS_PLAY play;   // its name is cut to 31 units
    uint32_t key = 0;
};

struct PLAYBOOK_IMAGE {
    std::vector<PLAYBOOK_IMAGE_SET> sets;
    std::vector<PLAYBOOK_IMAGE_PLAY> plays;
    // Entered names in typing order: 0-5 a set slot's buffer, 6-29 a play slot's.
    std::vector<int32_t> names;
    std::vector<PLAY_REF> extra;  // at most 20
    uint32_t reserved[8] = {};
    // Stored counts; -1 writes the true count.
    int64_t nameCount = -1, setCount = -1, playCount = -1, extraCount = -1;
};

enum : uint32_t {
    PLAYBOOK_IMAGE_BYTES = 52520,
    PLAYBOOK_IMAGE_SETS_AT = 124,
    PLAYBOOK_IMAGE_SET_BYTES = 120,
    PLAYBOOK_IMAGE_PLAYS_AT = 844,
    PLAYBOOK_IMAGE_PLAY_BYTES = 2148,
    PLAYBOOK_IMAGE_EXTRA_AT = 52428,
};

std::vector<uint8_t> PlaybookImage_Write(const PLAYBOOK_IMAGE& book);
// A stored 32-bit word of an image, read and written at a byte offset.
uint32_t PlaybookImage_GetWord(const std::vector<uint8_t>& image, uint32_t offset);
void PlaybookImage_SetWord(std::vector<uint8_t>* image, uint32_t offset, uint32_t value);

// The sample custom playbook: two custom sets ("Box High", "Wide Spread"), three plays (two on the
// custom sets, one on a built-in set) with steps from the sample playbook's plays, two extra plays.
PLAYBOOK_IMAGE PlaybookImage_Sample();
