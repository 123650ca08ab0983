#include "common/code/standins/creation.h"

#include <string>

#include "common/code/standins/standin.h"

namespace {

const PLAYER_RECORD* g_modelPlayer = nullptr;

std::string Indexed(const char* name, int32_t index) { return std::string(name) + "#" + std::to_string(index); }

}  // namespace

int32_t ShotMove_ClipCount(int32_t table, int32_t value)
{
    if (table == 0) return 1;
    if (table == 1) return 4;
    const intptr_t n = StandIn_AnswerOr(Indexed(__func__, value).c_str(), 1);
    return n < 1 ? 1 : (n > 6 ? 6 : static_cast<int32_t>(n));
}
uint32_t ShotMove_GetClip(int32_t table, int32_t value, int32_t variant, int32_t index)
{
    STANDIN_RECORD(table, value, variant, index);
    return 0x1000u + static_cast<uint32_t>(table * 0x100 + index);
}
int32_t SpecialMove_MinRatingOk(int32_t value, int32_t rating)
{
    return rating >= StandIn_AnswerOr(Indexed("SpecialMove_MinRating", value).c_str(), 50) ? 1 : 0;
}
int32_t SpecialMove_ClipCount(int32_t) { return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1)); }
uint32_t SpecialMove_GetPrimary(int32_t value)
{
    STANDIN_RECORD(value);
    return 0x2000u;
}
uint32_t SpecialMove_GetSecondary(int32_t value)
{
    STANDIN_RECORD(value);
    return 0x2001u;
}
int32_t MoveGroup_MinRating(int32_t group, int32_t rating)
{
    return rating >= StandIn_AnswerOr(Indexed(__func__, group).c_str(), 50) ? 1 : 0;
}
int32_t MoveGroup_NextVariant(int32_t, int32_t variant) { return (variant + 1) % 8; }
uint32_t MoveGroup_GetClip(int32_t group, int32_t variant)
{
    STANDIN_RECORD(group, variant);
    return 0x3000u + static_cast<uint32_t>(variant);
}

void MenuModel_Open(int32_t slots, void*, void*)
{
    STANDIN_RECORD(slots);
    g_modelPlayer = nullptr;
}
void MenuModel_Close()
{
    STANDIN_RECORD();
    g_modelPlayer = nullptr;
}
void MenuModel_SetPlayer(int32_t slot, const PLAYER_RECORD* player)
{
    STANDIN_RECORD(slot, reinterpret_cast<intptr_t>(player));
    if (slot == 0) g_modelPlayer = player;
}
const PLAYER_RECORD* MenuModel_GetPlayer(int32_t slot) { return slot == 0 ? g_modelPlayer : nullptr; }
void MenuModel_PlayStance(int32_t slot, int32_t kind, int32_t mode, int32_t randomStart, int32_t)
{
    STANDIN_RECORD(slot, kind, mode, randomStart);
}
void MenuModel_PlayClip(int32_t slot, uint32_t clip, int32_t mode, int32_t randomStart, int32_t)
{
    STANDIN_RECORD(slot, static_cast<intptr_t>(clip), mode, randomStart);
}
void MenuModel_SetLoaderB(const TEAM_RECORD* team) { STANDIN_RECORD(reinterpret_cast<intptr_t>(team)); }
void MenuModel_GetJointPosition(int32_t slot, int32_t joint, float out[4])
{
    if (slot != 0 || !MenuModel_IsReady()) return;
    const float height = StandIn_WordFloat(StandIn_AnswerOr(Indexed(__func__, joint).c_str(), StandIn_FloatWord(0.0f)));
    out[0] = 0.0f;
    out[1] = height;
    out[2] = 0.0f;
    out[3] = 1.0f;
}
int32_t MenuModel_IsReady() { return static_cast<int32_t>(StandIn_Answer(__func__)); }
int32_t MenuModel_IsPlaying(int32_t) { return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1)); }
void MenuModel_RequestApply() { STANDIN_RECORD(); }
void MenuModel_Update(float) {}
void MenuModel_Draw() { STANDIN_RECORD(); }
void MenuModel_SetPose(int32_t slot, const ANM_POSE_ENTRY* joints, int32_t count, const MATRIX4* root, const void* secondary)
{
    (void)joints;
    (void)root;
    (void)secondary;
    STANDIN_RECORD(slot, count);
}

void BallModels_Init() { STANDIN_RECORD(); }
void BallModels_Shutdown() { STANDIN_RECORD(); }
void ActorSlots_Init() { STANDIN_RECORD(); }
void ActorSlots_Shutdown() { STANDIN_RECORD(); }

