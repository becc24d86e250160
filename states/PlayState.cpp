#include "states/PlayState.h"

#include "game/GameMatrix.h"
#include "game/MultiplierBar.h"
#include "game/Tetrad.h"
#include "gfx/BitmapFont.h"
#include "gfx/Screen.h"
#include "gfx/TextBox.h"
#include "platform/MessageCodes.h"
#include "platform/Platform.h"
#include "states/HighScoreState.h"
#include "states/MenuState.h"
#include "states/SoundEffects.h"
#include "states/StateSwitcher.h"

namespace
{
const char kFontFile[] = "01 Digitall.ttf";
const char kFontFace[] = "01 Digitall";
constexpr int kFontHeight = 20;

constexpr CIntRect kScoreRect{145, 210, 620, 730};
constexpr CIntRect kLinesRect{320, 385, 620, 730};
constexpr CIntRect kLevelRect{500, 565, 620, 730};
constexpr CIntRect kPreviewRect{165, 220, 80, 225};
constexpr CIntRect kMultiplierRect{330, 450, 50, 235};
constexpr CIntRect kBackgroundRegion{0, 600, 0, 800};

constexpr float kOrange[3] = {1.0f, 0.588f, 0.039f};
constexpr int kLinesPerLevel = 10;
constexpr double kIntervalFactor = 0.8;

// Points before the level and multiplier are applied. Two rows at level 3 with multiplier 2 give
// 100 * 4 * 2 = 800; a count outside 1 to 4 scores nothing.
uint32_t BasePoints(int count)
{
    switch (count)
    {
        case 1:
            return 40;
        case 2:
            return 100;
        case 3:
            return 300;
        case 4:
            return 1200;
        default:
            return 0;
    }
}

std::unique_ptr<CTextBox> MakeNumberBox(CBitmapFont* font, const CIntRect& rect)
{
    auto box = std::make_unique<CTextBox>(font, rect);
    box->SetAlignment(AlignCenter);
    box->SetTextColor(kOrange[0], kOrange[1], kOrange[2]);
    return box;
}
}  // namespace

CPlayState::CPlayState(CStateSwitcher* switcher) : CGameState(switcher)
{
    // Without the file the face name still gives the system's substitute.
    Platform().Fonts().AddFontFile(kFontFile);
    m_matrix = std::make_unique<CGameMatrix>(this, switcher->GetNewGameDeal(), &m_clock);
    m_font = std::make_unique<CBitmapFont>();
    m_font->Create(kFontHeight, kFontFace);
    m_multiplierBar = std::make_unique<CMultiplierBar>(m_font.get(), kMultiplierRect, &m_clock);
    m_scoreBox = MakeNumberBox(m_font.get(), kScoreRect);
    m_linesBox = MakeNumberBox(m_font.get(), kLinesRect);
    m_levelBox = MakeNumberBox(m_font.get(), kLevelRect);
    m_background = CreateSprite("PlayBckgnd.png", kBackgroundRegion);
}

CPlayState::~CPlayState()
{
    m_matrix.reset();
    m_multiplierBar.reset();
    m_scoreBox.reset();
    m_linesBox.reset();
    m_levelBox.reset();
    m_font.reset();
    // At process exit the platform may already be gone, and the font file with it.
    if (IsPlatformInstalled())
        Platform().Fonts().RemoveFontFile(kFontFile);
}

void CPlayState::Reset()
{
    m_lines = 0;
    m_level = 0;
    m_score = 0;
    m_gameOver = false;
    m_clock.Reset();
    m_matrix->Reset();
    m_multiplierBar->Reset();
}

void CPlayState::OnKeyDown(uint32_t key)
{
    switch (key)
    {
        case VK_RETURN:
            if (m_gameOver)
            {
                CHighScoreState* highScores = CHighScoreState::Instance(GetSwitcher());
                highScores->SetPendingScore(m_score);
                SwitchState(highScores);
            }
            break;
        case VK_ESCAPE:
            SwitchState(CMenuState::Instance(GetSwitcher()));
            break;
        case VK_LEFT:
            if (!m_gameOver && m_matrix->GetCurrentTetrad() && m_matrix->GetCurrentTetrad()->TryMoveLeft())
                PlayEffect(ESoundEffect::TetradMove);
            break;
        case VK_UP:
            if (!m_gameOver && m_matrix->GetCurrentTetrad())
                PlayEffect(m_matrix->GetCurrentTetrad()->TryRotate() ? ESoundEffect::Turn : ESoundEffect::TurnRefused);
            break;
        case VK_RIGHT:
            if (!m_gameOver && m_matrix->GetCurrentTetrad() && m_matrix->GetCurrentTetrad()->TryMoveRight())
                PlayEffect(ESoundEffect::TetradMove);
            break;
        case VK_DOWN:
            if (!m_gameOver)
                StepDown(true);
            break;
        default:
            break;
    }
}

