// Host graphics device: a software device shaped like the fixed interface the engine's graphics
// code drives (adapters and modes, caps, a device with present parameters, reference-counted
// resources, render and sampler state, shader constants, streams, draws, clears, copies and
// present). Everything lives in memory and is deterministic; present hands the back buffer to a
// frame image that tests read and to the window attached to the device.
//
// Numeric values of formats, states, flags and result codes are those the engine's records and
// command streams carry, so a stored state word can be handed to the device unchanged.
//
// Naming: a device operation X is HostGfx_X(device, ...); an operation of a resource is
// HostGfx_<Resource>X (HostGfx_TextureLockRect, HostGfx_VertexBufferLock, ...); releasing any
// object is HostGfx_Release. The system object (HostGfx_CreateSystem) answers adapter, mode,
// format and caps questions and makes the device.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Results

typedef int32_t HostGfxResult;

enum : int32_t {
  HOSTGFX_OK = 0,
  HOSTGFX_FALSE = 1,  // success, but not yet (a query whose data is not ready)
  HOSTGFX_ERR_OUTOFMEMORY = (int32_t)0x8007000E,
  HOSTGFX_ERR_OUTOFVIDEOMEMORY = (int32_t)0x8876017C,
  HOSTGFX_ERR_WASSTILLDRAWING = (int32_t)0x8876021C,
  HOSTGFX_ERR_NOTFOUND = (int32_t)0x88760866,
  HOSTGFX_ERR_DEVICELOST = (int32_t)0x88760868,
  HOSTGFX_ERR_DEVICENOTRESET = (int32_t)0x88760869,
  HOSTGFX_ERR_NOTAVAILABLE = (int32_t)0x8876086A,
  HOSTGFX_ERR_INVALIDCALL = (int32_t)0x8876086C,
};

inline bool HostGfx_Succeeded(HostGfxResult r) { return r >= 0; }

// ---------------------------------------------------------------------------------------------
// Codes

enum : uint32_t { HOSTGFX_SDK_VERSION = 32 };

// Device types.
enum : uint32_t { HOSTGFX_DEVTYPE_HAL = 1, HOSTGFX_DEVTYPE_REF = 2, HOSTGFX_DEVTYPE_SW = 3 };

// Formats: the 32-bit format codes of the engine's texture table (four-character codes have
// their first character in the low byte).
constexpr uint32_t HostGfx_FourCC(char a, char b, char c, char d) {
  return (uint32_t)(uint8_t)a | ((uint32_t)(uint8_t)b << 8) | ((uint32_t)(uint8_t)c << 16) |
         ((uint32_t)(uint8_t)d << 24);
}
enum : uint32_t {
  HOSTGFX_FMT_UNKNOWN = 0,
  HOSTGFX_FMT_R8G8B8 = 20,
  HOSTGFX_FMT_A8R8G8B8 = 21,
  HOSTGFX_FMT_X8R8G8B8 = 22,
  HOSTGFX_FMT_R5G6B5 = 23,
  HOSTGFX_FMT_X1R5G5B5 = 24,
  HOSTGFX_FMT_A1R5G5B5 = 25,
  HOSTGFX_FMT_A4R4G4B4 = 26,
  HOSTGFX_FMT_R3G3B2 = 27,
  HOSTGFX_FMT_A8 = 28,
  HOSTGFX_FMT_A8R3G3B2 = 29,
  HOSTGFX_FMT_X4R4G4B4 = 30,
  HOSTGFX_FMT_A2B10G10R10 = 31,
  HOSTGFX_FMT_A8B8G8R8 = 32,
  HOSTGFX_FMT_X8B8G8R8 = 33,
  HOSTGFX_FMT_G16R16 = 34,
  HOSTGFX_FMT_A2R10G10B10 = 35,
  HOSTGFX_FMT_A16B16G16R16 = 36,
  HOSTGFX_FMT_A8P8 = 40,
  HOSTGFX_FMT_P8 = 41,
  HOSTGFX_FMT_L8 = 50,
  HOSTGFX_FMT_A8L8 = 51,
  HOSTGFX_FMT_A4L4 = 52,
  HOSTGFX_FMT_V8U8 = 60,
  HOSTGFX_FMT_L6V5U5 = 61,
  HOSTGFX_FMT_X8L8V8U8 = 62,
  HOSTGFX_FMT_Q8W8V8U8 = 63,
  HOSTGFX_FMT_V16U16 = 64,
  HOSTGFX_FMT_A2W10V10U10 = 67,
  HOSTGFX_FMT_D16_LOCKABLE = 70,
  HOSTGFX_FMT_D32 = 71,
  HOSTGFX_FMT_D15S1 = 73,
  HOSTGFX_FMT_D24S8 = 75,
  HOSTGFX_FMT_D24X8 = 77,
  HOSTGFX_FMT_D24X4S4 = 79,
  HOSTGFX_FMT_D16 = 80,
  HOSTGFX_FMT_L16 = 81,
  HOSTGFX_FMT_D32F_LOCKABLE = 82,
  HOSTGFX_FMT_D24FS8 = 83,
  HOSTGFX_FMT_VERTEXDATA = 100,
  HOSTGFX_FMT_INDEX16 = 101,
  HOSTGFX_FMT_INDEX32 = 102,
  HOSTGFX_FMT_Q16W16V16U16 = 110,
  HOSTGFX_FMT_R16F = 111,
  HOSTGFX_FMT_G16R16F = 112,
  HOSTGFX_FMT_A16B16G16R16F = 113,
  HOSTGFX_FMT_R32F = 114,
  HOSTGFX_FMT_G32R32F = 115,
  HOSTGFX_FMT_A32B32G32R32F = 116,
  HOSTGFX_FMT_CXV8U8 = 117,
  HOSTGFX_FMT_DXT1 = HostGfx_FourCC('D', 'X', 'T', '1'),
  HOSTGFX_FMT_DXT2 = HostGfx_FourCC('D', 'X', 'T', '2'),
  HOSTGFX_FMT_DXT3 = HostGfx_FourCC('D', 'X', 'T', '3'),
  HOSTGFX_FMT_DXT4 = HostGfx_FourCC('D', 'X', 'T', '4'),
  HOSTGFX_FMT_DXT5 = HostGfx_FourCC('D', 'X', 'T', '5'),
  HOSTGFX_FMT_UYVY = HostGfx_FourCC('U', 'Y', 'V', 'Y'),
  HOSTGFX_FMT_YUY2 = HostGfx_FourCC('Y', 'U', 'Y', '2'),
  HOSTGFX_FMT_R8G8_B8G8 = HostGfx_FourCC('R', 'G', 'B', 'G'),
  HOSTGFX_FMT_G8R8_G8B8 = HostGfx_FourCC('G', 'R', 'G', 'B'),
};

// Pools.
enum : uint32_t {
  HOSTGFX_POOL_DEFAULT = 0,
  HOSTGFX_POOL_MANAGED = 1,
  HOSTGFX_POOL_SYSTEMMEM = 2,
  HOSTGFX_POOL_SCRATCH = 3,
};

// Usage flags.
enum : uint32_t {
  HOSTGFX_USAGE_RENDERTARGET = 0x1,
  HOSTGFX_USAGE_DEPTHSTENCIL = 0x2,
  HOSTGFX_USAGE_WRITEONLY = 0x8,
  HOSTGFX_USAGE_SOFTWAREPROCESSING = 0x10,
  HOSTGFX_USAGE_DONOTCLIP = 0x20,
  HOSTGFX_USAGE_POINTS = 0x40,
  HOSTGFX_USAGE_DYNAMIC = 0x200,
  HOSTGFX_USAGE_AUTOGENMIPMAP = 0x400,
  // Only for format checks:
  HOSTGFX_USAGE_QUERY_FILTER = 0x20000,
  HOSTGFX_USAGE_QUERY_VERTEXTEXTURE = 0x100000,
};

// Resource types (format checks and descriptions).
enum : uint32_t {
  HOSTGFX_RTYPE_SURFACE = 1,
  HOSTGFX_RTYPE_VOLUME = 2,
  HOSTGFX_RTYPE_TEXTURE = 3,
  HOSTGFX_RTYPE_VOLUMETEXTURE = 4,
  HOSTGFX_RTYPE_CUBETEXTURE = 5,
  HOSTGFX_RTYPE_VERTEXBUFFER = 6,
  HOSTGFX_RTYPE_INDEXBUFFER = 7,
};

// Lock flags.
enum : uint32_t {
  HOSTGFX_LOCK_READONLY = 0x10,
  HOSTGFX_LOCK_NOSYSLOCK = 0x800,
  HOSTGFX_LOCK_NOOVERWRITE = 0x1000,
  HOSTGFX_LOCK_DISCARD = 0x2000,
  HOSTGFX_LOCK_DONOTWAIT = 0x4000,
  HOSTGFX_LOCK_NO_DIRTY_UPDATE = 0x8000,
};

// Clear flags.
enum : uint32_t { HOSTGFX_CLEAR_TARGET = 1, HOSTGFX_CLEAR_ZBUFFER = 2, HOSTGFX_CLEAR_STENCIL = 4 };

// Device creation flags.
enum : uint32_t {
  HOSTGFX_CREATE_FPU_PRESERVE = 0x2,
  HOSTGFX_CREATE_MULTITHREADED = 0x4,
  HOSTGFX_CREATE_PUREDEVICE = 0x10,
  HOSTGFX_CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
  HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
  HOSTGFX_CREATE_MIXED_VERTEXPROCESSING = 0x80,
};

