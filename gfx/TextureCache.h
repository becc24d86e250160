#pragma once

#include <map>
#include <memory>
#include <string>

#include "gfx/GLTexture.h"

// The single owner of all textures, keyed by file name exactly as given (so
// "Block.PNG" and "block.png" are different keys). Each file is decoded at most
// once while it is in use.
class CTextureCache
{
public:
    // The cache; the first call makes it and initialises the image library.
    static CTextureCache& Instance();

    // The texture of fileName, loaded first if there is none. Never null; throws
    // CException "Failed to load file: <name>" and adds nothing on failure.
    CGLTexture* Acquire(const std::string& fileName);

    // Destroys the texture of fileName. False, changing nothing, when there is none.
    bool Release(const std::string& fileName);

    // The texture stored under fileName, or null; does not load.
    CGLTexture* Find(const std::string& fileName) const;

private:
    CTextureCache();
    ~CTextureCache();

    std::map<std::string, std::unique_ptr<CGLTexture>> m_textures;
};