void CPlayState::OnFocusLost()
{
    if (m_gameOver)
        return;
    // The player did not choose to leave: nothing of the game may run on while
    // they are away. A line removal under way waits too, as it goes on only
    // while the play screen is drawn.
    m_clock.Pause();
    SwitchState(CMenuState::Instance(GetSwitcher()));
}

void CPlayState::OnEnter()
{
    m_clock.Resume();
}

void CPlayState::OnUpdate(uint32_t tick)
{
    if (m_gameOver)
        return;
    const uint32_t now = m_clock.At(tick);
    // Measured as time since the last step, so the step keeps its rhythm when the
    // tick count wraps round between the two.
    const uint32_t sinceLastStep = now - m_matrix->GetLastStepTick();
    if (!m_matrix->IsGameOver() && sinceLastStep > static_cast<uint32_t>(m_matrix->GetFallInterval()))
        StepDown(false);
    const int multiplier = m_multiplierBar->GetMultiplier();
    m_multiplierBar->Update(now);
    if (m_multiplierBar->GetMultiplier() < multiplier)
        PlayEffect(ESoundEffect::MultiplierDown);
}

void CPlayState::StepDown(bool byPlayer)
{
    // A tetrad that locks is deleted inside the step, so the lock shows as the
    // current tetrad changing to none (rows blink) or to the one that was next.
    const CTetrad* falling = m_matrix->GetCurrentTetrad();
    const CTetrad* next = m_matrix->GetNextTetrad();
    m_rowsFound = 0;
    m_stepping = true;
    m_matrix->StepDown();
    m_stepping = false;
    if (!falling)
        return;  // rows blink: the step only restarted the fall timer
    const CTetrad* now = m_matrix->GetCurrentTetrad();
    if (now != nullptr && now != next)
    {
        if (byPlayer)
            PlayEffect(ESoundEffect::TetradMove);
        return;
    }
    PlayEffect(ESoundEffect::Lock);
    if (m_rowsFound > 0)
        PlayEffect(RowsEffect(m_rowsFound));
    if (m_gameOver)
        PlayEffect(ESoundEffect::GameOver);
}

void CPlayState::OnDraw()
{
    m_background->DrawAt(0, 0);
    // Drawing the matrix may end a line removal and score it, so the numbers come after.
    m_matrix->Draw();

    m_scoreBox->SetText(std::to_string(m_score));
    m_scoreBox->Draw();
    m_linesBox->SetText(std::to_string(m_lines));
    m_linesBox->Draw();
    m_levelBox->SetText(std::to_string(m_level));
    m_levelBox->Draw();

    if (CTetrad* next = m_matrix->GetNextTetrad())
        next->DrawCentered(kPreviewRect);
    m_multiplierBar->Draw();

    // Drawn last, so the half-transparent black dims the whole finished game beneath the words.
    if (m_gameOver)
        DrawGameOverOverlay();
}

void CPlayState::DrawGameOverOverlay() const
{
    FillRect({0, 600, 0, 800}, 0.0f, 0.0f, 0.0f, 0.5f);
    m_font->DrawTextAt("GAME OVER", 340, 200, 1.0f, 1.0f, 1.0f);
    m_font->DrawTextAt("Press Enter to continue", 285, 300, 1.0f, 1.0f, 1.0f);
}

// Counts one row per call; StepDown picks the row sound from the total. The bar is paused while
// the rows await removal.
void CPlayState::OnFullRowFound()
{
    ++m_rowsFound;
    m_multiplierBar->Pause();
}

void CPlayState::OnRowsCleared(int count)
{
    m_lines += count;
    m_score += BasePoints(count) * static_cast<uint32_t>(m_level + 1) *
               static_cast<uint32_t>(m_multiplierBar->GetMultiplier());
    if (m_lines / kLinesPerLevel > m_level)
    {
        ++m_level;
        m_matrix->SetFallInterval(static_cast<int>(m_matrix->GetFallInterval() * kIntervalFactor));
        PlayEffect(ESoundEffect::LevelUp);
    }
    const int multiplier = m_multiplierBar->GetMultiplier();
    m_multiplierBar->RaiseMultiplier();
    if (m_multiplierBar->GetMultiplier() > multiplier)
        PlayEffect(ESoundEffect::MultiplierUp);
}

void CPlayState::OnSpawnBlocked()
{
    m_gameOver = true;
    m_multiplierBar->Pause();
    if (!m_stepping)
        PlayEffect(ESoundEffect::GameOver);
}
