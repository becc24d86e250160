/*
 * Runs the main menu: the arrow keys move a selection index, Enter acts on it, and drawing shows
 * it by the choice of plate. Whether a game can be resumed is asked afresh of the play state when
 * needed, and the answer decides the skipping of Resume game, its colour and the opening
 * selection. The play state is fetched at the first New game and its pointer kept for later
 * visits.
 */
#include "states/MenuState.h"

#include "gfx/BitmapFont.h"
#include "gfx/TextBox.h"
#include "gfx/TextureCache.h"
#include "platform/MessageCodes.h"
#include "platform/Platform.h"
#include "states/HighScoreState.h"
#include "states/PlayState.h"
#include "states/SoundEffects.h"

namespace
{
constexpr int kPlateX = 209;
constexpr int kFirstPlateY = 150;
constexpr int kPlateStep = 100;
constexpr int kPlateWidth = 382;
constexpr int kPlateHeight = 57;
constexpr float kGrey = 0.5f;

// Indexed by the Item values, so the order here must match the enum.
const char* const kItemNames[CMenuState::kItemCount] = {"New game", "Resume game", "High scores", "Exit"};

const char kBackgroundFile[] = "MainBackground.png";
const char kTitleFile[] = "MenuTitle.png";
const char kItemsFile[] = "MenuItems.png";
}  // namespace

void CMenuState::PrefetchPictures()
{
    CTextureCache::Instance().Prefetch({kBackgroundFile, kTitleFile, kItemsFile});
}

CMenuState::CMenuState(CStateSwitcher* switcher) : CGameState(switcher)
{
    m_font = std::make_unique<CBitmapFont>();
    m_font->Create(30, "Verdana");
    m_background = CreateSprite(kBackgroundFile, {0, 600, 0, 800});
    m_title = CreateSprite(kTitleFile, {0, 600, 0, 800});
    m_itemPlate = CreateSprite(kItemsFile, {0, 57, 0, 382});
    m_selectedPlate = CreateSprite(kItemsFile, {58, 114, 0, 382});
    for (int i = 0; i < kItemCount; ++i)
    {
        const int top = kFirstPlateY + kPlateStep * i;
        m_itemTexts[i] =
            std::make_unique<CTextBox>(m_font.get(), CIntRect{top, top + kPlateHeight, kPlateX, kPlateX + kPlateWidth});
        m_itemTexts[i]->SetAlignment(AlignCenter);
        m_itemTexts[i]->SetText(kItemNames[i]);
    }
}

CMenuState::~CMenuState()
{
    // The text boxes were given the raw font pointer, so they go before the font.
    for (auto& text : m_itemTexts) text.reset();
    m_font.reset();
}

bool CMenuState::IsGameInProgress() const
{
    // The pointer stays null until the first New game; a game left with Escape still counts as in
    // progress.
    return m_playState && !m_playState->IsGameOver();
}

void CMenuState::OnKeyDown(uint32_t key)
{
    switch (key)
    {
        case VK_RETURN:
            CarryOutSelectedItem();
            break;
        case VK_UP:
            PlayEffect(ESoundEffect::MenuMove);
            // Up from 0 wraps to 3. From High scores (2) it reaches 1, which becomes 0 when there
            // is no game to resume.
            m_selectedItem = m_selectedItem == 0 ? kItemCount - 1 : m_selectedItem - 1;
            if (m_selectedItem == ResumeGame && !IsGameInProgress())
                m_selectedItem = NewGame;
            break;
        case VK_DOWN:
            PlayEffect(ESoundEffect::MenuMove);
            // Down from 3 wraps to 0; from 0 it reaches 1, or 2 with no game to resume.
            m_selectedItem = m_selectedItem == kItemCount - 1 ? 0 : m_selectedItem + 1;
            if (m_selectedItem == ResumeGame && !IsGameInProgress())
                m_selectedItem = HighScores;
            break;
        default:
            break;
    }
}

void CMenuState::CarryOutSelectedItem()
{
    // Before the switch: the new screen's own first sound, if any, comes after it.
    // A new game starts in silence, whatever the last one left ringing.
    if (m_selectedItem == NewGame)
        StopEffects();
    // Resume game without a game makes no sound, as the switch below then does nothing.
    if (m_selectedItem != ResumeGame || IsGameInProgress())
        PlayEffect(ESoundEffect::MenuChoose);
    switch (m_selectedItem)
    {
        case NewGame:
            if (!m_playState)
                m_playState = CPlayState::Instance(GetSwitcher());
            // The same play state serves every game, so without this the previous score and matrix
            // would carry over.
            m_playState->Reset();
            SwitchState(m_playState);
            break;
        case ResumeGame:
            if (IsGameInProgress())
                SwitchState(m_playState);
            break;
        case HighScores:
            SwitchState(CHighScoreState::Instance(GetSwitcher()));
            break;
        case Exit:
            PostQuitMessage(0);
            break;
        default:
            break;
    }
}

// Escape does not pause the game, so after it the menu opens on New game, with Resume game white
// and one Down away.
void CMenuState::OnEnter()
{
    // A player who comes back to a game that paused itself wants it back: Enter
    // must not throw it away.
    m_selectedItem = IsGameInProgress() && m_playState->IsPaused() ? ResumeGame : NewGame;
    const float shade = IsGameInProgress() ? 1.0f : kGrey;
    m_itemTexts[ResumeGame]->SetTextColor(shade, shade, shade);
}

void CMenuState::OnDraw()
{
    m_background->DrawAt(0, 0);
    m_title->DrawAt(0, 0);
    for (int i = 0; i < kItemCount; ++i)
    {
        const CSpriteRef& plate = i == m_selectedItem ? m_selectedPlate : m_itemPlate;
        plate->DrawAt(kPlateX, kFirstPlateY + kPlateStep * i);
    }
    // Drawn after the plates, so that the texts lie on top.
    for (const auto& text : m_itemTexts) text->Draw();
}
