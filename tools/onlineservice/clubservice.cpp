// The loopback service's team club (service 12) and relayed messages (12/9 and 20/7): one club of
// two members with a page, a lookup that finds it, and every relayed message sent back to its
// sender as the service would deliver it to the users it names.
#include <string>
#include <vector>

#include "common/code/onlineclient/onlineclub.h"
#include "common/code/onlineclient/onlinemsg.h"
#include "tools/onlineservice/onlineservice.h"

namespace {

void Code(PEER* p, uint8_t type, uint32_t code)
{
    uint8_t reply[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(reply, sizeof reply);
    OnlineMsg_WriteU32(&w, code);
    Reply(p, ONLINE_CLUB_SERVICE, type, reply, sizeof reply);
}

void WritePage(ONLINE_MSG_WRITER* w)
{
    for (uint32_t word : {1u, 8u, 0u, 0u}) OnlineMsg_WriteU32(w, word);  // word 2 bit 3: the club's flag
    OnlineMsg_WriteWideString(w, u"Loopback Club");
    OnlineMsg_WriteWideString(w, u"The sample club of the loopback service.");
    OnlineMsg_WriteU16(w, 2);
    OnlineMsg_WriteU16(w, 0);
    OnlineMsg_WriteU16(w, 3);
    OnlineMsg_WriteBytes(w, "abc", 3);
}

// A relayed message as its addressees receive it: value, sender, sender's name, kind, payload.
void Relay(PEER* p, uint8_t service, uint8_t type, ONLINE_MSG_READER* r)
{
    uint16_t kind = 0, length = 0;
    uint32_t value = 0, remembered = 0, count = 0;
    OnlineMsg_ReadU16(r, &kind);
    OnlineMsg_ReadU32(r, &value);
    if (service == ONLINE_CLUB_SERVICE) OnlineMsg_ReadU32(r, &remembered);
    OnlineMsg_ReadU32(r, &count);
    for (uint32_t i = 0; i < count && !r->broken; ++i) {
        uint64_t id = 0;
        OnlineMsg_ReadU64(r, &id);
    }
    OnlineMsg_ReadU16(r, &length);
    std::vector<uint8_t> payload(length);
    OnlineMsg_ReadBytes(r, payload.data(), length);
    if (r->broken) return;
    std::vector<uint8_t> out(64 + length);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(out.data(), static_cast<uint32_t>(out.size()));
    const std::string number = std::to_string(Peer_Number(p));
    const std::u16string name = u"Player " + std::u16string(number.begin(), number.end());
    OnlineMsg_WriteU32(&w, value);
    OnlineMsg_WriteU64(&w, 1000u + Peer_Number(p));
    OnlineMsg_WriteWideString(&w, name.c_str());
    OnlineMsg_WriteU32(&w, kind);
    OnlineMsg_WriteU16(&w, length);
    OnlineMsg_WriteBytes(&w, payload.data(), length);
    Reply(p, service, type, out.data(), static_cast<uint32_t>(w.at - out.data()));
}

}  // namespace

void ClubService_Handle(PEER* p, uint8_t service, uint8_t type, const uint8_t* payload, uint32_t length)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(payload, length);
    if (service == 20) {
        Relay(p, service, type, &r);
        return;
    }
    std::vector<uint8_t> out(4096);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(out.data(), static_cast<uint32_t>(out.size()));
    switch (type) {
        case ONLINE_CLUB_MSG_ENTER: Code(p, type, 0); return;
        case ONLINE_CLUB_MSG_LEAVE: Code(p, type, 0); return;
        case ONLINE_CLUB_MSG_LIST:
            OnlineMsg_WriteU32(&w, 2);
            for (uint64_t member : {1001ull, 1002ull}) {
                const std::string number = std::to_string(member % 1000u);
                OnlineMsg_WriteU64(&w, member);
                OnlineMsg_WriteWideString(&w, (u"Player " + std::u16string(number.begin(), number.end())).c_str());
                OnlineMsg_WriteU32(&w, 0);
                OnlineMsg_WriteU32(&w, 0);
                OnlineMsg_WriteU16(&w, 0);
            }
            break;
        case ONLINE_CLUB_MSG_PAGE:
            OnlineMsg_WriteU32(&w, 1);
            WritePage(&w);
            break;
        case ONLINE_CLUB_MSG_LOOKUP:
            OnlineMsg_WriteU32(&w, 0);
            WritePage(&w);
            break;
        case ONLINE_CLUB_MSG_RELAY: Relay(p, service, type, &r); return;
        default: return;  // 12/6: the published data is kept by nobody here
    }
    Reply(p, ONLINE_CLUB_SERVICE, type, out.data(), static_cast<uint32_t>(w.at - out.data()));
}
