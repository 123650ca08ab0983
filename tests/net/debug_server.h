// A small debug server for the tests: it listens on the loopback address at a port the system
// picks, answers hello, goodbye and name lookups from its own table, and can misbehave in the
// ways a broken server would. Every wait is bounded, so a test cannot hang on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "host/net/sockets.h"

class TEST_DEBUG_SERVER {
public:
    enum MODE : int32_t {
        MODE_NORMAL,
        MODE_REFUSE_HELLO,         // answers the hello with an error reply
        MODE_WRONG_ID,             // answers lookups with an id nobody expects
        MODE_ERROR_REPLY,          // answers lookups with the error text `errorText`
        MODE_HUGE_LENGTH,          // declares 0x7FFFFFFF payload bytes for a lookup reply
        MODE_CLOSE_MID_MESSAGE,    // declares a long reply, sends a few bytes and closes
        MODE_SHORT_LENGTH,         // declares fewer bytes than it sends
        MODE_CLOSE_ON_REQUEST,     // closes the connection when a lookup arrives
        MODE_LONG_REPLY,           // sends the name followed by `padding` more bytes
        MODE_SILENT,               // reads lookups and never answers them
    };

    TEST_DEBUG_SERVER();
    ~TEST_DEBUG_SERVER();

    // On `fixedPort`, or a port the system picks (0). False when the port cannot be had.
    bool Start(uint16_t fixedPort = 0);
    // Closes the listener and every connection, and joins the thread. The port stays held,
    // not listening, until the next start or the end of the server: connecting to it is
    // refused, and no other process's listener can take it over meanwhile.
    void Stop();
    uint16_t Port() const { return port; }

    void SetName(uint32_t hash, const std::u16string& name);
    void SetMode(MODE mode) { this->mode.store(mode); }

    std::atomic<int32_t> mode;
    std::atomic<int32_t> connections;
    std::atomic<int32_t> hellos;
    std::atomic<int32_t> goodbyes;
    std::atomic<int32_t> lookups;
    std::atomic<uint32_t> lastToolHash;
    std::atomic<uint32_t> lastHelloWord;
    std::atomic<uint32_t> lastCapacity;
    std::string errorText;
    uint32_t padding;

private:
    void Serve();
    // false when the connection is to end.
    bool HandleOne(OS_SOCKET s);
    bool ReadExactly(OS_SOCKET s, void* buffer, uint32_t length);
    bool SendAll(OS_SOCKET s, const void* data, uint32_t length);
    bool Reply(OS_SOCKET s, uint32_t id, const std::string& payload);
    void Release();  // gives up the held port

    std::mutex namesLock;
    std::map<uint32_t, std::u16string> names;
    OS_SOCKET listener;
    OS_SOCKET holder;  // bound to the port, never listening
    uint16_t port;
    std::atomic<bool> stop;
    std::thread thread;
};
