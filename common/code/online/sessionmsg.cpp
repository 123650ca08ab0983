/*
 * Reads and writes the control messages of an online session and decides when a console that has
 * gone quiet is dropped. Incoming bytes are sorted by type: low types go to the session's own
 * handler, the rest change the session or its consoles here. The update ages each console's
 * timers; one silent too long is put under query, the others report how they see it, and their
 * reports or a time limit settle whether it stays. Messages name consoles by identity, as indexes
 * shift on removal. Many rejected messages are counted in g_drops.
 */
#include "common/code/online/sessionmsg.h"

#include <cstddef>
#include <cstring>

#include "common/code/online/inputsync.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/probe.h"
#include "core/ticks.h"

namespace {

// The session data message carries the head of the service's game record: its id, the word, the
// attribute count, the capacities and the byte string.
static_assert(offsetof(ONLINE_GAME_RECORD, attributes) == SESSION_DATA_BYTES, "the head a new host sends");

constexpr SESSION_KEEPALIVE_TIMING kTiming = {5.0f, 15.0f, 60.0f, 20, 60.0f, 10.0f};

SESSION_MSG_DROPS g_drops = {};

enum : uint32_t { kIdentityBytes = 4 };

// Null has two causes, told apart by the reader's broken flag: the message was too short, which is
// not counted here, or the identity fits no console, which is.
ONLINECONSOLE* ReadConsole(ONLINESESSION* session, ONLINE_MSG_READER* reader)
{
    uint32_t identity = 0;
    OnlineMsg_ReadU32(reader, &identity);
    if (reader->broken) return nullptr;
    ONLINECONSOLE* console = SessionMsg_FindByIdentity(session, identity);
    if (console == nullptr) ++g_drops.unknownConsole;
    return console;
}

// Messages only the host sends; from anyone else (or from an unknown source) they are dropped.
bool FromHost(ONLINESESSION* session, const ONLINECONSOLE* from)
{
    const ONLINECONSOLE* host = OnlineSession_GetHostConsole(session);
    // The null test matters because the host may be null as well, and two nulls would compare
    // equal. A machine that is itself the host takes no host messages, so those count as drops
    // too.
    if (from != nullptr && from == host && session->hostIndex != session->localIndex) return true;
    ++g_drops.notFromHost;
    return false;
}

void ReceiveSessionData(ONLINESESSION* session, const uint8_t* head)
{
    ONLINE_GAME_RECORD record = {};
    // Starts from the record already held, so that whatever lies behind the head is kept when the
    // new head is laid over it.
    if (session->serviceSession != nullptr) record = *session->serviceSession;
    if (session->serviceSession == nullptr || std::memcmp(&record, head, SESSION_DATA_BYTES) != 0) {
        std::memcpy(&record, head, SESSION_DATA_BYTES);
        const ONLINE_GAME_RECORD* old = session->serviceSession;
        ONLINE_GAME_RECORD* taken = OnlineHost_TakeIn(&record);
        // The new record is taken in before the old one is released, so a refusal here leaves the
        // session with the record it had, and OnHostData is not called.
        if (taken == nullptr) return;
        if (old != nullptr && old != taken) OnlineHost_Release(old);
        session->serviceSession = taken;
        session->serviceSessionId = OnlineHost_GetGameId(taken);
    }
    // Called for an unchanged head as well, so a repeated message still tells the session that the
    // host's data is here.
    session->OnHostData();
}

// Reads the console asked about, then the one asking, and sends this machine's view of the first
// to the second alone. The reply is 13 bytes: type, asked, answering, state. When the query is
// about this console itself, the reply names it twice, which the receiver takes as proof of life.
void AnswerQuery(ONLINESESSION* session, ONLINE_MSG_READER* reader)
{
    ONLINECONSOLE* asked = ReadConsole(session, reader);
    if (asked == nullptr) return;
    ONLINECONSOLE* asking = ReadConsole(session, reader);
    if (reader->broken) ++g_drops.truncated;
    const ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session);
    if (asking == nullptr || local == nullptr || asking == local) return;
    uint8_t reply[1 + 2 * kIdentityBytes + 4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(reply, sizeof reply);
    OnlineMsg_WriteU8(&w, SESSION_MSG_LINK_REPORT);
    OnlineMsg_WriteU32(&w, SessionMsg_Identity(asked));
    OnlineMsg_WriteU32(&w, SessionMsg_Identity(local));
    OnlineMsg_WriteU32(&w, static_cast<uint32_t>(asked->answerState));
    if (session->SendTo(asking, reply, sizeof reply, SESSION_SEND_RELIABLE | SESSION_SEND_DATAGRAM) <= 0)
        SessionMsg_OnSendFailed(session, asking);
}

void ReceiveReport(ONLINESESSION* session, ONLINE_MSG_READER* reader)
{
    uint32_t askedId = 0, answeringId = 0, answer = 0;
    OnlineMsg_ReadU32(reader, &askedId);
    OnlineMsg_ReadU32(reader, &answeringId);
    OnlineMsg_ReadU32(reader, &answer);
    if (reader->broken) {
        ++g_drops.truncated;
        return;
    }
    // States run from 0 to 3, the range SessionMsg_EvaluateReports counts.
    if (answer > 3) {
        ++g_drops.badValue;
        return;
    }
    ONLINECONSOLE* asked = SessionMsg_FindByIdentity(session, askedId);
    ONLINECONSOLE* by = SessionMsg_FindByIdentity(session, answeringId);
    if (asked == nullptr || by == nullptr) {
        ++g_drops.unknownConsole;
        return;
    }
    // The slot is the reporting console's index, so each console has one report and a later one
    // replaces it.
    asked->reports[session->GetConsoleIndex(by)] = static_cast<int32_t>(answer);
    // A console reporting on itself has plainly answered, whatever state it sent, so it is taken
    // as answering at once without waiting for the other reports.
    if (asked == by) {
        asked->answerState = ONLINECONSOLE_ANSWERING;
        asked->silenceTimer = 0.0f;
    }
}

}  // namespace

