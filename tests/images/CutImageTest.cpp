// Image files that end early -- cut off at any length, as a broken download leaves them, or
// holding a chunk that declares more bytes than the file has left. Every load must end, with
// the image or with the reader's error naming the file. The loads run in a child process under
// a time limit, so that a load that never ends fails the test instead of stalling the suite.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "core/NyException.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ImageReaders.h"
#include "support/ImageFiles.h"

using renderer::ImageData2D;

namespace {

typedef void (*Reader)(const std::string&, ImageData2D*, uint32_t);

// What one load gave.
struct Outcome {
    enum Kind { Image, Refused, OtherException, NoEnd, Crashed } kind = NoEnd;
    std::string message;  // NyException: message; other exception: what()
    std::string where;
    int width = 0, height = 0;
};

std::string Describe(const Outcome& pOutcome) {
    switch (pOutcome.kind) {
    case Outcome::Image:
        return "image " + std::to_string(pOutcome.width) + "x" + std::to_string(pOutcome.height);
    case Outcome::Refused:
        return "NyException '" + pOutcome.message + "' in '" + pOutcome.where + "'";
    case Outcome::OtherException:
        return "other exception: " + pOutcome.message;
    case Outcome::NoEnd:
        return "the load did not end within the time limit";
    case Outcome::Crashed:
        return "the process died in the load";
    }
    return "";
}

void WriteAll(int pFd, const void* pData, size_t pSize) {
    const char* p = static_cast<const char*>(pData);
    while (pSize > 0) {
        ssize_t n = ::write(pFd, p, pSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3);
        p += n;
        pSize -= size_t(n);
    }
}

void PutText(std::string* pOut, const std::string& pText) {
    const uint32_t n = uint32_t(pText.size());
    pOut->append(reinterpret_cast<const char*>(&n), sizeof n);
    pOut->append(pText);
}

// Parses the complete records at the front of pBuffer into pOutcomes and drops them.
void TakeRecords(std::string* pBuffer, std::vector<Outcome>* pOutcomes) {
    for (;;) {
        size_t at = 0;
        auto need = [&](size_t n) { return pBuffer->size() - at >= n; };
        auto text = [&](std::string* s) {
            uint32_t n;
            if (!need(sizeof n))
                return false;
            std::memcpy(&n, pBuffer->data() + at, sizeof n);
            if (!need(sizeof n + n))
                return false;
            *s = pBuffer->substr(at + sizeof n, n);
            at += sizeof n + n;
            return true;
        };
        Outcome o;
        int32_t header[3];
        if (!need(sizeof header))
            return;
        std::memcpy(header, pBuffer->data(), sizeof header);
        at = sizeof header;
        if (!text(&o.message) || !text(&o.where))
            return;
        o.kind = Outcome::Kind(header[0]);
        o.width = header[1];
        o.height = header[2];
        pOutcomes->push_back(o);
        pBuffer->erase(0, at);
    }
}

// Loads each file in turn in a child process; one outcome per file. A load that takes longer
// than pSecondsPerLoad ends the child: that file is NoEnd, the ones after it are not tried.
std::vector<Outcome> LoadBounded(Reader pRead, const std::vector<std::string>& pPaths, int pSecondsPerLoad = 20) {
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return {};
    }
    if (child == 0) {
        ::close(fds[0]);
        for (const std::string& path : pPaths) {
            int32_t header[3] = {Outcome::Image, 0, 0};
            std::string message, where;
            try {
                ImageData2D img;
                pRead(path, &img, renderer::DefaultMaxImageSide);
                header[1] = img._Width;
                header[2] = img._Height;
            } catch (const NyException& e) {
                header[0] = Outcome::Refused;
                message = e._Message;
                where = e._Where;
            } catch (const std::exception& e) {
                header[0] = Outcome::OtherException;
                message = e.what();
            }
            std::string record(reinterpret_cast<const char*>(header), sizeof header);
            PutText(&record, message);
            PutText(&record, where);
            WriteAll(fds[1], record.data(), record.size());
        }
#if defined(__SANITIZE_ADDRESS__)
        // The child ends without the exit handlers; what a failed load left behind is looked
        // for here.
        if (__lsan_do_recoverable_leak_check() != 0)
            _exit(4);
#endif
        _exit(0);
    }
    ::close(fds[1]);
    std::vector<Outcome> outcomes;
    std::string buffer;
    bool timedOut = false;
    while (outcomes.size() < pPaths.size()) {
        pollfd p = {fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, pSecondsPerLoad * 1000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        char chunk[4096];
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        buffer.append(chunk, size_t(n));
        TakeRecords(&buffer, &outcomes);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (outcomes.size() == pPaths.size() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        ADD_FAILURE() << "the loading process ended with "
                      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                              : "exit code " + std::to_string(WEXITSTATUS(status)))
                      << (WIFEXITED(status) && WEXITSTATUS(status) == 4 ? " (memory leaked)" : "");
    if (outcomes.size() < pPaths.size()) {
        Outcome stop;
        stop.kind = timedOut ? Outcome::NoEnd : Outcome::Crashed;
        if (!timedOut)
            stop.message = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                : "exit code " + std::to_string(WEXITSTATUS(status));
        outcomes.push_back(stop);
    }
    return outcomes;
}

std::vector<uint8_t> Prefix(const std::vector<uint8_t>& pFile, size_t pLength) {
    return std::vector<uint8_t>(pFile.begin(), pFile.begin() + long(pLength));
}

// Writes the first n bytes of pFile for each n of pLengths, one file each.
std::vector<std::string> WriteCuts(const test::TempDir& pDir, const std::string& pName, const std::vector<uint8_t>& pFile,
                                   const std::vector<size_t>& pLengths) {
    std::vector<std::string> paths;
    for (size_t n : pLengths) {
        paths.push_back(pDir.Path(pName + "." + std::to_string(n)));
        test::WriteBytes(paths.back(), Prefix(pFile, n));
    }
    return paths;
}

std::vector<size_t> AllLengths(size_t pSize) {
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= pSize; ++n)
        lengths.push_back(n);
    return lengths;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string ReadFailure(const std::string& pPath) { return "Couldn't read the image file '" + pPath + "': "; }

// Every load ended (no hang, no crash, only NyExceptions); returns false after recording a
// failure when one did not.
bool AllEnded(const std::vector<Outcome>& pOutcomes, const std::vector<std::string>& pPaths) {
    if (pOutcomes.size() != pPaths.size()) {
        ADD_FAILURE() << pPaths[pOutcomes.size() - 1] << ": " << Describe(pOutcomes.back());
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < pOutcomes.size(); ++i)
        if (pOutcomes[i].kind != Outcome::Image && pOutcomes[i].kind != Outcome::Refused) {
            ADD_FAILURE() << pPaths[i] << ": " << Describe(pOutcomes[i]);
            ok = false;
        }
    return ok;
}

// A PNG that ends early is refused with the reader's text naming the file, whatever it ends in.
void ExpectPngRefused(const Outcome& pOutcome, const std::string& pPath, const std::string& pWhy) {
    SCOPED_TRACE(pWhy);
    ASSERT_EQ(pOutcome.kind, Outcome::Refused) << pPath << ": " << Describe(pOutcome);
    EXPECT_EQ(pOutcome.where, "renderer::LoadPng");
    EXPECT_EQ(pOutcome.message, ReadFailure(pPath) + "unexpected end of file") << pPath;
}

const std::vector<uint8_t> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> pParts) {
    std::vector<uint8_t> all;
    for (const auto& p : pParts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The chunks of a small 8-bit RGBA PNG written by libpng: IHDR, IDAT, IEND.
struct PngParts {
    std::vector<uint8_t> ihdr, idat, iend;
    std::vector<uint8_t> idatData;
};

PngParts SmallPng(const test::TempDir& pDir) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 6 * 5 * 4; ++i)
        rgba.push_back(uint8_t(i * 29 + (i >> 3)));
    const std::string path = pDir.Path("small.png");
    test::WritePng(path, 6, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba);
    const std::vector<uint8_t> file = test::ReadBytes(path);
    PngParts parts;
    for (const test::PngChunkSpan& c : test::PngChunks(file)) {
        std::vector<uint8_t> bytes(file.begin() + long(c.offset), file.begin() + long(c.offset + c.size));
        if (c.type == "IHDR")
            parts.ihdr = bytes;
        else if (c.type == "IDAT") {
            parts.idat.insert(parts.idat.end(), bytes.begin(), bytes.end());
            parts.idatData.insert(parts.idatData.end(), bytes.begin() + 8, bytes.end() - 4);
        } else if (c.type == "IEND")
            parts.iend = bytes;
    }
    return parts;
}

const std::vector<uint8_t> Phys = {0, 0, 0x0b, 0x13, 0, 0, 0x0b, 0x13, 1};  // 2835 pixels per metre

std::vector<uint8_t> Text(const std::string& pKeyword, const std::string& pText) {
    std::vector<uint8_t> data(pKeyword.begin(), pKeyword.end());
    data.push_back(0);
    data.insert(data.end(), pText.begin(), pText.end());
    return data;
}

class CutImage : public testing::Test {
protected:
    test::TempDir dir;
};

// The files of the report: a download cut off inside the pHYs chunk before the image data
// (46 bytes), and files whose pHYs or tEXt chunk claims more bytes than the file has left.
TEST_F(CutImage, PngEndingInsideAChunkBeforeTheImageDataIsRefused) {
    const PngParts png = SmallPng(dir);
    const std::vector<uint8_t> text = Text("Comment", "written by hand");
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"cut-in-phys", Prefix(Join({PngSignature, png.ihdr, test::PngChunk("pHYs", Phys)}), 46)},
        {"phys-past-end", Join({PngSignature, png.ihdr, test::PngChunk("pHYs", Phys, 1000), png.idat, png.iend})},
        {"text-past-end", Join({PngSignature, png.ihdr, test::PngChunk("tEXt", text, 5000), png.idat, png.iend})},
        {"text-cut", Prefix(Join({PngSignature, png.ihdr, test::PngChunk("tEXt", text)}), 33 + 8 + 5)},
        {"gama-cut-in-crc", Prefix(Join({PngSignature, png.ihdr, test::PngChunk("gAMA", {0, 0, 0xb1, 0x8f})}), 33 + 14)},
    };
    ASSERT_EQ(cases[0].file.size(), 46u);
    std::vector<std::string> paths;
    for (const auto& c : cases) {
        paths.push_back(dir.Path(std::string(c.name) + ".png"));
        test::WriteBytes(paths.back(), c.file);
    }
    const std::vector<Outcome> outcomes = LoadBounded(&renderer::LoadPng, paths);
    ASSERT_TRUE(AllEnded(outcomes, paths));
    for (size_t i = 0; i < paths.size(); ++i)
        ExpectPngRefused(outcomes[i], paths[i], cases[i].name);
}