// Swap effects and presentation intervals.
enum : uint32_t {
  HOSTGFX_SWAPEFFECT_DISCARD = 1,
  HOSTGFX_SWAPEFFECT_FLIP = 2,
  HOSTGFX_SWAPEFFECT_COPY = 3,
  HOSTGFX_PRESENT_INTERVAL_DEFAULT = 0,
  HOSTGFX_PRESENT_INTERVAL_ONE = 1,
  HOSTGFX_PRESENT_INTERVAL_TWO = 2,
  HOSTGFX_PRESENT_INTERVAL_THREE = 4,
  HOSTGFX_PRESENT_INTERVAL_FOUR = 8,
  HOSTGFX_PRESENT_INTERVAL_IMMEDIATE = 0x80000000u,
};

enum : uint32_t { HOSTGFX_BACKBUFFER_TYPE_MONO = 0 };

// Primitive types.
enum : uint32_t {
  HOSTGFX_PT_POINTLIST = 1,
  HOSTGFX_PT_LINELIST = 2,
  HOSTGFX_PT_LINESTRIP = 3,
  HOSTGFX_PT_TRIANGLELIST = 4,
  HOSTGFX_PT_TRIANGLESTRIP = 5,
  HOSTGFX_PT_TRIANGLEFAN = 6,
};

// Texture filters (StretchRect and sampler states).
enum : uint32_t {
  HOSTGFX_TEXF_NONE = 0,
  HOSTGFX_TEXF_POINT = 1,
  HOSTGFX_TEXF_LINEAR = 2,
  HOSTGFX_TEXF_ANISOTROPIC = 3,
};

// Cube faces.
enum : uint32_t {
  HOSTGFX_CUBE_POSITIVE_X = 0,
  HOSTGFX_CUBE_NEGATIVE_X,
  HOSTGFX_CUBE_POSITIVE_Y,
  HOSTGFX_CUBE_NEGATIVE_Y,
  HOSTGFX_CUBE_POSITIVE_Z,
  HOSTGFX_CUBE_NEGATIVE_Z,
};

// Query types and flags.
enum : uint32_t {
  HOSTGFX_QUERY_EVENT = 8,
  HOSTGFX_QUERY_OCCLUSION = 9,
  HOSTGFX_ISSUE_END = 1,
  HOSTGFX_ISSUE_BEGIN = 2,
  HOSTGFX_GETDATA_FLUSH = 1,
};

// Multisample types: 0 none, 1 non-maskable, 2 to 16 samples.
enum : uint32_t { HOSTGFX_MULTISAMPLE_NONE = 0, HOSTGFX_MULTISAMPLE_NONMASKABLE = 1 };

// Render states: the device's own numbering of every state (gaps are not states).
enum : uint32_t {
  HOSTGFX_RS_ZENABLE = 7,
  HOSTGFX_RS_FILLMODE = 8,
  HOSTGFX_RS_SHADEMODE = 9,
  HOSTGFX_RS_ZWRITEENABLE = 14,
  HOSTGFX_RS_ALPHATESTENABLE = 15,
  HOSTGFX_RS_LASTPIXEL = 16,
  HOSTGFX_RS_SRCBLEND = 19,
  HOSTGFX_RS_DESTBLEND = 20,
  HOSTGFX_RS_CULLMODE = 22,
  HOSTGFX_RS_ZFUNC = 23,
  HOSTGFX_RS_ALPHAREF = 24,
  HOSTGFX_RS_ALPHAFUNC = 25,
  HOSTGFX_RS_DITHERENABLE = 26,
  HOSTGFX_RS_ALPHABLENDENABLE = 27,
  HOSTGFX_RS_FOGENABLE = 28,
  HOSTGFX_RS_SPECULARENABLE = 29,
  HOSTGFX_RS_FOGCOLOR = 34,
  HOSTGFX_RS_FOGTABLEMODE = 35,
  HOSTGFX_RS_FOGSTART = 36,
  HOSTGFX_RS_FOGEND = 37,
  HOSTGFX_RS_FOGDENSITY = 38,
  HOSTGFX_RS_RANGEFOGENABLE = 48,
  HOSTGFX_RS_STENCILENABLE = 52,
  HOSTGFX_RS_STENCILFAIL = 53,
  HOSTGFX_RS_STENCILZFAIL = 54,
  HOSTGFX_RS_STENCILPASS = 55,
  HOSTGFX_RS_STENCILFUNC = 56,
  HOSTGFX_RS_STENCILREF = 57,
  HOSTGFX_RS_STENCILMASK = 58,
  HOSTGFX_RS_STENCILWRITEMASK = 59,
  HOSTGFX_RS_TEXTUREFACTOR = 60,
  HOSTGFX_RS_WRAP0 = 128,  // to WRAP7 = 135
  HOSTGFX_RS_CLIPPING = 136,
  HOSTGFX_RS_LIGHTING = 137,
  HOSTGFX_RS_AMBIENT = 139,
  HOSTGFX_RS_FOGVERTEXMODE = 140,
  HOSTGFX_RS_COLORVERTEX = 141,
  HOSTGFX_RS_LOCALVIEWER = 142,
  HOSTGFX_RS_NORMALIZENORMALS = 143,
  HOSTGFX_RS_DIFFUSEMATERIALSOURCE = 145,
  HOSTGFX_RS_SPECULARMATERIALSOURCE = 146,
  HOSTGFX_RS_AMBIENTMATERIALSOURCE = 147,
  HOSTGFX_RS_EMISSIVEMATERIALSOURCE = 148,
  HOSTGFX_RS_VERTEXBLEND = 151,
  HOSTGFX_RS_CLIPPLANEENABLE = 152,
  HOSTGFX_RS_POINTSIZE = 154,
  HOSTGFX_RS_POINTSIZE_MIN = 155,
  HOSTGFX_RS_POINTSPRITEENABLE = 156,
  HOSTGFX_RS_POINTSCALEENABLE = 157,
  HOSTGFX_RS_POINTSCALE_A = 158,
  HOSTGFX_RS_POINTSCALE_B = 159,
  HOSTGFX_RS_POINTSCALE_C = 160,
  HOSTGFX_RS_MULTISAMPLEANTIALIAS = 161,
  HOSTGFX_RS_MULTISAMPLEMASK = 162,
  HOSTGFX_RS_PATCHEDGESTYLE = 163,
  HOSTGFX_RS_DEBUGMONITORTOKEN = 165,
  HOSTGFX_RS_POINTSIZE_MAX = 166,
  HOSTGFX_RS_INDEXEDVERTEXBLENDENABLE = 167,
  HOSTGFX_RS_COLORWRITEENABLE = 168,
  HOSTGFX_RS_TWEENFACTOR = 170,
  HOSTGFX_RS_BLENDOP = 171,
  HOSTGFX_RS_POSITIONDEGREE = 172,
  HOSTGFX_RS_NORMALDEGREE = 173,
  HOSTGFX_RS_SCISSORTESTENABLE = 174,
  HOSTGFX_RS_SLOPESCALEDEPTHBIAS = 175,
  HOSTGFX_RS_ANTIALIASEDLINEENABLE = 176,
  HOSTGFX_RS_MINTESSELLATIONLEVEL = 178,
  HOSTGFX_RS_MAXTESSELLATIONLEVEL = 179,
  HOSTGFX_RS_ADAPTIVETESS_X = 180,
  HOSTGFX_RS_ADAPTIVETESS_Y = 181,
  HOSTGFX_RS_ADAPTIVETESS_Z = 182,
  HOSTGFX_RS_ADAPTIVETESS_W = 183,
  HOSTGFX_RS_ENABLEADAPTIVETESSELLATION = 184,
  HOSTGFX_RS_TWOSIDEDSTENCILMODE = 185,
  HOSTGFX_RS_CCW_STENCILFAIL = 186,
  HOSTGFX_RS_CCW_STENCILZFAIL = 187,
  HOSTGFX_RS_CCW_STENCILPASS = 188,
  HOSTGFX_RS_CCW_STENCILFUNC = 189,
  HOSTGFX_RS_COLORWRITEENABLE1 = 190,
  HOSTGFX_RS_COLORWRITEENABLE2 = 191,
  HOSTGFX_RS_COLORWRITEENABLE3 = 192,
  HOSTGFX_RS_BLENDFACTOR = 193,
  HOSTGFX_RS_SRGBWRITEENABLE = 194,
  HOSTGFX_RS_DEPTHBIAS = 195,
  HOSTGFX_RS_WRAP8 = 198,  // to WRAP15 = 205
  HOSTGFX_RS_SEPARATEALPHABLENDENABLE = 206,
  HOSTGFX_RS_SRCBLENDALPHA = 207,
  HOSTGFX_RS_DESTBLENDALPHA = 208,
  HOSTGFX_RS_BLENDOPALPHA = 209,
  HOSTGFX_RS_LIMIT = 210,  // state values are below this
  HOSTGFX_RS_COUNT = 103,  // number of states
};

// Sampler states 1 to 13.
enum : uint32_t {
  HOSTGFX_SAMP_ADDRESSU = 1,
  HOSTGFX_SAMP_ADDRESSV = 2,
  HOSTGFX_SAMP_ADDRESSW = 3,
  HOSTGFX_SAMP_BORDERCOLOR = 4,
  HOSTGFX_SAMP_MAGFILTER = 5,
  HOSTGFX_SAMP_MINFILTER = 6,
  HOSTGFX_SAMP_MIPFILTER = 7,
  HOSTGFX_SAMP_MIPMAPLODBIAS = 8,
  HOSTGFX_SAMP_MAXMIPLEVEL = 9,
  HOSTGFX_SAMP_MAXANISOTROPY = 10,
  HOSTGFX_SAMP_SRGBTEXTURE = 11,
  HOSTGFX_SAMP_ELEMENTINDEX = 12,
  HOSTGFX_SAMP_DMAPOFFSET = 13,
  HOSTGFX_SAMP_LIMIT = 14,
};

