/*
 * Keeps one shared record of the invitations this console sent and of the inviter it accepted or
 * is joining. Messages go through the relay to one user at a time, while joining also adds the
 * inviter's console to the held lobby or removes it again. Users can be added only after
 * OnlineInvite_Open and then OnlineInvite_Enable, in that order, since opening wipes the enabled
 * flag. A user who leaves is taken out of every role he had, and OnlineInvite_Update runs the
 * answer and rumble timers.
 */
#include "common/code/online/onlineinvite.h"

#include "common/code/online/onlinematch.h"
#include "common/code/online/onlinesession.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclub.h"
#include "common/code/onlineclient/onlineservices.h"

namespace {

constexpr int32_t kCommunication = 252;
constexpr float kAnswerSeconds = 10.0f;

ONLINE_INVITE_STATE g_invite = {0, 0, -1, 0, 0, 0.0f, 0, {}, 0, 0, 0, 0, 0, 0.0f, 0};

int32_t SendTo(ONLINE_ID user, uint32_t value) { return OnlineRelay_Send(1, 0, value, 1, &user, 0, nullptr); }

int32_t IndexOf(ONLINE_ID user)
{
    for (int32_t i = 0; i < g_invite.count; ++i)
        if (g_invite.invited[i] == user) return i;
    return -1;
}

// Closes the gap so the list stays packed and in order: dropping A from A, B, C gives B, C, 0 with
// a count of 2. An unlisted user changes nothing.
void Drop(ONLINE_ID user)
{
    const int32_t i = IndexOf(user);
    if (i < 0) return;
    for (int32_t k = i; k + 1 < g_invite.count; ++k) g_invite.invited[k] = g_invite.invited[k + 1];
    g_invite.invited[--g_invite.count] = 0;
}

// The console of the user with the id in the held lobby.
void RemoveConsoleOf(ONLINE_ID user)
{
    ONLINESESSION* lobby = OnlineLobby_GetHeld();
    ONLINECONSOLE* console = nullptr;
    if (lobby != nullptr && OnlineSession_FindUser(lobby, user, &console) != nullptr && console != nullptr) lobby->RemoveConsole(console);
}

}  // namespace

const ONLINE_INVITE_STATE* OnlineInvite_GetState() { return &g_invite; }

void OnlineInvite_Reset()
{
    // The console goes first, while joining still names whose it is. The fields open, current and
    // remembered keep their values through a reset.
    if (g_invite.joiningPending) RemoveConsoleOf(g_invite.joining);
    g_invite.joining = 0;
    g_invite.joiningPending = 0;
    g_invite.answerTimer = 0.0f;
    g_invite.second = 0;
    g_invite.state = -1;
    g_invite.accepted = 0;
    g_invite.count = 0;
    g_invite.enabled = 0;
    g_invite.rememberedSet = 0;
    g_invite.rumbleTimer = 0.0f;
    g_invite.rumbling = 0;
    for (ONLINE_ID& id : g_invite.invited) id = 0;
}

void OnlineInvite_Open()
{
    // Zeroing clears what OnlineInvite_Reset keeps, and the reset then puts state at -1. No join
    // is pending by then, so no console is removed.
    g_invite = ONLINE_INVITE_STATE{};
    OnlineInvite_Reset();
    g_invite.open = 1;
}

void OnlineInvite_Close()
{
    g_invite = ONLINE_INVITE_STATE{};
    OnlineInvite_Reset();
}

void OnlineInvite_Enable()
{
    OnlineInvite_Reset();
    g_invite.enabled = 1;
}

void OnlineInvite_Add(ONLINE_ID user)
{
    const bool may = g_invite.open && g_invite.enabled && !VoiceChat_IsMuted(user) && OnlineClient_IsFeatureAllowed(kCommunication);
    // A user already invited stays invited, a full list or not: inviting him again withdraws nothing.
    if (may && IndexOf(user) >= 0) return;
    if (may && g_invite.count < ONLINE_INVITES_MAX) {
        g_invite.invited[g_invite.count++] = user;
        return;
    }
    // Reached when the user may not be invited or the list is full: a withdrawal is sent to him
    // even if he was never listed.
    OnlineInvite_Remove(user);
}

