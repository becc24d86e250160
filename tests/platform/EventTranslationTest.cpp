/*
 * Feeds hand-made SDL events to CSdlEventTranslator and compares the result with the Windows
 * messages expected for them. Key, Text, Window and OfType build the events, and Translate runs a
 * whole list through one translator, so what an earlier event leaves behind can affect a later
 * one. No window, keyboard or SDL event queue takes part. The cases cover the pairing of key
 * messages with characters, the keypad under both numlock states, Alt, text outside Latin-1, and
 * window changes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/MessageCodes.h"
#include "platform/sdl/EventTranslation.h"

// Kept outside the unnamed namespace, because std::vector's comparison and googletest look these
// functions up in the namespace of PlatformMessage. All three fields count, so a wrong repeat bit
// in lParam fails a case just as a wrong key does.
bool operator==(const PlatformMessage& a, const PlatformMessage& b)
{
    return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

// Codes and bit flags are printed in hexadecimal, wParam in decimal: message 0x100 with wParam 13
// and lParam 0 reads {0x100, 13, 0x0}. The stream is set back to decimal each time, so that
// whatever is printed next is not changed.
void PrintTo(const PlatformMessage& m, std::ostream* out)
{
    *out << "{0x" << std::hex << m.message << std::dec << ", " << m.wParam << ", 0x" << std::hex << m.lParam << std::dec
         << "}";
}

namespace
{
// The modifiers belong to this one event and are not remembered for the next. A case in which Alt
// is let go early therefore just leaves them out of the later events, as the release after Alt and
// Enter does.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    // The state follows from the type, so a case cannot hold a key-down event that says released.
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    // Looked up in SDL's current key map; a key that has no place there gets SDL_SCANCODE_UNKNOWN.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event Text(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // At most one byte less than the buffer is copied, and the event was zeroed, so the text
    // always ends in a null. Longer text would be cut, perhaps in the middle of a UTF-8 sequence;
    // the cases use only a few bytes.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// The meaning of the two numbers depends on the event: width and height for a size change, x and y
// for a move. The others leave them at 0.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event OfType(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

// Each call has its own translator, so a held key or a dropped character cannot leak from one case
// into another, while within a list that memory is just what is tested. Repeats appear only where
// an event carries the repeat flag, since RepeatHeldKeys is not called.
std::vector<PlatformMessage> Translate(const std::vector<SDL_Event>& events)
{
    std::vector<PlatformMessage> out;
    CSdlEventTranslator translator;
    for (const SDL_Event& event : events) translator.Translate(event, out);
    return out;
}

struct TranslationCase
{
    // Free text, as the instantiation turns it into a valid test name.
    std::string name;
    std::vector<SDL_Event> events;
    std::vector<PlatformMessage> messages;
};

// Without this googletest would print a case in its own generic way in place of a readable name.
void PrintTo(const TranslationCase& c, std::ostream* out)
{
    *out << c.name;
}

class EventTranslationTest : public ::testing::TestWithParam<TranslationCase>
{
};

// Order matters as much as content. For Enter the key event alone gives WM_KEYDOWN and then
// WM_CHAR 13, whereas for a letter the character comes from the SDL text event that follows. That
// is why a repeated Backspace marks its WM_CHAR as already down, but the repeated letter's WM_CHAR
// has lParam 0.
TEST_P(EventTranslationTest, GivesTheMessagesWindowsWouldDeliver)
{
    EXPECT_EQ(Translate(GetParam().events), GetParam().messages);
}

const PlatformMessage kClose{WM_CLOSE, 0, 0};

// In the Latin-1 case the bytes C3 A9 decode to (3 << 6) | 0x29 = 0xE9, which fits one byte and is
// kept. E2 82 AC is U+20AC, above 0xFF, and is dropped, as is the four-byte character between a
// and b; the lone FF is not valid UTF-8 and gives nothing. A size is packed with the width in the
// low 16 bits and the height above them. Left Alt swallows a letter and its text, while right Alt
// lets both through, since many layouts type characters with it; Enter becomes a system key with
// either.
INSTANTIATE_TEST_SUITE_P(
    Events, EventTranslationTest,
    ::testing::Values(
        TranslationCase{"arrows",
                        {Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_UP), Key(SDL_KEYDOWN, SDLK_RIGHT),
                         Key(SDL_KEYDOWN, SDLK_DOWN), Key(SDL_KEYUP, SDLK_DOWN)},
                        {{WM_KEYDOWN, VK_LEFT, 0},
                         {WM_KEYDOWN, VK_UP, 0},
                         {WM_KEYDOWN, VK_RIGHT, 0},
                         {WM_KEYDOWN, VK_DOWN, 0},
                         {WM_KEYUP, VK_DOWN, 0}}},
        TranslationCase{"enter",
                        {Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYUP, SDLK_RETURN)},
                        {{WM_KEYDOWN, VK_RETURN, 0}, {WM_CHAR, 13, 0}, {WM_KEYUP, VK_RETURN, 0}}},
        TranslationCase{
            "keypad enter", {Key(SDL_KEYDOWN, SDLK_KP_ENTER)}, {{WM_KEYDOWN, VK_RETURN, 0}, {WM_CHAR, 13, 0}}},
        TranslationCase{"keypad with numlock off: the keys printed beside the digits",
                        {Key(SDL_KEYDOWN, SDLK_KP_4), Key(SDL_KEYUP, SDLK_KP_4), Key(SDL_KEYDOWN, SDLK_KP_8),
                         Key(SDL_KEYDOWN, SDLK_KP_6), Key(SDL_KEYDOWN, SDLK_KP_2, true), Key(SDL_KEYDOWN, SDLK_KP_7),
                         Key(SDL_KEYDOWN, SDLK_KP_1), Key(SDL_KEYDOWN, SDLK_KP_9), Key(SDL_KEYDOWN, SDLK_KP_3),
                         Key(SDL_KEYDOWN, SDLK_KP_0), Key(SDL_KEYDOWN, SDLK_KP_PERIOD), Key(SDL_KEYDOWN, SDLK_KP_5),
                         Key(SDL_KEYDOWN, SDLK_KP_ENTER, false, KMOD_NONE)},
                        {{WM_KEYDOWN, VK_LEFT, 0},
                         {WM_KEYUP, VK_LEFT, 0},
                         {WM_KEYDOWN, VK_UP, 0},
                         {WM_KEYDOWN, VK_RIGHT, 0},
                         {WM_KEYDOWN, VK_DOWN, KEY_PREVIOUS_STATE_BIT},
                         {WM_KEYDOWN, VK_HOME, 0},
                         {WM_KEYDOWN, VK_END, 0},
                         {WM_KEYDOWN, VK_PRIOR, 0},
                         {WM_KEYDOWN, VK_NEXT, 0},
                         {WM_KEYDOWN, VK_INSERT, 0},
                         {WM_KEYDOWN, VK_DELETE, 0},
                         {WM_KEYDOWN, VK_CLEAR, 0},
                         {WM_KEYDOWN, VK_RETURN, 0},
                         {WM_CHAR, 13, 0}}},
        TranslationCase{
            "keypad with numlock on: digits that type",
            {Key(SDL_KEYDOWN, SDLK_KP_4, false, KMOD_NUM), Text("4"), Key(SDL_KEYUP, SDLK_KP_4, false, KMOD_NUM),
             Key(SDL_KEYDOWN, SDLK_KP_0, false, KMOD_NUM), Key(SDL_KEYDOWN, SDLK_KP_PERIOD, false, KMOD_NUM)},
            {{WM_KEYDOWN, VK_NUMPAD0 + 4, 0},
             {WM_CHAR, '4', 0},
             {WM_KEYUP, VK_NUMPAD0 + 4, 0},
             {WM_KEYDOWN, VK_NUMPAD0, 0},
             {WM_KEYDOWN, VK_DECIMAL, 0}}},
        TranslationCase{"escape", {Key(SDL_KEYDOWN, SDLK_ESCAPE)}, {{WM_KEYDOWN, VK_ESCAPE, 0}, {WM_CHAR, 27, 0}}},
        TranslationCase{"backspace", {Key(SDL_KEYDOWN, SDLK_BACKSPACE)}, {{WM_KEYDOWN, VK_BACK, 0}, {WM_CHAR, 8, 0}}},
        TranslationCase{"tab", {Key(SDL_KEYDOWN, SDLK_TAB)}, {{WM_KEYDOWN, VK_TAB, 0}, {WM_CHAR, 9, 0}}},
        TranslationCase{"letter typed",
                        {Key(SDL_KEYDOWN, SDLK_k), Text("k"), Key(SDL_KEYUP, SDLK_k)},
                        {{WM_KEYDOWN, 'K', 0}, {WM_CHAR, 'k', 0}, {WM_KEYUP, 'K', 0}}},
        TranslationCase{
            "capital letter", {Key(SDL_KEYDOWN, SDLK_z), Text("Z")}, {{WM_KEYDOWN, 'Z', 0}, {WM_CHAR, 'Z', 0}}},
        TranslationCase{"digit and space",
                        {Key(SDL_KEYDOWN, SDLK_7), Key(SDL_KEYDOWN, SDLK_SPACE)},
                        {{WM_KEYDOWN, '7', 0}, {WM_KEYDOWN, VK_SPACE, 0}}},
        TranslationCase{"function key", {Key(SDL_KEYDOWN, SDLK_F5)}, {{WM_KEYDOWN, VK_F1 + 4, 0}}},
        TranslationCase{"auto-repeat",
                        {Key(SDL_KEYDOWN, SDLK_a), Text("a"), Key(SDL_KEYDOWN, SDLK_a, true), Text("a"),
                         Key(SDL_KEYDOWN, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_BACKSPACE, true),
                         Key(SDL_KEYUP, SDLK_BACKSPACE), Key(SDL_KEYUP, SDLK_a)},
                        {{WM_KEYDOWN, 'A', 0},
                         {WM_CHAR, 'a', 0},
                         {WM_KEYDOWN, 'A', KEY_PREVIOUS_STATE_BIT},
                         {WM_CHAR, 'a', 0},
                         {WM_KEYDOWN, VK_BACK, 0},
                         {WM_CHAR, 8, 0},
                         {WM_KEYDOWN, VK_BACK, KEY_PREVIOUS_STATE_BIT},
                         {WM_CHAR, 8, KEY_PREVIOUS_STATE_BIT},
                         {WM_KEYUP, VK_BACK, 0},
                         {WM_KEYUP, 'A', 0}}},
        TranslationCase{
            "held enter: a fresh press, then repeats marked as already down",
            {Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYDOWN, SDLK_RETURN, true), Key(SDL_KEYDOWN, SDLK_KP_ENTER, true),
             Key(SDL_KEYUP, SDLK_RETURN), Key(SDL_KEYDOWN, SDLK_RETURN)},
            {{WM_KEYDOWN, VK_RETURN, 0},
             {WM_CHAR, 13, 0},
             {WM_KEYDOWN, VK_RETURN, KEY_PREVIOUS_STATE_BIT},
             {WM_CHAR, 13, KEY_PREVIOUS_STATE_BIT},
             {WM_KEYDOWN, VK_RETURN, KEY_PREVIOUS_STATE_BIT},
             {WM_CHAR, 13, KEY_PREVIOUS_STATE_BIT},
             {WM_KEYUP, VK_RETURN, 0},
             {WM_KEYDOWN, VK_RETURN, 0},
             {WM_CHAR, 13, 0}}},
        TranslationCase{"latin-1 text kept, wider text dropped",
                        {Text("\xC3\xA9"), Text("\xE2\x82\xAC"),
                         Text("a\xF0\x9F\x98\x80"
                              "b"),
                         Text("\xFF")},
                        {{WM_CHAR, 0xE9, 0}, {WM_CHAR, 'a', 0}, {WM_CHAR, 'b', 0}}},
        TranslationCase{"alt is a system key", {Key(SDL_KEYDOWN, SDLK_LALT), Key(SDL_KEYUP, SDLK_RALT)}, {}},
        TranslationCase{"keys pressed with alt are system keys, and so is their text",
                        {Key(SDL_KEYDOWN, SDLK_a, false, KMOD_LALT), Text("a"),
                         Key(SDL_KEYUP, SDLK_a, false, KMOD_LALT), Key(SDL_KEYDOWN, SDLK_b), Text("b")},
                        {{WM_KEYDOWN, 'B', 0}, {WM_CHAR, 'b', 0}}},
        // The full-screen toggle, with either Alt; neither Enter's character nor
        // its release follows, even when Alt is let go first.
        TranslationCase{
            "alt and enter",
            {Key(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LALT), Key(SDL_KEYDOWN, SDLK_RETURN, true, KMOD_LALT),
             Key(SDL_KEYUP, SDLK_RETURN), Key(SDL_KEYDOWN, SDLK_KP_ENTER, false, KMOD_RALT | KMOD_NUM), Text("\r"),
             Key(SDL_KEYUP, SDLK_KP_ENTER, false, KMOD_RALT | KMOD_NUM), Key(SDL_KEYDOWN, SDLK_RETURN),
             Key(SDL_KEYUP, SDLK_RETURN)},
            {{WM_SYSKEYDOWN, VK_RETURN, KEY_ALT_DOWN_BIT},
             {WM_SYSKEYDOWN, VK_RETURN, KEY_ALT_DOWN_BIT | KEY_PREVIOUS_STATE_BIT},
             {WM_SYSKEYDOWN, VK_RETURN, KEY_ALT_DOWN_BIT},
             {WM_KEYDOWN, VK_RETURN, 0},
             {WM_CHAR, 13, 0},
             {WM_KEYUP, VK_RETURN, 0}}},
        TranslationCase{"F11",
                        {Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYUP, SDLK_F11)},
                        {{WM_KEYDOWN, VK_F11, 0}, {WM_KEYUP, VK_F11, 0}}},
        TranslationCase{"F10 is a system key",
                        {Key(SDL_KEYDOWN, SDLK_F10), Key(SDL_KEYUP, SDLK_F10), Key(SDL_KEYDOWN, SDLK_F9)},
                        {{WM_KEYDOWN, VK_F1 + 8, 0}}},
        TranslationCase{"text typed with the right alt stays",
                        {Key(SDL_KEYDOWN, SDLK_q, false, KMOD_RALT), Text("@")},
                        {{WM_KEYDOWN, 'Q', 0}, {WM_CHAR, '@', 0}}},
        TranslationCase{"close request", {OfType(SDL_QUIT), Window(SDL_WINDOWEVENT_CLOSE)}, {kClose, kClose}},
        TranslationCase{
            "resize", {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 700)}, {{WM_SIZE, 0, 1024u | (700u << 16)}}},
        TranslationCase{
            "exposed, shown and restored ask for a paint",
            {Window(SDL_WINDOWEVENT_EXPOSED), Window(SDL_WINDOWEVENT_SHOWN), Window(SDL_WINDOWEVENT_RESTORED)},
            {{WM_PAINT, 0, 0}, {WM_PAINT, 0, 0}, {WM_PAINT, 0, 0}}},
        TranslationCase{
            "ignored events",
            {OfType(SDL_MOUSEMOTION), OfType(SDL_MOUSEBUTTONDOWN), Window(SDL_WINDOWEVENT_MOVED, 5, 5),
             Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_ENTER), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
            {}},
        TranslationCase{"focus lost", {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, {{WM_KILLFOCUS, 0, 0}}},
        // Restored, the window is to be painted again, as its new size is set.
        TranslationCase{
            "minimised, then restored",
            {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
             Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)},
            {{WM_SIZE, SIZE_MINIMIZED, 0}, {WM_PAINT, 0, 0}, {WM_SIZE, SIZE_RESTORED, 800u | (600u << 16)}}}),
    [](const ::testing::TestParamInfo<TranslationCase>& caseInfo)
    {
        std::string name;
        // googletest allows only letters, digits and underscores in a name, so "auto-repeat"
        // becomes "auto_repeat". Two names that differ only in punctuation would collide and be
        // refused. The cast is needed because isalnum is undefined for a negative char.
        for (char c : caseInfo.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
}  // namespace
