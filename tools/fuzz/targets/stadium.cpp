// The stadium's scenes: a stadium archive (arena, court-side, flight, camera-target and
// camera-position scenes) loaded through the scene handler and used as a game uses it, in an arena
// game and in a street game on the outdoor court: the stadium loads from what it finds, every
// board state is drawn in both views and stepped, a replay record made of the input's bytes is
// played, every locator and flight is asked for, and the unload leaves the scenes and the module
// as they were.
#include <cstring>
#include <vector>

#include "common/code/arena/stadium.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "gfx/view.h"
#include "hpl/code/game/game.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_scene.h"
#include "tools/game/stadiumwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0x57AD1000u;

std::vector<uint8_t> Archive(bool arena, bool courtSide, bool flights, int32_t locators)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    auto add = [&](const SCENE_DESC& d, NAME_HASH name) {
        std::vector<uint8_t> main, graphics;
        Scene_Write(d, &main, &graphics);
        w.SetData(w.AddResource(name, STADIUM_SCENE_TYPE), dram, main);
    };
    if (arena) add(StadiumWriter_ArenaScene(), STADIUM_ARENA_SCENE);
    if (courtSide) {
        std::vector<STADIUM_LOCATOR_DESC> all = StadiumWriter_SampleLocators();
        if (locators < static_cast<int32_t>(all.size())) all.resize(static_cast<size_t>(locators));
        add(StadiumWriter_CourtSideScene(all), STADIUM_COURTSIDE_SCENE);
    }
    if (flights) add(StadiumWriter_FlightScene(8), STADIUM_FLIGHT_SET);
    add(StadiumWriter_CameraTargetScene(2), STADIUM_LOCATOR_SET);
    add(StadiumWriter_CameraPositionScene(), STADIUM_CAMERA_POSITIONS);
    return w.WriteStatic();
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(Archive(true, true, true, 1000));
    out->push_back(Archive(false, true, false, 30));
    out->push_back(Archive(true, false, true, 0));
}

MODEL_INSTANCE* Scene(FUZZ_RESOURCE_ENV* env, NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(
        Resource_Query(&env->global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, name, STADIUM_SCENE_TYPE, nullptr, 0}));
}

// A replay record of the loaded stadium's size made of the input's bytes, and one a byte longer:
// the first plays and draws, the second is refused.
void PlayRecords(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> record(Stadium_GetReplayRecordSize() + 1u);
    for (size_t i = 0; i < record.size(); ++i) record[i] = size != 0 ? data[i % size] : 0;
    FUZZ_CHECK(Stadium_CheckReplayRecord(record.data(), static_cast<uint32_t>(record.size() - 1)) == 1,
               "the stadium refused a record of its own size");
    FUZZ_CHECK(Stadium_CheckReplayRecord(record.data(), static_cast<uint32_t>(record.size())) == 0,
               "a record of another size accepted");
    Stadium_PlayReplayFrame(record.data(), record.data() + 1, 0.5f);
    Stadium_DrawReplayModule();
}

void Use(const STADIUM_SCENES& scenes, const uint8_t* data, uint32_t size)
{
    Rand_GlobalSeed(0x5EED);
    Stadium_LoadScenes(&scenes);
    FUZZ_CHECK(Stadium_IsLoaded() == 1, "the stadium did not load");
    alignas(16) CAMERA_VIEW view;
    View_InitPerspective(&view, nullptr);
    View_Apply(&view);  // the outdoor court's sky and glows draw round the current view
    for (int32_t state = -1; state <= 11; ++state) {
        Stadium_SetBoardState(state);
        Stadium_Update(0.4f);
        for (int32_t busy = 0; busy < 2; ++busy) {
            Game_SetBusy(busy);
            Stadium_DrawModule();
            Stadium_DrawReplayModule();
        }
        Game_SetBusy(0);
    }
    PlayRecords(data, size);
    float tint[4];
    Stadium_GetCrowdTint(tint);
    const int32_t seats = Stadium_GetHomeBenchSeatCount() + Stadium_GetAwayBenchSeatCount();
    FUZZ_CHECK(seats >= 0 && seats <= 2 * STADIUM_BENCH_SEATS, "more seats than the benches hold");
    VECTOR4 p;
    int32_t f;
    for (int32_t i = -1; i <= 20; ++i) {
        Stadium_GetHomeBenchSeat(i);
        Stadium_GetAwayBenchSeatFacing(i);
        Stadium_GetStationSpot8(i, &p, &f);
        Stadium_GetStationSpot11(i, &p, &f);
        Stadium_GetCameraTarget(i, &p);
        Stadium_GetHomePracticeSpot(i, &p);
    }
    VECTOR4 stand[STADIUM_STAND_SPOTS];
    int32_t standFacings[STADIUM_STAND_SPOTS];
    for (int32_t list = -1; list <= 2; ++list) {
        const int32_t n = StadiumSpots_Get(list, stand, standFacings);
        FUZZ_CHECK(n >= 0 && n <= STADIUM_STAND_SPOTS, "more standing spots than a list holds");
    }
    Stadium_GetCrowdReferenceHeight();
    Stadium_GetCameraPosition(Hash_Wide(u"PRESSBOX"), &p);
    FUZZ_CHECK(Stadium_GetFlightCount() <= STADIUM_MAX_FLIGHTS, "more than six flights");
    for (int32_t i = 0; i < 8; ++i) {
        if (Stadium_PlayFlight(i)) {
            Stadium_Update(0.5f);
            Stadium_GetFlightView(&view);
        }
    }
    Stadium_Unload();
}

void Run(const uint8_t* data, uint32_t size)
{
    FUZZ_RESOURCE_ENV& env = *Fuzz_SceneEnv();
    StandIn_Reset();
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("stadium.iff"), data, size), "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("stadium.iff");
    const uint32_t before = env.heap.GetAllocatedCount();
    View_ModuleInit();
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            const STADIUM_SCENES scenes{Scene(&env, STADIUM_ARENA_SCENE), Scene(&env, STADIUM_COURTSIDE_SCENE),
                                        Scene(&env, STADIUM_FLIGHT_SET), Scene(&env, STADIUM_LOCATOR_SET),
                                        Scene(&env, STADIUM_CAMERA_POSITIONS)};
            // As an arena game, then as a street game at night on an outdoor court (its sky, trees,
            // lamps and moon come from the arena scene then).
            Use(scenes, data, size);
            ARENA_RECORD outdoor{};
            outdoor.kind = 3;
            GAME_SETTINGS* settings = GameSettings_GetRecord();
            const GAME_SETTINGS kept = *settings;
            settings->gameType = 7;
            settings->timeOfDay = 1;
            settings->arena = &outdoor;
            Use(scenes, data, size);
            settings->gameType = kept.gameType;
            settings->timeOfDay = kept.timeOfDay;
            settings->arena = kept.arena;
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    const STADIUM_STATE zero{};
    FUZZ_CHECK(std::memcmp(Stadium_GetState(), &zero, sizeof zero) == 0, "the unload left the stadium's record");
    View_ModuleShutdown();
    StandIn_Reset();
    env.CheckClean(before, "a stadium archive");
}

const FUZZ_TARGET kTarget = {"stadium", Seeds, Run, 1u << 17};

}  // namespace

FUZZ_REGISTER(kTarget)
