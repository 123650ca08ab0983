// What the game-event kinds' tables share: the value's reference, bit fields of a value word, the
// view columns that hand the same value on as another kind, the table's end entry and its entry
// in the kind directory.
#pragma once

#include <array>
#include <cstdint>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/director/dirvalue.h"
#include "common/code/director/variables.h"

namespace dirkinds {

template <typename T> T* Ref(const DIRECTOR_VALUE* v) { return reinterpret_cast<T*>(static_cast<uintptr_t>(v->value.word)); }
inline GAME_EVENT* EventOf(const DIRECTOR_VALUE* v)
{
    GAME_EVENT* e = Ref<GAME_EVENT>(v);
    return GameEvent_IsHeld(e) ? e : nullptr;
}
inline int32_t Field(int32_t word, int32_t shift, int32_t width) { return (word >> shift) & ((1 << width) - 1); }

// Searches around an event within its possession; none for an empty event or one whose
// possession has left the log's window (its start marker is gone, so nothing is walked from it).
inline int32_t PossessionOf(const GAME_EVENT* e) { return e != nullptr ? EventLog_GetEventPossession(e) : -1; }
inline GAME_EVENT* LatestInPossession(const GAME_EVENT* e, int32_t type)
{
    const int32_t p = PossessionOf(e);
    return p != -1 ? EventLog_FindInPossession(p, type) : nullptr;
}
inline GAME_EVENT* BeforeInPossession(const GAME_EVENT* e, int32_t type)
{
    const int32_t p = PossessionOf(e);
    return p != -1 ? EventLog_FindPreviousInPossession(p, type, e) : nullptr;
}
inline GAME_EVENT* AfterInPossession(const GAME_EVENT* e, int32_t type)
{
    const int32_t p = PossessionOf(e);
    return p != -1 ? EventLog_FindNextInPossession(p, type, e) : nullptr;
}

// An event's position (of the attacking frame) as a court vector; no value without an event.
inline int32_t SetEventPosition(const GAME_EVENT* e, DIRECTOR_VALUE* out)
{
    if (e == nullptr) return 0;
    const VECTOR4 p{e->x, e->y, e->z, e->w};
    return DirValue_SetVector(out, &p);
}
inline int32_t EventPosition(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return SetEventPosition(EventOf(o), out); }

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
