// The dunk contest's game data (the props) for one test, loaded as the game loader loads it.
// Header only: a test folder that uses it links tools_game.
#pragma once

#include "tests/support/game_data_archive.h"
#include "tools/game/dunkpropswriter.h"

class DUNKPROPS_DATA {
public:
    static constexpr NAME_HASH kPackage = 0x5D1C0B33u;
    bool Load(const DUNKPROPSWRITER_PARTS& parts = {})
    {
        return m_archive.Load(DUNKPROPSWRITER_FILE, DunkPropsWriter_Archive(parts), kPackage, u"dunk contest data");
    }
    void Unload() { m_archive.Unload(); }

private:
    GAME_DATA_ARCHIVE m_archive;
};