// Sampler numbers: pixel samplers 0 to 15, the displacement-map sampler and four vertex samplers.
enum : uint32_t {
  HOSTGFX_PIXEL_SAMPLERS = 16,
  HOSTGFX_DMAP_SAMPLER = 256,
  HOSTGFX_VERTEX_SAMPLER0 = 257,  // to 260
  HOSTGFX_VERTEX_SAMPLERS = 4,
  HOSTGFX_SAMPLER_SLOTS = 21,  // pixel, displacement map, vertex, in that order
};

// Transform states: view 2, projection 3, texture 16 to 23, world n at 256 + n.
enum : uint32_t {
  HOSTGFX_TS_VIEW = 2,
  HOSTGFX_TS_PROJECTION = 3,
  HOSTGFX_TS_TEXTURE0 = 16,
  HOSTGFX_TS_WORLD = 256,
  HOSTGFX_TS_LIMIT = 512,
};

// Vertex elements.
enum : uint8_t {
  HOSTGFX_DECLTYPE_FLOAT1 = 0,
  HOSTGFX_DECLTYPE_FLOAT2 = 1,
  HOSTGFX_DECLTYPE_FLOAT3 = 2,
  HOSTGFX_DECLTYPE_FLOAT4 = 3,
  HOSTGFX_DECLTYPE_D3DCOLOR = 4,
  HOSTGFX_DECLTYPE_UBYTE4 = 5,
  HOSTGFX_DECLTYPE_SHORT2 = 6,
  HOSTGFX_DECLTYPE_SHORT4 = 7,
  HOSTGFX_DECLTYPE_UBYTE4N = 8,
  HOSTGFX_DECLTYPE_SHORT2N = 9,
  HOSTGFX_DECLTYPE_SHORT4N = 10,
  HOSTGFX_DECLTYPE_USHORT2N = 11,
  HOSTGFX_DECLTYPE_USHORT4N = 12,
  HOSTGFX_DECLTYPE_UDEC3 = 13,
  HOSTGFX_DECLTYPE_DEC3N = 14,
  HOSTGFX_DECLTYPE_FLOAT16_2 = 15,
  HOSTGFX_DECLTYPE_FLOAT16_4 = 16,
  HOSTGFX_DECLTYPE_UNUSED = 17,
};
enum : uint8_t {
  HOSTGFX_DECLUSAGE_POSITION = 0,
  HOSTGFX_DECLUSAGE_BLENDWEIGHT = 1,
  HOSTGFX_DECLUSAGE_BLENDINDICES = 2,
  HOSTGFX_DECLUSAGE_NORMAL = 3,
  HOSTGFX_DECLUSAGE_PSIZE = 4,
  HOSTGFX_DECLUSAGE_TEXCOORD = 5,
  HOSTGFX_DECLUSAGE_TANGENT = 6,
  HOSTGFX_DECLUSAGE_BINORMAL = 7,
  HOSTGFX_DECLUSAGE_TESSFACTOR = 8,
  HOSTGFX_DECLUSAGE_POSITIONT = 9,
  HOSTGFX_DECLUSAGE_COLOR = 10,
  HOSTGFX_DECLUSAGE_FOG = 11,
  HOSTGFX_DECLUSAGE_DEPTH = 12,
  HOSTGFX_DECLUSAGE_SAMPLE = 13,
};

// Flexible vertex format bits the device understands for SetFVF.
enum : uint32_t {
  HOSTGFX_FVF_XYZ = 0x002,
  HOSTGFX_FVF_XYZRHW = 0x004,
  HOSTGFX_FVF_NORMAL = 0x010,
  HOSTGFX_FVF_DIFFUSE = 0x040,
  HOSTGFX_FVF_SPECULAR = 0x080,
  HOSTGFX_FVF_TEXCOUNT_SHIFT = 8,
};

// Stream frequency dividers.
enum : uint32_t { HOSTGFX_STREAMSOURCE_INDEXEDDATA = 1u << 30, HOSTGFX_STREAMSOURCE_INSTANCEDATA = 2u << 30 };

// ---------------------------------------------------------------------------------------------
// Records (plain, fixed-width)

struct HostGfxRect {
  int32_t left, top, right, bottom;
};
struct HostGfxBox {
  uint32_t left, top, right, bottom, front, back;
};
struct HostGfxViewport {
  uint32_t x, y, width, height;
  float minZ, maxZ;
};
static_assert(sizeof(HostGfxViewport) == 24, "viewport record is six words");
struct HostGfxMatrix {
  float m[4][4];
};
struct HostGfxFloat4 {
  float x, y, z, w;
};

struct HostGfxDisplayMode {
  uint32_t width, height, refreshRate, format;
};

// Fourteen words, in the order the engine's presentation-parameter record holds them.
struct HostGfxPresentParams {
  uint32_t backBufferWidth;
  uint32_t backBufferHeight;
  uint32_t backBufferFormat;
  uint32_t backBufferCount;
  uint32_t multiSampleType;
  uint32_t multiSampleQuality;
  uint32_t swapEffect;
  void* deviceWindow;  // the HostWindow the frames go to (host/window), or null
  int32_t windowed;
  int32_t enableAutoDepthStencil;
  uint32_t autoDepthStencilFormat;
  uint32_t flags;
  uint32_t fullScreenRefreshRate;
  uint32_t presentationInterval;
};
static_assert(sizeof(HostGfxPresentParams) == 56, "presentation parameters are fourteen words");

struct HostGfxAdapterIdentifier {
  char description[64];
  uint32_t vendorId, deviceId;
};

// Device capabilities. Version words: major in bits 8-15, minor in bits 0-7 (3.0 = 0x300), with
// the stage in the top half (vertex 0xFFFE, pixel 0xFFFF).
enum : uint32_t {
  HOSTGFX_TEXCAPS_POW2 = 0x1,          // sizes must be powers of two...
  HOSTGFX_TEXCAPS_NONPOW2COND = 0x2,   // ...except, with this, 2-D textures of one level
  HOSTGFX_TEXCAPS_CUBEMAP = 0x4,
  HOSTGFX_TEXCAPS_VOLUMEMAP = 0x8,
  HOSTGFX_TEXCAPS_MIPMAP = 0x10,
  HOSTGFX_TEXCAPS_SQUAREONLY = 0x20,
};
struct HostGfxCaps {
  uint32_t deviceType;
  uint32_t adapterOrdinal;
  uint32_t textureCaps;
  uint32_t maxTextureWidth, maxTextureHeight, maxVolumeExtent;
  uint32_t maxTextureAspectRatio;
  uint32_t maxAnisotropy;
  uint32_t maxPrimitiveCount;
  uint32_t maxVertexIndex;
  uint32_t maxStreams;
  uint32_t maxStreamStride;
  uint32_t vertexShaderVersion;
  uint32_t maxVertexShaderConst;
  uint32_t pixelShaderVersion;
  uint32_t maxPixelShaderConst;
  uint32_t maxSimultaneousTextures;
  uint32_t maxTextureBlendStages;
  uint32_t numSimultaneousRTs;
  uint32_t maxVertexSamplers;
  uint32_t maxUserClipPlanes;
  uint32_t maxMultiSampleType;     // highest multisample type the adapter accepts (0: none)
  uint32_t hardwareVertexProcessing;  // 1 when HARDWARE_VERTEXPROCESSING is accepted
  uint32_t presentationIntervals;  // HOSTGFX_PRESENT_INTERVAL_* bits accepted
  float maxPointSize;
  uint32_t declTypes;  // HOSTGFX_DECLCAPS_*: the declaration types beyond the always-accepted ones
};
enum : uint32_t {
  HOSTGFX_DECLCAPS_UBYTE4 = 0x1,
  HOSTGFX_DECLCAPS_UBYTE4N = 0x2,
  HOSTGFX_DECLCAPS_SHORT2N = 0x4,
  HOSTGFX_DECLCAPS_SHORT4N = 0x8,
  HOSTGFX_DECLCAPS_USHORT2N = 0x10,
  HOSTGFX_DECLCAPS_USHORT4N = 0x20,
  HOSTGFX_DECLCAPS_UDEC3 = 0x40,
  HOSTGFX_DECLCAPS_DEC3N = 0x80,
  HOSTGFX_DECLCAPS_FLOAT16_2 = 0x100,
  HOSTGFX_DECLCAPS_FLOAT16_4 = 0x200,
  HOSTGFX_DECLCAPS_ALL = 0x3FF,
};

// ---------------------------------------------------------------------------------------------
// Machine: what the software adapter reports. One record per process (like the hardware); tests
// change it before they create the system object. HostGfx_ResetMachine restores the defaults.

