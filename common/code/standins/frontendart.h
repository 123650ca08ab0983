// Stand-ins: what the front end's resource contexts ask of subsystems not built yet: the
// list 3D model set, the
// jersey choices, the highlight still and the save screens' art flag.
// Each records its call.
#pragma once

#include <cstdint>

void ListModels_Acquire();
void ListModels_Release();
void HighlightStill_Create();
void HighlightStill_Release();
void SaveData_SetFrontEndArtLoaded(int32_t flag);

