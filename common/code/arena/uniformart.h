// Uniform art: the resource type of the team uniforms' textures and data that the player models
// use, and the archive of uniform portraits the league's front end loads with its team art.
#pragma once

#include <cstdint>

#include "core/hash.h"

constexpr NAME_HASH UNIFORM_ART_TYPE = 0x070D3D6Bu;
constexpr NAME_HASH UNIFORM_PORTRAITS_CONTEXT = 0xE4745AAEu;
inline constexpr const char16_t* UNIFORM_PORTRAITS_FILE = u"unifportraits.iff";

struct RESOURCE_DIRECTORY;
struct RESOURCE_RECORD;

// Links the handler after the head of the engine's handler list (once); 1.
int32_t UniformArt_RegisterHandler();
int32_t UniformArt_UnregisterHandler();
int32_t UniformArt_IsRegistered();
// The handler's load: 1 when the resource holds its data block, else 0 (refused).
int32_t UniformArt_Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory);

// The portrait archive into its own asynchronous context of that many slots; its unload (which
// waits for a load still running).
void UniformPortraits_Load(int32_t slots);
void UniformPortraits_Unload();
int32_t UniformPortraits_IsLoaded();

class ZQRESOURCEHANDLER;
// The static handler, for a registry of a caller's own (a test, the fuzzer).
ZQRESOURCEHANDLER* UniformArt_GetHandler();
