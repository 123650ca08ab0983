// Command lists: recording with caches, lazy targets, draws, clears, stitching and playing a frame
// on the host device.
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "cmdlist_fixture.h"
#include "gfx/skeleton.h"

namespace {

// Cuts an address to 32 bits, the width of one payload word, so a test can compare a pointer with
// what a command stored. The reverse step in this file widens the word through uintptr_t, which
// gives the same address back only when addresses fit in 32 bits.
uint32_t W(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// One decoded command. The payload points into the list's own memory and is not copied, so an
// entry is good only until the list is rewound and records over that memory.
struct Command {
  int32_t kind;
  const uint32_t* payload;
};

// The commands of a recording list in order.
std::vector<Command> Commands(const COMMAND_LIST* list) {
  // Walks the stream from start to write: a 4-byte header, then Cmd_Length(header) bytes of
  // payload. A command with 12 payload bytes at offset 0 therefore puts the next header at offset
  // 16. A list with a null start gives an empty result.
  std::vector<Command> out;
  const uint8_t* at = list->start;
  while (at && at < list->write) {
    uint32_t header;
    std::memcpy(&header, at, 4);
    int32_t kind = Cmd_Kind(header);
    const uint32_t* payload = reinterpret_cast<const uint32_t*>(at + 4);
    out.push_back({kind, payload});
    // The step past the command comes first, so a jump whose target is not taken below simply
    // falls through to the command recorded after it.
    at += 4 + Cmd_Length(header);
    // Jumps over data inside the list (vertex batches) are followed; links to other lists not.
    const uint8_t* target = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(payload[0]));
    // The first payload word is an address only for a jump, hence the test on the kind. A target
    // equal to write is accepted and ends the walk, as happens when the vertices jumped over are
    // the last thing in the stream.
    if (kind == CMD_JUMP && target > list->start && target <= list->write) at = target;
  }
  return out;
}

// Decodes the whole list on each call and counts what has been recorded since its last rewind or
// restart. Where earlier steps already recorded the same kind, a test takes the count first and
// compares against it.
size_t CountKind(const COMMAND_LIST* list, int32_t kind) {
  size_t n = 0;
  for (const Command& c : Commands(list)) n += c.kind == kind;
  return n;
}

// Keeps the recording order, so index i is the i-th command of that kind and back() is the latest
// one.
std::vector<Command> OfKind(const COMMAND_LIST* list, int32_t kind) {
  std::vector<Command> out;
  for (const Command& c : Commands(list)) {
    if (c.kind == kind) out.push_back(c);
  }
  return out;
}

// White triangle with its right angle at the origin and its long edge on x + y = 10. Pixel (1, 1)
// lies inside, (20, 20) outside, and (5, 5) exactly on the long edge, where the first test expects
// the clear colour rather than white.
const TestVertex kTriangle[3] = {{0, 0, 0, 1, 0xFFFFFFFFu}, {10, 0, 0, 1, 0xFFFFFFFFu}, {0, 10, 0, 1, 0xFFFFFFFFu}};

// Adds one frame slot and the two usual lists to the base fixture. A test records between
// FrameSlot_Begin and FrameSlot_FinishLists, then either plays the frame or rewinds the lists so
// that nothing recorded is left in them.
class CmdListFrameTest : public CmdListTest {
 protected:
  void SetUp() override {
    CmdListTest::SetUp();
    FrameSlot_Init(&slot_);
  }
  // Two lists of the default configuration, given in the order of `orders`.
  void TwoLists(int32_t mainOrder, int32_t overlayOrder, uint32_t size = 0x10000) {
    // The order values, not the position in the array, decide which list comes first: with 100 and
    // 200 the main list plays first, with 300 and 200 the overlay does. Each call makes new lists
    // and points main_ and overlay_ at them.
    main_ = MakeList(CMDLIST_ID_MAIN, size);
    overlay_ = MakeList(CMDLIST_ID_OVERLAY, size);
    COMMAND_LIST* lists[2] = {main_, overlay_};
    int32_t orders[2] = {mainOrder, overlayOrder};
    FrameSlot_SetLists(&slot_, lists, orders, 2);
  }
  // Makes the drawn frame readable through HostGfx_GetFramePixel. The scene has to be open on
  // entry and is open again on return. A failed ASSERT leaves only this helper, not the test that
  // called it.
  void Present() {
    HostGfx_EndScene(device_);
    ASSERT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
    HostGfx_BeginScene(device_);
  }
  // A render-target texture record of its own device object; null when the device refuses it.
  HostGfxTexture* RenderTarget(TestTexture* target, uint32_t width, uint32_t height) {
    HostGfxTexture* object = nullptr;
    if (HostGfx_CreateTexture(device_, width, height, 1, HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_FMT_A8R8G8B8,
                              HOSTGFX_POOL_DEFAULT, &object) != HOSTGFX_OK)
      return nullptr;
    // The record repeats the size of the device object created above, because a copy without
    // rectangles takes its extent from the record. The object is handed over through premade, and
    // callers end with DeviceObject_Release on the slot and pusher_.Retire().
    target->flags = 0x4000;
    target->width = width;
    target->height = height;
    target->premade = object;
    DeviceObject_InitTexture(&target->slot, target, 2);
    return object;
  }
  FRAME_SLOT slot_{};
  // Both stay null until TwoLists runs; the test of the immediate list makes its own list and
  // leaves them unset.
  COMMAND_LIST* main_ = nullptr;
  COMMAND_LIST* overlay_ = nullptr;
};

}  // namespace

TEST_F(CmdListFrameTest, TwoListsRecordClearsAndADrawAndPlayInTheirOrder) {
  // Both lists clear the whole target, so the one that plays last decides the pixel. Orders 100
  // and 200 put the overlay last and leave its green; 300 and 200 put the main list last, and its
  // red also covers the overlay's triangle.
  struct Case {
    int32_t mainOrder, overlayOrder;
    uint32_t expected;
  } cases[] = {{100, 200, 0xFF00FF00u}, {300, 200, 0xFFFF0000u}};
  int32_t frame = 0;
  for (const Case& c : cases) {
    TwoLists(c.mainOrder, c.overlayOrder);
    FrameSlot_Begin(&slot_, ++frame);
    EXPECT_EQ(CmdList_FindById(&slot_, 0), main_);
    CmdList_ClearColour(main_, 1, 1.0f, 0, 1, 0xFFFF0000u, 1);
    CmdList_ClearColour(overlay_, 0, 1.0f, 0, 0, 0xFF00FF00u, 1);
    CmdList_DrawPrimitives(overlay_, HOSTGFX_PT_TRIANGLELIST, 3, kTriangle, sizeof(TestVertex), 0);
    FrameSlot_FinishLists(&slot_);
    // Reset after recording and before playing, so the counts below hold only the calls made while
    // the frame plays.
    HostGfx_ResetCallCounts(device_);
    PlayFrame(&slot_);
    EXPECT_EQ(Calls(HOSTGFX_CALL_Clear), 2u);
    EXPECT_EQ(Calls(HOSTGFX_CALL_DrawPrimitiveUP), 1u);
    EXPECT_EQ(HostGfx_GetLastDraw(device_)->primitiveCount, 1u);
    Present();
    EXPECT_EQ(HostGfx_GetFramePixel(device_, 5, 5), c.expected) << "the later list's clear shows";
    EXPECT_EQ(main_->write, main_->start) << "a played list is rewound";
    EXPECT_EQ(overlay_->write, overlay_->start);
  }
}

TEST_F(CmdListFrameTest, RepeatedIdenticalStatesRecordNoDeviceCall) {
  TwoLists(100, 200);
  // The list numbers render states in its own way, so the device's number is translated before it
  // is passed to CmdList_SetRenderState.
  uint32_t alpha = static_cast<uint32_t>(RenderState_FromDevice(HOSTGFX_RS_ALPHABLENDENABLE));
  const float c[4] = {1, 2, 3, 4};
  // The first case sets each value once and serves as the baseline. Five settings through the
  // cache must cost the same as one; five with the cache off cost one call each, which is 5 - 1 =
  // 4 more states and 4 more constants.
  struct Case {
    int32_t repeats, useCache;
    uint32_t extraStates, extraConstants;
  } cases[] = {{1, 1, 0, 0}, {5, 1, 0, 0}, {5, 0, 4, 4}};
  uint32_t baseStates = 0, baseConstants = 0;
  for (const Case& k : cases) {
    FrameSlot_Begin(&slot_, 1);
    CmdList_ClearTargets(main_, nullptr);  // the defaults and targets go first
    CmdList_SetRenderState(main_, alpha, 1, k.useCache);
    CmdList_SetShaderConstant(main_, 20, c, k.useCache);
    // Taken after the first setting, which may record. With the cache on, the repeats below have
    // to leave the write position exactly here.
    uint8_t* after = main_->write;
    for (int i = 1; i < k.repeats; ++i) {
      CmdList_SetRenderState(main_, alpha, 1, k.useCache);
      CmdList_SetShaderConstant(main_, 20, c, k.useCache);
    }
    if (k.useCache) {
      EXPECT_EQ(main_->write, after) << "a cached value records nothing";
    }
    FrameSlot_FinishLists(&slot_);
    HostGfx_ResetCallCounts(device_);
    PlayFrame(&slot_);
    uint32_t states = Calls(HOSTGFX_CALL_SetRenderState);
    uint32_t constants = Calls(HOSTGFX_CALL_SetVertexShaderConstantF);
    // Zero means that no baseline has been taken yet. That works because the first case makes at
    // least one render state call, so its count cannot be zero itself.
    if (!baseStates) {
      baseStates = states;
      baseConstants = constants;
    }
    EXPECT_EQ(states, baseStates + k.extraStates) << "repeats " << k.repeats << " cache " << k.useCache;
    EXPECT_EQ(constants, baseConstants + k.extraConstants);
  }
}

