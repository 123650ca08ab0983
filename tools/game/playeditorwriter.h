// Writer of the play editor's archive ("playeditor.iff", package 0x4c697a8e): the player marker (a
// flat disc whose material takes a colour, a ball ring shown for the ball handler, a label node
// for the position text) and the ring drawn at path points, both scene models.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/scene/scene.h"

enum : uint32_t {
    PLAYEDITOR_WRITER_PACKAGE = 0x4c697a8eu,
    PLAYEDITOR_WRITER_MARKER = 0xc0331846u,
    PLAYEDITOR_WRITER_RING = 0x18909f10u,
    PLAYEDITOR_WRITER_DISC_NODE = 0x71ba34b6u,
    PLAYEDITOR_WRITER_BALL_NODE = 0x7c8badd8u,
    PLAYEDITOR_WRITER_SHADOW_NODE = 0x8b3c3f06u,
    PLAYEDITOR_WRITER_RING_NODE = 0xe2c55496u,
    PLAYEDITOR_WRITER_COLOUR = 0x9015351fu,
};

SCENE_DESC PlayEditorWriter_MarkerScene();
SCENE_DESC PlayEditorWriter_RingScene();
// The archive as the sample folder carries it; `withMarker` / `withRing` false leave a model out.
std::vector<uint8_t> PlayEditorWriter_Archive(bool withMarker = true, bool withRing = true);
