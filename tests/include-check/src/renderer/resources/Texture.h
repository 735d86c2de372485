/*
 * A one-field type of the nested resource module, reached by include-check sources.
 */
#pragma once

struct Texture {
    int width = 1;
};
