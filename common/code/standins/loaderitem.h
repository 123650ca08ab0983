// Stand-in: the game loader's base class of items that preload a file (the operations its
// items override: load, loaded query, unload and the two file names).
#pragma once

#include <cstdint>

class LOADER_ITEM_PRELOAD_FILE {
public:
    virtual ~LOADER_ITEM_PRELOAD_FILE();
    virtual void Load();
    virtual int32_t IsLoaded();  // 1 loaded, 2 still loading
    virtual void Unload();
    virtual const char16_t* GetFileName();
    virtual const char16_t* GetSecondFileName();
};
