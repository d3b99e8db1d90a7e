#include "core/form/TabOrder.h"

#include <algorithm>
#include <optional>

namespace tarvel {

bool IsTabStop(const Control &control)
{
    const std::optional<Field> field = FieldNamed(control.name);
    return control.kind == ControlKind::TextBox && field && IsInputField(*field);
}

std::vector<Field> TabStops()
{
    std::vector<const Control *> stops;
    for (const Control &control : ControlTable()) {
        if (IsTabStop(control))
            stops.push_back(&control);
    }
    std::ranges::stable_sort(stops, {}, &Control::tabIndex);
    std::vector<Field> fields;
    fields.reserve(stops.size());
    for (const Control *control : stops)
        fields.push_back(*FieldNamed(control->name));
    return fields;
}

Field FirstFocus() { return TabStops().front(); }

} // namespace tarvel
