/*
 * Checks the Os_ file calls against the real file system: opening, reading, writing, renaming,
 * searching, building paths and finding the user's folders. Tests that need files work in a
 * TEMP_FOLDER of their own, fill it with its helpers and judge the outcome through further Os_
 * calls or through those helpers. Where the reason for a failure matters, Os_FileGetLastError is
 * read straight after the failed call, before another call can change it. The pattern test goes
 * through Search, which turns one whole search into a list of names.
 */
#include "host/os/files.h"

#include <cstring>
#include <sys/stat.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs one search from start to end and lists the names in the order they were found, with "/"
// after a folder, so order counts when a test compares lists. An empty list means that
// Os_FindFirst gave null, whether nothing matched or the folder is missing; a test that must tell
// these apart calls Os_FindFirst itself.
std::vector<std::string> Search(const std::string& pattern) {
    std::vector<std::string> names;
    OS_FIND_DATA data;
    OS_FIND find = Os_FindFirst(pattern.c_str(), &data);
    if (!find) return names;
    // Os_FindFirst has already filled data with the first match, so that match is stored before
    // Os_FindNext overwrites it.
    do {
        names.push_back(std::string(data.name) + (data.isFolder ? "/" : ""));
    } while (Os_FindNext(find, &data));
    // Checked before Os_FindClose, so the error seen is the one left by the Os_FindNext that ended
    // the loop.
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_NO_MORE_FILES) << "a search ends with 'no more files'";
    Os_FindClose(find);
    return names;
}

TEST(OsFiles, WritesAndReadsAtSixtyFourBitOffsets) {
    TEMP_FOLDER tmp;
    OS_FILE f = Os_FileOpen((tmp / "big.bin").c_str(), OS_FILE_OPEN_CREATE);
    ASSERT_NE(f, nullptr);
    // This is 4 GiB + 16. An offset cut to 32 bits would become 16, and the size below would be 20
    // instead of far + 4.
    const uint64_t far = 0x100000010ull;  // beyond 4 GiB: a sparse file
    uint32_t done = 0;
    ASSERT_TRUE(Os_FileWrite(f, "tail", 4, far, &done));
    EXPECT_EQ(done, 4u);
    uint64_t size = 0;
    ASSERT_TRUE(Os_FileGetSize(f, &size));
    EXPECT_EQ(size, far + 4);
    ASSERT_TRUE(Os_FileClose(f));

    f = Os_FileOpen((tmp / "big.bin").c_str(), OS_FILE_OPEN_READ);
    ASSERT_NE(f, nullptr);
    char buf[8] = {};
    ASSERT_TRUE(Os_FileRead(f, buf, 8, far, &done));
    EXPECT_EQ(done, 4u) << "a read past the end succeeds with the bytes that exist";
    EXPECT_EQ(std::string(buf, 4), "tail");
    // done still holds 4 from the read before, so the 0 below shows that the call sets the count
    // even when there is nothing to read.
    ASSERT_TRUE(Os_FileRead(f, buf, 8, far + 100, &done));
    EXPECT_EQ(done, 0u);
    Os_FileClose(f);
}

