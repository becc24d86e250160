/*
 * Owns textures by file name and loads them on demand. Acquire looks among the finished textures
 * first, then among the decodings Prefetch started, and only then loads from the file name alone.
 * Worker threads only decode into their own result; both maps and the making of textures stay with
 * the calling thread, so the maps need no lock.
 */
#include "gfx/TextureCache.h"

CTextureCache& CTextureCache::Instance()
{
    static CTextureCache cache;
    return cache;
}

CTextureCache::CTextureCache() = default;

CTextureCache::~CTextureCache()
{
    // Decodings still running finish before their futures go.
    m_decoding.clear();
    for (auto& entry : m_textures) entry.second.reset();
    m_textures.clear();
}

CGLTexture* CTextureCache::Acquire(const std::string& fileName)
{
    auto found = m_textures.find(fileName);
    if (found != m_textures.end())
        return found->second.get();
    std::unique_ptr<CGLTexture> texture;
    auto decoding = m_decoding.find(fileName);
    if (decoding != m_decoding.end())
    {
        // Blocks until the worker is done. A future gives its result only once, so the entry is
        // erased straight after.
        SDecoding decoded = decoding->second.get();
        m_decoding.erase(decoding);
        texture = std::make_unique<CGLTexture>(fileName, decoded.decoded ? &decoded.image : nullptr);
    }
    else
    {
        texture = std::make_unique<CGLTexture>(fileName);
    }
    CGLTexture* acquired = texture.get();
    // Stored only once construction has succeeded, so a throwing constructor leaves no entry in
    // m_textures. The raw pointer is taken before the move empties texture.
    m_textures.emplace(fileName, std::move(texture));
    return acquired;
}

bool CTextureCache::Release(const std::string& fileName)
{
    // fileName may be the texture's own name, which dies with it: not used after the erase.
    auto found = m_textures.find(fileName);
    if (found == m_textures.end())
        return false;
    m_textures.erase(found);
    return true;
}

void CTextureCache::Prefetch(const std::vector<std::string>& fileNames)
{
    for (const std::string& fileName : fileNames)
    {
        // Also skips a name repeated within fileNames, since its first occurrence is in m_decoding
        // by then.
        if (m_textures.count(fileName) != 0 || m_decoding.count(fileName) != 0)
            continue;
        // The lambda copies fileName because the thread can outlive the caller's list.
        m_decoding.emplace(fileName, std::async(std::launch::async,
                                                [fileName]
                                                {
                                                    SDecoding decoding;
                                                    decoding.decoded = DecodeImageFile(fileName, decoding.image);
                                                    return decoding;
                                                }));
    }
}

CGLTexture* CTextureCache::Find(const std::string& fileName) const
{
    auto found = m_textures.find(fileName);
    return found == m_textures.end() ? nullptr : found->second.get();
}
