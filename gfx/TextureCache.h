#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/GLTexture.h"
#include "platform/ImageFile.h"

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

    // Starts decoding each of the files not yet in the cache on a thread of its
    // own, so that a later Acquire of it only waits for what is left of that.
    // Acquire then succeeds or fails exactly as it would have without.
    void Prefetch(const std::vector<std::string>& fileNames);

private:
    struct SDecoding
    {
        bool decoded = false;
        SDecodedImage image;
    };

    CTextureCache();
    ~CTextureCache();

    std::map<std::string, std::unique_ptr<CGLTexture>> m_textures;
    std::map<std::string, std::future<SDecoding>> m_decoding;  // files being decoded by Prefetch
};
