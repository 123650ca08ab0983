// Two single-clip off-ball contacts: the run-in (an offensive player walking into a defender who
// holds his spot plays a paired collision clip with him; a token in it may draw a foul on the
// defender) and the tussle (a user's offensive player pushing into his defender starts an
// exchange by weight; his stick and button then choose the next exchange, a pull-away, or the
// defender's counter).
#pragma once

#include <cstdint>

#include "common/code/animation/anmclip.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    RUN_IN_KIND = 0x4C,
    TUSSLE_KIND = 0x4B,
    RUN_IN_ENTRIES = 8,
    TUSSLE_GROUPS = 3,
};

struct RUN_IN_ENTRY {
    const char* setNames[2];
    const SYNC_ANIM_SET* sets[2];  // normal, mirrored: participant 0 the offensive player
    float foulWeight;
};

struct RUN_IN_CHOICE {
    const RUN_IN_ENTRY* entry;
    int32_t mirrored;
    float scale;
    int32_t heading;
};

struct TUSSLE_ENTRY {
    const char* setName;
    const SYNC_ANIM_SET* set;
    float partnerDistance;   // participant 1's offset, computed at init
    int32_t partnerDirection;
};

struct TUSSLE_GROUP {
    TUSSLE_ENTRY* entries;
    int32_t count;
};

struct TUSSLE_CHOICE {
    const TUSSLE_ENTRY* entry;
    int32_t heading;
};

extern const MOVE_DESCRIPTOR MoveDesc_RunIn;
extern const MOVE_DESCRIPTOR MoveDesc_Tussle;

RUN_IN_ENTRY* Mvs_GetRunInEntry(int32_t index);  // null past the eight
// Group 0-2 of the start (followUp 0) or the follow-up (1) groups.
TUSSLE_GROUP* Mvs_GetTussleGroup(int32_t followUp, int32_t group);
// Binds the run-in and tussle clip sets by name, then works out the tussle entries' partners.
int32_t Mvs_BindRunInTussleSets(NAME_HASH package);

int32_t Mvs_RunInPlayCondition();
void Mvs_RunInScan();
int32_t Mvs_RunInChoose(COURT_ACTOR* offence, COURT_ACTOR* defender, RUN_IN_CHOICE* out);
int32_t Mvs_RunInStart(COURT_ACTOR* defender, COURT_ACTOR* offence);
void Mvs_RunInUpdate(COURT_ACTOR* actor);
void Mvs_RunInEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_RunInFoulToken(COURT_ACTOR* actor, const ANM_CLIP* clip);

void Mvs_TussleInit();
void Mvs_TussleScan();
int32_t Mvs_TussleOutcome(COURT_ACTOR* offence, COURT_ACTOR* defender);
int32_t Mvs_TussleChooseEntry(COURT_ACTOR* offence, COURT_ACTOR* defender, const TUSSLE_GROUP* group, TUSSLE_CHOICE* out);
void Mvs_TusslePlay(const TUSSLE_CHOICE* choice, COURT_ACTOR* offence, COURT_ACTOR* defender);
int32_t Mvs_TussleStart(COURT_ACTOR* offence, COURT_ACTOR* defender);
void Mvs_TussleFollowUp(int32_t group, COURT_ACTOR* offence, COURT_ACTOR* defender);
void Mvs_TussleUpdate(COURT_ACTOR* actor);
void Mvs_TussleAnimOver(COURT_ACTOR* actor);
void Mvs_TussleEnd(COURT_ACTOR* actor, intptr_t incoming);
