// XML shader files: what a file draws, how its text and Lua parts are read, every error a
// file can produce, the log file, and the renderer's XML-shader messages.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>

#include <sys/stat.h>

#include "RendererFixture.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/RendererObjectMessages.h"
#include "support/HostileFiles.h"
#include "support/TimeLimit.h"

namespace {

using renderer::XmlShader;

// A vertex stage that passes the screen quad through.
const char* const PassVertex =
    "<vertexshader><source>#version 120\n"
    "attribute vec3 pos;\n"
    "void main() { gl_Position = vec4(pos, 1.0); }\n"
    "</source></vertexshader>";

class XmlShaderTest : public RendererTest {
protected:
    // Writes shader/<pFile> holding pXml and returns its path.
    std::string Write(const std::string& pFile, const std::string& pXml) {
        // The relative path is what comes back, so the error messages below quote
        // 'shader/case.xml' exactly as it was passed to NewXmlShader.
        WriteFile("shader/" + pFile, pXml);
        return "shader/" + pFile;
    }

    // Sends a NewXmlShader message whose _Id points at the local id. The handler writes the new id
    // during Send, so the value returned right after is its result. If the handler throws or
    // writes nothing, -1 is left, and the file-error tests check for that.
    int NewXmlShader(const std::string& pPath, const std::string& pLua = std::string()) {
        int id = -1;
        auto* m = new msgr::MsgNewXmlShader;
        m->_Id = &id;
        m->_Path = pPath;
        m->_LuaCode = pLua;
        Send("NewXmlShader", m);
        return id;
    }
    void Upload(int pId) {
        auto* m = new msgr::MsgXmlShaderUpload;
        m->_XmlShader = pId;
        Send("XmlShaderUpload", m);
    }
    // Returns the program id the handler writes into _Shader, or -1 if it writes none. The handler
    // throws "XmlShader has not yet been uploaded!" before the XmlShader has been uploaded.
    int ShaderOf(int pId) {
        int shader = -1;
        auto* m = new msgr::MsgXmlShaderGetShader;
        m->_XmlShader = pId;
        m->_Shader = &shader;
        Send("XmlShaderGetShader", m);
        return shader;
    }
    void DeleteXmlShader(int pId) {
        auto* m = new msgr::MsgDeleteXmlShader;
        m->_XmlShader = pId;
        Send("DeleteXmlShader", m);
    }

    // Loads the file into a new XML shader of the renderer (not through a message).
    std::unique_ptr<XmlShader> Load(const std::string& pXml, const std::string& pExtraLua = std::string()) {
        // _ExtraLua is set before Load because the extra text runs inside the load, ahead of the
        // file's Lua parts. The LuaParts test reads a variable it defines. The shader is built
        // directly on gl, so no renderer message takes part.
        std::unique_ptr<XmlShader> shader(new XmlShader(gl.get()));
        shader->_ExtraLua = pExtraLua;
        // Every call writes to the same shader/load.xml, overwriting the previous file.
        // LoadingTwiceIsRefused reloads exactly that path.
        shader->Load(Write("load.xml", pXml).c_str());
        return shader;
    }

    // A call of slice 0 that draws the screen quad with the shader of that id, all by message.
    void DrawScreenQuadWith(int pShaderId) {
        // The order matters. The group must exist before the call can name it, and the quad's
        // buffer id must be fetched before the call can take it. Each id starts at -1 so that a
        // handler that writes nothing stays visible.
        int group = -1, call = -1, quad = -1;
        auto* g = new msgr::MsgAddRenderGroup;
        g->_RenderSlice = 0;
        g->_Id = &group;
        Send("AddRenderGroup", g);
        auto* c = new msgr::MsgAddRenderCall;
        c->_RenderGroup = group;
        c->_Id = &call;
        Send("AddRenderCall", c);
        auto* q = new msgr::MsgGetScreenQuad;
        q->_VertexBuffer = &quad;
        Send("GetScreenQuad", q);
        auto* v = new msgr::MsgRenderCallSetVertexBuffer;
        v->_RenderCall = call;
        v->_VertexBuffer = quad;
        Send("RenderCallSetVertexBuffer", v);
        auto* s = new msgr::MsgRenderCallSetShader;
        s->_RenderCall = call;
        s->_Shader = pShaderId;
        Send("RenderCallSetShader", s);
    }

