/*
 * Serialises the playlist, the avatar index and skins into byte blocks of 32-bit words, then wraps
 * the blocks as archive resources. Data runs from a spec or entry list through a Block function to
 * an ArchiveOf function, which takes the bytes as given, so a caller can also pass in a block it
 * has altered. The Sample functions supply fixed specs, and the save function at the end chains
 * all of it into three files. No state is kept between calls.
 */
#include "tools/online/onlinewriter.h"

#include <cstring>

#include "common/code/online/skindata.h"
#include "common/code/txt/textregistry.h"
#include "common/code/txt/texttable.h"
#include "tools/archive/archive.h"

namespace {

// Writes in the host's byte order and doesn't grow the vector: out must already reach at + 4, so
// callers size or resize it first.
void Put(std::vector<uint8_t>* out, uint32_t at, uint32_t word) { std::memcpy(out->data() + at, &word, 4); }

// Serves the archives that hold a single resource; the skin package needs several in one writer
// and builds its own.
std::vector<uint8_t> OneResource(NAME_HASH name, NAME_HASH type, const std::vector<uint8_t>& block)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(name, type), dram, block);
    return w.WriteStatic();
}

}  // namespace

std::vector<uint8_t> OnlineWriter_PlaylistBlock(const std::vector<PLAYLIST_ENTRY>& entries)
{
    // The block has the table's full size however few entries there are, and unused matchups stay
    // zero.
    std::vector<uint8_t> out(sizeof(PLAYLIST_TABLE), 0);
    Put(&out, 0, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size() && i < PLAYLIST_CAPACITY; ++i) {
        // The count word shifts the pairs by 4 bytes: entry 2 has its first word at 20 and its
        // second at 24.
        Put(&out, static_cast<uint32_t>(4 + 8 * i), entries[i].first);
        Put(&out, static_cast<uint32_t>(8 + 8 * i), entries[i].second);
    }
    return out;
}

std::vector<uint8_t> OnlineWriter_PlaylistArchiveOf(const std::vector<uint8_t>& block)
{
    return OneResource(Hash_Narrow("serverplaylist"), PLAYLIST_RESOURCE_TYPE, block);
}

std::vector<uint8_t> OnlineWriter_PlaylistArchive(const std::vector<PLAYLIST_ENTRY>& entries, int64_t count)
{
    std::vector<uint8_t> block = OnlineWriter_PlaylistBlock(entries);
    // Only word 0 changes, so a count of 5 over two entries leaves the same two pairs in place.
    if (count >= 0) Put(&block, 0, static_cast<uint32_t>(count));
    return OnlineWriter_PlaylistArchiveOf(block);
}

AVATAR_INDEX_SPEC OnlineWriter_SampleAvatarSpec()
{
    // Three sets of three lists, a few items each.
    AVATAR_INDEX_SPEC s;
    // Indexed by set x 3 + list. The sum is 26 items, and the runs start at items 0, 4, 7, 9, 12,
    // 17, 19, 21 and 23.
    const uint32_t runs[AVATAR_SETS * AVATAR_LISTS] = {4, 3, 2, 3, 5, 2, 2, 2, 3};
    std::memcpy(s.runs, runs, sizeof runs);
    return s;
}

// Run 4, item 2 gives 0xA7A70402. The run sits above the low byte, so hashes stay distinct while a
// run has at most 256 items.
NAME_HASH OnlineWriter_AvatarItemTexture(uint32_t run, uint32_t n) { return 0xA7A70000u + run * 0x100u + n; }
NAME_HASH OnlineWriter_AvatarCategoryIcon(uint32_t category) { return 0xCA7E0000u + category; }

std::vector<uint8_t> OnlineWriter_AvatarIndexBlock(const AVATAR_INDEX_SPEC& spec)
{
    // The item table ends the block, so the total must be known before the vector is sized.
    uint32_t total = 0;
    for (uint32_t r : spec.runs) total += r;
    std::vector<uint8_t> out(AVATAR_ITEM_TABLE + total * AVATAR_ITEM_SIZE, 0);
    Put(&out, 0, spec.header);
    Put(&out, 4, total);
    uint32_t start = 0, item = 0;
    for (uint32_t run = 0; run < AVATAR_SETS * AVATAR_LISTS; ++run) {
        // A run's start is the number of items before it; an empty run has the same start as the
        // run after it.
        Put(&out, 8 + 4 * run, start);
        // n restarts with each run while item counts on through the whole table: in the sample,
        // item 9 is run 3, n 0, with 300 at offset 16.
        for (uint32_t n = 0; n < spec.runs[run]; ++n, ++item) {
            const uint32_t at = AVATAR_ITEM_TABLE + item * AVATAR_ITEM_SIZE;
            Put(&out, at, item);
            Put(&out, at + 4, OnlineWriter_AvatarItemTexture(run, n));
            Put(&out, at + 16, run * 100u + n);
        }
        start += spec.runs[run];
    }
    for (uint32_t c = 0; c < AVATAR_CATEGORIES; ++c) {
        Put(&out, AVATAR_CATEGORY_TABLE + 8 * c, c % AVATAR_LISTS);
        Put(&out, AVATAR_CATEGORY_TABLE + 8 * c + 4, OnlineWriter_AvatarCategoryIcon(c));
    }
    return out;
}