// Setting a target only notes the change and registers one pending flush; the bind and the
// viewport are recorded when something such as CmdList_ClearTargets makes the list catch up.
// Setting the same target again, or another level before then, leaves the pending count at 1.
TEST_F(CmdListFrameTest, TheSameTargetTwiceRegistersNoFlush) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  CmdList_ClearTargets(main_, nullptr);
  EXPECT_EQ(main_->pendingCount, 0);
  TestTexture target;
  target.flags = 0x4000;
  target.width = 16;
  target.height = 16;
  CmdList_SetRenderTarget(main_, &target, 0, 0, 0);
  CmdList_SetRenderTarget(main_, &target, 0, 0, 0);
  EXPECT_EQ(main_->pendingCount, 1);
  EXPECT_EQ(target.frame, 1) << "the record is stamped with the frame";
  CmdList_SetRenderTarget(main_, &target, 0, 0, 1);
  EXPECT_EQ(main_->pendingCount, 1) << "one flush for any number of changes";
  CmdList_ClearTargets(main_, nullptr);
  EXPECT_EQ(main_->targets->width, 8u) << "level 1 of a 16 x 16 target";
  auto viewports = OfKind(main_, CMD_SET_VIEWPORT);
  ASSERT_FALSE(viewports.empty());
  // The viewport structure follows the first payload word, and that word holds the structure's
  // address. The command thus carries its own data, and no storage of the caller is read at play.
  // Level 1 of a 16-wide target gives 16 >> 1 = 8.
  const HostGfxViewport* v = reinterpret_cast<const HostGfxViewport*>(viewports.back().payload + 1);
  EXPECT_EQ(viewports.back().payload[0], W(v)) << "the viewport travels in the command";
  EXPECT_EQ(v->width, 8u);
  FrameSlot_FinishLists(&slot_);
  // The recorded commands refer to the local texture record, so the list is emptied here instead
  // of being left with them when the record goes out of scope.
  CmdList_Rewind(main_);
}

namespace {
// Pending callback that does nothing. It takes up a place in the table without adding commands
// that could disturb what the test looks for.
void PendingNothing(COMMAND_LIST*, uint32_t) {}
}  // namespace

// A target change met by a full pending table is not lost: the next change registers the flush.
TEST_F(CmdListFrameTest, ATargetChangeRefusedByAFullPendingTableIsFlushedLater) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  CmdList_ClearTargets(main_, nullptr);
  // Identical registrations are not merged: the same function with the same argument takes a new
  // place each time, so this loop fills the table completely and the target change that follows
  // finds no room.
  for (uint32_t i = 0; i < CMDLIST_MAX_PENDING; ++i) CmdList_RegisterPending(main_, PendingNothing, 0);
  TestTexture first, second;
  first.flags = second.flags = 0x4000;
  first.width = second.width = 16;
  first.height = second.height = 16;
  CmdList_SetRenderTarget(main_, &first, 0, 0, 0);
  EXPECT_EQ(main_->pendingCount, int32_t(CMDLIST_MAX_PENDING)) << "the 17th registration is refused";
  // Running the pending callbacks empties the table, so the second target change below can
  // register its flush again. Were the list still to believe that a flush was outstanding after
  // the refusal, that change would never be bound.
  CmdList_ClearTargets(main_, nullptr);
  CmdList_SetRenderTarget(main_, &second, 0, 0, 0);
  CmdList_ClearTargets(main_, nullptr);
  bool bound = false;
  // Payload word 0 is the target slot and word 1 the texture record. The whole list is searched
  // because binds recorded by the earlier clears come before the one wanted.
  for (const Command& c : OfKind(main_, CMD_BIND_TARGET)) bound |= c.payload[0] == 0 && c.payload[1] == W(&second);
  EXPECT_TRUE(bound) << "the later change binds its target before the clear";
  CmdList_Rewind(main_);
  CmdList_Rewind(overlay_);
}

TEST_F(CmdListFrameTest, AClearWithNoColourAndNoDepthTargetRecordsNothing) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  // With the depth target removed and no colour target asked for, the first clear has nothing to
  // act on and must leave no command at all. The second asks for colour as well and is recorded
  // with the target flag alone.
  CmdList_SetDepthTarget(main_, nullptr, 0);
  CmdList_Clear(main_, 0, 1.0f, 1, 1, 0, nullptr, 0);
  EXPECT_EQ(CountKind(main_, CMD_CLEAR), 0u);
  float red[4] = {1, 0, 0, 1};
  CmdList_Clear(main_, 1, 1.0f, 1, 1, 0, red, 1);
  auto clears = OfKind(main_, CMD_CLEAR);
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].payload[2], (uint32_t)HOSTGFX_CLEAR_TARGET) << "no depth target: colour only";
  // The float colour is packed with alpha in the top byte, then red, green and blue: {1, 0, 0, 1}
  // becomes FF, FF, 00, 00.
  EXPECT_EQ(clears[0].payload[3], 0xFFFF0000u);
  CmdList_Rewind(main_);
}

// A list's clear settings clear once, into the target bound before them, at the next sync; a
// second setting before then replaces the first, and a restart drops one not yet made.
TEST_F(CmdListFrameTest, AListsClearSettingsClearOnceIntoTheTargetBoundBeforeThem) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  CmdList_ClearTargets(main_, nullptr);
  // CmdList_ClearTargets records a clear of its own, so the settings under test are measured
  // against this count and not against zero.
  const size_t before = CountKind(main_, CMD_CLEAR);
  TestTexture target;
  target.flags = 0x4000;
  target.width = target.height = 16;
  CmdList_SetRenderTarget(main_, &target, 0, 0, 0);
  // The first of two settings, replaced by the next before the list syncs. If it were not dropped,
  // the count would rise by 2, or the recorded clear would not be red.
  CmdList_SetClear(main_, nullptr);
  // Flag 0x10 is 1 << 4, colour target 0. No other bit is set, so the recorded clear must carry
  // only the target flag even though the description also holds a depth value.
  const CLEAR_DESC red = {0x10, 1.0f, {0, 0}, 1.0f, 0.0f, 0.0f, 1.0f};
  CmdList_SetClear(main_, &red);
  EXPECT_EQ(CountKind(main_, CMD_CLEAR), before) << "nothing is cleared before the list syncs";
  CmdList_Sync(main_, 0);
  // The second sync shows that the first one used the setting up: a setting that survived would
  // clear again each time the list syncs.
  CmdList_Sync(main_, 0);
  const std::vector<Command> all = Commands(main_);
  // The size of the vector stands for "not found". A missing clear then fails the ASSERT_LT below,
  // and a missing bind fails the comparison of the two positions. Both variables keep the last
  // match.
  size_t bind = all.size(), clear = all.size(), clears = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].kind == CMD_BIND_TARGET && all[i].payload[1] == W(&target)) bind = i;
    if (all[i].kind == CMD_CLEAR) {
      ++clears;
      clear = i;
    }
  }
  EXPECT_EQ(clears, before + 1) << "one clear for both settings, however often the list syncs";
  ASSERT_LT(clear, all.size());
  EXPECT_LT(bind, clear) << "the clear goes into the target bound before it";
  EXPECT_EQ(all[clear].payload[2], (uint32_t)HOSTGFX_CLEAR_TARGET) << "the later setting, colour only";
  EXPECT_EQ(all[clear].payload[3], 0xFFFF0000u);
  CmdList_SetClear(main_, &red);
  // A restart throws away the commands recorded so far as well as the waiting setting. That is why
  // the count expected after the next sync is 0 and not the earlier count.
  CmdList_Restart(main_);
  CmdList_Sync(main_, 0);
  EXPECT_EQ(CountKind(main_, CMD_CLEAR), 0u) << "a restart drops the setting not yet made";
  CmdList_Rewind(main_);
}

