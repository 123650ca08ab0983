// Records shared by the files of host/gfx only.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "host/gfx/gfx.h"

struct GfxDevice;
struct RasterQueue;

// What every object carries after its public shell.
struct GfxCommon {
  std::atomic<int32_t> refs{1};
  GfxDevice* device = nullptr;           // the device that made it (null for system and device)
  HostGfxObject* container = nullptr;    // texture of a level: references count there
  uint32_t pool = HOSTGFX_POOL_MANAGED;
  uint32_t videoBytes = 0;               // default-pool bytes charged to the budget
  bool implicit = false;                 // back buffer or automatic depth surface
  bool linked = false;
  GfxCommon* prev = nullptr;             // the device's list of live objects
  GfxCommon* next = nullptr;
  HostGfxObject* self = nullptr;
};

template <class Public>
struct GfxObj : Public {
  GfxCommon c;
  explicit GfxObj(uint32_t kind) {
    this->hostKind_ = kind;
    c.self = this;
  }
};

struct GfxSystem : GfxObj<HostGfxSystem> {
  GfxSystem() : GfxObj(HOSTGFX_OBJ_SYSTEM) {}
};

struct GfxSurface : GfxObj<HostGfxSurface> {
  GfxSurface() : GfxObj(HOSTGFX_OBJ_SURFACE) {}
  HostGfxSurfaceDesc desc{};
  uint32_t pitch = 0;       // bytes per row of blocks
  uint32_t rows = 0;        // rows of blocks
  std::vector<uint8_t> bits;
  bool lockable = false;
  bool locked = false;
  bool textureLevel = false;  // lock rules follow the texture
  uint32_t face = 0, level = 0;
};

struct GfxVolume : GfxObj<HostGfxVolume> {
  GfxVolume() : GfxObj(HOSTGFX_OBJ_VOLUME) {}
  HostGfxVolumeDesc desc{};
  uint32_t rowPitch = 0, slicePitch = 0, rows = 0;
  std::vector<uint8_t> bits;
  bool locked = false;
  uint32_t level = 0;
};

struct GfxTexData {
  uint32_t width = 0, height = 0, depth = 1, levels = 0, faces = 1;
  uint32_t usage = 0, format = 0, pool = 0;
  std::vector<GfxSurface*> surfaces;  // face * levels + level
  std::vector<GfxVolume*> volumes;
};
struct GfxTexture : GfxObj<HostGfxTexture> {
  GfxTexture() : GfxObj(HOSTGFX_OBJ_TEXTURE) {}
  GfxTexData t;
};
struct GfxCubeTexture : GfxObj<HostGfxCubeTexture> {
  GfxCubeTexture() : GfxObj(HOSTGFX_OBJ_CUBETEXTURE) {}
  GfxTexData t;
};
struct GfxVolumeTexture : GfxObj<HostGfxVolumeTexture> {
  GfxVolumeTexture() : GfxObj(HOSTGFX_OBJ_VOLUMETEXTURE) {}
  GfxTexData t;
};

struct GfxBufData {
  HostGfxBufferDesc desc{};
  std::vector<uint8_t> bytes;
  uint32_t lockDepth = 0;
  uint32_t discards = 0;
};
struct GfxVertexBuffer : GfxObj<HostGfxVertexBuffer> {
  GfxVertexBuffer() : GfxObj(HOSTGFX_OBJ_VERTEXBUFFER) {}
  GfxBufData b;
};
struct GfxIndexBuffer : GfxObj<HostGfxIndexBuffer> {
  GfxIndexBuffer() : GfxObj(HOSTGFX_OBJ_INDEXBUFFER) {}
  GfxBufData b;
};

struct GfxDeclaration : GfxObj<HostGfxVertexDeclaration> {
  GfxDeclaration() : GfxObj(HOSTGFX_OBJ_VERTEXDECLARATION) {}
  std::vector<HostGfxVertexElement> elements;  // the end element included
};

