#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/win32/IncludeWindows.h"

// One GDI font of a face at a pixel height. Texts are measured by GDI; glyph
// images are GDI's antialiased outlines, which gfx/ draws as it draws FreeType's,
// so the two builds look alike.
class CGdiFace : public IFontFace
{
public:
    // Takes over font; deviceContext is borrowed from the font service.
    CGdiFace(HDC deviceContext, HFONT font);
    ~CGdiFace() override;

    CGdiFace(const CGdiFace&) = delete;
    CGdiFace& operator=(const CGdiFace&) = delete;

    void MeasureText(const std::string& text, int& width, int& height) override;
    std::vector<SGlyphImage> GetGlyphImages(int first, int count) override;

private:
    // GDI's image of the character code: 8-bit coverage (GGO_GRAY8_BITMAP, levels
    // 0 to 64) scaled to 0 to 255, top row first; or only the advance of a blank.
    // The font must be selected into the device context.
    SGlyphImage Rasterise(int code);

    HDC m_deviceContext;
    HFONT m_font;
};

// Fonts on GDI: font files added for this process only, faces made by name with
// CreateFontA (a face the system lacks gets GDI's substitute). Works on a memory
// device context of its own, so fonts need no window.
class CGdiFonts : public IFontService
{
public:
    CGdiFonts();
    // Faces made by it borrow its device context: they must be gone first.
    ~CGdiFonts() override;

    CGdiFonts(const CGdiFonts&) = delete;
    CGdiFonts& operator=(const CGdiFonts&) = delete;

    bool AddFontFile(const std::string& fileName) override;
    bool RemoveFontFile(const std::string& fileName) override;
    std::unique_ptr<IFontFace> CreateFace(int pixelHeight, const std::string& faceName) override;

private:
    HDC m_deviceContext;
};