enum : uint32_t {
  HOSTGFX_SUPPORT_TEXTURE = 0x1,
  HOSTGFX_SUPPORT_CUBETEXTURE = 0x2,
  HOSTGFX_SUPPORT_VOLUMETEXTURE = 0x4,
  HOSTGFX_SUPPORT_SURFACE = 0x8,  // off-screen plain surfaces
  HOSTGFX_SUPPORT_RENDERTARGET = 0x10,
  HOSTGFX_SUPPORT_DEPTHSTENCIL = 0x20,
  HOSTGFX_SUPPORT_AUTOGENMIPMAP = 0x40,
  HOSTGFX_SUPPORT_FILTER = 0x80,
  HOSTGFX_SUPPORT_VERTEXTEXTURE = 0x100,
  HOSTGFX_SUPPORT_DISPLAY = 0x200,     // a display (adapter) format
  HOSTGFX_SUPPORT_BACKBUFFER = 0x400,  // a back-buffer format
};
struct HostGfxFormatSupport {
  uint32_t format;
  uint32_t flags;  // HOSTGFX_SUPPORT_*
};
enum : uint32_t {
  HOSTGFX_MAX_ADAPTERS = 8,
  HOSTGFX_MAX_MODES = 32,
  HOSTGFX_MAX_FORMATS = 96,
};
struct HostGfxAdapterConfig {
  char description[64];
  HostGfxDisplayMode desktop;
  uint32_t modeCount;
  HostGfxDisplayMode modes[HOSTGFX_MAX_MODES];  // every display format of a mode is listed
};
struct HostGfxMachineConfig {
  uint32_t adapterCount;
  HostGfxAdapterConfig adapters[HOSTGFX_MAX_ADAPTERS];
  HostGfxCaps caps;  // the same for every adapter (adapter ordinal filled per query)
  uint32_t formatCount;
  HostGfxFormatSupport formats[HOSTGFX_MAX_FORMATS];
  uint32_t videoMemoryBytes;     // budget of default-pool resources
  int32_t failCreateSystem;      // HostGfx_CreateSystem returns null
  int32_t failCreateDevice;      // HostGfx_CreateDevice fails with this result when non-zero
  uint32_t queryPollsBeforeDone; // GetData polls that answer "not yet" after an Issue
};

void HostGfx_ResetMachine();
void HostGfx_DefaultMachineConfig(HostGfxMachineConfig* out);
HostGfxMachineConfig* HostGfx_GetMachineConfig();
// Finds or adds the support row of a format; returns it (null when the table is full).
HostGfxFormatSupport* HostGfx_MachineFormat(HostGfxMachineConfig* config, uint32_t format);

// ---------------------------------------------------------------------------------------------
// Objects. Every object is reference counted: creation gives one reference; the device holds
// its own references to what is bound to it.

struct HostGfxObject {
  HostGfxObject(const HostGfxObject&) = delete;
  HostGfxObject& operator=(const HostGfxObject&) = delete;
  uint32_t hostKind_ = 0;  // written by host/gfx only; read it with HostGfx_GetObjectKind

 protected:
  HostGfxObject() = default;
  ~HostGfxObject() = default;
};
struct HostGfxSystem : HostGfxObject {};
struct HostGfxDevice : HostGfxObject {};
struct HostGfxResource : HostGfxObject {};
struct HostGfxBaseTexture : HostGfxResource {};
struct HostGfxTexture : HostGfxBaseTexture {};
struct HostGfxCubeTexture : HostGfxBaseTexture {};
struct HostGfxVolumeTexture : HostGfxBaseTexture {};
struct HostGfxSurface : HostGfxResource {};
struct HostGfxVolume : HostGfxResource {};
struct HostGfxVertexBuffer : HostGfxResource {};
struct HostGfxIndexBuffer : HostGfxResource {};
struct HostGfxVertexDeclaration : HostGfxObject {};
struct HostGfxVertexShader : HostGfxObject {};
struct HostGfxPixelShader : HostGfxObject {};
struct HostGfxQuery : HostGfxObject {};

enum : uint32_t {
  HOSTGFX_OBJ_NONE = 0,
  HOSTGFX_OBJ_SYSTEM,
  HOSTGFX_OBJ_DEVICE,
  HOSTGFX_OBJ_TEXTURE,
  HOSTGFX_OBJ_CUBETEXTURE,
  HOSTGFX_OBJ_VOLUMETEXTURE,
  HOSTGFX_OBJ_SURFACE,
  HOSTGFX_OBJ_VOLUME,
  HOSTGFX_OBJ_VERTEXBUFFER,
  HOSTGFX_OBJ_INDEXBUFFER,
  HOSTGFX_OBJ_VERTEXDECLARATION,
  HOSTGFX_OBJ_VERTEXSHADER,
  HOSTGFX_OBJ_PIXELSHADER,
  HOSTGFX_OBJ_QUERY,
};

uint32_t HostGfx_AddRef(HostGfxObject* object);
// Returns the references left; the object is gone at 0. Surfaces and volumes of a texture
// count on their texture.
uint32_t HostGfx_Release(HostGfxObject* object);
uint32_t HostGfx_GetRefCount(const HostGfxObject* object);  // for tests; changes nothing
uint32_t HostGfx_GetObjectKind(const HostGfxObject* object);

// ---------------------------------------------------------------------------------------------
// System object: adapters, modes, format checks, caps, device creation.

HostGfxSystem* HostGfx_CreateSystem(uint32_t sdkVersion);
uint32_t HostGfx_GetAdapterCount(HostGfxSystem* system);
HostGfxResult HostGfx_GetAdapterIdentifier(HostGfxSystem* system, uint32_t adapter, HostGfxAdapterIdentifier* out);
uint32_t HostGfx_GetAdapterModeCount(HostGfxSystem* system, uint32_t adapter, uint32_t format);
HostGfxResult HostGfx_EnumAdapterModes(HostGfxSystem* system, uint32_t adapter, uint32_t format, uint32_t index,
                                       HostGfxDisplayMode* out);
HostGfxResult HostGfx_GetAdapterDisplayMode(HostGfxSystem* system, uint32_t adapter, HostGfxDisplayMode* out);
HostGfxResult HostGfx_CheckDeviceType(HostGfxSystem* system, uint32_t adapter, uint32_t deviceType,
                                      uint32_t displayFormat, uint32_t backBufferFormat, int32_t windowed);
HostGfxResult HostGfx_CheckDeviceFormat(HostGfxSystem* system, uint32_t adapter, uint32_t deviceType,
                                        uint32_t adapterFormat, uint32_t usage, uint32_t resourceType,
                                        uint32_t format);
HostGfxResult HostGfx_CheckDepthStencilMatch(HostGfxSystem* system, uint32_t adapter, uint32_t deviceType,
                                             uint32_t adapterFormat, uint32_t targetFormat, uint32_t depthFormat);
HostGfxResult HostGfx_CheckDeviceMultiSampleType(HostGfxSystem* system, uint32_t adapter, uint32_t deviceType,
                                                 uint32_t format, int32_t windowed, uint32_t type,
                                                 uint32_t* qualityLevels);
HostGfxResult HostGfx_GetDeviceCaps(HostGfxSystem* system, uint32_t adapter, uint32_t deviceType, HostGfxCaps* out);
HostGfxResult HostGfx_CreateDevice(HostGfxSystem* system, uint32_t adapter, uint32_t deviceType, void* focusWindow,
                                   uint32_t behaviourFlags, HostGfxPresentParams* params, HostGfxDevice** out);

// ---------------------------------------------------------------------------------------------
// Device: calls are counted per kind (HostGfx_GetCallCount) and checked against the owning
// thread (HostGfx_SetOwnerThread).

#define HOSTGFX_CALLS(X)                                                                        \
  X(TestCooperativeLevel) X(Reset) X(Present) X(GetBackBuffer) X(GetDisplayMode) X(GetDeviceCaps) \
  X(GetDirect3D) X(GetAvailableTextureMem) X(EvictManagedResources) X(BeginScene) X(EndScene)    \
  X(Clear) X(SetRenderTarget) X(GetRenderTarget) X(SetDepthStencilSurface)                       \
  X(GetDepthStencilSurface) X(SetViewport) X(GetViewport) X(SetScissorRect) X(GetScissorRect)     \
  X(SetTransform) X(GetTransform) X(SetRenderState) X(GetRenderState) X(SetSamplerState)         \
  X(GetSamplerState) X(SetTexture) X(GetTexture) X(SetTextureStageState) X(GetTextureStageState)  \
  X(SetCurrentTexturePalette) X(GetCurrentTexturePalette) X(SetPaletteEntries)                   \
  X(GetPaletteEntries) X(SetFVF) X(GetFVF) X(SetVertexDeclaration) X(GetVertexDeclaration)       \
  X(SetVertexShader) X(GetVertexShader) X(SetPixelShader) X(GetPixelShader)                      \
  X(SetVertexShaderConstantF) X(GetVertexShaderConstantF) X(SetVertexShaderConstantI)            \
  X(GetVertexShaderConstantI) X(SetVertexShaderConstantB) X(GetVertexShaderConstantB)            \
  X(SetPixelShaderConstantF) X(GetPixelShaderConstantF) X(SetPixelShaderConstantI)               \
  X(GetPixelShaderConstantI) X(SetPixelShaderConstantB) X(GetPixelShaderConstantB)               \
  X(SetStreamSource) X(GetStreamSource) X(SetStreamSourceFreq) X(GetStreamSourceFreq)            \
  X(SetIndices) X(GetIndices) X(SetClipPlane) X(GetClipPlane) X(SetCursorProperties)             \
  X(SetCursorPosition) X(ShowCursor) X(DrawPrimitive) X(DrawIndexedPrimitive)                    \
  X(DrawPrimitiveUP) X(DrawIndexedPrimitiveUP) X(StretchRect) X(UpdateSurface) X(UpdateTexture)  \
  X(GetRenderTargetData) X(ColorFill) X(CreateTexture) X(CreateCubeTexture)                      \
  X(CreateVolumeTexture) X(CreateVertexBuffer) X(CreateIndexBuffer) X(CreateRenderTarget)        \
  X(CreateDepthStencilSurface) X(CreateOffscreenPlainSurface) X(CreateVertexDeclaration)         \
  X(CreateVertexShader) X(CreatePixelShader) X(CreateQuery) X(LockRect) X(UnlockRect) X(LockBox) \
  X(UnlockBox) X(LockBuffer) X(UnlockBuffer) X(GetSurfaceLevel) X(GetCubeMapSurface)            \
  X(GetVolumeLevel) X(GenerateMipSubLevels) X(Issue) X(GetData)

