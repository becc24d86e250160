#pragma once

#include <string>

#include "platform/IntRect.h"

class CBitmapFont;

enum TextAlignment : int
{
    AlignLeft = 0,
    AlignCenter = 1,
    AlignRight = 2,
};

// A line of text placed in a screen rectangle: aligned horizontally, centred
// vertically by a fixed rule, measured afresh at every draw.
class CTextBox
{
public:
    // font is borrowed and must outlive the box. Text empty, colour white, AlignLeft.
    CTextBox(CBitmapFont* font, const CIntRect& rect);

    void SetText(const std::string& text) { m_text = text; }
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }
    void SetTextColor(float red, float green, float blue);

    // Measures and draws the text. Needs a current GL context.
    void Draw() const;

    // Where Draw puts the text's baseline start for a text of the given size.
    void GetTextOrigin(int textWidth, int textHeight, int& x, int& y) const;

    const std::string& GetText() const { return m_text; }

private:
    CBitmapFont* m_font;  // borrowed
    CIntRect m_rect;
    std::string m_text;
    TextAlignment m_alignment = AlignLeft;
    float m_red = 1.0f;
    float m_green = 1.0f;
    float m_blue = 1.0f;
};
