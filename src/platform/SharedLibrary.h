#pragma once
// A shared library opened while the engine runs, and the addresses of its functions.
//
//   platform::SharedLibrary library;
//   if (!library.Open("libm.so.6"))
//       std::puts(library.Error().c_str());
//   auto cosine = reinterpret_cast<double (*)(double)>(library.Symbol("cos"));
//
// An opened library stays in the process until it ends, also after the object is gone: code
// of it may still be on a stack, or registered with the C library at exit.
#include <string>

namespace platform {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library by file name (searched like the program's own libraries) or by path.
    // False with Error() set when it cannot be opened; an open library stays open.
    bool Open(const std::string& pName);
    bool IsOpen() const { return _Handle != nullptr; }
    // The address of the named function or variable; null with Error() set when the library
    // is not open or has no such symbol.
    void* Symbol(const char* pName);
    // What the system said of the last failure.
    const std::string& Error() const { return _Error; }

private:
    void* _Handle = nullptr;
    std::string _Error;
};

}  // namespace platform