TEST(OsFiles, OpenModes) {
    TEMP_FOLDER tmp;
    std::string path = tmp / "a.txt";
    EXPECT_EQ(Os_FileOpen(path.c_str(), OS_FILE_OPEN_READ), nullptr);
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Os_FileOpen(path.c_str(), OS_FILE_OPEN_WRITE), nullptr) << "write mode needs an existing file";
    // Here the folder "no" is missing rather than the file, which gives a different error from the
    // missing a.txt above.
    EXPECT_EQ(Os_FileOpen((tmp / "no/a.txt").c_str(), OS_FILE_OPEN_CREATE), nullptr);
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_PATH_NOT_FOUND);

    tmp.WriteFile("a.txt", "hello");
    // This open has to come before the creating one, which empties the file: the size goes from
    // the 5 bytes of "hello" to 0.
    OS_FILE f = Os_FileOpen(path.c_str(), OS_FILE_OPEN_WRITE_ALWAYS);
    ASSERT_NE(f, nullptr);
    uint64_t size = 0;
    Os_FileGetSize(f, &size);
    EXPECT_EQ(size, 5u) << "open-always keeps the content";
    Os_FileClose(f);
    f = Os_FileOpen(path.c_str(), OS_FILE_OPEN_CREATE);
    ASSERT_NE(f, nullptr);
    Os_FileGetSize(f, &size);
    EXPECT_EQ(size, 0u) << "create truncates";
    Os_FileClose(f);

    tmp.MakeFolder("dir");
    EXPECT_EQ(Os_FileOpen((tmp / "dir").c_str(), OS_FILE_OPEN_READ), nullptr);
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_ACCESS_DENIED) << "a folder does not open as a file";
}

TEST(OsFiles, BackslashSeparates) {
    TEMP_FOLDER tmp;
    tmp.MakeFolder("sub");
    // A backslash is an ordinary character in a Linux file name. Without translation the call
    // would make a single file called "sub\x.txt" beside the folder, and the Exists check below
    // would fail.
    std::string path = tmp.Path() + "sub\\x.txt";
    OS_FILE f = Os_FileOpen(path.c_str(), OS_FILE_OPEN_CREATE);
    ASSERT_NE(f, nullptr);
    Os_FileClose(f);
    EXPECT_TRUE(tmp.Exists("sub/x.txt"));
}

TEST(OsFiles, DeleteRenameAndFolders) {
    TEMP_FOLDER tmp;
    tmp.WriteFile("a", "1");
    tmp.WriteFile("b", "2");
    EXPECT_FALSE(Os_FileRename((tmp / "a").c_str(), (tmp / "b").c_str()));
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_ALREADY_EXISTS) << "a rename never replaces";
    EXPECT_TRUE(Os_FileRename((tmp / "a").c_str(), (tmp / "c").c_str()));
    // The "1" first written to a now shows up under c, and the next rename finds a gone.
    EXPECT_EQ(tmp.ReadFile("c"), "1");
    EXPECT_FALSE(Os_FileRename((tmp / "a").c_str(), (tmp / "d").c_str()));
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_FILE_NOT_FOUND);

    EXPECT_TRUE(Os_FileDelete((tmp / "c").c_str()));
    EXPECT_FALSE(Os_FileDelete((tmp / "c").c_str()));
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_FILE_NOT_FOUND);

    EXPECT_TRUE(Os_FolderCreate((tmp / "f").c_str()));
    // The trailing slash does not make a new name: "f/" is still the folder f.
    EXPECT_FALSE(Os_FolderCreate((tmp / "f/").c_str()));
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(Os_FolderCreate((tmp / "x/y").c_str()));
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_PATH_NOT_FOUND) << "one folder at a time";
    // An empty file is enough to block Os_FolderRemove, so it is deleted before the removal that
    // succeeds.
    tmp.WriteFile("f/in", "");
    EXPECT_FALSE(Os_FolderRemove((tmp / "f").c_str()));
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(Os_FileDelete((tmp / "f").c_str()));
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_ACCESS_DENIED);
    EXPECT_TRUE(Os_FileDelete((tmp / "f/in").c_str()));
    EXPECT_TRUE(Os_FolderRemove((tmp / "f").c_str()));
    EXPECT_FALSE(tmp.Exists("f"));
}

