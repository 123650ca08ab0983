// "HighlightCreate.iff", the highlight editor's archive loaded with every game while the editor
// is open: one short sound effect under each name of the editor's sound table, one sticker
// picture under each name of its sticker table, the "intro1" title card, and the playback
// screen's main layout with the palette, speed gauge and slider layouts it refers to, under the
// element, text-field and material names the editor's callbacks bind.
#pragma once

#include <cstdint>
#include <vector>

constexpr const char* HIGHLIGHTCREATE_ARCHIVE_FILE = "HighlightCreate.iff";
constexpr uint16_t HIGHLIGHTCREATE_STICKER_SIZE = 32;
// The intro title card "intro1": a layout over one scene of this length, which is the intro's.
constexpr float HIGHLIGHTCREATE_INTRO_SECONDS = 3.0f;

// The sound effect of a table index: a decaying tone whose pitch and length follow the index, so
// that no two neighbours sound alike (16-bit mono, 22,050 Hz).
std::vector<int16_t> HighlightCreateWriter_Effect(int32_t index);
// The sticker of a table index: a disc in the index's own colour with a light ring, clear
// around it (A8R8G8B8, row by row).
std::vector<uint32_t> HighlightCreateWriter_Sticker(int32_t index);
// The intro card's backdrop (0) and frame strip (1), square pictures of this side.
constexpr uint16_t HIGHLIGHTCREATE_INTRO_PICTURE_SIZE = 16;
std::vector<uint32_t> HighlightCreateWriter_IntroPicture(int32_t index);
std::vector<uint8_t> HighlightCreateWriter_Archive();

// "loading_highlight.iff", loaded into the title page's context while the editor takes its
// memory: the "title" layout over the backdrop scene "highlight_loading_backdrop", no prompt.
constexpr const char* HIGHLIGHTCREATE_LOADING_FILE = "loading_highlight.iff";
std::vector<uint8_t> HighlightCreateWriter_LoadingArchive();
