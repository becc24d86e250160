/*
 * Turns one SDL event at a time into Windows-style messages, appended to the caller's vector.
 * Translate first passes the event to the controller code, then handles keys, text, quit and
 * window changes itself with the help of the lookup functions. Two flags carry state between
 * calls: whether the text that follows a key press is to be swallowed, and whether Enter went down
 * together with Alt. Events therefore have to come in the order SDL delivered them.
 */
#include "platform/sdl/EventTranslation.h"

#include "platform/MessageCodes.h"

namespace
{
// The character Windows makes of a key press itself (SDL gives no text for these).
uint32_t ControlCharacter(uint32_t virtualKey)
{
    // For these four keys the virtual-key code and the character code are the same number, so the
    // key can be returned as the character.
    switch (virtualKey)
    {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            return virtualKey;
        default:
            return 0;
    }
}

// Keys that Windows hands out as WM_SYSKEYDOWN and WM_SYSKEYUP. The right Alt is
// left out: on many layouts it is AltGr, which types ordinary characters.
bool IsSystemKey(const SDL_Keysym& key)
{
    return key.sym == SDLK_F10 || (key.mod & KMOD_LALT) != 0;
}

// With NumLock off, Windows hands out the keypad's digit and point keys as the
// keys printed beside them: arrows, Home, End, Page Up and Down, Insert, Delete.
uint32_t VirtualKeyOf(const SDL_Keysym& key)
{
    if ((key.mod & KMOD_NUM) == 0)
    {
        switch (key.sym)
        {
            case SDLK_KP_0:
                return VK_INSERT;
            case SDLK_KP_1:
                return VK_END;
            case SDLK_KP_2:
                return VK_DOWN;
            case SDLK_KP_3:
                return VK_NEXT;
            case SDLK_KP_4:
                return VK_LEFT;
            case SDLK_KP_5:
                return VK_CLEAR;
            case SDLK_KP_6:
                return VK_RIGHT;
            case SDLK_KP_7:
                return VK_HOME;
            case SDLK_KP_8:
                return VK_UP;
            case SDLK_KP_9:
                return VK_PRIOR;
            case SDLK_KP_PERIOD:
                return VK_DELETE;
            default:
                // Only the digits and the point depend on NumLock. The keypad's other keys, Enter
                // and plus among them, go on to the plain table.
                break;
        }
    }
    return VirtualKeyFromSdl(key.sym);
}

// Decodes the UTF-8 text of a text-input event into code points; a malformed
// sequence yields 0xFFFD, which the caller drops like any code above 255.
template <class TEmit>
void DecodeUtf8(const char* text, TEmit emit)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        // The first byte gives the length of the sequence, and the mask strips its length bits.
        // For the bytes C3 A9, 0xC3 & 0x1F leaves 3 with one byte to follow; 3 << 6 is 192, and
        // the low six bits of 0xA9 add 41, which makes 233.
        uint32_t code = *p;
        int continuation = 0;
        if (code >= 0xF0 && code < 0xF8)
        {
            code &= 0x07;
            continuation = 3;
        }
        else if (code >= 0xE0)
        {
            code &= 0x0F;
            continuation = 2;
        }
        else if (code >= 0xC0)
        {
            code &= 0x1F;
            continuation = 1;
        }
        else if (code >= 0x80)
        {
            // A continuation byte with no first byte before it. It is consumed alone, so decoding
            // resumes at the next byte.
            code = 0xFFFD;
        }
        ++p;
        for (; continuation > 0; --continuation)
        {
            // The terminating zero fails this test too, so a sequence cut short at the end of the
            // text never carries p past it. The byte that fails is not consumed but decoded
            // afresh: C3 41 yields 0xFFFD and then 'A'.
            if ((*p & 0xC0) != 0x80)
            {
                code = 0xFFFD;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
            ++p;
        }
        emit(code);
    }
}
}  // namespace