TEST_F(CmdListFrameTest, QuadsAndLongDrawsSplitIntoBatches) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  TestVertex vertices[30] = {};
  // Only whole quads are drawn: 10 / 4 = 2, with the last two vertices left out. The device has no
  // quad type here, so they go out as an indexed triangle list of 8 vertices and 2 x 2 = 4
  // triangles.
  CmdList_DrawPrimitives(main_, PRIM_QUADLIST, 10, vertices, sizeof(TestVertex), 0);
  auto quads = OfKind(main_, CMD_DRAW_INDEXED_PRIMITIVE_UP);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].payload[0], (uint32_t)HOSTGFX_PT_TRIANGLELIST);
  EXPECT_EQ(quads[0].payload[2], 8u) << "10 vertices make 2 quads";
  EXPECT_EQ(quads[0].payload[3], 4u);

  // Changes one field in a copy of the current link, so the rest of the device link stays as it
  // was. From here on a single draw may hold at most 4 primitives.
  CMDLIST_DEVICE_LINK link = *CmdList_GetDeviceLink();
  link.maxPrimitiveCount = 4;
  CmdList_SetDeviceLink(&link);
  CmdList_DrawPrimitives(main_, HOSTGFX_PT_TRIANGLELIST, 30, vertices, sizeof(TestVertex), 1);
  auto draws = OfKind(main_, CMD_DRAW_PRIMITIVE_UP);
  ASSERT_EQ(draws.size(), 3u);
  // 30 vertices make 10 triangles, split by the limit of 4 into 4, 4 and 2. Each full batch uses 4
  // x 3 = 12 vertices, so the batches start at vertices 0, 12 and 24. The last argument of the
  // draw is 1, and the commands hold addresses in the caller's array.
  const uint32_t counts[3] = {4, 4, 2};
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(draws[i].payload[1], counts[i]);
    EXPECT_EQ(draws[i].payload[2], W(vertices + 12 * i)) << "batches start at increasing vertices";
  }
  // Without vertex memory the draw uses the bound streams and records a first vertex instead of an
  // address. A strip of 10 vertices has 10 - 2 = 8 triangles, and triangle n starts at vertex n,
  // so the second batch of 4 starts at vertex 4, not 12. An even start also keeps the winding of
  // the triangles.
  CmdList_DrawPrimitives(main_, HOSTGFX_PT_TRIANGLESTRIP, 10, nullptr, 0, 0);
  auto strips = OfKind(main_, CMD_DRAW_PRIMITIVE);
  ASSERT_EQ(strips.size(), 2u);
  EXPECT_EQ(strips[0].payload[1], 0u);
  EXPECT_EQ(strips[0].payload[2], 4u);
  EXPECT_EQ(strips[1].payload[1], 4u) << "a strip goes on from its last triangle";
  EXPECT_EQ(strips[1].payload[2], 4u);
  // A primitive type of 0 is not known to either conversion, and both answer 0 instead of working
  // out a count.
  EXPECT_EQ(Prim_VertexCount(0, 5), 0u);
  EXPECT_EQ(Prim_PrimitiveCount(0, 5), 0u);
  CmdList_Rewind(main_);
}

// An indexed draw of the caller's counts its primitives through its indices: shared vertices
// make fewer vertices than indices.
TEST_F(CmdListFrameTest, AnIndexedUserDrawCountsItsPrimitivesByItsIndices) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  TestVertex vertices[4] = {};
  static const uint16_t quad16[6] = {0, 1, 2, 2, 1, 3};
  static const uint32_t quad32[6] = {0, 1, 2, 2, 1, 3};
  static const uint16_t strip16[5] = {0, 1, 2, 3, 0};
  // Counting by the 4 vertices would give 4 / 3 = 1 triangle for the lists and 4 - 2 = 2 for the
  // strip. The indices give the right numbers: 6 / 3 = 2 for either index width, and 5 - 2 = 3 for
  // the strip.
  CmdList_DrawIndexedUser16(main_, HOSTGFX_PT_TRIANGLELIST, 4, vertices, sizeof(TestVertex), 0, quad16, 6, 0);
  CmdList_DrawIndexedUser32(main_, HOSTGFX_PT_TRIANGLELIST, 4, vertices, sizeof(TestVertex), 0, quad32, 6, 0);
  CmdList_DrawIndexedUser16(main_, HOSTGFX_PT_TRIANGLESTRIP, 4, vertices, sizeof(TestVertex), 0, strip16, 5, 0);
  auto draws = OfKind(main_, CMD_DRAW_INDEXED_PRIMITIVE_UP);
  ASSERT_EQ(draws.size(), 3u);
  const uint32_t primitives[3] = {2, 2, 3};
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(draws[i].payload[2], 4u) << "the vertices the indices reach";
    EXPECT_EQ(draws[i].payload[3], primitives[i]);
  }
  CmdList_Rewind(main_);
}

TEST_F(CmdListFrameTest, ABatchWrittenIntoTheStreamIsSteppedOverAndDrawn) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  CmdList_ClearTargets(main_, nullptr);
  // The caller writes vertices straight into the command stream, behind the current write
  // position. Eight bytes are kept free in front of them for a jump, a 4-byte header and one
  // address word, so that playing passes over the vertices instead of reading them as commands.
  TestVertex* batch = static_cast<TestVertex*>(CmdList_BeginBatch(main_, HOSTGFX_PT_TRIANGLELIST, sizeof(TestVertex), 0));
  ASSERT_NE(batch, nullptr);
  EXPECT_GE(reinterpret_cast<uint8_t*>(batch), main_->write + 8) << "room for the jump over the vertices";
  EXPECT_GE(CmdList_BatchRoom(main_), sizeof(kTriangle));
  // Commands grow upward from start, while copied data lies between data and end. The room offered
  // for a batch has to stop short of data, or filling it would overwrite copies that earlier
  // commands point to.
  EXPECT_LT(reinterpret_cast<uint8_t*>(batch) + CmdList_BatchRoom(main_), main_->data) << "the copies stay untouched";
  std::memcpy(batch, kTriangle, sizeof(kTriangle));
  // Ending the batch moves the write position past the vertices and records a draw that points at
  // them where they lie. The redraw below uses the same vertices once more, which makes two device
  // draws from one set of data.
  CmdList_EndBatch(main_, 3);
  EXPECT_GE(main_->write, reinterpret_cast<uint8_t*>(batch + 3));
  auto draws = OfKind(main_, CMD_DRAW_PRIMITIVE_UP);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].payload[2], W(batch)) << "drawn from the stream itself";
  CmdList_RedrawBatch(main_);
  FrameSlot_FinishLists(&slot_);
  HostGfx_ResetCallCounts(device_);
  PlayFrame(&slot_);
  EXPECT_EQ(Calls(HOSTGFX_CALL_DrawPrimitiveUP), 2u) << "the batch and its redraw";
}

TEST_F(CmdListFrameTest, ABatchOfAnEarlierFrameIsNeitherEndedNorRedrawn) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  TestVertex* batch = static_cast<TestVertex*>(CmdList_BeginBatch(main_, HOSTGFX_PT_TRIANGLELIST, sizeof(TestVertex), 0));
  ASSERT_NE(batch, nullptr);
  std::memcpy(batch, kTriangle, sizeof(kTriangle));
  CmdList_EndBatch(main_, 3);
  // A second batch is begun and deliberately left open when the frame ends. The next frame thus
  // inherits one finished batch that a redraw could pick up and one open batch that an end could
  // close.
  ASSERT_NE(CmdList_BeginBatch(main_, HOSTGFX_PT_TRIANGLELIST, sizeof(TestVertex), 0), nullptr);
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);

  // The next frame's commands reuse that memory: its vertices are gone.
  FrameSlot_Begin(&slot_, 2);
  // Records something in the new frame before the stale calls. The single clear counted at the end
  // shows that this still plays while the redraw and the end of the old batch add nothing.
  CmdList_ClearTargets(main_, nullptr);
  CmdList_RedrawBatch(main_);
  CmdList_EndBatch(main_, 3);
  EXPECT_EQ(CountKind(main_, CMD_DRAW_PRIMITIVE_UP), 0u);
  EXPECT_EQ(CountKind(main_, CMD_JUMP), 0u) << "no jump over memory of the earlier frame";
  FrameSlot_FinishLists(&slot_);
  HostGfx_ResetCallCounts(device_);
  PlayFrame(&slot_);
  EXPECT_EQ(Calls(HOSTGFX_CALL_DrawPrimitiveUP), 0u);
  EXPECT_EQ(Calls(HOSTGFX_CALL_Clear), 1u);
}

