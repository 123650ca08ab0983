// The moves clip package for one test: written by the package writer (from every name the move
// tables bind, or from specs a test gives), loaded into the engine's resource registry under its
// GAMEDATA context as the game loader loads it, and taken away again with every table unbound.
// Header only: a test folder that uses it links tools_anim.
#pragma once

#include <string>
#include <vector>

#include "basketball/code/ai/moveclips.h"
#include "common/code/animation/anmclip.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/anim/movespackage.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

class MOVES_PACKAGE {
public:
    MOVES_PACKAGE() = default;
    MOVES_PACKAGE(const MOVES_PACKAGE&) = delete;
    MOVES_PACKAGE& operator=(const MOVES_PACKAGE&) = delete;
    ~MOVES_PACKAGE() { Unload(); }

    bool Load() { return Load(MovesPackage_Specs()); }
    bool Load(const std::vector<MOVES_CLIP_SPEC>& specs)
    {
        Unload();
        TestSupport_StartEngineResources();
        Anm_RegisterResourceHandlers();
        const std::string path = m_tmp / "gamedata.iff";
        if (!Archive_SaveFile(path, MovesPackage_WriteArchive(specs))) return false;
        const std::u16string wide(path.begin(), path.end());
        m_loaded = Resource_LoadContext(Resource_GetGlobal(), &m_context, MOVES_CLIP_PACKAGE, wide.c_str(), 0, nullptr,
                                        nullptr, nullptr, 0, u"moves package", 1) != 0;
        return m_loaded;
    }
    // The tables let go of the package's clips before it goes.
    void Unload()
    {
        if (!m_loaded) return;
        Mvs_ListMoveClipNames(nullptr, nullptr);
        Resource_UnloadRootContext(Resource_GetGlobal(), MOVES_CLIP_PACKAGE);
        Anm_UnregisterResourceHandlers();
        m_loaded = false;
    }
    bool Loaded() const { return m_loaded; }

private:
    TEMP_FOLDER m_tmp;
    ZQSTATICCONTEXT m_context;
    bool m_loaded = false;
};
