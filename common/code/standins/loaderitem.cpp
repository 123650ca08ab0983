/*
 * Provides the base behaviour for preloaded files: loading and unloading are only logged, and an
 * item reports itself loaded even before Load.
 */
#include "common/code/standins/loaderitem.h"

#include "common/code/standins/standin.h"

LOADER_ITEM_PRELOAD_FILE::~LOADER_ITEM_PRELOAD_FILE() = default;
// The name is written out because __func__ would give only "Load".
void LOADER_ITEM_PRELOAD_FILE::Load() { StandIn_Record("LOADER_ITEM_PRELOAD_FILE::Load"); }
int32_t LOADER_ITEM_PRELOAD_FILE::IsLoaded() { return 1; }
void LOADER_ITEM_PRELOAD_FILE::Unload() { StandIn_Record("LOADER_ITEM_PRELOAD_FILE::Unload"); }
const char16_t* LOADER_ITEM_PRELOAD_FILE::GetFileName() { return nullptr; }
const char16_t* LOADER_ITEM_PRELOAD_FILE::GetSecondFileName() { return nullptr; }
