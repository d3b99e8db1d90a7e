#include "web/ControlTableJson.h"

#include "core/calculator/FieldTexts.h"
#include "core/form/ControlTable.h"
#include "core/form/InputGroups.h"
#include "core/form/InputRules.h"
#include "core/form/TabOrder.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace tarvel::web {
namespace {

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04x", static_cast<unsigned>(c));
            quoted += escape.data();
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string_view KindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox: return "TextBox";
    case ControlKind::Frame: return "Frame";
    case ControlKind::Label: return "Label";
    case ControlKind::Button: return "Button";
    }
    return "";
}

std::string_view FontName(FontRole role)
{
    switch (role) {
    case FontRole::Window: return "Window";
    case FontRole::Large: return "Large";
    case FontRole::SmallBold: return "SmallBold";
    case FontRole::Description: return "Description";
    }
    return "";
}

std::string_view ColourName(TextColour colour)
{
    switch (colour) {
    case TextColour::Standard: return "Standard";
    case TextColour::Red: return "Red";
    case TextColour::Blue: return "Blue";
    }
    return "";
}

std::string_view HorizontalName(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Left: return "left";
    case HorizontalAlignment::Centre: return "center";
    case HorizontalAlignment::Right: return "right";
    }
    return "";
}

// As the page's inputmode says it.
std::string_view KeypadName(Keypad keypad)
{
    switch (keypad) {
    case Keypad::None: return "none";
    case Keypad::Digits: return "numeric";
    case Keypad::Decimal: return "decimal";
    }
    return "";
}

std::string_view VerticalName(VerticalAlignment alignment)
{
    switch (alignment) {
    case VerticalAlignment::Top: return "top";
    case VerticalAlignment::Centre: return "center";
    case VerticalAlignment::Bottom: return "bottom";
    }
    return "";
}

// Members written one call at a time: the page's file is small, and so must its code be.
class JsonObject {
public:
    explicit JsonObject(std::string &json) : json_(json) { json_ += '{'; }
    ~JsonObject() { json_ += '}'; }
    JsonObject(const JsonObject &) = delete;
    JsonObject &operator=(const JsonObject &) = delete;

    std::string &Key(std::string_view name)
    {
        if (!first_)
            json_ += ',';
        first_ = false;
        json_ += Quoted(name);
        json_ += ':';
        return json_;
    }
    void Text(std::string_view name, const char *text) { Key(name) += text ? Quoted(text) : "null"; }
    void Text(std::string_view name, std::string_view text) { Key(name) += Quoted(text); }
    void Number(std::string_view name, long number) { Key(name) += std::to_string(number); }
    void Bool(std::string_view name, bool value) { Key(name) += value ? "true" : "false"; }
    template <typename Names> void List(std::string_view name, const Names &names)
    {
        std::string &json = Key(name) += '[';
        bool first = true;
        for (const auto &each : names) {
            if (!first)
                json += ',';
            first = false;
            json += Quoted(each);
        }
        json += ']';
    }

private:
    std::string &json_;
    bool first_ = true;
};

} // namespace

std::string ControlTableJson()
{
    std::string json;
    {
        JsonObject window(json);
        window.Text("caption", WindowCaption);
        window.Number("width", Pixels(ClientWidthTwips));
        window.Number("height", Pixels(ClientHeightTwips));
        window.Text("firstFocus", FieldName(FirstFocus()));
        window.Key("fonts");
        {
            JsonObject fonts(json);
            for (const FontRole role :
                 {FontRole::Window, FontRole::Large, FontRole::SmallBold, FontRole::Description}) {
                const FontStyle style = FontStyleFor(role);
                fonts.Key(FontName(role));
                JsonObject font(json);
                font.Number("px", std::lround(style.points * 96 / 72));
                font.Bool("bold", style.bold);
            }
        }
        window.Key("colours");
        {
            JsonObject colours(json);
            for (const TextColour colour : {TextColour::Standard, TextColour::Red, TextColour::Blue}) {
                const Rgb rgb = ColourOf(colour);
                std::array<char, 8> hex{};
                std::snprintf(hex.data(), hex.size(), "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
                colours.Text(ColourName(colour), std::string_view(hex.data()));
            }
        }
        window.Key("controls") += '[';
        bool first = true;
        for (const Control &control : ControlTable()) {
            if (!first)
                json += ',';
            first = false;
            const std::optional<Field> field = FieldNamed(control.name);
            JsonObject row(json);
            row.Text("name", control.name);
            row.Text("kind", KindName(control.kind));
            row.Text("container", control.container);
            row.Number("left", Pixels(control.left));
            row.Number("top", Pixels(control.top));
            row.Number("width", Pixels(control.width));
            row.Number("height", Pixels(control.height));
            row.Number("tabIndex", control.tabIndex);
            row.Text("caption", control.caption);
            row.Text("font", FontName(control.font));
            row.Text("align", HorizontalName(control.alignment.horizontal));
            row.Text("valign", VerticalName(control.alignment.vertical));
            row.Number("maxLength", control.maxLength);
            row.Bool("readOnly", control.readOnly);
            row.Bool("hidden", control.hiddenAtStart);
            row.Text("colour", ColourName(control.colour));
            row.Text("tooltip", control.tooltip);
            row.Text("frame", control.frame);
            row.Bool("input", field && IsInputField(*field));
            row.Bool("tabStop", IsTabStop(control));
            if (field) {
                row.Text("keypad", KeypadName(KeypadOf(*field)));
                std::vector<std::string_view> results;
                for (const Field result : ResultsOf(*field))
                    results.push_back(FieldName(result));
                row.List("results", results);
                row.List("labels", LabelsOf(*field));
            }
        }
        json += ']';
    }
    return json;
}

} // namespace tarvel::web
