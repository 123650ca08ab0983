#include "common/code/standins/stadiumfx.h"

#include "common/code/standins/standin.h"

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

void GameLight_FollowActor(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void GameLight_SetColour(uint32_t argb) { STANDIN_RECORD(static_cast<intptr_t>(argb)); }
void GameLight_SetIntensity(float intensity) { STANDIN_RECORD(StandIn_FloatWord(intensity)); }
void GameLight_SetFalloffKind(int32_t kind) { STANDIN_RECORD(kind); }
void GameLight_SetInnerAngle(int32_t angle) { STANDIN_RECORD(angle); }
void GameLight_SetOuterAngle(int32_t angle) { STANDIN_RECORD(angle); }
void GameLight_SetSpringStiffness(float stiffness) { STANDIN_RECORD(StandIn_FloatWord(stiffness)); }
void GameLight_SetSpringDamping(float damping) { STANDIN_RECORD(StandIn_FloatWord(damping)); }
void GameLight_Snap() { STANDIN_RECORD(); }
