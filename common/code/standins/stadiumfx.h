// Stand-ins: what the stadium hands on to the arena's texture animations and jumbotron, the
// outdoor court's environment and ambience, and the game light's replay record (each records).
#pragma once

#include <cstdint>

struct MODEL_INSTANCE;

void TexAnim_Init(MODEL_INSTANCE* arena);
void TexAnim_Shutdown();
void TexAnim_Update(float dt);
// 4 + 12 x the effect count (the neutral answer 0 reads as no effects).
uint32_t TexAnim_GetRecordSize();
void TexAnim_WriteRecord(void* out);
void TexAnim_ApplyRecords(const void* previous, const void* next, float blend);
void Jumbotron_Init();
void Jumbotron_Update(float dt);
void OutdoorCourt_Init(MODEL_INSTANCE* arena);
void OutdoorCourt_Release();
void OutdoorCourt_PreDraw(int32_t replay);
void OutdoorCourt_PostDraw();
void OutdoorAmbience_Resync();
// The game light's replay record: its size (44 bytes unless a test sets another), written and blended.
uint32_t GameLight_GetRecordSize();
void GameLight_WriteRecord(void* out);
void GameLight_BlendRecords(const void* a, const void* b, float blend);
