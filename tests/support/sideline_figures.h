// The sideline figures over writer-made data: the sideline models and an "items" scene with the
// sample's markers, loaded into the program's registry under the items scene's package with the
// model module started as a game starts it. A test that reads where the figures draw among other
// calls sets `marking`: each figure the set draws then leaves "SidelineFigure_Drawn" in the call
// log (through the definitions' visibility test, which the draw asks per figure). Header only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "basketball/code/figureset.h"
#include "basketball/code/sideline.h"
#include "common/code/standins/standin.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenawriter.h"
#include "tools/scene/scene.h"
#include "zqresource/context.h"

struct SIDELINE_FIGURES {
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;

    static int32_t MarkDrawn(uint32_t user)
    {
        StandIn_Record("SidelineFigure_Drawn", static_cast<intptr_t>(user));
        return 1;
    }

    explicit SIDELINE_FIGURES(bool marking = false)
    {
        TestSupport_StartEngineResources();
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        ArenaWriter_AddPeople(&w, dram);
        SCENE_DESC items;
        items.name = u"items";
        ArenaWriter_AddSidelineItemMarkers(&items);
        std::vector<uint8_t> main, graphics;
        Scene_Write(items, &main, &graphics);
        w.SetData(w.AddResource(Hash_Narrow("items"), RESOURCE_TYPE_SCNE), dram, main);
        const std::string path = tmp / "sideline.iff";
        if (!Archive_SaveFile(path, w.WriteStatic())) return;
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, SIDELINE_PACKAGE, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                      u"sideline", 1);
        for (FIGURE_DEFINITION* d = Sideline_GetFigureDefinitions(); d->name != nullptr; ++d) d->visible = marking ? MarkDrawn : nullptr;
    }
    ~SIDELINE_FIGURES()
    {
        SidelineGame_Shutdown();
        for (FIGURE_DEFINITION* d = Sideline_GetFigureDefinitions(); d->name != nullptr; ++d) d->visible = nullptr;
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), SIDELINE_PACKAGE);
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
    }
    SIDELINE_FIGURES(const SIDELINE_FIGURES&) = delete;
    SIDELINE_FIGURES& operator=(const SIDELINE_FIGURES&) = delete;
};