struct GfxShaderData {
  HostGfxShaderEntry entry{};
  std::vector<uint8_t> code;
  uint32_t paramsOffset = 0;
};
struct GfxVertexShader : GfxObj<HostGfxVertexShader> {
  GfxVertexShader() : GfxObj(HOSTGFX_OBJ_VERTEXSHADER) {}
  GfxShaderData s;
};
struct GfxPixelShader : GfxObj<HostGfxPixelShader> {
  GfxPixelShader() : GfxObj(HOSTGFX_OBJ_PIXELSHADER) {}
  GfxShaderData s;
};

struct GfxQuery : GfxObj<HostGfxQuery> {
  GfxQuery() : GfxObj(HOSTGFX_OBJ_QUERY) {}
  uint32_t type = 0;
  uint32_t pollsLeft = 0;
};

struct GfxStream {
  GfxVertexBuffer* buffer = nullptr;
  uint32_t offset = 0, stride = 0, frequency = 1;
};

enum : uint32_t { GFX_MAX_STREAMS = 16, GFX_MAX_TARGETS = 4, GFX_MAX_CLIP_PLANES = 6, GFX_TSS_STAGES = 8, GFX_TSS_TYPES = 33 };

// The device's whole drawing state (what the rasterizer reads).
struct GfxState {
  uint32_t renderStates[HOSTGFX_RS_LIMIT];
  uint32_t samplerStates[HOSTGFX_SAMPLER_SLOTS][HOSTGFX_SAMP_LIMIT];
  HostGfxBaseTexture* textures[HOSTGFX_SAMPLER_SLOTS];
  uint32_t stageStates[GFX_TSS_STAGES][GFX_TSS_TYPES];
  std::vector<HostGfxFloat4> vertexF, pixelF;
  int32_t vertexI[16][4], pixelI[16][4];
  int32_t vertexB[16], pixelB[16];
  GfxStream streams[GFX_MAX_STREAMS];
  GfxIndexBuffer* indices;
  GfxDeclaration* declaration;
  uint32_t fvf;
  GfxVertexShader* vertexShader;
  GfxPixelShader* pixelShader;
  HostGfxViewport viewport;
  HostGfxRect scissor;
  std::map<uint32_t, HostGfxMatrix> transforms;  // absent: identity
  float clipPlanes[GFX_MAX_CLIP_PLANES][4];
  GfxSurface* targets[GFX_MAX_TARGETS];
  GfxSurface* depth;
  uint32_t currentPalette;
};

// The software rasterizer (gfx_raster.cpp), every device's default drawing path.
void Gfx_Rasterize(void* user, HostGfxDevice* device, const HostGfxDrawRecord* draw);
// Built-in native shaders (gfx_shaders.cpp), found when the registry has no entry of the name.
const HostGfxShaderEntry* Gfx_FindBuiltinShader(const char* name);
// The input register whose value a built-in pixel function samples at (its only sample), or -1:
// the rasterizer takes derivatives from the inputs instead of a recording pass.
int32_t Gfx_BuiltinSampleInput(HostGfxPixelFn pixel);

struct GfxDevice : GfxObj<HostGfxDevice> {
  GfxDevice() : GfxObj(HOSTGFX_OBJ_DEVICE) {}
  GfxSystem* system = nullptr;
  uint32_t adapter = 0, deviceType = 0, behaviour = 0;
  void* focusWindow = nullptr;
  HostGfxPresentParams params{};
  HostGfxCaps caps{};
  HostGfxDisplayMode mode{};  // the display mode in use
  // Written by the owner and by tests scripting a loss from another thread.
  std::atomic<uint32_t> coop{HOSTGFX_COOP_OK};
  std::atomic<uint32_t> lostChecksLeft{0};
  std::atomic<uint32_t> owner{0};
  const std::atomic<uint32_t>* ownerWord = nullptr;  // the engine's word, when given
  bool inScene = false;
  uint32_t lockedLevels = 0;  // texture levels locked now (draws check bound textures only then)
  bool released = false;  // public references gone; freed with the last live object

  std::vector<GfxSurface*> backBuffers;
  GfxSurface* autoDepth = nullptr;
  GfxState state;
  std::map<uint32_t, std::vector<uint32_t>> palettes;

  uint32_t calls[HOSTGFX_CALL_COUNT] = {};
  uint32_t redundant[HOSTGFX_CALL_COUNT] = {};

