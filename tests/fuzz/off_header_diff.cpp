// Differential run of the engine's model of Assimp's OFF reader (renderer::OffHeader) against
// the reader itself, on mutated OFF headers. For each file the model's verdict (refused, or
// the vertex and face counts) must be what the reader does; and the model given any shorter
// head of the file must say Beyond or the same as given all of it.
//
// Each real read runs in a forked child (the reader's face count can wrap below zero, and
// Assimp then walks far past its arrays), under a 256 MiB address-space limit. The reader's
// first arrays are new aiMesh*[1], new aiFace[faces] (with the count in front) and new
// aiVector3D[vertices]; the child's operator new[] notes every size asked for in shared
// memory, so the counts are known even where the allocation fails or the child dies later.
//
// Build and run from the repository root (one command line):
//   g++ -std=c++17 -O1 -g -Isrc tests/fuzz/off_header_diff.cpp src/renderer/OffHeader.cpp
//     -lassimp -o build/off_header_diff
//   build/off_header_diff 10000 1      (cases, seed; exits with 1 on a disagreement)
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "renderer/OffHeader.h"

namespace {

struct Shared {
    volatile int recording;
    volatile int count;
    volatile size_t sizes[64];
};
Shared* gShared = nullptr;
Assimp::Importer* gImporter = nullptr;

constexpr uint64_t Unknown = UINT64_MAX;

struct Real {
    bool counts = false;  // the reader allocated for counts
    uint64_t vertices = 0, faces = 0;
    bool died = false;
};

Real RunAssimp(const std::string& pFile) {
    gShared->recording = 0;
    gShared->count = 0;
    const pid_t child = fork();
    if (child == 0) {
        const rlimit memory{size_t(256) << 20, size_t(256) << 20};
        setrlimit(RLIMIT_AS, &memory);
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
        alarm(20);
        gShared->recording = 1;
        gImporter->ReadFileFromMemory(pFile.data(), pFile.size(), 0, "off");
        gShared->recording = 0;
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Real real;
    real.died = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const int n = gShared->count;
    // Where the faces cannot be allocated, the vertices are not asked for.
    for (int i = 0; i + 1 < n; ++i) {
        const size_t mesh = gShared->sizes[i], faces = gShared->sizes[i + 1];
        const size_t vertices = i + 2 < n ? gShared->sizes[i + 2] : 0;
        if (mesh == sizeof(aiMesh*) && faces >= 24 && (faces - 8) % 16 == 0 &&
            (i + 2 == n || (vertices >= 12 && vertices % 12 == 0))) {
            real.counts = true;
            real.faces = (faces - 8) / 16;
            real.vertices = i + 2 < n ? vertices / 12 : Unknown;
            break;
        }
    }
    return real;
}

std::string Mutate(std::string pText, std::mt19937& pRandom) {
    static const char letters[] = " \t\r\n#\f\vSTCN4nOFo0123456789-+.x";
    static const std::vector<std::string> tokens = {
        "OFF", "ST", "# comment\n", "#", "\n", "  ", "4294967297", "99999", "\xEF\xBB\xBF", "n", "0", "4", "C", "N",
        "\r\n", std::string(1, '\0'), "\xFF\xFE", "3", "1 1 0", "off"};
    const int steps = 1 + int(pRandom() % 4);
    for (int k = 0; k < steps; ++k) {
        const size_t at = pRandom() % (pText.size() + 1);
        const char letter = letters[pRandom() % (sizeof letters - 1)];
        switch (pRandom() % 6) {
        case 0: pText.insert(at, 1, letter); break;
        case 1: if (at < pText.size()) pText.erase(at, 1 + pRandom() % 3); break;
        case 2: if (at < pText.size()) pText[at] = letter; break;
        case 3: pText.insert(at, tokens[pRandom() % tokens.size()]); break;
        case 4: if (at < pText.size()) pText.insert(at, pText.substr(at, 1 + pRandom() % 6)); break;
        default: if (at < pText.size() && pRandom() % 3 == 0) pText.resize(at); break;
        }
    }
    return pText;
}

void Print(const std::string& pFile) {
    for (unsigned char c : pFile)
        std::printf(c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
    std::printf("\n");
}

}  // namespace

void* operator new[](size_t pSize) {
    if (gShared && gShared->recording && gShared->count < 64)
        gShared->sizes[gShared->count++] = pSize;
    if (void* p = std::malloc(pSize ? pSize : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete[](void* pData) noexcept { std::free(pData); }
void operator delete[](void* pData, size_t) noexcept { std::free(pData); }

int main(int argc, char** argv) {
    const int cases = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::mt19937 random(argc > 2 ? unsigned(std::atoi(argv[2])) : 1u);
    gShared = static_cast<Shared*>(
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    Assimp::Importer importer;
    gImporter = &importer;
    const std::vector<std::string> seeds = {
        "OFF\n8 6 0\n", "OFF\n# c\n100 200 0\n", "STCN4nOFF\n3\n5 7 0\n", "4 1 100 0\n", "n3 1 10 0\n",
        "\xEF\xBB\xBFOFF 3 4 0\n", "COFF\r\n2 3 0\r\n", "NOFF #x\n#y\n 7\t9 0", "OFF 1 1", "nOFF 2 5 5 0",
        "ST 9 9 0\n", "OFF\n\n\n# a\r# b\n12 34 56\n", "# head\nOFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
        "3 4.0.0.3\n0..3.4\n2 0..4\n.\n0\n]\r0\n25", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
        std::string("\0\0\xFE\xFF", 4) + "FFO\n 3 4\n0 0", "\xFE\xFF" "OFF\n3 4 0\n", "\xFF\xFE" "OFF\n3 4 0\n",
        std::string("\xFE\xFF\0\0", 4) + "OFF\n3 4 0\n", "OFF\n\f3 4 0\n", "OFF\v3 4 0", "OFF 9 9"};
    int agree = 0, disagree = 0, died = 0, inconsistent = 0, heads = 0;
    int states[3] = {0, 0, 0};
    for (int i = 0; i < cases; ++i) {
        std::string file = i < int(seeds.size()) ? seeds[size_t(i)] : Mutate(seeds[random() % seeds.size()], random);
        if (random() % 2)
            file += "0 0 0\n3 0 0 0\n";
        const renderer::OffHeader model(file, file.size());
        ++states[model.State()];
        for (size_t k = 0; k <= file.size(); ++k) {
            const renderer::OffHeader part(file.substr(0, k), file.size());
            ++heads;
            const bool same = part.State() == model.State() && part.Vertices() == model.Vertices() &&
                              part.Faces() == model.Faces();
            if (!same && !(k < file.size() && part.State() == renderer::OffHeader::Beyond) && ++inconsistent < 10) {
                std::printf("head of %zu bytes: ", k);
                Print(file);
            }
        }
        const Real real = RunAssimp(file);
        died += real.died;
        const bool counts = model.State() == renderer::OffHeader::Counts;
        if (counts == real.counts && (!counts || ((real.vertices == model.Vertices() || real.vertices == Unknown) &&
                                                  real.faces == model.Faces()))) {
            ++agree;
        } else if (++disagree < 20) {
            std::printf("model %d (%u, %u), reader %d (%llu, %llu): ", int(model.State()), model.Vertices(),
                        model.Faces(), int(real.counts), (unsigned long long)real.vertices,
                        (unsigned long long)real.faces);
            Print(file);
        }
    }
    std::printf("%d files: %d agree, %d disagree (model: %d refused, %d counts); %d readers died after reading; "
                "%d heads, %d inconsistent\n",
                cases, agree, disagree, states[renderer::OffHeader::Refused], states[renderer::OffHeader::Counts], died,
                heads, inconsistent);
    return disagree || inconsistent ? 1 : 0;
}
