/*
 * Builds the four paths a loader must refuse, each with part of its expected refusal text,
 * creating the directory and FIFO under pDir when absent.
 */
#include "support/HostileFiles.h"

#include <sys/stat.h>

#include <stdexcept>

namespace test {

std::vector<HostilePath> HostilePaths(const TempDir& pDir, const std::string& pRealFile) {
    const std::string directory = pDir.Path("a-directory.xml");
    const std::string fifo = pDir.Path("a-fifo.xml");
    struct stat info;
    // Checks with stat first, so a later call on the same pDir reuses them instead of failing in
    // mkdir.
    if (stat(directory.c_str(), &info) != 0 && mkdir(directory.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make " + directory);
    if (stat(fifo.c_str(), &info) != 0 && mkfifo(fifo.c_str(), 0644) != 0)
        throw std::runtime_error("cannot make " + fifo);
    return {{"directory", directory, "' is not a regular file"},
            {"fifo", fifo, "' is not a regular file"},
            {"device", "/dev/zero", "'/dev/zero' is not a regular file"},
            {"nul", pRealFile + std::string(1, '\0') + ".png", "' contains a NUL byte"}};
}

}  // namespace test