// Sizes whose product passes 32 bits must not pass as a small copy that the draw then reads past.
TEST_F(CmdListFrameTest, ACopyLargerThanTheAddressSpaceFillsTheListInsteadOfWrapping) {
  // Each case picks a count whose byte size passes 2^32, so that a 32-bit product would come out
  // tiny. The draws are lambdas without captures, as only those convert to a plain function
  // pointer, and they get the list and the vertices as arguments.
  struct Case {
    const char* name;
    void (*draw)(COMMAND_LIST* list, TestVertex* vertices);
  };
  const Case cases[] = {
      {"vertices", [](COMMAND_LIST* l, TestVertex* v) {
         // 0x40000002 x 4 = 0x100000008, which is 8 when cut to 32 bits. The count is also a
         // multiple of 3, so it asks for whole triangles.
         CmdList_DrawPrimitives(l, HOSTGFX_PT_TRIANGLELIST, 0x40000002u, v, 4, 0);
       }},
      {"32-bit indices", [](COMMAND_LIST* l, TestVertex* v) {
         static const uint32_t indices[3] = {0, 1, 2};
         // 0x40000000 indices of 4 bytes are exactly 2^32 bytes, which would wrap to a copy of 0
         // bytes.
         CmdList_DrawIndexedUser32(l, HOSTGFX_PT_TRIANGLELIST, 3, v, sizeof(TestVertex), 0, indices, 0x40000000u, 0);
       }},
      {"16-bit indices", [](COMMAND_LIST* l, TestVertex* v) {
         static const uint16_t indices[3] = {0, 1, 2};
         // The same size with 2-byte indices: 0x80000000 x 2 = 2^32, again 0 after wrapping.
         CmdList_DrawIndexedUser16(l, HOSTGFX_PT_TRIANGLELIST, 3, v, sizeof(TestVertex), 0, indices, 0x80000000u, 0);
       }},
      {"vertices of an indexed draw", [](COMMAND_LIST* l, TestVertex* v) {
         static const uint16_t indices[3] = {0, 1, 2};
         // Here the indices are few and valid and the vertices are too many: 0x40000001 x 4 wraps
         // to 4 bytes.
         CmdList_DrawIndexedUser16(l, HOSTGFX_PT_TRIANGLELIST, 0x40000001u, v, 4, 0, indices, 3, 0);
       }},
      {"a batch", [](COMMAND_LIST* l, TestVertex*) {
         ASSERT_NE(CmdList_BeginBatch(l, HOSTGFX_PT_TRIANGLELIST, 16, 0), nullptr);
         // The batch itself begins normally; the excess comes with its end, where 0x10000000
         // vertices of 16 bytes make 2^32 bytes.
         CmdList_EndBatch(l, 0x10000000);
       }},
  };
  TwoLists(100, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameSlot_Begin(&slot_, 1);
    TestVertex vertices[3];
    std::memcpy(vertices, kTriangle, sizeof(kTriangle));
    c.draw(main_, vertices);
    // A size that cannot fit is handled like any other lack of room: the list is marked full and
    // no draw is recorded. Both lists are rewound afterwards, so the next case starts from empty
    // ones.
    EXPECT_EQ(main_->full, 1);
    EXPECT_EQ(CountKind(main_, CMD_DRAW_PRIMITIVE_UP) + CountKind(main_, CMD_DRAW_INDEXED_PRIMITIVE_UP), 0u);
    CmdList_Rewind(main_);
    CmdList_Rewind(overlay_);
  }
}

TEST_F(CmdListFrameTest, LinkingAListWithoutNewDrawsRecordsNothing) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  uint8_t* before = main_->write;
  // The result tells whether a link was recorded. It is 0 while the overlay is empty, 1 once the
  // overlay holds commands, and 0 again right after, because a link covers only what was added
  // since the previous one.
  EXPECT_EQ(CmdList_Link(main_, overlay_), 0);
  EXPECT_EQ(main_->write, before);
  CmdList_ClearTargets(overlay_, nullptr);
  EXPECT_EQ(CmdList_Link(main_, overlay_), 1);
  EXPECT_EQ(CmdList_Link(main_, overlay_), 0) << "nothing new since the last link";
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
}

TEST_F(CmdListFrameTest, FindByIdZeroGivesTheMainListEvenWhenItIsNotFirst) {
  // The orders put the overlay at the head of the chain, so a lookup that merely returned the
  // first list for id 0 would fail here. An id that no list carries and a null slot both give
  // null.
  TwoLists(300, 100);
  EXPECT_EQ(slot_.firstList, overlay_);
  EXPECT_EQ(CmdList_FindById(&slot_, 0), main_);
  EXPECT_EQ(CmdList_FindById(&slot_, CMDLIST_ID_OVERLAY), overlay_);
  EXPECT_EQ(CmdList_FindById(&slot_, 0x1234), nullptr);
  EXPECT_EQ(CmdList_FindById(nullptr, 0), nullptr);
}

namespace {
// Counted in a global because the handler is a plain function without a context argument. The test
// sets it to 0 before recording and puts the previous handler back afterwards.
int32_t g_warnings = 0;
int32_t CountWarning(const char16_t*, uint32_t, const char16_t*, const char16_t*) {
  ++g_warnings;
  return 0;
}
}  // namespace

TEST_F(CmdListFrameTest, AFullListStopsRecordingWithAWarningAndPlaysWhatFits) {
  // The 300 vertices drawn below would have less than 7 bytes each in 2048 bytes, not even two
  // 32-bit words, so the list is bound to fill up part of the way through.
  TwoLists(100, 200, 2048);
  LIB_REPORT_HANDLER previous = Lib_GetWarningHandler();
  Lib_SetWarningHandler(CountWarning);
  g_warnings = 0;
  FrameSlot_Begin(&slot_, 1);
  std::vector<TestVertex> source(3 * 100);
  // Each vertex has its own x and colour, so a copy overwritten by a neighbour or by commands
  // shows up in the comparison below.
  for (size_t i = 0; i < source.size(); ++i) source[i] = {float(i), 1, 0, 1, static_cast<uint32_t>(i)};
  for (int i = 0; i < 100; ++i) {
    CmdList_DrawPrimitives(main_, HOSTGFX_PT_TRIANGLELIST, 3, &source[i * 3], sizeof(TestVertex), 0);
  }
  EXPECT_EQ(main_->full, 1);
  EXPECT_GT(main_->droppedCommands, 0u);
  EXPECT_EQ(g_warnings, 1) << "one warning when recording stops";
  // Even a full list keeps CMDLIST_TAIL_BYTES free between the last command and the lowest copy.
  // Dropping a command must not use up this gap.
  EXPECT_LE(main_->write + CMDLIST_TAIL_BYTES, main_->data) << "commands never reach the copies";
  auto draws = OfKind(main_, CMD_DRAW_PRIMITIVE_UP);
  ASSERT_GT(draws.size(), 0u);
  for (size_t i = 0; i < draws.size(); ++i) {
    const TestVertex* copy = reinterpret_cast<const TestVertex*>(static_cast<uintptr_t>(draws[i].payload[2]));
    // The draws that fit are the first ones, in order, so the i-th recorded draw belongs to source
    // triangle i.
    EXPECT_EQ(std::memcmp(copy, &source[i * 3], 3 * sizeof(TestVertex)), 0) << "copy " << i << " intact";
  }
  CmdList_ClearTargets(overlay_, nullptr);
  FrameSlot_FinishLists(&slot_);
  HostGfx_ResetCallCounts(device_);
  PlayFrame(&slot_);
  EXPECT_EQ(Calls(HOSTGFX_CALL_DrawPrimitiveUP), draws.size()) << "what fits plays";
  EXPECT_EQ(Calls(HOSTGFX_CALL_Clear), 1u) << "the other list still plays";
  Lib_SetWarningHandler(previous);
  FrameSlot_Begin(&slot_, 2);
  EXPECT_EQ(main_->full, 0) << "the next frame records again";
  // The mark outlives the start of the next frame and stays close to the usable size, 2048 less
  // the tail and 128 bytes, although write is back at the start by then.
  EXPECT_GT(main_->highWater, int32_t(2048 - CMDLIST_TAIL_BYTES - 128)) << "the high-water mark shows the need";
  CmdList_Rewind(main_);
  CmdList_Rewind(overlay_);
}

