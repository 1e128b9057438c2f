// Checks a screenshot of the demonstration form's window against the stored layout; exits 1
// with the problems when it differs.
#include "LayoutCheck.h"

#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace shelltree;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    const QImage shot(QString::fromLocal8Bit(argv[1]));
    if (shot.isNull()) {
        std::fprintf(stderr, "%s: no picture\n", argv[1]);
        return 1;
    }
    const std::vector<std::string> problems = demotest::LayoutProblems(shot);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s: %s\n", argv[1], problem.c_str());
    if (problems.empty())
        std::printf("%s: the layout is the stored one\n", argv[1]);
    return problems.empty() ? 0 : 1;
}
