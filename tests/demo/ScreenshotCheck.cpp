// Checks a screenshot of the demonstration form's window against the stored layout, at the stored
// client size or at the one given (WIDTHxHEIGHT, as the window was resized to); exits 1 with the
// problems when it differs.
#include "LayoutCheck.h"

#include <QImage>

#include <cstdio>
#include <optional>

namespace {

// "WIDTHxHEIGHT", or nothing.
std::optional<QSize> SizeOf(const char* text) {
    int width = 0, height = 0;
    char end = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &end) != 2 || width <= 0 || height <= 0)
        return std::nullopt;
    return QSize(width, height);
}

} // namespace

int main(int argc, char** argv) {
    using namespace shelltree;
    const std::optional<QSize> size = argc == 3 ? SizeOf(argv[2]) : demotest::StoredClient;
    if ((argc != 2 && argc != 3) || !size) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    const QImage shot(QString::fromLocal8Bit(argv[1]));
    if (shot.isNull()) {
        std::fprintf(stderr, "%s: no picture\n", argv[1]);
        return 1;
    }
    const std::vector<std::string> problems = demotest::LayoutProblems(shot, *size);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s: %s\n", argv[1], problem.c_str());
    if (problems.empty())
        std::printf("%s: the layout is the stored one\n", argv[1]);
    return problems.empty() ? 0 : 1;
}