// A PNG with ancillary chunks before and after its image data, which is split over two IDAT
// chunks, cut at every length: every prefix is refused with the same text, the signature
// included, and so is the file without its IEND chunk (a file that ends early is a broken
// file, however much of the image it holds); the whole file reads.
TEST_F(CutImage, PngCutAtEveryLengthIsRefusedNamingTheFile) {
    const PngParts png = SmallPng(dir);
    const size_t half = png.idatData.size() / 2;
    const std::vector<uint8_t> file =
        Join({PngSignature, png.ihdr, test::PngChunk("pHYs", Phys), test::PngChunk("tEXt", Text("Title", "cut")),
              test::PngChunk("IDAT", Prefix(png.idatData, half)),
              test::PngChunk("IDAT", std::vector<uint8_t>(png.idatData.begin() + long(half), png.idatData.end())),
              test::PngChunk("tEXt", Text("Comment", "after the image")), png.iend});
    const std::vector<std::string> paths = WriteCuts(dir, "cut.png", file, AllLengths(file.size()));
    const std::vector<Outcome> outcomes = LoadBounded(&renderer::LoadPng, paths);
    ASSERT_TRUE(AllEnded(outcomes, paths));
    for (size_t n = 0; n < file.size(); ++n) {
        if (n == 0) {  // an empty file is no PNG at all
            EXPECT_EQ(outcomes[n].kind, Outcome::Refused);
            EXPECT_TRUE(StartsWith(outcomes[n].message, ReadFailure(paths[n]))) << outcomes[n].message;
            continue;
        }
        ExpectPngRefused(outcomes[n], paths[n], "prefix " + std::to_string(n));
    }
    EXPECT_EQ(Describe(outcomes.back()), "image 6x5");
}

