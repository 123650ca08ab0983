// One front-end frame (the main controller's update and draw) of the title page over its
// writer-made "title" layout, and of a screen whose backdrop plays movie set 5 on both screens
// (the movies decoding as the frames go, one frame of 1/60 s each), against the same frame of a
// screen with no front-end content at all; and of the team select's layout standing on the
// front-end templates' backdrop, its movie screens playing set 5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/code/shell/credits.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/onlineprivacy.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/menuresources.h"
#include "common/code/menus/movieplayers.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tools/archive/archive.h"
#include "tools/frontend/frontendwriter.h"
#include "tools/menus/menuwriters.h"
#include "video/movie.h"
#include "zqresource/context.h"

namespace {

int64_t g_ticks = 0;
int64_t ReadTicks() { return g_ticks; }

const MENU_DEFINITION kPlain = {nullptr, u"BenchPlain", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, 0, 0, 0, 0};
const MENU_DEFINITION kMovies = {nullptr, u"BenchMovies", nullptr, Menu_StandardHandler, 0, nullptr, 5, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, 0, 0, 0, 0};
const MENU_DEFINITION kBackdropList = {nullptr, u"BenchBackdrop", nullptr, Menu_StandardHandler, 0, nullptr, 5, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"team_select",
                                      nullptr, nullptr, 0, 0, 0, 0};

// The program's registry with the layout and movie handlers, the title and movie archives loaded.
struct FRONTEND_BENCH_ENV {
    std::string folder;
    std::vector<std::unique_ptr<ZQSTATICCONTEXT>> contexts;

    FRONTEND_BENCH_ENV()
    {
        Lib_RunInitFunctions(Lib_GetState());
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        LayoutHandlers_Register();
        OnlinePrivacy_Register();  // the front-end archive carries the privacy text, as the program's front end loads it
        Credits_RegisterHandler();  // and the credits
        MovieHandler_Register();
        Movie_SetTickSource(ReadTicks);
        Movie_StartModule();
        folder = (std::filesystem::temp_directory_path() / ("hoop_frontend_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        Load("titlepage.iff", MenuSample_TitlePageArchive(), TITLEPAGE_CONTEXT_HASH);
        Load("left.iff", FrontEndWriter_MovieArchive(0, 30).WriteStatic(), MOVIE_PACKAGE_LEFT);
        Load("right.iff", FrontEndWriter_MovieArchive(1, 30).WriteStatic(), MOVIE_PACKAGE_RIGHT);
        Load("frontend.iff", FrontEndWriter_MenusArchive(), FRONTEND_CONTEXT_MENUS);
        StandIn_Reset();
        InputSync_Init();
        Menu_InitSystem();
    }
    ~FRONTEND_BENCH_ENV()
    {
        MoviePlayers_StopAll();
        MoviePlayers_WaitIdle();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        InputSync_Shutdown();
        for (std::unique_ptr<ZQSTATICCONTEXT>& c : contexts) c->Unload();
        Movie_StopModule();
        Movie_SetTickSource(nullptr);
        MovieHandler_Unregister();
        OnlinePrivacy_Unregister();
        Credits_UnregisterHandler();
        LayoutHandlers_Unregister();
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        StandIn_Reset();
        std::filesystem::remove_all(folder);
    }
    void Load(const std::string& name, const std::vector<uint8_t>& bytes, NAME_HASH package)
    {
        const std::string path = folder + "/" + name;
        Archive_SaveFile(path, bytes);
        const std::u16string wide(path.begin(), path.end());
        std::unique_ptr<ZQSTATICCONTEXT> c(new ZQSTATICCONTEXT());
        if (Resource_LoadContext(Resource_GetGlobal(), c.get(), package, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                 u"bench", 1)) {
            contexts.push_back(std::move(c));
        }
    }
};

constexpr int32_t kTitleFramesShown = static_cast<int32_t>(TITLEPAGE_IDLE_SECONDS * 60.0f) / 2;

void RunFrames(benchmark::State& state, const MENU_DEFINITION* root)
{
    FRONTEND_BENCH_ENV env;
    const int32_t id = Menu_CreateController(root, 0);
    Main_SetMenuSystem(id);
    FrontendTemplates_Bind();
    int32_t frames = 0;
    for (auto _ : state) {
        // The title shown again before its idle count runs out: this times the title's frame, and
        // the attract game it would start needs a roster this set-up does not load.
        if (root == &TitlePage_Menu && ++frames % kTitleFramesShown == 0) {
            state.PauseTiming();
            TitlePage_OnShown(Menu_GetControllerById(id));
            state.ResumeTiming();
        }
        g_ticks += Time_TicksPerSecond() / 60;
        Lib_Update();
        Menu_UpdateController(id, 1.0f / 60.0f);
        Menu_DrawController(id);
        if (StandIn_CallCount() > 60000) {
            state.PauseTiming();
            StandIn_ClearLog();
            state.ResumeTiming();
        }
    }
    if (root != &kPlain && root != &TitlePage_Menu && MoviePlayer_GetTexture(0) == nullptr)
        state.SkipWithError("the movies did not play");
    if (root == &kBackdropList && (FrontendTemplates_Get(1)->layout == nullptr || Menu_GetLayout(Menu_GetControllerById(id)) == nullptr))
        state.SkipWithError("the backdrop template or the team select's layout is missing");
}

void BM_FrontEndFramePlainScreen(benchmark::State& state) { RunFrames(state, &kPlain); }
BENCHMARK(BM_FrontEndFramePlainScreen);

void BM_FrontEndFrameTitlePage(benchmark::State& state) { RunFrames(state, &TitlePage_Menu); }
BENCHMARK(BM_FrontEndFrameTitlePage);

void BM_FrontEndFrameBackdropMovies(benchmark::State& state) { RunFrames(state, &kMovies); }
BENCHMARK(BM_FrontEndFrameBackdropMovies);

void BM_FrontEndFrameListOnTheBackdrop(benchmark::State& state) { RunFrames(state, &kBackdropList); }
BENCHMARK(BM_FrontEndFrameListOnTheBackdrop);

}  // namespace