    // Scans every captured debug line for a substring. It is used for errors that are reported and
    // passed over rather than thrown out of the load.
    bool DebugLineContains(const std::string& pText) const {
        for (const std::string& line : debugLines)
            if (line.find(pText) != std::string::npos)
                return true;
        return false;
    }
};

// A shader whose fragment stage is pieced together from "source" text and Lua, with a
// uniform bound to a constant and one given an initial value.
const char* const TintFile =
    "<?xml version=\"1.0\"?>\n"
    "<!-- drawn by the test -->\n"
    "<shader>\n"
    "  <name>Tint</name>\n"
    "  <vertexshader><source>#version 120\n"
    "attribute vec3 pos;\n"
    "void main() { gl_Position = vec4(pos, 1.0); }\n"
    "</source></vertexshader>\n"
    "  <fragmentshader>\n"
    "    <source>#version 120\n"
    "uniform vec4 tint;\n"
    "uniform int keep;\n"
    "void main() {\n"
    "</source>\n"
    "    <lua>shader.AddSource('  gl_FragColor = keep == 1 ? tint : vec4(1.0, 0.0, 0.0, 1.0);\\n')</lua>\n"
    "    <source>}\n"
    "</source>\n"
    "  </fragmentshader>\n"
    "  <uniforms>\n"
    "    <uniform name=\"tint\" constant=\"TextureColor0\"/>\n"
    "    <uniform name=\"keep\" init=\"1\"/>\n"
    "  </uniforms>\n"
    "  <attributes><attribute name=\"pos\" binding=\"position\"/></attributes>\n"
    "</shader>\n";

}  // namespace

// End-to-end check of the renderer message path. The tint uniform is bound to TextureColor0 and
// keep starts at 1, so the fragment stage outputs the global colour: green is set, so a green
// pixel proves that the source, uniforms and attribute all took effect.
TEST_F(XmlShaderTest, FileWrittenByTheTestDrawsItsColour) {
    const int xml = NewXmlShader(Write("tint.xml", TintFile));
    // ASSERT rather than EXPECT, because every later message needs a valid id.
    ASSERT_GE(xml, 0);
    ExpectNyException([&] { ShaderOf(xml); }, "XmlShader has not yet been uploaded!",
                      "renderer::OpenGL::DoXmlShaderGetShader");
    Upload(xml);
    const int shader = ShaderOf(xml);
    // Asking twice gives the same program, so GetShader does not upload again.
    EXPECT_EQ(shader, ShaderOf(xml));
    // The program is registered under the file's <name>, so a lookup by "Tint" reaches the same
    // Shader object as the id.
    EXPECT_EQ(renderer::Shader::Registry.Get(shader), renderer::Shader::GetShader("Tint"));
    SetGlobalVec4("TextureColor0", 0, 1, 0, 1);
    DrawScreenQuadWith(shader);
    Frame();
    EXPECT_EQ(Green, Pixel());
    ExpectNyException([&] { Upload(xml); }, "Data has already been uploaded", "renderer::XmlShader::Upload");
    // The file's Lua state is gone with the load.
    EXPECT_EQ(1, luaStates->Created() - 2);  // InitRenderer's two files came first
    EXPECT_EQ(0u, luaStates->Live());
}

// The last <name> wins: "B" replaces " Font ". Sources of the same stage join in document order
// with no separator: "A" + "\n  B" = "A\n  B". Comments inside a source are dropped, giving "x" +
// "y" = "xy". An empty <source/> adds nothing, and an unknown top-level element such as <other> is
// passed over.
TEST_F(XmlShaderTest, TextIsTakenAsWrittenAndStagesAppendInDocumentOrder) {
    auto shader = Load(
        "<shader><name> Font </name><name>B</name>"
        "<vertexshader><source>A</source><!-- skipped --></vertexshader>"
        "<fragmentshader><source>x<!-- c -->y</source><source/></fragmentshader>"
        "<vertexshader><source>\n  B</source></vertexshader>"
        "<other>ignored <b/></other></shader>");
    EXPECT_EQ("B", shader->_Name);
    EXPECT_EQ("A\n  B", shader->_VertexSource);
    EXPECT_EQ("xy", shader->_FragmentSource);
    // The log is named after the final name, not the first one.
    EXPECT_TRUE(std::filesystem::exists("logs/B.log"));

    // The name keeps its surrounding blanks. The log file exists but is empty, because a file
    // without stages gives it no section.
    auto blanks = Load("<shader><name> Font </name></shader>");
    EXPECT_EQ(" Font ", blanks->_Name);
    EXPECT_EQ("", blanks->_VertexSource);
    EXPECT_EQ("", ReadFile("logs/ Font .log"));
    EXPECT_TRUE(std::filesystem::exists("logs/ Font .log"));
}

