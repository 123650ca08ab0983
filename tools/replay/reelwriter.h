// Writes saved highlight reels (save file kind 13) in their stored form: the reel record, the
// replay header part of a stored replay block and the packed clip tracks, for the editor's tests,
// its fuzz target and the sample save folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/code/menus/highlightcreate/highlightcreate.h"

struct REEL_WRITER_REEL {
    std::vector<uint32_t> clipFrames;  // one track a clip, of that many frames of 1/60 s
    std::vector<REEL_EVENT> events;    // in time order; player references as stored offsets
    std::u16string title = u"Sample Reel";
    std::u16string author = u"Sample Author";
};

// The replay header part: the first bytes of a stored replay block of the current settings
// (block header, settings, roster image).
std::vector<uint8_t> ReelWriter_HeaderPart();
// A packed replay track of `frames` frames of 1/60 s, ending just past its records.
std::vector<uint8_t> ReelWriter_Track(uint32_t frames);
// The saved form; `wholeArea` pads the clip area to its 8 MiB as the editor saves it, else the
// clip data ends the file.
std::vector<uint8_t> ReelWriter_WriteSaved(const REEL_WRITER_REEL& reel, bool wholeArea);