enum HostGfxCall : int32_t {
#define HOSTGFX_CALL_ENUM(name) HOSTGFX_CALL_##name,
  HOSTGFX_CALLS(HOSTGFX_CALL_ENUM)
#undef HOSTGFX_CALL_ENUM
  HOSTGFX_CALL_COUNT
};
const char* HostGfx_CallName(HostGfxCall call);

// Cooperative level and reset.
HostGfxResult HostGfx_TestCooperativeLevel(HostGfxDevice* device);
HostGfxResult HostGfx_Reset(HostGfxDevice* device, HostGfxPresentParams* params);
HostGfxResult HostGfx_Present(HostGfxDevice* device, const HostGfxRect* source, const HostGfxRect* dest,
                              void* overrideWindow, const void* dirtyRegion);
HostGfxResult HostGfx_GetBackBuffer(HostGfxDevice* device, uint32_t swapChain, uint32_t index, uint32_t type,
                                    HostGfxSurface** out);
HostGfxResult HostGfx_GetDisplayMode(HostGfxDevice* device, uint32_t swapChain, HostGfxDisplayMode* out);
HostGfxResult HostGfx_GetDeviceCapsOf(HostGfxDevice* device, HostGfxCaps* out);
HostGfxResult HostGfx_GetDirect3D(HostGfxDevice* device, HostGfxSystem** out);
uint32_t HostGfx_GetAvailableTextureMem(HostGfxDevice* device);
HostGfxResult HostGfx_EvictManagedResources(HostGfxDevice* device);

// Scenes, clears and targets.
HostGfxResult HostGfx_BeginScene(HostGfxDevice* device);
HostGfxResult HostGfx_EndScene(HostGfxDevice* device);
HostGfxResult HostGfx_Clear(HostGfxDevice* device, uint32_t rectCount, const HostGfxRect* rects, uint32_t flags,
                            uint32_t color, float z, uint32_t stencil);
HostGfxResult HostGfx_SetRenderTarget(HostGfxDevice* device, uint32_t index, HostGfxSurface* surface);
HostGfxResult HostGfx_GetRenderTarget(HostGfxDevice* device, uint32_t index, HostGfxSurface** out);
HostGfxResult HostGfx_SetDepthStencilSurface(HostGfxDevice* device, HostGfxSurface* surface);
HostGfxResult HostGfx_GetDepthStencilSurface(HostGfxDevice* device, HostGfxSurface** out);
HostGfxResult HostGfx_SetViewport(HostGfxDevice* device, const HostGfxViewport* viewport);
HostGfxResult HostGfx_GetViewport(HostGfxDevice* device, HostGfxViewport* out);
HostGfxResult HostGfx_SetScissorRect(HostGfxDevice* device, const HostGfxRect* rect);
HostGfxResult HostGfx_GetScissorRect(HostGfxDevice* device, HostGfxRect* out);

// Fixed state.
HostGfxResult HostGfx_SetTransform(HostGfxDevice* device, uint32_t state, const HostGfxMatrix* matrix);
HostGfxResult HostGfx_GetTransform(HostGfxDevice* device, uint32_t state, HostGfxMatrix* out);
HostGfxResult HostGfx_SetRenderState(HostGfxDevice* device, uint32_t state, uint32_t value);
HostGfxResult HostGfx_GetRenderState(HostGfxDevice* device, uint32_t state, uint32_t* out);
HostGfxResult HostGfx_SetSamplerState(HostGfxDevice* device, uint32_t sampler, uint32_t type, uint32_t value);
HostGfxResult HostGfx_GetSamplerState(HostGfxDevice* device, uint32_t sampler, uint32_t type, uint32_t* out);
HostGfxResult HostGfx_SetTexture(HostGfxDevice* device, uint32_t sampler, HostGfxBaseTexture* texture);
HostGfxResult HostGfx_GetTexture(HostGfxDevice* device, uint32_t sampler, HostGfxBaseTexture** out);
HostGfxResult HostGfx_SetTextureStageState(HostGfxDevice* device, uint32_t stage, uint32_t type, uint32_t value);
HostGfxResult HostGfx_GetTextureStageState(HostGfxDevice* device, uint32_t stage, uint32_t type, uint32_t* out);
HostGfxResult HostGfx_SetCurrentTexturePalette(HostGfxDevice* device, uint32_t palette);
HostGfxResult HostGfx_GetCurrentTexturePalette(HostGfxDevice* device, uint32_t* out);
HostGfxResult HostGfx_SetPaletteEntries(HostGfxDevice* device, uint32_t palette, const uint32_t* entries256);
HostGfxResult HostGfx_GetPaletteEntries(HostGfxDevice* device, uint32_t palette, uint32_t* out256);
HostGfxResult HostGfx_SetClipPlane(HostGfxDevice* device, uint32_t index, const float* plane4);
HostGfxResult HostGfx_GetClipPlane(HostGfxDevice* device, uint32_t index, float* out4);

// Shaders and constants (float registers are four floats, integer registers four ints,
// boolean registers one int each).
HostGfxResult HostGfx_SetFVF(HostGfxDevice* device, uint32_t fvf);
HostGfxResult HostGfx_GetFVF(HostGfxDevice* device, uint32_t* out);
HostGfxResult HostGfx_SetVertexDeclaration(HostGfxDevice* device, HostGfxVertexDeclaration* declaration);
HostGfxResult HostGfx_GetVertexDeclaration(HostGfxDevice* device, HostGfxVertexDeclaration** out);
HostGfxResult HostGfx_SetVertexShader(HostGfxDevice* device, HostGfxVertexShader* shader);
HostGfxResult HostGfx_GetVertexShader(HostGfxDevice* device, HostGfxVertexShader** out);
HostGfxResult HostGfx_SetPixelShader(HostGfxDevice* device, HostGfxPixelShader* shader);
HostGfxResult HostGfx_GetPixelShader(HostGfxDevice* device, HostGfxPixelShader** out);
HostGfxResult HostGfx_SetVertexShaderConstantF(HostGfxDevice* device, uint32_t start, const float* data, uint32_t count);
HostGfxResult HostGfx_GetVertexShaderConstantF(HostGfxDevice* device, uint32_t start, float* out, uint32_t count);
HostGfxResult HostGfx_SetVertexShaderConstantI(HostGfxDevice* device, uint32_t start, const int32_t* data, uint32_t count);
HostGfxResult HostGfx_GetVertexShaderConstantI(HostGfxDevice* device, uint32_t start, int32_t* out, uint32_t count);
HostGfxResult HostGfx_SetVertexShaderConstantB(HostGfxDevice* device, uint32_t start, const int32_t* data, uint32_t count);
HostGfxResult HostGfx_GetVertexShaderConstantB(HostGfxDevice* device, uint32_t start, int32_t* out, uint32_t count);
HostGfxResult HostGfx_SetPixelShaderConstantF(HostGfxDevice* device, uint32_t start, const float* data, uint32_t count);
HostGfxResult HostGfx_GetPixelShaderConstantF(HostGfxDevice* device, uint32_t start, float* out, uint32_t count);
HostGfxResult HostGfx_SetPixelShaderConstantI(HostGfxDevice* device, uint32_t start, const int32_t* data, uint32_t count);
HostGfxResult HostGfx_GetPixelShaderConstantI(HostGfxDevice* device, uint32_t start, int32_t* out, uint32_t count);
HostGfxResult HostGfx_SetPixelShaderConstantB(HostGfxDevice* device, uint32_t start, const int32_t* data, uint32_t count);
HostGfxResult HostGfx_GetPixelShaderConstantB(HostGfxDevice* device, uint32_t start, int32_t* out, uint32_t count);

// Geometry.
HostGfxResult HostGfx_SetStreamSource(HostGfxDevice* device, uint32_t stream, HostGfxVertexBuffer* buffer,
                                      uint32_t offset, uint32_t stride);
HostGfxResult HostGfx_GetStreamSource(HostGfxDevice* device, uint32_t stream, HostGfxVertexBuffer** out,
                                      uint32_t* offset, uint32_t* stride);
HostGfxResult HostGfx_SetStreamSourceFreq(HostGfxDevice* device, uint32_t stream, uint32_t setting);
HostGfxResult HostGfx_GetStreamSourceFreq(HostGfxDevice* device, uint32_t stream, uint32_t* out);
HostGfxResult HostGfx_SetIndices(HostGfxDevice* device, HostGfxIndexBuffer* buffer);
HostGfxResult HostGfx_GetIndices(HostGfxDevice* device, HostGfxIndexBuffer** out);

// Cursor.
HostGfxResult HostGfx_SetCursorProperties(HostGfxDevice* device, uint32_t hotX, uint32_t hotY, HostGfxSurface* image);
void HostGfx_SetCursorPosition(HostGfxDevice* device, int32_t x, int32_t y, uint32_t flags);
int32_t HostGfx_ShowCursor(HostGfxDevice* device, int32_t show);  // returns the previous visibility

// Draws: validated against the bound state, recorded (HostGfx_GetLastDraw), counted and handed
// to the rasterizer when one is set. UP draws leave stream 0 (and, indexed, the indices) unset.
HostGfxResult HostGfx_DrawPrimitive(HostGfxDevice* device, uint32_t type, uint32_t startVertex, uint32_t primitiveCount);
HostGfxResult HostGfx_DrawIndexedPrimitive(HostGfxDevice* device, uint32_t type, int32_t baseVertexIndex,
                                           uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                                           uint32_t primitiveCount);
HostGfxResult HostGfx_DrawPrimitiveUP(HostGfxDevice* device, uint32_t type, uint32_t primitiveCount,
                                      const void* vertices, uint32_t stride);
