// Writers of the online resources from their stored formats: the server playlist archive, the
// avatar index archive, skin packages and the sample folder's copies of each.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/code/online/onlineavatar.h"
#include "common/code/online/onlineplaylist.h"
#include "tools/text/textwriter.h"

// ---- The playlist: its table block (count, then 1,024 matchups) and the archive holding it.
std::vector<uint8_t> OnlineWriter_PlaylistBlock(const std::vector<PLAYLIST_ENTRY>& entries);
// `count` overrides the stored count (-1: the entries' number), to write a bad table.
std::vector<uint8_t> OnlineWriter_PlaylistArchive(const std::vector<PLAYLIST_ENTRY>& entries, int64_t count = -1);
// The data block as given, in a playlist archive.
std::vector<uint8_t> OnlineWriter_PlaylistArchiveOf(const std::vector<uint8_t>& block);

// ---- The avatar index: items by run (set x 3 + list), each item's texture hash and screen word
// derived from its run and number; 40 categories whose list is category % 3.
struct AVATAR_INDEX_SPEC {
    uint32_t header = 0x00010001u;
    uint32_t runs[AVATAR_SETS * AVATAR_LISTS] = {};  // items in each run
};
AVATAR_INDEX_SPEC OnlineWriter_SampleAvatarSpec();
std::vector<uint8_t> OnlineWriter_AvatarIndexBlock(const AVATAR_INDEX_SPEC& spec);
std::vector<uint8_t> OnlineWriter_AvatarIndexArchiveOf(const std::vector<uint8_t>& block);
std::vector<uint8_t> OnlineWriter_AvatarIndexArchive(const AVATAR_INDEX_SPEC& spec);
// The texture hash of item n of a run, and a category's icon.
NAME_HASH OnlineWriter_AvatarItemTexture(uint32_t run, uint32_t n);
NAME_HASH OnlineWriter_AvatarCategoryIcon(uint32_t category);

// ---- Skins: per menu, the resource it names and its (key, value) pairs; no entry when
// `present` is false. The package holds the table and a "skin" text table of the rows.
struct SKIN_MENU_SPEC {
    std::u16string menu;
    NAME_HASH resource = 0;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    bool present = true;
};
struct SKIN_SPEC {
    std::vector<SKIN_MENU_SPEC> menus;
    std::vector<TEXT_TABLE_ROW> texts;
};
SKIN_SPEC OnlineWriter_SampleSkin();
std::vector<uint8_t> OnlineWriter_SkinTableBlock(const std::vector<SKIN_MENU_SPEC>& menus);
std::vector<uint8_t> OnlineWriter_SkinArchiveOf(const std::vector<uint8_t>& table, const std::vector<TEXT_TABLE_ROW>& texts);
std::vector<uint8_t> OnlineWriter_SkinArchive(const SKIN_SPEC& spec);

// The sample folder's playlist (the matchups of every two sample teams), avatar index and skin.
inline constexpr const char* ONLINEWRITER_PLAYLIST_FILE = "serverplaylist.iff";
inline constexpr const char* ONLINEWRITER_SKIN_FILE = "onlineskin.iff";
bool OnlineWriter_SaveSample(const std::string& folder, int32_t teams);
