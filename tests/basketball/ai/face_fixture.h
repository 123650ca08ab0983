// Faces for hand-made test actors: the listed actors take expression records as the gameplay init
// gives them, so a check reads the face state a move or an event left.
#pragma once

#include <initializer_list>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/expressions.h"

class ACTOR_FACES {
public:
    explicit ACTOR_FACES(std::initializer_list<COURT_ACTOR*> actors) : m_actors(actors), m_saved(Actor_GetAllActors())
    {
        COURT_ACTOR* next = nullptr;
        for (auto it = m_actors.rbegin(); it != m_actors.rend(); ++it) {
            m_next.insert(m_next.begin(), (*it)->nextActor);
            (*it)->nextActor = next;
            next = *it;
        }
        Actor_SetAllActors(next);
        Expr_InitAll();
    }
    ~ACTOR_FACES()
    {
        Expr_Shutdown();
        for (size_t i = 0; i < m_actors.size(); ++i) m_actors[i]->nextActor = m_next[i];
        Actor_SetAllActors(m_saved);
    }
    ACTOR_FACES(const ACTOR_FACES&) = delete;
    ACTOR_FACES& operator=(const ACTOR_FACES&) = delete;

private:
    std::vector<COURT_ACTOR*> m_actors;
    std::vector<COURT_ACTOR*> m_next;
    COURT_ACTOR* m_saved;
};
