/*
 * String constants of DrawProfiler: its task name, the resource, shader-constant and global names
 * it looks up, the printf formats of its rows, and the message and location of the exception its
 * initialisation throws.
 */
#pragma once
// Fixed texts and names of the profiler overlay.
namespace renderer {
namespace DrawProfilerTexts {

constexpr const char* TaskName = "DrawProfiler";
constexpr const char* FontName = "Arial12";
constexpr const char* FontShader = "Font Shader";
constexpr const char* Pos2D = "Pos2D";
constexpr const char* FontColor = "FontColor";
constexpr const char* WindowHeight = "WindowHeight";
constexpr const char* WindowWidth = "WindowWidth";

constexpr const char* TaskTime = "%.4f ms";
// "%%" prints a literal percent sign after the value.
constexpr const char* TaskShare = "%.2f %%";
constexpr const char* Total = "Total";
constexpr const char* TotalShare = "%.3f %%";
constexpr const char* Parallel = "Paralell Computed: %.3f %%";
constexpr const char* FrameTime = "Frametime: %.4f ms";
constexpr const char* Fps = "FPS: %.1f";

constexpr const char* InvalidSlice = "_RenderSliceNum is invalid";
constexpr const char* WhereInit = "renderer::DrawProfiler::DoInitDrawProfiler";

}  // namespace DrawProfilerTexts
}  // namespace renderer
