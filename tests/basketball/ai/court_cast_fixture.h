// A few pool actors of one kind (from the actor pools, so the kind lists find them), each given
// the move state, control, motion record and contact a move reaches, standing at the origin.
#pragma once

#include <memory>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "tests/basketball/actor_fixture.h"

struct COURT_CAST {
    std::vector<COURT_ACTOR*> actors;  // in list order
    std::vector<std::unique_ptr<TEST_ACTOR>> records;
    std::vector<std::unique_ptr<CONTACT_RECORD>> contacts;

    // Kinds 6 (cheerleaders) and 8 (cameramen): index i is pool number i.
    COURT_CAST(int32_t kind, int32_t count)
    {
        Actor_ClearAllActors();
        if (kind == ACTOR_KIND_CAMERAMAN) Actor_CreateCameramen(count, 0);
        if (kind == ACTOR_KIND_CHEERLEADER) Actor_CreateCheerleaders(count, 0);
        COURT_ACTOR* head = kind == ACTOR_KIND_CAMERAMAN ? Actor_GetCameramanList() : Actor_GetCheerleaderList();
        for (COURT_ACTOR* a = head; a != nullptr; a = Actor_NextInKindList(a)) actors.push_back(a);
        // The list runs from the last created; put pool number order back.
        std::vector<COURT_ACTOR*> byNumber(actors.size());
        for (COURT_ACTOR* a : actors) byNumber[static_cast<size_t>(a->listLinkA)] = a;
        actors = byNumber;
        for (COURT_ACTOR* a : actors) {
            records.push_back(std::make_unique<TEST_ACTOR>());
            contacts.push_back(std::make_unique<CONTACT_RECORD>());
            TEST_ACTOR& t = *records.back();
            a->control = &t.control;
            a->moveState = &t.moveState;
            a->motion = &t.motion;
            a->scale = 1.0f;
            a->contact = contacts.back().get();
            t.moveState.idlePhase = 2;
        }
    }
    ~COURT_CAST() { Actor_ClearAllActors(); }
    void Place(int32_t i, float x, float z) { actors[static_cast<size_t>(i)]->motion->current.position = VECTOR4{x, 0.0f, z, 1.0f}; }
    const ANM_CLIP* Playing(int32_t i) const { return actors[static_cast<size_t>(i)]->instance->slotA->clip; }
    void Show(int32_t i, const ANM_CLIP* clip, float time = 0.0f)
    {
        actors[static_cast<size_t>(i)]->instance->slotA->clip = clip;
        actors[static_cast<size_t>(i)]->instance->slotA->time = time;
    }
};
