#pragma once
// The notice text: a wide text that scripts may set while the program runs
// (sys.SetErrorMessage, gui.SetErrorMessageL) and that the program shows in a last box
// titled "Hinweis" when it ends. Each setting replaces the whole text; writers from
// several threads are serialised by the text's own mutex.
//
//   lua::ErrorMessage.Set(L"Bitte neu starten");
//   if (!lua::ErrorMessage.Get().empty()) ...
#include <mutex>
#include <string>

namespace lua {

class NoticeText {
public:
    void Set(const std::wstring& pText) {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Text = pText;
    }
    std::wstring Get() const {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Text;
    }
    // Empties the text; for tests, which run many "programs" in one process.
    void Clear() { Set(std::wstring()); }

private:
    mutable std::mutex _Mutex;
    std::wstring _Text;
};

extern NoticeText ErrorMessage;

}  // namespace lua
