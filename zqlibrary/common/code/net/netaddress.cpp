#include "net/netaddress.h"

#include "core/format.h"
#include "core/numfmt.h"

namespace {

char g_staticText[NET_ADDRESS_TEXT_SIZE];

}  // namespace

char* Net_FormatAddress(char* buffer, uint32_t address) {
    const uint32_t octets[4] = {address >> 24, (address >> 16) & 0xFFu, (address >> 8) & 0xFFu, address & 0xFFu};
    FORMAT_ARGLIST<4> args;
    args.head = FORMAT_ARGS{0, 4};
    for (int32_t i = 0; i < 4; ++i) {
        args.entries[i] = Fmt_Arg(&octets[i]);
    }
    Fmt_PrintNarrow(buffer, NET_ADDRESS_TEXT_SIZE, u"%u.%u.%u.%u", args);
    return buffer;
}

const char* Net_FormatAddressStatic(uint32_t address) {
    return Net_FormatAddress(g_staticText, address);
}

uint32_t Net_ParseAddress(const char16_t* text) {
    if (text == nullptr) {
        return 0;
    }
    uint32_t result = 0;
    uint32_t part = 0;
    int32_t parts = 0;
    for (const char16_t* p = text;; ++p) {
        const char16_t c = *p;
        if (c >= u'0' && c <= u'9') {
            // A part past 255 names no address; it is not taken modulo 256 as another one.
            part = part * 10 + static_cast<uint32_t>(c - u'0');
            if (part > 255) {
                return 0;
            }
        } else if (c == u'.' || c == 0) {
            // A fifth part would be shifted by 32 bits, which is undefined for a 32-bit value, so
            // it is refused before the shift.
            if (parts == 4) {
                return 0;
            }
            result |= part << (8 * parts);
            ++parts;
            part = 0;
            if (c == 0) {
                break;
            }
        } else {
            return 0;
        }
    }
    return parts == 4 ? result : 0;
}

void NetAddressRecord_Clear(NET_ADDRESS_RECORD* record) {
    record->address = 0;
    record->port = 0;
}

NET_ADDRESS_RECORD NetAddressRecord_Copy(const NET_ADDRESS_RECORD* source) {
    return *source;
}

NET_ADDRESS_RECORD* NetAddressRecord_Assign(NET_ADDRESS_RECORD* record, const NET_ADDRESS_RECORD* source) {
    *record = *source;
    return record;
}

int32_t NetAddressRecord_Equal(const NET_ADDRESS_RECORD* a, const NET_ADDRESS_RECORD* b) {
    return a->address == b->address && a->port == b->port;
}

uint32_t Net_SubtractBigEndian(uint8_t* bytes, uint32_t value) {
    uint32_t n = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                 static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    // Unsigned arithmetic wraps: bytes 00 00 00 01 minus 2 become FF FF FF FF.
    n -= value;
    bytes[0] = static_cast<uint8_t>(n >> 24);
    bytes[1] = static_cast<uint8_t>(n >> 16);
    bytes[2] = static_cast<uint8_t>(n >> 8);
    bytes[3] = static_cast<uint8_t>(n);
    return n;
}
