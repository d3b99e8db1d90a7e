// Replays a session of the window on the native core and prints what the window shows after each step,
// so that another front-end (the web page) can be held against it digit for digit.
//
//   tarvel_replay SEPARATOR FOLDER    (FOLDER holds txt/)
//
// Each line of standard input is one step, texts in hexadecimal UTF-8 ("-" for the empty text):
//   change FIELD HEX   the user changed an input field to that text (its change handler runs)
//   set FIELD HEX      the user typed into a result field (no handler runs)
//   enter              Enter, that is Command1
// Each step answers one line: every field as FIELD=HEX, then Label1=0|1 Label3=0|1 Focus=FIELD Step=N.
// A run-time error answers "error" and its report in hexadecimal.

#include "core/form/FormHandlers.h"

#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::string Hex(std::string_view text)
{
    if (text.empty())
        return "-";
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0xF];
    }
    return hex;
}

std::string Unhex(const std::string &hex)
{
    std::string text;
    if (hex == "-")
        return text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: tarvel_replay SEPARATOR FOLDER\n";
        return 2;
    }
    tarvel::MapFormControls controls;
    tarvel::FormHandlers handlers(controls, argv[1]);
    try {
        handlers.Load(argv[2]);
    } catch (const std::exception &error) {
        std::cout << "error " << Hex(error.what()) << std::endl;
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string verb, name, hex;
        words >> verb >> name >> hex;
        const std::optional<tarvel::Field> field = tarvel::FieldNamed(name);
        const bool failed = handlers.Failed();
        if (verb == "enter") {
            handlers.Command1Click();
        } else if (field && (verb == "change" || verb == "set")) {
            controls.SetText(*field, Unhex(hex));
            if (verb == "change")
                handlers.FieldChange(*field);
        } else {
            std::cerr << "tarvel_replay: cannot read «" << line << "»\n";
            return 2;
        }
        if (!failed && controls.ReportedError()) {
            std::cout << "error " << Hex(tarvel::RunTimeErrorReport(*controls.ReportedError())) << std::endl;
            continue;
        }
        for (const tarvel::Field shown : tarvel::AllFields)
            std::cout << tarvel::FieldName(shown) << '=' << Hex(controls.Text(shown)) << ' ';
        std::cout << "Label1=" << controls.Label1Shown() << " Label3=" << controls.Label3Shown()
                  << " Focus=" << tarvel::FieldName(controls.Focus()) << " Step=" << handlers.FocusStep() << std::endl;
    }
    return 0;
}
