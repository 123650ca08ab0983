// The textures' place in the engine's start and stop, the recycling of default-pool objects
// before a device reset, and binding a texture to a stage of a command list.
#include <cstdint>

#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/texture.h"
#include "gfx/texture_local.h"

namespace {

void LibStart() { Texture_InitModule(); }

// The device's own records are textures too: their objects go while the texture class can
// still release them, so nothing is left for a class that is gone.
void LibStop()
{
  if (Gfx_GetDevice()->readyCount.load() > 0) Gfx_ReleaseRenderTargets();
  Texture_ShutdownModule();
}

}  // namespace

void Texture_InstallModule() { Lib_SetModuleHooks(LIB_MODULE_TEXTURES, &LibStart, &LibStop); }

// A reset destroys default-pool objects and is refused while any is alive: each one is given
// up and its slot made ready to make a fresh object on its next request.
void Texture_RecycleDefaultPool(void*)
{
  TEXTURE_GLOBALS* g = Texture_Globals();
  if (!g->listExists) return;
  Texture_LockList();
  // A second pointer at half speed stops the walk where the list closes on itself, so a damaged
  // list cannot hold the device reset for ever.
  TEXTURE_RECORD* slow = g->sentinel.next;
  int32_t step = 0;
  for (TEXTURE_RECORD* t = g->sentinel.next; t && t != &g->sentinel; t = t->next) {
    if (t->flags & TEXFLAG_DEFAULT_POOL) DeviceObject_Recycle(&t->slot);
    if ((++step & 1) == 0) slow = slow->next;
    if (t->next == slow) break;
  }
  Texture_UnlockList();
}

void Texture_SetOnStage(COMMAND_LIST* list, uint32_t stage, TEXTURE_RECORD* t)
{
  CmdList_SetSamplerState(list, stage, TEXSAMP_SRGBTEXTURE, t ? static_cast<uint32_t>(Texture_IsGammaRead(t)) : 0);
  const uint32_t kind = t ? Texture_GetKind(t) : TEXTURE_KIND_NONE;
  const bool sampled = kind >= TEXTURE_KIND_2D && kind <= TEXTURE_KIND_2D_ALT;
  CmdList_SetTexture(list, stage, sampled ? &t->slot : nullptr);
  if (t && list->slot) t->lastUse = static_cast<uint32_t>(list->slot->frame);
}
