/*
 * Registering all messages yields exactly 187 signals.
 */
#include <gtest/gtest.h>
#include "core/Messager.h"
TEST(MessagerSmoke, HoldsAllNames) {
    msgr::Messager m;
    msgr::RegisterMessages(&m, nullptr, nullptr);
    EXPECT_EQ(m._Signals.size(), 187u);
}
