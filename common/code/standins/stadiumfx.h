// Stand-ins: what the stadium hands on to the outdoor court's ambience, and the game light: its
// replay record and its setters (each records; floats as their bits).
#pragma once

#include <cstdint>

struct MODEL_INSTANCE;

void OutdoorAmbience_Resync();
// The game light's replay record: its size (44 bytes unless a test sets another), written and blended.
uint32_t GameLight_GetRecordSize();
void GameLight_WriteRecord(void* out);
void GameLight_BlendRecords(const void* a, const void* b, float blend);
struct COURT_ACTOR;
void GameLight_FollowActor(COURT_ACTOR* actor);
void GameLight_SetColour(uint32_t argb);
void GameLight_SetIntensity(float intensity);
void GameLight_SetFalloffKind(int32_t kind);
void GameLight_SetInnerAngle(int32_t angle);
void GameLight_SetOuterAngle(int32_t angle);
void GameLight_SetSpringStiffness(float stiffness);
void GameLight_SetSpringDamping(float damping);
void GameLight_Snap();
