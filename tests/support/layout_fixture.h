// Layouts and the scenes they name, loaded into the engine's own registry (where layouts look
// their scenes and each other up): the engine's init run, the model module's scene handler and
// the layout handlers registered, and archives made by the menu writers loaded as static
// contexts. Everything is given back when the fixture goes. Header-only: a test folder that uses
// it links common_menus and tools_menus.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/code/menus/layout.h"
#include "core/lib.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/context.h"

class LAYOUT_TEST_ENGINE {
public:
    LAYOUT_TEST_ENGINE()
    {
        Lib_RunInitFunctions(Lib_GetState());
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        LayoutHandlers_Register();
    }
    ~LAYOUT_TEST_ENGINE()
    {
        for (std::unique_ptr<ZQSTATICCONTEXT>& c : contexts) c->Unload();
        contexts.clear();
        LayoutHandlers_Unregister();
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
    }
    LAYOUT_TEST_ENGINE(const LAYOUT_TEST_ENGINE&) = delete;
    LAYOUT_TEST_ENGINE& operator=(const LAYOUT_TEST_ENGINE&) = delete;

    // The archive as a root context under the package; false (with the reason) when refused.
    bool Load(const std::vector<uint8_t>& archive, NAME_HASH package)
    {
        const std::string path = tmp / ("layouts" + std::to_string(contexts.size()) + ".iff");
        if (!Archive_SaveFile(path, archive)) return false;
        const std::u16string wide(path.begin(), path.end());
        std::unique_ptr<ZQSTATICCONTEXT> c(new ZQSTATICCONTEXT());
        if (!Resource_LoadContext(Resource_GetGlobal(), c.get(), package, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                  u"layout test", 1)) {
            lastError = c->errorText != nullptr ? c->errorText : "";
            return false;
        }
        contexts.push_back(std::move(c));
        return true;
    }
    static LAYOUT_INSTANCE* Find(NAME_HASH name, NAME_HASH package = 0)
    {
        return static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, LAYOUT_RESOURCE_TYPE, nullptr, 0}));
    }
    static MODEL_INSTANCE* FindScene(const char16_t* name)
    {
        return static_cast<MODEL_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), LAYOUT_SCENE_TYPE, nullptr, 0}));
    }

    TEMP_FOLDER tmp;
    std::vector<std::unique_ptr<ZQSTATICCONTEXT>> contexts;
    std::string lastError;
};

// An archive of layouts (by name) and plain scenes of one node each, `seconds` long.
inline std::vector<uint8_t> LayoutTest_Archive(const std::vector<std::pair<NAME_HASH, LAYOUT_WRITER_LAYOUT>>& layouts,
                                               const std::vector<std::u16string>& scenes, float seconds = 2.0f)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    for (const std::u16string& name : scenes) MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(name, seconds));
    for (const auto& l : layouts) LayoutWriter_AddToArchive(&w, dram, l.first, l.second);
    return w.WriteStatic();
}
