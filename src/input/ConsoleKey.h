#pragma once
// The key that opens and closes the in-engine Lua console: OIS key code 41, the key left
// of 1. Its own character (a '`' on most layouts) is never sent as "KeyboardChar", so it
// lands neither in the console's line nor in a GUI text input.
namespace input {

const int ConsoleKey = 41;

}  // namespace input
