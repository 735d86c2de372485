// Shader programs, their tables and the shader-constant family.
#include <cstdio>
#include <cstring>
#include <fstream>

#include "RendererFixture.h"

using renderer::Shader;
using renderer::VertexBuffer;

namespace {

const char* Vertex = "#version 120\nattribute vec3 position;\nvoid main() { gl_Position = vec4(position, 1.0); }\n";
const char* Fragment = "#version 120\nuniform vec4 color;\nvoid main() { gl_FragColor = color; }\n";

// Reads the program that GL holds, rather than `Shader::Current`. This shows whether `Use` really
// issued a call.
int CurrentProgram() {
    GLint p = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &p);
    return p;
}

}  // namespace

TEST_F(RendererTest, CompileErrorRaisesTheLog) {
    Shader shader("Broken", gl.get());
    try {
        shader.AddSource("#version 120\nvoid main() { this is not glsl }\n", GL_FRAGMENT_SHADER_ARB);
        ADD_FAILURE() << "compiled";
    } catch (const NyException& e) {
        // The message starts with this header and goes on with the compile log. The size check
        // requires the log to be non-empty.
        EXPECT_EQ(0u, e._Message.find("shader error :: Broken\n"));
        EXPECT_GT(e._Message.size(), std::string("shader error :: Broken\n").size());
        EXPECT_EQ("Shader", e._Where);
    }
    // A type that is neither vertex nor fragment is ignored, so no vertex shader object is
    // created.
    shader.AddSource("ignored", GL_TEXTURE_2D);  // another type does nothing
    EXPECT_EQ(0u, shader._VertexShader);
}

TEST_F(RendererTest, LinkingRules) {
    Shader first("Flat", gl.get());
    // `Use` refuses before linking, and `Current` stays unset.
    ExpectNyException([&] { first.Use(); }, "Trying to use unlinked shader 'Flat'", "Shader");
    EXPECT_EQ(nullptr, Shader::Current);
    first.AddSource(Vertex, GL_VERTEX_SHADER_ARB);
    first.AddSource(Fragment, GL_FRAGMENT_SHADER_ARB);
    first.Link();
    ExpectNyException([&] { first.Link(); }, "Shader 'Flat' is already linked. Can not re-link!", "Shader");
    // This throws before the file is opened, since `x.glsl` does not exist and the message only
    // speaks of linking.
    ExpectNyException([&] { first.AddSourceFile("x.glsl", GL_VERTEX_SHADER_ARB); },
                      "Shader 'Flat' is already linked. Can't add more sourcefiles!", "Shader");
    EXPECT_EQ(&first, Shader::GetShader("Flat"));

    {
        Shader second("Flat", gl.get());
        second.AddSource(Vertex, GL_VERTEX_SHADER_ARB);
        second.AddSource(Fragment, GL_FRAGMENT_SHADER_ARB);
        // GL linking succeeds, but the name is taken, so registration fails and the first shader
        // keeps the name.
        ExpectNyException([&] { second.Link(); }, "A shader with the name 'Flat' does already exist",
                          "renderer::Shader::Link");
        EXPECT_EQ(&first, Shader::GetShader("Flat"));
        second.Use();  // linked, though not found by name
        EXPECT_EQ(&second, Shader::Current);
    }
    // Destroying the current shader clears `Current`. Removing `second` does not remove `first`'s
    // entry under the same name.
    EXPECT_EQ(nullptr, Shader::Current);            // the destroyed shader is no longer current
    EXPECT_EQ(&first, Shader::GetShader("Flat"));   // its namesake's entry stays
    // Lookup is case-sensitive: "flat" does not find "Flat".
    ExpectNyException([] { Shader::GetShader("flat"); }, "There is no shader 'flat'", "renderer::Shader::GetShader");
}