// Top-level Lua runs before the stages, and all parts share one state: count set to 0 at the top
// reads as 1 in the fragment stage. In the vertex stage XmlShaderType prints as 0, and prefix is
// "-" plus the id from the extra text, giving "a" + "0" + "-<id>" + "b". In the fragment stage
// XmlShaderType is 1, giving "1:1".
TEST_F(XmlShaderTest, LuaPartsRunInOneStateWithTheStageAndTheExtraText) {
    auto shader = Load(
        "<shader><name>L</name>"
        "<lua>count = 0; shader.AddSource('lost')</lua>"
        "<vertexshader><source>a</source><lua>shader.AddSource(tostring(XmlShaderType) .. prefix)</lua>"
        "<source>b</source></vertexshader>"
        "<fragmentshader><lua>count = count + 1; shader.AddSource(XmlShaderType .. ':' .. count)</lua></fragmentshader>"
        "<lua>shader.AddSource('after')</lua><lua>shader.SetName('Renamed')</lua></shader>",
        "prefix = '-' .. XmlShaderId");
    EXPECT_EQ("a0-" + std::to_string(shader->_Id) + "b", shader->_VertexSource);
    EXPECT_EQ("1:1", shader->_FragmentSource);
    // SetName at the end of the file renames the shader. The log is written only after every Lua
    // part has run, so only Renamed.log exists.
    EXPECT_EQ("Renamed", shader->_Name);
    EXPECT_TRUE(std::filesystem::exists("logs/Renamed.log"));
    EXPECT_FALSE(std::filesystem::exists("logs/L.log"));
    // Outside a stage AddSource fails as a Lua error, reported and passed over.
    EXPECT_TRUE(DebugLineContains("Add source can only be called inside of a vertexshader or fragmentshader tag"));
    // The top-level 'lost' and 'after' reach neither stage, and the file's state is closed once
    // the load ends.
    EXPECT_EQ(0u, luaStates->Live());
}

// Extra text that does not compile never assigns XmlShaderId. The stage's AddSource then fails as
// a reported Lua error, so the vertex source stays empty while the load still completes.
TEST_F(XmlShaderTest, SyntaxErrorInTheExtraTextLeavesXmlShaderIdUnset) {
    auto shader = Load("<shader><name>S</name><vertexshader><lua>shader.AddSource('x')</lua></vertexshader></shader>",
                       "this is not lua");
    EXPECT_TRUE(shader->_Loaded);
    EXPECT_EQ("", shader->_VertexSource);
    EXPECT_TRUE(DebugLineContains("XmlShaderId has not been set"));
}

// Children other than <uniform> or <attribute> are skipped, as are unknown attributes such as
// other="x". An init of -1 counts as no init, so mv may carry a constant with init="-1". The empty
// constant of free gives a null constant.
TEST_F(XmlShaderTest, UniformsAndAttributesKeepTheirOrder) {
    auto shader = Load(
        "<shader><name>U</name>"
        "<uniforms><uniform name=\"mv\" constant=\"ModelViewMatrix\" init=\"-1\"/><skip/>"
        "<uniform name=\"tex\" init=\"0\" other=\"x\"/><uniform name=\"free\" constant=\"\"/></uniforms>"
        "<attributes><attribute name=\"p\" binding=\"undefdata0\"/><x/>"
        "<attribute name=\"n\" binding=\"normal\"/></attributes>"
        "<lua>shader.AddAttribute('t', 'texcoord3'); shader.AddUniform('u', 'init', -5)</lua></shader>");
    // Uniforms added by Lua are appended after those of the <uniforms> element, in the order the
    // file runs them.
    EXPECT_EQ((std::vector<std::string>{"mv", "tex", "free", "u"}), shader->_UniformNames);
    // A uniform without init stores -1. The Lua-added u ends with -1 and no constant, which is why
    // it draws the single warning below.
    EXPECT_EQ((std::vector<int>{-1, 0, -1, -1}), shader->_UniformInitValues);
    EXPECT_EQ(gl->GetShaderConstant("ModelViewMatrix"), shader->_UniformConstants[0]);
    EXPECT_EQ(nullptr, shader->_UniformConstants[2]);
    EXPECT_EQ((std::vector<std::string>{"p", "n", "t"}), shader->_AttributeNames);
    // Binding names map to numbers: undefdata0 → 10, normal → 2, texcoord3 → 8. Locations are
    // handed out 0, 1, 2 in the order attributes are added, whatever their bindings.
    EXPECT_EQ((std::vector<int>{10, 2, 8}), shader->_AttributeBindings);
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2}), shader->_AttributeLocations);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ("The uniform 'u' of the shader 'U' reamins without data because it has no init value and is not "
              "bound to a constant",
              warnings[0]);
}

// Calls the methods the Lua parts reach, directly on an unloaded shader.
TEST_F(XmlShaderTest, OperationsOfTheLuaParts) {
    XmlShader shader(gl.get());
    shader.SetName("Op");
    // 35633 and 35632 are the OpenGL values GL_VERTEX_SHADER and GL_FRAGMENT_SHADER. They route
    // text to the vertex and the fragment source.
    shader.AddSource("v", 35633);
    shader.AddSource("f", 35632);
    shader.AddSource("g", 0x8DD9);  // a geometry stage is not collected
    EXPECT_EQ("v", shader._VertexSource);
    EXPECT_EQ("f", shader._FragmentSource);
    // An empty constant name with an init value stores the init value and a null constant.
    shader.AddUniform("u", "", 3);
    EXPECT_EQ(3, shader._UniformInitValues.back());
    EXPECT_EQ(nullptr, shader._UniformConstants.back());
    ExpectNyException([&] { shader.AddUniform("w", "ModelViewMatrix", 3); },
                      "A uniform can not be bound to a constant and have a init value simulationsly",
                      "renderer::XmlShader::AddUniform");
    ExpectNyException([&] { shader.AddUniform("w", "Nope", -1); }, "The Shader Constant 'Nope' does not exist!",
                      "renderer::OpenGL::GetShaderConstant");
    // Neither refused AddUniform added an entry, so only "u" remains.
    EXPECT_EQ(1u, shader._UniformNames.size());
    ExpectNyException([&] { shader.AddAttribute(nullptr, 0); }, "No Attribute name has been given",
                      "renderer::XmlShader::AddAttribute");
    // There are 13 binding names. They are matched case-sensitively and kept in lower case, so
    // "Position" is absent while the files use "position".
    EXPECT_EQ(13u, XmlShader::BindingNumbers.size());
    EXPECT_EQ(0u, XmlShader::BindingNumbers.count("Position"));
    // Upload needs loaded data, and this instance was never loaded through Load.
    ExpectNyException([&] { shader.Upload(); }, "There is no data to upload", "renderer::XmlShader::Upload");
}

