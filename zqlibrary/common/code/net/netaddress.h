// IPv4 addresses as dotted text in both directions, an address-and-port record, and the update
// of a big-endian counter in memory.
#pragma once

#include <cstdint>

// "255.255.255.255" and its terminator.
enum : uint32_t { NET_ADDRESS_TEXT_SIZE = 16 };

// An IPv4 address and a port, each a full word.
struct NET_ADDRESS_RECORD {
    uint32_t address;
    uint32_t port;
};
static_assert(sizeof(NET_ADDRESS_RECORD) == 8);

// "%u.%u.%u.%u" with the octets from the most significant byte down (the address as a host-order
// number), into a buffer of at least NET_ADDRESS_TEXT_SIZE characters; returns the buffer.
char* Net_FormatAddress(char* buffer, uint32_t address);
// The same into one buffer of the module, overwritten by the next call.
const char* Net_FormatAddressStatic(uint32_t address);
// Four decimal parts separated by '.', the first part in the lowest byte (network byte order in
// memory). 0 for anything else: another character, more or fewer parts, a part above 255.
// Reading stops at the terminator; an empty part reads 0. 0.0.0.0 cannot be told from a failure.
uint32_t Net_ParseAddress(const char16_t* text);

void NetAddressRecord_Clear(NET_ADDRESS_RECORD* record);
NET_ADDRESS_RECORD NetAddressRecord_Copy(const NET_ADDRESS_RECORD* source);
NET_ADDRESS_RECORD* NetAddressRecord_Assign(NET_ADDRESS_RECORD* record, const NET_ADDRESS_RECORD* source);
int32_t NetAddressRecord_Equal(const NET_ADDRESS_RECORD* a, const NET_ADDRESS_RECORD* b);

// The 32-bit big-endian number at `bytes` minus `value` (wrapping), stored back big-endian;
// returns the new value.
uint32_t Net_SubtractBigEndian(uint8_t* bytes, uint32_t value);