// Real PNG files that nobody here wrote (Assimp's test collection: gamma, colour profile,
// chromaticities and pixel size before the image data), cut inside and at the end of every
// chunk and at a few places in the image data.
TEST_F(CutImage, RealPngsCutInEveryChunkAreRefused) {
    const std::string root = "/usr/share/assimp/models/";
    struct stat info;
    ASSERT_TRUE(::stat(root.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        << root << " is missing: install Debian's package assimp-testmodels (scripts/install-deps.sh does)";
    for (const char* name : {"LWO/LWO2/uvtest.png", "LWO/LWO2/boxuv.png", "3DS/test.png"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> file = test::ReadBytes(root + name);
        ASSERT_GT(file.size(), 1000u);
        std::vector<size_t> lengths = {5, 8, 20};
        for (const test::PngChunkSpan& c : test::PngChunks(file)) {
            lengths.push_back(c.offset + 4);
            lengths.push_back(c.offset + 8 + (c.size - 12) / 2);
            lengths.push_back(c.offset + c.size - 2);
            lengths.push_back(c.offset + c.size);
            if (c.type == "IDAT")
                for (size_t k = 1; k < 8; ++k)
                    lengths.push_back(c.offset + c.size * k / 8);
        }
        std::vector<size_t> cuts;
        for (size_t n : lengths)
            if (n < file.size())
                cuts.push_back(n);
        cuts.push_back(file.size());
        const std::vector<std::string> paths = WriteCuts(dir, "real.png", file, cuts);
        const std::vector<Outcome> outcomes = LoadBounded(&renderer::LoadPng, paths);
        ASSERT_TRUE(AllEnded(outcomes, paths));
        for (size_t i = 0; i + 1 < cuts.size(); ++i)
            ExpectPngRefused(outcomes[i], paths[i], "prefix " + std::to_string(cuts[i]));
        EXPECT_EQ(Describe(outcomes.back()), "image 512x512");
    }
}

// JPEG files cut at every length, two written here (one in progressive scans) and one that
// nobody here wrote: every load ends, and every file shorter than the whole is refused naming
// the file, the one without its end-of-image marker too.
TEST_F(CutImage, JpegCutAtEveryLengthEnds) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 24 * 16 * 3; ++i)
        rgb.push_back(uint8_t((i * 37) ^ (i >> 3)));
    const std::string written = dir.Path("written.jpg");
    test::WriteJpeg(written, 24, 16, 3, rgb, 90);
    const std::string progressive = dir.Path("progressive.jpg");
    test::WriteJpeg(progressive, 24, 16, 3, rgb, 90, true);
    const std::string real = "/usr/share/assimp/models/OBJ/engineflare1.jpg";
    struct stat info;
    ASSERT_EQ(::stat(real.c_str(), &info), 0)
        << real << " is missing: install Debian's package assimp-testmodels (scripts/install-deps.sh does)";
    const struct {
        std::string source;
        int width, height;
    } files[] = {{written, 24, 16}, {progressive, 24, 16}, {real, 128, 128}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.source);
        const std::vector<uint8_t> file = test::ReadBytes(f.source);
        const std::vector<std::string> paths = WriteCuts(dir, "cut.jpg", file, AllLengths(file.size()));
        const std::vector<Outcome> outcomes = LoadBounded(&renderer::LoadJpeg, paths);
        ASSERT_TRUE(AllEnded(outcomes, paths));
        for (size_t n = 0; n < file.size(); ++n) {
            SCOPED_TRACE("prefix " + std::to_string(n));
            ASSERT_EQ(outcomes[n].kind, Outcome::Refused) << Describe(outcomes[n]);
            EXPECT_EQ(outcomes[n].where, "renderer::LoadJpeg");
            EXPECT_TRUE(StartsWith(outcomes[n].message, ReadFailure(paths[n]))) << outcomes[n].message;
        }
        EXPECT_EQ(Describe(outcomes.back()), "image " + std::to_string(f.width) + "x" + std::to_string(f.height));
    }
}