TEST_F(CmdListFrameTest, OneUnmadeBufferUsedByManyCommandsOfAFrameIsMadeOnce) {
  TwoLists(100, 200);
  struct Maker {
    HostGfxDevice* device;
    int32_t creates = 0;
  } maker{device_};
  // The create callback has no captures and receives only its owner, so it reaches the device and
  // the counter through this static pointer. It points at a local and is meaningful only while
  // this test runs.
  static Maker* s_maker;
  s_maker = &maker;
  DEVICE_OBJECT_CLASS buffers{};
  // Runs when the frame plays, not when the draws are recorded. It copies the stream's bytes into
  // the new buffer itself and sets fillAfter to 0, so the vertices have to stay alive until then.
  buffers.create = [](void* owner, int32_t* fillAfter) -> void* {
    STREAM* stream = static_cast<STREAM*>(owner);
    ++s_maker->creates;
    HostGfxVertexBuffer* vb = nullptr;
    HostGfx_CreateVertexBuffer(s_maker->device, stream->byteSize, 0, 0, HOSTGFX_POOL_MANAGED, &vb);
    void* bits = nullptr;
    HostGfx_VertexBufferLock(vb, 0, 0, &bits, 0);
    std::memcpy(bits, stream->data, stream->byteSize);
    HostGfx_VertexBufferUnlock(vb);
    *fillAfter = 0;
    return vb;
  };
  buffers.release = [](const DEVICE_OBJECT_SLOT*, void* object) {
    HostGfx_Release(static_cast<HostGfxObject*>(object));
  };
  DeviceObject_RegisterClass(DEVOBJ_CLASS_VERTEX_BUFFER, &buffers);
  TestVertex vertices[3];
  std::memcpy(vertices, kTriangle, sizeof(vertices));
  STREAM stream{};
  stream.stride = sizeof(TestVertex);
  stream.byteSize = sizeof(vertices);
  stream.data = vertices;
  STREAM_SET set{};
  StreamSet_Init(&set, 1, &stream);
  DRAW_RECORD draw{HOSTGFX_PT_TRIANGLELIST, 0, 0, 1, 0, 0, 3, nullptr};

  FrameSlot_Begin(&slot_, 1);
  // Three draws share one buffer that does not exist yet: one in each list, and one more in the
  // main list after a draw from the caller's memory. Each binds the stream, giving three stream
  // commands, but the buffer may be queued for making only once.
  DrawContext_SetVertexSource(&slot_, nullptr, &set, nullptr, nullptr);
  CmdList_Draw(main_, &draw);
  CmdList_Draw(overlay_, &draw);
  CmdList_DrawPrimitives(main_, HOSTGFX_PT_TRIANGLELIST, 3, kTriangle, sizeof(TestVertex), 0);
  DrawContext_SetVertexSource(&slot_, nullptr, &set, nullptr, nullptr);
  CmdList_Draw(main_, &draw);
  EXPECT_EQ(CountKind(main_, CMD_SET_STREAM_SOURCE) + CountKind(overlay_, CMD_SET_STREAM_SOURCE), 3u);
  EXPECT_EQ(pusher_.queueCalls.load(), 1u) << "queued once";
  FrameSlot_FinishLists(&slot_);
  HostGfx_ResetCallCounts(device_);
  PlayFrame(&slot_);
  EXPECT_EQ(maker.creates, 1) << "made exactly once";
  EXPECT_EQ(Calls(HOSTGFX_CALL_DrawPrimitive), 3u) << "every draw found its buffer";
  EXPECT_EQ(Calls(HOSTGFX_CALL_DrawPrimitiveUP), 1u);
  // The device still has the buffer on stream 0 after the last draw. It is unbound first, then
  // detached from the stream set, and only then retired.
  HostGfx_SetStreamSource(device_, 0, nullptr, 0, 0);
  StreamSet_DetachBuffers(&set);
  pusher_.Retire();
}

TEST_F(CmdListFrameTest, ADeviceCallFromAThreadWithoutOwnershipIsAnAssertion) {
  TwoLists(100, 200);
  // Static, so that the hook can reach it without a capture, and atomic, because the hook counts
  // on the other thread while the test reads on this one. It is set to 0 for each run, since a
  // static keeps its value.
  static std::atomic<int32_t> asserts{0};
  asserts = 0;
  HostGfx_SetAssertHook([](void*, const char*) { asserts.fetch_add(1); }, nullptr);
  // Ownership goes to the thread running the test. Playing the first frame elsewhere must raise
  // assertions; playing the second one here must add none to the number seen so far.
  HostGfx_SetOwnerThread(device_, HostGfx_CurrentThread());
  FrameSlot_Begin(&slot_, 1);
  CmdList_ClearTargets(main_, nullptr);
  FrameSlot_FinishLists(&slot_);
  std::thread other([&] { FrameSlot_Play(&slot_); });
  other.join();
  EXPECT_GT(asserts.load(), 0) << "the device refuses a thread that does not own it";
  int32_t seen = asserts.load();
  FrameSlot_Begin(&slot_, 2);
  CmdList_ClearTargets(main_, nullptr);
  FrameSlot_FinishLists(&slot_);
  FrameSlot_Play(&slot_);
  EXPECT_EQ(asserts.load(), seen) << "the owner plays without assertions";
  HostGfx_SetOwnerThread(device_, 0);
  HostGfx_SetAssertHook(nullptr, nullptr);
}

TEST_F(CmdListFrameTest, AnImmediateListCallsTheDeviceAtOnce) {
  // A size of 0 makes an immediate list. It has no stream to fill, so the test neither finishes
  // nor plays the frame and expects the device calls as soon as each function returns.
  COMMAND_LIST* immediate = MakeList(CMDLIST_ID_MAIN, 0);
  COMMAND_LIST* lists[1] = {immediate};
  FrameSlot_SetLists(&slot_, lists, nullptr, 1);
  EXPECT_TRUE(CmdList_IsImmediate(immediate));
  FrameSlot_Begin(&slot_, 1);
  HostGfx_ResetCallCounts(device_);
  CmdList_ClearColour(immediate, 1, 1.0f, 0, 1, 0xFF0000FFu, 1);
  EXPECT_EQ(Calls(HOSTGFX_CALL_Clear), 1u);
  // The first clear brings the device to a known state: one call for each of the RS_COUNT defaults
  // and two more. The counts are not reset again, so the two equal alpha settings below may raise
  // the total by only one, to RS_COUNT + 3: the cache works without recording too.
  EXPECT_EQ(Calls(HOSTGFX_CALL_SetRenderState), (uint32_t)RS_COUNT + 2) << "defaults, sRGB write and depth";
  uint32_t alpha = static_cast<uint32_t>(RenderState_FromDevice(HOSTGFX_RS_ALPHABLENDENABLE));
  CmdList_SetRenderState(immediate, alpha, 1, 1);
  CmdList_SetRenderState(immediate, alpha, 1, 1);
  EXPECT_EQ(Calls(HOSTGFX_CALL_SetRenderState), (uint32_t)RS_COUNT + 3);
  CmdList_DrawPrimitives(immediate, HOSTGFX_PT_TRIANGLELIST, 3, kTriangle, sizeof(TestVertex), 0);
  EXPECT_EQ(Calls(HOSTGFX_CALL_DrawPrimitiveUP), 1u);
  Present();
  EXPECT_EQ(HostGfx_GetFramePixel(device_, 1, 1), 0xFFFFFFFFu) << "the triangle drew at once";
  EXPECT_EQ(HostGfx_GetFramePixel(device_, 20, 20), 0xFF0000FFu) << "the clear outside it";
}

TEST_F(CmdListFrameTest, ResolvingIntoARenderTargetTextureStretchesAtPlay) {
  TwoLists(100, 200);
  TestTexture target;
  HostGfxTexture* object = RenderTarget(&target, 32, 16);
  ASSERT_NE(object, nullptr);
  FrameSlot_Begin(&slot_, 1);
  CmdList_ClearColour(main_, 0, 1.0f, 0, 0, 0xFF102030u, 1);
  // All rectangles are null, so the copy covers the whole 32 x 16 target and takes a source of the
  // same size. Word 7 of the command holds the address of the destination rectangle and word 8 the
  // filter.
  CmdList_Resolve(main_, 0, &target, 0, 0, 0, nullptr, nullptr, nullptr);
  auto copies = OfKind(main_, CMD_COPY_TARGET);
  ASSERT_EQ(copies.size(), 1u);
  const HostGfxRect* dst = reinterpret_cast<const HostGfxRect*>(static_cast<uintptr_t>(copies[0].payload[7]));
  EXPECT_EQ(dst->right, 32);
  EXPECT_EQ(dst->bottom, 16);
  EXPECT_EQ(copies[0].payload[8], (uint32_t)HOSTGFX_TEXF_NONE) << "same size: no filter";
  FrameSlot_FinishLists(&slot_);
  HostGfx_ResetCallCounts(device_);
  PlayFrame(&slot_);
  EXPECT_EQ(Calls(HOSTGFX_CALL_StretchRect), 1u);
  HostGfxSurface* level = nullptr;
  HostGfx_TextureGetSurfaceLevel(object, 0, &level);
  HostGfxSurface* readBack = nullptr;
  // The texture's pixels are read through a system memory surface of the same size and format: the
  // device copies the level into it, and that copy is locked.
  ASSERT_EQ(HostGfx_CreateOffscreenPlainSurface(device_, 32, 16, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_SYSTEMMEM, &readBack),
            HOSTGFX_OK);
  ASSERT_EQ(HostGfx_GetRenderTargetData(device_, level, readBack), HOSTGFX_OK);
  HostGfxLockedRect locked{};
  ASSERT_EQ(HostGfx_SurfaceLockRect(readBack, &locked, nullptr, HOSTGFX_LOCK_READONLY), HOSTGFX_OK);
  EXPECT_EQ(static_cast<const uint32_t*>(locked.bits)[0], 0xFF102030u) << "the cleared back buffer was copied";
  HostGfx_SurfaceUnlockRect(readBack);
  HostGfx_Release(readBack);
  HostGfx_Release(level);
  DeviceObject_Release(&target.slot);
  pusher_.Retire();
}

