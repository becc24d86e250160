#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ImageFile.h"

// One image file decoded into RGBA bytes (top row first) and, from its first
// Bind, an OpenGL texture. Only the texture cache makes and destroys textures.
class CGLTexture
{
public:
    // Loads the file; throws CException "Failed to load file: <name>".
    explicit CGLTexture(const std::string& fileName);
    // Takes over the file's picture decoded already, or throws as above when
    // decoding failed (decoded null).
    CGLTexture(const std::string& fileName, SDecodedImage* decoded);
    // Deletes the GL texture only while the rendering context is still current,
    // and marks the resources changed (gfx/ResourceGeneration.h).
    ~CGLTexture();

    CGLTexture(const CGLTexture&) = delete;
    CGLTexture& operator=(const CGLTexture&) = delete;

    // Makes this the current 2-D texture, uploading it first if needed: at its own
    // size where the context takes any size, else padded to powers of two.
    // Needs a current GL context.
    void Bind();
    // As Bind, with the upload's choice given: at its own size, or padded to powers
    // of two. Only the first upload decides; later calls just bind.
    void BindSized(bool ownSize);

    // Sampling of the bound texture: nearest (for quads drawn one texel a pixel)
    // or linear (for a picture drawn larger or smaller). Bind first.
    void SetNearestSampling(bool nearest);

    // True when the current context takes textures of any size (OpenGL 2.0 or
    // ARB_texture_non_power_of_two). Needs a current GL context.
    static bool ContextTakesAnyTextureSize();

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    // Size of the GL image: the picture's own size unless it was padded at upload.
    // Texture coordinates are fractions of these.
    uint32_t GetUploadWidth() const { return m_uploadWidth; }
    uint32_t GetUploadHeight() const { return m_uploadHeight; }
    const std::vector<uint8_t>& GetPixels() const { return m_pixels; }
    uint32_t GetGLName() const { return m_glName; }
    const std::string& GetFileName() const { return m_fileName; }

    // Changed only by the sprites: +1 for each sprite made on the texture, -1 for each destroyed.
    int GetUserCount() const { return m_userCount; }
    void AddUser() { ++m_userCount; }
    int RemoveUser() { return --m_userCount; }

private:
    void Upload(bool ownSize);

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_pixels;  // width x height x 4 bytes, RGBA, top row first
    uint32_t m_glName = 0;          // 0 until uploaded
    int m_userCount = 0;
    std::string m_fileName;
    uint32_t m_uploadWidth = 0;
    uint32_t m_uploadHeight = 0;
    bool m_nearest = false;  // the sampling set on the GL texture
};