HostGfxResult HostGfx_DrawIndexedPrimitiveUP(HostGfxDevice* device, uint32_t type, uint32_t minIndex,
                                             uint32_t vertexCount, uint32_t primitiveCount, const void* indices,
                                             uint32_t indexFormat, const void* vertices, uint32_t stride);

// Copies. StretchRect: default-pool surfaces (render targets, plain surfaces, texture levels),
// filter NONE/POINT or LINEAR, formats converted; depth surfaces only whole and alike.
// UpdateSurface: system-memory surface to default-pool surface, same format, no scaling.
// GetRenderTargetData: render target to system-memory surface of the same size and format.
HostGfxResult HostGfx_StretchRect(HostGfxDevice* device, HostGfxSurface* source, const HostGfxRect* sourceRect,
                                  HostGfxSurface* dest, const HostGfxRect* destRect, uint32_t filter);
HostGfxResult HostGfx_UpdateSurface(HostGfxDevice* device, HostGfxSurface* source, const HostGfxRect* sourceRect,
                                    HostGfxSurface* dest, const int32_t* destPoint2);
HostGfxResult HostGfx_UpdateTexture(HostGfxDevice* device, HostGfxBaseTexture* source, HostGfxBaseTexture* dest);
HostGfxResult HostGfx_GetRenderTargetData(HostGfxDevice* device, HostGfxSurface* target, HostGfxSurface* dest);
HostGfxResult HostGfx_ColorFill(HostGfxDevice* device, HostGfxSurface* surface, const HostGfxRect* rect, uint32_t color);

// Resource creation. levels 0 means the whole chain.
HostGfxResult HostGfx_CreateTexture(HostGfxDevice* device, uint32_t width, uint32_t height, uint32_t levels,
                                    uint32_t usage, uint32_t format, uint32_t pool, HostGfxTexture** out);
HostGfxResult HostGfx_CreateCubeTexture(HostGfxDevice* device, uint32_t edge, uint32_t levels, uint32_t usage,
                                        uint32_t format, uint32_t pool, HostGfxCubeTexture** out);
HostGfxResult HostGfx_CreateVolumeTexture(HostGfxDevice* device, uint32_t width, uint32_t height, uint32_t depth,
                                          uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                                          HostGfxVolumeTexture** out);
HostGfxResult HostGfx_CreateVertexBuffer(HostGfxDevice* device, uint32_t length, uint32_t usage, uint32_t fvf,
                                         uint32_t pool, HostGfxVertexBuffer** out);
HostGfxResult HostGfx_CreateIndexBuffer(HostGfxDevice* device, uint32_t length, uint32_t usage, uint32_t format,
                                        uint32_t pool, HostGfxIndexBuffer** out);
HostGfxResult HostGfx_CreateRenderTarget(HostGfxDevice* device, uint32_t width, uint32_t height, uint32_t format,
                                         uint32_t multiSample, uint32_t quality, int32_t lockable,
                                         HostGfxSurface** out);
HostGfxResult HostGfx_CreateDepthStencilSurface(HostGfxDevice* device, uint32_t width, uint32_t height,
                                                uint32_t format, uint32_t multiSample, uint32_t quality,
                                                int32_t discard, HostGfxSurface** out);
HostGfxResult HostGfx_CreateOffscreenPlainSurface(HostGfxDevice* device, uint32_t width, uint32_t height,
                                                  uint32_t format, uint32_t pool, HostGfxSurface** out);

struct HostGfxVertexElement {
  uint16_t stream;
  uint16_t offset;
  uint8_t type;  // HOSTGFX_DECLTYPE_*
  uint8_t method;
  uint8_t usage;  // HOSTGFX_DECLUSAGE_*
  uint8_t usageIndex;
};
static_assert(sizeof(HostGfxVertexElement) == 8, "vertex element is eight bytes");
// The element that ends a declaration: stream 0xFF, type UNUSED.
constexpr HostGfxVertexElement HOSTGFX_DECL_END = {0xFF, 0, HOSTGFX_DECLTYPE_UNUSED, 0, 0, 0};
HostGfxResult HostGfx_CreateVertexDeclaration(HostGfxDevice* device, const HostGfxVertexElement* elements,
                                              HostGfxVertexDeclaration** out);
// Copies the elements, the end element included; *count is the number with the end element.
HostGfxResult HostGfx_GetDeclaration(HostGfxVertexDeclaration* declaration, HostGfxVertexElement* out, uint32_t* count);

HostGfxResult HostGfx_CreateVertexShader(HostGfxDevice* device, const void* code, HostGfxVertexShader** out);
HostGfxResult HostGfx_CreatePixelShader(HostGfxDevice* device, const void* code, HostGfxPixelShader** out);
// out null: answers whether the type is supported.
HostGfxResult HostGfx_CreateQuery(HostGfxDevice* device, uint32_t type, HostGfxQuery** out);

// ---------------------------------------------------------------------------------------------
// Resource access.

struct HostGfxSurfaceDesc {
  uint32_t format;
  uint32_t type;  // HOSTGFX_RTYPE_SURFACE
  uint32_t usage;
  uint32_t pool;
  uint32_t multiSampleType;
  uint32_t multiSampleQuality;
  uint32_t width;
  uint32_t height;
};
struct HostGfxVolumeDesc {
  uint32_t format, type, usage, pool, width, height, depth;
};
struct HostGfxBufferDesc {
  uint32_t format;  // VERTEXDATA, INDEX16 or INDEX32
  uint32_t type;    // HOSTGFX_RTYPE_VERTEXBUFFER or INDEXBUFFER
  uint32_t usage, pool, size, fvf;
};
struct HostGfxLockedRect {
  int32_t pitch;
  void* bits;
};
struct HostGfxLockedBox {
  int32_t rowPitch;
  int32_t slicePitch;
  void* bits;
};

uint32_t HostGfx_GetLevelCount(HostGfxBaseTexture* texture);
HostGfxResult HostGfx_GenerateMipSubLevels(HostGfxBaseTexture* texture);
HostGfxResult HostGfx_TextureGetLevelDesc(HostGfxTexture* texture, uint32_t level, HostGfxSurfaceDesc* out);
HostGfxResult HostGfx_TextureGetSurfaceLevel(HostGfxTexture* texture, uint32_t level, HostGfxSurface** out);
HostGfxResult HostGfx_TextureLockRect(HostGfxTexture* texture, uint32_t level, HostGfxLockedRect* out,
                                      const HostGfxRect* rect, uint32_t flags);
HostGfxResult HostGfx_TextureUnlockRect(HostGfxTexture* texture, uint32_t level);
HostGfxResult HostGfx_CubeGetLevelDesc(HostGfxCubeTexture* texture, uint32_t level, HostGfxSurfaceDesc* out);
HostGfxResult HostGfx_CubeGetCubeMapSurface(HostGfxCubeTexture* texture, uint32_t face, uint32_t level,
                                            HostGfxSurface** out);
HostGfxResult HostGfx_CubeLockRect(HostGfxCubeTexture* texture, uint32_t face, uint32_t level, HostGfxLockedRect* out,
                                   const HostGfxRect* rect, uint32_t flags);
HostGfxResult HostGfx_CubeUnlockRect(HostGfxCubeTexture* texture, uint32_t face, uint32_t level);
HostGfxResult HostGfx_VolumeTextureGetLevelDesc(HostGfxVolumeTexture* texture, uint32_t level, HostGfxVolumeDesc* out);
HostGfxResult HostGfx_VolumeTextureGetVolumeLevel(HostGfxVolumeTexture* texture, uint32_t level, HostGfxVolume** out);
HostGfxResult HostGfx_VolumeTextureLockBox(HostGfxVolumeTexture* texture, uint32_t level, HostGfxLockedBox* out,
                                           const HostGfxBox* box, uint32_t flags);
HostGfxResult HostGfx_VolumeTextureUnlockBox(HostGfxVolumeTexture* texture, uint32_t level);
HostGfxResult HostGfx_SurfaceGetDesc(HostGfxSurface* surface, HostGfxSurfaceDesc* out);
HostGfxResult HostGfx_SurfaceLockRect(HostGfxSurface* surface, HostGfxLockedRect* out, const HostGfxRect* rect,
                                      uint32_t flags);
HostGfxResult HostGfx_SurfaceUnlockRect(HostGfxSurface* surface);
HostGfxResult HostGfx_VolumeGetDesc(HostGfxVolume* volume, HostGfxVolumeDesc* out);
HostGfxResult HostGfx_VolumeLockBox(HostGfxVolume* volume, HostGfxLockedBox* out, const HostGfxBox* box, uint32_t flags);
HostGfxResult HostGfx_VolumeUnlockBox(HostGfxVolume* volume);
HostGfxResult HostGfx_VertexBufferGetDesc(HostGfxVertexBuffer* buffer, HostGfxBufferDesc* out);
// size 0 locks to the end. DISCARD gives fresh contents (filled with 0xCD: never the old data).
HostGfxResult HostGfx_VertexBufferLock(HostGfxVertexBuffer* buffer, uint32_t offset, uint32_t size, void** out,
                                       uint32_t flags);
HostGfxResult HostGfx_VertexBufferUnlock(HostGfxVertexBuffer* buffer);
HostGfxResult HostGfx_IndexBufferGetDesc(HostGfxIndexBuffer* buffer, HostGfxBufferDesc* out);
HostGfxResult HostGfx_IndexBufferLock(HostGfxIndexBuffer* buffer, uint32_t offset, uint32_t size, void** out,
                                      uint32_t flags);
HostGfxResult HostGfx_IndexBufferUnlock(HostGfxIndexBuffer* buffer);