TEST_F(XmlShaderTest, LogNumbersEveryLineAfterTheFirst) {
    std::string text = "a\nb\nc";
    // The first line stays unnumbered. Each later line gets a three-digit, zero-padded counter and
    // ": ", so "a\nb\nc" becomes "a\n001: b\n002: c".
    XmlShader::AddLineNumbers(text);
    EXPECT_EQ("a\n001: b\n002: c", text);
    std::string many(1000, '\n');
    // 1000 line feeds cross the three-digit width: the 999th gets "999: " and the 1000th gets
    // "1000: ", with no truncation.
    XmlShader::AddLineNumbers(many);
    EXPECT_NE(std::string::npos, many.find("\n999: \n1000: "));

    Load("<shader><name>Log</name><vertexshader><source>x\ny</source></vertexshader>"
         "<fragmentshader><source>\nf</source></fragmentshader></shader>");
    // Each stage is a section: a title line, the numbered source, then a blank line. The fragment
    // source "\nf" starts with an empty first line, so "f" is numbered 001.
    EXPECT_EQ("Vertex Shader Source:\nx\n001: y\n\nFragment Shader Source:\n\n001: f\n\n", ReadFile("logs/Log.log"));
}

// A source of 600,000 lines, numbered by itself and in the log of a file that holds it: each
// line is numbered once, without moving the rest of the text.
TEST_F(XmlShaderTest, MegabytesOfSourceAreNumberedInSeconds) {
    std::string source;
    for (int i = 0; i < 600000; ++i)
        source += "x\n";
    // Each line feed gains its number (3 digits up to 999, 4 up to 9999, ...) and ": ".
    const size_t numberedSize = source.size() + 999 * 5 + 9000 * 6 + 90000 * 7 + 500001 * 8;
    // The numbered source at pAt of pText, up to pText's end.
    const auto expectNumbered = [&](const std::string& pText, size_t pAt) {
        EXPECT_EQ(numberedSize, pText.size() - pAt);
        EXPECT_EQ(pAt, pText.find("x\n001: x\n002: x\n", pAt));
        EXPECT_NE(std::string::npos, pText.find("\n999: x\n1000: x\n", pAt));
        // The source ends in a line feed, so the last number is followed by an empty line.
        // "\n599999: x\n600000: " is 1 + 6 + 2 + 1 + 1 + 6 + 2 = 19 characters and must end the
        // text.
        EXPECT_EQ(pText.size() - 19, pText.rfind("\n599999: x\n600000: "));
    };
    const struct {
        // The label is printed on failure, so a timeout can be traced to the direct call or to the
        // log written by a load.
        const char* path;
        std::function<void()> part;
    } paths[] = {
        {"numbered copy",
         [&] {
             std::string text = source;
             XmlShader::AddLineNumbers(text);
             expectNumbered(text, 0);
         }},
        {"log of a loaded file",
         [&] {
             Load("<shader><name>Big</name><vertexshader><source>" + source + "</source></vertexshader></shader>");
             std::string log = ReadFile("logs/Big.log");
             const std::string title = "Vertex Shader Source:\n";
             EXPECT_EQ(0u, log.find(title));
             // The log ends its only section with the blank line "\n\n". It is cut off so the
             // remainder can be measured exactly like the numbered copy.
             ASSERT_EQ("\n\n", log.substr(log.size() - 2));
             log.resize(log.size() - 2);
             expectNumbered(log, title.size());
         }},
    };
    // Each path runs under the same time limit, and the loop goes on after a failure so both paths
    // are reported.
    for (const auto& p : paths)
        EXPECT_TRUE(test::FinishesWithin(test::TextSeconds, p.part)) << p.path;
}

