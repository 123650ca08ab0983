// One command list in one begun frame slot: what a draw records into when no device plays it.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/cmdlist.h"

struct ONE_LIST_FRAME {
  std::vector<uint8_t> memory;
  COMMAND_LIST list{};
  FRAME_SLOT slot{};

  // `allPasses` opens every layer, technique and pass mask of the frame.
  explicit ONE_LIST_FRAME(uint32_t bytes, int32_t frame = 1, bool allPasses = true) : memory(bytes) {
    CmdList_Init(&list, memory.data(), CMDLIST_ID_MAIN, bytes);
    FrameSlot_Init(&slot);
    COMMAND_LIST* lists[1] = {&list};
    int32_t order[1] = {0};
    FrameSlot_SetLists(&slot, lists, order, 1);
    FrameSlot_Begin(&slot, frame);
    if (allPasses) slot.userWord[0] = slot.userWord[1] = slot.userWord[2] = -1;
  }
  ONE_LIST_FRAME(const ONE_LIST_FRAME&) = delete;
  ONE_LIST_FRAME& operator=(const ONE_LIST_FRAME&) = delete;
};
