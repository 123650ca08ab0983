// How each session kind moves its messages between consoles: the datagram peer every kind opens
// on its session port, the game session's stream channels (a listener on the host, one channel
// to the host on each client) and the party's, the join exchange over them (a joiner's console
// record, the host's session record back, the others told of the new console), and the switch
// of a game session to lock-step input with its frame pacing.
//
// Ports are offsets of the local base (OnlineSession_GetPorts): a console's address carries its
// own base, so two instances on one machine (127.0.0.1, different bases) reach each other.
#pragma once

#include <cstdint>

#include "common/code/online/inputsync.h"
#include "common/code/online/onlinesession.h"

enum : uint16_t {
    SESSION_STREAM_OFFSET = 20,      // game session channels and listener: P + 20
    SESSION_PARTY_STREAM_SHIFT = 30536,  // party channels: (P - 30536) modulo 65536
};

// The messages of the join exchange and of the party (the first byte, below the control types).
enum : uint8_t {
    SESSION_MSG_CONSOLE = 0,         // a joiner's console record, to the host
    SESSION_MSG_SESSION = 1,         // the host's session record, to the joiner
    SESSION_MSG_CONSOLE_JOINED = 2,  // a new console's record, to the others
    SESSION_MSG_PARTY_LEFT = 3,      // a console's record: it left the party
    SESSION_MSG_PARTY_CLOSED = 4,
    SESSION_MSG_VOICE = 9,
    SESSION_MSG_FRAME_FIRST = 16,  // 16 to 31: lock-step input, for the frame receiver
    SESSION_MSG_FRAME_LAST = 31,
};

// The attributes a hosted game announces so that a joiner can reach its host.
enum : uint32_t {
    SESSION_ATTRIBUTE_HOST_CONSOLE = 0x48410001u,  // identity (high word) and IPv4 (low word)
    SESSION_ATTRIBUTE_HOST_PORT = 0x48410002u,     // the host's base port (low half) and session port
    SESSION_ATTRIBUTE_LOCKSTEP = 15,
};

// What was dropped on receipt.
struct SESSION_TRANSPORT_DROPS {
    uint32_t unknownSource;  // a datagram or channel message from no console of the session
    uint32_t badRecord;      // a console or session record that did not unpack
    uint32_t tooLong;        // a record too long to build or to carry
};
SESSION_TRANSPORT_DROPS SessionTransport_GetDrops();
void SessionTransport_ClearDrops();

// The port on which a console (of this session) receives the session's datagrams, and its
// game-session and party channels.
uint16_t SessionTransport_PeerPort(const ONLINESESSION* session, const ONLINECONSOLE* console);
uint16_t SessionTransport_StreamPort(const ONLINESESSION* session, uint16_t peerPort);

// The local machine's address: made from the signed-in account (identity from its id, IPv4 the
// loopback address unless set, the base port) when none was set.
const ONLINE_NET_ADDRESS* SessionTransport_EnsureLocalAddress();
// The host's address and session port a found game announces (0 when it carries none).
int32_t SessionTransport_GetHostAddress(const ONLINE_GAME_RECORD* game, ONLINE_NET_ADDRESS* address, uint16_t* sessionPort);

// The datagram peer of a session (opened by Host and Join, closed by Disconnect).
int32_t SessionTransport_OpenPeer(ONLINESESSION* session);
void SessionTransport_ClosePeer(ONLINESESSION* session);
int32_t SessionTransport_SendDatagram(ONLINESESSION* session, ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags);

// A message that arrived for a session, from the given console (null: unknown) on the given
// channel (-1: a datagram): the control messages and the kind's own.
void SessionTransport_Deliver(ONLINESESSION* session, ONLINECONSOLE* from, int32_t channel, const uint8_t* bytes, uint32_t length);

// The bandwidth of lock-step input for n consoles, in bytes a second: (n - 1) x max(1750,
// 4096 - (n - 2) x 293).
float SessionTransport_Budget(int32_t consoles);
// The record lock-step starts from (each console's input number becomes its session index).
void SessionTransport_BuildLockstep(ONLINEGAMESESSION* session, INPUT_SESSION_DESC* setup);

// Lock-step input frames: messages 16 to 31 from a console go without their type byte to the
// input slots' lock-step (InputSync_Receive), or to the receiver set here (with the console's
// session index).
typedef void (*SESSION_FRAME_RECEIVER)(int32_t console, const uint8_t* bytes, uint32_t length);
void SessionTransport_SetFrameReceiver(SESSION_FRAME_RECEIVER receiver);
// Sends a frame message to the console of that session index of the lock-step session (behind
// the type byte 16, over its channel where it has one).
void SessionTransport_SendFrame(int32_t console, const void* bytes, int32_t length);
// The lock-step exchange's poll: the channels stepped (their messages to the receiver), and a
// console whose channel closed removed from the session.
void SessionTransport_PollFrames();

// With the session's registration flag: the session marked with the service for an hour and the
// registration request sent (1); refused while not signed in (0, registration result 2).
int32_t ONLINEGAMESESSION_RegisterWithService(ONLINEGAMESESSION* session);
// The match's two values to the service (request 23 of service 9); the local console registered.
int32_t ONLINEGAMESESSION_ReportToService(ONLINEGAMESESSION* session, uint32_t first, uint32_t second);

int32_t ONLINEGAMESESSION_StartLockstep(ONLINEGAMESESSION* session);
void ONLINEGAMESESSION_EndLockstep(ONLINEGAMESESSION* session);
ONLINEGAMESESSION* OnlineGameSession_GetLockstep();
