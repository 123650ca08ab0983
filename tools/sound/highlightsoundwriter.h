// "HighlightCreate.iff", the highlight editor's archive loaded with every game while the editor
// is open: one short sound effect under each name of the editor's sound table.
#pragma once

#include <cstdint>
#include <vector>

constexpr const char* HIGHLIGHTSOUND_ARCHIVE_FILE = "HighlightCreate.iff";

// The sound effect of a table index: a decaying tone whose pitch and length follow the index, so
// that no two neighbours sound alike (16-bit mono, 22,050 Hz).
std::vector<int16_t> HighlightSoundWriter_Effect(int32_t index);
std::vector<uint8_t> HighlightSoundWriter_Archive();
