// The dunk contest's spectators: full model actors round the court, each dressed from the look
// tables (a head look with its colour, a body colour, two clothing sets) and showing the parts
// its two pose states choose.
#pragma once

#include <cstdint>

#include "basketball/code/modelactor.h"
#include "core/hash.h"

inline constexpr NAME_HASH SPECTATOR_MODEL = 0x51DBC4D7u;
enum : int32_t {
    SPECTATOR_GAME_COUNT = 24,
    SPECTATOR_LOOKS = 3,
    SPECTATOR_PAIRS = 9,
    SPECTATOR_BODY_COLOURS = 10,
    SPECTATOR_SHADOW_KIND = 4,
};

struct SPECTATOR_LOOK {
    NAME_HASH node;
    NAME_HASH normal, specular, occlusion;
};
inline constexpr SPECTATOR_LOOK SPECTATOR_LOOK_TABLE[SPECTATOR_LOOKS] = {
    {0x41504C2Fu, 0x5EC8029Au, 0xC2A2025Fu, 0x375E7F79u},
    {0x9E0C8589u, 0xCC6B9AA0u, 0x50019A65u, 0xA5FDE743u},
    {0x6CF6F579u, 0xF8128152u, 0x64788197u, 0x9184FCB1u},
};
struct SPECTATOR_PAIR {
    int32_t look;
    NAME_HASH colour;
};
inline constexpr SPECTATOR_PAIR SPECTATOR_PAIR_TABLE[SPECTATOR_PAIRS] = {
    {0, 0x588BA19Fu}, {0, 0xC182F025u}, {0, 0xB685C0B3u}, {2, 0x2F198899u}, {2, 0xB610D923u},
    {2, 0xC117E9B5u}, {1, 0x83F6F633u}, {1, 0x1AFFA789u}, {1, 0x6DF8971Fu},
};
inline constexpr NAME_HASH SPECTATOR_BODY_COLOUR_TABLE[SPECTATOR_BODY_COLOURS] = {
    0x78241FE7u, 0xE12D4E5Du, 0x962A7ECBu, 0x084EEB68u, 0x7F49DBFEu,
    0xE6408A44u, 0x9147BAD2u, 0x01F8A743u, 0x76FF97D5u, 0x16381E30u,
};
inline constexpr NAME_HASH SPECTATOR_FACE_NODE = 0x7C7CFDEAu;  // takes the head look's textures too
inline constexpr NAME_HASH SPECTATOR_CLOTHING1_NODES[4] = {0x8313F5AAu, 0x45B63D9Fu, 0x23229300u, 0x14ACDD91u};
inline constexpr NAME_HASH SPECTATOR_CLOTHING2_NODES[6] = {0xECF4C628u, 0xF91F3C11u, 0x35BD4F1Bu,
                                                           0x1C3602F3u, 0x025CA888u, 0x05147B67u};
inline constexpr NAME_HASH SPECTATOR_CLOTHING1_TEXTURES[4] = {0x0D037735u, 0xB8AD0978u, 0x24C709BDu, 0xD13B749Bu};
// Set 2's colour is the spectator's body colour.
inline constexpr NAME_HASH SPECTATOR_CLOTHING2_TEXTURES[3] = {0x3EC172E2u, 0xA2AB7227u, 0x57570F01u};
// The parts each pose state shows: by state A (0, 1, 2 or more) and by state B.
struct SPECTATOR_STATE_NODE {
    NAME_HASH node;
    uint8_t shown[3];
};
inline constexpr SPECTATOR_STATE_NODE SPECTATOR_STATE_A_NODES[4] = {
    {0x35BD4F1Bu, {1, 0, 0}}, {0xF91F3C11u, {0, 1, 1}}, {0x23229300u, {0, 1, 0}}, {0x8313F5AAu, {0, 0, 1}}};
inline constexpr SPECTATOR_STATE_NODE SPECTATOR_STATE_B_NODES[4] = {
    {0x025CA888u, {1, 0, 0}}, {0x1C3602F3u, {0, 1, 1}}, {0x14ACDD91u, {0, 1, 0}}, {0x45B63D9Fu, {0, 0, 1}}};

class SPECTATOR final : public MODEL_ACTOR_OLDSCHOOL {
 public:
  using MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL;
  ~SPECTATOR() override = default;
  void DrawPass(int32_t pass) override;
  int32_t stateA = 0, stateB = 0;
  int32_t pair = 0, bodyColour = 0;  // the look-table entries it was dressed with
};

// Builds count spectators (the dunk contest's 24); none without the model or memory.
void Spectators_Create(int32_t count);
void Spectators_Destroy();
void Spectators_DrawPass(int32_t pass);
// Stores the two states of that spectator and starts the animation on it.
void Spectators_SetPose(int32_t index, const void* animation, int32_t stateA, int32_t stateB);
int32_t Spectators_GetCount();
SPECTATOR* Spectators_Get(int32_t index);
