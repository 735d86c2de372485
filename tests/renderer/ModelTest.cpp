// Models: files that the test writes are loaded through the model messages, drawn with
// shaders that show the vertex attributes as colours, and read back from the back buffer.
#include <assimp/mesh.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererObjectMessages.h"
#include "renderer/Model.h"
#include "renderer/ModelDeclaredCounts.h"
#include "renderer/resources/Texture2D.h"
#include "support/ImageFiles.h"

using renderer::Model;
using renderer::RenderCall;
using renderer::VertexBuffer;

namespace {

void WriteText(const std::string& pPath, const std::string& pText) {
    std::ofstream out(pPath, std::ios::binary);
    out << pText;
}

// Two triangles over the whole window, counter-clockwise as seen from the viewer.
const char* QuadPositions = "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n";

// The quad with one normal (0.6, 0, 0.8) for every corner: (153, 0, 204) as a colour.
std::string ObjWithNormals() {
    return std::string(QuadPositions) + "vn 0.6 0 0.8\nf 1//1 2//1 3//1\nf 1//1 3//1 4//1\n";
}

// The quad with normals and one 2-component texture coordinate (0.2, 0.4) everywhere.
std::string ObjWithTexcoords() {
    return std::string(QuadPositions) + "vn 0.6 0 0.8\nvt 0.2 0.4\nf 1/1/1 2/1/1 3/1/1\nf 1/1/1 3/1/1 4/1/1\n";
}

// The quad as COLLADA with 3-component texture coordinates (0.2, 0.4, 0.6) everywhere.
std::string DaeWithTexcoords3() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <library_geometries><geometry id="g"><mesh>
    <source id="p"><float_array id="pa" count="12">-1 -1 0 1 -1 0 1 1 0 -1 1 0</float_array>
      <technique_common><accessor source="#pa" count="4" stride="3"><param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/></accessor></technique_common></source>
    <source id="n"><float_array id="na" count="3">0.6 0 0.8</float_array>
      <technique_common><accessor source="#na" count="1" stride="3"><param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/></accessor></technique_common></source>
    <source id="t"><float_array id="ta" count="3">0.2 0.4 0.6</float_array>
      <technique_common><accessor source="#ta" count="1" stride="3"><param name="S" type="float"/><param name="T" type="float"/><param name="P" type="float"/></accessor></technique_common></source>
    <vertices id="v"><input semantic="POSITION" source="#p"/></vertices>
    <triangles count="2">
      <input semantic="VERTEX" source="#v" offset="0"/><input semantic="NORMAL" source="#n" offset="1"/>
      <input semantic="TEXCOORD" source="#t" offset="2" set="0"/>
      <p>0 0 0 1 0 0 2 0 0 0 0 0 2 0 0 3 0 0</p>
    </triangles>
  </mesh></geometry></library_geometries>
  <library_visual_scenes><visual_scene id="s"><node id="nd"><instance_geometry url="#g"/></node></visual_scene></library_visual_scenes>
  <scene><instance_visual_scene url="#s"/></scene>
</COLLADA>
)";
}

const Rgba NormalColor{153, 0, 204, 255};

class ModelTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (HasFatalFailure())
            return;
        state = NewStateObjectId();
    }
    std::string File(const std::string& pName, const std::string& pText) {
        WriteText(dir.Path(pName), pText);
        return dir.Path(pName);
    }
    int NewModel() {
        int id = -1;
        auto* m = new msgr::MsgNewModel;
        m->_Id = &id;
        Send("NewModel", m);
        return id;
    }
    void LoadFile(int pModel, const std::string& pPath) {
        auto* m = new msgr::MsgModelLoadFile;
        m->_Model = pModel;
        m->_Path = pPath;
        Send("ModelLoadFile", m);
    }
    void SetShader(int pModel, renderer::Shader* pShader) {
        auto* m = new msgr::MsgModelSetShader;
        m->_Model = pModel;
        m->_Shader = pShader->_Id;
        Send("ModelSetShader", m);
    }
    int Group(int pSlice = 0) {
        int id = -1;
        auto* m = new msgr::MsgAddRenderGroup;
        m->_RenderSlice = pSlice;
        m->_Id = &id;
        Send("AddRenderGroup", m);
        return id;
    }
    int Draw(int pModel, int pGroup) {
        int call = -1;
        auto* m = new msgr::MsgModelDraw;
        m->_Model = pModel;
        m->_StateObject = state;
        m->_RenderGroup = pGroup;
        m->_RenderCall = &call;
        Send("ModelDraw", m);
        return call;
    }
    int LoadedModel(const std::string& pPath, renderer::Shader* pShader) {
        const int id = NewModel();
        LoadFile(id, pPath);
        SetShader(id, pShader);
        return id;
    }
    VertexBuffer* Mesh(int pModel) { return Model::Registry.Get(pModel)->vertexBuffer; }

    renderer::Shader* ByNormal() {
        return MakeProgram("byNormal",
                           "#version 120\nattribute vec3 position; attribute vec3 normal; varying vec3 n;\n"
                           "void main() { n = normal; gl_Position = vec4(position, 1.0); }\n",
                           "#version 120\nvarying vec3 n;\nvoid main() { gl_FragColor = vec4(abs(n), 1.0); }\n",
                           {"position", "normal"}, {VertexBuffer::position, VertexBuffer::normal});
    }
    // Two texture-coordinate components arrive with a third of 0.
    renderer::Shader* ByTexcoord() {
        return MakeProgram("byTexcoord",
                           "#version 120\nattribute vec3 position; attribute vec3 texcoord; varying vec3 t;\n"
                           "void main() { t = texcoord; gl_Position = vec4(position, 1.0); }\n",
                           "#version 120\nvarying vec3 t;\nvoid main() { gl_FragColor = vec4(t, 1.0); }\n",
                           {"position", "texcoord"}, {VertexBuffer::position, VertexBuffer::texcoord0});
    }

    test::TempDir dir;
    int state = -1;
};

}  // namespace

