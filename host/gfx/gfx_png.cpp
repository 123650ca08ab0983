// Frames as PNG files.
#include <png.h>

#include <cstdio>
#include <vector>

#include "host/gfx/gfx_local.h"

// Converts and writes one row at a time, and returns true only if libpng raised no error and the
// file closed without one. A failure after the file is opened leaves whatever was written at path.
bool HostGfx_WriteFramePng(const HostGfxFrame* frame, const char* path) {
  if (!frame || !frame->pixels || frame->width == 0 || frame->height == 0 || !path) return false;
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  std::vector<png_byte> row((size_t)frame->width * 3);
  // libpng reports errors by jumping back here; nothing below allocates outside `row`.
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, frame->width, frame->height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < frame->height; ++y) {
      // The pitch counts bytes, so the row is found through a byte pointer before it is read as
      // 32-bit pixels.
      const uint32_t* src = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(frame->pixels) +
                                                              (size_t)y * frame->pitch);
      for (uint32_t x = 0; x < frame->width; ++x) {
        // Alpha is dropped: 0x80FF4020 becomes the bytes FF, 40, 20.
        row[3 * x + 0] = (png_byte)(src[x] >> 16);
        row[3 * x + 1] = (png_byte)(src[x] >> 8);
        row[3 * x + 2] = (png_byte)src[x];
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Closing flushes buffered bytes, so a full disk may only show up here.
  if (std::fclose(file) != 0) ok = false;
  return ok;
}
