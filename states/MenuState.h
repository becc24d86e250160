#pragma once

#include <cstdint>
#include <memory>

#include "gfx/Sprite.h"
#include "states/GameState.h"
#include "states/SingleInstance.h"

class CBitmapFont;
class CPlayState;
class CTextBox;

// The main menu and the first screen: "New game", "Resume game" (grey and
// skipped while no game is in progress), "High scores" and "Exit".
class CMenuState : public CGameState
{
public:
    static constexpr int kItemCount = 4;
    enum Item : int
    {
        NewGame = 0,
        ResumeGame = 1,
        HighScores = 2,
        Exit = 3,
    };

    // The one menu, built on the first call with that call's switcher. Throws
    // CException when a picture or the font cannot be made.
    static CMenuState* Instance(CStateSwitcher* switcher) { return SingleInstance<CMenuState>(switcher); }
    // Starts decoding the menu's pictures on threads of their own, before the
    // menu is made (while the window and its context are set up).
    static void PrefetchPictures();
    ~CMenuState() override;

    // Up and Down move the selection round the items, Enter carries it out.
    void OnKeyDown(uint32_t key) override;
    // Background, title, the four plates and their texts. Needs a current GL context.
    void OnDraw() override;
    // Selects "Resume game" when the game in progress stands paused (the window
    // lost the focus), else "New game"; greys or whitens "Resume game".
    void OnEnter() override;

    int GetSelectedItem() const { return m_selectedItem; }
    // A game is in progress while the play state exists and its game is not over.
    bool IsGameInProgress() const;

private:
    friend CMenuState* SingleInstance<CMenuState>(CStateSwitcher*);
    explicit CMenuState(CStateSwitcher* switcher);

    void CarryOutSelectedItem();

    std::unique_ptr<CBitmapFont> m_font;
    int m_selectedItem = NewGame;
    CPlayState* m_playState = nullptr;  // the single play state once a game was started; not owned
    CSpriteRef m_background;
    CSpriteRef m_title;
    CSpriteRef m_itemPlate;
    CSpriteRef m_selectedPlate;
    std::unique_ptr<CTextBox> m_itemTexts[kItemCount];
};
