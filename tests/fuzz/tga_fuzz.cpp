// libFuzzer target for the TGA decoder. Any input must either decode into an image whose
// buffer matches its size and format, or fail with an NyException.
//
// Build and run from the repository root (one command line):
//   clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc tests/fuzz/tga_fuzz.cpp
//     src/renderer/resources/TgaReader.cpp src/renderer/resources/ImageData2D.cpp
//     src/core/NyException.cpp -o build/tga_fuzz
//   build/tga_fuzz -max_total_time=60 -rss_limit_mb=2048
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/NyException.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ImageReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
    renderer::ImageData2D image;
    try {
        renderer::DecodeTga(pData, pSize, "fuzz.tga", &image);
    } catch (const NyException&) {
        return 0;
    }
    const size_t expected = size_t(image._Width) * size_t(image._Height) * size_t(image._Components);
    if (image._Data == nullptr || !image._OwnsData || image.ByteSize() != expected || image._ComponentSize != 1 ||
        (image._Components != 3 && image._Components != 4))
        std::abort();
    // Touch every byte, so that a buffer shorter than its size shows up under ASan.
    volatile unsigned sum = 0;
    for (size_t i = 0; i < expected; ++i)
        sum = sum + image._Data[i];
    (void)sum;
    return 0;
}
