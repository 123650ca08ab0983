// The loopback online service: the handshake from a pass phrase, login, keep-alive, the id list,
// the text check and the id report, each message logged (README.md lists the replies).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/code/onlineclient/clientcrypto.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlinemsg.h"
#include "host/net/sockets.h"
#include "tools/onlineservice/onlineservice.h"

// The state of one connection. It lives on the stack of Connection while Serve runs, and Serve
// tells HostService_Closed about it before it goes away.
struct PEER {
    OS_SOCKET socket;
    CRYPTO_STREAM in, out;  // the client's send stream, and the one its receive stream reproduces
    // Decrypted bytes not handled yet; they may hold part of a message or several messages in a
    // row.
    std::vector<uint8_t> received;
    uint32_t number;
    // Cleared by a failed send, a message length out of range or a 20/3 message; Serve checks it
    // before each wait.
    bool open;
};

namespace {

FILE* g_log = stdout;
std::mutex g_handling;  // one message handled at a time, whichever connection it came by

// Takes the bytes by value because they are encrypted in place. The whole message goes through the
// stream once, before the first send, so a partial send only carries on with the encrypted rest;
// applying the stream again would put it ahead of the client's.
bool SendAll(PEER* p, std::vector<uint8_t> bytes)
{
    Crypto_StreamApply(static_cast<uint32_t>(bytes.size()), &p->out, bytes.data(), bytes.data());
    size_t at = 0;
    while (at < bytes.size()) {
        const int32_t sent = Os_NetSend(p->socket, bytes.data() + at, static_cast<int32_t>(bytes.size() - at));
        // A count of zero has to end the loop too, or it would spin without making progress.
        if (sent <= 0) return false;
        at += static_cast<size_t>(sent);
    }
    return true;
}

}  // namespace

uint32_t Peer_Number(const PEER* p) { return p->number; }

void Service_Log(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vfprintf(g_log, format, arguments);
    va_end(arguments);
    fputc('\n', g_log);
    // Flushed line by line because main never leaves its accept loop, so the log is complete up to
    // the moment the process is stopped.
    fflush(g_log);
}

// Lays out the header that Handle reads back on the way in: total length, then the sequence at
// byte 7, checksum at 8, service at 9 and type at 10. The length counts the header as well, so a
// payload of 4 bytes says ONLINE_HEADER_SIZE + 4.
void Reply(PEER* p, uint8_t service, uint8_t type, const uint8_t* payload, uint32_t length, uint8_t sequence)
{
    std::vector<uint8_t> m(ONLINE_HEADER_SIZE + length);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(m.data(), static_cast<uint32_t>(m.size()));
    OnlineMsg_WriteU32(&w, ONLINE_HEADER_SIZE + length);
    OnlineMsg_WriteU16(&w, 0);
    OnlineMsg_WriteU8(&w, 0);
    OnlineMsg_WriteU8(&w, sequence);
    // Covers the plain payload alone, not the header, and is taken before SendAll encrypts; Handle
    // makes the same check on what arrives.
    OnlineMsg_WriteU8(&w, OnlineClient_Checksum(nullptr, payload, length));
    OnlineMsg_WriteU8(&w, service);
    OnlineMsg_WriteU8(&w, type);
    OnlineMsg_WriteU8(&w, 0);
    OnlineMsg_WriteBytes(&w, payload, static_cast<int32_t>(length));
    fprintf(g_log, "send %u/%u %u\n", service, type, length);
    fflush(g_log);
    // A failed send only marks the connection; Serve does the closing, so a handler may go on
    // using the peer after a reply.
    if (!SendAll(p, m)) p->open = false;
}