TEST_F(ModelTest, FileDrawnByItsNormalsReachesThePixels) {
    const int model = LoadedModel(File("quad.obj", ObjWithNormals()), ByNormal());
    VertexBuffer* mesh = Mesh(model);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(GL_TRIANGLES, mesh->_PrimitiveMode);
    EXPECT_EQ(GL_UNSIGNED_SHORT, mesh->_IndexType);
    EXPECT_FALSE(mesh->_Dynamic);
    EXPECT_EQ(4u, mesh->GetVertexCount());  // the shared corners are joined
    ASSERT_EQ(1u, mesh->_IndexLists.size());
    EXPECT_EQ(6u, mesh->_IndexLists[0].size());
    // Queued: the next frame uploads and draws it.
    EXPECT_EQ(1u, gl->QueuedUploads().size());
    EXPECT_EQ(0u, mesh->_Vbo);
    const int call = Draw(model, Group());
    EXPECT_EQ(mesh, RenderCall::Registry.Get(call)->vertexBuffer);
    Frame();
    EXPECT_EQ(NormalColor, Pixel());
    EXPECT_EQ(NormalColor, Pixel(0, 0));
    EXPECT_TRUE(gl->QueuedUploads().empty());

    // Drawn again in a later frame without a new upload; a frame without "ModelDraw" draws
    // nothing.
    Draw(model, Group());
    Frame();
    EXPECT_EQ(NormalColor, Pixel());
    Frame();
    EXPECT_EQ(Black, Pixel());
}

namespace {

struct LayoutCase {
    const char* name;
    const char* file;
    std::string (*content)();
    int stride;  // floats
    int texcoordComponents;  // 0: none
    bool byTexcoord;
    Rgba color;
};

class ModelLayout : public ModelTest, public ::testing::WithParamInterface<LayoutCase> {};

}  // namespace

TEST_P(ModelLayout, InterleavesPositionNormalAndTexcoords) {
    const LayoutCase& c = GetParam();
    const int model = LoadedModel(File(c.file, c.content()), c.byTexcoord ? ByTexcoord() : ByNormal());
    VertexBuffer* mesh = Mesh(model);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(c.stride * 4, mesh->_Stride);
    EXPECT_EQ(0, mesh->_Attributes.at(VertexBuffer::position)._Offset);
    EXPECT_EQ(12, mesh->_Attributes.at(VertexBuffer::normal)._Offset);
    if (c.texcoordComponents) {
        EXPECT_EQ(24, mesh->_Attributes.at(VertexBuffer::texcoord0)._Offset);
        EXPECT_EQ(c.texcoordComponents, mesh->_Attributes.at(VertexBuffer::texcoord0)._Components);
    } else {
        EXPECT_EQ(0u, mesh->_Attributes.count(VertexBuffer::texcoord0));
    }
    Draw(model, Group());
    Frame();
    EXPECT_EQ(c.color, Pixel());
}

INSTANTIATE_TEST_SUITE_P(Files, ModelLayout,
                         ::testing::Values(LayoutCase{"NormalsOnly", "n.obj", &ObjWithNormals, 6, 0, false, NormalColor},
                                           LayoutCase{"Texcoords2", "t2.obj", &ObjWithTexcoords, 8, 2, true, Rgba{51, 102, 0, 255}},
                                           LayoutCase{"Texcoords3", "t3.dae", &DaeWithTexcoords3, 9, 3, true,
                                                      Rgba{51, 102, 153, 255}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

// Meshes that no file of these tests can produce: a channel reporting no UV components, and
// faces that are no triangles or name a vertex the mesh lacks.
TEST_F(ModelTest, MeshWithoutUvCountAndBadFacesBuildsSafely) {
    aiMesh mesh;
    mesh.mNumVertices = 3;
    mesh.mVertices = new aiVector3D[3]{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    mesh.mTextureCoords[0] = new aiVector3D[3]{{0.5f, 0.25f, 9}, {0.5f, 0.25f, 9}, {0.5f, 0.25f, 9}};
    mesh.mNumUVComponents[0] = 0;
    mesh.mNumFaces = 4;
    mesh.mFaces = new aiFace[4];
    const unsigned corners[4][3] = {{0, 1, 2}, {0, 1, 0}, {0, 1, 7}, {2, 1, 0}};
    const unsigned counts[4] = {3, 2, 3, 3};
    for (unsigned f = 0; f < 4; ++f) {
        mesh.mFaces[f].mNumIndices = counts[f];
        mesh.mFaces[f].mIndices = new unsigned[3]{corners[f][0], corners[f][1], corners[f][2]};
    }
    Model model;
    model.LoadMesh(mesh, "made.obj");
    ASSERT_NE(nullptr, model.vertexBuffer);
    EXPECT_EQ(5 * 4, model.vertexBuffer->_Stride);
    EXPECT_EQ(2, model.vertexBuffer->_Attributes.at(VertexBuffer::texcoord0)._Components);
    EXPECT_EQ((std::vector<float>{-1, -1, 0, 0.5f, 0.25f, 1, -1, 0, 0.5f, 0.25f, 0, 1, 0, 0.5f, 0.25f}),
              model.vertexBuffer->_Data);
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2, 2, 1, 0}), model.vertexBuffer->_IndexLists[0]);
    EXPECT_EQ((std::vector<std::string>{"Model file 'made.obj': faces that are not triangles skipped: 1",
                                        "Model file 'made.obj': faces naming no vertex of the mesh skipped: 1"}),
              warnings);
    // More than three UV components would read past a coordinate: three at most.
    mesh.mNumUVComponents[0] = 4;
    Model wide;
    wide.LoadMesh(mesh, "made.obj");
    EXPECT_EQ(6 * 4, wide.vertexBuffer->_Stride);
}

// 70000 vertices: the two triangles over the window use the last four, which 16-bit indices
// cannot name. Every earlier triangle lies outside the window.
TEST_F(ModelTest, MeshBeyondSixteenBitIndicesDrawsWithThirtyTwoBitIndices) {
    const int offscreen = 23332;
    std::ostringstream obj;
    obj << "vn 0.6 0 0.8\n";
    for (int i = 0; i < offscreen; ++i)
        obj << "v " << 10 + i << " 0 0\nv " << 10 + i << " 1 0\nv " << 10 + i << " 0 1\n";
    obj << QuadPositions;
    for (int i = 0; i < offscreen; ++i)
        obj << "f " << 3 * i + 1 << "//1 " << 3 * i + 2 << "//1 " << 3 * i + 3 << "//1\n";
    const int q = 3 * offscreen;
    obj << "f " << q + 1 << "//1 " << q + 2 << "//1 " << q + 3 << "//1\nf " << q + 1 << "//1 " << q + 3 << "//1 " << q + 4
        << "//1\n";
    const int model = LoadedModel(File("big.obj", obj.str()), ByNormal());
    VertexBuffer* mesh = Mesh(model);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(70000u, mesh->GetVertexCount());
    EXPECT_EQ(GL_UNSIGNED_INT, mesh->_IndexType);
    EXPECT_EQ(69999u, mesh->_IndexLists[0].back());
    Draw(model, Group());
    Frame();
    EXPECT_EQ(NormalColor, Pixel());
}

TEST_F(ModelTest, LinesAndPointsAreSkippedWithAWarning) {
    SetGlobalVec4("TextureColor0", 0, 1, 0, 1);
    renderer::Shader* flat = MakeColorShader("Flat", "TextureColor0");
    // One triangle over the lower right half, two lines, a polyline of two segments, a point.
    const std::string path =
        File("lines.obj", std::string(QuadPositions) + "f 1 2 3\nl 1 4\nl 2 3 4\np 1\n");
    const int model = LoadedModel(path, flat);
    EXPECT_EQ(std::vector<std::string>{"Model file '" + path + "': faces that are not triangles skipped: 4"}, warnings);
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2}), Mesh(model)->_IndexLists[0]);
    Draw(model, Group());
    Frame();
    EXPECT_EQ(Green, Pixel(Size - 2, 1));
    EXPECT_EQ(Black, Pixel(1, Size - 2));

    // Nothing but lines: an empty triangle list, drawn as nothing.
    const int lines = LoadedModel(File("only.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2 3\n"), flat);
    EXPECT_TRUE(Mesh(lines)->_IndexLists[0].empty());
    Draw(lines, Group());
    Frame();
    Frame();
    EXPECT_EQ(Black, Pixel(Size - 2, 1));
}

