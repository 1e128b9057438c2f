/*
 * Measures heap growth per child by running the program a second time. MeasureHeapPerChild starts
 * the executable with the probe flag, a subject, a root and a count; there RunHeapProbe recognizes
 * them, sets up the allocator, opens one folder in one scene and prints a number, which the first
 * process parses. A failed measurement travels back as -1, then exit status 1, then an empty
 * optional.
 */
#include "HeapProbe.h"

#include "BenchFolders.h"
#include "Scenes.h"

#include "shell/filesystem/DriveMap.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <malloc.h>

namespace shelltree {

namespace {

constexpr char probeFlag[] = "--heap-probe";

const char* subjectName(HeapSubject subject) {
    return subject == HeapSubject::ShellTree ? "shelltree" : "filemodel";
}

// Bytes of every chunk in use, headers included. One arena and no mappings of its own for large
// blocks (set before the first allocation of note), so that every thread's blocks are counted.
std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

double shellTreeBytesPerChild(const BenchFolders& folders, int entries) {
    shell::MapDrive('C', folders.Root());
    ShellTreeScene scene("C:\\");
    TTreeNode* folder = scene.RootChild(std::to_string(entries));
    if (!folder)
        return -1;
    // Taken once the scene is shown, so the window and the root's own listing stay out of the
    // difference. Growth of 20,000,000 bytes over 100,000 entries gives 200.
    const std::size_t before = heapInUse();
    folder->Expand(false);
    PaintWindows();
    if (folder->Count() != entries)
        return -1;
    return double(heapInUse() - before) / entries;
}

double fileModelBytesPerChild(const BenchFolders& folders, int entries) {
    FileModelScene scene(QString::fromStdString(folders.Root()));
    const QString folder = QString::fromStdString(folders.Folder(entries));
    const std::size_t before = heapInUse();
    if (!scene.Open(folder))
        return -1;
    PaintWindows();
    if (scene.Rows(folder) != entries)
        return -1;
    return double(heapInUse() - before) / entries;
}

} // namespace

std::optional<double> MeasureHeapPerChild(HeapSubject subject, const std::string& root,
                                          int entries) {
    QProcess child;
    // Standard output carries the result and is kept for parsing, while the child's error messages
    // go straight to this process's standard error.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(
        QCoreApplication::applicationFilePath(),
        {probeFlag, subjectName(subject), QString::fromStdString(root), QString::number(entries)});
    // -1 waits without a time limit; a program that cannot be started gives false here.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return std::nullopt;
    bool ok = false;
    const double bytes = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(bytes) : std::nullopt;
}

std::optional<int> RunHeapProbe(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], probeFlag) != 0)
        return std::nullopt;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_MAX, 0);
    const std::string subject = argv[2];
    const BenchFolders folders = BenchFolders::Existing(argv[3]);
    const int entries = std::atoi(argv[4]);
    // Qt keeps a reference to the count, so it is declared before app; 1 shows Qt the program name
    // and none of the probe's arguments.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const double bytes = subject == subjectName(HeapSubject::ShellTree)
                             ? shellTreeBytesPerChild(folders, entries)
                             : fileModelBytesPerChild(folders, entries);
    if (bytes < 0)
        return 1;
    std::printf("%.1f\n", bytes);
    return 0;
}

} // namespace shelltree
