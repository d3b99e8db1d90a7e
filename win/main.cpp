#include "win/Program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    return tarvel::win::RunProgram(instance, showCommand);
}
