// A game data archive for one test: the writer's bytes saved and loaded into the engine's
// resource registry as the game loader loads the extra game data, with the model and collision
// handlers it needs, and taken away again with them (for a fixture that has neither of its own).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "basketball/code/ai/volume.h"
#include "gfx/model.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

class GAME_DATA_ARCHIVE {
public:
    GAME_DATA_ARCHIVE() = default;
    GAME_DATA_ARCHIVE(const GAME_DATA_ARCHIVE&) = delete;
    GAME_DATA_ARCHIVE& operator=(const GAME_DATA_ARCHIVE&) = delete;
    ~GAME_DATA_ARCHIVE() { Unload(); }

    bool Load(const char* file, const std::vector<uint8_t>& bytes, NAME_HASH package, const char16_t* label)
    {
        Unload();
        TestSupport_StartEngineResources();
        Model_RegisterHandlers(Resource_GetGlobal());
        Volume_RegisterHandler();
        const std::string path = m_tmp / file;
        if (!Archive_SaveFile(path, bytes)) return false;
        const std::u16string wide(path.begin(), path.end());
        m_loaded = Resource_LoadContext(Resource_GetGlobal(), &m_context, package, wide.c_str(), 0, nullptr, nullptr, nullptr,
                                        0, label, 1) != 0;
        m_package = package;
        if (!m_loaded) {
            Volume_UnregisterHandler();
            Model_UnregisterHandlers();
        }
        return m_loaded;
    }
    void Unload()
    {
        if (!m_loaded) return;
        Resource_UnloadRootContext(Resource_GetGlobal(), m_package);
        Volume_UnregisterHandler();
        Model_UnregisterHandlers();
        m_loaded = false;
    }

private:
    TEMP_FOLDER m_tmp;
    ZQSTATICCONTEXT m_context;
    NAME_HASH m_package = 0;
    bool m_loaded = false;
};