TEST_F(CmdListFrameTest, RecordedRenderStatesPlayAsARunAndLeaveTheListCache) {
  const uint32_t first = static_cast<uint32_t>(RenderState_FromDevice(HOSTGFX_RS_ZFUNC));
  // A run is stored as a first state and a count, so the three states must be neighbours in the
  // list's numbering. If that numbering changed, the run would set other states, and these checks
  // stop the test before that.
  ASSERT_EQ(RenderState_ToDevice(first + 1), (uint32_t)HOSTGFX_RS_ALPHAREF);
  ASSERT_EQ(RenderState_ToDevice(first + 2), (uint32_t)HOSTGFX_RS_ALPHAFUNC);
  const uint32_t deviceStates[3] = {HOSTGFX_RS_ZFUNC, HOSTGFX_RS_ALPHAREF, HOSTGFX_RS_ALPHAFUNC};
  // Comparison functions: 2 less, 5 greater, 6 not equal, 8 always.
  const uint32_t recorded[3] = {2, 0x40, 6};
  const uint32_t changed[3] = {5, 0x90, 8};
  // By value the list keeps what it was given; by pointer the caller's storage is read at play.
  struct Case {
    int32_t byPointer;
    const uint32_t* played;
  } cases[] = {{0, recorded}, {1, changed}};
  TwoLists(100, 200);
  int32_t frame = 0;
  for (const Case& c : cases) {
    FrameSlot_Begin(&slot_, ++frame);
    CmdList_ClearTargets(main_, nullptr);  // the default states go first
    uint32_t cacheBefore[3], cacheAfter[3];
    CmdList_GetRenderStates(main_, first, cacheBefore, 3);
    uint32_t values[3];
    std::memcpy(values, recorded, sizeof(values));
    CmdList_RecordRenderStates(main_, first, values, 3, c.byPointer);
    // The caller's array changes after recording and before playing. A list that copied the values
    // plays 2, 0x40, 6; one that kept the pointer plays 5, 0x90, 8. In the second case the array
    // has to live until the frame has played.
    std::memcpy(values, changed, sizeof(values));
    CmdList_GetRenderStates(main_, first, cacheAfter, 3);
    EXPECT_EQ(std::memcmp(cacheBefore, cacheAfter, sizeof(cacheBefore)), 0) << "recording leaves the cache";
    auto callbacks = OfKind(main_, CMD_CALLBACK1);
    ASSERT_FALSE(callbacks.empty());
    // The run is played by a callback: word 0 is the function and word 1 its argument, the address
    // of the STATE_RUN.
    const uint32_t* p = callbacks.back().payload;
    EXPECT_EQ(p[0], W(reinterpret_cast<const void*>(&StateCache_RunRenderStates)));
    const STATE_RUN* run = reinterpret_cast<const STATE_RUN*>(static_cast<uintptr_t>(p[1]));
    EXPECT_EQ(run->first, first);
    EXPECT_EQ(run->count, 3u);
    const uint8_t* at = static_cast<const uint8_t*>(run->values);
    EXPECT_EQ(at == reinterpret_cast<const uint8_t*>(values), c.byPointer == 1);
    if (!c.byPointer) {
      // Three states of 4 bytes make 12, and all of them must lie between data and end.
      EXPECT_TRUE(at >= main_->data && at + 12 <= main_->end) << "a copy in the list's data";
    }
    FrameSlot_FinishLists(&slot_);
    PlayFrame(&slot_);
    for (int32_t i = 0; i < 3; ++i) {
      uint32_t value = 0;
      // The device is asked for the final values, which shows which of the two sets was really
      // played.
      ASSERT_EQ(HostGfx_GetRenderState(device_, deviceStates[i], &value), HOSTGFX_OK);
      EXPECT_EQ(value, c.played[i]) << "state " << deviceStates[i] << " by pointer " << c.byPointer;
    }
  }
}

// The copy reads the face and level bound when it was recorded, whatever the list binds after it
// and whether or not the block it used is still there when the frame plays.
TEST_F(CmdListFrameTest, ACopyKeepsTheSourceFaceAndLevelItWasRecordedWith) {
  TwoLists(100, 200);
  TestTexture mip, dest;
  mip.flags = dest.flags = 0x4000;
  mip.width = dest.width = 32;
  mip.height = dest.height = 16;
  mip.levels = 2;
  // Level 1 of a 32 x 16 texture is 16 x 8, so the rectangle covers exactly the level bound for
  // the copy.
  const HostGfxRect whole = {0, 0, 16, 8};
  struct Case {
    const char* name;
    bool callerBlock;
  } cases[] = {{"own block", false}, {"caller's block", true}};
  int32_t frame = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameSlot_Begin(&slot_, ++frame);
    // Allocated on the heap so that it can be overwritten and freed before the command is
    // examined.
    auto block = std::make_unique<RENDER_TARGET_BLOCK>();
    if (c.callerBlock) CmdList_UseTargetBlock(main_, block.get(), 1);
    CmdList_SetRenderTarget(main_, &mip, 0, 0, 1);
    CmdList_ClearTargets(main_, nullptr);
    CmdList_RecordCopy(main_, 0, &dest, 0, 0, 0, &whole, &whole, nullptr);
    // Binds level 0 after the copy was recorded. A command that referred to the list's current
    // binding, and not to a saved entry, would now show level 0.
    CmdList_SetRenderTarget(main_, &mip, 0, 0, 0);
    CmdList_ClearTargets(main_, nullptr);
    if (c.callerBlock) {
      // Filled with 0xEE before it is freed, so an entry still pointing into the block would not
      // show face 0 and level 1.
      std::memset(static_cast<void*>(block.get()), 0xEE, sizeof(*block));
      block.reset();
    }
    auto copies = OfKind(main_, CMD_COPY_TARGET);
    ASSERT_EQ(copies.size(), 1u);
    const uint8_t* entry = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(copies[0].payload[1]));
    EXPECT_EQ(entry[1], 0u) << "face";
    EXPECT_EQ(entry[3], 1u) << "level";
    CmdList_Rewind(main_);
    CmdList_Rewind(overlay_);
  }
}

