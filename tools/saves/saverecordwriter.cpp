/*
 * Wraps payloads in the 8-byte header and pads them, with the three writers differing in how many
 * bytes the check value covers and which types skip the header. They share WithHeader, which lays
 * out the record and computes the check.
 */
#include "tools/saves/saverecordwriter.h"

#include <cstdio>
#include <cstring>

namespace {

// Indexed by type number, so the order is part of the format: 13 is HCR, 15 is DHL, 19 is DCL.
const char* const kCodes[29] = {"NNN", "STG", "OST", "USR", "REP", "ROS", "PBK", "EXG", "TMG", "PMG",
                                "FXG", "TMM", "RFG", "HCR", "SNP", "DHL", "REC", "SLD", "CPB", "DCL",
                                "PAM", "OUS", "ORS", "SRO", "SST", "SPL", "SFR", "SSL", "TTK"};

// Stored as they stand: the reels, the still image, the draft block.
bool IsExact(int32_t type) { return type == 13 || type == 14 || type == 15 || type == 19; }

// 108 becomes 128; a multiple of 32 stays as it is.
uint32_t RoundUp32(uint32_t x) { return (x + 31u) & ~31u; }

void Put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v)
{
    for (int32_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// checkedSize counts from byte 0, header included, and fileSize must hold the payload plus 8.
std::vector<uint8_t> WithHeader(const std::vector<uint8_t>& payload, uint32_t checkedSize, uint32_t fileSize)
{
    std::vector<uint8_t> b(fileSize, 0);
    if (!payload.empty()) std::memcpy(b.data() + 8, payload.data(), payload.size());
    // The version is inside the checked range, so it has to be in place before the check value is
    // computed.
    Put32(b, 4, 1);
    Put32(b, 0, SaveRecord_Crc32(b.data() + 4, checkedSize - 4));
    return b;
}

}  // namespace

uint32_t SaveRecord_Crc32(const uint8_t* bytes, uint32_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (uint32_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int32_t k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::vector<uint8_t> SaveRecord_Write(int32_t type, const std::vector<uint8_t>& payload)
{
    if (IsExact(type)) return payload;
    // The check covers the padding too: a 100-byte payload gives a 128-byte record checked over
    // bytes 4 to 127.
    uint32_t size = RoundUp32(static_cast<uint32_t>(payload.size()) + 8u);
    return WithHeader(payload, size, size);
}

std::vector<uint8_t> SaveRecord_WriteUnpadded(int32_t type, const std::vector<uint8_t>& payload)
{
    if (IsExact(type)) return payload;
    // For the same 100 bytes the check stops at byte 107, and the padding up to 128 can change
    // without affecting it.
    uint32_t exact = static_cast<uint32_t>(payload.size()) + 8u;
    return WithHeader(payload, exact, RoundUp32(exact));
}

std::vector<uint8_t> SaveRecord_WriteDownload(int32_t type, const std::vector<uint8_t>& payload)
{
    // There is no IsExact test here, so DHL gets a header as well.
    uint32_t exact = static_cast<uint32_t>(payload.size()) + 8u;
    std::vector<uint8_t> download = WithHeader(payload, exact, exact);
    if (type == 15) return download;
    download.resize(RoundUp32(exact), 0);
    return download;
}

std::u16string SaveRecord_FileName(const std::u16string& baseName, int32_t type)
{
    std::u16string name = baseName + u".";
    for (const char* c = SaveRecord_Code(type); *c != 0; ++c) name.push_back(static_cast<char16_t>(*c));
    return name;
}

int32_t SaveRecord_SaveFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    size_t n = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // Empty input counts as written whole: the file is created empty and the result is 1.
    return n == bytes.size();
}

const char* SaveRecord_Code(int32_t type) { return type >= 0 && type < 29 ? kCodes[type] : kCodes[0]; }