TEST_F(ModelTest, DrawHandsOverTexturesInOrderAndManualDrawNone) {
    const int model = LoadedModel(File("quad.obj", ObjWithNormals()), ByNormal());
    renderer::Texture2D t1("t1", gl.get()), t2("t2", gl.get());
    for (renderer::Texture2D* t : {&t1, &t2}) {
        auto* m = new msgr::MsgModelAddTexture;
        m->_Model = model;
        m->_Texture = t->_Id;
        m->_TextureUnit = t == &t1 ? 0 : 1;
        Send("ModelAddTexture", m);
    }
    const int group = Group();
    RenderCall* call = RenderCall::Registry.Get(Draw(model, group));
    EXPECT_EQ((std::vector<renderer::Texture2D*>{&t1, &t2}), call->textures);
    EXPECT_EQ((std::vector<int>{0, 1}), call->textureUnits);
    EXPECT_EQ(renderer::StateObject::Registry.Get(state), call->stateObject);

    renderer::Shader* other = ByNormal();
    int manualId = -1;
    auto* manual = new msgr::MsgModelDrawManual;
    manual->_Model = model;
    manual->_StateObject = state;
    manual->_Shader = other->_Id;
    manual->_RenderGroup = group;
    manual->_RenderCall = &manualId;
    Send("ModelDrawManual", manual);
    RenderCall* manualCall = RenderCall::Registry.Get(manualId);
    ASSERT_NE(nullptr, manualCall);
    EXPECT_NE(call, manualCall);
    EXPECT_EQ(other, manualCall->shader);
    EXPECT_EQ(Mesh(model), manualCall->vertexBuffer);
    EXPECT_TRUE(manualCall->textures.empty());

    for (int i = 0; i < 2; ++i) {  // the second time on an empty list
        auto* reset = new msgr::MsgModelResetTextures;
        reset->_Model = model;
        Send("ModelResetTextures", reset);
        EXPECT_TRUE(Model::Registry.Get(model)->textures.empty());
    }
    Frame();
    EXPECT_EQ(NormalColor, Pixel());
}

TEST_F(ModelTest, FailedLoadsLeaveTheModelWithoutMesh) {
    const int model = LoadedModel(File("quad.obj", ObjWithNormals()), ByNormal());
    ASSERT_NE(nullptr, Mesh(model));
    const std::string missing = dir.Path("missing.obj");
    ExpectNyException([&] { LoadFile(model, missing); }, "Unable to open file \"" + missing + "\".",
                      "renderer::Model::LoadFile");
    EXPECT_EQ(nullptr, Mesh(model));
    const std::string empty = File("empty.gltf", R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":"n"}]})");
    ExpectNyException([&] { LoadFile(model, empty); }, "No Mesh in File '" + empty + "'", "renderer::Model::LoadFile");
    EXPECT_EQ(nullptr, Mesh(model));
    // Drawing a model without mesh gives a call without vertex buffer, refused by the frame.
    Draw(model, Group());
    ExpectNyException([&] { Frame(); }, "RenderCall without VertexBuffer!", "renderer::RenderCall::Use");
    for (renderer::RenderSlice* slice : gl->RenderSlices())
        slice->Reset();
}

// Errors of the model messages ------------------------------------------------------------

namespace {

struct ModelIds {
    int model, state, group, shader, texture, other;  // other: an id of no kind the handlers take
};

struct ModelErrorCase {
    const char* name;
    const char* message;
    std::function<msgr::Message*(const ModelIds&)> payload;
    const char* text;
};

ModelErrorCase DrawCase(const char* pName, bool pModel, bool pState, bool pGroup, const char* pText) {
    return ModelErrorCase{pName, "ModelDraw",
                          [=](const ModelIds& p) {
                              auto* m = new msgr::MsgModelDraw;
                              m->_Model = pModel ? p.model : p.other;
                              m->_StateObject = pState ? p.state : p.other;
                              m->_RenderGroup = pGroup ? p.group : p.other;
                              return static_cast<msgr::Message*>(m);
                          },
                          pText};
}

ModelErrorCase ManualCase(const char* pName, bool pModel, bool pGroup, bool pShader, bool pState, const char* pText) {
    return ModelErrorCase{pName, "ModelDrawManual",
                          [=](const ModelIds& p) {
                              auto* m = new msgr::MsgModelDrawManual;
                              m->_Model = pModel ? p.model : p.other;
                              m->_RenderGroup = pGroup ? p.group : p.other;
                              m->_Shader = pShader ? p.shader : p.other;
                              m->_StateObject = pState ? p.state : p.other;
                              return static_cast<msgr::Message*>(m);
                          },
                          pText};
}

template <class M>
ModelErrorCase ModelOnly(const char* pMessage) {
    return ModelErrorCase{"BadModel", pMessage,
                          [](const ModelIds& p) {
                              M* m = new M;
                              m->_Model = p.other;
                              return static_cast<msgr::Message*>(m);
                          },
                          "Invalid Model-Id"};
}

class ModelErrors : public ModelTest, public ::testing::WithParamInterface<ModelErrorCase> {};

}  // namespace

