#include "ui/NoDisplay.h"
#include "ui/Program.h"

#include <QApplication>
#include <optional>

int main(int argc, char **argv)
{
    std::optional<tarvel::ui::NoDisplayReport> noDisplay(std::in_place);
    QApplication application(argc, argv);
    noDisplay.reset();
    return tarvel::ui::RunProgram();
}
