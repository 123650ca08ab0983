// Writer of the engine's compressed-data format (decoded by file/compress.h), for tests and data tools.
// Greedy LZSS with hash chains and one step of lazy matching; every method 1 to 15. Methods 1 and 2
// reach no distance of 4 or more, so their streams hold literals only.
#pragma once

#include <cstdint>
#include <vector>

// Most bytes an encoding of `size` bytes can take, header included, for any method.
uint32_t Compress_GetBound(uint32_t size);

// Encodes `size` bytes with `method` into `destination` (`capacity` bytes); the encoded size (header
// included), or 0 for a method outside 1 to 15 or a destination too small. The header's first spare
// word holds the encoded size, the second 0; the last group is padded with zero literals to eight tokens.
uint32_t Compress_Encode(const void* source, uint32_t size, uint32_t method, void* destination, uint32_t capacity);
// The same into a vector (empty for a bad method).
std::vector<uint8_t> Compress_EncodeToVector(const void* source, uint32_t size, uint32_t method);
// The smallest of the fifteen encodings; `method` (optional) receives its method.
std::vector<uint8_t> Compress_EncodeSmallest(const void* source, uint32_t size, uint32_t* method);

// The slack a block needs after its decoded size for the encoded data, placed at the end of the block's
// memory (at decoded size + slack - encoded size), to decode in place without overwriting input not yet
// read. False when the data is not a whole stream of the format.
bool Compress_GetInPlaceSlack(const void* encoded, uint32_t encodedSize, uint32_t* slack);