  // The frame's pixels: the sink reads one buffer while a sink that takes frames away still
  // reads the other, the frame before.
  std::vector<uint32_t> framePixels[2];
  uint32_t frameBuffer = 0;
  HostGfxFrame frame{};

  HostGfxDrawRecord lastDraw{};
  uint32_t drawCount = 0;
  uint32_t primitives = 0;
  HostGfxRasterizeFn rasterize = Gfx_Rasterize;
  void* rasterizeUser = nullptr;
  bool pixelsShaded = true;  // HostGfx_SetPixelsShaded
  uint32_t rasterThreads = 0;  // 0: every core
  // Draws set up whose pixels the rasterizer draws later, together (gfx_raster.cpp).
  RasterQueue* rasterQueue = nullptr;
  std::atomic<bool> rasterPending{false};

  std::mutex liveLock;
  GfxCommon liveHead;  // sentinel of the live-object ring
  uint32_t liveCount = 0;
  uint32_t videoUsed = 0;

  uint32_t cursorHotX = 0, cursorHotY = 0;
  int32_t cursorX = 0, cursorY = 0;
  int32_t cursorShown = 0;

  // The frame profile (HostGfx_SetProfiling): written by the drawing thread, read under the lock.
  std::mutex profileLock;
  std::atomic<bool> profiling{false};
  HostGfxFrameProfile profile{};
  uint64_t passSeen[HOSTGFX_PROFILE_PASSES] = {};  // the frame each pass was last counted in
  const GfxSurface* passTarget = nullptr;  // the target of the work before, in this frame
  uint32_t passOrdinal = 0;                // target changes so far in this frame
  bool passOpen = false;
};

// A draw's vertex fetch worked out once: where each input of a vertex lies, read as
// HostGfx_FetchVertex reads it.
enum : uint32_t { GFX_FETCH_INPUTS = 16 };
struct GfxFetchPlan {
  struct Input {
    bool present = false;  // absent: (0, 0, 0, 1)
    bool user = false;     // the draw's own memory, whose extent the draw checked
    uint8_t type = 0;
    uint32_t typeSize = 0;
    const uint8_t* base = nullptr;
    uint64_t start = 0;    // the element in vertex 0
    uint32_t stride = 0;   // 0: every vertex reads the same (instance data)
    uint64_t limit = 0;    // buffer bytes
  };
  uint32_t count = 0;
  Input inputs[GFX_FETCH_INPUTS];
};
bool Gfx_PlanFetch(const GfxDevice* device, const HostGfxDrawRecord* draw, uint32_t count,
                   const HostGfxShaderSemantic* semantics, GfxFetchPlan* plan);
void Gfx_FetchPlanned(const GfxFetchPlan& plan, uint32_t vertex, HostGfxFloat4* out);
// Index i of 16- or 32-bit indices.
uint32_t Gfx_IndexAt(const uint8_t* data, uint32_t format, uint32_t i);

// Draws the pixels of the draws the rasterizer holds back: whatever reads or changes pixels,
// textures, palettes or pixel shaders, or reads the profile, calls Gfx_Finish first.
void Gfx_FinishDraws(GfxDevice* device);
inline void Gfx_Finish(GfxDevice* device) {
  if (device && device->rasterPending.load(std::memory_order_acquire)) Gfx_FinishDraws(device);
}
void Gfx_FreeRasterQueue(GfxDevice* device);

// The frame profile's pass for work into target (opened when the target changes); null while
// the device is not profiling. Take profileLock around the use.
HostGfxPassProfile* Gfx_ProfilePass(GfxDevice* device, const GfxSurface* target);
// The frame profile's kind of the draw about to be rasterised (null while not profiling).
HostGfxDrawKindProfile* Gfx_ProfileKind(GfxDevice* device, bool blend, bool zTest);
// The frame presenter (gfx_present.cpp): hands frame to sink on the presenter's thread, once
// the frame handed over before is taken; waits until no frame handed over reads pixels (null:
// until every frame handed over is presented).
void Gfx_PresentAway(const HostGfxWindowSink& sink, const HostGfxFrame& frame);
void Gfx_AwaitPresentOf(const uint32_t* pixels);