// A progressive JPEG whose comment between two scans is cut off, or claims more bytes than the
// file has left. libjpeg skips a comment through the reader's input: were the missing bytes
// made up as an end-of-image marker, the image would come out of its first scans alone.
TEST_F(CutImage, JpegEndingInACommentBetweenScansIsRefused) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 32 * 16 * 3; ++i)
        rgb.push_back(uint8_t((i * 53) ^ (i >> 4)));
    const std::string source = dir.Path("progressive.jpg");
    test::WriteJpeg(source, 32, 16, 3, rgb, 90, true);
    const std::vector<uint8_t> file = test::ReadBytes(source);
    std::vector<size_t> scans;
    for (size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xDA)
            scans.push_back(i);
    ASSERT_GE(scans.size(), 2u);
    const auto comment = [&](uint16_t pDeclared, size_t pKeep) {
        std::vector<uint8_t> f(file.begin(), file.begin() + long(scans[1]));
        f.insert(f.end(), {0xFF, 0xFE, uint8_t(pDeclared >> 8), uint8_t(pDeclared)});
        f.insert(f.end(), pKeep, 'c');
        return f;
    };
    std::vector<uint8_t> pastEnd = comment(60000, 0);
    pastEnd.insert(pastEnd.end(), file.begin() + long(scans[1]), file.end());
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {{"cut-in-comment", comment(2 + 40, 10)}, {"comment-past-end", pastEnd}};
    std::vector<std::string> paths;
    for (const auto& c : cases) {
        paths.push_back(dir.Path(std::string(c.name) + ".jpg"));
        test::WriteBytes(paths.back(), c.file);
    }
    const std::vector<Outcome> outcomes = LoadBounded(&renderer::LoadJpeg, paths);
    ASSERT_TRUE(AllEnded(outcomes, paths));
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(outcomes[i].kind, Outcome::Refused) << Describe(outcomes[i]);
        EXPECT_EQ(outcomes[i].where, "renderer::LoadJpeg");
        EXPECT_TRUE(StartsWith(outcomes[i].message, ReadFailure(paths[i]))) << outcomes[i].message;
    }
}

