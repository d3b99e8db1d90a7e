#include "win/StartFolderAdvice.h"

#include "win/Utf.h"

#include <windows.h>

#include <cwctype>

namespace tarvel::win {
namespace {

std::wstring LongPath(const std::wstring &path)
{
    std::wstring full(32768, L'\0');
    const DWORD length = GetLongPathNameW(path.c_str(), full.data(), static_cast<DWORD>(full.size()));
    if (length == 0 || length >= full.size())
        return path;
    full.resize(length);
    return full;
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t &c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

// The program's own folder lies in the user's temporary folder (8.3 names, as %TEMP% often has, undone).
bool StartedFromTemporaryFolder()
{
    std::wstring exe(32768, L'\0');
    exe.resize(GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
    std::wstring temp(MAX_PATH + 1, L'\0');
    temp.resize(GetTempPathW(static_cast<DWORD>(temp.size()), temp.data()));
    if (exe.empty() || temp.empty())
        return false;
    const std::wstring folder = Lower(LongPath(temp));
    return Lower(LongPath(exe)).starts_with(folder);
}

} // namespace

std::string StartFolderAdvice()
{
    if (StartedFromTemporaryFolder())
        return "Похоже, программа запущена прямо из архива zip: Windows распаковала только tarvel.exe, без "
               "папки txt. Сначала распакуйте архив целиком (правой кнопкой мыши — «Извлечь все…»), затем "
               "запустите tarvel.exe из распакованной папки.";
    return "Папка txt должна лежать рядом с tarvel.exe, в папке, из которой программа запускается. Так её "
           "запускают ярлык в меню «Пуск» и двойной щелчок по tarvel.exe; запуская программу из другой папки "
           "(например, из командной строки), сначала перейдите в папку программы.";
}

} // namespace tarvel::win
