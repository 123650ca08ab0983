// The game side of the director's variable tables: the setters every getter fills its output
// with, the two lookups that find the game event a director event is about, the 44 global
// variables and the directory of column tables by value kind (the owners of the kinds give the
// tables; a kind without one yields no value).
#pragma once

#include <cstdint>

#include "common/code/director/variables.h"

struct DIRECTOR_EVENT;
struct GAME_EVENT;
struct PLAYER_RECORD;
struct TEAM_RECORD;
struct COURT_ACTOR;
struct VECTOR4;

int32_t DirValue_SetFloat(DIRECTOR_VALUE* out, float value);
int32_t DirValue_SetInt(DIRECTOR_VALUE* out, int32_t value);
int32_t DirValue_SetFlag(DIRECTOR_VALUE* out, int32_t value);
int32_t DirValue_SetKindInt(DIRECTOR_VALUE* out, uint32_t kind, int32_t value);
int32_t DirValue_SetKindRef(DIRECTOR_VALUE* out, uint32_t kind, const void* reference);
int32_t DirValue_SetPlayer(DIRECTOR_VALUE* out, const PLAYER_RECORD* player);
int32_t DirValue_SetTeam(DIRECTOR_VALUE* out, const TEAM_RECORD* team);
int32_t DirValue_SetSide(DIRECTOR_VALUE* out, const void* sideTeam);
// These fail on an empty reference, no vector or a 0 word, having written their kind.
int32_t DirValue_SetActor(DIRECTOR_VALUE* out, const COURT_ACTOR* actor);
int32_t DirValue_SetVector(DIRECTOR_VALUE* out, const VECTOR4* vector);
int32_t DirValue_SetNonZero(DIRECTOR_VALUE* out, uint32_t word);
int32_t DirValue_CopyAs(DIRECTOR_VALUE* out, const DIRECTOR_VALUE* from, uint32_t kind);

// The game event the director event's subject names; null without an event or a subject.
GAME_EVENT* GameDirector_SubjectEvent(const DIRECTOR_EVENT* event);
// The subject event when it has the type, else the newest event of the type in the subject
// event's possession; null without either.
GAME_EVENT* GameDirector_RelatedEvent(const DIRECTOR_EVENT* event, int32_t type);

// A column of the result kind with its getter of call kind 2 (object and argument), 3 (plain)
// or 5 (object only); the tables of the kinds' owners are made of these.
DIRECTOR_COLUMN DirValue_ObjectColumn(uint32_t kind, int32_t (*getter)(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*));
DIRECTOR_COLUMN DirValue_PlainColumn(uint32_t kind, int32_t (*getter)(DIRECTOR_VALUE*));
DIRECTOR_COLUMN DirValue_ObjectOnlyColumn(uint32_t kind, int32_t (*getter)(const DIRECTOR_VALUE*, DIRECTOR_VALUE*));

// One kind's column table as the directory holds it.
struct DIRVALUE_KIND_ENTRY {
    uint32_t kind;
    DIRECTOR_KIND_TABLE table;
};
