// Cloth resources: the input is one resource's data, put into a static archive by the archive
// writer and loaded through the cloth handler. What loads is simulated in place and through an
// instance in both builds (reset, a step, the vertices), on a pose of as many joints as its skin
// names, then unloaded.
#include <cstring>
#include <new>
#include <vector>

#include "common/code/animation/cloth.h"
#include "tools/cloth/clothwriter.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

constexpr NAME_HASH kPackage = 0xC1070000u;
constexpr NAME_HASH kName = 0x5EEDu;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(ClothWriter_Write(ClothWriter_Jersey(1, 0)));
    out->push_back(ClothWriter_Write(ClothWriter_Shorts(2)));
    CLOTH_WRITER_DESC local = ClothWriter_Jersey(4, 2);
    local.localSpace = true;
    out->push_back(ClothWriter_Write(local));
}

void Simulate(CLOTH_RESOURCE* cloth, int32_t vector, const float* joints, CLOTH_VERTEX* vertices)
{
    const VECTOR4 down{0.0f, -1.0f, 0.0f, 0.0f};
    Cloth_ResetBuild(vector, cloth, joints, 1.1f);
    Cloth_StepBuild(vector, cloth, &down, 1.0f / 60.0f, joints, 1.1f);
    Cloth_WriteVerticesBuild(vector, cloth, vertices);
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static CLOTHRESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, CLOTH_RESOURCE_TYPE, data, size, "cloth.iff", "a cloth resource",
                         [](const void* d) {
        CLOTH_RESOURCE* cloth = static_cast<CLOTH_RESOURCE*>(const_cast<void*>(d));
        FUZZ_CHECK(Cloth_ParticleCount(cloth) <= CLOTH_MAX_PARTICLES, "a loaded cloth has more particles than indices reach");
        std::vector<float> joints(12 * (cloth->jointsNeeded > 0 ? cloth->jointsNeeded : 1), 0.0f);
        for (size_t j = 0; j < joints.size(); j += 12) {
            joints[j + 0] = joints[j + 5] = joints[j + 10] = 1.0f;
            joints[j + 7] = 100.0f;
        }
        std::vector<CLOTH_VERTEX> vertices(Cloth_VertexCount(cloth) + 1);
        const uint32_t bytes = Cloth_InstanceSize(cloth, CLOTH_INSTANCE_CAPSULE_COPY);
        void* buffer = ::operator new(bytes, std::align_val_t(CLOTH_INSTANCE_ALIGNMENT));
        CLOTH_INSTANCE* instance = Cloth_CreateInstance(cloth, buffer, CLOTH_INSTANCE_CAPSULE_COPY);
        FUZZ_CHECK(instance != nullptr, "an aligned buffer is refused");
        Cloth_SetCapsuleRadii(instance, 0, 2.0f, 3.0f);
        for (int32_t vector = 0; vector < 2; ++vector) Simulate(instance, vector, joints.data(), vertices.data());
        ::operator delete(buffer, std::align_val_t(CLOTH_INSTANCE_ALIGNMENT));
        Simulate(cloth, 1, joints.data(), vertices.data());
    });
}

const FUZZ_TARGET kTarget = {"cloth", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