TEST_P(ModelErrors, RaiseTheirTextWithTheHandlerName) {
    const ModelErrorCase& c = GetParam();
    ModelIds ids;
    ids.model = LoadedModel(File("quad.obj", ObjWithNormals()), ByNormal());
    ids.state = state;
    ids.group = Group();
    ids.shader = ByNormal()->_Id;
    renderer::Texture2D texture("t", gl.get());
    ids.texture = texture._Id;
    int call = -1;
    auto* add = new msgr::MsgAddRenderCall;
    add->_RenderGroup = ids.group;
    add->_Id = &call;
    Send("AddRenderCall", add);
    ids.other = call;
    Model* model = Model::Registry.Get(ids.model);
    renderer::Shader* shader = model->shader;
    ExpectNyException([&] { Send(c.message, c.payload(ids)); }, c.text, std::string("renderer::OpenGL::Do") + c.message);
    // Nothing changed.
    EXPECT_EQ(1u, renderer::RenderGroup::Registry.Get(ids.group)->UsedCalls());
    EXPECT_EQ(model, Model::Registry.Get(ids.model));
    EXPECT_EQ(shader, model->shader);
    EXPECT_TRUE(model->textures.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, ModelErrors,
    ::testing::Values(
        ModelOnly<msgr::MsgDeleteModel>("DeleteModel"), ModelOnly<msgr::MsgModelLoadFile>("ModelLoadFile"),
        ModelOnly<msgr::MsgModelResetTextures>("ModelResetTextures"),
        ModelErrorCase{"BadModel", "ModelSetShader",
                       [](const ModelIds& p) {
                           auto* m = new msgr::MsgModelSetShader;
                           m->_Model = p.other;
                           m->_Shader = p.other;
                           return static_cast<msgr::Message*>(m);
                       },
                       "Invalid Model-Id"},
        ModelErrorCase{"BadShader", "ModelSetShader",
                       [](const ModelIds& p) {
                           auto* m = new msgr::MsgModelSetShader;
                           m->_Model = p.model;
                           m->_Shader = p.texture;
                           return static_cast<msgr::Message*>(m);
                       },
                       "Invalid Shader-Id"},
        ModelErrorCase{"BadModel", "ModelAddTexture",
                       [](const ModelIds& p) {
                           auto* m = new msgr::MsgModelAddTexture;
                           m->_Model = -1;
                           m->_Texture = p.other;
                           return static_cast<msgr::Message*>(m);
                       },
                       "Invalid Model-Id"},
        ModelErrorCase{"BadTexture", "ModelAddTexture",
                       [](const ModelIds& p) {
                           auto* m = new msgr::MsgModelAddTexture;
                           m->_Model = p.model;
                           m->_Texture = p.shader;
                           return static_cast<msgr::Message*>(m);
                       },
                       "Invalid Texture2D-Id"},
        DrawCase("ModelFirst", false, false, false, "Invalid Model-Id"),
        DrawCase("StateObjectBeforeGroup", true, false, false, "Invalid StateObject-Id"),
        DrawCase("BadGroup", true, true, false, "Invalid RenderGroup-Id"),
        ManualCase("ModelFirst", false, false, false, false, "Invalid Model-Id"),
        ManualCase("GroupBeforeShader", true, false, false, false, "Invalid RenderGroup-Id"),
        ManualCase("ShaderBeforeStateObject", true, true, false, false, "Invalid Shader-Id"),
        ManualCase("BadStateObject", true, true, true, false, "Invalid StateObject-Id")),
    [](const ::testing::TestParamInfo<ModelErrorCase>& p) {
        return std::string(p.param.message) + "_" + p.param.name;
    });

// Files that Assimp reads into a scene its post-processing does not expect ------------------

namespace {

// A triangle beside a light that no node of the scene names: Assimp's pre-transform step
// asserts that every light has its node.
const char* OgexWithLoneLight = R"(GeometryNode $node1 { Name {string {"Tri"}} ObjectRef {ref {$geometry1}} }
LightNode $node2 { Name {string {"Lamp"}} ObjectRef {ref {$light1}} }
GeometryObject $geometry1 { Mesh (primitive = "triangles") {
  VertexArray (attrib = "position") { float[3] { {-1, -1, 0}, {1, -1, 0}, {1, 1, 0} } }
  IndexArray { unsigned_int32[3] { {0, 1, 2} } } } }
LightObject $light1 (type = "point") { Color (attrib = "light") {float[3] {{1, 1, 1}}} }
)";

// An empty mesh, a triangle and a light without node. Assimp's check refuses the empty mesh
// first; the second reading, without that check, took the empty mesh out and handed the rest
// to the steps with Assimp's check, whose refusal of the light then ended the process inside
// Assimp (aiApplyPostProcessing releases the scene a second time when a step fails).
const char* OgexEmptyMeshBesideLoneLight = R"(GeometryNode $node1 { Name {string {"Empty"}} ObjectRef {ref {$geometry1}} }
GeometryNode $node2 { Name {string {"Tri"}} ObjectRef {ref {$geometry2}} }
LightNode $node3 { Name {string {"Lamp"}} ObjectRef {ref {$light1}} }
GeometryObject $geometry1 { Mesh (primitive = "triangles") {
  VertexArray (attrib = "position") { float[3] { } }
  IndexArray { unsigned_int32[3] { } } } }
GeometryObject $geometry2 { Mesh (primitive = "triangles") {
  VertexArray (attrib = "position") { float[3] { {-1, -1, 0}, {1, -1, 0}, {1, 1, 0} } }
  IndexArray { unsigned_int32[3] { {0, 1, 2} } } } }
LightObject $light1 (type = "point") { Color (attrib = "light") {float[3] {{1, 1, 1}}} }
)";

