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
    // std::ranges::stable_sort is not in every standard library the page and the exe are built with.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Control *a, const Control *b) { return a->tabIndex < b->tabIndex; });
    std::vector<Field> fields;
    fields.reserve(stops.size());
    for (const Control *control : stops)
        fields.push_back(*FieldNamed(control->name));
    return fields;
}

Field FirstFocus() { return TabStops().front(); }

} // namespace tarvel