// TGA files cut at every length, uncompressed and run-length encoded, with the reader's texts;
// and a real one nobody here wrote, cut in its header and in its pixels.
TEST_F(CutImage, TgaCutAtEveryLengthEnds) {
    std::vector<uint8_t> rle = test::TgaHeader(10, 5, 3, 32);
    rle.insert(rle.end(), {0x83, 1, 2, 3, 4, 0x02, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0x87, 20, 21, 22, 23});
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 5 * 3 * 3; ++i)
        pixels.push_back(uint8_t(i * 11));
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        bool rle;
    } cases[] = {{"raw", test::TgaFromRgb(5, 3, 3, pixels), false}, {"rle", rle, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> paths = WriteCuts(dir, std::string(c.name) + ".tga", c.file, AllLengths(c.file.size()));
        const std::vector<Outcome> outcomes = LoadBounded(&renderer::LoadTga, paths);
        ASSERT_TRUE(AllEnded(outcomes, paths));
        for (size_t n = 0; n < c.file.size(); ++n) {
            SCOPED_TRACE("prefix " + std::to_string(n));
            const std::string& p = paths[n];
            const std::string want = n < 12   ? "Unknown filetype of '" + p + "'"
                                     : n < 18 ? "TGA header of file '" + p + "' is invalid"
                                     : c.rle  ? "Error Reading File"
                                              : "Size of image '" + p + "' doesn't match file header";
            EXPECT_EQ(Describe(outcomes[n]), "NyException '" + want + "' in 'renderer::LoadTga'");
        }
        EXPECT_EQ(Describe(outcomes.back()), "image 5x3");
    }

    // 256 x 256 at 24 bits, uncompressed, with the 26-byte footer of TGA 2.0 after the pixels
    // (ignored by the reader: the file without it still reads).
    const std::string real = "/usr/share/assimp/models/X/top.tga";
    const std::vector<uint8_t> file = test::ReadBytes(real);
    ASSERT_EQ(file.size(), 196652u) << real << " is missing: install Debian's package assimp-testmodels";
    const size_t pixelsEnd = 18 + 256 * 256 * 3;
    const std::vector<size_t> cuts = {0, 3, 12, 17, 18, 19, 1000, pixelsEnd / 2, pixelsEnd - 1, pixelsEnd, file.size()};
    const std::vector<std::string> paths = WriteCuts(dir, "real.tga", file, cuts);
    const std::vector<Outcome> outcomes = LoadBounded(&renderer::LoadTga, paths);
    ASSERT_TRUE(AllEnded(outcomes, paths));
    for (size_t i = 0; i < cuts.size(); ++i)
        EXPECT_EQ(outcomes[i].kind, cuts[i] < pixelsEnd ? Outcome::Refused : Outcome::Image)
            << paths[i] << ": " << Describe(outcomes[i]);
    EXPECT_EQ(Describe(outcomes.back()), "image 256x256");
}

}  // namespace
