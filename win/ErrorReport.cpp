#include "win/ErrorReport.h"

#include "core/form/ControlTable.h"
#include "core/numbers/RunTimeError.h"
#include "win/Utf.h"

namespace tarvel::win {

void ReportRunTimeError(std::string_view message, HWND owner)
{
    MessageBoxW(owner, Wide(RunTimeErrorReport(message)).c_str(), Wide(WindowCaption).c_str(),
                MB_OK | MB_ICONERROR | (owner ? 0 : MB_SETFOREGROUND));
}

} // namespace tarvel::win
