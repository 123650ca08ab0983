#include "common/code/standins/arenalight.h"

#include "common/code/standins/standin.h"

void ArenaLight_LinkMaterial(MATERIAL* material) { STANDIN_RECORD(reinterpret_cast<intptr_t>(material)); }

void ArenaLight_SetModelColor(const VECTOR4* position) { STANDIN_RECORD(reinterpret_cast<intptr_t>(position)); }

void LightMap_ApplyModelTint(MODEL_INSTANCE* instance, int32_t mode)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(instance), mode);
}

void* FxTweakables_Find(NAME_HASH name)
{
    STANDIN_RECORD(static_cast<intptr_t>(name));
    return StandIn_AnswerOfIndex(__func__, name, 0) != 0 ? reinterpret_cast<void*>(StandIn_AnswerOfIndex(__func__, name, 0))
                                                        : nullptr;
}

void FxTweakables_Activate(void* set, int32_t priority) { STANDIN_RECORD(reinterpret_cast<intptr_t>(set), priority); }

void FxTweakables_Apply(MATERIAL* material, NAME_HASH model, NAME_HASH group, NAME_HASH entry)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(material), static_cast<intptr_t>(model), static_cast<intptr_t>(group),
                   static_cast<intptr_t>(entry));
}

void Arena_ApplyMaterialTweaks(MATERIAL* material) { STANDIN_RECORD(reinterpret_cast<intptr_t>(material)); }