// Closes the frame's passes at a present.
void Gfx_ProfilePresent(GfxDevice* device, int64_t nanoseconds);
int64_t Gfx_ProfileNow();

// Machine record (one per process): configuration, hooks, the shader registry, window sinks.
struct GfxWindowSinkSlot {
  void* window = nullptr;
  HostGfxWindowSink sink{};
};
enum : uint32_t { GFX_MAX_SHADERS = 256, GFX_MAX_SINKS = 16 };
struct GfxMachine {
  std::mutex lock;
  HostGfxMachineConfig config;
  HostGfxAssertFn assertHook = nullptr;
  void* assertUser = nullptr;
  std::vector<HostGfxShaderEntry> shaders;
  GfxWindowSinkSlot sinks[GFX_MAX_SINKS];
};
GfxMachine& Gfx_Machine();
void Gfx_Assert(const char* message);

// Objects.
GfxCommon* Gfx_Common(const HostGfxObject* object);
void Gfx_Link(GfxDevice* device, GfxCommon* c);
void Gfx_Destroy(HostGfxObject* object);
bool Gfx_ChargeVideo(GfxDevice* device, GfxCommon* c, uint64_t bytes);
GfxTexData* Gfx_TexData(HostGfxBaseTexture* texture);
// Counts the call and checks the calling thread.
void Gfx_Enter(GfxDevice* device, HostGfxCall call);
inline GfxDevice* Gfx_Dev(HostGfxDevice* device) { return static_cast<GfxDevice*>(device); }
template <class T>
inline void Gfx_Hold(T*& slot, T* value) {
  if (value) HostGfx_AddRef(value);
  T* old = slot;
  slot = value;
  if (old) HostGfx_Release(old);
}

// Formats and pixels.
struct GfxFormatInfo {
  uint32_t code;
  uint8_t bits;
  uint8_t blockWidth, blockHeight;
  uint8_t kind;  // GFX_FK_*
};
enum : uint8_t { GFX_FK_COLOR, GFX_FK_DEPTH, GFX_FK_COMPRESSED, GFX_FK_YUV, GFX_FK_OTHER, GFX_FK_BUFFER };
const GfxFormatInfo* Gfx_FormatInfo(uint32_t format);
bool Gfx_FormatHasStencil(uint32_t format);
uint32_t Gfx_DisplayFormatOf(uint32_t backBufferFormat);
// Colour conversion: false when the format has no colour conversion.
bool Gfx_Unpack(uint32_t format, const uint8_t* pixel, float rgba[4]);
bool Gfx_Pack(uint32_t format, const float rgba[4], uint8_t* pixel);
void Gfx_ColorToFloat(uint32_t argb, float rgba[4]);
float Gfx_HalfToFloat(uint16_t half);
uint32_t Gfx_FloatToColor(const float rgba[4]);
void Gfx_WriteDepth(uint32_t format, uint8_t* pixel, bool writeDepth, float depth, bool writeStencil, uint32_t stencil);
void Gfx_ReadDepth(uint32_t format, const uint8_t* pixel, float* depth, uint32_t* stencil);
// Geometry of a surface of a format: pitch and rows of blocks.
void Gfx_SurfaceGeometry(uint32_t format, uint32_t width, uint32_t height, uint32_t* pitch, uint32_t* rows);
GfxSurface* Gfx_NewSurface(GfxDevice* device, uint32_t format, uint32_t width, uint32_t height, uint32_t usage,
                           uint32_t pool);
void Gfx_FillRect(GfxSurface* surface, const HostGfxRect& rect, uint32_t argb);
void Gfx_FillDepthRect(GfxSurface* surface, const HostGfxRect& rect, bool depth, float z, bool stencil, uint32_t s);

// Vertex layouts.
uint32_t Gfx_DeclTypeSize(uint8_t type);
uint32_t Gfx_FvfLayout(uint32_t fvf, HostGfxVertexElement* out16);

// State.
void Gfx_ResetState(GfxDevice* device);
void Gfx_ReleaseState(GfxDevice* device);
bool Gfx_IsRenderState(uint32_t state);
uint32_t Gfx_SamplerSlot(uint32_t sampler);  // HOSTGFX_SAMPLER_SLOTS when not a sampler
