#pragma once

// The fixed control IDs of the Windows window, by which tests and automation find a control as the other
// front-ends find it by name: Text n is 100 + n, Label n 200 + n, Frame n 300 + n, Command1 is IDOK.
// The top-level window's class is FormTarvel. The static that draws Frame n's caption is 400 + n.

#include <optional>
#include <string_view>

namespace tarvel::win {

inline constexpr const wchar_t *WindowClassName = L"FormTarvel";
inline constexpr int Command1Id = 1; // IDOK, which the dialog manager sends on Enter
inline constexpr int CaptionIdBase = 400;

// The ID of a control of the table by its name; nullopt for a name of no known kind.
constexpr std::optional<int> ControlId(std::string_view name)
{
    if (name == "Command1")
        return Command1Id;
    struct Kind {
        std::string_view prefix;
        int base;
    };
    for (const Kind kind : {Kind{"Text", 100}, Kind{"Label", 200}, Kind{"Frame", 300}}) {
        if (!name.starts_with(kind.prefix))
            continue;
        int number = 0;
        const std::string_view digits = name.substr(kind.prefix.size());
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (digits.empty() || number > 99)
            return std::nullopt;
        return kind.base + number;
    }
    return std::nullopt;
}

} // namespace tarvel::win