TEST_F(CmdListFrameTest, ACopyOfTheBoundTargetRecordsItsRectanglesInTheDefaultListAndStretchesAtPlay) {
  TwoLists(100, 200);
  TestTexture target;
  HostGfxTexture* object = RenderTarget(&target, 32, 16);
  ASSERT_NE(object, nullptr);
  HostGfxSurface* level = nullptr;
  HostGfx_TextureGetSurfaceLevel(object, 0, &level);
  HostGfxSurface* readBack = nullptr;
  ASSERT_EQ(HostGfx_CreateOffscreenPlainSurface(device_, 32, 16, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_SYSTEMMEM, &readBack),
            HOSTGFX_OK);
  struct Case {
    // Equal sizes need no filter even when the position differs, as in the second case, where 16 x
    // 8 pixels move from (8, 8) to the corner. The third shrinks 64 x 32 to 32 x 16 and gets the
    // linear filter. Each case has its own colour, so pixels left by the one before cannot pass.
    HostGfxRect source, dest;
    uint32_t filter;
    uint32_t colour;
  } cases[] = {
      {{0, 0, 32, 16}, {0, 0, 32, 16}, HOSTGFX_TEXF_NONE, 0xFF102030u},
      {{8, 8, 24, 16}, {0, 0, 16, 8}, HOSTGFX_TEXF_NONE, 0xFF405060u},    // moved, same size
      {{0, 0, 64, 32}, {0, 0, 32, 16}, HOSTGFX_TEXF_LINEAR, 0xFF708090u},  // halved
  };
  int32_t frame = 0;
  for (const Case& c : cases) {
    FrameSlot_Begin(&slot_, ++frame);
    CmdList_ClearColour(overlay_, 0, 1.0f, 0, 0, c.colour, 1);
    HostGfxRect source = c.source, dest = c.dest;
    CmdList_RecordCopy(overlay_, 0, &target, 0, 0, 0, &source, &dest, nullptr);
    source = dest = HostGfxRect{};  // the list holds copies
    auto copies = OfKind(overlay_, CMD_COPY_TARGET);
    ASSERT_EQ(copies.size(), 1u);
    const uint32_t* p = copies[0].payload;
    EXPECT_EQ(p[0], W(&backBuffer_)) << "the back buffer stands for an empty slot 0";
    const uint8_t* entry = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(p[1]));
    EXPECT_EQ(std::memcmp(entry, &overlay_->targets->slot[0], sizeof(overlay_->targets->slot[0])), 0)
        << "the slot's entry as it was when recorded";
    EXPECT_TRUE(entry >= main_->data && entry < main_->end) << "kept with the rectangles";
    EXPECT_EQ(p[3], W(&target));
    EXPECT_EQ(p[8], c.filter);
    // Word 2 holds the address of the source rectangle and word 7 that of the destination.
    for (int32_t r : {2, 7}) {
      const HostGfxRect* rect = reinterpret_cast<const HostGfxRect*>(static_cast<uintptr_t>(p[r]));
      const HostGfxRect& expected = r == 2 ? c.source : c.dest;
      EXPECT_EQ(std::memcmp(rect, &expected, sizeof(expected)), 0) << "rectangle in word " << r;
      const uint8_t* at = reinterpret_cast<const uint8_t*>(rect);
      // The overlay records the copy, but the rectangles are kept in the main list's data. That
      // memory must therefore not be reused before the overlay has played.
      EXPECT_TRUE(at >= main_->data && at + sizeof(HostGfxRect) <= main_->end)
          << "the rectangles lie in the default list, not in the one recording";
    }
    FrameSlot_FinishLists(&slot_);
    HostGfx_ResetCallCounts(device_);
    PlayFrame(&slot_);
    EXPECT_EQ(Calls(HOSTGFX_CALL_StretchRect), 1u);
    ASSERT_EQ(HostGfx_GetRenderTargetData(device_, level, readBack), HOSTGFX_OK);
    HostGfxLockedRect locked{};
    ASSERT_EQ(HostGfx_SurfaceLockRect(readBack, &locked, nullptr, HOSTGFX_LOCK_READONLY), HOSTGFX_OK);
    EXPECT_EQ(static_cast<const uint32_t*>(locked.bits)[0], c.colour) << "the cleared back buffer reached the texture";
    HostGfx_SurfaceUnlockRect(readBack);
  }
  // Into the target bound at that slot: no copy; the clear options still apply.
  FrameSlot_Begin(&slot_, ++frame);
  CmdList_SetRenderTarget(overlay_, &target, 0, 0, 0);
  HostGfxRect whole = {0, 0, 32, 16};
  CLEAR_DESC clear = {};
  clear.flags = 1u << 4;  // colour target 0
  // Source and destination are the same surface here, so there is nothing to copy, yet the clear
  // asked for along with the copy must still be recorded, exactly once.
  CmdList_RecordCopy(overlay_, 0, &target, 0, 0, 0, &whole, &whole, &clear);
  EXPECT_EQ(CountKind(overlay_, CMD_COPY_TARGET), 0u);
  EXPECT_EQ(CountKind(overlay_, CMD_CLEAR), 1u);
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
  HostGfx_Release(readBack);
  HostGfx_Release(level);
  DeviceObject_Release(&target.slot);
  pusher_.Retire();
}

TEST(CmdListMatrices, PackingGivesThreeRowsOfFourStoredRowByRow) {
  std::vector<uint8_t> memory(4096);
  COMMAND_LIST* list = new COMMAND_LIST;
  CmdList_Init(list, memory.data(), CMDLIST_ID_MAIN, 4096);
  EXPECT_EQ(list->highWater, 0) << "a new list has used nothing";
  // A null description stands for one identity matrix. The matrix count sits in the flags from bit
  // 18 up, and the stride is 3 rows x 4 floats x 4 bytes = 48; the fourth row is not stored.
  const MATRIX_FORMAT* identity = CmdList_PackMatrices(list, nullptr);
  ASSERT_NE(identity, nullptr);
  EXPECT_EQ(identity->flags >> 18, 1u);
  EXPECT_EQ(identity->stride, 48u);
  EXPECT_EQ(identity->flags & 0xFF, 0x73u);
  const float expectIdentity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  EXPECT_EQ(std::memcmp(identity->data, expectIdentity, 48), 0);
  // Two 4 x 4 matrices stored column by column: element (row i, column j) at j * 4 + i.
  float columns[32];
  // Each value spells out its place as matrix, row and column. Matrix 1, row 2, column 3 is 123:
  // it lies at 16 + 3 * 4 + 2 = 30 in this array and must turn up at 12 + 2 * 4 + 3 = 23 after
  // packing.
  for (int m = 0; m < 2; ++m) {
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) columns[m * 16 + j * 4 + i] = float(m * 100 + i * 10 + j);
    }
  }
  MATRIX_FORMAT described = {2u << 18 | 0x90, 1.0f, 64, columns};
  const MATRIX_FORMAT* packed = CmdList_PackMatrices(list, &described);
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(packed->flags >> 18, 2u);
  for (int m = 0; m < 2; ++m) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(packed->data[m * 12 + i * 4 + j], float(m * 100 + i * 10 + j)) << m << " " << i << " " << j;
      }
    }
  }
  EXPECT_EQ(CmdList_PackMatrices(list, packed), packed) << "an already packed block is used as it is";
  delete list;
}

namespace {

// What one call of the level drawing hook was given, together with what was bound in target slot 0
// and how the element flags stood at that moment. Comparing both halves shows that the right level
// was bound before it was drawn.
struct MipCall {
  uint32_t face, level;
  float texelX, texelY;
  void* boundRecord;
  uint32_t boundFace, boundLevel;
  uint32_t elementFlags;
};
// Globals, because the hooks are plain functions without captures. The address of g_views also
// serves as the saved view, so the restore hook can check that it gets back exactly what the save
// hook returned.
std::vector<MipCall> g_mips;
uint32_t g_elementFlags = 0;
int32_t g_views = 0;

void InstallMipHooks() {
  g_mips.clear();
  g_views = 0;
  CMDLIST_VIEW_HOOKS hooks{};
  hooks.saveView = [](COMMAND_LIST*) -> void* {
    ++g_views;
    return &g_views;
  };
  hooks.restoreView = [](COMMAND_LIST*, void* saved) { EXPECT_EQ(saved, &g_views); ++g_views; };
  // Called while CmdList_GenerateMipLevels runs, not at play, so the test can look at the results
  // without playing the frame.
  hooks.drawMipLevel = [](COMMAND_LIST* list, void*, void*, uint32_t face, uint32_t level, float x, float y) {
    const RENDER_TARGET_ENTRY& e = list->targets->slot[0];
    g_mips.push_back({face, level, x, y, e.record, e.face, e.level, g_elementFlags});
  };
  // Hands out the address of the flags, so they can be changed in place while the levels render
  // and put back afterwards.
  hooks.elementFlags = [](void*) { return &g_elementFlags; };
  CmdList_SetViewHooks(&hooks);
}

}  // namespace

TEST_F(CmdListFrameTest, MipLevelsAreRenderedEachFromTheLevelAboveForEveryFace) {
  TwoLists(100, 200);
  InstallMipHooks();
  // The ranges asked for are wider than the texture on purpose. The cube clamps faces 0-7 to 0-5
  // and levels 1-9 to 1-3, giving 6 x 3 = 18 draws; the 2-D texture keeps face 0 and levels 1 and
  // 2, giving 2.
  struct Case {
    uint32_t kind, levels;
    uint32_t firstFace, lastFace, firstLevel, lastLevel;
    size_t draws;
  } cases[] = {
      {3, 4, 0, 7, 1, 9, 6 * 3},  // a cube: faces up to 5, levels up to 3
      {2, 4, 0, 3, 0, 2, 2},      // a 2-D texture: face 0 only; level 0 is never a target
      {2, 1, 0, 0, 1, 1, 0},      // one level: nothing to render
  };
  for (const Case& c : cases) {
    FrameSlot_Begin(&slot_, 1);
    TestTexture texture;
    texture.kind = c.kind;
    texture.levels = c.levels;
    texture.width = texture.height = 32;
    texture.flags = 0x4000;
    g_elementFlags = 0xF;
    g_mips.clear();
    g_views = 0;
    void* before = main_->targets->slot[0].record;
    CmdList_GenerateMipLevels(main_, &texture, nullptr, c.firstFace, c.lastFace, c.firstLevel, c.lastLevel, 1, 1);
    ASSERT_EQ(g_mips.size(), c.draws) << "kind " << c.kind;
    for (size_t i = 0; i < g_mips.size(); ++i) {
      const MipCall& m = g_mips[i];
      EXPECT_EQ(m.boundRecord, &texture);
      EXPECT_EQ(m.boundFace, m.face);
      EXPECT_EQ(m.boundLevel, m.level);
      // The offset is one texel of the level being rendered, negative in x and positive in y.
      // Level 1 is 32 >> 1 = 16 wide, so x is -1/16.
      EXPECT_FLOAT_EQ(m.texelX, -1.0f / float(32u >> m.level));
      EXPECT_FLOAT_EQ(m.texelY, 1.0f / float(32u >> m.level));
      EXPECT_EQ(m.elementFlags, 0x7u) << "bit 3 is off while the levels render";
    }
    if (c.draws) {
      EXPECT_EQ(g_mips.back().face, c.kind == 3 ? 5u : 0u);
      EXPECT_EQ(g_views, 2) << "the view is saved and restored";
    }
    EXPECT_EQ(g_elementFlags, 0xFu) << "and back afterwards";
    EXPECT_EQ(main_->targets->slot[0].record, before) << "the targets are put back";
    CmdList_Rewind(main_);
  }
  CmdList_SetViewHooks(nullptr);
}

