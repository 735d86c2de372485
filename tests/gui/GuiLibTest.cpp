// The Lua table `gui` in front of the real GUI: argument checks and handler errors as the
// scripts see them, the binders that turn element callbacks into queued Lua events, and
// the language-file functions.
#include <fstream>
#include <string>

#include "GuiFixture.h"
#include "core/LanguageFile.h"
#include "gui/GuiModule.h"
#include "script/ErrorMessage.h"
#include "script/api/GuiLib.h"

namespace {

using namespace renderer;

// Fixture for the Lua `gui` table: chunks run in the engine's main Lua state and come back as
// text, so each expectation can compare strings whatever the chunk returned or raised.
class GuiLibTest : public GuiTest {
protected:
    // Runs pCode in the main Lua state: its first result as text, or "ERROR: <message>"
    // without the position prefix.
    std::string Lua(const std::string& pCode) {
        // The stack top is noted first and restored at the end, so each call leaves the main
        // state's stack as it found it, whether the chunk succeeded, failed to load or raised.
        lua_State* L = engine->MainState();
        const int top = lua_gettop(L);
        std::string out;
        // A load error and a runtime error take the same path: in both cases the message sits at
        // index -1.
        if (luaL_loadstring(L, pCode.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            // An error value that is neither string nor number has no text, so it shows as "?".
            out = std::string("ERROR: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
            // Chunks loaded from a string carry a prefix such as `[string "gui.GetFont()"]:1: `.
            // Searching for ": " from index 7 skips the "ERROR: " prefix. For "ERROR: [string
            // \"x\"]:1: boom" the first ": " after it follows ":1", leaving "ERROR: boom".
            const size_t colon = out.find(": ", 7);
            if (out.compare(7, 9, "[string \"") == 0 && colon != std::string::npos)
                out = "ERROR: " + out.substr(colon + 2);
        } else if (lua_isnil(L, -1)) {
            // nil and booleans are named by hand, because lua_tostring gives no text for them.
            out = "nil";
        } else if (lua_isboolean(L, -1)) {
            out = lua_toboolean(L, -1) ? "true" : "false";
        } else {
            // Numbers and strings come back as their text. Any other value comes back as its type
            // name, such as "table" or "userdata".
            out = lua_tostring(L, -1) ? lua_tostring(L, -1) : lua_typename(L, lua_type(L, -1));
        }
        // Popping back to the saved top also drops the converted value and any error message.
        lua_settop(L, top);
        return out;
    }
    // A chunk that raised nothing comes back with the "<no error>: " marker in front of its
    // result, so a failed expectation shows what ran instead of an empty difference.
    std::string Error(const std::string& pCode) {
        const std::string r = Lua(pCode);
        return r.compare(0, 7, "ERROR: ") == 0 ? r.substr(7) : "<no error>: " + r;
    }
    // If the chunk raised, the text starts with "ERROR: ", so std::stoi throws and the test ends
    // there.
    int Id(const std::string& pCode) { return std::stoi(Lua(pCode)); }
    // Writes a little-endian UTF-16 file: the FF FE byte-order mark, then the low 16 bits of each
    // character, low byte first. ü (0xFC) becomes FC 00.
    void WriteUtf16(const std::string& pPath, const std::wstring& pText) {
        std::ofstream out(pPath, std::ios::binary);
        out.put(static_cast<char>(0xFF));
        out.put(static_cast<char>(0xFE));
        for (wchar_t c : pText) {
            out.put(static_cast<char>(c & 0xFF));
            out.put(static_cast<char>((c >> 8) & 0xFF));
        }
    }
};

// Each case's message must match exactly. The window `win` gives cases that need an existing
// element a valid id.
TEST_F(GuiLibTest, ArgumentCheckTexts) {
    ASSERT_EQ(Lua("win = gui.CreateWindow(-1, 0, 0, 40, 40, false, 0, 'w') return win >= 0"), "true");
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {
        {"gui.GetFont()", "Wrong number of arguments calling GetFont. Expecting 1"},
        {"gui.GetFont({})", "Argument 1 has to be a string calling GetFont"},
        {"gui.CreateWindow(-1, 0, 0, 1, 1, false, 0)", "Wrong number of arguments calling CreateWindow. Expecting 8"},
        {"gui.CreateWindow(-1, 0, 'x', 1, 1, false, 0, '')", "Argument 3 of CreateWindow has to be a number"},
        {"gui.CreateWindow(-1, 0, 0, 1, 1, 1, 0, '')", "Argument 6 of CreateWindow has to be a boolean"},
        {"gui.CreateWindow(-1, 0, 0, 1, 1, true, 0, {})", "Argument 8 of CreateWindow has to be a string"},
        {"gui.CreateWindowL(-1, 0, 0, 1, 1, true, 0, 'k')", "No Language file has been loaded"},
        {"gui.CreateButton(-1, 0, 0, 1, 1, 0, 1, {})", "Arguemnt 8 has to be a string calling CreateButton"},
        {"gui.CreateButtonL(-1, 0, 0, 1, 1, 0, 'x', 'k')", "Argument 7 has to be a number calling CreateButtonL"},
        {"gui.CreateButtonL(-1, 0, 0, 1, 1, 0, 1, 'k')", "No language file has been loaded"},
        {"gui.CreateText(-1, 0, 0, 0)", "Wrong number of arguments calling CreateText. Expecting 5"},
        {"gui.CreateTextInput(-1, 0, 0, 1, 1, 0, 1, 0, '')", "Argument 8 has to be > 0 calling CreateTextInput"},
        {"gui.CreateTextInputL(-1, 0, 0, 1, 1, 0, 1, 3, 'k')", "No language file has been loaded"},
        {"gui.CreateSliderVertical(-1, 0, 0, 10, 1, 1, 0, 0, 1, '')",
         "Min is not less then Max calling CreateSliderVertical"},
        {"gui.ElementSetActive(win, 1)", "Argument 2 has to be a boolean calling ElementSetActive"},
        {"gui.ElementSetRect(win, 1, 2, 3)", "Wrong number of arguments calling ElementSetRect"},
        {"gui.ElementToForeground('a')", "Arguemnt 1 has to be a number calling ElementToForeground"},
        {"gui.TextSetColor(win, 1)", "Argument 2 has to be a vec4 calling TextSetColor"},
        {"gui.TextSetCaption(win, {})", "Argument 2 has to be a string calling TextSetCaption"},
        {"gui.SliderVerticalSetMinMax(win, 5, 1)", "Min is not less then Max calling SliderVerticalSetMinMax"},
        {"gui.ButtonSetOnPress(win)", "Wrong number of arguments calling ButtonSetOnPress"},
        {"gui.ButtonSetOnPress(win, 'f', 1, 'x')",
         "Argument 4 is not a number. Only numbers can be passed as additional arguments to ButtonSetOnPress"},
        {"gui.SliderVerticalSetOnChange('a', 'f')", "Argument 1 has to be a number calling SilderVerticalSetOnChange"},
        {"gui.SetActive(1)", "Argument 1 has to be a boolean calling SetActive"},
        {"gui.CloseLanguageFile()", "Currently there is no language file loaded"},
        {"gui.SetErrorMessageL()", "Currently there is no language file loaded"},
        {"gui.ElementGetX(-1)", "Exception: 'Invalid GuiElement-Id' in 'renderer::Gui::DoGuiElementGetX' calling ElementGetX"},
        {"gui.ButtonSetOnPress(win, 'f')",
         "Exception: 'GuiElement is not a Button' in 'renderer::Gui::DoGuiButtonSetOnPress' calling ButtonSetOnPress"},
        {"gui.CreateButton(123456, 0, 0, 1, 1, 0, 1, '')",
         "Exception: 'Invalid GuiElement-Id for Father' in 'renderer::Gui::DoGuiCreateButton' calling CreateButton"},
        {"gui.GetFont('Nope')", "Exception: 'There is no font 'Nope'' in 'renderer::Font::GetFont' calling GetFont"},
    };
    // The chunk is streamed with each failure, so the output names the case that differed.
    for (const Case& c : cases)
        EXPECT_EQ(Error(c.code), c.text) << c.code;
    // `..` binds tighter than `==`, so the argument evaluates to `win`. Its width is still the 40
    // it was created with after all the failed calls above.
    EXPECT_EQ(Lua("return gui.ElementGetWidth('4' .. '0' == '40' and win or -1)"), "40");
}

TEST_F(GuiLibTest, BindersQueueLuaEventsWithTheirNumbers) {
    // `pressed` logs the two numbers bound with it. `changed` reads the caption at the moment it
    // runs. The button covers x 0..10 and the text input x 20..40, both at y 0..10.
    ASSERT_EQ(Lua("log = {} function pressed(a, b) log[#log + 1] = 'p' .. tostring(a) .. ',' .. tostring(b) end "
                  "function changed() log[#log + 1] = 'c' .. (gui.TextInputGetCaption(inp) or 'nil') end "
                  "function lost() log[#log + 1] = 'l' end "
                  "btn = gui.CreateButton(-1, 0, 0, 10, 10, 0, 1, 'b') "
                  "inp = gui.CreateTextInput(-1, 20, 0, 20, 10, 0, 1, 5, '') "
                  "gui.ButtonSetOnPress(btn, 'pressed', 3, 0.5) "
                  "gui.TextInputSetOnChange(inp, 'changed') gui.TextInputSetOnLooseFocus(inp, 'lost') return 1"),
              "1");
    SetActive(true);
    // Kind 0 is a press. (5,5) lies inside the button, and each of the two presses queues one
    // event.
    Mouse(gui.get(), 0, 5, 5);
    Mouse(gui.get(), 0, 5, 5);
    EXPECT_EQ(Lua("return #log"), "0");  // queued, not yet called
    // Working the engine runs the queued Lua events in order, each with the extra numbers 3 and
    // 0.5.
    engine->Work(0);
    EXPECT_EQ(Lua("return table.concat(log, ' ')"), "p3,0.5 p3,0.5");
    // A press at (25,5) lands in the text input, so the characters that follow go to it.
    Mouse(gui.get(), 0, 25, 5);
    Char(gui.get(), L'a');
    // Both change events run only at the next Work, after both characters were typed, so both log
    // the full caption "aä".
    Char(gui.get(), 0xE4);  // ä, back to Lua as UTF-8
    // Character 13 (return) ends the input and fires the lose-focus binder, which logs "l".
    Char(gui.get(), 13);
    engine->Work(0);
    EXPECT_EQ(Lua("return table.concat(log, ' ')"), "p3,0.5 p3,0.5 ca\xc3\xa4 ca\xc3\xa4 l");
    // A second binding replaces the first; deleting the element drops its binders after it.
    EXPECT_EQ(Lua("gui.ButtonSetOnPress(btn, 'lost') return 1"), "1");
    // Rebinding the same button leaves one entry in the press map, not two.
    EXPECT_EQ(lua::GuiLib::_OnPressBinders.size(), 1u);
    Mouse(gui.get(), 0, 5, 5);
    engine->Work(0);
    // The press now calls `lost`, so the newest log entry is "l" rather than a `p` entry.
    EXPECT_EQ(Lua("return log[#log]"), "l");
    EXPECT_EQ(Lua("gui.DeleteElement(btn) return 1"), "1");
    // Deleting the button removes its binder from the press map.
    EXPECT_TRUE(lua::GuiLib::_OnPressBinders.empty());
    // The id is no longer registered, so a second delete raises.
    EXPECT_EQ(Error("gui.DeleteElement(btn)"),
              "Exception: 'Invalid GuiElement-Id' in 'renderer::Gui::GuiDeleteElement' calling DeleteElement");
    EXPECT_EQ(Lua("return gui.TextInputGetCaption(inp)"), "a\xc3\xa4");
    // An emptied caption reads back as nil, not as an empty string.
    EXPECT_EQ(Lua("gui.TextInputSetCaption(inp, '') return gui.TextInputGetCaption(inp)"), "nil");
}

TEST_F(GuiLibTest, DeletingAThumbIsRefusedAndKeepsTheSlider) {
    // The fifth and sixth arguments are the minimum and maximum: 0 and 1 here. Equal values there
    // raise the "Min is not less then Max" error seen above.
    const int slider = Id("return gui.CreateSliderVertical(-1, 0, 0, 10, 0, 1, 0, 0, 1, 's')");
    // The registry gives the C++ element behind the Lua id, so the test can reach the slider's
    // thumb.
    auto* s = static_cast<GuiSliderVertical*>(GuiEventRect::Registry.Get(slider));
    ASSERT_NE(s, nullptr);
    const int thumb = s->Thumb()->_Id;
    EXPECT_EQ(Error("gui.DeleteElement(" + std::to_string(thumb) + ")"),
              "Exception: 'This GuiElement can not be changed by the user' in 'renderer::Gui::GuiDeleteElement' "
              "calling DeleteElement");
    // After the refused delete the same thumb, with the same id, still belongs to the slider.
    EXPECT_EQ(s->Thumb()->_Id, thumb);
    // 0.25 lies between the slider's minimum 0 and maximum 1, so it reads back unchanged, showing
    // the slider still works.
    EXPECT_EQ(Lua("gui.SliderVerticalSetValue(" + std::to_string(slider) + ", 0.25) return gui.SliderVerticalGetValue(" +
                  std::to_string(slider) + ")"),
              "0.25");
}

TEST_F(GuiLibTest, LanguageFileDrivesTheLFunctions) {
    // One key=value pair per line. The file is rewritten by each test that needs it.
    WriteUtf16("lang.txt", L"Title=Gr\u00fc\u00dfe\nOk=Okay\nNote=Neu starten\n");
    EXPECT_EQ(Lua("gui.LoadLanguageFile('lang.txt') return 1"), "1");
    // A second load while a file is open is refused.
    EXPECT_EQ(Error("gui.LoadLanguageFile('lang.txt')"), "A Language File has already been loaded");
    const int text = Id("return gui.CreateTextL(-1, 0, 0, gui.GetFont('Arial12'), 'Title')");
    EXPECT_EQ(static_cast<GuiText*>(GuiEventRect::Registry.Get(text))->_Text, L"Gr\u00fc\u00dfe");
    // A key missing from the file shows the key itself as the text.
    EXPECT_EQ(Lua("gui.TextSetCaptionL(" + std::to_string(text) + ", 'Missing') return 1"), "1");
    EXPECT_EQ(static_cast<GuiText*>(GuiEventRect::Registry.Get(text))->_Text, L"Missing");
    const int button = Id("return gui.CreateButtonL(-1, 0, 0, 10, 10, 0, 1, 'Ok')");
    EXPECT_EQ(static_cast<GuiButton*>(GuiEventRect::Registry.Get(button))->_Caption, L"Okay");
    // Clearing first means the notice read below holds only what SetErrorMessageL left.
    lua::ErrorMessage.Clear();
    EXPECT_EQ(Lua("gui.SetErrorMessageL('Note') return 1"), "1");
    EXPECT_EQ(lua::ErrorMessage.Get(), L"Neu starten");
    lua::ErrorMessage.Clear();
    EXPECT_EQ(Lua("gui.CloseLanguageFile() return 1"), "1");
    // Once the file is closed, every function ending in L raises.
    EXPECT_EQ(Error("gui.ButtonSetCaptionL(" + std::to_string(button) + ", 'Ok')"), "No language file has been loaded");
    EXPECT_EQ(Lua("gui.LoadLanguageFile('lang.txt') return 1"), "1");
    // Loading a missing file fails with an error raised from LoadLanguageFile. Afterwards no file
    // counts as loaded: the pointer stays null.
    EXPECT_NE(Error("gui.CloseLanguageFile() gui.LoadLanguageFile('missing.txt')").find("calling LoadLanguageFile"),
              std::string::npos);
    EXPECT_EQ(lua::GuiLib::_LanguageFile, nullptr);
}

// A Lua function name is taken whole: a binder for 'Hello\0World' queues events that call
// no function (the event handler reports the name as missing), never Hello.
enum FireKind { PressButton, TypeChar, PressReturn, DragThumb };

// One binder function under test. _Name also names the instantiated test.
struct ZeroByteBinder {
    const char* _Name;
    const char* _Create;  // makes the element e
    const char* _Bind;    // binds the function named by the global name to e
    FireKind _Fire;       // how the element is made to fire its callback
};

class ZeroByteBinders : public GuiLibTest, public ::testing::WithParamInterface<ZeroByteBinder> {
protected:
    // Every element is created at the origin, so a press at (5,5) hits it. For a button the press
    // alone fires the callback; for a text input it first gives keyboard focus.
    void Fire(int pElement) {
        if (GetParam()._Fire == DragThumb) {
            // `at` throws if the slider has no change binder. Firing the binder directly stands in
            // for a drag of the thumb.
            lua::GuiLib::_OnChangeBinders.at(pElement)->Fire();  // what a drag of the thumb calls
            return;
        }
        SetActive(true);
        Mouse(gui.get(), 0, 5, 5);
        if (GetParam()._Fire == TypeChar)
            Char(gui.get(), L'a');
        if (GetParam()._Fire == PressReturn)
            Char(gui.get(), 13);
    }
};

TEST_P(ZeroByteBinders, CallNoFunctionNamedByTheTextBeforeTheZeroByte) {
    // In the C++ text `\\0` becomes the Lua escape `\0`, so `name` is an 11-byte Lua string with a
    // zero byte after "Hello".
    const int element = Id(std::string("function Hello() called = (called or 0) + 1 end ") + GetParam()._Create +
                           " name = 'Hello\\0World' " + GetParam()._Bind + " return e");
    Fire(element);
    engine->Work(0);
    // `called` stays nil: neither Hello nor any other function ran.
    EXPECT_EQ(Lua("return called"), "nil");
    // The name reached the binder whole.
    int binders = 0;
    // Exactly one of the three binder maps must hold the element, and its stored name must keep
    // all 11 bytes. The std::string is built with an explicit length so that it keeps the zero
    // too.
    for (const auto* map : {&lua::GuiLib::_OnPressBinders, &lua::GuiLib::_OnChangeBinders, &lua::GuiLib::_OnLooseFocusBinders})
        if (map->count(element)) {
            ++binders;
            EXPECT_EQ(map->at(element)->_Function, std::string("Hello\0World", 11));
        }
    EXPECT_EQ(binders, 1);
    // Bound to the whole name Hello, the element calls it.
    ASSERT_EQ(Lua(std::string("name = 'Hello' ") + GetParam()._Bind + " return 1"), "1");
    Fire(element);
    engine->Work(0);
    EXPECT_EQ(Lua("return called"), "1");
}

// Each test is named after the Lua function it binds through.
INSTANTIATE_TEST_SUITE_P(
    GuiLib, ZeroByteBinders,
    ::testing::Values(ZeroByteBinder{"ButtonSetOnPress", "e = gui.CreateButton(-1, 0, 0, 10, 10, 0, 1, 'b')",
                                     "gui.ButtonSetOnPress(e, name, 7)", PressButton},
                      ZeroByteBinder{"TextInputSetOnChange", "e = gui.CreateTextInput(-1, 0, 0, 20, 10, 0, 1, 50, '')",
                                     "gui.TextInputSetOnChange(e, name)", TypeChar},
                      ZeroByteBinder{"TextInputSetOnLooseFocus", "e = gui.CreateTextInput(-1, 0, 0, 20, 10, 0, 1, 50, '')",
                                     "gui.TextInputSetOnLooseFocus(e, name)", PressReturn},
                      ZeroByteBinder{"SliderVerticalSetOnChange",
                                     "e = gui.CreateSliderVertical(-1, 0, 0, 10, 0, 1, 0, 0, 1, 's')",
                                     "gui.SliderVerticalSetOnChange(e, name)", DragThumb}),
    [](const ::testing::TestParamInfo<ZeroByteBinder>& pInfo) { return std::string(pInfo.param._Name); });

// Names and paths with a zero byte inside are taken whole: a font name or a language key
// names what it names whole (the errors show the zero byte as \0), a path is refused by the
// file reader, and texts shown by elements keep every character.
struct WholeCase {
    // Used as the instantiated test's name.
    const char* _Name;
    const char* _Code;
    // Compared with the text returned by Lua(), so errors appear with their "ERROR: " prefix.
    const char* _Expected;  // the chunk's first result, or "ERROR: " and the error text
    // Compared with the global notice after the chunk. It is built with a length where it holds a
    // zero character.
    std::wstring _Notice;   // the notice text the chunk leaves
};

// Plain parameterised fixture; every case shares the one test body below.
class WholeNames : public GuiLibTest, public ::testing::WithParamInterface<WholeCase> {};

// Every case starts with the file loaded and an empty notice, so the expected notice is the
// chunk's own.
TEST_P(WholeNames, AreNotCutAtTheZeroByte) {
    WriteUtf16("lang.txt", L"Title=Gr\u00fc\u00dfe\nNote=Neu starten\n");
    ASSERT_EQ(Lua("gui.LoadLanguageFile('lang.txt') return 1"), "1");
    // Earlier tests may leave a notice behind; clearing it here isolates the case.
    lua::ErrorMessage.Clear();
    EXPECT_EQ(Lua(GetParam()._Code), GetParam()._Expected);
    EXPECT_EQ(lua::ErrorMessage.Get(), GetParam()._Notice);
    lua::ErrorMessage.Clear();
}

// In the expected texts `\\0` is a backslash and a zero: that is how the errors show the zero
// byte. The ErrorMessageKey notice is six wide characters: the whole key, since no key in the file
// has a zero.
INSTANTIATE_TEST_SUITE_P(
    GuiLib, WholeNames,
    ::testing::Values(
        WholeCase{"GetFont", "return gui.GetFont('Arial12\\0x')",
                  "ERROR: Exception: 'There is no font 'Arial12\\0x'' in 'renderer::Font::GetFont' calling GetFont", L""},
        WholeCase{"LoadLanguageFile", "gui.CloseLanguageFile() return gui.LoadLanguageFile('lang.txt\\0x')",
                  "ERROR: Exception: 'The file name 'lang.txt\\0x' contains a NUL byte' in 'sys::LanguageFile::LoadFile' "
                  "calling LoadLanguageFile", L""},
        // A key with a zero byte inside names no text: the key itself is shown.
        WholeCase{"LanguageKey",
                  "local i = gui.CreateTextInputL(-1, 0, 0, 20, 10, 0, 1, 50, 'Title\\0x') "
                  "return gui.TextInputGetCaption(i) == 'Title\\0x'",
                  "true", L""},
        WholeCase{"ErrorMessageKey", "gui.SetErrorMessageL('Note\\0x') return 1", "1", std::wstring(L"Note\0x", 6)},
        WholeCase{"CreatedTexts",
                  "local ok = true "
                  "for _, make in ipairs({"
                  "  function(t) return gui.CreateTextInput(-1, 0, 0, 20, 10, 0, 1, 50, t) end,"
                  "  function(t) local i = gui.CreateTextInput(-1, 0, 0, 20, 10, 0, 1, 50, '') "
                  "              gui.TextInputSetCaption(i, t) return i end}) do "
                  "  ok = ok and gui.TextInputGetCaption(make('a\\0b')) == 'a\\0b' "
                  "end return ok",
                  "true", L""}),
    [](const ::testing::TestParamInfo<WholeCase>& pInfo) { return std::string(pInfo.param._Name); });

// Each function that reads the language file, called again and again while two thousand
// __gc finalizers close the file whenever the collector runs a step (every kilobyte or so of
// allocation, the calls' own included): no call ever reads a closed file. The script reloads
// the file after each close; the finalizers must have run, and the function still works.
TEST_F(GuiLibTest, LanguageFileClosedByFinalizersIsNeverRead) {
    WriteUtf16("lang.txt", L"K=x\n");
    // The font and the window, button, text and input are globals, so every Call body below can
    // refer to them.
    ASSERT_EQ(Lua("font = gui.GetFont('Arial12') win = gui.CreateWindow(-1, 0, 0, 40, 40, false, 0, 'w') "
                  "button = gui.CreateButton(win, 0, 0, 10, 10, 0, 1, 'b') text = gui.CreateText(win, 0, 0, font, 't') "
                  "input = gui.CreateTextInput(win, 0, 10, 20, 10, 0, 1, 50, 'i') return 1"),
              "1");
    // Each the body of Call(n), n a key.
    const char* const calls[] = {
        "gui.SetErrorMessageL(n)",
        "gui.DeleteElement(gui.CreateWindowL(-1, 0, 0, 40, 40, false, 0, n))",
        "gui.DeleteElement(gui.CreateButtonL(win, 0, 0, 10, 10, 0, 1, n))",
        "gui.DeleteElement(gui.CreateTextL(win, 0, 0, font, n))",
        "gui.DeleteElement(gui.CreateTextInputL(win, 0, 0, 20, 10, 0, 1, 50, n))",
        "gui.DeleteElement(gui.CreateSliderVerticalL(win, 0, 0, 30, 0, 1, 0, 0, 1, n))",
        "gui.WindowSetCaptionL(win, n)",
        "gui.ButtonSetCaptionL(button, n)",
        "gui.TextSetCaptionL(text, n)",
        "gui.TextInputSetCaptionL(input, n)",
    };
    // Each call gets a fresh chunk with a new set of 2000 finalizers. The trace names the call
    // that failed.
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        // `fin` counts only closes that succeeded; closing with no file loaded raises inside
        // pcall. A pause of 0 starts each collection cycle at once. The keys 1000000 + i are not
        // in the file, so those calls' errors are swallowed by pcall. The `note` strings allocate
        // to keep the collector stepping. After a full collection the collector is stopped and the
        // pause restored. The final Call('K') runs outside pcall, so any error it raises reaches
        // the result.
        const std::string closes = Lua(
            "local function Call(n) " + std::string(call) + " end "
            "local closed, closes = false, 0 "
            "local function fin() if pcall(gui.CloseLanguageFile) then closed = true closes = closes + 1 end end "
            "gui.LoadLanguageFile('lang.txt') "
            "for i = 1, 2000 do getmetatable(newproxy(true)).__gc = fin end "
            "collectgarbage('restart') collectgarbage('setpause', 0) "
            "local note "
            "for i = 1, 4000 do "
            "  if closed then gui.LoadLanguageFile('lang.txt') closed = false end "
            "  pcall(Call, 1000000 + i) "
            "  note = 'note ' .. i "
            "end "
            "collectgarbage('collect') collectgarbage('stop') collectgarbage('setpause', 200) "
            "if not closed then gui.CloseLanguageFile() end "
            "gui.LoadLanguageFile('lang.txt') "
            "Call('K') "
            "gui.CloseLanguageFile() "
            "return closes");
        // Any error that escaped the chunk, Call('K') included, shows up here with its text.
        ASSERT_EQ(closes.find("ERROR"), std::string::npos) << closes;
        // At least one finalizer must have closed the file, or the run would prove nothing.
        EXPECT_GT(std::stoi(closes), 0);
    }
    // SetErrorMessageL left notices behind.
    lua::ErrorMessage.Clear();
}

// The texts that elements are made with are kept whole, as their Set functions keep them.
TEST_F(GuiLibTest, ElementsKeepTheirTextsWhole) {
    // Built with an explicit length: a plain L"a\0b" read as a C string would stop at the zero.
    const std::wstring whole(L"a\0b", 3);
    auto text = [&](int pId) { return GuiEventRect::Registry.Get(pId); };
    // CreateWindow, CreateButton, CreateText and CreateSliderVertical each keep all three
    // characters, the zero included.
    EXPECT_EQ(static_cast<GuiWindow*>(text(Id("return gui.CreateWindow(-1, 0, 0, 50, 50, true, 0, 'a\\0b')")))->_Caption, whole);
    EXPECT_EQ(static_cast<GuiButton*>(text(Id("return gui.CreateButton(-1, 0, 0, 10, 10, 0, 1, 'a\\0b')")))->_Caption, whole);
    EXPECT_EQ(static_cast<GuiText*>(text(Id("return gui.CreateText(-1, 0, 0, gui.GetFont('Arial12'), 'a\\0b')")))->_Text,
              whole);
    EXPECT_EQ(static_cast<GuiSliderVertical*>(text(Id("return gui.CreateSliderVertical(-1, 0, 0, 10, 0, 1, 0, 0, 1, 'a\\0b')")))
                  ->_Caption,
              whole);
    // Clears any notice this test left for the tests after it.
    lua::ErrorMessage.Clear();
}

}  // namespace
