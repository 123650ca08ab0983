// Received payloads taken apart field by field: the input's first bytes choose the fields (one
// kind a byte, as a message type would), the rest is the payload. Every read stays inside the
// payload and its destination, strings come out terminated inside their buffers, and a broken
// cursor never moves again.
#include "common/code/onlineclient/onlinemsg.h"
#include "tools/fuzz/fuzz.h"

namespace {

constexpr uint32_t kFields = 16;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // A login-like shape: an id, a narrow name, a wide name, a date-time, a count and bytes.
    FUZZ_INPUT login = {4, 9, 8, 11, 2, 6, 0, 1, 3, 10, 5, 7, 8, 9, 0, 0};
    uint8_t payload[96];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    const ONLINE_ID id = 0x0102030405060708ull;
    const ONLINE_DATE date = {2008, 2, 28};
    const ONLINE_TIME time = {23, 59, 59, 0};
    OnlineMsg_WriteId(&w, &id);
    OnlineMsg_WriteString(&w, "guest");
    OnlineMsg_WriteWideString(&w, u"Guest");
    OnlineMsg_WriteDateTime(&w, &date, &time);
    OnlineMsg_WriteU32(&w, 3);
    OnlineMsg_WriteBytes(&w, "abc", 3);
    login.insert(login.end(), payload, w.at);
    out->push_back(login);
    out->push_back(FUZZ_INPUT(kFields, 8));  // strings only, no payload
}

void Run(const uint8_t* data, uint32_t size)
{
    if (size < kFields) return;
    ONLINE_MSG_READER r = OnlineMsg_Reader(data + kFields, size - kFields);
    const uint8_t* const end = data + size;
    for (uint32_t f = 0; f < kFields; ++f) {
        const uint8_t* before = r.at;
        const int32_t wasBroken = r.broken;
        uint8_t u8;
        uint16_t u16;
        uint32_t u32;
        uint64_t u64;
        uint8_t bytes[8];
        char narrow[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
        char16_t wide[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
        ONLINE_DATE date;
        ONLINE_TIME time;
        uint32_t took = 0, moved = 0;
        const uint32_t kind = data[f] % 12;
        switch (kind) {
            case 0: took = OnlineMsg_ReadU8(&r, &u8); break;
            case 1: took = OnlineMsg_ReadU16(&r, &u16); break;
            case 2: took = OnlineMsg_ReadU32(&r, &u32); break;
            case 3: took = OnlineMsg_Read4(&r, &u32); break;
            case 4: took = OnlineMsg_ReadId(&r, &u64); break;
            case 5: took = OnlineMsg_ReadBytes(&r, bytes, data[f] % 9); break;
            case 6: took = OnlineMsg_ReadU64(&r, &u64); break;
            case 7: took = OnlineMsg_ReadDate(&r, &date) + OnlineMsg_ReadTime(&r, &time); break;
            case 8: took = OnlineMsg_ReadWideString(&r, wide, 6); break;
            case 9: took = OnlineMsg_ReadString(&r, narrow, 6); break;
            case 10: took = OnlineMsg_ReadStringAsWide(&r, wide, 6); break;
            default: took = OnlineMsg_ReadDateTime(&r, &date, &time); break;
        }
        moved = static_cast<uint32_t>(r.at - before);
        FUZZ_CHECK(r.at >= before && r.at <= end, "field %u moved the cursor out of the payload", f);
        FUZZ_CHECK(!wasBroken || moved == 0, "a broken cursor moved by %u", moved);
        FUZZ_CHECK(kind == 10 ? took == 2 * moved : took == moved, "field %u took %u and moved %u", f, took, moved);
        if (kind == 8 || kind == 10) {
            uint32_t n = 0;
            while (n < 6 && wide[n] != 0) ++n;
            FUZZ_CHECK(n < 6 && (took == 0 || took == 2 * (n + 1)), "a wide string of %u units came out unterminated", n);
        } else if (kind == 9) {
            uint32_t n = 0;
            while (n < 6 && narrow[n] != 0) ++n;
            FUZZ_CHECK(n < 6 && (took == 0 || took == n + 1), "a narrow string came out unterminated");
        }
    }
}

const FUZZ_TARGET kTarget = {"onlinemsg", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
