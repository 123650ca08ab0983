// Material controllers: binding, attaching to the model's MATERIALs, and detaching.
#include "gfx/matcontroller.h"

#include <cstring>

#include "gfx/animchannel.h"
#include "gfx/effect.h"
#include "gfx/material.h"
#include "gfx/material_local.h"
#include "gfx/mesh_local.h"
#include "gfx/model.h"
#include "host/os/os.h"

namespace {

constexpr uint32_t RUN_TIME_FIRST = 44, RUN_TIME_BYTES = 20;

MATERIAL* FindMaterial(MODEL_INSTANCE* model, NAME_HASH hash)
{
    if (model == nullptr || model->materials == nullptr || hash == 0) return nullptr;
    return static_cast<MATERIAL*>(Gfx_FindByHash(model->materialCount, model->materials, sizeof(MATERIAL), hash));
}

// The parameter the controller feeds; none while the material is still in stored form.
MATERIAL_PARAM_HANDLE Driven(MATERIAL* m)
{
    if ((m->flags & MATFLAG_STORED) || m->effect == nullptr || m->data == nullptr) return MaterialHandle_None(m);
    return Material_FindParam(m, CONTROLLER_PARAM);
}

}  // namespace

void MaterialController_Bind(MATERIAL_CONTROLLER* c, MODEL_INSTANCE*)
{
    Ref_Resolve(c->name);
    if (c->nameHash == 0 && c->name != nullptr) c->nameHash = Hash_Wide(c->name);
    Ref_Resolve(c->tracks);
    for (uint32_t i = 0; c->tracks != nullptr && i < c->trackCount; ++i) {
        Ref_Resolve(c->tracks[i].times);
        Ref_Resolve(c->tracks[i].coefficients);
    }
}

int32_t MaterialController_Attach(MODEL_INSTANCE* model, MATERIAL_CONTROLLER* c)
{
    MATERIAL* m = FindMaterial(model, c->materialHash);
    if (m == nullptr) return 0;
    c->material = m;
    c->data = c->value;
    MATERIAL_PARAM_HANDLE h = Driven(m);
    if (h.record != nullptr) {
        // The material reads its source at every draw: never more than the value holds.
        if (Param_SourceBytes(static_cast<const EFFECT_PARAM*>(h.record)) <= sizeof(c->value))
            MaterialParam_SetSource(h, c->data);
        else
            Os_DebugOutput("material controller: the driven parameter reads more than the controller's value; left unconnected\n");
    }
    // Its value changes between frames: the material's data is copied into each draw.
    if (m->flags & MATFLAG_IN_PLACE) c->restore |= CONTROLLER_RESTORE_FIRST;
    m->flags &= ~uint32_t(MATFLAG_IN_PLACE);
    if (c->secondHash != 0) c->second = FindMaterial(model, c->secondHash);
    return 1;
}

void MaterialController_Detach(MATERIAL_CONTROLLER* c)
{
    if (MATERIAL* m = c->material) {
        MATERIAL_PARAM_HANDLE h = Driven(m);
        // The material must not read the controller's memory once it is gone.
        if (h.record != nullptr && MaterialParam_GetSource(h) == c->data) {
            MaterialParam_SetSource(h, nullptr);
            Material_UpdateSourceFlag(m);
        }
        if (c->restore & CONTROLLER_RESTORE_FIRST) m->flags |= MATFLAG_IN_PLACE;
    }
    std::memset(reinterpret_cast<uint8_t*>(c) + RUN_TIME_FIRST, 0, RUN_TIME_BYTES);
    for (uint32_t i = 0; c->tracks != nullptr && i < c->trackCount; ++i) {
        c->tracks[i].cursor = 0;
        Ref_Restore(c->tracks[i].times);
        Ref_Restore(c->tracks[i].coefficients);
    }
    Ref_Restore(c->tracks);
    Ref_Restore(c->name);
}
