#pragma once
// Runs pCall and returns the NyException it raised; records a failure when it raised none
// or something else.
#include <exception>
#include <string>

#include <gtest/gtest.h>

#include "core/NyException.h"

template <typename F>
NyException CatchNy(F pCall) {
    try {
        pCall();
    } catch (const NyException& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "std::exception instead of NyException: " << e.what();
        return NyException("", "");
    }
    ADD_FAILURE() << "no exception";
    return NyException("", "");
}
