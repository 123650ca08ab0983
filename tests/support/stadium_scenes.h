// A stadium loaded from writer-made scenes bound in memory as their archive's load binds them:
// the arena, court-side, flight, camera-target and camera-position scenes the test asks for. The
// stadium and the scenes go down with the object. Header only: the test binary links
// common_arena and tools_game.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/code/arena/stadium.h"
#include "gfx/devobj.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tools/game/stadiumwriter.h"
#include "tools/scene/scene.h"

// The scene's node of that name (the first), null when it has none.
inline SCENE_NODE_DESC* StadiumScenes_FindNode(SCENE_DESC* scene, const char16_t* name)
{
    for (SCENE_NODE_DESC& n : scene->nodes)
        if (n.name == name) return &n;
    return nullptr;
}

class TEST_STADIUM {
public:
    TEST_STADIUM()
    {
        DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Model_Init();
        Model_InstallSubsystemHooks();
    }
    TEST_STADIUM(const TEST_STADIUM&) = delete;
    TEST_STADIUM& operator=(const TEST_STADIUM&) = delete;
    ~TEST_STADIUM()
    {
        Stadium_Unload();
        for (size_t i = m_scenes.size(); i-- > 0;) Model_Unbind(m_scenes[i].model, nullptr);
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
    }

    // A written scene bound in place; null when refused.
    MODEL_INSTANCE* Bind(const SCENE_DESC& desc)
    {
        std::vector<uint8_t> main, graphics;
        Scene_Write(desc, &main, &graphics);
        SCENE s;
        s.storage.reset(new uint8_t[main.size() + 16]());
        uint8_t* at = s.storage.get() + (16 - reinterpret_cast<uintptr_t>(s.storage.get()) % 16) % 16;
        std::memcpy(at, main.data(), main.size());
        s.model = reinterpret_cast<MODEL_INSTANCE*>(at);
        if (!Model_BindChecked(s.model, static_cast<uint32_t>(main.size()), nullptr, 0)) return nullptr;
        m_scenes.push_back(std::move(s));
        return m_scenes.back().model;
    }

    // The sample arena's five scenes, loaded.
    void LoadSample()
    {
        scenes.arena = Bind(StadiumWriter_ArenaScene());
        scenes.courtSide = Bind(StadiumWriter_CourtSideScene(StadiumWriter_SampleLocators()));
        scenes.flights = Bind(StadiumWriter_FlightScene(3));
        scenes.locatorSet = Bind(StadiumWriter_CameraTargetScene(4));
        scenes.cameraPositions = Bind(StadiumWriter_CameraPositionScene());
        Stadium_LoadScenes(&scenes);
    }
    // Only a court-side scene of the given locators.
    void LoadLocators(const std::vector<STADIUM_LOCATOR_DESC>& locators)
    {
        scenes = STADIUM_SCENES{};
        scenes.courtSide = Bind(StadiumWriter_CourtSideScene(locators));
        Stadium_LoadScenes(&scenes);
    }

    STADIUM_SCENES scenes{};

private:
    struct SCENE {
        std::unique_ptr<uint8_t[]> storage;
        MODEL_INSTANCE* model = nullptr;
    };
    std::vector<SCENE> m_scenes;
};
