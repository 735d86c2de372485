#pragma once
// Screen modes for full-screen windows (XRandR). Main thread only.
//
//   platform::DisplayMode desk;
//   platform::GetDesktopMode(&desk);                     // the screen's real size now
//   if (platform::ChangeDisplayMode({800, 600, 0})) ...  // switch the screen
//   platform::RestoreDisplayMode();                      // back to the mode before the switch

namespace platform {

struct DisplayMode {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;  // bits per pixel of the screen's pixels; 0 in a request: any
};

// The screen's current size and pixel size. False when no X display can be reached.
bool GetDesktopMode(DisplayMode* pMode);
// Switches the screen to a mode of that size. True when the screen shows that size
// afterwards (also when it already did and nothing had to change); false when the server
// offers no such mode, cannot change its pixel size or refuses the change.
bool ChangeDisplayMode(const DisplayMode& pMode);
// Puts back the mode that was in force before the first successful ChangeDisplayMode.
// Does nothing when no change is in force.
void RestoreDisplayMode();

}  // namespace platform