std::vector<uint8_t> OnlineWriter_AvatarIndexArchiveOf(const std::vector<uint8_t>& block)
{
    return OneResource(Hash_Narrow("onlineavatarindex"), AVATARINDEX_RESOURCE_TYPE, block);
}

std::vector<uint8_t> OnlineWriter_AvatarIndexArchive(const AVATAR_INDEX_SPEC& spec)
{
    return OnlineWriter_AvatarIndexArchiveOf(OnlineWriter_AvatarIndexBlock(spec));
}

SKIN_SPEC OnlineWriter_SampleSkin()
{
    SKIN_SPEC s;
    s.menus.push_back({u"OnlineMenu_Lobby", Hash_Narrow("skin_lobby_panel"), {{3, 11}, {4, 12}}, true});
    s.menus.push_back({u"OnlineMenu_Main", Hash_Narrow("skin_main_panel"), {{0x30001u, 21}}, true});
    // Not present: the menu's hash still takes a row in the table, but its pointer word stays
    // zero.
    s.menus.push_back({u"OnlineMenu_Friends", 0, {}, false});
    s.texts = {{0x5C1A0001u, u"Online season tip-off weekend", true}, {0x5C1A0002u, u"New courts are open", true}};
    return s;
}

std::vector<uint8_t> OnlineWriter_SkinTableBlock(const std::vector<SKIN_MENU_SPEC>& menus)
{
    const uint32_t n = static_cast<uint32_t>(menus.size());
    // The count and the rows of (menu hash, pointer) come first; entries are appended behind them,
    // so offsets already handed out don't move.
    std::vector<uint8_t> out(4 + 8 * n, 0);
    Put(&out, 0, n);
    for (uint32_t i = 0; i < n; ++i) {
        const SKIN_MENU_SPEC& m = menus[i];
        const uint32_t at = 8 + 8 * i;
        Put(&out, at - 4, Hash_Wide(m.menu.c_str()));
        if (!m.present) continue;
        const uint32_t entry = static_cast<uint32_t>(out.size());
        // Growing may reallocate the bytes, which is why positions are held as offsets and not as
        // pointers.
        out.resize(out.size() + 8 + 8 * m.pairs.size(), 0);
        Put(&out, entry, m.resource);
        Put(&out, entry + 4, static_cast<uint32_t>(m.pairs.size()));
        for (size_t k = 0; k < m.pairs.size(); ++k) {
            Put(&out, entry + 8 + 8 * static_cast<uint32_t>(k), m.pairs[k].first);
            Put(&out, entry + 12 + 8 * static_cast<uint32_t>(k), m.pairs[k].second);
        }
        // With three menus the rows end at 28. The first entry starts there and its pointer word
        // is at 8, so 28 - 8 + 1 = 21 is stored.
        Put(&out, at, entry - at + 1);  // self-relative: the target is at + p - 1
    }
    return out;
}

std::vector<uint8_t> OnlineWriter_SkinArchiveOf(const std::vector<uint8_t>& table, const std::vector<TEXT_TABLE_ROW>& texts)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(Hash_Narrow("skintable"), SKINDATA_RESOURCE_TYPE), dram, table);
    // The text table under the registry's key and under the fallback language's.
    for (NAME_HASH key : {TEXT_KEY_TEXT, TEXT_KEY_ENGLISH})
        w.SetData(w.AddResource(key, TEXT_TABLE_TYPE_MAIN), dram, TextTable_WriteBlock(texts));
    return w.WriteStatic();
}

std::vector<uint8_t> OnlineWriter_SkinArchive(const SKIN_SPEC& spec)
{
    return OnlineWriter_SkinArchiveOf(OnlineWriter_SkinTableBlock(spec.menus), spec.texts);
}

bool OnlineWriter_SaveSample(const std::string& folder, int32_t teams)
{
    // Ordered pairs, so each two teams meet both ways round: 3 teams give 6 matchups, 32 give 992,
    // and fewer than two give none.
    std::vector<PLAYLIST_ENTRY> matchups;
    for (int32_t a = 0; a < teams; ++a)
        for (int32_t b = 0; b < teams; ++b)
            if (a != b) matchups.push_back({static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
    // The first save that fails stops the ones after it; files already written stay in the folder.
    return Archive_SaveFile(folder + "/" + ONLINEWRITER_PLAYLIST_FILE, OnlineWriter_PlaylistArchive(matchups)) &&
           Archive_SaveFile(folder + "/onlineavatarindex.iff", OnlineWriter_AvatarIndexArchive(OnlineWriter_SampleAvatarSpec())) &&
           Archive_SaveFile(folder + "/" + ONLINEWRITER_SKIN_FILE, OnlineWriter_SkinArchive(OnlineWriter_SampleSkin()));
}