const SESSION_KEEPALIVE_TIMING* SessionMsg_GetTiming() { return &kTiming; }
SESSION_MSG_DROPS SessionMsg_GetDrops() { return g_drops; }
void SessionMsg_ClearDrops() { g_drops = SESSION_MSG_DROPS{}; }

uint32_t SessionMsg_Identity(const ONLINECONSOLE* console) { return console != nullptr ? console->link.address.identity : 0; }

// Identity 0 is what SessionMsg_Identity gives for no console, so it never matches. The result
// points into the session's console array and must not be kept across a removal, which moves the
// entries.
ONLINECONSOLE* SessionMsg_FindByIdentity(ONLINESESSION* session, uint32_t identity)
{
    if (session == nullptr || identity == 0) return nullptr;
    for (int32_t i = 0; i < session->consoleCount && i < ONLINESESSION_CONSOLES_MAX; ++i)
        if (session->consoles[i].link.hasAddress && session->consoles[i].link.address.identity == identity) return &session->consoles[i];
    return nullptr;
}

void SessionMsg_Receive(ONLINESESSION* session, ONLINECONSOLE* from, const uint8_t* bytes, uint32_t length)
{
    if (session == nullptr || bytes == nullptr || length == 0) {
        ++g_drops.truncated;
        return;
    }
    const uint8_t type = bytes[0];
    if (type < SESSION_MSG_FIRST_CONTROL) {
        const ONLINESESSION_HANDLER handler = session->GetMessageHandler();
        if (handler == nullptr) {
            ++g_drops.unknownType;
            return;
        }
        // The handler gets the whole message, type byte included, whereas the control messages
        // below are read from the byte after it.
        handler(session, from, bytes, length);
        return;
    }
    ONLINE_MSG_READER reader = OnlineMsg_Reader(bytes + 1, length - 1);
    switch (type) {
        case SESSION_MSG_READY:
            // Only the host's word sets connected; the rest of the message is not read.
            if (FromHost(session, from)) session->connected = 1;
            return;
        case SESSION_MSG_STATE: {
            if (!FromHost(session, from)) return;
            uint8_t closed = 0;
            OnlineMsg_ReadU8(&reader, &closed);
            if (reader.broken) {
                ++g_drops.truncated;
                return;
            }
            session->SetState(closed != 0 ? 1 : 0);
            return;
        }
        case SESSION_MSG_LINK_REPORT:
            ReceiveReport(session, &reader);
            return;
        case SESSION_MSG_LINK_QUERY:
            AnswerQuery(session, &reader);
            return;
        case SESSION_MSG_CONSOLE_LEFT: {
            // A late notice about a console already gone names nobody: nothing to remove.
            ONLINECONSOLE* leaving = ReadConsole(session, &reader);
            if (reader.broken) ++g_drops.truncated;
            if (leaving != nullptr) session->RemoveConsole(leaving);
            return;
        }
        case SESSION_MSG_SESSION_DATA: {
            if (!FromHost(session, from)) return;
            uint8_t head[SESSION_DATA_BYTES];
            OnlineMsg_ReadBytes(&reader, head, SESSION_DATA_BYTES);
            if (reader.broken) {
                ++g_drops.truncated;
                return;
            }
            ReceiveSessionData(session, head);
            return;
        }
        case SESSION_MSG_KEEP_ALIVE: {
            // The sender is taken from the identity in the message, not from the console it
            // arrived through.
            ONLINECONSOLE* sender = ReadConsole(session, &reader);
            if (reader.broken) ++g_drops.truncated;
            if (sender == nullptr || sender == OnlineSession_GetLocalConsole(session)) return;
            sender->keepAliveTimer = 0.0f;
            // A keep-alive also ends a query that is still running: the console counts as
            // answering again and its silence starts from zero.
            if (sender->answerState == ONLINECONSOLE_NOT_ANSWERING) {
                sender->answerState = ONLINECONSOLE_ANSWERING;
                sender->silenceTimer = 0.0f;
            }
            return;
        }
        default:
            return;
    }
}