// An empty mesh that the only node names, beside a triangle that no node names. Taking the
// empty mesh out left no mesh for the pre-transform step, whose failure then ended the process
// inside Assimp.
const char* OgexEmptyNodeBesideUnnamedTriangle = R"(GeometryNode $node1 { Name {string {"Empty"}} ObjectRef {ref {$geometry1}} }
GeometryObject $geometry1 { Mesh (primitive = "triangles") {
  VertexArray (attrib = "position") { float[3] { } }
  IndexArray { unsigned_int32[3] { } } } }
GeometryObject $geometry2 { Mesh (primitive = "triangles") {
  VertexArray (attrib = "position") { float[3] { {-1, -1, 0}, {1, -1, 0}, {1, 1, 0} } }
  IndexArray { unsigned_int32[3] { {0, 1, 2} } } } }
)";

// 34 bytes that Assimp's OFF reader turns into a mesh whose face count has wrapped below zero,
// its first face without indices. Read without Assimp's check, the scene's preparation inside
// the import walked four billion faces.
const char* OffWithWrappedFaceCount = "3 4.0.0.3\n0..3.4\n2 0..4\n.\n0\n]\r0\n25";

// Two named groups of raw triangles (no header): Assimp's reader leaves a null node in the
// scene graph, which the pre-transform step follows.
const char* RawWithTwoGroups = "A\n-1 -1 0 1 -1 0 1 1 0\n\nB\n-1 -1 0 1 1 0 -1 1 0\n";

struct MalformedCase {
    const char* name;
    const char* file;
    const char* content;
    const char* text;  // what the error text holds
};

class MalformedModel : public ModelTest, public ::testing::WithParamInterface<MalformedCase> {};

}  // namespace

TEST_P(MalformedModel, IsRefusedWithAssimpsTextAndLeavesNoMesh) {
    const MalformedCase& c = GetParam();
    const int model = LoadedModel(File("quad.obj", ObjWithNormals()), ByNormal());
    ASSERT_NE(nullptr, Mesh(model));
    const std::string path = File(c.file, c.content);
    try {
        LoadFile(model, path);
        ADD_FAILURE() << "no error";
    } catch (const NyException& e) {
        EXPECT_EQ("renderer::Model::LoadFile", e._Where);
        EXPECT_EQ(0u, e._Message.rfind("Validation failed: ", 0)) << e._Message;
        EXPECT_NE(std::string::npos, e._Message.find(c.text)) << e._Message;
    }
    EXPECT_EQ(nullptr, Mesh(model));
    // The engine goes on: the next file loads and draws.
    LoadFile(model, File("quad.obj", ObjWithNormals()));
    Draw(model, Group());
    Frame();
    EXPECT_EQ(NormalColor, Pixel());
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedModel,
                         ::testing::Values(MalformedCase{"LightWithoutNode", "lamp.ogex", OgexWithLoneLight,
                                                         "has no corresponding node in the scene graph"},
                                           MalformedCase{"NullNode", "groups.raw", RawWithTwoGroups,
                                                         "A node of the scene-graph is nullptr"},
                                           MalformedCase{"EmptyMeshBesideLightWithoutNode", "lamp2.ogex",
                                                         OgexEmptyMeshBesideLoneLight, "contains no vertices"},
                                           MalformedCase{"EmptyMeshNamedBesideTriangleNamedByNoNode", "orphan.ogex",
                                                         OgexEmptyNodeBesideUnnamedTriangle, "contains no vertices"},
                                           MalformedCase{"OffFaceCountWrapped", "wrapped.off",
                                                         OffWithWrappedFaceCount,
                                                         "aiMesh::mFaces[0].mIndices is nullptr"}),
                         [](const ::testing::TestParamInfo<MalformedCase>& p) { return std::string(p.param.name); });

namespace {

// A triangle over the lower right half of the window, beside an empty solid. Assimp's check
// refuses empty meshes; the pre-transform step drops them, and the file loaded before.
const char* StlTriangle = "solid tri\nfacet normal 0 0 1\nouter loop\nvertex -1 -1 0\nvertex 1 -1 0\nvertex 1 1 0\n"
                          "endloop\nendfacet\nendsolid\n";

struct EmptyMeshCase {
    const char* name;
    std::string content;
};

class ModelWithEmptyMesh : public ModelTest, public ::testing::WithParamInterface<EmptyMeshCase> {};

}  // namespace

TEST_P(ModelWithEmptyMesh, LoadsItsOtherMesh) {
    SetGlobalVec4("TextureColor0", 0, 1, 0, 1);
    const int model = LoadedModel(File("solids.stl", GetParam().content), MakeColorShader("Flat", "TextureColor0"));
    VertexBuffer* mesh = Mesh(model);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(3u, mesh->GetVertexCount());
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2}), mesh->_IndexLists[0]);
    Draw(model, Group());
    Frame();
    EXPECT_EQ(Green, Pixel(Size - 2, 1));
    EXPECT_EQ(Black, Pixel(1, Size - 2));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ModelWithEmptyMesh,
    ::testing::Values(EmptyMeshCase{"EmptySolidFirst", std::string("solid empty\nendsolid\n") + StlTriangle},
                      EmptyMeshCase{"EmptySolidLast", std::string(StlTriangle) + "solid empty\nendsolid\n"},
                      EmptyMeshCase{"EmptySolidsAround",
                                    std::string("solid a\nendsolid\n") + StlTriangle + "solid b\nendsolid\n"}),
    [](const ::testing::TestParamInfo<EmptyMeshCase>& p) { return std::string(p.param.name); });

// A file whose scene has no mesh at all still says so in the engine's own words, also when
// Assimp's check would refuse the scene for another fault first (here a light without node).
TEST_F(ModelTest, SceneWithoutMeshKeepsItsText) {
    const int model = NewModel();
    const std::string path = File("lamp.ogex", R"(LightNode $node1 { Name {string {"Lamp"}} ObjectRef {ref {$light1}} }
LightObject $light1 (type = "point") { Color (attrib = "light") {float[3] {{1, 1, 1}}} }
)");
    ExpectNyException([&] { LoadFile(model, path); }, "No Mesh in File '" + path + "'", "renderer::Model::LoadFile");
    EXPECT_EQ(nullptr, Mesh(model));
}

// Headers that declare more than the file holds -----------------------------------------------

