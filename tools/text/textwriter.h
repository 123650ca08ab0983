// Writers of the text data the game reads: text tables (main and patch), loc.iff (a context set
// with one member per language, each holding a table named TEXT) and keyed string tables. Used by
// tests, benchmarks and the sample game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"

struct TEXT_TABLE_ROW {
    uint32_t id = 0;
    std::u16string text;
    bool hasText = true;  // false: the entry's text offset is 0
};

// The table block; rows are sorted by unsigned id unless `sort` is false (to write a bad table).
std::vector<uint8_t> TextTable_WriteBlock(std::vector<TEXT_TABLE_ROW> rows, bool sort = true);
// An archive holding one table resource of that name and type (main or patch).
std::vector<uint8_t> TextTable_WriteArchive(const std::vector<TEXT_TABLE_ROW>& rows, NAME_HASH name, NAME_HASH type);

struct LOC_LANGUAGE {
    NAME_HASH member = 0;  // the language's hash (english 0x2C830200, german 0xA23440A1, ...)
    std::vector<TEXT_TABLE_ROW> main;
    std::vector<TEXT_TABLE_ROW> patch;  // none when empty
    bool sorted = true;                 // false: the main rows as given (a table the load refuses)
};

struct LOC_FILE {
    std::string name;
    std::vector<uint8_t> bytes;
};

// loc.iff and one member archive per language ("loc_<member hash in hex>.iff"); the set names each
// member by memberFolder + its file name, as the engine's file layer finds it.
std::vector<LOC_FILE> Loc_WriteArchives(const std::vector<LOC_LANGUAGE>& languages, const std::u16string& memberFolder);
// The same written into a folder (the host path); false when a file cannot be written.
bool Loc_SaveArchives(const std::vector<LOC_LANGUAGE>& languages, const std::string& folder,
                      const std::u16string& memberFolder);

// ---- Keyed string tables ----
struct KEYED_STRING_ROW {
    uint32_t key0 = 0;
    uint32_t key1 = 0;
    uint32_t value = 0;
};
// The resource type of a keyed table.
constexpr NAME_HASH KEYED_STRING_TYPE = 0xF37C12D9u;
std::vector<uint8_t> KeyedStrings_WriteBlock(const std::vector<KEYED_STRING_ROW>& rows);
// An archive of keyed tables, each a resource of type 0xF37C12D9 named by its name hash.
struct KEYED_STRING_TABLE {
    NAME_HASH name = 0;
    std::vector<KEYED_STRING_ROW> rows;
};
std::vector<uint8_t> KeyedStrings_WriteArchive(const std::vector<KEYED_STRING_TABLE>& tables);
// The same tables added to an archive being written, in its main block.
void KeyedStrings_AddTables(ARCHIVE_WRITER* writer, uint32_t block, const std::vector<KEYED_STRING_TABLE>& tables);

// ---- The sample game folder's text data ----
// loc.iff with english and german members (each a TEXT table with a few texts of the front end,
// the day and month names), written into `folder` with its members beside it.
bool TextSample_WriteLoc(const std::string& folder);
// The rows of the sample TEXT table of that member (english or german) as loc.iff holds them.
std::vector<TEXT_TABLE_ROW> TextSample_Rows(bool german);
// fonts.iff: one FONT2 font model for each of the font styles' resources ("font_0" to "font_7"
// and the narrower "font_small" of the small headline style), printable ASCII glyphs that each
// draw as a block of the glyph mesh in the text's colour.
std::vector<uint8_t> TextSample_FontsArchive();
bool TextSample_WriteFonts(const std::string& folder);
