#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/GlyphLists.h"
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
    // Glyphs as textured quads (BuildGlyphQuadLists), unless pixel images were asked for.
    bool BuildGlyphLists(uint32_t listBase, int first, int count) override;

    // Makes the faces build their lists next with one glDrawPixels a glyph at the
    // raster position instead: the plain way, which the quads are compared with.
    static void BuildPixelImageLists(bool pixelImages);

private:
    CFreeTypeFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face);
    void Rasterise();

    std::shared_ptr<FT_LibraryRec_> m_library;
    FT_FaceRec_* m_face;
    int m_lineHeight = 0;
    std::array<SGlyphImage, 256> m_glyphs;
    uint32_t m_atlas = 0;  // the texture of the glyph quads; 0 until built
};
