// The baseline for bench/run.py: a hand-written GLX + GLEW program that draws what the
// engine's benchmark scenarios draw (bench/lua/bench.lua) with the same GLSL
// (bench/shader/quad.xml), in a 640x480 window without vsync.
//
//   bench_baseline <quads> <overrides 0|1>   prints "NY_BENCH frame_ms <mean>"
//   bench_baseline startup                   prints "NY_BENCH first_frame" after the first swap
//
// Frames are timed as in the scenarios: NY_BENCH_WARMUP frames left out, then NY_BENCH_FRAMES
// frames from one frame start to the next.
#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const VertexSource =
    "#version 120\n"
    "attribute vec3 position;\n"
    "uniform vec4 offset;\n"
    "void main() {\n"
    "  gl_Position = vec4(position.xy * 0.1 + offset.xy, position.z, 1.0);\n"
    "}\n";
const char* const FragmentSource =
    "#version 120\n"
    "uniform vec4 color;\n"
    "void main() {\n"
    "  gl_FragColor = color;\n"
    "}\n";

double NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int EnvInt(const char* pName, int pDefault) {
    const char* value = std::getenv(pName);
    return value && *value ? std::atoi(value) : pDefault;
}

[[noreturn]] void Die(const char* pText) {
    std::fprintf(stderr, "bench_baseline: %s\n", pText);
    std::exit(1);
}

GLuint Compile(GLenum pType, const char* pSource) {
    GLuint shader = glCreateShader(pType);
    glShaderSource(shader, 1, &pSource, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
        Die("shader does not compile");
    return shader;
}

}  // namespace

int main(int argc, char** argv) {
    const bool startup = argc == 2 && std::strcmp(argv[1], "startup") == 0;
    if (!startup && argc != 3)
        Die("usage: bench_baseline <quads> <overrides 0|1> | startup");
    const int quads = startup ? 0 : std::atoi(argv[1]);
    const bool overrides = !startup && std::atoi(argv[2]) != 0;
    const int warmup = EnvInt("NY_BENCH_WARMUP", 30);
    const int frames = EnvInt("NY_BENCH_FRAMES", 300);

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Die("no X display");
    const int screen = DefaultScreen(display);
    const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8,
                              GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes, &count);
    if (!configs || count < 1)
        Die("no frame-buffer configuration");
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, configs[0]);
    XSetWindowAttributes windowAttributes;
    std::memset(&windowAttributes, 0, sizeof windowAttributes);
    windowAttributes.colormap = XCreateColormap(display, RootWindow(display, screen), visual->visual, AllocNone);
    windowAttributes.event_mask = StructureNotifyMask;
    Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, 640, 480, 0, visual->depth, InputOutput,
                                  visual->visual, CWColormap | CWEventMask, &windowAttributes);
    XMapWindow(display, window);
    GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    glXMakeCurrent(display, window, context);
    XFree(visual);
    XFree(configs);
    if (glewInit() != GLEW_OK)
        Die("glewInit failed");

    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, VertexSource));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, FragmentSource));
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        Die("program does not link");
    const GLint offset = glGetUniformLocation(program, "offset");
    const GLint color = glGetUniformLocation(program, "color");

    const float corners[4][3] = {{-1, -1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}, {-1, 1, 0.5f}};
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glViewport(0, 0, 640, 480);

    // Without per-draw values the uniforms are set once, as a hand-written program would.
    glUseProgram(program);
    glUniform4f(offset, 0, 0, 0, 0);
    glUniform4f(color, 0, 0, 0, 0);
    glUseProgram(0);

    double started = 0.0;
    for (int frame = 1;; ++frame) {
        if (frame == warmup + 1)
            started = NowMs();
        else if (frame == warmup + frames + 1)
            break;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (quads > 0) {
            glUseProgram(program);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
            for (int i = 1; i <= quads; ++i) {
                if (overrides) {
                    const float x = static_cast<float>(i % 40) / 20 - 0.975f;
                    const float y = std::floor(static_cast<float>(i) / 40) / 13 - 0.95f;
                    glUniform4f(offset, x, y, 0, 0);
                    glUniform4f(color, x, y, 0.5f, 1);
                }
                glDrawArrays(GL_QUADS, 0, 4);
            }
            glDisableVertexAttribArray(0);
            glUseProgram(0);
        }
        glXSwapBuffers(display, window);
        if (startup) {
            std::printf("NY_BENCH first_frame\n");
            std::fflush(stdout);
            break;
        }
    }
    if (!startup) {
        std::printf("NY_BENCH frame_ms %.6f\n", (NowMs() - started) / frames);
        std::fflush(stdout);
    }
    glXMakeCurrent(display, None, nullptr);
    glXDestroyContext(display, context);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
