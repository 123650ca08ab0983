// The franchise's saved block packed from and unpacked into a franchise whose inbox, news lists and
// transaction log are full, against a plain copy of the image's 283,760 bytes: the conversions of
// references and counts should stay a small multiple of the copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/gamemodes/news.h"
#include "tests/support/sim_league.h"

namespace {

// Fills the one franchise state that Franchise_GetState returns with full lists, packs it once
// into a block, and clears it again on destruction. The pack benchmark repeats the packing into
// its own buffer, while the unpack benchmark reads the fixture's block back into the same state.
// Both check the loaded flag before their timed loop, and the plain copy needs no fixture at all.
struct SAVE_BENCH {
    SIM_LEAGUE league;
    bool loaded;
    std::vector<uint8_t> block;
    SAVE_BENCH() : loaded(league.Load()), block(FRANCHISE_SAVE_BLOCK_SIZE)
    {
        GameMode_SetType(LEAGUE_MODE_FRANCHISE);
        FRANCHISE_STATE* s = Franchise_GetState();
        // The state outlives any one fixture, so it starts from zero and what isn't set below
        // doesn't depend on an earlier benchmark.
        std::memset(s, 0, sizeof *s);
        const int32_t player = static_cast<int32_t>(reinterpret_cast<uintptr_t>(league.Team(0)->players[0]));
        const int32_t team = static_cast<int32_t>(reinterpret_cast<uintptr_t>(league.Team(1)));
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
            s->inboxCount[slot] = INBOX_CAPACITY;
            for (INBOX_MESSAGE& m : s->inbox[slot]) {
                m.type = 14;
                m.argCount = 0;
            }
        }
        for (int32_t l = 0; l < NEWS_LISTS; ++l) {
            s->published[l].count = s->pending[l].count = NEWS_LIST_CAPACITY;
            for (int32_t i = 0; i < NEWS_LIST_CAPACITY; ++i)
                for (NEWS_ITEM* item : {&s->published[l].items[i], &s->pending[l].items[i]}) {
                    item->type = 26;
                    item->paramCount = 2;
                    // One player and one team reference per item, in both the published and the
                    // pending list.
                    item->params[0] = {NEWS_PLAYER, player};
                    item->params[1] = {NEWS_TEAM, team};
                }
        }
        s->transactions.count = TRANSACTION_LOG_ENTRIES;
        for (TRANSACTION_ENTRY& e : s->transactions.entries) {
            e.argCount = 2;
            e.args[0] = {TRANSACTION_ARG_PLAYER, player};
            e.args[1] = {TRANSACTION_ARG_INT, 3};
        }
        for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) s->standingsOrder[t] = s->powerRanking[t] = s->previousRanking[t] = 255;
        for (auto& generation : s->slots)
            for (USER_TEAM_SLOT& u : generation) u.team = nullptr;
        // Packed last, once the state is full, so the block holds all of the above for the unpack
        // benchmark.
        Franchise_PackSaveImage(block.data());
    }
    // A copy would clear the shared state and unload the league a second time when destroyed.
    SAVE_BENCH(const SAVE_BENCH&) = delete;
    SAVE_BENCH& operator=(const SAVE_BENCH&) = delete;
    ~SAVE_BENCH()
    {
        // Cleared before the league unloads, since the items hold references to its players and
        // team.
        std::memset(Franchise_GetState(), 0, sizeof(FRANCHISE_STATE));
        league.Unload();
    }
};

void BM_FranchiseImagePlainCopy(benchmark::State& state)
{
    std::vector<uint8_t> from(FRANCHISE_SAVE_IMAGE_SIZE, 0x5A), to(FRANCHISE_SAVE_IMAGE_SIZE);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), FRANCHISE_SAVE_IMAGE_SIZE);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so it can't drop the repeated copies.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FranchiseImagePlainCopy);

void BM_FranchiseImagePack(benchmark::State& state)
{
    SAVE_BENCH b;
    if (!b.loaded) {
        state.SkipWithError("league not loaded");
        return;
    }
    std::vector<uint8_t> out(FRANCHISE_SAVE_BLOCK_SIZE);
    for (auto _ : state) {
        Franchise_PackSaveImage(out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FranchiseImagePack);

void BM_FranchiseImageUnpack(benchmark::State& state)
{
    SAVE_BENCH b;
    if (!b.loaded) {
        state.SkipWithError("league not loaded");
        return;
    }
    // Each pass unpacks the same block over the same state, so the iterations do equal work.
    for (auto _ : state) {
        if (!Franchise_UnpackSaveImage(b.block.data(), FRANCHISE_SAVE_BLOCK_SIZE)) {
            state.SkipWithError(Franchise_GetLoadError());
            return;
        }
        // The result lands in the shared state, not in a local that DoNotOptimize could name.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FranchiseImageUnpack);

}  // namespace
