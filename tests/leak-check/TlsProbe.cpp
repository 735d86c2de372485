// Threads that hold thread-local data of a library opened while the program runs are still
// alive when the program ends, when the leak check runs. Each thread tries to have the C
// library place its block of that data 16 bytes into a page, the place where AddressSanitizer
// (in GCC 12) used to misread the block's bounds and its leak check then faulted at exit.
//
//   tls_probe <library with thread-local data>
//
// Exit code 0 when the program ended cleanly with such a block in place, 77 when no thread got
// its block there (nothing was probed), anything else when the leak check failed.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t BlockBytes = 24;  // the size of the library's thread-local data
constexpr int MaxThreads = 64;
constexpr int MaxAllocations = 4096;

char* (*gTouch)() = nullptr;
std::atomic<bool> gPlaced{false};
std::atomic<int> gTouched{0};

bool At16(std::uintptr_t pAddress) { return (pAddress & 4095) == 16; }

// Allocates blocks of the thread-local block's size until the next one would land 16 bytes
// into a page (the allocator hands out a thread's blocks at a steady stride), then has glibc
// allocate the thread-local block: it takes that place. The blocks are kept, so that no freed
// place is handed out instead.
void* Hold(void*) {
    static thread_local void* kept[MaxAllocations];
    kept[0] = std::malloc(BlockBytes);
    for (int i = 1; i < MaxAllocations; ++i) {
        kept[i] = std::malloc(BlockBytes);
        const auto next = reinterpret_cast<std::uintptr_t>(kept[i]);
        const std::uintptr_t stride = next - reinterpret_cast<std::uintptr_t>(kept[i - 1]);
        if (At16(next + stride))
            break;
    }
    if (At16(reinterpret_cast<std::uintptr_t>(gTouch())))
        gPlaced = true;
    ++gTouched;
    for (;;)
        pause();
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tls_probe <library with thread-local data>\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "tls_probe: %s\n", dlerror());
        return 2;
    }
    gTouch = reinterpret_cast<char* (*)()>(dlsym(library, "TouchThreadBlock"));
    if (!gTouch) {
        std::fprintf(stderr, "tls_probe: %s\n", dlerror());
        return 2;
    }
    for (int i = 0; i < MaxThreads && !gPlaced; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, nullptr, &Hold, nullptr) != 0)
            return 2;
        while (gTouched <= i)
            usleep(1000);
    }
    if (!gPlaced) {
        std::fprintf(stderr, "tls_probe: no thread-local block was placed 16 bytes into a page\n");
        return 77;
    }
    std::printf("tls_probe: a thread-local block lies 16 bytes into a page; ending with the thread alive\n");
    return 0;
}