namespace {

// The reader that Assimp gives a file to by its name alone (ReaderOfName); none: the content
// decides.
using Reader = std::vector<std::string>;
const Reader ByContent{};
const Reader Off{"off"};
const Reader Ply{"ply"};

struct DeclaredCase {
    const char* name;
    Reader reader;
    std::string head;
    uint64_t fileBytes;
    bool refused;
};

class DeclaredCounts : public ::testing::TestWithParam<DeclaredCase> {};

std::string PlyHeader(const char* pFormat, const std::string& pElements) {
    return std::string("ply\nformat ") + pFormat + " 1.0\ncomment made by hand\n" + pElements + "end_header\n";
}

const std::string PlyVertices = "element vertex 100\nproperty float x\nproperty float y\nproperty float z\n";
const std::string PlyFaces = "element face 10\nproperty list uchar int vertex_indices\n";
// Binary: 100 vertices of 12 bytes and 10 faces of at least 1 byte after the header.
const uint64_t BinaryPlyBody = 100 * 12 + 10;
const uint64_t BinaryPlyHeader = PlyHeader("binary_little_endian", PlyVertices + PlyFaces).size();

}  // namespace

TEST_P(DeclaredCounts, AreCheckedAgainstTheFileSize) {
    const DeclaredCase& c = GetParam();
    EXPECT_EQ(c.refused, renderer::DeclaresMoreThanItHolds(c.head, c.fileBytes, c.reader));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, DeclaredCounts,
    ::testing::Values(
        DeclaredCase{"OffFits", Off, "OFF\n8 6 0\n", 100, false},
        DeclaredCase{"OffCountsBeyondTheFile", Off, "OFF\n353535235358 6 0\n", 309, true},
        DeclaredCase{"OffCountsJustFit", Off, "OFF\n90 10 0\n", 100, false},
        DeclaredCase{"OffCountsOneTooMany", Off, "OFF\n91 10 0\n", 100, true},
        DeclaredCase{"OffCountBeyond64Bits", Off, "OFF\n99999999999999999999999 1 0\n", 100, true},
        DeclaredCase{"OffWithoutKeyword", Off, "  1000 1 0\n", 100, true},
        DeclaredCase{"OffWithPrefixes", Off, "STCN4OFF 1000 1 0\n", 100, true},
        DeclaredCase{"OffDimensionBeforeCounts", Off, "nOFF\n3\n90 1 0\n", 100, false},
        DeclaredCase{"OffDimensionThenHugeCounts", Off, "nOFF\n3\n1000 1 0\n", 100, true},
        DeclaredCase{"OffFoundByContent", ByContent, "OFF\n1000 1 0\n", 100, true},
        // The reader passes comment lines before the keyword and before each count.
        DeclaredCase{"OffAfterACommentLine", Off, "# big\nOFF\n1000 1 0\n", 100, true},
        DeclaredCase{"OffCommentBeforeTheCounts", Off, "OFF\n# c\n100000000 100000000 0\n", 30, true},
        DeclaredCase{"OffCommentsBetweenTheCounts", Off, "OFF # made by hand\n1\n#\n\t# faces:\r\n1000 0\n", 100,
                     true},
        // Without the keyword the reader keeps the flag letters it has read: "4" is no count,
        // and after "n" the first number is the number of coordinates.
        DeclaredCase{"OffFlagLetterWithoutKeyword", Off, "4 1 100000000 0\n", 16, true},
        DeclaredCase{"OffDimensionWithoutKeyword", Off, "n3 1 1000 0\n", 100, true},
        DeclaredCase{"OffUtf8ByteOrderMark", Off, "\xEF\xBB\xBFOFF\n1000 1 0\n", 100, true},
        DeclaredCase{"OffCountsWrapAt32Bits", Off, "OFF\n4294967297 4294967298 0\n", 100, false},
        DeclaredCase{"OffCountsEndWithTheFile", Off, "OFF\n1 1000", 10, true},
        // What the reader refuses before it allocates is left to its own text.
        DeclaredCase{"OffNoFacesIsLeftToAssimp", Off, "OFF\n100000000 0 0\n", 100, false},
        DeclaredCase{"OffFourCoordinatesIsLeftToAssimp", Off, "nOFF\n4\n1000 1 0\n", 100, false},
        DeclaredCase{"OffFormFeedIsNoSpaceToTheReader", Off, "OFF\n\f1000 1 0\n", 100, false},
        DeclaredCase{"OffFileOfFewerThan8BytesIsLeftToAssimp", Off, "OFF 9 9", 7, false},
        DeclaredCase{"OffContentInAFileOfAnotherReader", Reader{"obj"}, "OFF\n1000 1 0\n", 100, false},
        DeclaredCase{"OtherFormatsPass", Reader{"obj"}, "v 0 0 0\n", 8, false},
        DeclaredCase{"PlyAsciiFits", Ply, PlyHeader("ascii", PlyVertices + PlyFaces), 2000, false},
        DeclaredCase{"PlyAsciiBeyondTheFile", Ply, PlyHeader("ascii", PlyVertices + PlyFaces), 300, true},
        DeclaredCase{"PlyBinaryJustFits", Ply, PlyHeader("binary_little_endian", PlyVertices + PlyFaces),
                     BinaryPlyHeader + BinaryPlyBody, false},
        DeclaredCase{"PlyBinaryOneByteShort", Ply, PlyHeader("binary_little_endian", PlyVertices + PlyFaces),
                     BinaryPlyHeader + BinaryPlyBody - 1, true},
        DeclaredCase{"PlyElementWithoutProperties", ByContent, PlyHeader("ascii", "element vertex 5000\n"), 1000,
                     true},
        // The reader takes an element of a name it does not know as declaring none (its count
        // is read where the name stands), unless the name starts with digits.
        DeclaredCase{"PlyUnknownElementDeclaresNone", Ply, PlyHeader("ascii", "element nothing 5000\n"), 1000, false},
        DeclaredCase{"PlyUnknownElementNamedByDigits", Ply, PlyHeader("ascii", "element 5000\n"), 1000, true},
        // The reader copies its line buffer (as long as the file, up to 1 MiB) for each
        // instance of an element without properties: no more than 64 times the file in all.
        DeclaredCase{"PlyFewInstancesWithoutProperties", Ply, PlyHeader("ascii", "element vertex 60\n"),
                     PlyHeader("ascii", "element vertex 60\n").size() + 200, false},
        DeclaredCase{"PlyManyInstancesWithoutProperties", Ply, PlyHeader("ascii", "element vertex 90\n"),
                     PlyHeader("ascii", "element vertex 90\n").size() + 200, true},
        DeclaredCase{"PlyHugeCount", Ply, PlyHeader("ascii", "element vertex 4000000000\nproperty float x\n"), 300,
                     true},
        // A property of a type the reader does not know ends the element's property list; the
        // element still counts, at one byte per instance.
        DeclaredCase{"PlyUnknownTypeEndsTheProperties", Ply,
                     PlyHeader("ascii", "element vertex 4000000000\nproperty quad x\n"), 300, true},
        DeclaredCase{"PlyHeaderLongerThanTheHead", Ply, "ply\nformat ascii 1.0\nelement vertex 4000000000\n", 300,
                     false},
        DeclaredCase{"PlyLineTheReaderSkipsHidesNoCount", Ply,
                     PlyHeader("ascii", "element vertex 400000000\nproperty float x\nfoo bar\n"), 300, true},
        DeclaredCase{"PlyAfterALineBreak", ByContent,
                     "\n" + PlyHeader("ascii", "element vertex 4000\nproperty float x\n"), 300, true},
        DeclaredCase{"PlyMagicAfterAVerticalTabIsNoPly", ByContent,
                     "\v" + PlyHeader("ascii", "element vertex 4000\nproperty float x\n"), 300, false},
        // After a comment line the reader parses what is left in its line buffer of the longer
        // line before it: here a declaration of 4000 vertices.
        DeclaredCase{"PlyCountLeftInTheBufferAfterAComment", Ply,
                     PlyHeader("ascii", "xxxxxxxxx element vertex 4000\ncomment x\nproperty float x\n"), 300, true}),
    [](const ::testing::TestParamInfo<DeclaredCase>& p) { return std::string(p.param.name); });

