#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Sprite.h"
#include "states/GameState.h"
#include "states/HighScoreTable.h"
#include "states/SaveReport.h"
#include "states/ScoreFile.h"
#include "states/SingleInstance.h"

class CBitmapFont;

// The high-score screen: the table of best scores and, when the game that has
// just ended earned a place in it, the field where the player types a name.
class CHighScoreState : public CGameState
{
public:
    static constexpr int kMaxNameLength = 25;

    // The one high-score screen, built on the first call with that call's
    // switcher. Throws CException when a picture or the font cannot be made.
    static CHighScoreState* Instance(CStateSwitcher* switcher) { return SingleInstance<CHighScoreState>(switcher); }
    ~CHighScoreState() override;

    // The score offered for the table at the next OnEnter; 0 for none. It stays
    // pending until a name has been entered for it.
    void SetPendingScore(uint32_t score) { m_pendingScore = score; }
    uint32_t GetPendingScore() const { return m_pendingScore; }

    // Reads the table afresh and asks for a name when the pending score earns a place.
    void OnEnter() override;
    // While a name is typed: Backspace and Enter (which adds and saves the entry).
    // Otherwise Enter or Escape go back to the menu.
    void OnKeyDown(uint32_t key) override;
    // A held Enter does nothing: only a fresh press ends the name or leaves the
    // table, so the Enter that led here from the game over cannot do either.
    void OnKeyRepeat(uint32_t key) override;
    // Takes the codes 64 to 91 and 97 to 122 into the name, up to 25 characters.
    void OnChar(uint32_t code) override;
    // Background, title, every row of the table that reaches into the window and,
    // while typing, the name field; after a save with something to tell (it
    // failed, or a damaged file was kept aside), that line below the table.
    // Needs a current GL context.
    void OnDraw() override;

    bool IsEnteringName() const { return m_enteringName; }
    const std::string& GetName() const { return m_name; }

    // The table operations on the file "HighScores.txt" (see CScoreFile).
    void ReadTable() { m_table = m_file.Read(); }
    CSaveReport AddEntry(const std::string& name, uint32_t score) { return m_file.Add(m_table, {name, score}); }
    CSaveReport WriteTable() { return m_file.Write(m_table); }
    uint32_t LowestScore() const { return m_table.LowestScore(); }
    const CHighScoreTable& GetTable() const { return m_table; }
    // The line the screen shows about the last save; empty for none.
    const std::string& GetSaveLine() const { return m_saveLine; }

private:
    friend CHighScoreState* SingleInstance<CHighScoreState>(CStateSwitcher*);
    explicit CHighScoreState(CStateSwitcher* switcher);

    uint32_t m_pendingScore = 0;
    bool m_enteringName = false;
    std::string m_name;  // at most kMaxNameLength characters
    std::unique_ptr<CBitmapFont> m_font;
    CScoreFile m_file;
    CHighScoreTable m_table;
    std::string m_saveLine;  // what the last save has to tell, until the screen is left
    CSpriteRef m_background;
    CSpriteRef m_title;
    CSpriteRef m_row;
    CSpriteRef m_nameLabel;
    CSpriteRef m_nameField;
};
