#include "core/numbers/RunTimeError.h"

namespace tarvel {

std::string RunTimeErrorReport(std::string_view message)
{
    return "Ошибка выполнения программы:\n\n" + std::string(message) + "\n\nПрограмма будет закрыта.";
}

} // namespace tarvel
