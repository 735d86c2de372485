// The same climb written in angle brackets, through the folder of the include path that holds
// the sound module's headers.
#include <sound/../renderer/Camera.h>

int ListenerFieldOfView() { return Camera{}.fieldOfView; }
