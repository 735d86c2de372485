// Vertex buffers: layout, local data checks, uploads, index lists, draws and messages.
#include "RendererFixture.h"
#include "core/messages/RendererMessages.h"

using renderer::VertexBuffer;

namespace {

// Exercises VertexBuffer from layout to drawing. Attribute lists set offsets and stride, Check
// validates local float data, Upload moves it into a GL buffer, index lists are packed into one
// index buffer, and renderer messages create, fill and delete buffers by registry id. Tests use
// the renderer fixture where GL, frames or warnings are needed. Positions is the shared
// one-attribute layout, and AddQuad appends four corners at depth 0.5, counterclockwise from (pX0,
// pY0).
VertexBuffer::AttributeList Positions() { return {{VertexBuffer::position, 3}}; }

void AddQuad(VertexBuffer& pBuffer, float pX0, float pY0, float pX1, float pY1) {
    const float quad[4][3] = {{pX0, pY0, 0.5f}, {pX1, pY0, 0.5f}, {pX1, pY1, 0.5f}, {pX0, pY1, 0.5f}};
    for (const auto& v : quad)
        pBuffer.AddVec3(v);
}

}  // namespace

TEST(VertexBufferLayout, OffsetsFollowTheListOrderAndDuplicatesKeepTheirFirstEntry) {
    VertexBuffer buffer({{VertexBuffer::texcoord0, 2}, {VertexBuffer::position, 3}, {VertexBuffer::texcoord0, 4}},
                        GL_TRIANGLES, GL_UNSIGNED_SHORT, false);
    // The stride counts every entry, (2 + 3 + 4) floats * 4 = 36 bytes. The attribute map keeps
    // only the first texcoord0, and position starts after its 2 floats at byte 8.
    EXPECT_EQ(36, buffer._Stride);
    ASSERT_EQ(2u, buffer._Attributes.size());
    EXPECT_EQ(0, buffer._Attributes[VertexBuffer::texcoord0]._Offset);
    EXPECT_EQ(2, buffer._Attributes[VertexBuffer::texcoord0]._Components);
    EXPECT_EQ(8, buffer._Attributes[VertexBuffer::position]._Offset);
    EXPECT_EQ(10, VertexBuffer::undefdata0);
    EXPECT_EQ(13, VertexBuffer::undefdata3);
}

TEST(VertexBufferLayout, LocalDataChecks) {
    VertexBuffer buffer(Positions(), GL_TRIANGLES, GL_UNSIGNED_SHORT, false);
    ExpectNyException([&] { buffer.Check(); }, "Data Buffer is Empty", "renderer::VertexBuffer::Check");
    const float ten[10] = {};
    // Ten floats of 3-component vertices give 3 whole vertices, but Check rejects the leftover
    // float. Nine floats pass.
    buffer.AddData(ten, 10);
    EXPECT_EQ(3u, buffer.GetVertexCount());
    ExpectNyException([&] { buffer.Check(); }, "Size of the data doesn't match any vertexcount",
                      "renderer::VertexBuffer::Check");
    buffer.ClearData();
    buffer.AddData(ten, 9);
    buffer.Check();
    // An attribute missing from the layout cannot be given a location.
    ExpectNyException([&] { buffer.SetAttributeLocation(VertexBuffer::normal, 1); }, "Expected data not found",
                      "renderer::Vertexbuffer");
}

TEST_F(RendererTest, VertexBufferWithoutAttributesWarnsAndHoldsNoVertices) {
    VertexBuffer buffer({}, GL_TRIANGLES, GL_UNSIGNED_SHORT, false);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ("Vertexbuffer without attributes is not possible!", warnings.back());
    EXPECT_EQ(0, buffer._Stride);
    buffer.AddFloat(1.0f);
    // With no attributes the stride is 0, and the added float counts as no vertex.
    EXPECT_EQ(0u, buffer.GetVertexCount());
    ExpectNyException([&] { buffer.Upload(); }, "Vertexbuffer without attributes can not hold vertices",
                      "renderer::VertexBuffer::Check");
    // The failed upload creates no GL buffer.
    EXPECT_EQ(0u, buffer._Vbo);
}

TEST_F(RendererTest, BoundsNeedTheUploadedVertices) {
    VertexBuffer buffer(Positions(), GL_QUADS, GL_UNSIGNED_SHORT, false);
    float low[3], high[3];
    // Bounds need uploaded vertices, and the local data must cover at least as many of them.
    ExpectNyException([&] { buffer.ComputeBounds(low, high); }, "Not enough vertex data to compute the bounds",
                      "renderer::VertexBuffer::ComputeBounds");
    AddQuad(buffer, -0.5f, -1.0f, 0.25f, 2.0f);
    buffer.Upload();
    buffer.ComputeBounds(low, high);
    EXPECT_EQ(-0.5f, low[0]);
    EXPECT_EQ(-1.0f, low[1]);
    EXPECT_EQ(0.25f, high[0]);
    EXPECT_EQ(2.0f, high[1]);
    // All four corners lie at z = 0.5, so the high z is 0.5.
    EXPECT_EQ(0.5f, high[2]);
    buffer.ClearData();  // fewer local vertices than uploaded
    ExpectNyException([&] { buffer.ComputeBounds(low, high); }, "Not enough vertex data to compute the bounds",
                      "renderer::VertexBuffer::ComputeBounds");
}

