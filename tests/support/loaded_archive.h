// An archive a writer made, saved and loaded as a root context into the engine's registry with the
// handlers of its scenes, layouts and keyed string tables, and unloaded with them again when it
// goes (a test lets it go before the game's own teardown).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/code/menus/layout.h"
#include "common/code/txt/stringres.h"
#include "gfx/model.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

class LOADED_ARCHIVE {
public:
    LOADED_ARCHIVE() = default;
    LOADED_ARCHIVE(const LOADED_ARCHIVE&) = delete;
    LOADED_ARCHIVE& operator=(const LOADED_ARCHIVE&) = delete;
    ~LOADED_ARCHIVE() { Unload(); }

    // False with the reason in `error` when refused.
    bool Load(const char* file, const std::vector<uint8_t>& bytes, NAME_HASH package, const char16_t* label)
    {
        Unload();
        const std::string path = m_tmp / file;
        if (!Archive_SaveFile(path, bytes)) return false;
        const std::u16string wide(path.begin(), path.end());
        Model_RegisterHandlers(Resource_GetGlobal());
        LayoutHandlers_Register();
        StringRes_RegisterHandler();
        m_loaded = Resource_LoadContext(Resource_GetGlobal(), &m_context, package, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                        label, 1) != 0;
        m_package = package;
        if (!m_loaded) {
            error = m_context.errorText != nullptr ? m_context.errorText : "refused";
            Unregister();
        }
        return m_loaded;
    }
    void Unload()
    {
        if (!m_loaded) return;
        Resource_UnloadRootContext(Resource_GetGlobal(), m_package);
        Unregister();
        m_loaded = false;
    }
    std::string error;

private:
    static void Unregister()
    {
        StringRes_UnregisterHandler();
        LayoutHandlers_Unregister();
        Model_UnregisterHandlers();
    }
    TEMP_FOLDER m_tmp;
    ZQSTATICCONTEXT m_context;
    NAME_HASH m_package = 0;
    bool m_loaded = false;
};
