// Created players' textures: a created player has no art archive, so his head, hair and chest
// textures are composed from part archives (skin-tone bases, facial hair and tattoo overlays)
// into target textures of a placeholder archive. Each player loader holds a composer that plans
// the work; one program-wide build queue runs it as prioritised jobs once per frame.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "zqresource/context.h"

struct GAME_PLAYER;
struct PLAYER_RECORD;
struct TEXTURE_RECORD;

enum : int32_t {
    COMPOSER_HEAD = 0,
    COMPOSER_HAIR = 1,
    COMPOSER_CHEST = 2,
    COMPOSER_GOGGLE = 3,
    COMPOSER_PARTS = 4,
    TEXTURE_JOB_COUNT = 500,
    TEXTURE_JOB_NAME_LENGTH = 40,
    PART_SET_CONTEXT_LENGTH = 32,
    PART_SET_FILE_LENGTH = 34,
};

// Job kinds, also the first sort key: every queued job of a lower kind runs first.
enum : int32_t {
    TEXTURE_JOB_COPY = 0,
    TEXTURE_JOB_FACE = 1,  // a created player's face from his coefficients, over the head's base
    TEXTURE_JOB_OVERLAY = 2,
    TEXTURE_JOB_FINISH_PART = 3,
    TEXTURE_JOB_FINISH_CYCLE = 4,
    TEXTURE_JOB_RESOLVE = 5,
};

enum : int32_t {
    TEXTURE_QUEUE_OFF = 0,
    TEXTURE_QUEUE_SHUT = 1,
    TEXTURE_QUEUE_READY = 2,
    TEXTURE_QUEUE_RUNNING = 3,
};

inline constexpr NAME_HASH COMPOSER_TEXTURE_TYPE = 0x5C369069u;
inline constexpr const char16_t* COMPOSER_PLACEHOLDER_FILE = u"createpholder.iff";

struct PART_SET;

struct PART_ENTRY {
    PART_SET* owner;          // the set whose context holds the target
    TEXTURE_RECORD* target;   // the looked-up target, null until resolved
    int32_t written;          // written during the current cycle
};

struct PART_SET {
    int32_t loaded;
    char16_t contextName[PART_SET_CONTEXT_LENGTH];  // "ptex{address:X}"
    char16_t fileName[PART_SET_FILE_LENGTH];
    ZQSTATICCONTEXT context;
    PART_ENTRY parts[COMPOSER_PARTS];
};

struct COMPOSER {
    int32_t partDone[COMPOSER_PARTS];  // 1 when the part needs no more work
    PART_SET setA;
    PART_SET setB;
    PART_SET* current;  // the set jobs write into
    PART_SET* display;  // the set the render model reads
};

struct TEXTURE_JOB {
    int32_t kind;
    COMPOSER* composer;
    TEXTURE_JOB* nextFree;
    int32_t part;
    char16_t textureName[TEXTURE_JOB_NAME_LENGTH];
    int32_t x, y;
    const char* templateName;
    GAME_PLAYER* oldAppearance;           // the shown player the new look goes to (null: none)
    const PLAYER_RECORD* newAppearance;
};

// ---- Part sets ----
void PartSet_Init(PART_SET* set, int32_t created);
void PartSet_Load(PART_SET* set, const char16_t* fileName);
void PartSet_Unload(PART_SET* set);
// The part's target texture in the owner set's context, or null (not loaded yet).
TEXTURE_RECORD* Composer_ResolveTarget(const PART_SET* owner, const char* partName);

// ---- Composer ----
void Composer_Init(COMPOSER* composer, const PLAYER_RECORD* appearance, int32_t doubleBuffered);
// Queues the jobs that turn the current textures into those of the new appearance; `player` is
// the shown player whose record becomes `appearance` when the cycle is done (null: none).
void Composer_Refresh(COMPOSER* composer, GAME_PLAYER* player, const PLAYER_RECORD* appearance);
void Composer_PlanJobs(COMPOSER* composer, const PLAYER_RECORD* old, const PLAYER_RECORD* appearance);
void Composer_Unload(COMPOSER* composer);
// The shown texture of a part (null when there is none): what the render model binds.
TEXTURE_RECORD* Composer_GetDisplayTexture(const COMPOSER* composer, int32_t part);

// ---- The build queue ----
void TextureQueue_Ready();
void TextureQueue_Stop();
void TextureQueue_Shutdown();
void TextureQueue_Reset();
void TextureQueue_Process();
int32_t TextureQueue_GetState();
int32_t TextureQueue_GetQueuedCount();
// The queued jobs in the order they run; answers how many there are (at most `capacity` written).
int32_t TextureQueue_ListJobs(const TEXTURE_JOB** out, int32_t capacity);
void TextureQueue_AddCopy(COMPOSER* composer, int32_t part, const char16_t* textureName);
void TextureQueue_AddOverlay(COMPOSER* composer, int32_t part, const char16_t* textureName, const char* templateName,
                             int32_t x, int32_t y);
void TextureQueue_AddFinishPart(COMPOSER* composer, int32_t part);
void TextureQueue_AddFace(COMPOSER* composer, const PLAYER_RECORD* appearance);
int32_t TextureJob_Compare(const TEXTURE_JOB* a, const TEXTURE_JOB* b);

void PlayerLoader_StartTextureQueue();
void PlayerLoader_StopTextureQueue();
int32_t PlayerLoader_IsTextureQueueEmpty();
// Runs every job that can run now (the loading screen's last step before the game).
void PlayerLoader_FinishTextures();
// The loading is over: the queue stops and drops what is left.
void PlayerLoader_ReleaseQueue();
// Loading of players' parts is open between these (a game's set-up, the player editor).
void PlayerLoader_EnableLoading();
void PlayerLoader_DisableLoading();
int32_t PlayerLoader_IsLoadingEnabled();
