// Party invitations: the users this console invited (at most five), the invitation it accepted
// and the inviter whose console it joins in the held lobby, the answer timer and the rumble that
// greets an invitation. Messages to one user go through the relay with kind 0, a value and no
// payload.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"

enum : int32_t { ONLINE_INVITES_MAX = 5 };

// The values the relay carries to one user.
enum : uint32_t {
    ONLINE_INVITE_ACCEPTED = 6,
    ONLINE_INVITE_JOINING = 7,
    ONLINE_INVITE_WITHDRAWN = 8,
};

struct ONLINE_INVITE_STATE {
    int32_t open;
    int32_t second;
    int32_t state;  // -1 after a reset and while an accepted invitation waits, 0 cleared, 2 the inviter left
    int32_t accepted;
    int32_t enabled;
    float answerTimer;
    int32_t count;
    ONLINE_ID invited[ONLINE_INVITES_MAX];
    ONLINE_ID current;
    ONLINE_ID joining;
    int32_t joiningPending;
    ONLINE_ID remembered;
    int32_t rememberedSet;
    float rumbleTimer;
    int32_t rumbling;
};

const ONLINE_INVITE_STATE* OnlineInvite_GetState();
void OnlineInvite_Open();
void OnlineInvite_Close();
void OnlineInvite_Enable();
void OnlineInvite_Reset();
void OnlineInvite_Add(ONLINE_ID user);
void OnlineInvite_Remove(ONLINE_ID user);
void OnlineInvite_RemoveAll();
void OnlineInvite_RemoveIfIdle(ONLINE_ID user, int32_t flag);
// The relay's answer: 0 when the acceptance could not be queued (nothing is joined then).
int32_t OnlineInvite_Accept(ONLINE_ID inviter);
void OnlineInvite_JoinDirect(ONLINE_ID inviter);
void OnlineInvite_JoinInviter(ONLINE_ID inviter);
void OnlineInvite_OnUserLeft(ONLINE_ID user);
void OnlineInvite_Update(float seconds);
int32_t OnlineInvite_IsListed(ONLINE_ID user);
int32_t OnlineInvite_IsCurrent(ONLINE_ID user);
// The current invitation cleared when it is this one (state 0).
void OnlineInvite_ClearCurrent(ONLINE_ID user);
