// The dribbler's actions on the headless game: the home side's first player holds the ball; the
// helpers set his ratings, keep the defence away or put one defender where a test wants him.
#pragma once

#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/dribble_game_fixture.h"

class DribbleActions : public DribbleGame {
protected:
    void TearDown() override
    {
        PlayerMotionDribble_ResetUpCourt();
        DribbleGame::TearDown();
    }
    static void Rate(COURT_ACTOR* a, int32_t slot, int32_t value) { Actor_GetGamePlayer(a)->ratingCache[slot] = value; }
    // Every other player far off at the side of the court, out of every search.
    static void ClearCourt(COURT_ACTOR* h)
    {
        float x = -700.0f;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            if (a == h) continue;
            a->motion->current.position = VECTOR4{x, 0.0f, 0.0f, 1.0f};
            x += 40.0f;
        }
        // The headless game has no arena seats: its bench sits down the middle of the court, in
        // the way of a dribbler walking up; it goes beside the court.
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
            if (a->kind == ACTOR_KIND_BENCH && a->motion != nullptr) a->motion->current.position.x += a->motion->current.position.x < 0.0f ? -1000.0f : 1000.0f;
    }
    // The first defender at a distance from the holder along an angle (ANGLE16) of the world.
    static COURT_ACTOR* Defender(COURT_ACTOR* h, float distance, int32_t angle)
    {
        COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt;
        VECTOR4 at{};
        Actor_GetPosition(h, &at);
        const float radians = static_cast<float>(angle & 0xFFFF) * (6.28318530717958647692f / 65536.0f);
        d->motion->current.position = VECTOR4{at.x + distance * std::sin(radians), 0.0f, at.z + distance * std::cos(radians), 1.0f};
        return d;
    }
    // The frame step's own refresh of his context, after a test moved him or his stick.
    static DRIBBLE_CONTEXT* Refresh(COURT_ACTOR* h)
    {
        DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(h);
        Dribble_FillContext(h, c, true);
        return c;
    }
    // Ready to dribble: in the player-motion move, dribbling with the ball in hand B, the given
    // distance from his basket, nobody near.
    COURT_ACTOR* Dribbler(float distance)
    {
        COURT_ACTOR* h = Ready();
        PlaceAt(h, distance);
        ClearCourt(h);
        h->moveState->moveFlags = (h->moveState->moveFlags & ~0x73ull) | 0x12u;
        PlayerMotionDribble_ClearRequest(h);
        Refresh(h);
        return h;
    }
};
