/*
 * Loads font files and draws their glyphs through GDI into 8-bit coverage images. CGdiFonts owns
 * one memory device context and lends it to each face it creates, so a face must not outlive it. A
 * face owns its font and selects it into the shared context just for the length of a call, which
 * lets several faces take turns.
 */
#include "platform/win32/GdiFonts.h"

#include "platform/win32/WideText.h"

namespace
{
constexpr int kGrayLevels = 64;  // GGO_GRAY8_BITMAP's full coverage

// Selects a font into a device context for one scope and puts the previous one back.
class CSelectedFont
{
public:
    CSelectedFont(HDC deviceContext, HFONT font)
        : m_deviceContext(deviceContext), m_previous(SelectObject(deviceContext, font))
    {
    }
    // Putting the old font back also leaves the face's font free to be deleted, which GDI requires
    // to be done while it is not selected.
    ~CSelectedFont() { SelectObject(m_deviceContext, m_previous); }

    // A copy would put the previous font back a second time, perhaps in the middle of another
    // selection.
    CSelectedFont(const CSelectedFont&) = delete;
    CSelectedFont& operator=(const CSelectedFont&) = delete;

private:
    HDC m_deviceContext;
    HGDIOBJ m_previous;
};

// GetGlyphOutlineA requires a transform; this one leaves the outline as it is.
MAT2 Identity()
{
    MAT2 matrix{};
    matrix.eM11.value = 1;
    matrix.eM22.value = 1;
    return matrix;
}
}  // namespace

CGdiFace::CGdiFace(HDC deviceContext, HFONT font) : m_deviceContext(deviceContext), m_font(font) {}

CGdiFace::~CGdiFace()
{
    DeleteObject(m_font);
}

void CGdiFace::MeasureText(const std::string& text, int& width, int& height)
{
    CSelectedFont selected(m_deviceContext, m_font);
    SIZE size{};
    GetTextExtentPoint32A(m_deviceContext, text.data(), static_cast<int>(text.size()), &size);
    width = size.cx;
    height = size.cy;
}

// Expects the face's font to be selected already, as GetGlyphImages does. The first call asks for
// the bitmap's size, the second fills it.
SGlyphImage CGdiFace::Rasterise(int code)
{
    SGlyphImage glyph;
    const MAT2 identity = Identity();
    GLYPHMETRICS metrics{};
    const UINT character = static_cast<UINT>(code);
    const DWORD size = GetGlyphOutlineA(m_deviceContext, character, GGO_GRAY8_BITMAP, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR || size == 0)
    {
        // Blank glyphs (the space) have no bitmap, only an advance.
        if (GetGlyphOutlineA(m_deviceContext, character, GGO_METRICS, &metrics, 0, nullptr, &identity) != GDI_ERROR)
            glyph.advance = metrics.gmCellIncX;
        return glyph;
    }
    std::vector<uint8_t> bitmap(size);
    if (GetGlyphOutlineA(m_deviceContext, character, GGO_GRAY8_BITMAP, &metrics, size, bitmap.data(), &identity) ==
        GDI_ERROR)
        return glyph;

    glyph.advance = metrics.gmCellIncX;
    glyph.left = metrics.gmptGlyphOrigin.x;
    glyph.top = metrics.gmptGlyphOrigin.y;
    glyph.width = static_cast<int>(metrics.gmBlackBoxX);
    glyph.rows = static_cast<int>(metrics.gmBlackBoxY);
    // GDI's rows run top first, each padded to four bytes.
    const size_t pitch = (size_t(glyph.width) + 3) & ~size_t(3);
    // Keeps the copy below inside the bitmap: a glyph 5 wide has a pitch of 8, so 10 rows need 80
    // bytes. A glyph that fails this keeps its advance but has no pixels.
    if (pitch * size_t(glyph.rows) > bitmap.size())
    {
        glyph.width = glyph.rows = 0;
        return glyph;
    }
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
    for (int row = 0; row < glyph.rows; ++row)
    {
        const uint8_t* source = &bitmap[size_t(row) * pitch];
        uint8_t* target = &glyph.coverage[size_t(row) * size_t(glyph.width)];
        for (int x = 0; x < glyph.width; ++x)
        {
            const int level = source[x] > kGrayLevels ? kGrayLevels : source[x];
            // Scales 0..64 to 0..255, rounded to nearest: 64 gives 255, 32 gives 128 and 1 gives
            // 4.
            target[x] = static_cast<uint8_t>((level * 255 + kGrayLevels / 2) / kGrayLevels);
        }
    }
    return glyph;
}

std::vector<SGlyphImage> CGdiFace::GetGlyphImages(int first, int count)
{
    std::vector<SGlyphImage> glyphs;
    // Codes stay within 0..255. Subtracting count, rather than adding it to first, cannot
    // overflow: first 250 passes with a count of 6 and fails with 7.
    if (first < 0 || count < 0 || first > 256 - count)
        return glyphs;
    glyphs.reserve(size_t(count));
    // Selected once for the whole run, as Rasterise relies on it.
    CSelectedFont selected(m_deviceContext, m_font);
    for (int code = first; code < first + count; ++code) glyphs.push_back(Rasterise(code));
    return glyphs;
}

CGdiFonts::CGdiFonts() : m_deviceContext(CreateCompatibleDC(nullptr)) {}

CGdiFonts::~CGdiFonts()
{
    if (m_deviceContext)
        DeleteDC(m_deviceContext);
}

bool CGdiFonts::AddFontFile(const std::string& fileName)
{
    // FR_PRIVATE: the font is this process's alone and goes when it ends.
    return AddFontResourceExW(WidenUtf8(fileName).c_str(), FR_PRIVATE, nullptr) > 0;
}

bool CGdiFonts::RemoveFontFile(const std::string& fileName)
{
    // The flags have to match those the font was added with, or Windows does not remove it.
    return RemoveFontResourceExW(WidenUtf8(fileName).c_str(), FR_PRIVATE, nullptr) != 0;
}

std::unique_ptr<IFontFace> CGdiFonts::CreateFace(int pixelHeight, const std::string& faceName)
{
    // Zero would ask GDI for its default height, and a negative value would turn positive below
    // and mean the cell height instead.
    if (!m_deviceContext || pixelHeight <= 0)
        return nullptr;
    // A negative height asks for the em height, as FreeType's pixel size does.
    const HFONT font =
        CreateFontA(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, faceName.c_str());
    if (!font)
        return nullptr;
    // The face takes over the font and deletes it in its destructor; the device context is merely
    // borrowed.
    return std::make_unique<CGdiFace>(m_deviceContext, font);
}
