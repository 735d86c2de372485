// Libraries opened at run time: found by name, their functions called, failures told.
#include <gtest/gtest.h>

#include "platform/SharedLibrary.h"

// libm.so.6 is the math library of glibc; the pointer from Symbol is cast to the type of cos and
// called, with cos(0) = 1.
TEST(SharedLibrary, OpensByNameAndCallsAFunction) {
    platform::SharedLibrary library;
    ASSERT_TRUE(library.Open("libm.so.6")) << library.Error();
    EXPECT_TRUE(library.IsOpen());
    auto cosine = reinterpret_cast<double (*)(double)>(library.Symbol("cos"));
    ASSERT_NE(cosine, nullptr) << library.Error();
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(library.Open("libm.so.6")) << "opening again keeps the open library";
}

// A failed Open leaves IsOpen false and an Error naming the library. Symbol on a library that
// isn't open returns null and sets Error, and an unknown function's name appears in Error.
TEST(SharedLibrary, FailuresReturnNothingAndSayWhy) {
    platform::SharedLibrary missing;
    EXPECT_FALSE(missing.Open("libny-no-such-library.so.1"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_NE(missing.Error().find("libny-no-such-library.so.1"), std::string::npos) << missing.Error();
    EXPECT_EQ(missing.Symbol("cos"), nullptr);
    EXPECT_FALSE(missing.Error().empty());

    platform::SharedLibrary library;
    ASSERT_TRUE(library.Open("libm.so.6"));
    EXPECT_EQ(library.Symbol("ny_no_such_function"), nullptr);
    EXPECT_NE(library.Error().find("ny_no_such_function"), std::string::npos) << library.Error();
}
