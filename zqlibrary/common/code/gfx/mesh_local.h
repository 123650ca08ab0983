// Shared by the mesh, node, channel and model sources: self-relative references.
#pragma once

#include <cstdint>

// A stored reference: 0 = none, else the field's own address + value - 1.
template <class T>
inline void Ref_Resolve(T*& field)
{
    uint32_t v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field));
    field = v == 0 ? nullptr : reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(&field) + v - 1);
}
template <class T>
inline void Ref_Restore(T*& field)
{
    uintptr_t a = reinterpret_cast<uintptr_t>(field);
    field = reinterpret_cast<T*>(a == 0 ? 0 : a - reinterpret_cast<uintptr_t>(&field) + 1);
}
// Where a stored reference points, without changing it; 0 for none.
inline uintptr_t Ref_Target(const void* field)
{
    uint32_t v = *static_cast<const uint32_t*>(field);
    return v == 0 ? 0 : reinterpret_cast<uintptr_t>(field) + v - 1;
}

struct MODEL_TIMERS {
    int64_t total, materialApply, unused0, palette, subsets, unused1, morph;
};
MODEL_TIMERS* Model_Timers();
struct PROFILER_GRAPH;
// The "Model" row (the module's end-frame callback adds it to the device's graph while shown).
void Model_AddGraphRow(PROFILER_GRAPH* graph);
