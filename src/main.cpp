// nyengine: runs "lua/main.lua" in the working directory, with the window settings of
// "config.xml". Reads no command line. Exits with 0 after a clean run, 1 after any failure.
#include "app/Application.h"

int main() { return app::Run(); }