namespace {

struct PlyEndCase {
    const char* name;
    Reader reader;
    std::string head;
    uint64_t fileBytes;  // 0: the head is the whole file
    bool refused;
};

class PlyHeaderEnd : public ::testing::TestWithParam<PlyEndCase> {};

}  // namespace

TEST_P(PlyHeaderEnd, IsFoundByTheReadersRules) {
    const PlyEndCase& c = GetParam();
    EXPECT_EQ(c.refused, renderer::PlyHeaderWithoutEnd(c.head, c.fileBytes ? c.fileBytes : c.head.size(), c.reader));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PlyHeaderEnd,
    ::testing::Values(
        PlyEndCase{"NeverEnds", Ply, "ply\nformat ascii 1.0\n", 0, true},
        PlyEndCase{"Ends", Ply, PlyHeader("ascii", PlyVertices) + "1\n2\n3\n", 0, false},
        PlyEndCase{"EndsAtTheEndOfTheFile", Ply, "ply\nformat ascii 1.0\n  end_header", 0, false},
        PlyEndCase{"EndsInACommentOnly", Ply, "ply\nformat ascii 1.0\ncomment end_header\n", 0, true},
        PlyEndCase{"EndWordLonger", Ply, "ply\nformat ascii 1.0\nend_headerx\n", 0, true},
        PlyEndCase{"EndsBeyondWhatWasRead", Ply, "ply\nformat ascii 1.0\nend_header", 100, true},
        PlyEndCase{"FoundByContent", ByContent, "PLY\nformat ascii 1.0\n", 0, true},
        PlyEndCase{"NameTakenByAnotherReader", Reader{"raw"}, "plywood\n-1 -1 0 1 -1 0 1 1 0\n", 0, false},
        PlyEndCase{"OtherFormats", Reader{"obj"}, "v 0 0 0\n", 0, false},
        // The reader refuses these itself, at once.
        PlyEndCase{"NoMagic", Ply, "  ply\nformat ascii 1.0\n", 0, false},
        PlyEndCase{"NoFormat", Ply, "ply\nformt ascii 1.0\n", 0, false},
        PlyEndCase{"FoundByContentAfterALineBreak", ByContent,
                   "\nply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n", 0, true},
        PlyEndCase{"VerticalTabBeforeTheEnd", Ply, "ply\nformat ascii 1.0\n\vend_header\n", 0, true},
        PlyEndCase{"VerticalTabAfterTheEnd", Ply, "ply\nformat ascii 1.0\nend_header\v\n", 0, true},
        PlyEndCase{"FormFeedBeforeTheEnd", Ply, "ply\nformat ascii 1.0\n\fend_header\n", 0, true},
        PlyEndCase{"SecondFormFeedSkipsTheEndLine", Ply, "ply\nformat ascii 1.0\nfoo\f\fend_header\n1\n", 0, true},
        PlyEndCase{"TabsAroundTheEnd", Ply, "ply\nformat ascii 1.0\n\t end_header\t\n", 0, false},
        PlyEndCase{"CarriageReturns", Ply,
                   "ply\r\nformat ascii 1.0\r\nelement vertex 1\r\nproperty float x\r\nend_header\r\n1\r\n", 0, false},
        PlyEndCase{"EndLeftInTheBufferAfterAComment", Ply, "ply\nformat binary_little_endian 1.0\nxxxxxxxxx end_header\ncomment x\n", 0,
                   false}),
    [](const ::testing::TestParamInfo<PlyEndCase>& p) { return std::string(p.param.name); });

namespace {

struct OffBeyondCase {
    const char* name;
    Reader reader;
    std::string file;
    uint64_t fileBytes;  // 0: the file's own size
    bool refused;
};

class OffCountsBeyondHead : public ::testing::TestWithParam<OffBeyondCase> {};

std::string Comments(size_t pBytes) {
    std::string text;
    while (text.size() < pBytes)
        text += "# a comment line of the kind that some exporters write\n";
    return text;
}

}  // namespace

