/*
 * Checks that platform::ShowMessageBox writes "title: text" and a newline to standard error, keeps
 * line feeds inside the text, and turns wide strings into UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/MessageBox.h"

TEST(MessageBox, OneLineOnStandardErrorWithTheTextWhole) {
    testing::internal::CaptureStderr();
    platform::ShowMessageBox(std::string("Exception caught!"),
                             std::string("Couldn't open file 'config.xml'\nin: renderer::LoadXmlConfig"));
    platform::ShowMessageBox(std::wstring(L"Hinweis"), std::wstring(L"Gr\u00fc\u00dfe \u20ac"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Exception caught!: Couldn't open file 'config.xml'\nin: renderer::LoadXmlConfig\n"
              "Hinweis: Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac\n");
}
