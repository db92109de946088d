/*
 * Both functions print the line to standard error and return; neither ends the program.
 */
#include <cstdio>

#include "platform/Messages.h"

namespace zf {

void ReportProblem(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

void ReportFatal(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace zf
