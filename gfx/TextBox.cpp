/*
 * Places a text within a rectangle and hands it to a borrowed font, measuring it at each draw so a
 * changed text needs no other update.
 */
#include "gfx/TextBox.h"

#include "gfx/BitmapFont.h"

CTextBox::CTextBox(CBitmapFont* font, const CIntRect& rect) : m_font(font), m_rect(rect) {}

void CTextBox::SetTextColor(float red, float green, float blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
}

void CTextBox::Draw() const
{
    const CIntRect size = m_font->MeasureText(m_text);
    int x = 0;
    int y = 0;
    GetTextOrigin(size.right - size.left, size.bottom - size.top, x, y);
    m_font->DrawTextAt(m_text, x, y, m_red, m_green, m_blue);
}

void CTextBox::GetTextOrigin(int textWidth, int textHeight, int& x, int& y) const
{
    // Each halving truncates on its own: a box 31 high with a text 25 high gives 15 + 12.
    y = m_rect.top + (m_rect.bottom - m_rect.top) / 2 + textHeight / 2 - 5;
    // Negative when the text is wider than the box: a text of 120 in a box of 100 gives -20, so
    // centring starts it 10 pixels left of the box and right alignment 20.
    const int free = (m_rect.right - m_rect.left) - textWidth;
    switch (m_alignment)
    {
        case AlignCenter:
            x = m_rect.left + free / 2;
            break;
        case AlignRight:
            x = m_rect.left + free;
            break;
        default:
            x = m_rect.left;
            break;
    }
}