// Returns how many consoles the message went out to. A failed send puts that console under query,
// which sends messages of its own through this same function; the drop state set in
// SessionMsg_OnSendFailed keeps that from going round endlessly.
int32_t SessionMsg_SendToOthers(ONLINESESSION* session, const void* bytes, uint32_t length, const ONLINECONSOLE* except)
{
    int32_t sent = 0;
    for (int32_t i = 0; i < session->consoleCount; ++i) {
        ONLINECONSOLE* console = &session->consoles[i];
        if (i == session->localIndex || console == except) continue;
        if (session->SendTo(console, bytes, length, SESSION_SEND_RELIABLE | SESSION_SEND_DATAGRAM) > 0 || length == 0)
            ++sent;
        else
            SessionMsg_OnSendFailed(session, console);
    }
    return sent;
}

void SessionMsg_SendKeepAlive(ONLINESESSION* session)
{
    const ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session);
    if (local == nullptr) return;
    uint8_t message[1 + kIdentityBytes];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(message, sizeof message);
    OnlineMsg_WriteU8(&w, SESSION_MSG_KEEP_ALIVE);
    OnlineMsg_WriteU32(&w, SessionMsg_Identity(local));
    SessionMsg_SendToOthers(session, message, sizeof message, nullptr);
}

void SessionMsg_SendState(ONLINESESSION* session)
{
    // Only the host may announce the state, matching the receiving side, which drops it from
    // anyone else.
    if (session == nullptr || !session->IsHost() || session->localIndex < 0) return;
    const uint8_t message[2] = {SESSION_MSG_STATE, static_cast<uint8_t>(session->closed != 0 ? 1 : 0)};
    SessionMsg_SendToOthers(session, message, sizeof message, nullptr);
}

