// Replays a session of the window on the native core and prints what the window shows after each step,
// so that another front-end (the web page, the Windows program) can be held against it digit for digit.
//
//   tarvel_replay SEPARATOR FOLDER    (FOLDER holds txt/)
//
// Each line of standard input is one step in the form of SessionReplay.h; each step answers what the
// window shows, as SessionReplay.h writes it, and " Step=N", the FocusStep. A run-time error answers
// "error" and its report in hexadecimal.

#include "tests/support/SessionReplay.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: tarvel_replay SEPARATOR FOLDER\n";
        return 2;
    }
    tarvel::test::SessionReplay replay(argv[1]);
    try {
        replay.Load(argv[2]);
    } catch (const std::exception &error) {
        std::cout << "error " << tarvel::test::Hex(error.what()) << std::endl;
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const bool failed = replay.Failed();
        if (!replay.Step(line)) {
            std::cerr << "tarvel_replay: cannot read «" << line << "»\n";
            return 2;
        }
        const auto &reported = replay.Controls().ReportedError();
        if (!failed && reported) {
            std::cout << "error " << tarvel::test::Hex(tarvel::RunTimeErrorReport(*reported)) << std::endl;
            continue;
        }
        std::cout << replay.Shown() << " Step=" << replay.FocusStep() << std::endl;
    }
    return 0;
}
