#include "win/Program.h"

#include "win/Dpi.h"
#include "win/ErrorReport.h"
#include "win/FormTarvel.h"
#include "win/StartFolderAdvice.h"

#include <commctrl.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace tarvel::win {

int RunProgram(HINSTANCE instance, int showCommand)
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES; // edits, buttons, statics; tooltips
    InitCommonControlsEx(&controls);
    BecomeDpiAware();
    LoadEmbeddedFaces(instance); // without them Windows draws the nearest face it has

    std::unique_ptr<FormTarvel> form;
    try {
        form = FormTarvel::Create(instance);
    } catch (const TablesFolderMissing &error) {
        form.reset(); // the window goes before the report, which ends the program
        ReportRunTimeError(std::string(error.what()) + "\n\n" + StartFolderAdvice(), nullptr);
        return EXIT_FAILURE;
    } catch (const std::exception &error) {
        form.reset();
        ReportRunTimeError(error.what(), nullptr);
        return EXIT_FAILURE;
    }
    form->Show(showCommand);

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (form->Handle()) {
            form->RelayToTooltip(message);
            if (form->TypeKeypadPoint(message))
                continue;
        }
        // The dialog manager: Tab among the inputs, Enter to the default button IDOK.
        if (form->Handle() && IsDialogMessageW(form->Handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace tarvel::win
