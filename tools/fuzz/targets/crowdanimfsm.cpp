// Crowd animation state machines: the input is one resource's data, put into a static archive by
// the archive writer and loaded through the machine handler. What loads is walked as the crowd
// walks it: every state's groups and every group's successors, whose kinds and flags are read.
#include <vector>

#include "common/code/arena/crowdanim.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/game/crowdscenewriter.h"

namespace {

constexpr NAME_HASH kPackage = 0xC40D0001u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(CrowdFsmWriter_Write(CrowdSceneWriter_Machine(0)));
    out->push_back(CrowdFsmWriter_Write(CrowdSceneWriter_Machine(1)));
    CROWD_FSM_WRITER held;
    held.states = {{1, 2, 0, 1, 3, true, true, 2}, {3, 4, 1, 0, 0, false, false, 7}};
    held.groups = {{2.0f, 4.0f, {1, 0}}, {0.0f, 0.0f, {}}};
    out->push_back(CrowdFsmWriter_Write(held));
    out->push_back(CrowdFsmWriter_Write(CROWD_FSM_WRITER{}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static CROWDANIM_FSM_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, CROWDANIM_MACHINE_NAMES[0], CROWDANIM_FSM_TYPE, data, size, "crowd.iff",
                         "a crowd state machine", [](void* d) {
        const CROWDANIM_FSM* f = static_cast<const CROWDANIM_FSM*>(d);
        uint32_t sum = 0;
        for (int32_t i = 0; i < f->stateCount; ++i) {
            const CROWDANIM_STATE& s = f->states[i];
            FUZZ_CHECK(s.exitGroup >= 0 && s.exitGroup < f->groupCount, "an exit group outside the table");
            FUZZ_CHECK(s.homeGroup >= 0 && s.homeGroup < f->groupCount, "a home group outside the table");
            const CROWDANIM_GROUP& g = f->groups[s.exitGroup];
            for (int32_t j = 0; j < (g.successorCount & 0x7FFF); ++j) {
                const int32_t next = g.successors[j];
                FUZZ_CHECK(next >= 0 && next < f->stateCount, "a successor outside the states");
                sum += static_cast<uint32_t>(f->states[next].kind) + f->states[next].flags;
            }
        }
        (void)sum;
    });
}

const FUZZ_TARGET kTarget = {"crowdanimfsm", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
