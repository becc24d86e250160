#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One image file decoded into RGBA bytes (top row first) and, from its first
// Bind, an OpenGL texture. Only the texture cache makes and destroys textures.
class CGLTexture
{
public:
    // Loads the file; throws CException "Failed to load file: <name>".
    explicit CGLTexture(const std::string& fileName);
    // Deletes the GL texture only while the rendering context is still current.
    ~CGLTexture();

    CGLTexture(const CGLTexture&) = delete;
    CGLTexture& operator=(const CGLTexture&) = delete;

    // Makes this the current 2-D texture, uploading it first if needed.
    // Needs a current GL context.
    void Bind();

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    const std::vector<uint8_t>& GetPixels() const { return m_pixels; }
    uint32_t GetGLName() const { return m_glName; }
    const std::string& GetFileName() const { return m_fileName; }

    // Changed only by the sprites: +1 for each sprite made on the texture, -1 for each destroyed.
    int GetUserCount() const { return m_userCount; }
    void AddUser() { ++m_userCount; }
    int RemoveUser() { return --m_userCount; }

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_pixels;  // width x height x 4 bytes, RGBA, top row first
    uint32_t m_glName = 0;          // 0 until uploaded
    int m_userCount = 0;
    std::string m_fileName;
};
