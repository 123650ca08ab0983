/*
 * Measures round-trip times to remote targets and echoes probes that arrive from elsewhere.
 * Probe_Start fills the target table, Probe_SetAnswering lets a target be probed or gives it up,
 * each Probe_Step sends one probe to every answering target with probes left, and Probe_OnReply
 * adds the echo's time to that target's sum. The run ends when the shared sent count reaches
 * expected, so a target that never gets a Probe_SetAnswering call holds it open. The allow list
 * read by Probe_OnRequest works apart from any run.
 */
#include "common/code/onlineclient/probe.h"

#include "core/ticks.h"

namespace {

struct PROBES {
    PROBE_TARGET targets[PROBE_TARGET_MAX];
    uint32_t count;
    // Total of the targets' own sent counts. Both must move together, or Probe_IsDone never sees
    // sent meet expected.
    uint32_t sent;
    uint32_t expected;
    PROBE_SEND probe, reply;
    ONLINE_ID allow[PROBE_ALLOW_MAX];
    uint32_t allowCount;
    int32_t allowEnabled;
};

PROBES g_probes;

PROBE_TARGET* Find(const ONLINE_ID& id)
{
    for (uint32_t i = 0; i < g_probes.count; ++i)
        if (g_probes.targets[i].id == id) return &g_probes.targets[i];
    return nullptr;
}

// With 4 of 10 sent, 6 are added to the total. A second call adds nothing, as t->sent is already
// 10.
void Finish(PROBE_TARGET* t)
{
    // A target that stops answering counts as done: its remaining probes count as sent.
    if (t->sent < PROBE_PER_TARGET) g_probes.sent += PROBE_PER_TARGET - t->sent;
    t->sent = PROBE_PER_TARGET;
}

}  // namespace

void Probe_SetCallbacks(PROBE_SEND probe, PROBE_SEND reply)
{
    g_probes.probe = probe;
    g_probes.reply = reply;
}

uint32_t Probe_Start(uint32_t count, const ONLINE_ID* ids, const uint32_t* addresses)
{
    if (count > PROBE_TARGET_MAX) count = PROBE_TARGET_MAX;
    g_probes.count = count;
    for (uint32_t i = 0; i < count; ++i) {
        g_probes.targets[i] = PROBE_TARGET{};
        g_probes.targets[i].id = ids[i];
        g_probes.targets[i].address = addresses[i];
        g_probes.targets[i].port = PROBE_REPLY_PORT;
    }
    g_probes.sent = 0;
    g_probes.expected = PROBE_PER_TARGET * count;
    return g_probes.expected;
}

void Probe_Step()
{
    if (Probe_IsDone()) return;
    for (uint32_t i = 0; i < g_probes.count; ++i) {
        PROBE_TARGET& t = g_probes.targets[i];
        if (!t.answering || t.sent >= PROBE_PER_TARGET) continue;
        uint8_t request[PROBE_REQUEST_SIZE];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(request, sizeof request);
        OnlineMsg_WriteId(&w, &t.id);
        OnlineMsg_WriteU64(&w, static_cast<uint64_t>(Time_ReadTicks()));
        // Without a callback the probe still counts, so the run can end.
        if (g_probes.probe != nullptr) g_probes.probe(request, sizeof request, t.address, t.port);
        ++t.sent;
        ++g_probes.sent;
    }
}

// Also 1 when no run was started, since 0 equals 0.
int32_t Probe_IsDone() { return g_probes.sent == g_probes.expected ? 1 : 0; }

uint32_t Probe_GetAverage(int32_t target)
{
    if (target < 0) target = 0;
    if (static_cast<uint32_t>(target) >= g_probes.count) return PROBE_NO_AVERAGE;
    const PROBE_TARGET& t = g_probes.targets[target];
    if (t.sent < PROBE_PER_TARGET || t.replies == 0) return PROBE_NO_AVERAGE;
    // Whole milliseconds: three echoes summing to 100 give 33.
    return t.sum / t.replies;
}

void Probe_SetAnswering(int32_t answering, const ONLINE_ID* id)
{
    PROBE_TARGET* t = id != nullptr ? Find(*id) : nullptr;
    if (t == nullptr) return;
    t->answering = answering ? 1 : 0;
    if (!answering) Finish(t);
}

void Probe_OnReply(uint32_t address, uint16_t port, const uint8_t* reply, uint32_t length)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(reply, length);
    ONLINE_ID id = 0;
    uint64_t tick = 0;
    OnlineMsg_ReadId(&r, &id);
    OnlineMsg_ReadU64(&r, &tick);
    PROBE_TARGET* t = r.broken ? nullptr : Find(id);
    if (t == nullptr || t->address != address) return;
    const int64_t now = Time_ReadTicks();
    // An echo of a tick from the future was not ours.
    if (static_cast<int64_t>(tick) > now || t->replies >= t->sent) return;
    // Later probes to this target go to the port the echo came from, no longer to
    // PROBE_REPLY_PORT.
    t->port = port;
    // The ticks are subtracted as 64-bit integers first, because a float could not hold large tick
    // values exactly.
    t->sum += static_cast<uint32_t>(static_cast<float>(now - static_cast<int64_t>(tick)) * Time_SecondsPerTick() * 1000.0f);
    ++t->replies;
}

void Probe_OnRequest(uint32_t sender, uint16_t port, const uint8_t* request, uint32_t length)
{
    if (!g_probes.allowEnabled || length < PROBE_REQUEST_SIZE || g_probes.reply == nullptr) return;
    ONLINE_MSG_READER r = OnlineMsg_Reader(request, length);
    ONLINE_ID id = 0;
    OnlineMsg_ReadId(&r, &id);
    for (uint32_t i = 0; i < g_probes.allowCount; ++i) {
        if (g_probes.allow[i] == id) {
            // The first 16 bytes go back unchanged, so the prober gets its own tick and the two
            // clocks need not agree.
            g_probes.reply(request, PROBE_REQUEST_SIZE, sender, port);
            return;
        }
    }
}

// A null id just turns answering on; an id that finds the list full is dropped.
void Probe_AllowAdd(const ONLINE_ID* id)
{
    g_probes.allowEnabled = 1;
    if (id != nullptr && g_probes.allowCount < PROBE_ALLOW_MAX) g_probes.allow[g_probes.allowCount++] = *id;
}

void Probe_AllowRemove(const ONLINE_ID* id)
{
    for (uint32_t i = 0; id != nullptr && i < g_probes.allowCount; ++i) {
        if (g_probes.allow[i] != *id) continue;
        // Closes the gap so the used entries stay contiguous. If an id was added twice, one copy
        // remains.
        for (uint32_t k = i; k + 1 < g_probes.allowCount; ++k) g_probes.allow[k] = g_probes.allow[k + 1];
        --g_probes.allowCount;
        return;
    }
}

// With clearAllowList 0 this console goes on answering probes after its own run has ended.
void Probe_Stop(int32_t clearAllowList)
{
    g_probes.count = 0;
    g_probes.sent = 0;
    g_probes.expected = 0;
    if (clearAllowList) {
        g_probes.allowCount = 0;
        g_probes.allowEnabled = 0;
    }
}

const PROBE_TARGET* Probe_GetTarget(int32_t target)
{
    return target >= 0 && static_cast<uint32_t>(target) < g_probes.count ? &g_probes.targets[target] : nullptr;
}
