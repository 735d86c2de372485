#pragma once
// ApiTest with the scene of the render-graph scripts: a model file "quad.obj" (one quad), an
// XML shader "shader/blue.xml" and these globals of the script:
//   Shader      a shader drawing the screen quad in the colour of the constant "LightPosition"
//   Light       that constant; NoDepth, a state object without depth test
//   Draw(g)     adds a call of the screen quad to group g in that colour; the call's id
//   Colour(c,v) overrides the colour of call c with the vec4 v
//
//   class MyTest : public GraphScriptTest {
//       void SetUp() override { SetUpScene("function More() end"); }
//   };
#include <string>

#include "ApiFixture.h"

class GraphScriptTest : public ApiTest {
protected:
    // ApiTest's set-up, then the scene and the Lua code pMore (run after the globals above).
    void SetUpScene(const std::string& pMore);
};
