// Command encoding, the player, the lost-device walk and the state cache.
#include <cstring>
#include <vector>

#include "cmdlist_fixture.h"

namespace {

// Builds a command stream word by word.
struct Stream {
  std::vector<uint32_t> words;
  // Tests store addresses of words inside a stream and then go on adding to it. Reserving up front
  // keeps those addresses valid up to 256 words; past that the vector may move.
  Stream() { words.reserve(256); }
  uint32_t* At(size_t i) { return &words[i]; }
  // Returns the index of the header word, with the payload starting one word later. The header
  // carries the length in bytes, so two payload words give 8.
  size_t Add(int32_t kind, std::initializer_list<uint32_t> payload) {
    size_t at = words.size();
    words.push_back(Cmd_Header(kind, static_cast<uint32_t>(payload.size() * 4)));
    words.insert(words.end(), payload);
    return at;
  }
  const void* Data() const { return words.data(); }
};

uint32_t W(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Global because the callback receives only its payload word. A test that checks the list clears
// it first, since it outlives the fixture.
std::vector<uint32_t> g_calls;
void Record(uint32_t a) { g_calls.push_back(a); }

class CmdPlayTest : public CmdListTest {
 protected:
  void Play(const Stream& s) {
    CMDLIST_PLAY_CONTEXT context{device_, 0};
    CmdList_PlayStream(&context, s.Data());
  }
  // Reads the device itself and not the state cache. A failed read leaves the 0 set here.
  uint32_t RenderState(uint32_t deviceState) {
    uint32_t v = 0;
    HostGfx_GetRenderState(device_, deviceState, &v);
    return v;
  }
};

}  // namespace

TEST(CmdEncoding, HeaderCarriesKindIndirectFlagAndLength) {
  struct Case {
    int32_t kind;
    uint32_t length;
    bool indirect;
    uint32_t header;
  } cases[] = {{15, 24, false, 0x0018000Fu}, {5, 4, true, 0x00040085u}, {43, 36, false, 0x0024002Bu}};
  // The length sits in the upper 16 bits, the indirect flag is 0x80 and the kind fills the low
  // seven bits. Kind 5 with the flag gives 0x85, and a length of 4 adds 0x00040000, so the header
  // is 0x00040085.
  for (const Case& c : cases) {
    uint32_t h = Cmd_Header(c.kind, c.length, c.indirect);
    EXPECT_EQ(h, c.header);
    EXPECT_EQ(Cmd_Kind(h), c.kind);
    EXPECT_EQ(Cmd_Length(h), c.length);
  }
  // Bit 6 is the sign, so seven set bits read as -1 and the kinds that can be encoded run from -64
  // to 63.
  EXPECT_LT(Cmd_Kind(0x7F), 0) << "the kind is a signed 7-bit value";
}

TEST(CmdEncoding, KindsHaveTheirNamesAndFixedLengths) {
  struct Case {
    int32_t kind;
    const char* name;
    int32_t bytes;
  } cases[] = {{9, "D3DDEVICE_EVICTMANAGEDRESOURCES_1", 0},      {15, "D3DDEVICE_CLEAR_7", 24},
               {25, "D3DDEVICE_DRAWINDEXEDPRIMITIVEUP_17", 32}, {38, "CALLBACK_ENQUEUECALLBACK_1", 20},
               {41, "CALLBACK_ENQUEUELOSTDEVICEINVARIANTCALLBACK_4", 8},
               {43, "USER_CPYRNDTGTINTCALLB_1", 36},             {8, "cached state block", -1}};
  // A result of -1 is no byte count: it says that the kind has no fixed payload length. An unnamed
  // kind gives a null name, so a caller must test it before printing.
  for (const Case& c : cases) {
    EXPECT_STREQ(Cmd_KindName(c.kind), c.name);
    EXPECT_EQ(Cmd_FixedPayloadBytes(c.kind), c.bytes) << c.name;
  }
  EXPECT_EQ(Cmd_KindName(44), nullptr);
}

TEST_F(CmdPlayTest, TheRenderStateMapCoversEveryDeviceStateInAscendingOrder) {
  uint32_t previous = 0;
  for (uint32_t i = 0; i < RS_COUNT; ++i) {
    uint32_t state = RenderState_ToDevice(i);
    // Strictly greater, starting from 0: a duplicate, a state out of order or a first entry of 0
    // fails here. The round trip below then proves that the reverse lookup gives back the same
    // index.
    EXPECT_GT(state, previous) << i;
    uint32_t value;
    EXPECT_EQ(HostGfx_GetRenderState(device_, state, &value), HOSTGFX_OK) << "entry " << i << " state " << state;
    EXPECT_EQ(RenderState_FromDevice(state), static_cast<int32_t>(i));
    previous = state;
  }
  // The loop would still pass if the index constants had slipped against the table, so this ties
  // one constant to its device state.
  EXPECT_EQ(RenderState_ToDevice(RS_SRGBWRITEENABLE), (uint32_t)HOSTGFX_RS_SRGBWRITEENABLE);
}

TEST(CmdEncoding, DefaultRenderStatesKeepEveryColourChannelWritable) {
  const uint32_t* d = RenderState_Defaults();
  const uint32_t first[12] = {1, 3, 2, 1, 0, 1, 2, 1, 1, 4, 0, 8};
  for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(d[i], first[i]) << i;
  for (uint32_t device : {HOSTGFX_RS_COLORWRITEENABLE, HOSTGFX_RS_COLORWRITEENABLE1, HOSTGFX_RS_COLORWRITEENABLE2,
                          HOSTGFX_RS_COLORWRITEENABLE3}) {
    // The defaults are indexed by map entry and not by device state number, so the device state
    // goes through the reverse lookup first.
    EXPECT_EQ(d[RenderState_FromDevice(device)], 0xFu) << "a mask of 0 would hide every draw";
  }
}

TEST_F(CmdPlayTest, ACallNestsAndAJumpToAStreamThatEndsEndsTheWholePlay) {
  g_calls.clear();
  Stream inner, tail, outer;
  inner.Add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(Record)), 2});
  inner.Add(CMD_END, {});
  tail.Add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(Record)), 4});
  tail.Add(CMD_END_OF_LIST, {});
  outer.Add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(Record)), 1});
  // The call plays the inner stream up to its CMD_END and then comes back here, which puts 2
  // before 3.
  outer.Add(CMD_CALL, {W(inner.Data())});
  outer.Add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(Record)), 3});
  // A jump does not come back. The tail records 4 and its CMD_END_OF_LIST ends the play, so the 99
  // below shows up only if the jump returned.
  outer.Add(CMD_JUMP, {W(tail.Data())});
  outer.Add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(Record)), 99});
  outer.Add(CMD_END, {});
  Play(outer);
  EXPECT_EQ(g_calls, (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST_F(CmdPlayTest, AnInlineViewportPlaysTheCopyNotTheCallersRecord) {
  HostGfxViewport caller = {1, 2, 10, 10, 0.0f, 1.0f};
  HostGfxViewport copy = {4, 5, 20, 12, 0.0f, 1.0f};
  Stream s;
  // 28 bytes are one address word and the six words of the viewport stored right behind it.
  s.words.push_back(Cmd_Header(CMD_SET_VIEWPORT, 28));
  size_t address = s.words.size();
  s.words.push_back(0);
  size_t at = s.words.size();
  s.words.resize(at + 6);
  std::memcpy(&s.words[at], &copy, sizeof(copy));
  // The address can be filled in only once the resize has made room for the copy. It points into
  // this same stream, so the words must not move afterwards; the nine words used here stay within
  // the reserved space.
  s.words[address] = W(&s.words[at]);
  s.Add(CMD_END, {});
  (void)caller;
  Play(s);
  HostGfxViewport v{};
  HostGfx_GetViewport(device_, &v);
  // The caller's record would give x 1 and width 10.
  EXPECT_EQ(v.x, 4u);
  EXPECT_EQ(v.width, 20u);
}

TEST_F(CmdPlayTest, IntegerAndBooleanChunksChangeNothingAndTheNextChunkIsReadWhereItLies) {
  Stream s;
  // Group 5 (vertex integer constants) with two inline registers, then group 8 with one state.
  uint32_t alphaBlend = static_cast<uint32_t>(RenderState_FromDevice(HOSTGFX_RS_ALPHABLENDENABLE));
  // Twelve words: a header with two registers of four words, a header with a count of 0 and
  // nothing behind it, then a header with one value. The ignored chunks must still be stepped over
  // by their exact size, or one of the 7s would be taken for a chunk header.
  std::vector<uint32_t> payload = {Chunk_Header(STATE_VERTEX_INT, 0, 2, false), 7, 7, 7, 7, 7, 7, 7, 7,
                                   Chunk_Header(STATE_PIXEL_BOOL, 0, 0, false),
                                   Chunk_Header(STATE_RENDER, alphaBlend, 1, false), 1};
  s.words.push_back(Cmd_Header(CMD_STATE_BLOCK, static_cast<uint32_t>(payload.size() * 4)));
  s.words.insert(s.words.end(), payload.begin(), payload.end());
  s.Add(CMD_END, {});
  HostGfx_ResetCallCounts(device_);
  Play(s);
  EXPECT_EQ(Calls(HOSTGFX_CALL_SetVertexShaderConstantI), 0u);
  EXPECT_EQ(Calls(HOSTGFX_CALL_SetRenderState), 1u);
  EXPECT_EQ(RenderState(HOSTGFX_RS_ALPHABLENDENABLE), 1u);
  // The cache is indexed by map entry, as the chunk header is, while the device is asked by its
  // own state number.
  EXPECT_EQ(StateCache_Get()->render[alphaBlend], 1u);
}

TEST_F(CmdPlayTest, SamplerItemsSetMipFilterOrLodBiasByTheirLevelCount) {
  TestTexture texture;
  HostGfxTexture* object = nullptr;
  ASSERT_EQ(HostGfx_CreateTexture(device_, 8, 8, 4, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &object), HOSTGFX_OK);
  texture.premade = object;
  texture.gamma = 1;
  DeviceObject_InitTexture(&texture.slot, &texture, 2);
  struct Case {
    uint32_t levels, maxMip, mipFilterAfter;
    bool lodBias;
  } cases[] = {{0, 0, HOSTGFX_TEXF_NONE, false}, {2, 3, HOSTGFX_TEXF_LINEAR, true}, {4, 1, HOSTGFX_TEXF_LINEAR, false}};
  for (const Case& c : cases) {
    uint32_t item[SAMPLER_ITEM_WORDS] = {};
    // Word 0 holds the level count, words 1 to 13 are indexed by the sampler state's own number,
    // and word 14 holds the texture's address.
    item[0] = c.levels;
    for (uint32_t st = 1; st <= 13; ++st) item[st] = 0;
    item[HOSTGFX_SAMP_ADDRESSU] = item[HOSTGFX_SAMP_ADDRESSV] = item[HOSTGFX_SAMP_ADDRESSW] = 1;
    item[HOSTGFX_SAMP_MAGFILTER] = item[HOSTGFX_SAMP_MINFILTER] = item[HOSTGFX_SAMP_MIPFILTER] = HOSTGFX_TEXF_LINEAR;
    item[HOSTGFX_SAMP_MAXMIPLEVEL] = c.maxMip;
    item[HOSTGFX_SAMP_SRGBTEXTURE] = 2;
    item[14] = W(&texture);
    // Without this reset the -15 set by the second case would still be there when the third one
    // checks for no bias.
    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPMAPLODBIAS, 0);
    StateCache_SetSamplers(0, item, 1);
    uint32_t mip = 0, bias = 0, srgb = 0;
    HostGfx_GetSamplerState(device_, 0, HOSTGFX_SAMP_MIPFILTER, &mip);
    HostGfx_GetSamplerState(device_, 0, HOSTGFX_SAMP_MIPMAPLODBIAS, &bias);
    HostGfx_GetSamplerState(device_, 0, HOSTGFX_SAMP_SRGBTEXTURE, &srgb);
    EXPECT_EQ(mip, c.mipFilterAfter) << "levels " << c.levels;
    float minus15 = -15.0f;
    uint32_t bits;
    // The device keeps the bias as the raw bits of a float, so the bit patterns are compared.
    std::memcpy(&bits, &minus15, 4);
    EXPECT_EQ(bias == bits, c.lodBias) << "levels " << c.levels;
    EXPECT_EQ(srgb, 1u) << "2 means as the texture";
    // The 2 is resolved to the texture's gamma for the device call alone; writing the result back
    // would freeze it in the item.
    EXPECT_EQ(item[HOSTGFX_SAMP_SRGBTEXTURE], 2u) << "the item keeps its 2";
  }
  HostGfxBaseTexture* bound = nullptr;
  HostGfx_GetTexture(device_, 0, &bound);
  EXPECT_EQ(bound, static_cast<HostGfxBaseTexture*>(object));
  if (bound) HostGfx_Release(bound);
  // The sampler lets go of the texture before its slot is released.
  HostGfx_SetTexture(device_, 0, nullptr);
  // Three rounds of setting the sampler created the texture once.
  EXPECT_EQ(texture.creates.load(), 1);
  DeviceObject_Release(&texture.slot);
  pusher_.Retire();
}

TEST_F(CmdPlayTest, TheLostDeviceWalkRunsOnlyTheInvariantCallbacksOfNestedAndJumpedStreams) {
  g_calls.clear();
  Stream inner, tail, outer;
  inner.Add(CMD_CALLBACK_LOST_DEVICE, {W(reinterpret_cast<void*>(Record)), 2});
  inner.Add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(Record)), 90});
  inner.Add(CMD_END, {});
  tail.Add(CMD_CLEAR, {0, 0, HOSTGFX_CLEAR_TARGET, 0xFF00FF00u, 0, 0});
  tail.Add(CMD_CALLBACK_LOST_DEVICE, {W(reinterpret_cast<void*>(Record)), 3});
  tail.Add(CMD_END_OF_LIST, {});
  outer.Add(CMD_CALLBACK_LOST_DEVICE, {W(reinterpret_cast<void*>(Record)), 1});
  outer.Add(CMD_CALL, {W(inner.Data())});
  outer.Add(CMD_CALLBACK2, {W(reinterpret_cast<void*>(Record)), 91, 0});
  // The outer stream needs no end command, as the walk goes on in the tail and never returns.
  outer.Add(CMD_JUMP, {W(tail.Data())});
  HostGfx_ResetCallCounts(device_);
  CmdList_WalkLostDevice(outer.Data());
  EXPECT_EQ(g_calls, (std::vector<uint32_t>{1, 2, 3}));
  // The tail's clear is stepped over like the ordinary callbacks 90 and 91, so the device sees no
  // call at all.
  EXPECT_EQ(HostGfx_GetTotalCallCount(device_), 0u);
}

