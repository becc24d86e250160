#include "gfx/TextureCache.h"

CTextureCache& CTextureCache::Instance()
{
    static CTextureCache cache;
    return cache;
}

CTextureCache::CTextureCache() = default;

CTextureCache::~CTextureCache()
{
    for (auto& entry : m_textures) entry.second.reset();
    m_textures.clear();
}

CGLTexture* CTextureCache::Acquire(const std::string& fileName)
{
    auto found = m_textures.find(fileName);
    if (found != m_textures.end())
        return found->second.get();
    auto texture = std::make_unique<CGLTexture>(fileName);
    CGLTexture* acquired = texture.get();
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

CGLTexture* CTextureCache::Find(const std::string& fileName) const
{
    auto found = m_textures.find(fileName);
    return found == m_textures.end() ? nullptr : found->second.get();
}