TEST_F(CmdListFrameTest, APaletteIsBoundBeforeTheNextDrawAndRemappedBonesLoadOnce) {
  TwoLists(100, 200);
  FrameSlot_Begin(&slot_, 1);
  // Bone m occupies three registers from 40 + 3 * m, so bone 2 is read back from register 46. Its
  // translation, 3, is in the fourth float of the first row.
  main_->skinRegisterBase = 40;
  main_->skinRegistersPerBone = 3;
  main_->skinPaletteSize = 4;
  float matrices[3][16];
  for (int m = 0; m < 3; ++m) {
    for (int i = 0; i < 16; ++i) matrices[m][i] = (i % 5 == 0) ? 1.0f : 0.0f;
    matrices[m][12] = float(m + 1);  // column-by-column: the x translation is row 0, column 3
  }
  FrameSlot_SetMatrixPalette(&slot_, &matrices[0][0], 3);
  ASSERT_NE(slot_.currentFormat, nullptr);
  EXPECT_EQ(slot_.currentFormat->stride, 48u);
  TestVertex vertices[3];
  std::memcpy(vertices, kTriangle, sizeof(vertices));
  CmdList_DrawPrimitives(main_, HOSTGFX_PT_TRIANGLELIST, 3, vertices, sizeof(TestVertex), 0);
  FrameSlot_FinishLists(&slot_);
  PlayFrame(&slot_);
  float got[12];
  HostGfx_GetVertexShaderConstantF(device_, 40 + 3 * 2, got, 3);
  EXPECT_EQ(got[3], 3.0f) << "every bone is uploaded at once without per-bone remaps";
  float reg18[4];
  HostGfx_GetVertexShaderConstantF(device_, 18, reg18, 1);
  EXPECT_EQ(reg18[1], 1.0f) << "register 18 y carries the block's value";

  // Per-bone upload: a remap loads only the slots whose bone changed.
  FrameSlot_Begin(&slot_, 2);
  main_->skinRegisterBase = 40;
  main_->skinRegistersPerBone = 3;
  main_->skinPaletteSize = 4;
  static float packed[3][12];
  // The first float of each bone is its number times 100, so reading the start of a slot tells
  // which bone was loaded there.
  for (int m = 0; m < 3; ++m) {
    for (int i = 0; i < 12; ++i) packed[m][i] = float(m * 100 + i);
  }
  static const MATRIX_FORMAT perBone = {3u << 18 | 0x100 | 0x73, 1.0f, 48, &packed[0][0]};
  DrawContext_SetVertexSource(&slot_, nullptr, nullptr, nullptr, &perBone);
  // First slot 0 (bits 1-15 of word 0), end slot 2, then the bone of each slot.
  static const uint16_t remap[4] = {0, 2, 2, 1};
  DRAW_RECORD skinned{HOSTGFX_PT_TRIANGLELIST, 0, 0, 1, 0, 0, 3, remap};
  CmdList_DrawPrimitives(main_, HOSTGFX_PT_TRIANGLELIST, 3, vertices, sizeof(TestVertex), 0);
  DrawContext_SetVertexSource(&slot_, nullptr, nullptr, nullptr, &perBone);
  main_->needsSync = 1;
  CmdList_Draw(main_, &skinned);
  CmdList_Draw(main_, &skinned);
  FrameSlot_FinishLists(&slot_);
  HostGfx_ResetCallCounts(device_);
  PlayFrame(&slot_);
  EXPECT_EQ(HostGfx_GetCallCount(device_, HOSTGFX_CALL_SetVertexShaderConstantF), 2u + 1u)
      << "two bone loads (the second draw's remap is the same) and register 18";
  HostGfx_GetVertexShaderConstantF(device_, 40, got, 3);
  EXPECT_EQ(got[0], 200.0f) << "slot 0 holds bone 2";
  // Slot 1 starts three registers after slot 0, at 40 + 3 = 43.
  HostGfx_GetVertexShaderConstantF(device_, 43, got, 3);
  EXPECT_EQ(got[0], 100.0f) << "slot 1 holds bone 1";
}

// Clearing the transform between two skinned draws of a frame makes the second send its matrix
// block and bone remap again, as another palette may since lie where the first was; without it
// the second is taken for the palette already sent. A draw between them binds no palette.
TEST_F(CmdListFrameTest, AClearedTransformIsSentAgainByTheNextSkinnedDraw) {
  struct Case {
    bool clear;
    uint32_t constantLoads;
    const char* what;
  };
  const Case cases[] = {
      {false, 2u + 1u, "two bone loads and register 18; the second draw matches what was sent"},
      {true, 2u + 1u + 2u, "the second draw loads its two bones again"},
  };
  static float packed[3][12];
  for (int m = 0; m < 3; ++m) {
    for (int i = 0; i < 12; ++i) packed[m][i] = float(m * 100 + i);
  }
  static const MATRIX_FORMAT perBone = {3u << 18 | 0x100 | 0x73, 1.0f, 48, &packed[0][0]};
  static const uint16_t remap[4] = {0, 2, 2, 1};
  const DRAW_RECORD skinned{HOSTGFX_PT_TRIANGLELIST, 0, 0, 1, 0, 0, 3, remap};
  const DRAW_RECORD plain{HOSTGFX_PT_TRIANGLELIST, 0, 0, 1, 0, 0, 3, nullptr};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh slot with new lists, and the slot is cleared at the end of the
    // loop. A palette remembered from the first case would otherwise change the number of loads in
    // the second.
    FrameSlot_Init(&slot_);
    TwoLists(100, 200);
    FrameSlot_Begin(&slot_, 1);
    main_->skinRegisterBase = 40;
    main_->skinRegistersPerBone = 3;
    main_->skinPaletteSize = 4;
    TestVertex vertices[3];
    std::memcpy(vertices, kTriangle, sizeof(vertices));
    CmdList_DrawPrimitives(main_, HOSTGFX_PT_TRIANGLELIST, 3, vertices, sizeof(TestVertex), 0);
    DrawContext_SetVertexSource(&slot_, nullptr, nullptr, nullptr, &perBone);
    CmdList_Draw(main_, &skinned);
    ASSERT_EQ(main_->format, &perBone);
    ASSERT_EQ(main_->boneRemap, remap);
    if (c.clear) {
      // CommandLists_ClearTransform takes no argument and works on the current draw context, so
      // the slot is made current just for this call. It resets both lists, including the overlay,
      // which has drawn nothing.
      Mesh_SetDrawContext(&slot_);
      CommandLists_ClearTransform();
      Mesh_SetDrawContext(nullptr);
      EXPECT_EQ(slot_.currentFormat, nullptr) << "the frame's shared palette is dropped";
      for (COMMAND_LIST* list : {main_, overlay_}) {
        EXPECT_EQ(list->format, nullptr);
        EXPECT_EQ(list->firstMatrix, nullptr);
        EXPECT_EQ(list->boneRemap, nullptr);
      }
      CmdList_Draw(main_, &plain);
      EXPECT_EQ(main_->format, nullptr) << "a draw after the clear binds no palette";
    }
    // Sets the same palette again in both cases. Only the clear in between decides whether the
    // next draw sends it: without one the format and remap match what the list remembers, and with
    // one there is nothing left to match.
    DrawContext_SetVertexSource(&slot_, nullptr, nullptr, nullptr, &perBone);
    CmdList_Draw(main_, &skinned);
    EXPECT_EQ(main_->format, &perBone);
    FrameSlot_FinishLists(&slot_);
    HostGfx_ResetCallCounts(device_);
    PlayFrame(&slot_);
    // The clear adds 2 loads, one for each slot of the remap, so 3 becomes 5. Register 18 is not
    // loaded a second time.
    EXPECT_EQ(HostGfx_GetCallCount(device_, HOSTGFX_CALL_SetVertexShaderConstantF), c.constantLoads);
    float got[12];
    HostGfx_GetVertexShaderConstantF(device_, 40, got, 3);
    EXPECT_EQ(got[0], 200.0f) << "slot 0 holds bone 2";
    HostGfx_GetVertexShaderConstantF(device_, 43, got, 3);
    EXPECT_EQ(got[0], 100.0f) << "slot 1 holds bone 1";
    FrameSlot_Clear(&slot_);
  }
}
