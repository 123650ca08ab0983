// Stand-ins: what the game-flow entries of the game events ask of subsystems not built yet (the
// text highlights of actors, the collision rules' questions). Each records
// its call.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The text highlights of an actor (kind 1 a player with his roster record, 2 a bench with its
// side, 3 the mascot; the mode) and their removal.
void TextHighlight_Add(int32_t kind, const void* subject, int32_t mode);
void TextHighlight_Remove(const void* subject);
// The collision rules' questions (each 0 unless set): the game's no-contact flag and the move
// state that exempts a ball holder from an undecided collision.
int32_t Game_IsContactOff();
int32_t Mvs_IsCollisionExempt(COURT_ACTOR* player);
