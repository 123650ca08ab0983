// Stored highlight screenshots for tests and the sample save folder: the 18-byte image header
// (width and height big-endian at bytes 12 and 14), big-endian 32-bit pixels of a procedural
// picture, the image footer and the two words kept with the picture.
#pragma once

#include <cstdint>
#include <vector>

// The native pixel word at (x, y) of the procedural picture: a diagonal colour ramp with a grid.
uint32_t ScreenshotWriter_Pixel(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
std::vector<uint8_t> ScreenshotWriter_Write(uint16_t width, uint16_t height, uint32_t word0 = 0, uint32_t word1 = 0);
