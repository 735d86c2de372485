/*
 * Tests the payload classes of the messenger: their constructor defaults, a union field, a
 * copied-out callback, and receivers answering through out-pointers the sender sets in the
 * payload. TextureService stands for an engine receiver. It connects member functions by name,
 * casts the MessagePtr to the concrete payload class and writes results into storage the sender
 * owns. Because results live with the sender, the payload itself can be freed once the emission
 * returns.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Messager.h"
#include "core/Messages.h"

namespace {

// A receiver in the engine's style: converts the payload and writes through its out field.
class TextureService {
public:
    // Connects both members by registered name, so the fixture's registration must come first.
    explicit TextureService(msgr::Messager* pMessager) {
        msgr::ConnectMember(pMessager, "NewTexture2D", this, &TextureService::DoNewTexture2D);
        msgr::ConnectMember(pMessager, "GuiTextInputGetCaption", this, &TextureService::DoGuiTextInputGetCaption);
    }

    // Records the name and answers 40 plus the count of names seen, so the first texture gets 41;
    // _Id must already point at sender storage.
    void DoNewTexture2D(msgr::MessagePtr* pMsg) {
        auto* msg = static_cast<msgr::MsgNewTexture2D*>(pMsg->get());
        _Names.push_back(msg->_Name);
        *msg->_Id = 40 + static_cast<int>(_Names.size());
    }

    // Element 7 yields L"Caption of 7", written into the sender's wstring.
    void DoGuiTextInputGetCaption(msgr::MessagePtr* pMsg) {
        auto* msg = static_cast<msgr::MsgGuiTextInputGetCaption*>(pMsg->get());
        *msg->_Text = L"Caption of " + std::to_wstring(msg->_Element);
    }

    std::vector<std::string> _Names;
};

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { msgr::RegisterMessages(&_Messager, nullptr, nullptr); }
    msgr::Messager _Messager;
};

}  // namespace

TEST(MessagePayloads, ConstructorSetsDefaults) {
    // _InitialValue starts at -1, not 0; the matrices, vectors and colors below start zeroed
    // element by element.
    msgr::MsgXmlShaderAddUniform uniform;
    EXPECT_EQ(uniform._InitialValue, -1);
    EXPECT_TRUE(uniform._Name.empty());
    EXPECT_TRUE(uniform._Constant.empty());

    msgr::MsgRenderGroupOverrideMat4 mat4;
    for (float v : mat4._Value.m)
        EXPECT_EQ(v, 0.0f);
    msgr::MsgRenderCallOverrideMat3 mat3;
    for (float v : mat3._Value.m)
        EXPECT_EQ(v, 0.0f);
    msgr::MsgRenderCallOverrideVec2 vec2;
    EXPECT_EQ(vec2._Value.x, 0.0f);
    EXPECT_EQ(vec2._Value.y, 0.0f);
    msgr::MsgCameraSetFrom from;
    EXPECT_EQ(from._From.w, 0.0f);
    msgr::MsgGuiTextSetColor color;
    EXPECT_EQ(color._Color.x + color._Color.y + color._Color.z + color._Color.w, 0.0f);

    EXPECT_TRUE(msgr::MsgGuiCreateWindow()._Caption.empty());
    EXPECT_TRUE(msgr::MsgLuaAddEvent()._Args.empty());
    EXPECT_TRUE(msgr::MsgRendertargetPresetTargets()._Targets.empty());
    EXPECT_TRUE(msgr::MsgGuiButtonSetOnPress()._Callback.empty());
    // _Id starts null, so a sender must set it before any receiver writes through it.
    EXPECT_EQ(msgr::MsgNewTexture2D()._Id, nullptr);

    // The exception payload holds a placeholder NyException with fixed texts.
    msgr::MsgException exception;
    EXPECT_EQ(exception._Exception._Message, "Empty Exception");
    EXPECT_EQ(exception._Exception._Where, "Message");
}

TEST(MessagePayloads, ControllerValueSharesStorageWithX) {
    msgr::MsgController msg;
    msg._X = 0.5f;
    msg._Y = -1.0f;
    msg._Z = 2.0f;
    // Same address and 4 bytes: _Value overlays _X, and writing _Y and _Z leaves _X intact.
    EXPECT_EQ(static_cast<const void*>(&msg._Value), static_cast<const void*>(&msg._X));
    EXPECT_EQ(sizeof(msg._Value), 4u);
    EXPECT_EQ(msg._X, 0.5f);
}

TEST(MessagePayloads, CallbackCopiedOutOutlivesPayload) {
    int calls = 0;
    boost::function<void()> kept;
    {
        msgr::MessagePtr msg(new msgr::MsgGuiButtonSetOnPress);
        static_cast<msgr::MsgGuiButtonSetOnPress*>(msg.get())->_Callback = [&calls] { ++calls; };
        // The copied boost::function still works after the payload is freed at the end of the
        // block.
        kept = static_cast<msgr::MsgGuiButtonSetOnPress*>(msg.get())->_Callback;
    }
    kept();
    EXPECT_EQ(calls, 1);
}

TEST_F(MessagesTest, PayloadTravelsAndOutFieldsAreWritten) {
    TextureService service(&_Messager);

    // -1 shows whether the receiver wrote at all.
    int id = -1;
    msgr::MessagePtr msg(new msgr::MsgNewTexture2D);
    auto* tex = static_cast<msgr::MsgNewTexture2D*>(msg.get());
    tex->_Id = &id;
    tex->_Name = "Stone";
    (*_Messager.GetSignal("NewTexture2D"))(&msg);
    EXPECT_EQ(id, 41);
    ASSERT_EQ(service._Names.size(), 1u);
    EXPECT_EQ(service._Names[0], "Stone");

    std::wstring caption;
    msgr::MessagePtr get(new msgr::MsgGuiTextInputGetCaption);
    static_cast<msgr::MsgGuiTextInputGetCaption*>(get.get())->_Element = 7;
    static_cast<msgr::MsgGuiTextInputGetCaption*>(get.get())->_Text = &caption;
    (*_Messager.GetSignal("GuiTextInputGetCaption"))(&get);
    get.reset();  // destroying the payload leaves the sender's variable alone
    EXPECT_EQ(caption, L"Caption of 7");
}

TEST_F(MessagesTest, UnhandledQueryKeepsPreset) {
    // "SoundIsPlaying" without a receiver (no audio): the sender's preset stays.
    bool playing = true;
    msgr::MessagePtr msg(new msgr::MsgSoundIsPlaying);
    static_cast<msgr::MsgSoundIsPlaying*>(msg.get())->_Source = 3;
    static_cast<msgr::MsgSoundIsPlaying*>(msg.get())->_Playing = &playing;
    (*_Messager.GetSignal("SoundIsPlaying"))(&msg);
    // With no receiver, nothing writes _Playing, so senders must preset query results.
    EXPECT_TRUE(playing);
}

TEST_F(MessagesTest, AttributeBindingWrittenIntoFollowingPayload) {
    // The shader library's pattern: the binding query writes straight into the payload of
    // "XmlShaderAddAttribute", which is sent right after it.
    _Messager.Connect("XmlShaderStringToAttributeBinding", [](msgr::MessagePtr* pMsg) {
        auto* msg = static_cast<msgr::MsgXmlShaderStringToAttributeBinding*>(pMsg->get());
        *msg->_Binding = msg->_Name == "texcoord0" ? 5 : -1;
    });
    // Static so the capture-free lambda can reach it; -100 differs from both possible answers, 5
    // and -1.
    static int received = -100;
    _Messager.Connect("XmlShaderAddAttribute", [](msgr::MessagePtr* pMsg) {
        received = static_cast<msgr::MsgXmlShaderAddAttribute*>(pMsg->get())->_Binding;
    });

    msgr::MessagePtr add(new msgr::MsgXmlShaderAddAttribute);
    auto* addMsg = static_cast<msgr::MsgXmlShaderAddAttribute*>(add.get());
    addMsg->_Name = "aTex";
    msgr::MessagePtr query(new msgr::MsgXmlShaderStringToAttributeBinding);
    static_cast<msgr::MsgXmlShaderStringToAttributeBinding*>(query.get())->_Name = "texcoord0";
    // The query writes straight into the add payload's _Binding, so the query must be sent first;
    // swapping the two sends would deliver the unwritten value.
    static_cast<msgr::MsgXmlShaderStringToAttributeBinding*>(query.get())->_Binding = &addMsg->_Binding;
    (*_Messager.GetSignal("XmlShaderStringToAttributeBinding"))(&query);
    (*_Messager.GetSignal("XmlShaderAddAttribute"))(&add);
    // 'texcoord0' maps to 5 in the query handler.
    EXPECT_EQ(received, 5);
}