// Queries: Issue(END) then GetData answers HOSTGFX_FALSE for the machine's queryPollsBeforeDone
// polls, then HOSTGFX_OK (an event query writes the 32-bit value 1 when size allows).
HostGfxResult HostGfx_QueryIssue(HostGfxQuery* query, uint32_t flags);
HostGfxResult HostGfx_QueryGetData(HostGfxQuery* query, void* data, uint32_t size, uint32_t flags);
uint32_t HostGfx_QueryGetType(HostGfxQuery* query);

// ---------------------------------------------------------------------------------------------
// Native shaders. A shader's code is a tag record: the word HOSTGFX_SHADER_MAGIC, the version
// word (0xFFFE0300 vertex 3.0, 0xFFFF0300 pixel 3.0, ...), the total length in bytes, the name
// of a registered shader function (zero-terminated, padded to 4 bytes, at most 63 characters),
// then parameter bytes handed to the function. Identical code bytes make identical shaders.

enum : uint32_t {
  HOSTGFX_SHADER_MAGIC = HostGfx_FourCC('N', 'S', 'H', 'D'),
  HOSTGFX_SHADER_VERTEX = 0xFFFE0000u,
  HOSTGFX_SHADER_PIXEL = 0xFFFF0000u,
  HOSTGFX_SHADER_NAME_MAX = 64,
  HOSTGFX_SHADER_REGISTERS = 16,  // input and output registers of a shader
};

struct HostGfxShaderEntry;
struct HostGfxSampleRequest;
// Context the rasterizer hands a shader function for one draw.
struct HostGfxShaderContext {
  const HostGfxShaderEntry* entry;
  const uint8_t* params;  // parameter bytes after the name
  uint32_t paramsSize;
  const HostGfxFloat4* constF;
  uint32_t constFCount;
  const int32_t* constI;  // 16 registers of four
  const int32_t* constB;  // 16 registers
  // Texture fetch, provided by the rasterizer: sampler number, coordinates, result.
  void (*sample)(void* rasterizer, uint32_t sampler, const HostGfxFloat4* coord, HostGfxFloat4* out);
  void* rasterizer;
  // The fetch of a quad's lanes in mask (coords[l] to out[l]), as sample gives each; set for a
  // quad pixel function only.
  void (*sampleQuad)(void* rasterizer, uint32_t sampler, const HostGfxFloat4* coords, uint32_t mask,
                     HostGfxFloat4* out);
};
// Vertex function: inputs by the entry's input semantics; outputs[0] is the clip-space position,
// outputs[1..] follow the entry's output semantics.
typedef void (*HostGfxVertexFn)(const HostGfxShaderContext* context, const HostGfxFloat4* inputs,
                                HostGfxFloat4* outputs);
// Pixel function: interpolated inputs by semantic; writes colours[0..3]; returns false to discard.
typedef bool (*HostGfxPixelFn)(const HostGfxShaderContext* context, const HostGfxFloat4* inputs,
                               HostGfxFloat4* colours, float* depth);
// The pixel function of four pixels side by side, for the lanes in mask: inputs[l] are lane l's
// inputs and colours[l] its colour 0. It does for each lane what the entry's pixel function does
// (the rasterizer calls either), writing colour 0 only, keeping the depth and never discarding,
// and it samples through context->sampleQuad.
typedef void (*HostGfxQuadPixelFn)(const HostGfxShaderContext* context, const HostGfxFloat4* const* inputs,
                                   uint32_t mask, HostGfxFloat4* colours);
struct HostGfxShaderSemantic {
  uint8_t usage;  // HOSTGFX_DECLUSAGE_*
  uint8_t usageIndex;
};
struct HostGfxShaderEntry {
  char name[HOSTGFX_SHADER_NAME_MAX];
  uint32_t stage;  // HOSTGFX_SHADER_VERTEX or HOSTGFX_SHADER_PIXEL
  HostGfxVertexFn vertex;
  HostGfxPixelFn pixel;
  uint32_t inputCount;
  HostGfxShaderSemantic inputs[HOSTGFX_SHADER_REGISTERS];
  uint32_t outputCount;  // vertex: outputs after the position
  HostGfxShaderSemantic outputs[HOSTGFX_SHADER_REGISTERS];
  uint32_t flags;  // HOSTGFX_SHADERF_*: what the rasterizer may take for granted of the function
  HostGfxQuadPixelFn quadPixel;  // optional: the pixel function four pixels at a time
};
enum : uint32_t {
  // The pixel function leaves its depth as given: the depth test goes before it and hidden
  // pixels are not shaded (the picture is the same).
  HOSTGFX_SHADERF_KEEPS_DEPTH = 1,
  // The quad function hands sampleQuad every lane's coordinates, covered or not, and each
  // sample's coordinates come from the inputs alone wherever its sampler needs a level of
  // detail: sampleQuad then takes the footprint from the lanes (lane 1 less lane 0 across, lane 2
  // less lane 0 down), as the pixel function's samples take it, so the quad function also
  // draws where a sampler needs a level of detail.
  HOSTGFX_SHADERF_QUAD_FOOTPRINT = 2,
};

// Registers a function under its name (a later entry of the same name replaces it); false when
// the registry (256 entries) is full or the name is empty or too long.
bool HostGfx_RegisterShader(const HostGfxShaderEntry* entry);
bool HostGfx_UnregisterShader(const char* name);
const HostGfxShaderEntry* HostGfx_FindShader(const char* name);
// Writes the tag record for a registered name into out; returns its length (0 when it does not
// fit). Built-in effects and test data use it to make shader code.
uint32_t HostGfx_MakeShaderCode(const char* name, uint32_t version, const void* params, uint32_t paramsSize,
                                void* out, uint32_t capacity);
uint32_t HostGfx_GetShaderCodeSize(const void* code);  // 0 when code is not a tag record
const HostGfxShaderEntry* HostGfx_GetShaderEntry(const HostGfxObject* shader);

// ---------------------------------------------------------------------------------------------
// Thread ownership. The engine names the thread that owns the device (0: any thread); a call
// from any other thread goes to the assertion hook, whose default prints and aborts.

enum : uint32_t {
  HOSTGFX_OWNER_ANY = 0,              // no check (the default)
  HOSTGFX_OWNER_NOBODY = 0xFFFFFFFFu, // every call is a fault: the device is between owners
};
typedef void (*HostGfxAssertFn)(void* user, const char* message);
void HostGfx_SetAssertHook(HostGfxAssertFn hook, void* user);  // null restores the default
uint32_t HostGfx_CurrentThread();  // the calling thread's id (non-zero), as Os_GetCurrentThreadId gives it
// The owner lives in the device's own word, or in a word of the caller's (which must outlive
// the device or be detached with null); either holds a thread id or one of HOSTGFX_OWNER_*.
void HostGfx_SetOwnerThread(HostGfxDevice* device, uint32_t thread);
void HostGfx_SetOwnerWord(HostGfxDevice* device, const std::atomic<uint32_t>* word);
uint32_t HostGfx_GetOwnerThread(HostGfxDevice* device);

// ---------------------------------------------------------------------------------------------
// Scripting and inspection for tests.

enum : uint32_t { HOSTGFX_COOP_OK = 0, HOSTGFX_COOP_LOST = 1, HOSTGFX_COOP_NOTRESET = 2 };
// Loses the device: the next lostChecks cooperative-level tests answer DEVICELOST, later ones
// DEVICENOTRESET until a Reset succeeds.
void HostGfx_LoseDevice(HostGfxDevice* device, uint32_t lostChecks);
uint32_t HostGfx_GetCooperativeState(HostGfxDevice* device);

uint32_t HostGfx_GetCallCount(HostGfxDevice* device, HostGfxCall call);
// Calls that set a value the device already had.
uint32_t HostGfx_GetRedundantCount(HostGfxDevice* device, HostGfxCall call);
uint32_t HostGfx_GetTotalCallCount(HostGfxDevice* device);
void HostGfx_ResetCallCounts(HostGfxDevice* device);

uint32_t HostGfx_GetLiveObjectCount(HostGfxDevice* device);       // resources, declarations, shaders, queries
uint32_t HostGfx_GetDefaultPoolObjectCount(HostGfxDevice* device);  // what blocks a reset

// The frame profile: while on, the device sums over its presents, per pass (the clears, draws
// and copies into render targets of one size and format in a frame, placed by where such a
// target was first drawn into) the draws, the primitives set up, the pixels inside them, the pixels shaded (past the
// early depth test), the pixels cleared and copied, the draws that cover their whole target and
// the time spent; and per kind of draw (target size, shaders, blending) the same for draws.
// Passes and kinds beyond the record's room add to its last.
enum : uint32_t { HOSTGFX_PROFILE_PASSES = 48, HOSTGFX_PROFILE_KINDS = 64 };
struct HostGfxPassProfile {
  uint32_t ordinal;                // place of its first work in the first frame it came in, from 0
  uint32_t width, height, format;  // the target (0 x 0 without one)
  uint64_t frames;                 // frames that had this pass
  uint64_t draws, primitives, covered, shaded;
  uint64_t clears, cleared, copies, copied;
  uint64_t fullTarget;             // draws whose bounds cover the whole target
  int64_t nanoseconds;
};
struct HostGfxDrawKindProfile {
  uint32_t width, height;  // the target
  char vertexShader[HOSTGFX_SHADER_NAME_MAX], pixelShader[HOSTGFX_SHADER_NAME_MAX];  // "" fixed stages
  uint32_t blend, zTest;
  uint64_t draws, primitives, covered, shaded, fullTarget;
  int64_t nanoseconds;
};
struct HostGfxFrameProfile {
  uint64_t frames;  // presents since the profile started
  int64_t presentNanoseconds;
  uint32_t passCount, kindCount;
  HostGfxPassProfile passes[HOSTGFX_PROFILE_PASSES];
  HostGfxDrawKindProfile kinds[HOSTGFX_PROFILE_KINDS];
};
// Starts (clearing it) or stops the device's profile.
void HostGfx_SetProfiling(HostGfxDevice* device, bool on);
bool HostGfx_IsProfiling(HostGfxDevice* device);
// The sums so far; safe from any thread while the device draws.
void HostGfx_GetProfile(HostGfxDevice* device, HostGfxFrameProfile* out);

