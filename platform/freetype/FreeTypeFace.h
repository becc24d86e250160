#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

// One face at one pixel height. Every glyph of the codes 0 to 255 (read as
// Windows-1252, as the game's texts are) is rasterised once, antialiased, when
// the face is made; measuring only adds up the stored advances.
class CFreeTypeFace : public IFontFace
{
public:
    // Takes over face; library is shared so it outlives every face made from it.
    // Null when the face cannot be set to the pixel height.
    static std::unique_ptr<CFreeTypeFace> Create(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face,
                                                 int pixelHeight);
    ~CFreeTypeFace() override;

    CFreeTypeFace(const CFreeTypeFace&) = delete;
    CFreeTypeFace& operator=(const CFreeTypeFace&) = delete;

    void MeasureText(const std::string& text, int& width, int& height) override;
    // Each list draws its glyph as a quad textured from one picture of all the
    // face's glyphs, at the model-view origin, and moves the origin on by the
    // advance; the text drawing puts the origin at the text's start. Same pixels as
    // one glDrawPixels a glyph, at a fraction of the renderer's work.
    bool BuildGlyphLists(uint32_t listBase, int first, int count) override;

    // Makes the faces built next draw every glyph with glDrawPixels at the raster
    // position instead: the plain way, which the quads are compared with.
    static void BuildPixelImageLists(bool pixelImages);

private:
    struct Glyph
    {
        int advance = 0;  // pixels to the next glyph's origin
        int left = 0;     // from the origin to the bitmap's left edge
        int top = 0;      // from the baseline up to the bitmap's top row
        int width = 0;
        int rows = 0;
        std::vector<uint8_t> coverage;  // width x rows, bottom row first, as glDrawPixels reads
    };

    CFreeTypeFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face);
    void Rasterise();
    void BuildQuadLists(uint32_t listBase, int first, int count);
    void BuildDrawPixelsLists(uint32_t listBase, int first, int count);

    std::shared_ptr<FT_LibraryRec_> m_library;
    FT_FaceRec_* m_face;
    int m_lineHeight = 0;
    std::array<Glyph, 256> m_glyphs;
    uint32_t m_atlas = 0;  // the GL texture of the glyph quads; 0 until built
};
