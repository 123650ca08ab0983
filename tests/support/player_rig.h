// The players' rig for one test, as the sample folder holds it: the package writer's rig scene
// loaded into the engine's registry and looked up by the animation layer, so that poses place the
// joints with its bone offsets (the moves package's clips are made on it); forgotten and unloaded
// again when it goes. Header only: a test folder that uses it links tools_anim.
#pragma once

#include <string>
#include <vector>

#include "basketball/code/ai/anmupdate.h"
#include "gfx/model.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/anim/movespackage.h"
#include "tools/archive/archive.h"
#include "tools/scene/scene.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

class PLAYER_RIG {
public:
    PLAYER_RIG() = default;
    PLAYER_RIG(const PLAYER_RIG&) = delete;
    PLAYER_RIG& operator=(const PLAYER_RIG&) = delete;
    ~PLAYER_RIG() { Unload(); }

    bool Load()
    {
        Unload();
        TestSupport_StartEngineResources();
        Model_RegisterHandlers(Resource_GetGlobal());
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        std::vector<uint8_t> main, graphics;
        Scene_Write(MovesPackage_RigScene(), &main, &graphics);
        w.SetData(w.AddResource(Hash_Narrow(ANM_RIG_MODEL_NAME), RESOURCE_TYPE_SCNE), dram, main);
        const std::string path = m_tmp / "playerrig.iff";
        if (!Archive_SaveFile(path, w.WriteStatic())) return false;
        const std::u16string wide(path.begin(), path.end());
        m_loaded = Resource_LoadContext(Resource_GetGlobal(), &m_context, kPackage, wide.c_str(), 0, nullptr, nullptr,
                                        nullptr, 0, u"player rig", 1) != 0;
        if (m_loaded) Anm_LookUpRig();
        return m_loaded && Anm_GetRig() != nullptr;
    }
    void Unload()
    {
        if (!m_loaded) return;
        Anm_ShutdownAnimation();
        Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        Model_UnregisterHandlers();
        m_loaded = false;
    }

private:
    static constexpr NAME_HASH kPackage = 0x52494730u;  // the rig's own package
    TEMP_FOLDER m_tmp;
    ZQSTATICCONTEXT m_context;
    bool m_loaded = false;
};