TEST_F(RendererTest, DynamicBufferKeepsItsStorageStaticBufferRenewsIt) {
    VertexBuffer dynamicBuffer(Positions(), GL_TRIANGLES, GL_UNSIGNED_SHORT, true);
    std::vector<float> hundred(300, 0.0f);
    dynamicBuffer.AddData(hundred.data(), 300);
    dynamicBuffer.Upload();
    const unsigned vbo = dynamicBuffer._Vbo;
    dynamicBuffer.ClearData();
    dynamicBuffer.AddData(hundred.data(), 150);
    dynamicBuffer.Upload();
    EXPECT_EQ(vbo, dynamicBuffer._Vbo);
    // The first upload holds 300 floats, or 100 vertices of 12 bytes = 1200 bytes. The 50-vertex
    // update fits, so the buffer and its size stay.
    EXPECT_EQ(1200, dynamicBuffer._VboSize);
    EXPECT_EQ(50u, dynamicBuffer._VertexCount);

    VertexBuffer staticBuffer(Positions(), GL_TRIANGLES, GL_UNSIGNED_SHORT, false);
    staticBuffer.AddData(hundred.data(), 9);
    staticBuffer.Upload();
    const unsigned first = staticBuffer._Vbo;
    VertexBuffer keepsTheName(Positions(), GL_TRIANGLES, GL_UNSIGNED_SHORT, false);
    keepsTheName.AddData(hundred.data(), 9);
    keepsTheName.Upload();  // takes no name the static buffer frees afterwards
    staticBuffer.Upload();
    EXPECT_NE(0u, staticBuffer._Vbo);
    EXPECT_NE(first, staticBuffer._Vbo);
    // Three vertices of 12 bytes each make 36 bytes.
    EXPECT_EQ(36u, staticBuffer.GetGpuMemorySize());
}

TEST_F(RendererTest, IndexListsArePackedIntoOneBufferAndDrawnTogether) {
    renderer::Shader* shader = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 0, 1, 0, 1);
    VertexBuffer buffer(Positions(), GL_TRIANGLES, GL_UNSIGNED_SHORT, false);
    AddQuad(buffer, -1, -1, 0, 1);  // left half: vertices 0..3
    AddQuad(buffer, 0, -1, 1, 1);   // right half: vertices 4..7
    buffer.AddIndexList();
    buffer.AddIndexList();
    const unsigned left[6] = {0, 1, 2, 0, 2, 3};
    buffer.AddIndices(0, left, 6);
    // 65536 + 4 is stored as 4.
    buffer.AddIndex(1, 65536 + 4);  // only the low 16 bits are kept
    buffer.AddIndex(1, 5);
    buffer.AddIndex(1, 6);
    buffer.Upload();
    EXPECT_TRUE(buffer._Indexed);
    EXPECT_TRUE(buffer._MultiIndexed);
    ASSERT_EQ(2u, buffer._IndexCounts.size());
    EXPECT_EQ(6, buffer._IndexCounts[0]);
    EXPECT_EQ(3, buffer._IndexCounts[1]);
    // List 0 has 6 unsigned shorts = 12 bytes, so list 1 starts at byte 12.
    EXPECT_EQ(reinterpret_cast<const void*>(12), buffer._IndexOffsets[1]);
    // The GPU holds 8 vertices of 12 bytes plus 9 indices of 2 bytes.
    EXPECT_EQ(8u * 12u + 18u, buffer.GetGpuMemorySize());

    renderer::RenderCall* call = AddGroup(0)->AddRenderCall();
    call->vertexBuffer = &buffer;
    call->shader = shader;
    Frame();
    EXPECT_EQ(Green, Pixel(4, Size / 2));                // left quad
    // Vertices 4, 5 and 6 are (0,-1), (1,-1) and (1,1), so only the triangle below the right
    // half's diagonal is drawn.
    EXPECT_EQ(Green, Pixel(Size - 2, 2));               // lower right triangle (4, 5, 6)
    EXPECT_EQ(Black, Pixel(Size / 2 + 2, Size - 2));    // upper left corner of the right half

    // A range on a multi-indexed buffer draws nothing and warns.
    call = AddGroup(0)->AddRenderCall();
    call->vertexBuffer = &buffer;
    call->shader = shader;
    call->SetRange(0, 3);
    Frame();
    EXPECT_EQ(Black, Pixel(4, Size / 2));
    // The message text is compared exactly as the renderer emits it.
    EXPECT_EQ("VertexBuffer: Multi-indexed DrawRange ist not possible", warnings.back());
}