void SessionMsg_SendSessionData(ONLINESESSION* session)
{
    if (session == nullptr || session->serviceSession == nullptr) return;
    uint8_t message[1 + SESSION_DATA_BYTES];
    message[0] = SESSION_MSG_SESSION_DATA;
    // Copies the record up to its attributes; the static_assert above ties that offset to the
    // message size.
    std::memcpy(message + 1, session->serviceSession, SESSION_DATA_BYTES);
    SessionMsg_SendToOthers(session, message, sizeof message, nullptr);
}

void SessionMsg_OnSendFailed(ONLINESESSION* session, ONLINECONSOLE* console)
{
    if (console == nullptr || console->dropState != ONLINECONSOLE_DROP_NONE) return;
    if (session->GetConsoleIndex(console) < 0 || session->GetConsoleIndex(console) == session->localIndex) return;
    // Set before the query goes out: if sending it fails for another console and leads back to
    // this one, the test at the top ends the recursion.
    console->dropState = ONLINECONSOLE_UNDER_QUERY;
    SessionMsg_PutUnderQuery(session, console);
}

void SessionMsg_PutUnderQuery(ONLINESESSION* session, ONLINECONSOLE* console)
{
    const ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session);
    console->answerState = ONLINECONSOLE_NOT_ANSWERING;
    // Old reports are wiped, with 0 for no report yet, and this machine enters its own view as the
    // first.
    for (int32_t i = 0; i < ONLINESESSION_CONSOLES_MAX; ++i) console->reports[i] = i == session->localIndex ? ONLINECONSOLE_NOT_ANSWERING : 0;
    // Restarted so that the console gets a full timeout again once it is answering.
    console->keepAliveTimer = 0.0f;
    if (local == nullptr) return;
    uint8_t query[1 + 2 * kIdentityBytes];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(query, sizeof query);
    OnlineMsg_WriteU8(&w, SESSION_MSG_LINK_QUERY);
    OnlineMsg_WriteU32(&w, SessionMsg_Identity(console));
    OnlineMsg_WriteU32(&w, SessionMsg_Identity(local));
    SessionMsg_SendToOthers(session, query, sizeof query, console);
    // The silent console itself, once, without waiting for an acknowledgement it may never send.
    session->SendTo(console, query, sizeof query, SESSION_SEND_DATAGRAM);
}

// Picks the state reported most often; ties go to the higher number. Reports {1, 1, 2, 0} give 1,
// since two 1s beat one 2 and there is no 3; {2, 1, 0} give 2. Nine or more zeros mean too few
// reports for a verdict, and the result is 0.
int32_t SessionMsg_EvaluateReports(const int32_t* reports, int32_t count)
{
    int32_t seen[4] = {};
    for (int32_t i = 0; i < count && i < ONLINESESSION_CONSOLES_MAX; ++i)
        if (reports[i] >= 0 && reports[i] <= 3) ++seen[reports[i]];
    if (seen[0] >= 9) return 0;
    const int32_t m = seen[2] < seen[1] ? 1 : 2;
    return seen[3] < seen[m] ? m : 3;
}

