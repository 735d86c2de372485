/*
 * Holds constexpr pointers to string literals. The factories join the style pieces with decimal
 * numbers, and the Where texts go to NyException as its second argument.
 */
#pragma once
// Fixed texts of the GUI's elements, factories and message handlers.
namespace renderer {
namespace GuiElementTexts {

constexpr const char* InvalidElementId = "Invalid GuiElement-Id";
constexpr const char* InvalidFatherId = "Invalid GuiElement-Id for Father";
constexpr const char* NotChangeable = "This GuiElement can not be changed by the user";
constexpr const char* NotWindow = "GuiElement is not a Window";
constexpr const char* NotButton = "GuiElement is not a Button";
constexpr const char* NotText = "GuiElement is not a Text";
constexpr const char* NotTextInput = "GuiElement is not a TextInput";
constexpr const char* NotSlider = "GuiElement is not a vertical slider";

// Factory texts: pieces joined with the numbers written in decimal.
constexpr const char* WindowStyleA = "Fehler bei CreateWindow: Windowstyle mit der Nummer '";
// Unlike WindowStyleA, these start pieces carry no factory name; only the Where text names the
// factory.
constexpr const char* ButtonStyleA = "Buttonstyle mit der Nummer '";
constexpr const char* RectStyleA = "Rectstyle mit der Nummer '";
constexpr const char* ElementStyleA = "Elementstyle mit der Nummer '";
constexpr const char* SliderStyleA = "Sliderstyle mit der Nummer '";
// TwoStyleText joins the pieces: for button styles 3 and 7 with 2 defined, it gives ButtonStyleA,
// 3, StyleOr, 7, StyleOnly, 2, StylesEnd.
constexpr const char* StyleOr = "' oder '";
constexpr const char* StyleOnly = "' nicht vorhanden. Nur ";
constexpr const char* StylesEnd = " Styles vorhanden!";
// CreateSliderVertical puts this after the element-style count, so the count runs straight into
// the word with no blank.
constexpr const char* StylesEndNoBlank = "Styles vorhanden!";

// Select lists: "<a><n><b><m><c>" with the style numbers in decimal.
constexpr const char* SelectUpA = "Select Up-Botton Style Nr. '";
constexpr const char* SelectDownA = "Select Down-Botton Style Nr. '";
constexpr const char* SelectStyleA = "Select Style Nr. '";
// SelectElementA takes three numbers: SelectComma joins the first two and StyleOr the last, then
// SelectNotDefined follows.
constexpr const char* SelectElementA = "Select Element Style Nr. '";
constexpr const char* SelectComma = "','";
// Every select message ends with this; unlike the factory texts, none of them reports how many
// styles exist.
constexpr const char* SelectNotDefined = "' nicht definiert!";

// Passed as NyException's second argument, naming the factory that refused.
constexpr const char* WhereCreateWindow = "renderer::Gui::CreateWindow";
constexpr const char* WhereCreateButton = "renderer::Gui::CreateButton";
constexpr const char* WhereCreateTextInput = "renderer::Gui:CreateTextInput";
constexpr const char* WhereCreateSliderVertical = "renderer::Gui::CreateSliderVertical";
constexpr const char* WhereCreateSelect = "renderer::Gui::CreateSelect";
constexpr const char* WhereCreateColorView = "renderer::Gui::CreateColorView";

}  // namespace GuiElementTexts
}  // namespace renderer
