// The championship ceremony's props (the podium and the trophy) for a finals data set.
#pragma once

#include <cstdint>

#include "tools/scene/scene.h"

class ARCHIVE_WRITER;

// Slot 0 the podium, slot 1 the trophy: a box each, of its own size and colour.
SCENE_DESC FinalsPropsWriter_Scene(int32_t slot);
void FinalsPropsWriter_AddProps(ARCHIVE_WRITER* writer, uint32_t dram);
