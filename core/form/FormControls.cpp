/*
 * Clamps a selection to the field's current text before storing it: 0, 3 on "45" becomes 0, 2.
 */
#include "core/form/FormControls.h"

#include <algorithm>

namespace tarvel {

void MapFormControls::SelectText(Field field, int start, int length)
{
    const int size = static_cast<int>(Text(field).size());
    start = std::min(start, size);
    selections_[static_cast<std::size_t>(field)] = {start, std::min(length, size - start)};
}

} // namespace tarvel