// A name containing "../" is kept as written for the shader and its registration, but the log file
// name has each '/' replaced by '_'. The log therefore stays directly inside logs/.
TEST_F(XmlShaderTest, LogFileStaysInsideLogsAndAMissingOneOnlyWarns) {
    auto shader = Load("<shader><name>../../up/x</name>" + std::string(PassVertex) +
                       "<attributes><attribute name=\"pos\" binding=\"position\"/></attributes></shader>");
    EXPECT_EQ("../../up/x", shader->_Name);
    EXPECT_TRUE(std::filesystem::exists("logs/.._.._up_x.log"));
    shader->Upload();
    EXPECT_EQ(shader->_Shader, renderer::Shader::GetShader("../../up/x"));

    // Removing the logs directory makes the log write fail. The load still succeeds, and the
    // failure costs only one warning.
    std::filesystem::remove_all("logs");
    auto unlogged = Load("<shader><name>NoLog</name></shader>");
    EXPECT_TRUE(unlogged->_Loaded);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ("Couldn't write the log file 'logs/NoLog.log' of the XmlShader 'NoLog'", warnings[0]);
}

// ---- Errors of a file ----------------------------------------------------------------

namespace {

// One row of the parameterised test. label becomes the test's name, message and where are the
// expected NyException text and origin, and a null xml means the file is not written.
struct FileError {
    const char* label;
    const char* xml;  // null: no file at all
    const char* message;
    const char* where;
};

// Each row names a fault that ends the load with a thrown NyException. where tells which step of
// the load, or which renderer lookup, rejects it.
const FileError FileErrors[] = {
    {"Missing", nullptr, "Couldn't open file 'shader/case.xml'", "renderer::XmlShader::Load"},
    {"Unparsable", "<shader><name>x</nam></shader>", "Error reading end tag.", "renderer::XmlShader::Load"},
    {"NoShaderNode", "<!-- c --><shaders><name>x</name></shaders>", "Couldn't find main node 'shader' in 'shader/case.xml'",
     "renderer::XmlShader::Load"},
    {"EmptyName", "<shader><name></name></shader>", "Name Tag can only contain a text! File 'shader/case.xml'",
     "renderer::XmlShader::Load"},
    {"NameNotText", "<shader><name><b/>x</name></shader>", "Name Tag can only contain a text! File 'shader/case.xml'",
     "renderer::XmlShader::Load"},
    {"NoName", "<shader><lua>x = 1</lua></shader>", "Missing name tag in file 'shader/case.xml'",
     "renderer::XmlShader::Load"},
    {"NodeInLua", "<shader><name>N</name><lua>x = 1<b/></lua></shader>", "Nodes are not alowed inside of a lua tag",
     "renderer::XmlShader::Load"},
    {"UnknownStageTag", "<shader><name>N</name><vertexshader><src>x</src></vertexshader></shader>",
     "Unkown tag 'src' inside of an 'vertexshader' tag. Shader: 'N'", "renderer::XmlShader::GenerateShaderSource"},
    {"TextInStage", "<shader><name>N</name><fragmentshader>void main() {}</fragmentshader></shader>",
     "The tag 'fragmentshader' has a illegal child. Only elements or comments are allowed. Shader: 'N'",
     "renderer::XmlShader::GenerateShaderSource"},
    {"NodeInStageLua", "<shader><name>N</name><vertexshader><lua><!-- c --></lua></vertexshader></shader>",
     "Illegal Child of an lua tag. Lua tags can only contain text. Shader: 'N'",
     "renderer::XmlShader::GenerateShaderSource"},
    {"UniformWithoutName", "<shader><name>N</name><uniforms><uniform name=\"\" init=\"0\"/></uniforms></shader>",
     "XmlShader 'N' has an uniform without name attribute", "renderer::XmlShader::ProgressUniforms"},
    {"UniformInitAndConstant",
     "<shader><name>N</name><uniforms><uniform name=\"u\" constant=\"ModelViewMatrix\" init=\"0\"/></uniforms></shader>",
     "XmlShader 'N' has an uniform with init and constant attribute", "renderer::XmlShader::ProgressUniforms"},
    {"UnknownConstant", "<shader><name>N</name><uniforms><uniform name=\"u\" constant=\"Nope\"/></uniforms></shader>",
     "The Shader Constant 'Nope' does not exist!", "renderer::OpenGL::GetShaderConstant"},
    {"AttributeWithoutName", "<shader><name>N</name><attributes><attribute binding=\"color\"/></attributes></shader>",
     "XmlShader 'N' has an attribute without name tag", "renderer::XmlShader::ProgressAttributes"},
    {"AttributeWithoutBinding", "<shader><name>N</name><attributes><attribute name=\"a\"/></attributes></shader>",
     "XmlShader 'N' has an attribute without binding tag", "renderer::XmlShader::ProgressAttributes"},
    {"UnknownBinding",
     "<shader><name>N</name><attributes><attribute name=\"a\" binding=\"texcoord4\"/></attributes></shader>",
     "Invalid value 'texcoord4' for an attribute binding attribute in XmlShader 'N'",
     "renderer::XmlShader::StringToAttributeBinding"},
};

// A separate fixture, so the rows can run through TEST_P with every helper of XmlShaderTest.
class XmlShaderFileError : public XmlShaderTest, public ::testing::WithParamInterface<FileError> {};

}  // namespace

