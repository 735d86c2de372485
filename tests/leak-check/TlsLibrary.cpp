// A library with thread-local data, for tls_probe to open while it runs.
namespace {
thread_local char tBlock[24];
}  // namespace

extern "C" __attribute__((visibility("default"))) char* TouchThreadBlock() {
    tBlock[0] = 1;
    return tBlock;
}