// The frame sink: the last presented back buffer, converted to 32-bit pixels 0xAARRGGBB with
// alpha 0xFF, rows top to bottom.
struct HostGfxFrame {
  uint32_t width;
  uint32_t height;
  uint32_t pitch;        // bytes per row
  uint32_t presentCount; // presents that reached the frame
  const uint32_t* pixels;
};
const HostGfxFrame* HostGfx_GetFrame(HostGfxDevice* device);
uint32_t HostGfx_GetFramePixel(HostGfxDevice* device, uint32_t x, uint32_t y);
// Writes a frame as an 8-bit RGB PNG file; false when the file cannot be written.
bool HostGfx_WriteFramePng(const HostGfxFrame* frame, const char* path);

// Window sinks: host/window attaches one per window; present hands each frame to the sink of
// the presented window (override, else the device window, else the focus window).
struct HostGfxWindowSink {
  void (*present)(void* user, const HostGfxFrame* frame);
  void* user;
  uint32_t clientWidth, clientHeight;  // used when the parameters leave the back-buffer size 0
  uint32_t flags;                      // HOSTGFX_SINK_*
};
// The sink takes its frames on a thread of its own: present returns once the frame is handed
// over, and the frame's pixels stay as they are until the present after next.
enum : uint32_t { HOSTGFX_SINK_AWAY = 1 };
bool HostGfx_AttachWindowSink(void* window, const HostGfxWindowSink* sink);
void HostGfx_DetachWindowSink(void* window);

// The draw record and the rasterizer seam.
struct HostGfxDrawRecord {
  HostGfxCall call;  // one of the four draw calls
  uint32_t primitiveType;
  uint32_t primitiveCount;
  uint32_t vertexCount;  // vertices the primitives use
  int32_t baseVertexIndex;
  uint32_t minIndex;
  uint32_t startVertex;  // DrawPrimitive
  uint32_t startIndex;   // DrawIndexedPrimitive
  uint32_t indexCount;
  const void* vertexData;  // UP draws
  uint32_t vertexStride;
  const void* indexData;  // indexed UP draws
  uint32_t indexFormat;
  uint32_t drawNumber;  // draws since the device was made
};
const HostGfxDrawRecord* HostGfx_GetLastDraw(HostGfxDevice* device);
uint32_t HostGfx_GetPrimitiveCount(HostGfxDevice* device);  // primitives drawn since made
// Called for every valid draw while the device can draw; it reads the device state through the
// Get calls (or, inside host/gfx, directly).
typedef void (*HostGfxRasterizeFn)(void* user, HostGfxDevice* device, const HostGfxDrawRecord* draw);
void HostGfx_SetRasterizer(HostGfxDevice* device, HostGfxRasterizeFn rasterize, void* user);
// A device that shades no pixel (false; true by default): draws, clears and colour fills are
// checked, counted and recorded as ever, but touch no surface, and a present hands its window
// the frame record without copying the back buffer into it. For a machine with nobody watching.
void HostGfx_SetPixelsShaded(HostGfxDevice* device, bool shaded);
bool HostGfx_ArePixelsShaded(HostGfxDevice* device);

// Vertex fetch for a draw, valid inside the rasterize callback (the bound streams, indices and
// user memory are the draw's then). The draw's n-th vertex (n below its index count when
// indexed, else below its vertex count) is vertex number HostGfx_DrawVertexNumber; a vertex is
// read by semantic through the declaration (or the vertex format), each element widened to four
// floats as the shader inputs see it; a semantic the layout lacks reads (0, 0, 0, 1).
// Streams of instance data are read at instance 0.
uint32_t HostGfx_DrawVertexNumber(HostGfxDevice* device, const HostGfxDrawRecord* draw, uint32_t n);
bool HostGfx_FetchVertex(HostGfxDevice* device, const HostGfxDrawRecord* draw, uint32_t vertex, uint32_t count,
                         const HostGfxShaderSemantic* semantics, HostGfxFloat4* out);

// Pixel helpers shared with tests: bits per pixel (0 when unknown), block size, and reading a
// surface's pixel as 0xAARRGGBB (locks nothing; any pool).
uint32_t HostGfx_FormatBits(uint32_t format);
uint32_t HostGfx_FormatBlockWidth(uint32_t format);
uint32_t HostGfx_FormatBlockHeight(uint32_t format);
bool HostGfx_IsDepthFormat(uint32_t format);
uint32_t HostGfx_ReadPixel(HostGfxSurface* surface, uint32_t x, uint32_t y);
bool HostGfx_ReadDepthStencil(HostGfxSurface* surface, uint32_t x, uint32_t y, float* depth, uint32_t* stencil);

// ---------------------------------------------------------------------------------------------
// The software rasterizer: every new device draws through it (HostGfx_SetRasterizer replaces it;
// HostGfx_DefaultRasterizer gives it back). It follows the fixed pipeline's rules: pixel centres
// on integer coordinates, top-left fill, clip volume 0 <= z <= w, clockwise triangles facing the
// viewer, user clip planes in clip space. A vertex whose layout has no colour reads COLOR as
// opaque white; a sampler with no texture reads opaque white. Without shaders it transforms by
// world, view and projection (no lighting, no fog) and runs texture stage 0 only. Blending
// happens in linear space when sRGB writes are on. Draws are spread over worker threads in
// bands of rows; the pixels do not depend on the number of threads.
HostGfxRasterizeFn HostGfx_DefaultRasterizer();
enum : uint32_t {
  HOSTGFX_SKIN_FIRST_REGISTER = 32,
  HOSTGFX_SKIN_BONES = (256 - HOSTGFX_SKIN_FIRST_REGISTER) / 3,  // as many as fit below register 256
};
// Threads one draw may use (0: every core, the default; 1: the calling thread only). A draw
// that samples one of its own targets runs on one thread. The getter answers the threads a
// draw uses now.
void HostGfx_SetRasterThreads(HostGfxDevice* device, uint32_t threads);
uint32_t HostGfx_GetRasterThreads(HostGfxDevice* device);

// Built-in shaders, found by name even when nobody registered them (a registered entry of the
// same name takes precedence). Register use:
//   vertex c0-c3   clip transform rows: clip.x = dot(c0, position), ... (position w = 1)
//   vertex c4-c7   texture transform rows applied to (u, v, w, 1); c8 added afterwards
//   vertex c32...  skinning: bone i is three rows c[32 + 3i] .. c[34 + 3i] (world = rows . position),
//                  chosen by BLENDINDICES (integer values), weighted by BLENDWEIGHT xyz and 1 - x - y - z;
//                  above the registers a view loads (c0-c28) and a vertex layout's c30 and c31, so
//                  that neither a view applied nor the eye register's refresh overwrites a bone
//                  (HOSTGFX_SKIN_FIRST_REGISTER, HOSTGFX_SKIN_BONES)
//   pixel  c0      colour multiplier (the material's Diffuse)
//   pixel  s0      the texture
// Vertex shaders (inputs -> outputs):
//   "vs.flat"        POSITION -> -
//   "vs.colour"      POSITION COLOR0 -> COLOR0
//   "vs.plain"       POSITION COLOR0 TEXCOORD0 -> COLOR0 TEXCOORD0
//   "vs.plain.xform" as vs.plain, TEXCOORD0 through the texture transform
//   "vs.skinned"     POSITION BLENDWEIGHT BLENDINDICES COLOR0 TEXCOORD0 -> COLOR0 TEXCOORD0
//   "vs.cube"        POSITION COLOR0 -> COLOR0 TEXCOORD0 (the position as direction)
//   "vs.cube.xform"  as vs.cube, the direction through the texture transform
//   "vs.volume"      as vs.plain (TEXCOORD0 xyz addresses the volume)
//   "vs.volume.xform" as vs.plain.xform
//   "vs.copy"        POSITION TEXCOORD0 -> TEXCOORD0, the position already in clip space
//   "vs.sharing"     POSITION TEXCOORD7 -> COLOR0: bone 0's rows place the vertex; the colour
//                    tells TEXCOORD7.x, a count of vertices at one position: 1 green, 2 yellow,
//                    3 red, more magenta
//   "vs.sharing.indexed"  POSITION BLENDINDICES TEXCOORD7 -> COLOR0, one bone a vertex
//   "vs.sharing.weighted" POSITION BLENDWEIGHT BLENDINDICES TEXCOORD7 -> COLOR0, as vs.skinned
// Pixel shaders:
//   "ps.flat"    c0                              "ps.colour" COLOR0
//   "ps.plain"   tex2D(s0) * COLOR0 * c0          "ps.cube"   texCUBE(s0) * COLOR0 * c0
//   "ps.volume"  tex3D(s0) * COLOR0 * c0          "ps.copy"   tex2D(s0)
//   "ps.text"    COLOR0 * c0 with alpha times the texture's alpha (a glyph mask)
// Writes the code bytes of a built-in shader (version 3.0 of its stage); returns the length, 0
// when the name is not a built-in or out is too small.
uint32_t HostGfx_BuiltinShaderCode(const char* name, void* out, uint32_t capacity);
uint32_t HostGfx_GetBuiltinShaderCount();
const HostGfxShaderEntry* HostGfx_GetBuiltinShader(uint32_t index);
