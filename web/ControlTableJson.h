#pragma once

#include <string>

namespace tarvel::web {

// What the page lays its window out from, as one JSON object:
//   { "caption", "width", "height" (pixels at scale 1), "firstFocus" (a control's name),
//     "fonts":  { role: { "px", "bold" } },  "colours": { colour: "#rrggbb" },
//     "controls": [ { "name", "kind", "container", "left", "top", "width", "height" (pixels),
//                     "tabIndex", "caption", "font", "align", "valign", "maxLength", "readOnly",
//                     "hidden", "colour", "tooltip", "frame", "input", "tabStop",
//                     text boxes also "keypad" (an inputmode), "results" and "labels" (the names of what the
//                     box's change writes, shows or hides: empty but for an input) }, ... in stacking order ] }
std::string ControlTableJson();

} // namespace tarvel::web
