// The program: reads the command line, then runs the composition (program/Composition.h).
#include <iostream>
#include <utility>

#include "program/CommandLine.h"
#include "program/Composition.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = program::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    try {
        return program::RunReportingFailures(std::move(*options));
    } catch (const std::exception& e) {
        std::cerr << "addon-catalog: " << e.what() << std::endl;
        return 1;
    }
}
