/*
 * Checks, with files in a temporary folder, that preloaded files are read into memory through a
 * queue and then served from there in place of the disk. The fixture installs the memory device as
 * the default, in front of the device that was the default before, its target. A PRELOAD_FILE gets
 * its size and buffer first, then a wanted name, and is filled by pumping the read queue; once it
 * is attached, an open by that name gets the memory copy. Names without an attached file go on to
 * the target. The last test covers the separate record of player loads and needs no files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file/file.h"
#include "file/win32device.h"
#include "host/os/files.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "basketball/code/playerloader_loader.h"
#include "hpl/code/loader/readqueue.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Makes repeatable bytes, so a test can compute the expected contents again from size and seed.
// Seeds 1 and 2 both start with byte 60 and part at the second byte.
std::string Pattern(size_t size, uint32_t seed)
{
    std::string bytes(size, '\0');
    uint32_t x = seed;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        // Takes the top byte of x, as the low bits of this sequence repeat quickly: the lowest one
        // just alternates between 0 and 1.
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

// Reads a whole file through the file system as the program would; empty when it fails.
std::string ReadThroughFiles(const char16_t* name, ZQFILEDEVICE** device = nullptr)
{
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    if (!File_OpenForRead(&handle, name)) return "";
    // After the open the handle names the device that holds the file, which can be the target
    // although the memory device is the default.
    if (device) *device = handle.device;
    std::string bytes(static_cast<size_t>(handle.size), '\0');
    // An empty file skips the read and so gives the same empty string as a failure; the callers
    // compare with patterns of at least 8 bytes. The handle is closed whether or not the read
    // worked.
    const bool ok = bytes.empty() || FileHandle_Read(&handle, bytes.data(), 0, static_cast<uint32_t>(bytes.size()));
    FileHandle_Close(&handle);
    return ok ? bytes : "";
}

class PreloadTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Saved before the change, so that TearDown can go back; the tests name their files
        // relative to tmp.
        Os_GetCurrentFolder(previousFolder, sizeof previousFolder);
        ASSERT_TRUE(Os_SetCurrentFolder(tmp.Path().c_str()));
        ReadQueue_Init();
        MemoryFileDevice_Install();
    }
    void TearDown() override
    {
        ReadQueue_Clear();
        MemoryFileDevice_Uninstall();
        // Leaves the temporary folder while tmp still exists, because members are destroyed only
        // after TearDown.
        Os_SetCurrentFolder(previousFolder);
        ShellTest::TearDown();
    }
    // Pumps the queue and the engine until the file's read ends; its final status.
    int32_t ReadIn(PRELOAD_FILE* file)
    {
        // Status 2 means not finished. The cap turns a read that never ends into a returned 2,
        // which fails the caller's check for 1 instead of hanging the test.
        for (int32_t i = 0; i < 100000 && PreloadFile_GetStatus(file) == 2; ++i) {
            PreloadFile_StartRead(file);
            ReadQueue_Pump();
            Lib_Update();
        }
        return PreloadFile_GetStatus(file);
    }
    // The order matters: the noted size decides the buffer, and the buffer must exist before the
    // read starts. A failed ASSERT in here returns from this helper only, and the calling test
    // goes on.
    void Prepare(PRELOAD_FILE* file, const char16_t* name)
    {
        PreloadFile_NoteSize(file, name);
        PreloadFile_Allocate(file);
        ASSERT_EQ(PreloadFile_SetWanted(file, name), 1);
        PreloadFile_StartRead(file);
    }
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(PreloadTest, WithNothingAttachedEveryOperationPassesThroughUnchanged)
{
    const std::string bytes = Pattern(70000, 1);
    tmp.WriteFile("plain.iff", bytes);
    EXPECT_EQ(File_GetDefaultDevice(), MemoryFileDevice_Get());
    ZQFILEDEVICE* device = nullptr;
    EXPECT_EQ(ReadThroughFiles(u"plain.iff", &device), bytes);
    EXPECT_NE(device, MemoryFileDevice_Get()) << "the target device holds the file open";
    FILE_INFO info = {};
    ASSERT_TRUE(File_GetFileInfo(&info, u"plain.iff"));
    EXPECT_EQ(info.size, 70000u);
    ZQFILEDEVICE* target = MemoryFileDevice_Get()->previousDefault;
    MemoryFileDevice_Uninstall();
    EXPECT_EQ(File_GetDefaultDevice(), target) << "the remembered device is the default again";
    // Puts the device back, so that TearDown finds what SetUp left.
    MemoryFileDevice_Install();
}

TEST_F(PreloadTest, AnAttachedFileIsServedFromMemoryOthersFromTheTarget)
{
    const std::string original = Pattern(4000, 2);
    tmp.WriteFile("court.iff", original);
    PRELOAD_FILE file;
    Prepare(&file, u"court.iff");
    EXPECT_EQ(std::u16string(file.GetName()), u"+") << "not in memory yet";
    ASSERT_EQ(ReadIn(&file), 1);
    EXPECT_EQ(std::u16string(file.GetName()), u"court.iff");
    // Same length but another seed, so the bytes alone tell whether a read came from memory (seed
    // 2) or from disk (seed 3).
    tmp.WriteFile("court.iff", Pattern(4000, 3));  // the disk copy changes after the preload
    MemoryFileDevice_Attach(MemoryFileDevice_Get(), &file);

    ZQFILEHANDLE served;
    FileHandle_Init(&served);
    ASSERT_TRUE(File_OpenForRead(&served, u"court.iff"));
    EXPECT_EQ(served.device, MemoryFileDevice_Get());
    std::string head(1000, '\0');
    ASSERT_TRUE(FileHandle_Read(&served, head.data(), 0, 1000));
    EXPECT_EQ(head, original.substr(0, 1000));
    EXPECT_EQ(served.position, 1000u);
    // 3500 + 1000 = 4500 is beyond the 4000 bytes held; the read fails instead of succeeding with
    // the 500 that remain.
    EXPECT_FALSE(FileHandle_Read(&served, head.data(), 3500, 1000)) << "past the end of the memory file";
    // The attached file is served to one handle at a time; served is still open, so this open gets
    // the newer bytes on disk.
    EXPECT_EQ(ReadThroughFiles(u"court.iff"), Pattern(4000, 3)) << "a second open goes to the target";
    EXPECT_TRUE(FileHandle_Close(&served));
    EXPECT_EQ(MemoryFileDevice_Get()->servedHandle, nullptr);

    ZQFILEHANDLE open;
    FileHandle_Init(&open);
    open.mode = FILE_MODE_READ;  // a handle that is already open
    EXPECT_FALSE(MemoryFileDevice_Get()->OpenForRead(&open, u"court.iff"));
    EXPECT_STREQ(MemoryFileDevice_Get()->errorText,
                 "PRELOADERDEVICE::OpenForRead failed because the supplied handle was already open");

    // Detached before the release, since the release drops the buffer the device serves from.
    MemoryFileDevice_Detach(MemoryFileDevice_Get(), &file);
    EXPECT_EQ(ReadThroughFiles(u"court.iff"), Pattern(4000, 3));
    EXPECT_EQ(PreloadFile_Release(&file), 1);
    EXPECT_EQ(file.buffer, nullptr);
}

TEST_F(PreloadTest, ASecondInstallKeepsTheRealTarget)
{
    ZQFILEDEVICE* target = MemoryFileDevice_Get()->previousDefault;
    MemoryFileDevice_Install();
    // Had the second install simply remembered the current default, the device would be its own
    // target and a passed-on open would come back to it.
    EXPECT_EQ(MemoryFileDevice_Get()->previousDefault, target);
    EXPECT_EQ(File_GetDefaultDevice(), MemoryFileDevice_Get());
    tmp.WriteFile("again.iff", Pattern(10, 9));
    EXPECT_EQ(ReadThroughFiles(u"again.iff"), Pattern(10, 9));
}

// A start-up in front of a folder whose owner then put its own default back and took the folder
// away, leaving the memory device in the list: the next start-up must stand in front of the
// default chosen since, never the remembered folder (followed after it went, the boot-up's loads
// crashed on the worker), and an uninstall leaves a default chosen since in place.
TEST_F(PreloadTest, AnInstallFollowsTheCurrentDefaultNotATargetThatWentAway)
{
    // Undoes the install of SetUp first, so that before is the device underneath and not the
    // memory device.
    MemoryFileDevice_Uninstall();
    ZQFILEDEVICE* before = File_GetDefaultDevice();
    // Declared ahead of the two devices, so the folders are destroyed after them.
    TEMP_FOLDER goneRoot, folderRoot;
    goneRoot.WriteFile("boot.iff", Pattern(8, 1));
    folderRoot.WriteFile("boot.iff", Pattern(8, 2));
    const WIN32_DEVICE_PARAMS goneParams{WIN32_DEVICE_MAGIC, 0x1F2E3D4Cu, nullptr, goneRoot.Path().c_str()};
    const WIN32_DEVICE_PARAMS folderParams{WIN32_DEVICE_MAGIC, 0x1F2E3D4Du, nullptr, folderRoot.Path().c_str()};
    // Both stay alive, so a wrong target reads the other folder's bytes instead of freed memory.
    ZQWIN32FILEDEVICE gone, folder;
    ASSERT_TRUE(gone.Init(&goneParams));
    ASSERT_TRUE(folder.Init(&folderParams));
    ASSERT_TRUE(File_RegisterDevice(&gone));
    File_SetDefaultDevice(&gone);
    MemoryFileDevice_Install();
    File_SetDefaultDevice(before);
    File_UnlinkDevice(&gone);

    ASSERT_TRUE(File_RegisterDevice(&folder));
    File_SetDefaultDevice(&folder);
    MemoryFileDevice_Install();
    EXPECT_EQ(MemoryFileDevice_Get()->wrapped, &folder) << "in front of the current default";
    EXPECT_EQ(ReadThroughFiles(u"boot.iff"), Pattern(8, 2));
    // Here the memory device is still the default, so the uninstall hands the place back to
    // folder. In the round below the default has been changed in between, and the uninstall leaves
    // it alone.
    MemoryFileDevice_Uninstall();
    EXPECT_EQ(File_GetDefaultDevice(), &folder);

    MemoryFileDevice_Install();
    File_SetDefaultDevice(before);
    MemoryFileDevice_Uninstall();
    EXPECT_EQ(File_GetDefaultDevice(), before) << "a default chosen after the install is kept";
    EXPECT_FALSE(FileDevice_IsLinked(MemoryFileDevice_Get()));
    // folder is a local, so it has to leave the device list before it goes out of scope.
    File_UnlinkDevice(&folder);
    MemoryFileDevice_Install();
}

TEST_F(PreloadTest, ReadsAreCutIntoChunksOfFiveMebibytes)
{
    // The number of requests is the size over the chunk size, rounded up: 5242880 bytes take one,
    // 5242881 take two, and a single byte still takes one.
    const struct {
        size_t size;
        int32_t requests;
    } cases[] = {{READQUEUE_CHUNK_BYTES, 1}, {READQUEUE_CHUNK_BYTES + 1, 2}, {1, 1}};
    for (const auto& c : cases) {
        const std::string bytes = Pattern(c.size, static_cast<uint32_t>(c.size));
        tmp.WriteFile("big.iff", bytes);
        PRELOAD_FILE file;
        // The counter runs on from case to case, so only the difference belongs to this file.
        const int32_t before = ReadQueue_GetRequestCount();
        Prepare(&file, u"big.iff");
        ASSERT_EQ(ReadIn(&file), 1) << c.size;
        EXPECT_EQ(ReadQueue_GetRequestCount() - before, c.requests) << c.size;
        EXPECT_EQ(file.fileSize, static_cast<int32_t>(c.size));
        // Compared inside EXPECT_TRUE, so a mismatch prints the size and not megabytes of binary
        // data.
        EXPECT_TRUE(std::string(reinterpret_cast<char*>(file.buffer), c.size) == bytes) << c.size;
        EXPECT_EQ(PreloadFile_Release(&file), 1);
    }
}

TEST_F(PreloadTest, AFileLargerThanItsBufferIsRefused)
{
    tmp.WriteFile("small.iff", Pattern(100, 4));
    tmp.WriteFile("large.iff", Pattern(5000, 5));
    PRELOAD_FILE file;
    Prepare(&file, u"small.iff");
    ASSERT_EQ(ReadIn(&file), 1);
    const int32_t before = ReadQueue_GetRequestCount();
    ASSERT_EQ(PreloadFile_SetWanted(&file, u"large.iff"), 1);
    EXPECT_EQ(PreloadFile_GetStatus(&file), 2) << "the wanted name changed, the read has not started";
    // The buffer still has the 100 bytes noted for small.iff and the 5000 of large.iff do not fit,
    // so the start turns the status from 2 to 0.
    PreloadFile_StartRead(&file);
    EXPECT_EQ(PreloadFile_GetStatus(&file), 0);
    // Gives a wrongly queued read the chance to show up in the request count.
    for (int32_t i = 0; i < 10; ++i) {
        ReadQueue_Pump();
        Lib_Update();
    }
    EXPECT_EQ(ReadQueue_GetRequestCount(), before) << "nothing is read into the 100-byte buffer";
    EXPECT_EQ(PreloadFile_SetWanted(&file, u"a_file_name_of_thirty_two_chars."), 0) << "32 characters";
    EXPECT_EQ(PreloadFile_Release(&file), 1);
}

TEST_F(PreloadTest, CancellingAQueuedEntryUnlinksItAtOnce)
{
    tmp.WriteFile("one.iff", Pattern(10, 6));
    uint8_t buffer[16];
    READQUEUE_ENTRY entry;
    // No pump runs between the add and the cancel, so the entry is still waiting and can be taken
    // out at once.
    ReadQueue_Add(&entry, u"one.iff", buffer, 0, 10);
    EXPECT_EQ(entry.state, READQUEUE_QUEUED);
    EXPECT_EQ(ReadQueue_Cancel(&entry, 0), 1);
    EXPECT_EQ(entry.state, READQUEUE_IDLE);
    // The list is a ring through head, empty when head points to itself. The entry lives on the
    // stack, so it must be out of the ring before the test returns.
    EXPECT_EQ(ReadQueue_Get()->head.next, &ReadQueue_Get()->head);
    EXPECT_EQ(ReadQueue_Cancel(&entry, 0), 1) << "an idle entry";
}

TEST_F(PreloadTest, AMissingFileEndsItsReadIdle)
{
    uint8_t buffer[16];
    READQUEUE_ENTRY entry;
    ReadQueue_Add(&entry, u"missing.iff", buffer, 0, 10);
    EXPECT_EQ(ReadQueue_GetOrderingValue(u"missing.iff"), READQUEUE_NO_ORDER);
    // Stops at either end state, so the check below can tell a failed read, READQUEUE_IDLE, from a
    // finished one, READQUEUE_DONE.
    for (int32_t i = 0; i < 100000 && entry.state != READQUEUE_IDLE && entry.state != READQUEUE_DONE; ++i) {
        ReadQueue_Pump();
        Lib_Update();
    }
    EXPECT_EQ(entry.state, READQUEUE_IDLE);
}

TEST(PlayerLoaderLoaderTest, RecordsAtMostFourLoadsAndNamesTheirContexts)
{
    PLAYERLOADER_LOADER loader = {};
    PLAYERLOADER_LOAD_SLOT slots[5] = {};
    for (PLAYERLOADER_LOAD_SLOT& slot : slots) {
        // Copies the 7 characters of the name; the terminator comes from the zeroed slot.
        for (int32_t i = 0; i < 7; ++i) slot.fileName[i] = u"abc.iff"[i];
    }
    PlayerLoaderLoader_Bind(&loader, nullptr, 0);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(PlayerLoaderLoader_RequestLoad(&loader, &slots[i], u"plyr", nullptr, nullptr), 1);
    EXPECT_EQ(PlayerLoaderLoader_RequestLoad(&loader, &slots[4], u"shoe", nullptr, nullptr), 0) << "a fifth load";
    EXPECT_EQ(PlayerLoaderLoader_GetCount(&loader), 4);
    EXPECT_EQ(std::u16string(slots[0].contextName).substr(0, 4), u"plyr");
    // The key is the hash of the whole context name, not of the file name, which is the same in
    // all the slots.
    EXPECT_EQ(loader.entries[0].key, Hash_Wide(slots[0].contextName));
    EXPECT_EQ(std::u16string(loader.entries[3].fileName), u"abc.iff");
    // Binding again starts the record over at a count of 0.
    PlayerLoaderLoader_Bind(&loader, nullptr, 0);
    EXPECT_EQ(PlayerLoaderLoader_GetCount(&loader), 0);
}

}  // namespace
