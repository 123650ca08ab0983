// The list widget per frame with no device behind the draws (the null device): a 30-row,
// 12-column list built, updated and drawn flat, and the same drawn as the 3D spreadsheet over the
// sample folder's cell plates; and sorting 500 rows by a column against std::stable_sort of the
// same keys.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/code/menus/layout.h"
#include "common/code/menus/list3d.h"
#include "common/code/menus/liststyle.h"
#include "common/code/menus/menulist.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// Static tables describe one list, and their bindings call the small functions below for the row
// count, row ids and cell values. The frame benchmarks run a list's whole life in each iteration
// inside a LIST_ENV, which starts the engine parts and loads the scenes beforehand. The sort
// benchmark needs only the text pool and sorts one list over and over, while its peer sorts plain
// key and id pairs from the same Value function. The row count is shared state: the sort benchmark
// raises it before building its list and puts it back afterwards.
int32_t g_rows = 30;
int32_t Rows() { return g_rows; }
uint32_t RowId(int32_t row) { return static_cast<uint32_t>(row); }
// Keys are scattered but repeatable: in column 0, row 1 gives 919 and row 2 gives 838. As 7919
// shares no factor with 1000, the 500 rows of a column get 500 different keys, so the sorts meet
// no ties. The largest sum, at row 499 and column 11, is 5,103,600, well inside int32_t.
int32_t Value(int32_t row, int32_t column) { return (row * 7919 + column * 104729) % 1000; }

const LIST_BINDING kRows = {ListFn(&Rows), ListArgs(0), {}};
const LIST_BINDING kRowId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kValue = {ListFn(&Value), ListArgs(2, LIST_ARG_ROW, LIST_ARG_COLUMN), {}};
const LIST_COLUMN kColumn = {ListFormat(LIST_KIND_INT, 0, 2, 44), &kValue, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
// One column stands here twelve times; its binding takes the column index, so each position still
// has its own values. The null ends the array. Both sort benchmarks repeat the twelve as their
// modulus, so the numbers must change together.
const LIST_COLUMN* const kColumns[] = {&kColumn, &kColumn, &kColumn, &kColumn, &kColumn, &kColumn, &kColumn,
                                       &kColumn, &kColumn, &kColumn, &kColumn, &kColumn, nullptr};
const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kRows, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumns};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};

// The style is shifted into the flag word beside the cursor and bar flags; the callers pass 0 for
// 3D and 1 for flat.
LIST_DESCRIPTOR Descriptor(uint32_t style)
{
    return LIST_DESCRIPTOR{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR | LIST_DESC_ACCENT | LIST_DESC_VBAR | LIST_DESC_HBAR |
                               (style << LIST_DESC_STYLE_SHIFT),
                           0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
}

// The engine with the list scenes loaded, as the sample folder's shared archive carries them.
struct LIST_ENV {
    std::string folder;
    std::unique_ptr<ZQSTATICCONTEXT> context;
    bool ok = false;
    LIST_ENV()
    {
        Lib_RunInitFunctions(Lib_GetState());
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        LayoutHandlers_Register();
        // The process id keeps two runs at the same time from sharing a folder, which the
        // destructor deletes whole.
        folder = (std::filesystem::temp_directory_path() / ("hoop_menulist_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/lists.iff";
        // Returning here leaves ok false and context null. The object still counts as constructed,
        // so the destructor runs and undoes the start-up above, which is why it tests context.
        if (!Archive_SaveFile(path, MenuSample_ListScenesArchive())) return;
        // Widens byte by byte, which gives the right path only while it is plain ASCII.
        const std::u16string wide(path.begin(), path.end());
        context.reset(new ZQSTATICCONTEXT());
        ok = Resource_LoadContext(Resource_GetGlobal(), context.get(), 0x715B0000u, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                  u"bench", 1) != 0;
    }
    ~LIST_ENV()
    {
        // The context goes first, while the layout and model handlers registered for its resources
        // are still in place.
        if (context) context->Unload();
        LayoutHandlers_Unregister();
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        TextPool_Shutdown();
        std::filesystem::remove_all(folder);
    }
};

void Frame(benchmark::State& state, uint32_t style)
{
    LIST_ENV env;
    if (!env.ok) {
        state.SkipWithError("the list scenes did not load");
        return;
    }
    const LIST_DESCRIPTOR d = Descriptor(style);
    MENU_LIST list;
    MenuList_Reset(&list);
    int32_t drawn3d = 0;
    for (auto _ : state) {
        // Building and clearing sit inside the timed loop, so the figure covers them as well as
        // the update and both draw calls.
        MenuList_InitFromDescriptor(&list, &d, nullptr, 20.0f, 620.0f, 20.0f, 440.0f);
        MenuList_CursorDown(&list);
        MenuList_Update(&list, nullptr);
        drawn3d += MenuList3D_Draw(&list);
        MenuList_Draw(&list);
        MenuList_Clear(&list);
    }
    // This is the sum over the whole run, not per frame, so it grows with the iteration count.
    state.counters["3d_draws"] = static_cast<double>(drawn3d);
}

void BM_ListFrameFlat(benchmark::State& state) { Frame(state, 1); }
void BM_ListFrame3D(benchmark::State& state) { Frame(state, 0); }
BENCHMARK(BM_ListFrameFlat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListFrame3D)->Unit(benchmark::kMicrosecond);

void BM_ListSort500(benchmark::State& state)
{
    TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
    // Must come before the list is built, because the row count binding reads g_rows when it is
    // called.
    g_rows = 500;
    const LIST_DESCRIPTOR d = Descriptor(1);
    MENU_LIST list;
    MenuList_Reset(&list);
    MenuList_InitFromDescriptor(&list, &d, nullptr, 20.0f, 620.0f, 20.0f, 440.0f);
    int32_t column = 0;
    for (auto _ : state) {
        // Odd columns pass 1 and even columns 0, the same alternation the peer uses for descending
        // order.
        MenuList_SortByColumn(&list, column, column & 1);
        column = (column + 1) % 12;
    }
    MenuList_Clear(&list);
    g_rows = 30;
    TextPool_Shutdown();
}
BENCHMARK(BM_ListSort500)->Unit(benchmark::kMicrosecond);

void BM_StableSort500(benchmark::State& state)
{
    struct ROW {
        int32_t key;
        int32_t id;
    };
    std::vector<ROW> base(500), rows;
    int32_t column = 0;
    for (auto _ : state) {
        // Filling and copying the rows is timed along with the sort. Each pass starts from row
        // order, not from the last result.
        for (int32_t r = 0; r < 500; ++r) base[r] = ROW{Value(r, column), r};
        rows = base;
        const bool descending = column & 1;
        std::stable_sort(rows.begin(), rows.end(), [descending](const ROW& a, const ROW& b) {
            return descending ? a.key > b.key : a.key < b.key;
        });
        benchmark::DoNotOptimize(rows.data());
        column = (column + 1) % 12;
    }
}
BENCHMARK(BM_StableSort500)->Unit(benchmark::kMicrosecond);

}  // namespace
