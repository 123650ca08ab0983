// The three-point shootout's game data for one test: the writer's archive (whole, or with parts
// left out) loaded into the engine's resource registry as the game loader loads the extra game
// data, with the model and collision handlers it needs, and taken away again with them (for a
// fixture that has neither of its own).
// Header only: a test folder that uses it links tools_game.
#pragma once

#include <string>

#include "basketball/code/ai/volume.h"
#include "gfx/model.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/shootoutwriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

class SHOOTOUT_DATA {
public:
    static constexpr NAME_HASH kPackage = 0x3B7D0A7Au;

    SHOOTOUT_DATA() = default;
    SHOOTOUT_DATA(const SHOOTOUT_DATA&) = delete;
    SHOOTOUT_DATA& operator=(const SHOOTOUT_DATA&) = delete;
    ~SHOOTOUT_DATA() { Unload(); }

    bool Load(const SHOOTOUTWRITER_PARTS& parts = {})
    {
        Unload();
        TestSupport_StartEngineResources();
        Model_RegisterHandlers(Resource_GetGlobal());
        Volume_RegisterHandler();
        const std::string path = m_tmp / SHOOTOUTWRITER_FILE;
        if (!Archive_SaveFile(path, ShootoutWriter_Archive(parts))) return false;
        const std::u16string wide(path.begin(), path.end());
        m_loaded = Resource_LoadContext(Resource_GetGlobal(), &m_context, kPackage, wide.c_str(), 0, nullptr, nullptr,
                                        nullptr, 0, u"shootout data", 1) != 0;
        if (!m_loaded) {
            Volume_UnregisterHandler();
            Model_UnregisterHandlers();
        }
        return m_loaded;
    }
    void Unload()
    {
        if (!m_loaded) return;
        Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        Volume_UnregisterHandler();
        Model_UnregisterHandlers();
        m_loaded = false;
    }

private:
    TEMP_FOLDER m_tmp;
    ZQSTATICCONTEXT m_context;
    bool m_loaded = false;
};
