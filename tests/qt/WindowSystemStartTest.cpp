// The Qt window system as a program starts it (a process of its own: Qt starts once): where the
// environment names no runtime directory, Qt's start says nothing of the one it takes instead,
// and what Qt says afterwards still reaches stderr.
#include "qt/PeerFactory.h"
#include "vcl/WindowSystem.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace shelltree {

namespace {

// What the call writes to stderr.
std::string Stderr(const std::function<void()>& call) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    std::FILE* caught = std::tmpfile();
    dup2(fileno(caught), STDERR_FILENO);
    call();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::rewind(caught);
    std::string text;
    for (int c; (c = std::fgetc(caught)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(caught);
    return text;
}

TEST(WindowSystemStartTest, SaysNothingOfARuntimeDirectoryTheEnvironmentDoesNotName) {
    const support::ScopedEnvironment unset{"XDG_RUNTIME_DIR"};
    const TScopedPeerFactory peers(QtPeerFactory());
    std::unique_ptr<TWindowSystem> windows;
    EXPECT_EQ(Stderr([&] { windows = StartWindowSystem(); }), "");
    ASSERT_TRUE(WindowSystemStarted());
    EXPECT_NE(Stderr([] { qWarning("a note after the start"); }).find("a note after the start"),
              std::string::npos);
}

} // namespace

} // namespace shelltree
