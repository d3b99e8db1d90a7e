#pragma once

// The calculator's access to the window: the texts of the fields, by control name, and the alcohol
// warning Label1. The window implements it over its text boxes; MapFieldTexts keeps them in memory.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// The fourteen text boxes, named as the window's controls are.
enum class Field {
    Text1,  // input: hydrometer reading, the three digits after "1,"
    Text2,  // input: syrup volume, litres
    Text6,  // input: required sugar content, %
    Text3,  // sugar content found, %
    Text5,  // alcohol forecast, %
    Text7,  // sugar for the wash, kg
    Text8,  // sugar per litre of syrup, g
    Text10, // water per litre of syrup, ml
    Text11, // sugar to add, kg
    Text12, // citric acid for inversion, g
    Text13, // water for the wash, l
    Text14, // dry yeast, g
    Text15, // water for inversion, l
    Text16, // water to add, l
};

inline constexpr std::size_t FieldCount = 14;

inline constexpr std::array<Field, FieldCount> AllFields = {
    Field::Text1,  Field::Text2,  Field::Text6,  Field::Text3,  Field::Text5,  Field::Text7,  Field::Text8,
    Field::Text10, Field::Text11, Field::Text12, Field::Text13, Field::Text14, Field::Text15, Field::Text16};

// "Text1", "Text2", ...: the control name.
std::string_view FieldName(Field field);
// The field of that control name; nullopt for a control that is no text box.
std::optional<Field> FieldNamed(std::string_view name);
// Text1, Text2 and Text6: typed by the user, never written by the program.
constexpr bool IsInputField(Field field)
{
    return field == Field::Text1 || field == Field::Text2 || field == Field::Text6;
}

class FieldTexts {
public:
    virtual ~FieldTexts() = default;
    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, std::string_view text) = 0;
    virtual void ShowLabel1(bool shown) = 0;

protected:
    FieldTexts() = default;
    FieldTexts(const FieldTexts &) = default;
    FieldTexts &operator=(const FieldTexts &) = default;
};

// Field texts held in memory: every field empty and Label1 hidden at first, as in a fresh window.
class MapFieldTexts final : public FieldTexts {
public:
    std::string Text(Field field) const override { return texts_[Slot(field)]; }
    void SetText(Field field, std::string_view text) override { texts_[Slot(field)] = text; }
    void ShowLabel1(bool shown) override { label1Shown_ = shown; }
    bool Label1Shown() const { return label1Shown_; }

private:
    static std::size_t Slot(Field field) { return static_cast<std::size_t>(field); }
    std::array<std::string, FieldCount> texts_{};
    bool label1Shown_ = false;
};

} // namespace tarvel
