-- The 3D scene: a textured model turning in front of a camera, drawn into the main render
-- target (slice 0) and post-processed into the window (slice 1: glow and vignette).
--
-- The renderer draws a frame from what the script submitted in the frame before: every
-- frame, Scene.Draw adds its render groups and calls again.

Scene = {}

local background, model, post          -- shaders and the model
local flat, solid                      -- state objects: no depth test / depth test
local camera, viewMatrix               -- the camera and the view matrix it gives
local modelMatrix, viewConstant, tintConstant

-- A render target of the window's size with one colour buffer (and a depth buffer).
local function Target(width, height, withDepth)
  renderer.NewRendertargetBegin()
  renderer.RendertargetAddTarget("COLOR_BUFFER", "RGBA8")
  if withDepth then renderer.RendertargetAddTarget("DEPTH_BUFFER", "DEPTH") end
  local target = renderer.NewRendertargetEnd(width, height)
  local problem = renderer.RendertargetGetError(target)  -- nil when the target is complete
  if problem then sys.Warning("render target: " .. problem) end
  return target
end

local function XmlShader(path)
  local xml = renderer.NewXmlShader(path)
  renderer.XmlShaderUpload(xml)
  return renderer.XmlShaderGetShader(xml)
end

function Scene.Init()
  local width, height = sys.GetGlobal("WindowWidth"), sys.GetGlobal("WindowHeight")
  -- The scene goes to the main target; post-processing passes (ours and the GUI's) read the
  -- picture so far from one post-processing target and write the other.
  renderer.SetMainRendertarget(Target(width, height, true))
  renderer.SetPostProcessingRendertarget1(Target(width, height))
  renderer.SetPostProcessingRendertarget2(Target(width, height))

  background = XmlShader("shader/demo.xml")
  post = XmlShader("shader/demo-post.xml")
  local tiles = renderer.NewTexture2D("demo tiles")
  renderer.LoadTga(tiles, "gfx/demo-tiles.tga", "LINEAR", "MIPMAPS")
  model = renderer.NewModel()
  renderer.ModelLoadFile(model, "gfx/demo-torus.obj")
  renderer.ModelSetShader(model, XmlShader("shader/demo-model.xml"))
  renderer.ModelAddTexture(model, tiles, 0)

  flat = renderer.NewStateObject()
  renderer.StateObjectSetDepthTest(flat, false)
  renderer.StateObjectSetDepthWrite(flat, false)
  solid = renderer.NewStateObject()
  renderer.StateObjectSetDepthTest(solid, true)
  renderer.StateObjectSetDepthWrite(solid, true)
  renderer.StateObjectSetDepthFunc(solid, "LEQUAL")

  camera = renderer.NewCamera()
  renderer.CameraSetFrom(camera, vec4(0, 0.8, 5.6, 1))
  renderer.CameraSetTo(camera, vec4(0, 0, 0, 1))
  renderer.CameraRecalc(camera)
  viewMatrix = renderer.CameraGetCameraMatrix(camera)

  modelMatrix = renderer.GetShaderConstant("ModelMatrix")
  viewConstant = renderer.GetShaderConstant("ViewMatrix")
  tintConstant = renderer.GetShaderConstant("TextureColor0")
end

-- Submits one frame; pAngle (degrees) turns the model around its upright axis.
function Scene.Draw(pAngle)
  -- slice 0: a dark gradient behind, then the model with the camera's view matrix
  local group = renderer.AddRenderGroup(0)
  renderer.RenderGroupOverrideMat4(group, viewConstant, viewMatrix)
  local back = renderer.AddRenderCall(group)
  renderer.RenderCallSetVertexBuffer(back, renderer.GetScreenQuad())
  renderer.RenderCallSetShader(back, background)
  renderer.RenderCallSetStateObject(back, flat)
  renderer.RenderCallOverrideVec4(back, tintConstant, vec4(0.35, 0.4, 0.55, 1))
  local call = renderer.ModelDraw(model, solid, group)
  -- tilted towards the camera, turning around its own axis
  local turn = math3d.RotationMatrixXYZ(50, 0, 15) * math3d.RotationMatrixXYZ(0, pAngle, 0)
  renderer.RenderCallOverrideMat4(call, modelMatrix, turn)

  -- slice 1 (post-processing): one pass over the whole picture
  local pass = renderer.AddRenderGroup(1)
  renderer.RenderGroupSetPostProcessingRendertarget(pass)
  renderer.RenderGroupAddRendertargetBinding(pass, 0, 0)  -- colour texture 0 -> unit 0
  local quad = renderer.AddRenderCall(pass)
  renderer.RenderCallSetVertexBuffer(quad, renderer.GetScreenQuad())
  renderer.RenderCallSetShader(quad, post)
end