TEST_F(CmdPlayTest, APlayStopsAtAnInvalidKind) {
  g_calls.clear();
  Stream s;
  s.Add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(Record)), 1});
  // The length is 0, so a player that merely skipped the unknown command would land on the next
  // callback and record 2.
  s.words.push_back(Cmd_Header(50, 0));
  s.Add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(Record)), 2});
  s.Add(CMD_END, {});
  Play(s);
  EXPECT_EQ(g_calls, (std::vector<uint32_t>{1}));
}

TEST_F(CmdPlayTest, FlushSendsTheValidDirtyEntriesInOneCallPerRun) {
  float values[4][4] = {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}};
  StateCache_SetVertexConstants(10, values, 4);
  uint32_t triple[3] = {STATE_VERTEX_FLOAT, 8, 8};
  StateCache_MarkDirty(W(triple));
  HostGfx_ResetCallCounts(device_);
  StateCache_FlushGroup(STATE_VERTEX_FLOAT);
  EXPECT_EQ(Calls(HOSTGFX_CALL_SetVertexShaderConstantF), 1u) << "registers 10 to 13 are one run";
  StateCache_FlushGroup(STATE_VERTEX_FLOAT);
  // The counters are not reset between the flushes: a total still at 1 means that the first flush
  // cleared the dirty marks.
  EXPECT_EQ(Calls(HOSTGFX_CALL_SetVertexShaderConstantF), 1u) << "nothing dirty any more";
  uint32_t chunks[16];
  uint32_t masks[8] = {0, 0x3, 0, 0, 0, 0, 0, 0x80000000u};
  uint32_t n = StateCache_BuildChunks(chunks, STATE_RENDER, masks, 8);
  // Only mask words 1 and 7 are non-zero. Each gives a header, with the word's index from bit 8
  // and the count of words from bit 16, followed by the mask itself. Two pairs and the closing 0
  // make five words.
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(chunks[0], (uint32_t)STATE_RENDER | 1u << 8 | 1u << 16);
  EXPECT_EQ(chunks[1], 0x3u);
  EXPECT_EQ(chunks[2], (uint32_t)STATE_RENDER | 7u << 8 | 1u << 16);
  EXPECT_EQ(chunks[4], 0u);
}

TEST_F(CmdPlayTest, StorageClassFollowsTheRecordKindAndRenderTargetFlag) {
  struct Case {
    uint32_t kind, flags;
    int32_t storage;
  } cases[] = {{0, 0, 3}, {2, 0, 0}, {2, 0x4000, 2}, {3, 0x4000, 2}, {4, 0x4000, 0}, {6, 0, 1}, {7, 0, 1}, {9, 0, 0}};
  for (const Case& c : cases) {
    TestTexture t;
    t.kind = c.kind;
    t.flags = c.flags;
    EXPECT_EQ(Texture_GetStorageClass(&t), c.storage) << "kind " << c.kind;
  }
}
