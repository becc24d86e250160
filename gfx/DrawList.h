#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/IntRect.h"

class CGLTexture;
class CGlyphLists;

// One drawing of a frame, as the screens ask for it through gfx/.
struct SDrawCommand
{
    enum class EKind : uint8_t
    {
        Quad,  // a textured quad: a sprite or a part of one
        Text,  // a text of a font
        Fill,  // a rectangle in one colour, blended
    };

    EKind kind = EKind::Fill;
    bool opaque = false;                         // Quad: drawn with blending off
    bool nearest = false;                        // Quad: sampled nearest, else linear
    CGLTexture* texture = nullptr;               // Quad
    const CGlyphLists* glyphs = nullptr;         // Text: the glyph lists of its font
    int x = 0, y = 0;                            // Quad, Fill: top-left corner; Text: start of the baseline
    int width = 0, height = 0;                   // Quad, Fill: size on the screen
    CIntRect texels{};                           // Quad: the rectangle of the texture's picture shown
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // Text: red, green, blue; Fill: and alpha
    uint32_t textStart = 0, textLength = 0;      // Text: its bytes in the list's text

    bool operator==(const SDrawCommand& other) const;
    bool operator!=(const SDrawCommand& other) const { return !(*this == other); }

    // The texels drawn one texel a pixel from (x, y).
    static SDrawCommand Quad(CGLTexture* texture, int x, int y, const CIntRect& texels, bool opaque, bool nearest);
    static SDrawCommand Fill(const CIntRect& rect, float red, float green, float blue, float alpha);
    // A text of textLength bytes, found from textStart in the text of its list.
    static SDrawCommand Text(const CGlyphLists* glyphs, int x, int y, float red, float green, float blue,
                             uint32_t textStart, uint32_t textLength);
};

// The drawings of one frame in the order asked for. Two lists are equal when
// they hold the same commands with the same texts: replayed on the same window,
// they leave the same pixels. Once its buffers have grown to a frame's size,
// recording again allocates nothing.
class CDrawList
{
public:
    void Clear();
    void Add(const SDrawCommand& command);
    // A text command; its bytes are copied into the list.
    void AddText(const CGlyphLists* glyphs, const std::string& text, int x, int y, float red, float green, float blue);

    bool operator==(const CDrawList& other) const;
    bool operator!=(const CDrawList& other) const { return !(*this == other); }

    const std::vector<SDrawCommand>& GetCommands() const { return m_commands; }
    std::size_t GetSize() const { return m_commands.size(); }

    // Draws every command into the current context, in order.
    void Replay() const;

    // Draws one command at once; text commands read their bytes from text.
    static void Execute(const SDrawCommand& command, const char* text);

private:
    std::vector<SDrawCommand> m_commands;
    std::string m_text;  // the bytes of every text command, one after another
};