// Besides the thrown error, a failed load must leave the XmlShader registry at its old size and no
// live Lua state.
TEST_P(XmlShaderFileError, EndsTheLoadAndLeavesNothingBehind) {
    const FileError& c = GetParam();
    if (c.xml)
        Write("case.xml", c.xml);
    const size_t before = XmlShader::Registry.GetAll().size();
    int id = -1;
    ExpectNyException([&] { id = NewXmlShader("shader/case.xml"); }, c.message, c.where);
    EXPECT_EQ(-1, id);
    EXPECT_EQ(before, XmlShader::Registry.GetAll().size());
    EXPECT_EQ(0u, luaStates->Live());
    // No log is written for the rows named N, so the log is written only after every check of the
    // file has passed.
    EXPECT_FALSE(std::filesystem::exists("logs/N.log"));
}

// Test names are built from the labels, so each label must be unique and a valid test name.
INSTANTIATE_TEST_SUITE_P(Cases, XmlShaderFileError, ::testing::ValuesIn(FileErrors),
                         [](const ::testing::TestParamInfo<FileError>& pInfo) { return std::string(pInfo.param.label); });

TEST_F(XmlShaderTest, InitThatIsNoWholeNumberEndsTheLoadWithTheCastError) {
    // " 1" has a leading blank, which boost::lexical_cast rejects.
    Write("case.xml", "<shader><name>N</name><uniforms><uniform name=\"u\" init=\" 1\"/></uniforms></shader>");
    const size_t before = XmlShader::Registry.GetAll().size();
    // The cast error passes through the message unchanged rather than as a NyException, yet the
    // registry and Lua states are still left clean.
    EXPECT_THROW(NewXmlShader("shader/case.xml"), boost::bad_lexical_cast);
    EXPECT_EQ(before, XmlShader::Registry.GetAll().size());
    EXPECT_EQ(0u, luaStates->Live());
}

TEST_F(XmlShaderTest, WithoutALuaEngineTheLoadFails) {
    Write("case.xml", "<shader><name>N</name></shader>");
    // Dropping the Lua state source makes any load fail, even for a file with no Lua part.
    luaStates.reset();
    ExpectNyException([&] { NewXmlShader("shader/case.xml"); }, "DoNewLuaState has not been called",
                      "renderer::XmlShader::Load");
}

TEST_F(XmlShaderTest, LoadingTwiceIsRefused) {
    auto shader = Load("<shader><name>Once</name></shader>");
    // The same instance refuses a second Load, even of the same file.
    ExpectNyException([&] { shader->Load("shader/load.xml"); }, "Antoher shader has already been loaded in this instance",
                      "renderer::XmlShader::Load");
}

// ---- The renderer's messages ---------------------------------------------------------

TEST_F(XmlShaderTest, HandlersRefuseIdsThatNameNoXmlShader) {
    // Every handler that takes an XmlShader id is checked against three bad ids: -1, an id far
    // past the one just made, and an id that belongs to a state object. An id from another kind of
    // object is refused the same way.
    const int xml = NewXmlShader(Write("ok.xml", "<shader><name>Ok</name></shader>"));
    const int stateObject = NewStateObjectId();
    const std::vector<int> invalid = {-1, xml + 1000, stateObject};
    struct Handler {
        const char* name;
        std::function<void(int)> send;
    };
    const std::vector<Handler> handlers = {
        {"DoDeleteXmlShader", [&](int id) { DeleteXmlShader(id); }},
        {"DoXmlShaderUpload", [&](int id) { Upload(id); }},
        {"DoXmlShaderGetShader", [&](int id) { ShaderOf(id); }},
        {"DoXmlShaderSetName",
         [&](int id) { auto* m = new msgr::MsgXmlShaderSetName; m->_XmlShader = id; Send("XmlShaderSetName", m); }},
        {"DoXmlShaderAddSource",
         [&](int id) { auto* m = new msgr::MsgXmlShaderAddSource; m->_XmlShader = id; Send("XmlShaderAddSource", m); }},
        {"DoXmlShaderAddAttribute",
         [&](int id) { auto* m = new msgr::MsgXmlShaderAddAttribute; m->_XmlShader = id; m->_Name = "a"; Send("XmlShaderAddAttribute", m); }},
        {"DoXmlShaderAddUniform",
         [&](int id) { auto* m = new msgr::MsgXmlShaderAddUniform; m->_XmlShader = id; Send("XmlShaderAddUniform", m); }},
        {"DoXmlShaderStringToAttributeBinding",
         [&](int id) {
             int binding = -1;
             auto* m = new msgr::MsgXmlShaderStringToAttributeBinding;
             m->_XmlShader = id; m->_Name = "color"; m->_Binding = &binding;
             Send("XmlShaderStringToAttributeBinding", m);
         }},
    };
    for (const Handler& h : handlers)
        for (int id : invalid) {
            // Names the handler and id in any failure, since one loop covers all 24 pairs.
            SCOPED_TRACE(std::string(h.name) + " " + std::to_string(id));
            // The error's origin is built from the handler's name, so each handler must report
            // under its own name.
            ExpectNyException([&] { h.send(id); }, "Invalid XmlShader-Id", std::string("renderer::OpenGL::") + h.name);
        }
    int binding = -1;
    auto* m = new msgr::MsgXmlShaderStringToAttributeBinding;
    m->_XmlShader = xml;
    m->_Name = "undefdata3";
    m->_Binding = &binding;
    Send("XmlShaderStringToAttributeBinding", m);
    // undefdata3 maps to 13, three past undefdata0's 10 in the uniforms test.
    EXPECT_EQ(13, binding);
    // The renderer's own XML shaders belong to the renderer.
    ExpectNyException([&] { DeleteXmlShader(gl->GetFontShader()->_Id); }, "Invalid XmlShader-Id",
                      "renderer::OpenGL::DoDeleteXmlShader");
}

