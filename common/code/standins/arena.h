// Stand-ins: the stadium module.
#pragma once

void Stadium_CacheKindTeams();

// What the shell's init sequence and frame loop call.
void FxTweakables_RegisterHandlers();
void UniformArt_RegisterHandler();
void NewsTicker_Draw();
void Arena_Hook();
