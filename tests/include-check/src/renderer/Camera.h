/*
 * A one-field renderer type that the include-check sources reach by different paths.
 */
#pragma once

struct Camera {
    int fieldOfView = 60;
};