// Deleting the XmlShader frees its id, its program id and its name at once. A render call
// submitted earlier still draws blue in the next frame, and the model's shader pointer is cleared
// only after that frame.
TEST_F(XmlShaderTest, DeletedXmlShaderLosesItsIdsAtOnceAndDrawsOnceMore) {
    const int xml = NewXmlShader(Write("tint.xml", TintFile));
    Upload(xml);
    const int shader = ShaderOf(xml);
    SetGlobalVec4("TextureColor0", 0, 0, 1, 1);
    DrawScreenQuadWith(shader);
    int model = -1;
    auto* newModel = new msgr::MsgNewModel;
    newModel->_Id = &model;
    Send("NewModel", newModel);
    auto* setShader = new msgr::MsgModelSetShader;
    setShader->_Model = model;
    setShader->_Shader = shader;
    Send("ModelSetShader", setShader);
    DeleteXmlShader(xml);
    ExpectNyException([&] { Upload(xml); }, "Invalid XmlShader-Id", "renderer::OpenGL::DoXmlShaderUpload");
    EXPECT_EQ(nullptr, renderer::Shader::Registry.Get(shader));
    EXPECT_THROW(renderer::Shader::GetShader("Tint"), NyException);
    // Until the frame runs, the model still points at the program.
    EXPECT_NE(nullptr, renderer::Model::Registry.Get(model)->shader);
    Frame();  // the call submitted before the deletion still draws
    EXPECT_EQ(Blue, Pixel());
    EXPECT_EQ(nullptr, renderer::Model::Registry.Get(model)->shader);  // gone with the program
    // The name is free again for a new load of the same file.
    const int again = NewXmlShader("shader/tint.xml");
    Upload(again);
    EXPECT_NE(nullptr, renderer::Shader::GetShader("Tint"));
}

TEST_F(XmlShaderTest, FailedUploadLeavesNoProgramAndCanBeRetried) {
    // The vertex source does not compile, so Upload throws.
    const int xml = NewXmlShader(Write("bad.xml",
                                       "<shader><name>Bad</name><vertexshader><source>#version 120\n"
                                       "void main() { gl_Position = nonsense; }\n</source></vertexshader></shader>"));
    const size_t programs = renderer::Shader::Registry.GetAll().size();
    // Two attempts show that a failed upload adds no program, registers no name, and leaves the
    // XmlShader as not uploaded. A retry then meets the same state and fails the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(Upload(xml), NyException);
        EXPECT_EQ(programs, renderer::Shader::Registry.GetAll().size());
        EXPECT_EQ(0u, renderer::Shader::NamedShaders.count("Bad"));
        ExpectNyException([&] { ShaderOf(xml); }, "XmlShader has not yet been uploaded!",
                          "renderer::OpenGL::DoXmlShaderGetShader");
    }
}

TEST_F(XmlShaderTest, AnXmlShaderCanNotBeDeletedDuringItsOwnLoad) {
    // Stands for a script line of the file that deletes the shader being loaded.
    connections.emplace_back(messager->GetSignal("XmlShaderSetName")->connect([this](msgr::MessagePtr* p) {
        DeleteXmlShader(static_cast<msgr::MsgXmlShaderSetName*>(p->get())->_XmlShader);
    }));
    const int xml = NewXmlShader(Write("self.xml", "<shader><name>Self</name><lua>shader.SetName('Self2')</lua></shader>"));
    // The refused delete is reported rather than thrown out of the load, so the load finishes and
    // takes the new name.
    EXPECT_TRUE(DebugLineContains("An XmlShader can not be deleted while it is loading"));
    ASSERT_NE(nullptr, XmlShader::Registry.Get(xml));
    EXPECT_EQ("Self2", XmlShader::Registry.Get(xml)->_Name);
    DeleteXmlShader(xml);  // after its load it can
    EXPECT_EQ(nullptr, XmlShader::Registry.Get(xml));
}