TEST_F(RendererTest, ShaderFromSourceFiles) {
    const std::string path = std::string(NY_BINARY_DIR) + "/renderer_test_vertex.glsl";
    {
        // The inner block closes the stream, so the source is on disk before `AddSourceFile` reads
        // it.
        std::ofstream file(path);
        file << Vertex;
    }
    Shader shader("Files", gl.get());
    shader.AddSourceFile(path.c_str(), GL_VERTEX_SHADER_ARB);
    shader.AddSource(Fragment, GL_FRAGMENT_SHADER_ARB);
    shader.Link();
    EXPECT_TRUE(shader._Linked);
    std::remove(path.c_str());
    Shader other("Missing", gl.get());
    ExpectNyException([&] { other.AddSourceFile("no/such.glsl", GL_VERTEX_SHADER_ARB); },
                      "Couldn't open 'no/such.glsl' for loading into shader 'Missing'", "Shader");
}

TEST_F(RendererTest, MissingUniformsAndAttributesWarnOnceAndAreSkipped) {
    Shader shader("Flat", gl.get());
    shader.AddSource(Vertex, GL_VERTEX_SHADER_ARB);
    shader.AddSource(Fragment, GL_FRAGMENT_SHADER_ARB);
    // Binding before `Link` fixes `position` at location 0, which the checks below rely on.
    shader.BindAttributes({"position"}, {0});
    shader.Link();
    // Warnings from compiling and linking are cleared, so only the two failed lookups are counted.
    warnings.clear();
    shader.LoadUniforms({"color", "missing"});
    shader.LoadAttributes({"position", "normal"}, {VertexBuffer::position, VertexBuffer::normal});
    ASSERT_EQ(2u, warnings.size());
    EXPECT_EQ("Shader 'Flat':\nCouldn't Find Uniform Var 'missing' in Shader Context", warnings[0]);
    EXPECT_EQ("Shader 'Flat':\nCouldn't find attribute 'normal' in shader context", warnings[1]);
    EXPECT_EQ(-1, shader._UniformLocations[1]);
    EXPECT_EQ(0, shader.GetAttribLocation(0));
    EXPECT_EQ(-1, shader.GetAttribLocation(1));
    EXPECT_EQ(-1, shader.GetAttribLocation(2));
    EXPECT_EQ(-1, shader.GetVaryingLocation(0));
    shader.Use();
    // The uniform at index 1 has location -1, so the setter skips GL entirely and leaves no GL
    // error.
    shader.SetUniformFloat(1, 1.0f);  // no GL call, no error
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

    VertexBuffer both({{VertexBuffer::normal, 3}, {VertexBuffer::position, 3}}, GL_QUADS, GL_UNSIGNED_SHORT, false);
    // `normal` has no location in the shader and gets -1, while `position` gets 0. A buffer that
    // has more data than the shader needs binds without error.
    shader.BindVertexBuffer(&both);
    EXPECT_EQ(-1, both._Attributes[VertexBuffer::normal]._Location);
    EXPECT_EQ(0, both._Attributes[VertexBuffer::position]._Location);

    // A buffer without normals: every attempt fails, and the log says why each time; a model
    // file the data came from is named.
    VertexBuffer positionsOnly({{VertexBuffer::position, 3}}, GL_QUADS, GL_UNSIGNED_SHORT, false);
    warnings.clear();
    // The shader listed `normal` through `LoadAttributes`, so every bind of this buffer fails. The
    // warning repeats on each attempt, unlike the one-time lookup warnings.
    for (int attempt = 0; attempt < 2; ++attempt)
        ExpectNyException([&] { shader.BindVertexBuffer(&positionsOnly); }, "Expected data not found",
                          "renderer::Vertexbuffer");
    positionsOnly.SetSourceFile("gfx/part.stl");
    ExpectNyException([&] { shader.BindVertexBuffer(&positionsOnly); }, "Expected data not found",
                      "renderer::Vertexbuffer");
    EXPECT_EQ((std::vector<std::string>{
                  "Shader 'Flat' lists the binding 'normal', which the vertex data lack",
                  "Shader 'Flat' lists the binding 'normal', which the vertex data lack",
                  "Shader 'Flat' lists the binding 'normal', which the vertex data of the model file 'gfx/part.stl' lack"}),
              warnings);
    // Failed binds leave the last successful buffer bound.
    EXPECT_EQ(&both, shader._BoundVertexBuffer);
    ExpectNyException([&] { shader.BindAttributes({"a", "b"}, {0}); }, "Arrays don't have the same size!", "Shader");
    // `BindAttributes` and `LoadAttributes` each refuse name and value lists of unequal length,
    // each with its own message.
    ExpectNyException([&] { shader.LoadAttributes({"a"}, {}); }, "pNames und pTypes haben nicht die gleiche Größe!",
                      "renderer::Shader::LoadAttributes");
}

