// Save records written from the documented container, for tests and the sample save folder:
// the 8-byte header (check value over everything after its first word, version 1), the payload,
// padding to a multiple of 32 bytes; the highlight reels and the still image at their exact size;
// the draft block as it stands; downloads (the S types and DHL) as the online service hands them
// over, with their own header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A record of a type around a payload (the bytes after the header). Types without a header take
// the payload as the whole record.
std::vector<uint8_t> SaveRecord_Write(int32_t type, const std::vector<uint8_t>& payload);
// A record whose check value is computed over the payload of its exact length, then padded: what
// a hand-made record looks like when its padding is changed afterwards.
std::vector<uint8_t> SaveRecord_WriteUnpadded(int32_t type, const std::vector<uint8_t>& payload);
// A download as received: its own header before the payload; the record stores it as it stands,
// padded to 32 (DHL at its exact size).
std::vector<uint8_t> SaveRecord_WriteDownload(int32_t type, const std::vector<uint8_t>& payload);
// The CRC-32 of bytes (IEEE, reflected, initial value all ones, final complement), computed here
// bit by bit so tests check the engine's table-driven one against an independent one.
uint32_t SaveRecord_Crc32(const uint8_t* bytes, uint32_t size);
// The file name of a base name and type ("Season 1" + TMG: "Season 1.TMG").
std::u16string SaveRecord_FileName(const std::u16string& baseName, int32_t type);
// Writes bytes to a path (narrow); 1 when written whole.
int32_t SaveRecord_SaveFile(const std::string& path, const std::vector<uint8_t>& bytes);
// The three-letter code of a type, "NNN" for an unknown one.
const char* SaveRecord_Code(int32_t type);
