// Scene targets: the model module started over the fuzzer's registry (device objects go to a
// pusher that does nothing), and the bound scenes of a loaded context handed out one by one.
#pragma once

#include "gfx/devobj.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tools/fuzz/fuzz_resource.h"

inline FUZZ_RESOURCE_ENV* Fuzz_SceneEnv()
{
    static FUZZ_RESOURCE_ENV env;
    static const bool started = [] {
        static DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Model_Init();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(&env.global);
        return true;
    }();
    (void)started;
    return &env;
}

// Calls use(model) for each scene record (the first 16 of the directory) found bound under the
// package; a loaded context holds only bound scenes.
template <typename USE>
void Fuzz_ForEachScene(FUZZ_RESOURCE_ENV* env, RESOURCE_DIRECTORY* directory, NAME_HASH package, USE use)
{
    for (uint32_t i = 0; i < directory->resourceCount && i < 16; ++i) {
        const RESOURCE_RECORD* r = directory->resources[i];
        if (r->type != RESOURCE_TYPE_SCNE) continue;
        MODEL_INSTANCE* m = static_cast<MODEL_INSTANCE*>(
            Resource_Query(&env->global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, r->name, r->type, nullptr, 0}));
        if (m != nullptr) use(m);
    }
}