void SessionMsg_Update(ONLINESESSION* session, float seconds)
{
    if (session == nullptr || session->serviceSession == nullptr) return;
    Probe_Step();
    const int64_t now = Time_ReadTicks();
    uint32_t listed[ONLINESESSION_CONSOLES_MAX];
    int32_t listedCount = 0;
    const int32_t live = session->IsLive();
    for (int32_t j = 0; j < session->consoleCount; ++j) {
        ONLINECONSOLE* c = &session->consoles[j];
        // Done for every console, the local one included, and also before the session is live; the
        // timers below run only in a live session.
        if (c->link.state == ONLINELINK_PROBING || c->link.restartPending) OnlineLink_Update(&c->link);
        if (!live || j == session->localIndex) continue;
        bool drop = false;
        if (c->answerState == ONLINECONSOLE_ANSWERING) {
            c->keepAliveTimer += seconds;
            if (c->keepAliveTimer < kTiming.timeout) {
                // Misses add up only if they come close together: once the last one is missReset
                // seconds old, a console that is within its timeout starts again from none.
                if (Time_TicksToSeconds(now, static_cast<int64_t>(c->lastMiss)) >= kTiming.missReset) c->missedCount = 0;
            } else {
                ++c->missedCount;
                c->lastMiss = static_cast<uint64_t>(now);
                if (c->missedCount >= kTiming.missedLimit) {
                    // Too many misses drop the console without another query, so one that keeps
                    // falling silent and coming back does not stay for ever.
                    drop = true;
                } else {
                    c->dropState = ONLINECONSOLE_UNDER_QUERY;
                    SessionMsg_PutUnderQuery(session, c);
                }
            }
        } else if (c->silenceTimer + seconds >= kTiming.silenceLimit) {
            // This limit holds whatever the reports say: a new query does not reset silenceTimer,
            // only an answer or a favourable verdict does.
            drop = true;
        } else {
            // The time a console has not answered, from its query until it answers again.
            c->silenceTimer += seconds;
            const float waited = c->reportTimer + seconds;
            if (waited < kTiming.reportWait) {
                c->reportTimer = waited;
                c->dropState = ONLINECONSOLE_DROP_NONE;
            } else {
                // A verdict of 1 keeps the console and 2 or 3 drops it. On 0 nothing changes, and
                // as reportTimer is not advanced here the reports are weighed again at the next
                // update, until the silence limit.
                const int32_t verdict = SessionMsg_EvaluateReports(c->reports, session->consoleCount);
                if (verdict == 1) {
                    c->answerState = ONLINECONSOLE_ANSWERING;
                    c->reportTimer = 0.0f;
                    c->silenceTimer = 0.0f;
                    c->dropState = ONLINECONSOLE_DROP_NONE;
                } else if (verdict >= 2) {
                    drop = true;
                }
            }
        }
        if (drop) {
            c->dropState = ONLINECONSOLE_TO_DROP;
            // Only noted here and removed after the loop, since a removal would shift the array
            // being walked.
            listed[listedCount++] = SessionMsg_Identity(c);
        }
    }
    for (int32_t k = 0; k < listedCount; ++k) {
        // Found again by identity: an earlier removal moves the consoles behind it.
        ONLINECONSOLE* gone = SessionMsg_FindByIdentity(session, listed[k]);
        if (gone == nullptr) continue;
        // Asked before the removal, after which the pointer may stand for another console.
        const int32_t wasLocal = OnlineLink_IsLocal(gone->GetAddress());
        uint8_t left[1 + kIdentityBytes];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(left, sizeof left);
        OnlineMsg_WriteU8(&w, SESSION_MSG_CONSOLE_LEFT);
        OnlineMsg_WriteU32(&w, listed[k]);
        // The others are told while the console is still in the list; it is left out of the
        // sending itself.
        SessionMsg_SendToOthers(session, left, sizeof left, gone);
        session->RemoveConsole(gone);
        // Nothing more is done with a session that the removal has ended, or from which this
        // machine itself has gone.
        if (wasLocal || !session->inUse) return;
    }
    ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session);
    if (session->IsLive() && local != nullptr) {
        // On the local console this timer measures the time since the last keep-alive was sent; on
        // the others, the time since one was received.
        local->keepAliveTimer += seconds;
        if (local->keepAliveTimer >= kTiming.sendInterval) {
            session->SendKeepAlive();
            local->keepAliveTimer = 0.0f;
        }
    }
}
