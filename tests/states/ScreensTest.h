#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gfx/BitmapFont.h"
#include "platform/MessageCodes.h"
#include "platform/freetype/FreeTypeFonts.h"
#include "states/GameState.h"
#include "states/SoundEffects.h"
#include "states/StateSwitcher.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TempFolder.h"

// What the screens of one test process draw on and run against: a headless
// context, the real font back end, a scripted clock and the switcher. The screens
// are single instances that live to process exit, so this is made before the
// first of them and destroyed after the last, as the main window is in the game.
// The real font back end, noting what the screens ask of it.
class CRecordingFonts : public IFontService
{
public:
    std::vector<std::string> calls;

    bool AddFontFile(const std::string& fileName) override
    {
        calls.push_back("add " + fileName);
        return m_real.AddFontFile(fileName);
    }
    bool RemoveFontFile(const std::string& fileName) override
    {
        calls.push_back("remove " + fileName);
        return m_real.RemoveFontFile(fileName);
    }
    std::unique_ptr<IFontFace> CreateFace(int pixelHeight, const std::string& faceName) override
    {
        calls.push_back("face " + faceName + " " + std::to_string(pixelHeight));
        return m_real.CreateFace(pixelHeight, faceName);
    }

private:
    CFreeTypeFonts m_real;
};

// A program of tests that draws the screens at more pixels a unit makes the
// surface that many times larger (KOLVANE_SCREENS_SURFACE_SCALE).
#ifndef KOLVANE_SCREENS_SURFACE_SCALE
#define KOLVANE_SCREENS_SURFACE_SCALE 1
#endif

struct CScreensEnvironment
{
    CHeadlessGL gl{CHeadlessGL::kWidth * KOLVANE_SCREENS_SURFACE_SCALE,
                   CHeadlessGL::kHeight* KOLVANE_SCREENS_SURFACE_SCALE};
    CRecordingFonts fonts;
    CScriptedPlatform platform;
    CStateSwitcher switcher;

    CScreensEnvironment()
    {
        platform.contextCurrent = true;
        platform.fonts = &fonts;
        CBitmapFont::ShareDeviceContext(&fonts);
        // The scripted sound notes every effect the screens play.
        switcher.GetSoundEffects().Load();
    }
    ~CScreensEnvironment() { CBitmapFont::ShareDeviceContext(nullptr); }

    static CScreensEnvironment& Get()
    {
        static CScreensEnvironment environment;
        return environment;
    }
};

// A test of the screens in a fresh working folder holding the test pictures,
// driven as the frame loop and the window drive the active screen.
class ScreensTest : public ::testing::Test
{
protected:
    CScreensEnvironment& env = CScreensEnvironment::Get();
    CTempFolder folder;
    CHeadlessGL& gl = env.gl;
    CScriptedPlatform& platform = env.platform;
    CStateSwitcher& switcher = env.switcher;

    // Flat colours of the test pictures (tests/states/data/make_pictures.py).
    static constexpr CHeadlessGL::Rgb kBackground{0, 0, 100};
    static constexpr CHeadlessGL::Rgb kMenuTitle{100, 100, 0};
    static constexpr CHeadlessGL::Rgb kItemPlate{0, 90, 0};
    static constexpr CHeadlessGL::Rgb kSelectedPlate{140, 0, 0};
    static constexpr CHeadlessGL::Rgb kPlayBackground{50, 50, 50};
    static constexpr CHeadlessGL::Rgb kScoresTitle{0, 100, 100};
    static constexpr CHeadlessGL::Rgb kNameLabel{90, 0, 90};
    static constexpr CHeadlessGL::Rgb kNameField{0, 0, 180};
    static constexpr CHeadlessGL::Rgb kScoreRow{90, 60, 0};
    static constexpr CHeadlessGL::Rgb kWhite{255, 255, 255};

    ScreensTest()
    {
        for (const auto& item : std::filesystem::directory_iterator(KOLVANE_STATES_TEST_DATA))
            if (item.path().extension() != ".py")
                std::filesystem::create_symlink(item.path(), folder.Path() / item.path().filename());
        // The game's own display font, which the play screen adds from its working folder.
        const std::filesystem::path font = std::filesystem::path(KOLVANE_ASSETS_DIR) / "01 Digitall.ttf";
        std::filesystem::create_symlink(font, folder.Path() / font.filename());
    }

    CGameState* Active() const { return switcher.Active(); }
    void Press(uint32_t key) { Active()->OnKeyDown(key); }
    void Type(uint32_t code) { Active()->OnChar(code); }
    // One pass of the frame loop at the scripted clock's time.
    void Frame()
    {
        Active()->OnUpdate(platform.now);
        gl.Clear();
        Active()->OnDraw();
    }
    CHeadlessGL::Image DrawScreen()
    {
        gl.Clear();
        Active()->OnDraw();
        // KOLVANE_SCREENS=folder keeps every screen a test looked at, to look at too.
        if (const char* keep = std::getenv("KOLVANE_SCREENS"))
        {
            static int shot = 0;
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            gl.SaveScreen(std::string(keep) + "/" + test->name() + "-" + std::to_string(shot++) + ".ppm");
        }
        return gl.ReadScreen();
    }

    // Pixels in [left, right) x [top, bottom) of exactly the given colour.
    static int Count(const CHeadlessGL::Image& image, CHeadlessGL::Rgb colour, int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += image.At(x, y) == colour;
        return n;
    }
};
