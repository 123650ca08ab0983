// An archive a writer made, saved and loaded as a root context into the engine's registry with the
// handlers of its scenes, layouts and keyed string tables, and unloaded with them again when it
// goes (a test lets it go before the game's own teardown). Only the handlers it registered go
// with it: a record is unloaded by the handler listed at the time, so taking away a game's own
// scene handler would leave that game's scenes bound in freed memory.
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
        ZQRESOURCE_GLOBAL* global = Resource_GetGlobal();
        m_ownModels = !Listed(RESOURCE_TYPE_SCNE, &global->sceneHandler);
        m_ownLayouts = !Listed(LAYOUT_RESOURCE_TYPE, nullptr);
        m_ownStrings = !Listed(STRING_RESOURCE_TYPE, nullptr);
        if (m_ownModels) Model_RegisterHandlers(global);
        if (m_ownLayouts) LayoutHandlers_Register();
        if (m_ownStrings) StringRes_RegisterHandler();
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
    static bool Listed(NAME_HASH type, const ZQRESOURCEHANDLER* except)
    {
        const ZQRESOURCEHANDLER* list = &Resource_GetGlobal()->handlers;
        for (const ZQRESOURCEHANDLER* h = list->next; h != list; h = h->next)
            if (h->type == type && h != except) return true;
        return false;
    }
    void Unregister()
    {
        if (m_ownStrings) StringRes_UnregisterHandler();
        if (m_ownLayouts) LayoutHandlers_Unregister();
        if (m_ownModels) Model_UnregisterHandlers();
        m_ownModels = m_ownLayouts = m_ownStrings = false;
    }
    TEMP_FOLDER m_tmp;
    ZQSTATICCONTEXT m_context;
    NAME_HASH m_package = 0;
    bool m_loaded = false;
    bool m_ownModels = false, m_ownLayouts = false, m_ownStrings = false;
};
