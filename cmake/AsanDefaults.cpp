// AddressSanitizer's options for every program of the ASan build: the engine and the test
// programs. ASAN_OPTIONS in the environment is read after these and can override them.
//
// intercept_tls_get_addr=0
//   The runtime of GCC 12 records, for the leak check, where each thread keeps the thread-local
//   data of libraries opened while the program runs (Mesa's driver and LLVM, which OpenGL opens
//   with each display connection, and Assimp). It guesses the bounds of such a block from the
//   C library's layout before glibc 2.19: a block that malloc happens to place 16 bytes into a
//   page is taken for one with a header in front, and the heap's own chunk header is read as
//   that header. The leak check at exit then scans from a wild address and its tracer thread
//   faults ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error") after a
//   run whose tests all passed, about once in a hundred runs, depending on where the block
//   lands. Without the interception those blocks are still reached: glibc allocates them on
//   the heap and lists them in each thread's vector of blocks, which the check follows from
//   the thread's static TLS. Leaks of the engine's own code are reported as before.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
