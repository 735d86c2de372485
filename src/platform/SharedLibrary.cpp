/*
 * Wraps dlopen and dlsym: Open loads the library once and keeps the handle, Symbol looks names up
 * in it, and each failure leaves dlerror's text, or a fallback, in _Error.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

std::string LastError(const char* pFallback) {
    const char* text = dlerror();
    return text ? std::string(text) : std::string(pFallback);
}

}  // namespace

SharedLibrary::~SharedLibrary() {
    // RTLD_NODELETE keeps the library mapped: this only gives the handle back.
    if (_Handle)
        dlclose(_Handle);
}

bool SharedLibrary::Open(const std::string& pName) {
    // A second Open, even with another name, keeps the first library.
    if (_Handle)
        return true;
    // Clears stale dlerror text so LastError reports only this call's failure.
    dlerror();
    _Handle = dlopen(pName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!_Handle) {
        _Error = LastError("cannot open the library");
        return false;
    }
    _Error.clear();
    return true;
}

void* SharedLibrary::Symbol(const char* pName) {
    if (!_Handle) {
        _Error = "the library is not open";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(_Handle, pName);
    if (!address) {
        _Error = LastError("no such symbol");
        return nullptr;
    }
    return address;
}

}  // namespace platform
