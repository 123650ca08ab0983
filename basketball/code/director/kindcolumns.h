// What the game-event kinds' tables share: the value's reference, bit fields of a value word, the
// view columns that hand the same value on as another kind, the table's end entry and its entry
// in the kind directory.
#pragma once

#include <array>
#include <cstdint>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/director/dirvalue.h"
#include "common/code/director/variables.h"

namespace dirkinds {

template <typename T> T* Ref(const DIRECTOR_VALUE* v) { return reinterpret_cast<T*>(static_cast<uintptr_t>(v->value.word)); }
inline GAME_EVENT* EventOf(const DIRECTOR_VALUE* v) { return Ref<GAME_EVENT>(v); }
inline int32_t Field(int32_t word, int32_t shift, int32_t width) { return (word >> shift) & ((1 << width) - 1); }

constexpr auto Object = &DirValue_ObjectColumn;
constexpr auto Plain = &DirValue_PlainColumn;
constexpr auto Only = &DirValue_ObjectOnlyColumn;
constexpr DIRECTOR_COLUMN kEnd{0, 0, {}};

// The same value as another kind, copied unchecked.
template <uint32_t Kind> int32_t Same(const DIRECTOR_VALUE* object, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_CopyAs(out, object, Kind);
}
template <uint32_t Kind> int32_t SameOnly(const DIRECTOR_VALUE* object, DIRECTOR_VALUE* out)
{
    return DirValue_CopyAs(out, object, Kind);
}
template <uint32_t Kind> int32_t Namespace(const DIRECTOR_VALUE*, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, Kind, 0); }

// Tables end with an empty entry the count leaves out.
template <size_t N> DIRVALUE_KIND_ENTRY Entry(uint32_t kind, const std::array<DIRECTOR_COLUMN, N>& columns)
{
    return DIRVALUE_KIND_ENTRY{kind, {columns.data(), static_cast<uint32_t>(N - 1)}};
}

}  // namespace dirkinds
