// The three-point shootout's game data for one test: the writer's archive (whole, or with parts
// left out) loaded as the game loader loads the extra game data.
// Header only: a test folder that uses it links tools_game.
#pragma once

#include "tests/support/game_data_archive.h"
#include "tools/game/shootoutwriter.h"

class SHOOTOUT_DATA {
public:
    static constexpr NAME_HASH kPackage = 0x3B7D0A7Au;
    bool Load(const SHOOTOUTWRITER_PARTS& parts = {})
    {
        return m_archive.Load(SHOOTOUTWRITER_FILE, ShootoutWriter_Archive(parts), kPackage, u"shootout data");
    }
    void Unload() { m_archive.Unload(); }

private:
    GAME_DATA_ARCHIVE m_archive;
};