// Each SetName starts a load of the same file, which runs SetName again. Only the depth limit
// stops this recursion.
TEST_F(XmlShaderTest, NestedLoadsAreBounded) {
    // Stands for a file whose Lua part loads the same file again.
    int nested = 0;
    connections.emplace_back(messager->GetSignal("XmlShaderSetName")->connect([&](msgr::MessagePtr*) {
        ++nested;
        NewXmlShader("shader/loop.xml");
    }));
    const int created = luaStates->Created();
    const int xml = NewXmlShader(Write("loop.xml", "<shader><name>Loop</name><lua>shader.SetName('Loop')</lua></shader>"));
    EXPECT_GE(xml, 0);
    // The handler ran MaxLoadDepth times, and each load admitted below the limit created exactly
    // one Lua state. The deepest, refused load created none.
    EXPECT_EQ(XmlShader::MaxLoadDepth, nested);
    EXPECT_EQ(XmlShader::MaxLoadDepth, luaStates->Created() - created);
    EXPECT_EQ(0u, luaStates->Live());
    EXPECT_TRUE(DebugLineContains("XmlShader loads are nested too deeply"));
    // LoadDepth returns to 0 once the nested loads unwind, so later loads start from the top.
    EXPECT_EQ(0, XmlShader::LoadDepth);
}

namespace {

// The same fixture under its own name, for the tests of hostile files and of log names.
class XmlShaderFileTest : public XmlShaderTest {};

// A directory, a FIFO, a device or a name with a NUL inside is refused at once (a directory
// once asked for a 2^63-byte buffer, a FIFO blocked for ever), and a file nested deeper than
// any shader needs, or with more attributes on an element, is refused before TinyXML sees it.
TEST_F(XmlShaderFileTest, HostileFilesAreRefusedAtOnce) {
    const std::string real = Write("real.xml", "<shader><name>Real</name></shader>");
    const test::TempDir dir;
    const size_t before = renderer::XmlShader::Registry.GetAll().size();
    // Every hostile path must throw a NyException from Load whose message contains that path's
    // refusal. A path that loads fails the test.
    for (const test::HostilePath& h : test::HostilePaths(dir, real)) {
        SCOPED_TRACE(h.what);
        try {
            NewXmlShader(h.path);
            ADD_FAILURE() << "accepted";
        } catch (const NyException& e) {
            EXPECT_NE(e._Message.find(h.refusal), std::string::npos) << e._Message;
            EXPECT_EQ(e._Where, "renderer::XmlShader::Load");
        }
    }
    // The plain directory name is refused by a check that the path is a regular file.
    ExpectNyException([&] { NewXmlShader("shader"); }, "'shader' is not a regular file", "renderer::XmlShader::Load");

    std::string deep = "<shader><name>Deep</name>";
    // 60000 unclosed <a> elements: the refusal reports the depth limit of 256, not a parse error.
    for (int i = 0; i < 60000; ++i)
        deep += "<a>";
    const std::string path = Write("deep.xml", deep);
    ExpectNyException([&] { NewXmlShader(path); },
                      "The XML file 'shader/deep.xml' is nested deeper than 256 levels", "renderer::XmlShader::Load");
    // Neither refused file adds an XmlShader, and the deep file writes no log.
    EXPECT_EQ(renderer::XmlShader::Registry.GetAll().size(), before);
    EXPECT_FALSE(std::filesystem::exists("logs/Deep.log"));

    // TinyXML compares each attribute of an element with all earlier ones: a root with 120,000
    // of them took over a minute.
    std::string many = "<shader";
    // One element with 120,000 attributes, far past the 256-attribute limit.
    for (int i = 0; i < 120000; ++i)
        many += " a" + std::to_string(i) + "=\"\"";
    const std::string wide = Write("wide.xml", many + "><name>Wide</name></shader>");
    ExpectNyException([&] { NewXmlShader(wide); },
                      "The XML file 'shader/wide.xml' has an element with more than 256 attributes",
                      "renderer::XmlShader::Load");
    EXPECT_EQ(renderer::XmlShader::Registry.GetAll().size(), before);
}

// The engine's own log is "logs/Debug.log": a shader of that name writes its log elsewhere,
// and a log name taken by a FIFO gives the warning instead of blocking the load.
TEST_F(XmlShaderFileTest, AShadersLogNeverOverwritesTheEnginesOrBlocks) {
    // The engine's log is written first, so the check below can tell whether the shader's load
    // touched it.
    WriteFile("logs/Debug.log", "engine line\n");
    auto debug = Load("<shader><name>Debug</name>" + std::string(PassVertex) + "</shader>");
    EXPECT_EQ(ReadFile("logs/Debug.log"), "engine line\n");
    // The shader named Debug writes its log to Debug_shader.log.
    EXPECT_NE(ReadFile("logs/Debug_shader.log").find("Vertex Shader Source:"), std::string::npos);

    // A FIFO placed where Piped's log would go. Writing it must give the warning instead of
    // waiting for a reader.
    ASSERT_EQ(mkfifo("logs/Piped.log", 0644), 0);
    // Cleared so that only the warnings of the Piped load are counted.
    warnings.clear();
    auto piped = Load("<shader><name>Piped</name></shader>");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Couldn't write the log file 'logs/Piped.log' of the XmlShader 'Piped'");
}

}  // namespace
