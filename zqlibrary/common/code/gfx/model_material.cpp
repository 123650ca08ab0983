// Meshes drawn through their materials: each run of subsets goes through the MATERIAL's passes,
// the pass's draw callback recording the run's draws on the list the pass chose.
#include "gfx/model.h"

#include "gfx/material.h"
#include "gfx/skeleton.h"

namespace {

struct MESH_PASS_DRAW {
    MESH_DRAW_CALLBACK draw;
    void* user;
};

void Mesh_PassDraw(COMMAND_LIST* list, uint32_t, uint32_t, void* user)
{
    const MESH_PASS_DRAW* d = static_cast<const MESH_PASS_DRAW*>(user);
    d->draw(list, d->user);
}

void Mesh_ApplyMaterial(void* material, MESH_DRAW_CALLBACK draw, void* user)
{
    MESH_PASS_DRAW d{draw, user};
    Material_Apply(static_cast<MATERIAL*>(material), Mesh_GetDrawContext(), Mesh_PassDraw, &d);
}

}  // namespace

void Model_InstallMaterialHooks()
{
    const MESH_MATERIAL_HOOKS hooks{Mesh_ApplyMaterial};
    Mesh_SetMaterialHooks(&hooks);
}
