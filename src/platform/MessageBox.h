#pragma once
// Message boxes. They never block: each box becomes one write of "<caption>: <text>" and a
// line end on standard error, the text kept whole (line breaks inside it included).
#include <string>

namespace platform {

// Caption and text in UTF-8.
void ShowMessageBox(const std::string& pCaption, const std::string& pText);
// Wide variant; both strings are written as UTF-8.
void ShowMessageBox(const std::wstring& pCaption, const std::wstring& pText);

}  // namespace platform
