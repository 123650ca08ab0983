#include "common/code/standins/stadiumfx.h"

#include "common/code/standins/standin.h"

void TexAnim_Init(MODEL_INSTANCE* arena) { STANDIN_RECORD(reinterpret_cast<intptr_t>(arena)); }
void TexAnim_Shutdown() { STANDIN_RECORD(); }
void TexAnim_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

uint32_t TexAnim_GetRecordSize()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(uint32_t);
}

void TexAnim_WriteRecord(void* out) { STANDIN_RECORD(reinterpret_cast<intptr_t>(out)); }

void TexAnim_ApplyRecords(const void* previous, const void* next, float blend)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(previous), reinterpret_cast<intptr_t>(next), StandIn_FloatWord(blend));
}

void Jumbotron_Init() { STANDIN_RECORD(); }
void Jumbotron_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }
void OutdoorCourt_Init(MODEL_INSTANCE* arena) { STANDIN_RECORD(reinterpret_cast<intptr_t>(arena)); }
void OutdoorCourt_Release() { STANDIN_RECORD(); }
void OutdoorCourt_PreDraw(int32_t replay) { STANDIN_RECORD(replay); }
void OutdoorCourt_PostDraw() { STANDIN_RECORD(); }
void OutdoorAmbience_Resync() { STANDIN_RECORD(); }
uint32_t GameLight_GetRecordSize()
{
    STANDIN_RECORD();
    return static_cast<uint32_t>(StandIn_AnswerOr(__func__, 44));
}

void GameLight_WriteRecord(void* out) { STANDIN_RECORD(reinterpret_cast<intptr_t>(out)); }

void GameLight_BlendRecords(const void* a, const void* b, float blend)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(a), reinterpret_cast<intptr_t>(b), StandIn_FloatWord(blend));
}
