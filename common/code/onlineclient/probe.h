// Round-trip probes of remote consoles (a session's links measure them): ten probes a target,
// each carrying the target's id and the tick it left, answered by an echo; and the allow list of
// ids whose probes this console answers.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"

enum : uint32_t {
    PROBE_PER_TARGET = 10,
    PROBE_ALLOW_MAX = 10,
    PROBE_REQUEST_SIZE = 16,
    PROBE_REPLY_PORT = 4660,
    PROBE_NO_AVERAGE = 0xFFFF,
    PROBE_TARGET_MAX = 16,  // the consoles of the largest session
};

struct PROBE_TARGET {
    ONLINE_ID id;
    uint32_t sum;  // round-trip milliseconds
    uint32_t sent;
    uint32_t replies;
    uint32_t answering;
    uint32_t address;
    uint16_t port;
};

// A sender of probe bytes to (address, port); the probe's and the echo's.
typedef int32_t (*PROBE_SEND)(const uint8_t* bytes, uint32_t length, uint32_t address, uint16_t port);

void Probe_SetCallbacks(PROBE_SEND probe, PROBE_SEND reply);
// The probes expected in all (ten a target, at most 16 targets); targets start not answering.
uint32_t Probe_Start(uint32_t count, const ONLINE_ID* ids, const uint32_t* addresses);
void Probe_Step();
int32_t Probe_IsDone();
// Milliseconds (sum / replies) once ten were sent and one came back; 0xFFFF otherwise. Target -1:
// the first.
uint32_t Probe_GetAverage(int32_t target);
void Probe_SetAnswering(int32_t answering, const ONLINE_ID* id);
void Probe_OnReply(uint32_t address, uint16_t port, const uint8_t* reply, uint32_t length);
void Probe_OnRequest(uint32_t sender, uint16_t port, const uint8_t* request, uint32_t length);
void Probe_AllowAdd(const ONLINE_ID* id);
void Probe_AllowRemove(const ONLINE_ID* id);
void Probe_Stop(int32_t clearAllowList);
const PROBE_TARGET* Probe_GetTarget(int32_t target);