namespace {

// Signs in whoever asks, without looking at the request's payload. Connection 3 becomes user 1003,
// named "Player 3", and the reply carries the current UTC time.
void Login(PEER* p)
{
    uint8_t payload[256];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // std::tm counts years from 1900 and months from 0, so both are shifted to calendar values.
    const ONLINE_DATE date = {static_cast<uint16_t>(utc.tm_year + 1900), static_cast<uint8_t>(utc.tm_mon + 1), static_cast<uint8_t>(utc.tm_mday)};
    const ONLINE_TIME time = {static_cast<uint8_t>(utc.tm_hour), static_cast<uint8_t>(utc.tm_min), static_cast<uint8_t>(utc.tm_sec), 0};
    std::u16string name = u"Player ";
    for (char c : std::to_string(p->number)) name += static_cast<char16_t>(c);
    OnlineMsg_WriteU32(&w, 0);
    OnlineMsg_WriteU64(&w, 1000u + p->number);
    OnlineMsg_WriteWideString(&w, name.c_str());
    OnlineMsg_WriteU32(&w, 0);
    OnlineMsg_WriteWideString(&w, u"");
    OnlineMsg_WriteDateTime(&w, &date, &time);
    OnlineMsg_WriteU32(&w, 0);
    OnlineMsg_WriteU32(&w, 0);
    OnlineMsg_WriteWideString(&w, u"");
    Reply(p, 20, 1, payload, static_cast<uint32_t>(w.at - payload));
}

// Needs one whole decrypted message of at least ONLINE_HEADER_SIZE bytes, which Serve has checked.
// Service 20 is split by type among several handlers, and ContentService_Handle says by its result
// whether it took the message. A message that no branch takes is logged and gets no answer.
void Handle(PEER* p, const uint8_t* m, uint32_t length)
{
    const uint8_t service = m[9], type = m[10];
    const uint8_t* payload = m + ONLINE_HEADER_SIZE;
    const uint32_t payloadLength = length - ONLINE_HEADER_SIZE;
    // Only this message is dropped. Its length was still good, so the next one is found in the
    // right place and the connection goes on.
    if (OnlineClient_Checksum(nullptr, payload, payloadLength) != m[8]) {
        fprintf(g_log, "refused %u/%u: checksum\n", service, type);
        return;
    }
    fprintf(g_log, "recv %u/%u %u\n", service, type, payloadLength);
    fflush(g_log);
    if (service == 13) {
        HostService_Handle(p, type, m[7], payload, payloadLength);
    } else if (service == 12 || (service == 20 && type == 7)) {
        ClubService_Handle(p, service, type, payload, payloadLength);
    } else if (service == 7 || service == 15 || service == 17 || (service == 20 && type == 10)) {
        BoardService_Handle(p, service, type, payload, payloadLength);
    } else if (ContentService_Handle(p, service, type, payload, payloadLength)) {
    } else if (service == 18) {
        TickerService_Handle(p, type, payload, payloadLength);
    } else if (service == 9) {
        LeagueReplies_Handle(p, type, payload, payloadLength);
    } else if (service == 20 && type == 1) {
        Login(p);
    } else if (service == 20 && type == 3) {
        p->open = false;
    } else if (service == ONLINE_SERVICE_KEEP_ALIVE && type == ONLINE_KEEP_ALIVE_PING) {
        Reply(p, ONLINE_SERVICE_KEEP_ALIVE, ONLINE_KEEP_ALIVE_PING, nullptr, 0);
    } else if (service == 21 && type == 1) {
        // The answer is four zero bytes whatever text was sent.
        const uint8_t clean[4] = {0, 0, 0, 0};
        Reply(p, 21, 1, clean, sizeof clean);
    }
}

// Collects bytes until a whole message is there, handles it, and repeats while more whole messages
// are buffered; one receive can bring half a message or several.
void Serve(PEER* p)
{
    uint8_t buffer[4096];
    while (p->open) {
        // A wait that brings nothing leads back to the check of `open`.
        if (Os_NetWaitReadable(p->socket, 1000) != 1) continue;
        const int32_t got = Os_NetRecv(p->socket, buffer, sizeof buffer);
        if (got <= 0) break;
        // The stream advances with each byte, so bytes are decrypted once, in order of arrival,
        // without regard to message limits.
        Crypto_StreamApply(static_cast<uint32_t>(got), &p->in, buffer, buffer);
        p->received.insert(p->received.end(), buffer, buffer + got);
        while (p->received.size() >= ONLINE_HEADER_SIZE) {
            // Little-endian: 10 01 00 00 (hex) is 272. The top byte is made unsigned first, since
            // shifting an int by 24 could run into its sign bit.
            const uint32_t length = p->received[0] | p->received[1] << 8 | p->received[2] << 16 | static_cast<uint32_t>(p->received[3]) << 24;
            // The lower limit keeps the payload length in Handle from wrapping below zero; the
            // upper one bounds how far `received` grows while waiting for a message.
            if (length < ONLINE_HEADER_SIZE || length > ONLINE_BUFFER_SIZE) {
                fprintf(g_log, "refused: length %u\n", length);
                p->open = false;
                break;
            }
            if (p->received.size() < length) break;
            {
                // Held for one message and not while waiting on the socket, so an idle connection
                // does not hold up the others.
                std::lock_guard<std::mutex> hold(g_handling);
                Handle(p, p->received.data(), length);
            }
            // Only after handling, because the payload pointer given to the handlers points into
            // this buffer.
            p->received.erase(p->received.begin(), p->received.begin() + length);
        }
    }
    // HostService_Closed touches tables the handlers share, so it needs the same lock.
    std::lock_guard<std::mutex> hold(g_handling);
    HostService_Closed(p);
    fprintf(g_log, "closed %u\n", p->number);
    fflush(g_log);
}

// One connection, on a thread of its own (two consoles see each other's games).
void Connection(OS_SOCKET socket, uint32_t number, CRYPTO_STREAM_SEED seed, const uint8_t* record)
{
    PEER peer{};
    peer.socket = socket;
    peer.number = number;
    peer.open = true;
    // Both directions start from the same seed but keep separate streams, as each advances only by
    // its own bytes.
    Crypto_StreamSeed(&seed, &peer.in);
    Crypto_StreamSeed(&seed, &peer.out);
    // Sent without SendAll: the client needs this record before it can follow the stream.
    if (Os_NetSend(peer.socket, record, 16) == 16) Serve(&peer);
    Os_NetCloseSocket(peer.socket);
}

// Accepts only a first line of exactly ONLINE_PASS_PHRASE_LENGTH characters, with either kind of
// line ending; the key gets no terminator.
bool ReadPassPhrase(const char* path, uint8_t key[ONLINE_PASS_PHRASE_LENGTH])
{
    FILE* f = fopen(path, "rb");
    if (f == nullptr) return false;
    char line[128] = {};
    const bool read = fgets(line, sizeof line, f) != nullptr;
    fclose(f);
    size_t n = read ? strcspn(line, "\r\n") : 0;
    if (n != ONLINE_PASS_PHRASE_LENGTH) return false;
    std::memcpy(key, line, ONLINE_PASS_PHRASE_LENGTH);
    return true;
}

}  // namespace

