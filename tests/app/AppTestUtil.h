#pragma once
// Helpers of the app test suite: scratch folders and fixture files.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace apptest {

// A fresh folder under the system's temp folder, removed again with the object. While
// pEnter is set, it is the working directory (the engine reads and writes relative paths).
class ScratchDir {
public:
    explicit ScratchDir(bool pEnter = false) {
        static int counter = 0;
        _Path = std::filesystem::temp_directory_path() /
                ("nyapp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(_Path);
        if (pEnter) {
            _Previous = std::filesystem::current_path();
            std::filesystem::current_path(_Path);
        }
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_Previous.empty())
            std::filesystem::current_path(_Previous, ec);
        std::filesystem::remove_all(_Path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string File(const std::string& pName) const { return (_Path / pName).string(); }
    const std::filesystem::path& Path() const { return _Path; }

private:
    std::filesystem::path _Path;
    std::filesystem::path _Previous;
};

inline void WriteFile(const std::string& pPath, const std::string& pBytes) {
    std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
    out.write(pBytes.data(), static_cast<std::streamsize>(pBytes.size()));
}

inline std::string ReadFile(const std::string& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// UTF-16 little-endian bytes of a text (code points above U+FFFF as surrogate pairs).
inline std::string Utf16LE(const std::wstring& pText, bool pByteOrderMark = true) {
    std::string out;
    auto unit = [&out](unsigned u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    if (pByteOrderMark)
        unit(0xFEFF);
    for (wchar_t c : pText) {
        unsigned cp = static_cast<unsigned>(c);
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

}  // namespace apptest