uint32_t VirtualKeyFromSdl(SDL_Keycode key)
{
    // SDL names letter keys by their lower-case characters and Windows by the upper-case ones, so
    // the distance from 'a' is carried over: SDLK_c becomes 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<uint32_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<uint32_t>(key - SDLK_F1);
    // SDL places keypad 0 after keypad 9, not before 1 as Windows does, so 0 cannot join this
    // range and has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<uint32_t>(key - SDLK_KP_1);

    switch (key)
    {
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        // Both Enter keys share one code, so the Alt+Enter handling in Translate covers the
        // keypad's as well.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_PAUSE:
            return VK_PAUSE;
        case SDLK_CAPSLOCK:
            return VK_CAPITAL;
        case SDLK_NUMLOCKCLEAR:
            return VK_NUMLOCK;
        case SDLK_SCROLLLOCK:
            return VK_SCROLL;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_KP_0:
            return VK_NUMPAD0;
        case SDLK_KP_MULTIPLY:
            return VK_MULTIPLY;
        case SDLK_KP_PLUS:
            return VK_ADD;
        case SDLK_KP_MINUS:
            return VK_SUBTRACT;
        case SDLK_KP_PERIOD:
            return VK_DECIMAL;
        case SDLK_KP_DIVIDE:
            return VK_DIVIDE;
        case SDLK_SEMICOLON:
            return VK_OEM_1;
        case SDLK_EQUALS:
            return VK_OEM_PLUS;
        case SDLK_COMMA:
            return VK_OEM_COMMA;
        case SDLK_MINUS:
            return VK_OEM_MINUS;
        case SDLK_PERIOD:
            return VK_OEM_PERIOD;
        case SDLK_SLASH:
            return VK_OEM_2;
        case SDLK_BACKQUOTE:
            return VK_OEM_3;
        case SDLK_LEFTBRACKET:
            return VK_OEM_4;
        case SDLK_BACKSLASH:
            return VK_OEM_5;
        case SDLK_RIGHTBRACKET:
            return VK_OEM_6;
        case SDLK_QUOTE:
            return VK_OEM_7;
        default:
            return 0;
    }
}

void CSdlEventTranslator::Translate(const SDL_Event& event, std::vector<PlatformMessage>& out)
{
    // This runs ahead of the switch, so when the focus is lost, whatever the controller code
    // appends comes before WM_KILLFOCUS.
    TranslateController(event, out);
    switch (event.type)
    {
        case SDL_KEYDOWN:
        {
            // Set anew at each press, not only for system keys: F10 types no text that would clear
            // the flag, so the next ordinary press has to, or its own text would be swallowed.
            m_dropText = IsSystemKey(event.key.keysym);
            const uint32_t virtualKey = VirtualKeyOf(event.key.keysym);
            // Alt+Enter is a system key on Windows with either Alt; its release
            // follows it there.
            if (virtualKey == VK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0)
            {
                // IsSystemKey does not count the right Alt, so the flag is set here for that case.
                m_dropText = true;
                m_altEnterHeld = true;
                out.push_back(
                    {WM_SYSKEYDOWN, VK_RETURN, KEY_ALT_DOWN_BIT | (event.key.repeat ? KEY_PREVIOUS_STATE_BIT : 0)});
                // Leaving here keeps WM_KEYDOWN and the character 13 from following the system
                // message.
                break;
            }
            // A key without a code gives no key message, but its text still arrives through
            // SDL_TEXTINPUT because m_dropText stays false.
            if (virtualKey == 0 || m_dropText)
                break;
            const uint32_t keyState = event.key.repeat ? KEY_PREVIOUS_STATE_BIT : 0;
            out.push_back({WM_KEYDOWN, virtualKey, keyState});
            if (const uint32_t character = ControlCharacter(virtualKey))
                out.push_back({WM_CHAR, character, keyState});
            break;
        }
        case SDL_KEYUP:
        {
            const uint32_t virtualKey = VirtualKeyOf(event.key.keysym);
            // Alt may be let go before Enter, so the modifiers at the release cannot tell whose
            // release it is; the flag from the press can. Without it a WM_KEYUP would arrive with
            // no WM_KEYDOWN before it.
            if (virtualKey == VK_RETURN && m_altEnterHeld)
            {
                m_altEnterHeld = false;
                break;
            }
            if (virtualKey != 0 && !IsSystemKey(event.key.keysym))
                out.push_back({WM_KEYUP, virtualKey, 0});
            break;
        }
        case SDL_TEXTINPUT:
            // One text event is dropped for each press. An auto-repeat is another SDL_KEYDOWN and
            // sets the flag again.
            if (m_dropText)
            {
                m_dropText = false;
                break;
            }
            DecodeUtf8(event.text.text,
                       [&out](uint32_t code)
                       {
                           // One event may hold several characters, each judged by itself: code
                           // 233 passes, while the euro sign, 8364, is dropped.
                           if (code >= 1 && code <= 255)
                               out.push_back({WM_CHAR, code, 0});
                       });
            break;
        case SDL_QUIT:
            out.push_back({WM_CLOSE, 0, 0});
            break;
        case SDL_WINDOWEVENT:
            // SDL sends SIZE_CHANGED for sizes set by the program as well as by the user; data1 is
            // the new width and data2 the new height.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                out.push_back({WM_CLOSE, 0, 0});
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                out.push_back({WM_SIZE, SIZE_RESTORED, MakeSizeParam(event.window.data1, event.window.data2)});
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                out.push_back({WM_KILLFOCUS, 0, 0});
            else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                out.push_back({WM_SIZE, SIZE_MINIMIZED, 0});
            // What the window showed may be gone: Windows would ask it to paint.
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                     event.window.event == SDL_WINDOWEVENT_RESTORED)
                out.push_back({WM_PAINT, 0, 0});
            break;
        default:
            break;
    }
}