// Returns 2 for a bad option or file and 1 when it cannot listen; after that it accepts
// connections without end.
int main(int argc, char** argv)
{
    const char* phraseFile = nullptr;
    const char* logFile = nullptr;
    long port = ONLINE_SERVICE_PORT;
    const std::string self = argv[0];
    // "bin/onlineservice" gives "bin/content". Without a slash, npos + 1 wraps to 0 and the folder
    // is plain "content".
    std::string contentFolder = self.substr(0, self.rfind('/') + 1) + "content";  // the writers' files beside it
    const char* leagueFile = nullptr;
    // Options come in pairs; an unknown name is skipped with its value, and a last name without a
    // value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--pass-phrase-file") == 0) phraseFile = argv[i + 1];
        else if (std::strcmp(argv[i], "--port") == 0) port = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--log") == 0) logFile = argv[i + 1];
        else if (std::strcmp(argv[i], "--content") == 0) contentFolder = argv[i + 1];
        else if (std::strcmp(argv[i], "--extra-games") == 0) HostService_AddExtraGames(static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10)));
        else if (std::strcmp(argv[i], "--league") == 0) leagueFile = argv[i + 1];
    }
    uint8_t key[ONLINE_PASS_PHRASE_LENGTH];
    if (phraseFile == nullptr || !ReadPassPhrase(phraseFile, key)) {
        fprintf(stderr, "onlineservice: --pass-phrase-file must name a file whose first line has 32 characters\n");
        return 2;
    }
    if (port < 0 || port > 65535) {
        fprintf(stderr, "onlineservice: --port must be 0..65535\n");
        return 2;
    }
    if (logFile != nullptr && (g_log = fopen(logFile, "a")) == nullptr) {
        fprintf(stderr, "onlineservice: cannot write %s\n", logFile);
        return 2;
    }
    // The user's leagues: the named league download, else the sample league beside the service.
    const std::string sampleLeague = self.substr(0, self.rfind('/') + 1) + "onlineleague.dat";
    // A league named on the command line must load, while a missing sample only leaves the user
    // without leagues.
    if (leagueFile != nullptr && !LeagueReplies_Load(leagueFile)) {
        fprintf(stderr, "onlineservice: %s is no league download\n", leagueFile);
        return 2;
    }
    if (leagueFile == nullptr && !LeagueReplies_Load(sampleLeague.c_str()))
        fprintf(stderr, "onlineservice: no league in %s\n", sampleLeague.c_str());
    if (!ContentService_Load(contentFolder)) fprintf(stderr, "onlineservice: no content item in %s\n", contentFolder.c_str());
    uint16_t version = 0;
    Os_NetStartup(OS_NET_VERSION_2_2, &version);
    const OS_SOCKET listener = Os_NetSocket(OS_AF_INET, OS_SOCK_STREAM, OS_IPPROTO_TCP);
    const OS_NET_ENDPOINT here = {0x7F000001u, static_cast<uint16_t>(port), 0};
    OS_NET_ENDPOINT bound{};
    if (listener == OS_INVALID_SOCKET || Os_NetBind(listener, &here) != 0 || Os_NetListen(listener, 4) != 0 ||
        Os_NetGetSockName(listener, &bound) != 0) {
        fprintf(stderr, "onlineservice: cannot listen on 127.0.0.1:%ld (error %d)\n", port, Os_NetGetLastError());
        return 1;
    }
    // Prints the bound port, not the requested one, because port 0 lets the system choose.
    printf("onlineservice: ready on 127.0.0.1:%u\n", bound.port);
    fflush(stdout);
    std::random_device entropy;
    CRYPTO_BLOWFISH cipher;
    Crypto_BlowfishSetKey(&cipher, key, sizeof key);
    for (uint32_t number = 1;; ++number) {
        const OS_SOCKET socket = Os_NetAccept(listener, nullptr);
        // The number still goes up here, so a failed accept leaves a gap.
        if (socket == OS_INVALID_SOCKET) continue;
        const CRYPTO_STREAM_SEED seed = {entropy(), entropy(), entropy(), entropy()};
        uint8_t record[16];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(record, sizeof record);
        OnlineMsg_WriteU32(&w, seed.seed);
        OnlineMsg_WriteU32(&w, seed.firstMask);
        OnlineMsg_WriteU32(&w, seed.secondMask);
        OnlineMsg_WriteU32(&w, seed.warmUp);
        // Sixteen bytes are two whole Blowfish blocks, so no padding is needed.
        Crypto_BlowfishEncryptEcb(&cipher, record, record, sizeof record);
        {
            std::lock_guard<std::mutex> hold(g_handling);
            fprintf(g_log, "connected %u\n", number);
            fflush(g_log);
        }
        // The thread outlives this turn of the loop, so it gets its own copy of the record.
        std::vector<uint8_t> copy(record, record + sizeof record);
        std::thread([socket, number, seed, copy] { Connection(socket, number, seed, copy.data()); }).detach();
    }
}
