/*
 * Holds the renderer's fixed texts, grouped by the part that raises them. It also holds the
 * render-slice count limits that two of the texts state in words.
 */
#pragma once
// The renderer's fixed texts: error messages, warnings and where-strings, byte for byte.
// Texts that embed a name are built from the pieces here at the raising site.

namespace renderer {
namespace RendererTexts {

// Render graph
constexpr const char* CallWithoutVertexBuffer = "RenderCall without VertexBuffer!";
// Texts for a render call lacking its vertex buffer or shader, with WhereRenderCallUse as the
// reporting method.
constexpr const char* CallWithoutShader = "RenderCall without Shader!";
constexpr const char* WhereRenderCallUse = "renderer::RenderCall::Use";
constexpr const char* NotInMainTask = "Renderer not in Main Task";
constexpr const char* WhereWork = "renderer::OpenGL::Work";
constexpr const char* WhereReset = "renderer::OpenGL::DoReset";

// Handler checks
constexpr const char* InvalidStateObjectId = "Invalid StateObject-Id";
// Two byte-distinct texts, with and without '!', so each raising site keeps its own exact wording.
constexpr const char* InvalidVertexBufferIdBang = "Invalid VertexBuffer-Id!";
constexpr const char* InvalidVertexBufferId = "Invalid VertexBuffer-Id";
constexpr const char* InvalidRenderSliceId = "Invalid RenderSlice-Id";
constexpr const char* InvalidRenderGroupId = "Invalid RenderGroup-Id";
constexpr const char* InvalidRenderCallId = "Invalid RenderCall-Id";
constexpr const char* InvalidShaderId = "Invalid Shader-Id";
constexpr const char* InvalidShaderConstantId = "Invalid ShaderConstant ID";
constexpr const char* NoShaderConstantNamed = "There is no ShaderConstant named '";  // + name + "'"
constexpr const char* InvalidTexture2DId = "Invalid Texture2D-Id";
constexpr const char* InvalidModelId = "Invalid Model-Id";
constexpr const char* InvalidCameraId = "Invalid Camera-Id";
// These two texts state in words the limits kept in MinRenderSlices and MaxRenderSlices below, so
// changing a constant means changing its text.
constexpr const char* TooFewRenderSlices = "Less than 6 RenderSlices are not possible";
constexpr const char* TooManyRenderSlices = "More than 1024 RenderSlices are not possible";
constexpr unsigned MinRenderSlices = 6;  // 0 to 2 for scripts, 3 GUI, 4 console, 5 profiler
// Upper bound on the slice count. Slices 0 to 5 are the fixed ones listed above, so the six of
// them set the lower bound.
constexpr unsigned MaxRenderSlices = 1024;

// Renderer task
constexpr const char* ShaderConstantMissing1 = "The Shader Constant '";  // + name +
// Joined as ShaderConstantMissing1 + name + ShaderConstantMissing2, e.g. "The Shader Constant 'x'
// does not exist!".
constexpr const char* ShaderConstantMissing2 = "' does not exist!";
constexpr const char* WhereGetShaderConstant = "renderer::OpenGL::GetShaderConstant";
constexpr const char* CreatingShaderConstant = "Creating Shader Constant '";  // + name + "'"
constexpr const char* RecalcAspect = "RecalcAspect ";
constexpr const char* WrongGlThread = "OpenGL work outside the thread that owns the OpenGL context";
constexpr const char* InitRendererTwice = "The renderer has already been initialised";
constexpr const char* NoGlobalStorage = "No storage for the global variable '";  // + name + "'"
constexpr const char* NoScreenQuadYet = "There is no screen quad before InitRenderer";

// Models
constexpr const char* WhereModelLoadFile = "renderer::Model::LoadFile";
// Model file texts follow their trailing comments. ModelFileA and the path come first, then one
// reason, then a count, or a size closed by BytesCanHold or BytesEnd.
constexpr const char* NoMeshInFile = "No Mesh in File '";  // + path + "'"
constexpr const char* ModelLibraryMissing = "Could not load the model library '";  // + name + "': " + reason
constexpr const char* ModelFileA = "Model file '";  // + path +
constexpr const char* FacesNotTriangles = "': faces that are not triangles skipped: ";  // + count
constexpr const char* FacesBadIndex = "': faces naming no vertex of the mesh skipped: ";  // + count
// Example: ModelFileA + path + HeaderDeclaresMore + size + BytesCanHold reads "Model file
// '<path>': its header declares more elements than its <size> bytes can hold".
constexpr const char* HeaderDeclaresMore = "': its header declares more elements than its ";  // + size +
constexpr const char* BytesCanHold = " bytes can hold";
// The same shape with BytesEnd as the closing piece, e.g. "...has no end_header line in its first
// <size> bytes".
constexpr const char* OffCountsBeyondHead = "': its OFF header has no vertex and face counts in its first ";  // + size +
constexpr const char* PlyHeaderWithoutEnd = "': its PLY header has no end_header line in its first ";  // + size +
constexpr const char* BytesEnd = " bytes";

// Cameras
constexpr const char* RotationNotFinite = "The camera rotation is not a finite number";
constexpr const char* WhereCameraSetRotation = "renderer::Camera::SetRotation";

// Shader constants
constexpr const char* CanNotBeOverridden = "Can not be overridden";

// Shader programs
constexpr const char* WhereShader = "Shader";
// Shader texts are reported under the bare where-text "Shader" rather than a qualified method
// name.
constexpr const char* CouldNotCreateShader = "Couldn't Create Shader";
constexpr const char* HardwareLog =
    "vertex shader will run in hardware. fragment shader will run in hardware.";

// Vertex buffers
constexpr const char* NoAttributes = "Vertexbuffer without attributes is not possible!";
constexpr const char* DataBufferEmpty = "Data Buffer is Empty";
constexpr const char* DataSizeMismatch = "Size of the data doesn't match any vertexcount";
constexpr const char* WhereVertexBufferCheck = "renderer::VertexBuffer::Check";
constexpr const char* ExpectedDataNotFound = "Expected data not found";
constexpr const char* WhereVertexbuffer = "renderer::Vertexbuffer";
// The log line before that error: Shader '<name>' lists the binding 'texcoord0', which the
// vertex data [of the model file '<path>'] lack
constexpr const char* ListsShader = "Shader '";
// Example for one binding without a file: ListsShader + name + ListsBinding + "'texcoord0'" +
// WhichDataLack. With a file, WhichDataOfFile + path + OfFileLack takes the place of
// WhichDataLack, and ListsBindings serves a list of names.
constexpr const char* ListsBinding = "' lists the binding ";
constexpr const char* ListsBindings = "' lists the bindings ";
constexpr const char* WhichDataLack = ", which the vertex data lack";
constexpr const char* WhichDataOfFile = ", which the vertex data of the model file '";
constexpr const char* OfFileLack = "' lack";
// Texts for drawing before upload, a ranged draw of a multi-indexed buffer, a buffer without
// attributes asked to hold vertices, and vertex data too short for ComputeBounds.
constexpr const char* NotYetUploaded = "VertexBuffer, data not yet uploaded";
constexpr const char* MultiIndexedRange = "VertexBuffer: Multi-indexed DrawRange ist not possible";
constexpr const char* NoStride = "Vertexbuffer without attributes can not hold vertices";
constexpr const char* BoundsPastData = "Not enough vertex data to compute the bounds";
constexpr const char* WhereComputeBounds = "renderer::VertexBuffer::ComputeBounds";

}  // namespace RendererTexts

// The earlier short name, for code written against it.
namespace text = RendererTexts;
}  // namespace renderer
