// The sample folder's overlay wording and fonts for the overlay benchmarks, as the program has
// them from its start, so that formatting a text gives its words and draws its glyphs. Load after
// the game has started; unload after it has gone (frames recorded with the glyphs are played by
// then). Header-only.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/code/txt/gametext.h"
#include "common/code/txt/localize.h"
#include "common/code/txt/texttable.h"
#include "gfx/device.h"
#include "tools/archive/archive.h"
#include "tools/text/overlaytexts.h"
#include "tools/text/textwriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

class BENCH_OVERLAY_TEXTS {
public:
    bool Load(const std::filesystem::path& folder)
    {
        std::vector<TEXT_TABLE_ROW> rows;
        OverlayTexts_AddSample(&rows, false);
        const std::vector<uint8_t> block = TextTable_WriteBlock(rows);
        words_.assign(block.size() / 4 + 1, 0);
        std::memcpy(words_.data(), block.data(), block.size());
        TEXT_TABLE* table = reinterpret_cast<TEXT_TABLE*>(words_.data());
        TextTable_FixUp(table);
        saved_ = Loc_Get()->mainTable;
        swapped_ = true;
        Loc_Get()->mainTable = table;
        const std::string path = (folder / "bench_fonts.iff").string();
        if (!Archive_SaveFile(path, TextSample_FontsArchive())) return false;
        const std::u16string wide(path.begin(), path.end());
        if (Resource_LoadContext(Resource_GetGlobal(), &fonts_, FONT_PACKAGE, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                 u"overlay bench fonts", 1) != 1)
            return false;
        fontsLoaded_ = true;
        FontStyle_Refresh();
        return true;
    }
    // The table goes back at once; the fonts once the game's frames are played.
    void RestoreTable()
    {
        if (swapped_) Loc_Get()->mainTable = saved_;
        swapped_ = false;
    }
    void Unload()
    {
        RestoreTable();
        if (!fontsLoaded_) return;
        Gfx_WaitForPusher();
        fonts_.Unload();
        FontStyle_Refresh();
        fontsLoaded_ = false;
    }

private:
    std::vector<uint32_t> words_;
    TEXT_TABLE* saved_ = nullptr;
    bool swapped_ = false;
    ZQSTATICCONTEXT fonts_;
    bool fontsLoaded_ = false;
};
