// The headless game with its event log live, for the tests of the director's kinds: events posted
// at places of the attacking frame, values of a kind around a reference, and column reads with
// -99 standing for no value.
#pragma once

#include <gtest/gtest.h>

#include "basketball/code/director/dirvalue.h"
#include "common/code/director/director.h"
#include "common/code/director/variables.h"
#include "tests/basketball/ai/event_fixture.h"

class KindGame : public EventGame {
protected:
    static constexpr float kNone = -99.0f;

    // An event at (x, z) of the attacking frame (the log turns world places into it).
    static GAME_EVENT* Post(int32_t type, int32_t value = 0, PLAYER_RECORD* p1 = nullptr, PLAYER_RECORD* p2 = nullptr,
                            float x = 0.0f, float z = 0.0f)
    {
        const float d = static_cast<float>(Game_GetOffenseDirection());
        const VECTOR4 world{x * -d, 0.0f, z * d, 1.0f};
        EventLog_Post(type, &world, p1, p2, value);
        GAME_EVENT* e = EventLog_FindLatestOfType(type);
        EXPECT_NE(e, nullptr) << type;
        return e;
    }
    static DIRECTOR_VALUE Of(uint32_t kind, const void* reference)
    {
        DIRECTOR_VALUE v{};
        DirValue_SetKindRef(&v, kind, reference);
        return v;
    }
    static int32_t Read(const DIRECTOR_VALUE& object, uint32_t column, DIRECTOR_VALUE* out, uint32_t argument = 0)
    {
        const DIRECTOR_EVENT event{};
        return Director_EvalColumnVariable(&event, column, &object, argument, out);
    }
    static float Value(const DIRECTOR_VALUE& object, uint32_t column, uint32_t argument = 0)
    {
        DIRECTOR_VALUE out{};
        return Read(object, column, &out, argument) ? out.value.number : kNone;
    }
    // The reference a column hands on; 0xFFFFFFFF for no value.
    static uint32_t Word(const DIRECTOR_VALUE& object, uint32_t column, uint32_t* kind = nullptr)
    {
        DIRECTOR_VALUE out{};
        if (!Read(object, column, &out)) return 0xFFFFFFFFu;
        if (kind != nullptr) *kind = out.kind;
        return out.value.word;
    }
    static uint32_t WordOf(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
};