TEST(OsFiles, SearchPatterns) {
    TEMP_FOLDER tmp;
    for (const char* name : {"b.txt", "a.TXT", "noext", "c.iff", "ab"}) tmp.WriteFile(name, "x");
    tmp.MakeFolder("dir.d");
    // A pattern with the names it must find, in order and written as Search writes them. "*.*"
    // also finds names without a dot such as "ab", and "noext.*" finds "noext". Case is ignored,
    // so "*.txt" finds a.TXT. "?" stands for one character, so "?b" finds "ab" but not "b.txt".
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"*", {"./", "../", "a.TXT", "ab", "b.txt", "c.iff", "dir.d/", "noext"}},
        {"*.*", {"./", "../", "a.TXT", "ab", "b.txt", "c.iff", "dir.d/", "noext"}},
        {"*.txt", {"a.TXT", "b.txt"}},
        {"?b", {"ab"}},
        {"a*", {"a.TXT", "ab"}},
        {"noext.*", {"noext"}},
        {"c.iff", {"c.iff"}},
        {"*.zip", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Search(tmp / c.pattern), c.names) << "pattern " << c.pattern;
    }
    // Search gives the same empty list for both failures below, so they are told apart here: no
    // match in a folder that exists, and a folder that does not exist.
    OS_FIND_DATA data;
    EXPECT_EQ(Os_FindFirst((tmp / "*.zip").c_str(), &data), nullptr);
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Os_FindFirst((tmp / "missing/*").c_str(), &data), nullptr);
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_PATH_NOT_FOUND);
}

TEST(OsFiles, SearchReportsSizeAndTimes) {
    TEMP_FOLDER tmp;
    tmp.WriteFile("f", "12345");
    // A leap day with an afternoon hour. Away from UTC, the hour 13 comes back only if setting the
    // time and searching agree on the time zone.
    OS_FILE_DATE when = {2024, 2, 29, 13, 14, 15, 0};
    ASSERT_TRUE(Os_FileSetWriteTime((tmp / "f").c_str(), &when));
    OS_FIND_DATA data;
    // A pattern without wildcards finds the one file it names.
    OS_FIND find = Os_FindFirst((tmp / "f").c_str(), &data);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(data.size, 5u);
    EXPECT_EQ(data.isFolder, 0u);
    EXPECT_EQ(data.times.lastWrite.year, 2024);
    EXPECT_EQ(data.times.lastWrite.month, 2);
    EXPECT_EQ(data.times.lastWrite.day, 29);
    EXPECT_EQ(data.times.lastWrite.hour, 13);
    EXPECT_EQ(data.times.lastWrite.minute, 14);
    EXPECT_EQ(data.times.lastWrite.second, 15);
    Os_FindClose(find);
}

TEST(OsFiles, FullPathIsLexical) {
    char out[512];
    // The result comes from the text alone: ".." drops the part before it, and at the root it
    // drops nothing, so "/../a" gives "/a". A slash at the end is kept.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a/b/../c", "/a/c"},
        {"/a/./b/", "/a/b/"},
        {"\\x\\y\\..\\z", "/x/z"},
        {"/../a", "/a"},
    };
    for (const Case& c : cases) {
        // A buffer that is too small also gives a positive result, so the text itself has to be
        // compared.
        ASSERT_GT(Os_FileGetFullPath(c.in, out, sizeof(out)), 0u);
        EXPECT_STREQ(out, c.out) << c.in;
    }
    char cwd[512];
    ASSERT_GT(Os_GetCurrentFolder(cwd, sizeof(cwd)), 0u);
    ASSERT_GT(Os_FileGetFullPath("q", out, sizeof(out)), 0u);
    EXPECT_EQ(std::string(out), std::string(cwd) + "/q") << "relative paths join the current folder";
    char small[4];
    // "/abcdef" has 7 characters, and the terminating zero makes 8.
    EXPECT_EQ(Os_FileGetFullPath("/abcdef", small, sizeof(small)), 8u) << "too small: the size needed";
}