TEST_F(RendererTest, DrawBeforeUploadWarnsAndAClearedBufferStillDrawsItsUpload) {
    renderer::Shader* shader = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 0, 0, 1, 1);
    VertexBuffer buffer(Positions(), GL_QUADS, GL_UNSIGNED_SHORT, false);
    AddQuad(buffer, -1, -1, 1, 1);
    renderer::RenderCall* call = AddGroup(0)->AddRenderCall();
    call->vertexBuffer = &buffer;
    call->shader = shader;
    Frame();
    EXPECT_EQ("VertexBuffer, data not yet uploaded", warnings.back());
    EXPECT_EQ(Black, Pixel());

    // The queued upload runs during the next frame, after the local data has been cleared, so
    // Check throws inside Frame.
    gl->QueueVertexBufferUpload(&buffer);
    buffer.ClearData();
    ExpectNyException([&] { Frame(); }, "Data Buffer is Empty", "renderer::VertexBuffer::Check");
    AddQuad(buffer, -1, -1, 1, 1);
    buffer.Upload();
    // Clearing after upload leaves the GPU copy, which the later frame still draws in blue.
    buffer.ClearData();
    gl->GetRenderSlice(0)->Reset();
    call = AddGroup(0)->AddRenderCall();
    call->vertexBuffer = &buffer;
    call->shader = shader;
    Frame();
    EXPECT_EQ(Blue, Pixel());
}

TEST_F(RendererTest, DestroyingTheCurrentVertexBufferClearsTheCurrentPointer) {
    renderer::Shader* shader = MakeColorShader("Flat", "TextureColor0");
    VertexBuffer* buffer = new VertexBuffer(Positions(), GL_QUADS, GL_UNSIGNED_SHORT, false);
    AddQuad(*buffer, -1, -1, 1, 1);
    buffer->Upload();
    // The buffer is bound to the shader before use so that Draw makes it the current buffer.
    shader->BindVertexBuffer(buffer);
    shader->Use();
    buffer->Draw();
    EXPECT_EQ(buffer, VertexBuffer::Current);
    delete buffer;
    // The destructor resets the static pointer instead of leaving it aimed at freed memory.
    EXPECT_EQ(nullptr, VertexBuffer::Current);
}

TEST_F(RendererTest, VertexBufferMessages) {
    int id = -1;
    auto* made = new msgr::MsgNewVertexBuffer;
    made->_Id = &id;
    made->_Attributes = {{VertexBuffer::position, 3}, {VertexBuffer::color, 4}};
    made->_PrimitiveMode = GL_TRIANGLES;
    made->_IndexType = GL_UNSIGNED_INT;
    made->_Dynamic = true;
    Send("NewVertexBuffer", made);
    VertexBuffer* buffer = VertexBuffer::Registry.Get(id);
    ASSERT_NE(nullptr, buffer);
    // Seven floats of position and colour give 28 bytes per vertex.
    EXPECT_EQ(28, buffer->_Stride);
    EXPECT_TRUE(buffer->_Dynamic);
    EXPECT_EQ(GL_UNSIGNED_INT, buffer->_IndexType);

    const float data[7] = {1, 2, 3, 4, 5, 6, 7};
    auto* add = new msgr::MsgVertexBufferAddDataPtr;
    add->_VertexBuffer = id;
    add->_Data = data;
    add->_Count = 7;
    Send("VertexBufferAddDataPtr", add);
    add = new msgr::MsgVertexBufferAddDataPtr;
    add->_VertexBuffer = id;
    add->_Data = nullptr;
    add->_Count = 0;
    // A null pointer with count 0 adds nothing, so the size stays 7. Neither add queues an upload.
    Send("VertexBufferAddDataPtr", add);
    EXPECT_EQ(7u, buffer->_Data.size());
    EXPECT_TRUE(gl->QueuedUploads().empty());

    auto* del = new msgr::MsgDeleteVertexBuffer;
    del->_VertexBuffer = id;
    Send("DeleteVertexBuffer", del);
    EXPECT_EQ(nullptr, VertexBuffer::Registry.Get(id));
    for (const char* name : {"DeleteVertexBuffer", "VertexBufferAddDataPtr"}) {
        ExpectNyException(
            [&] {
                if (std::string(name) == "DeleteVertexBuffer") {
                    auto* again = new msgr::MsgDeleteVertexBuffer;
                    again->_VertexBuffer = id;
                    Send(name, again);
                } else {
                    auto* again = new msgr::MsgVertexBufferAddDataPtr;
                    again->_VertexBuffer = id;
                    Send(name, again);
                }
            },
            "Invalid VertexBuffer-Id!", std::string("renderer::OpenGL::Do") + name);
    }
    ExpectNyException(
        [&] {
            auto* quad = new msgr::MsgDeleteVertexBuffer;
            // The fixture's screen quad cannot be deleted through the message either.
            quad->_VertexBuffer = gl->GetScreenQuad()->_Id;
            Send("DeleteVertexBuffer", quad);
        },
        "Invalid VertexBuffer-Id!", "renderer::OpenGL::DoDeleteVertexBuffer");
}
