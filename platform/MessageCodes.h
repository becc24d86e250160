#pragma once

#include <cstdint>

// The message and key vocabulary the game speaks, with the values Windows gives
// them, so every screen handles the same numbers on every platform. The Windows
// back end compiles with KOLVANE_WINDOWS_API and takes the same names, with the
// same values, from <windows.h> instead.

#ifndef KOLVANE_WINDOWS_API

constexpr uint32_t WM_SIZE = 0x0005;         // lParam: client width in the low 16 bits, height in the high 16
constexpr uint32_t WM_ACTIVATE = 0x0006;     // wParam's low 16 bits: WA_INACTIVE when the window is deactivated
constexpr uint32_t WM_KILLFOCUS = 0x0008;    // the window has lost the keyboard focus
constexpr uint32_t WM_PAINT = 0x000F;        // the window was exposed: what it showed is lost
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;  // wParam: 0 when another program's window becomes active
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_KEYDOWN = 0x0100;     // wParam: virtual-key code
constexpr uint32_t WM_KEYUP = 0x0101;       // wParam: virtual-key code
constexpr uint32_t WM_CHAR = 0x0102;        // wParam: character code 1 to 255
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;  // wParam: virtual-key code of a key pressed with Alt (or F10)

// Bit 30 of the lParam of WM_KEYDOWN and WM_CHAR, the previous key state: set
// when the key was already down, that is for an auto-repeat.
constexpr uint32_t KEY_PREVIOUS_STATE_BIT = 1u << 30;
// Bit 29 of the lParam of WM_SYSKEYDOWN, the context code: set when Alt is held.
constexpr uint32_t KEY_ALT_DOWN_BIT = 1u << 29;

// The wParam of WM_SIZE when the window has been minimised (its lParam then 0).
constexpr uint32_t SIZE_RESTORED = 0;
constexpr uint32_t SIZE_MINIMIZED = 1;
constexpr uint32_t WA_INACTIVE = 0;

constexpr uint32_t VK_BACK = 8;
constexpr uint32_t VK_TAB = 9;
constexpr uint32_t VK_CLEAR = 12;  // keypad 5 with NumLock off
constexpr uint32_t VK_RETURN = 13;
constexpr uint32_t VK_SHIFT = 16;
constexpr uint32_t VK_CONTROL = 17;
constexpr uint32_t VK_MENU = 18;
constexpr uint32_t VK_PAUSE = 19;
constexpr uint32_t VK_CAPITAL = 20;
constexpr uint32_t VK_ESCAPE = 27;
constexpr uint32_t VK_SPACE = 32;
constexpr uint32_t VK_PRIOR = 33;
constexpr uint32_t VK_NEXT = 34;
constexpr uint32_t VK_END = 35;
constexpr uint32_t VK_HOME = 36;
constexpr uint32_t VK_LEFT = 37;
constexpr uint32_t VK_UP = 38;
constexpr uint32_t VK_RIGHT = 39;
constexpr uint32_t VK_DOWN = 40;
constexpr uint32_t VK_INSERT = 45;
constexpr uint32_t VK_DELETE = 46;
// Digits are '0'..'9' (0x30-0x39) and letters 'A'..'Z' (0x41-0x5A), as on Windows.
constexpr uint32_t VK_NUMPAD0 = 0x60;
constexpr uint32_t VK_MULTIPLY = 0x6A;
constexpr uint32_t VK_ADD = 0x6B;
constexpr uint32_t VK_SUBTRACT = 0x6D;
constexpr uint32_t VK_DECIMAL = 0x6E;
constexpr uint32_t VK_DIVIDE = 0x6F;
constexpr uint32_t VK_F1 = 0x70;
constexpr uint32_t VK_F11 = 0x7A;
constexpr uint32_t VK_NUMLOCK = 0x90;
constexpr uint32_t VK_SCROLL = 0x91;
constexpr uint32_t VK_OEM_1 = 0xBA;  // ;:
constexpr uint32_t VK_OEM_PLUS = 0xBB;
constexpr uint32_t VK_OEM_COMMA = 0xBC;
constexpr uint32_t VK_OEM_MINUS = 0xBD;
constexpr uint32_t VK_OEM_PERIOD = 0xBE;
constexpr uint32_t VK_OEM_2 = 0xBF;  // /?
constexpr uint32_t VK_OEM_3 = 0xC0;  // `~
constexpr uint32_t VK_OEM_4 = 0xDB;  // [{
constexpr uint32_t VK_OEM_5 = 0xDC;  // \|
constexpr uint32_t VK_OEM_6 = 0xDD;  // ]}
constexpr uint32_t VK_OEM_7 = 0xDE;  // '"
#endif

// Builds a WM_SIZE lParam from a client size.
constexpr uint32_t MakeSizeParam(int width, int height)
{
    return (static_cast<uint32_t>(width) & 0xFFFFu) | ((static_cast<uint32_t>(height) & 0xFFFFu) << 16);
}
