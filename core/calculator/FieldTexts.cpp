#include "core/calculator/FieldTexts.h"

namespace tarvel {

std::string_view FieldName(Field field)
{
    switch (field) {
    case Field::Text1: return "Text1";
    case Field::Text2: return "Text2";
    case Field::Text6: return "Text6";
    case Field::Text3: return "Text3";
    case Field::Text5: return "Text5";
    case Field::Text7: return "Text7";
    case Field::Text8: return "Text8";
    case Field::Text10: return "Text10";
    case Field::Text11: return "Text11";
    case Field::Text12: return "Text12";
    case Field::Text13: return "Text13";
    case Field::Text14: return "Text14";
    case Field::Text15: return "Text15";
    case Field::Text16: return "Text16";
    }
    return {};
}

std::optional<Field> FieldNamed(std::string_view name)
{
    for (const Field field : AllFields) {
        if (FieldName(field) == name)
            return field;
    }
    return std::nullopt;
}

} // namespace tarvel
