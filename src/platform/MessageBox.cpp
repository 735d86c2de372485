#include "platform/MessageBox.h"

#include <cstdio>
#include <mutex>

#include "platform/Utf8.h"

namespace platform {

namespace {
std::mutex gBoxMutex;  // one box at a time, so two boxes never mix on the stream
}

void ShowMessageBox(const std::string& pCaption, const std::string& pText) {
    std::string line = pCaption + ": " + pText + "\n";
    std::lock_guard<std::mutex> lock(gBoxMutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void ShowMessageBox(const std::wstring& pCaption, const std::wstring& pText) {
    ShowMessageBox(EncodeUtf8(pCaption), EncodeUtf8(pText));
}

}  // namespace platform
