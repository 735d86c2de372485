// A sound source that reaches the renderer, which the sound module does not depend on, by
// climbing out of its folder.
#include "../renderer/Camera.h"

int ListenerFieldOfView() { return Camera{}.fieldOfView; }