TEST(OsFiles, FreeSpaceAndUserFolder) {
    TEMP_FOLDER tmp;
    uint64_t freeBytes = 0, total = 0;
    ASSERT_TRUE(Os_FolderGetSpace(tmp.Path().c_str(), &freeBytes, &total));
    EXPECT_GT(total, 0u);
    EXPECT_LE(freeBytes, total);
    char folder[512];
    uint32_t n = Os_GetUserDataFolder(folder, sizeof(folder));
    ASSERT_GT(n, 0u);
    // n is the length without the terminating zero, so n - 1 is the last character. The closing
    // slash lets a file name be appended directly.
    EXPECT_EQ(folder[n - 1], '/');
    // A buffer that is too small gives 0 here, not the size needed as Os_FileGetFullPath does.
    EXPECT_EQ(Os_GetUserDataFolder(folder, 2), 0u);
}

// A file moved over another in one step replaces it, where a rename refuses.
TEST(OsFiles, AReplaceMovesAFileOverAnother) {
    TEMP_FOLDER tmp;
    tmp.WriteFile("a.new", "second");
    tmp.WriteFile("a", "first");
    // The refused rename must leave both files in place, since the replace below still needs
    // a.new.
    EXPECT_FALSE(Os_FileRename((tmp / "a.new").c_str(), (tmp / "a").c_str()));
    ASSERT_TRUE(Os_FileReplace((tmp / "a.new").c_str(), (tmp / "a").c_str()));
    EXPECT_EQ(tmp.ReadFile("a"), "second");
    EXPECT_FALSE(tmp.Exists("a.new"));
    EXPECT_FALSE(Os_FileReplace((tmp / "gone").c_str(), (tmp / "a").c_str()));
    EXPECT_EQ(Os_FileGetLastError(), OS_FILE_ERROR_FILE_NOT_FOUND);
}

// The runtime folder is the system's per-user one when it is this user's and private; else a
// private folder below the user's data folder, made with the steps a fresh home lacks.
TEST(OsFiles, TheRuntimeFolderIsTheUsersOwn) {
    TEMP_FOLDER tmp;
    tmp.MakeFolder("run");
    // chmod sets the exact mode, which the process's umask could otherwise narrow when a folder is
    // made.
    ASSERT_EQ(chmod((tmp / "run").c_str(), 0700), 0);
    tmp.MakeFolder("open");
    ASSERT_EQ(chmod((tmp / "open").c_str(), 0755), 0);
    SCOPED_ENV data("XDG_DATA_HOME", (tmp / "home/.local/share").c_str());
    const std::string fallback = tmp / "home/.local/share/hoopgame-runtime/";
    // set keeps an unset variable apart from an empty one; both must lead to the fallback.
    struct RUNTIME_CASE {
        bool set;
        std::string runtime;
        std::string expected;
    };
    const RUNTIME_CASE cases[] = {
        {true, tmp / "run", tmp / "run/"},
        {false, "", fallback},
        {true, "", fallback},
        {true, "relative/run", fallback},
        {true, tmp / "open", fallback},  // others may enter it
        {true, tmp / "missing", fallback},
    };
    for (const RUNTIME_CASE& c : cases) {
        SCOPED_ENV runtime("XDG_RUNTIME_DIR", c.set ? c.runtime.c_str() : nullptr);
        char folder[512];
        const uint32_t n = Os_GetUserRuntimeFolder(folder, sizeof folder);
        // The string is built from the returned length, so a failed call with 0 compares as empty
        // and never reads the unfilled buffer.
        EXPECT_EQ(std::string(folder, n), c.expected) << (c.set ? c.runtime : "(unset)");
    }
    struct stat st;
    ASSERT_EQ(stat(fallback.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder made is private";
    ASSERT_EQ(chmod(fallback.c_str(), 0755), 0);
    SCOPED_ENV runtime("XDG_RUNTIME_DIR", nullptr);
    char folder[512];
    EXPECT_EQ(Os_GetUserRuntimeFolder(folder, sizeof folder), 0u) << "a fallback others may enter is not used";
    EXPECT_EQ(Os_GetUserRuntimeFolder(folder, 4), 0u);
}

}  // namespace
