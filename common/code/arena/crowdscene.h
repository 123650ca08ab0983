// The crowd scene of a game or an arena screen: the placement's seats coloured and shaded once,
// the 60 crowd actors' models with their materials and textures, the one crowd renderer set up
// over them, an animator per actor that hands the renderer the actor's posed matrices and which
// of its meshes its state shows, the per-frame step and the two draw modules.
#pragma once

#include <cstdint>

#include "common/code/content/crowd.h"
#include "core/hash.h"

struct SKELETON;

constexpr NAME_HASH CROWD_PLACEMENT_NAME = 0xB0AC54FAu;
constexpr NAME_HASH CROWD_TEXTURE_A = 0x5717AFACu;
constexpr NAME_HASH CROWD_TEXTURE_B = 0x81CD8A7Eu;
constexpr NAME_HASH CROWD_SLOT_A = 0x65347CF4u;
constexpr NAME_HASH CROWD_SLOT_B = 0x6096ED02u;
constexpr NAME_HASH CROWD_TINT_PARAM = 0x7DA6E11Bu;
constexpr NAME_HASH CROWD_HEIGHT_PARAM = 0xDC666D6Au;
// The crowd's own material: the seat quads' and far rows' material in the crowd package.
constexpr NAME_HASH CROWD_MATERIAL_SCENE = 0xCDAE8DE5u;  // "crowdseats"
constexpr int32_t CROWD_ACTOR_MODEL_COUNT = 60;
constexpr int32_t CROWD_BUILTIN_COLOURS = 17;
constexpr int32_t CROWD_DETAIL_SETTING = 12;

// The five actor models, four skins and the four part nodes every actor model has.
constexpr NAME_HASH CROWD_ACTOR_MODELS[5] = {0xDE0458E1u, 0x470D095Bu, 0x300A39CDu, 0xAE6EAC6Eu, 0xD9699CF8u};
constexpr NAME_HASH CROWD_ACTOR_SKINS[4] = {0x0FED697Du, 0x78EA59EBu, 0xE1E30851u, 0x96E438C7u};
constexpr NAME_HASH CROWD_ACTOR_PARTS[4] = {0x53FDAE76u, 0x24FA9EE0u, 0xBDF3CF5Au, 0xCAF4FFCCu};

// The crowd's records are the renderer's: the actor model table is the settings the renderer is
// set up with, an actor model is one of its kind rows (model, skin and the four part nodes), and
// an actor's place, factors and colour for the off-screen pass fill one spectator record.
using CROWD_ACTOR_MODEL = CROWD_KIND_ENTRY;
using CROWD_ACTOR_MODEL_TABLE = CROWD_SETTINGS;
using CROWD_ACTOR_PARAMS = CROWD_SPECTATOR;

// The table's detail offset follows the crowd detail setting.
CROWD_ACTOR_MODEL_TABLE* CrowdScene_GetActorModelTable();
extern const uint32_t CROWD_BUILTIN_COLOUR_LIST[CROWD_BUILTIN_COLOURS];

// Mesh groups an actor's state shows.
enum : int32_t {
    CROWD_MESH_ALWAYS = 0,
    CROWD_MESH_KIND7_SIDE0,
    CROWD_MESH_KIND7_SIDE1,
    CROWD_MESH_KIND9_SIDE0,
    CROWD_MESH_KIND9_SIDE1,
    CROWD_MESH_KIND8,
    CROWD_MESH_NEVER,
    CROWD_MESH_GROUPS,
};
constexpr NAME_HASH CROWD_MESH_TABLE[CROWD_MESH_GROUPS][4] = {
    {0x176967CCu, 0x2A094E7Cu, 0x50C91D1Cu, 0x6DA934ACu}, {0x8C19EE68u, 0xB179C7D8u, 0xCBB994B8u, 0xF6D9BD08u},
    {0x881E7683u, 0xB57E5F33u, 0xCFBE0C53u, 0xF2DE25E3u}, {0x8922B6C0u, 0xB4429F70u, 0xCE82CC10u, 0xF3E2E5A0u},
    {0x8D252E2Bu, 0xB045079Bu, 0xCA8554FBu, 0xF7E57D4Bu}, {0x8F08A9DDu, 0xB268806Du, 0xC8A8D30Du, 0xF5C8FABDu},
    {0x968AEDF8u, 0xABEAC448u, 0xD12A9728u, 0xEC4ABE98u},
};

// Actor k's animator: its posed matrices from the crowd animation, and its meshes by the state
// kind (a mesh of the renderer's kind is its subset, named by the subset's material).
class CROWD_ANIMATOR_HACK : public CROWD_ANIMATOR {
public:
    explicit CROWD_ANIMATOR_HACK(int32_t actor) : k(actor) {}
    int32_t ChooseState() override;  // the kind of the actor's state
    int32_t ShowsPart(int32_t state, int32_t level, uint32_t part) override;
    const MATRIX4* GetMatrices() override;
    int32_t IsMeshShown(NAME_HASH mesh);
    int32_t k;
};

void CrowdScene_Init();
void CrowdScene_Shutdown();
void CrowdScene_Update(float dt);
void CrowdScene_RefreshPoses();
void Crowd_PreDrawModule();
void Crowd_DrawModule();
// The camera's distance offset, added to the renderer's three distance bands.
void CrowdScene_SetDistanceOffset(float offset);
SKELETON* CrowdScene_GetActorSkeleton(int32_t k);
void CrowdScene_SetDetail(int32_t level);

// What the scene holds, for its callers and checks.
CROWD_RENDERER* CrowdScene_GetRenderer();
const CROWD_PLACEMENT* CrowdScene_GetPlacement();
// Every seat of the placement (0 without one): the arena's capacity the fans are split over.
int32_t CrowdScene_GetSeatCount();
int32_t CrowdScene_GetActorCount();
const CROWD_ACTOR_PARAMS* CrowdScene_GetActorParams();  // the per-actor records of the off-screen pass
// The crowd colour list in use (the built-in one when the arena gives none).
const uint32_t* CrowdScene_GetColours(int32_t* count);
// A seat's height shade against the reference height.
float CrowdScene_HeightShade(float y, float reference);
// Colours and shades of every seat (the colour counter running on across rows).
void CrowdScene_ColourSeats(CROWD_PLACEMENT* placement, const uint32_t* colours, int32_t count, float reference);
// An 8-bit sRGB channel made linear.
float CrowdScene_LinearChannel(uint32_t channel);
