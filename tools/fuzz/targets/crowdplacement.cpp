// Crowd placements: the input is one resource's data, put into a static archive by the archive
// writer and loaded through the placement handler. What loads is classified kind by kind and its
// first seat quad found, then unloaded (which must give back the stored offsets).
#include <vector>

#include "common/code/content/crowd.h"
#include "tools/content/crowdwriter.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

constexpr NAME_HASH kPackage = 0xC40D0000u;
constexpr NAME_HASH kName = 0x99u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    CROWD_WRITER_PLACEMENT p;
    for (float y : {0.0f, 100.0f, 300.0f, 1200.0f}) p.quads.push_back(CrowdWriter_Quad(y, y, 10));
    p.groups.push_back({CrowdWriter_Spectator(0, -200, 0), CrowdWriter_Spectator(1, 250, 0),
                        CrowdWriter_Spectator(2, 1000, 0)});
    p.groups.push_back({CrowdWriter_Spectator(3, 600, 5)});
    out->push_back(CrowdWriter_Write(p));
    out->push_back(CrowdWriter_Write(CROWD_WRITER_PLACEMENT{}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static CROWD_PLACEMENT_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, CROWD_PLACEMENT_RESOURCE_TYPE, data, size, "crowd.iff",
                         "a crowd placement", [](void* d) {
        const CROWD_PLACEMENT* p = static_cast<const CROWD_PLACEMENT*>(d);
        static CROWD_RENDERER renderer;
        static CROWD_SETTINGS settings = {0, nullptr, {-100, 200, 500}, {10, 100, 1000}, 1000.0f};
        const float heights[4] = {-100, 200, 500, 1000}, distances[4] = {10, 100, 1000, 3.4e38f};
        const VECTOR4 planes[5] = {{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}};
        const VECTOR4 t = {0, 0, 0, 0};
        CrowdRenderer_Init(&renderer, p, &settings, nullptr, 1.0f);
        for (int32_t k = 0; k < p->groupCount && k < 64; ++k) {
            CrowdRenderer_Classify(&renderer, k, heights, distances, planes, &t);
            for (uint32_t b = 0; b < CROWD_LOD_COUNT; ++b)
                FUZZ_CHECK(renderer.bucketCount[b] >= 0 && renderer.bucketCount[b] <= CROWD_MAX_GROUP,
                           "a bucket past its 384 places");
        }
        const int32_t first = CrowdRenderer_FirstSeatQuad(&renderer);
        FUZZ_CHECK(first >= 0 && first <= p->quadCount, "the first seat quad lies outside the quads");
    });
}

const FUZZ_TARGET kTarget = {"crowdplacement", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