TEST_F(RendererTest, UseOfTheCurrentShaderMakesNoProgramCall) {
    Shader* shader = MakeColorShader("Flat", "TextureColor0");
    shader->Use();
    EXPECT_EQ(static_cast<int>(shader->_Program), CurrentProgram());
    // GL's program is changed behind the shader's back. `Use` still sees itself as `Current` and
    // issues nothing, so GL stays at 0.
    glUseProgramObjectARB(0);
    shader->Use();
    EXPECT_EQ(0, CurrentProgram());
    Shader::Unuse();
    EXPECT_EQ(nullptr, Shader::Current);
    // `Unuse` cleared `Current`, so this `Use` issues the program call again.
    shader->Use();
    EXPECT_EQ(static_cast<int>(shader->_Program), CurrentProgram());
}

TEST_F(RendererTest, DerivedMatricesRefuseOverrides) {
    const std::pair<const char*, const char*> derived[] = {
        {"ModelViewMatrix", "renderer::ShaderConstantMat4ChildMul"},
        {"NormalMatrix", "renderer::ShaderConstantMat4ChildNormal"},
        {"InverseProjectionMatrix", "renderer::ShaderConstantMat4ChildInverse"}};
    const float value[16] = {};
    for (const auto& d : derived) {
        renderer::ShaderConstant* constant = gl->GetShaderConstant(d.first);
        ExpectNyException([&] { constant->Override(value); }, "Can not be overridden", d.second);
        // The refused override leaves the constant not overridden and still marked changed.
        EXPECT_FALSE(constant->_Overridden);
        EXPECT_TRUE(constant->_Changed);
    }
}

TEST_F(RendererTest, SetWhileOverriddenReplacesTheOverrideValue) {
    renderer::ShaderConstantVec4 constant;
    float bound[4] = {1, 2, 3, 4}, other[4] = {5, 6, 7, 8}, over[4] = {9, 9, 9, 9};
    constant.Set(bound);
    constant.Override(over);
    EXPECT_TRUE(constant._Overridden && constant._Changed);
    // While overridden, `Set` copies `other` into the override value and keeps `_Value` pointing
    // at `bound`. Clearing the flag therefore shows `bound` again.
    constant.Set(other);
    EXPECT_EQ(bound, constant._Value);
    EXPECT_EQ(5.0f, constant._OverrideValue[0]);
    constant._Overridden = false;
    EXPECT_EQ(bound, constant._Value);
}

TEST_F(RendererTest, InverseOfASingularMatrixIsTheIdentity) {
    renderer::ShaderConstantMat4 parent;
    float singular[16] = {};
    // An all-zero matrix has no inverse.
    parent.Set(singular);
    renderer::ShaderConstantMat4ChildInverse inverse;
    float target[16];
    // `Set` binds `target` as the array that `Apply` writes its result into.
    inverse.Set(target);
    inverse._Parent = &parent;
    Shader* shader = MakeColorShader("Flat", "TextureColor0");
    shader->Use();
    inverse.Apply(5, shader);  // an index without a location: computed, nothing uploaded
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so `target` must be the identity.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, target[i]) << i;
}

TEST_F(RendererTest, ConstantIdsAreReleasedForReuse) {
    int released;
    {
        renderer::ShaderConstantFloat a;
        released = a._Id;
        EXPECT_EQ(&a, renderer::ShaderConstant::Registry.Get(released));
    }
    EXPECT_EQ(nullptr, renderer::ShaderConstant::Registry.Get(released));
    renderer::ShaderConstantInt4Array b(3);
    // The released id goes to the next constant, even one of another subclass. Three int4 elements
    // give 12 override values.
    EXPECT_EQ(released, b._Id);
    EXPECT_EQ(12u, b._OverrideValue.size());
}
