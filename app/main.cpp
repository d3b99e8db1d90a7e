#include "ui/Program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    return tarvel::ui::RunProgram();
}