TEST_P(OffCountsBeyondHead, AreFoundByTheReadersRules) {
    const OffBeyondCase& c = GetParam();
    const std::string head = c.file.substr(0, renderer::DeclaredCountsHeadBytes);
    EXPECT_EQ(c.refused, renderer::OffCountsBeyondHead(head, c.fileBytes ? c.fileBytes : c.file.size(), c.reader));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, OffCountsBeyondHead,
    ::testing::Values(
        OffBeyondCase{"SpacesBeforeTheCounts", Off, "OFF" + std::string(70000, ' ') + "100000000 100000000 0\n", 0,
                      true},
        OffBeyondCase{"CommentsBeforeTheCounts", Off, "OFF\n" + Comments(70000) + "8 6 0\n", 0, true},
        OffBeyondCase{"CommentsBeforeTheKeyword", Off, Comments(70000) + "OFF\n8 6 0\n", 0, true},
        OffBeyondCase{"FoundByContent", ByContent, "OFF" + std::string(70000, '\n') + "8 6 0\n", 0, true},
        OffBeyondCase{"CountThatMayGoOnBeyond", Off, "OFF\n8 6", 100, true},
        OffBeyondCase{"Within", Off, "OFF\n8 6 0\n" + std::string(70000, '1'), 0, false},
        OffBeyondCase{"CommentsWithin", Off, "OFF\n" + Comments(60000) + "8 6 0\n" + std::string(70000, '1'), 0,
                      false},
        // The last count ends with a file as long as the head.
        OffBeyondCase{"CountEndsWithTheWholeFile", Off, "OFF" + std::string(65530, ' ') + "8 6", 0, false},
        OffBeyondCase{"RefusedByTheReaderWithin", Off, "OFF\n0 6 0\n" + std::string(70000, ' '), 0, false},
        OffBeyondCase{"NoCountWhereTheKeywordIsMissing", Off, "x" + std::string(70000, ' ') + "8 6 0\n", 0, false},
        OffBeyondCase{"NameOfAnotherReader", Reader{"obj"}, "OFF" + std::string(70000, ' ') + "8 6 0\n", 0, false}),
    [](const ::testing::TestParamInfo<OffBeyondCase>& p) { return std::string(p.param.name); });

// A 309-byte OFF file that declares over a billion vertices: Assimp would allocate and clear
// gigabytes before reading them. The file is refused at once, and the model keeps its mesh, as
// for every file refused before Assimp reads it.
TEST_F(ModelTest, HeaderDeclaringMoreThanTheFileHoldsIsRefusedBeforeReading) {
    const int model = LoadedModel(File("quad.obj", ObjWithNormals()), ByNormal());
    VertexBuffer* mesh = Mesh(model);
    std::string off = "OFF\n353535235358 6 0\n";
    while (off.size() < 280)
        off += "-0.500000 0.500000 0.500000\n";
    off += "3 0 1 2\n";
    const std::string path = File("huge.off", off);
    const auto start = std::chrono::steady_clock::now();
    ExpectNyException([&] { LoadFile(model, path); },
                      "Model file '" + path + "': its header declares more elements than its " +
                          std::to_string(off.size()) + " bytes can hold",
                      "renderer::Model::LoadFile");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(mesh, Mesh(model));

    std::string ply = PlyHeader("binary_little_endian", "element vertex 50000000\nproperty float x\nproperty float y\n"
                                                        "property float z\n");
    ply.append(36, '\0');
    const std::string plyPath = File("huge.ply", ply);
    ExpectNyException([&] { LoadFile(model, plyPath); },
                      "Model file '" + plyPath + "': its header declares more elements than its " +
                          std::to_string(ply.size()) + " bytes can hold",
                      "renderer::Model::LoadFile");
    EXPECT_EQ(mesh, Mesh(model));
}

// Real files of Assimp's own test collection (Debian's package assimp-testmodels), which
// nobody here wrote: a sample of the formats loads as it did, with the vertex count of its
// first mesh after the post-processing; the malformed ones are refused, none ends the process.
TEST_F(ModelTest, RealFilesOfAssimpsTestCollection) {
    const std::string root = "/usr/share/assimp/models/";
    struct stat info;
    ASSERT_TRUE(::stat(root.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        << root << " is missing: install Debian's package assimp-testmodels (scripts/install-deps.sh does)";
    const struct {
        const char* file;
        unsigned vertices;
    } loads[] = {{"OBJ/box.obj", 8},
                 {"OFF/Cube.off", 8},
                 {"OFF/Wuson.off", 2117},
                 {"OFF/formatDetection", 8},
                 {"OFF/invalid.off", 1},
                 {"STL/Spider_binary.stl", 3806},
                 {"STL/triangle_with_empty_solid.stl", 3},
                 {"PLY/cube.ply", 8},
                 {"PLY/cube_binary.ply", 8},
                 {"Collada/duck.dae", 2748},
                 {"glTF2/BoxTextured-glTF/BoxTextured.gltf", 24},
                 {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", 24},
                 {"3DS/fels.3ds", 386},
                 {"X/test.x", 24},
                 {"FBX/box.fbx", 24},
                 {"ASE/ThreeCubesGreen.ASE", 24},
                 {"MD2/faerie.md2", 861},
                 {"MD5/SimpleCube.md5mesh", 24},
                 {"LWO/LWO2/box_2uv_1unused.lwo", 24},
                 {"MS3D/jeep1.ms3d", 2520},
                 {"3MF/box.3mf", 8},
                 {"AMF/test1.amf", 4},
                 {"X3D/ComputerKeyboard.x3d", 22},
                 {"SMD/triangle.smd", 3},
                 {"NFF/NFF/cylinder.nff", 516},
                 {"Q3D/earth.q3o", 614},
                 {"OpenGEX/Example.ogex", 48}};
    const int model = NewModel();
    for (const auto& f : loads) {
        SCOPED_TRACE(f.file);
        try {
            LoadFile(model, root + f.file);
        } catch (const NyException& e) {
            ADD_FAILURE() << e._Message;
            continue;
        }
        ASSERT_NE(nullptr, Mesh(model));
        EXPECT_EQ(f.vertices, Mesh(model)->GetVertexCount());
    }
    const struct {
        const char* file;
        const char* text;  // the error text starts with it
    } refused[] = {{"OpenGEX/camera.ogex", "Validation failed: "},
                   {"OpenGEX/collada.ogex", "Validation failed: "},
                   {"RAW/WithColor.raw", "Validation failed: "},
                   {"RAW/WithTexture.raw", "Validation failed: "},
                   {"invalid/OutOfMemory.off", "Model file '"},
                   {"invalid/empty.off", "File is empty"}};
    for (const auto& f : refused) {
        SCOPED_TRACE(f.file);
        try {
            LoadFile(model, root + f.file);
            ADD_FAILURE() << "no error";
        } catch (const NyException& e) {
            EXPECT_EQ(0u, e._Message.rfind(f.text, 0)) << e._Message;
        }
    }
}
