// Writer of the created players' texture parts: the five part archives (skin-tone bases of face
// and chest, hair textures, facial-hair and tattoo overlays with their scratch templates) and the
// placeholder archive of the four targets the composer writes into.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum : int32_t {
  CREATE_PARTS_BASE_SIZE = 512,  // the face and chest bases and targets
  CREATE_PARTS_HAIR_SIZE = 64,
  CREATE_PARTS_GOGGLE_SIZE = 32,
  CREATE_PARTS_SKIN_TONES = 8,
  CREATE_PARTS_HAIR_COLOURS = 4,
  CREATE_PARTS_HAIR_STYLES = 21,  // style 21, the shaved head, reads style 00
  CREATE_PARTS_TATTOO_DESIGNS = 15,
  CREATE_PARTS_TATTOO_SIZE = 64,
  CREATE_PARTS_BEARD_WIDTH = 256,
  CREATE_PARTS_BEARD_HEIGHT = 128,
  CREATE_PARTS_STACHE_WIDTH = 128,
  CREATE_PARTS_STACHE_HEIGHT = 32,
  CREATE_PARTS_GOATEE_SIZE = 64,
  CREATE_PARTS_FACE_SIZE = CREATE_PARTS_BASE_SIZE,  // the face data set's images
  CREATE_PARTS_FACE_MODE_STEP = 24,                 // a mode's distance from 127
  CREATE_PARTS_FACE_BAND_ROWS = 8,                  // rows of each skin tone's band in the strip
};

// The face data set in "pcface.iff": the head scene and its mean face and skin strip ids.
inline constexpr uint32_t CREATE_PARTS_FACE_HEAD_NAME = 0xF0E58463u;
inline constexpr uint32_t CREATE_PARTS_FACE_MEAN_ID = 0xC0B4FE61u;
inline constexpr uint32_t CREATE_PARTS_FACE_STRIP_ID = 0x2011D653u;
// A plain mean face, and a few light texture modes: a face of bytes 127 or 128 (the heavy modes
// only) is its tone's colour all over.
inline constexpr uint32_t CREATE_PARTS_FACE_MEAN_COLOUR = 0xFFC09070u;
inline constexpr int32_t CREATE_PARTS_FACE_MODES[] = {4, 5, 7};

// The colour of a skin tone's bases, of a hair colour's hair and facial hair, of a tattoo design.
uint32_t CreatePartsWriter_SkinColour(int32_t tone);
uint32_t CreatePartsWriter_HairColour(int32_t colour, int32_t style);
uint32_t CreatePartsWriter_TattooColour(int32_t design);
// A texture mode's difference from 127 at a texel.
int32_t CreatePartsWriter_FaceModeStep(int32_t mode, int32_t x, int32_t y);
// Whether an overlay texel is ink (opaque) rather than clear: a centred ellipse.
bool CreatePartsWriter_IsInk(int32_t x, int32_t y, int32_t width, int32_t height);

// "pcface.iff" (with the face data set), "pchair.iff", "pcchest.iff", "pcarmtats.iff", "pcfacehair.iff" and
// "createpholder.iff" with their bytes.
const std::vector<std::pair<std::string, std::vector<uint8_t>>>& CreatePartsWriter_Archives();
