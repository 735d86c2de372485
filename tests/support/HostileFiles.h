#pragma once
// Paths that a loader must refuse at once: a directory, a FIFO without a writer (opening it
// for reading would block), a device that never ends, and the name of a real file with a NUL
// byte and more after it (cut short at the NUL, it would name the real file).
//
//   test::TempDir dir;
//   for (const test::HostilePath& h : test::HostilePaths(dir, realFile)) ...
#include <string>
#include <vector>

#include "support/ImageFiles.h"

namespace test {

struct HostilePath {
    const char* what;
    std::string path;
    // A part of the text the refusal must hold.
    const char* refusal;
};

// Makes the directory and the FIFO inside pDir; pRealFile names an existing regular file.
std::vector<HostilePath> HostilePaths(const TempDir& pDir, const std::string& pRealFile);

}  // namespace test