void OnlineInvite_Remove(ONLINE_ID user)
{
    SendTo(user, ONLINE_INVITE_WITHDRAWN);
    Drop(user);
}

// Each pass drops the first entry, so the count falls by one until the list is empty.
void OnlineInvite_RemoveAll()
{
    while (g_invite.count > 0) OnlineInvite_Remove(g_invite.invited[0]);
    g_invite.rememberedSet = 0;
}

void OnlineInvite_RemoveIfIdle(ONLINE_ID user, int32_t flag)
{
    // A nonzero flag leaves the user alone while the answer timer runs; a flag of 0 removes him at
    // any time.
    if (flag && g_invite.answerTimer > 0.0f) return;
    g_invite.answerTimer = 0.0f;
    OnlineInvite_Remove(user);
}

int32_t OnlineInvite_Accept(ONLINE_ID inviter)
{
    const int32_t sent = SendTo(inviter, ONLINE_INVITE_ACCEPTED);
    // The message goes first: if the relay refuses it, no state has changed and no console was
    // added.
    if (!sent) return 0;
    OnlineInvite_JoinInviter(inviter);
    g_invite.answerTimer = kAnswerSeconds;
    g_invite.state = -1;
    g_invite.accepted = 1;
    g_invite.current = inviter;
    return sent;
}

void OnlineInvite_JoinDirect(ONLINE_ID inviter)
{
    SendTo(inviter, ONLINE_INVITE_JOINING);
    OnlineInvite_JoinInviter(inviter);
}

void OnlineInvite_JoinInviter(ONLINE_ID inviter)
{
    g_invite.joining = inviter;
    g_invite.joiningPending = 1;
    ONLINESESSION* lobby = OnlineLobby_GetHeld();
    if (lobby == nullptr) return;
    OnlineSession_SetActive(lobby);
    // The inviter's console as far as this console knows it: its user's id, one user on pad 0.
    CONSOLE_DESCRIPTOR d = {};
    ConsoleDescriptor_SetId(&d, inviter);
    d.userMask = 1;
    const CONSOLE_DESCRIPTOR_REF ref = {ONLINE_NET_ADDRESS{}, &d};
    lobby->AddConsole(&ref, 0);
}

void OnlineInvite_OnUserLeft(ONLINE_ID user)
{
    // Unset ids are 0, so a user of 0 would match an empty current field.
    if (user == 0) return;
    if (user == g_invite.current) {
        g_invite.state = 2;
        g_invite.current = 0;
    }
    // After OnlineInvite_Accept the same user is both current and joining, so both blocks run.
    if (user == g_invite.joining && g_invite.joiningPending) {
        g_invite.state = 2;
        RemoveConsoleOf(user);
        g_invite.joining = 0;
        g_invite.joiningPending = 0;
    }
    if (g_invite.rememberedSet && user == g_invite.remembered) g_invite.rememberedSet = 0;
    Drop(user);
}

void OnlineInvite_Update(float seconds)
{
    if (g_invite.rumbling) {
        g_invite.rumbleTimer += seconds;
        if (g_invite.rumbleTimer >= 1.0f) {
            g_invite.rumbleTimer = 0.0f;
            g_invite.rumbling = 0;
        }
    }
    g_invite.answerTimer = g_invite.answerTimer > seconds ? g_invite.answerTimer - seconds : 0.0f;
}

int32_t OnlineInvite_IsListed(ONLINE_ID user) { return IndexOf(user) >= 0 ? 1 : 0; }
int32_t OnlineInvite_IsCurrent(ONLINE_ID user) { return user != 0 && user == g_invite.current ? 1 : 0; }

void OnlineInvite_ClearCurrent(ONLINE_ID user)
{
    if (!OnlineInvite_IsCurrent(user)) return;
    g_invite.current = 0;
    g_invite.state = 0;
}
