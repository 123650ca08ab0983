/*
 * Keeps named values under key paths in one text file. Each open, create, query or set takes the
 * process-wide lock and parses the whole file afresh; a change edits the parsed list and writes it
 * all back. No contents are cached between calls, so a handle carries just a key path and the file
 * holds the state. The helpers in the unnamed namespace take no lock themselves: the public
 * functions lock first, and the mutex is not re-entrant, so a helper must not lock again.
 */
#include "host/os/keystore.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/os/files.h"

// One line a value: key, TAB, value name, TAB, the value's UTF-16LE bytes in hex, LF. The file
// starts with a header line; anything else makes the whole store unreadable (and so empty).

namespace {

constexpr char kHeader[] = "hoop-keystore 1";
constexpr char kFileName[] = "keystore.txt";

// One line of the file. Several entries may share a key; the key exists as long as one entry
// carries it.
struct KEY_VALUE {
    std::string key;
    std::string name;
    std::vector<uint8_t> bytes;
};

// The lock guards testPath as well as the file, but only among threads of this process. An empty
// testPath means no override.
struct KEY_STORE {
    std::mutex lock;
    std::string testPath;
};

KEY_STORE& Store() {
    static KEY_STORE store;
    return store;
}

}  // namespace

// Holds no file or lock, so several handles may name one key and each is freed on its own.
struct OS_KEY {
    std::string path;
};

namespace {

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        // Only ASCII letters fold: 's' (115) becomes 83, the same as 'S'. Bytes of multi-byte
        // UTF-8 characters must match exactly.
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Tabs and line ends are the file's separators, so a name holding one would make the written store
// unreadable. An empty name passes here; callers that need a value name test for it themselves.
bool ValidName(const char* name) {
    if (name == nullptr) {
        return false;
    }
    // Scans at most one character past the limit, enough to tell 256 from too long without running
    // through an endless text.
    const size_t n = strnlen(name, OS_KEY_NAME_MAX + 1);
    if (n > OS_KEY_NAME_MAX) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (name[i] == '\t' || name[i] == '\n' || name[i] == '\r') {
            return false;
        }
    }
    return true;
}

std::string StorePath() {
    KEY_STORE& s = Store();
    if (!s.testPath.empty()) {
        return s.testPath;
    }
    char folder[1024];
    if (Os_GetUserDataFolder(folder, sizeof(folder)) == 0) {
        return std::string();
    }
    return std::string(folder) + kFileName;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// False when the file is missing or damaged; `values` is then empty.
bool ReadStore(std::vector<KEY_VALUE>* values) {
    values->clear();
    const std::string path = StorePath();
    if (path.empty()) {
        return false;
    }
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    std::string text;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof(chunk), f)) > 0) {
        text.append(chunk, got);
        // Caps the text at about 4 MiB. Nothing has been parsed yet, so `values` is still empty on
        // this return.
        if (text.size() > (1u << 22)) {  // no key store grows this large
            fclose(f);
            return false;
        }
    }
    fclose(f);
    size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        // Every line must end in LF, the last one included; a tail without it counts as damage.
        if (end == std::string::npos) {
            values->clear();
            return false;
        }
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (first) {
            first = false;
            if (line != kHeader) {
                return false;
            }
            continue;
        }
        const size_t t1 = line.find('\t');
        // Exactly two tabs are required; a missing first tab carries over into t2, so one test
        // covers both.
        const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos || line.find('\t', t2 + 1) != std::string::npos) {
            values->clear();
            return false;
        }
        KEY_VALUE v;
        v.key = line.substr(0, t1);
        v.name = line.substr(t1 + 1, t2 - t1 - 1);
        const std::string hex = line.substr(t2 + 1);
        // Four digits make one UTF-16 unit: "A" is bytes 41 00, stored as "4100". The limit of
        // 4096 bytes allows 8192 digits.
        if (hex.size() % 4 != 0 || hex.size() / 2 > OS_KEY_VALUE_MAX || v.key.size() > OS_KEY_NAME_MAX ||
            v.name.size() > OS_KEY_NAME_MAX) {
            values->clear();
            return false;
        }
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) {
                values->clear();
                return false;
            }
            v.bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
        values->push_back(std::move(v));
    }
    // A file of zero bytes never reaches the header test and so counts as damaged.
    return !first;
}

