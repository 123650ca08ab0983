/*
 * Measures the round trip to a console through a single shared probe and reports it by callback. A
 * link is given an address, activated and started, and OnlineLink_Update must then be called until
 * the state reads done. Starting an inactive link only activates it and puts the real start off to
 * the next update. The local machine's own address is answered at once with fixed figures and no
 * probe.
 */
#include "common/code/online/onlinelink.h"

#include <cstring>

#include "common/code/onlineclient/probe.h"

namespace {

ONLINE_NET_ADDRESS g_local = {};

constexpr float kLocalRoundTrip = 0.25f;
constexpr float kLocalSecond = 4096.0f;
// The probe's single run: a link that holds it has handle 0.
constexpr int32_t kProbeHandle = 0;

// State and results are written before the callback runs and the link is not touched after it, so
// the callback may stop or restart the link.
void Finish(ONLINELINK* link, float roundTrip, float second)
{
    link->results[0] = roundTrip;
    link->results[1] = second;
    link->state = ONLINELINK_DONE;
    if (link->callback != nullptr) link->callback(link->owner, ONLINELINK_DONE, link->results);
}

void ReleaseProbe(ONLINELINK* link)
{
    // Only the link that holds the probe may stop it; otherwise one link would end another's
    // measurement.
    if (link->probeHandle == kProbeHandle) Probe_Stop(0);
    link->probeHandle = -1;
}

}  // namespace

const ONLINE_NET_ADDRESS* OnlineLink_GetLocalAddress() { return &g_local; }
void OnlineLink_SetLocalAddress(const ONLINE_NET_ADDRESS* address) { g_local = address != nullptr ? *address : ONLINE_NET_ADDRESS{}; }

void OnlineLink_Init(ONLINELINK* link)
{
    std::memset(link, 0, sizeof(*link));
    link->probeHandle = -1;
}

// The handle is cleared without Probe_Stop, so a link that is probing goes through OnlineLink_Stop
// first, as OnlineLink_Assign does.
void OnlineLink_SetAddress(ONLINELINK* link, const ONLINE_NET_ADDRESS* address, int32_t activate)
{
    link->address = *address;
    link->callback = nullptr;
    link->owner = nullptr;
    link->serviceSession = nullptr;
    link->probeFlag = 0;
    link->restartPending = 0;
    link->state = ONLINELINK_IDLE;
    link->probeHandle = -1;
    link->hasAddress = 1;
    link->active = 0;
    if (activate) OnlineLink_Activate(link);
}

void OnlineLink_Assign(ONLINELINK* link, const ONLINELINK* other)
{
    // Assigning a link to itself would clear the address before it could be copied.
    if (link == other) return;
    if (link->active) OnlineLink_Stop(link);
    link->address = ONLINE_NET_ADDRESS{};
    link->hasAddress = 0;
    if (other->hasAddress) OnlineLink_SetAddress(link, &other->address, 1);
}

void OnlineLink_Activate(ONLINELINK* link)
{
    if (link->active) OnlineLink_Stop(link);
    link->active = 1;
}

void OnlineLink_Start(ONLINELINK* link, const void* serviceSession, void* owner, ONLINELINK_CALLBACK callback, int32_t probeFlag)
{
    if (OnlineLink_IsLocal(&link->address)) {
        link->callback = callback;
        link->owner = owner;
        Finish(link, kLocalRoundTrip, kLocalSecond);
        return;
    }
    link->owner = owner;
    link->serviceSession = serviceSession;
    link->callback = callback;
    link->probeFlag = probeFlag;
    if (!link->active) {
        OnlineLink_Activate(link);
        link->state = ONLINELINK_WAITING;
        link->restartPending = 1;
        return;
    }
    link->restartPending = 0;
    if (probeFlag) {
        const ONLINE_ID id = link->address.identity;
        const uint32_t ipv4 = link->address.ipv4;
        // If the probe does not start, the handle stays -1 and the next update ends the link with
        // PROBE_NO_AVERAGE.
        if (Probe_Start(1, &id, &ipv4) != 0) link->probeHandle = kProbeHandle;
    }
    link->state = ONLINELINK_PROBING;
}

void OnlineLink_Update(ONLINELINK* link)
{
    if (link->restartPending) {
        // Cleared before the call, which finds the link active this time and goes on to probe.
        link->restartPending = 0;
        OnlineLink_Start(link, link->serviceSession, link->owner, link->callback, link->probeFlag);
    }
    if (link->state != ONLINELINK_PROBING) return;
    // Without a probe of its own the link completes at once with the figure of a probe that got
    // no answer.
    if (link->probeHandle == kProbeHandle && !Probe_IsDone()) return;
    const uint32_t average = link->probeHandle == kProbeHandle ? Probe_GetAverage(-1) : PROBE_NO_AVERAGE;
    // The average is read before the probe is given up, and the probe is given up before the
    // callback runs, so the callback can start another link.
    ReleaseProbe(link);
    Finish(link, static_cast<float>(average), 0.0f);
}

void OnlineLink_Stop(ONLINELINK* link)
{
    if (link->state == ONLINELINK_PROBING) ReleaseProbe(link);
    link->callback = nullptr;
    link->owner = nullptr;
    link->serviceSession = nullptr;
    link->probeFlag = 0;
    link->results[0] = link->results[1] = 0.0f;
    link->restartPending = 0;
    // A waiting or probing link falls back to idle; a finished one keeps its state, with both
    // results at 0.
    if (link->state != ONLINELINK_DONE) link->state = ONLINELINK_IDLE;
    link->probeHandle = -1;
    link->active = 0;
}

float OnlineLink_GetSecondResult(const ONLINELINK* link)
{
    return link->hasAddress && link->state == ONLINELINK_DONE ? link->results[1] : -1.0f;
}

int32_t OnlineLink_SameAddress(const ONLINE_NET_ADDRESS* a, const ONLINE_NET_ADDRESS* b)
{
    // IPv4 address and port play no part, so a console still matches after its port changes.
    return a != nullptr && b != nullptr && a->identity != 0 && a->identity == b->identity ? 1 : 0;
}

int32_t OnlineLink_IsLocal(const ONLINE_NET_ADDRESS* address) { return OnlineLink_SameAddress(address, &g_local); }

uint32_t OnlineLink_WriteAddress(ONLINE_MSG_WRITER* writer, const ONLINE_NET_ADDRESS* address)
{
    uint32_t n = OnlineMsg_WriteU32(writer, address->identity);
    n += OnlineMsg_WriteU32(writer, address->ipv4);
    n += OnlineMsg_WriteU16(writer, address->port);
    return writer->broken ? 0 : n;
}

uint32_t OnlineLink_ReadAddress(ONLINE_MSG_READER* reader, ONLINE_NET_ADDRESS* address)
{
    ONLINE_NET_ADDRESS a = {};
    uint32_t n = OnlineMsg_ReadU32(reader, &a.identity);
    n += OnlineMsg_ReadU32(reader, &a.ipv4);
    n += OnlineMsg_ReadU16(reader, &a.port);
    // A broken reader leaves the caller's address as it was; a good one also zeroes the fields
    // that do not travel.
    if (reader->broken) return 0;
    *address = a;
    return n;
}
