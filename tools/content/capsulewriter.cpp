/*
 * Packs capsule pairs and sphere records into one flat resource that can be added to an archive.
 */
#include "tools/content/capsulewriter.h"

#include <cstring>

SCOCS_SPHERE CapsuleWriter_Sphere(NAME_HASH boneA, const float offsetA[3], NAME_HASH boneB, const float offsetB[3],
                                  float valueA, float valueB)
{
    SCOCS_SPHERE s;
    // Clears whatever the assignments below do not set, so equal arguments give equal bytes.
    std::memset(&s, 0, sizeof s);
    std::memcpy(s.offsetA, offsetA, sizeof s.offsetA);
    std::memcpy(s.offsetB, offsetB, sizeof s.offsetB);
    s.boneA = boneA;
    s.boneB = boneB;
    s.valueA = valueA;
    s.valueB = valueB;
    return s;
}

std::vector<uint8_t> CapsuleWriter_Write(const CAPSULE_WRITER_SET& set)
{
    const int32_t capsules = static_cast<int32_t>(set.capsules.size());
    const int32_t spheres = static_cast<int32_t>(set.spheres.size());
    // Two capsules end at byte 24, so the spheres start at 32; the gap stays zero from the
    // vector's fill.
    const uint32_t sphereAt = CapsuleSet_SphereOffset(capsules);
    std::vector<uint8_t> out(sphereAt + 80u * static_cast<uint32_t>(spheres), 0);
    std::memcpy(out.data(), &capsules, 4);
    std::memcpy(out.data() + 4, &spheres, 4);
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (capsules > 0) std::memcpy(out.data() + 8, set.capsules.data(), 8u * static_cast<uint32_t>(capsules));
    if (spheres > 0) std::memcpy(out.data() + sphereAt, set.spheres.data(), 80u * static_cast<uint32_t>(spheres));
    return out;
}

uint32_t CapsuleWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                    const CAPSULE_WRITER_SET& set)
{
    const uint32_t r = writer->AddResource(name, SCOCS_RESOURCE_TYPE);
    writer->SetData(r, block, CapsuleWriter_Write(set));
    return r;
}
