// The baseline for bench/run.py: a hand-written GLX + GLEW program that draws what the
// engine's benchmark scenarios draw (bench/lua/bench.lua) with the same GLSL
// (bench/shader/quad.xml), in a 640x480 window without vsync.
//
// It does the work of the engine's frame and no more: the window has the pixel format the
// engine picks for the benchmark's config.xml (same request, same choice among the
// driver's answers), the context is the same compatibility-profile one, the renderer's
// default state is set once at start (depth test LESS, back faces culled, no blending),
// and a frame drains the window's events, clears colour, depth and stencil as the
// renderer's frame does, and draws the quads. bench/trace.sh compares the calls of one
// timed frame of both sides.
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

// What the engine's start-up asks for (32-bit colour, 24-bit depth, no stencil) with the
// benchmark's config.xml (no multisampling).
const int ColorChannelBits = 8;
const int DepthBits = 24;
const int StencilBits = 0;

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

// The engine's choice of a window format: the driver's list for the request, best first;
// the first entry without sample buffers whose visual has the screen's default depth, else
// the first without sample buffers. Returns its id, 0 when none.
int ChooseFormat(Display* pDisplay, int pScreen) {
    const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                              GLX_RGBA_BIT, GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR, GLX_DOUBLEBUFFER, True,
                              GLX_RED_SIZE, ColorChannelBits, GLX_GREEN_SIZE, ColorChannelBits, GLX_BLUE_SIZE,
                              ColorChannelBits, GLX_ALPHA_SIZE, 0, GLX_DEPTH_SIZE, DepthBits, GLX_STENCIL_SIZE,
                              StencilBits, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(pDisplay, pScreen, attributes, &count);
    if (!configs)
        return 0;
    const int defaultDepth = DefaultDepth(pDisplay, pScreen);
    int best = 0, fallback = 0;
    for (int i = 0; i < count && best == 0; ++i) {
        int sampleBuffers = 0, id = 0;
        glXGetFBConfigAttrib(pDisplay, configs[i], GLX_SAMPLE_BUFFERS, &sampleBuffers);
        if (sampleBuffers != 0)
            continue;
        XVisualInfo* visual = glXGetVisualFromFBConfig(pDisplay, configs[i]);
        if (!visual)
            continue;
        glXGetFBConfigAttrib(pDisplay, configs[i], GLX_FBCONFIG_ID, &id);
        if (fallback == 0)
            fallback = id;
        if (visual->depth == defaultDepth)
            best = id;
        XFree(visual);
    }
    XFree(configs);
    return best != 0 ? best : fallback;
}

GLXFBConfig ConfigById(Display* pDisplay, int pScreen, int pId) {
    const int attributes[] = {GLX_FBCONFIG_ID, pId, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(pDisplay, pScreen, attributes, &count);
    GLXFBConfig config = configs && count > 0 ? configs[0] : nullptr;
    if (configs)
        XFree(configs);
    return config;
}

typedef GLXContext (*CreateContextAttribs)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

// A compatibility-profile context, as the engine makes it.
GLXContext CreateContext(Display* pDisplay, GLXFBConfig pConfig) {
    auto create = reinterpret_cast<CreateContextAttribs>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    if (create) {
        const int attributes[] = {GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
        if (GLXContext context = create(pDisplay, pConfig, nullptr, True, attributes))
            return context;
    }
    return glXCreateNewContext(pDisplay, pConfig, GLX_RGBA_TYPE, nullptr, True);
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
    const int format = ChooseFormat(display, screen);
    GLXFBConfig config = format ? ConfigById(display, screen, format) : nullptr;
    if (!config)
        Die("no frame-buffer configuration");
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
    if (!visual)
        Die("no visual");
    XSetWindowAttributes windowAttributes;
    std::memset(&windowAttributes, 0, sizeof windowAttributes);
    windowAttributes.colormap = XCreateColormap(display, RootWindow(display, screen), visual->visual, AllocNone);
    windowAttributes.background_pixmap = None;
    windowAttributes.border_pixel = 0;
    windowAttributes.event_mask = StructureNotifyMask | ExposureMask | FocusChangeMask;
    Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, 640, 480, 0, visual->depth, InputOutput,
                                  visual->visual, CWColormap | CWBackPixmap | CWBorderPixel | CWEventMask,
                                  &windowAttributes);
    XFree(visual);
    GLXWindow drawable = glXCreateWindow(display, config, window, nullptr);
    GLXContext context = CreateContext(display, config);
    if (!drawable || !context || !glXMakeContextCurrent(display, drawable, drawable, context))
        Die("no OpenGL context");
    if (glewInit() != GLEW_OK)
        Die("glewInit failed");
    XMapRaised(display, window);
    XSync(display, False);
    for (int i = 0; i < 400; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state == IsViewable)
            break;
        const timespec wait = {0, 5000000};
        nanosleep(&wait, nullptr);
    }

    // The renderer's default state, set once.
    glViewport(0, 0, 640, 480);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClearStencil(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // What the renderer's first clear adds: its state object's stencil and blend defaults.
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilMask(~0u);
    glBlendFunc(GL_ONE, GL_ONE);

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
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Without per-draw values the uniforms are set once, as a hand-written program would.
    const float zero[4] = {0, 0, 0, 0};
    glUseProgram(program);
    glUniform4fv(offset, 1, zero);
    glUniform4fv(color, 1, zero);
    glUseProgram(0);

    double started = 0.0;
    for (int frame = 1;; ++frame) {
        if (frame == warmup + 1)
            started = NowMs();
        else if (frame == warmup + frames + 1)
            break;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (quads > 0) {
            glUseProgram(program);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
            for (int i = 1; i <= quads; ++i) {
                if (overrides) {
                    // Worked out in double, as the scenario's Lua does, and handed over as float.
                    const float x = static_cast<float>((i % 40) / 20.0 - 0.975);
                    const float y = static_cast<float>(std::floor(i / 40.0) / 13.0 - 0.95);
                    const float place[4] = {x, y, 0, 0};
                    const float fill[4] = {x, y, 0.5f, 1};
                    glUniform4fv(offset, 1, place);
                    glUniform4fv(color, 1, fill);
                }
                glDrawArrays(GL_QUADS, 0, 4);
            }
            glDisableVertexAttribArray(0);
            glUseProgram(0);
        }
        glXSwapBuffers(display, drawable);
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
    glXMakeContextCurrent(display, None, None, nullptr);
    glXDestroyContext(display, context);
    glXDestroyWindow(display, drawable);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