bool WriteStore(const std::vector<KEY_VALUE>& values) {
    const std::string path = StorePath();
    if (path.empty()) {
        return false;
    }
    std::string text = std::string(kHeader) + "\n";
    static const char kHex[] = "0123456789abcdef";
    for (const KEY_VALUE& v : values) {
        text += v.key;
        text += '\t';
        text += v.name;
        text += '\t';
        for (uint8_t b : v.bytes) {
            text += kHex[b >> 4];
            text += kHex[b & 15];
        }
        text += '\n';
    }
    // Written whole beside the store, then moved over it: a cut-off write leaves the old store.
    const std::string temp = path + ".new";
    FILE* f = fopen(temp.c_str(), "wb");
    if (f == nullptr) {
        // The usual cause may be a data folder not made yet, so its last level is created and the
        // open tried once more. The create result is not needed: the second open decides.
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            Os_FolderCreate(path.substr(0, slash).c_str());
        }
        f = fopen(temp.c_str(), "wb");
        if (f == nullptr) {
            return false;
        }
    }
    const bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the test so the file is closed even after a short write; it also
    // reports errors from flushing buffered data.
    if (fclose(f) != 0 || !ok) {
        unlink(temp.c_str());
        return false;
    }
    return rename(temp.c_str(), path.c_str()) == 0;
}

bool KeyExists(const std::vector<KEY_VALUE>& values, const std::string& key) {
    for (const KEY_VALUE& v : values) {
        if (SameName(v.key, key)) {
            return true;
        }
    }
    return false;
}

}  // namespace

OS_KEY* Os_KeyOpen(const char* subKey) {
    if (!ValidName(subKey)) {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(Store().lock);
    std::vector<KEY_VALUE> values;
    // The result can be ignored: a failed read leaves the list empty, which reads as no such key.
    ReadStore(&values);
    if (!KeyExists(values, subKey)) {
        return nullptr;
    }
    return new OS_KEY{subKey};
}

OS_KEY* Os_KeyCreate(const char* subKey) {
    if (!ValidName(subKey)) {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(Store().lock);
    std::vector<KEY_VALUE> values;
    ReadStore(&values);
    // An existing key causes no write, and its stored spelling stays even when subKey differs in
    // case.
    if (!KeyExists(values, subKey)) {
        // A key with no values yet is kept as a value with an empty name.
        values.push_back(KEY_VALUE{subKey, "", {}});
        if (!WriteStore(values)) {
            return nullptr;
        }
    }
    return new OS_KEY{subKey};
}

void Os_KeyClose(OS_KEY* key) { delete key; }

int32_t Os_KeyQueryValue(OS_KEY* key, const char* name, char16_t* out, uint32_t* bytes) {
    // Refusing the empty name keeps the placeholder entry of a new key from being read as a value.
    if (key == nullptr || !ValidName(name) || bytes == nullptr || name[0] == 0) {
        return 0;
    }
    std::lock_guard<std::mutex> guard(Store().lock);
    std::vector<KEY_VALUE> values;
    ReadStore(&values);
    for (const KEY_VALUE& v : values) {
        if (SameName(v.key, key->path) && SameName(v.name, name)) {
            const uint32_t size = static_cast<uint32_t>(v.bytes.size());
            // A null `out` asks for the size alone: for a 10-byte value it returns 0 with *bytes
            // set to 10. When no value matches, *bytes is left unchanged.
            if (out == nullptr || size > *bytes) {
                *bytes = size;
                return 0;
            }
            if (size) {
                std::memcpy(out, v.bytes.data(), size);
            }
            *bytes = size;
            return 1;
        }
    }
    return 0;
}

int32_t Os_KeySetValue(OS_KEY* key, const char* name, const char16_t* value, uint32_t bytes) {
    if (key == nullptr || !ValidName(name) || name[0] == 0 || bytes > OS_KEY_VALUE_MAX || (value == nullptr && bytes)) {
        return 0;
    }
    // Clears the lowest bit, so 5 becomes 4; ReadStore would reject a line with half a character.
    bytes &= ~1u;
    std::lock_guard<std::mutex> guard(Store().lock);
    std::vector<KEY_VALUE> values;
    ReadStore(&values);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(value);
    bool found = false;
    // Runs on after a match, so repeated entries for one name all get the new bytes. The key's
    // placeholder, if present, stays beside its values.
    for (KEY_VALUE& v : values) {
        if (SameName(v.key, key->path) && SameName(v.name, name)) {
            v.bytes.assign(data, data + bytes);
            found = true;
        }
    }
    if (!found) {
        values.push_back(KEY_VALUE{key->path, name, std::vector<uint8_t>(data, data + bytes)});
    }
    return WriteStore(values) ? 1 : 0;
}

uint32_t Os_GetKeyStorePath(char* out, uint32_t count) {
    std::lock_guard<std::mutex> guard(Store().lock);
    const std::string path = StorePath();
    // The terminator counts: a path of 20 characters needs a count of 21 and returns 20.
    if (path.empty() || out == nullptr || path.size() + 1 > count) {
        return 0;
    }
    std::memcpy(out, path.c_str(), path.size() + 1);
    return static_cast<uint32_t>(path.size());
}

// Handles already open follow the change, as their next call looks up the path again.
void Os_TestSetKeyStorePath(const char* path) {
    std::lock_guard<std::mutex> guard(Store().lock);
    Store().testPath = path ? path : "";
}
