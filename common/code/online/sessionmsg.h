// The control messages every session kind exchanges between its consoles (ready, state, link
// report and query, console left, session data, keep-alive) and the per-frame keep-alive and
// lost-console step: a console that goes quiet is asked about, the others report what they hear
// from it, and it is removed when they agree it is gone. Every message comes from another console
// and is hostile input: one that is cut short, names a console that is not in the session or
// comes from a console that may not send it is dropped and counted, and the session is untouched.
//
// A console's identity on the wire is the first word of its link address (4 bytes): the word the
// session's lookups compare.
#pragma once

#include <cstdint>

#include "common/code/online/onlinesession.h"

enum : uint8_t {
    SESSION_MSG_READY = 249,
    SESSION_MSG_STATE = 250,
    SESSION_MSG_LINK_REPORT = 251,
    SESSION_MSG_LINK_QUERY = 252,
    SESSION_MSG_CONSOLE_LEFT = 253,
    SESSION_MSG_SESSION_DATA = 254,
    SESSION_MSG_KEEP_ALIVE = 255,
    SESSION_MSG_FIRST_CONTROL = 249,
};

// The flags of ONLINESESSION::SendTo.
enum : uint32_t {
    SESSION_SEND_RELIABLE = 1u << 0,  // numbered and sent again until acknowledged
    SESSION_SEND_DATAGRAM = 1u << 1,  // over the datagram peer even where a channel exists
};

// The timings of the keep-alive step, in seconds.
struct SESSION_KEEPALIVE_TIMING {
    float sendInterval;    // 5: a live session's keep-alive to the others
    float timeout;         // 15: without a keep-alive from a console, it is asked about
    float missReset;       // 60: a time-out this long after the last counts as the first again
    uint32_t missedLimit;  // 20: time-outs that remove a console
    float silenceLimit;    // 60: a console not answering this long is removed
    float reportWait;      // 10: the others' reports are evaluated after this
};
const SESSION_KEEPALIVE_TIMING* SessionMsg_GetTiming();

enum : uint32_t { SESSION_DATA_BYTES = 64 };

// What arrived and was dropped for it.
struct SESSION_MSG_DROPS {
    uint32_t unknownType;   // below 249 with no handler of the kind
    uint32_t truncated;     // cut short
    uint32_t unknownConsole;  // an identity that names no console of the session
    uint32_t notFromHost;   // state or session data from another console than the host
    uint32_t badValue;      // a report's answer state outside 0 to 3
};
SESSION_MSG_DROPS SessionMsg_GetDrops();
void SessionMsg_ClearDrops();

// The session message handler: `from` is the sending console when the transport knows it (its
// channel, or the datagram's source), null otherwise.
void SessionMsg_Receive(ONLINESESSION* session, ONLINECONSOLE* from, const uint8_t* bytes, uint32_t length);

// The keep-alive and lost-console step of every session kind (the frame time in seconds).
void SessionMsg_Update(ONLINESESSION* session, float seconds);
void SessionMsg_SendKeepAlive(ONLINESESSION* session);
// To every console but the local one and `except` (reliable datagrams); the count of sends that
// went out.
int32_t SessionMsg_SendToOthers(ONLINESESSION* session, const void* bytes, uint32_t length, const ONLINECONSOLE* except);
void SessionMsg_SendState(ONLINESESSION* session);
void SessionMsg_SendSessionData(ONLINESESSION* session);
// A send to the console failed: it is put under query unless its drop state is already set.
void SessionMsg_OnSendFailed(ONLINESESSION* session, ONLINECONSOLE* console);
void SessionMsg_PutUnderQuery(ONLINESESSION* session, ONLINECONSOLE* console);

// The verdict of the first `count` reports about a console: 0 undecided, 1 answering, 2 not
// answering, 3 gone.
int32_t SessionMsg_EvaluateReports(const int32_t* reports, int32_t count);

// The first word of a console's address, as messages carry it.
uint32_t SessionMsg_Identity(const ONLINECONSOLE* console);
ONLINECONSOLE* SessionMsg_FindByIdentity(ONLINESESSION* session, uint32_t identity);
