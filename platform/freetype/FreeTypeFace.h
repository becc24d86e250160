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
    // Copies of the images rasterised when the face was made.
    std::vector<SGlyphImage> GetGlyphImages(int first, int count) override;

private:
    CFreeTypeFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face);
    void Rasterise();

    std::shared_ptr<FT_LibraryRec_> m_library;
    FT_FaceRec_* m_face;
    int m_lineHeight = 0;
    std::array<SGlyphImage, 256> m_glyphs;
};
