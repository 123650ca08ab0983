// Scene snapshots: the input is a photo's record, in an archive loaded through the snapshot
// handler; a record that loads is one whose slots, positions and holders are in range, and a
// picture drawn from it over two teams names only their players and leaves nothing behind.
#include <cstring>

#include "hpl/code/menus/snapshot.h"
#include "common/code/roster/rosterrecords.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/game/snapshotwriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    for (int32_t kind : {SNAPSHOT_WRITER_JUMPER, SNAPSHOT_WRITER_STEAL, SNAPSHOT_WRITER_TROPHY}) {
        const SCENE_SNAPSHOT s = SnapshotWriter_Picture(kind, kind % 2);
        const auto* p = reinterpret_cast<const uint8_t*>(&s);
        out->push_back(FUZZ_INPUT(p, p + sizeof s));
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static const bool registered = (Resource_RegisterHandler(&env.global, Snapshot_GetHandler()), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, SNAPSHOT_PACKAGE, SNAPSHOT_NAME, SNAPSHOT_RESOURCE_TYPE, data, size, "snapshot.iff", "a snapshot",
                         [](void* block) {
                             const auto* s = static_cast<const SCENE_SNAPSHOT*>(block);
                             for (const SNAPSHOT_ACTOR& a : s->actors) {
                                 FUZZ_CHECK(a.side >= 0 && a.side <= SNAPSHOT_EMPTY_SIDE, "a side of %d loaded", a.side);
                                 FUZZ_CHECK(a.position >= 0 && a.position <= SNAPSHOT_EMPTY_POSITION, "a position of %d loaded", a.position);
                             }
                             FUZZ_CHECK(s->ball.holder <= SNAPSHOT_NOBODY, "a ball holder of %u loaded", s->ball.holder);
                             // Two teams of five: every slot shows one of them or nobody.
                             static PLAYER_RECORD players[2][5];
                             static TEAM_RECORD teams[2];
                             for (int32_t t = 0; t < 2; ++t) {
                                 teams[t] = TEAM_RECORD{};
                                 for (int32_t i = 0; i < 5; ++i) {
                                     players[t][i] = PLAYER_RECORD{};
                                     players[t][i].position = static_cast<uint8_t>(i);
                                     teams[t].players[i] = &players[t][i];
                                 }
                                 teams[t].playerCount = 5;
                             }
                             Snapshot_InitScratch();
                             Snapshot_Apply(s, &teams[0], &teams[1], &players[1][2]);
                             const SNAPSHOT_SCRATCH* k = Snapshot_GetScratch();
                             for (const SNAPSHOT_SLOT& slot : k->slots) {
                                 const PLAYER_RECORD* p = slot.player;
                                 FUZZ_CHECK(p == nullptr || (p >= &players[0][0] && p <= &players[1][4]), "a slot shows a stranger");
                             }
                             Snapshot_ReleaseScratch();
                             FUZZ_CHECK(Snapshot_GetScratch()->block == nullptr, "the scratch block outlives its release");
                         });
}

const FUZZ_TARGET kTarget = {"snapshot", Seeds, Run, 1u << 13};

}  // namespace
FUZZ_REGISTER(kTarget)
