// The preload path: two files of the input are read into preload buffers through the read
// queue on an async worker, attached to the preload device, and then read as the loader items
// read them: as archives loaded through the file system, and by reads at offsets and sizes the
// input's plan names. What the device serves is the file as it was read, never more: a read
// past the file's end fails and writes nothing.
#include <cstring>

#include "file/file.h"
#include "host/os/os.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "hpl/code/loader/readqueue.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

constexpr NAME_HASH kPackage = 0x9E10AD00u;
const char16_t* const kNames[2] = {u"p0.iff", u"p1.iff"};
const char* const kLeaves[2] = {"p0.iff", "p1.iff"};

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    ARCHIVE_WRITER a;
    a.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 4);
    a.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 32, 9);
    for (uint32_t j = 0; j < 3; ++j) {
        const uint32_t r = a.AddResource(100 + j, FUZZ_TYPE);
        a.SetData(r, 0, std::vector<uint8_t>(90 + 40 * j, static_cast<uint8_t>('a' + j)));
        a.SetData(r, 1, std::vector<uint8_t>(700, static_cast<uint8_t>('k' + j)));
    }
    const FUZZ_INPUT plan = {0, 0, 0, 0, 16, 0, 0, 0, 250, 3, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0};
    out->push_back(Fuzz_JoinParts({a.WriteStatic(), FUZZ_INPUT(300, 'x'), plan}));
    out->push_back(Fuzz_JoinParts({FUZZ_INPUT(), a.WriteStatic(), FUZZ_INPUT(8, 0xFF)}));
}

ZQASYNCTHREAD* Worker()
{
    static ZQASYNCTHREAD* worker = [] {
        ZQASYNCTHREAD* w = new ZQASYNCTHREAD;
        FUZZ_CHECK(AsyncThread_Start(w, OS_PRIORITY_NORMAL, 0x40000), "no async worker");
        return w;
    }();
    return worker;
}

// Pumps the queue and the worker until the file's read ends (bounded); its status.
int32_t ReadIn(PRELOAD_FILE* file)
{
    for (int32_t i = 0; i < 20000 && PreloadFile_GetStatus(file) == 2; ++i) {
        PreloadFile_StartRead(file);
        ReadQueue_Pump();
        AsyncThread_CompleteFinished(Worker());
        Thread_Sleep(50);
    }
    return PreloadFile_GetStatus(file);
}

uint32_t Word(const FUZZ_PART& plan, uint32_t at)
{
    uint32_t v = 0;
    for (uint32_t i = 0; i < 4 && at + i < plan.size; ++i) v |= static_cast<uint32_t>(plan.data[at + i]) << (8 * i);
    return v;
}

// Reads through the file system at the plan's offsets and sizes; each read that succeeds gives
// the file's own bytes, each that fails leaves the buffer alone.
void ReadAtPlan(const char16_t* name, const FUZZ_PART& file, const FUZZ_PART& plan)
{
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    if (!File_OpenForRead(&handle, name)) return;
    for (uint32_t at = 0; at + 8 <= plan.size && at < 64; at += 8) {
        const uint32_t offset = Word(plan, at) % (file.size + 64);
        const uint32_t size = Word(plan, at + 4) % 4096;
        std::vector<uint8_t> buffer(size + 8, 0xC3);
        const bool ok = FileHandle_Read(&handle, buffer.data(), offset, size);
        if (ok) {
            FUZZ_CHECK(static_cast<uint64_t>(offset) + size <= file.size, "a read past the file's end succeeded");
            FUZZ_CHECK(size == 0 || std::memcmp(buffer.data(), file.data + offset, size) == 0, "the served bytes differ");
        }
        for (uint32_t i = size; i < size + 8; ++i) FUZZ_CHECK(buffer[i] == 0xC3, "a read wrote past its size");
    }
    FileHandle_Close(&handle);
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static const bool started = [] {
        ReadQueue_Init();
        ReadQueue_SetWorker(Worker());
        MemoryFileDevice_Install();
        return true;
    }();
    (void)started;
    const std::vector<FUZZ_PART> parts = Fuzz_SplitParts(data, size, 3);
    FUZZ_PART files[2] = {{data, 0}, {data, 0}};
    for (uint32_t i = 0; i < 2 && i < parts.size(); ++i) files[i] = parts[i];
    const FUZZ_PART plan = parts.size() > 2 ? parts[2] : FUZZ_PART{data, 0};
    for (uint32_t i = 0; i < 2; ++i)
        FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath(kLeaves[i]), files[i].data, files[i].size), "scratch file not written");
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        PRELOAD_FILE preload[2];
        for (uint32_t i = 0; i < 2; ++i) {
            PreloadFile_NoteSize(&preload[i], kNames[i]);
            PreloadFile_Allocate(&preload[i]);
            FUZZ_CHECK(PreloadFile_SetWanted(&preload[i], kNames[i]) == 1, "a short name was refused");
            PreloadFile_StartRead(&preload[i]);
        }
        for (uint32_t i = 0; i < 2; ++i) {
            if (ReadIn(&preload[i]) != 1) continue;
            FUZZ_CHECK(preload[i].GetSize() == static_cast<int32_t>(files[i].size), "the preloaded size differs");
            MemoryFileDevice_Attach(MemoryFileDevice_Get(), &preload[i]);
        }
        // Overwritten on disk: from here on only what the device serves from memory matches.
        for (uint32_t i = 0; i < 2; ++i) {
            if (PreloadFile_GetStatus(&preload[i]) != 1) continue;
            std::vector<uint8_t> other(files[i].size + 16, 0x5A);
            Fuzz_WriteFile(Fuzz_ScratchPath(kLeaves[i]), other.data(), static_cast<uint32_t>(other.size()));
        }
        for (uint32_t i = 0; i < 2; ++i) {
            if (PreloadFile_GetStatus(&preload[i]) != 1) continue;
            ReadAtPlan(kNames[i], files[i], plan);
            ZQSTATICCONTEXT context;
            const std::u16string path = kNames[i];
            if (Resource_LoadContext(&env.global, &context, kPackage + i, path.c_str(), 0, nullptr, nullptr,
                                     env.work.get(), RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
                Fuzz_QueryAll(&env, context.directory, kPackage + i);
                FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage + i) == 1, "the loaded context is not a root");
            }
        }
        for (uint32_t i = 0; i < 2; ++i) {
            MemoryFileDevice_Detach(MemoryFileDevice_Get(), &preload[i]);
            FUZZ_CHECK(PreloadFile_Release(&preload[i]) == 1, "a finished preload could not be released");
        }
    }
    FUZZ_CHECK(ReadQueue_Get()->head.next == &ReadQueue_Get()->head && ReadQueue_Get()->reading == nullptr,
               "the read queue kept an entry");
    env.CheckClean(before, "a preload");
}

const FUZZ_TARGET kTarget = {"preload", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
