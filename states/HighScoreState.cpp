#include "states/HighScoreState.h"

#include "gfx/BitmapFont.h"
#include "gfx/Screen.h"
#include "gfx/TextBox.h"
#include "platform/MessageCodes.h"
#include "platform/Platform.h"
#include "states/MenuState.h"
#include "states/SoundEffects.h"
#include "states/TextFit.h"

namespace
{
constexpr int kFirstRowY = 135;
constexpr int kRowStep = 35;
constexpr int kRowHeight = 30;
constexpr int kRowLeft = 110;
constexpr int kRowRight = 690;
// A name ends this far before its row's score at the latest.
constexpr int kNameScoreGap = 12;
// The name typed starts at x 250 in the field drawn from x 230 and 350 wide; it
// keeps the same margin at the field's end.
constexpr int kTypedNameX = 250;
constexpr int kTypedNameWidth = 230 + 350 - 20 - kTypedNameX;
// What a save has to tell stands where the name field was, below the tenth row
// (y 450 to 480), in the counters' orange so that it is not read as a row.
constexpr CIntRect kSaveLineRect{530, 560, 20, 780};

bool IsNameCharacter(uint32_t code)
{
    return (code >= 64 && code <= 91) || (code >= 97 && code <= 122);
}
}  // namespace

CHighScoreState::CHighScoreState(CStateSwitcher* switcher) : CGameState(switcher), m_file(Platform().GetScoreFileName())
{
    m_font = std::make_unique<CBitmapFont>();
    m_font->Create(20, "Verdana");
    m_background = CreateSprite("MainBackground.png", {0, 600, 0, 800});
    m_title = CreateSprite("ScoresTitle.png", {0, 600, 0, 800});
    m_row = CreateSprite("HighScoreItems.png", {70, 99, 0, 600});
    m_nameLabel = CreateSprite("HighScoreItems.png", {0, 39, 0, 150});
    m_nameField = CreateSprite("HighScoreItems.png", {40, 69, 0, 350});
}

CHighScoreState::~CHighScoreState()
{
    // The font first, then the sprites and the table, as the members go.
    m_font.reset();
}

void CHighScoreState::OnEnter()
{
    m_saveLine.clear();
    ReadTable();
    if (m_table.Qualifies(m_pendingScore))
        m_enteringName = true;
}

void CHighScoreState::OnKeyDown(uint32_t key)
{
    if (m_enteringName)
    {
        if (key == VK_BACK && !m_name.empty())
        {
            m_name.pop_back();
        }
        else if (key == VK_RETURN)
        {
            // Only a name that reached the file is heard as saved; a save that
            // failed, or kept a damaged file aside, says so on the screen.
            const CSaveReport saved = AddEntry(m_name, m_pendingScore);
            if (saved.IsSaved())
                PlayEffect(ESoundEffect::NameSaved);
            m_saveLine = saved.ScreenLine();
            m_pendingScore = 0;
            m_enteringName = false;
            m_name.clear();
        }
        return;
    }
    if (key == VK_RETURN || key == VK_ESCAPE)
        SwitchState(CMenuState::Instance(GetSwitcher()));
}

void CHighScoreState::OnKeyRepeat(uint32_t key)
{
    if (key != VK_RETURN)
        OnKeyDown(key);
}

void CHighScoreState::OnChar(uint32_t code)
{
    if (m_enteringName && static_cast<int>(m_name.size()) < kMaxNameLength && IsNameCharacter(code))
        m_name.push_back(static_cast<char>(code));
}

void CHighScoreState::OnDraw()
{
    m_background->DrawAt(0, 0);
    m_title->DrawAt(0, 0);

    // A table read from a long file may hold many more rows than the window;
    // those below its bottom edge are not drawn at all.
    const int visibleBottom = GetVisibleArea().bottom;
    int y = kFirstRowY;
    for (const HighScoreEntry& entry : m_table.GetEntries())
    {
        if (y >= visibleBottom)
            break;
        m_row->DrawAt(100, y);
        CTextBox box(m_font.get(), {y, y + kRowHeight, kRowLeft, kRowRight});
        box.SetTextColor(1.0f, 1.0f, 1.0f);
        const std::string score = std::to_string(entry.score);
        const CIntRect scoreSize = m_font->MeasureText(score);
        // A long name is cut before the score, never drawn over it.
        const int nameWidth = kRowRight - kRowLeft - (scoreSize.right - scoreSize.left) - kNameScoreGap;
        box.SetAlignment(AlignLeft);
        box.SetText(FitTextStart(*m_font, entry.name, nameWidth));
        box.Draw();
        box.SetAlignment(AlignRight);
        box.SetText(score);
        box.Draw();
        y += kRowStep;
    }

    if (m_enteringName)
    {
        m_nameLabel->DrawAt(50, 525);
        m_nameField->DrawAt(230, 530);
        // The end of a long name, where the typing goes on, stays in the field.
        m_font->DrawTextAt(FitTextEnd(*m_font, m_name, kTypedNameWidth), kTypedNameX, 550, 1.0f, 1.0f, 1.0f);
    }
    else if (!m_saveLine.empty())
    {
        CTextBox line(m_font.get(), kSaveLineRect);
        line.SetTextColor(1.0f, 0.588f, 0.039f);
        line.SetAlignment(AlignCenter);
        line.SetText(FitTextStart(*m_font, m_saveLine, kSaveLineRect.right - kSaveLineRect.left));
        line.Draw();
    }
}
