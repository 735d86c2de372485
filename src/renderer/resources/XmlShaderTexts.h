/*
 * Holds only constexpr C-string constants and no code. Each raise pairs a message with a Where
 * string: Upload passes NoDataToUpload with WhereUpload to NyException. Split texts are joined in
 * order as piece, value, piece, value, so WriteLog sends LogNotWritten1, the path, LogNotWritten2,
 * the name and a closing quote as one warning. The xmltext alias names the same objects.
 */
#pragma once
// Fixed texts of XML shader files: error messages, warnings and where-strings, byte for byte.
// Texts that embed a name or path are built from the pieces here at the raising site.

namespace renderer {
namespace XmlShaderTexts {

// Where-strings.
constexpr const char* WhereLoad = "renderer::XmlShader::Load";
// Each Where string is the qualified name of the member that raises with it, and is passed as the
// second argument of NyException.
constexpr const char* WhereGenerate = "renderer::XmlShader::GenerateShaderSource";
constexpr const char* WhereUniforms = "renderer::XmlShader::ProgressUniforms";
constexpr const char* WhereAttributes = "renderer::XmlShader::ProgressAttributes";
constexpr const char* WhereBinding = "renderer::XmlShader::StringToAttributeBinding";
constexpr const char* WhereAddUniform = "renderer::XmlShader::AddUniform";
constexpr const char* WhereAddAttribute = "renderer::XmlShader::AddAttribute";
constexpr const char* WhereUpload = "renderer::XmlShader::Upload";

// Load.
constexpr const char* AlreadyLoaded = "Antoher shader has already been loaded in this instance";
// These Load texts end with an opening quote, so the caller appends the path and then a closing
// "'".
constexpr const char* CouldNotOpen = "Couldn't open file '";                 // + path + "'"
constexpr const char* NoMainNode = "Couldn't find main node 'shader' in '";  // + path + "'"
constexpr const char* NameOnlyText = "Name Tag can only contain a text! File '";  // + path + "'"
constexpr const char* MissingName = "Missing name tag in file '";                // + path + "'"
constexpr const char* NoNodesInLua = "Nodes are not alowed inside of a lua tag";
constexpr const char* NoLuaState = "DoNewLuaState has not been called";
constexpr const char* LoadsTooDeep = "XmlShader loads are nested too deeply";
// WriteLog only sends this as a warning and returns; it does not throw when the log file can't be
// opened.
constexpr const char* LogNotWritten1 = "Couldn't write the log file '";  // + path +
constexpr const char* LogNotWritten2 = "' of the XmlShader '";          // + name + "'"

// Stage elements.
constexpr const char* UnknownTag1 = "Unkown tag '";                  // + child +
constexpr const char* UnknownTag2 = "' inside of an '";              // + stage +
constexpr const char* UnknownTag3 = "' tag. Shader: '";              // + name + "'"
constexpr const char* IllegalChild1 = "The tag '";                   // + stage +
constexpr const char* IllegalChild2 = "' has a illegal child. Only elements or comments are allowed. Shader: '";
constexpr const char* IllegalLuaChild = "Illegal Child of an lua tag. Lua tags can only contain text. Shader: '";

// Uniforms and attributes.
constexpr const char* XmlShaderQuote = "XmlShader '";  // + name +
constexpr const char* UniformWithoutName = "' has an uniform without name attribute";
constexpr const char* UniformInitAndConstant = "' has an uniform with init and constant attribute";
constexpr const char* AttributeWithoutName = "' has an attribute without name tag";
constexpr const char* AttributeWithoutBinding = "' has an attribute without binding tag";
// Joined as InvalidBinding1 + the binding value as written + InvalidBinding2 + shader name + "'".
constexpr const char* InvalidBinding1 = "Invalid value '";  // + binding +
constexpr const char* InvalidBinding2 = "' for an attribute binding attribute in XmlShader '";  // + name + "'"
constexpr const char* ConstantAndInit =
    "A uniform can not be bound to a constant and have a init value simulationsly";
// Joined as UniformWithoutData1 + uniform name + UniformWithoutData2 + shader name +
// UniformWithoutData3.
constexpr const char* UniformWithoutData1 = "The uniform '";  // + name +
constexpr const char* UniformWithoutData2 = "' of the shader '";  // + shader name +
constexpr const char* UniformWithoutData3 =
    "' reamins without data because it has no init value and is not bound to a constant";
constexpr const char* NoAttributeName = "No Attribute name has been given";

// Upload.
constexpr const char* NoDataToUpload = "There is no data to upload";
constexpr const char* AlreadyUploaded = "Data has already been uploaded";

// Log file.
constexpr const char* LogVertex = "Vertex Shader Source:\n";
constexpr const char* LogFragment = "Fragment Shader Source:\n";

// Renderer handlers.
constexpr const char* InvalidXmlShaderId = "Invalid XmlShader-Id";
constexpr const char* NotYetUploaded = "XmlShader has not yet been uploaded!";
// Goes with XmlShader::_Loading, which is true while Load runs.
constexpr const char* DeleteWhileLoading = "An XmlShader can not be deleted while it is loading";

}  // namespace XmlShaderTexts

// The earlier short name, for code written against it.
namespace xmltext = XmlShaderTexts;
}  // namespace renderer
